#include "backgroundcall.h"
#include "clock.h"
#include "commandrunner.h"
#include "durablefile.h"
#include "folders.h"
#include "medium.h"
#include "paths.h"
#include "sessionbus.h"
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
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace NPlatform;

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

    // A folder on a medium is made only below its mount folder while that is there; the panel's own folders are
    // made with their parents.
    void foldersNeverMakeAMedium_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("made");
        QTest::newRow("below a card that is there") << "/media/mmcblk1p1/2026/x" << "/media/mmcblk1p1" << true;
        QTest::newRow("below a card that is gone") << "/media/mmcblk1p1/logbook_0" << "/media" << false;
        QTest::newRow("a card's mount folder itself") << "/media/mmcblk1p1" << "/media" << false;
        QTest::newRow("below a stick that is gone") << "/media/sda1/backup" << "/media" << false;
        QTest::newRow("the panel's own storage") << "/usr/local/share/quillorin/x" << "/usr" << true;
    }
    void foldersNeverMakeAMedium()
    {
        QFETCH(QString, folder);
        QFETCH(QString, present);
        QFETCH(bool, made);
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir(present));
        errno = 0;
        QCOMPARE(CFolders::make(oRoot.path(folder)), made);
        QCOMPARE(QFileInfo(oRoot.path(folder)).isDir(), made);
        if (!made) {
            QCOMPARE(errno, ENOENT);
            QVERIFY(QDir(oRoot.path("/media")).isEmpty());
        }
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

    // Stretches that are the machine's are no wait: the event loop's own poll for events (which a loaded virtual
    // machine wakes late), and a read of a page of the thread's own back from the disk. A block beside them counts.
    void machineStretchesAreNoWait()
    {
        const double dIdleMs = NBench::waitedMs([] {
            QEventLoop oLoop;
            QTimer::singleShot(300, &oLoop, &QEventLoop::quit);
            oLoop.exec();
        });
        QVERIFY2(dIdleMs < 50, qPrintable(QString::number(dIdleMs)));
        const double dBlockMs = NBench::waitedMs([] {
            QEventLoop oLoop;
            QTimer::singleShot(100, &oLoop, &QEventLoop::quit);
            QTimer::singleShot(0, [] { QThread::msleep(300); });
            oLoop.exec();
        });
        QVERIFY2(dBlockMs >= 250, qPrintable(QString::number(dBlockMs)));

        QTemporaryDir oDir(QDir::currentPath() + QStringLiteral("/probe-XXXXXX"));
        QVERIFY(oDir.isValid());
        QFile oFile(oDir.filePath(QStringLiteral("pages")));
        QVERIFY(oFile.open(QIODevice::ReadWrite));
        QVERIFY(oFile.write(QByteArray(1 << 20, 'p')) == 1 << 20);
        QVERIFY(oFile.flush() && ::fsync(oFile.handle()) == 0);
        uchar* puPages = oFile.map(0, oFile.size());
        QVERIFY(puPages != nullptr);
        // Out of memory again: the first touch reads the page from the disk.
        QVERIFY(::posix_fadvise(oFile.handle(), 0, 0, POSIX_FADV_DONTNEED) == 0);
        const long iFaultsBefore = NBench::CThreadClock::majorFaults();
        volatile uchar uRead = 0;
        const double dWaitedMs = NBench::waitedMs([&] {
            uRead = puPages[4096 * 7];
            QThread::msleep(300);
        });
        if (NBench::CThreadClock::majorFaults() == iFaultsBefore)
            QSKIP("the file system kept the page in memory");
        QCOMPARE(dWaitedMs, 0.0);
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

    // The card a writer holds, asked after a change: a card gone is no other (its writes fail and wait); a card
    // without a readable serial is never the held one, but a serial that becomes readable while the card stays
    // mounted completes it.
    void heldMediumTellsAnotherCard_data()
    {
        QTest::addColumn<QByteArray>("held");  // the serial when taken; empty: none
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("other");
        QTest::newRow("the same card") << QByteArray("0xa1") << "" << false;
        QTest::newRow("another card") << QByteArray("0xa1") << "serial 0xb2" << true;
        QTest::newRow("a card without serial") << QByteArray("0xa1") << "no serial" << true;
        QTest::newRow("an unreadable serial") << QByteArray("0xa1") << "unreadable serial" << true;
        QTest::newRow("the card gone") << QByteArray("0xa1") << "pulled" << false;
        QTest::newRow("the card's device gone first") << QByteArray("0xa1") << "device gone" << false;
        QTest::newRow("held without serial, still there") << QByteArray() << "" << false;
        QTest::newRow("held without serial, another folder") << QByteArray() << "other folder" << true;
        QTest::newRow("held without serial, its serial readable later") << QByteArray() << "serial 0xb2" << false;
        QTest::newRow("held without serial, another folder with a serial") << QByteArray() << "other folder 0xb2"
                                                                           << true;
        QTest::newRow("held without serial, gone") << QByteArray() << "pulled" << false;
    }
    void heldMediumTellsAnotherCard()
    {
        QFETCH(QByteArray, held);
        QFETCH(QString, change);
        QFETCH(bool, other);
        CTestRoot oRoot;
        const QString oCard = QStringLiteral("/media/mmcblk1p1");
        const QString oSerial = QStringLiteral("/sys/block/mmcblk1/device/serial");
        QVERIFY(oRoot.mkdir(oCard + "/2026"));
        QVERIFY(oRoot.mkdir("/sys/block/mmcblk1/device"));
        if (!held.isEmpty())
            QVERIFY(oRoot.writeFile(oSerial, held + '\n'));
        const QString oFile = oRoot.path(oCard + "/2026/x.bin");
        CHeldMedium oMedium;
        QCOMPARE(oMedium.take(oFile), !held.isEmpty());
        QCOMPARE(oMedium.check(oFile), CHeldMedium::eSame);
        if (change.startsWith("serial "))
            QVERIFY(oRoot.writeFile(oSerial, change.mid(7).toLatin1() + '\n'));
        else if (change == "no serial")
            QVERIFY(QFile::remove(oRoot.path(oSerial)));
        else if (change == "unreadable serial")
            QVERIFY(QFile::remove(oRoot.path(oSerial)) && oRoot.mkdir(oSerial));
        else if (change == "pulled")
            QVERIFY(QDir(oRoot.path(oCard)).removeRecursively() && (held.isEmpty() || QFile::remove(oRoot.path(oSerial))));
        else if (change == "device gone")
            QVERIFY(QDir(oRoot.path("/sys/block/mmcblk1")).removeRecursively());
        else if (change.startsWith("other folder"))
            QVERIFY(QDir().rename(oRoot.path(oCard), oRoot.path("/card-a")) && oRoot.mkdir(oCard + "/2026")
                    && (change == "other folder" || oRoot.writeFile(oSerial, change.mid(13).toLatin1() + '\n')));
        QCOMPARE(oMedium.check(oFile), other ? CHeldMedium::eOther : CHeldMedium::eSame);
        // The panel's own storage is never a card.
        CHeldMedium oOwn;
        QVERIFY(!oOwn.take(oRoot.path("/usr/local/share/quillorin/x")));
        QCOMPARE(oOwn.check(oRoot.path("/usr/local/share/quillorin/x")), CHeldMedium::eSame);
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

    // The session bus is the one given, else the user's standard bus when it listens, else none; an entry that
    // would start a bus is never kept.
    void sessionBusThatIsThere_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QString>("standard"); // what is at <runtime folder>/bus: "socket", "file" or nothing
        QTest::addColumn<QByteArray>("address"); // "<standard>" stands for the standard bus's address
        QTest::newRow("given") << QByteArray("unix:path=/run/user/1000/bus") << "socket"
                               << QByteArray("unix:path=/run/user/1000/bus");
        QTest::newRow("given a list with a bus to start")
            << QByteArray("unix:path=/a/bus;autolaunch:;tcp:host=localhost,port=4711") << ""
            << QByteArray("unix:path=/a/bus;tcp:host=localhost,port=4711");
        QTest::newRow("given none") << QByteArray("disabled:") << "socket" << QByteArray("disabled:");
        QTest::newRow("standard bus") << QByteArray() << "socket" << QByteArray("<standard>");
        QTest::newRow("only a bus to start given, standard bus") << QByteArray("autolaunch:") << "socket"
                                                                 << QByteArray("<standard>");
        QTest::newRow("only a bus to start given") << QByteArray(" autolaunch: ") << "" << QByteArray("disabled:");
        QTest::newRow("nothing") << QByteArray() << "" << QByteArray("disabled:");
        QTest::newRow("a file at the standard place") << QByteArray() << "file" << QByteArray("disabled:");
    }
    void sessionBusThatIsThere()
    {
        QFETCH(QByteArray, given);
        QFETCH(QString, standard);
        QFETCH(QByteArray, address);
        QTemporaryDir oDir;
        // A runtime folder whose name the address has to escape.
        const QString oRuntime = oDir.filePath(QStringLiteral("run time"));
        QVERIFY(QDir().mkpath(oRuntime));
        const QByteArray oBus = QFile::encodeName(oRuntime + QStringLiteral("/bus"));
        int iSocket = -1;
        if (standard == QLatin1String("socket")) {
            iSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un oAddress{};
            oAddress.sun_family = AF_UNIX;
            QVERIFY(size_t(oBus.size()) < sizeof(oAddress.sun_path));
            std::memcpy(oAddress.sun_path, oBus.constData(), size_t(oBus.size()));
            QCOMPARE(::bind(iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)), 0);
        } else if (standard == QLatin1String("file")) {
            QFile oFile(QFile::decodeName(oBus));
            QVERIFY(oFile.open(QIODevice::WriteOnly));
        }
        const QByteArray oStandard = "unix:path=" + QByteArray(oBus).replace(" ", "%20");
        const QByteArray oResult = CSessionBus::address(given, QFile::encodeName(oRuntime));
        if (iSocket >= 0)
            ::close(iSocket);
        QCOMPARE(oResult, address == "<standard>" ? oStandard : address);
        QCOMPARE(CSessionBus::address(QByteArray(), QByteArray("relative")), QByteArray(CSessionBus::m_pcNONE));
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
