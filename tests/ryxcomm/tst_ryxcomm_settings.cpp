// Settings, commands and readings of an ignition controller over SDO, on the virtual bus with a simulated
// third-generation controller that records every transfer it serves: the exact transfer sequences, the stop
// at the first failing transfer, rounding and clamping of written values, and the scaling of the readings.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "devicesfixture.h"
#include "simryx3.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;
using NSimCanOpen::CSimRyxController;

namespace {

constexpr TUint g_u32ABORT = 0x08000020u; // "data cannot be transferred"

// The feature word has no setter: pages only read it, the models fix it.
struct TFeatureAccess : CRyxCommonHandler
{
    // The member is named through the derived struct, which is what protected access demands, but
    // the resulting member pointer belongs to the base class. It can therefore be applied to any
    // handler, and no TFeatureAccess object is ever created.
    static void set(CRyxCommonHandler& a_roHandler, TUint a_u32Flags)
    {
        a_roHandler.*(&TFeatureAccess::m_u32FeatureFlags) = a_u32Flags;
    }
};

// Turns one recorded transfer into the text that the expected lists use: direction, index as four
// lower-case hex digits, sub-index in decimal. "r 2700/28" is thus sub-index 28, not 0x28.
QString describe(const CSimRyxController::TTransfer& a_ro)
{
    QString oText = QStringLiteral("%1 %2/%3")
                        .arg(a_ro.m_bWrite ? 'w' : 'r')
                        .arg(a_ro.m_u16Index, 4, 16, QLatin1Char('0'))
                        .arg(a_ro.m_u8Sub);
    // A read is described without its value, so the sequences check which objects were read and in
    // what order. What came back is checked through the handler's own results.
    if (!a_ro.m_bWrite)
        return oText;
    const QByteArray& ro = a_ro.m_oValue;
    qint64 i64Value = 0;
    // Values travel low byte first, so byte i lands at bit 8 * i: the bytes 4B 00 give 75. The
    // limit of 8 keeps the shift inside 64 bits. Lengths other than 1, 2 and 4 are left without
    // sign extension below.
    for (int i = 0; i < ro.size() && i < 8; ++i)
        i64Value |= qint64(TUint8(ro[i])) << (8 * i);
    // Signed in the width that went over the bus, so negative settings read naturally.
    if (ro.size() == 1)
        i64Value = qint8(i64Value);
    else if (ro.size() == 2)
        i64Value = qint16(i64Value);
    else if (ro.size() == 4)
        i64Value = qint32(i64Value);
    return oText + QStringLiteral(" = %1").arg(i64Value);
}

// Expected sequences read as the controller's manual lists them.
QStringList cmd(std::initializer_list<std::pair<int, int>> a_oSubs)
{
    // Each pair is a sub-index and the value written to it in object 2000, kept in the given
    // order. Reads cannot be expressed here; rows that need one append it to the list.
    QStringList aText;
    for (const auto& ro : a_oSubs)
        aText << QStringLiteral("w 2000/%1 = %2").arg(ro.first).arg(ro.second);
    return aText;
}

} // namespace

// Needed so that an operation can be stored in a test table column and fetched again. The macro
// specializes a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::function<int(CRyxCommonHandler&)>)

using TOperation = std::function<int(CRyxCommonHandler&)>;

// All tests share one bus, one simulated controller and one handler, so written settings and
// command counts carry over from test to test. Tests therefore compare against values they set or
// read first, and must remove their injected aborts and restore flags, names and the active
// schedule for those that follow. Qt Test runs the slots in declaration order and feeds each _data
// table to the slot of the same name.
class CTestRyxCommSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void transferSequences_data();
    void transferSequences();
    void firstFailureEndsTheSequence_data();
    void firstFailureEndsTheSequence();
    void writtenValuesAreRoundedAndClamped_data();
    void writtenValuesAreRoundedAndClamped();
    void settingsReadBackScaled();
    void misfireResetNeedsResultZero();
    void resetPositionMovesToTheTarget();
    void sparkSettingsStepAndReadBack();
    void operatingHoursStopAtTheFirstFailure();
    void diagnosisValues_data();
    void diagnosisValues();
    void misfireFlagsFollowTheSecondaryFeature();
    void scheduleReadings();
    void inputsAndPickup();
    void identificationStopsAtTheFirstFailure();

private:
    // Dereferences without a check; init() verifies the pointer before a test body runs.
    CRyx3Handler& handler() const;
    QStringList transfers(bool a_bWritesOnly = false);
    void clear();

    static constexpr TUint8 m_u8NODE = 31;
    // Declared before m_poSims because the simulators are built on this bus's hub. Members are
    // destroyed in reverse order, so the simulators go first even without cleanupTestCase().
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    // Points into the model held by m_poSims and is not owned. It is used only inside with(), and
    // it dangles once m_poSims has been reset.
    CSimRyx3* m_poSim = nullptr;
    // Obtained from the device manager and not deleted here; removing the device in
    // cleanupTestCase() ends its use.
    CRyx3Handler* m_poHandler = nullptr;
};

