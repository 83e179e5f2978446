/*
 * Shows live knocking intensities as bars with a row of LEDs below, built only after the
 * controller has answered which type it is. askType sends the request and onDeviceType builds the
 * chart and LEDs from the answer; from then on the handler's signals update values, limits and
 * sensor masks. Losing the device removes the bars, and its return starts again at askType. While
 * there are no bars, m_poChart is null and m_uBarCount is 0, and the slots rely on this to store
 * what they receive without drawing.
 */
#include "widget_detonation.h"

#include "chart/3partstackedchart.h"
#include "common/base/devicerequests.h"
#include "common/ledwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace NBrisol {

CWidgetDetonation::CWidgetDetonation(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE), m_poBrisol(momentaryKnockHandler("CWidgetDetonation")),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Knocking Intensity"));
    m_poContent = new QWidget;
    auto* poLayout = new QVBoxLayout(m_poContent);
    poLayout->setContentsMargins(0, 0, 0, 0);
    m_poState = new QLabel(QStringLiteral("---"), m_poContent);
    m_poState->setAlignment(Qt::AlignCenter);
    m_poState->setWordWrap(true);
    poLayout->addWidget(m_poState);
    addPageWidget(m_poContent);

    // Without a handler the page stays at "---": nothing is connected and no type is asked for.
    if (!m_poBrisol)
        return;
    // The sensor order is read once here and then used for both the bars and the LEDs, so that
    // each LED stays under its own bar.
    m_aiSensorOrder = m_poBrisol->getSensorOrder();
    connect(m_poBrisol, &CBrisolCommunicationHandler::evKnockingValuesRefreshed, this,
            &CWidgetDetonation::onBarUpdate);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evReductionLimitRefreshed, this,
            &CWidgetDetonation::onReductionLimit);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evStopLimitRefreshed, this, &CWidgetDetonation::onStopLimit);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evUsedSensorsRefreshed, this, &CWidgetDetonation::onUsedSensors);
    connect(m_poBrisol, &CBrisolCommunicationHandler::evBadSensorsRefreshed, this, &CWidgetDetonation::onBadSensors);
    askType();
}

void CWidgetDetonation::askType()
{
    // A retry that comes while the controller is lost waits for its return, which asks anew.
    if (m_poBrisol.isNull() || isDeviceLost())
        return;
    askDeviceType(m_poRequests, m_poBrisol.data(),
                  [this](const CBrisolCommunicationHandler::TDeviceTypeInfo& a_roInfo) { onDeviceType(a_roInfo); });
}

// Runs for every answer to askType, failed or not, and builds the bars anew each time the type has
// been read.
void CWidgetDetonation::onDeviceType(const CBrisolCommunicationHandler::TDeviceTypeInfo& a_roInfo)
{
    if (!a_roInfo.read || m_poBrisol.isNull()) {
        m_poState->setText(tr("The type of the controller could not be read."));
        // Its intensities may go on arriving: the bars follow once the type reads.
        QTimer::singleShot(m_iRETRY_MS, this, &CWidgetDetonation::askType);
        return;
    }
    m_poState->hide();
    // Bars of an earlier answer go first, otherwise a second chart and LED row would be added
    // below them.
    dropBars();
    // The bound keeps the index into knockingIntensity within m_iSENSORS. A sensor order can lower
    // the count further: 12 sensors with an order of 8 entries give 8 bars.
    int iBars = qBound(0, a_roInfo.sensorCount, int(CBrisolCommunicationHandler::m_iSENSORS));
    if (!m_aiSensorOrder.isEmpty())
        iBars = qMin(iBars, m_aiSensorOrder.size());
    m_uBarCount = unsigned(iBars);
    const CBrisolCommunicationHandler::TProcessValues oValues = m_poBrisol->getProcessValues();
    m_f32ReductionLimit = oValues.reductionLimit;
    m_f32StopLimit = oValues.stopLimit;

    // The cast holds because the constructor gave m_poContent a QVBoxLayout.
    auto* poLayout = static_cast<QVBoxLayout*>(m_poContent->layout());
    m_poChart = new NChart::C3PartStackedChart(m_poContent, m_uBarCount);
    // Has to come before setValues below, since the chart splits the bars with the limits it holds
    // at that moment.
    applyLimits();
    // The current values as they stand, not re-ordered: the next refresh orders them.
    m_af64Shown = QVector<double>(iBars, 0.0);
    for (int i = 0; i < iBars; ++i)
        m_af64Shown[i] = oValues.knockingIntensity[i];
    m_poChart->setValues(m_uBarCount, m_af64Shown.constData());
    m_poChart->setWhatsThis(tr("Live knocking intensity data as received from the device. The chart shows the "
                               "individual intensities split in no-knocking range (green), reduction range (yellow) "
                               "and an area above the immediate stop limit (red)."));
    poLayout->addWidget(m_poChart, 8);

    m_poLedRow = new QHBoxLayout;
    // The side margins bring the LEDs under the bars, beside the value axis on the left and the
    // legend on the right. Above 16 bars they are narrower.
    if (m_uBarCount > 16)
        m_poLedRow->setContentsMargins(46, 0, 114, 0);
    else
        m_poLedRow->setContentsMargins(64, 0, 128, 0);
    for (unsigned u = 0; u < m_uBarCount; ++u) {
        auto* poLed = new NCommon::CLedWidget(m_poContent, 3);
        m_apoLeds.append(poLed);
        m_poLedRow->addWidget(poLed);
    }
    poLayout->addLayout(m_poLedRow, 1);
    // The masks as they stand, before their next refresh.
    m_u32UsedSensors = oValues.usedSensors;
    m_u32BadSensors = oValues.badSensors;
    recolourLeds();
}

