// Curve data levels, weeding, the gap-aware curve and the line chart.
#include "chartstyle.h"
#include "distanceweedingfitter.h"
#include "gallerychart.h"
#include "gallerycheck.h"
#include "legenddummy.h"
#include "linechart.h"
#include "plotcurvenan.h"
#include "scalablepointarray.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_point_data.h>
#include <qwt_scale_div.h>

#include <QtTest>

#include <cmath>
#include <limits>

using namespace NChart;

namespace {
// Builds evenly spaced values: ramp(31, 1000.0) runs from 0 to 30000, which the tests use as 30 s
// in milliseconds. The last value is start + (count - 1) * step, and a count of 0 gives an empty
// vector.
QVector<double> ramp(int a_iCount, double a_f64Step, double a_f64Start = 0.0)
{
    QVector<double> oValues;
    for (int i = 0; i < a_iCount; ++i)
        oValues.append(a_f64Start + i * a_f64Step);
    return oValues;
}

QwtInterval shown(QwtPlot& a_oPlot, int a_iAxis)
{
    // Qwt recomputes a changed scale in updateAxes(); without this call the division of the last
    // update would be read.
    a_oPlot.updateAxes();
    return a_oPlot.axisScaleDiv(a_iAxis).interval();
}

QwtLegendLabel* legendLabel(QwtPlot& a_oPlot, QwtPlotItem* a_poItem)
{
    // Gives null when the plot has no legend, when the legend is of another class or when the item
    // has no label in it, so callers can check one pointer.
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(a_oPlot.legend());
    return poLegend ? qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(a_oPlot.itemToInfo(a_poItem))) : nullptr;
}
} // namespace

// The tests go from the parts to the whole: first the weeding of points, the levels of detail and
// the curve with gaps, each without a chart, then the line chart that puts levels, zoom, legend
// and time axis together.
class TestChartCurves : public QObject
{
    Q_OBJECT
private slots:
    void weeding_data();
    void weeding();
    void levelBoundaries_data();
    void levelBoundaries();
    void pointArrayLevels();
    void pointArrayUnequalLengths();
    void pointArrayRangeRules_data();
    void pointArrayRangeRules();
    void nanCurveRuns_data();
    void nanCurveRuns();
    void nanCurveBoundingRect_data();
    void nanCurveBoundingRect();
    void nanCurveDrawsGaps();

    void valueAxisLimits_data();
    void valueAxisLimits();
    void colours();
    void legibleShades();
    void rangeWidening_data();
    void rangeWidening();
    void zoomSlots();
    void zoomPicksLevel();
    void drawsAcrossViewEdges_data();
    void drawsAcrossViewEdges();
    void loneSampleIsDrawn();
    void legendAll();
    void noLegend();
    void timeLabel();
    void timeTicksDistinct_data();
    void timeTicksDistinct();
};

void TestChartCurves::weeding_data()
{
    // A point stays if it is farther than xDistance in x or farther than yDistance in y from the
    // last point that stayed. The first point always stays.
    QTest::addColumn<double>("xDistance");
    QTest::addColumn<double>("yDistance");
    QTest::addColumn<QPolygonF>("input");
    QTest::addColumn<QPolygonF>("expected");

    QTest::newRow("empty") << 5000.0 << 1.0 << QPolygonF() << QPolygonF();
    QTest::newRow("single") << 5000.0 << 1.0 << QPolygonF(QVector<QPointF>{QPointF(3, 4)}) << QPolygonF(QVector<QPointF>{QPointF(3, 4)});
    // (1000, 0.5) is too near to (0, 0) in both directions and goes. (6000, 0.5) stays by its x
    // distance of 6000. (6500, 2) is then measured from that point: 500 in x is too little, but
    // 1.5 in y is enough.
    QTest::newRow("x and y rules")
        << 5000.0 << 1.0 << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1000, 0.5), QPointF(6000, 0.5), QPointF(6500, 2)})
        << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(6000, 0.5), QPointF(6500, 2)});
    // Both comparisons are strict: (5000, 1) lies exactly on the two distances and goes, while
    // 5001 passes.
    QTest::newRow("equal distance does not stay")
        << 5000.0 << 1.0 << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(5000, 1), QPointF(5001, 0)})
        << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(5001, 0)});
    // The end of a curve gets no special treatment, so a weeded curve may stop before the last
    // sample.
    QTest::newRow("last point only when it passes")
        << 5000.0 << 1.0 << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(100, 0.2), QPointF(200, 0.1)})
        << QPolygonF(QVector<QPointF>{QPointF(0, 0)});
    // The y distance is taken without its sign: from 5 to 3.5 is 1.5 and passes. The next point is
    // compared with 3.5, not with 5, and its 0.5 is too little.
    QTest::newRow("drop in y counts")
        << 5000.0 << 1.0 << QPolygonF(QVector<QPointF>{QPointF(0, 5), QPointF(10, 3.5), QPointF(20, 3)})
        << QPolygonF(QVector<QPointF>{QPointF(0, 5), QPointF(10, 3.5)});
    // A distance of 0 is greater than -1, so equal points stay as well. The point array relies on
    // this for inverted axes.
    QTest::newRow("negative distance keeps all")
        << 5000.0 << -1.0 << QPolygonF(QVector<QPointF>{QPointF(0, 1), QPointF(1, 1), QPointF(2, 1)})
        << QPolygonF(QVector<QPointF>{QPointF(0, 1), QPointF(1, 1), QPointF(2, 1)});
}

