#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// NMT slave of the panel's own node (state, commands, boot-up, heartbeat producer 0x1017) and NMT master
// (commands, registered nodes, their boot-up events and records).
class CNmt
{
public:
    explicit CNmt(INmtPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();        // application reset: no nodes registered, state initialising
    void resetComm();    // heartbeat producer from 0x1017
    TUint process(TUint a_uElapsedUs);

    tNodeState localState() const { return m_u8State; }
    void enterPreOperational();

    // Master.
    tCopKernel command(TUint8 a_u8Node, TUint8 a_u8Command);
    tCopKernel addNode(TUint8 a_u8Node);
    bool isRegistered(TUint8 a_u8Node) const { return a_u8Node < 128 && m_aNode[a_u8Node].m_bRegistered; }
    tCopKernel nodeInfo(TUint8 a_u8Node, tNmtmNodeInfo& a_roInfo) const;
    void setCallback(tNmtmEventCallback a_pfnCallback, void* a_pContext = nullptr)
    {
        m_pfnCallback = a_pfnCallback;
        m_pContext = a_pContext;
    }
    void onHeartbeatLost(TUint8 a_u8Node);

    void onNmtFrame(const NCan::TCanFrame& a_roFrame);
    void onErrorControl(TUint8 a_u8Node, const NCan::TCanFrame& a_roFrame);

    TUint checkProducerTime(TUint a_uValue) const;
    void applyProducerTime(TUint a_uValue);

private:
    struct TNode
    {
        bool m_bRegistered;
        tNmtmNodeInfo m_oInfo;
    };

    // Applies a command to the panel's own node; reset commands re-run the local reset.
    void applyLocal(TUint8 a_u8Command);

    INmtPort& m_roPort;
    tNodeState m_u8State = kNodeStateBootup;
    tNmtmEventCallback m_pfnCallback = nullptr;
    void* m_pContext = nullptr;
    TUint m_uProducerPeriodUs = 0;
    TUint m_uProducerDueUs = 0;
    TNode m_aNode[128] = {};
};

} // namespace NCanOpen
