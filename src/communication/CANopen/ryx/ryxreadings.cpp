// Values an ignition controller reports on request rather than in its process data.
#include "ryxcommonhandler.h"


#include <cmath>
#include <limits>

namespace NCommunication {
namespace NCANopen {

namespace {
constexpr TUint16 g_u16CONFIGURATION = 0x2200;
constexpr TUint16 g_u16INPUTS = 0x2700;
constexpr TUint16 g_u16PICKUP = 0x2701;
constexpr TUint16 g_u16TEMPERATURES = 0x2F00;
constexpr TUint16 g_u16SCHEDULE_A = 0x2230;
constexpr TUint16 g_u16SCHEDULE_B = 0x2240;
constexpr int g_iSCHEDULE_NAME_SIZE = 20;
// Bit of m_u32FeatureFlags that lets readMisfireFlags() query the secondary tables.
constexpr TUint g_u32FEATURE_SECONDARY_VOLTAGES = 0x010;

// The same conversion as the panel's unit classes: through kelvin, in double precision.
float toFahrenheit(float a_fCelsius)
{
    // For example, 100 °C becomes 373.15 K, times 1.8 is 671.67, minus 459.67 is 212 °F. The
    // result is narrowed to float only at the end.
    return float((double(a_fCelsius) + 273.15) * 1.8 - 459.67);
}

// Misfire history tables of bank A; bank B's table follows each at index + 1.
struct TMisfireTable
{
    TUint16 m_u16Index;
    TOutputFlags m_tFlag;
    // Marks tables that are read only when the feature word has the secondary-voltage bit.
    bool m_bSecondary;
};
constexpr TMisfireTable g_aMISFIRE_TABLES[] = {
    {0x2714, TOutputFlags(CRyxCommonHandler::m_u16PRIMARY_OPEN), false},
    {0x2718, TOutputFlags(CRyxCommonHandler::m_u16PRIMARY_SHORT), false},
    {0x271C, TOutputFlags(CRyxCommonHandler::m_u16SECONDARY_OPEN), true},
    {0x2720, TOutputFlags(CRyxCommonHandler::m_u16SECONDARY_SHORT), true}};
} // namespace

// Reads a two-byte signed value and scales it: raw -25 with scale 0.1 gives -2.5. On a failed
// transfer the caller's value is left as it was, and readDiagnosisValues() relies on defaults it
// has set beforehand.
bool CRyxCommonHandler::readScaledSigned16(TUint16 a_u16Index, TUint8 a_u8Sub, float a_fScale,
                                           TFloat32& a_rf32Value)
{
    qint16 i16Raw = 0;
    if (sdoTransfer(kSdoUpload, a_u16Index, a_u8Sub, &i16Raw, 2) != 0)
        return false;
    a_rf32Value = i16Raw * a_fScale;
    return true;
}

// Kept apart from the signed reader because the sign of the raw type matters: raw 40000 with scale
// 0.01 is 400 here, whereas a signed 16-bit value would come out negative.
bool CRyxCommonHandler::readScaledUnsigned16(TUint16 a_u16Index, TUint8 a_u8Sub, float a_fScale,
                                             TFloat32& a_rf32Value)
{
    TUint16 u16Raw = 0;
    if (sdoTransfer(kSdoUpload, a_u16Index, a_u8Sub, &u16Raw, 2) != 0)
        return false;
    a_rf32Value = u16Raw * a_fScale;
    return true;
}

bool CRyxCommonHandler::readSpeedRange(TSpeedRange& a_roRange)
{
    // Cleared first so that no old speeds survive a failure. If the second transfer fails,
    // m_u16Speed9 is already filled, so the pair counts only when the result is true.
    a_roRange = TSpeedRange();
    return sdoTransfer(kSdoUpload, g_u16CONFIGURATION, 9, &a_roRange.m_u16Speed9, 2) == 0
           && sdoTransfer(kSdoUpload, g_u16CONFIGURATION, 8, &a_roRange.m_u16Speed8, 2) == 0;
}

bool CRyxCommonHandler::readAnalogVoltageInput(TFloat32& a_rf32Voltage)
{
    // The controller delivers hundredths: raw 1234 becomes 12.34.
    return readScaledUnsigned16(g_u16INPUTS, 9, 0.01f, a_rf32Voltage);
}

bool CRyxCommonHandler::readAnalogCurrentInput(TFloat32& a_rf32Current)
{
    return readScaledUnsigned16(g_u16INPUTS, 10, 0.01f, a_rf32Current);
}

bool CRyxCommonHandler::readPotentiometerInput(TFloat32& a_rf32Percent)
{
    return readScaledUnsigned16(g_u16INPUTS, 11, 0.01f, a_rf32Percent);
}

bool CRyxCommonHandler::readPickupInfo(TUint& a_ruInfo)
{
    if (sdoTransfer(kSdoUpload, g_u16PICKUP, 1, &a_ruInfo, 4) == 0)
        return true;
    // Zeroed on failure so that a caller who looks only at the value does not see an earlier
    // reading.
    a_ruInfo = 0;
    return false;
}

bool CRyxCommonHandler::readPickupStatus(TUint& a_ruStatus)
{
    if (sdoTransfer(kSdoUpload, g_u16PICKUP, 2, &a_ruStatus, 4) == 0)
        return true;
    a_ruStatus = 0;
    return false;
}

bool CRyxCommonHandler::readDiagnosisValues(TDiagnosisValues& a_roValues)
{
    a_roValues = TDiagnosisValues();
    if (!readScaledSigned16(g_u16TEMPERATURES, 1, 0.1f, a_roValues.m_fControllerTemperature))
        return false;
    // The output board temperature is optional. If it can't be read, NaN marks it as absent, which
    // keeps it distinct from a real 0 degrees, and the method goes on.
    const bool bBoardRead = readScaledSigned16(g_u16TEMPERATURES, 8, 0.1f, a_roValues.m_fOutputBoardTemperature);
    if (!bBoardRead)
        a_roValues.m_fOutputBoardTemperature = std::numeric_limits<float>::quiet_NaN();
    // Conversion happens here, after both readings, because the controller's raw values are tenths
    // of a degree Celsius.
    if (m_bFahrenheit) {
        a_roValues.m_fControllerTemperature = toFahrenheit(a_roValues.m_fControllerTemperature);
        if (bBoardRead)
            a_roValues.m_fOutputBoardTemperature = toFahrenheit(a_roValues.m_fOutputBoardTemperature);
    }
    // The supply voltage decides the final result. When it fails, the temperatures are already
    // filled in although the method returns false.
    return readScaledSigned16(g_u16INPUTS, 15, 0.1f, a_roValues.m_fSupplyVoltage);
}

bool CRyxCommonHandler::readScheduleTimingLimit(ESchedule a_eSchedule, TUint8 a_u8Sub, TFloat32& a_rf32Timing)
{
    // Anything other than schedule B selects A, so readTimingLimits() rules out unknown schedules
    // before it calls this.
    const TUint16 u16Index = a_eSchedule == eSchedule_B ? g_u16SCHEDULE_B : g_u16SCHEDULE_A;
    return readScaledSigned16(u16Index, a_u8Sub, m_f32TIMING_POINT_SCALING, a_rf32Timing);
}

bool CRyxCommonHandler::readTimingLimits(TFloat32& a_rf32Minimum, TFloat32& a_rf32Maximum)
{
    a_rf32Minimum = 0.0f;
    a_rf32Maximum = 0.0f;
    const ESchedule eSchedule = getLiveValues().m_eSchedule;
    // The live schedule picks the object to read. If it is neither A nor B, nothing is read and
    // the method reports success with both limits at 0.
    if (eSchedule != eSchedule_A && eSchedule != eSchedule_B)
        return true;
    return readScheduleTimingLimit(eSchedule, 3, a_rf32Minimum)
           && readScheduleTimingLimit(eSchedule, 4, a_rf32Maximum);
}

bool CRyxCommonHandler::readMisfireFlags(TBankOutputFlags& a_roFlags)
{
    const TOutputConfiguration roLayout = outputLayout();
    // Both vectors are rebuilt with one zero entry per position, so flags from an earlier call
    // never mix with new ones. After a failed transfer they hold only the positions handled so
    // far.
    a_roFlags.m_aFlagsA = QVector<TOutputFlags>(roLayout.m_u8OutputsA, 0);
    a_roFlags.m_aFlagsB = QVector<TOutputFlags>(roLayout.m_u8OutputsB, 0);
    const bool bSecondary = (m_u32FeatureFlags & g_u32FEATURE_SECONDARY_VOLTAGES) != 0;
    for (int iBank = 0; iBank < 2; ++iBank) {
        QVector<TOutputFlags>& raFlags = iBank == 0 ? a_roFlags.m_aFlagsA : a_roFlags.m_aFlagsB;
        const QVector<TUint8>& raOutputs = iBank == 0 ? roLayout.m_au8OutputA : roLayout.m_au8OutputB;
        for (int iPos = 0; iPos < raFlags.size(); ++iPos) {
            // A position the layout holds no output number for has no table entry to read.
            if (iPos >= raOutputs.size() || raOutputs[iPos] == 255)
                continue;
            // Output numbers start at 0 and sub-indexes at 1, so output 0 is read from sub 1. The
            // value 255 has been skipped above; adding 1 to it would wrap to sub 0.
            const TUint8 u8Sub = TUint8(raOutputs[iPos] + 1);
            for (const TMisfireTable& roTable : g_aMISFIRE_TABLES) {
                // Without the feature the secondary bits stay 0 and cost no transfer: 16 outputs
                // then take 32 reads instead of 64.
                if (roTable.m_bSecondary && !bSecondary) {
                    raFlags[iPos] &= TOutputFlags(~roTable.m_tFlag);
                    continue;
                }
                TUint8 u8Flag = 0;
                // The bank number selects the table: primary open is 0x2714 for bank A and 0x2715
                // for bank B. One failed read ends the whole query, as a partial result could pass
                // for "no misfire".
                if (sdoTransfer(kSdoUpload, TUint16(roTable.m_u16Index + iBank), u8Sub, &u8Flag, 1) != 0)
                    return false;
                if (u8Flag != 0)
                    raFlags[iPos] |= roTable.m_tFlag;
            }
        }
    }
    return true;
}

bool CRyxCommonHandler::readScheduleName(TUint16 a_u16Index, const QString& a_oFallback, QString& a_roName)
{
    // The zeroed buffer keeps a short reply terminated. A name that uses all 20 bytes has no
    // terminator, which is why its length is taken with a bounded count below.
    char acName[g_iSCHEDULE_NAME_SIZE] = {};
    if (sdoTransfer(kSdoUpload, a_u16Index, 2, acName, sizeof(acName)) != 0)
        return false;
    // An empty name is replaced by the fallback, so a successful read gives the caller text to
    // show.
    a_roName = acName[0] == '\0' ? a_oFallback : QString::fromLatin1(acName, int(qstrnlen(acName, sizeof(acName))));
    return true;
}

bool CRyxCommonHandler::readScheduleNameA(QString& a_roName)
{
    return readScheduleName(g_u16SCHEDULE_A, QStringLiteral("A"), a_roName);
}

bool CRyxCommonHandler::readScheduleNameB(QString& a_roName)
{
    return readScheduleName(g_u16SCHEDULE_B, QStringLiteral("B"), a_roName);
}

} // namespace NCANopen
} // namespace NCommunication
