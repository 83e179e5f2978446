#include "trendplot.h"
#include "viewertestsupport.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_div.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QtTest>

using namespace NViewerTest;

class TestViewerPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useUtc();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void colorsRepeatAfterTwenty();
    void refusedCurvesTakeNoColor();
    void legendClickHidesCurveKeepingAxes();
    void zoomAndPanWithTheMouse();
    void longCurveDrawsFewPoints();
    void reducedCurveCoversTheSamePixels();
    void texts_data();
    void texts();

private:
    static QVector<double> times(int a_iCount, double a_f64Step = 1000.0);
    static QVector<double> values(int a_iCount, double a_f64Base);
    static QList<QwtPlotCurve*> curves(const TrendPlot& a_roPlot);
    static QVector<double> noise(int a_iCount);
    static QVector<QPair<int, int>> columnExtents(const QImage& a_roImage);
    static void mouse(QWidget* a_poWidget, QEvent::Type a_eType, QPoint a_oPos, Qt::MouseButton a_eButton,
                      Qt::MouseButtons a_eButtons, Qt::KeyboardModifiers a_eModifiers = Qt::NoModifier);
};

QVector<double> TestViewerPlot::times(int a_iCount, double a_f64Step)
{
    QVector<double> oTimes;
    for (int i = 0; i < a_iCount; ++i) {
        oTimes << double(g_i64START) + i * a_f64Step;
    }
    return oTimes;
}

QVector<double> TestViewerPlot::values(int a_iCount, double a_f64Base)
{
    QVector<double> oValues;
    for (int i = 0; i < a_iCount; ++i) {
        oValues << a_f64Base + i;
    }
    return oValues;
}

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
    quint32 u32State = 12345;
    for (int i = 0; i < a_iCount; ++i) {
        u32State = u32State * 1103515245u + 12345u;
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
            if (oPixel.red() >= 100 && oPixel.green() < 80 && oPixel.blue() < 80) {
                if (oExtents[x].first < 0) {
                    oExtents[x].first = y;
                }
                oExtents[x].second = y;
            }
        }
    }
    return oExtents;
}

void TestViewerPlot::mouse(QWidget* a_poWidget, QEvent::Type a_eType, QPoint a_oPos, Qt::MouseButton a_eButton,
                           Qt::MouseButtons a_eButtons, Qt::KeyboardModifiers a_eModifiers)
{
    QMouseEvent oEvent(a_eType, a_oPos, a_poWidget->mapToGlobal(a_oPos), a_eButton, a_eButtons, a_eModifiers);
    QApplication::sendEvent(a_poWidget, &oEvent);
}

void TestViewerPlot::colorsRepeatAfterTwenty()
{
    TrendPlot oPlot(nullptr);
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
    oPlot.resize(800, 500);
    oPlot.AddCurve(times(10), values(10, 0), QStringLiteral("low"));
    oPlot.AddCurve(times(10, 5000.0), values(10, 1000), QStringLiteral("high"));
    oPlot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPlot));
    const QwtInterval oX = oPlot.axisInterval(QwtPlot::xBottom);
    const QwtInterval oY = oPlot.axisInterval(QwtPlot::yLeft);
    QVERIFY(oY.maxValue() >= 1009);

    QwtPlotCurve* poHigh = curves(oPlot).at(1);
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(oPlot.legend());
    QVERIFY(poLegend);
    QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(oPlot.itemToInfo(poHigh)));
    QVERIFY(poLabel);
    QVERIFY(!poLabel->isChecked());
    QTest::mouseClick(poLabel, Qt::LeftButton);
    QVERIFY(!poHigh->isVisible());
    QCOMPARE(oPlot.axisInterval(QwtPlot::xBottom), oX);
    QCOMPARE(oPlot.axisInterval(QwtPlot::yLeft), oY);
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
    click(Qt::MiddleButton);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 1);
    click(Qt::RightButton);
    QCOMPARE(int(poZoomer->zoomRectIndex()), 0);
    QCOMPARE(oPlot.axisInterval(QwtPlot::xBottom), oFullX);

    // Ctrl with the left button pans instead of zooming.
    QCOMPARE(oPlot.panner()->cursor().shape(), Qt::ClosedHandCursor);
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
    QPicture oPicture;
    QPainter oPainter(&oPicture);
    QwtPlotRenderer().render(&oPlot, &oPainter, QRectF(0, 0, 800, 500));
    oPainter.end();
    QVERIFY2(oPicture.size() < 200000, qPrintable(QString::number(oPicture.size())));
}

void TestViewerPlot::reducedCurveCoversTheSamePixels()
{
    // The same samples drawn whole by the plotting library's own curve must cover the same pixels, over the
    // whole range and zoomed in, where the reduction is made anew for the range in view. The raster engine
    // steps a long clipped polyline a pixel or two differently from a short one, hence the tolerance.
    const int iCount = 200000;
    TrendPlot oPlot(nullptr);
    oPlot.resize(700, 400);
    oPlot.AddCurve(times(iCount, 10.0), noise(iCount), QStringLiteral("reduced"));
    QwtPlotCurve* poReduced = curves(oPlot).first();
    QwtPlotCurve* poWhole = new QwtPlotCurve(QStringLiteral("whole"));
    poWhole->setItemAttribute(QwtPlotItem::Legend, false);
    poWhole->setPen(poReduced->pen());
    poWhole->setSamples(times(iCount, 10.0), noise(iCount));
    poWhole->attach(&oPlot);
    auto render = [&](bool a_bReduced) {
        poReduced->setVisible(a_bReduced);
        poWhole->setVisible(!a_bReduced);
        // The scale labels of a new range change the layout, which settles on the next replot.
        oPlot.replot();
        oPlot.updateLayout();
        oPlot.replot();
        return oPlot.grab().toImage();
    };
    const double f64Start = double(g_i64START);
    const QVector<QPair<double, double>> aoRanges = {
        { 0, 0 },                                          // automatic scale: everything
        { f64Start + 300000.0, f64Start + 900000.0 },      // a third of the samples
        { f64Start + 512345.0, f64Start + 515000.0 },      // a few hundred samples, lines between pixels
    };
    for (const auto& roRange : aoRanges) {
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
            QVERIFY2((oReduced.at(x).first < 0) == (oWhole.at(x).first < 0), qPrintable(oWhere));
            QVERIFY2(qAbs(oReduced.at(x).first - oWhole.at(x).first) <= 2, qPrintable(oWhere));
            QVERIFY2(qAbs(oReduced.at(x).second - oWhole.at(x).second) <= 2, qPrintable(oWhere));
            iDrawn += oWhole.at(x).first >= 0 ? 1 : 0;
        }
        QVERIFY(iDrawn > 300);
    }
}

void TestViewerPlot::texts_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tracker");
    QTest::newRow("sample") << double(g_i64START) + 0.9 << 1500.0 << "03-05 14:07:09"
                            << "2024-03-05\n14:07:09\n1,500.00";
    QTest::newRow("negative value") << double(g_i64START) + 61000 << -2.345 << "03-05 14:08:10"
                                    << "2024-03-05\n14:08:10\n-2.35";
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

QTEST_MAIN(TestViewerPlot)
#include "tst_viewerplot.moc"
