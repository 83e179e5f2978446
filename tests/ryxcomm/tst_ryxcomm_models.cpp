// The controller models through the device manager on the virtual bus with simulated controllers of their
// generation: each model accepts its own controller and refuses another model's, a controller of each
// generation is configured and read, and its live values of both banks reach the handler's signals.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "devicesfixture.h"
#include "simryx3.h"
#include "simryxgeneration.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;
using NSimCanOpen::CSimRyxGeneration;
using NSimCanOpen::CSimSlave;

class CTestRyxCommModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachModelComesUpWithItsController_data();
    void eachModelComesUpWithItsController();
    void anotherModelIsRefused_data();
    void anotherModelIsRefused();
    void liveValuesOfEachBank_data();
    void liveValuesOfEachBank();
    void failedPdoSetUpStopsAtTheRow_data();
    void failedPdoSetUpStopsAtTheRow();
    void scriptedControllerMovesEveryValue_data();
    void scriptedControllerMovesEveryValue();
    void rebootsDuringTheBringUpEndItsWrites();

private:
    // Reboots the simulated controller right after an answer of its: the panel takes the boot-up with the answer,
    // before its next request; a_oChange first changes what it stores.
    void rebootWhileAnswering(const std::function<void()>& a_oChange);
    // Adds the simulated controller (generation 3 for -1) and the panel's device; the handler, or null.
    IRyxCommunicationHandler* add(int a_iType, int a_iGeneration, int a_iDeviceId, TUint8 a_u8Node);
    CSimSlave* m_poSim = nullptr;
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
};

void CTestRyxCommModels::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
}

void CTestRyxCommModels::cleanupTestCase()
{
    m_poSims.reset();
    m_poBus.reset();
}

IRyxCommunicationHandler* CTestRyxCommModels::add(int a_iType, int a_iGeneration, int a_iDeviceId, TUint8 a_u8Node)
{
    m_poSims->with([&] {
        if (a_iGeneration < 0)
            m_poSim = &m_poSims->addModel<CSimRyx3>(a_u8Node, TUint16(a_iDeviceId));
        else
            m_poSim = &m_poSims->addModel<CSimRyxGeneration>(
                a_u8Node, CSimRyxGeneration::EGeneration(a_iGeneration), TUint16(a_iDeviceId));
    });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType(a_iType), a_u8Node), 1) != 0)
        return nullptr;
    return qobject_cast<IRyxCommunicationHandler*>(poManager->getDevice(a_u8Node));
}

void CTestRyxCommModels::eachModelComesUpWithItsController_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("outputsA");
    QTest::addColumn<int>("outputsB");
    const int i4 = CSimRyxGeneration::eGeneration4;
    const int i5 = CSimRyxGeneration::eGeneration5;
    const int i100 = CSimRyxGeneration::eGeneration100;
    QTest::newRow("RYX3+") << int(NConfig::eDeviceType_RYX3Plus) << -1 << 10 << 50 << 12 << 0;
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << i4 << 5 << 53 << 8 << 8;
    QTest::newRow("RYX4+") << int(NConfig::eDeviceType_RYX4Plus) << i4 << 11 << 56 << 8 << 8;
    QTest::newRow("RYX5se") << int(NConfig::eDeviceType_RYX5SE) << i4 << 15 << 59 << 8 << 8;
    QTest::newRow("RYX6") << int(NConfig::eDeviceType_RYX6) << i4 << 6 << 62 << 8 << 8;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << i5 << 9 << 65 << 12 << 12;
    QTest::newRow("RYX5+") << int(NConfig::eDeviceType_RYX5Plus) << i5 << 12 << 68 << 12 << 12;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << i100 << 13 << 71 << 8 << 0;
}

