/*
 * Shows a recorded set of temperature curves, with a progress bar standing in until the chart is
 * ready. The constructor builds only the bar and the zoom buttons; loadRecording then reads the
 * recording into one table per channel, draws a curve for each selected channel that has samples,
 * and puts the chart in place of the bar. If reading fails, the bar stays with an error text and
 * chart() remains null.
 */
#include "temperature_trace.h"

#include "chart/linechart.h"
#include "common/progressbar.h"
#include "common/toolbutton.h"
#include "communication/logger/varnotekreader.h"
#include "config/systemconfiguration.h"

#include <QVector>
#include <qwt_text.h>

namespace NVarnotek {

using NCommunication::NLogger::CVarnotekReader;
using NCommunication::NLogger::TDataTables;

CTemperatureTrace::CTemperatureTrace(QWidget* parent)
    : NCommon::CBasePage(parent, false, 0), m_poProgress(new NCommon::CProgressBar(this)),
      m_poZoomFit(new NCommon::CToolButton(this, QStringLiteral(":/png/zoom_1_1"), QString(), 48, 48, false)),
      m_poZoomIn(new NCommon::CToolButton(this, QStringLiteral(":/png/zoom_in"), QString(), 48, 48, false)),
      m_poZoomOut(new NCommon::CToolButton(this, QStringLiteral(":/png/zoom_out"), QString(), 48, 48, false))
{
    setSubHeadline(QStringLiteral("Varnotek"));
    m_poZoomFit->setWhatsThis(tr("Display whole chart."));
    m_poZoomIn->setWhatsThis(tr("Zoom into chart."));
    m_poZoomOut->setWhatsThis(tr("Zoom out from chart."));
    addHeaderWidget(m_poZoomFit);
    addHeaderWidget(m_poZoomIn);
    addHeaderWidget(m_poZoomOut);
    addPageWidget(m_poProgress);
    m_poProgress->setValue(1);
}

CTemperatureTrace::~CTemperatureTrace() = default;

// The selection is a list of channel numbers as text. A group number past the end of the
// recording's groups leaves it empty; the result is then a chart without curves and still true,
// because only the reader decides about failure.
bool CTemperatureTrace::loadRecording(const QString& folder, int group)
{
    CVarnotekReader oReader(folder);
    bool bOk = oReader.isValid();
    QVector<TDataTables> aTables;
    QStringList oSelected;
    int iChannels = 0;
    if (bOk) {
        m_poProgress->setValue(0);
        // At most the largest scanner: a damaged header must not size the tables.
        iChannels = qBound(0, oReader.getNumberCylinder(), 20);
        if (group == -1) {
            for (int i = 0; i < iChannels; ++i)
                oSelected << QString::number(i);
        } else if (group >= 0) {
            const QStringList oGroups = oReader.getGroups();
            // A group text "0,3,7" selects channels 0, 3 and 7, counted from 0. The loop below
            // compares the text exactly, so " 3" with a blank would not match, and numbers from
            // iChannels upwards are ignored.
            if (group < oGroups.size())
                oSelected = oGroups.at(group).split(QLatin1Char(','));
        }
        m_poProgress->setValue(1);
        aTables.resize(iChannels);
        m_poProgress->setValue(2);
        m_poProgress->setInfoText(tr("Initializing plot with measured temperatures..."));
        bOk = oReader.readTemperatureValues(&aTables);
    }
    if (!bOk) {
        m_poProgress->setInfoText(tr("Temperature Recording\nReading the data failed!"));
        return false;
    }
    const QStringList oNames = oReader.getCylinderNames();
    m_poChart = new NChart::CLineChart(this, true, 0, 0);
    const bool bNight = singlton_SystemConfig != nullptr && singlton_SystemConfig->isNightMode();
    for (int t = 0; t < iChannels; ++t) {
        if (!oSelected.contains(QString::number(t)))
            continue;
        // A channel without a recorded name is labelled from 1: index 0 becomes "T1".
        const QString oTitle =
            t < oNames.size() && !oNames.at(t).isEmpty() ? oNames.at(t) : QStringLiteral("T%1").arg(t + 1);
        m_poProgress->setLabelText(oTitle);
        // Progress follows the channel index, not the number of curves: with 8 channels, index 1
        // gives 12.5 * 2 = 25. Channels outside the selection are skipped, so the bar jumps over
        // them.
        m_poProgress->setValue(int(100.0f / float(iChannels) * float(t + 1)));
        // The pen depends on the channel number, so a channel keeps its pen whichever group is
        // shown.
        if (!aTables[t].m_oTimes.isEmpty())
            m_poChart->addCurve(oReader.getDateTime(), aTables[t].m_oTimes, aTables[t].m_oValues, oTitle,
                                NChart::CLineChart::getPen(quint8(t + 1), bNight));
    }
    m_poChart->setTitle(tr("Temperatures Recording"));
    const QString oAdditions = oReader.getAdditions();
    // Only the axis label depends on this text; the values are plotted as read. Empty counts as
    // Celsius, anything other than "CELSIUS" as Fahrenheit.
    const QString oUnit = oAdditions.isEmpty() || oAdditions == QLatin1String("CELSIUS") ? QStringLiteral("\u00B0C")
                                                                                        : QStringLiteral("\u00B0F");
    m_poChart->setAxisTitle(QwtPlot::yLeft, tr("Temperature [%1]").arg(oUnit));
    m_poChart->setWhatsThis(tr("Recording of temperature data extracted from a database on a SD card. This chart is "
                               "static, i.e. not actualization with live data takes place."));
    addPageWidget(m_poChart);
    m_poProgress->hide();
    // From here on progress() returns null. loadRecording writes to the bar, so it must not run
    // again on this page after a success.
    delete m_poProgress;
    m_poProgress = nullptr;
    m_poChart->show();
    // Connected only now because there is no chart to receive the clicks earlier.
    connect(m_poZoomFit, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomToDefault);
    connect(m_poZoomIn, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomIn);
    connect(m_poZoomOut, &QAbstractButton::clicked, m_poChart, &NChart::CLineChart::zoomOut);
    return true;
}

} // namespace NVarnotek
