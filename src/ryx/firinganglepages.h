#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QRadioButton;
class QScrollArea;
class QwtPlotMarker;

namespace NChart {
class CBarWinLostChart;
}

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// The firing-angle table and the drift bar chart.
class CFiringAngleFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CFiringAngleFactory(QWidget* a_poParent);
    NCommon::CAbstractSubpage* createPage() override;
};

class CWidgetFiringAnglePage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CWidgetFiringAnglePage(QWidget* a_poParent);

    bool isAbsolute() const { return m_bAbsolute; }
    const QList<QLCDNumber*>& displays(int a_iBank) const { return a_iBank == 0 ? m_apLcdsA : m_apLcdsB; }
    const QList<QLabel*>& units(int a_iBank) const { return a_iBank == 0 ? m_apUnitsA : m_apUnitsB; }

public slots:
    void evaluateAnglesOfBankA(const QVector<TFloat32>& a_raAngles);
    void evaluateAnglesOfBankB(const QVector<TFloat32>& a_raAngles);
    void popupAbsoluteRelative();
    void setAnglesAbsolute(bool a_bAbsolute);

protected:
    // The controller that comes back may have other outputs: the rows go with the loss and come with the return.
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void buildOutputs();
    void evaluateBank(int a_iBank, const QVector<TFloat32>& a_raAngles);

    bool m_bAbsolute = false;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    QScrollArea* m_poScrollArea;
    QGroupBox* m_poContent = nullptr;
    QGridLayout* m_poGrid = nullptr;
    QLabel* m_apHeaders[4];
    QList<QLabel*> m_apNames;
    QList<QLabel*> m_apUnitsA;
    QList<QLCDNumber*> m_apLcdsA;
    QList<QLabel*> m_apUnitsB;
    QList<QLCDNumber*> m_apLcdsB;
};

// Chooses absolute or relative firing angles; every click redraws the page at once.
class CAnglesPopup : public QDialog
{
    Q_OBJECT

public:
    CAnglesPopup(QWidget* a_poParent, bool a_bAbsolute);

    bool isAbsolute() const { return m_bAbsolute; }
    QRadioButton* absoluteButton() const { return m_poAbsolute; }
    QRadioButton* relativeButton() const { return m_poRelative; }

signals:
    void evAbsoluteEnabled(bool a_bAbsolute);

public slots:
    void onAbsolute();
    void onRelative();

private:
    QRadioButton* m_poAbsolute;
    QRadioButton* m_poRelative;
    bool m_bAbsolute = false;
};

// How far each output fires from the global timing point: bars grow from the baseline at that point.
class CAnglesBarChart : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CAnglesBarChart(QWidget* a_poParent);
    ~CAnglesBarChart() override;

    NChart::CBarWinLostChart* chart() const { return m_poChart; }
    TFloat32 globalTimingPoint() const { return m_f32GlobalTimingPoint; }
    const QVector<double>& barValues() const { return m_af64Values; }

public slots:
    void updateBankA(const QVector<TFloat32>& a_raAngles);
    void updateBankB(const QVector<TFloat32>& a_raAngles);
    void updateGlobalTimingPoint(TFloat32 a_f32GlobalTimingPoint);

protected:
    // The controller that comes back may have other outputs: the chart goes with the loss and comes with the return.
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    void buildChart();
    void updateBank(int a_iBank, const QVector<TFloat32>& a_raAngles);
    void setAxisFor(TFloat32 a_f32GlobalTimingPoint);

    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    NChart::CBarWinLostChart* m_poChart = nullptr;
    QwtPlotMarker* m_poMarker = nullptr;
    TFloat32 m_f32GlobalTimingPoint = 0.0f;
    QVector<double> m_af64Values;
    QVector<bool> m_abReceived;
    QVector<int> m_aiBarsA;
    QVector<int> m_aiBarsB;
};

} // namespace NRYX
