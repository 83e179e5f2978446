// The analog gauge: scale numbers, ticks, clamping, read-out, zones and thresholds.
#include "nightmode.h"
#include "widgetanaloggauge.h"

#include <QLCDNumber>
#include <QtTest>

#include <limits>

using namespace NMWidgets;
namespace G = NMWidgets::NGaugeGeometry;

// Most tests call the geometry functions directly with plain numbers; the others build a gauge and
// read its values and pictures back through its getters, without showing it. The two meet in
// readout(), which expects the same text from the function and from the widget.
class TestChartGauge : public QObject
{
    Q_OBJECT
private slots:
    void scaleLabels_data();
    void scaleLabels();
    void ticks();
    void needleAngles_data();
    void needleAngles();
    void alarmAtThreshold_data();
    void alarmAtThreshold();
    void readout_data();
    void readout();
    void bandZones_data();
    void bandZones();
    void widget();
    void secondNeedle();
    void limits();
    void face_data();
    void face();
};

void TestChartGauge::scaleLabels_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("speed") << 0.0f << 1500.0f << QStringList{"0", "300", "600", "900", "1200", "1500"};
    QTest::newRow("percent") << 0.0f << 100.0f << QStringList{"0", "20", "40", "60", "80", "100"};
    // Five steps of 1.4 give 0, 1.4, 2.8, 4.2, 5.6 and 7; the decimals are cut off, not rounded,
    // so 2.8 reads "2" and 5.6 reads "5".
    QTest::newRow("truncated") << 0.0f << 7.0f << QStringList{"0", "1", "2", "4", "5", "7"};
    QTest::newRow("offset") << -50.0f << 50.0f << QStringList{"-50", "-30", "-10", "10", "30", "50"};
}

void TestChartGauge::scaleLabels()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(QStringList, texts);
    const QVector<G::TScaleLabel> oLabels = G::scaleLabels(min, max, 248);
    QCOMPARE(oLabels.size(), 6);
    // Six labels over a sweep of 240 degrees stand 48 degrees apart.
    const float af32Angles[6] = {-210, -162, -114, -66, -18, 30};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(oLabels.at(i).m_oText, texts.at(i));
        QCOMPARE(oLabels.at(i).m_f32Angle, af32Angles[i]);
        // 94.24 is 0.38 of the side length 248.
        QVERIFY(qAbs(oLabels.at(i).m_f32Radius - 94.24f) < 1e-3f);
    }
    // From the lower left over the top to the lower right.
    QVERIFY(oLabels.first().m_oPos.x() < 0 && oLabels.first().m_oPos.y() > 0);
    // Since y grows downwards, a negative y is above the centre. At -114 degrees and a radius of
    // 94.24 the third label lies at about (-38, -86), a little left of the top.
    QVERIFY(qAbs(oLabels.at(2).m_oPos.x()) < 40 && oLabels.at(2).m_oPos.y() < -80);
    QVERIFY(oLabels.last().m_oPos.x() > 0 && oLabels.last().m_oPos.y() > 0);
}

void TestChartGauge::ticks()
{
    const QVector<float> oTicks = G::tickValues(0, 1500);
    // 21 ticks bound 20 steps of 1500 / 20 = 75.
    QCOMPARE(oTicks.size(), 21);
    QCOMPARE(oTicks.first(), 0.0f);
    QCOMPARE(oTicks.at(1), 75.0f);
    QCOMPARE(oTicks.last(), 1500.0f);
    // The sweep of 240 degrees over 1500 units.
    QCOMPARE(G::degreesPerUnit(0, 1500), 0.16f);
}

// Needle angles run from 60 to 300, which is the labels' -210 to 30 plus 270. The middle is 60 +
// 750 * 0.16 = 180.
void TestChartGauge::needleAngles_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("angle");
    QTest::newRow("minimum") << 0.0f << 60.0f;
    QTest::newRow("middle") << 750.0f << 180.0f;
    QTest::newRow("maximum") << 1500.0f << 300.0f;
    QTest::newRow("above the maximum") << 1750.0f << 300.0f;
    QTest::newRow("below the minimum") << -20.0f << 60.0f;
    // Not a number rests at the minimum, while infinity is clamped to the maximum like any other
    // value that is too large.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 60.0f;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 300.0f;
}

void TestChartGauge::needleAngles()
{
    QFETCH(float, value);
    QFETCH(float, angle);
    QCOMPARE(G::needleAngle(value, 0, 1500), angle);
}

void TestChartGauge::alarmAtThreshold_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("alarm");
    QTest::newRow("below") << 1199.9f << false;
    // The threshold itself already counts as an alarm.
    QTest::newRow("at") << 1200.0f << true;
    // This row matters for the second check as well: there the threshold is 1600 on a scale ending
    // at 1500, and comparing the raw 2000 with it would raise an alarm.
    QTest::newRow("above the scale") << 2000.0f << true;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false;
}

void TestChartGauge::alarmAtThreshold()
{
    QFETCH(float, value);
    QFETCH(bool, alarm);
    QCOMPARE(G::isAlarm(value, 0, 1500, 1200), alarm);
    // A threshold above the maximum is never reached.
    QVERIFY(!G::isAlarm(value, 0, 1500, 1600));
}

