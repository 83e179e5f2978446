// The event log at start-up: loading an events.log of 2 million valid lines (about 100 MB), as a panel whose file
// grew unchecked would hold it. Loading reads only the newest 1 MiB of it.
#include "common/base/logfile.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int g_iLINES = 2000000;

// Removed with its 100 MB file at exit.
std::unique_ptr<QTemporaryDir> g_poRoot;

// The platform root with the product folder and its big event log, made once.
void prepare()
{
    if (g_poRoot)
        return;
    g_poRoot = std::make_unique<QTemporaryDir>();
    NPlatform::CPaths::setRoot(g_poRoot->path());
    const QString oFolder = g_poRoot->path() + QStringLiteral("/usr/local/share/quillorin");
    QDir().mkpath(oFolder);
    QFile oFile(oFolder + QStringLiteral("/events.log"));
    oFile.open(QIODevice::WriteOnly);
    const QDateTime oStart(QDate(2020, 1, 1), QTime(0, 0));
    QByteArray oChunk;
    QByteArray oTime;
    for (int i = 0; i < g_iLINES; ++i) {
        if (i % 1000 == 0) // a new second now and then keeps the making of the file quick
            oTime = oStart.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        oChunk += oTime + "\tCiA401\t20\tEMCY 0x" + QByteArray::number(i % 65536, 16) + " received from the device\n";
        if (oChunk.size() > (1 << 20)) {
            oFile.write(oChunk);
            oChunk.clear();
        }
    }
    oFile.write(oChunk);
}

void BM_LoadEventLog2MLines(benchmark::State& a_roState)
{
    prepare();
    for (auto _ : a_roState) {
        NCommon::NLog::CLogFile oLog;
        oLog.init();
        benchmark::DoNotOptimize(oLog.count());
    }
    a_roState.SetItemsProcessed(a_roState.iterations() * g_iLINES);
}
BENCHMARK(BM_LoadEventLog2MLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
