/*
 * Turns the engine settings and the carrier's data into JSON objects and back, and supplies the
 * display texts of the modes. Settings are read through helpers that put a default in place of a
 * missing, mistyped or out-of-range entry. Modes and layouts are stored as text ids, whose
 * position in a list is the number held in memory. The carrier's data is stored beside the board's
 * serial, and checkFacility takes it over only if that serial matches the present one. A serial
 * override, shared by the whole process, goes before the hardware's own.
 */
#include "noxconfig.h"

#include "config/model/processhandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace NNOX {

namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP marks below; with another one the lookup finds
// no translation and the English source text is shown.
const char* const s_pcCONTEXT = "NNOX::CNOxTask";
// Function-local: the task asks for the serial during static start-up.
QString& boardSerialOverride()
{
    static QString s_oSerial;
    return s_oSerial;
}

// The texts are the task's; each literal is marked for lupdate with that context.
QString taskText(const char* a_pcText)
{
    // Looked up at each call, so a translator installed later takes effect the next time a text is
    // asked for.
    return QCoreApplication::translate(s_pcCONTEXT, a_pcText);
}

// Removes the digits that widening a float to double brings in: 0.8f becomes about 0.80000001,
// times 1000 rounds to 800, and the result is 0.8 again.
double trimDecimals(double a_dValue, int a_iDecimals)
{
    const double dFactor = std::pow(10.0, a_iDecimals);
    return std::round(a_dValue * dFactor) / dFactor;
}

// A whole number within the type's range, else the default.
template <typename T>
T readWhole(const QJsonObject& a_oObject, const char* a_pcKey, T a_tDefault)
{
    const QJsonValue oValue = a_oObject.value(QLatin1String(a_pcKey));
    // A number stored as text, such as "600" in quotes, is not a double and gives the default too.
    if (!oValue.isDouble())
        return a_tDefault;
    const double dValue = oValue.toDouble();
    // The range is checked before the cast, because converting an out-of-range double to an
    // integer is undefined. For uint16_t, 600.0 passes, while 600.5, -1 and 70000 each give the
    // default.
    if (std::floor(dValue) != dValue || dValue < double(std::numeric_limits<T>::min())
        || dValue > double(std::numeric_limits<T>::max()))
        return a_tDefault;
    return static_cast<T>(dValue);
}

float readNumber(const QJsonObject& a_oObject, const char* a_pcKey, float a_fDefault)
{
    const QJsonValue oValue = a_oObject.value(QLatin1String(a_pcKey));
    if (!oValue.isDouble() || !std::isfinite(oValue.toDouble()))
        return a_fDefault;
    return static_cast<float>(oValue.toDouble());
}

// Ids are matched exactly, including upper and lower case. A missing JSON key arrives here as an
// empty string and so ends in the default as well.
int indexOf(const QStringList& a_oList, const QString& a_oId, int a_iDefault)
{
    if (a_oId.isEmpty())
        return a_iDefault;
    const int iIndex = a_oList.indexOf(a_oId);
    return iIndex < 0 ? a_iDefault : iIndex;
}

} // namespace

// The position of an id is the mode's number, used in both directions by getModeId and modeFromId.
// Reordering or inserting entries changes what the numbers mean, so the list must stay in step
// with the mode enumeration.
const QStringList CNoxEngineConfig::m_mode_id = {"Off",      "StandBy",  "Temp1",        "MAP-NA",
                                                 "MAP-Turbo", "Load-Box", "Load-CANopen", "StartStop"};
const QStringList CNoxEngineConfig::m_temp_layout_names = {"BeforeAfter", "OneAfter", "TwoAfter", "NoCheck"};
const QStringList CNoxEngineConfig::m_WorkTempMode_ids = {"Off", "AndConnect"};

