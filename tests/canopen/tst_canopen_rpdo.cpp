/*
 * Checks the path of a received PDO: from the frame through the mapping in the object dictionary
 * into linked C variables, and on to the callbacks. Tests link variables with defineVariables(),
 * shape PDO rows with row(), and hand them to applyLocalTable(), which adds the node id and the
 * index base before configurePdo(). The variables must be defined before a row maps them. Frames
 * come from simulated slaves or are injected, and the callbacks write to global lists that init()
 * clears. The last test concerns the simulated slave itself, namely when it next has something to
 * do.
 */
#include "canopenfixture.h"

#include <QtTest>

#include <limits>
#include <utility>

using namespace NCanOpenTest;

namespace {

// Targets for the mapped values. The members are declared before the panel that stores into them,
// so they outlive it.
struct TIgnitionVars
{
    TUint16 m_u16Status = 0;
    TUint8 m_u8Mode = 0;
    qint16 m_i16Timing = 0;
    qint16 m_i16Speed = 0;
    // Linked but never mapped, so its start value must survive every PDO.
    qint16 m_i16Unmapped = 0x1234;
};

// The callbacks are plain C functions, and the PDO callback gets no context pointer, so the
// records have to be global.
QVector<QPair<int, int>> g_aVarCalls;
QVector<int> g_aPdoCalls;

extern "C" void onVariables(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    // The whole PDO is stored before any callback runs.
    const TIgnitionVars* pVars = static_cast<const TIgnitionVars*>(a_pArg);
    // Packs two facts into one number: the sub-index from bit 16 up and the speed as it was during
    // the call, such as 1 << 16 | 1750. The speed must not be negative, as its sign bits would
    // cover the sub-index. Without a context the speed part is 0.
    g_aVarCalls.append(qMakePair(int(a_u16Index), int(a_u8Sub) << 16 | (pVars ? pVars->m_i16Speed : 0)));
}

extern "C" void onPdo(TUint16 a_u16CommIndex)
{
    g_aPdoCalls.append(a_u16CommIndex);
}

// A frame that a peer in the same thread puts on the bus while the panel handles a PDO (once).
NCanOpen::CLocalCanInterface* g_pAnswerInto = nullptr;
NCan::TCanFrame g_oAnswer;

extern "C" void onPdoAnswered(TUint16 a_u16CommIndex)
{
    g_aPdoCalls.append(a_u16CommIndex);
    // The pointer is cleared before the push. The answer triggers this callback again in the same
    // pass, and with the pointer still set each answer would queue another without end.
    if (NCanOpen::CLocalCanInterface* pDriver = std::exchange(g_pAnswerInto, nullptr))
        pDriver->push(g_oAnswer);
}

// Builds a row as it stands in a device's table: the COB-ID without the node id and the mapping
// indices counted from the device's base. The communication index stays 0 until applyLocalTable()
// assigns it. The mapping must not be longer than the row's array, as no check is made here.
tPdoParam row(TUint8 a_u8Mask, TUint a_uCobBase, std::initializer_list<TUint> a_oMapping, tPdoCallback a_pfnCallback)
{
    tPdoParam oRow{};
    oRow.m_u8ValidMask = a_u8Mask;
    oRow.m_u32Direction = kPdoDirectionReceive;
    oRow.m_u32CobId = a_uCobBase;
    oRow.m_u8TransType = 254;
    oRow.m_u8MapCount = TUint8(a_oMapping.size());
    int i = 0;
    for (TUint uEntry : a_oMapping)
        oRow.m_au32Mapping[i++] = uEntry;
    oRow.m_pfnCallback = a_pfnCallback;
    return oRow;
}

// What a device handler does with its local table: node id onto the COB-ID, slot base onto the mapping
// indices, then the next free communication index.
tCopKernel applyLocalTable(NCanOpen::CCopStack& a_roStack, TUint16& a_ru16Next, TUint16 a_u16Base,
                           const tPdoParam* a_pRows, int a_iCount, TUint8 a_u8Node)
{
    // Works on a copy of each row, so the table stays free of node id and base and can be applied
    // again for another node.
    for (int r = 0; r < a_iCount; ++r) {
        tPdoParam oRow = a_pRows[r];
        oRow.m_u32CobId += a_u8Node;
        for (int i = 0; i < oRow.m_u8MapCount; ++i) {
            // An entry holds the index in the upper 16 bits, then 8 bits of sub-index and 8 bits
            // of length. With base 0x2000, 0x00000110 becomes 0x20000110: index 0x2000, sub-index
            // 1, 16 bits. An entry with neither index nor sub-index names no object and is left as
            // it is.
            if ((oRow.m_au32Mapping[i] & 0xFFFFFF00u) != 0)
                oRow.m_au32Mapping[i] += TUint(a_u16Base) << 16;
        }
        // The index is used up even if the row then fails.
        oRow.m_u16CommIndex = a_ru16Next++;
        const tCopKernel ret = a_roStack.configurePdo(oRow);
        // Ends at the first refused row; the rows before it stay configured.
        if (ret != kCopSuccessful)
            return ret;
    }
    return kCopSuccessful;
}

// The slave's transmit PDO n: COB-ID, transmission type, event timer and mapping of its own objects.
void slaveTpdo(NSimCanOpen::CSimSlave& a_roSlave, int a_iPdo, TUint a_uCob, TUint16 a_u16EventMs,
               std::initializer_list<TUint> a_oMapping)
{
    // Sub-index 1 takes the COB-ID, 2 the transmission type and 5 the event time in milliseconds,
    // where 0 means no timed sending.
    a_roSlave.setU32(TUint16(0x1800 + a_iPdo), 1, a_uCob);
    a_roSlave.setU8(TUint16(0x1800 + a_iPdo), 2, 254);
    a_roSlave.setU16(TUint16(0x1800 + a_iPdo), 5, a_u16EventMs);
    TUint8 u8Sub = 1;
    for (TUint uEntry : a_oMapping)
        a_roSlave.setU32(TUint16(0x1A00 + a_iPdo), u8Sub++, uEntry);
    // Sub-index 0 holds the number of mapped objects.
    a_roSlave.setU8(TUint16(0x1A00 + a_iPdo), 0, TUint8(a_oMapping.size()));
}

QByteArray le16(int a_iValue)
{
    // Low byte first, as values lie in a PDO. The masks make it work for negative numbers too:
    // -1500 is 0xFA24 and gives 24 FA.
    return QByteArray(1, char(a_iValue & 0xFF)) + QByteArray(1, char((a_iValue >> 8) & 0xFF));
}

} // namespace

