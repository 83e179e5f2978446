/*
 * Drives real NOx engines through simulated time and checks what they leave behind: live data,
 * dispatcher entries, digital outputs, logbook entries, day files and year archives. Each test
 * starts with its own temporary root folder and a manual clock, configures an engine and steps it
 * through run(), one second per tick. Readings come from the engine's simulation, from CAN frames
 * handed to the global J1939 device, or from dispatcher values. Day files and archives can be
 * written beside the tick, so a test waits for the writer or the day turn before it looks at them.
 * The device, dispatcher and output handler are shared by the whole process and outlive a single
 * test.
 */
#include "noxengine.h"
#include "noxsimulation.h"

#include "communication/J1939/j1939device.h"
#include "communication/digitaloutputhandler.h"
#include "communication/digitaloutputvirtual.h"
#include "core/services/dispatcher.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace NNOX;
using NCommunication::NDigitalIO::CDigitalOutputHandler;

namespace {

// Keeps the last requested state in memory, so a test can read what the output handler passed on
// without any hardware.
class CFakeOutput : public NCommunication::NDigitalIO::CDigitalOutputVirtual
{
public:
    bool init() override { return true; }
    bool isActive() override { return m_bOn; }
    void activate(bool a_bOn) override { m_bOn = a_bOn; }
    bool m_bOn = false;
};

// Stands in for the device that feeds an engine's load or enable input.
class CInputWriter : public QObject
{
};

// One CAN-box and NOx-sensor reading of engine 0, as the J1939 device stores it.
void feedEngine0(double a_dT1, double a_dT2, double a_dCurrent1)
{
    // Stores a value low byte first: 3000 (0x0BB8) becomes B8 0B.
    auto le16 = [](uint8_t* a_pu8, int a_iValue) {
        a_pu8[0] = uint8_t(a_iValue & 0xFF);
        a_pu8[1] = uint8_t((a_iValue >> 8) & 0xFF);
    };
    NCan::TCanFrame oBox;
    oBox.m_u8Len = 8;
    // Temperatures go in as tenths of a degree and the current as thousandths: 300.0 becomes 3000
    // and 12.0 becomes 12000. lround keeps a product that lands just below a whole number from
    // being cut to the one beneath.
    le16(oBox.m_au8Data, int(std::lround(a_dT1 * 10)));
    le16(oBox.m_au8Data + 2, int(std::lround(a_dT2 * 10)));
    le16(oBox.m_au8Data + 4, int(std::lround(a_dCurrent1 * 1000)));
    le16(oBox.m_au8Data + 6, 4000);
    J1939_Device_1.m_oBox1Data.Receive(oBox);
    NCan::TCanFrame oNOx;
    oNOx.m_u8Len = 8;
    // Undoes the sensor's offset and resolution to get the raw words: (39 + 200) / 0.05 = 4780
    // here and (4.24 + 12) / 0.000514, rounded to 31595, in the next word.
    le16(oNOx.m_au8Data, int(std::lround((39 + 200) / 0.05)));
    le16(oNOx.m_au8Data + 2, int(std::lround((4.24 + 12) / 0.000514)));
    oNOx.m_au8Data[4] = 0x55;
    J1939_Device_1.m_oNOx1Data1.Receive(oNOx);
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so files,
// clock and collected log entries do not carry over from one row to the next.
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
    void warningAndErrorOutputsFollow();
    void modeInputsFromTheDispatcher_data();
    void modeInputsFromTheDispatcher();
    void missingModeInputIsLogged_data();
    void missingModeInputIsLogged();
    void deltaTemperatureAlarms_data();
    void deltaTemperatureAlarms();
    void stopWritesQueuedRecords();
    void stopReleasesOnlyWhatItHolds();
    void dayTurnCompressesBesideTheTick();
    void failedDayTurnIsRetried();
    void damagedArchiveAtStart_data();
    void damagedArchiveAtStart();
    void fifoInPlaceOfTodaysFiles();

private:
    CNoxEngineConfig loadBoxConfig(int a_iSimulation) const;
    void run(CNOxEngine& a_roEngine, int a_iTicks);
    QStringList alarms() const;

    // Held by pointer so that each test gets a fresh folder; deleting the object also removes the
    // folder and its contents.
    QTemporaryDir* m_poRoot = nullptr;
    NPlatform::CManualClock m_oClock;
    // Category and text of the logbook entries since the last clear(), oldest first.
    QList<QPair<int, QString>> m_oLogs;
};

// The root is set before any path is asked for, and the clock is installed before an engine
// exists, so file names and times follow the simulated day. The fixed offset of 3600 s keeps local
// midnight one hour ahead of UTC without any daylight saving change.
void CNoxEngineTest::init()
{
    m_poRoot = new QTemporaryDir;
    NPlatform::CPaths::setRoot(m_poRoot->path());
    QDir().mkpath(CYearWrite::baseDir());
    m_oClock.setDateTime(QDateTime(QDate(2025, 6, 10), QTime(10, 0), Qt::OffsetFromUTC, 3600));
    NPlatform::setCurrentClock(&m_oClock);
    m_oLogs.clear();
    NNoxLog::setObserver([this](int, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
        // Messages that are not meant for the logbook are dropped here, so alarms() shows logbook
        // entries alone.
        if (a_bLogbook)
            m_oLogs.append({a_iCategory, a_oText});
    });
}

// Takes back the process-wide hooks that point into this object or name a file of this test.
// Engines are locals of the test functions and are gone by now, so none of them still uses the
// clock or the folder.
void CNoxEngineTest::cleanup()
{
    NPlatform::CMediumFaults::clear();
    NNoxLog::setObserver(nullptr);
    NPlatform::setCurrentClock(nullptr);
    delete m_poRoot;
}

// The common starting point: warning at 50 and limit at 90, both below the roughly 100 mg that
// simulation 7 settles at. Tests then change single fields; 0 as the simulation number is used
// where the readings come from feedEngine0().
CNoxEngineConfig CNoxEngineTest::loadBoxConfig(int a_iSimulation) const
{
    CNoxEngineConfig oConfig;
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_LoadBox;
    oConfig.m_i16Simulation = int16_t(a_iSimulation);
    oConfig.m_u16NOxLimit = 90;
    oConfig.m_u16NOxWarning = 50;
    return oConfig;
}

// The clock moves before the tick, so the engine sees the time at the end of the second it is told
// about. 3600 ticks are one simulated hour and take no real waiting.
void CNoxEngineTest::run(CNOxEngine& a_roEngine, int a_iTicks)
{
    for (int i = 0; i < a_iTicks; ++i)
    {
        m_oClock.advanceMs(1000);
        a_roEngine.tick(1000);
    }
}

// Joins category and text, as in "12:Delta Temperature undercut", so that one comparison covers
// both.
QStringList CNoxEngineTest::alarms() const
{
    QStringList oTexts;
    for (const auto& oEntry : m_oLogs)
        oTexts << QStringLiteral("%1:%2").arg(oEntry.first).arg(oEntry.second);
    return oTexts;
}

// Without setConfig() the engine stays uninitialised even after Init(), and ticking it neither
// fills the trend nor produces a NOx value.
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
    // The temporary root has no archive yet, so Init() reports it. The test fails if this message
    // does not come, which makes the line a check as well.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    QVERIFY(oEngine.isInitialised());
    // Ten ticks are enough for standard operation and the dew point, but not for the average.
    // Operating time counts already while the day average still has no samples.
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
    // Later in the run, at 930 ticks, both thresholds are passed and the dispatcher must agree
    // with the engine's own data. The output carries the value divided by 1000, so 100 mg reads as
    // 0.1; engine 1's entry must stay untouched.
    run(oEngine, 600);
    d = oEngine.getData();
    QVERIFY(d.m_oWarning.m_bState);
    QVERIFY(d.m_oLimit.m_bState);
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_TREND_FAIL));
    QVERIFY(NCore::CDispatcher::readBool(NCore::NOX1_OPERATING));
    QVERIFY(std::fabs(NCore::CDispatcher::readScaled(NCore::NOX1_ACTUAL_OUT) * 1000 - d.m_dMg) < 1);
    QVERIFY(NCore::CDispatcher::read(NCore::NOX2_TREND_FAIL) == 0);
}

