#include "commandrunner.h"

#include "doormark.h"
#include "durablefile.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <csignal>
#include <sys/types.h>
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

// Starts the program under a supervisor of its own (the program quillorin-supervisor, which QProcess starts with the
// tool's path and arguments): the supervisor leads a process group, the tool leads another, and whatever the tool
// leaves behind ends with the run. The supervisor is a program of its own, not a forked copy of this one, because
// a copy that stays alive while the tool runs makes every page this program writes meanwhile a copy.
class CSupervisedProcess : public QProcess
{
public:
    // a_bSupervise false: a starter of a service, whose descendants are meant to stay (only its group goes on a
    // time-out).
    explicit CSupervisedProcess(bool a_bSupervise) : m_bSupervise(a_bSupervise) {}
    ~CSupervisedProcess() override
    {
        if (state() != QProcess::NotRunning)
            stopAndWait();
    }

    // Asks the supervisor to end the tool and all it started; returns at once.
    void stop()
    {
        const qint64 iPid = processId();
        // Before the start is confirmed the supervisor may still be setting itself up: nothing but SIGKILL then.
        // Without a supervisor the group is all there is to end.
        if (m_bSupervise && iPid > 0 && state() == QProcess::Running)
            ::kill(pid_t(iPid), SIGTERM);
        else
            killGroup();
    }

    // stop, then SIGKILL to the supervisor's group should it not end within a grace time.
    void stopAndWait()
    {
        stop();
        if (!waitForFinished(m_iSTOP_GRACE_MS)) {
            killGroup();
            waitForFinished(5000);
        }
    }

protected:
    void setupChildProcess() override { ::setpgid(0, 0); }

private:
    const bool m_bSupervise;
    static constexpr int m_iSTOP_GRACE_MS = 3000;

    void killGroup()
    {
        const qint64 iPid = processId();
        if (iPid > 0)
            ::kill(-pid_t(iPid), SIGKILL);
        kill();
    }
};

bool isExecutableFile(const QString& a_oPath)
{
    const QFileInfo oInfo(a_oPath);
    return oInfo.isFile() && oInfo.isExecutable();
}
} // namespace

QString CCommandRunner::supervisorProgram()
{
    static const QString s_oProgram = []() {
        const QString oName = QStringLiteral("/quillorin-supervisor");
        const QString oBeside = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path() + oName;
        if (isExecutableFile(oBeside))
            return oBeside;
        const QString oBuilt = QStringLiteral(QUILLORIN_SUPERVISOR_BUILD_DIR) + oName;
        return isExecutableFile(oBuilt) ? oBuilt : QString();
    }();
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
    return runCommand(a_oProgram, a_oArguments, a_iTimeoutMs, a_oWorkingDir, a_oStdIn, a_i64MaxOutput, true);
}

TCommandResult CCommandRunner::runStarter(const QString& a_oProgram, const QStringList& a_oArguments,
                                          int a_iTimeoutMs)
{
    return runCommand(a_oProgram, a_oArguments, a_iTimeoutMs, QString(), QByteArray(), m_i64DEFAULT_OUTPUT_CAP, false);
}

