/*
 * Checks how the stack watches other nodes' heartbeats: when monitoring starts, which events it
 * raises, and how its timer runs. Entries written to object 0x1016 pair a node with a time limit;
 * heartbeats then come from simulated slaves or injected frames, and the events end up in
 * recorder(). Most of the time is simulated by net().run(), while the exact timer checks pass
 * elapsed microseconds straight to processElapsed(). Tests clear the recorder between phases, so a
 * comparison covers the events of one phase.
 */
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

namespace {

using TEvents = QVector<QPair<int, int>>;

TUint entry(TUint8 a_u8Node, TUint16 a_u16Ms)
{
    // Node id in bits 16 to 23, time in milliseconds below: entry(5, 300) is 0x0005012C.
    return TUint(a_u8Node) << 16 | a_u16Ms;
}

tCopKernel writeEntry(CPanel& a_roPanel, TUint8 a_u8Sub, TUint a_uValue)
{
    // writeObject() returns an SDO abort code; it is turned into a kernel code so that tests can
    // compare it with names such as kCopValueRefused.
    return NCanOpen::abortToKernel(a_roPanel.stack().writeObject(0x1016, a_u8Sub, &a_uValue, 4, false));
}

tNodeState stateOf(CPanel& a_roPanel, TUint8 a_u8Node)
{
    // Starts at a value no test expects, so a call that stores no state fails the comparison.
    tNodeState u8State = 0xEE;
    a_roPanel.stack().heartbeat().nodeState(a_u8Node, u8State);
    return u8State;
}

} // namespace

class CTestHeartbeat : public QObject
{
    Q_OBJECT

private slots:
    void lossAndReturn();
    void bootupAfterReset();
    void stateChanges();
    void entries();
    void timeOutCountsFromTheLastHeartbeat();
};

void CTestHeartbeat::lossAndReturn()
{
    CPanel oPanel;
    // Added without power, so that the heartbeat time of 100 ms is in place before the node boots.
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(5, false);
    roSlave.setU16(0x1017, 0, 100);
    roSlave.powerOn();
    // The node was running before the panel watched it: no boot-up message seen.
    oPanel.net().run(1000);
    QCOMPARE(oPanel.stack().nmt().addNode(5), kCopSuccessful);
    QCOMPARE(writeEntry(oPanel, 1, entry(5, 300)), kCopSuccessful);
    // Long enough for two heartbeats at 100 ms; the second repeats the same state and must raise
    // no event.
    oPanel.net().run(250000);
    // Monitoring starts with the first heartbeat, which reports the state once.
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{5, kHbcEventStateChange}}));
    QCOMPARE(int(stateOf(oPanel, 5)), int(kNodeStatePreOperational));

    roSlave.setHeartbeatPaused(true);
    recorder().m_aHeartbeat.clear();
    // More than three times the 300 ms limit, yet the loss is reported once and not per elapsed
    // limit.
    oPanel.net().run(1000000);
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{5, kHbcEventTimeout}}));
    // After a time-out the last known state is given up and reads as boot-up.
    QCOMPARE(int(stateOf(oPanel, 5)), int(kNodeStateBootup));
    tNmtmNodeInfo oInfo{};
    QCOMPARE(oPanel.stack().nmt().nodeInfo(5, oInfo), kCopSuccessful);
    // The loss is counted in the NMT master's record, which exists because addNode(5) was called
    // above.
    QCOMPARE(int(oInfo.m_u8LostMessages), 1);

    roSlave.setHeartbeatPaused(false);
    recorder().m_aHeartbeat.clear();
    // Covers at least one 100 ms period. The first heartbeat raises "back" alone, although the
    // state changes as well.
    oPanel.net().run(150000);
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{5, kHbcEventBack}}));
    QCOMPARE(int(stateOf(oPanel, 5)), int(kNodeStatePreOperational));
}

void CTestHeartbeat::bootupAfterReset()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(7, false);
    roSlave.setU16(0x1017, 0, 50);
    roSlave.powerOn();
    oPanel.stack().nmt().addNode(7);
    writeEntry(oPanel, 3, entry(7, 200));
    oPanel.net().run(100000);
    recorder().m_aHeartbeat.clear();
    recorder().m_aNmtm.clear();

    QCOMPARE(oPanel.stack().nmt().command(7, kNmtCmdResetComm), kCopSuccessful);
    oPanel.net().run(100000);
    QCOMPARE(recorder().m_aNmtm, (TEvents{{7, kNmtmEventBootup}}));
    // The first heartbeat after the boot-up message says "back", without a time-out before it.
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{7, kHbcEventBack}}));
    tNmtmNodeInfo oInfo{};
    oPanel.stack().nmt().nodeInfo(7, oInfo);
    // The process state holds the last command sent to the node, the slave state what its
    // heartbeat reported.
    QCOMPARE(int(oInfo.m_u8ProcessState), int(kNmtCmdResetComm));
    QCOMPARE(int(oInfo.m_u8SlaveState), int(kNodeStatePreOperational));
    QCOMPARE(int(oInfo.m_u8LostMessages), 0);

    // A node that is not registered with the NMT master raises no boot-up event.
    NSimCanOpen::CSimSlave& roOther = oPanel.net().addSlave(8);
    roOther.powerOn();
    oPanel.net().run(10000);
    // Still the one event of node 7.
    QCOMPARE(recorder().m_aNmtm.size(), 1);
}

