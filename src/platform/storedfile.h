#pragma once

#include <QByteArray>
#include <QString>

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
        ReadError   // open or read failed
    };

    static constexpr qint64 DEFAULT_CAP = 1024 * 1024;

    // a_oPath is a real path (already mapped through CPaths). On Ok, a_roData holds the whole file.
    static EResult read(const QString& a_oPath, QByteArray& a_roData, qint64 a_iCap = DEFAULT_CAP);
    // What read would find at the path, judged by the entry alone without opening it (Ok, Missing, NotRegular,
    // TooLarge, or ReadError when the entry cannot be looked at).
    static EResult inspect(const QString& a_oPath, qint64 a_iCap = DEFAULT_CAP);

    // A short English reason for logs and event-log entries ("not a regular file", "larger than 1024 KiB").
    static QString describe(EResult a_eResult, qint64 a_iCap = DEFAULT_CAP);

    // Keeps a damaged file as "<name>.bad" (replacing an older such copy). A directory or other non-regular
    // entry is moved aside the same way, so a new file can take its place. False when nothing could be moved.
    static bool setAside(const QString& a_oPath);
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
};

} // namespace NPlatform
