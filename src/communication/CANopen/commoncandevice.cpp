/*
 * Common ground of the CANopen device handlers: it carries their SDO transfers and NMT commands to
 * CCanOpenInterface, sets up PDOs on the device and in the panel's stack, and keeps a recording
 * going. PDO set-up on the device is a chain of blocking transfers that ends at the first error,
 * while the local set-up talks to the stack directly and books its COB ids in the device registry.
 * Recordings run through switchLogging, whose outcome lands in m_iRecordingState (0 off, 1
 * running, 2 failed); a refused start or a failed write arms a timer that tries again until it is
 * stopped. CIdleCanDevice at the end is a minimal handler that does little more than attach itself
 * and ask for a heartbeat.
 */
#include "commoncandevice.h"

#include "candeviceregistry.h"
#include "communication/logger/loggerbase.h"

#include <QDebug>
#include <QTimer>

#include <utility>

namespace NCommunication {
namespace NCANopen {

namespace {
// Equal to CCanOpenInterface::m_iSDO_TIMEOUT_MS and shorter than the 1000 ms in
// m_u16STACK_SDO_TIMEOUT_MS.
constexpr int g_iSDO_TIMEOUT_MS = 600;
const char* const g_pcSET_PDO_MAPPING_LOCAL =
    "bool NCommunication::NCANopen::CCommonCanDevice::setPdoMappingLocal(TUint16&, TUint16, const tPdoParam*, "
    "unsigned int, const tPdoParam*, unsigned int)";
// Result of the calling thread's latest transfer, shared by all devices that thread serves.
// Transfers in another thread cannot overwrite it, but lastTransferAnswered has to be asked in the
// same thread, before its next transfer.
thread_local int t_iLastTransfer = 0;
} // namespace

CCommonCanDevice::CCommonCanDevice() = default;

CCommonCanDevice::~CCommonCanDevice()
{
    // A handler ends its recording in its own destructor; this is the last guard.
    endRecorder(true);
    // The derived handler is already destroyed here, so virtual calls made from now on end in this
    // class.
    if (getState() != eStep_Detached)
        detach();
    releaseCOBs();
}

// Blocks until the transfer has ended and returns 0 or the interface's or stack's error code. The
// sequence mutex is recursive, so a thread that already holds it for several transfers in a row
// can call this without locking itself out.
int CCommonCanDevice::sdoTransfer(TUint8 a_u8Direction, TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer,
                                  TUint a_uSize)
{
    const std::unique_lock<std::recursive_mutex> oSequence = holdSdoSequence();
    // Asked only after the lock is held: a transfer that waited while the stop was set is still
    // refused. Nothing is sent then, and the caller sees a local abort.
    if (transfersStopped()) {
        t_iLastTransfer = CCanOpenInterface::m_iSDO_ABORTED_LOCAL;
        return t_iLastTransfer;
    }
    t_iLastTransfer = CCanOpenInterface::getInstance()->sdoTransfer(
        m_oNodeConfig.m_u16SdoClient, a_u8Direction, a_u16Index, a_u8SubIndex, a_pBuffer, a_uSize, g_iSDO_TIMEOUT_MS);
    return t_iLastTransfer;
}

// An abort from the device proves it is alive as much as a success does. A time-out, a local abort
// or a refusal on the panel's side says nothing about the device and gives false.
bool CCommonCanDevice::lastTransferAnswered()
{
    return t_iLastTransfer == 0 || t_iLastTransfer == CCanOpenInterface::m_iSDO_ABORTED_REMOTE;
}

TUint CCommonCanDevice::getSdoTransferredSize()
{
    return CCanOpenInterface::getInstance()->getSdoTransferSize(m_oNodeConfig.m_u16SdoClient);
}

// NMT commands are not confirmed by the node, so a result of 0 does not prove that it has changed
// its state.
int CCommonCanDevice::startNode()
{
    return CCanOpenInterface::getInstance()->sendNmtCommand(getNodeId(), kNmtCmdStart);
}

int CCommonCanDevice::stopNode()
{
    return CCanOpenInterface::getInstance()->sendNmtCommand(getNodeId(), kNmtCmdStop);
}

// Writes the producer heartbeat time, a 16-bit value in milliseconds; 0 switches the node's
// heartbeat off.
int CCommonCanDevice::setRemoteHeartBeat(TUint16 a_u16Ms)
{
    TUint16 u16Value = a_u16Ms;
    const int iRet = sdoTransfer(kSdoDownload, 0x1017, 0, &u16Value, 2);
    if (iRet != 0)
        qCritical() << "setRemoteHeartBeat" << "NodeID=" << getNodeId() << "Error=" << iRet;
    return iRet;
}

// Switches the PDO off, writes the parameters the row's mask names, then the mapping, and enables
// the PDO with the last write. The first error ends the sequence, so a failure after the first
// write leaves the PDO switched off instead of running with half a mapping.
int CCommonCanDevice::setRemotePdoMapping(const tPdoParam& a_roRow)
{
    const TUint16 u16Comm = a_roRow.m_u16CommIndex;
    TUint uCobId = 0;
    // Only the result counts, the value read is overwritten below: a device that refuses this
    // object ends the call before anything was written.
    int iRet = sdoTransfer(kSdoUpload, u16Comm, 1, &uCobId, 4);
    if (iRet != 0)
        return iRet;
    // Bit 31 marks the PDO as not valid and bit 30 forbids remote requests; 0x181 becomes
    // 0xC0000181. CANopen devices may refuse a new mapping while the PDO is valid.
    uCobId = (a_roRow.m_u32CobId & 0x7FF) | 0xC0000000u;
    iRet = sdoTransfer(kSdoDownload, u16Comm, 1, &uCobId, 4);
    if (iRet != 0)
        return iRet;
    if (a_roRow.m_u8ValidMask & kPdoMaskTransType) {
        TUint8 u8Type = a_roRow.m_u8TransType;
        if ((iRet = sdoTransfer(kSdoDownload, u16Comm, 2, &u8Type, 1)) != 0)
            return iRet;
    }
    if (a_roRow.m_u8ValidMask & kPdoMaskInhibitTime) {
        TUint16 u16Inhibit = a_roRow.m_u16InhibitTime;
        if ((iRet = sdoTransfer(kSdoDownload, u16Comm, 3, &u16Inhibit, 2)) != 0)
            return iRet;
    }
    if (a_roRow.m_u8ValidMask & kPdoMaskEventTimer) {
        TUint16 u16Timer = a_roRow.m_u16EventTimer;
        if ((iRet = sdoTransfer(kSdoDownload, u16Comm, 5, &u16Timer, 2)) != 0)
            return iRet;
    }
    // Unlike the tests above, all bits of the mapping mask must be set, not just one of them.
    if ((a_roRow.m_u8ValidMask & kPdoMaskMapping) == kPdoMaskMapping) {
        // Mapping records lie 0x200 above their communication records: 0x1800 gives 0x1A00, 0x1400
        // gives 0x1600.
        const TUint16 u16Map = TUint16(u16Comm + 0x200);
        TUint8 u8Count = 0;
        // A count of 0 releases the mapping; the entries may be changed only then, and the real
        // count written after them puts them into force.
        if ((iRet = sdoTransfer(kSdoDownload, u16Map, 0, &u8Count, 1)) != 0)
            return iRet;
        const int iCount = qMin(int(a_roRow.m_u8MapCount), 8);
        for (int i = 0; i < iCount; ++i) {
            TUint uEntry = a_roRow.m_au32Mapping[i];
            if ((iRet = sdoTransfer(kSdoDownload, u16Map, TUint8(i + 1), &uEntry, 4)) != 0)
                return iRet;
        }
        u8Count = TUint8(iCount);
        if ((iRet = sdoTransfer(kSdoDownload, u16Map, 0, &u8Count, 1)) != 0)
            return iRet;
    }
    // The row's COB id goes out unchanged, flag bits included. Without this mask bit the PDO stays
    // switched off.
    if (a_roRow.m_u8ValidMask & kPdoMaskCobId) {
        TUint uValid = a_roRow.m_u32CobId;
        if ((iRet = sdoTransfer(kSdoDownload, u16Comm, 1, &uValid, 4)) != 0)
            return iRet;
    }
    return 0;
}

// Without a registry each id is accepted. A refused id is not remembered, so releaseCOBs never
// gives back an id that belongs to another device.
bool CCommonCanDevice::RegisterCOB(TUint16 a_u16CobId)
{
    ICanDeviceRegistry* poRegistry = ICanDeviceRegistry::instance();
    if (poRegistry == nullptr || poRegistry->registerCOB(a_u16CobId)) {
        m_oRegisteredCobs.append(a_u16CobId);
        return true;
    }
    qWarning() << "!!!!!!!!!!!!!!!!!! RegisterCOB()  Exist allready:" << QString::number(a_u16CobId, 16);
    logEvent(tr("COB 0x%1 allready exist!").arg(a_u16CobId, 0, 16));
    return false;
}

void CCommonCanDevice::releaseCOBs()
{
    if (ICanDeviceRegistry* poRegistry = ICanDeviceRegistry::instance())
        for (TUint16 u16Cob : qAsConst(m_oRegisteredCobs))
            poRegistry->unregisterCOB(u16Cob);
    m_oRegisteredCobs.clear();
}

// Enters the table's rows into the panel's dictionary for this node; an empty table counts as
// success. a_ru16NextIndex moves on with each registered row, so the next table continues behind
// this one. After a failure the earlier rows stay configured and their COB ids stay registered
// until releaseCOBs.
bool CCommonCanDevice::setPdoMappingLocal(TUint16& a_ru16NextIndex, TUint16 a_u16BaseIndex,
                                          const tPdoParam* a_pLocalTab, unsigned int a_uLocalCount,
                                          const tPdoParam* a_pRemoteTab, unsigned int a_uRemoteCount)
{
    Q_UNUSED(a_pRemoteTab)
    Q_UNUSED(a_uRemoteCount)
    if (a_uLocalCount == 0 || a_pLocalTab == nullptr)
        return true;
    for (unsigned int uRow = 0; uRow < a_uLocalCount; ++uRow) {
        tPdoParam oRow = a_pLocalTab[uRow];
        // The table holds the base id: 0x180 for node 5 becomes 0x185.
        oRow.m_u32CobId += getNodeId();
        const int iCount = qMin(int(oRow.m_u8MapCount), 8);
        // An entry is index, sub-index and bit length, so the base is added to its index part:
        // 0x20000108 with base 5 becomes 0x20050108. Entries that hold nothing but a length are
        // left alone.
        for (int i = 0; i < iCount; ++i)
            if ((oRow.m_au32Mapping[i] & 0xFFFFFF00u) != 0)
                oRow.m_au32Mapping[i] += TUint(a_u16BaseIndex) << 16;
        if (!RegisterCOB(TUint16(oRow.m_u32CobId))) {
            qWarning() << "setPdoMappingLocal" << QString::number(oRow.m_u32CobId, 16) << "Can't register COB";
            qWarning() << g_pcSET_PDO_MAPPING_LOCAL << "!!!!!!!!!!!!!!!  Error\n\n";
            return false;
        }
        oRow.m_u16CommIndex = a_ru16NextIndex++;
        // Inside a stack reset with the stack mutex held: the stack directly.
        const tCopKernel ret = CcmConfigPdo(&oRow);
        if (ret != kCopSuccessful) {
            qWarning() << "setPdoMappingLocal" << QString::number(oRow.m_u32CobId, 16) << "Can't define PDO tab"
                       << ret;
            qWarning() << g_pcSET_PDO_MAPPING_LOCAL << "!!!!!!!!!!!!!!!  Error\n\n";
            return false;
        }
    }
    return true;
}

void CCommonCanDevice::reportLoggingState()
{
    if (ICanDeviceRegistry* poRegistry = ICanDeviceRegistry::instance())
        poRegistry->setLoggingState(getNodeId(), m_iRecordingState);
}

void CCommonCanDevice::setLoggingFailed()
{
    m_iRecordingState = 2;
    reportLoggingState();
}

// Takes the outcome of a start attempt and passes it back. A refusal is logged and notified once
// per wanted recording, so ten failed retries make one entry; each refusal keeps the retry timer
// armed.
bool CCommonCanDevice::recordingStarted(bool a_bStarted, const QString& a_oReason)
{
    // Must be tested before the flag is set: only a new request after a stop clears the memory of
    // the reported refusal, a retry does not.
    if (!m_bRecordingWanted)
        m_bRefusalReported = false;
    m_bRecordingWanted = true;
    if (a_bStarted) {
        m_bRefusalReported = false;
        if (m_poRecordingRetryTimer)
            m_poRecordingRetryTimer->stop();
        return true;
    }
    if (!m_bRefusalReported) {
        m_bRefusalReported = true;
        const QString oRefusal = loggingSwitchText(true, false) + QLatin1Char(' ') + a_oReason;
        logEvent(oRefusal);
        NLogger::CLoggerBase::notifyFailure(getTypeName() + QLatin1Char(' ') + QString::number(getNodeId())
                                            + QStringLiteral(": ") + oRefusal);
    }
    armRecordingRetry();
    return false;
}

void CCommonCanDevice::armRecordingRetry()
{
    if (!m_poRecordingRetryTimer) {
        m_poRecordingRetryTimer = new QTimer(this);
        connect(m_poRecordingRetryTimer, &QTimer::timeout, this, &CCommonCanDevice::retryRecording);
    }
    // A timer already running is not restarted, otherwise repeated failures would keep pushing the
    // next try away. It repeats until someone stops it.
    if (!m_poRecordingRetryTimer->isActive())
        m_poRecordingRetryTimer->start(int(m_iRECORDING_RETRY_MS * timeScale()));
}

// Ends the previous recorder, with its lines kept, before the new one takes its place; null only
// ends the previous one.
void CCommonCanDevice::takeRecorder(NLogger::CLoggerBase* a_poLogger)
{
    endRecorder(true);
    m_poRecorder = a_poLogger;
    if (!a_poLogger)
        return;
    connect(a_poLogger, &NLogger::CLoggerBase::evLoggingFailed, this, &CCommonCanDevice::onLoggingFailure);
    connect(a_poLogger, &NLogger::CLoggerBase::evLoggingResumed, this, &CCommonCanDevice::onLoggingResumed);
    // From the trim thread: queued to this device. The same failure again (every trim cycle) adds no entry.
    connect(
        a_poLogger, &NLogger::CLoggerBase::evTrimFailed, this,
        [this](const QString& a_oReason) {
            if (a_oReason == m_oLastTrimFailure)
                return;
            m_oLastTrimFailure = a_oReason;
            logEvent(a_oReason);
        },
        Qt::QueuedConnection);
}

void CCommonCanDevice::endRecorder(bool a_bKeepLines)
{
    if (!m_poRecorder)
        return;
    const QString oFolder = m_poRecorder->m_oDirectory.absolutePath();
    QString oReason;
    // The member is emptied before finish runs, so a signal handled meanwhile finds no recorder
    // and a second call returns at once. That is also why the folder is read beforehand.
    const qint64 i64Lost =
        NLogger::CLoggerBase::finish(this, std::exchange(m_poRecorder, nullptr), a_bKeepLines, false, &oReason);
    if (i64Lost == 0)
        return;
    // The lines were held by a write that failed (the system's reason), or dropped with the card's release.
    if (oReason.isEmpty() && !a_bKeepLines)
        oReason = tr("The SD card was removed or released.");
    QString oText = tr("The recording in %1 ended with %2 lines not written.").arg(oFolder, QString::number(i64Lost));
    if (!oReason.isEmpty())
        oText += QLatin1Char(' ') + oReason;
    logEvent(oText);
}

void CCommonCanDevice::endRecording()
{
    // First the wish and the timer, so no retry can start the recording anew.
    recordingStopped();
    endRecorder(true);
}

// An invalid time means that no recorder is held; retryRecording relies on this.
QDateTime CCommonCanDevice::getLoggingStartTime()
{
    return m_poRecorder ? m_poRecorder->m_oStartTime : QDateTime();
}

// The recorder is kept, as the retry has it write its held lines again. A signal that arrives
// after the recording has ended is ignored.
void CCommonCanDevice::onLoggingFailure()
{
    if (!m_poRecorder)
        return;
    QString oReason = m_poRecorder->failure();
    if (oReason.isEmpty())
        oReason = tr("%1: the recording cannot be written").arg(m_poRecorder->m_oDirectory.absolutePath());
    const QString oText = tr("The recording failed.") + QLatin1Char(' ') + oReason;
    logEvent(oText);
    NLogger::CLoggerBase::notifyFailure(getTypeName() + QLatin1Char(' ') + QString::number(getNodeId())
                                        + QStringLiteral(": ") + oText);
    setLoggingFailed();
    armRecordingRetry();
}

void CCommonCanDevice::onLoggingResumed()
{
    if (!m_poRecorder)
        return;
    QString oText = tr("The recording goes on in %1.").arg(m_poRecorder->m_oDirectory.absolutePath());
    if (const qint64 i64Dropped = m_poRecorder->takeDroppedLines())
        oText += QLatin1Char(' ') + tr("%1 lines were dropped meanwhile.").arg(i64Dropped);
    logEvent(oText);
    if (m_poRecordingRetryTimer)
        m_poRecordingRetryTimer->stop();
    m_iRecordingState = 1;
    reportLoggingState();
}

QString CCommonCanDevice::loggingSwitchText(bool a_bActivate, bool a_bSuccessful)
{
    // Whole sentences, so each language words them its own way.
    if (a_bActivate)
        return a_bSuccessful ? tr("Try to activate logging was successful.")
                             : tr("Try to activate logging was refused.");
    return a_bSuccessful ? tr("Try to deactivate logging was successful.")
                         : tr("Try to deactivate logging was refused.");
}

void CCommonCanDevice::recordingStopped()
{
    m_bRecordingWanted = false;
    if (m_poRecordingRetryTimer)
        m_poRecordingRetryTimer->stop();
}

// Timer slot with two cases: a recorder that is failing gets another write, a wanted recording
// that never started gets another start. After a successful write, state and timer are left to
// onLoggingResumed.
void CCommonCanDevice::retryRecording()
{
    // A recording that could not write tries its held lines again.
    if (m_poRecorder && m_poRecorder->isFailing()) {
        if (!m_poRecorder->writeHeld())
            armRecordingRetry();
        return;
    }
    // A device that is not up starts its recording when it comes up.
    if (!m_bRecordingWanted || getState() < eStep_Operational || getLoggingStartTime().isValid())
        return;
    // onConnectionChanged also sets and reports the recording state; the direct call leaves
    // m_iRecordingState as it is.
    if (m_bRecordingEnabled)
        onConnectionChanged(true);
    else
        switchLogging(2);
}

// Mode 2 starts and mode 1 stops the recording; if either is refused the state becomes 2. Does
// nothing unless setLoggingMode has enabled recording.
void CCommonCanDevice::onConnectionChanged(bool a_bConnected)
{
    if (!m_bRecordingEnabled)
        return;
    if (a_bConnected)
        m_iRecordingState = switchLogging(2) ? 1 : 2;
    else
        m_iRecordingState = switchLogging(1) ? 0 : 2;
    reportLoggingState();
}

void CCommonCanDevice::setLoggingMode(int a_iMode)
{
    // A mode above 2 clears the flag too, but leaves a running recording alone.
    m_bRecordingEnabled = (a_iMode == 2);
    if (a_iMode < 2) {
        if (m_iRecordingState > 0) {
            switchLogging(a_iMode);
            m_iRecordingState = 0;
            reportLoggingState();
        }
    } else if (a_iMode == 2) {
        // A failed recording (state 2) is tried again at once, a running one is not restarted. For
        // a device that is not operational only the flag is set, which lets a later
        // onConnectionChanged(true) start the recording.
        if (getState() == eStep_Operational && m_iRecordingState != 1)
            onConnectionChanged(true);
    }
}

// ---- Stand-in handlers.

CIdleCanDevice::CIdleCanDevice(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, int a_iClass, NConfig::eDeviceType a_eType)
{
    // Fields not set here, such as the SDO client and the vendor id, go to attach with their
    // default 0.
    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = a_iClass;
    oConfig.m_eDeviceType = a_eType;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    attach(oConfig);
}

QString CIdleCanDevice::getTypeName() const
{
    return NConfig::CDeviceInfo::getDeviceName(getDeviceType());
}

bool CIdleCanDevice::onEmergency(const tEmcyMsg& a_roEmcy)
{
    Q_UNUSED(a_roEmcy)
    return true;
}

// At 500 ms, four heartbeats fit into the 2100 ms of the interface's heartbeat consumer time, so a
// single lost one does not count as a loss.
bool CIdleCanDevice::setRemoteSdoClient()
{
    // Without a heartbeat the bring-up could never see the node operational.
    return setRemoteHeartBeat(500) == 0;
}

} // namespace NCANopen
} // namespace NCommunication
