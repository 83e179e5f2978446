// Opening and plotting a large recording in the viewer: time from the open to the first drawn frame against the
// reader alone, the readers against `wc -l`, and the peak memory of the real program. The recordings are made once in a temporary folder in the panel's format.
#include "csvwriter.h"
#include "datafilereaderthreecolumns.h"
#include "datafilereadertwocolumns.h"
#include "mainwindow.h"
#include "trendplot.h"
#include "wcanchor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>

namespace {

constexpr int g_iLINES = 1000000;
constexpr qint64 g_i64START = 1709647629000LL;

QTemporaryDir* g_poDir = nullptr;

QByteArray timeField(qint64 a_i64Time)
{
    return QByteArray::number(a_i64Time, 16).rightJustified(11, ' ');
}

void writeRecording(const QString& a_oFolder, int a_iChannels, int a_iLines = g_iLINES)
{
    QDir().mkpath(a_oFolder);
    QFile oConfig(a_oFolder + QStringLiteral("/configuration.qlx3"));
    oConfig.open(QIODevice::WriteOnly);
    QByteArray oHeader = "DateTime=" + QByteArray::number(g_i64START, 16).rightJustified(12, '0') + "\n";
    oHeader += "DeviceType=" + QByteArray(a_iChannels > 0 ? "6" : "0") + "\nDeviceId=5\nNumberCylinder="
               + QByteArray::number(qMax(a_iChannels, 1)) + "\nDataFormat=0\n";
    if (a_iChannels > 0) {
        oHeader += "CylinderNames=\nGroups=\nAdditions=CELSIUS\n";
    }
    oConfig.write(oHeader + "\n");

    QFile oData(a_oFolder + (a_iChannels > 0 ? QStringLiteral("/temperatures.qlx3") : QStringLiteral("/speed.qlx3")));
    oData.open(QIODevice::WriteOnly);
    QByteArray oChunk;
    for (int i = 0; i < a_iLines; ++i) {
        const qint64 i64Time = qint64(i) * 250;
        if (a_iChannels > 0) {
            const int iChannel = i % a_iChannels;
            oChunk += timeField(i64Time) + "\t" + QByteArray::number(iChannel).rightJustified(2, ' ') + "\t"
                      + QByteArray::number(400.0 + 50.0 * std::sin(i / 5000.0) + iChannel, 'f', 2) + "\n";
        } else {
            oChunk += timeField(i64Time) + "\t" + QByteArray::number(1500 + int(200 * std::sin(i / 3000.0))) + "\n";
        }
        if (oChunk.size() > (1 << 20)) {
            oData.write(oChunk);
            oChunk.clear();
        }
    }
    oData.write(oChunk);
}

QString folder(const char* a_pcName)
{
    return g_poDir->path() + QLatin1Char('/') + QLatin1String(a_pcName);
}

// kB of a key ("VmRSS", "VmHWM") in a status file of /proc; 0 where the file does not exist (a process gone).
double statusKb(const QString& a_oStatusFile, const char* a_pcKey)
{
    QFile oStatus(a_oStatusFile);
    if (!oStatus.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& oLine : oStatus.readAll().split('\n')) {
        if (oLine.startsWith(a_pcKey)) {
            return oLine.mid(int(qstrlen(a_pcKey)) + 1).trimmed().split(' ').first().toDouble();
        }
    }
    return 0;
}

double statusKb(const char* a_pcKey)
{
    return statusKb(QStringLiteral("/proc/self/status"), a_pcKey);
}

// Notes the canvas's paint events: the plot is drawn once a paint of the canvas has been delivered with the
// curves' samples in the plot. Ends a_roLoop then.
class CPaintWatch : public QObject
{
public:
    CPaintWatch(TrendPlot* a_poPlot, QEventLoop& a_roLoop) : m_poPlot(a_poPlot), m_roLoop(a_roLoop) {}
    bool m_bPainted = false;

protected:
    bool eventFilter(QObject* a_poObject, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Paint && static_cast<QWidget*>(a_poObject)->height() > 1) {
            const QwtPlotItemList oCurves = m_poPlot->itemList(QwtPlotItem::Rtti_PlotCurve);
            m_bPainted = !oCurves.isEmpty() && static_cast<QwtPlotCurve*>(oCurves.first())->dataSize() > 0;
            if (m_bPainted) {
                m_roLoop.quit();
            }
        }
        return false;
    }

private:
    TrendPlot* m_poPlot;
    QEventLoop& m_roLoop;
};

