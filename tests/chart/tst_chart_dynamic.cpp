// The scrolling line chart: trimming, value limits, missing values, the midnight reset and the legend.
#include "dynamiclinechart.h"
#include "legenddummy.h"
#include "linechart.h"
#include "nightmode.h"

#include "platform/clock.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <QtTest>

#include <limits>

using namespace NChart;

namespace {
// Fed to addValues as a curve's missing reading: the curve then gains neither a value nor a time
// stamp, so curves of one chart can hold different numbers of samples.
const double g_f64NaN = std::numeric_limits<double>::quiet_NaN();

// Fields not set here keep the defaults of CLineChartParameter. Tests rely on that: windowAndAxis
// expects the 120 s axis that follows from the untouched time window.
CLineChartParameter parameter(quint8 a_u8Curves, bool a_bLegend = false, bool a_bShowAll = false)
{
    CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = a_u8Curves;
    oParameter.m_bLegend = a_bLegend;
    oParameter.m_bShowAll = a_bShowAll;
    oParameter.m_oDefaultName = QStringLiteral("Cylinder");
    return oParameter;
}

// Installs a manual clock for the life of a test.
struct TClockGuard
{
    // The member clock is fully built before the body hands out its address. Declare the guard
    // ahead of the chart: the chart takes its start time from the clock when it is built, and
    // reverse destruction order then removes the chart before the clock.
    explicit TClockGuard(const QTime& a_oTime) : m_oClock(QDateTime(QDate(2026, 3, 1), a_oTime))
    {
        NPlatform::setCurrentClock(&m_oClock);
    }
    // Sets null instead of restoring an earlier clock, so guards must not be nested: the inner one
    // would take the outer clock away as well.
    ~TClockGuard() { NPlatform::setCurrentClock(nullptr); }
    // Stays reachable so that a test can move the time on after the chart is built, as
    // windowAndAxis and timeTicksDistinct do.
    NPlatform::CManualClock m_oClock;
};
} // namespace

// Drives CDynamicLineChart through addValues, onTimeout and updateAxes under a manual clock and
// checks its stored samples, axes, curves and legend. Stamps are milliseconds relative to the
// chart's start time, so 10:03:20 on a chart started at 10:00:00 is 200000. Samples arrive with an
// explicit time of day, while the tick and the time axis follow the clock, so a test that looks at
// drawn data has to move the clock too. Qt Test runs a slot once for each row of the slot with the
// same name and the suffix _data.
class TestChartDynamic : public QObject
{
    Q_OBJECT
private slots:
    void trimWindow_data();
    void trimWindow();
    void windowAndAxis();
    void trimPerCurve();
    void valueLimits_data();
    void valueLimits();
    void missingValues();
    void midnightReset_data();
    void midnightReset();
    void midnightPerCurve();
    void curveNames();
    void visibility();
    void nightMode_data();
    void nightMode();
    void refreshTimer();
    void timeTicksDistinct_data();
    void timeTicksDistinct();
};

void TestChartDynamic::trimWindow_data()
{
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<double>("now");
    QTest::addColumn<QVector<double>>("left");
    // The edge is now minus this width. The rows below that add W to a stamp place the edge
    // exactly on that stamp.
    const double W = 121000.0;
    QTest::newRow("empty") << QVector<double>{} << 5000.0 << QVector<double>{};
    QTest::newRow("all inside") << QVector<double>{1000, 2000, 3000} << 5000.0 << QVector<double>{1000, 2000, 3000};
    // The edge is 125000 - 121000 = 4000. Four stamps lie before it and the last two of them, 2000
    // and 3000, are kept because a later sample is still inside the window.
    QTest::newRow("two before the edge stay")
        << QVector<double>{0, 1000, 2000, 3000, 125000} << 125000.0 << QVector<double>{2000, 3000, 125000};
    // The edge is 3000, and the stamp 3000 counts as one of the two kept before it. Were it
    // counted as inside, 1000 would have stayed too.
    QTest::newRow("sample on the edge is outside")
        << QVector<double>{0, 1000, 2000, 3000, 4000} << 3000.0 + W << QVector<double>{2000, 3000, 4000};
    // The edge is 2000 and no stamp lies after it, so the rule of keeping two does not apply and
    // the vectors end up empty.
    QTest::newRow("all before the edge go") << QVector<double>{0, 1000, 2000} << 2000.0 + W << QVector<double>{};
}

