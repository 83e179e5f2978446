#pragma once
// The anchor of the reader benchmarks: `wc -l` on the same file, run in the same benchmark as a plain child
// process (posix_spawnp and waitpid, as a shell starts it), so no process class of the toolkit adds its own cost.
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Milliseconds `wc -l a_oFile` took from spawn to exit, its output to /dev/null; negative when it failed.
inline double timeWcLines(const QString& a_oFile)
{
    const QByteArray oFile = QFile::encodeName(a_oFile);
    char acWc[] = "wc";
    char acLines[] = "-l";
    char* apcArgs[] = { acWc, acLines, const_cast<char*>(oFile.constData()), nullptr };
    posix_spawn_file_actions_t oActions;
    posix_spawn_file_actions_init(&oActions);
    posix_spawn_file_actions_addopen(&oActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer oTimer;
    oTimer.start();
    pid_t iPid = 0;
    const int iError = posix_spawnp(&iPid, "wc", &oActions, nullptr, apcArgs, environ);
    posix_spawn_file_actions_destroy(&oActions);
    if (iError != 0) {
        return -1;
    }
    int iStatus = 0;
    while (waitpid(iPid, &iStatus, 0) < 0) {
    }
    const double f64Ms = oTimer.nsecsElapsed() / 1e6;
    return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 ? f64Ms : -1;
}

// The median of a_roTimes (sorted in place); 0 for none.
inline double medianMs(std::vector<double>& a_roTimes)
{
    if (a_roTimes.empty()) {
        return 0;
    }
    std::sort(a_roTimes.begin(), a_roTimes.end());
    const size_t uHalf = a_roTimes.size() / 2;
    return a_roTimes.size() % 2 ? a_roTimes[uHalf] : (a_roTimes[uHalf - 1] + a_roTimes[uHalf]) / 2;
}

// Gives the memory the program has freed back to the system, so the next read faults its pages in as a program's
// first read does (the viewer keeps freed memory for its next recording).
inline void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Keeps the calling thread, and the programs it starts, on the processor it runs on until destroyed. The virtual
// processors of a shared machine differ in speed (here by up to 1.6 times, `wc -l` included): a reader timed on one
// against its anchor on another gives a ratio of the two processors, not of the two programs.
class CSameProcessor
{
public:
    CSameProcessor()
    {
        const int iCpu = sched_getcpu();
        m_bPinned = iCpu >= 0 && sched_getaffinity(0, sizeof(m_oBefore), &m_oBefore) == 0;
        if (m_bPinned) {
            cpu_set_t oOne;
            CPU_ZERO(&oOne);
            CPU_SET(iCpu, &oOne);
            m_bPinned = sched_setaffinity(0, sizeof(oOne), &oOne) == 0;
        }
    }
    ~CSameProcessor()
    {
        if (m_bPinned) {
            sched_setaffinity(0, sizeof(m_oBefore), &m_oBefore);
        }
    }
    CSameProcessor(const CSameProcessor&) = delete;
    CSameProcessor& operator=(const CSameProcessor&) = delete;

private:
    cpu_set_t m_oBefore;
    bool m_bPinned = false;
};

// Runs a_fRead per iteration and `wc -l a_oFile` right after it (outside the timing), both on one processor, so both
// see the same load and the same processor: the fastest and the median of the repeats of each and their ratios as
// counters (the machine may be loaded; the ratio is the figure). a_fRead returns the samples it read, which must be
// the lines of the file: a reader that read nothing has not done the work.
template <typename TRead>
void readAgainstWc(benchmark::State& a_roState, const QString& a_oFile, qint64 a_iLines, TRead a_fRead)
{
    std::vector<double> oReaderMs;
    std::vector<double> oWcMs;
    const CSameProcessor oProcessor;
    for (auto _ : a_roState) {
        // wc has no memory to fault in; the reader's first read in a program has all of it.
        releaseFreedMemory();
        QElapsedTimer oTimer;
        oTimer.start();
        const qint64 i64Samples = a_fRead();
        oReaderMs.push_back(oTimer.nsecsElapsed() / 1e6);
        a_roState.PauseTiming();
        if (i64Samples != a_iLines) {
            a_roState.SkipWithError("the reader did not read every line");
            break;
        }
        const double f64Wc = timeWcLines(a_oFile);
        if (f64Wc < 0) {
            a_roState.SkipWithError("wc -l failed");
            break;
        }
        oWcMs.push_back(f64Wc);
        a_roState.ResumeTiming();
    }
    if (oWcMs.empty()) {
        return;
    }
    a_roState.SetItemsProcessed(a_roState.iterations() * a_iLines);
    const double f64ReaderMin = *std::min_element(oReaderMs.begin(), oReaderMs.end());
    const double f64WcMin = *std::min_element(oWcMs.begin(), oWcMs.end());
    const double f64ReaderMedian = medianMs(oReaderMs);
    const double f64WcMedian = medianMs(oWcMs);
    a_roState.counters["reader_min_ms"] = f64ReaderMin;
    a_roState.counters["reader_median_ms"] = f64ReaderMedian;
    a_roState.counters["wc_min_ms"] = f64WcMin;
    a_roState.counters["wc_median_ms"] = f64WcMedian;
    a_roState.counters["x_wc"] = f64ReaderMin / f64WcMin;
    a_roState.counters["x_wc_median"] = f64ReaderMedian / f64WcMedian;
}
