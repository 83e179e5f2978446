#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "cardfixture.h"
#include "logbook/storage/logbookworker.h"

#include "platform/clock.h"
#include "platform/medium.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <unistd.h>

using namespace NNOX;

namespace {

// Records of a day file, or -1 when it does not open.
int dayRecords(const QString& a_oPath)
{
    CDayRead oReader;
    return oReader.open(a_oPath) ? oReader.getNumberOfRecords() : -1;
}

TNoxEngineData sample(const CNoxDateTime& a_oTime, double a_dMg, uint32_t a_u32Oper)
{
    TNoxEngineData d;
    d.m_oTime = a_oTime;
    d.m_dT1 = 300;
    d.m_dT2 = 280;
    d.m_dNOx = 39;
    d.m_dO2 = 4.24;
    d.m_dMg = a_dMg;
    d.m_bStandardOperation = true;
    d.m_oDayAverage.m_dSum = a_dMg * 10;
    d.m_oDayAverage.m_u32Count = 10;
    d.m_oOperTime.m_u32Period = 10;
    d.m_oOperTime.m_u32Total = a_u32Oper;
    d.m_u8AverageSeconds = 10;
    return d;
}

} // namespace

class CNoxFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerLayout();
    void recordLayout();
    void batchSplitsAtMidnight();
    void missingCardKeepsQueue();
    void otherPanelsFileSetAside_data();
    void otherPanelsFileSetAside();
    void swappedCardTakesNothingOfTheOld();
    void swappedCardTakesNoArchiveRecord();
    void pulledCardIsNoOtherCard();
    void otherCardOfTheSameSerialTakesNoRecord_data();
    void otherCardOfTheSameSerialTakesNoRecord();
    void serialReadableLaterIsTheSameCard();
    void otherCardNamesEachCard_data();
    void otherCardNamesEachCard();
    void otherPanelsDaysNeverArchived();
    void otherPanelsArchiveEndsNoDayOfThis();
    void healthyFileOnReadOnlyCardWaits();
    void alteredBlockCountsSixIssues();
    void dayLimits_data();
    void dayLimits();
    void failureHoursRoundedUp();
    void catchUpAcrossYearTurn();
    void dayArchivedOnlyOnce();
    void lastArchiveRecordWithBadCrc();
    void parseFileName();
    void damagedFileSetAside_data();
    void damagedFileSetAside();
    void fullMediumThenSpace();
    void waitingRecordsBounded();
    void damagedKeyFileHoldsRecords();
    void laterArchiveRefusesDayAloud();
    void missedDayArchivedBeforeLaterOne();
    void failedBatchTakenBackAndStaleJournalKeptApart();
    void damagedEndCopiedBeforeCut_data();
    void damagedEndCopiedBeforeCut();

private:
    // A day file of a_iRecords records 10 s apart, written by the panel whose board serial is a_u32Serial.
    void writeDay(int a_iEngine, const CNoxDateTime& a_oDay, int a_iRecords, double a_dMg, uint32_t a_u32Serial = 77);
    // One record written from a_roTime on, two more 10 s apart left waiting; a_roTime is then the last one's time.
    bool oneWrittenTwoWaiting(CDayWrite& a_roWriter, CNoxDateTime& a_roTime);
    QString base() const { return CYearWrite::baseDir(); }

    QTemporaryDir* m_poRoot = nullptr;
    NPlatform::CManualClock m_oClock;
    QStringList m_oLogs;
    QStringList m_oNotes;
};

namespace {
QByteArray readFile(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

// The card's serial as the kernel gives it; "-" for a card that gives none.
bool setCardSerial(const QByteArray& a_oSerial)
{
    const QString oSerial = NPlatform::path(QStringLiteral("/sys/block/mmcblk1/device/serial"));
    QDir().mkpath(QFileInfo(oSerial).absolutePath());
    if (a_oSerial == "-")
        return !QFileInfo::exists(oSerial) || QFile::remove(oSerial);
    QFile oFile(oSerial);
    return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oSerial + '\n') > 0;
}
} // namespace

void CNoxFilesTest::init()
{
    m_poRoot = new QTemporaryDir;
    NPlatform::CPaths::setRoot(m_poRoot->path());
    QDir().mkpath(base());
    NPlatform::setCurrentClock(&m_oClock);
    m_oLogs.clear();
    NNoxLog::setObserver([this](int, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
        if (a_bLogbook)
            m_oLogs << QStringLiteral("%1:%2").arg(a_iCategory).arg(a_oText);
    });
    m_oNotes.clear();
    NNoxLog::setNotifier([this](const QString& a_oText) { m_oNotes << a_oText; });
}

void CNoxFilesTest::cleanup()
{
    NNoxLog::setObserver(nullptr);
    NNoxLog::setNotifier(nullptr);
    NPlatform::CMediumFaults::clear();
    NPlatform::setCurrentClock(nullptr);
    QFile::remove(NPlatform::path(CNoxSecrets::m_oFILE_PATH));
    CNoxSecrets::reload();
    delete m_poRoot;
    m_poRoot = nullptr;
}

void CNoxFilesTest::writeDay(int a_iEngine, const CNoxDateTime& a_oDay, int a_iRecords, double a_dMg,
                             uint32_t a_u32Serial)
{
    CDayWrite oWriter(uint8_t(a_iEngine), a_u32Serial, base());
    for (int i = 0; i < a_iRecords; ++i)
    {
        CNoxDateTime oTime = a_oDay;
        oTime += 10 * i;
        oWriter.addRecord(sample(oTime, a_dMg, 10u * uint32_t(i + 1)));
    }
    oWriter.flush();
}

bool CNoxFilesTest::oneWrittenTwoWaiting(CDayWrite& a_roWriter, CNoxDateTime& a_roTime)
{
    a_roWriter.addRecord(sample(a_roTime, 50, 10));
    a_roWriter.flush();
    for (int i = 0; i < 2; ++i) {
        a_roTime += 10;
        a_roWriter.addRecord(sample(a_roTime, 50, 20u + uint32_t(i)));
    }
    return a_roWriter.queueSize() == 2;
}

void CNoxFilesTest::headerLayout()
{
    const QByteArray oBytes = TFileHeader::make(4711, uint32_t(CNoxDateTime::fromUtc(2024, 1, 15, 8).seconds()), 0, 1);
    QCOMPARE(oBytes.size(), 32);
    QCOMPARE(oBytes.left(14), QByteArray("NOx01_240115  "));
    QCOMPARE(quint8(oBytes.at(14)), quint8(0x1A));
    QCOMPARE(quint8(oBytes.at(15)), quint8(0x04));
    QCOMPARE(quint8(oBytes.at(18)), quint8(0));
    QCOMPARE(quint8(oBytes.at(19)), quint8(1));
    TFileHeader oHeader;
    QVERIFY(oHeader.fromByteArray(oBytes));
    QCOMPARE(oHeader.m_u32Serial, 4711u);
    QByteArray oBad = oBytes;
    oBad[5] = 'x';
    QVERIFY(!oHeader.fromByteArray(oBad));
    QVERIFY(!oHeader.fromByteArray(oBytes.left(31)));
}

void CNoxFilesTest::recordLayout()
{
    TNoxEngineData d = sample(CNoxDateTime(1000u), 100.2, 50);
    d.m_oLimit.m_bState = true;
    d.m_oDewPoint.m_bState = true;
    d.m_u8AverageSeconds = 0x1A;
    const TDayRecord r = TDayRecord::fromEngineData(d);
    const QByteArray b = r.toByteArray();
    QCOMPARE(b.size(), 84);
    QVERIFY(r.isValid());
    QCOMPARE(quint16(quint8(b.at(76)) | quint8(b.at(77)) << 8), quint16(0x1003));
    QCOMPARE(quint16(quint8(b.at(78)) | quint8(b.at(79)) << 8), quint16(0x100A));
    QCOMPARE(quint8(b.at(82)), quint8(0xCC));
    float fMg;
    memcpy(&fMg, b.constData() + 40, 4);
    QCOMPARE(fMg, 100.2f);
    TNoxEngineData e;
    QVERIFY(std::isnan(TDayRecord::fromEngineData(e).m_fT1));
}

