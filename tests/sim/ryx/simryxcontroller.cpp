/*
 * Simulates the behaviour that the ignition controllers share, with the object dictionary as the
 * meeting point of script, setters and bus master. advance() is the clock: it moves messages,
 * script, speed and outputs on in that order and then publishes the PDOs when they are due. Master
 * accesses come in through beforeRead(), which fills in the selected log record just in time, and
 * written(), which starts commands. A command takes its arguments from other subindexes of 0x2000,
 * so these must be written before the code in sub 2.
 */
#include "simryxcontroller.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NSimCanOpen {

namespace {
// The position in this table is also the bit number in the history flags: 0x271C is third and so
// stands for 0x04.
constexpr TUint16 g_au16MISFIRE_TABLES[] = {0x2714, 0x2718, 0x271C, 0x2720}; // bank B at index + 1
constexpr int g_iPUBLISH_MS = 250;
// Seconds 20 to 40 of a cycle bring the load step, 40 to 60 the misfire, 60 to 80 the second
// schedule and 80 to 90 the alert. The alert's window is tested in both runScript() and advance(),
// and the two must stay equal.
constexpr TUint g_uSCRIPT_CYCLE_S = 120;
constexpr TUint g_uHOUR_MS = 3600000;
// The supply voltage the controller reports, raw 0.1 V.
constexpr int g_iSUPPLY = 240;

// Reads a little-endian signed value, so the bytes E7 FF give -25. The casts to TUint8 keep a
// negative char from spreading its sign into the upper byte. A value shorter than two bytes counts
// as 0.
qint16 int16Of(const QByteArray& a_oValue)
{
    if (a_oValue.size() < 2)
        return 0;
    return qint16(TUint16(TUint8(a_oValue[0]) | TUint8(a_oValue[1]) << 8));
}
} // namespace

CSimRyxController::CSimRyxController(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iTpdos,
                                     int a_iOutputsA, int a_iOutputsB)
    : CSimSlave(a_roDriver, a_u8NodeId, a_iTpdos), m_iOutputsA(a_iOutputsA), m_iOutputsB(a_iOutputsB),
      m_iTpdos(a_iTpdos), m_abMisfire(a_iOutputsA + a_iOutputsB, false)
{
    for (TUint8 u8Sub = 1; u8Sub <= 7; ++u8Sub)
        setU32(0x2000, u8Sub, 0);

    setU16(0x2800, 1, 0);
    setU32(0x2800, 2, m_uCYCLE_TIME_US);
    setU16(0x2800, 7, 0);
    setObject(0x2200, 3, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8), false);
    setU16(0x2200, 5, 0, false);
    setU16(0x2200, 8, 1000, false);
    setU16(0x2200, 9, 1800, false);
    // A controller with one bank passes 0 outputs for the second, and the inner loop then creates
    // nothing for it.
    for (int iBank = 0; iBank < 2; ++iBank) {
        const int iOutputs = iBank == 0 ? a_iOutputsA : a_iOutputsB;
        for (int i = 0; i < iOutputs; ++i) {
            const TUint8 u8Sub = TUint8(i + 1);
            setU8(TUint16(0x2738 + iBank), u8Sub, 0);
            setU8(TUint16(0x2744 + iBank), u8Sub, 0);
            for (TUint16 u16Table : g_au16MISFIRE_TABLES)
                setU8(TUint16(u16Table + iBank), u8Sub, 0, false);
        }
    }
    for (TUint16 u16Schedule : {TUint16(0x2230), TUint16(0x2240)}) {
        setObject(u16Schedule, 2, QByteArray(20, '\0'), false);
        // The start values that commands 16 (sub 19) and 17 (sub 20) step up and down.
        setU16(u16Schedule, 19, 50, false);
        setU16(u16Schedule, 20, 5, false);
    }
    setScheduleName(0, "Natural gas");
    setScheduleName(1, "Biogas");

    setU16(0x2700, 9, 250, false);  // 2.50 V
    setU16(0x2700, 10, 1200, false); // 12.00 mA
    setU16(0x2700, 11, 4000, false); // 40.00 %
    setU16(0x2700, 15, g_iSUPPLY, false); // 24.0 V
    // 1234 h 5 min 7 s, or 4442707 seconds. The operating time stamped on messages is kept apart
    // from this and starts at 1234 h 5 min.
    setU32(0x2700, 28, 3600 * 1234 + 60 * 5 + 7, false);
    setU32(0x2700, 29, 4321);
    setU32(0x2700, 30, 9876, false);
    setU16(0x2700, 31, 321);
    setU32(0x2701, 1, 0x00000003, false);
    setU32(0x2701, 2, 0x33300000, false);
    setTemperatures(415, 387);
    setMessageLog({});
    setU16(0x2F80, 3, 0);
    setObject(0x2F80, 4, QByteArray(), false);
    setU16(0x2F90, 1, 0);
    setObject(0x2F90, 2, QByteArray(), false);
}

