/*
 * Thins a curve in one pass, measuring each point against the last one kept, not against its
 * direct neighbour.
 */
#include "distanceweedingfitter.h"

#include <QtMath>

namespace NChart {

CDistanceWeedingFitter::CDistanceWeedingFitter(double a_f64XDistance, double a_f64YDistance)
    : m_f64XDistance(a_f64XDistance), m_f64YDistance(a_f64YDistance)
{
}

QPolygonF CDistanceWeedingFitter::fitCurve(const QPolygonF& a_oPoints) const
{
    QPolygonF oResult;
    if (a_oPoints.isEmpty())
        return oResult;

    QPointF oLast = a_oPoints.first();
    oResult.append(oLast);
    for (int i = 1; i < a_oPoints.size(); ++i) {
        const QPointF& oPoint = a_oPoints.at(i);
        // With distances x 10 and y 1, (0,0), (6,0.5), (12,0.5) keep the first and third. The
        // final point gets no exception.
        if (qAbs(oPoint.y() - oLast.y()) > m_f64YDistance || qAbs(oPoint.x() - oLast.x()) > m_f64XDistance) {
            oResult.append(oPoint);
            oLast = oPoint;
        }
    }
    return oResult;
}

} // namespace NChart
