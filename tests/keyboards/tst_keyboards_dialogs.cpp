/*
 * Drives the date dialog, the selection dialog and the sensor-order keypad through their named
 * buttons and checks what they hold, show and signal. A test either presses keys on a dialog that
 * is not running, or registers an action with onNextModal and then calls exec(), which blocks
 * until that action closes the dialog. The login timer and the access level object are singletons
 * shared by all tests. The timer is therefore stopped at known points, so that an active timer
 * afterwards can be traced to the step under test.
 */
#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/datedialog.h"
#include "common/keypad20.h"
#include "common/selectdialog.h"
#include "keyboardsfixture.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using NAccess::CAccessLevel;
using NAccess::CGlobalTimer;
using NCommon::CDateDialog;
using NCommon::CKeypad20;
using NCommon::CSelectDialog;
using namespace NKeyboardsTest;

// Date dialog, selection dialog and sensor-order keypad.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no timer started
    // by an earlier test is still running.
    void init() { CGlobalTimer::getInstance()->stop(); }

    void datePagingKeepsSelection();
    void dateMonthMenuKeepsYear();
    void dateLoginTimer_data();
    void dateLoginTimer();
    void dateOkAndReset();

    void selectChoiceSignalsBeforeClose();
    void selectCancelAndReset();

    void keypadKeysAndBackspace();
    void keypadClearAll();
    void keypadPresetShownUnchanged();
    void keypadAllKeys();
    void keypadExec_data();
    void keypadExec();

private:
    CTestRoot m_oRoot;
};

// Paging moves only the page on show, while getDate() keeps the selected day. The start date 29
// February does not exist in 2025, so a selection that followed the page could not stay as it was.
void TestDialogs::datePagingKeepsSelection()
{
    CDateDialog oDialog(nullptr);
    oDialog.setDate(QDate(2024, 2, 29));
    QCalendarWidget* poCalendar = oDialog.findChild<QCalendarWidget*>("calendar");
    QToolButton* poMonth = oDialog.findChild<QToolButton*>("btnMonth");
    QToolButton* poYear = oDialog.findChild<QToolButton*>("btnYear");
    QCOMPARE(poCalendar->monthShown(), 2);
    QCOMPARE(poYear->text(), QStringLiteral("2024"));
    // The expected name comes from the same default locale, so the check does not depend on the
    // language of the machine.
    QCOMPARE(poMonth->text(), QLocale().standaloneMonthName(2, QLocale::LongFormat));

    // Two months and one year on from February 2024 is April 2025, and both header buttons must
    // follow the calendar.
    QVERIFY(press(&oDialog, {"btnNextMonth", "btnNextMonth", "btnNextYear"}));
    QCOMPARE(poCalendar->yearShown(), 2025);
    QCOMPARE(poCalendar->monthShown(), 4);
    QCOMPARE(poYear->text(), QStringLiteral("2025"));
    QCOMPARE(poMonth->text(), QLocale().standaloneMonthName(4, QLocale::LongFormat));
    // Two years back from 2025 gives 2023, and one month back from April gives March.
    QVERIFY(press(&oDialog, {"btnPrevYear", "btnPrevYear", "btnPrevMonth"}));
    QCOMPARE(poCalendar->yearShown(), 2023);
    QCOMPARE(poCalendar->monthShown(), 3);
    QCOMPARE(oDialog.getDate(), QDate(2024, 2, 29));
}

// Picking a month from the menu changes the page within the year shown and leaves the selected day
// alone.
void TestDialogs::dateMonthMenuKeepsYear()
{
    CDateDialog oDialog(nullptr);
    oDialog.setDate(QDate(2019, 7, 14));
    // Stopped after setDate(), so the last check of this test sees only what the menu did.
    CGlobalTimer::getInstance()->stop();
    QToolButton* poMonth = oDialog.findChild<QToolButton*>("btnMonth");
    QCOMPARE(poMonth->popupMode(), QToolButton::InstantPopup);
    const QList<QAction*> oActions = poMonth->menu()->actions();
    QCOMPARE(oActions.size(), 12);
    QCOMPARE(oActions.first()->text(), QLocale().standaloneMonthName(1, QLocale::LongFormat));

    // The actions start with January at index 0, so index 10 is November. trigger() runs the
    // action without opening the menu, which would wait for a user.
    oActions.at(10)->trigger();
    QCalendarWidget* poCalendar = oDialog.findChild<QCalendarWidget*>("calendar");
    QCOMPARE(poCalendar->yearShown(), 2019);
    QCOMPARE(poCalendar->monthShown(), 11);
    QCOMPARE(poMonth->text(), QLocale().standaloneMonthName(11, QLocale::LongFormat));
    QCOMPARE(oDialog.getDate(), QDate(2019, 7, 14));
    QVERIFY(!CGlobalTimer::getInstance()->isActive()); // the menu does not restart the login timer
}

