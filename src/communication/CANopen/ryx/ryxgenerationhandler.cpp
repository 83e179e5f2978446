/*
 * Turns process data received over CANopen into scaled live values and Qt signals. start() sizes
 * the bank vectors, derives the PDO groups and attaches the node; during bring-up the stack is
 * given pointers into the raw image m_oRaw and onVariable as its callback. A reception then runs
 * from onVariable through the group lookup to the scalar or array callbacks, which convert raw
 * fields, store them under m_oLiveMutex and emit. getLiveValues() takes its snapshot under that
 * same mutex, while the output layout has its own, m_oLayoutMutex.
 */
#include "ryxgenerationhandler.h"

#include "communication/CANopen/stack/ccm.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace NCommunication {
namespace NCANopen {

namespace {

// The values are positions: they index m_ai16Timing in the raw image and apField in emitTiming,
// and raw entry i is sub-entry 5 + i of the first object. Reordering them here alone would send
// timings to the wrong field and signal.
enum ETiming {
    eGlobal, eBase, eSpeedCurve, eAnalogVoltage, eAnalogCurrent, ePotentiometer, eCorrection, eMinimal, eMaximal,
    eAverage
};

// The void pointer must come from a CRyxGenerationHandler pointer, as the this passed in
// setLocalPdoVariables does; the cast back does no adjustment for another class.
CRyxGenerationHandler* handler(void* a_pHandler)
{
    return static_cast<CRyxGenerationHandler*>(a_pHandler);
}

// Converts bank elements into a live vector under the lock; the signal gets a copy.
template <class TValue, class TConvert>
QVector<TValue> convert(std::mutex& a_roMutex, QVector<TValue>& a_raLive, int a_iCount, const TConvert& a_oConvert)
{
    // The return value is copied before the lock is released, so the signal carries one consistent
    // state and is emitted with the mutex free.
    std::lock_guard<std::mutex> oLock(a_roMutex);
    // Elements from a_iCount on keep their previous value, and a count above the vector's size is
    // cut to that size.
    const int iCount = qMin(a_iCount, a_raLive.size());
    for (int i = 0; i < iCount; ++i)
        a_raLive[i] = a_oConvert(i);
    return a_raLive;
}

} // namespace

// Only stores the tables and clears the state. The node is not attached yet, because the bring-up
// calls virtual methods of the generation; that is left to start().
CRyxGenerationHandler::CRyxGenerationHandler(TUint a_u32ExpectedDeviceId, const char* a_pcName,
                                             const tPdoParam* a_pLocalTab, const tPdoParam* a_pRemoteTab,
                                             unsigned int a_uRows)
    : CRyxCommonHandler(a_u32ExpectedDeviceId), m_pcName(a_pcName), m_oRaw()
{
    m_pLocalPdoTab = a_pLocalTab;
    m_pRemotePdoTab = a_pRemoteTab;
    m_uPdoRows = a_uRows;
    // Bytes of 0xFF make each qint16 entry -1, which onVariable reads as "no group starts here".
    std::memset(m_aai16RunOf, 0xFF, sizeof(m_aai16RunOf));
}

CRyxGenerationHandler::~CRyxGenerationHandler()
{
    // The stack writes the raw image and runs the callbacks until the node is gone from it: leave it before
    // the members go.
    if (getState() != eStep_Detached)
        detach();
}

// The order matters: the output counts feed rawPosition() and the default layout, the flag vectors
// must have their size before buildRuns() searches them, and attach() comes last because callbacks
// may use all of it from then on.
void CRyxGenerationHandler::start(NConfig::eDeviceType a_eModel, TUint8 a_u8NodeId, TUint16 a_u16ObdIndex,
                                  int a_iOutputsA, int a_iOutputsB, int a_iNames)
{
    m_iOutputsA = a_iOutputsA;
    m_iOutputsB = a_iOutputsB;
    {
        // The lock ends with this block, since applyDefaultLayout() takes the same non-recursive
        // mutex further down.
        std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
        m_oOutputConfig.m_aoNames = QVector<TOutputName>(a_iNames, TOutputName{});
    }
    m_af32FiringAnglesA = QVector<TFloat32>(a_iOutputsA, 0.0f);
    m_au16EnergiesA = QVector<TUint16>(a_iOutputsA, 0);
    m_au16SparkDurationsA = QVector<TUint16>(a_iOutputsA, 0);
    m_af32VoltagesA = QVector<TFloat32>(a_iOutputsA, 0.0f);
    m_aOutputFlagsA = QVector<TOutputFlags>(a_iOutputsA, 0);
    m_af32FiringAnglesB = QVector<TFloat32>(a_iOutputsB, 0.0f);
    m_au16EnergiesB = QVector<TUint16>(a_iOutputsB, 0);
    m_au16SparkDurationsB = QVector<TUint16>(a_iOutputsB, 0);
    m_af32VoltagesB = QVector<TFloat32>(a_iOutputsB, 0.0f);
    m_aOutputFlagsB = QVector<TOutputFlags>(a_iOutputsB, 0);
    buildRuns();
    TOutputConfiguration oDefault;
    // Called for its effect on the stored layout m_oOutputConfig; the copy handed back in oDefault
    // is not used.
    setDefaultOutputConfiguration(oDefault);

    TNodeConfig oConfig;
    oConfig.m_u8NodeId = a_u8NodeId;
    oConfig.m_iDeviceClass = NConfig::eDeviceClass_IgnitionController;
    oConfig.m_eDeviceType = a_eModel;
    oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
    oConfig.m_poNodeObject = this;
    attach(oConfig);
}

// Inverts rawPosition() by trying the elements of both banks; sub-entries count from 1, raw
// positions from 0. With 12 outputs per bank, sub 17 is raw position 16, which is element 8 of
// bank A, and sub 21 is position 20, element 8 of bank B. A sub-entry that feeds no output gives
// 0.
int CRyxGenerationHandler::bankOfSub(int a_iSub) const
{
    for (int i = 0; i < m_aOutputFlagsA.size(); ++i)
        if (rawPosition(0, i) == a_iSub - 1)
            return eBank_A;
    for (int i = 0; i < m_aOutputFlagsB.size(); ++i)
        if (rawPosition(1, i) == a_iSub - 1)
            return eBank_B;
    return 0;
}

// Example: a row mapping object 1 with subs 1 to 8 becomes one run of eight subs, filed under
// object 1, sub 1. When the stack reports that pair, onVariable finds the whole group through
// m_aai16RunOf.
void CRyxGenerationHandler::buildRuns()
{
    // The stack reports a received PDO once per group of consecutive entries of one object, with the group's
    // first sub-entry. Which values such a group carries follows from the panel-side table, so it is worked
    // out here once and the receive path only looks it up.
    m_aRuns.clear();
    for (unsigned int uRow = 0; uRow < m_uPdoRows; ++uRow) {
        const tPdoParam& roRow = m_pLocalPdoTab[uRow];
        // The limit of eight matches the room in m_au8Subs of a run.
        for (int i = 0; i < roRow.m_u8MapCount && i < 8; ++i) {
            // A mapping entry holds the object in its upper 16 bits and the sub-entry in the next
            // 8. The object is an offset from the local dictionary index here, not an absolute
            // index, which is why it can be compared with 6 and used as an array row.
            const int iObject = int(roRow.m_au32Mapping[i] >> 16);
            const TUint8 u8Sub = TUint8(roRow.m_au32Mapping[i] >> 8);
            // Keeps both indexes inside m_aai16RunOf, which has rows 0 to 6 and columns 0 to 24.
            if (iObject > 6 || u8Sub > m_iMAX_ARRAY)
                continue;
            // The first entry of a row opens a new run even if the previous row ended with the
            // same object, as the rows are separate PDOs.
            const bool bContinues = i > 0 && int(roRow.m_au32Mapping[i - 1] >> 16) == iObject && !m_aRuns.empty();
            if (!bContinues) {
                m_aRuns.push_back(TRun{TUint8(iObject), 0, {}, 0});
                // Filed under the first sub-entry alone, the one the stack reports. If two groups
                // start with the same object and sub-entry, the later one replaces the earlier in
                // this lookup.
                m_aai16RunOf[iObject][u8Sub] = qint16(m_aRuns.size() - 1);
            }
            TRun& roRun = m_aRuns.back();
            roRun.m_au8Subs[roRun.m_u8Count++] = u8Sub;
            // Objects 1 to 5 are the per-output arrays. A group can touch both banks: with 8
            // outputs each, subs 7 to 10 collect the mask 1 | 2 = 3, and both banks are converted
            // on reception.
            if (iObject >= 1 && iObject <= 5)
                roRun.m_u8Banks = TUint8(roRun.m_u8Banks | bankOfSub(u8Sub));
        }
    }
}

// a_iObject is the offset from the handler's local dictionary index, and a_u8Size is in bytes and
// must match the field behind a_pData, since the stack writes through that pointer.
void CRyxGenerationHandler::addVariable(std::vector<tVarParam>& a_raTable, int a_iObject, TUint8 a_u8Sub,
                                        TUint8 a_u8Size, void* a_pData) const
{
    a_raTable.push_back(tVarParam{TUint16(getLocalObdIndex() + a_iObject), a_u8Sub, a_u8Size, a_pData});
}

// Sub-entry numbers and object offsets declared here must agree with the callback tables in
// onVariable and with the mapping in the panel-side PDO table. The number of subs per array must
// stay within m_iMAX_ARRAY, the size of the raw arrays.
void CRyxGenerationHandler::buildVariableTable(std::vector<tVarParam>& a_raTable)
{
    const int iSubs = arraySubs();
    addVariable(a_raTable, 0, 1, 2, &m_oRaw.m_u16Speed);
    addVariable(a_raTable, 0, 2, 1, &m_oRaw.m_u8ActiveSchedule);
    addVariable(a_raTable, 0, 3, 8, &m_oRaw.m_u64DeviceStatus);
    addVariable(a_raTable, 0, 4, 8, &m_oRaw.m_u64StatusFlags);
    // Timing i sits at sub 5 + i, so the ten timings take subs 5 to 14, global first and average
    // last.
    for (int i = 0; i < 10; ++i)
        addVariable(a_raTable, 0, TUint8(5 + i), 2, &m_oRaw.m_ai16Timing[i]);
    // Sub n is written to element n - 1, the position that rawPosition() counts in. The four
    // arrays that follow use the same numbering.
    for (int i = 0; i < iSubs; ++i)
        addVariable(a_raTable, 1, TUint8(i + 1), 1, &m_oRaw.m_au8OutputStatus[i]);
    for (int i = 0; i < iSubs; ++i)
        addVariable(a_raTable, 2, TUint8(i + 1), 1, &m_oRaw.m_au8SparkDuration[i]);
    for (int i = 0; i < iSubs; ++i)
        addVariable(a_raTable, 3, TUint8(i + 1), 1, &m_oRaw.m_au8SparkEnergy[i]);
    for (int i = 0; i < iSubs; ++i)
        addVariable(a_raTable, 4, TUint8(i + 1), 2, &m_oRaw.m_ai16FiringAngle[i]);
    for (int i = 0; i < iSubs; ++i)
        addVariable(a_raTable, 5, TUint8(i + 1), 1, &m_oRaw.m_au8Voltage[i]);
}

int CRyxGenerationHandler::setLocalPdoVariables()
{
    std::vector<tVarParam> aTable;
    // Room for the largest table built by the base version: 14 scalars and five arrays of 24, 134
    // entries.
    aTable.reserve(14 + 5 * m_iMAX_ARRAY);
    buildVariableTable(aTable);
    // Inside a stack (re-)initialisation with the stack mutex held: the stack directly.
    return CcmDefineVarTab(aTable.data(), TUint(aTable.size()), &CRyxGenerationHandler::onVariable, this);
}

// Entry point for a received group. It turns the dictionary index back into an object offset,
// looks up the run by its first sub-entry and calls the callbacks for the values the run carries;
// a pair without a run is ignored.
void CRyxGenerationHandler::onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex)
{
    using TCallback = int (*)(void*);
    using TArrayCallback = int (*)(void*, int);
    // Ordered by sub-entry, so sub 1 is at position 0; the order must follow buildVariableTable.
    static const TCallback s_apScalar[14] = {
        callbackSpeed,          callbackActiveSchedule,     callbackDeviceStatus,        callbackStatusFlags,
        callbackGlobalTimingPoint, callbackBaseTiming,      callbackSpeedCurveTiming,    callbackAnalogVoltageTiming,
        callbackAnalogCurrentTiming, callbackPotentiometerTiming, callbackTimingCorrection, callbackMinimalTiming,
        callbackMaximalTiming,  callbackAverageTiming};
    // Ordered by object, 1 to 5, in the same order as the arrays in buildVariableTable.
    static const TArrayCallback s_apArray[5] = {callbackOutputFlags, callbackSparkDurations, callbackEnergyOutputs,
                                                callbackFiringAngles, callbackSecondaryVoltages};
    CRyxGenerationHandler* poHandler = handler(a_pArg);
    const int iObject = int(a_u16Index) - int(poHandler->getLocalObdIndex());
    // The offset is computed in int so that an index below the local base turns negative and is
    // rejected instead of wrapping round.
    if (iObject < 0 || iObject > 6 || a_u8SubIndex > m_iMAX_ARRAY)
        return;
    const int iRun = poHandler->m_aai16RunOf[iObject][a_u8SubIndex];
    if (iRun < 0)
        return;
    const TRun& roRun = poHandler->m_aRuns[size_t(iRun)];
    if (iObject == 0) {
        // One report stands for the whole group: a run of subs 5 to 8 reported with sub 5 calls
        // four timing callbacks.
        for (int i = 0; i < roRun.m_u8Count; ++i)
            if (roRun.m_au8Subs[i] >= 1 && roRun.m_au8Subs[i] <= 14)
                s_apScalar[roRun.m_au8Subs[i] - 1](a_pArg);
    } else if (iObject == 6) {
        // The 100-series' two status words stand in for the 64-bit words.
        for (int i = 0; i < roRun.m_u8Count; ++i) {
            // The callbacks end in the virtual decode methods, so a generation that uses these
            // words can override how they are decoded without changing the dispatch.
            if (roRun.m_au8Subs[i] == 1)
                callbackDeviceStatus(a_pArg);
            else if (roRun.m_au8Subs[i] == 2)
                callbackStatusFlags(a_pArg);
        }
    } else if (roRun.m_u8Banks != 0) {
        // A single call covers the group, with the mask telling which banks to convert. A mask of
        // 0 means that no output uses these sub-entries, so nothing is emitted.
        s_apArray[iObject - 1](a_pArg, roRun.m_u8Banks);
    }
}

