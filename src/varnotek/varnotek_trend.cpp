/*
 * Two pages draw the live temperatures of a scanner's channels: one as curves over time, one as
 * bars measured from the average. Both fix their channel list in the constructor through
 * enabledChannels, and position k in that list then stands for the same curve or bar for the life
 * of the page. The signal evTemperatureValuesRefreshed delivers values by channel index, and the
 * slots pick out the listed channels. Without a scanner the pages are built empty and connect to
 * nothing.
 */
#include "varnotek_trend.h"

#include "chart/barwinlostchart.h"
#include "chart/dynamiclinechart.h"
#include "chart/histogram.h"
#include "config/systemconfiguration.h"
#include "varnotekdevice.h"

#include <QTime>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <cmath>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;
using NCommunication::NCANopen::CVarnotekData;

// Channel indexes are zero-based. Group members outside 0 to iCount - 1 or switched off are
// dropped, and a null scanner gives an empty list.
QList<int> enabledChannels(const CTervamicVarnotek* a_poVarnotek, TInt a_iGroup)
{
    QList<int> oChannels;
    if (a_poVarnotek == nullptr)
        return oChannels;
    const int iCount = int(a_poVarnotek->getNumberOfChannels());
    QList<int> oCandidates;
    if (a_iGroup < 0) {
        for (int i = 0; i < iCount; ++i)
            oCandidates << i;
    } else {
        oCandidates = a_poVarnotek->getGroup(a_iGroup).members;
    }
    for (int iChannel : oCandidates)
        if (iChannel >= 0 && iChannel < iCount && a_poVarnotek->isChannelEnabled(TUint(iChannel)))
            oChannels << iChannel;
    return oChannels;
}

namespace {
QString unitOf(const CTervamicVarnotek* a_poVarnotek)
{
    return a_poVarnotek != nullptr ? a_poVarnotek->getUnitText() : QString();
}

QString temperatureTitle(const CTervamicVarnotek* a_poVarnotek)
{
    return CVarnotekTrend::tr("Temperature [%1]").arg(unitOf(a_poVarnotek));
}
} // namespace

// ---- Trend.

CVarnotekTrend::CVarnotekTrend(QWidget* parent, TInt a_iGroup)
    : NCommon::CBasePage(parent, false, 1), m_poVarnotek(momentaryScanner("CVarnotekTrend"))
{
    m_oChannels = enabledChannels(m_poVarnotek, a_iGroup);
    if (a_iGroup >= 0 && m_poVarnotek != nullptr)
        setHeadline(tr("Temperatures %1").arg(CVarnotekData::getGroupName(m_poVarnotek->getGroup(a_iGroup), a_iGroup)));
    else
        setHeadline(tr("Temperatures"));
    m_adSamples.fill(0.0, m_oChannels.size());

    NChart::CLineChartParameter oParameter;
    // The count is narrowed to 8 bits here and in updateValues, so the list must not exceed 255
    // channels.
    oParameter.m_u8CurveCount = quint8(m_oChannels.size());
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = true;
    const QVector<QString> oTags = m_poVarnotek != nullptr ? m_poVarnotek->getChannelTags(true) : QVector<QString>();
    // Names and visibility are appended in list order, so curve k carries the tag of
    // m_oChannels[k]; value() gives an empty tag where there is none.
    for (int iChannel : qAsConst(m_oChannels)) {
        oParameter.m_oNames << oTags.value(iChannel);
        oParameter.m_oVisible << true;
    }
    oParameter.m_bAutoScale = true;
    oParameter.m_f64YMin = 0.0;
    oParameter.m_f64YMax = 100.0;
    oParameter.m_iTimeWindow = 600000;
    oParameter.m_iRefreshInterval = 5000;
    const bool bNight = singlton_SystemConfig != nullptr && singlton_SystemConfig->isNightMode();
    m_poChart = new NChart::CDynamicLineChart(this, oParameter, bNight);
    m_poChart->setAxisTitle(QwtPlot::yLeft, temperatureTitle(m_poVarnotek));
    addPageWidget(m_poChart);
    if (m_poVarnotek != nullptr)
        connect(m_poVarnotek, &CTervamicVarnotek::evTemperatureValuesRefreshed, this, &CVarnotekTrend::updateValues,
                Qt::QueuedConnection);
}

CVarnotekTrend::~CVarnotekTrend()
{
    // A deleted QObject leaves its parent's child list, so the parent does not delete the chart a
    // second time.
    delete m_poChart;
}

void CVarnotekTrend::updateValues(QVector<TFloat32> a_oChannels)
{
    if (m_oChannels.isEmpty())
        return;
    // For channels {2, 5} sample 0 is value 2 and sample 1 is value 5. A channel beyond the
    // delivered list becomes NaN, not a false reading of 0.
    for (int k = 0; k < m_oChannels.size(); ++k)
        m_adSamples[k] = double(a_oChannels.value(m_oChannels[k], std::nanf("")));
    m_poChart->addValues(m_adSamples.constData(), QTime::currentTime(), quint8(m_adSamples.size()));
}

// ---- Average.

class CVarnotekGroupAverage::CChart : public NChart::CBarWinLostChart
{
public:
    CChart(QWidget* a_poParent, unsigned a_uCount) : NChart::CBarWinLostChart(a_poParent, a_uCount, QString()) {}
    // Set by the page right after the chart is constructed and used without a null check in
    // updateTemperatureValues. Once attached, it is deleted by the plot along with its other
    // items.
    QwtPlotMarker* m_poAverage = nullptr;
};

