// Cost of the process-signal dispatcher's hot paths: the NOx monitor and the I/O devices' process-data
// callbacks write, pages and the counters read.
#include "core/services/dispatcher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdint>

using NCore::CDispatcher;

namespace {

// Writes the table entries directly instead of going through detach_writer. The benchmark library
// may call a benchmark function several times while it settles on an iteration count, so each call
// that uses this starts from entries with no writer, value 0 and no override. BM_Write_Threads
// does not call it, since its threads share the table.
void resetTable()
{
    for (auto& rEntry : CDispatcher::m_disp_table) {
        rEntry.m_poWriter = nullptr;
        rEntry.m_uValue = 0;
        rEntry.m_bOverride = false;
    }
}

void BM_Write_NoReceiver(benchmark::State& a_rState)
{
    resetTable();
    QObject oWriter;
    CDispatcher* poDispatcher = CDispatcher::getInstance();
    poDispatcher->attach_writer(&oWriter, NCore::NOX1_OPER_HOURE);
    uint32_t uValue = 0;
    // The pre-increment gives each write a value different from the one before it.
    for (auto _ : a_rState)
        benchmark::DoNotOptimize(poDispatcher->write(&oWriter, NCore::NOX1_OPER_HOURE, ++uValue));
    poDispatcher->detach_writer(&oWriter, 0);
}
BENCHMARK(BM_Write_NoReceiver);

// The usual case: an I/O module output follows the entry through a queued connection.
void BM_Write_QueuedReceiver(benchmark::State& a_rState)
{
    resetTable();
    QObject oWriter;
    QObject oReceiver;
    CDispatcher* poDispatcher = CDispatcher::getInstance();
    poDispatcher->attach_writer(&oWriter, NCore::QLX_WARNING_OUT);
    // With a queued connection an emission only posts an event; the empty lambda runs later,
    // inside processEvents.
    QObject::connect(poDispatcher, &CDispatcher::changed, &oReceiver, [](int, uint32_t) {}, Qt::QueuedConnection);
    int64_t iWrites = 0;
    for (auto _ : a_rState) {
        // The low bit of the counter alternates 0, 1, 0, 1, so consecutive writes carry opposite
        // states.
        poDispatcher->writeDigital(&oWriter, NCore::QLX_WARNING_OUT, iWrites & 1);
        // Deliver in batches so the event queue does not grow without bound.
        if ((++iWrites & 1023) == 0) {
            // Reached after writes 1024, 2048 and so on; pausing keeps the delivery cost out of
            // the measured time.
            a_rState.PauseTiming();
            QCoreApplication::processEvents();
            a_rState.ResumeTiming();
        }
    }
    // Delivers what is left of the last partial batch, at most 1023 writes, while oReceiver still
    // exists.
    QCoreApplication::processEvents();
    QObject::disconnect(poDispatcher, &CDispatcher::changed, &oReceiver, nullptr);
    poDispatcher->detach_writer(&oWriter, 0);
}
BENCHMARK(BM_Write_QueuedReceiver);

void BM_WriteScaled(benchmark::State& a_rState)
{
    resetTable();
    QObject oWriter;
    CDispatcher* poDispatcher = CDispatcher::getInstance();
    poDispatcher->attach_writer(&oWriter, NCore::NOX1_ACTUAL_OUT);
    double dValue = 0.0;
    for (auto _ : a_rState) {
        dValue += 0.37;
        // The sweep climbs in steps of 0.37 and restarts after about 676 steps, so it covers
        // values below and above the 200.0 passed to writeScaled.
        if (dValue > 250.0)
            dValue = 0.0;
        benchmark::DoNotOptimize(poDispatcher->writeScaled(&oWriter, NCore::NOX1_ACTUAL_OUT, dValue, 200.0, 0.0));
    }
    poDispatcher->detach_writer(&oWriter, 0);
}
BENCHMARK(BM_WriteScaled);

void BM_Read(benchmark::State& a_rState)
{
    uint32_t uSum = 0;
    int iId = 1;
    for (auto _ : a_rState) {
        uSum += CDispatcher::read(iId);
        // Cycles through ids 1 to 22, then returns to 1.
        iId = iId == 22 ? 1 : iId + 1;
    }
    // Using the sum after the loop keeps the compiler from discarding the reads; unsigned
    // wraparound is harmless here.
    benchmark::DoNotOptimize(uSum);
}
BENCHMARK(BM_Read);

void BM_ReadScaled(benchmark::State& a_rState)
{
    double dSum = 0.0;
    for (auto _ : a_rState)
        dSum += CDispatcher::readScaled(NCore::NOX1_LOAD_IN);
    benchmark::DoNotOptimize(dSum);
}
BENCHMARK(BM_ReadScaled);

void BM_GetId(benchmark::State& a_rState)
{
    // Built once outside the loop, so only the lookup is timed.
    const QString oIdentifier = QStringLiteral("NOX2_TEMP_HOURE");
    for (auto _ : a_rState)
        benchmark::DoNotOptimize(CDispatcher::getId(oIdentifier));
}
BENCHMARK(BM_GetId);

// Several threads, each the writer of its own entry, writing at once (the CANopen, counter and NOx threads).
QObject g_aoWriters[4];
void BM_Write_Threads(benchmark::State& a_rState)
{
    // Thread indexes start at 0, so four threads use four consecutive ids beginning at
    // NOX1_OPER_HOURE.
    const int iId = NCore::NOX1_OPER_HOURE + a_rState.thread_index();
    CDispatcher* poDispatcher = CDispatcher::getInstance();
    // Repeated runs (1, 2, 4 threads) find the entry still held by the same writer.
    QObject* poMine = &g_aoWriters[a_rState.thread_index()];
    // A refused attach is accepted when the entry already holds this thread's own writer.
    if (!poDispatcher->attach_writer(poMine, iId) && CDispatcher::m_disp_table[iId].m_poWriter.load() != poMine) {
        a_rState.SkipWithError("entry held by another writer");
        return;
    }
    uint32_t uValue = 0;
    for (auto _ : a_rState) {
        benchmark::DoNotOptimize(
            poDispatcher->write(&g_aoWriters[a_rState.thread_index()], static_cast<NCore::EDisEnum>(iId), ++uValue));
        // All threads read this same entry while each writes its own.
        benchmark::DoNotOptimize(CDispatcher::read(NCore::NOX1_LOAD_IN));
    }
}
// The thread count must not exceed 4, the size of g_aoWriters, which is indexed by thread.
BENCHMARK(BM_Write_Threads)->Threads(1)->Threads(2)->Threads(4);

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before the benchmarks run, because BM_Write_QueuedReceiver
    // calls processEvents.
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