TUint16 CRyxGenerationHandler::setLocalPdoMapping(TUint16 a_u16NextIndex)
{
    releaseCOBs();
    // 0x580 plus the node id is the CANopen default identifier of a node's SDO responses, for
    // example 0x585 for node 5.
    const bool bSdo = RegisterCOB(TUint16(0x580 + getNodeId()));
    TUint16 u16Next = a_u16NextIndex;
    // Runs even if the SDO registration failed, so u16Next still moves on for the caller; the
    // result of both steps is kept in m_bPdoMappingValid rather than returned.
    const bool bPdos = setPdoMappingLocal(u16Next, getLocalObdIndex(), m_pLocalPdoTab, m_uPdoRows, m_pRemotePdoTab,
                                          m_uPdoRows);
    m_bPdoMappingValid = bSdo && bPdos;
    return u16Next;
}

// Configures the controller over SDO: its heartbeat first, then its transmit PDOs one row at a
// time. The first failure ends the step with false, and rows already written stay as they are.
bool CRyxGenerationHandler::setRemoteSdoClient()
{
    // Object 0x1017 is the producer heartbeat time in milliseconds, so the controller is asked to
    // send one every half second.
    TUint16 u16Heartbeat = 500;
    if (sdoTransfer(kSdoDownload, 0x1017, 0, &u16Heartbeat, 2) != 0) {
        if (warnsOnHeartbeat())
            qWarning("%s::setRemoteSdoClient [1017-00]", m_pcName);
        return false;
    }
    for (unsigned int uRow = 0; uRow < m_uPdoRows; ++uRow) {
        tPdoParam oRow = m_pRemotePdoTab[uRow];
        // The controller must send on the identifier the panel listens to, so it is taken from the
        // panel-side row plus the node id: 0x180 for node 5 gives 0x185. This pairs the two tables
        // by row number, and the change goes into a copy because the table is const.
        oRow.m_u32CobId = m_pLocalPdoTab[uRow].m_u32CobId + getNodeId();
        if (setRemotePdoMapping(oRow) != 0) {
            warnRemotePdo(oRow);
            return false;
        }
    }
    return true;
}