// In standby the trend still gets a record every 10 s, but with NaN as the value. 700 ticks would
// make 70 records; the oldest are dropped to keep 60, and 59 steps of 10 s give the 590 s between
// first and last. Init() is not called, so setConfig() alone must get the engine going.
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
    // The compression of the last day and the day writer's batches can still be under way after
    // the final tick; reading the archive before both have ended would give a varying result.
    oEngine.waitForDayTurn();
    oEngine.dayWriter().wait();
    QStringList oTexts = alarms();
    // The replace() turns the leading category 11 into 12, so the text looked for starts with
    // "12:". Exactly two such entries are expected over the two midnights.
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
    // One record every 10 s: 86400 / 10 = 8640 samples for the full day. The operating time above
    // is allowed to miss up to 10 s of the 86400.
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

// With no layout check the dew point bit stays 0 however long the engine runs. After the switch to
// BeforeAfter the condition has to hold for six ticks: still 0 after five, 1 after the sixth. The
// bit is read from the global device that the engine writes to.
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

void CNoxEngineTest::warningAndErrorOutputsFollow()
{
    CFakeOutput oWarning;
    CFakeOutput oError;
    CDigitalOutputHandler* poOutputs = CDigitalOutputHandler::getInstance();
    poOutputs->setOutputs(&oWarning, &oError);
    // While disabled, the handler keeps the engine's requests but leaves both outputs off.
    // Enabling it later must apply them at once, without another tick.
    poOutputs->setEnabled(false);
    {
        CNOxEngine oEngine(0, 1);
        CNoxEngineConfig oConfig = loadBoxConfig(7);
        oEngine.setConfig(oConfig);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
        oEngine.Init();
        // About 100 mg once the sensor is ready: above the warning (50) and the limit (90).
        run(oEngine, 320);
        QVERIFY(oEngine.getData().m_oLimit.m_bState);
        QVERIFY(!oWarning.m_bOn && !oError.m_bOn);
        poOutputs->setEnabled(true);
        QVERIFY(oWarning.m_bOn && oError.m_bOn);
        // The limit rises above the average: the error output drops at the next tick, the warning stays.
        oConfig.m_u16NOxLimit = 150;
        oEngine.setConfig(oConfig);
        run(oEngine, 1);
        QVERIFY(oWarning.m_bOn);
        QVERIFY(!oError.m_bOn);
        QVERIFY(!NCore::CDispatcher::readBool(NCore::NOX1_TREND_FAIL));
        // Warning and limit are judged separately: first both thresholds are above the average and
        // both outputs are off, then the limit goes back to 90 alone and the error output comes on
        // without the warning.
        oConfig.m_u16NOxWarning = 150;
        oEngine.setConfig(oConfig);
        run(oEngine, 1);
        QVERIFY(!oWarning.m_bOn && !oError.m_bOn);
        oConfig.m_u16NOxLimit = 90;
        oEngine.setConfig(oConfig);
        run(oEngine, 1);
        QVERIFY(oError.m_bOn);
        QVERIFY(!oWarning.m_bOn);
    }
    // An engine that goes withdraws its requests.
    QVERIFY(!oWarning.m_bOn && !oError.m_bOn);
    // The handler is a singleton and the two fakes are locals, so their addresses have to be taken
    // out before this function returns.
    poOutputs->setEnabled(false);
    poOutputs->setOutputs(nullptr, nullptr);
}

