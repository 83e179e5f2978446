/*
 * Runs the stack's SDO client against simulated slaves, or against answers injected by hand, and
 * checks finish records, abort codes and buffer contents. Each test builds its own CPanel,
 * configures a client channel with addClient, starts a transfer and lets simulated time pass until
 * the finish callback has left a record. Channel n of addClient is addressed as 0x1280 + n in the
 * calls that follow, and times passed to run and processElapsed are in microseconds. A buffer
 * given to start is used until the transfer ends, so it has to live at least that long.
 */
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot it is named after. The QFETCH names and types must match the columns added there.
class CTestSdoClient : public QObject
{
    Q_OBJECT

private slots:
    void upload_data();
    void upload();
    void download_data();
    void download();
    void serverAbort_data();
    void serverAbort();
    void clientAbortsProtocolErrors_data();
    void clientAbortsProtocolErrors();
    void silentServerTimesOut();
    void timeOutCountsFromTheStart();
    void transferStartedByAFinishIsTimed();
    void callerTimeoutDropsLateAnswer_data();
    void callerTimeoutDropsLateAnswer();
    void staleAnswersAreDropped();
    void startRefusals();
};

// The sizes sit around the protocol's limits: up to 4 bytes fit in an expedited answer, longer
// values travel in segments of 7. So 7 fills one segment, 8 needs a second for one byte, 14 fills
// two and 15 needs a third; 255 takes 36 full segments and one with 3 bytes.
void CTestSdoClient::upload_data()
{
    QTest::addColumn<int>("size");
    for (int iSize : {1, 2, 3, 4, 5, 7, 8, 13, 14, 15, 64, 255})
        QTest::newRow(qPrintable(QString::number(iSize))) << iSize;
}

void CTestSdoClient::upload()
{
    QFETCH(int, size);
    CPanel oPanel;
    QVERIFY(oPanel.started());
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(5);
    const QByteArray oValue = pattern(size);
    roSlave.setObject(0x2100, 3, oValue);
    QCOMPARE(oPanel.addClient(2, 5), kCopSuccessful);

    // The size given to start is the buffer's capacity, not the expected length. 300 exceeds the
    // largest row, and the 0xEE filling shows a write past the object's end.
    QByteArray oBuffer(300, char(0xEE));
    QCOMPARE(oPanel.stack().sdoClient().start(0x1282, 0x2100, 3, oBuffer.data(), TUint(oBuffer.size()), kSdoUpload,
                                              recordSdo),
             kCopSuccessful);
    const tSdocFinish oFinish = oPanel.waitSdo();
    QCOMPARE(oFinish.m_u16Client, TUint16(0x1282));
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusDone));
    QCOMPARE(oFinish.m_u32AbortCode, TUint(0));
    // The byte count stays readable after the finish; it is how a caller learns the object's real
    // length when its buffer is larger.
    TUint uSize = 0;
    QCOMPARE(oPanel.stack().sdoClient().transferredSize(0x1282, uSize), kCopSuccessful);
    QCOMPARE(int(uSize), size);
    QCOMPARE(oBuffer.left(size), oValue);
    // Nothing beyond the object's bytes was touched.
    QCOMPARE(oBuffer.mid(size), QByteArray(300 - size, char(0xEE)));
}

void CTestSdoClient::download_data()
{
    // Downloads change from expedited to segmented at the same lengths, so the upload rows serve
    // both directions.
    upload_data();
}

void CTestSdoClient::download()
{
    QFETCH(int, size);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(9);
    // The object starts one byte long, so for the longer rows the final comparison also shows that
    // the download changed its length.
    roSlave.setObject(0x2200, 1, QByteArray(1, 0));
    QCOMPARE(oPanel.addClient(0, 9), kCopSuccessful);

    QByteArray oValue = pattern(size, 3);
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x2200, 1, oValue.data(), TUint(size), kSdoDownload, recordSdo),
             kCopSuccessful);
    const tSdocFinish oFinish = oPanel.waitSdo();
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusDone));
    QCOMPARE(roSlave.object(0x2200, 1), oValue);
    TUint uSize = 0;
    oPanel.stack().sdoClient().transferredSize(0x1280, uSize);
    QCOMPARE(int(uSize), size);
}

