/*
 * Runs CVirtualCanInterface clients against a CVirtualCanHub in the same process and checks the
 * text lines, the relay between clients, waiting, threads and reconnection. In the relay tests a
 * client opens on a channel, the hub registers it, and a frame written by one client is then read
 * back from another. Clients must be connected and their channel lines taken before the first
 * write, hence the wait and short sleep after opening. The last tests check which kind of
 * interface createCanInterface picks, partly by starting this program again as a child process.
 */
#include "canfactory.h"
#include "caninterface.h"
#include "paths.h"
#include "testroot.h"
#include "virtualcanhub.h"
#include "virtualcaninterface.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using NCan::CVirtualCanHub;
using NCan::CVirtualCanInterface;
using NCan::TCanFrame;

namespace {

// The length is not checked against m_au8Data, so callers must pass no more bytes than a frame
// holds; the payloads here have at most eight.
TCanFrame frame(TUint a_uId, const QByteArray& a_oData)
{
    TCanFrame oFrame;
    oFrame.m_u32Id = a_uId;
    oFrame.m_u8Len = TUint8(a_oData.size());
    memcpy(oFrame.m_au8Data, a_oData.constData(), size_t(a_oData.size()));
    return oFrame;
}

// Reads before it waits, so a frame that is already there returns at once and even a limit of 0
// gets one try. The time is checked between waits, so a call can run somewhat past a_iMs. Tests
// also use a false result to show that nothing arrived.
bool readWithin(CVirtualCanInterface& a_roCan, TCanFrame& a_roFrame, int a_iMs)
{
    QElapsedTimer oTimer;
    oTimer.start();
    do {
        if (a_roCan.read_nb(a_roFrame))
            return true;
        a_roCan.waitReadable(10);
    } while (oTimer.elapsed() < a_iMs);
    return false;
}

// Waits for exactly a_iCount clients, not at least that many, for up to two seconds. The count is
// read again at the end, so the result tells the state on return. It says nothing about whether
// the hub has already taken a client's channel, which is why callers sleep a little afterwards.
bool waitForClients(const CVirtualCanHub& a_roHub, int a_iCount)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (a_roHub.clientCount() != a_iCount && oTimer.elapsed() < 2000)
        QThread::msleep(2);
    return a_roHub.clientCount() == a_iCount;
}

// Puts an environment variable back as it was at the end of the scope, also after a failed check.
class CKeptVariable
{
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the object; the
    // callers pass string literals.
    explicit CKeptVariable(const char* a_pcName) : m_pcName(a_pcName), m_oOld(qgetenv(a_pcName)) {}
    ~CKeptVariable()
    {
        // qgetenv returns a null array for a variable that was not set and an empty one for a
        // variable set to nothing. Testing isNull keeps the two apart, so an unset variable does
        // not come back as an empty one.
        if (m_oOld.isNull())
            qunsetenv(m_pcName);
        else
            qputenv(m_pcName, m_oOld);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    CKeptVariable(const CKeptVariable&) = delete;
    CKeptVariable& operator=(const CKeptVariable&) = delete;

private:
    const char* m_pcName;
    QByteArray m_oOld;
};

} // namespace

class CTestVirtualCan : public QObject
{
    Q_OBJECT

private slots:
    void formatLine_data();
    void formatLine();
    void parseLine_data();
    void parseLine();
    void relayBetweenClients();
    void burstArrivesInOrder();
    void waitForAnyFrame();
    void writesFromTwoThreads();
    void openWithoutHubFails();
    void reconnectsAfterHubRestart();
    void factoryChild();
    void factoryPicksBus_data();
    void factoryPicksBus();

private:
    CTestRoot m_oRoot;
};

void CTestVirtualCan::formatLine_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QByteArray>("line");
    // The lines Qt's own virtualcan client writes for the same frames.
    QTest::newRow("extended") << 0x18FEDF00u << QByteArray::fromHex("ffffffffffffff3c") << true
                              << QByteArray("can1:419356416#X#ffffffffffffff3c\n");
    QTest::newRow("standard") << 0x123u << QByteArray::fromHex("01") << false << QByteArray("can1:291##01\n");
    // Only the low 11 bits fit a standard id: 0x1FFF & 0x7FF is 0x7FF, written in decimal as 2047.
    QTest::newRow("standard masks to 11 bits") << 0x1FFFu << QByteArray() << false << QByteArray("can1:2047##\n");
}

