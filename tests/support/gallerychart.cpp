/*
 * Judges whether a drawn Qwt chart can be read and reports each shortfall through a callback. A
 * short-lived checker takes the plot, a root widget and that root's picture, and goes through
 * title, axes, markers, legend and curves in turn. Title, axis and legend text is located from
 * Qwt's own geometry, moved into root coordinates and measured in the picture. Marker labels and
 * lines and curves are judged by their set colours against the commonest colour of the canvas.
 * Curves are also compared in pairs by the CIEDE2000 colour difference, which is worked out here
 * too.
 */
#include "gallerychart.h"

#include "gallerycheck.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

#include <QHash>
#include <QStyle>

#include <cmath>

namespace NGallery {

namespace {

constexpr double g_dTEXT_RATIO = 4.5;
constexpr int g_iTARGET = 48;
// A colour key of a legend entry: at least as much colour as a bar of 16 x 4 px.
constexpr int g_iKEY_PIXELS = 64;

// A colour in CIELAB: lightness, then the green to red and the blue to yellow axis.
struct TLab
{
    double m_dL;
    double m_dA;
    double m_dB;
};

// Decodes sRGB to linear light, turns that into XYZ and scales it by the white point, so white
// comes out near L 100, a 0, b 0. Alpha is not looked at.
TLab lab(const QColor& a_oColor)
{
    auto linear = [](double a_d) { return a_d <= 0.04045 ? a_d / 12.92 : std::pow((a_d + 0.055) / 1.055, 2.4); };
    const double dR = linear(a_oColor.redF());
    const double dG = linear(a_oColor.greenF());
    const double dB = linear(a_oColor.blueF());
    const double dX = (0.4124564 * dR + 0.3575761 * dG + 0.1804375 * dB) / 0.95047;
    const double dY = 0.2126729 * dR + 0.7151522 * dG + 0.0721750 * dB;
    const double dZ = (0.0193339 * dR + 0.1191920 * dG + 0.9503041 * dB) / 1.08883;
    // Near black a straight line replaces the cube root, whose slope would grow without limit. At
    // 0 it gives 16/116, so the lightness of black is 116 * 16/116 - 16 = 0.
    auto f = [](double a_d) {
        return a_d > 216.0 / 24389.0 ? std::cbrt(a_d) : (24389.0 / 27.0 * a_d + 16.0) / 116.0;
    };
    return {116.0 * f(dY) - 16.0, 500.0 * (f(dX) - f(dY)), 200.0 * (f(dY) - f(dZ))};
}

double radians(double a_dDegrees)
{
    return a_dDegrees * M_PI / 180.0;
}

// atan2() answers from -180 to 180 degrees; the hue formulas below need 0 to 360, so -90 becomes
// 270.
double degrees(double a_dRadians)
{
    const double d = a_dRadians * 180.0 / M_PI;
    return d < 0.0 ? d + 360.0 : d;
}

// Clipping to the root keeps later pixel reads inside the picture; a box wholly outside comes back
// empty.
QRect inRoot(const QWidget* a_poWidget, const QWidget* a_poRoot, const QRect& a_roRect)
{
    return a_roRect.translated(a_poWidget->mapTo(a_poRoot, QPoint(0, 0))).intersected(a_poRoot->rect());
}

QString shortText(QString a_oText)
{
    // A line break would split a finding over two lines. Text of 40 characters stays whole; 41 are
    // cut to 37 and three dots, 40 again.
    a_oText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return a_oText.size() > 40 ? a_oText.left(37) + QStringLiteral("...") : a_oText;
}

// The colour most pixels of a picture (or of a box of it) have.
QColor canvasGround(const QImage& a_roImage, const QRect& a_roBox)
{
    // Every second pixel of every second row is counted, about a quarter of the box. Alpha is
    // forced to opaque so that equal colours count together.
    QHash<QRgb, int> oCounts;
    const QRect oBox = a_roBox.intersected(a_roImage.rect());
    for (int iY = oBox.top(); iY <= oBox.bottom(); iY += 2)
        for (int iX = oBox.left(); iX <= oBox.right(); iX += 2)
            ++oCounts[a_roImage.pixel(iX, iY) | 0xff000000u];
    // An empty box leaves this white as the answer. Between equal counts the order of the hash
    // decides, so a tie has no fixed winner.
    QRgb rgbBest = 0xffffffffu;
    int iBest = -1;
    for (auto it = oCounts.cbegin(); it != oCounts.cend(); ++it)
        if (it.value() > iBest)
            iBest = it.value(), rgbBest = it.key();
    return QColor(rgbBest);
}

// What a curve shows: its line, or for a filled curve without one its fill laid over the canvas.
QColor curveColour(const QwtPlotCurve* a_poCurve, const QColor& a_oCanvas)
{
    if (a_poCurve->pen().style() != Qt::NoPen)
        return a_poCurve->pen().color();
    // The blend is done by hand for each channel: a black fill at alpha 0.25 over white gives
    // 0.75, a light grey, although the brush itself says black.
    const QColor oFill = a_poCurve->brush().color();
    const double dAlpha = oFill.alphaF();
    return QColor::fromRgbF(oFill.redF() * dAlpha + a_oCanvas.redF() * (1.0 - dAlpha),
                            oFill.greenF() * dAlpha + a_oCanvas.greenF() * (1.0 - dAlpha),
                            oFill.blueF() * dAlpha + a_oCanvas.blueF() * (1.0 - dAlpha));
}

// Holds the picture and the callback by reference and the widgets by plain pointer, so all of them
// must outlive it. It is meant for one run() within a single call.
class CChartChecker
{
public:
    CChartChecker(const QwtPlot* a_poPlot, const QWidget* a_poRoot, const QImage& a_roImage,
                  const QString& a_oSubject, const TAddFinding& a_roAdd)
        : m_poPlot(a_poPlot), m_poRoot(a_poRoot), m_roImage(a_roImage), m_oSubject(a_oSubject), m_roAdd(a_roAdd)
    {
    }

