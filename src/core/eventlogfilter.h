#pragma once

#include "common/base/types.h"

#include <QDateTime>
#include <QList>

namespace NCommon {
namespace NLog {
class CLogFileItem;
}
} // namespace NCommon

namespace NCore {

// What the event-log page shows: a time window and a choice of node ids. Plain data, so the rule can be
// checked without a screen.
struct TEventLogFilter
{
    enum ETimeWindow
    {
        eWINDOW_ALL = 0,
        eWINDOW_HOUR = 1,
        eWINDOW_DAY = 2,
        eWINDOW_TWO_DAYS = 3,
        eWINDOW_MARKER = 4
    };

    QList<TUint16> m_oKnownNodes;
    QList<TUint16> m_oSelectedNodes;
    TInt m_i32TimeWindow = eWINDOW_ALL;
    QDateTime m_oMarkerTime;

    bool isActive() const { return m_i32TimeWindow != eWINDOW_ALL || !m_oSelectedNodes.isEmpty(); }
    // Window and selection go; the known nodes and the marker time stay.
    void clear();
    void clearKnownNodes() { m_oKnownNodes.clear(); }

    // Notes the entry's node among the known ones, then tells whether the entry is shown. An entry exactly at the
    // window's limit is shown.
    bool match(const NCommon::NLog::CLogFileItem& a_roEntry, const QDateTime& a_roNow);
};

} // namespace NCore
