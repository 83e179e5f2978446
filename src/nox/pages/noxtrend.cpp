/*
 * Feeds a seven-curve chart with one engine's records. On opening, the page builds the chart,
 * fills it with the task's stored records and then adds one more record whenever the task signals
 * a change. Stored and live records take the same path, through one function that fixes the curve
 * order. The choice of visible curves outlives the page in a static list.
 */
#include "noxtrend.h"

#include "chart/dynamiclinechart.h"
#include "chart/linechartparameter.h"
#include "nox/noxtask.h"

namespace NNOX {

// In curve order, so at first only the third and fourth curves show: NOₓ and its average.
QVector<bool> CNOxTrend::m_Show{false, false, true, true, false, false, false};

CNOxTrend::CNOxTrend(int a_iEngine, QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_PRODUCT), m_iEngine(a_iEngine),
      m_oConfig(CNOxTask::getInstance()->getEngineConfig(a_iEngine))
{
    setHeadline(tr("NOₓ Trend"));
    setWhatsThis(tr("Shows the last NOₓ values in a graph.", "WhatsThis"));
    setSubHeadline(m_oConfig.m_oName);
    // Has to come before the history and the connection, since both add records through the chart
    // pointer.
    createChart();
    loadHistory();
    // Queued, so the slot runs from the event loop of the page's thread, whichever thread emits
    // the signal.
    connect(CNOxTask::getInstance(), &CNOxTask::evNOxChanged, this, &CNOxTrend::onUpdate, Qt::QueuedConnection);
}

CNOxTrend::~CNOxTrend()
{
    // Read while the chart still exists; the page closed last decides what the next one shows.
    m_Show = m_poChart->getVisibility();
    delete m_poChart;
    m_poChart = nullptr;
}

QString CNOxTrend::modeCurveName(int a_iMode)
{
    switch (a_iMode) {
    case CNoxEngineConfig::eMode_Temp1:
        return tr("Temp.");
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo:
        return tr("MAP");
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen:
        return tr("Load");
    default:
        return QStringLiteral("---");
    }
}

void CNOxTrend::createChart()
{
    NChart::CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = m_iCURVE_COUNT;
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = false;
    oParameter.m_oDefaultName = QString();
    // The names must stay in the order of the list that values() returns, or curves get the wrong
    // legend.
    oParameter.m_oNames = {tr("O₂ %"), tr("NOₓ ppm"), tr("NOₓ"), tr("NOₓ ⌀"), tr("T1"), tr("T2"),
                           modeCurveName(m_oConfig.m_i32Mode)};
    oParameter.m_oVisible = m_Show;
    oParameter.m_bAutoScale = true;
    oParameter.m_f64YMin = 0.0;
    oParameter.m_f64YMax = 100.0;
    oParameter.m_f64Spare = 0.0;
    // In milliseconds: 600000 / 1000 / 60 gives ten minutes.
    oParameter.m_iTimeWindow = 600000;
    oParameter.m_iRefreshInterval = 1000;
    m_poChart = new NChart::CDynamicLineChart(this, oParameter, true);
    addPageWidget(m_poChart);
}

QVector<double> CNOxTrend::values(const TNoxEngineData& a_roData)
{
    // No samples yet: 0 / 0, a gap in the average curve.
    const double dAverage = a_roData.m_oDayAverage.m_u32Count > 0
                                ? a_roData.m_oDayAverage.m_dSum / a_roData.m_oDayAverage.m_u32Count
                                : TNoxEngineData::m_dNaN;
    // With a sum of 1200 over 4 samples the fourth value is 300. The list length must equal
    // m_iCURVE_COUNT, which addRecord passes along with the bare pointer.
    return {a_roData.m_dO2, a_roData.m_dNOx, a_roData.m_dMg, dAverage, a_roData.m_dT1, a_roData.m_dT2,
            a_roData.m_dModeValue};
}

void CNOxTrend::addRecord(const TNoxEngineData& a_roData)
{
    const QVector<double> adValues = values(a_roData);
    const QTime oTime = a_roData.m_oTime.toQDateTime().toLocalTime().time();
    m_poChart->addValues(adValues.constData(), oTime, m_iCURVE_COUNT);
}

void CNOxTrend::loadHistory()
{
    const QList<TNoxEngineData> oHistory = CNOxTask::getInstance()->getTrend(m_iEngine);
    for (const TNoxEngineData& roData : oHistory)
        addRecord(roData);
}

void CNOxTrend::onUpdate()
{
    // The record is fetched when the queued call runs, not when the signal was sent.
    addRecord(CNOxTask::getInstance()->getEngineData(m_iEngine));
}

} // namespace NNOX
