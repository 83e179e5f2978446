/*
 * Checks a Qwt line chart from outside: curves built from descriptions are compared with the
 * plot's items and the legend, pens and fills are read back, grabbed images are searched for dark
 * pixels, and mouse clicks are compared with the signal the chart emits. Each test builds its own
 * chart, so the tests share no state and need no order. The image test grabs a chart that was
 * never shown, while the click test needs a shown window because its positions come from the
 * laid-out sizes.
 */
#include "linechart_2.h"
#include "plotcurvenan.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <limits>

using NChart::CCurveInfo;
using NChart::CLineChart_2;

namespace {

// Null when the chart holds no QwtLegend or the legend has no label for the item. itemToInfo()
// gives the key under which the plot announces an item to its legend.
QwtLegendLabel* legendLabel(CLineChart_2& a_roChart, QwtPlotItem* a_poItem)
{
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(a_roChart.legend());
    return poLegend ? qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(a_roChart.itemToInfo(a_poItem))) : nullptr;
}

// The legend's labels as they are laid out, top to bottom.
QStringList legendTexts(CLineChart_2& a_roChart)
{
    QStringList oTexts;
    // The chart must already hold a QwtLegend; the result of the cast is used directly.
    QwtLegend* poLegend = qobject_cast<QwtLegend*>(a_roChart.legend());
    QLayout* poLayout = poLegend->contentsWidget()->layout();
    for (int i = 0; i < poLayout->count(); ++i)
        if (QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(poLayout->itemAt(i)->widget()))
            oTexts << poLabel->data().title().text();
    return oTexts;
}

} // namespace

class TestLineChart2 : public QObject
{
    Q_OBJECT

private slots:
    void curvesFollowDescriptions();
    void looks();
    void nanBreaksLine();
    void clicks_data();
    void clicks();
};

void TestLineChart2::curvesFollowDescriptions()
{
    CLineChart_2 oChart;
    QwtLegend* poLegend = new QwtLegend;
    // Checkable labels carry the checked state that the test compares with each curve's
    // visibility.
    poLegend->setDefaultItemMode(QwtLegendData::Checkable);
    oChart.insertLegend(poLegend, QwtPlot::RightLegend);

    // An empty list is valid and leaves neither curves nor plot items.
    oChart.setCurves({});
    QVERIFY(oChart.getCurves().isEmpty());
    QVERIFY(oChart.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());

    // The fields are title, colour, visible, line width and filled, as the checks here and in
    // looks() show. B starts hidden but still gets its legend label, unchecked.
    oChart.setCurves({{QStringLiteral("A"), Qt::red, true, 3, false},
                      {QStringLiteral("B"), Qt::green, false, 3, false},
                      {QStringLiteral("C"), Qt::blue, true, 3, false}});
    QCOMPARE(oChart.getCurves().size(), 3);
    QCOMPARE(oChart.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 3);
    QCOMPARE(legendTexts(oChart), (QStringList{"A", "B", "C"}));
    QwtPlotCurve* poB = oChart.getCurves().at(1);
    QVERIFY(dynamic_cast<NChart::CPlotCurveNaN*>(poB));
    QCOMPARE(poB->title().text(), QStringLiteral("B"));
    QVERIFY(!poB->isVisible());
    QVERIFY(!legendLabel(oChart, poB)->isChecked());
    QVERIFY(legendLabel(oChart, oChart.getCurves().at(0))->isChecked());

    // showItem() has to move the curve's visibility and the label's check mark together, in both
    // directions.
    oChart.showItem(poB, true);
    QVERIFY(poB->isVisible());
    QVERIFY(legendLabel(oChart, poB)->isChecked());
    oChart.showItem(poB, false);
    QVERIFY(!legendLabel(oChart, poB)->isChecked());

    // Replacing drops the old curves from plot and legend.
    oChart.setCurves({{QStringLiteral("T1"), Qt::blue, true, 3, false}});
    // One curve, not four: the new list replaces the old one. poB is no longer used from here on.
    QCOMPARE(oChart.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 1);
    QCOMPARE(legendTexts(oChart), QStringList{"T1"});
}

void TestLineChart2::looks()
{
    CLineChart_2 oChart;
    oChart.setCurves({{QStringLiteral("line"), QColor(10, 20, 30), true, 3, false},
                      {QStringLiteral("area"), QColor(200, 100, 0), true, 1, true}});
    const QwtPlotCurve* poLine = oChart.getCurves().at(0);
    QCOMPARE(poLine->pen().color(), QColor(10, 20, 30));
    QCOMPARE(poLine->pen().widthF(), 3.0);
    QCOMPARE(poLine->pen().style(), Qt::SolidLine);
    QVERIFY(poLine->testRenderHint(QwtPlotItem::RenderAntialiased));
    QCOMPARE(poLine->brush().style(), Qt::NoBrush);
    const QwtPlotCurve* poArea = oChart.getCurves().at(1);
    QCOMPARE(poArea->brush().style(), Qt::SolidPattern);
    // The fill is the curve's own colour with alpha 80 of 255, so about 31 percent opaque.
    QCOMPARE(poArea->brush().color(), QColor(200, 100, 0, 80));
    // Qwt fills between the curve and its baseline, so values below 10000 are filled upwards.
    QCOMPARE(poArea->baseline(), 10000.0);
}

