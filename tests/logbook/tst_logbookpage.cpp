/*
 * Drives the logbook page, its filter dialog and its user entry dialog against a working logbook
 * under a test root, and checks that the NOx task notes a missing card. startLogbook() first
 * writes the card's identity and a prepared log, then starts a CLogbook on it. The logbook answers
 * through signals, so the tests wait with spies or QTRY macros before they look at the page.
 * Dialogs and message boxes are answered by CUser through global hooks, so a CUser has to exist
 * before the click that opens one. Clock, access level and configuration are shared between tests
 * and are set or put back around them.
 */
#include "columncaptions.h"
#include "gallerycheck.h"

#include "access/level/accesslevel.h"
#include "common/clickablelineedit.h"
#include "common/columnlist.h"
#include "common/fingerlistwidget.h"
#include "common/keyboard.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/icons.h"
#include "common/keypad/pinkeyboard.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "logbook/filterdialog.h"
#include "logbook/logbookpage.h"
#include "logbook/storage/logbook.h"
#include "logbook/storage/persistentlog.h"
#include "logbook/userentrydialog.h"
#include "nox/noxtask.h"
#include "platform/clock.h"
#include "testroot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using NCommon::CDialogHook;
using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::TLogMessage;
using NLogbook::CFilterDialog;
using NLogbook::CLogbook;
using NLogbook::CLogbookPage;
using NLogbook::CUserEntryDialog;

namespace {
// Both are paths as the program under test sees them. CTestRoot::path() turns them into the real
// location when a test has to touch the files directly.
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
const QString g_oSYS = QStringLiteral("/sys/block/mmcblk0");
const QDateTime g_oDAY1(QDate(2026, 5, 1), QTime(8, 0, 0));

QStringList rows(const QListWidget* a_poList)
{
    QStringList oRows;
    for (int i = 0; i < a_poList->count(); ++i)
        oRows.append(a_poList->item(i)->text());
    return oRows;
}

// Runs the event loop once after show(), so that pending layout work is done before sizes, scroll
// bars or pictures are used.
void showForPicture(QWidget* a_poWidget)
{
    a_poWidget->show();
    QCoreApplication::processEvents();
}

// Answers message boxes and dialogs the way a test tells it; remembers what the boxes said.
class CUser
{
public:
    CUser()
    {
        // The hooks are global and capture this. The newest CUser therefore replaces an older one,
        // and the destructor clears them rather than restoring the earlier hooks.
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes.append(a_roBox.text());
            return true;
        });
        CDialogHook::setHook([this](QDialog& a_roDialog) {
            // PIN pads are sorted out first, so m_oAnswer is not asked about them. They are
            // counted and cancelled through the child named btnCancel.
            if (qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog)) {
                ++m_iPinPrompts;
                a_roDialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                return true;
            }
            // An empty std::function throws when called, hence the check. Without an answer the
            // hook returns false, meaning the dialog was not handled here.
            return m_oAnswer ? m_oAnswer(a_roDialog) : false;
        });
    }
    ~CUser()
    {
        // Has to happen before the object goes away, because the lambdas would otherwise keep a
        // dangling this.
        CMessageBox::setHook(nullptr);
        CDialogHook::setHook(nullptr);
    }

    // Texts in the order the boxes appeared. Tests compare the whole list to prove that no further
    // box came up, or last() when earlier ones are expected.
    QStringList m_oBoxes;
    int m_iPinPrompts = 0;
    // May be exchanged between two dialogs of the same test, as categoryFilterKeepsFollowing()
    // does to tick everything again.
    std::function<bool(QDialog&)> m_oAnswer;
};

// Clicks Ok on the filter dialog and lets the logbook's answer come in.
bool confirmFilter(CFilterDialog& a_roDialog)
{
    // With a period chosen, Ok only starts a query and the dialog waits for the reply. qWait()
    // keeps the event loop running so that the reply can be delivered. Without a period there is
    // nothing to wait for and the loop ends at once.
    a_roDialog.okButton()->click();
    QElapsedTimer oTimer;
    oTimer.start();
    while (a_roDialog.isWaiting() && oTimer.elapsed() < 10000)
        QTest::qWait(5);
    // True tells the hook that the dialog was handled. It is returned after the 10 second limit as
    // well, so callers must check the dialog or the page themselves.
    return true;
}
} // namespace

