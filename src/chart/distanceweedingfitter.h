#pragma once

#include <qwt_curve_fitter.h>

namespace NChart {

// Thins a point sequence: a point stays only when it lies farther than the x or the y distance from the last
// point that stayed. A difference equal to a distance does not let a point stay.
class CDistanceWeedingFitter : public QwtCurveFitter
{
public:
    CDistanceWeedingFitter(double a_f64XDistance, double a_f64YDistance);

    void setXDistance(double a_f64Distance) { m_f64XDistance = a_f64Distance; }
    double xDistance() const { return m_f64XDistance; }
    void setYDistance(double a_f64Distance) { m_f64YDistance = a_f64Distance; }
    double yDistance() const { return m_f64YDistance; }

    QPolygonF fitCurve(const QPolygonF& a_oPoints) const override;

private:
    double m_f64XDistance;
    double m_f64YDistance;
};

} // namespace NChart
