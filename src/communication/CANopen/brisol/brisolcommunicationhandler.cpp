/*
 * Turns the CAN messages of a knock-detection device into process values, signals, log entries and
 * output requests. The stack writes received bytes straight into m_oRaw and calls onVariable(),
 * which picks the decoders for that message; they convert the raw bytes, keep the result and emit
 * a signal. Changes of the status also place or withdraw warning and error requests, under a lock
 * shared with the option setters. Recording hangs on the same signals, and the simulation feeds
 * the same decoders with made-up raw bytes.
 */
#include "brisolcommunicationhandler.h"

#include "communication/CANopen/stack/ccm.h"
#include "communication/CANopen/stack/paneldictionary.h"
#include "communication/logger/brisollogger.h"

#include <QDebug>
#include <QMutexLocker>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace NCommunication {
namespace NCANopen {

namespace {

// Packs a CANopen mapping entry: index in the upper 16 bits, sub-index in the next 8, length in
// bits in the lowest 8. map(0x285D, 0, 16) gives 0x285D0010.
constexpr TUint map(TUint a_uIndex, TUint a_uSub, TUint a_uBits)
{
    return a_uIndex << 16 | a_uSub << 8 | a_uBits;
}

constexpr tPdoParam local(TUint a_uCobBase, TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0,
                          TUint a4 = 0, TUint a5 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, 0, kPdoDirectionReceive, a_uCobBase, 255, 0, 0, 0,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, 0, 0}, nullptr};
}

constexpr tPdoParam remote(TUint16 a_u16Comm, TUint16 a_u16Inhibit, TUint8 a_u8Count, TUint a0, TUint a1 = 0,
                           TUint a2 = 0, TUint a3 = 0, TUint a4 = 0, TUint a5 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, a_u16Comm, kPdoDirectionTransmit, 0, 255, 0, a_u16Inhibit, 1000,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, 0, 0}, nullptr};
}

// A void pointer may only be cast back to the type it was made from. Whoever passes one in has to
// pass a CBrisolCommunicationHandler pointer, not one to another base of the object.
CBrisolCommunicationHandler* handler(void* a_pHandler)
{
    return static_cast<CBrisolCommunicationHandler*>(a_pHandler);
}

// Bit 0 becomes bit 15 and so on.
TUint reversed16(TUint16 a_u16Value)
{
    // 0x0001 becomes 0x8000 and 0x0003 becomes 0xC000; applied twice, it gives the value back.
    TUint uResult = 0;
    for (int i = 0; i < 16; ++i)
        if (a_u16Value & (1u << i))
            uResult |= 1u << (15 - i);
    return uResult;
}

} // namespace

// The sub-indexes are those defined in setLocalPdoVariables(), and the bit counts must match the
// byte counts there: 64 bits here are 8 bytes of intensities there. The four bases are CANopen's
// default identifiers for a node's transmit PDOs, without the node id.
const tPdoParam CBrisolCommunicationHandler::m_LocalPdoTab[4] = {
    local(0x180, 1, map(0, 1, 64)),
    local(0x280, 1, map(0, 2, 64)),
    local(0x380, 6, map(0, 4, 8), map(0, 5, 8), map(0, 8, 16), map(0, 9, 16), map(0, 6, 8), map(0, 7, 8)),
    local(0x480, 3, map(0, 3, 32), map(0, 10, 8), map(0, 11, 8))};

// The third entry mirrors the third local one in order and size: 8, 8, 16, 16, 8 and 8 bits fill
// the eight bytes of a CAN frame. Swapping two objects on one side alone would put values into the
// wrong fields.
const tPdoParam CBrisolCommunicationHandler::m_RemotePdoTab[4] = {
    remote(0x1800, 0, 1, map(0x2844, 0, 8)),
    remote(0x1801, 0, 1, map(0x284C, 0, 8)),
    remote(0x1802, 1000, 6, map(0x2858, 0, 8), map(0x2859, 0, 8), map(0x285D, 0, 16), map(0x285B, 0, 16),
           map(0x283B, 0, 8), map(0x2840, 0, 8)),
    remote(0x1803, 0, 3, map(0x2854, 0, 8), map(0x2855, 0, 8), map(0x2856, 0, 8))};

