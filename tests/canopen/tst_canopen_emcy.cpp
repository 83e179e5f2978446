/*
 * Checks the stack's emergency messages from both sides: what gets recorded when simulated slaves
 * send them, and what the panel sends itself once object 0x1014 is valid. A test builds a CPanel,
 * acts on its stack or simulated network, and compares the results in recorder(), the sniffer and
 * the object dictionary. The recorder is shared between tests, and their exact counts rely on a
 * new CPanel starting with it empty. Draining the sniffer before the step under test keeps earlier
 * frames out of the frame checks.
 */
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

namespace {

// Copies as many bytes as the frame's length says, so comparing the result checks the length along
// with the content.
QByteArray bytes(const NCan::TCanFrame& a_roFrame)
{
    return QByteArray(reinterpret_cast<const char*>(a_roFrame.m_au8Data), a_roFrame.m_u8Len);
}

TUint readNumber(CPanel& a_roPanel, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    TUint uValue = 0;
    a_roPanel.stack().dictionary().getNumber(a_u16Index, a_u8Sub, uValue);
    return uValue;
}

void enableEmcy(CPanel& a_roPanel, TUint a_uCob)
{
    // Works while 0x1014 is invalid, as after a start or a communication reset; over another valid
    // COB-ID the write is refused. A failed QCOMPARE leaves just this helper, and the calling test
    // goes on.
    QCOMPARE(a_roPanel.stack().writeObject(0x1014, 0, &a_uCob, 4, false), TUint(0));
}

} // namespace

class CTestEmcy : public QObject
{
    Q_OBJECT

private slots:
    void consumer();
    void producer();
    void producerRules();
    void controllerEvents_data();
    void controllerEvents();
};

void CTestEmcy::consumer()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roRegistered = oPanel.net().addSlave(5);
    NSimCanOpen::CSimSlave& roOther = oPanel.net().addSlave(6);
    // Node 6 stays unregistered, so its message below must not reach the recorder.
    QCOMPARE(oPanel.stack().emcy().addNode(5), kCopSuccessful);
    QCOMPARE(oPanel.stack().emcy().addNode(0), kCopIllegalParameter);
    roRegistered.sendEmcy(0x8130, 0x11, QByteArray("\x01\x02\x03\x04\x05", 5));
    roOther.sendEmcy(0x1000, 0x01);
    oPanel.net().run(1000);
    QCOMPARE(recorder().m_aEmcy.size(), 1);
    // The reference points into the recorder's list, which may move when the next message is
    // appended; the checks after the injected frames index the list again.
    const tEmcyMsg& roEmcy = recorder().m_aEmcy[0].second;
    QCOMPARE(recorder().m_aEmcy[0].first, 5);
    QCOMPARE(roEmcy.m_u16ErrorCode, TUint16(0x8130));
    QCOMPARE(roEmcy.m_u8ErrorRegister, TUint8(0x11));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(roEmcy.m_au8Manufacturer), 5), QByteArray("\x01\x02\x03\x04\x05"));
    // A short EMCY (some devices leave out the manufacturer bytes) reads as zeros; shorter than 3 is dropped.
    oPanel.inject(0x85, {0x00, 0x00, 0x00});
    oPanel.inject(0x85, {0x10});
    oPanel.net().run(1000);
    // One message from before plus the three-byte frame make 2; the one-byte frame adds nothing.
    QCOMPARE(recorder().m_aEmcy.size(), 2);
    QCOMPARE(recorder().m_aEmcy[1].second.m_u16ErrorCode, TUint16(0));
    QCOMPARE(recorder().m_aEmcy[1].second.m_au8Manufacturer[4], TUint8(0));
}

void CTestEmcy::producer()
{
    CPanel oPanel(3);
    enableEmcy(oPanel, 0x83);
    oPanel.drainSniffer();
    const tEmcyMsg oEmcy{0x8130, 0x11, {7, 0, 0, 0, 0}, 7};
    QCOMPARE(oPanel.stack().emcy().send(oEmcy), kCopSuccessful);
    QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(aFrames[0].m_u32Id, TUint(0x83));
    // The error code goes out low byte first, 0x8130 as 30 81, followed by the register 0x11 and
    // the five manufacturer bytes.
    QCOMPARE(bytes(aFrames[0]), QByteArray("\x30\x81\x11\x07\x00\x00\x00\x00", 8));
    QCOMPARE(readNumber(oPanel, 0x1001, 0), TUint(0x11));
    QCOMPARE(readNumber(oPanel, 0x1003, 0), TUint(1));
    // A history entry has the error code in its low half and the additional information in its
    // high half: 7 << 16 | 0x8130 is 0x00078130.
    QCOMPARE(readNumber(oPanel, 0x1003, 1), TUint(0x00078130));
    // The error reset keeps the history and clears the register it is given.
    const tEmcyMsg oReset{0, 0, {0, 0, 0, 0, 0}, 0};
    QCOMPARE(oPanel.stack().emcy().send(oReset), kCopSuccessful);
    aFrames = oPanel.drainSniffer();
    QCOMPARE(bytes(aFrames[0]), QByteArray(8, '\0'));
    QCOMPARE(readNumber(oPanel, 0x1001, 0), TUint(0));
    // The newest entry is still the old error, so the reset with code 0 was not entered as an
    // error of its own.
    QCOMPARE(readNumber(oPanel, 0x1003, 1), TUint(0x00078130));
    // Writing 0 to the count clears the history.
    const TUint8 u8Zero = 0;
    QCOMPARE(oPanel.stack().writeObject(0x1003, 0, &u8Zero, 1, true), TUint(0));
    QCOMPARE(readNumber(oPanel, 0x1003, 1), TUint(0));
}

