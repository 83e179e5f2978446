#include "clock.h"

#include <QElapsedTimer>

#include <atomic>

namespace NPlatform {

namespace {
class CSystemClock : public IClock
{
public:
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
    g_poClock.store(a_poClock, std::memory_order_release);
}

} // namespace NPlatform