void CTestRyxCommSettings::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
    // The model is added before the device, so the controller is there to answer when the handler
    // starts. The lambdas passed to with() capture locals by reference and their results are used
    // right afterwards, so the tests rely on with() having run them before it returns.
    m_poSims->with([&] { m_poSim = &m_poSims->addModel<CSimRyx3>(m_u8NODE); });
    // The spy has to exist before the device is added, otherwise an early signal would be missed
    // and the wait below would time out.
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, m_u8NODE), 1)), 0);
    m_poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8NODE));
    QVERIFY(m_poHandler != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
    // The tests compare complete transfer lists, and the rows with an unknown output expect an
    // empty one. That holds only if the output configuration is already cached, because reading it
    // on demand would add transfers to the log.
    QVERIFY(m_poHandler->isOutputConfigurationCached());
}

void CTestRyxCommSettings::cleanupTestCase()
{
    // Teardown runs against the order of creation: first the device that talks on the bus, then
    // the simulators attached to the hub, then the bus itself.
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
    m_poSims.reset();
    m_poBus.reset();
}

// Qt Test calls this before each test function and before each data row, so every row starts with
// an empty log and sees only its own transfers.
void CTestRyxCommSettings::init()
{
    QVERIFY(m_poHandler != nullptr);
    clear();
}

CRyx3Handler& CTestRyxCommSettings::handler() const
{
    return *m_poHandler;
}

void CTestRyxCommSettings::clear()
{
    // Empties the log only. Object values, command counts and injected aborts in the simulator
    // stay as they are.
    m_poSims->with([&] { m_poSim->clearTransfers(); });
}

// Takes a text copy of the log while inside with(), so the returned list can be compared later
// without touching the simulator. With a_bWritesOnly set, reads are dropped, which suits tests
// that mix writes with read-backs.
QStringList CTestRyxCommSettings::transfers(bool a_bWritesOnly)
{
    QStringList aText;
    m_poSims->with([&] {
        for (const CSimRyxController::TTransfer& ro : m_poSim->transfers())
            if (ro.m_bWrite || !a_bWritesOnly)
                aText << describe(ro);
    });
    return aText;
}

// The result column mixes two conventions. Commands that return bool are cast to int, so 1 is
// success; the step functions return an error code, so there 0 is success.
void CTestRyxCommSettings::transferSequences_data()
{
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("sequence");

    // In these command sequences the code in sub-index 2 is the last write, after its parameters.
    // The order matters: the parameters have to be in place when the code arrives.
    QTest::newRow("command 21") << TOperation([](CRyxCommonHandler& r) { return int(r.sendCommand21()); }) << 1
                                << cmd({{1, 0}, {2, 21}});
    QTest::newRow("command 2") << TOperation([](CRyxCommonHandler& r) { return int(r.sendCommand2()); }) << 1
                               << cmd({{1, 0}, {2, 2}});
    // After the code is written, the outcome is read back from sub-index 3, so this command takes
    // three transfers instead of two.
    QTest::newRow("misfire reset")
        << TOperation([](CRyxCommonHandler& r) { return int(r.resetMisfireCounters()); }) << 1
        << cmd({{1, 0}, {2, 12}}) + QStringList{"r 2000/3"};
    QTest::newRow("self-test cycles")
        << TOperation([](CRyxCommonHandler& r) { return int(r.setSelfTestCycles(10)); }) << 1
        << cmd({{7, 10}, {4, 3}, {1, 1}, {2, 2}});
    QTest::newRow("self-test stop")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(false, 255, 3)); }) << 1
        << cmd({{4, 0}, {1, 1}, {2, 2}});
    // The unlimited count is 4294967295, sent in four bytes and therefore shown as -1. The 255 for
    // bank and output shows as 255 and not -1, which means these go out wider than one byte.
    QTest::newRow("self-test start, all outputs, unlimited")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(true, 255, TUint(-1))); }) << 1
        << cmd({{7, -1}, {5, 255}, {6, 255}, {4, 1}, {1, 1}, {2, 2}});
    // Outputs are counted from 0, so output 8 is index 7 and is sent as bank 0 in sub-index 5 and
    // 7 in sub-index 6.
    QTest::newRow("self-test start, output 8")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(true, 7, 10)); }) << 1
        << cmd({{7, 10}, {5, 0}, {6, 7}, {4, 1}, {1, 1}, {2, 2}});
    // Index 20 does not exist on this controller. The call must fail with no transfer served, not
    // even the cycle count that otherwise comes first.
    QTest::newRow("self-test start, unknown output")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(true, 20, 10)); }) << 0 << QStringList();
    QTest::newRow("self-test select output 4")
        << TOperation([](CRyxCommonHandler& r) { return int(r.selectSelfTestOutput(3)); }) << 1
        << cmd({{5, 0}, {6, 3}, {4, 4}, {1, 1}, {2, 2}});
    QTest::newRow("self-test select all")
        << TOperation([](CRyxCommonHandler& r) { return int(r.selectSelfTestOutput(255)); }) << 1
        << cmd({{5, 255}, {6, 255}, {4, 4}, {1, 1}, {2, 2}});
    QTest::newRow("self-test select unknown output")
        << TOperation([](CRyxCommonHandler& r) { return int(r.selectSelfTestOutput(12)); }) << 0 << QStringList();
    // The step rows share one layout: sub-index 4 is 0 for schedule A and 1 for B, 5 is the fast
    // flag, 6 is 1 for forward, and the code is 16 for duration or 17 for intensity.
    QTest::newRow("duration A forward")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleADuration(true, false); }) << 0
        << cmd({{1, 1}, {4, 0}, {5, 0}, {6, 1}, {2, 16}});
    QTest::newRow("duration B fast reverse")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleBDuration(false, true); }) << 0
        << cmd({{1, 1}, {4, 1}, {5, 1}, {6, 0}, {2, 16}});
    QTest::newRow("intensity A fast forward")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleAIntensity(true, true); }) << 0
        << cmd({{1, 1}, {4, 0}, {5, 1}, {6, 1}, {2, 17}});
    QTest::newRow("intensity B reverse")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleBIntensity(false, false); }) << 0
        << cmd({{1, 1}, {4, 1}, {5, 0}, {6, 0}, {2, 17}});
    // 65535 is the largest 16-bit value and is shown as -1 because two-byte values are printed
    // signed. A wider write would show 65535 and fail this row.
    QTest::newRow("spark plug hours")
        << TOperation([](CRyxCommonHandler& r) { return int(r.writeSparkPlugHours(65535)); }) << 1
        << QStringList{"w 2700/31 = -1"};
    // 70000 does not fit in 16 bits, so a truncated write would show up here as 4464.
    QTest::newRow("engine hours")
        << TOperation([](CRyxCommonHandler& r) { return int(r.writeEngineHours(70000)); }) << 1
        << QStringList{"w 2700/29 = 70000"};
    QTest::newRow("self-test period")
        << TOperation([](CRyxCommonHandler& r) { return int(r.writeSelfTestPeriod(250000)); }) << 1
        << QStringList{"w 2800/2 = 250000"};
    QTest::newRow("operating hours")
        << TOperation([](CRyxCommonHandler& r) {
               TOperatingHours o;
               return int(r.readOperatingHours(o));
           })
        << 1 << QStringList{"r 2700/28", "r 2700/29", "r 2700/30", "r 2700/31"};
    QTest::newRow("speed range, sub 9 first")
        << TOperation([](CRyxCommonHandler& r) {
               TSpeedRange o;
               return int(r.readSpeedRange(o));
           })
        << 1 << QStringList{"r 2200/9", "r 2200/8"};
}

