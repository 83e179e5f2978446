/*
 * Draws a live trend whose samples, tick labels and axis limits all count in milliseconds from the
 * time of day at which the chart was built. addValues stores samples per curve, trims old ones and
 * widens the value limits, but shows no new sample itself. The refresh timer does that: onTimeout
 * hands the buffers to the curves, moves the time axis and replots. Visibility runs through
 * showCurve, which keeps a curve and its legend check box in step.
 */
#include "dynamiclinechart.h"

#include "chartstyle.h"
#include "legenddummy.h"
#include "linechart.h"
#include "nightmode.h"
#include "timescaleengine.h"

#include "platform/clock.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_engine.h>

#include <QLayout>
#include <QtMath>

#include <algorithm>

namespace NChart {

namespace {
// The start time and each refresh read this clock. Callers of addValues pass their own time, which
// must follow the same clock for samples to fall inside the window shown.
QTime currentTimeOfDay()
{
    return NPlatform::currentClock().currentDateTime().time();
}
} // namespace

CDynamicLineChart::TimeScaleDraw::TimeScaleDraw(const QTime& a_oStart) : m_oStart(a_oStart) {}

QwtText CDynamicLineChart::TimeScaleDraw::label(double a_f64Value) const
{
    // The remainder keeps the value within int, and QTime wraps at midnight in both directions:
    // start 23:59:50 with 15000 gives 00:00:05, start 10:00:00 with -61000 gives 09:58:59.
    return m_oStart.addMSecs(int(qint64(a_f64Value) % 86400000)).toString(QStringLiteral("hh:mm:ss"));
}

CDynamicLineChart::CDynamicLineChart(QWidget* a_poParent, const CLineChartParameter& a_oParameter,
                                     bool a_bNightMode)
    : QwtPlot(a_poParent), CLineChartParameter(a_oParameter)
{
    // Read once: the pens and the sheet below are chosen from it and stay as they are for the life
    // of the chart.
    m_bNight = a_bNightMode && isNightMode();

    // The axis ends one second before now, so the extra second keeps the visible span as
    // requested: 60000 becomes 61000, shown from now - 61000 to now - 1000.
    m_iTimeWindow += 1000;
    m_oStartTime = currentTimeOfDay();
    m_poTimeScaleDraw = new TimeScaleDraw(m_oStartTime);

    m_poCurveData.resize(m_u8CurveCount);

    if (m_bLegend) {
        m_poLegend = new CTouchLegend();
        // Set before the legend is inserted, because Qwt applies the default mode only to entries
        // created afterwards.
        m_poLegend->setDefaultItemMode(QwtLegendData::Checkable);
        if (QLayout* poLayout = m_poLegend->contentsWidget()->layout())
            poLayout->setSpacing(6);
        insertLegend(m_poLegend, QwtPlot::RightLegend, -1);
        connect(m_poLegend, &QwtLegend::checked, this, &CDynamicLineChart::onLegendChecked);
        if (m_bShowAll) {
            m_poLegendDummy = new CLegendDummy(this);
            // No curve is attached yet, so this switches nothing; the curves take their own start
            // visibility in the loop below.
            showCurve(m_poLegendDummy, true);
            connect(m_poLegendDummy, &CLegendDummy::evIsVisible, this, &CDynamicLineChart::setAllVisible);
        }
    }

    for (int i = 0; i < m_u8CurveCount; ++i) {
        // Curves beyond the name list get the default name and a number counted from 1, so index 2
        // ends in " 3".
        const QString oName = i < m_oNames.size() ? m_oNames.at(i)
                                                  : m_oDefaultName + QStringLiteral(" %1").arg(i + 1);
        QwtPlotCurve* poCurve = new CKeyedCurve(oName);
        poCurve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        poCurve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
        poCurve->setPen(CLineChart::getColor(quint8(i), m_bNight), 2.0, Qt::SolidLine);
        poCurve->setStyle(QwtPlotCurve::Lines);
        poCurve->attach(this);
        m_poCurveData[i].m_poCurve = poCurve;
        showCurve(poCurve, i < m_oVisible.size() ? m_oVisible.at(i) : true);
    }

    if (m_bAutoScale) {
        setAxisAutoScale(QwtPlot::yLeft, true);
        // Floating stops the engine from rounding the limits out to whole steps. With the margins
        // of 5, values from 10 to 20 give an axis from 5 to 25.
        axisScaleEngine(QwtPlot::yLeft)->setAttribute(QwtScaleEngine::Floating, true);
        axisScaleEngine(QwtPlot::yLeft)->setMargins(5, 5);
    } else {
        setAxisScale(QwtPlot::yLeft, m_f64YMin, m_f64YMax);
    }

    setAxisScaleDraw(QwtPlot::xBottom, m_poTimeScaleDraw);
    setAxisScaleEngine(QwtPlot::xBottom, new CTimeScaleEngine(m_oStartTime.msecsSinceStartOfDay()));
    setAxisLabelRotation(QwtPlot::xBottom, -30.0);
    setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);
    // The same window onTimeout sets, with now at offset 0.
    setAxisScale(QwtPlot::xBottom, -m_iTimeWindow, -1000);
    setAxisTitle(QwtPlot::xBottom, tr("Time [h:m:s]"));

