/*
 * Tests the trend plot and the thinning of long curves behind it: colours, legend, mouse zoom and
 * pan, canvas frame, texts and the time axis. The static helpers build synthetic series that start
 * at g_i64START. The reduction is checked twice, point by point against the full polyline and
 * pixel by pixel against the plotting library's own curve. Expected texts rely on UTC and the US
 * English locale set once at the start, so the test that changes the time zone has to return to
 * UTC before it can fail.
 */
#include "reducedcurve.h"
#include "trendplot.h"
#include "viewertestsupport.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QProxyStyle>
#include <QtTest>

#include <cmath>
#include <ctime>

using namespace NViewerTest;

class TestViewerPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The locale set next to the zone supplies the grouping comma and decimal point in tracker
        // texts such as "1,500.00".
        useUtc();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void colorsRepeatAfterTwenty();
    void refusedCurvesTakeNoColor();
    void legendClickHidesCurveKeepingAxes();
    void zoomAndPanWithTheMouse();
    void longCurveDrawsFewPoints();
    void reductionKeepsColumnExtremes_data();
    void reductionKeepsColumnExtremes();
    void boundsPassNaNBy_data();
    void boundsPassNaNBy();
    void reducedCurveCoversTheSamePixels_data();
    void reducedCurveCoversTheSamePixels();
    void zoomBaseIsTheScaleOfAllCurves();
    void canvasFrameAsTheStyleDrawsIt_data();
    void canvasFrameAsTheStyleDrawsIt();
    void texts_data();
    void texts();
    void timeTicksOnRoundTimes_data();
    void timeTicksOnRoundTimes();
    void timeAxisSpansTheCanvas_data();
    void timeAxisSpansTheCanvas();

private:
    static QVector<double> times(int a_iCount, double a_f64Step = 1000.0);
    static QVector<double> values(int a_iCount, double a_f64Base);
    static QList<QwtPlotCurve*> curves(const TrendPlot& a_roPlot);
    static QVector<double> noise(int a_iCount);
    // Two curves far apart ("low" 0..9, "high" 1000..1009 over five times the time), added before the plot is shown.
    static bool showLowAndHigh(TrendPlot& a_roPlot);
    static QVector<QPair<int, int>> columnExtents(const QImage& a_roImage);
    // A curve shape by name, as the tables use them (times 10 ms apart unless the shape says otherwise).
    static void shape(const QString& a_oName, int a_iCount, QVector<double>& a_roTimes, QVector<double>& a_roValues);
    static void mouse(QWidget* a_poWidget, QEvent::Type a_eType, QPoint a_oPos, Qt::MouseButton a_eButton,
                      Qt::MouseButtons a_eButtons, Qt::KeyboardModifiers a_eModifiers = Qt::NoModifier);
};

// Times are milliseconds held as doubles, starting at g_i64START. The last one lies (count - 1)
// steps later: times(10, 5000.0) ends 45000 ms after the start.
QVector<double> TestViewerPlot::times(int a_iCount, double a_f64Step)
{
    QVector<double> oTimes;
    for (int i = 0; i < a_iCount; ++i) {
        oTimes << double(g_i64START) + i * a_f64Step;
    }
    return oTimes;
}

// "low" ends after 9000 ms and "high" after 45000 ms, so "high" alone sets the far end of both
// axes. The caller has to check the result, because the axis and legend checks need a plot that is
// laid out.
bool TestViewerPlot::showLowAndHigh(TrendPlot& a_roPlot)
{
    a_roPlot.resize(800, 500);
    a_roPlot.AddCurve(times(10), values(10, 0), QStringLiteral("low"));
    a_roPlot.AddCurve(times(10, 5000.0), values(10, 1000), QStringLiteral("high"));
    a_roPlot.show();
    return QTest::qWaitForWindowExposed(&a_roPlot);
}

// A ramp that rises by one per sample, so its highest value is base + count - 1: values(10, 1000)
// ends at 1009.
QVector<double> TestViewerPlot::values(int a_iCount, double a_f64Base)
{
    QVector<double> oValues;
    for (int i = 0; i < a_iCount; ++i) {
        oValues << a_f64Base + i;
    }
    return oValues;
}

// The tests index this list in the order the curves were added. The item list is filtered by type,
// which makes the static cast valid.
QList<QwtPlotCurve*> TestViewerPlot::curves(const TrendPlot& a_roPlot)
{
    QList<QwtPlotCurve*> oCurves;
    for (QwtPlotItem* poItem : a_roPlot.itemList(QwtPlotItem::Rtti_PlotCurve)) {
        oCurves << static_cast<QwtPlotCurve*>(poItem);
    }
    return oCurves;
}

// A signal that jumps within every pixel column, so a reduction that drops a sample shows.
QVector<double> TestViewerPlot::noise(int a_iCount)
{
    QVector<double> oValues;
    // The fixed seed gives the same series in every run, so a failing column can be reproduced.
    quint32 u32State = 12345;
    for (int i = 0; i < a_iCount; ++i) {
        u32State = u32State * 1103515245u + 12345u;
        // A slow sine of height 100, about 31400 samples to a period, plus a jump of 0.0 to 19.9
        // that changes from sample to sample. The unsigned state simply wraps on overflow.
        oValues << 100.0 * std::sin(i / 5000.0) + double((u32State >> 16) % 200) / 10.0;
    }
    return oValues;
}

// Per pixel column the first and last row drawn in the red of the first curve, (-1, -1) where none is. A pen
// thinner than a pixel on the device is blended, so shades of that red count as well.
QVector<QPair<int, int>> TestViewerPlot::columnExtents(const QImage& a_roImage)
{
    QVector<QPair<int, int>> oExtents(a_roImage.width(), qMakePair(-1, -1));
    for (int x = 0; x < a_roImage.width(); ++x) {
        for (int y = 0; y < a_roImage.height(); ++y) {
            const QColor oPixel = a_roImage.pixelColor(x, y);
            // Qt::darkRed is (128, 0, 0), so a fully covered pixel passes. Over white, a blended
            // one needs about 69 percent of the pen's colour before green and blue fall below 80.
            if (oPixel.red() >= 100 && oPixel.green() < 80 && oPixel.blue() < 80) {
                if (oExtents[x].first < 0) {
                    oExtents[x].first = y;
                }
                // Moves on with each red pixel while the first row stays: red at rows 10 and 12
                // gives (10, 12). A hole in between is not noted.
                oExtents[x].second = y;
            }
        }
    }
    return oExtents;
}

