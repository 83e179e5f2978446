// The J1939 device on the virtual bus against the simulated NOx sensors and CAN boxes.
#include "j1939device.h"
#include "simcanbox.h"
#include "simj1939bus.h"
#include "simnoxsensor.h"
#include "testroot.h"
#include "virtualcanhub.h"
#include "virtualcaninterface.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

using namespace NJ1939User;

namespace {

// Deliveries between threads under AddressSanitizer on a loaded machine; the stack's own timers run on its clock.
constexpr int g_iWAIT_MS = 20000;

// Lives in the test thread: the device's signals reach it queued, as they reach the NOx monitor.
class CRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QPair<int, bool>> m_oConnections;
    QList<QPair<int, QString>> m_oIdents;
    QList<QPair<bool, QString>> m_oBusStates;

    int connections(int a_iAddress, bool a_bUp) const { return m_oConnections.count(qMakePair(a_iAddress, a_bUp)); }
    QString identOf(int a_iAddress) const
    {
        for (const auto& roIdent : m_oIdents)
            if (roIdent.first == a_iAddress)
                return roIdent.second;
        return QString();
    }

public slots:
    void onConnected(uint8_t a_u8Address, bool a_bConnected) { m_oConnections.append({a_u8Address, a_bConnected}); }
    void onIdent(uint8_t a_u8Address, QString a_oIdent) { m_oIdents.append({a_u8Address, a_oIdent}); }
    void onBusState(bool a_bUsable, QString a_oReason) { m_oBusStates.append({a_bUsable, a_oReason}); }
};

// Counts a signal emitted in the J1939 thread, delivered queued into the test thread (no shared list).
class CSignalCount : public QObject
{
public:
    template <class TSender, class TSignal> CSignalCount(TSender* a_poSender, TSignal a_pfSignal)
    {
        connect(a_poSender, a_pfSignal, this, [this] { ++m_iCount; }, Qt::QueuedConnection);
    }
    int count() const { return m_iCount; }

private:
    int m_iCount = 0;
};

// A bus that hands out queued frames and notes how many each pass of the J1939 thread took.
class CQueueCan : public NCan::CCanInterface_if
{
public:
    bool Open(NCan::EBaudrateIndex a_eBaud) override
    {
        m_eBaudrate = a_eBaud;
        return true;
    }
    void Close() override {}
    bool read_nb(NCan::TCanFrame& a_roFrame) override
    {
        QMutexLocker oLock(&m_oMutex);
        if (m_oQueue.isEmpty())
            return false;
        a_roFrame = m_oQueue.takeFirst();
        ++m_iReadThisPass;
        return true;
    }
    bool Write(const NCan::TCanFrame&) const override { return true; }
    bool SetBaud(NCan::EBaudrateIndex) override { return true; }
    bool Restart() override { return true; }
    // Called once per pass, after the reads.
    TInt ElapsedTicks() override
    {
        QMutexLocker oLock(&m_oMutex);
        if (m_iReadThisPass > 0)
            m_oPerPass.append(m_iReadThisPass);
        m_iReadThisPass = 0;
        return 40;
    }
    QList<int> perPass()
    {
        QMutexLocker oLock(&m_oMutex);
        return m_oPerPass;
    }
    QList<NCan::TCanFrame> m_oQueue;

private:
    QMutex m_oMutex;
    int m_iReadThisPass = 0;
    QList<int> m_oPerPass;
};

// A bus whose clock advances a fixed step per pass of the J1939 thread; notes the pass of every EEC3 frame.
class CClockCan : public NCan::CCanInterface_if
{
public:
    explicit CClockCan(int a_iTicksPerPass) : m_iTicksPerPass(a_iTicksPerPass) {}
    bool Open(NCan::EBaudrateIndex) override { return true; }
    void Close() override {}
    bool read_nb(NCan::TCanFrame&) override { return false; }
    bool Write(const NCan::TCanFrame& a_roFrame) const override
    {
        QMutexLocker oLock(&m_oMutex);
        if (a_roFrame.m_u32Id == 0x18FEDF00)
            m_oEec3Passes.append(m_iPass);
        return true;
    }
    bool SetBaud(NCan::EBaudrateIndex) override { return true; }
    bool Restart() override { return true; }
    TInt ElapsedTicks() override
    {
        QMutexLocker oLock(&m_oMutex);
        ++m_iPass;
        return m_iTicksPerPass;
    }
    QList<int> eec3Passes() const
    {
        QMutexLocker oLock(&m_oMutex);
        return m_oEec3Passes;
    }

private:
    const int m_iTicksPerPass;
    mutable QMutex m_oMutex;
    int m_iPass = 0;
    mutable QList<int> m_oEec3Passes;
};

