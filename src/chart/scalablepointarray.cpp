/*
 * Builds three thinned copies of a point list once and then only chooses which set the curve
 * reads. The constructor pairs the coordinates, derives the thinning tolerances from the value
 * range and selects a first level. After that each setRectOfInterest() call leads through
 * selectLevel(), which swaps the base class's samples when the visible width crosses a level
 * bound.
 */
#include "scalablepointarray.h"

#include "distanceweedingfitter.h"

#include <QPolygonF>

namespace NChart {

CScalablePointArray::CScalablePointArray(const QVector<double>& a_oX, const QVector<double>& a_oY,
                                         float a_f32Range)
{
    // Surplus values of the longer list are dropped.
    const int iCount = qMin(a_oX.size(), a_oY.size());
    m_oPoints.reserve(iCount);
    for (int i = 0; i < iCount; ++i)
        m_oPoints.append(QPointF(a_oX.at(i), a_oY.at(i)));

    if (!m_oPoints.isEmpty()) {
        double f64MinX = m_oPoints.first().x(), f64MaxX = f64MinX;
        double f64MinY = m_oPoints.first().y(), f64MaxY = f64MinY;
        for (const QPointF& oPoint : qAsConst(m_oPoints)) {
            f64MinX = qMin(f64MinX, oPoint.x());
            f64MaxX = qMax(f64MaxX, oPoint.x());
            f64MinY = qMin(f64MinY, oPoint.y());
            f64MaxY = qMax(f64MaxY, oPoint.y());
        }
        m_oRect = QRectF(f64MinX, f64MinY, f64MaxX - f64MinX, f64MaxY - f64MinY);
    } else {
        m_oRect = QRectF();
    }
    if (a_f32Range != 0.0f)
        m_oRect.setHeight(a_f32Range);
    // The value tolerances scale with this range: a range of 100 gives 5, 10 and 20 for the three
    // levels.
    const double f64Range = a_f32Range != 0.0f ? double(a_f32Range) : m_oRect.height();

    const QPolygonF oAll(m_oPoints);
    CDistanceWeedingFitter oFitter(5000.0, 0.05 * f64Range);
    m_oLevel1 = oFitter.fitCurve(oAll);
    oFitter.setXDistance(30000.0);
    oFitter.setYDistance(0.1 * f64Range);
    m_oLevel2 = oFitter.fitCurve(oAll);
    oFitter.setXDistance(60000.0);
    oFitter.setYDistance(0.2 * f64Range);
    m_oLevel3 = oFitter.fitCurve(oAll);

    // Until a visible range is set, the width of the data decides: ten minutes (600000 ms) select
    // level 1.
    selectLevel();
}

void CScalablePointArray::setRectOfInterest(const QRectF& a_oRect)
{
    m_oRect = a_oRect;
    selectLevel();
}

const QVector<QPointF>& CScalablePointArray::levelPoints(int a_iLevel) const
{
    switch (a_iLevel) {
    case 1: return m_oLevel1;
    case 2: return m_oLevel2;
    case 3: return m_oLevel3;
    default: return m_oPoints;
    }
}

int CScalablePointArray::levelForWidth(double a_f64Width)
{
    if (a_f64Width <= m_f64LEVEL1_WIDTH)
        return 0;
    if (a_f64Width < m_f64LEVEL2_WIDTH)
        return 1;
    if (a_f64Width < m_f64LEVEL3_WIDTH)
        return 2;
    return 3;
}

void CScalablePointArray::selectLevel()
{
    const int iLevel = levelForWidth(m_oRect.width());
    // m_iLevel starts at 4, which levelForWidth() does not return, so the constructor's call gets
    // past this check and fills the samples.
    if (iLevel == m_iLevel)
        return;
    m_iLevel = iLevel;
    // A negative width makes the base class compute the bounds again for the new samples.
    d_boundingRect = QRectF(0.0, 0.0, -1.0, -1.0);
    const QVector<QPointF>& oPoints = levelPoints(iLevel);
    if (!d_samples.isSharedWith(oPoints))
        d_samples = oPoints;
}

} // namespace NChart
