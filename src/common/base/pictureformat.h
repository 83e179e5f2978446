#pragma once

#include <QByteArray>
#include <QString>

namespace NCommon {

// The decoder a picture from a stick or card is read with: the one its own suffix names among PNG, JPEG, BMP and
// GIF ("png", "jpeg", "bmp" or "gif", whatever the case of the suffix), never one chosen by what the file holds.
// An SVG or any other kind saved under such a name then fails that decoder instead of reaching its own, whose cost
// its header does not tell. Empty for any other name: such a picture is not read.
QByteArray pictureFormat(const QString& a_oName);
// Why a picture of any other name is not read, for the log line that says so.
QString notAPictureByName();

} // namespace NCommon