void TestChartDynamic::trimWindow()
{
    QFETCH(QVector<double>, times);
    QFETCH(double, now);
    QFETCH(QVector<double>, left);
    QVector<double> oValues(times.size(), 1.0);
    // Both vectors are trimmed in place and must stay parallel, since a value belongs to the stamp
    // at the same index. That is why the value count is compared as well.
    CDynamicLineChart::trimToWindow(times, oValues, now, 121000.0);
    QCOMPARE(times, left);
    QCOMPARE(oValues.size(), left.size());
}

void TestChartDynamic::windowAndAxis()
{
    TClockGuard oClock(QTime(10, 0, 0));
    CDynamicLineChart oChart(nullptr, parameter(2), false);
    // The stored window is one second wider than the 120000 ms that the axis shows further down.
    QCOMPARE(oChart.m_iTimeWindow, 121000);
    QCOMPARE(oChart.startTime(), QTime(10, 0, 0));

    // A sample every second from 0 s to 200 s.
    for (int s = 0; s <= 200; ++s) {
        const double af64Values[2] = {double(s % 50), 1.0};
        oChart.addValues(af64Values, QTime(10, 0, 0).addSecs(s), 2);
    }
    const QVector<double>& oTimes = oChart.curveData(0).m_oTime;
    // At 200000 the edge is 79000. The samples at 78000 and 79000 are the two kept at or before
    // it, so 78000 comes first, and 78 s to 200 s inclusive makes 123 samples.
    QCOMPARE(oTimes.first(), 78000.0);
    QCOMPARE(oTimes.last(), 200000.0);
    QCOMPARE(oTimes.size(), 123);
    QCOMPARE(oChart.curveData(1).m_oTime.first(), 78000.0);

    // Samples are drawn by the tick, not by addValues.
    QCOMPARE(int(oChart.curveData(0).m_poCurve->dataSize()), 0);
    // Brings the clock to the time of the last sample, 200 s after the start; the axis limits
    // checked below are derived from it.
    oClock.m_oClock.setDateTime(QDateTime(QDate(2026, 3, 1), QTime(10, 3, 20)));
    oChart.onTimeout();
    QCOMPARE(int(oChart.curveData(0).m_poCurve->dataSize()), 123);
    oChart.updateAxes();
    // The axis ends one second behind the clock: 200000 - 1000 = 199000, and it starts 120000
    // earlier, at 79000.
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 79000.0);
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::xBottom).upperBound(), 199000.0);

    const QwtScaleDraw* poDraw = oChart.axisScaleDraw(QwtPlot::xBottom);
    // A label is the start time plus the tick value as time of day: 10:00:00 plus 79 s gives
    // 10:01:19.
    QCOMPARE(poDraw->label(79000.0).text(), QStringLiteral("10:01:19"));
    // Labels wrap at midnight.
    QCOMPARE(poDraw->label(14.0 * 3600000.0 + 5000.0).text(), QStringLiteral("00:00:05"));
}

void TestChartDynamic::trimPerCurve()
{
    // Curve 1 gets only an early value; curve 0 keeps running. Each curve is trimmed by its own stamps.
    TClockGuard oClock(QTime(10, 0, 0));
    CDynamicLineChart oChart(nullptr, parameter(2), false);
    for (int s = 0; s <= 200; ++s) {
        // Curve 1 has stamps from 0 to 4000 only. Later calls bring it no value but still trim it,
        // and once the edge has passed 4000 nothing is left inside, so it empties.
        const double af64Values[2] = {1.0, s < 5 ? 2.0 : g_f64NaN};
        oChart.addValues(af64Values, QTime(10, 0, 0).addSecs(s), 2);
    }
    QCOMPARE(oChart.curveData(0).m_oTime.first(), 78000.0);
    QVERIFY(oChart.curveData(1).m_oTime.isEmpty());
    QVERIFY(oChart.curveData(1).m_oValue.isEmpty());

    // A curve that only lagged keeps its own two samples before the edge.
    CDynamicLineChart oOther(nullptr, parameter(2), false);
    for (int s = 0; s <= 200; ++s) {
        // Curve 1 gets a stamp every 10 s. With the edge at 79000 its two kept samples are 60000
        // and 70000, and 80000 is the first one inside.
        const double af64Values[2] = {1.0, s % 10 == 0 ? 2.0 : g_f64NaN};
        oOther.addValues(af64Values, QTime(10, 0, 0).addSecs(s), 2);
    }
    QCOMPARE(oOther.curveData(1).m_oTime.first(), 60000.0);
    QCOMPARE(oOther.curveData(1).m_oTime.at(2), 80000.0);
}

