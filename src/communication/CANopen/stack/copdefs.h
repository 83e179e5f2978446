#pragma once

// Types, codes and callback signatures of the CANopen stack. Plain C-compatible records: the callbacks
// are registered with C linkage by the CANopen interface; each gets back the context pointer it was
// registered with.

#include "common/base/types.h"
#include "communication/can/caninterface_if.h"

extern "C" {

// Result of every stack operation: 0 is success, anything else an error code passed on to the caller.
typedef TUint16 tCopKernel;
constexpr tCopKernel kCopSuccessful = 0;
constexpr tCopKernel kCopCallDefault = 10; // general-event callback result: let the stack do its default handling
constexpr tCopKernel kCopIllegalParameter = 48;
constexpr tCopKernel kCopNotInitialised = 49;
constexpr tCopKernel kCopDriverError = 50;
constexpr tCopKernel kCopTxError = 51;
constexpr tCopKernel kCopObjectNotExist = 52;
constexpr tCopKernel kCopSubIndexNotExist = 53;
constexpr tCopKernel kCopAccessDenied = 54;
constexpr tCopKernel kCopDataSizeError = 55;
constexpr tCopKernel kCopValueRefused = 56; // the stack's check of a communication parameter refused the value
constexpr tCopKernel kCopBusy = 57;
constexpr tCopKernel kCopUnknownNode = 58;
constexpr tCopKernel kCopWrongNmtState = 59;
constexpr tCopKernel kCopTableFull = 60;
constexpr tCopKernel kCopEmcyDisabled = 61;
constexpr tCopKernel kCopLssTimeout = 212;
constexpr tCopKernel kCopLssRefused = 213;

typedef TUint8 tNmtEvent;
enum : tNmtEvent {
    kNmtEventInitialisation = 1, // application reset: link variables
    kNmtEventCommReset = 4       // communication parameters reset to their defaults: configure them
};

// NMT state of a node: 0 boot-up or not known, 4 stopped, 5 operational, 127 pre-operational.
typedef TUint8 tNodeState;
enum : tNodeState {
    kNodeStateBootup = 0,
    kNodeStateStopped = 4,
    kNodeStateOperational = 5,
    kNodeStatePreOperational = 127
};

enum : TUint8 {
    kNmtCmdStart = 1,
    kNmtCmdStop = 2,
    kNmtCmdPreOperational = 128,
    kNmtCmdResetNode = 129,
    kNmtCmdResetComm = 130
};

enum : TUint8 {
    kNmtmEventBootup = 0x20,
    kHbcEventBack = 0x40,        // first heartbeat after a time-out or a boot-up message
    kHbcEventTimeout = 0x41,
    kHbcEventStateChange = 0x42
};

// General event 37: CAN controller state; the flags of tGeneralEvent.
enum : TUint16 { kCopEventControllerState = 37 };
// The driver reports them (NCan::CCanInterface_if::takeControllerFlags).
enum : TUint16 {
    kCanFlagWarningSet = NCan::CAN_CTRL_WARNING_SET,
    kCanFlagWarningReset = NCan::CAN_CTRL_WARNING_RESET,
    kCanFlagPassiveSet = NCan::CAN_CTRL_PASSIVE_SET,
    kCanFlagPassiveReset = NCan::CAN_CTRL_PASSIVE_RESET,
    kCanFlagBusOffSet = NCan::CAN_CTRL_BUSOFF_SET,
    kCanFlagRxOverrun = NCan::CAN_CTRL_RX_OVERRUN,
    kCanFlagTxOverrun = NCan::CAN_CTRL_TX_OVERRUN,
    kCanFlagQueueOverrun = NCan::CAN_CTRL_QUEUE_OVERRUN,
    kCanFlagOverrunMask = 0x1420,
    kCanFlagBusOffReset = NCan::CAN_CTRL_BUSOFF_RESET
};

// SDO transfer: direction and finish status.
enum : TUint8 { kSdoDownload = 0, kSdoUpload = 1 };
enum : TUint8 {
    kSdoStatusAbortedLocal = 2,  // aborted by the panel's client (time-out, protocol or size error)
    kSdoStatusAbortedRemote = 3, // aborted by the server
    kSdoStatusDone = 4
};

enum : TUint8 { kLssModeWaiting = 0, kLssModeConfiguration = 1 };
enum : TUint8 { kLssNodeIdUnchanged = 0xFF };

struct tEmcyMsg
{
    TUint16 m_u16ErrorCode;
    TUint8 m_u8ErrorRegister;
    TUint8 m_au8Manufacturer[5];
    TUint16 m_u16AdditionalInfo; // stored beside the code in 0x1003 when sending; 0 when received
};

struct tSdocFinish
{
    TUint16 m_u16Client;         // 0x1280 + k
    TUint8 m_u8Status;           // kSdoStatus...
    TUint m_u32AbortCode;        // 0 when done
};

struct tGeneralEvent
{
    TUint16 m_u16Flags;
};

// The NMT master's record of one node.
struct tNmtmNodeInfo
{
    TUint8 m_u8ProcessState;     // last NMT command sent to the node (0 none)
    TUint8 m_u8LostMessages;     // heartbeat time-outs seen, saturating at 255
    TUint8 m_u8SlaveState;       // last state reported by boot-up or heartbeat
};

// Nodes whose heartbeat is lost, kept with the heartbeat data for the interface.
struct tLostNodeList
{
    TUint8 m_au8Node[10];        // 0 = free slot
    TUint8 m_u8Count;
};

// One SDO client of the panel.
struct tSdocParam
{
    TUint16 m_u16Client;         // 0x1280 .. 0x1287
    TUint m_u32CobIdRequest;     // client to server, normally 0x600 + node
    TUint m_u32CobIdResponse;    // server to client, normally 0x580 + node
    TUint8 m_u8ServerNode;
    TUint16 m_u16TimeoutMs;
};

// Links one mappable sub-entry of the manufacturer area to a program variable of the same size.
struct tVarParam
{
    TUint16 m_u16Index;
    TUint8 m_u8SubIndex;
    TUint8 m_u8Size;
    void* m_pData;
};

typedef tCopKernel (*tNmtEventCallback)(void* a_pContext, tNmtEvent a_event);
typedef tCopKernel (*tGeneralEventCallback)(void* a_pContext, const tGeneralEvent* a_pEvent, TUint16 a_u16Event);
typedef tCopKernel (*tNmtmEventCallback)(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event);
typedef tCopKernel (*tHbcEventCallback)(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event);
typedef tCopKernel (*tEmccEventCallback)(void* a_pContext, TUint8 a_u8Node, const tEmcyMsg* a_pEmcy);
typedef void (*tSdocFinishCallback)(void* a_pContext, const tSdocFinish* a_pFinish);
// Called after a received PDO stored its bytes, once per linked entry it touched.
typedef void (*tVarCallback)(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex);
// Called after a received PDO was stored, with the PDO's communication index (0x1400 + n).
typedef void (*tPdoCallback)(TUint16 a_u16CommIndex);
// Lets time pass while a blocking LSS request waits for its answer.
typedef void (*tWaitHook)(void* a_pArg, TUint a_uMicroseconds);

} // extern "C"
