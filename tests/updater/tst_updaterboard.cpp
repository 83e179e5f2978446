/*
 * Tests the updater's board functions, its application guard and its archive check against a
 * temporary file tree instead of a real board. A test builds a CTestRoot, adds the fake board
 * tools, writes the files or replaces the tools it needs, and then creates the board object, which
 * reads some of those files as it is constructed. Commands run by the code leave their lines in
 * /calls.log, which recordedCalls() returns for comparison. Board functions started detached are
 * followed with waitForFile(). The archive checks work on listings passed as bytes, most of them
 * written out by hand, and need no board at all.
 */
#include "applicationguard.h"
#include "archivecheck.h"
#include "system_cupid.h"
#include "system_santino.h"
#include "testroot.h"
#include "updatertestsupport.h"

#include <QtTest>

#include <csignal>
#include <sys/types.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <unistd.h>

namespace {
// Polls for the effect of a process nobody waits for: every 20 ms, for up to 10 seconds. The
// content may stand anywhere in the file, since other lines can come before it.
bool waitForFile(const QString& a_Path, const QByteArray& a_Content)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (oTimer.elapsed() < 10000) {
        QFile oFile(a_Path);
        // Opened afresh each round: the file may not exist yet or may be half written, and both
        // simply lead to another try.
        if (oFile.open(QIODevice::ReadOnly) && oFile.readAll().contains(a_Content))
            return true;
        QThread::msleep(20);
    }
    return false;
}
} // namespace

