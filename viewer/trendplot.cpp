#include "trendplot.h"

#include "reducedcurve.h"

#include <qwt_legend.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>
#include <qwt_text_engine.h>
#include <qwt_text_label.h>

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

const QColor& colorAt(int a_iIndex)
{
    static const QColor aoColors[] = {
        QColor(Qt::darkRed),   QColor(Qt::darkGreen), QColor(Qt::darkBlue),  QColor(Qt::darkMagenta),
        QColor(Qt::yellow),    QColor(Qt::darkCyan),  QColor("#cd5c5c"),     QColor("#90ee90"),
        QColor("#1e90ff"),     QColor("#ff69b4"),     QColor("#ff8c00"),     QColor("#3cb371"),
        QColor("#dc143c"),     QColor("#32cd32"),     QColor("#87cefa"),     QColor("#ba55d3"),
        QColor("#bdb76b"),     QColor("#00ced1"),     QColor("#f08080"),     QColor(Qt::green),
    };
    return aoColors[a_iIndex % 20];
}

// The canvas of a trend plot. Its sunken panel frame is drawn as the rectangles the styles below draw it with
// lines (qDrawShadePanel): the raster engine puts a cosmetic line down a pixel at a time, which made the frame cost
// as much as a curve of a million samples. Other styles, painters and frames take the style's own way.
class CPlotCanvas : public QwtPlotCanvas
{
public:
    using QwtPlotCanvas::QwtPlotCanvas;

protected:
    void drawBorder(QPainter* a_poPainter) override
    {
        const QStyle* poStyle = style();
        const bool bPanelStyle = poStyle->inherits("QFusionStyle")
                                 || qstrcmp(poStyle->metaObject()->className(), "QWindowsStyle") == 0;
        const QColor oShade = palette().dark().color();
        const QColor oLight = palette().light().color();
        const QTransform oTransform = a_poPainter->transform();
        if (!bPanelStyle || borderRadius() > 0 || frameShape() != QFrame::Panel || frameShadow() == QFrame::Plain
            || a_poPainter->paintEngine()->type() != QPaintEngine::Raster
            || a_poPainter->device()->devicePixelRatioF() != 1.0
            || a_poPainter->testRenderHint(QPainter::Antialiasing) || oTransform.type() > QTransform::TxTranslate
            || oTransform.dx() != std::floor(oTransform.dx()) || oTransform.dy() != std::floor(oTransform.dy())
            || oShade.alpha() != 255 || oLight.alpha() != 255) {
            QwtPlotCanvas::drawBorder(a_poPainter);
            return;
        }
        // Top and left in the first colour, bottom and right in the second, each line one pixel shorter inwards.
        const QRect oRect = frameRect();
        const int x = oRect.x();
        const int y = oRect.y();
        const int w = oRect.width();
        const int h = oRect.height();
        const int iWidth = lineWidth();
        const bool bSunken = frameShadow() == QFrame::Sunken;
        const QColor& roFirst = bSunken ? oShade : oLight;
        const QColor& roSecond = bSunken ? oLight : oShade;
        for (int i = 0; i < iWidth; ++i) {
            a_poPainter->fillRect(QRect(x, y + i, w - 1 - i, 1), roFirst);
            a_poPainter->fillRect(QRect(x + i, y + 1 + i, 1, h - 2 - 2 * i), roFirst);
        }
        for (int i = 0; i < iWidth; ++i) {
            a_poPainter->fillRect(QRect(x + i, y + h - 1 - i, w - i, 1), roSecond);
            a_poPainter->fillRect(QRect(x + w - 1 - i, y + i, 1, h - iWidth - i), roSecond);
        }
    }
};

// Plain texts with their margins kept per font (and heights per width), for the plot's labels and titles. The
// library's own engine looks its stored margins up by the font's key, a text it builds anew at every call, and the
// axes ask for the margins of each tick label many times on every layout: as much work as drawing a long curve.
// Margins do not depend on the text.
class CPlainTextEngine : public QwtPlainTextEngine
{
public:
    void textMargins(const QFont& a_roFont, const QString& a_roText, double& a_rf64Left, double& a_rf64Right,
                     double& a_rf64Top, double& a_rf64Bottom) const override
    {
        for (const TMargins& roKnown : m_oKnown) {
            if (roKnown.m_oFont == a_roFont) {
                a_rf64Left = roKnown.m_af64Margins[0];
                a_rf64Right = roKnown.m_af64Margins[1];
                a_rf64Top = roKnown.m_af64Margins[2];
                a_rf64Bottom = roKnown.m_af64Margins[3];
                return;
            }
        }
        QwtPlainTextEngine::textMargins(a_roFont, a_roText, a_rf64Left, a_rf64Right, a_rf64Top, a_rf64Bottom);
        if (m_oKnown.size() >= 16) {
            m_oKnown.removeFirst();
        }
        m_oKnown.append({ a_roFont, { a_rf64Left, a_rf64Right, a_rf64Top, a_rf64Bottom } });
    }