void CNoxEngineTest::modeInputsFromTheDispatcher_data()
{
    QTest::addColumn<int>("mode");
    // Raw dispatcher values (load: 20000 is 1.0; enable: 0 or 1), each held for its number of ticks, and the
    // standard operation expected after each hold.
    QTest::addColumn<QVector<int>>("raw");
    QTest::addColumn<QVector<int>>("ticks");
    QTest::addColumn<QVector<int>>("operating");
    QTest::addColumn<double>("modeValue");

    // Raw load divided by 20000 and put on the 0..100 scale: 12000 is 60, 9900 is 49.5, 9700 is
    // 48.5. In the first row 49.5 lies between the two thresholds and keeps operation on for its
    // ten ticks; only 48.5 ends it, on the sixth tick.
    const int iLoad = CNoxEngineConfig::eMode_LoadCANopen;
    const int iStartStop = CNoxEngineConfig::eMode_StartStop;
    // Limit 50 %, scale 0..100: on above 50 after 6 ticks, off below 49 after 6 ticks.
    QTest::newRow("load on and off") << iLoad << QVector<int>{12000, 12000, 9900, 9700, 9700}
                                     << QVector<int>{5, 1, 10, 5, 1} << QVector<int>{0, 1, 1, 1, 0} << 48.5;
    // The single tick at 45 clears the five already counted, so the next five at 60 are not enough
    // and the sixth one switches.
    QTest::newRow("load delay restarts") << iLoad << QVector<int>{12000, 9000, 12000, 12000}
                                         << QVector<int>{5, 1, 5, 1} << QVector<int>{0, 0, 0, 1} << 60.0;
    // 30000 marks the entry invalid; 1.09375 is outside the window: both end standard operation at once.
    QTest::newRow("load invalid") << iLoad << QVector<int>{12000, 30000} << QVector<int>{6, 1} << QVector<int>{1, 0}
                                  << qQNaN();
    QTest::newRow("load beyond window") << iLoad << QVector<int>{12000, 21875} << QVector<int>{6, 1}
                                        << QVector<int>{1, 0} << qQNaN();
    // The largest raw value that is still accepted: 21874 / 20000 = 1.0937, or 109.37 on the
    // scale. One step more is the row above.
    QTest::newRow("load just inside window") << iLoad << QVector<int>{21874} << QVector<int>{6} << QVector<int>{1}
                                             << 109.37;
    // One tick off first loads the debounce with its delay (a fresh one starts from 2).
    QTest::newRow("enable on and off") << iStartStop << QVector<int>{0, 1, 1, 0, 0} << QVector<int>{1, 5, 1, 5, 1}
                                       << QVector<int>{0, 0, 1, 1, 0} << qQNaN();
    // One tick of 0 after five of 1 throws the count away; operation starts only after six ticks
    // of 1 in a row.
    QTest::newRow("enable flicker") << iStartStop << QVector<int>{0, 1, 0, 1, 1} << QVector<int>{1, 5, 1, 5, 1}
                                    << QVector<int>{0, 0, 0, 0, 1} << qQNaN();
}

