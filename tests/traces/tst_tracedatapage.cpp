/*
 * Drives the recorded-files page on a temporary platform root, where the SD card and the USB stick
 * are plain folders. A test writes its recordings with addRecording() before it makes the page,
 * because the page lists the card as it is constructed. Message boxes and dialogs are answered by
 * CBoxes and CDestination, whose hooks hold for the scope they are made in. Backups run beside the
 * GUI thread, so their end is awaited in the event loop instead of being checked right after the
 * click. The settings, the access level and the clock are shared by the whole process, so init()
 * and cleanup() put back what a test may change.
 */
#include "gallerycheck.h"

#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "communication/logger/loggerbase.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"
#include "testroot.h"
#include "traces/backupprogressdialog.h"
#include "traces/tracedatapage.h"
#include "eventloopprobe.h"
#include "platform/storedfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressBar>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

using NCommunication::NLogger::ELogDeviceType;
using NTraces::CTraceDataPage;

namespace {

// Platform paths, not real ones: CTestRoot's own methods map them, but QDir, QFile and the
// destination dialog need them passed through path() first.
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
const QString g_oSTICK = QStringLiteral("/media/sda1");
// The recordings' start times are offsets from this moment, and the manual clock reports it too,
// so the date filters give the same result on any day.
const QDateTime g_oNOW(QDate(2026, 6, 15), QTime(12, 0, 0), Qt::LocalTime);

// Every message box the page showed, answered Yes or No.
class CBoxes
{
public:
    // The hook keeps a pointer to this object and the destructor removes it without restoring an
    // earlier one, so two of these must not overlap.
    explicit CBoxes(bool a_bYes = true) : m_bYes(a_bYes)
    {
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oTexts << a_roBox.text();
            // A box without the wanted button is only recorded, not clicked. The text is taken
            // before the click, so it is there even when the answer sets off more boxes.
            QAbstractButton* poAnswer = a_roBox.button(m_bYes ? QMessageBox::Yes : QMessageBox::No);
            if (poAnswer)
                poAnswer->click();
            return true;
        });
    }
    ~CBoxes() { CMessageBox::setHook(nullptr); }
    QStringList m_oTexts;

private:
    bool m_bYes;
};

// Answers the destination dialogs with a folder (real path), or cancels them for an empty one. Every other
// dialog (the PIN prompt of the access gate) is cancelled and counted.
class CDestination
{
public:
    // The folder is captured by value, so a temporary may be passed. As with CBoxes, the
    // destructor clears the hook, so only one may live at a time.
    explicit CDestination(const QString& a_oFolder)
    {
        NCommon::CDialogHook::setHook([this, a_oFolder](QDialog& a_roDialog) {
            // Compared by class name, which spares the dialog's header here. The string has to
            // follow the class if it is renamed, or destination dialogs would be cancelled and
            // counted as others.
            if (!a_roDialog.inherits("NCommon::CFileBrowseDialog")) {
                ++m_iOtherDialogs;
                a_roDialog.reject();
                return true;
            }
            // A cancelled destination is not counted, so m_iOtherDialogs shows the access gate's
            // prompt alone.
            if (a_oFolder.isEmpty()) {
                a_roDialog.reject();
                return true;
            }
            // The field is found by its object name; findChild() returns null for a name that does
            // not exist, and the call on it would crash the test.
            a_roDialog.findChild<QLineEdit*>(QStringLiteral("poLineEditFileName"))->setText(a_oFolder);
            a_roDialog.accept();
            return true;
        });
    }
    ~CDestination() { NCommon::CDialogHook::setHook(nullptr); }
    int m_iOtherDialogs = 0;
};

// The full row texts in list order, padding included, so that a comparison also covers the column
// widths.
QStringList rows(const CTraceDataPage& a_roPage)
{
    QStringList oRows;
    QListWidget* poList = a_roPage.content()->listWidget;
    for (int i = 0; i < poList->count(); ++i)
        oRows << poList->item(i)->text();
    return oRows;
}

QStringList boxItems(QComboBox* a_poBox)
{
    QStringList oItems;
    for (int i = 0; i < a_poBox->count(); ++i)
        oItems << a_poBox->itemText(i);
    return oItems;
}

} // namespace

