#include "firstframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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

// Runs the first held step. The rest follow from the event loop, the next posted before the step runs: a step
// that runs the event loop itself (a notice's modal box) does not hold them back.
void runHeldSteps()
{
    TFirstFrame& rtFirstFrame = firstFrame();
    if (rtFirstFrame.m_oHeld.isEmpty())
        return;
    const std::function<void()> fnStep = rtFirstFrame.m_oHeld.takeFirst();
    if (!rtFirstFrame.m_oHeld.isEmpty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &runHeldSteps, Qt::QueuedConnection);
    fnStep();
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
    // Any widget of the window: pages that cover the whole window draw its frame without the window itself.
    bool eventFilter(QObject* a_poObject, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Paint && a_poObject->isWidgetType()
            && static_cast<QWidget*>(a_poObject)->window() == parent()) {
            // Taken out at once: no later paint reaches this filter.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                qInfo() << "First frame";
                firstFrame().m_poWatch = nullptr;
                QMetaObject::invokeMethod(QCoreApplication::instance(), &runHeldSteps, Qt::QueuedConnection);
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
    QCoreApplication::instance()->installEventFilter(poWatch);
}

void afterFirstFrame(std::function<void()> a_fnStep)
{
    if (!a_fnStep)
        return;
    TFirstFrame& rtFirstFrame = firstFrame();
    // Still held, or after steps that are still to run.
    if (rtFirstFrame.m_poWatch || !rtFirstFrame.m_oHeld.isEmpty()) {
        rtFirstFrame.m_oHeld.append(std::move(a_fnStep));
        return;
    }
    a_fnStep();
}

} // namespace NCore