class CTestReceivePdo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void slaveDataLandsInLinkedVariables();
    void cobIdBaseAndSlotOffset();
    void valuesAtOddPlacesOfTheFrame();
    void timedPdo();
    void maskBits_data();
    void maskBits();
    void ignoredFrames();
    void reappliedRowReplacesMapping();
    void frameArrivingInAPassIsReadByIt();
    void slaveDueTime_data();
    void slaveDueTime();
};

void CTestReceivePdo::init()
{
    // Qt Test calls init() before every test function and every data row, so no test sees calls
    // recorded by an earlier one.
    g_aVarCalls.clear();
    g_aPdoCalls.clear();
}

void CTestReceivePdo::slaveDataLandsInLinkedVariables()
{
    TIgnitionVars oVars;
    CPanel oPanel;
    // A row gives index, sub-index, size in bytes and the address of the variable. The stack
    // writes through these addresses later.
    const tVarParam aVars[] = {{0x2000, 1, 2, &oVars.m_u16Status}, {0x2000, 2, 1, &oVars.m_u8Mode},
                               {0x2000, 5, 2, &oVars.m_i16Timing}, {0x2000, 6, 2, &oVars.m_i16Speed},
                               {0x2000, 7, 2, &oVars.m_i16Unmapped}};
    QCOMPARE(oPanel.stack().defineVariables(aVars, 5, onVariables, &oVars), kCopSuccessful);
    // Mapping lengths are in bits: 0x10 is a 16-bit value and 0x08 a single byte.
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x180, {0x00000110, 0x00000208, 0x00000510, 0x00000610}, onPdo)};
    TUint16 u16Next = 0x1400;
    // Node 3 turns the base 0x180 into 0x183, the id the slave sends on below.
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2000, aRows, 1, 3), kCopSuccessful);
    QCOMPARE(u16Next, TUint16(0x1401));

    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(3);
    roSlave.setObject(0x6000, 1, le16(0xBEEF));
    roSlave.setObject(0x6000, 2, QByteArray(1, 7));
    roSlave.setObject(0x6001, 1, le16(-1500));
    roSlave.setObject(0x6001, 2, le16(1800));
    // The slave maps its own objects, with indices unlike the panel's. Just the order and the
    // lengths have to agree: 16 + 8 + 16 + 16 bits, seven bytes.
    slaveTpdo(roSlave, 0, 0x183, 0, {0x60000110, 0x60000208, 0x60010110, 0x60010210});
    oPanel.stack().nmt().command(3, kNmtCmdStart);
    oPanel.net().run(2000);
    // This change makes the slave send. The checks below allow one PDO in the whole test, so
    // neither filling the objects nor the start may have sent one.
    roSlave.setValue(0x6001, 2, le16(1750));
    oPanel.net().run(2000);

    QCOMPARE(oVars.m_u16Status, TUint16(0xBEEF));
    QCOMPARE(oVars.m_u8Mode, TUint8(7));
    QCOMPARE(oVars.m_i16Timing, qint16(-1500));
    QCOMPARE(oVars.m_i16Speed, qint16(1750));
    // The member behind the last mapped one is unchanged, so the store did not run past its
    // target.
    QCOMPARE(oVars.m_i16Unmapped, qint16(0x1234));
    // One call for the entry, after the whole PDO was stored; then the PDO's own callback.
    QCOMPARE(g_aVarCalls.size(), 1);
    QCOMPARE(g_aVarCalls[0].first, 0x2000);
    // The speed is the last value in the frame, yet the call for sub-index 1 already sees 1750.
    QCOMPARE(g_aVarCalls[0].second, 1 << 16 | 1750);
    QCOMPARE(g_aPdoCalls, QVector<int>{0x1400});
}

