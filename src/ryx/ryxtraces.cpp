/*
 * Chart pages that show recorded firing angles, secondary voltages and speed from a folder. Each
 * constructor puts up a progress bar; loadRecording then reads the data through CRyxReader, adds
 * one curve per non-empty table and ends in finish or fail. The base class holds the shared chart,
 * progress bar, marker and zoom buttons. A chart must be created before describeChart, and after
 * finish the progress bar is gone, so no step or failure may be reported any more.
 */
#include "ryxtraces.h"

#include "chart/linechart.h"
#include "common/progressbar.h"
#include "common/toolbutton.h"
#include "communication/logger/ryxlogger.h"
#include "config/systemconfiguration.h"

#include <qwt_plot_marker.h>

#include <QPair>

#include <algorithm>
#include <cmath>

namespace NRYX {

namespace {
const QString g_oICON_ZOOM_FIT = QStringLiteral(":/png/zoom_1_1");
const QString g_oICON_ZOOM_IN = QStringLiteral(":/png/zoom_in");
const QString g_oICON_ZOOM_OUT = QStringLiteral(":/png/zoom_out");

bool isNight()
{
    return NConfig::CSystemConfiguration::instance()->isNightMode();
}

// The fixed scale of a firing-angle chart without global timing runs from 20 down to 0; it is widened to hold every
// recorded angle with a degree to spare, in whole degrees.
QPair<qint16, qint16> anglesScale(const QVector<NCommunication::NLogger::TDataTables>& a_raTables)
{
    // The larger number is called bottom because it is passed as the chart's minimum, which makes
    // the scale run downwards. Recorded angles of 25.3 and -2.5 give ceil(26.3) = 27 and
    // floor(-3.5) = -4; angles from 1 to 19 leave 20 and 0 as they are.
    double f64Bottom = 20.0;
    double f64Top = 0.0;
    for (const NCommunication::NLogger::TDataTables& roTable : a_raTables)
        for (double f64Value : roTable.m_oValues)
            if (std::isfinite(f64Value)) {
                f64Bottom = std::max(f64Bottom, std::ceil(f64Value + 1.0));
                f64Top = std::min(f64Top, std::floor(f64Value - 1.0));
            }
    // Bounded before the cast, because converting a double outside the qint16 range is undefined.
    return qMakePair(qint16(qBound(-32768.0, f64Bottom, 32767.0)), qint16(qBound(-32768.0, f64Top, 32767.0)));
}
} // namespace

// The progress bar is left null for the derived constructors to create. The zoom buttons do
// nothing until finish connects them, since there may be no chart yet.
CRyxTraceBase::CRyxTraceBase(QWidget* a_poParent, const QString& a_oZoomOutHelp)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_NONE), m_poProgress(nullptr),
      m_poZoomFit(new NCommon::CToolButton(this, g_oICON_ZOOM_FIT, QString(), 48, 48, false)),
      m_poZoomIn(new NCommon::CToolButton(this, g_oICON_ZOOM_IN, QString(), 48, 48, false)),
      m_poZoomOut(new NCommon::CToolButton(this, g_oICON_ZOOM_OUT, QString(), 48, 48, false))
{
    setSubHeadline(QStringLiteral("RYX"));
    m_poZoomFit->setWhatsThis(tr("Display whole chart."));
    m_poZoomIn->setWhatsThis(tr("Zoom into chart."));
    m_poZoomOut->setWhatsThis(a_oZoomOutHelp);
    addHeaderWidget(m_poZoomFit);
    addHeaderWidget(m_poZoomIn);
    addHeaderWidget(m_poZoomOut);
}

CRyxTraceBase::~CRyxTraceBase()
{
    // The page owns the marker, which may never have been attached if loading failed early. It is
    // removed here while the chart, a child widget, still exists; by default a QwtPlot deletes the
    // items still attached to it, which would free the marker twice.
    if (m_poMarker) {
        m_poMarker->detach();
        delete m_poMarker;
    }
}

void CRyxTraceBase::createChart(bool a_bLegend, qint16 a_i16Min, qint16 a_i16Max)
{
    m_poChart = new NChart::CLineChart(this, a_bLegend, a_i16Min, a_i16Max);
}

void CRyxTraceBase::describeChart(const QString& a_oTitle, const QString& a_oAxis, const QString& a_oHelp)
{
    m_poChart->setTitle(a_oTitle);
    m_poChart->setAxisTitle(QwtPlot::yLeft, a_oAxis);
    // Attaching again is harmless: the speed page has already attached its marker to the same
    // chart, and Qwt then does nothing.
    if (m_poMarker)
        m_poMarker->attach(m_poChart);
    m_poChart->setWhatsThis(a_oHelp);
    addPageWidget(m_poChart);
    // Hidden until finish, so that during loading, and after a failure, only the progress bar with
    // its text is in view.
    m_poChart->hide();
}

