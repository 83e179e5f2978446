#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfoList>
#include <QIODevice>
#include <QString>

#include <limits>

class QFile;

namespace NPlatform {

// Reads a stored file (settings, JSON, XML, key files) without trusting what sits at its path: only a regular
// file is read, it is opened without blocking (a FIFO in its place cannot hang the reader), and no more than a
// cap is read, so a huge file costs no memory.
class CStoredFile
{
public:
    enum EResult {
        Ok,
        Missing,    // nothing at the path
        NotRegular, // a FIFO, device, directory or socket in its place
        TooLarge,   // larger than the cap
        ReadError,  // open or read failed
        Dangling    // a symbolic link that leads nowhere: damaged, not missing
    };

    static constexpr qint64 DEFAULT_CAP = 1024 * 1024;
    // For a stream whose reader bounds what it takes itself (the newest part, a block at a time): size alone
    // makes no such file damaged.
    static constexpr qint64 NO_CAP = std::numeric_limits<qint64>::max();

    // a_oPath is a real path (already mapped through CPaths). On Ok, a_roData holds the whole file.
    static EResult read(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap = DEFAULT_CAP);
    // read for a path that may name a resource built into the program (":/..."), which is taken as it is;
    // any other path is a stored file.
    static EResult readBuiltInOrStored(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap = DEFAULT_CAP);
    // What read would find at the path, judged by the entry alone without opening it (Ok, Missing, NotRegular,
    // TooLarge, Dangling, or ReadError when the entry cannot be looked at).
    static EResult inspect(const QString& a_oPath, qint64 a_iCap = DEFAULT_CAP);
    // Streaming access to a large file (day file, archive, event log) behind the same checks as read: the entry
    // must be a regular file no larger than a_iCap at the time of the open, and the open cannot block. On Ok,
    // a_roFile is open in a_eMode (read-only, or read-write for a repair; the file is never created) and owns the
    // descriptor (its fileName() is empty: keep a_oPath for messages); on any other result it is left closed.
    // The file may grow after the open: reads past the cap are the caller's to refuse.
    static EResult open(const QString& a_oPath, QFile& a_roFile, qint64 a_iCap,
                        QIODevice::OpenMode a_eMode = QIODevice::ReadOnly);

    // A short English reason for logs and event-log entries ("not a regular file", "larger than 1024 KiB").
    static QString describe(EResult a_eResult, qint64 a_iCap = DEFAULT_CAP);

    // Keeps a damaged file as "<name>.bad", or "<name>.bad.1", "<name>.bad.2", ... when older copies exist: a
    // copy is never replaced, as each may hold the only trace of what was lost. A directory, link or other
    // non-regular entry is moved aside the same way, so a new file can take its place. False when nothing could
    // be moved.
    static bool setAside(const QString& a_oPath);

    // Copies a stored file, read behind the same checks, into a new file a_oDestination (which must not exist).
    // False when the source cannot be read or the copy cannot be written (errno then holds the cause); no partial
    // copy is left.
    static bool copy(const QString& a_oSource, const QString& a_oDestination, qint64 a_iCap = NO_CAP);

    // A folder's entries as QDir's entryList and entryInfoList give them (what is left out is a_oDir's own). A
    // listing opens folders only, without blocking, and reads no file: each file then read from it goes through
    // read or open.
    static QStringList entryList(const QDir& a_oDir, QDir::Filters a_eFilters = QDir::NoFilter,
                                 QDir::SortFlags a_eSort = QDir::NoSort);
    static QStringList entryList(const QDir& a_oDir, const QStringList& a_oNameFilters,
                                 QDir::Filters a_eFilters = QDir::NoFilter, QDir::SortFlags a_eSort = QDir::NoSort);
    static QFileInfoList entryInfoList(const QDir& a_oDir, QDir::Filters a_eFilters = QDir::NoFilter,
                                       QDir::SortFlags a_eSort = QDir::NoSort);
    static QFileInfoList entryInfoList(const QDir& a_oDir, const QStringList& a_oNameFilters,
                                       QDir::Filters a_eFilters = QDir::NoFilter,
                                       QDir::SortFlags a_eSort = QDir::NoSort);
};

// Test seam standing in for a failing medium: while a fault is set for a folder, writers below it that ask
// report the given errno (ENOSPC for a full card, EIO for a broken one). On the panel nothing sets one.
class CMediumFaults
{
public:
    // a_oFolder is a real path; a_iErrno 0 clears the folder's fault.
    static void set(const QString& a_oFolder, int a_iErrno);
    static void clear();
    // The errno a write to a_oPath (a real path) must fail with, or 0.
    static int check(const QString& a_oPath);
    // A slow medium (a USB stick) below the folder: the file copies write there at no more than a_iBytesPerSecond
    // (0 clears it). clear() clears these too.
    static void setWriteRate(const QString& a_oFolder, qint64 a_iBytesPerSecond);
    // The bytes per second a copy to a_oPath may write, or 0 for no limit.
    static qint64 writeRate(const QString& a_oPath);
};

} // namespace NPlatform
