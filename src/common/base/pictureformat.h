#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace NCommon {

// The decoder a picture from a stick or card is read with: the one its own suffix names among PNG, JPEG, BMP and
// GIF ("png", "jpeg", "bmp" or "gif", whatever the case of the suffix), never one chosen by what the file holds.
// An SVG or any other kind saved under such a name then fails that decoder instead of reaching its own, whose cost
// its header does not tell. Empty for any other name: such a picture is not read.
QByteArray pictureFormat(const QString& a_oName);
// Why a picture of any other name is not read, for the log line that says so.
QString notAPictureByName();

// What a picture becomes in the decoder of a_roFormat when shown fitted to a_roBox, reckoned from the bytes of its
// file (a_roData) and not from what an image reader reports: a GIF is decoded onto its whole screen (or further,
// where a frame reaches beyond it), a PNG of 16 bits a channel takes 8 bytes a pixel, a progressive or multi-scan
// JPEG keeps all its coefficients (2 bytes each, 64 a block, per component) besides the picture, which its decoder
// makes at a power-of-two fraction of its size no smaller than the size shown; any other picture takes 4 bytes a
// pixel.
struct TDecodedSize
{
    QSize m_oSize;       // as its header gives it (a GIF's: the screen with its frames)
    qint64 m_iBytes = 0; // 0 when the header cannot be read: a broken picture
};
TDecodedSize decodedSize(const QByteArray& a_roFormat, const QByteArray& a_roData, const QSize& a_roBox);
// What a stored picture may become in its decoder (16 megapixels of 4 bytes); one above is never decoded.
constexpr qint64 g_iDECODED_PICTURE_CAP = 64 * 1024 * 1024;

} // namespace NCommon
