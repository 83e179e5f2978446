// A knock controller through the device manager on the virtual bus with a simulated controller: identity and
// type object, status edges with their event-log texts and output requests, scaled values and masks, options,
// and a recording made from live values.
#include "communication/CANopen/brisol/brisolcommunicationhandler.h"
#include "communication/devicemanager.h"
#include "communication/digitaloutputhandler.h"
#include "communication/digitaloutputvirtual.h"
#include "communication/logger/brisollogger.h"
#include "builtintranslation.h"
#include "devicesfixture.h"
#include "simknock.h"
#include "cardfixture.h"

#include "platform/storedfile.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NCommunication::NDigitalIO::CDigitalOutputHandler;
using NSimCanOpen::CSimKnock;

namespace {

// Stands in for a real output: the output handler switches it through activate() and the tests
// read m_bOn. init() reports success because there is no hardware to open.
class CFakeOutput : public NCommunication::NDigitalIO::CDigitalOutputVirtual
{
public:
    bool init() override { return true; }
    bool isActive() override { return m_bOn; }
    void activate(bool a_bOn) override { m_bOn = a_bOn; }
    bool m_bOn = false;
};

// What reached a receiver in the GUI thread.
struct TReceived
{
    QVector<QVector<double>> m_aaIntensities;
    QVector<TUint8> m_au8Status;
    QVector<TFloat32> m_af32Analog;
    QVector<uint32_t> m_auUsed;
    QVector<uint32_t> m_auBad;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and these tests rely on it.
// controllerComesUp adds the 16-sensor controller, connects the receiver and sets m_poSim. The bus
// tests that follow share its handler and therefore put back the options and end the recordings
// they start. twentySensorMasksTakeTheHighByte removes that controller, so a test that needs it
// has to be declared before that one. A later slot run alone finds no handler.
class CTestKnockBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wrongIdentityIsRefused_data();
    void wrongIdentityIsRefused();
    void controllerComesUp();
    void valuesAreScaledAndMasksReversed();
    void statusBitGivesItsTextOnce_data();
    void statusBitGivesItsTextOnce();
    void outputsFollowTheOptions();
    void tripInversionMakesTheFallingEdgeTheShutdown();
    void statusNoticeComesWithItsOutputs();
    void optionStringSetsOptions();
    void recordingWritesTheLiveValues();
    void loggingIsRefusedWhenRunningOrWithoutLogger();
    void fullCardIsRecordedOnceSpaceReturns_data();
    void fullCardIsRecordedOnceSpaceReturns();
    void cardRemovalCountsTheLinesItDrops();
    void endOnAFullCardGivesTheReason_data();
    void endOnAFullCardGivesTheReason();
    void recordingEntriesInThePanelsLanguage_data();
    void recordingEntriesInThePanelsLanguage();
    void twentySensorMasksTakeTheHighByte();
    void kdxPassesWithoutAProductCode();

private:
    CBrisolCommunicationHandler* handler(TUint8 a_u8Node = m_u8NODE) const;
    CSimKnock& bringUp(TUint8 a_u8Node, NConfig::eDeviceType a_eType, CSimKnock::EType a_eSim);
    // A line of the event log holds device name, node and text parted by tabs: Brisol16, 40,
    // EEPROM fault. The name is fixed, so this fits the controller on m_u8NODE and not the other
    // types.
    QString logOf(const QString& a_oText) const { return QStringLiteral("Brisol16\t%1\t").arg(m_u8NODE) + a_oText; }
    // Changes the controller and sends its four PDOs.
    void publish(const std::function<void(CSimKnock&)>& a_oChange, CSimKnock* a_poSim = nullptr);
    int count(const QString& a_oText) const { return m_poBus->eventLog().count(a_oText); }

    // The 20-sensor controller and the KDX take the next two numbers; the refused controllers use
    // 50 to 52, away from these.
    static constexpr TUint8 m_u8NODE = 40;
    // Declared before m_poSims, which is built on this bus's hub: members are destroyed in reverse
    // order, so the simulated bus goes first even if cleanupTestCase did not run.
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    // The 16-sensor model inside m_poSims, set by controllerComesUp. publish() falls back on it
    // when no model is given and must not be called that way earlier.
    CSimKnock* m_poSim = nullptr;
    // Context object of the connections. It lives in the test's thread, so signals given in the
    // bus thread are queued to it and m_oGot is touched by one thread alone, without a lock. They
    // arrive only while the test runs its event loop, as QTRY and qWait do.
    QObject m_oReceiver;
    TReceived m_oGot;
    CFakeOutput m_oWarning;
    CFakeOutput m_oError;
    // The outputs as they were when a status notice was given.
    struct TSeen
    {
        int m_iStatus;
        bool m_bWarning;
        bool m_bError;
    };
    QMutex m_oSeenLock;
    QVector<TSeen> m_aoSeen;
};

void CTestKnockBus::initTestCase()
{
    // Node times shrink to a fiftieth. A test that waits for one of them has to apply the same
    // factor, as the full-card test does with the retry time.
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    CDigitalOutputHandler::getInstance()->setOutputs(&m_oWarning, &m_oError);
    CDigitalOutputHandler::getInstance()->setEnabled(true);
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
}

void CTestKnockBus::cleanupTestCase()
{
    // Normally the tests have removed both nodes by now; after a failed test one may still be up.
    // Devices leave while the bus still exists, then the outputs are withdrawn, and the simulated
    // bus goes before the hub it uses.
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE + 1);
    CDigitalOutputHandler::getInstance()->setOutputs(nullptr, nullptr);
    m_poSims.reset();
    m_poBus.reset();
}

