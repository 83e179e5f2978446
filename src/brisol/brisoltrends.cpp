/*
 * Shows a knock controller's intensities and analog output, live or from a recording. The submenu
 * handler owns one page at a time: the menu emits a signal, the handler swaps in the trend page,
 * and the back button leads to the menu and from there out. A live page seeds its chart from the
 * controller's process values and then adds a point per refresh signal. A recorded page runs
 * createChart, then the reader, then finish or fail; finish needs the chart that createChart
 * makes. The pages own their chart markers and free them in their destructors.
 */
#include "brisoltrends.h"

#include "chart/dynamiclinechart.h"
#include "chart/linechart.h"
#include "common/progressbar.h"
#include "common/toolbutton.h"
#include "communication/logger/brisollogger.h"
#include "config/systemconfiguration.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTime>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

namespace NBrisol {

namespace {

const QString g_oICON_ZOOM_FIT = QStringLiteral(":/png/zoom_1_1");
const QString g_oICON_ZOOM_IN = QStringLiteral(":/png/zoom_in");
const QString g_oICON_ZOOM_OUT = QStringLiteral(":/png/zoom_out");

NChart::CLineChartParameter trendParameter(quint8 a_u8Curves, bool a_bLegend)
{
    NChart::CLineChartParameter oParameter;
    oParameter.m_u8CurveCount = a_u8Curves;
    oParameter.m_bLegend = a_bLegend;
    oParameter.m_bShowAll = true;
    // With automatic scaling off, both live trends keep a fixed axis of 0 to 100, which suits
    // values in percent.
    oParameter.m_bAutoScale = false;
    oParameter.m_f64YMin = 0.0;
    oParameter.m_f64YMax = 100.0;
    oParameter.m_f64Spare = 0.0;
    oParameter.m_iTimeWindow = 120000;
    oParameter.m_iRefreshInterval = 1000;
    return oParameter;
}

// The line and its label in a shade of the limit's colour that reads on the canvas (darker by day, lighter at
// night); the dashes two pixels wide, so the line stands out from the curves' grid.
QwtPlotMarker* limitMarker(const QColor& a_oDayShade, const QColor& a_oNightShade, const QString& a_oLabel,
                           double a_f64Value)
{
    // Night mode is read once, when the marker is made; the limit slots move the line later but
    // leave its colour alone.
    const QColor oShade =
        NConfig::CSystemConfiguration::instance()->isNightMode() ? a_oNightShade : a_oDayShade;
    // Made without a plot and returned unattached: the caller attaches it and has to delete it.
    auto* poMarker = new QwtPlotMarker;
    poMarker->setLineStyle(QwtPlotMarker::HLine);
    poMarker->setLinePen(QPen(oShade, 2, Qt::DashLine));
    QwtText oLabel(a_oLabel);
    oLabel.setColor(oShade);
    poMarker->setLabel(oLabel);
    poMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    poMarker->setYValue(a_f64Value);
    return poMarker;
}

} // namespace

// ---- Trend menu.

CBrisolTrendMenu::CBrisolTrendMenu(QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent)
{
    setHeadline(tr("Trends"));
    NCommon::CToolButton* poKnocking = addButton(tr("Knocking"), QStringLiteral(":/png/chart_line"));
    poKnocking->setWhatsThis(tr("Display current knocking intensity."));
    NCommon::CToolButton* poAnalog = addButton(tr("Analog Output"), QStringLiteral(":/png/chart_line"));
    poAnalog->setWhatsThis(tr("Display current analog output."));
    // The menu opens no page itself. It passes the clicks on as signals, and the submenu handler
    // decides what replaces it.
    connect(poKnocking, &QAbstractButton::clicked, this, &CBrisolTrendMenu::evKnockingIntensity);
    connect(poAnalog, &QAbstractButton::clicked, this, &CBrisolTrendMenu::evAnalogOutput);
}

// ---- Knocking-intensity trend.

CKnockingIntensityTrend::CKnockingIntensityTrend(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE),
      m_poBrisol(momentaryKnockHandler("CKnockingIntensityTrend"))
{
    // Zeroed, so without a controller the limits read 0 and fall back to the defaults below, and
    // the first point drawn is 0.
    CBrisolCommunicationHandler::TProcessValues oValues{};
    int iCurves = 20;
    if (m_poBrisol) {
        m_aiSensorOrder = m_poBrisol->getSensorOrder();
        oValues = m_poBrisol->getProcessValues();
        iCurves = CBrisolCommunicationHandler::sensorCount(m_poBrisol->getDeviceType());
    }
    setHeadline(tr("Knocking Intensity"));
    // An order set by the user outranks the count derived from the device type: an order of 6
    // entries gives 6 curves even if the type has more sensors.
    if (!m_aiSensorOrder.isEmpty())
        iCurves = m_aiSensorOrder.size();
    // Bounded before the cast, because quint8 would wrap: 300 would turn into 44 instead of 20.
    m_u8CurveCount = quint8(qBound(0, iCurves, int(CBrisolCommunicationHandler::m_iSENSORS)));
    m_poChart = new NChart::CDynamicLineChart(this, trendParameter(m_u8CurveCount, true), true);
    // A limit of 0 counts as not set, and the line starts at 30; the trip line below does the same
    // with 60. The two are judged separately, so one may be a default while the other comes from
    // the controller.
    m_poReductionMarker = limitMarker(QColor(0x5c, 0x48, 0x00), QColor(0xff, 0xd7, 0x00), tr("Reduction"),
                                      oValues.reductionLimit == 0.0f ? 30.0 : oValues.reductionLimit);
    m_poReductionMarker->attach(m_poChart);
    m_poStopMarker = limitMarker(QColor(0x8c, 0x00, 0x00), QColor(0xff, 0x6e, 0x6e), tr("Trip"),
                                 oValues.stopLimit == 0.0f ? 60.0 : oValues.stopLimit);
    m_poStopMarker->attach(m_poChart);
    m_poChart->setWhatsThis(tr("Live knocking intensity data as received from the device.The chart shows the "
                               "alteration of individual intensities,the reduction limit (yellow) and the immediate "
                               "stop limit (red)."));
    m_poChart->setAxisTitle(QwtPlot::yLeft, tr("Knocking Intensity [%]"));
    addPageWidget(m_poChart);
    // The slot takes a vector, so the values are copied over first. The loop reads m_iSENSORS
    // elements, so knockingIntensity must hold at least that many.
    QVector<double> af64Current(CBrisolCommunicationHandler::m_iSENSORS);
    for (int i = 0; i < af64Current.size(); ++i)
        af64Current[i] = oValues.knockingIntensity[i];
    // Draws the first point from the stored values without waiting for a signal. The slot uses the
    // chart, the curve count and the sensor order, so all three must be set by now.
    onIntensityUpdate(af64Current);
    // Without a controller the page keeps its zero point and the default limit lines, and there is
    // nothing to connect to.
    if (!m_poBrisol)
        return;
    connect(m_poBrisol, &CBrisolCommunicationHandler::evKnockingValuesRefreshed, this,
            &CKnockingIntensityTrend::onIntensityUpdate);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evReductionLimitRefreshed, this,
            &CKnockingIntensityTrend::onReductionLimit);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evStopLimitRefreshed, this, &CKnockingIntensityTrend::onStopLimit);
}

