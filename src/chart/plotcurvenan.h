#pragma once

#include <qwt_plot_curve.h>

#include <QPair>
#include <QVector>

namespace NChart {

// A curve that breaks its line wherever a sample has no finite value instead of joining across the gap.
class CPlotCurveNaN : public QwtPlotCurve
{
public:
    explicit CPlotCurveNaN(const QString& a_oTitle = QString());
    explicit CPlotCurveNaN(const QwtText& a_oTitle);

    QRectF boundingRect() const override;

    // The maximal runs [first, last] of consecutive samples with a finite y value within [from, to]
    // (to < 0: up to the last sample).
    static QVector<QPair<int, int>> finiteRuns(const QwtSeriesData<QPointF>& a_oSeries, int a_iFrom, int a_iTo);

protected:
    void drawSeries(QPainter* a_poPainter, const QwtScaleMap& a_oXMap, const QwtScaleMap& a_oYMap,
                    const QRectF& a_oCanvasRect, int a_iFrom, int a_iTo) const override;
};

} // namespace NChart
