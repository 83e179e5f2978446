// A device that is switched off and on again comes back with the bring-up's real (unscaled) timings: the
// first bring-up runs scaled to save time, the loss and the return run at full length. The node stays off
// past the step after the loss, so it misses that communication reset and its own boot-up has to restart
// the sequence out of the 60 s wait.
#include "devicesfixture.h"
#include "communication/devicemanager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

class CTestDevicesRealtime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceSwitchedOffAndOnReturns();

private:
    std::unique_ptr<CPanelBus> m_poBus;
};

void CTestDevicesRealtime::initTestCase()
{
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
}

void CTestDevicesRealtime::cleanupTestCase()
{
    m_poBus.reset();
}

void CTestDevicesRealtime::deviceSwitchedOffAndOnReturns()
{
    constexpr TUint8 u8NODE = 40;
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(u8NODE);
        // Identity of a knock controller, which its handler checks.
        poSlave->setU32(0x1018, 1, 0x0000029C, false);
        poSlave->setU32(0x1018, 2, 0, false);
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);

    CNode::setTimeScale(0.02);
    QCOMPARE(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Brisol16, u8NODE), 1), 0);
    auto* poDevice = poManager->getDevice(u8NODE);
    QVERIFY(poDevice != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 10000);
    oDown.clear();

    CNode::setTimeScale(1.0);
    QElapsedTimer oClock;
    oClock.start();
    m_poBus->sim().with([&] { poSlave->powerOff(); });
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 4000);
    QCOMPARE(poDevice->getState(), 1);
    // The step 5 s after the loss sends the reset to the silent node and waits 60 s.
    QTRY_COMPARE_WITH_TIMEOUT(poDevice->lastTimerIntervalMs(), 60000, 7000);
    m_poBus->sim().with([&] { poSlave->powerOn(); });
    oClock.restart();
    // Boot-up, identity (5 s), verification (1 s), configuration, start (2 s): about 9 s.
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 2, 12000);
    QCOMPARE(poDevice->getState(), 7);
    QCOMPARE(poDevice->getNmtState(), TUint8(kNodeStateOperational));
    qDebug() << "back after" << oClock.elapsed() << "ms";

    CNode::setTimeScale(0.02);
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

QTEST_MAIN(CTestDevicesRealtime)
#include "tst_devices_realtime.moc"