CBrisolCommunicationHandler::CBrisolCommunicationHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex,
                                                         NConfig::eDeviceType a_eType)
{
    // The wipe has to come before the defaults below, which it would clear otherwise.
    std::memset(&m_oRaw, 0, sizeof(m_oRaw));
    std::memset(&m_oValues, 0, sizeof(m_oValues));
    // Until the device reports its own mask, all its sensors count as used: 16 set bits for
    // Brisol16, 20 for the other types.
    m_oValues.usedSensors = a_eType == NConfig::eDeviceType_Brisol16 ? 0xFFFFu : 0xFFFFFu;
    m_oValues.reductionLimit = 60.0f;
    m_oValues.stopLimit = 85.0f;
    m_oTypeName = QStringLiteral("Brisol");

    // A signal that crosses threads is queued, and Qt then looks up its argument types by name.
    // TStatus is registered under its short and its full name, as the lookup goes by the spelling.
    qRegisterMetaType<TUint8>("TUint8");
    qRegisterMetaType<TFloat32>("TFloat32");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QVector<double>>("QVector<double>");
    qRegisterMetaType<TStatus>("CBrisolCommunicationHandler::TStatus");
    qRegisterMetaType<TStatus>("NCommunication::NCANopen::CBrisolCommunicationHandler::TStatus");

    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_DetonationController;
    oConfig.m_eDeviceType = a_eType;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    oConfig.m_poNodeObject = this;
    // Attaching comes after the wipe and the defaults, because from then on the stack may write
    // the raw image and run the decoders.
    attach(oConfig);
}

CBrisolCommunicationHandler::~CBrisolCommunicationHandler()
{
    // The stack writes the raw image and runs the decoders until the node is gone from it.
    if (getState() != eStep_Detached)
        detach();
    stopLogger(true);
    // The output handler keys requests by this object: none may outlive it.
    if (IKnockOutputs* poOutputs = outputs()) {
        poOutputs->resetWarning(this);
        poOutputs->resetError(this);
    }
}

int CBrisolCommunicationHandler::setLocalPdoVariables()
{
    // Hands the stack the addresses of the raw fields, each with its sub-index and size in bytes.
    // Sub-indexes 1 to 3 cover the 20 intensities as 8, 8 and 4 bytes. The fields must stay at
    // their place for as long as the node is attached.
    const TUint16 u16Base = getLocalObdIndex();
    const tVarParam aTable[11] = {
        {u16Base, 1, 8, &m_oRaw.m_au8Intensity[0]},   {u16Base, 2, 8, &m_oRaw.m_au8Intensity[8]},
        {u16Base, 3, 4, &m_oRaw.m_au8Intensity[16]},  {u16Base, 4, 1, &m_oRaw.m_u8Status},
        {u16Base, 5, 1, &m_oRaw.m_u8AnalogOutput},    {u16Base, 6, 1, &m_oRaw.m_u8ReductionLimit},
        {u16Base, 7, 1, &m_oRaw.m_u8StopLimit},       {u16Base, 8, 2, &m_oRaw.m_u16UsedSensors},
        {u16Base, 9, 2, &m_oRaw.m_u16BadSensors},     {u16Base, 10, 1, &m_oRaw.m_u8UsedSensorsHigh},
        {u16Base, 11, 1, &m_oRaw.m_u8BadSensorsHigh}};
    // Inside a stack (re-)initialisation with the stack mutex held: the stack directly.
    return CcmDefineVarTab(aTable, 11, &CBrisolCommunicationHandler::onVariable, this);
}

void CBrisolCommunicationHandler::onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex)
{
    // The stack calls once per PDO with its first mapped sub-entry: 2 is the second intensity PDO, 4 the status
    // PDO; the first and the fourth PDO only store.
    CBrisolCommunicationHandler* poHandler = handler(a_pArg);
    if (a_u16Index != poHandler->getLocalObdIndex())
        return;
    // The second PDO triggers the decoding of all intensities; those of the first and the fourth
    // are taken as last stored. The same holds for the upper sensor bits, which arrive in the
    // fourth PDO while the status PDO triggers the masks.
    if (a_u8SubIndex == 2) {
        CbKnockingValuesRefreshed(a_pArg);
    } else if (a_u8SubIndex == 4) {
        CbStatusRefreshed(a_pArg);
        CbAnalogOutputRefreshed(a_pArg);
        CbUsedSensorsRefreshed(a_pArg);
        CbBadSensorsRefreshed(a_pArg);
        CbReductionLimitRefreshed(a_pArg);
        CbStopLimitRefreshed(a_pArg);
    }
}

