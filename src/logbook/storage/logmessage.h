#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

class QDebug;

namespace NCommon {
namespace NPersistentLog {

// One entry of a persistent log and of the logbooks. The flags are not stored: readers set bit 0 for an entry
// whose reading failed.
struct TLogMessage
{
    QDateTime time;
    QString text;
    std::uint8_t category = 0;
    std::uint16_t flags = 0;

    bool operator==(const TLogMessage& a_roOther) const
    {
        return time == a_roOther.time && text == a_roOther.text && category == a_roOther.category
               && flags == a_roOther.flags;
    }
    bool operator!=(const TLogMessage& a_roOther) const { return !(*this == a_roOther); }
};

QDebug operator<<(QDebug a_oDebug, const TLogMessage& a_roMessage);

// Registers the entry and its list under the names queued signals use.
void registerMetaTypes();

} // namespace NPersistentLog
} // namespace NCommon

Q_DECLARE_METATYPE(NCommon::NPersistentLog::TLogMessage)