void TestChartCurves::weeding()
{
    QFETCH(double, xDistance);
    QFETCH(double, yDistance);
    QFETCH(QPolygonF, input);
    QFETCH(QPolygonF, expected);
    const CDistanceWeedingFitter oFitter(xDistance, yDistance);
    QCOMPARE(oFitter.fitCurve(input), expected);
}

void TestChartCurves::levelBoundaries_data()
{
    // The width of the view in milliseconds picks the level, from 0 with all samples to 3 with the
    // fewest. The limits do not treat equality alike: exactly one minute still belongs to the
    // finer level 0, while exactly one hour and exactly 48 hours already belong to the coarser
    // level.
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("level");
    QTest::newRow("30 s") << 30000.0 << 0;
    QTest::newRow("exactly 1 min") << 60000.0 << 0;
    QTest::newRow("just over 1 min") << 60000.5 << 1;
    QTest::newRow("just under 1 h") << 3599999.0 << 1;
    QTest::newRow("exactly 1 h") << 3600000.0 << 2;
    QTest::newRow("2 h") << 7200000.0 << 2;
    QTest::newRow("just under 48 h") << 172799999.0 << 2;
    QTest::newRow("exactly 48 h") << 172800000.0 << 3;
    QTest::newRow("a week") << 604800000.0 << 3;
}

void TestChartCurves::levelBoundaries()
{
    QFETCH(double, width);
    QFETCH(int, level);
    CScalablePointArray oArray(ramp(31, 1000.0), ramp(31, 1.0), 0.0f);
    // The view starts at 1000 and not at 0, so a level chosen by the right edge instead of the
    // width would fail: 60000 wide ends at 61000 and must still be level 0. The data stays 30 s
    // long in all rows, so its length has no say here.
    oArray.setRectOfInterest(QRectF(1000.0, 0.0, width, 10.0));
    QCOMPARE(oArray.level(), level);
    // The samples handed to Qwt must be those of the chosen level.
    QCOMPARE(int(oArray.size()), oArray.levelPoints(level).size());
}

void TestChartCurves::pointArrayLevels()
{
    // 30 s of data: level 0 right after construction.
    CScalablePointArray oArray(ramp(31, 1000.0), ramp(31, 1.0), 100.0f);
    QCOMPARE(oArray.level(), 0);
    QCOMPARE(int(oArray.size()), 31);
    QCOMPARE(oArray.sample(30), QPointF(30000.0, 30.0));

    // Two hours of 1 Hz samples rising by 0.01 per second on a 0..100 axis.
    const int iCount = 7201;
    CScalablePointArray oLong(ramp(iCount, 1000.0), ramp(iCount, 0.01), 100.0f);
    // Before any view is set, the level follows the span of the data: 7200 s is two hours and
    // falls into level 2.
    QCOMPARE(oLong.level(), 2);
    // Level 1: y step 5 is reached every 500 s, x step 5 s wins: every 6th sample.
    QCOMPARE(oLong.levelPoints(1).size(), 1201);
    // Level 2: every 31st sample (x distance 30 s), level 3 every 61st.
    QCOMPARE(oLong.levelPoints(2).size(), 233);
    // 7200 / 61 gives 118 whole steps and so 119 points, the last of them being sample 7198.
    QCOMPARE(oLong.levelPoints(3).size(), 119);

    // The served samples and the bounding rectangle follow the level.
    oLong.setRectOfInterest(QRectF(0, 0, 60000, 100));
    QCOMPARE(oLong.level(), 0);
    QCOMPARE(int(oLong.size()), iCount);
    QCOMPARE(oLong.boundingRect().right(), 7200000.0);
    oLong.setRectOfInterest(QRectF(0, 0, 200000000, 100));
    QCOMPARE(oLong.level(), 3);
    QCOMPARE(int(oLong.size()), 119);
    // The last kept sample is at 7198000 ms while the data ends at 7200000. At a coarse level the
    // bounding rectangle is therefore slightly narrower than the recording, and code that needs
    // the full range must not take it from here.
    QCOMPARE(oLong.boundingRect().right(), oLong.levelPoints(3).last().x());
}

