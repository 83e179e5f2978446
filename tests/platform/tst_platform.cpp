#include "backgroundcall.h"
#include "clock.h"
#include "commandrunner.h"
#include "durablefile.h"
#include "paths.h"
#include "storedfile.h"
#include "eventloopprobe.h"
#include "filemodes.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <chrono>
#include <csignal>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace NPlatform;

namespace {
// Running or stopped, but not a zombie and not gone.
bool isLiveProcess(pid_t a_iPid)
{
    QFile oStat(QStringLiteral("/proc/%1/stat").arg(a_iPid));
    if (!oStat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray oLine = oStat.readAll();
    const int iEnd = oLine.lastIndexOf(')');
    return iEnd >= 0 && oLine.size() > iEnd + 2 && oLine.at(iEnd + 2) != 'Z';
}
} // namespace

class TstPlatform : public QObject
{
    Q_OBJECT

private slots:
    void pathsMapBelowRoot()
    {
        CTestRoot oRoot;
        QCOMPARE(CPaths::map("/usr/local/share/quillorin/events.log"),
                 oRoot.root() + "/usr/local/share/quillorin/events.log");
        QCOMPARE(CPaths::map("relative/x"), QString("relative/x"));
        // Mapping twice changes nothing; unmap inverts.
        const QString oOnce = CPaths::map("/media/sda1");
        QCOMPARE(CPaths::map(oOnce), oOnce);
        QCOMPARE(CPaths::unmap(oOnce), QString("/media/sda1"));
    }

    void pathsUnchangedWithoutRoot()
    {
        CPaths::setRoot(QString());
        if (CPaths::hasRoot())
            QSKIP("QUILLORIN_ROOT is set in this environment");
        QCOMPARE(CPaths::map("/etc/localtime"), QString("/etc/localtime"));
    }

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

    // The tool's parent is the small supervisor program, not a copy of the calling program that stays alive for
    // the run (every page the caller writes meanwhile would be copied); the tool's exit code still comes through.
    void runnerSupervisesFromAProgramOfItsOwn()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/bin/parent", "readlink /proc/$PPID/exe\nexit 4\n"));
        const TCommandResult oResult = CCommandRunner::run("parent", {}, 20000);
        QVERIFY(oResult.m_bStarted);
        QCOMPARE(oResult.m_iExitCode, 4);
        QCOMPARE(QFileInfo(oResult.stdOutText().trimmed()).fileName(), QStringLiteral("quillorin-supervisor"));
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

    void durableWriteReplacesAndKeepsOld()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/usr/local/share/quillorin"));
        const QString oFile = CPaths::map("/usr/local/share/quillorin/keys");
        QVERIFY(CDurableFile::write(oFile, "first", CDurableFile::KeepOld));
        QVERIFY(!QFileInfo::exists(oFile + ".old"));
        QVERIFY(CDurableFile::write(oFile, "second", CDurableFile::KeepOld, 0600));
        QCOMPARE(oRoot.readFile("/usr/local/share/quillorin/keys"), QByteArray("second"));
        QCOMPARE(oRoot.readFile("/usr/local/share/quillorin/keys.old"), QByteArray("first"));
        QVERIFY(!QFileInfo::exists(oFile + ".tmp"));
        QCOMPARE(QFileInfo(oFile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void durableWriteFailureKeepsOldFile()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile("/data/settings", "old"));
        // A folder in the way of the temporary file makes the write fail before anything is replaced.
        QVERIFY(oRoot.mkdir("/data/settings.tmp/blocker"));
        QVERIFY(!CDurableFile::write(CPaths::map("/data/settings"), "new"));
        QCOMPARE(oRoot.readFile("/data/settings"), QByteArray("old"));
        QVERIFY(!CDurableFile::write(CPaths::map("/missing/folder/file"), "x"));
    }

