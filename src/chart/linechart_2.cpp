#include "linechart_2.h"

#include "chartstyle.h"
#include "nightmode.h"

#include "plotcurvenan.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>

#include <QMouseEvent>

namespace NChart {

CLineChart_2::CLineChart_2(QWidget* a_poParent) : QwtPlot(a_poParent)
{
    // Dark texts on white by day, light texts on the dark canvas at night.
    followNightMode(this, [this](bool a_bNight) { setStyleSheet(chartStyleSheet(a_bNight, QColor(Qt::white))); });
}

CLineChart_2::~CLineChart_2() = default;

void CLineChart_2::setCurves(const QList<CCurveInfo>& a_oCurves)
{
    for (QwtPlotCurve* poCurve : qAsConst(m_oCurves)) {
        poCurve->detach();
        delete poCurve;
    }
    m_oCurves.clear();

    for (const CCurveInfo& roInfo : a_oCurves) {
        QwtPlotCurve* poCurve = createCurve(roInfo);
        poCurve->attach(this);
        m_oCurves.append(poCurve);
        showItem(poCurve, roInfo.m_bVisible);
    }
    fitLegendEntries(this);
}

QwtPlotCurve* CLineChart_2::createCurve(const CCurveInfo& a_oInfo)
{
    CPlotCurveNaN* poCurve = new CPlotCurveNaN(QString());
    // The page's colours, in the shade that stands out on the canvas of the mode.
    const QColor oColour = legibleOn(a_oInfo.m_oColor, isNightMode() ? canvasColour(true) : QColor(Qt::white));
    poCurve->setTitle(a_oInfo.m_oTitle);
    poCurve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    if (a_oInfo.m_bFilled) {
        QColor oFill = oColour;
        oFill.setAlpha(80);
        poCurve->setBrush(QBrush(oFill, Qt::SolidPattern));
        poCurve->setBaseline(10000);
    } else {
        poCurve->setPen(oColour, double(a_oInfo.m_i32PenWidth), Qt::SolidLine);
    }
    return poCurve;
}

void CLineChart_2::showItem(QwtPlotItem* a_poItem, bool a_bOn)
{
    if (!a_poItem)
        return;
    a_poItem->setVisible(a_bOn);
    if (QwtLegend* poLegend = qobject_cast<QwtLegend*>(legend())) {
        if (QwtLegendLabel* poLabel = qobject_cast<QwtLegendLabel*>(poLegend->legendWidget(itemToInfo(a_poItem))))
            poLabel->setChecked(a_bOn);
    }
    replot();
}

void CLineChart_2::mousePressEvent(QMouseEvent* a_poEvent)
{
    // Taken here so that the release comes to the chart, not to the page behind it.
    a_poEvent->accept();
}

void CLineChart_2::mouseMoveEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
}

void CLineChart_2::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    if (a_poEvent->button() != Qt::LeftButton)
        return;
    // The test area is the canvas's size laid at the chart's origin.
    if (QRect(QPoint(0, 0), canvas()->size()).contains(a_poEvent->pos()))
        emit evClicked(a_poEvent->pos());
}

void CLineChart_2::drawCanvas(QPainter* a_poPainter)
{
    useChartFont(this, a_poPainter);
    QwtPlot::drawCanvas(a_poPainter);
}

} // namespace NChart
