// Bar, histogram and stacked charts.
#include "3partstackedchart.h"
#include "barchart.h"
#include "barwinlostchart.h"
#include "dynamiclinechart.h"
#include "histogram.h"
#include "linechart.h"
#include "linechart_2.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace NChart;

namespace {
// Reads the bar heights back from the plot item itself, so the tests compare what would be drawn
// and not what was passed in.
QVector<double> values(const QwtPlotHistogram* a_poHistogram)
{
    QVector<double> oValues;
    for (size_t i = 0; i < a_poHistogram->dataSize(); ++i)
        oValues.append(a_poHistogram->sample(int(i)).value);
    return oValues;
}

// The rows of a_roImage within a_roBox that hold a pixel of pure green (a text drawn in Qt::green), first and last.
QPair<int, int> greenRows(const QImage& a_roImage, const QRect& a_roBox)
{
    // Both stay -1 when no pixel matches, which the callers test before they use the rows.
    int iFirst = -1, iLast = -1;
    for (int iY = a_roBox.top(); iY <= a_roBox.bottom(); ++iY)
        for (int iX = a_roBox.left(); iX <= a_roBox.right(); ++iX) {
            const QColor oPixel = a_roImage.pixelColor(iX, iY);
            // The thresholds leave room for the softened edges of antialiased letters, whose green
            // is mixed with the background.
            if (oPixel.green() > 150 && oPixel.red() < 100 && oPixel.blue() < 100) {
                if (iFirst < 0)
                    iFirst = iY;
                iLast = iY;
                // One matching pixel settles the row, so the search goes on with the next one.
                break;
            }
        }
    return qMakePair(iFirst, iLast);
}

// Asks the scale draw that is installed on the axis, so a label the chart replaced or blanked is
// seen as the user would see it.
QString labelAt(const QwtPlot& a_oPlot, double a_f64Value)
{
    return a_oPlot.axisScaleDraw(QwtPlot::xBottom)->label(a_f64Value).text();
}
} // namespace

// QtTest calls the slot ending in _data first and then runs the slot of the same name once per
// row. The tests read the finished state of a chart, either from its Qwt items or from the pixels
// of a grabbed canvas.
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
    void canvasTextsInChartFont_data();
    void canvasTextsInChartFont();
    void categoryNamesFitTheAxis();
};

void TestChartBars::histogramSamples()
{
    CHistogram oHistogram(QStringLiteral("Voltage"), Qt::blue);
    const double af64Values[3] = {1.5, -2, 7};
    oHistogram.setValues(3, af64Values);
    QCOMPARE(int(oHistogram.dataSize()), 3);
    // Bar i covers the interval from i to i + 1, so sample 1 lies between 1 and 2. The upper edge
    // is excluded, which keeps neighbouring bars from sharing a point.
    const QwtIntervalSample oSample = oHistogram.sample(1);
    QCOMPARE(oSample.value, -2.0);
    QCOMPARE(oSample.interval.minValue(), 1.0);
    QCOMPARE(oSample.interval.maxValue(), 2.0);
    QCOMPARE(oSample.interval.borderFlags(), QwtInterval::BorderFlags(QwtInterval::ExcludeMaximum));
    QVERIFY(oHistogram.symbol());
    QCOMPARE(oHistogram.style(), QwtPlotHistogram::Columns);
    // A count of 0 empties the histogram even though the pointer still leads to three values.
    oHistogram.setValues(0, af64Values);
    QCOMPARE(int(oHistogram.dataSize()), 0);
}

void TestChartBars::barChartAxis()
{
    // Without names there is nothing to write below the bars, and the bottom axis is switched off.
    CBarChart oNoNames(nullptr, 4, {}, QStringLiteral("kV"), Qt::darkGreen);
    QVERIFY(!oNoNames.axisEnabled(QwtPlot::xBottom));
    QCOMPARE(oNoNames.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("kV"));

    CBarChart oNamed(nullptr, 2, {QStringLiteral("A1"), QStringLiteral("B1")}, QStringLiteral("mJ"), Qt::darkGreen);
    QVERIFY(oNamed.axisEnabled(QwtPlot::xBottom));
    // The fixed minimum width of the left axis does not depend on how long its numbers are.
    QCOMPARE(oNamed.axisScaleDraw(QwtPlot::yLeft)->minimumExtent(), 70.0);
    QVERIFY(dynamic_cast<const CHistogram::CCategoryScaleDraw*>(oNamed.axisScaleDraw(QwtPlot::xBottom)));
    const double af64Values[2] = {12, 14};
    oNamed.setValues(2, af64Values);
    QCOMPARE(values(oNamed.histogram()), (QVector<double>{12, 14}));
    // The x axis marks bar edges and centres.
    oNamed.updateAxes();
    // Two bars have edges at 0, 1 and 2 and centres at 0.5 and 1.5. The centres must be ticks
    // because Qwt asks for labels at major ticks, and the names are keyed by the centres.
    QCOMPARE(oNamed.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{0, 0.5, 1, 1.5, 2}));
}

