#pragma once
// The anchor of the reader benchmarks: `wc -l` on the same file, run in the same benchmark.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

// Runs a_fRead per iteration and `wc -l a_oFile` beside it (outside the timing): the fastest of the repeats of
// each and their ratio as counters (the machine may be loaded; the ratio is the figure).
template <typename TRead>
void readAgainstWc(benchmark::State& a_roState, const QString& a_oFile, qint64 a_iLines, TRead a_fRead)
{
    double dReaderMs = 1e300;
    double dWcMs = 1e300;
    for (auto _ : a_roState) {
        QElapsedTimer oTimer;
        oTimer.start();
        a_fRead();
        dReaderMs = qMin(dReaderMs, oTimer.nsecsElapsed() / 1e6);
        a_roState.PauseTiming();
        QProcess oWc;
        oTimer.start();
        oWc.start(QStringLiteral("wc"), {QStringLiteral("-l"), a_oFile});
        oWc.waitForFinished(-1);
        dWcMs = qMin(dWcMs, oTimer.nsecsElapsed() / 1e6);
        a_roState.ResumeTiming();
    }
    a_roState.SetItemsProcessed(a_roState.iterations() * a_iLines);
    a_roState.counters["reader_min_ms"] = dReaderMs;
    a_roState.counters["wc_min_ms"] = dWcMs;
    a_roState.counters["x_wc"] = dReaderMs / dWcMs;
}
