#include "reducedcurve.h"

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NViewer {

namespace {

// Lowest and highest of the values in [a_iFrom, a_iTo) that are numbers (NaN is a gap); false when none is. Four
// running pairs, so the comparisons do not wait on one another.
bool valueRange(const double* a_pf64Values, int a_iFrom, int a_iTo, double& a_rf64Low, double& a_rf64High)
{
    int i = a_iFrom;
    while (i < a_iTo && std::isnan(a_pf64Values[i])) {
        ++i;
    }
    if (i == a_iTo) {
        return false;
    }
    double af64Low[4] = { a_pf64Values[i], a_pf64Values[i], a_pf64Values[i], a_pf64Values[i] };
    double af64High[4] = { af64Low[0], af64Low[0], af64Low[0], af64Low[0] };
    // A comparison with NaN is false, so a NaN never replaces a number here.
    for (; i + 4 <= a_iTo; i += 4) {
        for (int k = 0; k < 4; ++k) {
            const double f64Value = a_pf64Values[i + k];
            af64Low[k] = f64Value < af64Low[k] ? f64Value : af64Low[k];
            af64High[k] = f64Value > af64High[k] ? f64Value : af64High[k];
        }
    }
    for (; i < a_iTo; ++i) {
        const double f64Value = a_pf64Values[i];
        af64Low[0] = f64Value < af64Low[0] ? f64Value : af64Low[0];
        af64High[0] = f64Value > af64High[0] ? f64Value : af64High[0];
    }
    a_rf64Low = std::min(std::min(af64Low[0], af64Low[1]), std::min(af64Low[2], af64Low[3]));
    a_rf64High = std::max(std::max(af64High[0], af64High[1]), std::max(af64High[2], af64High[3]));
    return true;
}

} // namespace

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
    // Invalid, as the plotting library marks a series without extent: autoscaling passes it by.
    d_boundingRect = QRectF(1.0, 1.0, -2.0, -2.0);
    if (iCount == 0) {
        return;
    }
    // Without branches, so the compiler can take several samples a step.
    bool bUnsorted = false;
    double f64MinX = 0;
    double f64MaxX = 0;
    if (!m_oTimes64.isEmpty()) {
        const qint64* pi64Times = m_oTimes64.constData();
        for (int i = 1; i < iCount; ++i) {
            bUnsorted |= pi64Times[i] < pi64Times[i - 1];
        }
        qint64 i64Min = pi64Times[0];
        qint64 i64Max = pi64Times[iCount - 1];
        if (bUnsorted) {
            for (int i = 0; i < iCount; ++i) {
                i64Min = std::min(i64Min, pi64Times[i]);
                i64Max = std::max(i64Max, pi64Times[i]);
            }
        }
        f64MinX = double(i64Min);
        f64MaxX = double(i64Max);
    } else {
        const double* pf64Times = m_oTimes.constData();
        // A time that is no number counts as out of order: such a curve takes the path that looks at every sample.
        bUnsorted = std::isnan(pf64Times[0]);
        for (int i = 1; i < iCount; ++i) {
            bUnsorted |= !(pf64Times[i] >= pf64Times[i - 1]);
        }
        f64MinX = pf64Times[0];
        f64MaxX = pf64Times[iCount - 1];
        if (bUnsorted && !valueRange(pf64Times, 0, iCount, f64MinX, f64MaxX)) {
            m_bSorted = false;
            return;
        }
    }
    m_bSorted = !bUnsorted;
    double f64MinY = 0;
    double f64MaxY = 0;
    if (valueRange(m_oValues.constData(), 0, iCount, f64MinY, f64MaxY)) {
        d_boundingRect = QRectF(f64MinX, f64MinY, f64MaxX - f64MinX, f64MaxY - f64MinY);
    }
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
    const double* pf64Values = m_oValues.constData();
    auto position = [&](double a_f64Value, const QwtScaleMap& a_roMap) {
        const double f64Position = a_roMap.transform(a_f64Value);
        // Far outside (deep zoom) there is nothing to round: such points are clipped away.
        return a_bRound && std::fabs(f64Position) < 1e15 ? std::floor(f64Position + 0.5) : f64Position;
    };
    auto point = [&](int a_iIndex) {
        return QPointF(position(time(a_iIndex), a_roXMap), position(pf64Values[a_iIndex], a_roYMap));
    };
    auto column = [&](int a_iIndex) { return std::floor(position(time(a_iIndex), a_roXMap) * a_f64Scale + a_f64Offset); };

    // A point equal to the one before is left out, as the plotting library weeds its own polylines: the raster
    // engine would otherwise leave out the pixel where a line of no length meets the next.
    auto add = [&oPoints](const QPointF& a_roPoint) {
        if (oPoints.isEmpty() || oPoints.constLast() != a_roPoint) {
            oPoints += a_roPoint;
        }
    };
    // One run of samples in one column: its first, lowest, highest and last point in the order they came. NaN
    // values are gaps: the line goes on from the last number to the next.
    auto addRun = [&](int a_iFrom, int a_iTo) {
        int iFirst = a_iFrom;
        while (iFirst < a_iTo && std::isnan(pf64Values[iFirst])) {
            ++iFirst;
        }
        if (iFirst == a_iTo) {
            return;
        }
        add(point(iFirst));
        int iLast = a_iTo - 1;
        while (std::isnan(pf64Values[iLast])) {
            --iLast;
        }
        if (iLast == iFirst) {
            return;
        }
        double f64Low = 0;
        double f64High = 0;
        valueRange(pf64Values, iFirst, iLast + 1, f64Low, f64High);
        int iLowAt = iFirst;
        while (pf64Values[iLowAt] != f64Low) {
            ++iLowAt;
        }
        int iHighAt = iFirst;
        while (pf64Values[iHighAt] != f64High) {
            ++iHighAt;
        }
        add(point(std::min(iLowAt, iHighAt)));
        add(point(std::max(iLowAt, iHighAt)));
        add(point(iLast));
    };

    if (!m_bSorted) {
        // Runs of consecutive samples in the same column, each sample looked at; a time that is no number is a gap.
        int iRun = -1;
        double f64Column = 0;
        for (int i = 0; i < iCount; ++i) {
            if (std::isnan(time(i))) {
                if (iRun >= 0) {
                    addRun(iRun, i);
                }
                iRun = -1;
                continue;
            }
            const double f64Here = column(i);
            if (iRun >= 0 && f64Here == f64Column) {
                continue;
            }
            if (iRun >= 0) {
                addRun(iRun, i);
            }
            iRun = i;
            f64Column = f64Here;
        }
        if (iRun >= 0) {
            addRun(iRun, iCount);
        }
        return oPoints;
    }

    // The samples over the canvas (wider than the scale by its margins) and one on each side, so the lines into
    // the view are drawn as well.
    const double f64Left = a_roXMap.invTransform(a_roCanvasRect.left());
    const double f64Right = a_roXMap.invTransform(a_roCanvasRect.right());
    const double f64Low = std::min(f64Left, f64Right);
    const double f64High = std::max(f64Left, f64Right);
    int iFrom = std::max(0, lowerBound(f64Low) - 1);
    int iTo = std::min(iCount - 1, lowerBound(std::nextafter(f64High, HUGE_VAL)));
    // Across gaps: the nearest numbers on each side.
    while (iFrom > 0 && std::isnan(pf64Values[iFrom])) {
        --iFrom;
    }
    while (iTo < iCount - 1 && std::isnan(pf64Values[iTo])) {
        ++iTo;
    }
    oPoints.reserve(std::min(iTo - iFrom + 1, 4 * (int(a_roCanvasRect.width() * std::fabs(a_f64Scale)) + 3)));

    // Sorted times give each column one run of consecutive samples: its end is found by a search that widens and
    // then halves, so only a few samples per column are placed on the device, whatever the number in the run.
    int iRun = iFrom;
    double f64Column = column(iRun);
    while (iRun <= iTo) {
        int iIn = iRun;      // known to lie in the column
        int iOut = iTo + 1;  // known to lie beyond it (or the end)
        double f64Next = 0;
        for (int iStep = 1; iRun + iStep <= iTo; iStep *= 2) {
            const double f64Probe = column(iRun + iStep);
            if (f64Probe != f64Column) {
                iOut = iRun + iStep;
                f64Next = f64Probe;
                break;
            }
            iIn = iRun + iStep;
            if (iStep > (iTo - iRun) / 2) {
                break;
            }
        }
        while (iOut - iIn > 1) {
            const int iMiddle = iIn + (iOut - iIn) / 2;
            const double f64Probe = column(iMiddle);
            if (f64Probe == f64Column) {
                iIn = iMiddle;
            } else {
                iOut = iMiddle;
                f64Next = f64Probe;
            }
        }
        addRun(iRun, iOut);
        iRun = iOut;
        f64Column = f64Next;
    }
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
