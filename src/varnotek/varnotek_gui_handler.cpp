/*
 * Switches between a scanner's main menu, its data pages and its preferences submenu. The page
 * slots build a widget and pass it to showPage, while the main menu and the submenu first empty
 * the screen through clearPage. m_bMainMenu and m_poPreferences record what is on show, and the
 * back button decides by them.
 */
#include "varnotek_gui_handler.h"

#include "access/level/accesslevel.h"
#include "config/systemconfiguration.h"
#include "varnotek_preferences.h"
#include "varnotek_trend.h"
#include "varnotekdevice.h"
#include "widget_varnotek_gui_overview.h"
#include "widget_varnotek_mainmenu.h"

#include <QDebug>

namespace NVarnotek {

using NCommunication::NCANopen::CNode;

CVarnotekGuiHandler::CVarnotekGuiHandler(QWidget* parent)
    : NCommon::CMenuHandler(parent), m_poVarnotek(momentaryScanner("CVarnotekGuiHandler"))
{
    onMainMenu();
}

CVarnotekGuiHandler::~CVarnotekGuiHandler()
{
    clearPage();
}

// The pointer is set to null because onBackButton tests it and the next call deletes it again;
// deleting null does nothing.
void CVarnotekGuiHandler::clearPage()
{
    closePage();
    delete m_poPreferences;
    m_poPreferences = nullptr;
}

void CVarnotekGuiHandler::showPage(QWidget* a_poPage)
{
    m_bMainMenu = false;
    delete m_poPreferences;
    m_poPreferences = nullptr;
    swapPage(a_poPage);
}

void CVarnotekGuiHandler::onMainMenu()
{
    m_bMainMenu = true;
    // Cleared before the check below, so no old page is left standing when the handler leaves.
    clearPage();
    const bool bDemo = singlton_SystemConfig != nullptr && singlton_SystemConfig->isDemoMode();
    // Without a verified identity there is nothing to show (a foreign device answers at this node, or the scanner
    // was lost meanwhile): the start menu comes instead.
    if (m_poVarnotek == nullptr || (!bDemo && m_poVarnotek->getState() <= CNode::eStep_Verify)) {
        qCritical() << "CVarnotekGuiHandler::onMainMenu    This should not be possiple";
        leaveLater();
        return;
    }
    auto* poMenu = new CWidgetVarnotekMainmenu(m_poPageParent);
    // Queued, because these slots replace the menu that is sending the signal; it has to finish
    // its own handling first. Help below replaces nothing and is connected directly.
    connect(poMenu, &CWidgetVarnotekMainmenu::evBtnOverview, this, qOverload<>(&CVarnotekGuiHandler::onOverviewPage),
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekMainmenu::evBtnPreferences, this, &CVarnotekGuiHandler::onPreferences,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekMainmenu::evButtonTrendGroup, this, &CVarnotekGuiHandler::onTrendPage,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekMainmenu::evButtonOverviewGroup, this,
            qOverload<int>(&CVarnotekGuiHandler::onOverviewPage), Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekMainmenu::evButtonAverageGroup, this, &CVarnotekGuiHandler::onAveragedPage,
            Qt::QueuedConnection);
    connect(poMenu, &CWidgetVarnotekMainmenu::evBtnHelp, this, &CVarnotekGuiHandler::onHelpPage);
    swapPage(poMenu);
}

void CVarnotekGuiHandler::onOverviewPage()
{
    showPage(new CWidgetVarnotekGuiOverview(m_poPageParent, -1));
}

void CVarnotekGuiHandler::onOverviewPage(int a_iGroupIndex)
{
    showPage(new CWidgetVarnotekGuiOverview(m_poPageParent, a_iGroupIndex));
}

void CVarnotekGuiHandler::onTrendPage(int a_iGroupIndex)
{
    showPage(new CVarnotekTrend(m_poPageParent, a_iGroupIndex));
}

void CVarnotekGuiHandler::onAveragedPage(int a_iGroupIndex)
{
    showPage(new CVarnotekGroupAverage(m_poPageParent, a_iGroupIndex));
}

// With the submenu open this does nothing; going back then comes from the submenu's
// evMoveOneLevelUp, connected in onPreferences.
void CVarnotekGuiHandler::onBackButton()
{
    if (m_bMainMenu)
        emit evMoveOneLevelUp();
    else if (m_poPreferences == nullptr)
        onMainMenu();
}

// A refused access level returns before anything is touched, so the present page stays.
void CVarnotekGuiHandler::onPreferences()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(1))
        return;
    m_bMainMenu = false;
    auto* poPreferences = new CVarnotekPreferencesSubmenuHandler(m_poPageParent);
    clearPage();
    // Stored after clearPage, which deletes whatever m_poPreferences points to and would otherwise
    // destroy the new handler. The connection below is queued because onMainMenu deletes the
    // sender.
    m_poPreferences = poPreferences;
    connect(poPreferences, &NCommon::CMenuHandler::evMoveOneLevelUp, this, &CVarnotekGuiHandler::onMainMenu,
            Qt::QueuedConnection);
}

void CVarnotekGuiHandler::onHelpPage()
{
    // The menu's help button has opened the book "Varnotek" already; the page on show stays.
}

} // namespace NVarnotek
