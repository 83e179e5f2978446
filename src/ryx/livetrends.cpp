/*
 * Draws live firing angles and secondary voltages as one curve per output, and switches between
 * the trends menu and these pages. A trend page's constructor fetches the handler and calls
 * build(), which creates the chart and lets follow() plot the handler's present values and connect
 * its update signals. Each update goes through updateBank() into m_af64Current, which both banks
 * share, and from there to the chart. The menu handler holds one widget at a time, the menu or a
 * trend, and replaces it on each change.
 */
#include "livetrends.h"

#include "ryxpagesupport.h"

#include "chart/dynamiclinechart.h"
#include "common/base/devicerequests.h"
#include "common/toolbutton.h"

#include <QPair>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NRYX {

using NCommunication::NCANopen::IRyxCommunicationHandler;
using NCommunication::NCANopen::TLiveValues;

namespace {
// The handler sizes its output vectors with the layout and fills them with zeros, which are no values; a running
// controller reports its device status and speed with the first process data. A stopped one waits one cycle.
bool hasReceivedValues(const TLiveValues& a_roValues)
{
    // One of the two is enough: speed 0 with a device status of 4 counts as received, speed 0 with
    // status 0 does not.
    return a_roValues.m_u16Speed != 0 || a_roValues.m_tDeviceStatus != 0;
}

// What the live chart keeps above and below a value that leaves its fixed range, and its narrowest fixed range.
constexpr double g_f64VALUE_MARGIN = 1.0;
constexpr double g_f64MINIMUM_SPAN = 10.0;
} // namespace

// ---- Trends menu.

CPlotSubmenu::CPlotSubmenu(QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent)
{
    setHeadline(tr("Trends"));
    const QPointer<IRyxCommunicationHandler> poHandler = momentaryRyxHandler("CPlotSubmenu");
    NCommon::CToolButton* poAngles = addButton(tr("Firing Angles"), QStringLiteral(":/png/chart_line"));
    poAngles->setWhatsThis(tr("Display current trend of firing angles."));
    connect(poAngles, &QAbstractButton::clicked, this, &CPlotSubmenu::evOpenAnglesTrend);
    // The voltage entry needs a handler and bit 0x10 of its feature flags: 0x30 shows the button,
    // 0x0F does not. The flags are looked at only here, but each return to the menu creates a new
    // one.
    if (poHandler && (poHandler->getFeatureFlags() & 0x10) != 0) {
        NCommon::CToolButton* poVoltages = addButton(tr("High Voltages"), QStringLiteral(":/png/chart_line"));
        poVoltages->setWhatsThis(tr("Display current secondary voltage estimation."));
        connect(poVoltages, &QAbstractButton::clicked, this, &CPlotSubmenu::evOpenSecondaryVoltagesTrend);
    }
}

// ---- Trend pages.

CRyxLiveTrend::CRyxLiveTrend(QWidget* a_poParent, const QString& a_oAxis, const QString& a_oHelp)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE), m_poRequests(new NCommon::CDeviceRequests(this)),
      m_oAxis(a_oAxis), m_oHelp(a_oHelp)
{
}

CRyxLiveTrend::~CRyxLiveTrend() = default;

// Called by the constructors of the derived pages and not by the base constructor, because
// follow() is theirs and cannot be reached before the base part is complete. It runs again after
// forgetDeviceValues() has removed the chart.
void CRyxLiveTrend::build()
{
    // Starts from an empty layout, so that nothing of an earlier controller's outputs remains.
    // Without a handler the chart has no curves.
    m_oConfiguration = NCommunication::NCANopen::TOutputConfiguration();
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);
    const int iOutputs = m_poRyxHandler ? int(m_oConfiguration.m_u8OutputCount) : 0;
    // No value has arrived yet: NaN is not drawn.
    m_af64Current = QVector<double>(iOutputs, std::numeric_limits<double>::quiet_NaN());
    NChart::CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = quint8(iOutputs);
    oParameter.m_bLegend = true;
    oParameter.m_bShowAll = true;
    oParameter.m_oDefaultName.clear();
    oParameter.m_oVisible.clear();
    oParameter.m_bAutoScale = true;
    oParameter.m_f64YMin = 0.0;
    oParameter.m_f64YMax = 100.0;
    oParameter.m_f64Spare = 0.0;
    oParameter.m_iTimeWindow = 120000;
    oParameter.m_iRefreshInterval = 1000;
    // The lists would otherwise still hold the curves of the previous build.
    m_aiCurvesA.clear();
    m_aiCurvesB.clear();
    for (int i = 0; i < iOutputs; ++i) {
        // Curve i is output i, so names must be appended in this order. The bank lists keep the
        // curve numbers: if outputs 0 to 3 belong to banks A, B, A, B, then A gets 0 and 2, and B
        // gets 1 and 3.
        oParameter.m_oNames.append(m_poRyxHandler->getOutputLabel(i));
        (bankOfOutput(i, m_oConfiguration) == 0 ? m_aiCurvesA : m_aiCurvesB).append(i);
    }
    m_poChart = new NChart::CDynamicLineChart(this, oParameter, true);
    m_poChart->setAxisTitle(QwtPlot::yLeft, m_oAxis);
    m_poChart->setWhatsThis(m_oHelp);
    addPageWidget(m_poChart);
    // Only now, as follow() plots at once and updateBank() drops values while there is no chart.
    if (m_poRyxHandler)
        follow(m_poRyxHandler);
}

