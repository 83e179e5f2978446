/*
 * Draws a curve with gaps by cutting the requested sample range into runs of finite y values and
 * handing each run to the base class separately. drawSeries() gets the runs from finiteRuns(),
 * which keeps no state and works on any series. boundingRect() scans the samples on its own, so
 * that missing values do not spoil the axis scaling.
 */
#include "plotcurvenan.h"

#include <QtMath>

#include <limits>

namespace NChart {

CPlotCurveNaN::CPlotCurveNaN(const QString& a_oTitle) : QwtPlotCurve(a_oTitle) {}

CPlotCurveNaN::CPlotCurveNaN(const QwtText& a_oTitle) : QwtPlotCurve(a_oTitle) {}

QRectF CPlotCurveNaN::boundingRect() const
{
    const double f64Max = std::numeric_limits<double>::max();
    const double f64Lowest = std::numeric_limits<double>::lowest();
    double f64MinX = f64Max, f64MinY = f64Max;
    double f64MaxX = f64Lowest, f64MaxY = f64Lowest;

    const size_t uCount = dataSize();
    // Without samples the size is negative, which marks the rectangle as invalid.
    if (uCount == 0)
        return QRectF(f64Max, f64Max, -f64Max, -f64Max);

    for (size_t i = 0; i < uCount; ++i) {
        const QPointF oPoint = sample(int(i));
        // NaN never wins a comparison, so missing values do not count.
        if (oPoint.x() < f64MinX) f64MinX = oPoint.x();
        if (oPoint.x() > f64MaxX) f64MaxX = oPoint.x();
        if (oPoint.y() < f64MinY) f64MinY = oPoint.y();
        if (oPoint.y() > f64MaxY) f64MaxY = oPoint.y();
    }
    return QRectF(f64MinX, f64MinY, f64MaxX - f64MinX, f64MaxY - f64MinY);
}

QVector<QPair<int, int>> CPlotCurveNaN::finiteRuns(const QwtSeriesData<QPointF>& a_oSeries, int a_iFrom, int a_iTo)
{
    QVector<QPair<int, int>> oRuns;
    const int iSize = int(a_oSeries.size());
    // An empty series ends up with a_iTo = -1, so the loop does not run and the result is empty.
    if (a_iTo < 0 || a_iTo >= iSize)
        a_iTo = iSize - 1;
    if (a_iFrom < 0)
        a_iFrom = 0;

    int iRunStart = -1;
    // For y values 1, NaN, 3, 4 the runs are [0, 0] and [2, 3].
    for (int i = a_iFrom; i <= a_iTo; ++i) {
        if (qIsFinite(a_oSeries.sample(size_t(i)).y())) {
            if (iRunStart < 0)
                iRunStart = i;
        } else if (iRunStart >= 0) {
            oRuns.append(qMakePair(iRunStart, i - 1));
            iRunStart = -1;
        }
    }
    // No gap follows a run that reaches the end of the range, so it is closed here.
    if (iRunStart >= 0)
        oRuns.append(qMakePair(iRunStart, a_iTo));
    return oRuns;
}

void CPlotCurveNaN::drawSeries(QPainter* a_poPainter, const QwtScaleMap& a_oXMap, const QwtScaleMap& a_oYMap,
                               const QRectF& a_oCanvasRect, int a_iFrom, int a_iTo) const
{
    if (!a_poPainter || dataSize() == 0)
        return;
    const QVector<QPair<int, int>> oRuns = finiteRuns(*data(), a_iFrom, a_iTo);
    for (const QPair<int, int>& oRun : oRuns)
        QwtPlotCurve::drawSeries(a_poPainter, a_oXMap, a_oYMap, a_oCanvasRect, oRun.first, oRun.second);
}

} // namespace NChart
