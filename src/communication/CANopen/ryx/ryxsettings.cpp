// Settings and commands of an ignition controller: plain setting objects and the command object 0x2000.
#include "ryxcommonhandler.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace NCommunication {
namespace NCANopen {

namespace {
constexpr TUint16 g_u16COMMAND = 0x2000;
// A marker and not a count: it is written as 0 for commands without arguments and as 1 for those
// with them, even when three arguments are passed.
constexpr TUint8 g_u8COMMAND_ARGUMENTS = 1;
constexpr TUint8 g_u8COMMAND_CODE = 2;
// Holds the outcome of a command; resetMisfireCounters() reads it back.
constexpr TUint8 g_u8COMMAND_RESULT = 3;
constexpr TUint8 g_u8COMMAND_ARG1 = 4;
constexpr TUint8 g_u8COMMAND_ARG2 = 5;
constexpr TUint8 g_u8COMMAND_ARG3 = 6;
constexpr TUint8 g_u8COMMAND_ARG4 = 7;

constexpr TUint g_u32CMD_SELF_TEST = 2;
constexpr TUint g_u32CMD_RESET_MISFIRES = 12;
constexpr TUint g_u32CMD_SPARK_DURATION = 16;
constexpr TUint g_u32CMD_SPARK_INTENSITY = 17;
constexpr TUint g_u32CMD_21 = 21;

// Self-test actions, sent as the first argument of command 2.
constexpr TUint g_u32SELF_TEST_STOP = 0;
constexpr TUint g_u32SELF_TEST_START = 1;
constexpr TUint g_u32SELF_TEST_CYCLES = 3;
constexpr TUint g_u32SELF_TEST_SELECT = 4;
constexpr TUint8 g_u8ALL_OUTPUTS = 255;

constexpr TUint16 g_u16SETTINGS = 0x2800;
constexpr TUint16 g_u16HOURS = 0x2700;
constexpr TUint16 g_u16OFFSETS = 0x2738;
constexpr TUint16 g_u16CALIBRATIONS = 0x2744;
// Both schedule indexes are also defined in the unnamed namespace of ryxreadings.cpp, so a change
// has to be made in both places.
constexpr TUint16 g_u16SCHEDULE_A = 0x2230;
constexpr TUint16 g_u16SCHEDULE_B = 0x2240;

// Both per-output settings hold tenths in one signed byte, limited to +-12.5.
constexpr double g_dTENTHS_LIMIT = 12.5;
// 12.5 in tenths, which fits the signed byte's range of -128 to 127.
constexpr qint8 g_i8TENTHS_LIMIT_RAW = 125;

// Clamps before the cast, because converting an out-of-range float to an integer is undefined in
// C++. 40000 becomes 32767, and the negated first comparison also catches NaN, which yields the
// minimum. A fraction is cut off, so callers round or truncate beforehand.
qint16 toInt16(float a_fValue)
{
    if (!(a_fValue > float(std::numeric_limits<qint16>::min())))
        return std::numeric_limits<qint16>::min();
    if (a_fValue > float(std::numeric_limits<qint16>::max()))
        return std::numeric_limits<qint16>::max();
    return qint16(a_fValue);
}
} // namespace

// Writes the given sub-indexes in list order as four-byte values and finally the code. The first
// failing transfer ends the sequence and its code is returned; since the command code has not been
// written by then, the command does not start with incomplete arguments. 0 means that all writes
// succeeded, not that the controller carried the command out.
int CRyxCommonHandler::sendCommand(TUint a_u32Code, std::initializer_list<std::pair<TUint8, TUint>> a_oSubs)
{
    // The arguments and the code share the command object with every other thread's command.
    const std::unique_lock<std::recursive_mutex> oSequence = holdSdoSequence();
    for (const auto& roSub : a_oSubs) {
        TUint uValue = roSub.second;
        if (const int iRet = sdoTransfer(kSdoDownload, g_u16COMMAND, roSub.first, &uValue, 4))
            return iRet;
    }
    // The code starts the command, so it goes last.
    TUint uCode = a_u32Code;
    return sdoTransfer(kSdoDownload, g_u16COMMAND, g_u8COMMAND_CODE, &uCode, 4);
}

bool CRyxCommonHandler::sendCommand21()
{
    return sendCommand(g_u32CMD_21, {{g_u8COMMAND_ARGUMENTS, 0}}) == 0;
}

// Sends the same code as runSelfTest(), but with the argument marker at 0 and no action written.
bool CRyxCommonHandler::sendCommand2()
{
    return sendCommand(g_u32CMD_SELF_TEST, {{g_u8COMMAND_ARGUMENTS, 0}}) == 0;
}

bool CRyxCommonHandler::resetMisfireCounters()
{
    // The lock spans both the command and the reading of its result, so another thread's command
    // can't replace the result in between. It is recursive, which lets sendCommand() take it
    // again.
    const std::unique_lock<std::recursive_mutex> oSequence = holdSdoSequence();
    if (sendCommand(g_u32CMD_RESET_MISFIRES, {{g_u8COMMAND_ARGUMENTS, 0}}) != 0)
        return false;
    // Starts at a nonzero value, so success has to come from the controller's own answer of 0.
    TUint uResult = 100;
    if (sdoTransfer(kSdoUpload, g_u16COMMAND, g_u8COMMAND_RESULT, &uResult, 4) != 0)
        return false;
    return uResult == 0;
}

// ---- Operating hours.

bool CRyxCommonHandler::readOperatingHours(TOperatingHours& a_roHours)
{
    // The reads run in order and stop at the first failure, leaving the remaining fields at 0. The
    // spark plug hours are two bytes wide, the other three values four.
    a_roHours = TOperatingHours();
    return sdoTransfer(kSdoUpload, g_u16HOURS, 28, &a_roHours.m_u32ControllerSeconds, 4) == 0
           && sdoTransfer(kSdoUpload, g_u16HOURS, 29, &a_roHours.m_u32EngineHours, 4) == 0
           && sdoTransfer(kSdoUpload, g_u16HOURS, 30, &a_roHours.m_u32EngineTotalHours, 4) == 0
           && sdoTransfer(kSdoUpload, g_u16HOURS, 31, &a_roHours.m_u16SparkPlugHours, 2) == 0;
}

bool CRyxCommonHandler::writeSparkPlugHours(TUint16 a_u16Hours)
{
    return sdoTransfer(kSdoDownload, g_u16HOURS, 31, &a_u16Hours, 2) == 0;
}

bool CRyxCommonHandler::writeEngineHours(TUint a_u32Hours)
{
    return sdoTransfer(kSdoDownload, g_u16HOURS, 29, &a_u32Hours, 4) == 0;
}

// ---- Timing.

bool CRyxCommonHandler::readGlobalTimingAdjustment(TFloat32& a_rf32Degrees)
{
    return readScaledSigned16(g_u16SETTINGS, 1, m_f32TIMING_POINT_SCALING, a_rf32Degrees);
}

bool CRyxCommonHandler::writeGlobalTimingAdjustment(TFloat32 a_f32Degrees)
{
    // The controller takes 0.1 degree steps, five raw units each; the quotient is formed in single precision
    // so that values on a half step round as the controller's own tools round them.
    if (!std::isfinite(a_f32Degrees))
        return false;
    // For example, 1.23 degrees is 12.3 steps, rounds to 12 and is written as raw 60, which reads
    // back as 1.2 degrees.
    const float fSteps = a_f32Degrees / m_f32TIMING_POINT_SCALING / 5.0f;
    qint16 i16Raw = toInt16(float(qRound(fSteps)) * 5.0f);
    return sdoTransfer(kSdoDownload, g_u16SETTINGS, 1, &i16Raw, 2) == 0;
}

// Bank 0 reads object 0x2738 and bank 1 reads 0x2739. Positions start at 0 and sub-indexes at 1;
// the limit of 254 keeps position + 1 within one byte. A raw value of -35 becomes -3.5 degrees.
bool CRyxCommonHandler::readIndividualOffset(int a_iBank, int a_iPosition, double& a_rdDegrees)
{
    if (a_iBank < 0 || a_iBank > 1 || a_iPosition < 0 || a_iPosition > 254)
        return false;
    qint8 i8Raw = 0;
    if (sdoTransfer(kSdoUpload, TUint16(g_u16OFFSETS + a_iBank), TUint8(a_iPosition + 1), &i8Raw, 1) != 0)
        return false;
    a_rdDegrees = i8Raw / 10.0;
    return true;
}

bool CRyxCommonHandler::writeIndividualOffset(int a_iBank, int a_iPosition, double a_dDegrees)
{
    if (a_iBank < 0 || a_iBank > 1 || a_iPosition < 0 || a_iPosition > 254)
        return false;
    qint8 i8Raw = 0;
    // Values beyond the limit are clamped and not refused: 20 degrees is stored as 125, that is
    // 12.5. NaN fails both comparisons and so reaches its own check, which must come before the
    // rounding.
    if (a_dDegrees > g_dTENTHS_LIMIT)
        i8Raw = g_i8TENTHS_LIMIT_RAW;
    else if (a_dDegrees < -g_dTENTHS_LIMIT)
        i8Raw = -g_i8TENTHS_LIMIT_RAW;
    else if (std::isnan(a_dDegrees))
        return false;
    else
        i8Raw = qint8(qRound(a_dDegrees * 10.0));
    return sdoTransfer(kSdoDownload, TUint16(g_u16OFFSETS + a_iBank), TUint8(a_iPosition + 1), &i8Raw, 1) == 0;
}

TFloat32 CRyxCommonHandler::readResetPosition()
{
    qint16 i16Raw = 0;
    // The transfer code is kept in a member because the return value can only signal failure as
    // NaN; writeResetPosition() passes the code on.
    m_iResetPositionReadCode = sdoTransfer(kSdoUpload, 0x2200, 5, &i16Raw, 2);
    if (m_iResetPositionReadCode != 0)
        return std::numeric_limits<TFloat32>::quiet_NaN();
    return i16Raw * m_f32TIMING_POINT_SCALING;
}

int CRyxCommonHandler::writeResetPosition(TFloat32 a_f32Target)
{
    // The controller reports the position with its correction applied and takes only the correction.
    m_iResetPositionReadCode = 0;
    const TFloat32 f32Position = readResetPosition();
    // NaN means that the read failed. Its code is returned when there is one, with -1 as a
    // fallback so that the failure can't look like 0, the success value.
    if (std::isnan(f32Position))
        return m_iResetPositionReadCode != 0 ? m_iResetPositionReadCode : -1;
    qint16 i16Correction = 0;
    if (const int iRet = sdoTransfer(kSdoUpload, g_u16SETTINGS, 7, &i16Correction, 2))
        return iRet;
    // Removes the correction now in force, since the new one replaces it and is not added to it.
    // If the position reads 10 with a correction of 2, the uncorrected position is 8, and a target
    // of 11 needs a correction of 3, not 1.
    const float fUncorrected = f32Position - i16Correction * m_f32TIMING_POINT_SCALING;
    qint16 i16Raw = toInt16(std::trunc((a_f32Target - fUncorrected) / m_f32TIMING_POINT_SCALING));
    return sdoTransfer(kSdoDownload, g_u16SETTINGS, 7, &i16Raw, 2);
}

// ---- Secondary-voltage calibration.

bool CRyxCommonHandler::readVoltageCalibration(int a_iBank, int a_iPosition, double& a_rdValue)
{
    // Same addressing as the individual offsets: the bank is added to the object index and the
    // position is shifted by one for the sub-index.
    if (a_iBank < 0 || a_iBank > 1 || a_iPosition < 0 || a_iPosition > 254)
        return false;
    qint8 i8Raw = 0;
    if (sdoTransfer(kSdoUpload, TUint16(g_u16CALIBRATIONS + a_iBank), TUint8(a_iPosition + 1), &i8Raw, 1) != 0)
        return false;
    a_rdValue = i8Raw * 0.1;
    return true;
}

bool CRyxCommonHandler::writeVoltageCalibration(int a_iBank, int a_iPosition, double a_dValue)
{
    if (a_iBank < 0 || a_iBank > 1 || a_iPosition < 0 || a_iPosition > 254)
        return false;
    qint8 i8Raw = 0;
    // Limits and NaN handling match writeIndividualOffset(), but the rounding differs on half
    // steps. 0.1f is slightly more than 0.1, so 3.25 divides to just under 32.5 and is stored as
    // 32, while the offset writer turns 3.25 into 33.
    if (a_dValue > g_dTENTHS_LIMIT)
        i8Raw = g_i8TENTHS_LIMIT_RAW;
    else if (a_dValue < -g_dTENTHS_LIMIT)
        i8Raw = -g_i8TENTHS_LIMIT_RAW;
    else if (std::isnan(a_dValue))
        return false;
    else
        i8Raw = qint8(qRound(a_dValue / double(0.1f))); // the single-precision step, as the controller scales
    return sdoTransfer(kSdoDownload, TUint16(g_u16CALIBRATIONS + a_iBank), TUint8(a_iPosition + 1), &i8Raw, 1)
           == 0;
}

// ---- Self test.

bool CRyxCommonHandler::readSelfTestPeriod(TUint& a_ruPeriod)
{
    // Read into a local first, so the caller's period stays unchanged on failure.
    TUint uPeriod = 0;
    if (sdoTransfer(kSdoUpload, g_u16SETTINGS, 2, &uPeriod, 4) != 0)
        return false;
    a_ruPeriod = uPeriod;
    return true;
}

bool CRyxCommonHandler::writeSelfTestPeriod(TUint a_u32Period)
{
    return sdoTransfer(kSdoDownload, g_u16SETTINGS, 2, &a_u32Period, 4) == 0;
}

bool CRyxCommonHandler::selfTestTarget(TUint8 a_u8Output, TUint& a_ruBank, TUint& a_ruPosition)
{
    // Value 255 stands for all outputs and is passed on as both bank and position.
    if (a_u8Output == g_u8ALL_OUTPUTS) {
        a_ruBank = g_u8ALL_OUTPUTS;
        a_ruPosition = g_u8ALL_OUTPUTS;
        return true;
    }
    // One output is addressed only through a layout read from the controller; "all" needs none.
    TOutputConfiguration oLayout;
    // Only the success of this read matters here; the bank and position come from findOutput(). An
    // output that is not in the layout is refused, because its bank of -1 would turn into a huge
    // unsigned number.
    if (!readOutputConfiguration(oLayout))
        return false;
    const TOutputPosition oPosition = findOutput(a_u8Output);
    if (oPosition.m_iBank < 0)
        return false;
    a_ruBank = TUint(oPosition.m_iBank);
    a_ruPosition = TUint(oPosition.m_iPosition);
    return true;
}

bool CRyxCommonHandler::runSelfTest(bool a_bStart, TUint8 a_u8Output, TUint a_u32Cycles)
{
    auto write = [this](TUint8 a_u8Sub, TUint a_uValue) {
        return sdoTransfer(kSdoDownload, g_u16COMMAND, a_u8Sub, &a_uValue, 4) == 0;
    };
    // Held from the first argument to the command code, because the arguments are written here one
    // by one and another thread's command would overwrite them in the same object.
    const std::unique_lock<std::recursive_mutex> oSequence = holdSdoSequence();
    if (!a_bStart) {
        if (!write(g_u8COMMAND_ARG1, g_u32SELF_TEST_STOP))
            return false;
    } else {
        // Start always names its target: without the layout the controller would test whatever it had selected,
        // so only "all outputs" can be started then.
        TUint uBank = 0;
        TUint uPosition = 0;
        if (!selfTestTarget(a_u8Output, uBank, uPosition))
            return false;
        // Cycles and target are written before the start action, and the code that sets it all off
        // comes last in sendCommand(). A failure on the way returns before that code is sent.
        // Stopping needs neither target nor cycles.
        if (!write(g_u8COMMAND_ARG4, a_u32Cycles))
            return false;
        if (!write(g_u8COMMAND_ARG2, uBank) || !write(g_u8COMMAND_ARG3, uPosition))
            return false;
        if (!write(g_u8COMMAND_ARG1, g_u32SELF_TEST_START))
            return false;
    }
    return sendCommand(g_u32CMD_SELF_TEST, {{g_u8COMMAND_ARGUMENTS, 1}}) == 0;
}

bool CRyxCommonHandler::selectSelfTestOutput(TUint8 a_u8Output)
{
    TUint uBank = 0;
    TUint uPosition = 0;
    if (!selfTestTarget(a_u8Output, uBank, uPosition))
        return false;
    // Sends the target with the select action, 4, instead of start. No outer lock is needed, as
    // all writes go through a single sendCommand() call that holds it.
    return sendCommand(g_u32CMD_SELF_TEST,
                       {{g_u8COMMAND_ARG2, uBank},
                        {g_u8COMMAND_ARG3, uPosition},
                        {g_u8COMMAND_ARG1, g_u32SELF_TEST_SELECT},
                        {g_u8COMMAND_ARGUMENTS, 1}})
           == 0;
}

bool CRyxCommonHandler::setSelfTestCycles(TUint a_u32Cycles)
{
    // Sets the cycle count through action 3, using the same fourth argument that runSelfTest()
    // fills when it starts a test.
    return sendCommand(g_u32CMD_SELF_TEST,
                       {{g_u8COMMAND_ARG4, a_u32Cycles},
                        {g_u8COMMAND_ARG1, g_u32SELF_TEST_CYCLES},
                        {g_u8COMMAND_ARGUMENTS, 1}})
           == 0;
}

// ---- Spark duration and intensity of the schedules.

TUint16 CRyxCommonHandler::readSparkSetting(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    TUint16 u16Value = 0;
    // A failed read also returns 0, so a caller can't tell it from a stored 0.
    return sdoTransfer(kSdoUpload, a_u16Index, a_u8Sub, &u16Value, 2) == 0 ? u16Value : 0;
}

// Asks the controller to move the setting by one step; no new value is sent or returned, so read
// the setting again to learn it. A fast increase on schedule B sends 1, 1 and 1 as arguments, a
// slow decrease on A sends 0, 0 and 0. The result is a transfer code, where 0 means success,
// unlike the bool of most setters here.
int CRyxCommonHandler::stepSparkSetting(TUint a_u32Code, TUint a_u32Schedule, bool a_bIncrease, bool a_bFast)
{
    return sendCommand(a_u32Code,
                       {{g_u8COMMAND_ARGUMENTS, 1},
                        {g_u8COMMAND_ARG1, a_u32Schedule},
                        {g_u8COMMAND_ARG2, a_bFast ? 1u : 0u},
                        {g_u8COMMAND_ARG3, a_bIncrease ? 1u : 0u}});
}

TUint16 CRyxCommonHandler::readScheduleADuration()
{
    // Sub-index 19 holds the duration and 20 the intensity, in the objects of both schedules.
    return readSparkSetting(g_u16SCHEDULE_A, 19);
}

int CRyxCommonHandler::stepScheduleADuration(bool a_bIncrease, bool a_bFast)
{
    // The ESchedule value goes to the controller as it is, so the enum's numbers, 0 for A and 1
    // for B, are part of the protocol.
    return stepSparkSetting(g_u32CMD_SPARK_DURATION, eSchedule_A, a_bIncrease, a_bFast);
}

TUint16 CRyxCommonHandler::readScheduleBDuration()
{
    return readSparkSetting(g_u16SCHEDULE_B, 19);
}

int CRyxCommonHandler::stepScheduleBDuration(bool a_bIncrease, bool a_bFast)
{
    return stepSparkSetting(g_u32CMD_SPARK_DURATION, eSchedule_B, a_bIncrease, a_bFast);
}

TUint16 CRyxCommonHandler::readScheduleAIntensity()
{
    return readSparkSetting(g_u16SCHEDULE_A, 20);
}

int CRyxCommonHandler::stepScheduleAIntensity(bool a_bIncrease, bool a_bFast)
{
    // Differs from the duration step only in the command code, 17 instead of 16.
    return stepSparkSetting(g_u32CMD_SPARK_INTENSITY, eSchedule_A, a_bIncrease, a_bFast);
}

TUint16 CRyxCommonHandler::readScheduleBIntensity()
{
    return readSparkSetting(g_u16SCHEDULE_B, 20);
}

int CRyxCommonHandler::stepScheduleBIntensity(bool a_bIncrease, bool a_bFast)
{
    return stepSparkSetting(g_u32CMD_SPARK_INTENSITY, eSchedule_B, a_bIncrease, a_bFast);
}

} // namespace NCANopen
} // namespace NCommunication
