#include "storedfile.h"

#include "doormark.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NPlatform {

namespace {

// stat found nothing: a symbolic link whose target is gone (or that loops) is a damaged entry, not a missing one.
CStoredFile::EResult notFound(const QByteArray& a_oName, int a_iErrno)
{
    if (a_iErrno == ELOOP)
        return CStoredFile::Dangling;
    if (a_iErrno != ENOENT && a_iErrno != ENOTDIR)
        return CStoredFile::ReadError;
    struct stat oLink {};
    if (::lstat(a_oName.constData(), &oLink) == 0 && S_ISLNK(oLink.st_mode))
        return CStoredFile::Dangling;
    return CStoredFile::Missing;
}

// Opens the entry without blocking and judges what the descriptor refers to. On Ok, a_riFd is open and blocking
// again, and a_riSize is the file's size; otherwise a_riFd is -1.
CStoredFile::EResult openChecked(const QByteArray& a_oName, int a_iAccess, qint64 a_iCap, int& a_riFd,
                                 qint64& a_riSize)
{
    a_riFd = -1;
    // O_NONBLOCK: should the entry be a FIFO (or have been swapped for one since a stat), the open still returns.
    const int iFd = ::open(a_oName.constData(), a_iAccess | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (iFd < 0)
        // ENXIO: a FIFO without a reader or a socket (write access); EISDIR: a directory (write access).
        return errno == ENXIO || errno == EISDIR ? CStoredFile::NotRegular : notFound(a_oName, errno);
    struct stat oStat {};
    CStoredFile::EResult eResult = CStoredFile::Ok;
    if (::fstat(iFd, &oStat) != 0)
        eResult = CStoredFile::ReadError;
    else if (!S_ISREG(oStat.st_mode))
        eResult = CStoredFile::NotRegular;
    else if (oStat.st_size > a_iCap)
        eResult = CStoredFile::TooLarge;
    else {
        // Later reads of a regular file may block like any file read; only the open had to be guarded.
        const int iFlags = ::fcntl(iFd, F_GETFL);
        if (iFlags < 0 || ::fcntl(iFd, F_SETFL, iFlags & ~O_NONBLOCK) != 0)
            eResult = CStoredFile::ReadError;
    }
    if (eResult != CStoredFile::Ok) {
        ::close(iFd);
        return eResult;
    }
    a_riFd = iFd;
    a_riSize = oStat.st_size;
    return CStoredFile::Ok;
}

} // namespace

CStoredFile::EResult CStoredFile::inspect(const QString& a_oPath, qint64 a_iCap)
{
    const CDoorMark oDoor("CStoredFile");
    const QByteArray oName = QFile::encodeName(a_oPath);
    struct stat oStat {};
    if (::stat(oName.constData(), &oStat) != 0)
        return notFound(oName, errno);
    if (!S_ISREG(oStat.st_mode))
        return NotRegular;
    return oStat.st_size > a_iCap ? TooLarge : Ok;
}

CStoredFile::EResult CStoredFile::read(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap)
{
    const CDoorMark oDoor("CStoredFile");
    a_roData.clear();
    if (const EResult eFound = inspect(a_oPath, a_iCap); eFound != Ok)
        return eFound;

    int iFd = -1;
    qint64 iSize = 0;
    EResult eResult = openChecked(QFile::encodeName(a_oPath), O_RDONLY, a_iCap, iFd, iSize);
    if (eResult != Ok)
        return eResult;
    // Read to the end rather than trusting st_size, but never past the cap (nor past what a QByteArray holds).
    const qint64 iCap = qMin<qint64>(a_iCap, std::numeric_limits<int>::max() - 1);
    if (iSize > iCap) {
        ::close(iFd);
        return TooLarge;
    }
    a_roData.resize(static_cast<int>(iSize + 1));
    qint64 iHave = 0;
    for (;;) {
        if (iHave == a_roData.size()) {
            if (iHave > iCap) {
                eResult = TooLarge;
                break;
            }
            a_roData.resize(static_cast<int>(qMin<qint64>(iCap + 1, iHave * 2 + 4096)));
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
    ::close(iFd);
    if (eResult == Ok)
        a_roData.resize(static_cast<int>(iHave));
    else
        a_roData.clear();
    return eResult;
}

CStoredFile::EResult CStoredFile::readBuiltInOrStored(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap)
{
    if (!a_oPath.startsWith(QLatin1Char(':')))
        return read(a_oPath, a_roData, a_iCap);
    a_roData.clear();
    const QResource oResource(a_oPath);
    if (!oResource.isValid())
        return Missing;
    if (oResource.uncompressedSize() > a_iCap)
        return TooLarge;
    a_roData = oResource.uncompressedData();
    return Ok;
}

CStoredFile::EResult CStoredFile::open(const QString& a_oPath, QFile& a_roFile, qint64 a_iCap,
                                       QIODevice::OpenMode a_eMode)
{
    const CDoorMark oDoor("CStoredFile");
    if (a_roFile.isOpen())
        a_roFile.close();
    // Never created nor truncated here: a missing or damaged file is the caller's to report before it writes.
    a_eMode &= ~(QIODevice::Truncate | QIODevice::NewOnly);
    int iAccess = O_RDONLY;
    if (a_eMode & QIODevice::WriteOnly)
        iAccess = (a_eMode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    if (a_eMode & QIODevice::Append)
        iAccess |= O_APPEND;
    // Judged by the entry first: a device, or a link to one, is not even opened.
    if (const EResult eFound = inspect(a_oPath, a_iCap); eFound != Ok)
        return eFound;
    int iFd = -1;
    qint64 iSize = 0;
    const EResult eResult = openChecked(QFile::encodeName(a_oPath), iAccess, a_iCap, iFd, iSize);
    if (eResult != Ok)
        return eResult;
    if (!a_roFile.open(iFd, a_eMode, QFileDevice::AutoCloseHandle)) {
        ::close(iFd);
        return ReadError;
    }
    return Ok;
}

QString CStoredFile::describe(EResult a_eResult, qint64 a_iCap)
{
    // The reason inside the entries and notices that name the file: in the panel's language.
    switch (a_eResult) {
    case Ok:
        return QCoreApplication::translate("NPlatform::CStoredFile", "ok");
    case Missing:
        return QCoreApplication::translate("NPlatform::CStoredFile", "missing");
    case NotRegular:
        return QCoreApplication::translate("NPlatform::CStoredFile", "not a regular file");
    case TooLarge:
        return QCoreApplication::translate("NPlatform::CStoredFile", "larger than %1 KiB").arg(a_iCap / 1024);
    case Dangling:
        return QCoreApplication::translate("NPlatform::CStoredFile", "a dangling link");
    case ReadError:
        break;
    }
    return QCoreApplication::translate("NPlatform::CStoredFile", "cannot be read");
}

bool CStoredFile::setAside(const QString& a_oPath)
{
    const QByteArray oName = QFile::encodeName(a_oPath);
    const QString oBad = a_oPath + QStringLiteral(".bad");
    // The first free name in the row "<name>.bad", "<name>.bad.1", ...; older copies stay as they are.
    for (int iNumber = 0; iNumber < 100000; ++iNumber) {
        const QByteArray oBadName =
            QFile::encodeName(iNumber == 0 ? oBad : oBad + QLatin1Char('.') + QString::number(iNumber));
        struct stat oStat {};
        if (::lstat(oBadName.constData(), &oStat) == 0)
            continue;
        if (errno != ENOENT)
            return false;
        // RENAME_NOREPLACE keeps a copy that appeared since the look from being replaced.
        if (::renameat2(AT_FDCWD, oName.constData(), AT_FDCWD, oBadName.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system without RENAME_NOREPLACE: the look above has to do.
        return ::rename(oName.constData(), oBadName.constData()) == 0;
    }
    return false;
}

namespace {
QMutex g_oFaultLock;
QMap<QString, int>& faults()
{
    static QMap<QString, int> s_oFaults;
    return s_oFaults;
}
QMap<QString, qint64>& rates()
{
    static QMap<QString, qint64> s_oRates;
    return s_oRates;
}
// The value of the folder that holds a_oPath (or is it), else a_tNone.
template <typename T>
T below(const QMap<QString, T>& a_roFolders, const QString& a_oPath, T a_tNone)
{
    for (auto it = a_roFolders.constBegin(); it != a_roFolders.constEnd(); ++it) {
        if (a_oPath == it.key() || a_oPath.startsWith(it.key() + QLatin1Char('/')))
            return it.value();
    }
    return a_tNone;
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
    rates().clear();
}

void CMediumFaults::setWriteRate(const QString& a_oFolder, qint64 a_iBytesPerSecond)
{
    const QString oFolder = QFileInfo(a_oFolder).absoluteFilePath();
    QMutexLocker oLock(&g_oFaultLock);
    if (a_iBytesPerSecond <= 0)
        rates().remove(oFolder);
    else
        rates().insert(oFolder, a_iBytesPerSecond);
}

qint64 CMediumFaults::writeRate(const QString& a_oPath)
{
    QMutexLocker oLock(&g_oFaultLock);
    if (rates().isEmpty())
        return 0;
    return below(rates(), QFileInfo(a_oPath).absoluteFilePath(), qint64(0));
}

int CMediumFaults::check(const QString& a_oPath)
{
    QMutexLocker oLock(&g_oFaultLock);
    if (faults().isEmpty())
        return 0;
    return below(faults(), QFileInfo(a_oPath).absoluteFilePath(), 0);
}

bool CStoredFile::copy(const QString& a_oSource, const QString& a_oDestination, qint64 a_iCap)
{
    const CDoorMark oDoor("CStoredFile");
    QFile oIn;
    if (open(a_oSource, oIn, a_iCap) != Ok)
        return false;
    QFile oOut(a_oDestination);
    if (!oOut.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray oBlock(64 * 1024, Qt::Uninitialized);
    bool bOk = true;
    int iErrno = 0;
    for (;;) {
        const qint64 iRead = oIn.read(oBlock.data(), oBlock.size());
        if (iRead <= 0) {
            bOk = iRead == 0;
            iErrno = errno;
            break;
        }
        if (oOut.write(oBlock.constData(), iRead) != iRead) {
            bOk = false;
            iErrno = errno;
            break;
        }
    }
    if (!oOut.flush() && bOk) {
        bOk = false;
        iErrno = errno;
    }
    oOut.close();
    if (!bOk) {
        // The cause stays the caller's to read: the removal must not change it.
        QFile::remove(a_oDestination);
        errno = iErrno;
    }
    return bOk;
}

QStringList CStoredFile::entryList(const QDir& a_oDir, QDir::Filters a_eFilters, QDir::SortFlags a_eSort)
{
    const CDoorMark oDoor("CStoredFile");
    return a_oDir.entryList(a_eFilters, a_eSort);
}

QStringList CStoredFile::entryList(const QDir& a_oDir, const QStringList& a_oNameFilters, QDir::Filters a_eFilters,
                                   QDir::SortFlags a_eSort)
{
    const CDoorMark oDoor("CStoredFile");
    return a_oDir.entryList(a_oNameFilters, a_eFilters, a_eSort);
}

QFileInfoList CStoredFile::entryInfoList(const QDir& a_oDir, QDir::Filters a_eFilters, QDir::SortFlags a_eSort)
{
    const CDoorMark oDoor("CStoredFile");
    return a_oDir.entryInfoList(a_eFilters, a_eSort);
}

QFileInfoList CStoredFile::entryInfoList(const QDir& a_oDir, const QStringList& a_oNameFilters,
                                         QDir::Filters a_eFilters, QDir::SortFlags a_eSort)
{
    const CDoorMark oDoor("CStoredFile");
    return a_oDir.entryInfoList(a_oNameFilters, a_eFilters, a_eSort);
}

} // namespace NPlatform
