#pragma once

#include "storedfile.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace NPlatform {

// A kernel attribute file (a GPIO pin's value, the backlight's brightness, the frame buffer's blank state): a
// short value read or written in place. Only a regular file of at most one page (as sysfs shows its attributes)
// is touched, opened without blocking and never created, so a FIFO, a device or a link to one in its place is
// refused at once; no read takes more than a short line.
class CAttributeFile
{
public:
    static constexpr qint64 PAGE = 4096;
    static constexpr qint64 MAX_LINE = 64;

    // Replaces the value the file holds by a_oValue, in one write.
    static CStoredFile::EResult write(const QString& a_oPath, const QByteArray& a_oValue);
    // Opens the file for repeated reads (a polled input): a_roFile is read-only and unbuffered, so each
    // readLine below reads the value anew.
    static CStoredFile::EResult open(const QString& a_oPath, QFile& a_roFile);
    // The first line of a file opened above, read again from its start, without its line end; empty when it
    // cannot be read.
    static QByteArray readLine(QFile& a_roFile);
};

} // namespace NPlatform
