/*
 * Runs posted jobs in a thread of their own and lets a device leave without a job still using it.
 * Jobs are queued to m_poContext, whose thread decides where they run. A job brackets its work
 * with enter() and release() of the guard, whose flags share one mutex.
 */
#include "bringupworker.h"

namespace NCommunication {
namespace NCANopen {

CBringUpWorker* CBringUpWorker::instance()
{
    static CBringUpWorker s_oInstance;
    return &s_oInstance;
}

CBringUpWorker::CBringUpWorker() : m_poContext(new QObject)
{
    m_oThread.setObjectName(QStringLiteral("CAN-Bring-up"));
    m_poContext->moveToThread(&m_oThread);
    m_oThread.start();
}

CBringUpWorker::~CBringUpWorker()
{
    end();
}

void CBringUpWorker::end()
{
    // The context lives in the thread, so it is deleted only after that has ended. The null
    // pointer makes a later post() do nothing and a second end() harmless.
    m_oThread.quit();
    m_oThread.wait();
    delete m_poContext;
    m_poContext = nullptr;
}

void CBringUpWorker::post(std::function<void()> a_oJob)
{
    if (m_poContext)
        QMetaObject::invokeMethod(m_poContext, std::move(a_oJob), Qt::QueuedConnection);
}

bool CBringUpGuard::enter()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_bClosed)
        return false;
    m_bRunning = true;
    return true;
}

void CBringUpGuard::release()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bRunning = false;
    }
    m_oDone.notify_all();
}

void CBringUpGuard::close()
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    m_bClosed = true;
    // Waiting gives up the mutex, so release() can get in. Called from the running job itself,
    // this would never return.
    m_oDone.wait(oLock, [this] { return !m_bRunning; });
}

bool CBringUpGuard::isClosed() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_bClosed;
}

} // namespace NCANopen
} // namespace NCommunication