CBrisolCommunicationHandler* CTestKnockBus::handler(TUint8 a_u8Node) const
{
    // Null when the node's device is of another kind: qobject_cast yields null instead of a wrong
    // pointer.
    return qobject_cast<CBrisolCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(a_u8Node));
}

void CTestKnockBus::publish(const std::function<void(CSimKnock&)>& a_oChange, CSimKnock* a_poSim)
{
    CSimKnock& roSim = a_poSim ? *a_poSim : *m_poSim;
    // A model is touched through with() here and in the other tests. The values a change sets stay
    // in the model, so a test names just what differs, and an empty change sends the present
    // values once more.
    m_poSims->with([&] {
        a_oChange(roSim);
        roSim.publish();
    });
}

CSimKnock& CTestKnockBus::bringUp(TUint8 a_u8Node, NConfig::eDeviceType a_eType, CSimKnock::EType a_eSim)
{
    CSimKnock* poSim = nullptr;
    m_poSims->with([&] { poSim = &m_poSims->addModel<CSimKnock>(a_u8Node, a_eSim); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // The spy has to exist before the device is added, or an early signal would be missed.
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    // QCOMPARE and QTRY_VERIFY leave their function with a plain return, which cannot compile in
    // one that returns a reference; the lambda takes that return. After a failure the rest of
    // bringUp still runs, but the test counts as failed.
    [&] { QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(a_eType, a_u8Node), 1)), 0); }();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(oUp.count() >= 1, 30000); }();
    return *poSim;
}

void CTestKnockBus::wrongIdentityIsRefused_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("text");
    QTest::newRow("vendor") << 50 << int(NConfig::eDeviceType_Brisol16) << 0x123 << 0 << "Found VendorId=00000123";
    // 0x29C passes the vendor check here, so the product code is what is refused. The found value
    // is written as eight hex digits.
    QTest::newRow("product") << 51 << int(NConfig::eDeviceType_Brisol2_20) << 0x29C << 0x4711
                             << "Found ProductCode=00004711";
    // The same 0x29C is wrong for a KDX. The product -1 becomes 0xFFFFFFFF, the code a KDX is
    // expected to have, so the vendor alone can cause the refusal.
    QTest::newRow("KDX of another maker") << 52 << int(NConfig::eDeviceType_KDX) << 0x29C << -1
                                          << "Found VendorId=0000029c";
}

void CTestKnockBus::wrongIdentityIsRefused()
{
    QFETCH(int, node);
    QFETCH(int, type);
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(QString, text);
    m_poSims->with([&] {
        CSimKnock& roSim = m_poSims->addModel<CSimKnock>(TUint8(node));
        roSim.setVendorId(TUint(vendor));
        roSim.setProductCode(TUint(product));
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // Adding succeeds even with the wrong identity, because the check comes later during the
    // bring-up; the refusal shows in the event log.
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType(type), TUint16(node)), 1)), 0);
    const QString oPrefix = QStringLiteral("%1\t%2\t").arg(NConfig::CDeviceInfo::getDeviceName(type)).arg(node);
    QTRY_VERIFY_WITH_TIMEOUT(m_poBus->eventLog().contains(oPrefix + "Device Verification failed"), 20000);
    QVERIFY2(m_poBus->eventLog().contains(oPrefix + text), qPrintable(m_poBus->eventLog()));
    QVERIFY(poManager->removeCANopenDevice(TUint8(node)));
}

void CTestKnockBus::controllerComesUp()
{
    m_poSim = &bringUp(m_u8NODE, NConfig::eDeviceType_Brisol16, CSimKnock::eBRISOL16);
    CBrisolCommunicationHandler* poHandler = handler();
    QVERIFY(poHandler != nullptr);
    QVERIFY(qobject_cast<CBrisol16*>(poHandler) != nullptr);
    QCOMPARE(poHandler->getTypeName(), QString("Brisol16"));
    QCOMPARE(poHandler->getDisplayName(), QString("Brisol16 40"));
    QVERIFY(poHandler->isPdoMappingOk());
    QCOMPARE(poHandler->getState(), int(CNode::eStep_Operational));
    const CBrisolCommunicationHandler::TDeviceTypeInfo oInfo = poHandler->getDeviceTypeText();
    QCOMPARE(oInfo.typeText, QString("DUREM16"));
    QCOMPARE(oInfo.firmwareVersion, QString("2.3"));
    QCOMPARE(oInfo.hardwareVersion, QString("1.0"));
    QCOMPARE(oInfo.nodeIdText, QString("40"));
    QCOMPARE(oInfo.sensorCount, 16);

    auto* poReceiver = &m_oReceiver;
    // These connections last for the rest of the run. A test that connected the same signal to
    // m_oGot again would get each value twice.
    connect(poHandler, &CBrisolCommunicationHandler::evKnockingValuesRefreshed, poReceiver,
            [this](const QVector<double>& a_af64Values) { m_oGot.m_aaIntensities.append(a_af64Values); });
    connect(poHandler, &CBrisolCommunicationHandler::evStatusRefreshed, poReceiver,
            [this](TUint8 a_u8Status) { m_oGot.m_au8Status.append(a_u8Status); });
    connect(poHandler, &CBrisolCommunicationHandler::evAnalogOutputRefreshed, poReceiver,
            [this](TFloat32 a_f32Value) { m_oGot.m_af32Analog.append(a_f32Value); });
    connect(poHandler, &CBrisolCommunicationHandler::evUsedSensorsRefreshed, poReceiver,
            [this](uint32_t a_uMask) { m_oGot.m_auUsed.append(a_uMask); });
    connect(poHandler, &CBrisolCommunicationHandler::evBadSensorsRefreshed, poReceiver,
            [this](uint32_t a_uMask) { m_oGot.m_auBad.append(a_uMask); });
}