// Gives a field of exactly a_iSize bytes: shorter text is filled up with zero bytes, longer text
// is cut off.
QByteArray CSimRyxController::text(const char* a_pcText, int a_iSize)
{
    return QByteArray(a_pcText).leftJustified(a_iSize, '\0', true);
}

// Shifting instead of copying memory makes the byte order independent of the host. Bit 57, the
// alert, ends up as 0x02 in the last byte.
QByteArray CSimRyxController::le64(quint64 a_u64Value)
{
    QByteArray oData(8, '\0');
    for (int i = 0; i < 8; ++i)
        oData[i] = char(a_u64Value >> (8 * i));
    return oData;
}

void CSimRyxController::setScheduleTimingLimits()
{
    // 0.02 degrees per bit, negative before top dead centre: A from 30 to 15 degrees, B from 28 to 12 degrees
    // before top dead centre, so the 20 to 24 degrees the script fires at lie well inside both.
    setU16(0x2230, 3, TUint16(qint16(-1500)), false);
    setU16(0x2230, 4, TUint16(qint16(-750)), false);
    setU16(0x2240, 3, TUint16(qint16(-1400)), false);
    setU16(0x2240, 4, TUint16(qint16(-600)), false);
}

// Brings the live objects to their resting state for the given layout. The status words go to
// different objects depending on m_bStatusWords32, so that flag has to be settled before this
// runs.
void CSimRyxController::initLiveValues(int a_iStatusMessageWords)
{
    setU16(0x2700, 8, 0, false);
    setU8(0x2700, 1, 0, false);
    setDeviceStatus(0x1);
    setStatusFlags(0);
    for (TUint8 u8Sub : {2, 3, 4, 5, 6, 7, 25, 26, 27})
        setU16(0x2700, u8Sub, 0, false);
    setU16(0x2800, 1, 0); // the global timing adjustment, also sent with the timing values
    for (int iBank = 0; iBank < banks(); ++iBank)
        for (int i = 0; i < outputsPerBank(); ++i)
            setOutputRaw(iBank, i, 0, 0, 0, 0, 0);
    setU16(0x2F80, 1, 0, false);
    setU16(0x2F80, 2, 0, false);
    setU16(0x2F80, 3, 0);
    setObject(0x2F80, 4, QByteArray(), false);
    setU16(0x2F90, 1, 0);
    setObject(0x2F90, 2, QByteArray(), false);
    for (TUint8 u8Sub = 1; u8Sub <= a_iStatusMessageWords; ++u8Sub)
        setU32(0x2F91, u8Sub, 0, false);
}

// ---- Live values.

void CSimRyxController::setSpeed(TUint16 a_u16Rpm)
{
    // Speed and target are set together; otherwise advance() would ramp the engine back to the
    // earlier target.
    m_dSpeed = a_u16Rpm;
    m_u16TargetSpeed = a_u16Rpm;
    setU16(0x2700, 8, a_u16Rpm, false);
}

void CSimRyxController::setActiveSchedule(TUint8 a_u8Schedule)
{
    setU8(0x2700, 1, a_u8Schedule, false);
}

// Sub 0 is not a real subindex here but selects the global adjustment in 0x2800 sub 1. The other
// values are subindexes of 0x2700, where moveOutputs() writes its results at each step.
void CSimRyxController::setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw)
{
    if (a_u8Sub == 0)
        setU16(0x2800, 1, TUint16(a_i16Raw));
    else
        setU16(0x2700, a_u8Sub, TUint16(a_i16Raw), false);
}

void CSimRyxController::setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration,
                                     TUint8 a_u8Energy, qint16 a_i16Angle, TUint8 a_u8Voltage)
{
    // An output outside the layout is ignored, so no stray objects appear. Output 3 of bank 1 has
    // its status at 0x2711 sub 4 and its angle at 0x2735 sub 4.
    if (a_iBank < 0 || a_iBank >= banks() || a_iOutput < 0 || a_iOutput >= outputsPerBank())
        return;
    // Each bank has its own objects, one number apart.
    const TUint16 u16Bank = TUint16(a_iBank);
    const TUint8 u8Sub = TUint8(a_iOutput + 1);
    setU8(TUint16(0x2710 + u16Bank), u8Sub, a_u8Status, false);
    setU8(TUint16(0x2724 + u16Bank), u8Sub, a_u8Duration, false);
    setU8(TUint16(0x2728 + u16Bank), u8Sub, a_u8Energy, false);
    setU16(TUint16(0x2734 + u16Bank), u8Sub, TUint16(a_i16Angle), false);
    setU8(TUint16(0x272C + u16Bank), u8Sub, a_u8Voltage, false);
}

