// The device manager: results of adding devices, dictionary slots, device and recording states, internal
// devices, the COB registry with its collisions, the recording link of the device base and the generic
// device's emergency texts.
#include "devicesfixture.h"
#include "communication/devicemanager.h"
#include "communication/dummydevice.h"
#include "noxtaskrecorder.h"

#include <QSignalSpy>
#include <QtTest>

namespace NNOX {
extern int g_iNOxActivations;
}

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::TObdIndex;

class CTestDevicesManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void addResults_data();
    void addResults();
    void secondIgnitionControllerHasNoSlot();
    void knockControllerTakesAndReturnsItsSlot();
    void genericPoolHoldsThree();
    void deviceState();
    void loggingState();
    void internalDevices();
    void obdIndexPool();
    void cobCollisionIsLogged();
    void recordingFollowsConnectionAndMode();
    void momentaryDevice();
    void refusedAttachment();
    void emergencyTexts_data();
    void emergencyTexts();

private:
    std::unique_ptr<CPanelBus> m_poBus;
    CDeviceManager* m_poManager = nullptr;
};

void CTestDevicesManager::initTestCase()
{
    NCommunication::NCANopen::CNode::setTimeScale(0.02);
    m_poManager = CDeviceManager::getInstance();
    m_poManager->setNOxMonitor(NNOX::CNOxTaskRecorder::getInstance());
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
}

void CTestDevicesManager::cleanupTestCase()
{
    m_poBus.reset();
}

void CTestDevicesManager::cleanup()
{
    while (!m_poManager->devices().isEmpty())
        QVERIFY(m_poManager->removeCANopenDevice(m_poManager->devices().first()->getNodeId()));
    QVERIFY(canInterface()->nodeList().isEmpty());
}

void CTestDevicesManager::addResults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("result");
    QTest::newRow("generic") << int(NConfig::eDeviceType_Generic) << 2 << 15 << 0;
    QTest::newRow("ryx3") << int(NConfig::eDeviceType_RYX3) << 2 << 30 << 0;
    QTest::newRow("ryx100") << int(NConfig::eDeviceType_RYX100) << 2 << 30 << 0;
    QTest::newRow("kdx") << int(NConfig::eDeviceType_KDX) << 2 << 40 << 0;
    QTest::newRow("scanner") << int(NConfig::eDeviceType_Varnotek20) << 2 << 80 << 0;
    QTest::newRow("ztarn") << int(NConfig::eDeviceType_ZTarn) << 2 << 10 << 0;
    QTest::newRow("internal bus") << int(NConfig::eDeviceType_Generic) << 1 << 15 << 10;
    QTest::newRow("hour counter") << int(NConfig::eDeviceType_HourCounter) << 2 << 15 << 1;
    QTest::newRow("ryx6+ unknown") << int(NConfig::eDeviceType_RYX6Plus) << 2 << 30 << 7;
    QTest::newRow("node 0") << int(NConfig::eDeviceType_Generic) << 2 << 0 << 3;
    QTest::newRow("node 128") << int(NConfig::eDeviceType_Generic) << 2 << 128 << 3;
    QTest::newRow("node 256") << int(NConfig::eDeviceType_Generic) << 2 << 256 << 3;
    QTest::newRow("node 257") << int(NConfig::eDeviceType_Generic) << 2 << 257 << 3;
    QTest::newRow("panel's own id") << int(NConfig::eDeviceType_Generic) << 2 << int(CPanelBus::m_u8PANEL_ID) << 8;
}