void CRyxTraceBase::setProgress(int a_iValue)
{
    m_poProgress->setValue(a_iValue);
    // Keeps each reported step in order, including those that go back, such as the 0 that follows
    // the constructor's 1.
    m_aiSteps.append(a_iValue);
}

// Swaps the progress bar for the chart and brings the zoom buttons to life. It returns true so
// that a loader can end with it.
bool CRyxTraceBase::finish()
{
    m_poProgress->hide();
    m_poChart->show();
    delete m_poProgress;
    m_poProgress = nullptr;
    connect(m_poZoomFit, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomToDefault);
    connect(m_poZoomIn, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomIn);
    connect(m_poZoomOut, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomOut);
    return true;
}

// Leaves the progress bar up with the reason as its text and returns false for the loader to pass
// on. The loaders call it only while the chart is hidden or not yet made.
bool CRyxTraceBase::fail(const QString& a_oText)
{
    m_poProgress->setInfoText(a_oText);
    return false;
}

// A horizontal line at 0, untitled, its label right and top.
static QwtPlotMarker* zeroMarker()
{
    // Handed out unattached; the caller stores it in m_poMarker, whose destructor code frees it.
    auto* poMarker = new QwtPlotMarker;
    poMarker->setLineStyle(QwtPlotMarker::HLine);
    poMarker->setLinePen(isNight() ? QColor(Qt::gray) : QColor(Qt::black), 1);
    poMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    poMarker->setYValue(0.0);
    return poMarker;
}

CFiringAnglesTrace::CFiringAnglesTrace(QWidget* a_poParent) : CRyxTraceBase(a_poParent, tr("Zoom out from chart."))
{
    // No chart is made here, because its scale depends on the recording; describeChart attaches
    // the marker later.
    m_poMarker = zeroMarker();
    m_poProgress = new NCommon::CProgressBar(this);
    addPageWidget(m_poProgress);
    setProgress(1);
}

bool CFiringAnglesTrace::loadRecording(const QString& a_oFolder)
{
    const QString oFailure = tr("Firing Angle Recording\nReading the data failed!");
    NCommunication::NLogger::CRyxReader oReader(a_oFolder);
    if (!oReader.isValid())
        return fail(oFailure);
    setProgress(0);
    const int iOutputs = oReader.getNumberCylinder();
    const QStringList oNames = oReader.getCylinderNames();
    // Guards the table vector and the division by iOutputs in the progress steps.
    if (iOutputs < 1)
        return fail(oFailure);
    NCommunication::NLogger::TDataTables oTiming;
    // A failed read of the global timing ends the loading, whereas an empty table is accepted and
    // leads to the fixed scale below.
    if (!oReader.readGlobalTimingValues(&oTiming))
        return fail(oFailure);
    m_poProgress->setLabelText(tr("Global Timing"));
    m_poProgress->setInfoText(tr("Initializing Graph with Global Timing  ..."));
    setProgress(30);
    // Read before the chart is made: a fixed scale has to hold them. Without the file the chart keeps what the
    // global timing drew.
    QVector<NCommunication::NLogger::TDataTables> aoTables(iOutputs);
    const bool bAngles = oReader.readFiringAnglesValues(&aoTables);
    // Drops whatever a failed read left behind, so it cannot widen the scale; with empty tables
    // anglesScale gives 20 to 0.
    if (!bAngles)
        aoTables.fill(NCommunication::NLogger::TDataTables());
    const bool bNight = isNight();
    if (!oTiming.m_oTimes.isEmpty()) {
        createChart(true, 0, 0);
        // The global timing is the reference the firing angles are read against: a colour of its own and wider.
        QPen oTimingPen = NChart::CLineChart::getPen(0, bNight);
        oTimingPen.setWidth(3);
        m_poChart->addCurve(oReader.getDateTime(), oTiming.m_oTimes, oTiming.m_oValues, tr("G. Timing"), oTimingPen);
    } else {
        const QPair<qint16, qint16> oScale = anglesScale(aoTables);
        createChart(true, oScale.first, oScale.second);
    }
    describeChart(tr("Firing Angles Recording"), tr("Relative Angle [°CRANK]"),
                  tr("Recording of firing angle data extracted from a database on a SD card. This chart is static, "
                     "i.e. not actualization with live data takes place."));
    // The curves share what is left of the bar after this value.
    const int iStart = m_poProgress->value();
    m_poProgress->setInfoText(tr("Initializing Graph with Firing Angles ..."));
    if (bAngles) {
        for (int i = 1; i <= iOutputs; ++i) {
            // The list of names may be shorter than the number of outputs or hold empty entries;
            // output 3 is then called "Out 3".
            const QString oName = i <= oNames.size() && !oNames[i - 1].isEmpty() ? oNames[i - 1] : tr("Out %1").arg(i);
            m_poProgress->setLabelText(oName);
            // Starting from 30 with 4 outputs, the steps are 47, 65, 82 and 100, the fractions
            // being cut off.
            setProgress(int(std::trunc(float(iStart) + float(100 - iStart) / float(iOutputs) * float(i))));
            const NCommunication::NLogger::TDataTables& roTable = aoTables[i - 1];
            // An output without samples gets no curve but still counts as a step. Pens start at 1
            // because pen 0 belongs to the global timing.
            if (!roTable.m_oTimes.isEmpty())
                m_poChart->addCurve(oReader.getDateTime(), roTable.m_oTimes, roTable.m_oValues, oName,
                                    NChart::CLineChart::getPen(quint8(i), bNight));
        }
    }
    return finish();
}

