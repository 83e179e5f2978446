#pragma once

// The CANopen stack's operations as the CANopen interface calls them. The stack has no threads and no
// locks: every operation and every callback runs in the caller's thread, so the caller serialises all
// use (the interface's stack mutex). All of them work on the one process-wide stack.
//
// Start-up and every re-initialisation:
//   CcmInitCANopen(&init, 1)                     dictionary from init.m_pfnObdInit (ObdInitRam), driver opened
//   CcmRegisterGeneralEventCallback(...)
//   CcmStartLocalNode()                          NMT event 1: CcmNmtmAddNode, callbacks, CcmDefineVarTab
//                                                NMT event 4: CcmWriteObject(0x1016 / 0x1014), CcmConfigPdo
//   CcmSendNmtCommand(own node id, 1)            the panel becomes operational
//   CcmSdocInitClientTab(...), CcmEmccAddNode(...)
// The driver is the application's: built by the CAN factory (SocketCAN or the virtual bus) and handed in
// with the init record. Then CcmProcess() whenever a frame arrives, a caller has used the stack or the time it
// reports runs out, at once again while frames are waiting. An SDO transfer: CcmSdocTransfer, wait for the finish
// callback, and on the caller's own time-out CcmSdocAbort(client, 0x05040000) before giving up.
// CcmShutDownCANopen undoes it all.

#include "copdefs.h"
#include "objectdictionary.h"
#include "pdoparam.h"

extern "C" {

struct tCcmInitParam
{
    TUint8 m_u8NodeId;                 // 1 .. 127
    TUint m_u32BitRateIndex;           // index into the bit-timing table (NCan::EBaudrateIndex)
    const TUint* m_pBitTimingTable;    // bit rates by index (NCan::CCanInterface_if::m_BdiTableDiscrete); the
                                       // driver applies the rate by index, so null is accepted
    const char* m_pcInterfaceName;     // "can0"; the driver's bus, for the record
    tObdInitFunction m_pfnObdInit;     // ObdInitRam
    tNmtEventCallback m_pfnNmtEvent;
    NCan::CCanInterface_if* m_pDriver; // opened by the stack at init, closed at shutdown; required
    void* m_pNmtEventContext;          // handed back to m_pfnNmtEvent
};

tCopKernel CcmInitCANopen(const tCcmInitParam* a_pInit, TUint a_uObdArgument);
tCopKernel CcmShutDownCANopen(void);
// Raises NMT events 1 and 4 inside the call, sends the boot-up and enters pre-operational.
tCopKernel CcmStartLocalNode(void);
// Receives up to 64 frames (their number into a_puFrames when given) and runs the timers with the time the
// driver reports since the last call; a_puNextDueUs gets the time until the next timer runs out (g_uCOP_NEVER
// when none runs).
tCopKernel CcmProcess(TUint* a_puFrames = nullptr, TUint* a_puNextDueUs = nullptr);

// Each callback gets back the context pointer registered with it.
tCopKernel CcmRegisterGeneralEventCallback(tGeneralEventCallback a_pfnCallback, void* a_pContext = nullptr);
// null: the stack's default
tCopKernel CcmRegisterNmtmCallback(tNmtmEventCallback a_pfnCallback, void* a_pContext = nullptr);
tCopKernel CcmRegisterHeartbeatCallback(tHbcEventCallback a_pfnCallback, void* a_pContext = nullptr);
tCopKernel CcmRegisterEmccCallback(tEmccEventCallback a_pfnCallback, void* a_pContext = nullptr);

// NMT master: node 0 = all; commands 1, 2, 128, 129, 130.
tCopKernel CcmSendNmtCommand(TUint8 a_u8Node, TUint8 a_u8Command);
tCopKernel CcmNmtmAddNode(TUint8 a_u8Node);
tCopKernel CcmGetNmtmNodeInfo(TUint8 a_u8Node, tNmtmNodeInfo* a_pInfo);
tCopKernel CcmEmccAddNode(TUint8 a_u8Node);
// NMT state of a node as the heartbeat consumer sees it.
tCopKernel CcmGetNodeState(TUint8 a_u8Node, tNodeState* a_pState);
tNodeState CcmGetLocalNodeState(void);
tLostNodeList* CcmGetLostNodeList(void);

tCopKernel CcmSdocInitClientTab(const tSdocParam* a_pTable, TUint a_uCount);
// Starts a transfer and returns at once; the callback reports its end from inside CcmProcess.
tCopKernel CcmSdocTransfer(TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer,
                           TUint a_uSize, TUint8 a_u8Direction, tSdocFinishCallback a_pfnFinish,
                           void* a_pContext = nullptr);
// Aborts the client's running transfer without a finish callback; later answers are dropped.
tCopKernel CcmSdocAbort(TUint16 a_u16Client, TUint a_u32AbortCode);
tCopKernel CcmSdocGetTransferSize(TUint16 a_u16Client, TUint* a_puSize);

// Local dictionary access with the same checks as an SDO access.
tCopKernel CcmWriteObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, const void* a_pData, TUint a_uSize);
tCopKernel CcmReadObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer, TUint* a_puSize);
tCopKernel CcmDefineVarTab(const tVarParam* a_pTable, TUint a_uCount, tVarCallback a_pfnCallback, void* a_pArg);
tCopKernel CcmConfigPdo(const tPdoParam* a_pRow);
tCopKernel CcmSendEmcy(const tEmcyMsg* a_pEmcy);

tCopKernel CcmLssSwitchModeGlobal(TUint8 a_u8Mode);
tCopKernel CcmLssConfigureNodeId(TUint8 a_u8NodeId);
tCopKernel CcmLssConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index);
tCopKernel CcmLssStoreConfiguration(void);
// The same requests started only: their result comes from CcmLssPoll (kCopBusy while they wait).
tCopKernel CcmLssStartConfigureNodeId(TUint8 a_u8NodeId);
tCopKernel CcmLssStartConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index);
tCopKernel CcmLssStartStoreConfiguration(void);
tCopKernel CcmLssPoll(void);
void CcmLssCancel(void);

// How blocking LSS requests let time pass between their process calls (default: sleep).
void CcmSetWaitHook(tWaitHook a_pfnHook, void* a_pArg);

} // extern "C"

namespace NCanOpen {
class CCopStack;
// The process-wide stack behind the operations above.
CCopStack& ccmStack();
} // namespace NCanOpen
