#pragma once

#include "common/basemenu.h"

namespace NCommon {
class CToolButton;
}

namespace NNOX {

// The NOx main menu of one engine: overview, history, logbook, export, settings, carrier and sensor.
class CNoxMainMenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    CNoxMainMenu(int a_iEngine, QWidget* a_poParent);
    ~CNoxMainMenu() override;

    int engine() const { return m_iEngine; }
    NCommon::CToolButton* preferencesButton() const { return m_poPreferences; }

signals:
    void evOverviewClicked();
    void evSensorClicked();
    void evHistoryClicked();
    void evLogBookClicked();
    void evCarrierClicked();
    void evExportClicked();
    void evPreferencesClicked();

private:
    int m_iEngine;
    NCommon::CToolButton* m_poPreferences = nullptr;
};

} // namespace NNOX
