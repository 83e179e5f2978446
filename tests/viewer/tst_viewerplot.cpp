#include "trendplot.h"
#include "viewertestsupport.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_div.h>

#include <QApplication>
#include <QMouseEvent>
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
    void texts_data();
    void texts();

private:
    static QVector<double> times(int a_iCount, double a_f64Step = 1000.0);
    static QVector<double> values(int a_iCount, double a_f64Base);
    static QList<QwtPlotCurve*> curves(const TrendPlot& a_roPlot);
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
    oPlot.AddCurve({}, {}, QStringLiteral("empty"));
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
