#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

class CTestLss : public QObject
{
    Q_OBJECT

private slots:
    void configureAndStore();
    void unchangedNodeIdOnlyStores();
    void refused_data();
    void refused();
    void timedOut();
    void waitingModeIgnoresRequests();
    void startedRequestsFinishWithTheProcessSteps();
    void timeOutCountsFromTheStart();
    void startedAfterAnInnerPassCountsFromItsPass();
};

namespace {
NCanOpen::CCopStack* g_pStack = nullptr;
tCopKernel g_eStarted = kCopBusy;

// A caller's finish callback, in the SDO client's step of a pass: it holds the stack for a blocking exchange, which
// runs a pass of its own, and then starts an LSS request.
extern "C" void innerPassThenLss(void*, const tSdocFinish*)
{
    g_pStack->processElapsed(0);
    g_eStarted = g_pStack->lss().startStoreConfiguration();
}
} // namespace

void CTestLss::configureAndStore()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(10);
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    QCOMPARE(roLss.switchModeGlobal(kLssModeConfiguration), kCopSuccessful);
    oPanel.net().run(1000);
    QVERIFY(roSlave.lssConfigMode());
    QCOMPARE(roLss.configureNodeId(23), kCopSuccessful);
    QCOMPARE(roLss.configureBitTiming(0, 4), kCopSuccessful);
    QCOMPARE(roSlave.storedNodeId(), TUint8(10));
    QCOMPARE(roLss.storeConfiguration(), kCopSuccessful);
    QCOMPARE(roLss.switchModeGlobal(kLssModeWaiting), kCopSuccessful);
    oPanel.net().run(1000);
    QVERIFY(!roSlave.lssConfigMode());
    QCOMPARE(roSlave.storedNodeId(), TUint8(23));
    QCOMPARE(roSlave.storedBitTiming(), TUint8(4));
    QCOMPARE(roSlave.stores(), 1);
    // After a power cycle the device boots with its new node id.
    oPanel.stack().nmt().addNode(23);
    roSlave.powerOff();
    roSlave.powerOn();
    oPanel.net().run(1000);
    QCOMPARE(recorder().m_aNmtm, (QVector<QPair<int, int>>{{23, kNmtmEventBootup}}));
}

void CTestLss::unchangedNodeIdOnlyStores()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(10);
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    roLss.switchModeGlobal(kLssModeConfiguration);
    oPanel.drainSniffer();
    QCOMPARE(roLss.configureNodeId(kLssNodeIdUnchanged), kCopSuccessful);
    QVERIFY(oPanel.drainSniffer().isEmpty());
    QCOMPARE(roLss.storeConfiguration(), kCopSuccessful);
    QCOMPARE(roSlave.stores(), 1);
    QCOMPARE(roSlave.storedNodeId(), TUint8(10));
    QCOMPARE(roLss.configureNodeId(0), kCopIllegalParameter);
    QCOMPARE(roLss.configureNodeId(128), kCopIllegalParameter);
    QCOMPARE(roLss.switchModeGlobal(2), kCopIllegalParameter);
}

void CTestLss::refused_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("error");
    QTest::newRow("node id") << 0x11 << 1;
    QTest::newRow("bit timing") << 0x13 << 1;
    QTest::newRow("store not supported") << 0x17 << 1;
    QTest::newRow("store access error") << 0x17 << 2;
}

void CTestLss::refused()
{
    QFETCH(int, command);
    QFETCH(int, error);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(10);
    roSlave.setLssError(TUint8(command), TUint8(error));
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    roLss.switchModeGlobal(kLssModeConfiguration);
    tCopKernel ret = kCopSuccessful;
    if (command == 0x11)
        ret = roLss.configureNodeId(30);
    else if (command == 0x13)
        ret = roLss.configureBitTiming(0, 2);
    else
        ret = roLss.storeConfiguration();
    QCOMPARE(ret, kCopLssRefused);
    QCOMPARE(roSlave.stores(), 0);
    QCOMPARE(roSlave.pendingNodeId(), TUint8(10));
    // A bit-timing table other than 0 is refused by the device itself.
    roSlave.setLssError(TUint8(command), 0);
    QCOMPARE(roLss.configureBitTiming(1, 2), kCopLssRefused);
}

