#pragma once

#include "common/abstractsubpage.h"
#include "ryxpagesupport.h"
#include "common/abstractsubpagefactory.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QList>
#include <QPointer>
#include <QVector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QScrollArea;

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

// The ignition page and the misfire page of the "Ignition" entry.
class CIgnitionFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CIgnitionFactory(QWidget* a_poParent);
    NCommon::CAbstractSubpage* createPage() override;
};

// What both output pages share: the output layout, the misfire history and its refresh on every fifth update.
class CIgnitionOutputsBase : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    bool isHistoryValid() const { return m_bHistoryValid; }
    TUint8 updateCounter() const { return m_u8UpdateCounter; }
    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    CIgnitionOutputsBase(QWidget* a_poParent, bool a_bPopupIcon, const QString& a_oHeadline, const QString& a_oHelp,
                         const char* a_pcWho);
    // Asks for the history on the updates whose old counter value is a multiple of 5; the banks are evaluated
    // again when it arrives.
    void refreshHistory();
    // Evaluates both banks with the handler's last output flags.
    void evaluateLastFlags();
    virtual void evaluateBank(int a_iBank, const QVector<TOutputFlags>& a_raFlags) = 0;
    // Lays out the rows for the controller's outputs as it has them now; the page's constructor calls it.
    void buildOutputs();
    // The rows of the outputs in m_oConfiguration, in m_poGrid, and the handler's signals they follow.
    virtual void layOutOutputs() = 0;
    virtual void dropOutputs() = 0;
    // The controller that comes back may have other outputs: the rows go with the loss and come with the return.
    // The history is read again with the next output flags that arrive.
    void forgetDeviceValues() override;
    void readDeviceValues() override;

    QString m_oHelp;

    QGroupBox* m_poContent = nullptr;
    QScrollArea* m_poScrollArea = nullptr;
    QGridLayout* m_poGrid = nullptr;
    QList<QLabel*> m_apNames;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    TUint8 m_u8UpdateCounter = 0;
    bool m_bHistoryValid = false;
    QVector<TUint8> m_au8HistoryA;
    QVector<TUint8> m_au8HistoryB;
    NCommon::CDeviceRequests* m_poRequests;
    bool m_bHistoryAsked = false;
    bool m_bShowingHistory = false;
};

class CWidgetIgnitionPage : public CIgnitionOutputsBase
{
    Q_OBJECT

public:
    explicit CWidgetIgnitionPage(QWidget* a_poParent);

    const QList<QLCDNumber*>& voltageDisplays(int a_iBank) const { return a_iBank == 0 ? m_apVoltagesA : m_apVoltagesB; }
    const QList<NCommon::CLedWidget*>& lamps(int a_iBank) const { return a_iBank == 0 ? m_apLampsA : m_apLampsB; }

public slots:
    void evaluateVoltagesOfBankA(QVector<TFloat32> a_af32Voltages);
    void evaluateVoltagesOfBankB(QVector<TFloat32> a_af32Voltages);
    void evaluateIgnitionOutputsA(QVector<TOutputFlags> a_atIgnitionOutputsA);
    void evaluateIgnitionOutputsB(QVector<TOutputFlags> a_atIgnitionOutputsB);

protected:
    void evaluateBank(int a_iBank, const QVector<TOutputFlags>& a_raFlags) override;
    void layOutOutputs() override;
    void dropOutputs() override;

private:
    void showVoltages(int a_iBank, const QVector<TFloat32>& a_raVoltages);

    QList<QLCDNumber*> m_apVoltagesA;
    QList<QLCDNumber*> m_apVoltagesB;
    QList<NCommon::CLedWidget*> m_apLampsA;
    QList<NCommon::CLedWidget*> m_apLampsB;
};

class CMissfirePage : public CIgnitionOutputsBase
{
    Q_OBJECT

public:
    enum EKind
    {
        ePRIMARY_OPEN,
        eSECONDARY_OPEN,
        ePRIMARY_SHORT,
        eSECONDARY_SHORT,
        eKIND_COUNT
    };

    explicit CMissfirePage(QWidget* a_poParent);

    const QList<NCommon::CLedWidget*>& lamps(int a_iBank, EKind a_eKind) const { return m_aapLamps[a_iBank][a_eKind]; }

public slots:
    void evaluateIgnitionOutputsA(QVector<TOutputFlags> a_atIgnitionOutputsA);
    void evaluateIgnitionOutputsB(QVector<TOutputFlags> a_atIgnitionOutputsB);
    void onMisfireReset();

protected:
    void evaluateBank(int a_iBank, const QVector<TOutputFlags>& a_raFlags) override;
    void layOutOutputs() override;
    void dropOutputs() override;

private:
    QList<NCommon::CLedWidget*> m_aapLamps[2][eKIND_COUNT];
};

} // namespace NRYX
