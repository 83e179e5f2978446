// The ignition logger's cost per received live-value set of a controller with 24 outputs (two banks of 12):
// speed, global timing, the firing angles and the secondary voltages of both banks, as the handler's signals
// deliver them. "Moving": every value leaves its deadband, so each set buffers 50 lines, and the buffers go to
// the card whenever one passes its limit (amortised here). "Steady": nothing leaves its deadband, no line.
// Each slot takes the time since the recording start in UTC, so no time-zone lookup is made per set (without TZ in
// the environment the C library re-reads the zone file on every local-time conversion); run once with and once
// without TZ=UTC to compare, the two steady figures should match.
#include "communication/logger/ryxlogger.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int g_iPER_BANK = 12;

NCommunication::NCANopen::TOutputConfiguration layout()
{
    NCommunication::NCANopen::TOutputConfiguration oConfig;
    oConfig.m_u8Valid = 1;
    oConfig.m_u8NamedOutputs = 1;
    oConfig.m_u8OutputCount = 2 * g_iPER_BANK;
    oConfig.m_u8BankMode = 2;
    oConfig.m_u8OutputsA = g_iPER_BANK;
    oConfig.m_u8OutputsB = g_iPER_BANK;
    for (int i = 0; i < g_iPER_BANK; ++i) {
        oConfig.m_au8OutputA.append(TUint8(i));
        oConfig.m_au8OutputB.append(TUint8(i));
        oConfig.m_au16NameIndexA.append(TUint16(i));
        oConfig.m_au16NameIndexB.append(TUint16(g_iPER_BANK + i));
    }
    for (int i = 0; i < 2 * g_iPER_BANK; ++i) {
        NCommunication::NCANopen::TOutputName oName{};
        oName[0] = 'Z';
        oName[1] = char('A' + i);
        oConfig.m_aoNames.append(oName);
    }
    return oConfig;
}

void run(benchmark::State& a_roState, bool a_bMoving)
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(oRoot.path() + QStringLiteral("/media/mmcblk1p1"));
    const NCommunication::NCANopen::TOutputConfiguration oConfig = layout();
    {
        NCommunication::NLogger::CRyxLogger oLogger(NCommunication::NLogger::eLOG_RYX5_PLUS, 5, &oConfig);
        QVector<TFloat32> af32Angles(g_iPER_BANK), af32Volts(g_iPER_BANK);
        int iSet = 0;
        for (auto _ : a_roState) {
            // Moving: alternate between two states further apart than every deadband.
            const int iPhase = a_bMoving ? (iSet++ & 1) : 0;
            for (int i = 0; i < g_iPER_BANK; ++i) {
                af32Angles[i] = 20.0f + i * 0.1f + iPhase;
                af32Volts[i] = 15.0f + i * 0.2f + 2 * iPhase;
            }
            oLogger.onSpeed(TUint16(1500 + 20 * iPhase));
            oLogger.onGlobalTiming(22.0f + iPhase);
            oLogger.onFiringAnglesA(af32Angles);
            oLogger.onFiringAnglesB(af32Angles);
            oLogger.onVoltagesA(af32Volts);
            oLogger.onVoltagesB(af32Volts);
        }
        a_roState.SetItemsProcessed(a_roState.iterations());
    }
    NPlatform::CPaths::setRoot(QString());
}

void BM_RyxLoggerLiveSetMoving(benchmark::State& a_roState)
{
    run(a_roState, true);
}
BENCHMARK(BM_RyxLoggerLiveSetMoving)->Unit(benchmark::kMicrosecond);

void BM_RyxLoggerLiveSetSteady(benchmark::State& a_roState)
{
    run(a_roState, false);
}
BENCHMARK(BM_RyxLoggerLiveSetSteady)->Unit(benchmark::kMicrosecond);

} // namespace

// The logger's timers need an application object (they never fire here: no event loop runs).
int main(int argc, char** argv)
{
    QCoreApplication oApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