void TestChartDynamic::valueLimits_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("newMin");
    QTest::addColumn<double>("newMax");

    QTest::newRow("inside") << 0.0 << 100.0 << false << QVector<double>{0, 50, 100} << 0.0 << 100.0;
    // A value outside the limits moves the nearer limit to one unit beyond it: 150 raises the
    // maximum to 151, then -3 lowers the minimum to -4.
    QTest::newRow("above, then below") << 0.0 << 100.0 << false << QVector<double>{150, -3} << -4.0 << 151.0;
    // 5 raises the maximum to 6, which leaves a span of 6. Fixed limits are widened to a span of
    // 10 around their centre, here 3, giving -2 to 8.
    QTest::newRow("narrow range centred") << 0.0 << 4.0 << false << QVector<double>{5} << -2.0 << 8.0;
    // -2 lowers the minimum to -3. The span of 7 is widened to 10 around the centre 0.5, giving
    // -4.5 to 5.5.
    QTest::newRow("narrow range low") << 0.0 << 4.0 << false << QVector<double>{-2} << -4.5 << 5.5;
    // With automatic scaling the maximum still follows the value to 6, but the span is not widened
    // to 10 and the axis keeps scaling itself.
    QTest::newRow("automatic keeps limits unapplied") << 0.0 << 4.0 << true << QVector<double>{5} << 0.0 << 6.0;
    QTest::newRow("infinity ignored") << 0.0 << 100.0 << false
                                      << QVector<double>{std::numeric_limits<double>::infinity()} << 0.0 << 100.0;
}

void TestChartDynamic::valueLimits()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, autoScale);
    QFETCH(QVector<double>, values);
    QFETCH(double, newMin);
    QFETCH(double, newMax);

    TClockGuard oClock(QTime(10, 0, 0));
    CLineChartParameter oParameter = parameter(1);
    oParameter.m_f64YMin = min;
    oParameter.m_f64YMax = max;
    oParameter.m_bAutoScale = autoScale;
    CDynamicLineChart oChart(nullptr, oParameter, false);
    QTime oNow(10, 0, 1);
    for (double f64Value : values) {
        // The count of 1 matches the single double behind the pointer; a larger count would claim
        // values that are not there.
        oChart.addValues(&f64Value, oNow, 1);
        oNow = oNow.addSecs(1);
    }
    QCOMPARE(oChart.m_f64YMin, newMin);
    QCOMPARE(oChart.m_f64YMax, newMax);
    oChart.updateAxes();
    QCOMPARE(oChart.axisAutoScale(QwtPlot::yLeft), autoScale);
    if (!autoScale) {
        QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).lowerBound(), newMin);
        QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).upperBound(), newMax);
    }
}