void CNoxFilesTest::batchSplitsAtMidnight()
{
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oBefore;
    oBefore.set(2024, 1, 14, 23, 59, 50);
    CNoxDateTime oAfter;
    oAfter.set(2024, 1, 15, 0, 0, 0);
    oWriter.addRecord(sample(oBefore, 50, 10));
    oWriter.addRecord(sample(oAfter, 60, 20));
    oWriter.startWriting();
    QVERIFY(oWriter.wait(10000));
    QCOMPARE(oWriter.queueSize(), 0);
    const QString oNew = base() + "/2024/nox01_4d19.bin";
    QCOMPARE(CDayWrite::getFilePath(base(), oAfter, 0), oNew);
    TDayRecord oRecord;
    QVERIFY(CDayRead::getLastRecord(oNew, oRecord));
    QCOMPARE(oRecord.m_oTime.seconds(), oAfter.seconds());
    QVERIFY(CDayRead::getLastRecord(CDayWrite::getFilePath(base(), oBefore, 0), oRecord));
    QCOMPARE(oRecord.m_oTime.seconds(), oBefore.seconds());
    // A later batch appends behind what is there.
    CNoxDateTime oLater = oAfter;
    oLater += 10;
    oWriter.addRecord(sample(oLater, 70, 30));
    oWriter.flush();
    CDayRead oReader;
    QVERIFY(oReader.open(oNew));
    QCOMPARE(oReader.getNumberOfRecords(), 2);
}

void CNoxFilesTest::missingCardKeepsQueue()
{
    // The card pulled: its mount folder goes, "/media" stays. The writer gets as far as making its year's folder,
    // which must not make the card's.
    QVERIFY(QDir(base()).removeRecursively());
    QVERIFY(QFileInfo(NPlatform::path("/media")).isDir());
    CDayWrite oWriter(1, 77, base());
    CNoxDateTime oTime;
    oTime.set(2024, 3, 1, 12);
    oWriter.addRecord(sample(oTime, 50, 10));
    oWriter.addRecord(sample(oTime, 50, 20));
    for (int i = 0; i < 2; ++i)
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Folder cannot be made"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writeListe"));
        oWriter.flush();
    }
    QCOMPARE(oWriter.queueSize(), 2);
    QVERIFY(!QFileInfo::exists(base()));
    // The missing card is in the log once, with the folder and the system's reason, like any medium failure.
    const QString oEntry = QStringLiteral("12:NOx file %1 not written: %2: %3. Will retry.")
                               .arg(QFileInfo(CDayWrite::getFilePath(base(), oTime, 1)).fileName(), base(),
                                    QString::fromLocal8Bit(strerror(ENOENT)));
    QCOMPARE(m_oLogs, QStringList{oEntry});
    QCOMPARE(m_oNotes.size(), 1);
    // A writer that ends while the card is still gone counts the records it could not write.
    {
        CDayWrite oLast(1, 77, base());
        oLast.addRecord(sample(oTime, 50, 30));
        m_oLogs.clear();
    }
    QCOMPARE(m_oLogs, QStringList{"12:1 day records lost while the day file could not be written."});
    QDir().mkpath(base());
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    CDayRead oReader;
    QVERIFY(oReader.open(CDayWrite::getFilePath(base(), oTime, 1)));
    QCOMPARE(oReader.getNumberOfRecords(), 2);
}

// A day file or archive that another panel wrote (its header names that panel's serial) is set aside with the reason
// and a new file started, before anything is appended or repaired: at a start as well as at any later open.
void CNoxFilesTest::otherPanelsFileSetAside_data()
{
    QTest::addColumn<bool>("archive");
    QTest::newRow("day file") << false;
    QTest::newRow("year archive") << true;
}

void CNoxFilesTest::otherPanelsFileSetAside()
{
    QFETCH(bool, archive);
    CNoxDateTime oDay;
    oDay.set(2024, 6, 3, 8);
    QString oPath;
    TNoxFileSpec oSpec;
    oSpec.m_iRecordSize = CDayWrite::m_iRECORD_SIZE;
    oSpec.m_iRecordsPerBlock = CDayWrite::m_iRECORDS_PER_BLOCK;
    oSpec.m_oKey = CNoxSecrets::dayFileKey();
    oSpec.m_bArchive = archive;
    if (archive) {
        oPath = base() + QStringLiteral("/nox_archive_test.bin");
        oSpec.m_oKey = CNoxSecrets::archiveKey();
    } else {
        oPath = CDayWrite::getFilePath(base(), oDay, 0);
    }
    QVERIFY(QDir().mkpath(QFileInfo(oPath).absolutePath()));
    const auto write = [&](uint32_t a_u32Serial, int a_iRecords) {
        TNoxFileSpec oOwn = oSpec;
        oOwn.m_oHeader = TFileHeader::make(a_u32Serial, uint32_t(oDay.seconds()), 0, archive ? 3 : 1);
        NCommon::CProtectedFile oFile{NCommon::CHmac(4, oOwn.m_oKey)};
        NNoxLog::CTrouble oTrouble;
        if (openNoxFileForAppend(oFile, oPath, oOwn, 0, oTrouble) != ENoxOpen::eOk)
            return false;
        for (int i = 0; i < a_iRecords; ++i)
            if (!appendNoxRecord(oFile, QByteArray(CDayWrite::m_iRECORD_SIZE, char('a' + i)), 0, oTrouble))
                return false;
        return oFile.close() == NCommon::CProtectedFile::OK;
    };
    // Panel 87654321 wrote it, with a damaged end a repair would cut away.
    QVERIFY(write(87654321u, 8));
    QFile oFile(oPath);
    QVERIFY(oFile.open(QIODevice::ReadWrite));
    QVERIFY(oFile.resize(oFile.size() - 3));
    oFile.close();
    QVERIFY(oFile.open(QIODevice::ReadOnly));
    const QByteArray oTheirs = oFile.readAll();
    oFile.close();
    QVERIFY(!oTheirs.isEmpty());
    m_oLogs.clear();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Open .*belongs to another panel"));
    QVERIFY(write(12345678u, 2));
    // Theirs is kept whole as it was; ours starts with our serial and only our records.
    QFile oKept(oPath + QStringLiteral(".bad"));
    QVERIFY(oKept.open(QIODevice::ReadOnly));
    QCOMPARE(oKept.readAll(), oTheirs);
    NCommon::CProtectedFile oOurs{NCommon::CHmac(4, oSpec.m_oKey)};
    TFileHeader oHeader;
    QCOMPARE(openNoxFile(oOurs, oPath, oHeader, NCommon::CProtectedFile::WRONG_CONST_HEADER_SIZE,
                         NCommon::CProtectedFile::m_iDEFAULT_CAP),
             NCommon::CProtectedFile::OK);
    QCOMPARE(oHeader.m_u32Serial, 12345678u);
    QCOMPARE(oOurs.getNumberOfRecords(), 2);
    QCOMPARE(m_oLogs.size(), 1);
    QVERIFY2(m_oLogs.first().contains(QStringLiteral("%1 belongs to another panel (serial 87654321): kept as .bad")
                                          .arg(QFileInfo(oPath).fileName())),
             qPrintable(m_oLogs.first()));
}