CKnockingIntensityTrend::~CKnockingIntensityTrend()
{
    // This body runs before the QWidget destructor deletes the child widgets, so the markers leave
    // the plot while it still exists. Qwt plots by default delete the items still attached to
    // them, which would clash with the deletes below.
    m_poReductionMarker->detach();
    m_poStopMarker->detach();
    delete m_poReductionMarker;
    delete m_poStopMarker;
}

double CKnockingIntensityTrend::reductionMarker() const
{
    return m_poReductionMarker->yValue();
}

double CKnockingIntensityTrend::stopMarker() const
{
    return m_poStopMarker->yValue();
}

void CKnockingIntensityTrend::onIntensityUpdate(const QVector<double>& a_af64IntensityValues)
{
    // Turns values in sensor order into values in curve order: with the order 2, 1 the values 15,
    // 40 become 40, 15. The result has exactly m_u8CurveCount entries, whatever the size of the
    // input, so the raw pointer and the count passed on the next line fit together.
    const QVector<double> af64Curves = arrangeBySensorOrder(m_aiSensorOrder, a_af64IntensityValues, m_u8CurveCount);
    m_poChart->addValues(af64Curves.constData(), QTime::currentTime(), m_u8CurveCount);
}

void CKnockingIntensityTrend::onReductionLimit(TFloat32 a_f32Limit)
{
    m_poReductionMarker->detach();
    // The value is taken as it comes; the default of 30 belongs to the constructor alone.
    m_poReductionMarker->setYValue(a_f32Limit);
    m_poReductionMarker->attach(m_poChart);
}