// Opens the file and runs an event loop, as the program's own (it sleeps while the file is read on the worker
// thread), until the new plot's canvas has painted. The plot comes into the window once the read has ended and is
// watched from then on (it paints later, from the event loop). False when the open failed or no paint came within
// ten seconds.
bool openAndPaint(MainWindow& a_roWindow, const QString& a_oFile)
{
    QEventLoop oLoop;
    std::unique_ptr<CPaintWatch> poWatch;
    const QMetaObject::Connection oShown =
        QObject::connect(&a_roWindow, &MainWindow::FileOpenedOrClosed, [&](bool a_bOpen) {
            TrendPlot* poPlot = a_roWindow.plot();
            if (a_bOpen && poPlot && !poWatch) {
                poWatch.reset(new CPaintWatch(poPlot, oLoop));
                poPlot->canvas()->installEventFilter(poWatch.get());
            }
        });
    const QMetaObject::Connection oEnded = QObject::connect(&a_roWindow, &MainWindow::ReadEnded, [&](bool a_bOpened) {
        if (!a_bOpened) {
            oLoop.quit();
        }
    });
    if (a_roWindow.ReadConfiguration(a_oFile)) {
        QTimer oTimeout;
        oTimeout.setSingleShot(true);
        QObject::connect(&oTimeout, &QTimer::timeout, &oLoop, &QEventLoop::quit);
        oTimeout.start(10000);
        oLoop.exec();
    }
    QObject::disconnect(oShown);
    QObject::disconnect(oEnded);
    if (poWatch && a_roWindow.plot()) {
        a_roWindow.plot()->canvas()->removeEventFilter(poWatch.get());
    }
    return poWatch && poWatch->m_bPainted;
}

// The check that the curve was drawn: pixels of the first curve's colour on the canvas (counted outside the
// timing; the canvas keeps what it painted).
bool curveDrawn(MainWindow& a_roWindow)
{
    TrendPlot* poPlot = qobject_cast<TrendPlot*>(a_roWindow.centralWidget());
    if (!poPlot) {
        return false;
    }
    const QImage oImage = poPlot->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor oCurve = TrendPlot::curveColor(0);
    int iPixels = 0;
    for (int y = 0; y < oImage.height(); ++y) {
        const QRgb* puLine = reinterpret_cast<const QRgb*>(oImage.constScanLine(y));
        for (int x = 0; x < oImage.width(); ++x) {
            if (qAbs(qRed(puLine[x]) - oCurve.red()) + qAbs(qGreen(puLine[x]) - oCurve.green())
                    + qAbs(qBlue(puLine[x]) - oCurve.blue())
                < 48) {
                ++iPixels;
            }
        }
    }
    return iPixels >= 50;
}

