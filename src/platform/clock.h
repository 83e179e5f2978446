#pragma once

#include <QDateTime>
#include <QtGlobal>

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

// A clock that only moves when told to.
class CManualClock : public IClock
{
public:
    explicit CManualClock(const QDateTime& a_oStart = QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
        : m_oNow(a_oStart) {}
    QDateTime currentDateTime() const override { return m_oNow; }
    qint64 monotonicMs() const override { return m_iMonotonicMs; }
    void advanceMs(qint64 a_iMs) { m_oNow = m_oNow.addMSecs(a_iMs); m_iMonotonicMs += a_iMs; }
    void setDateTime(const QDateTime& a_oNow) { m_oNow = a_oNow; }

private:
    QDateTime m_oNow;
    qint64 m_iMonotonicMs = 0;
};

} // namespace NPlatform