void TestChartBars::categoryLabels()
{
    auto* poMap = new QMap<double, QString>{{0.5, QStringLiteral("Cyl 1")}, {1.5, QStringLiteral("Cyl 2")}};
    const CHistogram::CCategoryScaleDraw oDraw(poMap);
    QCOMPARE(oDraw.label(0.5).text(), QStringLiteral("Cyl 1"));
    QCOMPARE(oDraw.label(1.5).text(), QStringLiteral("Cyl 2"));
    // A name needs its exact key: 0.4999 gets none although 0.5 is close. The bar edges are ticks
    // too and must stay blank.
    for (double f64Edge : {0.0, 1.0, 2.0, 0.4999})
        QVERIFY(oDraw.label(f64Edge).isEmpty());
    // Tick marks are off while the labels and the base line stay.
    QVERIFY(!oDraw.hasComponent(QwtAbstractScaleDraw::Ticks));
    QVERIFY(oDraw.hasComponent(QwtAbstractScaleDraw::Labels));
    QVERIFY(oDraw.hasComponent(QwtAbstractScaleDraw::Backbone));
}

void TestChartBars::winLostBaseline()
{
    CBarWinLostChart oChart(nullptr, 2, QStringLiteral("Deviation"));
    // The fixed scale puts the baseline in the middle and leaves free space below 5 and above 15
    // for the empty probes.
    oChart.setAxisScale(QwtPlot::yLeft, 0, 20);
    oChart.setBaseline(10);
    QCOMPARE(oChart.histogram()->baseline(), 10.0);
    QCOMPARE(oChart.marker()->yValue(), 10.0);
    // The marker draws the baseline as a horizontal line, which it can do only while attached to
    // this chart.
    QCOMPARE(oChart.marker()->plot(), static_cast<QwtPlot*>(&oChart));
    QCOMPARE(oChart.marker()->lineStyle(), QwtPlotMarker::HLine);
    const double af64Values[2] = {5, 15};
    oChart.setValues(2, af64Values);

    // Drawn: the first bar hangs from 10 down to 5, the second rises from 10 to 15.
    oChart.resize(400, 300);
    oChart.replot();
    const QImage oImage = oChart.canvas()->grab().toImage();
    // These maps turn axis values into pixels of the canvas, so they fit an image grabbed from the
    // canvas and not one of the whole chart.
    const QwtScaleMap oX = oChart.canvasMap(QwtPlot::xBottom);
    const QwtScaleMap oY = oChart.canvasMap(QwtPlot::yLeft);
    const auto filled = [&](double a_f64X, double a_f64Y) {
        const QColor oColor = oImage.pixelColor(int(oX.transform(a_f64X)), int(oY.transform(a_f64Y)));
        // A bar is told from the background by its blue exceeding its red by a clear margin, which
        // does not tie the test to one exact shade.
        return oColor.blue() > oColor.red() + 40;
    };
    // The probes sit at bar centres, halfway between the baseline and a bar's end: 7.5 is inside
    // the bar from 5 to 10, 12.5 inside the one from 10 to 15. Each bar is also probed on the
    // wrong side of the baseline.
    QVERIFY(filled(0.5, 7.5));
    QVERIFY(!filled(0.5, 12.5));
    QVERIFY(filled(1.5, 12.5));
    QVERIFY(!filled(1.5, 7.5));
    // The last two probes lie past the bars' ends, at 3 below the first and at 17 above the
    // second. They fail if a bar is drawn on to the edge of the scale.
    QVERIFY(!filled(0.5, 3));
    QVERIFY(!filled(1.5, 17));
}

