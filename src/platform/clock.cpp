/*
 * Supplies the time source in force and a precise short pause. Readers get the installed clock, or
 * the system clock while none is set. The pointer is atomic, so threads may read it during a
 * change.
 */
#include "clock.h"

#include <QElapsedTimer>

#include <atomic>
#include <cerrno>
#include <ctime>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace NPlatform {

namespace {
class CSystemClock : public IClock
{
public:
    // Monotonic time counts from here, the clock's first use.
    CSystemClock() { m_oTimer.start(); }
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_oTimer.elapsed(); }
    qint64 currentMSecsSinceEpoch() const override { return QDateTime::currentMSecsSinceEpoch(); }

private:
    QElapsedTimer m_oTimer;
};

CSystemClock& systemClock()
{
    static CSystemClock s_oClock;
    return s_oClock;
}

std::atomic<IClock*> g_poClock{nullptr};
} // namespace

IClock& currentClock()
{
    IClock* poClock = g_poClock.load(std::memory_order_acquire);
    return poClock ? *poClock : systemClock();
}

void setCurrentClock(IClock* a_poClock)
{
    // Pairs with the acquire load above: a thread that sees the pointer also sees the finished
    // clock object.
    g_poClock.store(a_poClock, std::memory_order_release);
}

void pauseMicroseconds(unsigned a_uMicroseconds)
{
#if defined(__linux__)
    const int iSlack = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (iSlack > 1)
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
#endif
    // 1500000 µs becomes 1 s and 500000000 ns.
    timespec tLeft{time_t(a_uMicroseconds / 1000000U), long(a_uMicroseconds % 1000000U) * 1000L};
    // A signal cuts the sleep short; the time left is written back and slept next.
    while (::nanosleep(&tLeft, &tLeft) != 0 && errno == EINTR) {
    }
#if defined(__linux__)
    // Gives the thread its former slack back.
    if (iSlack > 1)
        ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(iSlack), 0, 0, 0);
#endif
}

} // namespace NPlatform
