// The virtual bus against Qt SerialBus's own "virtualcan" backend, with either side as the server.
#include "testroot.h"
#include "virtualcanhub.h"
#include "virtualcaninterface.h"

#include <QCanBus>
#include <QCanBusDevice>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using NCan::CVirtualCanInterface;
using NCan::TCanFrame;

class CTestVirtualCanQt : public QObject
{
    Q_OBJECT

private slots:
    void framesBothWays_data();
    void framesBothWays();

private:
    CTestRoot m_oRoot;
};

void CTestVirtualCanQt::framesBothWays_data()
{
    // The flag only chooses which side serves. Both rows send the same frames and expect the same
    // values, so a difference between the two servers shows as one failing row.
    QTest::addColumn<bool>("ourHub");
    QTest::newRow("our hub, Qt client") << true;
    QTest::newRow("Qt's server, our client") << false;
}

void CTestVirtualCanQt::framesBothWays()
{
    QFETCH(bool, ourHub);
    // Started in both rows, even when Qt is to serve, because the running hub is also the source
    // of the port number.
    auto poHub = std::make_unique<NCan::CVirtualCanHub>();
    QVERIFY(poHub->start());
    // Read before the reset below, which destroys the hub. Both clients build their address from
    // this copy.
    const quint16 u16Port = poHub->port();
    if (!ourHub)
        poHub.reset(); // free the port: Qt's backend starts its own server on it

    QString oError;
    std::unique_ptr<QCanBusDevice> poQt(QCanBus::instance()->createDevice(
        "virtualcan", QString("tcp://127.0.0.1:%1/can1").arg(u16Port), &oError));
    QVERIFY2(poQt, qPrintable(oError));
    QVERIFY(poQt->connectDevice());
    QTRY_COMPARE(poQt->state(), QCanBusDevice::ConnectedState);

    // Opened after Qt's device has connected: in the second row that device brings up the server
    // this client needs.
    CVirtualCanInterface oPanel("can1", QString("tcp://127.0.0.1:%1").arg(u16Port), true);
    QVERIFY(oPanel.Open(NCan::BAUD_250K));
    // qWait keeps the event loop turning, which a plain sleep would not, and Qt's sockets depend
    // on it.
    QTest::qWait(100); // both "connect:" lines reach the server

    // Panel -> Qt
    TCanFrame oFrame;
    oFrame.m_u32Id = 0x18FEDF00;
    oFrame.m_u8Len = 8;
    const TUint8 au8Eec3[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x3c};
    memcpy(oFrame.m_au8Data, au8Eec3, 8);
    QVERIFY(oPanel.Write(oFrame));
    QTRY_VERIFY(poQt->framesAvailable() > 0);
    const QCanBusFrame oQtGot = poQt->readFrame();
    QCOMPARE(oQtGot.frameId(), quint32(0x18FEDF00));
    // 0x18FEDF00 is above 0x7FF, the largest 11-bit identifier, so it can only arrive as an
    // extended frame.
    QVERIFY(oQtGot.hasExtendedFrameFormat());
    QCOMPARE(oQtGot.payload(), QByteArray::fromHex("ffffffffffffff3c"));

    // Qt -> panel, extended and standard
    QVERIFY(poQt->writeFrame(QCanBusFrame(0x18F00E51, QByteArray::fromHex("0102030405060708"))));
    QVERIFY(poQt->writeFrame(QCanBusFrame(0x123, QByteArray::fromHex("2a"))));
    QList<TCanFrame> oGot;
    QElapsedTimer oTimer;
    oTimer.start();
    // Ends at two frames or after three seconds, so a lost frame gives a failure instead of a
    // hang.
    while (oGot.size() < 2 && oTimer.elapsed() < 3000) {
        QCoreApplication::processEvents(); // Qt's side (and its server) run in this thread's event loop
        TCanFrame oIn;
        if (oPanel.read_nb(oIn))
            oGot.append(oIn);
        else
            QThread::msleep(2);
    }
    // QCOMPARE leaves the function when it fails, so the indexing below is reached only with both
    // frames present.
    QCOMPARE(oGot.size(), 2);
    QCOMPARE(oGot[0].m_u32Id, TUint(0x18F00E51));
    QCOMPARE(oGot[0].m_u8Len, TUint8(8));
    QCOMPARE(oGot[0].m_au8Data[7], TUint8(8));
    QCOMPARE(oGot[1].m_u32Id, TUint(0x123));
    QCOMPARE(oGot[1].m_u8Len, TUint8(1));
    QCOMPARE(oGot[1].m_au8Data[0], TUint8(0x2a));

    oPanel.Close();
    poQt->disconnectDevice();
}

QTEST_GUILESS_MAIN(CTestVirtualCanQt)
#include "tst_virtualcan_qt.moc"
