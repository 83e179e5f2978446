/*
 * Runs device work one job at a time in a single background thread and hands each answer back
 * through the Qt event loop. A posted job waits in one queue shared by all requesters, is executed
 * by the worker loop, and its completion is then queued to the application's thread. Jobs hold a
 * shared owner record, so a requester may be deleted while its work is under way. A generation
 * number in that record tells current jobs from cancelled ones. The session count stamps each job
 * with the moment it was asked at.
 */
#include "devicerequests.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace NCommon {

struct CDeviceRequests::TOwner
{
    // Written in the GUI thread, read by the worker between transfers.
    std::atomic<bool> m_bAlive{true};
    std::atomic<int> m_iGeneration{0};
    // Followed only in the GUI thread and only after m_bAlive was found true, since the requester
    // may be gone while jobs still hold this record.
    CDeviceRequests* m_poRequests = nullptr;
};

namespace {

std::atomic<quint64> g_u64Sessions{0};
// The moment of the decision acted on in this thread (CAskedAt); none: the farthest one.
thread_local quint64 t_u64Decided = CDeviceRequests::CAskedAt::m_u64NONE;

struct TJob
{
    std::shared_ptr<CDeviceRequests::TOwner> m_poOwner;
    // The owner's generation when the job was posted; a later mismatch means the job was
    // cancelled.
    int m_iGeneration = 0;
    quint64 m_u64AskedAt = 0;
    const void* m_pDevice = nullptr;
    std::function<void()> m_oWork;
    std::function<void()> m_oDone;
};

class CWorker
{
public:
    void post(TJob a_oJob)
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_aQueue.push_back(std::move(a_oJob));
            // Tested under the lock, so the thread starts once, with the first job.
            if (!m_bStarted) {
                // Never joined: the worker outlives every page and waits for work until the process ends.
                std::thread([this] { loop(); }).detach();
                m_bStarted = true;
            }
        }
        m_oWake.notify_one();
    }

    // Removes the waiting jobs that a_oMatch picks; returns them (GUI thread: their owners count them off).
    template <typename TMatch>
    std::vector<TJob> drop(TMatch a_oMatch)
    {
        std::vector<TJob> aDropped;
        // Declared after aDropped, so the lock is taken only for the sorting out; the dropped
        // jobs, with all they captured, are destroyed by the caller without it.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        for (auto it = m_aQueue.begin(); it != m_aQueue.end();) {
            if (a_oMatch(*it)) {
                aDropped.push_back(std::move(*it));
                it = m_aQueue.erase(it);
            } else {
                ++it;
            }
        }
        return aDropped;
    }

    void releaseRunning(const void* a_pDevice)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        if (!m_bRunning || m_pRunningDevice != a_pDevice)
            return;
        m_bReleased = true;
        // Ends also when the worker has already gone on to a job of another device.
        m_oIdle.wait(oLock, [&] { return !m_bRunning || m_pRunningDevice != a_pDevice; });
    }

    void waitIdle()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oIdle.wait(oLock, [&] { return m_aQueue.empty() && !m_bRunning; });
    }

    bool released() const { return m_bReleased; }

private:
    void loop()
    {
        for (;;) {
            TJob oJob;
            {
                std::unique_lock<std::mutex> oLock(m_oMutex);
                m_oWake.wait(oLock, [&] { return !m_aQueue.empty(); });
                // Taking the job and marking it as running share one lock, so waitIdle cannot see
                // an empty queue and an idle worker while a job is in hand.
                oJob = std::move(m_aQueue.front());
                m_aQueue.pop_front();
                m_bRunning = true;
                // A release concerns only the job that was running then; the next one starts
                // without it.
                m_bReleased = false;
                m_pRunningDevice = oJob.m_pDevice;
            }
            s_pCurrent = &oJob;
            // A job cancelled or released after it left the queue is skipped here, but its
            // completion is still queued below.
            if (CDeviceRequests::goOn() && oJob.m_oWork)
                oJob.m_oWork();
            s_pCurrent = nullptr;
            // The answer goes to the GUI thread, where the requester lives and alone decides whether it still
            // wants it.
            auto poOwner = oJob.m_poOwner;
            const int iGeneration = oJob.m_iGeneration;
            auto oDone = std::move(oJob.m_oDone);
            // Frees the work and its captures before the job counts as ended, so releaseRunning
            // does not return while the worker still holds them.
            oJob = TJob();
            if (QCoreApplication* poApp = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    poApp,
                    [poOwner, iGeneration, oDone] {
                        if (!poOwner->m_bAlive || poOwner->m_iGeneration != iGeneration)
                            return;
                        if (oDone)
                            oDone();
                        // Asked again because oDone may have deleted the requester or called
                        // cancel, which has already taken the request off the counts.
                        if (poOwner->m_bAlive && poOwner->m_iGeneration == iGeneration)
                            poOwner->m_poRequests->answered();
                    },
                    Qt::QueuedConnection);
            {
                // Comes after the answer was queued, so once waitIdle returns the answers are
                // already in the event loop.
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_bRunning = false;
                m_pRunningDevice = nullptr;
            }
            m_oIdle.notify_all();
        }
    }

