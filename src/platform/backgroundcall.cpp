#include "backgroundcall.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace NPlatform {

namespace {
std::atomic<int> g_iRunning{0};
// Work still running beside the GUI thread (the answer not yet handed over).
std::atomic<int> g_iWorking{0};

// When the application object goes, the work still running is given a moment to end (every command has its
// time-out, and after SIGTERM it is killed at once; a picture's decode gives up), so no thread is left running
// while the program's static objects are destroyed. The moment is measured by the clock: on a loaded machine a
// count of short sleeps would last many times longer.
void waitForWorkAtEnd()
{
    const auto oDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(CBackgroundCall::m_iEND_WAIT_MS);
    while (g_iWorking.load() > 0 && std::chrono::steady_clock::now() < oDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Receives the answers on the GUI thread. Never destroyed: a call may end after the program's other objects are gone.
QObject* guiReceiver()
{
    static QObject* s_poReceiver = [] {
        auto* poReceiver = new QObject;
        poReceiver->moveToThread(QCoreApplication::instance()->thread());
        qAddPostRoutine(&waitForWorkAtEnd);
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
    ++g_iWorking;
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
        --g_iWorking;
    }).detach();
}

} // namespace NPlatform