    setStyleSheet(chartStyleSheet(m_bNight, canvasColour(false)));

    m_oTimer.setInterval(m_iRefreshInterval);
    m_oTimer.setSingleShot(false);
    connect(&m_oTimer, &QTimer::timeout, this, &CDynamicLineChart::onTimeout);
    m_oTimer.start();
}

CDynamicLineChart::~CDynamicLineChart()
{
    // Only the timer needs stopping: QwtPlot deletes its attached items and its scale draw, and
    // the legend goes as a child widget.
    m_oTimer.stop();
}

void CDynamicLineChart::trimToWindow(QVector<double>& a_oTime, QVector<double>& a_oValue, double a_f64Now,
                                     double a_f64Window)
{
    const double f64Edge = a_f64Now - a_f64Window;
    // The binary search needs ascending time stamps; a sample exactly on the edge counts as
    // outside.
    const auto oFirstInside = std::upper_bound(a_oTime.cbegin(), a_oTime.cend(), f64Edge);
    int iDrop = int(oFirstInside - a_oTime.cbegin());
    // The older samples let the line enter from the left border instead of starting inside the
    // canvas. With times 0, 1000, 2000, 3000, 4000, now 5000 and window 2500, the edge is 2500,
    // the first sample inside has index 3, and one sample is dropped.
    if (oFirstInside != a_oTime.cend())
        iDrop = qMax(iDrop - 2, 0);
    iDrop = qMin(iDrop, int(qMin(a_oTime.size(), a_oValue.size())));
    if (iDrop > 0) {
        a_oTime.remove(0, iDrop);
        a_oValue.remove(0, iDrop);
    }
}

