// Bring-up of a generic device through the device manager on the virtual bus with a simulated slave: the
// states and their timings, the event log, the manager's signals and the panel's heartbeat emergencies.
#include "devicesfixture.h"
#include "communication/devicemanager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

class CTestDevicesBringup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void genericDeviceComesUpGoesDownAndReturns();
    void silentDeviceLogsConnectionFailedOnce();
    void twoLostNodesGiveOneEmergency();
    void preOperationalPauseIsATimerStep();
    void deviceGoneBeforeItsFirstHeartbeatIsLost();
    void heartbeatBackIsNotUpBeforeTheBringUpAgain();
    void rebootIsALossAndAReturn_data();
    void rebootIsALossAndAReturn();

private:
    static bool hasSteps(const QVector<CNode::TStep>& a_aTrace, const QVector<CNode::TStep>& a_aExpected);
    static QByteArray traceText(const QVector<CNode::TStep>& a_aTrace);
    // The module of a device that was added before it comes onto the bus once the device's first step (the reset
    // of communication, unheard) has taken effect. A boot-up that overtook that step's outcome would win over it
    // and leave the step out of the trace.
    bool addModuleAfterFirstStep(CNode* a_poDevice, NSimCanOpen::CSimSlave*& a_rpoSlave);
    // A generic device at a_u8Node whose module sends no heartbeat: its bring-up goes between states 6 and 7.
    CNode* addWithoutHeartbeat(TUint8 a_u8Node, NSimCanOpen::CSimSlave*& a_rpoSlave);
    std::unique_ptr<CPanelBus> m_poBus;
};

void CTestDevicesBringup::initTestCase()
{
    // Every wait of the bring-up runs at 2 % of its nominal length; the trace keeps the nominal intervals.
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
}

void CTestDevicesBringup::cleanupTestCase()
{
    m_poBus.reset();
}

// However a case ended, its devices are gone and its simulated nodes switched off, so the next case can take the
// same node ids.
void CTestDevicesBringup::cleanup()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    for (TUint8 u8Node = 1; u8Node < 128; ++u8Node)
        if (poManager->getDevice(u8Node) != nullptr)
            poManager->removeCANopenDevice(u8Node);
    m_poBus->sim().powerOffAll();
}

bool CTestDevicesBringup::hasSteps(const QVector<CNode::TStep>& a_aTrace, const QVector<CNode::TStep>& a_aExpected)
{
    int iNext = 0;
    for (const CNode::TStep& roStep : a_aTrace) {
        const CNode::TStep& roWant = a_aExpected[iNext];
        if (roStep.m_iFrom == roWant.m_iFrom && roStep.m_iTo == roWant.m_iTo
            && roStep.m_iIntervalMs == roWant.m_iIntervalMs && ++iNext == a_aExpected.size())
            return true;
    }
    return false;
}

QByteArray CTestDevicesBringup::traceText(const QVector<CNode::TStep>& a_aTrace)
{
    QByteArray oText;
    for (const CNode::TStep& roStep : a_aTrace)
        oText += " {" + QByteArray::number(roStep.m_iFrom) + ", " + QByteArray::number(roStep.m_iTo) + ", "
                 + QByteArray::number(roStep.m_iIntervalMs) + "}";
    return oText;
}

bool CTestDevicesBringup::addModuleAfterFirstStep(CNode* a_poDevice, NSimCanOpen::CSimSlave*& a_rpoSlave)
{
    if (a_poDevice == nullptr || !QTest::qWaitFor([a_poDevice] { return !a_poDevice->stepTrace().isEmpty(); }, 5000))
        return false;
    const TUint8 u8Node = a_poDevice->getNodeId();
    m_poBus->sim().with([&] { a_rpoSlave = &m_poBus->sim().add(u8Node); });
    return true;
}

CNode* CTestDevicesBringup::addWithoutHeartbeat(TUint8 a_u8Node, NSimCanOpen::CSimSlave*& a_rpoSlave)
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, a_u8Node), 1) != 0)
        return nullptr;
    CNode* poDevice = poManager->getDevice(a_u8Node);
    if (!addModuleAfterFirstStep(poDevice, a_rpoSlave))
        return nullptr;
    m_poBus->sim().with([&] { a_rpoSlave->setHeartbeatPaused(true); });
    return poDevice;
}

