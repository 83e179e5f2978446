// The CANopen interface on the virtual bus: node list and stack resets, synchronous SDO, LSS, abort texts and
// CAN controller events.
#include "devicesfixture.h"
#include "communication/devicemanager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace NDevicesTest;
using NCommunication::NCANopen::CCanOpenInterface;
using NCommunication::NCANopen::TNodeConfig;

class CTestDevicesInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addDeviceRefusesOwnAndKnownIds();
    void removingANodeMovesTheLaterOnes();
    void nodeIdAndBitRateChangesKeepReceivePdos();
    void ninthNodeIsRefused();
    void sdoResults_data();
    void sdoResults();
    void lateSdoAnswerIsDropped();
    void idleLoopSleepsUntilItHasWork();
    void lostHeartbeatIsTimedWhileTheLoopSleeps();
    void sdoAbortTexts_data();
    void sdoAbortTexts();
    void controllerEventsGoToTheEventLog();
    void lssConfiguresNodeIdAndBitRate();
    void lssFailureReturnsToWaitingMode();
    void nmtCommandToANodeWithoutADevice_data();
    void nmtCommandToANodeWithoutADevice();

private:
    // Ends what a test attached when it ends, also when a failed check ends it early: a node left in the
    // interface's list would point into the finished test's stack, and a slave left on would answer later tests.
    template <typename... TIds>
    [[nodiscard]] auto detachAtEnd(NSimCanOpen::CSimSlave* a_poSlave, TIds... a_aIds)
    {
        return qScopeGuard([this, a_poSlave, a_aIds...] {
            for (const int iId : {int(a_aIds)...})
                canInterface()->removeDevice(TUint8(iId));
            if (a_poSlave)
                m_poBus->sim().with([&] { a_poSlave->powerOff(); });
        });
    }
    bool configMode(NSimCanOpen::CSimSlave* a_poSlave)
    {
        bool bMode = false;
        m_poBus->sim().with([&] { bMode = a_poSlave->lssConfigMode(); });
        return bMode;
    }
    std::unique_ptr<CPanelBus> m_poBus;
};

void CTestDevicesInterface::initTestCase()
{
    NCommunication::NCANopen::CNode::setTimeScale(0.01);
    NCommunication::CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    QVERIFY(canInterface()->isStarted());
    QCOMPARE(canInterface()->getBaudrate(), 3);
}

void CTestDevicesInterface::cleanupTestCase()
{
    m_poBus.reset();
}

void CTestDevicesInterface::addDeviceRefusesOwnAndKnownIds()
{
    TNodeConfig oOwn;
    oOwn.m_u8NodeId = CPanelBus::m_u8PANEL_ID;
    QCOMPARE(canInterface()->addDevice(&oOwn), 7);
    TNodeConfig oFirst;
    oFirst.m_u8NodeId = 40;
    const auto oDetach = detachAtEnd(nullptr, 40);
    QCOMPARE(canInterface()->addDevice(&oFirst), 0);
    TNodeConfig oAgain;
    oAgain.m_u8NodeId = 40;
    QCOMPARE(canInterface()->addDevice(&oAgain), 7);
    QCOMPARE(canInterface()->nodeList().size(), 1);
    QCOMPARE(canInterface()->nodeList().first().m_u16SdoClient, TUint16(0x1280));
    QCOMPARE(canInterface()->removeDevice(40), 0);
    QCOMPARE(canInterface()->removeDevice(40), -1);
    QVERIFY(canInterface()->nodeList().isEmpty());
}

void CTestDevicesInterface::removingANodeMovesTheLaterOnes()
{
    CTestDevice oFirst(10);
    auto* poSecond = new CTestDevice(11);
    CTestDevice oThird(12);
    QCOMPARE(oFirst.m_iAttach, 0);
    QCOMPARE(poSecond->m_iAttach, 0);
    QCOMPARE(localU32(0x1402, 1), 0x18Bu);
    QVERIFY(poSecond->detach());
    delete poSecond;

    QCOMPARE(oThird.getSdoClient(), TUint16(0x1281));
    QCOMPARE(localU32(0x1016, 2), (12u << 16) | 2100u);
    QCOMPARE(localU32(0x1016, 3), 0u);
    QCOMPARE(localU32(0x1400, 1), 0x18Au);
    QCOMPARE(localU32(0x1401, 1), 0x20Au);
    QCOMPARE(localU32(0x1402, 1), 0x18Cu);
    QCOMPARE(localU32(0x1403, 1), 0x20Cu);
    QVERIFY(localU32(0x1404, 1) & 0x80000000u);
    QVERIFY(oThird.isPdoMappingOk());
    QCOMPARE(oThird.getRegisteredCOBs(), (QList<TUint16>{0x18C, 0x20C}));
}