// The card is swapped while the panel runs: the writer took card "0xbadcafe", another panel's card "0xbad0001" is
// mounted in its place. What waited for the first card is named as lost and never reaches the second; the second is
// taken as at a start (its panel's day file set aside, a new one begun), and the first keeps what it had.
void CNoxFilesTest::swappedCardTakesNothingOfTheOld()
{
    const QString oSerial = NPlatform::path(QStringLiteral("/sys/block/mmcblk1/device/serial"));
    const auto setSerial = [&](const QByteArray& a_oSerial) {
        QDir().mkpath(QFileInfo(oSerial).absolutePath());
        QFile oFile(oSerial);
        return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oSerial + '\n') > 0;
    };
    const auto read = [](const QString& a_oPath) {
        QFile oFile(a_oPath);
        return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
    };
    QVERIFY(setSerial("0xbadcafe"));
    CNoxDateTime oTime;
    oTime.set(2024, 4, 2, 9);
    const QString oDayPath = CDayWrite::getFilePath(base(), oTime, 0);
    CDayWrite oWriter(0, 12345678u, base());
    for (int i = 0; i < 3; ++i) {
        oWriter.addRecord(sample(oTime, 50, 10u * uint32_t(i + 1)));
        oTime += 10;
    }
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    const QByteArray oCardA = read(oDayPath);

    // Card A out (kept aside for the look afterwards), card B of panel 87654321 in.
    const QString oAside = NPlatform::path(QStringLiteral("/card-a"));
    QVERIFY(QDir().rename(base(), oAside));
    QVERIFY(QDir().mkpath(base()));
    {
        CDayWrite oOther(0, 87654321u, base());
        CNoxDateTime oTheirs = oTime;
        for (int i = 0; i < 4; ++i) {
            oOther.addRecord(sample(oTheirs, 70, 10u * uint32_t(i + 1)));
            oTheirs += 10;
        }
        oOther.flush();
    }
    const QByteArray oCardB = read(oDayPath);
    QVERIFY(!oCardB.isEmpty());
    // Records made while card A was away wait for it.
    for (int i = 0; i < 2; ++i) {
        oWriter.addRecord(sample(oTime, 50, 100u + uint32_t(i)));
        oTime += 10;
    }
    QVERIFY(setSerial("0xbad0001"));
    // One made once card B is in belongs to B.
    oWriter.addRecord(sample(oTime, 50, 200));
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Another card"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Open .*belongs to another panel"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(m_oLogs.size(), 2);
    QCOMPARE(m_oLogs.first(), QStringLiteral("12:Another SD card (serial 0xbad0001) is in place of card 0xbadcafe: 2 day "
                                             "records that waited for card 0xbadcafe are lost."));
    // The new card as at a start: its panel's file is set aside whole, this panel's record starts a file of its own.
    QVERIFY2(m_oLogs.last().contains(QStringLiteral("belongs to another panel (serial 87654321)")),
             qPrintable(m_oLogs.last()));
    QCOMPARE(read(oDayPath + QStringLiteral(".bad")), oCardB);
    CDayRead oReader;
    QVERIFY(oReader.open(oDayPath));
    QCOMPARE(oReader.m_oHeader.m_u32Serial, 12345678u);
    QCOMPARE(oReader.getNumberOfRecords(), 1);
    TDayRecord oRecord;
    QCOMPARE(oReader.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oOperTime.m_u32Total, 200u);
    oReader.close();
    // Card A holds what it had.
    QCOMPARE(read(oAside + QStringLiteral("/") + QFileInfo(oDayPath).dir().dirName() + QStringLiteral("/")
                  + QFileInfo(oDayPath).fileName()),
             oCardA);
}

// The card is swapped while the archive is written: the day's record goes neither into the archive of the card that
// went (the file the writer opened) nor onto the card that came.
void CNoxFilesTest::swappedCardTakesNoArchiveRecord()
{
    QVERIFY(setCardSerial("0xbadcafe"));
    CYearWrite oYear(0);
    oYear.setSerial(77);
    CNoxDateTime oDay;
    oDay.set(2024, 5, 6);
    writeDay(0, oDay, 6, 100);
    TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oDay, oTotals));
    const QString oArchive = oYear.getFilePath(oDay);
    const QByteArray oBefore = readFile(oArchive);
    oDay.addDays(1);
    writeDay(0, oDay, 6, 100);
    // Card A goes and card B comes while the archive's first write is under way.
    const QString oCardA = NPlatform::path(QStringLiteral("/card-a"));
    bool bSwapped = false;
    NCommon::CProtectedFile::setWriteSeam([&](int a_iFd, const char* a_pcData, qint64 a_iSize, qint64 a_iOffset) {
        if (!bSwapped) {
            bSwapped = QDir().rename(base(), oCardA) && QDir().mkpath(base() + QStringLiteral("/2024"))
                       && setCardSerial("0xbad0001");
        }
        return qint64(::pwrite(a_iFd, a_pcData, size_t(a_iSize), off_t(a_iOffset)));
    });
    m_oLogs.clear();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^append"));
    const bool bArchived = oYear.CompressDay(oDay, oTotals);
    NCommon::CProtectedFile::setWriteSeam(nullptr);
    QVERIFY(bSwapped);
    QVERIFY(!bArchived);
    QCOMPARE(readFile(oCardA + oArchive.mid(base().size())), oBefore);
    QVERIFY(!QFileInfo::exists(oArchive));
    QVERIFY2(m_oLogs.join('\n').contains(QStringLiteral("could not be written")), qPrintable(m_oLogs.join('\n')));
}

