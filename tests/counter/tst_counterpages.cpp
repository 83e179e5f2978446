// The counter pages without a panel around them: the main page's boxes, values, frames and reset, the
// configuration page's rows, presets and what leaving it stores, the menu handler's way between them, and the
// gallery pictures of both pages by day and by night.
#include "counter/counterconfigpage.h"
#include "counter/counterhandler.h"
#include "counter/countermainpage.h"
#include "counter/core/counterinterface.h"
#include "counter/core/countertask.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/clickablelcd.h"
#include "common/clickablelineedit.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "gallerycheck.h"
#include "platform/clock.h"
#include "testroot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace NCounter;

namespace {

// Exercises the counter pages and their menu handler through real widgets, with the panel's
// surroundings replaced: a test root for the device files, a manual clock, a recording settings
// object, and hooks that answer message boxes and keypads. Almost every test starts with
// configure(), which loads a set-up into the shared counter object singlton_Counter; a page or
// handler is then built on it, driven by clicks, and judged by its widgets, the counter object and
// the recorded saves. Where time or an input has to change, cycle() moves both and lets the page
// catch up. The counter object lives for the whole run, so configuration must come before the page
// that displays it.
TCounterConfig counter(int a_iSource, const QString& a_oName, const QString& a_oUnit = QString(),
                       bool a_bStarts = false, bool a_bAlarm = false, TUint a_uLimit = 0, int a_iOutput = 0,
                       bool a_bReverse = false)
{
    TCounterConfig oConfig;
    oConfig.m_eSource = a_iSource;
    oConfig.m_oName = a_oName;
    oConfig.m_oUnit = a_oUnit;
    oConfig.m_bShowStarts = a_bStarts;
    oConfig.m_bAlarm = a_bAlarm;
    oConfig.m_uLimit = a_uLimit;
    oConfig.m_eOutput = a_iOutput;
    oConfig.m_bReverse = a_bReverse;
    return oConfig;
}

// Stands in for the stored configuration and keeps every setup handed to it, so a test can tell
// from the length of the list how often a page has stored, as well as that it did.
class CFakeSettings : public ICounterSettings
{
public:
    void saveCounterConfig(const TCounterSetup& a_roSetup) override { m_oSaved.append(a_roSetup); }
    TUint16 getNodeId() override { return 66; }
    QList<TCounterSetup> m_oSaved;
};

// Clicks the named buttons of a dialog in order.
bool press(QDialog& a_roDialog, const QStringList& a_oNames)
{
    for (const QString& roName : a_oNames) {
        // Buttons are looked up by object name, one at a time. A missing one ends the sequence
        // with false, but the clicks before it have already taken effect.
        QAbstractButton* poButton = a_roDialog.findChild<QAbstractButton*>(roName);
        if (!poButton)
            return false;
        poButton->click();
    }
    return true;
}

// Number keys for an integer, then OK.
QStringList numberKeys(int a_iValue)
{
    // Clearing first keeps the value the keypad opened with out of the result. 250 becomes
    // btnClear, btnNum2, btnNum5, btnNum0, btnOk. The number must not be negative, because a minus
    // sign would be turned into a btnNum key as well.
    QStringList oKeys{QStringLiteral("btnClear")};
    for (const QChar cDigit : QString::number(a_iValue))
        oKeys << QStringLiteral("btnNum") + cDigit;
    oKeys << QStringLiteral("btnOk");
    return oKeys;
}

QList<QGroupBox*> counterBoxes(const CCounterMainPage& a_roPage)
{
    // The title is what marks a counter's box: group boxes without one are skipped, so the size of
    // the list is the number of counters the page shows.
    QList<QGroupBox*> oBoxes;
    for (QGroupBox* poBox : a_roPage.findChildren<QGroupBox*>())
        if (!poBox->title().isEmpty())
            oBoxes.append(poBox);
    return oBoxes;
}

void showForPicture(QWidget* a_poPage)
{
    // The size is set before showing, and the events are run so that layout and style are settled
    // before anything is measured, clicked or grabbed.
    a_poPage->resize(680, 480);
    a_poPage->show();
    QApplication::processEvents();
}

} // namespace