// The 32-bit form keeps only the lower half of the word, which is why writeStatusWords() picks
// other bit positions for it.
void CSimRyxController::setDeviceStatus(quint64 a_u64Word)
{
    if (m_bStatusWords32)
        setU32(0x2701, 1, TUint(a_u64Word), false);
    else
        setObject(0x2700, 19, le64(a_u64Word), false);
}

void CSimRyxController::setStatusFlags(quint64 a_u64Word)
{
    if (m_bStatusWords32)
        setU32(0x2701, 2, TUint(a_u64Word), false);
    else
        setObject(0x2700, 20, le64(a_u64Word), false);
}

void CSimRyxController::publish()
{
    for (int n = 0; n < m_iTpdos; ++n)
        triggerTpdo(n);
}

// ---- Script.

void CSimRyxController::rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond)
{
    // Only notes the goal; advance() does the moving. A rate of 0 stops ramping altogether, and
    // runScript() takes it as the sign that it has not started the engine yet.
    m_u16TargetSpeed = a_u16Rpm;
    m_u16Ramp = a_u16RpmPerSecond;
}

void CSimRyxController::setMisfire(int a_iBank, int a_iOutput, bool a_bMisfire)
{
    if (a_iBank < 0 || a_iBank >= banks() || a_iOutput < 0 || a_iOutput >= outputsPerBank())
        return;
    // One flat list holds both banks: with 10 outputs per bank, output 2 of bank 1 is entry 12.
    // moveOutputs() uses the same formula.
    m_abMisfire[a_iBank * outputsPerBank() + a_iOutput] = a_bMisfire;
    // The history keeps a secondary open until the counters are reset.
    if (a_bMisfire)
        setMisfireHistory(a_iBank, TUint8(a_iOutput), misfireHistory(a_iBank, TUint8(a_iOutput)) | 0x04);
}

// Takes effect at once, but while the script runs its next step replaces the alert with its own.
void CSimRyxController::setAlert(bool a_bAlert)
{
    m_bAlert = a_bAlert;
    writeStatusWords();
}

void CSimRyxController::writeStatusWords()
{
    // The 100 series has no alert; its warning is any of bits 0 to 5 of the second status word.
    const quint64 u64Alert = m_bAlert ? (m_bStatusWords32 ? 1ull << 3 : 1ull << 57) : 0;
    // Without the script the device status stays as it was set, while the flags word is replaced
    // as a whole: flags set by hand are lost when the alert changes.
    if (!m_bScripted) {
        setStatusFlags(u64Alert);
        return;
    }
    // Ready, pickup synchronised, firing detected while the engine turns, self test while one runs; ignition
    // enabled and misfire detection on (all four kinds; the 100 series knows the primary ones).
    quint64 u64Device = 0x01 | 0x02 | (m_dSpeed > 0 ? 0x20 : 0) | (m_bSelfTestRunning ? 0x08 : 0);
    quint64 u64Flags = u64Alert;
    // The 32-bit series carries the enable bits in the device status, the others in the flags
    // word.
    if (m_bStatusWords32)
        u64Device |= 1ull << 12 | 1ull << 13 | 1ull << 17;
    else
        u64Flags |= 0xF00ull | 1ull << 53;
    setDeviceStatus(u64Device);
    setStatusFlags(u64Flags);
}