// The virtual bus, counting the passes of the J1939 thread.
class CCountingCan : public NCan::CVirtualCanInterface
{
public:
    using CVirtualCanInterface::CVirtualCanInterface;
    TInt ElapsedTicks() override
    {
        ++m_iPasses;
        return CVirtualCanInterface::ElapsedTicks();
    }
    // Fails the test when the passes of about a second of the test thread's event loop exceed a_iPerSecond a
    // second (and a few more for the start).
    void verifyPassesPerSecond(int a_iPerSecond)
    {
        const int iBefore = m_iPasses;
        QElapsedTimer oTimer;
        oTimer.start();
        QTest::qWait(1000);
        const int iPasses = m_iPasses - iBefore;
        const double dSeconds = oTimer.elapsed() / 1000.0;
        QVERIFY2(iPasses <= a_iPerSecond * dSeconds + 5,
                 qPrintable(QString("%1 passes in %2 s").arg(iPasses).arg(dSeconds)));
        QVERIFY(iPasses >= 1);
    }
    std::atomic<int> m_iPasses{0};
};

} // namespace

class CTestJ1939Device : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eec3OnTheBus();
    void eec3PeriodCarriesRemainder();
    void valuesDecode();
    void identificationOnConnection();
    void silentPeerTimesOutOnce();
    void busLossAndReturnAreTold();
    void peerThatDropsAtOnceIsOneLoss();
    void tenFramesPerPass();
    void idleBusWakesForTimersOnly();
    void busyPeerTakenInBatches();

private:
    bool startAll();

    CTestRoot m_oRoot;
    std::unique_ptr<NCan::CVirtualCanHub> m_poHub;
    std::unique_ptr<NSim::CSimJ1939Bus> m_poSim;
    NSim::CSimNOxSensor* m_poNOx1 = nullptr;
    NSim::CSimNOxSensor* m_poNOx2 = nullptr;
    NSim::CSimCanBox* m_poBox1 = nullptr;
    NSim::CSimCanBox* m_poBox2 = nullptr;
    std::unique_ptr<CJ1939Device> m_poDevice;
    std::unique_ptr<CRecorder> m_poRecorder;
};

void CTestJ1939Device::init()
{
    m_poHub = std::make_unique<NCan::CVirtualCanHub>();
    QVERIFY(m_poHub->start());
    m_poSim = std::make_unique<NSim::CSimJ1939Bus>(m_poHub->address());
    m_poNOx1 = &m_poSim->add<NSim::CSimNOxSensor>(0x51);
    m_poNOx2 = &m_poSim->add<NSim::CSimNOxSensor>(0x52);
    m_poBox1 = &m_poSim->add<NSim::CSimCanBox>(0x40);
    m_poBox2 = &m_poSim->add<NSim::CSimCanBox>(0x41);
    m_poDevice = std::make_unique<CJ1939Device>();
    m_poRecorder = std::make_unique<CRecorder>();
    connect(m_poDevice.get(), &CJ1939Device::evConnected, m_poRecorder.get(), &CRecorder::onConnected);
    connect(m_poDevice.get(), &CJ1939Device::evIdent, m_poRecorder.get(), &CRecorder::onIdent);
    connect(m_poDevice.get(), &CJ1939Device::evBusState, m_poRecorder.get(), &CRecorder::onBusState);
}

void CTestJ1939Device::cleanup()
{
    m_poDevice.reset();
    m_poSim.reset();
    m_poHub.reset();
    m_poRecorder.reset();
}

bool CTestJ1939Device::startAll()
{
    m_poDevice->setCanInterface(std::make_unique<NCan::CVirtualCanInterface>("can1", m_poHub->address(), true));
    return m_poDevice->Start() && m_poSim->start();
}

