/*
 * Turns packed version words and a running time into display text, and reverses byte buffers for
 * the decoder of id/value records. The functions keep no state and do not depend on each other.
 */
#include "formatting.h"

#include <QCoreApplication>
#include <QLocale>

#include <utility>

namespace NRYX {

// Swaps from both ends towards the middle, so a length of 0 or 1 changes nothing and the middle
// byte of an odd length stays put.
void reverseBytes(void* a_pvBuffer, unsigned a_uLength)
{
    auto* pu8Bytes = static_cast<unsigned char*>(a_pvBuffer);
    for (unsigned i = 0; i < a_uLength / 2; ++i)
        std::swap(pu8Bytes[i], pu8Bytes[a_uLength - 1 - i]);
}

QString formatVersion(quint64 a_u64Version)
{
    if (a_u64Version == 0)
        return QCoreApplication::translate("QCoreApplication", "not available");
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QString::number(a_u64Version >> 56), QString::number((a_u64Version >> 48) & 0xFF),
             QString::number((a_u64Version >> 32) & 0xFFFF), QString::number(a_u64Version & 0xFFFFFFFFu));
}

// The fields are 8, 16 and 8 bits wide: 0x01000203 gives "1.2.3". Unlike formatVersion(), 0 has no
// special text and gives "0.0.0".
QString formatShortVersion(quint32 a_u32Version)
{
    return QStringLiteral("%1.%2.%3")
        .arg(QString::number(a_u32Version >> 24), QString::number((a_u32Version >> 8) & 0xFFFF),
             QString::number(a_u32Version & 0xFF));
}

// Each part is cut off, not rounded, and hours are not wrapped into days. 3723004000 microseconds
// give "1:02:03.004".
QString formatOperatingTime(quint64 a_u64Microseconds)
{
    const QString oTemplate = QCoreApplication::translate(
        "QCoreApplication", "%1:%2:%3.%4",
        "time format hours, minutes, seconds, milliseconds (hours without group separator, i.e. 12345678)");
    const quint64 u64Hours = a_u64Microseconds / 3600000000ull;
    const quint64 u64Minutes = (a_u64Microseconds / 60000000ull) % 60;
    const quint64 u64Seconds = (a_u64Microseconds / 1000000ull) % 60;
    const quint64 u64Millis = (a_u64Microseconds / 1000ull) % 1000;
    // One pass, so a translation may reorder the parts freely.
    // A running time, not a quantity: "1234:05:00.051" reads as a clock, "1,234:05:00.051" does not.
    return oTemplate.arg(QString::number(u64Hours),
                         QStringLiteral("%1").arg(u64Minutes, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1").arg(u64Seconds, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1").arg(u64Millis, 3, 10, QLatin1Char('0')));
}

} // namespace NRYX
