/*
 * Runs the screens of a knock controller: a main menu, an information page and the handler that
 * switches between them. The menu only emits signals; the handler turns each into a page, and
 * shows either one page or the plot submenu, closing the old one on every change. Its m_bMainMenu
 * flag and plot handler pointer decide what Back does. Slots that replace the sender are reached
 * through queued connections, so the sender has finished its signal before it goes.
 */
#include "brisol_gui_handler.h"

#include "brisol_preferences_page.h"
#include "brisolcommon.h"
#include "brisoltrends.h"
#include "widget_brisol_overview_page.h"
#include "widget_detonation.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"

#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initBrisolIcons()
{
    // Refers to the icon resource by name, which makes the linker keep it when it comes from a
    // static library. The menu's constructor calls this before it uses an icon path.
    Q_INIT_RESOURCE(brisolicons);
}

namespace NBrisol {

// ---- Main menu.

CWidgetBrisolMainmenu::CWidgetBrisolMainmenu(QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent)
{
    initBrisolIcons();
    setHeadline(tr("Main Menu"));
    // One row holds all that belongs to a button, including the signal its click is forwarded to,
    // so a new button needs a row here and a connection in CBrisolGuiHandler::onMainMenu.
    struct TButton
    {
        QString m_oText;
        const char* m_pcIcon;
        QString m_oHelp;
        void (CWidgetBrisolMainmenu::*m_pSignal)();
    };
    const TButton aButtons[] = {
        {tr("Overview"), ":/png/overview",
         tr("The most important operating data of the Brisol are summarized in this view."),
         &CWidgetBrisolMainmenu::evButtonOverviewClicked},
        {tr("Intensity"), ":/png/equalizer", tr("Open bar chart on current knocking intensity."),
         &CWidgetBrisolMainmenu::evButtonDetonationClicked},
        {tr("Trends"), ":/png/chart_line", tr("Open line charts on current knocking intensity."),
         &CWidgetBrisolMainmenu::evButtonTrendsClicked},
        {tr("Preferences"), ":/png/adjustments", tr("Change the settings of the Brisol."),
         &CWidgetBrisolMainmenu::evButtonSensorOrderClicked}};
    int iButton = 0;
    for (const TButton& roButton : aButtons) {
        // The counter is compared before it is raised: buttons 0 to 2 share the first row, and
        // button 3, Preferences, starts the second.
        if (iButton++ == 3)
            newRow();
        NCommon::CToolButton* poButton = addButton(roButton.m_oText, QString::fromLatin1(roButton.m_pcIcon));
        poButton->setWhatsThis(roButton.m_oHelp);
        connect(poButton, &QAbstractButton::clicked, this, roButton.m_pSignal);
    }
    // The menu's own help button knows the book; the GUI handler decides when it opens.
    addHelpButton(QStringLiteral("Brisol"));
    if (auto* poHelp = findChild<NCommon::CToolButton*>(QStringLiteral("poHelpButton"))) {
        // Without this disconnect a click would emit evHelpClicked directly and once more through
        // the handler's onHelpPage.
        disconnect(poHelp, &QAbstractButton::clicked, this, &NCommon::CBaseMenu::evHelpClicked);
        connect(poHelp, &QAbstractButton::clicked, this, &CWidgetBrisolMainmenu::evButtonHelpClicked);
    }
    // The information page is reached through the headline, so the controller's type can be looked up.
    connect(this, &NCommon::CBasePage::evHeadlineClicked, this, &CWidgetBrisolMainmenu::evOpenInfoPage);
}

// ---- Information page.

CBrisolInfoPage::CBrisolInfoPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE), m_poType(new QLineEdit), m_poSoftware(new QLineEdit),
      m_poHardware(new QLineEdit), m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Information"));
    auto* poContent = new QWidget;
    auto* poLayout = new QVBoxLayout(poContent);
    auto* poBox = new QGroupBox;
    auto* poGrid = new QGridLayout(poBox);
    poGrid->setColumnStretch(0, 4);
    poGrid->setColumnStretch(1, 7);
    poGrid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(tr("Device"))), 0, 0, 1, 4);
    poGrid->addWidget(new QLabel(tr("Type")), 1, 0);
    // The fields were created without a parent; adding them to the grid makes them children of the
    // box, which then owns them.
    poGrid->addWidget(m_poType, 1, 1);
    poGrid->addWidget(new QLabel(tr("Software")), 2, 0);
    poGrid->addWidget(m_poSoftware, 2, 1);
    poGrid->addWidget(new QLabel(tr("Hardware")), 3, 0);
    poGrid->addWidget(m_poHardware, 3, 1);
    m_poType->setReadOnly(true);
    poLayout->addWidget(poBox);
    poLayout->addStretch(5);
    addPageWidget(poContent);
    readDeviceValues();
}