void CTestRyxCommSettings::transferSequences()
{
    QFETCH(TOperation, operation);
    QFETCH(int, result);
    QFETCH(QStringList, sequence);
    // The whole log is compared, so an extra, missing or reordered transfer fails the row even
    // when the result is right.
    QCOMPARE(operation(handler()), result);
    QCOMPARE(transfers(), sequence);
}

// Index and sub name the transfer to refuse, and served lists what must have succeeded before it.
// The refused transfer itself is not in the log, so it does not appear in served.
void CTestRyxCommSettings::firstFailureEndsTheSequence_data()
{
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("result"); // -1: an SDO code, which is not 0
    QTest::addColumn<QStringList>("served");

    const int iAbort = -1;
    QTest::newRow("command 21, flag refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.sendCommand21()); }) << 0x2000 << 1 << 0
        << QStringList();
    QTest::newRow("misfire reset, code refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.resetMisfireCounters()); }) << 0x2000 << 2 << 0
        << cmd({{1, 0}});
    QTest::newRow("misfire reset, no result")
        << TOperation([](CRyxCommonHandler& r) { return int(r.resetMisfireCounters()); }) << 0x2000 << 3 << 0
        << cmd({{1, 0}, {2, 12}});
    QTest::newRow("self-test start, bank refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(true, 255, 5)); }) << 0x2000 << 5 << 0
        << cmd({{7, 5}});
    // Refuses the very last write: all five parameters are served, only the code fails, and the
    // call must still report failure.
    QTest::newRow("self-test start, code refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.runSelfTest(true, 2, 5)); }) << 0x2000 << 2 << 0
        << cmd({{7, 5}, {5, 0}, {6, 2}, {4, 1}, {1, 1}});
    QTest::newRow("self-test cycles, sub-command refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.setSelfTestCycles(4)); }) << 0x2000 << 4 << 0
        << cmd({{7, 4}});
    QTest::newRow("duration step, fast flag refused")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleADuration(true, true); }) << 0x2000 << 5
        << iAbort << cmd({{1, 1}, {4, 0}});
    QTest::newRow("intensity step, code refused")
        << TOperation([](CRyxCommonHandler& r) { return r.stepScheduleBIntensity(true, false); }) << 0x2000 << 2
        << iAbort << cmd({{1, 1}, {4, 1}, {5, 0}, {6, 1}});
    QTest::newRow("reset position unreadable")
        << TOperation([](CRyxCommonHandler& r) { return r.writeResetPosition(10.0f); }) << 0x2200 << 5 << iAbort
        << QStringList();
    // The position at 2200/5 is read before the correction at 2800/7. Refusing the second read
    // leaves the first in the log, and no write may follow.
    QTest::newRow("reset correction unreadable")
        << TOperation([](CRyxCommonHandler& r) { return r.writeResetPosition(10.0f); }) << 0x2800 << 7 << iAbort
        << QStringList{"r 2200/5"};
    QTest::newRow("timing adjustment refused")
        << TOperation([](CRyxCommonHandler& r) { return int(r.writeGlobalTimingAdjustment(1.0f)); }) << 0x2800
        << 1 << 0 << QStringList();
}

void CTestRyxCommSettings::firstFailureEndsTheSequence()
{
    QFETCH(TOperation, operation);
    QFETCH(int, index);
    QFETCH(int, sub);
    QFETCH(int, result);
    QFETCH(QStringList, served);
    m_poSims->with([&] { m_poSim->setSdoAbort(TUint16(index), TUint8(sub), g_u32ABORT); });
    // The result is kept and not compared yet, because a failing QCOMPARE returns from the
    // function. The abort must be lifted first, or it would spoil the rows that follow.
    const int iResult = operation(handler());
    int iRequests = 0;
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(TUint16(index), TUint8(sub));
        iRequests = m_poSim->sdoRequests();
    });
    // For -1 any nonzero code passes, so the row does not depend on which code the handler
    // reports.
    if (result == -1)
        QVERIFY(iResult != 0);
    else
        QCOMPARE(iResult, result);
    QCOMPARE(transfers(), served);
    // Nothing was attempted after the refused transfer: one more request would show up later.
    const QStringList aBefore = transfers();
    // Gives a late request time to arrive. The request counter is compared as well as the log,
    // since a refused transfer leaves no entry in the log.
    QTest::qWait(50);
    QCOMPARE(transfers(), aBefore);
    m_poSims->with([&] { QCOMPARE(m_poSim->sdoRequests(), iRequests); });
}

void CTestRyxCommSettings::writtenValuesAreRoundedAndClamped_data()
{
    QTest::addColumn<int>("kind"); // 0 timing adjustment, 1 individual offset, 2 voltage calibration
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("raw");

    // One raw unit of timing is 0.02 degrees, and values are rounded to steps of 5 units, or 0.1
    // degrees. So 0.07 is 3.5 units and goes to 5, while 0.13 is 6.5 units and also goes to 5.
    QTest::newRow("timing 1.0") << 0 << 1.0 << 50;
    QTest::newRow("timing 0.07") << 0 << 0.07 << 5;
    QTest::newRow("timing 0.13") << 0 << 0.13 << 5;
    QTest::newRow("timing 0.05, half up") << 0 << 0.05 << 5;
    // A half rounds toward plus infinity: -0.05 is half a step below zero and becomes 0, and -0.25
    // is -2.5 steps and becomes -2 steps, or -10.
    QTest::newRow("timing -0.05, half up") << 0 << -0.05 << 0;
    // As a float, 0.15 lies slightly above one and a half steps and rounds up to 10. As a double
    // it lies slightly below, so calculating in double precision could give 5.
    QTest::newRow("timing 0.15, single precision") << 0 << 0.15 << 10;
    QTest::newRow("timing -0.25") << 0 << -0.25 << -10;
    // Offsets use units of 0.1 and are limited to -125..125. 12.51 is 125.1 units and rounds to
    // 125; -30 would be -300 and is clamped to -125.
    QTest::newRow("offset 12.5") << 1 << 12.5 << 125;
    QTest::newRow("offset 12.51") << 1 << 12.51 << 125;
    QTest::newRow("offset -30") << 1 << -30.0 << -125;
    QTest::newRow("offset -0.05, half up") << 1 << -0.05 << 0;
    QTest::newRow("offset 0.05") << 1 << 0.05 << 1;
    QTest::newRow("offset 1.25") << 1 << 1.25 << 13;
    // The step here is 0.1 in single precision, slightly more than 0.1. 1.25 divided by it is just
    // under 12.5 and rounds to 12, whereas the same value as an offset gives 13. For the same
    // reason 0.05 becomes 0 here and 1 there.
    QTest::newRow("calibration 1.25, single-precision step") << 2 << 1.25 << 12;
    QTest::newRow("calibration 0.05") << 2 << 0.05 << 0;
    QTest::newRow("calibration -12.6") << 2 << -12.6 << -125;
    QTest::newRow("calibration 99") << 2 << 99.0 << 125;
}

void CTestRyxCommSettings::writtenValuesAreRoundedAndClamped()
{
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(int, raw);
    CRyx3Handler& ro = handler();
    QString oExpected;
    switch (kind) {
    case 0:
        // The cast narrows the table's double before the call, which is what makes the
        // single-precision row meaningful.
        QVERIFY(ro.writeGlobalTimingAdjustment(TFloat32(value)));
        oExpected = QStringLiteral("w 2800/1 = %1").arg(raw);
        break;
    case 1:
        // The output index counts from 0 and the sub-index from 1: output 4 of bank 0 is 2738/5,
        // and output 11 below is 2744/12.
        QVERIFY(ro.writeIndividualOffset(0, 4, value));
        oExpected = QStringLiteral("w 2738/5 = %1").arg(raw);
        break;
    default:
        QVERIFY(ro.writeVoltageCalibration(0, 11, value));
        oExpected = QStringLiteral("w 2744/12 = %1").arg(raw);
        break;
    }
    QCOMPARE(transfers(), QStringList{oExpected});
}

void CTestRyxCommSettings::settingsReadBackScaled()
{
    CRyx3Handler& ro = handler();
    QVERIFY(ro.writeGlobalTimingAdjustment(-1.5f));
    TFloat32 f32Timing = 0.0f;
    QVERIFY(ro.readGlobalTimingAdjustment(f32Timing));
    // -1.5 divided by 0.02 is -75 raw, so the expected value is built from the raw number and the
    // same single-precision step.
    QCOMPARE(f32Timing, -75 * 0.02f);

    QVERIFY(ro.writeIndividualOffset(0, 2, -3.4));
    double dValue = 0.0;
    QVERIFY(ro.readIndividualOffset(0, 2, dValue));
    QCOMPARE(dValue, -3.4);
    QVERIFY(ro.writeVoltageCalibration(0, 2, 2.2));
    QVERIFY(ro.readVoltageCalibration(0, 2, dValue));
    QCOMPARE(dValue, 22 * 0.1);
    QCOMPARE(transfers(true),
             (QStringList{"w 2800/1 = -75", "w 2738/3 = -34", "w 2744/3 = 22"}));

    // Bank B lives in the next object; a failed read leaves the value as it was.
    clear();
    // 7.0 is a marker: if a failed read wrote anything to the output, the comparisons below would
    // notice.
    dValue = 7.0;
    QVERIFY(!ro.readIndividualOffset(1, 0, dValue));
    QCOMPARE(dValue, 7.0);
    QVERIFY(!ro.readVoltageCalibration(1, 0, dValue));
    QCOMPARE(dValue, 7.0);
    QVERIFY(!ro.writeIndividualOffset(1, 0, 1.0));
    // Output 2 of bank 0 was written successfully above, so the empty log below shows that NaN is
    // turned down before a transfer is made.
    QVERIFY(!ro.writeIndividualOffset(0, 2, std::nan("")));
    QCOMPARE(transfers(), QStringList());
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2800, 1, g_u32ABORT); });
    f32Timing = 4.0f;
    QVERIFY(!ro.readGlobalTimingAdjustment(f32Timing));
    QCOMPARE(f32Timing, 4.0f);
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2800, 1); });

    TUint uPeriod = 0;
    // 123456 needs more than 16 bits, so the round trip also covers the width of the object.
    QVERIFY(ro.writeSelfTestPeriod(123456));
    QVERIFY(ro.readSelfTestPeriod(uPeriod));
    QCOMPARE(uPeriod, 123456u);
}

