// The J1939 stack's edge cases as one table: each row is a script of received frames, timer calls and requests,
// and the expected trace of what the stack did (frames sent, connection changes, indications, warnings).
#include "j1939stack.h"
#include "testroot.h"

#include <QtTest>

using NCan::TCanFrame;

namespace {

// The Qt message handler is a plain function without a context argument, so it finds the trace of
// the running script here. Null while no script runs.
QStringList* g_poTrace = nullptr;

void traceWarnings(QtMsgType a_eType, const QMessageLogContext&, const QString& a_oText)
{
    // While this handler is installed, messages of other types are dropped, not passed on to the
    // previous handler.
    if (g_poTrace && a_eType == QtWarningMsg)
        g_poTrace->append("warn " + a_oText);
}

// A receiving group whose callbacks write to the shared trace, so that their order relative to
// sent frames and warnings can be checked.
class CTracedRx : public NJ1939::CJ1939_RX_PGN
{
public:
    CTracedRx(NJ1939::Cj1939Stack* a_poStack, const char* a_pcName, TUint a_u32Pgn, TUint8 a_u8Source, int a_iLen,
              TUint16 a_u16Timeout, QStringList& a_roTrace)
        : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, a_iLen, a_u16Timeout)
        , m_pcName(a_pcName)
        , m_roTrace(a_roTrace)
    {
        // The base class gets the address of the buffer before this body runs; the clearing here
        // makes sure a dump before the first reception shows zeros.
        memset(m_au8Data, 0, sizeof(m_au8Data));
    }
    void ReceiveIndication() override { m_roTrace.append(QString("ind ") + m_pcName); }
    void TimeoutIndication() override { m_roTrace.append(QString("tmo ") + m_pcName); }
    QString dump() const
    {
        // Prints length() bytes and not the whole buffer, so B shows 8 bytes and A shows 30.
        return QString(m_pcName) + "=" + QByteArray(reinterpret_cast<const char*>(m_au8Data), length()).toHex();
    }

private:
    // Backing store handed to the base class, so the length given to the constructor must not
    // exceed 30.
    TUint8 m_au8Data[30];
    const char* m_pcName;
    QStringList& m_roTrace;
};

// Turns everything the stack does towards the outside into trace lines, all in one list with the
// group callbacks.
class CTracedStack : public NJ1939::Cj1939Stack
{
public:
    explicit CTracedStack(QStringList& a_roTrace)
        : NJ1939::Cj1939Stack(s_au8Name, 0)
        , m_roTrace(a_roTrace)
    {
    }
    bool Transmit(const TCanFrame& a_roFrame) override
    {
        // Same notation as the "rx" steps: identifier as eight hex digits, then the data bytes in
        // hex.
        m_roTrace.append(QString("tx %1 %2")
                             .arg(a_roFrame.m_u32Id, 8, 16, QChar('0'))
                             .arg(QString(QByteArray(reinterpret_cast<const char*>(a_roFrame.m_au8Data),
                                                     a_roFrame.m_u8Len)
                                              .toHex())));
        return true;
    }
    void ConnectionIndication(TUint8 a_u8Address, bool a_bConnected) override
    {
        m_roTrace.append(QString("conn %1 %2").arg(a_u8Address, 0, 16).arg(a_bConnected ? 1 : 0));
    }

private:
    static const TUint8 s_au8Name[8];
    QStringList& m_roTrace;
};
const TUint8 CTracedStack::s_au8Name[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// A sending group with constant contents. It produces no frames by time until a script sets a
// period.
class CTxPgn : public NJ1939::CJ1939_TX_PGN
{
public:
    explicit CTxPgn(NJ1939::Cj1939Stack* a_poStack)
        : NJ1939::CJ1939_TX_PGN(a_poStack, 65247, m_au8Data, 8, 0, 4)
    {
        memset(m_au8Data, 0xFF, sizeof(m_au8Data));
        // Priority 6 is what makes the identifiers in the expected traces begin with 18 (6 shifted
        // left by 26 bits is 0x18000000).
        setPriority(6);
    }

private:
    TUint8 m_au8Data[8];
};

// TP.CM request to send from 0x51 to the panel for 64965, and its data packets.
const char* const RTS30 = "rx 18ec0051 101e0005ffc5fd00";
// The first data byte is the sequence number, the other seven are payload.
const char* const DT1 = "rx 18eb0051 01504e2a534e3132";
const char* const DT2 = "rx 18eb0051 02332a4c4f432a54";
const char* const DT3 = "rx 18eb0051 035950452a000000";
const char* const DT4 = "rx 18eb0051 0400000000000000";
// Four packets carry 28 bytes, so of this one just the first two payload bytes belong to the 30.
const char* const DT5 = "rx 18eb0051 0500000000000000";
// Clear to send: all 5 packets, beginning with number 1. The destination 0x51 is the sender of the
// request.
const char* const CTS30 = "tx 18ec5100 110501ffffc5fd00";
// End-of-message acknowledgement, repeating the size 0x1e = 30 and the 5 packets.
const char* const EOMA30 = "tx 18ec5100 131e0005ffc5fd00";
const char* const A_SN = "A=504e2a534e3132332a4c4f432a545950452a000000000000000000000000";
const char* const A_ZERO = "A=000000000000000000000000000000000000000000000000000000000000";

} // namespace