    void run()
    {
        title();
        for (int iAxis = 0; iAxis < QwtPlot::axisCnt; ++iAxis)
            if (m_poPlot->axisEnabled(iAxis))
                axis(iAxis);
        markers();
        legend();
        curves();
    }

private:
    void text(const QWidget* a_poWidget, const QRect& a_roBox, const QString& a_oWhat)
    {
        if (!a_poWidget->isVisible())
            return;
        // Clipping comes before the size test, so a label that is almost wholly outside the root
        // is passed over instead of being judged by a sliver.
        const QRect oBox = inRoot(a_poWidget, m_poRoot, a_roBox);
        if (oBox.width() < 3 || oBox.height() < 3)
            return;
        const double dRatio = markContrast(m_roImage, oBox);
        // The margin is half of the last printed digit. A ratio of 4.496 would print as 4.50 and
        // passes; 4.49 is reported. The other contrast limits here use the same margin.
        if (dRatio + 0.005 < g_dTEXT_RATIO)
            m_roAdd(QStringLiteral("contrast"), m_oSubject + QLatin1Char(' ') + a_oWhat,
                    QStringLiteral("%1:1 below %2:1").arg(dRatio, 0, 'f', 2).arg(g_dTEXT_RATIO));
    }

    void title()
    {
        const QwtTextLabel* poTitle = m_poPlot->titleLabel();
        if (!poTitle || poTitle->text().isEmpty())
            return;
        // The box is only as large as the text and is centred in the label's text area, so the
        // measurement leaves out the empty ground around it.
        const QSize oSize = poTitle->text().textSize(poTitle->font()).toSize();
        text(poTitle, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, oSize, poTitle->textRect()),
             QStringLiteral("title \"%1\"").arg(shortText(poTitle->text().text())));
    }

