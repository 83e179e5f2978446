// quillorin-picture <format> <width> <height> [<first frame> <frames>]: decodes the picture on its standard input
// by the decoder of <format> (png, jpeg, bmp or gif, never one chosen by content), scaled to <width> x <height>,
// and writes it to its standard output; with a first frame and a count, those frames of an animation.
// Each frame: four native ints (width, height, delay in ms, loop count) and its rows of 32-bit ARGB pixels; an
// animation that ended within the frames asked for ends with a frame of width and height 0.
// A picture from a stick or card may make its decoder do anything (inflate text chunks, run scans for minutes): the
// decode runs here, under hard limits of address space and processor time that it cannot raise, and the caller
// ends it at its wall-clock time or when it no longer wants it. The address space is the whole program's, what it
// mapped at its start included, and the same on any screen: no page can be resident outside it, so the program's
// peak resident memory stays below it. A decode that would pass it fails. Exit 0 when at least one frame was
// written.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The whole program's address space (150 MB), and with it its peak resident memory: the decode has what the
// program and its libraries leave of it.
constexpr rlim_t g_uPROGRAM_BYTES = 150000000;
constexpr size_t g_uSTACK_BYTES = 1024 * 1024;
constexpr rlim_t g_uCPU_SECONDS = 10;

// The address space mapped now (the program and its libraries), from the kernel's own count; 0 when unknown.
rlim_t addressSpace()
{
    const int iFd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (iFd < 0)
        return 0;
    char acText[64] = {};
    const ssize_t iRead = ::read(iFd, acText, sizeof(acText) - 1);
    ::close(iFd);
    if (iRead <= 0)
        return 0;
    return rlim_t(std::strtoull(acText, nullptr, 10)) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Soft and hard limits alike: the decoder cannot raise them. Past the processor time the kernel kills the program;
// past the address space every allocation fails.
bool bound()
{
    const rlim_t uMapped = addressSpace();
    if (uMapped == 0 || uMapped >= g_uPROGRAM_BYTES)
        return false;
    const struct rlimit oAddress = {g_uPROGRAM_BYTES, g_uPROGRAM_BYTES};
    const struct rlimit oCpu = {g_uCPU_SECONDS, g_uCPU_SECONDS};
    const struct rlimit oNoCore = {0, 0};
    return ::setrlimit(RLIMIT_CORE, &oNoCore) == 0 && ::setrlimit(RLIMIT_CPU, &oCpu) == 0
           && ::setrlimit(RLIMIT_AS, &oAddress) == 0;
}

QByteArray readInput()
{
    QByteArray oData;
    char acBuffer[65536];
    for (;;) {
        const ssize_t iRead = ::read(STDIN_FILENO, acBuffer, sizeof(acBuffer));
        if (iRead > 0)
            oData.append(acBuffer, int(iRead));
        else if (iRead == 0 || errno != EINTR)
            return oData;
    }
}

bool writeOut(const void* a_pData, size_t a_uBytes)
{
    const char* pcAt = static_cast<const char*>(a_pData);
    while (a_uBytes > 0) {
        const ssize_t iWritten = ::write(STDOUT_FILENO, pcAt, a_uBytes);
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        pcAt += iWritten;
        a_uBytes -= size_t(iWritten);
    }
    return true;
}

// The rows go out as they are when they are ARGB32 already (RGB32's are, with an opaque alpha); any other format
// is converted a row at a time, so no copy of the frame is made beside it.
bool writeFrame(const QImage& a_roFrame, int a_iDelayMs, int a_iLoopCount)
{
    const int aiHead[4] = {a_roFrame.width(), a_roFrame.height(), a_iDelayMs, a_iLoopCount};
    if (!writeOut(aiHead, sizeof(aiHead)))
        return false;
    const int iWidth = a_roFrame.width();
    if (a_roFrame.format() == QImage::Format_ARGB32 || a_roFrame.format() == QImage::Format_RGB32) {
        for (int iRow = 0; iRow < a_roFrame.height(); ++iRow)
            if (!writeOut(a_roFrame.constScanLine(iRow), size_t(iWidth) * 4))
                return false;
        return true;
    }
    for (int iRow = 0; iRow < a_roFrame.height(); ++iRow) {
        const QImage oRow = a_roFrame.copy(0, iRow, iWidth, 1).convertToFormat(QImage::Format_ARGB32);
        if (oRow.isNull() || !writeOut(oRow.constScanLine(0), size_t(iWidth) * 4))
            return false;
    }
    return true;
}

// Whether the decoder of a_roFormat makes the picture at the size asked for as it reads it (a JPEG at a fraction
// of its size, a PNG row by row). A decoder that cannot, or an interlaced PNG, gives the whole picture, which is
// then scaled by scaledDown rather than beside a converted copy of itself.
bool scaledByItsDecoder(const QByteArray& a_roFormat, const QByteArray& a_roData, QImageReader& a_roReader)
{
    constexpr int iINTERLACE = 28; // the IHDR's interlace method, behind the signature and the chunk's head
    if (a_roFormat == "png" && a_roData.size() > iINTERLACE && a_roData.at(iINTERLACE) != 0)
        return false;
    return a_roReader.supportsOption(QImageIOHandler::ScaledSize);
}

// Smooth scaling works on premultiplied pixels: a picture with alpha is converted in its own memory first, where
// the scaler would convert it into a second picture as large.
QImage scaledDown(QImage a_oImage, const QSize& a_roSize)
{
    if (a_oImage.size() == a_roSize)
        return a_oImage;
    if (a_oImage.hasAlphaChannel()) {
        const QImage::Format eFormat =
            a_oImage.depth() > 32 ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied;
        a_oImage = std::move(a_oImage).convertToFormat(eFormat);
    }
    return a_oImage.scaled(a_roSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Leaves of a PNG only the chunks that make its pixels: its text (which its decoder inflates and keeps, twice
// over, however much it is), colour profile and any other chunk never reach the decoder. In place; a file that is
// no chunk list keeps what does not parse, for the decoder to refuse.
void keepDrawingChunks(QByteArray& a_roData)
{
    static const QList<QByteArray> s_oDrawing{"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB"};
    constexpr int iSIGNATURE = 8;
    constexpr int iFRAMING = 12; // length, type and check sum
    char* pcData = a_roData.data();
    const int iSize = a_roData.size();
    int iRead = iSIGNATURE;
    int iWrite = iSIGNATURE;
    while (iSize - iRead >= iFRAMING) {
        const quint32 uLength = quint32(quint8(pcData[iRead])) << 24 | quint32(quint8(pcData[iRead + 1])) << 16
                                | quint32(quint8(pcData[iRead + 2])) << 8 | quint32(quint8(pcData[iRead + 3]));
        if (uLength > quint32(iSize - iRead - iFRAMING))
            break;
        const int iChunk = iFRAMING + int(uLength);
        const bool bEnd = std::memcmp(pcData + iRead + 4, "IEND", 4) == 0;
        if (s_oDrawing.contains(QByteArray::fromRawData(pcData + iRead + 4, 4))) {
            if (iWrite != iRead)
                std::memmove(pcData + iWrite, pcData + iRead, size_t(iChunk));
            iWrite += iChunk;
        }
        iRead += iChunk;
        if (bEnd)
            break;
    }
    if (iWrite == iRead)
        return;
    std::memmove(pcData + iWrite, pcData + iRead, size_t(iSize - iRead));
    a_roData.resize(iWrite + iSize - iRead);
}

int number(const char* a_pcText)
{
    char* pcEnd = nullptr;
    const long lValue = std::strtol(a_pcText, &pcEnd, 10);
    return pcEnd != a_pcText && *pcEnd == '\0' && lValue >= 0 && lValue <= 100000 ? int(lValue) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6)
        return 2;
    const QByteArray oFormat(argv[1]);
    const QSize oSize(number(argv[2]), number(argv[3]));
    const int iFirst = argc == 6 ? number(argv[4]) : 0;
    const int iFrames = argc == 6 ? number(argv[5]) : 1;
    if (!QList<QByteArray>{"png", "jpeg", "bmp", "gif"}.contains(oFormat) || oSize.isEmpty() || iFirst < 0
        || iFrames < 1 || !bound())
        return 2;

    // Qt scales and converts large images on the threads of its pool, each with a stack and an arena of its own,
    // whose start can fail under the address-space limit and leave the decode waiting for ever. Run on the pool's
    // only thread, the decode does that work itself.
    ::mallopt(M_ARENA_MAX, 1);
    QThreadPool* poPool = QThreadPool::globalInstance();
    poPool->setMaxThreadCount(1);
    poPool->setStackSize(uint(g_uSTACK_BYTES));
    int iWritten = 0;
    bool bFailed = false;
    poPool->start([&]() {
        QByteArray oData = readInput();
        if (oFormat == "png")
            keepDrawingChunks(oData);
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::ReadOnly);
        QImageReader oReader(&oBuffer, oFormat);
        oReader.setAutoDetectImageFormat(false);
        const bool bDecoderScales = scaledByItsDecoder(oFormat, oData, oReader);
        for (int iFrame = 0; iFrame < iFirst + iFrames && !bFailed; ++iFrame) {
            // The frames before the first are decoded only to build the screen the next ones are drawn on.
            oReader.setScaledSize(iFrame < iFirst || !bDecoderScales ? QSize() : oSize);
            QImage oFrame = oReader.read();
            if (oFrame.isNull()) {
                // The animation's end (or a broken frame, which ends it as well); a broken picture says nothing.
                bFailed = iFrame > 0 && !writeFrame(QImage(), 0, 0);
                break;
            }
            if (iFrame >= iFirst) {
                if (!bDecoderScales)
                    oFrame = scaledDown(std::move(oFrame), oSize);
                bFailed = oFrame.isNull() || !writeFrame(oFrame, oReader.nextImageDelay(), oReader.loopCount());
                ++iWritten;
            }
        }
    });
    poPool->waitForDone();
    if (bFailed)
        return 1;
    return iWritten > 0 ? 0 : 1;
}
