/*
 * Checks the panel's object dictionary from outside and from inside. Most cases read or write
 * through CClientPeer, so a value passes through the SDO client, the bus and the panel's server
 * before it is compared. One case injects a raw request to see the exact answer bytes, and the
 * last builds a dictionary directly with no bus at all. The cases that use a panel create their
 * own, so variables linked in one do not carry over to another.
 */
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;


class CTestDictionary : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void manufacturerArea();
    void expeditedAnswerCarriesOnlyTheValue();
    void builder();
};

void CTestDictionary::reads_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sub");
    QTest::addColumn<TUint>("abort");
    QTest::addColumn<QByteArray>("value");
    // The length is given explicitly to keep the terminator: ten characters plus the NUL make 11.
    QTest::newRow("device name with its NUL") << 0x1008 << 0 << TUint(0) << QByteArray("Quillorin3", 11);
    QTest::newRow("device type") << 0x1000 << 0 << TUint(0) << u32(0x000F0191);
    QTest::newRow("product code") << 0x1018 << 2 << TUint(0) << u32(0x7011);
    QTest::newRow("revision") << 0x1018 << 3 << TUint(0) << u32(5);
    QTest::newRow("error field count") << 0x1003 << 0 << TUint(0) << QByteArray(1, 1);
    QTest::newRow("consumer heartbeat count") << 0x1016 << 0 << TUint(0) << QByteArray(1, 8);
    QTest::newRow("SYNC COB-ID") << 0x1005 << 0 << TUint(0) << u32(0x80);
    // 0x1287 is 0x1280 + 7, the eighth client, and its sub-index 3 names node 8.
    QTest::newRow("client 8 server node") << 0x1287 << 3 << TUint(0) << QByteArray(1, 8);
    QTest::newRow("RPDO sub-index 0") << 0x1400 << 0 << TUint(0) << QByteArray(1, 5);
    // 0x142B is 0x1400 + 43, the 44th and last receive PDO.
    QTest::newRow("RPDO transmission type") << 0x142B << 2 << TUint(0) << QByteArray(1, char(0xFF));
    // Sub-index 0 reports 5 as the highest sub-index although 4 is absent. The abort code says the
    // sub-index is missing; 0x06020000 in the rows below says the whole object is.
    QTest::newRow("RPDO has no sub-index 4") << 0x1400 << 4 << TUint(0x06090011) << QByteArray();
    QTest::newRow("RPDO event timer at sub-index 5") << 0x1400 << 5 << TUint(0) << QByteArray(2, 0);
    QTest::newRow("no 0x1006") << 0x1006 << 0 << TUint(0x06020000) << QByteArray();
    QTest::newRow("no server parameter 0x1200") << 0x1200 << 0 << TUint(0x06020000) << QByteArray();
    QTest::newRow("no transmit PDO") << 0x1800 << 1 << TUint(0x06020000) << QByteArray();
    QTest::newRow("no 45th receive PDO") << 0x142C << 1 << TUint(0x06020000) << QByteArray();
    QTest::newRow("generic slot holds 0") << 0x2904 << 0 << TUint(0) << QByteArray(1, 0);
    QTest::newRow("ignition slot count") << 0x2000 << 0 << TUint(0) << QByteArray(1, 14);
    // The entry exists but has no variable behind it, which gives a different abort from a missing
    // object. manufacturerArea() links this same entry and can then read it.
    QTest::newRow("unlinked variable") << 0x2200 << 1 << TUint(0x08000024) << QByteArray();
}

void CTestDictionary::reads()
{
    QFETCH(int, index);
    QFETCH(int, sub);
    QFETCH(TUint, abort);
    QFETCH(QByteArray, value);
    CPanel oPanel;
    CClientPeer oPeer(oPanel);
    QVERIFY(oPeer.ok());
    QByteArray oData;
    // For rows that expect an abort only the code is compared, as there is no value to check.
    QCOMPARE(oPeer.read(TUint16(index), TUint8(sub), oData), abort);
    if (abort == 0)
        QCOMPARE(oData, value);
}

