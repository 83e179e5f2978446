// Decoding of the panel's J1939 parameter groups, fed through the stack as received frames.
#include "j1939device.h"
#include "testroot.h"

#include <QtTest>

#include <cmath>
#include <functional>

using NCan::TCanFrame;
using namespace NJ1939User;

namespace {

// Stands in for the bus: tests push frames in through feed() and feedTransfer(), and whatever the
// stack sends back piles up in m_oSent. Nothing runs by itself, so time moves on just when a test
// calls Process().
class CFeedStack : public NJ1939::Cj1939Stack
{
public:
    CFeedStack()
        : NJ1939::Cj1939Stack(s_au8Name, 0)
    {
        // An idle stack ignores received frames, so without this start every feed() would leave
        // the groups at their defaults.
        StartStack(false);
    }
    bool Transmit(const TCanFrame& a_roFrame) override
    {
        // Stores a copy, in sending order. The stack's answers to feedTransfer() land here as
        // well, next to cyclic frames.
        m_oSent.append(a_roFrame);
        return true;
    }
    void ConnectionIndication(TUint8, bool) override {}
    void feed(TUint a_u32Pgn, TUint8 a_u8Source, const QByteArray& a_oData)
    {
        TCanFrame oFrame;
        // Builds the 29-bit identifier: priority 6 from bit 26, the group number from bit 8, the
        // sender in the low byte. For 61454 (0xF00E) from 0x51 this gives 0x18F00E51. Shifts bind
        // tighter than the | operators, so no brackets are needed.
        oFrame.m_u32Id = 6u << 26 | a_u32Pgn << 8 | a_u8Source;
        // Longer data is cut to the 8 bytes a CAN frame holds, which also bounds the memcpy below.
        // Shorter data gives a shorter frame, so a test row may stop after the last byte it cares
        // about.
        oFrame.m_u8Len = TUint8(qMin(8, a_oData.size()));
        memcpy(oFrame.m_au8Data, a_oData.constData(), oFrame.m_u8Len);
        Receive(oFrame);
    }
    // A connection-mode transfer as a sensor sends it: the last packet padded with 0xFF.
    void feedTransfer(TUint a_u32Pgn, TUint8 a_u8Source, const QByteArray& a_oData)
    {
        // Rounds up to whole packets of 7 bytes: 26 bytes give 32 / 7 = 4 packets, 30 bytes give
        // 36 / 7 = 5.
        const int iPackets = (a_oData.size() + 6) / 7;
        // Request to send: control byte 0x10, size with the low byte first, packet count, 0xFF,
        // then the group number with the low byte first. 26 bytes of group 64965 (0xFDC5) become
        // 10 1a 00 04 ff c5 fd 00.
        QByteArray oRts = QByteArray::fromHex("10");
        oRts += char(a_oData.size() & 0xFF);
        oRts += char(a_oData.size() >> 8);
        oRts += char(iPackets);
        oRts += char(0xFF);
        oRts += char(a_u32Pgn & 0xFF);
        oRts += char(a_u32Pgn >> 8 & 0xFF);
        oRts += char(a_u32Pgn >> 16);
        // The low byte of 0xEC00 is the destination, here 0, the address the stack was constructed
        // with. The packets follow at once, without looking at the stack's clear-to-send answer.
        feed(0xEC00, a_u8Source, oRts);
        for (int i = 0; i < iPackets; ++i) {
            // Sequence numbers start at 1, as the stack treats 0 as out of order.
            QByteArray oPacket(1, char(i + 1));
            oPacket += a_oData.mid(i * 7, 7);
            // Adds nothing to a full packet. With 26 bytes the fourth packet carries 5 data bytes
            // and two of padding.
            oPacket.append(8 - oPacket.size(), char(0xFF));
            feed(0xEB00, a_u8Source, oPacket);
        }
    }
    QList<TCanFrame> m_oSent;

private:
    // Static, so that it already exists when the base class constructor receives it; an ordinary
    // member would not be initialised by then.
    static const TUint8 s_au8Name[8];
};
const TUint8 CFeedStack::s_au8Name[8] = {};

// One stack with the parameter groups under test attached to it. Each test creates its own
// instance, so no received value carries over from one row to the next.
struct TGroups
{
    // Must stay the first member: the groups below take its address while they are constructed,
    // and are destroyed before it.
    CFeedStack m_oStack;
    CEec3PGN m_oEec3{&m_oStack};
    // The trailing 1000 is the supervision time in milliseconds. The groups built without such a
    // value keep their contents however long the sender is silent.
    CNOxData1PGN m_oGas{&m_oStack, 61454, 0x51, 1000};
    CNOxData2PGN m_oCorr{&m_oStack, 64785, 0x51};
    CNOxData3PGN m_oFactors{&m_oStack, 64784, 0x51};
    CNOxData4PGN m_oSoftware{&m_oStack, 65242, 0x51};
    CNOxData5PGN m_oEcu{&m_oStack, 64965, 0x51};
    CRyxCntrDataPGN m_oBox{&m_oStack, 65440, 0x40, 1000};
    CRyxCntrIdentPGN m_oBoxIdent{&m_oStack, 65441, 0x40};

