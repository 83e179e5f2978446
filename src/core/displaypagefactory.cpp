/*
 * Creates the page that belongs to the current index of the series. The builder of the first page
 * is kept for the whole program, so one registration serves every factory object.
 */
#include "displaypagefactory.h"

#include "core/displayinformationpage.h"
#include "core/unavailablepage.h"

namespace NCore {

namespace {
CDisplayPageFactory::TConfigurationPage& configurationPage()
{
    // Built on the first call, so registering works even during static initialisation.
    static CDisplayPageFactory::TConfigurationPage s_oFactory;
    return s_oFactory;
}
} // namespace

void CDisplayPageFactory::setConfigurationPage(const TConfigurationPage& a_roFactory)
{
    configurationPage() = a_roFactory;
}

CDisplayPageFactory::CDisplayPageFactory(QWidget* a_poParent)
    : NCommon::IAbstractSubpageFactory(a_poParent, m_iPAGE_COUNT, 0)
{
}

CDisplayPageFactory::~CDisplayPageFactory() = default;

NCommon::CAbstractSubpage* CDisplayPageFactory::createPage()
{
    if (m_iIndex == 1)
        return new CDisplayInformationPage(m_poParent);
    // An index other than 1 falls back to the first page.
    m_iIndex = 0;
    if (configurationPage())
        return configurationPage()(m_poParent);
    return new CUnavailablePage(m_poParent, CUnavailablePage::tr("Display"));
}

} // namespace NCore