void CTestRyxCommModels::eachModelComesUpWithItsController()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(int, deviceId);
    QFETCH(int, node);
    QFETCH(int, outputsA);
    QFETCH(int, outputsB);
    const TUint8 u8Node = TUint8(node);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    IRyxCommunicationHandler* poHandler = add(type, generation, deviceId, u8Node);
    QVERIFY(poHandler != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
    auto* poCommon = qobject_cast<CRyxCommonHandler*>(poHandler);
    QCOMPARE(poCommon->getState(), int(CNode::eStep_Operational));
    QVERIFY(poCommon->isPdoMappingOk());
    QVERIFY(!m_poBus->eventLog().contains(QStringLiteral("\t%1\tRyxDeviceId mismatch").arg(node)));

    // Every transmit PDO of the controller carries the panel's COB-ID for its row.
    auto* poGeneration = qobject_cast<CRyxGenerationHandler*>(poHandler);
    if (poGeneration != nullptr) {
        m_poSims->with([&] {
            for (unsigned int uRow = 0; uRow < poGeneration->pdoRows(); ++uRow) {
                const TUint16 u16Comm = poGeneration->remotePdoTab()[uRow].m_u16CommIndex;
                QCOMPARE(m_poSim->u32(u16Comm, 1), poGeneration->localPdoTab()[uRow].m_u32CobId + u8Node);
                QCOMPARE(m_poSim->u32(u16Comm, 2), TUint(poGeneration->remotePdoTab()[uRow].m_u8TransType));
            }
            // The 100 series leaves two parameters of the controller alone.
            if (type == NConfig::eDeviceType_RYX100) {
                QVERIFY(m_poSim->u32(0x1807, 1) & 0x80000000u);
                QCOMPARE(m_poSim->u32(0x1806, 2), 255u);
            }
        });
    }

    // The controller's named layout, with the banks alternating in the combined index.
    QVERIFY(poCommon->isOutputConfigurationCached());
    TOutputConfiguration oLayout;
    QVERIFY(poHandler->readOutputConfiguration(oLayout));
    QCOMPARE(int(oLayout.m_u8OutputsA), outputsA);
    QCOMPARE(int(oLayout.m_u8OutputsB), outputsB);
    QCOMPARE(int(oLayout.m_u8OutputCount), outputsA + outputsB);
    QCOMPARE(oLayout.m_au8OutputA.size(), outputsA);
    QCOMPARE(oLayout.m_au8OutputB.size(), outputsB);
    QCOMPARE(poHandler->getOutputName(0), QString("Z1"));
    QCOMPARE(poHandler->getOutputName(outputsA + outputsB - 1), QStringLiteral("Z%1").arg(outputsA + outputsB));
    // The self test finds an output by its combined index: odd indexes are bank B, the last one past bank A's size.
    if (outputsB > 0) {
        QCOMPARE(oLayout.m_au8OutputB.last(), TUint8(outputsB - 1));
        const TOutputPosition oSecond = poCommon->findOutput(1);
        QCOMPARE(oSecond.m_iBank, 1);
        QCOMPARE(oSecond.m_iPosition, 0);
        const TOutputPosition oLast = poCommon->findOutput(TUint8(outputsA + outputsB - 1));
        QCOMPARE(oLast.m_iBank, 1);
        QCOMPARE(oLast.m_iPosition, outputsB - 1);
    }
    QVERIFY(poManager->removeCANopenDevice(u8Node));
}

void CTestRyxCommModels::anotherModelIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QString>("text");
    QTest::newRow("RYX4 meets an RYX6") << int(NConfig::eDeviceType_RYX4) << int(CSimRyxGeneration::eGeneration4)
                                        << 6 << "RyxDeviceId mismatch. Found RYX6";
    QTest::newRow("RYX5se meets an RYX5") << int(NConfig::eDeviceType_RYX5SE)
                                          << int(CSimRyxGeneration::eGeneration5) << 9
                                          << "RyxDeviceId mismatch. Found RYX5";
    QTest::newRow("RYX100 meets an RYX5-SE") << int(NConfig::eDeviceType_RYX100)
                                             << int(CSimRyxGeneration::eGeneration4) << 15
                                             << "RyxDeviceId mismatch. Found RYX5-SE";
}

