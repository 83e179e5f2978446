/*
 * Monitors the heartbeats of configured nodes. Configuration values are checked and then applied
 * to a table of entries, which frames reach through an index by node number. A valid heartbeat
 * reloads its entry's countdown, process runs the countdowns down, and timeouts, returns and state
 * changes leave through raise. Elapsed time must be processed before a frame reloads a countdown,
 * or the next process call would charge the old time to the new period.
 */
#include "heartbeatconsumer.h"


namespace NCanOpen {

namespace {

bool isHeartbeatState(TUint8 a_u8State)
{
    return a_u8State == kNodeStateStopped || a_u8State == kNodeStateOperational
           || a_u8State == kNodeStatePreOperational;
}

} // namespace

void CHeartbeatConsumer::reset()
{
    resetComm();
    m_oLost = tLostNodeList{};
}

// Unlike reset, keeps the list of lost nodes.
void CHeartbeatConsumer::resetComm()
{
    for (TEntry& roEntry : m_aEntry)
        roEntry = TEntry{0, kIdle, false, kNodeStateBootup, 0, 0};
    rebuildIndex();
}

// Must follow every change of an entry's node or of its idle state; starting from an empty index
// drops nodes that are no longer monitored.
void CHeartbeatConsumer::rebuildIndex()
{
    for (TUint8& ru8Entry : m_au8EntryOfNode)
        ru8Entry = m_u8NONE;
    for (TUint8 i = 0; i < m_uENTRIES; ++i) {
        if (m_aEntry[i].m_eMonitor != kIdle)
            m_au8EntryOfNode[m_aEntry[i].m_u8Node] = i;
    }
}

TUint CHeartbeatConsumer::check(TUint8 a_u8Sub, TUint a_uValue) const
{
    if (a_u8Sub < 1 || a_u8Sub > m_uENTRIES)
        return kAbortNoSubIndex;
    // Node in bits 16 to 23, milliseconds below: 0x000501F4 is node 5 with 500 ms.
    const TUint8 u8Node = TUint8(a_uValue >> 16);
    const TUint uTime = a_uValue & 0xFFFF;
    if ((a_uValue & 0xFF000000u) != 0 || u8Node > 127)
        return kAbortValueRange;
    // Either field being 0 switches the entry off, so duplicates do not matter.
    if (u8Node == 0 || uTime == 0)
        return kAbortNone;
    // One entry per node.
    for (TUint8 i = 0; i < m_uENTRIES; ++i) {
        if (i != a_u8Sub - 1 && m_aEntry[i].m_eMonitor != kIdle && m_aEntry[i].m_u8Node == u8Node)
            return kAbortParamIncompatible;
    }
    return kAbortNone;
}

void CHeartbeatConsumer::apply(TUint8 a_u8Sub, TUint a_uValue)
{
    // Needs a sub-index that check has accepted, since it is used here without a range test.
    TEntry& roEntry = m_aEntry[a_u8Sub - 1];
    const TUint8 u8Node = TUint8(a_uValue >> 16);
    const TUint uTime = a_uValue & 0xFFFF;
    if (u8Node == 0 || uTime == 0) {
        roEntry = TEntry{0, kIdle, false, kNodeStateBootup, 0, 0};
    } else if (roEntry.m_eMonitor == kIdle || roEntry.m_u8Node != u8Node) {
        // No timeout can occur until the node's first heartbeat starts the countdown.
        roEntry = TEntry{u8Node, kWaitFirst, false, kNodeStateBootup, uTime * 1000u, 0};
    } else {
        // A running countdown keeps its remaining time; the new period counts from the next
        // reload.
        roEntry.m_uPeriodUs = uTime * 1000u;
    }
    rebuildIndex();
}

void CHeartbeatConsumer::raise(TUint8 a_u8Node, TUint8 a_u8Event)
{
    // The stack reacts to the loss before the application hears of it.
    if (a_u8Event == kHbcEventTimeout)
        m_roPort.heartbeatLost(a_u8Node);
    if (m_pfnCallback != nullptr)
        m_pfnCallback(m_pContext, a_u8Node, a_u8Event);
}

void CHeartbeatConsumer::onErrorControl(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame)
{
    if (!monitors(a_u8Node) || a_roFrame.m_u8Len < 1)
        return;
    TEntry& roEntry = m_aEntry[m_au8EntryOfNode[a_u8Node]];
    const TUint8 u8State = a_roFrame.m_au8Data[0] & 0x7F;
    if (a_roFrame.m_u8Len == 1 && a_roFrame.m_au8Data[0] == 0) {
        // The boot-up message itself is reported by the NMT master; the next heartbeat says "back".
        roEntry.m_u8State = kNodeStateBootup;
        roEntry.m_bBackPending = true;
        // Boot-up restarts the countdown even after a timeout, but an entry still waiting for its
        // first heartbeat stays untimed.
        if (roEntry.m_eMonitor != kWaitFirst) {
            roEntry.m_eMonitor = kActive;
            roEntry.m_uRemainingUs = roEntry.m_uPeriodUs;
        }
        return;
    }
    if (!isHeartbeatState(u8State))
        return;
    // Both are taken before the entry is overwritten. The first heartbeat after configuration
    // counts as a state change, because the entry starts in boot-up.
    const bool bBack = roEntry.m_eMonitor == kTimedOut || roEntry.m_bBackPending;
    const bool bChanged = u8State != roEntry.m_u8State;
    roEntry.m_u8State = u8State;
    roEntry.m_eMonitor = kActive;
    roEntry.m_bBackPending = false;
    roEntry.m_uRemainingUs = roEntry.m_uPeriodUs;
    // At most one event per frame, with the return of a node taking precedence over its new state.
    if (bBack)
        raise(a_u8Node, kHbcEventBack);
    else if (bChanged)
        raise(a_u8Node, kHbcEventStateChange);
}

TUint CHeartbeatConsumer::process(TUint a_uElapsedUs)
{
    TUint uDue = g_uCOP_NEVER;
    for (TEntry& roEntry : m_aEntry) {
        if (roEntry.m_eMonitor != kActive)
            continue;
        // With 3000 us remaining, 1000 elapsed leaves 2000, while exactly 3000 is already a
        // timeout.
        if (a_uElapsedUs < roEntry.m_uRemainingUs) {
            roEntry.m_uRemainingUs -= a_uElapsedUs;
            if (roEntry.m_uRemainingUs < uDue)
                uDue = roEntry.m_uRemainingUs;
            continue;
        }
        // Leaving the active state first makes a timeout report once and shows the callback the
        // updated entry.
        roEntry.m_eMonitor = kTimedOut;
        roEntry.m_u8State = kNodeStateBootup;
        raise(roEntry.m_u8Node, kHbcEventTimeout);
    }
    return uDue;
}

// The same minimum as process returns, but without advancing time or raising events.
TUint CHeartbeatConsumer::nextDue() const
{
    TUint uDue = g_uCOP_NEVER;
    for (const TEntry& roEntry : m_aEntry) {
        if (roEntry.m_eMonitor == kActive && roEntry.m_uRemainingUs < uDue)
            uDue = roEntry.m_uRemainingUs;
    }
    return uDue;
}

tCopKernel CHeartbeatConsumer::nodeState(TUint8 a_u8Node, tNodeState& a_ruState) const
{
    if (!monitors(a_u8Node))
        return kCopUnknownNode;
    // A monitored node that is silent or timed out reads as boot-up, still with success.
    a_ruState = m_aEntry[m_au8EntryOfNode[a_u8Node]].m_u8State;
    return kCopSuccessful;
}

} // namespace NCanOpen