    void axis(int a_iAxis)
    {
        const QwtScaleWidget* poScale = m_poPlot->axisWidget(a_iAxis);
        if (!poScale || !poScale->isVisible())
            return;
        const QString oAxis = QStringLiteral("axis %1").arg(a_iAxis == QwtPlot::yLeft      ? "left"
                                                            : a_iAxis == QwtPlot::yRight   ? "right"
                                                            : a_iAxis == QwtPlot::xBottom ? "bottom"
                                                                                           : "top");
        const QwtScaleDraw* poDraw = poScale->scaleDraw();
        if (poDraw->hasComponent(QwtAbstractScaleDraw::Labels)) {
            const QwtScaleDiv& roDiv = poDraw->scaleDiv();
            for (double dValue : roDiv.ticks(QwtScaleDiv::MajorTick)) {
                // The tick list can hold values outside the scale's interval, and Qwt draws no
                // label for those.
                if (!roDiv.contains(dValue))
                    continue;
                const QwtText oLabel = poDraw->label(dValue);
                if (oLabel.isEmpty())
                    continue;
                text(poScale, poDraw->boundingLabelRect(poScale->font(), dValue),
                     QStringLiteral("%1 label \"%2\"").arg(oAxis, shortText(oLabel.text())));
            }
        }
        const QwtText oTitle = poScale->title();
        if (oTitle.isEmpty())
            return;
        // The title lies along the scale's outer edge, centred on the part of the scale the border distances leave.
        const QSize oSize = oTitle.textSize(oTitle.usedFont(poScale->font())).toSize();
        QRect oRoom = poScale->contentsRect();
        QRect oBox;
        // Along a vertical scale the title is turned by 90 degrees, so width and height change
        // places: text of 80 x 14 px needs a box 14 wide and 80 high. QRect::right() is the last
        // column inside, hence the + 1: with right at 99 the box starts at 86 and covers 86 to 99.
        switch (poDraw->alignment()) {
        case QwtScaleDraw::LeftScale:
        case QwtScaleDraw::RightScale: {
            oRoom.adjust(0, poScale->startBorderDist(), 0, -poScale->endBorderDist());
            const int iX = poDraw->alignment() == QwtScaleDraw::LeftScale ? oRoom.left()
                                                                           : oRoom.right() - oSize.height() + 1;
            oBox = QRect(iX, oRoom.center().y() - oSize.width() / 2, oSize.height(), oSize.width());
            break;
        }
        // Here the text lies flat and keeps its own width and height; the border distances shorten
        // the room from left and right instead of from top and bottom.
        case QwtScaleDraw::TopScale:
        case QwtScaleDraw::BottomScale:
            oRoom.adjust(poScale->startBorderDist(), 0, -poScale->endBorderDist(), 0);
            const int iY = poDraw->alignment() == QwtScaleDraw::TopScale ? oRoom.top()
                                                                          : oRoom.bottom() - oSize.height() + 1;
            oBox = QRect(oRoom.center().x() - oSize.width() / 2, iY, oSize.width(), oSize.height());
            break;
        }
        text(poScale, oBox, QStringLiteral("%1 title \"%2\"").arg(oAxis, shortText(oTitle.text())));
    }

