#include "logbook/storage/logbook.h"
#include "logbook/storage/logbookblockingaccess.h"
#include "logbook/storage/persistentlog.h"
#include "logbook/storage/persistentlogfragment.h"
#include "logbook/storage/storagedeviceidentity.h"
#include "common/base/logfile.h"
#include "config/model/processhandler.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "noisytext.h"
#include "cardfixture.h"
#include "filemodes.h"
#include "testroot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <climits>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using NCommon::CStorageDeviceIdentity;
using NCommon::NPersistentLog::CPersistentLogFragment;
using NCommon::NPersistentLog::TLogMessage;
using NLogbook::CLogbook;
using NLogbook::CLogbookBlockingAccess;

namespace {
const QByteArray g_oGOOD_SERIAL_TOOL = "echo \"|EEPROM bus0 A0|serial number: '4711' |hw rev: '3'|\"\n";
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
const QString g_oSYS = QStringLiteral("/sys/block/mmcblk0");
const QString g_oLOG0 = QStringLiteral("/media/mmcblk1p1/logbook_0");
const QString g_oSHARE = QStringLiteral("/usr/local/share/quillorin");

// A clock the test moves while the logbook thread reads it.
class CSharedClock : public NPlatform::IClock
{
public:
    QDateTime currentDateTime() const override
    {
        QMutexLocker oLock(&m_oMutex);
        return m_oNow;
    }
    qint64 monotonicMs() const override
    {
        QMutexLocker oLock(&m_oMutex);
        return m_iMonotonicMs;
    }
    void advanceSecs(int a_iSecs)
    {
        QMutexLocker oLock(&m_oMutex);
        m_oNow = m_oNow.addSecs(a_iSecs);
        m_iMonotonicMs += qint64(a_iSecs) * 1000;
    }

private:
    mutable QMutex m_oMutex;
    QDateTime m_oNow = QDateTime::currentDateTime();
    qint64 m_iMonotonicMs = 0;
};

// Every folder and file below a_oRoot open to every user, for a child that runs as another user.
void openToAll(const QString& a_oRoot)
{
    QDirIterator oIt(a_oRoot, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                     QDirIterator::Subdirectories);
    ::chmod(QFile::encodeName(a_oRoot).constData(), 0777);
    while (oIt.hasNext()) {
        const QString oPath = oIt.next();
        ::chmod(QFile::encodeName(oPath).constData(), oIt.fileInfo().isDir() ? 0777 : 0666);
    }
}


// Runs a_oJob in a thread of its own while the main thread keeps processing events, as the export thread does.
void runInThread(const std::function<void()>& a_oJob)
{
    std::unique_ptr<QThread> poThread(QThread::create(a_oJob));
    poThread->start();
    QTRY_VERIFY_WITH_TIMEOUT(poThread->isFinished(), 30000);
}
} // namespace

class TestLogbook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;

    void writeIdentity(const QString& a_oSerial = QStringLiteral("0x1234abcd"))
    {
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/manfid"), "0x00001b\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/serial"), a_oSerial.toLatin1() + '\n'));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/oemid"), "0x5344\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/name"), "SD08G\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/date"), "03/2024\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/ro"), "0\n"));
    }

    // The serial the card in the slot gives: "-" for none, "?" for one that cannot be read.
    bool giveCardSerial(const QByteArray& a_oSerial)
    {
        const QString oSerial = QStringLiteral("/sys/block/mmcblk1/device/serial");
        QFile::remove(m_poRoot->path(oSerial));
        QDir(m_poRoot->path(oSerial)).removeRecursively();
        if (a_oSerial == "?")
            return m_poRoot->mkdir(oSerial);
        return a_oSerial == "-" ? m_poRoot->mkdir(QStringLiteral("/sys/block/mmcblk1/device"))
                                : m_poRoot->writeFile(oSerial, a_oSerial + '\n');
    }

    // A started logbook of engine a_u8Engine on a card with an identity.
    std::unique_ptr<CLogbook> started(quint8 a_u8Engine = 0, int a_iRetryMs = 0)
    {
        auto poLogbook = std::make_unique<CLogbook>(a_u8Engine);
        if (a_iRetryMs > 0)
            poLogbook->setRetryInterval(a_iRetryMs);
        QSignalSpy oInitialized(poLogbook.get(), &CLogbook::initialized);
        poLogbook->initWorker();
        if (oInitialized.isEmpty())
            oInitialized.wait(10000);
        return poLogbook;
    }

    // A started logbook on a card, in a panel whose built-in memory has an identity.
    std::unique_ptr<CLogbook> startedOnCard(quint8 a_u8Engine = 0)
    {
        writeIdentity();
        if (!m_poRoot->mkdir(g_oCARD))
            return {};
        return started(a_u8Engine);
    }

    void logAndWait(CLogbook& a_roLogbook, const QString& a_oText, quint8 a_u8Category)
    {
        QSignalSpy oNew(&a_roLogbook, &CLogbook::newMessage);
        a_roLogbook.log(a_oText, a_u8Category);
        QVERIFY(oNew.wait(10000));
    }

    QList<TLogMessage> range(CLogbook& a_roLogbook, int a_iStart, int a_iEnd, int* a_piStart)
    {
        QSignalSpy oReply(&a_roLogbook, &CLogbook::requestedMessageRange);
        const int iTag = a_roLogbook.requestMessageRange(a_iStart, a_iEnd);
        if (!oReply.wait(10000))
            return {};
        if (oReply.first().at(0).toInt() != iTag)
            return {};
        *a_piStart = oReply.first().at(1).toInt();
        return oReply.first().at(2).value<QList<TLogMessage>>();
    }

    QPair<int, int> timeRange(CLogbook& a_roLogbook, const QDateTime& a_oStart, const QDateTime& a_oEnd)
    {
        QSignalSpy oReply(&a_roLogbook, &CLogbook::findTimeRangeResult);
        a_roLogbook.findTimeRange(a_oStart, a_oEnd);
        if (!oReply.wait(10000))
            return {-9, -9};
        return {oReply.first().at(3).toInt(), oReply.first().at(4).toInt()};
    }

    QStringList m_oNotices;

    // The entries of the logbook of a_u8Engine as the next start of the program finds them.
    QList<TLogMessage> entriesAtNextStart(quint8 a_u8Engine = 0)
    {
        auto poLogbook = started(a_u8Engine);
        return poLogbook->isInitialized() ? all(*poLogbook) : QList<TLogMessage>();
    }
    // The texts of the Tampering entries among a_roEntries.
    static QStringList tamperingOf(const QList<TLogMessage>& a_roEntries)
    {
        QStringList oTexts;
        for (const TLogMessage& tEntry : a_roEntries)
            if (tEntry.category == NLogbook::eTAMPERING)
                oTexts << tEntry.text;
        return oTexts;
    }
    static QStringList texts(const QList<TLogMessage>& a_roEntries)
    {
        QStringList oTexts;
        for (const TLogMessage& tEntry : a_roEntries)
            oTexts << tEntry.text;
        return oTexts;
    }

    // The fragment files of logbook 0, oldest first.
    QStringList fragments() const
    {
        return QDir(m_poRoot->path(g_oLOG0)).entryList({QStringLiteral("nox_??????.log")}, QDir::Files, QDir::Name);
    }
    QStringList eventTextsFrom(int a_iFirst) const
    {
        QStringList oTexts;
        for (int i = a_iFirst; i < singlton_LogFile->count(); ++i)
            oTexts << singlton_LogFile->at(i).m_oText;
        return oTexts;
    }
    QList<TLogMessage> all(CLogbook& a_roLogbook)
    {
        int iStart = -9;
        return range(a_roLogbook, 0, -1, &iStart);
    }

