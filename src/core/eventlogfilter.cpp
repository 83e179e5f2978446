/*
 * Decides entry by entry what the event log shows: the time window is tested first, then the node
 * selection.
 */
#include "eventlogfilter.h"

#include "common/base/logfile.h"

namespace NCore {

void TEventLogFilter::clear()
{
    m_i32TimeWindow = eWINDOW_ALL;
    m_oSelectedNodes.clear();
}

bool TEventLogFilter::match(const NCommon::NLog::CLogFileItem& a_roEntry, const QDateTime& a_roNow)
{
    const TUint16 u16Node = a_roEntry.m_u16NodeId;
    // Noted before either test, so the node of a hidden entry is known too.
    if (!m_oKnownNodes.contains(u16Node))
        m_oKnownNodes.append(u16Node);

    QDateTime oLimit;
    switch (m_i32TimeWindow) {
    case eWINDOW_HOUR:
        oLimit = a_roNow.addSecs(-3600);
        break;
    case eWINDOW_DAY:
        oLimit = a_roNow.addDays(-1);
        break;
    case eWINDOW_TWO_DAYS:
        oLimit = a_roNow.addDays(-2);
        break;
    case eWINDOW_MARKER:
        oLimit = m_oMarkerTime;
        break;
    default:
        break;
    }
    // An invalid limit, as with eWINDOW_ALL or an unset marker time, hides nothing. With the hour
    // window at 12:00, an entry of 10:59 is dropped.
    if (oLimit.isValid() && a_roEntry.m_oTime < oLimit)
        return false;

    return m_oSelectedNodes.isEmpty() || m_oSelectedNodes.contains(u16Node);
}

} // namespace NCore
