#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "platform/paths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace NNOX;

namespace {

CNoxDateTime firstDay()
{
    CNoxDateTime oDay;
    oDay.set(2024, 1, 1);
    return oDay;
}

// The n-th record of the child's sequence: one every 10 s of 1 January.
TNoxEngineData record(int a_iIndex)
{
    TNoxEngineData d;
    d.m_oTime = firstDay();
    d.m_oTime += 10 * a_iIndex;
    d.m_dMg = a_iIndex;
    return d;
}

} // namespace

// A power cut (the writing process killed outright) during a day-file batch or an archive append costs at most
// what was being written: everything before it reads back valid and in order, and writing goes on behind it.
class CNoxPowerCutTest : public QObject
{
    Q_OBJECT

private slots:
    void writeUntilKilled();
    void powerCutKeepsWhatWasWritten();
    void tearWriteAndDie();
    void tornWriteKeepsEarlierBatches_data();
    void tornWriteKeepsEarlierBatches();
};

namespace {

// The child's own record of the test: the day file's records are numbered by their value, the archive's by day.
int dayFileSequence(const QString& a_oPath, int* a_piErrors)
{
    CDayRead oReader;
    if (!oReader.open(a_oPath))
        return -1;
    TDayRecord oRecord;
    int iIndex = 0;
    while (oReader.next(oRecord) == NCommon::CProtectedFile::OK)
    {
        if (!oRecord.isValid() || oRecord.m_fMg != float(iIndex))
            return -2;
        ++iIndex;
    }
    *a_piErrors = oReader.getErrorCount();
    return iIndex;
}

int archiveSequence(const QString& a_oPath)
{
    CYearRead oReader;
    if (!oReader.open(a_oPath))
        return -1;
    TYearRecord oRecord;
    int iIndex = 0;
    NCommon::CProtectedFile::EResult eResult;
    while ((eResult = oReader.next(oRecord)) == NCommon::CProtectedFile::OK)
    {
        if (!oRecord.isCrcValid() || oRecord.m_oDate.seconds() != CNoxDateTime(firstDay()).addDays(iIndex).seconds())
            return -2;
        ++iIndex;
    }
    return eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX ? iIndex : -3;
}

void appendDay(CYearWrite& a_roYear, int a_iDay)
{
    TYearRecord oRecord;
    oRecord.m_oDate = CNoxDateTime(firstDay()).addDays(a_iDay);
    a_roYear.appendArchData(a_roYear.getFilePath(firstDay()), oRecord);
}

} // namespace

// Child: writes a first batch to the end, then a second one whose write number QUILLORIN_NOX_TEAR reaches the
// medium only half before the process dies on the spot (0: tears nothing and tells how many writes there were).
void CNoxPowerCutTest::tearWriteAndDie()
{
    const QString oRoot = qEnvironmentVariable("QUILLORIN_NOX_TEAR_ROOT");
    if (oRoot.isEmpty())
        QSKIP("runs only as the child of tornWriteKeepsEarlierBatches");
    NPlatform::CPaths::setRoot(oRoot);
    NNoxLog::setObserver([](int, const QString&, int, bool) {});
    const int iTear = qEnvironmentVariableIntValue("QUILLORIN_NOX_TEAR");
    const bool bDay = qEnvironmentVariable("QUILLORIN_NOX_TEAR_KIND") == QLatin1String("day");
    static int s_iWrites = 0;
    auto tear = [iTear]() {
        NCommon::CProtectedFile::setWriteSeam([iTear](int a_iFd, const char* a_pcData, qint64 a_iSize, qint64 a_iAt) {
            if (++s_iWrites == iTear)
            {
                (void)::pwrite(a_iFd, a_pcData, size_t(a_iSize / 2), off_t(a_iAt));
                ::_exit(3);
            }
            return qint64(::pwrite(a_iFd, a_pcData, size_t(a_iSize), off_t(a_iAt)));
        });
    };
    if (bDay)
    {
        CDayWrite oWriter(0, 1, CYearWrite::baseDir());
        // Out of step with the blocks: the second batch begins by rewriting a block that holds the first.
        for (int i = 0; i < 4; ++i)
            oWriter.addRecord(record(i));
        oWriter.flush();
        QCOMPARE(oWriter.queueSize(), 0);
        tear();
        for (int i = 4; i < 12; ++i)
            oWriter.addRecord(record(i));
        oWriter.flush();
    }
    else
    {
        CYearWrite oYear(0);
        appendDay(oYear, 0);
        appendDay(oYear, 1);
        tear();
        appendDay(oYear, 2);
    }
    NCommon::CProtectedFile::setWriteSeam(nullptr);
    std::printf("writes %d\n", s_iWrites);
    std::fflush(stdout);
    ::_exit(0);
}

