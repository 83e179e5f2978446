#include "trendplot.h"

#include "reducedcurve.h"

#include <qwt_legend.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>

#include <QDateTime>
#include <QLocale>
#include <QPen>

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

} // namespace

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
    return QwtText(timeText(value, QStringLiteral("MM-dd hh:mm:ss")), QwtText::AutoText);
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
    setAxisScaleDraw(QwtPlot::xBottom, m_poTimeScaleDraw);
    setAxisTitle(QwtPlot::xBottom, tr("Date and Time [MM-dd hh:mm:ss]"));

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

void TrendPlot::replot()
{
    QwtPlot::replot();
    if (m_bZoomBasePending) {
        m_bZoomBasePending = false;
        m_poZoomer->setZoomBase(false);
    }
}

void TrendPlot::AddCurve(const QVector<qint64>& x, const QVector<double>& y, const QString& title)
{
    addCurve(x, y, title);
}

void TrendPlot::AddCurve(const QVector<double>& x, const QVector<double>& y, const QString& title)
{
    addCurve(x, y, title);
}

template <typename TTime>
void TrendPlot::addCurve(const QVector<TTime>& x, const QVector<double>& y, const QString& title)
{
    if (x.isEmpty() || x.size() != y.size()) {
        return;
    }
    QwtPlotCurve* poCurve = new NViewer::CReducedCurve(title);
    poCurve->setPen(QPen(colorAt(m_iColorIndex % 20), 1.0, Qt::SolidLine));
    m_iColorIndex = (m_iColorIndex % 20) + 1;
    poCurve->attach(this);
    poCurve->setData(new NViewer::CCurveSamples(x, y));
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
