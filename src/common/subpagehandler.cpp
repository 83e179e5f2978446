#include "subpagehandler.h"

#include "abstractsubpage.h"
#include "abstractsubpagefactory.h"

#include <QDebug>

namespace NCommon {

CSubpageHandler::CSubpageHandler(IAbstractSubpageFactory* a_poFactory)
    : QObject(nullptr)
    , m_poFactory(a_poFactory)
    , m_poPage(a_poFactory->getFirstPage())
{
    attach(m_poPage);
    if (m_poPage)
        m_poPage->show();
}

CSubpageHandler::~CSubpageHandler()
{
    if (m_poPage) {
        m_poPage->hide();
        delete m_poPage;
        m_poPage = nullptr;
    }
    delete m_poFactory;
}

void CSubpageHandler::attach(CAbstractSubpage* a_poPage)
{
    if (!a_poPage)
        return;
    // The page's own button click is still being handled when the page is replaced: queued, the handler runs
    // after the click has returned, so the old page can go at once.
    connect(a_poPage, &CAbstractSubpage::evNext, this, &CSubpageHandler::onNext, Qt::QueuedConnection);
    connect(a_poPage, &CAbstractSubpage::evPrevious, this, &CSubpageHandler::onPrevious, Qt::QueuedConnection);
}

void CSubpageHandler::replacePage(CAbstractSubpage* a_poNewPage)
{
    CAbstractSubpage* poOld = m_poPage;
    if (poOld)
        poOld->hide();
    if (a_poNewPage)
        a_poNewPage->show();
    delete poOld;
    attach(a_poNewPage);
    m_poPage = a_poNewPage;
}

void CSubpageHandler::onNext()
{
    if (!m_poPage) {
        qWarning() << "CSubpageHandler::onNext: no page on show";
        return;
    }
    m_poPage->hide();
    replacePage(m_poFactory->getNextPage());
}

void CSubpageHandler::onPrevious()
{
    if (!m_poPage) {
        qWarning() << "CSubpageHandler::onPrevious: no page on show";
        return;
    }
    m_poPage->hide();
    replacePage(m_poFactory->getPreviousPage());
}

} // namespace NCommon
