#include "reducedcurve.h"

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NViewer {

namespace {

constexpr double g_f64INF = HUGE_VAL;

// Lowest and highest of the values in [a_iFrom, a_iTo) that are numbers; false when none is.
bool valueRange(const double* a_pf64Values, int a_iFrom, int a_iTo, double& a_rf64Low, double& a_rf64High)
{
    a_rf64Low = g_f64INF;
    a_rf64High = -g_f64INF;
    widenRange(a_pf64Values, a_iFrom, a_iTo, a_rf64Low, a_rf64High);
    return a_rf64Low <= a_rf64High;
}

} // namespace

CCurveSamples::CCurveSamples(const QVector<qint64>& a_roTimes, const QVector<double>& a_roValues)
    : m_oTimes64(a_roTimes)
    , m_oValues(a_roValues)
{
    scan();
}

CCurveSamples::CCurveSamples(const QVector<qint64>& a_roTimes, const QVector<double>& a_roValues,
                             const CSampleRanges* a_poRanges)
    : m_oTimes64(a_roTimes)
    , m_oValues(a_roValues)
{
    if (a_poRanges && a_poRanges->count() == m_oValues.size() && m_oTimes64.size() == m_oValues.size()) {
        take(*a_poRanges);
    } else {
        scan();
    }
}

CCurveSamples::CCurveSamples(const QVector<double>& a_roTimes, const QVector<double>& a_roValues)
    : m_oTimes(a_roTimes)
    , m_oValues(a_roValues)
{
    scan();
}

void CCurveSamples::scan()
{
    if (!m_oTimes64.isEmpty()) {
        // The same ranges a reader notes while reading.
        CSampleRanges oRanges;
        oRanges.advance(m_oTimes64.constData(), m_oValues.constData(), m_oValues.size());
        take(oRanges);
        return;
    }
    const int iCount = m_oValues.size();
    // Invalid, as the plotting library marks a series without extent: autoscaling passes it by.
    d_boundingRect = QRectF(1.0, 1.0, -2.0, -2.0);
    m_bSorted = true;
    if (iCount == 0) {
        return;
    }
    const double* pf64Times = m_oTimes.constData();
    // A time that is no number counts as out of order: such a curve takes the path that looks at every sample.
    // Without branches, so the compiler can take several samples a step.
    bool bUnsorted = std::isnan(pf64Times[0]);
    for (int i = 1; i < iCount; ++i) {
        bUnsorted |= !(pf64Times[i] >= pf64Times[i - 1]);
    }
    double f64MinX = pf64Times[0];
    double f64MaxX = pf64Times[iCount - 1];
    if (bUnsorted && !valueRange(pf64Times, 0, iCount, f64MinX, f64MaxX)) {
        // No time is a number: nothing to scale by.
        f64MinX = 1.0;
        f64MaxX = -1.0;
    }
    m_bSorted = !bUnsorted;
    // The values' range per block, and from the blocks the curve's.
    const double* pf64Values = m_oValues.constData();
    const int iBlocks = (iCount + s_iBLOCK - 1) / s_iBLOCK;
    m_oBlockLow.resize(iBlocks);
    m_oBlockHigh.resize(iBlocks);
    double* pf64BlockLow = m_oBlockLow.data();
    double* pf64BlockHigh = m_oBlockHigh.data();
    double f64MinY = g_f64INF;
    double f64MaxY = -g_f64INF;
    for (int b = 0; b < iBlocks; ++b) {
        double f64Low = g_f64INF;
        double f64High = -g_f64INF;
        widenRange(pf64Values, b * s_iBLOCK, std::min(iCount, (b + 1) * s_iBLOCK), f64Low, f64High);
        pf64BlockLow[b] = f64Low;
        pf64BlockHigh[b] = f64High;
        f64MinY = std::min(f64MinY, f64Low);
        f64MaxY = std::max(f64MaxY, f64High);
    }
    if (f64MinX <= f64MaxX && f64MinY <= f64MaxY) {
        d_boundingRect = QRectF(f64MinX, f64MinY, f64MaxX - f64MinX, f64MaxY - f64MinY);
    }
}

void CCurveSamples::take(const CSampleRanges& a_roRanges)
{
    const int iCount = m_oValues.size();
    d_boundingRect = QRectF(1.0, 1.0, -2.0, -2.0);
    m_bSorted = a_roRanges.timesInOrder();
    m_oBlockLow = a_roRanges.blockLows();
    m_oBlockHigh = a_roRanges.blockHighs();
    if (iCount == 0) {
        return;
    }
    const qint64* pi64Times = m_oTimes64.constData();
    qint64 i64Min = pi64Times[0];
    qint64 i64Max = pi64Times[iCount - 1];
    if (!m_bSorted) {
        for (int i = 0; i < iCount; ++i) {
            i64Min = std::min(i64Min, pi64Times[i]);
            i64Max = std::max(i64Max, pi64Times[i]);
        }
    }
    double f64MinY = g_f64INF;
    double f64MaxY = -g_f64INF;
    for (int b = 0; b < m_oBlockLow.size(); ++b) {
        f64MinY = std::min(f64MinY, m_oBlockLow.at(b));
        f64MaxY = std::max(f64MaxY, m_oBlockHigh.at(b));
    }
    if (f64MinY <= f64MaxY) {
        d_boundingRect = QRectF(double(i64Min), f64MinY, double(i64Max) - double(i64Min), f64MaxY - f64MinY);
    }
}

bool CCurveSamples::extremes(int a_iFrom, int a_iTo, int& a_riLowAt, int& a_riHighAt) const
{
    const double* pf64Values = m_oValues.constData();
    // The whole blocks inside [a_iFrom, a_iTo) count by their range; the samples before and after them one by one.
    int iBlockFrom = (a_iFrom + s_iBLOCK - 1) / s_iBLOCK;
    int iBlockTo = a_iTo / s_iBLOCK;
    if (iBlockTo <= iBlockFrom) {
        iBlockFrom = iBlockTo = a_iTo / s_iBLOCK + 1;
    }
    const int iHeadEnd = std::min(a_iTo, iBlockFrom * s_iBLOCK);
    const int iTailFrom = std::max(iHeadEnd, iBlockTo * s_iBLOCK);
    // Each extreme where it first occurs, in one pass: only a strictly lower (higher) value moves it, so an earlier
    // occurrence stays. One found in a block's range is looked for in that block alone afterwards. A comparison
    // with NaN is false, so NaN never counts.
    double f64Low = g_f64INF;
    double f64High = -g_f64INF;
    int iLowAt = -1;
    int iHighAt = -1;
    int iLowBlock = -1;
    int iHighBlock = -1;
    const auto sample = [&](int i) {
        const double f64Value = pf64Values[i];
        if (f64Value < f64Low) {
            f64Low = f64Value;
            iLowAt = i;
        }
        if (f64Value > f64High) {
            f64High = f64Value;
            iHighAt = i;
        }
    };
    for (int i = a_iFrom; i < iHeadEnd; ++i) {
        sample(i);
    }
    const double* pf64BlockLow = m_oBlockLow.constData();
    const double* pf64BlockHigh = m_oBlockHigh.constData();
    for (int b = iBlockFrom; b < iBlockTo; ++b) {
        if (pf64BlockLow[b] < f64Low) {
            f64Low = pf64BlockLow[b];
            iLowBlock = b;
        }
        if (pf64BlockHigh[b] > f64High) {
            f64High = pf64BlockHigh[b];
            iHighBlock = b;
        }
    }
    const int iLowBeforeTail = iLowAt;
    const int iHighBeforeTail = iHighAt;
    for (int i = iTailFrom; i < a_iTo; ++i) {
        sample(i);
    }
    if (!(f64Low <= f64High)) {
        return false;
    }
    const auto inBlock = [pf64Values](int a_iBlock, double a_f64Value) {
        int i = a_iBlock * s_iBLOCK;
        while (pf64Values[i] != a_f64Value) {
            ++i;
        }
        return i;
    };
    // A block's extreme stands unless the head had it first or the tail went beyond it.
    a_riLowAt = iLowAt != iLowBeforeTail || iLowBlock < 0 ? iLowAt : inBlock(iLowBlock, f64Low);
    a_riHighAt = iHighAt != iHighBeforeTail || iHighBlock < 0 ? iHighAt : inBlock(iHighBlock, f64High);
    return true;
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
    // values are gaps: the line goes on from the last number to the next. The extremes are sought over
    // [a_iWideFrom, a_iWideTo) as well: the whole column where the run is cut at an edge of the canvas.
    auto addRun = [&](int a_iFrom, int a_iTo, int a_iWideFrom, int a_iWideTo) {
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
        const int iWideFrom = std::min(a_iWideFrom, iFirst);
        const int iWideTo = std::max(a_iWideTo, iLast + 1);
        if (iLast == iFirst && iWideTo - iWideFrom == 1) {
            return;
        }
        int iLowAt = iFirst;
        int iHighAt = iFirst;
        extremes(iWideFrom, iWideTo, iLowAt, iHighAt);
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
                    addRun(iRun, i, iRun, i);
                }
                iRun = -1;
                continue;
            }
            const double f64Here = column(i);
            if (iRun >= 0 && f64Here == f64Column) {
                continue;
            }
            if (iRun >= 0) {
                addRun(iRun, i, iRun, i);
            }
            iRun = i;
            f64Column = f64Here;
        }
        if (iRun >= 0) {
            addRun(iRun, iCount, iRun, iCount);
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

    // Sorted times give each column one run of consecutive samples. Its end is sought first where a run as long as
    // the one before would end (samples mostly come at a steady rate), by looks that widen from there and then
    // halve: a column costs a few looks at neighbouring samples, whatever the number in its run.
    // Points are rounded to pixels: samples beyond an edge of the canvas may fall into its edge column, whose
    // extent they share.
    const auto sameColumn = [&](int a_iAt, int a_iLimit) {
        const double f64Edge = column(a_iAt);
        int iIn = a_iAt;
        int iOut = a_iLimit;
        while (std::abs(iOut - iIn) > 1) {
            const int iProbe = iIn + (iOut - iIn) / 2;
            (column(iProbe) == f64Edge ? iIn : iOut) = iProbe;
        }
        return iIn;
    };
    const int iEdgeFrom = sameColumn(iFrom, -1);
    const int iEdgeTo = sameColumn(iTo, iCount);
    int iRun = iFrom;
    double f64Column = column(iRun);
    int iLength = 1;
    while (iRun <= iTo) {
        int iIn = iRun;      // known to lie in the column
        int iOut = iTo + 1;  // known to lie beyond it (or the end)
        double f64Next = 0;
        auto inColumn = [&](int a_iIndex) {
            const double f64Probe = column(a_iIndex);
            if (f64Probe == f64Column) {
                iIn = a_iIndex;
                return true;
            }
            iOut = a_iIndex;
            f64Next = f64Probe;
            return false;
        };
        const int iGuess = iLength < iTo + 1 - iRun ? iRun + iLength : iTo + 1;
        if (iGuess <= iTo && inColumn(iGuess)) {
            for (int iStep = 1; iStep <= iTo - iIn; iStep *= 2) {
                if (!inColumn(iIn + iStep)) {
                    break;
                }
            }
        } else {
            for (int iStep = 1; iStep < iOut - iIn; iStep *= 2) {
                if (inColumn(iOut - iStep)) {
                    break;
                }
            }
        }
        while (iOut - iIn > 1) {
            inColumn(iIn + (iOut - iIn) / 2);
        }
        iLength = iOut - iRun;
        addRun(iRun, iOut, iRun == iFrom ? iEdgeFrom : iRun, iOut == iTo + 1 ? iEdgeTo + 1 : iOut);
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