// The injected column chooses who refuses: the slave's own checks, or a code planted with
// setSdoAbort. Sizes 2 and 4 fit in an expedited transfer, while 20 forces a segmented one.
void CTestSdoClient::serverAbort_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("size");
    QTest::addColumn<TUint>("code");
    QTest::addColumn<bool>("injected");
    QTest::newRow("upload, no object") << int(kSdoUpload) << 4 << TUint(0x06020000) << false;
    QTest::newRow("upload, refused by device") << int(kSdoUpload) << 4 << TUint(0x08000022) << true;
    QTest::newRow("download expedited, read-only") << int(kSdoDownload) << 2 << TUint(0x06010002) << false;
    QTest::newRow("download segmented, refused by device") << int(kSdoDownload) << 20 << TUint(0x06090030) << true;
}

void CTestSdoClient::serverAbort()
{
    QFETCH(int, direction);
    QFETCH(int, size);
    QFETCH(TUint, code);
    QFETCH(bool, injected);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(4);
    oPanel.addClient(1, 4);
    // This index is never created on the slave, so the plain upload row gets 0x06020000 for a
    // missing object.
    TUint16 u16Index = 0x2500;
    if (injected) {
        // The object must exist here, so that the planted code and not a missing object is what
        // ends the transfer.
        roSlave.setObject(0x2300, 0, pattern(size));
        roSlave.setSdoAbort(0x2300, 0, code);
        u16Index = 0x2300;
    } else if (direction == kSdoDownload) {
        u16Index = 0x1000; // read-only in the slave
    }
    QByteArray oBuffer = pattern(size);
    const QByteArray oBefore = oBuffer;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1281, u16Index, 0, oBuffer.data(), TUint(size), TUint8(direction),
                                              recordSdo),
             kCopSuccessful);
    const tSdocFinish oFinish = oPanel.waitSdo();
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusAbortedRemote));
    QCOMPARE(oFinish.m_u32AbortCode, code);
    // Only an upload writes into the caller's buffer; a refused one must leave it as it was. For a
    // download the buffer is just the source.
    if (direction == kSdoUpload)
        QCOMPARE(oBuffer, oBefore);
}

// Each row breaks one rule and keeps the rest valid. 30 bytes into 29 overflows by a single byte,
// 4 into 2 does so in one expedited frame, and the 64-byte buffers leave room so that only the
// toggle or the announced size can be at fault.
void CTestSdoClient::clientAbortsProtocolErrors_data()
{
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<bool>("badToggle");
    QTest::addColumn<int>("skew");
    QTest::addColumn<TUint>("code");
    QTest::newRow("toggle bit not alternated") << 30 << 64 << true << 0 << TUint(0x05030000);
    QTest::newRow("segmented larger than buffer") << 30 << 29 << false << 0 << TUint(0x06070012);
    QTest::newRow("expedited larger than buffer") << 4 << 2 << false << 0 << TUint(0x06070012);
    QTest::newRow("fewer bytes than announced") << 30 << 64 << false << 5 << TUint(0x06070013);
}

void CTestSdoClient::clientAbortsProtocolErrors()
{
    QFETCH(int, objectSize);
    QFETCH(int, bufferSize);
    QFETCH(bool, badToggle);
    QFETCH(int, skew);
    QFETCH(TUint, code);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(6);
    roSlave.setObject(0x2001, 1, pattern(objectSize));
    roSlave.setBadToggle(badToggle);
    roSlave.setSizeSkew(skew);
    oPanel.addClient(3, 6);
    // The client is told bufferSize, but the array has 16 guard bytes behind it. With 29, bytes 29
    // to 44 must still be 0x55 afterwards, even though the object was too long.
    QByteArray oBuffer(bufferSize + 16, char(0x55));
    QCOMPARE(oPanel.stack().sdoClient().start(0x1283, 0x2001, 1, oBuffer.data(), TUint(bufferSize), kSdoUpload,
                                              recordSdo),
             kCopSuccessful);
    const tSdocFinish oFinish = oPanel.waitSdo();
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusAbortedLocal));
    QCOMPARE(oFinish.m_u32AbortCode, code);
    // The local finish can be reported before the slave has seen the abort frame. These 5 ms let
    // the frame arrive before the slave's record is read.
    oPanel.net().run(5000);
    QCOMPARE(roSlave.lastAbortReceived(), code);
    QCOMPARE(oBuffer.mid(bufferSize), QByteArray(16, char(0x55)));
    // A channel left busy after a local abort would refuse every later start.
    QVERIFY(!oPanel.stack().sdoClient().isBusy(0x1283));
}