void TestChartCurves::pointArrayUnequalLengths()
{
    // Samples are pairs, so the longer vector is cut to the length of the shorter one, whichever
    // of the two it is.
    CScalablePointArray oArray({0, 1000, 2000, 3000}, {5, 6}, 0.0f);
    QCOMPARE(int(oArray.size()), 2);
    CScalablePointArray oOther({0, 1000}, {5, 6, 7, 8}, 0.0f);
    QCOMPARE(int(oOther.size()), 2);
    QCOMPARE(oOther.sample(1), QPointF(1000, 6));
    CScalablePointArray oEmpty({}, {}, 0.0f);
    QCOMPARE(int(oEmpty.size()), 0);
    // An empty array must still answer with a level and a size, as a chart may hold a curve
    // without samples.
    QCOMPARE(oEmpty.level(), 0);
}

void TestChartCurves::pointArrayRangeRules_data()
{
    // The range scales the y distance of each level: 0.05 of it for level 1 and 0.2 of it for
    // level 3. A range of 0 stands for the range of the values themselves. The time distances are
    // 5 s and 60 s.
    QTest::addColumn<float>("range");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<int>("level1");
    QTest::addColumn<int>("level3");

    // 600 samples one second apart (10 min).
    QVector<double> oConstant(600, 7.0);
    QVector<double> oNoisy;
    for (int i = 0; i < 600; ++i)
        oNoisy.append(i % 2 ? 0.0 : 0.3);
    // Negative range (inverted axis): every point stays in every level.
    QTest::newRow("negative range") << -20.0f << oConstant << 600 << 600;
    // Range 0 with constant values: only time lets points stay (every 6th, every 61st sample).
    QTest::newRow("flat, own range") << 0.0f << oConstant << 100 << 10;
    // Own range 0.3: 0.05 x 0.3 and 0.2 x 0.3 are below the step 0.3, so every alternating point stays.
    QTest::newRow("noisy, own range") << 0.0f << oNoisy << 600 << 600;
    // Axis range 100: the noise is far below the distances.
    QTest::newRow("noisy, axis range") << 100.0f << oNoisy << 100 << 10;
}

void TestChartCurves::pointArrayRangeRules()
{
    QFETCH(float, range);
    QFETCH(QVector<double>, y);
    QFETCH(int, level1);
    QFETCH(int, level3);
    CScalablePointArray oArray(ramp(y.size(), 1000.0), y, range);
    QCOMPARE(oArray.levelPoints(1).size(), level1);
    QCOMPARE(oArray.levelPoints(3).size(), level3);
}

void TestChartCurves::nanCurveRuns_data()
{
    const double n = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using TRuns = QVector<QPair<int, int>>;
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // A run is a pair of first and last index, both included, of samples with finite y. Indices
    // count from the start of the data even when a sub-range is asked for.
    QTest::addColumn<TRuns>("runs");

    // With to = -1 the search goes on to the last sample. A lone finite sample forms a run whose
    // two ends are equal, so it is not lost between two gaps.
    QTest::newRow("single and pair") << QVector<double>{1, n, 2, 3, n} << 0 << -1 << TRuns{{0, 0}, {2, 3}};
    QTest::newRow("all finite") << QVector<double>{1, 2, 3} << 0 << -1 << TRuns{{0, 2}};
    QTest::newRow("all missing") << QVector<double>{n, n} << 0 << -1 << TRuns{};
    QTest::newRow("infinite breaks too") << QVector<double>{1, inf, 2, -inf, 3} << 0 << -1
                                         << TRuns{{0, 0}, {2, 2}, {4, 4}};
    // Sample 6 is finite but lies beyond the sub-range 1 to 5, so the second run ends at 5. The
    // gap at 0 is not looked at.
    QTest::newRow("leading gap, sub-range") << QVector<double>{n, 1, 2, n, 4, 5, 6} << 1 << 5
                                            << TRuns{{1, 2}, {4, 5}};
}

void TestChartCurves::nanCurveRuns()
{
    QFETCH(QVector<double>, y);
    QFETCH(int, from);
    QFETCH(int, to);
    using TRuns = QVector<QPair<int, int>>;
    // The alias is needed here: the comma inside QPair<int, int> would split the macro's argument
    // in two.
    QFETCH(TRuns, runs);
    QwtPointArrayData oData(ramp(y.size(), 1.0), y);
    QCOMPARE(CPlotCurveNaN::finiteRuns(oData, from, to), runs);
}

void TestChartCurves::nanCurveBoundingRect_data()
{
    const double n = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::newRow("gaps ignored") << QVector<double>{1, n, 2, 3, n} << 1.0 << 3.0;
    // With negative values throughout, a maximum that began its search at 0 would give 0 instead
    // of -2.
    QTest::newRow("all negative") << QVector<double>{-5, -2, n, -9} << -9.0 << -2.0;
}

