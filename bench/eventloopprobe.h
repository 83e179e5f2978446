#pragma once

// How long the GUI thread's event loop was kept from running: a 1 ms timer on it notes the largest gap between its
// ticks while the loop runs for a while (or until a condition holds). The benchmarks report that gap. The tests ask
// how long of it the thread waited (for a transfer, a tool, a lock): a busy machine stretches the gap with time on
// and queued for a processor, so the wait tells a blocking call apart from a slow one. Two more stretches are the
// machine's, not a call's, and their wait is not counted:
// - the loop's own poll for events, woken tens of ms after its time-out on a loaded virtual machine;
// - a read of the thread's own code back from the disk (a major page fault), 50 to 500 ms when memory is short.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

namespace NBench {

// The longest the GUI thread may wait in one call that blocks it (for a transfer, a tool, a lock).
constexpr double g_dMAX_WAIT_MS = 50.0;
// A child process started by another thread (a tool, the drop of caches after a durable write) stalls the GUI
// thread while the kernel copies the process's page tables: a few ms on the panel, 40 to 300 ms in the sanitized
// test build with its large address space on a loaded machine. A stretch that starts one allows that as well; with
// it the bound stays below the shortest wait the tests catch (an unanswered transfer, 600 ms).
constexpr double g_dCHILD_START_MS = 400.0;

// The time the calling thread's event loop spent in its poll for events. Qt's event loop polls through the thread's
// GLib main context: its poll function is wrapped once per thread. Without GLib the time stays 0.
class CEventLoopPoll
{
public:
    static qint64 ns()
    {
        install();
        return s_i64Ns;
    }

private:
    using TPoll = int (*)(void* a_poFds, unsigned a_uCount, int a_iTimeoutMs);

    static qint64 now()
    {
        timespec oTime{};
        clock_gettime(CLOCK_MONOTONIC, &oTime);
        return qint64(oTime.tv_sec) * 1000000000 + oTime.tv_nsec;
    }
    static int poll(void* a_poFds, unsigned a_uCount, int a_iTimeoutMs)
    {
        const qint64 i64Start = now();
        const int iResult = s_pfnPoll.load()(a_poFds, a_uCount, a_iTimeoutMs);
        s_i64Ns += now() - i64Start;
        return iResult;
    }
    // Looked up at run time, so that neither the headers nor a build without GLib are needed.
    static void install()
    {
        if (s_bInstalled)
            return;
        s_bInstalled = true;
        using TRef = void* (*)();
        using TUnref = void (*)(void*);
        using TGet = TPoll (*)(void*);
        using TSet = void (*)(void*, TPoll);
        static const auto pfnRef = reinterpret_cast<TRef>(dlsym(RTLD_DEFAULT, "g_main_context_ref_thread_default"));
        static const auto pfnUnref = reinterpret_cast<TUnref>(dlsym(RTLD_DEFAULT, "g_main_context_unref"));
        static const auto pfnGet = reinterpret_cast<TGet>(dlsym(RTLD_DEFAULT, "g_main_context_get_poll_func"));
        static const auto pfnSet = reinterpret_cast<TSet>(dlsym(RTLD_DEFAULT, "g_main_context_set_poll_func"));
        if (!pfnRef || !pfnUnref || !pfnGet || !pfnSet)
            return;
        void* poContext = pfnRef();
        const TPoll pfnPoll = pfnGet(poContext);
        if (pfnPoll && pfnPoll != &poll) {
            s_pfnPoll = pfnPoll;
            pfnSet(poContext, &poll);
        }
        pfnUnref(poContext);
    }

    static inline thread_local bool s_bInstalled = false;
    // GLib's own poll, the same for every context.
    static inline std::atomic<TPoll> s_pfnPoll{nullptr};
    static inline thread_local qint64 s_i64Ns = 0;
};

// The calling thread's clock: wall time, and of it the time on a processor and queued for one (the kernel's
// schedstat). The rest is time it waited. Without schedstat all of it counts as waiting.
class CThreadClock
{
public:
    CThreadClock()
    {
        m_oWall.start();
        read(m_iCpuNs, m_iQueueNs);
        m_iMajorFaults = majorFaults();
        m_i64PollNs = CEventLoopPoll::ns();
    }
    // Nanoseconds waited since the last call (or since it was made), outside the event loop's poll, none when the
    // thread read pages back from the disk meanwhile; the wall time since then in a_pi64WallNs, and of it the time on
    // a processor in a_pi64CpuNs (all of it without schedstat).
    qint64 waitedNs(qint64* a_pi64WallNs = nullptr, qint64* a_pi64CpuNs = nullptr)
    {
        const qint64 i64Wall = m_oWall.nsecsElapsed();
        qint64 i64Cpu = 0;
        qint64 i64Queue = 0;
        const bool bKnown = read(i64Cpu, i64Queue);
        const long iMajorFaults = majorFaults();
        const qint64 i64PollNs = CEventLoopPoll::ns();
        qint64 i64Waited = i64Wall - m_i64LastWall;
        if (bKnown && m_iCpuNs > 0)
            i64Waited -= (i64Cpu - m_iCpuNs) + (i64Queue - m_iQueueNs);
        // A wait outside the poll is at most the time outside it (the poll's wake-up is already counted as queued).
        i64Waited = std::min(i64Waited, i64Wall - m_i64LastWall - (i64PollNs - m_i64PollNs));
        if (iMajorFaults != m_iMajorFaults)
            i64Waited = 0;
        if (a_pi64WallNs)
            *a_pi64WallNs = i64Wall - m_i64LastWall;
        if (a_pi64CpuNs)
            *a_pi64CpuNs = bKnown && m_iCpuNs > 0 ? i64Cpu - m_iCpuNs : i64Wall - m_i64LastWall;
        m_i64LastWall = i64Wall;
        m_iCpuNs = i64Cpu;
        m_iQueueNs = i64Queue;
        m_iMajorFaults = iMajorFaults;
        m_i64PollNs = i64PollNs;
        return std::max<qint64>(0, i64Waited);
    }