// Sends the event straight to the widget, so it has been handled when this returns. a_eButton is
// the button that caused the event, none for a move; a_eButtons are those held afterwards, so a
// release no longer lists its own.
void TestViewerPlot::mouse(QWidget* a_poWidget, QEvent::Type a_eType, QPoint a_oPos, Qt::MouseButton a_eButton,
                           Qt::MouseButtons a_eButtons, Qt::KeyboardModifiers a_eModifiers)
{
    QMouseEvent oEvent(a_eType, a_oPos, a_poWidget->mapToGlobal(a_oPos), a_eButton, a_eButtons, a_eModifiers);
    QApplication::sendEvent(a_poWidget, &oEvent);
}

void TestViewerPlot::colorsRepeatAfterTwenty()
{
    TrendPlot oPlot(nullptr);
    // One curve more than there are colours, so the curve at index 20 has to start over with the
    // colour of index 0.
    for (int i = 0; i < 21; ++i) {
        oPlot.AddCurve(times(3), values(3, i), QStringLiteral("c%1").arg(i));
    }
    const QList<QwtPlotCurve*> oCurves = curves(oPlot);
    QCOMPARE(oCurves.size(), 21);
    QCOMPARE(oCurves.at(0)->pen().color(), QColor(Qt::darkRed));
    QCOMPARE(oCurves.at(6)->pen().color(), QColor("#cd5c5c"));
    QCOMPARE(oCurves.at(19)->pen().color(), QColor(Qt::green));
    QCOMPARE(oCurves.at(20)->pen().color(), QColor(Qt::darkRed));
    QCOMPARE(oCurves.at(20)->pen().widthF(), 1.0);
    QCOMPARE(oCurves.at(20)->pen().style(), Qt::SolidLine);
    QCOMPARE(oCurves.at(20)->title().text(), QStringLiteral("c20"));
    QCOMPARE(oCurves.at(20)->dataSize(), size_t(3));
}

void TestViewerPlot::refusedCurvesTakeNoColor()
{
    TrendPlot oPlot(nullptr);
    // Ten times against nine values, then a pair of empty lists: both are refused, and the first
    // curve accepted still gets the first colour.
    oPlot.AddCurve(times(10), values(9, 0), QStringLiteral("unequal"));
    oPlot.AddCurve(QVector<double>(), QVector<double>(), QStringLiteral("empty"));
    QVERIFY(curves(oPlot).isEmpty());
    oPlot.AddCurve(times(2), values(2, 0), QStringLiteral("good"));
    QCOMPARE(curves(oPlot).size(), 1);
    QCOMPARE(curves(oPlot).first()->pen().color(), QColor(Qt::darkRed));
}

void TestViewerPlot::legendClickHidesCurveKeepingAxes()
{
    TrendPlot oPlot(nullptr);
    QVERIFY(showLowAndHigh(oPlot));
    // Taken while both curves show. If hiding "high" rescaled the axes to "low" alone, the upper
    // end of the y axis would drop from 1009 or more to about 9.
    const QwtInterval oX = oPlot.axisInterval(QwtPlot::xBottom);
    const QwtInterval oY = oPlot.axisInterval(QwtPlot::yLeft);
    QVERIFY(oY.maxValue() >= 1009);

    QwtPlotCurve* poHigh = curves(oPlot).at(1);
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(oPlot.legend());
    QVERIFY(poLegend);
    QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(oPlot.itemToInfo(poHigh)));
    QVERIFY(poLabel);
    // An unchecked label stands for a visible curve; the click checks it and hides the curve.
    QVERIFY(!poLabel->isChecked());
    QTest::mouseClick(poLabel, Qt::LeftButton);
    QVERIFY(!poHigh->isVisible());
    QCOMPARE(oPlot.axisInterval(QwtPlot::xBottom), oX);
    QCOMPARE(oPlot.axisInterval(QwtPlot::yLeft), oY);
    // The axes keep their range with autoscaling still on, so they are not frozen by the click.
    QVERIFY(oPlot.axisAutoScale(QwtPlot::yLeft));
    QTest::mouseClick(poLabel, Qt::LeftButton);
    QVERIFY(poHigh->isVisible());
}

void TestViewerPlot::zoomAndPanWithTheMouse()
{
    TrendPlot oPlot(nullptr);
    oPlot.resize(800, 500);
    oPlot.AddCurve(times(100), values(100, 0), QStringLiteral("a"));
    oPlot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPlot));
    QWidget* poCanvas = oPlot.canvas();
    TrendPlot::TrendPlotZoomer* poZoomer = oPlot.zoomer();
    QCOMPARE(poZoomer->trackerMode(), QwtPicker::AlwaysOn);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 0);
    const QwtInterval oFullX = oPlot.axisInterval(QwtPlot::xBottom);

    // A whole drag as a user makes it: press, a move to the halfway point, a move to the end and
    // the release. The moves name no causing button but keep the left one held.
    auto drag = [&](QPoint a_oFrom, QPoint a_oTo, Qt::KeyboardModifiers a_eModifiers) {
        mouse(poCanvas, QEvent::MouseButtonPress, a_oFrom, Qt::LeftButton, Qt::LeftButton, a_eModifiers);
        mouse(poCanvas, QEvent::MouseMove, (a_oFrom + a_oTo) / 2, Qt::NoButton, Qt::LeftButton, a_eModifiers);
        mouse(poCanvas, QEvent::MouseMove, a_oTo, Qt::NoButton, Qt::LeftButton, a_eModifiers);
        mouse(poCanvas, QEvent::MouseButtonRelease, a_oTo, Qt::LeftButton, Qt::NoButton, a_eModifiers);
    };
    auto click = [&](Qt::MouseButton a_eButton) {
        const QPoint oPos = poCanvas->rect().center();
        mouse(poCanvas, QEvent::MouseButtonPress, oPos, a_eButton, a_eButton);
        mouse(poCanvas, QEvent::MouseButtonRelease, oPos, a_eButton, Qt::NoButton);
    };

    drag(QPoint(100, 100), QPoint(300, 250), Qt::NoModifier);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 1);
    QVERIFY(oPlot.axisInterval(QwtPlot::xBottom).width() < oFullX.width());
    drag(QPoint(50, 50), QPoint(200, 200), Qt::NoModifier);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 2);
    // The middle button goes back one level, from 2 to 1. The right button then arrives at level
    // 0, the full range.
    click(Qt::MiddleButton);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 1);
    click(Qt::RightButton);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 0);
    QCOMPARE(oPlot.axisInterval(QwtPlot::xBottom), oFullX);

    // Ctrl with the left button pans instead of zooming.
    QCOMPARE(oPlot.panner()->cursor().shape(), Qt::ClosedHandCursor);
    // Dragging 200 pixels to the left brings later times into view, so the lower end grows; the
    // zoom level stays at 0 because no rectangle was drawn.
    drag(QPoint(400, 200), QPoint(200, 200), Qt::ControlModifier);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 0);
    QVERIFY(oPlot.axisInterval(QwtPlot::xBottom).minValue() > oFullX.minValue());
}

