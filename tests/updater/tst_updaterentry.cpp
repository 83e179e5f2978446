#include "updaterpanel.h"
#include "updaterrun.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {
const QString g_Stop = "/etc/init.d/quillorin stop";
const QString g_Start = "/etc/init.d/quillorin start";
const QString g_Mount = "/bin/mount -t ramfs ramfs /tmp";
const QString g_Rerun = "/usr/local/bin/tastrovin /media/sda1";
const QString g_Reboot = "/sbin/reboot";

struct TExit
{
    int m_Code = -1;
    QByteArray m_Out;
    QByteArray m_Err;
};

// The built program in a child process below the root; a_During runs while it is up.
TExit runProgram(const CTestRoot& a_Root, const QStringList& a_Arguments,
                 const std::function<void(QProcess&)>& a_During = {})
{
    QProcess oProcess;
    QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
    oEnvironment.insert("QUILLORIN_ROOT", a_Root.root());
    oEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    oProcess.setProcessEnvironment(oEnvironment);
    oProcess.start(TASTROVIN_PROGRAM, a_Arguments);
    TExit oExit;
    if (!oProcess.waitForStarted(10000))
        return oExit;
    if (a_During)
        a_During(oProcess);
    if (!oProcess.waitForFinished(60000)) {
        oProcess.kill();
        oProcess.waitForFinished();
        return oExit;
    }
    oExit.m_Out = oProcess.readAllStandardOutput();
    oExit.m_Err = oProcess.readAllStandardError();
    oExit.m_Code = oProcess.exitStatus() == QProcess::NormalExit ? oProcess.exitCode() : -2;
    return oExit;
}

QStringList trimmed(const QStringList& a_Lines)
{
    QStringList oLines;
    for (const QString& oLine : a_Lines)
        oLines << oLine.trimmed();
    return oLines;
}
} // namespace

class TstUpdaterEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<CPackageFactory> m_Factory;

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(TASTROVIN_PROGRAM).isExecutable());
        m_Factory = std::make_unique<CPackageFactory>();
        QVERIFY2(m_Factory->isValid(), qPrintable(m_Factory->error()));
    }

    // Runs that end before any window: the panel application is never touched.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no argument") << QStringList() << 2 << QByteArray() << QByteArray("argc<2");
        QTest::newRow("two arguments") << QStringList({"/media/sda1", "x"}) << 3 << QByteArray()
                                       << QByteArray("!!! ERROR  Wrong number of parameters = 3\n");
        QTest::newRow("-v with another") << QStringList({"-v", "-S"}) << 3 << QByteArray()
                                         << QByteArray("Wrong number of parameters = 3");
        QTest::newRow("-v") << QStringList({"-v"}) << 0 << QByteArray("2.2.2\n") << QByteArray();
        QTest::newRow("-S") << QStringList({"-S"}) << 0 << QByteArray("Build 57812\n") << QByteArray();
        QTest::newRow("-V is a folder") << QStringList({"-V"}) << 0 << QByteArray() << QByteArray("Found 0 files in -V");
        QTest::newRow("empty") << QStringList({""}) << 0 << QByteArray() << QByteArray("Path is empty");
        QTest::newRow("no packages") << QStringList({"/media/sda1"}) << 0 << QByteArray()
                                     << QByteArray("Found 0 files in /media/sda1");
        QTest::newRow("missing folder") << QStringList({"/media/sdb1"}) << 0 << QByteArray() << QByteArray("Found 0");
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.mkdir("/media/sda1");
        oRoot.writeFile("/media/sda1/readme.txt", "no package");
        const TExit oExit = runProgram(oRoot, arguments);
        QTEST(oExit.m_Code, "exitCode");
        if (out.isEmpty())
            QVERIFY(oExit.m_Out.isEmpty());
        else
            QCOMPARE(oExit.m_Out, out);
        QVERIFY2(oExit.m_Err.contains(err), oExit.m_Err.constData());
        QCOMPARE(recordedCalls(oRoot), QStringList());
    }

    void consoleMissing()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QVERIFY(QDir(oRoot.path("/dev")).removeRecursively()); // opening would create a missing file
        const TExit oExit = runProgram(oRoot, {"-v"});
        QCOMPARE(oExit.m_Code, 1);
        QVERIFY2(oExit.m_Out.startsWith("Error: "), oExit.m_Out.constData());
        QVERIFY(!oExit.m_Out.contains("2.2.2"));
    }

    // No RAM disk: no window, and the panel application is started again.
    void mountFailure()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.addTool("/bin/mount", "echo \"$0 $*\" >> '" + oRoot.path("/calls.log").toUtf8() + "'\nexit 1\n");
        oRoot.writeFile("/media/sda1/doc-1.0.0-rocko-7.3-0.tar.bz2", "x");
        const TExit oExit = runProgram(oRoot, {"/media/sda1"});
        QCOMPARE(oExit.m_Code, 11);
        QVERIFY(oExit.m_Err.contains("Mount error RAM-Disk 1"));
        QCOMPARE(recordedCalls(oRoot), QStringList({g_Stop, g_Mount, g_Stop, g_Start}));
    }

    // The panel application is stopped before the window; a termination request ends the window and the
    // application is started again.
    void terminatedWhileOpen()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.writeFile("/media/sda1/doc-1.0.0-rocko-7.3-0.tar.bz2", "x");
        const TExit oExit = runProgram(oRoot, {"/media/sda1"}, [&](QProcess& a_Process) {
            // The window, not the mount before it, is what the request ends: a request while the mount still
            // runs ends the run before any window.
            a_Process.setReadChannel(QProcess::StandardError);
            QTRY_VERIFY_WITH_TIMEOUT(a_Process.peek(1 << 20).contains("Window shown"), 30000);
            QCOMPARE(recordedCalls(oRoot), QStringList({g_Stop, g_Mount}));
            a_Process.terminate();
        });
        QCOMPARE(oExit.m_Code, 0);
        QVERIFY2(oExit.m_Err.contains("Found 1 files in /media/sda1"), oExit.m_Err.constData());
        QVERIFY(oExit.m_Err.contains("update ret= 0"));
        QCOMPARE(recordedCalls(oRoot), QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start}));
    }

    // A termination request while a command blocks (here the init script's "stop" that never ends): the command
    // is killed, the run ends and the panel application is started again.
    void terminatedDuringBlockingStep()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        const QByteArray oLog = oRoot.path("/calls.log").toUtf8();
        const QByteArray oPid = oRoot.path("/stop.pid").toUtf8();
        oRoot.addTool("/etc/init.d/quillorin", "echo \"$0 $*\" >> '" + oLog + "'\nif [ \"$1\" = stop ] && [ ! -e '" + oPid
                                                   + "' ]; then echo $$ > '" + oPid + "'; exec sleep 600; fi\n");
        oRoot.writeFile("/media/sda1/doc-1.0.0-rocko-7.3-0.tar.bz2", "x");
        const TExit oExit = runProgram(oRoot, {"/media/sda1"}, [&](QProcess& a_Process) {
            QTRY_VERIFY_WITH_TIMEOUT(!oRoot.readFile("/stop.pid").isEmpty(), 30000);
            a_Process.terminate();
        });
        QCOMPARE(oExit.m_Code, 0);
        QVERIFY2(oExit.m_Err.contains("Terminated by signal"), oExit.m_Err.constData());
        QCOMPARE(recordedCalls(oRoot), QStringList({g_Stop, g_Stop, g_Start}));
        const pid_t iPid = oRoot.readFile("/stop.pid").trimmed().toInt();
        QVERIFY(iPid > 0);
        QVERIFY(::kill(iPid, 0) != 0);
    }

    // A refused package: a short text in the window's language, nothing left on the RAM disk, and Quit starts
    // the panel application again.
    void refusedThenQuit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::newRow("English") << ":/lang/en" << "Unpack error: Unsupported member type";
        QTest::newRow("German") << ":/lang/de" << "Fehler beim Entpacken: Nicht erlaubter Dateityp im Paket";
    }
    void refusedThenQuit()
    {
        QFETCH(QString, language);
        TUpdaterPanel oPanel(*m_Factory);
        oPanel.m_Root.writeFile("/usr/local/share/quillorin/installer.ini", "Language=" + language.toUtf8() + "\n");
        const QString oPackage = "doc-1.1.0-rocko-7.3-0.tar.bz2";
        QVERIFY(oPanel.build(oPackage, {{"usr/local/share/quillorin/help/version.txt", "version=1.1.0\n"},
                                        {"usr/pipe", "<fifo>"}}));
        QCOMPARE(oPanel.scan(), 1);
        QString oStatus;
        const auto onShown = [&](CMainWidget& a_Window) {
            QTest::mouseClick(windowButton(a_Window, "install"), Qt::LeftButton);
            oStatus = a_Window.findChild<QLabel*>("status")->text();
            QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/tmp/tastrovin-package")));
            QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/pipe")));
            QTest::mouseClick(windowButton(a_Window, "quit"), Qt::LeftButton);
        };
        QCOMPARE(CUpdaterRun::Run(TUpdaterPanel::stickFolder(), *oPanel.m_System, *oPanel.m_Collector,
                                  *oPanel.m_Worker, onShown),
                 0);
        QTEST(oStatus, "status");
        QCOMPARE(trimmed(oPanel.calls()), QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start}));
    }

    // The follow-up steps of a run, with the window driven through its controls.
    void followUp_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("calls");
        const QString oHelp = "doc-1.1.0-rocko-7.3-0.tar.bz2";
        const QString oInstaller = "ins-2.3.0-rocko-7.3-0.tar.bz2";
        const QString oProgram = "bin-1.1.0-rocko-7.3-0.tar.bz2";
        QTest::newRow("quit") << oHelp << "quit" << "" << 0 << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start});
        QTest::newRow("help installed, then quit")
            << oHelp << "install,quit" << "" << 0 << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start});
        QTest::newRow("installer: rerun")
            << oInstaller << "install" << "" << 0 << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start, g_Rerun});
        QTest::newRow("program: reboot") << oProgram << "install" << "" << 0
                                         << QStringList({g_Stop, g_Mount, g_Mount, g_Reboot});
        QTest::newRow("reboot does not start")
            << oProgram << "install" << "no reboot" << 0 << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start});
        QTest::newRow("window closed") << oHelp << "close" << "" << 0
                                       << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start});
        QTest::newRow("second mount fails")
            << oInstaller << "install" << "mount once" << 11 << QStringList({g_Stop, g_Mount, g_Mount, g_Stop, g_Start});
    }
    void followUp()
    {
        QFETCH(QString, package);
        QFETCH(QString, action);
        QFETCH(QString, board);
        QFETCH(QStringList, calls);
        TUpdaterPanel oPanel(*m_Factory);
        QVERIFY(oPanel.build(package, {{"usr/local/share/quillorin/help/version.txt", "version=1.1.0\n"}}));
        const QByteArray oRecord = "echo \"$0 $*\" >> '" + oPanel.m_Root.path("/calls.log").toUtf8() + "'\n";
        if (board == "no reboot")
            QFile::remove(oPanel.m_Root.path("/sbin/reboot"));
        if (board == "mount once")
            oPanel.m_Root.addTool("/bin/mount", oRecord + "[ $(grep -c mount '" + oPanel.m_Root.path("/calls.log").toUtf8()
                                                     + "') -lt 2 ]\n");
        QCOMPARE(oPanel.scan(), 1);

        CModalScript oScript;
        QStringList oStatus;
        const auto onShown = [&](CMainWidget& a_Window) {
            QCOMPARE(trimmed(oPanel.calls()), QStringList({g_Stop, g_Mount}));
            QVERIFY(a_Window.isVisible());
            QVERIFY(a_Window.checkBoxOf(oPanel.stick(package))->isChecked());
            a_Window.setModalRunner(oScript.runner());
            for (const QString& oStep : action.split(',')) {
                if (oStep == "close")
                    a_Window.close();
                else
                    QTest::mouseClick(windowButton(a_Window, oStep.toLatin1().constData()), Qt::LeftButton);
            }
            oStatus << a_Window.findChild<QLabel*>("status")->text();
        };
        if (board == "no reboot")
            QTest::ignoreMessage(QtCriticalMsg, "CSystem::Reset() program not available");
        if (board == "mount once")
            QTest::ignoreMessage(QtCriticalMsg, "Mount error RAM-Disk 2");
        const int iResult = CUpdaterRun::Run(TUpdaterPanel::stickFolder(), *oPanel.m_System, *oPanel.m_Collector,
                                             *oPanel.m_Worker, onShown);
        QTEST(iResult, "result");
        QTRY_COMPARE_WITH_TIMEOUT(trimmed(oPanel.calls()), calls, 10000);
        QTest::qWait(200); // nothing further starts late
        QCOMPARE(trimmed(oPanel.calls()), calls);

        QCOMPARE(oStatus.size(), 1);
        if (action.startsWith("install")) {
            QCOMPARE(oStatus.first(), QString("Ready"));
            QCOMPARE(oPanel.m_Root.readFile("/usr/local/share/quillorin/update.log").count('\n'), 1);
        }
        const QByteArray oIni = oPanel.m_Root.readFile("/usr/local/share/quillorin/installer.ini");
        QCOMPARE(oIni, package.startsWith("ins") ? QByteArray("ReRun=true\n\n") : QByteArray());
        if (package.startsWith("bin"))
            QCOMPARE(oScript.m_Seen.size(), 1);
    }
};

QTEST_MAIN(TstUpdaterEntry)
#include "tst_updaterentry.moc"
