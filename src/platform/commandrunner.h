#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>

namespace NPlatform {

struct TCommandResult
{
    bool m_bStarted = false;     // the program was found and started
    bool m_bTimedOut = false;    // killed after its time-out
    bool m_bNormalExit = false;  // ended by itself (not crashed, not killed)
    bool m_bTerminated = false;  // killed (or never started) because terminateAll() was called
    bool m_bOutputLimit = false; // killed because its standard output or error grew past the given limit
    int m_iExitCode = -1;
    QProcess::ExitStatus m_eExitStatus = QProcess::CrashExit;
    QByteArray m_oStdOut;
    QByteArray m_oStdErr;

    // Started, ended by itself within its time, exit code 0.
    bool ok() const { return m_bStarted && !m_bTimedOut && m_bNormalExit && m_iExitCode == 0; }
    QString stdOutText() const { return QString::fromUtf8(m_oStdOut); }
};

// Runs platform commands as program + argument list, never through a shell string with outside text in it.
// With a root set (CPaths), absolute programs resolve below the root only and bare names are looked up in the
// root's bin folders; a program missing there fails and the real system's tool never runs. The real tools
// tar, bzip2 and openssl run from the system in every mode.
class CCommandRunner
{
public:
    static constexpr int m_iDEFAULT_TIMEOUT_MS = 30000;
    static constexpr qint64 m_i64DEFAULT_OUTPUT_CAP = 64 * 1024;

    // a_iTimeoutMs < 0 waits without limit. A command still running at its time-out is killed and fails, and so
    // is one whose standard output or standard error grows past a_i64MaxOutput bytes (< 0: no limit); the output
    // kept is cut at the limit. When the run ends, however it ends, so does everything the command started, also
    // what left its process group or session. Blocks the calling thread: the GUI thread runs only commands that end
    // at once; anything else goes through CBackgroundCall.
    static TCommandResult run(const QString& a_oProgram, const QStringList& a_oArguments,
                              int a_iTimeoutMs = m_iDEFAULT_TIMEOUT_MS, const QString& a_oWorkingDir = QString(),
                              const QByteArray& a_oStdIn = QByteArray(),
                              qint64 a_i64MaxOutput = m_i64DEFAULT_OUTPUT_CAP);

    // A helper program of this system (a_oName) beside the running program, where the supervisor lies, never one of
    // the platform root: run as run() runs a tool. The run is also ended, as at termination (m_bTerminated), once
    // a_pbCancel is set: its caller no longer wants its result.
    static TCommandResult runBeside(const QString& a_oName, const QStringList& a_oArguments, int a_iTimeoutMs,
                                    const QByteArray& a_oStdIn, qint64 a_i64MaxOutput,
                                    const std::atomic<bool>* a_pbCancel = nullptr);
    // The file of the helper program a_oName beside the running program, or empty when there is none.
    static QString besideProgram(const QString& a_oName);

    // For a program whose job is to start a service that outlives it (an init script's "start"): run with the
    // default output cap, but what the program leaves running stays; only a time-out or termination ends its
    // process group.
    static TCommandResult runStarter(const QString& a_oProgram, const QStringList& a_oArguments,
                                     int a_iTimeoutMs = m_iDEFAULT_TIMEOUT_MS);

    // Starts a program that outlives this one (a restart of the application, a reboot); nothing is waited for, and
    // terminateAll() does not stop it. False when it may not run or could not start.
    static bool startDetached(const QString& a_oProgram, const QStringList& a_oArguments);

    // From a signal handler (async-signal-safe): the running command is killed at once and every later one
    // fails without starting, until clearTermination().
    static void terminateAll();
    static bool terminating();
    static void clearTermination();
    // The program's end: as terminateAll(), and then waits up to a_iTimeoutMs until no run is in progress (each is
    // killed within its stop grace time); false when one still was.
    static constexpr int m_iEND_WAIT_MS = 5000;
    static bool endAll(int a_iTimeoutMs = m_iEND_WAIT_MS);

    // The file that would run for a_oProgram, or empty when none may run.
    static QString resolveProgram(const QString& a_oProgram);

    // The supervisor program run() starts a tool under: quillorin-supervisor beside the running program (the
    // panel's and the updater's folder on the panel; a build links one beside its tests and tools). Empty when there
    // is none: run() then forks this program and supervises the tool from the copy.
    static QString supervisorProgram();

    // The flush of the file systems and "echo 3 > /proc/sys/vm/drop_caches" after durable writes, started beside the
    // caller, which never waits for them (its data are on the medium by then): one run at a time, and the requests
    // made during a run are served by one more run. A failure is harmless and only logged at debug.
    static constexpr int m_iDROP_CACHES_TIMEOUT_MS = 5000;
    static void dropCaches();
    // Waits until no drop-caches run is in progress; false when one still runs after a_iTimeoutMs (tests).
    static bool waitForDropCaches(int a_iTimeoutMs);

    // Text that came from outside (file names, archive members) must never become an option of a tool.
    static bool isSafeOperand(const QString& a_oText) { return !a_oText.isEmpty() && !a_oText.startsWith(QLatin1Char('-')); }

private:
    static TCommandResult runCommand(const QString& a_oProgram, bool a_bBeside,
                                     const QStringList& a_oArguments, int a_iTimeoutMs, const QString& a_oWorkingDir,
                                     const QByteArray& a_oStdIn, qint64 a_i64MaxOutput, bool a_bEndDescendants,
                                     const std::atomic<bool>* a_pbCancel = nullptr);
};

} // namespace NPlatform