void TestChartDynamic::missingValues()
{
    TClockGuard oClock(QTime(10, 0, 0));
    CDynamicLineChart oChart(nullptr, parameter(3), false);
    const double af64First[3] = {1, 2, 3};
    const double af64Second[3] = {4, g_f64NaN, 6};
    oChart.addValues(af64First, QTime(10, 0, 1), 3);
    oChart.addValues(af64Second, QTime(10, 0, 2), 3);
    QCOMPARE(oChart.curveData(0).m_oTime, (QVector<double>{1000, 2000}));
    // The stamp of the missing value is left out together with the value, so curve 1 does not get
    // a gap entry at 2000.
    QCOMPARE(oChart.curveData(1).m_oTime, (QVector<double>{1000}));
    QCOMPARE(oChart.curveData(2).m_oValue, (QVector<double>{3, 6}));

    // Only the first n curves are touched; a count beyond the curves takes no more than there are.
    const double af64Third[5] = {7, 8, 9, 10, 11};
    oChart.addValues(af64Third, QTime(10, 0, 3), 1);
    QCOMPARE(oChart.curveData(0).m_oValue.size(), 3);
    QCOMPARE(oChart.curveData(1).m_oValue.size(), 1);
    oChart.addValues(af64Third, QTime(10, 0, 4), 5);
    // Values map to curves by index: curve 2 takes the third entry, 9, and the entries 10 and 11
    // have no curve.
    QCOMPARE(oChart.curveData(2).m_oValue.last(), 9.0);
}

void TestChartDynamic::midnightReset_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("last");
    QTest::addColumn<QTime>("next");
    QTest::addColumn<int>("left");
    // The stamp falls from 3599000 to -82799000, because QTime::msecsTo knows no days. Trimming
    // alone could not drop the old sample, as its stamp lies far above the new window edge; the
    // curve has to be emptied first.
    QTest::newRow("across midnight") << QTime(23, 0, 0) << QTime(23, 59, 59) << QTime(0, 0, 1) << 1;
    // Both stamps are negative but still rise by 1000, so being past midnight is no reason to
    // reset again.
    QTest::newRow("after midnight") << QTime(23, 0, 0) << QTime(0, 0, 1) << QTime(0, 0, 2) << 2;
    QTest::newRow("chart built after midnight") << QTime(0, 0, 0) << QTime(0, 0, 1) << QTime(0, 0, 2) << 2;
    // Reaching 23:00 does not reset anything by itself: the stamps go on from 10799000 to
    // 10800000.
    QTest::newRow("evening") << QTime(20, 0, 0) << QTime(22, 59, 59) << QTime(23, 0, 0) << 2;
    // A curve that fell silent before 23:00 does not carry yesterday's samples into the new day.
    QTest::newRow("silent in the last hour") << QTime(10, 0, 0) << QTime(22, 59, 0) << QTime(0, 0, 1) << 1;
}

void TestChartDynamic::midnightReset()
{
    QFETCH(QTime, start);
    QFETCH(QTime, last);
    QFETCH(QTime, next);
    QFETCH(int, left);
    TClockGuard oClock(start);
    CDynamicLineChart oChart(nullptr, parameter(2), false);
    const double af64Values[2] = {1, 2};
    oChart.addValues(af64Values, last, 2);
    oChart.addValues(af64Values, next, 2);
    QCOMPARE(oChart.curveData(0).m_oTime.size(), left);
    QCOMPARE(oChart.curveData(1).m_oTime.size(), left);
    // The start time is not moved by the reset. New stamps stay relative to it and are negative
    // when the chart was started before midnight.
    QCOMPARE(oChart.curveData(0).m_oTime.last(), double(start.msecsTo(next)));
}

void TestChartDynamic::midnightPerCurve()
{
    // Curve 0 had no value at 23:59:59; curve 1 had. Each is reset by its own last sample.
    TClockGuard oClock(QTime(23, 0, 0));
    CDynamicLineChart oChart(nullptr, parameter(2), false);
    const double af64Both[2] = {1, 2};
    const double af64SecondOnly[2] = {g_f64NaN, 2};
    oChart.addValues(af64Both, QTime(23, 59, 58), 2);
    oChart.addValues(af64SecondOnly, QTime(23, 59, 59), 2);
    // Curve 0 has to be emptied although this call brings it no value; otherwise yesterday's
    // sample would remain until its next reading.
    oChart.addValues(af64SecondOnly, QTime(0, 0, 1), 2);
    // Curve 0's last sample (23:59:58) is from yesterday: emptied, and no new value arrived.
    QVERIFY(oChart.curveData(0).m_oTime.isEmpty());
    QCOMPARE(oChart.curveData(1).m_oTime.size(), 1);
    // Curve 0 starts the new day with its next value.
    oChart.addValues(af64Both, QTime(0, 0, 2), 2);
    QCOMPARE(oChart.curveData(0).m_oTime.size(), 1);
    QCOMPARE(oChart.curveData(1).m_oTime.size(), 2);
}

