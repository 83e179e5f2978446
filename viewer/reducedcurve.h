#pragma once

#include "datafilereaderinterface.h"

#include <qwt_plot_curve.h>
#include <qwt_series_data.h>

#include <QPolygonF>
#include <QVector>

class QwtScaleMap;

namespace NViewer {

// The samples of one curve as the reader holds them: times and values share the reader's vectors (no copy).
class CCurveSamples : public QwtSeriesData<QPointF>
{
public:
    CCurveSamples(const QVector<qint64>& a_roTimes, const QVector<double>& a_roValues);
    // With the ranges the reader noted (null, or ranges of other samples, leave them to be found here).
    CCurveSamples(const QVector<qint64>& a_roTimes, const QVector<double>& a_roValues,
                  const CSampleRanges* a_poRanges);
    CCurveSamples(const QVector<double>& a_roTimes, const QVector<double>& a_roValues);

    size_t size() const override;
    QPointF sample(size_t a_uIndex) const override;
    QRectF boundingRect() const override;

    // The curve as drawn on the paint device: per pixel column the first, lowest, highest and last point of the
    // samples that fall into it, for the samples over a_roCanvasRect only, so a paint costs the samples in view and a few
    // points per column, however long the recording. Drawn, it covers the same pixels as the whole polyline. A value
    // that is no number is a gap the line goes across (the readers leave such values out as well).
    // a_bRound rounds the points to whole pixels first, as the plotting library does on aligning devices; the
    // device column of a point at x is floor(x * a_f64Scale + a_f64Offset) (the painter's own transform).
    QPolygonF reduce(const QwtScaleMap& a_roXMap, const QwtScaleMap& a_roYMap, const QRectF& a_roCanvasRect,
                     bool a_bRound, double a_f64Scale = 1.0, double a_f64Offset = 0.0) const;

private:
    double time(int a_iIndex) const
    {
        return m_oTimes64.isEmpty() ? m_oTimes.at(a_iIndex) : double(m_oTimes64.at(a_iIndex));
    }
    void scan();
    // From ranges noted while reading: the blocks as they are, the curve's extent from them.
    void take(const CSampleRanges& a_roRanges);
    // Where the lowest and the highest value of [a_iFrom, a_iTo) first occur; false when none is a number.
    bool extremes(int a_iFrom, int a_iTo, int& a_riLowAt, int& a_riHighAt) const;
    // First index whose time is not below a_f64Time (sorted times only).
    int lowerBound(double a_f64Time) const;

    QVector<qint64> m_oTimes64;
    QVector<double> m_oTimes;
    QVector<double> m_oValues;
    // The lowest and highest value of each block of s_iBLOCK samples (+inf and -inf where a block holds no number):
    // a reduction takes the blocks that lie whole in a pixel column by these two numbers.
    static constexpr int s_iBLOCK = CSampleRanges::m_iBLOCK;
    QVector<double> m_oBlockLow;
    QVector<double> m_oBlockHigh;
    bool m_bSorted = true;
};

// A line curve drawn from the per-pixel reduction of its samples.
class CReducedCurve : public QwtPlotCurve
{
public:
    using QwtPlotCurve::QwtPlotCurve;

protected:
    void drawSeries(QPainter* a_poPainter, const QwtScaleMap& a_roXMap, const QwtScaleMap& a_roYMap,
                    const QRectF& a_roCanvasRect, int a_iFrom, int a_iTo) const override;
};

} // namespace NViewer
