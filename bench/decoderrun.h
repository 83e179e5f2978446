#pragma once

// One run of the picture decoder program as the panel starts it, with its own peak memory; and the pictures a
// benchmark reports it for and a test bounds it on.

#include "slidepictures.h"

#include "common/base/pictureformat.h"
#include "platform/commandrunner.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace NBench {

// The figures of /proc/<a_iPid>/status named a_pcField ("VmHWM:", "VmPeak:"), in KiB; -1 when not there.
inline qint64 statusKiB(pid_t a_iPid, const char* a_pcField)
{
    QFile oStatus(QStringLiteral("/proc/%1/status").arg(a_iPid));
    if (!oStatus.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& roLine : oStatus.readAll().split('\n'))
        if (roLine.startsWith(a_pcField))
            return roLine.mid(int(std::strlen(a_pcField))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// One run of the picture decoder program on a_roData, as the panel starts it for a screen of a_roScreen: its peak
// resident memory and address space, how it ended and how much it wrote. The peaks are read as it ends (held there
// as its tracer), from its own image: the kernel's count for a child includes what a forked copy of the caller held
// before the program replaced it.
struct TDecoderRun
{
    qint64 m_iPeakKiB = -1;
    qint64 m_iAddressKiB = -1;
    bool m_bExited = false;
    int m_iExitCode = -1;
    qint64 m_iOutput = 0;
};

inline TDecoderRun runDecoder(const QByteArray& a_roFormat, const QByteArray& a_roData,
                              const QSize& a_roScreen = QSize(800, 480))
{
    TDecoderRun oRun;
    const QByteArray oProgram = QFile::encodeName(NPlatform::CCommandRunner::besideProgram("quillorin-picture"));
    const NCommon::TDecodedSize oDecoded = NCommon::decodedSize(a_roFormat, a_roData, a_roScreen);
    const QSize oShown = oDecoded.m_oSize.isEmpty() ? a_roScreen
                                                    : oDecoded.m_oSize.scaled(a_roScreen, Qt::KeepAspectRatio);
    QTemporaryDir oDir;
    QFile oIn(oDir.filePath("in"));
    if (oProgram.isEmpty() || !oIn.open(QIODevice::WriteOnly) || oIn.write(a_roData) != a_roData.size())
        return oRun;
    oIn.close();
    const QByteArray oInPath = QFile::encodeName(oIn.fileName());
    const QByteArray oOutPath = QFile::encodeName(oDir.filePath("out"));
    const QByteArray oWidth = QByteArray::number(oShown.width());
    const QByteArray oHeight = QByteArray::number(oShown.height());
    const pid_t iPid = ::fork();
    if (iPid == 0) {
        const int iIn = ::open(oInPath.constData(), O_RDONLY);
        const int iOut = ::open(oOutPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int iNull = ::open("/dev/null", O_WRONLY);
        if (iIn < 0 || iOut < 0 || iNull < 0 || ::dup2(iIn, 0) < 0 || ::dup2(iOut, 1) < 0 || ::dup2(iNull, 2) < 0
            || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(127);
        ::execl(oProgram.constData(), oProgram.constData(), a_roFormat.constData(), oWidth.constData(),
                oHeight.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (iPid < 0)
        return oRun;
    // Stopped at its start; then on at every stop, passing its signals on, until it ends.
    int iStatus = 0;
    bool bStarted = false;
    while (::waitpid(iPid, &iStatus, 0) == iPid && WIFSTOPPED(iStatus)) {
        int iSignal = WSTOPSIG(iStatus);
        if (!bStarted && iSignal == SIGTRAP) {
            bStarted = true;
            ::ptrace(PTRACE_SETOPTIONS, iPid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
            iSignal = 0;
        } else if (iStatus >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
            oRun.m_iPeakKiB = statusKiB(iPid, "VmHWM:");
            oRun.m_iAddressKiB = statusKiB(iPid, "VmPeak:");
            iSignal = 0;
        }
        ::ptrace(PTRACE_CONT, iPid, nullptr, reinterpret_cast<void*>(intptr_t(iSignal)));
    }
    oRun.m_bExited = WIFEXITED(iStatus);
    oRun.m_iExitCode = oRun.m_bExited ? WEXITSTATUS(iStatus) : -1;
    oRun.m_iOutput = QFileInfo(QString::fromLocal8Bit(oOutPath)).size();
    return oRun;
}

// A picture the decoder is measured on: whether the decoder shows it (the others pass the slide show's own
// reckoning of their cost and meet the decoder's bound), and how it is made.
struct TDecoderPicture
{
    const char* m_pcName;
    const char* m_pcFormat;
    bool m_bShown;
    std::function<QByteArray()> m_fnMake;
};

inline QList<TDecoderPicture> decoderPictures()
{
    return {
        {"PNG 40 x 30", "png", true, [] { return encodedImage("png", 40, 30, Qt::red); }},
        {"GIF 20 x 20", "gif", true, [] { return animatedGif(-1, 20, 1, 1); }},
        {"PNG of 20 text chunks of 7.9 MB", "png", true, [] { return textBombPng(20, 7900000); }},
        {"PNG of 10 text chunks of 7.9 MB", "png", true, [] { return textBombPng(10, 7900000); }},
        {"PNG of 4000 text chunks of 400 kB", "png", true, [] { return textBombPng(4000, 400000); }},
        {"JPEG 4096 x 4096", "jpeg", true, [] { return encodedImage("jpeg", 4096, 4096, Qt::darkCyan); }},
        {"progressive JPEG 4096 x 4096", "jpeg", true,
         [] { return encodedImage("jpeg", 4096, 4096, Qt::darkCyan, true); }},
        {"PNG 4096 x 4096", "png", true, [] { return encodedImage("png", 4096, 4096, Qt::darkCyan); }},
        {"interlaced RGB PNG 4096 x 4096", "png", true, [] { return interlacedPng(4096); }},
        {"interlaced RGBA PNG 4096 x 4096", "png", true, [] { return interlacedPng(4096, 6, 4, 8); }},
        {"interlaced 16-bit RGBA PNG 2896 x 2896", "png", true, [] { return interlacedPng(2896, 6, 4, 16); }},
        {"GIF of 2896 x 2896 frames restoring the screen", "gif", true, [] { return animatedGif(-1, 2896, 2, 1); }},
        {"progressive JPEG of many scans", "jpeg", true, [] { return manyScanJpeg(2048, 600); }},
        {"GIF of 4096 x 4096 frames restoring the screen", "gif", false, [] { return animatedGif(-1, 4096, 2, 1); }},
        {"16-bit RGBA PNG 4096 x 4096", "png", false, [] { return deepPng(4096); }},
        {"14000 x 14000 PNG", "png", false, [] { return hugePng(14000); }},
        {"GIF of 1 x 1 frames on a 16000 x 16000 screen", "gif", false, [] { return bigScreenGif(16000); }},
        {"progressive CMYK JPEG 4096 x 4096", "jpeg", false, [] { return progressiveCmykJpegHead(4096); }},
        {"JPEG 64 x 64 with 32 MB of comments", "jpeg", false, [] { return commentedJpeg(64, 32000000); }},
    };
}

} // namespace NBench
