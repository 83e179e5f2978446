/*
 * Supplies the look that the charts share: curve and canvas colours for day and night, style
 * sheets, readable shades, fonts and legends sized for touch. Colour functions take the mode as an
 * argument and hold no state. Only the follower made by followNightMode remembers a mode; it
 * watches its plot for style changes and calls the chart's function when night mode has switched.
 * The legend and curve classes adapt Qwt's own drawing and entry creation.
 */
#include "chartstyle.h"

#include "nightmode.h"

#include <qwt_graphic.h>
#include <qwt_plot.h>

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <QLayout>
#include <QScrollBar>

namespace NChart {

namespace {

// Most distinct first, so that charts of few curves get the clearest colours. By day dark enough for 3:1 on the
// grey canvas, at night light enough for 3:1 on the dark one; any two colours of one palette are at least 13
// apart in CIEDE2000.
const QColor g_aoDAY[m_iCURVE_COLOURS] = {
    QColor(0x4b, 0x00, 0xb4), QColor(0x87, 0x69, 0x00), QColor(0xd2, 0x1e, 0x4b), QColor(0x00, 0x78, 0x96),
    QColor(0x00, 0x4b, 0x1e), QColor(0x78, 0x1e, 0x00), QColor(0x69, 0x3c, 0x4b), QColor(0xc3, 0x00, 0x96),
    QColor(0x3c, 0x78, 0x69), QColor(0x5a, 0x69, 0x96), QColor(0x2d, 0x78, 0x00), QColor(0xa5, 0x00, 0xff),
    QColor(0x5a, 0x3c, 0x0f), QColor(0xd2, 0x1e, 0x00), QColor(0x00, 0x4b, 0x4b), QColor(0x87, 0x5a, 0x4b),
    QColor(0x00, 0x4b, 0xff), QColor(0x3c, 0x3c, 0x69), QColor(0x78, 0x00, 0x69), QColor(0x5a, 0x5a, 0x2d),
    QColor(0xa5, 0x5a, 0x0f), QColor(0x0f, 0x4b, 0x69), QColor(0x78, 0x4b, 0x96), QColor(0x87, 0x00, 0x2d),
    QColor(0x96, 0x5a, 0x78),
};

// Shares its index with the day palette, so a curve keeps its index when the mode changes. Both
// arrays need m_iCURVE_COLOURS entries.
const QColor g_aoNIGHT[m_iCURVE_COLOURS] = {
    QColor(0x2d, 0x78, 0xd2), QColor(0xb4, 0xff, 0x00), QColor(0xf0, 0x00, 0x0f), QColor(0xff, 0x69, 0xf0),
    QColor(0x2d, 0x87, 0x5a), QColor(0xff, 0xd2, 0xb4), QColor(0xb4, 0xf0, 0xff), QColor(0x87, 0x78, 0x00),
    QColor(0xf0, 0xd2, 0xff), QColor(0x96, 0x78, 0x96), QColor(0xf0, 0x00, 0x78), QColor(0x1e, 0x87, 0x96),
    QColor(0xf0, 0xff, 0xd2), QColor(0x00, 0xc3, 0xb4), QColor(0xf0, 0x96, 0xa5), QColor(0x0f, 0xff, 0xa5),
    QColor(0x00, 0xb4, 0xff), QColor(0xa5, 0x69, 0x3c), QColor(0x00, 0xb4, 0x00), QColor(0xa5, 0x3c, 0xff),
    QColor(0xff, 0xa5, 0x0f), QColor(0xc3, 0xb4, 0x00), QColor(0xa5, 0x96, 0xff), QColor(0xff, 0x87, 0x5a),
    QColor(0x96, 0xa5, 0x78),
};

} // namespace

// Indexes outside the palette wrap around. The second modulo is for negative ones, for which %
// yields a negative remainder in C++: -1 gives the last entry.
QColor curveColour(int a_iIndex, bool a_bNight)
{
    const int iEntry = ((a_iIndex % m_iCURVE_COLOURS) + m_iCURVE_COLOURS) % m_iCURVE_COLOURS;
    return a_bNight ? g_aoNIGHT[iEntry] : g_aoDAY[iEntry];
}

QColor canvasColour(bool a_bNight)
{
    return a_bNight ? QColor(0x20, 0x20, 0x20) : QColor(0xc8, 0xc8, 0xc8);
}

namespace {
// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear before weighting, because sRGB values are not proportional to light.
double luminance(const QColor& a_oColour)
{
    auto linear = [](double a_d) { return a_d <= 0.03928 ? a_d / 12.92 : std::pow((a_d + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(a_oColour.redF()) + 0.7152 * linear(a_oColour.greenF()) + 0.0722 * linear(a_oColour.blueF());
}

// The order of the colours does not matter. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21.
double contrast(const QColor& a_oFirst, const QColor& a_oSecond)
{
    const double dA = luminance(a_oFirst);
    const double dB = luminance(a_oSecond);
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}
} // namespace

// Mixes the colour towards black or white in steps of 5 % and returns the first shade that reaches
// 3:1, so it departs from the original as little as the steps allow. Pure yellow on white starts
// at about 1.07:1 and comes back 40 % darker at about 3.04:1. Alpha is kept but does not count in
// the contrast.
QColor legibleOn(const QColor& a_oColour, const QColor& a_oCanvas)
{
    constexpr double f64NEEDED = 3.0;
    constexpr int iSTEPS = 20;
    // Mid-grey and lighter canvases take darker shades.
    const QColor oTowards = luminance(a_oCanvas) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Step 0 is the colour itself, so one that is already legible is returned in its own shade.
    for (int i = 0; i <= iSTEPS; ++i) {
        const double f64Part = double(i) / iSTEPS;
        const QColor oShade = QColor::fromRgbF(a_oColour.redF() + (oTowards.redF() - a_oColour.redF()) * f64Part,
                                               a_oColour.greenF() + (oTowards.greenF() - a_oColour.greenF()) * f64Part,
                                               a_oColour.blueF() + (oTowards.blueF() - a_oColour.blueF()) * f64Part,
                                               a_oColour.alphaF());
        if (contrast(oShade, a_oCanvas) >= f64NEEDED)
            return oShade;
    }
    // The last step already equals oTowards. The 0.18 threshold puts it above the needed contrast
    // on either side: black gets at least 0.23 / 0.05 = 4.6 and white at least 1.05 / 0.23, about
    // 4.57.
    return oTowards;
}

// Has to run before QwtPlot::drawCanvas, because items that set no font of their own draw with the
// painter's.
void useChartFont(const QwtPlot* a_poPlot, QPainter* a_poPainter)
{
    a_poPainter->setFont(a_poPlot->canvas()->font());
}

// Sizes only the entries that exist at the time of the call; later ones need another call, unless
// the legend is a CTouchLegend, which sizes them on creation. A plot without a QwtLegend is left
// alone.
void fitLegendEntries(QwtPlot* a_poPlot)
{
    auto* poLegend = qobject_cast<QwtLegend*>(a_poPlot->legend());
    if (!poLegend)
        return;
    for (QWidget* poEntry : poLegend->contentsWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        poEntry->setMinimumSize(CTouchLegend::m_iENTRY_HEIGHT, CTouchLegend::m_iENTRY_HEIGHT);
}

// The day canvas colour is used by day only, so callers may pass an empty QColor for the night
// sheet.
QString chartStyleSheet(bool a_bNight, const QColor& a_oDayCanvas)
{
    if (!a_bNight)
        return QStringLiteral("*{color:black} QwtPlotCanvas { background: %1; } ").arg(a_oDayCanvas.name());
    // The chart's own dark ground under the axes and the legend: the night pages' gradients grow light enough
    // towards their edges to take light texts below 4.5:1.
    return QStringLiteral("*{color:white} QwtPlot, QwtPlot QWidget { background: #303030; } "
                          "QwtPlotCanvas, QwtPlot QwtPlotCanvas { background: %1; } ")
        .arg(canvasColour(true).name());
}

namespace {
// Belongs to the plot as its child and is deleted with it, so the function it holds may keep a
// plain pointer to that plot.
class CNightFollower : public QObject
{
public:
    CNightFollower(QwtPlot* a_poPlot, std::function<void(bool)> a_oApply)
        : QObject(a_poPlot), m_oApply(std::move(a_oApply)), m_bNight(isNightMode())
    {
        // The first call comes from within the constructor, so whatever the function touches must
        // exist before followNightMode is called.
        m_oApply(m_bNight);
        a_poPlot->installEventFilter(this);
    }

    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::StyleChange && isNightMode() != m_bNight) {
            // The mode is updated before the call because the function may set a style sheet,
            // which sends another StyleChange to the plot. That nested event then finds no
            // difference and ends there; otherwise it would recurse.
            m_bNight = !m_bNight;
            m_oApply(m_bNight);
        }
        // The event is only observed, and the plot still handles it itself.
        return QObject::eventFilter(a_poWatched, a_poEvent);
    }

private:
    std::function<void(bool)> m_oApply;
    bool m_bNight;
};
} // namespace

void followNightMode(QwtPlot* a_poPlot, std::function<void(bool a_bNight)> a_oApply)
{
    new CNightFollower(a_poPlot, std::move(a_oApply));
}

CKeyedCurve::CKeyedCurve(const QString& a_oTitle) : QwtPlotCurve(a_oTitle)
{
    setLegendIconSize(QSize(22, 12));
}

// Draws the legend key as a filled band in the colour of the curve's pen, so that even a thin line
// has a key whose colour can be made out.
QwtGraphic CKeyedCurve::legendIcon(int, const QSizeF& a_oSize) const
{
    QwtGraphic oKey;
    if (a_oSize.isEmpty())
        return oKey;
    oKey.setDefaultSize(a_oSize);
    QPainter oPainter(&oKey);
    // The band is at most 6 high and centred: in an icon 12 high it runs from 3 to 9, while one
    // only 4 high is filled completely.
    const double dHeight = std::min(6.0, a_oSize.height());
    oPainter.fillRect(QRectF(0.0, (a_oSize.height() - dHeight) / 2.0, a_oSize.width(), dHeight), pen().color());
    return oKey;
}

CTouchLegend::CTouchLegend(QWidget* a_poParent) : QwtLegend(a_poParent)
{
    if (QLayout* poLayout = contentsWidget()->layout())
        poLayout->setSpacing(2);
    // A list longer than the chart is moved by its bar, which has to take a fingertip as well.
    // Its arrows too, whether or not the application's sheet sizes them.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: %1px; margin: %1px 0 %1px 0; }"
                       "QScrollBar::add-line:vertical { height: %1px; subcontrol-position: bottom; "
                       "subcontrol-origin: margin; }"
                       "QScrollBar::sub-line:vertical { height: %1px; subcontrol-position: top; "
                       "subcontrol-origin: margin; }")
            .arg(m_iENTRY_HEIGHT));
}

// Qwt calls this for each entry it adds, so entries of curves attached later get the touch size as
// well.
QWidget* CTouchLegend::createWidget(const QwtLegendData& a_roData) const
{
    QWidget* poEntry = QwtLegend::createWidget(a_roData);
    poEntry->setMinimumSize(m_iENTRY_HEIGHT, m_iENTRY_HEIGHT);
    return poEntry;
}

} // namespace NChart
