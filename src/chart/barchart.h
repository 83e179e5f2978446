#pragma once

#include <qwt_plot.h>

#include <QColor>
#include <QString>
#include <QVector>

namespace NChart {

class CHistogram;

// Shared frame of the bar charts: x axis 0..count in steps of 0.5 (bar edges and centres), canvas aligned to the
// scales (white by day; dark with light texts at night) and dotted horizontal grid lines.
void setupBarFrame(QwtPlot* a_poPlot, unsigned a_uCount, bool a_bGrid = true);
void attachBarGrid(QwtPlot* a_poPlot);

// One row of bars with category names under them and a value-axis title.
class CBarChart : public QwtPlot
{
    Q_OBJECT
public:
    CBarChart(QWidget* a_poParent, unsigned a_uCount, const QVector<QString>& a_oNames, const QString& a_oTitle,
              const QColor& a_oColor);

    void setValues(unsigned a_uCount, const double* a_pf64Values);
    CHistogram* histogram() const { return m_poHistogram; }

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    CHistogram* m_poHistogram;
};

} // namespace NChart