// The card pulled (its folder and its serial gone) is no other card: what waited for it is written once it is back.
void CNoxFilesTest::pulledCardIsNoOtherCard()
{
    QVERIFY(setCardSerial("0xbadcafe"));
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oTime;
    oTime.set(2024, 8, 1, 10);
    QVERIFY(oneWrittenTwoWaiting(oWriter, oTime));
    const QString oOut = NPlatform::path(QStringLiteral("/card-out"));
    QVERIFY(QDir().rename(base(), oOut));
    QVERIFY(QFile::remove(NPlatform::path(QStringLiteral("/sys/block/mmcblk1/device/serial"))));
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Folder cannot be made"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writeListe"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 2);
    QVERIFY(QDir().rename(oOut, base()));
    QVERIFY(setCardSerial("0xbadcafe"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(dayRecords(CDayWrite::getFilePath(base(), oTime, 0)), 3);
    QCOMPARE(m_oLogs.filter(QStringLiteral("Another SD card")), QStringList());
}

// Card A out, card B of the same serial in. Whichever writer looks first, the logbook (from its file) and the day
// file writer (from its own) take B for another card in the same way: the day records that waited for A are named
// lost and none goes to B. Without a card event only the logbook's file can tell, and the day writer takes its word.
void CNoxFilesTest::otherCardOfTheSameSerialTakesNoRecord_data()
{
    QTest::addColumn<bool>("cardFolderStays"); // B's files in A's mount folder, as a real remount shows it
    QTest::addColumn<bool>("cardEvent");
    QTest::addColumn<bool>("logbookFirst");
    QTest::newRow("another folder, the logbook first") << false << false << true;
    QTest::newRow("another folder, the day file first") << false << false << false;
    QTest::newRow("a card event, the day file first") << true << true << false;
    QTest::newRow("no card event, the logbook's file tells") << true << false << true;
}
void CNoxFilesTest::otherCardOfTheSameSerialTakesNoRecord()
{
    QFETCH(bool, cardFolderStays);
    QFETCH(bool, cardEvent);
    QFETCH(bool, logbookFirst);
    QVERIFY(setCardSerial("0xbadcafe"));
    QVERIFY(QDir().mkpath(NPlatform::path(QStringLiteral("/usr/local/share/quillorin"))));
    NLogbook::CLogbookWorker oLogbook;
    QSignalSpy oNotices(&oLogbook, &NLogbook::CLogbookWorker::notice);
    QSignalSpy oStarted(&oLogbook, &NLogbook::CLogbookWorker::initDone);
    oLogbook.init(QStringLiteral("/media/mmcblk1p1/logbook_0"), 77, 0, QByteArray("4711"));
    QCOMPARE(oStarted.value(0).value(0).toBool(), true);
    const auto logbookEntry = [this, &oLogbook](const QString& a_oText) {
        NCommon::NPersistentLog::TLogMessage tEntry;
        tEntry.time = m_oClock.currentDateTime();
        tEntry.text = a_oText;
        oLogbook.log(tEntry);
        oLogbook.writeIncoming();
    };
    logbookEntry(QStringLiteral("on A"));
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oTime;
    oTime.set(2024, 4, 2, 9);
    const QString oDayPath = CDayWrite::getFilePath(base(), oTime, 0);
    // Two records wait for card A when it goes.
    QVERIFY(oneWrittenTwoWaiting(oWriter, oTime));
    const QString oCardA = NPlatform::path(QStringLiteral("/card-a"));
    if (cardFolderStays) {
        QVERIFY(QDir().mkpath(oCardA));
        for (const QString& roName : QDir(base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY(QDir().rename(base() + QLatin1Char('/') + roName, oCardA + QLatin1Char('/') + roName));
    } else {
        QVERIFY(QDir().rename(base(), oCardA));
        QVERIFY(QDir().mkpath(base()));
    }
    // Card B: a card with an empty logbook folder.
    QVERIFY(QDir().mkpath(base() + QStringLiteral("/logbook_0")));
    if (cardEvent)
        NPlatform::CHeldMedium::cardEvent();
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Another card"));
    if (logbookFirst)
        logbookEntry(QStringLiteral("on B"));
    oWriter.flush();
    if (!logbookFirst)
        logbookEntry(QStringLiteral("on B"));
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(m_oLogs, QStringList{QStringLiteral("12:Another SD card (serial 0xbadcafe) is in place of card 0xbadcafe: 2 "
                                                 "day records that waited for card 0xbadcafe are lost.")});
    QVERIFY(!QFileInfo::exists(oDayPath));
    QCOMPARE(dayRecords(oCardA + oDayPath.mid(base().size())), 1);
    QCOMPARE(oNotices.size(), 1);
    QVERIFY2(oNotices.first().first().toString().contains(QStringLiteral("another SD card is in place")),
             qPrintable(oNotices.first().first().toString()));
}

// A card whose serial could not be read when the writer took it, readable later while it stays mounted: the same
// card, what waited for it goes to it.
void CNoxFilesTest::serialReadableLaterIsTheSameCard()
{
    QVERIFY(setCardSerial("-"));
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oTime;
    oTime.set(2024, 4, 2, 9);
    oWriter.addRecord(sample(oTime, 50, 10));
    oWriter.flush();
    oTime += 10;
    oWriter.addRecord(sample(oTime, 50, 20));
    QVERIFY(setCardSerial("0xbadcafe"));
    oTime += 10;
    oWriter.addRecord(sample(oTime, 50, 30));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(dayRecords(CDayWrite::getFilePath(base(), oTime, 0)), 3);
    QCOMPARE(m_oLogs, QStringList());
}

// The entry of another card names each card by its serial, or says that it has none.
void CNoxFilesTest::otherCardNamesEachCard_data()
{
    QTest::addColumn<QByteArray>("serialA"); // "-": none
    QTest::addColumn<QByteArray>("serialB");
    QTest::addColumn<QString>("entry");
    QTest::newRow("B without") << QByteArray("0xbadcafe") << QByteArray("-")
                               << "Another SD card without a readable serial number is in place of card 0xbadcafe: 2 "
                                  "day records that waited for card 0xbadcafe are lost.";
    QTest::newRow("A without") << QByteArray("-") << QByteArray("0xbad0001")
                               << "Another SD card (serial 0xbad0001) is in place of a card without a readable serial "
                                  "number: 2 day records that waited for that card are lost.";
    QTest::newRow("neither") << QByteArray("-") << QByteArray("-")
                             << "Another SD card without a readable serial number is in place of the card before, "
                                "which had none either: 2 day records that waited for that card are lost.";
}
void CNoxFilesTest::otherCardNamesEachCard()
{
    QFETCH(QByteArray, serialA);
    QFETCH(QByteArray, serialB);
    QFETCH(QString, entry);
    QVERIFY(setCardSerial(serialA));
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oTime;
    oTime.set(2024, 4, 2, 9);
    QVERIFY(oneWrittenTwoWaiting(oWriter, oTime));
    QVERIFY(QDir().rename(base(), NPlatform::path(QStringLiteral("/card-a"))));
    QVERIFY(QDir().mkpath(base()));
    QVERIFY(setCardSerial(serialB));
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Another card"));
    oWriter.flush();
    QCOMPARE(m_oLogs, QStringList{QStringLiteral("12:") + entry});
}

// Another panel's day files on the card (the two days before today, over this panel's alarm value) are neither
// archived as this panel's nor checked against its limits: they are set aside whole, each named once.
void CNoxFilesTest::otherPanelsDaysNeverArchived()
{
    CYearWrite oYear(0);
    oYear.setSerial(12345678u);
    CNoxEngineConfig oConfig;
    oConfig.m_u16NOxLimit = 500;
    oConfig.m_u16NOxWarning = 400;
    oYear.setConfig(oConfig);
    CNoxDateTime oToday;
    oToday.set(2024, 3, 12);
    QStringList oPaths;
    QList<QByteArray> oTheirs;
    for (int iBack = 2; iBack >= 1; --iBack) {
        CNoxDateTime oDay = oToday;
        oDay.addDays(-iBack);
        writeDay(0, oDay, 6, 999, 87654321u);
        oPaths << CDayWrite::getFilePath(base(), oDay, 0);
        oTheirs << readFile(oPaths.last());
    }
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Open .*of another panel"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Open .*of another panel"));
    TYearTotals oTotals;
    QVERIFY(!oYear.compressYesterday(oToday, oTotals));
    QVERIFY(!QFileInfo::exists(oYear.getFilePath(oToday)));
    for (int i = 0; i < oPaths.size(); ++i) {
        QVERIFY(!QFileInfo::exists(oPaths.at(i)));
        QCOMPARE(readFile(oPaths.at(i) + QStringLiteral(".bad")), oTheirs.at(i));
    }
    QCOMPARE(m_oLogs.size(), 2);
    for (int i = 0; i < oPaths.size(); ++i)
        QCOMPARE(m_oLogs.at(i), QStringLiteral("12:NOx file %1 belongs to another panel (serial 87654321): kept as "
                                               ".bad, not archived.")
                                    .arg(QFileInfo(oPaths.at(i)).fileName()));
    // The engine's start takes nothing of theirs for today's values either.
    TDayRecord oRecord;
    QVERIFY(!CDayRead::getLastRecord(oPaths.last() + QStringLiteral(".bad"), oRecord, 12345678u));
    QVERIFY(CDayRead::getLastRecord(oPaths.last() + QStringLiteral(".bad"), oRecord));
}

// Another panel's year archive on the card ends later than this panel's days: its end is not where this panel's
// archive goes on. It is set aside whole, and this panel's days are archived in a new one of its own.
void CNoxFilesTest::otherPanelsArchiveEndsNoDayOfThis()
{
    CNoxEngineConfig oConfig;
    CNoxDateTime oTheirDay;
    oTheirDay.set(2024, 3, 20);
    {
        CYearWrite oTheirs(0);
        oTheirs.setSerial(87654321u);
        oTheirs.setConfig(oConfig);
        TYearRecord oRecord;
        oRecord.m_oDate = oTheirDay;
        oRecord.m_oOperTime = TPeriodTotal(86400, 999000);
        QVERIFY(oTheirs.appendArchData(oTheirs.getFilePath(oTheirDay), oRecord));
    }
    CYearWrite oYear(0);
    oYear.setSerial(12345678u);
    oYear.setConfig(oConfig);
    const QString oArchive = oYear.getFilePath(oTheirDay);
    const QByteArray oTheirArchive = readFile(oArchive);
    TYearRecord oLast;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^getLastRecord .* of another panel 87654321"));
    QCOMPARE(CYearRead::getLastRecord(oArchive, oLast, 12345678u), CYearRead::m_iOTHER_PANEL);

    CNoxDateTime oToday;
    oToday.set(2024, 3, 12);
    for (int iBack = 2; iBack >= 1; --iBack) {
        CNoxDateTime oDay = oToday;
        oDay.addDays(-iBack);
        writeDay(0, oDay, 6, 100, 12345678u);
    }
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^getLastRecord .* of another panel 87654321"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Open .*belongs to another panel"));
    TYearTotals oTotals;
    QVERIFY(oYear.compressYesterday(oToday, oTotals));
    QCOMPARE(readFile(oArchive + QStringLiteral(".bad")), oTheirArchive);
    QCOMPARE(m_oLogs, QStringList{QStringLiteral("12:NOx file %1 belongs to another panel (serial 87654321): kept as "
                                                 ".bad, new file started; the year's totals start again from 0.")
                                      .arg(QFileInfo(oArchive).fileName())});
    CYearRead oReader;
    QVERIFY(oReader.open(oArchive));
    QCOMPARE(oReader.m_oHeader.m_u32Serial, 12345678u);
    QCOMPARE(oReader.getNumberOfRecords(), 2);
    oReader.close();
    QCOMPARE(CYearRead::getLastRecord(oArchive, oLast, 12345678u), 0);
    CNoxDateTime oYesterday = oToday;
    oYesterday.addDays(-1);
    QCOMPARE(oLast.m_oDate.seconds(), oYesterday.seconds());
    QCOMPARE(oLast.m_oOperTime.m_u32Total, 60u);
}