void TestChartBars::stackedSplit_data()
{
    // The three result columns are the heights of overlapping bars, each measured from zero, and
    // not the sizes of the parts. Each is the value cut at its own limit: 30, 70 and 100. For 85
    // that gives 30, 70 and 85, so the parts seen are 30, 40 and 15.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("normal");
    QTest::addColumn<double>("reduction");
    QTest::addColumn<double>("critical");
    QTest::newRow("all green") << 20.0 << 20.0 << 20.0 << 20.0;
    // A value equal to the limit is not cut, and the three heights are the same, so no second part
    // shows.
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
    // The chart has one bar and takes one value, so the address of a single double serves as the
    // array.
    oChart.setValues(1, &value);
    QCOMPARE(values(oChart.normal()), QVector<double>{normal});
    QCOMPARE(values(oChart.reduction()), QVector<double>{reduction});
    QCOMPARE(values(oChart.critical()), QVector<double>{critical});
}

void TestChartBars::stackedLabelsAndLimits()
{
    C3PartStackedChart oChart(nullptr, 24);
    // Bar centres carry the one-based number: 0.5 belongs to bar 1 and 19.5 to bar 20. From bar 21
    // on the labels are blank, though the chart has 24 bars.
    QCOMPARE(labelAt(oChart, 0.5), QStringLiteral("1"));
    QCOMPARE(labelAt(oChart, 19.5), QStringLiteral("20"));
    QVERIFY(labelAt(oChart, 20.5).isEmpty());
    QVERIFY(labelAt(oChart, 23.5).isEmpty());
    QCOMPARE(oChart.axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Cylinder"));
    QCOMPARE(oChart.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Percent"));
    QCOMPARE(oChart.critical()->title().text(), QStringLiteral("Critical"));
    QVERIFY(oChart.legend());
    oChart.updateAxes();
    // The scale is fixed at 0 to 100, whatever values are set; it is read after updateAxes(),
    // which computes the divisions.
    QCOMPARE(oChart.axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0, 100));

    // With the limits still at 30 and 70, a value of 60 gives heights of 30, 60 and 60.
    QVector<double> oValues(24, 60.0);
    oChart.setValues(24, oValues.constData());
    QCOMPARE(values(oChart.reduction()).first(), 60.0);
    // New limits alone change nothing on show; the next values take the new split.
    oChart.setLimits(20, 50);
    // Still the old split: the limits are applied when values are set, so a caller that changes
    // them must set the values again.
    QCOMPARE(values(oChart.normal()).first(), 30.0);
    QCOMPARE(values(oChart.reduction()).first(), 60.0);
    oChart.setValues(24, oValues.constData());
    // The same 60 is now cut at 20 and at 50.
    QCOMPARE(values(oChart.normal()).first(), 20.0);
    QCOMPARE(values(oChart.reduction()).first(), 50.0);
    QCOMPARE(values(oChart.critical()).size(), 24);
}

void TestChartBars::canvasTextsInChartFont_data()
{
    QTest::addColumn<QString>("chart");
    // The name selects the chart class in the test; "gaps" has no branch of its own there and
    // takes the last one, CLineChart_2.
    for (const char* pcChart : {"line", "dynamic", "bars", "winlost", "stacked", "gaps"})
        QTest::newRow(pcChart) << QString::fromLatin1(pcChart);
}

void TestChartBars::canvasTextsInChartFont()
{
    // The panel's platform gives the application a smaller font than the 12pt of the pages' sheet; a page here
    // gives its chart 16pt so that the two sizes lie far apart.
    QFETCH(QString, chart);
    // The application font is shared by the whole process, so it is kept here and put back before
    // the label is judged, since a failed check returns from the function at once.
    const QFont oApplicationFont = QApplication::font();
    QFont oSmall = oApplicationFont;
    oSmall.setPointSize(8);
    QApplication::setFont(oSmall);
    QWidget oPage;
    oPage.setStyleSheet(QStringLiteral("QWidget { font: 16pt; }"));
    oPage.resize(675, 399);
    QVBoxLayout* poLayout = new QVBoxLayout(&oPage);
    QwtPlot* poPlot = nullptr;
    if (chart == "line")
        poPlot = new CLineChart(&oPage, false, 0, 100);
    else if (chart == "dynamic")
        poPlot = new CDynamicLineChart(&oPage, CLineChartParameter(), false);
    else if (chart == "bars")
        poPlot = new CBarChart(&oPage, 4, {}, QStringLiteral("kV"), Qt::blue);
    else if (chart == "winlost")
        poPlot = new CBarWinLostChart(&oPage, 4, QString());
    else if (chart == "stacked")
        poPlot = new C3PartStackedChart(&oPage, 4);
    else
        poPlot = new CLineChart_2(&oPage);
    poLayout->addWidget(poPlot);
    poPlot->setAxisScale(QwtPlot::yLeft, 0, 100);
    // A label without a line in the middle of the canvas.
    auto* poMarker = new QwtPlotMarker;
    QwtText oText(QStringLiteral("HHH"));
    oText.setColor(Qt::green);
    // The label gets a colour but no font. Qwt then draws it in the font the painter brings, which
    // is what this test is about.
    poMarker->setLabel(oText);
    poMarker->setLabelAlignment(Qt::AlignCenter);
    // The charts have different x ranges, so the middle is computed from the scale in place
    // instead of being a fixed number.
    const QwtInterval oX = poPlot->axisScaleDiv(QwtPlot::xBottom).interval();
    poMarker->setValue((oX.minValue() + oX.maxValue()) / 2.0, 50);
    poMarker->attach(poPlot);
    oPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPage));
    poPlot->replot();
    const QImage oImage = poPlot->canvas()->grab().toImage();
    QApplication::setFont(oApplicationFont);

    const QPair<int, int> oRows = greenRows(oImage, oImage.rect());
    QVERIFY2(oRows.first >= 0, "no label drawn");
    // Both rows belong to the letters, hence the + 1: rows 100 to 115 make 16 pixels.
    const int iInk = oRows.second - oRows.first + 1;
    // "HHH" has no descenders and no rounded tops, so its drawn height should equal the cap height
    // of the font.
    const int iCap = QFontMetrics(poPlot->canvas()->font()).capHeight();
    QVERIFY2(poPlot->canvas()->font().pointSize() == 16, qPrintable(poPlot->canvas()->font().toString()));
    // Two pixels of tolerance cover rounding and soft edges. Letters of 8pt would be about half as
    // high as those of 16pt and fall far outside it.
    QVERIFY2(qAbs(iInk - iCap) <= 2, qPrintable(QStringLiteral("label %1 px high, the chart's letters %2 px")
                                                     .arg(iInk)
                                                     .arg(iCap)));
}

