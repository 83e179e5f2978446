// Bar, histogram and stacked charts.
#include "3partstackedchart.h"
#include "barchart.h"
#include "barwinlostchart.h"
#include "histogram.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>

#include <QtTest>

using namespace NChart;

namespace {
QVector<double> values(const QwtPlotHistogram* a_poHistogram)
{
    QVector<double> oValues;
    for (size_t i = 0; i < a_poHistogram->dataSize(); ++i)
        oValues.append(a_poHistogram->sample(int(i)).value);
    return oValues;
}

QString labelAt(const QwtPlot& a_oPlot, double a_f64Value)
{
    return a_oPlot.axisScaleDraw(QwtPlot::xBottom)->label(a_f64Value).text();
}
} // namespace

class TestChartBars : public QObject
{
    Q_OBJECT
private slots:
    void histogramSamples();
    void barChartAxis();
    void categoryLabels();
    void winLostBaseline();
    void stackedSplit_data();
    void stackedSplit();
    void stackedLabelsAndLimits();
};

void TestChartBars::histogramSamples()
{
    CHistogram oHistogram(QStringLiteral("Voltage"), Qt::blue);
    const double af64Values[3] = {1.5, -2, 7};
    oHistogram.setValues(3, af64Values);
    QCOMPARE(int(oHistogram.dataSize()), 3);
    const QwtIntervalSample oSample = oHistogram.sample(1);
    QCOMPARE(oSample.value, -2.0);
    QCOMPARE(oSample.interval.minValue(), 1.0);
    QCOMPARE(oSample.interval.maxValue(), 2.0);
    QCOMPARE(oSample.interval.borderFlags(), QwtInterval::BorderFlags(QwtInterval::ExcludeMaximum));
    QVERIFY(oHistogram.symbol());
    QCOMPARE(oHistogram.style(), QwtPlotHistogram::Columns);
    oHistogram.setValues(0, af64Values);
    QCOMPARE(int(oHistogram.dataSize()), 0);
}

void TestChartBars::barChartAxis()
{
    CBarChart oNoNames(nullptr, 4, {}, QStringLiteral("kV"), Qt::darkGreen);
    QVERIFY(!oNoNames.axisEnabled(QwtPlot::xBottom));
    QCOMPARE(oNoNames.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("kV"));

    CBarChart oNamed(nullptr, 2, {QStringLiteral("A1"), QStringLiteral("B1")}, QStringLiteral("mJ"), Qt::darkGreen);
    QVERIFY(oNamed.axisEnabled(QwtPlot::xBottom));
    QCOMPARE(oNamed.axisScaleDraw(QwtPlot::yLeft)->minimumExtent(), 70.0);
    QVERIFY(dynamic_cast<const CHistogram::CCategoryScaleDraw*>(oNamed.axisScaleDraw(QwtPlot::xBottom)));
    const double af64Values[2] = {12, 14};
    oNamed.setValues(2, af64Values);
    QCOMPARE(values(oNamed.histogram()), (QVector<double>{12, 14}));
    // The x axis marks bar edges and centres.
    oNamed.updateAxes();
    QCOMPARE(oNamed.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{0, 0.5, 1, 1.5, 2}));
}

void TestChartBars::categoryLabels()
{
    auto* poMap = new QMap<double, QString>{{0.5, QStringLiteral("Cyl 1")}, {1.5, QStringLiteral("Cyl 2")}};
    const CHistogram::CCategoryScaleDraw oDraw(poMap);
    QCOMPARE(oDraw.label(0.5).text(), QStringLiteral("Cyl 1"));
    QCOMPARE(oDraw.label(1.5).text(), QStringLiteral("Cyl 2"));
    for (double f64Edge : {0.0, 1.0, 2.0, 0.4999})
        QVERIFY(oDraw.label(f64Edge).isEmpty());
    QVERIFY(!oDraw.hasComponent(QwtAbstractScaleDraw::Ticks));
    QVERIFY(oDraw.hasComponent(QwtAbstractScaleDraw::Labels));
    QVERIFY(oDraw.hasComponent(QwtAbstractScaleDraw::Backbone));
}