// Test fixture whose members stay installed in global objects from initTestCase() to
// cleanupTestCase(); the tests share them, and init() brings the recorded state back to its start
// before each one.
class TstCounterPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void mainPagePacksActiveCounters();
    void mainPageFramesFollowTheCounter();
    void resetNeedsAlarmAndYes();
    void configPageStoresOnlyChangedRows();
    void configPageEditsAndPresets();
    void reverseHourPresetOffersTheCountedHours_data();
    void reverseHourPresetOffersTheCountedHours();
    void switchesReactOnTheirRow();
    void handlerNavigates();
    void startMenuEntryOpensTheCounterPages();
    void gallery_data();
    void gallery();

private:
    void configure(const QVector<TCounterConfig>& a_oCounters);
    void cycle(bool a_bInput1);

    CTestRoot m_oRoot;
    // Time stands still except when cycle() advances it, so counted seconds do not depend on how
    // fast the test runs.
    NPlatform::CManualClock m_oClock{QDateTime::fromSecsSinceEpoch(1767268800, Qt::UTC)};
    CFakeSettings m_oSettings;
    // Texts of the message boxes that have come up since the last clear, in order of appearance.
    QStringList m_oBoxes;
    // Answer the message box hook gives. It is read when a box opens, so a test may change it
    // between two clicks.
    bool m_bYes = true;
};

void TstCounterPages::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
    m_oRoot.writeFile(QStringLiteral("/dev/mtd0"), QByteArray());
    m_oRoot.writeFile(QStringLiteral("/sys/class/gpio/dig_in1/value"), "0\n");
    // The manual clock is in place before the counter interface is created, so real time has no
    // part in the counting from the start.
    NPlatform::setCurrentClock(&m_oClock);
    // Called for its effect: the tests work through the global singlton_Counter, which has to
    // exist from here on.
    CCounterInterface::getInstance();
    QVERIFY(singlton_Counter != nullptr);
    CCounterInterface::setSettings(&m_oSettings);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    // Each box is recorded and answered at once, so no test waits for a user. If a box has neither
    // Yes nor No to match the answer, it is recorded without a click, which suits plain
    // notifications.
    CMessageBox::setHook([this](QMessageBox& a_roBox) {
        m_oBoxes.append(a_roBox.text());
        if (QAbstractButton* poButton = a_roBox.button(m_bYes ? QMessageBox::Yes : QMessageBox::No))
            poButton->click();
        return true;
    });
}

void TstCounterPages::cleanupTestCase()
{
    // The hook captures this object, and the settings and clock are its members. The globals must
    // let go of them before the fixture is destroyed.
    CMessageBox::setHook(nullptr);
    NCommon::CDialogHook::setHook(nullptr);
    CCounterInterface::setSettings(nullptr);
    NPlatform::setCurrentClock(nullptr);
}

void TstCounterPages::init()
{
    m_oBoxes.clear();
    m_bYes = true;
    m_oSettings.m_oSaved.clear();
    // A failed check returns from its test at once and can leave a dialog hook behind that refers
    // to local variables of that test, so the hook is dropped here before every test and data row.
    NCommon::CDialogHook::setHook(nullptr);
}

void TstCounterPages::configure(const QVector<TCounterConfig>& a_oCounters)
{
    TCounterSetup oSetup;
    oSetup.m_oCounters = a_oCounters;
    // The setup goes in first, then the values of all four counters are zeroed, since the counter
    // object is shared and an earlier test may have left hours or starts in it.
    singlton_Counter->initCounters(oSetup);
    for (uint i = 0; i < 4; ++i)
        singlton_Counter->setValues(i, 0, 0);
    singlton_Counter->prepareRecords();
}

void TstCounterPages::cycle(bool a_bInput1)
{
    // The input level is written before the clock moves and the counters run, so the cycle sees
    // the new level together with one elapsed second. Running the events afterwards lets an open
    // page take over the result before the caller checks it.
    m_oRoot.writeFile(QStringLiteral("/sys/class/gpio/dig_in1/value"), a_bInput1 ? "1\n" : "0\n");
    m_oClock.advanceMs(1000);
    singlton_Counter->cycle();
    QApplication::processEvents();
}