void TestChartGauge::readout_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("beyond the scale") << 1750.0f << "1750";
    QTest::newRow("truncated") << 99.9f << "99";
    QTest::newRow("negative truncated toward zero") << -3.7f << "-3";
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "---";
    // 1e20 does not fit an int, and converting it directly would be undefined, so the text stops
    // at the largest int.
    QTest::newRow("huge") << 1e20f << QString::number(std::numeric_limits<int>::max());
}

void TestChartGauge::readout()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(G::readoutText(value), text);
    CWidgetAnalogGauge oGauge(nullptr, 1200, 1000, 0, 1500, QStringLiteral("RPM"));
    oGauge.updateValue_1(value);
    QCOMPARE(oGauge.readout(), text);
    // Not a number is unequal to itself. In that row value1() is compared with itself, so the row
    // tests the read-out text and not the stored value.
    QCOMPARE(oGauge.value1(), value == value ? value : oGauge.value1());
}

// A threshold or default of exactly 100 means that its zone is absent, whatever the scale; here
// the scale ends at 1500.
void TestChartGauge::bandZones_data()
{
    QTest::addColumn<float>("threshold");
    QTest::addColumn<float>("defaultValue");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("amber");
    QTest::newRow("three zones") << 1200.0f << 1000.0f << true << true;
    QTest::newRow("all green") << 100.0f << 100.0f << false << false;
    QTest::newRow("no red zone") << 100.0f << 1000.0f << false << true;
    QTest::newRow("no amber zone") << 1200.0f << 100.0f << true << false;
}

void TestChartGauge::bandZones()
{
    QFETCH(float, threshold);
    QFETCH(float, defaultValue);
    QFETCH(bool, red);
    QFETCH(bool, amber);
    const QColor oGreen(0, 255, 63), oAmber(255, 211, 31), oRed(185, 70, 70);
    const QGradientStops oStops = G::bandStops(0, 1500, threshold, defaultValue);
    bool bRed = false, bAmber = false;
    // Starts below 0 so that a first stop at 0 passes. Stops may share a position, which makes a
    // hard edge between two colours, but they may not go backwards, as a gradient needs them in
    // order.
    double f64Last = -1.0;
    for (const QGradientStop& oStop : oStops) {
        QVERIFY(oStop.first >= 0.0 && oStop.first <= 1.0);
        QVERIFY(oStop.first >= f64Last);
        f64Last = oStop.first;
        bRed |= oStop.second == oRed;
        bAmber |= oStop.second == oAmber;
    }
    QCOMPARE(bRed, red);
    QCOMPARE(bAmber, amber);
    QCOMPARE(oStops.first().second, oGreen);
    // The last stop is green even when there is a red zone, although the band at the top of the
    // scale has to be red, as checked further down.
    QCOMPARE(oStops.last().second, oGreen);

    // Colour on the band at a value: interpolate the stops at the value's position.
    const auto colourAt = [&](float a_f32Value) {
        const double f64T = G::bandPosition(a_f32Value, 0, 1500);
        for (int i = 1; i < oStops.size(); ++i) {
            // The colours are not blended: the nearer of the two stops around the value is
            // returned. Two stops at one position have a span of 0; the factor 1.0 then avoids a
            // division by zero and picks the later one.
            if (f64T <= oStops.at(i).first) {
                const double f64Span = oStops.at(i).first - oStops.at(i - 1).first;
                const double f64F = f64Span > 0 ? (f64T - oStops.at(i - 1).first) / f64Span : 1.0;
                return f64F < 0.5 ? oStops.at(i - 1).second : oStops.at(i).second;
            }
        }
        return oStops.last().second;
    };
    // An absent zone moves its start to the next one's, or to the scale's end. With 1200 and 1000
    // green is sampled at 500, amber at 1100 and red at 1350; without a red zone amber runs from
    // 1000 to 1500 and is sampled at 1250.
    const float f32Red = threshold != 100.0f ? threshold : 1500.0f;
    const float f32Amber = defaultValue != 100.0f ? defaultValue : f32Red;
    QCOMPARE(colourAt(f32Amber / 2), oGreen);
    if (amber)
        QCOMPARE(colourAt((f32Amber + f32Red) / 2), oAmber);
    if (red) {
        QCOMPARE(colourAt((f32Red + 1500) / 2), oRed);
        QCOMPARE(colourAt(1500), oRed);
    } else {
        QCOMPARE(colourAt(1500), amber ? oAmber : oGreen);
    }
}

