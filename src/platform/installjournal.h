#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace NPlatform {

// An installation of update files that any later run can settle, whatever moment cut it off (kill -9, a power cut).
// Before the first file is moved, a journal on the panel says what the installation does: the paths a DELETE moves
// aside (under a hidden name beside each) and every file it places, with whether something stood there. Each file is
// written beside its target under a hidden name, synced and renamed over it, the previous one kept under a second
// hidden name. Once every file is in place and synced, the journal's phase says so (the commit point); only then
// are the previous files and the set-aside paths dropped, and last the journal.
//
// The next run of the updater, and the panel's start, call settle() before anything else: a journal from before the
// commit point is taken back (every file as it was, every folder the installation made removed, every DELETE path
// put back), one from after it is finished.
//
// One installation at a time: an installation holds the lock on the journal's folder (flock, so it ends with the
// process whatever ends it) from before its first write until the journal is gone, and a settle happens only under
// that lock; a program that finds it held leaves the installation alone. A journal names only what an installation
// may touch (absolute panel paths without ".." that stay below the root, never the journal's folder or a hidden name
// of the updater) and no more entries than a package may hold; any other is set aside whole and nothing is touched.
// Only this class knows the hidden names and the journal.
class CInstallJournal
{
public:
    CInstallJournal() = default;
    ~CInstallJournal();
    CInstallJournal(const CInstallJournal&) = delete;
    CInstallJournal& operator=(const CInstallJournal&) = delete;

    // Settles the installation an earlier run left (see above). True when no journal is left, also when there was
    // none; false when something could not be put right (logged; the journal stays for the next try) and when an
    // installation is running (logged; left alone).
    static bool settle();
    // A journal stands: an installation is unsettled, so what is installed is not known.
    static bool pending();

    // Whether the real path a_oPath is a mount point or holds entries of another file system (links are not
    // followed); a_poParts gets the real paths where another file system begins.
    static bool crossesFileSystem(const QString& a_oPath, QStringList* a_poParts = nullptr);

    // Takes the lock for an installation by this object, kept until release() (or the object's end); false, errno
    // EWOULDBLOCK, while another installation holds it.
    bool hold();
    void release();
    // One installation. a_oAsides are the real paths a DELETE will set aside, in order (one an installation may
    // not set aside is left out); the journal is written before anything moves (an unsettled one is settled first).
    // Takes the lock when not held. False when no journal could be written, errno EWOULDBLOCK when another
    // installation holds the lock: nothing may be moved then.
    bool begin(const QStringList& a_oAsides);
    // Moves a path given to begin aside. False (errno the cause) when nothing was there or it stayed.
    bool setAside(const QString& a_oPath);
    // The real paths of the files the installation will place, each noted with whether something stands there
    // now, and the folders it will make (the missing ones of a_oFolders and of the targets' folders); written to the
    // journal before the first is placed. A target an installation may not touch is left out (place refuses it).
    // False when it could not be written (also when it would be larger than a package may need).
    bool plan(const QStringList& a_oTargets, const QStringList& a_oFolders = {});
    // Puts new content in place of a planned target: a_oMake writes it (a file, synced, or a link) at the hidden
    // path it is given; then the entry standing at the target is kept until the end and the new one renamed over
    // it. A target placed twice keeps what stood there first. False (errno the cause) leaves the target as it was.
    bool place(const QString& a_oTarget, const std::function<bool(const QString& a_oNewPath)>& a_oMake);
    // The commit point: every placed file and folder synced, then the journal's phase. False when that could not
    // be made sure (the installation must then be taken back).
    bool commit();
    // What a finish or a take-back changed: the files whose previous content was dropped or that were made what they
    // were, and the set-aside paths dropped or put back.
    struct TDone
    {
        int m_iFiles = 0;
        int m_iDeletions = 0;
    };

    // After commit: drops the kept files and the set-aside paths, then the journal.
    void finish();
    // Before commit: every placed file made what it was, every set-aside path put back, then the journal goes. A file
    // placed where nothing stood is removed only while it is the very file placed (device and inode of its second name).
    TDone takeBack();

private:
    enum EPhase { Deleting, Placing, Finishing };
    enum ELock { Taken, Held, Failed };
    struct TFile
    {
        QString m_oTarget;
        bool m_bExisted = false;
    };

    ELock lock();
    // Settles under the lock this object holds.
    bool settleHeld();
    // More entries than a package may need.
    bool beyondBounds() const;
    bool write(EPhase a_ePhase);
    // False with the reason when the journal cannot be read or names what no installation may touch.
    bool read(QString& a_roReason);
    void clear();
    // Both end by removing the journal; false when anything stayed as it was.
    bool finishFiles(TDone& a_roDone);
    bool takeBackFiles(TDone& a_roDone);
    bool removeJournal();
    QSet<QString> folders() const;

    QStringList m_oAsides;
    QList<TFile> m_oFiles;
    // Folders the installation makes, each after the one holding it.
    QStringList m_oMadeFolders;
    QHash<QString, int> m_oIndex;
    // Targets placed by this run.
    QSet<QString> m_oPlaced;
    bool m_bOpen = false;
    // Read back: the commit point was passed.
    bool m_bCommitted = false;
    // The journal folder's descriptor while this object holds the lock, else -1.
    int m_iLock = -1;
};

} // namespace NPlatform