void CTestVirtualCan::formatLine()
{
    QFETCH(uint, id);
    QFETCH(QByteArray, data);
    QFETCH(bool, extended);
    QFETCH(QByteArray, line);
    QCOMPARE(CVirtualCanInterface::formatLine("can1", frame(id, data), extended), line);
}

void CTestVirtualCan::parseLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QByteArray>("data");
    // parseLine takes the part after the channel and its colon, without the line feed: decimal id,
    // flags and hex data, separated by two # signs.
    QTest::newRow("extended") << QByteArray("419356416#X#0102030405060708") << true << 0x18FEDF00u
                              << QByteArray::fromHex("0102030405060708");
    QTest::newRow("standard masked to 11 bits") << QByteArray("4095##aa") << true << 0x7FFu << QByteArray::fromHex("aa");
    QTest::newRow("remote") << QByteArray("291#R#") << true << 291u << QByteArray();
    QTest::newRow("upper-case hex, CR") << QByteArray("17##AB\r") << true << 17u << QByteArray::fromHex("ab");
    QTest::newRow("nine bytes") << QByteArray("1##010203040506070809") << false << 0u << QByteArray();
    QTest::newRow("odd hex") << QByteArray("1##123") << false << 0u << QByteArray();
    QTest::newRow("bad hex") << QByteArray("1##zz") << false << 0u << QByteArray();
    QTest::newRow("no id") << QByteArray("#X#00") << false << 0u << QByteArray();
    QTest::newRow("one field") << QByteArray("123") << false << 0u << QByteArray();
    // 99999999999 does not fit in 32 bits; it must be refused and not wrapped to some other id.
    QTest::newRow("id too large") << QByteArray("99999999999#X#") << false << 0u << QByteArray();
    QTest::newRow("flexible data rate") << QByteArray("1#F#00") << false << 0u << QByteArray();
}

void CTestVirtualCan::parseLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, ok);
    QFETCH(uint, id);
    QFETCH(QByteArray, data);
    TCanFrame oFrame;
    QCOMPARE(CVirtualCanInterface::parseLine(line.constData(), size_t(line.size()), oFrame), ok);
    // For a refused line the id and data columns are fillers, and the content of oFrame is not
    // checked.
    if (!ok)
        return;
    QCOMPARE(oFrame.m_u32Id, TUint(id));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(oFrame.m_au8Data), oFrame.m_u8Len), data);
}

