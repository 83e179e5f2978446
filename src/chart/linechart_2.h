#pragma once

#include <qwt_plot.h>

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

class QwtPlotCurve;
class QwtPlotItem;

namespace NChart {

// How one curve of a CLineChart_2 looks.
struct CCurveInfo
{
    QString m_oTitle;
    QColor m_oColor;
    bool m_bVisible = true;
    qint32 m_i32PenWidth = 1;
    bool m_bFilled = false;
};

// A plot whose curves are made from a list of descriptions and break their line at every NaN value, so that
// missing data shows as a gap. A left click on the drawing area is passed on as evClicked.
class CLineChart_2 : public QwtPlot
{
    Q_OBJECT

public:
    explicit CLineChart_2(QWidget* a_poParent = nullptr);
    ~CLineChart_2() override;

    // Replaces every curve by one per description, in description order.
    void setCurves(const QList<CCurveInfo>& a_oCurves);
    QList<QwtPlotCurve*> getCurves() const { return m_oCurves; }
    // Shows or hides the item and keeps its legend check box in step.
    void showItem(QwtPlotItem* a_poItem, bool a_bOn);

signals:
    void evClicked(QPoint point);

protected:
    void mousePressEvent(QMouseEvent* a_poEvent) override;
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;
    void mouseMoveEvent(QMouseEvent* a_poEvent) override;
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    static QwtPlotCurve* createCurve(const CCurveInfo& a_oInfo);

    QList<QwtPlotCurve*> m_oCurves;
};

} // namespace NChart