void CTestRyxCommModels::anotherModelIsRefused()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(int, deviceId);
    QFETCH(QString, text);
    static int s_iNode = 80;
    const TUint8 u8Node = TUint8(s_iNode);
    s_iNode += 3;
    IRyxCommunicationHandler* poHandler = add(type, generation, deviceId, u8Node);
    QVERIFY(poHandler != nullptr);
    const QString oPrefix = QStringLiteral("\t%1\t").arg(u8Node);
    QTRY_VERIFY_WITH_TIMEOUT(m_poBus->eventLog().contains(oPrefix + "Device Verification failed"), 20000);
    QVERIFY2(m_poBus->eventLog().contains(oPrefix + text), qPrintable(m_poBus->eventLog()));
    QVERIFY(qobject_cast<CNode*>(poHandler)->getState() < CNode::eStep_SdoClient);
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8Node));
}

void CTestRyxCommModels::liveValuesOfEachBank_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("perBank");
    QTest::addColumn<int>("banks");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << int(CSimRyxGeneration::eGeneration4) << 8 << 2;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << int(CSimRyxGeneration::eGeneration5) << 12 << 2;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << int(CSimRyxGeneration::eGeneration100) << 8 << 1;
}

void CTestRyxCommModels::liveValuesOfEachBank()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(int, perBank);
    QFETCH(int, banks);
    static int s_iNode = 100;
    const TUint8 u8Node = TUint8(s_iNode);
    s_iNode += 3;
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    IRyxCommunicationHandler* poHandler = add(type, generation, 0, u8Node);
    QVERIFY(poHandler != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);

    QObject oReceiver;
    QVector<QVector<TUint16>> aaDurationsA, aaDurationsB;
    QVector<QVector<TFloat32>> aaAnglesB, aaVoltagesA;
    QVector<QVector<TOutputFlags>> aaFlagsA, aaFlagsB;
    QVector<TStatusFlags> atFlags;
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, &oReceiver,
            [&](QVector<TUint16> a) { aaDurationsA.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsB, &oReceiver,
            [&](QVector<TUint16> a) { aaDurationsB.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesB, &oReceiver,
            [&](QVector<TFloat32> a) { aaAnglesB.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, &oReceiver,
            [&](QVector<TFloat32> a) { aaVoltagesA.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, &oReceiver,
            [&](QVector<TOutputFlags> a) { aaFlagsA.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsB, &oReceiver,
            [&](QVector<TOutputFlags> a) { aaFlagsB.append(a); });
    connect(poHandler, &IRyxCommunicationHandler::evUpdateStatusFlags, &oReceiver,
            [&](TStatusFlags a) { atFlags.append(a); });

    // The last output of each bank gets values of its own; the warning (status flag bit 2) rises.
    auto* poSim = static_cast<CSimRyxGeneration*>(m_poSim);
    m_poSims->with([&] {
        poSim->setOutputRaw(0, perBank - 1, 0x02, 7, 9, 100, 40);
        poSim->setOutputRaw(1, perBank - 1, 0x08, 11, 13, -100, 45);
        poSim->setStatusFlags(generation == CSimRyxGeneration::eGeneration100 ? 1u << 3 : 1ull << 56);
        poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!aaDurationsA.isEmpty() && aaDurationsA.last().last() == 35 && !aaFlagsA.isEmpty()
                                 && aaFlagsA.last().last() == 0x02 && !atFlags.isEmpty(),
                             10000);
    QCOMPARE(aaDurationsA.last().size(), perBank);
    QCOMPARE(aaFlagsA.last().size(), perBank);
    QCOMPARE(atFlags.last() & 0x4, 0x4);
    if (banks == 2) {
        QTRY_VERIFY_WITH_TIMEOUT(!aaDurationsB.isEmpty() && aaDurationsB.last().last() == 55 && !aaAnglesB.isEmpty()
                                     && aaAnglesB.last().last() == -2.0f && !aaFlagsB.isEmpty()
                                     && aaFlagsB.last().last() == 0x08 && !aaVoltagesA.isEmpty()
                                     && aaVoltagesA.last().last() == 8.0f,
                                 10000);
        QCOMPARE(aaDurationsB.last().size(), perBank);
        QCOMPARE(aaAnglesB.last().size(), perBank);
        QCOMPARE(aaFlagsB.last().size(), perBank);
        QCOMPARE(poHandler->getLiveValues().m_oBankB.m_au16SparkDurations.last(), TUint16(55));
    } else {
        QTest::qWait(300);
        QVERIFY(aaDurationsB.isEmpty());
        QVERIFY(aaFlagsB.isEmpty());
        QVERIFY(aaVoltagesA.isEmpty());
        QVERIFY(poHandler->getLiveValues().m_oBankA.m_af32Voltages.isEmpty());
    }
    QTRY_VERIFY(m_poBus->eventLog().contains(QStringLiteral("\t%1\tStatus Warning").arg(u8Node)));
    QVERIFY(poManager->removeCANopenDevice(u8Node));
}

namespace {
QStringList g_oWarnings;
void collectWarnings(QtMsgType a_eType, const QMessageLogContext&, const QString& a_oText)
{
    if (a_eType == QtWarningMsg && a_oText.contains(QStringLiteral("setRemoteSdoClient")))
        g_oWarnings.append(a_oText);
}
} // namespace

void CTestRyxCommModels::failedPdoSetUpStopsAtTheRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("RYX4: silent") << int(NConfig::eDeviceType_RYX4) << int(CSimRyxGeneration::eGeneration4)
                                  << QStringList{};
    QTest::newRow("RYX5: silent") << int(NConfig::eDeviceType_RYX5) << int(CSimRyxGeneration::eGeneration5)
                                  << QStringList{};
    // Parameter index and COB-ID in decimal: 0x1805 and 0x400 + node.
    QTest::newRow("RYX100: names the row") << int(NConfig::eDeviceType_RYX100)
                                           << int(CSimRyxGeneration::eGeneration100)
                                           << QStringList{"CRyx100CommunicationHandler::setRemoteSdoClient 6149 %1"};
}

void CTestRyxCommModels::failedPdoSetUpStopsAtTheRow()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(QStringList, warnings);
    static int s_iNode = 110;
    const TUint8 u8Node = TUint8(s_iNode);
    s_iNode += 3;
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    IRyxCommunicationHandler* poHandler = add(type, generation, 0, u8Node);
    QVERIFY(poHandler != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), 1, 30000);
    for (QString& roWarning : warnings)
        roWarning = roWarning.arg(0x400 + u8Node);

    // The sixth row's transmission type is refused; the seventh row is not written again.
    m_poSims->with([&] {
        m_poSim->setSdoAbort(0x1805, 2, 0x06090030);
        m_poSim->setU8(0x1806, 2, 0);
    });
    g_oWarnings.clear();
    const QtMessageHandler pPrevious = qInstallMessageHandler(collectWarnings);
    const bool bOk = qobject_cast<CNode*>(poHandler)->setRemoteSdoClient();
    qInstallMessageHandler(pPrevious);
    QVERIFY(!bOk);
    QCOMPARE(g_oWarnings, warnings);
    m_poSims->with([&] { QCOMPARE(m_poSim->u32(0x1806, 2), 0u); });
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x1805, 2); });
    QVERIFY(qobject_cast<CNode*>(poHandler)->setRemoteSdoClient());
    QVERIFY(poManager->removeCANopenDevice(u8Node));
}

