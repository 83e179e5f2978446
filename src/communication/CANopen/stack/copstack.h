#pragma once

#include "ccm.h"
#include "copports.h"
#include "emcy.h"
#include "heartbeatconsumer.h"
#include "lssmaster.h"
#include "nmt.h"
#include "objectdictionary.h"
#include "receivepdo.h"
#include "sdoclient.h"
#include "sdoserver.h"

namespace NCanOpen {

// One CANopen node: the services as modules, the dictionary, the driver handed in at init and the dispatch
// of received frames by COB-ID through a table built whenever a COB-ID changes. No allocation and no
// locking on the receive path; the caller serialises every use. Each module reaches the stack only through
// its own port. A pass runs a service's process step only when a caller changed its timers or its next timer
// is due; the time of the passes it sat out reaches it with its next step. A frame for the heartbeat consumer or
// an SDO service brings the service's time up before it and takes its next due time after it, without a step.
class CCopStack final : private INmtPort,
                        private IHeartbeatPort,
                        private IEmcyPort,
                        private ISdoClientPort,
                        private ISdoServerPort,
                        private IReceivePdoPort,
                        private ILssPort
{
public:
    static constexpr TUint m_uNEVER = g_uCOP_NEVER;
    // Received frames one process call handles at most; the caller runs the next call at once when the
    // limit was reached.
    static constexpr TUint m_uFRAMES_PER_PROCESS = 64;

    using EModule = ECopModule;

    CCopStack();
    ~CCopStack();
    CCopStack(const CCopStack&) = delete;
    CCopStack& operator=(const CCopStack&) = delete;

    // The driver (a_roInit.m_pDriver) is the caller's and must outlive the stack's use of it.
    tCopKernel init(const tCcmInitParam& a_roInit, TUint a_uObdArgument);
    void shutdown();
    bool isInitialised() const override { return m_pDriver != nullptr; }
    // Application and communication reset of the panel's node (NMT events 1 and 4), boot-up, pre-operational.
    tCopKernel startLocalNode() { return resetLocal(true); }
    tCopKernel resetLocal(bool a_bApplication) override;

    // Process with the time the driver reports, or with a given time; a_puNextDueUs gets the time until a
    // timer of a module runs out (m_uNEVER when none runs), a_puFrames the received frames handled.
    tCopKernel process(TUint* a_puNextDueUs = nullptr, TUint* a_puFrames = nullptr);
    tCopKernel processElapsed(TUint a_uElapsedUs, TUint* a_puNextDueUs = nullptr, TUint* a_puFrames = nullptr);
    void setWaitHook(tWaitHook a_pfnHook, void* a_pArg);
    void waitStep(TUint a_uMicroseconds) override;

    // Dictionary access with the checks of an SDO access; results are abort codes. Local writes may change
    // rw parameters only; network writes never reach the manufacturer area.
    TUint writeObject(TUint16 a_u16Index, TUint8 a_u8Sub, const void* a_pData, TUint a_uSize,
                      bool a_bNetwork) override;
    TUint readObject(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                     TUint& a_ruSize) const override;
    tCopKernel defineVariables(const tVarParam* a_pTable, TUint a_uCount, tVarCallback a_pfnCallback, void* a_pArg);
    // Applies one receive-PDO row to the panel's dictionary; the first refused write ends it.
    tCopKernel configurePdo(const tPdoParam& a_roRow);

    tCopKernel send(TUint16 a_u16CobId, const TUint8 (&a_rau8Data)[8], TUint8 a_u8Len) override;
    // Rebuilds the dispatch table from every module's COB-IDs.
    void rebuildDispatch() override;
    // The dispatch handle (module << 8 | instance) that owns a COB-ID, 0 when free.
    TUint16 cobOwner(TUint16 a_u16CobId) const override
    {
        return a_u16CobId < 0x800 ? m_au16Dispatch[a_u16CobId] : 0;
    }
    static TUint16 handle(EModule a_eModule, TUint8 a_u8Instance) { return copHandle(a_eModule, a_u8Instance); }

    void setNmtEventCallback(tNmtEventCallback a_pfnCallback, void* a_pContext = nullptr)
    {
        m_oInit.m_pfnNmtEvent = a_pfnCallback;
        m_oInit.m_pNmtEventContext = a_pContext;
    }
    void setGeneralEventCallback(tGeneralEventCallback a_pfnCallback, void* a_pContext = nullptr)
    {
        m_pfnGeneralEvent = a_pfnCallback;
        m_pGeneralEventContext = a_pContext;
    }

    TUint8 nodeId() const override { return m_oInit.m_u8NodeId; }
    TUint bitRateIndex() const { return m_oInit.m_u32BitRateIndex; }
    NCan::CCanInterface_if* driver() { return m_pDriver; }
    tNodeState localState() const override { return m_oNmt.localState(); }

    CObjectDictionary& dictionary() override { return m_oObd; }
    const CObjectDictionary& dictionary() const { return m_oObd; }
    CNmt& nmt() { return m_oNmt; }
    CHeartbeatConsumer& heartbeat() { return m_oHeartbeat; }
    CEmcy& emcy() { return m_oEmcy; }
    CSdoClient& sdoClient() { return m_oSdoClient; }
    CSdoServer& sdoServer() { return m_oSdoServer; }
    CReceivePdo& receivePdo() { return m_oReceivePdo; }
    CLssMaster& lss() { return m_oLss; }

private:
    // The services with timers, in the order their process steps run in a pass.
    enum ETimed : TUint8 { kTimedNmt, kTimedHeartbeat, kTimedSdoClient, kTimedSdoServer, kTimedLss, kTIMED };
    static constexpr unsigned long long m_u64NO_DUE = ~0ull;

    void heartbeatLost(TUint8 a_u8Node) override { m_oNmt.onHeartbeatLost(a_u8Node); }
    void timersChanging(ECopModule a_eModule) override;
    void restartController() override;
    tCopKernel processOnce() override { return process(); }
    // In the pass's own loop: a call per frame costs as much as the dispatch.
    [[gnu::always_inline]] inline void dispatch(const NCan::TCanFrame& a_roFrame);
    // The services whose frames are few (NMT, heartbeats, emergencies, LSS): a call of their own keeps the pass's
    // loop small.
    [[gnu::noinline]] void dispatchOther(TUint16 a_u16Handle, const NCan::TCanFrame& a_roFrame);
    void controllerChanged(TUint16 a_u16Flags);
    TUint checkParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue) const;
    void applyParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue);
    void resetModules(bool a_bApplication);
    void restartClock();
    // Brings a service's time up to the present of the pass and has it run at the next pass.
    void settle(ETimed a_eService)
    {
        m_u8MustRun = TUint8(m_u8MustRun | 1u << a_eService);
        if (m_u8Turn != kTIMED || m_au64SeenUs[a_eService] != m_u64ClockUs)
            settleBehind(a_eService);
    }
    void settleBehind(ETimed a_eService);
    // Without a step of the service: its time brought up to the present of the pass (before a frame or a change),
    // and its next due time taken from what it says afterwards (a_uDueUs from its present).
    void catchUp(ETimed a_eService)
    {
        if (m_u8Turn != kTIMED || m_au64SeenUs[a_eService] != m_u64ClockUs)
            settleBehind(a_eService);
    }
    void takeDue(ETimed a_eService, TUint a_uDueUs) { setDue(a_eService, m_au64SeenUs[a_eService], a_uDueUs); }
    void setDue(ETimed a_eService, unsigned long long a_u64FromUs, TUint a_uDueUs);
    void findNextDue();
    template <ETimed t_eService>
    TUint stepService(TUint a_uElapsedUs);
    template <ETimed t_eService>
    void runService(unsigned long long a_u64NowUs);
    template <ETimed t_eService>
    void turn(bool a_bTimerDue);
    // runService of a_eService, looked for from t_eService on.
    template <ETimed t_eService>
    void runServiceAt(ETimed a_eService, unsigned long long a_u64NowUs);
    void runDueServices();

    tCcmInitParam m_oInit{};
    CObjectDictionary m_oObd;
    CNmt m_oNmt;
    CHeartbeatConsumer m_oHeartbeat;
    CEmcy m_oEmcy;
    CSdoClient m_oSdoClient;
    CSdoServer m_oSdoServer;
    CReceivePdo m_oReceivePdo;
    CLssMaster m_oLss;

    NCan::CCanInterface_if* m_pDriver = nullptr;
    tGeneralEventCallback m_pfnGeneralEvent = nullptr;
    void* m_pGeneralEventContext = nullptr;
    tWaitHook m_pfnWait = nullptr;
    void* m_pWaitArg = nullptr;
    TUint16 m_au16Dispatch[0x800] = {};

    // Time of the passes since init; a service's time has reached it up to m_au64SeenUs, its next timer runs
    // out at m_au64DueUs.
    unsigned long long m_u64ClockUs = 0;
    unsigned long long m_u64PassStartUs = 0;
    unsigned long long m_au64SeenUs[kTIMED] = {};
    unsigned long long m_au64DueUs[kTIMED] = {};
    unsigned long long m_u64NextDueUs = m_u64NO_DUE;
    bool m_bFindNextDue = false;
    TUint8 m_u8MustRun = 0;    // one bit per service
    bool m_bAskClientDue = false;  // the SDO client's next due time is asked for at the next pass instead of a step
    TUint8 m_u8Turn = kTIMED;  // the service whose step the pass is at; kTIMED outside that part of a pass
};

} // namespace NCanOpen