// Returns true even when the layout cannot be read: the failure does not stop the bring-up but
// starts the reinitialisation timer.
bool CRyxGenerationHandler::readConfiguration()
{
    TOutputConfiguration oConfiguration;
    if (readOutputConfiguration(oConfiguration))
        return true;
    // The bring-up step runs in the bring-up worker; the timer belongs to the GUI thread.
    if (QThread::currentThread() == m_poReinitTimer->thread())
        m_poReinitTimer->start();
    else
        QMetaObject::invokeMethod(m_poReinitTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    return true;
}

// Reads one limit of the schedule that is active now, from object 0x2240 for schedule 1 and 0x2230
// for any other value. If the transfer fails, a_rf32Timing is left untouched.
bool CRyxGenerationHandler::readScheduleTiming(TUint8 a_u8Sub, TFloat32& a_rf32Timing)
{
    TUint8 u8Schedule = 0;
    {
        // The schedule is copied out so that the lock is not held during the SDO transfer, which
        // would keep the receive callbacks waiting.
        std::lock_guard<std::mutex> oLock(m_oLiveMutex);
        u8Schedule = TUint8(m_oLive.m_eSchedule);
    }
    qint16 i16Value = 0;
    if (sdoTransfer(kSdoUpload, u8Schedule == 1 ? 0x2240 : 0x2230, a_u8Sub, &i16Value, 2) != 0)
        return false;
    a_rf32Timing = i16Value * m_f32TIMING_POINT_SCALING;
    return true;
}

bool CRyxGenerationHandler::readMinimalTiming(TFloat32& a_rf32Timing)
{
    return readScheduleTiming(3, a_rf32Timing);
}

bool CRyxGenerationHandler::readMaximalTiming(TFloat32& a_rf32Timing)
{
    return readScheduleTiming(4, a_rf32Timing);
}

TLiveValues CRyxGenerationHandler::getLiveValues()
{
    // One lock over all the copies keeps scalars, status and banks from being changed by a
    // callback halfway through.
    std::lock_guard<std::mutex> oLock(m_oLiveMutex);
    TLiveValues oValues = m_oLive;
    oValues.m_tDeviceStatus = m_tDeviceStatus;
    // Filled by position: energies, angles, durations, voltages. Energies and durations have the
    // same vector type, so swapping them would compile unnoticed.
    oValues.m_oBankA = TBankValues{m_au16EnergiesA, m_af32FiringAnglesA, m_au16SparkDurationsA, m_af32VoltagesA};
    oValues.m_oBankB = TBankValues{m_au16EnergiesB, m_af32FiringAnglesB, m_au16SparkDurationsB, m_af32VoltagesB};
    return oValues;
}

// ---- Output layout helpers.

void CRyxGenerationHandler::setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    applyDefaultLayout(a_roConfiguration, 2, m_iOutputsA, m_iOutputsB, 0.0f, 0.0f);
}

