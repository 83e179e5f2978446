// A third-generation ignition controller through the device manager on the virtual bus with a simulated
// controller: identity check and its texts, PDO set-up and release, the output layout, live values with
// their scaling, status-word changes and their event-log texts, identification and message access; the demo's
// scripted controller as the panel sees it.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "devicesfixture.h"
#include "simryx3.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;

namespace {

// What reaches a receiver in the GUI thread through the (queued) live-value signals.
struct TReceived
{
    // Grows by one entry per emission, so last() is the newest value and size() tells how many
    // signals came in. The status test relies on the size to prove that nothing was emitted.
    QVector<TUint16> m_au16Speeds;
    QVector<TFloat32> m_af32Global;
    QVector<TDeviceStatus> m_atDeviceStatus;
    QVector<TStatusFlags> m_atStatusFlags;
    QVector<QVector<TFloat32>> m_aaAngles;
    QVector<QVector<TUint16>> m_aaEnergies;
    QVector<QVector<TUint16>> m_aaDurations;
    QVector<QVector<TFloat32>> m_aaVoltages;
    QVector<QVector<TOutputFlags>> m_aaFlags;
};

} // namespace

// The slots run in the order they are declared and build on one another. The layout test adds node
// 30 and sets m_poSim, the live-value test makes the connections whose results the status test
// reads, and the message test leaves an SDO abort set that the next one lifts. Releasing the PDOs
// takes the live values from node 30, and the scripted test removes that node, so these two belong
// at the end.
class CTestRyxCommRyx3 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wrongIdentityIsRefused_data();
    void wrongIdentityIsRefused();
    void controllerComesUpWithItsLayout();
    void liveValuesReachTheSignalsScaled();
    void statusWordsEmitOnChangeAndLogRisingBits();
    void identificationAndMessages();
    void recordReadsBesideOtherTransfersStayWhole();
    void timingLimitsFollowTheActiveSchedule_data();
    void timingLimitsFollowTheActiveSchedule();
    void failedLayoutReadGivesTheDefault();
    void layoutReReadWhileThePagesLookAtIt();
    void loggingSwitchRefusesStartCleanly();
    void anotherDeviceCanBeAddedAndRemoved();
    void releaseMarksEachPdoInvalidThroughItsOwnParameter();
    void scriptedControllerMovesEveryValue();

private:
    CRyx3Handler* handler() const;
    // Builds the start of an event-log line as the panel writes it, with tabs between the fields:
    // device name, node number, text. For "Self test" the result is "RYX3", tab, "30", tab, "Self
    // test". Including the node keeps lines of nodes 41 to 44 and 50 out of the counts.
    QString logOf(const QString& a_oText) const { return QStringLiteral("RYX3\t%1\t").arg(m_u8NODE) + a_oText; }

    static constexpr TUint8 m_u8NODE = 30;
    std::unique_ptr<CPanelBus> m_poBus;
    // Built on the hub of m_poBus, so it is declared after it and is destroyed before it.
    std::unique_ptr<CSimBus> m_poSims;
    // Not owned: it points at the model held by m_poSims and stays null until
    // controllerComesUpWithItsLayout has run. Its use goes through m_poSims->with().
    CSimRyx3* m_poSim = nullptr;
    // Context object of the live-value connections. Signals emitted in another thread are queued
    // to the thread this object lives in, so the lambdas fill m_oGot without a lock.
    QObject m_oReceiver;
    TReceived m_oGot;
};

void CTestRyxCommRyx3::initTestCase()
{
    // Set before the manager, the bus and the first node are there, so that no node of this run
    // starts with another scale.
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    // A failed comparison returns from here, and Qt Test then runs none of the test functions;
    // m_poSims stays null, which the reset in cleanupTestCase copes with.
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
}

void CTestRyxCommRyx3::cleanupTestCase()
{
    // After a full run the last test has already removed node 30, so the result is ignored. The
    // call matters when the run ends earlier or only some of the tests were selected.
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
    // The simulation goes first because it works on the hub that belongs to the bus.
    m_poSims.reset();
    m_poBus.reset();
}

CRyx3Handler* CTestRyxCommRyx3::handler() const
{
    // Looked up afresh at every call, so no test holds a handler beyond the removal of its device.
    // The cast gives null for a device of another class, hence the null check at the start of the
    // tests.
    return qobject_cast<CRyx3Handler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
}

void CTestRyxCommRyx3::wrongIdentityIsRefused_data()
{
    // The columns are plain int and are narrowed to the node, vendor and word types in the test;
    // QFETCH has to name the same types as the columns here.
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");
    // Every row spoils one part of the identity that is accepted elsewhere, vendor 0x4C1 with
    // class 1 in the top byte and model 7 in bits 8 to 15. Here only the vendor differs, and the
    // text shows it as eight hex digits. Each row has a node number of its own, because the
    // simulated controllers of earlier rows stay on the bus.
    QTest::newRow("vendor") << 41 << 0x123 << (1 << 24 | 7 << 8) << "Vendor mismatch. got 00000123";
    // The class sits in the top byte: 2 << 24 is read as class 2, and the text names the expected
    // 1 first and the found 2 second.
    QTest::newRow("class") << 42 << 0x4C1 << (2 << 24 | 7 << 8) << "Class mismatch 1 2";
    // Model number 5 has a name the panel knows, so the text gives RYX4; the number 20 in the next
    // row has none and is printed as a number.
    QTest::newRow("model of another name") << 43 << 0x4C1 << (1 << 24 | 5 << 8) << "RyxDeviceId mismatch. Found RYX4";
    QTest::newRow("unknown model") << 44 << 0x4C1 << (1 << 24 | 20 << 8) << "RyxDeviceId mismatch. Found ID=20";
}

