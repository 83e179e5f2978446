/*
 * Drives a page of numeric values against a simulated device and checks selection, stepping,
 * access control and messages. A touch selects a value, a step button adds its step to the number
 * on display, setValue passes the sum to the device, and the page then shows what getValue reads
 * back. The device keeps its own numbers and a log of writes, so the tests can tell what was sent
 * from what was stored. Access control and the two dialog hooks are shared by the whole program
 * and are reset after each test.
 */
#include "widgetkitfixture.h"

#include "common/abstractnumbersubpage.h"
#include "common/clickablelcd.h"
#include "common/messagebox.h"

#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

// A device that stores what it is given, rounded to whole tenths, and reports it back.
class CDevicePage : public CAbstractNumberSubpage
{
public:
    // The last two numbers passed to the base are the small and the fast step, 0.1 and 1.0, and
    // the 5 is the digit count of the displays.
    explicit CDevicePage(int a_iValues = 4)
        : CAbstractNumberSubpage(nullptr, 5, 1, 0.1, 1.0)
    {
        for (int iIndex = 0; iIndex < a_iValues; ++iIndex) {
            // Value i starts at 10 + i, so indices 0 to 3 read 10.0, 11.0, 12.0 and 13.0, while
            // their labels count from 1.
            m_oDevice.append(10.0 + iIndex);
            addValue(static_cast<unsigned int>(iIndex), QString::number(iIndex + 1), QString(), 0);
        }
        createButtons(QStringLiteral("Changes the selected values by %1 kV."), QStringLiteral("kV"));
        // Fills the displays through getValue. This has to run in this constructor and not in the
        // base's, where the override could not be reached yet.
        updateValues();
    }
    // An index outside the vector reads as 0.0 instead of failing.
    double getValue(int a_iIndex) override { return m_oDevice.value(a_iIndex); }
    void setValue(int a_iIndex, double a_dValue) override
    {
        // Logged before rounding, so the tests see exactly what the page sent. The device itself
        // would store 13.04 as 13.0, from 130.4 rounded to 130 and divided by 10.
        m_oWrites.append(qMakePair(a_iIndex, a_dValue));
        m_oDevice[a_iIndex] = std::round(a_dValue * 10.0) / 10.0;
    }
    void SelectionChanged() override { ++m_iSelectionChanges; }

    QVector<double> m_oDevice;
    QList<QPair<int, double>> m_oWrites;
    int m_iSelectionChanges = 0;
};

// The grid holds the frame around label and display, not the display itself, so the parent widget
// is looked up. Both spans go into one variable because neither is used.
QPoint cellOf(const CAbstractNumberSubpage& a_roPage, int a_iIndex)
{
    QWidget* poFrame = a_roPage.display(a_iIndex)->parentWidget();
    int iRow = -1, iColumn = -1, iSpan = 0;
    a_roPage.valueGrid()->getItemPosition(a_roPage.valueGrid()->indexOf(poFrame), &iRow, &iColumn, &iSpan, &iSpan);
    return QPoint(iColumn, iRow);
}

} // namespace