void CBrisolInfoPage::forgetDeviceValues()
{
    // Cancelled before the fields are reset, so that the dashes stand until the next answer and
    // not for a request already given up.
    m_poRequests->cancel();
    for (QLineEdit* poField : {m_poType, m_poSoftware, m_poHardware})
        poField->setText(QStringLiteral("---"));
}

// The fields end in one of three ways: "Not Connected" without any request when there is no
// handler or its state is below 3, "not available" when the answer says nothing was read, or the
// values themselves. State 3 is enough here, whereas the main menu asks for more than 3 outside
// demo mode.
void CBrisolInfoPage::readDeviceValues()
{
    CBrisolCommunicationHandler* poHandler = momentaryKnockHandler("CBrisolInfoPage");
    if (poHandler == nullptr || poHandler->getState() < 3) {
        for (QLineEdit* poField : {m_poType, m_poSoftware, m_poHardware})
            poField->setText(tr("Not Connected"));
        return;
    }
    forgetDeviceValues();
    // The answer arrives through this callback, possibly after the function has returned; until
    // then the fields show the dashes set just before.
    askDeviceType(m_poRequests, poHandler, [this](const CBrisolCommunicationHandler::TDeviceTypeInfo& a_roInfo) {
        if (!a_roInfo.read) {
            for (QLineEdit* poField : {m_poType, m_poSoftware, m_poHardware})
                poField->setText(tr("not available"));
            return;
        }
        m_poType->setText(a_roInfo.typeText);
        m_poSoftware->setText(a_roInfo.firmwareVersion);
        m_poHardware->setText(a_roInfo.hardwareVersion);
    });
}

// ---- GUI handler.

CBrisolGuiHandler::CBrisolGuiHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent)
{
    // Shows the menu at once. Without a usable controller this already calls leaveLater while the
    // constructor is still running.
    onMainMenu();
}

CBrisolGuiHandler::~CBrisolGuiHandler()
{
    // The plot handler is made with the page parent and not with this object, so it is deleted
    // here explicitly.
    closePlotHandler();
    closePage();
}

void CBrisolGuiHandler::closePlotHandler()
{
    delete m_poPlotHandler;
    // onBackButton tests this pointer, so it must not keep pointing to the deleted handler.
    m_poPlotHandler = nullptr;
}

// The new page is already constructed when this is called, while the old one still exists;
// swapPage then puts it in place. Clearing the flag makes Back return to the main menu instead of
// leaving the section.
void CBrisolGuiHandler::showPage(QWidget* a_poPage)
{
    closePlotHandler();
    m_bMainMenu = false;
    swapPage(a_poPage);
}