void CTestVirtualCan::relayBetweenClients()
{
    CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    QVERIFY(oHub.port() != 0);
    // The last argument chooses extended (true) or standard (false) frames. Two clients share
    // can1, and the third sits on can0 to show that channels stay apart.
    CVirtualCanInterface oJ1939("can1", oHub.address(), true);
    CVirtualCanInterface oPeer("can1", oHub.address(), true);
    CVirtualCanInterface oOtherBus("can0", oHub.address(), false);
    QVERIFY(oJ1939.Open(NCan::BAUD_250K));
    QVERIFY(oPeer.Open(NCan::BAUD_250K));
    QVERIFY(oOtherBus.Open(NCan::BAUD_250K));
    QCOMPARE(oJ1939.baudrateIndex(), NCan::BAUD_250K);
    QVERIFY(waitForClients(oHub, 3));
    QThread::msleep(20); // let the hub take the "connect:" lines

    QVERIFY(oJ1939.Write(frame(0x18FEDF00, QByteArray::fromHex("ffffffffffffff3c"))));
    TCanFrame oGot;
    QVERIFY(readWithin(oPeer, oGot, 1000));
    QCOMPARE(oGot.m_u32Id, TUint(0x18FEDF00));
    QCOMPARE(oGot.m_u8Len, TUint8(8));
    QCOMPARE(oGot.m_au8Data[7], TUint8(0x3c));

    // The same pair in the other direction. The shorter payload also shows that the length comes
    // from the new frame and not from the one read into oGot before.
    QVERIFY(oPeer.Write(frame(0x0CEA0051, QByteArray::fromHex("dafe00"))));
    QVERIFY(readWithin(oJ1939, oGot, 1000));
    QCOMPARE(oGot.m_u32Id, TUint(0x0CEA0051));
    QCOMPARE(oGot.m_u8Len, TUint8(3));

    // A standard-frame client on the other channel: its frames stay on can0, nothing of can1 reaches it.
    CVirtualCanInterface oCanOpenPeer("can0", oHub.address(), false);
    QVERIFY(oCanOpenPeer.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(oHub, 4));
    QThread::msleep(20);
    // A 29-bit frame on the standard-frame bus is skipped: its low bits would look like a COB-ID.
    CVirtualCanInterface oExtendedOnCan0("can0", oHub.address(), true);
    QVERIFY(oExtendedOnCan0.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(oHub, 5));
    QThread::msleep(20);
    // 0x18000701 & 0x7FF is 0x701, the very id of the next frame. A receiver that cut the id down
    // would therefore deliver a matching id, and the data byte, 7f against 05, is what tells the
    // two frames apart.
    QVERIFY(oExtendedOnCan0.Write(frame(0x18000701, QByteArray::fromHex("7f"))));
    QVERIFY(oOtherBus.Write(frame(0x701, QByteArray::fromHex("05"))));
    QVERIFY(readWithin(oCanOpenPeer, oGot, 1000));
    QCOMPARE(oGot.m_u32Id, TUint(0x701));
    QCOMPARE(oGot.m_au8Data[0], TUint8(0x05));
    // Catches the 29-bit frame if it should come through after the standard one, as the two were
    // sent over separate connections.
    QVERIFY(!readWithin(oCanOpenPeer, oGot, 100));
    // The skipping works one way: an extended client on the same channel still receives standard
    // frames.
    QVERIFY(readWithin(oExtendedOnCan0, oGot, 1000));
    QCOMPARE(oGot.m_u32Id, TUint(0x701));
    // The silence checks come last, when the frames sent on can0 have already reached their
    // readers, so a stray copy has had time to arrive.
    QVERIFY(!readWithin(oJ1939, oGot, 100));
    QVERIFY(!readWithin(oPeer, oGot, 50));
    QVERIFY(!readWithin(oOtherBus, oGot, 50)); // never echoed to the sender
}

void CTestVirtualCan::burstArrivesInOrder()
{
    CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    // Without the last argument the client uses extended frames. The test depends on it: ids from
    // 0x10000 up do not fit in 11 bits.
    CVirtualCanInterface oA("can1", oHub.address());
    CVirtualCanInterface oB("can1", oHub.address());
    QVERIFY(oA.Open(NCan::BAUD_250K));
    QVERIFY(oB.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(oHub, 2));
    QThread::msleep(20);
    const int iCount = 2000;
    // All frames are written before the first is read, so the connection has to hold the whole
    // burst without a refused write. Each frame carries its number twice, in the id and in two
    // data bytes, low byte first: 1999 is 0x7CF, sent as cf 07 under id 0x107CF.
    for (int i = 0; i < iCount; ++i) {
        QByteArray oData(2, 0);
        oData[0] = char(i & 0xFF);
        oData[1] = char(i >> 8);
        QVERIFY(oA.Write(frame(TUint(0x10000 + i), oData)));
    }
    for (int i = 0; i < iCount; ++i) {
        TCanFrame oGot;
        // The time limit applies to each frame, not to the burst. On failure the message gives the
        // number of the first frame that did not come.
        QVERIFY2(readWithin(oB, oGot, 2000), qPrintable(QString::number(i)));
        QCOMPARE(oGot.m_u32Id, TUint(0x10000 + i));
        QCOMPARE(int(oGot.m_au8Data[0] | oGot.m_au8Data[1] << 8), i);
    }
}

