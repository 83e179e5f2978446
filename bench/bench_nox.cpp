// The NOx evaluation runs once a second per engine in the GUI thread of a slow ARM panel, and at midnight the
// whole day file (8640 records) is verified and compressed into one archive record in the same thread.
#include "noxengine.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

struct TSetup
{
    QTemporaryDir m_oRoot;
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 6, 10), QTime(10, 0), Qt::OffsetFromUTC, 3600)};

    TSetup()
    {
        qInstallMessageHandler(silence);
        NPlatform::CPaths::setRoot(m_oRoot.path());
        QDir().mkpath(NNOX::CYearWrite::baseDir());
        NPlatform::setCurrentClock(&m_oClock);
        NNOX::NNoxLog::setObserver([](int, const QString&, int, bool) {});
    }
};

TSetup& setup()
{
    static TSetup s_oSetup;
    return s_oSetup;
}

NNOX::CNoxEngineConfig loadBox()
{
    NNOX::CNoxEngineConfig oConfig;
    oConfig.m_i32Mode = NNOX::CNoxEngineConfig::eMode_LoadBox;
    oConfig.m_i16Simulation = 1;
    return oConfig;
}

} // namespace

// One tick of one engine in standard operation, day records queued every tenth tick (not written here).
static void BM_EngineTick(benchmark::State& a_roState)
{
    TSetup& oSetup = setup();
    NNOX::CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBox());
    int iTicks = 0;
    for (auto _ : a_roState)
    {
        oSetup.m_oClock.advanceMs(1000);
        oEngine.tick(1000);
        if (++iTicks % 600 == 0)
        {
            a_roState.PauseTiming();
            oEngine.dayWriter().flush();
            a_roState.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EngineTick);

// Verifying a full day file and appending its archive record.
static void BM_ArchiveOneDay(benchmark::State& a_roState)
{
    setup();
    NNOX::CNoxDateTime oDay;
    oDay.set(2024, 3, 1);
    {
        NNOX::CDayWrite oWriter(0, 1, NNOX::CYearWrite::baseDir());
        for (int i = 0; i < 8640; ++i)
        {
            NNOX::TNoxEngineData d;
            d.m_oTime = oDay;
            d.m_oTime += 10 * i;
            d.m_dT1 = 300;
            d.m_dMg = 100 + i % 7;
            d.m_oDayAverage.add(100);
            oWriter.addRecord(d);
        }
        oWriter.flush();
    }
    NNOX::CYearWrite oYear(0);
    oYear.setConfig(NNOX::CNoxEngineConfig());
    for (auto _ : a_roState)
    {
        a_roState.PauseTiming();
        QFile::remove(oYear.getFilePath(oDay));
        a_roState.ResumeTiming();
        NNOX::TYearTotals oTotals;
        benchmark::DoNotOptimize(oYear.CompressDay(oDay, oTotals));
    }
}
BENCHMARK(BM_ArchiveOneDay)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