// Plays each row's holds in order: write the value, tick for its duration, compare the operating
// state. The mode value and mode condition are compared once, after the last hold.
void CNoxEngineTest::modeInputsFromTheDispatcher()
{
    QFETCH(int, mode);
    QFETCH(QVector<int>, raw);
    QFETCH(QVector<int>, ticks);
    QFETCH(QVector<int>, operating);
    QFETCH(double, modeValue);
    const bool bLoad = mode == CNoxEngineConfig::eMode_LoadCANopen;
    const NCore::EDisEnum eInput = bLoad ? NCore::NOX1_LOAD_IN : NCore::NOX1_ENABLE_IN;
    CInputWriter oWriter;
    NCore::CDispatcher* poDispatcher = NCore::CDispatcher::getInstance();
    // The writer is attached before the engine is configured, because an engine that finds no
    // input logs an entry, as missingModeInputIsLogged() shows, and this test ends by expecting
    // none.
    QVERIFY(poDispatcher->attach_writer(&oWriter, eInput));
    {
        CNOxEngine oEngine(0, 1);
        CNoxEngineConfig oConfig = loadBoxConfig(7);
        oConfig.m_i32Mode = mode;
        oConfig.m_fModeLimit = 50;
        oConfig.m_fScaleMax = 100;
        oEngine.setConfig(oConfig);
        for (int i = 0; i < raw.size(); ++i)
        {
            QVERIFY(poDispatcher->write(&oWriter, eInput, uint32_t(raw.at(i))));
            run(oEngine, ticks.at(i));
            // On failure the message gives the index of the hold within the row.
            QVERIFY2(oEngine.getData().m_bStandardOperation == bool(operating.at(i)), qPrintable(QString::number(i)));
        }
        const TNoxEngineData d = oEngine.getData();
        // A NaN needs its own branch, because the difference below would be NaN too and its
        // comparison false.
        if (std::isnan(modeValue))
            QVERIFY(std::isnan(d.m_dModeValue));
        else
            QVERIFY(std::fabs(d.m_dModeValue - modeValue) < 0.01);
        QCOMPARE(d.m_bModeCondition, bool(operating.last()));
    }
    poDispatcher->detach_writer(&oWriter, eInput);
    QVERIFY(alarms().isEmpty());
}

void CNoxEngineTest::missingModeInputIsLogged_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");

    QTest::newRow("Load-CANopen") << int(CNoxEngineConfig::eMode_LoadCANopen) << "10:No load input defined.";
    QTest::newRow("StartStop") << int(CNoxEngineConfig::eMode_StartStop) << "10:No enable input defined.";
    QTest::newRow("Load-Box") << int(CNoxEngineConfig::eMode_LoadBox) << QString();
}

