/*
 * Puts the condition of one knock controller on a single page, fed by slots for the status, the
 * knocking values and the used and bad sensors. The last status, the sensor count and a held
 * maximum with its counter are members, so they last from one refresh to the next. The getters
 * hand out the child widgets and the sensor count.
 */
#pragma once

#include "brisolcommon.h"

#include "common/basepage.h"

#include <QVector>

class QGroupBox;
class QLabel;

namespace NCommon {
class CLedWidget;
}
namespace NMWidgets {
class CWidgetAnalogGauge;
}

namespace NBrisol {

// Summary of a knock controller: analog output and highest knocking intensity on gauges, status and error
// flags on LEDs.
class CWidgetBrisolOverviewPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static const char m_ai8ANALOG_OUTPUT_UNIT_TEXT[];
    static const char m_ai8KNOCKING_INTENSITY_UNIT_TEXT[];
    static constexpr int m_iHOLD_REFRESHES = 6;

    explicit CWidgetBrisolOverviewPage(QWidget* a_poParent);
    ~CWidgetBrisolOverviewPage() override;

    // LEDs 0 to 6 follow the status bits, 7 the bad sensors.
    NCommon::CLedWidget* led(int a_iIndex) const { return m_apoLeds.value(a_iIndex); }
    // The members behind this getter and the next two start as null, so they return null until the
    // widgets are created.
    NMWidgets::CWidgetAnalogGauge* analogGauge() const { return m_poAnalogGauge; }
    NMWidgets::CWidgetAnalogGauge* knockingGauge() const { return m_poKnockingGauge; }
    QLabel* badSensorLabel() const { return m_poBadSensorLabel; }
    int sensorCount() const { return m_iSensorCount; }

public slots:
    void onStatusRefreshed(NCommunication::NCANopen::CBrisolCommunicationHandler::TStatus a_tStatus);
    void onKnockingValuesRefreshed(const QVector<double>& a_pf64KnockingValues);
    // As in CWidgetDetonation, a sensor mask has one bit per sensor, with bit 0 for sensor index
    // 0.
    void onUsedSensorsRefreshed(uint32_t a_u32Sensors);
    void onBadSensorsRefreshed(uint32_t a_u32Sensors);

private:
    CBrisolCommunicationHandler* m_poMomentaryBrisol;
    QVector<NCommon::CLedWidget*> m_apoLeds;
    QLabel* m_poBadSensorLabel = nullptr;
    TUint8 m_u8Status = 0;
    int m_iSensorCount = 0;
    double m_f64HeldMaximum = 0.0;
    int m_iHoldCounter = 0;
    NMWidgets::CWidgetAnalogGauge* m_poAnalogGauge = nullptr;
    NMWidgets::CWidgetAnalogGauge* m_poKnockingGauge = nullptr;
};

} // namespace NBrisol
