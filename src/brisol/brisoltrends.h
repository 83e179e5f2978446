#pragma once

#include "brisolcommon.h"

#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/menuhandler.h"

#include <QVector>

class QwtPlotMarker;

namespace NChart {
class CDynamicLineChart;
class CLineChart;
}
namespace NCommon {
class CProgressBar;
class CToolButton;
}

namespace NBrisol {

// The trend menu: knocking intensity or analog output.
class CBrisolTrendMenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CBrisolTrendMenu(QWidget* a_poParent);

signals:
    void evAnalogOutput();
    void evKnockingIntensity();
};

// Live knocking intensity: one curve per sensor (in the user's order) with the reduction and stop limits.
class CKnockingIntensityTrend : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CKnockingIntensityTrend(QWidget* a_poParent);
    ~CKnockingIntensityTrend() override;

    NChart::CDynamicLineChart* chart() const { return m_poChart; }
    int curveCount() const { return m_u8CurveCount; }
    double reductionMarker() const;
    double stopMarker() const;

public slots:
    void onIntensityUpdate(const QVector<double>& a_af64IntensityValues);
    void onReductionLimit(TFloat32 a_f32Limit);
    void onStopLimit(TFloat32 a_f32Limit);

private:
    CBrisolCommunicationHandler* m_poBrisol;
    NChart::CDynamicLineChart* m_poChart = nullptr;
    QwtPlotMarker* m_poReductionMarker = nullptr;
    QwtPlotMarker* m_poStopMarker = nullptr;
    quint8 m_u8CurveCount = 0;
    QVector<int> m_aiSensorOrder;
};

// Live analog output.
class CAnalogOutputTrend : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CAnalogOutputTrend(QWidget* a_poParent);
    NChart::CDynamicLineChart* chart() const { return m_poChart; }

public slots:
    void onAnalogOutputRefreshed(TFloat32 a_f32Output);

private:
    NChart::CDynamicLineChart* m_poChart = nullptr;
};

// The trend menu and one trend page at a time.
class CBrisolPlotSubmenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CBrisolPlotSubmenuHandler(QWidget* a_poParent);
    ~CBrisolPlotSubmenuHandler() override;
    QWidget* currentPage() const { return m_poWidget; }

public slots:
    void onBackButton() override;
    void onAnalogOutputTrendPage();
    void onKnockingIntensityTrendPage();

private:
    void showTrendMenu();
    void showPage(QWidget* a_poPage);

    QWidget* m_poWidget = nullptr;
    bool m_bMenuShown = false;
};

// Common ground of the two recorded-trace pages: header zoom buttons, marker, progress while loading.
class CBrisolTraceBase : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CBrisolTraceBase(QWidget* a_poParent);
    ~CBrisolTraceBase() override;

    NChart::CLineChart* chart() const { return m_poChart; }
    NCommon::CProgressBar* progress() const { return m_poProgress; }

protected:
    void createChart(bool a_bLegend, const QString& a_oTitle, const QString& a_oAxis, const QString& a_oHelp);
    void finish();
    int fail(const QString& a_oText);

    NCommon::CProgressBar* m_poProgress;
    NChart::CLineChart* m_poChart = nullptr;
    QwtPlotMarker* m_poMarker;
    NCommon::CToolButton* m_poZoomFit;
    NCommon::CToolButton* m_poZoomIn;
    NCommon::CToolButton* m_poZoomOut;
};

// A recorded knock controller's intensities, one curve per sensor.
class CKnockingIntensityTrace : public CBrisolTraceBase
{
    Q_OBJECT

public:
    explicit CKnockingIntensityTrace(QWidget* a_poParent) : CBrisolTraceBase(a_poParent) {}
    int loadRecording(const QString& a_oFolder);
};

// A recorded knock controller's analog output.
class CAnalogOutputTrace : public CBrisolTraceBase
{
    Q_OBJECT

public:
    explicit CAnalogOutputTrace(QWidget* a_poParent) : CBrisolTraceBase(a_poParent) {}
    int loadRecording(const QString& a_oFolder);
};

} // namespace NBrisol
