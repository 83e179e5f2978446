/*
 * Checks a watcher thread that signals evDirSDCard when the folder mmcblk1p1 appears under /media
 * (true) or is gone (false). Some tests call init() and change real folders below a CTestRoot;
 * reports then cross from the watcher's thread and arrive only while the test's event loop runs.
 * Others pass raw bytes built by record() straight to handleEvents() or describeEvent(), with no
 * thread and no timing involved. The threaded tests create the card folder only once isWatching()
 * holds, because inotify does not report what existed before the watch.
 */
#include "core/services/inotiffy.h"
#include "eventloopprobe.h"
#include "testroot.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <sys/inotify.h>

using NCore::CINotiffy;

namespace {
// One inotify record as the kernel lays it out: header, then the name NUL-padded to a_iNameField bytes.
QByteArray record(quint32 a_uMask, const QByteArray& a_oName, int a_iNameField = -1)
{
    // The default field is a multiple of 16 with room for at least one NUL: 9 characters give (9 +
    // 16) & ~15 = 16, and 16 would give 32. An empty name gets no field at all.
    const int iField = a_iNameField >= 0 ? a_iNameField : (a_oName.isEmpty() ? 0 : ((a_oName.size() + 16) & ~15));
    inotify_event oEvent{};
    oEvent.wd = 1;
    oEvent.mask = a_uMask;
    oEvent.len = static_cast<quint32>(iField);
    QByteArray oBytes(reinterpret_cast<const char*>(&oEvent), sizeof(oEvent));
    QByteArray oName = a_oName.left(iField);
    oName.append(QByteArray(iField - oName.size(), '\0'));
    return oBytes + oName;
}

// Collects the watcher's reports in the test thread, the way the settings service receives them.
struct TReceiver
{
    explicit TReceiver(CINotiffy& a_roWatcher)
    {
        // The context object lives in the thread that builds the receiver, so the lambda runs
        // there and m_oEvents needs no lock. Nothing is appended until that thread's event loop
        // runs, hence the QTRY_ macros and qWait().
        QObject::connect(&a_roWatcher, &CINotiffy::evDirSDCard, &m_oContext,
                         [this](bool a_bMounted) { m_oEvents.append(a_bMounted); }, Qt::QueuedConnection);
    }
    QObject m_oContext;
    QList<bool> m_oEvents;
};
} // namespace

class TstMediaWatcher : public QObject
{
    Q_OBJECT

private slots:
    void singletonIsPublished()
    {
        QVERIFY(singlton_INotiffy != nullptr);
        QCOMPARE(singlton_INotiffy, CINotiffy::instance());
        QVERIFY(!singlton_INotiffy->isRunning()); // nothing starts before init()
    }

    void reportsCardFolder()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/media"));
        CINotiffy oWatcher;
        TReceiver oReceiver(oWatcher);
        oWatcher.init();
        QVERIFY(oWatcher.isWatching());

        // Other mounts and other partitions of the card are not reported.
        QVERIFY(oRoot.mkdir("/media/sda1"));
        QVERIFY(oRoot.mkdir("/media/mmcblk1p2"));
        QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        QTRY_COMPARE(oReceiver.m_oEvents, QList<bool>{true});

        // Reading the card (recordings, logbooks) is no removal.
        QVERIFY(oRoot.writeFile("/media/mmcblk1p1/probe", "x"));
        QCOMPARE(QDir(oRoot.path("/media/mmcblk1p1")).entryList(QDir::Files), QStringList{"probe"});
        QVERIFY(QFile::remove(oRoot.path("/media/mmcblk1p1/probe")));
        // Comparing at once would prove little, since a wrong removal report could still be on its
        // way.
        QTest::qWait(200);
        QCOMPARE(oReceiver.m_oEvents, QList<bool>{true});

        QVERIFY(QDir().rmdir(oRoot.path("/media/mmcblk1p1")));
        QTRY_COMPARE(oReceiver.m_oEvents, (QList<bool>{true, false}));