    // The measure the no-blocking checks rest on: a wait counts, work on a busy machine does not.
    void waitsCountedWorkNot()
    {
        QVERIFY(NBench::waitedMs([] { QThread::msleep(300); }) >= 250);
        volatile quint64 u64Sum = 0;
        const double dWorkMs = NBench::waitedMs([&u64Sum] {
            QElapsedTimer oTimer;
            oTimer.start();
            while (oTimer.elapsed() < 300)
                u64Sum = u64Sum + 1;
        });
        QVERIFY2(dWorkMs < 100, qPrintable(QString::number(dWorkMs)));
        QTimer::singleShot(0, [] { QThread::msleep(300); });
        QVERIFY(NBench::longestEventLoopWaitMs(400) >= 250);
        // A block in the work itself counts, also with no run of the event loop after it.
        for (const int iAfterMs : {0, 10}) {
            QVERIFY(NBench::longestWaitStretchMs([] { QThread::msleep(300); }, iAfterMs) >= 250);
            QVERIFY(NBench::longestStretchMs([] { QThread::msleep(300); }, iAfterMs) >= 250);
        }
    }

    // The drop-caches command after a durable write: a hanging one holds neither the writer nor the GUI thread, and
    // writes made while it runs are served by one more run, not one each.
    void durableWriteNeverWaitsForDropCaches()
    {
        CTestRoot oRoot;
        const QString oRuns = oRoot.path("/tmp/drops");
        QVERIFY(oRoot.addTool("/bin/sh", "echo run >> '" + oRuns.toUtf8() + "'\nsleep 2\necho done >> '"
                                             + oRuns.toUtf8() + "'\n"));
        QVERIFY(oRoot.mkdir("/data"));
        QVERIFY(oRoot.mkdir("/tmp"));
        QVERIFY(CCommandRunner::waitForDropCaches(15000)); // runs of earlier writes
        int iWritten = 0;
        QTimer::singleShot(0, [&iWritten]() {
            for (int i = 0; i < 3; ++i)
                iWritten += CDurableFile::write(CPaths::map("/data/settings"), QByteArray::number(i)) ? 1 : 0;
        });
        // The writes are through while the first run still hangs: none waited for it (how long they take is the
        // medium's time, not the command's).
        QTRY_COMPARE_WITH_TIMEOUT(oRoot.readFile("/tmp/drops"), QByteArray("run\n"), 1500);
        QCOMPARE(iWritten, 3);
        QCOMPARE(oRoot.readFile("/data/settings"), QByteArray("2"));
        QVERIFY(CCommandRunner::waitForDropCaches(15000));
        QCOMPARE(oRoot.readFile("/tmp/drops"), QByteArray("run\ndone\nrun\ndone\n"));
    }