// A card that is read-only (locked, or mounted so): a whole day file on it is no damaged file. The records wait with
// the system's reason, and nothing says the file cannot be read or set aside.
void CNoxFilesTest::healthyFileOnReadOnlyCardWaits()
{
    CNoxDateTime oTime;
    oTime.set(2024, 7, 9, 10);
    writeDay(0, oTime, 22, 80);
    // The card's content on a small disk of its own, mounted read-only at the card's folder.
    const QString oCopy = NPlatform::path(QStringLiteral("/card-copy"));
    QVERIFY(QDir().rename(base(), oCopy));
    QVERIFY(QDir().mkpath(base()));
    NTestSupport::CSmallDisk oCard(base(), "4m");
    if (!oCard.isMounted())
        QSKIP(qPrintable(oCard.whyNot()));
    const QString oYear = QString::number(oTime.getYear());
    QVERIFY(QDir().mkpath(base() + QLatin1Char('/') + oYear));
    const QString oDayPath = CDayWrite::getFilePath(base(), oTime, 0);
    QVERIFY(QFile::copy(oCopy + QLatin1Char('/') + oYear + QLatin1Char('/') + QFileInfo(oDayPath).fileName(), oDayPath));
    QVERIFY(oCard.setReadOnly(true));
    m_oLogs.clear();
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oLater = oTime;
    oLater += 3600;
    oWriter.addRecord(sample(oLater, 80, 999));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writeListe"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 1);
    QCOMPARE(m_oLogs, QStringList{QStringLiteral("12:NOx file %1 not written: %2. Will retry.")
                                      .arg(QFileInfo(oDayPath).fileName(), QString::fromLocal8Bit(strerror(EROFS)))});
    QVERIFY(!QFileInfo::exists(oDayPath + QStringLiteral(".bad")));
    CDayRead oReader;
    QVERIFY(oReader.open(oDayPath));
    QCOMPARE(oReader.getNumberOfRecords(), 22);
    oReader.close();
    QVERIFY(oCard.setReadOnly(false));
}

void CNoxFilesTest::alteredBlockCountsSixIssues()
{
    CNoxDateTime oDay;
    oDay.set(2024, 5, 10);
    writeDay(0, oDay, 18, 120);
    const QString oPath = CDayWrite::getFilePath(base(), oDay, 0);
    {
        QFile oFile(oPath);
        QVERIFY(oFile.open(QIODevice::ReadWrite));
        // Second block: 128 + 537 is its start; change a byte inside its payload.
        oFile.seek(128 + 537 + 20);
        char c = 0;
        oFile.getChar(&c);
        oFile.seek(128 + 537 + 20);
        oFile.putChar(char(c ^ 0x55));
    }
    CYearWrite oYear(0);
    CNoxEngineConfig oConfig;
    oYear.setConfig(oConfig);
    TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oDay, oTotals));
    QVERIFY2(m_oLogs.contains(QStringLiteral("13:The file %1 has 6 integrity issues.").arg(oPath)),
             qPrintable(m_oLogs.join('\n')));
    TYearRecord oRecord;
    QCOMPARE(CYearRead::getLastRecord(oYear.getFilePath(oDay), oRecord), 0);
    QCOMPARE(oRecord.m_aoStatistic[TYearRecord::eMg].m_u32Count, 12u);
    QCOMPARE(oRecord.m_oDate.seconds(), oDay.seconds());
    QCOMPARE(oRecord.m_oOperTime.m_u32Sum, 120u);
}

void CNoxFilesTest::dayLimits_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<double>("average");
    QTest::addColumn<bool>("exceeded");
    QTest::newRow("100.9 vs 100") << 100 << 100.9 << false;
    QTest::newRow("100.9 vs 99") << 99 << 100.9 << true;
    QTest::newRow("saturates") << 65534 << 70000.0 << true;
}

void CNoxFilesTest::dayLimits()
{
    QFETCH(int, limit);
    QFETCH(double, average);
    QFETCH(bool, exceeded);
    CYearWrite oYear(0);
    CNoxEngineConfig oConfig;
    oConfig.m_u16NOxLimit = uint16_t(limit);
    oConfig.m_u16NOxWarning = uint16_t(qMin(limit, 50));
    oYear.setConfig(oConfig);
    TPeriodTotal oFail(100, 0);
    oYear.checkDayLimits(3600, oFail, float(average));
    QCOMPARE(oFail.m_u32Total, exceeded ? 3700u : 100u);
    if (exceeded)
        QVERIFY(m_oLogs.first().startsWith(
            QStringLiteral("12:At %1 mg/m³, the NOx alarm value").arg(qMin(65535, int(average)))));
    else
        QVERIFY(m_oLogs.first().startsWith("11:At 100 mg/m³, the NOx warning value"));
}

void CNoxFilesTest::failureHoursRoundedUp()
{
    CYearWrite oYear(0);
    CNoxEngineConfig oConfig;
    oConfig.m_u16NOxLimit = 10;
    oConfig.m_u16TimeWarning = 1;
    oConfig.m_u16TimeLimit = 2;
    oYear.setConfig(oConfig);
    TPeriodTotal oFail(3000, 0);
    oYear.checkDayLimits(540, oFail, 20);
    QCOMPARE(m_oLogs.size(), 2);
    QCOMPARE(m_oLogs.at(1), QStringLiteral("11:1h exceeds the warning time."));
}

