#pragma once

#include <qwt_legend.h>

#include <QColor>
#include <QString>

class QwtPlot;

namespace NChart {

// Number of curve colours before they repeat: every output of the largest ignition controller and one more.
constexpr int m_iCURVE_COLOURS = 25;

// Colour of curve a_iIndex (taken modulo m_iCURVE_COLOURS), by day or at night. Both palettes keep the
// colours far apart from each other and at least 3:1 from the chart's canvas.
QColor curveColour(int a_iIndex, bool a_bNight);

// The canvas ground of the line charts: grey by day (live charts; recorded ones are white), dark at night.
QColor canvasColour(bool a_bNight);

// Texts and canvas of a chart: dark texts by day on the given canvas; at night light texts on a dark canvas and a
// dark chart ground.
QString chartStyleSheet(bool a_bNight, const QColor& a_oDayCanvas);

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
