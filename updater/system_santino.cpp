/*
 * Binds the shared updater steps to a board with a single verification key, so the BSP identifier
 * read here plays no part in choosing it.
 */
#include "system_santino.h"

#include "paths.h"
#include "storedfile.h"

#include <QTextStream>

CSystem_Santino::CSystem_Santino(const TBoardOptions& a_Options)
    : CSystemTemplate(QStringLiteral("/usr/local/share/quillorin/"), QStringLiteral("/tmp/tastrovin"), a_Options)
{
    ReadBSPVersion();
    FinishConstruction();
}

QString CSystem_Santino::GetPublicKeyFile()
{
    return QStringLiteral("/usr/local/share/quillorin/velqlx4.pub.pem");
}

bool CSystem_Santino::ReadBSPVersion()
{
    m_BSPVersion.clear();
    QByteArray oData;
    if (NPlatform::CStoredFile::read(NPlatform::path(QStringLiteral("/etc/os-release")), oData, 64 * 1024)
        != NPlatform::CStoredFile::Ok)
        return false;
    bool bFound = false;
    QTextStream oStream(&oData, QIODevice::ReadOnly);
    // A later match overwrites an earlier one, so the last usable line wins. VERSION_ID="1.2.3" is
    // stored as 1.2.3, without quotes; a line without exactly one equals sign is skipped.
    while (!oStream.atEnd()) {
        const QString oLine = oStream.readLine();
        if (!oLine.startsWith(QLatin1String("VERSION_ID"), Qt::CaseInsensitive))
            continue;
        const QStringList oParts = oLine.split(QLatin1Char('='));
        if (oParts.size() != 2)
            continue;
        m_BSPVersion = oParts.at(1).trimmed().remove(QLatin1Char('"'));
        bFound = true;
    }
    return bFound;
}