void CNoxFilesTest::catchUpAcrossYearTurn()
{
    CYearWrite oYear(0);
    oYear.setConfig(CNoxEngineConfig());
    CNoxDateTime oDay;
    oDay.set(2024, 12, 29);
    for (int i = 0; i < 6; ++i)
    {
        writeDay(0, oDay, 6, 100);
        oDay.addDays(1);
    }
    // The archive of 2024 ends with the 30th.
    CNoxDateTime oArchived;
    oArchived.set(2024, 12, 29);
    TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oArchived, oTotals));
    oArchived.addDays(1);
    QVERIFY(oYear.CompressDay(oArchived, oTotals));
    QDir().mkpath(base() + "/2025");
    m_oClock.setDateTime(QDateTime(QDate(2025, 1, 3), QTime(9, 0), Qt::LocalTime));
    oYear.InsertForgottenData();
    CYearRead oOld;
    QVERIFY(oOld.openYear(2024, 0));
    QCOMPARE(oOld.getNumberOfRecords(), 3);
    TYearRecord oRecord;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(oOld.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.toFileDateString(), QStringLiteral("20241231"));
    oOld.close();
    CYearRead oNew;
    QVERIFY(oNew.openYear(2025, 0));
    QCOMPARE(oNew.getNumberOfRecords(), 2);
    QCOMPARE(oNew.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.toFileDateString(), QStringLiteral("20250101"));
    // Totals start again with the new year.
    QCOMPARE(oRecord.m_oOperTime.m_u32Total, 60u);
    QCOMPARE(oNew.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.toFileDateString(), QStringLiteral("20250102"));
    QCOMPARE(oNew.next(oRecord), NCommon::CProtectedFile::INVALID_RECORD_INDEX);
}

void CNoxFilesTest::dayArchivedOnlyOnce()
{
    CYearWrite oYear(1);
    CNoxDateTime oDay;
    oDay.set(2024, 6, 1);
    writeDay(1, oDay, 6, 100);
    TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oDay, oTotals));
    QVERIFY(oYear.CompressDay(oDay, oTotals));
    CYearRead oReader;
    QVERIFY(oReader.openYear(2024, 1));
    QCOMPARE(oReader.getNumberOfRecords(), 1);
    // No day file: no record, no text.
    oDay.addDays(1);
    QVERIFY(!oYear.CompressDay(oDay, oTotals));
}

void CNoxFilesTest::lastArchiveRecordWithBadCrc()
{
    CNoxDateTime oDay;
    oDay.set(2024, 2, 1);
    const QString oPath = CYearWrite::getFilePath(oDay, 0);
    QCOMPARE(oPath, base() + "/2024/nox03_4d0b.bin");
    QDir().mkpath(QFileInfo(oPath).absolutePath());
    NCommon::CProtectedFile oFile(NCommon::CHmac(4, CNoxSecrets::archiveKey()));
    QCOMPARE(oFile.create(oPath, TFileHeader(3, 0).toByteArray(1), QByteArray(), 248, 1,
                          NCommon::CProtectedFile::OVERWRITE),
             NCommon::CProtectedFile::OK);
    TYearRecord oGood;
    oGood.m_oDate = oDay;
    QCOMPARE(oFile.appendRecord(oGood.toByteArray()), NCommon::CProtectedFile::OK);
    TYearRecord oBad;
    oBad.m_oDate = oDay.addDays(1);
    QByteArray oBytes = oBad.toByteArray();
    oBytes[244] = char(oBytes[244] ^ 1);
    QCOMPARE(oFile.appendRecord(oBytes), NCommon::CProtectedFile::OK);
    oFile.close();
    TYearRecord oRecord;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("getLastRecord.*CRC Error"));
    QCOMPARE(CYearRead::getLastRecord(oPath, oRecord), 0);
    QCOMPARE(oRecord.m_oDate.seconds(), oDay.seconds());
    QCOMPARE(CYearRead::getLastRecord(oPath + "x", oRecord), 1);
}

void CNoxFilesTest::parseFileName()
{
    CNoxDateTime oTime;
    int iEngine = -1;
    int iKind = -1;
    QVERIFY(CDayWrite::parseFileName("/x/2024/nox11_4d19.bin", &oTime, &iEngine, &iKind));
    QCOMPARE(iEngine, 1);
    QCOMPARE(iKind, 1);
    QCOMPARE(oTime.seconds(), CNoxDateTime::fromUtc(2024, 1, 15).seconds());
    QVERIFY(!CDayWrite::parseFileName("nox1.bin", &oTime, &iEngine, &iKind));
}

namespace {

// Damages the file at a_oPath as a test row says; the file is a good day file or archive beforehand.
void damage(const QString& a_oPath, const QString& a_oKind, int a_iKind)
{
    QFile oFile(a_oPath);
    if (a_oKind == "empty")
    {
        QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    else if (a_oKind == "cut header")
    {
        QVERIFY(oFile.resize(64 + 20));
    }
    else if (a_oKind == "flipped header bit")
    {
        // A bit of the NOx header, inside the part the key signs.
        QVERIFY(oFile.open(QIODevice::ReadWrite));
        oFile.seek(64 + 20);
        char c = 0;
        oFile.getChar(&c);
        oFile.seek(64 + 20);
        oFile.putChar(char(c ^ 0x10));
    }
    else if (a_oKind == "another key")
    {
        QVERIFY(oFile.remove());
        NCommon::CProtectedFile oOther(NCommon::CHmac(4, "another site's key, not ours"));
        QCOMPARE(oOther.create(a_oPath, TFileHeader(uint8_t(a_iKind), 0).toByteArray(1), QByteArray(),
                               a_iKind == 1 ? 84 : 248, a_iKind == 1 ? 6 : 1, NCommon::CProtectedFile::OVERWRITE),
                 NCommon::CProtectedFile::OK);
        oOther.close();
    }
    else if (a_oKind == "directory")
    {
        QVERIFY(oFile.remove());
        QVERIFY(QDir().mkpath(a_oPath + "/inside"));
    }
}

} // namespace

void CNoxFilesTest::damagedFileSetAside_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    for (int iKind : {1, 3})
    {
        const char* pcFile = iKind == 1 ? "day file" : "archive";
        QTest::newRow(qPrintable(QStringLiteral("%1: 0 bytes").arg(pcFile))) << iKind << "empty" << "empty";
        QTest::newRow(qPrintable(QStringLiteral("%1: cut header").arg(pcFile))) << iKind << "cut header" << "cut off";
        QTest::newRow(qPrintable(QStringLiteral("%1: flipped header bit").arg(pcFile)))
            << iKind << "flipped header bit" << "bad header or key";
        QTest::newRow(qPrintable(QStringLiteral("%1: another key").arg(pcFile)))
            << iKind << "another key" << "bad header or key";
        QTest::newRow(qPrintable(QStringLiteral("%1: directory").arg(pcFile)))
            << iKind << "directory" << "not a regular file";
    }
}

