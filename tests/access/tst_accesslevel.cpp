/*
 * Exercises the access level singleton, the configuration page and the request key dialog the way
 * an operator would, with CUser answering the dialogs. A click or a login opens a dialog, the hook
 * hands it to CUser, and the test then compares recorded titles, waits and boxes with level, log
 * and key file. The access level, its timer and the system configuration are shared by all tests,
 * so init() brings level, lock-out and timer interval back to a known state. The clock is moved by
 * hand and keeps going forward from test to test.
 */
#include "gallerycheck.h"
#include "config/model/processhandler.h"

#include "access/accessconfigurationpage.h"
#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "access/prakrequestdialog.h"
#include "eventloopprobe.h"
#include "accesstestsupport.h"
#include "common/keypad/dialoghook.h"
#include "common/filebrowsedialog.h"
#include "common/keypad/icons.h"
#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "common/keypad/pinkeyboard.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

using NAccess::CAccessConfigurationPage;
using NAccess::CAccessControl;
using NAccess::CAccessLevel;
using NAccess::CGlobalTimer;
using NAccess::CPRAKRequestDialog;
using NCommon::CDialogHook;
using NCommon::CPinKeyboard;
using namespace NAccessTest;

namespace {

// Answers the PIN keyboard as a user would: waits out the lock-out (without real waiting), types the digits and
// presses OK; an empty answer presses Cancel. "1234/5678" answers the new-PIN pad with two entries. Other
// dialogs go to m_oOther; message boxes are recorded and answered with m_bYes.
class CUser
{
public:
    // The hooks hold a pointer to this object, so it must stay in scope while dialogs can open. As
    // the destructor removes them for good, two users must not overlap.
    CUser()
    {
        CDialogHook::setHook([this](QDialog& a_roDialog) { return answer(a_roDialog); });
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes.append(a_roBox.text());
            m_oBoxTitles.append(a_roBox.windowTitle());
            if (!m_bAnswerBoxes)
                return false;
            // Boxes without the wanted button are still reported as handled, after their text and
            // title were recorded.
            if (QAbstractButton* poButton = a_roBox.button(m_bYes ? QMessageBox::Yes : QMessageBox::No))
                poButton->click();
            return true;
        });
    }
    ~CUser()
    {
        CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
    }

    // Answers to PIN prompts, used up from the front, one entry per keyboard. When the list is
    // empty the keyboard is cancelled, so an unexpected prompt cannot hang a test.
    QStringList m_oPins;
    QStringList m_oTitles;
    // Lock-out in seconds shown when each keyboard opened, 0 when it was not locked; the index
    // matches m_oTitles.
    QList<int> m_oWaits;
    QStringList m_oBoxes;
    QStringList m_oBoxTitles;
    bool m_bYes = false;
    bool m_bAnswerBoxes = true;
    // Receives dialogs that are no PIN keyboard. While it is empty, such a dialog is reported as
    // not handled.
    std::function<bool(QDialog&)> m_oOther;

private:
    // Finds the key by its object name, which has to exist on the pad; the result is not checked
    // for null.
    static void press(CPinKeyboard& a_roPad, const QString& a_oName)
    {
        a_roPad.findChild<QPushButton*>(a_oName)->click();
    }
    static void type(CPinKeyboard& a_roPad, const QString& a_oDigits)
    {
        for (const QChar cDigit : a_oDigits)
            press(a_roPad, QStringLiteral("btnNum") + cDigit);
    }

    bool answer(QDialog& a_roDialog)
    {
        auto* poPad = qobject_cast<CPinKeyboard*>(&a_roDialog);
        if (!poPad)
            return m_oOther ? m_oOther(a_roDialog) : false;
        // Title and wait are recorded before anything is pressed, so cancelled prompts count as
        // well.
        m_oTitles.append(poPad->windowTitle());
        m_oWaits.append(poPad->isWaiting() ? poPad->countdown() : 0);
        const QString oPin = m_oPins.isEmpty() ? QString() : m_oPins.takeFirst();
        if (oPin.isEmpty()) {
            press(*poPad, QStringLiteral("btnCancel"));
            return true;
        }
        if (poPad->isWaiting())
            type(*poPad, QStringLiteral("0")); // ignored while locked
        // Each call plays one tick of the countdown, so even a lock-out of 3600 seconds passes
        // without real time.
        while (poPad->isWaiting())
            poPad->evDelay();
        // A plain PIN has no slash and gives one part. "2468/2468" gives two, each typed and
        // confirmed with OK on the same pad.
        const QStringList oParts = oPin.split(QLatin1Char('/'));
        for (const QString& roPart : oParts) {
            type(*poPad, roPart);
            press(*poPad, QStringLiteral("btnOk"));
        }
        return true;
    }
};

