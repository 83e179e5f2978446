#include "barwinlostchart.h"

#include "barchart.h"
#include "histogram.h"
#include "chartstyle.h"

#include <qwt_plot_marker.h>

namespace NChart {

CBarWinLostChart::CBarWinLostChart(QWidget* a_poParent, unsigned a_uCount, const QString& a_oTitle)
    : QwtPlot(a_poParent)
{
    setupBarFrame(this, a_uCount);

    m_poHistogram = new CHistogram(a_oTitle, QColor("#4682b4"));
    m_poHistogram->attach(this);

    m_poMarker = new QwtPlotMarker(QString());
    m_poMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    m_poMarker->setLineStyle(QwtPlotMarker::HLine);
    m_poMarker->setYValue(0.0);
    m_poMarker->attach(this);
    // The baseline in the text colour of the chart's ground, so it shows on the night canvas too.
    followNightMode(this, [this](bool a_bNight) {
        m_poMarker->setLinePen(a_bNight ? QColor(0xe0, 0xe0, 0xe0) : QColor(Qt::black), 1);
        replot();
    });
}

void CBarWinLostChart::setBaseline(double a_f64Baseline)
{
    m_poHistogram->setBaseline(a_f64Baseline);
    m_poMarker->detach();
    m_poMarker->setYValue(a_f64Baseline);
    m_poMarker->attach(this);
}

void CBarWinLostChart::setValues(unsigned a_uCount, const double* a_pf64Values)
{
    m_poHistogram->setValues(a_uCount, a_pf64Values);
    replot();
}

void CBarWinLostChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
