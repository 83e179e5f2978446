#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// EMCY consumer of the registered nodes and EMCY producer of the panel (0x1014, 0x1003 with one entry,
// 0x1001), with the stack's default reaction to CAN controller events.
class CEmcy
{
public:
    explicit CEmcy(IEmcyPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    void resetComm();

    tCopKernel addNode(TUint8 a_u8Node);
    bool isRegistered(TUint8 a_u8Node) const { return a_u8Node < 128 && m_abNode[a_u8Node]; }
    void setCallback(tEmccEventCallback a_pfnCallback, void* a_pContext = nullptr)
    {
        m_pfnCallback = a_pfnCallback;
        m_pContext = a_pContext;
    }
    void onFrame(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame);

    tCopKernel send(const tEmcyMsg& a_roEmcy);
    // Default handling of CAN controller flags: EMCY 0x8110 overrun, 0x8120 error passive, 0x8140 bus-off
    // recovered; a bus-off restarts the controller.
    void controllerDefault(TUint16 a_u16Flags);

    TUint checkCobId(TUint a_uValue) const;
    void applyCobId(TUint a_uValue) { m_u32CobId = a_uValue; }
    TUint checkErrorField(TUint8 a_u8Sub, TUint a_uValue) const;
    void applyErrorField(TUint8 a_u8Sub, TUint a_uValue);

private:
    IEmcyPort& m_roPort;
    bool m_abNode[128] = {};
    tEmccEventCallback m_pfnCallback = nullptr;
    void* m_pContext = nullptr;
    TUint m_u32CobId = 0x80000000u;
};

} // namespace NCanOpen