QJsonObject CNoxEngineConfig::toJson() const
{
    QJsonObject o;
    o.insert("Mode", getModeId());
    o.insert("Mode-Limit", double(m_fModeLimit));
    o.insert("Scale-min", double(m_fScaleMin));
    o.insert("Scale-max", double(m_fScaleMax));
    // K and KNO2 are stored with three decimals, so finer digits are lost on saving: 1.23456 comes
    // back as 1.235.
    o.insert("K", trimDecimals(m_fK, 3));
    o.insert("KNO2", trimDecimals(m_fKNO2, 3));
    o.insert("NOx-Limit", int(m_u16NOxLimit));
    o.insert("NOx-Warning", int(m_u16NOxWarning));
    o.insert("Time-Warning", int(m_u16TimeWarning));
    o.insert("Time-Limit", int(m_u16TimeLimit));
    o.insert("Name", m_oName);
    o.insert("SerialNumber", m_oSerialNumber);
    o.insert("TempSensorLayout", getTempLayoutId(m_i32TempSensorLayout));
    o.insert("Temperature-Intake-Over", int(m_u16IntakeOver));
    o.insert("Temperature-Intake-Under", int(m_u16IntakeUnder));
    o.insert("Temperature-Outlet-Over", int(m_u16OutletOver));
    o.insert("Temperature-Outlet-Under", int(m_u16OutletUnder));
    o.insert("Temperature-Delta-Min", int(m_i16DeltaMin));
    o.insert("Temperature-Delta-Max", int(m_i16DeltaMax));
    o.insert("WorkTemperature-Mode", getWorkTempModeId(m_i32WorkTempMode));
    o.insert("WorkTemperature-Limit", int(m_u16WorkTempLimit));
    o.insert("Scale-NoxOut-min", double(m_fScaleNoxOutMin));
    o.insert("Scale-NoxOut-max", double(m_fScaleNoxOutMax));
    o.insert("Simulation", int(m_i16Simulation));
    return o;
}

// Assigns each field that toJson writes, so nothing of the former settings survives: an empty
// object resets the whole configuration to the defaults given here. The keys must stay the same as
// in toJson, otherwise a saved value is silently replaced by its default.
void CNoxEngineConfig::fromJson(const QJsonObject& o)
{
    m_i32Mode = modeFromId(o.value("Mode").toString());
    m_fModeLimit = static_cast<float>(readWhole<int32_t>(o, "Mode-Limit", 1000));
    m_fScaleMin = readNumber(o, "Scale-min", 0.0f);
    m_fScaleMax = readNumber(o, "Scale-max", 3000.0f);
    m_fK = readNumber(o, "K", 1.0f);
    m_fKNO2 = readNumber(o, "KNO2", 0.8f);
    m_u16NOxLimit = readWhole<uint16_t>(o, "NOx-Limit", 600);
    m_u16NOxWarning = readWhole<uint16_t>(o, "NOx-Warning", 500);
    m_u16TimeWarning = readWhole<uint16_t>(o, "Time-Warning", 350);
    m_u16TimeLimit = readWhole<uint16_t>(o, "Time-Limit", 400);
    // The default name is used only if the entry is missing or not a string; a stored empty name
    // stays empty.
    m_oName = o.value("Name").toString(QStringLiteral("NOx"));
    m_oSerialNumber = o.value("SerialNumber").toString();
    m_i32TempSensorLayout = tempLayoutFromId(o.value("TempSensorLayout").toString());
    m_u16IntakeOver = readWhole<uint16_t>(o, "Temperature-Intake-Over", 500);
    m_u16IntakeUnder = readWhole<uint16_t>(o, "Temperature-Intake-Under", 250);
    m_u16OutletOver = readWhole<uint16_t>(o, "Temperature-Outlet-Over", 500);
    m_u16OutletUnder = readWhole<uint16_t>(o, "Temperature-Outlet-Under", 250);
    m_i16DeltaMin = readWhole<int16_t>(o, "Temperature-Delta-Min", -35);
    m_i16DeltaMax = readWhole<int16_t>(o, "Temperature-Delta-Max", 35);
    m_i32WorkTempMode = workTempModeFromId(o.value("WorkTemperature-Mode").toString());
    m_u16WorkTempLimit = readWhole<uint16_t>(o, "WorkTemperature-Limit", 350);
    m_fScaleNoxOutMin = readNumber(o, "Scale-NoxOut-min", 0.0f);
    m_fScaleNoxOutMax = readNumber(o, "Scale-NoxOut-max", 1000.0f);
    m_i16Simulation = readWhole<int16_t>(o, "Simulation", 0);
}