void CTestRyxCommSettings::misfireResetNeedsResultZero()
{
    CRyx3Handler& ro = handler();
    int iResets = 0;
    m_poSims->with([&] {
        m_poSim->setMisfireHistory(0, 3, 0x05);
        m_poSim->setMisfireResetResult(7);
        // Earlier tests have already sent command 12, so only the increase is compared.
        iResets = m_poSim->commandCount(12);
    });
    // Every transfer succeeds here, yet the call must fail, because the controller answers 7 in
    // the result object instead of 0.
    QVERIFY(!ro.resetMisfireCounters());
    m_poSims->with([&] { m_poSim->setMisfireResetResult(0); });
    QVERIFY(ro.resetMisfireCounters());
    m_poSims->with([&] {
        // Both resets reached the controller, including the one reported as failed, so the count
        // rises by two.
        QCOMPARE(m_poSim->commandCount(12), iResets + 2);
        QCOMPARE(int(m_poSim->misfireHistory(0, 3)), 0);
    });
}

void CTestRyxCommSettings::resetPositionMovesToTheTarget()
{
    CRyx3Handler& ro = handler();
    // Reported 12.0 degrees = base 550 + correction 50 raw.
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 7, 50);
        m_poSim->setResetPositionBase(550);
    });
    QCOMPARE(ro.readResetPosition(), 600 * 0.02f);
    clear();
    QCOMPARE(ro.writeResetPosition(12.5f), 0);
    // 12.5 degrees is 625 raw. The reported 600 is 25 short, so the correction goes from 50 to 75.
    // Both reads must come before the write, since the new correction is built on the old one.
    QCOMPARE(transfers(), (QStringList{"r 2200/5", "r 2800/7", "w 2800/7 = 75"}));
    QCOMPARE(ro.readResetPosition(), 625 * 0.02f);
    // Truncated toward zero on either side.
    QCOMPARE(ro.writeResetPosition(10.97f), 0);
    // 10.97 degrees is 548.5 raw, 1.5 below the base of 550, and the correction becomes -1 rather
    // than -2. The cast is needed because the simulator returns the 16-bit value unsigned.
    m_poSims->with([&] { QCOMPARE(qint16(m_poSim->u32(0x2800, 7)), qint16(-1)); });
    QCOMPARE(ro.writeResetPosition(10.0f), 0);
    m_poSims->with([&] { QCOMPARE(qint16(m_poSim->u32(0x2800, 7)), qint16(-50)); });

    m_poSims->with([&] { m_poSim->setSdoAbort(0x2200, 5, g_u32ABORT); });
    // A failed read is reported as NaN, since 0 would be a valid position.
    QVERIFY(std::isnan(ro.readResetPosition()));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2200, 5); });
}

