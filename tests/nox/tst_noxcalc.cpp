/*
 * Checks the arithmetic and timing parts of the NOx monitor against values worked out by hand:
 * emission value, averages, switching delays, input scaling, smoothing, time stamps and counter
 * texts. Each test builds its own objects, so no count or filter state passes from one to the
 * next. Where a test has a _data function, it runs once for each row. The two time zone tests
 * change the TZ variable of the whole process, and one also the current clock; both put these back
 * at their end.
 */
#include "noxcalc.h"
#include "noxdatetime.h"

#include "platform/clock.h"

#include <QtTest>

#include <cmath>

using NNOX::CNoxDateTime;

class CNoxCalcTest : public QObject
{
    Q_OBJECT

private slots:
    void calculator_data();
    void calculator();
    void averageSkipsInvalid();
    void risingNeedsDelayPlusOneUpdates();
    void fallingAndNaNRestartCount();
    void debounce();
    void debounceDelays_data();
    void debounceDelays();
    void scales_data();
    void scales();
    void smoothingFilter();
    void timeStampCalendar_data();
    void timeStampCalendar();
    void todayFollowsLocalDate();
    void counterTexts();
    void storedAverage();
    void orderIsUnsigned();
};

void CNoxCalcTest::calculator_data()
{
    QTest::addColumn<double>("ppm");
    QTest::addColumn<double>("o2");
    QTest::addColumn<double>("expected");
    // An expected NaN stands for "no valid result". 19.5 as oxygen still yields a value while 20.0
    // is refused, so the limit lies between these two inputs.
    QTest::newRow("39 ppm") << 39.0 << 4.24088 << 100.2;
    QTest::newRow("200 ppm at 19.5") << 200.0 << 19.5 << 6648.0;
    QTest::newRow("dry O2 above 20") << 200.0 << 20.0 << qQNaN();
    QTest::newRow("NaN ppm") << qQNaN() << 4.0 << qQNaN();
    QTest::newRow("NaN O2") << 39.0 << qQNaN() << qQNaN();
}

void CNoxCalcTest::calculator()
{
    QFETCH(double, ppm);
    QFETCH(double, o2);
    QFETCH(double, expected);
    TNoxCalculator oCalc;
    oCalc.setFactors(0.2, 0.8);
    const double dResult = oCalc.calculate(ppm, o2);
    // NaN compares unequal to everything, itself included, so it needs a branch of its own.
    // Otherwise 0.1 percent is allowed: 100.2 may be off by about 0.1, 6648 by about 6.6.
    if (std::isnan(expected))
        QVERIFY(std::isnan(dResult));
    else
        QVERIFY2(std::fabs(dResult - expected) < expected * 0.001, qPrintable(QString::number(dResult)));
}

void CNoxCalcTest::averageSkipsInvalid()
{
    NNOX::TNoxAverage oAverage;
    QVERIFY(std::isnan(oAverage.add(qQNaN())));
    QCOMPARE(oAverage.m_u32Count, 0u);
    QVERIFY(std::isnan(oAverage.getAverage()));
    oAverage.add(10);
    oAverage.add(qInf());
    // The infinite value was skipped like the NaN before it: (10 + 20) / 2 = 15 from two samples.
    QCOMPARE(oAverage.add(20), 15.0);
    QCOMPARE(oAverage.m_u32Count, 2u);
}

void CNoxCalcTest::risingNeedsDelayPlusOneUpdates()
{
    TNoxHysteresis oSup;
    // Upper threshold 180, lower threshold 160, delay 5: the state changes with the sixth update
    // in a row beyond a threshold.
    oSup.set(180, 160, 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!oSup.rising(181));
    // One value that is not above 180 throws away the five counted so far, which is why the next
    // loop again needs all its five steps.
    QVERIFY(!oSup.rising(179));
    for (int i = 0; i < 5; ++i)
    {
        QVERIFY(!oSup.rising(181));
        QVERIFY(!oSup.m_bSwitched);
    }
    QVERIFY(oSup.rising(181));
    QVERIFY(oSup.m_bSwitched);
    // m_bSwitched marks only the update in which the state changed; the next one clears it while
    // the state stays on.
    QVERIFY(oSup.rising(181));
    QVERIFY(!oSup.m_bSwitched);
    // Between the thresholds it stays on.
    QVERIFY(oSup.rising(170));
    for (int i = 0; i < 5; ++i)
        QVERIFY(oSup.rising(159));
    QVERIFY(!oSup.rising(159));
}