TUint16 CBrisolCommunicationHandler::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    // The identifiers of an earlier run are given back first, since this runs again whenever the
    // stack is initialised anew.
    releaseCOBs();
    // 0x580 plus the node id is the identifier on which a CANopen node answers SDO requests: 0x585
    // for node 5.
    const bool bSdo = RegisterCOB(TUint16(0x580 + getNodeId()));
    TUint16 u16Next = a_u16NextIndex;
    const bool bPdos = setPdoMappingLocal(u16Next, getLocalObdIndex(), m_LocalPdoTab, 4, m_RemotePdoTab, 4);
    // Both registrations are tried even if the first one fails, and the flag needs both. The next
    // index is returned in either case, so the result alone does not tell a failure.
    m_bPdoMappingOk = bSdo && bPdos;
    return u16Next;
}

bool CBrisolCommunicationHandler::setRemoteSdoClient()
{
    // The other types need no set-up here and count as done without a transfer.
    if (getDeviceType() != NConfig::eDeviceType_Brisol2_20)
        return true;
    // Object 0x1017 is CANopen's producer heartbeat time in milliseconds, a 16-bit value: the
    // device is told to report twice a second.
    TUint16 u16Heartbeat = 500;
    return sdoTransfer(kSdoDownload, 0x1017, 0, &u16Heartbeat, 2) == 0;
}

bool CBrisolCommunicationHandler::verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint)
{
    // The vendor is checked first, so a foreign device is logged with its vendor id only. The ids
    // appear as eight hex digits with leading zeros, 0x1F as 0000001f.
    if (a_u32VendorId != m_u32ExpectedVendorId) {
        logEvent(tr("Found VendorId=%1").arg(a_u32VendorId, 8, 16, QLatin1Char('0')));
        return false;
    }
    if (a_u32ProductCode == m_u32ExpectedProductCode)
        return true;
    logEvent(tr("Found ProductCode=%1").arg(a_u32ProductCode, 8, 16, QLatin1Char('0')));
    return false;
}

// ---- Decoders.

int CBrisolCommunicationHandler::CbKnockingValuesRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    QVector<double> af64Values(m_iSENSORS);
    {
        QMutexLocker oLock(&po->m_oMutex);
        for (int i = 0; i < m_iSENSORS; ++i) {
            // Scales the raw byte to percent: 255 gives 100, 51 gives 20.
            po->m_oValues.knockingIntensity[i] = po->m_oRaw.m_au8Intensity[i] / 255.0 * 100.0;
            af64Values[i] = po->m_oValues.knockingIntensity[i];
        }
    }
    // Emitted after the lock is gone, so a directly connected slot can call getProcessValues().
    // The vector is a copy of its own, which receivers read without a lock.
    emit po->evKnockingValuesRefreshed(af64Values);
    return 0;
}

int CBrisolCommunicationHandler::CbAnalogOutputRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    // The decoders of single values all have this form: the member that keeps the value, the
    // converted raw byte or mask, and the signal that reports it.
    po->publish(&TProcessValues::analogOutput, po->percentOf(po->m_oRaw.m_u8AnalogOutput),
                &CBrisolCommunicationHandler::evAnalogOutputRefreshed);
    return 0;
}

int CBrisolCommunicationHandler::CbReductionLimitRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    po->publish(&TProcessValues::reductionLimit, po->percentOf(po->m_oRaw.m_u8ReductionLimit),
                &CBrisolCommunicationHandler::evReductionLimitRefreshed);
    return 0;
}

int CBrisolCommunicationHandler::CbStopLimitRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    po->publish(&TProcessValues::stopLimit, po->percentOf(po->m_oRaw.m_u8StopLimit),
                &CBrisolCommunicationHandler::evStopLimitRefreshed);
    return 0;
}