void CRyxLiveTrend::forgetDeviceValues()
{
    m_poRequests->cancel();
    // Ends the handler's signals to this page; otherwise the next follow() would connect them a
    // second time and each update would be plotted twice.
    if (m_poRyxHandler)
        disconnect(m_poRyxHandler, nullptr, this, nullptr);
    delete m_poChart;
    // Null is the mark for "no chart": updateBank() then ignores values and readDeviceValues()
    // builds anew.
    m_poChart = nullptr;
}

void CRyxLiveTrend::readDeviceValues()
{
    // A chart that is still there is kept with its curves and connections.
    if (m_poChart == nullptr)
        build();
}

void CRyxLiveTrend::updateBankA(const QVector<TFloat32>& a_raValues)
{
    updateBank(m_oConfiguration.m_au8OutputA, m_aiCurvesA, a_raValues);
}

void CRyxLiveTrend::updateBankB(const QVector<TFloat32>& a_raValues)
{
    updateBank(m_oConfiguration.m_au8OutputB, m_aiCurvesB, a_raValues);
}

void CRyxLiveTrend::updateBank(const QVector<TUint8>& a_raPositions, const QVector<int>& a_raCurves,
                               const QVector<TFloat32>& a_raValues)
{
    if (m_poChart == nullptr)
        return;
    // Entry k of a_raPositions says where the value of the bank's output k stands, and entry k of
    // a_raCurves which curve it belongs to. With positions 2, 0, curves 0, 2 and values 10, 11,
    // 12, curve 0 gets 12 and curve 2 gets 10. The shortest list ends the loop, and a position
    // outside the values leaves its curve unchanged.
    for (int k = 0; k < a_raPositions.size() && k < a_raValues.size() && k < a_raCurves.size(); ++k) {
        const int p = a_raPositions.at(k);
        const int iCurve = a_raCurves.at(k);
        if (p < a_raValues.size() && iCurve < m_af64Current.size())
            m_af64Current[iCurve] = a_raValues.at(p);
    }
    // A point is added for all curves on each call, so the other bank's curves repeat their last
    // value. Empty values add a point too, with NaN where nothing has arrived yet.
    m_poChart->addValues(m_af64Current.constData(), QTime::currentTime(), quint8(m_af64Current.size()));
}

CFiringAnglesTrend::CFiringAnglesTrend(QWidget* a_poParent)
    : CRyxLiveTrend(a_poParent, tr("Relative Angle [°CRANK]"),
                    tr("Live firing angles data as received from the device. The chart shows the absolute angle "
                       "values in degree."))
{
    setHeadline(tr("Firing Angles"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/firing_angles_trend");
    // Needs m_poRyxHandler to be set, as the output layout and the names come from it.
    build();
}

void CFiringAnglesTrend::follow(IRyxCommunicationHandler* a_poHandler)
{
    const TLiveValues oLive = a_poHandler->getLiveValues();
    const bool bReceived = hasReceivedValues(oLive);
    // An empty vector keeps the curves at NaN, where the handler's zeros would be drawn as real
    // angles.
    updateBankA(bReceived ? oLive.m_oBankA.m_af32FiringAngles : QVector<TFloat32>());
    updateBankB(bReceived ? oLive.m_oBankB.m_af32FiringAngles : QVector<TFloat32>());
    connect(a_poHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesA, this, &CRyxLiveTrend::updateBankA);
    connect(a_poHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesB, this, &CRyxLiveTrend::updateBankB);
    // The limits only serve to fix the axis. Until they arrive, or if the read fails, the chart
    // goes on scaling itself.
    askController<TRead<QPair<TFloat32, TFloat32>>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poAsked) {
            TRead<QPair<TFloat32, TFloat32>> oLimits;
            oLimits.m_bRead = a_poAsked->readTimingLimits(oLimits.m_tValue.first, oLimits.m_tValue.second);
            return oLimits;
        },
        [this](const TRead<QPair<TFloat32, TFloat32>>& a_roLimits) {
            // The chart may have been deleted between question and answer, and fixScale() uses it
            // without a check of its own.
            if (a_roLimits.m_bRead && chart() != nullptr)
                fixScale(double(a_roLimits.m_tValue.first), double(a_roLimits.m_tValue.second));
        });
}

