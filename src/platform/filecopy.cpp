/*
 * Copies one regular file into a new file block by block, and removes folder trees. The work of
 * copy is split in two: openSource yields a checked descriptor, and copyFrom reads from it,
 * writes, syncs and clears up. Callers may run the two apart, with the descriptor theirs to close.
 * Within copyFrom the first failure settles both the result and the errno reported, and later
 * steps leave them as they are.
 */
#include "filecopy.h"

#include "doormark.h"
#include "storedfile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NPlatform {

bool CFileCopy::isRegular(const QString& a_oPath, qint64* a_piSize)
{
    struct stat oStat {};
    if (::lstat(QFile::encodeName(a_oPath).constData(), &oStat) != 0 || !S_ISREG(oStat.st_mode))
        return false;
    if (a_piSize)
        *a_piSize = oStat.st_size;
    return true;
}

int CFileCopy::openSource(const QString& a_oSource, EResult* a_peResult, int* a_piErrno, qint64* a_piSize)
{
    const CDoorMark oDoor("CFileCopy");
    const auto fail = [&](EResult a_eResult, int a_iErrno) {
        if (a_peResult)
            *a_peResult = a_eResult;
        if (a_piErrno)
            *a_piErrno = a_iErrno;
        return -1;
    };
    // O_NOFOLLOW: a link is refused, whatever it leads to; O_NONBLOCK: a FIFO cannot hold the open.
    const int iIn = ::open(QFile::encodeName(a_oSource).constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (iIn < 0) {
        const int iErrno = errno;
        // A link as the last part of the path makes O_NOFOLLOW fail with ELOOP, so that cause is
        // reported as NotRegular.
        return fail(iErrno == ELOOP ? NotRegular : ReadError, iErrno);
    }
    struct stat oStat {};
    // Asked of the open descriptor, not of the path, so the file judged is the very file the
    // caller will read.
    if (::fstat(iIn, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
        ::close(iIn);
        return fail(NotRegular, 0);
    }
    // Non-blocking mode was needed for the open alone; the descriptor is handed out with ordinary
    // blocking reads.
    const int iFlags = ::fcntl(iIn, F_GETFL);
    if (iFlags < 0 || ::fcntl(iIn, F_SETFL, iFlags & ~O_NONBLOCK) != 0) {
        const int iErrno = errno;
        ::close(iIn);
        return fail(ReadError, iErrno);
    }
    if (a_peResult)
        *a_peResult = Ok;
    if (a_piErrno)
        *a_piErrno = 0;
    if (a_piSize)
        *a_piSize = oStat.st_size;
    return iIn;
}

CFileCopy::EResult CFileCopy::copy(const QString& a_oSource, const QString& a_oDestination,
                                   const TProgress& a_oProgress, int* a_piErrno)
{
    const CDoorMark oDoor("CFileCopy");
    EResult eOpened = Ok;
    const int iIn = openSource(a_oSource, &eOpened, a_piErrno);
    if (iIn < 0)
        return eOpened;
    const EResult eResult = copyFrom(iIn, a_oDestination, a_oProgress, a_piErrno);
    ::close(iIn);
    return eResult;
}

CFileCopy::EResult CFileCopy::copyFrom(int a_iSource, const QString& a_oDestination, const TProgress& a_oProgress,
                                       int* a_piErrno)
{
    const CDoorMark oDoor("CFileCopy");
    int iErrno = 0;
    const auto fail = [&](EResult a_eResult) {
        if (a_piErrno)
            *a_piErrno = iErrno;
        return a_eResult;
    };
    const QByteArray oOutName = QFile::encodeName(a_oDestination);
    // O_EXCL fails on an existing destination, and the return below comes before the unlink, so a
    // file already there is left alone.
    const int iOut = ::open(oOutName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (iOut < 0) {
        iErrno = errno;
        return fail(WriteError);
    }

    const qint64 iRate = CMediumFaults::writeRate(a_oDestination);
    QByteArray oBlock(int(BLOCK_BYTES), Qt::Uninitialized);
    qint64 iDone = 0;
    EResult eResult = Ok;
    for (;;) {
        const ssize_t iRead = ::read(a_iSource, oBlock.data(), size_t(oBlock.size()));
        if (iRead < 0 && errno == EINTR)
            continue;
        if (iRead < 0) {
            iErrno = errno;
            eResult = ReadError;
            break;
        }
        if (iRead == 0)
            break;
        if (const int iFault = CMediumFaults::check(a_oDestination)) {
            iErrno = iFault;
            eResult = WriteError;
            break;
        }
        qint64 iWritten = 0;
        while (iWritten < iRead) {
            // A write may take less than it was given: if 600000 of 1048576 bytes go, the next
            // call starts at 600000 with 448576 left.
            const ssize_t iNow = ::write(iOut, oBlock.constData() + iWritten, size_t(iRead - iWritten));
            if (iNow < 0 && errno == EINTR)
                continue;
            if (iNow <= 0) {
                // A write that returns 0 sets no errno, so a full medium is reported instead.
                iErrno = iNow < 0 ? errno : ENOSPC;
                eResult = WriteError;
                break;
            }
            iWritten += iNow;
        }
        // The break above leaves only the inner loop.
        if (eResult != Ok)
            break;
        iDone += iRead;
        // At a rate of 4194304 bytes a second, a full block of 1048576 bytes sleeps 250000
        // microseconds.
        if (iRate > 0) {
            // A slow medium stood in for: the block takes as long as it would there.
            QThread::usleep(static_cast<unsigned long>(iRead * 1000000LL / iRate));
        }
        if (a_oProgress) {
            // The caller's code, which this door has not checked.
            const CDoorMark oOutside(nullptr);
            if (!a_oProgress(iDone)) {
                eResult = Stopped;
                break;
            }
        }
    }
    if (eResult == Ok && ::fsync(iOut) != 0) {
        iErrno = errno;
        eResult = WriteError;
    }
    // close can be the first call to report a failed write, so its result counts even after a good
    // fsync.
    if (::close(iOut) != 0 && eResult == Ok) {
        iErrno = errno;
        eResult = WriteError;
    }
    if (eResult != Ok)
        ::unlink(oOutName.constData());
    return fail(eResult);
}

// Works depth first, since rmdir takes only an empty folder; a path that is not there counts as
// removed.
bool CFileCopy::removeTree(const QString& a_oPath)
{
    struct stat oStat {};
    const QByteArray oName = QFile::encodeName(a_oPath);
    if (::lstat(oName.constData(), &oStat) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(oStat.st_mode))
        return ::unlink(oName.constData()) == 0;
    bool bOk = true;
    const QStringList oEntries = CStoredFile::entryList(QDir(a_oPath), QDir::AllEntries | QDir::Hidden | QDir::System
                                                                           | QDir::NoDotAndDotDot);
    // The call stands before bOk, so one entry that stays does not keep the rest from being
    // removed.
    for (const QString& roEntry : oEntries)
        bOk = removeTree(a_oPath + QLatin1Char('/') + roEntry) && bOk;
    return ::rmdir(oName.constData()) == 0 && bOk;
}

} // namespace NPlatform