void CNoxCalcTest::fallingAndNaNRestartCount()
{
    TNoxHysteresis oSup;
    oSup.set(460, 450, 5);
    for (int i = 0; i < 5; ++i)
        oSup.falling(375);
    // Five values below 450 are counted by now. Had the NaN not restarted the count, the first 375
    // after it would switch as the sixth.
    QVERIFY(!oSup.falling(qQNaN()));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!oSup.falling(375));
    QVERIFY(oSup.falling(375));
    QVERIFY(oSup.falling(455));
    // Clears the state but keeps the thresholds, so the object can be used again without another
    // set().
    oSup.reset();
    QVERIFY(!oSup.m_bState);
    QCOMPARE(oSup.m_dUpper, 460.0);
}

void CNoxCalcTest::debounce()
{
    TNoxDebounce oDeb;
    oDeb.setDelays(300, 5);
    QVERIFY(!oDeb.update(false));
    for (int i = 0; i < 150; ++i)
        QVERIFY(!oDeb.update(true));
    // Breaks the count at 150. If it went on instead, the output would come on inside the next
    // loop and not with its 301st update.
    QVERIFY(!oDeb.update(false));
    for (int i = 0; i < 300; ++i)
        QVERIFY(!oDeb.update(true));
    QVERIFY(oDeb.update(true));
    for (int i = 0; i < 5; ++i)
        QVERIFY(oDeb.update(false));
    QVERIFY(!oDeb.update(false));
}

void CNoxCalcTest::debounceDelays_data()
{
    QTest::addColumn<uint>("rise");
    QTest::addColumn<uint>("fall");
    QTest::addColumn<uint>("expRise");
    QTest::addColumn<uint>("expFall");
    // A fall delay of 0 takes over the rise delay, and a rise delay of 0 is raised to 1.
    QTest::newRow("5,0") << 5u << 0u << 5u << 5u;
    QTest::newRow("0,0") << 0u << 0u << 1u << 1u;
    QTest::newRow("300,5") << 300u << 5u << 300u << 5u;
}

void CNoxCalcTest::debounceDelays()
{
    QFETCH(uint, rise);
    QFETCH(uint, fall);
    TNoxDebounce oDeb;
    oDeb.setDelays(rise, fall);
    QTEST(uint(oDeb.m_u32Rise), "expRise");
    QTEST(uint(oDeb.m_u32Fall), "expFall");
}

void CNoxCalcTest::scales_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("expected");
    // 4 to 20 mA spans the range: (6 - 4) / 16 * 3000 = 375, and 3.7 mA gives -56.25. The limits
    // 3.6 and 21.5 mA are themselves invalid; as fractions they are the -0.025 and 1.09375 of the
    // last two rows.
    QTest::newRow("6 mA") << true << 6.0 << 375.0;
    QTest::newRow("3.7 mA extrapolates") << true << 3.7 << -56.25;
    QTest::newRow("3.6 mA") << true << 3.6 << qQNaN();
    QTest::newRow("21.4 mA") << true << 21.4 << 3000.0 * 1.0875;
    QTest::newRow("21.5 mA") << true << 21.5 << qQNaN();
    QTest::newRow("NaN mA") << true << qQNaN() << qQNaN();
    QTest::newRow("fraction 0.5") << false << 0.5 << 1500.0;
    QTest::newRow("fraction -0.025") << false << -0.025 << qQNaN();
    QTest::newRow("fraction 1.09375") << false << 1.09375 << qQNaN();
}

void CNoxCalcTest::scales()
{
    QFETCH(bool, current);
    QFETCH(double, input);
    QFETCH(double, expected);
    TNoxScale oScale;
    oScale.setRange(0, 3000);
    const double dResult = current ? oScale.scaleCurrent(input) : oScale.scaleFraction(input);
    if (std::isnan(expected))
        QVERIFY(std::isnan(dResult));
    else
        QVERIFY(std::fabs(dResult - expected) < 1e-9);
}

void CNoxCalcTest::smoothingFilter()
{
    TSmoothingFilter oFilter(1, 5);
    // Each step covers 1 / (1 + 5) of the distance to the input: from 0 to 10, then 10 + 50 / 6 =
    // 18.33.
    QVERIFY(std::fabs(oFilter.filter(60) - 10.0) < 1e-9);
    QVERIFY(std::fabs(oFilter.filter(60) - 18.3333333) < 1e-6);
    for (int i = 0; i < 200; ++i)
        oFilter.filter(60);
    QVERIFY(std::fabs(oFilter.m_dState - 60) < 1e-6);
}

