/*
 * Builds the main and the preferences menu of a CANopen I/O device and moves between them and
 * their channel pages. A button click becomes a signal of the menu page, and a queued connection
 * takes it to the handler, which builds the next page and swaps it in. The main handler shows a
 * page of its own or owns a nested preferences handler that shows one. Each handler keeps a flag
 * telling whether its menu is up, and the Back button goes by it: from a channel page to the menu,
 * from the menu one level up.
 */
#include "device401menus.h"

#include "device401iopages.h"
#include "device401preferencespages.h"

#include "common/toolbutton.h"
#include "communication/CANopen/io/profile401.h"
#include "communication/devicemanager.h"
#include "config/model/arrangementhandler.h"

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initDevice401Icons()
{
    // Both menu pages call this before they name their icons, so it runs repeatedly; a resource
    // set already registered is not added again.
    Q_INIT_RESOURCE(device401icons);
}

namespace NDevice401 {

using NCommunication::NCANopen::CProfile401;

namespace {
// A button of a kind the device lacks is shown but does nothing.
template <class TPage, class TSignal>
void addChannelButton(TPage* a_poPage, const QString& a_oText, const QString& a_oIcon, const QString& a_oHelp,
                      bool a_bPresent, TSignal a_pSignal)
{
    // Connects signal to signal: the click is passed on as the page's own signal, so a handler
    // needs to know the page and not its buttons. Without the channel kind the connection is
    // simply left out.
    NCommon::CToolButton* poButton = a_poPage->addButton(a_oText, a_oIcon);
    poButton->setWhatsThis(a_oHelp);
    if (a_bPresent)
        QObject::connect(poButton, &QAbstractButton::clicked, a_poPage, a_pSignal);
}
} // namespace

// The counts are read once here, so the working buttons are settled for the life of the page.
// Without a profile a default-constructed TChannelCounts takes their place. Preferences does not
// depend on the counts and is connected in either case.
CDevice401MainMenuPage::CDevice401MainMenuPage(CProfile401* a_poProfile, QWidget* a_poParent)
    : NCommon::CBaseMenu(a_poParent)
{
    initDevice401Icons();
    setHeadline(tr("Main Menu"));
    setWhatsThis(tr("Device 401 Main Menu."));
    const NCommunication::NCANopen::TChannelCounts oCounts =
        a_poProfile != nullptr ? a_poProfile->getChannelCounts() : NCommunication::NCANopen::TChannelCounts();
    addChannelButton(this, tr("Digital In"), QStringLiteral(":/png/d_in"),
                     tr("Display digital input values.", "WhatsThis"), oCounts.m_u8DigitalInputs > 0,
                     &CDevice401MainMenuPage::digitalInClicked);
    addChannelButton(this, tr("Digital Out"), QStringLiteral(":/png/d_out"),
                     tr("Display digital output values.", "WhatsThis"), oCounts.m_u8DigitalOutputs > 0,
                     &CDevice401MainMenuPage::digitalOutClicked);
    addChannelButton(this, tr("Analog In"), QStringLiteral(":/png/a_in"),
                     tr("Display analog input values.", "WhatsThis"), oCounts.m_u8AnalogInputs > 0,
                     &CDevice401MainMenuPage::analogInClicked);
    addChannelButton(this, tr("Analog Out"), QStringLiteral(":/png/a_out"),
                     tr("Display analog output values.", "WhatsThis"), oCounts.m_u8AnalogOutputs > 0,
                     &CDevice401MainMenuPage::analogOutClicked);
    newRow();
    addChannelButton(this, tr("Preferences"), QStringLiteral(":/png/adjustments"),
                     tr("Go to the setting page.", "WhatsThis"), true, &CDevice401MainMenuPage::preferencesClicked);
    // The NOx product variant has a manual of its own.
    addHelpButton(NConfig::CArrangementHandler::instance().getArrangement() != 0 ? QStringLiteral("Quillorin")
                                                                                  : QStringLiteral("nox"));
    // The button is looked up by its object name; if none has this name, just the help text is
    // left out.
    if (auto* poHelp = findChild<QAbstractButton*>(QStringLiteral("poHelpButton")))
        poHelp->setWhatsThis(tr("Start a browser and read the user's manual.", "WhatsThis"));
}

void CDevice401MainMenuPage::onHelpClicked()
{
    evHelpClicked();
}

// Follows the same rule as the main menu: a channel kind with a count of 0 keeps its button but
// leads nowhere.
CDevice401PreferencesMenuPage::CDevice401PreferencesMenuPage(CProfile401* a_poProfile, QWidget* a_poParent)
    : NCommon::CBaseMenu(a_poParent)
{
    initDevice401Icons();
    setHeadline(tr("Preferences"));
    setWhatsThis(tr("Device 401 Setup"));
    const NCommunication::NCANopen::TChannelCounts oCounts =
        a_poProfile != nullptr ? a_poProfile->getChannelCounts() : NCommunication::NCANopen::TChannelCounts();
    addChannelButton(this, tr("Digital In"), QStringLiteral(":/png/d_in"),
                     tr("Preferences of digital inputs.", "WhatsThis"), oCounts.m_u8DigitalInputs > 0,
                     &CDevice401PreferencesMenuPage::digitalInPreferencesClicked);
    addChannelButton(this, tr("Digital Out"), QStringLiteral(":/png/d_out"),
                     tr("Preferences of digital outputs.", "WhatsThis"), oCounts.m_u8DigitalOutputs > 0,
                     &CDevice401PreferencesMenuPage::digitalOutPreferencesClicked);
    addChannelButton(this, tr("Analog In"), QStringLiteral(":/png/a_in"),
                     tr("Preferences of analog inputs.", "WhatsThis"), oCounts.m_u8AnalogInputs > 0,
                     &CDevice401PreferencesMenuPage::analogInPreferencesClicked);
    addChannelButton(this, tr("Analog Out"), QStringLiteral(":/png/a_out"),
                     tr("Preferences of analog outputs.", "WhatsThis"), oCounts.m_u8AnalogOutputs > 0,
                     &CDevice401PreferencesMenuPage::analogOutPreferencesClicked);
}

// ---- Preferences menu handler.

CDevice401PreferencesMenuHandler::CDevice401PreferencesMenuHandler(CProfile401* a_poProfile, QWidget* a_poParent)
    : NCommon::CMenuHandler(a_poParent), m_poProfile(a_poProfile)
{
    // The menu comes up during construction, so whoever creates the handler has nothing more to
    // call.
    onPreferencesMenu();
}

// CDevice401MainMenuHandler ends the preferences by deleting this handler, so the page it shows
// has to be closed here.
CDevice401PreferencesMenuHandler::~CDevice401PreferencesMenuHandler()
{
    closePage();
}

// Every channel page goes through here, because clearing the flag is what makes Back return to
// this menu instead of leaving it.
void CDevice401PreferencesMenuHandler::showPage(QWidget* a_poPage)
{
    m_bMenuShown = false;
    swapPage(a_poPage);
}

// Runs at construction and again when Back is pressed on a channel page. The old page is closed
// before the profile is tested, so without a profile no page of this handler stays up.
void CDevice401PreferencesMenuHandler::onPreferencesMenu()
{
    closePage();
    if (m_poProfile == nullptr)
        return;
    m_bMenuShown = true;
    auto* poPage = new CDevice401PreferencesMenuPage(m_poProfile, m_poPageParent);
    // Queued, like the three below: the slot replaces the very page whose button is still handling
    // the click, and so has to wait until the click has returned to the event loop.
    connect(poPage, &CDevice401PreferencesMenuPage::digitalInPreferencesClicked, this,
            &CDevice401PreferencesMenuHandler::onDigitalInPreferences, Qt::QueuedConnection);
    connect(poPage, &CDevice401PreferencesMenuPage::digitalOutPreferencesClicked, this,
            &CDevice401PreferencesMenuHandler::onDigitalOutPreferences, Qt::QueuedConnection);
    connect(poPage, &CDevice401PreferencesMenuPage::analogInPreferencesClicked, this,
            &CDevice401PreferencesMenuHandler::onAnalogInPreferences, Qt::QueuedConnection);
    connect(poPage, &CDevice401PreferencesMenuPage::analogOutPreferencesClicked, this,
            &CDevice401PreferencesMenuHandler::onAnalogOutPreferences, Qt::QueuedConnection);
    swapPage(poPage);
}

// The four slots differ just in the page they create; each reads the profile anew, so a page
// starts from the handler's current state.
void CDevice401PreferencesMenuHandler::onDigitalInPreferences()
{
    showPage(new CDevice401DigitalInputsPreferencesPage(m_poProfile, m_poPageParent));
}

void CDevice401PreferencesMenuHandler::onDigitalOutPreferences()
{
    showPage(new CDevice401DigitalOutputsPreferencesPage(m_poProfile, m_poPageParent));
}

void CDevice401PreferencesMenuHandler::onAnalogInPreferences()
{
    showPage(new CDevice401AnalogInputsPreferencesPage(m_poProfile, m_poPageParent));
}

void CDevice401PreferencesMenuHandler::onAnalogOutPreferences()
{
    showPage(new CDevice401AnalogOutputsPreferencesPage(m_poProfile, m_poPageParent));
}

// Two steps lead out of a preferences page: the first Back shows this menu again, the second emits
// evMoveOneLevelUp, which the main handler answers with its own menu.
void CDevice401PreferencesMenuHandler::onBackButton()
{
    if (m_bMenuShown)
        emit evMoveOneLevelUp();
    else
        onPreferencesMenu();
}

// ---- Main menu handler.

CDevice401MainMenuHandler::CDevice401MainMenuHandler(QWidget* a_poParent)
    : NCommon::CMenuHandler(a_poParent)
    , m_poProfile(qobject_cast<CProfile401*>(NCommunication::CDeviceManager::getInstance()->getMomentaryDevice()))
{
    // The momentary device is asked for once, above. No device, or one that is not a CProfile401,
    // makes the qobject_cast give null, and onMainMenu then leaves instead of showing a menu.
    onMainMenu();
}

CDevice401MainMenuHandler::~CDevice401MainMenuHandler()
{
    closeCurrentPage();
}

// Covers both states, a page of its own or a nested preferences handler; deleting a null pointer
// does nothing. The pointer must be cleared afterwards, as onBackButton tests it and a later call
// would delete it again.
void CDevice401MainMenuHandler::closeCurrentPage()
{
    closePage();
    delete m_poPreferences;
    m_poPreferences = nullptr;
}

// A preferences handler still open is deleted before the new page is swapped in, so that its page
// does not stay beside it.
void CDevice401MainMenuHandler::showPage(QWidget* a_poPage)
{
    m_bMainMenuShown = false;
    delete m_poPreferences;
    m_poPreferences = nullptr;
    swapPage(a_poPage);
}

// Reached from the constructor, from Back on a channel page and from the preferences handler on
// its way out, so it first clears whatever is showing.
void CDevice401MainMenuHandler::onMainMenu()
{
    closeCurrentPage();
    // Set before the profile is tested, so that Back leads one level up also when no menu could be
    // built.
    m_bMainMenuShown = true;
    // Without its module (removed meanwhile) the start menu comes instead.
    if (m_poProfile == nullptr) {
        // May run inside the constructor, when the creator cannot yet have connected to this
        // handler; a signal emitted right here would be lost.
        leaveLater();
        return;
    }
    auto* poPage = new CDevice401MainMenuPage(m_poProfile, m_poPageParent);
    // Queued for the same reason as in the preferences menu: the slot swaps out the page that
    // sends the signal.
    connect(poPage, &CDevice401MainMenuPage::digitalInClicked, this, &CDevice401MainMenuHandler::onDigitalIn,
            Qt::QueuedConnection);
    connect(poPage, &CDevice401MainMenuPage::digitalOutClicked, this, &CDevice401MainMenuHandler::onDigitalOut,
            Qt::QueuedConnection);
    connect(poPage, &CDevice401MainMenuPage::analogInClicked, this, &CDevice401MainMenuHandler::onAnalogIn,
            Qt::QueuedConnection);
    connect(poPage, &CDevice401MainMenuPage::analogOutClicked, this, &CDevice401MainMenuHandler::onAnalogOut,
            Qt::QueuedConnection);
    connect(poPage, &CDevice401MainMenuPage::preferencesClicked, this, &CDevice401MainMenuHandler::onPreferences,
            Qt::QueuedConnection);
    swapPage(poPage);
}

void CDevice401MainMenuHandler::onDigitalIn()
{
    showPage(new CDevice401DigitalInputsPage(m_poProfile, m_poPageParent));
}

// When this page or the analog outputs page is destroyed, its destructor asks for the output under
// test to be switched off, so leaving by Back needs no extra step here.
void CDevice401MainMenuHandler::onDigitalOut()
{
    showPage(new CDevice401DigitalOutputsPage(m_poProfile, m_poPageParent));
}

void CDevice401MainMenuHandler::onAnalogIn()
{
    showPage(new CDevice401AnalogInputsPage(m_poProfile, m_poPageParent));
}

void CDevice401MainMenuHandler::onAnalogOut()
{
    showPage(new CDevice401AnalogOutputsPage(m_poProfile, m_poPageParent));
}

void CDevice401MainMenuHandler::onPreferences()
{
    m_bMainMenuShown = false;
    // Held in a local first, because closeCurrentPage deletes whatever m_poPreferences points to;
    // assigned before that call, the new handler would be destroyed at once.
    auto* poPreferences = new CDevice401PreferencesMenuHandler(m_poProfile, m_poPageParent);
    closeCurrentPage();
    m_poPreferences = poPreferences;
    // Has to be queued: onMainMenu deletes m_poPreferences, the sender of this signal, which would
    // otherwise be destroyed while its own onBackButton is still running.
    connect(m_poPreferences, &NCommon::CMenuHandler::evMoveOneLevelUp, this, &CDevice401MainMenuHandler::onMainMenu,
            Qt::QueuedConnection);
}

// Three cases: the main menu leads one level up, a channel page leads back to the main menu, and
// with the preferences open nothing happens here. Back is then up to the nested handler's own
// onBackButton, which reports through evMoveOneLevelUp when it is done.
void CDevice401MainMenuHandler::onBackButton()
{
    if (m_bMainMenuShown)
        emit evMoveOneLevelUp();
    else if (m_poPreferences == nullptr)
        onMainMenu();
}

} // namespace NDevice401
