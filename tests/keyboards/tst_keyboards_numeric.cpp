/*
 * Tests the number pad and the enumeration selector at two levels. Some tests build the widget,
 * press keys and look at the entry, the OK button or the grid; others call the static getters,
 * which open the dialog themselves and write through a pointer only when it is confirmed. Range
 * checking shows up as OK being enabled or not, while the typed text itself is left alone. Number
 * format follows the default QLocale, a global that tests set before they construct a keyboard.
 */
#include "common/keypad/dialoghook.h"
#include "common/enumkeyboard.h"
#include "common/numkeyboard.h"
#include "keyboardsfixture.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using NCommon::CEnumKeyboard;
using NCommon::CNumKeyboard;
using namespace NKeyboardsTest;

// The number pad and the enumeration selector.
class TestNumeric : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and row, even a failed one, so a German or English default locale does
    // not reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void integerLimits_data();
    void integerLimits();
    void doubleLimits_data();
    void doubleLimits();
    void keysEnabledByMode();
    void editingKeys();
    void placeholderShowsLimits();
    void getInteger_data();
    void getInteger();
    void getDouble();
    void getIntegerThroughHook();

    void enumLayout_data();
    void enumLayout();
    void getEnum_data();
    void getEnum();

private:
    static QStringList digitKeys(const QString& a_oText);
    CTestRoot m_oRoot;
};

// Turns a text into the keys that type it, starting with Clear so that the entry is empty. Any
// character other than a digit or minus becomes the point key, so 0,75 and 0.75 give the same
// presses: btnClear, btnNum0, btnPoint, btnNum7, btnNum5.
QStringList TestNumeric::digitKeys(const QString& a_oText)
{
    QStringList oKeys{"btnClear"};
    for (const QChar cChar : a_oText) {
        if (cChar.isDigit())
            oKeys << QStringLiteral("btnNum%1").arg(cChar);
        else if (cChar == QLatin1Char('-'))
            oKeys << QStringLiteral("btnMinus");
        else
            oKeys << QStringLiteral("btnPoint");
    }
    return oKeys;
}

// Limits are given as doubles even in integer mode, where their fractions are cut off toward zero.
// Both limits are themselves allowed values.
void TestNumeric::integerLimits_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("empty") << 1.0 << 99999.0 << "" << false;
    QTest::newRow("zero below minimum") << 1.0 << 99999.0 << "0" << false;
    QTest::newRow("minimum") << 1.0 << 99999.0 << "1" << true;
    QTest::newRow("maximum") << 1.0 << 99999.0 << "99999" << true;
    QTest::newRow("above maximum") << 1.0 << 99999.0 << "100000" << false;
    // A minus is a valid start for a number but not yet one, so it can be typed but not confirmed.
    QTest::newRow("lone minus") << -10.0 << 10.0 << "-" << false;
    QTest::newRow("negative inside") << -10.0 << 10.0 << "-10" << true;
    // 9.9 becomes 9, so 9 passes here and 10 fails in the next row.
    QTest::newRow("fraction limit truncates, inside") << 0.0 << 9.9 << "9" << true;
    QTest::newRow("fraction limit truncates, outside") << 0.0 << 9.9 << "10" << false;
    // 0.5 becomes 0, which lets 0 through although it is below the limit as given.
    QTest::newRow("fractional minimum truncates toward zero") << 0.5 << 10.0 << "0" << true;
    // -2.5 becomes -2, so -2 is accepted although it is above -2.5.
    QTest::newRow("negative fractional maximum truncates toward zero") << -10.0 << -2.5 << "-2" << true;
}

void TestNumeric::integerLimits()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);

    CNumKeyboard oKeyboard(CNumKeyboard::eMODE_INTEGER, QString(), 0, minimum, maximum);
    QVERIFY(press(&oKeyboard, digitKeys(typed)));
    // The text must arrive complete even when it is out of range: 100000 stays in the entry and
    // only OK is blocked. The length argument 0 does not cut it off.
    QCOMPARE(oKeyboard.findChild<QLineEdit*>("txtEntry")->text(), typed);
    QCOMPARE(oKeyboard.findChild<QPushButton*>("btnOk")->isEnabled(), okEnabled);
}