void CTestRyxCommModels::scriptedControllerMovesEveryValue_data()
{
    // The status flags seen: ignition enabled (0x20), misfire detection (0x1E00, the 100 series has the primary
    // kinds 0x600 only) and the alert (0x08; the 100 series' warning 0x04). The 100 series reports no schedule.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("schedules");
    QTest::addColumn<int>("misfireBank");
    QTest::newRow("RYX4") << int(NConfig::eDeviceType_RYX4) << int(CSimRyxGeneration::eGeneration4) << 0x1E28 << 2
                          << 1;
    QTest::newRow("RYX5") << int(NConfig::eDeviceType_RYX5) << int(CSimRyxGeneration::eGeneration5) << 0x1E28 << 2
                          << 1;
    QTest::newRow("RYX100") << int(NConfig::eDeviceType_RYX100) << int(CSimRyxGeneration::eGeneration100) << 0x624
                            << 1 << 0;
}

void CTestRyxCommModels::scriptedControllerMovesEveryValue()
{
    QFETCH(int, type);
    QFETCH(int, generation);
    QFETCH(int, flags);
    QFETCH(int, schedules);
    QFETCH(int, misfireBank);
    static int s_iNode = 115;
    const TUint8 u8Node = TUint8(s_iNode);
    s_iNode += 3;
    IRyxCommunicationHandler* poHandler = add(type, generation, 0, u8Node);
    // The panel has one slot for an ignition controller: it is freed however the test ends.
    const std::unique_ptr<void, std::function<void(void*)>> oRemove(
        this, [u8Node](void*) { CDeviceManager::getInstance()->removeCANopenDevice(u8Node); });
    QVERIFY(poHandler != nullptr);
    auto* poNode = CDeviceManager::getInstance()->getDevice(u8Node);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poNode), 30000);
    auto* poSim = static_cast<CSimRyxGeneration*>(m_poSim);
    m_poSims->with([&] { poSim->setScripted(true); });
    QObject oReceiver;
    int iDurations = 0;
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, &oReceiver, [&] { ++iDurations; });

    // Ninety seconds of the script, a second at a time.
    QSet<int> oSchedules;
    int iStatusSeen = 0;
    int iFlagsSeen = 0;
    int iMisfireSeen = 0;
    QVector<bool> abMoved(4, false); // global, base, speed curve, correction: every generation has them
    for (int iSecond = 0; iSecond < 90; ++iSecond) {
        const int iBefore = iDurations;
        m_poSims->with([&] { poSim->advance(1000); });
        QTRY_VERIFY_WITH_TIMEOUT(iDurations > iBefore, 5000);
        const TLiveValues o = poHandler->getLiveValues();
        const float af32[4] = {o.m_f32GlobalTimingPoint, o.m_f32BaseTiming, o.m_f32SpeedCurveTiming,
                               o.m_f32TimingCorrection};
        for (int i = 0; i < 4; ++i)
            abMoved[i] = abMoved[i] || af32[i] != 0.0f;
        oSchedules.insert(int(o.m_eSchedule));
        iStatusSeen |= poHandler->getDeviceStatus();
        iFlagsSeen |= poHandler->getStatusFlags();
        const TBankOutputFlags oOutputs = poHandler->getIgnitionOutputFlags();
        iMisfireSeen |= (misfireBank == 0 ? oOutputs.m_aFlagsA : oOutputs.m_aFlagsB).value(2);
    }
    QCOMPARE(abMoved, QVector<bool>(4, true));
    const float f32Global = poHandler->getLiveValues().m_f32GlobalTimingPoint;
    QVERIFY2(f32Global < -15.0f && f32Global > -30.0f, qPrintable(QString::number(f32Global)));
    QCOMPARE(oSchedules.size(), schedules);
    QCOMPARE(iStatusSeen & 0x23, 0x23);
    QCOMPARE(iFlagsSeen & flags, flags);
    QCOMPARE(iMisfireSeen, 0x04);
}