void TestChartDynamic::curveNames()
{
    TClockGuard oClock(QTime(10, 0, 0));
    CLineChartParameter oParameter = parameter(3, true);
    // Both lists are shorter than the curve count on purpose. A curve without a name gets the
    // default name and its number counted from one, and a curve without a visibility entry is
    // shown.
    oParameter.m_oNames = {QStringLiteral("Speed")};
    oParameter.m_oVisible = {true, false};
    CDynamicLineChart oChart(nullptr, oParameter, false);
    QCOMPARE(oChart.curveData(0).m_poCurve->title().text(), QStringLiteral("Speed"));
    QCOMPARE(oChart.curveData(2).m_poCurve->title().text(), QStringLiteral("Cylinder 3"));
    QVERIFY(oChart.curveData(0).m_poCurve->isVisible());
    QVERIFY(!oChart.curveData(1).m_poCurve->isVisible());
    QVERIFY(oChart.curveData(2).m_poCurve->isVisible());
    QCOMPARE(oChart.curveData(2).m_poCurve->pen().color(), CLineChart::getColor(2, false));
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{true, false, true}));
}

void TestChartDynamic::visibility()
{
    TClockGuard oClock(QTime(10, 0, 0));
    CDynamicLineChart oChart(nullptr, parameter(3, true, true), false);
    oChart.show();
    // The clicks below go to real legend widgets, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&oChart));
    // With the "All" entry enabled, index 0 belongs to it and curve i sits at index i + 1. It
    // starts unchecked even though the three curves are visible.
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{false, true, true, true}));

    QwtLegend* poLegend = qobject_cast<QwtLegend*>(oChart.legend());
    QVERIFY(poLegend);
    // Goes from a plot item to its legend label through the item info that Qwt uses as the key.
    // The same route serves curves and the "All" entry.
    auto label = [&](QwtPlotItem* a_poItem) {
        return qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(oChart.itemToInfo(a_poItem)));
    };
    // Checking "All" checks it; unchecking it hides every curve.
    QTest::mouseClick(label(oChart.legendDummy()), Qt::LeftButton);
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{true, true, true, true}));
    QTest::mouseClick(label(oChart.legendDummy()), Qt::LeftButton);
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{false, false, false, false}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!oChart.curveData(i).m_poCurve->isVisible());
    // Shows curve 1 alone, at index 2 of the list; the "All" entry stays unchecked.
    QTest::mouseClick(label(oChart.curveData(1).m_poCurve), Qt::LeftButton);
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{false, false, true, false}));
    QVERIFY(oChart.curveData(1).m_poCurve->isVisible());

    // Another chart's "All" entry is ignored.
    CLegendDummy oForeign(nullptr);
    oChart.showCurve(&oForeign, true);
    QCOMPARE(oChart.getVisibility(), (QVector<bool>{false, false, true, false}));

    CDynamicLineChart oPlain(nullptr, parameter(2), false);
    // Without a legend the visibility list is empty, yet setAllVisible still acts on the curves.
    QVERIFY(oPlain.getVisibility().isEmpty());
    oPlain.setAllVisible(false);
    QVERIFY(!oPlain.curveData(0).m_poCurve->isVisible());
}

void TestChartDynamic::nightMode_data()
{
    QTest::addColumn<bool>("panelNight");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false << true << false;
    QTest::newRow("night") << true << true << true;
    QTest::newRow("night, not followed") << true << false << false;
}

