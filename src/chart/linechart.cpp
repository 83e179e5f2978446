/*
 * Shows recorded curves on a shared time axis that counts milliseconds from the start of the first
 * curve added. addCurve fixes that origin once, widens the full range with each non-empty curve
 * and returns the view to it. Zooming changes only the visible part, so zoomToDefault can restore
 * the stored range. Legend clicks switch single curves, or all of them through the signal of the
 * "All" entry.
 */
#include "linechart.h"

#include "chartstyle.h"
#include "legenddummy.h"
#include "nightmode.h"
#include "scalablepointarray.h"
#include "timescaleengine.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_div.h>

namespace NChart {

CLineChart::TimeScaleDraw::TimeScaleDraw(const QDateTime& a_oStart) : m_oStart(a_oStart) {}

QwtText CLineChart::TimeScaleDraw::label(double a_f64Value) const
{
    // The start carries a date, so labels run on across midnight and month ends without wrapping.
    return m_oStart.addMSecs(qint64(a_f64Value)).toString(QStringLiteral("MM-dd hh:mm:ss"));
}

CLineChart::CLineChart(QWidget* a_poParent, bool a_bLegend, qint16 a_i16Min, qint16 a_i16Max)
    : QwtPlot(a_poParent), m_f64YMin(a_i16Min), m_f64YMax(a_i16Max)
{
    // Dragging shifts the value axis as well as the time axis; the zoom slots undo the vertical
    // part through resetValueAxis.
    m_poPanner = new QwtPlotPanner(canvas());

    if (a_bLegend) {
        m_poLegend = new CTouchLegend();
        m_poLegend->setDefaultItemMode(QwtLegendData::Checkable);
        insertLegend(m_poLegend, QwtPlot::RightLegend, -1);
        connect(m_poLegend, &QwtLegend::checked, this, &CLineChart::onLegendChecked);

        m_poLegendDummy = new CLegendDummy(this);
        // Called before the signal is connected, so it only ticks the check box and reaches no
        // curve.
        showCurve(m_poLegendDummy, true);
        connect(m_poLegendDummy, &CLegendDummy::evIsVisible, this,
                static_cast<void (CLineChart::*)(bool)>(&CLineChart::setAllVisible));
    }

    resetValueAxis();

    // A placeholder range until the first curve with samples sets the real one.
    setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
    setAxisTitle(QwtPlot::xBottom, tr("Date and Time [MM-dd hh:mm:ss]"));

    // A sheet, not the canvas palette: the pages' own sheets would otherwise paint over the canvas.
    setStyleSheet(chartStyleSheet(isNightMode(), QColor(Qt::white)));
}

CLineChart::~CLineChart()
{
    // These go before the QwtPlot base is destroyed. A deleted item detaches itself from the plot,
    // so the base does not delete it again. The time scale draw is absent here because its axis
    // owns it.
    delete m_poPanner;
    delete m_poLegend;
    delete m_poLegendDummy;
    qDeleteAll(m_oCurves);
}

void CLineChart::addCurve(const qint64& a_i64Start, const QVector<double>& a_oX, const QVector<double>& a_oY,
                          const QString& a_oTitle, const QPen& a_oPen)
{
    // Only the first call sets origin, labels and tick engine; the start passed with later curves
    // is not used, so their offsets must already refer to the first.
    if (!m_poTimeScaleDraw) {
        const QDateTime oStart = QDateTime::fromMSecsSinceEpoch(a_i64Start);
        m_poTimeScaleDraw = new TimeScaleDraw(oStart);
        setAxisScaleDraw(QwtPlot::xBottom, m_poTimeScaleDraw);
        // Ticks on whole units of the local clock the labels show.
        setAxisScaleEngine(QwtPlot::xBottom,
                           new CTimeScaleEngine(double(a_i64Start) + 1000.0 * oStart.offsetFromUtc()));
        setAxisLabelRotation(QwtPlot::xBottom, -30.0);
        setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);
        // The first and last entries are taken as the ends of the range, so the offsets must be
        // ascending.
        if (!a_oX.isEmpty()) {
            m_f64XMin = a_oX.first();
            m_f64XMax = a_oX.last();
            setTimeAxis(m_f64XMin, m_f64XMax);
        }
    } else if (!a_oX.isEmpty()) {
        // A curve that begins earlier and ends later than the range widens both ends.
        if (m_f64XMin > a_oX.first())
            m_f64XMin = a_oX.first();
        if (a_oX.last() > m_f64XMax)
            m_f64XMax = a_oX.last();
        // With a range of 0 to 5000, a curve from 2000 to 9000 gives 0 to 9000. This also drops
        // any zoom or pan in time.
        setTimeAxis(m_f64XMin, m_f64XMax);
    }