void CKnockingIntensityTrend::onStopLimit(TFloat32 a_f32Limit)
{
    m_poStopMarker->detach();
    m_poStopMarker->setYValue(a_f32Limit);
    m_poStopMarker->attach(m_poChart);
}

// ---- Analog-output trend.

CAnalogOutputTrend::CAnalogOutputTrend(QWidget* a_poParent) : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE)
{
    CBrisolCommunicationHandler* poHandler = momentaryKnockHandler("CAnalogOutputTrend");
    CBrisolCommunicationHandler::TProcessValues oValues{};
    if (poHandler)
        oValues = poHandler->getProcessValues();
    setHeadline(tr("Analog Output"));
    m_poChart = new NChart::CDynamicLineChart(this, trendParameter(1, false), true);
    m_poChart->setWhatsThis(tr("Live analog output data as received from the device"));
    m_poChart->setAxisTitle(QwtPlot::yLeft, tr("Normalized Analog Output [%]"));
    addPageWidget(m_poChart);
    // Seeds the chart with the stored value, or with 0 when there is no controller.
    onAnalogOutputRefreshed(oValues.analogOutput);
    // The handler is not kept as a member: the connection is all the page needs, and Qt drops it
    // when either side is destroyed.
    if (poHandler)
        connect(poHandler, &CBrisolCommunicationHandler::evAnalogOutputRefreshed, this,
                &CAnalogOutputTrend::onAnalogOutputRefreshed);
}

void CAnalogOutputTrend::onAnalogOutputRefreshed(TFloat32 a_f32Output)
{
    // addValues is given a pointer to doubles, so the float is widened into a local first. The
    // count of 1 matches the single curve asked for in the constructor.
    const double f64Value = a_f32Output;
    m_poChart->addValues(&f64Value, QTime::currentTime(), 1);
}

// ---- Plot submenu handler.

CBrisolPlotSubmenuHandler::CBrisolPlotSubmenuHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent)
{
    showTrendMenu();
}

CBrisolPlotSubmenuHandler::~CBrisolPlotSubmenuHandler()
{
    // Whichever page is current, menu or trend, belongs to this object and goes with it.
    delete m_poWidget;
}

void CBrisolPlotSubmenuHandler::showTrendMenu()
{
    auto* poMenu = new CBrisolTrendMenu(m_poPageParent);
    showPage(poMenu);
    // Has to follow showPage, which clears the flag for whatever page it is given. Set earlier, it
    // would be lost, and the back button would build a new menu instead of leaving.
    m_bMenuShown = true;
    // Queued because the slots end in showPage, which deletes the menu at once. Called directly,
    // they would destroy the menu and its button while the button's click is still being
    // delivered.
    connect(poMenu, &CBrisolTrendMenu::evKnockingIntensity, this,
            &CBrisolPlotSubmenuHandler::onKnockingIntensityTrendPage, Qt::QueuedConnection);
    connect(poMenu, &CBrisolTrendMenu::evAnalogOutput, this, &CBrisolPlotSubmenuHandler::onAnalogOutputTrendPage,
            Qt::QueuedConnection);
}

// Takes ownership of the new page and deletes the previous one. The old page is hidden before the
// new one appears, so the two are not visible together, and is deleted last, when m_poWidget no
// longer points to it. On the first call there is no old page, and deleting null does nothing.
void CBrisolPlotSubmenuHandler::showPage(QWidget* a_poPage)
{
    m_bMenuShown = false;
    QWidget* poOld = m_poWidget;
    if (poOld)
        poOld->hide();
    a_poPage->show();
    m_poWidget = a_poPage;
    delete poOld;
}