TUint CBrisolCommunicationHandler::decodeMask(TUint16 a_u16Raw, TUint8 a_u8High) const
{
    // Brisol16 has its mask in mirrored bit order, raw 0x8000 meaning bit 0, and no use for the
    // high byte. For the others the high byte goes on top: raw 0x0001 with high byte 0x0F gives
    // 0xF0001.
    if (getDeviceType() == NConfig::eDeviceType_Brisol16)
        return reversed16(a_u16Raw);
    return TUint(a_u16Raw) | TUint(a_u8High) << 16;
}

int CBrisolCommunicationHandler::CbUsedSensorsRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    po->publish(&TProcessValues::usedSensors,
                po->decodeMask(po->m_oRaw.m_u16UsedSensors, po->m_oRaw.m_u8UsedSensorsHigh),
                &CBrisolCommunicationHandler::evUsedSensorsRefreshed);
    return 0;
}

int CBrisolCommunicationHandler::CbBadSensorsRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    po->publish(&TProcessValues::badSensors,
                po->decodeMask(po->m_oRaw.m_u16BadSensors, po->m_oRaw.m_u8BadSensorsHigh),
                &CBrisolCommunicationHandler::evBadSensorsRefreshed);
    return 0;
}

int CBrisolCommunicationHandler::CbStatusRefreshed(void* a_pHandler)
{
    CBrisolCommunicationHandler* po = handler(a_pHandler);
    TStatus tOld = 0;
    TStatus tNew = 0;
    {
        QMutexLocker oLock(&po->m_oMutex);
        tOld = po->m_tStatus;
        // The device's byte supplies bits 0 to 6 only; bit 7 keeps what m_tStatus held. A raw 0x81
        // on an old status of 0x00 gives 0x01.
        tNew = TStatus((po->m_oRaw.m_u8Status & 0x7F) | (tOld & 0x80));
        po->m_tStatus = tNew;
    }
    // Only bits that differ are acted on, so a status repeated in each message neither logs nor
    // requests again. Old 0x03 and new 0x06 give 0x05 as changed and, further down, 0x04 as
    // rising.
    const TStatus tChanged = tOld ^ tNew;
    {
        // The option setters withdraw under the same lock: a request decided on an option that was switched off
        // meanwhile cannot be placed after its withdrawal.
        QMutexLocker oOutputLock(&po->m_oOutputMutex);
        IKnockOutputs* poOutputs = outputs();
        if (tChanged & eSTATUS_TRIP) {
            const bool bTrip = (tNew & eSTATUS_TRIP) != 0;
            // Without inversion a set bit means a trip, with inversion a cleared one. Equal values
            // therefore mean that there is no trip, and the request is withdrawn.
            if (bTrip == po->m_bTripInversion.load()) {
                if (poOutputs)
                    poOutputs->resetError(po);
            } else {
                // The event is logged whether or not the output option is on; the option governs
                // the request only.
                po->logEvent(tr("Trip Shutdown"));
                if (po->m_bErrorOutput.load() && poOutputs)
                    poOutputs->setError(po);
            }
        }
        if (tChanged & eSTATUS_KNOCKING) {
            if (tNew & eSTATUS_KNOCKING) {
                po->logEvent(tr("Knocking detected"));
                if (po->m_bWarningOutput.load() && poOutputs)
                    poOutputs->setWarning(po);
            } else if (poOutputs) {
                // Withdrawn without asking for the option, so a request placed while it was on
                // cannot stay behind.
                poOutputs->resetWarning(po);
            }
        }
    }
    // These three are logged when they appear, not when they go away.
    const TStatus tRising = tChanged & tNew;
    if (tRising & eSTATUS_NO_SYNC_PULSE)
        po->logEvent(tr("No ISU pulse"));
    if (tRising & eSTATUS_SPURIOUS_PULSE)
        po->logEvent(tr("Spurious pulse"));
    if (tRising & eSTATUS_EEPROM_FAULT)
        po->logEvent(tr("EEPROM fault"));
    // Whoever sees the new status sees the output requests that go with it.
    emit po->evStatusRefreshed(tNew);
    return 0;
}