void CBrisolGuiHandler::onMainMenu()
{
    // Set before the checks below, so that after an early return Back moves one level up and does
    // not try the menu again.
    m_bMainMenu = true;
    closePage();
    closePlotHandler();
    CBrisolCommunicationHandler* poHandler = momentaryKnockHandler("CBrisolGuiHandler::onMainMenu");
    // Without a verified controller (removed or lost meanwhile) the start menu comes instead.
    if (poHandler == nullptr) {
        leaveLater();
        return;
    }
    // Demo mode skips this check; otherwise state 3 or lower is logged and the section is left,
    // and only from state 4 on does the menu appear.
    if (!NConfig::CSystemConfiguration::instance()->isDemoMode() && poHandler->getState() <= 3) {
        qCritical() << "CBrisolGuiHandler::onMainMenu    This should not be possiple";
        leaveLater();
        return;
    }
    auto* poMenu = new CWidgetBrisolMainmenu(m_poPageParent);
    connect(poMenu, &CWidgetBrisolMainmenu::evButtonOverviewClicked, this, &CBrisolGuiHandler::onOverviewPage,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetBrisolMainmenu::evButtonDetonationClicked, this, &CBrisolGuiHandler::onDetonationPage,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetBrisolMainmenu::evButtonTrendsClicked, this, &CBrisolGuiHandler::onTrends,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetBrisolMainmenu::evButtonSensorOrderClicked, this, &CBrisolGuiHandler::onPreferences,
            Qt::QueuedConnection);
    // The menu is deleted by the page these open: queued as well.
    connect(poMenu, &CWidgetBrisolMainmenu::evOpenInfoPage, this, &CBrisolGuiHandler::onInfoPage,
            Qt::QueuedConnection);
    // A direct connection will do here, since opening the help does not replace the menu.
    connect(poMenu, &CWidgetBrisolMainmenu::evButtonHelpClicked, this, &CBrisolGuiHandler::onHelpPage);
    poMenu->setWindowFlags(poMenu->windowFlags() | Qt::FramelessWindowHint);
    swapPage(poMenu);
}

void CBrisolGuiHandler::onOverviewPage()
{
    showPage(new CWidgetBrisolOverviewPage(m_poPageParent));
}

void CBrisolGuiHandler::onDetonationPage()
{
    showPage(new CWidgetDetonation(m_poPageParent));
}

void CBrisolGuiHandler::onPreferences()
{
    // Asked before the page is built: a cancelled PIN prompt leaves the menu and the flag
    // untouched.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    auto* poPage = new CBrisolPreferencesPage(m_poPageParent);
    poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
    showPage(poPage);
}

void CBrisolGuiHandler::onInfoPage()
{
    auto* poPage = new CBrisolInfoPage(m_poPageParent);
    poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
    showPage(poPage);
}

// The plot handler brings its own pages, so the current page is closed and none is put in its
// place through showPage. An existing plot handler is deleted before the pointer is overwritten.
// The way back is queued because onMainMenu deletes the handler that sent the signal.
void CBrisolGuiHandler::onTrends()
{
    m_bMainMenu = false;
    closePage();
    closePlotHandler();
    m_poPlotHandler = new CBrisolPlotSubmenuHandler(m_poPageParent);
    connect(m_poPlotHandler, &CBrisolPlotSubmenuHandler::evMoveOneLevelUp, this, &CBrisolGuiHandler::onMainMenu,
            Qt::QueuedConnection);
}

void CBrisolGuiHandler::onBackButton()
{
    if (m_bMainMenu) {
        emit evMoveOneLevelUp();
        return;
    }
    // While the trends are open this handler does nothing on Back; the return to the menu comes
    // through the plot handler's evMoveOneLevelUp.
    if (m_poPlotHandler != nullptr)
        return;
    onMainMenu();
}

// When the page shown is not a menu, the cast gives null and nothing happens.
void CBrisolGuiHandler::onHelpPage()
{
    // Opens the book "Brisol" at "index.htm" through the help opener the help browser installed.
    if (auto* poMenu = qobject_cast<NCommon::CBaseMenu*>(shownPage()))
        poMenu->evHelpClicked();
}

} // namespace NBrisol
