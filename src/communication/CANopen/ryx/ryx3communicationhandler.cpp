#include "ryx3communicationhandler.h"

#include "communication/CANopen/stack/ccm.h"

#include <QDebug>
#include <QMutexLocker>

#include <vector>

namespace NCommunication {
namespace NCANopen {

namespace {

constexpr TUint map(TUint a_uIndex, TUint a_uSub, TUint a_uBits)
{
    return a_uIndex << 16 | a_uSub << 8 | a_uBits;
}

constexpr tPdoParam remote(TUint16 a_u16Comm, TUint a_uCobBase, TUint16 a_u16EventTimer, TUint8 a_u8Count,
                           TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0, TUint a4 = 0, TUint a5 = 0,
                           TUint a6 = 0, TUint a7 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, a_u16Comm, kPdoDirectionTransmit, a_uCobBase, 254, 0, 2500, a_u16EventTimer,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

constexpr tPdoParam local(TUint a_uCobBase, TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0,
                          TUint a4 = 0, TUint a5 = 0, TUint a6 = 0, TUint a7 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, 0, kPdoDirectionReceive, a_uCobBase, 255, 0, 0, 0,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

// Timings in the order of the raw image's timing fields, with their signals.
enum ETiming {
    eGlobal, eBase, eSpeedCurve, eAnalogVoltage, eAnalogCurrent, ePotentiometer, eCorrection, eMinimal, eMaximal,
    eAverage
};

CRyx3CommunicationHandler* handler(void* a_pHandler)
{
    return static_cast<CRyx3CommunicationHandler*>(a_pHandler);
}

} // namespace

const tPdoParam CRyx3CommunicationHandler::m_RemotePdoTab[m_uPDO_ROWS] = {
    remote(0x1800, 0x180, 20000, 4, map(0x2700, 8, 16), map(0x2700, 7, 16), map(0x2700, 1, 8), map(0x2700, 27, 16)),
    remote(0x1801, 0x200, 20000, 1, map(0x2700, 19, 64)),
    remote(0x1802, 0x280, 20000, 1, map(0x2700, 20, 64)),
    remote(0x1803, 0x300, 20000, 4, map(0x2700, 3, 16), map(0x2700, 4, 16), map(0x2700, 5, 16), map(0x2700, 6, 16)),
    remote(0x1804, 0x380, 20000, 4, map(0x2700, 2, 16), map(0x2800, 1, 16), map(0x2700, 25, 16),
           map(0x2700, 26, 16)),
    remote(0x1805, 0x400, 20000, 8, map(0x2728, 1, 8), map(0x2728, 2, 8), map(0x2728, 3, 8), map(0x2728, 4, 8),
           map(0x2728, 5, 8), map(0x2728, 6, 8), map(0x2728, 7, 8), map(0x2728, 8, 8)),
    remote(0x1806, 0x480, 25000, 8, map(0x2710, 1, 8), map(0x2710, 2, 8), map(0x2710, 3, 8), map(0x2710, 4, 8),
           map(0x2710, 5, 8), map(0x2710, 6, 8), map(0x2710, 7, 8), map(0x2710, 8, 8)),
    remote(0x1807, 0x500, 20000, 8, map(0x2728, 9, 8), map(0x2728, 10, 8), map(0x2728, 11, 8), map(0x2728, 12, 8),
           map(0x2710, 9, 8), map(0x2710, 10, 8), map(0x2710, 11, 8), map(0x2710, 12, 8)),
    remote(0x1808, 0x181, 20000, 4, map(0x2734, 1, 16), map(0x2734, 2, 16), map(0x2734, 3, 16), map(0x2734, 4, 16)),
    remote(0x1809, 0x201, 20000, 4, map(0x2734, 5, 16), map(0x2734, 6, 16), map(0x2734, 7, 16), map(0x2734, 8, 16)),
    remote(0x180A, 0x281, 20000, 4, map(0x2734, 9, 16), map(0x2734, 10, 16), map(0x2734, 11, 16),
           map(0x2734, 12, 16)),
    remote(0x180B, 0x301, 20000, 8, map(0x2724, 1, 8), map(0x2724, 2, 8), map(0x2724, 3, 8), map(0x2724, 4, 8),
           map(0x2724, 5, 8), map(0x2724, 6, 8), map(0x2724, 7, 8), map(0x2724, 8, 8)),
    remote(0x180C, 0x381, 20000, 8, map(0x272C, 1, 8), map(0x272C, 2, 8), map(0x272C, 3, 8), map(0x272C, 4, 8),
           map(0x272C, 5, 8), map(0x272C, 6, 8), map(0x272C, 7, 8), map(0x272C, 8, 8)),
    remote(0x180D, 0x401, 20000, 8, map(0x2724, 9, 8), map(0x2724, 10, 8), map(0x2724, 11, 8), map(0x2724, 12, 8),
           map(0x272C, 9, 8), map(0x272C, 10, 8), map(0x272C, 11, 8), map(0x272C, 12, 8))};

const tPdoParam CRyx3CommunicationHandler::m_LocalPdoTab[m_uPDO_ROWS] = {
    local(0x180, 4, map(0, 1, 16), map(0, 5, 16), map(0, 2, 8), map(0, 14, 16)),
    local(0x200, 1, map(0, 3, 64)),
    local(0x280, 1, map(0, 4, 64)),
    local(0x300, 4, map(0, 7, 16), map(0, 8, 16), map(0, 9, 16), map(0, 10, 16)),
    local(0x380, 4, map(0, 6, 16), map(0, 11, 16), map(0, 12, 16), map(0, 13, 16)),
    local(0x400, 8, map(3, 1, 8), map(3, 2, 8), map(3, 3, 8), map(3, 4, 8), map(3, 5, 8), map(3, 6, 8),
          map(3, 7, 8), map(3, 8, 8)),
    local(0x480, 8, map(1, 1, 8), map(1, 2, 8), map(1, 3, 8), map(1, 4, 8), map(1, 5, 8), map(1, 6, 8),
          map(1, 7, 8), map(1, 8, 8)),
    local(0x500, 8, map(3, 9, 8), map(3, 10, 8), map(3, 11, 8), map(3, 12, 8), map(1, 9, 8), map(1, 10, 8),
          map(1, 11, 8), map(1, 12, 8)),
    local(0x181, 4, map(4, 1, 16), map(4, 2, 16), map(4, 3, 16), map(4, 4, 16)),
    local(0x201, 4, map(4, 5, 16), map(4, 6, 16), map(4, 7, 16), map(4, 8, 16)),
    local(0x281, 4, map(4, 9, 16), map(4, 10, 16), map(4, 11, 16), map(4, 12, 16)),
    local(0x301, 8, map(2, 1, 8), map(2, 2, 8), map(2, 3, 8), map(2, 4, 8), map(2, 5, 8), map(2, 6, 8),
          map(2, 7, 8), map(2, 8, 8)),
    local(0x381, 8, map(5, 1, 8), map(5, 2, 8), map(5, 3, 8), map(5, 4, 8), map(5, 5, 8), map(5, 6, 8),
          map(5, 7, 8), map(5, 8, 8)),
    local(0x401, 8, map(2, 9, 8), map(2, 10, 8), map(2, 11, 8), map(2, 12, 8), map(5, 9, 8), map(5, 10, 8),
          map(5, 11, 8), map(5, 12, 8))};

CRyx3CommunicationHandler::CRyx3CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId,
                                                     TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CRyxCommonHandler(a_u32ExpectedDeviceId), m_oRaw()
{
    m_oOutputConfig.m_aoNames = QVector<TOutputName>(m_iOUTPUTS, TOutputName{});
    m_af32FiringAnglesA = QVector<TFloat32>(m_iOUTPUTS, 0.0f);
    m_au16EnergiesA = QVector<TUint16>(m_iOUTPUTS, 0);
    m_au16SparkDurationsA = QVector<TUint16>(m_iOUTPUTS, 0);
    m_af32VoltagesA = QVector<TFloat32>(m_iOUTPUTS, 0.0f);
    m_aOutputFlagsA = QVector<TOutputFlags>(m_iOUTPUTS, 0);
    m_iStatusCodeCount = 6;
    m_pLocalPdoTab = m_LocalPdoTab;
    m_pRemotePdoTab = m_RemotePdoTab;
    m_uPdoRows = m_uPDO_ROWS;
    TOutputConfiguration oDefault;
    setDefaultOutputConfiguration(oDefault);

    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_IgnitionController;
    oConfig.m_eDeviceType = a_eModel;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    oConfig.m_poNodeObject = this;
    attach(oConfig);
}

CRyx3CommunicationHandler::~CRyx3CommunicationHandler()
{
    // The stack writes the raw image and runs the callbacks until the node is gone from it: leave it before
    // the members go.
    if (getState() != eStep_Detached)
        detach();
}

int CRyx3CommunicationHandler::setLocalPdoVariables()
{
    const TUint16 u16Base = getLocalObdIndex();
    std::vector<tVarParam> aTable;
    aTable.reserve(14 + 5 * m_iOUTPUTS);
    auto add = [&](int a_iObject, TUint8 a_u8Sub, TUint8 a_u8Size, void* a_pData) {
        aTable.push_back(tVarParam{TUint16(u16Base + a_iObject), a_u8Sub, a_u8Size, a_pData});
    };
    add(0, 1, 2, &m_oRaw.m_u16Speed);
    add(0, 2, 1, &m_oRaw.m_u8ActiveSchedule);
    add(0, 3, 8, &m_oRaw.m_u64DeviceStatus);
    add(0, 4, 8, &m_oRaw.m_u64StatusFlags);
    for (int i = 0; i < 10; ++i)
        add(0, TUint8(5 + i), 2, &m_oRaw.m_ai16Timing[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        add(1, TUint8(i + 1), 1, &m_oRaw.m_au8OutputStatus[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        add(2, TUint8(i + 1), 1, &m_oRaw.m_au8SparkDuration[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        add(3, TUint8(i + 1), 1, &m_oRaw.m_au8SparkEnergy[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        add(4, TUint8(i + 1), 2, &m_oRaw.m_ai16FiringAngle[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        add(5, TUint8(i + 1), 1, &m_oRaw.m_au8Voltage[i]);
    // Inside a stack (re-)initialisation with the stack mutex held: the stack directly.
    return CcmDefineVarTab(aTable.data(), TUint(aTable.size()), &CRyx3CommunicationHandler::onVariable, this);
}

void CRyx3CommunicationHandler::onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex)
{
    using TCallback = int (*)(void*);
    static const TCallback s_apScalar[14] = {
        callbackSpeed,          callbackActiveSchedule,     callbackDeviceStatus,        callbackStatusFlags,
        callbackGlobalTimingPoint, callbackBaseTiming,      callbackSpeedCurveTiming,    callbackAnalogVoltageTiming,
        callbackAnalogCurrentTiming, callbackPotentiometerTiming, callbackTimingCorrection, callbackMinimalTiming,
        callbackMaximalTiming,  callbackAverageTiming};
    // The stack reports a received PDO once per object it carries, with the object's first mapped sub-entry.
    // So the PDO is known by that sub-entry, and everything it carried is converted here, once per PDO.
    static const TUint8 s_aau8ScalarPdos[5][5] = {{1, 5, 2, 14, 0}, {3, 0}, {4, 0}, {7, 8, 9, 10, 0}, {6, 11, 12, 13, 0}};
    CRyx3CommunicationHandler* poHandler = handler(a_pArg);
    const int iObject = int(a_u16Index) - int(poHandler->getLocalObdIndex());
    const bool bGroupHead = a_u8SubIndex == 1 || a_u8SubIndex == 9 || (iObject == 4 && a_u8SubIndex == 5);
    switch (iObject) {
    case 0:
        for (const auto& rau8Pdo : s_aau8ScalarPdos)
            if (rau8Pdo[0] == a_u8SubIndex)
                for (int i = 0; i < 5 && rau8Pdo[i] != 0; ++i)
                    s_apScalar[rau8Pdo[i] - 1](a_pArg);
        break;
    case 1:
        if (bGroupHead)
            callbackOutputFlags(a_pArg);
        break;
    case 2:
        if (bGroupHead)
            callbackSparkDurations(a_pArg);
        break;
    case 3:
        if (bGroupHead)
            callbackEnergyOutputs(a_pArg);
        break;
    case 4:
        if (bGroupHead)
            callbackFiringAngles(a_pArg);
        break;
    case 5:
        if (bGroupHead)
            callbackSecondaryVoltages(a_pArg);
        break;
    default:
        break;
    }
}

TUint16 CRyx3CommunicationHandler::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    releaseCOBs();
    const bool bSdo = RegisterCOB(TUint16(0x580 + getNodeId()));
    TUint16 u16Next = a_u16NextIndex;
    const bool bPdos = setPdoMappingLocal(u16Next, getLocalObdIndex(), m_LocalPdoTab, m_uPDO_ROWS, m_RemotePdoTab,
                                          m_uPDO_ROWS);
    m_bPdoMappingValid = bSdo && bPdos;
    return u16Next;
}

bool CRyx3CommunicationHandler::setRemoteSdoClient()
{
    TUint16 u16Heartbeat = 500;
    if (sdoTransfer(kSdoDownload, 0x1017, 0, &u16Heartbeat, 2) != 0) {
        qWarning() << "CRyx3CommunicationHandler::setRemoteSdoClient [1017-00]";
        return false;
    }
    for (unsigned int uRow = 0; uRow < m_uPDO_ROWS; ++uRow) {
        tPdoParam oRow = m_RemotePdoTab[uRow];
        oRow.m_u32CobId = m_LocalPdoTab[uRow].m_u32CobId + getNodeId();
        if (setRemotePdoMapping(oRow) != 0) {
            qWarning() << "CRyx3CommunicationHandler::setRemoteSdoClient" << true << oRow.m_u32CobId;
            return false;
        }
    }
    return true;
}

bool CRyx3CommunicationHandler::readConfiguration()
{
    TOutputConfiguration oConfiguration;
    if (!readOutputConfiguration(oConfiguration))
        m_poReinitTimer->start();
    return true;
}

bool CRyx3CommunicationHandler::readScheduleTiming(TUint8 a_u8Sub, TFloat32& a_rf32Timing)
{
    TUint8 u8Schedule = 0;
    {
        QMutexLocker oLock(&m_oLiveMutex);
        u8Schedule = TUint8(m_oLive.m_eSchedule);
    }
    qint16 i16Value = 0;
    if (sdoTransfer(kSdoUpload, u8Schedule == 1 ? 0x2240 : 0x2230, a_u8Sub, &i16Value, 2) != 0)
        return false;
    a_rf32Timing = i16Value * m_f32TIMING_POINT_SCALING;
    return true;
}

bool CRyx3CommunicationHandler::readMinimalTiming(TFloat32& a_rf32Timing)
{
    return readScheduleTiming(3, a_rf32Timing);
}

bool CRyx3CommunicationHandler::readMaximalTiming(TFloat32& a_rf32Timing)
{
    return readScheduleTiming(4, a_rf32Timing);
}

TLiveValues CRyx3CommunicationHandler::getLiveValues()
{
    QMutexLocker oLock(&m_oLiveMutex);
    TLiveValues oValues = m_oLive;
    oValues.m_tDeviceStatus = m_tDeviceStatus;
    oValues.m_oBankA = TBankValues{m_au16EnergiesA, m_af32FiringAnglesA, m_au16SparkDurationsA, m_af32VoltagesA};
    oValues.m_oBankB = TBankValues{m_au16EnergiesB, m_af32FiringAnglesB, m_au16SparkDurationsB, m_af32VoltagesB};
    return oValues;
}

void CRyx3CommunicationHandler::setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    TOutputConfiguration& roConfig = m_oOutputConfig;
    roConfig.m_u8Valid = 0;
    roConfig.m_u8NamedOutputs = 0;
    roConfig.m_u8OutputCount = m_iOUTPUTS;
    roConfig.m_u8BankMode = 1;
    roConfig.m_u8OutputsA = m_iOUTPUTS;
    roConfig.m_u8OutputsB = 0;
    roConfig.m_au16NameIndexA = QVector<TUint16>(m_iOUTPUTS, 0xFFFF);
    roConfig.m_au16NameIndexB.clear();
    roConfig.m_au8OutputA.resize(m_iOUTPUTS);
    roConfig.m_af32AngleA.resize(m_iOUTPUTS);
    for (int i = 0; i < m_iOUTPUTS; ++i) {
        roConfig.m_au8OutputA[i] = TUint8(i);
        roConfig.m_af32AngleA[i] = TFloat32(20 * (i + 1));
    }
    roConfig.m_af32AngleB.clear();
    m_bOutputConfigCached = false;
    a_roConfiguration = roConfig;
}

void CRyx3CommunicationHandler::limitOutputConfiguration()
{
    TOutputConfiguration& roConfig = m_oOutputConfig;
    roConfig.m_u8BankMode = 1;
    roConfig.m_u8OutputsA = qMin<TUint8>(roConfig.m_u8OutputsA, m_iOUTPUTS);
    roConfig.m_u8OutputsB = 0;
    roConfig.m_u8OutputCount = qMin<TUint8>(roConfig.m_u8OutputCount, m_iOUTPUTS);
    if (roConfig.m_af32AngleA.size() != roConfig.m_u8OutputsA) {
        roConfig.m_af32AngleA.resize(roConfig.m_u8OutputsA);
        roConfig.m_au16NameIndexA.resize(roConfig.m_u8OutputsA);
        roConfig.m_au8OutputA.resize(roConfig.m_u8OutputsA);
    }
    if (roConfig.m_af32AngleB.size() != roConfig.m_u8OutputsB) {
        roConfig.m_af32AngleB.resize(roConfig.m_u8OutputsB);
        roConfig.m_au16NameIndexB.resize(roConfig.m_u8OutputsB);
        roConfig.m_au8OutputB.resize(roConfig.m_u8OutputsB);
    }
}

// ---- Process-data callbacks.

int CRyx3CommunicationHandler::callbackSpeed(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    const TUint16 u16Speed = po->m_oRaw.m_u16Speed;
    {
        QMutexLocker oLock(&po->m_oLiveMutex);
        po->m_oLive.m_u16Speed = u16Speed;
    }
    emit po->evUpdateSpeed(u16Speed);
    return 0;
}

int CRyx3CommunicationHandler::callbackActiveSchedule(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    const ESchedule eSchedule = ESchedule(po->m_oRaw.m_u8ActiveSchedule);
    {
        QMutexLocker oLock(&po->m_oLiveMutex);
        po->m_oLive.m_eSchedule = eSchedule;
    }
    emit po->evUpdateActiveSchedule(eSchedule);
    return 0;
}

int CRyx3CommunicationHandler::callbackDeviceStatus(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    const quint64 u64Word = po->m_oRaw.m_u64DeviceStatus;
    if (u64Word == po->m_u64PreviousDeviceStatus)
        return 0;
    po->m_u64PreviousDeviceStatus = u64Word;
    TDeviceStatus tOld = 0;
    TDeviceStatus tNew = TDeviceStatus(u64Word & 0x07FF);
    {
        QMutexLocker oLock(&po->m_oLiveMutex);
        tOld = po->m_tDeviceStatus;
        po->m_tDeviceStatus = tNew;
    }
    emit po->evUpdateDeviceStatus(tNew);
    if (tNew & 0x0004)
        po->requestReinitialisation();
    const TDeviceStatus tRisen = TDeviceStatus(tNew & ~tOld);
    if (tRisen & 0x0008)
        po->logText(QStringLiteral("Self test"));
    if (tRisen & 0x0200)
        po->logText(QStringLiteral("Operational error"));
    if (tRisen & 0x0400)
        po->logText(QStringLiteral("System error"));
    return 0;
}

int CRyx3CommunicationHandler::callbackStatusFlags(void* a_pHandler)
{
    static const int s_aiWordBit[14] = {0, 1, 56, 57, 52, 53, 48, 40, 41, 8, 9, 10, 11, 12};
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    const quint64 u64Word = po->m_oRaw.m_u64StatusFlags;
    if (u64Word == po->m_u64PreviousStatusFlags)
        return 0;
    po->m_u64PreviousStatusFlags = u64Word;
    TStatusFlags tNew = 0;
    for (int i = 0; i < 14; ++i)
        if ((u64Word >> s_aiWordBit[i]) & 1u)
            tNew = TStatusFlags(tNew | (1u << i));
    TStatusFlags tOld = 0;
    {
        QMutexLocker oLock(&po->m_oLiveMutex);
        tOld = po->m_tStatusFlags;
        po->m_tStatusFlags = tNew;
    }
    emit po->evUpdateStatusFlags(tNew);
    const TStatusFlags tRisen = TStatusFlags(tNew & ~tOld);
    if (tRisen & 0x0004)
        po->logText(QStringLiteral("Status Warning"));
    if (tRisen & 0x0008)
        po->logText(QStringLiteral("Status Alert"));
    return 0;
}

int CRyx3CommunicationHandler::emitTiming(void* a_pHandler, int a_iTiming)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    const TFloat32 f32Value = po->m_oRaw.m_ai16Timing[a_iTiming] * m_f32TIMING_POINT_SCALING;
    TLiveValues& roLive = po->m_oLive;
    TFloat32* const apField[10] = {&roLive.m_f32GlobalTimingPoint,   &roLive.m_f32BaseTiming,
                                   &roLive.m_f32SpeedCurveTiming,    &roLive.m_f32AnalogVoltageTiming,
                                   &roLive.m_f32AnalogCurrentTiming, &roLive.m_f32PotentiometerTiming,
                                   &roLive.m_f32TimingCorrection,    &roLive.m_f32MinimalTiming,
                                   &roLive.m_f32MaximalTiming,       &roLive.m_f32AverageTiming};
    {
        QMutexLocker oLock(&po->m_oLiveMutex);
        *apField[a_iTiming] = f32Value;
    }
    switch (a_iTiming) {
    case eGlobal: emit po->evUpdateGlobalTimingPoint(f32Value); break;
    case eBase: emit po->evUpdateBaseTiming(f32Value); break;
    case eSpeedCurve: emit po->evUpdateSpeedCurveTiming(f32Value); break;
    case eAnalogVoltage: emit po->evUpdateAnalogVoltageTiming(f32Value); break;
    case eAnalogCurrent: emit po->evUpdateAnalogCurrentTiming(f32Value); break;
    case ePotentiometer: emit po->evUpdatePotentiometerTiming(f32Value); break;
    case eCorrection: emit po->evUpdateTimingCorrection(f32Value); break;
    case eMinimal: emit po->evUpdateMinimalTiming(f32Value); break;
    case eMaximal: emit po->evUpdateMaximalTiming(f32Value); break;
    default: emit po->evUpdateAverageTiming(f32Value); break;
    }
    return 0;
}

int CRyx3CommunicationHandler::callbackGlobalTimingPoint(void* a_pHandler) { return emitTiming(a_pHandler, eGlobal); }
int CRyx3CommunicationHandler::callbackBaseTiming(void* a_pHandler) { return emitTiming(a_pHandler, eBase); }
int CRyx3CommunicationHandler::callbackSpeedCurveTiming(void* a_pHandler) { return emitTiming(a_pHandler, eSpeedCurve); }
int CRyx3CommunicationHandler::callbackAnalogVoltageTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, eAnalogVoltage);
}
int CRyx3CommunicationHandler::callbackAnalogCurrentTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, eAnalogCurrent);
}
int CRyx3CommunicationHandler::callbackPotentiometerTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, ePotentiometer);
}
int CRyx3CommunicationHandler::callbackTimingCorrection(void* a_pHandler) { return emitTiming(a_pHandler, eCorrection); }
int CRyx3CommunicationHandler::callbackMinimalTiming(void* a_pHandler) { return emitTiming(a_pHandler, eMinimal); }
int CRyx3CommunicationHandler::callbackMaximalTiming(void* a_pHandler) { return emitTiming(a_pHandler, eMaximal); }
int CRyx3CommunicationHandler::callbackAverageTiming(void* a_pHandler) { return emitTiming(a_pHandler, eAverage); }

namespace {
// Converts a raw per-output array into its live vector under the lock; the signal gets a copy.
template <class TValue, class TConvert>
QVector<TValue> convertOutputs(QMutex& a_roMutex, QVector<TValue>& a_raLive, const TConvert& a_oConvert)
{
    QMutexLocker oLock(&a_roMutex);
    for (int i = 0; i < a_raLive.size(); ++i)
        a_raLive[i] = a_oConvert(i);
    return a_raLive;
}
} // namespace

int CRyx3CommunicationHandler::callbackOutputFlags(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    emit po->evUpdateIgnitionOutputsA(convertOutputs(po->m_oLiveMutex, po->m_aOutputFlagsA, [po](int i) {
        return TOutputFlags(po->m_oRaw.m_au8OutputStatus[i]
                            & (m_u16PRIMARY_OPEN | m_u16PRIMARY_SHORT | m_u16SECONDARY_OPEN | m_u16SECONDARY_SHORT));
    }));
    return 0;
}

int CRyx3CommunicationHandler::callbackSparkDurations(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    emit po->evUpdateSparkDurationsA(convertOutputs(po->m_oLiveMutex, po->m_au16SparkDurationsA, [po](int i) {
        return TUint16(po->m_oRaw.m_au8SparkDuration[i] * m_iSPARK_DURATION_SCALING_MICROSECONDS);
    }));
    return 0;
}

int CRyx3CommunicationHandler::callbackEnergyOutputs(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    emit po->evUpdateEnergyOutputA(convertOutputs(po->m_oLiveMutex, po->m_au16EnergiesA, [po](int i) {
        return TUint16(po->m_oRaw.m_au8SparkEnergy[i] * m_iENERGY_OUTPUT_SCALING_MILLIJOULE);
    }));
    return 0;
}

int CRyx3CommunicationHandler::callbackFiringAngles(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    emit po->evUpdateFiringAnglesA(convertOutputs(po->m_oLiveMutex, po->m_af32FiringAnglesA, [po](int i) {
        return po->m_oRaw.m_ai16FiringAngle[i] * m_f32TIMING_POINT_SCALING;
    }));
    return 0;
}

int CRyx3CommunicationHandler::callbackSecondaryVoltages(void* a_pHandler)
{
    CRyx3CommunicationHandler* po = handler(a_pHandler);
    emit po->evUpdateSecondaryVoltagesA(convertOutputs(po->m_oLiveMutex, po->m_af32VoltagesA, [po](int i) {
        return po->m_oRaw.m_au8Voltage[i] * m_f32VOLTAGES_SCALING_KV;
    }));
    return 0;
}

} // namespace NCANopen
} // namespace NCommunication