class TestWidgetKitNumberSubpage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        initIconResources();
        // With access control off, touches and steps are not held up by a prompt. The test about
        // refused access turns it on for itself.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    }

    // Qt Test calls this after each test, even one that failed, so no hook or access setting
    // carries over into the next.
    void cleanup()
    {
        NCommon::CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    }

    void valuesFillTheGrid()
    {
        CDevicePage oPage(5);
        for (int iIndex = 0; iIndex < 4; ++iIndex)
            QCOMPARE(cellOf(oPage, iIndex), QPoint(iIndex, 0));
        QCOMPARE(cellOf(oPage, 4), QPoint(0, 1));
        // The last argument picks the column: 3 puts the value at (3, 1), although column 1 of
        // that row is the next free one.
        oPage.addValue(5, QStringLiteral("6"), QString(), 3);
        QCOMPARE(cellOf(oPage, 5), QPoint(3, 1));
        QCOMPARE(oPage.display(0)->digitCount(), 5);
        QCOMPARE(oPage.getDisplayedValue(2), 12.0);
        // An unknown index reads as 0.0, and the two calls below must leave the page unharmed.
        QCOMPARE(oPage.getDisplayedValue(99), 0.0);
        oPage.setDisplayedText(99, QStringLiteral("1")); // ignored
        oPage.setHighlight(99, true);                   // ignored
    }

    void stepButtonsAndHelp()
    {
        CDevicePage oPage;
        // Each button puts its own signed step in place of %1. The fast step of 1.0 appears as
        // "1", without decimals.
        QCOMPARE(oPage.fastDownButton()->whatsThis(), QStringLiteral("Changes the selected values by -1 kV."));
        QCOMPARE(oPage.downButton()->whatsThis(), QStringLiteral("Changes the selected values by -0.1 kV."));
        QCOMPARE(oPage.upButton()->whatsThis(), QStringLiteral("Changes the selected values by 0.1 kV."));
        QCOMPARE(oPage.fastUpButton()->whatsThis(), QStringLiteral("Changes the selected values by 1 kV."));
        QCOMPARE(oPage.upButton()->maximumSize(), QSize(70, 70));
        QCOMPARE(oPage.upButton()->iconSize(), QSize(70, 70));
    }

    void touchTogglesSelection()
    {
        CDevicePage oPage;
        QTest::mouseClick(oPage.display(2), Qt::LeftButton);
        QCOMPARE(oPage.getSelection(), QList<int>{2});
        QCOMPARE(oPage.display(2)->styleSheet(), CAbstractNumberSubpage::m_oSELECTED_STYLE);
        // Pins the literal text as well, so a change to the shared constant does not go unnoticed.
        QCOMPARE(oPage.display(2)->styleSheet(), QStringLiteral("border: 3px solid rgba( 127, 127,  255, 255 )"));
        // The field behind label and display is filled too, not only the thin frame.
        QVERIFY(!oPage.display(2)->parentWidget()->styleSheet().isEmpty());
        QTest::mouseClick(oPage.display(0), Qt::LeftButton);
        // The selection keeps the order of touching, not the order of the indices. The extra
        // parentheses stop the macro from splitting its argument at the comma in the braces.
        QCOMPARE(oPage.getSelection(), (QList<int>{2, 0}));
        QTest::mouseClick(oPage.display(2), Qt::LeftButton);
        QCOMPARE(oPage.getSelection(), QList<int>{0});
        QCOMPARE(oPage.display(2)->styleSheet(), QString());
        QCOMPARE(oPage.display(2)->parentWidget()->styleSheet(), QString());
        // Three touches give three notifications, whether they select or deselect.
        QCOMPARE(oPage.m_iSelectionChanges, 3);

        oPage.selectClear();
        QVERIFY(oPage.getSelection().isEmpty());
        QCOMPARE(oPage.display(0)->styleSheet(), QString());
        // The second 3 is dropped as a duplicate and 42 because no such value exists. The rest
        // keeps its order, giving {3, 1}.
        oPage.setSelection({3, 1, 3, 42});
        QCOMPARE(oPage.getSelection(), (QList<int>{3, 1}));
        QCOMPARE(oPage.display(1)->styleSheet(), CAbstractNumberSubpage::m_oSELECTED_STYLE);
    }

    void fastUpWritesEachSelectedValue()
    {
        CDevicePage oPage;
        oPage.toggleChannel(1);
        oPage.toggleChannel(3);
        oPage.m_oDevice[3] = 13.04; // the device changed behind the page: the shown value counts
        QTest::mouseClick(oPage.fastUpButton(), Qt::LeftButton);
        QCOMPARE(oPage.m_oWrites.size(), 2);
        QCOMPARE(oPage.m_oWrites.at(0), qMakePair(1, 12.0));
        // The display still shows 13.0, so 14.0 is sent. A step taken from the device's 13.04
        // would have logged 14.04.
        QCOMPARE(oPage.m_oWrites.at(1), qMakePair(3, 14.0));
        QCOMPARE(oPage.getDisplayedValue(1), 12.0);
        QCOMPARE(oPage.display(3)->value(), 14.0);

        QTest::mouseClick(oPage.fastDownButton(), Qt::LeftButton);
        QTest::mouseClick(oPage.downButton(), Qt::LeftButton);
        // Value 1 goes from 12.0 to 11.0 and then 10.9, value 3 from 14.0 to 13.0 and then 12.9.
        // QCOMPARE allows for tiny differences between doubles.
        QCOMPARE(oPage.getDisplayedValue(1), 10.9);
        QCOMPARE(oPage.getDisplayedValue(3), 12.9);
        QTest::mouseClick(oPage.upButton(), Qt::LeftButton);
        QCOMPARE(oPage.getDisplayedValue(1), 11.0);
    }

    void heldStepRepeatsEvery200ms()
    {
        CDevicePage oPage;
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        oPage.toggleChannel(0);
        QTest::mousePress(oPage.downButton(), Qt::LeftButton);
        // Ends between the fifth tick at 1000 ms and a sixth at 1200 ms, which leaves room on both
        // sides.
        QTest::qWait(1090);
        QTest::mouseRelease(oPage.downButton(), Qt::LeftButton);
        // Steps at 200, 400, 600, 800 and 1000 ms, one more on release; a loaded machine may lose one tick.
        QVERIFY2(oPage.m_oWrites.size() == 6 || oPage.m_oWrites.size() == 5,
                 qPrintable(QString::number(oPage.m_oWrites.size())));
        const int iWrites = oPage.m_oWrites.size();
        // Worked out from the writes that really happened: six of them give 9.4 and five give 9.5.
        // Rounding to tenths removes the binary remainder.
        QCOMPARE(oPage.getDisplayedValue(0), std::round((10.0 - 0.1 * iWrites) * 10.0) / 10.0);
        // Longer than two repeat periods, so a timer still running after the release would add
        // writes.
        QTest::qWait(450);
        QCOMPARE(oPage.m_oWrites.size(), iWrites);
    }

    void refusedAccessChangesNothing()
    {
        CDevicePage oPage;
        // Selected while access control is still off, since the same call would be refused further
        // down.
        oPage.toggleChannel(0);
        // Access control on with the level below Service: the gate refuses (the prompt was cancelled).
        NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
            a_roDialog.reject();
            return true;
        });
        NAccess::CAccessLevel::getInstance()->setAccessControl(true);
        // Confirms that the gate really refuses. Otherwise the checks below could pass for another
        // reason.
        QVERIFY(!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2));
        // Touching, clearing and stepping in either direction each have to pass the gate, so value
        // 0 stays selected and nothing is written.
        QTest::mouseClick(oPage.display(1), Qt::LeftButton);
        oPage.selectClear();
        oPage.increaseNumber();
        oPage.fast_decreaseNumber();
        QCOMPARE(oPage.getSelection(), QList<int>{0});
        QVERIFY(oPage.m_oWrites.isEmpty());
        QCOMPARE(oPage.getDisplayedValue(0), 10.0);
        // A restored selection is taken even when the clearing before it was refused.
        oPage.setSelection({2});
        // The new selection replaces the old one: {2}, not {0, 2}.
        QCOMPARE(oPage.getSelection(), QList<int>{2});
    }

    void emptySelectionNotifies_data()
    {
        QTest::addColumn<bool>("popUps");
        QTest::newRow("pop-ups on") << true;
        QTest::newRow("pop-ups off") << false;
    }

    void emptySelectionNotifies()
    {
        QFETCH(bool, popUps);
        const bool bOld = config()->getPopUps();
        config()->setPopUps(popUps);
        QStringList oShown;
        CMessageBox::setHook([&](QMessageBox& a_roBox) {
            oShown << a_roBox.text();
            return true;
        });
        CDevicePage oPage;
        oPage.increaseNumber();
        // Put back before the checks, because a failed check leaves the function at once and the
        // setting would stay changed for later tests.
        config()->setPopUps(bOld);
        QVERIFY(oPage.m_oWrites.isEmpty());
        // With pop-ups off, a step without a selection is dropped silently: no write and no
        // message.
        if (popUps)
            QCOMPARE(oShown, QStringList{QStringLiteral("No value is seleted.\nPlease touch one or more values or push "
                                                        "one or more group buttons to select values.")});
        else
            QVERIFY(oShown.isEmpty());
    }

    void failedReadIsNotStepped()
    {
        CDevicePage oPage;
        // NaN plays the part of a failed read. updateValues brings it to the page, and the step
        // then has no number to start from.
        oPage.m_oDevice[1] = std::nan("");
        oPage.updateValues();
        oPage.toggleChannel(1);
        oPage.increaseNumber();
        QVERIFY(oPage.m_oWrites.isEmpty());
        // The step read the device again; once it answers, steps work from its value.
        oPage.m_oDevice[1] = 5.0;
        // Steps start from the displayed value, which is still the failed one, so this press
        // writes nothing and only brings 5.0 onto the display. The next press then steps from 5.0
        // to 5.1.
        oPage.increaseNumber();
        QVERIFY(oPage.m_oWrites.isEmpty());
        QCOMPARE(oPage.getDisplayedValue(1), 5.0);
        oPage.increaseNumber();
        QCOMPARE(oPage.m_oWrites, (QList<QPair<int, double>>{qMakePair(1, 5.1)}));
    }

private:
    CTestRoot m_oRoot;
};

QTEST_MAIN(TestWidgetKitNumberSubpage)
#include "tst_widgetkit_numbersubpage.moc"