void CTestDevicesManager::addResults()
{
    QFETCH(int, type);
    QFETCH(int, bus);
    QFETCH(int, node);
    QFETCH(int, result);
    NConfig::CDeviceInfo oInfo = deviceInfo(NConfig::eDeviceType(type), TUint16(node));
    oInfo.m_eBus = bus;
    const int iClass = oInfo.getClass();
    QCOMPARE(m_poManager->addCANopenDevice(oInfo, 1), result);
    if (result == 0) {
        auto* poDevice = m_poManager->getDevice(TUint8(node));
        QVERIFY(poDevice != nullptr);
        QCOMPARE(int(poDevice->getDeviceType()), type);
        QCOMPARE(poDevice->getDeviceClass(), iClass);
        QCOMPARE(poDevice->getState(), 1);
        QCOMPARE(m_poManager->deviceCount(iClass), 1);
        QVERIFY(m_poManager->pool(iClass).m_abReserved[0]);
        QCOMPARE(poDevice->getLocalObdIndex(), m_poManager->pool(iClass).m_au16Index[0]);
    } else {
        QVERIFY(m_poManager->devices().isEmpty());
        QVERIFY(canInterface()->nodeList().isEmpty());
        QVERIFY(!m_poManager->pool(NConfig::eDeviceClass_Generic).m_abReserved[0]);
    }
}

void CTestDevicesManager::secondIgnitionControllerHasNoSlot()
{
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX4, 30), 1), 0);
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX5, 31), 1), 6);
    QCOMPARE(canInterface()->nodeList().size(), 1);
    QCOMPARE(m_poManager->devices().size(), 1);
}

void CTestDevicesManager::knockControllerTakesAndReturnsItsSlot()
{
    QSignalSpy oDown(m_poManager, &CDeviceManager::evDeviceDown);
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Brisol2_20, 10), 1), 0);
    QVERIFY(!m_poManager->pool(NConfig::eDeviceClass_DetonationController).isFree());
    QCOMPARE(oDown.count(), 1);
    QCOMPARE(oDown.at(0).at(0).value<TUint8>(), TUint8(10));
    QCOMPARE(m_poManager->getDeviceState(), 0);
    QCOMPARE(m_poManager->getDevice(10)->getLocalObdIndex(), TUint16(0x2200));
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Brisol16, 11), 1), 6);
    QVERIFY(m_poManager->removeCANopenDevice(10));
    QVERIFY(m_poManager->pool(NConfig::eDeviceClass_DetonationController).isFree());
    QVERIFY(!m_poManager->removeCANopenDevice(10));
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Brisol16, 11), 1), 0);
}

void CTestDevicesManager::genericPoolHoldsThree()
{
    for (TUint16 u16Node : {15, 16, 17})
        QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, u16Node), 1), 0);
    QCOMPARE(m_poManager->getDevice(17)->getLocalObdIndex(), TUint16(0x2908));
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, 18), 1), 6);
    // A node id already attached is refused by the interface; the reserved slot goes back to the pool.
    QVERIFY(m_poManager->removeCANopenDevice(16));
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, 15), 1), 8);
    QVERIFY(m_poManager->pool(NConfig::eDeviceClass_Generic).isFree());
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, 18), 1), 0);
    QCOMPARE(m_poManager->getDevice(18)->getLocalObdIndex(), TUint16(0x2904));
    QCOMPARE(m_poManager->deviceCount(NConfig::eDeviceClass_Generic), 3);
}

void CTestDevicesManager::deviceState()
{
    QCOMPARE(m_poManager->getDeviceState(), -1);
    for (TUint16 u16Node : {15, 16, 17})
        QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, u16Node), 1), 0);
    QCOMPARE(m_poManager->getDeviceState(), 0);
    QSignalSpy oUp(m_poManager, &CDeviceManager::evDevicelUp);
    QSignalSpy oState(m_poManager, &CDeviceManager::evDeviceState);
    emit m_poManager->getDevice(15)->evConnectionRestored();
    emit m_poManager->getDevice(16)->evConnectionRestored();
    QTRY_COMPARE(oUp.count(), 2);
    QCOMPARE(m_poManager->getDeviceState(), 1);
    QCOMPARE(oState.last().at(0).toInt(), 1);
    emit m_poManager->getDevice(17)->evConnectionRestored();
    QTRY_COMPARE(m_poManager->getDeviceState(), 2);
    emit m_poManager->getDevice(16)->evConnectionLost();
    QTRY_COMPARE(m_poManager->getDeviceState(), 1);
}