void CTestSdoClient::silentServerTimesOut()
{
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(7);
    roSlave.setSdoSilent(true);
    oPanel.addClient(0, 7);
    TUint uValue = 0;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopSuccessful);
    // Without a third argument to addClient the transfer times out after 1 s. At 990 ms nothing
    // may be reported yet, and the 20 ms wait that follows spans the limit.
    oPanel.net().run(990000);
    QVERIFY(recorder().m_aSdo.isEmpty());
    const tSdocFinish oFinish = oPanel.waitSdo(20000);
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusAbortedLocal));
    QCOMPARE(oFinish.m_u32AbortCode, TUint(0x05040000));
    // A timeout is not only reported to the caller: the client also sends the abort code to the
    // server, which the slave records although it never answers.
    oPanel.net().run(2000);
    QCOMPARE(roSlave.lastAbortReceived(), TUint(0x05040000));
}

namespace {

// The start calls here pass no context, so the callback finds the stack through this pointer. It
// must be set before the first transfer starts.
NCanOpen::CCopStack* g_pChainStack = nullptr;
// Target of the chained upload. It has static storage because that transfer goes on after the
// callback that starts it has returned.
TUint g_uChainValue = 0;

// The first transfer's finish starts the next one on another client, as a queue of requests does.
extern "C" void startNextOnFinish(void* a_pContext, const tSdocFinish* a_pFinish)
{
    // Both finishes end up in the recorder: this one here, the chained one through plain
    // recordSdo, which also ends the chain after one link.
    recordSdo(a_pContext, a_pFinish);
    if (a_pFinish->m_u16Client == 0x1280)
        g_pChainStack->sdoClient().start(0x1281, 0x1000, 0, &g_uChainValue, 4, kSdoUpload, recordSdo);
}

} // namespace

void CTestSdoClient::transferStartedByAFinishIsTimed()
{
    CPanel oPanel;
    oPanel.net().addSlave(5);
    oPanel.addClient(0, 5);
    oPanel.addClient(1, 0x30, 300); // no such node: nothing answers
    g_pChainStack = &oPanel.stack();
    // m_uNEVER means that no timer is pending. Starting from there, any due time seen later comes
    // from the transfers of this test.
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    TUint uValue = 0;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, startNextOnFinish),
             kCopSuccessful);
    const tSdocFinish oFirst = oPanel.waitSdo();
    QCOMPARE(int(oFirst.m_u8Status), int(kSdoStatusDone));
    // The callback ignores the result of start, so this check is what shows that the chained start
    // was accepted.
    QVERIFY(oPanel.stack().sdoClient().isBusy(0x1281));
    // The second transfer's time runs from its start in the first one's answer.
    TUint uDue = 0;
    // Zero elapsed time moves no clock and only asks when the stack is next due. The answer may be
    // somewhat under 300 ms, since time can pass between the callback and waitSdo's return, but a
    // timer not armed inside the callback would show up as m_uNEVER.
    oPanel.stack().processElapsed(0, &uDue);
    QVERIFY2(uDue <= 300000 && uDue > 250000, qPrintable(QString::number(uDue)));
    const tSdocFinish oSecond = oPanel.waitSdo(400000);
    QCOMPARE(oSecond.m_u16Client, TUint16(0x1281));
    QCOMPARE(oSecond.m_u32AbortCode, TUint(0x05040000));
    g_pChainStack = nullptr;
}