TCommandResult CCommandRunner::runCommand(const QString& a_oProgram, const QStringList& a_oArguments,
                                          int a_iTimeoutMs, const QString& a_oWorkingDir, const QByteArray& a_oStdIn,
                                          qint64 a_i64MaxOutput, bool a_bEndDescendants)
{
    const CDoorMark oDoor("CCommandRunner");
    TCommandResult oResult;
    if (terminating()) {
        oResult.m_bTerminated = true;
        return oResult;
    }
    const QString oExecutable = resolveProgram(a_oProgram);
    if (oExecutable.isEmpty()) {
        qDebug() << "NPlatform::CCommandRunner::run" << "program not available:" << a_oProgram;
        return oResult;
    }

    QStringList oArguments = a_oArguments;
    QString oStarted = oExecutable;
    if (a_bEndDescendants) {
        oStarted = supervisorProgram();
        if (oStarted.isEmpty()) {
            qWarning() << "NPlatform::CCommandRunner::run" << "no supervisor program, not run:" << a_oProgram;
            return oResult;
        }
        oArguments.prepend(oExecutable);
    }
    CSupervisedProcess oProcess(a_bEndDescendants);
    if (!a_oWorkingDir.isEmpty())
        oProcess.setWorkingDirectory(a_oWorkingDir);

    // Output is taken out of the process as it arrives, so a flood is stopped after one pipe's worth of data
    // instead of filling the memory between two looks at it.
    auto fnCollect = [&oProcess, &oResult, a_i64MaxOutput](QProcess::ProcessChannel a_eChannel) {
        QByteArray& roBuffer = a_eChannel == QProcess::StandardOutput ? oResult.m_oStdOut : oResult.m_oStdErr;
        const QByteArray oChunk = a_eChannel == QProcess::StandardOutput ? oProcess.readAllStandardOutput()
                                                                          : oProcess.readAllStandardError();
        if (oResult.m_bOutputLimit)
            return;
        if (a_i64MaxOutput >= 0 && roBuffer.size() + oChunk.size() > a_i64MaxOutput) {
            roBuffer.append(oChunk.left(int(qMax<qint64>(0, a_i64MaxOutput - roBuffer.size()))));
            oResult.m_bOutputLimit = true;
            oProcess.stop();
            return;
        }
        roBuffer.append(oChunk);
    };
    QObject::connect(&oProcess, &QProcess::readyReadStandardOutput, [&fnCollect]() {
        fnCollect(QProcess::StandardOutput);
    });
    QObject::connect(&oProcess, &QProcess::readyReadStandardError, [&fnCollect]() {
        fnCollect(QProcess::StandardError);
    });

    oProcess.start(oStarted, oArguments);
    if (!oProcess.waitForStarted(a_iTimeoutMs < 0 ? -1 : qMax(a_iTimeoutMs, 1000))) {
        qDebug() << "NPlatform::CCommandRunner::run" << "could not start" << oExecutable << oProcess.errorString();
        return oResult;
    }
    oResult.m_bStarted = true;
    if (!a_oStdIn.isEmpty())
        oProcess.write(a_oStdIn);
    oProcess.closeWriteChannel();

    // Waits in short slices so that a termination request or an output flood ends the command at once.
    QElapsedTimer oTimer;
    oTimer.start();
    bool bFinished = false;
    for (;;) {
        int iSlice = g_iPOLL_MS;
        if (a_iTimeoutMs >= 0)
            iSlice = int(qBound<qint64>(0, a_iTimeoutMs - oTimer.elapsed(), g_iPOLL_MS));
        bFinished = oProcess.waitForFinished(iSlice) || oProcess.state() == QProcess::NotRunning;
        if (oResult.m_bOutputLimit)
            break;
        if (bFinished)
            break;
        if (terminating())
            oResult.m_bTerminated = true;
        else if (a_iTimeoutMs >= 0 && oTimer.elapsed() >= a_iTimeoutMs)
            oResult.m_bTimedOut = true;
        else
            continue;
        break;
    }
    if (!bFinished || oResult.m_bOutputLimit) {
        // The tool's own children go with it: a shell's "sleep" would otherwise outlive the kill.
        oProcess.stopAndWait();
        bFinished = false;
        qWarning() << "NPlatform::CCommandRunner::run"
                   << (oResult.m_bTerminated ? "terminated" : oResult.m_bOutputLimit ? "output limit" : "time-out")
                   << "killed:" << a_oProgram;
    } else {
        fnCollect(QProcess::StandardOutput);
        fnCollect(QProcess::StandardError);
    }
    oProcess.disconnect();
    oResult.m_eExitStatus = oProcess.exitStatus();
    oResult.m_bNormalExit = bFinished && oProcess.exitStatus() == QProcess::NormalExit
                            && oProcess.error() != QProcess::Crashed;
    oResult.m_iExitCode = oResult.m_bNormalExit ? oProcess.exitCode() : -1;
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
