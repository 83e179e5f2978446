#include "chartstyle.h"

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

QColor curveColour(int a_iIndex, bool a_bNight)
{
    const int iEntry = ((a_iIndex % m_iCURVE_COLOURS) + m_iCURVE_COLOURS) % m_iCURVE_COLOURS;
    return a_bNight ? g_aoNIGHT[iEntry] : g_aoDAY[iEntry];
}

QColor canvasColour(bool a_bNight)
{
    return a_bNight ? QColor(0x20, 0x20, 0x20) : QColor(0xc8, 0xc8, 0xc8);
}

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

CTouchLegend::CTouchLegend(QWidget* a_poParent) : QwtLegend(a_poParent)
{
    if (QLayout* poLayout = contentsWidget()->layout())
        poLayout->setSpacing(2);
    // A list longer than the chart is moved by its bar, which has to take a fingertip as well.
    verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(m_iENTRY_HEIGHT));
}

QWidget* CTouchLegend::createWidget(const QwtLegendData& a_roData) const
{
    QWidget* poEntry = QwtLegend::createWidget(a_roData);
    poEntry->setMinimumSize(m_iENTRY_HEIGHT, m_iENTRY_HEIGHT);
    return poEntry;
}

} // namespace NChart
