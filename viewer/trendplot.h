#pragma once

#include <qwt_plot.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_draw.h>

#include <QList>
#include <QPair>
#include <QVariant>
#include <QVector>

class QwtPlotPanner;
namespace NViewer {
class CCurveSamples;
}

// The plot of one opened data file: date-time bottom axis, legend that hides curves, zoomer with tracker, panner.
class TrendPlot : public QwtPlot
{
    Q_OBJECT

public:
    class TimeScaleDraw : public QwtScaleDraw
    {
    public:
        QwtText label(double value) const override;
        // Labels only every a_iEvery-th major tick (counted from the first), where the ticks stand closer than a
        // label is wide; the other ticks keep their marks. True when that changed.
        bool setLabelEvery(int a_iEvery);

    private:
        int m_iLabelEvery = 1;
    };

    // Divides the time axis (milliseconds since the epoch) at round times of the local clock, as plotting tools
    // do: steps of 1, 2, 5, 10, 15 or 30 seconds or minutes, 1, 2, 3, 6 or 12 hours, then 1, 2 or 5 days times a
    // power of ten; below a second, 1, 2 or 5 times a power of ten milliseconds. The scale's ends are whole steps.
    class TimeScaleEngine : public QwtLinearScaleEngine
    {
    public:
        void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override;
        QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                                double stepSize = 0.0) const override;
        // The smallest round step that shows a_f64Span in at most a_iMaxSteps steps, in ms.
        static double stepFor(double a_f64Span, int a_iMaxSteps);
    };

    class TrendPlotZoomer : public QwtPlotZoomer
    {
    public:
        using QwtPlotZoomer::QwtPlotZoomer;

        QwtText trackerTextF(const QPointF& pos) const override;
    };

    explicit TrendPlot(QWidget* parent);

    // The curve shares the vectors (no copy) and draws from a per-pixel reduction of the samples in view.
    void AddCurve(const QVector<qint64>& x, const QVector<double>& y, const QString& title);
    void AddCurve(const QVector<double>& x, const QVector<double>& y, const QString& title);
    // Curves whose samples were made ready elsewhere (on the thread that read them), taken over by the plot, with
    // one scaling for all; null or empty ones are refused (and deleted) as above.
    void AddCurves(const QList<QPair<NViewer::CCurveSamples*, QString>>& a_roCurves);

    // The plot's title and an axis title, as plain text measured once per font and width.
    void setTitleText(const QString& a_oText);
    void setTitleText(int a_iAxis, const QString& a_oText);

    // Inspection for the main window's exports and for tests.
    TrendPlotZoomer* zoomer() const { return m_poZoomer; }
    QwtPlotPanner* panner() const { return m_poPanner; }

    static QColor curveColor(int a_iIndex);
    // Milliseconds since the epoch as local date-time text; out-of-range values give an empty text.
    static QString timeText(double a_f64Msecs, const QString& a_oFormat);

public slots:
    // Also takes the zoom base once curves were added: the scales the curves give become the zoomer's base.
    void replot() override;
    void legend_item_ckecked(const QVariant& itemInfo, bool on, int index);

public:
    // Also fits the time labels to the axis as laid out.
    void updateLayout() override;

protected:
    // Also fits the time labels to the axis as shown.
    void showEvent(QShowEvent* a_poEvent) override;

private:
    // As many time steps as labels fit side by side on the bottom axis (four to eight); where ticks stand closer
    // than a label is wide, only every n-th tick is labelled. True when the step count changed.
    bool fitTimeLabels();
    // fitTimeLabels after a layout or a replot (a zoom changes the ticks), the plot redrawn on a new step count.
    void refitTimeLabels();
    void addCurve(NViewer::CCurveSamples* a_poSamples, const QString& title);
    void scaleAfterAdding();

    int m_iColorIndex;
    bool m_bZoomBasePending = true;
    bool m_bFittingLabels = false;
    TimeScaleDraw* m_poTimeScaleDraw;
    QwtPlotPanner* m_poPanner;
    TrendPlotZoomer* m_poZoomer;
};
