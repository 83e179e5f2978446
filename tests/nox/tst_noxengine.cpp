#include "noxengine.h"
#include "noxsimulation.h"

#include "communication/J1939/j1939device.h"
#include "core/services/dispatcher.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace NNOX;

class CNoxEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offDoesNothing();
    void averageAfterSensorReadyAndLimitOutputs();
    void trendHoldsSixtyRecords();
    void twoDaysAndAYearTurn();
    void dewPointReleasesTheHeater();

private:
    CNoxEngineConfig loadBoxConfig(int a_iSimulation) const;
    void run(CNOxEngine& a_roEngine, int a_iTicks);
    QStringList alarms() const;

    QTemporaryDir* m_poRoot = nullptr;
    NPlatform::CManualClock m_oClock;
    QList<QPair<int, QString>> m_oLogs;
};

void CNoxEngineTest::init()
{
    m_poRoot = new QTemporaryDir;
    NPlatform::CPaths::setRoot(m_poRoot->path());
    QDir().mkpath(CYearWrite::baseDir());
    m_oClock.setDateTime(QDateTime(QDate(2025, 6, 10), QTime(10, 0), Qt::OffsetFromUTC, 3600));
    NPlatform::setCurrentClock(&m_oClock);
    m_oLogs.clear();
    NNoxLog::setObserver([this](int, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
        if (a_bLogbook)
            m_oLogs.append({a_iCategory, a_oText});
    });
}

void CNoxEngineTest::cleanup()
{
    NNoxLog::setObserver(nullptr);
    NPlatform::setCurrentClock(nullptr);
    delete m_poRoot;
}

CNoxEngineConfig CNoxEngineTest::loadBoxConfig(int a_iSimulation) const
{
    CNoxEngineConfig oConfig;
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_LoadBox;
    oConfig.m_i16Simulation = int16_t(a_iSimulation);
    oConfig.m_u16NOxLimit = 90;
    oConfig.m_u16NOxWarning = 50;
    return oConfig;
}

void CNoxEngineTest::run(CNOxEngine& a_roEngine, int a_iTicks)
{
    for (int i = 0; i < a_iTicks; ++i)
    {
        m_oClock.advanceMs(1000);
        a_roEngine.tick(1000);
    }
}

QStringList CNoxEngineTest::alarms() const
{
    QStringList oTexts;
    for (const auto& oEntry : m_oLogs)
        oTexts << QStringLiteral("%1:%2").arg(oEntry.first).arg(oEntry.second);
    return oTexts;
}

void CNoxEngineTest::offDoesNothing()
{
    CNOxEngine oEngine(0, 1);
    oEngine.Init();
    QVERIFY(!oEngine.isInitialised());
    run(oEngine, 20);
    QCOMPARE(oEngine.getTrend().size(), 0);
    QVERIFY(std::isnan(oEngine.getData().m_dNOx));
}

void CNoxEngineTest::averageAfterSensorReadyAndLimitOutputs()
{
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    QVERIFY(oEngine.isInitialised());
    run(oEngine, 10);
    TNoxEngineData d = oEngine.getData();
    QVERIFY(d.m_bStandardOperation);
    QVERIFY(d.m_oDewPoint.m_bState);
    QVERIFY(!d.m_bAverageCalculation);
    QCOMPARE(d.m_oDayAverage.m_u32Count, 0u);
    QVERIFY(d.m_oOperTime.m_u32Total > 0);
    run(oEngine, 320);
    d = oEngine.getData();
    QVERIFY(d.m_bAverageCalculation);
    QVERIFY(d.m_oDayAverage.m_u32Count > 0);
    // The filter starts from 0, so the average climbs towards 100 mg.
    QVERIFY(d.m_dMg > 95 && d.m_dMg < 101);
    run(oEngine, 600);
    d = oEngine.getData();
    QVERIFY(d.m_oWarning.m_bState);
    QVERIFY(d.m_oLimit.m_bState);
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_TREND_FAIL));
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_OPERATING));
    QVERIFY(std::fabs(NCore::CDispatcher::readScaled(NCore::NOX1_ACTUAL_OUT) * 1000 - d.m_dMg) < 1);
    QVERIFY(NCore::CDispatcher::read(NCore::NOX2_TREND_FAIL) == 0);
}

