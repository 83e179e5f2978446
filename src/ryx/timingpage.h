/*
 * Declares the page that shows the timing values and the three inputs behind them. Values arrive
 * through slots as single TFloat32 numbers, and showTiming takes a number display together with
 * its direction label, so sign and amount are shown as a pair. Inputs take another path: readInput
 * gets a read function and a display, with one asked flag per input. The displays themselves live
 * in a nested widget class that the page reaches through m_poContent.
 */
#pragma once

#include "common/basepage.h"
#include "common/base/types.h"
#include "ryxpagesupport.h"

#include <QCoreApplication>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLCDNumber;

namespace NCommunication {
namespace NCANopen {
// This must stay in the same nested namespaces as the real class, or the pointer types below would
// name a different one. A source file that works with m_poRyxHandler needs the full definition,
// because QPointer converts through QObject.
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// How the controller arrives at its global timing point, and the spread of the cylinder-individual timing.
class CWidgetTimingPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    // The moc tool does not accept Q_OBJECT in a nested class, so the macro below supplies tr()
    // instead. Its argument is the translation context, and changing that text would detach
    // existing translations.
    class CWidgetTiming : public QWidget
    {
        // The context of the designer form this replaced.
        Q_DECLARE_TR_FUNCTIONS(CWidgetTiming)

    public:
        explicit CWidgetTiming(QWidget* a_poParent);

        // These pointers have no initialiser here, so the constructor has to set each one before
        // it is read.
        QGroupBox* groupBox_2;
        QGroupBox* grpBoxInduvidulTiming;
        QLabel* lblBaseTiming;
        QLabel* lblPot;
        QLabel* lblCurrent;
        QLabel* lblVoltage;
        QLabel* lblSpeedCurve;
        QLabel* lblCorrection;
        QLabel* lblGlobalTiming;
        QLabel* lblDirectionBase;
        QLabel* lblDirectionPot;
        QLabel* lblDirectionCurrent;
        QLabel* lblDirectionVoltage;
        QLabel* lblDirectionSpeedCurve;
        QLabel* lblDirectionCorrection;
        QLabel* lblDirectionGlobalTiming;
        QLabel* lblUnitPot;
        QLabel* lblUnitCurrent;
        QLabel* lblUnitVoltage;
        QLabel* lblDirectionMin;
        QLabel* lblDirectionMax;
        QLabel* lblDirectionAvg;
        QLCDNumber* m_poUiLcdBaseTiming;
        QLCDNumber* m_poUiLcdPotentiometerTiming;
        QLCDNumber* m_poUiLcdAnalogCurrentInputTiming;
        QLCDNumber* m_poUiLcdAnalogVoltageInputTiming;
        QLCDNumber* m_poUiLcdSpeedCurveCorrection;
        QLCDNumber* m_poUiLcdTimingCorrection;
        QLCDNumber* m_poUiLcdGlobalTimingPoint;
        QLCDNumber* m_poUiLcdInRow4Line2PotentiometerValueInPercent;
        QLCDNumber* m_poUiLcdCurrentValue;
        QLCDNumber* m_poUiLcdVoltageValue;
        QLCDNumber* m_poUiLcdMinimum;
        QLCDNumber* m_poUiLcdMaximum;
        QLCDNumber* m_poUiLcdAverage;
    };

    explicit CWidgetTimingPage(QWidget* parent);
    ~CWidgetTimingPage() override;

    CWidgetTiming* content() const { return m_poContent; }

public slots:
    void onUpdateIndividualMinimumTiming(TFloat32 a_f32Timing);
    void onUpdateIndividualMaximumTiming(TFloat32 a_f32Timing);
    void onUpdateIndividualAverageTiming(TFloat32 a_f32Timing);
    void onUpdateBaseTiming(TFloat32 a_f32Value);
    void onUpdatePotentiometerTiming(TFloat32 a_f32Value);
    void onUpdateAnalogCurrentInputTiming(TFloat32 a_f32Value);
    void onUpdateAnalogVoltageInputTiming(TFloat32 a_f32Value);
    void onUpdateSpeedCurveCorrection(TFloat32 a_f32Value);
    void onUpdateTimingCorrection(TFloat32 a_f32Value);
    void onUpdateGlobalTimingPoint(TFloat32 a_f32Value);

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    // The inputs are read again with the next timings that arrive.
    void forgetDeviceValues() override;

private:
    // "BTDC"/"ATDC" for timing points, "ADV"/"RET" for corrections.
    void showTiming(QLCDNumber* a_poLcd, QLabel* a_poDirection, TFloat32 a_f32Value, bool a_bCorrection);
    // Reads an input of a timing source (0 potentiometer, 1 current, 2 voltage) and shows it when it arrives.
    void readInput(int a_iInput, bool (*a_pRead)(NCommunication::NCANopen::IRyxCommunicationHandler*, TFloat32&),
                   QLCDNumber* a_poDisplay);

    CWidgetTiming* m_poContent;
    NCommon::CDeviceRequests* m_poRequests;
    // The index is the a_iInput of readInput, so 2 is the voltage input and only 0 to 2 are valid.
    bool m_abInputAsked[3] = {false, false, false};
    // Becomes null by itself when the handler is destroyed, so test it before use.
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
};

} // namespace NRYX