void CTestReceivePdo::cobIdBaseAndSlotOffset()
{
    quint64 u64Counter = 0;
    TUint uWord = 0;
    CPanel oPanel;
    const tVarParam aVars[] = {{0x2200, 1, 8, &u64Counter}, {0x2200, 3, 4, &uWord}};
    QCOMPARE(oPanel.stack().defineVariables(aVars, 2, nullptr, nullptr), kCopSuccessful);
    // Base 0x181 for node 3 gives 0x184; index 0, sub-index 1, 64 bits maps 0x2200 sub-index 1.
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x280, {0x00000320}, nullptr),
                               row(kPdoMaskAll, 0x181, {0x00000140}, onPdo)};
    // Two rows take 0x1405 and 0x1406, which shows that numbering continues from any start.
    TUint16 u16Next = 0x1405;
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2200, aRows, 2, 3), kCopSuccessful);
    TUint uCob = 0;
    QVERIFY(oPanel.stack().dictionary().getNumber(0x1406, 1, uCob));
    QCOMPARE(uCob, TUint(0x184));
    TUint uEntry = 0;
    // The mapping object lies 0x200 above the communication object: 0x1406 goes with 0x1606.
    QVERIFY(oPanel.stack().dictionary().getNumber(0x1606, 1, uEntry));
    QCOMPARE(uEntry, TUint(0x22000140));

    // The first byte is the lowest, so the counter reads 0x0807060504030201.
    oPanel.inject(0x184, {1, 2, 3, 4, 5, 6, 7, 8});
    oPanel.inject(0x283, {0x78, 0x56, 0x34, 0x12});
    oPanel.net().run(1000);
    QCOMPARE(u64Counter, quint64(0x0807060504030201ull));
    QCOMPARE(uWord, TUint(0x12345678));
    // The PDO on 0x283 is stored as well, but its row has no callback.
    QCOMPARE(g_aPdoCalls, QVector<int>{0x1406});
}

void CTestReceivePdo::valuesAtOddPlacesOfTheFrame()
{
    // A word at byte 1, a half-word at byte 5 and the frame's last byte: each value lands whole and alone.
    TUint8 u8First = 0, u8Last = 0;
    TUint uWord = 0;
    TUint16 u16Half = 0;
    CPanel oPanel;
    // The variables are listed in another order than their sub-indices; the place in the frame
    // follows from the mapping alone.
    const tVarParam aVars[] = {{0x2200, 4, 1, &u8First}, {0x2200, 3, 4, &uWord}, {0x2200, 8, 2, &u16Half},
                               {0x2200, 5, 1, &u8Last}};
    QCOMPARE(oPanel.stack().defineVariables(aVars, 4, nullptr, nullptr), kCopSuccessful);
    // 8 + 32 + 16 + 8 bits fill the frame exactly. The first byte pushes the word and the
    // half-word to odd offsets.
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x180, {0x00000408, 0x00000320, 0x00000810, 0x00000508}, onPdo)};
    TUint16 u16Next = 0x1400;
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2200, aRows, 1, 7), kCopSuccessful);

    // Splits into A1, then 44 33 22 11 for 0x11223344, 66 55 for 0x5566, and F7. A value stored
    // too wide or at the wrong offset would spoil its neighbour.
    oPanel.inject(0x187, {0xA1, 0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0xF7});
    oPanel.net().run(1000);
    QCOMPARE(u8First, TUint8(0xA1));
    QCOMPARE(uWord, TUint(0x11223344));
    QCOMPARE(u16Half, TUint16(0x5566));
    QCOMPARE(u8Last, TUint8(0xF7));
    QCOMPARE(g_aPdoCalls, QVector<int>{0x1400});
}

