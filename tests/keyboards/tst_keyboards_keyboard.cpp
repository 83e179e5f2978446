/*
 * Types on the text keyboard by key name and compares the resulting text, key labels and caps
 * state. The tests follow one rule set: the keyboard starts with a single capital pending, typing
 * uses it up, a blank can bring it back, and caps lock overrides both. The layout depends on the
 * global country code, which must be set before a keyboard is constructed. The last tests run
 * exec(), once with a queued action and once answered by the dialog hook.
 */
#include "common/keypad/dialoghook.h"
#include "common/keyboard.h"
#include "keyboardsfixture.h"

#include <QtTest>

using NCommon::CKeyboard;
using namespace NKeyboardsTest;

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // layoutByCountryCode() changes the global code, so each test and row starts again from 44.
    void init() { config()->m_u16CountryCode = 44; }

    void typing_data();
    void typing();
    void layoutByCountryCode_data();
    void layoutByCountryCode();
    void capsCycleAndLabels();
    void maximumLength();
    void promptHidesWhenEmpty();
    void execResult_data();
    void execResult();
    void hookAnswersWithoutLoop();

private:
    CTestRoot m_oRoot;
};

// The rows describe the caps state through its effect on the text. With a pending capital the
// first letter comes out upper case and the following ones lower case.
void TestKeyboard::typing_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");

    // A uses up the capital and b is lower case; the blank makes a new capital pending, so C is
    // upper case again.
    QTest::newRow("word after blank starts capital")
        << QString() << QStringList{"btnCharA", "btnCharB", "btnSpace", "btnCharC", "btnCharD"} << "Ab Cd";
    // The first blank makes a capital pending and the second cancels it, so b stays lower case
    // after two blanks.
    QTest::newRow("blank in state 1 returns to lower")
        << QString() << QStringList{"btnCharA", "btnSpace", "btnSpace", "btnCharB"} << "A  b";
    // The digit has no upper case but still counts as the one character typed, which leaves x in
    // lower case.
    QTest::newRow("digit uses up the capital")
        << QString() << QStringList{"btnNum1", "btnCharX"} << "1x";
    // The same key gives # while the capital is pending and - afterwards. The bracket and comma
    // keys then give their lower characters.
    QTest::newRow("punctuation lower and upper")
        << QString() << QStringList{"btnCharHyphenNo", "btnCharHyphenNo", "btnCharBracketL", "btnCharComma"}
        << "#-[,";
    // The third backspace meets an empty text and does nothing. None of the three uses up the
    // capital, so the first q is upper case.
    QTest::newRow("backspace keeps caps state")
        << "ab" << QStringList{"btnBackspace", "btnBackspace", "btnBackspace", "btnCharQ", "btnCharQ"} << "Qq";
}

void TestKeyboard::typing()
{
    QFETCH(QString, initial);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);

    CKeyboard oKeyboard(nullptr, initial, 20);
    QVERIFY(press(&oKeyboard, keys));
    QCOMPARE(oKeyboard.getText(), expected);
    QCOMPARE(oKeyboard.txtResultString->text(), expected);
}

// The expected text is what btnCharY and btnCharZ type, in that order. The object names stay fixed
// while the letters on them swap, so 49 gives zy.
void TestKeyboard::layoutByCountryCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German QWERTZ") << 49 << "zy";
    QTest::newRow("English QWERTY") << 44 << "yz";
    QTest::newRow("Polish QWERTY") << 48 << "yz";
}

void TestKeyboard::layoutByCountryCode()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    config()->m_u16CountryCode = static_cast<TUint16>(code);

    CKeyboard oKeyboard(nullptr, QString(), 10);
    QCOMPARE(oKeyboard.getLayoutCode(), static_cast<TUint16>(code));
    // The label is upper case because a capital is pending right after construction.
    QCOMPARE(oKeyboard.btnCharY->text(), expected.left(1).toUpper());
    // Without this the first letter typed would be a capital and the text would not match.
    oKeyboard.applyCaps(CKeyboard::eCAPS_LOWER);
    QVERIFY(press(&oKeyboard, {"btnCharY", "btnCharZ"}));
    QCOMPARE(oKeyboard.getText(), expected);
}

// The caps key steps from a pending capital to lock and then to lower case. Its own label shows
// the state by its spelling: Caps Lock, CAPS LOCK, caps lock.
void TestKeyboard::capsCycleAndLabels()
{
    CKeyboard oKeyboard(nullptr, QString(), 20);
    QCOMPARE(oKeyboard.getCaps(), int(CKeyboard::eCAPS_NEXT));
    QCOMPARE(oKeyboard.btnCaps->text(), QStringLiteral("Caps Lock"));

    oKeyboard.btnCaps->click();
    QCOMPARE(oKeyboard.getCaps(), int(CKeyboard::eCAPS_LOCK));
    QCOMPARE(oKeyboard.btnCaps->text(), QStringLiteral("CAPS LOCK"));
    // Under lock neither letters nor the blank change the state, and the bracket key gives its
    // upper character.
    QVERIFY(press(&oKeyboard, {"btnCharA", "btnSpace", "btnCharB", "btnCharBracketR"}));
    QCOMPARE(oKeyboard.getText(), QStringLiteral("A B)"));
    QCOMPARE(oKeyboard.getCaps(), int(CKeyboard::eCAPS_LOCK));

    oKeyboard.btnCaps->click();
    QCOMPARE(oKeyboard.getCaps(), int(CKeyboard::eCAPS_LOWER));
    QCOMPARE(oKeyboard.btnCaps->text(), QStringLiteral("caps lock"));
    QCOMPARE(oKeyboard.btnCharA->text(), QStringLiteral("a"));
    QCOMPARE(oKeyboard.btnCharComma->text(), QStringLiteral(","));
    QCOMPARE(oKeyboard.btnNum7->text(), QStringLiteral("7"));
    QVERIFY(press(&oKeyboard, {"btnCharC"}));
    QCOMPARE(oKeyboard.getText(), QStringLiteral("A B)c"));
}