// The entry must be there right after setConfig(), before any Init() or tick. Engine 1 is used and
// no writer is attached to its inputs here; Load-Box needs no dispatcher input and so logs
// nothing.
void CNoxEngineTest::missingModeInputIsLogged()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    CNOxEngine oEngine(1, 1);
    CNoxEngineConfig oConfig = loadBoxConfig(7);
    oConfig.m_i32Mode = mode;
    oEngine.setConfig(oConfig);
    QCOMPARE(alarms(), text.isEmpty() ? QStringList() : QStringList{text});
}

// The difference is t2 minus t1: 260 - 300 = -40 is an undercut, 340 - 300 = +40 an excess, and
// 281 - 300 = -19 is still accepted. The other layouts get the same 40 degree gap and must stay
// silent.
void CNoxEngineTest::deltaTemperatureAlarms_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<QString>("alarm");

    const int iBeforeAfter = CNoxEngineConfig::eLayout_BeforeAfter;
    QTest::newRow("delta below minimum") << iBeforeAfter << 300.0 << 260.0 << "Delta Temperature undercut";
    QTest::newRow("delta above maximum") << iBeforeAfter << 300.0 << 340.0 << "Delta Temperature exceeded";
    QTest::newRow("delta inside") << iBeforeAfter << 300.0 << 281.0 << QString();
    // Only BeforeAfter supervises the difference.
    QTest::newRow("one after") << int(CNoxEngineConfig::eLayout_OneAfter) << 300.0 << 260.0 << QString();
    QTest::newRow("two after") << int(CNoxEngineConfig::eLayout_TwoAfter) << 300.0 << 260.0 << QString();
    QTest::newRow("no check") << int(CNoxEngineConfig::eLayout_NoCheck) << 300.0 << 340.0 << QString();
}

// Checks the timing of the alarm as well as its text: not one tick early, written once while the
// failure lasts, and cleared after the temperatures meet again.
void CNoxEngineTest::deltaTemperatureAlarms()
{
    QFETCH(int, layout);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(QString, alarm);
    CNOxEngine oEngine(0, 1);
    CNoxEngineConfig oConfig = loadBoxConfig(0);
    oConfig.m_i32TempSensorLayout = layout;
    oEngine.setConfig(oConfig);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    // Entries from the start are dropped, so the comparisons below see only what the supervision
    // writes.
    m_oLogs.clear();
    // Sends a new reading before every tick, so the engine has current values each time. t1 stays
    // fixed for the row and only the second temperature is varied.
    auto runFed = [&](double a_dT2, int a_iTicks) {
        for (int i = 0; i < a_iTicks; ++i)
        {
            // 12 mA: 1500 on the mode scale, above the Load-Box limit 450.
            feedEngine0(t1, a_dT2, 12.0);
            run(oEngine, 1);
        }
    };
    runFed(t2, 6);
    QVERIFY(oEngine.getData().m_bStandardOperation);
    // The supervisions run from the first tick in standard operation and switch in their eleventh.
    runFed(t2, 9);
    QVERIFY(!oEngine.getData().m_bTempFailure);
    runFed(t2, 1);
    const QStringList oExpected = alarm.isEmpty() ? QStringList() : QStringList{"12:" + alarm};
    QCOMPARE(alarms(), oExpected);
    QCOMPARE(oEngine.getData().m_bTempFailure, !alarm.isEmpty());
    QCOMPARE(NCore::CDispatcher::readBool(NCore::NOX1_TEMP_FAIL), !alarm.isEmpty());
    // Thirty more ticks add failure time but no second entry.
    runFed(t2, 30);
    QCOMPARE(alarms(), oExpected);
    QVERIFY(oEngine.getData().m_oTempFailTime.m_u32Total >= (alarm.isEmpty() ? 0u : 30u));
    // Back to equal temperatures: the failure ends after the delay and no new entry is written.
    runFed(t1, 11);
    QVERIFY(!oEngine.getData().m_bTempFailure);
    QCOMPARE(alarms(), oExpected);
}