void CTestDevicesBringup::genericDeviceComesUpGoesDownAndReturns()
{
    constexpr TUint8 u8NODE = 15;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    CSniffer oSniffer(m_poBus->hub());
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);

    const NConfig::CDeviceInfo oInfo = deviceInfo(NConfig::eDeviceType_Generic, u8NODE);
    QCOMPARE(poManager->addCANopenDevice(oInfo, 1), 0);
    auto* poDevice = poManager->getDevice(u8NODE);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getState(), 1);
    QCOMPARE(poDevice->lastTimerIntervalMs(), 100 + 10 * u8NODE);
    QCOMPARE(poDevice->getTypeName(), QString("Dummy 15"));
    QCOMPARE(poDevice->getDisplayName(), QString("Dummy 15 15"));
    QCOMPARE(oDown.count(), 1);
    QCOMPARE(oDown.at(0).at(0).value<TUint8>(), u8NODE);
    QCOMPARE(poManager->getDeviceState(), 0);
    QVERIFY(addModuleAfterFirstStep(poDevice, poSlave));

    QVERIFY(oUp.wait(20000));
    QCOMPARE(oUp.at(0).at(0).value<TUint8>(), u8NODE);
    QCOMPARE(poDevice->getState(), 7);
    QCOMPARE(poManager->getDeviceState(), 2);
    QVERIFY2(hasSteps(poDevice->stepTrace(),
                      {{1, 1, 60000}, {2, 2, 500}, {2, 3, 5000}, {3, 4, 1000}, {4, 5, 200}, {5, 6, 200}, {6, 7, 2000}, {7, 7, 0}}),
             ("bring-up steps:" + traceText(poDevice->stepTrace())).constData());
    QCOMPARE(poDevice->getNodeConfig().m_u32VendorId, 0x123u);
    QCOMPARE(poDevice->getNodeConfig().m_u32ProductCode, 0x4711u);
    QCOMPARE(poDevice->getNodeConfig().m_u32CiaDeviceType, 0x191u);
    m_poBus->sim().with([&] { QVERIFY(poSlave->u32(0x1017, 0) == 500u || poSlave->u32(0x1017, 0) == 1000u); });
    QTRY_VERIFY(m_poBus->eventLog().contains("Generic\t15\tConnection restored"));

    // Silence: the heartbeat consumer's time-out, the panel's emergency and the lost connection.
    oSniffer.take();
    m_poBus->sim().with([&] { poSlave->setHeartbeatPaused(true); });
    NCan::TCanFrame oEmcy;
    QVERIFY(oSniffer.waitFor(0x80 + CPanelBus::m_u8PANEL_ID, oEmcy, 5000));
    QCOMPARE(int(oEmcy.m_au8Data[0] | oEmcy.m_au8Data[1] << 8), 0x8130);
    QCOMPARE(oEmcy.m_au8Data[2] & 0x11, 0x11);
    QCOMPARE(oEmcy.m_au8Data[3], u8NODE);
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 2, 3000);
    QCOMPARE(oDown.at(1).at(0).value<TUint8>(), u8NODE);
    QCOMPARE(poManager->getDeviceState(), 0);
    QTRY_VERIFY(m_poBus->eventLog().contains("Generic\t15\tConnection lost"));

    // Back: the emergency reset and a second bring-up.
    m_poBus->sim().with([&] { poSlave->setHeartbeatPaused(false); });
    QVERIFY(oSniffer.waitFor(0x80 + CPanelBus::m_u8PANEL_ID, oEmcy, 5000));
    QCOMPARE(int(oEmcy.m_au8Data[0] | oEmcy.m_au8Data[1] << 8), 0);
    QCOMPARE(int(oEmcy.m_au8Data[2]), 0);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 2, 20000);
    QCOMPARE(poManager->getDeviceState(), 2);

    // Stopped while connected: lost, then brought up again from a communication reset.
    QCOMPARE(canInterface()->sendNmtCommand(u8NODE, kNmtCmdStop), 0);
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 3, 5000);
    QCOMPARE(poDevice->getState(), 1);
    QCOMPARE(poDevice->lastTimerIntervalMs(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 3, 20000);

    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    QCOMPARE(poManager->getDeviceState(), -1);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesBringup::silentDeviceLogsConnectionFailedOnce()
{
    constexpr TUint8 u8NODE = 16;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(u8NODE);
        poSlave->setSdoSilent(true);
    });
    const NConfig::CDeviceInfo oInfo = deviceInfo(NConfig::eDeviceType_Generic, u8NODE);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(poManager->addCANopenDevice(oInfo, 1), 0);
    auto* poDevice = poManager->getDevice(u8NODE);
    // Boot-up after the reset, then failed identity reads every 5 s (scaled), each after the half second the node
    // gets to switch to pre-operational: logged on the fourth only.
    const auto failedReads = [poDevice] {
        return std::count_if(poDevice->stepTrace().begin(), poDevice->stepTrace().end(),
                             [](const CNode::TStep& a_roStep) { return a_roStep.m_iIntervalMs == 5000; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(failedReads() >= 5, 15000);
    const QString oLog = m_poBus->eventLog();
    QCOMPARE(oLog.count("\t16\tDevice connection failed"), 1);
    QCOMPARE(poDevice->getState(), 2);
    int iFailedReads = 0;
    for (const CNode::TStep& roStep : poDevice->stepTrace())
        if (roStep.m_iFrom == 2 && roStep.m_iIntervalMs != 500) {
            QCOMPARE(roStep.m_iTo, 2);
            QCOMPARE(roStep.m_iIntervalMs, 5000);
            ++iFailedReads;
        }
    QVERIFY(iFailedReads >= 5);
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesBringup::twoLostNodesGiveOneEmergency()
{
    NSimCanOpen::CSimSlave* apSlave[2] = {};
    NCommunication::NCANopen::TNodeConfig aNodes[2];
    // The two nodes were put on the interface itself, past the manager: they go also when a check fails.
    int iAdded = 0;
    const auto oRemoved = qScopeGuard([&iAdded] {
        for (int i = 0; i < iAdded; ++i)
            canInterface()->removeDevice(TUint8(20 + i));
    });
    for (int i = 0; i < 2; ++i) {
        m_poBus->sim().with([&] {
            apSlave[i] = &m_poBus->sim().add(TUint8(20 + i), false);
            apSlave[i]->setU16(0x1017, 0, 200);
            apSlave[i]->powerOn();
        });
        aNodes[i].m_u8NodeId = TUint8(20 + i);
        QCOMPARE(canInterface()->addDevice(&aNodes[i]), 0);
        ++iAdded;
    }
    CSniffer oSniffer(m_poBus->hub());
    QTest::qWait(500);
    auto emergencies = [&oSniffer] {
        QVector<int> aiCodes;
        for (const NCan::TCanFrame& roFrame : oSniffer.take())
            if (roFrame.m_u32Id == 0x80u + CPanelBus::m_u8PANEL_ID)
                aiCodes.append(roFrame.m_au8Data[0] | roFrame.m_au8Data[1] << 8);
        return aiCodes;
    };
    emergencies();
    m_poBus->sim().with([&] {
        apSlave[0]->setHeartbeatPaused(true);
        apSlave[1]->setHeartbeatPaused(true);
    });
    QTest::qWait(3000);
    QCOMPARE(emergencies(), QVector<int>{0x8130});
    m_poBus->sim().with([&] { apSlave[0]->setHeartbeatPaused(false); });
    QTest::qWait(600);
    QCOMPARE(emergencies(), QVector<int>{});
    m_poBus->sim().with([&] { apSlave[1]->setHeartbeatPaused(false); });
    QTest::qWait(600);
    QCOMPARE(emergencies(), QVector<int>{0});
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(canInterface()->removeDevice(TUint8(20 + i)), 0);
        m_poBus->sim().with([&] { apSlave[i]->powerOff(); });
    }
    iAdded = 0;
}

void CTestDevicesBringup::preOperationalPauseIsATimerStep()
{
    // The node gets its half second after pre-operational from the step timer, not from a sleep of the GUI
    // thread: the step that sends the command returns at once, and the identity reads follow in the next step.
    constexpr TUint8 u8NODE = 18;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    CSniffer oSniffer(m_poBus->hub());
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, u8NODE), 1), 0);
    auto* poDevice = poManager->getDevice(u8NODE);
    QVERIFY(addModuleAfterFirstStep(poDevice, poSlave));
    QTRY_COMPARE_WITH_TIMEOUT(poDevice->getState(), int(CNode::eStep_Operational), 20000);
    QVERIFY2(hasSteps(poDevice->stepTrace(), {{1, 1, 60000}, {2, 2, 500}, {2, 3, 5000}}),
             ("pre-operational pause:" + traceText(poDevice->stepTrace())).constData());
    // On the bus the order stays: pre-operational, then the first identity read.
    int iPreOperational = -1;
    int iFirstRead = -1;
    const QVector<NCan::TCanFrame> aFrames = oSniffer.take();
    for (int i = 0; i < aFrames.size(); ++i) {
        const NCan::TCanFrame& roFrame = aFrames.at(i);
        if (iPreOperational < 0 && roFrame.m_u32Id == 0 && roFrame.m_au8Data[0] == kNmtCmdPreOperational
            && roFrame.m_au8Data[1] == u8NODE)
            iPreOperational = i;
        if (iFirstRead < 0 && roFrame.m_u32Id == 0x600u + u8NODE)
            iFirstRead = i;
    }
    QVERIFY(iPreOperational >= 0);
    QVERIFY(iFirstRead > iPreOperational);
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesBringup::deviceGoneBeforeItsFirstHeartbeatIsLost()
{
    // Until a device's first heartbeat the consumer has nothing to time out: a device that goes then is noticed by
    // the bring-up itself, whose heartbeat set-up it no longer answers, and goes down as a lost device does
    // instead of being asked again and again.
    constexpr TUint8 u8NODE = 19;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    CNode* poDevice = addWithoutHeartbeat(u8NODE, poSlave);
    QVERIFY(poDevice != nullptr);
    const auto startsAgain = [poDevice] {
        const QVector<CNode::TStep>& raTrace = poDevice->stepTrace();
        return std::count_if(raTrace.begin(), raTrace.end(), [](const CNode::TStep& a_roStep) {
            return a_roStep.m_iFrom == CNode::eStep_Operational && a_roStep.m_iTo == CNode::eStep_Start;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(startsAgain() >= 1, 20000);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
    QTRY_VERIFY_WITH_TIMEOUT(m_poBus->eventLog().contains("Generic\t19\tConnection lost"), 10000);
    QCOMPARE(poDevice->getState(), int(CNode::eStep_ResetComm));
    const auto iStarts = startsAgain();
    QTest::qWait(1000);
    QCOMPARE(startsAgain(), iStarts);
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
}

void CTestDevicesBringup::heartbeatBackIsNotUpBeforeTheBringUpAgain()
{
    // The first heartbeat after a boot-up reports the operational state and then starts the bring-up again. In
    // between, state 7 and that state alone are not up: what is asked of the device then is lost in the restart.
    constexpr TUint8 u8NODE = 20;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    CNode* poDevice = addWithoutHeartbeat(u8NODE, poSlave);
    QVERIFY(poDevice != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(poDevice->getState(), int(CNode::eStep_Operational), 20000);

    poDevice->ev_InterfaceNotification(u8NODE, NCommunication::NCANopen::eNode_StateChanged, kNodeStateOperational);
    QCOMPARE(poDevice->getNmtState(), tNodeState(kNodeStateOperational));
    QVERIFY(!isUp(poDevice));
    poDevice->ev_InterfaceNotification(u8NODE, NCommunication::NCANopen::eNode_BootUp, kNodeStateOperational);
    QCOMPARE(poDevice->getState(), int(CNode::eStep_Identify));
    QVERIFY(!isUp(poDevice));

    m_poBus->sim().with([&] { poSlave->setHeartbeatPaused(false); });
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poDevice), 20000);
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
}

void CTestDevicesBringup::rebootIsALossAndAReturn_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("heartbeatStops");
    QTest::newRow("heartbeat goes on") << 22 << false;
    // The module forgets its heartbeat and does not answer until the consumer has timed out in its bring-up.
    QTest::newRow("heartbeat stops") << 23 << true;
}

// A device that is up boots again without a gap its heartbeat would show: it is lost for every listener, once, and
// comes back through a bring-up of its own.
void CTestDevicesBringup::rebootIsALossAndAReturn()
{
    QFETCH(int, node);
    QFETCH(bool, heartbeatStops);
    const TUint8 u8NODE = TUint8(node);
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, u8NODE), 1), 0);
    CNode* poDevice = poManager->getDevice(u8NODE);
    QVERIFY(addModuleAfterFirstStep(poDevice, poSlave));
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poDevice), 20000);
    const auto entries = [this, node](const char* a_pcText) {
        return m_poBus->eventLog().count(QStringLiteral("Generic\t%1\t").arg(node) + QLatin1String(a_pcText));
    };
    QTRY_COMPARE_WITH_TIMEOUT(entries("Connection restored"), 1, 30000);
    const int iLost = entries("Connection lost");
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);

    m_poBus->sim().with([&] {
        if (heartbeatStops) {
            poSlave->setU16(0x1017, 0, 0);
            poSlave->setSdoSilent(true);
        }
        poSlave->powerOn();
    });
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 10000);
    QVERIFY(!isUp(poDevice));
    if (heartbeatStops) {
        QTRY_COMPARE_WITH_TIMEOUT(poDevice->getState(), int(CNode::eStep_ResetComm), 10000);
        m_poBus->sim().with([&] { poSlave->setSdoSilent(false); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poDevice), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(entries("Connection restored"), 2, 30000);
    QCOMPARE(entries("Connection lost"), iLost + 1);
    QCOMPARE(oDown.count(), 1);
    QCOMPARE(oUp.count(), 1);
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

QTEST_MAIN(CTestDevicesBringup)
#include "tst_devices_bringup.moc"
