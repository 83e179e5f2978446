// The persistent log behind the logbooks: what one entry costs to append (a whole fragment rewritten through a
// save file after the check that the file in place is still this log's, with the rotations as they come), what a
// start costs on a log of 10,000 entries, and how fast the page's newest 1,000 entries and single entries read back.
// The logs live on a card in a temporary root. A benchmark whose work fails stops with the error, and the program
// then ends with a failure.
#include "logbook/storage/persistentlog.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::TLogMessage;

namespace {

constexpr int g_iENTRIES = 10000;
const QByteArray g_oKEY("305419896");
const QString g_oBIG_LOG = QStringLiteral("/media/mmcblk1p1/logbook_0");
const QDateTime g_oFIRST = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
bool g_bFailed = false;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

void fail(benchmark::State& a_roState, const char* a_pcWhat)
{
    g_bFailed = true;
    a_roState.SkipWithError(a_pcWhat);
}

// The root with the SD card in its slot, as the panel finds it: its mount folder and the serial it gives. False
// when it cannot be made.
bool root()
{
    static QTemporaryDir s_oRoot;
    // "Log created." comes before every entry of the logs, so a search by time walks the log as on a panel.
    static NPlatform::CManualClock s_oClock(g_oFIRST.addSecs(-3600));
    static const bool s_bMade = [] {
        NPlatform::CPaths::setRoot(s_oRoot.path());
        NPlatform::setCurrentClock(&s_oClock);
        QFile oSerial(NPlatform::path(QStringLiteral("/sys/block/mmcblk1/device/serial")));
        // The system mounts the card; the panel never makes a mount folder itself.
        return s_oRoot.isValid() && QDir().mkpath(NPlatform::path(QStringLiteral("/media/mmcblk1p1")))
               && QDir().mkpath(NPlatform::path(QStringLiteral("/sys/block/mmcblk1/device")))
               && oSerial.open(QIODevice::WriteOnly) && oSerial.write("0x1234abcd\n") > 0;
    }();
    return s_bMade;
}

TLogMessage entry(int a_iNumber)
{
    TLogMessage tMessage;
    tMessage.time = g_oFIRST.addSecs(600LL * a_iNumber);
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

// The log of 10,000 entries ("Log created." and entries 1 .. 9,999), written once; false when it cannot be.
bool bigLog()
{
    static const bool s_bWritten = [] {
        if (!root())
            return false;
        CPersistentLog oLog(g_oBIG_LOG, 0, 0, g_oKEY, 0);
        if (!oLog.init())
            return false;
        for (int i = 1; i < g_iENTRIES; ++i)
            oLog.log(entry(i));
        return !oLog.isError() && oLog.getNumberOfMessages() == g_iENTRIES;
    }();
    return s_bWritten;
}

// The big log opened as the benchmarks read it; null (the benchmark stopped) when it does not open whole.
std::unique_ptr<CPersistentLog> openBigLog(benchmark::State& a_roState)
{
    if (!bigLog()) {
        fail(a_roState, "the log of 10,000 entries cannot be written");
        return nullptr;
    }
    auto poLog = std::make_unique<CPersistentLog>(g_oBIG_LOG, 0, 0, g_oKEY, 0);
    if (!poLog->init() || poLog->getNumberOfMessages() != g_iENTRIES) {
        fail(a_roState, "the log of 10,000 entries does not open whole");
        return nullptr;
    }
    return poLog;
}

void BM_AppendEntry(benchmark::State& a_roState)
{
    if (!root()) {
        fail(a_roState, "the card cannot be made");
        return;
    }
    static int s_iRun = 0;
    const QString oDir = QStringLiteral("/media/mmcblk1p1/append_%1").arg(s_iRun++);
    CPersistentLog oLog(oDir, 0, 0, g_oKEY, 0);
    if (!oLog.init()) {
        fail(a_roState, "the log does not open");
        return;
    }
    int i = 0;
    for (auto _ : a_roState) {
        oLog.log(entry(++i));
        if (oLog.isError()) {
            fail(a_roState, "an append failed");
            return;
        }
    }
    if (oLog.getNumberOfMessages() != i + 1) {
        fail(a_roState, "the log lost entries");
        return;
    }
    a_roState.counters["fragments"] =
        double(QDir(NPlatform::path(oDir)).entryList({QStringLiteral("nox_*.log")}).size());
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_AppendEntry)->Unit(benchmark::kMicrosecond);

void BM_OpenLog10000(benchmark::State& a_roState)
{
    if (!bigLog()) {
        fail(a_roState, "the log of 10,000 entries cannot be written");
        return;
    }
    for (auto _ : a_roState) {
        CPersistentLog oLog(g_oBIG_LOG, 0, 0, g_oKEY, 0);
        if (!oLog.init() || oLog.getNumberOfMessages() != g_iENTRIES) {
            fail(a_roState, "the log does not open whole");
            return;
        }
    }
}
BENCHMARK(BM_OpenLog10000)->Unit(benchmark::kMicrosecond);

// What the page asks for when it opens: the newest 1,000 entries in index order, from a log just opened.
void BM_ReadNewest1000(benchmark::State& a_roState)
{
    if (!openBigLog(a_roState))
        return;
    for (auto _ : a_roState) {
        CPersistentLog oFresh(g_oBIG_LOG, 0, 0, g_oKEY, 0);
        if (!oFresh.init()) {
            fail(a_roState, "the log does not open");
            return;
        }
        TLogMessage tMessage;
        for (int i = g_iENTRIES - 1000; i < g_iENTRIES; ++i) {
            if (!oFresh.readMessage(i, tMessage) || tMessage.time != entry(i).time) {
                fail(a_roState, "an entry does not read back");
                return;
            }
        }
    }
}
BENCHMARK(BM_ReadNewest1000)->Unit(benchmark::kMillisecond);

// One entry anywhere in the log (a filter's period start), the read fragment elsewhere.
void BM_ReadRandomEntry(benchmark::State& a_roState)
{
    const std::unique_ptr<CPersistentLog> poLog = openBigLog(a_roState);
    if (!poLog)
        return;
    TLogMessage tMessage;
    int i = 0;
    for (auto _ : a_roState) {
        i = (i + 3779) % g_iENTRIES;
        if (!poLog->readMessage(i, tMessage)) {
            fail(a_roState, "an entry does not read back");
            return;
        }
    }
}
BENCHMARK(BM_ReadRandomEntry)->Unit(benchmark::kMicrosecond);

// The filter's period of one day, from entry 8,000 on: its first and last entry found by time.
void BM_FindTimeRange(benchmark::State& a_roState)
{
    const std::unique_ptr<CPersistentLog> poLog = openBigLog(a_roState);
    if (!poLog)
        return;
    const QDateTime oStart = entry(8000).time;
    for (auto _ : a_roState) {
        if (poLog->findFirstIndexFrom(oStart) != 8000 || poLog->findLastIndexUntil(oStart.addDays(1)) != 8144) {
            fail(a_roState, "the period is not found");
            return;
        }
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
    return g_bFailed ? 1 : 0;
}
