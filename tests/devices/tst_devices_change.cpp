// A change of one device, or of the panel's node id or bit rate, resets the stack after every device released its
// PDOs: an ignition controller that records goes on sending process data and its recording goes on growing. The
// release runs off the GUI thread, also while the controller does not answer.
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "communication/logger/ryxlogger.h"
#include "devicesfixture.h"
#include "eventloopprobe.h"
#include "simryx3.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using NCommunication::CDeviceManager;
using NCommunication::NLogger::CRyxLogger;
using NSimCanOpen::CSimRyx3;

class CTestDevicesChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void othersComeUpAgainAndKeepRecording_data();
    void othersComeUpAgainAndKeepRecording();
    void changeDoesNotHoldTheGuiThread_data();
    void changeDoesNotHoldTheGuiThread();
    void oneChangeAtATime();
    void endIsNotHeldByASilentNode_data();
    void endIsNotHeldByASilentNode();

private:
    // The generic device and the recording controller, up; those that an earlier case took away are added again.
    void bringUp();
    // Every transmit PDO the controller was told to give up was set up valid again afterwards.
    bool releasedPdosSetUpAgain(int& a_riReleased);
    qint64 speedFileSize(CRyx3Handler* a_poHandler);

    static constexpr TUint8 m_u8CONTROLLER = 30;
    static constexpr TUint8 m_u8OTHER = 40;
    static constexpr TUint8 m_u8ADDED = 41;
    static constexpr TUint8 m_u8CHANGED = 42;
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    CSimRyx3* m_poSim = nullptr;
    TUint16 m_u16Speed = 1200;
};

void CTestDevicesChange::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    QVERIFY(m_poBus->root().mkdir(CRyxLogger::m_oParentDirName));
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
    m_poSims->with([&] {
        m_poSim = &m_poSims->addModel<CSimRyx3>(m_u8CONTROLLER);
        m_poSims->add(m_u8OTHER);
        m_poSims->add(m_u8ADDED);
        m_poSims->add(m_u8CHANGED);
    });
}

void CTestDevicesChange::init()
{
    bringUp();
}

// However a case ended, the controller answers again.
void CTestDevicesChange::cleanup()
{
    m_poSims->with([this] { m_poSim->setSdoSilent(false); });
}

void CTestDevicesChange::bringUp()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->getDevice(m_u8OTHER) == nullptr)
        QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, m_u8OTHER), 1)), 0);
    if (poManager->getDevice(m_u8CONTROLLER) == nullptr)
        QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, m_u8CONTROLLER), 2)), 0);
    for (TUint8 u8Node : {m_u8OTHER, m_u8CONTROLLER}) {
        CNode* poDevice = poManager->getDevice(u8Node);
        QVERIFY(poDevice != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(isUp(poDevice), 30000);
    }
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8CONTROLLER));
    QTRY_VERIFY_WITH_TIMEOUT(poHandler->logger() != nullptr, 10000);
}

void CTestDevicesChange::cleanupTestCase()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    for (TUint8 u8Node : {m_u8CONTROLLER, m_u8OTHER, m_u8ADDED, m_u8CHANGED})
        if (poManager->getDevice(u8Node))
            poManager->removeCANopenDevice(u8Node);
    m_poSims.reset();
    m_poBus.reset();
}

bool CTestDevicesChange::releasedPdosSetUpAgain(int& a_riReleased)
{
    QMap<TUint16, bool> oValid;
    m_poSims->with([&] {
        for (const CSimRyx3::TTransfer& roWrite : m_poSim->writes()) {
            if (roWrite.m_u16Index < 0x1800 || roWrite.m_u16Index > 0x19FF || roWrite.m_u8Sub != 1
                || roWrite.m_oValue.size() != 4)
                continue;
            const bool bInvalid = (TUint8(roWrite.m_oValue.at(3)) & 0x80) != 0;
            if (bInvalid || oValid.contains(roWrite.m_u16Index))
                oValid[roWrite.m_u16Index] = !bInvalid;
        }
    });
    a_riReleased = oValid.size();
    return !oValid.isEmpty() && !oValid.values().contains(false);
}

qint64 CTestDevicesChange::speedFileSize(CRyx3Handler* a_poHandler)
{
    CRyxLogger* poLogger = a_poHandler->logger();
    if (poLogger == nullptr)
        return -1;
    poLogger->forceWriteToBuffer();
    return QFileInfo(poLogger->m_oDirectory.absoluteFilePath(CRyxLogger::m_oSPEED_FILE_NAME)).size();
}

void CTestDevicesChange::othersComeUpAgainAndKeepRecording_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("another device added") << 0;
    QTest::newRow("another device removed") << 1;
    QTest::newRow("panel node id") << 2;
    QTest::newRow("bit rate") << 3;
}