void TstCounterPages::mainPagePacksActiveCounters()
{
    // Source 0 means Off, so the counters at index 0 and 2 are the active ones. Their titles keep
    // the one-based counter number: the second box reads 3-Pump, not 2-Pump.
    configure({counter(1, QStringLiteral("Engine"), QStringLiteral("Total"), true), counter(0, QStringLiteral("B")),
               counter(3, QStringLiteral("Pump"), QStringLiteral("Pump")), counter(0, QStringLiteral("D"))});
    singlton_Counter->setValues(0, 5399, 17);
    CCounterMainPage oPage(nullptr, 4);
    QCOMPARE(oPage.headline(), QStringLiteral("Hour Counters"));
    const QList<QGroupBox*> oBoxes = counterBoxes(oPage);
    QCOMPARE(oBoxes.size(), 2);
    QCOMPARE(oBoxes.at(0)->title(), QStringLiteral("1-Engine"));
    QCOMPARE(oBoxes.at(1)->title(), QStringLiteral("3-Pump"));
    auto* poGrid = qobject_cast<QGridLayout*>(oBoxes.at(0)->parentWidget()->layout());
    QVERIFY(poGrid);
    int iRow = -1, iColumn = -1, iSpan = 0;
    // Both spans go into the same variable because neither is looked at. Row 0, column 1 shows
    // that the third counter has moved up into the place the switched-off second one leaves free.
    poGrid->getItemPosition(poGrid->indexOf(oBoxes.at(1)), &iRow, &iColumn, &iSpan, &iSpan);
    QCOMPARE(iRow, 0);
    QCOMPARE(iColumn, 1);
    // 5399 s are one whole hour; starts only where they are to be shown.
    QCOMPARE(oPage.hoursDisplay(0)->intValue(), 1);
    // The displays are asked for by counter index, not by position of the box: index 2 is Pump,
    // which has a box but no starts, and index 1 is Off and has no display at all.
    QVERIFY(oPage.startsDisplay(0) != nullptr);
    QCOMPARE(oPage.startsDisplay(0)->intValue(), 17);
    QVERIFY(oPage.startsDisplay(2) == nullptr);
    QVERIFY(oPage.hoursDisplay(1) == nullptr);
    QStringList oLabels;
    for (QLabel* poLabel : oBoxes.at(0)->findChildren<QLabel*>())
        oLabels << poLabel->text();
    QCOMPARE(oLabels, QStringList({"Total Hrs.", "Total Starts"}));

    // All counters Off: header and headline only.
    configure({counter(0, "A"), counter(0, "B"), counter(0, "C"), counter(0, "D")});
    CCounterMainPage oEmpty(nullptr, 4);
    QVERIFY(counterBoxes(oEmpty).isEmpty());
    // The page is never shown, so isVisible() would be false for any of its children.
    // isVisibleTo() tells whether the button would appear along with the page.
    QVERIFY(oEmpty.configButton()->isVisibleTo(&oEmpty));
}

void TstCounterPages::mainPageFramesFollowTheCounter()
{
    // Both counters count on input 1. The first has an alarm at 3600 s, the second has none and
    // serves as the comparison.
    configure({counter(3, QStringLiteral("Pump"), QString(), false, true, 3600, 0),
               counter(3, QStringLiteral("Plain"))});
    CCounterMainPage oPage(nullptr, 4);
    QCOMPARE(oPage.hoursDisplay(0)->styleSheet(), QStringLiteral("border: 4px solid #505050;"));
    // With the input on and the limit still far off, the frame changes from the neutral grey to
    // the green of a running counter.
    cycle(true);
    QCOMPARE(oPage.hoursDisplay(0)->styleSheet(), QStringLiteral("border: 5px solid #00C000;"));
    // Setting the value straight to the limit saves 3600 cycles. The input stays on, so this is
    // the alarm of a running counter, and the frame turns red.
    singlton_Counter->setValues(0, 3600, -1);
    cycle(true);
    QApplication::processEvents();
    QCOMPARE(oPage.hoursDisplay(0)->styleSheet(), QStringLiteral("border: 5px solid red;"));
    QCOMPARE(oPage.hoursDisplay(0)->intValue(), 1);
    // The value is still past the limit but the counter has stopped: the alarm remains, in another
    // colour. The counter without alarm is back to the neutral frame.
    cycle(false);
    QCOMPARE(oPage.hoursDisplay(0)->styleSheet(), QStringLiteral("border: 5px solid peru;"));
    QCOMPARE(oPage.hoursDisplay(1)->styleSheet(), QStringLiteral("border: 4px solid #505050;"));
}

