// The recording format's hot paths: reading a large recording back for the trace pages (against `wc -l`),
// formatting the data lines a logger buffers, and trimming a data file at its limit. The recordings are made once
// in a temporary folder.
#include "communication/logger/loggerbase.h"
#include "communication/logger/logreader.h"
#include "platform/paths.h"
#include "wcanchor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int g_iLINES = 1000000;
constexpr int g_iCURVES = 20;

QTemporaryDir* g_poDir = nullptr;

class CBenchReader : public NCommunication::NLogger::CLogReader
{
public:
    using CLogReader::CLogReader;
    bool single(NCommunication::NLogger::TDataTables* a_poTable)
    {
        return readSingleCurve(QStringLiteral("speed.qlx3"), a_poTable, "open", Q_FUNC_INFO);
    }
    bool multi(QVector<NCommunication::NLogger::TDataTables>* a_poTables)
    {
        return readMultiCurve(QStringLiteral("temperatures.qlx3"), a_poTables, "open", Q_FUNC_INFO);
    }
};

QString folder()
{
    if (g_poDir)
        return g_poDir->path();
    g_poDir = new QTemporaryDir;
    const QString oFolder = g_poDir->path();
    QFile oHeader(oFolder + QStringLiteral("/configuration.qlx3"));
    oHeader.open(QIODevice::WriteOnly);
    oHeader.write("DateTime=018e04b5e1c8\nDeviceType=6\nDeviceId=80\nNumberCylinder=20\nDataFormat=0\n\n");
    QFile oSingle(oFolder + QStringLiteral("/speed.qlx3"));
    QFile oMulti(oFolder + QStringLiteral("/temperatures.qlx3"));
    oSingle.open(QIODevice::WriteOnly);
    oMulti.open(QIODevice::WriteOnly);
    QByteArray oSingleText;
    QByteArray oMultiText;
    for (int i = 0; i < g_iLINES; ++i) {
        const qint64 iTime = qint64(i) * 250;
        oSingleText += NCommunication::NLogger::CLoggerBase::makeLine(iTime, 1500 + i % 100, -1).toLatin1() + '\n';
        oMultiText += NCommunication::NLogger::CLoggerBase::makeLine(
                          iTime, static_cast<TFloat32>(400.0 + 50.0 * std::sin(i * 0.001)), i % g_iCURVES)
                          .toLatin1()
                      + '\n';
    }
    oSingle.write(oSingleText);
    oMulti.write(oMultiText);
    return oFolder;
}

void BM_ReadSingleCurve(benchmark::State& a_roState)
{
    CBenchReader oReader(folder());
    readAgainstWc(a_roState, folder() + QStringLiteral("/speed.qlx3"), g_iLINES, [&oReader] {
        NCommunication::NLogger::TDataTables oTable;
        oReader.single(&oTable);
        benchmark::DoNotOptimize(oTable.m_oValues.data());
        return qint64(oTable.m_oValues.size());
    });
}
BENCHMARK(BM_ReadSingleCurve)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ReadMultiCurve(benchmark::State& a_roState)
{
    CBenchReader oReader(folder());
    readAgainstWc(a_roState, folder() + QStringLiteral("/temperatures.qlx3"), g_iLINES, [&oReader] {
        QVector<NCommunication::NLogger::TDataTables> oTables(g_iCURVES);
        oReader.multi(&oTables);
        benchmark::DoNotOptimize(oTables.data());
        qint64 i64Samples = 0;
        for (const NCommunication::NLogger::TDataTables& oTable : oTables) {
            i64Samples += oTable.m_oValues.size();
        }
        return i64Samples;
    });
}
BENCHMARK(BM_ReadMultiCurve)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_MakeLine(benchmark::State& a_roState)
{
    qint64 iTime = 0;
    for (auto _ : a_roState) {
        const QString oLine = NCommunication::NLogger::CLoggerBase::makeLine(iTime, 12.5f + iTime, int(iTime % 20));
        benchmark::DoNotOptimize(oLine.constData());
        iTime += 250;
    }
}
BENCHMARK(BM_MakeLine);

// One flushed batch: the 21 lines a single-curve logger buffers, appended to its data file on the card.
void BM_FlushBatch(benchmark::State& a_roState)
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(oRoot.path() + QStringLiteral("/media/mmcblk1p1"));
    NCommunication::NLogger::CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 5);
    QString oBatch;
    for (int i = 0; i < 21; ++i)
        oBatch += NCommunication::NLogger::CLoggerBase::makeLine(qint64(i) * 100, 1500 + i, -1) + QLatin1Char('\n');
    for (auto _ : a_roState)
        benchmark::DoNotOptimize(oLogger.appendToFile(QStringLiteral("speed.qlx3"), oBatch));
    NPlatform::CPaths::setRoot(QString());
}
BENCHMARK(BM_FlushBatch)->Unit(benchmark::kMicrosecond);

