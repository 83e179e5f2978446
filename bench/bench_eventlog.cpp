// The event log at start-up: loading a full events.log of 200,000 valid lines (about 12 MB, under the file's size
// cap, so it is loaded, never set aside). Loading reads the newest 1 MiB of it and parses the newest 1000 entries.
// The argument is how many entries share one second: 1 (every line a time of its own) and 8 (bursts, as a device
// that is lost or comes back writes them).
#include "common/base/logfile.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int g_iLINES = 200000;

// The log's destructor says goodbye on each load.
void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

// One platform root per row, each with the product folder and its event log, removed at exit.
std::map<int, std::unique_ptr<QTemporaryDir>> g_oRoots;

QByteArray line(int a_iNumber, const QByteArray& a_oTime)
{
    switch (a_iNumber % 4) {
    case 0:
        return a_oTime + "\tCiA401\t20\tEMCY 0x" + QByteArray::number(a_iNumber % 65536, 16)
               + " received from the device\n";
    case 1:
        return a_oTime + "\tRYX6\t31\tConnection lost\n";
    case 2:
        return a_oTime + "\tRYX6\t31\tConnection restored\n";
    default:
        return a_oTime + "\tHMI\t0\tNOx day average " + QByteArray::number(400 + a_iNumber % 97)
               + " mg/m3 above the warning level 380 mg/m3.\n";
    }
}

// Sets the platform root of the row, its event log made on first use.
void prepare(int a_iPerSecond)
{
    std::unique_ptr<QTemporaryDir>& rpoRoot = g_oRoots[a_iPerSecond];
    if (rpoRoot) {
        NPlatform::CPaths::setRoot(rpoRoot->path());
        return;
    }
    qInstallMessageHandler(silence);
    rpoRoot = std::make_unique<QTemporaryDir>();
    NPlatform::CPaths::setRoot(rpoRoot->path());
    const QString oFolder = rpoRoot->path() + QStringLiteral("/usr/local/share/quillorin");
    QDir().mkpath(oFolder);
    QFile oFile(oFolder + QStringLiteral("/events.log"));
    oFile.open(QIODevice::WriteOnly);
    const QDateTime oStart(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QByteArray oChunk;
    QByteArray oTime;
    for (int i = 0; i < g_iLINES; ++i) {
        if (i % a_iPerSecond == 0)
            oTime = oStart.addSecs(i / a_iPerSecond).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        oChunk += line(i, oTime);
        if (oChunk.size() > (1 << 20)) {
            oFile.write(oChunk);
            oChunk.clear();
        }
    }
    oFile.write(oChunk);
}

void BM_LoadFullEventLog(benchmark::State& a_roState)
{
    prepare(int(a_roState.range(0)));
    int iCount = 0;
    for (auto _ : a_roState) {
        NCommon::NLog::CLogFile oLog;
        oLog.init();
        iCount = oLog.count();
        benchmark::DoNotOptimize(iCount);
    }
    // A load that finds nothing (the file set aside, a path gone wrong) measures nothing.
    if (iCount != NCommon::NLog::CLogFile::m_iMAX_ENTRIES)
        a_roState.SkipWithError("the log did not load its newest 1000 entries");
    a_roState.SetItemsProcessed(a_roState.iterations() * iCount);
}
BENCHMARK(BM_LoadFullEventLog)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