void TstCounterPages::resetNeedsAlarmAndYes()
{
    // The limit is 10 h and the counted time 2 h, so the alarm has not been reached. What makes
    // the display a reset button is that an alarm is configured, not that it has gone off.
    configure({counter(1, QStringLiteral("Alarmed"), QString(), false, true, 36000),
               counter(1, QStringLiteral("Plain"))});
    singlton_Counter->setValues(0, 7200, -1);
    singlton_Counter->setValues(1, 7200, -1);
    CCounterMainPage oPage(nullptr, 4);
    // Without alarm the display is not a reset button.
    QTest::mouseClick(oPage.hoursDisplay(1), Qt::LeftButton);
    QVERIFY(m_oBoxes.isEmpty());
    // Answering No must still bring up the question but leave the 7200 s untouched; the same click
    // answered with Yes then sets them to 0.
    m_bYes = false;
    QTest::mouseClick(oPage.hoursDisplay(0), Qt::LeftButton);
    QCOMPARE(m_oBoxes, QStringList{"Do you want to reset the counter 1 ?"});
    TCounterValues oValues;
    QVERIFY(singlton_Counter->getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 7200);
    m_bYes = true;
    QTest::mouseClick(oPage.hoursDisplay(0), Qt::LeftButton);
    QVERIFY(singlton_Counter->getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 0);
    // The counter is already at 0 here; the display follows once the pending events have run.
    QApplication::processEvents();
    QCOMPARE(oPage.hoursDisplay(0)->intValue(), 0);
    const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    // The last log entry names the counter by its zero-based index, while the question to the user
    // counts from 1.
    QCOMPARE(poLog->at(poLog->count() - 1).m_oText, QStringLiteral("Reset counter 0 'Alarmed'"));
}

void TstCounterPages::configPageStoresOnlyChangedRows()
{
    // Counter 1's stored source 2 is not offered: shown as Off, and kept as it is while nobody changes the row.
    configure({counter(1, QStringLiteral("Engine"), QString(), false, true, 5000),
               counter(2, QStringLiteral("Odd")), counter(0, QStringLiteral("C")), counter(0, QStringLiteral("D"))});
    {
        // The inner block makes the page go out of scope, which is how leaving it is tested: its
        // destructor has to store a changed row, and must store nothing here.
        CCounterConfigPage oPage(nullptr);
        QCOMPARE(oPage.counterList()->currentRow(), 0);
        QCOMPARE(oPage.counterList()->count(), 4);
        QCOMPARE(oPage.counterList()->item(0)->text(), QStringLiteral("Counter 1 - Engine"));
        // A switched-off counter is greyed; its legibility is the gallery's to judge.
        QVERIFY(oPage.counterList()->item(2)->data(Qt::ForegroundRole).isValid());
        QVERIFY(!oPage.counterList()->item(0)->data(Qt::ForegroundRole).isValid());
        QStringList oSources;
        for (int i = 0; i < oPage.sourceBox()->count(); ++i)
            oSources << oPage.sourceBox()->itemText(i);
        QCOMPARE(oSources, QStringList({"Off", "Power On", "Input 1 On", "Input 2 On"}));
        QCOMPARE(oPage.limitField()->text(), QStringLiteral("1"));
        oPage.counterList()->setCurrentRow(1);
        QCOMPARE(oPage.sourceBox()->currentText(), QStringLiteral("Off"));
        oPage.counterList()->setCurrentRow(2);
    }
    QVERIFY(m_oSettings.m_oSaved.isEmpty());
    TCounterConfig oConfig;
    QVERIFY(singlton_Counter->getConfig(0, oConfig));
    // The field shows 5000 s as 1 whole hour. Had the untouched row been written back from the
    // widgets, the limit would have shrunk to 3600 s.
    QCOMPARE(oConfig.m_uLimit, 5000u);
    QVERIFY(singlton_Counter->getConfig(1, oConfig));
    QCOMPARE(oConfig.m_eSource, 2);

    // A touched row is stored from the widgets when another row is selected, and its list row follows.
    {
        CCounterConfigPage oPage(nullptr);
        oPage.counterList()->setCurrentRow(1);
        // One click is enough to make the whole row count as changed. The source box shows Off for
        // the unoffered source 2, so storing the row turns that source into 0.
        oPage.startsBox()->click();
        oPage.counterList()->setCurrentRow(2);
        QCOMPARE(m_oSettings.m_oSaved.size(), 1);
        QVERIFY(singlton_Counter->getConfig(1, oConfig));
        QCOMPARE(oConfig.m_eSource, 0);
        QVERIFY(oConfig.m_bShowStarts);
        QVERIFY(oPage.counterList()->item(1)->data(Qt::ForegroundRole).isValid());
        QVERIFY(!oPage.counterList()->item(0)->data(Qt::ForegroundRole).isValid());
        // Choosing a source makes the row active; leaving the page stores it.
        oPage.sourceBox()->setCurrentIndex(2);
        emit oPage.sourceBox()->activated(2);
    }
    // One save came from changing the row and one from destroying the page.
    QCOMPARE(m_oSettings.m_oSaved.size(), 2);
    QVERIFY(singlton_Counter->getConfig(2, oConfig));
    QCOMPARE(oConfig.m_eSource, 3);
}

