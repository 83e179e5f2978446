/*
 * Answers questions about an attached device from the fixed table m_DefaultList, in which the type
 * number is the row index. setType copies the bus and default node id from the row and drops the
 * options and the logging flag, so a caller with other values has to set them afterwards. Option
 * tokens share one string in which each ends with a semicolon, and the option methods keep that
 * form.
 */
#include "deviceinfo.h"

#include <QDebug>
#include <QStringList>

namespace NConfig {

// Sets the type alone; bus and node id stay 0 until setType fills them from the table.
CDeviceInfo::CDeviceInfo(eDeviceType a_eType)
    : m_eType(a_eType)
{
}

void CDeviceInfo::setType(int a_iType)
{
    // Cleared before the type is checked, so an invalid type leaves no old options behind either.
    m_oOptions.clear();
    m_bLogging = false;
    if (!isValidType(a_iType)) {
        m_eType = eDeviceType_Unknown;
        m_eBus = eBus_None;
        m_u16NodeId = 0;
        return;
    }
    // Type 4, for example, gives RYX3 on the CANopen bus with node id 30.
    const TDeviceTypeRow& roRow = m_DefaultList.at(a_iType);
    m_eType = static_cast<eDeviceType>(a_iType);
    m_eBus = roRow.m_iBus;
    m_u16NodeId = static_cast<TUint16>(roRow.m_iDefaultNodeId);
}

void CDeviceInfo::setTypeByName(const QString& a_oName)
{
    setType(getType(a_oName));
}

int CDeviceInfo::getClass() const
{
    // m_eType is public and can hold a number outside the table, for which at() would throw.
    if (!isValidType(m_eType)) {
        qWarning() << "CDeviceInfo::getClass" << static_cast<int>(m_eType);
        return eDeviceClass_Unknown;
    }
    return m_DefaultList.at(m_eType).m_iClass;
}

int CDeviceInfo::getDeviceType() const
{
    return isValidType(m_eType) ? m_DefaultList.at(m_eType).m_iType : 0;
}

QString CDeviceInfo::getName() const
{
    return getDeviceName(m_eType);
}

QString CDeviceInfo::getClassName() const
{
    return getClassNameOf(getClass());
}

QString CDeviceInfo::getTypeName() const
{
    return QString(m_DefaultList.at(isValidType(m_eType) ? m_eType : 0).m_oName);
}

int CDeviceInfo::getDefaultNodeId() const
{
    return isValidType(m_eType) ? m_DefaultList.at(m_eType).m_iDefaultNodeId : 1;
}

bool CDeviceInfo::isCANopenDevice() const
{
    // Reads the bus from the table and not from m_eBus, which is still 0 in an object that was
    // only constructed with its type.
    return isValidType(m_eType) && m_DefaultList.at(m_eType).m_iBus == eBus_CANopen;
}

// A RYX3 at node 30 also takes an entry logged as RYX4 with node 30, but not a NOx entry with that
// number.
bool CDeviceInfo::isSourceOf(eDeviceType a_eType, TUint16 a_u16NodeId) const
{
    // On the bus the node id names one device, whichever of its kinds it logged as.
    if (isCANopenDevice())
        return isValidType(a_eType) && m_DefaultList.at(a_eType).m_iBus == eBus_CANopen
               && a_u16NodeId == m_u16NodeId;
    if (a_eType != m_eType)
        return false;
    // The panel has one hour counter, whose entries carry no number of it. A NOx monitor's number is its engine's;
    // the entries of the whole monitor are each engine's too.
    if (m_eType == eDeviceType_HourCounter)
        return true;
    // A NOx device with number 2 takes the entries of 2 and of 502, but not those of 1.
    return a_u16NodeId == m_u16NodeId || (m_eType == eDeviceType_NOx && a_u16NodeId == g_u16NOX_TASK_NODE);
}

QString CDeviceInfo::getDeviceName(int a_iType)
{
    // Generic is shown by its translated class name, so this text is no reliable input for
    // getType; getTypeName gives the table's own name.
    if (a_iType == eDeviceType_Generic)
        return getClassNameOf(eDeviceClass_Generic);
    if (!isValidType(a_iType)) {
        qWarning() << "CDeviceInfo::getDeviceName ???" << a_iType;
        return tr("unknown");
    }
    return QString(m_DefaultList.at(a_iType).m_oName);
}

int CDeviceInfo::getClassOfType(int a_iType)
{
    return isValidType(a_iType) ? m_DefaultList.at(a_iType).m_iClass : 0;
}

bool CDeviceInfo::isSelectable(int a_iType)
{
    return isValidType(a_iType) && m_DefaultList.at(a_iType).m_bSelectable;
}

QString CDeviceInfo::getClassNameOf(int a_iClass)
{
    switch (a_iClass) {
    case eDeviceClass_HourCounter:
        return tr("Houre Counter");
    case eDeviceClass_Generic:
        return tr("Generic");
    case eDeviceClass_IgnitionController:
        return tr("Ignition Controller");
    case eDeviceClass_DetonationController:
        return tr("Detonation Controller");
    case eDeviceClass_TemperatureModule:
        return tr("Temperature Module");
    case eDeviceClass_Monitoring:
        return tr("Monitoring");
    case eDeviceClass_Profile:
        return tr("Profile");
    default:
        return tr("unknown");
    }
}

int CDeviceInfo::getType(const QString& a_oName)
{
    // Names of retired device families; files that still carry them load as the panel itself.
    static const QStringList s_oObsolete = {QStringLiteral("Veldantik"), QStringLiteral("Tavonix"),
                                            QStringLiteral("???")};
    if (s_oObsolete.contains(a_oName, Qt::CaseInsensitive)) {
        qWarning() << "getType" << "obsolete" << a_oName;
        return eDeviceType_HMI;
    }
    for (int i = 0; i < eDeviceType_Count; ++i) {
        if (m_DefaultList.at(i).m_oName == a_oName)
            return i;
    }
    qWarning() << "getType" << "Not found" << a_oName;
    return eDeviceType_Unknown;
}

// Lets callers pass a token with or without its end mark: " TripInversion; " becomes
// "TripInversion". Pass one token per call, as a semicolon in the middle is kept.
QString CDeviceInfo::normalisedToken(const QString& a_oToken)
{
    QString oToken = a_oToken.trimmed();
    while (oToken.endsWith(QLatin1Char(';')))
        oToken.chop(1);
    return oToken;
}

bool CDeviceInfo::hasOption(const QString& a_oToken) const
{
    const QString oToken = normalisedToken(a_oToken);
    if (oToken.isEmpty())
        return false;
    const QStringList oTokens = m_oOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return oTokens.contains(oToken);
}

void CDeviceInfo::addOption(const QString& a_oToken)
{
    const QString oToken = normalisedToken(a_oToken);
    // An empty token would add a lone semicolon, and a token already there is not added twice.
    if (oToken.isEmpty() || hasOption(oToken))
        return;
    // Relies on the string being empty or ending with a semicolon; otherwise the new token would
    // merge with the last one.
    m_oOptions += oToken + QLatin1Char(';');
}

void CDeviceInfo::removeOption(const QString& a_oToken)
{
    const QString oToken = normalisedToken(a_oToken);
    if (oToken.isEmpty())
        return;
    QStringList oKept;
    for (const QString& roPart : m_oOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (roPart != oToken)
            oKept << roPart;
    }
    // Built anew from the kept tokens, each with its semicolon: "A;B;C;" without B becomes "A;C;".
    // Repeated copies of the token all go.
    m_oOptions.clear();
    for (const QString& roPart : oKept)
        m_oOptions += roPart + QLatin1Char(';');
}

} // namespace NConfig