void CTestHeartbeat::stateChanges()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(9, false);
    roSlave.setU16(0x1017, 0, 100);
    roSlave.powerOn();
    oPanel.net().run(1000);
    // Node 9 is not registered with the NMT master; heartbeat monitoring works without that.
    writeEntry(oPanel, 8, entry(9, 250));
    oPanel.net().run(150000);
    recorder().m_aHeartbeat.clear();
    oPanel.stack().nmt().command(9, kNmtCmdStart);
    oPanel.net().run(150000);
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{9, kHbcEventStateChange}}));
    QCOMPARE(int(stateOf(oPanel, 9)), int(kNodeStateOperational));
    // The broadcast stops the panel too, and it must go on consuming heartbeats in that state.
    oPanel.stack().nmt().command(0, kNmtCmdStop);
    oPanel.net().run(150000);
    QCOMPARE(int(stateOf(oPanel, 9)), int(kNodeStateStopped));
    QCOMPARE(recorder().m_aHeartbeat.size(), 2);
    // Heartbeats with a state that does not exist are ignored.
    oPanel.inject(0x709, {0x33});
    oPanel.net().run(1000);
    QCOMPARE(int(stateOf(oPanel, 9)), int(kNodeStateStopped));
}

void CTestHeartbeat::entries()
{
    CPanel oPanel;
    tNodeState u8State = 0;
    QCOMPARE(oPanel.stack().heartbeat().nodeState(5, u8State), kCopUnknownNode);
    // A time of 0 is a legal value that leaves the entry unused.
    QCOMPARE(writeEntry(oPanel, 1, entry(5, 0)), kCopSuccessful);
    QVERIFY(!oPanel.stack().heartbeat().monitors(5));
    QCOMPARE(writeEntry(oPanel, 1, entry(5, 100)), kCopSuccessful);
    QVERIFY(oPanel.stack().heartbeat().monitors(5));
    // A node may have one active entry; a second one is refused even with the same time.
    QCOMPARE(writeEntry(oPanel, 2, entry(5, 100)), kCopValueRefused);
    // Never heard: no time-out, however long.
    oPanel.net().run(500000);
    QVERIFY(recorder().m_aHeartbeat.isEmpty());
    // Cleared by a communication reset.
    oPanel.stack().resetLocal(false);
    QVERIFY(!oPanel.stack().heartbeat().monitors(5));
    // The list is returned by reference, and the caller's changes are seen by the next call.
    tLostNodeList& roLost = oPanel.stack().heartbeat().lostNodes();
    QCOMPARE(int(roLost.m_u8Count), 0);
    roLost.m_au8Node[9] = 5;
    roLost.m_u8Count = 1;
    QCOMPARE(int(oPanel.stack().heartbeat().lostNodes().m_u8Count), 1);
}

void CTestHeartbeat::timeOutCountsFromTheLastHeartbeat()
{
    CPanel oPanel;
    QCOMPARE(writeEntry(oPanel, 1, entry(5, 300)), kCopSuccessful);
    // Never heard yet: no timer runs.
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    oPanel.inject(0x705, {kNodeStateOperational});
    TUint uDue = 0;
    oPanel.stack().processElapsed(0, &uDue);
    // The limit of 300 ms is given back in microseconds.
    QCOMPARE(uDue, TUint(300000));
    oPanel.stack().processElapsed(200000);
    oPanel.inject(0x705, {kNodeStateOperational});
    // Takes in the heartbeat before more time passes, so that the timer restarts here. Counted
    // from the first heartbeat, the next step would reach 499900 and time out.
    oPanel.stack().processElapsed(0);
    recorder().m_aHeartbeat.clear();
    oPanel.stack().processElapsed(299900, &uDue);
    QVERIFY(recorder().m_aHeartbeat.isEmpty());
    QCOMPARE(uDue, TUint(100));
    oPanel.stack().processElapsed(100, &uDue);
    QCOMPARE(recorder().m_aHeartbeat, (TEvents{{5, kHbcEventTimeout}}));
    // The timer does not restart by itself after a time-out, so nothing is due.
    QCOMPARE(uDue, NCanOpen::CCopStack::m_uNEVER);
}

QTEST_GUILESS_MAIN(CTestHeartbeat)
#include "tst_canopen_heartbeat.moc"
