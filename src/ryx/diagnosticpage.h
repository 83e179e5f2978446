/*
 * Declares the page that polls the controller's health data and the nested widget that displays
 * it. The page drives the data path: a trigger such as the timer calls pollRyx(), a request
 * carries the reads, and show() writes the answer into the content's public fields. The content
 * does nothing beyond building itself.
 */
#pragma once

#include "common/basepage.h"
#include "ryxpagesupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

class QLabel;
class QLineEdit;

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// Hardware health of the controller: board temperatures, supply voltage and operating times, read every 10 s.
class CDiagnosticPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static constexpr int m_iPOLL_PERIOD_MS = 10000;

    // The content: three boxes of label/field pairs.
    class CWidgetDiagnostic : public QWidget
    {
        // The context of the designer form this replaced.
        Q_DECLARE_TR_FUNCTIONS(CRyxDiagnosics)

    public:
        explicit CWidgetDiagnostic(QWidget* a_poParent);

        // These pointers have no initial value; the constructor sets all of them, and the boxes
        // they sit in own the widgets.
        QLabel* lblControllerTemp;
        QLabel* lblOutputTemp;
        QLabel* lblSupplyVoltage;
        QLabel* lblRyxHours;
        QLabel* lblEngineHours;
        QLabel* lblSparkPlugHours;
        QLabel* lblEngineTotalHours;
        QLineEdit* txtControllerTemperature;
        QLineEdit* txtOutputBoardTemperature;
        QLineEdit* txtSupplyVoltage;
        QLineEdit* txtRyxHours;
        QLineEdit* txtEngineHours;
        QLineEdit* txtSparkPlugHours;
        QLineEdit* txtEngineTotalHours;
    };

    explicit CDiagnosticPage(QWidget* parent);
    ~CDiagnosticPage() override;

    CWidgetDiagnostic* content() const { return m_poContent; }
    // Const, so callers can look at the timer but not stop or restart it.
    const QTimer& pollTimer() const { return m_oPollTimer; }

    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

public slots:
    void pollRyx();

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    // Hides QWidget::show() for calls through this class; use a QWidget pointer to show the page.
    void show(bool a_bValues, const NCommunication::NCANopen::TDiagnosisValues& a_roValues, bool a_bHours,
              const NCommunication::NCANopen::TOperatingHours& a_roHours);

    CWidgetDiagnostic* m_poContent;
    NCommon::CDeviceRequests* m_poRequests;
    bool m_bPollAsked = false;
    // Becomes null when the handler is destroyed, so test it before use.
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    QTimer m_oPollTimer;
};

} // namespace NRYX