void CTestDevicesChange::othersComeUpAgainAndKeepRecording()
{
    QFETCH(int, change);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8CONTROLLER));
    QVERIFY(poHandler != nullptr);
    const QPointer<CRyxLogger> poLogger = poHandler->logger();
    QVERIFY(poLogger);
    const qint64 iBefore = speedFileSize(poHandler);
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);

    switch (change) {
    case 0:
        QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, m_u8ADDED), 1)), 0);
        break;
    case 1:
        QVERIFY(poManager->removeCANopenDevice(m_u8OTHER));
        break;
    case 2:
        QCOMPARE(canInterface()->setNodeId(5), 0);
        break;
    default:
        QCOMPARE(canInterface()->setBaudrate(canInterface()->getBaudrate()), 0);
        break;
    }

    // The controller's transmit PDOs were released and are written anew.
    int iReleased = 0;
    QTRY_VERIFY_WITH_TIMEOUT(releasedPdosSetUpAgain(iReleased), 20000);
    QCOMPARE(iReleased, 14);
    // It stayed up meanwhile.
    QCOMPARE(poHandler->getState(), int(CNode::eStep_Operational));
    for (const QList<QVariant>& roDown : oDown)
        QVERIFY(roDown.at(0).value<TUint8>() != m_u8CONTROLLER);

    // Process data arrive again and the same recording takes them.
    CQueuedValues<TUint16> oSpeed(poHandler, &IRyxCommunicationHandler::evUpdateSpeed);
    m_u16Speed = TUint16(m_u16Speed + 100);
    const TUint16 u16Speed = m_u16Speed;
    m_poSims->with([&] {
        m_poSim->setSpeed(u16Speed);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!oSpeed.isEmpty() && oSpeed.last() == u16Speed, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(poHandler->logger(), poLogger.data());
    QCOMPARE(poHandler->getRecordingState(), 1);
    QVERIFY2(speedFileSize(poHandler) > iBefore, "the recording stopped growing");
}

void CTestDevicesChange::changeDoesNotHoldTheGuiThread_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("device added") << 0;
    QTest::newRow("device removed") << 1;
    QTest::newRow("panel node id") << 2;
    QTest::newRow("bit rate") << 3;
}

// The controller stops answering SDO transfers: its 14 releases run out one after the other in the bring-up
// worker while the GUI thread goes on; then the change, the reset, and the controller's PDOs are set up again.
void CTestDevicesChange::changeDoesNotHoldTheGuiThread()
{
    QFETCH(int, change);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8CONTROLLER));
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poHandler), 20000);
    const QPointer<CRyxLogger> poLogger = poHandler->logger();
    QVERIFY(poLogger);
    const qint64 iBefore = speedFileSize(poHandler);
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);
    int iRequestsBefore = 0;
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        m_poSim->setSdoSilent(true);
        iRequestsBefore = m_poSim->sdoRequests();
    });

    int iResult = -1;
    bool bDone = false;
    std::function<void()> oChange;
    switch (change) {
    case 0:
        oChange = [&] {
            iResult = poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, m_u8CHANGED), 1);
        };
        break;
    case 1:
        oChange = [&] { iResult = poManager->removeCANopenDevice(m_u8CHANGED) ? 0 : 1; };
        break;
    case 2:
        oChange = [&] { iResult = canInterface()->setNodeId(canInterface()->getNodeId() == 5 ? 6 : 5); };
        break;
    default:
        oChange = [&] { iResult = canInterface()->setBaudrate(canInterface()->getBaudrate()); };
        break;
    }
    bool bReleasedFirst = false;
    QVERIFY(poManager->changeDevices(
        [&] {
            // Every transfer of the release ran out before the change.
            m_poSims->with([&] { bReleasedFirst = m_poSim->sdoRequests() - iRequestsBefore >= 14; });
            oChange();
        },
        [&] {
            bDone = true;
            m_poSims->with([&] { m_poSim->setSdoSilent(false); });
        }));
    QVERIFY(poManager->isChanging());
    const double dLongestMs = NBench::longestEventLoopWaitMs(30000, [&] { return bDone; });
    QVERIFY(bDone);
    qInfo("longest GUI-thread stretch during the change: %.1f ms", dLongestMs);
    // The change stores the device list, whose durable write starts the drop of caches.
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
    QVERIFY(bReleasedFirst);
    QCOMPARE(iResult, 0);
    QVERIFY(!poManager->isChanging());
    QCOMPARE(poManager->getDevice(m_u8CHANGED) != nullptr, change == 0);

    // The controller sets its 14 transmit PDOs up again, stays up, and its recording goes on.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QSet<TUint16> oValid;
            m_poSims->with([&] {
                for (const CSimRyx3::TTransfer& roWrite : m_poSim->writes())
                    if (roWrite.m_u16Index >= 0x1800 && roWrite.m_u16Index <= 0x19FF && roWrite.m_u8Sub == 1
                        && roWrite.m_oValue.size() == 4 && (TUint8(roWrite.m_oValue.at(3)) & 0x80) == 0)
                        oValid.insert(roWrite.m_u16Index);
            });
            return oValid.size() == 14;
        }(),
        20000);
    QCOMPARE(poHandler->getState(), int(CNode::eStep_Operational));
    for (const QList<QVariant>& roDown : oDown)
        QVERIFY(roDown.at(0).value<TUint8>() != m_u8CONTROLLER);
    CQueuedValues<TUint16> oSpeed(poHandler, &IRyxCommunicationHandler::evUpdateSpeed);
    m_u16Speed = TUint16(m_u16Speed + 100);
    const TUint16 u16Speed = m_u16Speed;
    m_poSims->with([&] {
        m_poSim->setSpeed(u16Speed);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!oSpeed.isEmpty() && oSpeed.last() == u16Speed, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(poHandler->logger(), poLogger.data());
    QVERIFY2(speedFileSize(poHandler) > iBefore, "the recording stopped growing");
}

// A second change while one runs is refused and runs nothing; the first one goes on.
void CTestDevicesChange::oneChangeAtATime()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    int iFirst = 0;
    bool bSecond = false;
    QVERIFY(poManager->changeDevices([&] { ++iFirst; }, [&] { ++iFirst; }));
    QVERIFY(!poManager->changeDevices([&] { bSecond = true; }, [&] { bSecond = true; }));
    QTRY_COMPARE_WITH_TIMEOUT(iFirst, 2, 20000);
    QVERIFY(!bSecond);
    QVERIFY(!poManager->isChanging());
    // A change that did not reset the stack itself is followed by a reset, so the released devices come up again.
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8CONTROLLER));
    QVERIFY(poHandler != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(poHandler->getRegisteredCOBs().isEmpty(), false, 5000);
    int iReleased = 0;
    QTRY_VERIFY_WITH_TIMEOUT(releasedPdosSetUpAgain(iReleased), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poHandler), 20000);
}