void CDynamicLineChart::addValues(const double* a_pf64Values, const QTime& a_oNow, quint8 a_u8Count)
{
    if (!a_pf64Values)
        return;
    // Surplus values are ignored, and curves without a value in this call are neither trimmed nor
    // changed. The array must hold at least this many values.
    const int iCount = qMin(int(a_u8Count), m_poCurveData.size());
    // QTime knows no date, so offsets jump back at midnight: with start 22:00, a sample at 00:01
    // gets -79140000.
    const double f64Now = m_oStartTime.msecsTo(a_oNow);
    const double f64Window = m_iTimeWindow;

    bool bChanged = false;
    for (int j = 0; j < iCount; ++j) {
        TCurveBuffer& oBuffer = m_poCurveData[j];

        // A new day starts afresh. Each curve is tested by its own last sample; a last sample later than now
        // (the day wrapped while the curve had no values, or the clock was set back) also starts afresh, as
        // the trim below needs ascending time stamps.
        if (!oBuffer.m_oTime.isEmpty()) {
            const double f64Last = oBuffer.m_oTime.last();
            const QTime oLast = m_oStartTime.addMSecs(int(qint64(f64Last) % 86400000));
            if ((a_oNow.hour() == 0 && oLast.hour() == 23) || f64Last > f64Now) {
                oBuffer.m_oTime.clear();
                oBuffer.m_oValue.clear();
            }
        }

        // Runs before the finite check, so a curve that receives only non-finite values still
        // loses its old samples.
        trimToWindow(oBuffer.m_oTime, oBuffer.m_oValue, f64Now, f64Window);

        const double f64Value = a_pf64Values[j];
        if (!qIsFinite(f64Value))
            continue;
        oBuffer.m_oTime.append(f64Now);
        oBuffer.m_oValue.append(f64Value);
        // The limits are tracked under automatic scaling too, but are applied to the axis only
        // without it.
        if (f64Value > m_f64YMax) {
            m_f64YMax = f64Value + 1.0;
            bChanged = true;
        } else if (f64Value < m_f64YMin) {
            m_f64YMin = f64Value - 1.0;
            bChanged = true;
        }
    }

    if (bChanged && !m_bAutoScale) {
        // Keeps a span of at least 10 around the middle. Limits 0 and 4 with a value of 6 become 0
        // and 7, then -1.5 and 8.5.
        if (m_f64YMax - m_f64YMin < 10.0) {
            const double f64Mid = (m_f64YMax + m_f64YMin) / 2.0;
            m_f64YMin = f64Mid - 5.0;
            m_f64YMax = f64Mid + 5.0;
        }
        setAxisScale(QwtPlot::yLeft, m_f64YMin, m_f64YMax);
    }
}

void CDynamicLineChart::onTimeout()
{
    const double f64Now = m_oStartTime.msecsTo(currentTimeOfDay());
    for (TCurveBuffer& oBuffer : m_poCurveData)
        oBuffer.m_poCurve->setSamples(oBuffer.m_oTime, oBuffer.m_oValue);
    setAxisScale(QwtPlot::xBottom, f64Now - m_iTimeWindow, f64Now - 1000.0);
    replot();
}

void CDynamicLineChart::showCurve(QwtPlotItem* a_poItem, bool a_bOn)
{
    // The "All" entry is handled without calling its setVisible, so evIsVisible is not emitted and
    // the curves are switched just once.
    if (CLegendDummy* poDummy = dynamic_cast<CLegendDummy*>(a_poItem)) {
        if (poDummy == m_poLegendDummy)
            setAllVisible(a_bOn);
        return;
    }
    a_poItem->setVisible(a_bOn);
    if (m_bLegend && m_poLegend) {
        // Setting the label's check state emits no checked signal, so this does not come back
        // through onLegendChecked.
        QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(m_poLegend->legendWidget(itemToInfo(a_poItem)));
        if (poLabel)
            poLabel->setChecked(a_bOn);
    }
    replot();
}

void CDynamicLineChart::onLegendChecked(const QVariant& var, bool checked)
{
    if (QwtPlotItem* poItem = infoToItem(var))
        showCurve(poItem, checked);
}

void CDynamicLineChart::setAllVisible(bool a_bVisibility)
{
    // The "All" entry does not report itself as a curve and is left out; otherwise showCurve and
    // this method would call each other without end.
    const QwtPlotItemList oItems = itemList(QwtPlotItem::Rtti_PlotCurve);
    for (QwtPlotItem* poItem : oItems)
        showCurve(poItem, a_bVisibility);
}

QVector<bool> CDynamicLineChart::getVisibility() const
{
    QVector<bool> oResult;
    if (!m_poLegend)
        return oResult;
    const QObjectList& oChildren = m_poLegend->contentsWidget()->children();
    // The children also include the layout object, hence the cast. Hidden curves still have an
    // entry, so positions stay stable.
    for (QObject* poChild : oChildren) {
        if (const QwtLegendLabel* poLabel = qobject_cast<const QwtLegendLabel*>(poChild))
            oResult.append(poLabel->isChecked());
    }
    return oResult;
}

void CDynamicLineChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