void TestKeyboard::maximumLength()
{
    // A longer initial text is shown whole; keys do nothing until backspace shortens it.
    CKeyboard oLong(nullptr, QStringLiteral("abcdef"), 4);
    QCOMPARE(oLong.txtResultString->text(), QStringLiteral("abcdef"));
    // With a limit of 4, X is refused at six characters. Backspace leaves five, still over the
    // limit, so the second X is refused as well.
    QVERIFY(press(&oLong, {"btnCharX", "btnBackspace", "btnCharX"}));
    QCOMPARE(oLong.getText(), QStringLiteral("abcde"));
    QCOMPARE(oLong.getCaps(), int(CKeyboard::eCAPS_NEXT)); // nothing typed, state kept

    // A maximum of zero means that nothing can be typed; it does not mean unlimited.
    CKeyboard oZero(nullptr, QString(), 0);
    QVERIFY(press(&oZero, {"btnCharA", "btnNum1", "btnSpace"}));
    QVERIFY(oZero.getText().isEmpty());

    CKeyboard oTwo(nullptr, QString(), 2);
    QVERIFY(press(&oTwo, {"btnCharA", "btnCharB", "btnCharC"}));
    QCOMPARE(oTwo.getText(), QStringLiteral("Ab"));
}

void TestKeyboard::promptHidesWhenEmpty()
{
    CKeyboard oPlain(nullptr, QString(), 5);
    // isHidden() is used because the dialog has not been shown: isVisible() would be false for any
    // child, with or without a prompt.
    QVERIFY(oPlain.labelPrompt->isHidden());
    QVERIFY(oPlain.height() < 354);
    QCOMPARE(oPlain.windowTitle(), QStringLiteral("Virtual Keyboard"));
    QVERIFY(oPlain.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(oPlain.windowFlags() & Qt::WindowCloseButtonHint));

    CKeyboard oPrompted(nullptr, QString(), QStringLiteral("Carrier name"), 5);
    QVERIFY(!oPrompted.labelPrompt->isHidden());
    QCOMPARE(oPrompted.labelPrompt->text(), QStringLiteral("Carrier name"));
}

void TestKeyboard::execResult_data()
{
    QTest::addColumn<QString>("closeKey");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "btnAccept" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "btnCancel" << int(QDialog::Rejected);
}

// Backspace turns old into ol and keeps the pending capital, so the keys n, e, w give olNew. The
// keyboard holds that text after Cancel too, so a caller must look at the result before taking it.
void TestKeyboard::execResult()
{
    QFETCH(QString, closeKey);
    QFETCH(int, result);

    // The caller's pattern: its value changes only on Accepted.
    QString oCallerValue = QStringLiteral("old");
    CKeyboard oKeyboard(nullptr, oCallerValue, 11);
    onNextModal([closeKey](QDialog* a_poDialog) {
        press(a_poDialog, {"btnBackspace", "btnCharN", "btnCharE", "btnCharW", closeKey});
    });
    const int iResult = oKeyboard.exec();
    QCOMPARE(iResult, result);
    QCOMPARE(oKeyboard.getText(), QStringLiteral("olNew"));
    if (iResult == QDialog::Accepted)
        oCallerValue = oKeyboard.getText();
    QCOMPARE(oCallerValue, result == QDialog::Accepted ? QStringLiteral("olNew") : QStringLiteral("old"));
}

// With a hook installed, exec() takes its answer from the hook, so no action is queued here. The
// true returned by press() tells exec() that the dialog has been dealt with.
void TestKeyboard::hookAnswersWithoutLoop()
{
    QStringList oSeen;
    NCommon::CDialogHook::setHook([&oSeen](QDialog& a_roDialog) {
        oSeen << QString::fromLatin1(a_roDialog.metaObject()->className());
        // A further dialog would be declined but stays recorded, and the comparison at the end
        // would then fail.
        if (oSeen.size() > 1)
            return false;
        return press(&a_roDialog, {"btnCharX", "btnAccept"});
    });
    CKeyboard oKeyboard(nullptr, QString(), 5);
    QCOMPARE(oKeyboard.exec(), int(QDialog::Accepted));
    QCOMPARE(oKeyboard.getText(), QStringLiteral("X"));
    // Removed while oSeen still exists, as the hook holds a reference to it.
    NCommon::CDialogHook::setHook(nullptr);
    QCOMPARE(oSeen, QStringList{"NCommon::CKeyboard"});
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboards_keyboard.moc"