void CTestSdoClient::timeOutCountsFromTheStart()
{
    CPanel oPanel;
    oPanel.addClient(0, 0x30); // no such node: nothing answers
    QCOMPARE(oPanel.quietPasses(), NCanOpen::CCopStack::m_uNEVER);
    TUint uValue = 0;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopSuccessful);
    TUint uDue = 0;
    // The stack is driven directly here, without the simulated net, so the sums are exact: 250000
    // leaves 750000 of the 1 s, another 749900 leaves 100, and the last 100 ends the transfer
    // inside that very call.
    oPanel.stack().processElapsed(250000, &uDue);
    QCOMPARE(uDue, TUint(750000));
    oPanel.stack().processElapsed(749900, &uDue);
    QVERIFY(recorder().m_aSdo.isEmpty());
    QCOMPARE(uDue, TUint(100));
    oPanel.stack().processElapsed(100, &uDue);
    QCOMPARE(recorder().m_aSdo.size(), 1);
    QCOMPARE(recorder().m_aSdo.first().m_u32AbortCode, TUint(0x05040000));
    // Once the transfer has ended its timer must be gone, or the caller would keep waking up for
    // it.
    QCOMPARE(uDue, NCanOpen::CCopStack::m_uNEVER);
}

void CTestSdoClient::callerTimeoutDropsLateAnswer_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("expedited") << 4;
    QTest::newRow("segmented") << 20;
}

void CTestSdoClient::callerTimeoutDropsLateAnswer()
{
    // The caller waits 600 ms, aborts the transfer and returns; the device answers at 700 ms.
    QFETCH(int, size);
    CPanel oPanel;
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(8);
    roSlave.setObject(0x2000, 1, pattern(size));
    roSlave.setU32(0x2000, 2, 0x55667788);
    // 700 ms lies between the caller's 600 ms and the client's own 1 s limit, so the caller's
    // abort is what ends the first transfer.
    roSlave.setSdoDelayUs(700000);
    oPanel.addClient(0, 8);
    QByteArray oFirst(32, char(0xAA));
    const QByteArray oUntouched = oFirst;
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x2000, 1, oFirst.data(), 32, kSdoUpload, recordSdo),
             kCopSuccessful);
    oPanel.net().run(600000);
    QVERIFY(recorder().m_aSdo.isEmpty());
    QCOMPARE(oPanel.stack().sdoClient().abort(0x1280, 0x05040000), kCopSuccessful);
    QVERIFY(!oPanel.stack().sdoClient().isBusy(0x1280));

    // The next transfer starts before the late answer arrives; it must not take that answer as its own.
    TUint uSecond = 0xBBBBBBBB;
    // Same channel and same index; only the sub-index, 2 instead of 1, tells the late answer from
    // the one now awaited.
    QCOMPARE(oPanel.stack().sdoClient().start(0x1280, 0x2000, 2, &uSecond, 4, kSdoUpload, recordSdo), kCopSuccessful);
    // Carries the clock from 600 to 800 ms, past the late answer at 700 ms. Neither the old buffer
    // nor the new value may change.
    oPanel.net().run(200000);
    QCOMPARE(oFirst, oUntouched);
    QCOMPARE(uSecond, TUint(0xBBBBBBBB));
    // The empty recorder shows two things: the late answer finished nothing, and abort called by
    // the caller reports no finish of its own.
    QVERIFY(recorder().m_aSdo.isEmpty());
    const tSdocFinish oFinish = oPanel.waitSdo();
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusDone));
    QCOMPARE(uSecond, TUint(0x55667788));
    QCOMPARE(oFirst, oUntouched);
    QCOMPARE(roSlave.lastAbortReceived(), TUint(0x05040000));

    // With no transfer running, a stray answer is dropped too.
    oPanel.inject(0x588, {0x43, 0x00, 0x20, 0x01, 1, 2, 3, 4});
    // The injected frame is a well-formed expedited answer from node 8 for 0x2000 sub-index 1, so
    // only the idle channel is a reason to drop it.
    oPanel.net().run(5000);
    QVERIFY(recorder().m_aSdo.isEmpty());
    QCOMPARE(uSecond, TUint(0x55667788));
}

