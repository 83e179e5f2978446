#include "node.h"

#include "common/base/devicerequests.h"
#include "common/base/logfile.h"

#include <QDebug>

#include <cmath>

namespace NCommunication {
namespace NCANopen {

double CNode::m_dTimeScale = 1.0;

namespace {
constexpr int g_iSDO_TIMEOUT_MS = 600;
constexpr int g_iSTEP_TIMER_MS = 1000;
constexpr int g_iFAILURES_BEFORE_LOG = 3;
constexpr int g_iFAILURES_LOGGED = 100;
constexpr int g_iPRE_OPERATIONAL_WAIT_MS = 500;

// The bring-up step running in this thread: its device and the event count it was started with.
struct TStepTicket
{
    const CNode* m_poNode = nullptr;
    quint64 m_u64Epoch = 0;
};
thread_local TStepTicket t_oStep;
} // namespace

CNode::CNode() : IDevice(0), m_poStepTimer(new QTimer(this))
{
    m_poStepTimer->setSingleShot(true);
    m_poStepTimer->setInterval(g_iSTEP_TIMER_MS);
    connect(m_poStepTimer, &QTimer::timeout, this, &CNode::ev_timer);
}

CNode::~CNode()
{
    stopSteps();
    // A node the interface still holds must not stay in its list once this object is gone.
    if (m_iState != eStep_Detached)
        detach();
}

QString CNode::getDisplayName() const
{
    return QStringLiteral("%1 %2").arg(getTypeName()).arg(m_oNodeConfig.m_u8NodeId);
}

int CNode::onHeartbeatResumed(int a_iReason)
{
    Q_UNUSED(a_iReason)
    return 0;
}

int CNode::spezialStartUp()
{
    return 50;
}

int CNode::attach(const TNodeConfig& a_roConfig)
{
    m_oNodeConfig = a_roConfig;
    m_oNodeConfig.m_poNodeObject = this;
    m_oNodeConfig.m_u16SdoClient = 0;
    m_oNodeConfig.m_u8NodeId &= 0x7F;
    const int iRet = CCanOpenInterface::getInstance()->addDevice(&m_oNodeConfig);
    if (iRet != 0)
        return iRet;
    m_iState = eStep_ResetComm;
    startTimer(100 + 10 * m_oNodeConfig.m_u8NodeId);
    return 0;
}

bool CNode::detach()
{
    stopSteps();
    const int iRet = CCanOpenInterface::getInstance()->removeDevice(m_oNodeConfig.m_u8NodeId);
    if (iRet < 0) {
        qWarning() << "CNode::detach(" << m_oNodeConfig.m_u8NodeId << ") Error !!!!!!";
        return false;
    }
    m_poStepTimer->stop();
    m_iState = eStep_Detached;
    return true;
}

void CNode::logEvent(const QString& a_oText) const
{
    if (NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance())
        poLog->Log(a_oText, m_oNodeConfig.m_eDeviceType, m_oNodeConfig.m_u8NodeId);
}

void CNode::startTimer(int a_iNominalMs)
{
    m_iLastIntervalMs = a_iNominalMs;
    m_poStepTimer->start(int(std::lround(a_iNominalMs * m_dTimeScale)));
}

CNode::TStepState CNode::stepState() const
{
    return TStepState{m_iState, m_u8NmtState, m_iFailureCount, m_bPreOperationalSent, m_bSetUpAgain};
}

void CNode::ev_timer()
{
    if (m_iState == eStep_Detached || m_poGuard->isClosed())
        return;
    if (m_bStepRunning) {
        m_bStepPending = true;
        return;
    }
    m_bStepRunning = true;
    const quint64 u64Epoch = m_u64Epoch;
    const TStepState oState = stepState();
    std::shared_ptr<CBringUpGuard> poGuard = m_poGuard;
    // The transfers run in the worker; the node is reached only while the guard lets the job in, and the
    // outcome is posted before the guard lets the node go.
    CBringUpWorker::instance()->post([this, poGuard, u64Epoch, oState] {
        if (!poGuard->enter())
            return;
        t_oStep = TStepTicket{this, u64Epoch};
        const TStepOutcome oOutcome = step(oState);
        t_oStep = TStepTicket{};
        QMetaObject::invokeMethod(
            this, [this, u64Epoch, oState, oOutcome] { finishStep(u64Epoch, oState.m_iState, oOutcome); },
            Qt::QueuedConnection);
        poGuard->release();
    });
}

void CNode::runOffThread(std::function<void()> a_oWork, std::function<void()> a_oDone)
{
    std::shared_ptr<CBringUpGuard> poGuard = m_poGuard;
    CBringUpWorker::instance()->post([this, poGuard, a_oWork, a_oDone] {
        if (!poGuard->enter())
            return;
        a_oWork();
        QMetaObject::invokeMethod(this, a_oDone, Qt::QueuedConnection);
        poGuard->release();
    });
}

void CNode::finishStep(quint64 a_u64Epoch, int a_iFrom, const TStepOutcome& a_roOutcome)
{
    m_bStepRunning = false;
    if (m_iState == eStep_Detached)
        return;
    // A node event during the step set the state anew and started the timer itself.
    if (a_u64Epoch == m_u64Epoch) {
        const TStepState& ro = a_roOutcome.m_oState;
        m_iState = ro.m_iState;
        m_iFailureCount = ro.m_iFailureCount;
        m_bPreOperationalSent = ro.m_bPreOperationalSent;
        m_bSetUpAgain = ro.m_bSetUpAgain;
        m_aTrace.append(TStep{a_iFrom, m_iState, a_roOutcome.m_iIntervalMs});
        if (a_roOutcome.m_iIntervalMs != 0)
            startTimer(a_roOutcome.m_iIntervalMs);
        if (a_roOutcome.m_bRefused)
            beginSession();
        if (a_roOutcome.m_bRestored) {
            m_bReportedUp = true;
            m_bHasBeenUp = true;
            beginSession();
            m_bLossTold = false;
            emit evConnectionRestored();
            onConnectionChanged(true);
        }
        if (a_roOutcome.m_bLost)
            connectionLost();
    }
    if (m_bStepPending) {
        m_bStepPending = false;
        if (!m_poStepTimer->isActive())
            ev_timer();
    }
}

void CNode::stopSteps()
{
    // Every road by which a device leaves passes here first: it is stopped while the gate still lets a command out,
    // so only the device configured here, up and verified, hears it, never a refused one at its node.
    if (!m_bTransfersStopped)
        CCanOpenInterface::getInstance()->sendNmtCommand(m_oNodeConfig.m_u8NodeId, kNmtCmdStop);
    m_bTransfersStopped = true;
    CCanOpenInterface::getInstance()->abortTransfer(m_oNodeConfig.m_u16SdoClient);
    m_poGuard->close();
    m_poStepTimer->stop();
    m_bStepRunning = false;
    m_bStepPending = false;
}

void CNode::nodeEventSeen()
{
    ++m_iNodeEventsUnheard;
    ++m_u64Epoch;
    beginSession();
}

int CNode::transferGate() const
{
    if (m_bTransfersStopped)
        return CCanOpenInterface::m_iSDO_ABORTED_LOCAL;
    if (m_iNodeEventsUnheard > 0)
        return CCanOpenInterface::m_iDEVICE_NOT_UP;
    if (t_oStep.m_poNode == this)
        return t_oStep.m_u64Epoch == m_u64Epoch ? 0 : CCanOpenInterface::m_iDEVICE_NOT_UP;
    if (!m_bReportedUp || m_u64Session > NCommon::CDeviceRequests::askedAt())
        return CCanOpenInterface::m_iDEVICE_NOT_UP;
    return 0;
}

bool CNode::stepCurrent() const
{
    return t_oStep.m_poNode == this && t_oStep.m_u64Epoch == m_u64Epoch;
}

void CNode::beginSession()
{
    m_u64Session = NCommon::CDeviceRequests::beginSession();
}

int CNode::readU32(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue)
{
    if (m_bTransfersStopped)
        return CCanOpenInterface::m_iSDO_ABORTED_LOCAL;
    TUint uValue = 0;
    const int iRet = CCanOpenInterface::getInstance()->sdoTransfer(m_oNodeConfig.m_u16SdoClient, kSdoUpload,
                                                                    a_u16Index, a_u8Sub, &uValue, 4,
                                                                    g_iSDO_TIMEOUT_MS);
    if (iRet == 0)
        a_ruValue = uValue;
    return iRet;
}

CNode::TStepOutcome CNode::step(const TStepState& a_roState)
{
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    const TUint8 u8Node = m_oNodeConfig.m_u8NodeId;
    TStepOutcome oOutcome;
    TStepState& ro = oOutcome.m_oState;
    ro = a_roState;
    int& riState = ro.m_iState;
    auto next = [&oOutcome](int a_iIntervalMs) {
        oOutcome.m_iIntervalMs = a_iIntervalMs;
        return oOutcome;
    };
    switch (riState) {
    case eStep_ResetComm:
        poInterface->sendNmtCommand(u8Node, kNmtCmdResetComm);
        return next(60000);
    case eStep_Identify: {
        // The node gets half a second to switch, on the step timer: a sleep here would stop the whole panel.
        if (ro.m_u8NmtState != kNodeStatePreOperational && !ro.m_bPreOperationalSent) {
            poInterface->sendNmtCommand(u8Node, kNmtCmdPreOperational);
            ro.m_bPreOperationalSent = true;
            return next(g_iPRE_OPERATIONAL_WAIT_MS);
        }
        ro.m_bPreOperationalSent = false;
        m_oNodeConfig.m_u32VendorId = 0xFFFFFFFF;
        m_oNodeConfig.m_u32ProductCode = 0xFFFFFFFF;
        m_oNodeConfig.m_u32CiaDeviceType = 0;
        bool bOk = readU32(0x1018, 1, m_oNodeConfig.m_u32VendorId) == 0;
        if (bOk)
            bOk = readU32(0x1000, 0, m_oNodeConfig.m_u32CiaDeviceType) == 0;
        if (bOk) {
            riState = eStep_Verify;
            return next(5000);
        }
        if (!stepCurrent())
            return next(0);
        if (ro.m_iFailureCount < g_iFAILURES_BEFORE_LOG) {
            ++ro.m_iFailureCount;
        } else {
            if (ro.m_iFailureCount == g_iFAILURES_BEFORE_LOG)
                logEvent(tr("Device connection failed"));
            ro.m_iFailureCount = g_iFAILURES_LOGGED;
        }
        return next(5000);
    }
    case eStep_Verify:
        readU32(0x1018, 2, m_oNodeConfig.m_u32ProductCode);
        if (verifyDevice(m_oNodeConfig.m_u32VendorId, m_oNodeConfig.m_u32ProductCode,
                         m_oNodeConfig.m_u32CiaDeviceType)) {
            riState = eStep_SdoClient;
            return next(1000);
        }
        if (!stepCurrent())
            return next(0);
        qWarning() << "Device Verification failed" << m_oNodeConfig.m_eDeviceType << u8Node
                   << (m_oNodeConfig.m_u32CiaDeviceType & 0xFFFF);
        logEvent(tr("Device Verification failed"));
        oOutcome.m_bRefused = true;
        return next(0);
    case eStep_SdoClient:
        if (setRemoteSdoClient()) {
            riState = eStep_ReadConfig;
            return next(200);
        }
        // An overtaken step failed on the refusal of its transfers: its outcome is dropped, and it tells nothing.
        if (!stepCurrent())
            return next(0);
        logEvent(tr("Configuration-Error"));
        riState = eStep_ResetComm;
        return next(30000);
    case eStep_ReadConfig:
        if (readConfiguration()) {
            riState = eStep_Start;
            return next(200);
        }
        if (!stepCurrent())
            return next(0);
        logEvent(tr("Read Config-Error"));
        riState = eStep_ResetComm;
        return next(30000);
    case eStep_Start:
        if (poInterface->sendNmtCommand(u8Node, kNmtCmdStart) == 0) {
            riState = eStep_Operational;
            return next(2000);
        }
        return next(1000);
    case eStep_Operational:
        if (ro.m_bSetUpAgain) {
            // The set-up anew after a stack reset: the device stays up and its recording goes on; one that
            // refuses it goes down the way a lost device does.
            ro.m_bSetUpAgain = false;
            if ((setRemoteSdoClient() && readConfiguration()) || !stepCurrent())
                return next(0);
            logEvent(tr("Configuration-Error"));
            oOutcome.m_bLost = true;
            return next(0);
        }
        if (ro.m_u8NmtState == kNodeStateOperational) {
            if (!stepCurrent())
                return next(0);
            logEvent(tr("Connection restored"));
            oOutcome.m_bRestored = true;
            return next(0);
        }
        // Before its first heartbeat the consumer cannot notice a device that goes: one that no longer answers the
        // set-up of its heartbeat is lost, not asked again for ever.
        if (setRemoteHeartBeat(1000) != 0) {
            oOutcome.m_bLost = true;
            return next(0);
        }
        riState = eStep_Start;
        return next(1000);
    default:
        logEvent(tr("Fatal error: Device not attached"));
        riState = eStep_Detached;
        return next(0);
    }
}

void CNode::connectionLost()
{
    ++m_u64Epoch;
    beginSession();
    m_u8NmtState = 0;
    m_bSetUpAgain = false;
    m_bReportedUp = false;
    onConnectionChanged(false);
    if (m_iState >= eStep_Identify) {
        m_bPreOperationalSent = false;
        m_iState = eStep_ResetComm;
        tellLost();
        m_iFailureCount = g_iFAILURES_LOGGED;
        startTimer(5000);
    }
}

void CNode::tellLost()
{
    // A loss is told once until the device is back: a second one (the heartbeat of a device that rebooted times
    // out in its bring-up) tells nobody anything new.
    if (m_bLossTold)
        return;
    m_bLossTold = true;
    logEvent(tr("Connection lost"));
    emit evConnectionLost();
}

void CNode::ev_InterfaceNotification(TUint8 node, TUint8 cmd, tNodeState a_newNodeState)
{
    if (node != m_oNodeConfig.m_u8NodeId)
        return;
    if ((cmd == eNode_Lost || cmd == eNode_BootUp) && m_iNodeEventsUnheard > 0)
        --m_iNodeEventsUnheard;
    if (m_iState == eStep_Detached)
        return;
    switch (cmd) {
    case eNode_Lost:
        connectionLost();
        break;
    case eNode_BootUp: {
        // The boot-up message itself (the first heartbeat after it reports a state) of a device that was up or had
        // shown its identity: the device may be another one, or hold other values, and what it said before its
        // boot-up holds for nobody. It is lost for every listener and then a device that comes back.
        const bool bReturn =
            m_bReportedUp || (a_newNodeState == kNodeStateBootup && m_iState > eStep_Identify);
        ++m_u64Epoch;
        beginSession();
        if (m_iState > eStep_Verify || bReturn)
            onConnectionChanged(false);
        m_bSetUpAgain = false;
        m_bReportedUp = false;
        if (bReturn) {
            m_u8NmtState = kNodeStateBootup;
            tellLost();
        }
        m_poStepTimer->stop();
        m_iFailureCount = 0;
        m_bPreOperationalSent = false;
        m_iState = eStep_Identify;
        startTimer(spezialStartUp());
        break;
    }
    case eNode_StateChanged:
        m_u8NmtState = a_newNodeState;
        if (a_newNodeState != kNodeStateOperational && m_iState == eStep_Operational)
            connectionLost();
        break;
    case eNode_PdosReleased:
        // Only a device whose PDO set-up was written lost it. One that is up writes it anew and stays up; one
        // still on its way goes back to that step; one before it writes it in due course.
        if (m_bReportedUp && m_iState == eStep_Operational) {
            ++m_u64Epoch;
            m_bSetUpAgain = true;
            startTimer(200 + 10 * m_oNodeConfig.m_u8NodeId);
        } else if (m_iState > eStep_SdoClient) {
            ++m_u64Epoch;
            m_iState = eStep_SdoClient;
            startTimer(200 + 10 * m_oNodeConfig.m_u8NodeId);
        }
        break;
    default:
        break;
    }
}

} // namespace NCANopen
} // namespace NCommunication
