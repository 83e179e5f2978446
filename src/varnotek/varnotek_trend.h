#pragma once

#include "common/base/types.h"
#include "common/basepage.h"

#include <QList>
#include <QVector>

class QwtPlot;

namespace NChart {
class CDynamicLineChart;
}
namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The live curves of a group's enabled channels over the last ten minutes.
class CVarnotekTrend : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CVarnotekTrend(QWidget* parent, TInt a_iGroup);
    ~CVarnotekTrend() override;

    const QList<int>& channels() const { return m_oChannels; }
    NChart::CDynamicLineChart* chart() const { return m_poChart; }

public slots:
    void updateValues(QVector<TFloat32> a_oChannels);

private:
    NChart::CDynamicLineChart* m_poChart = nullptr;
    QList<int> m_oChannels;
    QVector<double> m_adSamples;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

// A group's enabled channels as bars from the group average to each channel's temperature.
class CVarnotekGroupAverage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CVarnotekGroupAverage(QWidget* parent, TInt a_iGroup);
    ~CVarnotekGroupAverage() override;

    const QList<int>& channels() const { return m_oChannels; }
    double average() const { return m_dAverage; }
    const QVector<double>& barValues() const { return m_adValues; }
    QwtPlot* chart() const;

public slots:
    void updateTemperatureValues(QVector<TFloat32> a_Channels);

private:
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    class CChart;
    CChart* m_poChart = nullptr;
    QList<int> m_oChannels;
    QVector<double> m_adValues;
    double m_dAverage = 0.0;
};

// The enabled member channels of a group, in member order; every enabled channel for a negative group.
QList<int> enabledChannels(const NCommunication::NCANopen::CTervamicVarnotek* a_poVarnotek, TInt a_iGroup);

} // namespace NVarnotek