void CTestRyxCommModels::rebootWhileAnswering(const std::function<void()>& a_oChange)
{
    // The panel takes the answer and the boot-up in one go: the boot-up lands between the answer and the panel's
    // next request every time, not only when the bus happens to bring both together.
    CHoldableCanInterface& roPanel = m_poBus->panelCan();
    roPanel.hold();
    bool bRebooted = false;
    TUint8 u8Node = 0;
    for (int i = 0; i < 2000 && !bRebooted; ++i) {
        m_poSims->with([&] {
            if (!m_poSim->sdoAnswerPending())
                return;
            m_poSim->flushSdoAnswers();
            a_oChange();
            m_poSim->powerOn();
            u8Node = m_poSim->nodeId();
            bRebooted = true;
        });
        if (!bRebooted)
            QTest::qWait(1);
    }
    const bool bLinedUp = bRebooted && QTest::qWaitFor([&] { return roPanel.holds(TUint(0x700 + u8Node), 0); }, 5000);
    const int iChecked = CSimSlave::witness().m_iChecked;
    roPanel.release();
    // The GUI thread hears of the boot-up only once the next request has gone out or been refused: until then it is
    // kept busy, so only the interface's own view of the boot-up can close the gate.
    QElapsedTimer oTimer;
    oTimer.start();
    while (bLinedUp && CSimSlave::witness().m_iChecked == iChecked && oTimer.elapsed() < 1000)
        QThread::msleep(5);
    QVERIFY(bRebooted);
    QVERIFY(bLinedUp);
}

