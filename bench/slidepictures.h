#pragma once

// Pictures for the slide show that cost its decoders much and the stick little, made in memory.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <vector>

namespace NBench {

// The image data of a frame of a_iPixels pixels of colour 0 (two-colour table), LZW-coded as a GIF encoder
// writes it, in sub-blocks: runs of one colour grow by a pixel per table entry, so 16 million pixels take some 10 KB.
inline QByteArray blankFrameData(qint64 a_iPixels)
{
    QByteArray oCodes;
    quint32 uBits = 0;
    int iBitCount = 0;
    int iWidth = 3;
    const auto put = [&](int a_iCode) {
        uBits |= quint32(a_iCode) << iBitCount;
        iBitCount += iWidth;
        while (iBitCount >= 8) {
            oCodes += char(uBits & 0xff);
            uBits >>= 8;
            iBitCount -= 8;
        }
    };
    // Codes 0 and 1 are the colours, 4 clears the table, 5 ends.
    std::vector<int> oLonger(4096, -1);
    int iNext = 6;
    put(4);
    int iKey = 0;
    for (qint64 i = 1; i < a_iPixels; ++i) {
        if (oLonger[iKey] >= 0) {
            iKey = oLonger[iKey];
            continue;
        }
        put(iKey);
        if (iNext < 4096) {
            if (iNext == (1 << iWidth))
                ++iWidth;
            oLonger[iKey] = iNext++;
        } else {
            put(4);
            std::fill(oLonger.begin(), oLonger.end(), -1);
            iNext = 6;
            iWidth = 3;
        }
        iKey = 0;
    }
    put(iKey);
    put(5);
    if (iBitCount > 0)
        oCodes += char(uBits & 0xff);
    QByteArray oData(1, '\x02');
    for (int i = 0; i < oCodes.size(); i += 255)
        oData += char(std::min(255, oCodes.size() - i)) + oCodes.mid(i, 255);
    return oData + '\0';
}

// An animated GIF of blank frames of a_iDelay10Ms × 10 ms that cover its screen of a_iSide x a_iSide pixels and
// have the screen before them restored after them: each costs the decoder the whole screen several times over,
// though its data is small. a_iLoops < 0 plays it once, 0 loops forever.
inline QByteArray animatedGif(int a_iLoops, int a_iSide, int a_iFrames, int a_iDelay10Ms)
{
    const auto le16 = [](int a_iValue) { return QByteArray(1, char(a_iValue & 0xff)) + char(a_iValue >> 8); };
    QByteArray oData = "GIF89a" + le16(a_iSide) + le16(a_iSide)
                       + QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    if (a_iLoops >= 0)
        oData += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16) + le16(a_iLoops) + '\0';
    const QByteArray oFrame = blankFrameData(qint64(a_iSide) * a_iSide);
    for (int iFrame = 0; iFrame < a_iFrames; ++iFrame) {
        oData += QByteArray("\x21\xf9\x04\x0c", 4) + le16(a_iDelay10Ms) + QByteArray("\x00\x00", 2);
        oData += '\x2c' + le16(0) + le16(0) + le16(a_iSide) + le16(a_iSide) + '\0' + oFrame;
    }
    return oData + '\x3b';
}

// A GIF whose header declares a screen of a_iScreen x a_iScreen pixels but whose a_iFrames frames, looping forever,
// are 1 x 1: a file of about a hundred bytes that a decoder builds the whole screen for.
inline QByteArray bigScreenGif(int a_iScreen, int a_iFrames = 3)
{
    const auto le16 = [](int a_iValue) { return QByteArray(1, char(a_iValue & 0xff)) + char(a_iValue >> 8); };
    QByteArray oData = "GIF89a" + le16(a_iScreen) + le16(a_iScreen)
                       + QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9)
                       + QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int iFrame = 0; iFrame < a_iFrames; ++iFrame) {
        oData += QByteArray("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);
        oData += '\x2c' + le16(iFrame % 2) + le16(0) + le16(1) + le16(1) + '\0' + blankFrameData(1);
    }
    return oData + '\x3b';
}