    // Labels of horizontal and vertical marker lines, placed as the marker places them: beside the line, inside
    // the canvas edge their alignment names.
    void markers()
    {
        const QWidget* poCanvas = m_poPlot->canvas();
        const QRect oCanvas = poCanvas->contentsRect();
        for (const QwtPlotItem* poItem : m_poPlot->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            const auto* poMarker = static_cast<const QwtPlotMarker*>(poItem);
            if (!poMarker->isVisible() || poMarker->label().isEmpty())
                continue;
            // The maps turn axis values into canvas pixels. A marker may hang on either axis of a
            // direction, so each one asks for its own pair.
            const QwtScaleMap oX = m_poPlot->canvasMap(poMarker->xAxis());
            const QwtScaleMap oY = m_poPlot->canvasMap(poMarker->yAxis());
            const QSize oSize = poMarker->label().textSize(poMarker->label().usedFont(poCanvas->font())).toSize();
            // The gap runs from the middle of the line: half the pen, rounded up, plus the
            // marker's spacing. A 3 px pen with spacing 2 gives 2 + 2 = 4; a pen of width 0 still
            // counts as half a pixel.
            const double dPen = std::max(0.5, poMarker->linePen().widthF() / 2.0);
            const int iOff = int(std::ceil(dPen)) + poMarker->spacing();
            const Qt::Alignment eAlign = poMarker->labelAlignment();
            QRect oBox(QPoint(0, 0), oSize);
            if (poMarker->lineStyle() == QwtPlotMarker::HLine) {
                const int iY = int(oY.transform(poMarker->yValue()));
                if (eAlign & Qt::AlignLeft)
                    oBox.moveLeft(oCanvas.left() + iOff);
                else if (eAlign & Qt::AlignRight)
                    oBox.moveRight(oCanvas.right() - iOff);
                else
                    oBox.moveCenter(QPoint(oCanvas.center().x(), oBox.center().y()));
                // For a horizontal line the vertical alignment picks the side of the line. With
                // the line at 100 and a gap of 4, a bottom-aligned box starts at 104 and the
                // others end at 96.
                if (eAlign & Qt::AlignBottom)
                    oBox.moveTop(iY + iOff);
                else
                    oBox.moveBottom(iY - iOff);
            } else if (poMarker->lineStyle() == QwtPlotMarker::VLine) {
                const int iX = int(oX.transform(poMarker->xValue()));
                // For a vertical line the roles are swapped: left or right picks the side of the
                // line, top or bottom the end of the canvas.
                if (eAlign & Qt::AlignRight)
                    oBox.moveLeft(iX + iOff);
                else
                    oBox.moveRight(iX - iOff);
                if (eAlign & Qt::AlignBottom)
                    oBox.moveBottom(oCanvas.bottom() - iOff);
                else
                    oBox.moveTop(oCanvas.top() + iOff);
            } else {
                // Crosses and markers without a line are passed over, as no box is worked out for
                // them.
                continue;
            }
            // Curves may cross the label's box, so its colour is judged against the canvas rather than the
            // darkest marks in the box; without its own colour a label takes the line's.
            const QColor oText = poMarker->label().color().isValid() ? poMarker->label().color()
                                                                       : poMarker->linePen().color();
            // The box is cut to the canvas before it is moved to the root, so pixels of a
            // neighbouring scale cannot pass for its ground.
            const QColor oGround = canvasGround(m_roImage, inRoot(poCanvas, m_poRoot, oBox.intersected(oCanvas)));
            const double dRatio = contrastRatio(oText, oGround);
            if (dRatio + 0.005 < g_dTEXT_RATIO)
                m_roAdd(QStringLiteral("contrast"),
                        m_oSubject + QStringLiteral(" marker \"%1\"").arg(shortText(poMarker->label().text())),
                        QStringLiteral("%1 on %2: %3:1 below %4:1")
                            .arg(oText.name(), oGround.name())
                            .arg(dRatio, 0, 'f', 2)
                            .arg(g_dTEXT_RATIO));
        }
    }

    void legend()
    {
        // A legend of another class gives null here and is not checked.
        const auto* poLegend = qobject_cast<const QwtLegend*>(m_poPlot->legend());
        if (!poLegend || !poLegend->isVisible())
            return;
        int iSmall = 0;
        QString oExample;
        int iFaintKeys = 0;
        QString oKeyExample;
        for (const QwtLegendLabel* poLabel : poLegend->findChildren<QwtLegendLabel*>()) {
            // An entry scrolled out of the legend's view can still be visible to Qt, but the
            // picture does not show it.
            if (!poLabel->isVisible() || poLabel->visibleRegion().isEmpty())
                continue;
            const QString oText = shortText(poLabel->text().text());
            // The colour key tells the curve by its colour: it needs some area to show it.
            const QImage oKey = poLabel->icon().toImage();
            if (!oKey.isNull()) {
                // Pixels more than half opaque count as ink. A bar of 16 x 4 px reaches 64 and
                // passes; one of 16 x 2 px has 32 and is reported. An entry without an icon is not
                // counted at all.
                int iInked = 0;
                for (int iY = 0; iY < oKey.height(); ++iY)
                    for (int iX = 0; iX < oKey.width(); ++iX)
                        iInked += qAlpha(oKey.pixel(iX, iY)) > 128 ? 1 : 0;
                // The increment stands last in the condition, so it counts only keys that are too
                // small, and the first of them becomes the example. The entry size test below
                // works in the same way, which gives one finding per legend instead of one per
                // entry.
                if (iInked < g_iKEY_PIXELS && iFaintKeys++ == 0)
                    oKeyExample = QStringLiteral("\"%1\" %2 px").arg(oText).arg(iInked);
            }
            const QSize oSize = poLabel->text().textSize(poLabel->font()).toSize();
            text(poLabel, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, oSize,
                                              poLabel->textRect()),
                 QStringLiteral("legend \"%1\"").arg(oText));
            // A read-only entry takes no clicks, so its size as a target does not matter.
            if (poLabel->itemMode() != QwtLegendData::ReadOnly
                && (poLabel->width() < g_iTARGET || poLabel->height() < g_iTARGET) && iSmall++ == 0)
                oExample = QStringLiteral("\"%1\" %2 x %3").arg(oText).arg(poLabel->width()).arg(poLabel->height());
        }
        if (iFaintKeys > 0)
            m_roAdd(QStringLiteral("curves"), m_oSubject + QStringLiteral(" legend keys"),
                    QStringLiteral("%1 colour keys below %2 px, e.g. %3")
                        .arg(iFaintKeys)
                        .arg(g_iKEY_PIXELS)
                        .arg(oKeyExample));
        if (iSmall > 0)
            m_roAdd(QStringLiteral("target"), m_oSubject + QStringLiteral(" legend entries"),
                    QStringLiteral("%1 entries below %2 x %2 px, e.g. %3").arg(iSmall).arg(g_iTARGET).arg(oExample));
    }

