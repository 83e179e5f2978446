/*
 * Checks simulated engine data and stored identity values against fixed expectations, with a
 * temporary directory as the platform root. The simulation tests hand a record to
 * CNoxSimulation::simulate, which fills it according to a kind number and advances a step counter
 * held per engine; that counter outlives a test function, so tests on the same engine build on
 * each other. The identity tests change values through CIdentVerification and read the file back
 * with a second object, so that the stored state is tested and not just the memory. Expected log
 * lines are announced with ignoreMessage before the call that emits them, and an announced line
 * that never comes fails the test.
 */
#include "noxcalc.h"
#include "noxident.h"
#include "noxsimulation.h"

#include "common/jsoncrcfile.h"
#include "platform/paths.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using NNOX::CIdentVerification;
using NNOX::TNoxEngineData;

// QtTest runs the slots in the order declared here. bestShowFirstStep needs engine 0 still at its
// first step, so it has to stay ahead of the other tests that simulate engine 0.
class CNoxSimIdentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bestShowFirstStep();
    void fixedKindsGiveTheirMg_data();
    void fixedKindsGiveTheirMg();
    void filterTestSteps();
    void kindChangeKeepsCounter();
    void undefinedKindLeavesRecord();
    void identChecks();
    void identMissingKeyAndBadChecksum();
    void identSaveRetried();

private:
    // Lives as long as the test object, so the files stay available across all slots and are
    // deleted at the end.
    QTemporaryDir m_oRoot;
};

void CNoxSimIdentTest::initTestCase()
{
    // Has to precede the first use of NPlatform::path, or the identity files would be looked up
    // outside the temporary directory.
    NPlatform::CPaths::setRoot(m_oRoot.path());
    QDir().mkpath(m_oRoot.path() + "/usr/local/share/quillorin");
}

void CNoxSimIdentTest::bestShowFirstStep()
{
    TNoxEngineData d;
    CNoxSimulation::simulate(0, d, 1);
    QCOMPARE(CNoxSimulation::phase(0), 1);
    QVERIFY(std::fabs(d.m_dT1 - 311.83) < 0.01);
    QVERIFY(std::fabs(d.m_dNOx - 192.09) < 0.01);
    QVERIFY(d.m_bNOxSensorPresent && d.m_bCanBoxPresent);
    QCOMPARE(int(d.m_u8NOxStatus), 1);
}

void CNoxSimIdentTest::fixedKindsGiveTheirMg_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("mg");
    QTest::newRow("6") << 6 << 0.0;
    QTest::newRow("7") << 7 << 100.0;
    QTest::newRow("8") << 8 << 498.0;
    QTest::newRow("9") << 9 << 894.0;
    QTest::newRow("10") << 10 << 994.0;
    QTest::newRow("11") << 11 << 1092.0;
}

void CNoxSimIdentTest::fixedKindsGiveTheirMg()
{
    QFETCH(int, kind);
    QFETCH(double, mg);
    TNoxEngineData d;
    CNoxSimulation::simulate(1, d, kind);
    TNoxCalculator oCalc;
    oCalc.setFactors(0.2, 0.8);
    QVERIFY(std::fabs(oCalc.calculate(d.m_dNOx, d.m_dO2) - mg) < 1.0);
}

void CNoxSimIdentTest::filterTestSteps()
{
    // The counter arrives wherever earlier tests left it. Stopping at 119 makes the next call step
    // 0: from a phase of 1 that takes 118 calls.
    TNoxEngineData d;
    // Bring engine 0 to n = 0 of a 120 period.
    while (CNoxSimulation::phase(0) % 120 != 119)
        CNoxSimulation::simulate(0, d, 5);
    for (int n = 0; n < 120; ++n)
    {
        CNoxSimulation::simulate(0, d, 5);
        // Step 60 still belongs to the high part, which gives 61 high steps and 59 low ones.
        const bool bHigh = n <= 60;
        QCOMPARE(d.m_dT1, bHigh ? 240.0 : 200.0);
        QCOMPARE(d.m_dNOx, bHigh ? 190.0 : 0.0);
    }
}