void CSimRyxController::runScript()
{
    const TUint uCycleS = (m_uPhaseMs / 1000) % g_uSCRIPT_CYCLE_S;
    // True only until the first ramp is set. At 100 rpm per second the run-up from standstill
    // takes 15 s and is over before the load step at second 20.
    if (m_u16Ramp == 0) {
        rampSpeedTo(1500, 100);
        setTimingRaw(0, -25); // the global timing adjustment: 0.5 degrees advanced
    } else {
        // Once up to speed, a load step pulls the engine down by 40 rpm for a while each cycle, past the
        // recording's band, so a speed recording shows the engine move and recover.
        const TUint16 u16Target = uCycleS >= 20 && uCycleS < 40 ? 1460 : 1500;
        // Waiting until the present target is reached keeps the run-up from being cut short or
        // slowed to 10 rpm per second. The 40 rpm step then takes 4 s each way.
        if (u16Target != m_u16TargetSpeed && std::lround(m_dSpeed) == m_u16TargetSpeed)
            rampSpeedTo(u16Target, 10);
    }
    // Called at each step with true or false, so a misfire set by hand on this one output does not
    // last. Those on other outputs stay.
    setMisfire(m_iMisfireBank, m_iMisfireOutput, uCycleS >= 40 && uCycleS < 60);
    setActiveSchedule(uCycleS >= 60 && uCycleS < 80 ? 1 : 0);
    // Set directly instead of through setAlert(), as the status words are written right afterwards
    // anyway.
    m_bAlert = uCycleS >= 80 && uCycleS < 90;
    writeStatusWords();
    // The inputs wander a little: analog voltage, current and potentiometer (0.01 per bit).
    const double dSlow = std::sin(m_uPhaseMs / 7000.0);
    setU16(0x2700, 9, TUint16(std::lround(250 + 30 * dSlow)), false);
    setU16(0x2700, 10, TUint16(std::lround(1200 + 150 * dSlow)), false);
    setU16(0x2700, 11, TUint16(std::lround(4000 + 300 * dSlow)), false);
    // The boards warm and cool by a few degrees, the supply wanders by a few tenths of a volt.
    setU16(0x2F00, 1, TUint16(qint16(m_i16ControllerTemperature + std::lround(20 * std::sin(m_uPhaseMs / 9000.0)))),
           false);
    setU16(0x2F00, 8,
           TUint16(qint16(m_i16OutputBoardTemperature + std::lround(15 * std::sin(m_uPhaseMs / 11000.0 + 1.0)))),
           false);
    setU16(0x2700, 15, TUint16(std::lround(g_iSUPPLY + 5 * std::sin(m_uPhaseMs / 8000.0))), false);
}

void CSimRyxController::countOperatingTime(TUint a_uElapsedMs)
{
    // The controller's own time counts in seconds; the engine's and the spark plugs' hours while the engine turns.
    m_uSecondsMs += a_uElapsedMs;
    // Only whole seconds are booked and the rest is carried over: steps of 300 ms add one second
    // at the fourth step and keep 200 ms. Without the carry, short steps would never count.
    setU32(0x2700, 28, u32(0x2700, 28) + m_uSecondsMs / 1000, false);
    m_uSecondsMs %= 1000;
    if (m_dSpeed <= 0)
        return;
    m_uRunningMs += a_uElapsedMs;
    const TUint uHours = m_uRunningMs / g_uHOUR_MS;
    m_uRunningMs %= g_uHOUR_MS;
    if (uHours == 0)
        return;
    setU32(0x2700, 29, u32(0x2700, 29) + uHours);
    setU32(0x2700, 30, u32(0x2700, 30) + uHours, false);
    // This counter has 16 bits and stops at 65535 instead of starting again from 0.
    setU16(0x2700, 31, TUint16(qMin<TUint>(u32(0x2700, 31) + uHours, 0xFFFF)));
}