void TestViewerPlot::longCurveDrawsFewPoints()
{
    // A million samples on a plot some hundred pixels wide: what is painted is a few points per pixel column,
    // not the whole curve.
    TrendPlot oPlot(nullptr);
    oPlot.resize(800, 500);
    oPlot.AddCurve(times(1000000, 10.0), noise(1000000), QStringLiteral("long"));
    oPlot.replot();
    // A QPicture stores the paint commands, so its size measures how many points were painted. A
    // million points would take megabytes, far above the limit of 200000 bytes.
    QPicture oPicture;
    QPainter oPainter(&oPicture);
    QwtPlotRenderer().render(&oPlot, &oPainter, QRectF(0, 0, 800, 500));
    // The recording is complete once the painter has ended, so the size is read after that.
    oPainter.end();
    QVERIFY2(oPicture.size() < 200000, qPrintable(QString::number(oPicture.size())));
}

// Fills both lists for the shape named. A name without a branch of its own, "noise" among them,
// keeps the noise and the 10 ms steps set first.
void TestViewerPlot::shape(const QString& a_oName, int a_iCount, QVector<double>& a_roTimes,
                           QVector<double>& a_roValues)
{
    a_roTimes = times(a_iCount, 10.0);
    a_roValues = noise(a_iCount);
    const double f64NaN = std::nan("");
    if (a_oName == QLatin1String("spikes")) {
        // Flat, with single samples far up and down, the first and the last sample among them.
        a_roValues.fill(50.0);
        for (int i : { 0, 1, 777, 40000, 40001, 123457, a_iCount - 2, a_iCount - 1 }) {
            // Short curves lack some of these positions: with a single sample, a_iCount - 2 is -1.
            // Odd positions go up to 1000 and even ones down to -900, so 40000 and 40001 make a
            // jump across nearly the whole height.
            if (i >= 0 && i < a_iCount) {
                a_roValues[i] = (i % 2) ? 1000.0 : -900.0;
            }
        }
    } else if (a_oName == QLatin1String("steps")) {
        for (int i = 0; i < a_iCount; ++i) {
            // Plateaus of 997 samples at 0, 40, 80, 120 and 160, then from 0 again, so a jump
            // rarely coincides with a pixel column's edge.
            a_roValues[i] = double((i / 997) % 5) * 40.0;
        }
    } else if (a_oName == QLatin1String("nan gaps")) {
        // Runs of NaN: at the start, single ones, a long one, at the end.
        for (int i = 0; i < a_iCount; ++i) {
            if (i < 300 || i % 1013 == 0 || (i >= 50000 && i < 58000) || i >= a_iCount - 50) {
                a_roValues[i] = f64NaN;
            }
        }
    } else if (a_oName == QLatin1String("all nan")) {
        a_roValues.fill(f64NaN);
    } else if (a_oName == QLatin1String("unsorted")) {
        // The clock stepped back twice: the line runs back over the earlier stretch.
        for (int i = 0; i < a_iCount; ++i) {
            // With 30000 samples a stretch has 10001: sample 10000 lies 305000 ms after the start
            // and sample 10001 only 5000.5 ms. The same happens again at sample 20002.
            a_roTimes[i] = double(g_i64START) + ((i % (a_iCount / 3 + 1)) * 30.0) + i * 0.5;
        }
    } else if (a_oName == QLatin1String("sparse")) {
        // 100 seconds apart, so 40 samples on 700 pixels leave about 18 pixels between neighbours,
        // and most columns hold no sample at all.
        a_roTimes = times(a_iCount, 100000.0);
    }
}

void TestViewerPlot::reductionKeepsColumnExtremes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    // Fraction of the whole time span shown: from/to (0..1; outside for views beyond the data).
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("round");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");
    QTest::newRow("noise") << "noise" << 200000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    QTest::newRow("noise, a third") << "noise" << 200000 << 0.3 << 0.6 << true << 1.0 << 0.0;
    QTest::newRow("noise, unrounded device scaled twice") << "noise" << 200000 << 0.0 << 1.0 << false << 2.0 << 0.5;
    QTest::newRow("noise, unrounded device scaled half") << "noise" << 200000 << 0.1 << 0.9 << false << 0.5 << 3.0;
    QTest::newRow("spikes") << "spikes" << 200000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    QTest::newRow("spikes, view beyond the data") << "spikes" << 200000 << -0.2 << 1.3 << true << 1.0 << 0.0;
    QTest::newRow("steps") << "steps" << 200000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    QTest::newRow("nan gaps") << "nan gaps" << 200000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    // Shows about samples 49800 to 50400, which is the edge where the long run of NaN begins at
    // 50000.
    QTest::newRow("nan gaps, zoomed in") << "nan gaps" << 200000 << 0.249 << 0.252 << true << 1.0 << 0.0;
    QTest::newRow("all nan") << "all nan" << 1000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    // One sample has no time span, so 1 ms is used, and a view from -0.5 to 0.5 puts the point in
    // the middle of the canvas.
    QTest::newRow("single point") << "noise" << 1 << -0.5 << 0.5 << true << 1.0 << 0.0;
    QTest::newRow("two samples") << "noise" << 2 << 0.0 << 1.0 << true << 1.0 << 0.0;
    // About 260 samples on 700 pixels, so neighbours lie more than two pixels apart and there is
    // little to leave out.
    QTest::newRow("lines between pixels") << "noise" << 200000 << 0.5123 << 0.5136 << true << 1.0 << 0.0;
    QTest::newRow("first and last sample at the edges") << "sparse" << 40 << 0.0 << 1.0 << true << 1.0 << 0.0;
    QTest::newRow("unsorted") << "unsorted" << 30000 << 0.0 << 1.0 << true << 1.0 << 0.0;
    QTest::newRow("unsorted, zoomed in") << "unsorted" << 30000 << 0.2 << 0.4 << true << 1.0 << 0.0;
}

