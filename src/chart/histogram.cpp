/*
 * Turns an array of values into unit-wide columns and labels the axis below them from a map of
 * names. Samples and symbol are handed over to Qwt, which deletes them.
 */
#include "histogram.h"

#include <qwt_column_symbol.h>
#include <qwt_series_data.h>

#include <QFontMetricsF>
#include <QPalette>
#include <QPen>

#include <cmath>

namespace NChart {

CHistogram::CCategoryScaleDraw::CCategoryScaleDraw(QMap<double, QString>* a_poLabels) : m_poLabels(a_poLabels)
{
    enableComponent(QwtAbstractScaleDraw::Ticks, false);
}

CHistogram::CCategoryScaleDraw::~CCategoryScaleDraw()
{
    delete m_poLabels;
}

QwtText CHistogram::CCategoryScaleDraw::label(double a_f64Value) const
{
    // A scale value without an entry in the map yields an empty text, so nothing is written there.
    return m_poLabels ? m_poLabels->value(a_f64Value) : QString();
}

double CHistogram::CCategoryScaleDraw::extent(const QFont& a_roFont) const
{
    return QwtScaleDraw::extent(a_roFont) + std::ceil(QFontMetricsF(a_roFont).descent());
}

CHistogram::CHistogram(const QString& a_oTitle, const QColor& a_oColor) : QwtPlotHistogram(a_oTitle)
{
    setStyle(QwtPlotHistogram::Columns);
    setPen(QPen(Qt::black, 0, Qt::SolidLine));
    // Qwt draws the columns with the symbol set below instead of pen and brush; the brush still
    // colours the legend key.
    setBrush(QBrush(a_oColor, Qt::SolidPattern));

    QwtColumnSymbol* poSymbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    poSymbol->setFrameStyle(QwtColumnSymbol::Raised);
    poSymbol->setLineWidth(2);
    poSymbol->setPalette(QPalette(a_oColor));
    setSymbol(poSymbol);
}

void CHistogram::setValues(unsigned a_uCount, const double* a_pf64Values)
{
    // A null array leaves this empty, which clears the bars whatever the count.
    QVector<QwtIntervalSample> oSamples;
    if (a_pf64Values) {
        oSamples.reserve(int(a_uCount));
        for (unsigned i = 0; i < a_uCount; ++i) {
            // The open upper end keeps neighbours from sharing a bound: value 2 covers 2 up to but
            // not including 3.
            const QwtInterval oInterval{double(i), double(i) + 1.0, QwtInterval::ExcludeMaximum};
            oSamples.append(QwtIntervalSample(a_pf64Values[i], oInterval));
        }
    }
    setData(new QwtIntervalSeriesData(oSamples));
}

} // namespace NChart