void TestChartGauge::widget()
{
    CWidgetAnalogGauge oGauge(nullptr, 1200, 1000, 0, 1500, QStringLiteral("RPM"));
    QCOMPARE(oGauge.size(), QSize(248, 248));
    // Equal minimum and maximum sizes keep a layout from stretching the gauge, whose pictures are
    // 248 px square.
    QCOMPARE(oGauge.minimumSize(), oGauge.maximumSize());
    QVERIFY(!oGauge.background().isNull());
    QCOMPARE(oGauge.background().size(), QSize(248, 248));
    QCOMPARE(oGauge.needles().size(), QSize(248, 248));
    QCOMPARE(oGauge.value1(), 0.0f);

    // The needle picture is transparent until a value arrives; then the needle covers the pivot.
    const QPoint oPivot(124, int(0.6 * 248));
    // The pivot is at (124, 148), as 0.6 * 248 = 148.8 is cut to 148.
    QCOMPARE(qAlpha(oGauge.needles().toImage().pixel(oPivot)), 0);
    // 1750 lies above the maximum: value and LCD keep the full number, and only the needle is held
    // at the scale's end.
    oGauge.updateValue_1(1750);
    QCOMPARE(oGauge.value1(), 1750.0f);
    QCOMPARE(oGauge.findChild<QLCDNumber*>()->intValue(), 1750);
    const QImage oNeedles = oGauge.needles().toImage();
    QCOMPARE(qAlpha(oNeedles.pixel(oPivot)), 255);
    // At the maximum the needle points to the lower right.
    QVERIFY(qAlpha(oNeedles.pixel(159, int(0.6 * 248) + 20)) > 0);
    // The mirror image of the point above, 35 px to the left of the pivot instead of to the right,
    // must stay clear.
    QCOMPARE(qAlpha(oNeedles.pixel(89, int(0.6 * 248) + 20)), 0);
}

void TestChartGauge::secondNeedle()
{
    CWidgetAnalogGauge oGauge(nullptr, 80, 60, 0, 100, QStringLiteral("mg/m3"));
    // A value that arrives while the second needle is hidden is dropped, not kept for later: after
    // showValue_2() the value is still 0.
    oGauge.updateValue_2(50);
    QVERIFY(!oGauge.isValue2Shown());
    QCOMPARE(oGauge.value2(), 0.0f);
    oGauge.showValue_2();
    QVERIFY(oGauge.isValue2Shown());
    QCOMPARE(oGauge.value2(), 0.0f);
    // The second needle stands at the minimum: lower left.
    QVERIFY(qAlpha(oGauge.needles().toImage().pixel(124 - 55, int(0.6 * 248) + 30)) > 0);
    oGauge.updateValue_2(50);
    QCOMPARE(oGauge.value2(), 50.0f);
    oGauge.updateValue_1(20);
    // The read-out follows the first value, 20, and not the 50 of the second needle.
    QCOMPARE(oGauge.readout(), QStringLiteral("20"));
}

void TestChartGauge::limits()
{
    CWidgetAnalogGauge oGauge(nullptr, 80, 100, 0, 100, QStringLiteral("%"));
    // The default of 100 means no amber zone at first. Setting it to 50 adds one, so the
    // background must be drawn anew and differ from this copy.
    const QImage oBefore = oGauge.background().toImage();
    oGauge.updateThreshold(79.9f);
    QCOMPARE(oGauge.threshold(), 79.0f);
    oGauge.updateDefault(50.7f);
    QCOMPARE(oGauge.defaultValue(), 50.0f);
    QVERIFY(oGauge.background().toImage() != oBefore);
    // Limits are cut toward zero: 79.9 becomes 79, and -3.5 becomes -3 and not -4.
    QCOMPARE(G::wholeLimit(-3.5f), -3.0f);
}

void TestChartGauge::face_data()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// The face under the needle hub: light by day; dark at night, where the scale numbers are drawn light.
void TestChartGauge::face()
{
    QFETCH(bool, night);
    // The source has to be in place before the gauge is built. It is taken back before the first
    // check, because a failing check leaves the function and would pass the mode on to later
    // tests. The background read afterwards must still be that of the row's mode.
    NChart::setNightModeSource([night]() { return night; });
    NMWidgets::CWidgetAnalogGauge oGauge(nullptr, 80, 60, 0, 100, QStringLiteral("%"));
    NChart::setNightModeSource(nullptr);
    const QImage oFace = oGauge.background().toImage();
    const QColor oMiddle = oFace.pixelColor(oFace.width() / 2, oFace.height() / 3);
    QVERIFY2(night ? oMiddle.lightness() < 80 : oMiddle.lightness() > 180, qPrintable(oMiddle.name()));
    // The darkest and the lightest pixel around the "40" label (left of the top): one of them is the face, the
    // other the number; the number is the far one.
    int iDarkest = 255, iLightest = 0;
    // In a picture of 248 x 248 px this covers x from 62 to 123 and y from 49 to 98.
    for (int iY = oFace.height() / 5; iY < oFace.height() * 2 / 5; ++iY)
        for (int iX = oFace.width() / 4; iX < oFace.width() / 2; ++iX) {
            const int iLightness = oFace.pixelColor(iX, iY).lightness();
            iDarkest = qMin(iDarkest, iLightness);
            iLightest = qMax(iLightest, iLightness);
        }
    // At night the number must supply a pixel lighter than 200, by day one darker than 40; the
    // face alone, checked above, would not give either.
    QVERIFY(night ? iLightest > 200 : iDarkest < 40);
}

QTEST_MAIN(TestChartGauge)
#include "tst_chart_gauge.moc"