void TestViewerPlot::reductionKeepsColumnExtremes()
{
    // Per device column the reduced polyline has the same first and last point and the same lowest and highest
    // point as the whole polyline of the samples (NaN values left out: the line goes on across them), in the same
    // order of columns, with at most four points per run.
    QFETCH(QString, shape);
    QFETCH(int, count);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, round);
    QFETCH(double, scale);
    QFETCH(double, offset);
    QVector<double> oTimes;
    QVector<double> oValues;
    // Needs the class name because the fetched variable "shape" hides the helper here.
    TestViewerPlot::shape(shape, count, oTimes, oValues);
    const NViewer::CCurveSamples oSamples(oTimes, oValues);
    double f64MinT = oTimes.first();
    double f64MaxT = oTimes.first();
    // Searched rather than taken from the ends of the list, since the unsorted shape steps back in
    // time.
    for (double f64T : oTimes) {
        f64MinT = qMin(f64MinT, f64T);
        f64MaxT = qMax(f64MaxT, f64T);
    }
    // Keeps the scale interval from having no width when there is a single sample.
    const double f64Span = qMax(1.0, f64MaxT - f64MinT);
    const QRectF oCanvas(0, 0, 700, 400);
    QwtScaleMap oXMap;
    oXMap.setPaintInterval(oCanvas.left(), oCanvas.right());
    oXMap.setScaleInterval(f64MinT + from * f64Span, f64MinT + to * f64Span);
    QwtScaleMap oYMap;
    // Set from bottom to top, so larger values get smaller y positions. In the runs below,
    // m_f64Low is therefore the point highest on the screen.
    oYMap.setPaintInterval(oCanvas.bottom(), oCanvas.top());
    oYMap.setScaleInterval(-1000, 1100);

    auto position = [&](double a_f64Value, const QwtScaleMap& a_roMap) {
        const double f64Position = a_roMap.transform(a_f64Value);
        return round ? double(qRound64(f64Position)) : f64Position;
    };
    // The device column of a painted x. With scale 2.0 and offset 0.5, x = 10.3 becomes 21.1 and
    // falls into column 21.
    auto column = [&](const QPointF& a_roPoint) { return std::floor(a_roPoint.x() * scale + offset); };
    // A stretch of consecutive points in one device column. A line that turns back, as the
    // unsorted shape does, can give several runs for the same column.
    struct TRun
    {
        double m_f64Column;
        QPointF m_oFirst;
        QPointF m_oLast;
        double m_f64Low;
        double m_f64High;
        int m_iPoints;
    };
    auto runsOf = [&](const QPolygonF& a_roLine) {
        QVector<TRun> oRuns;
        for (const QPointF& roPoint : a_roLine) {
            const double f64Column = column(roPoint);
            if (oRuns.isEmpty() || oRuns.last().m_f64Column != f64Column) {
                // Starts with no points because the same point is counted at the end of the loop
                // body.
                oRuns.append({ f64Column, roPoint, roPoint, roPoint.y(), roPoint.y(), 0 });
            }
            TRun& roRun = oRuns.last();
            roRun.m_oLast = roPoint;
            roRun.m_f64Low = qMin(roRun.m_f64Low, roPoint.y());
            roRun.m_f64High = qMax(roRun.m_f64High, roPoint.y());
            ++roRun.m_iPoints;
        }
        return oRuns;
    };
    QPolygonF oWhole;
    for (int i = 0; i < count; ++i) {
        if (!std::isnan(oValues.at(i))) {
            oWhole += QPointF(position(oTimes.at(i), oXMap), position(oValues.at(i), oYMap));
        }
    }
    const QPolygonF oReducedLine = oSamples.reduce(oXMap, oYMap, oCanvas, round, scale, offset);
    // Four points per column plus three columns to spare, so at most 2812 points at scale 1. The
    // unsorted line crosses columns more than once and is exempt.
    QVERIFY(oReducedLine.size() <= 4 * (int(oCanvas.width() * scale) + 3) || shape == QLatin1String("unsorted"));
    // The columns well inside the canvas; at its edges the reduction keeps the samples just beyond it only.
    const double f64FirstColumn = std::floor(oCanvas.left() * scale + offset) + 2;
    const double f64LastColumn = std::floor(oCanvas.right() * scale + offset) - 2;
    auto inside = [&](const QVector<TRun>& a_roRuns) {
        QVector<TRun> oInside;
        for (const TRun& roRun : a_roRuns) {
            if (roRun.m_f64Column >= f64FirstColumn && roRun.m_f64Column <= f64LastColumn) {
                oInside += roRun;
            }
        }
        return oInside;
    };
    const QVector<TRun> oExpected = inside(runsOf(oWhole));
    const QVector<TRun> oReduced = inside(runsOf(oReducedLine));
    // The runs are compared pairwise below, which makes sense only when both lines visit the same
    // number of them.
    QCOMPARE(oReduced.size(), oExpected.size());
    for (int i = 0; i < oExpected.size(); ++i) {
        const TRun& roWant = oExpected.at(i);
        const TRun& roHave = oReduced.at(i);
        const QString oWhere = QStringLiteral("run %1 column %2").arg(i).arg(roWant.m_f64Column);
        QVERIFY2(roHave.m_f64Column == roWant.m_f64Column, qPrintable(oWhere));
        // Compared exactly: a kept point has to be one of the samples sent through the same maps,
        // not a point close by or an average.
        QVERIFY2(roHave.m_oFirst == roWant.m_oFirst, qPrintable(oWhere));
        QVERIFY2(roHave.m_oLast == roWant.m_oLast, qPrintable(oWhere));
        QVERIFY2(roHave.m_f64Low == roWant.m_f64Low, qPrintable(oWhere));
        QVERIFY2(roHave.m_f64High == roWant.m_f64High, qPrintable(oWhere));
        // First, lowest, highest and last point are enough to cover the pixels a column's samples
        // cover.
        QVERIFY2(roHave.m_iPoints <= 4, qPrintable(oWhere));
    }
    // The lines into the view: the nearest sample (a number) before and after the times on the canvas is kept.
    if (!oWhole.isEmpty() && shape != QLatin1String("unsorted")) {
        const double f64Left = oXMap.invTransform(oCanvas.left());
        const double f64Right = oXMap.invTransform(oCanvas.right());
        int iBefore = -1;
        int iAfter = -1;
        for (int i = 0; i < count; ++i) {
            if (std::isnan(oValues.at(i))) {
                continue;
            }
            // Ends as the last sample before the view, while iAfter keeps the first one behind it.
            // For the row "noise, a third" these are samples 59999 and 120000. An index stays -1
            // when the view reaches past that end of the data.
            if (oTimes.at(i) < f64Left) {
                iBefore = i;
            } else if (oTimes.at(i) > f64Right && iAfter < 0) {
                iAfter = i;
            }
        }
        auto point = [&](int a_iIndex) {
            return QPointF(position(oTimes.at(a_iIndex), oXMap), position(oValues.at(a_iIndex), oYMap));
        };
        if (iBefore >= 0) {
            QCOMPARE(oReducedLine.first(), point(iBefore));
        }
        if (iAfter >= 0) {
            QCOMPARE(oReducedLine.last(), point(iAfter));
        }
    }
    // Covers the row of NaN values alone, where both lines have to be empty, and catches a
    // reduction that drops the curve altogether.
    QCOMPARE(oReducedLine.isEmpty(), oWhole.isEmpty());
}