void CBrisolPlotSubmenuHandler::onKnockingIntensityTrendPage()
{
    showPage(new CKnockingIntensityTrend(m_poPageParent));
}

void CBrisolPlotSubmenuHandler::onAnalogOutputTrendPage()
{
    showPage(new CAnalogOutputTrend(m_poPageParent));
}

void CBrisolPlotSubmenuHandler::onBackButton()
{
    // Two levels: from a trend page back goes to a newly built menu, from the menu it goes to
    // whoever listens to evMoveOneLevelUp.
    if (m_bMenuShown)
        emit evMoveOneLevelUp();
    else
        showTrendMenu();
}

// ---- Recorded traces.

CBrisolTraceBase::CBrisolTraceBase(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_NONE), m_poProgress(new NCommon::CProgressBar(this)),
      m_poMarker(new QwtPlotMarker), m_poZoomFit(new NCommon::CToolButton(this, g_oICON_ZOOM_FIT, QString(), 48, 48, false)),
      m_poZoomIn(new NCommon::CToolButton(this, g_oICON_ZOOM_IN, QString(), 48, 48, false)),
      m_poZoomOut(new NCommon::CToolButton(this, g_oICON_ZOOM_OUT, QString(), 48, 48, false))
{
    setSubHeadline(QStringLiteral("Brisol"));
    m_poZoomFit->setWhatsThis(tr("Display whole chart."));
    m_poZoomIn->setWhatsThis(tr("Zoom into chart."));
    m_poZoomOut->setWhatsThis(tr("Zoom out from chart."));
    // The buttons are in the header from the start but have no effect until finish connects them,
    // as there is no chart yet.
    addHeaderWidget(m_poZoomFit);
    addHeaderWidget(m_poZoomIn);
    addHeaderWidget(m_poZoomOut);
    m_poMarker->setLineStyle(QwtPlotMarker::HLine);
    // The zero line shows on the dark canvas at night as well.
    m_poMarker->setLinePen(NConfig::CSystemConfiguration::instance()->isNightMode() ? QColor(Qt::gray)
                                                                                     : QColor(Qt::black),
                           1);
    m_poMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    m_poMarker->setYValue(0.0);
    addPageWidget(m_poProgress);
    m_poProgress->setValue(1);
}

CBrisolTraceBase::~CBrisolTraceBase()
{
    // Also right when createChart never ran: detaching a marker that is on no plot does nothing.
    // Detaching first keeps the plot from deleting the marker as well.
    m_poMarker->detach();
    delete m_poMarker;
}

void CBrisolTraceBase::createChart(bool a_bLegend, const QString& a_oTitle, const QString& a_oAxis,
                                   const QString& a_oHelp)
{
    m_poChart = new NChart::CLineChart(this, a_bLegend, 0, 100);
    m_poChart->setTitle(a_oTitle);
    m_poChart->setAxisTitle(QwtPlot::yLeft, a_oAxis);
    m_poMarker->attach(m_poChart);
    m_poChart->setWhatsThis(a_oHelp);
    addPageWidget(m_poChart);
    // Stays hidden while the progress bar is up. finish shows it; after a failure it remains
    // hidden.
    m_poChart->hide();
}

// Ends a successful load by replacing the progress bar with the chart. Call it once and after
// createChart: it uses both pointers unchecked and leaves m_poProgress null, so the loaders make
// their last progress calls before it and progress() returns null from then on.
void CBrisolTraceBase::finish()
{
    m_poProgress->hide();
    delete m_poProgress;
    m_poProgress = nullptr;
    m_poChart->show();
    // Connected here and not in the constructor, because the chart has to exist as the receiver.
    connect(m_poZoomFit, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomToDefault);
    connect(m_poZoomIn, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomIn);
    connect(m_poZoomOut, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomOut);
}