void TestChartCurves::nanCurveBoundingRect()
{
    QFETCH(QVector<double>, y);
    QFETCH(double, top);
    QFETCH(double, bottom);
    CPlotCurveNaN oCurve;
    oCurve.setSamples(ramp(y.size(), 10.0, 5.0), y);
    const QRectF oRect = oCurve.boundingRect();
    // In plot coordinates the rectangle's top is the smallest y and its bottom the largest, the
    // reverse of what the names suggest on a chart.
    QCOMPARE(oRect.top(), top);
    QCOMPARE(oRect.bottom(), bottom);
    QCOMPARE(oRect.left(), 5.0);
    // Samples without a value still count for the x range: in the first row the last y is missing,
    // yet the right edge is at 5 + 10 * 4 = 45. A gap at the end of a recording thus keeps its
    // place on the time axis.
    QCOMPARE(oRect.right(), 5.0 + 10.0 * (y.size() - 1));

    CPlotCurveNaN oEmpty;
    const double f64Max = std::numeric_limits<double>::max();
    // Width and height are negative, so the rectangle is not valid and cannot be taken for a point
    // at the origin.
    QCOMPARE(oEmpty.boundingRect(), QRectF(f64Max, f64Max, -f64Max, -f64Max));
}

void TestChartCurves::nanCurveDrawsGaps()
{
    // Drawn on a plot: the column between two runs stays empty, the columns inside a run are painted.
    const double n = std::numeric_limits<double>::quiet_NaN();
    QwtPlot oPlot;
    oPlot.setCanvasBackground(Qt::white);
    // With both axes off the canvas takes up the plot, and the x scale of 0 to 4 spreads over its
    // full width. The column formula below depends on that.
    oPlot.enableAxis(QwtPlot::yLeft, false);
    oPlot.enableAxis(QwtPlot::xBottom, false);
    oPlot.setAxisScale(QwtPlot::xBottom, 0, 4);
    oPlot.setAxisScale(QwtPlot::yLeft, 0, 2);
    CPlotCurveNaN* poCurve = new CPlotCurveNaN(QStringLiteral("NOx"));
    poCurve->setPen(QPen(Qt::black, 3));
    // The missing value at x = 2 leaves the runs 0 to 1 and 3 to 4, with nothing to be drawn
    // between 1 and 3.
    poCurve->setSamples(QVector<double>{0, 1, 2, 3, 4}, QVector<double>{1, 1, n, 1, 1});
    // The plot deletes the items attached to it, so the curve needs no delete here.
    poCurve->attach(&oPlot);
    oPlot.resize(400, 200);
    oPlot.replot();
    const QImage oImage = oPlot.canvas()->grab().toImage();
    const auto darkInColumn = [&](double a_f64X) {
        // Maps x to a column: 2.0 lands in the middle, far enough from the runs' ends at 1 and 3
        // that the width of the pen cannot reach it.
        const int iX = int(a_f64X / 4.0 * (oImage.width() - 1));
        for (int y = 0; y < oImage.height(); ++y)
            if (qGray(oImage.pixel(iX, y)) < 128)
                return true;
        return false;
    };
    QVERIFY(darkInColumn(0.5));
    QVERIFY(!darkInColumn(2.0));
    QVERIFY(darkInColumn(3.5));
}

void TestChartCurves::valueAxisLimits_data()
{
    // Equal limits of 0 ask for automatic scaling. A minimum above the maximum is not swapped but
    // turns the axis upside down, with 20 at its lower end.
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("fixed") << 0 << 100 << false << 0.0 << 100.0;
    QTest::newRow("automatic") << 0 << 0 << true << 0.0 << 0.0;
    QTest::newRow("inverted") << 20 << 0 << false << 20.0 << 0.0;
}

void TestChartCurves::valueAxisLimits()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, autoScale);
    QFETCH(double, lower);
    QFETCH(double, upper);
    CLineChart oChart(nullptr, true, qint16(min), qint16(max));
    oChart.addCurve(0, ramp(11, 1000.0), ramp(11, 1.0, 3.0), QStringLiteral("a"), CLineChart::getPen(0, false));

    const auto check = [&]() {
        QCOMPARE(oChart.axisAutoScale(QwtPlot::yLeft), autoScale);
        // shown() also updates the axes, so it has to come before the bounds are read in the other
        // branch.
        const QwtInterval oShown = shown(oChart, QwtPlot::yLeft);
        if (autoScale) {
            // Scaled to the curve's values 3..13.
            QVERIFY(oShown.minValue() <= 3.0 && oShown.maxValue() >= 13.0);
            QVERIFY(oShown.maxValue() < 100.0);
        } else {
            // Lower and upper bound keep the direction of the scale; for the inverted axis they
            // are 20 and 0, in this order.
            QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).lowerBound(), lower);
            QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).upperBound(), upper);
        }
    };
    check();
    // Panning or a stray scale change is undone by every zoom slot.
    oChart.setAxisScale(QwtPlot::yLeft, -50, 50);
    oChart.zoomIn();
    check();
    oChart.setAxisScale(QwtPlot::yLeft, -50, 50);
    oChart.zoomOut();
    check();
    oChart.setAxisScale(QwtPlot::yLeft, -50, 50);
    oChart.zoomToDefault();
    check();
}