    // Reads a value by the name used in the test tables, which lets a row choose its getter as
    // plain data.
    QVariant value(const QString& a_oGetter)
    {
        // Built once and shared by all instances, so the lambdas take the TGroups as a parameter;
        // capturing this would leave them bound to the first, long destroyed object.
        static const QMap<QString, std::function<QVariant(TGroups&)>> s_oGetters{
            {"NOx", [](TGroups& g) { return g.m_oGas.getNOx(); }},
            {"O2", [](TGroups& g) { return g.m_oGas.getO2(); }},
            {"status0", [](TGroups& g) { return g.m_oGas.getStatus(0); }},
            {"status3", [](TGroups& g) { return g.m_oGas.getStatusFlag(3); }},
            {"status4", [](TGroups& g) { return g.m_oGas.getStatus(4); }},
            {"failure1", [](TGroups& g) { return g.m_oGas.getFailureMode(1); }},
            {"failure2", [](TGroups& g) { return g.m_oGas.getFailureMode(2); }},
            {"failure3", [](TGroups& g) { return g.m_oGas.getFailureMode(3); }},
            {"failure4", [](TGroups& g) { return g.m_oGas.getFailureMode(4); }},
            {"heaterMode", [](TGroups& g) { return g.m_oGas.getHeaterMode(); }},
            {"selfDiag", [](TGroups& g) { return g.m_oGas.getSelfDiagnosisStatus(); }},
            {"heaterRatio", [](TGroups& g) { return g.m_oCorr.getHeaterRatio(); }},
            {"NOxGain", [](TGroups& g) { return g.m_oCorr.getNOxGain(); }},
            {"NOxOffset", [](TGroups& g) { return g.m_oCorr.getNOxOffset(); }},
            {"hours", [](TGroups& g) { return int(g.m_oCorr.getOperatingHours()); }},
            {"O2PressureGain", [](TGroups& g) { return g.m_oFactors.getO2PressureGain(); }},
            {"alphaNOx", [](TGroups& g) { return g.m_oFactors.getAlphaNOx(); }},
            {"raw5", [](TGroups& g) { return int(g.m_oFactors.getRawValue5()); }},
            {"T1", [](TGroups& g) { return g.m_oBox.getT1(); }},
            {"T2", [](TGroups& g) { return g.m_oBox.getT2(); }},
            {"In3", [](TGroups& g) { return g.m_oBox.getIn3(); }},
            {"In4", [](TGroups& g) { return g.m_oBox.getIn4(); }},
            {"ident", [](TGroups& g) { return QString::number(g.m_oBoxIdent.getIdent(), 16); }},
            {"sw-1", [](TGroups& g) { return g.m_oSoftware.getField(-1); }},
            {"sw0", [](TGroups& g) { return g.m_oSoftware.getField(0); }},
            {"sw2", [](TGroups& g) { return g.m_oSoftware.getField(2); }},
            {"sw3", [](TGroups& g) { return g.m_oSoftware.getField(3); }},
            {"ecu1", [](TGroups& g) { return g.m_oEcu.getField(1); }},
            {"ecu-1", [](TGroups& g) { return g.m_oEcu.getField(-1); }},
        };
        // A name missing from the map yields an empty std::function, and calling that throws
        // std::bad_function_call. Every getter named in a table therefore needs an entry above.
        return s_oGetters.value(a_oGetter)(*this);
    }
};

} // namespace