    // Titles are measured for their height at a width again and again while a plot is laid out.
    double heightForWidth(const QFont& a_roFont, int a_iFlags, const QString& a_roText,
                          double a_f64Width) const override
    {
        for (const THeight& roKnown : m_oHeights) {
            if (roKnown.m_f64Width == a_f64Width && roKnown.m_iFlags == a_iFlags && roKnown.m_oText == a_roText
                && roKnown.m_oFont == a_roFont) {
                return roKnown.m_f64Height;
            }
        }
        const double f64Height = QwtPlainTextEngine::heightForWidth(a_roFont, a_iFlags, a_roText, a_f64Width);
        if (m_oHeights.size() >= 32) {
            m_oHeights.removeFirst();
        }
        m_oHeights.append({ a_roFont, a_iFlags, a_roText, a_f64Width, f64Height });
        return f64Height;
    }

private:
    struct THeight
    {
        QFont m_oFont;
        int m_iFlags;
        QString m_oText;
        double m_f64Width;
        double m_f64Height;
    };
    mutable QVector<THeight> m_oHeights;
    struct TMargins
    {
        QFont m_oFont;
        double m_af64Margins[4];
    };
    mutable QVector<TMargins> m_oKnown;
};

// The text format of the plot's labels and titles: plain text drawn by the engine above, registered once (on the
// GUI thread, before the first label) under a format of its own, so no text made before with another engine is
// touched.
QwtText::TextFormat labelFormat()
{
    static const QwtText::TextFormat s_eFormat = [] {
        const QwtText::TextFormat eFormat = QwtText::TextFormat(QwtText::OtherFormat + 1);
        QwtText::setTextEngine(eFormat, new CPlainTextEngine);
        return eFormat;
    }();
    return s_eFormat;
}

// The value scale, its labels as the library writes them, in the tick label format.
class CValueScaleDraw : public QwtScaleDraw
{
public:
    QwtText label(double a_f64Value) const override
    {
        return QwtText(QwtScaleDraw::label(a_f64Value).text(), labelFormat());
    }
};

// The round steps of a time axis in ms, from a millisecond to some thousands of years.
const QVector<double>& roundSteps()
{
    static const QVector<double> s_oSteps = [] {
        QVector<double> oSteps;
        for (double f64Decade = 1; f64Decade < 1000; f64Decade *= 10) {
            oSteps << f64Decade << 2 * f64Decade << 5 * f64Decade;
        }
        constexpr double f64SECOND = 1000;
        constexpr double f64MINUTE = 60 * f64SECOND;
        constexpr double f64HOUR = 60 * f64MINUTE;
        constexpr double f64DAY = 24 * f64HOUR;
        for (const double f64Unit : { f64SECOND, f64MINUTE }) {
            for (const int iCount : { 1, 2, 5, 10, 15, 30 }) {
                oSteps << iCount * f64Unit;
            }
        }
        for (const int iCount : { 1, 2, 3, 6, 12 }) {
            oSteps << iCount * f64HOUR;
        }
        for (double f64Decade = f64DAY; f64Decade < 1.0e6 * f64DAY; f64Decade *= 10) {
            oSteps << f64Decade << 2 * f64Decade << 5 * f64Decade;
        }
        return oSteps;
    }();
    return s_oSteps;
}

// The local clock's offset from UTC at a_f64Msecs, in ms.
double localOffset(double a_f64Msecs)
{
    return 1000.0 * QDateTime::fromMSecsSinceEpoch(qint64(a_f64Msecs)).offsetFromUtc();
}

// The time whose local clock reads a_f64Local (ms since the epoch as if the local clock were UTC).
double fromLocal(double a_f64Local, double a_f64Near)
{
    const double f64Guess = a_f64Local - localOffset(a_f64Near);
    return a_f64Local - localOffset(f64Guess);
}

// The last time at or before a_f64Msecs whose local clock stands on a whole a_f64Step.
double floorToStep(double a_f64Msecs, double a_f64Step)
{
    const double f64Local = a_f64Msecs + localOffset(a_f64Msecs);
    return fromLocal(std::floor(f64Local / a_f64Step) * a_f64Step, a_f64Msecs);
}

