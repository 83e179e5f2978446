/*
 * Runs the NOx export page against a directory tree made anew for each test: day files are written
 * to the card, rows selected and buttons clicked, then labels, progress bar, log lines and the
 * files on the stick are compared. Copying happens in the thread of a singleton that reports
 * through ev_progress, so a test waits for the thread and then lets the page handle the last
 * signal. Dialogs are answered by CUser through global hooks. Clock, access level, carrier data
 * and log observer are global too, which is why setup and cleanup put them back.
 */
#include "gallerycheck.h"
#include "config/model/processhandler.h"
#include "noxdayfixture.h"

#include "access/level/accesslevel.h"
#include "common/filebrowsedialog.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/icons.h"
#include "common/keypad/pinkeyboard.h"
#include "common/messagebox.h"
#include "common/selectdialog.h"
#include "config/systemconfiguration.h"
#include "nox/noxtask.h"
#include "nox/pages/noxexportpage.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "testroot.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using NCommon::CDialogHook;
using NNOX::CNoxDataCopy;
using NNOX::CNoxDateTime;
using NNOX::CNoxExportPage;
using namespace NNoxDayFixture;

// Declared outside the unnamed namespace; inside it the name would mean another function, local to
// this translation unit.
void quillorinInitTranslations();

namespace {

// A path as the device sees it; m_poRoot->path() turns it into the real directory below the test
// root.
const QString g_oSTICK = QStringLiteral("/media/sda1");

// writeDay() adds its seconds to this value, so it has to stand for the start of the day.
CNoxDateTime day(int a_iYear, int a_iMonth, int a_iDay)
{
    CNoxDateTime oDay;
    oDay.set(a_iYear, a_iMonth, a_iDay);
    return oDay;
}

QStringList rows(const QListWidget* a_poList)
{
    QStringList oRows;
    for (int i = 0; i < a_poList->count(); ++i)
        oRows << a_poList->item(i)->text();
    return oRows;
}

// Finds a row by its text so that tests need not rely on the order of the list. The first match
// wins; null means there is no such row.
QListWidgetItem* rowOf(const QListWidget* a_poList, const QString& a_oText)
{
    for (int i = 0; i < a_poList->count(); ++i)
        if (a_poList->item(i)->text() == a_oText)
            return a_poList->item(i);
    return nullptr;
}

// The user: answers the folder dialog with a folder (or cancels it with an empty one), the questions with
// m_bYes, the command choice with m_iChoice, PIN prompts with the Master PIN when m_bPin is set.
class CUser
{
public:
    // Both hooks are global and capture this, so one CUser at a time may exist, and it has to be
    // there before the first dialog opens. The answers are read when a dialog appears, so a test
    // can change them between two clicks.
    CUser()
    {
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            const QMessageBox::StandardButton eButton = m_bYes ? QMessageBox::Yes : QMessageBox::No;
            // A box without the wanted button is recorded but not clicked.
            if (QAbstractButton* poButton = a_roBox.button(eButton))
                poButton->click();
            return true;
        });
        CDialogHook::setHook([this](QDialog& a_roDialog) {
            // Recorded before the type is known, so m_oDialogs also lists PIN prompts and dialogs
            // no branch below answers.
            m_oDialogs << a_roDialog.windowTitle();
            if (auto* poBrowse = qobject_cast<NCommon::CFileBrowseDialog*>(&a_roDialog)) {
                if (m_oFolder.isEmpty()) {
                    poBrowse->reject();
                } else {
                    // The path has to be in the line edit before the dialog ends; done(1) ends it
                    // with QDialog::Accepted.
                    poBrowse->poLineEditFileName->setText(m_oFolder);
                    poBrowse->done(1);
                }
                return true;
            }
            if (auto* poSelect = qobject_cast<NCommon::CSelectDialog*>(&a_roDialog)) {
                // Holds the choices of the latest command dialog, unlike m_oBoxes and m_oDialogs,
                // which keep growing.
                m_oChoices.clear();
                for (QPushButton* poButton : poSelect->findChildren<QPushButton*>())
                    if (poButton->objectName().startsWith(QLatin1String("btnChoice")))
                        m_oChoices << poButton->text();
                // The number is part of the object name: m_iChoice 0 clicks btnChoice0. It must
                // name a button the dialog has.
                poSelect->findChild<QPushButton*>(QStringLiteral("btnChoice%1").arg(m_iChoice))->click();
                return true;
            }
            if (qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog)) {
                // Counts cancelled prompts as well, so a test can tell that Master was asked for
                // even if no PIN was entered.
                ++m_iPins;
                const QStringList oKeys = m_bPin ? QStringList{"btnNum7", "btnNum3", "btnNum9", "btnNum1", "btnOk"}
                                                 : QStringList{"btnCancel"};
                for (const QString& roKey : oKeys)
                    a_roDialog.findChild<QPushButton*>(roKey)->click();
                return true;
            }
            return false;
        });
    }
    ~CUser()
    {
        // The hooks hold a pointer to this object and must not outlive it.
        CMessageBox::setHook(nullptr);
        CDialogHook::setHook(nullptr);
    }

    QStringList m_oBoxes;
    QStringList m_oDialogs;
    QStringList m_oChoices;
    QString m_oFolder;
    bool m_bYes = true;
    bool m_bPin = false;
    int m_iChoice = 0;
    int m_iPins = 0;
};

} // namespace