void CTestKnockBus::valuesAreScaledAndMasksReversed()
{
    m_oGot = TReceived();
    publish([](CSimKnock& a_roSim) {
        // Intensities, limits and the analog output are raw bytes with 255 as 100 %: 153 / 255
        // gives 60, 51 gives 20, 102 gives 40 and 204 gives 80.
        a_roSim.setIntensityRaw(0, 0);
        a_roSim.setIntensityRaw(1, 255);
        a_roSim.setIntensityRaw(2, 153);
        a_roSim.setIntensityRaw(15, 51);
        a_roSim.setIntensityRaw(19, 102);
        a_roSim.setAnalogOutputRaw(153);
        a_roSim.setLimitsRaw(102, 204);
        // The bit order turns round within the sensor count: of 0x0F0001 the low 16 bits are
        // 0x0001, which come out as 0x8000, and the bad mask 0x8000 comes out as 0x0001.
        a_roSim.setUsedSensorsRaw(0x0F0001); // high byte ignored for 16 sensors
        a_roSim.setBadSensorsRaw(0x8000);
    });
    // The controller's own timer may send the old values first.
    QTRY_COMPARE_WITH_TIMEOUT(m_oGot.m_auBad.isEmpty() ? 0u : m_oGot.m_auBad.last(), 0x0001u, 5000);
    // Read without a further wait: by the time the new bad mask is in, the intensities, the analog
    // output and the used mask must have arrived too.
    const QVector<double> af64Values = m_oGot.m_aaIntensities.last();
    QCOMPARE(af64Values.size(), 20);
    QCOMPARE(af64Values[0], 0.0);
    QCOMPARE(af64Values[1], 100.0);
    QCOMPARE(af64Values[2], 60.0);
    QCOMPARE(af64Values[15], 20.0);
    QCOMPARE(m_oGot.m_af32Analog.last(), 60.0f);
    QCOMPARE(m_oGot.m_auUsed.last(), 0x8000u);
    QCOMPARE(m_oGot.m_auBad.last(), 0x0001u);
    // The limits travel in a PDO of their own, which may come after the masks.
    QTRY_COMPARE_WITH_TIMEOUT(handler()->getProcessValues().reductionLimit, 40.0f, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(handler()->getProcessValues().stopLimit, 80.0f, 5000);
    const CBrisolCommunicationHandler::TProcessValues oValues = handler()->getProcessValues();
    QCOMPARE(oValues.reductionLimit, 40.0f);
    QCOMPARE(oValues.stopLimit, 80.0f);
    QCOMPARE(oValues.analogOutput, 60.0f);
    QCOMPARE(oValues.usedSensors, 0x8000u);
    QCOMPARE(oValues.knockingIntensity[2], 60.0);
    // Sensors 17-20 come with the fourth PDO, after the intensity signal of the second: the next round has them.
    publish([](CSimKnock&) {});
    QTRY_COMPARE_WITH_TIMEOUT(handler()->getProcessValues().knockingIntensity[19], 40.0, 5000);
}

void CTestKnockBus::twentySensorMasksTakeTheHighByte()
{
    // The panel's dictionary has one knock slot: the 16-sensor controller leaves first.
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE));
    CSimKnock& roSim = bringUp(m_u8NODE + 1, NConfig::eDeviceType_Brisol2_20, CSimKnock::eBRISOL20);
    CBrisolCommunicationHandler* poHandler = handler(m_u8NODE + 1);
    QVERIFY(qobject_cast<CBrisol20*>(poHandler) != nullptr);
    QCOMPARE(poHandler->getProcessValues().usedSensors, 0xFFFFFu);
    // The high bytes travel after the masks' low part: two rounds.
    publish([](CSimKnock& a_roSim) { a_roSim.setBadSensorsRaw(0x0FFFFF); }, &roSim);
    publish([](CSimKnock&) {}, &roSim);
    // A full mask reads the same in both directions, so this checks the width of 20 bits, not the
    // order; the reversal is checked with the 16-sensor masks.
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getProcessValues().badSensors, 0xFFFFFu, 5000);
    QCOMPARE(poHandler->getDeviceTypeText().sensorCount, 20);
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE + 1));
}


void CTestKnockBus::statusBitGivesItsTextOnce_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("text");
    QTest::newRow("knocking") << 0x01 << "Knocking detected";
    QTest::newRow("trip") << 0x02 << "Trip Shutdown";
    QTest::newRow("no sync pulse") << 0x10 << "No ISU pulse";
    QTest::newRow("spurious pulse") << 0x20 << "Spurious pulse";
    QTest::newRow("EEPROM fault") << 0x40 << "EEPROM fault";
    QTest::newRow("load reduction") << 0x04 << QString();
    QTest::newRow("low rpm") << 0x08 << QString();
    QTest::newRow("bit 7") << 0x80 << QString();
}