void CTestRyxCommRyx3::wrongIdentityIsRefused()
{
    QFETCH(int, node);
    QFETCH(int, vendor);
    QFETCH(int, word);
    QFETCH(QString, text);
    // The wrong identity is in place before the device is added, so the first identity read
    // already meets it.
    m_poSims->with([&] {
        CSimRyx3& roSim = m_poSims->addModel<CSimRyx3>(TUint8(node));
        roSim.setVendorId(TUint(vendor));
        roSim.setDeviceIdWord(TUint(word));
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // Adding succeeds even with a wrong identity. The check runs later during the bring-up, and
    // its outcome is seen in the event log and the node state only.
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, TUint16(node)), 1)), 0);
    const QString oPrefix = QStringLiteral("RYX3\t%1\t").arg(node);
    QTRY_VERIFY_WITH_TIMEOUT(m_poBus->eventLog().contains(oPrefix + "Device Verification failed"), 20000);
    // Checked without a further wait, so the reason has to be in the log by the time the general
    // failure line is.
    QVERIFY2(m_poBus->eventLog().contains(oPrefix + text), qPrintable(m_poBus->eventLog()));
    // Compares by the order of the bring-up steps: a refused controller must not have got as far
    // as the SDO client step.
    QVERIFY(poManager->getDevice(TUint8(node))->getState() < CNode::eStep_SdoClient);
    // Gives the ignition controller's slot back, which the next row and the next test need for
    // their own node.
    QVERIFY(poManager->removeCANopenDevice(TUint8(node)));
}

void CTestRyxCommRyx3::controllerComesUpWithItsLayout()
{
    // The simulated controller has to be on the bus before the device is added. The pointer is
    // kept for the tests that follow.
    m_poSims->with([&] { m_poSim = &m_poSims->addModel<CSimRyx3>(m_u8NODE); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // Created before the device is added, so that a quick bring-up cannot emit the signal unseen.
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, m_u8NODE), 1)), 0);
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    // The pages know the controller by this interface, so the cast through Qt's meta-object system
    // has to work as well as the one to the concrete class.
    QVERIFY(qobject_cast<IRyxCommunicationHandler*>(poManager->getDevice(m_u8NODE)) != nullptr);
    QCOMPARE(poHandler->getDisplayName(), QString("RYX3 30"));
    QCOMPARE(poHandler->getFeatureFlags(), 0x1FFu);
    QVERIFY(poHandler->isPdoMappingOk());
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
    QCOMPARE(poHandler->getState(), int(CNode::eStep_Operational));

    // The controller's transmit PDOs carry the panel's COB-IDs; rows 9 to 14 those of the next node number.
    m_poSims->with([&] {
        // Sub-index 1 of a transmit PDO's communication parameter holds its COB-ID: 0x180 + 30 =
        // 0x19E. Parameter 0x1808, the ninth row, gets 0x181 + 30 = 0x19F, which is the same base
        // with node number 31.
        QCOMPARE(m_poSim->u32(0x1800, 1), 0x180u + m_u8NODE);
        QCOMPARE(m_poSim->u32(0x1808, 1), 0x181u + m_u8NODE);
        QCOMPARE(m_poSim->u32(0x180D, 1), 0x401u + m_u8NODE);
        // Sub-index 5 is the event timer in milliseconds, so this PDO is sent at least every 25 s.
        QCOMPARE(m_poSim->u32(0x1806, 5), 25000u);
        // Sub-index 3 is the inhibit time in units of 100 microseconds: 2500 stands for a pause of
        // at least 250 ms between two transmissions.
        QCOMPARE(m_poSim->u32(0x1801, 3), 2500u);
        QCOMPARE(m_poSim->u32(0x1A00, 0), 4u);
        // A mapping entry packs index, sub-index and bit length: 0x27000810 is object 0x2700,
        // sub-index 8, with 0x10 = 16 bits. Sub-index 0 above holds the number of mapped objects.
        QCOMPARE(m_poSim->u32(0x1A00, 1), 0x27000810u);
        // 500 ms from the controller's set-up, then the bring-up's own heartbeat time.
        QVERIFY(m_poSim->u32(0x1017, 0) == 500u || m_poSim->u32(0x1017, 0) == 1000u);
    });

    QVERIFY(poHandler->isOutputConfigurationCached());
    TOutputConfiguration oLayout;
    QVERIFY(poHandler->readOutputConfiguration(oLayout));
    QCOMPARE(int(oLayout.m_u8Valid), 1);
    QCOMPARE(int(oLayout.m_u8NamedOutputs), 1);
    QCOMPARE(int(oLayout.m_u8BankMode), 1);
    QCOMPARE(int(oLayout.m_u8OutputsA), 12);
    QCOMPARE(oLayout.m_au8OutputA.size(), 12);
    // Output numbers count from zero, so the twelfth position holds output 11, while the names
    // below count from one: position 0 is Z1 and position 11 is Z12.
    QCOMPARE(int(oLayout.m_au8OutputA[11]), 11);
    QCOMPARE(oLayout.m_af32AngleA[2], 120.0f);
    QCOMPARE(poHandler->getOutputName(0), QString("Z1"));
    QCOMPARE(poHandler->getOutputName(11), QString("Z12"));
    QCOMPARE(poHandler->getOutputLabel(3), QString("<i>Z4</i>"));
    // Takes an output number and returns where it stands: bank 0 is bank A, and the position is
    // the index within it. A number that the layout does not contain, such as 255 below, gives
    // bank -1.
    QCOMPARE(poHandler->findOutput(5).m_iBank, 0);
    QCOMPARE(poHandler->findOutput(5).m_iPosition, 5);
    QCOMPARE(poHandler->findOutput(255).m_iBank, -1);
}

