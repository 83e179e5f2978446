/*
 * Turns a 32-bit count of UTC seconds into calendar dates, times and texts, and back. The present
 * time is read through NPlatform::currentClock(), and the calendar getters go through
 * toQDateTime(), which applies the fixed offset of one hour, so they agree on where a day begins.
 * The rest formats time counters and converts averages to and from their stored form, which keeps
 * whole numbers clamped to 32 bits.
 */
#include "noxdatetime.h"

#include "platform/clock.h"

#include <QDebug>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace NNOX {

const int32_t CNoxDateTime::m_TimeZone_Offset_s = 3600;

uint32_t CNoxDateTime::currentSecsSinceEpoch()
{
    return static_cast<uint32_t>(NPlatform::currentClock().currentDateTime().toSecsSinceEpoch());
}

// The date comes from the local zone but the midnight from the fixed offset, so the result can lie
// ahead of the clock: at 00:30 on 2 July in a UTC+2 zone it is 22:30 UTC on 1 July, while this
// returns 23:00 UTC.
CNoxDateTime CNoxDateTime::today()
{
    const QDate oDate = NPlatform::currentClock().currentDateTime().toLocalTime().date();
    CNoxDateTime oTime;
    oTime.set(oDate.year(), oDate.month(), oDate.day());
    return oTime;
}

CNoxDateTime CNoxDateTime::yesterday()
{
    CNoxDateTime oTime = today();
    // The negative step becomes a large unsigned number in operator+=, and the wrapping sum comes
    // out one day earlier. With a fixed offset a day has 86400 seconds all year.
    oTime += -86400;
    return oTime;
}

CNoxDateTime CNoxDateTime::todayUtc()
{
    const QDate oDate = NPlatform::currentClock().currentDateTime().toLocalTime().date();
    // Same date as today(), but at 00:00 UTC, which is 3600 seconds later than the value today()
    // gives.
    return fromUtc(oDate.year(), oDate.month(), oDate.day());
}

void CNoxDateTime::set(int a_iYear, int a_iMonth, int a_iDay, int a_iHour, int a_iMinute, int a_iSecond)
{
    const QDateTime oTime(QDate(a_iYear, a_iMonth, a_iDay), QTime(a_iHour, a_iMinute, a_iSecond), Qt::OffsetFromUTC,
                          m_TimeZone_Offset_s);
    setDateTime(oTime);
}

CNoxDateTime CNoxDateTime::fromUtc(int a_iYear, int a_iMonth, int a_iDay, int a_iHour, int a_iMinute,
                                   int a_iSecond)
{
    return CNoxDateTime(QDateTime(QDate(a_iYear, a_iMonth, a_iDay), QTime(a_iHour, a_iMinute, a_iSecond), Qt::UTC));
}

void CNoxDateTime::setDateTime(const QDateTime& a_oDateTime)
{
    m_u32Seconds = static_cast<uint32_t>(a_oDateTime.toSecsSinceEpoch());
}

QDateTime CNoxDateTime::toQDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(m_u32Seconds), Qt::OffsetFromUTC, m_TimeZone_Offset_s);
}

int CNoxDateTime::getYear() const { return toQDateTime().date().year(); }
int CNoxDateTime::getMonth() const { return toQDateTime().date().month(); }
int CNoxDateTime::getDay() const { return toQDateTime().date().day(); }
int CNoxDateTime::getHour() const { return toQDateTime().time().hour(); }

int CNoxDateTime::getSecondsOfDay() const
{
    const QTime oTime = toQDateTime().time();
    return oTime.isValid() ? oTime.msecsSinceStartOfDay() / 1000 : 0;
}

uint32_t CNoxDateTime::getDayNumber() const
{
    // The offset is added before the division so that the number steps at midnight of UTC+1: 82799
    // gives 0, and 82800, which is 23:00 UTC, gives 1.
    return (m_u32Seconds + static_cast<uint32_t>(m_TimeZone_Offset_s)) / 86400u;
}

QString CNoxDateTime::toDateString() const
{
    return QLocale().toString(toQDateTime().date(), QLocale::ShortFormat);
}

QString CNoxDateTime::toFileDateString() const { return toQDateTime().toString(QStringLiteral("yyyyMMdd")); }
QString CNoxDateTime::toYearString() const { return toQDateTime().toString(QStringLiteral("yyyy")); }
QString CNoxDateTime::toTimeString() const { return toQDateTime().toString(QStringLiteral("HH:mm:ss")); }

} // namespace NNOX

QString TTimeCounter::formatSeconds(uint32_t a_u32Seconds)
{
    // Hours are neither padded nor turned into days: 3725 gives 1:02:05 and 90000 gives 25:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(a_u32Seconds / 3600)
        .arg((a_u32Seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(a_u32Seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TTimeCounter::formatHoursMinutes(uint32_t a_u32Seconds)
{
    return QStringLiteral("%1:%2").arg(a_u32Seconds / 3600).arg((a_u32Seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString TTimeCounter::formatHours(uint32_t a_u32Seconds)
{
    return QString::number(a_u32Seconds / 3600);
}

void TStoredAverage::toAverage(NNOX::TNoxAverage& a_roAverage) const
{
    a_roAverage = NNOX::TNoxAverage();
    a_roAverage.m_dSum = static_cast<double>(m_u32Sum);
    a_roAverage.m_u32Count = m_u32Count;
}

void TStoredAverage::fromAverage(const NNOX::TNoxAverage& a_oAverage)
{
    const double dSum = a_oAverage.m_dSum;
    // Written as a negation so that a NaN also ends up as 0. Both clamps are needed because
    // converting a double outside the range of uint32_t is undefined; inside it the fraction is
    // cut, so 10.7 is stored as 10.
    if (!(dSum > 0.0))
        m_u32Sum = 0;
    else if (dSum >= 4294967295.0)
        m_u32Sum = 0xFFFFFFFFu;
    else
        m_u32Sum = static_cast<uint32_t>(dSum);
    m_u32Count = a_oAverage.m_u32Count;
}

QDebug operator<<(QDebug a_oDebug, const NNOX::CNoxDateTime& a_oTime)
{
    QDebugStateSaver oSaver(a_oDebug);
    const QDateTime oLocal = a_oTime.toQDateTime();
    a_oDebug.nospace() << "[" << oLocal.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) << "+"
                       << NNOX::CNoxDateTime::m_TimeZone_Offset_s << " "
                       << oLocal.toUTC().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) << "UTC]";
    return a_oDebug;
}

QDebug operator<<(QDebug a_oDebug, const TTimeCounter& a_oCounter)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << TTimeCounter::formatSeconds(a_oCounter.m_u32Period) << " "
                       << TTimeCounter::formatSeconds(a_oCounter.m_u32Total) << "]";
    return a_oDebug;
}

QDebug operator<<(QDebug a_oDebug, const TStoredAverage& a_oAverage)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "[" << a_oAverage.m_u32Sum << "/" << a_oAverage.m_u32Count << "]";
    return a_oDebug;
}