void CNoxPowerCutTest::tornWriteKeepsEarlierBatches_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("day file") << "day";
    QTest::newRow("archive") << "archive";
}

// Every write of a batch in turn torn half-way and the writer killed: what the first batch wrote (committed before
// the second began) is all there at the next open, nothing damaged is left, and writing goes on behind it.
void CNoxPowerCutTest::tornWriteKeepsEarlierBatches()
{
    QFETCH(QString, kind);
    const bool bDay = kind == QLatin1String("day");
    auto runChild = [&kind](const QString& a_oRoot, int a_iTear) {
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_NOX_TEAR_ROOT"), a_oRoot);
        oEnv.insert(QStringLiteral("QUILLORIN_NOX_TEAR"), QString::number(a_iTear));
        oEnv.insert(QStringLiteral("QUILLORIN_NOX_TEAR_KIND"), kind);
        oChild.setProcessEnvironment(oEnv);
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tearWriteAndDie")});
        oChild.waitForFinished(60000);
        return QPair<int, QByteArray>(oChild.exitCode(), oChild.readAllStandardOutput());
    };
    int iWrites = 0;
    {
        QTemporaryDir oRoot;
        QDir().mkpath(oRoot.path() + QStringLiteral("/media/mmcblk1p1"));
        const auto oCounted = runChild(oRoot.path(), 0);
        QCOMPARE(oCounted.first, 0);
        const QList<QByteArray> oWords = oCounted.second.trimmed().split('\n').last().split(' ');
        QCOMPARE(oWords.first(), QByteArray("writes"));
        iWrites = oWords.last().toInt();
        QVERIFY(iWrites >= 2);
    }
    const int iCommitted = bDay ? 4 : 2;
    for (int iTear = 1; iTear <= iWrites; ++iTear)
    {
        QTemporaryDir oRoot;
        NPlatform::CPaths::setRoot(oRoot.path());
        QDir().mkpath(CYearWrite::baseDir());
        NNoxLog::setObserver([](int, const QString&, int, bool) {});
        QCOMPARE(runChild(oRoot.path(), iTear).first, 3);
        const QString oPath = bDay ? CDayWrite::getFilePath(CYearWrite::baseDir(), firstDay(), 0)
                                   : CYearWrite::getFilePath(firstDay(), 0);
        // A reader before the writer comes back, then the writer's next batch behind what is there.
        int iErrors = 0;
        const int iBefore = bDay ? dayFileSequence(oPath, &iErrors) : archiveSequence(oPath);
        QVERIFY2(iBefore >= iCommitted, qPrintable(QStringLiteral("tear at write %1: %2").arg(iTear).arg(iBefore)));
        QCOMPARE(iErrors, 0);
        int iAfter = 0;
        if (bDay)
        {
            CDayWrite oWriter(0, 1, CYearWrite::baseDir());
            oWriter.addRecord(record(iBefore));
            oWriter.flush();
            QCOMPARE(oWriter.queueSize(), 0);
            iAfter = dayFileSequence(oPath, &iErrors);
            QCOMPARE(iErrors, 0);
        }
        else
        {
            CYearWrite oYear(0);
            appendDay(oYear, iBefore);
            iAfter = archiveSequence(oPath);
        }
        QCOMPARE(iAfter, iBefore + 1);
        QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".bad")));
        QVERIFY(!QFileInfo::exists(oPath + QStringLiteral(".journal")));
    }
}

