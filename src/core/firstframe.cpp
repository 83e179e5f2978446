#include "firstframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace NCore {

namespace {

class CFirstFrameWatch;

// The watch of the window whose first frame is awaited, and the steps held until then.
struct TFirstFrame
{
    QPointer<CFirstFrameWatch> m_poWatch;
    QList<std::function<void()>> m_oHeld;
};

TFirstFrame& firstFrame()
{
    static TFirstFrame s_oFirstFrame;
    return s_oFirstFrame;
}

class CFirstFrameWatch : public QObject
{
public:
    using QObject::QObject;

    ~CFirstFrameWatch() override
    {
        if (firstFrame().m_poWatch == this)
            firstFrame().m_oHeld.clear();
    }

protected:
    bool eventFilter(QObject* a_poObject, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Paint) {
            a_poObject->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                qInfo() << "First frame";
                TFirstFrame& rtFirstFrame = firstFrame();
                rtFirstFrame.m_poWatch = nullptr;
                // Each from the event loop, in their order: a step that opens a modal box (a notice) does not
                // hold back the steps after it.
                for (const std::function<void()>& rfnStep : std::exchange(rtFirstFrame.m_oHeld, {}))
                    QMetaObject::invokeMethod(QCoreApplication::instance(), rfnStep, Qt::QueuedConnection);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void logFirstFrame(QWidget* a_poWindow)
{
    auto* poWatch = new CFirstFrameWatch(a_poWindow);
    firstFrame().m_poWatch = poWatch;
    a_poWindow->installEventFilter(poWatch);
}

void afterFirstFrame(std::function<void()> a_fnStep)
{
    if (!a_fnStep)
        return;
    TFirstFrame& rtFirstFrame = firstFrame();
    if (rtFirstFrame.m_poWatch) {
        rtFirstFrame.m_oHeld.append(std::move(a_fnStep));
        return;
    }
    a_fnStep();
}

} // namespace NCore