// Qt Test runs the private slots as tests: initTestCase() once at the start, init() and cleanup()
// around each data row, so that a row starts with fresh folders. A slot ending in _data supplies
// the rows of the test it is named after.
class CTestTraceDataPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NConfig::CSystemConfiguration::instance()->installTranslator();
        NConfig::CSystemConfiguration::instance()->loadLanguages();
        // The platform gets a plain pointer, so the clock stays owned here and cleanupTestCase()
        // takes it out of use before this object destroys it.
        m_poClock.reset(new NPlatform::CManualClock(g_oNOW));
        NPlatform::setCurrentClock(m_poClock.get());
        // The signal spy on evPlot stores its argument as a QVariant, which needs the enum to be a
        // known meta type.
        qRegisterMetaType<ELogDeviceType>();
    }
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    void init()
    {
        // The root before this one must be gone already. reset() makes the new root first and
        // destroys the old one after it, and the old one's destructor would then put its own path
        // back in force.
        m_poRoot.reset(new CTestRoot);
        QVERIFY(m_poRoot->mkdir(g_oCARD));
        QVERIFY(m_poRoot->mkdir(g_oSTICK));
        // The configuration is one instance for the whole process: devices added by
        // runningRecording() and the pop-ups switched off in backup() would otherwise reach the
        // next test.
        NConfig::CSystemConfiguration::instance()->m_oAttachedDevices.clear();
        NConfig::CSystemConfiguration::instance()->setPopUps(true);
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        CTraceDataPage::setRecordingStartSource(nullptr);
    }
    void cleanup()
    {
        // The source set by runningRecording() is a static of the page and outlives the test, so
        // it is removed here even when a check ended the test early.
        CTraceDataPage::setRecordingStartSource(nullptr);
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        // Released here rather than in the next init(), so that this destructor runs before the
        // next root is made.
        m_poRoot.reset();
    }

    void listsValidRecordingsNewestFirst()
    {
        // 1536 bytes show as 1.50K, since 1536 / 1024 = 1.5. Only the speed file counts here: the
        // header's own bytes are not part of the size.
        addRecording(QStringLiteral("a"), 0, 5, g_oNOW.addDays(-1), 1536);
        addRecording(QStringLiteral("b"), 2, 40, g_oNOW.addDays(-3), 0);  // header only: size 0
        // Node 127 is the highest id accepted; 128 below is the first one beyond it.
        addRecording(QStringLiteral("c"), 11, 127, g_oNOW.addSecs(-60), 10);
        // Not recordings of the page: unknown kinds, node ids outside 1..127 (257 would be 1 in 8 bits), an
        // invalid header, no header, a hidden folder and a link to a recording.
        addRecording(QStringLiteral("d"), 12, 5, g_oNOW, 10);
        addRecording(QStringLiteral("e"), 13, 5, g_oNOW, 10);
        addRecording(QStringLiteral("f"), 0, 0, g_oNOW, 10);
        addRecording(QStringLiteral("g"), 0, 128, g_oNOW, 10);
        addRecording(QStringLiteral("h"), 0, 257, g_oNOW, 10);
        // This header breaks off after the device type, so it has neither a device id nor the
        // lines that follow it.
        QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/i/configuration.qlx3"), "DateTime=1\nDeviceType=0\n"));
        QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/j/speed.qlx3"), "          0\t1\n"));
        addRecording(QStringLiteral(".k"), 0, 5, g_oNOW, 10);
        // The link leads to the valid recording "a"; if links were followed, that recording would
        // be listed twice.
        QVERIFY(QFile::link(m_poRoot->path(g_oCARD + QStringLiteral("/a")), m_poRoot->path(g_oCARD + QStringLiteral("/l"))));
        // A file lying directly on the card is in no recording folder and adds no row.
        QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/loose.qlx3"), "x"));

        CTraceDataPage oPage(nullptr);
        QCOMPARE(oPage.headline(), QStringLiteral("Recorded Files"));
        const QStringList oRows = rows(oPage);
        QCOMPARE(oRows.size(), 3);
        // Columns are padded with blanks: the kind to the left, the node id and size to the right.
        // The blanks at the end are the Logging column, which is empty for a recording that is not
        // being written.
        QCOMPARE(oRows.at(0), QStringLiteral("KDX        127  ") + g_oNOW.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                  + QStringLiteral("        10       "));
        QCOMPARE(oRows.at(1), QStringLiteral("RYX4         5  ") + g_oNOW.addDays(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                  + QStringLiteral("     1.50K       "));
        QVERIFY(oRows.at(2).startsWith(QStringLiteral("Brisol16    40  ")));
        QVERIFY(oRows.at(2).endsWith(QStringLiteral("         0       ")));
        // The box offers only the kinds found among the valid recordings, in the order of their
        // numbers 0, 2 and 11, although the list itself runs newest first.
        QCOMPARE(boxItems(oPage.content()->poCB_Device),
                 (QStringList{QStringLiteral("All Devices"), QStringLiteral("RYX4"), QStringLiteral("Brisol16"),
                              QStringLiteral("KDX")}));
        // Node ids go up by number and come from the listed recordings only, so the refused ids 0,
        // 128 and 257 do not appear.
        QCOMPARE(boxItems(oPage.content()->poCB_Id),
                 (QStringList{QStringLiteral("All Nodes"), QStringLiteral("Id:   5"), QStringLiteral("Id:  40"),
                              QStringLiteral("Id: 127")}));
        QCOMPARE(boxItems(oPage.content()->poCB_Date).size(), 5);
        QCOMPARE(oPage.content()->poCB_Date->itemText(4), QString(QChar(0x21CA)) + QStringLiteral(" Older than a year"));
        QCOMPARE(boxItems(oPage.content()->poCB_Size),
                 (QStringList{QStringLiteral("All sizes"), QString(QChar(0x21CA)) + QStringLiteral(" >= 400 Bytes"),
                              QString(QChar(0x21C8)) + QStringLiteral(" < 400 Bytes")}));

        // Nothing selected: only "Delete All" is enabled and there is no path.
        QVERIFY(!oPage.content()->poUiButtonDelete->isEnabled());
        QVERIFY(!oPage.content()->poUiButtonBackup->isEnabled());
        QVERIFY(!oPage.content()->poUiButtonPlot->isEnabled());
        QVERIFY(oPage.content()->poUiButtonDeleteAll->isEnabled());
        QVERIFY(oPage.selectedPath().isNull());
    }

    void missingCardGivesAnEmptyList()
    {
        // init() made the card's folder, so it has to go again to show the page without a card.
        QVERIFY(QDir(m_poRoot->path(g_oCARD)).removeRecursively());
        CTraceDataPage oPage(nullptr);
        QCOMPARE(oPage.content()->listWidget->count(), 0);
        QCOMPARE(boxItems(oPage.content()->poCB_Device), QStringList{QStringLiteral("All Devices")});
    }

    // Sizes take four characters: below 1024 the plain number, padded on the left, and from there
    // three significant digits and a unit letter.
    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "   0";
        QTest::newRow("399") << qint64(399) << " 399";
        QTest::newRow("1023") << qint64(1023) << "1023";
        QTest::newRow("1024") << qint64(1024) << "1.00K";
        QTest::newRow("1536") << qint64(1536) << "1.50K";
        QTest::newRow("20480") << qint64(20480) << "20.0K";
        // 1023 * 1024 + 1000 bytes are 1023.98 K, still below 1024 and therefore not yet M; three
        // significant digits make that 1020.
        QTest::newRow("rounds up to 1000") << qint64(1023 * 1024 + 1000) << "1020K";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.00M";
        // The cast comes before the shift, because shifting a 32-bit int by 40 places is
        // undefined.
        QTest::newRow("1 TiB") << (qint64(1) << 40) << "1.00T";
        // The letters end at T, so a value one step larger gets a question mark in place of a
        // unit.
        QTest::newRow("1 PiB") << (qint64(1) << 50) << "1.00?";
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QTEST(CTraceDataPage::sizeText(bytes), "text");
    }

    void filtersAndSorting()
    {
        // The four differ so that each filter splits them: kinds 0 and 4, nodes 5 and 6, ages from
        // ten seconds to two years, and the sizes 399 and 400 on either side of the size limit.
        addRecording(QStringLiteral("old"), 0, 5, g_oNOW.addYears(-2), 399);
        addRecording(QStringLiteral("week"), 0, 6, g_oNOW.addDays(-6), 400);
        addRecording(QStringLiteral("month"), 4, 5, g_oNOW.addDays(-20), 5000);
        addRecording(QStringLiteral("today"), 4, 6, g_oNOW.addSecs(-10), 1);
        CTraceDataPage oPage(nullptr);
        // A row's text does not hold the folder name, so each row is selected in turn and the name
        // is taken from the selected path. The selection is cleared at the end, leaving the page
        // as a fresh one has it.
        auto folders = [&oPage]() {
            QStringList oNames;
            for (int i = 0; i < oPage.content()->listWidget->count(); ++i) {
                oPage.content()->listWidget->setCurrentRow(i);
                oNames << QFileInfo(oPage.selectedPath()).fileName();
            }
            oPage.content()->listWidget->setCurrentRow(-1);
            return oNames;
        };
        QCOMPARE(folders(), (QStringList{"today", "week", "month", "old"}));

        oPage.content()->poCB_Device->setCurrentIndex(2); // RYX5
        QCOMPARE(folders(), (QStringList{"today", "month"}));
        oPage.content()->poCB_Device->setCurrentIndex(0);
        oPage.content()->poCB_Id->setCurrentIndex(1); // node 5
        QCOMPARE(folders(), (QStringList{"month", "old"}));
        oPage.content()->poCB_Id->setCurrentIndex(0);

        // The date box sorts as well as filters. Six days and ten seconds lie within the 7 days,
        // while 20 days does not.
        oPage.content()->poCB_Date->setCurrentIndex(1); // last 7 days, oldest first
        QCOMPARE(folders(), (QStringList{"week", "today"}));
        oPage.content()->poCB_Date->setCurrentIndex(3); // last 31 days
        QCOMPARE(folders(), (QStringList{"month", "week", "today"}));
        oPage.content()->poCB_Date->setCurrentIndex(4); // older than a year, newest first
        QCOMPARE(folders(), (QStringList{"old"}));
        // The order kept is that of the choice just before, newest first, and not that of the 31
        // days, which ran oldest first.
        oPage.content()->poCB_Date->setCurrentIndex(0); // all dates keeps the order
        QCOMPARE(folders(), (QStringList{"today", "week", "month", "old"}));

        // The size box sorts too: 5000 comes before 400, and 399 falls just below the limit.
        oPage.content()->poCB_Size->setCurrentIndex(1); // >= 400 bytes, largest first
        QCOMPARE(folders(), (QStringList{"month", "week"}));
        oPage.content()->poCB_Size->setCurrentIndex(2); // < 400 bytes, smallest first
        QCOMPARE(folders(), (QStringList{"today", "old"}));
        // Back to all sizes, the rising order of the last choice stays: 1, 399, 400 and 5000
        // bytes.
        oPage.content()->poCB_Size->setCurrentIndex(0);
        QCOMPARE(folders(), (QStringList{"today", "old", "week", "month"}));
    }

    // The blocks build on one another on a single page: refused by the gate, refused by the user,
    // deleted, and last a deletion that fails halfway.
    void deleteAsksAndNeedsOperator()
    {
        const QString oFolder = addRecording(QStringLiteral("a"), 0, 5, g_oNOW.addDays(-1), 100);
        addRecording(QStringLiteral("b"), 4, 6, g_oNOW.addDays(-2), 100);
        CTraceDataPage oPage(nullptr);
        // Row 0 is "a", a day old, ahead of "b" with its two days.
        oPage.content()->listWidget->setCurrentRow(0);
        QCOMPARE(oPage.selectedPath(), oFolder);
        QVERIFY(oPage.content()->poUiButtonDelete->isEnabled());

        {
            // Below Operator the gate asks for a PIN; cancelled, it refuses before any question.
            CBoxes oBoxes(true);
            // With parentheses this would declare a function; the braces make it an object. The
            // PIN prompt is not a file dialog, so it is cancelled and counted.
            CDestination oPin{QString()};
            NAccess::CAccessLevel::getInstance()->setAccessControl(true);
            oPage.content()->poUiButtonDelete->click();
            // Switched off before the checks, because a failed check leaves the test at once.
            NAccess::CAccessLevel::getInstance()->setAccessControl(false);
            QCOMPARE(oPin.m_iOtherDialogs, 1);
            QVERIFY(oBoxes.m_oTexts.isEmpty());
            QVERIFY(QFileInfo::exists(oFolder));
        }
        {
            // Answered No: the question is asked, and the recording stays.
            CBoxes oBoxes(false);
            oPage.content()->poUiButtonDelete->click();
            QCOMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("The data cannot be restored after deleting.")});
            QVERIFY(QFileInfo::exists(oFolder));
        }
        {
            CBoxes oBoxes(true);
            oPage.content()->poUiButtonDelete->click();
            // The folder itself is gone, and the record has left both the list and records()
            // without a new scan of the card.
            QVERIFY(!QFileInfo::exists(oFolder));
            QCOMPARE(oPage.content()->listWidget->count(), 1);
            QCOMPARE(oPage.records().size(), 1);
            // The boxes keep their entries; nothing is selected any more.
            QCOMPARE(oPage.content()->poCB_Device->count(), 3);
            QVERIFY(!oPage.content()->poUiButtonDelete->isEnabled());
        }
        {
            // A folder holding a subfolder stays, with a warning; the record leaves the list all the same.
            const QString oOther = oPage.records().first().m_oPath;
            // The subfolder keeps the folder from being removed. The files have gone by then,
            // which is why the header no longer exists below while the folder does.
            QVERIFY(QDir(oOther).mkdir(QStringLiteral("sub")));
            CBoxes oBoxes(true);
            oPage.content()->listWidget->setCurrentRow(0);
            oPage.content()->poUiButtonDelete->click();
            // The last text, since the question before the deletion is recorded first.
            QCOMPARE(oBoxes.m_oTexts.last(), QStringLiteral("Failed to delete files!"));
            QVERIFY(QFileInfo::exists(oOther));
            QVERIFY(!QFileInfo::exists(oOther + QStringLiteral("/configuration.qlx3")));
            QCOMPARE(oPage.content()->listWidget->count(), 0);
        }
    }

    void deleteAllDeletesOnlyListedAndNotTheRunningOne()
    {
        addRecording(QStringLiteral("a"), 0, 5, g_oNOW.addDays(-1), 100);
        const QString oRunning = addRecording(QStringLiteral("b"), 0, 5, g_oNOW.addSecs(-30), 100);
        const QString oHidden = addRecording(QStringLiteral("c"), 4, 6, g_oNOW.addDays(-2), 100);
        addRecording(QStringLiteral("d"), 0, 5, g_oNOW.addDays(-4), 100);
        // Set before the page is made, so that its first listing already carries the mark checked
        // below.
        runningRecording(5, g_oNOW.addSecs(-30));

        CTraceDataPage oPage(nullptr);
        QVERIFY(rows(oPage).at(0).endsWith(QChar(0x2718)));
        // The node filter hides "c" of node 6 and leaves "a", "b" and "d".
        oPage.content()->poCB_Id->setCurrentIndex(1); // node 5: three listed of four
        // The last 7 days hold those three, at 30 seconds, one day and four days, so this choice
        // only turns the order to oldest first.
        oPage.content()->poCB_Date->setCurrentIndex(1);
        {
            CBoxes oBoxes(true);
            oPage.content()->poUiButtonDeleteAll->click();
            // Three listed, one of them being written: two go, and the question says so.
            QCOMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("Deleting 2 from 4 data files.\n"
                                                                 "Kept while being written: 1.\n"
                                                                 "The data cannot be restored after deleting.")});
        }
        QCOMPARE(QDir(m_poRoot->path(g_oCARD)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"b", "c"}));
        QVERIFY(QFileInfo::exists(oRunning));
        QVERIFY(QFileInfo::exists(oHidden));
        // Scanned again: filters back to all, newest first whatever the date box shows.
        QCOMPARE(oPage.content()->poCB_Id->currentIndex(), 0);
        QCOMPARE(oPage.content()->poCB_Device->currentIndex(), 0);
        // The box still shows the 7 days although the list is no longer filtered or sorted by it.
        // Oldest first would put "c", two days old, in row 0 instead of the running one.
        QCOMPARE(oPage.content()->poCB_Date->currentIndex(), 1);
        QCOMPARE(oPage.content()->listWidget->count(), 2);
        oPage.content()->listWidget->setCurrentRow(0);
        QCOMPARE(oPage.selectedPath(), oRunning);
    }

    void runningRecordingCanOnlyBePlotted()
    {
        const QString oRunning = addRecording(QStringLiteral("a"), 11, 9, g_oNOW.addSecs(-5), 100);
        addRecording(QStringLiteral("b"), 3, 9, g_oNOW.addDays(-1), 100);
        // Both recordings are of node 9, so the start time decides which one is running. The kind
        // plays no part: the attached device is an RYX4, the marked recording a KDX.
        runningRecording(9, g_oNOW.addSecs(-5));
        CTraceDataPage oPage(nullptr);
        QSignalSpy oPlot(&oPage, &CTraceDataPage::evPlot);

        oPage.content()->listWidget->setCurrentRow(0);
        QCOMPARE(oPage.selectedPath(), oRunning);
        QVERIFY(oPage.content()->poUiButtonPlot->isEnabled());
        QVERIFY(!oPage.content()->poUiButtonDelete->isEnabled());
        QVERIFY(!oPage.content()->poUiButtonBackup->isEnabled());
        oPage.content()->poUiButtonPlot->click();

        oPage.content()->listWidget->setCurrentRow(1);
        QVERIFY(oPage.content()->poUiButtonDelete->isEnabled());
        QVERIFY(oPage.content()->poUiButtonBackup->isEnabled());
        oPage.content()->poUiButtonPlot->click();

        // One signal for each click, the running recording included. The spy holds the argument of
        // each: kind 11 arrives as eLOG_KDX and kind 3 as eLOG_BRISOL2_20.
        QCOMPARE(oPlot.count(), 2);
        QCOMPARE(oPlot.at(0).at(0).value<ELogDeviceType>(), NCommunication::NLogger::eLOG_KDX);
        QCOMPARE(oPlot.at(1).at(0).value<ELogDeviceType>(), NCommunication::NLogger::eLOG_BRISOL2_20);
    }

    void backup()
    {
        const QString oFolder = addRecording(QStringLiteral("RYX4-ID05-260614120000"), 0, 5, g_oNOW.addDays(-1), 100);
        // A third file beside the header and the speed file, which makes the 3 in the message. Its
        // content is changed later to tell a new copy from the old one.
        QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/RYX4-ID05-260614120000/global_timing.qlx3"), "x\n"));
        CTraceDataPage oPage(nullptr);
        oPage.content()->listWidget->setCurrentRow(0);
        // The copy keeps the recording's folder name below the chosen destination. This is the
        // real path, for QDir and QFileInfo.
        const QString oCopy = m_poRoot->path(g_oSTICK + QStringLiteral("/RYX4-ID05-260614120000"));

        {
            // Cancelled: no message, nothing copied.
            CBoxes oBoxes;
            CDestination oDestination{QString()};
            oPage.content()->poUiButtonBackup->click();
            QVERIFY(oBoxes.m_oTexts.isEmpty());
            QVERIFY(oPage.backupDialog() == nullptr);
            QVERIFY(!QFileInfo::exists(oCopy));
        }
        {
            CBoxes oBoxes;
            CDestination oDestination(m_poRoot->path(g_oSTICK));
            oPage.content()->poUiButtonBackup->click();
            // The copy is still running when click() returns, so the comparison is repeated while
            // events are processed. The hooks have to live until then, as the closing message
            // comes only at the end.
            QTRY_COMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("Backup successful: 3 File(s).")});
            QVERIFY(oPage.backupDialog() == nullptr);
            QCOMPARE(QDir(oCopy).entryList(QDir::Files, QDir::Name),
                     (QStringList{"configuration.qlx3", "global_timing.qlx3", "speed.qlx3"}));
        }
        {
            // Again into the same place: the copies are replaced; without pop-ups no message.
            NConfig::CSystemConfiguration::instance()->setPopUps(false);
            // New content in the source: if the old copy were kept, the comparison below would
            // still read "x".
            QVERIFY(m_poRoot->writeFile(g_oCARD + QStringLiteral("/RYX4-ID05-260614120000/global_timing.qlx3"), "yy\n"));
            CBoxes oBoxes;
            CDestination oDestination(m_poRoot->path(g_oSTICK));
            oPage.content()->poUiButtonBackup->click();
            // With pop-ups off no message tells the end, so the progress dialog is the sign: there
            // right after the click, gone when the copy is done.
            QVERIFY(oPage.backupDialog() != nullptr);
            QTRY_VERIFY(oPage.backupDialog() == nullptr);
            QVERIFY(oBoxes.m_oTexts.isEmpty());
            QCOMPARE(m_poRoot->readFile(g_oSTICK + QStringLiteral("/RYX4-ID05-260614120000/global_timing.qlx3")),
                     QByteArray("yy\n"));
            // The one entry on the stick is the copy, so replacing it left no temporary folder
            // beside it.
            QCOMPARE(QDir(m_poRoot->path(g_oSTICK)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("RYX4-ID05-260614120000")});
        }
        {
            // Onto the SD card: refused, nothing copied.
            CBoxes oBoxes;
            CDestination oDestination(m_poRoot->path(g_oCARD));
            oPage.content()->poUiButtonBackup->click();
            // Checked without waiting, since the refusal comes within the click. Pop-ups are still
            // off from the block above, so this message is shown regardless of that setting.
            QCOMPARE(oBoxes.m_oTexts.size(), 1);
            QVERIFY(oBoxes.m_oTexts.first().startsWith(QStringLiteral("Backup failed. Possible reasons:\n")));
            QCOMPARE(QDir(m_poRoot->path(g_oCARD)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                     QStringList{QFileInfo(oFolder).fileName()});
        }
        {
            // Needs Operator.
            CBoxes oBoxes;
            CDestination oDestination(m_poRoot->path(g_oSTICK));
            // The earlier copy is removed first; otherwise its presence would hide whether the
            // refused backup had written one.
            QVERIFY(QDir(oCopy).removeRecursively());
            NAccess::CAccessLevel::getInstance()->setAccessControl(true);
            oPage.content()->poUiButtonBackup->click();
            NAccess::CAccessLevel::getInstance()->setAccessControl(false);
            // The one other dialog is the PIN prompt. Cancelled, it ends the backup before a
            // destination is asked for or a message shown.
            QCOMPARE(oDestination.m_iOtherDialogs, 1);
            QVERIFY(oBoxes.m_oTexts.isEmpty());
            QVERIFY(!QFileInfo::exists(oCopy));
        }
    }

    // What is not a regular file in a recording folder is neither followed nor read: the backup ends, copies the
    // regular files and says how many entries it skipped.
    void backupSkipsWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to a FIFO") << "linkfifo";
        QTest::newRow("link to a file of another folder") << "linkfile";
    }
    // Reading a FIFO that nobody writes to blocks, and /dev/zero has no end, so a backup that
    // opened either one would not finish. A link to an ordinary file would bring foreign content
    // into the copy.
    void backupSkipsWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        const QString oName = QStringLiteral("RYX4-ID05-260614120000");
        const QString oFolder = addRecording(oName, 0, 5, g_oNOW.addDays(-1), 100);
        // The entry carries the suffix of the recording's own files, so that its type and not its
        // name is what rules it out.
        const QString oEntry = oFolder + QStringLiteral("/knock.qlx3");
        const QString oFifo = m_poRoot->path(QStringLiteral("/tmp/fifo"));
        QVERIFY(QDir().mkpath(QFileInfo(oFifo).path()));
        // In the first row the FIFO is the entry itself; in the others it lies outside the
        // recording, where only the third row links to it. mkfifo() makes no folders, hence the
        // mkpath() before.
        QCOMPARE(::mkfifo(QFile::encodeName(kind == QLatin1String("fifo") ? oEntry : oFifo).constData(), 0600), 0);
        if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), oEntry));
        else if (kind == QLatin1String("linkfifo"))
            QVERIFY(QFile::link(oFifo, oEntry));
        else if (kind == QLatin1String("linkfile"))
            QVERIFY(QFile::link(m_poRoot->path(g_oCARD + QStringLiteral("/secret")), oEntry)
                    && m_poRoot->writeFile(g_oCARD + QStringLiteral("/secret"), "not of the recording"));

        QCOMPARE(backUpFirstRecording(),
                 QStringLiteral("Backup successful: 2 File(s); 1 entries skipped that are not regular files."));
        const QString oCopy = m_poRoot->path(g_oSTICK + QLatin1Char('/') + oName);
        // QDir::System also lists FIFOs and broken links, so a skipped entry that was copied after
        // all would show up here.
        QCOMPARE(QDir(oCopy).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"configuration.qlx3", "speed.qlx3"}));
    }

    // A backup that is cancelled or fails leaves no copy that looks whole and no part copy; a copy made before
    // stays as it was.
    void backupEndedEarlyLeavesNoCopy_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QString>("message");
        const QString oCancelled = QStringLiteral("Backup cancelled. No copy was kept.");
        // The %1 is filled in when the row runs. Qt Test calls this function before init(), so the
        // temporary root whose path belongs there does not exist yet.
        const QString oFull = QStringLiteral("Backup failed: %1/configuration.qlx3: No space left on device\n"
                                             "No copy was kept.");
        const QString oBroken = QStringLiteral("Backup failed: %1/configuration.qlx3: Input/output error\n"
                                               "No copy was kept.");
        QTest::newRow("cancelled") << "cancel" << false << oCancelled;
        QTest::newRow("cancelled, earlier copy") << "cancel" << true << oCancelled;
        QTest::newRow("stick full") << "full" << false << oFull;
        QTest::newRow("stick full, earlier copy") << "full" << true << oFull;
        QTest::newRow("stick broken") << "broken" << false << oBroken;
    }
    void backupEndedEarlyLeavesNoCopy()
    {
        QFETCH(QString, end);
        QFETCH(bool, earlier);
        QFETCH(QString, message);
        const QString oName = QStringLiteral("RYX4-ID05-260614120000");
        // The file has 4 << 20 = 4194304 bytes against a write rate of 2 << 20 in the cancelled
        // rows, which leaves time to press Cancel in the middle of the copy.
        addRecording(oName, 0, 5, g_oNOW.addDays(-1), 4 << 20);
        const QString oStick = m_poRoot->path(g_oSTICK);
        const QString oCopy = oStick + QLatin1Char('/') + oName;
        if (earlier)
            QVERIFY(m_poRoot->writeFile(g_oSTICK + QLatin1Char('/') + oName + QStringLiteral("/speed.qlx3"), "old"));
        // Clears the fault when the test is left, also by a failed check, which returns at once.
        // The faults are static and would otherwise act on the tests after this one.
        struct TClear
        {
            ~TClear() { NPlatform::CMediumFaults::clear(); }
        } oClear;
        if (end == QLatin1String("cancel"))
            NPlatform::CMediumFaults::setWriteRate(oStick, 2 << 20);
        else
            NPlatform::CMediumFaults::set(oStick, end == QLatin1String("full") ? ENOSPC : EIO);

        CTraceDataPage oPage(nullptr);
        oPage.content()->listWidget->setCurrentRow(0);
        CBoxes oBoxes;
        CDestination oDestination(oStick);
        oPage.content()->poUiButtonBackup->click();
        if (end == QLatin1String("cancel")) {
            // The dialog is checked again while polling, as it vanishes when the backup ends;
            // reading its bar then would follow a null pointer.
            QVERIFY(oPage.backupDialog() != nullptr);
            // Cancel once the copy is under way.
            QTRY_VERIFY(oPage.backupDialog() && oPage.backupDialog()->bytesBar()->value() > 0);
            oPage.backupDialog()->cancelButton()->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(oBoxes.m_oTexts.size(), 1, 10000);
        // arg() is applied only where a placeholder stands, because without one it prints a
        // warning.
        QCOMPARE(oBoxes.m_oTexts.first(), message.contains(QLatin1String("%1")) ? message.arg(oCopy) : message);
        QVERIFY(oPage.backupDialog() == nullptr);
        const QStringList oLeft = QDir(oStick).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The whole stick is listed, so a part copy under another name would be noticed too.
        QCOMPARE(oLeft, earlier ? QStringList{oName} : QStringList());
        if (earlier) {
            // The earlier copy holds only its speed file; a header beside it would mean that the
            // new files had been mixed into it.
            QCOMPARE(QDir(oCopy).entryList(QDir::Files), QStringList{"speed.qlx3"});
            QCOMPARE(m_poRoot->readFile(g_oSTICK + QLatin1Char('/') + oName + QStringLiteral("/speed.qlx3")),
                     QByteArray("old"));
        }
    }

    // The backup holds the card it started on. The card is changed after the first file is copied (from the
    // copy's own progress, in its thread): another card with a recording of the same name, or none. The backup
    // fails with the reason and leaves nothing on the stick; left alone it copies all.
    void backupHoldsItsCard_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString oOther = QStringLiteral("Backup failed: Another SD card was put in during the copy.\n"
                                              "No copy was kept.");
        QTest::newRow("left alone") << "" << "Backup successful: 3 File(s).";
        QTest::newRow("another card, its own serial") << "serial" << oOther;
        // The serial stays as it was, so this card has to be told apart by something other than
        // its serial.
        QTest::newRow("another card, the same serial") << "folder" << oOther;
        QTest::newRow("another card without a serial") << "noserial" << oOther;
        const QString oOut = QStringLiteral("Backup failed: The SD card was taken out during the copy.\n"
                                            "No copy was kept.");
        QTest::newRow("card taken out") << "out" << oOut;
        // Pulled, the card loses its device before its folder goes.
        QTest::newRow("card's device gone, its folder not yet") << "device" << oOut;
    }
    void backupHoldsItsCard()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString oName = QStringLiteral("RYX4-ID05-260614120000");
        const QString oSerial = QStringLiteral("/sys/block/mmcblk1/device/serial");
        // The recordings lie on mmcblk1p1, so the serial of mmcblk1 is the one that belongs to
        // their card. It is written before the backup starts.
        QVERIFY(m_poRoot->writeFile(oSerial, "0x5e6f7081\n"));
        addRecording(oName, 0, 5, g_oNOW.addDays(-1), 100);
        // The first card's file holds "A" and the second card's files hold "B", which shows at the
        // end where a copy came from.
        QVERIFY(m_poRoot->writeFile(g_oCARD + QLatin1Char('/') + oName + QStringLiteral("/global_timing.qlx3"), "A\n"));
        const QString oCard = m_poRoot->path(g_oCARD);
        // Changes the card in one of five ways. It runs in the copy's thread and therefore uses no
        // QVERIFY, whose return would only leave this lambda.
        const auto swap = [&] {
            if (change == QLatin1String("device")) {
                QDir(m_poRoot->path(QStringLiteral("/sys/block/mmcblk1"))).removeRecursively();
                return;
            }
            // The rename comes first in the condition, so the card's folder is moved aside in each
            // remaining case. Taken out, the change ends there; otherwise a new folder is made in
            // its place.
            if (!QDir().rename(oCard, m_poRoot->path(QStringLiteral("/card-a"))) || change == QLatin1String("out"))
                return;
            // The same folder and file names as on the first card, so a backup going by path alone
            // would carry on and mix the two.
            const QString oFolder = g_oCARD + QLatin1Char('/') + oName;
            m_poRoot->writeFile(oFolder + QStringLiteral("/configuration.qlx3"), "B\n");
            m_poRoot->writeFile(oFolder + QStringLiteral("/global_timing.qlx3"), "B\n");
            m_poRoot->writeFile(oFolder + QStringLiteral("/speed.qlx3"), "B\n");
            if (change == QLatin1String("serial"))
                m_poRoot->writeFile(oSerial, "0x11223344\n");
            else if (change == QLatin1String("noserial"))
                QFile::remove(m_poRoot->path(oSerial));
        };
        NTraces::CRecordingBackup* poBackup = NTraces::CRecordingBackup::instance();
        // True from the start when the card is left alone, so that swap() does not run in that
        // row.
        bool bSwapped = change.isEmpty();
        const QMetaObject::Connection oSwap = connect(
            poBackup, &NTraces::CRecordingBackup::evProgress, poBackup,
            [&](NTraces::CRecordingBackup::EStatus a_eStatus) {
                // After exactly one of the three files, so two are still to come from the changed
                // card. The flag keeps further progress signals at the same count from changing
                // the card again.
                if (!bSwapped && a_eStatus == NTraces::CRecordingBackup::Progress
                    && poBackup->count().m_iFilesDone == 1) {
                    bSwapped = true;
                    swap();
                }
            },
            Qt::DirectConnection);

        const QString oMessage = backUpFirstRecording();
        // The backup object outlives this test, and the slot refers to local variables by
        // reference. It is therefore disconnected before the first check that could return.
        disconnect(oSwap);
        QCOMPARE(oMessage, message);
        const QStringList oLeft = QDir(m_poRoot->path(g_oSTICK)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (change.isEmpty()) {
            QCOMPARE(oLeft, QStringList{oName});
            QCOMPARE(m_poRoot->readFile(g_oSTICK + QLatin1Char('/') + oName + QStringLiteral("/global_timing.qlx3")),
                     QByteArray("A\n"));
        } else {
            QCOMPARE(oLeft, QStringList());
        }
    }

    // The copy runs beside the GUI thread: onto a slow stick the event loop never waits on it.
    void backupKeepsTheScreenAlive()
    {
        const QString oName = QStringLiteral("RYX4-ID05-260614120000");
        // The file's size and the write rate are both 3 << 20, so the copy lasts long enough for a
        // blocked event loop to show as a gap.
        addRecording(oName, 0, 5, g_oNOW.addDays(-1), 3 << 20);
        const QString oStick = m_poRoot->path(g_oSTICK);
        NPlatform::CMediumFaults::setWriteRate(oStick, 3 << 20);
        CTraceDataPage oPage(nullptr);
        oPage.content()->listWidget->setCurrentRow(0);
        CBoxes oBoxes;
        CDestination oDestination(oStick);
        // Declared outside the block, because the probe ends with it while the value is checked
        // after the fault has been cleared.
        double dWaitedMs = 0.0;
        {
            // From the click to the message that the copy is whole.
            NBench::CGapProbe oProbe;
            // The click lies within the probe's life, so time spent in its handler counts as well.
            oPage.content()->poUiButtonBackup->click();
            NBench::runEventLoop(10000, [&] { return !oBoxes.m_oTexts.isEmpty(); });
            dWaitedMs = oProbe.longestWaitMs();
        }
        // Cleared before the checks, so that a failed one does not leave the stick slow for later
        // tests.
        NPlatform::CMediumFaults::clear();
        QCOMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("Backup successful: 2 File(s).")});
        // 50 ms is the longest wait allowed for the event loop over the whole backup; the measured
        // time is printed when it is exceeded.
        QVERIFY2(dWaitedMs < 50.0, qPrintable(QString::number(dWaitedMs)));
    }