// At a normal stop the queued records go into the day file: the newest is at most one record period old.
void CNoxEngineTest::stopWritesQueuedRecords()
{
    QString oPath;
    uint32_t u32Stop = 0;
    {
        CNOxEngine oEngine(0, 1);
        oEngine.setConfig(loadBoxConfig(7));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
        oEngine.Init();
        // Six records and their batch, then four that wait for the next one.
        run(oEngine, 56);
        // Waits until the first batch is written, so that the queue size read below counts only
        // the records that came after it.
        oEngine.dayWriter().wait();
        run(oEngine, 45);
        QCOMPARE(oEngine.dayWriter().queueSize(), 4);
        // Stop time and path are taken while the engine still exists. No flush follows: leaving
        // the block must write the four queued records. Otherwise the newest record in the file
        // would be from the first 56 ticks, at least 45 s old, and the age check would fail.
        u32Stop = CNoxDateTime::currentSecsSinceEpoch();
        oPath = oEngine.dayWriter().getFilePath(CNoxDateTime(u32Stop));
    }
    TDayRecord oLast;
    QVERIFY(CDayRead::getLastRecord(oPath, oLast));
    QVERIFY2(u32Stop - oLast.m_oTime.seconds() <= uint32_t(CNOxEngine::m_iRECORD_PERIOD),
             qPrintable(QString::number(u32Stop - oLast.m_oTime.seconds())));
}

// An engine that never started, or was stopped before it goes, releases its outputs without a complaint; the
// outputs are free for the next start.
namespace {
// At file scope because Qt's message handler is a plain function and cannot capture a local list.
QStringList g_oWarnings;
void collectWarnings(QtMsgType a_eType, const QMessageLogContext&, const QString& a_oText)
{
    if (a_eType == QtWarningMsg)
        g_oWarnings.append(a_oText);
}
} // namespace

void CNoxEngineTest::stopReleasesOnlyWhatItHolds()
{
    g_oWarnings.clear();
    // This takes the place of Qt Test's own handler, so the missing-archive message of Init() goes
    // to collectWarnings(), which drops it; an ignoreMessage() would wait for it in vain.
    const QtMessageHandler oPrevious = qInstallMessageHandler(collectWarnings);
    {
        CNOxEngine oNeverStarted(1, 1);
    }
    {
        CNOxEngine oEngine(0, 1);
        oEngine.setConfig(loadBoxConfig(7));
        oEngine.Init();
        // The engine is stopped here and destroyed at the end of the block; the second step must
        // not release the outputs again.
        oEngine.stop();
    }
    CNOxEngine oAgain(0, 1);
    oAgain.setConfig(loadBoxConfig(7));
    oAgain.Init();
    // The old handler goes back before the checks, since a failing QVERIFY returns from the
    // function at once.
    qInstallMessageHandler(oPrevious);
    QVERIFY2(g_oWarnings.filter(QStringLiteral("Wrong Writer")).isEmpty(), qPrintable(g_oWarnings.join('\n')));
    QVERIFY(NCore::CDispatcher::isAttached(NCore::NOX1_ACTUAL_OUT));
}

// The midnight compression waits for a running CSV export (the day files' read lock) beside the tick, not in
// it: the engine keeps ticking, and the archive follows once the export ends.
void CNoxEngineTest::dayTurnCompressesBesideTheTick()
{
    m_oClock.setDateTime(QDateTime(QDate(2025, 6, 10), QTime(23, 58), Qt::OffsetFromUTC, 3600));
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    run(oEngine, 60);
    // The records have to be written before the export takes the lock, because it is held from
    // then on until well after midnight.
    oEngine.dayWriter().flush();
    // An export reads the day files.
    QSemaphore oExportRunning;
    QSemaphore oExportDone;
    bool bTimedOut = false;
    std::unique_ptr<QThread> poExport(QThread::create([&]() {
        QReadLocker oLock(&s_DayFileLock);
        oExportRunning.release();
        // The time limit shows whether the tick was held up: if run() waited for the lock, the
        // export would give up after 30 s, release the lock and set the flag. The flag is read
        // only after the thread has ended.
        bTimedOut = !oExportDone.tryAcquire(1, 30000);
    }));
    poExport->start();
    // Goes on only once the export really holds the lock; otherwise the compression could slip in
    // first.
    oExportRunning.acquire();
    // One minute to midnight and three after it.
    run(oEngine, 240);
    const QString oArchive = CYearWrite::getFilePath(CNoxDateTime::fromUtc(2025, 6, 10), 0);
    QVERIFY(!QFileInfo::exists(oArchive));
    // 60 + 240 ticks at one record per 10 s give 30 records, so no tick was skipped while the lock
    // was held.
    QCOMPARE(oEngine.getTrend().size(), 30);
    oExportDone.release();
    QVERIFY(poExport->wait(60000));
    QVERIFY(!bTimedOut);
    oEngine.waitForDayTurn();
    TYearRecord oDay;
    QCOMPARE(CYearRead::getLastRecord(oArchive, oDay), 0);
    QCOMPARE(oDay.m_oDate.toFileDateString(), QStringLiteral("20250610"));
    // The archive's total as of midnight plus the three minutes counted since.
    QCOMPARE(oEngine.getData().m_oOperTime.m_u32Total, oDay.m_oOperTime.m_u32Total + 180);
}