void CTestRyxCommRyx3::liveValuesReachTheSignalsScaled()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    // The lambdas capture this reference to the member, not a local, so the connections may
    // outlive this test; statusWordsEmitOnChangeAndLogRisingBits goes on using them.
    TReceived& ro = m_oGot;
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSpeed, &m_oReceiver,
            [&ro](TUint16 a) { ro.m_au16Speeds.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, &m_oReceiver,
            [&ro](TFloat32 a) { ro.m_af32Global.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateDeviceStatus, &m_oReceiver,
            [&ro](TDeviceStatus a) { ro.m_atDeviceStatus.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateStatusFlags, &m_oReceiver,
            [&ro](TStatusFlags a) { ro.m_atStatusFlags.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesA, &m_oReceiver,
            [&ro](QVector<TFloat32> a) { ro.m_aaAngles.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputA, &m_oReceiver,
            [&ro](QVector<TUint16> a) { ro.m_aaEnergies.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, &m_oReceiver,
            [&ro](QVector<TUint16> a) { ro.m_aaDurations.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, &m_oReceiver,
            [&ro](QVector<TFloat32> a) { ro.m_aaVoltages.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, &m_oReceiver,
            [&ro](QVector<TOutputFlags> a) { ro.m_aaFlags.append(a); });

    m_poSims->with([&] {
        m_poSim->setSpeed(1500);
        // Timing values travel as signed counts of 0.02 degrees. The raw -1 must arrive as -0.02,
        // which also proves that the sign survives the conversion.
        m_poSim->setTimingRaw(7, -1);
        // The raw arguments after the output number are flags, spark duration, energy, angle and
        // secondary voltage. The largest bytes show the scaling without overflow: duration 255 x 5
        // = 1275, energy 255 x 2 = 510, voltage 255 x 0.2 = 51.0. Both results above 255 need the
        // 16-bit type.
        m_poSim->setOutputRaw(0, 0xFF, 255, 255, -1, 255);
        // Output 11 lies in the last group of every array and gets small, distinct values:
        // duration 1 x 5 = 5, energy 2 x 2 = 4, angle 1000 x 0.02 = 20.0, voltage 3 x 0.2 = 0.6.
        m_poSim->setOutputRaw(11, 0x05, 1, 2, 1000, 3);
        m_poSim->publish();
    });
    // The next wait calls last() on these vectors, which is not allowed on an empty one, so
    // something must have arrived in each of them first.
    QTRY_VERIFY_WITH_TIMEOUT(!ro.m_au16Speeds.isEmpty() && !ro.m_aaAngles.isEmpty() && !ro.m_aaEnergies.isEmpty()
                                 && !ro.m_aaDurations.isEmpty() && !ro.m_aaVoltages.isEmpty()
                                 && !ro.m_aaFlags.isEmpty() && !ro.m_af32Global.isEmpty(),
                             5000);
    // Wait for the second group of every array as well (a later PDO of the same publication).
    QTRY_VERIFY_WITH_TIMEOUT(ro.m_aaAngles.last().at(11) != 0.0f && ro.m_aaEnergies.last().at(11) == 4
                                 && ro.m_aaDurations.last().at(11) == 5 && ro.m_aaFlags.last().at(11) == 0x05
                                 && ro.m_aaVoltages.last().at(11) != 0.0f,
                             5000);
    QCOMPARE(ro.m_au16Speeds.last(), TUint16(1500));
    QCOMPARE(ro.m_af32Global.last(), -0.02f);
    QCOMPARE(ro.m_aaAngles.last().size(), 12);
    QCOMPARE(ro.m_aaAngles.last().at(0), -0.02f);
    QCOMPARE(ro.m_aaAngles.last().at(11), 20.0f);
    QCOMPARE(ro.m_aaEnergies.last().at(0), TUint16(510));
    QCOMPARE(ro.m_aaDurations.last().at(0), TUint16(1275));
    QVERIFY(qFuzzyCompare(ro.m_aaVoltages.last().at(0), 51.0f));
    QVERIFY(qFuzzyCompare(ro.m_aaVoltages.last().at(11), 0.6f));
    // 0xFF was sent, but only the lower four bits are output flags; the upper four are masked off.
    QCOMPARE(int(ro.m_aaFlags.last().at(0)), 0x0F);

    // The snapshot has to hold the same scaled values as the signals. Bank B stays empty, since
    // the layout of this controller has outputs in bank A only.
    const TLiveValues oLive = poHandler->getLiveValues();
    QCOMPARE(oLive.m_u16Speed, TUint16(1500));
    QCOMPARE(oLive.m_f32GlobalTimingPoint, -0.02f);
    QCOMPARE(oLive.m_oBankA.m_au16Energies.at(0), TUint16(510));
    QCOMPARE(oLive.m_oBankA.m_af32FiringAngles.size(), 12);
    QVERIFY(oLive.m_oBankB.m_af32FiringAngles.isEmpty());
    QCOMPARE(poHandler->getIgnitionOutputFlags().m_aFlagsA.at(11), TOutputFlags(0x05));
}

void CTestRyxCommRyx3::statusWordsEmitOnChangeAndLogRisingBits()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    TReceived& ro = m_oGot;
    // Self test and a status alert rise; the same words published twice more change nothing.
    m_poSims->with([&] {
        // Bit 40 lies above what the panel keeps of the status word: 0x9 arrives, with bit 3 as
        // the self test. The alert travels in the other word and shows up there as 0x8.
        m_poSim->setDeviceStatus(0x9 | 1ull << 40);
        m_poSim->setAlert(true);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!ro.m_atDeviceStatus.isEmpty() && ro.m_atDeviceStatus.last() == 0x9
                                 && !ro.m_atStatusFlags.isEmpty() && ro.m_atStatusFlags.last() == 0x8,
                             5000);
    // The counts are taken once both words have arrived; from here on an additional entry means an
    // emission without a change.
    const int iDevice = ro.m_atDeviceStatus.size();
    const int iFlags = ro.m_atStatusFlags.size();
    const int iSpeeds = ro.m_au16Speeds.size();
    for (int i = 0; i < 2; ++i)
        m_poSims->with([&] { m_poSim->publish(); });
    // The speed is emitted with every publication even if it is unchanged, so two more entries
    // prove that both repeats have reached the panel.
    QTRY_VERIFY_WITH_TIMEOUT(ro.m_au16Speeds.size() >= iSpeeds + 2, 5000);
    // The wait above ends at the second speed value. This pause still runs the event loop, so a
    // status signal queued behind it would be delivered and spoil the counts below.
    QTest::qWait(100);
    QCOMPARE(ro.m_atDeviceStatus.size(), iDevice);
    QCOMPARE(ro.m_atStatusFlags.size(), iFlags);
    QCOMPARE(poHandler->getDeviceStatus(), TDeviceStatus(0x9));
    QCOMPARE(poHandler->getStatusFlags(), TStatusFlags(0x8));
    QCOMPARE(m_poBus->eventLog().count(logOf("Self test")), 1);
    QCOMPARE(m_poBus->eventLog().count(logOf("Status Alert")), 1);

    // Another word with the bit still set logs nothing; a newly risen bit logs its own text. (A bit that rises
    // again soon after is folded by the event log into its repeat count, so it is not counted here.)
    m_poSims->with([&] {
        m_poSim->setDeviceStatus(0xB);
        m_poSim->publish();
    });
    // Each word is awaited before the next is published. Otherwise a word could be replaced before
    // it was seen, and the rise of a bit would go missing or fall together with another.
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), TDeviceStatus(0xB), 5000);
    m_poSims->with([&] {
        // Bit 3 falls and bit 10 rises: 0x1 | 0x400 = 0x401. Bit 10 is the one that logs "System
        // error".
        m_poSim->setDeviceStatus(0x1 | 1ull << 10);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), TDeviceStatus(0x401), 5000);
    m_poSims->with([&] {
        // Bit 3 rises again while bit 10 stays set (0x409), so "System error" must still stand in
        // the log just once.
        m_poSim->setDeviceStatus(0x9 | 1ull << 10);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), TDeviceStatus(0x409), 5000);
    QTRY_COMPARE(m_poBus->eventLog().count(logOf("System error")), 1);
}

void CTestRyxCommRyx3::identificationAndMessages()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    TIdentification oId;
    QVERIFY(poHandler->readIdentification(oId));
    // The word from the identity check with its lowest byte filled as well: class 1, model 7 and 1
    // make 0x01000701.
    QCOMPARE(oId.m_u32DeviceId, 1u << 24 | 7u << 8 | 1u);
    QCOMPARE(oId.m_u32HardwareConfiguration, 1u << 13);
    QCOMPARE(oId.m_u64FirmwareVersion, 0x0003000200010004ull);
    QCOMPARE(QString::fromLatin1(oId.m_acSerialNumber), QString("R3-2026-0042"));
    QCOMPARE(QString::fromLatin1(oId.m_acOutputBoardSerialNumber), QString("OB-4711"));
    QString oCoil;
    QVERIFY(poHandler->readCoilDataName(oCoil));
    QCOMPARE(oCoil, QString("Coil Q12"));

    // Forty bytes do not fit the four data bytes of an expedited SDO and need a segmented
    // transfer, while the three bytes of the second record do fit, so both kinds of answer are
    // read.
    const QByteArray oFirst(40, 'a');
    const QByteArray oSecond("\x01\x02\x03", 3);
    m_poSims->with([&] {
        // The log starts at entry number 5, so the two records are entries 5 and 6.
        m_poSim->setMessageLog({oFirst, oSecond}, 5);
        m_poSim->setStatusMessage(0x0203, QByteArray("status"));
    });
    TUint uRange = 0;
    QVERIFY(poHandler->readMessageLogRange(uRange));
    // The upper half holds the first entry number, the lower half the number after the last: two
    // records from 5 on give 5 and 7.
    QCOMPARE(uRange, 5u << 16 | 7u);
    QCOMPARE(poHandler->readMessageLogEntry(5), oFirst);
    QCOMPARE(poHandler->readMessageLogEntry(6), oSecond);
    const QVector<TUint> auCodes = poHandler->readStatusCodes();
    QCOMPARE(auCodes.size(), 5);
    // The high byte of a status code selects the word and the low byte the bit: 0x0203 is word 2,
    // bit 3, so the entry at index 2 is 1 << 3.
    QCOMPARE(auCodes.at(2), 1u << 3);
    QCOMPARE(poHandler->readStatusMessage(0x0203), QByteArray("status"));
    // 0x06020000 is the CANopen abort code for an object that does not exist. With one of the
    // reads aborted, the whole list comes back empty, not in part.
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2F91, 4, 0x06020000); });
    QVERIFY(poHandler->readStatusCodes().isEmpty());
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2F80, 4, 0x06020000); });
    QVERIFY(poHandler->readMessageLogEntry(5).isEmpty());
    // Cleared so that the comparison below cannot pass on the value of the earlier read. The range
    // uses sub-index 2 and still works while the record data at sub-index 4 is aborted.
    uRange = 0;
    QVERIFY(poHandler->readMessageLogRange(uRange));
    QCOMPARE(uRange, 5u << 16 | 7u);
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2F80, 2, 0x06020000); });
    QVERIFY(!poHandler->readMessageLogRange(uRange));
    // Only the abort of the range is lifted here; the one on sub-index 4 remains until the next
    // test clears it.
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2F80, 2); });
}