void CNoxSimIdentTest::kindChangeKeepsCounter()
{
    TNoxEngineData d;
    for (int i = 0; i < 130; ++i)
        CNoxSimulation::simulate(1, d, 2);
    const int iBefore = CNoxSimulation::phase(1);
    // The new kind carries on from the old count, wrapped to its own period of 120: a count of 130
    // becomes 11 and does not start over.
    CNoxSimulation::simulate(1, d, 1);
    QCOMPARE(CNoxSimulation::phase(1), (iBefore + 1) % 120);
}

void CNoxSimIdentTest::undefinedKindLeavesRecord()
{
    TNoxEngineData d;
    // A marker value: it must survive both calls, which shows that an unknown kind leaves it
    // alone.
    d.m_dT1 = 5;
    QTest::ignoreMessage(QtWarningMsg, "Simulation Undefined simulation 13");
    CNoxSimulation::simulate(0, d, 13);
    QTest::ignoreMessage(QtWarningMsg, "Simulation Undefined simulation -1");
    CNoxSimulation::simulate(0, d, -1);
    QCOMPARE(d.m_dT1, 5.0);
}

void CNoxSimIdentTest::identChecks()
{
    QFile::remove(NPlatform::path(CIdentVerification::m_FilePath) + ".json");
    CIdentVerification oIdent;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^load Couldn't open"));
    QTest::ignoreMessage(QtWarningMsg, "read 1");
    QVERIFY(!oIdent.load());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    // A changed value returns false but is taken over at once, so the same check succeeds the
    // second time. The number is kept as lower-case hex text.
    QVERIFY(!oIdent.check(0, 0xABCDu));
    QCOMPARE(oIdent.m_OldValue, QStringLiteral("#Init#"));
    QCOMPARE(oIdent.m_NewValue, QStringLiteral("abcd"));
    QVERIFY(oIdent.check(0, 0xABCDu));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    // The comparison is case-sensitive: "ABCD" counts as a change from "abcd".
    QVERIFY(!oIdent.check(0, QStringLiteral("ABCD")));
    // An unchanged time stamp shows that a matching check does not write the file again.
    const QDateTime oWritten = QFileInfo(NPlatform::path(CIdentVerification::m_FilePath) + ".json").lastModified();
    QVERIFY(oIdent.check(0, QStringLiteral("ABCD")));
    QCOMPARE(QFileInfo(NPlatform::path(CIdentVerification::m_FilePath) + ".json").lastModified(), oWritten);
    CIdentVerification oRead;
    QVERIFY(oRead.load());
    QCOMPARE(oRead.entries().at(0).m_oValue, QStringLiteral("ABCD"));
    QCOMPARE(oRead.entries().at(1).m_oValue, QStringLiteral("#Init#"));
}

