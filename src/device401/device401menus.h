/*
 * Declares the menu pages and handlers that lead from a device's main menu to its input, output
 * and preferences pages. The pages report a choice through signals without arguments, and the
 * handlers have a slot for each choice, so digitalInClicked() corresponds to onDigitalIn().
 * Preferences form a nested level: the main handler keeps a pointer to a second handler, which has
 * its own current page and its own onBackButton().
 */
#pragma once

#include "common/basemenu.h"
#include "common/menuhandler.h"

namespace NCommunication {
namespace NCANopen {
class CProfile401;
}
} // namespace NCommunication

namespace NDevice401 {

class CDevice401MainMenuPage : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    CDevice401MainMenuPage(NCommunication::NCANopen::CProfile401* a_poProfile, QWidget* a_poParent);

signals:
    void digitalInClicked();
    void digitalOutClicked();
    void analogInClicked();
    void analogOutClicked();
    void preferencesClicked();

public slots:
    // Help is a slot of the page itself, so the handlers need no slot for it.
    void onHelpClicked();
};

class CDevice401PreferencesMenuPage : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    CDevice401PreferencesMenuPage(NCommunication::NCANopen::CProfile401* a_poProfile, QWidget* a_poParent);

signals:
    void digitalInPreferencesClicked();
    void digitalOutPreferencesClicked();
    void analogInPreferencesClicked();
    void analogOutPreferencesClicked();
};

// The preferences menu of an I/O device and its four function pages.
class CDevice401PreferencesMenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    // The profile is passed in here, while the main menu handler's constructor takes only a parent
    // widget.
    CDevice401PreferencesMenuHandler(NCommunication::NCANopen::CProfile401* a_poProfile, QWidget* a_poParent);
    ~CDevice401PreferencesMenuHandler() override;
    QWidget* currentPage() const { return shownPage(); }

public slots:
    void onPreferencesMenu();
    void onDigitalInPreferences();
    void onDigitalOutPreferences();
    void onAnalogInPreferences();
    void onAnalogOutPreferences();
    void onBackButton() override;

private:
    void showPage(QWidget* a_poPage);

    NCommunication::NCANopen::CProfile401* m_poProfile;
    bool m_bMenuShown = true;
};

// The pages of the device chosen in the devices menu when it is a CiA 401, ZTarn or CiA 404 module. Without
// such a device the handler shows nothing and Back leaves.
class CDevice401MainMenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CDevice401MainMenuHandler(QWidget* a_poParent);
    ~CDevice401MainMenuHandler() override;
    QWidget* currentPage() const { return shownPage(); }
    CDevice401PreferencesMenuHandler* preferencesHandler() const { return m_poPreferences; }

public slots:
    void onMainMenu();
    void onDigitalIn();
    void onDigitalOut();
    void onAnalogIn();
    void onAnalogOut();
    void onPreferences();
    void onBackButton() override;

private:
    void closeCurrentPage();
    void showPage(QWidget* a_poPage);

    NCommunication::NCANopen::CProfile401* m_poProfile;
    bool m_bMainMenuShown = true;
    // Starts as null and preferencesHandler() returns it unchanged, so test the result before
    // using it.
    CDevice401PreferencesMenuHandler* m_poPreferences = nullptr;
};

} // namespace NDevice401
