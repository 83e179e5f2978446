// The simulated slaves' witness itself: which writes and NMT commands it counts, and which of them it finds wrong.
// The device tests and the demo walk rest on it, so a witness that forgets nothing or sees nothing must fail here.
#include "canopenfixture.h"

#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace NCanOpenTest;

namespace {

constexpr TUint8 g_u8NODE = 5;

NCan::TCanFrame sdo(TUint8 a_u8Command, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    return CPanel::frame(TUint16(0x600 + g_u8NODE),
                         {a_u8Command, TUint8(a_u16Index), TUint8(a_u16Index >> 8), a_u8Sub, 0x01, 0, 0, 0});
}

// The panel's reads of the identity, and a write.
QVector<NCan::TCanFrame> identityReads()
{
    return {sdo(0x40, 0x1000, 0), sdo(0x40, 0x1018, 1), sdo(0x40, 0x1018, 2)};
}

NCan::TCanFrame aWrite()
{
    return sdo(0x2F, 0x2000, 1);
}

} // namespace

class CTestWitness : public QObject
{
    Q_OBJECT

private slots:
    void witnessSeesWhatReachesTheSlave_data();
    void witnessSeesWhatReachesTheSlave();
    void witnessJudgesWhatTheSenderHadReceived_data();
    void witnessJudgesWhatTheSenderHadReceived();
};

void CTestWitness::witnessSeesWhatReachesTheSlave_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("wrong");
    QTest::newRow("write after the identity read") << "read write" << 1 << 0;
    QTest::newRow("write before the identity read") << "write" << 1 << 1;
    QTest::newRow("the read before a boot-up holds no more") << "read boot write" << 1 << 1;
    QTest::newRow("a reset of communication is a boot-up") << "read reset write" << 1 << 1;
    QTest::newRow("read again after the boot-up") << "read boot read write" << 1 << 0;
    QTest::newRow("a refused identity") << "read refuse write" << 1 << 1;
    QTest::newRow("another identity than the one first read") << "read other boot read write" << 1 << 1;
    QTest::newRow("start and stop after the identity read") << "read start stop" << 2 << 0;
    QTest::newRow("start and stop before the identity read") << "start stop" << 2 << 2;
    QTest::newRow("a stop after a boot-up") << "read boot stop" << 1 << 1;
    QTest::newRow("a stop to a refused identity") << "read refuse stop" << 1 << 1;
    QTest::newRow("the broadcast and the bring-up's commands are no writes")
        << "start-all stop-all preop reset" << 0 << 0;
}

void CTestWitness::witnessSeesWhatReachesTheSlave()
{
    QFETCH(QString, steps);
    QFETCH(int, checked);
    QFETCH(int, wrong);
    NSimCanOpen::CSimNetwork oNet;
    NCanOpen::CLocalCanInterface& roPanel = oNet.addInterface();
    NSimCanOpen::CSimSlave& roSlave = oNet.addSlave(g_u8NODE);
    oNet.run(1000);
    NSimCanOpen::CSimSlave::resetWitness();
    const auto send = [&](const NCan::TCanFrame& a_roFrame) {
        QVERIFY(roPanel.Write(a_roFrame));
        oNet.run(1000);
    };
    for (const QString& roStep : steps.split(QLatin1Char(' '))) {
        if (roStep == QLatin1String("read")) {
            for (const NCan::TCanFrame& roRead : identityReads())
                send(roRead);
        } else if (roStep == QLatin1String("write")) {
            send(aWrite());
        } else if (roStep == QLatin1String("boot")) {
            roSlave.powerOn();
            oNet.run(1000);
        } else if (roStep == QLatin1String("refuse")) {
            roSlave.setRefusedIdentity(true);
        } else if (roStep == QLatin1String("other")) {
            roSlave.storeValue(0x1018, 2, 0x4712);
        } else {
            const QMap<QString, QPair<TUint8, TUint8>> oNmt{
                {QStringLiteral("start"), {kNmtCmdStart, g_u8NODE}},
                {QStringLiteral("stop"), {kNmtCmdStop, g_u8NODE}},
                {QStringLiteral("start-all"), {kNmtCmdStart, 0}},
                {QStringLiteral("stop-all"), {kNmtCmdStop, 0}},
                {QStringLiteral("preop"), {kNmtCmdPreOperational, g_u8NODE}},
                {QStringLiteral("reset"), {kNmtCmdResetComm, g_u8NODE}}};
            QVERIFY2(oNmt.contains(roStep), qPrintable(roStep));
            send(CPanel::frame(0, {oNmt.value(roStep).first, oNmt.value(roStep).second}));
        }
    }
    const NSimCanOpen::CSimSlave::TWitness oWitness = NSimCanOpen::CSimSlave::witness();
    QCOMPARE(oWitness.m_iChecked, checked);
    QVERIFY2(oWitness.m_oWrong.size() == wrong, qPrintable(oWitness.m_oWrong.join(QLatin1Char('\n'))));
}