public:
    static thread_local const TJob* s_pCurrent;

private:
    std::mutex m_oMutex;
    std::condition_variable m_oWake;
    std::condition_variable m_oIdle;
    std::deque<TJob> m_aQueue;
    bool m_bStarted = false;
    bool m_bRunning = false;
    std::atomic<bool> m_bReleased{false};
    const void* m_pRunningDevice = nullptr;
};

// Set only in the worker thread and only around a job's work; null elsewhere, which is how goOn
// and askedAt tell the two cases apart.
thread_local const TJob* CWorker::s_pCurrent = nullptr;

// GUI thread only.
int g_iPendingAll = 0;

// Never destroyed: a request may still run while the program ends.
CWorker& worker()
{
    static auto* s_poWorker = new CWorker;
    return *s_poWorker;
}

} // namespace

CDeviceRequests::CDeviceRequests(QObject* a_poParent) : QObject(a_poParent), m_poOwner(std::make_shared<TOwner>())
{
    m_poOwner->m_poRequests = this;
}

CDeviceRequests::~CDeviceRequests()
{
    g_iPendingAll -= m_iPending;
    m_poOwner->m_bAlive = false;
    const auto poOwner = m_poOwner;
    worker().drop([poOwner](const TJob& a_roJob) { return a_roJob.m_poOwner == poOwner; });
}

void CDeviceRequests::post(const void* a_pDevice, std::function<void()> a_oWork, std::function<void()> a_oDone)
{
    ++m_iPending;
    ++g_iPendingAll;
    worker().post(
        TJob{m_poOwner, m_poOwner->m_iGeneration, askedAt(), a_pDevice, std::move(a_oWork), std::move(a_oDone)});
}

void CDeviceRequests::cancel()
{
    // A job posted at generation 4 no longer matches once this makes it 5, so the one under way
    // stops at its next goOn and its answer is ignored.
    ++m_poOwner->m_iGeneration;
    const auto poOwner = m_poOwner;
    worker().drop([poOwner](const TJob& a_roJob) { return a_roJob.m_poOwner == poOwner; });
    if (m_iPending > 0) {
        g_iPendingAll -= m_iPending;
        m_iPending = 0;
        emit evIdle();
    }
}

int CDeviceRequests::pendingAll()
{
    return g_iPendingAll;
}

void CDeviceRequests::answered()
{
    if (m_iPending <= 0)
        return;
    --g_iPendingAll;
    if (--m_iPending == 0)
        emit evIdle();
}

bool CDeviceRequests::goOn()
{
    const TJob* pJob = CWorker::s_pCurrent;
    if (pJob == nullptr)
        return true;
    return pJob->m_poOwner->m_bAlive && pJob->m_poOwner->m_iGeneration == pJob->m_iGeneration
           && !worker().released();
}

void CDeviceRequests::releaseDevice(const void* a_pDevice)
{
    if (a_pDevice == nullptr)
        return;
    // The waiting jobs go first; otherwise the worker could take up another one for this device
    // after the wait below.
    const std::vector<TJob> aDropped =
        worker().drop([a_pDevice](const TJob& a_roJob) { return a_roJob.m_pDevice == a_pDevice; });
    // Their answers never come: the pages keep showing no value for a device that is gone.
    for (const TJob& roJob : aDropped)
        if (roJob.m_poOwner->m_bAlive && roJob.m_poOwner->m_iGeneration == roJob.m_iGeneration)
            roJob.m_poOwner->m_poRequests->answered();
    worker().releaseRunning(a_pDevice);
}

void CDeviceRequests::waitForWorker()
{
    worker().waitIdle();
}

quint64 CDeviceRequests::beginSession()
{
    return ++g_u64Sessions;
}

quint64 CDeviceRequests::sessionCount()
{
    return g_u64Sessions.load();
}

quint64 CDeviceRequests::askedAt()
{
    const TJob* pJob = CWorker::s_pCurrent;
    return pJob != nullptr ? pJob->m_u64AskedAt : std::min(g_u64Sessions.load(), t_u64Decided);
}

CDeviceRequests::CAskedAt::CAskedAt(quint64 a_u64Moment) : m_u64Outer(t_u64Decided)
{
    // A nested scope can only move the moment back: inside 3, a moment of 7 leaves 3 and a moment
    // of 2 gives 2, until the destructor restores 3.
    t_u64Decided = std::min(t_u64Decided, a_u64Moment);
}

CDeviceRequests::CAskedAt::~CAskedAt()
{
    t_u64Decided = m_u64Outer;
}

} // namespace NCommon
