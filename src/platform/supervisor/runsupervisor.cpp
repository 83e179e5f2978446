#include "runsupervisor.h"

#include <cerrno>
#include <initializer_list>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace NPlatform {

namespace {

// Quiet rounds the supervisor goes on killing after the tool has ended before it gives up on what it cannot kill.
constexpr int g_iGIVE_UP_ROUNDS = 25;
constexpr long g_lROUND_NS = 100L * 1000 * 1000;

struct TDirEntry64
{
    std::uint64_t m_uInode;
    std::int64_t m_iOffset;
    unsigned short m_uRecordLength;
    unsigned char m_ucType;
    char m_acName[1];
};

// The parent pid in "/proc/<pid>/stat", or -1. The name in brackets may hold anything, so the field is counted
// from the last ')'.
pid_t parentOf(const char* a_pcPid)
{
    char acPath[64] = "/proc/";
    int iAt = 6;
    for (const char* pc = a_pcPid; *pc != '\0' && iAt < 50; ++pc)
        acPath[iAt++] = *pc;
    const char acStat[] = "/stat";
    for (const char c : acStat)
        acPath[iAt++] = c;
    const int iFd = ::open(acPath, O_RDONLY | O_CLOEXEC);
    if (iFd < 0)
        return -1;
    char acStatText[512];
    const ssize_t iRead = ::read(iFd, acStatText, sizeof(acStatText) - 1);
    ::close(iFd);
    if (iRead <= 0)
        return -1;
    int iClose = -1;
    for (int i = 0; i < iRead; ++i)
        if (acStatText[i] == ')')
            iClose = i;
    // ") S 1234 ..."
    int i = iClose + 1;
    if (iClose < 0 || i + 3 >= iRead)
        return -1;
    while (i < iRead && acStatText[i] == ' ')
        ++i;
    ++i; // the state
    while (i < iRead && acStatText[i] == ' ')
        ++i;
    pid_t iParent = 0;
    bool bDigits = false;
    for (; i < iRead && acStatText[i] >= '0' && acStatText[i] <= '9'; ++i) {
        iParent = iParent * 10 + (acStatText[i] - '0');
        bDigits = true;
    }
    return bDigits ? iParent : -1;
}

// SIGKILL to every process whose parent is this one: what the tool left behind came back here when its parent
// ended.
void killChildren()
{
    const pid_t iSelf = ::getpid();
    const int iDir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iDir < 0)
        return;
    alignas(8) char acBuffer[4096];
    for (;;) {
        const long iRead = ::syscall(SYS_getdents64, iDir, acBuffer, sizeof(acBuffer));
        if (iRead <= 0)
            break;
        for (long iAt = 0; iAt < iRead;) {
            const auto* poEntry = reinterpret_cast<const TDirEntry64*>(acBuffer + iAt);
            iAt += poEntry->m_uRecordLength;
            const char* pcName = poEntry->m_acName;
            if (pcName[0] < '1' || pcName[0] > '9')
                continue;
            pid_t iPid = 0;
            bool bNumber = true;
            for (const char* pc = pcName; *pc != '\0'; ++pc) {
                if (*pc < '0' || *pc > '9') {
                    bNumber = false;
                    break;
                }
                iPid = iPid * 10 + (*pc - '0');
            }
            if (bNumber && iPid != iSelf && parentOf(pcName) == iSelf)
                ::kill(iPid, SIGKILL);
        }
    }
    ::close(iDir);
}

[[noreturn]] void endAs(int a_iStatus)
{
    if (WIFSIGNALED(a_iStatus)) {
        const int iSignal = WTERMSIG(a_iStatus);
        const struct rlimit oNoCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &oNoCore);
        struct sigaction oDefault {};
        oDefault.sa_handler = SIG_DFL;
        ::sigaction(iSignal, &oDefault, nullptr);
        sigset_t oOne;
        ::sigemptyset(&oOne);
        ::sigaddset(&oOne, iSignal);
        ::sigprocmask(SIG_UNBLOCK, &oOne, nullptr);
        ::kill(::getpid(), iSignal);
        ::_exit(128 + iSignal);
    }
    ::_exit(WIFEXITED(a_iStatus) ? WEXITSTATUS(a_iStatus) : 255);
}

// Blocked before the tool starts, so no SIGCHLD or stop request can slip between a look and the wait.
sigset_t blockWaitedSignals(sigset_t& a_roOldMask)
{
    sigset_t oWaitFor;
    ::sigemptyset(&oWaitFor);
    for (const int iSignal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP})
        ::sigaddset(&oWaitFor, iSignal);
    ::sigprocmask(SIG_BLOCK, &oWaitFor, &a_roOldMask);
    // Orphans of the tool come back here instead of going to init; without it only its group can be ended. A
    // child does not inherit it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    return oWaitFor;
}

