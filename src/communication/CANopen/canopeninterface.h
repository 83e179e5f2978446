#pragma once

#include "common/base/types.h"
#include "common/base/deviceinfo.h"
#include "stack/ccm.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace NCan {
class CCanInterface_if;
}

namespace NCommunication {
namespace NCANopen {

class CNode;

// One CANopen device as the interface knows it. Owned by the device object, which hands the interface a pointer.
struct TNodeConfig
{
    TUint8 m_u8NodeId = 0;
    int m_iDeviceClass = 0;
    NConfig::eDeviceType m_eDeviceType = NConfig::eDeviceType_Unknown;
    TUint16 m_u16LocalObdIndex = 0;
    QObject* m_poNodeObject = nullptr;
    TUint16 m_u16SdoClient = 0;
    TUint m_u32VendorId = 0;
    TUint m_u32ProductCode = 0;
    TUint m_u32CiaDeviceType = 0;
};

// Result record of the last finished SDO transfer.
struct TSdoResult
{
    TUint16 m_u16Client = 0;
    TUint8 m_u8Status = 0;
    TUint m_u32AbortCode = 0;
};

// Owner of the CANopen stack on "can0": (re-)initialisation with the panel's dictionary and the attached nodes,
// the process loop in its own thread (asleep until a frame arrives, a caller has used the stack or the stack's
// next timer is due), node services and the stack's node events. The stack has no locks: every use of it, from
// any thread, happens with m_oStackMutex held. The stack's driver is the frame interface the application hands
// in before InitStack.
class CCanOpenInterface : public QThread
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_NODES = 8;
    // The loop's period on a driver that cannot wake on a frame.
    static constexpr int m_iPROCESS_PERIOD_US = 2000;
    // The loop's longest sleep: a timer restarted by a frame is charged at most this much of the wait before it.
    static constexpr TUint m_uMAX_WAIT_US = 100000;
    static constexpr int m_iSDO_TIMEOUT_MS = 600;
    static constexpr TUint16 m_u16STACK_SDO_TIMEOUT_MS = 1000;
    static constexpr TUint16 m_u16HEARTBEAT_CONSUMER_MS = 2100;
    // Results the interface adds to the stack's codes.
    static constexpr int m_iRESULT_NODE_EXISTS = 7;
    static constexpr int m_iSDO_NO_ANSWER = 81;
    static constexpr int m_iSDO_ABORTED_LOCAL = 2048;
    static constexpr int m_iSDO_ABORTED_REMOTE = 2049;
    // Refused on the panel's side, nothing sent: the device is not up, or the request was asked in another of
    // its sessions (before a loss, boot-up, refusal or return), or the bring-up step it belongs to was overtaken.
    static constexpr int m_iDEVICE_NOT_UP = 2050;

    static CCanOpenInterface* getInstance();
    ~CCanOpenInterface() override;

    // The frame interface of "can0" the stack runs on, from the CAN factory; before InitStack. Without one,
    // InitStack asks the factory itself. False once the stack has started.
    bool setCanInterface(std::unique_ptr<NCan::CCanInterface_if> a_poCan);
    // First initialisation and start of the thread; 0 or the stack's error.
    int InitStack(TUint8 a_u8NodeId);
    // Re-initialisation with the current node id, bit rate and node list; failures are logged.
    int resetStack();
    // Both return the stack's result of the re-initialisation (0 when it took the new setting).
    int setNodeId(TUint8 a_u8NodeId);
    int setBaudrate(int a_iIndex);
    int getBaudrate() const;
    TUint8 getNodeId() const { return m_oInit.m_u8NodeId; }
    bool isStarted() const { return m_bStackStarted; }
    // Counts the re-initialisations (also those refused before InitStack), so a caller sees whether a call reset.
    quint64 resetCount() const { return m_u64Resets; }
    // Process calls of the interface thread so far: how often it woke.
    quint64 processCalls() const { return m_u64ProcessCalls; }

    int addDevice(TNodeConfig* a_poNode);
    int removeDevice(TUint8 a_u8NodeId);
    // The attached node records in list order (copies).
    QVector<TNodeConfig> nodeList() const;

    // Node services.
    int sendNmtCommand(TUint8 a_u8Node, TUint8 a_u8Command);
    int sdoTransfer(TUint16 a_u16Client, TUint8 a_u8Direction, TUint16 a_u16Index, TUint8 a_u8SubIndex,
                    void* a_pBuffer, TUint a_uSize, int a_iTimeoutMs);
    TUint getSdoTransferSize(TUint16 a_u16Client);
    // Ends the transfer that runs on the client, if one does: its caller gets m_iSDO_ABORTED_LOCAL at once.
    void abortTransfer(TUint16 a_u16Client);
    // The client of the transfer under way and how long it has waited for its answer; false when none runs.
    bool transferUnderWay(TUint16& a_ru16Client, qint64& a_ri64WaitedMs) const;
    TSdoResult getLastSdoResult() const;
    // The LSS services of configureRemoteNode, in their order; the one that failed is handed back.
    enum ELssStep : int {
        eLSS_NONE = 0,
        eLSS_SWITCH_CONFIGURATION = 1,
        eLSS_NODE_ID = 2,
        eLSS_BIT_TIMING = 3,
        eLSS_STORE = 4
    };
    // Waits for each answer with the stack free; a caller thread other than the GUI thread, as the next one has.
    int configureRemoteNode(int a_iBaudrateIndex, TUint8 a_u8NodeId, ELssStep* a_peFailedStep = nullptr);
    // The same in the bring-up worker: a_oDone gets the result and the failed step in the GUI thread, unless
    // a_poReceiver has gone by then.
    using TLssDone = std::function<void(int a_iResult, ELssStep a_eFailedStep)>;
    void configureRemoteNodeLater(int a_iBaudrateIndex, TUint8 a_u8NodeId, QObject* a_poReceiver, TLssDone a_oDone);
    static QString getSdoAbortText(TUint a_u32Code);