void CTestLss::timedOut()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(10);
    roSlave.setLssSilent(true);
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    roLss.switchModeGlobal(kLssModeConfiguration);
    const unsigned long long u64Start = oPanel.net().bus().nowUs();
    QCOMPARE(roLss.configureNodeId(30), kCopLssTimeout);
    const unsigned long long u64Waited = oPanel.net().bus().nowUs() - u64Start;
    QVERIFY2(u64Waited >= 1000000 && u64Waited < 1010000, qPrintable(QString::number(u64Waited)));
    // The stack kept running while it waited: an EMCY of a registered node was handled.
    oPanel.stack().emcy().addNode(10);
    roSlave.sendEmcy(0x1000, 1);
    QCOMPARE(roLss.storeConfiguration(), kCopLssTimeout);
    QCOMPARE(recorder().m_aEmcy.size(), 1);
    // No device at all.
    roSlave.powerOff();
    QCOMPARE(roLss.configureBitTiming(0, 3), kCopLssTimeout);
}

void CTestLss::waitingModeIgnoresRequests()
{
    CPanel oPanel;
    oPanel.net().addSlave(10);
    // Not switched to configuration mode: the device does not answer.
    QCOMPARE(oPanel.stack().lss().configureNodeId(30), kCopLssTimeout);
}

// Started requests: the answer, the refusal or the time-out comes with the stack's own process steps, poll()
// hands it back once; a re-initialisation ends a waiting request as timed out.
void CTestLss::startedRequestsFinishWithTheProcessSteps()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(10);
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    roLss.switchModeGlobal(kLssModeConfiguration);
    oPanel.net().run(1000);
    QCOMPARE(roLss.startConfigureNodeId(23), kCopSuccessful);
    QCOMPARE(roLss.poll(), kCopBusy);
    QCOMPARE(roLss.startStoreConfiguration(), kCopBusy); // one request at a time
    oPanel.net().run(5000);
    QCOMPARE(roLss.poll(), kCopSuccessful);
    QCOMPARE(roSlave.pendingNodeId(), TUint8(23));
    QCOMPARE(roLss.startConfigureNodeId(kLssNodeIdUnchanged), kCopSuccessful);
    QCOMPARE(roLss.poll(), kCopSuccessful);

    roSlave.setLssError(0x13, 1);
    QCOMPARE(roLss.startConfigureBitTiming(0, 2), kCopSuccessful);
    oPanel.net().run(5000);
    QCOMPARE(roLss.poll(), kCopLssRefused);

    roSlave.setLssSilent(true);
    QCOMPARE(roLss.startStoreConfiguration(), kCopSuccessful);
    oPanel.net().run(999000);
    QCOMPARE(roLss.poll(), kCopBusy);
    oPanel.net().run(2000);
    QCOMPARE(roLss.poll(), kCopLssTimeout);
    QCOMPARE(roSlave.stores(), 0);

    QCOMPARE(roLss.startStoreConfiguration(), kCopSuccessful);
    roLss.reset();
    QCOMPARE(roLss.poll(), kCopLssTimeout);
    QCOMPARE(roLss.startStoreConfiguration(), kCopSuccessful);
    roLss.cancel();
    QCOMPARE(roLss.poll(), kCopSuccessful);
}

void CTestLss::timeOutCountsFromTheStart()
{
    CPanel oPanel; // no device answers
    NCanOpen::CLssMaster& roLss = oPanel.stack().lss();
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    QCOMPARE(roLss.startStoreConfiguration(), kCopSuccessful);
    TUint uDue = 0;
    oPanel.stack().processElapsed(600000, &uDue);
    QCOMPARE(uDue, TUint(400000));
    oPanel.stack().processElapsed(399900);
    QCOMPARE(roLss.poll(), kCopBusy);
    oPanel.stack().processElapsed(100);
    QCOMPARE(roLss.poll(), kCopLssTimeout);
}

// The pass around the callback goes on with its own turn and start after the inner pass: the request, started in that
// pass before the LSS step, gets the pass's whole time with that step, as a request started before the pass does.
void CTestLss::startedAfterAnInnerPassCountsFromItsPass()
{
    CPanel oPanel; // no device answers
    QCOMPARE(oPanel.addClient(0, 0x30, 500), kCopSuccessful);
    g_pStack = &oPanel.stack();
    g_eStarted = kCopBusy;
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    TUint uValue = 0;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, innerPassThenLss),
             kCopSuccessful);
    TUint uDue = 0;
    oPanel.stack().processElapsed(600000, &uDue);
    g_pStack = nullptr;
    QCOMPARE(g_eStarted, kCopSuccessful);
    QCOMPARE(uDue, TUint(400000));
    oPanel.stack().processElapsed(400000);
    QCOMPARE(oPanel.stack().lss().poll(), kCopLssTimeout);
}

QTEST_GUILESS_MAIN(CTestLss)
#include "tst_canopen_lss.moc"
