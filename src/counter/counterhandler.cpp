/*
 * Owns the single visible counter page and swaps it on request, with m_bMainPage recording which
 * page is up so that Back knows whether to leave or to return to the main page.
 */
#include "counterhandler.h"

#include "counterconfigpage.h"
#include "countermainpage.h"

#include "counter/core/counterinterface.h"

namespace NCounter {

CCounterHandler::CCounterHandler(QWidget* a_poParent)
    : NCommon::CMenuHandler(a_poParent)
{
    onMainMenu();
}

CCounterHandler::~CCounterHandler()
{
    deletePage();
}

void CCounterHandler::onMainMenu()
{
    m_bMainPage = true;
    // Has to come before the new main page is built: deleting the configuration page stores its
    // pending edits, which the main page reads in its constructor.
    deletePage();
    auto* poPage = new CCounterMainPage(m_poPageParent, singlton_Counter ? singlton_Counter->maxCounters() : 0);
    // The page's own slot emits the request: the switch, which deletes the page, comes after it returned.
    connect(poPage, &CCounterMainPage::evSetConfig, this, &CCounterHandler::onPreferences, Qt::QueuedConnection);
    poPage->show();
    m_poPage = poPage;
}

void CCounterHandler::onPreferences()
{
    showPage(new CCounterConfigPage(m_poPageParent));
}

void CCounterHandler::onBackButton()
{
    if (m_bMainPage)
        emit evMoveOneLevelUp();
    else
        onMainMenu();
}

void CCounterHandler::showPage(QWidget* a_poPage)
{
    m_bMainPage = false;
    deletePage();
    a_poPage->show();
    m_poPage = a_poPage;
}

void CCounterHandler::deletePage()
{
    if (!m_poPage)
        return;
    m_poPage->hide();
    delete m_poPage;
    m_poPage = nullptr;
}

} // namespace NCounter