void TstCounterPages::configPageEditsAndPresets()
{
    configure({counter(1, QStringLiteral("Engine"), QString(), false, true, 7200, 0, true),
               counter(1, QStringLiteral("Second"), QString(), false, false, 0, 1)});
    // setValues() takes the counted time even for a reverse counter: 1 h of the 2 h limit has been
    // used.
    singlton_Counter->setValues(0, 3600, 4);
    NConfig::CSystemConfiguration::instance()->setPopUps(true);
    CCounterConfigPage oPage(nullptr);
    QVERIFY(oPage.limitField()->isEnabled());
    QCOMPARE(oPage.limitField()->text(), QStringLiteral("2"));

    // A new name is stored at once and shown in the list.
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
        // More backspaces than the old name has letters, so the X key is certain to start from an
        // empty field.
        QStringList oKeys;
        for (int i = 0; i < 25; ++i)
            oKeys << QStringLiteral("btnBackspace");
        return press(a_roDialog, oKeys << QStringLiteral("btnCharX") << QStringLiteral("btnAccept"));
    });
    QTest::mouseClick(oPage.nameField(), Qt::LeftButton);
    TCounterConfig oConfig;
    QVERIFY(singlton_Counter->getConfig(0, oConfig));
    QCOMPARE(oConfig.m_oName, oPage.nameField()->text());
    // Whether the keyboard opens with capitals or small letters does not matter here.
    QVERIFY(oConfig.m_oName.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0);
    QCOMPARE(oPage.counterList()->item(0)->text(), QStringLiteral("Counter 1 - ") + oConfig.m_oName);
    // The save is there although the row has not been left: a name does not wait for the change of
    // row as the switches do.
    QCOMPARE(m_oSettings.m_oSaved.size(), 1);

    // Reverse counting: the hour preset offers the counted hours, and 0 clears the counted time.
    int iOffered = -1;
    // The offered text has to be read before the keys are pressed, because the first of them
    // clears it.
    NCommon::CDialogHook::setHook([&iOffered](QDialog& a_roDialog) {
        if (auto* poEntry = a_roDialog.findChild<QLineEdit*>(QStringLiteral("txtEntry")))
            iOffered = poEntry->text().toInt();
        return press(a_roDialog, numberKeys(0));
    });
    oPage.hourButton()->click();
    QCOMPARE(iOffered, 1);
    TCounterValues oValues;
    QVERIFY(singlton_Counter->getValues(0, oValues));
    // getValues() reports the time left for a reverse counter, so with nothing counted it returns
    // the full limit of 7200 s.
    QCOMPARE(oValues.m_iValue, 7200);
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) { return press(a_roDialog, numberKeys(250)); });
    oPage.startButton()->click();
    QVERIFY(singlton_Counter->getValues(0, oValues));
    QCOMPARE(oValues.m_iStarts, 250);

    // A limit of 5 hours is stored as seconds; the notification tells that the outputs are disabled.
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) { return press(a_roDialog, numberKeys(5)); });
    QTest::mouseClick(oPage.limitField(), Qt::LeftButton);
    QCOMPARE(oPage.limitField()->text(), QStringLiteral("5"));
    m_oBoxes.clear();
    // No activated() is sent here: the change of index by itself has to bring up the notification.
    oPage.outputBox()->setCurrentIndex(1);
    QCOMPARE(m_oBoxes, QStringList{"Binary outputs are disabled.\nSee Device Setup."});
    // The alarm was on, so this click switches it off, and the limit, reverse and output fields
    // that depend on it are locked.
    oPage.alarmBox()->click();
    QVERIFY(!oPage.limitField()->isEnabled());
    QVERIFY(!oPage.reverseBox()->isEnabled());
    QVERIFY(!oPage.outputBox()->isEnabled());
    // Counter 2 has the same action as the box now shows: no second notification.
    oPage.counterList()->setCurrentRow(1);
    QCOMPARE(m_oBoxes.size(), 1);
    // Selecting the second row has stored the first. The limit and output are kept as they were in
    // the locked fields, so 5 h arrive as 18000 s next to an alarm that is off.
    QVERIFY(singlton_Counter->getConfig(0, oConfig));
    QCOMPARE(oConfig.m_uLimit, 5u * 3600u);
    QVERIFY(!oConfig.m_bAlarm);
    QCOMPARE(oConfig.m_eOutput, 1);
    NCommon::CDialogHook::setHook(nullptr);
}

