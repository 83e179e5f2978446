// The display configuration page and its dialogs: language and unit, pop-ups, the clock and time zone through
// fake platform tools below the root, the screen saver, the configuration set through the USB stick below the
// root (round trip, cut-short imports, the access-control guard), the reports on the stick, reboot, and the gallery in three languages.
#include "configpagestest.h"
#include "gallerycheck.h"
#include "testroot.h"

#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/filebrowsedialog.h"
#include "common/jsoncrcfile.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/wraptext.h"
#include "config/pages/configurationset.h"
#include "config/pages/displayconfigurationpage.h"
#include "config/pages/screensaverconfigdialog.h"
#include "config/pages/timeconfigurationdialog.h"
#include "config/pages/timezonedialog.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/displayinformationpage.h"
#include "core/shellresources.h"
#include "nox/core/noxconfig.h"
#include "platform/backgroundcall.h"
#include "platform/clock.h"
#include "eventloopprobe.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using NConfig::CDisplayConfigurationPage;
using NConfig::CSystemConfiguration;
using NConfigPagesTest::CAnswers;

namespace {
const QString g_oPRODUCT = QStringLiteral("/usr/local/share/quillorin");
const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");
const QString g_oSTICK = QStringLiteral("/media/sda1");
const QString g_oZONES = QStringLiteral("/usr/share/zoneinfo");

// Gives an empty string for an empty log, so a caller's comparison fails on the text instead of
// reading before the first entry.
QString lastEvent()
{
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    return poLog->count() > 0 ? poLog->at(poLog->count() - 1).m_oText : QString();
}

// Taken before an action as the baseline, then either handed to eventsSince or compared as the old
// count plus one.
int eventCount()
{
    return NCommon::NLog::CLogFile::instance()->count();
}

// The entries since a count, without the line that closes a run of repeats an earlier row left open: a new entry
// closes that run first.
QStringList eventsSince(int a_iCount)
{
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    // Matches texts that begin with a number, a blank and "-| ", such as "3 -| ...", the form of
    // the line that closes a run. It is static so that the pattern is built once.
    static const QRegularExpression oRunEnd(QStringLiteral("^\\d+ -\\| "));
    QStringList oTexts;
    // Indexes start at zero, so the earlier count is also the index of the first new entry. With
    // no new entry the loop does not run and the list is empty.
    for (int i = a_iCount; i < poLog->count(); ++i)
        if (!oRunEnd.match(poLog->at(i).m_oText).hasMatch())
            oTexts.append(poLog->at(i).m_oText);
    return oTexts;
}

QStringList listTexts(const QListWidget* a_poList)
{
    QStringList oTexts;
    for (int i = 0; i < a_poList->count(); ++i)
        oTexts << a_poList->item(i)->text();
    return oTexts;
}

// Makes the entry current, which is enough to act on it: in the time zone dialog a folder picked
// this way is entered at once and the list refilled, so item pointers must not be kept across a
// call. A QVERIFY in a helper leaves only the helper: a missing text is recorded as a failure and
// the calling test runs on.
void pick(QListWidget* a_poList, const QString& a_oText)
{
    const QList<QListWidgetItem*> oItems = a_poList->findItems(a_oText, Qt::MatchExactly);
    QVERIFY(!oItems.isEmpty());
    a_poList->setCurrentItem(oItems.first());
}

// Browser answers: a folder, or the files whose real paths are given (selected in the tree), then OK.
CAnswers::TAnswer chooseFolder(const QString& a_oRealPath)
{
    // The path is captured by value because the answer runs later, when the dialog opens. The cast
    // is unchecked, so this answer must be queued only where the next dialog is the file browser;
    // another dialog class there would be undefined behaviour.
    return [a_oRealPath](QDialog& a_roDialog) {
        auto& roBrowser = static_cast<NCommon::CFileBrowseDialog&>(a_roDialog);
        roBrowser.poLineEditFileName->setText(a_oRealPath);
        roBrowser.accept();
    };
}
// The optional callback runs after the selection and before OK. A test uses it to take the files
// away between the choice and the import.
CAnswers::TAnswer chooseFiles(const QStringList& a_oRealPaths, const std::function<void()>& a_oBeforeOk = {})
{
    return [a_oRealPaths, a_oBeforeOk](QDialog& a_roDialog) {
        auto& roBrowser = static_cast<NCommon::CFileBrowseDialog&>(a_roDialog);
        // Walks the whole tree and compares the real path kept in column 0 under Qt::UserRole.
        // Entries that are not asked for are deselected, and a path the tree does not hold is
        // simply not selected, so the import's message is what shows the difference.
        for (QTreeWidgetItemIterator oIt(roBrowser.poTreeWidget); *oIt; ++oIt)
            (*oIt)->setSelected(a_oRealPaths.contains((*oIt)->data(0, Qt::UserRole).toString()));
        if (a_oBeforeOk)
            a_oBeforeOk();
        roBrowser.accept();
    };
}

// A checksummed JSON settings file as the panel writes it.
QByteArray checksummed(const QJsonObject& a_oObject)
{
    QJsonObject oObject = a_oObject;
    // Only the checksum calculation is used, so no file name is needed. The sum comes from the
    // same class as the program's own, which keeps these test files valid if the calculation
    // changes.
    oObject[QStringLiteral("CheckSum")] = NCommon::CJsonCrcFile(QString()).calcCrc(oObject);
    return QJsonDocument(oObject).toJson(QJsonDocument::Indented);
}

// Fills a default record apart from the two given values and lets the program's own writer turn it
// into XML. Equal arguments give equal bytes, which the import tests rely on when they compare
// whole files.
QByteArray settingsXml(bool a_bAccessControl, int a_iCountryCode)
{
    NConfig::TSystemConfigData oRecord;
    oRecord.m_bAccessControl = a_bAccessControl;
    oRecord.m_u16CountryCode = TUint16(a_iCountryCode);
    return oRecord.toXml();
}

// Set by the action that initTestCase installs in place of a real reboot.
// refusedGatesChangeNothing expects it to be false still, and rebootAsks puts it back to false
// after its confirmed reboot.
bool rebooted = false;

// Set while the program must end only by its event loop: a bare exit then is a failure, not a pass.
bool g_bBareExitFails = false;
// Runs as an exit handler, and a handler cannot be taken out again once registered. The flag
// therefore decides whether it acts: while it is false the normal end of the test program passes
// through untouched.
void failBareExit()
{
    if (g_bBareExitFails) {
        std::fputs("FAIL! : the program ended without its ordered end\n", stdout);
        // _Exit does not promise to flush the standard streams, so the message has to be pushed
        // out first or it could be lost.
        std::fflush(stdout);
        // Ends the process at once with status 1. A second call of exit from inside an exit
        // handler would be undefined behaviour, and returning would keep the original exit status.
        std::_Exit(1);
    }
}
} // namespace

