/*
 * Runs the external decoder on the picture bytes and turns its output back into images. decode
 * works out how many frames may come back, waits its turn on a lock, runs the program and sorts
 * the outcome into cancelled, failed or readable. Only a readable run reaches readFrames, which
 * checks every record against the requested size before it copies pixels.
 */
#include "picturedecoder.h"

#include "platform/commandrunner.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace NScreenSaver {

namespace {
const QString g_oPROGRAM = QStringLiteral("quillorin-picture");
// Each frame comes behind its width, height, delay and loop count.
constexpr int g_iHEAD_BYTES = 4 * int(sizeof(qint32));

// Takes the frames out of the decoder's output; false when it is not what was asked for.
bool readFrames(const QByteArray& a_roOutput, const QSize& a_roSize, CPictureDecoder::TResult& a_roResult)
{
    int iAt = 0;
    while (iAt < a_roOutput.size()) {
        if (a_roOutput.size() - iAt < g_iHEAD_BYTES)
            return false;
        qint32 aiHead[4];
        // The four numbers are taken in the machine's own byte order, so the decoder program has
        // to write them that way.
        std::memcpy(aiHead, a_roOutput.constData() + iAt, sizeof(aiHead));
        iAt += g_iHEAD_BYTES;
        const int iWidth = aiHead[0];
        const int iHeight = aiHead[1];
        // A head of zero by zero marks the end of an animation and must be the last thing in the
        // output; bytes after it make the whole output invalid.
        if (iWidth == 0 && iHeight == 0) {
            a_roResult.m_bEnd = true;
            return iAt == a_roOutput.size();
        }
        if (iWidth <= 0 || iHeight <= 0 || iWidth > a_roSize.width() || iHeight > a_roSize.height())
            return false;
        const int iRowBytes = iWidth * 4;
        // Dividing avoids a product that could overflow. With a width of 100 a row has 400 bytes,
        // so 40000 bytes left are enough for 100 rows and no more.
        if ((a_roOutput.size() - iAt) / iRowBytes < iHeight)
            return false;
        QImage oImage(iWidth, iHeight, QImage::Format_ARGB32);
        if (oImage.isNull())
            return false;
        for (int iRow = 0; iRow < iHeight; ++iRow, iAt += iRowBytes)
            std::memcpy(oImage.scanLine(iRow), a_roOutput.constData() + iAt, size_t(iRowBytes));
        a_roResult.m_oFrames.append({oImage, std::max(0, int(aiHead[2]))});
        // The value of the last frame stays.
        a_roResult.m_iLoopCount = aiHead[3];
    }
    // Empty output also ends here, giving no frames and no failure, which callers read as a broken
    // picture.
    return true;
}
} // namespace

CPictureDecoder::TResult CPictureDecoder::decode(const QByteArray& a_roFormat, const QByteArray& a_roData,
                                                 const QSize& a_roSize, const std::atomic<bool>* a_pbCancel,
                                                 int a_iFirst, int a_iFrames)
{
    TResult oResult;
    // At least one pixel each way, as the decoder is given this size and the frame size below is
    // computed from it.
    const QSize oSize = a_roSize.expandedTo(QSize(1, 1));
    const qint64 iFrameBytes = g_iHEAD_BYTES + qint64(oSize.width()) * oSize.height() * 4;
    QStringList oArguments{QString::fromLatin1(a_roFormat), QString::number(oSize.width()),
                           QString::number(oSize.height())};
    int iFrames = 1;
    if (a_iFrames > 0) {
        // At 1024 by 600 a frame takes 2457616 bytes, so six fit under the cap. A single frame
        // larger than the cap is still allowed, or an animation of that size could never start.
        iFrames = int(std::min<qint64>(a_iFrames, std::max<qint64>(1, m_iFRAMES_CAP / iFrameBytes)));
        oArguments << QString::number(a_iFirst) << QString::number(iFrames);
    }

    // One decode at a time: the one before is done or ended by now.
    static std::mutex s_oOneDecode;
    // The wait for the lock comes before the run and is not part of its timeout.
    const std::lock_guard<std::mutex> oLock(s_oOneDecode);
    // The output limit has room for one extra head, which the end mark of an animation needs.
    const NPlatform::TCommandResult oRun = NPlatform::CCommandRunner::runBeside(
        g_oPROGRAM, oArguments, m_iTIMEOUT_MS, a_roData, iFrames * iFrameBytes + g_iHEAD_BYTES, a_pbCancel);
    // Tested first, so a cancelled run reports no failure whatever else the result says.
    if (oRun.m_bTerminated) {
        oResult.m_bCancelled = true;
    } else if (!oRun.m_bStarted) {
        oResult.m_oFailure = QStringLiteral("no picture decoder");
    } else if (oRun.m_bTimedOut) {
        oResult.m_oFailure = QStringLiteral("decoding took longer than %1 s").arg(m_iTIMEOUT_MS / 1000);
    } else if (oRun.m_bOutputLimit) {
        oResult.m_oFailure = QStringLiteral("the decoder gave more than a picture of the size asked for");
    } else if (!oRun.m_bNormalExit) {
        // Killed past its processor time, or ended by an allocation past its address space.
        oResult.m_oFailure = QStringLiteral("decoding passed its memory or time bound");
    } else if (oRun.m_iExitCode != 0 && oRun.m_iExitCode != 1) {
        oResult.m_oFailure = QStringLiteral("the picture decoder failed (exit code %1)").arg(oRun.m_iExitCode);
    } else if (!readFrames(oRun.m_oStdOut, oSize, oResult)) {
        oResult.m_oFailure = QStringLiteral("the decoder gave no picture of the size asked for");
        // Frames read before the bad record are dropped too, so a failure never comes with part of
        // an animation.
        oResult.m_oFrames.clear();
    }
    return oResult;
}

} // namespace NScreenSaver
