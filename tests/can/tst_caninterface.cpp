/*
 * Checks a CCanInterface without CAN hardware: the limits on device names, the bit rate table, the
 * text form of a TCanFrame, the tick counter and what a failed open leaves behind. The
 * table-driven tests get their rows from the slot of the same name ending in _data, which Qt Test
 * runs first. A test that needs an interface builds its own, so no name, error or tick count
 * passes from one test to the next.
 */
#include "caninterface.h"
#include "testroot.h"

#include <QDebug>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <thread>

using NCan::CCanInterface;
using NCan::TCanFrame;

class CTestCanInterface : public QObject
{
    Q_OBJECT

private slots:
    void setDeviceName_data();
    void setDeviceName();
    void getBaud_data();
    void getBaud();
    void frameDump_data();
    void frameDump();
    void frameDumpRestoresStreamState();
    void elapsedTicks();
    void openMissingInterfaceFails();

private:
    CTestRoot m_oRoot;
};

void CTestCanInterface::setDeviceName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("null selects can2") << QByteArray() << true << true << QByteArray("can2");
    QTest::newRow("plain") << QByteArray("can1") << false << true << QByteArray("can1");
    QTest::newRow("18 kept") << QByteArray("abcdefghijklmnopqr") << false << true << QByteArray("abcdefghijklmnopqr");
    QTest::newRow("19 cut to 18") << QByteArray("abcdefghijklmnopqrs") << false << true
                                  << QByteArray("abcdefghijklmnopqr");
    // The expected name is can1, which the test sets beforehand: a refused name must leave the old
    // one in place.
    QTest::newRow("20 refused") << QByteArray("abcdefghijklmnopqrst") << false << false << QByteArray("can1");
}

void CTestCanInterface::setDeviceName()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, isNull);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, result);
    CCanInterface oCan;
    QVERIFY(oCan.setDeviceName("can1"));
    // The expectation has to be set before the call that logs. It also fails the test if the
    // message never arrives, so a refusal must both log and return false.
    if (!accepted)
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^bool NCan::CCanInterface::setDeviceName\\(const char\\*\\) .* 19$"));
    // constData() of a null QByteArray points at an empty string and is not nullptr, so the null
    // case needs its own column.
    QCOMPARE(oCan.setDeviceName(isNull ? nullptr : name.constData()), accepted);
    QCOMPARE(QByteArray(oCan.deviceName()), result);
}

void CTestCanInterface::getBaud_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("rate");
    // The position in the array is the index under test: index 3 must give 250000. The loop bound
    // must follow the array's length.
    const uint auRates[] = {1000000, 800000, 500000, 250000, 125000, 100000, 50000, 20000, 10000};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << auRates[i];
    QTest::newRow("9 is wrong") << 9 << 0u;
    QTest::newRow("-1 is wrong") << -1 << 0u;
}

void CTestCanInterface::getBaud()
{
    QFETCH(int, index);
    QFETCH(uint, rate);
    // Rate 0 marks the rows with a wrong index, which must also be logged with the index in the
    // text.
    if (rate == 0)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QString("getBaud Wrong BaudRate Index %1").arg(index)));
    QCOMPARE(CCanInterface::getBaud(NCan::EBaudrateIndex(index)), rate);
}

void CTestCanInterface::frameDump_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    // The id is right-aligned in eight places and each byte takes four, in hex without leading
    // zeros: 0x01 becomes three blanks and a 1.
    QTest::newRow("three bytes") << 0x123u << QByteArray::fromHex("012a00") << "can{      123 3 :   1  2a   0 }";
    QTest::newRow("no data") << 0x123u << QByteArray() << "can{      123 0 : }";
    QTest::newRow("extended, eight bytes") << 0x18FEDF00u << QByteArray::fromHex("ffffffffffffff3c")
                                           << "can{ 18fedf00 8 :  ff  ff  ff  ff  ff  ff  ff  3c }";
}

void CTestCanInterface::frameDump()
{
    QFETCH(uint, id);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    TCanFrame oFrame;
    oFrame.m_u32Id = id;
    oFrame.m_u8Len = TUint8(data.size());
    memcpy(oFrame.m_au8Data, data.constData(), size_t(data.size()));
    QString oOut;
    QDebug(&oOut).nospace() << oFrame;
    QCOMPARE(oOut, text);
}

void CTestCanInterface::frameDumpRestoresStreamState()
{
    TCanFrame oFrame;
    oFrame.m_u32Id = 0x1f;
    QString oOut;
    // 31 is 0x1f, so a hex base left behind by the frame would print it as 1f.
    QDebug(&oOut) << "x" << oFrame << 31 << "y";
    // the stream keeps its blanks between items and its decimal base afterwards
    QCOMPARE(oOut, QString("x can{       1f 0 : } 31 y "));
}

void CTestCanInterface::elapsedTicks()
{
    CCanInterface oCan;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const TInt iFirst = oCan.ElapsedTicks();
    // A sleep of 25 ms must count at least 250, which fits ticks of 0.1 ms. The upper bound leaves
    // room for a slow machine.
    QVERIFY2(iFirst >= 250 && iFirst < 2000, qPrintable(QString::number(iFirst)));
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const TInt iSecond = oCan.ElapsedTicks();
    QVERIFY2(iSecond >= 250 && iSecond < 2000, qPrintable(QString::number(iSecond)));
    // Shows that a call restarts the count: without that, the two sleeps alone would add up to at
    // least 500 here.
    QVERIFY(oCan.ElapsedTicks() < 100);
}

void CTestCanInterface::openMissingInterfaceFails()
{
    CCanInterface oCan;
    QVERIFY(oCan.setDeviceName("qlxnocan7"));
    QTest::ignoreMessage(QtCriticalMsg, "virtual bool NCan::CCanInterface::Open(NCan::EBaudrateIndex) SetBaud error");
    // Whatever errno held before is not the reason.
    errno = EINPROGRESS;
    QVERIFY(!oCan.Open(NCan::BAUD_250K));
    QVERIFY(!oCan.isOpen());
    // A failed open must not leave the requested BAUD_250K behind as if it were in use.
    QCOMPARE(oCan.baudrateIndex(), NCan::BAUD_10K);
    const QString oReason = oCan.linkError();
    QVERIFY(!oReason.isEmpty());
    QVERIFY(oReason != QString::fromLocal8Bit(std::strerror(EINPROGRESS)));
    TCanFrame oFrame;
    QVERIFY(!oCan.read_nb(oFrame));
    QVERIFY(!oCan.Write(oFrame));
    // Tried again, it still says why.
    QVERIFY(!oCan.Open(NCan::BAUD_250K));
    QCOMPARE(oCan.linkError(), oReason);
}

QTEST_GUILESS_MAIN(CTestCanInterface)
#include "tst_caninterface.moc"
