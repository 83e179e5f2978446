/*
 * Gives the CANopen interface a flat C API over one CCopStack object. Each call fetches the stack
 * through ccmStack() and passes on to it or to the module in charge (NMT, heartbeat, EMCY, SDO
 * client, LSS). This layer adds little: null records are refused before they are turned into
 * references, a number of calls return kCopNotInitialised until CcmInitCANopen has succeeded, and
 * the abort codes of local dictionary access become tCopKernel results. Apart from that one object
 * no state is kept here.
 */
#include "ccm.h"

#include "copstack.h"

namespace NCanOpen {

CCopStack& ccmStack()
{
    // Built at the first call and destroyed at program exit, where the destructor shuts the stack
    // down. A driver still attached then gets its Close() call, so it must live that long unless
    // CcmShutDownCANopen ran before.
    static CCopStack s_oStack;
    return s_oStack;
}

} // namespace NCanOpen

using NCanOpen::ccmStack;

extern "C" {

// A second call without a shutdown in between returns kCopBusy and leaves the running stack as it
// is.
tCopKernel CcmInitCANopen(const tCcmInitParam* a_pInit, TUint a_uObdArgument)
{
    return a_pInit ? ccmStack().init(*a_pInit, a_uObdArgument) : kCopIllegalParameter;
}

// Succeeds without a running stack too. The general, NMT master, heartbeat and EMCY callbacks are
// dropped, so they have to be registered again for the next run; the wait hook stays.
tCopKernel CcmShutDownCANopen(void)
{
    ccmStack().shutdown();
    return kCopSuccessful;
}

tCopKernel CcmStartLocalNode(void)
{
    return ccmStack().startLocalNode();
}

tCopKernel CcmProcess(TUint* a_puFrames, TUint* a_puNextDueUs)
{
    // The stack takes these two pointers in the opposite order. Both are TUint*, so the compiler
    // would not notice a swap.
    return ccmStack().process(a_puNextDueUs, a_puFrames);
}

// With null, changes of the controller state go to the EMCY module's default handling.
tCopKernel CcmRegisterGeneralEventCallback(tGeneralEventCallback a_pfnCallback, void* a_pContext)
{
    ccmStack().setGeneralEventCallback(a_pfnCallback, a_pContext);
    return kCopSuccessful;
}

tCopKernel CcmRegisterNmtmCallback(tNmtmEventCallback a_pfnCallback, void* a_pContext)
{
    ccmStack().nmt().setCallback(a_pfnCallback, a_pContext);
    return kCopSuccessful;
}

tCopKernel CcmRegisterHeartbeatCallback(tHbcEventCallback a_pfnCallback, void* a_pContext)
{
    ccmStack().heartbeat().setCallback(a_pfnCallback, a_pContext);
    return kCopSuccessful;
}

tCopKernel CcmRegisterEmccCallback(tEmccEventCallback a_pfnCallback, void* a_pContext)
{
    ccmStack().emcy().setCallback(a_pfnCallback, a_pContext);
    return kCopSuccessful;
}

tCopKernel CcmSendNmtCommand(TUint8 a_u8Node, TUint8 a_u8Command)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    return ccmStack().nmt().command(a_u8Node, a_u8Command);
}

tCopKernel CcmNmtmAddNode(TUint8 a_u8Node)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    return ccmStack().nmt().addNode(a_u8Node);
}

tCopKernel CcmGetNmtmNodeInfo(TUint8 a_u8Node, tNmtmNodeInfo* a_pInfo)
{
    return a_pInfo ? ccmStack().nmt().nodeInfo(a_u8Node, *a_pInfo) : kCopIllegalParameter;
}

tCopKernel CcmEmccAddNode(TUint8 a_u8Node)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    return ccmStack().emcy().addNode(a_u8Node);
}

tCopKernel CcmGetNodeState(TUint8 a_u8Node, tNodeState* a_pState)
{
    return a_pState ? ccmStack().heartbeat().nodeState(a_u8Node, *a_pState) : kCopIllegalParameter;
}

tNodeState CcmGetLocalNodeState(void)
{
    return ccmStack().nmt().localState();
}

tLostNodeList* CcmGetLostNodeList(void)
{
    // Points at the heartbeat module's own list, not at a copy, so reading it needs the same
    // serialisation as the stack calls.
    return &ccmStack().heartbeat().lostNodes();
}