private:
    // The first listed recording backed up to the stick through the page: the one box the backup ends with.
    QString backUpFirstRecording()
    {
        CTraceDataPage oPage(nullptr);
        oPage.content()->listWidget->setCurrentRow(0);
        CBoxes oBoxes;
        CDestination oDestination(m_poRoot->path(g_oSTICK));
        oPage.content()->poUiButtonBackup->click();
        // QTRY_COMPARE returns without a value when it fails, which a function returning a QString
        // does not allow; the lambda takes that return. It also keeps the page and both hooks
        // alive until the backup has ended.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(oBoxes.m_oTexts.size(), 1, 10000); }();
        // After a timeout there is no text; value(0) then gives an empty string where first()
        // would assert.
        return oBoxes.m_oTexts.value(0);
    }

    // A recording folder below the card: a header as the loggers write it and a speed file of a_iBytes bytes.
    QString addRecording(const QString& a_oName, int a_iKind, int a_iNode, const QDateTime& a_oStart, int a_iBytes)
    {
        const QString oFolder = g_oCARD + QLatin1Char('/') + a_oName;
        // The start is written as milliseconds since the epoch in hexadecimal, filled with zeros
        // to 12 digits: 1000 ms become 0000000003e8. The empty line at the end closes the header.
        const QByteArray oHeader = QStringLiteral("DateTime=%1\nDeviceType=%2\nDeviceId=%3\nNumberCylinder=1\nDataFormat=0\n\n")
                                       .arg(a_oStart.toMSecsSinceEpoch(), 12, 16, QLatin1Char('0'))
                                       .arg(a_iKind)
                                       .arg(a_iNode)
                                       .toLatin1();
        // The lambda takes the bare return of QVERIFY, which this function could not have. A
        // failure is recorded, but the function goes on.
        [&]() { QVERIFY(m_poRoot->writeFile(oFolder + QStringLiteral("/configuration.qlx3"), oHeader)); }();
        // With 0 bytes no speed file is made at all, so the folder holds the header alone.
        if (a_iBytes > 0)
            [&]() { QVERIFY(m_poRoot->writeFile(oFolder + QStringLiteral("/speed.qlx3"), QByteArray(a_iBytes, 'x'))); }();
        // The real path, which is what selectedPath() gives; the writing above went by the
        // platform path.
        return m_poRoot->path(oFolder);
    }

    // The device with the node id records, with logging switched on in the settings.
    void runningRecording(int a_iNode, const QDateTime& a_oStart)
    {
        // Running takes both parts: an attached device with logging on, and a recording start for
        // its node that matches the folder's header.
        NConfig::CDeviceInfo oDevice(NConfig::eDeviceType_RYX4);
        oDevice.m_u16NodeId = static_cast<TUint16>(a_iNode);
        oDevice.m_bLogging = true;
        NConfig::CSystemConfiguration::instance()->m_oAttachedDevices.append(oDevice);
        // Both values are captured by copy, because the page asks the source long after this
        // function has returned. For other nodes the invalid QDateTime means that nothing is being
        // recorded.
        CTraceDataPage::setRecordingStartSource([a_iNode, a_oStart](int a_iAsked) {
            return a_iAsked == a_iNode ? a_oStart : QDateTime();
        });
    }

    // Made anew by init() for each test and released by cleanup(), while the clock below stays for
    // the whole run.
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NPlatform::CManualClock> m_poClock;