void CRyxGenerationHandler::limitOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    // The limits are the counts given to start(), with their sum as the limit for the total.
    clampLayout(a_roConfiguration, m_iOutputsA, m_iOutputsB, m_iOutputsA + m_iOutputsB);
}

// Rewrites the stored layout under the layout mutex and hands a copy to the caller, who must not
// hold that mutex already.
void CRyxGenerationHandler::applyDefaultLayout(TOutputConfiguration& a_roConfiguration, TUint8 a_u8BankMode,
                                               int a_iOutputsA, int a_iOutputsB, TFloat32 a_f32FirstAngle,
                                               TFloat32 a_f32AngleStep)
{
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    TOutputConfiguration& roConfig = m_oOutputConfig;
    roConfig.m_u8Valid = 0;
    roConfig.m_u8NamedOutputs = 0;
    roConfig.m_u8OutputCount = TUint8(a_iOutputsA + a_iOutputsB);
    roConfig.m_u8BankMode = a_u8BankMode;
    roConfig.m_u8OutputsA = TUint8(a_iOutputsA);
    roConfig.m_u8OutputsB = TUint8(a_iOutputsB);
    roConfig.m_au16NameIndexA = QVector<TUint16>(a_iOutputsA, 0xFFFF);
    roConfig.m_au16NameIndexB = QVector<TUint16>(a_iOutputsB, 0xFFFF);
    roConfig.m_au8OutputA.resize(a_iOutputsA);
    roConfig.m_af32AngleA.resize(a_iOutputsA);
    // Bank A gets ascending output numbers from 0 and evenly spaced angles: a first angle of 10
    // and a step of 45 give 10, 55, 100 and so on. Bank B's angles are set to 0 further down.
    for (int i = 0; i < a_iOutputsA; ++i) {
        roConfig.m_au8OutputA[i] = TUint8(i);
        roConfig.m_af32AngleA[i] = a_f32FirstAngle + a_f32AngleStep * TFloat32(i);
    }
    if (a_iOutputsB > 0) {
        roConfig.m_au8OutputB.resize(a_iOutputsB);
        for (int i = 0; i < a_iOutputsB; ++i)
            roConfig.m_au8OutputB[i] = TUint8(i);
    }
    roConfig.m_af32AngleB = QVector<TFloat32>(a_iOutputsB, 0.0f);
    m_bOutputConfigCached = false;
    a_roConfiguration = roConfig;
}