// Two palettes of 25 colours, one per mode, that repeat after 25 curves: within a palette every two colours are
// at least the gallery check's distance apart, and each stands out 3:1 on its canvas (by day the grey live canvas
// and the white recorded one).
void TestChartCurves::colours()
{
    QCOMPARE(NChart::m_iCURVE_COLOURS, 25);
    for (const bool bNight : {false, true}) {
        // The index wraps at 25, so 25 gives colour 0 and 49 gives colour 24. A chart with more
        // curves than that shows colours twice.
        QCOMPARE(CLineChart::getColor(25, bNight), CLineChart::getColor(0, bNight));
        QCOMPARE(CLineChart::getColor(49, bNight), CLineChart::getColor(24, bNight));
        const QList<QColor> oCanvases = bNight ? QList<QColor>{NChart::canvasColour(true)}
                                               : QList<QColor>{NChart::canvasColour(false), QColor(Qt::white)};
        for (int i = 0; i < NChart::m_iCURVE_COLOURS; ++i) {
            const QColor oColour = CLineChart::getColor(quint8(i), bNight);
            // The same curve number must not give the same colour in both modes, so each mode has
            // shades of its own.
            QVERIFY(oColour != CLineChart::getColor(quint8(i), !bNight));
            for (const QColor& roCanvas : oCanvases)
                QVERIFY2(NGallery::contrastRatio(oColour, roCanvas) >= NGallery::g_dCURVE_CONTRAST,
                         qPrintable(oColour.name() + " on " + roCanvas.name()));
            // Comparing with the smaller indices alone takes each pair once, which makes 300 pairs
            // per mode.
            for (int j = 0; j < i; ++j)
                QVERIFY2(NGallery::ciede2000(oColour, CLineChart::getColor(quint8(j), bNight))
                             >= NGallery::g_dCURVE_DISTANCE,
                         qPrintable(QStringLiteral("%1 / %2").arg(i).arg(j)));
        }
    }
    const QPen oPen = CLineChart::getPen(21, true);
    QCOMPARE(oPen.color(), CLineChart::getColor(21, true));
    QCOMPARE(oPen.width(), 2);
    QCOMPARE(oPen.style(), Qt::SolidLine);
}

// A page's own colour keeps its hue and takes the shade that stands out on the canvas.
void TestChartCurves::legibleShades()
{
    // Pure blue already stands out on white and must come back unchanged; a colour is altered only
    // where it has to be.
    QCOMPARE(NChart::legibleOn(QColor(0, 0, 255), Qt::white), QColor(0, 0, 255));
    for (const QColor& roCanvas : {QColor(Qt::white), NChart::canvasColour(true)}) {
        for (const QColor& roColour : {QColor(Qt::green), QColor(Qt::yellow), QColor(Qt::blue), QColor(Qt::red)}) {
            const QColor oShade = NChart::legibleOn(roColour, roCanvas);
            QVERIFY2(NGallery::contrastRatio(oShade, roCanvas) >= 3.0, qPrintable(oShade.name()));
            // Yellow on white, for example, has almost no contrast and must become darker, but it
            // has to remain recognisable as yellow.
            QCOMPARE(oShade.hue(), roColour.hue());
        }
    }
}

void TestChartCurves::rangeWidening_data()
{
    QTest::addColumn<QVector<double>>("first");
    QTest::addColumn<QVector<double>>("second");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The second curve begins earlier and ends later: both ends widen.
    QTest::newRow("both ends") << QVector<double>{1000, 5000} << QVector<double>{0, 9000} << 0.0 << 9000.0;
    QTest::newRow("lower end") << QVector<double>{1000, 5000} << QVector<double>{500, 3000} << 500.0 << 5000.0;
    QTest::newRow("upper end") << QVector<double>{1000, 5000} << QVector<double>{2000, 7000} << 1000.0 << 7000.0;
    QTest::newRow("inside") << QVector<double>{1000, 5000} << QVector<double>{2000, 3000} << 1000.0 << 5000.0;
    // An empty curve has no ends of its own and must not pull the range towards 0.
    QTest::newRow("second empty") << QVector<double>{1000, 5000} << QVector<double>{} << 1000.0 << 5000.0;
    // With an empty first curve the lower end is 0 and not 2000, where the first sample lies.
    QTest::newRow("first empty") << QVector<double>{} << QVector<double>{2000, 3000} << 0.0 << 3000.0;
}

