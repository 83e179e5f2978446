// The buses' part of the program's end: the J1939 thread and the CANopen stack's thread, both running with a peer
// sending, are woken and waited for; the CANopen end still stops every node before its bus closes.
#include "communication/CANopen/canopeninterface.h"
#include "j1939device.h"
#include "simcanbox.h"
#include "simj1939bus.h"
#include "testroot.h"
#include "virtualcanhub.h"
#include "virtualcaninterface.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

class CTestBusEnd : public QObject
{
    Q_OBJECT

private slots:
    void bothBusesEndWhenWoken();
};

void CTestBusEnd::bothBusesEndWhenWoken()
{
    CTestRoot oRoot;
    NCan::CVirtualCanHub oHub;
    QVERIFY(oHub.start());
    // A peer sending every 5 ms keeps the J1939 thread between its passes, where it waits out its frame hold.
    NSim::CSimJ1939Bus oSim(oHub.address());
    NSim::CSimCanBox& roBox = oSim.add<NSim::CSimCanBox>(NJ1939User::CJ1939Device::m_u8ADDR_BOX1);
    roBox.setPeriodMs(5);
    QVERIFY(oSim.start());
    NCan::CVirtualCanInterface oSniffer(QStringLiteral("can0"), oHub.address(), false);
    QVERIFY(oSniffer.Open(NCan::BAUD_250K));

    NJ1939User::CJ1939Device oJ1939;
    auto* poCanOpen = NCommunication::NCANopen::CCanOpenInterface::getInstance();
    // Several ends, so a slow wake-up on a loaded machine is averaged out; the ends that slept took 210 ms each.
    constexpr int iENDS = 5;
    constexpr qint64 iAVERAGE_BOUND_MS = 100;
    qint64 iEndsMs = 0;
    for (int iEnd = 0; iEnd < iENDS; ++iEnd) {
        // A value of this round reaches the J1939 side, and the stack's loop passes a few times.
        roBox.setT1Raw(TUint16(100 + iEnd));
        oJ1939.setCanInterface(std::make_unique<NCan::CVirtualCanInterface>(QStringLiteral("can1"), oHub.address(), true));
        QVERIFY(oJ1939.Start());
        QVERIFY(poCanOpen->setCanInterface(
            std::make_unique<NCan::CVirtualCanInterface>(QStringLiteral("can0"), oHub.address(), false)));
        QCOMPARE(poCanOpen->InitStack(1), 0);
        const quint64 u64Passes = poCanOpen->processCalls();
        QTRY_VERIFY_WITH_TIMEOUT(
            qFuzzyCompare(oJ1939.m_oBox1Data.getT1(), (100 + iEnd) / 10.0) && poCanOpen->processCalls() > u64Passes + 2,
            20000);
        NCan::TCanFrame oFrame;
        while (oSniffer.read_nb(oFrame)) {
        }

        QElapsedTimer oTimer;
        oTimer.start();
        oJ1939.end();
        poCanOpen->shutdown();
        iEndsMs += oTimer.elapsed();

        QVERIFY(!oJ1939.isRunning());
        QVERIFY(!poCanOpen->isRunning());
        // The stop to every node went out before the bus closed.
        bool bStop = false;
        QElapsedTimer oWaited;
        oWaited.start();
        while (!bStop && oWaited.elapsed() < 10000) {
            if (!oSniffer.read_nb(oFrame)) {
                oSniffer.waitForFrame(100 * 1000);
                continue;
            }
            bStop = oFrame.m_u32Id == 0 && oFrame.m_u8Len == 2 && oFrame.m_au8Data[0] == 0x02
                    && oFrame.m_au8Data[1] == 0;
        }
        QVERIFY2(bStop, qPrintable(QStringLiteral("end %1").arg(iEnd + 1)));
    }
    QVERIFY2(iEndsMs < iENDS * iAVERAGE_BOUND_MS, qPrintable(QStringLiteral("%1 ends took %2 ms").arg(iENDS).arg(iEndsMs)));
}

QTEST_GUILESS_MAIN(CTestBusEnd)
#include "tst_busend.moc"