void CTestEmcy::producerRules()
{
    // The steps build on each other: 0x1014 goes from invalid to 0x83, back to invalid, on to
    // 0x84, and is lost again in the reset at the end.
    CPanel oPanel(3);
    const tEmcyMsg oEmcy{0x5000, 0x01, {0, 0, 0, 0, 0}, 0};
    // 0x1014 starts invalid: nothing goes out, but the register is kept.
    QCOMPARE(oPanel.stack().emcy().send(oEmcy), kCopEmcyDisabled);
    QVERIFY(oPanel.drainSniffer().isEmpty());
    QCOMPARE(readNumber(oPanel, 0x1001, 0), TUint(0x01));
    enableEmcy(oPanel, 0x83);
    // A valid COB-ID changes only through invalid.
    TUint uCob = 0x84;
    QCOMPARE(oPanel.stack().writeObject(0x1014, 0, &uCob, 4, false), TUint(0x06090030));
    uCob = 0x80000083;
    // Bit 31 marks the COB-ID as invalid. Setting it while keeping 0x83 is the one way out of the
    // valid state tried here that is accepted.
    QCOMPARE(oPanel.stack().writeObject(0x1014, 0, &uCob, 4, false), TUint(0));
    uCob = 0x80000000;
    QCOMPARE(oPanel.stack().writeObject(0x1014, 0, &uCob, 4, false), TUint(0));
    uCob = 0;
    // With bit 31 clear this would make CAN id 0 valid, the id of the NMT commands, so it is
    // refused even though the entry is invalid now.
    QCOMPARE(oPanel.stack().writeObject(0x1014, 0, &uCob, 4, false), TUint(0x06090030));
    // Succeeds just because the refused write of 0 left the entry invalid.
    enableEmcy(oPanel, 0x84);
    // Stopped nodes send no EMCY.
    oPanel.stack().nmt().command(3, kNmtCmdStop);
    // Node 3 is the panel itself and 0x84 is valid, so the refusal comes from the stopped state.
    QCOMPARE(oPanel.stack().emcy().send(oEmcy), kCopWrongNmtState);
    // A communication reset makes it invalid again.
    oPanel.stack().resetLocal(false);
    QCOMPARE(readNumber(oPanel, 0x1014, 0), TUint(0x80000000));
}

void CTestEmcy::controllerEvents_data()
{
    // The result column is what the application's callback returns: 10 leaves the event to the
    // stack's default handling, 0 says it is dealt with.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<int>("restarts");
    QTest::newRow("overrun, default") << 0x0020 << 10 << QVector<int>{0x8110} << 0;
    QTest::newRow("error passive, default") << 0x0004 << 10 << QVector<int>{0x8120} << 0;
    // Bus-off by itself restarts the controller and sends nothing; the message 0x8140 belongs to
    // the recovery in the next row.
    QTest::newRow("bus-off, default") << 0x0010 << 10 << QVector<int>{} << 1;
    QTest::newRow("bus-off recovered, default") << 0x4000 << 10 << QVector<int>{0x8140} << 0;
    // 0x0005 is 0x0001 | 0x0004: the warning bit adds no message to the one for error passive.
    QTest::newRow("warning and passive, default") << 0x0005 << 10 << QVector<int>{0x8120} << 0;
    QTest::newRow("overrun and bus-off, handled") << 0x1010 << 0 << QVector<int>{} << 0;
}

void CTestEmcy::controllerEvents()
{
    QFETCH(int, flags);
    QFETCH(int, result);
    QFETCH(QVector<int>, codes);
    QFETCH(int, restarts);
    CPanel oPanel(3);
    enableEmcy(oPanel, 0x83);
    // Set before the flags are injected, because the callback returns it while run() processes
    // them.
    recorder().m_u16GeneralResult = tCopKernel(result);
    oPanel.drainSniffer();
    oPanel.net().panelDriver().injectControllerFlags(TUint16(flags));
    oPanel.net().run(1000);
    QCOMPARE(recorder().m_au16General, QVector<TUint16>{TUint16(flags)});
    QVector<int> aCodes;
    for (const NCan::TCanFrame& roFrame : oPanel.drainSniffer()) {
        QCOMPARE(roFrame.m_u32Id, TUint(0x83));
        // Bits 0 and 4 of the error register must both be set; the other bits are left open.
        QCOMPARE(int(roFrame.m_au8Data[2]) & 0x11, 0x11);
        // The shift binds tighter than the OR: bytes 10 81 give 0x10 | 0x81 << 8, which is 0x8110.
        aCodes.append(roFrame.m_au8Data[0] | roFrame.m_au8Data[1] << 8);
    }
    QCOMPARE(aCodes, codes);
    QCOMPARE(int(oPanel.net().panelDriver().restarts()), restarts);
    // Reported once.
    oPanel.net().run(1000);
    QCOMPARE(recorder().m_au16General.size(), 1);
}

QTEST_GUILESS_MAIN(CTestEmcy)
#include "tst_canopen_emcy.moc"