// All rows use the limits 0.68 to 0.97. The value is compared in the blocked rows too, so
// doubleValue() reports what was typed whether or not it is in range.
void TestNumeric::doubleLimits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<double>("value");

    QTest::newRow("German comma") << "de_DE" << "0,75" << true << 0.75;
    QTest::newRow("English point") << "en_GB" << "0.75" << true << 0.75;
    QTest::newRow("below minimum") << "en_GB" << "0.5" << false << 0.5;
    QTest::newRow("above maximum") << "en_GB" << "0.98" << false << 0.98;
    QTest::newRow("at maximum") << "en_GB" << "0.97" << true << 0.97;
    // A point with no digits reads as 0.0 and cannot be confirmed.
    QTest::newRow("lone point") << "en_GB" << "." << false << 0.0;
}

void TestNumeric::doubleLimits()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(double, value);
    // Must come before the keyboard is built, as the label of the point key is taken from the
    // default locale.
    QLocale::setDefault(QLocale(locale));

    CNumKeyboard oKeyboard(CNumKeyboard::eMODE_DOUBLE, QString(), 0, 0.68, 0.97);
    QCOMPARE(oKeyboard.findChild<QPushButton*>("btnPoint")->text(), QString(QLocale().decimalPoint()));
    QVERIFY(press(&oKeyboard, digitKeys(typed)));
    QCOMPARE(oKeyboard.findChild<QPushButton*>("btnOk")->isEnabled(), okEnabled);
    QCOMPARE(oKeyboard.doubleValue(), value);
}

// The point key belongs to double mode. The minus key is off for 0 to 100 and on for -950 to 2000;
// integerLimits() also types it in integer mode when the minimum is -10.
void TestNumeric::keysEnabledByMode()
{
    CNumKeyboard oInteger(CNumKeyboard::eMODE_INTEGER, QString(), 0, 0, 100);
    QVERIFY(!oInteger.findChild<QPushButton*>("btnMinus")->isEnabled());
    QVERIFY(!oInteger.findChild<QPushButton*>("btnPoint")->isEnabled());
    // An empty title is replaced by a default one, while a given title such as Scale is used as it
    // is.
    QCOMPARE(oInteger.windowTitle(), QStringLiteral("Enter Number"));

    CNumKeyboard oDouble(CNumKeyboard::eMODE_DOUBLE, QStringLiteral("Scale"), 0, -950, 2000);
    QVERIFY(oDouble.findChild<QPushButton*>("btnMinus")->isEnabled());
    QVERIFY(oDouble.findChild<QPushButton*>("btnPoint")->isEnabled());
    QCOMPARE(oDouble.windowTitle(), QStringLiteral("Scale"));

    // Any other mode does not check at all.
    CNumKeyboard oFree(7, QString(), 0, 0, 1);
    // 99 is far above the maximum of 1, yet OK stays enabled in mode 7.
    QVERIFY(press(&oFree, {"btnNum9", "btnNum9"}));
    QVERIFY(oFree.findChild<QPushButton*>("btnOk")->isEnabled());
}

void TestNumeric::editingKeys()
{
    CNumKeyboard oKeyboard(CNumKeyboard::eMODE_INTEGER, QString(), 3, 0, 999);
    QLineEdit* poEntry = oKeyboard.findChild<QLineEdit*>("txtEntry");
    // The third argument limits the length, so the fourth digit is dropped even though the press
    // itself succeeds.
    QVERIFY(press(&oKeyboard, {"btnNum1", "btnNum2", "btnNum3", "btnNum4"}));
    QCOMPARE(poEntry->text(), QStringLiteral("123")); // maximum length 3
    QVERIFY(press(&oKeyboard, {"btnBackspace"}));
    QCOMPARE(poEntry->text(), QStringLiteral("12"));
    // Clearing also takes OK away, because an empty entry is not a number even when 0 is within
    // the limits.
    QVERIFY(press(&oKeyboard, {"btnClear"}));
    QVERIFY(poEntry->text().isEmpty());
    QVERIFY(!oKeyboard.findChild<QPushButton*>("btnOk")->isEnabled());
}