void CTestRyxCommSettings::sparkSettingsStepAndReadBack()
{
    CRyx3Handler& ro = handler();
    // The starting values are read and not assumed, because the sequence tests have already
    // stepped these settings.
    const TUint16 u16DurationA = ro.readScheduleADuration();
    const TUint16 u16IntensityB = ro.readScheduleBIntensity();
    QCOMPARE(ro.stepScheduleADuration(true, true), 0);
    // The simulated controller moves by 10 for a fast step and by 1 for a slow one, as the
    // intensity below shows.
    QCOMPARE(ro.readScheduleADuration(), TUint16(u16DurationA + 10));
    QCOMPARE(ro.stepScheduleBIntensity(false, false), 0);
    QCOMPARE(ro.readScheduleBIntensity(), TUint16(u16IntensityB - 1));
    // Schedule B's settings come from its own object, A's stay.
    TUint uDurationB = 0;
    TUint uIntensityA = 0;
    m_poSims->with([&] {
        uDurationB = m_poSim->u32(0x2240, 19);
        uIntensityA = m_poSim->u32(0x2230, 20);
    });
    QCOMPARE(ro.readScheduleBDuration(), TUint16(uDurationB));
    QCOMPARE(ro.readScheduleAIntensity(), TUint16(uIntensityA));
    // Guards the test itself: if both schedules held the same duration, reading the wrong object
    // would go unnoticed.
    QVERIFY(uDurationB != u16DurationA + 10u);
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2240, 19, g_u32ABORT); });
    // The getter returns only a number, so a failed read comes back as 0.
    QCOMPARE(ro.readScheduleBDuration(), TUint16(0));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2240, 19); });
}

