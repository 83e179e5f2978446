// The export thread converts the SD card's day files (8640 records each) into CSV files on a USB stick; a whole
// year is 365 of them. Figures: one full day file, and a year of day files one after the other. Wall-clock
// time: the work runs in the export thread while the caller waits.
#include "nox/export/noxdatacopy.h"

#include "nox/core/noxdayfile.h"
#include "nox/core/noxsettingsfile.h"
#include "nox/core/noxyearfile.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int iRECORDS_PER_DAY = 8640;
constexpr int iDAYS = 365;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

struct TSetup
{
    QTemporaryDir m_oRoot;
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 6, 10), QTime(23, 0), Qt::UTC)};
    QStringList m_oDayFiles;
    QString m_oYearFile;

    TSetup()
    {
        qInstallMessageHandler(silence);
        NPlatform::CPaths::setRoot(m_oRoot.path());
        NPlatform::setCurrentClock(&m_oClock);
        NNOX::NNoxLog::setObserver([](int, const QString&, int, bool) {});
        NNOX::TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("77"));
        const QString oBase = NNOX::CYearWrite::baseDir();
        QDir().mkpath(oBase);
        QDir().mkpath(NPlatform::path(QStringLiteral("/media/sda1")));

        // One full day written by the day writer; the year's other days are copies under their own names.
        NNOX::CNoxDateTime oFirst;
        oFirst.set(2025, 1, 1);
        {
            NNOX::CDayWrite oWriter(0, 77, oBase);
            for (int i = 0; i < iRECORDS_PER_DAY; ++i) {
                NNOX::TNoxEngineData d;
                d.m_oTime = oFirst;
                d.m_oTime += 10 * i;
                d.m_dT1 = 300 + i % 7;
                d.m_dT2 = 280.5;
                d.m_dNOx = 39.25;
                d.m_dO2 = 4.25;
                d.m_dMg = 120.5 + i % 13;
                d.m_dModeValue = 1013.25;
                d.m_bStandardOperation = true;
                d.m_oOperTime.m_u32Period = 10;
                d.m_oOperTime.m_u32Total = uint32_t(10 * i);
                oWriter.addRecord(d);
                if (oWriter.queueSize() >= 600)
                    oWriter.flush();
            }
            oWriter.flush();
        }
        const QString oFirstPath = NNOX::CDayWrite::getFilePath(oBase, oFirst, 0);
        m_oDayFiles << oFirstPath;
        NNOX::CYearWrite oYear(0);
        oYear.setSerial(77);
        NNOX::TYearTotals oTotals;
        oYear.CompressDay(oFirst, oTotals);
        for (int iDay = 1; iDay < iDAYS; ++iDay) {
            NNOX::CNoxDateTime oDay = oFirst;
            oDay.addDays(iDay);
            const QString oPath = NNOX::CDayWrite::getFilePath(oBase, oDay, 0);
            QFile::copy(oFirstPath, oPath);
            m_oDayFiles << oPath;
            oYear.CompressDay(oDay, oTotals);
        }
        m_oYearFile = NNOX::CYearWrite::getFilePath(oFirst, 0);
    }
};

TSetup& setup()
{
    static TSetup s_oSetup;
    return s_oSetup;
}

bool exportDay(NNOX::CNoxDataCopy& a_roCopy, const QString& a_oSource)
{
    if (!a_roCopy.startDayCsv(0, a_oSource, QStringLiteral("/media/sda1/day.csv")))
        return false;
    return a_roCopy.wait();
}

} // namespace

// One full day file (8640 records) to CSV.
static void BM_DayFileToCsv(benchmark::State& a_roState)
{
    TSetup& oSetup = setup();
    NNOX::CNoxDataCopy oCopy;
    for (auto _ : a_roState)
        benchmark::DoNotOptimize(exportDay(oCopy, oSetup.m_oDayFiles.first()));
    a_roState.SetItemsProcessed(a_roState.iterations() * iRECORDS_PER_DAY);
}
BENCHMARK(BM_DayFileToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full year: 365 day files to CSV, one command after the other as the export page runs them.
static void BM_YearOfDayFilesToCsv(benchmark::State& a_roState)
{
    TSetup& oSetup = setup();
    NNOX::CNoxDataCopy oCopy;
    for (auto _ : a_roState)
        for (const QString& roPath : oSetup.m_oDayFiles)
            benchmark::DoNotOptimize(exportDay(oCopy, roPath));
    a_roState.SetItemsProcessed(a_roState.iterations() * iRECORDS_PER_DAY * iDAYS);
}
BENCHMARK(BM_YearOfDayFilesToCsv)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The year archive (365 records) to CSV.
static void BM_YearArchiveToCsv(benchmark::State& a_roState)
{
    TSetup& oSetup = setup();
    NNOX::CNoxDataCopy oCopy;
    for (auto _ : a_roState) {
        oCopy.startYearCsv(0, oSetup.m_oYearFile, QStringLiteral("/media/sda1/year.csv"));
        oCopy.wait();
    }
    a_roState.SetItemsProcessed(a_roState.iterations() * iDAYS);
}
BENCHMARK(BM_YearArchiveToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