void CTestDevicesInterface::nodeIdAndBitRateChangesKeepReceivePdos()
{
    CTestDevice oFirst(10), oSecond(12);
    QCOMPARE(canInterface()->setNodeId(2), 0);
    QCOMPARE(canInterface()->getNodeId(), TUint8(2));
    QCOMPARE(canInterface()->setBaudrate(4), 0);
    QCOMPARE(canInterface()->getBaudrate(), 4);
    QCOMPARE(canInterface()->setBaudrate(7), 0);
    QCOMPARE(canInterface()->getBaudrate(), 3);
    QCOMPARE(localU32(0x1014, 0), 0x82u);
    QVERIFY(oFirst.isPdoMappingOk());
    QVERIFY(oSecond.isPdoMappingOk());
    QCOMPARE(localU32(0x1400, 1), 0x18Au);
    QCOMPARE(localU32(0x1401, 1), 0x20Au);
    QCOMPARE(localU32(0x1402, 1), 0x18Cu);
    QCOMPARE(localU32(0x1403, 1), 0x20Cu);

    // Refused as given, never truncated; the stack keeps running with the old id.
    QVERIFY(canInterface()->setNodeId(0) != 0);
    QVERIFY(canInterface()->setNodeId(128) != 0);
    QCOMPARE(canInterface()->getNodeId(), TUint8(2));
    QCOMPARE(localU32(0x1400, 1), 0x18Au);
    QCOMPARE(canInterface()->setNodeId(CPanelBus::m_u8PANEL_ID), 0);
    QVERIFY(!m_poBus->eventLog().contains("allready exist"));
}

void CTestDevicesInterface::ninthNodeIsRefused()
{
    TNodeConfig aNodes[9];
    const auto oDetach = detachAtEnd(nullptr, 20, 21, 22, 23, 24, 25, 26, 27, 28);
    for (int i = 0; i < 8; ++i) {
        aNodes[i].m_u8NodeId = TUint8(20 + i);
        QCOMPARE(canInterface()->addDevice(&aNodes[i]), 0);
    }
    aNodes[8].m_u8NodeId = 28;
    QCOMPARE(canInterface()->addDevice(&aNodes[8]), int(kCopTableFull));
    QCOMPARE(canInterface()->nodeList().size(), 8);
    QCOMPARE(localU32(0x1016, 8), (27u << 16) | 2100u);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(canInterface()->removeDevice(TUint8(20 + i)), 0);
}

void CTestDevicesInterface::sdoResults_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("abortCode");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("read") << 51 << 0 << 0 << 0u << 600;
    QTest::newRow("device aborts") << 52 << 1 << 2049 << 0x06020000u << 600;
    QTest::newRow("silent node") << 53 << 2 << 81 << 0u << 600;
    QTest::newRow("panel aborts") << 54 << 3 << 2048 << 0x06070012u << 600;
    // A wait longer than the stack's own SDO time-out ends by that time-out.
    QTest::newRow("silent node, longer wait") << 55 << 2 << 2048 << 0x05040000u << 1500;
}