class CTestJ1939Groups : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void timeOutRestoresDefaults();
    void eec3DewPointFields();
    void identTextsOverTransport_data();
    void identTextsOverTransport();

private:
    CTestRoot m_oRoot;
};

void CTestJ1939Groups::decode_data()
{
    QTest::addColumn<uint>("pgn");
    QTest::addColumn<QByteArray>("data"); // empty: nothing received
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QVariant>("expected"); // invalid QVariant: NaN

    // NaN is not equal even to itself, so it cannot serve as an expected value; decode() takes the
    // invalid variant as the order to test with isnan().
    const QVariant nan;
    // The group number 0 in these rows is never used, since decode() feeds nothing when the data
    // is empty.
    QTest::newRow("NOx before data") << 0u << QByteArray() << "NOx" << nan;
    QTest::newRow("O2 before data") << 0u << QByteArray() << "O2" << nan;
    for (const char* pcBox : {"T1", "T2", "In3", "In4"})
        QTest::newRow(qPrintable(QString("%1 before data").arg(pcBox))) << 0u << QByteArray() << pcBox << nan;
    QTest::newRow("ident before data") << 0u << QByteArray() << "ident" << QVariant("ffffffff");
    QTest::newRow("ECU field 1 before data") << 0u << QByteArray() << "ecu1" << QVariant("?");
    QTest::newRow("status before data") << 0u << QByteArray() << "status0" << QVariant(3);
    // The default is 2 and not 7, which three set bits would give; compare the self-diagnosis row
    // further down.
    QTest::newRow("self-diagnosis before data") << 0u << QByteArray() << "selfDiag" << QVariant(2);

    // Bytes are sent low byte first, so fffb is 0xFBFF = 64511, the last raw value that still
    // counts as a measurement: 64511 * 0.05 - 200 = 3025.55. The next one, 0xFC00, already reads
    // as NaN.
    QTest::newRow("NOx one below not available") << 61454u << QByteArray::fromHex("fffb") << "NOx"
                                                 << QVariant(0xFBFF * 0.05 - 200.0);
    QTest::newRow("NOx 0xFC00") << 61454u << QByteArray::fromHex("00fc") << "NOx" << nan;
    QTest::newRow("NOx 4000 = 0 ppm") << 61454u << QByteArray::fromHex("a00f") << "NOx" << QVariant(0.0);
    QTest::newRow("O2 raw 0") << 61454u << QByteArray::fromHex("00000000") << "O2" << QVariant(-12.0);
    QTest::newRow("O2 0xFC00") << 61454u << QByteArray::fromHex("000000fc") << "O2" << nan;
    // 0xE4 is 11 10 01 00 in binary: four two-bit fields, lowest first, holding 0, 1, 2 and 3. A
    // wrong shift would thus return a different number.
    QTest::newRow("status field 0") << 61454u << QByteArray::fromHex("00000000e4") << "status0" << QVariant(0);
    QTest::newRow("status field 3") << 61454u << QByteArray::fromHex("00000000e4") << "status3" << QVariant(3);
    // Index 4 lies past the four fields and gives 3, although all data bits are 0.
    QTest::newRow("status field 4 n/a") << 61454u << QByteArray::fromHex("0000000000") << "status4" << QVariant(3);
    // 0xF1 has 10001 in its low five bits, which is failure mode 17. The heater mode in the next
    // row comes from the set bits above and is two bits wide: 3, not 7.
    QTest::newRow("heater failure") << 61454u << QByteArray::fromHex("0000000000f1") << "failure1" << QVariant(17);
    QTest::newRow("heater mode") << 61454u << QByteArray::fromHex("0000000000f1") << "heaterMode" << QVariant(3);
    // 0xA5 splits into 101 and 00101, so the three upper bits and the five lower bits both read 5.
    QTest::newRow("NOx failure") << 61454u << QByteArray::fromHex("000000000000a5") << "failure2" << QVariant(5);
    QTest::newRow("self-diagnosis") << 61454u << QByteArray::fromHex("000000000000a5") << "selfDiag"
                                    << QVariant(5);
    QTest::newRow("O2 failure") << 61454u << QByteArray::fromHex("00000000000000ff") << "failure3" << QVariant(31);
    QTest::newRow("failure mode 4") << 61454u << QByteArray::fromHex("0000000000000000") << "failure4"
                                    << QVariant(3);

    QTest::newRow("heater ratio") << 64785u << QByteArray::fromHex("e803") << "heaterRatio" << QVariant(1.0);
    QTest::newRow("heater ratio n/a") << 64785u << QByteArray::fromHex("ffff") << "heaterRatio" << nan;
    QTest::newRow("NOx gain") << 64785u << QByteArray::fromHex("0000e803") << "NOxGain" << QVariant(0.0);
    QTest::newRow("NOx offset byte 0") << 64785u << QByteArray::fromHex("0000000000") << "NOxOffset"
                                       << QVariant(-125);
    // The offset is a plain byte minus 125, so even 0xFF counts as a number here: 255 - 125 = 130.
    QTest::newRow("NOx offset byte 255") << 64785u << QByteArray::fromHex("00000000ff") << "NOxOffset"
                                         << QVariant(130);
    // The row name counts bytes from one. The 0xFF behind the two bytes would show up in the
    // result if the getter read too far.
    QTest::newRow("operating hours bytes 6-7") << 64785u << QByteArray::fromHex("00000000003412ff") << "hours"
                                               << QVariant(0x1234);
    QTest::newRow("O2 pressure gain") << 64784u << QByteArray::fromHex("c8") << "O2PressureGain" << QVariant(1.0);
    QTest::newRow("alpha NOx") << 64784u << QByteArray::fromHex("00000064") << "alphaNOx" << QVariant(0.5);
    QTest::newRow("raw value 5") << 64784u << QByteArray::fromHex("000000002a") << "raw5" << QVariant(42);

    // Temperatures are signed tenths: 0xFF9C is -100, hence -10.0.
    QTest::newRow("T1 -10") << 65440u << QByteArray::fromHex("9cff") << "T1" << QVariant(-10.0);
    // A marker for no reading; taken as a number it would be -437.0.
    QTest::newRow("T1 0xEEEE") << 65440u << QByteArray::fromHex("eeee") << "T1" << nan;
    QTest::newRow("T2 450.5") << 65440u << QByteArray::fromHex("00009911") << "T2" << QVariant(450.5);
    QTest::newRow("In3 0x8888") << 65440u << QByteArray::fromHex("000000008888") << "In3" << nan;
    QTest::newRow("In3 4000") << 65440u << QByteArray::fromHex("00000000a00f") << "In3" << QVariant(4.0);
    // The inputs count in thousandths: 0x4E20 is 20000, hence 20.0.
    QTest::newRow("In4 20 mA") << 65440u << QByteArray::fromHex("00000000a00f204e") << "In4" << QVariant(20.0);
    QTest::newRow("box ident") << 65441u << QByteArray::fromHex("2a000000") << "ident" << QVariant("2a");

    // count byte 3, "A*B*C*D*"
    const QByteArray oSoftware = QByteArray::fromHex("03") + "A*B*C*D*";
    // Field -1 asks for all fields joined by blanks. feed() cuts these nine bytes to eight, so the
    // last asterisk does not arrive; the count of 3 excludes field 3 in any case.
    QTest::newRow("software id joined") << 65242u << oSoftware << "sw-1" << QVariant("A B C");
    QTest::newRow("software id field 0") << 65242u << oSoftware << "sw0" << QVariant("A");
    QTest::newRow("software id field 2") << 65242u << oSoftware << "sw2" << QVariant("C");
    QTest::newRow("software id field 3 dropped") << 65242u << oSoftware << "sw3" << QVariant("?");
    // This group has no count byte, so its text begins with field 0 at the first byte.
    QTest::newRow("ECU id single frame") << 64965u << QByteArray("PN*SN1*") << "ecu1" << QVariant("SN1");
}