CVarnotekGroupAverage::CVarnotekGroupAverage(QWidget* parent, TInt a_iGroup)
    : NCommon::CBasePage(parent, false, 1), m_poVarnotek(momentaryScanner("CVarnotekGroupAverage"))
{
    m_oChannels = enabledChannels(m_poVarnotek, a_iGroup);
    const QString oName =
        m_poVarnotek != nullptr ? CVarnotekData::getGroupName(m_poVarnotek->getGroup(a_iGroup), a_iGroup) : QString();
    setHeadline(tr("Average Deviation %1").arg(oName));
    m_adValues.fill(0.0, m_oChannels.size());
    m_poChart = new CChart(this, unsigned(m_oChannels.size()));
    m_poChart->setValues(unsigned(m_adValues.size()), m_adValues.constData());
    m_poChart->m_poAverage = new QwtPlotMarker(QString());
    m_poChart->m_poAverage->setLineStyle(QwtPlotMarker::HLine);
    m_poChart->m_poAverage->setYValue(0.0);
    // The line in the chart's text colour; its value is the chart's title, above the bars, so it hides none.
    const bool bNight = singlton_SystemConfig != nullptr && singlton_SystemConfig->isNightMode();
    m_poChart->m_poAverage->setLinePen(QPen(bNight ? Qt::white : Qt::black, 1, Qt::DashLine));
    m_poChart->setAxisTitle(QwtPlot::yLeft, temperatureTitle(m_poVarnotek));
    m_poChart->m_poAverage->attach(m_poChart);
    // Shows the values the scanner already holds instead of waiting for the next signal; the chart
    // and its marker must exist before this call.
    if (m_poVarnotek != nullptr)
        updateTemperatureValues(m_poVarnotek->getTemperatures());
    m_poChart->setWhatsThis(tr("Live temperature couple channel data as received from the device. The variance of "
                               "invidual channels from the average value is shown."));
    auto* poLabels = new QMap<double, QString>;
    const QVector<QString> oTags = m_poVarnotek != nullptr ? m_poVarnotek->getChannelTags(true) : QVector<QString>();
    // Label k stands midway between k and k + 1: the first at 0.5, the second at 1.5.
    for (int k = 0; k < m_oChannels.size(); ++k)
        poLabels->insert(k + 0.5, oTags.value(m_oChannels[k]));
    m_poChart->setAxisScaleDraw(QwtPlot::xBottom, new NChart::CHistogram::CCategoryScaleDraw(poLabels));
    addPageWidget(m_poChart);
    if (m_poVarnotek != nullptr)
        connect(m_poVarnotek, &CTervamicVarnotek::evTemperatureValuesRefreshed, this,
                &CVarnotekGroupAverage::updateTemperatureValues);
}

CVarnotekGroupAverage::~CVarnotekGroupAverage() = default;

// Defined here because the conversion to QwtPlot needs the complete CChart, which the header only
// declares.
QwtPlot* CVarnotekGroupAverage::chart() const
{
    return m_poChart;
}

// Averages the valid channels: the divisor starts at the channel count and drops by one per NaN,
// but not below 1, so 20, NaN and 26 give 46 / 2 = 23. If all are NaN, 0 / 1 gives 0; an empty
// channel list gives 0 / 0, which is NaN.
void CVarnotekGroupAverage::updateTemperatureValues(QVector<TFloat32> a_Channels)
{
    int iDivisor = m_oChannels.size();
    double dSum = 0.0;
    double dMin = 0.0;
    double dMax = 0.0;
    bool bAny = false;
    for (int k = 0; k < m_oChannels.size(); ++k) {
        const double dValue = double(a_Channels.value(m_oChannels[k], std::nanf("")));
        // A NaN must stay out of the sum, which it would turn into NaN as a whole. The channel's
        // entry in m_adValues keeps its previous value.
        if (std::isnan(dValue)) {
            iDivisor = iDivisor >= 2 ? iDivisor - 1 : 1;
            continue;
        }
        m_adValues[k] = dValue;
        if (!bAny) {
            dMin = dMax = dValue;
            bAny = true;
        } else {
            dMax = qMax(dMax, dValue);
            dMin = qMin(dMin, dValue);
        }
        dSum += dValue;
    }
    m_dAverage = dSum / double(iDivisor);
    m_poChart->m_poAverage->detach();
    m_poChart->m_poAverage->setYValue(m_dAverage);
    m_poChart->setTitle(bAny ? tr("Average %L1 %2").arg(m_dAverage, 0, 'f', 1).arg(unitOf(m_poVarnotek)) : QString());
    // No valid channel gives no average; the bars then grow from 0.
    m_poChart->setBaseline(std::isfinite(m_dAverage) ? m_dAverage : 0.0);
    // Leaves about five units free at both ends, cut to whole numbers: 20 to 26 gives an axis from
    // 15 to 31. With no valid value it runs from -5 to 5.
    m_poChart->setAxisScale(QwtPlot::yLeft, std::trunc(dMin - 5), std::trunc(dMax + 5.5));
    m_poChart->setValues(unsigned(m_adValues.size()), m_adValues.constData());
    m_poChart->m_poAverage->attach(m_poChart);
}

} // namespace NVarnotek
