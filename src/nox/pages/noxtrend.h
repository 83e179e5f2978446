#pragma once

#include "common/abstractsubpage.h"
#include "nox/core/noxconfig.h"

#include <QVector>

namespace NChart {
class CDynamicLineChart;
}

namespace NNOX {

struct TNoxEngineData;

// The last ten minutes of one engine's NOx values, O2, temperatures and mode input as a scrolling chart, filled
// from the task's short history when it opens. The curve choice is shared by every trend page of the run.
class CNOxTrend : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr int m_iCURVE_COUNT = 7;

    CNOxTrend(int a_iEngine, QWidget* a_poParent);
    ~CNOxTrend() override;

    NChart::CDynamicLineChart* chart() const { return m_poChart; }
    // The seven curve values of a live record, in curve order.
    static QVector<double> values(const TNoxEngineData& a_roData);
    static QString modeCurveName(int a_iMode);
    static const QVector<bool>& shown() { return m_Show; }

public slots:
    void onUpdate();

private:
    void createChart();
    void loadHistory();
    void addRecord(const TNoxEngineData& a_roData);

    static QVector<bool> m_Show;

    int m_iEngine;
    CNoxEngineConfig m_oConfig;
    NChart::CDynamicLineChart* m_poChart = nullptr;
};

} // namespace NNOX
