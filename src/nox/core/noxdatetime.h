#pragma once

#include "noxcalc.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class QDebug;

namespace NNOX {

// The NOx time stamp: seconds since 1970 UTC, every calendar view taken at UTC+1 all year, whatever the panel's
// time zone, so that day files, day turns and the archive never move with daylight saving or the zone dialog.
class CNoxDateTime
{
public:
    static const int32_t m_TimeZone_Offset_s;

    CNoxDateTime() = default;
    CNoxDateTime(uint32_t a_u32Seconds) : m_u32Seconds(a_u32Seconds) {}
    explicit CNoxDateTime(const QDateTime& a_oDateTime) { setDateTime(a_oDateTime); }

    static uint32_t currentSecsSinceEpoch();
    void setCurrent() { m_u32Seconds = currentSecsSinceEpoch(); }
    // Today's date of the panel's local time zone, at 00:00 of the fixed offset.
    static CNoxDateTime today();
    static CNoxDateTime yesterday();
    static CNoxDateTime todayUtc();

    void set(int a_iYear, int a_iMonth, int a_iDay, int a_iHour = 0, int a_iMinute = 0, int a_iSecond = 0);
    static CNoxDateTime fromUtc(int a_iYear, int a_iMonth, int a_iDay, int a_iHour = 0, int a_iMinute = 0,
                                int a_iSecond = 0);
    void setDateTime(const QDateTime& a_oDateTime);
    QDateTime toQDateTime() const;

    uint32_t seconds() const { return m_u32Seconds; }
    int getYear() const;
    int getMonth() const;
    int getDay() const;
    int getHour() const;
    int getSecondsOfDay() const;
    uint32_t getDayNumber() const;

    QString toDateString() const;
    QString toFileDateString() const;
    QString toYearString() const;
    QString toTimeString() const;

    CNoxDateTime& operator+=(int a_iSeconds)
    {
        m_u32Seconds += static_cast<uint32_t>(a_iSeconds);
        return *this;
    }
    CNoxDateTime& addDays(int a_iDays) { return *this += a_iDays * 86400; }
    bool operator<(const CNoxDateTime& a_oOther) const { return m_u32Seconds < a_oOther.m_u32Seconds; }
    bool operator==(const CNoxDateTime& a_oOther) const { return m_u32Seconds == a_oOther.m_u32Seconds; }
    static int32_t compare(const CNoxDateTime& a_oA, const CNoxDateTime& a_oB)
    {
        return static_cast<int32_t>(a_oA.m_u32Seconds - a_oB.m_u32Seconds);
    }

private:
    uint32_t m_u32Seconds = 0;
};
static_assert(sizeof(CNoxDateTime) == 4, "stored as is in the day and year records");

} // namespace NNOX

// Seconds of one supervised condition: since the previous day record, and the running total.
struct TTimeCounter
{
    uint32_t m_u32Period = 0;
    uint32_t m_u32Total = 0;

    void clear()
    {
        m_u32Period = 0;
        m_u32Total = 0;
    }
    void add(uint32_t a_u32Seconds)
    {
        m_u32Period += a_u32Seconds;
        m_u32Total += a_u32Seconds;
    }
    static QString formatSeconds(uint32_t a_u32Seconds);
    static QString formatHoursMinutes(uint32_t a_u32Seconds);
    static QString formatHours(uint32_t a_u32Seconds);
};
static_assert(sizeof(TTimeCounter) == 8, "stored in the day record");

// The stored form of the running average.
struct TStoredAverage
{
    uint32_t m_u32Sum = 0;
    uint32_t m_u32Count = 0;

    void clear()
    {
        m_u32Sum = 0;
        m_u32Count = 0;
    }
    void toAverage(NNOX::TNoxAverage& a_roAverage) const;
    void fromAverage(const NNOX::TNoxAverage& a_oAverage);
};

// First-order low-pass of the sensor readings. The state starts at 0.
struct TSmoothingFilter
{
    double m_dGain = 1.0;
    double m_dOldWeight = 0.0;
    double m_dNewWeight = 1.0;
    double m_dState = 0.0;

    TSmoothingFilter(double a_dGain, double a_dTimeConstant) : m_dGain(a_dGain) { setTimeConstant(a_dTimeConstant); }
    void setTimeConstant(double a_dTimeConstant)
    {
        m_dNewWeight = m_dGain / (m_dGain + a_dTimeConstant);
        m_dOldWeight = 1.0 - m_dNewWeight;
    }
    double filter(double a_dValue)
    {
        m_dState = a_dValue * m_dNewWeight + m_dState * m_dOldWeight;
        return m_dState;
    }
};

QDebug operator<<(QDebug a_oDebug, const NNOX::CNoxDateTime& a_oTime);
QDebug operator<<(QDebug a_oDebug, const TTimeCounter& a_oCounter);
QDebug operator<<(QDebug a_oDebug, const TStoredAverage& a_oAverage);
