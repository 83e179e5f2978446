#include "node.h"

#include "common/base/logfile.h"

#include <QDebug>

#include <cmath>

namespace NCommunication {
namespace NCANopen {

int CNode::m_staticDeviceCounter = 0;
double CNode::m_dTimeScale = 1.0;

namespace {
constexpr int g_iSDO_TIMEOUT_MS = 600;
constexpr int g_iSTEP_TIMER_MS = 1000;
constexpr int g_iFAILURES_BEFORE_LOG = 3;
constexpr int g_iFAILURES_LOGGED = 100;
constexpr int g_iPRE_OPERATIONAL_WAIT_MS = 500;
} // namespace

CNode::CNode() : IDevice(0), m_poStepTimer(new QTimer(this))
{
    m_poStepTimer->setSingleShot(true);
    m_poStepTimer->setInterval(g_iSTEP_TIMER_MS);
    connect(m_poStepTimer, &QTimer::timeout, this, &CNode::ev_timer);
}

CNode::~CNode()
{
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

void CNode::ev_timer()
{
    ++m_staticDeviceCounter;
    const int iFrom = m_iState;
    const int iInterval = step();
    m_aTrace.append(TStep{iFrom, m_iState, iInterval});
    if (iInterval != 0)
        startTimer(iInterval + (m_staticDeviceCounter - 1) * 2000);
    --m_staticDeviceCounter;
}

int CNode::readU32(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue)
{
    TUint uValue = 0;
    const int iRet = CCanOpenInterface::getInstance()->sdoTransfer(m_oNodeConfig.m_u16SdoClient, kSdoUpload,
                                                                    a_u16Index, a_u8Sub, &uValue, 4,
                                                                    g_iSDO_TIMEOUT_MS);
    if (iRet == 0)
        a_ruValue = uValue;
    return iRet;
}

int CNode::step()
{
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    const TUint8 u8Node = m_oNodeConfig.m_u8NodeId;
    switch (m_iState) {
    case eStep_ResetComm:
        poInterface->sendNmtCommand(u8Node, kNmtCmdResetComm);
        return 60000;
    case eStep_Identify: {
        // The node gets half a second to switch, on the step timer: a sleep here would stop the whole panel.
        if (m_u8NmtState != kNodeStatePreOperational && !m_bPreOperationalSent) {
            poInterface->sendNmtCommand(u8Node, kNmtCmdPreOperational);
            m_bPreOperationalSent = true;
            return g_iPRE_OPERATIONAL_WAIT_MS;
        }
        m_bPreOperationalSent = false;
        m_oNodeConfig.m_u32VendorId = 0xFFFFFFFF;
        m_oNodeConfig.m_u32ProductCode = 0xFFFFFFFF;
        m_oNodeConfig.m_u32CiaDeviceType = 0;
        bool bOk = readU32(0x1018, 1, m_oNodeConfig.m_u32VendorId) == 0;
        if (bOk)
            bOk = readU32(0x1000, 0, m_oNodeConfig.m_u32CiaDeviceType) == 0;
        if (bOk) {
            m_iState = eStep_Verify;
            return 5000;
        }
        if (m_iFailureCount < g_iFAILURES_BEFORE_LOG) {
            ++m_iFailureCount;
        } else {
            if (m_iFailureCount == g_iFAILURES_BEFORE_LOG)
                logEvent(QStringLiteral("Device connection failed"));
            m_iFailureCount = g_iFAILURES_LOGGED;
        }
        return 5000;
    }
    case eStep_Verify:
        readU32(0x1018, 2, m_oNodeConfig.m_u32ProductCode);
        if (verifyDevice(m_oNodeConfig.m_u32VendorId, m_oNodeConfig.m_u32ProductCode,
                         m_oNodeConfig.m_u32CiaDeviceType)) {
            m_iState = eStep_SdoClient;
            return 1000;
        }
        qWarning() << "Device Verification failed" << m_oNodeConfig.m_eDeviceType << u8Node
                   << (m_oNodeConfig.m_u32CiaDeviceType & 0xFFFF);
        logEvent(QStringLiteral("Device Verification failed"));
        return 0;
    case eStep_SdoClient:
        if (setRemoteSdoClient()) {
            m_iState = eStep_ReadConfig;
            return 200;
        }
        logEvent(QStringLiteral("Configuration-Error"));
        m_iState = eStep_ResetComm;
        return 30000;
    case eStep_ReadConfig:
        if (readConfiguration()) {
            m_iState = eStep_Start;
            return 200;
        }
        logEvent(QStringLiteral("Read Config-Error"));
        m_iState = eStep_ResetComm;
        return 30000;
    case eStep_Start:
        if (poInterface->sendNmtCommand(u8Node, kNmtCmdStart) == 0) {
            m_iState = eStep_Operational;
            return 2000;
        }
        return 1000;
    case eStep_Operational:
        if (m_u8NmtState == kNodeStateOperational) {
            logEvent(QStringLiteral("Connection restored"));
            emit evConnectionRestored();
            onConnectionChanged(true);
            return 0;
        }
        setRemoteHeartBeat(1000);
        m_iState = eStep_Start;
        return 1000;
    default:
        logEvent(QStringLiteral("Fatal error: Device not attached"));
        m_iState = eStep_Detached;
        return 0;
    }
}

void CNode::connectionLost()
{
    m_u8NmtState = 0;
    onConnectionChanged(false);
    if (m_iState >= eStep_Identify) {
        m_bPreOperationalSent = false;
        m_iState = eStep_ResetComm;
        logEvent(QStringLiteral("Connection lost"));
        emit evConnectionLost();
        m_iFailureCount = g_iFAILURES_LOGGED;
        startTimer(5000);
    }
}

void CNode::ev_InterfaceNotification(TUint8 node, TUint8 cmd, tNodeState a_newNodeState)
{
    if (node != m_oNodeConfig.m_u8NodeId || m_iState == eStep_Detached)
        return;
    switch (cmd) {
    case eNode_Lost:
        connectionLost();
        break;
    case eNode_BootUp:
        if (m_iState > eStep_Verify)
            onConnectionChanged(false);
        m_poStepTimer->stop();
        m_iFailureCount = 0;
        m_bPreOperationalSent = false;
        m_iState = eStep_Identify;
        startTimer(spezialStartUp());
        break;
    case eNode_StateChanged:
        m_u8NmtState = a_newNodeState;
        if (a_newNodeState != kNodeStateOperational && m_iState == eStep_Operational)
            connectionLost();
        break;
    default:
        break;
    }
}

} // namespace NCANopen
} // namespace NCommunication