void CNoxEngineTest::trendHoldsSixtyRecords()
{
    CNOxEngine oEngine(1, 1);
    CNoxEngineConfig oConfig = loadBoxConfig(7);
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_StandBy;
    oEngine.setConfig(oConfig);
    run(oEngine, 700);
    const QList<TNoxEngineData> oTrend = oEngine.getTrend();
    QCOMPARE(oTrend.size(), 60);
    QCOMPARE(oTrend.last().m_oTime.seconds() - oTrend.first().m_oTime.seconds(), 590u);
    QVERIFY(std::isnan(oTrend.last().m_dMg));
    QVERIFY(!oTrend.last().m_bStandardOperation);
}

void CNoxEngineTest::twoDaysAndAYearTurn()
{
    m_oClock.setDateTime(QDateTime(QDate(2025, 12, 30), QTime(22, 0), Qt::OffsetFromUTC, 3600));
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    // 22:00 on the 30th to 01:00 on 1 January.
    run(oEngine, 27 * 3600);
    oEngine.dayWriter().wait();
    QStringList oTexts = alarms();
    QCOMPARE(oTexts.count(QStringLiteral("11:The simulation 7 is still running.").replace("11", "12")), 2);
    CYearRead oOld;
    QVERIFY(oOld.openYear(2025, 0));
    QCOMPARE(oOld.getNumberOfRecords(), 2);
    TYearRecord oRecord;
    QCOMPARE(oOld.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.toFileDateString(), QStringLiteral("20251230"));
    QCOMPARE(oOld.next(oRecord), NCommon::CProtectedFile::OK);
    QCOMPARE(oRecord.m_oDate.toFileDateString(), QStringLiteral("20251231"));
    // A whole day in standard operation above the limit counts as NOx failure.
    QVERIFY(oRecord.m_oOperTime.m_u32Sum >= 86390);
    QCOMPARE(oRecord.m_oFailTime.m_u32Sum, oRecord.m_oOperTime.m_u32Sum);
    QVERIFY(oRecord.m_fDayAverage > 99 && oRecord.m_fDayAverage < 101);
    QCOMPARE(oRecord.m_aoStatistic[TYearRecord::eMg].m_u32Count, 8640u);
    oOld.close();
    QVERIFY(oTexts.contains("12:At 100 mg/m³, the NOx alarm value was exceeds yesterday."));
    // The new year counts from 0: one hour of standard operation.
    const TNoxEngineData d = oEngine.getData();
    QVERIFY(d.m_oOperTime.m_u32Total <= 3600);
    QCOMPARE(d.m_oFailTime.m_u32Total, 0u);
    QVERIFY(!QFileInfo::exists(CYearWrite::baseDir() + "/2026/nox03_5207.bin"));
    QVERIFY(QFileInfo::exists(CDayWrite::getFilePath(CYearWrite::baseDir(), d.m_oTime, 0)));
}

void CNoxEngineTest::dewPointReleasesTheHeater()
{
    CNOxEngine oEngine(0, 1);
    CNoxEngineConfig oConfig = loadBoxConfig(7);
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_NoCheck;
    oEngine.setConfig(oConfig);
    run(oEngine, 10);
    QCOMPARE(J1939_Device_1.m_oEec3.getAt1IntakeDewPoint(), 0);
    QVERIFY(!oEngine.getData().m_bTempFailure);
    oConfig.m_i32TempSensorLayout = CNoxEngineConfig::eLayout_BeforeAfter;
    oEngine.setConfig(oConfig);
    run(oEngine, 5);
    QCOMPARE(J1939_Device_1.m_oEec3.getAt1IntakeDewPoint(), 0);
    run(oEngine, 1);
    QCOMPARE(J1939_Device_1.m_oEec3.getAt1IntakeDewPoint(), 1);
}

QTEST_GUILESS_MAIN(CNoxEngineTest)
#include "tst_noxengine.moc"
