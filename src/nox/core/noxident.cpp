/*
 * Compares the identity a part reports now with the one recorded in a checksummed JSON file. load
 * fills the entry values; check compares one entry by index and, on a mismatch, stores the new
 * value and saves. A damaged file found by load sets m_bDamaged, which makes the next save try to
 * move it aside before writing. A failed write leaves m_bUnsaved set until a later save succeeds.
 */
#include "noxident.h"

#include "noxsettingsfile.h"

#include "common/jsoncrcfile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>

namespace NNOX {

const QString CIdentVerification::m_FilePath = QStringLiteral("/usr/local/share/quillorin/nox_ident");

// An entry's position is the index check takes, and its first text is the key in the file. Under a
// changed key the stored value is no longer found and load yields #Empty#.
CIdentVerification::CIdentVerification()
    : m_oEntries{{"sdkfj", "SD-Card", unknown()},
                 {"sfdh2", "NOx1", unknown()},
                 {"sd235", "NOx2", unknown()},
                 {"bnghf", "Input1", unknown()},
                 {"vcdy2", "Input2", unknown()}}
{
}

bool CIdentVerification::load()
{
    const QString oReal = NPlatform::path(m_FilePath) + QStringLiteral(".json");
    auto damaged = [this, &oReal](const QString& a_oReason) {
        m_bDamaged = true;
        reportStoredFile(oReal, a_oReason);
        return false;
    };
    const QString oProblem = storedFileProblem(oReal);
    if (!oProblem.isEmpty())
        return damaged(oProblem);
    NCommon::CJsonCrcFile oFile(NPlatform::path(m_FilePath));
    QJsonObject oRoot;
    const int iResult = oFile.load(oRoot, false);
    if (iResult != 0)
    {
        qWarning() << "read" << iResult;
        // No file is no damage: nothing is reported, m_bDamaged stays false and the entries keep
        // their values.
        if (!QFileInfo::exists(oReal))
            return false;
        if (!oFile.problem().isEmpty())
            return damaged(oFile.problem());
        return damaged(iResult == NCommon::CJsonCrcFile::eLoad_CrcError
                           ? QCoreApplication::translate("NNOX::CIdentVerification", "checksum error")
                           : QCoreApplication::translate("NNOX::CIdentVerification", "cannot be read"));
    }
    // A missing or non-numeric version reads as 0 and is refused as well.
    const int iVersion = oRoot.value("Version").toInt(0);
    if (iVersion != 1)
    {
        qWarning() << "read" << "Wrong Version" << iVersion;
        return damaged(QCoreApplication::translate("NNOX::CIdentVerification", "version %1").arg(iVersion));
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
    const QString oReal = NPlatform::path(m_FilePath) + QStringLiteral(".json");
    // The flag falls only when the move succeeded, so a failed move is tried again at the next
    // save.
    if (m_bDamaged && NPlatform::CStoredFile::setAside(oReal))
        m_bDamaged = false;
    NCommon::CJsonCrcFile oFile(NPlatform::path(m_FilePath));
    m_bUnsaved = !oFile.write(oRoot, false);
    if (!m_bUnsaved)
    {
        m_oTrouble.clear();
        return true;
    }
    // Unsaved, the next start would report every identity as changed again.
    m_oTrouble.report(NNoxLog::m_iTASK, QStringLiteral("save"),
                      QCoreApplication::translate("NNOX::CIdentVerification", "File %1 not saved; will retry.")
                          .arg(QFileInfo(oReal).fileName()));
    return false;
}

bool CIdentVerification::retrySave()
{
    return !m_bUnsaved || save();
}

bool CIdentVerification::check(int a_iIndex, const QString& a_oValue)
{
    if (a_iIndex < 0 || a_iIndex >= m_oEntries.size())
        return true;
    TIdentEntry& tEntry = m_oEntries[a_iIndex];
    if (tEntry.m_oValue == a_oValue)
        return true;
    qWarning() << "Check" << tEntry.m_oName << tEntry.m_oValue << a_oValue;
    // Both values are left for the caller to read after a false return; the next mismatch
    // overwrites them.
    m_OldValue = tEntry.m_oValue;
    m_NewValue = a_oValue;
    // Taking over the new value makes a change count once: the same value checked again returns
    // true, even if the save below fails.
    tEntry.m_oValue = a_oValue;
    save();
    return false;
}

bool CIdentVerification::check(int a_iIndex, uint32_t a_u32Value)
{
    // Lower-case hex without prefix or padding: 2748 is compared as "abc".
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
