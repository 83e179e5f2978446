/*
 * Declares a page that shows spark duration and output energy per ignition output, with separate
 * display lists for bank A and bank B. The four slots take one vector of 16-bit values for one
 * quantity of one bank; show() pairs a display list with an index map and such a vector. The lists
 * change when rows are dropped or built, so a position in them holds only for the current output
 * configuration.
 */
#pragma once

#include "common/basepage.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QList>
#include <QPointer>
#include <QVector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QScrollArea;

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// Last spark duration and output energy of every ignition output.
class CWidgetEnergyPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CWidgetEnergyPage(QWidget* parent);

    // Bank 0 is A, any other number gives B.
    const QList<QLCDNumber*>& durationDisplays(int a_iBank) const { return a_iBank == 0 ? m_apDurationsA : m_apDurationsB; }
    const QList<QLCDNumber*>& energyDisplays(int a_iBank) const { return a_iBank == 0 ? m_apEnergiesA : m_apEnergiesB; }

public slots:
    void evaluateSparkDurationsOfBankA(QVector<TUint16> a_oSparkDurations);
    void evaluateSparkDurationsOfBankB(QVector<TUint16> a_oSparkDurations);
    void evaluateEnergyOutputsOfBankA(QVector<TUint16> a_oEnergyOutputs);
    void evaluateEnergyOutputsOfBankB(QVector<TUint16> a_oEnergyOutputs);

protected:
    // The controller that comes back may have other outputs: the rows go with the loss and come with the return.
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void buildOutputs();
    void show(const QList<QLCDNumber*>& a_raDisplays, const QVector<TUint8>& a_raMap, const QVector<TUint16>& a_raValues);

    QGroupBox* m_poContent = nullptr;
    QScrollArea* m_poScrollArea;
    QGridLayout* m_poGrid = nullptr;
    QLabel* m_apHeaders[6];
    QList<QLabel*> m_apNames;
    QList<QLCDNumber*> m_apDurationsA;
    QList<QLCDNumber*> m_apEnergiesA;
    QList<QLCDNumber*> m_apDurationsB;
    QList<QLCDNumber*> m_apEnergiesB;
    // Becomes null by itself when the handler is destroyed, so test it before use.
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
};

} // namespace NRYX
