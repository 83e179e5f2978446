/*
 * Declares a page of lamps, a gauge and number displays, a page of three bar charts for the
 * outputs, and the factory that hands such pages out through createPage(). New values come in
 * through public slots, with separate slots for the A and B outputs, and the pages keep what they
 * show in members. Both pages refer to the communication handler through a QPointer and hold a
 * CDeviceRequests pointer beside it. Both also override forgetDeviceValues() and
 * readDeviceValues() from the common subpage base.
 */
#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "communication/CANopen/ryx/ryxtypes.h"
#include "ryxpagesupport.h"

#include <QPointer>
#include <QTimer>
#include <QVector>

#include <limits>

// Only pointers to these widgets appear below, so declarations are enough; source files that call
// into them need the full headers.
class QHBoxLayout;
class QLabel;
class QLCDNumber;
class QVBoxLayout;

namespace NChart {
class CBarChart;
}

namespace NCommon {
class CLedWidget;
}

namespace NMWidgets {
class CWidgetAnalogGauge;
}

namespace NCommunication {
namespace NCANopen {
// Held through QPointer, whose conversions to a plain pointer need the complete type, so code
// using the handler members must include its header.
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

using NCommunication::NCANopen::ESchedule;
using NCommunication::NCANopen::TDeviceStatus;
using NCommunication::NCANopen::TOutputFlags;
using NCommunication::NCANopen::TStatusFlags;

// The overview page and the overview charts.
class COverviewFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit COverviewFactory(QWidget* a_poParent);
    NCommon::CAbstractSubpage* createPage() override;
};

// The accessors hand out the page's own widgets as raw pointers. Callers must not delete them,
// because the page would keep a dangling pointer.
class CRyxOverviewPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CRyxOverviewPage(QWidget* a_poParent);

    NCommon::CLedWidget* pickupLamp() const { return m_poPickup; }
    NCommon::CLedWidget* outputsLamp() const { return m_poOutputs; }
    NCommon::CLedWidget* enabledLamp() const { return m_poEnabled; }
    NCommon::CLedWidget* systemLamp() const { return m_poSystem; }
    NCommon::CLedWidget* gpoLamp() const { return m_poGpo; }
    // Index 0 gives the A lamp and any other number the B lamp, so 1, 2 and -1 all end at B; there
    // is no range check.
    NCommon::CLedWidget* scheduleLamp(int a_iSchedule) const { return a_iSchedule == 0 ? m_poScheduleA : m_poScheduleB; }
    NMWidgets::CWidgetAnalogGauge* gauge() const { return m_poGauge; }
    QLCDNumber* timingDisplay() const { return m_poTiming; }
    QLabel* timingUnit() const { return m_poTimingUnit; }
    QLCDNumber* hoursDisplay() const { return m_poHours; }
    QWidget* scheduleGroup() const { return m_poScheduleGroup; }
    QWidget* pickupGroup() const { return m_poPickupGroup; }

public slots:
    void onUpdateActiveSchedule(ESchedule a_eActiveSchedule);
    void onUpdateGlobalTimingPoint(TFloat32 a_f32GlobalTimingPoint);
    void onUpdateSpeed(TUint16 a_u16Speed);
    void onDeviceStatus(TDeviceStatus a_tStatus);
    void onStatusFlags(TStatusFlags a_tStatus);
    // Passing the vector by value is cheap: QVector is implicitly shared, so the copy takes a
    // reference and not the elements.
    void onUpdateIgnitionOutputsA(QVector<TOutputFlags> a_ptOutputStatusFlagsA);
    void onUpdateIgnitionOutputsB(QVector<TOutputFlags> a_ptOutputStatusFlagsB);
    void onTimerOpHoures();
    void onTimerPickUp();

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void buildGauge(TUint16 a_u16Yellow, TUint16 a_u16Red);
    void readScheduleNames();
    void readSpeedLimits();
    void showPickup(TUint a_uState);
    void evaluateOutputsLamp();
    QWidget* buildPickupGroup();

    // Has no initialiser here, unlike most pointers below, so the constructor must set it before
    // requests() is called.
    NCommon::CDeviceRequests* m_poRequests;
    // Reads under way, not asked for again until they are answered.
    bool m_bPickupAsked = false;
    bool m_bHoursAsked = false;
    bool m_bLimitsAsked = false;
    bool m_bHistoryAsked = false;
    bool m_bHistoryAgain = false;
    QLabel* m_poScheduleNameA = nullptr;
    QLabel* m_poScheduleNameB = nullptr;

