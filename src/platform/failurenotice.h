#pragma once

#include <QString>

#include <functional>

namespace NPlatform {

// Where a recorder that falls into error is shown on the panel. The recorders lie below the widget kit, so main
// installs the function that shows the notification; each kind of recorder holds its own, so a test can watch one.
class CFailureNotice
{
public:
    using TFunction = std::function<void(const QString& a_oText)>;

    void set(TFunction a_oFunction) { m_oFunction = std::move(a_oFunction); }
    // Shows a_oText at once: only from the event loop of the application's thread.
    void show(const QString& a_oText) const
    {
        if (m_oFunction)
            m_oFunction(a_oText);
    }
    // Shows a_oText from the application's event loop, so a modal box never runs inside the caller's step,
    // signal or thread. The notice must live as long as the application (a static).
    void post(const QString& a_oText) const;

private:
    TFunction m_oFunction;
};

} // namespace NPlatform