    // Without a shell in the root there is nothing to drop caches with: no run is started, so none is left to
    // write to a log that a test's end has already taken down.
    void dropCachesWithoutShellStartsNoRun()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/data"));
        QVERIFY(CCommandRunner::waitForDropCaches(15000));
        static QStringList s_oMessages;
        s_oMessages.clear();
        const QtMessageHandler pfnOld = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& a_roText) { s_oMessages << a_roText; });
        QVERIFY(CDurableFile::write(CPaths::map("/data/settings"), QByteArray("1")));
        QVERIFY(CCommandRunner::waitForDropCaches(15000));
        qInstallMessageHandler(pfnOld);
        QVERIFY2(s_oMessages.filter(QStringLiteral("/bin/sh")).isEmpty(), qPrintable(s_oMessages.join('\n')));
    }

    void durableWriteNeverWaitsForOtherFiles_data()
    {
        QTest::addColumn<bool>("terminating");
        QTest::newRow("running") << false;
        QTest::newRow("after SIGTERM") << true;
    }

    // A durable write syncs its own file and folder; the flush of every file system that goes before the
    // drop-caches command runs beside the writer, which never waits for what others left unwritten. After SIGTERM
    // there is no flush, so the program's end does not wait for it either. The written file lies in memory (where a
    // sync of its own costs nothing) and the unwritten data on the medium of the temporary folder.
    void durableWriteNeverWaitsForOtherFiles()
    {
        QFETCH(bool, terminating);
        CTestRoot oRoot;
        QVERIFY(CCommandRunner::waitForDropCaches(15000)); // runs of earlier writes
        QTemporaryDir oMemory(QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm/durable-XXXXXX")
                                                                           : QString());
        QTemporaryDir oMedium;
        QVERIFY(oMemory.isValid() && oMedium.isValid());
        {
            QFile oOther(oMedium.filePath(QStringLiteral("recording")));
            QVERIFY(oOther.open(QIODevice::WriteOnly));
            const QByteArray oBlock(1 << 20, 'x');
            for (int i = 0; i < 256; ++i)
                QCOMPARE(oOther.write(oBlock), qint64(oBlock.size()));
        }
        if (terminating)
            CCommandRunner::terminateAll();
        const QString oFile = oMemory.filePath(QStringLiteral("settings"));
        const double dWriteMs = NBench::waitedMs([&oFile] { QVERIFY(CDurableFile::write(oFile, "1")); });
        const double dEndMs = NBench::waitedMs([] { QVERIFY(CCommandRunner::waitForDropCaches(15000)); });
        CCommandRunner::clearTermination();
        QVERIFY2(dWriteMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dWriteMs)));
        if (terminating)
            QVERIFY2(dEndMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dEndMs)));
        QFile oWritten(oFile);
        QVERIFY(oWritten.open(QIODevice::ReadOnly));
        QCOMPARE(oWritten.readAll(), QByteArray("1"));
    }

    // The result reaches the GUI thread while its page exists; a page gone meanwhile gets nothing.
    void backgroundCallDeliversToLiveContextOnly()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.addTool("/usr/bin/slowtool", "sleep 1\necho answer\n"));
        auto fnRun = []() { return CCommandRunner::run(QStringLiteral("slowtool"), {}).stdOutText(); };
        QObject oPage;
        QString oShown;
        auto* poGone = new QObject;
        bool bGoneCalled = false;
        QTimer::singleShot(0, [&]() {
            CBackgroundCall::run(&oPage, fnRun, [&oShown](const QString& a_oText) { oShown = a_oText; });
            CBackgroundCall::run(poGone, fnRun, [&bGoneCalled](const QString&) { bGoneCalled = true; });
            delete poGone;
        });
        const double dBlockMs = NBench::longestEventLoopWaitMs(
            10000, [&oShown]() { return !oShown.isEmpty() && CBackgroundCall::running() == 0; });
        QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QString::number(dBlockMs)));
        QCOMPARE(oShown, QStringLiteral("answer\n"));
        QVERIFY(!bGoneCalled);
    }

    void storedFileReadsOnlyRegularFilesWithinCap()
    {
        QTemporaryDir oDir;
        const QString oFile = oDir.filePath("settings.json");
        QFile oOut(oFile);
        QVERIFY(oOut.open(QIODevice::WriteOnly));
        oOut.write(QByteArray(3000, 'x'));
        oOut.close();
        const QString oFifo = oDir.filePath("fifo.json");
        QCOMPARE(::mkfifo(QFile::encodeName(oFifo).constData(), 0600), 0);
        QVERIFY(QDir(oDir.path()).mkdir("dir.json"));
        const QString oDangling = oDir.filePath("dangling.json");
        QVERIFY(QFile::link(oDir.filePath("gone.json"), oDangling));
        const QString oLoop = oDir.filePath("loop.json");
        QVERIFY(QFile::link(oLoop, oLoop));

        const struct {
            QString oPath;
            qint64 iCap;
            NPlatform::CStoredFile::EResult eExpected;
        } aoCases[] = {
            {oFile, 4096, NPlatform::CStoredFile::Ok},
            {oFile, 3000, NPlatform::CStoredFile::Ok},
            {oFile, 2999, NPlatform::CStoredFile::TooLarge},
            {oFifo, 4096, NPlatform::CStoredFile::NotRegular},
            {oDir.filePath("dir.json"), 4096, NPlatform::CStoredFile::NotRegular},
            {oDir.filePath("none.json"), 4096, NPlatform::CStoredFile::Missing},
            {oDir.filePath("none/x.json"), 4096, NPlatform::CStoredFile::Missing},
            {oDangling, 4096, NPlatform::CStoredFile::Dangling},
            {oLoop, 4096, NPlatform::CStoredFile::Dangling},
            {oFile, NPlatform::CStoredFile::NO_CAP, NPlatform::CStoredFile::Ok},
        };
        for (const auto& oCase : aoCases) {
            QByteArray oData("stale");
            QCOMPARE(NPlatform::CStoredFile::read(oCase.oPath, oData, oCase.iCap), oCase.eExpected);
            QCOMPARE(oData.size(), oCase.eExpected == NPlatform::CStoredFile::Ok ? 3000 : 0);
            QCOMPARE(NPlatform::CStoredFile::inspect(oCase.oPath, oCase.iCap), oCase.eExpected);
        }
    }

    void storedFileOpensStreamBehindSameChecks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<int>("expected");
        QTest::newRow("regular") << "file" << qint64(4096) << int(NPlatform::CStoredFile::Ok);
        QTest::newRow("regular at cap") << "file" << qint64(3000) << int(NPlatform::CStoredFile::Ok);
        QTest::newRow("oversize") << "file" << qint64(2999) << int(NPlatform::CStoredFile::TooLarge);
        QTest::newRow("link to regular") << "link" << qint64(4096) << int(NPlatform::CStoredFile::Ok);
        QTest::newRow("fifo") << "fifo" << qint64(4096) << int(NPlatform::CStoredFile::NotRegular);
        QTest::newRow("directory") << "dir" << qint64(4096) << int(NPlatform::CStoredFile::NotRegular);
        QTest::newRow("dangling link") << "dangling" << qint64(4096) << int(NPlatform::CStoredFile::Dangling);
        QTest::newRow("missing") << "none" << qint64(4096) << int(NPlatform::CStoredFile::Missing);
        QTest::newRow("no read permission") << "locked" << qint64(4096) << int(NPlatform::CStoredFile::ReadError);
    }

    void storedFileOpensStreamBehindSameChecks()
    {
        QFETCH(QString, entry);
        QFETCH(qint64, cap);
        QFETCH(int, expected);
        const CFileModesBind oModes(entry == "locked");
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        QTemporaryDir oDir;
        const QString oFile = oDir.filePath("file");
        QFile oOut(oFile);
        QVERIFY(oOut.open(QIODevice::WriteOnly));
        oOut.write(QByteArray(3000, 'x'));
        oOut.close();
        QVERIFY(QFile::link(oFile, oDir.filePath("link")));
        QCOMPARE(::mkfifo(QFile::encodeName(oDir.filePath("fifo")).constData(), 0600), 0);
        QVERIFY(QDir(oDir.path()).mkdir("dir"));
        QVERIFY(QFile::link(oDir.filePath("gone"), oDir.filePath("dangling")));
        QVERIFY(QFile::copy(oFile, oDir.filePath("locked")));
        QVERIFY(QFile::setPermissions(oDir.filePath("locked"), QFileDevice::WriteOwner));

        const QString oPath = oDir.filePath(entry);
        for (const QIODevice::OpenMode eMode : {QIODevice::OpenMode(QIODevice::ReadOnly),
                                                QIODevice::OpenMode(QIODevice::ReadWrite)}) {
            QFile oStream;
            // A FIFO would hang a plain open here until a writer came.
            QCOMPARE(int(NPlatform::CStoredFile::open(oPath, oStream, cap, eMode)), expected);
            QCOMPARE(oStream.isOpen(), expected == NPlatform::CStoredFile::Ok);
            if (expected != NPlatform::CStoredFile::Ok)
                continue;
            QCOMPARE(oStream.size(), qint64(3000));
            QCOMPARE(oStream.readAll(), QByteArray(3000, 'x'));
            if (eMode & QIODevice::WriteOnly) {
                // a repair writes in place; the file is neither created nor cut by the open
                QVERIFY(oStream.seek(0));
                QCOMPARE(oStream.write("y"), qint64(1));
            }
        }
        if (expected == NPlatform::CStoredFile::Ok) {
            QByteArray oData;
            QCOMPARE(NPlatform::CStoredFile::read(oFile, oData), NPlatform::CStoredFile::Ok);
            QCOMPARE(oData, QByteArray("y") + QByteArray(2999, 'x'));
        }
        // nothing is made where nothing was
        QVERIFY(!QFileInfo::exists(oDir.filePath("none")));
    }

    void storedFileSetAsideNumbersCopiesAndKeepsOlder()
    {
        QTemporaryDir oDir;
        const QString oFile = oDir.filePath("a.xml");
        const QList<QByteArray> aoContents = {"first", "second", "third"};
        for (const QByteArray& oContent : aoContents) {
            QFile oOut(oFile);
            QVERIFY(oOut.open(QIODevice::WriteOnly));
            oOut.write(oContent);
            oOut.close();
            QVERIFY(NPlatform::CStoredFile::setAside(oFile));
        }
        QVERIFY(!QFile::exists(oFile));
        const QStringList aoNames = {oFile + ".bad", oFile + ".bad.1", oFile + ".bad.2"};
        for (int i = 0; i < aoNames.size(); ++i) {
            QByteArray oData;
            QCOMPARE(NPlatform::CStoredFile::read(aoNames.at(i), oData), NPlatform::CStoredFile::Ok);
            QCOMPARE(oData, aoContents.at(i));
        }
        // a directory and a dangling link in the file's place move aside too, to the next free number
        QVERIFY(QDir(oDir.path()).mkdir("a.xml"));
        QVERIFY(NPlatform::CStoredFile::setAside(oFile));
        QVERIFY(QFileInfo(oFile + ".bad.3").isDir());
        QVERIFY(QFile::link(oDir.filePath("gone"), oFile));
        QVERIFY(NPlatform::CStoredFile::setAside(oFile));
        QVERIFY(QFileInfo(oFile + ".bad.4").isSymLink());
        QVERIFY(!QFileInfo(oFile).isSymLink());
        // a gap in the row is filled, nothing is renumbered
        QVERIFY(QFile::remove(oFile + ".bad.1"));
        QVERIFY(QFile(oFile).open(QIODevice::WriteOnly));
        QVERIFY(NPlatform::CStoredFile::setAside(oFile));
        QVERIFY(QFileInfo::exists(oFile + ".bad.1"));
        QByteArray oData;
        QCOMPARE(NPlatform::CStoredFile::read(oFile + ".bad.2", oData), NPlatform::CStoredFile::Ok);
        QCOMPARE(oData, QByteArray("third"));
        QVERIFY(!NPlatform::CStoredFile::setAside(oDir.filePath("none")));
    }

    void mediumFaultFailsDurableWriteUntilCleared()
    {
        QTemporaryDir oDir;
        const QString oFile = oDir.filePath("card/x.csv");
        QVERIFY(QDir(oDir.path()).mkdir("card"));
        NPlatform::CMediumFaults::set(oDir.filePath("card"), ENOSPC);
        QCOMPARE(NPlatform::CMediumFaults::check(oFile), ENOSPC);
        QCOMPARE(NPlatform::CMediumFaults::check(oDir.filePath("cardigan/x")), 0);
        QVERIFY(!NPlatform::CDurableFile::write(oFile, "data"));
        QVERIFY(!QFile::exists(oFile));
        NPlatform::CMediumFaults::set(oDir.filePath("card"), 0);
        QVERIFY(NPlatform::CDurableFile::write(oFile, "data"));
        NPlatform::CMediumFaults::clear();
    }

    // A file the program writes itself: opened without blocking, handed back only when it is a regular file.
    void durableOpenToWriteTakesRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("expectedErrno"); // 0: opened
        QTest::addColumn<QByteArray>("after");   // the regular file's content once "new" is written
        QTest::newRow("append") << "file" << int(O_WRONLY | O_APPEND) << 0 << QByteArray("oldnew");
        QTest::newRow("cut") << "file" << int(O_WRONLY | O_TRUNC) << 0 << QByteArray("new");
        QTest::newRow("made") << "none" << int(O_WRONLY | O_CREAT) << 0 << QByteArray("new");
        QTest::newRow("missing") << "none" << int(O_WRONLY | O_APPEND) << ENOENT << QByteArray();
        QTest::newRow("fifo with a reader") << "fifo" << int(O_WRONLY | O_APPEND | O_CREAT) << EINVAL << QByteArray();
        QTest::newRow("directory") << "dir" << int(O_WRONLY | O_APPEND | O_CREAT) << EISDIR << QByteArray();
        QTest::newRow("medium fault") << "card/file" << int(O_WRONLY | O_CREAT) << ENOSPC << QByteArray();
    }

    void durableOpenToWriteTakesRegularFilesOnly()
    {
        QFETCH(QString, entry);
        QFETCH(int, flags);
        QFETCH(int, expectedErrno);
        QFETCH(QByteArray, after);
        QTemporaryDir oDir;
        QVERIFY(QDir(oDir.path()).mkpath("dir") && QDir(oDir.path()).mkpath("card"));
        QFile oOld(oDir.filePath("file"));
        QVERIFY(oOld.open(QIODevice::WriteOnly) && oOld.write("old") == 3);
        oOld.close();
        const QByteArray oFifo = QFile::encodeName(oDir.filePath("fifo"));
        QCOMPARE(::mkfifo(oFifo.constData(), 0600), 0);
        // A reader keeps the FIFO open: a plain open for writing would then succeed and feed it.
        const int iReader = ::open(oFifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(iReader >= 0);
        NPlatform::CMediumFaults::set(oDir.filePath("card"), ENOSPC);

        QString oProblem;
        errno = 0;
        const int iFd = NPlatform::CDurableFile::openToWrite(oDir.filePath(entry), flags, oProblem);
        const int iErrno = errno;
        NPlatform::CMediumFaults::clear();
        ::close(iReader);
        if (expectedErrno != 0) {
            QCOMPARE(iFd, -1);
            QCOMPARE(iErrno, expectedErrno);
            QCOMPARE(oProblem, expectedErrno == EINVAL ? QStringLiteral("not a regular file")
                                                       : QString::fromLocal8Bit(std::strerror(expectedErrno)));
            QVERIFY(!QFileInfo::exists(oDir.filePath("none")));
            return;
        }
        QVERIFY2(iFd >= 0, qPrintable(oProblem));
        QVERIFY(oProblem.isEmpty());
        QVERIFY(::fcntl(iFd, F_GETFD) & FD_CLOEXEC);
        QVERIFY(NPlatform::CDurableFile::writeAll(iFd, "new"));
        ::close(iFd);
        QByteArray oData;
        QCOMPARE(NPlatform::CStoredFile::read(oDir.filePath(entry), oData), NPlatform::CStoredFile::Ok);
        QCOMPARE(oData, after);
    }

    void manualClockMoves()
    {
        CManualClock oClock(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
        setCurrentClock(&oClock);
        oClock.advanceMs(2000);
        QCOMPARE(currentClock().currentDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1)));
        QCOMPARE(currentClock().monotonicMs(), qint64(2000));
        setCurrentClock(nullptr);
        QVERIFY(qAbs(currentClock().currentDateTime().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