// ---- Getters and setters.

CBrisolCommunicationHandler::TProcessValues CBrisolCommunicationHandler::getProcessValues() const
{
    // The whole set is copied under the lock, so no value is read half written while a decoder
    // stores.
    QMutexLocker oLock(&m_oMutex);
    return m_oValues;
}

CBrisolCommunicationHandler::TStatus CBrisolCommunicationHandler::getStatus() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_tStatus;
}

QVector<int> CBrisolCommunicationHandler::getSensorOrder() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_aiSensorOrder;
}

void CBrisolCommunicationHandler::setSensorOrder(const QVector<int>& a_roOrder)
{
    QMutexLocker oLock(&m_oMutex);
    m_aiSensorOrder = a_roOrder;
}

bool CBrisolCommunicationHandler::isTripInversion() const
{
    return m_bTripInversion.load();
}

void CBrisolCommunicationHandler::setTripInversion(bool a_bOn)
{
    // The lock keeps the meaning of the trip bit from switching while CbStatusRefreshed() is
    // deciding on it. Readers go without it, as the flag is atomic.
    QMutexLocker oLock(&m_oOutputMutex);
    m_bTripInversion = a_bOn;
}

bool CBrisolCommunicationHandler::isErrorOutput() const
{
    return m_bErrorOutput.load();
}

void CBrisolCommunicationHandler::setErrorOutput(bool a_bOn)
{
    QMutexLocker oLock(&m_oOutputMutex);
    m_bErrorOutput = a_bOn;
    // Switching off withdraws the request at once. Switching on places none by itself; that waits
    // for the next change of the trip bit.
    if (!a_bOn && outputs())
        outputs()->resetError(this);
}

bool CBrisolCommunicationHandler::isWarningOutput() const
{
    return m_bWarningOutput.load();
}

void CBrisolCommunicationHandler::setWarningOutput(bool a_bOn)
{
    QMutexLocker oLock(&m_oOutputMutex);
    m_bWarningOutput = a_bOn;
    // Works as setErrorOutput() does, with the knocking bit in place of the trip bit.
    if (!a_bOn && outputs())
        outputs()->resetWarning(this);
}

void CBrisolCommunicationHandler::setOptions(const QString& a_oOptions)
{
    // Whole tokens, so that a sensor order is never taken for a keyword.
    const QStringList aoItems = a_oOptions.split(QLatin1Char(';'));
    // "TripInversion; 3,1,2" switches the inversion on and sets the order 3, 1, 2. Keywords must
    // match in upper and lower case and can only switch on: an option that is not named keeps its
    // state. Empty items, such as after a closing semicolon, are skipped.
    for (const QString& roRaw : aoItems) {
        const QString oItem = roRaw.trimmed();
        if (oItem == QLatin1String("TripInversion")) {
            setTripInversion(true);
        } else if (oItem == QLatin1String("WarningOutput")) {
            m_bWarningOutput = true;
        } else if (oItem == QLatin1String("ErrorOutput")) {
            m_bErrorOutput = true;
        } else if (!oItem.isEmpty()) {
            QVector<int> aiOrder;
            for (const QString& roPart : oItem.split(QLatin1Char(',')))
                aiOrder.append(roPart.trimmed().toInt());
            setSensorOrder(aiOrder);
        }
    }
}

