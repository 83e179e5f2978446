#include "storedfile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NPlatform {

CStoredFile::EResult CStoredFile::inspect(const QString& a_oPath, qint64 a_iCap)
{
    struct stat oStat {};
    if (::stat(QFile::encodeName(a_oPath).constData(), &oStat) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Missing : ReadError;
    if (!S_ISREG(oStat.st_mode))
        return NotRegular;
    return oStat.st_size > a_iCap ? TooLarge : Ok;
}

CStoredFile::EResult CStoredFile::read(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap)
{
    a_roData.clear();
    if (const EResult eFound = inspect(a_oPath, a_iCap); eFound != Ok)
        return eFound;

    const QByteArray oName = QFile::encodeName(a_oPath);
    struct stat oStat {};
    // O_NONBLOCK: should the entry have been swapped for a FIFO since the stat, the open still returns.
    const int iFd = ::open(oName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (iFd < 0)
        return errno == ENOENT ? Missing : ReadError;
    EResult eResult = Ok;
    if (::fstat(iFd, &oStat) != 0)
        eResult = ReadError;
    else if (!S_ISREG(oStat.st_mode))
        eResult = NotRegular;
    else if (oStat.st_size > a_iCap)
        eResult = TooLarge;
    if (eResult == Ok) {
        // Read to the end rather than trusting st_size, but never past the cap.
        a_roData.resize(static_cast<int>(qMin<qint64>(oStat.st_size, a_iCap) + 1));
        qint64 iHave = 0;
        for (;;) {
            if (iHave == a_roData.size()) {
                if (iHave > a_iCap) {
                    eResult = TooLarge;
                    break;
                }
                a_roData.resize(static_cast<int>(qMin<qint64>(a_iCap + 1, iHave * 2 + 4096)));
            }
            const ssize_t iRead = ::read(iFd, a_roData.data() + iHave, static_cast<size_t>(a_roData.size() - iHave));
            if (iRead < 0 && errno == EINTR)
                continue;
            if (iRead < 0) {
                eResult = ReadError;
                break;
            }
            if (iRead == 0)
                break;
            iHave += iRead;
        }
        if (eResult == Ok)
            a_roData.resize(static_cast<int>(iHave));
    }
    ::close(iFd);
    if (eResult != Ok)
        a_roData.clear();
    return eResult;
}

QString CStoredFile::describe(EResult a_eResult, qint64 a_iCap)
{
    switch (a_eResult) {
    case Ok:
        return QStringLiteral("ok");
    case Missing:
        return QStringLiteral("missing");
    case NotRegular:
        return QStringLiteral("not a regular file");
    case TooLarge:
        return QStringLiteral("larger than %1 KiB").arg(a_iCap / 1024);
    case ReadError:
        break;
    }
    return QStringLiteral("cannot be read");
}

bool CStoredFile::setAside(const QString& a_oPath)
{
    const QByteArray oName = QFile::encodeName(a_oPath);
    const QString oBad = a_oPath + QStringLiteral(".bad");
    const QByteArray oBadName = QFile::encodeName(oBad);
    struct stat oStat {};
    if (::lstat(oBadName.constData(), &oStat) == 0) {
        if (S_ISDIR(oStat.st_mode))
            QDir(oBad).removeRecursively();
        else
            ::unlink(oBadName.constData());
    }
    return ::rename(oName.constData(), oBadName.constData()) == 0;
}

namespace {
QMutex g_oFaultLock;
QMap<QString, int>& faults()
{
    static QMap<QString, int> s_oFaults;
    return s_oFaults;
}
} // namespace

void CMediumFaults::set(const QString& a_oFolder, int a_iErrno)
{
    const QString oFolder = QFileInfo(a_oFolder).absoluteFilePath();
    QMutexLocker oLock(&g_oFaultLock);
    if (a_iErrno == 0)
        faults().remove(oFolder);
    else
        faults().insert(oFolder, a_iErrno);
}

void CMediumFaults::clear()
{
    QMutexLocker oLock(&g_oFaultLock);
    faults().clear();
}

int CMediumFaults::check(const QString& a_oPath)
{
    QMutexLocker oLock(&g_oFaultLock);
    if (faults().isEmpty())
        return 0;
    const QString oPath = QFileInfo(a_oPath).absoluteFilePath();
    for (auto it = faults().constBegin(); it != faults().constEnd(); ++it) {
        if (oPath == it.key() || oPath.startsWith(it.key() + QLatin1Char('/')))
            return it.value();
    }
    return 0;
}

} // namespace NPlatform