// Leaves the progress bar in place to carry the message and returns 0, the loaders' result for
// failure, so that they can report and leave in one statement.
int CBrisolTraceBase::fail(const QString& a_oText)
{
    m_poProgress->setInfoText(a_oText);
    return 0;
}

// Returns 1 when the chart is shown and 0 when the reader cannot be used or the read fails.
int CAnalogOutputTrace::loadRecording(const QString& a_oFolder)
{
    createChart(false, tr("Normalized Analog Output Recording"), tr("Normalized Analog Output [%]"),
                tr("Record of analog output data extracted from a database on the SD card. The chart shows the "
                   "alteration of the output signal over time. This chart is static, i.e. not actualization with "
                   "live data takes place."));
    m_poProgress->setValue(0);
    const QString oFailure = tr("Analog Output Recording\nReading the data failed!");
    NCommunication::NLogger::CBrisolReader oReader(a_oFolder);
    if (!oReader.isValid())
        return fail(oFailure);
    m_poProgress->setValue(0);
    m_poProgress->setLabelText(tr("Analog Output"));
    NCommunication::NLogger::TDataTables oTable;
    if (!oReader.readAnalogOutputValues(&oTable))
        return fail(oFailure);
    m_poProgress->setValue(40);
    m_poProgress->setInfoText(tr("Initializing Analog Output graph ..."));
    const bool bNight = NConfig::CSystemConfiguration::instance()->isNightMode();
    // A recording without samples is no failure: the chart then appears with its zero line and no
    // curve.
    if (!oTable.m_oTimes.isEmpty())
        m_poChart->addCurve(oReader.getDateTime(), oTable.m_oTimes, oTable.m_oValues, tr("Output"),
                            NChart::CLineChart::getPen(1, bNight));
    m_poProgress->setValue(100);
    finish();
    return 1;
}

// Follows the same steps as the analog output, with one table and one curve per cylinder and the
// same results, 1 and 0.
int CKnockingIntensityTrace::loadRecording(const QString& a_oFolder)
{
    createChart(true, tr("Knocking Intensity Recording"), tr("Knocking Intensity [%]"),
                tr("Record of knocking intensity data extracted from a database on the SD card.The chart shows the "
                   "alteration of individual intensities, the reduction limit(yellow) and the immediate stop limit "
                   "(red).This chart is static, i.e. not actualization with live data takes place."));
    m_poProgress->setValue(10);
    const QString oFailure = tr("Knocking Intensity Recording\nReading the data failed!");
    NCommunication::NLogger::CBrisolReader oReader(a_oFolder);
    if (!oReader.isValid())
        return fail(oFailure);
    // A header may claim any count; only 20 sensors exist.
    const int iCurves = qMin(oReader.getNumberCylinder(), int(CBrisolCommunicationHandler::m_iSENSORS));
    // Stops a count of 0 or less before it becomes the size of the vector and the divisor in the
    // progress value.
    if (iCurves < 1)
        return fail(oFailure);
    // The loop below reads a table for each cylinder up to iCurves, so the reader must leave at
    // least that many in the vector.
    QVector<NCommunication::NLogger::TDataTables> aoTables(iCurves);
    if (!oReader.readKnockingIntensityValues(&aoTables))
        return fail(oFailure);
    m_poProgress->setInfoText(tr("Initializing Graph with Knocking Intensity ..."));
    const bool bNight = NConfig::CSystemConfiguration::instance()->isNightMode();
    for (int i = 1; i <= iCurves; ++i) {
        m_poProgress->setLabelText(tr("Cylinder %1").arg(i));
        m_poProgress->setValue((i - 1) * 100 / iCurves + 10);
        const NCommunication::NLogger::TDataTables& roTable = aoTables[i - 1];
        // A cylinder without samples gets no curve, but name and pen follow the cylinder number,
        // so the others keep theirs: if 2 is empty, 3 is still "Cyl. 3" with pen 3.
        if (!roTable.m_oTimes.isEmpty())
            m_poChart->addCurve(oReader.getDateTime(), roTable.m_oTimes, roTable.m_oValues, tr("Cyl. %1").arg(i),
                                NChart::CLineChart::getPen(quint8(i), bNight));
    }
    finish();
    return 1;
}

} // namespace NBrisol
