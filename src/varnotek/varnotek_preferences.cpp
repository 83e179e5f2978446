/*
 * Builds the scanner's setup menu and swaps the pages reached from it, one at a time. A button
 * click becomes a menu signal, the signal is queued to a slot of the handler, and that slot
 * deletes what is on display as the next page or subpage handler takes its place. Three flags set
 * along the way tell Back whether to return to the names page, to the menu, or to leave the setup.
 * Storing the configuration opens no page: it sends a request whose answer may arrive after the
 * handler is gone.
 */
#include "varnotek_preferences.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "varnotek_channel_preferences.h"
#include "threshold_pages.h"
#include "varnotek_activation.h"
#include "varnotek_names.h"
#include "varnotek_sensor_types.h"
#include "varnotek_status.h"
#include "varnotekdevice.h"

#include "communication/CANopen/varnotek/tervamicvarnotek.h"

#include <QCoreApplication>
#include <QPointer>

namespace NVarnotek {

namespace {
// The store command's answer outlives the setup: the user may leave it before the scanner has answered.
NCommon::CDeviceRequests* storeRequests()
{
    // The application is the parent, so the object survives the menu handler that asked for it.
    // QPointer turns null when the object is destroyed, and the next call then makes a new one
    // instead of returning a dangling pointer.
    static QPointer<NCommon::CDeviceRequests> s_poRequests;
    if (!s_poRequests)
        s_poRequests = new NCommon::CDeviceRequests(QCoreApplication::instance());
    return s_poRequests;
}

template <class TSignal>
void addMenuButton(CWidgetVarnotekPreferencesMenu* a_poMenu, const QString& a_oText, const char* a_pcIcon,
                   const QString& a_oHelp, TSignal a_pSignal)
{
    NCommon::CToolButton* poButton = a_poMenu->addButton(a_oText, QString::fromLatin1(a_pcIcon));
    poButton->setWhatsThis(a_oHelp);
    // The menu is the receiver and one of its own signals stands in for the slot, so the click is
    // re-emitted as that signal. The bool carried by clicked is dropped, as the menu's signals
    // take no argument.
    QObject::connect(poButton, &QAbstractButton::clicked, a_poMenu, a_pSignal);
}
} // namespace

// The second argument of tr() is part of the key under which a translation is looked up, so it has
// to match the translation files just as the text does.
CWidgetVarnotekPreferencesMenu::CWidgetVarnotekPreferencesMenu(QWidget* parent) : NCommon::CBaseMenu(parent)
{
    initIcons();
    setHeadline(tr("Preferences"));
    addMenuButton(this, tr("Names"), ":/png/edit", tr("Setup channel tags and names.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evChannelOverview);
    addMenuButton(this, tr("Groups"), ":/png/edit", tr("Setup group names.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evGroupNames);
    addMenuButton(this, tr("Channels"), ":/png/preferences", tr("Start the individual channel setup.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evChannelSetup);
    newRow();
    addMenuButton(this, tr("Type"), ":/png/thermo", tr("Joint modification of thermocouple type.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evSensorType);
    addMenuButton(this, tr("Activation"), ":/png/preferences",
                  tr("Change whether channels are active, are using the binary outputs and belongs to which group.",
                     "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evActivationSetup);
    addMenuButton(this, tr("Thresholds"), ":/png/threshold",
                  tr("Change threshold temperatures for this Temperature Couple Scanner as bulk.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evOpenThresholds);
    newRow();
    addMenuButton(this, tr("Internal Status"), ":/png/gears", tr("Varnotek internal status.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evStatusCommand);
    addMenuButton(this, tr("Store Setup"), ":/png/store",
                  tr("Send store command to save current configuration persistently in the device.", "WhatsThis"),
                  &CWidgetVarnotekPreferencesMenu::evStoreCommand);
}

// The menu opens from the constructor, so there is a page as soon as the handler exists. The
// scanner pointer may be null; the menu still opens then, and onStoreCommand tests it before use.
CVarnotekPreferencesSubmenuHandler::CVarnotekPreferencesSubmenuHandler(QWidget* parent)
    : NCommon::CMenuHandler(parent), m_poVarnotek(momentaryScanner("CVarnotekPreferencesSubmenuHandler"))
{
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &CVarnotekPreferencesSubmenuHandler::onAccessTimeout);
    onOpenSubMenu();
}

// Pages are built with m_poPageParent as parent, not this handler, so the handler has to delete
// what it shows itself.
CVarnotekPreferencesSubmenuHandler::~CVarnotekPreferencesSubmenuHandler()
{
    closeShown();
}

// Deletes at once rather than through deleteLater(). A slot that gets here from a signal of the
// shown page must therefore be connected queued, or the page would be destroyed while still
// emitting.
void CVarnotekPreferencesSubmenuHandler::closeShown()
{
    if (m_poPage != nullptr) {
        m_poPage->hide();
        delete m_poPage;
        // Cleared so that a later call does not delete the page twice, and so that currentPage()
        // gives null while a subpage handler is on display.
        m_poPage = nullptr;
    }
    delete m_poSubpageHandler;
    m_poSubpageHandler = nullptr;
}

// Takes ownership of a new page; it must not be the one already shown, which closeShown() deletes.
// All three flags are cleared, so a caller that needs one sets it afterwards.
void CVarnotekPreferencesSubmenuHandler::showPage(QWidget* a_poPage)
{
    m_bMenuShown = false;
    m_bNamesShown = false;
    m_bChannelFromNames = false;
    closeShown();
    a_poPage->show();
    m_poPage = a_poPage;
}

void CVarnotekPreferencesSubmenuHandler::onGroupNameSetting()
{
    showPage(new CVarnotekGroupNames(m_poPageParent));
}

void CVarnotekPreferencesSubmenuHandler::onChannelNameSetting()
{
    auto* poPage = new CVarnotekChannelNames(m_poPageParent);
    connect(poPage, &CVarnotekChannelNames::evConfiguration, this,
            qOverload<int>(&CVarnotekPreferencesSubmenuHandler::onChannelSetting), Qt::QueuedConnection);
    showPage(poPage);
    // Has to follow showPage(), which has just cleared it.
    m_bNamesShown = true;
    m_bChannelFromNames = false;
}

// Leaves m_bNamesShown as it was: still true when a channel was picked on the names page, false
// when the other overload made the call. Back needs both flags true to return to the names.
void CVarnotekPreferencesSubmenuHandler::onChannelSetting(int a_iChannelNumber)
{
    m_bMenuShown = false;
    m_bChannelFromNames = true;
    closeShown();
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CChannelPreferencesFactory(m_poPageParent, a_iChannelNumber));
}

// The way in from the menu: starts at channel 0 and clears m_bNamesShown first, so Back leads to
// the menu although the call below sets m_bChannelFromNames.
void CVarnotekPreferencesSubmenuHandler::onChannelSetting()
{
    m_bNamesShown = false;
    onChannelSetting(0);
}

// The two names flags are not touched: the menu cleared them when it opened, so Back from here
// reopens the menu.
void CVarnotekPreferencesSubmenuHandler::onThresholds()
{
    m_bMenuShown = false;
    closeShown();
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CThresholdFactory(m_poPageParent));
}

void CVarnotekPreferencesSubmenuHandler::onActivationSetting()
{
    m_bMenuShown = false;
    closeShown();
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CActivationFactory(m_poPageParent));
}

void CVarnotekPreferencesSubmenuHandler::onSensorType()
{
    showPage(new CVarnotekSensorTypes(m_poPageParent));
}

void CVarnotekPreferencesSubmenuHandler::onStatus()
{
    m_bMenuShown = false;
    closeShown();
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CStatusPageFactory(m_poPageParent));
}

// Does not go through showPage(), which would reset m_bMenuShown. The connections are queued
// because most of these slots delete the menu whose button is still handling its click.
void CVarnotekPreferencesSubmenuHandler::onOpenSubMenu()
{
    auto* poMenu = new CWidgetVarnotekPreferencesMenu(m_poPageParent);
    m_bMenuShown = true;
    m_bNamesShown = false;
    m_bChannelFromNames = false;
    closeShown();
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evStoreCommand, this,
            &CVarnotekPreferencesSubmenuHandler::onStoreCommand, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evChannelOverview, this,
            &CVarnotekPreferencesSubmenuHandler::onChannelNameSetting, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evGroupNames, this,
            &CVarnotekPreferencesSubmenuHandler::onGroupNameSetting, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evSensorType, this,
            &CVarnotekPreferencesSubmenuHandler::onSensorType, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evActivationSetup, this,
            &CVarnotekPreferencesSubmenuHandler::onActivationSetting, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evOpenThresholds, this,
            &CVarnotekPreferencesSubmenuHandler::onThresholds, Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evChannelSetup, this,
            qOverload<>(&CVarnotekPreferencesSubmenuHandler::onChannelSetting), Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekPreferencesMenu::evStatusCommand, this, &CVarnotekPreferencesSubmenuHandler::onStatus,
            Qt::QueuedConnection);
    poMenu->show();
    m_poPage = poMenu;
}

// From the names page into channel 5, the first Back reopens the names, the second finds
// m_bChannelFromNames false and opens the menu, and the third leaves the setup.
void CVarnotekPreferencesSubmenuHandler::onBackButton()
{
    if (m_bMenuShown)
        emit evMoveOneLevelUp();
    else if (m_bNamesShown && m_bChannelFromNames)
        onChannelNameSetting();
    else
        onOpenSubMenu();
}

void CVarnotekPreferencesSubmenuHandler::onStoreCommand()
{
    // The store answers what the screen showed as the user began: the menu may be open while the scanner is lost.
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    // One store at a time: a press while the scanner has not answered the last one is not asked again.
    if (m_poVarnotek == nullptr || storeRequests()->isBusy()
        || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    if (!CMessageBox::question(tr("The configuration will be stored permanently in the device.")))
        return;
    // The local copy lets the request capture the scanner alone and not this handler, which may be
    // deleted before the answer comes.
    NCommunication::NCANopen::CTervamicVarnotek* poScanner = m_poVarnotek;
    // Named so that it lives until the slot returns, across the request() below; a temporary would
    // be gone before that call.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(u64Decided);
    // A device that could not store is told, never passed over.
    storeRequests()->request<bool>(
        static_cast<NCommunication::NCANopen::IManagedCanDevice*>(poScanner),
        [poScanner] { return poScanner->storeConfiguration(); },
        [](const bool& a_rbStored) {
            if (!a_rbStored)
                CMessageBox::warning(tr("The device could not store its configuration."));
        });
}

// Emits the same signal as Back on the menu, whatever page is open.
void CVarnotekPreferencesSubmenuHandler::onAccessTimeout()
{
    // The setup leaves with the access level: back to the scanner's main menu.
    emit evMoveOneLevelUp();
}

} // namespace NVarnotek