class TstUpdaterBoard : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix how the line is read: quotes and surrounding blanks go, the key matches in
    // either case, and of two lines the later counts. "a=b" as a value gives no version, and
    // VERSION is not taken for VERSION_ID.
    void bspFromOsRelease_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("bsp");
        QTest::addColumn<bool>("found");
        QTest::newRow("quoted") << QByteArray("NAME=x\nVERSION_ID=\"rocko-7.3-0\"\n") << "rocko-7.3-0" << true;
        QTest::newRow("lower case prefix") << QByteArray("version_id= rocko-7.5-0 \n") << "rocko-7.5-0" << true;
        QTest::newRow("last wins") << QByteArray("VERSION_ID=a\nVERSION_ID=b\n") << "b" << true;
        QTest::newRow("two equals") << QByteArray("VERSION_ID=a=b\n") << "" << false;
        QTest::newRow("missing") << QByteArray("NAME=x\nVERSION=1\n") << "" << false;
    }
    void bspFromOsRelease()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QFETCH(QByteArray, content);
        // Written before the board object exists, because m_BSPVersion is compared straight after
        // construction.
        oRoot.writeFile("/etc/os-release", content);
        CSystem_Santino oSystem(testBoardOptions());
        QTEST(oSystem.m_BSPVersion, "bsp");
        QTEST(oSystem.ReadBSPVersion(), "found");
        // The key file and the directories are the same in each row, so they do not depend on a
        // version having been found.
        QCOMPARE(oSystem.GetPublicKeyFile(), QString("/usr/local/share/quillorin/velqlx4.pub.pem"));
        QCOMPARE(oSystem.m_ShareDir, QString("/usr/local/share/quillorin/"));
        QCOMPARE(oSystem.m_WorkDir, QString("/tmp/tastrovin"));
        QVERIFY(oSystem.consoleOpen());
    }

    // The version is what follows the dash in the kernel release: "4.1.15-1.7.0" gives "1.7.0".
    // Versions 1.7.0 and 1.36.0 share a key file and 1.41.0 has another. 2.0.0 is read correctly
    // but has no key, and a line that is too short gives neither.
    void cupidBspAndKey_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("bsp");
        QTest::addColumn<QString>("key");
        QTest::newRow("1.7.0") << QByteArray("Linux version 4.1.15-1.7.0 (b@h) #1") << "1.7.0"
                               << "/usr/local/share/quillorin/velsslkey.pem";
        QTest::newRow("1.36.0") << QByteArray("Linux version 4.1.15-1.36.0 x") << "1.36.0"
                                << "/usr/local/share/quillorin/velsslkey.pem";
        QTest::newRow("1.41.0") << QByteArray("Linux version 4.9.1-1.41.0 x") << "1.41.0"
                                << "/usr/local/share/quillorin/velupdatekey141.pem";
        QTest::newRow("unknown") << QByteArray("Linux version 5.10.0-2.0.0") << "2.0.0" << "";
        QTest::newRow("short") << QByteArray("Linux") << "" << "";
    }
    void cupidBspAndKey()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QFETCH(QByteArray, version);
        oRoot.writeFile("/proc/version", version);
        // The constructor logs this line, so it is announced first. The text has to match exactly,
        // with both blanks after the name.
        QTest::ignoreMessage(QtWarningMsg, "CSystem_Cupid  debug= false");
        CSystem_Cupid oSystem(testBoardOptions());
        QTEST(oSystem.m_BSPVersion, "bsp");
        QFETCH(QString, key);
        // Announced just for the rows without a key; a message announced but not logged would fail
        // the others.
        if (key.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^tastrovin: Unknowen BSP"));
        QCOMPARE(oSystem.GetPublicKeyFile(), key);
    }

    // A console that cannot be opened does not stop the object from being built; it leaves an
    // error text. Setting another device opens that one on the same object.
    void consoleIsASetting()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        TBoardOptions oOptions = testBoardOptions();
        oOptions.m_ConsoleDevice = "/dev/missing/console";
        CSystem_Santino oSystem(oOptions);
        QVERIFY(!oSystem.consoleOpen());
        QVERIFY(!oSystem.consoleError().isEmpty());
        oSystem.setConsoleDevice("/dev/console");
        QVERIFY(oSystem.consoleOpen());
        QCOMPARE(oSystem.consoleDevice(), QString("/dev/console"));
    }

    // An empty path counts as done, while a path that does not exist is a failure with a warning.
    void removeDir()
    {
        CTestRoot oRoot;
        QVERIFY(CSystemTemplate::removeDir(QString()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^removeDir /nothing ret= 1"));
        QVERIFY(!CSystemTemplate::removeDir("/nothing"));

        // A link inside the tree is removed, not followed.
        oRoot.writeFile("/keep/file", "keep");
        // The tree has nested folders, a hidden file and a link to a folder outside it, so removal
        // has to take all of them and still leave /keep/file alone.
        oRoot.writeFile("/tree/a/b/file", "x");
        oRoot.writeFile("/tree/.hidden", "x");
        QVERIFY(QFile::link(oRoot.path("/keep"), oRoot.path("/tree/a/link")));
        QVERIFY(CSystemTemplate::removeDir("/tree"));
        QVERIFY(!QFileInfo::exists(oRoot.path("/tree")));
        QCOMPARE(oRoot.readFile("/keep/file"), QByteArray("keep"));

        // A plain file is accepted as well as a folder.
        oRoot.writeFile("/single", "x");
        QVERIFY(CSystemTemplate::removeDir("/single"));
        QVERIFY(!QFileInfo::exists(oRoot.path("/single")));
    }

    // The result tells whether an old directory was removed, not whether the new one is there: the
    // first call gives false although the directory exists afterwards. The second call finds one,
    // empties it of "old" and gives true.
    void makeWorkDir()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^removeDir /tmp/tastrovin"));
        QVERIFY(!oSystem.MakeWorkDir()); // nothing to remove the first time
        QVERIFY(QFileInfo(oRoot.path("/tmp/tastrovin")).isDir());
        oRoot.writeFile("/tmp/tastrovin/old", "x");
        QVERIFY(oSystem.MakeWorkDir());
        QVERIFY(!QFileInfo::exists(oRoot.path("/tmp/tastrovin/old")));
    }

    void applicationCommands()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        QVERIFY(oSystem.StopApplication());
        QVERIFY(oSystem.RestartApplication());
        QVERIFY(oSystem.Mount_RamDisk());
        // "stop" stands here twice because RestartApplication() runs its own stop before the
        // start; the first one comes from StopApplication().
        QCOMPARE(recordedCalls(oRoot), QStringList({"/etc/init.d/quillorin stop", "/etc/init.d/quillorin stop",
                                                     "/etc/init.d/quillorin start", "/bin/mount -t ramfs ramfs /tmp"}));
    }

    // The panel that the init script starts outlives the script; the script's own run still ends as run ends.
    void restartedApplicationOutlivesTheScript()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        const QByteArray oPidFile = oRoot.path("/panel.pid").toUtf8();
        // For anything but "start" the script ends at once with success. The sleeper's output goes
        // to /dev/null, so it keeps no output of the script open, and its process number is
        // written for the test to find.
        oRoot.addTool("/etc/init.d/quillorin",
                      "[ \"$1\" = start ] || exit 0\nsetsid sleep 60 > /dev/null 2>&1 &\necho $! > '" + oPidFile + "'\n");
        CSystem_Santino oSystem(testBoardOptions());
        QVERIFY(oSystem.RestartApplication());
        QFile oPid(QString::fromUtf8(oPidFile));
        QVERIFY(oPid.open(QIODevice::ReadOnly));
        const pid_t iPanel = pid_t(oPid.readAll().trimmed().toInt());
        // Unreadable content becomes 0, and kill() with 0 would reach the test's own process
        // group, so this has to hold before the calls below.
        QVERIFY(iPanel > 0);
        // Signal 0 delivers nothing; it just tells whether the process exists.
        const bool bAlive = ::kill(iPanel, 0) == 0;
        // Ended before the check below, since the sleeper would otherwise stay for the rest of its
        // 60 seconds.
        if (bAlive)
            ::kill(iPanel, SIGKILL);
        QVERIFY2(bAlive, "the started panel ended with the init script");
    }

    // The init script records its call and then fails with 1, so StopApplication() goes on to
    // killall. The stop still counts as successful.
    void stopFallsBackToKillall()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.addTool("/etc/init.d/quillorin", "echo \"$0 $*\" >> '" + oRoot.path("/calls.log").toUtf8() + "'\nexit 1\n");
        CSystem_Santino oSystem(testBoardOptions());
        QVERIFY(oSystem.StopApplication());
        QCOMPARE(recordedCalls(oRoot),
                 QStringList({"/etc/init.d/quillorin stop", "/usr/bin/killall -9 quillorin"}));
    }

    // The exit code of mount, here 32, appears in the first warning; a second one beginning with
    // three blanks follows, and the result is false.
    void mountFailure()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.addTool("/bin/mount", "exit 32\n");
        CSystem_Santino oSystem(testBoardOptions());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^CSystem::Mount_RamDisk\\(\\)  32"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^   "));
        QVERIFY(!oSystem.Mount_RamDisk());
    }

    // Installer() and Reset() return once the program has been started, without its outcome, so
    // the test waits for what each program writes.
    void detachedStarts()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        oRoot.addTool("/usr/local/bin/tastrovin", "echo \"rerun $*\" > '" + oRoot.path("/rerun.log").toUtf8() + "'\n");
        CSystem_Santino oSystem(testBoardOptions());
        QVERIFY(oSystem.Installer("/media/sda1"));
        QVERIFY(waitForFile(oRoot.path("/rerun.log"), "rerun /media/sda1"));
        QVERIFY(oSystem.Reset());
        QVERIFY(waitForFile(oRoot.path("/calls.log"), "/sbin/reboot"));

        // With the program gone the start itself fails, which is the case in which Reset() can
        // report false.
        QFile::remove(oRoot.path("/sbin/reboot"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^CSystem::Reset\\(\\)"));
        QVERIFY(!oSystem.Reset());
    }

    // Every way out restarts the panel application, unless the reboot started.
    void applicationGuard()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        {
            CApplicationGuard oGuard(oSystem);
        }
        // One stop comes from the constructor, then a stop and a start from the restart in the
        // destructor.
        QCOMPARE(recordedCalls(oRoot), QStringList({"/etc/init.d/quillorin stop", "/etc/init.d/quillorin stop",
                                                     "/etc/init.d/quillorin start"}));
        // The log is cleared between the parts, so each part counts its own calls.
        QFile::remove(oRoot.path("/calls.log"));
        {
            CApplicationGuard oGuard(oSystem);
            oGuard.RestartNow();
            QVERIFY(!oGuard.IsArmed());
        }
        // Still three calls: RestartNow() has disarmed the guard, so its destructor adds no second
        // restart.
        QCOMPARE(recordedCalls(oRoot).size(), 3);
        QFile::remove(oRoot.path("/calls.log"));
        {
            CApplicationGuard oGuard(oSystem);
            QVERIFY(oGuard.Reboot());
        }
        // The reboot is started detached, so its line may come late. The guard is already gone
        // here and its restart is not detached, so a "start" would be in the log by the time of
        // the next check.
        QVERIFY(waitForFile(oRoot.path("/calls.log"), "/sbin/reboot"));
        QVERIFY(!recordedCalls(oRoot).contains("/etc/init.d/quillorin start"));
        QFile::remove(oRoot.path("/calls.log"));
        QFile::remove(oRoot.path("/sbin/reboot"));
        {
            CApplicationGuard oGuard(oSystem);
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^CSystem::Reset\\(\\)"));
            QVERIFY(!oGuard.Reboot()); // the reboot did not start: the application comes back
        }
        QCOMPARE(recordedCalls(oRoot).last(), QString("/etc/init.d/quillorin start"));
    }

    // A link from the unpacked tree is made again at its place in the system. A target inside the
    // work directory loses that prefix: /tmp/tastrovin/usr/lib/libz.so.1 becomes
    // /usr/lib/libz.so.1. A target elsewhere, such as /etc/x, is kept.
    void makeLink()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        oRoot.writeFile("/tmp/tastrovin/usr/lib/libz.so.1", "z");
        oRoot.writeFile("/etc/x", "x");
        oRoot.mkdir("/usr/lib");
        QVERIFY(QFile::link(oRoot.path("/tmp/tastrovin/usr/lib/libz.so.1"), oRoot.path("/tmp/tastrovin/usr/lib/libz.so")));
        QVERIFY(QFile::link("libz.so.1", oRoot.path("/tmp/tastrovin/usr/lib/rel.so")));
        QVERIFY(QFile::link(oRoot.path("/etc/x"), oRoot.path("/tmp/tastrovin/usr/lib/etcx")));
        QVERIFY(QFile::link(oRoot.path("/tmp/tastrovin/none"), oRoot.path("/tmp/tastrovin/usr/lib/broken")));

        // Succeeds although /usr/lib/libz.so.1 has not been created, so links may be made before
        // the files they lead to.
        QVERIFY(oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/libz.so"), oRoot.path("/usr/lib/libz.so")));
        QCOMPARE(QFileInfo(oRoot.path("/usr/lib/libz.so")).symLinkTarget(), oRoot.path("/usr/lib/libz.so.1"));
        QVERIFY(oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/rel.so"), oRoot.path("/usr/lib/rel.so")));
        // symLinkTarget() gives an absolute path even for a relative link, so this checks where
        // the link leads and not how it is written.
        QCOMPARE(QFileInfo(oRoot.path("/usr/lib/rel.so")).symLinkTarget(), oRoot.path("/usr/lib/libz.so.1"));
        QVERIFY(oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/etcx"), oRoot.path("/usr/lib/etcx")));
        QCOMPARE(QFileInfo(oRoot.path("/usr/lib/etcx")).symLinkTarget(), oRoot.path("/etc/x"));

        // A link that is already there brings a warning but counts as success, so the same links
        // can be made again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^link exist"));
        QVERIFY(oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/libz.so"), oRoot.path("/usr/lib/libz.so")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\n sl"));
        // The source link leads to nothing: the call fails, and no link may be left at the
        // destination.
        QVERIFY(!oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/broken"), oRoot.path("/usr/lib/broken")));
        QVERIFY(!QFileInfo(oRoot.path("/usr/lib/broken")).isSymLink());
        // Error 2 is ENOENT, as the folder /no/dir does not exist; MakeLink() does not create it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^link Errno= 2"));
        QVERIFY(!oSystem.MakeLink(oRoot.path("/tmp/tastrovin/usr/lib/libz.so"), oRoot.path("/no/dir/libz.so")));
    }

    // Points the process's standard error at a temporary file for four messages, puts it back, and
    // then compares the bytes written.
    void messageOutput()
    {
        QTemporaryFile oFile;
        QVERIFY(oFile.open());
        // Text still buffered belongs to the real standard error and has to leave before the
        // descriptor is exchanged. The second flush, before the exchange back, sends the tested
        // messages to the file for the same reason.
        std::fflush(stderr);
        const int iSaved = ::dup(2);
        ::dup2(oFile.handle(), 2);
        myMessageOutput(QtWarningMsg, QMessageLogContext(), "plain");
        myMessageOutput(QtInfoMsg, QMessageLogContext("file.cpp", 12, "fn()", "default"), "long");
        myMessageOutput(QtCriticalMsg, QMessageLogContext(nullptr, 3, nullptr, nullptr), "none");
        myMessageOutput(QtDebugMsg, QMessageLogContext(), "d");
        std::fflush(stderr);
        ::dup2(iSaved, 2);
        ::close(iSaved);
        // The duplicated descriptor shares its position with the file, which therefore stands at
        // the end of the messages.
        oFile.seek(0);
        QCOMPARE(oFile.readAll(), QByteArray("Warning: plain\nInfo: long (file.cpp:12, fn())\nCritical: none (:3, )\nDebug: d\n"));
    }

    // The three values fit 5000 ms plus 1 ms for each full 200 of the argument: 10000000 / 200 =
    // 50000, which makes 55000, while 199 adds nothing.
    void unpackTimeout()
    {
        QCOMPARE(CSystemTemplate::UnpackTimeoutMs(0), 5000);
        QCOMPARE(CSystemTemplate::UnpackTimeoutMs(10000000), 55000);
        QCOMPARE(CSystemTemplate::UnpackTimeoutMs(199), 5000);
    }

    // One package goes through the three stages: accepted with its own signature, refused after
    // being signed with another key, and unpacked into the work directory.
    void signatureAndUnpack()
    {
        CPackageFactory oFactory;
        QVERIFY2(oFactory.isValid(), qPrintable(oFactory.error()));
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        // The public key has to be in the root before a signature can be verified.
        QVERIFY(oFactory.installPublicKey(oRoot));
        CSystem_Santino oSystem(testBoardOptions());
        const QString oPackage = oRoot.path("/media/sda1/doc-1.0.0-rocko-7.3-0.tar.bz2");
        QVERIFY(oFactory.build(oPackage, {{"UPDATE.CONF", "BSP=rocko-7.3-0\n"}, {"usr/x", "x"}}));

        // Filled beforehand, to show that a successful verification empties the text.
        QString oError = "old";
        QVERIFY(oSystem.verifySignature(QFileInfo(oPackage), oError));
        QVERIFY(oError.isEmpty());

        // Writes over the signature that came with the built package; the archive itself stays the
        // same.
        QVERIFY(oFactory.sign(oPackage, oPackage + ".sha1", oFactory.otherPrivateKey()));
        QTest::ignoreMessage(QtCriticalMsg, "verifySignature() exit= 1");
        QVERIFY(!oSystem.verifySignature(QFileInfo(oPackage), oError));
        QVERIFY(oError.contains("Verification failure"));
        QVERIFY(oError.contains(" ; "));

        // The result is not tested, because it is false when there was no directory to remove. The
        // call is needed for the directory that Unpack() fills.
        oSystem.MakeWorkDir();
        QVERIFY(oSystem.Unpack(QFileInfo(oPackage), oError));
        QCOMPARE(oRoot.readFile("/tmp/tastrovin/usr/x"), QByteArray("x"));
    }

    // A broken archive: the reason goes back, and df, ls and du report to the console, in that order.
    void unpackFailureDiagnostics()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        // Each tool just prints its name and arguments, so a console line shows which command ran
        // and on which path.
        for (const char* pTool : {"df", "ls", "du"})
            oRoot.addTool(QString("/bin/") + pTool, QByteArray("echo ") + pTool + " $*\n");
        oRoot.writeFile("/tmp/tastrovin-package/package.tar.bz2", "this is no bzip2 data");
        CSystem_Santino oSystem(testBoardOptions());
        QString oError;
        QVERIFY(!oSystem.Unpack(QFileInfo(oRoot.path("/tmp/tastrovin-package/package.tar.bz2")), oError));
        QVERIFY(oError.contains(" ; "));
        // Longer than the separator " ; " alone, so some reason has to stand in the text.
        QVERIFY(oError.size() > 3);
        // In the test root /dev/console is an ordinary file that can be read back; one line per
        // tool is expected.
        const QStringList oConsole = QString::fromUtf8(oRoot.readFile("/dev/console")).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(oConsole.size(), 3);
        QVERIFY(oConsole.at(0).startsWith("df -h " + oRoot.path("/tmp")));
        QVERIFY(oConsole.at(1).startsWith("ls -kls " + oRoot.path("/tmp/tastrovin")));
        QVERIFY(oConsole.at(2).startsWith("du -amh " + oRoot.path("/tmp")));
    }

    // The package's name begins with "-", which a command-line tool could take for an option. The
    // copy gets the fixed name package.tar.bz2, and its signature that name with ".sha1".
    void copyPackage()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        oRoot.writeFile("/media/-x.tar.bz2", "pkg");
        QFileInfo oCopy;
        QString oError;
        // The signature is still missing at this point, and the package alone is not enough: the
        // error names the signature file.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^CSystemTemplate::CopyPackage Copy error: -x.tar.bz2.sha1"));
        QVERIFY(!oSystem.CopyPackage(QFileInfo(oRoot.path("/media/-x.tar.bz2")), oCopy, oError));
        QVERIFY(oError.startsWith("Copy error: -x.tar.bz2.sha1"));
        oRoot.writeFile("/media/-x.tar.bz2.sha1", "sig");
        QVERIFY(oSystem.CopyPackage(QFileInfo(oRoot.path("/media/-x.tar.bz2")), oCopy, oError));
        QCOMPARE(oCopy.absoluteFilePath(), oRoot.path("/tmp/tastrovin-package/package.tar.bz2"));
        QCOMPARE(oRoot.readFile("/tmp/tastrovin-package/package.tar.bz2"), QByteArray("pkg"));
        QCOMPARE(oRoot.readFile("/tmp/tastrovin-package/package.tar.bz2.sha1"), QByteArray("sig"));
    }

    // Each row is a listing in the form "tar -tv" prints and a part of the refusal expected for
    // it. The first letter of a line gives the member's type, and the name is what follows the
    // time.
    void archiveListing_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QByteArray oDir = "drwxr-xr-x 0/0               0 2026-12-14 08:10 ";
        const QByteArray oFile = "-rw-r--r-- root/root         2 2026-12-14 08:10 ";
        const QByteArray oLink = "lrwxrwxrwx 0/0               0 2026-12-14 08:10 ";
        const QByteArray oHard = "hrw-r--r-- 0/0               0 2026-12-14 08:10 ";
        QTest::newRow("plain tree") << oDir + "./\n" + oDir + "./usr/\n" + oFile + "./usr/a\n" + oFile + "UPDATE.CONF\n"
                                    << "";
        QTest::newRow("busybox seconds") << QByteArray("-rw-r--r-- 0/0 2 2026-12-14 08:10:11 usr/a\n") << "";
        // tar may write bytes outside ASCII as octal escapes: \303\244 are the two bytes that the
        // next row holds directly. Both spellings are accepted.
        QTest::newRow("escaped non-ascii") << oFile + "./f\\303\\244\n" << "";
        QTest::newRow("raw non-ascii") << oFile + "./f\xc3\xa4\n" << "";
        // A device has its major and minor number where other members have a size, and such a line
        // must still be recognised for its type.
        QTest::newRow("device") << QByteArray("crw-r--r-- 0/0 1,3 2026-12-14 08:10 dev/null\n") << "Unsupported member type";
        QTest::newRow("block device") << QByteArray("brw-r--r-- 0/0 8,0 2026-12-14 08:10 sda\n") << "Unsupported member type";
        QTest::newRow("fifo") << QByteArray("prw-r--r-- 0/0 0 2026-12-14 08:10 usr/pipe\n") << "Unsupported member type";
        QTest::newRow("relative link inside") << oLink + "./usr/lib/libx.so -> libx.so.1\n" << "";
        // The target counts from the link's own folder: "../lib" from usr/share is usr/lib, inside
        // the tree.
        QTest::newRow("link to sibling folder") << oLink + "./usr/share/d -> ../lib\n" << "";
        // The member is called "./hard" and the rest of the line names its target. It is refused
        // although the target lies inside the tree.
        QTest::newRow("hard link inside") << oHard + "./hard link to ./usr/lib/libx.so.1\n" << "Hard link";
        // What tar lists for a hard link to "/etc/passwd": the leading '/' is gone.
        QTest::newRow("hard link stripped") << oHard + "b link to etc/passwd\n" << "Hard link";
        QTest::newRow("absolute name") << oFile + "/etc/passwd\n" << "Absolute member name";
        QTest::newRow("dot dot") << oFile + "../evil\n" << "'..'";
        QTest::newRow("inner dot dot") << oFile + "usr/../../evil\n" << "'..'";
        QTest::newRow("blank in name") << oFile + "./sp ace\n" << "blank";
        // The name is judged after its escapes are resolved, so "\n" counts as the line break it
        // means.
        QTest::newRow("escaped newline") << oFile + "./nl\\nx\n" << "blank or control";
        QTest::newRow("escaped tab") << oFile + "./a\\tb\n" << "blank or control";
        QTest::newRow("leading dash") << oFile + "-rf\n" << "beginning with '-'";
        QTest::newRow("leading dash inside") << oFile + "./usr/-x\n" << "beginning with '-'";
        // From d the first ".." reaches the top of the tree and the second one leaves it.
        QTest::newRow("link up and out") << oLink + "./d/up -> ../..\n" << "Link leading out";
        QTest::newRow("absolute link") << oLink + "./etc -> /etc\n" << "Link leading out";
        // The line is split at the first arrow: the name is "./a" and the target "b -> c", whose
        // blanks are enough for a refusal.
        QTest::newRow("link target with blank") << oLink + "./a -> b -> c\n" << "Link leading out";
        // Taken as text, "d/.." is the top of the tree. But d itself leads to the top, so the ".."
        // after it goes outside; targets have to be followed through the links listed before.
        QTest::newRow("link chain out") << oLink + "./d -> .\n" + oLink + "./e -> d/..\n" << "Link leading out";
        // Following a leads to b and back to a, so no place is reached and the listing is refused.
        QTest::newRow("link loop") << oLink + "./a -> b\n" + oLink + "./b -> a\n" << "Link leading out";
        // d leads to usr, so d/x would land in usr/x and not where its name says.
        QTest::newRow("through a link") << oLink + "./d -> usr\n" + oFile + "./d/x\n" << "placed through a link";
        QTest::newRow("link then dir of same name") << oLink + "./d -> usr\n" + oDir + "./d/\n" << "Link leading out";
        QTest::newRow("hard link out") << oHard + "./h link to ../x\n" << "Link leading out";
        QTest::newRow("hard link absolute") << oHard + "./h link to /etc/shadow\n" << "Link leading out";
        QTest::newRow("fifo ok, unknown type") << QByteArray("Vrw-r--r-- 0/0 0 2026-12-14 08:10 vol\n")
                                               << "Unsupported member type";
        QTest::newRow("garbage") << QByteArray("tar: something odd\n") << "Unreadable";
        QTest::newRow("bad escape") << oFile + "./a\\q\n" << "Unreadable";
    }
    void archiveListing()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, refusal);
        QString oError;
        const bool bOk = CArchiveCheck::Check(listing, oError);
        if (refusal.isEmpty()) {
            QVERIFY2(bOk, qPrintable(oError));
        } else {
            // The text is searched for a part, so the rest of the message may name the member
            // concerned.
            QVERIFY(!bOk);
            QVERIFY2(oError.contains(refusal), qPrintable(oError));
        }
    }

    // At most 20,000 members, and no more bytes than the RAM disk can take; the short reason is given apart.
    void archiveBounds()
    {
        const QByteArray oFile = "-rw-r--r-- 0/0            1000 2026-12-14 08:10 f";
        QByteArray oListing;
        for (int i = 0; i < CArchiveCheck::m_MaxMembers; ++i)
            oListing += oFile + QByteArray::number(i) + "\n";
        QString oError;
        const char* pReason = nullptr;
        // 20000 members of 1000 bytes make exactly 20000000, which still fits; one byte less does
        // not. The figure is written out here, so it has to change along with m_MaxMembers.
        QVERIFY2(CArchiveCheck::Check(oListing, 20000 * 1000, oError, pReason), qPrintable(oError));
        QVERIFY(!CArchiveCheck::Check(oListing, 20000 * 1000 - 1, oError, pReason));
        QCOMPARE(pReason, CArchiveCheck::ReasonTooLarge);
        QVERIFY(CArchiveCheck::Check(oListing, -1, oError, pReason));
        // One member above the limit is refused even when the sizes are not bounded.
        oListing += oFile + "x\n";
        QVERIFY(!CArchiveCheck::Check(oListing, -1, oError, pReason));
        QCOMPARE(pReason, CArchiveCheck::ReasonTooMany);
        QVERIFY(!CArchiveCheck::Check("tar: \x01 odd\n", -1, oError, pReason));
        QCOMPARE(pReason, CArchiveCheck::ReasonUnreadable);
        // The control character from the listing must not reach the error text, which is meant to
        // be shown or logged.
        QVERIFY2(!oError.contains('\x01'), qPrintable(oError));

        // Sizes whose sum leaves the 64-bit range never wrap round to a small sum that passes the bound.
        const QByteArray oHuge = "-rw-r--r-- 0/0 1073741824 2026-12-14 08:10 a\n"
                                 "-rw-r--r-- 0/0 9223372036854775807 2026-12-14 08:10 b\n";
        // The sizes are 2^30 and 2^63 - 1, so their sum is beyond the qint64 range and far above
        // the bound of 2^40.
        QVERIFY(!CArchiveCheck::Check(oHuge, qint64(1) << 40, oError, pReason));
        QCOMPARE(pReason, CArchiveCheck::ReasonTooLarge);
        // Without a bound the same sizes are no reason to refuse.
        QVERIFY2(CArchiveCheck::Check(oHuge, -1, oError, pReason), qPrintable(oError));
    }

    // Files of the stick are opened without blocking: a FIFO or device is refused at once, never read. A package
    // larger than the RAM disk can take is refused before anything is copied.
    void copyPackageRefusals_data()
    {
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("text");
        QTest::newRow("fifo signature") << "sig fifo" << "Copy error: the signature is not a regular file.";
        QTest::newRow("fifo package") << "pkg fifo" << "Copy error: the package is not a regular file.";
        QTest::newRow("device package") << "pkg dev" << "Copy error: the package is not a regular file.";
        QTest::newRow("package too large") << "large" << "The package is too large for the RAM disk.";
        QTest::newRow("signature too large") << "large sig" << "Copy error: the signature cannot be read.";
    }
    void copyPackageRefusals()
    {
        QFETCH(QString, special);
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        const QString oPackage = oRoot.path("/media/x.tar.bz2");
        const QByteArray oPkg = QFile::encodeName(oPackage);
        const QByteArray oSig = QFile::encodeName(oPackage + ".sha1");
        oRoot.writeFile("/media/x.tar.bz2", QByteArray(3000, 'p'));
        oRoot.writeFile("/media/x.tar.bz2.sha1", special == "large sig" ? QByteArray(70000, 's') : QByteArray("sig"));
        // The package has 3000 bytes and the usual signature 3: 2048 free bytes are too few and
        // 3072 are enough, so the rows other than "large" cannot fail for lack of room.
        setRamDiskFree(oRoot, special == "large" ? 2048 : 3072);
        // The ordinary file has to go first, as mkfifo() and mknod() fail on a name that exists.
        if (special.endsWith("fifo") || special.endsWith("dev"))
            QVERIFY(QFile::remove(special.startsWith("sig") ? oSig : oPkg));
        if (special == "sig fifo")
            QVERIFY(::mkfifo(oSig.constData(), 0644) == 0);
        if (special == "pkg fifo")
            QVERIFY(::mkfifo(oPkg.constData(), 0644) == 0);
        // Creating a device node takes a privilege, so this row needs a run that has it.
        if (special == "pkg dev")
            QVERIFY(::mknod(oPkg.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0);
        QFileInfo oCopy;
        QString oError;
        // The logged line begins alike in all rows, with the package's name; the text for the user
        // differs and is compared on its own.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^CSystemTemplate::CopyPackage Copy error: x.tar.bz2"));
        QVERIFY(!oSystem.CopyPackage(QFileInfo(oPackage), oCopy, oError));
        QTEST(oSystem.m_FailureText, "text");
        // Nothing stays on the RAM disk.
        QVERIFY(!QFileInfo::exists(oRoot.path("/tmp/tastrovin-package")));

        // The same package fits when the RAM disk has room for it.
        if (special == "large") {
            // Repeated on the same object, so a refusal must not stand in the way of a later copy.
            setRamDiskFree(oRoot, 3072);
            QVERIFY(oSystem.CopyPackage(QFileInfo(oPackage), oCopy, oError));
            QCOMPARE(oCopy.size(), 3000);
            oSystem.RemovePackageCopy();
            QVERIFY(!QFileInfo::exists(oRoot.path("/tmp/tastrovin-package")));
        }
    }

    // The parser reads what this machine's tar prints for the awkward cases.
    void archiveListingFromRealTar()
    {
        CPackageFactory oFactory;
        QVERIFY(oFactory.isValid());
        QTemporaryDir oDir;
        const QString oPackage = oDir.path() + "/p.tar.bz2";
        QVERIFY(oFactory.build(oPackage, {{"usr/lib/libx.so.1", "x"}, {"usr/lib/libx.so", "->libx.so.1"},
                                          {"f\xc3\xa4", "u"}, {"usr/share/", "<dir>"}}));
        QByteArray oListing;
        QCOMPARE(CPackageFactory::runTool("tar", {"-t", "-v", "-j", "-f", oPackage}, &oListing), 0);
        QList<CArchiveCheck::TMember> oMembers;
        QString oError;
        QVERIFY2(CArchiveCheck::ParseListing(oListing, oMembers, oError), qPrintable(oError));
        // Just the four entries asked for: the parent folders of the files are not listed as
        // members of their own.
        QCOMPARE(oMembers.size(), 4);
        QVERIFY(CArchiveCheck::CheckMembers(oMembers, oError));
        bool bLinkSeen = false;
        bool bUtf8Seen = false;
        for (const CArchiveCheck::TMember& oMember : oMembers) {
            if (oMember.m_Type == 'l') {
                bLinkSeen = true;
                QCOMPARE(oMember.m_Name, QByteArray("usr/lib/libx.so"));
                QCOMPARE(oMember.m_Target, QByteArray("libx.so.1"));
            }
            bUtf8Seen = bUtf8Seen || oMember.m_Name == "f\xc3\xa4";
        }
        // Without these two flags the comparisons in the loop could be passed over unnoticed, if
        // the link or the name were not recognised.
        QVERIFY(bLinkSeen);
        QVERIFY(bUtf8Seen);
    }
};

// Runs with a QCoreApplication and no graphical interface, so no display is needed.
QTEST_GUILESS_MAIN(TstUpdaterBoard)
#include "tst_updaterboard.moc"
