#pragma once

class QWidget;

namespace NCommon {

class CAbstractSubpage;

// Knows the pages of one cyclic series and builds a new page object for the current index. The series wraps at
// both ends. Each series implements createPage() only.
class IAbstractSubpageFactory
{
public:
    IAbstractSubpageFactory(QWidget* a_poParent, int a_iCount, int a_iIndex = 0);
    virtual ~IAbstractSubpageFactory();

    // Each returns a new page owned by the caller, created with the factory's parent widget.
    virtual CAbstractSubpage* getFirstPage();
    virtual CAbstractSubpage* getNextPage();
    virtual CAbstractSubpage* getPreviousPage();
    // A new page for the current index.
    virtual CAbstractSubpage* createPage() = 0;

    int getIndex() const { return m_iIndex; }
    int getCount() const { return m_iCount; }
    QWidget* getParentWidget() const { return m_poParent; }

protected:
    QWidget* m_poParent;
    int m_iCount;
    int m_iIndex;
};

} // namespace NCommon