void CTestDictionary::manufacturerArea()
{
    CPanel oPanel;
    CClientPeer oPeer(oPanel);
    quint64 u64Value = 0x0102030405060708ull;
    qint16 i16Value = -2;
    // The entries point at the locals above, which must stay alive while the peer reads them.
    // Values travel low byte first, so -2, or 0xFFFE, arrives as FE FF.
    const tVarParam aVars[] = {{0x2200, 1, 8, &u64Value}, {0x2400, 20, 2, &i16Value}};
    QCOMPARE(oPanel.stack().defineVariables(aVars, 2, nullptr, nullptr), kCopSuccessful);
    QByteArray oData;
    QCOMPARE(oPeer.read(0x2200, 1, oData), TUint(0));
    QCOMPARE(oData, QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
    QCOMPARE(oPeer.read(0x2400, 20, oData), TUint(0));
    QCOMPARE(oData, QByteArray("\xFE\xFF", 2));
    // The peer can read this link but not write it; the next check makes sure the refused write
    // left the variable alone.
    QCOMPARE(oPeer.write(0x2400, 20, QByteArray(2, 0)), TUint(0x08000021));
    QCOMPARE(i16Value, qint16(-2));

    // Links are checked as a whole table: a wrong size links nothing.
    TUint8 u8Wrong = 0;
    qint16 i16Other = 0;
    // The first entry is valid and the second has the wrong size. Reading 0x2410 afterwards must
    // still report it as unlinked, which shows that the first was not applied on its own.
    const tVarParam aBad[] = {{0x2410, 1, 2, &i16Other}, {0x2500, 1, 2, &u8Wrong}};
    QCOMPARE(oPanel.stack().defineVariables(aBad, 2, nullptr, nullptr), kCopDataSizeError);
    QCOMPARE(oPeer.read(0x2410, 1, oData), TUint(0x08000024));
    // 0x2000 has 14 slots, so 15 is the first one past the end.
    const tVarParam aMissing[] = {{0x2000, 15, 2, &i16Other}};
    QCOMPARE(oPanel.stack().defineVariables(aMissing, 1, nullptr, nullptr), kCopSubIndexNotExist);
    const tVarParam aNotMappable[] = {{0x1017, 0, 2, &i16Other}};
    QCOMPARE(oPanel.stack().defineVariables(aNotMappable, 1, nullptr, nullptr), kCopAccessDenied);
}

// An expedited answer's data bytes past the object's size are 0 whatever its 32-bit slot holds above them.
void CTestDictionary::expeditedAnswerCarriesOnlyTheValue()
{
    CPanel oPanel;
    // Fills all 32 bits of the slot of a one-byte object, so bytes leaking from above the value
    // would show as A5.
    QVERIFY(oPanel.stack().dictionary().setNumber(0x1001, 0, 0xA5A5A5A5u));
    // An upload request for 0x1001 sub-index 0, with the index sent low byte first.
    oPanel.inject(0x601, {0x40, 0x01, 0x10, 0x00, 0, 0, 0, 0});
    oPanel.net().run(1000);
    const QVector<NCan::TCanFrame> aFrames = oPanel.drainSniffer();
    QCOMPARE(aFrames.size(), 1);
    QCOMPARE(aFrames[0].m_u32Id, TUint(0x581));
    // 0x4F marks an expedited answer with its size given and three of the four data bytes unused,
    // leaving the single A5.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(aFrames[0].m_au8Data), 8),
             QByteArray("\x4F\x01\x10\x00\xA5\x00\x00\x00", 8));
}

void CTestDictionary::builder()
{
    QCOMPARE(ObdInitRam(nullptr, 1), kCopSuccessful);
    tObdInitParam oInit{};
    QCOMPARE(ObdInitRam(&oInit, 1), kCopSuccessful);
    // Eight SDO clients and two entries for each of the 44 receive PDOs, plus nine other objects:
    // 105 in all.
    QCOMPARE(int(oInit.m_au16Count[kObdTableComm]), 9 + 8 + 2 * 44);
    QCOMPARE(int(oInit.m_au16Count[kObdTableProfile]), 0);
    NCanOpen::CObjectDictionary oObd;
    QCOMPARE(oObd.init(oInit), kCopSuccessful);
    TUint uValue = 0;
    QVERIFY(oObd.getNumber(0x1014, 0, uValue));
    // Bit 31 set marks the emergency COB-ID as not valid.
    QCOMPARE(uValue, TUint(0x80000000));
    QVERIFY(oObd.getNumber(0x1283, 3, uValue));
    QCOMPARE(uValue, TUint(4));
    QVERIFY(oObd.find(0x3010) != nullptr);
    QVERIFY(oObd.find(0x2006) != nullptr && oObd.find(0x2007) == nullptr);
    // A table that is not sorted is refused.
    tObdInitParam oBroken = oInit;
    oBroken.m_apTable[kObdTableComm] = oInit.m_apTable[kObdTableComm] + 1;
    // Matches the two entries of aSwapped; the full count would run past the end of that array.
    oBroken.m_au16Count[kObdTableComm] = 2;
    const tObdEntry aSwapped[] = {oInit.m_apTable[kObdTableComm][1], oInit.m_apTable[kObdTableComm][0]};
    oBroken.m_apTable[kObdTableComm] = aSwapped;
    QCOMPARE(oObd.init(oBroken), kCopIllegalParameter);
}

QTEST_GUILESS_MAIN(CTestDictionary)
#include "tst_canopen_dictionary.moc"
