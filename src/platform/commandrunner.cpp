#include "commandrunner.h"

#include "doormark.h"
#include "durablefile.h"
#include "paths.h"
#include "supervisor/runsupervisor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace NPlatform {

namespace {
std::atomic<bool> g_bTerminating{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
// How often a waiting command looks for a termination request.
constexpr int g_iPOLL_MS = 50;

const QStringList g_oSYSTEM_TOOLS = {QStringLiteral("tar"), QStringLiteral("bzip2"), QStringLiteral("openssl")};
const QStringList g_oROOT_BIN_DIRS = {QStringLiteral("/bin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                                      QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/bin"),
                                      QStringLiteral("/usr/local/sbin")};

// A run started with posix_spawn, which never copies this program's page tables (a fork of a large program stalls
// its threads while the kernel copies them, and every page written while the copy lives is copied once more). A run
// under a supervisor (run()) starts the program quillorin-supervisor with the tool's path and arguments: the
// supervisor leads a process group, the tool leads another, and whatever the tool leaves behind ends with the run.
// Without that program beside this one (an update that did not bring it) the run forks this program and the copy
// supervises the tool itself, at the old cost of the fork. A starter of a service (runStarter()) starts the tool
// itself, leading a group of its own.
class CSpawnedRun
{
public:
    // a_bSupervise false: a starter of a service, whose descendants are meant to stay (only its group goes on a
    // time-out).
    explicit CSpawnedRun(bool a_bSupervise) : m_bSupervise(a_bSupervise) {}
    ~CSpawnedRun()
    {
        if (m_iPid > 0 && !m_bEnded)
            stopAndWait();
        for (int& riFd : m_aiFd)
            closeFd(riFd);
        closeFd(m_iEndFd);
    }
    CSpawnedRun(const CSpawnedRun&) = delete;
    CSpawnedRun& operator=(const CSpawnedRun&) = delete;

    // Standard input, output and error as pipes; false (with errno's text in a_roError) when it could not start.
    bool start(const QString& a_oTool, const QStringList& a_oArguments, const QString& a_oWorkingDir,
               QString& a_roError)
    {
        int aiIn[2] = {-1, -1};
        int aiOut[2] = {-1, -1};
        int aiErr[2] = {-1, -1};
        int aiStart[2] = {-1, -1};
        const bool bPipes = ::pipe2(aiIn, O_CLOEXEC) == 0 && ::pipe2(aiOut, O_CLOEXEC) == 0
                            && ::pipe2(aiErr, O_CLOEXEC) == 0 && (!m_bSupervise || ::pipe2(aiStart, O_CLOEXEC) == 0);
        if (!bPipes) {
            a_roError = QString::fromLocal8Bit(std::strerror(errno));
            for (int iFd : {aiIn[0], aiIn[1], aiOut[0], aiOut[1], aiErr[0], aiErr[1], aiStart[0], aiStart[1]})
                closeFd(iFd);
            return false;
        }
        m_aiFd[g_iIN] = aiIn[1];
        m_aiFd[g_iOUT] = aiOut[0];
        m_aiFd[g_iERR] = aiErr[0];
        for (const int iFd : m_aiFd)
            ::fcntl(iFd, F_SETFL, ::fcntl(iFd, F_GETFL) | O_NONBLOCK);

        const QString oSupervisor = m_bSupervise ? CCommandRunner::supervisorProgram() : QString();
        std::vector<QByteArray> oArgumentBytes;
        if (!oSupervisor.isEmpty())
            oArgumentBytes.push_back(QFile::encodeName(oSupervisor));
        oArgumentBytes.push_back(QFile::encodeName(a_oTool));
        for (const QString& roArgument : a_oArguments)
            oArgumentBytes.push_back(roArgument.toLocal8Bit());
        std::vector<char*> oArgv;
        for (QByteArray& roArgument : oArgumentBytes)
            oArgv.push_back(roArgument.data());
        oArgv.push_back(nullptr);
        const QByteArray oWorkingDir = QFile::encodeName(a_oWorkingDir);
        const int aiStdio[3] = {aiIn[0], aiOut[1], aiErr[1]};

        pid_t iPid = -1;
        int iError = 0;
        if (m_bSupervise && oSupervisor.isEmpty()) {
            static std::atomic<bool> s_bWarned{false};
            if (!s_bWarned.exchange(true)) {
                // The message handler is the program's own code, not the door's.
                const CDoorMark oOutside(nullptr);
                qWarning() << "NPlatform::CCommandRunner::run"
                           << "no supervisor program beside this one, tools run under a forked copy of it";
            }
            iPid = forkSupervised(aiStdio, aiStart[1], oWorkingDir, oArgv.data());
            if (iPid < 0)
                iError = errno;
        } else {
            // The supervisor program learns who started it, so it ends with this program whatever ends it.
            QByteArray oParent;
            std::vector<char*> oEnvironment;
            if (!oSupervisor.isEmpty()) {
                const size_t uNameLength = sizeof(g_acSUPERVISOR_PARENT) - 1;
                for (char** ppcEntry = environ; *ppcEntry != nullptr; ++ppcEntry)
                    if (std::strncmp(*ppcEntry, g_acSUPERVISOR_PARENT, uNameLength) != 0
                        || (*ppcEntry)[uNameLength] != '=')
                        oEnvironment.push_back(*ppcEntry);
                oParent = QByteArray(g_acSUPERVISOR_PARENT) + '=' + QByteArray::number(::getpid());
                oEnvironment.push_back(oParent.data());
                oEnvironment.push_back(nullptr);
            }
            iError = spawn(aiStdio, aiStart[1], oWorkingDir, oArgv.data(),
                           oEnvironment.empty() ? environ : oEnvironment.data(), &iPid);
        }
        for (int iFd : {aiIn[0], aiOut[1], aiErr[1], aiStart[1]})
            closeFd(iFd);
        if (iError != 0) {
            closeFd(aiStart[0]);
            a_roError = QString::fromLocal8Bit(std::strerror(iError));
            return false;
        }
        m_iPid = iPid;
        m_iEndFd = int(::syscall(SYS_pidfd_open, iPid, 0));
        // The start pipe closes once the tool has started, or brings the errno of its failed exec.
        int iToolError = 0;
        ssize_t iRead = -1;
        do
            iRead = aiStart[0] >= 0 ? ::read(aiStart[0], &iToolError, sizeof(iToolError)) : 0;
        while (iRead < 0 && errno == EINTR);
        closeFd(aiStart[0]);
        if (iRead == ssize_t(sizeof(iToolError))) {
            reap(true);
            a_roError = QString::fromLocal8Bit(std::strerror(iToolError));
            return false;
        }
        return true;
    }

    // Whatever the run has written to standard output or error by now (a_eChannel), read without waiting.
    QByteArray readAvailable(QProcess::ProcessChannel a_eChannel)
    {
        int& riFd = m_aiFd[a_eChannel == QProcess::StandardOutput ? g_iOUT : g_iERR];
        QByteArray oRead;
        char acBuffer[16384];
        while (riFd >= 0) {
            const ssize_t iRead = ::read(riFd, acBuffer, sizeof(acBuffer));
            if (iRead > 0) {
                oRead.append(acBuffer, int(iRead));
                continue;
            }
            if (iRead < 0 && errno == EINTR)
                continue;
            if (iRead == 0)
                closeFd(riFd);
            break;
        }
        return oRead;
    }

    // Writes what it can of a_roData from a_riWritten on to the run's standard input and counts it there; closes
    // the input once it is all written or the run no longer reads it. A large input (a picture for the decoder) is
    // never moved about between writes.
    void writeInput(const QByteArray& a_roData, int& a_riWritten)
    {
        int& riFd = m_aiFd[g_iIN];
        // A run that ends without reading its input must not end this program by SIGPIPE.
        sigset_t oPipe;
        sigset_t oOld;
        ::sigemptyset(&oPipe);
        ::sigaddset(&oPipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &oPipe, &oOld);
        while (riFd >= 0 && a_riWritten < a_roData.size()) {
            const ssize_t iWritten = ::write(riFd, a_roData.constData() + a_riWritten,
                                             size_t(a_roData.size() - a_riWritten));
            if (iWritten > 0) {
                a_riWritten += int(iWritten);
            } else if (iWritten < 0 && errno == EPIPE) {
                const struct timespec oNoWait = {0, 0};
                ::sigtimedwait(&oPipe, nullptr, &oNoWait);
                a_riWritten = a_roData.size();
            } else if (!(iWritten < 0 && errno == EINTR)) {
                break;
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &oOld, nullptr);
        if (a_riWritten >= a_roData.size())
            closeFd(riFd);
    }

    // Waits up to a_iMs for output, room for input or the run's end; true when the run has ended.
    bool waitFor(int a_iMs)
    {
        if (reap(false))
            return true;
        struct pollfd aoPoll[4];
        nfds_t uCount = 0;
        for (int i = 0; i < 3; ++i) {
            if (m_aiFd[i] >= 0)
                aoPoll[uCount++] = {m_aiFd[i], short(i == g_iIN ? POLLOUT : POLLIN), 0};
        }
        if (m_iEndFd >= 0)
            aoPoll[uCount++] = {m_iEndFd, POLLIN, 0};
        // Without a descriptor for the run's end (an old kernel) the end wakes nothing when something the run left
        // behind holds its output open: it is looked for often then.
        ::poll(aoPoll, uCount, m_iEndFd >= 0 ? a_iMs : qMin(a_iMs, 10));
        return reap(false);
    }

    bool inputOpen() const { return m_aiFd[g_iIN] >= 0; }
    bool outputOpen() const { return m_aiFd[g_iOUT] >= 0 || m_aiFd[g_iERR] >= 0; }
    int status() const { return m_iStatus; }

    // Asks the supervisor to end the tool and all it started; returns at once. Without a supervisor the group is
    // all there is to end.
    void stop()
    {
        if (m_iPid <= 0 || m_bEnded)
            return;
        if (m_bSupervise)
            ::kill(m_iPid, SIGTERM);
        else
            killGroup();
    }

    // stop, then SIGKILL to the started program's group should it not end within a grace time.
    void stopAndWait()
    {
        stop();
        QElapsedTimer oTimer;
        oTimer.start();
        while (!reap(false) && oTimer.elapsed() < m_iSTOP_GRACE_MS)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!m_bEnded) {
            killGroup();
            reap(true);
        }
    }

private:
    static constexpr int g_iIN = 0;
    static constexpr int g_iOUT = 1;
    static constexpr int g_iERR = 2;
    static constexpr int g_iSTART_PIPE = 3; // the supervisor program's start pipe (supervisor/main.cpp)
    static constexpr int m_iSTOP_GRACE_MS = 3000;
    const bool m_bSupervise;
    pid_t m_iPid = -1;
    bool m_bEnded = false;
    int m_iStatus = 0;
    int m_aiFd[3] = {-1, -1, -1};
    int m_iEndFd = -1; // readable once the started program has ended

    static void closeFd(int& a_riFd)
    {
        if (a_riFd >= 0)
            ::close(a_riFd);
        a_riFd = -1;
    }

    // posix_spawn of a_apcArgv[0] in a process group of its own, with the pipes as its standard input, output and
    // error (and the start pipe, when there is one, as the supervisor program's descriptor 3); 0 or an errno.
    static int spawn(const int a_aiStdio[3], int a_iStartPipe, const QByteArray& a_oWorkingDir,
                     char* const* a_apcArgv, char* const* a_apcEnvironment, pid_t* a_piPid)
    {
        posix_spawn_file_actions_t oActions;
        ::posix_spawn_file_actions_init(&oActions);
        for (int iFd = 0; iFd < 3; ++iFd)
            ::posix_spawn_file_actions_adddup2(&oActions, a_aiStdio[iFd], iFd);
        if (a_iStartPipe >= 0)
            ::posix_spawn_file_actions_adddup2(&oActions, a_iStartPipe, g_iSTART_PIPE);
        if (!a_oWorkingDir.isEmpty())
            ::posix_spawn_file_actions_addchdir_np(&oActions, a_oWorkingDir.constData());
        posix_spawnattr_t oAttributes;
        ::posix_spawnattr_init(&oAttributes);
        ::posix_spawnattr_setflags(&oAttributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK
                                                     | POSIX_SPAWN_SETSIGDEF);
        ::posix_spawnattr_setpgroup(&oAttributes, 0);
        sigset_t oSignals;
        ::sigemptyset(&oSignals);
        ::posix_spawnattr_setsigmask(&oAttributes, &oSignals);
        ::sigfillset(&oSignals);
        ::posix_spawnattr_setsigdefault(&oAttributes, &oSignals);
        const int iError = ::posix_spawn(a_piPid, a_apcArgv[0], &oActions, &oAttributes, a_apcArgv, a_apcEnvironment);
        ::posix_spawnattr_destroy(&oAttributes);
        ::posix_spawn_file_actions_destroy(&oActions);
        return iError;
    }

    // The run as it was before the supervisor program: a fork of this program, whose child takes the pipes as its
    // standard input, output and error, leads a process group, stays behind as the supervisor (superviseInChild)
    // and execs the tool a_apcArgv[0] in the grandchild, which reports a failed exec through the start pipe as the
    // supervisor program does. The child is a copy of a threaded program: everything it needs is made before the
    // fork, and it calls async-signal-safe functions only. The child's pid, or -1 with errno.
    static pid_t forkSupervised(const int a_aiStdio[3], int a_iStartPipe, const QByteArray& a_oWorkingDir,
                                char* const* a_apcArgv)
    {
        // No handler of this program may run in the child before it has set every handler back to the default.
        sigset_t oAll;
        sigset_t oOld;
        ::sigfillset(&oAll);
        ::pthread_sigmask(SIG_SETMASK, &oAll, &oOld);
        const pid_t iParent = ::getpid();
        const pid_t iPid = ::fork();
        if (iPid != 0) {
            const int iError = errno;
            ::pthread_sigmask(SIG_SETMASK, &oOld, nullptr);
            errno = iError;
            return iPid;
        }
        for (int iFd = 0; iFd < 3; ++iFd) {
            if (a_aiStdio[iFd] == iFd)
                ::fcntl(iFd, F_SETFD, 0);
            else
                ::dup2(a_aiStdio[iFd], iFd);
        }
        int iError = 0;
        if (!a_oWorkingDir.isEmpty() && ::chdir(a_oWorkingDir.constData()) != 0) {
            iError = errno;
        } else {
            ::setpgid(0, 0);
            for (int iSignal = 1; iSignal < NSIG; ++iSignal) {
                struct sigaction oDefault {};
                oDefault.sa_handler = SIG_DFL;
                ::sigaction(iSignal, &oDefault, nullptr);
            }
            sigset_t oNone;
            ::sigemptyset(&oNone);
            ::sigprocmask(SIG_SETMASK, &oNone, nullptr);
            superviseInChild(iParent);
            ::execv(a_apcArgv[0], a_apcArgv);
            iError = errno;
        }
        if (::write(a_iStartPipe, &iError, sizeof(iError)) < 0) {
            // nothing more to say: the exit code tells the failure
        }
        ::_exit(iError == ENOENT ? 127 : 126);
    }

    bool reap(bool a_bBlock)
    {
        if (m_bEnded || m_iPid <= 0)
            return m_bEnded;
        int iStatus = 0;
        pid_t iEnded = -1;
        do
            iEnded = ::waitpid(m_iPid, &iStatus, a_bBlock ? 0 : WNOHANG);
        while (iEnded < 0 && errno == EINTR);
        if (iEnded == m_iPid) {
            m_bEnded = true;
            m_iStatus = iStatus;
        } else if (iEnded < 0) {
            // Reaped elsewhere (cannot happen here): taken as a crash.
            m_bEnded = true;
            m_iStatus = SIGKILL;
        }
        return m_bEnded;
    }

    void killGroup()
    {
        if (m_iPid > 0 && !m_bEnded) {
            ::kill(-m_iPid, SIGKILL);
            ::kill(m_iPid, SIGKILL);
        }
    }
};

// The runs in progress, so the program's end can wait until each has ended.
struct TRunsInFlight
{
    std::mutex m_oMutex;
    std::condition_variable m_oNone;
    int m_iCount = 0;
};

TRunsInFlight& runsInFlight()
{
    static TRunsInFlight* s_poRuns = new TRunsInFlight; // never destroyed: a run may end after static objects
    return *s_poRuns;
}

// Counts a run from before its look at the termination request until it has ended, so endAll either sees the
// run or the run sees the request.
class CRunInFlight
{
public:
    CRunInFlight()
    {
        std::lock_guard<std::mutex> oLock(runsInFlight().m_oMutex);
        ++runsInFlight().m_iCount;
    }
    ~CRunInFlight()
    {
        TRunsInFlight& roRuns = runsInFlight();
        std::lock_guard<std::mutex> oLock(roRuns.m_oMutex);
        if (--roRuns.m_iCount == 0)
            roRuns.m_oNone.notify_all();
    }
    CRunInFlight(const CRunInFlight&) = delete;
    CRunInFlight& operator=(const CRunInFlight&) = delete;
};

bool isExecutableFile(const QString& a_oPath)
{
    const QFileInfo oInfo(a_oPath);
    return oInfo.isFile() && oInfo.isExecutable();
}
} // namespace

QString CCommandRunner::besideProgram(const QString& a_oName)
{
    const QString oBeside = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path()
                            + QLatin1Char('/') + a_oName;
    return !a_oName.contains(QLatin1Char('/')) && isExecutableFile(oBeside) ? oBeside : QString();
}

QString CCommandRunner::supervisorProgram()
{
    static const QString s_oProgram = besideProgram(QStringLiteral("quillorin-supervisor"));
    return s_oProgram;
}

QString CCommandRunner::resolveProgram(const QString& a_oProgram)
{
    if (a_oProgram.isEmpty())
        return QString();
    const QString oBase = QFileInfo(a_oProgram).fileName();
    if (g_oSYSTEM_TOOLS.contains(oBase))
        return QStandardPaths::findExecutable(oBase);

    if (!CPaths::hasRoot()) {
        if (a_oProgram.contains(QLatin1Char('/')))
            return isExecutableFile(a_oProgram) ? a_oProgram : QString();
        return QStandardPaths::findExecutable(a_oProgram);
    }

    if (a_oProgram.startsWith(QLatin1Char('/'))) {
        const QString oMapped = CPaths::map(a_oProgram);
        return isExecutableFile(oMapped) ? oMapped : QString();
    }
    if (a_oProgram.contains(QLatin1Char('/')))
        return QString(); // relative paths with folders are never meant on the panel
    for (const QString& oDir : g_oROOT_BIN_DIRS) {
        const QString oCandidate = CPaths::map(oDir + QLatin1Char('/') + a_oProgram);
        if (isExecutableFile(oCandidate))
            return oCandidate;
    }
    return QString();
}

TCommandResult CCommandRunner::run(const QString& a_oProgram, const QStringList& a_oArguments, int a_iTimeoutMs,
                                   const QString& a_oWorkingDir, const QByteArray& a_oStdIn, qint64 a_i64MaxOutput)
{
    return runCommand(a_oProgram, false, a_oArguments, a_iTimeoutMs, a_oWorkingDir, a_oStdIn, a_i64MaxOutput,
                      true);
}

TCommandResult CCommandRunner::runBeside(const QString& a_oName, const QStringList& a_oArguments, int a_iTimeoutMs,
                                         const QByteArray& a_oStdIn, qint64 a_i64MaxOutput,
                                         const std::atomic<bool>* a_pbCancel)
{
    return runCommand(a_oName, true, a_oArguments, a_iTimeoutMs, QString(), a_oStdIn,
                      a_i64MaxOutput, true, a_pbCancel);
}

TCommandResult CCommandRunner::runStarter(const QString& a_oProgram, const QStringList& a_oArguments,
                                          int a_iTimeoutMs)
{
    return runCommand(a_oProgram, false, a_oArguments, a_iTimeoutMs, QString(), QByteArray(),
                      m_i64DEFAULT_OUTPUT_CAP, false);
}

// a_bBeside: a_oProgram is a helper beside this program (runBeside), never looked for anywhere else.
TCommandResult CCommandRunner::runCommand(const QString& a_oProgram, bool a_bBeside,
                                          const QStringList& a_oArguments, int a_iTimeoutMs,
                                          const QString& a_oWorkingDir, const QByteArray& a_oStdIn,
                                          qint64 a_i64MaxOutput, bool a_bEndDescendants,
                                          const std::atomic<bool>* a_pbCancel)
{
    const CDoorMark oDoor("CCommandRunner");
    const CRunInFlight oInFlight;
    TCommandResult oResult;
    const auto fnEnded = [a_pbCancel]() { return terminating() || (a_pbCancel && a_pbCancel->load()); };
    if (fnEnded()) {
        oResult.m_bTerminated = true;
        return oResult;
    }
    const QString oExecutable = a_bBeside ? besideProgram(a_oProgram) : resolveProgram(a_oProgram);
    if (oExecutable.isEmpty()) {
        qDebug() << "NPlatform::CCommandRunner::run" << "program not available:" << a_oProgram;
        return oResult;
    }

    CSpawnedRun oRun(a_bEndDescendants);
    // Output is taken out of the run as it arrives, so a flood is stopped after one pipe's worth of data instead of
    // filling the memory between two looks at it.
    auto fnCollect = [&oRun, &oResult, a_i64MaxOutput](QProcess::ProcessChannel a_eChannel) {
        QByteArray& roBuffer = a_eChannel == QProcess::StandardOutput ? oResult.m_oStdOut : oResult.m_oStdErr;
        const QByteArray oChunk = oRun.readAvailable(a_eChannel);
        if (oResult.m_bOutputLimit || oChunk.isEmpty())
            return;
        if (a_i64MaxOutput >= 0 && roBuffer.size() + oChunk.size() > a_i64MaxOutput) {
            roBuffer.append(oChunk.left(int(qMax<qint64>(0, a_i64MaxOutput - roBuffer.size()))));
            oResult.m_bOutputLimit = true;
            oRun.stop();
            return;
        }
        roBuffer.append(oChunk);
    };

    QString oError;
    if (!oRun.start(oExecutable, a_oArguments, a_oWorkingDir, oError)) {
        qDebug() << "NPlatform::CCommandRunner::run" << "could not start" << oExecutable << oError;
        return oResult;
    }
    oResult.m_bStarted = true;
    int iInputWritten = 0;
    oRun.writeInput(a_oStdIn, iInputWritten);

    // Waits in short slices so that a termination request or an output flood ends the command at once.
    QElapsedTimer oTimer;
    oTimer.start();
    bool bFinished = false;
    for (;;) {
        int iSlice = g_iPOLL_MS;
        if (a_iTimeoutMs >= 0)
            iSlice = int(qBound<qint64>(0, a_iTimeoutMs - oTimer.elapsed(), g_iPOLL_MS));
        bFinished = oRun.waitFor(iSlice);
        if (oRun.inputOpen())
            oRun.writeInput(a_oStdIn, iInputWritten);
        fnCollect(QProcess::StandardOutput);
        fnCollect(QProcess::StandardError);
        if (oResult.m_bOutputLimit)
            break;
        if (bFinished)
            break;
        if (fnEnded())
            oResult.m_bTerminated = true;
        else if (a_iTimeoutMs >= 0 && oTimer.elapsed() >= a_iTimeoutMs)
            oResult.m_bTimedOut = true;
        else
            continue;
        break;
    }
    if (!bFinished || oResult.m_bOutputLimit) {
        // The tool's own children go with it: a shell's "sleep" would otherwise outlive the kill.
        oRun.stopAndWait();
        bFinished = false;
        qWarning() << "NPlatform::CCommandRunner::run"
                   << (oResult.m_bTerminated ? "terminated" : oResult.m_bOutputLimit ? "output limit" : "time-out")
                   << "killed:" << a_oProgram;
    } else {
        fnCollect(QProcess::StandardOutput);
        fnCollect(QProcess::StandardError);
    }
    const int iStatus = oRun.status();
    oResult.m_bNormalExit = bFinished && WIFEXITED(iStatus);
    oResult.m_eExitStatus = oResult.m_bNormalExit ? QProcess::NormalExit : QProcess::CrashExit;
    oResult.m_iExitCode = oResult.m_bNormalExit ? WEXITSTATUS(iStatus) : -1;
    return oResult;
}

bool CCommandRunner::startDetached(const QString& a_oProgram, const QStringList& a_oArguments)
{
    const CDoorMark oDoor("CCommandRunner");
    const QString oExecutable = resolveProgram(a_oProgram);
    if (oExecutable.isEmpty()) {
        qDebug() << "NPlatform::CCommandRunner::startDetached" << "program not available:" << a_oProgram;
        return false;
    }
    return QProcess::startDetached(oExecutable, a_oArguments);
}

void CCommandRunner::terminateAll()
{
    g_bTerminating.store(true);
}

bool CCommandRunner::terminating()
{
    return g_bTerminating.load();
}

void CCommandRunner::clearTermination()
{
    g_bTerminating.store(false);
}

bool CCommandRunner::endAll(int a_iTimeoutMs)
{
    terminateAll();
    TRunsInFlight& roRuns = runsInFlight();
    std::unique_lock<std::mutex> oLock(roRuns.m_oMutex);
    return roRuns.m_oNone.wait_for(oLock, std::chrono::milliseconds(a_iTimeoutMs),
                                   [&roRuns]() { return roRuns.m_iCount == 0; });
}

namespace {
// The drop-caches command runs beside its callers, one at a time; requests made while it runs are served by one
// more run after it.
struct TDropCaches
{
    std::mutex m_oMutex;
    std::condition_variable m_oIdle;
    bool m_bRunning = false;
    bool m_bAgain = false;
    bool m_bEndWait = false; // the application object's end waits for a run in progress
};

TDropCaches& dropCachesState()
{
    static TDropCaches* s_poState = new TDropCaches; // never destroyed: a run may end after static objects are gone
    return *s_poState;
}

void runDropCaches()
{
    // Dirty pages cannot be dropped: the file systems are flushed first. That waits for whatever any program left
    // unwritten, so it is never a writer's wait; after SIGTERM the command is not run, nor its flush waited for.
    if (!CCommandRunner::terminating())
        CDurableFile::flushFileSystems();
    // A platform root without a shell has nothing to run the command with, and nothing is said about it.
    if (CCommandRunner::resolveProgram(QStringLiteral("/bin/sh")).isEmpty())
        return;
    const TCommandResult oResult = CCommandRunner::run(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo 3 > /proc/sys/vm/drop_caches")},
        CCommandRunner::m_iDROP_CACHES_TIMEOUT_MS);
    if (!oResult.ok())
        qDebug() << "NPlatform::CCommandRunner::dropCaches" << "not done";
}
} // namespace

void CCommandRunner::dropCaches()
{
    // Without an application object (a tool, or the program's last writes after the event loop's end) there is
    // no GUI thread to spare, and no thread is left behind.
    if (!QCoreApplication::instance()) {
        runDropCaches();
        return;
    }
    TDropCaches& roState = dropCachesState();
    {
        std::lock_guard<std::mutex> oLock(roState.m_oMutex);
        if (roState.m_bRunning) {
            roState.m_bAgain = true;
            return;
        }
        roState.m_bRunning = true;
        if (!roState.m_bEndWait) {
            roState.m_bEndWait = true;
            qAddPostRoutine([]() { waitForDropCaches(m_iDROP_CACHES_TIMEOUT_MS + 1000); });
        }
    }
    std::thread([&roState]() {
        for (;;) {
            runDropCaches();
            std::lock_guard<std::mutex> oLock(roState.m_oMutex);
            if (!roState.m_bAgain) {
                roState.m_bRunning = false;
                roState.m_oIdle.notify_all();
                return;
            }
            roState.m_bAgain = false;
        }
    }).detach();
}

bool CCommandRunner::waitForDropCaches(int a_iTimeoutMs)
{
    TDropCaches& roState = dropCachesState();
    std::unique_lock<std::mutex> oLock(roState.m_oMutex);
    return roState.m_oIdle.wait_for(oLock, std::chrono::milliseconds(a_iTimeoutMs),
                                    [&roState]() { return !roState.m_bRunning; });
}

} // namespace NPlatform