private slots:
    void gallery_data() { NGallery::addLanguageRows(); }

    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        // Set before the page is made, so that its texts are built in the row's language.
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        addRecording(QStringLiteral("a"), 0, 5, g_oNOW.addDays(-1), 1536);
        addRecording(QStringLiteral("b"), 2, 40, g_oNOW.addDays(-3), 0);
        addRecording(QStringLiteral("c"), 11, 127, g_oNOW.addSecs(-60), 10);
        // 2 << 20 bytes give a size in M, so that the picture shows plain, K and M sizes together.
        addRecording(QStringLiteral("d"), 0, 12, g_oNOW.addDays(-40), 2 << 20);
        CTraceDataPage oPage(nullptr);
        oPage.resize(680, 480);
        oPage.show();
        // The picture is taken only once the window is on screen; processEvents() further down
        // lets the selection be painted as well.
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // Row 1 is the recording of a day ago, after the one of a minute ago. With a row selected
        // the picture shows the buttons enabled.
        oPage.content()->listWidget->setCurrentRow(1);
        QCoreApplication::processEvents();
        // The row's tag makes the file name unique, so the languages and the day and night
        // pictures do not overwrite one another.
        const QString oName = QStringLiteral("tracedatapage_") + (QString::fromLatin1(QTest::currentDataTag()));
        QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
        QUILLORIN_SAVE_GALLERY(&oPage, QUILLORIN_GALLERY_DIR, oName);
        // Night mode and language belong to the shared configuration, so they are set back to day
        // and code 44 for what runs next.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }

    void backupGallery_data() { NGallery::addLanguageRows(); }
    void backupGallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
        NConfig::CSystemConfiguration::instance()->setNightMode(night);
        {
            // The dialog is filled by hand, with no backup running, so each picture shows the same
            // state.
            NTraces::CBackupProgressDialog oDialog(nullptr, QStringLiteral("RYX4-ID05-260614120000"));
            NTraces::CRecordingBackup::TCount oCount;
            // 3 of 9 files and 121 of 300 MiB, about 40 percent, so that both counts stand
            // partway.
            oCount.m_iFiles = 9;
            oCount.m_iFilesDone = 3;
            oCount.m_iBytes = qint64(300) << 20;
            oCount.m_iBytesDone = qint64(121) << 20;
            oDialog.setCount(oCount);
            oDialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&oDialog));
            QCoreApplication::processEvents();
            const QString oName = QStringLiteral("backupprogress_") + QString::fromLatin1(QTest::currentDataTag());
            QDir().mkpath(QStringLiteral(QUILLORIN_GALLERY_DIR));
            QUILLORIN_SAVE_GALLERY(&oDialog, QUILLORIN_GALLERY_DIR, oName);
        }
        // Set back after the block has closed the dialog, so it is not translated or restyled once
        // more.
        NConfig::CSystemConfiguration::instance()->setNightMode(false);
        NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because a class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(CTestTraceDataPage)
#include "tst_tracedatapage.moc"
