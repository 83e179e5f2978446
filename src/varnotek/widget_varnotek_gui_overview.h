#pragma once

#include "common/base/types.h"
#include "common/basepage.h"

#include <QVector>

class QGridLayout;
class QGroupBox;
class QLCDNumber;

namespace NCommon {
class CScopeThermo;
}
namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// Live temperatures of all channels or of one group: number, tag, value, unit and a bar coloured by the
// channel's limits. Enabled flags and limits are taken when the page is built.
class CWidgetVarnotekGuiOverview : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CWidgetVarnotekGuiOverview(QWidget* parent, TInt a_iGroup);
    ~CWidgetVarnotekGuiOverview() override;

    QLCDNumber* display(int a_iChannel) const { return m_apDisplays.value(a_iChannel); }
    NCommon::CScopeThermo* bar(int a_iChannel) const { return m_apBars.value(a_iChannel); }

public slots:
    void evaluateTemperatureValues(QVector<TFloat32> a_oValues);

private:
    void addChannelRows(TInt a_iGroup);

    QGroupBox* m_poGroupBox;
    QGridLayout* m_poGrid;
    QVector<QLCDNumber*> m_apDisplays;
    QVector<NCommon::CScopeThermo*> m_apBars;
    QVector<bool> m_abEnabled;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

} // namespace NVarnotek