// The message log's reading, its range poll and the status page ask the same controller from threads of their
// own: every record comes back whole and is the one that was selected.
void CTestRyxCommRyx3::recordReadsBesideOtherTransfersStayWhole()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    QList<QByteArray> aRecords;
    // Six records of 30, 45, 60, 75, 90 and 105 bytes, each filled with a letter of its own. A
    // record that is cut short, mixed with another or taken from the wrong entry differs in length
    // or content.
    for (int i = 0; i < 6; ++i)
        aRecords.append(QByteArray(30 + 15 * i, char('a' + i)));
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(0x2F80, 4);
        m_poSim->setMessageLog(aRecords, 100);
        m_poSim->setStatusMessage(0x0102, QByteArray("status"));
    });
    // Three threads count their mismatches here. The Qt Test macros are left to the test's own
    // thread, which compares the sum after the joins.
    std::atomic<int> iWrong{0};
    const auto fnEntries = [&](int a_iOffset) {
        for (int i = 0; i < 40; ++i) {
            // The readers start at offsets 0 and 3, so at the same step they want different
            // records; at step 4, for example, one asks for entry 104 and the other for entry 101.
            const int iEntry = (a_iOffset + i) % aRecords.size();
            if (poHandler->readMessageLogEntry(TUint16(100 + iEntry)) != aRecords.at(iEntry))
                ++iWrong;
        }
    };
    std::thread oOtherEntries(fnEntries, 3);
    std::thread oOthers([&] {
        for (int i = 0; i < 40; ++i) {
            TUint uRange = 0;
            // Six records from entry 100 on end at 106, again one past the last.
            if (!poHandler->readMessageLogRange(uRange) || uRange != (100u << 16 | 106u))
                ++iWrong;
            if (poHandler->readStatusMessage(0x0102) != QByteArray("status"))
                ++iWrong;
        }
    });
    fnEntries(0);
    // Both threads use locals by reference and must be joined before the function is left. No
    // check that may return early can stand between their start and this point, since destroying a
    // running std::thread ends the program.
    oOtherEntries.join();
    oOthers.join();
    QCOMPARE(iWrong.load(), 0);
}

