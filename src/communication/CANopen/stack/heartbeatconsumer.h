#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// Heartbeat consumer of the eight entries of 0x1016 (node id << 16 | time in ms). Monitoring of a node
// starts with its first heartbeat. Events: 0x40 back (first heartbeat after a time-out or a boot-up
// message), 0x41 time-out, 0x42 state change (also the first state seen after configuration).
class CHeartbeatConsumer
{
public:
    static constexpr TUint m_uENTRIES = 8;

    explicit CHeartbeatConsumer(IHeartbeatPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    void resetComm();
    TUint process(TUint a_uElapsedUs);
    // What a process step without elapsed time would return, without its effects.
    TUint nextDue() const;

    TUint check(TUint8 a_u8Sub, TUint a_uValue) const;
    void apply(TUint8 a_u8Sub, TUint a_uValue);

    bool monitors(TUint8 a_u8Node) const { return a_u8Node < 128 && m_au8EntryOfNode[a_u8Node] != m_u8NONE; }
    void onErrorControl(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame);
    tCopKernel nodeState(TUint8 a_u8Node, tNodeState& a_ruState) const;

    void setCallback(tHbcEventCallback a_pfnCallback, void* a_pContext = nullptr)
    {
        m_pfnCallback = a_pfnCallback;
        m_pContext = a_pContext;
    }
    tLostNodeList& lostNodes() { return m_oLost; }

private:
    static constexpr TUint8 m_u8NONE = 0xFF;
    enum EMonitor : TUint8 { kIdle, kWaitFirst, kActive, kTimedOut };

    struct TEntry
    {
        TUint8 m_u8Node;
        EMonitor m_eMonitor;
        bool m_bBackPending;      // a boot-up message was seen: the next heartbeat reports "back"
        tNodeState m_u8State;
        TUint m_uPeriodUs;
        TUint m_uRemainingUs;
    };

    void raise(TUint8 a_u8Node, TUint8 a_u8Event);
    void rebuildIndex();

    IHeartbeatPort& m_roPort;
    TEntry m_aEntry[m_uENTRIES] = {};
    TUint8 m_au8EntryOfNode[128] = {};
    tHbcEventCallback m_pfnCallback = nullptr;
    void* m_pContext = nullptr;
    tLostNodeList m_oLost = {};
};

} // namespace NCanOpen
