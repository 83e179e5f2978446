#pragma once

// The frame of a benchmark program that shows widgets as the panel does, offscreen.

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

// One run of a row that shows pages: a single pass, timed by the wall clock, in milliseconds.
#define QUILLORIN_BENCH_SHOWN(NAME) BENCHMARK(NAME)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond)

namespace NBench {

// The program's main: one offscreen application for the whole run. a_fnRun runs the benchmarks with what they
// share set up around them and gives the exit code; without it they run alone.
template <typename TRun>
int runShowingWidgets(int& a_riArgc, char** a_ppcArgv, TRun&& a_fnRun)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication oApp(a_riArgc, a_ppcArgv);
    benchmark::Initialize(&a_riArgc, a_ppcArgv);
    return a_fnRun();
}

inline int runShowingWidgets(int& a_riArgc, char** a_ppcArgv)
{
    return runShowingWidgets(a_riArgc, a_ppcArgv, [] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

} // namespace NBench