void CTestRyxCommRyx3::timingLimitsFollowTheActiveSchedule_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::newRow("A") << 0 << -30.0f << -15.0f;
    QTest::newRow("B") << 1 << -28.0f << -12.0f;
    // Schedule 2 is neither A nor B; the limits must then be those of schedule A, -30 and -15
    // degrees.
    QTest::newRow("neither reads A") << 2 << -30.0f << -15.0f;
}

void CTestRyxCommRyx3::timingLimitsFollowTheActiveSchedule()
{
    QFETCH(int, schedule);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    m_poSims->with([&] {
        m_poSim->setActiveSchedule(TUint8(schedule));
        m_poSim->publish();
    });
    // The limits depend on the schedule the panel has received, so they are read only after the
    // new one has arrived; otherwise the values of the previous row could come back.
    QTRY_COMPARE_WITH_TIMEOUT(int(poHandler->getLiveValues().m_eSchedule), schedule, 5000);
    TFloat32 f32Min = 0.0f;
    TFloat32 f32Max = 0.0f;
    QVERIFY(poHandler->readMinimalTiming(f32Min));
    QVERIFY(poHandler->readMaximalTiming(f32Max));
    QCOMPARE(f32Min, minimum);
    QCOMPARE(f32Max, maximum);
}

void CTestRyxCommRyx3::failedLayoutReadGivesTheDefault()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    // A configuration change drops the cached layout and starts the re-read timer.
    m_poSims->with([&] {
        // Bit 2 reports the configuration change; bit 0 stays set as before, which makes 0x5.
        m_poSim->setDeviceStatus(0x5);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), 5000);
    QVERIFY(poHandler->reinitialisationTimer()->isActive());
    // Stopped so that the timer cannot start a re-read in the middle of the following steps; the
    // test calls them itself.
    poHandler->reinitialisationTimer()->stop();

    m_poSims->with([&] { m_poSim->setSdoAbort(0x2FFF, 2, 0x06020000); });
    TOutputConfiguration oLayout;
    // A failed read returns false and yet fills the structure with a usable default of twelve
    // outputs, marked by m_u8Valid = 0. It is not cached, so the default cannot pass for the
    // controller's own layout later.
    QVERIFY(!poHandler->readOutputConfiguration(oLayout));
    QVERIFY(!poHandler->isOutputConfigurationCached());
    QCOMPARE(int(oLayout.m_u8Valid), 0);
    QCOMPARE(int(oLayout.m_u8NamedOutputs), 0);
    QCOMPARE(int(oLayout.m_u8OutputsA), 12);
    QCOMPARE(oLayout.m_af32AngleA.last(), 240.0f);
    // Without a layout from the controller the name is made of the bank letter and the position
    // counted from one: position 2 gives A3, where the controller's own name is Z3. Outputs cannot
    // be located either, hence bank -1 below.
    QCOMPARE(poHandler->getOutputName(2), QString("A3"));
    QCOMPARE(poHandler->findOutput(2).m_iBank, -1);
    // The bring-up step goes on regardless and leaves the re-read to the timer.
    QVERIFY(poHandler->readConfiguration());
    QVERIFY(poHandler->reinitialisationTimer()->isActive());
    poHandler->reinitialisationTimer()->stop();

    // While the controller still reports an unsettled configuration, the re-read waits for the next round.
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2FFF, 2); });
    // The abort is gone, so a read would succeed now, but the status is still 0x5. The call
    // therefore only starts the timer again and leaves the cache empty.
    poHandler->reinitializeConfig();
    QVERIFY(!poHandler->isOutputConfigurationCached());
    QVERIFY(poHandler->reinitialisationTimer()->isActive());
    poHandler->reinitialisationTimer()->stop();

    // Settled: the layout is read again beside the GUI thread and cached; no further round.
    m_poSims->with([&] {
        m_poSim->setDeviceStatus(0x1);
        m_poSim->publish();
    });
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), TDeviceStatus(0x1), 5000);
    // Stopped once more, so that the direct call below is what triggers the re-read and the check
    // for an inactive timer afterwards means something.
    poHandler->reinitialisationTimer()->stop();
    poHandler->reinitializeConfig();
    // The call returns before the layout is there, because the reading takes place in a worker;
    // the cache flag is the sign that it has finished.
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), 5000);
    QVERIFY(!poHandler->reinitialisationTimer()->isActive());
    QCOMPARE(poHandler->getOutputName(2), QString("Z3"));
}