// Works out timing, duration, energy and voltage for each output from phase and speed, then the
// minimum, maximum and mean over those that fire. It runs with or without the script, so output
// values set by hand hold only until the next advance(); a misfire set through setMisfire() is
// respected.
void CSimRyxController::moveOutputs()
{
    // Timings in 0.02 degrees, negative before top dead centre; a positive correction retards. The global
    // timing point is the base timing with every correction added.
    const double dWave = std::sin(m_uPhaseMs / 3000.0);
    const int iBase = -1000;
    const int iSpeedCurve = int(std::lround(-75.0 * m_dSpeed / 1500.0 + 10 * dWave));
    const int iVoltage = int(std::lround(25 + 15 * dWave));
    const int iCurrent = int(std::lround(-40 + 10 * std::cos(m_uPhaseMs / 5000.0)));
    // The potentiometer correction follows its input, which the script lets wander.
    const int iPotentiometer = int(std::lround(20 + 10 * std::sin(m_uPhaseMs / 7000.0)));
    // The adjustment is read back from the dictionary, so a value the master writes there shifts
    // the timing at the next step. At 1500 rpm, with the waves at zero and an adjustment of -25,
    // the sum is -1000 - 75 + 25 - 40 + 20 - 25 = -1095, or 21.9 degrees before top dead centre.
    const int iGlobal = iBase + iSpeedCurve + iVoltage + iCurrent + iPotentiometer + int16Of(object(0x2800, 1));
    setU16(0x2700, 8, TUint16(std::lround(m_dSpeed + 3 * dWave)), false);
    setTimingRaw(2, qint16(iBase));
    setTimingRaw(3, qint16(iSpeedCurve));
    setTimingRaw(4, qint16(iVoltage));
    setTimingRaw(5, qint16(iCurrent));
    setTimingRaw(6, qint16(iPotentiometer));
    setTimingRaw(7, qint16(iGlobal));
    // These start values are reported only when no output fires.
    int iMin = iGlobal;
    int iMax = iGlobal;
    int iSum = 0;
    int iFiring = 0;
    const int iOutputs = banks() * outputsPerBank();
    for (int iBank = 0; iBank < banks(); ++iBank) {
        for (int i = 0; i < outputsPerBank(); ++i) {
            const bool bMisfire = m_abMisfire[iBank * outputsPerBank() + i];
            const bool bFire = m_dSpeed > 0 && !bMisfire;
            // Outputs alternate between the banks. Each output fires at its own steady offset from the global
            // timing, -1.5 to +1.5 degrees in an order that puts neighbours apart (7 shares no factor with any
            // output count), so their mean stays the global timing; a small wobble of its own on top.
            const int iOutput = i * banks() + iBank;
            // With 12 outputs, output 1 gets rank 7 / 11 and so an offset of 20, or 0.4 degrees. A
            // single output takes the middle, offset 0, which also avoids a division by zero.
            const double dRank = iOutputs > 1 ? double((7 * iOutput) % iOutputs) / (iOutputs - 1) : 0.5;
            const double dOwn = std::sin(m_uPhaseMs / 4000.0 + iOutput);
            const int iAngle = iGlobal + int(std::lround(-75 + 150 * dRank)) + int(std::lround(3 * dOwn));
            // Spark duration and energy move a little with the cylinder's own conditions.
            const int iDuration = 58 + iOutput % 4 + int(std::lround(2 * std::sin(m_uPhaseMs / 6000.0 + iOutput)));
            const int iEnergy =
                32 + iOutput % 3 + int(std::lround(1.5 * std::sin(m_uPhaseMs / 9000.0 + 0.7 * iOutput)));
            // A misfiring output still reports its angle, but no duration, energy or voltage. With
            // the engine at rest these are 0 as well, yet the status shows no misfire.
            setOutputRaw(iBank, i, bMisfire ? 0x04 : 0, bFire ? TUint8(iDuration) : 0, bFire ? TUint8(iEnergy) : 0,
                         qint16(iAngle), bFire ? TUint8(std::lround(78 + 10 * dWave + i + 2 * iBank)) : 0);
            if (bFire) {
                // The first firing output replaces the start value; otherwise the global timing
                // would count as a limit even when each firing angle lies on one side of it.
                iMin = iFiring == 0 ? iAngle : std::min(iMin, iAngle);
                iMax = iFiring == 0 ? iAngle : std::max(iMax, iAngle);
                iSum += iAngle;
                ++iFiring;
            }
        }
    }
    setTimingRaw(25, qint16(iMin));
    setTimingRaw(26, qint16(iMax));
    setTimingRaw(27, qint16(iFiring > 0 ? iSum / iFiring : iGlobal));
}

void CSimRyxController::advance(TUint a_uElapsedMs)
{
    // The phase moves on without the script too, because the waves in moveOutputs() depend on it.
    m_uPhaseMs += a_uElapsedMs;
    const TUint uCycleS = (m_uPhaseMs / 1000) % g_uSCRIPT_CYCLE_S;
    // Also called with the script off, so that m_bMessageScript follows the switch and
    // runCommand() stops logging.
    advanceMessages(a_uElapsedMs, m_bScripted, uCycleS >= 80 && uCycleS < 90);
    if (m_bScripted) {
        runScript();
        countOperatingTime(a_uElapsedMs);
    }
    // Comparing the rounded speed ends the ramp cleanly, and the limits below prevent overshoot:
    // at 100 rpm per second a 250 ms step adds 25 rpm, but from 1490 it stops at 1500.
    if (m_u16Ramp != 0 && std::lround(m_dSpeed) != m_u16TargetSpeed) {
        const double dStep = m_u16Ramp * a_uElapsedMs / 1000.0;
        m_dSpeed = m_dSpeed < m_u16TargetSpeed ? qMin<double>(m_dSpeed + dStep, m_u16TargetSpeed)
                                               : qMax<double>(m_dSpeed - dStep, m_u16TargetSpeed);
    }
    moveOutputs();
    // Publishes at most once per call, however long the step, and drops the time beyond the due
    // point. After a publication, steps of 100 ms lead to the next one at the third step, 300 ms
    // later.
    if (a_uElapsedMs >= m_uPublishDueMs) {
        publish();
        m_uPublishDueMs = g_iPUBLISH_MS;
    } else {
        m_uPublishDueMs -= a_uElapsedMs;
    }
}

// ---- Records.

