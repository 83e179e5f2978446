#pragma once

#include "linechartparameter.h"

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

#include <QTime>
#include <QTimer>
#include <QVariant>
#include <QVector>

class QwtPlotCurve;
class QwtLegend;

namespace NChart {

class CLegendDummy;

// Live trend: a line chart whose time axis shows a fixed window of wall-clock time ending one second before
// now, redrawn by its own timer. It keeps the samples of the window (plus two older ones per curve), starts
// afresh after midnight and widens its value limits when values leave them.
class CDynamicLineChart : public QwtPlot, public CLineChartParameter
{
    Q_OBJECT
public:
    struct TCurveBuffer
    {
        QwtPlotCurve* m_poCurve = nullptr;
        QVector<double> m_oTime;   // ms from the chart's start time
        QVector<double> m_oValue;
    };

    // Time labels "hh:mm:ss": the chart's start time plus the scale value in ms, wrapping at midnight.
    class TimeScaleDraw : public QwtScaleDraw
    {
    public:
        explicit TimeScaleDraw(const QTime& a_oStart);
        QwtText label(double a_f64Value) const override;

    private:
        QTime m_oStart;
    };

    // a_bNightMode: follow the panel's night mode (colours and canvas).
    CDynamicLineChart(QWidget* a_poParent, const CLineChartParameter& a_oParameter, bool a_bNightMode);
    ~CDynamicLineChart() override;

    // One value per curve in curve order (non-finite values are not stored); a_oNow is the sample's time of day.
    void addValues(const double* a_pf64Values, const QTime& a_oNow, quint8 a_u8Count);
    // Check states of the legend entries ("All" first when present); empty without a legend.
    QVector<bool> getVisibility() const;

    const QTime& startTime() const { return m_oStartTime; }
    const TCurveBuffer& curveData(int a_iIndex) const { return m_poCurveData.at(a_iIndex); }
    bool isNight() const { return m_bNight; }
    CLegendDummy* legendDummy() const { return m_poLegendDummy; }
    QTimer& refreshTimer() { return m_oTimer; }

    // Trims one curve's samples to the window [a_f64Now - a_f64Window, ...]: keeps the samples inside it and two
    // before its left edge, or none when every sample lies at or before the edge.
    static void trimToWindow(QVector<double>& a_oTime, QVector<double>& a_oValue, double a_f64Now,
                             double a_f64Window);

public slots:
    void setAllVisible(bool a_bVisibility);
    void onTimeout();
    void onLegendChecked(const QVariant& var, bool checked);

public:
    void showCurve(QwtPlotItem* a_poItem, bool a_bOn);

protected:
    // Texts on the canvas in the chart's font (useChartFont).
    void drawCanvas(QPainter* a_poPainter) override;

private:
    QTime m_oStartTime;
    QVector<TCurveBuffer> m_poCurveData;
    QwtLegend* m_poLegend = nullptr;
    QTimer m_oTimer;
    TimeScaleDraw* m_poTimeScaleDraw = nullptr;
    CLegendDummy* m_poLegendDummy = nullptr;
    bool m_bNight = false;
};

} // namespace NChart