void CTestRyxCommSettings::operatingHoursStopAtTheFirstFailure()
{
    CRyx3Handler& ro = handler();
    TOperatingHours oHours;
    QVERIFY(ro.writeEngineHours(4321));
    QVERIFY(ro.writeSparkPlugHours(321));
    QVERIFY(ro.readOperatingHours(oHours));
    // The controller's time is 1234 h 5 min 7 s, which makes 4442707 seconds.
    QCOMPARE(oHours.m_u32ControllerSeconds, 3600u * 1234 + 60 * 5 + 7);
    QCOMPARE(oHours.m_u32EngineHours, 4321u);
    QCOMPARE(oHours.m_u32EngineTotalHours, 9876u);
    QCOMPARE(oHours.m_u16SparkPlugHours, TUint16(321));

    m_poSims->with([&] { m_poSim->setSdoAbort(0x2700, 30, g_u32ABORT); });
    QVERIFY(!ro.readOperatingHours(oHours));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2700, 30); });
    QCOMPARE(oHours.m_u32EngineHours, 4321u);
    // Sub-index 30 is the third of four reads. The struct still held 9876 and 321 from the
    // successful call, so the zeros show that it is cleared at the start and not merely left
    // alone.
    QCOMPARE(oHours.m_u32EngineTotalHours, 0u);
    QCOMPARE(oHours.m_u16SparkPlugHours, TUint16(0));
}

void CTestRyxCommSettings::diagnosisValues_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<int>("failing"); // 0 none, 1 output board, 2 output board and supply, 3 controller
    QTest::addColumn<bool>("result");
    QTest::addColumn<float>("controller");
    QTest::addColumn<float>("board"); // NaN: not available
    QTest::addColumn<float>("supply");

    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("Celsius") << false << 0 << true << 25.0f << -4.0f << 24.2f;
    // 25.0 degrees Celsius is 77.0 Fahrenheit and -4.0 is 24.8. The supply voltage must not be
    // converted.
    QTest::newRow("Fahrenheit") << true << 0 << true << 77.0f << 24.8f << 24.2f;
    // A missing output board is not an error: the call succeeds and marks the temperature as NaN.
    // Losing the supply voltage or the controller temperature makes it fail.
    QTest::newRow("board unreadable") << true << 1 << true << 77.0f << fNaN << 24.2f;
    QTest::newRow("board and supply unreadable") << false << 2 << false << 25.0f << fNaN << 0.0f;
    // The controller temperature is the first value needed. When it fails, the board stays at 0
    // and not NaN, because its read is not reached.
    QTest::newRow("controller unreadable") << true << 3 << false << 0.0f << 0.0f << 0.0f;
}

void CTestRyxCommSettings::diagnosisValues()
{
    QFETCH(bool, fahrenheit);
    QFETCH(int, failing);
    QFETCH(bool, result);
    QFETCH(float, controller);
    QFETCH(float, board);
    QFETCH(float, supply);
    QList<QPair<TUint16, TUint8>> aFailing;
    if (failing == 1 || failing == 2)
        aFailing << qMakePair(TUint16(0x2F00), TUint8(8));
    if (failing == 2)
        aFailing << qMakePair(TUint16(0x2700), TUint8(15));
    if (failing == 3)
        aFailing << qMakePair(TUint16(0x2F00), TUint8(1));
    m_poSims->with([&] {
        m_poSim->setTemperatures(250, -40);
        m_poSim->setU16(0x2700, 15, 242, false);
        for (const auto& ro : aFailing)
            m_poSim->setSdoAbort(ro.first, ro.second, g_u32ABORT);
    });
    handler().setFahrenheit(fahrenheit);
    TDiagnosisValues oValues;
    // The marker shows that the supply voltage is reset even when the read fails; without the
    // reset, 99 would survive into the comparison.
    oValues.m_fSupplyVoltage = 99.0f;
    const bool bResult = handler().readDiagnosisValues(oValues);
    // The unit belongs to the shared handler, so it is put back before any comparison can leave
    // the function.
    handler().setFahrenheit(false);
    m_poSims->with([&] {
        for (const auto& ro : aFailing)
            m_poSim->clearSdoAbort(ro.first, ro.second);
    });
    QCOMPARE(bResult, result);
    QCOMPARE(oValues.m_fControllerTemperature, controller);
    // NaN does not compare equal to itself, so it needs its own check.
    if (std::isnan(board))
        QVERIFY(std::isnan(oValues.m_fOutputBoardTemperature));
    else
        QCOMPARE(oValues.m_fOutputBoardTemperature, board);
    QCOMPARE(oValues.m_fSupplyVoltage, supply);
}