void CTestRyxCommRyx3::layoutReReadWhileThePagesLookAtIt()
{
    // The re-read after a configuration change runs in the bring-up worker while the pages keep asking for
    // names and positions in the GUI thread (run under the thread sanitizer, a shared layout is reported).
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    QTimer* poTimer = poHandler->reinitialisationTimer();
    // start(1) below changes the interval of the timer for good, so the original one is kept and
    // put back at the end.
    const int iInterval = poTimer->interval();
    for (int iRound = 0; iRound < 3; ++iRound) {
        m_poSims->with([&] {
            m_poSim->setDeviceStatus(0x5);
            m_poSim->publish();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), 5000);
        m_poSims->with([&] {
            m_poSim->setDeviceStatus(0x1);
            m_poSim->publish();
        });
        QTRY_COMPARE_WITH_TIMEOUT(poHandler->getDeviceStatus(), TDeviceStatus(0x1), 5000);
        // One millisecond instead of the usual interval: the re-read starts almost as soon as
        // events are processed and runs while the loop below is asking for names.
        poTimer->start(1);
        QElapsedTimer oClock;
        oClock.start();
        int iLooks = 0;
        // The limit of ten seconds only ends the loop; the check after it then fails if the layout
        // has still not been cached.
        while (!poHandler->isOutputConfigurationCached() && oClock.elapsed() < 10000) {
            for (int k = 0; k < 12; ++k) {
                // A name must be there at any moment, the default one while the cache is empty and
                // the controller's one afterwards. Which of the two comes back is open during the
                // re-read.
                QVERIFY(!poHandler->getOutputName(k).isEmpty());
                // The result is dropped on purpose. The position may or may not be known at this
                // moment; what counts is reading the layout beside the worker.
                poHandler->findOutput(TUint8(k));
            }
            poHandler->getDefaultOutputName(3);
            ++iLooks;
            // The timer fires in this thread and only while events are processed; without this
            // call the re-read would not start and the loop would run into its limit.
            QCoreApplication::processEvents();
        }
        // On a loaded machine the re-read may already have ended before the first look; the round then only
        // checks the result.
        Q_UNUSED(iLooks);
        QVERIFY(poHandler->isOutputConfigurationCached());
        QCOMPARE(poHandler->getOutputName(2), QString("Z3"));
        QCOMPARE(poHandler->findOutput(5).m_iPosition, 5);
    }
    poTimer->stop();
    poTimer->setInterval(iInterval);
}

void CTestRyxCommRyx3::loggingSwitchRefusesStartCleanly()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    // The controller does not grant the start of logging, and the call must report that as false.
    // The log text is awaited because it can appear after the call has returned.
    QVERIFY(!poHandler->switchLogging(2));
    QTRY_VERIFY(m_poBus->eventLog().contains(logOf("Try to activate logging was refused.")));
    QVERIFY(poHandler->switchLogging(1));
    QTRY_VERIFY(m_poBus->eventLog().contains(logOf("Try to deactivate logging was successful.")));
    // A refused request other than 2 is worded as a deactivation, so 3 gives "deactivate" with
    // "refused".
    QVERIFY(!poHandler->switchLogging(3));
    QTRY_VERIFY(m_poBus->eventLog().contains(logOf("Try to deactivate logging was refused.")));
    // No start was granted, so there must be no start time, not even a default one that looks
    // valid.
    QVERIFY(!poHandler->getLoggingStartTime().isValid());
}

void CTestRyxCommRyx3::anotherDeviceCanBeAddedAndRemoved()
{
    // The stack reset for a new device releases the controller's PDOs again with the stack locked; that
    // second release must not start a transfer.
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // Measures adding and removing together. A transfer begun under the lock would have to wait
    // for an answer, and the limit of three seconds makes that visible.
    QElapsedTimer oTimer;
    oTimer.start();
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, 15), 1)), 0);
    QVERIFY(poManager->removeCANopenDevice(15));
    QVERIFY(oTimer.elapsed() < 3000);
    QVERIFY(handler() != nullptr);
    // The reset released the PDOs of the ignition controller; they have to be registered again
    // afterwards, or its live values would stop for good.
    QVERIFY(!handler()->getRegisteredCOBs().isEmpty());
}

