// The persistent log behind the logbooks: what one entry costs to append (a whole fragment rewritten through a
// save file, with the rotations as they come), what a start costs on a log of 10,000 entries, and how fast the
// page's newest 1,000 entries and single entries read back. The logs live in a temporary root.
#include "logbook/storage/persistentlog.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::TLogMessage;

namespace {

constexpr int g_iENTRIES = 10000;
const QByteArray g_oKEY("305419896");

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

QTemporaryDir& root()
{
    static QTemporaryDir s_oRoot;
    NPlatform::CPaths::setRoot(s_oRoot.path());
    return s_oRoot;
}

TLogMessage entry(int a_iNumber)
{
    TLogMessage tMessage;
    tMessage.time = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(600LL * a_iNumber);
    // Typical entries: an engine message with numbers, a user entry with a name.
    tMessage.text = a_iNumber % 3 ? QStringLiteral("NOx day average %1 mg/m3 above the warning level %2 mg/m3.")
                                        .arg(400 + a_iNumber % 97)
                                        .arg(380)
                                  : QStringLiteral("Motor-Regelwartung durchgeführt - Zündkerzen %1 getauscht "
                                                   "(Hans Muster, Stadtwerke)")
                                        .arg(a_iNumber);
    tMessage.category = quint8(a_iNumber % 3 ? 11 : 100);
    return tMessage;
}

// The log of 10,000 entries, written once.
const QString& bigLog()
{
    static const QString s_oDir = [] {
        root();
        const QString oDir = QStringLiteral("/media/mmcblk1p1/logbook_0");
        CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
        oLog.init();
        for (int i = 1; i < g_iENTRIES; ++i)
            oLog.log(entry(i));
        return oDir;
    }();
    return s_oDir;
}

void BM_AppendEntry(benchmark::State& a_roState)
{
    root();
    static int s_iRun = 0;
    const QString oDir = QStringLiteral("/media/mmcblk1p1/append_%1").arg(s_iRun++);
    CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
    oLog.init();
    int i = 0;
    for (auto _ : a_roState)
        oLog.log(entry(++i));
    a_roState.counters["fragments"] =
        double(QDir(NPlatform::path(oDir)).entryList({QStringLiteral("nox_*.log")}).size());
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_AppendEntry)->Unit(benchmark::kMicrosecond);

void BM_OpenLog10000(benchmark::State& a_roState)
{
    const QString oDir = bigLog();
    for (auto _ : a_roState) {
        CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
        benchmark::DoNotOptimize(oLog.init());
        if (oLog.getNumberOfMessages() != g_iENTRIES)
            a_roState.SkipWithError("the log lost entries");
    }
}
BENCHMARK(BM_OpenLog10000)->Unit(benchmark::kMicrosecond);

// What the page asks for when it opens: the newest 1,000 entries in index order.
void BM_ReadNewest1000(benchmark::State& a_roState)
{
    const QString oDir = bigLog();
    CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
    oLog.init();
    const int iCount = oLog.getNumberOfMessages();
    for (auto _ : a_roState) {
        CPersistentLog oFresh(oDir, 0, 0, g_oKEY, 0);
        oFresh.init();
        TLogMessage tMessage;
        for (int i = iCount - 1000; i < iCount; ++i)
            benchmark::DoNotOptimize(oFresh.readMessage(i, tMessage));
    }
}
BENCHMARK(BM_ReadNewest1000)->Unit(benchmark::kMillisecond);

// One entry anywhere in the log (a filter's period start), the read fragment elsewhere.
void BM_ReadRandomEntry(benchmark::State& a_roState)
{
    const QString oDir = bigLog();
    CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
    oLog.init();
    TLogMessage tMessage;
    int i = 0;
    for (auto _ : a_roState) {
        i = (i + 3779) % g_iENTRIES;
        benchmark::DoNotOptimize(oLog.readMessage(i, tMessage));
    }
}
BENCHMARK(BM_ReadRandomEntry)->Unit(benchmark::kMicrosecond);

void BM_FindTimeRange(benchmark::State& a_roState)
{
    const QString oDir = bigLog();
    CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
    oLog.init();
    const QDateTime oStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(600LL * 8000);
    for (auto _ : a_roState) {
        benchmark::DoNotOptimize(oLog.findFirstIndexFrom(oStart));
        benchmark::DoNotOptimize(oLog.findLastIndexUntil(oStart.addDays(1)));
    }
}
BENCHMARK(BM_FindTimeRange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(silence);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