CBrisolCommunicationHandler::TDeviceTypeInfo CBrisolCommunicationHandler::decodeDeviceType(int a_iSdoResult,
                                                                                           TUint a_u32Value)
{
    TDeviceTypeInfo oInfo;
    // On a failed read the value is not looked at: the texts show dashes and the error code, while
    // read and sensorCount keep their defaults.
    if (a_iSdoResult != 0) {
        oInfo.firmwareVersion = QStringLiteral("---");
        oInfo.hardwareVersion = QStringLiteral("---");
        oInfo.typeText = QStringLiteral("SDO-Error: %1").arg(a_iSdoResult);
        oInfo.nodeIdText = QStringLiteral("---");
        return oInfo;
    }
    oInfo.read = true;
    // From the lowest byte up, the value holds firmware and hardware version in tenths, the type
    // code and the node id. 0x05130C15 reads as firmware 2.1, hardware 1.2, code 19 (DUREM20) and
    // node 5.
    oInfo.firmwareVersion = QString::number((a_u32Value & 0xFF) / 10.0, 'f', 1);
    oInfo.hardwareVersion = QString::number(((a_u32Value >> 8) & 0xFF) / 10.0, 'f', 1);
    oInfo.nodeIdText = QString::number(a_u32Value >> 24);
    const int iCode = int((a_u32Value >> 16) & 0xFF);
    switch (iCode) {
    case 19: oInfo.typeText = QStringLiteral("DUREM20"); oInfo.sensorCount = 20; break;
    case 31: oInfo.typeText = QStringLiteral("DUREM16"); oInfo.sensorCount = 16; break;
    case 32: oInfo.typeText = QStringLiteral("DUREM8"); oInfo.sensorCount = 8; break;
    case 33: oInfo.typeText = QStringLiteral("DUREM2"); oInfo.sensorCount = 6; break;
    case 100: oInfo.typeText = QStringLiteral("KDX"); oInfo.sensorCount = 20; break;
    // A code that is not listed still counts as read; its number goes into the text, and 6 sensors
    // are assumed.
    default: oInfo.typeText = QStringLiteral("Unknown Type: %1").arg(iCode); oInfo.sensorCount = 6; break;
    }
    return oInfo;
}

CBrisolCommunicationHandler::TDeviceTypeInfo CBrisolCommunicationHandler::getDeviceTypeText()
{
    TUint uValue = 0;
    // A blocking transfer of four bytes; its result code decides in decodeDeviceType() whether
    // uValue is used at all.
    const int iResult = sdoTransfer(kSdoUpload, 0x5F95, 0, &uValue, 4);
    return decodeDeviceType(iResult, uValue);
}

// ---- Recording.

int CBrisolCommunicationHandler::recordingKind(int a_iDeviceType)
{
    switch (a_iDeviceType) {
    case NConfig::eDeviceType_Brisol16: return NLogger::eLOG_BRISOL16;
    case NConfig::eDeviceType_Brisol2_20: return NLogger::eLOG_BRISOL2_20;
    case NConfig::eDeviceType_KDX: return NLogger::eLOG_KDX;
    default: return NLogger::eLOG_UNKNOWN;
    }
}

NLogger::CBrisolLogger* CBrisolCommunicationHandler::logger() const
{
    // The unchecked cast holds because startLogger() gives takeRecorder() nothing but a
    // CBrisolLogger. A recorder of another class would break it.
    return static_cast<NLogger::CBrisolLogger*>(recorder());
}

void CBrisolCommunicationHandler::stopLogger(bool a_bKeepLines)
{
    endRecorder(a_bKeepLines);
}

bool CBrisolCommunicationHandler::startLogger(QString& a_roFailure)
{
    std::unique_ptr<NLogger::CBrisolLogger> poStarted = NLogger::CLoggerBase::startOrExplain<NLogger::CBrisolLogger>(
        a_roFailure, static_cast<NLogger::ELogDeviceType>(recordingKind(getDeviceType())), unsigned(getNodeId()));
    // A failed start leaves before a recorder is taken over or a signal connected.
    if (!poStarted)
        return false;
    // From here the unique_ptr no longer owns the logger, so takeRecorder() must follow directly,
    // with nothing in between that could leave the method.
    NLogger::CBrisolLogger* poLogger = poStarted.release();
    takeRecorder(poLogger);
    connect(this, &CBrisolCommunicationHandler::evAnalogOutputRefreshed, poLogger,
            &NLogger::CBrisolLogger::onAnalogOutput);
    connect(this, &CBrisolCommunicationHandler::evKnockingValuesRefreshed, poLogger,
            &NLogger::CBrisolLogger::onKnockingValues);
    return true;
}