// Works on the caller's structure alone and takes no lock. A bank count of 10 with a limit of 8
// becomes 8, and the bank's three tables are cut to match; tables that have to grow get zeros in
// the new places.
void CRyxGenerationHandler::clampLayout(TOutputConfiguration& a_roConfiguration, int a_iMaxA, int a_iMaxB,
                                        int a_iMaxCount)
{
    TOutputConfiguration& roConfig = a_roConfiguration;
    roConfig.m_u8OutputsA = TUint8(qMin<int>(roConfig.m_u8OutputsA, a_iMaxA));
    roConfig.m_u8OutputsB = TUint8(qMin<int>(roConfig.m_u8OutputsB, a_iMaxB));
    // The total is limited on its own and is not recomputed from the two bank counts.
    roConfig.m_u8OutputCount = TUint8(qMin<int>(roConfig.m_u8OutputCount, a_iMaxCount));
    // The angle table's size stands for all three tables of the bank, so they have to be kept at
    // equal length.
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

// ---- Status words.

TDeviceStatus CRyxGenerationHandler::applyDeviceStatus(TDeviceStatus a_tNew, bool a_bEmitAlways)
{
    TDeviceStatus tOld = 0;
    {
        // Reading the old value and storing the new one under one lock gives the caller a matching
        // pair for finding risen bits.
        std::lock_guard<std::mutex> oLock(m_oLiveMutex);
        tOld = m_tDeviceStatus;
        m_tDeviceStatus = a_tNew;
    }
    // Emitted after the lock is released: a directly connected slot that calls getLiveValues()
    // would otherwise lock the same mutex twice.
    if (a_bEmitAlways || a_tNew != tOld)
        emit evUpdateDeviceStatus(a_tNew);
    return tOld;
}

TStatusFlags CRyxGenerationHandler::applyStatusFlags(TStatusFlags a_tNew, bool a_bEmitAlways)
{
    TStatusFlags tOld = 0;
    {
        std::lock_guard<std::mutex> oLock(m_oLiveMutex);
        tOld = m_tStatusFlags;
        m_tStatusFlags = a_tNew;
    }
    if (a_bEmitAlways || a_tNew != tOld)
        emit evUpdateStatusFlags(a_tNew);
    return tOld;
}

void CRyxGenerationHandler::actOnDeviceStatus(TDeviceStatus a_tOld, TDeviceStatus a_tNew)
{
    // Acts on the bit being set, not on its rise, so a further changed word that still has the bit
    // requests again. The log entries below need a rise: from 0x0008 to 0x0208 the risen bits are
    // 0x0200, and the self test is not logged a second time.
    if (a_tNew & 0x0004)
        requestReinitialisation();
    const TDeviceStatus tRisen = TDeviceStatus(a_tNew & ~a_tOld);
    // The controller's status entries stay in English in every language, as its flags' entries below.
    if (tRisen & 0x0008)
        logText(QStringLiteral("Self test"));
    if (tRisen & 0x0200)
        logText(QStringLiteral("Operational error"));
    if (tRisen & 0x0400)
        logText(QStringLiteral("System error"));
}

void CRyxGenerationHandler::logRisingFlags(TStatusFlags a_tOld, TStatusFlags a_tNew)
{
    const TStatusFlags tRisen = TStatusFlags(a_tNew & ~a_tOld);
    if (tRisen & 0x0004)
        logText(QStringLiteral("Status Warning"));
    if (tRisen & 0x0008)
        logText(QStringLiteral("Status Alert"));
}

// Compares the full 64-bit word, so a repeated word does nothing. The status proper is the low 11
// bits; a change above them still emits the signal, with the same status value.
void CRyxGenerationHandler::decodeDeviceStatus()
{
    const quint64 u64Word = m_oRaw.m_u64DeviceStatus;
    if (u64Word == m_u64PreviousDeviceStatus)
        return;
    m_u64PreviousDeviceStatus = u64Word;
    const TDeviceStatus tNew = TDeviceStatus(u64Word & 0x07FF);
    actOnDeviceStatus(applyDeviceStatus(tNew, true), tNew);
}

void CRyxGenerationHandler::decodeStatusFlags()
{
    // Position i is the flag's bit in TStatusFlags, the entry its bit in the controller's word.
    // Bit 56 is at position 2 and so becomes 0x0004, which logRisingFlags logs as a warning; bit
    // 57 becomes 0x0008, the alert.
    static const int s_aiWordBit[14] = {0, 1, 56, 57, 52, 53, 48, 40, 41, 8, 9, 10, 11, 12};
    const quint64 u64Word = m_oRaw.m_u64StatusFlags;
    if (u64Word == m_u64PreviousStatusFlags)
        return;
    m_u64PreviousStatusFlags = u64Word;
    TStatusFlags tNew = 0;
    for (int i = 0; i < 14; ++i)
        if ((u64Word >> s_aiWordBit[i]) & 1u)
            tNew = TStatusFlags(tNew | (1u << i));
    logRisingFlags(applyStatusFlags(tNew, true), tNew);
}

// ---- Process-data callbacks.

int CRyxGenerationHandler::callbackSpeed(void* a_pHandler)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    // Taken once into a local, so the stored value and the signal agree even if the stack writes
    // again in between.
    const TUint16 u16Speed = po->m_oRaw.m_u16Speed;
    {
        std::lock_guard<std::mutex> oLock(po->m_oLiveMutex);
        po->m_oLive.m_u16Speed = u16Speed;
    }
    emit po->evUpdateSpeed(u16Speed);
    return 0;
}

