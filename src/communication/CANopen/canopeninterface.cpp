/*
 * Runs the panel's CANopen stack on one thread and lets other threads use it under one stack
 * mutex. The loop in run() calls the stack with that mutex held, so the stack's callbacks run
 * under it too and pass node events to the devices by queued signals. A change of the node list,
 * node id or bit rate shuts the stack down and starts it again; the NMT events of that restart
 * rebuild monitoring and PDO mapping from the node list. An SDO transfer leaves from the caller's
 * thread, which then sleeps until the finish callback wakes it. InitStack() has to succeed before
 * any of this reaches the bus.
 */
#include "canopeninterface.h"

#include "bringupworker.h"
#include "commoncandevice.h"
#include "common/base/logfile.h"
#include "communication/can/canfactory.h"
#include "communication/can/caninterface_if.h"
#include "stack/copstack.h"
#include "stack/paneldictionary.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <cstring>

// Null by constant initialisation, so it cannot overwrite the pointer which the initialiser at the
// end stores before main. The destructor sets it back to null.
NCommunication::NCANopen::CCanOpenInterface* singlton_CAN_Interface = nullptr;

namespace NCommunication {
namespace NCANopen {

namespace {

constexpr TUint8 g_u8ALL_NODES = 0;

// A broken invariant of the node-list configuration. It can follow from a stack that refused its
// re-initialisation, so it is reported, not fatal.
void checkRet(tCopKernel a_ret, const char* a_pcWhere)
{
    if (a_ret != kCopSuccessful)
        qCritical() << a_pcWhere << "kCopSuccessful == Ret" << "failed, Ret=" << a_ret;
}

// Gives null both for a node entry without an object and for an object of another class, so
// callers need just one test.
CNode* asNode(QObject* a_poObject)
{
    return qobject_cast<CNode*>(a_poObject);
}

} // namespace

CCanOpenInterface* CCanOpenInterface::getInstance()
{
    static CCanOpenInterface s_oInstance;
    return &s_oInstance;
}

CCanOpenInterface::CStackLock::CStackLock(CCanOpenInterface& a_roOwner, bool a_bWakeLoop)
    : m_roOwner(a_roOwner), m_bWakeLoop(a_bWakeLoop)
{
    m_roOwner.m_oStackMutex.lock();
}

// The wake comes before the unlock because setCanInterface() replaces m_poCan under this mutex. A
// loop woken this early waits at the mutex until the unlock, then calculates its next sleep with
// whatever timers the caller started.
CCanOpenInterface::CStackLock::~CStackLock()
{
    if (m_bWakeLoop && m_roOwner.m_poCan)
        m_roOwner.m_poCan->wake();
    m_roOwner.m_oStackMutex.unlock();
}

CCanOpenInterface::CCanOpenInterface()
{
    // The stack must outlive this object: it is shut down by the destructor.
    NCanOpen::ccmStack();
    m_oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    // Arguments of queued signals are copied through the meta-type system, which finds them by the
    // name spelled in the signal. Without these registrations the queued connections of
    // notifyNodes and CanLog could not carry the aliased types.
    qRegisterMetaType<NConfig::eDeviceType>("NConfig::eDeviceType");
    qRegisterMetaType<TUint8>("TUint8");
    qRegisterMetaType<TUint16>("TUint16");
    qRegisterMetaType<tNodeState>("tNodeState");
}

CCanOpenInterface::~CCanOpenInterface()
{
    shutdown();
    if (singlton_CAN_Interface == this)
        singlton_CAN_Interface = nullptr;
}

// A second call does nothing harmful: the started flag is already off and wait() is skipped once
// the thread has ended. The destructor relies on this when the application has already shut the
// interface down.
void CCanOpenInterface::shutdown()
{
    {
        QMutexLocker oLock(&m_oStackMutex);
        if (m_bStackStarted) {
            CcmSendNmtCommand(g_u8ALL_NODES, kNmtCmdStop);
            CcmShutDownCANopen();
            m_bStackStarted = false;
        }
    }
    // The stop to the nodes went out above; woken from its wait, the loop sees the flag at once.
    m_bRunning = false;
    if (m_poCan)
        m_poCan->wake();
    // Waited for outside the mutex scope above, because each pass of the loop takes the stack
    // mutex. Waiting with the mutex held would deadlock.
    if (isRunning())
        wait();
}

// Treats the 500K index as the low end and the 100K index as the high end of the range. Any index
// outside it becomes 250K instead of an error.
int CCanOpenInterface::mapBaudrate(int a_iIndex)
{
    return a_iIndex >= NCan::BAUD_500K && a_iIndex <= NCan::BAUD_100K ? a_iIndex : int(NCan::BAUD_250K);
}

// The loop uses m_poCan without the mutex while it sleeps, so the interface may change only while
// neither stack nor thread runs. The pointer is passed by value: after a refusal the offered
// interface is destroyed with the parameter.
bool CCanOpenInterface::setCanInterface(std::unique_ptr<NCan::CCanInterface_if> a_poCan)
{
    QMutexLocker oLock(&m_oStackMutex);
    if (m_bStackStarted || isRunning())
        return false;
    m_poCan = std::move(a_poCan);
    return true;
}

int CCanOpenInterface::InitStack(TUint8 a_u8NodeId)
{
    QMutexLocker oLock(&m_oStackMutex);
    if (m_bStackStarted)
        return kCopBusy;
    // An interface installed earlier by setCanInterface() is kept; the default one is created only
    // when there is none.
    if (!m_poCan)
        m_poCan = NCan::createCanInterface(QString::fromLatin1(m_acInterfaceName), false);
    m_oInit.m_u8NodeId = a_u8NodeId;
    m_oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    m_oInit.m_pBitTimingTable = NCan::CCanInterface_if::m_BdiTableDiscrete;
    m_oInit.m_pcInterfaceName = m_acInterfaceName;
    m_oInit.m_pfnObdInit = ObdInitRam;
    m_oInit.m_pfnNmtEvent = CCANInterface_NmtCallback;
    m_oInit.m_pNmtEventContext = this;
    m_oInit.m_pDriver = m_poCan.get();

    // A failure here leaves the started flag off, so InitStack() can be called again; the CAN
    // interface stays in place for that attempt.
    tCopKernel ret = CcmInitCANopen(&m_oInit, 1);
    if (ret != kCopSuccessful) {
        qCritical() << "InitStack" << " CcmInitCANopen ERROR=" << QString::number(ret, 16);
        return ret;
    }
    CcmRegisterGeneralEventCallback(CCANInterface_ErrorCallback, this);
    ret = CcmStartLocalNode();
    // Set before the results of the start are looked at: the stack is initialised from here on, so
    // shutdown() has to close it even when the start command below fails.
    m_bStackStarted = true;
    CcmRegisterNmtmCallback(CCANInterface_NmtmCallback, this);
    if (ret == kCopSuccessful)
        ret = CcmSendNmtCommand(m_oInit.m_u8NodeId, kNmtCmdStart);
    if (ret != kCopSuccessful) {
        qWarning() << "InitStack" << "ERROR: " << QString::number(ret, 16);
        return ret;
    }
    // CanLog is emitted inside stack callbacks with the mutex held. The queued connection moves
    // the logging out of that call.
    if (NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance())
        connect(this, &CCanOpenInterface::CanLog, poLog, &NCommon::NLog::CLogFile::Log, Qt::QueuedConnection);
    setObjectName(QStringLiteral("CAN-Interface"));
    // Must be true before start(), since run() tests it first and would otherwise end at once.
    m_bRunning = true;
    start(QThread::InheritPriority);
    return 0;
}

// Used by resetLocked() with the stack mutex held. When the node id or bit rate changes, the
// devices have already been through releasePdosBeforeReset(), so releasePdos() has to bear being
// called again on a device that holds no PDOs any more.
void CCanOpenInterface::releaseAllPdos()
{
    for (TNodeConfig* poNode : qAsConst(m_apNodes))
        if (auto* poDevice = qobject_cast<IManagedCanDevice*>(poNode->m_poNodeObject))
            poDevice->releasePdos();
}

void CCanOpenInterface::releasePdosBeforeReset()
{
    // A device may still have to tell its node to give up its PDOs, by SDO, which needs the process loop and
    // so the stack mutex: that happens before the stack is locked for the restart.
    QVector<TNodeConfig*> apNodes;
    {
        QMutexLocker oLock(&m_oStackMutex);
        // Copies the pointers, not the nodes: the node configurations must stay alive until the
        // loop below has finished.
        apNodes = m_apNodes;
    }
    for (TNodeConfig* poNode : qAsConst(apNodes))
        if (auto* poDevice = qobject_cast<IManagedCanDevice*>(poNode->m_poNodeObject))
            poDevice->releasePdos();
}

// The caller holds the stack mutex. Returns the first error of the restart; the node list and its
// SDO client numbers are brought up to date even when the restart fails, so they match the list
// positions in either case.
int CCanOpenInterface::resetLocked()
{
    ++m_u64Resets;
    // Every device registers its COB-IDs again during the NMT events below.
    releaseAllPdos();
    if (!m_bStackStarted) {
        // Before InitStack or after shutdown the stack stays down; the list keeps its client numbering.
        for (int k = 0; k < m_apNodes.size(); ++k)
            m_apNodes[k]->m_u16SdoClient = TUint16(NCanOpen::g_u16SdoClientFirst + k);
        return kCopNotInitialised;
    }

    CcmShutDownCANopen();
    tCopKernel firstError = CcmInitCANopen(&m_oInit, 1);
    if (firstError == kCopSuccessful) {
        CcmRegisterGeneralEventCallback(CCANInterface_ErrorCallback, this);
        firstError = CcmStartLocalNode();
        // Comes after the start because onNmtEvent() clears this callback on the initialisation
        // event; a registration made earlier would be lost.
        CcmRegisterNmtmCallback(CCANInterface_NmtmCallback, this);
        if (firstError == kCopSuccessful)
            firstError = CcmSendNmtCommand(m_oInit.m_u8NodeId, kNmtCmdStart);
    }
    if (firstError != kCopSuccessful)
        qCritical() << "ERROR:" << QString::number(firstError, 16);

    // The SDO client follows from the position in the list, so the third node gets
    // g_u16SdoClientFirst + 2. Requests go out on 0x600 plus the node id and answers come on 0x580
    // plus the node id: node 5 uses 0x605 and 0x585.
    for (int k = 0; k < m_apNodes.size(); ++k) {
        TNodeConfig* poNode = m_apNodes[k];
        const tSdocParam oClient{TUint16(NCanOpen::g_u16SdoClientFirst + k), TUint(0x600 + poNode->m_u8NodeId),
                                 TUint(0x580 + poNode->m_u8NodeId), poNode->m_u8NodeId, m_u16STACK_SDO_TIMEOUT_MS};
        if (firstError == kCopSuccessful)
            checkRet(CcmSdocInitClientTab(&oClient, 1), "resetStack");
        poNode->m_u16SdoClient = oClient.m_u16Client;
    }
    if (firstError == kCopSuccessful) {
        for (TNodeConfig* poNode : qAsConst(m_apNodes))
            checkRet(CcmEmccAddNode(poNode->m_u8NodeId), "resetStack");
        // Every device gave up its PDOs before the reset; the first heartbeat after it only reports a state, so
        // the devices are told to write their PDO set-up anew.
        for (const TNodeConfig* poNode : qAsConst(m_apNodes))
            if (poNode->m_poNodeObject != nullptr)
                emit notifyNodes(poNode->m_u8NodeId, eNode_PdosReleased, 0);
    }
    return firstError;
}

int CCanOpenInterface::resetStack()
{
    CStackLock oLock(*this);
    resetLocked();
    return 0;
}

int CCanOpenInterface::setNodeId(TUint8 a_u8NodeId)
{
    // Checked here so that a refused id never leaves the panel without a running stack.
    if (a_u8NodeId < 1 || a_u8NodeId > 127) {
        qWarning() << "setNodeId" << "invalid node id" << a_u8NodeId;
        return kCopIllegalParameter;
    }
    releasePdosBeforeReset();
    CStackLock oLock(*this);
    const TUint8 u8Old = m_oInit.m_u8NodeId;
    m_oInit.m_u8NodeId = a_u8NodeId;
    const int iRet = resetLocked();
    // Goes back to the old id so that a failed change does not leave the panel off the bus if the
    // old id still works. An old id of 0 is not valid, so there is nothing to go back to. The
    // caller gets the error of the first attempt even when the second succeeds.
    if (iRet != kCopSuccessful && u8Old != 0) {
        m_oInit.m_u8NodeId = u8Old;
        resetLocked();
    }
    return iRet;
}

// Unlike setNodeId(), this has no way back: the new index stays stored when the restart fails.
// InitStack() sets 250K itself, so a rate chosen before it does not last.
int CCanOpenInterface::setBaudrate(int a_iIndex)
{
    releasePdosBeforeReset();
    CStackLock oLock(*this);
    m_oInit.m_u32BitRateIndex = TUint(mapBaudrate(a_iIndex));
    return resetLocked();
}

int CCanOpenInterface::getBaudrate() const
{
    return mapBaudrate(int(m_oInit.m_u32BitRateIndex));
}

// The list keeps the pointer, so the node and its object must live until removeDevice() has run. A
// result of 0 means the node is in the list; an error of the restart itself is only logged by
// resetLocked().
int CCanOpenInterface::addDevice(TNodeConfig* a_poNode)
{
    if (a_poNode == nullptr)
        return kCopIllegalParameter;
    if (a_poNode->m_u8NodeId == m_oInit.m_u8NodeId) {
        qWarning() << "addDevice" << "!!! * NodeId exist" << a_poNode->m_u8NodeId;
        return m_iRESULT_NODE_EXISTS;
    }
    {
        CStackLock oLock(*this);
        for (const TNodeConfig* poNode : qAsConst(m_apNodes)) {
            if (poNode->m_u8NodeId == a_poNode->m_u8NodeId) {
                qWarning() << "addDevice" << "!!! + NodeId exist" << a_poNode->m_u8NodeId;
                return m_iRESULT_NODE_EXISTS;
            }
        }
        // The dictionary has eight SDO clients and eight heartbeat-consumer entries.
        if (m_apNodes.size() >= m_iMAX_NODES) {
            qWarning() << "addDevice" << "!!! node list full, NodeId" << a_poNode->m_u8NodeId;
            return kCopTableFull;
        }
        m_apNodes.append(a_poNode);
        // Connected before the reset, so the new device also gets the notice about released PDOs
        // which resetLocked() emits. Each device hangs on the same signal and receives notices
        // about other nodes too; the first argument tells which node is meant.
        if (a_poNode->m_poNodeObject != nullptr)
            connect(this, &CCanOpenInterface::notifyNodes, asNode(a_poNode->m_poNodeObject),
                    &CNode::ev_InterfaceNotification, Qt::QueuedConnection);
        resetLocked();
    }
    sendNmtCommand(m_oInit.m_u8NodeId, kNmtCmdStart);
    return 0;
}

int CCanOpenInterface::removeDevice(TUint8 a_u8NodeId)
{
    {
        CStackLock oLock(*this);
        int iFound = -1;
        for (int i = 0; i < m_apNodes.size() && iFound < 0; ++i)
            if (m_apNodes[i]->m_u8NodeId == a_u8NodeId)
                iFound = i;
        if (iFound < 0) {
            qCritical() << "removeDevice" << "!!! - NodeId not found" << a_u8NodeId;
            return -1;
        }
        // The device was stopped as it left (CNode::stopSteps), through its gate.
        if (QObject* poObject = m_apNodes[iFound]->m_poNodeObject)
            disconnect(this, &CCanOpenInterface::notifyNodes, asNode(poObject), &CNode::ev_InterfaceNotification);
        // Later nodes move up one place and the reset renumbers their SDO clients: with three
        // nodes, removing the second takes the third from g_u16SdoClientFirst + 2 to + 1. A client
        // number remembered from before this call may therefore belong to another node.
        m_apNodes.remove(iFound);
        resetLocked();
    }
    return qint8(sendNmtCommand(m_oInit.m_u8NodeId, kNmtCmdStart));
}

// The entries are copies, but m_poNodeObject in each still points to the live device.
QVector<TNodeConfig> CCanOpenInterface::nodeList() const
{
    QMutexLocker oLock(&m_oStackMutex);
    QVector<TNodeConfig> aNodes;
    for (const TNodeConfig* poNode : m_apNodes)
        aNodes.append(*poNode);
    return aNodes;
}

// Takes no lock; its callers here hold the stack mutex, which keeps the list from changing during
// the search.
QObject* CCanOpenInterface::nodeObject(TUint8 a_u8Node) const
{
    for (const TNodeConfig* poNode : m_apNodes)
        if (poNode->m_u8NodeId == a_u8Node && poNode->m_poNodeObject != nullptr)
            return poNode->m_poNodeObject;
    return nullptr;
}

void CCanOpenInterface::run()
{
    // Asleep until a frame arrives, a caller has used the stack or the stack's next timer is due. While a full
    // batch leaves more frames waiting the next call follows at once, so a busy bus cannot build a backlog that
    // delays the heartbeats.
    const bool bWakesOnFrame = m_poCan->wakesOnFrame();
    while (m_bRunning) {
        TUint uFrames = 0;
        // Stays at "never" when the stack is not started or reports no timer; the cap on the wait
        // below then bounds the sleep.
        TUint uDueUs = NCanOpen::CCopStack::m_uNEVER;
        {
            QMutexLocker oLock(&m_oStackMutex);
            if (m_bStackStarted)
                CcmProcess(&uFrames, &uDueUs);
        }
        ++m_u64ProcessCalls;
        // A full batch means more frames may be waiting, so the loop skips its sleep. The mutex
        // has already been released here, otherwise the yield would let nobody in.
        if (uFrames >= NCanOpen::CCopStack::m_uFRAMES_PER_PROCESS) {
            // Lets a caller waiting for the stack mutex in.
            QThread::yieldCurrentThread();
            continue;
        }
        // Slept outside the mutex so that callers can use the stack meanwhile. An interface that
        // can wake on a frame sleeps until the next timer, up to the cap; any other is polled at
        // the fixed period, because an arriving frame would not end its wait.
        m_poCan->waitForFrame(bWakesOnFrame ? qMin(uDueUs, m_uMAX_WAIT_US) : TUint(m_iPROCESS_PERIOD_US));
    }
    qDebug() << "CCANInterface::run() end.";
}

// ---- NMT events of a (re-)initialisation; run with the stack mutex held in the resetting thread.

tCopKernel CCanOpenInterface::onNmtEvent(tNmtEvent a_event)
{
    if (a_event == kNmtEventInitialisation) {
        CcmRegisterNmtmCallback(nullptr);
        for (const TNodeConfig* poNode : qAsConst(m_apNodes))
            checkRet(CcmNmtmAddNode(poNode->m_u8NodeId), "onNmtEvent");
        // The lost-node list starts empty with the new session. Slots and count must be cleared
        // together, since onHeartbeatEvent() decides by the count when to send an emergency.
        if (tLostNodeList* poLost = CcmGetLostNodeList())
            std::memset(poLost, 0, sizeof(*poLost));
        CcmRegisterHeartbeatCallback(CCANInterface_HeartbeatCallback, this);
        CcmRegisterEmccCallback(CCANInterface_EmccEventCallback, this);
        for (const TNodeConfig* poNode : qAsConst(m_apNodes)) {
            CNode* poDevice = asNode(poNode->m_poNodeObject);
            if (poDevice == nullptr)
                continue;
            const int iRet = poDevice->setLocalPdoVariables();
            // A device that fails here is only reported; the loop goes on so that the other
            // devices still get their variables.
            if (iRet != 0) {
                qCritical() << "tCopKernel NCommunication::NCANopen::CCanOpenInterface::onNmtEvent(tNmtEvent)"
                            << "CANopen dictonary not actual done." << iRet;
                checkRet(tCopKernel(iRet), "onNmtEvent");
            }
        }
        return kCopSuccessful;
    }
    if (a_event == kNmtEventCommReset) {
        // A running index into the receive-PDO entries: each device maps from it and returns the
        // next free one. A device that returns it unchanged has mapped nothing, which is reported
        // unless its class is generic.
        TUint16 u16Next = NCanOpen::g_u16RpdoCommFirst;
        QVector<TUint> auHeartbeat;
        for (const TNodeConfig* poNode : qAsConst(m_apNodes)) {
            // Node id in the upper 16 bits, time in milliseconds in the lower: node 5 gives
            // 0x00050000 plus the time. It is added before the object test, so a node without a
            // device object is monitored as well.
            auHeartbeat.append(TUint(poNode->m_u8NodeId) << 16 | m_u16HEARTBEAT_CONSUMER_MS);
            CNode* poDevice = asNode(poNode->m_poNodeObject);
            if (poDevice == nullptr)
                continue;
            const TUint16 u16Before = u16Next;
            u16Next = poDevice->setLocalPdoMapping(u16Next);
            if (u16Next == u16Before && poNode->m_iDeviceClass != NConfig::eDeviceClass_Generic) {
                std::printf("Unable to initialize device % 3d.\n", poNode->m_u8NodeId);
                std::fflush(stdout);
            }
        }
        for (int i = 0; i < auHeartbeat.size(); ++i)
            checkRet(CcmWriteObject(0x1016, TUint8(i + 1), &auHeartbeat[i], 4), "onNmtEvent");
        // The panel's emergency COB-ID depends on its own node id, which setNodeId() may just have
        // changed: id 10 gives 0x8A.
        const TUint uEmcy = 0x80u + m_oInit.m_u8NodeId;
        checkRet(CcmWriteObject(0x1014, 0, &uEmcy, 4), "onNmtEvent");
        return kCopSuccessful;
    }
    return kCopSuccessful;
}

// ---- Node services.

int CCanOpenInterface::sendNmtCommand(TUint8 a_u8Node, TUint8 a_u8Command)
{
    CStackLock oLock(*this);
    // The panel's own node and the broadcast belong to no device's session. A command to any other node goes only
    // to the panel's device there, through its gate: whatever else sits at a node is told nothing.
    if (a_u8Node != g_u8ALL_NODES && a_u8Node != m_oInit.m_u8NodeId) {
        const CNode* poDevice = asNode(nodeObject(a_u8Node));
        if (poDevice == nullptr)
            return m_iDEVICE_NOT_UP;
        // Anything but zero is the device's reason for refusing; it goes to the caller unchanged
        // and no command is sent.
        if (const int iRefused = poDevice->transferGate())
            return iRefused;
    }
    return CcmSendNmtCommand(a_u8Node, a_u8Command);
}

// A direct call in the interface thread, made just before notifyNodes is emitted. The device thus
// knows of the event before the queued notice is delivered.
void CCanOpenInterface::nodeEventSeen(QObject* a_poNode)
{
    if (CNode* poDevice = asNode(a_poNode))
        poDevice->nodeEventSeen();
}

// Null when no listed node has this client or its object is not a CNode; there is then no device
// gate to ask. The caller holds the stack mutex.
const CNode* CCanOpenInterface::clientNode(TUint16 a_u16Client) const
{
    for (const TNodeConfig* poNode : m_apNodes)
        if (poNode->m_u16SdoClient == a_u16Client && a_u16Client != 0)
            return asNode(poNode->m_poNodeObject);
    return nullptr;
}

// Starts the request under the stack mutex, then waits without it so that the loop can handle the
// answer. Returns 0, the gate's refusal, the stack's start error or one of the m_iSDO codes. The
// buffer must stay valid until the call returns.
int CCanOpenInterface::sdoTransfer(TUint16 a_u16Client, TUint8 a_u8Direction, TUint16 a_u16Index,
                                   TUint8 a_u8SubIndex, void* a_pBuffer, TUint a_uSize, int a_iTimeoutMs)
{
    // One transfer at a time, because busy flag, result and timer exist once. It is taken before
    // the stack mutex and held through the wait. The deadline is set after it, so time spent
    // queuing behind another transfer does not count against the time-out.
    QMutexLocker oSdoLock(&m_oSdoMutex);
    const auto oDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(a_iTimeoutMs);
    {
        // The request leaves from this thread. The only timer it starts is the stack's SDO time-out: when this
        // wait ends first, the loop need not be woken to learn of it (a wake costs the waiting caller a
        // scheduler round on a busy machine).
        CStackLock oLock(*this, a_iTimeoutMs >= m_u16STACK_SDO_TIMEOUT_MS);
        // The one gate of every transfer to a device: nothing leaves outside the session it was asked in.
        if (const CNode* poDevice = clientNode(a_u16Client))
            if (const int iRefused = poDevice->transferGate())
                return iRefused;
        // Cleared so that the result of an earlier transfer cannot be taken for the answer to this
        // one.
        m_oLastSdo = TSdoResult{};
        m_u16SdoBusyClient = a_u16Client;
        m_oSdoTimer.start();
        // Set before the request leaves, because onSdoFinished() ignores a finish that arrives
        // while the flag is off.
        m_bSdoBusy = true;
        const tCopKernel ret = CcmSdocTransfer(a_u16Client, a_u16Index, a_u8SubIndex, a_pBuffer, a_uSize,
                                               a_u8Direction, CCANInterface_SdoFinishCallback, this);
        if (ret != kCopSuccessful) {
            m_bSdoBusy = false;
            return ret;
        }
    }
    // The finish callback, in the process call that handles the answer, ends the wait. The result it left is
    // read under the same mutex, so the caller does not queue for the stack behind the rest of that call.
    TSdoResult oResult;
    bool bFinished = false;
    {
        std::unique_lock<std::mutex> oWait(m_oSdoWaitMutex);
        // The predicate covers an answer that came before this wait began, as well as wake-ups
        // without cause.
        bFinished = m_oSdoFinished.wait_until(oWait, oDeadline, [this] { return !m_bSdoBusy; });
        if (bFinished)
            oResult = m_oLastSdo;
    }
    if (!bFinished) {
        QMutexLocker oLock(&m_oStackMutex);
        // The answer may have come between the end of the wait and the locking of this mutex. The
        // flag is then already off and the result counts as usual, so a call past its deadline can
        // still return 0.
        if (m_bSdoBusy) {
            // Nobody may write into the caller's buffer once this call has returned.
            CcmSdocAbort(a_u16Client, 0x05040000);
            m_bSdoBusy = false;
        }
        oResult = m_oLastSdo;
    }
    // The client is compared because a result that was only cleared belongs to no finished
    // transfer; that case falls through to "no answer". The abort code itself is read with
    // getLastSdoResult().
    if (oResult.m_u16Client == a_u16Client) {
        switch (oResult.m_u8Status) {
        case kSdoStatusDone:
            return 0;
        case kSdoStatusAbortedLocal:
            return m_iSDO_ABORTED_LOCAL;
        case kSdoStatusAbortedRemote:
            return m_iSDO_ABORTED_REMOTE;
        default:
            qWarning() << "sdoTransfer" << "unknown finish status" << oResult.m_u8Status;
            return m_iSDO_NO_ANSWER;
        }
    }
    std::printf("Unexpected SDO transfer client %X.\n", oResult.m_u16Client);
    std::fflush(stdout);
    qWarning() << "*** Unexpected SDO transfer client=" << oResult.m_u16Client;
    return m_iSDO_NO_ANSWER;
}

void CCanOpenInterface::onSdoFinished(const tSdocFinish* a_pFinish)
{
    // A finish that arrives after the waiting call gave up or abortTransfer() ended the transfer
    // is dropped, so it cannot overwrite the result left there.
    if (a_pFinish == nullptr || !m_bSdoBusy)
        return;
    m_oLastSdo.m_u16Client = a_pFinish->m_u16Client;
    m_oLastSdo.m_u8Status = a_pFinish->m_u8Status;
    m_oLastSdo.m_u32AbortCode = a_pFinish->m_u32AbortCode;
    {
        // The result is complete before the flag falls, so a caller that sees the flag off reads
        // all of it. Changing the flag under the wait mutex also keeps the notification from
        // slipping in between the waiter's test and its sleep.
        std::lock_guard<std::mutex> oWait(m_oSdoWaitMutex);
        m_bSdoBusy = false;
    }
    m_oSdoFinished.notify_one();
}

// Ends a transfer that another thread is waiting for, but only when it belongs to this client; a
// transfer of another node is left running.
void CCanOpenInterface::abortTransfer(TUint16 a_u16Client)
{
    CStackLock oLock(*this);
    if (a_u16Client == 0 || !m_bSdoBusy || m_u16SdoBusyClient != a_u16Client)
        return;
    CcmSdocAbort(a_u16Client, 0x05040000);
    // Written after the stack's abort, so this result stands whatever the stack reported during
    // it. The waiting sdoTransfer() returns the code for a local abort.
    m_oLastSdo = TSdoResult{a_u16Client, kSdoStatusAbortedLocal, 0x05040000};
    {
        std::lock_guard<std::mutex> oWait(m_oSdoWaitMutex);
        m_bSdoBusy = false;
    }
    m_oSdoFinished.notify_one();
}

// The time counts from the start of the request, not from when its caller began to queue. With no
// transfer running, both output arguments are left as they were.
bool CCanOpenInterface::transferUnderWay(TUint16& a_ru16Client, qint64& a_ri64WaitedMs) const
{
    QMutexLocker oLock(&m_oStackMutex);
    if (!m_bSdoBusy)
        return false;
    a_ru16Client = m_u16SdoBusyClient;
    a_ri64WaitedMs = m_oSdoTimer.elapsed();
    return true;
}

// Holds the last transfer of any client and is cleared when the next one starts, so an abort code
// has to be fetched before another thread begins a transfer.
TSdoResult CCanOpenInterface::getLastSdoResult() const
{
    QMutexLocker oLock(&m_oStackMutex);
    return m_oLastSdo;
}

// A result of 0 can mean a failed query as well as a size of zero.
TUint CCanOpenInterface::getSdoTransferSize(TUint16 a_u16Client)
{
    QMutexLocker oLock(&m_oStackMutex);
    TUint uSize = 0;
    if (CcmSdocGetTransferSize(a_u16Client, &uSize) != kCopSuccessful)
        return 0;
    return uSize;
}

int CCanOpenInterface::readLocalObject(TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer, TUint a_uSize)
{
    QMutexLocker oLock(&m_oStackMutex);
    TUint uSize = a_uSize;
    return CcmReadObject(a_u16Index, a_u8SubIndex, a_pBuffer, &uSize);
}

int CCanOpenInterface::lssRequest(const std::function<tCopKernel()>& a_oStart)
{
    {
        CStackLock oLock(*this);
        // Success here only means that the request has left; the outcome comes from the polls
        // below.
        const tCopKernel ret = a_oStart();
        if (ret != kCopSuccessful)
            return ret;
    }
    // The interface thread's process calls bring the answer or the stack's time-out; this bound only covers a
    // process loop that stopped meanwhile.
    QElapsedTimer oTimer;
    oTimer.start();
    // Twice the stack's own time-out, turned from microseconds into milliseconds: 1000000 µs would
    // give 2000 ms. The stack's time-out therefore normally comes first.
    const qint64 iBoundMs = 2 * qint64(NCanOpen::CLssMaster::m_uTIMEOUT_US / 1000);
    for (;;) {
        {
            CStackLock oLock(*this);
            const tCopKernel ret = CcmLssPoll();
            if (ret != kCopBusy)
                return ret;
            if (!m_bStackStarted || oTimer.elapsed() > iBoundMs) {
                CcmLssCancel();
                return kCopLssTimeout;
            }
        }
        // Sleeps with the lock released; the interface thread needs the mutex to take in the
        // answer that the next poll looks for.
        QThread::msleep(1);
    }
}

// Blocks through up to three answered requests, so it is not for the GUI thread. A step runs only
// if the ones before it succeeded, and the store comes last so that it saves the settings just
// made.
int CCanOpenInterface::configureRemoteNode(int a_iBaudrateIndex, TUint8 a_u8NodeId, ELssStep* a_peFailedStep)
{
    const int iIndex = mapBaudrate(a_iBaudrateIndex);
    ELssStep eStep = eLSS_SWITCH_CONFIGURATION;
    tCopKernel ret = 0;
    {
        CStackLock oLock(*this);
        // The global switch reaches every LSS device on the bus, so the requests that follow are
        // meant for a single connected device.
        ret = CcmLssSwitchModeGlobal(kLssModeConfiguration);
    }
    if (ret == kCopSuccessful && a_u8NodeId != kLssNodeIdUnchanged) {
        eStep = eLSS_NODE_ID;
        ret = lssRequest([a_u8NodeId] { return CcmLssStartConfigureNodeId(a_u8NodeId); });
    }
    // A node that answers these requests is already running at the panel's rate, so that rate need
    // not be sent: with the panel at 250K, asking for 250K skips this step.
    if (ret == kCopSuccessful && iIndex != getBaudrate()) {
        eStep = eLSS_BIT_TIMING;
        ret = lssRequest([iIndex] { return CcmLssStartConfigureBitTiming(0, TUint8(iIndex)); });
    }
    if (ret == kCopSuccessful) {
        eStep = eLSS_STORE;
        ret = lssRequest([] { return CcmLssStartStoreConfiguration(); });
    }
    {
        CStackLock oLock(*this);
        // Sent after a failure too, so that no device is left in configuration mode. Its own
        // result is dropped to keep the error of the failed step in ret.
        CcmLssSwitchModeGlobal(kLssModeWaiting);
    }
    // Names the step that ended the sequence: if the node id was accepted and the bit timing
    // refused, this is eLSS_BIT_TIMING.
    if (a_peFailedStep)
        *a_peFailedStep = ret == kCopSuccessful ? eLSS_NONE : eStep;
    return ret;
}

void CCanOpenInterface::configureRemoteNodeLater(int a_iBaudrateIndex, TUint8 a_u8NodeId, QObject* a_poReceiver,
                                                 TLssDone a_oDone)
{
    // Becomes null when the receiver is deleted while the worker is busy; a_oDone is then not
    // called. The same holds when the caller passes no receiver.
    const QPointer<QObject> poReceiver(a_poReceiver);
    CBringUpWorker::instance()->post([this, a_iBaudrateIndex, a_u8NodeId, poReceiver, a_oDone] {
        ELssStep eFailed = eLSS_NONE;
        const int iResult = configureRemoteNode(a_iBaudrateIndex, a_u8NodeId, &eFailed);
        // This object lives in the GUI thread; the receiver is looked at only there.
        QMetaObject::invokeMethod(
            this,
            [poReceiver, a_oDone, iResult, eFailed] {
                if (poReceiver && a_oDone)
                    a_oDone(iResult, eFailed);
            },
            Qt::QueuedConnection);
    });
}

QString CCanOpenInterface::getSdoAbortText(TUint a_u32Code)
{
    switch (a_u32Code) {
    case 0x05030000: return tr("Toggle bit not alternatet");
    case 0x05040000: return QStringLiteral("SDO protocol timed out");
    case 0x05040001: return QStringLiteral("Client/Server command specifier not valid or unknowen");
    case 0x05040002: return QStringLiteral("Invalid Block size");
    case 0x05040003: return QStringLiteral("Invalid sequence number");
    case 0x05040004: return QStringLiteral("CRC error (block mode only)");
    case 0x05040005: return QStringLiteral("Out of Memory");
    case 0x06010000: return QStringLiteral("Unsupported access to an object");
    case 0x06010001: return QStringLiteral("Attempt to read a write-only object");
    case 0x06010002: return QStringLiteral("Attempt to write a read-only object");
    case 0x06020000: return QStringLiteral("Object not exist");
    case 0x06040000: return QStringLiteral("Object does not exist in the object dictionary");
    case 0x06040041: return QStringLiteral("Object cannot be mapped to the PDO");
    case 0x06040042: return QStringLiteral("Objects to be mapped would exceed PDO length.");
    case 0x06040043: return QStringLiteral("General parameter incompatibility reason");
    case 0x06040047: return QStringLiteral("General internal incompatibility in the device");
    case 0x06060000: return QStringLiteral("Access failed due to an hardware error");
    case 0x06070000: return QStringLiteral("Access error: general type conflict");
    case 0x06070010: return QStringLiteral("Datatype does not match to service parameter length");
    case 0x06070012: return QStringLiteral("Datatype does not match, length too high");
    case 0x06070013: return QStringLiteral("Datatype does not match, length too low");
    case 0x06090011: return QStringLiteral("Subindex not exist");
    case 0x06090030: return QStringLiteral("Invalid value for parameter");
    case 0x06090031: return QStringLiteral("Value to High");
    case 0x06090032: return QStringLiteral("Value to Low");
    case 0x06090036: return QStringLiteral("Maximum value is less than minimum value");
    case 0x060A0023: return QStringLiteral("Resource not available: SDO connection");
    case 0x08000000: return QStringLiteral("other SDO error");
    case 0x08000020: return QStringLiteral("Data cannot be stored to the application");
    case 0x08000021: return QStringLiteral("Data cannot be stored to the application because of local control");
    case 0x08000022:
        return QStringLiteral("Data cannot be stored to the application because of the present device state.");
    case 0x08000023: return QStringLiteral("Object dictionary dynamic generation fails");
    case 0x08000024: return QStringLiteral("No data available");
    // A code without a text is shown as eight hex digits with leading zeros: 0x08000030 becomes
    // "ErrorCode=08000030".
    default: return QStringLiteral("ErrorCode=%1").arg(a_u32Code, 8, 16, QLatin1Char('0'));
    }
}

// ---- Node events; run in the interface thread inside the process call, with the stack mutex held.

tCopKernel CCanOpenInterface::onHeartbeatEvent(TUint8 a_u8Node, TUint8 a_u8Event)
{
    // Keeps the list of lost nodes, notifies the device and sends an emergency when the list goes
    // from empty to one node or back to empty. Other heartbeat events are ignored.
    if (a_u8Event != kHbcEventBack && a_u8Event != kHbcEventTimeout && a_u8Event != kHbcEventStateChange)
        return kCopSuccessful;
    QObject* poObject = nodeObject(a_u8Node);
    tLostNodeList* poLost = CcmGetLostNodeList();
    if (poLost == nullptr)
        return kCopSuccessful;
    // One byte per node, so the size in bytes is the number of slots; a slot holding 0 is free.
    constexpr int iSLOTS = int(sizeof(poLost->m_au8Node));
    int iSlot = -1;
    bool bListed = false;
    for (int i = iSLOTS - 1; i >= 0 && !bListed; --i)
        if (poLost->m_au8Node[i] == a_u8Node) {
            iSlot = i;
            bListed = true;
        }
    // Only a node that is not yet listed looks for a free slot, the highest one. Searching for the
    // node first keeps it from being entered twice.
    for (int i = iSLOTS - 1; i >= 0 && iSlot < 0; --i)
        if (poLost->m_au8Node[i] == 0)
            iSlot = i;
    // All slots belong to other nodes: the event ends here without a notice or an emergency.
    if (iSlot < 0)
        return kCopSuccessful;

    const TUint8 u8CountBefore = poLost->m_u8Count;
    if (a_u8Event == kHbcEventTimeout) {
        // Further time-outs of a node already listed change nothing, so a loss is counted and
        // notified once.
        if (!bListed) {
            poLost->m_au8Node[iSlot] = a_u8Node;
            ++poLost->m_u8Count;
            if (poObject != nullptr) {
                nodeEventSeen(poObject);
                emit notifyNodes(a_u8Node, 0, 0);
            }
        }
    } else if (a_u8Event == kHbcEventBack) {
        tNodeState u8State = 0;
        CcmGetNodeState(a_u8Node, &u8State);
        if (poObject != nullptr) {
            nodeEventSeen(poObject);
            // The state report (2) is queued ahead of the return notice (1), so the device knows
            // the node's state when it handles the return. A boot-up also sends 1, a mere state
            // change only 2.
            emit notifyNodes(a_u8Node, 2, u8State);
            emit notifyNodes(a_u8Node, 1, u8State);
        }
        // A node can come back without having been listed, for example with its first heartbeat.
        // Without this test the unsigned count would wrap from 0 to 255.
        if (bListed) {
            poLost->m_au8Node[iSlot] = 0;
            --poLost->m_u8Count;
        }
    } else {
        tNodeState u8State = 0;
        CcmGetNodeState(a_u8Node, &u8State);
        if (poObject != nullptr)
            emit notifyNodes(a_u8Node, 2, u8State);
        return kCopSuccessful;
    }

    // Preset to 0, which is what the emergency below builds on if the read fails.
    TUint8 u8Register = 0;
    TUint uSize = 1;
    CcmReadObject(0x1001, 0, &u8Register, &uSize);
    // Only the first loss sends an emergency; a second node lost meanwhile takes the count from 1
    // to 2 and sends nothing.
    if (u8CountBefore == 0 && poLost->m_u8Count == 1) {
        tEmcyMsg oEmcy{};
        oEmcy.m_u16ErrorCode = 0x8130;
        // Adds the generic and the communication error bits to whatever is already set: 0x04
        // becomes 0x15.
        oEmcy.m_u8ErrorRegister = TUint8(u8Register | 0x11);
        oEmcy.m_au8Manufacturer[0] = a_u8Node;
        oEmcy.m_u16AdditionalInfo = a_u8Node;
        CcmSendEmcy(&oEmcy);
    } else if (u8CountBefore == 1 && poLost->m_u8Count == 0) {
        // Takes the communication bit away. If only the generic bit is left, no other error stands
        // behind it and it goes too: 0x11 gives 0x01 and then 0, while 0x15 gives 0x05 and stays.
        TUint8 u8New = TUint8(u8Register & 0xEF);
        if (u8New == 0x01)
            u8New = 0;
        if (CNode* poDevice = asNode(poObject))
            poDevice->onHeartbeatResumed(2);
        // Error code 0 from the initialiser is the CANopen sign for "error reset"; the register
        // still shows errors that remain.
        tEmcyMsg oEmcy{};
        oEmcy.m_u8ErrorRegister = u8New;
        CcmSendEmcy(&oEmcy);
    }
    return kCopSuccessful;
}

tCopKernel CCanOpenInterface::onNmtmEvent(TUint8 a_u8Node, TUint8 a_u8Event)
{
    if (nodeObject(a_u8Node) != nullptr && a_u8Event == kNmtmEventBootup) {
        nodeEventSeen(nodeObject(a_u8Node));
        emit notifyNodes(a_u8Node, 1, 0);
    }
    // Zeroed first, so the lines below print zeros if the stack has nothing on this node.
    tNmtmNodeInfo oInfo{};
    CcmGetNmtmNodeInfo(a_u8Node, &oInfo);
    std::printf("                  process state = 0x%02X\n                  lost messages = 0x%02X\n"
                "                  slave node state = 0x%02X\n",
                oInfo.m_u8ProcessState, oInfo.m_u8LostMessages, oInfo.m_u8SlaveState);
    std::fflush(stdout);
    return kCopSuccessful;
}

tCopKernel CCanOpenInterface::onEmccEvent(TUint8 a_u8Node, const tEmcyMsg* a_pEmcy)
{
    if (a_pEmcy == nullptr)
        return kCopIllegalParameter;
    // Stays 145 when no listed node with this id has a device object. Otherwise the device
    // decides: success when its onEmergency() returns true, 9 when it returns false.
    tCopKernel ret = 145;
    for (const TNodeConfig* poNode : qAsConst(m_apNodes)) {
        if (poNode->m_u8NodeId != a_u8Node)
            continue;
        if (CNode* poDevice = asNode(poNode->m_poNodeObject))
            ret = poDevice->onEmergency(*a_pEmcy) ? kCopSuccessful : tCopKernel(9);
    }
    return ret;
}

tCopKernel CCanOpenInterface::onErrorEvent(const tGeneralEvent* a_pEvent, TUint16 a_u16Event)
{
    if (a_u16Event != kCopEventControllerState || a_pEvent == nullptr)
        return kCopCallDefault;
    struct TFlagText
    {
        TUint16 m_u16Mask;
        const char* m_pcText;
    };
    // The texts are only marked for translation here and translated when emitted, so the static
    // table is not tied to the language in use when it was first built.
    static const TFlagText s_aTexts[] = {
        {kCanFlagOverrunMask, QT_TR_NOOP("CAN message overrun")},
        {kCanFlagWarningSet, QT_TR_NOOP("CAN warning limit set")},
        {kCanFlagWarningReset, QT_TR_NOOP("CAN warning limit reset")},
        {kCanFlagPassiveSet, QT_TR_NOOP("CAN error passive set")},
        {kCanFlagPassiveReset, QT_TR_NOOP("CAN error passive reset\n")},
        {kCanFlagBusOffSet, QT_TR_NOOP("CAN busoff set")},
        {kCanFlagBusOffReset, QT_TR_NOOP("CAN busoff reset")},
    };
    // Flags are tested one by one, so an event with several of them set gives several log entries.
    // The return value leaves the stack's default handling in force either way.
    for (const TFlagText& roText : s_aTexts)
        if (a_pEvent->m_u16Flags & roText.m_u16Mask)
            emit CanLog(tr(roText.m_pcText), NConfig::eDeviceType_HMI, m_oInit.m_u8NodeId);
    return kCopCallDefault;
}

} // namespace NCANopen
} // namespace NCommunication

