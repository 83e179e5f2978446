#pragma once

#include <qwt_plot.h>

namespace NChart {

class CHistogram;

// One bar per cylinder from 0 to 100 %, each split at two limits into green "Normal", yellow "Reduction" and
// red "Critical".
class C3PartStackedChart : public QwtPlot
{
    Q_OBJECT
public:
    C3PartStackedChart(QWidget* a_poParent, unsigned a_uCount);

    // Takes effect with the next setValues.
    void setLimits(quint8 a_u8Lower, quint8 a_u8Upper);
    void setValues(unsigned a_uCount, const double* a_pf64Values);

    // The tops of the three parts (normal, reduction, critical) of a bar of the given value.
    struct TSplit
    {
        double m_f64Normal;
        double m_f64Reduction;
        double m_f64Critical;
    };
    static TSplit split(double a_f64Value, quint8 a_u8Lower, quint8 a_u8Upper);

    CHistogram* normal() const { return m_poNormal; }
    CHistogram* reduction() const { return m_poReduction; }
    CHistogram* critical() const { return m_poCritical; }

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    CHistogram* m_poNormal;
    CHistogram* m_poReduction;
    CHistogram* m_poCritical;
    quint8 m_u8LowerLimit = 30;
    quint8 m_u8UpperLimit = 70;
};

} // namespace NChart
