// The GUI thread while the demo's six devices come up, and while one of them changes: the bring-up steps do
// their transfers (scanner channel set-up, ignition PDO set-up, layout reads) off the GUI thread, so its event
// loop runs again within milliseconds.
#include "communication/CANopen/ryx/ryxcommonhandler.h"
#include "demodevices.h"
#include "eventloopprobe.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

class CTestDevicesGuiBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void lssWaitsHoldNeitherTheStackNorTheGuiThread();
    void demoDevicesComeUpWithoutHoldingTheGuiThread();
    void layoutReReadDoesNotHoldTheGuiThread();
    void deviceChangeDoesNotHoldTheGuiThread();

private:
    // The demo's simulators on the bus and its six devices up, as a case that needs them starts.
    bool demoUp();
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
};

void CTestDevicesGuiBlock::initTestCase()
{
    CNode::setTimeScale(0.05);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    QVERIFY(placeDemoScannerFile(QStringLiteral(QUILLORIN_DEMO_DIR), m_poBus->root().root()));
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
}

void CTestDevicesGuiBlock::cleanupTestCase()
{
    m_poSims.reset();
    m_poBus.reset();
}

// Every case starts from an empty bus: no device in the manager, no simulated node switched on.
void CTestDevicesGuiBlock::cleanup()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    while (!poManager->devices().isEmpty())
        poManager->removeCANopenDevice(poManager->devices().first()->getNodeId());
    m_poSims->powerOffAll();
}

bool CTestDevicesGuiBlock::demoUp()
{
    addDemoSimulators(*m_poSims);
    return addDemoDevices() && QTest::qWaitFor([] { return demoDevicesUp() == 6; }, 60000);
}

// No node answers LSS (none is on the bus yet): the node-id request waits for its time-out of a second. The
// stack stays free meanwhile (the GUI thread reads the panel's dictionary every 5 ms), and the request the pages
// make runs off the GUI thread.
void CTestDevicesGuiBlock::lssWaitsHoldNeitherTheStackNorTheGuiThread()
{
    using ELssStep = NCommunication::NCANopen::CCanOpenInterface::ELssStep;
    QTimer oReader;
    connect(&oReader, &QTimer::timeout, [] { localU32(0x1018, 1); });
    oReader.start(5);

    std::atomic<bool> bDone{false};
    int iResult = -1;
    ELssStep eFailed = ELssStep::eLSS_NONE;
    std::thread oCaller([&] {
        iResult = canInterface()->configureRemoteNode(canInterface()->getBaudrate(), 99, &eFailed);
        bDone = true;
    });
    double dLongestMs = NBench::longestEventLoopWaitMs(10000, [&] { return bDone.load(); });
    oCaller.join();
    QCOMPARE(iResult, int(kCopLssTimeout));
    QCOMPARE(eFailed, ELssStep::eLSS_NODE_ID);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));

    bool bAnswered = false;
    iResult = -1;
    canInterface()->configureRemoteNodeLater(canInterface()->getBaudrate(), 99, this,
                                             [&](int a_iResult, ELssStep a_eFailed) {
                                                 bAnswered = true;
                                                 iResult = a_iResult;
                                                 eFailed = a_eFailed;
                                             });
    dLongestMs = NBench::longestEventLoopWaitMs(10000, [&] { return bAnswered; });
    QVERIFY(bAnswered);
    QCOMPARE(iResult, int(kCopLssTimeout));
    QCOMPARE(eFailed, ELssStep::eLSS_NODE_ID);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
}

void CTestDevicesGuiBlock::demoDevicesComeUpWithoutHoldingTheGuiThread()
{
    addDemoSimulators(*m_poSims);
    QVERIFY(addDemoDevices());
    const double dLongestMs = NBench::longestEventLoopWaitMs(60000, [] { return demoDevicesUp() == 6; });
    QCOMPARE(demoDevicesUp(), 6);
    qInfo("longest GUI-thread block while the demo devices come up: %.1f ms", dLongestMs);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
}

// The controller reports a changed configuration: its output layout is read again on the re-read timer, off the
// GUI thread.
void CTestDevicesGuiBlock::layoutReReadDoesNotHoldTheGuiThread()
{
    QVERIFY(demoUp());
    auto* poHandler = qobject_cast<NCommunication::NCANopen::CRyxCommonHandler*>(
        CDeviceManager::getInstance()->getDevice(32));
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->isOutputConfigurationCached(), 30000);
    QVERIFY(m_poSims->withModel<NSimCanOpen::CSimRyxGeneration>(32, [](NSimCanOpen::CSimRyxGeneration& a_roSim) {
        a_roSim.setDeviceStatus(0x5);
        a_roSim.publish();
    }));
    QTRY_VERIFY_WITH_TIMEOUT(!poHandler->isOutputConfigurationCached(), 5000);
    QVERIFY(m_poSims->withModel<NSimCanOpen::CSimRyxGeneration>(32, [](NSimCanOpen::CSimRyxGeneration& a_roSim) {
        a_roSim.setDeviceStatus(0x1);
        a_roSim.publish();
    }));
    QTRY_VERIFY_WITH_TIMEOUT((poHandler->getDeviceStatus() & 0x4) == 0, 5000);
    poHandler->reinitialisationTimer()->start(0);
    const double dLongestMs =
        NBench::longestEventLoopWaitMs(10000, [poHandler] { return poHandler->isOutputConfigurationCached(); });
    QVERIFY(poHandler->isOutputConfigurationCached());
    qInfo("longest GUI-thread block while the layout is read again: %.1f ms", dLongestMs);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
}

void CTestDevicesGuiBlock::deviceChangeDoesNotHoldTheGuiThread()
{
    // The others release their PDOs in the bring-up worker before the reset and write their PDO set-up anew after
    // it; neither runs on the GUI thread.
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QVERIFY(demoUp());
    bool bRemoved = false;
    bool bDone = false;
    QVERIFY(poManager->changeDevices([&] { bRemoved = poManager->removeCANopenDevice(15); }, [&] { bDone = true; }));
    double dLongestMs = NBench::longestEventLoopWaitMs(30000, [&] { return bDone; });
    QVERIFY(bDone);
    QVERIFY(bRemoved);
    dLongestMs = std::max(dLongestMs, NBench::longestEventLoopWaitMs(3000));
    qInfo("longest GUI-thread block while a device is removed: %.1f ms", dLongestMs);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
    QTRY_COMPARE_WITH_TIMEOUT(demoDevicesUp(), 5, 30000);
}

QTEST_MAIN(CTestDevicesGuiBlock)
#include "tst_devices_guiblock.moc"