int CRyxGenerationHandler::callbackActiveSchedule(void* a_pHandler)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const ESchedule eSchedule = ESchedule(po->m_oRaw.m_u8ActiveSchedule);
    {
        std::lock_guard<std::mutex> oLock(po->m_oLiveMutex);
        // readScheduleTiming() later uses this value to choose which object to read.
        po->m_oLive.m_eSchedule = eSchedule;
    }
    emit po->evUpdateActiveSchedule(eSchedule);
    return 0;
}

int CRyxGenerationHandler::callbackDeviceStatus(void* a_pHandler)
{
    handler(a_pHandler)->decodeDeviceStatus();
    return 0;
}

int CRyxGenerationHandler::callbackStatusFlags(void* a_pHandler)
{
    handler(a_pHandler)->decodeStatusFlags();
    return 0;
}

// Shared body of the ten timing callbacks. a_iTiming must be 0 to 9, as it indexes both the raw
// array and apField unchecked; the raw value is signed, so negative timings keep their sign.
int CRyxGenerationHandler::emitTiming(void* a_pHandler, int a_iTiming)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const TFloat32 f32Value = po->m_oRaw.m_ai16Timing[a_iTiming] * m_f32TIMING_POINT_SCALING;
    TLiveValues& roLive = po->m_oLive;
    // Only addresses are collected here; the write through them happens under the lock. The order
    // must follow ETiming.
    TFloat32* const apField[10] = {&roLive.m_f32GlobalTimingPoint,   &roLive.m_f32BaseTiming,
                                   &roLive.m_f32SpeedCurveTiming,    &roLive.m_f32AnalogVoltageTiming,
                                   &roLive.m_f32AnalogCurrentTiming, &roLive.m_f32PotentiometerTiming,
                                   &roLive.m_f32TimingCorrection,    &roLive.m_f32MinimalTiming,
                                   &roLive.m_f32MaximalTiming,       &roLive.m_f32AverageTiming};
    {
        std::lock_guard<std::mutex> oLock(po->m_oLiveMutex);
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

// The dispatch table in onVariable holds functions that take nothing but the handler, so each
// timing needs its own function to supply the index.
int CRyxGenerationHandler::callbackGlobalTimingPoint(void* a_pHandler) { return emitTiming(a_pHandler, eGlobal); }
int CRyxGenerationHandler::callbackBaseTiming(void* a_pHandler) { return emitTiming(a_pHandler, eBase); }
int CRyxGenerationHandler::callbackSpeedCurveTiming(void* a_pHandler) { return emitTiming(a_pHandler, eSpeedCurve); }
int CRyxGenerationHandler::callbackAnalogVoltageTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, eAnalogVoltage);
}
int CRyxGenerationHandler::callbackAnalogCurrentTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, eAnalogCurrent);
}
int CRyxGenerationHandler::callbackPotentiometerTiming(void* a_pHandler)
{
    return emitTiming(a_pHandler, ePotentiometer);
}
int CRyxGenerationHandler::callbackTimingCorrection(void* a_pHandler) { return emitTiming(a_pHandler, eCorrection); }
int CRyxGenerationHandler::callbackMinimalTiming(void* a_pHandler) { return emitTiming(a_pHandler, eMinimal); }
int CRyxGenerationHandler::callbackMaximalTiming(void* a_pHandler) { return emitTiming(a_pHandler, eMaximal); }
int CRyxGenerationHandler::callbackAverageTiming(void* a_pHandler) { return emitTiming(a_pHandler, eAverage); }

