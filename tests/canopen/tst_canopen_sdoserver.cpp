/*
 * Tests the panel's SDO server from two sides: whole transfers made by CClientPeer, and raw frames
 * sent to 0x601 whose answers on 0x581 are picked up by the sniffer. Results are compared as abort
 * codes, with 0 for an accepted request. Every row and test starts with a fresh CPanel, but within
 * pdoParameterRules each write builds on the object state left by the earlier ones, so their order
 * matters.
 */
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

// The panel's SDO server: writes through the stack's checks of the communication area, and its protocol.
class CTestSdoServer : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void pdoParameterRules();
    void serverProtocol_data();
    void serverProtocol();
    void requestFloodIsAnsweredInBatches();
};

// An abort of 0 marks a write that must be accepted and read back unchanged. Data of up to 4 bytes
// fits in an expedited request; the longer rows are there to reach the same checks through
// segments.
void CTestSdoServer::writes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<TUint>("abort");
    QTest::newRow("const name") << 0x1008 << 0 << QByteArray("x") << TUint(0x06010002);
    QTest::newRow("ro device type") << 0x1000 << 0 << u32(1) << TUint(0x06010002);
    QTest::newRow("error register") << 0x1001 << 0 << QByteArray(1, 0) << TUint(0x06010002);
    QTest::newRow("error field cleared") << 0x1003 << 0 << QByteArray(1, 0) << TUint(0);
    QTest::newRow("error field count 1") << 0x1003 << 0 << QByteArray(1, 1) << TUint(0x06090030);
    QTest::newRow("producer heartbeat") << 0x1017 << 0 << QByteArray("\x64\x00", 2) << TUint(0);
    // The same value as in the row above, 100, but sent in 4 bytes instead of 2: the length alone
    // causes the refusal.
    QTest::newRow("producer heartbeat too long") << 0x1017 << 0 << u32(100) << TUint(0x06070012);
    QTest::newRow("EMCY COB-ID") << 0x1014 << 0 << u32(0x81) << TUint(0);
    QTest::newRow("EMCY 29-bit") << 0x1014 << 0 << u32(0x20000081) << TUint(0x06090030);
    QTest::newRow("SYNC producer refused") << 0x1005 << 0 << u32(0x40000080) << TUint(0x06090030);
    // The node is in bits 16 to 23 and the time in the low 16 bits: 0x80 is node 128, one past the
    // highest node id, 127.
    QTest::newRow("heartbeat consumer node 128") << 0x1016 << 1 << u32(0x00800064) << TUint(0x06090030);
    QTest::newRow("client node id 0") << 0x1280 << 3 << QByteArray(1, 0) << TUint(0x06090030);
    QTest::newRow("RPDO restricted COB-ID") << 0x1400 << 1 << u32(0x701) << TUint(0x06090030);
    QTest::newRow("RPDO transmission type 250") << 0x1400 << 2 << QByteArray(1, char(250)) << TUint(0x06090030);
    QTest::newRow("map non-mappable object") << 0x1600 << 1 << u32(0x10000020) << TUint(0x06040041);
    // A mapping entry holds the index, the sub-index and the length in bits. This one asks for 8
    // bits of 0x2000 sub-index 1, which pdoParameterRules maps with 0x10, that is 16 bits.
    QTest::newRow("map with wrong length") << 0x1600 << 1 << u32(0x20000108) << TUint(0x06040043);
    QTest::newRow("map missing object") << 0x1600 << 1 << u32(0x20070108) << TUint(0x06020000);
    QTest::newRow("manufacturer variable from the bus") << 0x2000 << 1 << QByteArray(2, 1) << TUint(0x08000021);
    QTest::newRow("missing sub-index") << 0x1400 << 4 << QByteArray(1, 0) << TUint(0x06090011);
    // The length 11 takes in the terminating null after the ten characters, and is well above the
    // 4 bytes of an expedited write.
    QTest::newRow("segmented write to const name") << 0x1008 << 0 << QByteArray("Quillorin4", 11) << TUint(0x06010002);
    QTest::newRow("segmented write too long") << 0x1017 << 0 << QByteArray(40, 1) << TUint(0x06070012);
    QTest::newRow("segmented write of a missing object") << 0x1234 << 0 << QByteArray(9, 1) << TUint(0x06020000);
}