void CTestSdoClient::staleAnswersAreDropped()
{
    // The test plays the server (node 0x20) by hand.
    CPanel oPanel;
    oPanel.addClient(4, 0x20);
    QByteArray oBuffer(16, char(0x11));
    QCOMPARE(oPanel.stack().sdoClient().start(0x1284, 0x2000, 1, oBuffer.data(), 16, kSdoUpload, recordSdo),
             kCopSuccessful);
    // A segment answer and an initiate answer for another object: both left over from earlier transfers.
    oPanel.inject(0x5A0, {0x00, 1, 2, 3, 4, 5, 6, 7});
    oPanel.inject(0x5A0, {0x4F, 0x00, 0x20, 0x02, 9, 9, 9, 9});
    oPanel.inject(0x5A0, {0x60, 0x00, 0x20, 0x01, 0, 0, 0, 0});
    // A download answer, and a frame that is not 8 bytes long.
    oPanel.inject(0x5A0, {0x4F, 0x00, 0x20, 0x01});
    // Delivers all the frames at once. Each differs from the awaited answer in one respect, such
    // as sub-index 2 instead of 1, a download reply during an upload, or a length of 4 bytes.
    oPanel.net().run(1000);
    QVERIFY(recorder().m_aSdo.isEmpty());
    QCOMPARE(oBuffer, QByteArray(16, char(0x11)));
    // 0x4F announces one data byte: two of its bits say that 3 of the 4 are unused. So 0x42 is
    // stored and the next buffer byte stays 0x11. That the upload still completes shows that the
    // dropped frames did not disturb it.
    oPanel.inject(0x5A0, {0x4F, 0x00, 0x20, 0x01, 0x42, 0, 0, 0});
    const tSdocFinish oFinish = oPanel.waitSdo(5000);
    QCOMPARE(int(oFinish.m_u8Status), int(kSdoStatusDone));
    QCOMPARE(oBuffer.left(2), QByteArray("\x42\x11", 2));
    // A command specifier that no server sends ends the transfer.
    QCOMPARE(oPanel.stack().sdoClient().start(0x1284, 0x2000, 1, oBuffer.data(), 16, kSdoUpload, recordSdo),
             kCopSuccessful);
    // Object and sub-index match the running upload, so the command byte alone ends it, unlike the
    // frames above that were ignored.
    oPanel.inject(0x5A0, {0xC0, 0x00, 0x20, 0x01, 0, 0, 0, 0});
    const tSdocFinish oAborted = oPanel.waitSdo(5000);
    QCOMPARE(int(oAborted.m_u8Status), int(kSdoStatusAbortedLocal));
    QCOMPARE(oAborted.m_u32AbortCode, TUint(0x05040001));
}

void CTestSdoClient::startRefusals()
{
    CPanel oPanel;
    oPanel.net().addSlave(3);
    TUint uValue = 0;
    NCanOpen::CSdoClient& roClient = oPanel.stack().sdoClient();
    // Not configured yet.
    QCOMPARE(roClient.start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopIllegalParameter);
    QCOMPARE(oPanel.addClient(0, 3), kCopSuccessful);
    // Only channel 0 is configured, so another client index is refused like an unconfigured one.
    QCOMPARE(roClient.start(0x1288, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopIllegalParameter);
    QCOMPARE(roClient.start(0x1280, 0x1000, 0, nullptr, 4, kSdoUpload, recordSdo), kCopIllegalParameter);
    QCOMPARE(roClient.start(0x1280, 0x1000, 0, &uValue, 0, kSdoUpload, recordSdo), kCopIllegalParameter);
    QCOMPARE(roClient.start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopSuccessful);
    // The refused second start must leave the running transfer alone, which the finish and the
    // value below confirm.
    QCOMPARE(roClient.start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, recordSdo), kCopBusy);
    // A running client cannot be reconfigured.
    QCOMPARE(oPanel.addClient(0, 4), kCopBusy);
    QCOMPARE(int(oPanel.waitSdo().m_u8Status), int(kSdoStatusDone));
    QCOMPARE(uValue, TUint(0x00000191));
    // Preset to 1 so that the zero below shows that a refused query still clears its output.
    TUint uSize = 1;
    QCOMPARE(roClient.transferredSize(0x1290, uSize), kCopIllegalParameter);
    QCOMPARE(uSize, TUint(0));
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included below;
// without it the meta-object would be missing at link time.
QTEST_GUILESS_MAIN(CTestSdoClient)
#include "tst_canopen_sdoclient.moc"