    // Every curve the chart shows or its legend can show.
    // The canvas's own ground: the canvas drawn once with every item hidden (filled curves may cover most of it).
    QColor bareCanvas() const
    {
        // The plot is const for callers, yet its items are hidden for a moment and shown again
        // before the return.
        auto* poPlot = const_cast<QwtPlot*>(m_poPlot);
        auto* poCanvas = qobject_cast<QwtPlotCanvas*>(poPlot->canvas());
        // Another kind of canvas is not redrawn: its ground is read from the finished picture,
        // where a large filled curve can win the count.
        if (!poCanvas)
            return canvasGround(m_roImage, inRoot(m_poPlot->canvas(), m_poRoot, m_poPlot->canvas()->contentsRect()));
        QList<QwtPlotItem*> oHidden;
        // Items of no known kind draw nothing here, and may act on being hidden (an "All" legend entry).
        for (QwtPlotItem* poItem : poPlot->itemList())
            if (poItem->isVisible() && poItem->rtti() != QwtPlotItem::Rtti_PlotItem) {
                // Only items visible until now are hidden and remembered, so those the chart had
                // already hidden stay hidden afterwards.
                poItem->setVisible(false);
                oHidden.append(poItem);
            }
        // The canvas may keep its last drawing in a backing store. replot() makes it draw anew,
        // without which the grab could still show the hidden items.
        poCanvas->replot();
        const QImage oBare = poCanvas->grab(poCanvas->contentsRect()).toImage();
        for (QwtPlotItem* poItem : qAsConst(oHidden))
            poItem->setVisible(true);
        // This second redraw brings the items back onto the canvas.
        poCanvas->replot();
        return canvasGround(oBare, oBare.rect());
    }

