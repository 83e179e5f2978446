#include "medium.h"

#include "folders.h"
#include "paths.h"
#include "storedfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace NPlatform {

namespace {
// The block device of a mount folder's name: "mmcblk1p1" -> "mmcblk1", "sda1" -> "sda"; empty for another name.
QString blockDeviceOf(const QString& a_oName)
{
    int iEnd = a_oName.size();
    while (iEnd > 0 && a_oName.at(iEnd - 1).isDigit())
        --iEnd;
    if (a_oName.startsWith(QLatin1String("mmcblk"))) {
        // "mmcblk<n>p<m>": the partition's number goes with its "p".
        if (iEnd > 6 && iEnd < a_oName.size() && a_oName.at(iEnd - 1) == QLatin1Char('p'))
            return a_oName.left(iEnd - 1);
        return iEnd < a_oName.size() || iEnd == 6 ? a_oName : QString();
    }
    if (a_oName.startsWith(QLatin1String("sd")) && iEnd > 2)
        return a_oName.left(iEnd);
    return QString();
}

// The serial of the medium mounted at a_oMedium (its real mount folder); empty when it gives none.
QString serialOf(const QString& a_oMedium)
{
    const QString oDevice = blockDeviceOf(QFileInfo(a_oMedium).fileName());
    if (oDevice.isEmpty())
        return QString();
    QByteArray oSerial;
    if (CStoredFile::read(CPaths::map(QStringLiteral("/sys/block/%1/device/serial").arg(oDevice)), oSerial, 4096)
        != CStoredFile::Ok)
        return QString();
    return QString::fromLatin1(oSerial.trimmed());
}

// A medium is there while its mount folder is and the system still has its device: a card being pulled loses its
// device first, and is gone, not another card.
bool isThere(const QString& a_oMedium)
{
    if (!QFileInfo(a_oMedium).isDir())
        return false;
    const QString oDevice = blockDeviceOf(QFileInfo(a_oMedium).fileName());
    return oDevice.isEmpty() || QFileInfo(CPaths::map(QStringLiteral("/sys/block/") + oDevice)).isDir();
}

QByteArray folderSign(const QString& a_oMedium)
{
    struct stat oStat {};
    if (::stat(QFile::encodeName(a_oMedium).constData(), &oStat) != 0)
        return QByteArray();
    return QByteArray::number(quint64(oStat.st_dev)) + ':' + QByteArray::number(quint64(oStat.st_ino));
}
} // namespace

QString CHeldMedium::identityOf(const QString& a_oRealPath)
{
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty())
        return QString();
    return serialOf(oMedium);
}

bool CHeldMedium::take(const QString& a_oRealPath)
{
    release();
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty() || !isThere(oMedium))
        return false;
    m_bTaken = true;
    m_oIdentity = serialOf(oMedium);
    if (m_oIdentity.isEmpty())
        m_oFolderSign = folderSign(oMedium);
    return isHeld();
}

void CHeldMedium::release()
{
    m_bTaken = false;
    m_oIdentity.clear();
    m_oFolderSign.clear();
}

CHeldMedium::EState CHeldMedium::hold(const QString& a_oRealPath)
{
    if (!m_bTaken) {
        take(a_oRealPath);
        return eSame;
    }
    return check(a_oRealPath);
}

CHeldMedium::EState CHeldMedium::check(const QString& a_oRealPath) const
{
    if (!m_bTaken)
        return eSame;
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    // A medium that is gone is no other one: the writes fail on their own and wait for it.
    if (oMedium.isEmpty() || !isThere(oMedium))
        return eSame;
    const QString oNow = serialOf(oMedium);
    // A card that gives no serial is an unknown card: never the one held.
    if (!m_oIdentity.isEmpty() || !oNow.isEmpty())
        return oNow == m_oIdentity ? eSame : eOther;
    return folderSign(oMedium) == m_oFolderSign ? eSame : eOther;
}

} // namespace NPlatform