void TestViewerPlot::boundsPassNaNBy_data()
{
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QRectF>("bounds");
    const double f64NaN = std::nan("");
    // Times from 10 to 30 and values from -1 to 5 give a rectangle 20 wide and 6 high, starting at
    // the smallest value.
    QTest::newRow("numbers") << QVector<double>{ 10, 20, 30 } << QVector<double>{ 5, -1, 3 }
                             << QRectF(10, -1, 20, 6);
    // Without the NaN the values run from -1 to 3, so the height is 4. A first value that is NaN
    // must not become the starting minimum or maximum, as comparisons with it are false.
    QTest::newRow("nan first") << QVector<double>{ 10, 20, 30 } << QVector<double>{ f64NaN, -1, 3 }
                               << QRectF(10, -1, 20, 4);
    QTest::newRow("nan last") << QVector<double>{ 10, 20, 30 } << QVector<double>{ 2, -1, f64NaN }
                              << QRectF(10, -1, 20, 3);
    QTest::newRow("single point") << QVector<double>{ 10 } << QVector<double>{ 7 } << QRectF(10, 7, 0, 0);
    QTest::newRow("unsorted times") << QVector<double>{ 30, 10, 20 } << QVector<double>{ 1, 2, 3 }
                                    << QRectF(10, 1, 20, 2);
    QTest::newRow("time not a number") << QVector<double>{ 30, f64NaN, 20 } << QVector<double>{ 1, 2, 3 }
                                       << QRectF(20, 1, 10, 2);
    // No extent at all: the plotting library's invalid rectangle, which autoscaling passes by.
    QTest::newRow("no number") << QVector<double>{ 10, 20 } << QVector<double>{ f64NaN, f64NaN }
                               << QRectF(1.0, 1.0, -2.0, -2.0);
    QTest::newRow("no time a number") << QVector<double>{ f64NaN, f64NaN } << QVector<double>{ 1, 2 }
                                      << QRectF(1.0, 1.0, -2.0, -2.0);
}

void TestViewerPlot::boundsPassNaNBy()
{
    // A value that is no number is a gap: the autoscaled axes hold the numbers of the curve.
    QFETCH(QVector<double>, times);
    QFETCH(QVector<double>, values);
    const NViewer::CCurveSamples oSamples(times, values);
    QTEST(oSamples.boundingRect(), "bounds");
    // Drawn, only the samples that are numbers count.
    QwtScaleMap oXMap;
    oXMap.setPaintInterval(0, 100);
    oXMap.setScaleInterval(0, 40);
    QwtScaleMap oYMap;
    oYMap.setPaintInterval(100, 0);
    oYMap.setScaleInterval(-10, 10);
    for (const QPointF& roPoint : oSamples.reduce(oXMap, oYMap, QRectF(0, 0, 100, 100), true)) {
        // A NaN position would make the painted path invalid, so none may come out of the
        // reduction.
        QVERIFY(!std::isnan(roPoint.x()) && !std::isnan(roPoint.y()));
    }
    QVector<qint64> oTimes64;
    for (double f64Time : times) {
        // An integer time cannot hold NaN, so 0 fills the place; the rows concerned are left out
        // below.
        oTimes64 << (std::isnan(f64Time) ? qint64(0) : qint64(f64Time));
    }
    // Repeats the check for integer times. In the rows with a NaN time the second one is NaN, so
    // testing it is enough; for the single point value(1) gives 0 and the check still runs.
    if (!std::isnan(times.value(1))) {
        QTEST(NViewer::CCurveSamples(oTimes64, values).boundingRect(), "bounds");
    }
}

void TestViewerPlot::reducedCurveCoversTheSamePixels_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    // Columns drawn at least, over the whole range.
    QTest::addColumn<int>("drawn");
    // The last column asks for at least 300 drawn columns on a plot 700 pixels wide. That allows
    // for the axis beside the canvas, and keeps two blank pictures from passing as equal.
    QTest::newRow("noise") << "noise" << 200000 << 300;
    QTest::newRow("spikes") << "spikes" << 200000 << 300;
    QTest::newRow("steps") << "steps" << 200000 << 300;
    QTest::newRow("nan gaps") << "nan gaps" << 200000 << 300;
    QTest::newRow("first and last sample") << "sparse" << 40 << 300;
    QTest::newRow("single point") << "noise" << 1 << 0;
}