void CTestRyxCommRyx3::releaseMarksEachPdoInvalidThroughItsOwnParameter()
{
    CRyx3Handler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    // Makes sure that there is something to release; otherwise the empty list below would prove
    // nothing.
    QVERIFY(!poHandler->getRegisteredCOBs().isEmpty());
    poHandler->releasePdos();
    QVERIFY(poHandler->getRegisteredCOBs().isEmpty());
    m_poSims->with([&] {
        for (unsigned int uRow = 0; uRow < CRyx3CommunicationHandler::m_uPDO_ROWS; ++uRow) {
            const TUint16 u16Comm = CRyx3CommunicationHandler::m_RemotePdoTab[uRow].m_u16CommIndex;
            // Row n belongs to parameter 0x1800 + n. With a shared index, the rows would overwrite
            // one another and only one PDO would be switched off.
            QCOMPARE(u16Comm, TUint16(0x1800 + uRow));
            const TUint uCob = CRyx3CommunicationHandler::m_LocalPdoTab[uRow].m_u32CobId + m_u8NODE;
            // Bit 31 of the COB-ID entry marks a PDO as not valid; the identifier itself is kept.
            // For the first row this gives 0x180 + 30 = 0x19E and with the bit 0x8000019E.
            QCOMPARE(m_poSim->u32(u16Comm, 1), uCob | 0x80000000u);
        }
    });
}