void CTestDevicesManager::loggingState()
{
    QSignalSpy oSpy(m_poManager, &CDeviceManager::evLoggingState);
    m_poManager->setLoggingState(5, 2);
    m_poManager->setLoggingState(5, 1);
    m_poManager->setLoggingState(6, 1);
    m_poManager->setLoggingState(5, 0);
    m_poManager->setLoggingState(6, 0);
    QCOMPARE(oSpy.count(), 5);
    QCOMPARE(oSpy.at(0).at(0).toInt(), 2);
    QCOMPARE(oSpy.at(1).at(0).toInt(), 1);
    QCOMPARE(oSpy.at(3).at(0).toInt(), 1);
    QCOMPARE(oSpy.at(4).at(0).toInt(), 0);
}

void CTestDevicesManager::internalDevices()
{
    NConfig::CDeviceInfo oFirst = deviceInfo(NConfig::eDeviceType_HourCounter, 0);
    NConfig::CDeviceInfo oSecond = deviceInfo(NConfig::eDeviceType_HourCounter, 0);
    QCOMPARE(m_poManager->addInternalDevice(oFirst), 0);
    QCOMPARE(m_poManager->addInternalDevice(oSecond), 0);
    QCOMPARE(oFirst.m_u16NodeId, TUint16(1));
    QCOMPARE(oSecond.m_u16NodeId, TUint16(2));
    const int iActivations = NNOX::g_iNOxActivations;
    NConfig::CDeviceInfo oNOx = deviceInfo(NConfig::eDeviceType_NOx, 0);
    QCOMPARE(m_poManager->addInternalDevice(oNOx), 0);
    QCOMPARE(NNOX::g_iNOxActivations, iActivations + 1);
    NConfig::CDeviceInfo oGeneric = deviceInfo(NConfig::eDeviceType_Generic, 15);
    QCOMPARE(m_poManager->addInternalDevice(oGeneric), 10);
    oGeneric.m_eBus = NConfig::eBus_Internal;
    QCOMPARE(m_poManager->addInternalDevice(oGeneric), 1);
    QVERIFY(m_poManager->removeOtherDevice(oSecond));
    QVERIFY(m_poManager->removeOtherDevice(oFirst));
    QVERIFY(!m_poManager->removeOtherDevice(oFirst));
    QVERIFY(m_poManager->removeOtherDevice(oNOx));
}

void CTestDevicesManager::obdIndexPool()
{
    TObdIndex oPool{{0x2400, 0x2410, 0}, {false, false, false}};
    QCOMPARE(oPool.Reserve(), TUint16(0x2400));
    QCOMPARE(oPool.Reserve(), TUint16(0x2410));
    QVERIFY(!oPool.isFree());
    QTest::ignoreMessage(QtCriticalMsg, "TUint16 NCommunication::TObdIndex::Reserve() No ODB Index");
    QCOMPARE(oPool.Reserve(), TUint16(0));
    QTest::ignoreMessage(QtWarningMsg, "Release \"2420\" not found!");
    oPool.Release(0x2420);
    QVERIFY(!oPool.isFree());
    oPool.Release(0x2400);
    QVERIFY(oPool.isFree());
    QCOMPARE(oPool.Reserve(), TUint16(0x2400));
}

void CTestDevicesManager::cobCollisionIsLogged()
{
    QVERIFY(m_poManager->registerCOB(0x18A));
    QVERIFY(!m_poManager->registerCOB(0x18A));
    {
        CTestDevice oDevice(10);
        QCOMPARE(oDevice.m_iAttach, 0);
        QVERIFY(!oDevice.isPdoMappingOk());
        QVERIFY(oDevice.getRegisteredCOBs().isEmpty());
        QTRY_VERIFY(m_poBus->eventLog().contains("Varnotek20\t10\tCOB 0x18a allready exist!"));
        QVERIFY(oDevice.detach());
    }
    m_poManager->unregisterCOB(0x18A);
    CTestDevice oDevice(10);
    QVERIFY(oDevice.isPdoMappingOk());
    QVERIFY(m_poManager->isCOBRegistered(0x18A));
    QVERIFY(m_poManager->isCOBRegistered(0x20A));
    QVERIFY(oDevice.detach());
    oDevice.releasePdos();
    QVERIFY(!m_poManager->isCOBRegistered(0x18A));
}