void CTestReceivePdo::timedPdo()
{
    qint16 i16Value = 0;
    CPanel oPanel;
    const tVarParam aVars[] = {{0x2400, 1, 2, &i16Value}};
    // No context is given, so onVariables() records 0 for the speed; the number of calls is what
    // matters here.
    oPanel.stack().defineVariables(aVars, 1, onVariables, nullptr);
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x180, {0x00000110}, nullptr)};
    TUint16 u16Next = 0x1400;
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2400, aRows, 1, 12), kCopSuccessful);
    NSimCanOpen::CSimSlave& roSlave = oPanel.net().addSlave(12);
    roSlave.setObject(0x6100, 1, le16(321));
    // 0x18C is 0x180 plus node 12. The event time of 100 ms makes the slave repeat the PDO without
    // any change of value.
    slaveTpdo(roSlave, 0, 0x18C, 100, {0x61000110});
    roSlave.powerOn();
    oPanel.stack().nmt().command(12, kNmtCmdStart);
    oPanel.net().run(1000000);
    QCOMPARE(i16Value, qint16(321));
    // One second holds ten periods of 100 ms; one more or less is allowed for where the first and
    // the last fall.
    QVERIFY2(g_aVarCalls.size() >= 9 && g_aVarCalls.size() <= 11, qPrintable(QString::number(g_aVarCalls.size())));
}

void CTestReceivePdo::maskBits_data()
{
    // The mask says which fields of a row are applied. The rows show bit 0x01 for the COB-ID, 0x30
    // for the mapping and 0x40 for the callback.
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("receives");
    QTest::addColumn<int>("transType");
    QTest::addColumn<bool>("callback");
    QTest::newRow("row out of use") << 0x00 << false << 0xFF << false;
    QTest::newRow("all") << 0x7F << true << 254 << true;
    QTest::newRow("without callback") << 0x3F << true << 254 << false;
    // The row asks for transmission type 254, but its bit is not set, so the type reads 0xFF.
    QTest::newRow("COB-ID and mapping only") << 0x31 << true << 0xFF << false;
    QTest::newRow("mapping without COB-ID") << 0x30 << false << 0xFF << false;
    // Both mapping bits are needed; with one of them the mapping is not applied and nothing is
    // received.
    QTest::newRow("half the mapping bits") << 0x11 << false << 0xFF << false;
}

void CTestReceivePdo::maskBits()
{
    QFETCH(int, mask);
    QFETCH(bool, receives);
    QFETCH(int, transType);
    QFETCH(bool, callback);
    TUint8 au8Bytes[3] = {};
    CPanel oPanel;
    const tVarParam aVars[] = {{0x2500, 1, 1, &au8Bytes[0]}, {0x2500, 2, 1, &au8Bytes[1]}, {0x2500, 3, 1, &au8Bytes[2]}};
    oPanel.stack().defineVariables(aVars, 3, nullptr, nullptr);
    const tPdoParam aRows[] = {row(TUint8(mask), 0x200, {0x00000108, 0x00000208, 0x00000308}, onPdo)};
    TUint16 u16Next = 0x1400;
    // A row with fields left out, or out of use altogether, is still accepted without error.
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2500, aRows, 1, 9), kCopSuccessful);
    TUint uValue = 0;
    oPanel.stack().dictionary().getNumber(0x1400, 2, uValue);
    QCOMPARE(int(uValue), transType);
    oPanel.inject(0x209, {9, 8, 7});
    oPanel.net().run(1000);
    // True when all three bytes have arrived, which is compared with the receives column.
    QCOMPARE(au8Bytes[0] == 9 && au8Bytes[1] == 8 && au8Bytes[2] == 7, receives);
    QCOMPARE(g_aPdoCalls.size(), callback ? 1 : 0);
}