// A midnight compression that the card refuses is tried again while the panel runs, and the totals follow.
void CNoxEngineTest::failedDayTurnIsRetried()
{
    m_oClock.setDateTime(QDateTime(QDate(2025, 6, 10), QTime(23, 58), Qt::OffsetFromUTC, 3600));
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("InsertForgottenData.*No Archiv"));
    oEngine.Init();
    run(oEngine, 60);
    oEngine.dayWriter().flush();
    const QString oArchive = CYearWrite::getFilePath(CNoxDateTime::fromUtc(2025, 6, 10), 0);
    // From here on, writing this one path fails as if the disk were full; other files are not
    // affected.
    NPlatform::CMediumFaults::set(oArchive, ENOSPC);
    run(oEngine, 120);
    // The refused attempt must have ended before its log entry and the absence of the archive can
    // be checked.
    oEngine.waitForDayTurn();
    QVERIFY(!QFileInfo::exists(oArchive));
    QVERIFY(alarms().contains(QStringLiteral("12:The archive %1 could not be written.").arg(oArchive)));
    // Space again: within a minute the day goes in; the totals are the archive's plus the 121 s since midnight.
    NPlatform::CMediumFaults::set(oArchive, 0);
    // 61 ticks cover a retry period of one minute with a second to spare. The run began two
    // minutes before midnight and has now had 60 + 120 + 61 = 241 ticks, which leaves 121 s after
    // it.
    run(oEngine, 61);
    oEngine.waitForDayTurn();
    TYearRecord oDay;
    QCOMPARE(CYearRead::getLastRecord(oArchive, oDay), 0);
    QCOMPARE(oDay.m_oDate.toFileDateString(), QStringLiteral("20250610"));
    QCOMPARE(oEngine.getData().m_oOperTime.m_u32Total, oDay.m_oOperTime.m_u32Total + 121);
}

// Each row names a way to damage the file and the reason expected in the log entry. A flipped bit
// and a foreign key give the same reason, as do a directory and a FIFO.
void CNoxEngineTest::damagedArchiveAtStart_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("0 bytes") << "empty" << "empty";
    QTest::newRow("flipped header bit") << "flip" << "bad header or key";
    QTest::newRow("cut header") << "cut" << "cut off";
    QTest::newRow("directory") << "directory" << "not a regular file";
    QTest::newRow("FIFO") << "fifo" << "not a regular file";
    QTest::newRow("another key") << "key" << "bad header or key";
}