// Fixed English wording, in contrast to workTempModeText, which gives the same two names
// translated.
QString CNoxEngineConfig::getWorkTempModeName() const
{
    return m_i32WorkTempMode == eWorkTemp_AndConnect ? QStringLiteral("Load and Temp.") : QStringLiteral("Load Only");
}

// Display text only; what is stored is the id from getModeId. Each text stands as a literal inside
// its mark because lupdate collects literals, not variables. An unknown mode is shown as "Off".
QString CNoxEngineConfig::modeText(int a_iMode)
{
    switch (a_iMode)
    {
    case eMode_StandBy: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "StandBy"));
    case eMode_Temp1: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Temperature"));
    case eMode_MapNA: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "MAP Naturally Aspirated"));
    case eMode_MapTurbo: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "MAP Turbo"));
    case eMode_LoadBox: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Load on Box"));
    case eMode_LoadCANopen: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Load via CANopen"));
    case eMode_StartStop: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Start/Stop via CANopen"));
    default: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Off"));
    }
}

QString CNoxEngineConfig::tempLayoutText(int a_iLayout)
{
    switch (a_iLayout)
    {
    case eLayout_OneAfter: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "One after Cat"));
    case eLayout_TwoAfter: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Two after Cat"));
    default: return taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Before & After Cat"));
    }
}

QString CNoxEngineConfig::workTempModeText(int a_iMode)
{
    return a_iMode == eWorkTemp_AndConnect ? taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Load and Temp."))
                                           : taskText(QT_TRANSLATE_NOOP("NNOX::CNOxTask", "Load Only"));
}

QString CNoxEngineConfig::getModeId() const
{
    // The bounds are checked first because at() must not be given an index outside the list. A
    // mode out of range is written as "Off".
    return m_i32Mode >= 0 && m_i32Mode <= eMode_StartStop ? m_mode_id.at(m_i32Mode) : m_mode_id.at(0);
}

QString CNoxEngineConfig::getTempLayoutId(int a_iLayout)
{
    return a_iLayout >= 0 && a_iLayout <= eLayout_TwoAfter ? m_temp_layout_names.at(a_iLayout)
                                                           : m_temp_layout_names.at(0);
}

QString CNoxEngineConfig::getWorkTempModeId(int a_iMode)
{
    return a_iMode == eWorkTemp_AndConnect ? m_WorkTempMode_ids.at(1) : m_WorkTempMode_ids.at(0);
}

// An empty or unknown id becomes StandBy, not "Off".
int CNoxEngineConfig::modeFromId(const QString& a_oId) { return indexOf(m_mode_id, a_oId, eMode_StandBy); }
int CNoxEngineConfig::tempLayoutFromId(const QString& a_oId)
{
    return indexOf(m_temp_layout_names, a_oId, eLayout_BeforeAfter);
}
int CNoxEngineConfig::workTempModeFromId(const QString& a_oId)
{
    return indexOf(m_WorkTempMode_ids, a_oId, eWorkTemp_Off);
}