// A controller that boots while its bring-up writes its PDO set-up: first in its first bring-up, past its identity
// (it is lost for every listener and brought up anew), then again in that bring-up, now with another model's
// device id. No write of an overtaken step reaches it (the devices' witness), the second boot-up is refused at the
// identity, and no set-up error is told for steps the boot-ups overtook.
void CTestRyxCommModels::rebootsDuringTheBringUpEndItsWrites()
{
    constexpr TUint8 u8NODE = 77;
    const int iWrong = CSimSlave::witness().m_oWrong.size();
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);
    m_poSims->with([&] {
        m_poSim = &m_poSims->addModel<CSimRyxGeneration>(u8NODE, CSimRyxGeneration::eGeneration5, TUint16(9));
        // Slow answers: the PDO set-up takes seconds.
        m_poSim->setSdoDelayUs(15000);
    });
    QCOMPARE(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX5, u8NODE), 1), 0);
    auto* poDevice = qobject_cast<CNode*>(poManager->getDevice(u8NODE));
    QVERIFY(poDevice != nullptr);
    const auto entries = [this](const QString& a_oText) {
        return m_poBus->eventLog().count(QStringLiteral("\t%1\t").arg(u8NODE) + a_oText);
    };
    // Its PDO set-up under way in the a_iNth verified bring-up (the first heartbeat the panel hears starts one anew).
    const auto settingUp = [poDevice](int a_iNth) {
        const QVector<CNode::TStep>& raTrace = poDevice->stepTrace();
        const auto iVerified = std::count_if(raTrace.begin(), raTrace.end(), [](const CNode::TStep& a_roStep) {
            return a_roStep.m_iFrom == CNode::eStep_Verify && a_roStep.m_iTo == CNode::eStep_SdoClient;
        });
        return iVerified >= a_iNth && poDevice->getState() == CNode::eStep_SdoClient && poDevice->isStepRunning();
    };
    QVERIFY(QTest::qWaitFor([&] { return settingUp(2); }, 30000));
    rebootWhileAnswering([] {});
    if (QTest::currentTestFailed())
        return;
    // Lost for every listener, although it was never up.
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(entries(QStringLiteral("Connection lost")) == 1, qPrintable(m_poBus->eventLog()), 5000);
    QVERIFY(QTest::qWaitFor([&] { return poDevice->getState() <= CNode::eStep_Verify; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return settingUp(3); }, 30000));
    const int iErrors = entries(QStringLiteral("Configuration-Error"));
    rebootWhileAnswering([this] { m_poSim->storeValue(0x2FFF, 1, 1 << 24 | 10 << 8 | 1); });
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(entries(QStringLiteral("Device Verification failed")), 1, 20000);
    QVERIFY(m_poBus->eventLog().contains(QStringLiteral("\t%1\tRyxDeviceId mismatch").arg(u8NODE)));
    // Long enough for any overtaken step to run out.
    QTest::qWait(1500);
    QCOMPARE(entries(QStringLiteral("Configuration-Error")), iErrors);
    QVERIFY(!poDevice->isReportedUp());
    QVERIFY2(CSimSlave::witness().m_oWrong.size() == iWrong, qPrintable(CPanelBus::wrongWrites()));
    QVERIFY(poManager->removeCANopenDevice(u8NODE));
    m_poSims->with([&] { m_poSim->powerOff(); });
}

QTEST_GUILESS_MAIN(CTestRyxCommModels)
#include "tst_ryxcomm_models.moc"