class CTestJ1939Stack : public QObject
{
    Q_OBJECT

private slots:
    void edgeCases_data();
    void edgeCases();

private:
    CTestRoot m_oRoot;
};

// A script step is a command and its arguments, separated by single blanks: "start", "rx id data",
// "tick ms" with an optional repeat such as x24, "period ms", "req address group" and "dump
// object". Identifiers, data, addresses and groups are hex, times decimal. The objects A to D are
// set up in edgeCases().
void CTestJ1939Stack::edgeCases_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("idle stack ignores frames")
        << QStringList{"rx 18f00e51 0102030405060708", "dump B"}
        << QStringList{"B=0000000000000000"};
    // The frame from 0x53 matches neither B (0x51) nor C (0x52), so it leaves no line. The
    // connection to 0x51 is reported once, ahead of the first indication.
    QTest::newRow("same group from two addresses")
        << QStringList{"start", "rx 18f00e51 0102030405060708", "rx 18f00e53 1111111111111111",
                       "rx 18f00e51 0202030405060708", "dump B", "dump C"}
        << QStringList{"conn 51 1", "ind B", "ind B", "B=0202030405060708", "C=0000000000000000"};
    // D accepts any sender. Its 14 bytes would fit the announced size 0x0e, so the refusal comes
    // from the missing sender address, not from the length.
    QTest::newRow("any-sender object connects nobody, takes no transfer")
        << QStringList{"start", "rx 18feda53 0141", "rx 18ec0053 100e0002ffdafe00"}
        << QStringList{"ind D", "warn CTS_Request PGN not found 0xfeda 0x53"};
    // Supervision begins with the first reception: silence from the start reports neither a
    // time-out nor a lost connection.
    QTest::newRow("supervised group that never arrives")
        << QStringList{"start", "tick 1000", "tick 1000"} << QStringList{};
    // 996 + 4 reaches the 1000 ms exactly. The group's time-out comes before the connection loss,
    // and on return the connection comes before the indication.
    QTest::newRow("time-out after arrival, then back")
        << QStringList{"start", "rx 18f00e51 0102030405060708", "tick 996", "tick 4", "tick 100",
                       "rx 18f00e51 0102030405060708"}
        << QStringList{"conn 51 1", "ind B", "tmo B", "conn 51 0", "conn 51 1", "ind B"};
    // 24 calls of 4 ms make 96, so the 25th sends the first frame. The pause of 250 ms yields one
    // frame, with no catching up on the missed one, and the last 100 ms yield the third.
    QTest::newRow("period 100 ms with 4 ms calls, and a long pause")
        << QStringList{"start", "period 100", "tick 4 x24", "tick 4", "tick 250", "tick 96", "tick 4"}
        << QStringList{"tx 18fedf00 ffffffffffffffff", "tx 18fedf00 ffffffffffffffff",
                       "tx 18fedf00 ffffffffffffffff"};
    QTest::newRow("nothing sent while idle, phase kept")
        << QStringList{"period 100", "tick 100", "start", "tick 100"} << QStringList{"tx 18fedf00 ffffffffffffffff"};
    // The dump after four packets still shows zeros: the object's buffer is written when the last
    // packet is in. The indication runs before the acknowledgement goes out.
    QTest::newRow("30 bytes in 5 packets, end-of-message acknowledgement")
        << QStringList{"start", RTS30, DT1, DT2, DT3, DT4, "dump A", DT5, "dump A"}
        << QStringList{CTS30, A_ZERO, "ind A", EOMA30, A_SN};
    // 18 bytes in 3 packets: the 0xFF padding of packet 3 is not copied; the bytes beyond keep their content.
    QTest::newRow("padding beyond the announced size")
        << QStringList{"start", "rx 18ec0051 10120003ffc5fd00", DT1, DT2, "rx 18eb0051 035950452affffff", "dump A"}
        << QStringList{"tx 18ec5100 110301ffffc5fd00", "ind A", "tx 18ec5100 13120003ffc5fd00",
                       "A=504e2a534e3132332a4c4f432a545950452a000000000000000000000000"};
    // 0x1f is 31, one byte more than A holds. The request is refused with a warning and nothing is
    // sent.
    QTest::newRow("size larger than the buffer")
        << QStringList{"start", "rx 18ec0051 101f0005ffc5fd00"}
        << QStringList{"warn CTS_Request Size error 0xfdc5 0x51"};
    QTest::newRow("group no object receives from that address")
        << QStringList{"start", "rx 18ec0053 101e0005ffc5fd00"}
        << QStringList{"warn CTS_Request PGN not found 0xfdc5 0x53"};
    // Frames for 0x40 are passed over silently, so the packet that does come to address 0 finds no
    // open transfer. The 81 in the warning is 0x51 in decimal.
    QTest::newRow("request to send addressed to another node")
        << QStringList{"start", "rx 18ec4051 101e0005ffc5fd00", "rx 18eb4051 01504e2a534e3132", DT1}
        << QStringList{"warn PartReceive 81 Multimessage not ready"};
    QTest::newRow("second transfer after a completed one")
        << QStringList{"start", RTS30, DT1, DT2, DT3, DT4, DT5, RTS30}
        << QStringList{CTS30, "ind A", EOMA30, CTS30};
    // The new request replaces the open transfer: the stack grants it again from packet 1, and the
    // repeated first packet is then in order.
    QTest::newRow("request to send during an open transfer")
        << QStringList{"start", RTS30, DT1, RTS30, DT1, DT2, DT3, DT4, DT5}
        << QStringList{CTS30, "warn CTS_Request 0x51 Pointer was set.", CTS30, "ind A", EOMA30};
    // The stray broadcast packet has sequence number 1 and arrives just before the real packet 1;
    // counting it would make the next one out of order.
    QTest::newRow("broadcast announce and its packets never touch an open transfer")
        << QStringList{"start", "rx 18ecff51 201e0005ffc5fd00", "rx 18ebff51 01ffffffffffffff", RTS30,
                       "rx 18ebff51 01ffffffffffffff", DT1, DT2, DT3, DT4, DT5, "dump A"}
        << QStringList{CTS30, "ind A", EOMA30, A_SN};
    QTest::newRow("abort with reason 3, then a stray packet")
        << QStringList{"start", RTS30, DT1, "rx 18ec0051 ff03ffffffc5fd00", DT2}
        << QStringList{CTS30, "warn RTS_Respondse Time out 0x51", "warn PartReceive 81 Multimessage not ready"};
    QTest::newRow("abort with reason 1")
        << QStringList{"start", "rx 18ec0051 ff01ffffffc5fd00"}
        << QStringList{"warn RTS_Respondse Error can{ 18ec0051 8 :  ff   1  ff  ff  ff  c5  fd   0 }"};
    // 0x11 is a clear to send, which makes no sense from the side that is sending the data.
    QTest::newRow("unexpected control byte ends the transfer")
        << QStringList{"start", RTS30, "rx 18ec0051 110501ffffc5fd00", DT1}
        << QStringList{CTS30, "warn RTS_Respondse unkown can{ 18ec0051 8 :  11   5   1  ff  ff  c5  fd   0 }",
                       "warn PartReceive 81 Multimessage not ready"};
    // The first packet has to be number 1. The stack answers with an abort, control byte 0xff and
    // reason 7, and closes the transfer.
    QTest::newRow("sequence number 0 is out of order")
        << QStringList{"start", RTS30, "rx 18eb0051 0000000000000000", DT1}
        << QStringList{CTS30, "warn PartReceive 81 Sequence error can{ 18eb0051 8 :   0   0   0   0   0   0   0   0 }",
                       "tx 18ec5100 ff07ffffffc5fd00", "warn PartReceive 81 Multimessage not ready"};
    // The second transfer brings packet 3 where 2 is due. After the abort even the right packet 2
    // is refused, and no second indication follows.
    QTest::newRow("packet out of order ends the session, old data kept")
        << QStringList{"start", RTS30, DT1, DT2, DT3, DT4, DT5, RTS30, DT1, DT3, DT2, "dump A"}
        << QStringList{CTS30, "ind A", EOMA30, CTS30,
                       "warn PartReceive 81 Sequence error can{ 18eb0051 8 :   3  59  50  45  2a   0   0   0 }",
                       "tx 18ec5100 ff07ffffffc5fd00", "warn PartReceive 81 Multimessage not ready", A_SN};
    QTest::newRow("packets after completion")
        << QStringList{"start", RTS30, DT1, DT2, DT3, DT4, DT5, DT5}
        << QStringList{CTS30, "ind A", EOMA30, "warn PartReceive 81 Multimessage not ready"};
    // A peer repeating its fault at bus speed: one line per kind and source per second, then the count.
    QTest::newRow("repeated transport warnings are rate-limited")
        << QStringList{"start", DT1, DT1, DT1, "tick 999", DT1, "rx 18eb0052 01ffffffffffffff", "tick 1", "tick 5000",
                       DT1, DT1, "tick 1000"}
        << QStringList{"warn PartReceive 81 Multimessage not ready", "warn PartReceive 82 Multimessage not ready",
                       "warn PartReceive 0x51 Multimessage not ready repeated 3 times",
                       "warn PartReceive 81 Multimessage not ready",
                       "warn PartReceive 0x51 Multimessage not ready repeated 1 times"};
    // The destination goes into the identifier, the requested group 0xfeda into three data bytes,
    // low byte first.
    QTest::newRow("request for 65242 to 0x51")
        << QStringList{"start", "req 51 feda"} << QStringList{"tx 18ea5100 dafe00"};
    QTest::newRow("no request while idle") << QStringList{"req 51 feda"} << QStringList{};
}