void CTestSdoServer::writes()
{
    QFETCH(int, index);
    QFETCH(int, sub);
    QFETCH(QByteArray, data);
    QFETCH(TUint, abort);
    CPanel oPanel;
    CClientPeer oPeer(oPanel);
    QVERIFY(oPeer.ok());
    QCOMPARE(oPeer.write(TUint16(index), TUint8(sub), data), abort);
    // A refused write is judged by its code alone; only an accepted one is read back.
    if (abort == 0) {
        QByteArray oBack;
        QCOMPARE(oPeer.read(TUint16(index), TUint8(sub), oBack), TUint(0));
        QCOMPARE(oBack, data);
    }
}

void CTestSdoServer::pdoParameterRules()
{
    CPanel oPanel;
    CClientPeer oPeer(oPanel);
    QVERIFY(oPeer.ok());
    // Map while invalid, then validate.
    QCOMPARE(oPeer.write(0x1600, 1, u32(0x20000110)), TUint(0));
    // Together with the entry before it this maps 16 + 8 bits, 3 bytes in all. The count is
    // written last, as it puts the entries into use and locks them.
    QCOMPARE(oPeer.write(0x1600, 2, u32(0x20000208)), TUint(0));
    QCOMPARE(oPeer.write(0x1600, 0, QByteArray(1, 2)), TUint(0));
    // Entries change only while the count is 0.
    QCOMPARE(oPeer.write(0x1600, 1, u32(0x20000110)), TUint(0x08000022));
    // Bit 31 is clear in 0x185, which makes the PDO valid. From here on its identifier, mapping
    // and other parameters are refused until that bit is set again.
    QCOMPARE(oPeer.write(0x1400, 1, u32(0x185)), TUint(0));
    // A valid PDO keeps its COB-ID and mapping until it is invalidated.
    QCOMPARE(oPeer.write(0x1400, 1, u32(0x186)), TUint(0x06090030));
    QCOMPARE(oPeer.write(0x1600, 0, QByteArray(1, 0)), TUint(0x08000022));
    QCOMPARE(oPeer.write(0x1400, 3, QByteArray(2, 0)), TUint(0x08000022));
    // Another PDO may not take the same COB-ID.
    QCOMPARE(oPeer.write(0x1401, 1, u32(0x185)), TUint(0x06090030));
    // Setting bit 31 with the identifier unchanged is the one change a valid PDO accepts here.
    // After it the new identifier 0x186, refused above, goes through.
    QCOMPARE(oPeer.write(0x1400, 1, u32(0x80000185)), TUint(0));
    QCOMPARE(oPeer.write(0x1400, 1, u32(0x186)), TUint(0));
    // More than 8 bytes cannot be mapped.
    QCOMPARE(oPeer.write(0x1601, 1, u32(0x20000340)), TUint(0));
    // Each entry is acceptable alone: 0x40 is 64 bits and 0x08 is 8. The sum of 72 bits, 9 bytes,
    // is checked when the count is written, so the refusal comes there.
    QCOMPARE(oPeer.write(0x1601, 2, u32(0x20000208)), TUint(0));
    QCOMPARE(oPeer.write(0x1601, 0, QByteArray(1, 2)), TUint(0x06040042));
    QCOMPARE(oPeer.write(0x1601, 0, QByteArray(1, 9)), TUint(0x06040042));
    // One heartbeat-consumer entry per node.
    QCOMPARE(oPeer.write(0x1016, 1, u32(0x00050834)), TUint(0));
    // 0x00050834 is node 5 with 2100 ms. Sub-index 1 already watches node 5, so a second entry for
    // it is refused.
    QCOMPARE(oPeer.write(0x1016, 2, u32(0x00050834)), TUint(0x06040043));
    // Rewriting sub-index 1 for the same node, now with 2000 ms, must work: the duplicate check
    // may not count the entry being replaced.
    QCOMPARE(oPeer.write(0x1016, 1, u32(0x000507D0)), TUint(0));
}