// The hint uses the locale's decimal comma and puts an ellipsis character between minimum and
// maximum.
void TestNumeric::placeholderShowsLimits()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    CNumKeyboard oKeyboard(CNumKeyboard::eMODE_DOUBLE, QString(), 0, 0.68, 0.97);
    QCOMPARE(oKeyboard.findChild<QLineEdit*>("txtEntry")->placeholderText(), QStringLiteral("0,68 \u2026 0,97"));
}

// The start value 123456 lies outside 1 to 99999 on purpose: it shows which paths apply the limits
// and which hand back the old value.
void TestNumeric::getInteger_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("value");

    QTest::newRow("OK at once keeps even an out-of-range value") << QStringList{"btnOk"} << true << 123456;
    // Clear comes first because the entry opens with the current value; without it the digits
    // would be added to 123456.
    QTest::newRow("typed and confirmed") << QStringList{"btnClear", "btnNum4", "btnNum2", "btnOk"} << true << 42;
    QTest::newRow("Cancel leaves the value") << QStringList{"btnClear", "btnNum4", "btnCancel"} << false << 123456;
}

void TestNumeric::getInteger()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, result);
    QFETCH(int, value);

    int iValue = 123456;
    onNextModal([keys](QDialog* a_poDialog) { press(a_poDialog, keys); });
    // The getter takes the maximum before the minimum, the reverse of the constructor. Swapping
    // them compiles without complaint, so check the order when adding calls.
    QCOMPARE(CNumKeyboard::getInteger(&iValue, 99999, 1, QStringLiteral("Alarm")), result);
    QCOMPARE(iValue, value);
}

void TestNumeric::getDouble()
{
    // Confirming at once returns the value as shown, with 6 significant digits.
    double dValue = 0.123456789;
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnOk"}); });
    QVERIFY(CNumKeyboard::getDouble(&dValue, QString(), 0, 2000, -950));
    QCOMPARE(dValue, 0.123457);

    dValue = 1.5;
    // The typed -8 is within the limits but must be dropped on Cancel, so 1.5 survives.
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnClear", "btnMinus", "btnNum8", "btnCancel"}); });
    QVERIFY(!CNumKeyboard::getDouble(&dValue, QString(), 0, 2000, -950));
    QCOMPARE(dValue, 1.5);

    onNextModal([](QDialog* a_poDialog) {
        press(a_poDialog, {"btnClear", "btnMinus", "btnNum8", "btnPoint", "btnNum5", "btnOk"});
    });
    QVERIFY(CNumKeyboard::getDouble(&dValue, QString(), 0, 2000, -950));
    QCOMPARE(dValue, -8.5);
}

// The hook answers the dialog that getInteger() creates internally, so the static getters can be
// tested without a queued action.
void TestNumeric::getIntegerThroughHook()
{
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
        return press(&a_roDialog, {"btnClear", "btnNum7", "btnOk"});
    });
    int iValue = 1;
    const bool bResult = CNumKeyboard::getInteger(&iValue, 10, 0, QString());
    // Removed before the checks, because a failed check returns at once and would leave the hook
    // in place for later tests.
    NCommon::CDialogHook::setHook(nullptr);
    QVERIFY(bResult);
    QCOMPARE(iValue, 7);
}

// The column counts match the whole part of the square root of the number of entries: 8 gives 2, 9
// gives 3, 15 gives 3, 16 gives 4. OK goes on the row after the last key, which is the number of
// entries divided by the columns, rounded up. Five entries in two columns fill three rows, 0 to 2,
// so OK is on row 3.
void TestNumeric::enumLayout_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("okRow");

    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("3") << 3 << 1 << 3;
    QTest::newRow("4") << 4 << 2 << 2;
    QTest::newRow("5: partial row counts") << 5 << 2 << 3;
    QTest::newRow("8") << 8 << 2 << 4;
    QTest::newRow("9") << 9 << 3 << 3;
    QTest::newRow("15") << 15 << 3 << 5;
    QTest::newRow("16") << 16 << 4 << 4;
    QTest::newRow("24") << 24 << 4 << 6;
}