void CFiringAnglesTrend::fixScale(double a_f64First, double a_f64Second)
{
    NChart::CDynamicLineChart* poChart = chart();
    // Both limits 0: no schedule A or B is active, and the axis starts from 0 to 100.
    const bool bNoSchedule = a_f64First == 0.0 && a_f64Second == 0.0;
    // The limits may come in either order: 30 and -10 give an axis from -10 to 30.
    double f64Min = bNoSchedule ? 0.0 : std::min(a_f64First, a_f64Second);
    double f64Max = bNoSchedule ? 100.0 : std::max(a_f64First, a_f64Second);
    // The values drawn so far stay inside the axis, with the margin the chart widens by.
    for (int i = 0; i < poChart->m_u8CurveCount; ++i)
        for (double f64Value : poChart->curveData(i).m_oValue) {
            // The limit must stay the first argument: std::min and std::max return it when the
            // comparison with a NaN point fails, whereas swapped they would return the NaN. A
            // drawn value of 32.5 raises an upper limit of 30 to 33.5.
            f64Min = std::min(f64Min, f64Value - g_f64VALUE_MARGIN);
            f64Max = std::max(f64Max, f64Value + g_f64VALUE_MARGIN);
        }
    // As narrow as the chart would make it and no narrower, around the middle.
    if (f64Max - f64Min < g_f64MINIMUM_SPAN) {
        // Limits 5 and 8 span only 3, so the axis becomes 1.5 to 11.5 around the middle 6.5.
        const double f64Middle = (f64Max + f64Min) / 2.0;
        f64Min = f64Middle - g_f64MINIMUM_SPAN / 2.0;
        f64Max = f64Middle + g_f64MINIMUM_SPAN / 2.0;
    }
    poChart->m_bAutoScale = false;
    // The chart's own range is set together with the axis, so that both start from the same
    // limits.
    poChart->m_f64YMin = f64Min;
    poChart->m_f64YMax = f64Max;
    poChart->setAxisScale(QwtPlot::yLeft, f64Min, f64Max);
    poChart->replot();
}

CSecondaryVoltageTrend::CSecondaryVoltageTrend(QWidget* a_poParent)
    : CRyxLiveTrend(a_poParent, tr("Voltage [kV]"),
                    tr("Live voltage data as received from the device. The chart shows the estimated values in kilo "
                       "volts."))
{
    setHeadline(tr("Secondary Voltage"));
    m_poRyxHandler = momentaryRyxHandler("src/ryx/secondary_voltage_trend");
    build();
}

// Works as for the firing angles but asks for no limits, so this chart keeps the automatic scale
// that build() sets.
void CSecondaryVoltageTrend::follow(IRyxCommunicationHandler* a_poHandler)
{
    const TLiveValues oLive = a_poHandler->getLiveValues();
    const bool bReceived = hasReceivedValues(oLive);
    updateBankA(bReceived ? oLive.m_oBankA.m_af32Voltages : QVector<TFloat32>());
    updateBankB(bReceived ? oLive.m_oBankB.m_af32Voltages : QVector<TFloat32>());
    connect(a_poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, this, &CRyxLiveTrend::updateBankA);
    connect(a_poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesB, this, &CRyxLiveTrend::updateBankB);
}

// ---- Menu handler.

CRyxPlotSubmenuHandler::CRyxPlotSubmenuHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent)
{
    onOpenSubMenu();
}

CRyxPlotSubmenuHandler::~CRyxPlotSubmenuHandler()
{
    // The menu or trend shown last is deleted here and does not wait for its parent widget.
    delete m_poWidget;
}

void CRyxPlotSubmenuHandler::onOpenSubMenu()
{
    auto* poMenu = new CPlotSubmenu(m_poPageParent);
    m_bInMenu = true;
    // Each slot deletes the menu whose button is being clicked: delivered queued.
    connect(poMenu, &CPlotSubmenu::evOpenAnglesTrend, this, &CRyxPlotSubmenuHandler::onOpenAnglesTrend,
            Qt::QueuedConnection);
    connect(poMenu, &CPlotSubmenu::evOpenSecondaryVoltagesTrend, this, &CRyxPlotSubmenuHandler::onOpenVoltageTrend,
            Qt::QueuedConnection);
    if (m_poWidget != nullptr) {
        // Coming back from a trend, this is the trend page; its connections to the controller's
        // handler end with it.
        m_poWidget->hide();
        delete m_poWidget;
    }
    poMenu->show();
    m_poWidget = poMenu;
}

// Takes over a page the caller has just created. The old widget is hidden before the new one
// appears and deleted only after that, so the two are not visible together.
void CRyxPlotSubmenuHandler::showTrend(QWidget* a_poPage)
{
    m_bInMenu = false;
    QWidget* poOld = m_poWidget;
    if (poOld != nullptr)
        poOld->hide();
    a_poPage->show();
    delete poOld;
    m_poWidget = a_poPage;
}

void CRyxPlotSubmenuHandler::onOpenAnglesTrend()
{
    showTrend(new CFiringAnglesTrend(m_poPageParent));
}

void CRyxPlotSubmenuHandler::onOpenVoltageTrend()
{
    showTrend(new CSecondaryVoltageTrend(m_poPageParent));
}

void CRyxPlotSubmenuHandler::onBackButton()
{
    // From the menu the button leaves this level; from a trend it goes back to a newly created
    // menu.
    if (m_bInMenu)
        emit evMoveOneLevelUp();
    else
        onOpenSubMenu();
}

} // namespace NRYX