void CTestJ1939Groups::decode()
{
    QFETCH(uint, pgn);
    QFETCH(QByteArray, data);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);
    TGroups oGroups;
    if (!data.isEmpty())
        oGroups.m_oStack.feed(pgn, pgn == 65440 || pgn == 65441 ? 0x40 : 0x51, data);
    const QVariant oValue = oGroups.value(getter);
    if (!expected.isValid()) {
        // An invalid variant converts to 0.0 and fails here, so a getter has to deliver a real
        // NaN.
        QVERIFY2(std::isnan(oValue.toDouble()), qPrintable(oValue.toString()));
    } else if (expected.type() == QVariant::Double) {
        // Scaling leaves rounding errors, so doubles need a tolerance. An unexpected NaN fails
        // too, as its comparison is false.
        QVERIFY2(qAbs(oValue.toDouble() - expected.toDouble()) < 1e-9,
                 qPrintable(oValue.toString() + " != " + expected.toString()));
    } else {
        // Compared as text, so it does not matter which integer type or enumeration the getter
        // returns.
        QCOMPARE(oValue.toString(), expected.toString());
    }
}

void CTestJ1939Groups::timeOutRestoresDefaults()
{
    TGroups oGroups;
    QSignalSpy oBoxTimeOut(&oGroups.m_oBox, &CRyxCntrDataPGN::ev_TimeOut);
    oGroups.m_oStack.feed(61454, 0x51, QByteArray::fromHex("a00f000000000000"));
    oGroups.m_oStack.feed(65440, 0x40, QByteArray::fromHex("9cff9cff00000000"));
    oGroups.m_oStack.feed(64785, 0x51, QByteArray::fromHex("e803"));
    QCOMPARE(oGroups.m_oGas.getNOx(), 0.0);
    QVERIFY(!oGroups.m_oGas.isTimedOut());
    // One millisecond short of the limit: values must still stand. The single millisecond below
    // then completes the 1000.
    oGroups.m_oStack.Process(999);
    QCOMPARE(oGroups.m_oBox.getT1(), -10.0);
    QCOMPARE(oBoxTimeOut.count(), 0);
    oGroups.m_oStack.Process(1);
    QVERIFY(oGroups.m_oGas.isTimedOut());
    QVERIFY(std::isnan(oGroups.m_oGas.getNOx()));
    QCOMPARE(oGroups.m_oGas.getStatus(1), 3);
    QVERIFY(std::isnan(oGroups.m_oBox.getT1()));
    QVERIFY(std::isnan(oGroups.m_oBox.getIn4()));
    QCOMPARE(oBoxTimeOut.count(), 1);
    // A further full period of silence must not report the same time-out again.
    oGroups.m_oStack.Process(1000);
    QCOMPARE(oBoxTimeOut.count(), 1);
    QCOMPARE(oGroups.m_oCorr.getHeaterRatio(), 1.0); // unsupervised groups keep their last contents
}