void CTestKnockBus::statusBitGivesItsTextOnce()
{
    QFETCH(int, bit);
    QFETCH(QString, text);
    const QStringList oTexts = {"Knocking detected", "Trip Shutdown", "No ISU pulse", "Spurious pulse",
                                "EEPROM fault"};
    QMap<QString, int> oBefore;
    for (const QString& roText : oTexts)
        oBefore[roText] = count(logOf(roText));
    m_oGot = TReceived();
    // The same status three times is one rising edge followed by repeats, and just the edge may
    // write a text. Each round waits for a notice, so repeats have been handled before the counts
    // are compared.
    for (int i = 0; i < 3; ++i) {
        publish([&](CSimKnock& a_roSim) { a_roSim.setStatus(TUint8(bit)); });
        QTRY_VERIFY_WITH_TIMEOUT(m_oGot.m_au8Status.size() > i, 5000);
    }
    // Bit 7 is cut off: 0x80 arrives as 0, while 0x40 stays 0x40.
    QCOMPARE(int(m_oGot.m_au8Status.last()), bit & 0x7F);
    QCOMPARE(int(handler()->getStatus()), bit & 0x7F);
    if (!text.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(count(logOf(text)), oBefore[text] + 1, 5000);
    publish([](CSimKnock& a_roSim) { a_roSim.setStatus(0); });
    QTRY_VERIFY_WITH_TIMEOUT(m_oGot.m_au8Status.last() == 0, 5000);
    QTest::qWait(200);
    // Once, and no other text; the falling edge writes nothing.
    for (const QString& roText : oTexts)
        QCOMPARE(count(logOf(roText)), oBefore[roText] + (roText == text ? 1 : 0));
}

void CTestKnockBus::outputsFollowTheOptions()
{
    CBrisolCommunicationHandler* poHandler = handler();
    poHandler->setTripInversion(false);
    poHandler->setWarningOutput(false);
    poHandler->setErrorOutput(false);
    // Clears the old notices before sending, so the wait cannot end on one already received. The
    // outputs can be checked as soon as it returns, since they are set before the notice goes out;
    // statusNoticeComesWithItsOutputs checks that order.
    auto status = [this](TUint8 a_u8Status) {
        m_oGot.m_au8Status.clear();
        publish([&](CSimKnock& a_roSim) { a_roSim.setStatus(a_u8Status); });
        QTRY_VERIFY_WITH_TIMEOUT(!m_oGot.m_au8Status.isEmpty() && m_oGot.m_au8Status.last() == a_u8Status, 5000);
    };
    // Options off: texts but no outputs.
    status(0x03);
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(!m_oError.m_bOn);
    status(0x00);
    // Options on: knocking drives the warning, a trip the error; clearing withdraws them.
    poHandler->setWarningOutput(true);
    poHandler->setErrorOutput(true);
    status(0x01);
    QVERIFY(m_oWarning.m_bOn);
    QVERIFY(!m_oError.m_bOn);
    status(0x03);
    QVERIFY(m_oError.m_bOn);
    status(0x02);
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(m_oError.m_bOn);
    status(0x00);
    QVERIFY(!m_oError.m_bOn);
    // Switching an option off while its output is on withdraws the request at once.
    status(0x03);
    QVERIFY(m_oWarning.m_bOn && m_oError.m_bOn);
    poHandler->setErrorOutput(false);
    QVERIFY(!m_oError.m_bOn);
    poHandler->setWarningOutput(false);
    QVERIFY(!m_oWarning.m_bOn);
    status(0x00);
    // A falling knocking bit withdraws the warning even with the option off; nothing is left on.
    QVERIFY(!m_oWarning.m_bOn && !m_oError.m_bOn);
}

void CTestKnockBus::tripInversionMakesTheFallingEdgeTheShutdown()
{
    CBrisolCommunicationHandler* poHandler = handler();
    poHandler->setTripInversion(true);
    poHandler->setErrorOutput(true);
    auto status = [this](TUint8 a_u8Status) {
        m_oGot.m_au8Status.clear();
        publish([&](CSimKnock& a_roSim) { a_roSim.setStatus(a_u8Status); });
        QTRY_VERIFY_WITH_TIMEOUT(!m_oGot.m_au8Status.isEmpty() && m_oGot.m_au8Status.last() == a_u8Status, 5000);
    };
    status(0x02); // the signal is present: no trip
    QVERIFY(!m_oError.m_bOn);
    status(0x00);
    QVERIFY(m_oError.m_bOn);
    status(0x02);
    QVERIFY(!m_oError.m_bOn);
    // The options go off before the status does. With the inversion still on, the fall to 0x00
    // would count as a trip and switch the error output on again; this way the next test finds the
    // controller at 0x00 and the error output off.
    poHandler->setTripInversion(false);
    poHandler->setErrorOutput(false);
    status(0x00);
}

void CTestKnockBus::statusNoticeComesWithItsOutputs()
{
    // Read in the bus thread as the notice is given: a page (or an operator) that sees the status must already
    // see the outputs that go with it.
    CBrisolCommunicationHandler* poHandler = handler();
    poHandler->setWarningOutput(true);
    poHandler->setErrorOutput(true);
    {
        QMutexLocker oLocker(&m_oSeenLock);
        m_aoSeen.clear();
    }
    // Qt::DirectConnection runs the lambda in the thread that gives the notice, at that moment.
    // The default would queue it for the receiver's thread, where the outputs might have changed
    // since and the check would prove nothing.
    const QMetaObject::Connection oDirect = connect(
        poHandler, &CBrisolCommunicationHandler::evStatusRefreshed, &m_oReceiver,
        [this](CBrisolCommunicationHandler::TStatus a_tStatus) {
            QMutexLocker oLocker(&m_oSeenLock);
            m_aoSeen.append({int(a_tStatus), m_oWarning.m_bOn, m_oError.m_bOn});
        },
        Qt::DirectConnection);
    auto status = [&](TUint8 a_u8Status) {
        publish([&](CSimKnock& a_roSim) { a_roSim.setStatus(a_u8Status); });
        // The lock is taken afresh for each poll. Held across the wait, it would block the bus
        // thread in the lambda above and no notice could arrive.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QMutexLocker oLocker(&m_oSeenLock);
                return !m_aoSeen.isEmpty() && m_aoSeen.last().m_iStatus == a_u8Status;
            }(),
            5000);
    };
    status(0x01);
    status(0x03);
    status(0x02);
    status(0x00);
    // Disconnected before the options go off, as a knocking or trip notice after that would be
    // recorded without its outputs and fail the loop below.
    disconnect(oDirect);
    poHandler->setWarningOutput(false);
    poHandler->setErrorOutput(false);
    QMutexLocker oLocker(&m_oSeenLock);
    // Checks each recorded notice, repeats from the controller's timer included: 0x01 needs the
    // warning alone, 0x03 both, 0x02 the error alone, 0x00 none.
    for (const TSeen& roSeen : qAsConst(m_aoSeen)) {
        QCOMPARE(roSeen.m_bWarning, (roSeen.m_iStatus & 0x01) != 0);
        QCOMPARE(roSeen.m_bError, (roSeen.m_iStatus & 0x02) != 0);
    }
}

