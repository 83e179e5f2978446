/*
 * Describes a controller with a single bank of eight outputs to the shared generation handler. Two
 * parallel PDO tables say which controller objects arrive in which local variables, and
 * buildVariableTable binds those variables to the fields of m_oRaw. The two decode methods turn
 * the raw status words into the device status and one common set of flags, each of them changing
 * only its own bits. getLiveValues copies the converted values out under m_oLiveMutex, and the
 * layout methods hold the configuration to one bank.
 */
#include "ryx100communicationhandler.h"

#include "ryxpdorows.h"
#include "communication/CANopen/stack/copdefs.h"

#include <QDebug>

namespace NCommunication {
namespace NCANopen {

using NRyxPdo::local;
using NRyxPdo::map;
using NRyxPdo::remote;

// The controller's PDO parameters 0x1807 and 0x180A are not used.
const tPdoParam CRyx100CommunicationHandler::m_RemotePdoTab[m_uPDO_ROWS] = {
    remote(0x1800, 0x180, 254, 20000, 2, map(0x2700, 8, 16), map(0x2700, 7, 16)),
    remote(0x1801, 0x200, 254, 20000, 1, map(0x2701, 1, 32)),
    remote(0x1802, 0x280, 254, 20000, 1, map(0x2701, 2, 32)),
    remote(0x1803, 0x300, 254, 20000, 2, map(0x2700, 3, 16), map(0x2700, 5, 16)),
    remote(0x1804, 0x380, 254, 20000, 2, map(0x2700, 2, 16), map(0x2800, 1, 16)),
    remote(0x1805, 0x400, 254, 20000, 8, map(0x2728, 1, 8), map(0x2728, 2, 8), map(0x2728, 3, 8), map(0x2728, 4, 8),
           map(0x2728, 5, 8), map(0x2728, 6, 8), map(0x2728, 7, 8), map(0x2728, 8, 8)),
    remote(0x1806, 0x480, 255, 25000, 8, map(0x2710, 1, 8), map(0x2710, 2, 8), map(0x2710, 3, 8), map(0x2710, 4, 8),
           map(0x2710, 5, 8), map(0x2710, 6, 8), map(0x2710, 7, 8), map(0x2710, 8, 8)),
    remote(0x1808, 0x181, 254, 20000, 4, map(0x2730, 1, 16), map(0x2730, 2, 16), map(0x2730, 3, 16),
           map(0x2730, 4, 16)),
    remote(0x1809, 0x201, 254, 20000, 4, map(0x2730, 5, 16), map(0x2730, 6, 16), map(0x2730, 7, 16),
           map(0x2730, 8, 16)),
    remote(0x180B, 0x301, 254, 20000, 8, map(0x2724, 1, 8), map(0x2724, 2, 8), map(0x2724, 3, 8), map(0x2724, 4, 8),
           map(0x2724, 5, 8), map(0x2724, 6, 8), map(0x2724, 7, 8), map(0x2724, 8, 8))};

// Rows pair with m_RemotePdoTab by position, so both tables must keep the same order, the same
// number of entries and the same bit widths. Row 0x380, for example, places controller object
// 0x2700 sub 2 in local variable 0 sub 6 and object 0x2800 sub 1 in sub 11, which are the base
// timing and the correction.
const tPdoParam CRyx100CommunicationHandler::m_LocalPdoTab[m_uPDO_ROWS] = {
    local(0x180, 2, map(0, 1, 16), map(0, 5, 16)),
    local(0x200, 1, map(6, 1, 32)),
    local(0x280, 1, map(6, 2, 32)),
    local(0x300, 2, map(0, 7, 16), map(0, 9, 16)),
    local(0x380, 2, map(0, 6, 16), map(0, 11, 16)),
    local(0x400, 8, map(3, 1, 8), map(3, 2, 8), map(3, 3, 8), map(3, 4, 8), map(3, 5, 8), map(3, 6, 8),
          map(3, 7, 8), map(3, 8, 8)),
    local(0x480, 8, map(1, 1, 8), map(1, 2, 8), map(1, 3, 8), map(1, 4, 8), map(1, 5, 8), map(1, 6, 8),
          map(1, 7, 8), map(1, 8, 8)),
    local(0x181, 4, map(4, 1, 16), map(4, 2, 16), map(4, 3, 16), map(4, 4, 16)),
    local(0x201, 4, map(4, 5, 16), map(4, 6, 16), map(4, 7, 16), map(4, 8, 16)),
    local(0x301, 8, map(2, 1, 8), map(2, 2, 8), map(2, 3, 8), map(2, 4, 8), map(2, 5, 8), map(2, 6, 8),
          map(2, 7, 8), map(2, 8, 8))};

CRyx100CommunicationHandler::CRyx100CommunicationHandler(NConfig::eDeviceType a_eModel,
                                                         TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                                                         TUint16 a_u16ObdIndex)
    : CRyxGenerationHandler(a_u32ExpectedDeviceId, "CRyx100CommunicationHandler", m_LocalPdoTab, m_RemotePdoTab,
                            m_uPDO_ROWS)
{
    // readStatusCodes stops below this count, so 6 makes it read five codes, subs 1 to 5.
    m_iStatusCodeCount = 6;
    // The output counts go in as bank A, bank B and total; the zero is the absent second bank.
    start(a_eModel, a_u8NodeId, a_u16ObdIndex, m_iOUTPUTS, 0, m_iOUTPUTS);
}

// Each entry gives index, sub, size in bytes and destination. Index and sub must match a map() in
// m_LocalPdoTab and the size must match its bits: map(0, 1, 16) fills the two bytes of m_u16Speed.
// Index 5 has no entry because no row of this series maps it.
void CRyx100CommunicationHandler::buildVariableTable(std::vector<tVarParam>& a_raTable)
{
    addVariable(a_raTable, 0, 1, 2, &m_oRaw.m_u16Speed);
    addVariable(a_raTable, 0, 2, 1, &m_oRaw.m_u8ActiveSchedule);
    // decodeDeviceStatus works on the first of these words and decodeStatusFlags on the second.
    addVariable(a_raTable, 6, 1, 4, &m_oRaw.m_au32StatusWord[0]);
    addVariable(a_raTable, 6, 2, 4, &m_oRaw.m_au32StatusWord[1]);
    // Global, base, speed curve, analog current timing and the correction: subs 5, 6, 7, 9 and 11.
    for (int iTiming : {0, 1, 2, 4, 6})
        addVariable(a_raTable, 0, TUint8(5 + iTiming), 2, &m_oRaw.m_ai16Timing[iTiming]);
    // Subs count from 1 and the arrays from 0, so output 1 is sub 1 in element 0. The same holds
    // for the three loops below.
    for (int i = 0; i < m_iOUTPUTS; ++i)
        addVariable(a_raTable, 1, TUint8(i + 1), 1, &m_oRaw.m_au8OutputStatus[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        addVariable(a_raTable, 2, TUint8(i + 1), 1, &m_oRaw.m_au8SparkDuration[i]);
    for (int i = 0; i < m_iOUTPUTS; ++i)
        addVariable(a_raTable, 3, TUint8(i + 1), 1, &m_oRaw.m_au8SparkEnergy[i]);
    // Angles take two bytes each, so the eight of them are spread over the PDO rows 0x181 and
    // 0x201.
    for (int i = 0; i < m_iOUTPUTS; ++i)
        addVariable(a_raTable, 4, TUint8(i + 1), 2, &m_oRaw.m_ai16FiringAngle[i]);
}

// Takes the smaller of the layout's output count and the eight status variables registered above:
// a layout with 6 outputs gives 6, and a count of 12 would still give 8.
int CRyx100CommunicationHandler::convertedOutputFlags() const
{
    // Runs in the CANopen thread while a read may replace the layout.
    std::lock_guard<std::mutex> oLock(m_oLayoutMutex);
    return qMin<int>(m_iOUTPUTS, m_oOutputConfig.m_u8OutputCount);
}

// Splits the first status word: the low 11 bits are the device status, and bits 17, 28, 12 and 13
// become flags 5, 6, 9 and 10. For example, 0x10020004 gives status 0x004 with flags 5 and 6 set.
// An unchanged word returns at once, so nothing is logged or acted on twice.
void CRyx100CommunicationHandler::decodeDeviceStatus()
{
    const TUint u32Word = m_oRaw.m_au32StatusWord[0];
    if (u32Word == m_u64PreviousDeviceStatus)
        return;
    m_u64PreviousDeviceStatus = u32Word;
    const TDeviceStatus tNew = TDeviceStatus(u32Word & 0x07FF);
    const TDeviceStatus tOld = applyDeviceStatus(tNew, false);

    // Work starts from the current flags, because flags 0, 2 and 7 come from the other status word
    // and must survive this update. The inner block releases the mutex before the apply call.
    TStatusFlags tFlags = 0;
    {
        std::lock_guard<std::mutex> oLock(m_oLiveMutex);
        tFlags = m_tStatusFlags;
    }
    const auto set = [&tFlags](int a_iFlag, bool a_bOn) {
        tFlags = TStatusFlags(a_bOn ? tFlags | (1u << a_iFlag) : tFlags & ~(1u << a_iFlag));
    };
    set(5, u32Word & (1u << 17));
    set(6, u32Word & (1u << 28));
    set(9, u32Word & (1u << 12));
    set(10, u32Word & (1u << 13));
    set(4, false);
    set(11, false);
    set(12, false);
    // applyStatusFlags is an argument here and so runs before the logging; the reaction to the new
    // device status comes last, when the flags are already up to date.
    logRisingFlags(applyStatusFlags(tFlags, false), tFlags);
    actOnDeviceStatus(tOld, tNew);
}

// Flag 2 is on when any of the low six bits is set, while flags 0 and 7 each follow one bit. For
// example, 0x441 sets flags 0, 2 and 7, and 0x440 sets only 0 and 7. Flags 5, 6 and 9 to 12 are
// kept as decodeDeviceStatus left them.
void CRyx100CommunicationHandler::decodeStatusFlags()
{
    const TUint u32Word = m_oRaw.m_au32StatusWord[1];
    if (u32Word == m_u64PreviousStatusFlags)
        return;
    m_u64PreviousStatusFlags = u32Word;
    TStatusFlags tFlags = 0;
    {
        std::lock_guard<std::mutex> oLock(m_oLiveMutex);
        tFlags = m_tStatusFlags;
    }
    const auto set = [&tFlags](int a_iFlag, bool a_bOn) {
        tFlags = TStatusFlags(a_bOn ? tFlags | (1u << a_iFlag) : tFlags & ~(1u << a_iFlag));
    };
    set(0, u32Word & (1u << 10));
    set(2, u32Word & 0x3Fu);
    set(7, u32Word & (1u << 6));
    // Bit 6 (word bit 28 of the first status word) is left to the first word, which alone reports it.
    for (int iFlag : {1, 3, 4, 8, 13})
        set(iFlag, false);
    logRisingFlags(applyStatusFlags(tFlags, false), tFlags);
}

// Both numbers are printed in decimal, so parameter object 0x1800 shows up as 6144.
void CRyx100CommunicationHandler::warnRemotePdo(const tPdoParam& a_roRow) const
{
    qWarning() << "CRyx100CommunicationHandler::setRemoteSdoClient" << int(a_roRow.m_u16CommIndex)
               << a_roRow.m_u32CobId;
}

// One lock covers the whole copy, so the values are not mixed with a concurrent update made under
// the same mutex. The schedule is reported as A whatever the raw value, and what is not assigned
// here keeps its TLiveValues default.
TLiveValues CRyx100CommunicationHandler::getLiveValues()
{
    std::lock_guard<std::mutex> oLock(m_oLiveMutex);
    TLiveValues oValues;
    oValues.m_u16Speed = m_oLive.m_u16Speed;
    oValues.m_eSchedule = eSchedule_A;
    oValues.m_tDeviceStatus = m_tDeviceStatus;
    oValues.m_f32GlobalTimingPoint = m_oLive.m_f32GlobalTimingPoint;
    oValues.m_f32BaseTiming = m_oLive.m_f32BaseTiming;
    oValues.m_f32SpeedCurveTiming = m_oLive.m_f32SpeedCurveTiming;
    oValues.m_f32AnalogCurrentTiming = m_oLive.m_f32AnalogCurrentTiming;
    oValues.m_f32TimingCorrection = m_oLive.m_f32TimingCorrection;
    oValues.m_oBankA = TBankValues{m_au16EnergiesA, m_af32FiringAnglesA, m_au16SparkDurationsA, {}};
    return oValues;
}

// readOutputConfiguration falls back on this when the controller's layout cannot be read, so its
// caller still gets eight outputs in bank A.
void CRyx100CommunicationHandler::setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    applyDefaultLayout(a_roConfiguration, 1, m_iOUTPUTS, 0, 20.0f, 40.0f);
}

// Called by readLayout after the counts are stored and before the entries are read. With mode 1
// forced, readEntry skips the bank sub-index and puts every entry in bank A, whatever mode the
// hardware word gave.
void CRyx100CommunicationHandler::limitOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    a_roConfiguration.m_u8BankMode = 1;
    clampLayout(a_roConfiguration, m_iOUTPUTS, 0, m_iOUTPUTS);
}

} // namespace NCANopen
} // namespace NCommunication