void TestViewerPlot::reducedCurveCoversTheSamePixels()
{
    // The same samples drawn whole by the plotting library's own curve must cover the same pixels, over the
    // whole range and zoomed in, where the reduction is made anew for the range in view. The raster engine
    // steps a long clipped polyline a pixel or two differently from a short one, hence the tolerance. NaN values
    // are gaps the line goes across, as the readers leave out values that are no number: the whole curve is drawn
    // without them.
    QFETCH(QString, shape);
    QFETCH(int, count);
    QFETCH(int, drawn);
    QVector<double> oTimes;
    QVector<double> oValues;
    TestViewerPlot::shape(shape, count, oTimes, oValues);
    QVector<double> oWholeTimes;
    QVector<double> oWholeValues;
    // Leaves out the samples whose value is NaN, so the reference curve joins their neighbours
    // with a straight line as the reduced one is expected to.
    for (int i = 0; i < count; ++i) {
        if (!std::isnan(oValues.at(i))) {
            oWholeTimes << oTimes.at(i);
            oWholeValues << oValues.at(i);
        }
    }
    TrendPlot oPlot(nullptr);
    oPlot.resize(700, 400);
    oPlot.AddCurve(oTimes, oValues, QStringLiteral("reduced"));
    QwtPlotCurve* poReduced = curves(oPlot).first();
    QwtPlotCurve* poWhole = new QwtPlotCurve(QStringLiteral("whole"));
    // A second legend entry could change the layout, so the reference curve goes without one.
    poWhole->setItemAttribute(QwtPlotItem::Legend, false);
    // columnExtents() looks for the red of the first curve, so both have to be drawn with the same
    // pen.
    poWhole->setPen(poReduced->pen());
    poWhole->setSamples(oWholeTimes, oWholeValues);
    // The plot owns the attached curve from here on and deletes it.
    poWhole->attach(&oPlot);
    // Shows one of the two curves at a time, so each picture holds a single line to measure.
    auto render = [&](bool a_bReduced) {
        poReduced->setVisible(a_bReduced);
        poWhole->setVisible(!a_bReduced);
        // The scale labels of a new range change the layout, which settles on the next replot.
        oPlot.replot();
        oPlot.updateLayout();
        oPlot.replot();
        return oPlot.grab().toImage();
    };
    const double f64Start = oTimes.first();
    const double f64Span = qMax(1.0, oTimes.last() - f64Start);
    const QVector<QPair<double, double>> aoRanges = {
        { 0, 0 },                                                    // automatic scale: everything
        { f64Start + 0.15 * f64Span, f64Start + 0.45 * f64Span },    // a third of the samples
        { f64Start + 0.2561 * f64Span, f64Start + 0.2575 * f64Span } // a few hundred samples, lines between pixels
    };
    for (const auto& roRange : aoRanges) {
        // A start of 0 marks the automatic scale. The other ranges start after g_i64START, so 0
        // cannot be one of them.
        if (roRange.first == 0) {
            oPlot.setAxisAutoScale(QwtPlot::xBottom, true);
        } else {
            oPlot.setAxisScale(QwtPlot::xBottom, roRange.first, roRange.second);
        }
        const QVector<QPair<int, int>> oReduced = columnExtents(render(true));
        const QVector<QPair<int, int>> oWhole = columnExtents(render(false));
        int iDrawn = 0;
        for (int x = 0; x < oWhole.size(); ++x) {
            const QString oWhere = QStringLiteral("range %1 column %2: %3-%4 vs %5-%6")
                                       .arg(roRange.first)
                                       .arg(x)
                                       .arg(oReduced.at(x).first)
                                       .arg(oReduced.at(x).second)
                                       .arg(oWhole.at(x).first)
                                       .arg(oWhole.at(x).second);
            // Both columns are drawn or both are empty. Empty ones hold -1 on both sides and so
            // also pass the two checks below.
            QVERIFY2((oReduced.at(x).first < 0) == (oWhole.at(x).first < 0), qPrintable(oWhere));
            QVERIFY2(qAbs(oReduced.at(x).first - oWhole.at(x).first) <= 2, qPrintable(oWhere));
            QVERIFY2(qAbs(oReduced.at(x).second - oWhole.at(x).second) <= 2, qPrintable(oWhere));
            iDrawn += oWhole.at(x).first >= 0 ? 1 : 0;
        }
        // Zoomed in, a shape may rightly show little or nothing, as the single point does, so the
        // minimum applies to the full range.
        if (roRange.first == 0) {
            QVERIFY2(iDrawn >= drawn, qPrintable(QString::number(iDrawn)));
        }
    }
}

void TestViewerPlot::zoomBaseIsTheScaleOfAllCurves()
{
    // Curves added before the plot is shown: the zoom base is the scale of all of them once it is shown; a curve
    // added to a shown plot widens it at once.
    TrendPlot oPlot(nullptr);
    QVERIFY(showLowAndHigh(oPlot));
    TrendPlot::TrendPlotZoomer* poZoomer = oPlot.zoomer();
    // Writes the axis ranges as a rectangle the way the zoomer does. The y values grow with the
    // height, so bottom() is the highest value shown.
    auto scales = [&oPlot] {
        const QwtInterval oX = oPlot.axisInterval(QwtPlot::xBottom);
        const QwtInterval oY = oPlot.axisInterval(QwtPlot::yLeft);
        return QRectF(oX.minValue(), oY.minValue(), oX.width(), oY.width());
    };
    QCOMPARE(poZoomer->zoomBase(), scales());
    QVERIFY(poZoomer->zoomBase().bottom() >= 1009);
    QVERIFY(poZoomer->zoomBase().right() >= double(g_i64START) + 45000);

    oPlot.AddCurve(times(10, 100000.0), values(10, 5000), QStringLiteral("later"));
    // The later curve reaches the value 5009 and a time 9 * 100000 ms after the start, and the
    // base has to follow without a new show().
    QVERIFY(poZoomer->zoomBase().bottom() >= 5009);
    QVERIFY(poZoomer->zoomBase().right() >= double(g_i64START) + 900000);
    // A rectangle that starts in the middle of the base, 1000 ms wide and 10 high, gives one zoom
    // level. Going back to level 0 has to restore the widened base.
    poZoomer->zoom(QRectF(poZoomer->zoomBase().center(), QSizeF(1000, 10)));
    QCOMPARE(int(poZoomer->zoomRectIndex()), 1);
    poZoomer->zoom(0);
    QCOMPARE(scales(), poZoomer->zoomBase());
}