void CTestKnockBus::optionStringSetsOptions()
{
    // A handler of its own: the options of the bus's controller stay as the other tests set them.
    CBrisolKDX oHandler(99, 0x2200);
    // Semicolons part the entries: names switch options on, and an entry that is no name is taken
    // as the sensor order. An empty string leaves the order as it was; x is no number and gives a
    // list with a single 0.
    oHandler.setOptions(QStringLiteral("TripInversion;WarningOutput;3,1,2"));
    QVERIFY(oHandler.isTripInversion());
    QVERIFY(oHandler.isWarningOutput());
    QVERIFY(!oHandler.isErrorOutput());
    QCOMPARE(oHandler.getSensorOrder(), QVector<int>({3, 1, 2}));
    oHandler.setOptions(QString());
    QCOMPARE(oHandler.getSensorOrder(), QVector<int>({3, 1, 2}));
    oHandler.setOptions(QStringLiteral("x"));
    QCOMPARE(oHandler.getSensorOrder(), QVector<int>({0}));
    oHandler.setOptions(QStringLiteral("ErrorOutput;2,1"));
    QVERIFY(oHandler.isErrorOutput());
    QCOMPARE(oHandler.getSensorOrder(), QVector<int>({2, 1}));
    QCOMPARE(oHandler.getTypeName(), QString("KDX"));
    QCOMPARE(oHandler.getProcessValues().usedSensors, 0xFFFFFu);
    QCOMPARE(oHandler.getProcessValues().reductionLimit, 60.0f);
    QCOMPARE(oHandler.getProcessValues().stopLimit, 85.0f);
    // Logging needs a device that is up.
    QVERIFY(!oHandler.switchLogging(2));

    // The type object's decoding.
    auto oInfo = CBrisolCommunicationHandler::decodeDeviceType(0, 23u | 10u << 8 | 33u << 16 | 5u << 24);
    QCOMPARE(oInfo.typeText, QString("DUREM2"));
    QCOMPARE(oInfo.sensorCount, 6);
    oInfo = CBrisolCommunicationHandler::decodeDeviceType(0, 7u << 16);
    QCOMPARE(oInfo.typeText, QString("Unknown Type: 7"));
    QCOMPARE(oInfo.sensorCount, 6);
    oInfo = CBrisolCommunicationHandler::decodeDeviceType(-3, 0);
    QCOMPARE(oInfo.typeText, QString("SDO-Error: -3"));
    QCOMPARE(oInfo.firmwareVersion, QString("---"));
    QCOMPARE(oInfo.nodeIdText, QString("---"));
}

void CTestKnockBus::recordingWritesTheLiveValues()
{
    QVERIFY(m_poBus->root().mkdir(QStringLiteral("/media/mmcblk1p1")));
    CBrisolCommunicationHandler* poHandler = handler();
    publish([](CSimKnock& a_roSim) {
        for (int i = 0; i < 20; ++i)
            a_roSim.setIntensityRaw(i, 0);
        a_roSim.setAnalogOutputRaw(0);
    });
    QTest::qWait(100);
    // Mode 2 starts a recording and makes the logger; 1 and 0 end it. State 1 means that the
    // recording runs without trouble.
    poHandler->setLoggingMode(2);
    QVERIFY(poHandler->logger() != nullptr);
    QCOMPARE(poHandler->getRecordingState(), 1);
    QVERIFY(m_poBus->eventLog().contains(logOf("Try to activate logging was successful.")));
    const QDateTime oStart = poHandler->getLoggingStartTime();
    QVERIFY(oStart.isValid());
    const QString oFolder = poHandler->logger()->m_oDirectory.absolutePath();
    QVERIFY(QFileInfo(oFolder).fileName().startsWith(QStringLiteral("Brisol16-ID40-")));

    // Sensor 1 from 50.20 %: a rise gives a line, a fall of 4.3 none, a fall of more than 10 a line.
    const TUint8 au8Steps[] = {128, 130, 117, 102};
    for (TUint8 u8Raw : au8Steps) {
        m_oGot.m_aaIntensities.clear();
        publish([&](CSimKnock& a_roSim) {
            a_roSim.setIntensityRaw(0, u8Raw);
            a_roSim.setAnalogOutputRaw(u8Raw);
        });
        // Compared exactly, so the handler has to calculate in the same order, first / 255 and
        // then * 100; another order may differ in the last bit, and the wait would time out.
        QTRY_VERIFY_WITH_TIMEOUT(!m_oGot.m_aaIntensities.isEmpty()
                                     && m_oGot.m_aaIntensities.last()[0] == u8Raw / 255.0 * 100.0, 5000);
        QTest::qWait(50);
    }
    poHandler->setLoggingMode(1);
    QVERIFY(poHandler->logger() == nullptr);

    QFile oHeader(oFolder + "/configuration.qlx3");
    QVERIFY(oHeader.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(oHeader.readAll()),
             QStringLiteral("DateTime=%1\nDeviceType=2\nDeviceId=40\nNumberCylinder=16\nDataFormat=0\n\n")
                 .arg(oStart.toMSecsSinceEpoch(), 12, 16, QLatin1Char('0')));
    // Lines without their time field, which depends on when the PDOs came.
    auto linesOf = [&](const QString& a_oName) {
        QFile oFile(oFolder + "/" + a_oName);
        [&] { QVERIFY2(oFile.open(QIODevice::ReadOnly), qPrintable(a_oName)); }();
        QStringList oLines;
        const QRegularExpression oTime(QStringLiteral("^ {0,10}[0-9a-f]{1,11}\t"));
        for (const QByteArray& roLine : oFile.readAll().split('\n')) {
            if (roLine.isEmpty())
                continue;
            QString oLine = QString::fromLatin1(roLine);
            [&] { QVERIFY2(oLine.contains(oTime) && oLine.indexOf('\t') == 11, qPrintable(oLine)); }();
            oLines << oLine.mid(12);
        }
        return oLines;
    };
    // The intensity has one line less than the analog output, which records the fall to 45.88 too.
    // The zeros sent before the start are in neither.
    QCOMPARE(linesOf("knocking_intensity.qlx3"), QStringList({" 0\t50.20", " 0\t50.98", " 0\t40.00"}));
    QCOMPARE(linesOf("analog_output.qlx3"), QStringList({"50.20", "50.98", "45.88", "40.00"}));
}

