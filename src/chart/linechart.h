#pragma once

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

#include <QColor>
#include <QDateTime>
#include <QPen>
#include <QVariant>
#include <QVector>

class QwtPlotCurve;
class QwtPlotPanner;
class QwtLegend;

namespace NChart {

class CLegendDummy;

// Line chart of recorded curves over date and time, with panning, zoom slots, an optional legend with
// check boxes and an "All" entry, and thinned point sets for long spans.
class CLineChart : public QwtPlot
{
    Q_OBJECT
public:
    // Time labels "MM-dd hh:mm:ss": the first curve's start plus the scale value in ms.
    class TimeScaleDraw : public QwtScaleDraw
    {
    public:
        explicit TimeScaleDraw(const QDateTime& a_oStart);
        QwtText label(double a_f64Value) const override;

    private:
        QDateTime m_oStart;
    };

    // a_i16Min == a_i16Max: the value axis scales automatically; a_i16Min > a_i16Max inverts it. Texts and canvas
    // follow the panel's night mode.
    CLineChart(QWidget* a_poParent, bool a_bLegend, qint16 a_i16Min, qint16 a_i16Max);
    ~CLineChart() override;

    // a_oX: offsets in ms after a_i64Start (offsets of later curves are read against the first curve's start).
    void addCurve(const qint64& a_i64Start, const QVector<double>& a_oX, const QVector<double>& a_oY,
                  const QString& a_oTitle, const QPen& a_oPen);

    // The colour of curve a_u8Index by day or at night (curveColour of chartstyle.h), and a 2 px pen of it.
    static QColor getColor(quint8 a_u8Index, bool a_bNight);
    static QPen getPen(quint8 a_u8Index, bool a_bNight);

    // The full time range of all curves (offsets in ms).
    double fullRangeMin() const { return m_f64XMin; }
    double fullRangeMax() const { return m_f64XMax; }
    const QVector<QwtPlotCurve*>& curves() const { return m_oCurves; }
    CLegendDummy* legendDummy() const { return m_poLegendDummy; }

public slots:
    void zoomIn();
    void zoomOut();
    void zoomToDefault();
    void onLegendChecked(const QVariant& var, bool checked);
    void setAllVisible(bool a_bVisibility);
    void setAllVisible();

public:
    void showCurve(QwtPlotItem* a_poItem, bool a_bOn);

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    void setTimeAxis(double a_f64Min, double a_f64Max);
    void resetValueAxis();

    QVector<QwtPlotCurve*> m_oCurves;
    double m_f64XMin = 0.0;
    double m_f64XMax = 100.0;
    double m_f64YMin;
    double m_f64YMax;
    TimeScaleDraw* m_poTimeScaleDraw = nullptr;
    QwtPlotPanner* m_poPanner = nullptr;
    QwtLegend* m_poLegend = nullptr;
    CLegendDummy* m_poLegendDummy = nullptr;
};

} // namespace NChart