private slots:
    void init()
    {
        m_oNotices.clear();
        CLogbook::setFailureNotifier([this](const QString& a_oText) { m_oNotices << a_oText; });
        // A child of a test works in its parent's root (and may be a user who cannot make one).
        if (!qEnvironmentVariableIsEmpty("QUILLORIN_LOGBOOK_CHILD_ROOT"))
            return;
        m_poRoot = std::make_unique<CTestRoot>();
        // The board serial that names the panel in its logs.
        QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"), g_oGOOD_SERIAL_TOOL));
    }
    void cleanup()
    {
        NPlatform::setCurrentClock(nullptr);
        CLogbook::setFailureNotifier(nullptr);
        NPlatform::CMediumFaults::clear();
        m_poRoot.reset();
    }

    // Entries logged right before the program ends (quit, SIGTERM, restart) are all in the file.
    void entriesLoggedBeforeTheEndAreWritten()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        // Where the end falls while the worker writes is a matter of timing: a few rounds leave it no chance.
        for (int iRound = 0; iRound < 4; ++iRound) {
            auto poLogbook = started(0);
            QVERIFY(poLogbook->isInitialized());
            QCOMPARE(poLogbook->getNumberOfMessages(), 1 + 200 * iRound);
            for (int i = 0; i < 200; ++i)
                poLogbook->log(QStringLiteral("entry %1").arg(i), 11);
        }
        auto poLogbook = started(0);
        QCOMPARE(poLogbook->getNumberOfMessages(), 801);
        const QList<TLogMessage> oEntries = all(*poLogbook);
        QCOMPARE(oEntries.size(), 801);
        QCOMPARE(oEntries.last().text, QStringLiteral("entry 199"));
    }

    // Run by entriesLoggedAtTheProgramEndAreWritten in a child process: the panel's logbook takes 200 entries and
    // the program ends at once, by the logbooks' part of the ordered end, while they are still queued.
    void logThenEnd()
    {
        const QString oRoot = qEnvironmentVariable("QUILLORIN_LOGBOOK_CHILD_ROOT");
        if (oRoot.isEmpty())
            QSKIP("runs only as the child of entriesLoggedAtTheProgramEndAreWritten");
        NPlatform::CPaths::setRoot(oRoot);
        CLogbook* poLogbook = CLogbook::getInstance(0);
        QSignalSpy oInitialized(poLogbook, &CLogbook::initialized);
        poLogbook->initWorker();
        QVERIFY(!oInitialized.isEmpty() || oInitialized.wait(10000));
        QVERIFY(poLogbook->isInitialized());
        for (int i = 0; i < 200; ++i)
            poLogbook->log(QStringLiteral("entry %1").arg(i), 11);
        CLogbook::endAll();
        QVERIFY(CLogbook::getInstance(0) == nullptr);
    }
    void entriesLoggedAtTheProgramEndAreWritten()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_LOGBOOK_CHILD_ROOT"), m_poRoot->root());
        oChild.setProcessEnvironment(oEnv);
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("logThenEnd")});
        QVERIFY(oChild.waitForFinished(120000));
        QCOMPARE(oChild.exitCode(), 0);
        auto poLogbook = started(0);
        QCOMPARE(poLogbook->getNumberOfMessages(), 201);
    }

    // A newest fragment the panel cannot use: one event-log entry naming the logbook, the file and the reason, the
    // notification, the fragment set aside and the entries going on in a fragment the reader accepts.
    void unusableNewestFragment_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("reported");
        QTest::newRow("header bit flipped") << QStringLiteral("header") << true;
        QTest::newRow("built-in memory changed") << QStringLiteral("key") << true;
        QTest::newRow("read-only") << QStringLiteral("read-only") << true;
        // Something that is no file in the newest fragment's place is neither overlooked nor written over.
        QTest::newRow("FIFO") << QStringLiteral("fifo") << true;
        QTest::newRow("dangling link") << QStringLiteral("link") << true;
    }
    void unusableNewestFragment()
    {
        QFETCH(QString, damage);
        QFETCH(bool, reported);
        auto poLogbook = startedOnCard();
        QVERIFY(poLogbook);
        for (int i = 0; i < 20; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1 ").arg(i) + noisyText(i, 600), 11);
        poLogbook.reset();
        const QStringList oBefore = fragments();
        QVERIFY(oBefore.size() >= 2);
        const QString oNewest = m_poRoot->path(g_oLOG0 + QLatin1Char('/') + oBefore.last());
        if (damage == QLatin1String("header")) {
            QByteArray oData = m_poRoot->readFile(g_oLOG0 + QLatin1Char('/') + oBefore.last());
            oData[70] = char(oData.at(70) ^ 0x01);
            QVERIFY(m_poRoot->writeFile(g_oLOG0 + QLatin1Char('/') + oBefore.last(), oData));
        } else if (damage == QLatin1String("key")) {
            writeIdentity(QStringLiteral("0x5555aaaa"));
        } else if (damage == QLatin1String("fifo")) {
            QVERIFY(QFile::remove(oNewest));
            QCOMPARE(::mkfifo(QFile::encodeName(oNewest).constData(), 0600), 0);
        } else if (damage == QLatin1String("link")) {
            QVERIFY(QFile::remove(oNewest));
            QVERIFY(QFile::link(oNewest + QStringLiteral(".gone"), oNewest));
        } else {
            QVERIFY(QFile::setPermissions(oNewest, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // The logbook's thread, started below, is bound by the modes as the panel's user is.
        const CFileModesBind oModes(damage == QLatin1String("read-only"));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");

        const int iEvents = singlton_LogFile->count();
        poLogbook = started(0);
        QVERIFY(poLogbook->isInitialized());
        QVERIFY(!poLogbook->isError());
        logAndWait(*poLogbook, QStringLiteral("after"), 12);
        // The notice is shown from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), reported ? 1 : 0, 10000);
        const QStringList oEvents = eventTextsFrom(iEvents).filter(QStringLiteral("Logbook 1"));
        QCOMPARE(oEvents.size(), reported ? 1 : 0);
        const QStringList oDefective = QDir(m_poRoot->path(g_oLOG0))
                                           .entryList({QStringLiteral("defective_*")}, QDir::AllEntries | QDir::System);
        if (reported) {
            QVERIFY2(oEvents.first().contains(oBefore.last()), qPrintable(oEvents.first()));
            QVERIFY2(oEvents.first().contains(QStringLiteral("set aside")), qPrintable(oEvents.first()));
            QCOMPARE(m_oNotices.first(), oEvents.first());
            QVERIFY(oDefective.filter(oBefore.last()).size() == 1);
            if (damage == QLatin1String("fifo") || damage == QLatin1String("link")) {
                const QString oReason = damage == QLatin1String("fifo") ? QStringLiteral("(not a regular file)")
                                                                         : QStringLiteral("(a dangling link)");
                QVERIFY2(oEvents.first().contains(oReason), qPrintable(oEvents.first()));
            }
        } else {
            QVERIFY(oDefective.isEmpty());
        }

        // The next start reads every entry back, the new ones included.
        poLogbook.reset();
        poLogbook = started(0);
        const QList<TLogMessage> oEntries = all(*poLogbook);
        QVERIFY(!oEntries.isEmpty());
        for (const TLogMessage& tEntry : oEntries)
            QCOMPARE(int(tEntry.flags), 0);
        QCOMPARE(oEntries.last().text, QStringLiteral("after"));
        if (!reported)
            QCOMPARE(oEntries.size(), 22);
    }

    // A folder full of broken fragments: one entry that names the first few and counts the rest, however many.
    void manyUnusableFragmentsCounted()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oLOG0));
        for (int i = 0; i < 300; ++i)
            QVERIFY(m_poRoot->writeFile(g_oLOG0 + QStringLiteral("/nox_%1.log").arg(i, 6, 10, QLatin1Char('0')), {}));
        const int iEvents = singlton_LogFile->count();
        auto poLogbook = started(0);
        QVERIFY(poLogbook->isInitialized());
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        const QString oEntry = m_oNotices.first();
        QVERIFY2(oEntry.contains(QStringLiteral("nox_000299.log, nox_000298.log")), qPrintable(oEntry));
        QVERIFY2(oEntry.contains(QStringLiteral("… and 290 more")), qPrintable(oEntry));
        QVERIFY2(oEntry.size() < 400, qPrintable(oEntry));
        QTRY_COMPARE_WITH_TIMEOUT(eventTextsFrom(iEvents).filter(QStringLiteral("Logbook 1")), QStringList{oEntry},
                                  10000);
    }

    // A card that is full at start: reported once, retried, and the logbook runs with the entry made meanwhile
    // once space is back.
    void fullCardAtStart_data()
    {
        QTest::addColumn<bool>("existing");
        // One engine each: the event log folds a repeated text into its repeat marker.
        QTest::addColumn<int>("engine");
        QTest::newRow("new log") << false << 0;
        QTest::newRow("existing log") << true << 1;
    }
    void fullCardAtStart()
    {
        QFETCH(bool, existing);
        QFETCH(int, engine);
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        if (existing) {
            auto poLogbook = started(quint8(engine));
            for (int i = 0; i < 3; ++i)
                logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), 11);
        }
        NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), ENOSPC);
        const int iEvents = singlton_LogFile->count();
        auto poLogbook = started(quint8(engine), 100);
        poLogbook->log(QStringLiteral("while full"), 12);
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        QVERIFY(!poLogbook->isInitialized() || poLogbook->isError());
        // Retries while the card stays full report nothing new.
        QTest::qWait(500);
        QCOMPARE(m_oNotices.size(), 1);
        const QStringList oEvents = eventTextsFrom(iEvents).filter(QStringLiteral("Logbook %1").arg(engine + 1));
        QCOMPARE(oEvents.size(), 1);
        QVERIFY2(oEvents.first().contains(QStringLiteral("logbook_%1").arg(engine)), qPrintable(oEvents.first()));
        QVERIFY2(oEvents.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(oEvents.first()));

        NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), 0);
        QTRY_VERIFY_WITH_TIMEOUT(poLogbook->isInitialized() && !poLogbook->isError(), 10000);
        const QList<TLogMessage> oEntries = all(*poLogbook);
        QCOMPARE(oEntries.size(), existing ? 5 : 2);
        QCOMPARE(oEntries.last().text, QStringLiteral("while full"));
        logAndWait(*poLogbook, QStringLiteral("after"), 12);
        QCOMPARE(m_oNotices.size(), 1);
    }

    // The panel keeps the count and the last entry's HMAC; a log on the card that fell behind gets a Tampering
    // entry before new entries.
    void rollBackLeavesATrace_data()
    {
        QTest::addColumn<QString>("change");
        // The card's serial; "-" for a card without one.
        QTest::addColumn<QByteArray>("serial");
        // The fields of the record at the start: 6 as kept now, 5 (no log) or 3 (no card either) as kept earlier.
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("tampering");
        const QString oRestored = QStringLiteral("Log entries are missing: the log ends at entry 4, the panel recorded 6.");
        const QString oDeleted = QStringLiteral("Log entries are missing: the log ends at entry 0, the panel recorded 6.");
        QTest::newRow("untouched") << QString() << QByteArray("-") << 6 << QString();
        QTest::newRow("untouched, card with a serial") << QString() << QByteArray("0xbadcafe") << 6 << QString();
        // Its fragments are set aside and noted as possibly lost, nothing more; the record starts over with the new log.
        QTest::newRow("card from another panel") << QStringLiteral("other panel") << QByteArray("-") << 6 << QString();
        // A board of another serial number with the same built-in memory: the fragments open, their serial differs.
        QTest::newRow("fragments of another board")
            << QStringLiteral("other board") << QByteArray("-") << 6 << QString();
        QTest::newRow("older fragment restored") << QStringLiteral("restore") << QByteArray("-") << 6 << oRestored;
        QTest::newRow("older fragment restored, card with a serial")
            << QStringLiteral("restore") << QByteArray("0xbadcafe") << 6 << oRestored;
        QTest::newRow("logbook folder deleted") << QStringLiteral("delete") << QByteArray("-") << 6 << oDeleted;
        QTest::newRow("logbook folder deleted, card with a serial")
            << QStringLiteral("delete") << QByteArray("0xbadcafe") << 6 << oDeleted;
        QTest::newRow("entries rewritten")
            << QStringLiteral("rewrite") << QByteArray("-") << 6
            << QStringLiteral("Log entries are missing: the log ends at entry 6, the panel recorded 6.");
        // A record kept by an earlier version names no log: it is compared only where it names this very card.
        QTest::newRow("earlier record of this card, older fragment restored")
            << QStringLiteral("restore") << QByteArray("0xbadcafe") << 5 << oRestored;
        QTest::newRow("earlier record of this card, untouched") << QString() << QByteArray("0xbadcafe") << 5 << QString();
        QTest::newRow("earlier record of a card without a serial")
            << QStringLiteral("restore") << QByteArray("-") << 5 << QString();
        QTest::newRow("earlier record naming no card")
            << QStringLiteral("restore") << QByteArray("0xbadcafe") << 3 << QString();
    }
    void rollBackLeavesATrace()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, serial);
        QFETCH(int, fields);
        QFETCH(QString, tampering);
        QVERIFY(giveCardSerial(serial));
        auto poLogbook = startedOnCard();
        QVERIFY(poLogbook);
        for (int i = 0; i < 3; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), 11);
        const QString oNewest = g_oLOG0 + QLatin1Char('/') + fragments().last();
        const QByteArray oOlder = m_poRoot->readFile(oNewest);
        for (int i = 3; i < 5; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), 11);
        poLogbook.reset();
        if (change == QLatin1String("restore") || change == QLatin1String("rewrite"))
            QVERIFY(m_poRoot->writeFile(oNewest, oOlder));
        if (change == QLatin1String("rewrite")) {
            NCommon::NPersistentLog::CPersistentLog oLog(g_oLOG0, 4711, 0, QByteArray::number(0x1234abcdu), 0);
            QVERIFY(oLog.init());
            oLog.log(QStringLiteral("forged 1"), 11);
            oLog.log(QStringLiteral("forged 2"), 11);
            QCOMPARE(oLog.getNumberOfMessages(), 6);
        }
        const QString oRecord = g_oSHARE + QStringLiteral("/logbook_0.state");
        const QList<QByteArray> oFields = m_poRoot->readFile(oRecord).trimmed().split(' ');
        QCOMPARE(oFields.size(), 6);
        QVERIFY(m_poRoot->writeFile(oRecord, oFields.mid(0, fields).join(' ') + '\n'));
        const bool bOtherPanel = change.startsWith(QLatin1String("other"));
        if (change == QLatin1String("delete") || bOtherPanel)
            QVERIFY(QDir(m_poRoot->path(g_oLOG0)).removeRecursively());
        int iForeign = 0;
        if (bOtherPanel) {
            // Another panel signs with the serial number of its own built-in memory.
            const QByteArray oKey =
                QByteArray::number(change == QLatin1String("other panel") ? 0x5555aaaau : 0x1234abcdu);
            NCommon::NPersistentLog::CPersistentLog oLog(g_oLOG0, 0x4242, 0, oKey, 0);
            QVERIFY(oLog.init());
            for (int i = 0; i < 12; ++i)
                oLog.log(QStringLiteral("other %1 ").arg(i) + noisyText(i, 600), 11);
            iForeign = fragments().size();
            QVERIFY(iForeign >= 2);
        }

        poLogbook = started(0);
        if (bOtherPanel) {
            QCOMPARE(QDir(m_poRoot->path(g_oLOG0)).entryList({QStringLiteral("defective_*")}, QDir::Files).size(),
                     iForeign);
            // A start without entries leaves the record following the new log all the same.
            poLogbook.reset();
            poLogbook = started(0);
        }
        logAndWait(*poLogbook, QStringLiteral("after"), 12);
        // The record names the log from here on.
        QCOMPARE(m_poRoot->readFile(oRecord).trimmed().split(' ').size(), 6);
        QList<TLogMessage> oEntries = all(*poLogbook);
        QList<TLogMessage> oTampering;
        for (const TLogMessage& tEntry : oEntries)
            if (tEntry.category == NLogbook::eTAMPERING)
                oTampering << tEntry;
        if (tampering.isEmpty()) {
            QVERIFY(oTampering.isEmpty());
            if (bOtherPanel) {
                QCOMPARE(oEntries.size(), 2);
                QCOMPARE(oEntries.first().text, QStringLiteral("One or more log entries were possibly lost."));
            } else {
                // Untouched, or cut back to 4 entries.
                QCOMPARE(oEntries.size(), change.isEmpty() ? 7 : 5);
            }
            return;
        }
        QCOMPARE(oTampering.size(), 1);
        QCOMPARE(oTampering.first().text, tampering);
        // Right before the first new entry.
        QCOMPARE(oEntries.at(oEntries.size() - 2), oTampering.first());

        // The record follows the log from here on: the next start finds nothing missing.
        poLogbook.reset();
        poLogbook = started(0);
        oEntries = all(*poLogbook);
        int iTampering = 0;
        for (const TLogMessage& tEntry : oEntries)
            iTampering += tEntry.category == NLogbook::eTAMPERING ? 1 : 0;
        QCOMPARE(iTampering, 1);
    }

    // The card swapped while the panel runs: the log was started on card A, another panel's card B is put in its
    // place. Nothing of this log is written over that card's logbook, whatever B's serial says (none, one that
    // cannot be read, A's own): its fragments are set aside as at a start and the log starts anew there. Card A
    // keeps its log, and back on it nothing is taken for tampering.
    void swappedCardIsTakenAsAtAStart_data()
    {
        // A serial as the card gives it; "-" for none, "?" for one that cannot be read.
        QTest::addColumn<QByteArray>("serialA");
        QTest::addColumn<QByteArray>("serialB");
        QTest::newRow("another serial") << QByteArray("0xbadcafe") << QByteArray("0xbad0001");
        QTest::newRow("no serial") << QByteArray("0xbadcafe") << QByteArray("-");
        QTest::newRow("an unreadable serial") << QByteArray("0xbadcafe") << QByteArray("?");
        QTest::newRow("the same serial") << QByteArray("0xbadcafe") << QByteArray("0xbadcafe");
        QTest::newRow("neither with a serial") << QByteArray("-") << QByteArray("-");
    }
    void swappedCardIsTakenAsAtAStart()
    {
        QFETCH(QByteArray, serialA);
        QFETCH(QByteArray, serialB);
        QVERIFY(giveCardSerial(serialA));
        auto poLogbook = startedOnCard();
        QVERIFY(poLogbook && poLogbook->isInitialized());
        for (int i = 0; i < 3; ++i)
            logAndWait(*poLogbook, QStringLiteral("on A %1").arg(i), 11);
        const QString oCardA = m_poRoot->path(QStringLiteral("/card-a"));
        const auto folderBytes = [](const QString& a_oFolder) {
            QByteArray oAll;
            for (const QString& roName : QDir(a_oFolder).entryList(QDir::Files, QDir::Name)) {
                QFile oFile(a_oFolder + QLatin1Char('/') + roName);
                oAll += roName.toLatin1() + (oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray());
            }
            return oAll;
        };
        // Card A out, card B of another panel (board 0x4242, its own built-in memory) in, its serial with it.
        QVERIFY(QDir().rename(m_poRoot->path(g_oCARD), oCardA));
        const QByteArray oLogA = folderBytes(oCardA + QStringLiteral("/logbook_0"));
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        int iForeign = 0;
        {
            NCommon::NPersistentLog::CPersistentLog oLog(g_oLOG0, 0x4242, 0, QByteArray::number(0x5555aaaau), 0);
            QVERIFY(oLog.init());
            for (int i = 0; i < 8; ++i)
                oLog.log(QStringLiteral("theirs %1 ").arg(i) + noisyText(i, 600), 11);
            iForeign = fragments().size();
        }
        const QByteArray oLogB = folderBytes(m_poRoot->path(g_oLOG0));
        QVERIFY(giveCardSerial(serialB));
        const int iEvents = singlton_LogFile->count();
        logAndWait(*poLogbook, QStringLiteral("on B"), 12);
        // Theirs set aside whole, ours begun anew on B.
        QDir oLogDirB(m_poRoot->path(g_oLOG0));
        const QStringList oDefective = oLogDirB.entryList({QStringLiteral("defective_*")}, QDir::Files, QDir::Name);
        QCOMPARE(oDefective.size(), iForeign);
        QByteArray oKept;
        for (const QString& roName : oDefective) {
            QFile oFile(oLogDirB.filePath(roName));
            QVERIFY(oFile.open(QIODevice::ReadOnly));
            oKept += roName.mid(roName.indexOf(QLatin1String("nox_"))).toLatin1() + oFile.readAll();
        }
        QCOMPARE(oKept, oLogB);
        QCOMPARE(texts(all(*poLogbook)),
                 QStringList({QStringLiteral("One or more log entries were possibly lost."), QStringLiteral("on B")}));
        QTRY_VERIFY_WITH_TIMEOUT(eventTextsFrom(iEvents).join(QLatin1Char('\n')).contains(
                                     QStringLiteral("Logbook 1: another SD card is in place of the one the log was on")),
                                 5000);
        QCOMPARE(folderBytes(oCardA + QStringLiteral("/logbook_0")), oLogA);

        // Card A back: its log goes on where it was, and nothing is missing from it.
        QVERIFY(QDir().rename(m_poRoot->path(g_oCARD), m_poRoot->path(QStringLiteral("/card-b"))));
        QVERIFY(QDir().rename(oCardA, m_poRoot->path(g_oCARD)));
        QVERIFY(giveCardSerial(serialA));
        logAndWait(*poLogbook, QStringLiteral("on A again"), 12);
        poLogbook.reset();
        const QList<TLogMessage> oEntries = entriesAtNextStart();
        QCOMPARE(texts(oEntries).mid(1).join(QLatin1Char('|')),
                 QStringList({QStringLiteral("on A 0"), QStringLiteral("on A 1"), QStringLiteral("on A 2"),
                              QStringLiteral("on A again")}).join(QLatin1Char('|')));
        for (const TLogMessage& tEntry : oEntries)
            QVERIFY2(tEntry.category != NLogbook::eTAMPERING, qPrintable(tEntry.text));
    }

    // The panel's record names the log it was kept for: the record of a log on another card (one without a serial,
    // one giving A's serial) is never compared with card A's log, whether that card was in place at a start or put
    // in while the panel ran. An empty card giving A's serial cannot be told from A without its log.
    void recordOfAnotherLogIsNotCompared_data()
    {
        QTest::addColumn<QByteArray>("serialX");
        // Card X holds a log of this panel of its own; else its logbook folder is empty.
        QTest::addColumn<bool>("logOnX");
        QTest::addColumn<bool>("whileRunning");
        // The Tampering entry card X's log gets, if any.
        QTest::addColumn<QString>("onX");
        QTest::newRow("no serial, at a start") << QByteArray("-") << false << false << QString();
        QTest::newRow("no serial, put in while running") << QByteArray("-") << false << true << QString();
        QTest::newRow("an unreadable serial, at a start") << QByteArray("?") << false << false << QString();
        QTest::newRow("A's serial and a log of its own, at a start")
            << QByteArray("0xbadcafe") << true << false << QString();
        QTest::newRow("A's serial and a log of its own, put in while running")
            << QByteArray("0xbadcafe") << true << true << QString();
        QTest::newRow("A's serial, empty, at a start")
            << QByteArray("0xbadcafe") << false << false
            << QStringLiteral("Log entries are missing: the log ends at entry 0, the panel recorded 8.");
    }
    void recordOfAnotherLogIsNotCompared()
    {
        QFETCH(QByteArray, serialX);
        QFETCH(bool, logOnX);
        QFETCH(bool, whileRunning);
        QFETCH(QString, onX);
        // Each log is begun at a time of its own, as on a panel.
        CSharedClock oClock;
        NPlatform::setCurrentClock(&oClock);
        QVERIFY(giveCardSerial("0xbadcafe"));
        auto poLogbook = startedOnCard();
        QVERIFY(poLogbook && poLogbook->isInitialized());
        for (int i = 0; i < 7; ++i)
            logAndWait(*poLogbook, QStringLiteral("on A %1").arg(i), 11);
        if (!whileRunning)
            poLogbook.reset();

        // Card A out, card X in.
        const QString oCardA = m_poRoot->path(QStringLiteral("/card-a"));
        QVERIFY(QDir().rename(m_poRoot->path(g_oCARD), oCardA));
        QVERIFY(m_poRoot->mkdir(g_oLOG0));
        QVERIFY(giveCardSerial(serialX));
        oClock.advanceSecs(60);
        if (logOnX) {
            NCommon::NPersistentLog::CPersistentLog oLog(g_oLOG0, 4711, 0, QByteArray::number(0x1234abcdu), 0);
            QVERIFY(oLog.init());
            oLog.log(QStringLiteral("on X before"), 11);
            oClock.advanceSecs(60);
        }
        if (!whileRunning)
            poLogbook = started(0);
        logAndWait(*poLogbook, QStringLiteral("on X"), 12);
        const QList<TLogMessage> oOnX = all(*poLogbook);
        QCOMPARE(oOnX.last().text, QStringLiteral("on X"));
        QCOMPARE(tamperingOf(oOnX).join(QLatin1Char('|')), onX);
        poLogbook.reset();

        // Card A again, at a start: its log is as it was left.
        QVERIFY(QDir().rename(m_poRoot->path(g_oCARD), m_poRoot->path(QStringLiteral("/card-x"))));
        QVERIFY(QDir().rename(oCardA, m_poRoot->path(g_oCARD)));
        QVERIFY(giveCardSerial("0xbadcafe"));
        oClock.advanceSecs(60);
        const QList<TLogMessage> oOnA = entriesAtNextStart();
        QCOMPARE(tamperingOf(oOnA).join(QLatin1Char('|')), QString());
        QCOMPARE(oOnA.size(), 8);
    }

    void storageIdentity_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("manfid hex") << "device/manfid" << QByteArray("0x1b") << true << "manfid" << "27";
        QTest::newRow("manfid 256") << "device/manfid" << QByteArray("0x100") << false << "manfid" << "0";
        QTest::newRow("serial max") << "device/serial" << QByteArray("0xffffffff") << true << "serial" << "4294967295";
        QTest::newRow("serial decimal") << "device/serial" << QByteArray("  1234\n") << true << "serial" << "1234";
        QTest::newRow("serial octal") << "device/serial" << QByteArray("010") << true << "serial" << "8";
        QTest::newRow("serial text") << "device/serial" << QByteArray("12x") << false << "serial" << "0";
        QTest::newRow("oemid 65536") << "device/oemid" << QByteArray("0x10000") << false << "oemid" << "0";
        QTest::newRow("name with NUL") << "device/name" << QByteArray("SD0\0junk", 8) << true << "name" << "SD0";
        QTest::newRow("ro 1") << "ro" << QByteArray("1\n") << true << "ro" << "true";
        QTest::newRow("no ro") << "ro" << QByteArray() << false << "ro" << "false";
        QTest::newRow("no manfid") << "device/manfid" << QByteArray() << false << "manfid" << "0";
    }
    void storageIdentity()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        QFETCH(QString, field);
        QFETCH(QString, value);
        writeIdentity();
        const QString oPath = m_poRoot->path(g_oSYS + QLatin1Char('/') + file);
        if (content.isEmpty())
            QVERIFY(QFile::remove(oPath));
        else
            QVERIFY(m_poRoot->writeFile(g_oSYS + QLatin1Char('/') + file, content));
        const CStorageDeviceIdentity oIdentity(QStringLiteral("mmcblk0"));
        QCOMPARE(oIdentity.isValid(), valid);
        QString oValue;
        if (field == QLatin1String("manfid"))
            oValue = QString::number(oIdentity.getManufacturerId());
        else if (field == QLatin1String("serial"))
            oValue = QString::number(oIdentity.getSerialNumber());
        else if (field == QLatin1String("oemid"))
            oValue = QString::number(oIdentity.getOemId());
        else if (field == QLatin1String("name"))
            oValue = oIdentity.getProductName();
        else
            oValue = oIdentity.isReadOnly() ? QStringLiteral("true") : QStringLiteral("false");
        QCOMPARE(oValue, value);
        if (!valid)
            QCOMPARE(oIdentity.getSerialNumber(), 0u);
    }

    void identityDebugForm()
    {
        writeIdentity();
        QString oText;
        QDebug(&oText).nospace() << CStorageDeviceIdentity(QStringLiteral("mmcblk0"));
        QCOMPARE(oText, QStringLiteral("(device: \"mmcblk0\", valid: true, manufacturer id: 0x1B, serial number: "
                                       "0x1234ABCD, oem id: 0x5344, product name: \"SD08G\", manufacturing date: "
                                       "03/2024)"));
        oText.clear();
        QDebug(&oText).nospace() << CStorageDeviceIdentity(QStringLiteral("sda"));
        QCOMPARE(oText, QStringLiteral("(device: \"sda\", valid: false)"));
    }

    void writesReadsAndSearches()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        auto poLogbook = started(1);
        QVERIFY(poLogbook->isInitialized());
        QVERIFY(!poLogbook->isError());
        QCOMPARE(poLogbook->getNumberOfMessages(), 1);
        for (int i = 0; i < 3; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), quint8(100 + i));
        QCOMPARE(poLogbook->getNumberOfMessages(), 4);

        int iStart = -9;
        QList<TLogMessage> oList = range(*poLogbook, -5, -1, &iStart);
        QCOMPARE(iStart, 0);
        QCOMPARE(oList.size(), 4);
        QCOMPARE(oList.at(3).text, QStringLiteral("entry 2"));
        QCOMPARE(int(oList.at(3).category), 102);
        oList = range(*poLogbook, 7, 1, &iStart);
        QCOMPARE(iStart, 0);
        QCOMPARE(oList.size(), 2);
        oList = range(*poLogbook, 3, 1, &iStart);
        QCOMPARE(iStart, 3);
        QVERIFY(oList.isEmpty());

        QSignalSpy oOne(poLogbook.get(), &CLogbook::requestedMessage);
        poLogbook->requestMessage(4);
        QVERIFY(oOne.wait(10000));
        const TLogMessage tMissing = oOne.first().at(2).value<TLogMessage>();
        QCOMPARE(int(tMissing.flags), 1);
        QVERIFY(!tMissing.time.isValid());

        const QDateTime oNow = QDateTime::currentDateTime();
        QCOMPARE(timeRange(*poLogbook, oNow.addSecs(-3600), oNow.addSecs(3600)), qMakePair(0, 3));
        // After the newest entry: no first one, the last one before the end is the newest.
        QCOMPARE(timeRange(*poLogbook, oNow.addSecs(3600), oNow.addSecs(7200)), qMakePair(-1, 3));
        // An end before the start finds both ends but no entry between them.
        QCOMPARE(timeRange(*poLogbook, oNow.addSecs(3600), oNow.addSecs(-3600)), qMakePair(-1, -1));

        // The fragments are keyed with the decimal serial number of the built-in memory and carry the engine.
        const QStringList oFiles =
            QDir(m_poRoot->path(g_oCARD + QStringLiteral("/logbook_1"))).entryList({QStringLiteral("nox_*.log")});
        QCOMPARE(oFiles, QStringList{QStringLiteral("nox_000000.log")});
        CPersistentLogFragment oFragment(4711, 1, NCommon::CHmac(3, QByteArray::number(0x1234abcdu)), 0, true);
        QCOMPARE(oFragment.open(m_poRoot->path(g_oCARD + QStringLiteral("/logbook_1/nox_000000.log"))),
                 CPersistentLogFragment::OK);
        QCOMPARE(oFragment.getNumberOfMessages(), 4);

        // The next start of the program finds the same entries.
        poLogbook.reset();
        poLogbook = started(1);
        QCOMPARE(poLogbook->getNumberOfMessages(), 4);
    }

    void unavailableLogbooks_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("identity");
        QTest::newRow("no card") << false << true;
        QTest::newRow("no identity") << true << false;
    }
    void unavailableLogbooks()
    {
        QFETCH(bool, card);
        QFETCH(bool, identity);
        if (card)
            QVERIFY(m_poRoot->mkdir(g_oCARD));
        if (identity)
            writeIdentity();
        CLogbook oLogbook(0);
        QSignalSpy oInitialized(&oLogbook, &CLogbook::initialized);
        oLogbook.initWorker();
        // Answered at once, or (a loaded machine) as soon as the board serial read that runs beside has failed.
        QTRY_COMPARE_WITH_TIMEOUT(oInitialized.count(), 1, 10000);
        QCOMPARE(oInitialized.first().at(0).toBool(), false);
        QVERIFY(!oLogbook.isInitialized());
        QCOMPARE(oLogbook.getNumberOfMessages(), -1);
        QSignalSpy oNew(&oLogbook, &CLogbook::newMessage);
        oLogbook.log(QStringLiteral("dropped"), 0);
        int iStart = -9;
        QVERIFY(range(oLogbook, 0, -1, &iStart).isEmpty());
        QCOMPARE(iStart, -1);
        QCOMPARE(timeRange(oLogbook, QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime()),
                 qMakePair(-3, -3));
        QCOMPARE(oNew.count(), 0);
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oCARD + QStringLiteral("/logbook_0"))));
    }

    // A card that is read-only from the start: the logbook's failure names the system's reason, as a failure in the
    // middle of a run does.
    void readOnlyCardAtStartGivesTheReason()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        NTestSupport::CSmallDisk oCard(m_poRoot->path(g_oCARD), "1m");
        if (!oCard.isMounted())
            QSKIP(qPrintable(oCard.whyNot()));
        QVERIFY(oCard.setReadOnly(true));
        const int iEvents = singlton_LogFile->count();
        {
            CLogbook oLogbook(0);
            QSignalSpy oInitialized(&oLogbook, &CLogbook::initialized);
            oLogbook.initWorker();
            QTRY_COMPARE_WITH_TIMEOUT(oInitialized.count(), 1, 10000);
            QVERIFY(!oLogbook.isInitialized());
            QTRY_VERIFY_WITH_TIMEOUT(!eventTextsFrom(iEvents).filter(QStringLiteral("Logbook 1")).isEmpty(), 5000);
        }
        const QStringList oEvents = eventTextsFrom(iEvents).filter(QStringLiteral("Logbook 1"));
        QVERIFY2(oEvents.first().endsWith(QStringLiteral("the folder cannot be created: ")
                                          + QString::fromLocal8Bit(std::strerror(EROFS))),
                 qPrintable(oEvents.first()));
        QVERIFY(oCard.setReadOnly(false));
    }

    // The logbooks start before the settings, while the board serial is still being read beside the GUI thread:
    // their start does not wait for the read (not even the GUI thread's short wait for board data), and the log
    // starts with the entries made meanwhile once the serial is there.
    void startDoesNotWaitForTheBoardSerial()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/tmp")));
        const QByteArray oGo = QFile::encodeName(m_poRoot->path(QStringLiteral("/tmp/go")));
        QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                  "while [ ! -e '" + oGo + "' ]; do sleep 0.05; done\n" + g_oGOOD_SERIAL_TOOL));
        // Even a GUI thread that would wait long for other board reads.
        NConfig::CProcessHandler::setGuiWaitMs(60000);
        CLogbook oLogbook(0);
        QSignalSpy oInitialized(&oLogbook, &CLogbook::initialized);
        QElapsedTimer oTimer;
        oTimer.start();
        oLogbook.initWorker();
        const qint64 iStartMs = oTimer.elapsed();
        oLogbook.log(QStringLiteral("while the serial is read"), 12);
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/tmp/go"), ""));
        NConfig::CProcessHandler::setGuiWaitMs(NConfig::CProcessHandler::m_iGUI_WAIT_MS);
        QVERIFY2(iStartMs < 2000, QByteArray::number(iStartMs));
        QTRY_VERIFY_WITH_TIMEOUT(oLogbook.isInitialized(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&]() {
                for (const TLogMessage& tEntry : all(oLogbook))
                    if (tEntry.text == QStringLiteral("while the serial is read"))
                        return true;
                return false;
            }(),
            10000);
    }

    // A board serial tool that answers nonsense, two serial numbers or 0: the logbook does not start with a serial
    // of 0 (which would set the card's log aside as another panel's), the failure is reported, the entries wait,
    // and a good read a minute later starts the log with every waiting entry and nothing set aside.
    void invalidBoardSerialKeepsEntriesWaiting_data()
    {
        QTest::addColumn<QByteArray>("tool");
        QTest::newRow("garbage") << QByteArray("printf '\\001\\377 serial number: \\033x\\n'\n");
        QTest::newRow("two serial numbers")
            << QByteArray("echo \"|serial number: '4711' |\"\necho \"|serial number: '4712' |\"\n");
        QTest::newRow("zero") << QByteArray("echo \"|serial number: '0' |hw rev: '3'|\"\n");
    }
    void invalidBoardSerialKeepsEntriesWaiting()
    {
        QFETCH(QByteArray, tool);
        NPlatform::CManualClock oClock(QDateTime::currentDateTime());
        NPlatform::setCurrentClock(&oClock);
        // A log this panel wrote before.
        {
            auto poLogbook = startedOnCard(0);
            QVERIFY(poLogbook && poLogbook->isInitialized());
            logAndWait(*poLogbook, QStringLiteral("before"), 11);
        }
        const QStringList oBefore = QDir(m_poRoot->path(g_oLOG0)).entryList(QDir::Files, QDir::Name);

        // Another start of the program with a misbehaving tool.
        CTestRoot oSame; // a new root forgets the serial read before; the files are copied over
        QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), m_poRoot->root() + QStringLiteral("/."),
                                                          oSame.root()}) == 0);
        QVERIFY(oSame.addTool(QStringLiteral("/usr/bin/gfeeprom"), tool));
        auto poLogbook = std::make_unique<CLogbook>(0);
        poLogbook->setRetryInterval(50);
        QSignalSpy oInitialized(poLogbook.get(), &CLogbook::initialized);
        poLogbook->initWorker();
        QTRY_VERIFY_WITH_TIMEOUT(!oInitialized.isEmpty(), 10000);
        QCOMPARE(oInitialized.first().at(0).toBool(), false);
        QVERIFY(!poLogbook->isInitialized());
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        QVERIFY2(m_oNotices.first().contains(QStringLiteral("serial")), qPrintable(m_oNotices.first()));
        poLogbook->log(QStringLiteral("waiting"), 12);
        QTest::qWait(300);
        QVERIFY(!poLogbook->isInitialized());
        QCOMPARE(QDir(oSame.path(g_oLOG0)).entryList(QDir::Files, QDir::Name), oBefore);
        QCOMPARE(QDir(oSame.path(g_oCARD)).entryList({QStringLiteral("defective_*")}, QDir::AllEntries), QStringList());

        // The tool answers again; the next read is a minute after the failed one.
        QVERIFY(oSame.addTool(QStringLiteral("/usr/bin/gfeeprom"), g_oGOOD_SERIAL_TOOL));
        QTest::qWait(200);
        QVERIFY(!poLogbook->isInitialized());
        oClock.advanceMs(60000);
        QTRY_VERIFY_WITH_TIMEOUT(poLogbook->isInitialized(), 10000);
        QStringList oTexts;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&]() {
                oTexts.clear();
                for (const TLogMessage& tEntry : all(*poLogbook))
                    oTexts << tEntry.text;
                return oTexts.contains(QStringLiteral("waiting"));
            }(),
            10000);
        QVERIFY2(oTexts.indexOf(QStringLiteral("before")) >= 0
                     && oTexts.indexOf(QStringLiteral("before")) < oTexts.indexOf(QStringLiteral("waiting")),
                 qPrintable(oTexts.join(QLatin1Char('|'))));
        for (const QString& oFile : oBefore)
            QVERIFY2(QFileInfo::exists(oSame.path(g_oLOG0 + QLatin1Char('/') + oFile)), qPrintable(oFile));
        QCOMPARE(QDir(oSame.path(g_oCARD)).entryList({QStringLiteral("defective_*")}, QDir::AllEntries), QStringList());
        QCOMPARE(m_oNotices.size(), 1);
        poLogbook.reset();
        NPlatform::setCurrentClock(nullptr);
    }

    // A card that fails while running: the logbook falls into error, which is reported once, answers as not
    // available, keeps the entry and writes it when the card works again.
    void errorAfterStartIsReportedAndRetried()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        auto poLogbook = started(0, 100);
        QVERIFY(poLogbook->isInitialized());
        QSignalSpy oError(poLogbook.get(), &CLogbook::error);
        NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), EIO);
        poLogbook->log(QStringLiteral("kept"), 11);
        QVERIFY(oError.wait(10000));
        QVERIFY(poLogbook->isError());
        int iStart = -9;
        QVERIFY(range(*poLogbook, 0, -1, &iStart).isEmpty());
        QCOMPARE(iStart, -1);
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        QVERIFY2(m_oNotices.first().contains(QStringLiteral("logbook_0")), qPrintable(m_oNotices.first()));

        NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), 0);
        QTRY_VERIFY_WITH_TIMEOUT(poLogbook->isInitialized() && !poLogbook->isError(), 10000);
        const QList<TLogMessage> oEntries = all(*poLogbook);
        QCOMPARE(oEntries.size(), 2);
        QCOMPARE(oEntries.last().text, QStringLiteral("kept"));
        QCOMPARE(m_oNotices.size(), 1);
    }

    // A newest fragment the panel may not write (a user whose file modes apply; a card written elsewhere): set
    // aside once, with its entries going on in a new file, whether it shows at start or while the log runs, and
    // the entries made meanwhile are written. Modes do not bind root, so as root the child runs as "nobody".
    void readOnlyFragment()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        QString oProgram = QCoreApplication::applicationFilePath();
        QStringList oArguments{QStringLiteral("readOnlyFragmentChild")};
        if (::geteuid() == 0) {
            const QString oSetpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (oSetpriv.isEmpty())
                QSKIP("running as root without setpriv: no user to whom file modes apply");
            // A copy of this program below the root, which that user can reach wherever the build lies.
            const QString oCopy = m_poRoot->root() + QStringLiteral("/tst_logbook_child");
            QVERIFY(QFile::copy(oProgram, oCopy));
            openToAll(m_poRoot->root());
            QVERIFY(QFile::setPermissions(m_poRoot->path(QStringLiteral("/usr/bin/gfeeprom")),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(oCopy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            oArguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                     QStringLiteral("--clear-groups"), oCopy}
                         + oArguments;
            oProgram = oSetpriv;
        }
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_LOGBOOK_CHILD_ROOT"), m_poRoot->root());
        oChild.setProcessEnvironment(oEnv);
        oChild.setProcessChannelMode(QProcess::MergedChannels);
        oChild.start(oProgram, oArguments);
        QVERIFY(oChild.waitForFinished(120000));
        const QByteArray oOutput = oChild.readAll();
        // As "nobody" the copy must be reachable through every folder above the build; where it is not (a build
        // below a private home), the child never starts and there is no user to test with.
        if (oProgram != QCoreApplication::applicationFilePath() && !oOutput.contains("Start testing of TestLogbook"))
            QSKIP(qPrintable(QStringLiteral("the child could not start as an unprivileged user: ")
                             + QString::fromLocal8Bit(oOutput.left(300))));
        QVERIFY2(oChild.exitStatus() == QProcess::NormalExit && oChild.exitCode() == 0,
                 oOutput.right(4000).constData());
        QVERIFY2(oOutput.contains("PASS   : TestLogbook::readOnlyFragmentChild()"), oOutput.right(4000).constData());

        // Nothing left the log, so nothing is noted as lost or missing.
        const QList<TLogMessage> oEntries = entriesAtNextStart();
        QCOMPARE(texts(oEntries), (QStringList{QStringLiteral("Log created."), QStringLiteral("entry 0"),
                                               QStringLiteral("entry 1"), QStringLiteral("while read-only"),
                                               QStringLiteral("after the start")}));
        for (const TLogMessage& tEntry : oEntries)
            QCOMPARE(int(tEntry.flags), 0);
        QCOMPARE(QDir(m_poRoot->path(g_oLOG0)).entryList({QStringLiteral("defective_*")}, QDir::Files).size(), 2);
    }
    void readOnlyFragmentChild()
    {
        const QString oRoot = qEnvironmentVariable("QUILLORIN_LOGBOOK_CHILD_ROOT");
        if (oRoot.isEmpty())
            QSKIP("runs only as the child of readOnlyFragment");
        NPlatform::CPaths::setRoot(oRoot);
        const auto makeReadOnly = [&oRoot]() {
            const QString oDir = oRoot + g_oLOG0;
            const QStringList oFiles =
                QDir(oDir).entryList({QStringLiteral("nox_??????.log")}, QDir::Files, QDir::Name);
            return !oFiles.isEmpty()
                   && QFile::setPermissions(oDir + QLatin1Char('/') + oFiles.last(),
                                            QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        };
        {
            CLogbook oLogbook(0);
            oLogbook.setRetryInterval(100);
            QSignalSpy oInitialized(&oLogbook, &CLogbook::initialized);
            oLogbook.initWorker();
            QVERIFY(!oInitialized.isEmpty() || oInitialized.wait(10000));
            QVERIFY(oLogbook.isInitialized());
            for (int i = 0; i < 2; ++i)
                logAndWait(oLogbook, QStringLiteral("entry %1").arg(i), 11);
            QVERIFY(makeReadOnly());
            // The file shows as read-only at the next append.
            logAndWait(oLogbook, QStringLiteral("while read-only"), 11);
            QVERIFY(!oLogbook.isError());
            QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
            QVERIFY2(m_oNotices.first().contains(QString::fromLocal8Bit(std::strerror(EACCES)))
                         && m_oNotices.first().contains(QStringLiteral("set aside")),
                     qPrintable(m_oNotices.first()));
        }
        QVERIFY(makeReadOnly());
        {
            // Found at the start: the logbook runs at once and takes the entry made during the start.
            CLogbook oLogbook(0);
            oLogbook.setRetryInterval(100);
            QSignalSpy oNew(&oLogbook, &CLogbook::newMessage);
            oLogbook.initWorker();
            oLogbook.log(QStringLiteral("after the start"), 11);
            QVERIFY(oNew.wait(10000));
            QVERIFY(oLogbook.isInitialized() && !oLogbook.isError());
            QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 2, 10000);
            QVERIFY2(m_oNotices.last().contains(QString::fromLocal8Bit(std::strerror(EACCES))),
                     qPrintable(m_oNotices.last()));
        }
    }

    // Entries that wait while the log is down, or whose write fails only at the end, are written by the end of
    // the logbook when they can be; what cannot be written is named in the event log at once.
    void entriesWaitingAtTheEnd_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        const QString oFull = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("card full at start, space back before the end") << QStringLiteral("start") << 2 << true
                                                                        << QString();
        QTest::newRow("card full at start and at the end") << QStringLiteral("start") << 3 << false << oFull;
        QTest::newRow("card full only at the end") << QStringLiteral("end") << 4 << false << oFull;
        // The end's retry finds no card: no folder is made where it was, which would stand for it from then on.
        QTest::newRow("card pulled before the end") << QStringLiteral("pulled") << 3 << false
                                                    << QStringLiteral("no SD card");
    }
    void entriesWaitingAtTheEnd()
    {
        QFETCH(QString, when);
        QFETCH(int, entries);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        const bool bPulled = when == QLatin1String("pulled");
        if (when == QLatin1String("end") || bPulled) {
            auto poLogbook = started(0);
            logAndWait(*poLogbook, QStringLiteral("before"), 11);
        }
        if (when == QLatin1String("start"))
            NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), ENOSPC);
        // No retry comes before the end.
        auto poLogbook = started(0, 600000);
        if (when == QLatin1String("end"))
            NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), ENOSPC);
        if (bPulled)
            QVERIFY(QDir(m_poRoot->path(g_oCARD)).removeRecursively());
        for (int i = 0; i < entries; ++i)
            poLogbook->log(QStringLiteral("entry %1").arg(i), 11);
        if (written)
            NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), 0);
        const int iEvents = singlton_LogFile->count();
        poLogbook.reset();
        // The start's own failure is told by the worker and may come late: only the end's entries count here.
        const QStringList oEvents = eventTextsFrom(iEvents).filter(QStringLiteral("before the end"));
        NPlatform::CMediumFaults::set(m_poRoot->path(g_oCARD), 0);
        QCOMPARE(QFileInfo::exists(m_poRoot->path(g_oCARD)), !bPulled);
        const QStringList oTexts = texts(entriesAtNextStart());
        if (written) {
            QVERIFY(oEvents.isEmpty());
            QCOMPARE(oTexts.mid(oTexts.size() - entries),
                     (QStringList{QStringLiteral("entry 0"), QStringLiteral("entry 1")}));
            return;
        }
        QVERIFY(!oTexts.contains(QStringLiteral("entry 0")));
        QCOMPARE(oEvents, QStringList{QStringLiteral("Logbook 1: %1 entries could not be written before the end "
                                                     "(%2).")
                                          .arg(entries)
                                          .arg(reason)});
    }

    // The panel's record of the log that cannot be written is named in the event log, once until it works again.
    void recordFailureReported()
    {
        auto poLogbook = startedOnCard();
        QVERIFY(poLogbook);
        logAndWait(*poLogbook, QStringLiteral("first"), 11);
        const int iEvents = singlton_LogFile->count();
        NPlatform::CMediumFaults::set(m_poRoot->path(g_oSHARE), ENOSPC);
        for (int i = 0; i < 3; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), 11);
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        const QString oExpected = QStringLiteral("Logbook 1: the panel cannot keep its record of the log "
                                                 "(/usr/local/share/quillorin/logbook_0.state): %1")
                                      .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(m_oNotices.first(), oExpected);
        QTRY_COMPARE_WITH_TIMEOUT(eventTextsFrom(iEvents), QStringList{oExpected}, 10000);
        NPlatform::CMediumFaults::set(m_poRoot->path(g_oSHARE), 0);
        logAndWait(*poLogbook, QStringLiteral("last"), 11);
        QTest::qWait(100);
        QCOMPARE(m_oNotices.size(), 1);
        QVERIFY(m_poRoot->readFile(g_oSHARE + QStringLiteral("/logbook_0.state")).startsWith("6 "));
    }

    // A damaged record of the log in the panel's storage is kept as a numbered ".bad" copy and named in the event
    // log once; the record then starts over with the log.
    void damagedRecordKept_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage, an older copy kept") << QStringLiteral("garbage") << 0
                                                      << QStringLiteral("its content cannot be read");
        QTest::newRow("cut") << QStringLiteral("cut") << 1 << QStringLiteral("its content cannot be read");
        QTest::newRow("directory") << QStringLiteral("directory") << 0 << QStringLiteral("not a regular file");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << 1 << QStringLiteral("not a regular file");
        QTest::newRow("too large") << QStringLiteral("large") << 0 << QString();
        QTest::newRow("dangling link") << QStringLiteral("link") << 1 << QString();
    }
    void damagedRecordKept()
    {
        QFETCH(QString, damage);
        QFETCH(int, engine);
        QFETCH(QString, reason);
        auto poLogbook = startedOnCard(quint8(engine));
        QVERIFY(poLogbook);
        logAndWait(*poLogbook, QStringLiteral("entry"), 11);
        poLogbook.reset();
        const QString oRecord = g_oSHARE + QStringLiteral("/logbook_%1.state").arg(engine);
        const QString oReal = m_poRoot->path(oRecord);
        const QByteArray oGood = m_poRoot->readFile(oRecord);
        QVERIFY(oGood.startsWith("2 "));
        QVERIFY(QFile::remove(oReal));
        QByteArray oDamaged;
        if (damage == QLatin1String("garbage")) {
            oDamaged = "garbage\n";
            QVERIFY(m_poRoot->writeFile(oRecord + QStringLiteral(".bad"), "older copy"));
        } else if (damage == QLatin1String("cut")) {
            oDamaged = oGood.left(10);
        } else if (damage == QLatin1String("large")) {
            oDamaged = QByteArray(300, '7');
        }
        if (damage == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(oReal));
        else if (damage == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(oReal).constData(), 0600), 0);
        else if (damage == QLatin1String("link"))
            QVERIFY(QFile::link(oReal + QStringLiteral(".gone"), oReal));
        else
            QVERIFY(m_poRoot->writeFile(oRecord, oDamaged));

        const int iEvents = singlton_LogFile->count();
        poLogbook = started(quint8(engine));
        QVERIFY(poLogbook->isInitialized());
        QTRY_COMPARE_WITH_TIMEOUT(m_oNotices.size(), 1, 10000);
        const QString oPrefix = QStringLiteral("Logbook %1: the panel's record of the log (%2) is damaged (")
                                    .arg(engine + 1)
                                    .arg(oRecord);
        QVERIFY2(m_oNotices.first().startsWith(oPrefix), qPrintable(m_oNotices.first()));
        if (!reason.isEmpty())
            QVERIFY2(m_oNotices.first().contains(reason), qPrintable(m_oNotices.first()));
        QVERIFY2(m_oNotices.first().contains(QStringLiteral("\".bad\"")), qPrintable(m_oNotices.first()));
        QTRY_COMPARE_WITH_TIMEOUT(eventTextsFrom(iEvents), QStringList{m_oNotices.first()}, 10000);

        // The damaged file is kept beside the new record, an older copy untouched.
        const QString oCopy = damage == QLatin1String("garbage") ? oReal + QStringLiteral(".bad.1")
                                                                  : oReal + QStringLiteral(".bad");
        QVERIFY(QFileInfo(oCopy).exists() || QFileInfo(oCopy).isSymLink());
        if (!oDamaged.isEmpty())
            QCOMPARE(m_poRoot->readFile(oRecord + oCopy.mid(oReal.size())), oDamaged);
        if (damage == QLatin1String("garbage"))
            QCOMPARE(m_poRoot->readFile(oRecord + QStringLiteral(".bad")), QByteArray("older copy"));
        QTRY_VERIFY_WITH_TIMEOUT(m_poRoot->readFile(oRecord).startsWith("2 "), 10000);
        // No Tampering entry: nothing could be compared.
        for (const TLogMessage& tEntry : all(*poLogbook))
            QVERIFY(tEntry.category != NLogbook::eTAMPERING);
        poLogbook.reset();
        poLogbook = started(quint8(engine));
        QTest::qWait(100);
        QCOMPARE(m_oNotices.size(), 1);
    }

    // A peer that floods (a NOx sensor address spoofed on the bus): repeated entries are folded as the event log
    // folds them, and control characters from the peer's text are written as blanks.
    void repeatsFolded()
    {
        CSharedClock oClock;
        NPlatform::setCurrentClock(&oClock);
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        auto poLogbook = std::make_unique<CLogbook>(0);
        poLogbook->setSeriesCheckInterval(20);
        QSignalSpy oInitialized(poLogbook.get(), &CLogbook::initialized);
        poLogbook->initWorker();
        QVERIFY(!oInitialized.isEmpty() || oInitialized.wait(10000));
        const QString oSpoofed = QStringLiteral("R$\x01\x1b[2J\t\x7f") + QChar(0x85);
        const QString oA = QStringLiteral("NOx sensor 1 changed. Serial number from %1 to ?.").arg(oSpoofed);
        const QString oB = QStringLiteral("NOx sensor 1 changed. Serial number from ? to %1.").arg(oSpoofed);
        const QString oClean = QStringLiteral("R$  [2J   ");
        QSignalSpy oNew(poLogbook.get(), &CLogbook::newMessage);
        for (int i = 0; i < 550; ++i) {
            poLogbook->log(oA, 11);
            poLogbook->log(oB, 11);
        }
        poLogbook->log(QStringLiteral("other"), 11);
        QTRY_COMPARE_WITH_TIMEOUT(oNew.count(), 3, 10000);
        QCOMPARE(poLogbook->getNumberOfMessages(), 4);
        const QString oCleanA = QStringLiteral("NOx sensor 1 changed. Serial number from %1 to ?.").arg(oClean);
        const QString oCleanB = QStringLiteral("NOx sensor 1 changed. Serial number from ? to %1.").arg(oClean);
        QCOMPARE(texts(all(*poLogbook)).mid(1), (QStringList{oCleanA, oCleanB, QStringLiteral("other")}));

        // Quiet for five minutes: the series ends with its count; still repeating after an hour: the count so far.
        for (int i = 0; i < 19; ++i) {
            poLogbook->log(oA, 11);
            QTest::qWait(30);
            oClock.advanceSecs(200);
        }
        QTRY_COMPARE_WITH_TIMEOUT(oNew.count(), 5, 10000);
        QCOMPARE(oNew.at(3).at(1).value<TLogMessage>().text, QStringLiteral("549 -| ") + oCleanB);
        QCOMPARE(oNew.at(4).at(1).value<TLogMessage>().text, QStringLiteral("568 => ") + oCleanA);
        oClock.advanceSecs(301);
        QTRY_COMPARE_WITH_TIMEOUT(oNew.count(), 6, 10000);
        QCOMPARE(oNew.at(5).at(1).value<TLogMessage>().text, QStringLiteral("0 -| ") + oCleanA);

        // A user's entries are written as made, the same text twice included.
        poLogbook->log(QStringLiteral("Oil changed"), NLogbook::eMAINTENANCE);
        poLogbook->log(QStringLiteral("Oil changed"), NLogbook::eMAINTENANCE);
        QTRY_COMPARE_WITH_TIMEOUT(oNew.count(), 8, 10000);

        // A series still open at the end closes with it.
        poLogbook->log(QStringLiteral("other"), 11);
        poLogbook->log(QStringLiteral("other"), 11);
        poLogbook->log(QStringLiteral("other"), 11);
        QTRY_COMPARE_WITH_TIMEOUT(oNew.count(), 9, 10000);
        poLogbook.reset();
        QCOMPARE(texts(entriesAtNextStart()).last(), QStringLiteral("2 -| other"));
    }

    void tagsAndCategories()
    {
        CLogbook oLogbook(0);
        oLogbook.setNextTag(INT_MAX);
        QCOMPARE(oLogbook.requestMessage(0), INT_MAX);
        QCOMPARE(oLogbook.requestMessage(0), 0);
        QCOMPARE(oLogbook.findTimeRange(QDateTime(), QDateTime()), 1);

        QVERIFY(CLogbook::getInstance(2) == nullptr);
        CLogbook* poOne = CLogbook::getInstance(1);
        QVERIFY(poOne);
        QCOMPARE(CLogbook::getInstance(0)->getEngineInstance(), quint8(0));
        QCOMPARE(poOne->getEngineInstance(), quint8(1));
        QCOMPARE(CLogbook::getCategories(),
                 (QList<NLogbook::ECategory>{NLogbook::eGENERAL, NLogbook::eCONFIG, NLogbook::eWARNING,
                                             NLogbook::eALARM, NLogbook::eTAMPERING, NLogbook::eSERVICE,
                                             NLogbook::eFAULTS, NLogbook::eCONTROL, NLogbook::eMEASUREMENT,
                                             NLogbook::eMAINTENANCE}));
        QCOMPARE(CLogbook::getCategoryName(103), QStringLiteral("Measurement"));
        QCOMPARE(CLogbook::getCategoryName(55), QStringLiteral("General"));
    }

    void blockingAccessFromAnotherThread()
    {
        writeIdentity();
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        auto poLogbook = started(0);
        for (int i = 0; i < 5; ++i)
            logAndWait(*poLogbook, QStringLiteral("entry %1").arg(i), 11);
        // Replies to a page's requests arrive while the report waits; they must not answer its queries.
        for (int i = 0; i < 5; ++i)
            poLogbook->requestMessage(0);

        int iCount = 0;
        bool bInitialized = false;
        bool bError = true;
        TLogMessage tBeyond;
        bool bBeyond = true;
        TLogMessage tThird;
        int iStart = -9;
        QList<TLogMessage> oRange;
        int iFirst = -9;
        int iLast = -9;
        int iCategoryRequests = 0;
        QString oName;
        runInThread([&] {
            CLogbookBlockingAccess oAccess(poLogbook.get());
            QObject::connect(&oAccess, &CLogbookBlockingAccess::requestCategory, [&] { ++iCategoryRequests; });
            bInitialized = oAccess.isInitialized();
            bError = oAccess.isError();
            iCount = oAccess.getNumberOfMessages();
            bBeyond = oAccess.getMessage(6, tBeyond);
            oAccess.getMessage(3, tThird);
            oAccess.getMessageRange(2, -1, iStart, oRange);
            const QDateTime oNow = QDateTime::currentDateTime();
            oAccess.findTimeRange(oNow.addSecs(-600), oNow.addSecs(600), iFirst, iLast);
            oName = oAccess.getCategoryName(104);
            oName = oAccess.getCategoryName(104);
        });
        QVERIFY(bInitialized);
        QVERIFY(!bError);
        QCOMPARE(iCount, 6);
        QVERIFY(!bBeyond);
        QCOMPARE(tBeyond, (TLogMessage{QDateTime(), QString(), 0, 1}));
        QCOMPARE(tThird.text, QStringLiteral("entry 2"));
        QCOMPARE(iStart, 2);
        QCOMPARE(oRange.size(), 4);
        QCOMPARE(qMakePair(iFirst, iLast), qMakePair(0, 5));
        QCOMPARE(oName, QStringLiteral("Maintenance"));
        QCOMPARE(iCategoryRequests, 1);
    }

    void blockingAccessGivesUp()
    {
        // A logbook that was never started never answers its entry queries.
        CLogbook oSilent(1);
        int iStart = -9;
        QList<TLogMessage> oRange{TLogMessage()};
        int iFirst = -9;
        int iLast = -9;
        int iCount = -9;
        bool bAborted = false;
        runInThread([&] {
            CLogbookBlockingAccess oAccess(&oSilent);
            oAccess.setTimeout(300);
            oAccess.getMessageRange(0, -1, iStart, oRange);
            // The answer to the next query is not taken for the one given up.
            iCount = oAccess.getNumberOfMessages();
            std::atomic_bool bAbort{true};
            oAccess.setAbortFlag(&bAbort);
            oAccess.setTimeout(60000);
            QElapsedTimer oTimer;
            oTimer.start();
            oAccess.findTimeRange(QDateTime::currentDateTime(), QDateTime::currentDateTime(), iFirst, iLast);
            bAborted = oTimer.elapsed() < 5000;
        });
        QCOMPARE(iStart, -1);
        QVERIFY(oRange.isEmpty());
        QCOMPARE(iCount, -1);
        QCOMPARE(qMakePair(iFirst, iLast), qMakePair(-3, -3));
        QVERIFY(bAborted);
    }
};

QTEST_GUILESS_MAIN(TestLogbook)
#include "tst_logbook.moc"