// A 16-bit RGBA PNG of a_iSide x a_iSide pixels of one colour: a small file whose decoder takes 8 bytes a pixel.
inline QByteArray deepPng(int a_iSide)
{
    QByteArray oData;
    {
        QImage oImage(a_iSide, a_iSide, QImage::Format_RGBA64);
        oImage.fill(QColor(40, 90, 160));
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::WriteOnly);
        oImage.save(&oBuffer, "PNG");
    }
    return oData;
}

// The head of a progressive CMYK JPEG of a_iSide x a_iSide pixels, up to its first scan: a decoder keeps all
// coefficients of such a picture, 8 bytes a pixel.
inline QByteArray progressiveCmykJpegHead(int a_iSide)
{
    const auto be16 = [](int a_iValue) { return QByteArray(1, char(a_iValue >> 8)) + char(a_iValue & 0xff); };
    QByteArray oData("\xff\xd8\xff\xc2", 4);
    oData += be16(8 + 3 * 4) + '\x08' + be16(a_iSide) + be16(a_iSide) + '\x04';
    for (char cId = 1; cId <= 4; ++cId)
        oData += cId + QByteArray("\x11\x00", 2);
    oData += QByteArray("\xff\xda", 2) + be16(6 + 2) + '\x01' + QByteArray("\x01\x00\x00\x00\x00", 5);
    return oData + QByteArray("\xff\xd9", 2);
}

// A PNG's chunk of a_pcType holding a_oData, with its check sum.
inline QByteArray pngChunk(const char* a_pcType, const QByteArray& a_oData)
{
    const QByteArray oBody = QByteArray(a_pcType) + a_oData;
    quint32 uCrc = 0xffffffffu;
    for (const char cByte : oBody) {
        uCrc ^= quint8(cByte);
        for (int iBit = 0; iBit < 8; ++iBit)
            uCrc = (uCrc >> 1) ^ (0xedb88320u & (0u - (uCrc & 1u)));
    }
    QByteArray oChunk;
    QDataStream oStream(&oChunk, QIODevice::WriteOnly);
    oStream << quint32(a_oData.size());
    oStream.writeRawData(oBody.constData(), oBody.size());
    oStream << ~uCrc;
    return oChunk;
}

// A picture of one colour, a_iWidth x a_iHeight pixels, as a_pcFormat's writer encodes it.
inline QByteArray encodedImage(const char* a_pcFormat, int a_iWidth, int a_iHeight, QColor a_oColor,
                               bool a_bProgressive = false)
{
    QImage oImage(a_iWidth, a_iHeight, QImage::Format_RGB32);
    oImage.fill(a_oColor);
    QByteArray oData;
    QBuffer oBuffer(&oData);
    oBuffer.open(QIODevice::WriteOnly);
    QImageWriter oWriter(&oBuffer, a_pcFormat);
    oWriter.setProgressiveScanWrite(a_bProgressive);
    oWriter.write(oImage);
    return oData;
}

// A JPEG of a_iSide x a_iSide pixels whose header carries a_iCommentBytes of comments, in markers of the largest
// size: a decoder keeps each of them, and more than once.
inline QByteArray commentedJpeg(int a_iSide, int a_iCommentBytes)
{
    const QByteArray oPicture = encodedImage("jpeg", a_iSide, a_iSide, Qt::darkCyan);
    constexpr int iMARKER = 65533;
    QByteArray oComments;
    oComments.reserve(a_iCommentBytes + a_iCommentBytes / iMARKER * 4 + 4);
    for (int iLeft = a_iCommentBytes; iLeft > 0; iLeft -= iMARKER) {
        const int iBytes = std::min(iLeft, iMARKER);
        oComments += QByteArray("\xff\xfe", 2) + char((iBytes + 2) >> 8) + char((iBytes + 2) & 0xff);
        oComments += QByteArray(iBytes, 'c');
    }
    return oPicture.left(2) + oComments + oPicture.mid(2);
}

// A black grey-scale PNG of a_iSide x a_iSide pixels: a small file (its rows compress to almost nothing) that
// decodes to a_iSide² bytes and more.
inline QByteArray hugePng(int a_iSide)
{
    QByteArray oHeader;
    QDataStream oStream(&oHeader, QIODevice::WriteOnly);
    oStream << quint32(a_iSide) << quint32(a_iSide) << quint8(8) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // Each row: filter byte 0 and a_iSide black pixels. qCompress gives a zlib stream behind a 4-byte length.
    const QByteArray oRows(a_iSide * (a_iSide + 1), '\0');
    const QByteArray oPixels = qCompress(oRows, 1).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", oHeader) + pngChunk("IDAT", oPixels)
           + pngChunk("IEND", QByteArray());
}