void CTestJ1939Stack::edgeCases()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, trace);

    // Declared before the stack and the groups, which keep references to it and so must be
    // destroyed first.
    QStringList oTrace;
    CTracedStack oStack(oTrace);
    // Registered oldest first; the stack offers frames newest first.
    CTracedRx oA(&oStack, "A", 64965, 0x51, 30, 0, oTrace);
    CTracedRx oB(&oStack, "B", 61454, 0x51, 8, 1000, oTrace);
    // Same group as B from another sender, to show that the source address decides who receives.
    CTracedRx oC(&oStack, "C", 61454, 0x52, 8, 1000, oTrace);
    // Source 0 stands for any sender.
    CTracedRx oD(&oStack, "D", 65242, 0, 14, 0, oTrace);
    CTxPgn oT(&oStack);
    const QMap<QString, CTracedRx*> oObjects{{"A", &oA}, {"B", &oB}, {"C", &oC}, {"D", &oD}};

    // Set before the handler is installed, so that no warning of the script is lost.
    g_poTrace = &oTrace;
    const QtMessageHandler pfOld = qInstallMessageHandler(traceWarnings);
    for (const QString& roStep : script) {
        const QStringList oArgs = roStep.split(' ');
        const QString& roCmd = oArgs.at(0);
        if (roCmd == "start") {
            // Starting is a step of its own, which allows rows that test the idle stack.
            oStack.StartStack(false);
        } else if (roCmd == "rx") {
            TCanFrame oFrame;
            oFrame.m_u32Id = oArgs.at(1).toUInt(nullptr, 16);
            const QByteArray oData = QByteArray::fromHex(oArgs.at(2).toLatin1());
            // Not cut to size here: a row must not give more than 8 bytes, or the memcpy would run
            // past the frame's data.
            oFrame.m_u8Len = TUint8(oData.size());
            memcpy(oFrame.m_au8Data, oData.constData(), size_t(oData.size()));
            oStack.Receive(oFrame);
        } else if (roCmd == "tick") {
            // Skips the x of the repeat argument: "x24" gives 24 separate calls, which is not the
            // same as one call with 96 ms.
            const int iTimes = oArgs.size() > 2 ? oArgs.at(2).mid(1).toInt() : 1;
            for (int i = 0; i < iTimes; ++i)
                oStack.Process(oArgs.at(1).toInt());
        } else if (roCmd == "period") {
            oT.setPeriod(TUint16(oArgs.at(1).toUInt()));
        } else if (roCmd == "req") {
            oStack.Request(TUint8(oArgs.at(1).toUInt(nullptr, 16)), oArgs.at(2).toUInt(nullptr, 16));
        } else if (roCmd == "dump") {
            // The name must be one of the four in the map, as any other gives a null pointer.
            oTrace.append(oObjects.value(oArgs.at(1))->dump());
        }
    }
    // Put back before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the handler in place with a pointer to a dead local list.
    qInstallMessageHandler(pfOld);
    g_poTrace = nullptr;
    QCOMPARE(oTrace, trace);
}

QTEST_GUILESS_MAIN(CTestJ1939Stack)
#include "tst_j1939stack.moc"