        // Every transition is reported again, the watcher keeps no state.
        QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        QTRY_COMPARE(oReceiver.m_oEvents, (QList<bool>{true, false, true}));
        QVERIFY(QDir().rmdir(oRoot.path("/media/sda1")));
        QVERIFY(QDir().rmdir(oRoot.path("/media/mmcblk1p1")));
        QTRY_COMPARE(oReceiver.m_oEvents, (QList<bool>{true, false, true, false}));
        // QTRY_COMPARE stops at the first match, so a surplus report shows up only after a further
        // wait.
        QTest::qWait(50);
        QCOMPARE(oReceiver.m_oEvents.size(), 4);
    }

    // A row holds the bytes of one read, the reports expected in order, the expected return value
    // of handleEvents() (true once the watch is gone) and whether the card folder exists on disk.
    // The last decides what IN_CLOSE_NOWRITE means: false is reported only if the folder is
    // missing. A create reports true either way.
    void recordsInOneRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<bool>>("expected");
        QTest::addColumn<bool>("watchGone");
        QTest::addColumn<bool>("cardThere");

        QTest::newRow("create") << record(IN_CREATE | IN_ISDIR, "mmcblk1p1") << QList<bool>{true} << false << true;
        QTest::newRow("delete") << record(IN_DELETE | IN_ISDIR, "mmcblk1p1") << QList<bool>{false} << false
                                << false;
        // A read of the bare mount folder means no card; reading the mounted card is no removal.
        QTest::newRow("closed after reading, no card")
            << record(IN_CLOSE_NOWRITE | IN_ISDIR, "mmcblk1p1") << QList<bool>{false} << false << false;
        QTest::newRow("closed after reading, card there")
            << record(IN_CLOSE_NOWRITE | IN_ISDIR, "mmcblk1p1") << QList<bool>{} << false << true;
        QTest::newRow("create and close in one record, no card")
            << record(IN_CREATE | IN_CLOSE_NOWRITE, "mmcblk1p1") << QList<bool>{true, false} << false << false;
        QTest::newRow("create and close in one record, card there")
            << record(IN_CREATE | IN_CLOSE_NOWRITE, "mmcblk1p1") << QList<bool>{true} << false << true;
        QTest::newRow("open alone") << record(IN_OPEN | IN_ISDIR, "mmcblk1p1") << QList<bool>{} << false << false;
        QTest::newRow("name exactly, no padding") << record(IN_CREATE, "mmcblk1p1", 9) << QList<bool>{true}
                                                  << false << false;
        QTest::newRow("longer name") << record(IN_CREATE, "mmcblk1p10") << QList<bool>{} << false << false;
        QTest::newRow("case matters") << record(IN_CREATE, "MMCBLK1P1") << QList<bool>{} << false << false;
        QTest::newRow("usb stick") << record(IN_CREATE, "sda1") << QList<bool>{} << false << false;
        QTest::newRow("no name") << record(IN_CREATE, "") << QList<bool>{} << false << false;
        // Traced: sda1 nothing, create true, open nothing, close false as no folder exists, delete
        // false, create true. Equal reports in a row are not merged.
        QTest::newRow("several in order")
            << record(IN_CREATE, "sda1") + record(IN_CREATE, "mmcblk1p1") + record(IN_OPEN, "mmcblk1p1")
                   + record(IN_CLOSE_NOWRITE, "mmcblk1p1") + record(IN_DELETE, "mmcblk1p1")
                   + record(IN_CREATE, "mmcblk1p1")
            << QList<bool>{true, false, false, true} << false << false;
        // left(20) keeps the 16-byte header and 4 of the 16 name bytes it announces; the complete
        // record before it still counts.
        QTest::newRow("cut short record ignored")
            << record(IN_CREATE, "mmcblk1p1") + record(IN_DELETE, "mmcblk1p1").left(20) << QList<bool>{true}
            << false << false;
        // 30 bytes hold the header and the whole 9-character name, yet len says 64, so the record
        // runs past the data and must be dropped.
        QTest::newRow("name field longer than the read")
            << record(IN_CREATE, "mmcblk1p1", 64).left(30) << QList<bool>{} << false << false;
        QTest::newRow("watch removed") << record(IN_DELETE_SELF, "") + record(IN_IGNORED, "") << QList<bool>{}
                                       << true << false;
    }

    void recordsInOneRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<bool>, expected);
        QFETCH(bool, watchGone);
        QFETCH(bool, cardThere);

        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/media"));
        if (cardThere)
            QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        CINotiffy oWatcher;
        // handleEvents() runs in the test thread here, so the spy has every report by the time the
        // call returns.
        QSignalSpy oSpy(&oWatcher, &CINotiffy::evDirSDCard);
        QCOMPARE(oWatcher.handleEvents(bytes.constData(), bytes.size()), watchGone);
        QList<bool> oGot;
        for (const QList<QVariant>& roArgs : oSpy)
            oGot.append(roArgs.at(0).toBool());
        QCOMPARE(oGot, expected);
    }

    // On Linux / and /proc are mounts. Of the two paths below the root, the first is a plain
    // folder and the second does not exist; both must give false.
    void tellsMountPoints()
    {
        CTestRoot oRoot;
        QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        QVERIFY(CINotiffy::isMountPoint("/"));
        QVERIFY(CINotiffy::isMountPoint("/proc"));
        QVERIFY(!CINotiffy::isMountPoint(oRoot.path("/media/mmcblk1p1")));
        QVERIFY(!CINotiffy::isMountPoint(oRoot.path("/media/sda1")));
    }

    void describesRecord()
    {
        QByteArray oBytes = record(IN_CREATE | IN_ISDIR | IN_OPEN, "mmcblk1p1");
        // record() leaves the cookie at 0, which the text omits, as the second check shows. A 5
        // makes it appear, padded to four columns.
        reinterpret_cast<inotify_event*>(oBytes.data())->cookie = 5;
        QCOMPARE(CINotiffy::describeEvent(*reinterpret_cast<const inotify_event*>(oBytes.constData())),
                 QString("CINotiffy wd=1; cookie =   5; IN_CREATE IN_OPEN IN_ISDIR ; mmcblk1p1"));
        const QByteArray oBare = record(IN_IGNORED, "");
        QCOMPARE(CINotiffy::describeEvent(*reinterpret_cast<const inotify_event*>(oBare.constData())),
                 QString("CINotiffy wd=1; IN_IGNORED "));
    }

    void retriesWithoutBusyLoop()
    {
        CTestRoot oRoot; // no "/media" yet
        CINotiffy oWatcher;
        TReceiver oReceiver(oWatcher);
        oWatcher.init();
        QVERIFY(!oWatcher.isWatching());
        // With nothing to watch, a loop without a pause would run up a huge count in this time; 3
        // attempts at most means it waits between them.
        QTest::qWait(1500);
        QVERIFY2(oWatcher.setupAttempts() <= 3, qPrintable(QString::number(oWatcher.setupAttempts())));

        QVERIFY(oRoot.mkdir("/media"));
        // The watch comes only with a later retry, so the limit must leave time for one.
        QTRY_VERIFY_WITH_TIMEOUT(oWatcher.isWatching(), 3000);
        QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        QTRY_COMPARE(oReceiver.m_oEvents, QList<bool>{true});

        // The watched folder itself goes away and comes back: the watch is set up again.
        QVERIFY(QDir(oRoot.path("/media")).removeRecursively());
        QTRY_VERIFY(!oWatcher.isWatching());
        QVERIFY(oRoot.mkdir("/media"));
        QTRY_VERIFY_WITH_TIMEOUT(oWatcher.isWatching(), 3000);
        QVERIFY(oRoot.mkdir("/media/mmcblk1p1"));
        QTRY_COMPARE(oReceiver.m_oEvents.last(), true);
    }

    void stopsPromptly_data()
    {
        QTest::addColumn<bool>("withMedia");
        QTest::newRow("blocked on the watch") << true;
        QTest::newRow("waiting to retry") << false;
    }

    void stopsPromptly()
    {
        QFETCH(bool, withMedia);
        CTestRoot oRoot;
        if (withMedia)
            QVERIFY(oRoot.mkdir("/media"));
        auto poWatcher = std::make_unique<CINotiffy>();
        poWatcher->init();
        QVERIFY(poWatcher->isRunning());
        // Gives the thread time to reach the state the row names; stopping it earlier would test
        // neither.
        QTest::qWait(100);
        QSignalSpy oFinished(poWatcher.get(), &QThread::finished);
        // The destructor has to end the thread and wait for it. One finished() signal shows that
        // the thread ended while the object still existed.
        const double dStopMs = NBench::waitedMs([&] { poWatcher.reset(); });
        QVERIFY2(dStopMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dStopMs)));
        QCOMPARE(oFinished.count(), 1);
    }
};

// Queued reports and qWait() need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstMediaWatcher)
#include "tst_mediawatcher.moc"