void TestChartCurves::rangeWidening()
{
    QFETCH(QVector<double>, first);
    QFETCH(QVector<double>, second);
    QFETCH(double, min);
    QFETCH(double, max);
    CLineChart oChart(nullptr, false, 0, 100);
    // Both curves are given the same start time, so their x values count from the same moment and
    // can be compared directly.
    oChart.addCurve(1700000000000, first, QVector<double>(first.size(), 1.0), QStringLiteral("a"),
                    CLineChart::getPen(0, false));
    oChart.addCurve(1700000000000, second, QVector<double>(second.size(), 2.0), QStringLiteral("b"),
                    CLineChart::getPen(1, false));
    // A curve without samples is still added and counted, which keeps its place in the list.
    QCOMPARE(oChart.curves().size(), 2);
    QCOMPARE(oChart.fullRangeMin(), min);
    QCOMPARE(oChart.fullRangeMax(), max);
    // The view is moved away first, so that zoomToDefault() has to restore the full range and
    // cannot pass by leaving things as they are.
    oChart.zoomIn();
    oChart.zoomToDefault();
    const QwtInterval oShown = shown(oChart, QwtPlot::xBottom);
    QCOMPARE(oShown.minValue(), min);
    QCOMPARE(oShown.maxValue(), max);
}

void TestChartCurves::zoomSlots()
{
    CLineChart oChart(nullptr, false, 0, 100);
    oChart.zoomIn();
    // Zooming in halves the width around the centre: 0 to 100 loses 25 on either side.
    QCOMPARE(shown(oChart, QwtPlot::xBottom), QwtInterval(25, 75));
    oChart.zoomOut();
    // Zooming out adds the whole current width on each side: 25 to 75 is 50 wide and becomes -25
    // to 125. It triples the width and so does not undo one step in; zoomToDefault() is the way
    // back to the start.
    QCOMPARE(shown(oChart, QwtPlot::xBottom), QwtInterval(-25, 125));
    oChart.zoomToDefault();
    QCOMPARE(shown(oChart, QwtPlot::xBottom), QwtInterval(0, 100));
}

void TestChartCurves::zoomPicksLevel()
{
    // Three hours of 1 Hz data: the full view serves level 2, zooming in to 42 min level 1, to under a minute
    // every sample.
    CLineChart oChart(nullptr, false, 0, 100);
    // The + 1 includes the sample at the very end, so the data spans exactly 10800000 ms.
    const int iCount = 3 * 3600 + 1;
    QVector<double> oY;
    for (int i = 0; i < iCount; ++i)
        oY.append(50.0 + 40.0 * std::sin(i / 600.0));
    oChart.addCurve(0, ramp(iCount, 1000.0), oY, QStringLiteral("a"), CLineChart::getPen(0, false));
    oChart.resize(800, 480);
    // The cast is valid because the line chart stores its samples in this class. The curve keeps
    // the object, and the same pointer is read after each zoom, which also shows that zooming
    // changes the level inside the object and does not replace it.
    auto* poData = static_cast<CScalablePointArray*>(oChart.curves().first()->data());
    QCOMPARE(poData->level(), 2);
    oChart.zoomIn();
    oChart.zoomIn();
    // Two halvings bring the view from 10800000 to 2700000 ms, less than an hour.
    QCOMPARE(poData->level(), 1);
    // Six more halvings divide by 64: 2700000 becomes about 42188 ms, which is under the minute
    // that level 0 needs.
    for (int i = 0; i < 6; ++i)
        oChart.zoomIn();
    QVERIFY(shown(oChart, QwtPlot::xBottom).width() <= 60000.0);
    QCOMPARE(poData->level(), 0);
    QCOMPARE(int(poData->size()), iCount);
    oChart.zoomToDefault();
    QCOMPARE(poData->level(), 2);
}

void TestChartCurves::drawsAcrossViewEdges_data()
{
    // The curves are level at 50, so a single row of pixels tells whether the line is there.
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // A segment whose samples both lie outside the view is still drawn across it, from edge to edge.
    QTest::newRow("between two samples") << QVector<double>{0, 10000, 20000} << QVector<double>{50, 50, 50}
                                         << 4000.0 << 6000.0;
    QTest::newRow("view at the end") << QVector<double>{0, 1000, 2000, 3000} << QVector<double>{50, 50, 50, 50}
                                     << 2500.0 << 2900.0;
    // Samples out of time order are drawn in full.
    QTest::newRow("unordered") << QVector<double>{0, 10000, 5000, 20000} << QVector<double>{50, 50, 50, 50}
                               << 6000.0 << 9000.0;
}

void TestChartCurves::drawsAcrossViewEdges()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(double, from);
    QFETCH(double, to);
    CLineChart oChart(nullptr, false, 0, 100);
    oChart.addCurve(0, x, y, QStringLiteral("a"), QPen(Qt::black, 3));
    // The view is set directly on the axis, as the rows need limits that the zoom steps would not
    // hit.
    oChart.setAxisScale(QwtPlot::xBottom, from, to);
    oChart.resize(400, 300);
    oChart.replot();
    const QImage oImage = oChart.canvas()->grab().toImage();
    const int iY = int(oChart.canvasMap(QwtPlot::yLeft).transform(50));
    // The outer columns are a few pixels inside the canvas, clear of its border, and still show
    // whether the line reaches the edges.
    for (int iX : {3, oImage.width() / 2, oImage.width() - 4})
        QVERIFY2(qGray(oImage.pixel(iX, iY)) < 128, qPrintable(QString::number(iX)));
}

