#pragma once

#include "common/basemenu.h"

class QSignalMapper;

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The scanner's main menu: the overview, per populated group its overview, trend and (when marked) average,
// the setup menu and the manual.
class CWidgetVarnotekMainmenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CWidgetVarnotekMainmenu(QWidget* parent);
    ~CWidgetVarnotekMainmenu() override;

signals:
    void evBtnOverview();
    void evBtnPreferences();
    void evBtnHelp();
    void evButtonTrendGroup(int a_GroupIndex);
    void evButtonOverviewGroup(int a_GroupIndex);
    void evButtonAverageGroup(int a_GroupIndex);

private:
    QSignalMapper* m_poTrendMapper;
    QSignalMapper* m_poOverviewMapper;
    QSignalMapper* m_poAverageMapper;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

} // namespace NVarnotek
