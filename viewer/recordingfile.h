#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace NViewer {

// What opening a file of a recording found.
enum class EFileCheck {
    Ok,
    Missing,
    NotRegular, // a FIFO, device or folder in the file's place
    TooLarge,
    ReadError
};

// Opens a file of a recording for reading behind the panel's checks: only a regular file no larger than
// a_i64Cap, opened without blocking, so a FIFO in its place cannot hold the viewer. On Ok a_roFile is open (its
// fileName() may be empty: keep a_oPath for messages); otherwise it is closed.
EFileCheck openRecordingFile(const QString& a_oPath, QFile& a_roFile, qint64 a_i64Cap);
// What openRecordingFile would find at a_oPath, judged by the entry alone.
EFileCheck inspectRecordingFile(const QString& a_oPath, qint64 a_i64Cap);

}  // namespace NViewer
