#pragma once

#include <QObject>

namespace NCommon {

class CAbstractSubpage;
class IAbstractSubpageFactory;

// Shows one page of a cyclic series at a time: on next or previous it builds the new page, shows it and deletes
// the old one. Owns the factory and the page on show.
class CSubpageHandler : public QObject
{
    Q_OBJECT

public:
    explicit CSubpageHandler(IAbstractSubpageFactory* a_poFactory);
    ~CSubpageHandler() override;

    CAbstractSubpage* currentPage() const { return m_poPage; }
    IAbstractSubpageFactory* factory() const { return m_poFactory; }

public slots:
    void onNext();
    void onPrevious();

private:
    void replacePage(CAbstractSubpage* a_poNewPage);
    void attach(CAbstractSubpage* a_poPage);

    IAbstractSubpageFactory* m_poFactory;
    CAbstractSubpage* m_poPage;
};

} // namespace NCommon
