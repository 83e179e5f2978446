#include "menuhandler.h"

#include <QWidget>

namespace NCommon {

namespace {
QPointer<QObject>& backButtonSource()
{
    static QPointer<QObject> s_oSource;
    return s_oSource;
}
} // namespace

void CMenuHandler::setBackButtonSource(QObject* a_poSource)
{
    backButtonSource() = a_poSource;
}

QObject* CMenuHandler::getBackButtonSource()
{
    return backButtonSource().data();
}

CMenuHandler::CMenuHandler(QWidget* a_poPageParent)
    : QObject(nullptr)
    , m_poPageParent(a_poPageParent)
{
    if (QObject* poSource = getBackButtonSource())
        connect(poSource, SIGNAL(eventButtonBackClicked()), this, SLOT(onBackButton()));
}

CMenuHandler::~CMenuHandler() = default;

void CMenuHandler::onBackButton()
{
}

} // namespace NCommon
