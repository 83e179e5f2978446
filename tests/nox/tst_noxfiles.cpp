#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace NNOX;

namespace {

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
    void alteredBlockCountsSixIssues();
    void dayLimits_data();
    void dayLimits();
    void failureHoursRoundedUp();
    void catchUpAcrossYearTurn();
    void dayArchivedOnlyOnce();
    void lastArchiveRecordWithBadCrc();
    void parseFileName();

private:
    void writeDay(int a_iEngine, const CNoxDateTime& a_oDay, int a_iRecords, double a_dMg);
    QString base() const { return CYearWrite::baseDir(); }

    QTemporaryDir* m_poRoot = nullptr;
    NPlatform::CManualClock m_oClock;
    QStringList m_oLogs;
};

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
}

void CNoxFilesTest::cleanup()
{
    NNoxLog::setObserver(nullptr);
    NPlatform::setCurrentClock(nullptr);
    delete m_poRoot;
    m_poRoot = nullptr;
}

void CNoxFilesTest::writeDay(int a_iEngine, const CNoxDateTime& a_oDay, int a_iRecords, double a_dMg)
{
    CDayWrite oWriter(uint8_t(a_iEngine), 77, base(), CNoxSecrets::dayFileKey());
    for (int i = 0; i < a_iRecords; ++i)
    {
        CNoxDateTime oTime = a_oDay;
        oTime += 10 * i;
        oWriter.addRecord(sample(oTime, a_dMg, 10u * uint32_t(i + 1)));
    }
    oWriter.flush();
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
    CDayWrite oWriter(0, 77, base(), CNoxSecrets::dayFileKey());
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
    QDir(NPlatform::path("/media")).removeRecursively();
    CDayWrite oWriter(1, 77, base(), CNoxSecrets::dayFileKey());
    CNoxDateTime oTime;
    oTime.set(2024, 3, 1, 12);
    oWriter.addRecord(sample(oTime, 50, 10));
    oWriter.addRecord(sample(oTime, 50, 20));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Root not exist"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("writeListe"));
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 2);
    QVERIFY(!QFileInfo::exists(base()));
    QDir().mkpath(base());
    oWriter.flush();
    QCOMPARE(oWriter.queueSize(), 0);
    CDayRead oReader;
    QVERIFY(oReader.open(CDayWrite::getFilePath(base(), oTime, 1)));
    QCOMPARE(oReader.getNumberOfRecords(), 2);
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

QTEST_GUILESS_MAIN(CNoxFilesTest)
#include "tst_noxfiles.moc"
