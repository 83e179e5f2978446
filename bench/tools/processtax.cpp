// processtax <supervisor> <tool>: what two tool runs cost a busy thread that runs beside them, as the panel's GUI
// thread runs beside the EEPROM tool's two runs during its start. A fixed piece of work (fresh pages written, with
// arithmetic between them) is timed alone, while two runs of "<supervisor> <tool>" start from threads of this
// process (posix_spawn, as CCommandRunner starts them), and while a helper process started beforehand starts them.
// Four threads stay busy beside the work, as the panel's start has threads on other cores. Medians in ms.
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int g_iROUNDS = 15;
constexpr int g_iPAGES = 3000;
constexpr long g_lPAGE = 4096;

char* g_pcSupervisor = nullptr;
char* g_pcTool = nullptr;
std::atomic<bool> g_bStop{false};

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void runOnce()
{
    char* apcArgv[] = {g_pcSupervisor, g_pcTool, nullptr};
    pid_t iPid = 0;
    if (::posix_spawn(&iPid, g_pcSupervisor, nullptr, nullptr, apcArgv, environ) == 0)
        ::waitpid(iPid, nullptr, 0);
}

double timedWork()
{
    char* pcMemory = static_cast<char*>(
        ::mmap(nullptr, g_iPAGES * g_lPAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    volatile double dSum = 0;
    const double dStart = nowMs();
    for (int i = 0; i < g_iPAGES; ++i) {
        pcMemory[i * g_lPAGE] = 1;
        for (int j = 0; j < 3000; ++j)
            dSum = dSum + j;
    }
    const double dTook = nowMs() - dStart;
    ::munmap(pcMemory, g_iPAGES * g_lPAGE);
    return dTook;
}

double median(std::vector<double> a_oValues)
{
    std::sort(a_oValues.begin(), a_oValues.end());
    return a_oValues[a_oValues.size() / 2];
}

// 0: no runs; 1: two runs from threads of this process; 2: two runs by the helper (a byte each way).
double measure(int a_iMode, int a_iRequest, int a_iAnswer)
{
    std::vector<double> oTimes;
    for (int iRound = 0; iRound < g_iROUNDS; ++iRound) {
        std::vector<std::thread> oRuns;
        if (a_iMode == 1) {
            for (int i = 0; i < 2; ++i)
                oRuns.emplace_back(runOnce);
        } else if (a_iMode == 2) {
            const char cAsk = 1;
            if (::write(a_iRequest, &cAsk, 1) != 1)
                return -1;
        }
        oTimes.push_back(timedWork());
        for (std::thread& roRun : oRuns)
            roRun.join();
        char cDone = 0;
        if (a_iMode == 2 && ::read(a_iAnswer, &cDone, 1) != 1)
            return -1;
        ::usleep(20000);
    }
    return median(oTimes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: processtax <supervisor> <tool>\n");
        return 2;
    }
    g_pcSupervisor = argv[1];
    g_pcTool = argv[2];
    int aiRequest[2];
    int aiAnswer[2];
    if (::pipe(aiRequest) != 0 || ::pipe(aiAnswer) != 0)
        return 1;
    // The helper is made before this process grows or starts threads: a small copy that only starts runs.
    const pid_t iHelper = ::fork();
    if (iHelper == 0) {
        ::close(aiRequest[1]);
        ::close(aiAnswer[0]);
        // Each request: two runs at once, then one byte back.
        char c = 0;
        while (::read(aiRequest[0], &c, 1) == 1) {
            std::thread oRun(runOnce);
            runOnce();
            oRun.join();
            if (::write(aiAnswer[1], &c, 1) != 1)
                break;
        }
        ::_exit(0);
    }
    ::close(aiRequest[0]);
    ::close(aiAnswer[1]);
    std::vector<std::thread> oBusy;
    for (int i = 0; i < 4; ++i)
        oBusy.emplace_back([]() {
            volatile double dSum = 0;
            while (!g_bStop.load(std::memory_order_relaxed)) {
                for (int j = 0; j < 100000; ++j)
                    dSum = dSum + j;
                ::usleep(200);
            }
        });
    const double dAlone = measure(0, aiRequest[1], aiAnswer[0]);
    const double dHere = measure(1, aiRequest[1], aiAnswer[0]);
    const double dHelper = measure(2, aiRequest[1], aiAnswer[0]);
    const double dAloneAgain = measure(0, aiRequest[1], aiAnswer[0]);
    g_bStop.store(true);
    for (std::thread& roThread : oBusy)
        roThread.join();
    ::close(aiRequest[1]);
    ::waitpid(iHelper, nullptr, 0);
    std::printf("work alone %.1f ms (again at the end %.1f ms); with two runs started by this process %.1f ms; "
                "by another process %.1f ms\n",
                dAlone, dAloneAgain, dHere, dHelper);
    return 0;
}