void CTestRyxCommRyx3::scriptedControllerMovesEveryValue()
{
    constexpr TUint8 u8Node = 50;
    CSimRyx3* poSim = nullptr;
    m_poSims->with([&] {
        poSim = &m_poSims->addModel<CSimRyx3>(u8Node);
        poSim->setScripted(true);
    });
    // The panel has one slot for an ignition controller.
    CDeviceManager* poManager = CDeviceManager::getInstance();
    poManager->removeCANopenDevice(m_u8NODE);
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, u8Node), 1)), 0);
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(u8Node));
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poHandler), 30000);
    // A local context: the connection ends with this function, so the lambda cannot count into
    // iLastRows after that variable is gone.
    QObject oContext;
    int iLastRows = 0; // rows 13 and 14 carry the voltages, the last of a publication
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, &oContext, [&] { ++iLastRows; });
    // Moves the script on second by second. After each step it waits for two voltage signals, the
    // last of a publication, so the callback sees the values of that second complete. A failed
    // wait returns from this lambda only, so the test goes on with the failure recorded.
    const auto runFor = [&](int a_iSeconds, const std::function<void()>& a_oEachSecond) {
        for (int i = 0; i < a_iSeconds; ++i) {
            const int iBefore = iLastRows;
            m_poSims->with([&] { poSim->advance(1000); });
            QTRY_VERIFY_WITH_TIMEOUT(iLastRows >= iBefore + 2, 5000);
            a_oEachSecond();
        }
    };

    // Ninety seconds of the script: every value the pages show moves at some time.
    enum { eGlobal, eBase, eSpeedCurve, eVoltage, eCurrent, ePotentiometer, eCorrection, eMin, eMax, eAverage };
    QVector<bool> abTimingMoved(10, false);
    QSet<int> oSchedules;
    int iStatusSeen = 0;
    int iFlagsSeen = 0;
    int iOutputFlagsSeen = 0;
    float f32LatestGlobal = 0.0f;
    // Ten seconds of a running engine, while the misfire is not shown: the energy and diagnosis pages' values and
    // the potentiometer correction each take more than one value.
    int iSecond = 0;
    QSet<QVector<TUint16>> oDurations;
    QSet<QVector<TUint16>> oEnergies;
    QSet<float> oControllerTemperatures;
    QSet<float> oBoardTemperatures;
    QSet<float> oSupplyVoltages;
    QSet<TUint> oControllerSeconds;
    QSet<float> oPotentiometerTimings;
    runFor(90, [&] {
        // Ten samples, seconds 25 to 34. The counter goes up once per callback, whether or not the
        // SDO reads inside succeed.
        if (iSecond >= 25 && iSecond < 35) {
            const TLiveValues oLive = poHandler->getLiveValues();
            oDurations.insert(oLive.m_oBankA.m_au16SparkDurations);
            oEnergies.insert(oLive.m_oBankA.m_au16Energies);
            oPotentiometerTimings.insert(oLive.m_f32PotentiometerTiming);
            TDiagnosisValues oDiagnosis;
            TOperatingHours oHours;
            // Values are taken only if both reads succeed. A failed one leaves a gap in
            // oControllerSeconds, and the later comparison with exactly ten entries reports it.
            if (poHandler->readDiagnosisValues(oDiagnosis) && poHandler->readOperatingHours(oHours)) {
                oControllerTemperatures.insert(oDiagnosis.m_fControllerTemperature);
                oBoardTemperatures.insert(oDiagnosis.m_fOutputBoardTemperature);
                oSupplyVoltages.insert(oDiagnosis.m_fSupplyVoltage);
                oControllerSeconds.insert(oHours.m_u32ControllerSeconds);
            }
        }
        ++iSecond;
        const TLiveValues o = poHandler->getLiveValues();
        // The ten values stand in the order of the enumeration above, so index i in abTimingMoved
        // is the value of that name.
        const float af32[10] = {o.m_f32GlobalTimingPoint, o.m_f32BaseTiming,          o.m_f32SpeedCurveTiming,
                                o.m_f32AnalogVoltageTiming, o.m_f32AnalogCurrentTiming, o.m_f32PotentiometerTiming,
                                o.m_f32TimingCorrection,  o.m_f32MinimalTiming,       o.m_f32MaximalTiming,
                                o.m_f32AverageTiming};
        for (int i = 0; i < 10; ++i)
            abTimingMoved[i] = abTimingMoved[i] || af32[i] != 0.0f;
        oSchedules.insert(int(o.m_eSchedule));
        // Bits are collected over the whole run, since they need not be set at the same time; a
        // misfire, for instance, shows only for a while.
        iStatusSeen |= poHandler->getDeviceStatus();
        iFlagsSeen |= poHandler->getStatusFlags();
        for (TOutputFlags t : poHandler->getIgnitionOutputFlags().m_aFlagsA)
            iOutputFlagsSeen |= t;
        // Overwritten every second, so after the run it holds the global timing of the last
        // publication, the one the firing angles below come from.
        f32LatestGlobal = o.m_f32GlobalTimingPoint;
    });
    QCOMPARE(abTimingMoved, QVector<bool>(10, true));
    QVERIFY2(oDurations.size() > 1, "spark durations");
    QVERIFY2(oEnergies.size() > 1, "spark energies");
    QVERIFY2(oControllerTemperatures.size() > 1, "controller temperature");
    QVERIFY2(oBoardTemperatures.size() > 1, "output board temperature");
    QVERIFY2(oSupplyVoltages.size() > 1, "supply voltage");
    // The potentiometer's correction follows its input, which wanders.
    QVERIFY2(oPotentiometerTimings.size() > 1, "potentiometer correction");
    // The controller's operating time counts a second each simulated second.
    QCOMPARE(oControllerSeconds.size(), 10);
    for (float f32 : oControllerTemperatures + oBoardTemperatures)
        QVERIFY2(f32 > 35.0f && f32 < 45.0f, qPrintable(QString::number(f32)));
    for (float f32 : oSupplyVoltages)
        QVERIFY2(f32 > 23.0f && f32 < 25.0f, qPrintable(QString::number(f32)));
    // Each output fires at an angle of its own, a tenth of a degree at least from any other, and together they
    // keep the global timing as their mean.
    QVector<TFloat32> af32Angles = poHandler->getLiveValues().m_oBankA.m_af32FiringAngles;
    QCOMPARE(af32Angles.size(), CSimRyx3::m_iOUTPUTS);
    const float f32Mean = std::accumulate(af32Angles.cbegin(), af32Angles.cend(), 0.0f) / af32Angles.size();
    QVERIFY2(std::fabs(f32Mean - f32LatestGlobal) < 0.1f,
             qPrintable(QStringLiteral("%1 against %2").arg(f32Mean).arg(f32LatestGlobal)));
    // Once sorted, the closest angles are neighbours, so eleven differences cover every pair of
    // the twelve outputs.
    std::sort(af32Angles.begin(), af32Angles.end());
    for (int i = 1; i < af32Angles.size(); ++i)
        QVERIFY2(af32Angles[i] - af32Angles[i - 1] >= 0.1f,
                 qPrintable(QStringLiteral("%1 and %2").arg(af32Angles[i - 1]).arg(af32Angles[i])));
    QVERIFY2(af32Angles.last() - af32Angles.first() > 2.5f, qPrintable(QString::number(af32Angles.first())));
    // A gas engine fires before top dead centre.
    QVERIFY2(f32LatestGlobal < -15.0f && f32LatestGlobal > -30.0f, qPrintable(QString::number(f32LatestGlobal)));
    QVERIFY(poHandler->getLiveValues().m_f32BaseTiming < 0.0f);
    QCOMPARE(oSchedules, (QSet<int>{eSchedule_A, eSchedule_B}));
    QCOMPARE(iStatusSeen & 0x23, 0x23);   // ready, pickup synchronised, firing detected
    // 0x1E00 is the four misfire bits 9 to 12, and 0x28 is bit 5 for the enabled ignition and bit
    // 3 for the alert.
    QCOMPARE(iFlagsSeen & 0x1E28, 0x1E28); // misfire detection of all four kinds, ignition enabled, alert
    // Compared without a mask: the flag for an open secondary must appear during the run, and no
    // other output flag may.
    QCOMPARE(iOutputFlagsSeen, int(CRyxCommonHandler::m_u16SECONDARY_OPEN));

    // A self test sets its bit while it runs; its rise is logged.
    const QString oSelfTest = QStringLiteral("RYX3\t%1\tSelf test").arg(u8Node);
    // Counted beforehand, so that the check looks at the one additional entry and not at what the
    // script may have logged already.
    const int iLogged = m_poBus->eventLog().count(oSelfTest);
    QVERIFY(poHandler->runSelfTest(true, 255, 10));
    // The changed status reaches the panel with a publication, so the script is moved on by a
    // second, here and after the end of the self test.
    runFor(1, [] {});
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->getDeviceStatus() & 0x08, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_poBus->eventLog().count(oSelfTest), iLogged + 1, 5000);
    QVERIFY(poHandler->runSelfTest(false, 255, 0));
    runFor(1, [] {});
    QTRY_VERIFY_WITH_TIMEOUT(!(poHandler->getDeviceStatus() & 0x08), 5000);
    QVERIFY(poManager->removeCANopenDevice(u8Node));
}

// Runs on a QCoreApplication: queued signals and timers get their event loop, but no display is
// needed.
QTEST_GUILESS_MAIN(CTestRyxCommRyx3)
#include "tst_ryxcomm_ryx3.moc"
