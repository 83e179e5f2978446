/*
 * Draws bars up or down from a baseline that can be moved, with a marker line at its height.
 * setValues passes the bars to the histogram and notes their lowest and highest value, from which
 * fitValueAxis widens the range given by setValueRange. Until a range is given, the axis is not
 * touched.
 */
#include "barwinlostchart.h"

#include "barchart.h"
#include "histogram.h"
#include "chartstyle.h"

#include <qwt_plot_marker.h>

#include <algorithm>
#include <cmath>

namespace NChart {

CBarWinLostChart::CBarWinLostChart(QWidget* a_poParent, unsigned a_uCount, const QString& a_oTitle)
    : QwtPlot(a_poParent), m_f64LowestBar(qQNaN()), m_f64HighestBar(qQNaN())
{
    setupBarFrame(this, a_uCount);

    m_poHistogram = new CHistogram(a_oTitle, QColor("#4682b4"));
    m_poHistogram->attach(this);

    // The marker must exist before followNightMode below, which calls its function at once and
    // sets the marker's pen.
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

// Histogram, marker and m_f64Baseline have to move together. The axis is fitted to the new
// baseline only at the next setValues or setValueRange.
void CBarWinLostChart::setBaseline(double a_f64Baseline)
{
    m_f64Baseline = a_f64Baseline;
    m_poHistogram->setBaseline(a_f64Baseline);
    m_poMarker->detach();
    m_poMarker->setYValue(a_f64Baseline);
    m_poMarker->attach(this);
}

// The extremes start again from NaN, so they describe the current bars only. The pointer may be
// null only if the count is 0, as the loop reads through it.
void CBarWinLostChart::setValues(unsigned a_uCount, const double* a_pf64Values)
{
    m_poHistogram->setValues(a_uCount, a_pf64Values);
    m_f64LowestBar = qQNaN();
    m_f64HighestBar = qQNaN();
    for (unsigned u = 0; u < a_uCount; ++u) {
        const double f64Value = a_pf64Values[u];
        // NaN and infinite values are left out, as they would spoil the axis limits.
        if (!std::isfinite(f64Value))
            continue;
        m_f64LowestBar = std::isnan(m_f64LowestBar) ? f64Value : std::min(m_f64LowestBar, f64Value);
        m_f64HighestBar = std::isnan(m_f64HighestBar) ? f64Value : std::max(m_f64HighestBar, f64Value);
    }
    fitValueAxis();
    replot();
}

void CBarWinLostChart::setValueRange(double a_f64Min, double a_f64Max)
{
    m_bRange = true;
    m_f64RangeMin = a_f64Min;
    m_f64RangeMax = a_f64Max;
    fitValueAxis();
}

// With a range of 0 to 100, a baseline of 0 and bars from -3.2 to 104.5, the axis runs from -4 to
// 105. Bars inside the range leave it at 0 to 100.
void CBarWinLostChart::fitValueAxis()
{
    if (!m_bRange)
        return;
    double f64Min = std::min(m_f64RangeMin, std::floor(m_f64Baseline));
    double f64Max = std::max(m_f64RangeMax, std::ceil(m_f64Baseline));
    if (!std::isnan(m_f64LowestBar)) {
        f64Min = std::min(f64Min, std::floor(m_f64LowestBar));
        f64Max = std::max(f64Max, std::ceil(m_f64HighestBar));
    }
    setAxisScale(QwtPlot::yLeft, f64Min, f64Max);
}

void CBarWinLostChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
