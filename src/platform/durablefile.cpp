#include "durablefile.h"

#include "doormark.h"
#include "commandrunner.h"
#include "paths.h"
#include "storedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NPlatform {

namespace {
std::atomic<bool> g_bObserved{false};
QMutex g_oObserverLock;
CDurableFile::TObserver g_oObserver;

void tell(CDurableFile::ECall a_eCall, const QString& a_oPath)
{
    if (!g_bObserved.load())
        return;
    const QMutexLocker oLock(&g_oObserverLock);
    if (g_oObserver)
        g_oObserver(a_eCall, a_oPath);
}
} // namespace

void CDurableFile::setObserver(const TObserver& a_oObserver)
{
    const QMutexLocker oLock(&g_oObserverLock);
    g_oObserver = a_oObserver;
    g_bObserved.store(bool(a_oObserver));
}

// Below a platform root (a development machine, a test) only the root's own file system is flushed: a run there
// never flushes every file system of the machine.
void CDurableFile::flushFileSystems()
{
    if (!CPaths::hasRoot()) {
        ::sync();
        return;
    }
    const CDoorMark oDoor("CDurableFile");
    const int iFd = ::open(QFile::encodeName(CPaths::root()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFd < 0)
        return;
    ::syncfs(iFd);
    ::close(iFd);
}

bool CDurableFile::writeAll(int a_iFd, const QByteArray& a_oData)
{
    const char* pcData = a_oData.constData();
    qint64 iLeft = a_oData.size();
    while (iLeft > 0) {
        const ssize_t iWritten = ::write(a_iFd, pcData, static_cast<size_t>(iLeft));
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        pcData += iWritten;
        iLeft -= iWritten;
    }
    return true;
}

int CDurableFile::openToWrite(const QString& a_oPath, int a_iFlags, QString& a_roProblem, int a_iPermissions)
{
    const CDoorMark oDoor("CDurableFile");
    const auto fail = [&a_roProblem](int a_iErrno, const QString& a_oProblem) {
        a_roProblem = a_oProblem;
        errno = a_iErrno;
        return -1;
    };
    if (const int iFault = CMediumFaults::check(a_oPath))
        return fail(iFault, QString::fromLocal8Bit(std::strerror(iFault)));
    const int iFd = ::open(QFile::encodeName(a_oPath).constData(), a_iFlags | O_NONBLOCK | O_CLOEXEC,
                           static_cast<mode_t>(a_iPermissions));
    if (iFd < 0)
        return fail(errno, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat oStat {};
    if (::fstat(iFd, &oStat) != 0) {
        const int iErrno = errno;
        ::close(iFd);
        return fail(iErrno, QString::fromLocal8Bit(std::strerror(iErrno)));
    }
    if (!S_ISREG(oStat.st_mode)) {
        ::close(iFd);
        return fail(EINVAL, CStoredFile::describe(CStoredFile::NotRegular));
    }
    a_roProblem.clear();
    return iFd;
}

bool CDurableFile::openNew(QFileDevice& a_roFile, QIODevice::OpenMode a_eMode)
{
    // Only a write of new content is this door's: an open that keeps what stood there would read a file that none
    // of the reading door's checks has seen.
    if (!(a_eMode & QIODevice::WriteOnly) || !(a_eMode & QIODevice::Truncate) || (a_eMode & QIODevice::Append)) {
        errno = EINVAL;
        return false;
    }
    const CDoorMark oDoor("CDurableFile");
    return a_roFile.open(a_eMode);
}

bool CDurableFile::syncDirectory(const QString& a_oDirPath)
{
    const CDoorMark oDoor("CDurableFile");
    const int iFd = ::open(QFile::encodeName(a_oDirPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFd < 0)
        return false;
    const bool bOk = ::fsync(iFd) == 0;
    ::close(iFd);
    if (bOk)
        tell(FolderSynced, a_oDirPath);
    return bOk;
}

bool CDurableFile::syncFile(const QString& a_oPath)
{
    const CDoorMark oDoor("CDurableFile");
    const int iFd = ::open(QFile::encodeName(a_oPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (iFd < 0)
        return false;
    struct stat oStat {};
    const bool bOk = ::fstat(iFd, &oStat) == 0 && S_ISREG(oStat.st_mode) && ::fsync(iFd) == 0;
    ::close(iFd);
    return bOk;
}

QString CDurableFile::keepCopy(const QString& a_oPath, const QByteArray& a_oData)
{
    const CDoorMark oDoor("CDurableFile");
    if (const int iFault = CMediumFaults::check(a_oPath)) {
        errno = iFault;
        return QString();
    }
    const QString oBad = a_oPath + QStringLiteral(".bad");
    for (int iNumber = 0; iNumber < 100000; ++iNumber) {
        const QString oName = iNumber == 0 ? oBad : oBad + QLatin1Char('.') + QString::number(iNumber);
        const QByteArray oEncoded = QFile::encodeName(oName);
        // O_EXCL: a copy that is there, or appears meanwhile, is never written over nor followed as a link.
        const int iFd = ::open(oEncoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (iFd < 0) {
            if (errno == EEXIST)
                continue;
            return QString();
        }
        const bool bWritten = writeAll(iFd, a_oData) && ::fsync(iFd) == 0;
        if (::close(iFd) != 0 || !bWritten) {
            const int iErrno = errno;
            ::unlink(oEncoded.constData());
            errno = iErrno;
            return QString();
        }
        syncDirectory(QFileInfo(a_oPath).absolutePath());
        return oName;
    }
    errno = EEXIST;
    return QString();
}

bool CDurableFile::write(const QString& a_oPath, const QByteArray& a_oData, EKeepOld a_eKeepOld, int a_iPermissions)
{
    const CDoorMark oDoor("CDurableFile");
    // The cause is taken right after the call that failed and handed back in errno at the end: logging and
    // clearing up in between may change errno themselves.
    const auto fail = [](int a_iErrno, const char* a_pcWhat, const QString& a_oFile) {
        qWarning() << "NPlatform::CDurableFile::write" << a_pcWhat << a_oFile << std::strerror(a_iErrno);
        errno = a_iErrno;
        return false;
    };
    if (const int iFault = CMediumFaults::check(a_oPath))
        return fail(iFault, "medium fault", a_oPath);
    const QString oTmp = a_oPath + QStringLiteral(".tmp");
    const QByteArray oTmpName = QFile::encodeName(oTmp);
    const mode_t uMode = a_iPermissions >= 0 ? static_cast<mode_t>(a_iPermissions) : 0644;

    const int iFd = ::open(oTmpName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, uMode);
    if (iFd < 0)
        return fail(errno, "open failed", oTmp);
    if (a_iPermissions >= 0)
        ::fchmod(iFd, uMode);
    errno = 0;
    bool bOk = writeAll(iFd, a_oData) && ::fsync(iFd) == 0;
    int iErrno = errno;
    if (::close(iFd) != 0 && bOk) {
        bOk = false;
        iErrno = errno;
    }
    if (!bOk) {
        ::unlink(oTmpName.constData());
        return fail(iErrno != 0 ? iErrno : EIO, "write failed", oTmp);
    }

    const QByteArray oTarget = QFile::encodeName(a_oPath);
    if (a_eKeepOld == KeepOld && QFileInfo::exists(a_oPath)) {
        const QByteArray oOld = QFile::encodeName(a_oPath + QStringLiteral(".old"));
        // A hard link keeps "<name>" in place until the rename below replaces it atomically.
        ::unlink(oOld.constData());
        if (::link(oTarget.constData(), oOld.constData()) != 0)
            qWarning() << "NPlatform::CDurableFile::write" << "no .old kept for" << a_oPath << std::strerror(errno);
    }
    if (::rename(oTmpName.constData(), oTarget.constData()) != 0) {
        iErrno = errno;
        ::unlink(oTmpName.constData());
        return fail(iErrno, "rename failed", a_oPath);
    }
    syncDirectory(QFileInfo(a_oPath).absolutePath());
    tell(Written, a_oPath);
    // The file is on the medium now; the flush of everything else goes with the drop of caches, beside the writer.
    CCommandRunner::dropCaches();
    return true;
}

} // namespace NPlatform
