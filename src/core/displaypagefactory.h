#pragma once

#include "common/abstractsubpagefactory.h"

#include <functional>

namespace NCore {

// The Display series: the display configuration page (index 0) and the display information page (index 1).
class CDisplayPageFactory : public NCommon::IAbstractSubpageFactory
{
public:
    static constexpr int m_iPAGE_COUNT = 2;

    // Builds the display configuration page. The configuration pages register it; until then the series
    // opens on a page that says the settings are not available.
    using TConfigurationPage = std::function<NCommon::CAbstractSubpage*(QWidget* a_poParent)>;
    static void setConfigurationPage(const TConfigurationPage& a_roFactory);

    explicit CDisplayPageFactory(QWidget* a_poParent);
    ~CDisplayPageFactory() override;

    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NCore