void CTestKnockBus::loggingIsRefusedWhenRunningOrWithoutLogger()
{
    CBrisolCommunicationHandler* poHandler = handler();
    // Nothing is recording yet, so a stop is refused. A second start is refused too, and leaves
    // the running recording for mode 0 to end.
    QVERIFY(!poHandler->switchLogging(1));
    QVERIFY(m_poBus->eventLog().contains(logOf("Try to deactivate logging was refused.")));
    QVERIFY(poHandler->switchLogging(2));
    QVERIFY(!poHandler->switchLogging(2));
    QVERIFY(m_poBus->eventLog().contains(logOf("Try to activate logging was refused.")));
    QVERIFY(poHandler->switchLogging(0));
    QVERIFY(poHandler->logger() == nullptr);
}

void CTestKnockBus::fullCardIsRecordedOnceSpaceReturns_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("realCard");
    QTest::newRow("full at start") << false << false;
    QTest::newRow("full while recording") << true << false;
    QTest::newRow("real card full over several retries") << true << true;
}

// A card that is full when recording starts: one refusal with its reason in the event log and on the panel, then
// the recording starts by itself once space is back. Full while it writes: the failure is in the event log once,
// with the system's reason, and the recording keeps its lines and writes them itself once space is back, each
// once and in time order. On a real card a batch that meets the full card fits in part; none of it may stay.
void CTestKnockBus::fullCardIsRecordedOnceSpaceReturns()
{
    QFETCH(bool, recording);
    QFETCH(bool, realCard);
    const QString oCard = m_poBus->root().path(QStringLiteral("/media/mmcblk1p1"));
    QVERIFY(QDir().mkpath(oCard));
    std::unique_ptr<NTestSupport::CSmallDisk> poDisk;
    if (realCard) {
        // A small real file system over the card's folder. Mounting it may be impossible on the
        // machine; the row is then skipped and does not fail.
        poDisk = std::make_unique<NTestSupport::CSmallDisk>(oCard, "1m");
        if (!poDisk->isMounted())
            QSKIP(qPrintable(poDisk->whyNot()));
    }
    // Two ways to fill the card: the simulated fault gives ENOSPC for the card's folder, while the
    // real disk is filled up, so that a write can also succeed in part.
    const auto setFull = [&](bool a_bFull) {
        if (!realCard)
            NPlatform::CMediumFaults::set(oCard, a_bFull ? ENOSPC : 0);
        else
            QVERIFY(a_bFull ? poDisk->fill() : poDisk->empty());
    };
    CBrisolCommunicationHandler* poHandler = handler();
    QVERIFY(poHandler->logger() == nullptr);
    CRecordingWatch oWatch;
    if (recording) {
        const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
        const int iFirst = poLog->count();
        poHandler->setLoggingMode(2);
        NCommunication::NLogger::CBrisolLogger* poLogger = poHandler->logger();
        QVERIFY(poLogger != nullptr);
        QFile oAnalog(poLogger->m_oDirectory.absoluteFilePath(NCommunication::NLogger::CBrisolLogger::m_oANALOG_OUTPUT_FILE_NAME));
        if (realCard) {
            // The file ends 10 bytes before a block boundary: no line fits there whole, a batch only in part.
            QVERIFY(oAnalog.open(QIODevice::Append));
            // The doubled block keeps the sum positive before the last %. A size of 100 gives
            // (8192 - 10 - 100) % 4096 = 3986 and ends at 4086; a size of 4090 gives 4092 and ends
            // at 8182. Both are 10 below a multiple of 4096.
            const int iPad = int((2 * 4096 - 10 - oAnalog.size() % 4096) % 4096);
            QVERIFY(oAnalog.write(QByteArray(iPad - 1, '#') + '\n') == iPad);
            oAnalog.close();
        }
        const qint64 iWhole = oAnalog.size();
        setFull(true);
        // Gives the logger 11.11, 22.22 and 33.33 and pushes each out separately, so that the
        // first already meets the full card and the others come while it is failing.
        for (int i = 0; i < 3; ++i) {
            poLogger->onAnalogOutput(11.11f * (i + 1));
            poLogger->forceWriteToBuffer();
        }
        // Several retries while the card stays full.
        QTest::qWait(int(3 * NCommunication::NCANopen::CCommonCanDevice::m_iRECORDING_RETRY_MS * CNode::timeScale()));
        // The file has its old size: whatever part of a failed batch reached the card must have
        // been taken off again.
        QCOMPARE(oAnalog.size(), iWhole);
        QCOMPARE(poHandler->logger(), poLogger);
        QCOMPARE(poHandler->getRecordingState(), 2);
        QStringList oFailures;
        for (int i = iFirst; i < poLog->count(); ++i)
            if (poLog->at(i).m_oText.startsWith(QStringLiteral("The recording failed. ")))
                oFailures << poLog->at(i).m_oText;
        QCOMPARE(oFailures.size(), 1);
        QVERIFY2(oFailures.first().endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(oFailures.first()));
        setFull(false);
        // No call restarts the recording; its own retry brings the state from 2 back to 1.
        QTRY_COMPARE_WITH_TIMEOUT(poHandler->getRecordingState(), 1, 10000);
        QVERIFY(oAnalog.open(QIODevice::ReadOnly));
        const QByteArray oLines = oAnalog.readAll();
        for (const char* pcValue : {"\t11.11\n", "\t22.22\n"})
            QVERIFY2(oLines.count(pcValue) == 1, oLines.constData());
        QVERIFY2(oLines.indexOf("\t11.11\n") < oLines.indexOf("\t22.22\n"), oLines.constData());
        // Line times never go back.
        qint64 iLast = std::numeric_limits<qint64>::min();
        for (const QByteArray& roLine : oLines.split('\n')) {
            if (roLine.isEmpty() || roLine.startsWith('#'))
                continue;
            bool bOk = false;
            const qint64 iTime = roLine.left(11).trimmed().toLongLong(&bOk, 16);
            QVERIFY2(bOk && roLine.at(11) == '\t' && iTime >= iLast, roLine.constData());
            iLast = iTime;
        }
        poHandler->setLoggingMode(0);
        return;
    }
    NPlatform::CMediumFaults::set(oCard, ENOSPC);
    // The start is refused at the full card, so no logger exists, yet the request stays pending
    // until space returns.
    poHandler->setLoggingMode(2);
    QVERIFY(poHandler->logger() == nullptr);
    oWatch.verifyRecordsOnceTheCardIsBack(poHandler, oCard, ENOSPC);
    poHandler->setLoggingMode(0);
    QVERIFY(poHandler->logger() == nullptr);
    QCOMPARE(poHandler->getRecordingState(), 0);
}

