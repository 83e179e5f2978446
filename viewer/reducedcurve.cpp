#include "reducedcurve.h"

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NViewer {

CCurveSamples::CCurveSamples(const QVector<qint64>& a_roTimes, const QVector<double>& a_roValues)
    : m_oTimes64(a_roTimes)
    , m_oValues(a_roValues)
{
    scan();
}

CCurveSamples::CCurveSamples(const QVector<double>& a_roTimes, const QVector<double>& a_roValues)
    : m_oTimes(a_roTimes)
    , m_oValues(a_roValues)
{
    scan();
}

void CCurveSamples::scan()
{
    const int iCount = m_oValues.size();
    if (iCount == 0) {
        return;
    }
    double f64MinX = time(0);
    double f64MaxX = f64MinX;
    double f64MinY = m_oValues.at(0);
    double f64MaxY = f64MinY;
    double f64Previous = f64MinX;
    for (int i = 1; i < iCount; ++i) {
        const double f64X = time(i);
        const double f64Y = m_oValues.at(i);
        if (f64X < f64Previous) {
            m_bSorted = false;
        }
        f64Previous = f64X;
        f64MinX = std::min(f64MinX, f64X);
        f64MaxX = std::max(f64MaxX, f64X);
        f64MinY = std::min(f64MinY, f64Y);
        f64MaxY = std::max(f64MaxY, f64Y);
    }
    d_boundingRect = QRectF(f64MinX, f64MinY, f64MaxX - f64MinX, f64MaxY - f64MinY);
}

size_t CCurveSamples::size() const
{
    return size_t(m_oValues.size());
}

QPointF CCurveSamples::sample(size_t a_uIndex) const
{
    return QPointF(time(int(a_uIndex)), m_oValues.at(int(a_uIndex)));
}

QRectF CCurveSamples::boundingRect() const
{
    return d_boundingRect;
}

int CCurveSamples::lowerBound(double a_f64Time) const
{
    int iLow = 0;
    int iHigh = m_oValues.size();
    while (iLow < iHigh) {
        const int iMiddle = iLow + (iHigh - iLow) / 2;
        if (time(iMiddle) < a_f64Time) {
            iLow = iMiddle + 1;
        } else {
            iHigh = iMiddle;
        }
    }
    return iLow;
}

QPolygonF CCurveSamples::reduce(const QwtScaleMap& a_roXMap, const QwtScaleMap& a_roYMap,
                                const QRectF& a_roCanvasRect, bool a_bRound, double a_f64Scale,
                                double a_f64Offset) const
{
    const int iCount = m_oValues.size();
    QPolygonF oPoints;
    if (iCount == 0) {
        return oPoints;
    }
    int iFrom = 0;
    int iTo = iCount - 1;
    if (m_bSorted) {
        // The samples over the canvas (wider than the scale by its margins) and one on each side, so the lines
        // into the view are drawn as well.
        const double f64Left = a_roXMap.invTransform(a_roCanvasRect.left());
        const double f64Right = a_roXMap.invTransform(a_roCanvasRect.right());
        const double f64Low = std::min(f64Left, f64Right);
        const double f64High = std::max(f64Left, f64Right);
        iFrom = std::max(0, lowerBound(f64Low) - 1);
        iTo = std::min(iCount - 1, lowerBound(std::nextafter(f64High, HUGE_VAL)));
    }
    oPoints.reserve(std::min(iTo - iFrom + 1, 4 * (int(a_roCanvasRect.width() * std::fabs(a_f64Scale)) + 3)));

    // One run of consecutive samples in the same column; its lowest and highest point in the order they came.
    double f64Column = 0;
    QPointF oFirst;
    QPointF oLast;
    QPointF oLow;
    QPointF oHigh;
    int iLowAt = 0;
    int iHighAt = 0;
    int iInRun = 0;
    auto flush = [&]() {
        oPoints += oFirst;
        if (iInRun == 1) {
            return;
        }
        const bool bLowFirst = iLowAt < iHighAt;
        const QPointF& oA = bLowFirst ? oLow : oHigh;
        const QPointF& oB = bLowFirst ? oHigh : oLow;
        if (oA != oFirst) {
            oPoints += oA;
        }
        if (oB != oFirst && oB != oLast) {
            oPoints += oB;
        }
        oPoints += oLast;
    };
    for (int i = iFrom; i <= iTo; ++i) {
        QPointF oPoint(a_roXMap.transform(time(i)), a_roYMap.transform(m_oValues.at(i)));
        if (a_bRound) {
            oPoint = QPointF(qRound64(oPoint.x()), qRound64(oPoint.y()));
        }
        const double f64PointColumn = std::floor(oPoint.x() * a_f64Scale + a_f64Offset);
        if (iInRun > 0 && f64PointColumn == f64Column) {
            ++iInRun;
            if (oPoint.y() < oLow.y()) {
                oLow = oPoint;
                iLowAt = i;
            }
            if (oPoint.y() > oHigh.y()) {
                oHigh = oPoint;
                iHighAt = i;
            }
            oLast = oPoint;
            continue;
        }
        if (iInRun > 0) {
            flush();
        }
        f64Column = f64PointColumn;
        oFirst = oLast = oLow = oHigh = oPoint;
        iLowAt = iHighAt = i;
        iInRun = 1;
    }
    flush();
    return oPoints;
}

void CReducedCurve::drawSeries(QPainter* a_poPainter, const QwtScaleMap& a_roXMap, const QwtScaleMap& a_roYMap,
                               const QRectF& a_roCanvasRect, int a_iFrom, int a_iTo) const
{
    const CCurveSamples* poSamples = dynamic_cast<const CCurveSamples*>(data());
    // Columns are device pixels: a painter that rotates or shears has none to reduce by.
    const QTransform oTransform = a_poPainter->transform();
    if (!poSamples || style() != Lines || symbol() || brush().style() != Qt::NoBrush
        || oTransform.type() > QTransform::TxScale) {
        QwtPlotCurve::drawSeries(a_poPainter, a_roXMap, a_roYMap, a_roCanvasRect, a_iFrom, a_iTo);
        return;
    }
    QPolygonF oPoints = poSamples->reduce(a_roXMap, a_roYMap, a_roCanvasRect, QwtPainter::roundingAlignment(a_poPainter),
                                          oTransform.m11(), oTransform.dx());
    if (oPoints.isEmpty()) {
        return;
    }
    // Far outside the canvas (deep zoom) the coordinates would overflow the raster engine: clip as the plotting
    // library does.
    const qreal f64Pen = qMax(qreal(1.0), pen().widthF());
    const QRectF oClip = a_roCanvasRect.adjusted(-f64Pen, -f64Pen, f64Pen, f64Pen);
    oPoints = QwtClipper::clipPolygonF(oClip, oPoints, false);
    a_poPainter->save();
    a_poPainter->setPen(pen());
    QwtPainter::drawPolyline(a_poPainter, oPoints);
    a_poPainter->restore();
}

} // namespace NViewer
