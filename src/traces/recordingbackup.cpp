/*
 * Copies one recording folder to another place in a worker thread, so that a half-made copy does
 * not stand under the destination's name. start claims the single worker and launches run; copyAll
 * opens the source files, writes them into a part folder beside the destination, and lets
 * replaceWithPart swap it in by renaming. Other threads read the counts and the failure text
 * through a mutex and stop the copy through an atomic flag. The two paths are written only while
 * no thread runs, which is why start waits for the last one first.
 */
#include "recordingbackup.h"

#include "platform/durablefile.h"
#include "platform/filecopy.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

namespace NTraces {

namespace {
// A source file opened for the backup, closed when it goes.
struct TOpenFile
{
    explicit TOpenFile(int a_iFd) : m_iFd(a_iFd) {}
    // The source gives up its descriptor (-1), so when the vector moves its elements the file is
    // closed once, by the last owner.
    TOpenFile(TOpenFile&& a_roOther) noexcept : m_iFd(std::exchange(a_roOther.m_iFd, -1)) {}
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    TOpenFile& operator=(TOpenFile&&) = delete;
    ~TOpenFile()
    {
        if (m_iFd >= 0)
            ::close(m_iFd);
    }
    int m_iFd;
};
} // namespace

using NPlatform::CFileCopy;

CRecordingBackup* CRecordingBackup::instance()
{
    static CRecordingBackup s_oBackup;
    return &s_oBackup;
}

CRecordingBackup::CRecordingBackup()
{
    // evProgress crosses from the worker to the GUI thread in a queued connection, which needs the
    // type registered.
    qRegisterMetaType<NTraces::CRecordingBackup::EStatus>();
}

CRecordingBackup::~CRecordingBackup()
{
    end();
}

void CRecordingBackup::end()
{
    m_bCancel = true;
    wait();
}

bool CRecordingBackup::start(const QString& a_oFolder, const QString& a_oDestination)
{
    // Testing and claiming are one atomic step, so of two callers at once only one gets past here.
    if (m_bBusy.exchange(true))
        return false;
    // The thread of the last backup has sent its end; it may still be returning from run.
    wait();
    m_oFolder = a_oFolder;
    // A trailing slash has to go, since suffixes are appended to this path: "/media/a/" would give
    // "/media/a/.part", inside the destination, instead of "/media/a.part" beside it.
    m_oDestination = QDir::cleanPath(a_oDestination);
    m_bCancel = false;
    {
        QMutexLocker oLock(&m_oMutex);
        m_oCount = TCount();
        m_oFailure.clear();
    }
    QThread::start();
    return true;
}

void CRecordingBackup::cancel()
{
    m_bCancel = true;
}

CRecordingBackup::TCount CRecordingBackup::count() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_oCount;
}

QString CRecordingBackup::failure() const
{
    QMutexLocker oLock(&m_oMutex);
    return m_oFailure;
}

CRecordingBackup::EStatus CRecordingBackup::fail(const QString& a_oWhat, int a_iErrno)
{
    const QString oReason = a_iErrno != 0 ? QString::fromLocal8Bit(std::strerror(a_iErrno))
                                          : QStringLiteral("write failed");
    qWarning() << "CRecordingBackup" << a_oWhat << oReason;
    QMutexLocker oLock(&m_oMutex);
    m_oFailure = a_oWhat + QStringLiteral(": ") + oReason;
    return Failed;
}

void CRecordingBackup::run()
{
    const QString oPart = m_oDestination + QStringLiteral(".part");
    EStatus eStatus = copyAll(oPart);
    if (eStatus != Finished && !CFileCopy::removeTree(oPart))
        qWarning() << "CRecordingBackup" << "left" << oPart;
    qInfo() << "CRecordingBackup" << m_oFolder << m_oDestination << eStatus;
    // Idle before the last word, so its receiver can start the next backup.
    m_bBusy = false;
    emit evProgress(eStatus);
}

CRecordingBackup::EStatus CRecordingBackup::failCard(NPlatform::CSourceCard::EState a_eState)
{
    const QString oReason = NPlatform::CSourceCard::reason(a_eState);
    qWarning() << "CRecordingBackup" << m_oFolder << oReason;
    QMutexLocker oLock(&m_oMutex);
    m_oFailure = oReason;
    return Failed;
}