void TestChartBars::winLostBaseline()
{
    CBarWinLostChart oChart(nullptr, 2, QStringLiteral("Deviation"));
    oChart.setAxisScale(QwtPlot::yLeft, 0, 20);
    oChart.setBaseline(10);
    QCOMPARE(oChart.histogram()->baseline(), 10.0);
    QCOMPARE(oChart.marker()->yValue(), 10.0);
    QCOMPARE(oChart.marker()->plot(), static_cast<QwtPlot*>(&oChart));
    QCOMPARE(oChart.marker()->lineStyle(), QwtPlotMarker::HLine);
    const double af64Values[2] = {5, 15};
    oChart.setValues(2, af64Values);

    // Drawn: the first bar hangs from 10 down to 5, the second rises from 10 to 15.
    oChart.resize(400, 300);
    oChart.replot();
    const QImage oImage = oChart.canvas()->grab().toImage();
    const QwtScaleMap oX = oChart.canvasMap(QwtPlot::xBottom);
    const QwtScaleMap oY = oChart.canvasMap(QwtPlot::yLeft);
    const auto filled = [&](double a_f64X, double a_f64Y) {
        const QColor oColor = oImage.pixelColor(int(oX.transform(a_f64X)), int(oY.transform(a_f64Y)));
        return oColor.blue() > oColor.red() + 40;
    };
    QVERIFY(filled(0.5, 7.5));
    QVERIFY(!filled(0.5, 12.5));
    QVERIFY(filled(1.5, 12.5));
    QVERIFY(!filled(1.5, 7.5));
    QVERIFY(!filled(0.5, 3));
    QVERIFY(!filled(1.5, 17));
}

void TestChartBars::stackedSplit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("reduction");
    QTest::addColumn<double>("critical");
    QTest::newRow("all green") << 20.0 << 20.0 << 20.0 << 20.0;
    QTest::newRow("on the lower limit") << 30.0 << 30.0 << 30.0 << 30.0;
    QTest::newRow("green and yellow") << 50.0 << 30.0 << 50.0 << 50.0;
    QTest::newRow("three parts") << 85.0 << 30.0 << 70.0 << 85.0;
    QTest::newRow("cut at 100") << 120.0 << 30.0 << 70.0 << 100.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestChartBars::stackedSplit()
{
    QFETCH(double, value);
    QFETCH(double, normal);
    QFETCH(double, reduction);
    QFETCH(double, critical);
    C3PartStackedChart oChart(nullptr, 1);
    oChart.setValues(1, &value);
    QCOMPARE(values(oChart.normal()), QVector<double>{normal});
    QCOMPARE(values(oChart.reduction()), QVector<double>{reduction});
    QCOMPARE(values(oChart.critical()), QVector<double>{critical});
}

void TestChartBars::stackedLabelsAndLimits()
{
    C3PartStackedChart oChart(nullptr, 24);
    QCOMPARE(labelAt(oChart, 0.5), QStringLiteral("1"));
    QCOMPARE(labelAt(oChart, 19.5), QStringLiteral("20"));
    QVERIFY(labelAt(oChart, 20.5).isEmpty());
    QVERIFY(labelAt(oChart, 23.5).isEmpty());
    QCOMPARE(oChart.axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Cylinder"));
    QCOMPARE(oChart.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Percent"));
    QCOMPARE(oChart.critical()->title().text(), QStringLiteral("Critical"));
    QVERIFY(oChart.legend());
    oChart.updateAxes();
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, 100));

    QVector<double> oValues(24, 60.0);
    oChart.setValues(24, oValues.constData());
    QCOMPARE(values(oChart.reduction()).first(), 60.0);
    // New limits alone change nothing on show; the next values take the new split.
    oChart.setLimits(20, 50);
    QCOMPARE(values(oChart.normal()).first(), 30.0);
    QCOMPARE(values(oChart.reduction()).first(), 60.0);
    oChart.setValues(24, oValues.constData());
    QCOMPARE(values(oChart.normal()).first(), 20.0);
    QCOMPARE(values(oChart.reduction()).first(), 50.0);
    QCOMPARE(values(oChart.critical()).size(), 24);
}

QTEST_MAIN(TestChartBars)
#include "tst_chart_bars.moc"