    // The panel's own dictionary, read under the stack mutex (communication page, tests).
    int readLocalObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer, TUint a_uSize);

    // Stops the nodes, shuts the stack down and ends the thread (also done at destruction).
    void shutdown();

    // The stack's callbacks; called through the C functions, which get this object as their context, in the
    // interface thread (or inside a reset).
    tCopKernel onNmtEvent(tNmtEvent a_event);
    tCopKernel onErrorEvent(const tGeneralEvent* a_pEvent, TUint16 a_u16Event);
    tCopKernel onNmtmEvent(TUint8 a_u8Node, TUint8 a_u8Event);
    tCopKernel onHeartbeatEvent(TUint8 a_u8Node, TUint8 a_u8Event);
    tCopKernel onEmccEvent(TUint8 a_u8Node, const tEmcyMsg* a_pEmcy);
    void onSdoFinished(const tSdocFinish* a_pFinish);

signals:
    void CanLog(QString a_oMessage, NConfig::eDeviceType a_eDevType, TUint16 a_u8Node);
    void notifyNodes(TUint8 node, TUint8 cmd, TUint8 NodeState);

protected:
    void run() override;

private:
    // The stack mutex for a caller outside the process loop. The loop is woken on release unless told otherwise:
    // the call may have queued a frame or started a timer (an SDO or LSS time-out, a new heartbeat time) its
    // sleep does not know of.
    class CStackLock
    {
    public:
        explicit CStackLock(CCanOpenInterface& a_roOwner, bool a_bWakeLoop = true);
        ~CStackLock();
        CStackLock(const CStackLock&) = delete;
        CStackLock& operator=(const CStackLock&) = delete;

    private:
        CCanOpenInterface& m_roOwner;
        bool m_bWakeLoop;
    };

    CCanOpenInterface();
    static int mapBaudrate(int a_iIndex);
    // Body of resetStack with the stack mutex held; returns the first failure of the re-initialisation.
    int resetLocked();
    // One LSS configuration request, started with the stack held and waited for with the stack free.
    int lssRequest(const std::function<tCopKernel()>& a_oStart);
    void releaseAllPdos();
    // Lets the devices release their PDOs while the process loop still runs (GUI thread, stack unlocked).
    void releasePdosBeforeReset();
    QObject* nodeObject(TUint8 a_u8Node) const;
    // A loss or boot-up the stack reported, before the node hears of it: the gate shuts at once.
    static void nodeEventSeen(QObject* a_poNode);
    // The device whose client a_u16Client is (stack mutex held), or null.
    const CNode* clientNode(TUint16 a_u16Client) const;

    bool m_bStackStarted = false;
    char m_acInterfaceName[9] = {'c', 'a', 'n', '0', 0, 0, 0, 0, 0};
    tCcmInitParam m_oInit{};
    QVector<TNodeConfig*> m_apNodes;
    std::unique_ptr<NCan::CCanInterface_if> m_poCan;
    mutable QMutex m_oStackMutex;
    std::atomic<bool> m_bRunning{false};
    std::atomic<quint64> m_u64Resets{0};
    std::atomic<quint64> m_u64ProcessCalls{0};

    std::atomic<bool> m_bSdoBusy{false};
    TUint16 m_u16SdoBusyClient = 0;
    // Since when the transfer under way has waited (under the stack mutex).
    QElapsedTimer m_oSdoTimer;
    TSdoResult m_oLastSdo;
    // One SDO transfer at a time: a second caller waits until the first has returned.
    QMutex m_oSdoMutex;
    // Wakes the waiting caller when the interface thread has the answer.
    std::mutex m_oSdoWaitMutex;
    std::condition_variable m_oSdoFinished;
};

} // namespace NCANopen
} // namespace NCommunication

extern NCommunication::NCANopen::CCanOpenInterface* singlton_CAN_Interface;

// The stack's callbacks; a_pContext is the CCanOpenInterface that registered them.
extern "C" {
tCopKernel CCANInterface_NmtCallback(void* a_pContext, tNmtEvent a_event);
tCopKernel CCANInterface_ErrorCallback(void* a_pContext, const tGeneralEvent* a_pEvent, TUint16 a_u16Event);
tCopKernel CCANInterface_NmtmCallback(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event);
tCopKernel CCANInterface_HeartbeatCallback(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event);
tCopKernel CCANInterface_EmccEventCallback(void* a_pContext, TUint8 a_u8Node, const tEmcyMsg* a_pEmcy);
void CCANInterface_SdoFinishCallback(void* a_pContext, const tSdocFinish* a_pFinish);
}
