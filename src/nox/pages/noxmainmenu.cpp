/*
 * Builds the button menu of one engine and turns each click into a signal of the menu. The
 * constructor does all the work: it registers the icons, reads the engine's configuration once for
 * the sub-headline and the settings lock, then adds the buttons in two rows. No page is opened
 * here; a receiver of the signals decides what follows a click.
 */
#include "noxmainmenu.h"

#include "common/toolbutton.h"
#include "nox/noxtask.h"

#include <QGroupBox>

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initNoxPagesIcons()
{
    // Registers the icons explicitly, since a linker may drop the automatic registration of a
    // resource that sits in a static library.
    Q_INIT_RESOURCE(noxpagesicons);
}

namespace NNOX {

CNoxMainMenu::CNoxMainMenu(int a_iEngine, QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent), m_iEngine(a_iEngine)
{
    initNoxPagesIcons();
    setHeadline(tr("NOₓ Main Menu"));
    // The second tr() argument is a disambiguation, so the same source text can be translated
    // differently for the headline and for the help.
    buttonArea()->setWhatsThis(tr("NOₓ Main Menu", "WhatsThis"));
    const CNoxEngineConfig oConfig = CNOxTask::getInstance()->getEngineConfig(m_iEngine);
    setSubHeadline(oConfig.m_oName);

    NCommon::CToolButton* poButton = addButton(tr("Overview"), QStringLiteral(":/png/panel"));
    poButton->setWhatsThis(tr("Display of currently measured and calculated values.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evOverviewClicked);

    poButton = addButton(tr("History"), QStringLiteral(":/png/chart_line"));
    poButton->setWhatsThis(tr("Go to the History menu.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evHistoryClicked);

    poButton = addButton(tr("Log Book"), QStringLiteral(":/png/scroll_warning"));
    poButton->setWhatsThis(tr("Schows the log book.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evLogBookClicked);

    poButton = addButton(tr("Export"), QStringLiteral(":/png/copy"));
    poButton->setWhatsThis(tr("Copy recorded values to USB stick.\nGenerate a PDF-Report.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evExportClicked);

    newRow();

    // Kept as a member for preferencesButton(). The lock is decided once from the configuration
    // copy read above, so a serial number entered later does not enable this button object.
    m_poPreferences = addButton(tr("Preferences"), QStringLiteral(":/png/adjustments"));
    m_poPreferences->setWhatsThis(tr("Go to the setting page.", "WhatsThis"));
    // The settings stay locked until the engine has a serial number (carrier page).
    if (oConfig.m_oSerialNumber.isEmpty())
        m_poPreferences->setEnabled(false);
    else
        connect(m_poPreferences, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evPreferencesClicked);

    poButton = addButton(tr("Carrier"), QStringLiteral(":/png/adjustments"));
    poButton->setWhatsThis(
        tr("Dialog to enter the carrier information.\nAll engines share this information.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evCarrierClicked);

    poButton = addButton(tr("Sensor"), QStringLiteral(":/png/board_information"));
    poButton->setWhatsThis(tr("Go to NOx-Sensor page.", "WhatsThis"));
    connect(poButton, &NCommon::CToolButton::clicked, this, &CNoxMainMenu::evSensorClicked);

    addHelpButton(QStringLiteral("nox"));
}

CNoxMainMenu::~CNoxMainMenu() = default;

} // namespace NNOX
