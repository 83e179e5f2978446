#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;

namespace NCommon {

// Auto-repeat of a held step button: steps every interval from pressed() until released(). A message box or
// dialog swallows the release of the finger that is still on the button, so every repeat stops (and lets its
// button up) before one opens; the message boxes and dialogs of the widget kit call stopAll() first thing.
class CStepRepeat : public QObject
{
    Q_OBJECT

public:
    // Owned by the button.
    CStepRepeat(QAbstractButton* a_poButton, int a_iIntervalMs);
    ~CStepRepeat() override;

    bool isActive() const { return m_oTimer.isActive(); }
    static void stopAll();
    // Repeats running now (tests).
    static int activeCount();

signals:
    void evStep();

public slots:
    void stop();

private:
    QPointer<QAbstractButton> m_poButton;
    QTimer m_oTimer;
};

} // namespace NCommon