void CTestRyxCommSettings::misfireFlagsFollowTheSecondaryFeature()
{
    CRyx3Handler& ro = handler();
    m_poSims->with([&] {
        m_poSim->setMisfireHistory(0, 0, 0x01);
        m_poSim->setMisfireHistory(0, 4, 0x0E);
        m_poSim->setMisfireHistory(0, 11, 0x08);
    });
    clear();
    TBankOutputFlags oFlags;
    // Stale entries for bank B must be gone after the read, since this controller reports flags
    // for bank A only.
    oFlags.m_aFlagsB = {1, 2, 3};
    QVERIFY(ro.readMisfireFlags(oFlags));
    QCOMPARE(oFlags.m_aFlagsA.size(), 12);
    QVERIFY(oFlags.m_aFlagsB.isEmpty());
    QCOMPARE(int(oFlags.m_aFlagsA[0]), 0x01);
    QCOMPARE(int(oFlags.m_aFlagsA[4]), 0x0E);
    QCOMPARE(int(oFlags.m_aFlagsA[11]), 0x08);
    QCOMPARE(int(oFlags.m_aFlagsA[5]), 0);
    const QStringList aWith = transfers();
    // Each of the 12 outputs takes one read from each of four tables, so 48 in all, walked output
    // by output and not table by table.
    QCOMPARE(aWith.size(), 48);
    QCOMPARE(aWith.mid(0, 4), (QStringList{"r 2714/1", "r 2718/1", "r 271c/1", "r 2720/1"}));
    QCOMPARE(aWith.last(), QString("r 2720/12"));

    // Without secondary voltages the secondary tables are never read and their bits stay clear.
    TFeatureAccess::set(ro, 0x1EF);
    clear();
    const bool bOk = ro.readMisfireFlags(oFlags);
    TFeatureAccess::set(ro, 0x1FF);
    QVERIFY(bOk);
    // Of 0x0E only the two low bits can still be read, leaving 0x02; 0x08 at output 11 disappears
    // entirely.
    QCOMPARE(int(oFlags.m_aFlagsA[4]), 0x02);
    QCOMPARE(int(oFlags.m_aFlagsA[11]), 0);
    const QStringList aWithout = transfers();
    QCOMPARE(aWithout.size(), 24);
    QVERIFY(aWithout.filter("271c").isEmpty() && aWithout.filter("2720").isEmpty());

    // The first failure ends the walk; what was read stays.
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2718, 5, g_u32ABORT); });
    clear();
    QVERIFY(!ro.readMisfireFlags(oFlags));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2718, 5); });
    QCOMPARE(int(oFlags.m_aFlagsA[0]), 0x01);
    // The first four outputs take four reads each, and the fifth is served only from 2714 before
    // 2718/5 is refused: 17 in total.
    QCOMPARE(transfers().size(), 4 * 4 + 1);
}

void CTestRyxCommSettings::scheduleReadings()
{
    CRyx3Handler& ro = handler();
    QString oA;
    QString oB;
    QVERIFY(ro.readScheduleNameA(oA));
    QVERIFY(ro.readScheduleNameB(oB));
    QCOMPARE(oA, QString("Natural gas"));
    QCOMPARE(oB, QString("Biogas"));
    m_poSims->with([&] {
        // An empty name is a successful read and is replaced by the schedule's letter. The 20
        // characters of the other name check that a long one arrives uncut.
        m_poSim->setScheduleName(0, QByteArray());
        m_poSim->setScheduleName(1, QByteArray(20, 'x'));
    });
    QVERIFY(ro.readScheduleNameA(oA));
    QVERIFY(ro.readScheduleNameB(oB));
    QCOMPARE(oA, QString("A"));
    QCOMPARE(oB, QString(20, 'x'));
    // A name that cannot be read is no name, not the schedule's letter.
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2240, 2, g_u32ABORT); });
    QVERIFY(!ro.readScheduleNameB(oB));
    QCOMPARE(oB, QString(20, 'x'));
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2240, 2);
        m_poSim->setScheduleName(0, "Natural gas");
        m_poSim->setScheduleName(1, "Biogas");
    });

    // The limits of the active schedule; schedule B's come from its own object.
    for (TUint8 u8Schedule : {TUint8(1), TUint8(0)}) {
        // The limits depend on the schedule in the handler's live values, so the change must be
        // published and awaited before reading. Starting with schedule 1 makes the first wait a
        // real change.
        m_poSims->with([&] {
            m_poSim->setActiveSchedule(u8Schedule);
            m_poSim->publish();
        });
        QTRY_COMPARE_WITH_TIMEOUT(int(ro.getLiveValues().m_eSchedule), int(u8Schedule), 5000);
        clear();
        TFloat32 f32Min = 1.0f;
        TFloat32 f32Max = 1.0f;
        QVERIFY(ro.readTimingLimits(f32Min, f32Max));
        const QString oIndex = u8Schedule == 1 ? "2240" : "2230";
        QCOMPARE(transfers(), (QStringList{"r " + oIndex + "/3", "r " + oIndex + "/4"}));
        // With 0.02 degrees per unit, schedule B runs from -28 to -12 and schedule A from -30 to
        // -15.
        QCOMPARE(f32Min, u8Schedule == 1 ? -1400 * 0.02f : -1500 * 0.02f);
        QCOMPARE(f32Max, u8Schedule == 1 ? -600 * 0.02f : -750 * 0.02f);
    }
    // Schedule 2 is neither A nor B. The call then succeeds with both limits at 0 and reads
    // nothing from the bus.
    m_poSims->with([&] {
        m_poSim->setActiveSchedule(2);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(int(ro.getLiveValues().m_eSchedule), 2, 5000);
    clear();
    TFloat32 f32Min = 1.0f;
    TFloat32 f32Max = 1.0f;
    QVERIFY(ro.readTimingLimits(f32Min, f32Max));
    QCOMPARE(f32Min, 0.0f);
    QCOMPARE(f32Max, 0.0f);
    QCOMPARE(transfers(), QStringList());
    m_poSims->with([&] {
        m_poSim->setActiveSchedule(0);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(int(ro.getLiveValues().m_eSchedule), 0, 5000);
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2230, 4, g_u32ABORT); });
    QVERIFY(!ro.readTimingLimits(f32Min, f32Max));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2230, 4); });
    // The minimum at sub-index 3 was read before the maximum failed, so it keeps schedule A's
    // -1500 * 0.02.
    QCOMPARE(f32Min, -30.0f);

    TSpeedRange oRange;
    QVERIFY(ro.readSpeedRange(oRange));
    QCOMPARE(oRange.m_u16Speed8, TUint16(1000));
    QCOMPARE(oRange.m_u16Speed9, TUint16(1800));
    TUint uLimits = 0;
    QVERIFY(ro.readSpeedLimits(uLimits));
    // Both speeds share one word: sub-index 9 in the upper 16 bits, sub-index 8 in the lower.
    QCOMPARE(uLimits, 1800u << 16 | 1000u);
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2200, 8, g_u32ABORT); });
    QVERIFY(!ro.readSpeedRange(oRange));
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2200, 8); });
    // Sub-index 9 is read first, so its value is there when sub-index 8 fails, and the other field
    // is cleared.
    QCOMPARE(oRange.m_u16Speed8, TUint16(0));
    QCOMPARE(oRange.m_u16Speed9, TUint16(1800));
}

