/*
 * Drives the event log page and its filter popup as a user would, and compares the rows, icons and
 * filter that result. Tests write log lines relative to one fixed moment, load them into the log
 * singleton and build a page, which fills its list only once the event loop runs. The popup is
 * answered through a dialog hook that has to be installed before the filter button is clicked.
 * Log, clock, language and night mode are shared by the tests, so the log and the clock are put
 * back before each one.
 */
#include "columncaptions.h"
#include "gallerycheck.h"

#include "common/columnlist.h"
#include "common/keypad/dialoghook.h"
#include "common/fingerlistwidget.h"
#include "common/keypad/icons.h"
#include "common/base/logfile.h"
#include "config/systemconfiguration.h"
#include "core/eventlogpage.h"
#include "core/eventlogpopup.h"
#include "platform/clock.h"
#include "testroot.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using NCommon::CDialogHook;
using NCommon::NLog::CLogFile;
using NCore::CEventLogPage;
using NCore::CEventLogPopup;
using NCore::TEventLogFilter;

namespace {
// Ages in the tests count back from here, so a limit falls on an exact second: 3600 seconds
// earlier is 13:30:00.
const QDateTime g_oNOW(QDate(2026, 5, 20), QTime(14, 30, 0));

QString stamp(const QDateTime& a_roTime)
{
    return a_roTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// One file line of the event log.
QByteArray line(const QDateTime& a_roTime, int a_iNode, const QString& a_oText,
                const QString& a_oDevice = QStringLiteral("RYX5"))
{
    // The fields are separated by tabs: time, device, node, text. The text is appended after the
    // arg() calls, so a percent sign in a message is not taken for a placeholder.
    return (stamp(a_roTime) + QStringLiteral("\t%1\t%2\t").arg(a_oDevice).arg(a_iNode) + a_oText + QLatin1Char('\n'))
        .toUtf8();
}

// Replaces the content of the shared log; an empty array empties it. Pages that are already open
// are told separately, by emitting the truncation signal.
void loadLog(const QByteArray& a_roLines)
{
    QBuffer oBuffer;
    oBuffer.setData(a_roLines);
    oBuffer.open(QIODevice::ReadOnly);
    CLogFile::instance()->readFrom(oBuffer);
}

QStringList rows(const CEventLogPage& a_roPage)
{
    QStringList oRows;
    for (int i = 0; i < a_roPage.list()->count(); ++i)
        oRows.append(a_roPage.list()->item(i)->text());
    return oRows;
}

// Cuts each row down to its message, which starts after the last pair of blanks. A test message
// must therefore not contain two blanks in a row, or only its tail would be compared.
QStringList texts(const CEventLogPage& a_roPage)
{
    QStringList oTexts;
    for (const QString& oRow : rows(a_roPage))
        oTexts.append(oRow.mid(oRow.lastIndexOf(QLatin1String("  ")) + 2));
    return oTexts;
}

// Answers the next filter dialog with a_oAnswer; remembers what it offered.
struct TPopupAnswer
{
    explicit TPopupAnswer(std::function<void(CEventLogPopup&)> a_oAnswer)
    {
        // The hook captures this object, so the object has to stay in scope until the click that
        // opens the popup has returned.
        CDialogHook::setHook([this, a_oAnswer](QDialog& a_roDialog) {
            auto* poPopup = qobject_cast<CEventLogPopup*>(&a_roDialog);
            if (!poPopup)
                return false;
            // What the popup offers is recorded before the answer runs, because the answer clicks
            // buttons and boxes and would change the state being recorded.
            for (QAbstractButton* poButton : poPopup->timeButtons()->buttons())
                m_oTimeTexts.append(poButton->text());
            m_iCheckedTime = poPopup->timeButtons()->checkedId();
            for (QCheckBox* poBox : poPopup->nodeBoxes()) {
                m_oNodeTexts.append(poBox->text());
                if (poBox->isChecked())
                    m_oTicked.append(poBox->text());
            }
            a_oAnswer(*poPopup);
            return true;
        });
    }
    // There is a single hook for the program. Two of these objects must not overlap, since the end
    // of the first would also remove the hook of the second; tests that need several give each its
    // own block.
    ~TPopupAnswer() { CDialogHook::setHook(nullptr); }

    QStringList m_oTimeTexts;
    QStringList m_oNodeTexts;
    QStringList m_oTicked;
    // QButtonGroup reports -1 when no button is checked, so -2 shows that the hook never saw a
    // popup.
    int m_iCheckedTime = -2;
};

// Processing the events lets the widget lay itself out and paint before it is measured or saved.
void showForPicture(QWidget* a_poWidget)
{
    a_poWidget->show();
    QCoreApplication::processEvents();
}

// The name is the objectName of the button and has to exist in the popup, as the result of
// findChild is used directly.
void click(CEventLogPopup& a_roPopup, const char* a_pcButton)
{
    a_roPopup.findChild<QPushButton*>(QLatin1String(a_pcButton))->click();
}
} // namespace

class TstEventLogPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        // A failed check in initTestCase makes QtTest skip the test functions, so none runs
        // without its directory tree.
        QVERIFY(m_oRoot.isValid());
        m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
        NPlatform::setCurrentClock(&m_oClock);
        NCommon::initIconResources();
        QVERIFY(singlton_LogFile == CLogFile::instance());
    }

    // QtTest calls this before each test function and each data row. The clock is set again
    // because openedForNewEntries moves it.
    void init()
    {
        m_oClock.setDateTime(g_oNOW);
        loadLog(QByteArray());
        CLogFile::instance()->resetNewEntries();
    }

    // Unregisters the clock before the member it points to is destroyed.
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    void emptyLogShowsHeaderOnly()
    {
        // The second argument opens the page for new entries, the third limits the number of rows.
        CEventLogPage oPage(nullptr, false, 1000);
        QCOMPARE(oPage.list()->count(), 0);
        QTest::qWait(1); // the first fill is queued
        QCOMPARE(oPage.list()->count(), 0);
        // The device column holds the longest device name ("HourCounter").
        QCOMPARE(oPage.columnHeader()->text(), QStringLiteral("Date       Time      ID  Device       Message"));
        QCOMPARE(oPage.headline(), QStringLiteral("Event Log"));
        QCOMPARE(oPage.filterIcon(), QStringLiteral(":/png/filter_off"));
        QCOMPARE(oPage.autoIcon(), QStringLiteral(":/png/auto_on"));

        TPopupAnswer oAnswer([](CEventLogPopup& a_roPopup) { click(a_roPopup, "btnCancel"); });
        oPage.filterButton()->click();
        // The popup offers nodes that occur in the log, so an empty log gives no boxes, while the
        // four time choices remain.
        QVERIFY(oAnswer.m_oNodeTexts.isEmpty());
        QCOMPARE(oAnswer.m_oTimeTexts, (QStringList{"All", "last Hour", "last 24h", "last 48h"}));
        QCOMPARE(oAnswer.m_iCheckedTime, 0);
    }

    void newestFirstWithinRowLimit()
    {
        // Events 0 to 7 are 100 down to 93 seconds old. With a limit of five rows, 7 to 3 stay and
        // 2 to 0 are left out.
        QByteArray oLines;
        for (int i = 0; i < 8; ++i)
            oLines += line(g_oNOW.addSecs(-100 + i), 10 + i % 2, QStringLiteral("event %1").arg(i));
        loadLog(oLines);
        CEventLogPage oPage(nullptr, false, 5);
        QTRY_COMPARE(oPage.list()->count(), 5);
        QCOMPARE(texts(oPage), (QStringList{"event 7", "event 6", "event 5", "event 4", "event 3"}));
        // Log indices run from the oldest entry, so index 7 is the newest of eight. The 11 is the
        // length of "HourCounter", the width of the device column.
        QCOMPARE(rows(oPage).first(), CLogFile::instance()->at(7).toDisplayString(11));

        // Automatic update: a new entry goes on top, the oldest row beyond the limit goes.
        CLogFile::instance()->Log(QStringLiteral("event 8"), NConfig::eDeviceType_HMI, 1);
        // The update comes through the event loop, so the test polls for the new top row first;
        // the two checks below then see the finished list.
        QTRY_COMPARE(texts(oPage).first(), QStringLiteral("event 8"));
        QCOMPARE(oPage.list()->count(), 5);
        QCOMPARE(texts(oPage).last(), QStringLiteral("event 4"));
    }

    // Every device name stands whole in its column, and every message starts under the header's "Message".
    void deviceNamesWhole_data()
    {
        // The names are 11, 10 and 3 characters long: one fills the column, one is a character
        // short of it and one needs much padding.
        QTest::addColumn<QString>("device");
        QTest::newRow("longest") << QStringLiteral("HourCounter");
        QTest::newRow("ten") << QStringLiteral("Brisol2/20");
        QTest::newRow("short") << QStringLiteral("NOx");
    }

    void deviceNamesWhole()
    {
        QFETCH(QString, device);
        loadLog(line(g_oNOW.addSecs(-5), 1, QStringLiteral("Counter limit reached"), device));
        CEventLogPage oPage(nullptr, false, 10);
        QTRY_COMPARE(oPage.list()->count(), 1);
        const QString oRow = rows(oPage).first();
        // Blanks on both sides show that the name was neither cut nor run into its neighbour.
        QVERIFY2(oRow.contains(QStringLiteral("  ") + device + QStringLiteral("  ")), qPrintable(oRow));
        // Searching for "Counter" alone would hit the end of "HourCounter" in the device column;
        // with "limit" only the message matches.
        QCOMPARE(oRow.indexOf(QLatin1String("Counter limit")),
                 oPage.columnHeader()->text().indexOf(QLatin1String("Message")));
    }

    void timeWindow_data()
    {
        // The window numbers are the ids of the popup's time buttons, which the filter stores
        // unchanged.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("limitSeconds");
        QTest::newRow("last hour") << 1 << 3600;
        QTest::newRow("last 24h") << 2 << 86400;
        QTest::newRow("last 48h") << 3 << 2 * 86400;
    }

    void timeWindow()
    {
        QFETCH(int, window);
        QFETCH(int, limitSeconds);
        // The limit itself still belongs to the window. For the last hour, 13:29:59 drops out and
        // 13:30:00 stays.
        loadLog(line(g_oNOW.addSecs(-limitSeconds - 1), 5, QStringLiteral("too old"))
                + line(g_oNOW.addSecs(-limitSeconds), 5, QStringLiteral("at the limit"))
                + line(g_oNOW, 5, QStringLiteral("now")));
        CEventLogPage oPage(nullptr, false, 1000);
        // Waiting for all three rows first makes sure that the shorter list below comes from the
        // filter and not from a fill in progress.
        QTRY_COMPARE(oPage.list()->count(), 3);

        TPopupAnswer oAnswer([window](CEventLogPopup& a_roPopup) {
            a_roPopup.timeButtons()->button(window)->click();
            click(a_roPopup, "btnOk");
        });
        oPage.filterButton()->click();
        QCOMPARE(oPage.filter().m_i32TimeWindow, window);
        QCOMPARE(oPage.filterIcon(), QStringLiteral(":/png/filter_on"));
        QTRY_COMPARE(texts(oPage), (QStringList{"now", "at the limit"}));
    }

    void autoOffWaitsForTheButton()
    {
        loadLog(line(g_oNOW.addSecs(-10), 3, QStringLiteral("first")));
        CEventLogPage oPage(nullptr, false, 1000);
        QTRY_COMPARE(oPage.list()->count(), 1);
        oPage.autoButton()->click();
        QVERIFY(!oPage.isAuto());
        QCOMPARE(oPage.autoIcon(), QStringLiteral(":/png/auto_off"));

        CLogFile::instance()->Log(QStringLiteral("second"), NConfig::eDeviceType_HMI, 3);
        // A polling check would pass at once here, since the list is already as expected. The
        // fixed wait gives an unwanted update time to appear.
        QTest::qWait(20);
        QCOMPARE(texts(oPage), QStringList{"first"});
        // A truncation does not rebuild either.
        emit CLogFile::instance()->eventLogfileTruncated();
        QTest::qWait(20);
        QCOMPARE(oPage.list()->count(), 1);

        // Switching back on also fetches what was logged in the meantime, without waiting for
        // another entry.
        oPage.autoButton()->click();
        QCOMPARE(oPage.autoIcon(), QStringLiteral(":/png/auto_on"));
        QTRY_COMPARE(texts(oPage), (QStringList{"second", "first"}));
    }

    void truncationRebuildsFromTheStart()
    {
        QByteArray oLines;
        for (int i = 0; i < 4; ++i)
            oLines += line(g_oNOW.addSecs(i - 10), 2, QStringLiteral("old %1").arg(i));
        loadLog(oLines);
        CEventLogPage oPage(nullptr, false, 1000);
        QTRY_COMPARE(oPage.list()->count(), 4);
        // The log keeps only its newest entries; indices shift.
        loadLog(line(g_oNOW.addSecs(-7), 2, QStringLiteral("old 3")) + line(g_oNOW, 2, QStringLiteral("new")));
        // "old 3" has moved from index 3 to index 0, so rows added by index would no longer match
        // the log. The signal makes the page start over, and the three dropped entries disappear.
        emit CLogFile::instance()->eventLogfileTruncated();
        QTRY_COMPARE(texts(oPage), (QStringList{"new", "old 3"}));
    }

    void openedForNewEntries()
    {
        loadLog(line(g_oNOW.addSecs(-600), 66, QStringLiteral("before")));
        CLogFile* poLog = CLogFile::instance();
        // Entries are stamped by the clock, so it is moved back before logging. The first new
        // entry, at 14:25:00, becomes the marker time that the popup offers later.
        m_oClock.setDateTime(g_oNOW.addSecs(-300));
        poLog->Log(QStringLiteral("sixty-six"), NConfig::eDeviceType_HMI, 66);
        m_oClock.setDateTime(g_oNOW.addSecs(-200));
        poLog->Log(QStringLiteral("twelve"), NConfig::eDeviceType_HMI, 12);
        poLog->Log(QStringLiteral("other node"), NConfig::eDeviceType_HMI, 7);
        poLog->m_oPendingNodes.removeAll(7); // acknowledged elsewhere; only 66 and 12 stay new
        m_oClock.setDateTime(g_oNOW);
        // The spy has to exist before the page, because the page already announces in its
        // constructor; the checks below run without an event loop in between.
        QSignalSpy oAnnounce(poLog, &CLogFile::eventLogMessage);

        CEventLogPage oPage(nullptr, true, 1000);
        // Opening the page this way counts as having seen the entries: the page takes over the
        // pending nodes and time as its filter and clears them in the log.
        QVERIFY(poLog->m_oPendingNodes.isEmpty());
        QVERIFY(!poLog->m_oPendingTime.isValid());
        QCOMPARE(oAnnounce.size(), 1);
        QCOMPARE(oAnnounce.first().first().value<TUint8>(), TUint8(0));
        QVERIFY(!oPage.isAuto());
        QCOMPARE(oPage.filterIcon(), QStringLiteral(":/png/filter_on"));
        QCOMPARE(oPage.filter().m_i32TimeWindow, 4);
        // "before" comes from node 66 but is older than the marker, and "other node" is recent
        // enough but comes from node 7, so both drop out.
        QTRY_COMPARE(texts(oPage), (QStringList{"twelve", "sixty-six"}));

        TPopupAnswer oAnswer([](CEventLogPopup& a_roPopup) { click(a_roPopup, "btnCancel"); });
        oPage.filterButton()->click();
        // The fifth choice, with id 4, is the marker time; a page opened normally offers four.
        QCOMPARE(oAnswer.m_oTimeTexts.size(), 5);
        QCOMPARE(oAnswer.m_oTimeTexts.last(), g_oNOW.addSecs(-300).time().toString(Qt::TextDate));
        QCOMPARE(oAnswer.m_iCheckedTime, 4);
        // Node 7 is offered without a tick because it is in the log but not in the filter. The
        // order is numeric; sorted as text, 12 would come before 7.
        QCOMPARE(oAnswer.m_oNodeTexts, (QStringList{"7", "12", "66"}));
        QCOMPARE(oAnswer.m_oTicked, (QStringList{"12", "66"}));
    }

    void clearShowsEverythingAgain()
    {
        loadLog(line(g_oNOW.addDays(-3), 9, QStringLiteral("old nine")) + line(g_oNOW, 4, QStringLiteral("four"))
                + line(g_oNOW, 9, QStringLiteral("nine")) + line(g_oNOW, 1, QStringLiteral("one")));
        CEventLogPage oPage(nullptr, false, 1000);
        QTRY_COMPARE(oPage.list()->count(), 4);
        {
            TPopupAnswer oAnswer([](CEventLogPopup& a_roPopup) {
                // Button 2 is the last 24 hours, which removes "old nine" from three days ago. The
                // node boxes remove "one", so each part of the filter has a row to drop.
                a_roPopup.timeButtons()->button(2)->click();
                for (QCheckBox* poBox : a_roPopup.nodeBoxes()) {
                    if (poBox->text() != QLatin1String("1"))
                        poBox->setChecked(true);
                }
                click(a_roPopup, "btnOk");
            });
            oPage.filterButton()->click();
            // Offered in ascending order whatever the log order.
            QCOMPARE(oAnswer.m_oNodeTexts, (QStringList{"1", "4", "9"}));
        }
        QCOMPARE(oPage.filter().m_oSelectedNodes, (QList<TUint16>{4, 9}));
        // Both rows carry the same time; the entry later in the log stands on top.
        QTRY_COMPARE(texts(oPage), (QStringList{"nine", "four"}));
        {
            TPopupAnswer oAnswer([](CEventLogPopup& a_roPopup) { click(a_roPopup, "btnClear"); });
            oPage.filterButton()->click();
            // The popup opens with the current selection ticked, before Clear removes it.
            QCOMPARE(oAnswer.m_oTicked, (QStringList{"4", "9"}));
        }
        QVERIFY(!oPage.filter().isActive());
        QCOMPARE(oPage.filterIcon(), QStringLiteral(":/png/filter_off"));
        QTRY_COMPARE(oPage.list()->count(), 4);
        {
            // Cancel keeps filter and list.
            TPopupAnswer oAnswer([](CEventLogPopup& a_roPopup) {
                // A choice is made before cancelling, so that a popup writing straight into the
                // filter would show up as window 1 below.
                a_roPopup.timeButtons()->button(1)->click();
                click(a_roPopup, "btnCancel");
            });
            oPage.filterButton()->click();
        }
        QCOMPARE(oPage.filter().m_i32TimeWindow, 0);
    }

    void gallery_data() { NGallery::addLanguageRows(); }

    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        // The language is set before the page is built, so that the captions are created in it.
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oMode = QStringLiteral("_") + QString::fromLatin1(QTest::currentDataTag());
        QByteArray oLines;
        const QStringList oTexts{"Started 2.2.0", "Config End", "Access level set to Service.",
                                 "Try to activate logging was successful.", "Connection lost", "Connection restored",
                                 "Access control enabled.", "Ignition: misfire cylinder 3",
                                 // A message that ends within a few pixels of the row's edge.
                                 "Temperature 2 undercut", "Delta Temperature undercut"};
        // The entries lie 97 seconds apart, from 3000 to 769 seconds ago. Every third comes from
        // node 1, the others from nodes 20 to 23, and every fifth carries the longest device name.
        // Entry 4, for example, is node 20 with "HourCounter".
        for (int i = 0; i < 24; ++i)
            oLines += line(g_oNOW.addSecs(-3000 + i * 97), i % 3 == 0 ? 1 : 20 + i % 4, oTexts.at(i % oTexts.size()),
                           i % 5 == 4 ? QStringLiteral("HourCounter") : QStringLiteral("RYX5"));
        loadLog(oLines);
        CEventLogPage oPage(nullptr, false, 1000);
        showForPicture(&oPage);
        QTRY_COMPARE(oPage.list()->count(), 24);
        // The captions in the panel's language, over the rows' columns: the message column lies where the rows'
        // messages start.
        const auto* poColumns = oPage.findChild<NCommon::CColumnList*>();
        QVERIFY(poColumns);
        QString oLayout = CEventLogPage::m_oCOLUMN_HEADER;
        const int iMessage = oLayout.indexOf(QLatin1String("Message"));
        // The layout constant is widened to the rows' real message column. If "Message" stood at
        // 30 and the rows' messages at 38, 8 blanks would go in before it.
        oLayout.insert(iMessage, QString(poColumns->messageColumn() - iMessage, QLatin1Char(' ')));
        verifyColumnCaptions(poColumns->header()->text(), oLayout, {"Date", "Time", "ID", "Device", "Message"},
                             language);
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("eventlogpage") + oMode);

        TEventLogFilter oFilter;
        // The nodes are deliberately out of order here, and window 4 goes with the marker time set
        // below.
        oFilter.m_oKnownNodes = {66, 1, 12};
        oFilter.m_oSelectedNodes = {12};
        oFilter.m_oMarkerTime = g_oNOW;
        oFilter.m_i32TimeWindow = 4;
        // The popup is given a pointer to the filter, so the filter is declared first and outlives
        // it.
        CEventLogPopup oPopup(&oFilter);
        showForPicture(&oPopup);
        QUILLORIN_SAVE_GALLERY(&oPopup, QUILLORIN_GALLERY_DIR, QStringLiteral("eventlogfilter") + oMode);

        // Many nodes still fit the panel's screen.
        TEventLogFilter oMany;
        oMany.m_oKnownNodes = {1, 12, 15, 20, 21, 30, 31, 40, 41, 66, 80, 81, 100, 127};
        oMany.m_oSelectedNodes = {40, 66};
        CEventLogPopup oManyPopup(&oMany);
        showForPicture(&oManyPopup);
        // Each side grows to at least the minimum the content asks for, so the check below
        // measures the needed space and not a smaller size with squeezed content.
        oManyPopup.resize(oManyPopup.size().expandedTo(oManyPopup.minimumSizeHint()));
        QVERIFY2(oManyPopup.width() <= 800 && oManyPopup.height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(oManyPopup.width()).arg(oManyPopup.height())));
        QUILLORIN_SAVE_GALLERY(&oManyPopup, QUILLORIN_GALLERY_DIR, QStringLiteral("eventlogfilter_many") + oMode);
        // Both settings live in the configuration singleton and outlast this row. A failed check
        // above returns before this point, but the next row sets both again at its start.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }

private:
    CTestRoot m_oRoot;
    // Stands still unless a test moves it, so entries do not age while a test waits.
    NPlatform::CManualClock m_oClock{g_oNOW};
};

// Creates the application object that widgets need. The moc output is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstEventLogPage)
#include "tst_eventlogpage.moc"