    void curves()
    {
        // Fetched once for all curves and markers, since each call redraws the canvas twice.
        const QColor oCanvas = bareCanvas();
        const bool bLegend = m_poPlot->legend() != nullptr;
        QList<QPair<QString, QColor>> oCurves;
        for (const QwtPlotItem* poItem : m_poPlot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
            const auto* poCurve = static_cast<const QwtPlotCurve*>(poItem);
            // A hidden curve with a legend entry is judged too, because the entry may bring it
            // back next to the others.
            if (!poCurve->isVisible() && !(bLegend && poCurve->testItemAttribute(QwtPlotItem::Legend)))
                continue;
            const QString oName = QStringLiteral("\"%1\"").arg(shortText(poCurve->title().text()));
            const QColor oColour = curveColour(poCurve, oCanvas);
            // A filled area without a line is seen by its area; only lines need to stand out on their own.
            const bool bLine = poCurve->pen().style() != Qt::NoPen;
            const double dRatio = contrastRatio(oColour, oCanvas);
            if (bLine && dRatio + 0.005 < g_dCURVE_CONTRAST)
                m_roAdd(QStringLiteral("curves"), m_oSubject + QLatin1Char(' ') + oName + QStringLiteral(" on canvas"),
                        QStringLiteral("%1 on %2: %3:1 below %4:1")
                            .arg(oColour.name(), oCanvas.name())
                            .arg(dRatio, 0, 'f', 2)
                            .arg(g_dCURVE_CONTRAST));
            // A curve is compared with those before it and joins the list only afterwards. So it
            // never meets itself, and three curves give three pairs, each once.
            for (const QPair<QString, QColor>& roOther : qAsConst(oCurves)) {
                const double dDistance = ciede2000(roOther.second, oColour);
                // The distance is printed with one decimal, so the margin is 0.05 here: a value
                // that rounds up to the limit passes.
                if (dDistance + 0.05 < g_dCURVE_DISTANCE)
                    m_roAdd(QStringLiteral("curves"),
                            m_oSubject + QLatin1Char(' ') + roOther.first + QStringLiteral(" / ") + oName,
                            QStringLiteral("%1 / %2: dE00 %3 below %4")
                                .arg(roOther.second.name(), oColour.name())
                                .arg(dDistance, 0, 'f', 1)
                                .arg(g_dCURVE_DISTANCE));
            }
            oCurves.append({oName, oColour});
        }
        // Limit lines are read like curves: their colour stands out from the canvas, and a line of one pixel
        // broken into dashes counts at half its contrast.
        for (const QwtPlotItem* poItem : m_poPlot->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            const auto* poMarker = static_cast<const QwtPlotMarker*>(poItem);
            if (!poMarker->isVisible() || poMarker->lineStyle() == QwtPlotMarker::NoLine
                || poMarker->linePen().style() == Qt::NoPen)
                continue;
            const QPen oPen = poMarker->linePen();
            double dRatio = contrastRatio(oPen.color(), oCanvas);
            // Only the part above 1:1 is halved, as 1:1 means no contrast at all: 5:1 counts as 1
            // + 4 / 2 = 3:1. A pen of width 0 is drawn one pixel wide and falls under this as
            // well.
            if (oPen.widthF() <= 1.0 && oPen.style() != Qt::SolidLine)
                dRatio = 1.0 + (dRatio - 1.0) / 2.0;
            if (dRatio + 0.005 < g_dCURVE_CONTRAST)
                m_roAdd(QStringLiteral("curves"),
                        m_oSubject + QStringLiteral(" marker line \"%1\"").arg(shortText(poMarker->label().text())),
                        QStringLiteral("%1 on %2: %3:1 below %4:1")
                            .arg(oPen.color().name(), oCanvas.name())
                            .arg(dRatio, 0, 'f', 2)
                            .arg(g_dCURVE_CONTRAST));
        }
    }

    const QwtPlot* m_poPlot;
    const QWidget* m_poRoot;
    const QImage& m_roImage;
    QString m_oSubject;
    const TAddFinding& m_roAdd;
};

} // namespace

double ciede2000(const QColor& a_oFirst, const QColor& a_oSecond)
{
    const TLab o1 = lab(a_oFirst);
    const TLab o2 = lab(a_oSecond);
    return ciede2000(o1.m_dL, o1.m_dA, o1.m_dB, o2.m_dL, o2.m_dA, o2.m_dB);
}