// The card taken out (or SIGHUP) ends a recording without writing what it holds: the entry counts those lines.
void CTestKnockBus::cardRemovalCountsTheLinesItDrops()
{
    QVERIFY(QDir().mkpath(m_poBus->root().path(QStringLiteral("/media/mmcblk1p1"))));
    CBrisolCommunicationHandler* poHandler = handler();
    poHandler->setLoggingMode(2);
    NCommunication::NLogger::CBrisolLogger* poLogger = poHandler->logger();
    QVERIFY(poLogger != nullptr);
    const QString oFolder = poLogger->m_oDirectory.absolutePath();
    // Empties what the recording holds already, so that exactly the three lines below are left to
    // be counted.
    poLogger->forceWriteToBuffer();
    for (int i = 1; i <= 3; ++i)
        poLogger->onAnalogOutput(1000.0f * i);
    poHandler->setLoggingMode(0);
    QVERIFY(poHandler->logger() == nullptr);
    const QString oEntry =
        logOf(QStringLiteral("The recording in %1 ended with %2 lines not written. The SD card was removed or released.")
                  .arg(oFolder, QStringLiteral("3")));
    QVERIFY2(m_poBus->eventLog().contains(oEntry), qPrintable(m_poBus->eventLog()));
}

void CTestKnockBus::endOnAFullCardGivesTheReason_data()
{
    // 1: stopped by the user, the held lines are tried once more; 0: the card released (SIGHUP) drops them.
    QTest::addColumn<int>("mode");
    QTest::newRow("stopped") << 1;
    QTest::newRow("card released") << 0;
}