void TstCounterPages::reverseHourPresetOffersTheCountedHours_data()
{
    // 30 h 20 min counted of a 100 h limit; what is typed (-1: OK at once) and the counted seconds after it.
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("counted");
    const int iCounted = 30 * 3600 + 1200;
    // The keypad offers whole hours, 30. Confirming them unchanged must keep the extra 1200 s, so
    // the expected count is 109200 s and not 108000 s.
    QTest::newRow("reverse, OK unchanged") << true << -1 << iCounted;
    QTest::newRow("forward, OK unchanged") << false << -1 << iCounted;
    QTest::newRow("reverse, 40 h typed") << true << 40 << 40 * 3600;
    QTest::newRow("reverse, 0 typed") << true << 0 << 0;
}

void TstCounterPages::reverseHourPresetOffersTheCountedHours()
{
    QFETCH(bool, reverse);
    QFETCH(int, typed);
    QFETCH(int, counted);
    configure({counter(1, QStringLiteral("Service"), QString(), false, true, 100 * 3600, 0, reverse)});
    // The counted time goes in the same way for both directions; the direction matters again when
    // the value is read back.
    singlton_Counter->setValues(0, 30 * 3600 + 1200, -1);
    CCounterConfigPage oPage(nullptr);
    int iOffered = -1;
    NCommon::CDialogHook::setHook([&iOffered, typed](QDialog& a_roDialog) {
        if (auto* poEntry = a_roDialog.findChild<QLineEdit*>(QStringLiteral("txtEntry")))
            iOffered = poEntry->text().toInt();
        // For -1 just OK is pressed, without btnClear, so the offered number is what gets
        // confirmed.
        return press(a_roDialog, typed < 0 ? QStringList{QStringLiteral("btnOk")} : numberKeys(typed));
    });
    oPage.hourButton()->click();
    // The hook holds a reference to iOffered and has to go before that variable does.
    NCommon::CDialogHook::setHook(nullptr);
    QCOMPARE(iOffered, 30);
    TCounterValues oValues;
    QVERIFY(singlton_Counter->getValues(0, oValues));
    // A reverse counter reads back what is left of 360000 s: 250800 s after OK unchanged, 216000 s
    // after typing 40 h and 360000 s after typing 0. The forward row reads back its 109200 s
    // directly.
    QCOMPARE(oValues.m_iValue, reverse ? 100 * 3600 - counted : counted);
}