// Closes the recording as the program's event loop would: the replaced plot, which shares the curve data, is
// deleted (processEvents alone never delivers a deferred delete posted outside an event loop), so every open starts
// from the same heap and the resident size stays flat over the repetitions.
void closeRecording(MainWindow& a_roWindow)
{
    a_roWindow.CloseFile();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void openAndDraw(benchmark::State& a_rState, const QString& a_oFile)
{
    MainWindow oWindow;
    oWindow.resize(1100, 700);
    oWindow.show();
    QCoreApplication::processEvents();
    const double f64RssBefore = statusKb("VmRSS:");
    for (auto _ : a_rState) {
        // The first frame: the file read and the plot's canvas painted with the curves in it.
        if (!openAndPaint(oWindow, a_oFile)) {
            a_rState.SkipWithError("open or first paint failed");
            break;
        }
        a_rState.PauseTiming();
        if (!curveDrawn(oWindow)) {
            a_rState.SkipWithError("no curve drawn");
            break;
        }
        a_rState.counters["VmRSS_MB"] = statusKb("VmRSS:") / 1024.0;
        a_rState.counters["RSS_growth_MB"] = (statusKb("VmRSS:") - f64RssBefore) / 1024.0;
        closeRecording(oWindow);
        a_rState.ResumeTiming();
    }
    a_rState.counters["VmHWM_MB"] = statusKb("VmHWM:") / 1024.0;
    a_rState.counters["lines"] = g_iLINES;
}

void BM_OpenAndPlotSpeed1M(benchmark::State& a_rState)
{
    openAndDraw(a_rState, folder("speed") + QStringLiteral("/speed.qlx3"));
}

void BM_OpenAndPlotTemperatures1M(benchmark::State& a_rState)
{
    openAndDraw(a_rState, folder("temperatures") + QStringLiteral("/temperatures.qlx3"));
}

// The last line of a recording as writeRecording makes it: its time stamp and value (in the reader's curve of
// that line's channel), so a read is checked to the end and not only counted.
bool lastSampleRead(const QVector<qint64>& a_roTimestamps, const QVector<double>& a_roValues, int a_iChannels)
{
    const int iLast = g_iLINES - 1;
    const double f64Temperature = 400.0 + 50.0 * std::sin(iLast / 5000.0) + (a_iChannels > 0 ? iLast % a_iChannels : 0);
    const double f64Value = a_iChannels > 0 ? QByteArray::number(f64Temperature, 'f', 2).toDouble()
                                            : double(1500 + int(200 * std::sin(iLast / 3000.0)));
    return !a_roTimestamps.isEmpty() && a_roTimestamps.size() == a_roValues.size()
           && a_roTimestamps.last() == g_i64START + qint64(iLast) * 250 && a_roValues.last() == f64Value;
}

void BM_ReadSpeed1M(benchmark::State& a_rState)
{
    const QString oFile = folder("speed") + QStringLiteral("/speed.qlx3");
    readAgainstWc(a_rState, oFile, g_iLINES, [&oFile] {
        DatafileReaderTwoColumns oReader;
        oReader.read(oFile, g_i64START, 1);
        if (!lastSampleRead(oReader.GetTimestamps(-1), oReader.GetValues(-1), 0)) {
            return qint64(0);
        }
        return qint64(oReader.GetValues(-1).size());
    });
}

void BM_ReadTemperatures1M(benchmark::State& a_rState)
{
    const QString oFile = folder("temperatures") + QStringLiteral("/temperatures.qlx3");
    readAgainstWc(a_rState, oFile, g_iLINES, [&oFile] {
        DatafileReaderThreeColumns oReader;
        oReader.read(oFile, g_i64START, 20);
        const int iLastChannel = (g_iLINES - 1) % 20;
        if (!lastSampleRead(oReader.GetTimestamps(iLastChannel), oReader.GetValues(iLastChannel), 20)) {
            return qint64(0);
        }
        qint64 i64Samples = 0;
        for (int c = 0; c < 20; ++c) {
            i64Samples += oReader.GetValues(c).size();
        }
        return i64Samples;
    });
}

// Open and first plot against the reader alone on the same file, in the same run. Argument 1: both start from
// memory given back to the system (a program's first recording); 0: from the memory the last recording left (the
// next recording). Each repetition times both, taking turns at going first, so neither always meets what the other
// left behind. Besides the ratio of the fastest of each, the median of the repetitions' ratios and its quartiles:
// the load of a shared machine moves single repetitions, and a goal outside the quartiles is told apart from it.
void BM_OpenAndPlotVsReader1M(benchmark::State& a_rState)
{
    const bool bFreshMemory = a_rState.range(0) != 0;
    const QString oFile = folder("speed") + QStringLiteral("/speed.qlx3");
    MainWindow oWindow;
    oWindow.resize(1100, 700);
    oWindow.show();
    QCoreApplication::processEvents();
    std::vector<double> oOpenMs;
    std::vector<double> oReaderMs;
    std::vector<double> oRatios;
    const auto open = [&]() -> bool {
        if (bFreshMemory) {
            releaseFreedMemory();
        }
        QElapsedTimer oTimer;
        oTimer.start();
        if (!openAndPaint(oWindow, oFile)) {
            a_rState.SkipWithError("open or first paint failed");
            return false;
        }
        oOpenMs.push_back(oTimer.nsecsElapsed() / 1e6);
        a_rState.PauseTiming();
        const bool bDrawn = curveDrawn(oWindow);
        closeRecording(oWindow);
        a_rState.ResumeTiming();
        if (!bDrawn) {
            a_rState.SkipWithError("no curve drawn");
        }
        return bDrawn;
    };
    const auto read = [&]() -> bool {
        if (bFreshMemory) {
            releaseFreedMemory();
        }
        QElapsedTimer oTimer;
        oTimer.start();
        DatafileReaderTwoColumns oReader;
        const bool bRead = oReader.read(oFile, g_i64START, 1)
                           && lastSampleRead(oReader.GetTimestamps(-1), oReader.GetValues(-1), 0)
                           && oReader.GetValues(-1).size() == g_iLINES;
        oReaderMs.push_back(oTimer.nsecsElapsed() / 1e6);
        if (!bRead) {
            a_rState.SkipWithError("the reader did not read every line");
        }
        return bRead;
    };
    for (auto _ : a_rState) {
        const bool bOpenFirst = oOpenMs.size() % 2 == 0;
        if (!(bOpenFirst ? open() && read() : read() && open())) {
            break;
        }
        oRatios.push_back(oOpenMs.back() / oReaderMs.back());
    }
    if (oRatios.empty()) {
        return;
    }
    const double f64OpenMs = *std::min_element(oOpenMs.begin(), oOpenMs.end());
    const double f64ReaderMs = *std::min_element(oReaderMs.begin(), oReaderMs.end());
    a_rState.counters["open_plot_min_ms"] = f64OpenMs;
    a_rState.counters["reader_min_ms"] = f64ReaderMs;
    a_rState.counters["open_plot_median_ms"] = medianMs(oOpenMs);
    a_rState.counters["reader_median_ms"] = medianMs(oReaderMs);
    a_rState.counters["x_reader"] = f64OpenMs / f64ReaderMs;
    std::sort(oRatios.begin(), oRatios.end());
    a_rState.counters["x_reader_q1"] = oRatios[oRatios.size() / 4];
    a_rState.counters["x_reader_median"] = medianMs(oRatios);
    a_rState.counters["x_reader_q3"] = oRatios[oRatios.size() * 3 / 4];
}

// The CSV export of a million samples in both layouts.
void BM_ExportCsvSpeed1M(benchmark::State& a_rState)
{
    DatafileReaderTwoColumns oReader;
    oReader.read(folder("speed") + QStringLiteral("/speed.qlx3"), g_i64START, 1);
    const QString oTarget = g_poDir->path() + QStringLiteral("/speed.csv");
    for (auto _ : a_rState) {
        CsvWriter oWriter;
        oWriter.AddColumn(oReader.GetTimestamps(-1), oReader.GetValues(-1), QStringLiteral("Speed (RPM)"));
        const bool bOk = a_rState.range(0) ? oWriter.WriteTimestampList(oTarget)
                                           : oWriter.WriteTimeDataPairs(oTarget, true);
        if (!bOk) {
            a_rState.SkipWithError("write failed");
            break;
        }
    }
    a_rState.SetItemsProcessed(a_rState.iterations() * g_iLINES);
}

// Peak memory of the real program (Sorvalist, the recording on its command line) until it is idle: its VmHWM
// once its processor time has stood still for a second after the window is up. Goal: within twice the 16 bytes
// a time/value pair needs plus 100 MB. Measured offscreen and on a real X server.
constexpr int g_iPEAK_LINES = 10000000;

// utime + stime in clock ticks from /proc/<pid>/stat; -1 when the process is gone.
qint64 processTicks(qint64 a_i64Pid)
{
    QFile oStat(QStringLiteral("/proc/%1/stat").arg(a_i64Pid));
    if (!oStat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray oText = oStat.readAll();
    const QList<QByteArray> oFields = oText.mid(oText.lastIndexOf(')') + 2).split(' ');
    return oFields.value(11).toLongLong() + oFields.value(12).toLongLong();
}

// An X server of the benchmark's own for the runs on a real display: its display name (":N"), empty when Xvfb
// could not be started. It is ended when the benchmark program ends.
pid_t g_iXvfb = 0;

QString xvfbDisplay()
{
    static const QString s_oDisplay = [] {
        int aiPipe[2];
        if (pipe(aiPipe) != 0) {
            return QString();
        }
        posix_spawn_file_actions_t oActions;
        posix_spawn_file_actions_init(&oActions);
        posix_spawn_file_actions_adddup2(&oActions, aiPipe[1], 3);
        posix_spawn_file_actions_addclose(&oActions, aiPipe[0]);
        posix_spawn_file_actions_addopen(&oActions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char acProgram[] = "Xvfb";
        char acDisplayFd[] = "-displayfd";
        char acFd[] = "3";
        char acScreen[] = "-screen";
        char acZero[] = "0";
        char acSize[] = "1280x800x24";
        char acNoListen[] = "-nolisten";
        char acTcp[] = "tcp";
        char* apcArgs[] = { acProgram, acDisplayFd, acFd, acScreen, acZero, acSize, acNoListen, acTcp, nullptr };
        const int iError = posix_spawnp(&g_iXvfb, "Xvfb", &oActions, nullptr, apcArgs, environ);
        posix_spawn_file_actions_destroy(&oActions);
        ::close(aiPipe[1]);
        QByteArray oNumber;
        char c = 0;
        while (iError == 0 && ::read(aiPipe[0], &c, 1) == 1 && c != '\n') {
            oNumber += c;
        }
        ::close(aiPipe[0]);
        if (iError != 0 || oNumber.isEmpty()) {
            g_iXvfb = 0;
            return QString();
        }
        return QStringLiteral(":") + QString::fromLatin1(oNumber);
    }();
    return s_oDisplay;
}

// Arguments: the recording (0 speed, one curve; 1 temperatures, 20 curves) and the display platform (0 offscreen,
// 1 xcb on Xvfb).
void BM_ProgramPeakMemory10M(benchmark::State& a_rState)
{
    static const bool s_bWritten = [] {
        writeRecording(folder("speed10m"), 0, g_iPEAK_LINES);
        writeRecording(folder("temperatures10m"), 20, g_iPEAK_LINES);
        return true;
    }();
    Q_UNUSED(s_bWritten);
    const QString oFile = a_rState.range(0) == 1 ? folder("temperatures10m") + QStringLiteral("/temperatures.qlx3")
                                                 : folder("speed10m") + QStringLiteral("/speed.qlx3");
    double f64PeakKb = 0;
    for (auto _ : a_rState) {
        QProcess oProgram;
        QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
        // Settings of its own with English chosen, so no first-start message waits for an answer.
        const QString oConfig = g_poDir->path() + QStringLiteral("/config");
        QDir().mkpath(oConfig + QStringLiteral("/Veldantik"));
        QFile oSettings(oConfig + QStringLiteral("/Veldantik/Sorvalist.conf"));
        oSettings.open(QIODevice::WriteOnly);
        oSettings.write("[General]\nLanguage=" + QByteArray::number(int(QLocale::English)) + "\n");
        oSettings.close();
        oEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), oConfig);
        if (a_rState.range(1) == 1) {
            const QString oDisplay = xvfbDisplay();
            if (oDisplay.isEmpty()) {
                a_rState.SkipWithError("Xvfb did not start");
                break;
            }
            oEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            oEnvironment.insert(QStringLiteral("DISPLAY"), oDisplay);
        } else {
            oEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        oProgram.setProcessEnvironment(oEnvironment);
        oProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        oProgram.start(QStringLiteral(SORVALIST_PROGRAM), { oFile });
        if (!oProgram.waitForStarted(10000)) {
            a_rState.SkipWithError("Sorvalist did not start");
            break;
        }
        const qint64 i64Pid = oProgram.processId();
        qint64 i64Ticks = -2;
        int iStill = 0;
        QElapsedTimer oTimer;
        oTimer.start();
        // Idle: ten looks 100 ms apart without processor time spent (the reader alone takes seconds).
        while (iStill < 10 && oTimer.elapsed() < 600000 && oProgram.state() == QProcess::Running) {
            QThread::msleep(100);
            const qint64 i64Now = processTicks(i64Pid);
            iStill = i64Now == i64Ticks ? iStill + 1 : 0;
            i64Ticks = i64Now;
            f64PeakKb = qMax(f64PeakKb, statusKb(QStringLiteral("/proc/%1/status").arg(i64Pid), "VmHWM:"));
        }
        ::kill(pid_t(i64Pid), SIGTERM);
        oProgram.waitForFinished(10000);
    }
    const double f64Samples = g_iPEAK_LINES;
    a_rState.counters["samples"] = f64Samples;
    a_rState.counters["peak_MB"] = f64PeakKb / 1024.0;
    a_rState.counters["goal_MB"] = (2.0 * 16.0 * f64Samples) / 1048576.0 + 100.0;
    a_rState.counters["file_MB"] = QFileInfo(oFile).size() / 1048576.0;
}

// Peak memory of the readers alone per sample, measured in a child process (its own peak resident size,
// getrusage) so that nothing of the benchmark program counts. Arguments: 0 speed reader, 1 temperatures reader
// (20 curves), 2 speed reader on short lines.
void BM_PeakMemoryPerSample10M(benchmark::State& a_rState)
{
    static const bool s_bWritten = [] {
        writeRecording(folder("speed10m"), 0, g_iPEAK_LINES);
        writeRecording(folder("temperatures10m"), 20, g_iPEAK_LINES);
        // Short lines ("3f\t7"): far more samples per byte than the panel writes.
        QFile oShort(folder("speed10m") + QStringLiteral("/short.qlx3"));
        oShort.open(QIODevice::WriteOnly);
        QByteArray oChunk;
        for (int i = 0; i < g_iPEAK_LINES; ++i) {
            oChunk += QByteArray::number(i % 256, 16) + '\t' + char('0' + i % 10) + '\n';
            if (oChunk.size() > (1 << 20)) {
                oShort.write(oChunk);
                oChunk.clear();
            }
        }
        oShort.write(oChunk);
        return true;
    }();
    Q_UNUSED(s_bWritten);
    static const char* const s_apcModes[] = { "speed", "temperatures", "speed" };
    const char* pcMode = s_apcModes[a_rState.range(0)];
    const QString oFile = a_rState.range(0) == 1   ? folder("temperatures10m") + QStringLiteral("/temperatures.qlx3")
                          : a_rState.range(0) == 2 ? folder("speed10m") + QStringLiteral("/short.qlx3")
                                                   : folder("speed10m") + QStringLiteral("/speed.qlx3");
    double f64PeakKb = 0;
    double f64Samples = 0;
    for (auto _ : a_rState) {
        QProcess oChild;
        oChild.start(QCoreApplication::applicationFilePath(),
                     { QStringLiteral("--peak-child"), QLatin1String(pcMode), oFile });
        if (!oChild.waitForFinished(600000) || oChild.exitCode() != 0) {
            a_rState.SkipWithError("child failed");
            break;
        }
        const QList<QByteArray> oFigures = oChild.readAllStandardOutput().trimmed().split(' ');
        f64Samples = oFigures.value(0).toDouble();
        f64PeakKb = oFigures.value(1).toDouble();
    }
    a_rState.counters["samples"] = f64Samples;
    a_rState.counters["peak_growth_MB"] = f64PeakKb / 1024.0;
    a_rState.counters["bytes_per_sample"] = f64Samples > 0 ? f64PeakKb * 1024.0 / f64Samples : 0;
    a_rState.counters["file_MB"] = QFileInfo(oFile).size() / 1048576.0;
}

// The child: resident size before, peak after, for the reader alone.
int peakChild(int argc, char** argv)
{
    if (argc < 4) {
        return 2;
    }
    QCoreApplication oApp(argc, argv);
    const QByteArray oMode = argv[2];
    const QString oFile = QString::fromLocal8Bit(argv[3]);
    const double f64Before = statusKb("VmRSS:");
    qint64 i64Samples = 0;
    if (oMode == "speed") {
        DatafileReaderTwoColumns oReader;
        oReader.read(oFile, g_i64START, 1);
        i64Samples = oReader.GetValues(-1).size();
    } else {
        DatafileReaderThreeColumns oReader;
        oReader.read(oFile, g_i64START, 20);
        for (int c = 0; c < 20; ++c) {
            i64Samples += oReader.GetValues(c).size();
        }
    }
    struct rusage oUsage = {};
    getrusage(RUSAGE_SELF, &oUsage);
    std::printf("%lld %.0f\n", static_cast<long long>(i64Samples), double(oUsage.ru_maxrss) - f64Before);
    return 0;
}

BENCHMARK(BM_ReadSpeed1M)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ReadTemperatures1M)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_OpenAndPlotVsReader1M)->ArgName("fresh_memory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_ExportCsvSpeed1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenAndPlotSpeed1M)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenAndPlotTemperatures1M)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProgramPeakMemory10M)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemoryPerSample10M)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // As the program's own main does first: the same allocator for the open and for the reader alone.
    setUpViewerProgram();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc > 1 && std::strcmp(argv[1], "--peak-child") == 0) {
        return peakChild(argc, argv);
    }
    QApplication oApp(argc, argv);
    QTemporaryDir oDir;
    g_poDir = &oDir;
    writeRecording(folder("speed"), 0);
    writeRecording(folder("temperatures"), 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_iXvfb > 0) {
        ::kill(g_iXvfb, SIGTERM);
        ::waitpid(g_iXvfb, nullptr, 0);
    }
    return 0;
}