// Times of the ends of an axis that no date reaches are left to the linear scale.
bool isTimeScale(double a_f64From, double a_f64To)
{
    return std::isfinite(a_f64From) && std::isfinite(a_f64To) && std::fabs(a_f64From) < 9.0e15
           && std::fabs(a_f64To) < 9.0e15 && a_f64From < a_f64To;
}

} // namespace

double TrendPlot::TimeScaleEngine::stepFor(double a_f64Span, int a_iMaxSteps)
{
    const double f64Least = std::fabs(a_f64Span) / std::max(1, a_iMaxSteps);
    const QVector<double>& roSteps = roundSteps();
    const auto oAt = std::lower_bound(roSteps.cbegin(), roSteps.cend(), f64Least);
    return oAt == roSteps.cend() ? roSteps.last() : *oAt;
}

void TrendPlot::TimeScaleEngine::autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const
{
    const double f64From = std::min(x1, x2);
    const double f64To = std::max(x1, x2);
    if (!isTimeScale(f64From, f64To)) {
        QwtLinearScaleEngine::autoScale(maxNumSteps, x1, x2, stepSize);
        return;
    }
    stepSize = stepFor(f64To - f64From, maxNumSteps);
    x1 = floorToStep(f64From, stepSize);
    x2 = floorToStep(f64To, stepSize);
    if (x2 < f64To) {
        x2 = fromLocal(x2 + localOffset(x2) + stepSize, x2 + stepSize);
    }
}

QwtScaleDiv TrendPlot::TimeScaleEngine::divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                                                    double stepSize) const
{
    const double f64From = std::min(x1, x2);
    const double f64To = std::max(x1, x2);
    if (!isTimeScale(f64From, f64To)) {
        return QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
    }
    const double f64Step = stepSize > 0 ? stepSize : stepFor(f64To - f64From, maxMajorSteps);
    // Each tick where the local clock reads a whole step, counted on the local clock (a change of the clock's
    // offset moves the ticks after it with the clock).
    const auto ticks = [f64From, f64To](double a_f64Step) {
        QList<double> oTicks;
        const double f64First = floorToStep(f64From, a_f64Step);
        const double f64FirstLocal = f64First + localOffset(f64First);
        double f64Last = f64First - 1;
        for (int i = 0; i < 100000; ++i) {
            const double f64Tick = fromLocal(f64FirstLocal + i * a_f64Step, f64Last < f64First ? f64First : f64Last);
            if (f64Tick > f64To) {
                break;
            }
            if (f64Tick >= f64From && f64Tick > f64Last) {
                oTicks << f64Tick;
            }
            f64Last = std::max(f64Last, f64Tick);
        }
        return oTicks;
    };
    QList<double> aoTicks[QwtScaleDiv::NTickTypes];
    aoTicks[QwtScaleDiv::MajorTick] = ticks(f64Step);
    // Minor ticks on the smallest round step that divides the major one into at most the steps allowed.
    if (maxMinorSteps > 1) {
        for (const double f64Minor : roundSteps()) {
            const double f64Parts = f64Step / f64Minor;
            if (f64Minor < f64Step && f64Parts <= maxMinorSteps && f64Parts == std::floor(f64Parts)) {
                for (const double f64Tick : ticks(f64Minor)) {
                    if (!aoTicks[QwtScaleDiv::MajorTick].contains(f64Tick)) {
                        aoTicks[QwtScaleDiv::MinorTick] << f64Tick;
                    }
                }
                break;
            }
        }
    }
    QwtScaleDiv oDiv(f64From, f64To, aoTicks);
    if (x1 > x2) {
        oDiv.invert();
    }
    return oDiv;
}

QColor TrendPlot::curveColor(int a_iIndex)
{
    return colorAt(a_iIndex < 0 ? 0 : a_iIndex);
}

QString TrendPlot::timeText(double a_f64Msecs, const QString& a_oFormat)
{
    // Outside roughly +-290 million years the cast to 64 bits would be undefined; such values are no dates.
    if (!std::isfinite(a_f64Msecs) || std::fabs(a_f64Msecs) >= 9.0e18) {
        return QString();
    }
    return QDateTime::fromMSecsSinceEpoch(qint64(a_f64Msecs)).toString(a_oFormat);
}

QwtText TrendPlot::TimeScaleDraw::label(double value) const
{
    if (m_iLabelEvery > 1) {
        QList<double> oTicks = scaleDiv().ticks(QwtScaleDiv::MajorTick);
        std::sort(oTicks.begin(), oTicks.end());
        const int iIndex = int(std::lower_bound(oTicks.cbegin(), oTicks.cend(), value) - oTicks.cbegin());
        if (iIndex % m_iLabelEvery != 0) {
            return QwtText();
        }
    }
    return QwtText(timeText(value, QStringLiteral("MM-dd hh:mm:ss")), labelFormat());
}