// A recording that held one value (a speed that never left its band) has one sample: it shows as a mark, not as
// an empty chart.
void TestChartCurves::loneSampleIsDrawn()
{
    CLineChart oChart(nullptr, false, 0, 100);
    // The white background makes sure that dark pixels come from what is drawn on it.
    oChart.setCanvasBackground(Qt::white);
    oChart.addCurve(0, {5000}, {50}, QStringLiteral("a"), QPen(Qt::black, 3));
    oChart.resize(400, 300);
    oChart.replot();
    const QImage oImage = oChart.canvas()->grab().toImage();
    int iDark = 0;
    for (int iY = 0; iY < oImage.height(); ++iY)
        for (int iX = 0; iX < oImage.width(); ++iX)
            iDark += qGray(oImage.pixel(iX, iY)) < 128 ? 1 : 0;
    // A bare dot of the 3 pixel pen would cover about 3 x 3 = 9 pixels, so 20 asks for something
    // larger that can be noticed.
    QVERIFY2(iDark >= 20, qPrintable(QString::number(iDark)));
}

void TestChartCurves::legendAll()
{
    CLineChart oChart(nullptr, true, 0, 100);
    oChart.addCurve(0, {0, 1000}, {1, 2}, QStringLiteral("a"), CLineChart::getPen(0, false));
    oChart.addCurve(0, {0, 1000}, {3, 4}, QStringLiteral("b"), CLineChart::getPen(1, false));
    oChart.addCurve(0, {0, 1000}, {5, 6}, QStringLiteral("c"), CLineChart::getPen(2, false));
    oChart.show();
    // The clicks below go to the legend's labels, which need their place on a window that is
    // really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&oChart));

    // The "All" entry has no curve behind it; a placeholder item stands in the plot so that the
    // legend gives it a label.
    QwtLegendLabel* poAll = legendLabel(oChart, oChart.legendDummy());
    QVERIFY(poAll);
    QVERIFY(poAll->isChecked());
    QCOMPARE(poAll->text().text(), QStringLiteral("All"));
    for (QwtPlotCurve* poCurve : oChart.curves()) {
        QVERIFY(poCurve->isVisible());
        // A label's check mark and its curve's visibility are two separate states, which the chart
        // has to keep equal.
        QVERIFY(legendLabel(oChart, poCurve)->isChecked());
    }

    // Unchecking "All" hides and unchecks every curve.
    QTest::mouseClick(poAll, Qt::LeftButton);
    QVERIFY(!poAll->isChecked());
    for (QwtPlotCurve* poCurve : oChart.curves()) {
        // Both states are checked again, since hiding the curves alone would leave their labels
        // looking switched on.
        QVERIFY(!poCurve->isVisible());
        QVERIFY(!legendLabel(oChart, poCurve)->isChecked());
    }
    // The "All" entry itself never hides.
    QVERIFY(oChart.legendDummy()->isVisible());

    // Checking one curve shows only that one and leaves "All" unchecked.
    QwtPlotCurve* poSecond = oChart.curves().at(1);
    QTest::mouseClick(legendLabel(oChart, poSecond), Qt::LeftButton);
    QVERIFY(poSecond->isVisible());
    QVERIFY(!oChart.curves().at(0)->isVisible());
    QVERIFY(!oChart.curves().at(2)->isVisible());
    // "All" stays unchecked while some curves are hidden, so the next click on it checks it and
    // shows them all.
    QVERIFY(!poAll->isChecked());

    // Checking "All" again shows everything.
    QTest::mouseClick(poAll, Qt::LeftButton);
    for (QwtPlotCurve* poCurve : oChart.curves())
        QVERIFY(poCurve->isVisible());
}

void TestChartCurves::noLegend()
{
    CLineChart oChart(nullptr, false, 0, 100);
    oChart.addCurve(0, {0, 1000}, {1, 2}, QStringLiteral("a"), CLineChart::getPen(0, false));
    oChart.addCurve(0, {0, 1000}, {3, 4}, QStringLiteral("b"), CLineChart::getPen(1, false));
    QVERIFY(!oChart.legend());
    QVERIFY(!oChart.legendDummy());
    // The placeholder exists for the legend alone; without one it must not turn up among the
    // plot's items either.
    for (QwtPlotItem* poItem : oChart.itemList())
        QVERIFY(!dynamic_cast<CLegendDummy*>(poItem));
    // Showing and hiding all curves works without the legend too. Called without an argument,
    // setAllVisible() shows them.
    oChart.setAllVisible(false);
    for (QwtPlotCurve* poCurve : oChart.curves())
        QVERIFY(!poCurve->isVisible());
    oChart.setAllVisible();
    for (QwtPlotCurve* poCurve : oChart.curves())
        QVERIFY(poCurve->isVisible());
}

