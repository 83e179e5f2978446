// The slide show shows one picture from a stick for ten seconds: the longest stretch its GUI thread's event loop is
// kept from running (and of it the longest time of work), and the process's peak memory. Pictures: "f.gif", 4096 x
// 4096, 2000 frames of 20 ms, 22 MB; "g.png", an SVG of 30 MB (513,448 rectangles, declared 800 x 480) under a PNG
// name. Anchor: "a.png", a still 800 x 480 PNG, in the same process.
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

void showPicture(benchmark::State& a_roState, const QString& a_oName, const QByteArray& a_oData)
{
    qInstallMessageHandler(silence);
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    const QString oFolder = NPlatform::path(QStringLiteral("/media/sda1/veldantik-slides"));
    QDir().mkpath(oFolder);
    QFile oFile(oFolder + QLatin1Char('/') + a_oName);
    if (!oFile.open(QIODevice::WriteOnly) || oFile.write(a_oData) != a_oData.size()) {
        a_roState.SkipWithError("picture not written");
        NPlatform::CPaths::setRoot(QString());
        return;
    }
    oFile.close();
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
        a_roState.counters["file_mib"] = double(a_oData.size()) / (1 << 20);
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

void BM_SlideShowStillPngAnchor(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("a.png"), stillPng());
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowStillPngAnchor);

void BM_SlideShowAnimatedGif4096(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("f.gif"), NBench::animatedGif(0, 4096, 2000, 2));
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowAnimatedGif4096);

void BM_SlideShowSvgNamedPng(benchmark::State& a_roState)
{
    showPicture(a_roState, QStringLiteral("g.png"), NBench::busySvg(513448));
}
QUILLORIN_BENCH_SHOWN(BM_SlideShowSvgNamedPng);

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv);
}