CWidgetDetonation::~CWidgetDetonation() = default;

// Returns the page to its state without bars. The count is zeroed along with the list, because
// recolourLeds indexes m_apoLeds by it.
void CWidgetDetonation::dropBars()
{
    delete m_poChart;
    m_poChart = nullptr;
    qDeleteAll(m_apoLeds);
    m_apoLeds.clear();
    delete m_poLedRow;
    m_poLedRow = nullptr;
    m_uBarCount = 0;
    m_af64Shown.clear();
}

// Limits and masks keep their old values here, which does no harm: onDeviceType overwrites them
// from the process values before drawing again.
void CWidgetDetonation::forgetDeviceValues()
{
    // The controller that comes back may be of another type, with another number of sensors.
    m_poRequests->cancel();
    dropBars();
    m_poState->setText(QStringLiteral("---"));
    m_poState->show();
}

void CWidgetDetonation::readDeviceValues()
{
    askType();
}

void CWidgetDetonation::applyLimits()
{
    if (m_poChart == nullptr)
        return;
    // The chart takes limits as whole numbers of 8 bits, so fractions are cut off and the rest is
    // clamped: 45.9 becomes 45, -2 becomes 0 and 300 becomes 255.
    const auto whole = [](TFloat32 a_f32Value) { return quint8(qBound(0, int(a_f32Value), 255)); };
    m_poChart->setLimits(whole(m_f32ReductionLimit), whole(m_f32StopLimit));
}

void CWidgetDetonation::onBarUpdate(const QVector<double>& pValues)
{
    if (m_poChart == nullptr)
        return;
    // The chart reads m_uBarCount doubles from this vector, so the arranged values must be at
    // least that many.
    m_af64Shown = arrangeBySensorOrder(m_aiSensorOrder, pValues, int(m_uBarCount));
    m_poChart->setValues(m_uBarCount, m_af64Shown.constData());
}

// The limit is stored even without a chart. With one, the bars on show keep their old split until
// the next onBarUpdate.
void CWidgetDetonation::onReductionLimit(TFloat32 a_f32Limit)
{
    m_f32ReductionLimit = a_f32Limit;
    applyLimits();
}

void CWidgetDetonation::onStopLimit(TFloat32 a_f32Limit)
{
    m_f32StopLimit = a_f32Limit;
    applyLimits();
}

void CWidgetDetonation::onUsedSensors(uint32_t a_u32Sensors)
{
    // Masks that have not changed are dropped here, which spares recolouring every LED at each
    // refresh.
    if (a_u32Sensors == m_u32UsedSensors)
        return;
    m_u32UsedSensors = a_u32Sensors;
    recolourLeds();
}

void CWidgetDetonation::onBadSensors(uint32_t a_u32Sensors)
{
    if (a_u32Sensors == m_u32BadSensors)
        return;
    m_u32BadSensors = a_u32Sensors;
    recolourLeds();
}

// Goes through the sensors by number and looks up where each one is shown. With no bars the loop
// does not run, so the mask slots may call this at any time.
void CWidgetDetonation::recolourLeds()
{
    const int iBars = int(m_uBarCount);
    for (int iSensor = 0; iSensor < iBars; ++iSensor) {
        const int iPosition = positionOfSensor(m_aiSensorOrder, iSensor, iBars);
        // A negative position means there is no LED to colour for this sensor.
        if (iPosition < 0)
            continue;
        const uint32_t uBit = 1u << iSensor;
        // Being unused outranks being bad. With used mask 0b011 and bad mask 0b110, sensor 0 gets
        // colour 0, sensor 1 colour 1 and sensor 2 colour 3, although its bad bit is set.
        const int iColour = !(m_u32UsedSensors & uBit) ? 3 : (m_u32BadSensors & uBit) ? 1 : 0;
        m_apoLeds[iPosition]->setColor(iColour);
    }
}

} // namespace NBrisol
