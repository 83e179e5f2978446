/*
 * Drives a PIN keypad dialog through its buttons and checks what the user sees and what the caller
 * gets back. The first tests build the dialog directly and read its line edit and OK button, which
 * they find by object name. The later ones call the blocking getPin and getNewPin and have the
 * keys pressed from a callback set up beforehand. The same line shows the lock-out countdown and
 * then the PIN, so echo mode, length limit and the state of OK have to switch together when the
 * wait ends.
 */
#include "common/keypad/pinkeyboard.h"
#include "keyboardsfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using NCommon::CPinKeyboard;
using namespace NKeyboardsTest;

class TestPin : public QObject
{
    Q_OBJECT

private slots:
    // A static setting, so it holds for the keypads of all tests here. Four countdown steps then
    // take about 80 ms and fit well inside the 2000 ms that countdownEnablesInput allows.
    void initTestCase() { CPinKeyboard::setTickInterval(20); }

    void lockOutLength_data();
    void lockOutLength();
    void countdownEnablesInput();
    void typingEnablesOk();
    void getPin_data();
    void getPin();
    void getNewPin_data();
    void getNewPin();

private:
    CTestRoot m_oRoot;
};

void TestPin::lockOutLength_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shown");

    // Delays up to 900 ms give no wait. Above that the rows fit (delay + 600) / 1000 without the
    // remainder: 1399 gives 1, 1400 gives 2. For the largest int that sum no longer fits an int.
    QTest::newRow("negative") << -5000 << 0 << "";
    QTest::newRow("900 ms") << 900 << 0 << "";
    QTest::newRow("901 ms") << 901 << 1 << "Wait 00:01";
    QTest::newRow("1399 ms") << 1399 << 1 << "Wait 00:01";
    QTest::newRow("1400 ms") << 1400 << 2 << "Wait 00:02";
    QTest::newRow("2000 ms") << 2000 << 2 << "Wait 00:02";
    QTest::newRow("4000 ms") << 4000 << 4 << "Wait 00:04";
    QTest::newRow("64 s") << 64000 << 64 << "Wait 01:04";
    QTest::newRow("one hour and 5 s: within the hour") << 3605000 << 3605 << "Wait 00:05";
    // The text leaves out whole hours: 2147484 % 3600 is 1884, which is 31 minutes and 24 seconds.
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 2147484 << "Wait 31:24";
}

void TestPin::lockOutLength()
{
    QFETCH(int, delayMs);
    QFETCH(int, seconds);
    QFETCH(QString, shown);

    CPinKeyboard oKeyboard(CPinKeyboard::eMODE_ENTER, QString(), 4, delayMs);
    QLineEdit* poLine = oKeyboard.findChild<QLineEdit*>("txtPin");
    QPushButton* poOk = oKeyboard.findChild<QPushButton*>("btnOk");
    QCOMPARE(oKeyboard.countdown(), seconds);
    QCOMPARE(oKeyboard.isWaiting(), seconds > 0);
    QCOMPARE(poLine->text(), shown);
    QCOMPARE(poLine->echoMode(), seconds > 0 ? QLineEdit::Normal : QLineEdit::Password);
    // OK during the wait would hand the countdown text over as a PIN.
    QCOMPARE(poOk->isEnabled(), seconds == 0);
    QCOMPARE(oKeyboard.windowTitle(), QStringLiteral("Enter PIN"));
}

void TestPin::countdownEnablesInput()
{
    CPinKeyboard oKeyboard(CPinKeyboard::eMODE_ENTER, QStringLiteral("Enter Service PIN"), 4, 4000);
    QLineEdit* poLine = oKeyboard.findChild<QLineEdit*>("txtPin");
    QPushButton* poOk = oKeyboard.findChild<QPushButton*>("btnOk");

    // Keys do nothing while the wait runs.
    QVERIFY(press(&oKeyboard, {"btnNum1", "btnClear", "btnBackspace"}));
    QCOMPARE(poLine->text(), QStringLiteral("Wait 00:04"));

    QStringList oShown;
    // Connected after the dialog is built, so the starting text Wait 00:04 is not in the list.
    connect(poLine, &QLineEdit::textChanged, [&oShown](const QString& a_oText) { oShown << a_oText; });
    QTRY_VERIFY_WITH_TIMEOUT(!oKeyboard.isWaiting(), 2000);
    QCOMPARE(oShown, (QStringList{"Wait 00:03", "Wait 00:02", "Wait 00:01", ""}));
    QCOMPARE(poLine->echoMode(), QLineEdit::Password);
    // Wait 00:04 has ten characters, so the limit of four cannot hold during the wait and has to
    // be back before the first key.
    QCOMPARE(poLine->maxLength(), 4);
    QVERIFY(poOk->isEnabled());

    QVERIFY(press(&oKeyboard, {"btnNum1", "btnNum2"}));
    QCOMPARE(oKeyboard.pinText(), QStringLiteral("12"));
    QVERIFY(!poOk->isEnabled());
}

