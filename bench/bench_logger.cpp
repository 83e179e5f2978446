// The recording format's hot paths: reading a large recording back for the trace pages (against `wc -l`),
// formatting the data lines a logger buffers, and trimming a data file at its limit. The recordings are made once
// in a temporary folder.
#include "communication/logger/loggerbase.h"
#include "communication/logger/logreader.h"
#include "platform/paths.h"
#include "wcanchor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    });
}
BENCHMARK(BM_ReadSingleCurve)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_ReadMultiCurve(benchmark::State& a_roState)
{
    CBenchReader oReader(folder());
    readAgainstWc(a_roState, folder() + QStringLiteral("/temperatures.qlx3"), g_iLINES, [&oReader] {
        QVector<NCommunication::NLogger::TDataTables> oTables(g_iCURVES);
        oReader.multi(&oTables);
        benchmark::DoNotOptimize(oTables.data());
    });
}
BENCHMARK(BM_ReadMultiCurve)->Unit(benchmark::kMillisecond)->Iterations(7);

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