void CTestDevicesInterface::sdoResults()
{
    QFETCH(int, node);
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(uint, abortCode);
    QFETCH(int, waitMs);
    const TUint8 u8Node = TUint8(node);
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(u8Node);
        poSlave->setObject(0x2000, 1, QByteArray("a longer value"));
        if (fault == 1)
            poSlave->setSdoAbort(0x1018, 1, 0x06020000);
        if (fault == 2)
            poSlave->setSdoSilent(true);
    });
    TNodeConfig oNode;
    oNode.m_u8NodeId = u8Node;
    const auto oDetach = detachAtEnd(poSlave, u8Node);
    QCOMPARE(canInterface()->addDevice(&oNode), 0);

    TUint uValue = 0;
    QElapsedTimer oTimer;
    oTimer.start();
    const int iRet = fault == 3 ? canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x2000, 1, &uValue,
                                                              4, waitMs)
                                : canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x1018, 1, &uValue,
                                                              4, waitMs);
    const qint64 iElapsed = oTimer.elapsed();
    QCOMPARE(iRet, result);
    QCOMPARE(canInterface()->getLastSdoResult().m_u32AbortCode, TUint(abortCode));
    if (fault == 0) {
        QCOMPARE(uValue, 0x123u);
        QCOMPARE(canInterface()->getSdoTransferSize(oNode.m_u16SdoClient), 4u);
        QVERIFY(iElapsed < 100);
    }
    if (fault == 2) {
        // The stack counts its wait in whole milliseconds of its own clock: it may end a millisecond before this count.
        const int iStackMs = qMin<int>(waitMs, CCanOpenInterface::m_u16STACK_SDO_TIMEOUT_MS);
        QVERIFY2(iElapsed >= iStackMs - 10 && iElapsed < iStackMs + 300, qPrintable(QString::number(iElapsed)));
        // The abort of the panel's client went out before the call returned.
        QTRY_COMPARE_WITH_TIMEOUT(poSlave->lastAbortReceived(), 0x05040000u, 1000);
    }
    QCOMPARE(canInterface()->getSdoTransferSize(0x1290), 0u);
    QCOMPARE(canInterface()->removeDevice(u8Node), 0);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::lateSdoAnswerIsDropped()
{
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(60);
        poSlave->setSdoDelayUs(800000);
        poSlave->setU32(0x2000, 1, 0xAAAAAAAA);
        poSlave->setU32(0x2000, 2, 0x55555555);
    });
    TNodeConfig oNode;
    oNode.m_u8NodeId = 60;
    const auto oDetach = detachAtEnd(poSlave, 60);
    QCOMPARE(canInterface()->addDevice(&oNode), 0);
    TUint uFirst = 0;
    QCOMPARE(canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x2000, 1, &uFirst, 4, 600), 81);
    m_poBus->sim().with([&] { poSlave->setSdoDelayUs(0); });
    TUint uSecond = 0;
    // The first answer arrives during this transfer; it must neither finish it nor land in a buffer.
    QTest::qWait(150);
    QCOMPARE(canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x2000, 2, &uSecond, 4, 600), 0);
    QCOMPARE(uSecond, 0x55555555u);
    QCOMPARE(uFirst, 0u);
    QTest::qWait(200);
    QCOMPARE(uFirst, 0u);
    QCOMPARE(canInterface()->removeDevice(60), 0);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::idleLoopSleepsUntilItHasWork()
{
    // No device and no timer running: the loop wakes for the few frames the bus carries, not on a period.
    const quint64 u64Before = canInterface()->processCalls();
    QElapsedTimer oTimer;
    oTimer.start();
    QTest::qWait(1000);
    const double dPerSecond = double(canInterface()->processCalls() - u64Before) * 1000.0 / double(oTimer.elapsed());
    QVERIFY2(dPerSecond < 50, qPrintable(QString("%1 process calls a second").arg(dPerSecond)));

    // A caller's request is served at once by the sleeping loop, also the first one after a stack reset, when the
    // loop waits on a bus connection that the reset replaced. Each answer lets the loop go back to sleep for as
    // long as it may, so a loop that only its own time-out wakes answers the request after the reset late by
    // nearly that time.
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] { poSlave = &m_poBus->sim().add(61); });
    TNodeConfig oNode;
    oNode.m_u8NodeId = 61;
    const auto oDetach = detachAtEnd(poSlave, 61);
    QCOMPARE(canInterface()->addDevice(&oNode), 0);
    const auto read = [&] {
        TUint uValue = 0;
        return canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x1018, 1, &uValue, 4, 600) == 0
               && uValue == 0x123u;
    };
    std::vector<qint64> aiAnswerUs;
    QStringList oShown;
    for (int i = 0; i < 9; ++i) {
        QVERIFY(read());
        QCOMPARE(canInterface()->resetStack(), 0);
        QElapsedTimer oAnswer;
        oAnswer.start();
        QVERIFY(read());
        aiAnswerUs.push_back(oAnswer.nsecsElapsed() / 1000);
        oShown << QString::number(aiAnswerUs.back());
    }
    // The median rides out a few requests that a loaded machine holds up.
    std::nth_element(aiAnswerUs.begin(), aiAnswerUs.begin() + 4, aiAnswerUs.end());
    const qint64 iBoundUs = CCanOpenInterface::m_uMAX_WAIT_US / 3;
    QVERIFY2(aiAnswerUs[4] < iBoundUs,
             qPrintable(QString("answers after a reset (us): %1; bound %2").arg(oShown.join(' ')).arg(iBoundUs)));
    QCOMPARE(canInterface()->removeDevice(61), 0);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::lostHeartbeatIsTimedWhileTheLoopSleeps()
{
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(62);
        poSlave->setWitnessed(false);
    });
    TNodeConfig oNode;
    oNode.m_u8NodeId = 62;
    const auto oDetach = detachAtEnd(poSlave, 62);
    QCOMPARE(canInterface()->addDevice(&oNode), 0);
    TUint16 u16Period = 200;
    QCOMPARE(canInterface()->sdoTransfer(oNode.m_u16SdoClient, kSdoDownload, 0x1017, 0, &u16Period, 2, 600), 0);
    CSniffer oSniffer(m_poBus->hub());
    NCan::TCanFrame oFrame;
    QVERIFY(oSniffer.waitFor(0x700 + 62, oFrame, 2000));
    QVERIFY(oSniffer.waitFor(0x700 + 62, oFrame, 2000));
    QElapsedTimer oSilent;
    m_poBus->sim().with([&] { poSlave->setHeartbeatPaused(true); });
    oSilent.start();
    // The consumer's 2100 ms run out in the sleeping loop: the panel's emergency names the node, not earlier
    // than the time allows (the last heartbeat came at most one period before the pause) and not much later.
    bool bLost = false;
    while (!bLost && oSniffer.waitFor(0x80 + CPanelBus::m_u8PANEL_ID, oFrame, 5000))
        bLost = oFrame.m_au8Data[0] == 0x30 && oFrame.m_au8Data[1] == 0x81 && oFrame.m_au8Data[3] == 62;
    const qint64 iAfterMs = oSilent.elapsed();
    QVERIFY(bLost);
    QVERIFY2(iAfterMs >= 2100 - 200, qPrintable(QString("lost after %1 ms").arg(iAfterMs)));
    QCOMPARE(canInterface()->removeDevice(62), 0);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::sdoAbortTexts_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("toggle") << 0x05030000u << "Toggle bit not alternatet";
    QTest::newRow("timeout") << 0x05040000u << "SDO protocol timed out";
    QTest::newRow("no object") << 0x06020000u << "Object not exist";
    QTest::newRow("length high") << 0x06070012u << "Datatype does not match, length too high";
    QTest::newRow("subindex") << 0x06090011u << "Subindex not exist";
    QTest::newRow("device state") << 0x08000022u
                                  << "Data cannot be stored to the application because of the present device state.";
    QTest::newRow("no data") << 0x08000024u << "No data available";
    QTest::newRow("unknown") << 0x00001234u << "ErrorCode=00001234";
    QTest::newRow("unknown high") << 0xABCDEF01u << "ErrorCode=abcdef01";
}

