#pragma once

#include "brisolcommon.h"

#include "common/basepage.h"

#include <QList>
#include <QVector>

namespace NChart {
class C3PartStackedChart;
}
namespace NCommon {
class CLedWidget;
}

namespace NBrisol {

// The knocking intensity of every sensor as a bar split at the reduction and stop limits, with one LED per
// sensor for used and bad sensors, in the user's sensor order.
class CWidgetDetonation : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CWidgetDetonation(QWidget* a_poParent);
    ~CWidgetDetonation() override;

    unsigned barCount() const { return m_uBarCount; }
    const QList<NCommon::CLedWidget*>& leds() const { return m_apoLeds; }
    NChart::C3PartStackedChart* chart() const { return m_poChart; }
    const QVector<double>& shownValues() const { return m_af64Shown; }

public slots:
    void onBarUpdate(const QVector<double>& pValues);
    void onReductionLimit(TFloat32 a_f32Limit);
    void onStopLimit(TFloat32 a_f32Limit);
    void onUsedSensors(uint32_t a_u32Sensors);
    void onBadSensors(uint32_t a_u32Sensors);

private:
    void recolourLeds();
    void applyLimits();

    CBrisolCommunicationHandler* m_poBrisol;
    QList<NCommon::CLedWidget*> m_apoLeds;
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
