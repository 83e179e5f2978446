// The slide show shows a stick's pictures for ten seconds: the longest stretch its GUI thread's event loop is kept
// from running (and of it the longest time of work), and the process's peak memory. Pictures: "f.gif", 2896 x 2896,
// 2000 frames of 20 ms, 12 MB; "g.png", an SVG of 30 MB (513,448 rectangles, declared 800 x 480) under a PNG name;
// pictures whose headers understate what they decode to; a folder of 5,000. Anchor: "a.png", a still 800 x 480 PNG,
// in the same process. Beside them, the decoder program's whole peak memory for each picture its test bounds.
#include "decoderrun.h"
#include "eventloopprobe.h"
#include "peakmemory.h"
#include "slidepictures.h"
#include "widgetbench.h"

#include "platform/paths.h"
#include "screensaver/screensavermodeslideshow.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int iSHOWN_MS = 10000;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray stillPng()
{
    QImage oImage(800, 480, QImage::Format_RGB32);
    oImage.fill(Qt::darkGreen);
    QByteArray oData;
    QBuffer oBuffer(&oData);
    oBuffer.open(QIODevice::WriteOnly);
    oImage.save(&oBuffer, "PNG");
    return oData;
}

using TFiles = QList<QPair<QString, QByteArray>>;

// Shows a stick's folder of a_oFiles for ten seconds.
void showPictures(benchmark::State& a_roState, const TFiles& a_oFiles)
{
    qInstallMessageHandler(silence);
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    const QString oFolder = NPlatform::path(QStringLiteral("/media/sda1/veldantik-slides"));
    QDir().mkpath(oFolder);
    qint64 iBytes = 0;
    for (const auto& roFile : a_oFiles) {
        QFile oFile(oFolder + QLatin1Char('/') + roFile.first);
        if (!oFile.open(QIODevice::WriteOnly) || oFile.write(roFile.second) != roFile.second.size()) {
            a_roState.SkipWithError("picture not written");
            NPlatform::CPaths::setRoot(QString());
            return;
        }
        iBytes += roFile.second.size();
    }
    for (auto _ : a_roState) {
        NBench::resetPeakMemory();
        NScreenSaver::CScreenSaverModeSlideShow oShow;
        NBench::CGapProbe oProbe;
        oShow.activate();
        NBench::runEventLoop(iSHOWN_MS);
        oProbe.note();
        a_roState.counters["gui_longest_stretch_ms"] = oProbe.longestMs();
        a_roState.counters["gui_longest_work_ms"] = oProbe.longestCpuMs();
        a_roState.counters["peak_memory_mib"] = double(NBench::peakMemoryMiB());
        a_roState.counters["file_mib"] = double(iBytes) / (1 << 20);
        // The work was done: the label shows a picture, a movie or why it shows none.
        const QLabel* poLabel = oShow.label();
        const bool bShown = poLabel
                            && (!poLabel->pixmap(Qt::ReturnByValue).isNull() || poLabel->movie()
                                || !poLabel->text().isEmpty());
        oShow.deactivate();
        if (!bShown)
            a_roState.SkipWithError("nothing shown");
    }
    NPlatform::CPaths::setRoot(QString());
}

void showPicture(benchmark::State& a_roState, const QString& a_oName, const QByteArray& a_oData)
{
    showPictures(a_roState, {{a_oName, a_oData}});
}

void BM_SlideShowStillPngAnchor(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("a.png"), stillPng());
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowStillPngAnchor);

void BM_SlideShowAnimatedGif2896(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("f.gif"), NBench::animatedGif(0, 2896, 2000, 2));
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowAnimatedGif2896);

void BM_SlideShowSvgNamedPng(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("g.png"), NBench::busySvg(513448));
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowSvgNamedPng);

// Their headers tell little of what they become: a screen of 16000 x 16000 behind three 1 x 1 frames (108 bytes),
// 16 bits a channel (130 KB). Beside each, the still anchor, which is what is shown once they are left out.
void BM_SlideShowGifScreen16000(benchmark::State& a_roState)
{
    showPictures(a_roState,
                 {{QStringLiteral("a.gif"), NBench::bigScreenGif(16000)}, {QStringLiteral("b.png"), stillPng()}});
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowGifScreen16000);

void BM_SlideShowPng16Bit4096(benchmark::State& a_roState)
{
    showPictures(a_roState,
                 {{QStringLiteral("a.png"), NBench::deepPng(4096)}, {QStringLiteral("b.png"), stillPng()}});
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowPng16Bit4096);

// A folder of 5,000 small pictures, listed and sorted when the show starts.
void BM_SlideShowFolderOf5000(benchmark::State& a_roState)
{
    TFiles oFiles;
    const QByteArray oPicture = stillPng();
    for (int i = 1; i <= 5000; ++i)
        oFiles.append({QStringLiteral("pic%1.png").arg(i), oPicture});
    showPictures(a_roState, oFiles);
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowFolderOf5000);

// The picture decoder program on its own, one run a picture, as the panel starts it for a screen of 800 x 480
// (range 1: 0) or 1920 x 1080 (1): the whole program's peak resident memory and address space, in MB (decimal),
// and whether it gave the picture.
void BM_PictureDecoderPeak(benchmark::State& a_roState)
{
    const NBench::TDecoderPicture oPicture = NBench::decoderPictures().at(int(a_roState.range(0)));
    const QSize oScreen = a_roState.range(1) == 0 ? QSize(800, 480) : QSize(1920, 1080);
    const QByteArray oData = oPicture.m_fnMake();
    NBench::TDecoderRun oRun;
    for (auto _ : a_roState)
        oRun = NBench::runDecoder(oPicture.m_pcFormat, oData, oScreen);
    if (oRun.m_iPeakKiB < 0) {
        a_roState.SkipWithError("the decoder did not run");
        return;
    }
    a_roState.SetLabel(QStringLiteral("%1 on %2 x %3")
                           .arg(QLatin1String(oPicture.m_pcName))
                           .arg(oScreen.width())
                           .arg(oScreen.height())
                           .toStdString());
    a_roState.counters["peak_resident_mb"] = double(oRun.m_iPeakKiB) * 1024 / 1e6;
    a_roState.counters["peak_address_mb"] = double(oRun.m_iAddressKiB) * 1024 / 1e6;
    a_roState.counters["shown"] = oRun.m_bExited && oRun.m_iExitCode == 0 && oRun.m_iOutput > 16 ? 1 : 0;
}
BENCHMARK(BM_PictureDecoderPeak)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(NBench::decoderPictures().size()) - 1, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv);
}