void CTestJ1939Device::eec3OnTheBus()
{
    m_poNOx1->setSilent(true);
    m_poNOx2->setSilent(true);
    m_poBox1->setSilent(true);
    m_poBox2->setSilent(true);
    QVERIFY(startAll());
    // The NOx monitor writes engine 1 into the aftertreatment-1 intake field and engine 2 into the exhaust field.
    m_poDevice->m_oEec3.setAt1IntakeDewPoint(0);
    m_poDevice->m_oEec3.setAt1ExhaustDewPoint(1);
    // The cycle itself is checked against the stack's clock (eec3PeriodCarriesRemainder); here only that the
    // group reaches the bus repeatedly with the new content.
    QList<NCan::TCanFrame> oFrames;
    const auto seenWithContent = [&] {
        for (const NSim::TSeenFrame& roSeen : m_poSim->takeSeenFrames())
            if (roSeen.m_oFrame.m_u32Id == 0x18FEDF00)
                oFrames.append(roSeen.m_oFrame);
        int iCount = 0;
        for (const NCan::TCanFrame& roFrame : oFrames)
            if (QByteArray(reinterpret_cast<const char*>(roFrame.m_au8Data), 8).toHex() == "fffffffffffffff4")
                ++iCount;
        return iCount >= 3;
    };
    QTRY_VERIFY_WITH_TIMEOUT(seenWithContent(), g_iWAIT_MS);
    QCOMPARE(oFrames.last().m_u8Len, TUint8(8));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(oFrames.last().m_au8Data), 8).toHex(),
             QByteArray("fffffffffffffff4"));
}

void CTestJ1939Device::eec3PeriodCarriesRemainder()
{
    // 1.5 ms per pass: the thread's whole-millisecond steps alternate 1 and 2; dropping the remainder would
    // stretch the 100 ms period to 150 ms of stack time. Counted in passes, so load cannot change the result.
    auto poCan = std::make_unique<CClockCan>(15);
    CClockCan* poClock = poCan.get();
    m_poDevice->setCanInterface(std::move(poCan));
    QVERIFY(m_poDevice->Start());
    QTRY_VERIFY_WITH_TIMEOUT(poClock->eec3Passes().size() >= 12, 90000);
    m_poDevice->Stop();
    const QList<int> oPasses = poClock->eec3Passes();
    for (int i = 1; i < oPasses.size(); ++i) {
        const double dMs = (oPasses.at(i) - oPasses.first()) * 1.5;
        QVERIFY2(qAbs(dMs - i * 100.0) <= 2.0, qPrintable(QString("frame %1 after %2 ms").arg(i).arg(dMs)));
    }
}

