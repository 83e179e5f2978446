// A command run of /bin/true in a program holding 512 MiB of written memory (more than the panel, whose page
// tables a fork copies), while a second thread keeps writing to that memory as the GUI thread does through its
// start: CCommandRunner::run (posix_spawn of the supervisor program, which forks the tool) against QProcess's start
// (a fork of the whole program, then exec) as the anchor. Counters: the writing thread's longest wait between two
// pages (the stall a start causes) and its pages written per run.
#include "commandrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t g_uBYTES = std::size_t(512) << 20;
constexpr std::size_t g_uPAGE = 4096;

// Writes one byte a page over the memory, round after round, noting the longest gap between two writes.
class CWriter
{
public:
    CWriter() : m_oMemory(g_uBYTES, 1)
    {
        m_oThread = std::thread([this]() {
            QElapsedTimer oTimer;
            oTimer.start();
            qint64 iLast = oTimer.nsecsElapsed();
            std::size_t uAt = 0;
            while (!m_bStop.load(std::memory_order_relaxed)) {
                m_oMemory[uAt] = char(m_oMemory[uAt] + 1);
                uAt = (uAt + g_uPAGE) % g_uBYTES;
                m_iPages.fetch_add(1, std::memory_order_relaxed);
                const qint64 iNow = oTimer.nsecsElapsed();
                qint64 iMax = m_iMaxGapNs.load(std::memory_order_relaxed);
                if (iNow - iLast > iMax)
                    m_iMaxGapNs.store(iNow - iLast, std::memory_order_relaxed);
                iLast = iNow;
            }
        });
    }
    ~CWriter()
    {
        m_bStop.store(true);
        m_oThread.join();
    }
    void reset()
    {
        m_iMaxGapNs.store(0);
        m_iPages.store(0);
    }
    double maxGapMs() const { return double(m_iMaxGapNs.load()) / 1e6; }
    double pages() const { return double(m_iPages.load()); }

private:
    std::vector<char> m_oMemory;
    std::thread m_oThread;
    std::atomic<bool> m_bStop{false};
    std::atomic<qint64> m_iMaxGapNs{0};
    std::atomic<qint64> m_iPages{0};
};

CWriter* g_poWriter = nullptr;

template <typename TRun>
void measure(benchmark::State& a_roState, TRun a_fnRun)
{
    double dWorstGap = 0;
    double dPages = 0;
    for (auto _ : a_roState) {
        g_poWriter->reset();
        if (!a_fnRun()) {
            a_roState.SkipWithError("the run failed");
            return;
        }
        dWorstGap = std::max(dWorstGap, g_poWriter->maxGapMs());
        dPages += g_poWriter->pages();
    }
    a_roState.counters["writer_max_gap_ms"] = dWorstGap;
    a_roState.counters["writer_pages_per_run"] = dPages / double(a_roState.iterations());
}

void BM_QProcessStart(benchmark::State& a_roState)
{
    measure(a_roState, []() {
        QProcess oProcess;
        oProcess.start(QStringLiteral("/bin/true"), QStringList());
        return oProcess.waitForFinished(10000) && oProcess.exitCode() == 0;
    });
}
BENCHMARK(BM_QProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_CommandRunnerRun(benchmark::State& a_roState)
{
    measure(a_roState, []() { return NPlatform::CCommandRunner::run(QStringLiteral("/bin/true"), {}).ok(); });
}
BENCHMARK(BM_CommandRunnerRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    CWriter oWriter;
    g_poWriter = &oWriter;
    benchmark::RunSpecifiedBenchmarks();
    g_poWriter = nullptr;
    return 0;
}
