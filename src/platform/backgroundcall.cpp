#include "backgroundcall.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace NPlatform {

namespace {
std::atomic<int> g_iRunning{0};

// Receives the answers on the GUI thread. Never destroyed: a call may end after the program's other objects are gone.
QObject* guiReceiver()
{
    static QObject* s_poReceiver = [] {
        auto* poReceiver = new QObject;
        poReceiver->moveToThread(QCoreApplication::instance()->thread());
        return poReceiver;
    }();
    return s_poReceiver;
}

bool onGuiThread()
{
    const QCoreApplication* poApplication = QCoreApplication::instance();
    return poApplication && QThread::currentThread() == poApplication->thread();
}
} // namespace

int CBackgroundCall::running()
{
    return g_iRunning.load();
}

void CBackgroundCall::start(QObject* a_poContext, std::function<std::function<void()>()> a_fnWork)
{
    if (!onGuiThread()) {
        const std::function<void()> fnDeliver = a_fnWork();
        if (a_poContext)
            fnDeliver();
        return;
    }
    QObject* poReceiver = guiReceiver();
    QPointer<QObject> poContext(a_poContext);
    ++g_iRunning;
    std::thread([poReceiver, poContext, fnWork = std::move(a_fnWork)]() {
        std::function<void()> fnDeliver = fnWork();
        QMetaObject::invokeMethod(
            poReceiver,
            [poContext, fnDeliver]() {
                --g_iRunning;
                if (poContext)
                    fnDeliver();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace NPlatform