void CTestJ1939Groups::eec3DewPointFields()
{
    TGroups oGroups;
    QCOMPARE(oGroups.m_oEec3.priority(), TUint8(6));
    QCOMPARE(oGroups.m_oEec3.getAt1IntakeDewPoint(), 3);
    oGroups.m_oEec3.setAt1IntakeDewPoint(1);
    // 6 is 110 in binary; the low two bits leave 2, and the neighbouring fields must stay at 3.
    oGroups.m_oEec3.setAt1ExhaustDewPoint(6); // low two bits only
    QCOMPARE(oGroups.m_oEec3.getAt1IntakeDewPoint(), 1);
    QCOMPARE(oGroups.m_oEec3.getAt1ExhaustDewPoint(), 2);
    QCOMPARE(oGroups.m_oEec3.getAt2IntakeDewPoint(), 3);
    QCOMPARE(oGroups.m_oEec3.getAt2ExhaustDewPoint(), 3);
    oGroups.m_oStack.Process(100);
    QCOMPARE(oGroups.m_oStack.m_oSent.size(), 1);
    const TCanFrame& roFrame = oGroups.m_oStack.m_oSent.first();
    // Priority 6, group 65247 (0xFEDF), source address 0.
    QCOMPARE(roFrame.m_u32Id, TUint(0x18FEDF00));
    QCOMPARE(roFrame.m_u8Len, TUint8(8));
    // The last byte 0xF9 is 11 11 10 01: from the low end, intake 1, exhaust 2, and the two
    // untouched fields at 3.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(roFrame.m_au8Data), 8).toHex(), QByteArray("fffffffffffffff9"));
}

