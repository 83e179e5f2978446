/*
 * Builds menus offscreen, adds buttons to them and checks where each lands in the grid, how its
 * text is sized and what a click sets off. Another part lets handlers listen to one shared source
 * of back presses. The help page opener, device name, back button source and login timer are
 * static or singleton state, so the tests that set them put them back before they end. Handlers
 * and menus pick up that state when they are built, so each test sets it first.
 */
#include "widgetkitfixture.h"

#include "common/basemenu.h"
#include "common/menuhandler.h"
#include "common/toolbutton.h"

#include "access/level/globaltimer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSignalSpy>
#include <QtTest>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

// Emits the back press in place of the real side panel. A class with Q_OBJECT inside a .cpp file
// needs the .moc include at the end.
class CSidePanelStandIn : public QObject
{
    Q_OBJECT
signals:
    void eventButtonBackClicked();
};

// Counts calls of the virtual reaction, so a test can tell a handler that was reached from one
// that was not.
class CCountingHandler : public CMenuHandler
{
public:
    using CMenuHandler::CMenuHandler;
    void onBackButton() override { ++m_iBackPresses; }
    int m_iBackPresses = 0;
};

// Returns the column as x and the row as y, so QPoint(1, 0) is the second cell of the first row.
// For a button that is not in the grid, indexOf gives -1, getItemPosition writes nothing and the
// result stays (-1, -1).
QPoint cellOf(const CBaseMenu& a_roMenu, CToolButton* a_poButton)
{
    int iRow = -1, iColumn = -1, iRowSpan = 0, iColumnSpan = 0;
    a_roMenu.buttonGrid()->getItemPosition(a_roMenu.buttonGrid()->indexOf(a_poButton), &iRow, &iColumn, &iRowSpan,
                                           &iColumnSpan);
    return QPoint(iColumn, iRow);
}

} // namespace

class TestWidgetKitMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The fixture's root has to be usable before a menu is built, so a failure here stops the
        // whole run.
        QVERIFY(m_oRoot.isValid());
        initIconResources();
    }

    void sixButtonsFillRowByRow()
    {
        CBaseMenu oMenu(nullptr);
        QList<CToolButton*> oButtons;
        for (int iButton = 0; iButton < 6; ++iButton)
            oButtons.append(oMenu.addButton(QStringLiteral("Item %1").arg(iButton), m_oICON_CHARTS));
        // Four columns are the default: buttons 0 to 3 fill row 0, and button 4 wraps to column 0
        // of row 1.
        const QList<QPoint> oExpected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
        for (int iButton = 0; iButton < 6; ++iButton) {
            QCOMPARE(cellOf(oMenu, oButtons.at(iButton)), oExpected.at(iButton));
            // The button carries its own copy of the cell, which has to agree with the layout.
            QCOMPARE(QPoint(oButtons.at(iButton)->m_iGridColumn, oButtons.at(iButton)->m_iGridRow),
                     oExpected.at(iButton));
        }
        // The menu is not shown in this test, so these sizes must hold before it is displayed.
        QCOMPARE(oButtons.first()->size(), QSize(120, 78));
        QCOMPARE(oButtons.first()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(oMenu.isAncestorOf(oButtons.first()));
        QCOMPARE(oMenu.buttonArea()->size(), QSize(675, 399));
    }

    void newRowStartsAFreshRowOnlyOnce()
    {
        CBaseMenu oMenu(nullptr);
        for (int iButton = 0; iButton < 4; ++iButton)
            oMenu.addButton(QStringLiteral("A"), QString());
        oMenu.newRow(); // the fourth button already wrapped
        CToolButton* poFifth = oMenu.addButton(QStringLiteral("B"), QString());
        QCOMPARE(cellOf(oMenu, poFifth), QPoint(0, 1));
        oMenu.addButton(QStringLiteral("C"), QString());
        // B and C stand in row 1, so the first call moves on to row 2. The second finds that row
        // still empty and must not skip it, which puts D at (0, 2) and not (0, 3).
        oMenu.newRow();
        oMenu.newRow();
        CToolButton* poSeventh = oMenu.addButton(QStringLiteral("D"), QString());
        QCOMPARE(cellOf(oMenu, poSeventh), QPoint(0, 2));

        // With three columns the fourth button wraps to (0, 1) instead of taking (3, 0).
        CBaseMenu oThree(nullptr);
        oThree.setColumnCount(3);
        for (int iButton = 0; iButton < 3; ++iButton)
            oThree.addButton(QStringLiteral("E"), QString());
        QCOMPARE(cellOf(oThree, oThree.addButton(QStringLiteral("F"), QString())), QPoint(0, 1));
    }

    void fontRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rule");
        // The rows sit on the limits: up to 10 characters keep the normal font, 11 to 13 get 11pt,
        // and 14 or more get 9pt. Spaces count, so "Recorded Data" has 13.
        QTest::newRow("10 characters") << "Adjustment" << "";
        QTest::newRow("11 characters") << "Adjustments" << "font: 11pt;";
        QTest::newRow("13 characters") << "Recorded Data" << "font: 11pt;";
        QTest::newRow("14 characters") << "Recorded Trace" << "font: 9pt;";
        QTest::newRow("16 characters") << "Delete Selection" << "font: 9pt;";
    }

    void fontRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, rule);
        CBaseMenu oMenu(nullptr);
        CToolButton* poButton = oMenu.addButton(text, m_oICON_CHARTS);
        QCOMPARE(poButton->styleSheet(), rule);
        QCOMPARE(poButton->text(), text);
    }

    void pressRestartsLoginTimerFirst()
    {
        CBaseMenu oMenu(nullptr);
        CToolButton* poButton = oMenu.addButton(QStringLiteral("Overview"), m_oICON_CHARTS);
        // Stopped first, so a running timer can only come from the press.
        NAccess::CGlobalTimer::getInstance()->stop();
        bool bTimerRunningInReaction = false;
        // The state is taken inside the reaction. Checked after the click, it would also pass if
        // the timer were restarted too late.
        connect(poButton, &CToolButton::clicked, this,
                [&]() { bTimerRunningInReaction = NAccess::CGlobalTimer::getInstance()->isActive(); });
        QTest::mouseClick(poButton, Qt::LeftButton);
        QVERIFY(bTimerRunningInReaction);
        NAccess::CGlobalTimer::getInstance()->stop();
    }

    void helpButtonOpensManual()
    {
        QStringList oOpened;
        // The opener is static and its lambda refers to the local list, so it is cleared at the
        // end of the test.
        CBaseMenu::setHelpPageOpener([&](const QString& a_oBook, const QString& a_oPage) {
            oOpened << a_oBook + QLatin1Char('/') + a_oPage;
        });
        CBaseMenu oMenu(nullptr);
        QCOMPARE(oMenu.manualFolder(), QStringLiteral("xxx"));
        oMenu.addButton(QStringLiteral("Overview"), m_oICON_CHARTS);
        oMenu.addHelpButton(QStringLiteral("ryx4"));
        auto* poHelp = oMenu.findChild<CToolButton*>(QStringLiteral("poHelpButton"));
        QVERIFY(poHelp);
        QCOMPARE(poHelp->text(), QStringLiteral("Help"));
        QCOMPARE(poHelp->whatsThis(),
                 QStringLiteral("Start a browser and read the user's manual of the control device."));
        QCOMPARE(cellOf(oMenu, poHelp), QPoint(1, 0));
        QTest::mouseClick(poHelp, Qt::LeftButton);
        // The book comes from the argument of addHelpButton, not from manualFolder: "ryx4", a
        // slash and "index.htm".
        QCOMPARE(oOpened, QStringList{QStringLiteral("ryx4/index.htm")});

        // A help button made with createHelpButton is left to the menu to connect.
        CToolButton* poOwn = oMenu.createHelpButton();
        QTest::mouseClick(poOwn, Qt::LeftButton);
        QCOMPARE(oOpened.size(), 1);
        CBaseMenu::setHelpPageOpener(nullptr);
    }

    void menuNamesTheMomentaryDevice()
    {
        // Set before the menu is built, because the sub-headline is read without any refresh.
        CBasePage::setMomentaryDeviceName([]() { return QStringLiteral("Brisol2 20"); });
        CBaseMenu oMenu(nullptr);
        QCOMPARE(oMenu.subHeadline(), QStringLiteral("Brisol2 20"));
        CBasePage::setMomentaryDeviceName(nullptr);
    }

    void everyHandlerSeesBackPresses()
    {
        CCountingHandler oEarly(nullptr);
        CSidePanelStandIn oPanel;
        // Handlers connect to the source while they are being created, so the order of these lines
        // decides who hears the press.
        CMenuHandler::setBackButtonSource(&oPanel);
        CCountingHandler oParent(nullptr);
        CCountingHandler oChild(nullptr);
        emit oPanel.eventButtonBackClicked();
        QCOMPARE(oParent.m_iBackPresses, 1);
        QCOMPARE(oChild.m_iBackPresses, 1);
        // Created before the side panel existed: never connected.
        QCOMPARE(oEarly.m_iBackPresses, 0);
        QSignalSpy oUp(&oParent, &CMenuHandler::evMoveOneLevelUp);
        emit oParent.evMoveOneLevelUp();
        QCOMPARE(oUp.count(), 1);
        // The source is a local object, so the static pointer is cleared before the object goes.
        CMenuHandler::setBackButtonSource(nullptr);
    }

private:
    CTestRoot m_oRoot;
};

QTEST_MAIN(TestWidgetKitMenu)
#include "tst_widgetkit_menu.moc"
