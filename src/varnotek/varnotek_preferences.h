/*
 * Declares the setup menu and the handler that reacts to its signals, keeps one page or one
 * subpage handler on display, and works out where Back leads. The handler's slots are also
 * callable directly.
 */
#pragma once

#include "common/basemenu.h"
#include "common/menuhandler.h"

namespace NCommon {
class CSubpageHandler;
}
namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The scanner's setup menu: a button grid that only emits signals.
class CWidgetVarnotekPreferencesMenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CWidgetVarnotekPreferencesMenu(QWidget* parent);

signals:
    void evOpenThresholds();
    void evStoreCommand();
    void evStatusCommand();
    void evChannelOverview();
    void evGroupNames();
    void evChannelSetup();
    void evActivationSetup();
    void evSensorType();
};

// Owns what the setup menu shows and answers Back; the whole setup closes when the access level is reset.
class CVarnotekPreferencesSubmenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CVarnotekPreferencesSubmenuHandler(QWidget* parent);
    ~CVarnotekPreferencesSubmenuHandler() override;

    // Null while a subpage handler is on display; subpageHandler() is then the one that is set.
    QWidget* currentPage() const { return m_poPage; }
    bool isMenuShown() const { return m_bMenuShown; }

    NCommon::CSubpageHandler* subpageHandler() const { return m_poSubpageHandler; }

public slots:
    void onOpenSubMenu();
    void onBackButton() override;
    void onGroupNameSetting();
    void onChannelNameSetting();
    void onChannelSetting(int a_iChannelNumber);
    void onChannelSetting();
    void onStoreCommand();
    void onStatus();
    void onThresholds();
    void onActivationSetting();
    void onSensorType();
    void onAccessTimeout();

private:
    void closeShown();
    void showPage(QWidget* a_poPage);

    // The initializers matter: the constructor opens the menu, and closeShown() reads both
    // pointers before anything was assigned to them.
    QWidget* m_poPage = nullptr;
    bool m_bMenuShown = false;
    // Stays true while a channel opened from the names page is shown, so Back can tell that case
    // from a channel opened by the menu.
    bool m_bNamesShown = false;
    bool m_bChannelFromNames = false;
    NCommon::CSubpageHandler* m_poSubpageHandler = nullptr;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

} // namespace NVarnotek
