#pragma once

#include "ccm.h"
#include "emcy.h"
#include "heartbeatconsumer.h"
#include "lssmaster.h"
#include "nmt.h"
#include "objectdictionary.h"
#include "receivepdo.h"
#include "sdoclient.h"
#include "sdoserver.h"

#include <memory>

namespace NCan {
class CCanInterface_if;
}

namespace NCanOpen {

// A driver that can report CAN controller state changes (kCanFlag... bits); optional beside
// NCan::CCanInterface_if.
class ICanControllerStatus
{
public:
    virtual ~ICanControllerStatus() = default;
    // The flags collected since the previous call.
    virtual TUint16 takeControllerFlags() = 0;
};

// One CANopen node: the services as modules, the dictionary, the driver and the dispatch of received
// frames by COB-ID through a table built whenever a COB-ID changes. No allocation and no locking on the
// receive path; the caller serialises every use.
class CCopStack
{
public:
    static constexpr TUint m_uNEVER = 0xFFFFFFFFu;
    static constexpr TUint m_uFRAMES_PER_PROCESS = 5;

    enum EModule : TUint8 { kModNone, kModNmt, kModEmcy, kModRpdo, kModSdoServer, kModSdoClient, kModErrorControl, kModLss };

    CCopStack();
    ~CCopStack();
    CCopStack(const CCopStack&) = delete;
    CCopStack& operator=(const CCopStack&) = delete;

    tCopKernel init(const tCcmInitParam& a_roInit, TUint a_uObdArgument);
    void shutdown();
    bool isInitialised() const { return m_pDriver != nullptr; }
    // Application and communication reset of the panel's node (NMT events 1 and 4), boot-up, pre-operational.
    tCopKernel startLocalNode() { return resetLocal(true); }
    tCopKernel resetLocal(bool a_bApplication);

    // Process with the time the driver reports, or with a given time; a_puNextDueUs gets the time until a
    // timer of a module runs out (m_uNEVER when none runs).
    tCopKernel process(TUint* a_puNextDueUs = nullptr);
    tCopKernel processElapsed(TUint a_uElapsedUs, TUint* a_puNextDueUs = nullptr);
    void setWaitHook(tWaitHook a_pfnHook, void* a_pArg);
    void waitStep(TUint a_uMicroseconds);

    // Dictionary access with the checks of an SDO access; results are abort codes. Local writes may change
    // rw parameters only; network writes never reach the manufacturer area.
    TUint writeObject(TUint16 a_u16Index, TUint8 a_u8Sub, const void* a_pData, TUint a_uSize, bool a_bNetwork);
    TUint readObject(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity, TUint& a_ruSize) const;
    tCopKernel defineVariables(const tVarParam* a_pTable, TUint a_uCount, tVarCallback a_pfnCallback, void* a_pArg);
    // Applies one receive-PDO row to the panel's dictionary; the first refused write ends it.
    tCopKernel configurePdo(const tPdoParam& a_roRow);

    tCopKernel send(TUint16 a_u16CobId, const TUint8* a_pu8Data, TUint8 a_u8Len);
    // Rebuilds the dispatch table from every module's COB-IDs.
    void rebuildDispatch();
    // The dispatch handle (module << 8 | instance) that owns a COB-ID, 0 when free.
    TUint16 cobOwner(TUint16 a_u16CobId) const { return a_u16CobId < 0x800 ? m_au16Dispatch[a_u16CobId] : 0; }
    static TUint16 handle(EModule a_eModule, TUint8 a_u8Instance) { return TUint16(a_eModule << 8 | a_u8Instance); }

    void setNmtEventCallback(tNmtEventCallback a_pfnCallback) { m_oInit.m_pfnNmtEvent = a_pfnCallback; }
    void setGeneralEventCallback(tGeneralEventCallback a_pfnCallback) { m_pfnGeneralEvent = a_pfnCallback; }

    TUint8 nodeId() const { return m_oInit.m_u8NodeId; }
    TUint bitRateIndex() const { return m_oInit.m_u32BitRateIndex; }
    NCan::CCanInterface_if* driver() { return m_pDriver; }

    CObjectDictionary& dictionary() { return m_oObd; }
    const CObjectDictionary& dictionary() const { return m_oObd; }
    CNmt& nmt() { return m_oNmt; }
    CHeartbeatConsumer& heartbeat() { return m_oHeartbeat; }
    CEmcy& emcy() { return m_oEmcy; }
    CSdoClient& sdoClient() { return m_oSdoClient; }
    CSdoServer& sdoServer() { return m_oSdoServer; }
    CReceivePdo& receivePdo() { return m_oReceivePdo; }
    CLssMaster& lss() { return m_oLss; }

private:
    void dispatch(const NCan::TCanFrame& a_roFrame);
    void pollController();
    TUint checkParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue) const;
    void applyParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue);
    void resetModules(bool a_bApplication);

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
    std::unique_ptr<NCan::CCanInterface_if> m_pOwnDriver;
    ICanControllerStatus* m_pControllerStatus = nullptr;
    tGeneralEventCallback m_pfnGeneralEvent = nullptr;
    tWaitHook m_pfnWait = nullptr;
    void* m_pWaitArg = nullptr;
    TUint16 m_au16Dispatch[0x800] = {};
};

} // namespace NCanOpen