int CRyxGenerationHandler::callbackOutputFlags(void* a_pHandler, int a_iBanks)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    // The outer lambda fixes the bank, the inner one gives the value of element i and is run by
    // convert() under the lock. The mask drops status bits other than the four primary and
    // secondary faults.
    const auto flags = [po](int a_iBank) {
        return [po, a_iBank](int i) {
            return TOutputFlags(po->m_oRaw.m_au8OutputStatus[po->rawPosition(a_iBank, i)]
                                & (m_u16PRIMARY_OPEN | m_u16PRIMARY_SHORT | m_u16SECONDARY_OPEN
                                   | m_u16SECONDARY_SHORT));
        };
    };
    if (a_iBanks & eBank_A)
        emit po->evUpdateIgnitionOutputsA(
            convert(po->m_oLiveMutex, po->m_aOutputFlagsA, po->convertedOutputFlags(), flags(0)));
    // Bank B converts its full vector, while bank A stops at convertedOutputFlags(), which a
    // generation may lower.
    if (a_iBanks & eBank_B)
        emit po->evUpdateIgnitionOutputsB(
            convert(po->m_oLiveMutex, po->m_aOutputFlagsB, po->m_aOutputFlagsB.size(), flags(1)));
    return 0;
}

// The whole bank is converted again even if the group carried a few of its outputs; the others
// come out with the value last received. A bank spread over several groups therefore emits once
// per group.
int CRyxGenerationHandler::callbackSparkDurations(void* a_pHandler, int a_iBanks)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const auto durations = [po](int a_iBank) {
        return [po, a_iBank](int i) {
            return TUint16(po->m_oRaw.m_au8SparkDuration[po->rawPosition(a_iBank, i)]
                           * m_iSPARK_DURATION_SCALING_MICROSECONDS);
        };
    };
    if (a_iBanks & eBank_A)
        emit po->evUpdateSparkDurationsA(
            convert(po->m_oLiveMutex, po->m_au16SparkDurationsA, po->m_au16SparkDurationsA.size(), durations(0)));
    if (a_iBanks & eBank_B)
        emit po->evUpdateSparkDurationsB(
            convert(po->m_oLiveMutex, po->m_au16SparkDurationsB, po->m_au16SparkDurationsB.size(), durations(1)));
    return 0;
}

