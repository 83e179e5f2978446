/*
 * Makes a folder with its parents, either in one go through Qt or, when mediumOf finds a mount
 * folder below /media/, level by level with mkdir.
 */
#include "folders.h"

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace NPlatform {

QString CFolders::mediumOf(const QString& a_oRealPath)
{
    const QString oPanelPath = CPaths::unmap(QDir::cleanPath(a_oRealPath));
    const QString oMedia = QStringLiteral("/media/");
    if (!oPanelPath.startsWith(oMedia))
        return QString();
    // For /media/usb/a the search starts at 7 and finds the slash at 10, so the name is usb; for
    // /media/usb it finds none and mid takes the rest.
    const int iEnd = oPanelPath.indexOf(QLatin1Char('/'), oMedia.size());
    const QString oName = oPanelPath.mid(oMedia.size(), iEnd < 0 ? -1 : iEnd - oMedia.size());
    if (oName.isEmpty())
        return QString();
    return CPaths::map(oMedia + oName);
}

bool CFolders::make(const QString& a_oRealPath)
{
    const QString oPath = QDir::cleanPath(a_oRealPath);
    if (QFileInfo(oPath).isDir())
        return true;
    const QString oMedium = mediumOf(oPath);
    if (oMedium.isEmpty()) {
        // Zeroed first, so that an older errno is not taken for the cause when mkpath fails
        // without setting one.
        errno = 0;
        if (QDir().mkpath(oPath))
            return true;
        if (errno == 0)
            errno = EIO;
        return false;
    }
    if (!QFileInfo(oMedium).isDir()) {
        errno = ENOENT;
        return false;
    }
    // One level at a time, each below one that is there: a medium pulled meanwhile fails the next level instead
    // of having its mount folder made anew.
    QString oMade = oMedium;
    const QStringList oParts = oPath.mid(oMedium.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& roPart : oParts) {
        oMade += QLatin1Char('/') + roPart;
        if (::mkdir(QFile::encodeName(oMade).constData(), 0777) == 0)
            continue;
        const int iErrno = errno;
        // A level already there is fine only as a folder; a file of that name ends the walk with
        // EEXIST.
        if (iErrno == EEXIST && QFileInfo(oMade).isDir())
            continue;
        errno = iErrno;
        return false;
    }
    return true;
}

} // namespace NPlatform