// A thread that runs several nodes sleeps on all their connections: a frame that reaches only one of them, or a
// wake-up of any, ends the wait.
void CTestVirtualCan::waitForAnyFrame()
{
    CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    CVirtualCanInterface oSender("can1", oHub.address(), false);
    CVirtualCanInterface oFirst("can0", oHub.address(), false);
    CVirtualCanInterface oSecond("can1", oHub.address(), false);
    QVERIFY(oSender.Open(NCan::BAUD_250K));
    QVERIFY(oFirst.Open(NCan::BAUD_250K));
    QVERIFY(oSecond.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(oHub, 3));
    QThread::msleep(20);
    // The sender is on can1, so its frame can reach oSecond but not oFirst. Putting the silent
    // connection first shows that the wait looks beyond the first entry.
    const std::vector<CVirtualCanInterface*> apBoth = {&oFirst, &oSecond};

    // With no traffic the wait must end by its time-out and return false. The longer waits below
    // have a time-out a thousand times as large.
    QVERIFY(!CVirtualCanInterface::waitForAnyFrame(apBoth, 20000));
    std::thread oLater([&oSender] {
        QThread::msleep(50);
        oSender.Write(frame(0x581, QByteArray::fromHex("4318100100000000")));
    });
    // A wait that did not watch the second connection would end by its time-out and say no frame.
    const bool bCame = CVirtualCanInterface::waitForAnyFrame(apBoth, 20000000u);
    // Joined before the result is checked: QVERIFY returns from the function on failure, and
    // destroying a thread that is still joinable ends the program.
    oLater.join();
    QVERIFY(bCame);
    TCanFrame oGot;
    // The wait reports that a frame is there but does not take it; it still has to be read from
    // the connection it came in on.
    QVERIFY(oSecond.read_nb(oGot));
    QCOMPARE(oGot.m_u32Id, TUint(0x581));
    QVERIFY(!oFirst.read_nb(oGot));

    QElapsedTimer oTimer;
    oTimer.start();
    // A wake-up ends the wait without a frame, so the result is false, just as for a time-out. The
    // elapsed time is what tells the two apart.
    std::thread oWake([&oSecond] {
        QThread::msleep(50);
        oSecond.wake();
    });
    QVERIFY(!CVirtualCanInterface::waitForAnyFrame(apBoth, 20000000u));
    oWake.join();
    QVERIFY(oTimer.elapsed() < 10000);
    // The wake-up was taken: the next wait runs to its time-out.
    QVERIFY(!CVirtualCanInterface::waitForAnyFrame(apBoth, 20000));
}

// The CANopen side writes from its process thread and from callers' threads on one interface.
void CTestVirtualCan::writesFromTwoThreads()
{
    CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    CVirtualCanInterface oShared("can0", oHub.address(), false);
    CVirtualCanInterface oPeer("can0", oHub.address(), false);
    QVERIFY(oShared.Open(NCan::BAUD_250K));
    QVERIFY(oPeer.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(oHub, 2));
    QThread::msleep(20);
    const int iPerThread = 500;
    // Each thread writes under its own id and numbers its frames in one byte, so the reader can
    // follow both sequences separately.
    auto writer = [&oShared](TUint a_uBase) {
        for (int i = 0; i < iPerThread; ++i) {
            // A refused write is tried again with the same number after a short pause, so each
            // thread still delivers its full 500 frames.
            while (!oShared.Write(frame(a_uBase, QByteArray(1, char(i & 0xFF)))))
                QThread::usleep(100);
            TCanFrame oIgnored;
            oShared.read_nb(oIgnored); // reading interleaves with the other thread's writes
        }
    };
    std::thread oFirst(writer, 0x181);
    std::thread oSecond(writer, 0x601);
    int aiCount[2] = {0, 0};
    int aiNext[2] = {0, 0};
    bool bInOrder = true;
    for (int i = 0; i < 2 * iPerThread; ++i) {
        TCanFrame oGot;
        // Leaves the loop instead of failing on the spot, so that both threads are joined before a
        // check can return from the function.
        if (!readWithin(oPeer, oGot, 2000))
            break;
        const int iWho = oGot.m_u32Id == 0x181 ? 0 : 1;
        // Order is required within one thread but not between the two. The expected number wraps
        // as the sent one does: after 255 comes 0, and the last of 500 frames carries 499 & 0xFF =
        // 243.
        bInOrder = bInOrder && oGot.m_au8Data[0] == TUint8(aiNext[iWho]);
        aiNext[iWho] = (aiNext[iWho] + 1) & 0xFF;
        ++aiCount[iWho];
    }
    oFirst.join();
    oSecond.join();
    QCOMPARE(aiCount[0], iPerThread);
    QCOMPARE(aiCount[1], iPerThread);
    QVERIFY(bInOrder);
}

