/*
 * Steps an index round a cyclic series and has createPage build the page there.
 */
#include "abstractsubpagefactory.h"

namespace NCommon {

// A count below 1 becomes 1 because getNextPage divides by it.
IAbstractSubpageFactory::IAbstractSubpageFactory(QWidget* a_poParent, int a_iCount, int a_iIndex)
    : m_poParent(a_poParent)
    , m_iCount(a_iCount < 1 ? 1 : a_iCount)
    , m_iIndex(a_iIndex)
{
}

IAbstractSubpageFactory::~IAbstractSubpageFactory() = default;

CAbstractSubpage* IAbstractSubpageFactory::getFirstPage()
{
    return createPage();
}

CAbstractSubpage* IAbstractSubpageFactory::getNextPage()
{
    m_iIndex = (m_iIndex + 1) % m_iCount;
    return createPage();
}

CAbstractSubpage* IAbstractSubpageFactory::getPreviousPage()
{
    // With 3 pages, index 0 goes back to 2.
    if (m_iIndex <= 0)
        m_iIndex = m_iCount - 1;
    else
        --m_iIndex;
    return createPage();
}

} // namespace NCommon