// Each row names a button and says whether pressing it counts as activity for the login timer:
// paging and Cancel do, opening the month or year choice does not.
void TestDialogs::dateLoginTimer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("previous month") << "btnPrevMonth" << true;
    QTest::newRow("next month") << "btnNextMonth" << true;
    QTest::newRow("previous year") << "btnPrevYear" << true;
    QTest::newRow("next year") << "btnNextYear" << true;
    QTest::newRow("Cancel") << "btnCancel" << true;
    QTest::newRow("month button") << "btnMonth" << false;
    QTest::newRow("year button") << "btnYear" << false;
}

void TestDialogs::dateLoginTimer()
{
    QFETCH(QString, button);
    QFETCH(bool, restarts);

    CDateDialog oDialog(nullptr);
    oDialog.setDate(QDate(2020, 1, 1));
    // This has to come after setDate(), so that the date set up above cannot be taken for an
    // effect of the button.
    CGlobalTimer::getInstance()->stop();
    if (button == QLatin1String("btnMonth")) // its menu would block; a press without the menu
        oDialog.findChild<QToolButton*>(button)->setMenu(nullptr);
    QVERIFY(press(&oDialog, {button}));
    QCOMPARE(CGlobalTimer::getInstance()->isActive(), restarts);

    // A new selected day restarts it too.
    CGlobalTimer::getInstance()->stop();
    // The day must differ from 1 January, because QCalendarWidget reports a selection change only
    // when the date really changes. The dialog object still exists in the Cancel row, so the
    // calendar can be used there too.
    oDialog.findChild<QCalendarWidget*>("calendar")->setSelectedDate(QDate(2020, 1, 2));
    QVERIFY(CGlobalTimer::getInstance()->isActive());
}

// The first block shows that OK returns the selected day and not the page: the year is paged to
// 2022, yet 6 May 2021 comes back. The second shows that an access level reset rejects an open
// dialog with no button pressed.
void TestDialogs::dateOkAndReset()
{
    {
        CDateDialog oDialog(nullptr);
        oDialog.setDate(QDate(2021, 5, 6));
        // Registered before exec(), since nothing after that call runs until the dialog has
        // closed.
        onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnNextYear", "btnOk"}); });
        QCOMPARE(oDialog.exec(), int(QDialog::Accepted));
        QCOMPARE(oDialog.getDate(), QDate(2021, 5, 6));
        QVERIFY(CGlobalTimer::getInstance()->isActive());
    }
    {
        CDateDialog oDialog(nullptr);
        onNextModal([](QDialog*) { emit CAccessLevel::getInstance()->evAccessLevelReset(); });
        QCOMPARE(oDialog.exec(), int(QDialog::Rejected));
    }
}

// A choice sends its number while the dialog is still on screen, and only then does exec() return
// Accepted. A receiver can therefore count on the dialog being visible during the signal.
void TestDialogs::selectChoiceSignalsBeforeClose()
{
    CSelectDialog oDialog(QStringLiteral("Commands"), {"Raw copy", "CSV", "Report"}, nullptr);
    QVERIFY(oDialog.minimumWidth() >= 200);
    QCOMPARE(oDialog.windowTitle(), QStringLiteral("Commands"));
    // No choice has the number -1, so a signal that never arrives fails the comparison below.
    int iChoice = -1;
    bool bOpenAtSignal = false;
    // Capturing by reference is fine here because the signal arrives during exec(), while these
    // locals are alive.
    connect(&oDialog, &CSelectDialog::Signal, [&](int a_iNumber) {
        iChoice = a_iNumber;
        bOpenAtSignal = oDialog.isVisible();
    });
    // The number in the button name is the number signalled, so btnChoice2 must give 2.
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnChoice2"}); });
    QCOMPARE(oDialog.exec(), int(QDialog::Accepted));
    QCOMPARE(iChoice, 2);
    QVERIFY(bOpenAtSignal);
    QVERIFY(!CGlobalTimer::getInstance()->isActive()); // a choice does not restart the login timer
}

