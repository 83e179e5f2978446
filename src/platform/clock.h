#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <mutex>

namespace NPlatform {

// Wall-clock and monotonic time for code that waits on long periods (event-log markers, bring-up timers,
// NOx day turn, counters), so tests can move time instead of sleeping.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual QDateTime currentDateTime() const = 0;
    virtual qint64 monotonicMs() const = 0;
    // The wall clock as milliseconds since 1970 UTC; the system clock reads it without a time-zone lookup.
    virtual qint64 currentMSecsSinceEpoch() const { return currentDateTime().toMSecsSinceEpoch(); }
};

// The clock in force: the system clock unless a test installed another one.
IClock& currentClock();
// Installs a clock (not owned); nullptr restores the system clock.
void setCurrentClock(IClock* a_poClock);

// Holds the calling thread for a_uMicroseconds as exactly as the system can: a thread's timer slack (50 µs by
// default) would lengthen so short a pause by a quarter.
void pauseMicroseconds(unsigned a_uMicroseconds);

// A clock that only moves when told to. Threads beside the one that moves it read it too (the NOx day writer's
// batches), so every access holds the lock.
class CManualClock : public IClock
{
public:
    explicit CManualClock(const QDateTime& a_oStart = QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
        : m_oNow(a_oStart) {}
    QDateTime currentDateTime() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_oNow;
    }
    qint64 monotonicMs() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_iMonotonicMs;
    }
    void advanceMs(qint64 a_iMs)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oNow = m_oNow.addMSecs(a_iMs);
        m_iMonotonicMs += a_iMs;
    }
    void setDateTime(const QDateTime& a_oNow)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oNow = a_oNow;
    }

private:
    mutable std::mutex m_oMutex;
    QDateTime m_oNow;
    qint64 m_iMonotonicMs = 0;
};

} // namespace NPlatform