void CTestVirtualCan::openWithoutHubFails()
{
    // Starting a hub and destroying it yields a port number that was free a moment ago and that
    // nobody listens on now.
    quint16 u16Port;
    {
        CVirtualCanHub oHub;
        QVERIFY(oHub.start());
        u16Port = oHub.port();
    }
    CVirtualCanInterface oCan("can1", QString("tcp://127.0.0.1:%1").arg(u16Port));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Could not connect to"));
    QElapsedTimer oTimer;
    oTimer.start();
    QVERIFY(!oCan.Open(NCan::BAUD_250K));
    // With no listener on the local machine, the open must give up quickly and not sit out a long
    // time-out.
    QVERIFY(oTimer.elapsed() < 1500);
    QVERIFY(!oCan.isConnected());
    QVERIFY(!oCan.Write(frame(1, QByteArray())));
}

void CTestVirtualCan::reconnectsAfterHubRestart()
{
    auto poHub = std::make_unique<CVirtualCanHub>();
    QVERIFY(poHub->start());
    // The port is kept because oA goes on using the address it was built with; the second hub must
    // listen on the same one.
    const quint16 u16Port = poHub->port();
    CVirtualCanInterface oA("can1", poHub->address());
    QVERIFY(oA.Open(NCan::BAUD_250K));
    QVERIFY(waitForClients(*poHub, 1));
    poHub.reset();
    TCanFrame oGot;
    // The loss can show up as an orderly close or as an error, so either message will do.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hub closed the connection|hub connection lost"));
    // No frame can come without a hub; this read gives the client time to notice the loss before
    // its state is checked.
    QVERIFY(!readWithin(oA, oGot, 100));
    QVERIFY(!oA.isConnected());

    poHub = std::make_unique<CVirtualCanHub>();
    QVERIFY(poHub->start(u16Port));
    CVirtualCanInterface oB("can1", poHub->address());
    QVERIFY(oB.Open(NCan::BAUD_250K));
    // Nobody writes during this wait. It must be longer than the client's pause between attempts
    // to reconnect.
    QVERIFY(!readWithin(oA, oGot, 1300)); // reconnects within about a second
    QVERIFY(oA.isConnected());
    QVERIFY(waitForClients(*poHub, 2));
    QThread::msleep(20);
    // A second client has to send, since the hub never echoes a frame to its sender. That oA
    // receives it shows that the channel was announced again after the reconnect, not just the
    // connection restored.
    QVERIFY(oB.Write(frame(0x51, QByteArray::fromHex("11"))));
    QVERIFY(readWithin(oA, oGot, 1000));
    QCOMPARE(oGot.m_u32Id, TUint(0x51));
}

void CTestVirtualCan::factoryChild()
{
    const QString oName = qEnvironmentVariable("QUILLORIN_FACTORY_CHILD");
    // In a normal run of the whole program the variable is not set and the slot is skipped. Set by
    // the parent, it holds the interface name to create.
    if (oName.isEmpty())
        QSKIP("runs only as the child of factoryPicksBus");
    // As on a panel: no root (the fixture's own is dropped; this process has none in its environment).
    NPlatform::CPaths::setRoot(QString());
    auto poCan = NCan::createCanInterface(oName, true);
    // The printed line is the child's answer, and factoryPicksBus searches for this exact wording,
    // so both places must change together. If neither cast fits, nothing is printed and the
    // parent's check fails.
    if (auto* poVirtual = dynamic_cast<CVirtualCanInterface*>(poCan.get())) {
        std::printf("picked %s %s\n", qPrintable(poVirtual->hubAddress()), qPrintable(poVirtual->channel()));
    } else if (dynamic_cast<NCan::CCanInterface*>(poCan.get())) {
        // Opening "lo" would try to set a bit rate on the machine's loopback: only a missing interface is opened.
        const char* pcOpen = oName == QLatin1String("lo") ? "-" : poCan->Open(NCan::BAUD_250K) ? "ok" : "failed";
        std::printf("picked socketcan, open %s\n", pcOpen);
    }
    std::fflush(stdout);
}