CRecordingBackup::EStatus CRecordingBackup::copyAll(const QString& a_oPart)
{
    // The card's state is taken before the folder is looked at, so the later checks also cover the
    // time of listing and opening.
    NPlatform::CSourceCard oCard;
    oCard.take(m_oFolder);
    const QFileInfo oFolder(m_oFolder);
    // Compared below with a slash appended, so that with a source "/a/rec1" the destination
    // "/a/rec1/x" is refused but "/a/rec10" is not.
    const QString oSource = QDir::cleanPath(oFolder.absoluteFilePath());
    // isDir follows a link, so a link to a folder is refused separately. Started is still sent
    // before the failure, as receivers expect it first.
    if (!oFolder.isDir() || oFolder.isSymLink()) {
        emit evProgress(Started);
        return fail(m_oFolder, ENOENT);
    }
    // A copy inside the recording would be copied into itself.
    if (m_oDestination == oSource || m_oDestination.startsWith(oSource + QLatin1Char('/'))) {
        emit evProgress(Started);
        return fail(m_oDestination, EINVAL);
    }
    // What is copied: the folder's regular files, each opened now, so what is read later is still the file of
    // the card the backup started on, whatever is put in its place.
    const QStringList oNames =
        NPlatform::CStoredFile::entryList(QDir(m_oFolder), QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    std::vector<std::pair<QString, TOpenFile>> oFiles;
    int iOpenErrno = 0;
    QString oOpenFailed;
    {
        // Held over the whole loop, so count gives either the empty totals or the complete ones.
        QMutexLocker oLock(&m_oMutex);
        for (const QString& roName : oNames) {
            qint64 iSize = 0;
            CFileCopy::EResult eOpened = CFileCopy::Ok;
            int iErrno = 0;
            TOpenFile oOpened(CFileCopy::openSource(m_oFolder + QLatin1Char('/') + roName, &eOpened, &iErrno, &iSize));
            if (oOpened.m_iFd >= 0) {
                oFiles.emplace_back(roName, std::move(oOpened));
                m_oCount.m_iBytes += iSize;
            } else if (eOpened == CFileCopy::NotRegular) {
                ++m_oCount.m_iSkipped;
            } else if (oOpenFailed.isEmpty()) {
                oOpenFailed = m_oFolder + QLatin1Char('/') + roName;
                iOpenErrno = iErrno;
            }
        }
        m_oCount.m_iFiles = int(oFiles.size());
    }
    emit evProgress(Started);
    if (!oOpenFailed.isEmpty())
        return fail(oOpenFailed, iOpenErrno);

    // A part left by a power cut is not a copy: it goes.
    if (!CFileCopy::removeTree(a_oPart))
        return fail(a_oPart, errno);
    if (!QDir().mkdir(a_oPart))
        return fail(a_oPart, errno);
    // Bytes of the files already finished. The callback reports the current file alone: with 100
    // bytes finished and 40 of the next written, the count shows 140.
    qint64 iBefore = 0;
    for (const auto& roFile : oFiles) {
        if (m_bCancel)
            return Cancelled;
        if (const NPlatform::CSourceCard::EState eCard = oCard.check())
            return failCard(eCard);
        const QString& roName = roFile.first;
        int iErrno = 0;
        const CFileCopy::EResult eResult = CFileCopy::copyFrom(
            roFile.second.m_iFd, a_oPart + QLatin1Char('/') + roName,
            [&](qint64 a_iBytes) {
                {
                    // Unlocked again before the signal: a receiver connected directly may call
                    // count and would block on the same mutex.
                    QMutexLocker oLock(&m_oMutex);
                    m_oCount.m_iBytesDone = iBefore + a_iBytes;
                }
                emit evProgress(Progress);
                return !m_bCancel.load();
            },
            &iErrno);
        switch (eResult) {
        case CFileCopy::Ok: break;
        case CFileCopy::Stopped: return Cancelled;
        case CFileCopy::NotRegular:
        case CFileCopy::ReadError: return fail(m_oFolder + QLatin1Char('/') + roName, iErrno);
        case CFileCopy::WriteError: return fail(m_oDestination + QLatin1Char('/') + roName, iErrno);
        }
        qint64 iSize = 0;
        CFileCopy::isRegular(a_oPart + QLatin1Char('/') + roName, &iSize);
        iBefore += iSize;
        {
            QMutexLocker oLock(&m_oMutex);
            ++m_oCount.m_iFilesDone;
            m_oCount.m_iBytesDone = iBefore;
        }
        emit evProgress(Progress);
    }
    // The last look at the flag; a cancel after this no longer stops the backup.
    if (m_bCancel)
        return Cancelled;
    // Whole only when all of it came from the card the backup started on.
    if (const NPlatform::CSourceCard::EState eCard = oCard.check())
        return failCard(eCard);
    // Cleared so that a failure which sets no errno is reported as a plain write failure instead
    // of with a stale reason.
    errno = 0;
    if (!NPlatform::CDurableFile::syncDirectory(a_oPart))
        return fail(m_oDestination, errno);
    int iErrno = 0;
    if (!replaceWithPart(a_oPart, iErrno))
        return fail(m_oDestination, iErrno);
    return Finished;
}

// "<destination>.part" becomes "<destination>"; a copy that was there goes only once the new one has its place.
bool CRecordingBackup::replaceWithPart(const QString& a_oPart, int& a_riErrno)
{
    const QByteArray oDestination = QFile::encodeName(m_oDestination);
    const QByteArray oPart = QFile::encodeName(a_oPart);
    const QString oOld = m_oDestination + QStringLiteral(".old");
    const QByteArray oOldName = QFile::encodeName(oOld);
    // exists follows links and is false for a dangling one, so that case is asked for separately;
    // it too would be in the way of the rename.
    const bool bHadCopy = QFileInfo::exists(m_oDestination) || QFileInfo(m_oDestination).isSymLink();
    if (bHadCopy) {
        // An .old left from before is removed first, because a folder cannot be renamed onto one
        // that is not empty.
        if (!CFileCopy::removeTree(oOld) || std::rename(oDestination.constData(), oOldName.constData()) != 0) {
            a_riErrno = errno;
            return false;
        }
    }
    if (std::rename(oPart.constData(), oDestination.constData()) != 0) {
        a_riErrno = errno;
        if (bHadCopy)
            std::rename(oOldName.constData(), oDestination.constData());
        return false;
    }
    errno = 0;
    // Makes the rename itself last through a power cut before the earlier copy is deleted.
    if (!NPlatform::CDurableFile::syncDirectory(QFileInfo(m_oDestination).absolutePath())) {
        a_riErrno = errno;
        return false;
    }
    if (bHadCopy && !CFileCopy::removeTree(oOld))
        qWarning() << "CRecordingBackup" << "left" << oOld;
    return true;
}

} // namespace NTraces