using NCommunication::NCANopen::CCanOpenInterface;

namespace {
// The cast is valid because this class passes its own this pointer as context at each
// registration.
CCanOpenInterface* owner(void* a_pContext)
{
    return static_cast<CCanOpenInterface*>(a_pContext);
}
} // namespace

extern "C" {

// The stack takes plain C functions with a context pointer; these functions lead each call back to
// the object. Without a context they report success, or default handling for errors, and do
// nothing.
tCopKernel CCANInterface_NmtCallback(void* a_pContext, tNmtEvent a_event)
{
    return a_pContext ? owner(a_pContext)->onNmtEvent(a_event) : kCopSuccessful;
}

tCopKernel CCANInterface_ErrorCallback(void* a_pContext, const tGeneralEvent* a_pEvent, TUint16 a_u16Event)
{
    return a_pContext ? owner(a_pContext)->onErrorEvent(a_pEvent, a_u16Event) : kCopCallDefault;
}

tCopKernel CCANInterface_NmtmCallback(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event)
{
    return a_pContext ? owner(a_pContext)->onNmtmEvent(a_u8Node, a_u8Event) : kCopSuccessful;
}

tCopKernel CCANInterface_HeartbeatCallback(void* a_pContext, TUint8 a_u8Node, TUint8 a_u8Event)
{
    return a_pContext ? owner(a_pContext)->onHeartbeatEvent(a_u8Node, a_u8Event) : kCopSuccessful;
}

tCopKernel CCANInterface_EmccEventCallback(void* a_pContext, TUint8 a_u8Node, const tEmcyMsg* a_pEmcy)
{
    return a_pContext ? owner(a_pContext)->onEmccEvent(a_u8Node, a_pEmcy) : kCopSuccessful;
}

void CCANInterface_SdoFinishCallback(void* a_pContext, const tSdocFinish* a_pFinish)
{
    if (a_pContext)
        owner(a_pContext)->onSdoFinished(a_pFinish);
}

} // extern "C"

namespace {
// Published before main, as every process-wide service.
[[maybe_unused]] const bool g_bCanInterfacePublished =
    (singlton_CAN_Interface = NCommunication::NCANopen::CCanOpenInterface::getInstance(), true);
} // namespace