bool TrendPlot::TimeScaleDraw::setLabelEvery(int a_iEvery)
{
    if (a_iEvery == m_iLabelEvery) {
        return false;
    }
    m_iLabelEvery = a_iEvery;
    invalidateCache();
    return true;
}

QwtText TrendPlot::TrendPlotZoomer::trackerTextF(const QPointF& pos) const
{
    const QString oText = timeText(pos.x(), QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\n')
                          + timeText(pos.x(), QStringLiteral("hh:mm:ss")) + QLatin1Char('\n')
                          + QLocale().toString(pos.y(), 'f', 2);
    return QwtText(oText);
}

TrendPlot::TrendPlot(QWidget* parent)
    : QwtPlot(parent)
    , m_iColorIndex(0)
    , m_poTimeScaleDraw(new TimeScaleDraw)
    , m_poPanner(nullptr)
    , m_poZoomer(nullptr)
{
    QwtPlotCanvas* poCanvas = new CPlotCanvas(this);
    poCanvas->setObjectName(canvas()->objectName());
    setCanvas(poCanvas);
    setAxisScaleDraw(QwtPlot::xBottom, m_poTimeScaleDraw);
    setAxisScaleEngine(QwtPlot::xBottom, new TimeScaleEngine);
    // The time axis spans the canvas from edge to edge: the canvas ends where the scale does.
    plotLayout()->setAlignCanvasToScales(true);
    setAxisScaleDraw(QwtPlot::yLeft, new CValueScaleDraw);
    setTitleText(QwtPlot::xBottom, tr("Date and Time [MM-dd hh:mm:ss]"));

    // Qwt's own minimum lays every label of the time axis side by side, which with a long recording is wider than
    // a screen and would hold the window beyond it: the plot takes any size, and fewer labels when narrow.
    setMinimumSize(320, 240);

    QwtLegend* poLegend = new QwtLegend(this);
    poLegend->setDefaultItemMode(QwtLegendData::Checkable);
    insertLegend(poLegend, QwtPlot::RightLegend);
    connect(poLegend, &QwtLegend::checked, this, &TrendPlot::legend_item_ckecked);

    m_poPanner = new QwtPlotPanner(canvas());
    m_poPanner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    m_poPanner->setCursor(Qt::ClosedHandCursor);

    // The zoom base is taken at the first replot (see replot), when the curves are in and the axes scaled.
    m_poZoomer = new TrendPlotZoomer(QwtPlot::xBottom, QwtPlot::yLeft, canvas(), false);
    m_poZoomer->setTrackerMode(QwtPicker::AlwaysOn);
}

void TrendPlot::updateLayout()
{
    QwtPlot::updateLayout();
    refitTimeLabels();
}

void TrendPlot::showEvent(QShowEvent* a_poEvent)
{
    QwtPlot::showEvent(a_poEvent);
    // A plot given its size while hidden fitted its labels in its layout before its axis took its own size: the axis
    // takes it only as it is shown, after the plot. By now it has it, so the labels are fitted to the axis as shown.
    refitTimeLabels();
}

void TrendPlot::refitTimeLabels()
{
    if (m_bFittingLabels) {
        return;
    }
    m_bFittingLabels = true;
    if (fitTimeLabels()) {
        // Another step count gives other ticks: the plot is drawn on them, and they are labelled anew.
        QwtPlot::replot();
        fitTimeLabels();
    }
    m_bFittingLabels = false;
}

bool TrendPlot::fitTimeLabels()
{
    QwtScaleWidget* poAxis = axisWidget(QwtPlot::xBottom);
    const QFont oFont = poAxis->font();
    // A label's room: the widest label text (every one has the same form), and two digits between neighbours.
    const QwtText oWidest(QStringLiteral("00-00 00:00:00"), labelFormat());
    const double f64Room = qMax(oWidest.textSize(oFont).width(), double(m_poTimeScaleDraw->maxLabelWidth(oFont)))
                           + 2 * QFontMetricsF(oFont).horizontalAdvance(QLatin1Char('0'));
    // Half a label's room at both ends whichever ticks are labelled, so the axis' length does not follow the
    // labels it shows.
    const int iEnd = int(std::ceil(f64Room / 2));
    int iStart = 0;
    int iStop = 0;
    poAxis->getMinBorderDist(iStart, iStop);
    if (iStart != iEnd || iStop != iEnd) {
        poAxis->setMinBorderDist(iEnd, iEnd);
    }
    // Steps as labels fit, at most the usual eight; at least four, so that the scale, whose ends are whole steps,
    // stays close to the curves' span: where four labels do not fit, ticks go unlabelled.
    const int iMajor = qBound(4, int(m_poTimeScaleDraw->length() / f64Room), 8);
    bool bChanged = false;
    if (iMajor != axisMaxMajor(QwtPlot::xBottom)) {
        setAxisMaxMajor(QwtPlot::xBottom, iMajor);
        bChanged = true;
    }
    // A step of the scale is a round one at least the axis over the step count, but the scale's ends are rounded
    // out to whole steps too: the ticks may stand closer than a label's room even when the count fits.
    QList<double> oTicks = m_poTimeScaleDraw->scaleDiv().ticks(QwtScaleDiv::MajorTick);
    std::sort(oTicks.begin(), oTicks.end());
    double f64Closest = HUGE_VAL;
    const QwtScaleMap& roMap = m_poTimeScaleDraw->scaleMap();
    for (int i = 1; i < oTicks.size(); ++i) {
        f64Closest = qMin(f64Closest, std::fabs(roMap.transform(oTicks.at(i)) - roMap.transform(oTicks.at(i - 1))));
    }
    const int iEvery = f64Closest >= f64Room ? 1 : int(std::ceil(f64Room / qMax(f64Closest, 1.0)));
    if (m_poTimeScaleDraw->setLabelEvery(iEvery) && !bChanged) {
        axisWidget(QwtPlot::xBottom)->update();
    }
    return bChanged;
}

void TrendPlot::setTitleText(const QString& a_oText)
{
    // The title keeps its look (font, alignment); only its text and format change.
    titleLabel()->setText(a_oText, labelFormat());
    updateLayout();
}

void TrendPlot::setTitleText(int a_iAxis, const QString& a_oText)
{
    QwtText oTitle = axisTitle(a_iAxis);
    oTitle.setText(a_oText, labelFormat());
    setAxisTitle(a_iAxis, oTitle);
}

void TrendPlot::replot()
{
    QwtPlot::replot();
    refitTimeLabels();
    if (m_bZoomBasePending) {
        m_bZoomBasePending = false;
        m_poZoomer->setZoomBase(false);
    }
}

void TrendPlot::AddCurve(const QVector<qint64>& x, const QVector<double>& y, const QString& title)
{
    AddCurves({ { x.isEmpty() || x.size() != y.size() ? nullptr : new NViewer::CCurveSamples(x, y), title } });
}

void TrendPlot::AddCurve(const QVector<double>& x, const QVector<double>& y, const QString& title)
{
    AddCurves({ { x.isEmpty() || x.size() != y.size() ? nullptr : new NViewer::CCurveSamples(x, y), title } });
}

void TrendPlot::AddCurves(const QList<QPair<NViewer::CCurveSamples*, QString>>& a_roCurves)
{
    bool bAdded = false;
    for (const QPair<NViewer::CCurveSamples*, QString>& roCurve : a_roCurves) {
        if (!roCurve.first || roCurve.first->size() == 0) {
            delete roCurve.first;
            continue;
        }
        addCurve(roCurve.first, roCurve.second);
        bAdded = true;
    }
    if (bAdded) {
        scaleAfterAdding();
    }
}

void TrendPlot::addCurve(NViewer::CCurveSamples* a_poSamples, const QString& title)
{
    QwtPlotCurve* poCurve = new NViewer::CReducedCurve(QwtText(title, labelFormat()));
    poCurve->setPen(QPen(colorAt(m_iColorIndex % 20), 1.0, Qt::SolidLine));
    m_iColorIndex = (m_iColorIndex % 20) + 1;
    poCurve->attach(this);
    poCurve->setData(a_poSamples);
}

void TrendPlot::scaleAfterAdding()
{
    // A plot not yet polished replots once when it is shown: one scaling of the axes for all its curves, not one
    // per curve.
    m_bZoomBasePending = true;
    if (testAttribute(Qt::WA_WState_Polished)) {
        replot();
    }
}

void TrendPlot::legend_item_ckecked(const QVariant& itemInfo, bool on, int index)
{
    Q_UNUSED(index);
    QwtPlotItem* poItem = infoToItem(itemInfo);
    if (poItem) {
        poItem->setVisible(!on);
    }
    setAxisAutoScale(QwtPlot::xBottom, false);
    setAxisAutoScale(QwtPlot::yLeft, false);
    replot();
    setAxisAutoScale(QwtPlot::xBottom, true);
    setAxisAutoScale(QwtPlot::yLeft, true);
}
