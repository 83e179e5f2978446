/*
 * Holds the NMT state of the panel's own node and a record for each registered remote node.
 * process() sends the own state as a heartbeat, and commands change it through applyLocal(),
 * whether they come from the bus or from command(). Error control frames and lost heartbeats
 * update the records. resetComm() takes the producer time from the dictionary, which must hold its
 * values by then.
 */
#include "nmt.h"


namespace NCanOpen {

void CNmt::reset()
{
    m_u8State = kNodeStateBootup;
    for (TNode& roNode : m_aNode)
        roNode = TNode{};
    m_uProducerPeriodUs = 0;
    m_uProducerDueUs = 0;
}

void CNmt::resetComm()
{
    // Stays 0 when the dictionary has no such number, which switches the producer off.
    TUint uTime = 0;
    m_roPort.dictionary().getNumber(0x1017, 0, uTime);
    applyProducerTime(uTime);
}

void CNmt::enterPreOperational()
{
    m_u8State = kNodeStatePreOperational;
    // A whole period starts here, since process() does not count down during boot-up.
    m_uProducerDueUs = m_uProducerPeriodUs;
}

TUint CNmt::checkProducerTime(TUint a_uValue) const
{
    // The time is in ms and at most 65535, so the conversion to 65535000 us fits 32 bits.
    return a_uValue <= 0xFFFF ? TUint(kAbortNone) : TUint(kAbortValueRange);
}

void CNmt::applyProducerTime(TUint a_uValue)
{
    m_uProducerPeriodUs = a_uValue * 1000u;
    m_uProducerDueUs = m_uProducerPeriodUs;
}

TUint CNmt::process(TUint a_uElapsedUs)
{
    // No heartbeat goes out in the boot-up state, as other nodes would take it for a boot-up
    // message.
    if (m_uProducerPeriodUs == 0 || m_u8State == kNodeStateBootup)
        return g_uCOP_NEVER;
    if (a_uElapsedUs < m_uProducerDueUs) {
        m_uProducerDueUs -= a_uElapsedUs;
        return m_uProducerDueUs;
    }
    const TUint8 au8State[8] = {m_u8State};
    // Node 5, for example, sends with id 0x705.
    m_roPort.send(TUint16(0x700 + m_roPort.nodeId()), au8State, 1);
    // A late call sends one heartbeat, not a burst.
    m_uProducerDueUs = m_uProducerPeriodUs;
    return m_uProducerDueUs;
}

tCopKernel CNmt::command(TUint8 a_u8Node, TUint8 a_u8Command)
{
    if (a_u8Node > 127)
        return kCopIllegalParameter;
    switch (a_u8Command) {
    case kNmtCmdStart:
    case kNmtCmdStop:
    case kNmtCmdPreOperational:
    case kNmtCmdResetNode:
    case kNmtCmdResetComm:
        break;
    default:
        return kCopIllegalParameter;
    }
    const TUint8 au8Data[8] = {a_u8Command, a_u8Node};
    const tCopKernel ret = m_roPort.send(0x000, au8Data, 2);
    // After a failed send neither the records nor the own state change, so they do not run ahead
    // of the bus.
    if (ret != kCopSuccessful)
        return ret;
    for (TUint8 u8Node = 1; u8Node < 128; ++u8Node) {
        // This records the command last sent, not a confirmed state; what the node reports goes to
        // m_u8SlaveState.
        if ((a_u8Node == 0 || a_u8Node == u8Node) && m_aNode[u8Node].m_bRegistered)
            m_aNode[u8Node].m_oInfo.m_u8ProcessState = a_u8Command;
    }
    // The panel's own node follows the command; a broadcast reset leaves it alone, since only the owner of
    // the stack can rebuild what a reset of the panel drops (its SDO clients and node lists).
    const bool bResetCommand = a_u8Command == kNmtCmdResetNode || a_u8Command == kNmtCmdResetComm;
    if (a_u8Node == m_roPort.nodeId() || (a_u8Node == 0 && !bResetCommand)) {
        m_roPort.timersChanging(kModNmt);
        applyLocal(a_u8Command);
    }
    return kCopSuccessful;
}

void CNmt::applyLocal(TUint8 a_u8Command)
{
    switch (a_u8Command) {
    case kNmtCmdStart:
        m_u8State = kNodeStateOperational;
        break;
    case kNmtCmdStop:
        m_u8State = kNodeStateStopped;
        break;
    case kNmtCmdPreOperational:
        m_u8State = kNodeStatePreOperational;
        break;
    case kNmtCmdResetNode:
        // The state is not set here but left to the port's reset; the argument tells a node reset
        // (true) from a communication reset (false).
        m_roPort.resetLocal(true);
        break;
    case kNmtCmdResetComm:
        m_roPort.resetLocal(false);
        break;
    default:
        break;
    }
}

void CNmt::onNmtFrame(const NCan::TCanFrame& a_roFrame)
{
    if (a_roFrame.m_u8Len != 2)
        return;
    const TUint8 u8Node = a_roFrame.m_au8Data[1];
    // Unlike in command(), a broadcast reset received from the bus does reset the panel. Unknown
    // commands fall through applyLocal() without effect.
    if (u8Node == 0 || u8Node == m_roPort.nodeId())
        applyLocal(a_roFrame.m_au8Data[0]);
}

tCopKernel CNmt::addNode(TUint8 a_u8Node)
{
    if (a_u8Node < 1 || a_u8Node > 127)
        return kCopIllegalParameter;
    // Adding a node again keeps its record and counters, and the dispatch is rebuilt only for a
    // new one.
    if (!m_aNode[a_u8Node].m_bRegistered) {
        m_aNode[a_u8Node] = TNode{true, tNmtmNodeInfo{0, 0, kNodeStateBootup}};
        m_roPort.rebuildDispatch();
    }
    return kCopSuccessful;
}

tCopKernel CNmt::nodeInfo(TUint8 a_u8Node, tNmtmNodeInfo& a_roInfo) const
{
    if (!isRegistered(a_u8Node))
        return kCopUnknownNode;
    a_roInfo = m_aNode[a_u8Node].m_oInfo;
    return kCopSuccessful;
}

void CNmt::onHeartbeatLost(TUint8 a_u8Node)
{
    if (isRegistered(a_u8Node)) {
        tNmtmNodeInfo& roInfo = m_aNode[a_u8Node].m_oInfo;
        // The counter stops at 255 instead of wrapping to 0, which would look like no loss.
        if (roInfo.m_u8LostMessages < 0xFF)
            ++roInfo.m_u8LostMessages;
        roInfo.m_u8SlaveState = kNodeStateBootup;
    }
}

void CNmt::onErrorControl(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame)
{
    if (!isRegistered(a_u8Node) || a_roFrame.m_u8Len < 1)
        return;
    // The boot-up message is exactly one zero byte; anything else reports a state.
    const bool bBootup = a_roFrame.m_u8Len == 1 && a_roFrame.m_au8Data[0] == 0;
    // The top bit is the toggle bit of node guarding and not part of the state: 0x85 gives 0x05.
    const TUint8 u8State = a_roFrame.m_au8Data[0] & 0x7F;
    // The boot-up state in a frame that is no boot-up message is ignored, so the record keeps the
    // last state.
    if (!bBootup && u8State == kNodeStateBootup)
        return;
    m_aNode[a_u8Node].m_oInfo.m_u8SlaveState = u8State;
    if (bBootup && m_pfnCallback != nullptr)
        m_pfnCallback(m_pContext, a_u8Node, kNmtmEventBootup);
}

} // namespace NCanOpen