// Compares the same fields that toJson writes; a new setting has to be added there, in fromJson
// and here, or a change to it goes unnoticed. Floats are compared exactly, so a K with more than
// three decimals differs from its own saved and reloaded copy.
bool CNoxEngineConfig::operator==(const CNoxEngineConfig& b) const
{
    return m_i32Mode == b.m_i32Mode && m_fModeLimit == b.m_fModeLimit && m_fScaleMin == b.m_fScaleMin
        && m_fScaleMax == b.m_fScaleMax && m_fK == b.m_fK && m_fKNO2 == b.m_fKNO2 && m_u16NOxLimit == b.m_u16NOxLimit
        && m_u16NOxWarning == b.m_u16NOxWarning && m_u16TimeWarning == b.m_u16TimeWarning
        && m_u16TimeLimit == b.m_u16TimeLimit && m_oName == b.m_oName && m_oSerialNumber == b.m_oSerialNumber
        && m_i32TempSensorLayout == b.m_i32TempSensorLayout && m_u16IntakeOver == b.m_u16IntakeOver
        && m_u16IntakeUnder == b.m_u16IntakeUnder && m_u16OutletOver == b.m_u16OutletOver
        && m_u16OutletUnder == b.m_u16OutletUnder && m_i16DeltaMin == b.m_i16DeltaMin
        && m_i16DeltaMax == b.m_i16DeltaMax && m_i32WorkTempMode == b.m_i32WorkTempMode
        && m_u16WorkTempLimit == b.m_u16WorkTempLimit && m_fScaleNoxOutMin == b.m_fScaleNoxOutMin
        && m_fScaleNoxOutMax == b.m_fScaleNoxOutMax && m_i16Simulation == b.m_i16Simulation;
}

QJsonObject TNoxCarrierInfo::toJson() const
{
    QJsonObject o;
    o.insert("Name", m_oName);
    o.insert("Staff", m_oStaff);
    o.insert("StreetNo", m_oStreetNo);
    o.insert("Code", m_oCode);
    o.insert("City", m_oCity);
    o.insert("Facility", m_oFacility);
    return o;
}

QJsonObject TNoxCarrierInfo::facilityToJson() const
{
    QJsonObject o;
    // The key is spelled the same way in checkFacility; changing it in one place only would make
    // stored facilities fail the comparison.
    o.insert("Mashine", boardSerial());
    o.insert("Carrier", toJson());
    return o;
}

// Missing entries become empty strings and replace what was held before; there is no merging.
void TNoxCarrierInfo::fromJson(const QJsonObject& o)
{
    m_oName = o.value("Name").toString();
    m_oStaff = o.value("Staff").toString();
    m_oStreetNo = o.value("StreetNo").toString();
    m_oCode = o.value("Code").toString();
    m_oCity = o.value("City").toString();
    m_oFacility = o.value("Facility").toString();
}

int TNoxCarrierInfo::checkFacility(const QJsonObject& a_oFacility)
{
    bool bOk = false;
    const QString oSerial = boardSerial(&bOk);
    // A failed read is passed on as an empty serial, which the other overload refuses, so whatever
    // text the failed read left behind can't match.
    return checkFacility(a_oFacility, bOk ? oSerial : QString());
}

// Returns 0 after taking over the carrier's data, or 3 on a mismatch, in which case the fields
// keep their former values.
int TNoxCarrierInfo::checkFacility(const QJsonObject& a_oFacility, const QString& a_oBoardSerial)
{
    const QString oStored = a_oFacility.value("Mashine").toString();
    // The check for empty comes first: without it, an unread serial would match an object that has
    // no "Mashine" entry, as both are empty.
    if (!a_oBoardSerial.isEmpty() && a_oBoardSerial == oStored)
    {
        fromJson(a_oFacility.value("Carrier").toObject());
        return 0;
    }
    qWarning() << "checkFacility" << "Facility Error" << oStored << a_oBoardSerial;
    return 3;
}

// Applies to each later boardSerial call in the process, for all objects; an empty string brings
// the hardware's serial back.
void TNoxCarrierInfo::setBoardSerialOverride(const QString& a_oSerial)
{
    boardSerialOverride() = a_oSerial;
}

// An override counts as a successful read. The flag is optional, but without it a caller can't
// tell a failed hardware read from a good one.
QString TNoxCarrierInfo::boardSerial(bool* a_pbOk)
{
    const QString& oOverride = boardSerialOverride();
    if (!oOverride.isEmpty())
    {
        if (a_pbOk)
            *a_pbOk = true;
        return oOverride;
    }
    QString oSerial;
    const bool bOk = NConfig::CProcessHandler::getHWSerialNumber(oSerial);
    if (a_pbOk)
        *a_pbOk = bOk;
    return oSerial;
}

} // namespace NNOX