void TestNumeric::enumLayout()
{
    QFETCH(int, entries);
    QFETCH(int, columns);
    QFETCH(int, okRow);

    QStringList oEntries;
    for (int iIndex = 0; iIndex < entries; ++iIndex)
        oEntries << QStringLiteral("E%1").arg(iIndex);
    CEnumKeyboard oKeyboard(oEntries, nullptr);
    QCOMPARE(oKeyboard.columnCount(), columns);

    QGridLayout* poGrid = qobject_cast<QGridLayout*>(oKeyboard.layout());
    // The positions below come from the grid, so a different kind of layout has to fail here and
    // not crash later.
    QVERIFY(poGrid);
    int iRow = 0, iColumn = 0, iRowSpan = 0, iColumnSpan = 0;
    // Keys fill the grid row by row: with two columns entry 4 is at row 2, column 0. With no
    // entries the loop body never runs, so the division by zero columns does not happen.
    for (int iIndex = 0; iIndex < entries; ++iIndex) {
        QWidget* poKey = oKeyboard.findChild<QPushButton*>(QStringLiteral("btnEnum%1").arg(iIndex));
        QVERIFY(poKey);
        poGrid->getItemPosition(poGrid->indexOf(poKey), &iRow, &iColumn, &iRowSpan, &iColumnSpan);
        QCOMPARE(iRow, iIndex / columns);
        QCOMPARE(iColumn, iIndex % columns);
    }
    poGrid->getItemPosition(poGrid->indexOf(oKeyboard.findChild<QPushButton*>("btnOk")), &iRow, &iColumn,
                            &iRowSpan, &iColumnSpan);
    QCOMPARE(iRow, okRow);
    QCOMPARE(iColumn, 0);
    // Cancel shares the row with OK but starts at column 1 and spans two columns, even when the
    // keys use just one.
    poGrid->getItemPosition(poGrid->indexOf(oKeyboard.findChild<QPushButton*>("btnCancel")), &iRow, &iColumn,
                            &iRowSpan, &iColumnSpan);
    QCOMPARE(iRow, okRow);
    QCOMPARE(iColumn, 1);
    QCOMPARE(iColumnSpan, 2);
}

void TestNumeric::getEnum_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("value");

    const QStringList oFive{"off", "low", "mid", "high", "max"};
    QTest::newRow("current value confirmed") << oFive << 2 << QStringList{"btnOk"} << true << 2;
    // The keys act as a single choice, so the last one pressed wins: 4 and then 0 gives 0.
    QTest::newRow("other key chosen") << oFive << 2 << QStringList{"btnEnum4", "btnEnum0", "btnOk"} << true << 0;
    // Index 9 selects none of the five keys. Confirming then overwrites the caller's 9 with -1, so
    // a caller must be ready for -1 even when the result is true.
    QTest::newRow("no matching key stores -1") << oFive << 9 << QStringList{"btnOk"} << true << -1;
    QTest::newRow("empty list stores -1") << QStringList() << 0 << QStringList{"btnOk"} << true << -1;
    QTest::newRow("Cancel leaves the value") << oFive << 3 << QStringList{"btnEnum1", "btnCancel"} << false << 3;
}

void TestNumeric::getEnum()
{
    QFETCH(QStringList, entries);
    QFETCH(int, start);
    QFETCH(QStringList, keys);
    QFETCH(bool, result);
    QFETCH(int, value);

    int iValue = start;
    // QVERIFY returns from the lambda alone, but it still marks the test as failed if a key could
    // not be pressed.
    onNextModal([keys](QDialog* a_poDialog) { QVERIFY(press(a_poDialog, keys)); });
    QCOMPARE(CEnumKeyboard::getEnum(entries, &iValue), result);
    QCOMPARE(iValue, value);
}

QTEST_MAIN(TestNumeric)
#include "tst_keyboards_numeric.moc"