void TestViewerPlot::canvasFrameAsTheStyleDrawsIt_data()
{
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("sunken 2, the plot's own") << int(QFrame::Sunken) << 2;
    QTest::newRow("raised 1") << int(QFrame::Raised) << 1;
    QTest::newRow("sunken 3") << int(QFrame::Sunken) << 3;
}

void TestViewerPlot::canvasFrameAsTheStyleDrawsIt()
{
    // The canvas draws its panel frame itself where the style would draw it line by line: the same pixels as the
    // style's own drawing, which a proxy of the same style (not known to the canvas) gives.
    QFETCH(int, shadow);
    QFETCH(int, lineWidth);
    // The comparison is made for the Fusion style, so the test stops here under any other.
    QVERIFY(QApplication::style()->inherits("QFusionStyle"));
    TrendPlot oPlot(nullptr);
    oPlot.resize(500, 300);
    oPlot.AddCurve(times(100), noise(100), QStringLiteral("a"));
    oPlot.replot();
    QwtPlotCanvas* poCanvas = qobject_cast<QwtPlotCanvas*>(oPlot.canvas());
    QVERIFY(poCanvas);
    poCanvas->setFrameStyle(QFrame::Panel | shadow);
    poCanvas->setLineWidth(lineWidth);
    // Not white, so the light edge shows.
    QPalette oPalette = poCanvas->palette();
    oPalette.setColor(QPalette::Window, QColor(40, 160, 90));
    poCanvas->setPalette(oPalette);
    // Throws away the canvas' cached picture, so the grab below shows the new frame and palette.
    // The same is needed after the style is changed.
    poCanvas->invalidateBackingStore();
    const QImage oOwn = poCanvas->grab().toImage();
    QProxyStyle oStyle;
    poCanvas->setStyle(&oStyle);
    poCanvas->invalidateBackingStore();
    const QImage oStyles = poCanvas->grab().toImage();
    // setStyle() does not take ownership, and oStyle is destroyed before the plot, so the canvas
    // has to let go of it first.
    poCanvas->setStyle(nullptr);
    QCOMPARE(oOwn.size(), oStyles.size());
    QVERIFY(oOwn == oStyles);
}

void TestViewerPlot::texts_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tracker");
    // The fraction of a millisecond does not carry into the texts. The tracker shows date, time
    // and value on three lines, the value with two decimals.
    QTest::newRow("sample") << double(g_i64START) + 0.9 << 1500.0 << "03-05 14:07:09"
                            << "2024-03-05\n14:07:09\n1,500.00";
    QTest::newRow("negative value") << double(g_i64START) + 61000 << -2.345 << "03-05 14:08:10"
                                    << "2024-03-05\n14:08:10\n-2.35";
    // There is no date to show for such a number, so the axis label is empty, while the tracker
    // keeps its two line breaks and the value.
    QTest::newRow("far outside any date") << 1e300 << 0.0 << "" << "\n\n0.00";
    QTest::newRow("not a number") << std::nan("") << 1.0 << "" << "\n\n1.00";
}

void TestViewerPlot::texts()
{
    QFETCH(double, x);
    QFETCH(double, y);
    TrendPlot oPlot(nullptr);
    QTEST(TrendPlot::TimeScaleDraw().label(x).text(), "label");
    QTEST(oPlot.zoomer()->trackerTextF(QPointF(x, y)).text(), "tracker");
    QCOMPARE(oPlot.axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Date and Time [MM-dd hh:mm:ss]"));
}

void TestViewerPlot::timeTicksOnRoundTimes_data()
{
    QTest::addColumn<QByteArray>("zone");  // TZ
    QTest::addColumn<qint64>("span");  // ms from the start (14:07:09 UTC)
    QTest::addColumn<int>("steps");  // at most
    QTest::addColumn<qint64>("step");  // ms
    QTest::addColumn<QString>("first");  // the first major tick, local "MM-dd hh:mm:ss"
    QTest::addColumn<int>("minors");  // minor steps in a major one

    constexpr qint64 i64S = 1000;
    constexpr qint64 i64M = 60 * i64S;
    constexpr qint64 i64H = 60 * i64M;
    constexpr qint64 i64D = 24 * i64H;
    const QByteArray oUtc("UTC");
    QTest::newRow("1.5 s") << oUtc << 1500 * qint64(1) << 6 << qint64(500) << "03-05 14:07:09" << 5;
    // Five-second steps would need 8 of the 6 allowed, so the step is 10 s, and the first multiple
    // of it after 14:07:09 is 14:07:10.
    QTest::newRow("40 s") << oUtc << 40 * i64S << 6 << 10 * i64S << "03-05 14:07:10" << 5;
    QTest::newRow("2 min") << oUtc << 2 * i64M << 5 << 30 * i64S << "03-05 14:07:30" << 3;
    // One-minute steps would be 10, two-minute steps are 5. The first even minute after 14:07:09
    // is 14:08.
    QTest::newRow("10 min") << oUtc << 10 * i64M << 6 << 2 * i64M << "03-05 14:08:00" << 4;
    QTest::newRow("20 min") << oUtc << 20 * i64M << 6 << 5 * i64M << "03-05 14:10:00" << 5;
    QTest::newRow("1 h in 6") << oUtc << i64H << 6 << 10 * i64M << "03-05 14:10:00" << 5;
    QTest::newRow("1 h in 4") << oUtc << i64H << 4 << 15 * i64M << "03-05 14:15:00" << 3;
    QTest::newRow("2 h") << oUtc << 2 * i64H << 5 << 30 * i64M << "03-05 14:30:00" << 3;
    QTest::newRow("5 h") << oUtc << 5 * i64H << 6 << i64H << "03-05 15:00:00" << 4;
    QTest::newRow("8 h") << oUtc << 8 * i64H << 4 << 2 * i64H << "03-05 16:00:00" << 4;
    QTest::newRow("15 h") << oUtc << 15 * i64H << 6 << 3 * i64H << "03-05 15:00:00" << 3;
    QTest::newRow("30 h") << oUtc << 30 * i64H << 6 << 6 * i64H << "03-05 18:00:00" << 3;
    QTest::newRow("3 days") << oUtc << 3 * i64D << 8 << 12 * i64H << "03-06 00:00:00" << 4;
    QTest::newRow("5 days") << oUtc << 5 * i64D << 6 << i64D << "03-06 00:00:00" << 4;
    // Round on the local clock, half an hour off UTC.
    QTest::newRow("5 h at UTC+5:30") << QByteArray("XST-5:30") << 5 * i64H << 6 << i64H << "03-05 20:00:00" << 4;
    // Six-hour steps would be 8, so 12 hours are used, and the next local noon or midnight after
    // 19:37:09 is midnight.
    QTest::newRow("2 days at UTC+5:30") << QByteArray("XST-5:30") << 2 * i64D << 6 << 12 * i64H << "03-06 00:00:00"
                                        << 4;
}

// The time axis' ticks stand on round times of the local clock, their step the smallest round one that keeps to
// the steps allowed; the minor ticks divide it into round parts.
void TestViewerPlot::timeTicksOnRoundTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, span);
    QFETCH(int, steps);
    QFETCH(qint64, step);
    QFETCH(QString, first);
    QFETCH(int, minors);
    QCOMPARE(TrendPlot::TimeScaleEngine::stepFor(double(span), steps), double(step));
    // The C library picks up the changed variable with the tzset() call that follows.
    qputenv("TZ", zone);
    ::tzset();
    const double f64From = double(g_i64START);
    const double f64To = double(g_i64START + span);
    const QwtScaleDiv oDiv = TrendPlot::TimeScaleEngine().divideScale(f64From, f64To, steps, 5);
    const QList<double> oMajor = oDiv.ticks(QwtScaleDiv::MajorTick);
    // Turned into text while the row's zone is still set, since the expected value is local time.
    const QString oFirst = oMajor.isEmpty() ? QString() : TrendPlot::timeText(oMajor.first(), "MM-dd hh:mm:ss");
    // Back to UTC before the first check that can leave the function, so a failing row does not
    // pass its zone on to the next.
    useUtc();
    // At most "steps" intervals have at most one tick more than that.
    QVERIFY(!oMajor.isEmpty() && oMajor.size() <= steps + 1);
    QCOMPARE(oFirst, first);
    // With the check at the far end, this shows that no tick is missing between the ends of the
    // range and the outermost ones.
    QVERIFY(oMajor.first() - f64From < double(step));
    for (int i = 1; i < oMajor.size(); ++i) {
        QCOMPARE(oMajor.at(i) - oMajor.at(i - 1), double(step));
    }
    QVERIFY(f64To - oMajor.last() < double(step));
    const double f64Part = double(step) / minors;
    int iBetween = 0;
    for (const double f64Minor : oDiv.ticks(QwtScaleDiv::MinorTick)) {
        // The minor ticks lie on whole parts of the step: a 10 s step with 5 minors has one every
        // 2 s. Ticks before the first major one give a negative multiple, whose remainder is zero
        // as well.
        QCOMPARE(std::fmod(f64Minor - oMajor.first(), f64Part), 0.0);
        iBetween += oMajor.size() > 1 && f64Minor > oMajor.at(0) && f64Minor < oMajor.at(1) ? 1 : 0;
    }
    if (oMajor.size() > 1) {
        // Dividing a step into n parts takes n - 1 ticks between its ends.
        QCOMPARE(iBetween, minors - 1);
    }
}

