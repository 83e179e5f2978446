#pragma once

#include "common/base/types.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLatin1String>
#include <QMetaType>
#include <QString>

#include <array>

namespace NConfig {

// Device types, numbered by the rows of CDeviceInfo::m_DefaultList.
enum eDeviceType : TInt {
    eDeviceType_Unknown = 0,
    eDeviceType_HMI = 1,
    eDeviceType_HourCounter = 2,
    eDeviceType_Generic = 3,
    eDeviceType_RYX3 = 4,
    eDeviceType_RYX3Plus = 5,
    eDeviceType_RYX4 = 6,
    eDeviceType_RYX4Plus = 7,
    eDeviceType_RYX5 = 8,
    eDeviceType_RYX5Plus = 9,
    eDeviceType_RYX5SE = 10,
    eDeviceType_RYX6 = 11,
    eDeviceType_RYX6Plus = 12,
    eDeviceType_RYX100 = 13,
    eDeviceType_Brisol16 = 14,
    eDeviceType_Brisol2_20 = 15,
    eDeviceType_Varnotek20 = 16,
    eDeviceType_NOx = 17,
    eDeviceType_CiA401 = 18,
    eDeviceType_ZTarn = 19,
    eDeviceType_CiA404 = 20,
    eDeviceType_KDX = 21,
    eDeviceType_Count = 22
};

// The node of the NOx monitor's event-log entries that concern no single engine; an engine's carry its number.
constexpr TUint16 g_u16NOX_TASK_NODE = 502;

// Device classes of the type table.
enum eDeviceClass : TInt {
    eDeviceClass_Unknown = 0,
    eDeviceClass_HourCounter = 1,
    eDeviceClass_Generic = 2,
    eDeviceClass_IgnitionController = 3,
    eDeviceClass_DetonationController = 4,
    eDeviceClass_TemperatureModule = 5,
    eDeviceClass_Monitoring = 6,
    eDeviceClass_Profile = 7
};

// Bus types of the type table.
enum eBusType : TInt {
    eBus_None = 0,
    eBus_Internal = 1,
    eBus_CANopen = 2
};

// A Latin-1 view of a string literal, usable in constant initialisation.
template <std::size_t N>
constexpr QLatin1String latin1Literal(const char (&a_acText)[N])
{
    return QLatin1String(a_acText, int(N - 1));
}

// One row of the fixed device type table. The table is constant-initialised, so it is usable by objects
// that are built before main as well.
struct TDeviceTypeRow
{
    QLatin1String m_oName;
    TInt m_iDefaultNodeId;
    TInt m_iClass;
    TInt m_iType;
    TInt m_iBus;
    bool m_bSelectable;
};

// One attached device. Equality compares type and node ID only.
class CDeviceInfo
{
    Q_DECLARE_TR_FUNCTIONS(CDeviceInfo)

public:
    explicit CDeviceInfo(eDeviceType a_eType = eDeviceType_Unknown);

    eDeviceType m_eType = eDeviceType_Unknown;
    TInt m_eBus = eBus_None;
    TUint16 m_u16NodeId = 0;
    bool m_bLogging = false;
    QDateTime m_oTime;
    QString m_oOptions;

    static constexpr std::array<TDeviceTypeRow, eDeviceType_Count> m_DefaultList = {{
        {latin1Literal("???"), 0, 0, 0, 0, false},
        {latin1Literal("HMI"), 0, 0, 1, 0, false},
        {latin1Literal("HourCounter"), 0, 1, 2, 1, false},
        {latin1Literal("Generic"), 15, 2, 3, 2, true},
        {latin1Literal("RYX3"), 30, 3, 4, 2, true},
        {latin1Literal("RYX3+"), 30, 3, 5, 2, true},
        {latin1Literal("RYX4"), 30, 3, 6, 2, true},
        {latin1Literal("RYX4+"), 30, 3, 7, 2, false},
        {latin1Literal("RYX5"), 30, 3, 8, 2, true},
        {latin1Literal("RYX5+"), 30, 3, 9, 2, false},
        {latin1Literal("RYX5-SE"), 30, 3, 10, 2, false},
        {latin1Literal("RYX6"), 30, 3, 11, 2, true},
        {latin1Literal("RYX6+"), 30, 3, 12, 2, false},
        {latin1Literal("RYX100"), 30, 3, 13, 2, true},
        {latin1Literal("Brisol16"), 40, 4, 14, 2, true},
        {latin1Literal("Brisol2/20"), 40, 4, 15, 2, true},
        {latin1Literal("Varnotek20"), 80, 5, 16, 2, true},
        {latin1Literal("NOx"), 0, 6, 17, 1, true},
        {latin1Literal("CiA401"), 20, 7, 18, 2, true},
        {latin1Literal("ZTarn"), 10, 7, 19, 2, true},
        {latin1Literal("CiA404"), 20, 7, 20, 2, true},
        {latin1Literal("KDX"), 40, 4, 21, 2, false},
    }};

    void setType(int a_iType);
    void setTypeByName(const QString& a_oName);

    int getClass() const;
    int getDeviceClass() const { return getClass(); }
    int getDeviceType() const;
    QString getName() const;
    QString getClassName() const;
    QString getTypeName() const;
    int getDefaultNodeId() const;
    bool isCANopenDevice() const;
    // Whether an event-log entry made with this kind and node is one of this device's.
    bool isSourceOf(eDeviceType a_eType, TUint16 a_u16NodeId) const;

    bool operator==(const CDeviceInfo& a_roOther) const
    {
        return m_eType == a_roOther.m_eType && m_u16NodeId == a_roOther.m_u16NodeId;
    }
    bool operator!=(const CDeviceInfo& a_roOther) const { return !(*this == a_roOther); }

    static QString getDeviceName(int a_iType);
    static int getClassOfType(int a_iType);
    static bool isSelectable(int a_iType);
    static QString getClassNameOf(int a_iClass);
    static int getType(const QString& a_oName);

    // Option tokens ("TripInversion;") match as whole tokens, never as substrings of another token.
    bool hasOption(const QString& a_oToken) const;
    void addOption(const QString& a_oToken);
    void removeOption(const QString& a_oToken);

private:
    static bool isValidType(int a_iType) { return a_iType >= 0 && a_iType < eDeviceType_Count; }
    static QString normalisedToken(const QString& a_oToken);
};

} // namespace NConfig

Q_DECLARE_METATYPE(NConfig::eDeviceType)