void CNoxSimIdentTest::identMissingKeyAndBadChecksum()
{
    const QString oPath = NPlatform::path(CIdentVerification::m_FilePath);
    // One key is left out on purpose. Loading still succeeds and the entry reads #Empty#, whereas
    // #Init# marks an entry for which nothing was loaded.
    QJsonObject oObject{{"Version", 1}, {"sdkfj", "12"}, {"sfdh2", "S1"}, {"bnghf", "B1"}, {"vcdy2", "B2"}};
    QVERIFY(NCommon::CJsonCrcFile(oPath).write(oObject, false));
    CIdentVerification oIdent;
    QVERIFY(oIdent.load());
    QCOMPARE(oIdent.entries().at(2).m_oValue, QStringLiteral("#Empty#"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QVERIFY(!oIdent.check(2, QStringLiteral("S2")));
    QCOMPARE(oIdent.m_OldValue, QStringLiteral("#Empty#"));
    // Altered checksum: nothing taken, the first change rewrites a good file.
    QFile oFile(oPath + ".json");
    QVERIFY(oFile.open(QIODevice::ReadWrite));
    QByteArray oText = oFile.readAll();
    oText.replace("\"S1\"", "\"S9\"");
    // Reading left the position at the end, so the file is emptied first; the altered text then
    // replaces the old one while the checksum in it stays as it was.
    oFile.resize(0);
    oFile.write(oText);
    oFile.close();
    CIdentVerification oDamaged;
    QStringList oEvents;
    // Logbook calls are filtered out because one message can arrive in both forms, as
    // identSaveRetried shows.
    NNOX::NNoxLog::setObserver([&oEvents](int, const QString& a_oText, int, bool a_bLogbook) {
        if (!a_bLogbook)
            oEvents << a_oText;
    });
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*CRC Error.*"));
    QTest::ignoreMessage(QtWarningMsg, "read 4");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Stored file.*checksum error"));
    QVERIFY(!oDamaged.load());
    // Detached before the next check, so oEvents holds only what load reported.
    NNOX::NNoxLog::setObserver(nullptr);
    QCOMPARE(oEvents, QStringList{"File nox_ident.json cannot be used: checksum error."});
    QCOMPARE(oDamaged.entries().at(1).m_oValue, QStringLiteral("#Init#"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QVERIFY(!oDamaged.check(1, QStringLiteral("S1")));
    // What was there is kept beside the new file.
    QFile oBad(oPath + ".json.bad");
    QVERIFY(oBad.open(QIODevice::ReadOnly));
    QCOMPARE(oBad.readAll(), oText);
    CIdentVerification oAgain;
    QVERIFY(oAgain.load());
    QCOMPARE(oAgain.entries().at(1).m_oValue, QStringLiteral("S1"));
    // Entry 0 was intact in the damaged file, yet it is not carried over: a bad checksum discards
    // all values.
    QCOMPARE(oAgain.entries().at(0).m_oValue, QStringLiteral("#Init#"));
}

// A save the share folder refused is reported once and made again when asked, so the next start does not report
// every identity as changed.
void CNoxSimIdentTest::identSaveRetried()
{
    const QString oFile = NPlatform::path(CIdentVerification::m_FilePath) + ".json";
    QFile::remove(oFile);
    QStringList oLogs;
    NNOX::NNoxLog::setObserver([&oLogs](int a_iEngine, const QString& a_oText, int, bool a_bLogbook) {
        oLogs << QStringLiteral("%1|%2|%3").arg(a_iEngine).arg(a_bLogbook).arg(a_oText);
    });
    NNOX::NNoxLog::setNotifier([](const QString&) {});
    // A folder in the way of the temporary file makes the durable write fail.
    QVERIFY(QDir().mkpath(oFile + ".tmp"));
    CIdentVerification oIdent;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write"));
    // False only says that the value changed, as in identChecks; the failed save shows in
    // isSavePending.
    QVERIFY(!oIdent.check(0, QStringLiteral("CARD-1")));
    QVERIFY(oIdent.isSavePending());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDurableFile::write"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write"));
    QVERIFY(!oIdent.retrySave());
    const QString oText = QStringLiteral("File nox_ident.json not saved; will retry.");
    // Compared after two failed attempts: the one report appears as a plain and a logbook entry,
    // both for engine -1, and the second failure adds nothing.
    QCOMPARE(oLogs, (QStringList{"-1|0|" + oText, "-1|1|" + oText}));
    QVERIFY(QDir(oFile + ".tmp").removeRecursively());
    QVERIFY(oIdent.retrySave());
    QVERIFY(!oIdent.isSavePending());
    // A fresh object proves that the retry wrote the value taken over by the earlier check.
    CIdentVerification oRead;
    QVERIFY(oRead.load());
    QCOMPARE(oRead.entries().at(0).m_oValue, QStringLiteral("CARD-1"));
    NNOX::NNoxLog::setObserver(nullptr);
    NNOX::NNoxLog::setNotifier(nullptr);
}

QTEST_GUILESS_MAIN(CNoxSimIdentTest)
#include "tst_noxsimident.moc"
