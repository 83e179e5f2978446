/*
 * Leads the user through the NOx pages of one engine, with either the menu, a single page or the
 * overview's subpage handler open. The menu's signals arrive in slots that build the chosen page
 * and pass it to showPage(), which removes the one before. The overview goes another way and is
 * kept in m_poSubpageHandler. m_bMenuShown decides whether the back button returns to the menu or
 * leaves this handler.
 */
#include "noxmainhandler.h"

#include "access/level/accesslevel.h"
#include "common/subpagehandler.h"
#include "noxcarierpage.h"
#include "noxconfigpage.h"
#include "noxmainmenu.h"
#include "noxoverviewpage.h"
#include "noxsensorpage.h"
#include "nox/noxtask.h"

#include <QDebug>

namespace NNOX {

namespace {
// Created on first use, so a builder can be registered at any time, even during static
// initialisation. It is empty until then.
CNOxMainHandler::TLogbookPageBuilder& logbookBuilder()
{
    static CNOxMainHandler::TLogbookPageBuilder s_oBuilder;
    return s_oBuilder;
}
} // namespace

// The builder is shared by all handlers and is looked up at each opening of the logbook; an empty
// one makes the logbook unavailable.
void CNOxMainHandler::setLogbookPageBuilder(const TLogbookPageBuilder& a_roBuilder)
{
    logbookBuilder() = a_roBuilder;
}

// Returns nullptr for an unsupported engine, so the caller must check the result.
CNOxMainHandler* CNOxMainHandler::create(int a_iEngine, QWidget* a_poParent)
{
    if (!isEngineSupported(a_iEngine)) {
        qWarning() << "CNOxMainHandler: no NOx pages for engine" << a_iEngine;
        return nullptr;
    }
    return new CNOxMainHandler(a_iEngine, a_poParent);
}

CNOxMainHandler::CNOxMainHandler(int a_iEngine, QWidget* a_poParent)
    : NCommon::CMenuHandler(a_poParent), m_iEngine(a_iEngine)
{
    onMainMenu();
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &CNOxMainHandler::onAccessTimeout);
}

CNOxMainHandler::~CNOxMainHandler()
{
    // The pages are created with m_poPageParent as parent, not this handler, and so would outlive
    // it.
    closeCurrentPage();
}

// Deletes whatever is open and does nothing if nothing is. Each member is cleared before the
// delete, so a call arriving during destruction finds no half-destroyed object. The delete is
// immediate, so a page must not reach this directly from its own signal.
void CNOxMainHandler::closeCurrentPage()
{
    if (m_poPage) {
        QWidget* poPage = m_poPage;
        m_poPage = nullptr;
        poPage->hide();
        delete poPage;
    }
    if (m_poSubpageHandler) {
        NCommon::CSubpageHandler* poHandler = m_poSubpageHandler;
        m_poSubpageHandler = nullptr;
        delete poHandler;
    }
}

// Takes over the page, which closeCurrentPage() later deletes. The new page is already built when
// the old one goes, so both exist for a moment.
void CNOxMainHandler::showPage(QWidget* a_poNewPage)
{
    m_bMenuShown = false;
    closeCurrentPage();
    a_poNewPage->show();
    m_poPage = a_poNewPage;
}

void CNOxMainHandler::onMainMenu()
{
    closeCurrentPage();
    m_bMenuShown = true;
    auto* poMenu = new CNoxMainMenu(m_iEngine, m_poPageParent);
    // Each of these deletes the menu whose button was pressed: delivered once the press has returned.
    connect(poMenu, &CNoxMainMenu::evOverviewClicked, this, &CNOxMainHandler::onOverview, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evSensorClicked, this, &CNOxMainHandler::onSensorView, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evHistoryClicked, this, &CNOxMainHandler::onHistory, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evLogBookClicked, this, &CNOxMainHandler::onLogBook, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evCarrierClicked, this, &CNOxMainHandler::onCarrierInfos, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evExportClicked, this, &CNOxMainHandler::onExport, Qt::QueuedConnection);
    connect(poMenu, &CNoxMainMenu::evPreferencesClicked, this, &CNOxMainHandler::onPreferences,
            Qt::QueuedConnection);
    poMenu->show();
    m_poPage = poMenu;
}

void CNOxMainHandler::onOverview()
{
    m_bMenuShown = false;
    closeCurrentPage();
    // m_poPage stays null here; closeCurrentPage() ends the overview by deleting the handler.
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CNoxOverviewFactory(m_iEngine, m_poPageParent));
}

void CNOxMainHandler::onSensorView()
{
    showPage(new CNoxSensorPage(m_iEngine, m_poPageParent));
}

void CNOxMainHandler::onPreferences()
{
    // The check comes before showPage(), so a refusal leaves the menu open.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eSERVICE))
        return;
    showPage(new CNOxConfigPage(m_iEngine, m_poPageParent));
}

void CNOxMainHandler::onHistory()
{
    // The page is requested before anything is closed; on nullptr the menu stays usable.
    if (QWidget* poPage = createHistoryPage(m_iEngine, m_poPageParent))
        showPage(poPage);
    else
        qWarning() << "CNOxMainHandler: the history page is not available";
}

void CNOxMainHandler::onLogBook()
{
    const TLogbookPageBuilder& roBuilder = logbookBuilder();
    if (!roBuilder) {
        qWarning() << "CNOxMainHandler: the logbook page is not available";
        return;
    }
    // The name is read at each opening, so the page gets the one configured at that time.
    const QString oName = CNOxTask::getInstance()->getEngineConfig(m_iEngine).m_oName;
    if (QWidget* poPage = roBuilder(m_iEngine, m_poPageParent, oName))
        showPage(poPage);
}

void CNOxMainHandler::onCarrierInfos()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eOPERATOR))
        return;
    showPage(new CNoxCarierPage(m_iEngine, m_poPageParent));
}

void CNOxMainHandler::onExport()
{
    if (QWidget* poPage = createExportPage(m_iEngine, m_poPageParent))
        showPage(poPage);
    else
        qWarning() << "CNOxMainHandler: the export page is not available";
}

void CNOxMainHandler::onBackButton()
{
    if (m_bMenuShown)
        emit evMoveOneLevelUp();
    else
        onMainMenu();
}

// Closes an open page by going back to the menu first, so a page opened under a higher access
// level is gone before the owner is told.
void CNOxMainHandler::onAccessTimeout()
{
    if (!m_bMenuShown)
        onMainMenu();
    // The owner deletes this handler on the signal: nothing may follow it.
    emit evMoveOneLevelUp();
}

} // namespace NNOX