void CTestReceivePdo::ignoredFrames()
{
    // Start values that none of the injected frames would produce, so an unwanted store shows.
    TUint16 au16[2] = {0x1111, 0x2222};
    CPanel oPanel;
    const tVarParam aVars[] = {{0x3010, 5, 2, &au16[0]}, {0x3010, 6, 2, &au16[1]}};
    oPanel.stack().defineVariables(aVars, 2, nullptr, nullptr);
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x300, {0x00000510, 0x00000610}, onPdo)};
    TUint16 u16Next = 0x1410;
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x3010, aRows, 1, 4), kCopSuccessful);
    // Shorter than the mapping: dropped.
    oPanel.inject(0x304, {1, 2, 3});
    // Another node's PDO.
    oPanel.inject(0x305, {1, 2, 3, 4});
    oPanel.net().run(1000);
    QCOMPARE(au16[0], TUint16(0x1111));
    // Counts the short frame alone; a frame with an id that no PDO has is no length error.
    QCOMPARE(oPanel.stack().receivePdo().lengthErrors(), TUint(1));
    // Not operational: PDOs are not processed.
    oPanel.stack().nmt().command(1, kNmtCmdPreOperational);
    // Long enough and with the right id, so the state is the one reason to drop it.
    oPanel.inject(0x304, {1, 2, 3, 4});
    oPanel.net().run(1000);
    QCOMPARE(au16[0], TUint16(0x1111));
    oPanel.stack().nmt().command(1, kNmtCmdStart);
    // One byte more than the mapping needs. The surplus is ignored and the frame is accepted.
    oPanel.inject(0x304, {1, 2, 3, 4, 5});
    oPanel.net().run(1000);
    // Bytes 01 02, low byte first.
    QCOMPARE(au16[0], TUint16(0x0201));
    QCOMPARE(au16[1], TUint16(0x0403));
    // One call for four frames: the dropped ones raise no callback, and the one from the
    // pre-operational time is not caught up later.
    QCOMPARE(g_aPdoCalls, QVector<int>{0x1410});
}

void CTestReceivePdo::reappliedRowReplacesMapping()
{
    TUint8 au8[2] = {};
    CPanel oPanel;
    const tVarParam aVars[] = {{0x2001, 1, 1, &au8[0]}, {0x2001, 2, 1, &au8[1]}};
    oPanel.stack().defineVariables(aVars, 2, nullptr, nullptr);
    TUint16 u16Next = 0x1400;
    // The entry's index part is 1, so the base 0x2000 leads to 0x2001, sub-index 1.
    const tPdoParam aFirst[] = {row(kPdoMaskAll, 0x380, {0x00010108}, nullptr)};
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2000, aFirst, 1, 2), kCopSuccessful);
    // The same PDO again while valid: it is invalidated first, then remapped and revalidated.
    u16Next = 0x1400;
    const tPdoParam aSecond[] = {row(kPdoMaskAll, 0x380, {0x00010208}, nullptr)};
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2000, aSecond, 1, 2), kCopSuccessful);
    oPanel.inject(0x382, {0x42});
    oPanel.net().run(1000);
    // The first mapping is gone: its variable keeps 0 while the second one takes the byte.
    QCOMPARE(au8[0], TUint8(0));
    QCOMPARE(au8[1], TUint8(0x42));
    // A row the dictionary cannot take ends with its error and leaves the PDO invalid.
    u16Next = 0x1400;
    // Maps 16 bits onto a variable of one byte, which is refused.
    const tPdoParam aBad[] = {row(kPdoMaskAll, 0x380, {0x00010210, 0x00010108}, nullptr)};
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2000, aBad, 1, 2), kCopValueRefused);
    // The argument counts PDOs from 0, so this is 0x1400; a COB-ID of 0 stands for a PDO that is
    // not valid.
    QCOMPARE(oPanel.stack().receivePdo().cobId(0), TUint16(0));
}

