#pragma once

#include <qwt_plot.h>

#include <QString>

class QwtPlotMarker;

namespace NChart {

class CHistogram;

// Bars standing on a movable baseline, drawn with a horizontal line there: bars above it point up, bars below
// it hang down.
class CBarWinLostChart : public QwtPlot
{
    Q_OBJECT
public:
    CBarWinLostChart(QWidget* a_poParent, unsigned a_uCount, const QString& a_oTitle);

    // Takes effect with the next setValues.
    void setBaseline(double a_f64Baseline);
    void setValues(unsigned a_uCount, const double* a_pf64Values);

    CHistogram* histogram() const { return m_poHistogram; }
    QwtPlotMarker* marker() const { return m_poMarker; }

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    CHistogram* m_poHistogram;
    QwtPlotMarker* m_poMarker;
};

} // namespace NChart