// Resident memory in kB from /proc/self/status ("VmRSS" or the peak "VmHWM").
long residentKb(const char* a_pcField)
{
    QFile oStatus(QStringLiteral("/proc/self/status"));
    if (!oStatus.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& oLine : oStatus.readAll().split('\n'))
        if (oLine.startsWith(a_pcField))
            return oLine.mid(int(qstrlen(a_pcField)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts a new peak: the kernel sets VmHWM back to the current resident size.
void resetPeak()
{
    QFile oClear(QStringLiteral("/proc/self/clear_refs"));
    if (oClear.open(QIODevice::WriteOnly))
        oClear.write("5");
}

void writeFile(const QString& a_oPath, qint64 a_iBytes)
{
    const QByteArray oLine = NCommunication::NLogger::CLoggerBase::makeLine(qint64(123456), 25.0f, 7).toLatin1() + '\n';
    QByteArray oBlock;
    while (oBlock.size() < (1 << 20))
        oBlock += oLine;
    QFile oFile(a_oPath);
    oFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    while (oFile.size() < a_iBytes)
        oFile.write(oBlock);
    oFile.close();
}

// The trim cycle of a 64 MB firing-angle file (limit 2,097,152 lines, about 48 MB kept) as the GUI thread sees
// it: the start, then a flush and a state query every 2 ms until the trim thread is done. "gui_max_ms" is the
// longest of these GUI-thread calls; "peak_rss_growth_MB" how far the process's peak resident memory rose over
// its size before the cycle (a whole-file copy in memory would add about 48 MB).
void BM_TrimCycle64MB(benchmark::State& a_roState)
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(oRoot.path() + QStringLiteral("/media/mmcblk1p1"));
    using NCommunication::NLogger::CLoggerBase;
    CLoggerBase oLogger(NCommunication::NLogger::eLOG_RYX4, 81);
    const QString oName = QStringLiteral("firing_angles.qlx3");
    const QString oPath = oLogger.m_oDirectory.filePath(oName);
    double dGuiMaxMs = 0.0;
    double dGrowthMb = 0.0;
    int iCalls = 0;
    for (auto _ : a_roState) {
        a_roState.PauseTiming();
        writeFile(oPath, qint64(64) << 20);
        QStringList oLines;
        resetPeak();
        const long iBefore = residentKb("VmRSS");
        a_roState.ResumeTiming();
        QElapsedTimer oCall;
        oCall.start();
        oLogger.startTrims({{oName, 2097152}});
        dGuiMaxMs = std::max(dGuiMaxMs, oCall.nsecsElapsed() / 1e6);
        ++iCalls;
        for (;;) {
            oCall.restart();
            oLines << CLoggerBase::makeLine(qint64(iCalls), 20.5f, 3);
            oLogger.flushBuffers({{oName, &oLines}});
            const bool bRunning = oLogger.isTrimming();
            dGuiMaxMs = std::max(dGuiMaxMs, oCall.nsecsElapsed() / 1e6);
            ++iCalls;
            if (!bRunning)
                break;
            QThread::msleep(2);
        }
        a_roState.PauseTiming();
        dGrowthMb = std::max(dGrowthMb, (residentKb("VmHWM") - iBefore) / 1024.0);
        a_roState.ResumeTiming();
    }
    a_roState.counters["gui_max_ms"] = dGuiMaxMs;
    a_roState.counters["gui_calls"] = iCalls;
    a_roState.counters["peak_rss_growth_MB"] = dGrowthMb;
    NPlatform::CPaths::setRoot(QString());
}
BENCHMARK(BM_TrimCycle64MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A data file one block above its limit of 2,097,152 lines (about 48 MB) cut back to the limit.
void BM_TrimFullFile(benchmark::State& a_roState)
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(oRoot.path() + QStringLiteral("/media/mmcblk1p1"));
    NCommunication::NLogger::CLoggerBase oLogger(NCommunication::NLogger::eLOG_VARNOTEK20, 80);
    const QString oPath = oLogger.m_oDirectory.filePath(QStringLiteral("temperatures.qlx3"));
    const QByteArray oLine = NCommunication::NLogger::CLoggerBase::makeLine(qint64(123456), 25.0f, 7).toLatin1() + '\n';
    const qint64 iLimitLines = 2097152;
    QByteArray oBlock;
    while (oBlock.size() < (1 << 20))
        oBlock += oLine;
    for (auto _ : a_roState) {
        a_roState.PauseTiming();
        QFile oFile(oPath);
        oFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        while (oFile.size() < 23 * iLimitLines + 4096)
            oFile.write(oBlock);
        oFile.close();
        a_roState.ResumeTiming();
        benchmark::DoNotOptimize(oLogger.chopFile(QStringLiteral("temperatures.qlx3"), int(iLimitLines)));
    }
    NPlatform::CPaths::setRoot(QString());
}
BENCHMARK(BM_TrimFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