// A recording that ends while the card is full: the entry counting the lost lines gives the system's reason, and
// the file that never took a line is not left behind empty.
void CTestKnockBus::endOnAFullCardGivesTheReason()
{
    QFETCH(int, mode);
    const QString oCard = m_poBus->root().path(QStringLiteral("/media/mmcblk1p1"));
    QVERIFY(QDir().mkpath(oCard));
    const NTestSupport::CSmallDisk oDisk(oCard, "1m");
    if (!oDisk.isMounted())
        QSKIP(qPrintable(oDisk.whyNot()));
    CBrisolCommunicationHandler* poHandler = handler();
    poHandler->setLoggingMode(2);
    NCommunication::NLogger::CBrisolLogger* poLogger = poHandler->logger();
    QVERIFY(poLogger != nullptr);
    const QString oFolder = poLogger->m_oDirectory.absolutePath();
    const QString oAnalog =
        poLogger->m_oDirectory.absoluteFilePath(NCommunication::NLogger::CBrisolLogger::m_oANALOG_OUTPUT_FILE_NAME);
    QVERIFY(!QFileInfo::exists(oAnalog));
    QVERIFY(oDisk.fill());
    poLogger->onAnalogOutput(11.11f);
    poLogger->forceWriteToBuffer();
    // The recording has to notice the failed write before it is ended, or it would have no system
    // reason to give.
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getRecordingState(), 2, 10000);
    poHandler->setLoggingMode(mode);
    QVERIFY(poHandler->logger() == nullptr);
    // Both modes give this same entry. A write has already failed, so even mode 0 names the full
    // disk here and not the removed card, as it does when nothing failed before.
    const QString oEntry = logOf(QStringLiteral("The recording in %1 ended with 1 lines not written. %2/%3: %4")
                                     .arg(oFolder, oFolder, NCommunication::NLogger::CBrisolLogger::m_oANALOG_OUTPUT_FILE_NAME,
                                          QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QVERIFY2(m_poBus->eventLog().contains(oEntry), qPrintable(m_poBus->eventLog().right(2000)));
    QVERIFY2(!QFileInfo::exists(oAnalog), qPrintable(oAnalog));
    QVERIFY(oDisk.empty());
}

void CTestKnockBus::recordingEntriesInThePanelsLanguage_data()
{
    QTest::addColumn<QString>("code");
    // Refused at a full card, refused to stop (none runs), started, ended with lines dropped, stopped.
    QTest::addColumn<QStringList>("texts");
    // The texts stand in the order of the log entries, and the fourth keeps its places for folder
    // and count, which the test fills in. A new language must therefore use %1 for the folder and
    // %2 for the count as well.
    QTest::newRow("en") << "en"
                        << QStringList{"Try to activate logging was refused.", "Try to deactivate logging was refused.",
                                       "Try to activate logging was successful.",
                                       "The recording in %1 ended with %2 lines not written. The SD card was removed or released.",
                                       "Try to deactivate logging was successful."};
    QTest::newRow("de") << "de"
                        << QStringList{"Einschalten der Aufzeichnung abgelehnt.",
                                       "Ausschalten der Aufzeichnung abgelehnt.", "Aufzeichnung eingeschaltet.",
                                       "Die Aufzeichnung in %1 endete mit %2 nicht geschriebenen Zeilen. Die SD-Karte wurde entfernt oder "
                                       "freigegeben.",
                                       "Aufzeichnung ausgeschaltet."};
    QTest::newRow("pl") << "pl"
                        << QStringList{"Odmowa włączenia rejestracji.", "Odmowa wyłączenia rejestracji.",
                                       "Rejestracja włączona.",
                                       "Rejestracja w %1 zakończyła się; niezapisanych wierszy: %2. Karta SD została wyjęta lub "
                                       "zwolniona.",
                                       "Rejestracja wyłączona."};
}

// The recording's entries are written in the panel's language; a reason the system gives stays as it came.
void CTestKnockBus::recordingEntriesInThePanelsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    const QString oCard = m_poBus->root().path(QStringLiteral("/media/mmcblk1p1"));
    QVERIFY(QDir().mkpath(oCard));
    CBrisolCommunicationHandler* poHandler = handler();
    QVERIFY(poHandler->logger() == nullptr);
    const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    const int iFirst = poLog->count();
    QString oFolder;
    {
        CBuiltInTranslation oTranslation(code);
        QVERIFY(oTranslation.isInstalled());
        NPlatform::CMediumFaults::set(oCard, ENOSPC);
        poHandler->setLoggingMode(2);
        // The card is full just for the refused start; the stop that follows is refused because
        // nothing runs, and the next start succeeds.
        NPlatform::CMediumFaults::set(oCard, 0);
        QVERIFY(poHandler->logger() == nullptr);
        poHandler->setLoggingMode(0);
        poHandler->setLoggingMode(2);
        NCommunication::NLogger::CBrisolLogger* poLogger = poHandler->logger();
        QVERIFY(poLogger != nullptr);
        oFolder = poLogger->m_oDirectory.absolutePath();
        poLogger->forceWriteToBuffer();
        for (int i = 1; i <= 3; ++i)
            poLogger->onAnalogOutput(1000.0f * i);
        // Ending with three held lines writes two entries: the count of dropped lines and then the
        // stop.
        poHandler->setLoggingMode(0);
    }
    QStringList oEntries;
    for (int i = iFirst; i < poLog->count(); ++i)
        oEntries << poLog->at(i).m_oText;
    QCOMPARE(oEntries.size(), texts.size());
    QVERIFY2(oEntries[0].startsWith(texts[0] + QLatin1Char(' '))
                 && oEntries[0].endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(oEntries[0]));
    // The first entry also carries the system's reason. It has been checked above and is replaced,
    // so the whole list can be compared at once.
    oEntries[0] = texts[0];
    texts[3] = texts[3].arg(oFolder, QStringLiteral("3"));
    QCOMPARE(oEntries, texts);
}

void CTestKnockBus::kdxPassesWithoutAProductCode()
{
    // The bring-up presets the product code 0xFFFFFFFF and ignores a failed read of it: that is the KDX's code.
    const TUint8 u8Node = m_u8NODE + 2;
    // bringUp() is not used because the model must have its abort set before the device is added.
    // The abort makes the read of the product code fail; if 0x1234 were read, it would not match
    // 0xFFFFFFFF and the device would not come up.
    CSimKnock* poSim = nullptr;
    m_poSims->with([&] {
        poSim = &m_poSims->addModel<CSimKnock>(u8Node, CSimKnock::eKDX);
        poSim->setProductCode(0x1234);
        poSim->setSdoAbort(0x1018, 2, 0x06020000);
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_KDX, u8Node), 1)), 0);
    QTRY_VERIFY_WITH_TIMEOUT(oUp.count() >= 1, 30000);
    CBrisolCommunicationHandler* poHandler = handler(u8Node);
    QVERIFY(qobject_cast<CBrisolKDX*>(poHandler) != nullptr);
    QCOMPARE(poHandler->getDeviceTypeText().typeText, QString("KDX"));
    QVERIFY(poManager->removeCANopenDevice(u8Node));
}

// An application object without a GUI is enough, since queued signals and timers need just the
// event loop.
QTEST_GUILESS_MAIN(CTestKnockBus)
#include "tst_knock_bus.moc"