// QtTest runs the private slots: init() and cleanup() around each test and each data row, and a
// slot ending in _data before the test it feeds.
class TestNoxExportPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    // Stands still at 2 March 2025, 09:00 UTC, after the days that the tests write.
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 3, 2), QTime(9, 0), Qt::UTC)};
    // One entry per log call as "kind engine category text", for example "logbook 0 11 Year file
    // 2024 removed."
    QStringList m_oLogs;

    QString card(const QString& a_oRest = QString()) const
    {
        return m_poRoot->path(QStringLiteral("/media/mmcblk1p1") + a_oRest);
    }
    QString yearFile(int a_iYear, int a_iEngine) const
    {
        // The monitor's own code names the file, so the tests do not repeat its naming rule.
        return NNOX::CYearWrite::getFilePath(day(a_iYear, 1, 1), uint8_t(a_iEngine));
    }

    // Year folders 2024 and 2025 with day files of both engines, a year file of engine 0 for 2024, files of
    // another prefix and names the parser refuses, and folders that are no years.
    void fillCard()
    {
        // 0 to 590 in steps of 10 makes 60 records, the number csvExport() expects in the status
        // text and on the progress bar. The other day files have 6 records each (0 to 50).
        writeDay(0, day(2024, 5, 10), every10s(0, 600), [](const CNoxDateTime& t, int) { return record(t, 210); });
        writeDay(0, day(2024, 5, 11), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 220); });
        writeDay(1, day(2024, 5, 10), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 230); });
        writeDay(0, day(2025, 1, 2), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 240); });
        // The content is no real year file; 300 equal bytes are enough for the raw copy, which is
        // compared byte by byte.
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/2024/") + QFileInfo(yearFile(2024, 0)).fileName(),
                                    QByteArray(300, 'y')));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/2024/abc01_4d19.bin"), "x"));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/2024/nox01.bin"), "x"));
        // Near misses for a year folder: four characters that are no digits, five digits, and a
        // longer name. None may show up among the years.
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1/abcd")));
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1/20245")));
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1/logbook_0")));
    }

    // Opens a year the way the page expects it, by making its row the current one; afterwards the
    // same list holds the files of that year. A missing row ends the helper before the null item
    // is used and prints the rows that were there.
    void openYear(CNoxExportPage& a_roPage, const QString& a_oYear)
    {
        QListWidgetItem* poItem = rowOf(a_roPage.list(), a_oYear);
        QVERIFY2(poItem, qPrintable(rows(a_roPage.list()).join(QLatin1Char(' '))));
        a_roPage.list()->setCurrentItem(poItem);
    }

    // Lets the command the page has just started run to its end (its last signal handled by the page).
    void waitForEnd(QSignalSpy& a_roSpy)
    {
        // The thread can be finished while its last signal still waits in the event queue, so the
        // end of the thread alone is not enough. The status check relies on the order of the enum:
        // Aborted, Failed and Finished lie at or below Finished, Started and Progress above it.
        QVERIFY(CNoxDataCopy::getInstance()->wait(30000));
        QTRY_VERIFY(!a_roSpy.isEmpty()
                    && a_roSpy.last().at(1).value<CNoxDataCopy::EStatus>() <= CNoxDataCopy::Finished);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // The board serial is read in each test's fresh root; its answer must not depend on the load.
        NConfig::CProcessHandler::setGuiWaitMs(10000);
        NCommon::initIconResources();
        // The clock is a member of this object; cleanupTestCase() takes the pointer back before
        // the object goes.
        NPlatform::setCurrentClock(&m_oClock);
    }
    void init()
    {
        // The root comes first, because the calls below place their files in it.
        m_poRoot = std::make_unique<CTestRoot>();
        NNOX::CNoxSecrets::reload();
        // The tool's answer makes 77 the serial of this panel. It matches the default serial of
        // writeDay(), so the day files count as the panel's own, and it appears in the name of the
        // report.
        QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                  "echo \"|EEPROM bus0 A0|serial number: '77' |hw rev: '3'|\"\n"));
        QVERIFY(m_poRoot->mkdir(g_oSTICK));
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin")));
        m_oLogs.clear();
        // The text is filled in last, so a percent sign followed by a digit in it is not taken for
        // a place marker.
        NNOX::NNoxLog::setObserver([this](int a_iEngine, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
            m_oLogs << QStringLiteral("%1 %2 %3 %4")
                           .arg(a_bLogbook ? "logbook" : "event")
                           .arg(a_iEngine)
                           .arg(a_iCategory)
                           .arg(a_oText);
        });
        // The task is a singleton, and report() empties these fields; setting them here gives the
        // next test filled ones again.
        NNOX::CNOxTask::getInstance()->setCarrierInfo(QStringLiteral("Stadtwerke"), QStringLiteral("Hans Muster"),
                                                      QString(), QString(), QString(), QString());
    }
    void cleanup()
    {
        // A command a failed check left running ends before the next test.
        CNoxDataCopy::getInstance()->stop();
        // The thread may still use files below the root, so it has to end before the root is
        // removed.
        QVERIFY(CNoxDataCopy::getInstance()->wait(20000));
        // The observer writes to m_oLogs through this and is taken off before the test object can
        // go.
        NNOX::NNoxLog::setObserver(nullptr);
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        m_poRoot.reset();
    }
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    void reportFileName_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("name");
        // Engines count from 0 in the code and from 1 in the name: engine 0 gives the ending -1.
        QTest::newRow("digits") << "1234567" << 0 << "NOx-Bericht-2024-1234567-1.pdf";
        // An empty serial is left empty, which puts two hyphens next to each other.
        QTest::newRow("unreadable") << "" << 1 << "NOx-Bericht-2024--2.pdf";
        QTest::newRow("letters, '-' and '_' stay") << "AB-12_x" << 0 << "NOx-Bericht-2024-AB-12_x-1.pdf";
        // Each character other than a plain letter, digit, hyphen or underscore becomes one
        // underscore: "../" gives "___", then the blank and the slash give one each, so no path
        // can form in the name.
        QTest::newRow("path and blanks") << "../12 3/4" << 0 << "NOx-Bericht-2024-___12_3_4-1.pdf";
        // The umlaut does not count as a letter here; it and the line break are replaced one for
        // one.
        QTest::newRow("umlaut and control") << "Ä1\n" << 1 << "NOx-Bericht-2024-_1_-2.pdf";
    }
    void reportFileName()
    {
        QFETCH(QString, serial);
        QFETCH(int, engine);
        QFETCH(QString, name);
        QCOMPARE(CNoxExportPage::reportFileName(2024, serial, engine), name);
    }

    void yearsAndFiles()
    {
        fillCard();
        // The page reads the card when it is built, so the files have to be there first; it need
        // not be shown.
        CNoxExportPage oPage(0, nullptr);
        QCOMPARE(oPage.headline(), QStringLiteral("NOₓ Export"));
        QCOMPARE(oPage.subHeadline(), NNOX::CNOxTask::getInstance()->getEngineConfig(0).m_oName);
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("  ---  "));
        QCOMPARE(rows(oPage.list()), (QStringList{"2024", "2025"}));
        // The button exists only after a Master login, see deleteAnnualFile().
        QVERIFY(!oPage.moreButton());
        for (QPushButton* poButton : {oPage.copyButton(), oPage.csvButton(), oPage.reportButton(), oPage.upButton(),
                                      oPage.abortButton()})
            QVERIFY(!poButton->isEnabled());

        openYear(oPage, QStringLiteral("2024"));
        QCOMPARE(oPage.year(), 2024);
        QStringList oFiles = rows(oPage.list());
        oFiles.sort();
        // The year file is listed under the bare year, next to the dates of the day files. Engine
        // 1's day file and the two odd names in the same folder are left out.
        QStringList oExpected{day(2024, 5, 10).toDateString(), day(2024, 5, 11).toDateString(), "2024"};
        oExpected.sort();
        QCOMPARE(oFiles, oExpected);
        // Opening a year selects no file, yet copy, CSV, report and up can already be used. Abort
        // stays off as long as no command runs.
        QVERIFY(oPage.list()->currentItem() == nullptr);
        // "2024" is a row in both lists; green marks the year file here, blue the year folder in
        // the list above it.
        QCOMPARE(rowOf(oPage.list(), QStringLiteral("2024"))->foreground().color(), QColor(0x00, 0x70, 0x00));
        for (QPushButton* poButton : {oPage.copyButton(), oPage.csvButton(), oPage.reportButton(), oPage.upButton()})
            QVERIFY(poButton->isEnabled());
        QVERIFY(!oPage.abortButton()->isEnabled());

        oPage.upButton()->click();
        // Year 0 means that the list shows the years.
        QCOMPARE(oPage.year(), 0);
        QCOMPARE(rows(oPage.list()), (QStringList{"2024", "2025"}));
        QCOMPARE(rowOf(oPage.list(), QStringLiteral("2024"))->foreground().color(), QColor(Qt::blue));
        for (QPushButton* poButton : {oPage.copyButton(), oPage.csvButton(), oPage.reportButton(), oPage.upButton()})
            QVERIFY(!poButton->isEnabled());

        // The other engine sees its own day file only.
        CNoxExportPage oOther(1, nullptr);
        openYear(oOther, QStringLiteral("2024"));
        QCOMPARE(rows(oOther.list()), QStringList{day(2024, 5, 10).toDateString()});

        // A year folder that vanished leaves the list as it was.
        QVERIFY(QDir(card(QStringLiteral("/2025"))).removeRecursively());
        // Has to be announced before the call that logs it. QtTest also fails the test if the
        // message never comes, so the line checks the error report as well.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("collectFiles.*2025")));
        openYear(oPage, QStringLiteral("2025"));
        QCOMPARE(rows(oPage.list()), (QStringList{"2024", "2025"}));
    }

    void noCard()
    {
        CNoxExportPage oPage(0, nullptr);
        // fillCard() was not called, so there are no years to list; building the page must cope
        // with that.
        QCOMPARE(oPage.list()->count(), 0);
    }

    void csvExport()
    {
        CUser oUser;
        fillCard();
        CNoxExportPage oPage(0, nullptr);
        openYear(oPage, QStringLiteral("2024"));
        oPage.list()->setCurrentItem(rowOf(oPage.list(), day(2024, 5, 10).toDateString()));
        // Attached before the click, so that Started is caught as the first signal.
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);

        // Cancelling the folder choice starts nothing.
        oPage.csvButton()->click();
        // m_oFolder is still empty, so CUser cancels the dialog.
        QCOMPARE(oUser.m_oDialogs, QStringList{"Select destination directory"});
        QCoreApplication::processEvents();
        QVERIFY(oProgress.isEmpty());

        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        oPage.csvButton()->click();
        waitForEnd(oProgress);
        QCOMPARE(oProgress.first().at(1).value<CNoxDataCopy::EStatus>(), CNoxDataCopy::Started);
        QCOMPARE(oProgress.last().at(1).value<CNoxDataCopy::EStatus>(), CNoxDataCopy::Finished);
        QVERIFY2(oPage.statusLabel()->text().startsWith(QStringLiteral("Do 60 Records in ")),
                 qPrintable(oPage.statusLabel()->text()));
        // The bar counts records: the chosen day has 60, and all of them are done at the end.
        QCOMPARE(oPage.progressBar()->maximum(), 60);
        QCOMPARE(oPage.progressBar()->value(), 60);
        QVERIFY(!oPage.abortButton()->isEnabled());
        // Engine 0 is written as 01, followed by the date of the day file.
        QVERIFY(QFileInfo(m_poRoot->path(g_oSTICK + QStringLiteral("/nox01_20240510.csv"))).size() > 0);

        // The connection ended with the command: a later signal of the thread does not reach the page.
        emit CNoxDataCopy::getInstance()->ev_progress(5, CNoxDataCopy::Progress);
        QCoreApplication::processEvents();
        QCOMPARE(oPage.progressBar()->value(), 60);
    }

    void rawCopyAsksForDestination()
    {
        CUser oUser;
        fillCard();
        CNoxExportPage oPage(0, nullptr);
        openYear(oPage, QStringLiteral("2024"));
        // With the year open, this row is the year file, not the folder of the same name.
        oPage.list()->setCurrentItem(rowOf(oPage.list(), QStringLiteral("2024")));
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);
        oPage.copyButton()->click();
        QCOMPARE(oUser.m_oDialogs, QStringList{"Select destination directory"});
        QCoreApplication::processEvents();
        QVERIFY(oProgress.isEmpty());

        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        oPage.copyButton()->click();
        waitForEnd(oProgress);
        QCOMPARE(oProgress.last().at(1).value<CNoxDataCopy::EStatus>(), CNoxDataCopy::Finished);
        // The size is shown in whole KiB, and 300 bytes are less than one.
        QVERIFY2(oPage.statusLabel()->text().startsWith(QStringLiteral("Copy 0KiB in ")),
                 qPrintable(oPage.statusLabel()->text()));
        QFile oCopy(m_poRoot->path(g_oSTICK) + QLatin1Char('/') + QFileInfo(yearFile(2024, 0)).fileName());
        QVERIFY(oCopy.open(QIODevice::ReadOnly));
        QCOMPARE(oCopy.readAll(), QByteArray(300, 'y'));
    }

    void failureShownRed()
    {
        // A day file of another panel is refused by the export; the page shows why on red.
        CUser oUser;
        // The last argument gives the file serial 78, while the panel reports 77.
        writeDay(0, day(2024, 6, 1), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 210); }, 78);
        CNoxExportPage oPage(0, nullptr);
        openYear(oPage, QStringLiteral("2024"));
        oPage.list()->setCurrentRow(0);
        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);
        oPage.csvButton()->click();
        waitForEnd(oProgress);
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("Difference in Tavonix Number: Device=77 File=78"));
        QVERIFY(oPage.statusLabel()->styleSheet().startsWith(QStringLiteral("background: #ff3333")));
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oSTICK + QStringLiteral("/nox01_20240601.csv"))));

        // A new selection clears the result.
        oPage.list()->setCurrentRow(-1);
        // Text and colour both have to go, or the red would stay behind the next message.
        QCOMPARE(oPage.statusLabel()->text(), QString());
        QCOMPARE(oPage.statusLabel()->styleSheet(), QString());
    }

    void report()
    {
        CUser oUser;
        fillCard();
        // Overrides the carrier data from init(), so that the question about incomplete data comes
        // up.
        NNOX::CNOxTask::getInstance()->setCarrierInfo(QString(), QString(), QString(), QString(), QString(),
                                                      QString());
        CNoxExportPage oPage(0, nullptr);
        QVERIFY(!oPage.reportButton()->isEnabled());
        // The year list: no year, no report.
        oPage.onReport();
        QVERIFY(!oPage.progressTimer()->isActive());
        QCOMPARE(oUser.m_oDialogs, QStringList());
        // Forgets any box from the call above, so that the next comparison sees the carrier
        // question alone.
        oUser.m_oBoxes.clear();

        openYear(oPage, QStringLiteral("2024"));
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);
        // Empty carrier data: asked first; No starts nothing.
        oUser.m_bYes = false;
        oPage.reportButton()->click();
        QCOMPARE(oUser.m_oBoxes, QStringList{"The operator data was not filled in completely."});
        QCOMPARE(oUser.m_oDialogs, QStringList());
        QVERIFY(!oPage.progressTimer()->isActive());

        // Yes: the folder is asked for, the bar runs by 3 a tick. Abort says "Aborted" at once; the command then
        // ends once: Aborted with nothing printed, or, when it was already printing, Finished with the whole file.
        oUser.m_bYes = true;
        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        // The second run shows that the page can start a report again after an abort. m_oDialogs
        // keeps growing, hence iRun + 1.
        for (int iRun = 0; iRun < 2; ++iRun) {
            oProgress.clear();
            oPage.reportButton()->click();
            QCOMPARE(oUser.m_oDialogs.size(), iRun + 1);
            QVERIFY(oPage.progressTimer()->isActive());
            QCOMPARE(oPage.progressTimer()->interval(), 500);
            // Runs the event loop until the start of the command has reached the page.
            QTRY_VERIFY(oPage.abortButton()->isEnabled());
            // The first signal carries 100, which becomes the end of the bar; from there the timer
            // moves it, not the printing.
            QCOMPARE(oProgress.first().at(0).toLongLong(), 100);
            QCOMPARE(oPage.progressBar()->maximum(), 100);
            // timeout() is a private signal of QTimer and cannot be emitted from here, so it is
            // invoked by name. This saves waiting for the 500 ms ticks: 3 after the first, 6 after
            // the second.
            QMetaObject::invokeMethod(oPage.progressTimer(), "timeout");
            QCOMPARE(oPage.progressBar()->value(), 3);
            QMetaObject::invokeMethod(oPage.progressTimer(), "timeout");
            QCOMPARE(oPage.progressBar()->value(), 6);
            oPage.abortButton()->click();
            QVERIFY(!oPage.progressTimer()->isActive());
            QVERIFY(!oPage.abortButton()->isEnabled());
            // Checked before waiting for the thread: the page must answer the click without the
            // command having ended.
            QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("Aborted"));
            QVERIFY(oPage.statusLabel()->styleSheet().startsWith(QStringLiteral("background: #ff661a")));
            waitForEnd(oProgress);
            int iEnds = 0;
            for (const QList<QVariant>& oSignal : qAsConst(oProgress))
                iEnds += oSignal.at(1).value<CNoxDataCopy::EStatus>() <= CNoxDataCopy::Finished ? 1 : 0;
            // The page's own "Aborted" must not be followed by two end signals from the thread.
            QCOMPARE(iEnds, 1);
            const QString oPdf = m_poRoot->path(g_oSTICK + QStringLiteral("/NOx-Bericht-2024-77-1.pdf"));
            // Which end comes depends on how far the thread was at the click, so either is
            // accepted as long as status, label and file agree.
            if (oProgress.last().at(1).value<CNoxDataCopy::EStatus>() == CNoxDataCopy::Aborted) {
                QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("Aborted"));
                QVERIFY(!QFileInfo::exists(oPdf));
            } else {
                QCOMPARE(oProgress.last().at(1).value<CNoxDataCopy::EStatus>(), CNoxDataCopy::Finished);
                QCOMPARE(oPage.statusLabel()->text(), CNoxDataCopy::getInstance()->getResultText());
                QVERIFY(QFileInfo::exists(oPdf));
            }
            // Otherwise a file from the first run would make the check for a missing file fail in
            // the second.
            QFile::remove(oPdf);
        }
    }

    void deleteAnnualFile()
    {
        CUser oUser;
        fillCard();
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        {
            CNoxExportPage oOperator(0, nullptr);
            QVERIFY(!oOperator.moreButton());
        }
        // Has to be set before login(), so that CUser enters the PIN if it is asked for.
        oUser.m_bPin = true;
        QVERIFY(poLevel->login(NAccess::eMASTER));
        CNoxExportPage oPage(0, nullptr);
        QVERIFY(oPage.moreButton());
        QVERIFY(!oPage.moreButton()->isEnabled());
        openYear(oPage, QStringLiteral("2024"));
        QVERIFY(oPage.moreButton()->isEnabled());
        // The login may already have raised the counter, so later checks compare with this value.
        // The log is emptied for the same reason.
        const int iPins = oUser.m_iPins;
        m_oLogs.clear();

        // Asked first; No keeps the file.
        oUser.m_bYes = false;
        oPage.moreButton()->click();
        QCOMPARE(oUser.m_oDialogs.last(), QStringLiteral("Commands"));
        QCOMPARE(oUser.m_oChoices, QStringList{"Delete Annual File"});
        QCOMPARE(oUser.m_oBoxes.size(), 1);
        QVERIFY(QFileInfo::exists(yearFile(2024, 0)));
        QVERIFY2(m_oLogs.isEmpty(), qPrintable(m_oLogs.join('\n')));

        oUser.m_bYes = true;
        oPage.moreButton()->click();
        // The Master level still holds, so deleting asks for confirmation but not for the PIN
        // again.
        QCOMPARE(oUser.m_iPins, iPins);
        QVERIFY(!QFileInfo::exists(yearFile(2024, 0)));
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("File removed. Please restart."));
        // One deletion is logged twice, as an event with category -1 and in the logbook with
        // category 11.
        QCOMPARE(m_oLogs, (QStringList{"event 0 -1 Year file 2024 removed.", "logbook 0 11 Year file 2024 removed."}));

        // Gone: orange, no question, nothing logged.
        oPage.moreButton()->click();
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("File not found."));
        QVERIFY(oPage.statusLabel()->styleSheet().startsWith(QStringLiteral("background: #ff7722")));
        // Still the two questions from before, one answered with No and one with Yes.
        QCOMPARE(oUser.m_oBoxes.size(), 2);
        QCOMPARE(m_oLogs.size(), 2);

        // Master is asked for again at the click once the level has dropped.
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/2024/") + QFileInfo(yearFile(2024, 0)).fileName(),
                                    "y"));
        poLevel->logout();
        // From here CUser presses Cancel at the PIN prompt.
        oUser.m_bPin = false;
        // Emptied so that the last check can tell that the refused command wrote nothing to the
        // label.
        oPage.statusLabel()->clear();
        oPage.moreButton()->click();
        QCOMPARE(oUser.m_iPins, iPins + 1);
        QVERIFY(QFileInfo::exists(yearFile(2024, 0)));
        QCOMPARE(oPage.statusLabel()->text(), QString());
    }

    void germanGallery()
    {
        CUser oUser;
        fillCard();
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        oUser.m_bPin = true;
        QVERIFY(poLevel->login(NAccess::eMASTER));
        quillorinInitTranslations();
        QTranslator oGerman;
        QVERIFY(oGerman.load(QStringLiteral(":/lang/translation_de")));
        // Installed before the page is built, because the page's texts are translated while it is
        // being set up.
        QCoreApplication::installTranslator(&oGerman);
        CNoxExportPage oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        openYear(oPage, QStringLiteral("2024"));
        // No command is running; the page shows the aborted state all the same.
        oPage.onAbort();
        // Removed before the comparisons, so that a failed one cannot leave the translator
        // installed. The page keeps the German texts it already has.
        QCoreApplication::removeTranslator(&oGerman);
        QCOMPARE(oPage.headline(), QStringLiteral("NOₓ-Export"));
        QCOMPARE(oPage.abortButton()->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("Abgebrochen"));
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("noxexport_de_day"));
    }

    // The card taken out during a CSV export (at its first progress, in the export's thread): the page shows why
    // on red and nothing is on the stick.
    void cardTakenOutShownRed_data()
    {
        QTest::addColumn<QString>("language");
        // An empty language means no translator, so the page shows the English source texts.
        QTest::newRow("en") << "";
        QTest::newRow("de") << "de";
        QTest::newRow("pl") << "pl";
    }
    void cardTakenOutShownRed()
    {
        QFETCH(QString, language);
        CUser oUser;
        fillCard();
        quillorinInitTranslations();
        QTranslator oLanguage;
        if (!language.isEmpty()) {
            QVERIFY(oLanguage.load(QStringLiteral(":/lang/translation_") + language));
            QCoreApplication::installTranslator(&oLanguage);
        }
        CNoxExportPage oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        openYear(oPage, QStringLiteral("2024"));
        oPage.list()->setCurrentItem(rowOf(oPage.list(), day(2024, 5, 10).toDateString()));
        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        const QString oCard = card();
        bool bTaken = false;
        // The direct connection runs the lambda in the export's thread, in the middle of the copy;
        // a queued call could come after the copy had ended. Renaming takes the whole card away in
        // one step, and bTaken keeps it from being tried again once it has worked.
        const QMetaObject::Connection oTake = connect(
            CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress, CNoxDataCopy::getInstance(),
            [&](qlonglong, CNoxDataCopy::EStatus a_eStatus) {
                if (!bTaken && a_eStatus == CNoxDataCopy::Progress)
                    bTaken = QDir().rename(oCard, m_poRoot->path(QStringLiteral("/card-a")));
            },
            Qt::DirectConnection);
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);
        oPage.csvButton()->click();
        waitForEnd(oProgress);
        // The lambda refers to local variables and must not be called after they are gone.
        disconnect(oTake);
        QCoreApplication::removeTranslator(&oLanguage);
        QVERIFY(bTaken);
        QCOMPARE(oProgress.last().at(1).value<CNoxDataCopy::EStatus>(), CNoxDataCopy::Failed);
        const char* const pcREASON = "The SD card was taken out during the copy.";
        // Looked up with the context and source text of the message. translate() returns an empty
        // string if the language has no entry, which the next check reports.
        const QString oReason = language.isEmpty() ? QString::fromLatin1(pcREASON)
                                                   : oLanguage.translate("NPlatform::CSourceCard", pcREASON);
        QVERIFY(!oReason.isEmpty());
        QVERIFY2(oPage.statusLabel()->text().startsWith(oReason), qPrintable(oPage.statusLabel()->text()));
        QVERIFY(oPage.statusLabel()->styleSheet().startsWith(QStringLiteral("background: #ff3333")));
        // Hidden files are included, so a partly written file under a hidden name would be noticed
        // too.
        QCOMPARE(QDir(m_poRoot->path(g_oSTICK)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR,
                               QStringLiteral("noxexport_cardtakenout_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // Supplies the rows for gallery(), which reads the bool column "night" from them.
    void gallery_data() { NGallery::addDayAndNightRows(); }
    void gallery()
    {
        QFETCH(bool, night);
        CUser oUser;
        // Set before the page is built. The configuration is a singleton, so the last line of the
        // test switches it back to day.
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        const QString oMode = night ? QStringLiteral("_night") : QStringLiteral("_day");
        // Sixteen day files, 1 to 16 May, fill the list; with the year file below, 2024 has 17
        // rows.
        for (int i = 0; i < 16; ++i)
            writeDay(0, day(2024, 5, 1 + i), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 210); });
        writeDay(0, day(2025, 1, 2), every10s(0, 60), [](const CNoxDateTime& t, int) { return record(t, 240); });
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1/2023")));
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/media/mmcblk1p1/2024/") + QFileInfo(yearFile(2024, 0)).fileName(),
                                    QByteArray(300, 'y')));
        NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
        poLevel->setAccessControl(true);
        oUser.m_bPin = true;
        QVERIFY(poLevel->login(NAccess::eMASTER));
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));

        CNoxExportPage oPage(0, nullptr);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // Shown, the page still waits for a year to be chosen.
        QCOMPARE(oPage.year(), 0);
        QCOMPARE(oPage.statusLabel()->text(), QStringLiteral("  ---  "));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("noxexport_years") + oMode);

        openYear(oPage, QStringLiteral("2024"));
        oPage.list()->setCurrentItem(rowOf(oPage.list(), day(2024, 5, 3).toDateString()));
        oUser.m_oFolder = m_poRoot->path(g_oSTICK);
        QSignalSpy oProgress(CNoxDataCopy::getInstance(), &CNoxDataCopy::ev_progress);
        oPage.csvButton()->click();
        // The picture is taken after the end of the export, so it shows the result text and the
        // full bar.
        waitForEnd(oProgress);
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("noxexport_files") + oMode);

        // Called without a running command, just to bring up the aborted state for the picture.
        oPage.onAbort();
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, QStringLiteral("noxexport_abort") + oMode);
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
    }
};

QTEST_MAIN(TestNoxExportPage)
#include "tst_noxexportpage.moc"
