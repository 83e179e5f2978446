#include "medium.h"

#include "folders.h"
#include "paths.h"
#include "storedfile.h"

#include <QFileInfo>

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
} // namespace

QString CHeldMedium::identityOf(const QString& a_oRealPath)
{
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty())
        return QString();
    const QString oDevice = blockDeviceOf(QFileInfo(oMedium).fileName());
    if (oDevice.isEmpty())
        return QString();
    QByteArray oSerial;
    if (CStoredFile::read(CPaths::map(QStringLiteral("/sys/block/%1/device/serial").arg(oDevice)), oSerial, 4096)
        != CStoredFile::Ok)
        return QString();
    return QString::fromLatin1(oSerial.trimmed());
}

bool CHeldMedium::take(const QString& a_oRealPath)
{
    m_oIdentity = identityOf(a_oRealPath);
    return isHeld();
}

CHeldMedium::EState CHeldMedium::hold(const QString& a_oRealPath)
{
    if (!isHeld()) {
        take(a_oRealPath);
        return eSame;
    }
    return check(a_oRealPath);
}

CHeldMedium::EState CHeldMedium::check(const QString& a_oRealPath) const
{
    if (!isHeld())
        return eSame;
    const QString oNow = identityOf(a_oRealPath);
    // A medium that is gone is no other one: the writes fail on their own and wait for it.
    return oNow.isEmpty() || oNow == m_oIdentity ? eSame : eOther;
}

} // namespace NPlatform
