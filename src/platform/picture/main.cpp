// quillorin-picture <format> <width> <height> [<first frame> <frames>]: decodes the picture on its standard input
// by the decoder of <format> (png, jpeg, bmp or gif, never one chosen by content), scaled to <width> x <height>,
// and writes it to its standard output; with a first frame and a count, those frames of an animation.
// Each frame: four native ints (width, height, delay in ms, loop count) and its rows of 32-bit ARGB pixels; an
// animation that ended within the frames asked for ends with a frame of width and height 0.
// A picture from a stick or card may make its decoder do anything (inflate text chunks, run scans for minutes): the
// decode runs here, under hard limits of address space and processor time that it cannot raise, and the caller
// ends it at its wall-clock time or when it no longer wants it. Exit 0 when at least one frame was written.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What the decode may take: address space beyond the program's own, and processor time.
constexpr rlim_t g_uADDRESS_BUDGET = 256u * 1024 * 1024;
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
    if (uMapped == 0)
        return false;
    const struct rlimit oAddress = {uMapped + g_uADDRESS_BUDGET, uMapped + g_uADDRESS_BUDGET};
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

bool writeFrame(const QImage& a_roFrame, int a_iDelayMs, int a_iLoopCount)
{
    const QImage oPixels = a_roFrame.convertToFormat(QImage::Format_ARGB32);
    if (oPixels.isNull() && !a_roFrame.isNull())
        return false;
    const int aiHead[4] = {oPixels.width(), oPixels.height(), a_iDelayMs, a_iLoopCount};
    if (!writeOut(aiHead, sizeof(aiHead)))
        return false;
    for (int iRow = 0; iRow < oPixels.height(); ++iRow)
        if (!writeOut(oPixels.constScanLine(iRow), size_t(oPixels.width()) * 4))
            return false;
    return true;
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
    if ((argc != 4 && argc != 6) || !bound())
        return 2;
    const QByteArray oFormat(argv[1]);
    const QSize oSize(number(argv[2]), number(argv[3]));
    const int iFirst = argc == 6 ? number(argv[4]) : 0;
    const int iFrames = argc == 6 ? number(argv[5]) : 1;
    if (!QList<QByteArray>{"png", "jpeg", "bmp", "gif"}.contains(oFormat) || oSize.isEmpty() || iFirst < 0
        || iFrames < 1)
        return 2;

    // Qt scales and converts large images on the threads of its pool, each with a stack and an arena of its own,
    // whose start can fail under the address-space limit and leave the decode waiting for ever. Run on the pool's
    // only thread, the decode does that work itself.
    ::mallopt(M_ARENA_MAX, 1);
    QThreadPool* poPool = QThreadPool::globalInstance();
    poPool->setMaxThreadCount(1);
    int iWritten = 0;
    bool bFailed = false;
    poPool->start([&]() {
        QByteArray oData = readInput();
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::ReadOnly);
        QImageReader oReader(&oBuffer, oFormat);
        oReader.setAutoDetectImageFormat(false);
        for (int iFrame = 0; iFrame < iFirst + iFrames && !bFailed; ++iFrame) {
            // The frames before the first are decoded only to build the screen the next ones are drawn on.
            oReader.setScaledSize(iFrame < iFirst ? QSize() : oSize);
            const QImage oFrame = oReader.read();
            if (oFrame.isNull()) {
                // The animation's end (or a broken frame, which ends it as well); a broken picture says nothing.
                bFailed = iFrame > 0 && !writeFrame(QImage(), 0, 0);
                break;
            }
            if (iFrame >= iFirst) {
                bFailed = !writeFrame(oFrame, oReader.nextImageDelay(), oReader.loopCount());
                ++iWritten;
            }
        }
    });
    poPool->waitForDone();
    if (bFailed)
        return 1;
    return iWritten > 0 ? 0 : 1;
}
