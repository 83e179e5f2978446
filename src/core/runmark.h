#pragma once

#include "common/base/types.h"

#include <QString>

namespace NCore {

// The mark of a run in progress: made at the start in the panel's own storage and removed by the ordered end, last.
// A start that finds it follows a run that ended otherwise (a power cut, a kill); the event log then names that end
// once, with the time of the last record each recorder had written, so a gap in the records has its reason beside it.
class CRunMark
{
public:
    static constexpr char m_acFILE[] = "/usr/local/share/quillorin/run.mark";

    // At the start, before this run's recorders write: the entry that names an unclean end of the previous run, or
    // empty when it ended in order. The mark of this run then takes the place of any mark left behind (written at
    // once, synced beside the caller), so each start names only the run before it.
    static QString look();
    // After the start's own entry: a_oEntry (from look) goes to the event log for the panel's node.
    static void tell(const QString& a_oEntry, TUint16 a_u16Node);
    // The ordered end, once every recorder has written: the mark goes (once its sync has ended).
    static void end();
};

} // namespace NCore
