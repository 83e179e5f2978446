/*
 * Chooses a picture's decoder from its file name and reckons, from the file's bytes alone, how
 * much memory the decoded picture will take. decodedSize() hands the bytes to the reader of the
 * named format, which finds width and height, and sized() turns these into a checked size and byte
 * count. The readers fetch numbers through byteAt() and the helpers built on it, so a field beyond
 * the end of a short file reads as 0. No pixel is decoded and no state is kept between calls.
 */
#include "pictureformat.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace NCommon {

QByteArray pictureFormat(const QString& a_oName)
{
    const QString oSuffix = QFileInfo(a_oName).suffix().toLower();
    if (oSuffix == QLatin1String("png") || oSuffix == QLatin1String("bmp") || oSuffix == QLatin1String("gif"))
        return oSuffix.toLatin1();
    // Both spellings become "jpeg", the one name decodedSize() compares with.
    if (oSuffix == QLatin1String("jpg") || oSuffix == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    return QByteArray();
}

QString notAPictureByName()
{
    return QStringLiteral("not a PNG, JPEG, BMP or GIF picture by its name");
}

namespace {

constexpr qint64 g_iBYTES_PER_PIXEL = 4;

// a_iAt must not be negative, as only the upper end is checked. The walks below can step past the
// data and rely on the 0 returned there.
quint32 byteAt(const QByteArray& a_roData, qint64 a_iAt)
{
    return a_iAt < a_roData.size() ? quint8(a_roData.at(int(a_iAt))) : 0u;
}

quint32 le16(const QByteArray& a_roData, qint64 a_iAt)
{
    return byteAt(a_roData, a_iAt) | byteAt(a_roData, a_iAt + 1) << 8;
}

quint32 le32(const QByteArray& a_roData, qint64 a_iAt)
{
    return le16(a_roData, a_iAt) | le16(a_roData, a_iAt + 2) << 16;
}

quint32 be16(const QByteArray& a_roData, qint64 a_iAt)
{
    return byteAt(a_roData, a_iAt) << 8 | byteAt(a_roData, a_iAt + 1);
}

quint32 be32(const QByteArray& a_roData, qint64 a_iAt)
{
    return be16(a_roData, a_iAt) << 16 | be16(a_roData, a_iAt + 2);
}

// a_iBytesPerPixel for each of the picture's pixels, and a_iMore; nothing for a size no decoder takes.
TDecodedSize sized(qint64 a_iWidth, qint64 a_iHeight, qint64 a_iBytesPerPixel, qint64 a_iMore = 0)
{
    // A side read past the end of the data is 0 and ends here too. The upper bound keeps the casts
    // to int exact and the product below within 64 bits.
    if (a_iWidth <= 0 || a_iHeight <= 0 || a_iWidth > INT_MAX || a_iHeight > INT_MAX)
        return {};
    const qint64 iPixels = a_iWidth * a_iHeight;
    // The limit is divided because the full product could overflow; a total that does not fit
    // becomes LLONG_MAX, still far above g_iDECODED_PICTURE_CAP. jpegSize() passes 0 bytes per
    // pixel, hence a divisor of at least 1.
    const qint64 iBytes = iPixels > (LLONG_MAX - a_iMore) / std::max<qint64>(1, a_iBytesPerPixel)
                              ? LLONG_MAX
                              : iPixels * a_iBytesPerPixel + a_iMore;
    return {QSize(int(a_iWidth), int(a_iHeight)), iBytes};
}

TDecodedSize pngSize(const QByteArray& a_roData)
{
    // IHDR has to be the first chunk: 8 signature bytes and a 4-byte chunk length put its name at
    // 12, the width at 16, the height at 20 and the bit depth at 24.
    if (!a_roData.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) || a_roData.mid(12, 4) != "IHDR")
        return {};
    const qint64 iWidth = be32(a_roData, 16);
    const qint64 iHeight = be32(a_roData, 20);
    const qint64 iBytesPerPixel = byteAt(a_roData, 24) == 16 ? 8 : g_iBYTES_PER_PIXEL;
    return sized(iWidth, iHeight, iBytesPerPixel);
}

TDecodedSize bmpSize(const QByteArray& a_roData)
{
    if (!a_roData.startsWith("BM"))
        return {};
    // The old core header has 16-bit sizes; every later one 32-bit, a negative height for rows top down.
    const bool bCore = le32(a_roData, 14) == 12;
    // Both arms convert to unsigned, so a width of -10 arrives as 4294967286, which sized() turns
    // down.
    const qint64 iWidth = bCore ? le16(a_roData, 18) : qint32(le32(a_roData, 18));
    // Widened before abs(), since the lowest 32-bit value has no positive counterpart in 32 bits.
    const qint64 iHeight = bCore ? le16(a_roData, 20) : std::abs(qint64(qint32(le32(a_roData, 22))));
    return sized(iWidth, iHeight, g_iBYTES_PER_PIXEL);
}

// The screen and every frame's place on it: the walk skips each block by its lengths, so it costs little whatever
// the frames hold. A file cut short counts with what it has.
TDecodedSize gifSize(const QByteArray& a_roData)
{
    if (!a_roData.startsWith("GIF87a") && !a_roData.startsWith("GIF89a"))
        return {};
    qint64 iWidth = le16(a_roData, 6);
    qint64 iHeight = le16(a_roData, 8);
    // Bytes in a colour table, 0 when the top bit says there is none: flags 0x87 give 3 * (2 << 7)
    // = 768, three for each of 256 colours.
    const auto colourTable = [](quint32 a_uFlags) { return (a_uFlags & 0x80) ? 3 * (2 << (a_uFlags & 7)) : 0; };
    qint64 iAt = 13 + colourTable(byteAt(a_roData, 10));
    // Each data block begins with its length and a zero length ends the run; the result is the
    // position after that zero.
    const auto skipBlocks = [&a_roData](qint64 a_iAt) {
        while (a_iAt < a_roData.size() && byteAt(a_roData, a_iAt) != 0)
            a_iAt += 1 + byteAt(a_roData, a_iAt);
        return a_iAt + 1;
    };
    while (iAt < a_roData.size()) {
        const quint32 uBlock = byteAt(a_roData, iAt);
        if (uBlock == 0x21) {
            iAt = skipBlocks(iAt + 2);
        } else if (uBlock == 0x2c) {
            // Left edge plus width: a frame 100 wide placed at 50 widens a screen of 80 to 150.
            iWidth = std::max<qint64>(iWidth, le16(a_roData, iAt + 1) + le16(a_roData, iAt + 5));
            iHeight = std::max<qint64>(iHeight, le16(a_roData, iAt + 3) + le16(a_roData, iAt + 7));
            // Ten descriptor bytes, the frame's own colour table and one code-size byte come
            // before its data blocks.
            iAt = skipBlocks(iAt + 10 + colourTable(byteAt(a_roData, iAt + 9)) + 1);
        } else {
            break;
        }
    }
    return sized(iWidth, iHeight, g_iBYTES_PER_PIXEL);
}

qint64 roundUp(qint64 a_iValue, qint64 a_iStep)
{
    return (a_iValue + a_iStep - 1) / a_iStep * a_iStep;
}

TDecodedSize jpegSize(const QByteArray& a_roData, const QSize& a_roBox)
{
    if (!a_roData.startsWith("\xff\xd8"))
        return {};
    qint64 iAt = 2;
    qint64 iWidth = 0;
    qint64 iHeight = 0;
    bool bProgressive = false;
    QByteArray oSampling; // horizontal << 4 | vertical, per component
    int iScanComponents = 0;
    // Four bytes hold a marker and its length. The walk stops at the first scan header because the
    // compressed data after it cannot be skipped by a length.
    while (iAt + 4 <= a_roData.size() && iScanComponents == 0) {
        if (byteAt(a_roData, iAt) != 0xff)
            return {};
        const quint32 uMarker = byteAt(a_roData, iAt + 1);
        if (uMarker == 0xff) { // fill byte
            ++iAt;
            continue;
        }
        if (uMarker == 0x01 || (uMarker >= 0xd0 && uMarker <= 0xd7)) {
            iAt += 2;
            continue;
        }
        const qint64 iLength = be16(a_roData, iAt + 2);
        // The length counts its own two bytes, so a smaller one cannot be stepped over; a frame
        // header found before this point still counts.
        if (iLength < 2 || uMarker == 0xd9)
            break;
        const bool bFrame = uMarker >= 0xc0 && uMarker <= 0xcf && uMarker != 0xc4 && uMarker != 0xc8
                            && uMarker != 0xcc;
        if (bFrame) {
            bProgressive = (uMarker & 3) == 2;
            iHeight = be16(a_roData, iAt + 5);
            iWidth = be16(a_roData, iAt + 7);
            const int iComponents = int(byteAt(a_roData, iAt + 9));
            oSampling.clear();
            for (int i = 0; i < iComponents; ++i)
                oSampling += char(byteAt(a_roData, iAt + 11 + 3 * i));
        } else if (uMarker == 0xda) {
            iScanComponents = int(byteAt(a_roData, iAt + 4));
        }
        iAt += 2 + iLength;
    }
    if (iWidth <= 0 || iHeight <= 0 || oSampling.isEmpty())
        return {};
    // One scan of all components is decoded a row of blocks at a time; anything else (a progressive picture, a
    // scan per component, or a head cut short before its first scan) keeps every coefficient until the end.
    qint64 iBytes = 0;
    if (bProgressive || iScanComponents < oSampling.size()) {
        int iMaxH = 1;
        int iMaxV = 1;
        for (const char cSampling : oSampling) {
            iMaxH = std::max(iMaxH, (quint8(cSampling) >> 4) & 15);
            iMaxV = std::max(iMaxV, quint8(cSampling) & 15);
        }
        for (const char cSampling : oSampling) {
            const int iH = std::max(1, (quint8(cSampling) >> 4) & 15);
            const int iV = std::max(1, quint8(cSampling) & 15);
            // A block is 8 samples wide and a component is stored in whole groups of iH blocks:
            // for a width of 17 with iH and iMaxH both 2, (34 + 15) / 16 = 3 columns become 4.
            const qint64 iColumns = roundUp((iWidth * iH + iMaxH * 8 - 1) / (iMaxH * 8), iH);
            const qint64 iRows = roundUp((iHeight * iV + iMaxV * 8 - 1) / (iMaxV * 8), iV);
            iBytes += iColumns * iRows * 64 * 2;
        }
    }
    // The decoder scales by 1/2, 1/4 or 1/8 while it decodes, to no less than the size shown; counted here with
    // room for one step less.
    const QSize oShown = QSize(int(iWidth), int(iHeight)).scaled(a_roBox, Qt::KeepAspectRatio);
    qint64 iFraction = 1;
    // A 4000 x 3000 picture shown at 400 x 300 ends at 4: 4000 / 8 = 500 still covers 400, 4000 /
    // 16 = 250 does not. An empty box leaves 1, the full size.
    if (!oShown.isEmpty())
        while (iFraction < 8 && iWidth / (4 * iFraction) >= oShown.width()
               && iHeight / (4 * iFraction) >= oShown.height())
            iFraction *= 2;
    const qint64 iShownPixels = roundUp(iWidth, iFraction) / iFraction * (roundUp(iHeight, iFraction) / iFraction);
    // The pixels of the reduced picture go in as extra bytes, with 0 for each full-size pixel, so
    // that the size returned is still the header's.
    return sized(iWidth, iHeight, 0, iBytes + iShownPixels * g_iBYTES_PER_PIXEL);
}

} // namespace

TDecodedSize decodedSize(const QByteArray& a_roFormat, const QByteArray& a_roData, const QSize& a_roBox)
{
    if (a_roFormat == "png")
        return pngSize(a_roData);
    if (a_roFormat == "gif")
        return gifSize(a_roData);
    if (a_roFormat == "jpeg")
        return jpegSize(a_roData, a_roBox);
    if (a_roFormat == "bmp")
        return bmpSize(a_roData);
    return {};
}

} // namespace NCommon
