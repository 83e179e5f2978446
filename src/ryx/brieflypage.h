#pragma once

#include "common/basepage.h"
#include "communication/CANopen/ryx/ryxtypes.h"
#include "ryxpagesupport.h"

#include <QList>
#include <QPointer>
#include <QVector>

class QLabel;
class QLCDNumber;

namespace NCommon {
class CLedWidget;
}

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

using NCommunication::NCANopen::TOutputFlags;

// Compact live table of a one-bank controller: firing angle, spark duration and energy of every output.
class CWidgetBrieflyPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CWidgetBrieflyPage(QWidget* a_poParent);

    const QList<QLCDNumber*>& angleDisplays() const { return m_apAngles; }
    const QList<QLCDNumber*>& durationDisplays() const { return m_apDurations; }
    const QList<QLCDNumber*>& energyDisplays() const { return m_apEnergies; }
    QLabel* angleHeader() const { return m_poAngleHeader; }

public slots:
    void evaluateAngleOfBankA(const QVector<TFloat32>& a_raAngles);
    void evaluateSparkDurationsOfBankA(const QVector<TUint16>& a_raDurations);
    void evaluateEnergyOutputsOfBankA(const QVector<TUint16>& a_raEnergies);
    // Not connected by the page (it shows no status lamps and no reset); kept for callers that want them.
    void evaluateIgnitionOutputsA(const QVector<TOutputFlags>& a_raFlags);
    void onAbsolutAngle(bool a_bAbsolute);
    void onMisfireReset();

protected:
    // The history is read again with the next output flags that arrive.
    void forgetDeviceValues() override;

private:
    void showCounts(const QList<QLCDNumber*>& a_raDisplays, const QVector<TUint16>& a_raValues);

    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommon::CDeviceRequests* m_poRequests;
    bool m_bAbsolute = false;
    bool m_bHistoryValid = false;
    bool m_bHistoryAsked = false;
    QVector<TUint8> m_au8HistoryA;
    QVector<TUint8> m_au8HistoryB;
    TUint8 m_u8Counter = 0;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    QLabel* m_poAngleHeader = nullptr;
    QList<QLabel*> m_apNames;
    QList<QLCDNumber*> m_apAngles;
    QList<QLCDNumber*> m_apDurations;
    QList<QLCDNumber*> m_apEnergies;
    QList<NCommon::CLedWidget*> m_apLeds;
};

} // namespace NRYX