    QwtPlotCurve* poCurve = new QwtPlotCurve(a_oTitle);
    poCurve->setPaintAttribute(QwtPlotCurve::ClipPolygons, true);
    poCurve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    m_oCurves.append(poCurve);
    poCurve->setPen(a_oPen);
    poCurve->setStyle(QwtPlotCurve::Lines);
    // One sample draws no line (a value that was held the whole recording): it shows as a dot.
    if (a_oX.size() == 1)
        poCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(a_oPen.color()), QPen(a_oPen.color()),
                                         QSize(9, 9)));
    // Attaching creates the legend entry, which showCurve then needs to find in order to tick it.
    poCurve->attach(this);

    if (m_poLegend)
        showCurve(poCurve, true);

    // The curve takes ownership of the point array.
    poCurve->setData(new CScalablePointArray(a_oX, a_oY, float(m_f64YMax - m_f64YMin)));
    replot();
}

QColor CLineChart::getColor(quint8 a_u8Index, bool a_bNight)
{
    return curveColour(a_u8Index, a_bNight);
}

QPen CLineChart::getPen(quint8 a_u8Index, bool a_bNight)
{
    return QPen(getColor(a_u8Index, a_bNight), 2, Qt::SolidLine);
}

void CLineChart::setTimeAxis(double a_f64Min, double a_f64Max)
{
    // A single instant has no width to map its samples on: half a minute either side, so they sit in the middle.
    if (a_f64Max == a_f64Min) {
        // An instant at 5000 gives an axis from -25000 to 35000.
        a_f64Min -= 30000.0;
        a_f64Max += 30000.0;
    }
    setAxisScale(QwtPlot::xBottom, a_f64Min, a_f64Max);
}

void CLineChart::resetValueAxis()
{
    // Applying the limits again brings back a vertically panned view. For equal limits, automatic
    // scaling has to be switched on again, as panning replaces it with a fixed scale.
    if (m_f64YMin != m_f64YMax)
        setAxisScale(QwtPlot::yLeft, m_f64YMin, m_f64YMax);
    else
        setAxisAutoScale(QwtPlot::yLeft, true);
}

void CLineChart::zoomIn()
{
    updateAxes();  // a scale set since the last replot counts as shown
    const QwtScaleDiv& oDiv = axisScaleDiv(QwtPlot::xBottom);
    const double f64Min = oDiv.lowerBound(), f64Max = oDiv.upperBound();
    // Cutting a quarter off each side halves the span around its middle: 0 to 100 becomes 25 to
    // 75.
    const double f64D = (f64Max - f64Min) * 0.25;
    setTimeAxis(f64Min + f64D, f64Max - f64D);
    resetValueAxis();
    replot();
}

void CLineChart::zoomOut()
{
    updateAxes();  // a scale set since the last replot counts as shown
    const QwtScaleDiv& oDiv = axisScaleDiv(QwtPlot::xBottom);
    const double f64Min = oDiv.lowerBound(), f64Max = oDiv.upperBound();
    const double f64W = f64Max - f64Min;
    // Adding a full width on each side triples the span, so this does not reverse zoomIn: 25 to 75
    // becomes -25 to 125. The view may extend beyond the recorded range.
    setTimeAxis(f64Min - f64W, f64Max + f64W);
    resetValueAxis();
    replot();
}

void CLineChart::zoomToDefault()
{
    setTimeAxis(m_f64XMin, m_f64XMax);
    resetValueAxis();
    replot();
}

void CLineChart::showCurve(QwtPlotItem* a_poItem, bool a_bOn)
{
    a_poItem->setVisible(a_bOn);
    if (m_poLegend) {
        QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(m_poLegend->legendWidget(itemToInfo(a_poItem)));
        if (poLabel)
            poLabel->setChecked(a_bOn);
    }
    replot();
}

void CLineChart::onLegendChecked(const QVariant& var, bool checked)
{
    QwtPlotItem* poItem = infoToItem(var);
    if (poItem) {
        // The click has already changed the check box, so only the item is switched. For the "All"
        // entry, this emits evIsVisible, which leads to setAllVisible.
        poItem->setVisible(checked);
        replot();
    }
}

void CLineChart::setAllVisible(bool a_bVisibility)
{
    // The "All" entry is not listed as a curve, so its signal cannot trigger itself again.
    const QwtPlotItemList oItems = itemList(QwtPlotItem::Rtti_PlotCurve);
    for (QwtPlotItem* poItem : oItems)
        showCurve(poItem, a_bVisibility);
}

void CLineChart::setAllVisible()
{
    setAllVisible(true);
}

void CLineChart::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