void TestChartDynamic::nightMode()
{
    QFETCH(bool, panelNight);
    QFETCH(bool, follow);
    QFETCH(bool, night);
    TClockGuard oClock(QTime(10, 0, 0));
    // Has to be set before the chart is built, because the constructor reads the mode.
    setNightModeSource([panelNight]() { return panelNight; });
    CDynamicLineChart oChart(nullptr, parameter(2), follow);
    // The source is shared by the whole program. It is cleared before the first check because a
    // failing QCOMPARE or QVERIFY returns at once and would leave it set for later tests. It also
    // shows that the chart keeps the mode it was built with.
    setNightModeSource(nullptr);
    QVERIFY(!isNightMode());

    QCOMPARE(oChart.isNight(), night);
    QCOMPARE(oChart.curveData(1).m_poCurve->pen().color(), CLineChart::getColor(1, night));
    QCOMPARE(oChart.curveData(1).m_poCurve->pen().widthF(), 2.0);
    QVERIFY(oChart.styleSheet().contains(night ? QStringLiteral("#202020") : QStringLiteral("#c8c8c8")));
    QVERIFY(oChart.styleSheet().contains(night ? QStringLiteral("color:white") : QStringLiteral("color:black")));
}

void TestChartDynamic::refreshTimer()
{
    TClockGuard oClock(QTime(10, 0, 0));
    CLineChartParameter oParameter = parameter(1);
    oParameter.m_iRefreshInterval = 5000;
    oParameter.m_iTimeWindow = 600000;
    CDynamicLineChart oChart(nullptr, oParameter, false);
    QVERIFY(oChart.refreshTimer().isActive());
    QVERIFY(!oChart.refreshTimer().isSingleShot());
    QCOMPARE(oChart.refreshTimer().interval(), 5000);
    oChart.updateAxes();
    // The clock still stands at the start time, so now is 0: the axis ends at -1000 and begins
    // 600000 earlier, at -601000.
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::xBottom).lowerBound(), -601000.0);
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::xBottom).upperBound(), -1000.0);
}

void TestChartDynamic::timeTicksDistinct_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("window");
    // Starting a fraction past the second means that round axis values are not whole seconds of
    // the day. For this row a tick at -1250 is 13:59:59 exactly, while one at -1000 is not.
    QTest::newRow("3 s") << QTime(14, 0, 0, 250) << 3000;
    QTest::newRow("7 s") << QTime(14, 0, 0, 730) << 7000;
    QTest::newRow("2 min") << QTime(14, 0, 0, 499) << 120000;
    QTest::newRow("10 min") << QTime(9, 59, 59, 999) << 600000;
    // The axis begins 121 s before now, at 23:58:29.100, so the labels run across midnight.
    QTest::newRow("over midnight") << QTime(0, 0, 30, 100) << 120000;
}

void TestChartDynamic::timeTicksDistinct()
{
    QFETCH(QTime, now);
    QFETCH(int, window);
    TClockGuard oGuard(now);
    CLineChartParameter oParameter = parameter(1);
    oParameter.m_iTimeWindow = window;
    CDynamicLineChart oChart(nullptr, oParameter, false);
    // At construction and after the window moved on by a part of a second.
    for (int iTick = 0; iTick < 2; ++iTick) {
        oChart.updateAxes();
        QStringList oLabels;
        for (double f64Tick : oChart.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick)) {
            const QString oLabel = oChart.axisScaleDraw(QwtPlot::xBottom)->label(f64Tick).text();
            // Labels show whole seconds, so two ticks within the same second would read alike.
            QVERIFY2(!oLabels.contains(oLabel), qPrintable(oLabel + QStringLiteral(" twice")));
            oLabels << oLabel;
            // Each major tick has to fall on a full second of the day, otherwise its label would
            // name a time slightly off its position.
            QCOMPARE(oChart.startTime().addMSecs(int(f64Tick)).msec(), 0);
        }
        // Guards against an axis with no tick or a single one, which would pass the check for
        // repeated labels without proving anything.
        QVERIFY2(oLabels.size() >= 2, qPrintable(oLabels.join(QLatin1Char('|'))));
        // 1370 ms is not a whole number of seconds, so the second pass meets another fraction:
        // 14:00:00.250 becomes 14:00:01.620, and ticks that merely moved along with the window
        // would miss the full seconds.
        oGuard.m_oClock.setDateTime(oGuard.m_oClock.currentDateTime().addMSecs(1370));
        oChart.onTimeout();
    }
}

QTEST_MAIN(TestChartDynamic)
#include "tst_chart_dynamic.moc"
