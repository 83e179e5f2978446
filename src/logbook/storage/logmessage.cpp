/*
 * Prints a log entry for debugging, restoring the stream's settings afterwards, and registers the
 * entry and its list with Qt's meta-type system, so that signals can carry both between threads
 * through queued connections.
 */
#include "logmessage.h"

#include <QDebug>

namespace NCommon {
namespace NPersistentLog {

QDebug operator<<(QDebug a_oDebug, const TLogMessage& a_roMessage)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace().noquote() << "(" << a_roMessage.time << ", " << int(a_roMessage.category) << ", \""
                                 << a_roMessage.text << "\")";
    return a_oDebug;
}

void registerMetaTypes()
{
    qRegisterMetaType<TLogMessage>("NCommon::NPersistentLog::TLogMessage");
    qRegisterMetaType<QList<TLogMessage>>("QList<NCommon::NPersistentLog::TLogMessage>");
}

} // namespace NPersistentLog
} // namespace NCommon
