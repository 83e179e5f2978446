#pragma once

#include <qwt_plot_item.h>

#include <QObject>

class QwtPlot;

namespace NChart {

// The legend-only entry "All": it draws nothing, and a request to show or hide it is passed on as
// evIsVisible so that its chart switches every curve at once. Its own visibility never changes.
class CLegendDummy : public QObject, public QwtPlotItem
{
    Q_OBJECT
public:
    explicit CLegendDummy(QwtPlot* a_poPlot);

    void draw(QPainter* a_poPainter, const QwtScaleMap& a_oXMap, const QwtScaleMap& a_oYMap,
              const QRectF& a_oCanvasRect) const override;
    void setVisible(bool a_bVisible) override;

signals:
    void evIsVisible(bool a_bVisible);
};

} // namespace NChart