void CTestDevicesManager::recordingFollowsConnectionAndMode()
{
    CTestDevice oDevice(12);
    QSignalSpy oSpy(m_poManager, &CDeviceManager::evLoggingState);
    // Not connected yet: enabling starts nothing.
    oDevice.setLoggingMode(2);
    QVERIFY(oDevice.m_aiSwitches.isEmpty());
    oDevice.onConnectionChanged(true);
    QCOMPARE(oDevice.m_aiSwitches, QVector<int>{2});
    QCOMPARE(oDevice.getRecordingState(), 1);
    QCOMPARE(m_poManager->getLoggingState(), 1);
    // The SD card was removed.
    oDevice.setLoggingMode(0);
    QCOMPARE(oDevice.m_aiSwitches, (QVector<int>{2, 0}));
    QCOMPARE(oDevice.getRecordingState(), 0);
    QCOMPARE(oSpy.last().at(0).toInt(), 0);
    // A recorder that cannot be stopped is reported as failed.
    oDevice.setLoggingMode(2);
    oDevice.onConnectionChanged(true);
    oDevice.m_bSwitchOk = false;
    oDevice.onConnectionChanged(false);
    QCOMPARE(oDevice.getRecordingState(), 2);
    QCOMPARE(m_poManager->getLoggingState(), 2);
    m_poManager->setLoggingState(12, 0);
    QVERIFY(oDevice.detach());
}

void CTestDevicesManager::momentaryDevice()
{
    QCOMPARE(m_poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, 15), 1), 0);
    auto* poDevice = m_poManager->getDevice(15);
    m_poManager->setMomentaryDevice(poDevice);
    QCOMPARE(m_poManager->getMomentaryDevice(), poDevice);
    QVERIFY(m_poManager->removeCANopenDevice(15));
    QVERIFY(m_poManager->getMomentaryDevice() == nullptr);
    CTestDevice oOther(16);
    m_poManager->setMomentaryDevice(&oOther);
    QVERIFY(m_poManager->getMomentaryDevice() == nullptr);
    QVERIFY(oOther.detach());
}

void CTestDevicesManager::refusedAttachment()
{
    CTestDevice oOwnId(CPanelBus::m_u8PANEL_ID);
    QCOMPARE(oOwnId.m_iAttach, 7);
    QCOMPARE(oOwnId.getState(), 0);
    QVERIFY(!oOwnId.detach());
    QCOMPARE(oOwnId.getState(), 0);
    QVERIFY(canInterface()->nodeList().isEmpty());
}

void CTestDevicesManager::emergencyTexts_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<uint>("reg");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QByteArray oZero(5, '\0');
    QTest::newRow("reset") << 0u << 0u << oZero << "Errors reset";
    QTest::newRow("heartbeat") << 0x8130u << 0x11u << oZero << "Life guard error or heartbeat error";
    QTest::newRow("operational") << 0xFF10u << 0u << oZero << "OPERATIONAL-State is not allowed.";
    QTest::newRow("other") << 0x1234u << 0x5u << QByteArray("\x01\x02\xab\x00\xff", 5)
                           << "EmergCode=1234 Reg=05 : 01 02 ab 00 ff ";
}

void CTestDevicesManager::emergencyTexts()
{
    QFETCH(uint, code);
    QFETCH(uint, reg);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    tEmcyMsg oEmcy{};
    oEmcy.m_u16ErrorCode = TUint16(code);
    oEmcy.m_u8ErrorRegister = TUint8(reg);
    for (int i = 0; i < 5; ++i)
        oEmcy.m_au8Manufacturer[i] = TUint8(bytes[i]);
    QCOMPARE(NCommunication::NCANopen::CDummyDevice::emergencyText(oEmcy), text);
}

QTEST_MAIN(CTestDevicesManager)
#include "tst_devices_manager.moc"
