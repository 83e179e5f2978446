#pragma once

#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/menuhandler.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QPointer>
#include <QVector>

namespace NCommon {
class CDeviceRequests;
}

namespace NChart {
class CDynamicLineChart;
class CLineChartParameter;
} // namespace NChart

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// The trends menu of an ignition controller; "High Voltages" only for controllers that measure them.
class CPlotSubmenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CPlotSubmenu(QWidget* a_poParent);

signals:
    void evOpenSpeedTrace();
    void evOpenAnglesTrend();
    void evOpenSecondaryVoltagesTrend();
};

// Live values of every output over the last two minutes, one curve per output. Each bank update adds a point to
// every curve; the curves of the other bank repeat their last value, and a curve starts at NaN (not drawn) until
// a value of its output arrives. A controller that comes back may have other outputs: the chart goes with the loss
// and is drawn anew for the controller that is back.
class CRyxLiveTrend : public NCommon::CBasePage
{
    Q_OBJECT

public:
    ~CRyxLiveTrend() override;

    NChart::CDynamicLineChart* chart() const { return m_poChart; }
    const QVector<double>& currentValues() const { return m_af64Current; }

public slots:
    void updateBankA(const QVector<TFloat32>& a_raValues);
    void updateBankB(const QVector<TFloat32>& a_raValues);

protected:
    CRyxLiveTrend(QWidget* a_poParent, const QString& a_oAxis, const QString& a_oHelp);
    // The chart for the layout the controller has now, starting from the values received so far.
    void build();
    // Draws the latest values of the page and follows the handler's.
    virtual void follow(NCommunication::NCANopen::IRyxCommunicationHandler* a_poHandler) = 0;
    void forgetDeviceValues() override;
    void readDeviceValues() override;

    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommon::CDeviceRequests* m_poRequests;

private:
    void updateBank(const QVector<TUint8>& a_raPositions, const QVector<int>& a_raCurves,
                    const QVector<TFloat32>& a_raValues);

    QString m_oAxis;
    QString m_oHelp;
    NChart::CDynamicLineChart* m_poChart = nullptr;
    QVector<double> m_af64Current;
    NCommunication::NCANopen::TOutputConfiguration m_oConfiguration;
    QVector<int> m_aiCurvesA;
    QVector<int> m_aiCurvesB;
};

// Scales from its values until the active schedule's timing limits are read, then fixed between the two limits (0 to
// 100 while neither schedule A nor B is active), widened to hold the values drawn and to a span of at least 10.
class CFiringAnglesTrend : public CRyxLiveTrend
{
    Q_OBJECT

public:
    explicit CFiringAnglesTrend(QWidget* a_poParent);

private:
    void follow(NCommunication::NCANopen::IRyxCommunicationHandler* a_poHandler) override;
    void fixScale(double a_f64First, double a_f64Second);
};

class CSecondaryVoltageTrend : public CRyxLiveTrend
{
    Q_OBJECT

public:
    explicit CSecondaryVoltageTrend(QWidget* a_poParent);

private:
    void follow(NCommunication::NCANopen::IRyxCommunicationHandler* a_poHandler) override;
};

// The trends menu and one trend page at a time; Back on a trend returns to the menu, Back on the menu leaves.
class CRyxPlotSubmenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CRyxPlotSubmenuHandler(QWidget* a_poParent);
    ~CRyxPlotSubmenuHandler() override;

    QWidget* currentWidget() const { return m_poWidget; }
    bool isInMenu() const { return m_bInMenu; }

public slots:
    void onOpenSubMenu();
    void onBackButton() override;
    void onOpenAnglesTrend();
    void onOpenVoltageTrend();

private:
    void showTrend(QWidget* a_poPage);

    QWidget* m_poWidget = nullptr;
    bool m_bInMenu = false;
};

} // namespace NRYX
