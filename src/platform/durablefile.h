#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class QFileDevice;

namespace NPlatform {

// Replacement writes that survive a power cut at any moment: "<name>.tmp" is written, flushed and fsynced,
// the previous file optionally kept as "<name>.old", the new one renamed over "<name>", the folder fsynced; then,
// beside the writer, the file systems flushed (below a platform root only the root's own) and the page cache
// dropped. A failure leaves the previous file in place and returns false.
class CDurableFile
{
public:
    enum EKeepOld { NoBackup, KeepOld };

    // a_oPath is a real path (already mapped through CPaths). On failure errno holds the cause of the call that
    // failed, whatever ran after it.
    static bool write(const QString& a_oPath, const QByteArray& a_oData, EKeepOld a_eKeepOld = NoBackup,
                      int a_iPermissions = -1);

    // fsync of a folder, so a rename in it is on the medium.
    static bool syncDirectory(const QString& a_oDirPath);

    // Test seam: told of each folder synced and each replacement write done, with its path, in the order they
    // happen (what a power cut may lose is what came after a folder's last sync). Nothing is told on the panel.
    enum ECall { FolderSynced, Written };
    using TObserver = std::function<void(ECall a_eCall, const QString& a_oPath)>;
    static void setObserver(const TObserver& a_oObserver);
    // fsync of a regular file by its path (opened without blocking, so nothing else in its place can hold the
    // caller); false when it is not a regular file or the sync failed.
    static bool syncFile(const QString& a_oPath);
    // The flush of the file systems that goes before the drop of caches (the drop-caches run calls it).
    static void flushFileSystems();

    // Keeps a_oData, what a damaged file or device held before a repair replaces it, as a new file "<a_oPath>.bad",
    // or "<a_oPath>.bad.1", ... when older copies exist (none is ever replaced), synced to the medium. The name
    // written, or empty when no copy could be made.
    static QString keepCopy(const QString& a_oPath, const QByteArray& a_oData);

    // Opens a file whose content the caller writes itself: a_iFlags are O_WRONLY with O_APPEND, O_CREAT or O_TRUNC
    // as it needs; O_NONBLOCK and O_CLOEXEC are added, so a FIFO or device put in its place cannot hold the caller.
    // Only a regular file is handed back. Otherwise -1, errno the cause (EINVAL for another kind of file) and
    // a_roProblem a short English reason ("not a regular file", or the system's text of the cause).
    static int openToWrite(const QString& a_oPath, int a_iFlags, QString& a_roProblem, int a_iPermissions = 0644);
    // Opens a_roFile (a QFile or QSaveFile on its path) for content the caller makes anew: a_eMode must hold
    // WriteOnly (or ReadWrite) and Truncate, so nothing that stood there before is read; any other mode opens
    // nothing (false, errno EINVAL).
    static bool openNew(QFileDevice& a_roFile, QIODevice::OpenMode a_eMode);

    // Writes all of a_oData to the descriptor, going on after interrupted and short writes; false when the
    // medium takes no more (full disk) or fails, errno then set by the failing write (0 when it took nothing).
    static bool writeAll(int a_iFd, const QByteArray& a_oData);
};

} // namespace NPlatform