void CTestRyxCommSettings::inputsAndPickup()
{
    CRyx3Handler& ro = handler();
    TFloat32 f32Value = 0.0f;
    QVERIFY(ro.readAnalogVoltageInput(f32Value));
    // All three inputs are scaled by 0.01, giving 2.5, 12.0 and 40.0.
    QCOMPARE(f32Value, 250 * 0.01f);
    QVERIFY(ro.readAnalogCurrentInput(f32Value));
    QCOMPARE(f32Value, 1200 * 0.01f);
    QVERIFY(ro.readPotentiometerInput(f32Value));
    QCOMPARE(f32Value, 4000 * 0.01f);
    TUint uWord = 0;
    QVERIFY(ro.readPickupInfo(uWord));
    QCOMPARE(uWord, 3u);
    QVERIFY(ro.readPickupStatus(uWord));
    QCOMPARE(uWord, 0x33300000u);
    QCOMPARE(transfers(), (QStringList{"r 2700/9", "r 2700/10", "r 2700/11", "r 2701/1", "r 2701/2"}));

    m_poSims->with([&] {
        m_poSim->setSdoAbort(0x2701, 2, g_u32ABORT);
        m_poSim->setSdoAbort(0x2700, 10, g_u32ABORT);
    });
    // The two kinds of reading treat failure differently: the pickup word is set to 0, while the
    // analog value below keeps what the caller had in it.
    QVERIFY(!ro.readPickupStatus(uWord));
    QCOMPARE(uWord, 0u);
    f32Value = 3.0f;
    QVERIFY(!ro.readAnalogCurrentInput(f32Value));
    QCOMPARE(f32Value, 3.0f);
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2701, 2);
        m_poSim->clearSdoAbort(0x2700, 10);
    });
}

void CTestRyxCommSettings::identificationStopsAtTheFirstFailure()
{
    CRyx3Handler& ro = handler();
    TUint8 au8Value[8] = {};
    QVERIFY(ro.readConfigurationValue3(au8Value));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(au8Value), 8), QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8));
    TUint uVersion = 0;
    QVERIFY(ro.readCoilDataVersion(uVersion));
    QCOMPARE(uVersion, 3u);
    QCOMPARE(ro.readHardwareConfiguration(), 1u << 13);
    QCOMPARE(transfers(), (QStringList{"r 2200/3", "r 2200/32", "r 2fff/2"}));

    m_poSims->with([&] {
        m_poSim->setSdoAbort(0x2FFF, 3, g_u32ABORT);
        m_poSim->setSdoAbort(0x2200, 4, g_u32ABORT);
    });
    TIdentification oId;
    // A nonzero marker, to show that the whole struct is cleared before reading and not only the
    // fields that are reached.
    oId.m_u64BootloaderVersion = 5;
    const bool bId = ro.readIdentification(oId);
    QString oCoil;
    const bool bCoil = ro.readCoilDataName(oCoil);
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2FFF, 3);
        m_poSim->clearSdoAbort(0x2200, 4);
    });
    QVERIFY(!bId);
    // The device id and hardware configuration come before the refused 2fff/3 and are kept.
    // Everything after it stays zero, and the serial number stays empty.
    QCOMPARE(oId.m_u32DeviceId, 1u << 24 | 7u << 8 | 1u);
    QCOMPARE(oId.m_u32HardwareConfiguration, 1u << 13);
    QCOMPARE(oId.m_u64FirmwareVersion, 0ull);
    QCOMPARE(oId.m_u64BootloaderVersion, 0ull);
    QCOMPARE(oId.m_acSerialNumber[0], '\0');
    QVERIFY(!bCoil);
    // On failure the coil name is replaced by the text "error", so callers must look at the return
    // value to tell it from a real name.
    QCOMPARE(oCoil, QString("error"));
}

// Runs with an event loop but without a GUI. The .moc include below is required because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(CTestRyxCommSettings)
#include "tst_ryxcomm_settings.moc"
