#pragma once

#include "common/basepage.h"

class QwtPlotMarker;

namespace NChart {
class CLineChart;
}
namespace NCommon {
class CProgressBar;
class CToolButton;
} // namespace NCommon

namespace NRYX {

// Common ground of the recorded ignition traces: zoom buttons in the header, progress while loading, the chart
// afterwards. A page loads one recording once; a new recording needs a new page.
class CRyxTraceBase : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CRyxTraceBase(QWidget* a_poParent, const QString& a_oZoomOutHelp);
    ~CRyxTraceBase() override;

    NChart::CLineChart* chart() const { return m_poChart; }
    NCommon::CProgressBar* progress() const { return m_poProgress; }
    // Every value the progress widget was given while loading, for tests of the page.
    const QVector<int>& progressSteps() const { return m_aiSteps; }

protected:
    void createChart(bool a_bLegend, qint16 a_i16Min, qint16 a_i16Max);
    void describeChart(const QString& a_oTitle, const QString& a_oAxis, const QString& a_oHelp);
    void setProgress(int a_iValue);
    bool finish();
    bool fail(const QString& a_oText);

    NCommon::CProgressBar* m_poProgress;
    NChart::CLineChart* m_poChart = nullptr;
    QwtPlotMarker* m_poMarker = nullptr;
    NCommon::CToolButton* m_poZoomFit;
    NCommon::CToolButton* m_poZoomIn;
    NCommon::CToolButton* m_poZoomOut;
    QVector<int> m_aiSteps;
};

// A recording's global timing point and the firing angle of every output.
class CFiringAnglesTrace : public CRyxTraceBase
{
    Q_OBJECT

public:
    explicit CFiringAnglesTrace(QWidget* a_poParent);
    bool loadRecording(const QString& a_oFolder);
};

// A recording's secondary voltage of every output.
class CSecondaryVoltageTrace : public CRyxTraceBase
{
    Q_OBJECT

public:
    explicit CSecondaryVoltageTrace(QWidget* a_poParent);
    bool loadRecording(const QString& a_oFolder);
};

// A recording's engine speed.
class CSpeedTrace : public CRyxTraceBase
{
    Q_OBJECT

public:
    explicit CSpeedTrace(QWidget* a_poParent);
    bool loadRecording(const QString& a_oFolder);
};

} // namespace NRYX