void TestPin::typingEnablesOk()
{
    CPinKeyboard oKeyboard(CPinKeyboard::eMODE_ENTER, QString(), 4, 0);
    QPushButton* poOk = oKeyboard.findChild<QPushButton*>("btnOk");
    QVERIFY(poOk->isEnabled()); // until the first key
    QVERIFY(press(&oKeyboard, {"btnNum1", "btnNum2", "btnNum3"}));
    QVERIFY(!poOk->isEnabled());
    QVERIFY(press(&oKeyboard, {"btnNum4"}));
    QVERIFY(poOk->isEnabled());
    QVERIFY(press(&oKeyboard, {"btnNum5", "btnNum6"}));
    QCOMPARE(oKeyboard.pinText(), QStringLiteral("1234"));
    QVERIFY(press(&oKeyboard, {"btnBackspace"}));
    QCOMPARE(oKeyboard.pinText(), QStringLiteral("123"));
    QVERIFY(!poOk->isEnabled());
    QVERIFY(press(&oKeyboard, {"btnClear"}));
    QVERIFY(oKeyboard.pinText().isEmpty());
}

void TestPin::getPin_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("pin");
    QTest::newRow("typed") << QStringList{"btnNum0", "btnNum8", "btnNum1", "btnNum5", "btnOk"} << "0815";
    // An empty result stands for OK on an empty line as well as for Cancel; the caller cannot tell
    // them apart.
    QTest::newRow("OK at once") << QStringList{"btnOk"} << "";
    QTest::newRow("Cancel") << QStringList{"btnNum1", "btnNum2", "btnNum3", "btnNum4", "btnCancel"} << "";
}

void TestPin::getPin()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, pin);
    // Set up before the call, because getPin returns only after its dialog closes. Each key list
    // has to end in OK or Cancel, or the call would not come back.
    onNextModal([keys](QDialog* a_poDialog) { QVERIFY(press(a_poDialog, keys)); });
    QCOMPARE(CPinKeyboard::getPin(QStringLiteral("Enter Master PIN"), 4, 0), pin);
}

void TestPin::getNewPin_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("pin");
    // OK after the first entry moves on to the repeat line, so the same number keys fill both.
    const QStringList oFirst{"btnNum4", "btnNum3", "btnNum2", "btnNum1", "btnOk"};
    QTest::newRow("same twice") << oFirst + QStringList{"btnNum4", "btnNum3", "btnNum2", "btnNum1", "btnOk"}
                                << "4321";
    QTest::newRow("different") << oFirst + QStringList{"btnNum4", "btnNum3", "btnNum2", "btnNum2", "btnOk"} << "";
    QTest::newRow("Cancel in the first entry") << QStringList{"btnNum4", "btnCancel"} << "";
    QTest::newRow("Cancel in the second entry") << oFirst + QStringList{"btnNum4", "btnCancel"} << "";
}

void TestPin::getNewPin()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, pin);
    onNextModal([keys](QDialog* a_poDialog) {
        QLineEdit* poFirst = a_poDialog->findChild<QLineEdit*>("txtPin");
        QLineEdit* poSecond = a_poDialog->findChild<QLineEdit*>("txtPinRepeat");
        QVERIFY(poSecond && !poSecond->isEnabled());
        QCOMPARE(poFirst->echoMode(), QLineEdit::Password);
        QCOMPARE(poSecond->echoMode(), QLineEdit::Password);
        QCOMPARE(a_poDialog->windowTitle(), QStringLiteral("Change PIN"));
        QVERIFY(press(a_poDialog, keys));
    });
    QCOMPARE(CPinKeyboard::getNewPin(4), pin);
}

QTEST_MAIN(TestPin)
#include "tst_keyboards_pin.moc"