// Neither way of leaving without a choice may emit Signal. The first block also covers an empty
// list, which still opens and can be cancelled.
void TestDialogs::selectCancelAndReset()
{
    {
        CSelectDialog oDialog(QStringLiteral("Select Group"), {}, nullptr);
        QCOMPARE(oDialog.findChildren<QPushButton*>().size(), 1); // Cancel only
        QSignalSpy oSpy(&oDialog, &CSelectDialog::Signal);
        onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnCancel"}); });
        QCOMPARE(oDialog.exec(), int(QDialog::Rejected));
        QCOMPARE(oSpy.count(), 0);
        QVERIFY(CGlobalTimer::getInstance()->isActive());
    }
    {
        CSelectDialog oDialog(QStringLiteral("Select Group"), {"A", "B"}, nullptr);
        QSignalSpy oSpy(&oDialog, &CSelectDialog::Signal);
        onNextModal([](QDialog*) { emit CAccessLevel::getInstance()->evAccessLevelReset(); });
        QCOMPARE(oDialog.exec(), int(QDialog::Rejected));
        QCOMPARE(oSpy.count(), 0);
    }
}

// Each key appends its number to the order, then goes blank and disabled, so it cannot be pressed
// twice. Backspace undoes the last step and gives the key its label back.
void TestDialogs::keypadKeysAndBackspace()
{
    CKeypad20 oKeypad(QVector<int>(), nullptr);
    QVERIFY(!(oKeypad.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(oKeypad.windowTitle(), QStringLiteral("Set sensor order"));
    QVERIFY(!oKeypad.btnBkSpc->isEnabled());
    QVERIFY(press(&oKeypad, {"btn03", "btn01", "btn12"}));
    QCOMPARE(oKeypad.txtResult->text(), QStringLiteral("3-1-12"));
    for (QPushButton* poKey : {oKeypad.btn03, oKeypad.btn01, oKeypad.btn12}) {
        QVERIFY(!poKey->isEnabled());
        QVERIFY(poKey->text().isEmpty());
    }
    QVERIFY(oKeypad.btnBkSpc->isEnabled());
    QCOMPARE(oKeypad.getSensorOrder(), (QVector<int>{3, 1, 12}));

    // Backspace takes off a whole number, not a character: 3-1-12 becomes 3-1 and not 3-1-1.
    oKeypad.btnBkSpc->click();
    QCOMPARE(oKeypad.txtResult->text(), QStringLiteral("3-1"));
    QVERIFY(oKeypad.btn12->isEnabled());
    QCOMPARE(oKeypad.btn12->text(), QStringLiteral("12"));
    oKeypad.btnBkSpc->click();
    oKeypad.btnBkSpc->click();
    QVERIFY(oKeypad.txtResult->text().isEmpty());
    QCOMPARE(oKeypad.txtResult->placeholderText(), QStringLiteral("not set"));
    QVERIFY(!oKeypad.btnBkSpc->isEnabled());
    // Called directly because click() does nothing on a disabled button and would not reach the
    // slot.
    oKeypad.onBtnBkSpc(); // nothing left: no change
    QVERIFY(oKeypad.getSensorOrder().isEmpty());
}

// Clear All empties the order and frees every number key at once, including 5 and 6 that the
// preset had disabled.
void TestDialogs::keypadClearAll()
{
    CKeypad20 oKeypad(QVector<int>{5, 6}, nullptr);
    QVERIFY(!oKeypad.btn05->isEnabled());
    QVERIFY(oKeypad.btnBkSpc->isEnabled());
    oKeypad.btnClear->click();
    QVERIFY(oKeypad.getSensorOrder().isEmpty());
    QVERIFY(oKeypad.txtResult->text().isEmpty());
    for (int iNumber = 1; iNumber <= CKeypad20::m_iKEY_COUNT; ++iNumber) {
        // The names are padded to two digits, so 1 looks up btn01 and 12 looks up btn12, while the
        // label has no padding.
        QPushButton* poKey =
            oKeypad.findChild<QPushButton*>(QStringLiteral("btn%1").arg(iNumber, 2, 10, QLatin1Char('0')));
        QVERIFY(poKey->isEnabled());
        QCOMPARE(poKey->text(), QString::number(iNumber));
    }
    QVERIFY(oKeypad.btnBkSpc->isEnabled()); // Clear All leaves Backspace as it was
}

// An order handed in by the caller is displayed as it is, with zeros, numbers beyond the keys and
// duplicates kept.
void TestDialogs::keypadPresetShownUnchanged()
{
    CKeypad20 oKeypad(QVector<int>(20, 0), nullptr);
    QCOMPARE(oKeypad.txtResult->text(), QStringLiteral("0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0"));
    oKeypad.setSensorOrder({0, 21, 5, 5});
    QCOMPARE(oKeypad.txtResult->text(), QStringLiteral("0-21-5-5"));
    int iDisabled = 0;
    // The pattern picks the two-digit number keys and leaves out OK, Cancel, Clear and Backspace.
    // Of 0, 21, 5 and 5 only 5 has a key, so one key is disabled.
    for (QPushButton* poKey : oKeypad.findChildren<QPushButton*>(QRegularExpression("^btn\\d\\d$")))
        iDisabled += poKey->isEnabled() ? 0 : 1;
    QCOMPARE(iDisabled, 1);
    QVERIFY(!oKeypad.btn05->isEnabled());

    // Keys disabled before stay disabled when their numbers leave the order.
    oKeypad.setSensorOrder({7});
    QVERIFY(!oKeypad.btn05->isEnabled());
    QVERIFY(!oKeypad.btn07->isEnabled());
}

void TestDialogs::keypadAllKeys()
{
    CKeypad20 oKeypad(QVector<int>(), nullptr);
    QVector<int> oExpected;
    for (int iStep = 0; iStep < CKeypad20::m_iKEY_COUNT; ++iStep) {
        // 7 and 20 have no common factor, so the steps give 1, 8, 15, 2 and so on without a
        // repeat. Each press therefore meets a key that is still enabled.
        const int iNumber = (iStep * 7) % 20 + 1; // a permutation of 1..20
        oExpected << iNumber;
        QVERIFY(press(&oKeypad, {QStringLiteral("btn%1").arg(iNumber, 2, 10, QLatin1Char('0'))}));
    }
    QCOMPARE(oKeypad.getSensorOrder(), oExpected);
    // Once all numbers are used, just the command buttons may remain enabled. Sorting makes the
    // result independent of the order in which the children are found.
    QStringList oEnabled;
    for (QPushButton* poButton : oKeypad.findChildren<QPushButton*>())
        if (poButton->isEnabled())
            oEnabled << poButton->objectName();
    oEnabled.sort();
    QCOMPARE(oEnabled, (QStringList{"btnBkSpc", "btnCancel", "btnClear", "btnOk"}));
}

void TestDialogs::keypadExec_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << QStringList{"btn03", "btn01", "btn12", "btnOk"} << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QStringList{"btn03", "btnCancel"} << int(QDialog::Rejected);
}

void TestDialogs::keypadExec()
{
    QFETCH(QStringList, keys);
    QFETCH(int, result);
    CKeypad20 oKeypad(QVector<int>(20, 0), nullptr);
    // The zeros match no key, so after this the order is empty with every number key still
    // enabled.
    oKeypad.setSensorOrder(QVector<int>());
    // The keys are captured by value, as the lambda runs later from within exec().
    onNextModal([keys](QDialog* a_poDialog) { press(a_poDialog, keys); });
    QCOMPARE(oKeypad.exec(), result);
    // The order is checked after OK alone; a caller has no use for it after Cancel.
    if (result == QDialog::Accepted)
        QCOMPARE(oKeypad.getSensorOrder(), (QVector<int>{3, 1, 12}));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_keyboards_dialogs.moc"