// An archive that cannot be opened is set aside when the engine starts, a new one takes its place, and one entry
// names the file, the reason and the year's totals that start again.
void CNoxEngineTest::damagedArchiveAtStart()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const QString oArchive = CYearWrite::getFilePath(CNoxDateTime::fromUtc(2025, 6, 1), 0);
    {
        CYearWrite oYear(0);
        TYearRecord oRecord;
        oRecord.m_oDate = CNoxDateTime::fromUtc(2025, 6, 1);
        oRecord.m_oOperTime.m_u32Total = 5000;
        QVERIFY(oYear.appendArchData(oArchive, oRecord));
    }
    QFile oFile(oArchive);
    if (damage == "empty")
        QVERIFY(oFile.resize(0));
    else if (damage == "cut")
        QVERIFY(oFile.resize(64 + 20));
    else if (damage == "flip")
    {
        QVERIFY(oFile.open(QIODevice::ReadWrite));
        // Flips a single bit at offset 84. Reading moves the position on by one, hence the second
        // seek before the byte is put back.
        oFile.seek(64 + 20);
        char c = 0;
        oFile.getChar(&c);
        oFile.seek(64 + 20);
        oFile.putChar(char(c ^ 0x10));
        oFile.close();
    }
    else if (damage == "key")
    {
        // Builds an intact empty archive at the same path, but signed with a different key, so
        // nothing except the key check can reject it.
        QVERIFY(oFile.remove());
        NCommon::CProtectedFile oOther(NCommon::CHmac(4, "another site's key, not ours"));
        QCOMPARE(oOther.create(oArchive, TFileHeader(3, 0).toByteArray(1), QByteArray(), 248, 1,
                               NCommon::CProtectedFile::OVERWRITE),
                 NCommon::CProtectedFile::OK);
    }
    else
    {
        QVERIFY(oFile.remove());
        // Creating a subfolder turns the archive path itself into a folder that is not empty, so
        // setting it aside has to work by renaming. The FIFO has no writer, and a plain blocking
        // open for reading would wait on it for ever.
        if (damage == "directory")
            QVERIFY(QDir().mkpath(oArchive + "/inside"));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(oArchive).constData(), 0600), 0);
    }
    m_oLogs.clear();
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Open"));
    // Run beside a watchdog: a FIFO must not hold the start.
    std::unique_ptr<QThread> poInit(QThread::create([&oEngine]() { oEngine.Init(); }));
    poInit->start();
    // Twenty seconds is the limit for a stuck start. Opening the FIFO for writing lets a blocked
    // reader continue, so the thread can be joined before the test fails; the engine and thread
    // objects must not go while it runs.
    if (!poInit->wait(20000))
    {
        // Let a reader stuck on the FIFO go, then fail.
        QFile oWriter(oArchive);
        oWriter.open(QIODevice::WriteOnly);
        oWriter.close();
        poInit->wait();
        QFAIL("the start waited on the archive");
    }
    // The rejected file is kept under the .bad name, and the file now at the old path must open
    // with our key and hold no records.
    QVERIFY(QFileInfo::exists(oArchive + ".bad"));
    CYearRead oReader;
    QVERIFY(oReader.open(oArchive));
    QCOMPARE(oReader.getNumberOfRecords(), 0);
    oReader.close();
    const QString oEntry = QStringLiteral("12:NOx file %1 %2: kept as .bad, new file started; the year's totals start "
                                          "again from 0.")
                               .arg(QFileInfo(oArchive).fileName(), reason);
    // Exactly one entry: a repeated message for the same file would fail as well.
    QCOMPARE(alarms().count(oEntry), 1);
}

// FIFOs in place of today's day file and the year archive neither hold the start nor the first batch: both are
// set aside and new files take the records.
void CNoxEngineTest::fifoInPlaceOfTodaysFiles()
{
    const CNoxDateTime oNow(CNoxDateTime::currentSecsSinceEpoch());
    const QString oDayFile = CDayWrite::getFilePath(CYearWrite::baseDir(), oNow, 0);
    const QString oArchive = CYearWrite::getFilePath(oNow, 0);
    // mkfifo() makes no folders, and the engine has not run yet to create them.
    QVERIFY(QDir().mkpath(QFileInfo(oDayFile).absolutePath()));
    for (const QString& oPath : {oDayFile, oArchive})
        QCOMPARE(::mkfifo(QFile::encodeName(oPath).constData(), 0600), 0);
    CNOxEngine oEngine(0, 1);
    oEngine.setConfig(loadBoxConfig(7));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Open"));
    std::unique_ptr<QThread> poStart(QThread::create([&]() {
        // The start, the first six records and their write all run inside the watched thread,
        // because either file could block at a different step. flush() makes sure the batch has
        // been tried before the thread ends.
        oEngine.Init();
        run(oEngine, 60);
        oEngine.dayWriter().flush();
    }));
    poStart->start();
    if (!poStart->wait(20000))
    {
        for (const QString& oPath : {oDayFile, oArchive})
        {
            // With O_NONBLOCK an open for writing fails at once if nobody is reading the FIFO, so
            // the loop cannot get stuck on the one that is not in use. If a reader is blocked, the
            // open succeeds and lets it go.
            const int iFd = ::open(QFile::encodeName(oPath).constData(), O_WRONLY | O_NONBLOCK);
            if (iFd >= 0)
                ::close(iFd);
        }
        poStart->wait();
        QFAIL("the start waited on a FIFO");
    }
    for (const QString& oPath : {oDayFile, oArchive})
        QVERIFY2(QFileInfo::exists(oPath + ".bad"), qPrintable(oPath));
    QCOMPARE(oEngine.dayWriter().queueSize(), 0);
    CDayRead oReader;
    QVERIFY(oReader.open(oDayFile));
    // 60 ticks give six records; together with the empty queue this shows that none was lost when
    // the day file was replaced.
    QCOMPARE(oReader.getNumberOfRecords(), 6);
}

QTEST_GUILESS_MAIN(CNoxEngineTest)
#include "tst_noxengine.moc"