void TestLineChart2::nanBreaksLine()
{
    // (x, 1), (x + 60, NaN), (x + 120, 2): nothing is drawn between the first and the last point.
    const double n = std::numeric_limits<double>::quiet_NaN();
    CLineChart_2 oChart;
    oChart.setCanvasBackground(Qt::white);
    oChart.enableAxis(QwtPlot::yLeft, false);
    oChart.enableAxis(QwtPlot::xBottom, false);
    // The x scale equals the range of the samples, so an unbroken line spans the whole canvas; 0
    // to 3 keeps the values 1 and 2 off the upper and lower edge.
    oChart.setAxisScale(QwtPlot::xBottom, 1000, 1120);
    oChart.setAxisScale(QwtPlot::yLeft, 0, 3);
    oChart.setCurves({{QStringLiteral("NOx"), Qt::black, true, 3, false}});
    oChart.getCurves().at(0)->setSamples(QVector<double>{1000, 1060, 1120}, QVector<double>{1, n, 2});
    oChart.resize(400, 200);
    oChart.replot();
    const QImage oImage = oChart.canvas()->grab().toImage();
    int iDark = 0;
    for (int x = 0; x < oImage.width(); ++x)
        for (int y = 0; y < oImage.height(); ++y)
            if (qGray(oImage.pixel(x, y)) < 128)
                ++iDark;
    // Zero also means that the two lone end points leave no dot.
    QCOMPARE(iDark, 0);
    // The same series without the NaN is a line.
    oChart.getCurves().at(0)->setSamples(QVector<double>{1000, 1060, 1120}, QVector<double>{1, 1.5, 2});
    oChart.replot();
    const QImage oLine = oChart.canvas()->grab().toImage();
    // The middle column is x = (1000 + 1120) / 2 = 1060, where the NaN was. Finding the line there
    // proves that the empty image above did not come from a chart that draws nothing at all.
    const int iMiddle = oLine.width() / 2;
    bool bDark = false;
    for (int y = 0; y < oLine.height(); ++y)
        bDark = bDark || qGray(oLine.pixel(iMiddle, y)) < 128;
    QVERIFY(bDark);
}

void TestLineChart2::clicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onCanvas");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("left on the canvas") << int(Qt::LeftButton) << true << true;
    QTest::newRow("right on the canvas") << int(Qt::RightButton) << true << false;
    QTest::newRow("left below the test area") << int(Qt::LeftButton) << false << false;
}

void TestLineChart2::clicks()
{
    QFETCH(int, button);
    QFETCH(bool, onCanvas);
    QFETCH(bool, emitted);
    QWidget oPage;
    QVBoxLayout* poLayout = new QVBoxLayout(&oPage);
    CLineChart_2* poChart = new CLineChart_2(&oPage);
    poLayout->addWidget(poChart);
    oPage.resize(600, 400);
    oPage.show();
    // Sizes and positions of chart and canvas are read below and are final only once the window is
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&oPage));
    QSignalSpy oClicked(poChart, &CLineChart_2::evClicked);

    QWidget* poCanvas = poChart->canvas();
    // The canvas's centre lies inside the canvas-sized rectangle at the chart's origin; its bottom edge below it.
    const QPoint oAt = onCanvas ? QPoint(poCanvas->width() / 2, poCanvas->height() / 2)
                                : QPoint(poCanvas->width() / 2, poChart->height() - 2);
    // The click goes to the canvas in canvas coordinates, but the signal is expected in chart
    // coordinates. With a canvas at (40, 5), chart point (300, 200) would be sent as (260, 195)
    // and reported as (300, 200).
    const QPoint oOnCanvas = poCanvas->mapFrom(poChart, oAt);
    if (onCanvas)
        QTest::mouseClick(poCanvas, Qt::MouseButton(button), Qt::NoModifier, oOnCanvas);
    else
        QTest::mouseClick(poChart, Qt::MouseButton(button), Qt::NoModifier, oAt);
    QCOMPARE(oClicked.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(oClicked.at(0).at(0).toPoint(), oAt);
}

QTEST_MAIN(TestLineChart2)
#include "tst_linechart2.moc"
