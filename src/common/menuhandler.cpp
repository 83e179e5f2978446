/*
 * Manages the page a menu level shows and connects new handlers to a shared back button. The
 * source and its connector are program-wide and must be set before a handler is constructed,
 * because only the constructor uses them.
 */
#include "menuhandler.h"

#include <QWidget>

namespace NCommon {

namespace {
QPointer<QObject>& backButtonSource()
{
    static QPointer<QObject> s_oSource;
    return s_oSource;
}

// Connects a new handler to the source's signal, typed by the source's class.
std::function<void(CMenuHandler*)>& backButtonConnector()
{
    static std::function<void(CMenuHandler*)> s_oConnect;
    return s_oConnect;
}
} // namespace

void CMenuHandler::setBackButtonConnector(QObject* a_poSource, std::function<void(CMenuHandler*)> a_oConnect)
{
    backButtonSource() = a_poSource;
    backButtonConnector() = a_poSource ? std::move(a_oConnect) : std::function<void(CMenuHandler*)>();
}

QObject* CMenuHandler::getBackButtonSource()
{
    return backButtonSource().data();
}

CMenuHandler::CMenuHandler(QWidget* a_poPageParent)
    : QObject(nullptr)
    , m_poPageParent(a_poPageParent)
{
    // The QPointer turns null when the source is destroyed, so later handlers skip a connector
    // whose source is gone.
    if (getBackButtonSource() && backButtonConnector())
        backButtonConnector()(this);
}

CMenuHandler::~CMenuHandler() = default;

void CMenuHandler::onBackButton()
{
}

void CMenuHandler::swapPage(QWidget* a_poPage)
{
    QWidget* poOld = m_poShownPage;
    if (poOld != nullptr && poOld != a_poPage)
        poOld->hide();
    if (a_poPage != nullptr)
        a_poPage->show();
    m_poShownPage = a_poPage;
    // The old page is deleted last, after its successor is shown and recorded; passing the page
    // already shown keeps it alive.
    if (poOld != a_poPage)
        delete poOld;
}

void CMenuHandler::closePage()
{
    swapPage(nullptr);
}

void CMenuHandler::leaveLater()
{
    // Queued, so the signal goes out only after the calling event handler has returned; if this
    // handler is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(this, [this] { emit evMoveOneLevelUp(); }, Qt::QueuedConnection);
}

} // namespace NCommon