CSecondaryVoltageTrace::CSecondaryVoltageTrace(QWidget* a_poParent)
    : CRyxTraceBase(a_poParent, tr("Zoom out of chart."))
{
    m_poProgress = new NCommon::CProgressBar(this);
    addPageWidget(m_poProgress);
    setProgress(1);
}

bool CSecondaryVoltageTrace::loadRecording(const QString& a_oFolder)
{
    // The scale does not depend on the data here, so the chart can be made before reading; it
    // stays hidden if one of the reads below fails.
    createChart(true, 0, 0);
    describeChart(tr("Secondary Voltages Recording"), tr("Voltage [kV]"),
                  tr("Recording of secondary voltage data extracted from a database on a SD card. This chart is "
                     "static, i.e. not actualization with live data takes place."));
    setProgress(0);
    const QString oFailure = tr("Secondary Voltage Recording\nReading the data failed!");
    NCommunication::NLogger::CRyxReader oReader(a_oFolder);
    if (!oReader.isValid())
        return fail(oFailure);
    const int iOutputs = oReader.getNumberCylinder();
    const QStringList oNames = oReader.getCylinderNames();
    if (iOutputs < 1)
        return fail(oFailure);
    QVector<NCommunication::NLogger::TDataTables> aoTables(iOutputs);
    // Unlike the firing angles, the voltages are all this chart has, so a failed read ends the
    // loading.
    if (!oReader.readSecondaryVoltagesValues(&aoTables))
        return fail(oFailure);
    m_poProgress->setInfoText(tr("Initializing Graph with Secondary Voltages ..."));
    const bool bNight = isNight();
    for (int j = 0; j < iOutputs; ++j) {
        m_poProgress->setLabelText(tr("Cylinder %1").arg(j + 1));
        // Counted before the curve is added: 4 outputs give 0, 25, 50 and 75, and finish then
        // removes the bar without a step to 100.
        setProgress(int(std::trunc(100.0f / float(iOutputs) * float(j))));
        const NCommunication::NLogger::TDataTables& roTable = aoTables[j];
        // The pen number is j + 1, as for the firing angles, so an output has the same pen in both
        // charts.
        if (!roTable.m_oTimes.isEmpty())
            m_poChart->addCurve(oReader.getDateTime(), roTable.m_oTimes, roTable.m_oValues,
                                j < oNames.size() && !oNames[j].isEmpty() ? oNames[j] : tr("Cyl. %1").arg(j + 1),
                                NChart::CLineChart::getPen(quint8(j + 1), bNight));
    }
    return finish();
}

CSpeedTrace::CSpeedTrace(QWidget* a_poParent) : CRyxTraceBase(a_poParent, tr("Zoom out from chart."))
{
    // A single curve needs no legend. The chart can be made at once, as its scale does not depend
    // on the recording.
    createChart(false, 0, 0);
    m_poMarker = zeroMarker();
    m_poMarker->attach(m_poChart);
    m_poProgress = new NCommon::CProgressBar(this);
    addPageWidget(m_poProgress);
    setProgress(1);
}

bool CSpeedTrace::loadRecording(const QString& a_oFolder)
{
    describeChart(tr("Speed Recording"), tr("RPM"),
                  tr("Recording of speed data extracted from a Database on a SD card. This chart is static, i.e. not "
                     "actualization with live data takes place."));
    setProgress(0);
    const QString oFailure = tr("Speed Recording\nReading the data failed!");
    NCommunication::NLogger::CRyxReader oReader(a_oFolder);
    if (!oReader.isValid())
        return fail(oFailure);
    setProgress(0);
    m_poProgress->setLabelText(tr("Speed"));
    NCommunication::NLogger::TDataTables oTable;
    if (!oReader.readSpeedValues(&oTable))
        return fail(oFailure);
    setProgress(40);
    m_poProgress->setInfoText(tr("Initializing Graph with Speed ..."));
    // A recording without speed samples is no failure: the page then shows the chart with its zero
    // line only.
    if (!oTable.m_oTimes.isEmpty())
        m_poChart->addCurve(oReader.getDateTime(), oTable.m_oTimes, oTable.m_oValues, tr("Speed"),
                            NChart::CLineChart::getPen(1, isNight()));
    setProgress(100);
    return finish();
}

} // namespace NRYX