void CSimRyxController::CRecord::varint(quint64 a_u64Value)
{
    // Writes seven bits per byte, lowest first, with the top bit set on all but the last: 300
    // becomes AC 02. Zero still takes one byte.
    while (a_u64Value >= 0x80) {
        m_oBytes.append(char(0x80 | (a_u64Value & 0x7F)));
        a_u64Value >>= 7;
    }
    m_oBytes.append(char(a_u64Value));
}

// Each field starts with a key, the id shifted by three with the kind of value in the low bits: 0
// unsigned, 1 signed, 3 float, 5 text. Id 10 with value 58 gives 50 3A. Returning the record lets
// calls be chained.
CSimRyxController::CRecord& CSimRyxController::CRecord::add(quint64 a_u64Id, quint64 a_u64Value)
{
    varint(a_u64Id << 3);
    varint(a_u64Value);
    return *this;
}

CSimRyxController::CRecord& CSimRyxController::CRecord::addSigned(quint64 a_u64Id, qint64 a_i64Value)
{
    varint(a_u64Id << 3 | 1);
    // Zigzag coding keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3.
    varint(quint64(a_i64Value) << 1 ^ quint64(a_i64Value >> 63));
    return *this;
}

CSimRyxController::CRecord& CSimRyxController::CRecord::add(quint64 a_u64Id, float a_fValue)
{
    varint(a_u64Id << 3 | 3);
    quint32 u32Bits = 0;
    // Copies the bit pattern without converting the number. Unlike the varints it goes out highest
    // byte first, so 1.0 is 3F 80 00 00.
    std::memcpy(&u32Bits, &a_fValue, 4);
    for (int i = 3; i >= 0; --i)
        m_oBytes.append(char(u32Bits >> (8 * i)));
    return *this;
}

CSimRyxController::CRecord& CSimRyxController::CRecord::add(quint64 a_u64Id, const QString& a_oValue)
{
    const QByteArray oUtf8 = a_oValue.toUtf8();
    varint(a_u64Id << 3 | 5);
    // The length counts UTF-8 bytes, not characters. The 12 bytes of "Oil pressure" give 12 * 4 +
    // 1 = 49.
    varint(quint64(oUtf8.size()) << 2 | 1);
    m_oBytes.append(oUtf8);
    return *this;
}

// Builds the four fields that each message begins with; callers append their own from id 10 on.
// The casts to quint64 are needed because a smaller integer would fit the integer and the float
// overload of add() equally well.
CSimRyxController::CRecord CSimRyxController::CRecord::message(quint64 a_u64OperatingUs, qint64 a_i64TimeMs,
                                                               TUint8 a_u8Category, TUint16 a_u16Code)
{
    CRecord oRecord;
    oRecord.add(0, a_u64OperatingUs).addSigned(1, a_i64TimeMs).add(2, quint64(a_u8Category)).add(3, quint64(a_u16Code));
    return oRecord;
}

// ---- Message log and status messages.

void CSimRyxController::setMessageLog(const QList<QByteArray>& a_aRecords, TUint16 a_u16Oldest)
{
    m_aLog = a_aRecords;
    m_u16LogOldest = a_u16Oldest;
    // Raising the oldest number with each dropped record keeps the numbers of the others
    // unchanged. With room for 3, four records from number 5 on become 6 to 8.
    while (m_aLog.size() > m_iLogCapacity) {
        m_aLog.removeFirst();
        ++m_u16LogOldest;
    }
    setU16(0x2F80, 1, m_u16LogOldest, false);
    setU16(0x2F80, 2, messageLogEnd(), false);
}

// Goes through setMessageLog() so that trimming and the range shown in 0x2F80 always match the
// list.
void CSimRyxController::appendMessage(const QByteArray& a_oRecord)
{
    QList<QByteArray> aLog = m_aLog;
    aLog.append(a_oRecord);
    setMessageLog(aLog, m_u16LogOldest);
}

void CSimRyxController::setMessageLogCapacity(int a_iCapacity)
{
    // At least one record always fits, and a smaller capacity drops the oldest records at once.
    m_iLogCapacity = qBound(1, a_iCapacity, 0xFFFF);
    setMessageLog(m_aLog, m_u16LogOldest);
}

void CSimRyxController::setStatusMessage(TUint16 a_u16Number, const QByteArray& a_oRecord)
{
    m_oStatusMessages[a_u16Number] = a_oRecord;
    // The upper byte of the number selects the word and the low five bits the bit in it: message
    // 0x0203 is bit 3 of sub 3.
    const TUint8 u8Sub = TUint8((a_u16Number >> 8) + 1);
    setU32(0x2F91, u8Sub, u32(0x2F91, u8Sub) | (1u << (a_u16Number & 0x1F)), false);
}

