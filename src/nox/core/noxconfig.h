/*
 * Holds one engine's NOx settings and the plant operator's texts as plain value types that write
 * themselves to a QJsonObject and read themselves back. The settings are public fields with their
 * defaults set in the class, so a new object carries usable numbers before fromJson() runs.
 * Selections such as the mode are kept as integers, and static functions translate these numbers
 * to texts and ids, and ids back to numbers.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace NNOX {

// One engine's NOx settings as stored in "nox_config.json".
class CNoxEngineConfig
{
public:
    enum EMode
    {
        eMode_Off = 0,
        eMode_StandBy = 1,
        eMode_Temp1 = 2,
        eMode_MapNA = 3,
        eMode_MapTurbo = 4,
        eMode_LoadBox = 5,
        eMode_LoadCANopen = 6,
        eMode_StartStop = 7
    };
    enum ETempLayout
    {
        eLayout_BeforeAfter = 0,
        eLayout_OneAfter = 1,
        eLayout_TwoAfter = 2,
        eLayout_NoCheck = 3
    };
    enum EWorkTempMode
    {
        eWorkTemp_Off = 0,
        eWorkTemp_AndConnect = 1
    };

    static const QStringList m_mode_id;
    static const QStringList m_temp_layout_names;
    static const QStringList m_WorkTempMode_ids;

    // An int32_t and not an EMode, so the type does not hold the value within 0 to 7; code that
    // chooses by it needs a branch for other numbers.
    int32_t m_i32Mode = eMode_Off;
    float m_fModeLimit = 450.0f;
    float m_fScaleMin = 0.0f;
    float m_fScaleMax = 3000.0f;
    float m_fK = 0.2f;
    float m_fKNO2 = 0.8f;
    uint16_t m_u16NOxLimit = 600;
    uint16_t m_u16NOxWarning = 400;
    uint16_t m_u16TimeWarning = 350;
    uint16_t m_u16TimeLimit = 400;
    QString m_oName = QStringLiteral("Engine x");
    QString m_oSerialNumber;
    int32_t m_i32TempSensorLayout = eLayout_BeforeAfter;
    uint16_t m_u16IntakeOver = 500;
    uint16_t m_u16IntakeUnder = 250;
    uint16_t m_u16OutletOver = 590;
    uint16_t m_u16OutletUnder = 250;
    // Signed, unlike the temperature limits above, because the band reaches below zero: -20 to 20
    // by default.
    int16_t m_i16DeltaMin = -20;
    int16_t m_i16DeltaMax = 20;
    int32_t m_i32WorkTempMode = eWorkTemp_Off;
    uint16_t m_u16WorkTempLimit = 300;
    float m_fScaleNoxOutMin = 0.0f;
    float m_fScaleNoxOutMax = 1000.0f;
    int16_t m_i16Simulation = 0;

    QJsonObject toJson() const;
    void fromJson(const QJsonObject& a_oObject);

    QString getModeText() const { return modeText(m_i32Mode); }
    QString getTempLayoutText() const { return tempLayoutText(m_i32TempSensorLayout); }
    QString getWorkTempModeText() const { return workTempModeText(m_i32WorkTempMode); }
    QString getWorkTempModeName() const;
    static QString modeText(int a_iMode);
    static QString tempLayoutText(int a_iLayout);
    static QString workTempModeText(int a_iMode);

    QString getModeId() const;
    static QString getTempLayoutId(int a_iLayout);
    static QString getWorkTempModeId(int a_iMode);
    static int modeFromId(const QString& a_oId);
    static int tempLayoutFromId(const QString& a_oId);
    static int workTempModeFromId(const QString& a_oId);

    bool operator==(const CNoxEngineConfig& a_oOther) const;
    // Built on operator==, so a new field has to be compared there alone for both answers to stay
    // opposite.
    bool operator!=(const CNoxEngineConfig& a_oOther) const { return !(*this == a_oOther); }
};

// The operator of the plant, printed on the report and the exports.
struct TNoxCarrierInfo
{
    QString m_oName;
    QString m_oStaff;
    QString m_oStreetNo;
    QString m_oCode;
    QString m_oCity;
    QString m_oFacility;

    QJsonObject toJson() const;
    QJsonObject facilityToJson() const;
    void fromJson(const QJsonObject& a_oCarrier);
    // 0 when "Mashine" is this board's serial number (the carrier texts are then taken), 3 otherwise.
    int checkFacility(const QJsonObject& a_oFacility);
    int checkFacility(const QJsonObject& a_oFacility, const QString& a_oBoardSerial);
    // Looks at the name and the staff alone, so a record with just a city or facility filled in
    // still counts as empty.
    bool isEmpty() const { return m_oName.isEmpty() && m_oStaff.isEmpty(); }

    // The board serial number as text; tests and the simulator set it, empty means "ask the board".
    static void setBoardSerialOverride(const QString& a_oSerial);
    // Null by default, so the pointer has to be tested before a result is written through it.
    static QString boardSerial(bool* a_pbOk = nullptr);
};

} // namespace NNOX
