// Feeds arbitrary bytes to the event-log loader (what the event-log page and the service report list) and
// checks that what the trim rewrites reads back to the same entries.
#include "common/base/logfile.h"
#include "fuzzroot.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <ctime>

using NCommon::NLog::CLogFile;
using NCommon::NLog::CLogFileItem;

namespace {
void load(CLogFile& a_roLog, QByteArray a_oBytes)
{
    QBuffer oBuffer(&a_oBytes);
    oBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    a_roLog.readFrom(oBuffer);
}

bool sameEntries(const CLogFile& a_roA, const CLogFile& a_roB, bool a_bCompareType)
{
    if (a_roA.count() != a_roB.count())
        return false;
    for (int i = 0; i < a_roA.count(); ++i) {
        const CLogFileItem& roA = a_roA.at(i);
        const CLogFileItem& roB = a_roB.at(i);
        if (roA.m_oTime != roB.m_oTime || roA.m_u16NodeId != roB.m_u16NodeId
            || CLogFileItem::flattenText(roA.m_oText) != roB.m_oText)
            return false;
        if (a_bCompareType && roA.m_eDeviceType != roB.m_eDeviceType)
            return false;
    }
    return true;
}
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    // No daylight-saving gaps: every stored time must write back as the same text.
    setenv("TZ", "UTC", 1);
    tzset();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pData, std::size_t a_uSize)
{
    CLogFile oFirst(QStringLiteral("/nonexistent/events.log"));
    load(oFirst, QByteArray(reinterpret_cast<const char*>(a_pData), static_cast<int>(a_uSize)));

    if (oFirst.count() > CLogFile::m_iMAX_ENTRIES)
        std::abort();
    for (int i = 0; i < oFirst.count(); ++i) {
        const CLogFileItem& roItem = oFirst.at(i);
        if (!roItem.m_oTime.isValid() || roItem.m_oText.isEmpty()
            || roItem.m_oText.size() > CLogFileItem::m_iMAX_TEXT_LENGTH || roItem.m_oText.contains(QLatin1Char('\t')))
            std::abort();
        (void)roItem.toDisplayString();
        (void)roItem.toStringList();
    }
    if (oFirst.at(oFirst.count()).m_oText != QLatin1String("Internal Index Error"))
        std::abort();

    // The trim writes the list back; reading that must give the same entries (names settle after one round).
    CLogFile oSecond(QStringLiteral("/nonexistent/events.log"));
    load(oSecond, oFirst.toFileBytes());
    if (!sameEntries(oFirst, oSecond, false))
        std::abort();
    CLogFile oThird(QStringLiteral("/nonexistent/events.log"));
    load(oThird, oSecond.toFileBytes());
    if (!sameEntries(oSecond, oThird, true) || oThird.toFileBytes() != oSecond.toFileBytes())
        std::abort();
    return 0;
}