void CTestWitness::witnessJudgesWhatTheSenderHadReceived_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("wrong");
    QTest::newRow("a write crossing the boot-up in flight") << "read cross" << 0;
    QTest::newRow("a write after the boot-up was received") << "read boot received write" << 1;
    QTest::newRow("a write after the boot-up was passed on, not yet taken") << "read boot passed write" << 1;
    QTest::newRow("a crossing write to a device never read") << "cross" << 1;
    QTest::newRow("a write after the sender's own reset") << "read reset-write" << 1;
    QTest::newRow("read again after the received boot-up") << "read boot received read write" << 0;
}

// On the virtual bus frames cross in flight: the slave gets a write after its boot-up that the panel sent before the
// boot-up reached it. The panel could not know of that boot-up; of one it had been passed, it could.
void CTestWitness::witnessJudgesWhatTheSenderHadReceived()
{
    QFETCH(QString, steps);
    QFETCH(int, wrong);
    NCan::CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    NCan::CVirtualCanInterface oPanel("can0", oHub.address(), false);
    NCan::CVirtualCanInterface oSlaveCan("can0", oHub.address(), false);
    oSlaveCan.askSeenCounts();
    QVERIFY(oPanel.Open(NCan::BAUD_250K));
    NSimCanOpen::CSimSlave oSlave(oSlaveCan, g_u8NODE);
    QTRY_COMPARE_WITH_TIMEOUT(oHub.clientCount(), 2, 10000);
    // Both have joined the channel once a frame of the one reaches the other.
    const auto panelReceives = [&](TUint a_u32Id) {
        QElapsedTimer oTimer;
        oTimer.start();
        NCan::TCanFrame oFrame;
        while (oTimer.elapsed() < 10000) {
            while (oPanel.read_nb(oFrame))
                if (oFrame.m_u32Id == a_u32Id)
                    return true;
            oPanel.waitReadable(100);
        }
        return false;
    };
    // The slave handles frames until it has taken one more SDO request.
    const auto slaveTakesSdo = [&](int a_iBefore) {
        QElapsedTimer oTimer;
        oTimer.start();
        while (oSlave.sdoRequests() == a_iBefore && oTimer.elapsed() < 10000) {
            oSlaveCan.waitReadable(100);
            oSlave.process(1000);
        }
        return oSlave.sdoRequests() > a_iBefore;
    };
    // Answered, and the answer taken: the panel has nothing waiting.
    const auto sdoToSlave = [&](const NCan::TCanFrame& a_roFrame) {
        const int iBefore = oSlave.sdoRequests();
        QVERIFY(oPanel.Write(a_roFrame));
        QVERIFY(slaveTakesSdo(iBefore));
        QVERIFY(panelReceives(0x580 + g_u8NODE));
    };
    oSlave.powerOn();
    QVERIFY(panelReceives(0x700 + g_u8NODE));
    NSimCanOpen::CSimSlave::resetWitness();
    for (const QString& roStep : steps.split(QLatin1Char(' '))) {
        if (roStep == QLatin1String("read")) {
            for (const NCan::TCanFrame& roRead : identityReads())
                sdoToSlave(roRead);
        } else if (roStep == QLatin1String("write")) {
            sdoToSlave(aWrite());
        } else if (roStep == QLatin1String("boot")) {
            oSlave.powerOn();
        } else if (roStep == QLatin1String("received")) {
            QVERIFY(panelReceives(0x700 + g_u8NODE));
        } else if (roStep == QLatin1String("passed")) {
            // The boot-up is all the panel has waiting.
            QVERIFY(oPanel.waitReadable(10000));
        } else if (roStep == QLatin1String("cross")) {
            // The write is on its way to the slave when the slave boots.
            const int iBefore = oSlave.sdoRequests();
            QVERIFY(oPanel.Write(aWrite()));
            QVERIFY(oSlaveCan.waitReadable(10000));
            oSlave.powerOn();
            QVERIFY(slaveTakesSdo(iBefore));
        } else if (roStep == QLatin1String("reset-write")) {
            // The panel resets the node and writes at once: it knows of the boot-up it asked for.
            const int iBefore = oSlave.sdoRequests();
            QVERIFY(oPanel.Write(CPanel::frame(0, {kNmtCmdResetComm, g_u8NODE})));
            QVERIFY(oPanel.Write(aWrite()));
            QVERIFY(slaveTakesSdo(iBefore));
        } else {
            QFAIL(qPrintable(roStep));
        }
    }
    const NSimCanOpen::CSimSlave::TWitness oWitness = NSimCanOpen::CSimSlave::witness();
    QCOMPARE(oWitness.m_iChecked, 1);
    QVERIFY2(oWitness.m_oWrong.size() == wrong, qPrintable(oWitness.m_oWrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(CTestWitness)
#include "tst_canopen_witness.moc"
