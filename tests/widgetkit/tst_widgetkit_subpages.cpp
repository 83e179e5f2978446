/*
 * Tests pages that are linked by Previous and Next buttons, the factory that creates them one at a
 * time and the handler that shows them. A click makes the page emit a signal, the handler asks the
 * factory for the neighbouring page, and the old page is deleted. The factory keeps the position
 * in the series and wraps around at both ends. Two globals record how many pages are alive and
 * whether the factory was deleted, and they are reset before each test.
 */
#include "widgetkitfixture.h"

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

// Raised and lowered by the constructor and destructor of CIndexPage, so a page that leaks or goes
// too early shows up as a wrong count.
int g_iLivePages = 0;
bool g_bFactoryDeleted = false;

class CIndexPage : public CAbstractSubpage
{
public:
    // The page remembers the index it was made for, which lets the tests tell which page is on
    // show.
    CIndexPage(QWidget* a_poParent, int a_iIndex)
        : CAbstractSubpage(a_poParent, false, false, eHEADLINE_NONE)
        , m_iIndex(a_iIndex)
    {
        ++g_iLivePages;
        setHeadline(QStringLiteral("Page %1").arg(a_iIndex));
    }
    ~CIndexPage() override { --g_iLivePages; }
    int m_iIndex;
};

class CIndexFactory : public IAbstractSubpageFactory
{
public:
    CIndexFactory(QWidget* a_poParent, int a_iCount)
        : IAbstractSubpageFactory(a_poParent, a_iCount)
    {
    }
    ~CIndexFactory() override { g_bFactoryDeleted = true; }
    // The base has to move m_iIndex before it calls this, as the new page takes its number from
    // there.
    CAbstractSubpage* createPage() override { return new CIndexPage(m_poParent, m_iIndex); }
};

int pageIndex(const CSubpageHandler& a_roHandler)
{
    // The cast holds because CIndexFactory creates nothing but CIndexPage objects. There must be a
    // current page.
    return static_cast<CIndexPage*>(a_roHandler.currentPage())->m_iIndex;
}

} // namespace

class TestWidgetKitSubpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        initIconResources();
    }

    // Runs before each test, unlike initTestCase, which runs once.
    void init()
    {
        g_iLivePages = 0;
        g_bFactoryDeleted = false;
    }

    void navigationButtons()
    {
        CIndexPage oPage(nullptr, 0);
        CToolButton* poPrevious = oPage.previousButton();
        CToolButton* poNext = oPage.nextButton();
        QCOMPARE(poNext->size(), QSize(48, 48));
        QCOMPARE(poNext->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // The buttons show only an icon, so their meaning is spelled out in the help text alone.
        QCOMPARE(poNext->text(), QString());
        QCOMPARE(poNext->whatsThis(), QStringLiteral("Show next page."));
        QCOMPARE(poPrevious->whatsThis(), QStringLiteral("Show previous page."));
        QVERIFY(oPage.headerLayout()->indexOf(poPrevious) >= 0);
        QCOMPARE(oPage.headerLayout()->indexOf(poNext), oPage.headerLayout()->indexOf(poPrevious) + 1);

        QSignalSpy oNext(&oPage, &CAbstractSubpage::evNext);
        QSignalSpy oPreviousSpy(&oPage, &CAbstractSubpage::evPrevious);
        QTest::mouseClick(poNext, Qt::LeftButton);
        QTest::mouseClick(poPrevious, Qt::LeftButton);
        QTest::mouseClick(poPrevious, Qt::LeftButton);
        // The clicks are uneven on purpose, one against two, so signals connected the wrong way
        // round would be noticed.
        QCOMPARE(oNext.count(), 1);
        QCOMPARE(oPreviousSpy.count(), 2);
    }

    void navigationKeptOutOfHeader()
    {
        // With the first flag set, the buttons exist but are not placed in the header, so indexOf
        // gives -1.
        CAbstractSubpage oPage(nullptr, true, false, CBasePage::eHEADLINE_NONE);
        QCOMPARE(oPage.headerLayout()->indexOf(oPage.nextButton()), -1);
        auto* poAction = new QPushButton(QStringLiteral("Reset"), &oPage);
        oPage.addHeaderWidget(poAction);
        // Called after the header widget was added, because the order of the calls decides the
        // order in the header: action, Previous, Next.
        oPage.addNavigationButtons();
        const int iAction = oPage.headerLayout()->indexOf(poAction);
        QCOMPARE(oPage.headerLayout()->indexOf(oPage.previousButton()), iAction + 1);
        QCOMPARE(oPage.headerLayout()->indexOf(oPage.nextButton()), iAction + 2);
    }

    void factoryStepping_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("steps");    // n = next, p = previous
        QTest::addColumn<QList<int>>("indices"); // after each step
        // Stepping starts at page 0 and wraps: with three pages, four times next gives 1, 2, 0, 1,
        // and the first step back goes to 2. A single page leads back to itself in both
        // directions.
        QTest::newRow("three forward") << 3 << "nnnn" << QList<int>{1, 2, 0, 1};
        QTest::newRow("three backward") << 3 << "ppp" << QList<int>{2, 1, 0};
        QTest::newRow("one page") << 1 << "npn" << QList<int>{0, 0, 0};
        QTest::newRow("two pages") << 2 << "pnn" << QList<int>{1, 0, 1};
    }

    void factoryStepping()
    {
        QFETCH(int, count);
        QFETCH(QString, steps);
        QFETCH(QList<int>, indices);
        CIndexFactory oFactory(nullptr, count);
        // The pages have no parent here, so the caller owns them and the scoped pointers delete
        // them.
        QScopedPointer<CAbstractSubpage> poFirst(oFactory.getFirstPage());
        QCOMPARE(static_cast<CIndexPage*>(poFirst.data())->m_iIndex, 0);
        for (int iStep = 0; iStep < steps.size(); ++iStep) {
            // Each page is gone before the next step, so the position has to live in the factory
            // and not in a page.
            QScopedPointer<CAbstractSubpage> poPage(steps.at(iStep) == QLatin1Char('n') ? oFactory.getNextPage()
                                                                                      : oFactory.getPreviousPage());
            QCOMPARE(static_cast<CIndexPage*>(poPage.data())->m_iIndex, indices.at(iStep));
            QCOMPARE(oFactory.getIndex(), indices.at(iStep));
        }
    }

    void handlerSwapsPagesThroughTheButtons()
    {
        QWidget oArea;
        oArea.resize(680, 480);
        // A child counts as visible only while its parents are shown, so the area is shown before
        // the handler is created.
        oArea.show();
        // The handler creates and shows the first page right away and takes over the factory.
        auto* poHandler = new CSubpageHandler(new CIndexFactory(&oArea, 2));
        QCOMPARE(g_iLivePages, 1);
        // A QPointer turns null when its object is deleted, so the end of the page can be checked
        // without touching it.
        QPointer<CAbstractSubpage> poOld = poHandler->currentPage();
        QVERIFY(poOld->isVisible());
        QCOMPARE(pageIndex(*poHandler), 0);

        // The click on the old page's own button replaces that page; the old page is gone afterwards.
        QTest::mouseClick(poOld->previousButton(), Qt::LeftButton);
        // The page is replaced in the middle of its own button's click, so pending events are run
        // before checking that it is gone.
        QCoreApplication::processEvents();
        QVERIFY(poOld.isNull());
        QCOMPARE(g_iLivePages, 1);
        // With two pages, Previous on page 0 wraps to page 1.
        QCOMPARE(pageIndex(*poHandler), 1);
        QVERIFY(poHandler->currentPage()->isVisible());
        QCOMPARE(poHandler->currentPage()->parentWidget(), &oArea);

        QTest::mouseClick(poHandler->currentPage()->nextButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(pageIndex(*poHandler), 0);
        QTest::mouseClick(poHandler->currentPage()->nextButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(pageIndex(*poHandler), 1);
        QCOMPARE(g_iLivePages, 1);

        // Only the page on show steps the series.
        poHandler->onNext();
        QCOMPARE(pageIndex(*poHandler), 0);

        QPointer<CAbstractSubpage> poLast = poHandler->currentPage();
        // The area that is parent to the page is still alive, so the page and the factory can only
        // have been deleted by the handler.
        delete poHandler;
        QVERIFY(poLast.isNull());
        QCOMPARE(g_iLivePages, 0);
        QVERIFY(g_bFactoryDeleted);
    }

private:
    CTestRoot m_oRoot;
};

QTEST_MAIN(TestWidgetKitSubpages)
#include "tst_widgetkit_subpages.moc"
