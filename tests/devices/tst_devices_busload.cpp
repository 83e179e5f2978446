// A busy bus must not starve the heartbeats: while a peer floods the panel's own SDO server with requests,
// far more than 5 frames per 2 ms, every attached device stays up and nothing is logged as lost.
#include "devicesfixture.h"
#include "communication/devicemanager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

namespace {

// Sends SDO upload requests to the panel at a fixed rate (catching up after a late wake-up, so a loaded
// machine does not soften the flood) and counts the server's answers.
class CSdoFlood
{
public:
    CSdoFlood(const QString& a_oHub, int a_iPerSecond) : m_oCan("can0", a_oHub, false), m_iPerSecond(a_iPerSecond)
    {
        m_oCan.Open(NCan::BAUD_250K);
    }
    ~CSdoFlood() { stop(); }

    void start()
    {
        m_bRun = true;
        m_oThread = std::thread([this] {
            NCan::TCanFrame oRequest;
            oRequest.m_u32Id = 0x600u + CPanelBus::m_u8PANEL_ID;
            oRequest.m_u8Len = 8;
            oRequest.m_au8Data[0] = 0x40; // initiate upload of 0x1000 sub 0
            oRequest.m_au8Data[2] = 0x10;
            QElapsedTimer oClock;
            oClock.start();
            qint64 iSent = 0;
            while (m_bRun) {
                const qint64 iDue = oClock.nsecsElapsed() * m_iPerSecond / 1000000000;
                for (; iSent < iDue; ++iSent)
                    m_oCan.Write(oRequest);
                NCan::TCanFrame oFrame;
                while (m_oCan.read_nb(oFrame))
                    m_iAnswers += oFrame.m_u32Id == 0x580u + CPanelBus::m_u8PANEL_ID;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            m_iSent = iSent;
        });
    }
    void stop()
    {
        m_bRun = false;
        if (m_oThread.joinable())
            m_oThread.join();
    }
    qint64 sent() const { return m_iSent; }
    qint64 answers() const { return m_iAnswers; }

private:
    NCan::CVirtualCanInterface m_oCan;
    const int m_iPerSecond;
    std::atomic<bool> m_bRun{false};
    std::atomic<qint64> m_iSent{0};
    std::atomic<qint64> m_iAnswers{0};
    std::thread m_oThread;
};

} // namespace

class CTestDevicesBusload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void devicesStayUpUnderSdoFlood();

private:
    std::unique_ptr<CPanelBus> m_poBus;
};

void CTestDevicesBusload::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
}

void CTestDevicesBusload::cleanupTestCase()
{
    m_poBus.reset();
}

void CTestDevicesBusload::devicesStayUpUnderSdoFlood()
{
    constexpr int iDEVICES = 3;
    constexpr TUint8 u8FIRST = 20;
    // Twice the 2,500 frames/s that 5 frames per 2 ms allow, so a backlog would outgrow the heartbeat time-out
    // within the flood, and far below what batches of up to 64 frames handle, even under a sanitizer.
    constexpr int iREQUESTS_PER_S = 5000;
    for (int i = 0; i < iDEVICES; ++i)
        m_poBus->sim().with([&] { m_poBus->sim().add(TUint8(u8FIRST + i)); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);
    for (int i = 0; i < iDEVICES; ++i)
        QCOMPARE(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Generic, TUint16(u8FIRST + i)), 1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(oUp.count(), iDEVICES, 30000);
    oDown.clear();

    CSdoFlood oFlood(m_poBus->hub(), iREQUESTS_PER_S);
    oFlood.start();
    // Longer than the heartbeat consumer's 2.1 s, so a growing backlog shows as a lost node.
    QTest::qWait(4000);
    oFlood.stop();
    // A backlog left behind would still time the heartbeats out now.
    QTest::qWait(2500);
    qDebug() << "requests" << oFlood.sent() << "answers" << oFlood.answers();

    QVERIFY(oFlood.answers() > 0);
    QCOMPARE(oDown.count(), 0);
    for (int i = 0; i < iDEVICES; ++i)
        QCOMPARE(poManager->getDevice(TUint8(u8FIRST + i))->getState(), 7);
    QVERIFY(!m_poBus->eventLog().contains("Connection lost"));

    for (int i = 0; i < iDEVICES; ++i)
        QVERIFY(poManager->removeCANopenDevice(TUint8(u8FIRST + i)));
}

QTEST_MAIN(CTestDevicesBusload)
#include "tst_devices_busload.moc"
