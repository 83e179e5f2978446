/*
 * Builds the frame that the bar charts share and a simple chart of one histogram on top of it.
 * setupBarFrame sets the axis and colours and hands followNightMode a function that recolours the
 * plot whenever night mode changes. Chart classes call it first in their constructors and attach
 * their own items afterwards.
 */
#include "barchart.h"

#include "chartstyle.h"
#include "histogram.h"
#include "nightmode.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_draw.h>

namespace NChart {

void attachBarGrid(QwtPlot* a_poPlot)
{
    QwtPlotGrid* poGrid = new QwtPlotGrid();
    poGrid->enableX(false);
    poGrid->enableXMin(false);
    poGrid->enableYMin(false);
    // The pen is chosen here for the current mode, because the night function in setupBarFrame has
    // already had its first run when the grid is attached.
    poGrid->setMajorPen(isNightMode() ? QColor(Qt::gray) : QColor(Qt::black), 0, Qt::DotLine);
    poGrid->attach(a_poPlot);
}

void setupBarFrame(QwtPlot* a_poPlot, unsigned a_uCount, bool a_bGrid)
{
    a_poPlot->setAxisScale(QwtPlot::xBottom, 0.0, double(a_uCount), 0.5);
    followNightMode(a_poPlot, [a_poPlot](bool a_bNight) {
        a_poPlot->setStyleSheet(a_bNight ? chartStyleSheet(true, QColor()) : QString());
        a_poPlot->setCanvasBackground(QBrush(a_bNight ? canvasColour(true) : QColor(Qt::white), Qt::SolidPattern));
        // Grids are looked up at each change instead of being remembered, so one attached later by
        // the chart itself is recoloured too.
        for (QwtPlotItem* poItem : a_poPlot->itemList(QwtPlotItem::Rtti_PlotGrid))
            static_cast<QwtPlotGrid*>(poItem)->setMajorPen(a_bNight ? QColor(Qt::gray) : QColor(Qt::black), 0,
                                                           Qt::DotLine);
        a_poPlot->replot();
    });
    a_poPlot->plotLayout()->setAlignCanvasToScales(true);
    if (a_bGrid)
        attachBarGrid(a_poPlot);
}

CBarChart::CBarChart(QWidget* a_poParent, unsigned a_uCount, const QVector<QString>& a_oNames,
                     const QString& a_oTitle, const QColor& a_oColor)
    : QwtPlot(a_poParent)
{
    setupBarFrame(this, a_uCount);

    m_poHistogram = new CHistogram(QString(), a_oColor);
    m_poHistogram->attach(this);

    // Without names the x axis is hidden, as its numbers would only count bar edges and centres.
    if (a_oNames.isEmpty()) {
        enableAxis(QwtPlot::xBottom, false);
    } else {
        QMap<double, QString>* poLabels = new QMap<double, QString>();
        // Bar i spans i to i + 1, so the first name goes to 0.5 and the second to 1.5.
        for (int i = 0; i < a_oNames.size(); ++i)
            poLabels->insert(i + 0.5, a_oNames.at(i));
        setAxisScaleDraw(QwtPlot::xBottom, new CHistogram::CCategoryScaleDraw(poLabels));
    }

    setAxisTitle(QwtPlot::yLeft, a_oTitle);
    // A minimum width for the value axis keeps the canvas from shifting when the scale texts get
    // shorter.
    axisScaleDraw(QwtPlot::yLeft)->setMinimumExtent(70);
}

void CBarChart::setValues(unsigned a_uCount, const double* a_pf64Values)
{
    m_poHistogram->setValues(a_uCount, a_pf64Values);
    replot();
}

void CBarChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
