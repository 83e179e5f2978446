// The command runs: tools below the platform root, their ends, output caps and the supervision that ends what a
// tool leaves behind. Built twice: beside the supervisor program, as the panel is, and in a folder without it
// (QUILLORIN_NO_SUPERVISOR), where every run is supervised from a forked copy of this program.
#include "commandrunner.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace NPlatform;

namespace {
#ifdef QUILLORIN_NO_SUPERVISOR
constexpr bool g_bSUPERVISOR_BESIDE = false;
#else
constexpr bool g_bSUPERVISOR_BESIDE = true;
#endif
} // namespace

class TstCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void runnerUsesToolsBelowRootOnly()
    {
        CTestRoot oRoot;
        // "date" exists on this machine but must not run from the system while a root is set.
        TCommandResult oMissing = CCommandRunner::run("date", {"-s", "2026-01-01 00:00"});
        QVERIFY(!oMissing.m_bStarted);
        QVERIFY(!oMissing.ok());
        QVERIFY(!CCommandRunner::run("/sbin/reboot", {}).m_bStarted);

        QVERIFY(oRoot.addTool("/bin/date", "echo \"fake $*\"\nexit 3\n"));
        TCommandResult oFake = CCommandRunner::run("date", {"-s", "x y"});
        QVERIFY(oFake.m_bStarted);
        QVERIFY(oFake.m_bNormalExit);
        QCOMPARE(oFake.m_iExitCode, 3);
        QCOMPARE(oFake.stdOutText(), QString("fake -s x y\n"));
        QVERIFY(!oFake.ok());

        QVERIFY(oRoot.addTool("/usr/local/bin/tool", "cat\n"));
        TCommandResult oAbs = CCommandRunner::run("/usr/local/bin/tool", {}, 5000, QString(), "stdin text");
        QVERIFY(oAbs.ok());
        QCOMPARE(oAbs.m_oStdOut, QByteArray("stdin text"));
    }

    void runnerSystemToolsRunEverywhere()
    {
        CTestRoot oRoot;
        TCommandResult oTar = CCommandRunner::run("tar", {"--version"});
        QVERIFY(oTar.ok());
        QVERIFY(oTar.stdOutText().contains("tar"));
    }

    void runnerKillsOnTimeout()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/bin/slow", "sleep 30\n"));
        QElapsedTimer oTimer;
        oTimer.start();
        TCommandResult oResult = CCommandRunner::run("slow", {}, 300);
        QVERIFY(oResult.m_bStarted);
        QVERIFY(oResult.m_bTimedOut);
        QVERIFY(!oResult.ok());
        QVERIFY(oTimer.elapsed() < 10000);
    }

    // A tool that leaves a child behind, in its process group or in a session of its own: when the run ends (the
    // tool's own end, a time-out, termination) the child has ended too.
    void runnerEndsWhatTheToolStarted_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("time-out") << QByteArray("sleep 60 &") << "time-out" << -1;
        QTest::newRow("terminateAll") << QByteArray("sleep 60 &") << "terminate" << -1;
        QTest::newRow("tool ends, child in its group") << QByteArray("sleep 60 &") << "exit" << 0;
        QTest::newRow("tool ends, child in its own session") << QByteArray("setsid sleep 60 &") << "exit" << 0;
        QTest::newRow("tool fails, child in its own session") << QByteArray("setsid sleep 60 &") << "exit" << 3;
        QTest::newRow("time-out, child in its own session") << QByteArray("setsid sleep 60 &") << "time-out" << -1;
        QTest::newRow("terminateAll, child in its own session") << QByteArray("setsid sleep 60 &") << "terminate"
                                                                << -1;
    }

    void runnerEndsWhatTheToolStarted()
    {
        QFETCH(QByteArray, start);
        QFETCH(QString, end);
        QFETCH(int, exitCode);
        const bool bTerminate = end == QLatin1String("terminate");
        CTestRoot oRoot;
        const QString oPidFile = oRoot.path("/tmp/child.pid");
        QVERIFY(oRoot.mkdir("/tmp"));
        QVERIFY(oRoot.addTool("/bin/hang", start + "\necho $! > " + QFile::encodeName(oPidFile) + "\n"
                                               + (end == QLatin1String("exit")
                                                      ? "echo serial\nexit " + QByteArray::number(exitCode)
                                                      : QByteArray("wait"))
                                               + "\n"));
        std::thread oTerminator;
        if (bTerminate) {
            oTerminator = std::thread([]() {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                CCommandRunner::terminateAll();
            });
        }
        QElapsedTimer oTimer;
        oTimer.start();
        const TCommandResult oResult = CCommandRunner::run("hang", {}, end == QLatin1String("time-out") ? 400 : 20000);
        if (oTerminator.joinable())
            oTerminator.join();
        CCommandRunner::clearTermination();
        QVERIFY(oResult.m_bStarted);
        QCOMPARE(oResult.m_bTerminated, bTerminate);
        QCOMPARE(oResult.m_bTimedOut, end == QLatin1String("time-out"));
        QCOMPARE(oResult.m_iExitCode, exitCode);
        QCOMPARE(oResult.ok(), exitCode == 0);
        if (end == QLatin1String("exit"))
            QCOMPARE(oResult.m_oStdOut, QByteArray("serial\n"));
        QVERIFY(oTimer.elapsed() < 15000);

        QFile oPid(oPidFile);
        QVERIFY(oPid.open(QIODevice::ReadOnly));
        const pid_t iChild = pid_t(oPid.readAll().trimmed().toInt());
        QVERIFY(iChild > 0);
        const bool bLive = isLiveProcess(iChild);
        if (bLive)
            ::kill(iChild, SIGKILL);
        QVERIFY2(!bLive, "the tool's child outlived the run");
    }

    // A run ends with the program that started it, however that ends: by its ordered end (endAll, which returns
    // once the run is over), or killed in the middle of the run, with no end of its own.
    void runEndsWithItsCaller_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("endAll") << false;
        QTest::newRow("caller killed") << true;
    }

    void runEndsWithItsCaller()
    {
        QFETCH(bool, killed);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/tmp"));
        const QString oPidFile = oRoot.path("/tmp/run.pids");
        // The supervisor, the tool and its child.
        QVERIFY(oRoot.addTool("/bin/hang", "sleep 60 &\necho $PPID $$ $! > " + QFile::encodeName(oPidFile)
                                               + ".tmp\nmv " + QFile::encodeName(oPidFile) + ".tmp "
                                               + QFile::encodeName(oPidFile) + "\nwait\n"));
        const auto fnPids = [&oRoot]() {
            QList<pid_t> oPids;
            for (const QByteArray& roPid : oRoot.readFile("/tmp/run.pids").simplified().split(' '))
                if (roPid.toInt() > 0)
                    oPids << pid_t(roPid.toInt());
            return oPids;
        };
        const auto fnAnyLive = [](const QList<pid_t>& a_roPids) {
            return std::any_of(a_roPids.begin(), a_roPids.end(), isLiveProcess);
        };

        if (killed) {
            const pid_t iCaller = ::fork();
            QVERIFY(iCaller >= 0);
            if (iCaller == 0) {
                CCommandRunner::run("hang", {}, 60000);
                ::_exit(0);
            }
            QTRY_COMPARE_WITH_TIMEOUT(fnPids().size(), 3, 20000);
            ::kill(iCaller, SIGKILL);
            ::waitpid(iCaller, nullptr, 0);
            const QList<pid_t> oPids = fnPids();
            QElapsedTimer oWaited;
            oWaited.start();
            while (fnAnyLive(oPids) && oWaited.elapsed() < 10000)
                QTest::qWait(50);
            const bool bLive = fnAnyLive(oPids);
            for (pid_t iPid : oPids)
                if (isLiveProcess(iPid))
                    ::kill(iPid, SIGKILL);
            QVERIFY2(!bLive, "a process of the run outlived its caller");
            return;
        }

        TCommandResult oResult;
        std::thread oCaller([&oResult]() { oResult = CCommandRunner::run("hang", {}, 60000); });
        QTRY_COMPARE_WITH_TIMEOUT(fnPids().size(), 3, 20000);
        const bool bEnded = CCommandRunner::endAll();
        const bool bLive = fnAnyLive(fnPids());
        const TCommandResult oLater = CCommandRunner::run("hang", {}, 60000);
        oCaller.join();
        CCommandRunner::clearTermination();
        for (pid_t iPid : fnPids())
            if (isLiveProcess(iPid))
                ::kill(iPid, SIGKILL);
        QVERIFY(bEnded);
        QVERIFY2(!bLive, "a process of the run outlived endAll");
        QVERIFY(oResult.m_bTerminated);
        QVERIFY(!oLater.m_bStarted);
    }

    // The tool's parent is the small supervisor program beside this one, not a copy of the calling program that
    // stays alive for the run (every page the caller writes meanwhile would be copied); without that program it is
    // such a copy. The tool's exit code comes through either way.
    void runnerSupervisesFromTheProgramBesideIt()
    {
        const QString oBeside = QCoreApplication::applicationDirPath() + QStringLiteral("/quillorin-supervisor");
        QCOMPARE(CCommandRunner::supervisorProgram(), g_bSUPERVISOR_BESIDE ? oBeside : QString());
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/bin/parent", "readlink /proc/$PPID/exe\nexit 4\n"));
        const TCommandResult oResult = CCommandRunner::run("parent", {}, 20000);
        QVERIFY(oResult.m_bStarted);
        QCOMPARE(oResult.m_iExitCode, 4);
        QCOMPARE(QFileInfo(oResult.stdOutText().trimmed()).fileName(),
                 g_bSUPERVISOR_BESIDE ? QStringLiteral("quillorin-supervisor")
                                      : QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }

    // A helper program of the system runs from beside this program only, never from the root's folders, and a run
    // that its caller no longer wants is ended at once.
    void helperRunsFromBesideTheProgram()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/bin/helper", "exit 0\n"));
        QVERIFY(!CCommandRunner::runBeside("helper", {}, 5000, QByteArray(), 1024).m_bStarted);
        QVERIFY(CCommandRunner::besideProgram("helper").isEmpty());
        if (!g_bSUPERVISOR_BESIDE)
            QSKIP("no helper program beside this one");
        // The supervisor program is such a helper: it runs the tool it is given.
        std::atomic<bool> bCancel{false};
        std::thread oCaller([&bCancel]() {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            bCancel = true;
        });
        QElapsedTimer oTimer;
        oTimer.start();
        const TCommandResult oResult = CCommandRunner::runBeside(QStringLiteral("quillorin-supervisor"),
                                                                 {QStringLiteral("/bin/sleep"), QStringLiteral("30")},
                                                                 20000, QByteArray(), 1024, &bCancel);
        oCaller.join();
        QVERIFY(oResult.m_bStarted);
        QVERIFY(oResult.m_bTerminated);
        QVERIFY(!oResult.ok());
        QVERIFY2(oTimer.elapsed() < 2000, qPrintable(QString("ended after %1 ms").arg(oTimer.elapsed())));
    }

    // A tool the system cannot start (its interpreter is missing) is not started, under a supervisor or not, and
    // nothing of the run stays.
    void runnerReportsAToolThatCannotStart_data()
    {
        QTest::addColumn<bool>("starter");
        QTest::newRow("run") << false;
        QTest::newRow("runStarter") << true;
    }

    void runnerReportsAToolThatCannotStart()
    {
        QFETCH(bool, starter);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile("/usr/bin/broken", "#!/missing/interpreter\necho ran\n"));
        QVERIFY(QFile::setPermissions(oRoot.path("/usr/bin/broken"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const TCommandResult oResult = starter ? CCommandRunner::runStarter("broken", {})
                                               : CCommandRunner::run("broken", {});
        QVERIFY(!oResult.m_bStarted);
        QVERIFY(!oResult.ok());
        QVERIFY(oResult.m_oStdOut.isEmpty());
    }

    // Endless output on either channel is cut at the cap and the tool is killed, instead of filling the memory.
    void runnerCapsOutput_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("stdErr");
        QTest::newRow("stdout, default cap") << QByteArray("exec yes 0123456789abcdef\n") << qint64(-2) << false;
        QTest::newRow("stderr, default cap") << QByteArray("exec yes 0123456789abcdef >&2\n") << qint64(-2) << true;
        QTest::newRow("stdout, own cap") << QByteArray("exec yes 0123456789abcdef\n") << qint64(1000) << false;
    }

    void runnerCapsOutput()
    {
        QFETCH(QByteArray, script);
        QFETCH(qint64, cap);
        QFETCH(bool, stdErr);
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/usr/bin/flood", script));
        const TCommandResult oResult =
            cap == -2 ? CCommandRunner::run("/usr/bin/flood", {}, 20000)
                      : CCommandRunner::run("/usr/bin/flood", {}, 20000, QString(), QByteArray(), cap);
        const qint64 iCap = cap == -2 ? CCommandRunner::m_i64DEFAULT_OUTPUT_CAP : cap;
        QVERIFY(oResult.m_bStarted);
        QVERIFY(oResult.m_bOutputLimit);
        QVERIFY(!oResult.m_bTimedOut);
        QVERIFY(!oResult.ok());
        const QByteArray& roFlooded = stdErr ? oResult.m_oStdErr : oResult.m_oStdOut;
        QCOMPARE(qint64(roFlooded.size()), iCap);
        QVERIFY(roFlooded.startsWith("0123456789abcdef\n"));
    }

    // Output that fits is whole, with both channels apart.
    void runnerKeepsOutputWithinCap()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/usr/bin/talk", "head -c 60000 /dev/zero | tr '\\0' a\necho err >&2\n"));
        const TCommandResult oResult = CCommandRunner::run("/usr/bin/talk", {});
        QVERIFY(oResult.ok());
        QCOMPARE(oResult.m_oStdOut, QByteArray(60000, 'a'));
        QCOMPARE(oResult.m_oStdErr, QByteArray("err\n"));
    }

    // A detached start resolves below the root like run() and waits for nothing.
    void runnerStartsDetached()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/tmp"));
        QVERIFY(!CCommandRunner::startDetached("/etc/init.d/missing", {}));
        QVERIFY(oRoot.addTool("/bin/later", "sleep 0.2\necho \"$1\" > \"$2\"\n"));
        QVERIFY(CCommandRunner::startDetached("/bin/later", {"ran", oRoot.path("/tmp/out")}));
        QVERIFY(!QFile::exists(oRoot.path("/tmp/out")));
        QTRY_COMPARE_WITH_TIMEOUT(oRoot.readFile("/tmp/out"), QByteArray("ran\n"), 10000);
    }
};

QTEST_GUILESS_MAIN(TstCommandRunner)
#include "tst_commandrunner.moc"
