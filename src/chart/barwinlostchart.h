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
    // The value axis from a_f64Min to a_f64Max, widened to whole units as far as the bars and the baseline reach,
    // now and at every setValues. Unset, the axis is left as it is.
    void setValueRange(double a_f64Min, double a_f64Max);

    CHistogram* histogram() const { return m_poHistogram; }
    QwtPlotMarker* marker() const { return m_poMarker; }

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    void fitValueAxis();

    CHistogram* m_poHistogram;
    QwtPlotMarker* m_poMarker;
    bool m_bRange = false;
    double m_f64RangeMin = 0.0;
    double m_f64RangeMax = 0.0;
    double m_f64Baseline = 0.0;
    // The lowest and highest bar drawn (NaN: none).
    double m_f64LowestBar;
    double m_f64HighestBar;
};

} // namespace NChart
