// The NOx monitor on the virtual bus: simulated NOx sensor and CAN box send, the J1939 device receives, the task
// evaluates engine 0 in MAP-NA mode under a manual clock.
#include "nox/noxtask.h"
#include "noxsettingsfile.h"

#include "communication/J1939/j1939device.h"
#include "core/services/dispatcher.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "noxbusfixture.h"
#include "simcanbox.h"
#include "simnoxsensor.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace NNOX;

// Each case has a fresh task under a fresh root on a bus of its own, so none depends on what another left.
class CNoxBusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void mapNaReachesStandardOperationAndTheLimit();
    void silentSensorLoggedOnce();

private:
    void tick(int a_iTicks);
    int count(const QString& a_oText, bool a_bLogbook) const;

    std::unique_ptr<QTemporaryDir> m_poRoot;
    std::unique_ptr<CNOxTask> m_poTask;
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::OffsetFromUTC, 3600)};
    std::unique_ptr<NTestSupport::CNoxBus> m_poBus;
    NSim::CSimNOxSensor* m_poNOx1 = nullptr;
    NSim::CSimCanBox* m_poBox1 = nullptr;
    struct TEntry
    {
        int m_iEngine;
        QString m_oText;
        bool m_bLogbook;
    };
    QList<TEntry> m_oLogs;
};

void CNoxBusTest::initTestCase()
{
    NPlatform::setCurrentClock(&m_oClock);
    TNoxCarrierInfo::setBoardSerialOverride("4711");
    NNoxLog::setObserver([this](int a_iEngine, const QString& a_oText, int, bool a_bLogbook) {
        m_oLogs.append({a_iEngine, a_oText, a_bLogbook});
    });
}

void CNoxBusTest::cleanupTestCase()
{
    NNoxLog::setObserver(nullptr);
    NPlatform::setCurrentClock(nullptr);
}

void CNoxBusTest::init()
{
    m_poRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(m_poRoot->isValid());
    NPlatform::CPaths::setRoot(m_poRoot->path());
    QDir().mkpath(m_poRoot->path() + "/usr/local/share/quillorin");
    QDir().mkpath(NPlatform::path("/media/mmcblk1p1"));
    m_oLogs.clear();
    CNoxEngineConfig oConfig;
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_MapNA;
    oConfig.m_u16NOxLimit = 90;
    oConfig.m_u16NOxWarning = 50;
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, TNoxCarrierInfo(), {oConfig}));

    // 6 mA on the box: 375 mbar on 0..3000, below the mode limit 450.
    m_poTask = std::make_unique<CNOxTask>(0);
    m_poBus = std::make_unique<NTestSupport::CNoxBus>();
    QVERIFY(m_poBus->create());
    m_poNOx1 = m_poBus->sensor();
    m_poBox1 = m_poBus->box();
    QVERIFY(m_poBus->start(m_poTask.get()));
}

void CNoxBusTest::cleanup()
{
    m_poBus.reset();
    m_poTask.reset();
    NPlatform::CPaths::setRoot(QString());
    m_poRoot.reset();
}

void CNoxBusTest::tick(int a_iTicks)
{
    for (int i = 0; i < a_iTicks; ++i)
    {
        m_oClock.advanceMs(1000);
        m_poTask->every();
    }
}

int CNoxBusTest::count(const QString& a_oText, bool a_bLogbook) const
{
    int iCount = 0;
    for (const TEntry& tEntry : m_oLogs)
        if (tEntry.m_oText == a_oText && tEntry.m_bLogbook == a_bLogbook)
            ++iCount;
    return iCount;
}

void CNoxBusTest::mapNaReachesStandardOperationAndTheLimit()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->isEngineActive(0));
    tick(5);
    QVERIFY(!poTask->getEngineData(0).m_bStandardOperation);
    tick(1);
    TNoxEngineData d = poTask->getEngineData(0);
    QVERIFY(d.m_bStandardOperation);
    QCOMPARE(d.m_dModeValue, 375.0);
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_OPERATING));
    tick(400);
    d = poTask->getEngineData(0);
    QVERIFY(d.m_bAverageCalculation);
    QVERIFY(d.m_oLimit.m_bState);
    QVERIFY(d.m_dMg > 95 && d.m_dMg < 101);
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_TREND_FAIL));
    // The sensor's identification arrived over the bus and was recorded once, for both logbooks.
    auto changes = [this] {
        int iChanges = 0;
        for (const TEntry& tEntry : m_oLogs)
            if (tEntry.m_bLogbook && tEntry.m_iEngine == NNoxLog::m_iBOTH
                && tEntry.m_oText.startsWith("NOx sensor 1 changed. Serial number from #Init# to "))
                ++iChanges;
        return iChanges;
    };
    QTRY_COMPARE_WITH_TIMEOUT(changes(), 1, 10000);
    QTest::qWait(1500);
    QCOMPARE(changes(), 1);
    // 3.5 mA ends standard operation in the same tick.
    m_poBox1->setIn3Raw(3500);
    QTRY_VERIFY(J1939_Device_1.m_oBox1Data.getIn3() < 3.6);
    tick(1);
    QVERIFY(!poTask->getEngineData(0).m_bStandardOperation);
}

void CNoxBusTest::silentSensorLoggedOnce()
{
    // The engine has seen the sensor before it falls silent.
    tick(1);
    QVERIFY(m_poTask->getEngineData(0).m_bNOxSensorPresent);
    m_poNOx1->setSilent(true);
    QTRY_VERIFY_WITH_TIMEOUT(J1939_Device_1.m_oNOx1Data1.isTimedOut(), 10000);
    tick(3);
    QCOMPARE(count(QStringLiteral("NOx sensor absent"), true), 1);
    QCOMPARE(count(QStringLiteral("NOx sensor absent"), false), 1);
    QVERIFY(!m_poTask->getEngineData(0).m_bNOxSensorPresent);
}

QTEST_MAIN(CNoxBusTest)
#include "tst_noxbus.moc"
