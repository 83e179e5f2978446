/*
 * Draws stacked bars by laying three histograms over each other, all starting from the same base.
 * setValues turns each value into three bar tops with split, using the limits stored by setLimits,
 * and then replots. The tallest part is drawn first and the lower ones over it, so only the piece
 * above each limit stays visible.
 */
#include "3partstackedchart.h"

#include "barchart.h"
#include "chartstyle.h"
#include "histogram.h"

#include <qwt_legend.h>

#include <QVector>

namespace NChart {

C3PartStackedChart::C3PartStackedChart(QWidget* a_poParent, unsigned a_uCount) : QwtPlot(a_poParent)
{
    setupBarFrame(this, a_uCount, false);

    setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
    setAxisTitle(QwtPlot::xBottom, tr("Cylinder"));
    setAxisTitle(QwtPlot::yLeft, tr("Percent"));
    insertLegend(new QwtLegend(), QwtPlot::RightLegend, -1);

    QMap<double, QString>* poLabels = new QMap<double, QString>();
    // Label n sits at n - 0.5, the centre of its bar: bar 1 spans 0 to 1 and has its label at 0.5.
    for (int i = 1; i <= 20; ++i)
        poLabels->insert(i - 0.5, QString::number(i));
    setAxisScaleDraw(QwtPlot::xBottom, new CHistogram::CCategoryScaleDraw(poLabels));

    attachBarGrid(this);

    // Items of equal z are drawn in the order of attaching, so the lower parts cover the taller ones.
    m_poCritical = new CHistogram(tr("Critical"), QColor("#ff0000"));
    m_poCritical->attach(this);
    m_poReduction = new CHistogram(tr("Reduction"), QColor("#ffff00"));
    m_poReduction->attach(this);
    m_poNormal = new CHistogram(tr("Normal"), QColor("#00ff00"));
    m_poNormal->attach(this);
}

void C3PartStackedChart::setLimits(quint8 a_u8Lower, quint8 a_u8Upper)
{
    m_u8LowerLimit = a_u8Lower;
    m_u8UpperLimit = a_u8Upper;
}

// Each top is the value capped at that part's limit. With limits 30 and 70, a value of 85 gives
// 30, 70 and 85; 50 gives 30, 50 and 50, so no red shows; 120 gives a critical top of 100.
C3PartStackedChart::TSplit C3PartStackedChart::split(double a_f64Value, quint8 a_u8Lower, quint8 a_u8Upper)
{
    return TSplit{qMin(a_f64Value, double(a_u8Lower)), qMin(a_f64Value, double(a_u8Upper)),
                  qMin(a_f64Value, 100.0)};
}

void C3PartStackedChart::setValues(unsigned a_uCount, const double* a_pf64Values)
{
    QVector<double> oNormal, oReduction, oCritical;
    // A null pointer leaves the three vectors empty, which clears the bars whatever the count.
    if (a_pf64Values) {
        for (unsigned i = 0; i < a_uCount; ++i) {
            const TSplit oSplit = split(a_pf64Values[i], m_u8LowerLimit, m_u8UpperLimit);
            oNormal.append(oSplit.m_f64Normal);
            oReduction.append(oSplit.m_f64Reduction);
            oCritical.append(oSplit.m_f64Critical);
        }
    }
    m_poCritical->setValues(unsigned(oCritical.size()), oCritical.constData());
    m_poReduction->setValues(unsigned(oReduction.size()), oReduction.constData());
    m_poNormal->setValues(unsigned(oNormal.size()), oNormal.constData());
    replot();
}

void C3PartStackedChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
