#pragma once

#include "common/basepage.h"

namespace NChart {
class CLineChart;
}
namespace NCommon {
class CProgressBar;
class CToolButton;
} // namespace NCommon

namespace NVarnotek {

// The temperatures of one scanner recording on the SD card, all channels or one group as recorded.
class CTemperatureTrace : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CTemperatureTrace(QWidget* parent);
    ~CTemperatureTrace() override;

    // group -1: every channel; 0 and up: that group of the recording. False when the recording could not be read.
    bool loadRecording(const QString& folder, int group);

    NChart::CLineChart* chart() const { return m_poChart; }
    NCommon::CProgressBar* progress() const { return m_poProgress; }

private:
    NCommon::CProgressBar* m_poProgress;
    NChart::CLineChart* m_poChart = nullptr;
    NCommon::CToolButton* m_poZoomFit;
    NCommon::CToolButton* m_poZoomIn;
    NCommon::CToolButton* m_poZoomOut;
};

} // namespace NVarnotek