void CTestJ1939Device::valuesDecode()
{
    m_poNOx1->setNOxRaw(7000);   // 150 ppm
    m_poNOx1->setO2Raw(0);       // -12 %
    m_poNOx1->setStatusByte(0x94); // supply 0, heater 1, NOx 1, O2 2
    m_poNOx2->setNOxRaw(0xFE00); // not available
    m_poNOx2->setO2Raw(0xFC00);
    m_poBox1->setT1Raw(0xFF9C); // -10.0
    m_poBox1->setT2Raw(4505);   // 450.5
    m_poBox1->setIn3Raw(0x8888);
    m_poBox1->setIn4Raw(20000); // 20 mA
    m_poBox2->setT1Raw(0xEEEE);
    QVERIFY(startAll());
    QTRY_VERIFY_WITH_TIMEOUT(!m_poDevice->m_oNOx1Data1.isTimedOut() && !m_poDevice->m_oNOx2Data1.isTimedOut()
                                 && !m_poDevice->m_oBox1Data.isTimedOut() && !m_poDevice->m_oBox2Data.isTimedOut(),
                             g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(m_poDevice->m_oNOx1Data1.getNOx(), 150.0, g_iWAIT_MS);
    QCOMPARE(m_poDevice->m_oNOx1Data1.getO2(), -12.0);
    QCOMPARE(m_poDevice->m_oNOx1Data1.getStatusFlag(2), 1);
    QCOMPARE(m_poDevice->m_oNOx1Data1.getStatusFlag(3), 2);
    QVERIFY(std::isnan(m_poDevice->m_oNOx2Data1.getNOx()));
    QVERIFY(std::isnan(m_poDevice->m_oNOx2Data1.getO2()));
    QCOMPARE(m_poDevice->m_oBox1Data.getT1(), -10.0);
    QCOMPARE(m_poDevice->m_oBox1Data.getT2(), 450.5);
    QVERIFY(std::isnan(m_poDevice->m_oBox1Data.getIn3()));
    QCOMPARE(m_poDevice->m_oBox1Data.getIn4(), 20.0);
    QVERIFY(std::isnan(m_poDevice->m_oBox2Data.getT1()));
    QCOMPARE(m_poDevice->m_oBox2Data.getT2(), 80.0);

    // The sensor page's requests, made from this (the GUI) thread: corrections and the software identification.
    CSignalCount oCorrections(&m_poDevice->m_oNOx2Data2, &CNOxData2PGN::ev_DataReceived);
    CSignalCount oSoftware(&m_poDevice->m_oNOx2Data4, &CNOxData4PGN::ev_DataReceived);
    m_poDevice->m_oNOx2Data2.request();
    m_poDevice->m_oNOx2Data4.request();
    QTRY_COMPARE_WITH_TIMEOUT(oCorrections.count(), 1, g_iWAIT_MS);
    QCOMPARE(m_poDevice->m_oNOx2Data2.getOperatingHours(), TUint16(1234));
    QCOMPARE(m_poDevice->m_oNOx2Data2.getNOxOffset(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(oSoftware.count(), 1, g_iWAIT_MS);
    QCOMPARE(m_poDevice->m_oNOx2Data4.getField(-1), QString("NX1 2.04"));
}

void CTestJ1939Device::identificationOnConnection()
{
    // 30 bytes: the whole buffer; its last byte is cut for the terminating zero.
    const QByteArray oEcu("PN-1234567*SN-ABC51*LOC*TYPE1*");
    QCOMPARE(oEcu.size(), 30);
    m_poNOx1->setEcuIdent(oEcu);
    m_poBox1->setIdent(0x2A);
    QVERIFY(startAll());
    QTRY_VERIFY_WITH_TIMEOUT(m_poRecorder->m_oIdents.size() >= 4, g_iWAIT_MS);
    QCOMPARE(m_poRecorder->identOf(0x51), QString("SN-ABC51"));
    QCOMPARE(m_poRecorder->identOf(0x52), QString("SN00052"));
    QCOMPARE(m_poRecorder->identOf(0x40), QString("2a"));
    QCOMPARE(m_poRecorder->identOf(0x41), QString("b0c041"));
    QCOMPARE(m_poDevice->m_oNOx1Data5.getField(-1), QString("PN-1234567 SN-ABC51 LOC TYPE1"));
    for (int iAddress : {0x40, 0x41, 0x51, 0x52})
        QCOMPARE(m_poRecorder->connections(iAddress, true), 1);
    // Each transfer closed with the end-of-message acknowledgement.
    QTRY_COMPARE_WITH_TIMEOUT(m_poNOx1->acknowledgedTransfers(), 1, g_iWAIT_MS);
    QCOMPARE(m_poNOx1->abortedTransfers(), 0);
}

void CTestJ1939Device::silentPeerTimesOutOnce()
{
    QVERIFY(startAll());
    QTRY_VERIFY_WITH_TIMEOUT(m_poRecorder->connections(0x51, true) == 1 && m_poRecorder->connections(0x40, true) == 1
                                 && !std::isnan(m_poDevice->m_oNOx1Data1.getNOx()),
                             g_iWAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!m_poRecorder->identOf(0x51).isEmpty(), g_iWAIT_MS);
    const int iRequests = m_poNOx1->requestsReceived();
    CSignalCount oBoxTimeOut(&m_poDevice->m_oBox1Data, &CRyxCntrDataPGN::ev_TimeOut);
    m_poNOx1->setSilent(true);
    m_poBox1->setSilent(true);
    QElapsedTimer oTimer;
    oTimer.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_poRecorder->connections(0x51, false) == 1, g_iWAIT_MS);
    QVERIFY2(oTimer.elapsed() >= 850, qPrintable(QString::number(oTimer.elapsed())));
    QVERIFY(std::isnan(m_poDevice->m_oNOx1Data1.getNOx()));
    QVERIFY(m_poDevice->m_oNOx1Data1.isTimedOut());
    QTRY_VERIFY_WITH_TIMEOUT(std::isnan(m_poDevice->m_oBox1Data.getT1()), g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(oBoxTimeOut.count(), 1, g_iWAIT_MS);
    QTest::qWait(1500);
    QCOMPARE(m_poRecorder->connections(0x51, false), 1); // reported once
    QCOMPARE(m_poRecorder->connections(0x40, false), 1);
    QCOMPARE(oBoxTimeOut.count(), 1);
    QCOMPARE(m_poRecorder->connections(0x52, false), 0);
    QVERIFY(!std::isnan(m_poDevice->m_oNOx2Data1.getNOx()));
    QVERIFY(!m_poRecorder->identOf(0x51).isEmpty()); // identification keeps its last value

    // Back on the bus: connected again and asked for its identification again.
    m_poNOx1->setSilent(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_poRecorder->connections(0x51, true), 2, g_iWAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(m_poNOx1->requestsReceived() > iRequests, g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(m_poNOx1->acknowledgedTransfers(), 2, g_iWAIT_MS);
    QVERIFY(!std::isnan(m_poDevice->m_oNOx1Data1.getNOx()));
}

// A bus that cannot be had at the start: Start fails and says why (the hub's refusal, not some earlier errno), the
// groups keep their defaults, and the device opens the bus once it is there. A bus that drops later is told once
// with its reason while it stays away, and its return again.
void CTestJ1939Device::busLossAndReturnAreTold()
{
    const quint16 u16Port = m_poHub->port();
    m_poHub.reset();
    m_poDevice->setCanInterface(
        std::make_unique<NCan::CVirtualCanInterface>("can1", QString("tcp://127.0.0.1:%1").arg(u16Port), true));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Could not connect to"));
    QTest::ignoreMessage(QtCriticalMsg, "CJ1939Device:Start()  Error");
    QVERIFY(!m_poDevice->Start());
    using TState = QPair<bool, QString>;
    const TState oRefused(false, QString::fromLocal8Bit(std::strerror(ECONNREFUSED)));
    QCOMPARE(m_poRecorder->m_oBusStates, QList<TState>{oRefused});
    QVERIFY(std::isnan(m_poDevice->m_oNOx1Data1.getNOx()));
    QVERIFY(m_poDevice->m_oBox1Data.isTimedOut());
    QCOMPARE(m_poDevice->m_oBox1Ident.getIdent(), TUint(0xFFFFFFFF));

    m_poHub = std::make_unique<NCan::CVirtualCanHub>();
    QVERIFY(m_poHub->start(u16Port));
    QVERIFY(m_poSim->start());
    QTRY_COMPARE_WITH_TIMEOUT(m_poRecorder->m_oBusStates.size(), 2, g_iWAIT_MS);
    QCOMPARE(m_poRecorder->m_oBusStates.last(), TState(true, QString()));
    QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(m_poDevice->m_oNOx1Data1.getNOx()), g_iWAIT_MS);

    m_poHub->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_poRecorder->m_oBusStates.size(), 3, g_iWAIT_MS);
    // What the link met first: the hub's end of the connection, or a send or read into the closed connection.
    const QStringList oDropped{QStringLiteral("Connection closed by the hub"),
                               QString::fromLocal8Bit(std::strerror(EPIPE)),
                               QString::fromLocal8Bit(std::strerror(ECONNRESET))};
    QVERIFY(!m_poRecorder->m_oBusStates.last().first);
    QVERIFY2(oDropped.contains(m_poRecorder->m_oBusStates.last().second),
             qPrintable(m_poRecorder->m_oBusStates.last().second));
    // The attempts to connect again while it stays away tell nothing more.
    QTest::qWait(2500);
    QCOMPARE(m_poRecorder->m_oBusStates.size(), 3);

    QVERIFY(m_poHub->start(u16Port));
    QTRY_COMPARE_WITH_TIMEOUT(m_poRecorder->m_oBusStates.size(), 4, g_iWAIT_MS);
    QCOMPARE(m_poRecorder->m_oBusStates.last(), TState(true, QString()));
    QElapsedTimer oTimer;
    oTimer.start();
    m_poDevice->Stop();
    QVERIFY(oTimer.elapsed() < 5000);
}

// A peer that takes the connection and drops it as soon as "can1" registers (no frame ever passes): one loss is
// told, and no return, however often the link is made again.
void CTestJ1939Device::peerThatDropsAtOnceIsOneLoss()
{
    QTcpServer oPeer;
    QVERIFY(oPeer.listen(QHostAddress::LocalHost));
    std::atomic<int> iAccepted{0};
    connect(&oPeer, &QTcpServer::newConnection, &oPeer, [&oPeer, &iAccepted]() {
        while (QTcpSocket* poSocket = oPeer.nextPendingConnection()) {
            ++iAccepted;
            connect(poSocket, &QTcpSocket::readyRead, poSocket, [poSocket]() {
                if (poSocket->readAll().contains("connect:can1"))
                    poSocket->close();
            });
            connect(poSocket, &QTcpSocket::disconnected, poSocket, &QObject::deleteLater);
        }
    });
    m_poDevice->setCanInterface(std::make_unique<NCan::CVirtualCanInterface>(
        "can1", QStringLiteral("tcp://127.0.0.1:%1").arg(oPeer.serverPort()), true));
    QVERIFY(m_poDevice->Start());
    QTRY_VERIFY_WITH_TIMEOUT(iAccepted >= 4, g_iWAIT_MS);
    QTest::qWait(500);
    QCOMPARE(m_poRecorder->m_oBusStates.size(), 1);
    QVERIFY(!m_poRecorder->m_oBusStates.first().first);
    m_poDevice->Stop();
}

void CTestJ1939Device::tenFramesPerPass()
{
    auto poCan = std::make_unique<CQueueCan>();
    CQueueCan* poQueue = poCan.get();
    for (int i = 0; i < 15; ++i) {
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = 0x18FFA040;
        oFrame.m_u8Len = 8;
        oFrame.m_au8Data[0] = TUint8(i);
        poQueue->m_oQueue.append(oFrame);
    }
    CSignalCount oReceived(&m_poDevice->m_oBox1Data, &CRyxCntrDataPGN::ev_DataReceived);
    m_poDevice->setCanInterface(std::move(poCan));
    QVERIFY(m_poDevice->Start());
    QTRY_COMPARE_WITH_TIMEOUT(oReceived.count(), 15, g_iWAIT_MS);
    QCOMPARE(poQueue->perPass(), (QList<int>{10, 5}));
    QCOMPARE(m_poDevice->m_oBox1Data.getT1(), 1.4); // the last frame: raw 14
}

void CTestJ1939Device::idleBusWakesForTimersOnly()
{
    // No peer on the bus: the only timer is EEC3's 100 ms period, so the thread has about ten passes a second to
    // make, not one every few milliseconds. Load can only lower the count.
    auto poCan = std::make_unique<CCountingCan>("can1", m_poHub->address(), true);
    CCountingCan* poCounting = poCan.get();
    m_poDevice->setCanInterface(std::move(poCan));
    QVERIFY(m_poDevice->Start());
    QTest::qWait(200);
    poCounting->verifyPassesPerSecond(25);
}

void CTestJ1939Device::busyPeerTakenInBatches()
{
    // A peer sending every 5 ms: its frames wait for a pass together, so the passes a second are bounded by its
    // 200 frames in batches of ten, the frame hold (10) and EEC3 (10), not one per frame. Load can only lower the
    // count.
    m_poNOx1->setSilent(true);
    m_poNOx2->setSilent(true);
    m_poBox2->setSilent(true);
    m_poBox1->setPeriodMs(5);
    auto poCan = std::make_unique<CCountingCan>("can1", m_poHub->address(), true);
    CCountingCan* poCounting = poCan.get();
    m_poDevice->setCanInterface(std::move(poCan));
    QVERIFY(m_poDevice->Start());
    QVERIFY(m_poSim->start());
    QTRY_COMPARE_WITH_TIMEOUT(m_poRecorder->connections(0x40, true), 1, g_iWAIT_MS);
    poCounting->verifyPassesPerSecond(60);
    if (QTest::currentTestFailed())
        return;
    // Held frames are still all taken: a new value arrives.
    m_poBox1->setT1Raw(4505);
    QTRY_COMPARE_WITH_TIMEOUT(m_poDevice->m_oBox1Data.getT1(), 450.5, g_iWAIT_MS);
}

QTEST_GUILESS_MAIN(CTestJ1939Device)
#include "tst_j1939device.moc"
