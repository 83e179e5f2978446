#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

class QWidget;
class QwtPlot;

// The part of the gallery check that looks inside charts, whose texts and curves are painted rather than made of
// widgets:
// - "contrast": tick labels, axis titles, the chart title, marker labels and legend entries below 4.5:1 against
//   the pixels they are drawn on (the canvas, or the chart's own ground);
// - "target": a legend entry that toggles its curve, smaller than 48 x 48 px;
// - "curves": two curves of one chart closer than 12 in CIEDE2000, or a curve below 3:1 against its canvas (the
//   contrast any graphic needs to be seen at all). Patches about 10 apart read as different colours at a glance
//   (Kelly's 22 colours of maximum contrast keep 10); a 2 px line shows less of its colour than a patch, so curves
//   keep a fifth more.
namespace NGallery {

constexpr double g_dCURVE_DISTANCE = 12.0;
constexpr double g_dCURVE_CONTRAST = 3.0;

// CIEDE2000 colour difference of two CIELAB colours, and of two sRGB colours (D65).
double ciede2000(double a_dL1, double a_dA1, double a_dB1, double a_dL2, double a_dA2, double a_dB2);
double ciede2000(const QColor& a_oFirst, const QColor& a_oSecond);

// The contrast of the marks in a box of a picture against the box's own background (see gallerycheck.cpp).
double markContrast(const QImage& a_roImage, const QRect& a_roBox);

using TAddFinding = std::function<void(const QString& a_oKind, const QString& a_oSubject, const QString& a_oDetail)>;

// Checks the chart a_poPlot as it appears in a_roImage, the picture of a_poRoot; a_oSubject names the chart.
void checkChart(const QwtPlot* a_poPlot, const QWidget* a_poRoot, const QImage& a_roImage, const QString& a_oSubject,
                const TAddFinding& a_roAdd);

} // namespace NGallery