void CNoxCalcTest::timeStampCalendar_data()
{
    QTest::addColumn<QByteArray>("tz");
    for (const char* pcZone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo", "Australia/Adelaide"})
        QTest::newRow(pcZone) << QByteArray(pcZone);
}

void CNoxCalcTest::timeStampCalendar()
{
    QFETCH(QByteArray, tz);
    const QByteArray oOld = qgetenv("TZ");
    qputenv("TZ", tz);
    // The C library takes up a changed TZ for certain only through tzset(). The expected values
    // are the same for every zone, since the stamps are fixed at UTC+1.
    tzset();
    const CNoxDateTime oStamp = CNoxDateTime::fromUtc(2024, 1, 14, 23, 30, 0);
    QCOMPARE(oStamp.getDay(), 15);
    QCOMPARE(oStamp.getHour(), 0);
    // Days since 1 January 1970: 1 January 2024 is 19723, and 14 days later makes 19737.
    QCOMPARE(oStamp.getDayNumber(), 19737u);
    QCOMPARE(oStamp.toFileDateString(), QStringLiteral("20240115"));
    QCOMPARE(oStamp.getSecondsOfDay(), 1800);
    // Summer: still UTC+1, no daylight saving.
    const CNoxDateTime oSummer = CNoxDateTime::fromUtc(2024, 7, 1, 22, 59, 59);
    QCOMPARE(oSummer.getHour(), 23);
    QCOMPARE(oSummer.getDay(), 1);
    CNoxDateTime oSet;
    oSet.set(2024, 1, 1);
    QCOMPARE(oSet.getDayNumber(), 19723u);
    // Midnight at UTC+1 is 23:00 UTC on the day before.
    QCOMPARE(oSet.seconds(), CNoxDateTime::fromUtc(2023, 12, 31, 23).seconds());
    QCOMPARE(CNoxDateTime(0u).toQDateTime().toString("dd.MM.yyyy HH:mm:ss"), QStringLiteral("01.01.1970 01:00:00"));
    if (oOld.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oOld);
    tzset();
}

void CNoxCalcTest::todayFollowsLocalDate()
{
    const QByteArray oOld = qgetenv("TZ");
    // Unlike the stamps, today() takes its date from the system's zone: at UTC+1 the clock below
    // would still show 31 December.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    NPlatform::CManualClock oClock(QDateTime(QDate(2025, 12, 31), QTime(20, 0), Qt::UTC));
    NPlatform::setCurrentClock(&oClock);
    // 05:00 on 1 January in Tokyo.
    QCOMPARE(CNoxDateTime::today().toFileDateString(), QStringLiteral("20260101"));
    QCOMPARE(CNoxDateTime::yesterday().toFileDateString(), QStringLiteral("20251231"));
    QCOMPARE(CNoxDateTime::today().getSecondsOfDay(), 0);
    QCOMPARE(CNoxDateTime::currentSecsSinceEpoch(), uint32_t(oClock.currentDateTime().toSecsSinceEpoch()));
    // The clock is a local object, so the global pointer to it must be cleared before the test
    // returns.
    NPlatform::setCurrentClock(nullptr);
    if (oOld.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oOld);
    tzset();
}

void CNoxCalcTest::counterTexts()
{
    QCOMPARE(TTimeCounter::formatSeconds(3725), QStringLiteral("1:02:05"));
    // Hours do not wrap at 24: 111 * 3600 = 399600, and the remaining 400 s are 6:40. The two
    // shorter forms below cut off and do not round.
    QCOMPARE(TTimeCounter::formatSeconds(400000), QStringLiteral("111:06:40"));
    QCOMPARE(TTimeCounter::formatHoursMinutes(59), QStringLiteral("0:00"));
    QCOMPARE(TTimeCounter::formatHours(7199), QStringLiteral("1"));
}

void CNoxCalcTest::storedAverage()
{
    TStoredAverage oStored;
    NNOX::TNoxAverage oAverage;
    // Set directly, past add(), to reach sums that valid samples would hardly give. The fraction
    // is cut off, negative and NaN sums become 0, and too large a sum stops at the highest 32-bit
    // value.
    oAverage.m_dSum = 1234.9;
    oAverage.m_u32Count = 3;
    oStored.fromAverage(oAverage);
    QCOMPARE(oStored.m_u32Sum, 1234u);
    QCOMPARE(oStored.m_u32Count, 3u);
    oAverage.m_dSum = -5;
    oStored.fromAverage(oAverage);
    QCOMPARE(oStored.m_u32Sum, 0u);
    oAverage.m_dSum = qQNaN();
    oStored.fromAverage(oAverage);
    QCOMPARE(oStored.m_u32Sum, 0u);
    oAverage.m_dSum = 1e12;
    oStored.fromAverage(oAverage);
    QCOMPARE(oStored.m_u32Sum, 0xFFFFFFFFu);
}

void CNoxCalcTest::orderIsUnsigned()
{
    // Read as a signed number, 0xFFFFFFFF would be -1 and come before 0. compare() gives -1 for
    // the same pair, so its sign cannot stand in for operator<.
    QVERIFY(!(CNoxDateTime(0xFFFFFFFFu) < CNoxDateTime(0u)));
    QCOMPARE(CNoxDateTime::compare(CNoxDateTime(0xFFFFFFFFu), CNoxDateTime(0u)), -1);
}

QTEST_GUILESS_MAIN(CNoxCalcTest)
#include "tst_noxcalc.moc"