// Each test function gets a fresh root from init() and builds the logbook it needs. The private
// helpers use QVERIFY, which returns from the helper and not from the test that called it.
class TestLogbookPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<CLogbook> m_poLogbook;
    // Registered as the program's current clock in initTestCase(), so moving it sets the time the
    // code under test sees.
    NPlatform::CManualClock m_oClock{g_oDAY1};

    // A logbook on the card stand-in holding "Log created." and a_iEntries entries: entry i at g_oDAY1 + i
    // minutes, category 100 + i % 5; a_iLater more entries on the next day.
    void startLogbook(int a_iEntries, int a_iLater = 0)
    {
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        // The card's identity files. The serial here has to fit the one handed to CPersistentLog
        // below: 0x00c0ffee is 12648430, which is the decimal text QByteArray::number() makes of
        // 0xc0ffee.
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/manfid"), "0x1b\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/serial"), "0x00c0ffee\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/oemid"), "0x5344\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/name"), "SD08G\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/device/date"), "03/2024\n"));
        QVERIFY(m_poRoot->writeFile(g_oSYS + QStringLiteral("/ro"), "0\n"));
        {
            // Puts the creation of the log at 07:59 on the first day, one minute before entry 0,
            // so that "Log created." is the oldest message and has index 0. Entry i therefore has
            // index i + 1.
            m_oClock.setDateTime(g_oDAY1.addSecs(-60));
            // Lives in its own block so that the prepared log is closed before CLogbook opens the
            // same folder. 4711 is the board serial that the gfeeprom tool set up in init()
            // prints.
            CPersistentLog oLog(g_oCARD + QStringLiteral("/logbook_0"), 4711, 0, QByteArray::number(0xc0ffee), 0);
            QVERIFY(oLog.init());
            for (int i = 0; i < a_iEntries + a_iLater; ++i) {
                TLogMessage tMessage;
                // The minutes run on over the day change. With 11 entries and 10 later ones, entry
                // 10 is at 08:10 on 1 May and entry 11 at 08:11 on 2 May.
                tMessage.time = i < a_iEntries ? g_oDAY1.addSecs(60 * i) : g_oDAY1.addDays(1).addSecs(60 * i);
                tMessage.text = QStringLiteral("entry %1").arg(i);
                tMessage.category = quint8(100 + i % 5);
                oLog.log(tMessage);
            }
            // The extra one is "Log created.", which the log writes by itself.
            QCOMPARE(oLog.getNumberOfMessages(), 1 + a_iEntries + a_iLater);
        }
        // Moves on to 4 May 08:00, later than the entries the tests prepare, so that messages
        // logged from now on are the newest by time as well as by index.
        m_oClock.setDateTime(g_oDAY1.addDays(3));
        m_poLogbook = std::make_unique<CLogbook>(0);
        // The spy must be connected before initWorker(), or an early signal would be missed.
        QSignalSpy oInitialized(m_poLogbook.get(), &CLogbook::initialized);
        m_poLogbook->initWorker();
        QVERIFY(oInitialized.wait(10000));
        QVERIFY(m_poLogbook->isInitialized());
    }

    // Logs one message and returns once the logbook has reported it. The final processEvents()
    // gives the page a chance to handle what is still queued, so callers can check the list
    // directly.
    void logAndWait(const QString& a_oText, quint8 a_u8Category)
    {
        QSignalSpy oNew(m_poLogbook.get(), &CLogbook::newMessage);
        m_poLogbook->log(a_oText, a_u8Category);
        QVERIFY(oNew.wait(10000));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // Translator, languages and icons have to be in place before the first page or dialog is
        // built, since the tests compare translated texts and icons.
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        NCommon::initIconResources();
        NPlatform::setCurrentClock(&m_oClock);
    }
    void init()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        // The board serial the logbook needs to start.
        QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"), "echo \"|serial number: '4711' |\"\n"));
        // The access level object outlives a single test. Resetting it here keeps a test that
        // stopped halfway with access control on from locking the next one.
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    }
    void cleanup()
    {
        // The logbook goes first, because it works on files below the root.
        m_poLogbook.reset();
        m_poRoot.reset();
    }
    // The clock is a member of this object, so the global pointer to it is withdrawn before the
    // object is destroyed.
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    // Pins the fixed-width layout of a line: 19 characters of date and time, a blank, the category
    // padded to 11 characters, another blank, then the message from column 32. MAINTENANCE fills
    // its field completely, while ALARM gets six blanks of padding plus the separator.
    void lineLayout()
    {
        TLogMessage tMessage;
        tMessage.time = QDateTime(QDate(2026, 5, 1), QTime(8, 9, 10));
        tMessage.text = QStringLiteral("Sonstige Wartung (Hans)");
        tMessage.category = NLogbook::eMAINTENANCE;
        QCOMPARE(CLogbookPage::lineOf(3, tMessage),
                 QStringLiteral("2026-05-01 08:09:10 MAINTENANCE Sonstige Wartung (Hans)"));
        tMessage.category = NLogbook::eMEASUREMENT;
        QCOMPARE(CLogbookPage::lineOf(3, tMessage), QStringLiteral("2026-05-01 08:09:10 MEASUREMENT Sonstige Wartung (Hans)"));
        tMessage.category = NLogbook::eALARM;
        QVERIFY(CLogbookPage::lineOf(3, tMessage).startsWith(QStringLiteral("2026-05-01 08:09:10 ALARM       Sonst")));
        // A number without a caption of its own is shown as GENERAL.
        tMessage.category = 77;
        QVERIFY(CLogbookPage::lineOf(3, tMessage).contains(QStringLiteral(" GENERAL     ")));
        // The message column starts where the header says.
        QCOMPARE(CLogbookPage::lineOf(3, tMessage).indexOf(QLatin1String("Sonstige")),
                 CLogbookPage::m_oCOLUMN_HEADER.indexOf(QLatin1String("Message")));
        // A flagged message loses its time, category and text. The index, which does not appear in
        // a normal line, is then the one thing that identifies the entry.
        tMessage.flags = 1;
        QCOMPARE(CLogbookPage::lineOf(42, tMessage), QStringLiteral("Error on log entry 42!"));
    }

    void showsNewestAndFollows()
    {
        startLogbook(1499);
        // The last argument is the largest number of lines the page shows. It is smaller than the
        // 1500 messages in the log, so the page has to pick the newest 1000.
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QStringLiteral("Engine A"), 1000);
        QCOMPARE(oPage.state(), CLogbookPage::eNEWEST);
        QCOMPARE(oPage.headline(), QStringLiteral("Logbook"));
        QCOMPARE(oPage.subHeadline(), QStringLiteral("Engine A"));
        QTRY_COMPARE(oPage.list()->count(), 1000);
        QVERIFY(!oPage.isPending());
        // 1500 entries: 1499 down to 500, newest on top.
        QVERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("entry 1498")));
        QVERIFY(oPage.list()->item(999)->text().endsWith(QStringLiteral("entry 499")));
        // Entry 1498 has category 100 + 1498 % 5 = 103, which is shown as MEASUREMENT.
        QVERIFY(oPage.list()->item(0)->text().contains(QStringLiteral(" MEASUREMENT entry")));

        // The scroll bar has no useful range until the list is laid out, and setValue() clamps to
        // the range. Without showing the page, the checks on the scroll position would prove
        // nothing.
        showForPicture(&oPage);
        oPage.list()->verticalScrollBar()->setValue(200);
        logAndWait(QStringLiteral("new one"), NLogbook::eWARNING);
        // The list stays at its limit: the new line goes in at the top and entry 499 drops off the
        // bottom, leaving entry 500 as the last row.
        QCOMPARE(oPage.list()->count(), 1000);
        QVERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("WARNING     new one")));
        QVERIFY(oPage.list()->item(999)->text().endsWith(QStringLiteral("entry 500")));
        // With automatic scrolling on, the new entry pulls the view from 200 back to the top.
        QCOMPARE(oPage.list()->verticalScrollBar()->value(), 0);

        // Without automatic scrolling the view stays where the user put it.
        QCOMPARE(oPage.autoScrollIcon(), NCommon::m_oICON_AUTO_ON);
        oPage.autoScrollButton()->click();
        QCOMPARE(oPage.autoScrollIcon(), NCommon::m_oICON_AUTO_OFF);
        oPage.list()->verticalScrollBar()->setValue(200);
        logAndWait(QStringLiteral("another"), NLogbook::eGENERAL);
        QVERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("another")));
        QCOMPARE(oPage.list()->verticalScrollBar()->value(), 200);
    }

    void unavailableLogbook_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("notice");
        QTest::newRow("not initialised") << false << QStringLiteral("The logbook is not yet initialized.");
        QTest::newRow("error") << true << QStringLiteral("An error has occurred. The logbook is not available.");
    }
    // Covers both ways in which a page can be opened without a usable logbook. Either way the list
    // holds two blank rows and the notice, and the buttons are disabled.
    void unavailableLogbook()
    {
        QFETCH(bool, started);
        QFETCH(QString, notice);
        if (started) {
            startLogbook(3);
            QSignalSpy oError(m_poLogbook.get(), &CLogbook::error);
            // The failure shows when something is written, so the folder is removed under the
            // running logbook and a message is logged. The page is created after the error signal
            // and must pick up the state from the logbook, not from the signal.
            QVERIFY(QDir(m_poRoot->path(g_oCARD + QStringLiteral("/logbook_0"))).removeRecursively());
            m_poLogbook->log(QStringLiteral("lost"), 0);
            QVERIFY(oError.wait(10000));
        } else {
            m_poLogbook = std::make_unique<CLogbook>(0);
            m_poLogbook->initWorker(); // no card
        }
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QString(), 1000);
        QCOMPARE(oPage.state(), started ? CLogbookPage::eERROR : CLogbookPage::eNOT_INITIALIZED);
        QCOMPARE(rows(oPage.list()), (QStringList{QString(), QString(), notice}));
        QVERIFY(!oPage.autoScrollButton()->isEnabled());
        QVERIFY(!oPage.filterButton()->isEnabled());
        QVERIFY(!oPage.userEntryButton()->isEnabled());
        QVERIFY(!oPage.list()->alternatingRowColors());
    }

    void categoryFilterKeepsFollowing()
    {
        startLogbook(20);
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QString(), 1000);
        QTRY_COMPARE(oPage.list()->count(), 21);
        CUser oUser;
        // The answer lambda runs inside filterButton()->click(), so these locals are filled by the
        // time the click returns.
        QSet<int> oOffered;
        bool bCategoryFilter = false;
        oUser.m_oAnswer = [&](QDialog& a_roDialog) -> bool {
            auto* poDialog = qobject_cast<CFilterDialog*>(&a_roDialog);
            if (!poDialog)
                return false;
            // Read before anything is unticked, so it shows what the dialog starts with: ten
            // categories, all ticked.
            oOffered = poDialog->getShownCategories();
            // Untick "Faults" and "Service" by touching them.
            for (int i = 0; i < poDialog->categoryList()->count(); ++i) {
                // Emitting itemClicked stands for the touch, since the dialog reacts to that
                // signal. The category number is kept in the item's user data, which makes the
                // test independent of row order and language.
                QListWidgetItem* poItem = poDialog->categoryList()->item(i);
                const int iCategory = poItem->data(Qt::UserRole).toInt();
                if (iCategory == NLogbook::eFAULTS || iCategory == NLogbook::eSERVICE)
                    emit poDialog->categoryList()->itemClicked(poItem);
            }
            bCategoryFilter = poDialog->isCategoryFilter();
            return confirmFilter(*poDialog);
        };
        oPage.filterButton()->click();
        QCOMPARE(oOffered.size(), 10);
        QVERIFY2(bCategoryFilter, "one untick makes it a category filter");
        QCOMPARE(oPage.state(), CLogbookPage::eFILTERED);
        QCOMPARE(oPage.filterIcon(), NCommon::m_oICON_FILTER_ON);
        // A category filter still follows new entries, so automatic scrolling remains useful. A
        // period filter disables the button, as periodFilter() checks.
        QVERIFY(oPage.autoScrollButton()->isEnabled());
        // Of entries 0..19 (categories 100..104 in turn) and "Log created." (General) 13 stay.
        QTRY_COMPARE(oPage.list()->count(), 13);
        QVERIFY(rows(oPage.list()).filter(QStringLiteral(" FAULTS ")).isEmpty());
        logAndWait(QStringLiteral("shown"), NLogbook::eCONTROL);
        logAndWait(QStringLiteral("hidden"), NLogbook::eFAULTS);
        // 13 plus the visible entry. The hidden one was reported by the logbook too, as
        // logAndWait() waited for it, but the page left it out.
        QCOMPARE(oPage.list()->count(), 14);
        QVERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("shown")));

        // Ticking everything again ends the filter.
        oUser.m_oAnswer = [&](QDialog& a_roDialog) -> bool {
            auto* poDialog = qobject_cast<CFilterDialog*>(&a_roDialog);
            poDialog->allButton()->click();
            bCategoryFilter = poDialog->isCategoryFilter();
            return confirmFilter(*poDialog);
        };
        oPage.filterButton()->click();
        QVERIFY(!bCategoryFilter);
        QCOMPARE(oPage.state(), CLogbookPage::eNEWEST);
        QCOMPARE(oPage.filterIcon(), NCommon::m_oICON_FILTER_OFF);
        // The 21 messages from the start plus the two logged meanwhile, including the one the
        // filter had hidden.
        QTRY_COMPARE(oPage.list()->count(), 23);
    }

    // Max 10 lines: the first day holds 11 entries (with "Log created." the evening before), the second 10.
    void periodFilter_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("box");
        // The number of rows after the filter is applied, or -1 where the dialog must refuse. In
        // that case the test returns before it uses the value.
        QTest::addColumn<int>("lines");
        QTest::newRow("one day of 10") << QDate(2026, 5, 2) << QDate(2026, 5, 2) << QString() << 10;
        QTest::newRow("one day of 11")
            << QDate(2026, 5, 1) << QDate(2026, 5, 1)
            << QStringLiteral("The selected period contains too many logbook entries. Select a shorter period.") << -1;
        QTest::newRow("no entries") << QDate(2026, 6, 1) << QDate(2026, 6, 30) << QString() << 0;
        QTest::newRow("before the first") << QDate(2020, 1, 1) << QDate(2020, 1, 2) << QString() << 0;
        QTest::newRow("To before From") << QDate(2026, 5, 2) << QDate(2026, 5, 1)
                                        << QStringLiteral("The date \"From\" must not be after the date \"To\".") << -1;
    }
    // A row with a text in "box" expects the dialog to refuse and the page to stay as it was. A
    // row without one expects a filtered page, even if the period holds no entries.
    void periodFilter()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, box);
        QFETCH(int, lines);
        startLogbook(11, 10);
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QString(), 10);
        QTRY_COMPARE(oPage.list()->count(), 10);
        CUser oUser;
        bool bStayedOpen = false;
        oUser.m_oAnswer = [&](QDialog& a_roDialog) -> bool {
            auto* poDialog = qobject_cast<CFilterDialog*>(&a_roDialog);
            poDialog->periodButton()->setChecked(true);
            poDialog->setFromDate(from);
            poDialog->setToDate(to);
            confirmFilter(*poDialog);
            // The dialog is disabled while its query runs, so isEnabled() tells a refused dialog
            // from one still waiting. A refused dialog is then ended with Cancel.
            bStayedOpen = poDialog->result() != QDialog::Accepted && poDialog->isEnabled();
            if (bStayedOpen)
                poDialog->cancelButton()->click();
            return true;
        };
        oPage.filterButton()->click();
        if (!box.isEmpty()) {
            QCOMPARE(oUser.m_oBoxes, QStringList{box});
            QVERIFY(bStayedOpen);
            QCOMPARE(oPage.state(), CLogbookPage::eNEWEST);
            return;
        }
        QVERIFY(oUser.m_oBoxes.isEmpty());
        QCOMPARE(oPage.state(), CLogbookPage::eFILTERED);
        QVERIFY(!oPage.autoScrollButton()->isEnabled());
        // When the filter is accepted, the lines have been requested but not yet delivered. For an
        // empty period there is nothing to request, so the page is not pending.
        QCOMPARE(oPage.isPending(), lines > 0);
        QTRY_COMPARE(oPage.list()->count(), lines);
        if (lines > 0) {
            // The second day holds entries 11 to 20, which is exactly the limit of 10 lines,
            // newest on top.
            QVERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("entry 20")));
            QVERIFY(oPage.list()->item(9)->text().endsWith(QStringLiteral("entry 11")));
        }
        // A period filter does not follow new entries.
        logAndWait(QStringLiteral("later"), NLogbook::eGENERAL);
        QCOMPARE(oPage.list()->count(), lines);
    }

    void filterDialogChecks()
    {
        startLogbook(2);
        CUser oUser;
        CFilterDialog oDialog(m_poLogbook.get(), 1000);
        QVERIFY(oDialog.currentButton()->isChecked());
        // The preset day is the system's date and not that of m_oClock, which stands at 4 May 2026
        // here.
        QCOMPARE(oDialog.fromEdit()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(oDialog.getToDate(), oDialog.getFromDate());
        // Without a period the dates are not compared.
        oDialog.setFromDate(QDate(2026, 5, 2));
        oDialog.setToDate(QDate(2026, 5, 1));
        oDialog.noneButton()->click();
        QVERIFY(oDialog.isCategoryFilter());
        oDialog.okButton()->click();
        QCOMPARE(oUser.m_oBoxes, QStringList{QStringLiteral("At least one category must be enabled.")});
        oDialog.setShownCategories({NLogbook::eALARM});
        QCOMPARE(oDialog.getShownCategories(), (QSet<int>{NLogbook::eALARM}));
        oDialog.okButton()->click();
        QCOMPARE(oDialog.result(), int(QDialog::Accepted));
        QCOMPARE(oUser.m_oBoxes.size(), 1);

        // From equal to To asks for the whole day.
        QSignalSpy oAsked(m_poLogbook.get(), &CLogbook::findTimeRangeResult);
        CFilterDialog oDay(m_poLogbook.get(), 1000);
        oDay.setPeriodFilter(true);
        oDay.setFromDate(QDate(2026, 5, 1));
        oDay.setToDate(QDate(2026, 5, 1));
        oDay.okButton()->click();
        QVERIFY(!oDay.isEnabled());
        QVERIFY(oAsked.wait(10000));
        // Arguments 1 and 2 of the signal are the start and end of the range asked for. The end is
        // the last millisecond of the day, so entries late in the evening belong to it.
        QCOMPARE(oAsked.first().at(1).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        QCOMPARE(oAsked.first().at(2).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59, 999)));
        QCOMPARE(oDay.result(), int(QDialog::Accepted));
        // Index 0 is "Log created." at 07:59, indexes 1 and 2 are entries 0 and 1, so the range
        // covers the whole log.
        QCOMPARE(oDay.getStartIndex(), 0);
        QCOMPARE(oDay.getEndIndex(), 2);

        // A logbook that cannot answer refuses the period.
        QVERIFY(QFile::remove(m_poRoot->path(g_oSYS + QStringLiteral("/device/serial"))));
        CLogbook oSilent(1);
        oSilent.initWorker();
        QVERIFY(!oSilent.isInitialized());
        CFilterDialog oFailing(&oSilent, 1000);
        oFailing.setPeriodFilter(true);
        QSignalSpy oFailed(&oSilent, &CLogbook::findTimeRangeResult);
        oFailing.okButton()->click();
        QVERIFY(oFailed.wait(10000));
        QCOMPARE(oUser.m_oBoxes.last(),
                 QStringLiteral("An error occurred while accessing the logbook. The filter cannot be validated."));
        QVERIFY(oFailing.isEnabled());
    }

    void userEntryNeedsOperator()
    {
        startLogbook(1);
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QString(), 1000);
        QTRY_COMPARE(oPage.list()->count(), 2);
        CUser oUser;
        int iDialogs = 0;
        oUser.m_oAnswer = [&](QDialog& a_roDialog) -> bool {
            auto* poDialog = qobject_cast<CUserEntryDialog*>(&a_roDialog);
            if (!poDialog)
                return false;
            ++iDialogs;
            // The outer blanks must be gone in the logged text, which is put together as event, "
            // - ", description and the name in brackets.
            poDialog->nameEdit()->setText(QStringLiteral("  Hans Muster, Stadtwerke  "));
            poDialog->categoryBox()->setCurrentIndex(4); // Maintenance
            poDialog->eventBox()->setCurrentIndex(1);
            poDialog->descriptionEdit()->setText(QStringLiteral("Plombe 4711"));
            poDialog->okButton()->click();
            return true;
        };
        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        poAccess->setAccessControl(true);
        oPage.userEntryButton()->click();
        QCOMPARE(oUser.m_oBoxes, QStringList{QStringLiteral(
                                     "You must log in at least with OPERATOR level in order to be able to create "
                                     "any log entries.")});
        // The page refuses before it opens anything: neither a PIN pad nor the entry dialog has
        // appeared.
        QCOMPARE(oUser.m_iPinPrompts, 0);
        QCOMPARE(iDialogs, 0);

        poAccess->setAccessControl(false);
        QSignalSpy oNew(m_poLogbook.get(), &CLogbook::newMessage);
        oPage.userEntryButton()->click();
        QCOMPARE(iDialogs, 1);
        QVERIFY(oNew.wait(10000));
        // Argument 1 of newMessage carries the message itself.
        const TLogMessage tEntry = oNew.first().at(1).value<TLogMessage>();
        QCOMPARE(tEntry.text, QStringLiteral("Austausch Oxidationskatalysator ohne Verplombung - Plombe 4711 "
                                             "(Hans Muster, Stadtwerke)"));
        QCOMPARE(int(tEntry.category), int(NLogbook::eMAINTENANCE));
        QTRY_VERIFY(oPage.list()->item(0)->text().endsWith(QStringLiteral("(Hans Muster, Stadtwerke)")));
    }

    // Goes through the entry dialog with access control off, with a read-only user and with an
    // operator. No logbook is started, as the dialog is not accepted in any of these cases.
    void userEntryDialogLevels()
    {
        CUser oUser;
        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        {
            // Access control off: nothing locked.
            CUserEntryDialog oDialog;
            QCOMPARE(oDialog.windowTitle(), QStringLiteral("Add Entry to Logbook"));
            QCOMPARE(oDialog.categoryBox()->count(), 5);
            QCOMPARE(oDialog.getSelectedCategory(), int(NLogbook::eSERVICE));
            oDialog.categoryBox()->setCurrentIndex(2);
            QCOMPARE(oDialog.eventBox()->count(), 10);
            QCOMPARE(oDialog.eventBox()->currentIndex(), 0);
            for (int i = 0; i < oDialog.eventBox()->count(); ++i)
                QVERIFY(oDialog.eventBox()->itemIcon(i).isNull());
            // A name of blanks counts as empty.
            oDialog.nameEdit()->setText(QStringLiteral("   "));
            oDialog.okButton()->click();
            QCOMPARE(oUser.m_oBoxes.last(), QStringLiteral("You have to fill in the field Name/Organization."));
            QCOMPARE(oDialog.result(), int(QDialog::Rejected));
        }
        poAccess->setAccessControl(true);
        QVERIFY(!poAccess->hasAccessLevel(NAccess::eOPERATOR));
        {
            // Read-only user: every Control event needs more; none is preselected.
            CUserEntryDialog oDialog;
            oDialog.categoryBox()->setCurrentIndex(2);
            QCOMPARE(oDialog.eventBox()->currentIndex(), -1);
            QVERIFY(!oDialog.eventBox()->itemIcon(0).isNull());
            // The name is filled in so that Ok gets past that check and reaches the one for the
            // event.
            oDialog.nameEdit()->setText(QStringLiteral("Hans"));
            oDialog.okButton()->click();
            QCOMPARE(oUser.m_oBoxes.last(), QStringLiteral("You must select an event."));
            // Choosing a locked event asks for its PIN; cancelled, nothing stays selected.
            oDialog.eventBox()->setCurrentIndex(0);
            QCOMPARE(oUser.m_iPinPrompts, 1);
            QCOMPARE(oDialog.eventBox()->currentIndex(), -1);
            // Switching the category refills and preselects the first permitted event.
            oDialog.categoryBox()->setCurrentIndex(3);
            QCOMPARE(oDialog.eventBox()->count(), 7);
            QCOMPARE(oDialog.eventBox()->currentIndex(), -1);
            // Refilling the list must not ask for a PIN, so the count remains at the one prompt
            // from before.
            QCOMPARE(oUser.m_iPinPrompts, 1);
        }
        {
            // An operator picking a Master event is asked for the PIN; cancelling brings back the previous event.
            CUser oOperator;
            oOperator.m_oAnswer = nullptr;
            // Replaces the dialog hook just set by oOperator, which would cancel the PIN pad. This
            // one types the code through buttons whose object names end in the digit, and then
            // confirms.
            CDialogHook::setHook([](QDialog& a_roDialog) {
                auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog);
                if (!poPad)
                    return false;
                for (const QChar c : QStringLiteral("7391"))
                    poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + c)->click();
                poPad->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                return true;
            });
            QVERIFY(poAccess->checkAccessLevel(NAccess::eOPERATOR));
            // Created after the login, so that the pads which follow are cancelled instead of
            // filled in.
            CUser oCancelling;
            CUserEntryDialog oDialog;
            oDialog.categoryBox()->setCurrentIndex(3); // Measurement
            // Events 0 to 4 of this category need more than operator level, so the first permitted
            // one is number 5.
            QCOMPARE(oDialog.eventBox()->currentIndex(), 5);
            QCOMPARE(oDialog.eventBox()->currentText(), QStringLiteral("Brennstoffanalyse durchgeführt"));
            oDialog.eventBox()->setCurrentIndex(0);
            QCOMPARE(oCancelling.m_iPinPrompts, 1);
            QCOMPARE(oDialog.eventBox()->currentIndex(), 5);
            // An access-level reset closes the dialog.
            poAccess->logout();
            poAccess->setAccessControl(false);
        }
        poAccess->setAccessControl(false);
    }

    // The NOx monitor notes in both logbooks that the card was away, once it is back.
    void noxTaskNotesTheCardGap()
    {
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        // The logbooks' storage and the NOx task's SD card both tell who they are.
        for (const QString& oSys : {g_oSYS, QStringLiteral("/sys/block/mmcblk1")}) {
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/manfid"), "0x1b\n"));
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/serial"), "0x00c0ffee\n"));
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/oemid"), "0x5344\n"));
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/name"), "SD08G\n"));
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/date"), "03/2024\n"));
            QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/ro"), "0\n"));
        }
        // QSignalSpy cannot be copied, so the list holds shared pointers to the spies.
        QList<std::shared_ptr<QSignalSpy>> oNew;
        for (const quint8 u8Engine : {0, 1}) {
            // The NOx task writes to the shared logbook instances, one per engine, so this test
            // uses them in place of m_poLogbook.
            CLogbook* poLogbook = CLogbook::getInstance(u8Engine);
            QSignalSpy oInitialized(poLogbook, &CLogbook::initialized);
            poLogbook->initWorker();
            // The signal may already have come during initWorker(), and wait() would then run into
            // its timeout.
            QVERIFY(oInitialized.count() == 1 || oInitialized.wait(10000));
            QVERIFY(poLogbook->isInitialized());
            oNew.append(std::make_shared<QSignalSpy>(poLogbook, &CLogbook::newMessage));
        }
        NNOX::CNOxTask* poTask = NNOX::CNOxTask::getInstance();
        // Reported as missing twice, yet a single entry per logbook is expected later. While the
        // card is away nothing is written.
        poTask->onSdCardMount(false);
        poTask->onSdCardMount(false);
        QTest::qWait(50);
        QCOMPARE(oNew.at(0)->count(), 0);
        // The card's first identity check may log its serial before the gap is noted.
        const auto removedEntries = [](const QSignalSpy& a_roSpy) {
            int iCount = 0;
            for (const QList<QVariant>& roArgs : a_roSpy) {
                const TLogMessage tEntry = roArgs.at(1).value<TLogMessage>();
                if (tEntry.text == QStringLiteral("SD-Card was removed.")) {
                    ++iCount;
                    if (int(tEntry.category) != int(NLogbook::eWARNING))
                        return -1;
                }
            }
            return iCount;
        };
        poTask->onSdCardMount(true);
        for (const auto& poSpy : oNew)
            QTRY_COMPARE_WITH_TIMEOUT(removedEntries(*poSpy), 1, 10000);
        // A second mount report without a removal in between must add nothing. The short wait
        // gives an unwanted entry time to show up.
        poTask->onSdCardMount(true);
        QTest::qWait(50);
        QCOMPARE(removedEntries(*oNew.at(1)), 1);
    }

    void gallery_data() { NGallery::addLanguageRows(); }
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        // Language and night mode are set before any widget is built, so that the pictures show
        // them from the start.
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oMode = QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag());
        startLogbook(0);
        const QList<QPair<quint8, QString>> oEntries{
            {NLogbook::eWARNING, QStringLiteral("SD-Card was removed.")},
            {NLogbook::eGENERAL, QStringLiteral("Date/time changed from 2026-05-03 08:00:00 to 2026-05-03 08:05:00.")},
            {NLogbook::eSERVICE, QStringLiteral("Motor-Regelwartung durchgeführt (Hans Muster, Stadtwerke)")},
            {NLogbook::eALARM, QStringLiteral("NOx day average above the limit.")},
            {NLogbook::eMAINTENANCE,
             QStringLiteral("Austausch Oxidationskatalysator inkl. Verplombung - Plombe 4711, Katalysator Serie "
                            "KX-220 nach Sichtprüfung getauscht (Erika Beispiel, Motorenservice Nord)")},
            {NLogbook::eCONFIG, QStringLiteral("Service changed NOx limit from 500 to 450.")}};
        // The panel's own texts carry the round: the logbook folds a text of its own that repeats within minutes.
        for (int i = 0; i < 3; ++i)
            for (const auto& roEntry : oEntries)
                logAndWait(roEntry.second
                               + (i > 0 && roEntry.first < NLogbook::eSERVICE ? QStringLiteral(" (%1)").arg(i + 1)
                                                                              : QString()),
                           roEntry.first);
        CLogbookPage oPage(m_poLogbook.get(), nullptr, QStringLiteral("BHKW 1"), 1000);
        showForPicture(&oPage);
        // 3 rounds of 6 entries plus "Log created." make 19, which also proves that no entry was
        // folded into another.
        QTRY_COMPARE(oPage.list()->count(), 19);
        const auto* poColumns = oPage.findChild<NCommon::CColumnList*>();
        QVERIFY(poColumns);
        verifyColumnCaptions(poColumns->header()->text(), CLogbookPage::m_oCOLUMN_HEADER,
                             {"Date", "Time", "Category", "Message"}, language);
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("logbookpage") + oMode);

        CUserEntryDialog oEntry;
        oEntry.nameEdit()->setText(QStringLiteral("Hans Muster, Stadtwerke"));
        oEntry.categoryBox()->setCurrentIndex(4);
        oEntry.descriptionEdit()->setText(QStringLiteral("Plombe 4711"));
        showForPicture(&oEntry);
        // The dialog has to fit a screen of 800 x 480. It is measured after being shown, when the
        // layout has settled its size, and a failure prints the actual size.
        QVERIFY2(oEntry.width() <= 800 && oEntry.height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(oEntry.width()).arg(oEntry.height())));
        QUILLORIN_SAVE_GALLERY(&oEntry, QUILLORIN_GALLERY_DIR, QStringLiteral("logbookuserentry") + oMode);

        CFilterDialog oFilter(m_poLogbook.get(), 1000);
        oFilter.setPeriodFilter(true);
        oFilter.setFromDate(QDate(2026, 5, 1));
        oFilter.setToDate(QDate(2026, 5, 3));
        oFilter.setShownCategories({NLogbook::eWARNING, NLogbook::eALARM, NLogbook::eSERVICE});
        showForPicture(&oFilter);
        QVERIFY2(oFilter.width() <= 800 && oFilter.height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(oFilter.width()).arg(oFilter.height())));
        QUILLORIN_SAVE_GALLERY(&oFilter, QUILLORIN_GALLERY_DIR, QStringLiteral("logbookfilter") + oMode);
        // Both settings live in the shared configuration object and would otherwise carry over to
        // whatever runs next.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }
};

// The test class is declared in a source file rather than a header, so its moc output has to be
// included at the end.
QTEST_MAIN(TestLogbookPage)
#include "tst_logbookpage.moc"
