#pragma once

#include <qwt_series_data.h>

#include <QRectF>
#include <QVector>

namespace NChart {

// The data behind a line-chart curve: all points plus three thinned sets, serving the set that fits the time
// span on show (all points up to one minute, coarser ones for longer spans). Switching copies nothing: the
// served samples share their data with one of the four sets.
class CScalablePointArray : public QwtPointSeriesData
{
public:
    // Bounds of the visible width in ms at which the levels change.
    static constexpr double m_f64LEVEL1_WIDTH = 60000.0;      // level 0 up to and including this width
    static constexpr double m_f64LEVEL2_WIDTH = 3600000.0;    // level 2 from this width on
    static constexpr double m_f64LEVEL3_WIDTH = 172800000.0;  // level 3 from this width on

    // a_f32Range: the value range of the chart's value axis; 0 means the points' own value range.
    CScalablePointArray(const QVector<double>& a_oX, const QVector<double>& a_oY, float a_f32Range);

    void setRectOfInterest(const QRectF& a_oRect) override;

    int level() const { return m_iLevel; }
    const QVector<QPointF>& levelPoints(int a_iLevel) const;

    // The level served for a visible width in ms.
    static int levelForWidth(double a_f64Width);

private:
    void selectLevel();

    QRectF m_oRect;
    QVector<QPointF> m_oPoints;
    QVector<QPointF> m_oLevel1;
    QVector<QPointF> m_oLevel2;
    QVector<QPointF> m_oLevel3;
    int m_iLevel = 4;
};

} // namespace NChart