tCopKernel CcmSdocInitClientTab(const tSdocParam* a_pTable, TUint a_uCount)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    if (a_uCount != 0 && a_pTable == nullptr)
        return kCopIllegalParameter;
    // Stops at the first refused row without undoing the earlier ones: if a_pTable[2] of four is
    // refused, rows 0 and 1 stay configured and row 3 is not tried.
    for (TUint i = 0; i < a_uCount; ++i) {
        const tCopKernel ret = ccmStack().sdoClient().configure(a_pTable[i]);
        if (ret != kCopSuccessful)
            return ret;
    }
    return kCopSuccessful;
}

tCopKernel CcmSdocTransfer(TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer,
                           TUint a_uSize, TUint8 a_u8Direction, tSdocFinishCallback a_pfnFinish,
                           void* a_pContext)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    return ccmStack().sdoClient().start(a_u16Client, a_u16Index, a_u8SubIndex, a_pBuffer, a_uSize, a_u8Direction,
                                        a_pfnFinish, a_pContext);
}

tCopKernel CcmSdocAbort(TUint16 a_u16Client, TUint a_u32AbortCode)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    return ccmStack().sdoClient().abort(a_u16Client, a_u32AbortCode);
}

tCopKernel CcmSdocGetTransferSize(TUint16 a_u16Client, TUint* a_puSize)
{
    if (a_puSize == nullptr)
        return kCopIllegalParameter;
    return ccmStack().sdoClient().transferredSize(a_u16Client, *a_puSize);
}

tCopKernel CcmWriteObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, const void* a_pData, TUint a_uSize)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    if (a_pData == nullptr)
        return kCopIllegalParameter;
    // The false marks a local write, which may set mappable program variables where a network
    // write may not.
    return NCanOpen::abortToKernel(ccmStack().writeObject(a_u16Index, a_u8SubIndex, a_pData, a_uSize, false));
}

tCopKernel CcmReadObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer, TUint* a_puSize)
{
    if (!ccmStack().isInitialised())
        return kCopNotInitialised;
    if (a_pBuffer == nullptr || a_puSize == nullptr)
        return kCopIllegalParameter;
    // a_puSize carries the buffer's capacity in and the object's size out. readObject can return
    // without setting the size, so it starts at 0 and the caller does not get its own capacity
    // back as a length.
    TUint uSize = 0;
    const TUint uAbort = ccmStack().readObject(a_u16Index, a_u8SubIndex, a_pBuffer, *a_puSize, uSize);
    *a_puSize = uSize;
    return NCanOpen::abortToKernel(uAbort);
}

tCopKernel CcmDefineVarTab(const tVarParam* a_pTable, TUint a_uCount, tVarCallback a_pfnCallback, void* a_pArg)
{
    return ccmStack().defineVariables(a_pTable, a_uCount, a_pfnCallback, a_pArg);
}

tCopKernel CcmConfigPdo(const tPdoParam* a_pRow)
{
    return a_pRow ? ccmStack().configurePdo(*a_pRow) : kCopIllegalParameter;
}

tCopKernel CcmSendEmcy(const tEmcyMsg* a_pEmcy)
{
    return a_pEmcy ? ccmStack().emcy().send(*a_pEmcy) : kCopIllegalParameter;
}

tCopKernel CcmLssSwitchModeGlobal(TUint8 a_u8Mode)
{
    return ccmStack().lss().switchModeGlobal(a_u8Mode);
}

tCopKernel CcmLssConfigureNodeId(TUint8 a_u8NodeId)
{
    return ccmStack().lss().configureNodeId(a_u8NodeId);
}

tCopKernel CcmLssConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index)
{
    return ccmStack().lss().configureBitTiming(a_u8Table, a_u8Index);
}

tCopKernel CcmLssStoreConfiguration(void)
{
    return ccmStack().lss().storeConfiguration();
}

tCopKernel CcmLssStartConfigureNodeId(TUint8 a_u8NodeId)
{
    return ccmStack().lss().startConfigureNodeId(a_u8NodeId);
}

tCopKernel CcmLssStartConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index)
{
    return ccmStack().lss().startConfigureBitTiming(a_u8Table, a_u8Index);
}

tCopKernel CcmLssStartStoreConfiguration(void)
{
    return ccmStack().lss().startStoreConfiguration();
}

tCopKernel CcmLssPoll(void)
{
    return ccmStack().lss().poll();
}

void CcmLssCancel(void)
{
    ccmStack().lss().cancel();
}

// The hook is untouched by init and shutdown; null brings back the sleep.
void CcmSetWaitHook(tWaitHook a_pfnHook, void* a_pArg)
{
    ccmStack().setWaitHook(a_pfnHook, a_pArg);
}

} // extern "C"