// Lets pending layout and paint events run before the picture is taken.
void showForPicture(QWidget* a_poWidget)
{
    a_poWidget->show();
    QCoreApplication::processEvents();
}

// The first entry is the program, the rest are its arguments. A start failure, a crash, a non-zero
// exit or more than 30 seconds give false.
bool runTool(const QStringList& a_oCommand)
{
    QProcess oProcess;
    oProcess.start(a_oCommand.first(), a_oCommand.mid(1));
    return oProcess.waitForFinished(30000) && oProcess.exitStatus() == QProcess::NormalExit
           && oProcess.exitCode() == 0;
}

// An empty log gives an empty text instead of an index of -1.
QString lastLogText()
{
    const int iCount = singlton_LogFile->count();
    return iCount > 0 ? singlton_LogFile->at(iCount - 1).m_oText : QString();
}

} // namespace

// Runs against process-wide singletons, so what one test leaves behind is visible to the next
// unless init() or cleanup() undoes it.
class TstAccessLevel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The board serial is read in each test's fresh root; its answer must not depend on the load.
        NConfig::CProcessHandler::setGuiWaitMs(10000);
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        NCommon::initIconResources();
        NConfig::CSystemConfiguration::instance()->setPopUps(true);
    }

    void init()
    {
        // A new root has no key file, so every test starts with the default PIN 7391 for all three
        // levels.
        m_poRoot.reset(new CTestRoot);
        m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin"));
        m_poRoot->mkdir(QStringLiteral("/tmp"));
        QVERIFY(addSerialTool(*m_poRoot, g_oSERIAL));
        m_oClock.advanceMs(3600000); // no entry counts as a repetition of the last test's
        NPlatform::setCurrentClock(&m_oClock);
        // Two tests shorten the timeout to 150 and 100 ms; without this line their value would log
        // out the tests that follow.
        CGlobalTimer::getInstance()->setInterval(CGlobalTimer::m_iLOGIN_TIMEOUT_MS);
        CAccessLevel::getInstance()->setAccessControl(false);
        // A right PIN clears a lock-out left by an earlier test.
        CUser oUser;
        // login() asks for the PIN even while access control is off, so the prompt really comes
        // and the right PIN sets the delay to 0. Switching control off again then takes the level
        // back to 0, and the timer the login started is stopped.
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(CAccessLevel::getInstance()->login(1));
        CAccessLevel::getInstance()->setAccessControl(false);
        CGlobalTimer::getInstance()->stopGlobalTimer();
    }

    void cleanup()
    {
        // Done while clock and root are still in place, because the switch writes to the log and
        // works on the level.
        CAccessLevel::getInstance()->setAccessControl(false);
        NPlatform::setCurrentClock(nullptr);
        m_poRoot.reset();
    }

    void controlOffGrantsWithoutPrompt()
    {
        CUser oUser;
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        QVERIFY(poLevel->checkAccessLevel(3));
        QVERIFY(poLevel->checkAccessLevel(0));
        // With control off the gate lets everything through, but the level itself stays at 0. The
        // two questions are different: checkAccessLevel() asks whether to proceed,
        // hasAccessLevel() what has been reached.
        QVERIFY(!poLevel->hasAccessLevel(1));
        QVERIFY(oUser.m_oTitles.isEmpty());
        QVERIFY(!CGlobalTimer::getInstance()->isActive());
        // 7 is no level; the name falls back to that of level 0.
        QCOMPARE(CAccessLevel::getLevelName(7), QStringLiteral("Read Only"));
        QCOMPARE(CAccessLevel::getLevelName(2), QStringLiteral("Service"));
    }

    void defaultPinOpensTheAskedLevel()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        // The spy is set up after access control is enabled, because enabling emits a change of
        // its own.
        QSignalSpy oChange(poLevel, &CAccessLevel::evAccessLevelChange);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->checkAccessLevel(2));
        QCOMPARE(oUser.m_oTitles, QStringList{"Enter Service PIN"});
        QCOMPARE(poLevel->getAccessLevel(), 2);
        QCOMPARE(oChange.size(), 1);
        QVERIFY(CGlobalTimer::getInstance()->isActive());
        QCOMPARE(lastLogText(), QStringLiteral("Access level set to Service."));
        // At or below the current level: no prompt, the timer restarts.
        CGlobalTimer::getInstance()->stopGlobalTimer();
        QVERIFY(poLevel->checkAccessLevel(1));
        QVERIFY(poLevel->hasAccessLevel(2));
        QCOMPARE(oUser.m_oTitles.size(), 1);
        // The timer was stopped by hand above, so it can be active only because the granted check
        // restarted it.
        QVERIFY(CGlobalTimer::getInstance()->isActive());
    }

    void onlyThePinOfThatLevel()
    {
        CAccessControl oStore;
        QVERIFY(oStore.changePin(3, QStringLiteral("9999")));
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        CUser oUser;
        // The first entry is wrong for Service, the empty second one cancels the prompt that comes
        // back.
        oUser.m_oPins = QStringList{"9999", QString()};
        QVERIFY(!poLevel->checkAccessLevel(2)); // the Master PIN is no Service PIN
        QCOMPARE(poLevel->getAccessLevel(), 0);
        // Two titles show that a wrong PIN opens the keyboard again instead of ending the request.
        QCOMPARE(oUser.m_oTitles, (QStringList{"Enter Service PIN", "Enter Service PIN"}));

        // An Operator login writes no event-log line.
        const int iLogged = singlton_LogFile->count();
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(1));
        QCOMPARE(singlton_LogFile->count(), iLogged);
        // A login lowers the level too.
        oUser.m_oPins = QStringList{"9999", "7391"};
        // At Operator, Master is entered with its own PIN 9999. The next login goes from 3 down to
        // 1 and asks for the Operator PIN, so a higher level does not spare the prompt.
        QVERIFY(poLevel->login(3));
        QCOMPARE(poLevel->getAccessLevel(), 3);
        QVERIFY(poLevel->login(1));
        QCOMPARE(poLevel->getAccessLevel(), 1);
    }

    void wrongPinsDoubleTheLockOut()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        CUser oUser;
        oUser.m_oPins = QStringList{"0000", "0000", "0000", "0000", QString()};
        QVERIFY(!poLevel->checkAccessLevel(3));
        // The first prompt is open at once; each wrong PIN then doubles the wait from 1 second on,
        // and the fifth prompt is cancelled at 8.
        QCOMPARE(oUser.m_oWaits, (QList<int>{0, 1, 2, 4, 8}));
        // The delay is kept in milliseconds while the keyboard counts in seconds.
        QCOMPARE(poLevel->getPinDelay(), 8000);
        // A cancelled prompt keeps the lock-out for the next caller.
        oUser.m_oWaits.clear();
        oUser.m_oPins = QStringList{QString()};
        // This asks for another level than before and still meets the 8 seconds: the lock-out is
        // shared by all levels.
        QVERIFY(!poLevel->checkAccessLevel(1));
        QCOMPARE(oUser.m_oWaits, QList<int>{8});

        // It stops growing at one hour and never overflows.
        oUser.m_oWaits.clear();
        oUser.m_oPins.clear();
        // From 8 seconds the prompts show 8, 16, 32 and so on up to 2048 at index 8; the next
        // doubling, 4096, is cut to 3600. Doubling 40 times without the cut would not fit into an
        // int.
        for (int i = 0; i < 40; ++i)
            oUser.m_oPins.append(QStringLiteral("0000"));
        oUser.m_oPins.append(QString());
        QVERIFY(!poLevel->checkAccessLevel(3));
        QCOMPARE(poLevel->getPinDelay(), 3600000);
        QCOMPARE(oUser.m_oWaits.last(), 3600);
        // Index 10 is the second prompt at the limit, so this also shows that the value stays
        // there.
        QCOMPARE(oUser.m_oWaits.at(10), 3600);

        // Only the right PIN clears it.
        oUser.m_oWaits.clear();
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->checkAccessLevel(3));
        QCOMPARE(oUser.m_oWaits, QList<int>{3600});
        QCOMPARE(poLevel->getPinDelay(), 0);
    }

    void loginTimeoutFallsBackAndClosesBoxes()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        // Must be set before the login, which starts the timer with this interval.
        CGlobalTimer::getInstance()->setInterval(150);
        {
            // The user is gone at the end of this block. Its hook would otherwise answer the
            // message box below at once, and nothing would be left for the logout to close.
            CUser oUser;
            oUser.m_oPins = QStringList{"7391"};
            QVERIFY(poLevel->login(3));
        }
        // Both spies start after the login, so the change that the login itself emitted is not
        // counted.
        QSignalSpy oReset(poLevel, &CAccessLevel::evAccessLevelReset);
        QSignalSpy oChange(poLevel, &CAccessLevel::evAccessLevelChange);
        QElapsedTimer oClock;
        oClock.start();
        // Runs modally until the logout closes it.
        CMessageBox::warning(QStringLiteral("left open"));
        // Control comes back only when the box has been closed. The wide bound leaves room for a
        // loaded machine while the timeout is 150 ms.
        QVERIFY(oClock.elapsed() < 10000);
        QCOMPARE(poLevel->getAccessLevel(), 0);
        QCOMPARE(oReset.size(), 1);
        QCOMPARE(oChange.size(), 1);
        QVERIFY(!CGlobalTimer::getInstance()->isActive());
    }

    void logoutAtTheMinimumDoesNothing()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        QSignalSpy oReset(poLevel, &CAccessLevel::evAccessLevelReset);
        const int iLogged = singlton_LogFile->count();
        // The level is already the minimum of 0, so there is nothing to leave: no signal and no
        // log entry.
        poLevel->logout();
        QCOMPARE(oReset.size(), 0);
        QCOMPARE(singlton_LogFile->count(), iLogged);
        poLevel->setMinimumLevel(4); // ignored
        QCOMPARE(poLevel->getMinimumLevel(), 0);
    }

    void switchingAccessControl()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        QSignalSpy oReset(poLevel, &CAccessLevel::evAccessLevelReset);
        QSignalSpy oChange(poLevel, &CAccessLevel::evAccessLevelChange);
        QSignalSpy oSet(poLevel, &CAccessLevel::evAccessControlSet);
        for (int i = 0; i < 2; ++i) {
            // The same text is logged twice; moving on by 400 seconds keeps the second entry from
            // counting as a repetition of the first.
            m_oClock.advanceMs(400000);
            poLevel->setAccessControl(true);
            QCOMPARE(lastLogText(), QStringLiteral("Access control enabled."));
        }
        // The second call enables what is enabled already and still emits all three signals, so
        // each count is 2.
        QCOMPARE(oReset.size(), 2);
        QCOMPARE(oChange.size(), 2);
        QCOMPARE(oSet.size(), 2);
        QCOMPARE(oSet.last().first().toBool(), true);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(2));
        // Raises the minimum so that the end of the test can show that switching control off puts
        // level and minimum back to 0 together.
        poLevel->setMinimumLevel(1);
        m_oClock.advanceMs(400000);
        poLevel->setAccessControl(false);
        QCOMPARE(poLevel->getAccessLevel(), 0);
        QCOMPARE(poLevel->getMinimumLevel(), 0);
    }

    // ---- the access configuration page -------------------------------------------------------------------

    void pageWithControlOff()
    {
        CAccessConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.headline(), QStringLiteral("Access Control"));
        QVERIFY(oPage.enableButton()->isEnabled());
        // The reset by Master PIN stays available while control is off, since it asks for the PIN
        // itself.
        QVERIFY(oPage.masterResetButton()->isEnabled());
        // The object name goes into the message, because a failure inside the loop would not show
        // which control it was.
        for (QWidget* poControl : QList<QWidget*>{oPage.levelBox(), oPage.disableButton(), oPage.keyResetButton(),
                                                  oPage.requestKeyButton(), oPage.loginButton(),
                                                  oPage.logoutButton(), oPage.changePinButton()})
            QVERIFY2(!poControl->isEnabled(), qPrintable(poControl->objectName()));
        QVERIFY(!oPage.minimumLevelButton());

        // Enable asks for the Master PIN although the gate would grant everything.
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        oPage.enableButton()->click();
        QCOMPARE(oUser.m_oTitles, QStringList{"Enter Master PIN"});
        QVERIFY(CAccessLevel::getInstance()->isAccessControlActive());
        QCOMPARE(CAccessLevel::getInstance()->getAccessLevel(), 3);
        // The box lists the levels in order, so its index is the level.
        QCOMPARE(oPage.levelBox()->currentIndex(), 3);
        QVERIFY(oPage.disableButton()->isEnabled());
        QVERIFY(!oPage.enableButton()->isEnabled());
    }

    void pageLoginAndLogout()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        // The login comes before the page is built, so the page has to take over the level it
        // finds.
        QVERIFY(poLevel->login(2));
        CAccessConfigurationPage oPage(nullptr);
        QCOMPARE(oPage.selectedLevel(), 2);
        // Selected level and current level are both 2, so a login would change nothing and the
        // button is off.
        QVERIFY(!oPage.loginButton()->isEnabled());
        QVERIFY(oPage.logoutButton()->isEnabled());
        QVERIFY(!oPage.masterResetButton()->isEnabled());
        oPage.logoutButton()->click();
        QCOMPARE(poLevel->getAccessLevel(), 0);
        QCOMPARE(oPage.selectedLevel(), 0);
        // Level 0 needs no login: after the logout the selection falls back to it and the button
        // stays off.
        QVERIFY(!oPage.loginButton()->isEnabled());

        // Master selected Operator: Login lowers the level with the Operator PIN.
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(3));
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user;
        // the test therefore emits it by hand.
        oPage.levelBox()->setCurrentIndex(1);
        emit oPage.levelBox()->activated(1);
        QVERIFY(oPage.loginButton()->isEnabled());
        oUser.m_oPins = QStringList{"7391"};
        oPage.loginButton()->click();
        QCOMPARE(poLevel->getAccessLevel(), 1);
        QVERIFY(oPage.logoutButton()->isEnabled());
    }

    void pageChangePin()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(2));
        CAccessConfigurationPage oPage(nullptr);
        oPage.levelBox()->setCurrentIndex(3);
        emit oPage.levelBox()->activated(3);

        // Master selected while at Service: the Master PIN first, then the new PIN twice.
        oUser.m_oPins = QStringList{"7391", "2468/2468"};
        oPage.changePinButton()->click();
        // The first title belongs to the login at the start of the test and is left out.
        QCOMPARE(oUser.m_oTitles.mid(1), (QStringList{"Enter Master PIN", "Change PIN"}));
        QCOMPARE(oUser.m_oBoxes, QStringList{"PIN was successfully changed."});
        // A new CAccessControl has no memory of the page, so this reads what was really stored.
        QVERIFY(CAccessControl().checkPin(3, QStringLiteral("2468")));

        // Two different entries: nothing stored.
        const QByteArray oKeys = m_poRoot->readFile(g_oKEYS);
        oUser.m_oBoxes.clear();
        // The prompt before raised the level to Master, so this click goes straight to the new PIN
        // pad and needs only one answer.
        oUser.m_oPins = QStringList{"1111/2222"};
        oPage.changePinButton()->click();
        QCOMPARE(oUser.m_oBoxes, QStringList{"PIN unchanged."});
        QCOMPARE(m_poRoot->readFile(g_oKEYS), oKeys);
    }

    void pageDisableAnsweredNo()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        CAccessConfigurationPage oPage(nullptr);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        oUser.m_bYes = false;
        oPage.disableButton()->click();
        QCOMPARE(oUser.m_oBoxTitles, QStringList{"Deactivate Access Control"});
        QCOMPARE(oUser.m_oBoxes.first(), QStringLiteral("To reactivate the access control, you will need the master "
                                                        "PIN. Please note the master PIN or reset it to '7391'."));
        // Answering No keeps control on, yet the PIN given before the question has already raised
        // the level to Master.
        QVERIFY(poLevel->isAccessControlActive());
        QCOMPARE(poLevel->getAccessLevel(), 3);

        oUser.m_oPins = QStringList{"7391"};
        oUser.m_bYes = true;
        oPage.disableButton()->click();
        QVERIFY(!poLevel->isAccessControlActive());
        QVERIFY(oPage.enableButton()->isEnabled());
    }

    void pageResetsWithMasterPin()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        // Service gets a PIN other than the default, so hasCustomPins() turns false at the end
        // only through the reset.
        QVERIFY(CAccessControl().changePin(2, QStringLiteral("5555")));
        CUser oUser;
        CAccessConfigurationPage oPage(nullptr);
        QVERIFY(!oPage.masterResetButton()->isEnabled()); // Master only
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(3));
        // The page was built at level 0. Emitting the signal by hand makes it look at the level
        // again.
        emit poLevel->evAccessLevelReset();
        QVERIFY(oPage.masterResetButton()->isEnabled());
        // The Master PIN is asked again even at Master.
        oUser.m_oPins = QStringList{"7391"};
        oPage.masterResetButton()->click();
        // One title comes from the login and one from the button, which asks although the level is
        // Master already.
        QCOMPARE(oUser.m_oTitles, (QStringList{"Enter Master PIN", "Enter Master PIN"}));
        QCOMPARE(oUser.m_oBoxes, QStringList{"All PINs were successfully reset."});
        QVERIFY(!CAccessControl().hasCustomPins());
    }

    // A reset by Master PIN that cannot write the keys says so, like the answer-package road.
    void pageMasterResetFailureWarns()
    {
        CAccessLevel* poLevel = CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        QVERIFY(CAccessControl().changePin(2, QStringLiteral("5555")));
        // A folder in place of the temporary file makes the replacement write fail.
        QVERIFY(QDir().mkpath(m_poRoot->path(CAccessControl::m_oACCESS_KEY_FILE + QStringLiteral(".tmp"))));
        CUser oUser;
        CAccessConfigurationPage oPage(nullptr);
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(poLevel->login(3));
        emit poLevel->evAccessLevelReset();
        oUser.m_oPins = QStringList{"7391"};
        oPage.masterResetButton()->click();
        QCOMPARE(oUser.m_oBoxes, QStringList{"Failed to reset all PINs."});
        // The replacement is written beside the key file, so when that fails the previous PINs
        // stay valid.
        QVERIFY(CAccessControl().checkPin(2, QStringLiteral("5555")));
    }

    void pageRefusedPackageWarns()
    {
        CAccessLevel::getInstance()->setAccessControl(true);
        QVERIFY(CAccessControl().changePin(3, QStringLiteral("5555")));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/sda1/answer.prak"), "not signed"));
        CAccessConfigurationPage oPage(nullptr);
        CUser oUser;
        QString oTitle;
        QPoint oPosition;
        // Plays the file browser: notes title and position, enters the path and accepts. Other
        // dialogs are reported as not handled.
        oUser.m_oOther = [&](QDialog& a_roDialog) {
            auto* poBrowser = qobject_cast<NCommon::CFileBrowseDialog*>(&a_roDialog);
            if (!poBrowser)
                return false;
            oTitle = poBrowser->windowTitle();
            oPosition = poBrowser->pos();
            poBrowser->poLineEditFileName->setText(m_poRoot->path(QStringLiteral("/media/sda1/answer.prak")));
            poBrowser->accept();
            return true;
        };
        oPage.keyResetButton()->click();
        QCOMPARE(oTitle, QStringLiteral("Find PRAK file"));
        QVERIFY(oPosition.x() >= 0 && oPosition.y() >= 0);
        // The package is checked in the background and the click returns before the answer, so the
        // test has to keep the event loop running until the box appears.
        QTRY_COMPARE(oUser.m_oBoxes, QStringList{"Failed to reset all PINs."});
        // A refused package must leave the button usable for another try.
        QVERIFY(oPage.keyResetButton()->isEnabled());
        QVERIFY(oUser.m_oTitles.isEmpty()); // no PIN on this road
        QVERIFY(CAccessControl().checkPin(3, QStringLiteral("5555")));
    }

    void pageResetsWithPackage()
    {
        // A package signed with a key pair of the test's own: the PINs go back to the default without any PIN.
        QTemporaryDir oWork;
        const QString oKey = oWork.filePath(QStringLiteral("answer.txt"));
        QFile oKeyFile(oKey);
        QVERIFY(oKeyFile.open(QIODevice::WriteOnly));
        // Each init() moves the clock on by an hour. In a full run it stands at 00:35 on 21 May
        // here, 15 hours for the tests up to this one and 20 minutes from
        // switchingAccessControl(), still before the limit of 12:00. Tests added ahead of this one
        // shorten that margin.
        oKeyFile.write(g_oSERIAL.toLatin1() + "202605211200\n");
        oKeyFile.close();
        const QString oPrivate = oWork.filePath(QStringLiteral("private.pem"));
        QVERIFY(runTool({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
                         oPrivate}));
        QVERIFY(runTool({"openssl", "pkey", "-in", oPrivate, "-pubout", "-out", m_poRoot->path(g_oPUBLIC_KEY)}));
        // The signature is made over the whole file, so the text must not be touched after this
        // step.
        QVERIFY(runTool({"openssl", "dgst", "-sha1", "-sign", oPrivate, "-out", oWork.filePath("answer.sha1"), oKey}));
        const QString oPackage = m_poRoot->path(QStringLiteral("/media/sda1/answer.prak"));
        QVERIFY(QDir().mkpath(QFileInfo(oPackage).absolutePath()));
        QVERIFY(runTool({"tar", "-cjf", oPackage, "-C", oWork.path(), "answer.txt", "answer.sha1"}));

        CAccessLevel::getInstance()->setAccessControl(true);
        QVERIFY(CAccessControl().changePin(3, QStringLiteral("5555")));
        CAccessConfigurationPage oPage(nullptr);
        CUser oUser;
        oUser.m_oOther = [&](QDialog& a_roDialog) {
            auto* poBrowser = qobject_cast<NCommon::CFileBrowseDialog*>(&a_roDialog);
            if (!poBrowser)
                return false;
            poBrowser->poLineEditFileName->setText(oPackage);
            poBrowser->accept();
            return true;
        };
        // A slow tar holds neither the GUI thread nor the page: the reset follows its answer.
        QTemporaryDir oBin;
        QFile oTar(oBin.filePath(QStringLiteral("tar")));
        QVERIFY(oTar.open(QIODevice::WriteOnly));
        // The real tar is looked up while PATH is still unchanged, otherwise the wrapper would
        // call itself. The wrapper sleeps a second and then hands over.
        oTar.write("#!/bin/sh\nsleep 1\nexec " + QFile::encodeName(QStandardPaths::findExecutable("tar")) + " \"$@\"\n");
        oTar.close();
        QVERIFY(oTar.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray oPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(oBin.path()) + ':' + oPath);
        // The click is queued so that it happens inside the measured event loop; a direct click
        // would run before measuring starts.
        QTimer::singleShot(0, oPage.keyResetButton(), &QPushButton::click);
        // Runs the event loop until a message box has been recorded or 15 seconds are over, and
        // returns the longest time it was held up.
        const double dBlockMs
            = NBench::longestEventLoopWaitMs(15000, [&oUser]() { return !oUser.m_oBoxes.isEmpty(); });
        qputenv("PATH", oPath);
        // Waiting for tar on the GUI thread would show up as a stall of at least the wrapper's one
        // second.
        QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QString::number(dBlockMs)));
        QVERIFY(oUser.m_oTitles.isEmpty());
        QCOMPARE(oUser.m_oBoxes, QStringList{"All PINs were successfully reset."});
        QVERIFY(CAccessControl().checkPin(3, QStringLiteral("7391")));
    }

    void randomPositionStaysOnScreen_data()
    {
        QTest::addColumn<QSize>("size");
        // The sizes cover a window with room to move, one that fits exactly and one that cannot
        // fit on the 800 x 480 screen.
        QTest::newRow("small") << QSize(300, 200);
        QTest::newRow("exactly the screen") << QSize(800, 480);
        QTest::newRow("larger") << QSize(1000, 700);
    }

    void randomPositionStaysOnScreen()
    {
        QFETCH(QSize, size);
        // The position is random, so a single call would prove little.
        for (int i = 0; i < 200; ++i) {
            const QPoint oPoint = CAccessConfigurationPage::randomPosition(size);
            QVERIFY(oPoint.x() >= 0 && oPoint.y() >= 0);
            // A window 300 wide may start at 500 at most. One that is 1000 wide cannot fit and
            // must start at 0, so that its left edge stays reachable.
            QVERIFY(oPoint.x() + size.width() <= 800 || oPoint.x() == 0);
            QVERIFY(oPoint.y() + size.height() <= 480 || oPoint.y() == 0);
        }
    }

    void requestDialog()
    {
        CAccessLevel::getInstance()->setAccessControl(true);
        // An older key is stored, so that the fields for the stored key and those for the new key
        // differ.
        QVERIFY(CAccessControl().writeRequestKey(QStringLiteral("12345678202601010800")));
        {
            CPRAKRequestDialog oDialog;
            QCOMPARE(oDialog.windowTitle(), QStringLiteral("PIN Reset Request Key (PRRK)"));
            QStringList oActual;
            QStringList oNew;
            // The 20 digits are split into five fields of four: two for the serial, then year,
            // month with day, and hour with minute.
            for (int i = 0; i < 5; ++i) {
                oActual.append(oDialog.actualFields().at(i)->text());
                oNew.append(oDialog.newFields().at(i)->text());
            }
            QCOMPARE(oActual, (QStringList{"1234", "5678", "2026", "0101", "0800"}));
            const QString oExpected = g_oSERIAL + m_oClock.currentDateTime().toString(QStringLiteral("yyyyMMddhhmm"));
            QCOMPARE(oNew.join(QString()), oExpected);
            oDialog.confirmButton()->click();
            QCOMPARE(oDialog.result(), int(QDialog::Accepted));
            // Confirming replaces the stored key with the new one, followed by a line end.
            QCOMPARE(m_poRoot->readFile(g_oPRRK), oExpected.toLatin1() + '\n');
        }
        {
            // A login timeout while the dialog is open closes it without storing the new key.
            const QByteArray oStored = m_poRoot->readFile(g_oPRRK);
            // Two minutes on, a new key would differ from the stored one in its minutes; within
            // the same minute a wrong write could not be noticed.
            m_oClock.advanceMs(120000);
            CUser oUser;
            oUser.m_oPins = QStringList{"7391"};
            QVERIFY(CAccessLevel::getInstance()->login(3));
            // The login has started the timer with the normal interval, so it is restarted after
            // the shorter one is set.
            CGlobalTimer::getInstance()->setInterval(100);
            CGlobalTimer::getInstance()->resetGlobalTimer();
            CPRAKRequestDialog oDialog;
            QElapsedTimer oElapsed;
            oElapsed.start();
            // The qualified call runs Qt's own modal loop, past any exec() of a derived class. It
            // returns only when the timeout rejects the dialog.
            QCOMPARE(oDialog.QDialog::exec(), int(QDialog::Rejected));
            QVERIFY(oElapsed.elapsed() < 10000);
            QCOMPARE(m_poRoot->readFile(g_oPRRK), oStored);
        }
    }

    void gallery_data() { NGallery::addLanguageRows(); }

    // Takes pictures of the page and of the dialog once per row, each row giving a language and
    // day or night mode.
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        // The row name becomes part of the file name, which keeps the pictures of different rows
        // apart.
        const QString oMode = QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag());
        const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
        QDir().mkpath(oDir);
        CAccessLevel::getInstance()->setAccessControl(true);
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        QVERIFY(CAccessLevel::getInstance()->login(2));
        CAccessConfigurationPage oPage(nullptr);
        showForPicture(&oPage);
        QUILLORIN_SAVE_GALLERY(&oPage, oDir, QStringLiteral("accesspage") + oMode);

        // Without a stored key the dialog would have nothing to show in the fields for the current
        // key.
        QVERIFY(CAccessControl().writeRequestKey(QStringLiteral("12345678202601010800")));
        CPRAKRequestDialog oDialog;
        showForPicture(&oDialog);
        QUILLORIN_SAVE_GALLERY(&oDialog, oDir, QStringLiteral("prakrequestdialog") + oMode);
        // The configuration is shared, so the night mode and language of the last row would
        // otherwise carry over into whatever runs next.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    // Unlike the root this is not renewed for each test; init() only moves it on, so time does not
    // jump back between tests.
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2026, 5, 20), QTime(9, 15, 0))};
};

QTEST_MAIN(TstAccessLevel)
#include "tst_accesslevel.moc"