bool CBrisolCommunicationHandler::switchLogging(int a_iMode)
{
    // Mode 2 starts a recording, 1 ends it and keeps the lines, 0 ends it without keeping them. A
    // start needs a node that is at least operational and no recorder yet; otherwise mode 2 falls
    // through to the end, where it is logged and returned as not done.
    if (a_iMode == 2 && !recorder() && getState() >= eStep_Operational) {
        // A logger that cannot write refuses the start; the recording stays wanted and is tried again.
        QString oFailure;
        const bool bDone = startLogger(oFailure);
        if (bDone)
            logEvent(loggingSwitchText(true, true));
        return recordingStarted(bDone, oFailure);
    }
    bool bDone = false;
    if (a_iMode == 0 || a_iMode == 1) {
        recordingStopped();
        // Asked before stopLogger() ends the recorder: the result tells whether there was a
        // recording to stop.
        bDone = recorder() != nullptr;
        stopLogger(a_iMode == 1);
    }
    logEvent(loggingSwitchText(a_iMode == 2, bDone));
    return bDone;
}

// ---- Simulation.

void CBrisolCommunicationHandler::onSimulation()
{
    // Both counters are static, so all simulated devices share them and each call from any of them
    // moves them on.
    static int s_iStep = 0;
    static TUint s_uWalking = 1;
    qWarning() << "void NCommunication::NCANopen::CBrisolCommunicationHandler::onSimulation()";
    s_iStep = (s_iStep + 1) % 120;
    // One turn of the sine takes 120 calls, 3 degrees each.
    const double dPhase = s_iStep * 6.283185308 / 120;
    const int iJitter = (std::rand() % 16) - 8;
    // The sine swings by 120 around 127, so the byte stays between 7 and 247.
    m_oRaw.m_u8AnalogOutput = TUint8(int(std::sin(dPhase) * 120) + 127);
    CbAnalogOutputRefreshed(this);
    // Only the first six sensors move. Each lags 10 degrees (0.1745 rad) behind the one before,
    // and one jitter value shifts them all alike.
    for (int k = 1; k <= 6; ++k)
        m_oRaw.m_au8Intensity[k - 1] = TUint8(iJitter + int(std::sin(dPhase - k * 0.17453292522222222) * 120) + 127);
    CbKnockingValuesRefreshed(this);
    m_oRaw.m_u8Status = TUint8(std::rand() & 0xFF);
    CbStatusRefreshed(this);
    // One sensor at a time is marked bad. For Brisol16 decodeMask() mirrors the raw mask, so there
    // the mark wanders from bit 15 down to bit 0.
    m_oRaw.m_u16BadSensors = TUint16(s_uWalking);
    if (getDeviceType() != NConfig::eDeviceType_Brisol16)
        m_oRaw.m_u8BadSensorsHigh = TUint8(s_uWalking >> 16);
    s_uWalking <<= 1;
    // The mark starts again after 16 or 20 steps, before it leaves the sensors the type has.
    if (s_uWalking >= (getDeviceType() == NConfig::eDeviceType_Brisol16 ? 0x10000u : 0x100000u))
        s_uWalking = 1;
    CbBadSensorsRefreshed(this);
}

// ---- Variants.

CBrisol16::CBrisol16(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CBrisolCommunicationHandler(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_Brisol16)
{
    // Replaces the general name the base constructor has set; the other variants do the same.
    m_oTypeName = QStringLiteral("Brisol16");
}

CBrisol20::CBrisol20(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CBrisolCommunicationHandler(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_Brisol2_20)
{
    m_oTypeName = QStringLiteral("Brisol2/20");
}

CBrisolKDX::CBrisolKDX(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CBrisolCommunicationHandler(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceType_KDX)
{
    m_oTypeName = QStringLiteral("KDX");
    // Replaces the ids that the base class's verifyDevice() compares against, as this type has a
    // vendor id and a product code of its own.
    m_u32ExpectedVendorId = NCanOpen::g_u32PanelVendorId;
    m_u32ExpectedProductCode = 0xFFFFFFFFu;
}

bool CBrisolKDX::verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType)
{
    // An unanswered product-code read leaves the preset 0xFFFFFFFF, which is this device's code.
    return CBrisolCommunicationHandler::verifyDevice(a_u32VendorId, a_u32ProductCode, a_u32CiaDeviceType);
}

} // namespace NCANopen
} // namespace NCommunication