void CTestSdoServer::serverProtocol_data()
{
    // The client's next frame after the upload was opened; an empty array sends nothing. The first
    // segment request has to carry toggle 0, command 0x60, so 0x70 has the wrong toggle bit.
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<TUint>("abort");
    // After an initiated segmented upload of 0x1008:
    QTest::newRow("toggle bit not alternated") << QByteArray("\x70\0\0\0\0\0\0\0", 8) << TUint(0x05030000);
    QTest::newRow("block transfer not supported") << QByteArray("\xA0\x08\x10\0\0\0\0\0", 8) << TUint(0x05040001);
    QTest::newRow("download segment out of turn") << QByteArray("\x00\0\0\0\0\0\0\0", 8) << TUint(0x05040001);
    QTest::newRow("silent client") << QByteArray() << TUint(0x05040000);
}

void CTestSdoServer::serverProtocol()
{
    QFETCH(QByteArray, second);
    QFETCH(TUint, abort);
    CPanel oPanel;
    oPanel.inject(0x601, {0x40, 0x08, 0x10, 0x00, 0, 0, 0, 0});
    oPanel.net().run(1000);
    QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(aFrames[0].m_u32Id, TUint(0x581));
    // 0x41 answers with a size but no data, because 11 bytes do not fit in an expedited answer.
    // This leaves a segmented upload open for the second frame to disturb.
    QCOMPARE(int(aFrames[0].m_au8Data[0]), 0x41);
    QCOMPARE(int(aFrames[0].m_au8Data[4]), 11);
    if (!second.isEmpty()) {
        NCan::TCanFrame oFrame;
        oFrame.m_u32Id = 0x601;
        oFrame.m_u8Len = 8;
        std::memcpy(oFrame.m_au8Data, second.constData(), 8);
        oPanel.sniffer().Write(oFrame);
    }
    // 1.1 s is long enough for the server's timeout in the silent row. For the other rows, a
    // single frame after that time also shows that the aborted transfer does not time out again.
    oPanel.net().run(1100000);
    aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(int(aFrames[0].m_au8Data[0]), 0x80);
    // CANopen sends the code with its lowest byte first, so a plain copy gives the right number on
    // a little-endian host.
    TUint uCode = 0;
    std::memcpy(&uCode, aFrames[0].m_au8Data + 4, 4);
    QCOMPARE(uCode, abort);
    // Requests that are not 8 bytes long are not answered.
    oPanel.inject(0x601, {0x40, 0x08, 0x10, 0x00});
    oPanel.net().run(1000);
    QVERIFY(oPanel.drainSniffer().isEmpty());
}

// A flood of requests: one process call answers 64 of them and reports so, the rest wait for the next call.
void CTestSdoServer::requestFloodIsAnsweredInBatches()
{
    CPanel oPanel(1);
    QVERIFY(oPanel.started());
    NCan::TCanFrame oRequest;
    oRequest.m_u32Id = 0x601;
    oRequest.m_u8Len = 8;
    oRequest.m_au8Data[0] = 0x40;
    // The index travels low byte first: 0x00 then 0x10 asks for 0x1000, with sub-index 0.
    oRequest.m_au8Data[2] = 0x10;
    for (int i = 0; i < 100; ++i)
        oPanel.net().panelDriver().push(oRequest);
    // No time passes in either call, so the limit of 64 is one of frames per call, not of time.
    TUint uFrames = 0;
    QCOMPARE(oPanel.stack().processElapsed(0, nullptr, &uFrames), kCopSuccessful);
    QCOMPARE(uFrames, TUint(64));
    QCOMPARE(oPanel.drainSniffer().size(), 64);
    // 100 minus 64: the remaining requests stay queued in the driver and are not lost.
    QCOMPARE(oPanel.net().panelDriver().pending(), TUint(36));
    QCOMPARE(oPanel.stack().processElapsed(0, nullptr, &uFrames), kCopSuccessful);
    QCOMPARE(uFrames, TUint(36));
    const QVector<NCan::TCanFrame> aAnswers = oPanel.drainSniffer();
    QCOMPARE(aAnswers.size(), 36);
    QCOMPARE(aAnswers.last().m_u32Id, TUint(0x581));
    // 0x43 is an expedited answer with 4 data bytes, not the 0x80 of an abort, so even the last
    // request of the flood was really served.
    QCOMPARE(int(aAnswers.last().m_au8Data[0]), 0x43);
}

QTEST_GUILESS_MAIN(CTestSdoServer)
#include "tst_canopen_sdoserver.moc"
