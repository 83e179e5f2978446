/*
 * Adds a legend entry whose setVisible only emits a signal and does not call the base class, so no
 * state changes.
 */
#include "legenddummy.h"

#include <qwt_plot.h>

namespace NChart {

CLegendDummy::CLegendDummy(QwtPlot* a_poPlot) : QObject(nullptr), QwtPlotItem(QwtText(tr("All")))
{
    setItemAttribute(QwtPlotItem::Legend, true);
    attach(a_poPlot);
}

void CLegendDummy::draw(QPainter*, const QwtScaleMap&, const QwtScaleMap&, const QRectF&) const
{
}

void CLegendDummy::setVisible(bool a_bVisible)
{
    emit evIsVisible(a_bVisible);
}

} // namespace NChart