int CRyxGenerationHandler::callbackEnergyOutputs(void* a_pHandler, int a_iBanks)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const auto energies = [po](int a_iBank) {
        return [po, a_iBank](int i) {
            // The raw byte is promoted to int before the multiplication, so the product does not
            // wrap at 255 and is narrowed to 16 bits afterwards.
            return TUint16(po->m_oRaw.m_au8SparkEnergy[po->rawPosition(a_iBank, i)]
                           * m_iENERGY_OUTPUT_SCALING_MILLIJOULE);
        };
    };
    if (a_iBanks & eBank_A)
        emit po->evUpdateEnergyOutputA(
            convert(po->m_oLiveMutex, po->m_au16EnergiesA, po->m_au16EnergiesA.size(), energies(0)));
    if (a_iBanks & eBank_B)
        emit po->evUpdateEnergyOutputB(
            convert(po->m_oLiveMutex, po->m_au16EnergiesB, po->m_au16EnergiesB.size(), energies(1)));
    return 0;
}

int CRyxGenerationHandler::callbackFiringAngles(void* a_pHandler, int a_iBanks)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const auto angles = [po](int a_iBank) {
        return [po, a_iBank](int i) {
            // Angles arrive as signed 16-bit values and share the scaling of the timing points.
            return po->m_oRaw.m_ai16FiringAngle[po->rawPosition(a_iBank, i)] * m_f32TIMING_POINT_SCALING;
        };
    };
    if (a_iBanks & eBank_A)
        emit po->evUpdateFiringAnglesA(
            convert(po->m_oLiveMutex, po->m_af32FiringAnglesA, po->m_af32FiringAnglesA.size(), angles(0)));
    if (a_iBanks & eBank_B)
        emit po->evUpdateFiringAnglesB(
            convert(po->m_oLiveMutex, po->m_af32FiringAnglesB, po->m_af32FiringAnglesB.size(), angles(1)));
    return 0;
}

int CRyxGenerationHandler::callbackSecondaryVoltages(void* a_pHandler, int a_iBanks)
{
    CRyxGenerationHandler* po = handler(a_pHandler);
    const auto voltages = [po](int a_iBank) {
        return [po, a_iBank](int i) {
            return po->m_oRaw.m_au8Voltage[po->rawPosition(a_iBank, i)] * m_f32VOLTAGES_SCALING_KV;
        };
    };
    // As in the other array callbacks, the lock is taken separately for each bank, so a snapshot
    // taken between the two can hold a new bank A beside the previous bank B.
    if (a_iBanks & eBank_A)
        emit po->evUpdateSecondaryVoltagesA(
            convert(po->m_oLiveMutex, po->m_af32VoltagesA, po->m_af32VoltagesA.size(), voltages(0)));
    if (a_iBanks & eBank_B)
        emit po->evUpdateSecondaryVoltagesB(
            convert(po->m_oLiveMutex, po->m_af32VoltagesB, po->m_af32VoltagesB.size(), voltages(1)));
    return 0;
}

} // namespace NCANopen
} // namespace NCommunication