// A PNG whose header says 1 x 1 pixel, with a_iChunks compressed text chunks of a_iTextBytes each: some 7.7 KB of
// file a chunk for 7.9 MB of text, which no reckoning of its pixels sees.
inline QByteArray textBombPng(int a_iChunks, int a_iTextBytes)
{
    QByteArray oHeader;
    QDataStream oStream(&oHeader, QIODevice::WriteOnly);
    oStream << quint32(1) << quint32(1) << quint8(8) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // qCompress gives a zlib stream behind a 4-byte length.
    const QByteArray oText = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(a_iTextBytes, 'a'), 9).mid(4);
    QByteArray oData = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", oHeader);
    for (int i = 0; i < a_iChunks; ++i)
        oData += pngChunk("zTXt", oText);
    return oData + pngChunk("IDAT", qCompress(QByteArray(2, '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

// A progressive grey JPEG of a_iSide x a_iSide pixels whose last scan comes a_iScans times: some twenty bytes a scan,
// each of which the decoder runs over all the picture's blocks.
inline QByteArray manyScanJpeg(int a_iSide, int a_iScans)
{
    QByteArray oData;
    {
        QImage oImage(a_iSide, a_iSide, QImage::Format_Grayscale8);
        oImage.fill(128);
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::WriteOnly);
        QImageWriter oWriter(&oBuffer, "jpeg");
        oWriter.setProgressiveScanWrite(true);
        oWriter.write(oImage);
    }
    const int iLast = oData.lastIndexOf("\xff\xda");
    const int iEnd = oData.lastIndexOf("\xff\xd9");
    if (iLast < 0 || iEnd < iLast)
        return QByteArray();
    return oData.left(iEnd) + oData.mid(iLast, iEnd - iLast).repeated(a_iScans - 1) + QByteArray("\xff\xd9", 2);
}

// An interlaced PNG of a_iSide x a_iSide black pixels of a_iChannels channels of a_iBits bits (colour type
// a_iColourType): a small file that is decoded whole before it can be scaled.
inline QByteArray interlacedPng(int a_iSide, int a_iColourType = 2, int a_iChannels = 3, int a_iBits = 8)
{
    QByteArray oHeader;
    QDataStream oStream(&oHeader, QIODevice::WriteOnly);
    oStream << quint32(a_iSide) << quint32(a_iSide) << quint8(a_iBits) << quint8(a_iColourType) << quint8(0)
            << quint8(0) << quint8(1);
    // The seven passes of the interlace, each its rows of filter byte 0 and pixels.
    static const int s_aiPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int iPixelBytes = a_iChannels * a_iBits / 8;
    qint64 iBytes = 0;
    for (const auto& raiPass : s_aiPass) {
        const qint64 iColumns = (a_iSide - raiPass[0] + raiPass[2] - 1) / raiPass[2];
        const qint64 iRows = (a_iSide - raiPass[1] + raiPass[3] - 1) / raiPass[3];
        iBytes += iRows * (1 + iPixelBytes * iColumns);
    }
    const QByteArray oPixels = qCompress(QByteArray(int(iBytes), '\0'), 1).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", oHeader) + pngChunk("IDAT", oPixels)
           + pngChunk("IEND", QByteArray());
}

// An SVG drawing of a_iRectangles rectangles that declares itself 800 x 480.
inline QByteArray busySvg(int a_iRectangles)
{
    QByteArray oData("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"480\">\n");
    for (int i = 0; i < a_iRectangles; ++i)
        oData += "<rect x=\"" + QByteArray::number(i % 800) + "\" y=\"" + QByteArray::number(i % 480)
                 + "\" width=\"7\" height=\"5\" fill=\"#" + QByteArray::number(0x100 + i % 0xeff, 16) + "\"/>\n";
    return oData + "</svg>\n";
}

} // namespace NBench