void CTestJ1939Groups::identTextsOverTransport_data()
{
    QTest::addColumn<uint>("pgn");
    QTest::addColumn<QList<QByteArray>>("transfers");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");

    const QByteArray oEcu("PN4711*SN00051*ENGINE*NOX*"); // 26 bytes: two bytes of padding in packet 4
    QTest::newRow("ECU id joined, padding dropped")
        << 64965u << QList<QByteArray>{oEcu} << "ecu-1" << "PN4711 SN00051 ENGINE NOX";
    QTest::newRow("ECU id field 1") << 64965u << QList<QByteArray>{oEcu} << "ecu1" << "SN00051";
    QTest::newRow("shorter id after a longer one")
        << 64965u << QList<QByteArray>{oEcu, QByteArray("PN1*SN2*AB*")} << "ecu-1" << "PN1 SN2 AB";
    QTest::newRow("ECU id without a zero byte, 29 bytes kept")
        << 64965u << QList<QByteArray>{QByteArray(30, 'x')} << "ecu-1" << QString(29, 'x');
    QTest::newRow("software id over transport")
        << 65242u << QList<QByteArray>{QByteArray::fromHex("02") + "NX1*2.04*"} << "sw-1" << "NX1 2.04";
    // The second transfer announces three fields but brings two. Were the tail of the first still
    // there, "2.04" would follow as the third field and the result would be "A 1 2.04".
    QTest::newRow("software id after a longer one")
        << 65242u << QList<QByteArray>{QByteArray::fromHex("03") + "NX1*2.04*B*", QByteArray::fromHex("03") + "A*1*"}
        << "sw-1" << "A 1";
}

void CTestJ1939Groups::identTextsOverTransport()
{
    QFETCH(uint, pgn);
    QFETCH(QList<QByteArray>, transfers);
    QFETCH(QString, getter);
    QFETCH(QString, expected);
    TGroups oGroups;
    // The transfers go to the same group object one after the other, so a shorter text really does
    // meet the remains of a longer one.
    for (const QByteArray& roData : transfers)
        oGroups.m_oStack.feedTransfer(pgn, 0x51, roData);
    QCOMPARE(oGroups.value(getter).toString(), expected);
}

QTEST_GUILESS_MAIN(CTestJ1939Groups)
#include "tst_j1939groups.moc"
