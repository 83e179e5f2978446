#pragma once

#include <qwt_legend.h>
#include <qwt_plot_curve.h>

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QPainter;
class QwtPlot;

namespace NChart {

// Number of curve colours before they repeat: every output of the largest ignition controller and one more.
constexpr int m_iCURVE_COLOURS = 25;

// Colour of curve a_iIndex (taken modulo m_iCURVE_COLOURS), by day or at night. Both palettes keep the
// colours far apart from each other and at least 3:1 from the chart's canvas.
QColor curveColour(int a_iIndex, bool a_bNight);

// The canvas ground of the line charts: grey by day (live charts; recorded ones are white), dark at night.
QColor canvasColour(bool a_bNight);

// The colour itself when it stands out 3:1 on the canvas, else the nearest shade of it (towards black on a light
// canvas, towards white on a dark one) that does.
QColor legibleOn(const QColor& a_oColour, const QColor& a_oCanvas);

// Sets the painter of a_poPlot's canvas to the chart's own font. The canvas paints into its backing store, whose
// painter starts with the application's font, not the one the page's sheet gives the chart: marker labels and
// other texts on the canvas would otherwise come out in another size than the chart's axes and legend.
void useChartFont(const QwtPlot* a_poPlot, QPainter* a_poPainter);

// Makes every entry of the chart's legend (if it has one) a fingertip target.
void fitLegendEntries(QwtPlot* a_poPlot);

// Texts and canvas of a chart: dark texts by day on the given canvas; at night light texts on a dark canvas and a
// dark chart ground.
QString chartStyleSheet(bool a_bNight, const QColor& a_oDayCanvas);

// Calls a_oApply with the panel's night mode now, and again whenever the chart is restyled (its page takes the
// sheet of the other mode) while the mode has changed since.
void followNightMode(QwtPlot* a_poPlot, std::function<void(bool a_bNight)> a_oApply);

// A curve whose legend key is a bar of its colour, wide enough to tell the colour by (a line of the curve's width
// is a short dash there).
class CKeyedCurve : public QwtPlotCurve
{
public:
    explicit CKeyedCurve(const QString& a_oTitle);
    QwtGraphic legendIcon(int a_iIndex, const QSizeF& a_oSize) const override;
};

// A legend whose entries are fingertip targets; a long list scrolls.
class CTouchLegend : public QwtLegend
{
    Q_OBJECT
public:
    static constexpr int m_iENTRY_HEIGHT = 48;

    explicit CTouchLegend(QWidget* a_poParent = nullptr);

protected:
    QWidget* createWidget(const QwtLegendData& a_roData) const override;
};

} // namespace NChart