void TestChartBars::categoryNamesFitTheAxis()
{
    // Names reaching below the baseline, drawn in green on a chart whose axis ends at the widget's bottom edge.
    QWidget oPage;
    // The green text colour is what greenRows() looks for.
    oPage.setStyleSheet(QStringLiteral("QWidget { font: 12pt; color: #00ff00; }"));
    oPage.resize(400, 300);
    QVBoxLayout* poLayout = new QVBoxLayout(&oPage);
    // Without margins the axis ends at the page's lower edge, where letters that hang too low
    // would be cut.
    poLayout->setContentsMargins(0, 0, 0, 0);
    CBarWinLostChart* poChart = new CBarWinLostChart(&oPage, 3, QString());
    // The names need letters with descenders, here g, p, q and y; with "Cyl 1" alone a shortened
    // axis would be harder to notice.
    poChart->setAxisScaleDraw(QwtPlot::xBottom, new CHistogram::CCategoryScaleDraw(new QMap<double, QString>{
                                                    {0.5, QStringLiteral("Cyl 1")},
                                                    {1.5, QStringLiteral("gap")},
                                                    {2.5, QStringLiteral("Tqy")}}));
    poLayout->addWidget(poChart);
    oPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oPage));
    QWidget* poAxis = poChart->axisWidget(QwtPlot::xBottom);
    // Just the axis widget is grabbed, so the last row of the image is the axis's own lower edge.
    const QImage oImage = poAxis->grab().toImage();
    const QPair<int, int> oRows = greenRows(oImage, oImage.rect());
    QVERIFY2(oRows.first >= 0, "no name drawn");
    // The letters' descenders end inside the axis, with their whole depth shown.
    const int iDescent = QFontMetrics(poAxis->font()).descent();
    // Green in the very last row would mean that the letters may go on beyond it. In an image 30
    // rows high, the names must end at row 28 or above.
    QVERIFY2(oRows.second < oImage.height() - 1,
             qPrintable(QStringLiteral("names reach row %1 of %2").arg(oRows.second).arg(oImage.height())));
    // The span from first to last green row must reach a capital's height plus the descent, less
    // two pixels for rounding. With a cap height of 12 and a descent of 4, that is at least 14
    // rows.
    QVERIFY2(oRows.second - oRows.first + 1 >= QFontMetrics(poAxis->font()).capHeight() + iDescent - 2,
             qPrintable(QStringLiteral("names %1 px high").arg(oRows.second - oRows.first + 1)));
}

// The charts are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(TestChartBars)
#include "tst_chart_bars.moc"