void CNoxPowerCutTest::writeUntilKilled()
{
    const QString oRoot = qEnvironmentVariable("QUILLORIN_NOX_CHILD_ROOT");
    if (oRoot.isEmpty())
        QSKIP("runs only as the child of powerCutKeepsWhatWasWritten");
    NPlatform::CPaths::setRoot(oRoot);
    NNoxLog::setObserver([](int, const QString&, int, bool) {});
    CDayWrite oWriter(0, 1, CYearWrite::baseDir());
    CYearWrite oYear(0);
    // Go on behind what an earlier run left.
    int iNext = 0;
    TDayRecord oLast;
    if (CDayRead::getLastRecord(oWriter.getFilePath(firstDay()), oLast))
        iNext = int(oLast.m_fMg) + 1;
    CNoxDateTime oNextDay = firstDay();
    TYearRecord oLastDay;
    if (CYearRead::getLastRecord(oYear.getFilePath(firstDay()), oLastDay) == 0)
        oNextDay = CNoxDateTime(oLastDay.m_oDate).addDays(1);
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (int iBatch = 0; iBatch < 300; ++iBatch)
    {
        for (int i = 0; i < 6; ++i)
            oWriter.addRecord(record(iNext++));
        oWriter.flush();
        TYearRecord oRecord;
        oRecord.m_oDate = oNextDay;
        oNextDay.addDays(1);
        oYear.appendArchData(oYear.getFilePath(firstDay()), oRecord);
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::msleep(100);
}

void CNoxPowerCutTest::powerCutKeepsWhatWasWritten()
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(CYearWrite::baseDir());
    NNoxLog::setObserver([](int, const QString&, int, bool) {});
    const QString oDayPath = CDayWrite::getFilePath(CYearWrite::baseDir(), firstDay(), 0);
    const QString oYearPath = CYearWrite::getFilePath(firstDay(), 0);
    int iDayRecords = 0;
    int iYearRecords = 0;
    for (int iRound = 0; iRound < 8; ++iRound)
    {
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_NOX_CHILD_ROOT"), oRoot.path());
        oChild.setProcessEnvironment(oEnv);
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writeUntilKilled")});
        QVERIFY(oChild.waitForStarted());
        while (!oChild.readAllStandardOutput().contains("writing"))
            QVERIFY2(oChild.waitForReadyRead(20000), "the child never started writing");
        QTest::qWait(40 + 23 * iRound);
        oChild.kill();
        QVERIFY(oChild.waitForFinished());

        // The day file: every readable record valid, in sequence from the start.
        if (QFileInfo::exists(oDayPath))
        {
            CDayRead oReader;
            QVERIFY(oReader.open(oDayPath));
            TDayRecord oRecord;
            int iIndex = 0;
            while (oReader.next(oRecord) == NCommon::CProtectedFile::OK)
            {
                QVERIFY(oRecord.isValid());
                QCOMPARE(oRecord.m_fMg, float(iIndex));
                ++iIndex;
            }
            QCOMPARE(oReader.getErrorCount(), 0);
            QVERIFY(iIndex >= iDayRecords);
            iDayRecords = iIndex;
        }
        // The archive: valid records of consecutive days.
        if (QFileInfo::exists(oYearPath))
        {
            CYearRead oReader;
            QVERIFY(oReader.open(oYearPath));
            TYearRecord oRecord;
            int iIndex = 0;
            while (oReader.next(oRecord) == NCommon::CProtectedFile::OK)
            {
                QVERIFY(oRecord.isCrcValid() && oRecord.isSyncValid());
                QCOMPARE(oRecord.m_oDate.seconds(), CNoxDateTime(firstDay()).addDays(iIndex).seconds());
                ++iIndex;
            }
            QVERIFY(iIndex >= iYearRecords);
            iYearRecords = iIndex;
        }
    }
    QVERIFY(iDayRecords > 0);
    QVERIFY(iYearRecords > 0);
}

QTEST_GUILESS_MAIN(CNoxPowerCutTest)
#include "tst_noxpowercut.moc"
