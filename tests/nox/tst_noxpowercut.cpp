#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "platform/paths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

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
};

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