void CTestDevicesInterface::sdoAbortTexts()
{
    QFETCH(uint, code);
    QFETCH(QString, text);
    QCOMPARE(CCanOpenInterface::getSdoAbortText(code), text);
}

void CTestDevicesInterface::controllerEventsGoToTheEventLog()
{
    QSignalSpy oSpy(canInterface(), &CCanOpenInterface::CanLog);
    const tGeneralEvent oEvent{0x0011};
    QCOMPARE(canInterface()->onErrorEvent(&oEvent, kCopEventControllerState), kCopCallDefault);
    QCOMPARE(oSpy.count(), 2);
    QCOMPARE(oSpy.at(0).at(0).toString(), QString("CAN warning limit set"));
    QCOMPARE(oSpy.at(1).at(0).toString(), QString("CAN busoff set"));
    QCOMPARE(oSpy.at(0).at(2).value<TUint16>(), TUint16(CPanelBus::m_u8PANEL_ID));
    const tGeneralEvent oOverrun{0x1000 | 0x0008};
    canInterface()->onErrorEvent(&oOverrun, kCopEventControllerState);
    QCOMPARE(oSpy.count(), 4);
    QCOMPARE(oSpy.at(2).at(0).toString(), QString("CAN message overrun"));
    QCOMPARE(oSpy.at(3).at(0).toString(), QString("CAN error passive reset\n"));
    QCOMPARE(canInterface()->onErrorEvent(&oEvent, 12), kCopCallDefault);
    QCOMPARE(oSpy.count(), 4);
    QTRY_VERIFY(m_poBus->eventLog().contains("CAN busoff set"));
}