// A switch of the set-up page toggles from its label and from anywhere in a finger's width around its mark.
void TstCounterPages::switchesReactOnTheirRow()
{
    // The alarm has to be on from the start, since the reverse switch is locked without it.
    configure({counter(1, QStringLiteral("Engine"), QString(), false, true, 7200, 0, true)});
    CCounterConfigPage oPage(nullptr);
    // The clicks below use positions and heights, which are meaningful once the page has been laid
    // out.
    showForPicture(&oPage);
    const struct
    {
        QCheckBox* m_poBox;
        QString m_oLabel;
    } aCases[] = {{oPage.startsBox(), QStringLiteral("Show Starts")},
                  {oPage.alarmBox(), QStringLiteral("Alarm")},
                  {oPage.reverseBox(), QStringLiteral("Count Reverse")}};
    for (const auto& roCase : aCases) {
        QLabel* poLabel = nullptr;
        for (QLabel* poCandidate : oPage.findChildren<QLabel*>())
            if (poCandidate->text() == roCase.m_oLabel)
                poLabel = poCandidate;
        QVERIFY(poLabel);
        QVERIFY(roCase.m_poBox->isEnabled());
        const bool bBefore = roCase.m_poBox->isChecked();
        // The first click lands at the left end of the label, the second near the corner of the
        // switch rather than on its middle. The pair also restores the state, so the alarm is on
        // again when the reverse switch has its turn.
        QTest::mouseClick(poLabel, Qt::LeftButton, Qt::NoModifier, QPoint(2, poLabel->height() / 2));
        QCOMPARE(roCase.m_poBox->isChecked(), !bBefore);
        QTest::mouseClick(roCase.m_poBox, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(roCase.m_poBox->isChecked(), bBefore);
        QVERIFY(poLabel->height() >= 48);
    }
}

void TstCounterPages::handlerNavigates()
{
    configure({counter(1, QStringLiteral("Engine")), counter(0, "B"), counter(0, "C"), counter(0, "D")});
    CCounterHandler oHandler(nullptr);
    QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
    auto* poMain = qobject_cast<CCounterMainPage*>(oHandler.currentPage());
    QVERIFY(poMain);
    poMain->configButton()->click();
    // The switch comes after the button's slot has returned.
    QCOMPARE(oHandler.currentPage(), static_cast<QWidget*>(poMain));
    // Waits with the event loop running, since the change of page is carried out from there.
    QTRY_VERIFY(qobject_cast<CCounterConfigPage*>(oHandler.currentPage()) != nullptr);
    auto* poConfig = qobject_cast<CCounterConfigPage*>(oHandler.currentPage());
    poConfig->counterList()->setCurrentRow(1);
    poConfig->sourceBox()->setCurrentIndex(1);
    emit poConfig->sourceBox()->activated(1);
    // Back stores the row and shows the main page with it.
    oHandler.onBackButton();
    // The main page is asked for again instead of using the earlier pointer, which belonged to the
    // page shown before the configuration page.
    poMain = qobject_cast<CCounterMainPage*>(oHandler.currentPage());
    QVERIFY(poMain);
    QCOMPARE(counterBoxes(*poMain).size(), 2);
    QCOMPARE(oUp.count(), 0);
    // The first Back stayed inside the handler and sent no signal. From the main page there is
    // nowhere further to go, so this one asks the level above to take over.
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);
}

void TstCounterPages::startMenuEntryOpensTheCounterPages()
{
    configure({counter(1, QStringLiteral("Engine")), counter(0, "B"), counter(0, "C"), counter(0, "D")});
    // As main installs it.
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_HOUR_COUNTER,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CCounterHandler(a_poParent);
                                                });
    // The area is declared outside the block so that it outlives the root handler and the pages
    // placed in it.
    QWidget oArea;
    {
        NCore::CDeviceGUIHandler oRoot(&oArea);
        oRoot.onHourCounter();
        auto* poHandler = qobject_cast<CCounterHandler*>(oRoot.currentHandler());
        QVERIFY(poHandler);
        QVERIFY(qobject_cast<CCounterMainPage*>(poHandler->currentPage()));
        QCOMPARE(poHandler->currentPage()->parentWidget(), &oArea);
        // Back on the main page hands control to the start menu.
        poHandler->onBackButton();
        // The root handler gives up the counter handler through the event loop, so the check waits
        // for it.
        QTRY_VERIFY(oRoot.currentHandler() == nullptr);
    }
    // The builder is registered for the whole program, not for one root handler, so it is taken
    // out again.
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_HOUR_COUNTER, nullptr);
}

