#include "installjournal.h"

#include "durablefile.h"
#include "folders.h"
#include "paths.h"
#include "storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace NPlatform {

namespace {
// The panel's start settles before the program's static objects are made: no static here needs making.
QString journalPath() { return CPaths::map(QStringLiteral("/usr/local/share/quillorin/.tastrovin-journal")); }
constexpr char g_acHeader[] = "tastrovin journal 1";
// Far beyond what a package within its member limit records.
const qint64 g_iJournalCap = qint64(64) << 20;

// The hidden names beside an installed path: its new content while it is written, its previous content kept until
// the installation is whole, and a path a DELETE moved aside. The updater's tree walk lists no hidden names, so none
// of them is ever installed.
QString besideName(const QString& a_oPath, const char* a_pcSuffix)
{
    const QFileInfo oPath(a_oPath);
    return oPath.absolutePath() + QStringLiteral("/.") + oPath.fileName() + QLatin1String(a_pcSuffix);
}
QString newName(const QString& a_oTarget) { return besideName(a_oTarget, ".tastrovin-new"); }
QString keptName(const QString& a_oTarget) { return besideName(a_oTarget, ".tastrovin-old"); }
QString asideName(const QString& a_oPath) { return besideName(a_oPath, ".tastrovin-deleted"); }

QByteArray native(const QString& a_oPath) { return QFile::encodeName(a_oPath); }

bool entryOf(const QString& a_oPath, struct stat& a_roStat)
{
    return ::lstat(native(a_oPath).constData(), &a_roStat) == 0;
}
bool exists(const QString& a_oPath)
{
    struct stat oStat {};
    return entryOf(a_oPath, oStat);
}
// Removes a file or link; nothing there is success.
bool unlinkEntry(const QString& a_oPath)
{
    return ::unlink(native(a_oPath).constData()) == 0 || errno == ENOENT;
}

// The file system an entry lies on: its device and, where the system tells it, its mount (a bind mount of a folder
// of the same device is another mount).
struct TFileSystem
{
    quint64 m_uDevice = 0;
    quint64 m_uMount = 0;
    bool operator!=(const TFileSystem& a_roOther) const
    {
        return m_uDevice != a_roOther.m_uDevice || (m_uMount != 0 && a_roOther.m_uMount != 0 && m_uMount != a_roOther.m_uMount);
    }
};

bool fileSystemOf(const QString& a_oPath, bool a_bFollow, TFileSystem& a_roFileSystem, bool* a_pbFolder = nullptr)
{
#ifdef STATX_MNT_ID
    struct statx oStatx {};
    if (::statx(AT_FDCWD, native(a_oPath).constData(), (a_bFollow ? 0 : AT_SYMLINK_NOFOLLOW) | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_MNT_ID, &oStatx)
        == 0) {
        a_roFileSystem.m_uDevice = makedev(oStatx.stx_dev_major, oStatx.stx_dev_minor);
        a_roFileSystem.m_uMount = (oStatx.stx_mask & STATX_MNT_ID) ? oStatx.stx_mnt_id : 0;
        if (a_pbFolder)
            *a_pbFolder = S_ISDIR(oStatx.stx_mode);
        return true;
    }
    if (errno != ENOSYS)
        return false;
#endif
    struct stat oStat {};
    if ((a_bFollow ? ::stat(native(a_oPath).constData(), &oStat) : ::lstat(native(a_oPath).constData(), &oStat)) != 0)
        return false;
    a_roFileSystem.m_uDevice = oStat.st_dev;
    a_roFileSystem.m_uMount = 0;
    if (a_pbFolder)
        *a_pbFolder = S_ISDIR(oStat.st_mode);
    return true;
}

QStringList entriesOf(const QString& a_oFolder)
{
    return CStoredFile::entryList(QDir(a_oFolder), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The places below a_oPath (itself included) where a file system other than a_roOwn begins.
void otherFileSystems(const QString& a_oPath, const TFileSystem& a_roOwn, QStringList& a_roParts)
{
    TFileSystem oFileSystem;
    bool bFolder = false;
    if (!fileSystemOf(a_oPath, false, oFileSystem, &bFolder))
        return;
    if (oFileSystem != a_roOwn) {
        a_roParts << a_oPath;
        return;
    }
    if (bFolder)
        for (const QString& roName : entriesOf(a_oPath))
            otherFileSystems(a_oPath + QLatin1Char('/') + roName, a_roOwn, a_roParts);
}

TFileSystem folderFileSystem(const QString& a_oPath)
{
    TFileSystem oFileSystem;
    fileSystemOf(QFileInfo(a_oPath).absolutePath(), true, oFileSystem);
    return oFileSystem;
}

// Removes a folder tree (links themselves, never what they lead to) within the file system of the folder that
// holds it: what lies on another one stays, and so does every folder holding it. False when anything stayed.
bool removeWithin(const QString& a_oPath, const TFileSystem& a_roOwn)
{
    TFileSystem oFileSystem;
    bool bFolder = false;
    if (!fileSystemOf(a_oPath, false, oFileSystem, &bFolder))
        return errno == ENOENT;
    if (oFileSystem != a_roOwn) {
        qCritical().noquote() << "Not removed, another file system:" << CPaths::unmap(a_oPath);
        return false;
    }
    if (!bFolder)
        return unlinkEntry(a_oPath);
    bool bOk = true;
    for (const QString& roName : entriesOf(a_oPath))
        bOk = removeWithin(a_oPath + QLatin1Char('/') + roName, a_roOwn) && bOk;
    return bOk && ::rmdir(native(a_oPath).constData()) == 0;
}
bool removeWithin(const QString& a_oPath)
{
    return removeWithin(a_oPath, folderFileSystem(a_oPath));
}

QByteArray encoded(const QString& a_oRealPath)
{
    return native(CPaths::unmap(a_oRealPath)).toPercentEncoding("/");
}
QString decoded(const QByteArray& a_oField)
{
    return CPaths::map(QFile::decodeName(QByteArray::fromPercentEncoding(a_oField)));
}
} // namespace

bool CInstallJournal::pending()
{
    return exists(journalPath());
}

bool CInstallJournal::settle()
{
    if (!pending())
        return true;
    CInstallJournal oJournal;
    if (!oJournal.read()) {
        // Kept for a look, out of the way of the next installation; what is installed is not known.
        qCritical().noquote() << "An interrupted installation cannot be settled: its journal is damaged"
                              << journalPath();
        CStoredFile::setAside(journalPath());
        return false;
    }
    const bool bFinish = oJournal.m_bCommitted;
    const bool bOk = bFinish ? oJournal.finishFiles() : oJournal.takeBackFiles();
    qWarning().noquote() << (bFinish ? "An interrupted installation was finished:"
                                     : "An interrupted installation was taken back:")
                         << oJournal.m_oFiles.size() << "files and" << oJournal.m_oAsides.size() << "deletions"
                         << (bOk ? "" : "(not all; tried again at the next start)");
    return bOk;
}

bool CInstallJournal::crossesFileSystem(const QString& a_oPath, QStringList* a_poParts)
{
    QStringList oParts;
    otherFileSystems(a_oPath, folderFileSystem(a_oPath), oParts);
    if (a_poParts)
        *a_poParts = oParts;
    return !oParts.isEmpty();
}

void CInstallJournal::clear()
{
    m_oAsides.clear();
    m_oFiles.clear();
    m_oIndex.clear();
    m_oPlaced.clear();
    m_iSetAside = 0;
    m_bOpen = false;
    m_bCommitted = false;
}

bool CInstallJournal::begin(const QStringList& a_oAsides)
{
    clear();
    if (pending() && !settle())
        return false;
    m_oAsides = a_oAsides;
    m_bOpen = write(Deleting);
    return m_bOpen;
}

bool CInstallJournal::setAside(const QString& a_oPath)
{
    if (!m_bOpen || !m_oAsides.contains(a_oPath)) {
        errno = EINVAL;
        return false;
    }
    if (!exists(a_oPath))
        return false;
    const QString oAside = asideName(a_oPath);
    if (exists(oAside) && !removeWithin(oAside)) {
        errno = EEXIST;
        return false;
    }
    if (::rename(native(a_oPath).constData(), native(oAside).constData()) != 0)
        return false;
    ++m_iSetAside;
    return true;
}

bool CInstallJournal::plan(const QStringList& a_oTargets)
{
    if (!m_bOpen)
        return false;
    for (const QString& roTarget : a_oTargets) {
        if (m_oIndex.contains(roTarget))
            continue;
        m_oIndex.insert(roTarget, m_oFiles.size());
        m_oFiles.append({roTarget, exists(roTarget)});
    }
    return write(Placing);
}

bool CInstallJournal::place(const QString& a_oTarget, const std::function<bool(const QString& a_oNewPath)>& a_oMake)
{
    const auto it = m_oIndex.constFind(a_oTarget);
    if (!m_bOpen || it == m_oIndex.constEnd()) {
        // Nothing is moved that the journal does not name.
        errno = EINVAL;
        return false;
    }
    const QString oNew = newName(a_oTarget);
    const QByteArray oNewName = native(oNew);
    ::unlink(oNewName.constData());
    int iErrno = 0;
    bool bMade = a_oMake(oNew);
    if (!bMade)
        iErrno = errno;
    const bool bKeep = bMade && m_oFiles.at(*it).m_bExisted && !m_oPlaced.contains(a_oTarget);
    const QByteArray oKept = native(keptName(a_oTarget));
    const QByteArray oTarget = native(a_oTarget);
    if (bKeep) {
        ::unlink(oKept.constData());
        if (::link(oTarget.constData(), oKept.constData()) != 0) {
            iErrno = errno;
            bMade = false;
        }
    }
    if (bMade && ::rename(oNewName.constData(), oTarget.constData()) != 0) {
        iErrno = errno;
        bMade = false;
        if (bKeep)
            ::unlink(oKept.constData());
    }
    if (!bMade) {
        ::unlink(oNewName.constData());
        errno = iErrno;
        return false;
    }
    m_oPlaced.insert(a_oTarget);
    return true;
}

QSet<QString> CInstallJournal::folders() const
{
    QSet<QString> oFolders;
    const QString oTop = CPaths::map(QStringLiteral("/"));
    const auto addWithParents = [&oFolders, &oTop](QString a_oFolder) {
        // A folder a placement made is in its own parent only once that parent is synced too.
        while (!oFolders.contains(a_oFolder)) {
            oFolders.insert(a_oFolder);
            if (a_oFolder == oTop || a_oFolder == QLatin1String("/") || !a_oFolder.startsWith(oTop))
                break;
            a_oFolder = QFileInfo(a_oFolder).absolutePath();
        }
    };
    for (const TFile& roFile : m_oFiles)
        addWithParents(QFileInfo(roFile.m_oTarget).absolutePath());
    for (const QString& roPath : m_oAsides)
        addWithParents(QFileInfo(roPath).absolutePath());
    return oFolders;
}

bool CInstallJournal::commit()
{
    if (!m_bOpen)
        return false;
    bool bSynced = true;
    for (const QString& roFolder : folders()) {
        if (!CDurableFile::syncDirectory(roFolder) && QFileInfo(roFolder).isDir()) {
            qCritical().noquote() << "Installation: folder not synced" << roFolder << std::strerror(errno);
            bSynced = false;
        }
    }
    return bSynced && write(Finishing);
}

void CInstallJournal::finish()
{
    if (m_bOpen)
        finishFiles();
    clear();
}

void CInstallJournal::takeBack()
{
    if (m_bOpen)
        takeBackFiles();
    clear();
}

bool CInstallJournal::finishFiles()
{
    bool bOk = true;
    for (const TFile& roFile : std::as_const(m_oFiles)) {
        for (const QString& roHidden : {keptName(roFile.m_oTarget), newName(roFile.m_oTarget)}) {
            if (!unlinkEntry(roHidden)) {
                qCritical().noquote() << "Installation: not removed" << roHidden << std::strerror(errno);
                bOk = false;
            }
        }
    }
    for (const QString& roPath : std::as_const(m_oAsides)) {
        if (!removeWithin(asideName(roPath))) {
            qCritical().noquote() << "Installation: not removed" << asideName(roPath);
            bOk = false;
        }
    }
    for (const QString& roFolder : folders())
        CDurableFile::syncDirectory(roFolder);
    return bOk && removeJournal();
}

bool CInstallJournal::takeBackFiles()
{
    bool bOk = true;
    const auto failed = [&bOk](const QString& a_oFrom, const QString& a_oTo) {
        qCritical().noquote() << "restore error. Errno=" << errno << a_oFrom << a_oTo;
        bOk = false;
    };
    // Last placed first, each made what it was.
    for (auto it = m_oFiles.crbegin(); it != m_oFiles.crend(); ++it) {
        const QString& roTarget = it->m_oTarget;
        const QString oKept = keptName(roTarget);
        unlinkEntry(newName(roTarget));
        struct stat oKeptStat {};
        struct stat oTargetStat {};
        if (entryOf(oKept, oKeptStat)) {
            // Cut off before the rename: the kept name is a second name of the file still in place.
            const bool bSame = entryOf(roTarget, oTargetStat) && oTargetStat.st_dev == oKeptStat.st_dev
                               && oTargetStat.st_ino == oKeptStat.st_ino;
            if (bSame ? !unlinkEntry(oKept) : ::rename(native(oKept).constData(), native(roTarget).constData()) != 0)
                failed(oKept, roTarget);
        } else if (!it->m_bExisted && entryOf(roTarget, oTargetStat) && !S_ISDIR(oTargetStat.st_mode)
                   && !unlinkEntry(roTarget)) {
            failed(QString(), roTarget);
        }
    }
    // Set aside last first, each in place of what the package made where it stood.
    for (auto it = m_oAsides.crbegin(); it != m_oAsides.crend(); ++it) {
        const QString oAside = asideName(*it);
        if (exists(oAside)
            && (!removeWithin(*it) || ::rename(native(oAside).constData(), native(*it).constData()) != 0))
            failed(oAside, *it);
    }
    for (const QString& roFolder : folders())
        CDurableFile::syncDirectory(roFolder);
    return bOk && removeJournal();
}

bool CInstallJournal::write(EPhase a_ePhase)
{
    static const char* const s_apcPhases[] = {"deleting", "placing", "finishing"};
    QByteArray oText = QByteArray(g_acHeader) + "\nphase " + s_apcPhases[a_ePhase] + '\n';
    for (const QString& roPath : std::as_const(m_oAsides))
        oText += "aside " + encoded(roPath) + '\n';
    for (const TFile& roFile : std::as_const(m_oFiles))
        oText += (roFile.m_bExisted ? "file 1 " : "file 0 ") + encoded(roFile.m_oTarget) + '\n';
    oText += "end\n";
    // A first installation may come before the panel ever made its folder.
    if (CFolders::make(QFileInfo(journalPath()).absolutePath()) && CDurableFile::write(journalPath(), oText))
        return true;
    qCritical().noquote() << "Installation journal not written:" << journalPath() << std::strerror(errno);
    return false;
}

bool CInstallJournal::read()
{
    clear();
    QByteArray oText;
    if (CStoredFile::read(journalPath(), oText, g_iJournalCap) != CStoredFile::Ok)
        return false;
    const QList<QByteArray> oLines = oText.split('\n');
    // Written whole by a replacement write: a header, a phase, the entries and an end line.
    if (oLines.size() < 4 || oLines.first() != g_acHeader || oLines.at(oLines.size() - 2) != "end"
        || !oLines.last().isEmpty())
        return false;
    const QByteArray oPhase = oLines.at(1);
    if (oPhase != "phase deleting" && oPhase != "phase placing" && oPhase != "phase finishing")
        return false;
    for (int i = 2; i < oLines.size() - 2; ++i) {
        const QByteArray& roLine = oLines.at(i);
        if (roLine.startsWith("aside ")) {
            m_oAsides << decoded(roLine.mid(6));
        } else if (roLine.startsWith("file 0 ") || roLine.startsWith("file 1 ")) {
            m_oFiles.append({decoded(roLine.mid(7)), roLine.at(5) == '1'});
        } else {
            clear();
            return false;
        }
    }
    m_bCommitted = oPhase == "phase finishing";
    return true;
}

bool CInstallJournal::removeJournal()
{
    const QString oJournal = journalPath();
    if (!unlinkEntry(oJournal)) {
        qCritical().noquote() << "Installation journal not removed:" << oJournal << std::strerror(errno);
        return false;
    }
    CDurableFile::syncDirectory(QFileInfo(oJournal).absolutePath());
    return true;
}

} // namespace NPlatform