void CTestDevicesInterface::lssConfiguresNodeIdAndBitRate()
{
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] { poSlave = &m_poBus->sim().add(70); });
    QCOMPARE(canInterface()->configureRemoteNode(4, 71), 0);
    m_poBus->sim().with([&] {
        QCOMPARE(poSlave->storedNodeId(), TUint8(71));
        QCOMPARE(poSlave->storedBitTiming(), TUint8(4));
        QCOMPARE(poSlave->stores(), 1);
    });
    QTRY_VERIFY(configMode(poSlave) == false);
    // Unchanged id and the panel's own bit rate: only the store.
    QCOMPARE(canInterface()->configureRemoteNode(3, 0xFF), 0);
    m_poBus->sim().with([&] {
        QCOMPARE(poSlave->stores(), 2);
        QCOMPARE(poSlave->storedNodeId(), TUint8(71));
    });
    QTRY_VERIFY(configMode(poSlave) == false);
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::lssFailureReturnsToWaitingMode()
{
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(72);
        poSlave->setLssError(0x11, 1);
    });
    QCOMPARE(canInterface()->configureRemoteNode(3, 73), int(kCopLssRefused));
    QTRY_VERIFY(configMode(poSlave) == false);
    m_poBus->sim().with([&] {
        QCOMPARE(poSlave->stores(), 0);
        poSlave->setLssError(0x11, 0);
        poSlave->setLssSilent(true);
    });
    QCOMPARE(canInterface()->configureRemoteNode(3, 73), int(kCopLssTimeout));
    m_poBus->sim().with([&] { poSlave->powerOff(); });
}

void CTestDevicesInterface::nmtCommandToANodeWithoutADevice_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("stop") << int(kNmtCmdStop);
    QTest::newRow("pre-operational") << int(kNmtCmdPreOperational);
    QTest::newRow("reset communication") << int(kNmtCmdResetComm);
    QTest::newRow("reset node") << int(kNmtCmdResetNode);
}

// A node where the panel keeps no device: whatever sits there, started by someone else, is told nothing.
void CTestDevicesInterface::nmtCommandToANodeWithoutADevice()
{
    QFETCH(int, command);
    constexpr TUint8 u8NODE = 90;
    // Made first: the hub has taken its channel by the time it is read.
    CSniffer oSniffer(m_poBus->hub());
    NSimCanOpen::CSimSlave* poSlave = nullptr;
    m_poBus->sim().with([&] {
        poSlave = &m_poBus->sim().add(u8NODE);
        poSlave->setWitnessed(false);
    });
    const auto oOff = qScopeGuard([&] { m_poBus->sim().with([&] { poSlave->powerOff(); }); });
    NCan::CVirtualCanInterface oOther("can0", m_poBus->hub(), false);
    QVERIFY(oOther.Open(NCan::BAUD_250K));
    NCan::TCanFrame oStart;
    oStart.m_u32Id = 0;
    oStart.m_u8Len = 2;
    oStart.m_au8Data[0] = kNmtCmdStart;
    oStart.m_au8Data[1] = u8NODE;
    QVERIFY(oOther.Write(oStart));
    const auto state = [&] {
        tNodeState u8State = 0;
        m_poBus->sim().with([&] { u8State = poSlave->state(); });
        return u8State;
    };
    QTRY_COMPARE_WITH_TIMEOUT(state(), tNodeState(kNodeStateOperational), 10000);
    oSniffer.take();

    QCOMPARE(canInterface()->sendNmtCommand(u8NODE, TUint8(command)), CCanOpenInterface::m_iDEVICE_NOT_UP);
    // Nothing is to come: a command on its way would be on the bus well within this time.
    QTest::qWait(300);
    for (const NCan::TCanFrame& roFrame : oSniffer.take())
        QVERIFY2(roFrame.m_u32Id != 0, qPrintable(QString::number(roFrame.m_au8Data[0])));
    QCOMPARE(state(), tNodeState(kNodeStateOperational));
}

QTEST_MAIN(CTestDevicesInterface)
#include "tst_devices_interface.moc"