    QWidget* m_poContent;
    QVBoxLayout* m_poLayout;
    int m_iRow = 0;
    // Becomes null by itself when the handler is destroyed, so it has to be tested before each
    // use, also after returning to the event loop.
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    // Both timers are plain members: they stop when the page is destroyed and cannot fire into a
    // deleted page.
    QTimer m_oHoursTimer;
    QTimer m_oPickupTimer;
    bool m_bFlagsA = false;
    bool m_bFlagsB = false;
    // The widget pointers start as null, and the accessors return them unchecked, so a constructor
    // must create a widget before anything uses it.
    NCommon::CLedWidget* m_poPickup = nullptr;
    NCommon::CLedWidget* m_poOutputs = nullptr;
    NCommon::CLedWidget* m_poEnabled = nullptr;
    NCommon::CLedWidget* m_poSystem = nullptr;
    NCommon::CLedWidget* m_poGpo = nullptr;
    NCommon::CLedWidget* m_poRedundancy = nullptr;
    NCommon::CLedWidget* m_poSet1 = nullptr;
    NCommon::CLedWidget* m_poSet2 = nullptr;
    NCommon::CLedWidget* m_poScheduleA = nullptr;
    NCommon::CLedWidget* m_poScheduleB = nullptr;
    QLabel* m_poTimingUnit = nullptr;
    QLCDNumber* m_poTiming = nullptr;
    QLCDNumber* m_poHours = nullptr;
    QHBoxLayout* m_poGaugeLayout = nullptr;
    NMWidgets::CWidgetAnalogGauge* m_poGauge = nullptr;
    TUint16 m_u16LimitYellow = 0;
    TUint16 m_u16LimitRed = 0;
    // NaN keeps "no value" apart from a real speed of 0. It compares unequal to everything, itself
    // included, so test it with std::isnan and not with ==.
    TFloat32 m_f32Speed = std::numeric_limits<TFloat32>::quiet_NaN();
    QWidget* m_poScheduleGroup = nullptr;
    QWidget* m_poPickupGroup = nullptr;
};

class COverviewCharts : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    // Sizes the three value arrays below. Valid output indexes are 0 to 23; an index of 24 would
    // already write past the end, so indexes have to be checked against this.
    static constexpr int m_iMAX_OUTPUTS = 24;

    explicit COverviewCharts(QWidget* a_poParent);

    NChart::CBarChart* voltageChart() const { return m_poVoltage; }
    NChart::CBarChart* durationChart() const { return m_poDuration; }
    NChart::CBarChart* energyChart() const { return m_poEnergy; }
    double value(int a_iChart, int a_iOutput) const;
    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

public slots:
    void evVoltage_A(QVector<TFloat32> Voltages);
    void evVoltage_B(QVector<TFloat32> Voltages);
    void evDuration_A(QVector<TUint16> a_oDurations);
    void evDuration_B(QVector<TUint16> a_oDurations);
    void evEnergy_A(QVector<TUint16> EnergyOutputs);
    void evEnergy_B(QVector<TUint16> EnergyOutputs);

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void build(const TOutputLayout& a_roLayout);
    // The body is not in this header, so the template can only be used in the source file that
    // defines it. T covers the float voltages and the 16-bit durations and energies, which all fit
    // into a double without loss.
    template <typename T>
    void store(int a_iBank, const QVector<T>& a_raValues, double* a_pf64Array, NChart::CBarChart* a_poChart);

    NCommon::CDeviceRequests* m_poRequests;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poHandler;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    QWidget* m_poContent = nullptr;
    QVector<QString> m_aoNames;
    QVector<int> m_aiIndexA;
    QVector<int> m_aiIndexB;
    NChart::CBarChart* m_poVoltage = nullptr;
    NChart::CBarChart* m_poDuration = nullptr;
    NChart::CBarChart* m_poEnergy = nullptr;
    // The empty braces set all 24 entries to 0; without them the values would be indeterminate
    // until the first store.
    double m_af64Voltages[m_iMAX_OUTPUTS] = {};
    double m_af64Durations[m_iMAX_OUTPUTS] = {};
    double m_af64Energies[m_iMAX_OUTPUTS] = {};
};

} // namespace NRYX