// All tests share one test root, one manual clock and the program's settings singletons. The
// settings are reset before each test and data row, but files below the root stay until a test
// removes them. The order of the slots therefore matters: the time zone test expects no zone link
// yet, which the gallery creates later, and the reboot test has to stay last because it ends the
// thread's event loop.
class CTestConfigPagesDisplay : public QObject
{
    Q_OBJECT

private:
    // Panel paths such as "/media/sda1" are placed below this folder; path() gives the real path
    // and addTool puts a script where the program expects a system tool.
    CTestRoot m_oRoot;
    // A fixed Sunday, 17 May 2026, 09:41. The page text "2026-05-17 09:41", the preset month 5 and
    // day 17 of the time dialog and the old time in the log line all come from it.
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2026, 5, 17), QTime(9, 41))};
    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }
    QString calls() const { return QString::fromUtf8(m_oRoot.readFile(QStringLiteral("/calls.log"))); }
    // Installs scripts for "date" and "hwclock" that record their call and then end with the given
    // exit code. The delay is a piece of shell text, complete with its newline, that runs after
    // the call is recorded and before the exit.
    void tools(int a_iDateExit, int a_iHwClockExit, const QByteArray& a_oDateDelay = QByteArray())
    {
        // $0 is the script's own path, so each logged line starts with the real path of the test
        // root. That is why the tests look for the call with contains() and not for a whole line.
        // The single quotes keep a root path with blanks in one piece.
        const QByteArray oLog = "echo \"$0 $*\" >> '" + m_oRoot.path(QStringLiteral("/calls.log")).toUtf8() + "'\n";
        QVERIFY(m_oRoot.addTool(QStringLiteral("/bin/date"),
                                oLog + a_oDateDelay + "exit " + QByteArray::number(a_iDateExit) + "\n"));
        QVERIFY(m_oRoot.addTool(QStringLiteral("/sbin/hwclock"),
                                oLog + "exit " + QByteArray::number(a_iHwClockExit) + "\n"));
        // Starts the row with no call log, so that calls() shows only what this row ran. The check
        // that "hwclock" was not called depends on it.
        QFile::remove(m_oRoot.path(QStringLiteral("/calls.log")));
    }
    // One file imported from the stick through the page; the message boxes the import showed.
    QStringList importFromStick(const QString& a_oName, const QByteArray& a_oContent)
    {
        const QString oStick = m_oRoot.path(g_oSTICK + "/Import");
        // QVERIFY returns without a value and cannot be used in a function with a result. A failed
        // write is reported as if it were a box text, so the caller's comparison fails and shows
        // the reason.
        if (!m_oRoot.writeFile(g_oSTICK + "/Import/" + a_oName, a_oContent))
            return {QStringLiteral("not written to the stick")};
        CAnswers oAnswers;
        oAnswers.add(chooseFiles({oStick + QLatin1Char('/') + a_oName}));
        {
            // The page lives in its own block so that it is gone, with anything it stores on
            // leaving, before the stick folder is removed and the boxes are handed back.
            CDisplayConfigurationPage oPage(nullptr);
            oPage.content()->btnLoad->click();
        }
        // Each call starts with an empty import folder, so the browser never offers a file from an
        // earlier row.
        QDir(oStick).removeRecursively();
        return oAnswers.m_oBoxes;
    }
    // The settings object and the access level are singletons that outlive a test, so the state is
    // set back by hand: no stored file, English, °C, pop-ups on and access control off. Night mode
    // and the screen saver are not touched here; a test that changes them must not count on this
    // reset.
    void resetSettings()
    {
        QFile::remove(m_oRoot.path(g_oCONFIG));
        config()->m_u16CountryCode = 44;
        config()->setLanguageCode(44);
        config()->setTemperatureScale(0);
        config()->setPopUps(true);
        config()->setAccessControl(false);
        // The access level keeps its own switch beside the one in the settings.
        // refusedGatesChangeNothing turns on just this one, so resetting the settings alone would
        // leave the PIN prompts active for later tests.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_oRoot.mkdir(g_oPRODUCT));
        QVERIFY(m_oRoot.mkdir(g_oSTICK));
        // The zone tree has a file at the root (UTC), files one folder down (Europe) and one two
        // folders down (America/Argentina), so that the dialog tests can walk each depth.
        QVERIFY(m_oRoot.writeFile(g_oZONES + "/Europe/Berlin", "TZif"));
        QVERIFY(m_oRoot.writeFile(g_oZONES + "/Europe/Warsaw", "TZif"));
        QVERIFY(m_oRoot.writeFile(g_oZONES + "/America/Argentina/Buenos_Aires", "TZif"));
        QVERIFY(m_oRoot.writeFile(g_oZONES + "/UTC", "TZif"));
        NPlatform::setCurrentClock(&m_oClock);
        NCommon::NLog::CLogFile::instance()->init();
        NCore::initShellResources();
        config()->installTranslator();
        config()->loadLanguages();
        // Without this replacement a confirmed reboot in a test would take the program's own road
        // and end the run. panelRebootEndsInOrder removes it on purpose.
        CDisplayConfigurationPage::setRebootAction([] { rebooted = true; });
        // As main installs it.
        NConfig::CConfigurationSet::setJsonCheck(QStringLiteral("nox_config.json"),
                                                 &NCore::NDeviceLink::isNoxSettingsOfThisBoard);
    }
    // The clock is a member of this object and the program holds only its address, so it has to be
    // withdrawn before the object is destroyed.
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }
    // Qt Test calls this before every test function and again before every data row, so each row
    // starts from the same settings.
    void init() { resetSettings(); }

    // Language and unit take effect at once; the file is written only when the page goes with changes.
    void languageAndUnitSwitchAtOnceAndPersistOnLeaving()
    {
        {
            // A page that is opened and left without a change has nothing pending and must not
            // create the settings file, which is checked after the block.
            CDisplayConfigurationPage oPage(nullptr);
            QVERIFY(!oPage.hasPendingChanges());
            QCOMPARE(oPage.content()->cBoxLanguage->count(), 3);
            QCOMPARE(oPage.content()->cBoxTemperatureUnit->itemText(1), QString::fromUtf8("°F"));
            QCOMPARE(oPage.content()->txtTime->text(), QStringLiteral("2026-05-17 09:41"));
        }
        QVERIFY(!QFile::exists(m_oRoot.path(g_oCONFIG)));
        {
            CDisplayConfigurationPage oPage(nullptr);
            // The spy has to exist before the index is changed, as the signal is sent during that
            // call. One switch must announce itself exactly once.
            QSignalSpy oChanged(config(), &CSystemConfiguration::evLanguageChanged);
            // The entry is found by its data, the language code (44 English, 49 German, 48
            // Polish), so the test depends neither on the order of the box nor on how the names
            // are written.
            oPage.content()->cBoxLanguage->setCurrentIndex(oPage.content()->cBoxLanguage->findData(49));
            QCOMPARE(oChanged.count(), 1);
            QCOMPARE(config()->m_u16CountryCode, TUint16(49));
            QCOMPARE(QLocale().language(), QLocale::German);
            QCOMPARE(oPage.content()->lblLanguage->text(), QStringLiteral("Sprache"));
            // Units and language names stay as they are.
            QCOMPARE(oPage.content()->cBoxTemperatureUnit->itemText(0), QString::fromUtf8("°C"));
            oPage.content()->cBoxTemperatureUnit->setCurrentIndex(1);
            QCOMPARE(int(config()->getTemperatureScale()), 1);
            QVERIFY(oPage.hasPendingChanges());
            // The settings have changed in memory but the file must still be missing while the
            // page exists. The end of this block destroys the page, and that is what writes the
            // file read next.
            QVERIFY(!QFile::exists(m_oRoot.path(g_oCONFIG)));
        }
        const QByteArray oStored = m_oRoot.readFile(g_oCONFIG);
        QVERIFY(oStored.contains("<CountryCode>49</CountryCode>"));
        QVERIFY(oStored.contains("<TemperatureScale>Fahrenheit</TemperatureScale>"));

        // Revert goes back to the stored file and the boxes follow.
        config()->setTemperatureScale(0);
        config()->setLanguageCode(44);
        // The memory now holds English and °C while the file holds 49 and Fahrenheit. After the
        // revert index 1 and code 49 can therefore only have come from the file.
        CDisplayConfigurationPage oPage(nullptr);
        oPage.content()->btnRevertChanges->click();
        QCOMPARE(int(config()->getTemperatureScale()), 1);
        QCOMPARE(oPage.content()->cBoxTemperatureUnit->currentIndex(), 1);
        QCOMPARE(oPage.content()->cBoxLanguage->currentData().toInt(), 49);
        // Reverting leaves nothing to store, although both boxes were moved by it. Following the
        // file must not count as a change by the user.
        QVERIFY(!oPage.hasPendingChanges());
        config()->setLanguageCode(44);
    }

    // Pop-ups toggled twice are back as they were, yet the page still stores on leaving.
    void popUpToggle()
    {
        {
            CDisplayConfigurationPage oPage(nullptr);
            QCOMPARE(oPage.content()->txtPopUps->text(), QStringLiteral("ON"));
            oPage.content()->btnPopUps->click();
            QVERIFY(!config()->getPopUps());
            QCOMPARE(oPage.content()->txtPopUps->text(), QStringLiteral("OFF"));
            QCOMPARE(oPage.content()->btnPopUps->text(), QStringLiteral("Activate"));
            // The second click restores the value, but the page still counts as changed: pending
            // changes follow from what was operated, not from a comparison with the start value.
            // The file check after the block shows it.
            oPage.content()->btnPopUps->click();
            QVERIFY(config()->getPopUps());
        }
        QVERIFY(QFile::exists(m_oRoot.path(g_oCONFIG)));
    }

    // Access control on and every PIN prompt cancelled: nothing changes and no dialog opens.
    void refusedGatesChangeNothing()
    {
        NAccess::CAccessLevel::getInstance()->setAccessControl(true);
        // With no level logged in, each guarded action has to ask for a PIN.
        NAccess::CAccessLevel::getInstance()->logout();
        {
            // No answer is queued here, so each prompt is cancelled; the class names of the
            // dialogs that came up are collected in m_oDialogs.
            CAnswers oAnswers;
            CDisplayConfigurationPage oPage(nullptr);
            NConfig::CDisplayConfigurationPage::CWidgetDisplayConfiguration* poForm = oPage.content();
            // The index changes before the prompt is answered, so a refusal has to put the box
            // back. The next line expects it on 0 again, or the page would show a unit that is not
            // in force.
            poForm->cBoxTemperatureUnit->setCurrentIndex(1);
            QCOMPARE(poForm->cBoxTemperatureUnit->currentIndex(), 0);
            poForm->cBoxLanguage->setCurrentIndex(poForm->cBoxLanguage->findData(48));
            QCOMPARE(poForm->cBoxLanguage->currentData().toInt(), 44);
            for (QPushButton* poButton : {poForm->btnPopUps, poForm->btnScreenSaver, poForm->btnTimeDate,
                                          poForm->btnTimeZone, poForm->btnSave, poForm->btnLoad, poForm->btnReboot,
                                          poForm->btnPdfPrint})
                poButton->click();
            // Two boxes and eight buttons make ten actions with one prompt each. An eleventh entry
            // would mean that putting a box back asked again, or that an action went on to open
            // its own dialog.
            QCOMPARE(oAnswers.m_oDialogs.size(), 10);
            QVERIFY(!oAnswers.m_oDialogs.contains("NCommon::CFileBrowseDialog"));
            QVERIFY(oAnswers.m_oBoxes.isEmpty());
            QVERIFY(config()->getPopUps());
            QCOMPARE(int(config()->getTemperatureScale()), 0);
            QCOMPARE(config()->m_u16CountryCode, TUint16(44));
            QVERIFY(!oPage.hasPendingChanges());
            QVERIFY(QApplication::topLevelWidgets().size() < 50);
            // Looks through all top-level widgets by class name, which also finds a dialog that
            // was opened without passing through the queued answers.
            for (QWidget* poWidget : QApplication::topLevelWidgets())
                QVERIFY(!poWidget->inherits("NConfig::CTimeZoneDialog")
                        && !poWidget->inherits("NConfig::CTimeConfigurationDialog")
                        && !poWidget->inherits("NConfig::CScreenSaverConfigDialog"));
        }
        // Checked after the page is gone, because leaving it is the moment when it would write the
        // settings file.
        QVERIFY(!rebooted);
        QVERIFY(!QFile::exists(m_oRoot.path(g_oCONFIG)));
    }

    void timeDialogWraps_data()
    {
        // "entry" is the index in the array that the test builds: 0 year, 1 month, 2 day, 3 hour,
        // 4 minute.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("shown");
        QTest::newRow("month up from 12") << 1 << 12 << true << 1;
        QTest::newRow("month down from 1") << 1 << 1 << false << 12;
        // The day runs from 1 to 31 whatever the month is, so a date such as 31 April can be
        // entered. It is turned down only when "date" fails, which the "31 April" row of the next
        // test covers.
        QTest::newRow("day up from 31") << 2 << 31 << true << 1;
        QTest::newRow("day down from 1") << 2 << 1 << false << 31;
        QTest::newRow("hour up from 23") << 3 << 23 << true << 0;
        QTest::newRow("hour down from 0") << 3 << 0 << false << 23;
        QTest::newRow("minute up from 59") << 4 << 59 << true << 0;
        QTest::newRow("minute down from 0") << 4 << 0 << false << 59;
        QTest::newRow("year is not limited") << 0 << 2026 << true << 2027;
    }
    void timeDialogWraps()
    {
        QFETCH(int, entry);
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, shown);
        auto* poDialog = new NConfig::CTimeConfigurationDialog(nullptr);
        NCommon::CLcdToolbuttonSpinbox* apoEntries[] = {poDialog->yearEntry(), poDialog->monthEntry(),
                                                        poDialog->dayEntry(), poDialog->hourEntry(),
                                                        poDialog->minuteEntry()};
        // The dialog starts from the current clock, so the fixed 17 May must show before an entry
        // is changed.
        QCOMPARE(poDialog->monthEntry()->intValue(), 5);
        QCOMPARE(poDialog->dayEntry()->intValue(), 17);
        // Each row sets the value at the edge and presses one button once: month 12 and up gives
        // 1, minute 0 and down gives 59, while the year just counts on from 2026 to 2027.
        apoEntries[entry]->setValue(start);
        if (up)
            apoEntries[entry]->onButtonUpClicked();
        else
            apoEntries[entry]->onButtonDownClicked();
        QCOMPARE(apoEntries[entry]->intValue(), shown);
        // The dialog has no parent and was not accepted, so the test still owns it.
        delete poDialog;
    }

    // OK runs "date -s" and "hwclock -w -u" below the root; a moved system clock is always logged.
    // OK runs "date -s" and "hwclock -w -u" below the root, beside the GUI thread (a slow "date" holds it for no more
    // than a moment, OK stays disabled until the answer); a moved system clock is always logged.
    void timeDialogSetsTheClock_data()
    {
        // "logged" stands for the whole success path: the entry in the log, the signal and the
        // closed dialog. It follows the exit code of "date" alone; a failing "hwclock" only adds a
        // warning box.
        QTest::addColumn<int>("dateExit");
        QTest::addColumn<int>("hwclockExit");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<int>("warnings");
        // Each row has its own minute from 5 to 9. The log texts then differ from row to row and
        // cannot be folded into a run of repeats, and a single digit fits the "05:0%1" in the
        // expected texts.
        QTest::addColumn<int>("minute");
        QTest::addColumn<QByteArray>("dateDelay");
        QTest::newRow("both succeed") << 0 << 0 << 4 << true << 0 << 6 << QByteArray();
        QTest::newRow("hwclock fails") << 0 << 1 << 4 << true << 1 << 7 << QByteArray();
        QTest::newRow("date fails") << 1 << 0 << 4 << false << 0 << 8 << QByteArray();
        QTest::newRow("31 April") << 1 << 0 << 31 << false << 0 << 9 << QByteArray();
        QTest::newRow("date takes 2 s") << 0 << 0 << 4 << true << 0 << 5 << QByteArray("sleep 2\n");
    }
    void timeDialogSetsTheClock()
    {
        QFETCH(int, dateExit);
        QFETCH(int, hwclockExit);
        QFETCH(int, day);
        QFETCH(bool, logged);
        QFETCH(int, warnings);
        QFETCH(int, minute);
        QFETCH(QByteArray, dateDelay);
        tools(dateExit, hwclockExit, dateDelay);
        CAnswers oAnswers;
        // The dialog deletes itself after success, and the QPointer then turns null. That is how
        // the test tells a closed dialog from one that stayed open.
        QPointer<NConfig::CTimeConfigurationDialog> poDialog = new NConfig::CTimeConfigurationDialog(nullptr);
        QSignalSpy oUpdated(poDialog.data(), &NConfig::CTimeConfigurationDialog::evTimeUpdated);
        poDialog->show();
        poDialog->yearEntry()->setValue(2027);
        poDialog->monthEntry()->setValue(4);
        poDialog->dayEntry()->setValue(day);
        poDialog->hourEntry()->setValue(5);
        poDialog->minuteEntry()->setValue(minute);
        const int iEvents = eventCount();
        bool bClicked = false;
        // The click is posted so that it happens inside the measured event loop. Called directly
        // it would run before the measurement starts, and a click that blocks would go unnoticed.
        QTimer::singleShot(0, [&poDialog, &bClicked]() {
            poDialog->acceptButton()->click();
            bClicked = true;
        });
        // Waits until the click has run and no background call is left. Without bClicked the
        // condition would already hold at the start, when nothing is running yet, and the wait
        // could end before the click.
        const double dBlockMs = NBench::longestEventLoopWaitMs(
            10000, [&bClicked]() { return bClicked && NPlatform::CBackgroundCall::running() == 0; });
        // The limit allows for the start of a child process on top of the normal longest wait. In
        // the row with "sleep 2" a dialog that waited for the tool on the GUI thread would hold
        // the loop for those two seconds.
        QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QString::number(dBlockMs)));
        // A dialog released with deleteLater goes only when its deferred delete event is handled.
        // Sending these events now makes the null check below dependable.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(oUpdated.count(), logged ? 1 : 0);
        QCOMPARE(poDialog.isNull(), logged);
        QCOMPARE(eventsSince(iEvents).size(), logged ? 1 : 0);
        QCOMPARE(oAnswers.m_oBoxes.size(), warnings);
        // For 4 April and minute 7 the expected call is "/bin/date -s 2027-04-04 05:07". The row
        // with day 31 checks only the outcome, not the text of the call.
        if (day == 4)
            QVERIFY(calls().contains(QStringLiteral("/bin/date -s 2027-04-04 05:0%1").arg(minute)));
        if (logged) {
            QVERIFY(calls().contains(QStringLiteral("/sbin/hwclock -w -u")));
            // The old time comes from the manual clock, which the fake "date" does not move, and
            // the new time from the entries. With minute 7 the line ends in "to Sun Apr 4 05:07:00
            // 2027."
            QCOMPARE(lastEvent(), QStringLiteral("Time/date changed from Sun May 17 09:41:00 2026 to Sun Apr 4 "
                                                 "05:0%1:00 2027.")
                                      .arg(minute));
        } else {
            // "hwclock" copies the system time to the hardware clock, so it must not run when
            // "date" has failed and the system time is unchanged.
            QVERIFY(!calls().contains(QStringLiteral("hwclock")));
            // After a failure the dialog stays open with OK usable again, so the user can correct
            // the entry. It has not deleted itself, so the test does.
            QVERIFY(poDialog->acceptButton()->isEnabled());
            delete poDialog;
        }
    }

    void timeZoneDialogWalksAndLinks()
    {
        CDisplayConfigurationPage oPage(nullptr);
        // There is no "/etc/localtime" below the root yet, so the page has no zone to show.
        QVERIFY(oPage.content()->txtZone->text().isEmpty());
        QPointer<NConfig::CTimeZoneDialog> poDialog = new NConfig::CTimeZoneDialog(nullptr);
        // The dialog is created here and not by the page, so the test makes the connection through
        // which the page learns of a new zone.
        connect(poDialog.data(), &NConfig::CTimeZoneDialog::evTimeZoneUpdated, &oPage,
                &CDisplayConfigurationPage::onTimerZone);
        QCOMPARE(listTexts(poDialog->list()), QStringList({"America", "Europe", "UTC"}));
        // Folders carry a folder icon and the list's own text colour; zone files neither.
        QVERIFY(!poDialog->list()->item(0)->icon().isNull());
        QCOMPARE(poDialog->list()->item(0)->foreground().style(), Qt::NoBrush);
        QVERIFY(poDialog->list()->item(2)->icon().isNull());
        // Up at the top of the zone tree must stay there and must not show the folder above it.
        poDialog->upButton()->click();
        QCOMPARE(listTexts(poDialog->list()), QStringList({"America", "Europe", "UTC"}));
        // Nothing picked yet: OK links nothing.
        poDialog->okButton()->click();
        QVERIFY(!QFileInfo(m_oRoot.path(QStringLiteral("/etc/localtime"))).isSymLink());
        pick(poDialog->list(), QStringLiteral("Europe"));
        QCOMPARE(listTexts(poDialog->list()), QStringList({"Berlin", "Warsaw"}));
        poDialog->upButton()->click();
        QCOMPARE(listTexts(poDialog->list()), QStringList({"America", "Europe", "UTC"}));
        pick(poDialog->list(), QStringLiteral("Europe"));
        pick(poDialog->list(), QStringLiteral("Berlin"));
        // The entries are bare names such as "Berlin", not paths. The dialog has to remember the
        // folder it is in to build the target of the link.
        QVERIFY(QFileInfo::exists(poDialog->list()->item(0)->text()) == false);
        // A symbolic link can only be created in a folder that exists, so "/etc" is made before OK
        // is pressed.
        QVERIFY(m_oRoot.mkdir(QStringLiteral("/etc")));
        const int iEvents = eventCount();
        poDialog->okButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(poDialog.isNull());
        const QFileInfo oLink(m_oRoot.path(QStringLiteral("/etc/localtime")));
        QVERIFY(oLink.isSymLink());
        // The link must lead to the zone below the test root. A target in the real
        // "/usr/share/zoneinfo" would mean that the dialog had left the root.
        QCOMPARE(oLink.symLinkTarget(), m_oRoot.path(g_oZONES + "/Europe/Berlin"));
        QCOMPARE(eventCount(), iEvents + 1);
        QCOMPARE(lastEvent(), QStringLiteral("Time zone set to Berlin."));
        // The page was not touched directly; its text changed through the signal connected above.
        QCOMPARE(oPage.content()->txtZone->text(), QStringLiteral("Berlin"));

        // A deeper zone shows its last name only.
        poDialog = new NConfig::CTimeZoneDialog(nullptr);
        pick(poDialog->list(), QStringLiteral("America"));
        pick(poDialog->list(), QStringLiteral("Argentina"));
        pick(poDialog->list(), QStringLiteral("Buenos_Aires"));
        // The link to Berlin already exists, so this OK also covers replacing one: making a new
        // link over an existing name would fail unless the old one goes first.
        poDialog->okButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // This second dialog was not connected to the page, so the slot is called by hand to make
        // it read the link again.
        oPage.onTimerZone();
        QCOMPARE(oPage.content()->txtZone->text(), QStringLiteral("Buenos_Aires"));
        // An access-level reset closes an open dialog without change.
        poDialog = new NConfig::CTimeZoneDialog(nullptr);
        poDialog->show();
        // Sends the signal directly, without going through a real logout, and expects the open
        // dialog to close and delete itself.
        emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(poDialog.isNull());
    }

    void screenSaverDialog()
    {
        config()->setScreensaver(0, 1);
        CDisplayConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.content()->txtScreenSaver->text(), QStringLiteral("OFF"));
        QPointer<NConfig::CScreenSaverConfigDialog> poDialog = new NConfig::CScreenSaverConfigDialog(nullptr);
        connect(poDialog.data(), &NConfig::CScreenSaverConfigDialog::evScreenUpdated, &oPage,
                &CDisplayConfigurationPage::onScreensaverUpdate);
        QCOMPARE(poDialog->delayEntry()->intValue(), 1);
        // The delay stops at its ends: 1 and down stays 1, 99 and up stays 99. The entries of the
        // time dialog, which uses the same kind of buttons, wrap round instead.
        poDialog->delayEntry()->onButtonDownClicked();
        QCOMPARE(poDialog->delayEntry()->intValue(), 1);
        poDialog->delayEntry()->setValue(99);
        poDialog->delayEntry()->onButtonUpClicked();
        QCOMPARE(poDialog->delayEntry()->intValue(), 99);
        poDialog->delayEntry()->setValue(5);
        // The position in the box is the stored mode, as the later check for mode 2 shows, so the
        // order of the entries must not change without converting stored values.
        poDialog->modeBox()->setCurrentIndex(2);
        poDialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(poDialog.isNull());
        QCOMPARE(int(config()->getScreensaverMode()), 2);
        QCOMPARE(int(config()->getScreensaverTimeout()), 5);
        QCOMPARE(oPage.content()->txtScreenSaver->text(), QStringLiteral("On"));
        // OK in the dialog changes the settings in memory only. The page must therefore count as
        // changed, or the new mode would not reach the file on leaving.
        QVERIFY(oPage.hasPendingChanges());

        // A stored mode outside the table selects nothing and OK stores Off.
        config()->setScreensaver(7, 5);
        poDialog = new NConfig::CScreenSaverConfigDialog(nullptr);
        // Mode 7 has no entry, so nothing is selected and the index is -1. OK must turn this into
        // mode 0 and not store the -1.
        QCOMPARE(poDialog->modeBox()->currentIndex(), -1);
        poDialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(int(config()->getScreensaverMode()), 0);
    }

    // Export to the stick, spoil the product folder, import back: the set is as it was.
    void exportThenImportRoundTrips()
    {
        const QByteArray oSettings = settingsXml(false, 49);
        QVERIFY(m_oRoot.writeFile(g_oCONFIG, oSettings));
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/Counters.json", checksummed({{"a", 1}})));
        // The product folder holds files that belong to the set and files that do not.
        // "ControlUnits.xml", "nox_ident.json" and "events.log" must stay behind, while
        // "controlunits.xml" goes along: the names are matched with their case, and the test needs
        // a file system that tells the two apart.
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/ControlUnits.xml", "<units/>"));
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/nox_ident.json", "{}"));
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/controlunits.xml", "<other/>"));
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/events.log", "x"));
        QVERIFY(m_oRoot.mkdir(g_oSTICK + "/Backup"));
        // A file of the same name on the stick is replaced.
        QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Backup/Counters.json", "{\"old\": 0}"));
        // With German in force the message boxes of export and import must come in German too.
        config()->setLanguageCode(49);
        {
            CAnswers oAnswers;
            oAnswers.add(chooseFolder(m_oRoot.path(g_oSTICK + "/Backup")));
            CDisplayConfigurationPage oPage(nullptr);
            oPage.content()->btnSave->click();
            QCOMPARE(oAnswers.m_oBoxes, QStringList({"Dateien gespeichert."}));
        }
        config()->setLanguageCode(44);
        QStringList oExported = QDir(m_oRoot.path(g_oSTICK + "/Backup")).entryList(QDir::Files);
        // A case-sensitive order puts capitals before small letters, so "controlunits.xml" comes
        // last and the expected list does not depend on how the folder is sorted.
        oExported.sort(Qt::CaseSensitive);
        QCOMPARE(oExported, QStringList({"Configuration.xml", "Counters.json", "controlunits.xml"}));
        QCOMPARE(m_oRoot.readFile(g_oSTICK + "/Backup/Counters.json"), checksummed({{"a", 1}}));

        // Both working files now differ from the stick: "a" is 2 instead of 1 and the country code
        // 48 instead of 49. The final comparison can then succeed only through the import.
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/Counters.json", checksummed({{"a", 2}})));
        QVERIFY(m_oRoot.writeFile(g_oCONFIG, settingsXml(false, 48)));
        {
            CAnswers oAnswers;
            // Two of the three exported files are chosen, which gives the "2 Dateien" expected in
            // the box.
            oAnswers.add(chooseFiles({m_oRoot.path(g_oSTICK + "/Backup/Configuration.xml"),
                                      m_oRoot.path(g_oSTICK + "/Backup/Counters.json")}));
            CDisplayConfigurationPage oPage(nullptr);
            // Two clicks leave the value unchanged but the page with pending changes. If the
            // import did not clear them, leaving the page would write its own settings over the
            // file just imported.
            oPage.content()->btnPopUps->click();
            oPage.content()->btnPopUps->click();
            QVERIFY(oPage.hasPendingChanges());
            oPage.content()->btnLoad->click();
            QCOMPARE(oAnswers.m_oBoxes.size(), 1);
            // Still in German while loading: the plural text in its German form.
            QVERIFY2(oAnswers.m_oBoxes.first().startsWith(QStringLiteral("2 Dateien geladen.")),
                     qPrintable(oAnswers.m_oBoxes.first()));
            // The page took the imported settings (German among them) and has nothing pending to write over them.
            QCOMPARE(config()->m_u16CountryCode, TUint16(49));
            QVERIFY(!oPage.hasPendingChanges());
        }
        // Read after the page is gone and compared byte for byte, so a late write by the page
        // would show as well.
        QCOMPARE(m_oRoot.readFile(g_oCONFIG), oSettings);
        QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/Counters.json"), checksummed({{"a", 1}}));
        // No temporary file may stay beside the working one after a completed import.
        QVERIFY(!QFile::exists(m_oRoot.path(g_oPRODUCT + "/Counters.json.tmp")));
        // The replaced files are kept beside the imported ones.
        QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/Counters.json.old"), checksummed({{"a", 2}}));
        QCOMPARE(m_oRoot.readFile(g_oCONFIG + ".old"), settingsXml(false, 48));
        config()->setLanguageCode(44);
    }

    // An import cut short leaves the working files as they were.
    void cutShortImportKeepsTheConfiguration_data()
    {
        QTest::addColumn<QByteArray>("content");
        // "removed" takes the whole stick folder away after the files are chosen. The XML in that
        // row is valid, so the failure comes from the missing file alone.
        QTest::addColumn<bool>("removed");
        QTest::newRow("truncated XML") << QByteArray("<?xml version=\"1.0\"?>\n<Configuration><CountryCode>4") << false;
        QTest::newRow("stick removed") << settingsXml(false, 48) << true;
        // Well-formed XML with another root element: parsing it is not enough, the import has to
        // check that it is a configuration.
        QTest::newRow("not a configuration") << QByteArray("<Other/>") << false;
    }
    void cutShortImportKeepsTheConfiguration()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, removed);
        const QByteArray oCurrent = settingsXml(false, 49);
        QVERIFY(m_oRoot.writeFile(g_oCONFIG, oCurrent));
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/Counters.json", "{\"a\": 1}"));
        QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Cut/Configuration.xml", content));
        // The second file is cut short in every row, so both names are expected in the message and
        // neither working file may change.
        QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Cut/Counters.json", "{\"a\": 2, \"b\""));
        const QString oStick = m_oRoot.path(g_oSTICK + "/Cut");
        CAnswers oAnswers;
        // The callback holds copies of the path and the flag, and it removes the folder between
        // the selection and OK, the moment at which a user could pull the stick.
        oAnswers.add(chooseFiles({oStick + "/Configuration.xml", oStick + "/Counters.json"}, [oStick, removed] {
            if (removed)
                QDir(oStick).removeRecursively();
        }));
        {
            CDisplayConfigurationPage oPage(nullptr);
            oPage.content()->btnLoad->click();
        }
        QCOMPARE(oAnswers.m_oBoxes, QStringList({"Not all files could be loaded!<br><br>Not loaded: "
                                                 "Configuration.xml, Counters.json"}));
        // One bad file must not leave a half-written target: both working files are compared as a
        // whole with what was there before.
        QCOMPARE(m_oRoot.readFile(g_oCONFIG), oCurrent);
        QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/Counters.json"), QByteArray("{\"a\": 1}"));
        QDir(oStick).removeRecursively();
    }

    // A checksummed file whose checksum does not match is refused by name; the working file stays.
    void importRefusesABadChecksum_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The text is changed after the checksum was computed, so the file is still readable JSON
        // and only the checksum gives the change away. The next row has no checksum at all, and
        // the last is not complete JSON.
        QTest::newRow("value changed") << checksummed({{"Version", 1}, {"Limit", 200}}).replace("200", "400");
        QTest::newRow("checksum removed") << QJsonDocument(QJsonObject{{"Version", 1}, {"Limit", 400}}).toJson();
        QTest::newRow("not JSON") << QByteArray("{\"Version\": 1, \"Li");
    }
    void importRefusesABadChecksum()
    {
        QFETCH(QByteArray, content);
        const QByteArray oCurrent = checksummed({{"Version", 1}, {"Limit", 200}});
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/nox_config.json", oCurrent));
        // A copy left by an earlier row would spoil the last check, that a refused import does not
        // even start to replace the file.
        QFile::remove(m_oRoot.path(g_oPRODUCT + "/nox_config.json.old"));
        const QStringList oBoxes = importFromStick(QStringLiteral("nox_config.json"), content);
        QCOMPARE(oBoxes.size(), 1);
        QVERIFY2(oBoxes.first().startsWith(QStringLiteral("Not all files could be loaded!"))
                     && oBoxes.first().contains(QStringLiteral("nox_config.json")),
                 qPrintable(oBoxes.first()));
        QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/nox_config.json"), oCurrent);
        QVERIFY(!QFile::exists(m_oRoot.path(g_oPRODUCT + "/nox_config.json.old")));
    }

    // "nox_config.json" is read with its checksum and the board serial it was written on: one whose checksum is
    // good but that belongs to another board (or another version) is refused by name; this board's is loaded.
    void importChecksTheNoxSettingsBoard_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("version");
        // Loading needs both the right board and version 1. The rows change one of the two at a
        // time, so each condition is tested on its own.
        QTest::addColumn<bool>("loaded");
        QTest::newRow("this board") << QStringLiteral("QX-1042") << 1 << true;
        QTest::newRow("another board") << QStringLiteral("QX-2077") << 1 << false;
        QTest::newRow("no board") << QString() << 1 << false;
        QTest::newRow("other version") << QStringLiteral("QX-1042") << 2 << false;
    }
    void importChecksTheNoxSettingsBoard()
    {
        QFETCH(QString, board);
        QFETCH(int, version);
        QFETCH(bool, loaded);
        // Fixes the serial that the program takes for its own board, so the result does not depend
        // on the machine that runs the test.
        NNOX::TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("QX-1042"));
        const QByteArray oCurrent = checksummed({{"Version", 1}, {"Facility", QJsonObject{{"Mashine", "QX-1042"}}}});
        QVERIFY(m_oRoot.writeFile(g_oPRODUCT + "/nox_config.json", oCurrent));
        QFile::remove(m_oRoot.path(g_oPRODUCT + "/nox_config.json.old"));
        // The checksum is good in every row, so a refusal can come only from the board or the
        // version. The added "Engines" part makes the imported file differ from the current one
        // even for the same board, and the comparison after loading then proves that it was
        // replaced.
        const QByteArray oImported = checksummed(
            {{"Version", version}, {"Facility", QJsonObject{{"Mashine", board}, {"Carrier", QJsonObject{}}}},
             {"Engines", QJsonArray{QJsonObject{{"Limit", 400}}}}});
        const QStringList oBoxes = importFromStick(QStringLiteral("nox_config.json"), oImported);
        QCOMPARE(oBoxes.size(), 1);
        if (loaded) {
            QVERIFY2(oBoxes.first().startsWith(QStringLiteral("1 file loaded.")), qPrintable(oBoxes.first()));
            QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/nox_config.json"), oImported);
            // The file that was in use is kept under ".old", so a successful import can be taken
            // back by hand.
            QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/nox_config.json.old"), oCurrent);
        } else {
            QCOMPARE(oBoxes.first(), QStringLiteral("Not all files could be loaded!<br><br>Not loaded: nox_config.json"));
            QCOMPARE(m_oRoot.readFile(g_oPRODUCT + "/nox_config.json"), oCurrent);
            QVERIFY(!QFile::exists(m_oRoot.path(g_oPRODUCT + "/nox_config.json.old")));
        }
        NNOX::TNoxCarrierInfo::setBoardSerialOverride(QString());
    }

    // A settings file that switches access control needs Master; the file stays out until it is given.
    void accessControlChangeNeedsMaster()
    {
        config()->setAccessControl(true);
        const QByteArray oCurrent = settingsXml(true, 44);
        QVERIFY(m_oRoot.writeFile(g_oCONFIG, oCurrent));
        QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Open/Configuration.xml", settingsXml(false, 44)));
        const QString oFile = m_oRoot.path(g_oSTICK + "/Open/Configuration.xml");
        // The second argument is the state now in force. The file switches access control off, so
        // it is a change against true and none against false.
        QVERIFY(NConfig::CConfigurationSet::changesAccessControl(oFile, true));
        QVERIFY(!NConfig::CConfigurationSet::changesAccessControl(oFile, false));
        // The last argument says whether Master was given. Without it the import reports what is
        // needed and leaves the working file alone, which the next check confirms.
        QCOMPARE(NConfig::CConfigurationSet::importFile(oFile, true, false),
                 NConfig::CConfigurationSet::eIMPORT_NEEDS_MASTER);
        QCOMPARE(m_oRoot.readFile(g_oCONFIG), oCurrent);

        // The same file goes in once Master is given, so the earlier result was a request and not
        // a refusal of the file.
        QCOMPARE(NConfig::CConfigurationSet::importFile(oFile, true, true), NConfig::CConfigurationSet::eIMPORT_DONE);
        QCOMPARE(m_oRoot.readFile(g_oCONFIG), settingsXml(false, 44));
        QDir(m_oRoot.path(g_oSTICK + "/Open")).removeRecursively();
    }

    // Reports take the first free name of the chosen folder; "File saved as" comes only for a file on the stick. The
    // service report's address comes from "ip", which answers beside the GUI thread.
    void reportsTakeTheFirstFreeName_data()
    {
        QTest::addColumn<bool>("service");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QByteArray>("ipDelay");
        QTest::newRow("configuration") << false << "Config_" << QByteArray();
        QTest::newRow("service") << true << "Service" << QByteArray();
        QTest::newRow("service, ip takes 2 s") << true << "Service" << QByteArray("sleep 2\n");
    }
    void reportsTakeTheFirstFreeName()
    {
        QFETCH(bool, service);
        QFETCH(QString, stem);
        QFETCH(QByteArray, ipDelay);
        // The script touches this file as its last step. The test sees from it when "ip" has
        // answered, without asking the page.
        const QString oAnswered = m_oRoot.path(QStringLiteral("/ip-answered"));
        QFile::remove(oAnswered);
        QVERIFY(m_oRoot.addTool(QStringLiteral("/sbin/ip"),
                                ipDelay + "echo '    inet 10.1.2.3/24'\ntouch '" + oAnswered.toUtf8() + "'\n"));
        const QString oFolder = m_oRoot.path(g_oSTICK + "/Reports");
        QDir(oFolder).removeRecursively();
        // The names 1 to 3 are taken, so the first free one is 4: for the service report
        // "Service4.pdf", for the configuration "Config_4.pdf".
        for (int i = 1; i <= 3; ++i)
            QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Reports/" + stem + QString::number(i) + ".pdf", "taken"));
        CAnswers oAnswers;
        oAnswers.add(chooseFolder(oFolder));
        CDisplayConfigurationPage oPage(nullptr);
        QPushButton* poButton = service ? oPage.content()->btnPdfService : oPage.content()->btnPdfPrint;
        // Posted so that the click runs inside the event loop that is turned and measured below.
        QTimer::singleShot(0, poButton, &QPushButton::click);
        if (service) {
            // Up to the moment "ip" has answered: the printing that follows is not timed here.
            const double dBlockMs
                = NBench::longestEventLoopWaitMs(10000, [&oAnswered]() { return QFile::exists(oAnswered); });
            QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                     qPrintable(QString::number(dBlockMs)));
        }
        const QString oFile = oFolder + "/" + stem + "4.pdf";
        // The report can be finished after the wait above has ended, so the comparison is repeated
        // until it fits or times out. The path gets the same break points as in the message, or
        // the texts would differ.
        QTRY_COMPARE(oAnswers.m_oBoxes, QStringList({"File saved as " + NCommon::pathsBreakAtSlashes(oFile)}));
        // A PDF file begins with "%PDF-", which shows that a real document was written and not
        // just an empty file. The next check shows that a taken name was not written over.
        QVERIFY(m_oRoot.readFile(g_oSTICK + "/Reports/" + stem + "4.pdf").startsWith("%PDF-"));
        QCOMPARE(m_oRoot.readFile(g_oSTICK + "/Reports/" + stem + "1.pdf"), QByteArray("taken"));
        QVERIFY(poButton->isEnabled());
        QDir(oFolder).removeRecursively();
    }

    // A vanished or full stick and a folder with every name taken each get their own message, never "File saved".
    void reportsThatCannotBeWrittenSaySo_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder gone") << "gone" << "The report could not be written to %1.";
        QTest::newRow("medium full") << "full" << "The report could not be written to %1.";
        QTest::newRow("names taken")
            << "taken" << "All report names in this folder are taken. Please remove older reports or choose another folder.";
    }
    void reportsThatCannotBeWrittenSaySo()
    {
        QFETCH(QString, problem);
        QFETCH(QString, message);
        const QString oFolder = m_oRoot.path(g_oSTICK + "/Bad");
        QDir(oFolder).removeRecursively();
        QVERIFY(QDir().mkpath(oFolder));
        // The report is first written under a ".tmp" name. A link of that name to "/dev/full",
        // where on Linux each write fails for lack of space, imitates a full stick without filling
        // one.
        if (problem == "full")
            QVERIFY(QFile::link("/dev/full", oFolder + "/Config_1.pdf.tmp"));
        // The names run from 1 to 19. With all of them taken the page must give up, and the check
        // further down that "Config_20.pdf" is missing confirms the upper end.
        if (problem == "taken")
            for (int i = 1; i <= 19; ++i)
                QVERIFY(m_oRoot.writeFile(g_oSTICK + "/Bad/Config_" + QString::number(i) + ".pdf", "taken"));
        CAnswers oAnswers;
        // Accepts the folder first and removes it afterwards, so the page works with a choice that
        // was valid when it was made. Capturing by reference is possible because the dialog opens
        // and closes during the click below, while the locals still exist.
        oAnswers.add([&](QDialog& a_roDialog) {
            chooseFolder(oFolder)(a_roDialog);
            if (problem == "gone")
                QDir(oFolder).removeRecursively();
        });
        CDisplayConfigurationPage oPage(nullptr);
        oPage.content()->btnPdfPrint->click();
        // The text for taken names has no %1, and QString::arg then leaves it as it is, so one
        // expression serves all rows.
        QCOMPARE(oAnswers.m_oBoxes, QStringList({message.arg(NCommon::pathsBreakAtSlashes(oFolder + "/Config_1.pdf"))}));
        QVERIFY(!QFileInfo(oFolder + "/Config_1.pdf").isFile() || problem == "taken");
        QVERIFY(!QFile::exists(oFolder + "/Config_20.pdf"));
        QDir(oFolder).removeRecursively();
    }

    // Pages that wait for a slow outside program (2 s) keep the GUI thread free meanwhile and show the answer after.
    void slowToolsHoldNoGuiThread_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("information page address") << "address";
        QTest::newRow("touch calibration") << "calibration";
        QTest::newRow("user data reset package") << "package";
    }
    void slowToolsHoldNoGuiThread()
    {
        QFETCH(QString, site);
        CAnswers oAnswers;
        QTemporaryDir oBin; // a slow "tar" before the system's in the search path
        // Kept because the "package" row puts a folder in front of the search path of the whole
        // process.
        const QByteArray oPath = qgetenv("PATH");
        std::unique_ptr<QWidget> poPage;
        QSignalSpy oCalibration(config(), &CSystemConfiguration::evDisplayCalibration);
        std::function<void()> fnStart;
        std::function<bool()> fnAnswered;
        if (site == "address") {
            config()->setDemoMode(true);
            QVERIFY(m_oRoot.addTool(QStringLiteral("/sbin/ip"), "sleep 2\necho '    inet 10.1.2.3/24'\n"));
            // The page is created inside the measured loop, as its construction is what starts
            // "ip"; a wait in the constructor would count as well.
            fnStart = [&poPage]() { poPage.reset(new NCore::CDisplayInformationPage(nullptr)); };
            // The label shows "---" until the address is there. The page is still null before the
            // start, so that is checked first.
            fnAnswered = [&poPage]() {
                auto* poAddress = poPage ? poPage->findChild<QLabel*>(QStringLiteral("infoAddress")) : nullptr;
                return poAddress && poAddress->text() != QLatin1String("---");
            };
        } else if (site == "calibration") {
            QVERIFY(m_oRoot.writeFile(QStringLiteral("/etc/pointercal"), "old"));
            // The fake calibration takes two seconds and then overwrites the file with "new". As
            // "confirmaction" exits with 1 the result counts as not confirmed, and "old" must be
            // back at the end.
            QVERIFY(m_oRoot.addTool(QStringLiteral("/usr/bin/ts_calibrate"),
                                    "sleep 2\nprintf new > '" + m_oRoot.path(QStringLiteral("/etc/pointercal")).toUtf8()
                                        + "'\n"));
            QVERIFY(m_oRoot.addTool(QStringLiteral("/usr/bin/ts_test"), "exit 0\n"));
            QVERIFY(m_oRoot.addTool(QStringLiteral("/usr/local/bin/confirmaction"), "exit 1\n"));
            oAnswers.addBox(QMessageBox::Yes);
            poPage.reset(new CDisplayConfigurationPage(nullptr));
            fnStart = [&poPage]() { static_cast<CDisplayConfigurationPage*>(poPage.get())->onDisplayCalibration(); };
            // The signal comes twice, with true at the start and false at the end, so the second
            // one marks the finished calibration.
            fnAnswered = [&oCalibration]() { return oCalibration.count() == 2; };
        } else {
            QFile oTar(oBin.filePath(QStringLiteral("tar")));
            QVERIFY(oTar.open(QIODevice::WriteOnly));
            oTar.write("#!/bin/sh\nsleep 2\nexit 1\n");
            oTar.close();
            // Without the right to execute, the search would pass over this file and find the
            // system's "tar".
            QVERIFY(oTar.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            qputenv("PATH", QFile::encodeName(oBin.path()) + ':' + oPath);
            QVERIFY(m_oRoot.writeFile(NAccess::CAccessControl::m_oPUBLIC_KEY_FILE, "key"));
            QVERIFY(m_oRoot.writeFile(g_oSTICK + "/answer.prak", "package"));
            // The helper only fills in the name and accepts, so it serves for a single file as
            // well as for a folder.
            oAnswers.add(chooseFolder(m_oRoot.path(g_oSTICK + "/answer.prak")));
            poPage.reset(new CDisplayConfigurationPage(nullptr));
            fnStart = [&poPage]() { static_cast<CDisplayConfigurationPage*>(poPage.get())->onUserDataReset(); };
            fnAnswered = [&oAnswers]() { return !oAnswers.m_oBoxes.isEmpty(); };
        }
        bool bStarted = false;
        QTimer::singleShot(0, [&]() {
            fnStart();
            bStarted = true;
        });
        const double dBlockMs
            = NBench::longestEventLoopWaitMs(15000, [&]() { return bStarted && fnAnswered(); });
        // Path and demo mode are put back before the first check, because a failed check leaves
        // the function at once and would pass the changes on to later tests.
        qputenv("PATH", oPath);
        config()->setDemoMode(false);
        QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QString::number(dBlockMs)));
        // The measurement gives back only the longest wait, so it is checked separately that the
        // answer really came.
        QVERIFY(fnAnswered());
        if (site == "address") {
            QCOMPARE(poPage->findChild<QLabel*>(QStringLiteral("infoAddress"))->text(),
                     QStringLiteral("inet 10.1.2.3/24"));
        } else if (site == "calibration") {
            QCOMPARE(oCalibration.at(0).at(0).toBool(), true);
            QCOMPARE(oCalibration.at(1).at(0).toBool(), false);
            // Not confirmed: the earlier calibration is back.
            QCOMPARE(m_oRoot.readFile(QStringLiteral("/etc/pointercal")), QByteArray("old"));
        } else {
            // The slow "tar" fails, and this must end in one clear message and a usable button,
            // not in a page that goes on waiting.
            QCOMPARE(oAnswers.m_oBoxes, QStringList{"PRAK authentication failed."});
            QVERIFY(static_cast<CDisplayConfigurationPage*>(poPage.get())->content()->btnUserReset->isEnabled());
        }
    }

    void rebootAsks()
    {
        CAnswers oAnswers;
        CDisplayConfigurationPage oPage(nullptr);
        // Queued before the click, because the question opens and is answered while click() is
        // still running.
        oAnswers.addBox(QMessageBox::No);
        oPage.content()->btnReboot->click();
        QVERIFY(!rebooted);
        oAnswers.addBox(QMessageBox::Yes);
        oPage.content()->btnReboot->click();
        QVERIFY(rebooted);
        rebooted = false;
    }

    void gallery_data()
    {
        QTest::addColumn<bool>("night");
        QTest::addColumn<int>("language");
        // Three languages by day and by night give six rows. Their names, such as "de_night",
        // become the endings of the picture files.
        for (int iLanguage : {44, 49, 48})
            for (bool bNight : {false, true})
                QTest::addRow("%s_%s", iLanguage == 44 ? "en" : iLanguage == 49 ? "de" : "pl",
                              bNight ? "night" : "day")
                    << bNight << iLanguage;
    }
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
        QDir().mkpath(oDir);
        const QString oSuffix = QString::fromLatin1(QTest::currentDataTag());
        // Collects style sheet warnings for as long as it exists, so it is created before the
        // first page and read after the last dialog.
        NGallery::CSheetWarnings oSheetWarnings;
        config()->setNightMode(night);
        QVERIFY(config()->setLanguageCode(TUint16(language)));
        QVERIFY(m_oRoot.mkdir(QStringLiteral("/etc")));
        // Creating a link fails if the name is already taken, and each row makes it again.
        QFile::remove(m_oRoot.path(QStringLiteral("/etc/localtime")));
        QVERIFY(QFile::link(m_oRoot.path(g_oZONES + "/Europe/Berlin"), m_oRoot.path(QStringLiteral("/etc/localtime"))));
        config()->setScreensaver(3, 15);
        {
            CDisplayConfigurationPage oPage(nullptr);
            oPage.setStyleSheet(config()->getStyleSheet());
            oPage.resize(800, 480);
            oPage.show();
            // Showing a widget only schedules part of the work. The events have to run before
            // positions are compared and the picture is taken.
            QApplication::processEvents();
            // The language and the temperature unit are chosen in one column.
            const auto* poLanguage = oPage.findChild<QComboBox*>(QStringLiteral("cBoxLanguage"));
            const auto* poUnit = oPage.findChild<QComboBox*>(QStringLiteral("cBoxTemperatureUnit"));
            QVERIFY(poLanguage && poUnit);
            // The two boxes may sit in different parent widgets, so both left edges are converted
            // to page coordinates before they are compared.
            QCOMPARE(poUnit->mapTo(&oPage, QPoint(0, 0)).x(), poLanguage->mapTo(&oPage, QPoint(0, 0)).x());
            QUILLORIN_SAVE_GALLERY(&oPage, oDir, "configpages_display_" + oSuffix);
        }
        {
            auto* poDialog = new NConfig::CTimeConfigurationDialog(nullptr);
            poDialog->show();
            QApplication::processEvents();
            // The page is shown at 800 by 480, and a dialog must fit into the same area to be
            // usable on the panel.
            QVERIFY(poDialog->height() <= 480 && poDialog->width() <= 800);
            QUILLORIN_SAVE_GALLERY(poDialog, oDir, "configpages_timedate_" + oSuffix);
            delete poDialog;
        }
        {
            // The root: folders beside zone files.
            auto* poDialog = new NConfig::CTimeZoneDialog(nullptr);
            poDialog->show();
            QApplication::processEvents();
            QUILLORIN_SAVE_GALLERY(poDialog, oDir, "configpages_timezoneroot_" + oSuffix);
            delete poDialog;
        }
        {
            auto* poDialog = new NConfig::CTimeZoneDialog(nullptr);
            pick(poDialog->list(), QStringLiteral("Europe"));
            poDialog->show();
            QApplication::processEvents();
            QVERIFY(poDialog->height() <= 480 && poDialog->width() <= 800);
            QUILLORIN_SAVE_GALLERY(poDialog, oDir, "configpages_timezone_" + oSuffix);
            delete poDialog;
        }
        {
            auto* poDialog = new NConfig::CScreenSaverConfigDialog(nullptr);
            poDialog->show();
            QApplication::processEvents();
            QVERIFY(poDialog->height() <= 480 && poDialog->width() <= 800);
            QUILLORIN_SAVE_GALLERY(poDialog, oDir, "configpages_screensaver_" + oSuffix);
            delete poDialog;
        }
        // init() does not reset the screen saver or night mode, so the row does it itself.
        config()->setScreensaver(0, 1);
        config()->setNightMode(false);
        config()->setLanguageCode(44);
        QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
    }

    // The panel's own reboot runs the board's reboot tool and then ends the program by its event loop, the road of
    // the ordered end (records written, devices stopped), never by a bare exit. Last: an ended event loop stays
    // ended for this thread.
    void panelRebootEndsInOrder()
    {
        const QString oMark = m_oRoot.path(QStringLiteral("/reboot-ran"));
        QVERIFY(m_oRoot.addTool(QStringLiteral("/sbin/reboot"), "touch '" + QFile::encodeName(oMark) + "'\n"));
        // Takes out the action from initTestCase, so the page uses its own reboot and runs the
        // tool installed above.
        CDisplayConfigurationPage::setRebootAction(nullptr);
        std::atexit(&failBareExit);
        // From here until the loop has ended, a call of exit() anywhere in the program runs
        // failBareExit and fails the test.
        g_bBareExitFails = true;
        CAnswers oAnswers;
        CDisplayConfigurationPage oPage(nullptr);
        oAnswers.addBox(QMessageBox::Yes);
        QEventLoop oLoop;
        // A guard against a reboot that never ends the loop. It leaves with 2 after 120 seconds,
        // which the check for 0 tells apart from the ordered end.
        QTimer::singleShot(120000, &oLoop, [&oLoop] { oLoop.exit(2); });
        QTimer::singleShot(0, oPage.content()->btnReboot, &QPushButton::click);
        // Ending the application also ends this inner loop and passes its code on, so 0 means that
        // the program was asked to quit in the ordinary way.
        const int iEnd = oLoop.exec();
        // Cleared before the checks, because the test program itself ends through exit handlers
        // and would otherwise be reported as a failure.
        g_bBareExitFails = false;
        QCOMPARE(iEnd, 0);
        QVERIFY(QFile::exists(oMark));
    }
};

// Provides main() with the QApplication that the widgets need and runs the slots in the order of
// their declaration, on which the tests above depend.
QTEST_MAIN(CTestConfigPagesDisplay)
#include "tst_configpages_display.moc"