void TstCounterPages::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Each page gets a row in English (44), German (49) and Polish (48). The row's name also ends
    // up in the name of the picture.
    for (const char* pcPage : {"main", "config"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void TstCounterPages::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    configure({counter(1, QStringLiteral("Engine"), QStringLiteral("Total"), true),
               counter(1, QStringLiteral("Service"), QStringLiteral("Oil"), false, true, 3600, 1, true),
               counter(3, QStringLiteral("Pump"), QStringLiteral("Pump"), true, true, 7200, 2),
               // The set-up shows a switched-off counter under its default name, the longest row out of the box.
               page == QLatin1String("config") ? counter(0, CCounterTask::defaultConfiguration().at(3).m_oName)
                                               : counter(5, QStringLiteral("Fan"), QStringLiteral("Fan"))});
    // A five-digit hour value fills the display, and the second and third counters are past their
    // limits of 3600 s and 7200 s, so the pictures include alarms.
    singlton_Counter->setValues(0, 12345 * 3600, 321);
    singlton_Counter->setValues(1, 4000, -1);
    singlton_Counter->setValues(2, 9000, 12);
    cycle(true);
    NGallery::CSheetWarnings oSheetWarnings;
    // The pages are built in a desktop's font, smaller than the panel's, as on a development machine: the panel's
    // style sheet gives its own as they are shown.
    const QFont oApplicationFont = QApplication::font();
    QFont oDesktopFont = oApplicationFont;
    oDesktopFont.setPointSize(9);
    QApplication::setFont(oDesktopFont);
    for (const bool bNight : {false, true}) {
        // The mode is set before the page is built, and each pass builds a new page, so day and
        // night share no widgets.
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == QLatin1String("main"))
            poPage.reset(new CCounterMainPage(nullptr, 4));
        else
            poPage.reset(new CCounterConfigPage(nullptr));
        showForPicture(poPage.get());
        if (page == QLatin1String("main")) {
            // The counters' boxes line up: one size, shared left edges per column and top edges per row.
            QList<QRect> oBoxes;
            for (auto* poBox : poPage->findChildren<QGroupBox*>())
                if (!poBox->title().isEmpty())
                    oBoxes.append(QRect(poBox->mapTo(poPage.get(), QPoint(0, 0)), poBox->size()));
            QCOMPARE(oBoxes.size(), 4);
            // Sorted by row and then by column, the boxes are in reading order: 0 and 1 on top, 2
            // and 3 below. The checks on edges rely on these places.
            std::sort(oBoxes.begin(), oBoxes.end(), [](const QRect& a_roA, const QRect& a_roB) {
                return a_roA.y() != a_roB.y() ? a_roA.y() < a_roB.y() : a_roA.x() < a_roB.x();
            });
            // (The layout may hand an odd pixel to one column or row.)
            for (const QRect& roBox : oBoxes)
                QVERIFY2(qAbs(roBox.width() - oBoxes.first().width()) <= 1
                             && qAbs(roBox.height() - oBoxes.first().height()) <= 1,
                         qPrintable(QStringLiteral("%1 x %2").arg(roBox.width()).arg(roBox.height())));
            QCOMPARE(oBoxes.at(2).x(), oBoxes.at(0).x());
            QCOMPARE(oBoxes.at(3).x(), oBoxes.at(1).x());
            QCOMPARE(oBoxes.at(1).y(), oBoxes.at(0).y());
            QCOMPARE(oBoxes.at(3).y(), oBoxes.at(2).y());
        }
        if (page == QLatin1String("config")) {
            // Each row on one line, the default name in the panel's language.
            auto* poList = poPage->findChild<QListWidget*>();
            QVERIFY(poList);
            QCOMPARE(poList->count(), 4);
            QCOMPARE(poList->item(3)->text(),
                     QString::fromUtf8(language == 49   ? "Zähler 4 - Zähler 4"
                                       : language == 48 ? "Licznik 4 - Licznik 4"
                                                        : "Counter 4 - Counter 4"));
            for (int i = 0; i < poList->count(); ++i)
                QVERIFY2(poList->fontMetrics().horizontalAdvance(poList->item(i)->text())
                             <= poList->visualItemRect(poList->item(i)).width() - 8,
                         qPrintable(poList->item(i)->text()));
        }
        // Gives names such as counter_main_de_night, so the pages, languages and modes do not
        // overwrite each other's pictures.
        const QString oName =
            QStringLiteral("counter_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QVERIFY(poPage->grab().save(oDir + QLatin1Char('/') + oName + QStringLiteral(".png")));
        QUILLORIN_CHECK_GALLERY(poPage.get(), oName);
    }
    // Font, mode and language apply to the whole application and are put back before the collected
    // style sheet warnings are judged, so a failure there does not leave them changed.
    QApplication::setFont(oApplicationFont);
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

// Supplies main() with a QApplication and runs the test slots. The class is declared in a source
// file, so its generated meta-object code has to be included below it.
QTEST_MAIN(TstCounterPages)
#include "tst_counterpages.moc"
