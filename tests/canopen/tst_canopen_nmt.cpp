/*
 * Checks network management from four sides: start and reset of the panel's own node, commands it
 * sends as master, its heartbeat as producer, and the plain C interface. Most tests drive the
 * stack through a CPanel and compare the node states with the frames on the sniffer, since some
 * commands end in the state they began in. The C interface test builds its network by hand and
 * needs its calls in order: nothing works before CcmInitCANopen(), and a second initialisation is
 * refused until the stack is shut down.
 */
#include "canopenfixture.h"
#include "ccm.h"

#include <QtTest>

using namespace NCanOpenTest;

namespace {

QByteArray bytes(const NCan::TCanFrame& a_roFrame)
{
    // Built from pointer and length, because the payload may contain zero bytes, as a boot-up
    // message does.
    return QByteArray(reinterpret_cast<const char*>(a_roFrame.m_au8Data), a_roFrame.m_u8Len);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration; a slot ending in _data fills
// the table for the slot named before the suffix.
class CTestNmt : public QObject
{
    Q_OBJECT

private slots:
    void startRaisesEventsAndBootup();
    void failingEventStopsStart();
    void masterCommands_data();
    void masterCommands();
    void panelFollowsCommands();
    void networkResetOfThePanel();
    void producerHeartbeat();
    void producerStartsAfterQuietTime();
    void cApi();
};

void CTestNmt::startRaisesEventsAndBootup()
{
    CPanel oPanel(3);
    QVERIFY(oPanel.started());
    // The two events come in this order during the start, before the node becomes operational.
    QCOMPARE(recorder().m_aiNmtEvents, (QVector<int>{kNmtEventInitialisation, kNmtEventCommReset}));
    QCOMPARE(int(oPanel.stack().nmt().localState()), int(kNodeStateOperational));
    oPanel.stack().resetLocal(true);
    const QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(aFrames[0].m_u32Id, TUint(0x703));
    // One zero byte on 0x700 plus the node id is the boot-up message.
    QCOMPARE(bytes(aFrames[0]), QByteArray(1, 0));
    // A reset stops at pre-operational, whereas the start above ended in operational.
    QCOMPARE(int(oPanel.stack().nmt().localState()), int(kNodeStatePreOperational));
}

void CTestNmt::failingEventStopsStart()
{
    // 77 is an arbitrary code that shows up unchanged as the result of the start.
    CPanel oPanel(1, [](tNmtEvent a_event) { return a_event == kNmtEventCommReset ? tCopKernel(77) : kCopSuccessful; });
    QVERIFY(!oPanel.started());
    QCOMPARE(oPanel.stack().startLocalNode(), tCopKernel(77));
    // The start broke off before the boot-up message.
    QVERIFY(oPanel.drainSniffer().isEmpty());
}

void CTestNmt::masterCommands_data()
{
    // Node 0 addresses all nodes. The two state columns give what nodes 5 and 6 must be in
    // afterwards, so each row also checks the node that was not addressed.
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("state5");
    QTest::addColumn<int>("state6");
    QTest::newRow("start node 5") << 5 << 1 << int(kNodeStateOperational) << int(kNodeStatePreOperational);
    QTest::newRow("start all") << 0 << 1 << int(kNodeStateOperational) << int(kNodeStateOperational);
    QTest::newRow("stop all") << 0 << 2 << int(kNodeStateStopped) << int(kNodeStateStopped);
    QTest::newRow("pre-operational 6") << 6 << 128 << int(kNodeStatePreOperational) << int(kNodeStatePreOperational);
    // The reset ends in the state the node was already in; the test therefore looks for the
    // boot-up message of node 6 as well.
    QTest::newRow("reset communication 6") << 6 << 130 << int(kNodeStatePreOperational) << int(kNodeStatePreOperational);
}

void CTestNmt::masterCommands()
{
    QFETCH(int, node);
    QFETCH(int, command);
    QFETCH(int, state5);
    QFETCH(int, state6);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roFive = oPanel.net().addSlave(5);
    NSimCanOpen::CSimSlave& roSix = oPanel.net().addSlave(6);
    oPanel.net().run(1000);
    // Removes the slaves' boot-up messages, so that the first frame left is the command.
    oPanel.drainSniffer();
    QCOMPARE(oPanel.stack().nmt().command(TUint8(node), TUint8(command)), kCopSuccessful);
    oPanel.net().run(1000);
    const QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QVERIFY(!aFrames.isEmpty());
    QCOMPARE(aFrames[0].m_u32Id, TUint(0));
    // The command byte comes first and the node id second, the reverse of the arguments of
    // command().
    QCOMPARE(bytes(aFrames[0]), QByteArray(1, char(command)) + QByteArray(1, char(node)));
    QCOMPARE(int(roFive.state()), state5);
    QCOMPARE(int(roSix.state()), state6);
    if (command == 130)
        QCOMPARE(aFrames.last().m_u32Id, TUint(0x706));
}

void CTestNmt::panelFollowsCommands()
{
    CPanel oPanel;
    NCanOpen::CNmt& roNmt = oPanel.stack().nmt();
    // 3 is no NMT command, and 128 is above the highest node id, 127. Both are refused before
    // anything is sent.
    QCOMPARE(roNmt.command(1, 3), kCopIllegalParameter);
    QCOMPARE(roNmt.command(128, 1), kCopIllegalParameter);
    QVERIFY(oPanel.drainSniffer().isEmpty());
    // The panel is node 1 here. A broadcast stop applies to the panel too, unlike the broadcast
    // reset below.
    QCOMPARE(roNmt.command(0, kNmtCmdStop), kCopSuccessful);
    QCOMPARE(int(roNmt.localState()), int(kNodeStateStopped));
    QCOMPARE(roNmt.command(1, kNmtCmdStart), kCopSuccessful);
    QCOMPARE(int(roNmt.localState()), int(kNodeStateOperational));
    // A broadcast reset resets the devices, not the panel.
    recorder().m_aiNmtEvents.clear();
    QCOMPARE(roNmt.command(0, kNmtCmdResetComm), kCopSuccessful);
    QVERIFY(recorder().m_aiNmtEvents.isEmpty());
    QCOMPARE(int(roNmt.localState()), int(kNodeStateOperational));
    // A command to another node leaves the panel alone.
    QCOMPARE(roNmt.command(9, kNmtCmdStop), kCopSuccessful);
    QCOMPARE(int(roNmt.localState()), int(kNodeStateOperational));
    // A failed send is reported.
    oPanel.net().panelDriver().setWriteFails(true);
    QCOMPARE(roNmt.command(9, kNmtCmdStart), kCopTxError);
}

void CTestNmt::networkResetOfThePanel()
{
    CPanel oPanel(4);
    oPanel.drainSniffer();
    recorder().m_aiNmtEvents.clear();
    // A command from another master on the bus, which the panel must obey as a slave.
    oPanel.inject(0x000, {kNmtCmdResetComm, 4});
    oPanel.net().run(1000);
    QCOMPARE(recorder().m_aiNmtEvents, QVector<int>{kNmtEventCommReset});
    const QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(aFrames[0].m_u32Id, TUint(0x704));
    QCOMPARE(int(oPanel.stack().nmt().localState()), int(kNodeStatePreOperational));
    oPanel.inject(0x000, {kNmtCmdStart, 0});
    oPanel.inject(0x000, {kNmtCmdStop, 5});
    oPanel.inject(0x000, {kNmtCmdStop}); // too short
    oPanel.net().run(1000);
    // The first frame starts all nodes. The second is for node 5 and the third has no node id; had
    // either been obeyed, the state would be stopped.
    QCOMPARE(int(oPanel.stack().nmt().localState()), int(kNodeStateOperational));
}

void CTestNmt::producerHeartbeat()
{
    CPanel oPanel(2);
    TUint uDue = 0;
    QCOMPARE(oPanel.stack().processElapsed(0, &uDue), kCopSuccessful);
    // The heartbeat time is still 0, so no timer runs.
    QCOMPARE(uDue, NCanOpen::CCopStack::m_uNEVER);
    const TUint16 u16Ms = 100;
    QCOMPARE(oPanel.stack().writeObject(0x1017, 0, &u16Ms, 2, false), TUint(0));
    QCOMPARE(oPanel.stack().processElapsed(30000, &uDue), kCopSuccessful);
    // 100 ms are 100000 microseconds, of which 30000 have passed.
    QCOMPARE(uDue, TUint(70000));
    oPanel.drainSniffer();
    oPanel.net().run(1000000);
    const QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    // With 70 ms left at the beginning, heartbeats fall at 70, 170 and so on up to 970 ms: ten
    // within the second.
    QCOMPARE(aFrames.size(), 10);
    for (const NCan::TCanFrame& roFrame : aFrames) {
        QCOMPARE(roFrame.m_u32Id, TUint(0x702));
        QCOMPARE(bytes(roFrame), QByteArray(1, char(kNodeStateOperational)));
    }
}

void CTestNmt::producerStartsAfterQuietTime()
{
    CPanel oPanel(2);
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    const TUint16 u16Ms = 100;
    QCOMPARE(oPanel.stack().writeObject(0x1017, 0, &u16Ms, 2, false), TUint(0));
    oPanel.drainSniffer();
    TUint uDue = 0;
    // The first heartbeat comes a full period after the write. Were it sent at once, or were the
    // quiet time before the write counted, a frame would already be out here.
    oPanel.stack().processElapsed(99900, &uDue);
    QCOMPARE(uDue, TUint(100));
    QVERIFY(oPanel.drainSniffer().isEmpty());
    oPanel.stack().processElapsed(100, &uDue);
    QCOMPARE(oPanel.drainSniffer().size(), 1);
    // Sending starts the next full period.
    QCOMPARE(uDue, TUint(100000));
}

void CTestNmt::cApi()
{
    NSimCanOpen::CSimNetwork oNet;
    // Attached before the stack opens its driver, so it sees the traffic from the beginning; its
    // frames are counted at the end.
    NCanOpen::CLocalCanInterface& roSniffer = oNet.addInterface();
    tCcmInitParam oInit{};
    // Every other member is valid, so that the first refusal can come from the node id 0 alone.
    oInit.m_u8NodeId = 0;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pcInterfaceName = "can0";
    oInit.m_pfnObdInit = ObdInitRam;
    oInit.m_pfnNmtEvent = recordNmtEvent;
    oInit.m_pDriver = &oNet.panelDriver();
    oInit.m_pNmtEventContext = &oNet;
    QCOMPARE(CcmInitCANopen(&oInit, 1), kCopIllegalParameter);
    oInit.m_u8NodeId = 0x7F;
    // The node id is right now, and the refusal comes from the bit rate index.
    oInit.m_u32BitRateIndex = 9;
    QCOMPARE(CcmInitCANopen(&oInit, 1), kCopIllegalParameter);
    oInit.m_u32BitRateIndex = NCan::BAUD_125K;
    QCOMPARE(CcmSendNmtCommand(0, kNmtCmdStart), kCopNotInitialised);
    QCOMPARE(CcmInitCANopen(&oInit, 1), kCopSuccessful);
    QCOMPARE(CcmInitCANopen(&oInit, 1), kCopBusy);
    QCOMPARE(int(oNet.panelDriver().baudrateIndex()), int(NCan::BAUD_125K));
    // No CPanel is used here, so the recorder is emptied by hand; the counts below start at this
    // point.
    recorder() = TRecorder{};
    QCOMPARE(CcmStartLocalNode(), kCopSuccessful);
    QCOMPARE(recorder().m_aiNmtEvents.size(), 2);
    // Each callback gets back the context it was registered with.
    QCOMPARE(recorder().m_apContexts, (QVector<void*>{&oNet, &oNet}));
    QCOMPARE(CcmNmtmAddNode(5), kCopSuccessful);
    // The address of oInit merely serves as a recognisable context pointer, and the callback must
    // get the same one back.
    QCOMPARE(CcmRegisterNmtmCallback(recordNmtm, &oInit), kCopSuccessful);
    QCOMPARE(CcmSendNmtCommand(0x7F, kNmtCmdStart), kCopSuccessful);
    QCOMPARE(int(CcmGetLocalNodeState()), int(kNodeStateOperational));
    const TUint uEmcy = 0xFF;
    QCOMPARE(CcmWriteObject(0x1014, 0, &uEmcy, 4), kCopSuccessful);
    char acName[16] = {};
    // Passes the buffer size in and gets the size of the object back.
    TUint uNameSize = sizeof(acName);
    QCOMPARE(CcmReadObject(0x1008, 0, acName, &uNameSize), kCopSuccessful);
    // Ten characters and the terminating zero.
    QCOMPARE(uNameSize, TUint(11));
    QCOMPARE(QByteArray(acName), QByteArray("Quillorin3"));
    oNet.addSlave(5);
    // Runs the slaves without the stack. Their frames wait in the panel's driver until
    // CcmProcess() reads them, so the callbacks come from that call.
    oNet.runSlaves(1000);
    QCOMPARE(CcmProcess(), kCopSuccessful);
    QCOMPARE(recorder().m_aNmtm.size(), 1);
    QCOMPARE(recorder().m_apContexts.last(), static_cast<void*>(&oInit));
    tNmtmNodeInfo oInfo{};
    QCOMPARE(CcmGetNmtmNodeInfo(5, &oInfo), kCopSuccessful);
    QCOMPARE(CcmGetNmtmNodeInfo(6, &oInfo), kCopUnknownNode);
    QVERIFY(CcmGetLostNodeList() != nullptr);
    // Requests go to 0x600 + 5 and answers come from 0x580 + 5, the default SDO ids of node 5.
    const tSdocParam oClient{0x1281, 0x605, 0x585, 5, 1000};
    QCOMPARE(CcmSdocInitClientTab(&oClient, 1), kCopSuccessful);
    TUint uDeviceType = 0;
    TUint uSize = 0;
    recorder().m_aSdo.clear();
    // Returns once the transfer has started. The value arrives, and the callback runs, in
    // CcmProcess() after the slave has answered.
    QCOMPARE(CcmSdocTransfer(0x1281, 0x1000, 0, &uDeviceType, 4, kSdoUpload, recordSdo, &uSize), kCopSuccessful);
    oNet.runSlaves(1000);
    QCOMPARE(CcmProcess(), kCopSuccessful);
    QCOMPARE(recorder().m_aSdo.size(), 1);
    QCOMPARE(recorder().m_apContexts.last(), static_cast<void*>(&uSize));
    QCOMPARE(uDeviceType, TUint(0x191));
    QCOMPARE(CcmSdocGetTransferSize(0x1281, &uSize), kCopSuccessful);
    QCOMPARE(uSize, TUint(4));
    QCOMPARE(CcmSdocTransfer(0x1281, 0x1000, 0, &uDeviceType, 4, kSdoUpload, recordSdo), kCopSuccessful);
    // Aborted before the slave's answer is processed, so the callback must not run and the count
    // below stays at 1.
    QCOMPARE(CcmSdocAbort(0x1281, 0x05040000), kCopSuccessful);
    oNet.runSlaves(1000);
    QCOMPARE(CcmProcess(), kCopSuccessful);
    QCOMPARE(recorder().m_aSdo.size(), 1);
    QCOMPARE(CcmShutDownCANopen(), kCopSuccessful);
    // The shutdown closes the driver while the network that owns it still exists.
    QVERIFY(!oNet.panelDriver().isOpen());
    QCOMPARE(CcmProcess(), kCopNotInitialised);
    NCan::TCanFrame oFrame;
    int iFrames = 0;
    while (roSniffer.read_nb(oFrame))
        ++iFrames;
    QVERIFY(iFrames >= 2);
}

QTEST_GUILESS_MAIN(CTestNmt)
#include "tst_canopen_nmt.moc"