void CSimRyxController::clearStatusMessage(TUint16 a_u16Number)
{
    m_oStatusMessages.remove(a_u16Number);
    const TUint8 u8Sub = TUint8((a_u16Number >> 8) + 1);
    setU32(0x2F91, u8Sub, u32(0x2F91, u8Sub) & ~(1u << (a_u16Number & 0x1F)), false);
}

// Writes the demo's messages. Its clock runs only while the script is on, unlike the phase in
// advance().
void CSimRyxController::advanceMessages(TUint a_uElapsedMs, bool a_bScripted, bool a_bAlert)
{
    m_bMessageScript = a_bScripted;
    if (!a_bScripted)
        return;
    m_uMessageClockMs += a_uElapsedMs;
    // The ull suffixes force 64-bit arithmetic, since this many microseconds would overflow 32
    // bits.
    const quint64 u64OperatingUs = (1234ull * 3600 + 5 * 60) * 1000000ull + quint64(m_uMessageClockMs) * 1000ull;
    const qint64 i64Now = QDateTime::currentMSecsSinceEpoch();
    auto message = [&](TUint8 a_u8Category, TUint16 a_u16Code) {
        return CRecord::message(u64OperatingUs, i64Now, a_u8Category, a_u16Code);
    };
    if (m_iScriptStep == 0) {
        appendMessage(message(4, 0x1001).add(10, 24.1f).add(11, quint64(2)).add(12, quint64(1)).add(13, quint64(0))
                          .add(14, quint64(15)).bytes());
        appendMessage(message(4, 0x1002).bytes());
        appendMessage(message(4, 0x1003).add(10, quint64(0)).add(11, quint64(1)).bytes());
        m_uNextMessageMs = m_uMessageClockMs + 20000;
        // Starting at 1 makes the 0x1006 note the first of the rotation, 20 s after the three
        // start messages.
        m_iScriptStep = 1;
    }
    if (m_uMessageClockMs >= m_uNextMessageMs) {
        // Warnings and notes of a running engine, in turn.
        switch (m_iScriptStep++ % 3) {
        case 0: appendMessage(message(2, 0x1001).add(10, quint64(58)).bytes()); break;
        case 1: appendMessage(message(4, 0x1006).bytes()); break;
        default: appendMessage(message(2, 0x1003).bytes()); break;
        }
        m_uNextMessageMs = m_uMessageClockMs + 20000;
    }
    // Acts only on a change, so an alert logs one message however many steps it lasts. When it
    // ends, the status message goes but the log entry stays.
    if (a_bAlert != m_bAlertShown) {
        m_bAlertShown = a_bAlert;
        if (a_bAlert) {
            appendMessage(message(3, 0x1001).add(10, quint64(1)).add(11, QStringLiteral("Oil pressure")).bytes());
            setStatusMessage(0x0001, CRecord::message(u64OperatingUs, i64Now, 15, 1040).bytes());
        } else {
            clearStatusMessage(0x0001);
        }
    }
}

QVector<CSimRyxController::TTransfer> CSimRyxController::writes() const
{
    QVector<TTransfer> aWrites;
    for (const TTransfer& ro : m_aTransfers)
        if (ro.m_bWrite)
            aWrites.append(ro);
    return aWrites;
}

void CSimRyxController::setMisfireHistory(int a_iBank, TUint8 a_u8Output, TUint8 a_u8Flags)
{
    // Spreads the flags over four tables with 0 or 1 each: 0x05 sets the entries in 0x2714 and
    // 0x271C and clears the other two. misfireHistory() gathers them again.
    for (int i = 0; i < 4; ++i)
        setU8(TUint16(g_au16MISFIRE_TABLES[i] + a_iBank), TUint8(a_u8Output + 1), (a_u8Flags >> i) & 1, false);
}

TUint8 CSimRyxController::misfireHistory(int a_iBank, TUint8 a_u8Output) const
{
    TUint8 u8Flags = 0;
    for (int i = 0; i < 4; ++i)
        if (u32(TUint16(g_au16MISFIRE_TABLES[i] + a_iBank), TUint8(a_u8Output + 1)) != 0)
            u8Flags |= TUint8(1 << i);
    return u8Flags;
}

void CSimRyxController::setTemperatures(qint16 a_i16Controller, qint16 a_i16OutputBoard)
{
    // Remembered as the middle values around which the script lets the temperatures wander.
    m_i16ControllerTemperature = a_i16Controller;
    m_i16OutputBoardTemperature = a_i16OutputBoard;
    setU16(0x2F00, 1, TUint16(a_i16Controller), false);
    setU16(0x2F00, 8, TUint16(a_i16OutputBoard), false);
}

