#include "installjournal.h"

#include "doormark.h"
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
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace NPlatform {

namespace {
// The panel's start settles before the program's static objects are made: no static here needs making.
QString journalPath() { return CPaths::map(QStringLiteral("/usr/local/share/quillorin/.tastrovin-journal")); }
QString journalFolder() { return QFileInfo(journalPath()).absolutePath(); }
// The replacement write's own name beside the journal, left by a cut during a write.
QString journalWriteName() { return journalPath() + QStringLiteral(".tmp"); }
constexpr char g_acHeader[] = "tastrovin journal 1";
// What a package may need: at most 20,000 members, each placed once, and as many set-aside paths and made folders
// again. A real package of that size journals about 2 MB; what is larger is not an installation's journal, and
// one settle of it must not hold the panel's start.
const int g_iMaxFiles = 20000;
const int g_iMaxOtherEntries = 20000;
const qint64 g_iJournalCap = qint64(16) << 20;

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
// A second name of what was placed where nothing stood: a take-back removes only what the installation put there.
QString placedName(const QString& a_oTarget) { return besideName(a_oTarget, ".tastrovin-placed"); }
QString asideName(const QString& a_oPath) { return besideName(a_oPath, ".tastrovin-deleted"); }

bool holdsOrIs(const QString& a_oFolder, const QString& a_oPath)
{
    return a_oPath == a_oFolder || a_oPath.startsWith(a_oFolder + QLatin1Char('/'));
}

enum EEntry { FileEntry, AsideEntry, FolderEntry };
// Why an installation may not touch the real path a_oPath, or empty when it may: an absolute panel path in its
// clean form (no "..", ".", empty parts), below the root also where links in its folders lead, never one of the
// updater's hidden names; a DELETE path of two parts at least and never the journal's folder or one holding it.
// a_poInside, when given, keeps what was found for each folder, so that a journal's many files in few folders cost
// one look each.
QString refusal(const QString& a_oPath, EEntry a_eEntry, QHash<QString, bool>* a_poInside = nullptr)
{
    const QString oPanel = CPaths::unmap(a_oPath);
    if (!oPanel.startsWith(QLatin1Char('/')) || oPanel.size() < 2)
        return QStringLiteral("not an absolute path");
    const QStringList oParts = oPanel.mid(1).split(QLatin1Char('/'));
    for (const QString& roPart : oParts) {
        if (roPart.isEmpty() || roPart == QLatin1String(".") || roPart == QLatin1String(".."))
            return QStringLiteral("not a clean path");
        if (roPart.startsWith(QLatin1Char('.')) && roPart.contains(QLatin1String(".tastrovin-")))
            return QStringLiteral("a name of the updater");
    }
    if (a_eEntry == AsideEntry && (oParts.size() < 2 || holdsOrIs(a_oPath, journalFolder())))
        return QStringLiteral("a path no DELETE may name");
    if (CPaths::hasRoot()) {
        // What the path's folders lead to, as far as they stand; the entry itself is never followed.
        const QString oParent = QFileInfo(a_oPath).absolutePath();
        const auto it = a_poInside ? a_poInside->constFind(oParent) : QHash<QString, bool>::const_iterator();
        bool bInside = false;
        if (a_poInside && it != a_poInside->constEnd()) {
            bInside = *it;
        } else {
            QString oFolder = oParent;
            while (!QFileInfo::exists(oFolder) && oFolder.size() > CPaths::root().size())
                oFolder = QFileInfo(oFolder).absolutePath();
            bInside = holdsOrIs(QFileInfo(CPaths::root()).canonicalFilePath(), QFileInfo(oFolder).canonicalFilePath());
            if (a_poInside)
                a_poInside->insert(oParent, bInside);
        }
        if (!bInside)
            return QStringLiteral("leads out of the root");
    }
    return QString();
}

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

// One folder's entries, looked up in the folder as it was opened: what is compared and what is then removed or
// renamed are entries of that one folder, whatever a link on the way to it does meanwhile; an entry itself is never
// followed.
class CFolderEntries
{
public:
    // The folder that holds a_oPath.
    explicit CFolderEntries(const QString& a_oPath)
        : m_iFolder(::open(native(QFileInfo(a_oPath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_iError(m_iFolder < 0 ? errno : 0)
    {
    }
    ~CFolderEntries()
    {
        if (m_iFolder >= 0)
            ::close(m_iFolder);
    }
    CFolderEntries(const CFolderEntries&) = delete;
    CFolderEntries& operator=(const CFolderEntries&) = delete;

    bool isOpen() const { return m_iFolder >= 0; }
    // Not open because the folder is not there (nothing in it to settle).
    bool missing() const { return m_iError == ENOENT || m_iError == ENOTDIR; }
    int error() const { return m_iError; }
    static QByteArray name(const QString& a_oPath) { return native(QFileInfo(a_oPath).fileName()); }
    bool exists(const QByteArray& a_oName) const
    {
        struct stat oStat {};
        return entryOf(a_oName, oStat);
    }
    // Both names stand and are one file (device, inode).
    bool same(const QByteArray& a_oName, const QByteArray& a_oOther) const
    {
        struct stat oStat {};
        struct stat oOther {};
        return entryOf(a_oName, oStat) && entryOf(a_oOther, oOther) && oStat.st_dev == oOther.st_dev
               && oStat.st_ino == oOther.st_ino;
    }
    // Removes a file or link; nothing there is success.
    bool remove(const QByteArray& a_oName) const
    {
        return ::unlinkat(m_iFolder, a_oName.constData(), 0) == 0 || errno == ENOENT;
    }
    bool rename(const QByteArray& a_oFrom, const QByteArray& a_oTo) const
    {
        return ::renameat(m_iFolder, a_oFrom.constData(), m_iFolder, a_oTo.constData()) == 0;
    }

private:
    bool entryOf(const QByteArray& a_oName, struct stat& a_roStat) const
    {
        return ::fstatat(m_iFolder, a_oName.constData(), &a_roStat, AT_SYMLINK_NOFOLLOW) == 0;
    }

    int m_iFolder;
    int m_iError;
};

// What an installation placed where nothing stood goes, and its second name with it; the target only while it is the
// very file placed there. False (errno the cause) when anything stayed; a_rbRemoved tells whether the target went.
bool removePlaced(const CFolderEntries& a_roFolder, const QString& a_oTarget, bool& a_rbRemoved)
{
    a_rbRemoved = false;
    if (!a_roFolder.isOpen()) {
        errno = a_roFolder.error();
        return a_roFolder.missing();
    }
    const QByteArray oTarget = CFolderEntries::name(a_oTarget);
    const QByteArray oPlaced = CFolderEntries::name(placedName(a_oTarget));
    if (a_roFolder.same(oPlaced, oTarget)) {
        if (!a_roFolder.remove(oTarget))
            return false;
        a_rbRemoved = true;
    }
    return a_roFolder.remove(oPlaced);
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

CInstallJournal::~CInstallJournal()
{
    release();
}

CInstallJournal::ELock CInstallJournal::lock()
{
    if (m_iLock >= 0)
        return Taken;
    const CDoorMark oDoor("CInstallJournal");
    const int iFd = ::open(native(journalFolder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFd < 0)
        return Failed;
    if (::flock(iFd, LOCK_EX | LOCK_NB) != 0) {
        const int iErrno = errno;
        ::close(iFd);
        errno = iErrno;
        return iErrno == EWOULDBLOCK ? Held : Failed;
    }
    m_iLock = iFd;
    return Taken;
}

bool CInstallJournal::hold()
{
    // A first installation may come before the panel ever made its folder.
    if (m_iLock < 0 && !CFolders::make(journalFolder()))
        return false;
    return lock() == Taken;
}

void CInstallJournal::release()
{
    if (m_iLock < 0)
        return;
    ::close(m_iLock);
    m_iLock = -1;
}

bool CInstallJournal::settle()
{
    if (!pending() && !exists(journalWriteName()))
        return true;
    CInstallJournal oJournal;
    switch (oJournal.lock()) {
    case Taken:
        return oJournal.settleHeld();
    case Held:
        qWarning().noquote() << "An installation is running in another program: it is left alone";
        return false;
    case Failed:
        break;
    }
    qCritical().noquote() << "An interrupted installation cannot be settled: no lock on" << journalFolder()
                          << std::strerror(errno);
    return false;
}

bool CInstallJournal::settleHeld()
{
    // What a cut during a journal write left; the journal itself is whole or the one before.
    unlinkEntry(journalWriteName());
    if (!pending())
        return true;
    QString oReason;
    if (!read(oReason)) {
        // Kept for a look, out of the way of the next installation; what is installed is not known.
        qCritical().noquote() << "An interrupted installation cannot be settled: its journal is set aside ("
                                     + oReason + QStringLiteral("):")
                              << CPaths::unmap(journalPath());
        CStoredFile::setAside(journalPath());
        CDurableFile::syncDirectory(journalFolder());
        return false;
    }
    const bool bFinish = m_bCommitted;
    TDone oDone;
    const bool bOk = bFinish ? finishFiles(oDone) : takeBackFiles(oDone);
    qWarning().noquote() << (bFinish ? "An interrupted installation was finished:"
                                     : "An interrupted installation was taken back:")
                         << oDone.m_iFiles << "files and" << oDone.m_iDeletions << "deletions"
                         << (bOk ? "" : "(not all; tried again at the next start)");
    clear();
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
    m_oMadeFolders.clear();
    m_oIndex.clear();
    m_oPlaced.clear();
    m_bOpen = false;
    m_bCommitted = false;
}

bool CInstallJournal::begin(const QStringList& a_oAsides)
{
    clear();
    if (!hold())
        return false;
    if (!settleHeld()) {
        errno = EIO;
        return false;
    }
    for (const QString& roPath : a_oAsides) {
        const QString oRefusal = refusal(roPath, AsideEntry);
        if (oRefusal.isEmpty())
            m_oAsides << roPath;
        else
            qWarning().noquote() << "Not set aside," << oRefusal + QLatin1Char(':') << CPaths::unmap(roPath);
    }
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
    return true;
}

bool CInstallJournal::plan(const QStringList& a_oTargets, const QStringList& a_oFolders)
{
    if (!m_bOpen)
        return false;
    QSet<QString> oNoted(m_oMadeFolders.cbegin(), m_oMadeFolders.cend());
    QHash<QString, bool> oInside;
    const auto noteMissing = [this, &oNoted, &oInside](const QString& a_oFolder) {
        // Outermost first, so that a take-back removes them innermost first.
        QStringList oMissing;
        for (QString oFolder = a_oFolder; !oNoted.contains(oFolder) && !exists(oFolder);
             oFolder = QFileInfo(oFolder).absolutePath()) {
            if (!refusal(oFolder, FolderEntry, &oInside).isEmpty())
                return;
            oMissing.prepend(oFolder);
        }
        for (const QString& roFolder : std::as_const(oMissing)) {
            oNoted.insert(roFolder);
            m_oMadeFolders << roFolder;
        }
    };
    for (const QString& roTarget : a_oTargets) {
        if (m_oIndex.contains(roTarget))
            continue;
        const QString oRefusal = refusal(roTarget, FileEntry, &oInside);
        if (!oRefusal.isEmpty()) {
            qWarning().noquote() << "Not placed," << oRefusal + QLatin1Char(':') << CPaths::unmap(roTarget);
            continue;
        }
        noteMissing(QFileInfo(roTarget).absolutePath());
        m_oIndex.insert(roTarget, m_oFiles.size());
        m_oFiles.append({roTarget, exists(roTarget)});
    }
    for (const QString& roFolder : a_oFolders)
        noteMissing(QDir::cleanPath(roFolder));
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
    // A second name beside the target: of what stood there, made at the first placing and kept until the end; or of
    // what is placed where nothing stood, so that a take-back removes only that. Placed again where nothing stood,
    // the first placing goes first, so that the second name is always one of what stands.
    const bool bExisted = m_oFiles.at(*it).m_bExisted;
    const bool bAgain = m_oPlaced.contains(a_oTarget);
    bool bRemoved = false;
    if (bMade && bAgain && !bExisted && !removePlaced(CFolderEntries(a_oTarget), a_oTarget, bRemoved)) {
        iErrno = errno;
        bMade = false;
    }
    const bool bSecond = bMade && (!bAgain || !bExisted);
    const QByteArray oTarget = native(a_oTarget);
    const QByteArray oSecond = native(bExisted ? keptName(a_oTarget) : placedName(a_oTarget));
    if (bSecond) {
        ::unlink(oSecond.constData());
        if (::link((bExisted ? oTarget : oNewName).constData(), oSecond.constData()) != 0) {
            iErrno = errno;
            bMade = false;
        }
    }
    if (bMade && ::rename(oNewName.constData(), oTarget.constData()) != 0) {
        iErrno = errno;
        bMade = false;
        if (bSecond)
            ::unlink(oSecond.constData());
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
    for (const QString& roFolder : m_oMadeFolders)
        addWithParents(QFileInfo(roFolder).absolutePath());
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
    TDone oDone;
    if (m_bOpen)
        finishFiles(oDone);
    clear();
}

CInstallJournal::TDone CInstallJournal::takeBack()
{
    TDone oDone;
    if (m_bOpen)
        takeBackFiles(oDone);
    clear();
    return oDone;
}

bool CInstallJournal::finishFiles(TDone& a_roDone)
{
    bool bOk = true;
    for (const TFile& roFile : std::as_const(m_oFiles)) {
        bool bDropped = false;
        for (const QString& roHidden :
             {keptName(roFile.m_oTarget), placedName(roFile.m_oTarget), newName(roFile.m_oTarget)}) {
            if (::unlink(native(roHidden).constData()) == 0) {
                bDropped = true;
            } else if (errno != ENOENT) {
                qCritical().noquote() << "Installation: not removed" << roHidden << std::strerror(errno);
                bOk = false;
            }
        }
        a_roDone.m_iFiles += bDropped;
    }
    for (const QString& roPath : std::as_const(m_oAsides)) {
        const QString oAside = asideName(roPath);
        if (!exists(oAside))
            continue;
        if (removeWithin(oAside)) {
            ++a_roDone.m_iDeletions;
        } else {
            qCritical().noquote() << "Installation: not removed" << oAside;
            bOk = false;
        }
    }
    for (const QString& roFolder : folders())
        CDurableFile::syncDirectory(roFolder);
    return bOk && removeJournal();
}

bool CInstallJournal::takeBackFiles(TDone& a_roDone)
{
    bool bOk = true;
    const auto failed = [&bOk](const QString& a_oFrom, const QString& a_oTo) {
        qCritical().noquote() << "restore error. Errno=" << errno << a_oFrom << a_oTo;
        bOk = false;
    };
    // Last placed first, each made what it was.
    for (auto it = m_oFiles.crbegin(); it != m_oFiles.crend(); ++it) {
        const QString& roTarget = it->m_oTarget;
        unlinkEntry(newName(roTarget));
        const CFolderEntries oFolder(roTarget);
        if (!oFolder.isOpen()) {
            if (!oFolder.missing())
                failed(QString(), roTarget);
            continue;
        }
        const QByteArray oTarget = CFolderEntries::name(roTarget);
        const QByteArray oKept = CFolderEntries::name(keptName(roTarget));
        const QByteArray oPlaced = CFolderEntries::name(placedName(roTarget));
        if (oFolder.exists(oKept)) {
            // Cut off before the rename: the kept name is a second name of the file still in place.
            if (oFolder.same(oKept, oTarget)) {
                if (!oFolder.remove(oKept))
                    failed(keptName(roTarget), roTarget);
            } else if (oFolder.rename(oKept, oTarget)) {
                ++a_roDone.m_iFiles;
            } else {
                failed(keptName(roTarget), roTarget);
            }
        } else if (!it->m_bExisted && oFolder.exists(oPlaced)) {
            bool bRemoved = false;
            if (!removePlaced(oFolder, roTarget, bRemoved))
                failed(QString(), roTarget);
            a_roDone.m_iFiles += bRemoved;
        }
    }
    // The folders the installation made, innermost first; one that holds anything else stays.
    for (auto it = m_oMadeFolders.crbegin(); it != m_oMadeFolders.crend(); ++it) {
        if (::rmdir(native(*it).constData()) != 0 && errno != ENOENT && errno != ENOTDIR)
            qWarning().noquote() << "Installation: folder it made not removed" << CPaths::unmap(*it)
                                 << std::strerror(errno);
    }
    // Set aside last first, each in place of what the package made where it stood.
    for (auto it = m_oAsides.crbegin(); it != m_oAsides.crend(); ++it) {
        const QString oAside = asideName(*it);
        if (!exists(oAside))
            continue;
        if (removeWithin(*it) && ::rename(native(oAside).constData(), native(*it).constData()) == 0)
            ++a_roDone.m_iDeletions;
        else
            failed(oAside, *it);
    }
    for (const QString& roFolder : folders())
        CDurableFile::syncDirectory(roFolder);
    return bOk && removeJournal();
}

bool CInstallJournal::beyondBounds() const
{
    return m_oFiles.size() > g_iMaxFiles || m_oAsides.size() + m_oMadeFolders.size() > g_iMaxOtherEntries;
}

bool CInstallJournal::write(EPhase a_ePhase)
{
    if (beyondBounds()) {
        qCritical().noquote() << "Installation journal not written: more entries than a package may need";
        errno = EFBIG;
        return false;
    }
    static const char* const s_apcPhases[] = {"deleting", "placing", "finishing"};
    QByteArray oText = QByteArray(g_acHeader) + "\nphase " + s_apcPhases[a_ePhase] + '\n';
    for (const QString& roPath : std::as_const(m_oAsides))
        oText += "aside " + encoded(roPath) + '\n';
    for (const QString& roFolder : std::as_const(m_oMadeFolders))
        oText += "folder " + encoded(roFolder) + '\n';
    for (const TFile& roFile : std::as_const(m_oFiles))
        oText += (roFile.m_bExisted ? "file 1 " : "file 0 ") + encoded(roFile.m_oTarget) + '\n';
    oText += "end\n";
    if (oText.size() > g_iJournalCap) {
        qCritical().noquote() << "Installation journal not written: larger than a package may need";
        errno = EFBIG;
        return false;
    }
    if (CFolders::make(journalFolder()) && CDurableFile::write(journalPath(), oText))
        return true;
    qCritical().noquote() << "Installation journal not written:" << journalPath() << std::strerror(errno);
    return false;
}

bool CInstallJournal::read(QString& a_roReason)
{
    clear();
    QByteArray oText;
    const CStoredFile::EResult eRead = CStoredFile::read(journalPath(), oText, g_iJournalCap);
    if (eRead != CStoredFile::Ok) {
        a_roReason = CStoredFile::describe(eRead, g_iJournalCap);
        return false;
    }
    const QList<QByteArray> oLines = oText.split('\n');
    // Written whole by a replacement write: a header, a phase, the entries and an end line.
    a_roReason = QStringLiteral("not a whole journal");
    if (oLines.size() < 4 || oLines.first() != g_acHeader || oLines.at(oLines.size() - 2) != "end"
        || !oLines.last().isEmpty())
        return false;
    const QByteArray oPhase = oLines.at(1);
    if (oPhase != "phase deleting" && oPhase != "phase placing" && oPhase != "phase finishing")
        return false;
    QHash<QString, bool> oInside;
    for (int i = 2; i < oLines.size() - 2; ++i) {
        const QByteArray& roLine = oLines.at(i);
        EEntry eEntry = FileEntry;
        QString oPath;
        if (roLine.startsWith("aside ")) {
            eEntry = AsideEntry;
            oPath = decoded(roLine.mid(6));
        } else if (roLine.startsWith("folder ")) {
            eEntry = FolderEntry;
            oPath = decoded(roLine.mid(7));
        } else if (roLine.startsWith("file 0 ") || roLine.startsWith("file 1 ")) {
            oPath = decoded(roLine.mid(7));
        } else {
            a_roReason = QStringLiteral("an unknown line");
            clear();
            return false;
        }
        const QString oRefusal = refusal(oPath, eEntry, &oInside);
        if (!oRefusal.isEmpty()) {
            a_roReason = QStringLiteral("names %1, %2").arg(CPaths::unmap(oPath), oRefusal);
            clear();
            return false;
        }
        if (eEntry == AsideEntry)
            m_oAsides << oPath;
        else if (eEntry == FolderEntry)
            m_oMadeFolders << oPath;
        else
            m_oFiles.append({oPath, roLine.at(5) == '1'});
        if (beyondBounds()) {
            a_roReason = QStringLiteral("more entries than a package may need");
            clear();
            return false;
        }
    }
    a_roReason.clear();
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
