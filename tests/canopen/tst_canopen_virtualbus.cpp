/*
 * Runs a CANopen stack against a simulated slave, and against a bare peer, through a hub that
 * relays CAN frames between clients. One hub is started before the tests and each test connects
 * its own clients to its address. The first test walks boot-up, SDO upload and PDO reception in
 * that order, with runUntil() driving slave and stack by turns on this thread. The second checks
 * that the stack refuses to start without a driver and works with the one the factory builds from
 * the environment. Results come back through callbacks into shared state, so waits are conditions
 * on that state.
 */
#include "canopenfixture.h"

#include "communication/can/canfactory.h"
#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"

#include <QtTest>

#include <unistd.h>

using namespace NCanOpenTest;

namespace {

// Filled by onPdo(), a plain function that has no object to write to, and polled as the end of the
// PDO wait.
QVector<int> g_aPdoCalls;

extern "C" void onPdo(TUint16 a_u16CommIndex)
{
    g_aPdoCalls.append(a_u16CommIndex);
}

} // namespace

// The stack and a simulated slave as two clients of the virtual bus's hub, in real time.
class CTestVirtualBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sdoAndPdoOverTheHub();
    void factoryDriverFollowsTheEnvironment();

private:
    // Runs the slave and the stack until the condition holds or the time passed.
    template <typename TCondition>
    bool runUntil(NCanOpen::CCopStack& a_roStack, NCan::CVirtualCanInterface& a_roSlaveCan,
                  NSimCanOpen::CSimSlave& a_roSlave, TCondition a_oCondition, int a_iMaxMs = 3000)
    {
        QElapsedTimer oTimer;
        oTimer.start();
        while (!a_oCondition() && oTimer.elapsed() < a_iMaxMs) {
            // A zero or negative tick count becomes 0 before the unsigned conversion; a negative
            // one would otherwise turn into a huge step of time.
            const TInt iTicks = a_roSlaveCan.ElapsedTicks();
            a_roSlave.process(iTicks > 0 ? TUint(iTicks) * 100u : 0u);
            a_roStack.process();
            ::usleep(500);
        }
        // Asked once more, so a condition met by the last pass counts even when the time ran out
        // in it.
        return a_oCondition();
    }

    CTestRoot m_oRoot;
    // Started once in initTestCase() and shared by the tests; QtTest runs none of them if that
    // start fails.
    NCan::CVirtualCanHub m_oHub;
};

void CTestVirtualBus::initTestCase()
{
    QVERIFY(m_oHub.start(0));
}