void CSimRyxController::setScheduleName(int a_iSchedule, const QByteArray& a_oName)
{
    setObject(a_iSchedule == 0 ? 0x2230 : 0x2240, 2, a_oName.leftJustified(20, '\0', true), false);
}

void CSimRyxController::setResetPositionBase(qint16 a_i16Raw)
{
    m_i16ResetBase = a_i16Raw;
    updateResetPosition();
}

int CSimRyxController::commandCount(TUint a_u32Code) const
{
    return int(m_au32Commands.count(a_u32Code));
}

void CSimRyxController::updateResetPosition()
{
    // The reported position is the base plus the offset in 0x2800 sub 7, so a base of 100 and an
    // offset of -25 give 75. It has to be worked out again whenever either one changes.
    setU16(0x2200, 5, TUint16(qint16(m_i16ResetBase + int16Of(object(0x2800, 7)))), false);
}

void CSimRyxController::beforeRead(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    m_aTransfers.append(TTransfer{false, a_u16Index, a_u8Sub, QByteArray()});
    if (a_u16Index == 0x2F80 && a_u8Sub == 4) {
        // The 16-bit difference stays right when record numbers wrap: with 65534 as the oldest,
        // number 1 is position 3. A number before the oldest becomes a very large position and
        // reads as empty, just like one past the end.
        const int iPos = TUint16(u32(0x2F80, 3) - m_u16LogOldest);
        setObject(0x2F80, 4, iPos < m_aLog.size() ? m_aLog[iPos] : QByteArray(), false);
    } else if (a_u16Index == 0x2F90 && a_u8Sub == 2) {
        setObject(0x2F90, 2, m_oStatusMessages.value(TUint16(u32(0x2F90, 1))), false);
    }
}

void CSimRyxController::written(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    // Logs the value as it stands in the dictionary after the write.
    m_aTransfers.append(TTransfer{true, a_u16Index, a_u8Sub, object(a_u16Index, a_u8Sub)});
    if (a_u16Index == 0x2000 && a_u8Sub == 2)
        runCommand(u32(0x2000, 2));
    else if (a_u16Index == 0x2800 && a_u8Sub == 7)
        updateResetPosition();
}

void CSimRyxController::runCommand(TUint a_u32Code)
{
    // Recorded before the switch, so commandCount() also counts codes that do nothing here.
    m_au32Commands.append(a_u32Code);
    const qint64 i64Now = QDateTime::currentMSecsSinceEpoch();
    const quint64 u64OperatingUs = (1234ull * 3600 + 5 * 60) * 1000000ull + quint64(m_uMessageClockMs) * 1000ull;
    switch (a_u32Code) {
    case 21:
        ++m_iAlarmAcknowledgements;
        if (m_bMessageScript)
            appendMessage(CRecord::message(u64OperatingUs, i64Now, 3, 0x1003).bytes());
        break;
    case 2: // without an argument: acknowledge operational errors; else self test: sub 4 stop, start, cycles, select
        if (u32(0x2000, 1) == 0) {
            ++m_iErrorAcknowledgements;
            if (m_bMessageScript)
                appendMessage(CRecord::message(u64OperatingUs, i64Now, 4, 0x1008).bytes());
        } else if (u32(0x2000, 1) == 1) {
            const TUint uSub = u32(0x2000, 4);
            if (uSub == 0)
                m_bSelfTestRunning = false;
            else if (uSub == 1)
                m_bSelfTestRunning = true;
        }
        break;
    case 12:
        for (int iBank = 0; iBank < 2; ++iBank)
            for (int i = 0; i < (iBank == 0 ? m_iOutputsA : m_iOutputsB); ++i)
                setMisfireHistory(iBank, TUint8(i), 0);
        // The result is written after the history is cleared. An output that the script keeps
        // misfiring gets its history bit back at the next step.
        setU32(0x2000, 3, m_u32MisfireResetResult);
        break;
    case 16:
    case 17: { // one step of a spark setting: sub 4 schedule, sub 5 fast, sub 6 increase
        const TUint16 u16Index = u32(0x2000, 4) == 1 ? 0x2240 : 0x2230;
        const TUint8 u8Sub = a_u32Code == 16 ? 19 : 20;
        const int iStep = (u32(0x2000, 5) != 0 ? 10 : 1) * (u32(0x2000, 6) != 0 ? 1 : -1);
        // The sum is made in signed int so that it can fall below 0 and be held there: 5 less a
        // fast step of 10 gives 0. Command 16 with fast and increase set takes the first schedule
        // from 50 to 60.
        setU16(u16Index, u8Sub, TUint16(qBound(0, int(u32(u16Index, u8Sub)) + iStep, 0xFFFF)), false);
        break;
    }
    default:
        break;
    }
}

} // namespace NSimCanOpen