// The CIEDE2000 difference with its three weighting factors left at 1. Equal colours give 0, and
// the order of the two does not matter.
double ciede2000(double a_dL1, double a_dA1, double a_dB1, double a_dL2, double a_dA2, double a_dB2)
{
    const TLab o1{a_dL1, a_dA1, a_dB1};
    const TLab o2{a_dL2, a_dA2, a_dB2};
    const double dC1 = std::hypot(o1.m_dA, o1.m_dB);
    const double dC2 = std::hypot(o2.m_dA, o2.m_dB);
    const double dCMean7 = std::pow((dC1 + dC2) / 2.0, 7.0);
    // Stretches the a axis for colours near grey. At mean chroma 0 the factor 1 + G is 1.5, at 25
    // it is about 1.15, and for strong colours it nears 1.
    const double dG = 0.5 * (1.0 - std::sqrt(dCMean7 / (dCMean7 + std::pow(25.0, 7.0))));
    const double dA1 = (1.0 + dG) * o1.m_dA;
    const double dA2 = (1.0 + dG) * o2.m_dA;
    const double dC1p = std::hypot(dA1, o1.m_dB);
    const double dC2p = std::hypot(dA2, o2.m_dB);
    const double dH1 = dC1p == 0.0 ? 0.0 : degrees(std::atan2(o1.m_dB, dA1));
    const double dH2 = dC2p == 0.0 ? 0.0 : degrees(std::atan2(o2.m_dB, dA2));
    // A grey has no hue. If either colour is one, the hue difference is 0 and the mean hue below
    // stays the plain sum, which is the other colour's hue.
    const bool bGrey = dC1p * dC2p == 0.0;
    double dDh = bGrey ? 0.0 : dH2 - dH1;
    // The hue difference takes the short way round the circle: from 350 to 10 degrees it is -340,
    // which becomes 20.
    if (dDh > 180.0)
        dDh -= 360.0;
    else if (dDh < -180.0)
        dDh += 360.0;
    const double dDL = o2.m_dL - o1.m_dL;
    const double dDC = dC2p - dC1p;
    // The hue angle becomes a length scaled by both chromas, so the same angle weighs less between
    // pale colours.
    const double dDH = 2.0 * std::sqrt(dC1p * dC2p) * std::sin(radians(dDh / 2.0));
    const double dL = (o1.m_dL + o2.m_dL) / 2.0;
    const double dC = (dC1p + dC2p) / 2.0;
    double dH = dH1 + dH2;
    // The mean hue must lie on the short arc as well. For 350 and 20 the plain mean 185 would be
    // opposite; the sum 370 gives (370 - 360) / 2 = 5. For 300 and 20 the sum 320 gives 340.
    if (!bGrey)
        dH = std::abs(dH1 - dH2) <= 180.0 ? dH / 2.0 : (dH < 360.0 ? (dH + 360.0) / 2.0 : (dH - 360.0) / 2.0);
    const double dT = 1.0 - 0.17 * std::cos(radians(dH - 30.0)) + 0.24 * std::cos(radians(2.0 * dH))
                      + 0.32 * std::cos(radians(3.0 * dH + 6.0)) - 0.20 * std::cos(radians(4.0 * dH - 63.0));
    // A bell around hue 275, the blues: 30 degrees at its middle and next to nothing 100 degrees
    // away. Through dRT it makes chroma and hue differences act on each other there.
    const double dTheta = 30.0 * std::exp(-std::pow((dH - 275.0) / 25.0, 2.0));
    const double dC7 = std::pow(dC, 7.0);
    const double dRC = 2.0 * std::sqrt(dC7 / (dC7 + std::pow(25.0, 7.0)));
    // Smallest at lightness 50, where it is 1. At 0 or 100 it is about 1.75, so the same step in
    // lightness counts for less near black and white.
    const double dSL = 1.0 + 0.015 * (dL - 50.0) * (dL - 50.0) / std::sqrt(20.0 + (dL - 50.0) * (dL - 50.0));
    const double dSC = 1.0 + 0.045 * dC;
    const double dSH = 1.0 + 0.015 * dC * dT;
    const double dRT = -std::sin(radians(2.0 * dTheta)) * dRC;
    const double dLTerm = dDL / dSL;
    const double dCTerm = dDC / dSC;
    const double dHTerm = dDH / dSH;
    // The last product can be negative, so it may lower the sum of the squares as well as raise
    // it.
    return std::sqrt(dLTerm * dLTerm + dCTerm * dCTerm + dHTerm * dHTerm + dRT * dCTerm * dHTerm);
}

// The widgets must be laid out as they were when the picture was taken, since boxes come from the
// live widgets and pixels from the picture. The canvas may be redrawn on the way, so the call
// belongs in the GUI thread.
void checkChart(const QwtPlot* a_poPlot, const QWidget* a_poRoot, const QImage& a_roImage, const QString& a_oSubject,
                const TAddFinding& a_roAdd)
{
    CChartChecker(a_poPlot, a_poRoot, a_roImage, a_oSubject, a_roAdd).run();
}

} // namespace NGallery
