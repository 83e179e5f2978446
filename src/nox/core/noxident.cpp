#include "noxident.h"

#include "common/jsoncrcfile.h"
#include "platform/paths.h"

#include <QDebug>
#include <QJsonObject>

namespace NNOX {

const QString CIdentVerification::m_FilePath = QStringLiteral("/usr/local/share/quillorin/nox_ident");

CIdentVerification::CIdentVerification()
    : m_oEntries{{"sdkfj", "SD-Card", "#Init#"},
                 {"sfdh2", "NOx1", "#Init#"},
                 {"sd235", "NOx2", "#Init#"},
                 {"bnghf", "Input1", "#Init#"},
                 {"vcdy2", "Input2", "#Init#"}}
{
}

bool CIdentVerification::load()
{
    NCommon::CJsonCrcFile oFile(NPlatform::path(m_FilePath));
    QJsonObject oRoot;
    const int iResult = oFile.load(oRoot, false);
    if (iResult != 0)
    {
        qWarning() << "read" << iResult;
        return false;
    }
    const int iVersion = oRoot.value("Version").toInt(0);
    if (iVersion != 1)
    {
        qWarning() << "read" << "Wrong Version" << iVersion;
        return false;
    }
    for (TIdentEntry& tEntry : m_oEntries)
    {
        const QJsonValue oValue = oRoot.value(tEntry.m_oKey);
        tEntry.m_oValue = oValue.isString() ? oValue.toString() : QStringLiteral("#Empty#");
    }
    return true;
}

bool CIdentVerification::save()
{
    QJsonObject oRoot;
    oRoot.insert("Version", 1);
    for (const TIdentEntry& tEntry : m_oEntries)
        oRoot.insert(tEntry.m_oKey, tEntry.m_oValue);
    NCommon::CJsonCrcFile oFile(NPlatform::path(m_FilePath));
    return oFile.write(oRoot, false);
}

bool CIdentVerification::check(int a_iIndex, const QString& a_oValue)
{
    if (a_iIndex < 0 || a_iIndex >= m_oEntries.size())
        return true;
    TIdentEntry& tEntry = m_oEntries[a_iIndex];
    if (tEntry.m_oValue == a_oValue)
        return true;
    qWarning() << "Check" << tEntry.m_oName << tEntry.m_oValue << a_oValue;
    m_OldValue = tEntry.m_oValue;
    m_NewValue = a_oValue;
    tEntry.m_oValue = a_oValue;
    save();
    return false;
}

bool CIdentVerification::check(int a_iIndex, uint32_t a_u32Value)
{
    return check(a_iIndex, QString::number(a_u32Value, 16));
}

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::CIdentVerification& a_oIdent)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace() << "(";
    for (const TIdentEntry& tEntry : a_oIdent.entries())
        a_oDebug << tEntry.m_oValue << " ";
    a_oDebug << ")";
    return a_oDebug;
}