// The pass reads until its driver's queue is empty, and a frame that lands in the queue while the pass handles an
// earlier one is part of it: the queue's word that it was empty does not outlive the frame.
void CTestReceivePdo::frameArrivingInAPassIsReadByIt()
{
    TUint8 u8Value = 0;
    CPanel oPanel;
    const tVarParam aVars[] = {{0x2001, 1, 1, &u8Value}};
    oPanel.stack().defineVariables(aVars, 1, nullptr, nullptr);
    TUint16 u16Next = 0x1400;
    const tPdoParam aRows[] = {row(kPdoMaskAll, 0x380, {0x00010108}, onPdoAnswered)};
    QCOMPARE(applyLocalTable(oPanel.stack(), u16Next, 0x2000, aRows, 1, 2), kCopSuccessful);
    NCanOpen::CLocalCanInterface& roDriver = oPanel.net().panelDriver();
    // Asks while the queue is empty, so that a remembered "empty" would be out of date when the
    // frames arrive.
    QVERIFY(roDriver.noneWaiting());
    g_oAnswer.m_u32Id = 0x382;
    g_oAnswer.m_u8Len = 1;
    g_oAnswer.m_au8Data[0] = 0x42;
    // Set last, so that the callback answers the frame injected next.
    g_pAnswerInto = &roDriver;
    oPanel.inject(0x382, {0x41});
    QVERIFY(!roDriver.noneWaiting());
    TUint uFrames = 0;
    QCOMPARE(oPanel.stack().processElapsed(0, nullptr, &uFrames), kCopSuccessful);
    // The injected frame and the answer pushed by its callback were both read in one pass.
    QCOMPARE(uFrames, TUint(2));
    // The answer's 0x42 replaced the 0x41 of the first frame, so they were handled in order.
    QCOMPARE(u8Value, TUint8(0x42));
    QCOMPARE(g_aPdoCalls, (QVector<int>{0x1400, 0x1400}));
    QVERIFY(roDriver.noneWaiting());
}

// The thread that runs simulated slaves sleeps until a slave is due to act by itself. A timed TPDO that cannot go
// out (not operational, or not valid) must not count as due: its timer stays run down, and the thread would spin.
void CTestReceivePdo::slaveDueTime_data()
{
    QTest::addColumn<bool>("operational");
    QTest::addColumn<TUint>("cob");
    QTest::addColumn<int>("heartbeatMs");
    QTest::addColumn<TUint>("due");
    // The largest value means that the slave has nothing to do by itself.
    const TUint uNever = std::numeric_limits<TUint>::max();
    QTest::newRow("pre-operational") << false << 0x185u << 0 << uNever;
    // Bit 31 marks the COB-ID as not valid, so being operational is not enough to send.
    QTest::newRow("TPDO not valid") << true << 0x80000185u << 0 << uNever;
    // Sent by the second step, due again a whole event time later.
    QTest::newRow("timed TPDO") << true << 0x185u << 0 << 100000u;
    // The 70 ms run out during the second 60 ms step. The timer then starts again in full, and the
    // 50 ms of overshoot are not taken off.
    QTest::newRow("heartbeat") << false << 0x185u << 70 << 70000u;
}

void CTestReceivePdo::slaveDueTime()
{
    QFETCH(bool, operational);
    QFETCH(TUint, cob);
    QFETCH(int, heartbeatMs);
    QFETCH(TUint, due);
    // There is no panel here: the slave is stepped by hand, so its timers see exactly the times
    // given below.
    NSimCanOpen::CSimNetwork oNet;
    NSimCanOpen::CSimSlave& roSlave = oNet.addSlave(5, false);
    // The event time is 100 ms in every row; state, COB-ID and heartbeat time make the difference.
    slaveTpdo(roSlave, 0, cob, 100, {0x20000110});
    roSlave.setU16(0x2000, 1, 0x1234);
    roSlave.setU16(0x1017, 0, TUint16(heartbeatMs));
    roSlave.powerOn();
    // A bare interface plays the NMT master and sends the two-byte start command for node 5.
    if (operational) {
        NCanOpen::CLocalCanInterface& roMaster = oNet.addInterface();
        NCan::TCanFrame oStart;
        oStart.m_u32Id = 0;
        oStart.m_u8Len = 2;
        oStart.m_au8Data[0] = kNmtCmdStart;
        oStart.m_au8Data[1] = 5;
        QVERIFY(roMaster.Write(oStart));
        // Handles the start with no time passing, so both steps below count in the operational
        // state.
        roSlave.process(0);
    }
    roSlave.process(60000);
    // After 120 ms the 100 ms event time has run out once, and in a node that may not send it
    // stays run down. That is the case in which the slave must not report itself as due.
    roSlave.process(60000);
    QCOMPARE(roSlave.dueUs(), due);
}

// The class with Q_OBJECT is defined in a .cpp, so the generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(CTestReceivePdo)

#include "tst_canopen_rpdo.moc"