// A day file or archive that cannot be opened is kept as ".bad" and a new file takes the records at once, with
// one entry that names the file and the reason; nothing waits on it.
void CNoxFilesTest::damagedFileSetAside()
{
    QFETCH(int, kind);
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    CNoxDateTime oDay;
    oDay.set(2024, 4, 2);
    CYearWrite oYear(0);
    oYear.setConfig(CNoxEngineConfig());
    TYearTotals oTotals;
    writeDay(0, oDay, 6, 100);
    const QString oPath = kind == 1 ? CDayWrite::getFilePath(base(), oDay, 0) : oYear.getFilePath(oDay);
    if (kind == 3)
        QVERIFY(oYear.CompressDay(oDay, oTotals));
    ::damage(oPath, damage, kind);
    m_oLogs.clear();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Open"));
    if (kind == 1)
    {
        CDayWrite oWriter(0, 77, base());
        CNoxDateTime oTime = oDay;
        oTime += 3600;
        oWriter.addRecord(sample(oTime, 70, 10));
        oWriter.addRecord(sample(oTime += 10, 70, 20));
        oWriter.flush();
        QCOMPARE(oWriter.queueSize(), 0);
        QCOMPARE(dayRecords(oPath), 2);
    }
    else
    {
        oDay.addDays(1);
        writeDay(0, oDay, 6, 100);
        QVERIFY(oYear.CompressDay(oDay, oTotals));
        CYearRead oReader;
        QVERIFY(oReader.open(oPath));
        QCOMPARE(oReader.getNumberOfRecords(), 1);
    }
    QVERIFY(QFileInfo::exists(oPath + ".bad"));
    const QString oName = QFileInfo(oPath).fileName();
    const QString oEntry = (kind == 1 ? QStringLiteral("12:NOx file %1 %2: kept as .bad, new file started.")
                                      : QStringLiteral("12:NOx file %1 %2: kept as .bad, new file started; the year's "
                                                       "totals start again from 0."))
                               .arg(oName, reason);
    QCOMPARE(m_oLogs, QStringList{oEntry});
    QCOMPARE(m_oNotes, QStringList{oEntry.mid(3)});

    // The same damage once more on the same day: a second copy beside the first, which stays as it was.
    const QByteArray oFirstCopy = QFileInfo(oPath + ".bad").isFile() ? [&oPath]() {
        QFile oCopy(oPath + ".bad");
        return oCopy.open(QIODevice::ReadOnly) ? oCopy.readAll() : QByteArray("unreadable");
    }() : QByteArray();
    ::damage(oPath, damage, kind);
    m_oLogs.clear();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Open"));
    if (kind == 1)
    {
        CDayWrite oWriter(0, 77, base());
        CNoxDateTime oTime = oDay;
        oTime += 7200;
        oWriter.addRecord(sample(oTime, 70, 10));
        oWriter.flush();
        QCOMPARE(oWriter.queueSize(), 0);
        QCOMPARE(dayRecords(oPath), 1);
    }
    else
    {
        oDay.addDays(1);
        writeDay(0, oDay, 6, 100);
        QVERIFY(oYear.CompressDay(oDay, oTotals));
    }
    QVERIFY(QFileInfo::exists(oPath + ".bad.1"));
    QVERIFY(QFileInfo::exists(oPath + ".bad"));
    if (QFileInfo(oPath + ".bad").isFile())
    {
        QFile oCopy(oPath + ".bad");
        QVERIFY(oCopy.open(QIODevice::ReadOnly));
        QCOMPARE(oCopy.readAll(), oFirstCopy);
    }
    QCOMPARE(m_oLogs, QStringList{oEntry});
}

// A card that is full takes no record and keeps no empty file; the records wait, one entry says so, and all of
// them go in, in order, once there is space again.
void CNoxFilesTest::fullMediumThenSpace()
{
    CNoxDateTime oDay;
    oDay.set(2024, 7, 1, 8);
    const QString oPath = CDayWrite::getFilePath(base(), oDay, 1);
    NPlatform::CMediumFaults::set(base(), ENOSPC);
    CDayWrite oWriter(1, 77, base());
    int iNext = 0;
    auto add = [&](int a_iCount) {
        for (int i = 0; i < a_iCount; ++i, ++iNext)
        {
            CNoxDateTime oTime = oDay;
            oTime += 10 * iNext;
            oWriter.addRecord(sample(oTime, iNext, 10));
        }
    };
    for (int iBatch = 0; iBatch < 3; ++iBatch)
    {
        add(6);
        oWriter.flush();
    }
    QCOMPARE(oWriter.queueSize(), 18);
    QVERIFY(!QFileInfo::exists(oPath));
    const QString oEntry = QStringLiteral("12:NOx file %1 not written: %2. Will retry.")
                               .arg(QFileInfo(oPath).fileName(), QString::fromLocal8Bit(strerror(ENOSPC)));
    QCOMPARE(m_oLogs, QStringList{oEntry});
    // Space again, and the card fills once more after the file was made.
    NPlatform::CMediumFaults::set(base(), 0);
    add(6);
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    NPlatform::CMediumFaults::set(base(), ENOSPC);
    add(6);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writeListe"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 6);
    NPlatform::CMediumFaults::set(base(), 0);
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(m_oLogs, (QStringList{oEntry, oEntry}));
    CDayRead oReader;
    QVERIFY(oReader.open(oPath));
    QCOMPARE(oReader.getNumberOfRecords(), 30);
    TDayRecord oRecord;
    for (int i = 0; i < 30; ++i)
    {
        QCOMPARE(oReader.next(oRecord), NCommon::CProtectedFile::OK);
        QCOMPARE(oRecord.m_fMg, float(i));
    }
}

// Records waiting for a medium hold at most one day; later ones are counted and the loss logged.
void CNoxFilesTest::waitingRecordsBounded()
{
    CNoxDateTime oDay;
    oDay.set(2024, 7, 2);
    NPlatform::CMediumFaults::set(base(), EIO);
    CDayWrite oWriter(0, 77, base());
    for (int i = 0; i < CDayWrite::m_iMAX_QUEUE + 5; ++i)
    {
        CNoxDateTime oTime = oDay;
        oTime += 10 * i;
        oWriter.addRecord(sample(oTime, i, 10));
    }
    QCOMPARE(oWriter.queueSize(), CDayWrite::m_iMAX_QUEUE);
    QCOMPARE(oWriter.droppedCount(), 5);
    NPlatform::CMediumFaults::set(base(), 0);
    m_oLogs.clear();
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(m_oLogs, QStringList{"12:5 day records lost while the day file could not be written."});
}

// A key file that is there but damaged is reported once; no record is signed with the built-in key meanwhile,
// and the waiting records go in once the file is mended.
void CNoxFilesTest::damagedKeyFileHoldsRecords()
{
    CNoxDateTime oDay;
    oDay.set(2024, 8, 1);
    writeDay(0, oDay, 6, 100);
    const QString oKeys = NPlatform::path(CNoxSecrets::m_oFILE_PATH);
    QDir().mkpath(QFileInfo(oKeys).absolutePath());
    QFile oFile(oKeys);
    QVERIFY(oFile.open(QIODevice::WriteOnly));
    oFile.write(R"({"DayFileKey":"abcdefghijklmnopq)");
    oFile.close();
    oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    CNoxSecrets::reload();
    m_oLogs.clear();
    CDayWrite oWriter(0, 77, base());
    for (int iMinute = 0; iMinute < 3; ++iMinute)
    {
        CNoxDateTime oTime = oDay;
        oTime += 3600 + 60 * iMinute;
        oWriter.addRecord(sample(oTime, 80, 10));
        oWriter.flush();
    }
    QCOMPARE(oWriter.queueSize(), 3);
    const QString oEntry = QStringLiteral("12:Key file nox_keys.json: no valid JSON object. NOx records wait.");
    QCOMPARE(m_oLogs, QStringList{oEntry});
    QCOMPARE(m_oNotes, QStringList{oEntry.mid(3)});
    // Nothing was set aside or signed with the built-in key.
    QVERIFY(!QFileInfo::exists(CDayWrite::getFilePath(base(), oDay, 0) + ".bad"));
    CYearWrite oYear(0);
    TYearTotals oTotals;
    QVERIFY(!oYear.CompressDay(oDay, oTotals));
    QVERIFY(!QFileInfo::exists(oYear.getFilePath(oDay)));
    // Mended: the site gives no keys of its own, so the built-in ones hold.
    QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFile.write("{}");
    oFile.close();
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    QCOMPARE(dayRecords(CDayWrite::getFilePath(base(), oDay, 0)), 9);
}

// A day before the archive's last day (a clock that was ahead over a midnight) is refused with a warning that
// names both dates, not taken as archived.
void CNoxFilesTest::laterArchiveRefusesDayAloud()
{
    CYearWrite oYear(1);
    CNoxDateTime oFuture;
    oFuture.set(2024, 9, 20);
    writeDay(1, oFuture, 6, 100);
    TYearTotals oTotals;
    QVERIFY(oYear.CompressDay(oFuture, oTotals));
    CNoxDateTime oDay;
    oDay.set(2024, 9, 3);
    writeDay(1, oDay, 6, 100);
    m_oLogs.clear();
    TYearTotals oKept;
    oKept.m_u32OperTotal = 4711;
    QVERIFY(!oYear.CompressDay(oDay, oKept));
    QCOMPARE(oKept.m_u32OperTotal, 4711u);
    QCOMPARE(m_oLogs, QStringList{QStringLiteral("11:Day %1 not archived: %2 already ends on %3.")
                                      .arg(oDay.toDateString(), QFileInfo(oYear.getFilePath(oDay)).fileName(),
                                           oFuture.toDateString())});
}