// The parent's end comes as SIGTERM (blocked by now, so it waits for the supervisor's loop); false when the parent
// is gone already, before the signal could be asked for.
bool endWithParent(pid_t a_iParent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
    return ::getppid() == a_iParent;
}

// The supervisor's part once the tool a_iTool runs: never returns.
[[noreturn]] void supervise(pid_t a_iTool, const sigset_t& a_roWaitFor)
{
    ::setpgid(a_iTool, a_iTool);

    // The supervisor never execs: signal handlers and descriptors it was given (a start pipe a caller waits on
    // among them) must not act or stay open here.
    for (int iSignal = 1; iSignal < NSIG; ++iSignal) {
        if (iSignal == SIGKILL || iSignal == SIGSTOP)
            continue;
        struct sigaction oDefault {};
        oDefault.sa_handler = SIG_DFL;
        ::sigaction(iSignal, &oDefault, nullptr);
    }
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0) {
        struct rlimit oFiles {};
        const rlim_t uMax = ::getrlimit(RLIMIT_NOFILE, &oFiles) == 0 && oFiles.rlim_cur < 65536 ? oFiles.rlim_cur
                                                                                                 : 65536;
        for (rlim_t uFd = 3; uFd < uMax; ++uFd)
            ::close(int(uFd));
    }

    int iToolStatus = 0;
    bool bToolEnded = false;
    bool bStop = false;
    int iRounds = 0;
    for (;;) {
        bool bChildrenLeft = true;
        for (;;) {
            int iStatus = 0;
            const pid_t iEnded = ::waitpid(-1, &iStatus, WNOHANG);
            if (iEnded == a_iTool) {
                iToolStatus = iStatus;
                bToolEnded = true;
            } else if (iEnded == 0) {
                break;
            } else if (iEnded < 0) {
                if (errno == EINTR)
                    continue;
                bChildrenLeft = false;
                break;
            }
        }
        if (bToolEnded && !bChildrenLeft)
            break;
        if (bToolEnded || bStop) {
            ::kill(-a_iTool, SIGKILL);
            killChildren();
        }
        const struct timespec oRound = {0, g_lROUND_NS};
        const int iSignal = ::sigtimedwait(&a_roWaitFor, nullptr, &oRound);
        if (iSignal == SIGTERM || iSignal == SIGINT || iSignal == SIGHUP)
            bStop = true;
        // Something that cannot be killed (another user's program) must not keep the run from ending.
        if (iSignal < 0 && bToolEnded && ++iRounds > g_iGIVE_UP_ROUNDS)
            break;
    }
    endAs(iToolStatus);
}

} // namespace

void superviseInChild(pid_t a_iParent)
{
    sigset_t oOldMask;
    const sigset_t oWaitFor = blockWaitedSignals(oOldMask);
    if (!endWithParent(a_iParent))
        ::_exit(126);
    const pid_t iTool = ::fork();
    if (iTool <= 0) {
        // The tool (or, without a fork, this process running it unsupervised), in a process group of its own.
        if (iTool == 0)
            ::setpgid(0, 0);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
        ::sigprocmask(SIG_SETMASK, &oOldMask, nullptr);
        return;
    }
    supervise(iTool, oWaitFor);
}

int superviseSpawned(char* const* a_apcArgv, pid_t a_iParent)
{
    sigset_t oOldMask;
    const sigset_t oWaitFor = blockWaitedSignals(oOldMask);
    if (!endWithParent(a_iParent))
        return ESRCH;
    // posix_spawn shares this process's memory until the tool's exec instead of copying it as a fork does: on a
    // virtual machine every page table made and every page copied slows the panel's own threads beside the run.
    posix_spawnattr_t oAttributes;
    ::posix_spawnattr_init(&oAttributes);
    ::posix_spawnattr_setflags(&oAttributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    ::posix_spawnattr_setpgroup(&oAttributes, 0);
    ::posix_spawnattr_setsigmask(&oAttributes, &oOldMask);
    pid_t iTool = -1;
    const int iError = ::posix_spawn(&iTool, a_apcArgv[0], nullptr, &oAttributes, a_apcArgv, environ);
    ::posix_spawnattr_destroy(&oAttributes);
    if (iError != 0) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
        ::sigprocmask(SIG_SETMASK, &oOldMask, nullptr);
        return iError;
    }
    supervise(iTool, oWaitFor);
}

} // namespace NPlatform