void TestChartCurves::timeLabel()
{
    const QDateTime oStart(QDate(2024, 1, 1), QTime(0, 0, 0));
    const CLineChart::TimeScaleDraw oDraw(oStart);
    // The offset is 25 h, 1 min and 1 s, or 90061000 ms, so that day, hour, minute and second all
    // differ from the start and a field mixed up with another shows.
    const double f64Offset = ((24.0 + 1.0) * 60.0 + 1.0) * 60000.0 + 1000.0;
    QCOMPARE(oDraw.label(f64Offset).text(), QStringLiteral("01-02 01:01:01"));
    // Fractions of a millisecond are cut toward zero.
    QCOMPARE(oDraw.label(999.9).text(), QStringLiteral("01-01 00:00:00"));

    // The chart takes the first curve's start; the axis shows that curve's range.
    CLineChart oChart(nullptr, false, 0, 100);
    // The x values are offsets from the start time in milliseconds, and the axis keeps them as
    // offsets; they become clock times in the label alone.
    oChart.addCurve(oStart.toMSecsSinceEpoch(), {1000, 61000}, {1, 2}, QStringLiteral("a"),
                    CLineChart::getPen(0, false));
    const auto* poDraw = dynamic_cast<const CLineChart::TimeScaleDraw*>(oChart.axisScaleDraw(QwtPlot::xBottom));
    QVERIFY(poDraw);
    QCOMPARE(poDraw->label(f64Offset).text(), QStringLiteral("01-02 01:01:01"));
    QCOMPARE(shown(oChart, QwtPlot::xBottom), QwtInterval(1000, 61000));
}

void TestChartCurves::timeTicksDistinct_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<double>("span");
    // The rows add some milliseconds to this whole second, so that most recordings do not begin on
    // a full second. Ticks at round offsets would then miss the clock's seconds.
    const qint64 i64Whole = QDateTime(QDate(2026, 5, 4), QTime(0, 49, 8)).toMSecsSinceEpoch();
    // A recording shorter than the labels' resolution of one second, and a few seconds long: the ticks the
    // linear scale picks (every 100 or 500 ms) read the same second several times.
    QTest::newRow("0.9 s") << i64Whole + 40 << 900.0;
    // From 8.730 s to 10.330 s on the clock there are two whole seconds, 9 and 10, though the span
    // is shorter than two seconds.
    QTest::newRow("1.6 s") << i64Whole + 730 << 1600.0;
    QTest::newRow("4 s") << i64Whole + 250 << 4000.0;
    // The recording begins 1 ms before a whole second, which puts the first possible tick right
    // next to the axis's lower end.
    QTest::newRow("7.3 s") << i64Whole + 999 << 7300.0;
    QTest::newRow("2 min") << i64Whole + 120 << 120000.0;
    QTest::newRow("2 h") << i64Whole << 7200000.0;
    QTest::newRow("3 days") << i64Whole + 17 << 3 * 86400000.0;
}

void TestChartCurves::timeTicksDistinct()
{
    QFETCH(qint64, start);
    QFETCH(double, span);
    CLineChart oChart(nullptr, false, 0, 100);
    oChart.addCurve(start, {0.0, span}, {1, 2}, QStringLiteral("a"), CLineChart::getPen(0, false));
    // The full view and two steps in are checked, as ticks are chosen anew for each width: 7300 ms
    // becomes 3650 and then 1825.
    for (int iZoom = 0; iZoom < 3; ++iZoom) {
        oChart.updateAxes();
        const QwtScaleDiv oDiv = oChart.axisScaleDiv(QwtPlot::xBottom);
        const QList<double> oTicks = oDiv.ticks(QwtScaleDiv::MajorTick);
        QStringList oLabels;
        for (double f64Tick : oTicks) {
            const QString oLabel = oChart.axisScaleDraw(QwtPlot::xBottom)->label(f64Tick).text();
            // Looked up before the label is added, so a match means that an earlier tick carries
            // the same text.
            QVERIFY2(!oLabels.contains(oLabel), qPrintable(oLabel + QStringLiteral(" twice at zoom %1").arg(iZoom)));
            oLabels << oLabel;
            // On a whole second of the clock, so the label tells the tick's time.
            QCOMPARE((start + qint64(f64Tick)) % 1000, qint64(0));
        }
        // A span of two seconds or more is labelled at least twice.
        const double f64Shown = oDiv.range();
        // Any stretch of two seconds contains at least two whole seconds, so two labels are
        // possible wherever it begins. A shorter one may contain one or none, as with the 0.9 s
        // row, and is not held to it.
        QVERIFY2(f64Shown < 2000.0 || oLabels.size() >= 2, qPrintable(oLabels.join(QLatin1Char('|'))));
        oChart.zoomIn();
    }
}

QTEST_MAIN(TestChartCurves)
#include "tst_chart_curves.moc"