void TestViewerPlot::timeAxisSpansTheCanvas_data()
{
    QTest::addColumn<qint64>("span");  // ms
    QTest::addColumn<int>("width");
    QTest::newRow("1 hour at 800 px") << qint64(3600000) << 800;
    QTest::newRow("10 minutes at 500 px") << qint64(600000) << 500;
    QTest::newRow("3 days at 1200 px") << qint64(259200000) << 1200;
}

// The time axis' line runs from the canvas' left edge to its right edge, and the scale ends on whole steps at
// least as far as the curve reaches.
void TestViewerPlot::timeAxisSpansTheCanvas()
{
    QFETCH(qint64, span);
    QFETCH(int, width);
    TrendPlot oPlot(nullptr);
    oPlot.resize(width, 500);
    // 61 samples make 60 intervals, so the last sample lies exactly "span" after the start.
    oPlot.AddCurve(times(61, double(span) / 60), values(61, 0), QStringLiteral("curve"));
    oPlot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPlot));
    QCoreApplication::processEvents();
    const QwtScaleWidget* poAxis = oPlot.axisWidget(QwtPlot::xBottom);
    // The axis widget is wider than its line by a border at both ends, which leaves room for the
    // outer labels. Widget and canvas share the plot as parent, so their positions can be compared
    // directly.
    const int iLineFrom = poAxis->x() + poAxis->startBorderDist();
    const int iLineTo = poAxis->x() + poAxis->width() - poAxis->endBorderDist();
    const QRect oCanvas = oPlot.canvas()->geometry();
    const QString oSeen = QStringLiteral("axis line %1..%2, canvas %3..%4")
                              .arg(iLineFrom)
                              .arg(iLineTo)
                              .arg(oCanvas.left())
                              .arg(oCanvas.right());
    QVERIFY2(std::abs(iLineFrom - oCanvas.left()) <= 2 && std::abs(iLineTo - oCanvas.right()) <= 2,
             qPrintable(oSeen));
    const QwtScaleDiv oDiv = oPlot.axisScaleDiv(QwtPlot::xBottom);
    // Rounding the ends to whole steps may widen the scale but must not cut off the curve.
    QVERIFY(oDiv.lowerBound() <= double(g_i64START) && oDiv.upperBound() >= double(g_i64START + span));
    const QList<double> oMajor = oDiv.ticks(QwtScaleDiv::MajorTick);
    QVERIFY(oMajor.size() >= 2);
    const double f64Step = oMajor.at(1) - oMajor.at(0);
    // A step from the table of round ones is its own answer when the range is one step long and
    // one step is allowed.
    QCOMPARE(TrendPlot::TimeScaleEngine::stepFor(f64Step, 1), f64Step);
    // Under UTC, steps that divide a day fall on whole multiples counted from the epoch, so no
    // zone offset has to be taken off.
    QCOMPARE(std::fmod(oMajor.first(), f64Step), 0.0);
    // The scale begins and ends with a labelled tick instead of stopping somewhere between two.
    QCOMPARE(oDiv.lowerBound(), oMajor.first());
    QCOMPARE(oDiv.upperBound(), oMajor.last());
}

QTEST_MAIN(TestViewerPlot)
#include "tst_viewerplot.moc"
