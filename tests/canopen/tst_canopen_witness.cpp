// The simulated slaves' witness itself: which writes and NMT commands it counts, and which of them it finds wrong.
// The device tests and the demo walk rest on it, so a witness that forgets nothing or sees nothing must fail here.
#include "canopenfixture.h"

#include <QtTest>

using namespace NCanOpenTest;

namespace {

constexpr TUint8 g_u8NODE = 5;

NCan::TCanFrame sdo(TUint8 a_u8Command, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    return CPanel::frame(TUint16(0x600 + g_u8NODE),
                         {a_u8Command, TUint8(a_u16Index), TUint8(a_u16Index >> 8), a_u8Sub, 0x01, 0, 0, 0});
}

} // namespace

class CTestWitness : public QObject
{
    Q_OBJECT

private slots:
    void witnessSeesWhatReachesTheSlave_data();
    void witnessSeesWhatReachesTheSlave();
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
            send(sdo(0x40, 0x1000, 0));
            send(sdo(0x40, 0x1018, 1));
            send(sdo(0x40, 0x1018, 2));
        } else if (roStep == QLatin1String("write")) {
            send(sdo(0x2F, 0x2000, 1));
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

QTEST_GUILESS_MAIN(CTestWitness)
#include "tst_canopen_witness.moc"
