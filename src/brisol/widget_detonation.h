#pragma once

#include "brisolcommon.h"

#include "common/basepage.h"

#include <QList>
#include <QPointer>
#include <QVector>

namespace NChart {
class C3PartStackedChart;
}
namespace NCommon {
class CDeviceRequests;
class CLedWidget;
}
class QHBoxLayout;
class QLabel;

namespace NBrisol {

// The knocking intensity of every sensor as a bar split at the reduction and stop limits, with one LED per
// sensor for used and bad sensors, in the user's sensor order. The number of bars is the controller type's: until
// its type is read the page shows "---", and a failed read instead of bars while it reads the type again.
class CWidgetDetonation : public NCommon::CBasePage
{
    Q_OBJECT

public:
    // Between a failed read of the controller's type and the next one.
    static constexpr int m_iRETRY_MS = 1000;

    explicit CWidgetDetonation(QWidget* a_poParent);
    ~CWidgetDetonation() override;

    unsigned barCount() const { return m_uBarCount; }
    const QList<NCommon::CLedWidget*>& leds() const { return m_apoLeds; }
    // Null until the controller's type is read.
    NChart::C3PartStackedChart* chart() const { return m_poChart; }
    const QVector<double>& shownValues() const { return m_af64Shown; }
    // "---" while the type is read, the failure when it could not be; hidden once the bars show.
    QLabel* stateLabel() const { return m_poState; }
    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

public slots:
    void onBarUpdate(const QVector<double>& pValues);
    void onReductionLimit(TFloat32 a_f32Limit);
    void onStopLimit(TFloat32 a_f32Limit);
    void onUsedSensors(uint32_t a_u32Sensors);
    void onBadSensors(uint32_t a_u32Sensors);

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void askType();
    // Removes the bars and LEDs of the type read last.
    void dropBars();
    void onDeviceType(const CBrisolCommunicationHandler::TDeviceTypeInfo& a_roInfo);
    void recolourLeds();
    void applyLimits();

    // The device manager may delete the controller while the page shows, also with its type read under way.
    QPointer<CBrisolCommunicationHandler> m_poBrisol;
    NCommon::CDeviceRequests* m_poRequests;
    QWidget* m_poContent = nullptr;
    QLabel* m_poState = nullptr;
    QList<NCommon::CLedWidget*> m_apoLeds;
    QHBoxLayout* m_poLedRow = nullptr;
    NChart::C3PartStackedChart* m_poChart = nullptr;
    TFloat32 m_f32ReductionLimit = 0.0f;
    TFloat32 m_f32StopLimit = 0.0f;
    unsigned m_uBarCount = 0;
    uint32_t m_u32UsedSensors = 0;
    uint32_t m_u32BadSensors = 0;
    QVector<int> m_aiSensorOrder;
    QVector<double> m_af64Shown;
};

} // namespace NBrisol