    // The calling thread's major page faults so far (pages read from the disk).
    static long majorFaults()
    {
        rusage oUsage{};
        return getrusage(RUSAGE_THREAD, &oUsage) == 0 ? oUsage.ru_majflt : 0;
    }

    // The calling thread's nanoseconds on a processor and queued for one since it started; false without schedstat.
    static bool read(qint64& a_ri64Cpu, qint64& a_ri64Queue)
    {
        FILE* poFile = std::fopen("/proc/thread-self/schedstat", "r");
        if (!poFile)
            return false;
        long long i64Cpu = 0;
        long long i64Queue = 0;
        const bool bRead = std::fscanf(poFile, "%lld %lld", &i64Cpu, &i64Queue) == 2;
        std::fclose(poFile);
        a_ri64Cpu = i64Cpu;
        a_ri64Queue = i64Queue;
        return bRead && i64Cpu > 0;
    }

private:
    QElapsedTimer m_oWall;
    qint64 m_i64LastWall = 0;
    qint64 m_iCpuNs = 0;
    qint64 m_iQueueNs = 0;
    long m_iMajorFaults = 0;
    qint64 m_i64PollNs = 0;
};

// The 1 ms timer and the largest gap between its ticks since it was made, and the longest wait and the longest
// time on a processor within one gap.
class CGapProbe
{
public:
    CGapProbe()
    {
        m_oProbe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_oProbe, &QTimer::timeout, [this] { note(); });
        m_oProbe.start(1);
    }
    // Closes the gap running now, as a tick would: a block at the end counts even when no tick followed it.
    void note()
    {
        qint64 i64Gap = 0;
        qint64 i64Cpu = 0;
        m_iLongestWaitNs = std::max(m_iLongestWaitNs, m_oClock.waitedNs(&i64Gap, &i64Cpu));
        m_iLongestNs = std::max(m_iLongestNs, i64Gap);
        m_iLongestCpuNs = std::max(m_iLongestCpuNs, i64Cpu);
    }
    double longestMs() const { return double(m_iLongestNs) / 1e6; }
    double longestWaitMs() const { return double(m_iLongestWaitNs) / 1e6; }
    double longestCpuMs() const { return double(m_iLongestCpuNs) / 1e6; }

private:
    CThreadClock m_oClock;
    qint64 m_iLongestNs = 0;
    qint64 m_iLongestWaitNs = 0;
    qint64 m_iLongestCpuNs = 0;
    QTimer m_oProbe;
};

// Lets the event loop run in steps of 10 ms for a_iForMs, or until a_oUntil holds.
inline void runEventLoop(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (oTimer.elapsed() < a_iForMs && !(a_oUntil && a_oUntil())) {
        QEventLoop oLoop;
        QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
        oLoop.exec();
    }
}

// The probe's measure (a_pfnMeasure) over a_oWork and a run of the event loop for a_iForMs (or until a_oUntil).
inline double probedMs(const std::function<void()>& a_oWork, int a_iForMs, const std::function<bool()>& a_oUntil,
                       double (CGapProbe::*a_pfnMeasure)() const)
{
    CGapProbe oProbe;
    if (a_oWork)
        a_oWork();
    runEventLoop(a_iForMs, a_oUntil);
    oProbe.note();
    return (oProbe.*a_pfnMeasure)();
}

// The longest gap in ms: the longest single block of the thread, plus up to one tick.
inline double longestEventLoopBlockMs(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    return probedMs(nullptr, a_iForMs, a_oUntil, &CGapProbe::longestMs);
}

// The longest stretch in ms the event loop was kept from running while a_oWork ran and for a_iAfterMs
// afterwards (the answers a_oWork asked for arriving meanwhile).
inline double longestStretchMs(const std::function<void()>& a_oWork, int a_iAfterMs)
{
    return probedMs(a_oWork, a_iAfterMs, nullptr, &CGapProbe::longestMs);
}

// As longestEventLoopBlockMs, the longest time of one gap the thread waited.
inline double longestEventLoopWaitMs(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    return probedMs(nullptr, a_iForMs, a_oUntil, &CGapProbe::longestWaitMs);
}

// As longestEventLoopBlockMs, the longest time of one gap the thread worked: what it did there, which a busy
// machine does not stretch (time queued for a processor is not in it).
inline double longestEventLoopCpuMs(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    return probedMs(nullptr, a_iForMs, a_oUntil, &CGapProbe::longestCpuMs);
}

// As longestStretchMs, the longest time of one gap the thread waited.
inline double longestWaitStretchMs(const std::function<void()>& a_oWork, int a_iAfterMs)
{
    return probedMs(a_oWork, a_iAfterMs, nullptr, &CGapProbe::longestWaitMs);
}

// How long the calling thread waited while a_oWork ran (none when it read pages back from the disk meanwhile).
inline double waitedMs(const std::function<void()>& a_oWork)
{
    CThreadClock oClock;
    a_oWork();
    return double(oClock.waitedNs()) / 1e6;
}

} // namespace NBench