void CTestVirtualCan::factoryPicksBus_data()
{
    QTest::addColumn<QByteArray>("hub");
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedHub"); // empty: SocketCAN

    // On a panel a missing interface is a CAN error, never a loopback port that any local process could serve.
    QTest::newRow("missing interface") << QByteArray() << false << "qlxnocan7" << QString();
    QTest::newRow("existing interface") << QByteArray() << false << "lo" << QString();
    QTest::newRow("development root") << QByteArray() << true << "qlxnocan7" << "tcp://127.0.0.1:35468";
    QTest::newRow("development root, interface there") << QByteArray() << true << "lo" << "tcp://127.0.0.1:35468";
    // A named hub wins even if the interface exists and there is no root. Its port differs from
    // the 35468 of the development rows, so the default cannot pass for it.
    QTest::newRow("hub named") << QByteArray("tcp://127.0.0.1:40001") << false << "lo" << "tcp://127.0.0.1:40001";
}

void CTestVirtualCan::factoryPicksBus()
{
    QFETCH(QByteArray, hub);
    QFETCH(bool, root);
    QFETCH(QString, name);
    QFETCH(QString, expectedHub);

    // These restore both variables on each way out, including the early return after the child has
    // run, so one row cannot affect the next.
    const CKeptVariable oCan("QUILLORIN_CAN");
    const CKeptVariable oRootVariable("QUILLORIN_ROOT");
    qunsetenv("QUILLORIN_ROOT");
    if (hub.isEmpty())
        qunsetenv("QUILLORIN_CAN");
    else
        qputenv("QUILLORIN_CAN", hub);
    if (!root) {
        // A panel has no platform root, which a test process always has: the pick is made in a child of this
        // program started as the panel would be.
        QProcess oChild;
        // The child gets a copy of this environment without the test and root variables, so that
        // it starts with no root. The hub variable goes in again only if the row names one.
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.remove(QStringLiteral("QUILLORIN_TEST"));
        oEnv.remove(QStringLiteral("QUILLORIN_ROOT"));
        oEnv.remove(QStringLiteral("QUILLORIN_CAN"));
        if (!hub.isEmpty())
            oEnv.insert(QStringLiteral("QUILLORIN_CAN"), QString::fromLatin1(hub));
        oEnv.insert(QStringLiteral("QUILLORIN_FACTORY_CHILD"), name);
        oChild.setProcessEnvironment(oEnv);
        // The slot name as argument makes the child run that one test and not the whole program,
        // which would start children in turn.
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("factoryChild")});
        QVERIFY(oChild.waitForFinished(60000));
        const QString oOut = QString::fromUtf8(oChild.readAllStandardOutput());
        // For qlxnocan7 without a hub this gives "picked socketcan, open failed"; for lo the
        // result is a dash, as the child does not open it.
        const QString oExpected = expectedHub.isEmpty()
                                      ? QStringLiteral("picked socketcan, open %1").arg(name == "lo" ? "-" : "failed")
                                      : QStringLiteral("picked %1 %2").arg(expectedHub, name);
        // Searched for and not compared, because the child's output also holds the lines of Qt
        // Test itself. On failure the whole output is shown.
        QVERIFY2(oOut.contains(oExpected), qPrintable(oOut));
        return;
    }
    // The test's own root stands for a development run.
    NPlatform::CPaths::setRoot(m_oRoot.root());

    auto poCan = NCan::createCanInterface(name, true);
    // The cast pointer is borrowed from poCan, which stays the owner and must outlive its use.
    auto* poVirtual = dynamic_cast<CVirtualCanInterface*>(poCan.get());
    QVERIFY(poVirtual);
    QCOMPARE(poVirtual->hubAddress(), expectedHub);
    QCOMPARE(poVirtual->channel(), name);

    NPlatform::CPaths::setRoot(m_oRoot.root());
}

QTEST_GUILESS_MAIN(CTestVirtualCan)
#include "tst_virtualcan.moc"