// The program's end: the nodes are told to give up their PDOs, but one that does not answer SDO (600 ms a
// transfer) does not hold it, also while a change's release runs; that change's own part never runs.
void CTestDevicesChange::endIsNotHeldByASilentNode_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("changing");
    QTest::newRow("answering") << false << false;
    QTest::newRow("silent") << true << false;
    QTest::newRow("silent, during a change") << true << true;
}

void CTestDevicesChange::endIsNotHeldByASilentNode()
{
    QFETCH(bool, silent);
    QFETCH(bool, changing);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    auto* poHandler = qobject_cast<CRyx3Handler*>(poManager->getDevice(m_u8CONTROLLER));
    QVERIFY(poHandler != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(poHandler), 20000);
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        m_poSim->setSdoSilent(silent);
    });
    // Also a row that fails leaves the controller answering, so the next one can bring it up again.
    const auto oAnswerAgain = qScopeGuard([this] { m_poSims->with([this] { m_poSim->setSdoSilent(false); }); });
    bool bRan = false;
    if (changing) {
        const auto asked = [this] {
            int iAsked = 0;
            m_poSims->with([&] { iAsked = m_poSim->sdoRequests(); });
            return iAsked;
        };
        const int iBefore = asked();
        QVERIFY(poManager->changeDevices([&] { bRan = true; }, [&] { bRan = true; }));
        // The change's release is under way: it has asked the controller to give up a PDO.
        QTRY_VERIFY_WITH_TIMEOUT(asked() > iBefore, 10000);
    }
    QElapsedTimer oTimer;
    oTimer.start();
    poManager->removeAllDevices();
    const qint64 iEndMs = oTimer.elapsed();
    QVERIFY2(iEndMs < 1000, qPrintable(QStringLiteral("the devices took %1 ms to go").arg(iEndMs)));
    // A node that has stopped answering does not make the end wait out the release's whole share of it.
    if (silent)
        QVERIFY2(iEndMs < CDeviceManager::m_iEND_RELEASE_MS,
                 qPrintable(QStringLiteral("the devices took %1 ms to go").arg(iEndMs)));
    QVERIFY(poManager->devices().isEmpty());
    QVERIFY(!poManager->isChanging());
    QTest::qWait(200);
    QVERIFY(!bRan);
    // A node that answers is told to give up its transmit PDOs within that short while (all 14 on a machine that
    // is not loaded): the last write of each one told marks it invalid.
    if (!silent) {
        QMap<TUint16, bool> oInvalid;
        m_poSims->with([&] {
            for (const CSimRyx3::TTransfer& roWrite : m_poSim->writes())
                if (roWrite.m_u16Index >= 0x1800 && roWrite.m_u16Index <= 0x19FF && roWrite.m_u8Sub == 1
                    && roWrite.m_oValue.size() == 4)
                    oInvalid[roWrite.m_u16Index] = (TUint8(roWrite.m_oValue.at(3)) & 0x80) != 0;
        });
        QVERIFY2(!oInvalid.keys(true).isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 released").arg(oInvalid.keys(true).size()).arg(oInvalid.size())));
    }
}

QTEST_MAIN(CTestDevicesChange)
#include "tst_devices_change.moc"
