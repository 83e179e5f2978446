/*
 * Binds the shared updater steps to a board whose verification key depends on the BSP identifier.
 * The constructor reads the identifier before it opens the console, and GetPublicKeyFile later
 * chooses by that value, so ReadBSPVersion has to run first.
 */
#include "system_cupid.h"

#include "paths.h"
#include "storedfile.h"

#include <QDebug>
#include <QFile>

CSystem_Cupid::CSystem_Cupid(const TBoardOptions& a_Options)
    : CSystemTemplate(QStringLiteral("/usr/local/share/quillorin/"), QStringLiteral("/tmp/tastrovin"), a_Options)
{
    ReadBSPVersion();
    FinishConstruction();
    if (consoleOpen())
        qWarning().noquote() << "CSystem_Cupid  debug=" << "false";
}

QString CSystem_Cupid::GetPublicKeyFile()
{
    if (m_BSPVersion == QLatin1String("1.7.0") || m_BSPVersion == QLatin1String("1.36.0"))
        return QStringLiteral("/usr/local/share/quillorin/velsslkey.pem");
    if (m_BSPVersion == QLatin1String("1.41.0"))
        return QStringLiteral("/usr/local/share/quillorin/velupdatekey141.pem");
    qCritical().noquote() << "tastrovin: Unknowen BSP" << m_BSPVersion;
    return QString();
}

bool CSystem_Cupid::ReadBSPVersion()
{
    m_BSPVersion.clear();
    QByteArray oData;
    if (NPlatform::CStoredFile::read(NPlatform::path(QStringLiteral("/proc/version")), oData, 64 * 1024)
        != NPlatform::CStoredFile::Ok)
        return false;
    const QStringList oWords = QString::fromLocal8Bit(oData).split(QLatin1Char(' '));
    // Fewer than three words: no identifier.
    if (oWords.size() < 3)
        return false;
    const QString oRelease = oWords.at(2);
    // Everything after the first dash counts: "Linux version 4.1.15-1.7.0 ..." gives "1.7.0". A
    // release without a dash gives an empty identifier, yet the result is still true.
    const int iDash = oRelease.indexOf(QLatin1Char('-'));
    m_BSPVersion = iDash < 0 ? QString() : oRelease.mid(iDash + 1);
    return true;
}