void CTestVirtualBus::sdoAndPdoOverTheHub()
{
    // The waits below end on the first recorded entry, so entries left from before would end them
    // at once.
    recorder() = TRecorder{};
    NCan::CVirtualCanInterface oPanelCan("can0", m_oHub.address(), false);
    NCan::CVirtualCanInterface oSlaveCan("can0", m_oHub.address(), false);
    NSimCanOpen::CSimSlave oSlave(oSlaveCan, 5);
    QVERIFY(oSlaveCan.isConnected());

    NCanOpen::CCopStack oStack;
    tCcmInitParam oInit{};
    oInit.m_u8NodeId = 1;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pcInterfaceName = "can0";
    oInit.m_pfnObdInit = ObdInitRam;
    // The driver is declared before the stack and therefore outlives it.
    oInit.m_pDriver = &oPanelCan;
    QCOMPARE(oStack.init(oInit, 1), kCopSuccessful);
    oStack.nmt().setCallback(recordNmtm);
    QCOMPARE(oStack.startLocalNode(), kCopSuccessful);
    oStack.nmt().command(1, kNmtCmdStart);
    QCOMPARE(oStack.nmt().addNode(5), kCopSuccessful);
    // The identifiers follow the node number: 0x600 + 5 for requests and 0x580 + 5 for answers.
    const tSdocParam oClient{0x1280, 0x605, 0x585, 5, 1000};
    QCOMPARE(oStack.sdoClient().configure(oClient), kCopSuccessful);

    // Twenty bytes exceed the four an expedited SDO answer can carry, so the upload needs several
    // frames.
    oSlave.setObject(0x2100, 1, pattern(20));
    oSlave.setObject(0x6000, 1, QByteArray("\x34\x12", 2));
    oSlave.setU32(0x1800, 1, 0x185);
    oSlave.setU8(0x1800, 2, 254);
    // The mapping reads as index 0x6000, subindex 1, 0x10 = 16 bits, which fits the two-byte
    // object set above.
    oSlave.setU32(0x1A00, 1, 0x60000110);
    oSlave.setU8(0x1A00, 0, 1);
    // The hub joins each client to the channel on its own thread: boot again until the panel hears it.
    for (int i = 0; i < 10 && recorder().m_aNmtm.isEmpty(); ++i) {
        oSlave.powerOn();
        runUntil(oStack, oSlaveCan, oSlave, [] { return !recorder().m_aNmtm.isEmpty(); }, 300);
    }
    QCOMPARE(recorder().m_aNmtm[0], qMakePair(5, int(kNmtmEventBootup)));

    QByteArray oBuffer(64, '\0');
    // The transfer completes later, inside runUntil(), so the buffer must keep its size and place
    // until then.
    QCOMPARE(oStack.sdoClient().start(0x1280, 0x2100, 1, oBuffer.data(), 64, kSdoUpload, recordSdo), kCopSuccessful);
    QVERIFY(runUntil(oStack, oSlaveCan, oSlave, [] { return !recorder().m_aSdo.isEmpty(); }));
    QCOMPARE(int(recorder().m_aSdo[0].m_u8Status), int(kSdoStatusDone));
    QCOMPARE(oBuffer.left(20), pattern(20));

    TUint16 u16Value = 0;
    const tVarParam aVars[] = {{0x2400, 1, 2, &u16Value}};
    QCOMPARE(oStack.defineVariables(aVars, 1, nullptr, nullptr), kCopSuccessful);
    tPdoParam oRow{};
    oRow.m_u8ValidMask = kPdoMaskAll;
    oRow.m_u16CommIndex = 0x1400;
    oRow.m_u32CobId = 0x185;
    oRow.m_u8TransType = 254;
    oRow.m_u8MapCount = 1;
    // Index 0x2400, subindex 1, 16 bits: the entry defined above, through which the received PDO
    // lands in u16Value.
    oRow.m_au32Mapping[0] = 0x24000110;
    oRow.m_pfnCallback = onPdo;
    QCOMPARE(oStack.configurePdo(oRow), kCopSuccessful);
    // PDOs are exchanged in the operational state, so the value changes after the slave has
    // reached it.
    oStack.nmt().command(5, kNmtCmdStart);
    QVERIFY(runUntil(oStack, oSlaveCan, oSlave, [&oSlave] { return oSlave.state() == kNodeStateOperational; }));
    // CANopen sends the low byte first: 78 56 arrives as 0x5678.
    oSlave.setValue(0x6000, 1, QByteArray("\x78\x56", 2));
    QVERIFY(runUntil(oStack, oSlaveCan, oSlave, [] { return !g_aPdoCalls.isEmpty(); }));
    QCOMPARE(u16Value, TUint16(0x5678));
    oStack.shutdown();
}

void CTestVirtualBus::factoryDriverFollowsTheEnvironment()
{
    // Set before createCanInterface() is called, since the driver it returns is expected to be the
    // virtual one.
    qputenv(NCan::CVirtualCanInterface::m_pcENV_HUB, m_oHub.address().toLatin1());
    NCan::CVirtualCanInterface oPeer("can0", m_oHub.address(), false);
    QVERIFY(oPeer.Open(NCan::BAUD_250K));
    NCanOpen::CCopStack oStack;
    tCcmInitParam oInit{};
    oInit.m_u8NodeId = 9;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pcInterfaceName = "can0";
    oInit.m_pfnObdInit = ObdInitRam;
    // The stack never picks a driver itself: the application hands in the one the CAN factory built.
    QCOMPARE(oStack.init(oInit, 1), kCopDriverError);
    QVERIFY(!oStack.isInitialised());
    const std::unique_ptr<NCan::CCanInterface_if> poDriver = NCan::createCanInterface("can0", false);
    oInit.m_pDriver = poDriver.get();
    QCOMPARE(oStack.init(oInit, 1), kCopSuccessful);
    QVERIFY(dynamic_cast<NCan::CVirtualCanInterface*>(oStack.driver()) != nullptr);
    QCOMPARE(oStack.startLocalNode(), kCopSuccessful);
    // Until the hub has joined both clients to the channel, a boot-up may go unheard: reset again.
    for (int i = 0; i < 10 && !oPeer.waitReadable(300); ++i)
        oStack.resetLocal(false);
    NCan::TCanFrame oFrame;
    QVERIFY(oPeer.read_nb(oFrame));
    // A boot-up message has the identifier 0x700 plus the node number, here 0x700 + 9, and one
    // data byte.
    QCOMPARE(oFrame.m_u32Id, TUint(0x709));
    QCOMPARE(int(oFrame.m_u8Len), 1);
    // poDriver is declared after the stack and is destroyed before it, so the stack lets go of the
    // driver here.
    oStack.shutdown();
    // The variable belongs to the whole process and would otherwise outlast this test.
    qunsetenv(NCan::CVirtualCanInterface::m_pcENV_HUB);
}

QTEST_GUILESS_MAIN(CTestVirtualBus)
#include "tst_canopen_virtualbus.moc"
