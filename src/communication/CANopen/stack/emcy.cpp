/*
 * Decodes emergency frames from registered nodes for a callback and sends the panel's own
 * emergencies. Both controller events and direct callers go through send, which records the error
 * in the dictionary before it tries the bus. One COB-ID word, whose bit 31 means disabled, steers
 * sending and the check of a new COB-ID.
 */
#include "emcy.h"

#include "communication/can/caninterface_if.h"

#include <cstring>

namespace NCanOpen {

void CEmcy::reset()
{
    for (bool& rbNode : m_abNode)
        rbNode = false;
    resetComm();
}

void CEmcy::resetComm()
{
    // Starts as disabled, so a lookup of 0x1014 that leaves the variable alone keeps the producer
    // off.
    TUint uCob = 0x80000000u;
    m_roPort.dictionary().getNumber(0x1014, 0, uCob);
    m_u32CobId = uCob;
}

tCopKernel CEmcy::addNode(TUint8 a_u8Node)
{
    if (a_u8Node < 1 || a_u8Node > 127)
        return kCopIllegalParameter;
    // Registering a node twice succeeds without another rebuild of the dispatch table.
    if (!m_abNode[a_u8Node]) {
        m_abNode[a_u8Node] = true;
        m_roPort.rebuildDispatch();
    }
    return kCopSuccessful;
}

void CEmcy::onFrame(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame)
{
    if (m_pfnCallback == nullptr || a_roFrame.m_u8Len < 3)
        return;
    // Zero-filled, so manufacturer bytes that a short frame lacks read as 0.
    TUint8 au8Data[8] = {};
    std::memcpy(au8Data, a_roFrame.m_au8Data, a_roFrame.m_u8Len);
    tEmcyMsg oEmcy{};
    // Low byte first: 0x10, 0x81 gives 0x8110.
    oEmcy.m_u16ErrorCode = TUint16(au8Data[0] | au8Data[1] << 8);
    oEmcy.m_u8ErrorRegister = au8Data[2];
    std::memcpy(oEmcy.m_au8Manufacturer, au8Data + 3, 5);
    m_pfnCallback(m_pContext, a_u8Node, &oEmcy);
}

tCopKernel CEmcy::send(const tEmcyMsg& a_roEmcy)
{
    if (!m_roPort.isInitialised())
        return kCopNotInitialised;
    if (m_roPort.localState() == kNodeStateStopped)
        return kCopWrongNmtState;
    CObjectDictionary& roObd = m_roPort.dictionary();
    roObd.setNumber(0x1001, 0, a_roEmcy.m_u8ErrorRegister);
    // Code 0 updates the register but leaves the history as it is.
    if (a_roEmcy.m_u16ErrorCode != 0) {
        // Additional info 0x0002 with code 0x8110 is stored as 0x00028110; a later error
        // overwrites it.
        roObd.setNumber(0x1003, 1, TUint(a_roEmcy.m_u16AdditionalInfo) << 16 | a_roEmcy.m_u16ErrorCode);
        roObd.setNumber(0x1003, 0, 1);
    }
    // Tested after the dictionary writes, so a disabled producer still records the error locally.
    if (m_u32CobId & 0x80000000u)
        return kCopEmcyDisabled;
    const TUint8 au8Data[8] = {TUint8(a_roEmcy.m_u16ErrorCode), TUint8(a_roEmcy.m_u16ErrorCode >> 8),
                               a_roEmcy.m_u8ErrorRegister,      a_roEmcy.m_au8Manufacturer[0],
                               a_roEmcy.m_au8Manufacturer[1],   a_roEmcy.m_au8Manufacturer[2],
                               a_roEmcy.m_au8Manufacturer[3],   a_roEmcy.m_au8Manufacturer[4]};
    return m_roPort.send(TUint16(m_u32CobId & 0x7FF), au8Data, 8);
}

void CEmcy::controllerDefault(TUint16 a_u16Flags)
{
    // Bits already set are kept: a register of 0x04 goes out as 0x15.
    TUint uRegister = 0;
    m_roPort.dictionary().getNumber(0x1001, 0, uRegister);
    tEmcyMsg oEmcy{};
    // Communication error: bit 4 of the error register, with the generic bit 0.
    oEmcy.m_u8ErrorRegister = TUint8(uRegister | 0x11);
    if (a_u16Flags & kCanFlagOverrunMask) {
        oEmcy.m_u16ErrorCode = 0x8110;
        send(oEmcy);
    }
    if (a_u16Flags & kCanFlagPassiveSet) {
        oEmcy.m_u16ErrorCode = 0x8120;
        send(oEmcy);
    }
    // No emergency is sent for bus-off itself; it is reported with the recovery flag below.
    if (a_u16Flags & kCanFlagBusOffSet)
        m_roPort.restartController();
    if (a_u16Flags & kCanFlagBusOffReset) {
        oEmcy.m_u16ErrorCode = 0x8140;
        send(oEmcy);
    }
}

TUint CEmcy::checkCobId(TUint a_uValue) const
{
    // 11-bit only; the COB-ID may change only while the EMCY is invalid or together with invalidating it.
    const bool bValidNow = (m_u32CobId & 0x80000000u) == 0;
    const bool bValidNew = (a_uValue & 0x80000000u) == 0;
    // The mask covers bits 11 to 30. With 0x85 active, 0x86 is refused, but 0x80000086 passes and,
    // once applied, so does 0x86.
    if ((a_uValue & 0x7FFFF800u) != 0 || (bValidNew && (a_uValue & 0x7FF) == 0))
        return kAbortValueRange;
    if (bValidNow && bValidNew && (a_uValue & 0x7FF) != (m_u32CobId & 0x7FF))
        return kAbortValueRange;
    return kAbortNone;
}

TUint CEmcy::checkErrorField(TUint8 a_u8Sub, TUint a_uValue) const
{
    // Only writing 0 to the count, which clears the history, is allowed.
    return a_u8Sub == 0 && a_uValue == 0 ? TUint(kAbortNone) : TUint(kAbortValueRange);
}

void CEmcy::applyErrorField(TUint8 a_u8Sub, TUint a_uValue)
{
    // Clears the stored entry that belongs to the count being zeroed.
    if (a_u8Sub == 0 && a_uValue == 0)
        m_roPort.dictionary().setNumber(0x1003, 1, 0);
}

} // namespace NCanOpen