// A day the archive could not take is archived at the next compression, before the later day, so the
// duplicate-day guard never refuses it for good.
void CNoxFilesTest::missedDayArchivedBeforeLaterOne()
{
    CYearWrite oYear(0);
    CNoxDateTime oMissed;
    oMissed.set(2024, 10, 10);
    CNoxDateTime oLater = oMissed;
    oLater.addDays(1);
    CNoxDateTime oToday = oLater;
    oToday.addDays(1);
    writeDay(0, oMissed, 6, 100);
    writeDay(0, oLater, 6, 100);
    const QString oArchive = oYear.getFilePath(oMissed);
    NPlatform::CMediumFaults::set(oArchive, ENOSPC);
    TYearTotals oTotals;
    QVERIFY(!oYear.compressYesterday(oLater, oTotals));
    QVERIFY(oYear.hasFailedAppend());
    NPlatform::CMediumFaults::set(oArchive, 0);
    m_oLogs.clear();
    QVERIFY(oYear.compressYesterday(oToday, oTotals));
    QVERIFY(!oYear.hasFailedAppend());
    QCOMPARE(oTotals.m_oDay.seconds(), oLater.seconds());
    CYearRead oReader;
    QVERIFY(oReader.open(oArchive));
    QCOMPARE(oReader.getNumberOfRecords(), 2);
    TYearRecord oRecord;
    QCOMPARE(oReader.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.seconds(), oMissed.seconds());
    QCOMPARE(oReader.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.seconds(), oLater.seconds());
    QCOMPARE(m_oLogs, QStringList());
}

// A batch whose block write fails stays in the queue and is taken back from the journal at the next open; a
// journal whose file has gone is kept apart and never written into the new file.
void CNoxFilesTest::failedBatchTakenBackAndStaleJournalKeptApart()
{
    CNoxDateTime oDay;
    oDay.set(2024, 11, 5);
    writeDay(0, oDay, 8, 100);
    const QString oPath = CDayWrite::getFilePath(base(), oDay, 0);
    int iWrites = 0;
    // The journal goes in, the block write after it fails.
    NCommon::CProtectedFile::setWriteSeam([&iWrites](int a_iFd, const char* a_pcData, qint64 a_iSize, qint64 a_iAt) {
        if (++iWrites == 2)
            return qint64(-1);
        return qint64(::pwrite(a_iFd, a_pcData, size_t(a_iSize), off_t(a_iAt)));
    });
    CDayWrite oWriter(0, 77, base());
    CNoxDateTime oTime = oDay;
    oTime += 3600;
    oWriter.addRecord(sample(oTime, 70, 10));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("append"));
    oWriter.flush();
    NCommon::CProtectedFile::setWriteSeam(nullptr);
    QCOMPARE(oWriter.queueSize(), 1);
    QVERIFY(QFileInfo::exists(oPath + ".journal"));
    QCOMPARE(dayRecords(oPath), 8);
    // The file goes (removed by hand); its journal must not reach the new one.
    QVERIFY(QFile::remove(oPath));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    CDayRead oReader;
    QVERIFY(oReader.open(oPath));
    QCOMPARE(oReader.getNumberOfRecords(), 1);
    TDayRecord oRecord;
    QCOMPARE(oReader.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_fMg, 70.0f);
    QCOMPARE(QFileInfo(oPath).size(), qint64(64 + 32 + 32 + 537));
    QVERIFY(QFileInfo::exists(oPath + ".journal.bad"));
    QVERIFY(!QFileInfo::exists(oPath + ".journal"));
}

void CNoxFilesTest::damagedEndCopiedBeforeCut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("damage");
    for (int iKind : {1, 3})
    {
        const char* pcFile = iKind == 1 ? "day file" : "archive";
        QTest::newRow(qPrintable(QStringLiteral("%1: bit flipped in the newest block").arg(pcFile))) << iKind << "flip";
        QTest::newRow(qPrintable(QStringLiteral("%1: newest block cut").arg(pcFile))) << iKind << "cut";
    }
}

// A damaged newest block is cut away only after a copy of the whole file was kept, numbered so that a second
// repair of the same file keeps the first copy, and the entry names what was cut and where the copy is.
void CNoxFilesTest::damagedEndCopiedBeforeCut()
{
    QFETCH(int, kind);
    QFETCH(QString, damage);
    CNoxDateTime oDay;
    oDay.set(2024, 4, 9);
    CYearWrite oYear(0);
    const QString oPath = kind == 1 ? CDayWrite::getFilePath(base(), oDay, 0) : oYear.getFilePath(oDay);
    const int iBlock = kind == 1 ? 537 : 281;
    const int iFirst = 64 + 32 + 32;
    int iNext = 0;
    // Two blocks: the newest holds what was written last.
    auto write = [&](int a_iCount) {
        if (kind == 1)
        {
            CDayWrite oWriter(0, 77, base());
            for (int i = 0; i < a_iCount; ++i, ++iNext)
            {
                CNoxDateTime oTime = oDay;
                oTime += 10 * iNext;
                oWriter.addRecord(sample(oTime, iNext, 10));
            }
            oWriter.flush();
            QCOMPARE(oWriter.queueSize(), 0);
        }
        else
        {
            for (int i = 0; i < a_iCount; ++i, ++iNext)
            {
                TYearRecord oRecord;
                oRecord.m_oDate = CNoxDateTime(oDay).addDays(iNext);
                QVERIFY(oYear.appendArchData(oPath, oRecord));
            }
        }
    };
    write(kind == 1 ? 8 : 2);
    QCOMPARE(QFileInfo(oPath).size(), qint64(iFirst + 2 * iBlock));
    QStringList oCopies;
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        QFile oFile(oPath);
        qint64 iCut = iBlock;
        if (damage == "flip")
        {
            QVERIFY(oFile.open(QIODevice::ReadWrite));
            oFile.seek(iFirst + iBlock + 10);
            char c = 0;
            oFile.getChar(&c);
            oFile.seek(iFirst + iBlock + 10);
            oFile.putChar(char(c ^ 0x04));
            oFile.close();
        }
        else
        {
            QVERIFY(oFile.resize(iFirst + iBlock + 100));
            iCut = 100;
        }
        QVERIFY(oFile.open(QIODevice::ReadOnly));
        const QByteArray oDamaged = oFile.readAll();
        oFile.close();
        m_oLogs.clear();
        iNext = kind == 1 ? 6 : 1;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Repair"));
        write(kind == 1 ? 2 : 1);
        const QString oCopy = oPath + (iRound == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad.1"));
        oCopies << oCopy;
        QFile oKept(oCopy);
        QVERIFY2(oKept.open(QIODevice::ReadOnly), qPrintable(oCopy));
        QCOMPARE(oKept.readAll(), oDamaged);
        const QString oName = QFileInfo(oPath).fileName();
        QCOMPARE(m_oLogs, QStringList{QStringLiteral("12:NOx file %1: damaged end cut off (%2 bytes from byte %3), "
                                                     "copy kept as %4.")
                                          .arg(oName)
                                          .arg(iCut)
                                          .arg(iFirst + iBlock)
                                          .arg(QFileInfo(oCopy).fileName())});
        // The file goes on behind the last good block.
        QCOMPARE(QFileInfo(oPath).size(), qint64(iFirst + 2 * iBlock));
        if (kind == 1)
            QCOMPARE(dayRecords(oPath), 8);
        else
        {
            CYearRead oReader;
            QVERIFY(oReader.open(oPath));
            QCOMPARE(oReader.getNumberOfRecords(), 2);
        }
    }
    for (const QString& oCopy : oCopies)
        QVERIFY(QFileInfo::exists(oCopy));
}

QTEST_GUILESS_MAIN(CNoxFilesTest)
#include "tst_noxfiles.moc"
