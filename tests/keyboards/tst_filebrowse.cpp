/*
 * Tests picking files and folders on removable media with CFileBrowseDialog and copying them with
 * CFileBackup. Media are imitated by folders below a CTestRoot that is renewed for each test, and
 * the dialog reports paths inside that root, so they are compared through real(). Most dialogs are
 * never executed: the tests read the tree right after construction and emit clicks by hand. Where
 * a call opens a modal dialog, onNextModal() must be armed beforehand, because the call returns
 * only after that dialog has closed. Message boxes are answered by a hook that keeps their texts.
 */
#include "access/level/accesslevel.h"
#include "common/filebackup.h"
#include "common/filebrowsedialog.h"
#include "common/keyboard.h"
#include "common/messagebox.h"
#include "keyboardsfixture.h"
#include "platform/paths.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using NCommon::CFileBackup;
using NCommon::CFileBrowseDialog;
using namespace NKeyboardsTest;

// The file browse dialog over a media tree below the test root, and the file backup.
class TestFileBrowse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mediaListing_data();
    void mediaListing();
    void oneMediumPreselected();
    void clickAcceptsByMode_data();
    void clickAcceptsByMode();
    void multiSelection();
    void depthLimit();
    void newDir();
    void accessResetCloses();

    void backupDefaults();
    void appendSourceName_data();
    void appendSourceName();
    void backupCounts();
    void backupPartial();
    void backupSingleFileAndMissing();
    void chooseTarget();

private:
    static QStringList labels(const QTreeWidgetItem* a_poParent);
    static QTreeWidgetItem* find(const QTreeWidget* a_poTree, const QString& a_oPath);
    // Turns a device path into its place below the test root. Usable only between init() and
    // cleanup(), as m_poRoot is null outside them.
    QString real(const QString& a_oPath) const { return m_poRoot->path(a_oPath); }

    QScopedPointer<CTestRoot> m_poRoot;
    // Texts of the message boxes shown during the current test, in order of appearance.
    QStringList m_oBoxes;
};

// Qt Test calls this before each test function and again for each data row, so neither media
// folders nor recorded texts carry over.
void TestFileBrowse::init()
{
    m_poRoot.reset(new CTestRoot());
    config();
    m_oBoxes.clear();
    // Records the text and ends the box with Ok, so a test can check the message afterwards
    // without having to operate the box.
    CMessageBox::setHook([this](QMessageBox& a_roBox) {
        m_oBoxes << a_roBox.text();
        a_roBox.done(QMessageBox::Ok);
        return true;
    });
}

void TestFileBrowse::cleanup()
{
    // The hook captures this test object, so it is taken out again before the test's data goes
    // away.
    CMessageBox::setHook(nullptr);
    m_poRoot.reset();
}

// Collects the direct children only and sorts them, so expectations do not depend on the order in
// the tree. Equal labels are kept, which lets two stick partitions show as two entries.
QStringList TestFileBrowse::labels(const QTreeWidgetItem* a_poParent)
{
    QStringList oLabels;
    for (int iIndex = 0; iIndex < a_poParent->childCount(); ++iIndex)
        oLabels << a_poParent->child(iIndex)->text(0);
    oLabels.sort();
    return oLabels;
}

// Searches the entire tree, collapsed branches included, for the item whose UserRole data in
// column 0 is the given path. The path must already have gone through real(); without a match the
// result is null.
QTreeWidgetItem* TestFileBrowse::find(const QTreeWidget* a_poTree, const QString& a_oPath)
{
    // The iterator accepts only a non-const tree, hence the cast; nothing is modified here.
    QTreeWidgetItemIterator oIt(const_cast<QTreeWidget*>(a_poTree));
    for (; *oIt; ++oIt)
        if ((*oIt)->data(0, Qt::UserRole).toString() == a_oPath)
            return *oIt;
    return nullptr;
}

void TestFileBrowse::mediaListing_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<int>("mediaSelection");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no media") << QStringList() << 0 << QStringList();
    // The third dialog argument decides about the SD card: only 1 lists it, while 0 and 2 leave it
    // out.
    QTest::newRow("SD card hidden with selection 0")
        << QStringList{"/media/sda1", "/media/mmcblk1p1"} << 0 << QStringList{"USB-Stick"};
    QTest::newRow("SD card hidden with selection 2")
        << QStringList{"/media/sda1", "/media/mmcblk1p1"} << 2 << QStringList{"USB-Stick"};
    QTest::newRow("SD card shown with selection 1")
        << QStringList{"/media/sda1", "/media/mmcblk1p1"} << 1 << QStringList{"SD-Card", "USB-Stick"};
    // Each partition is an entry of its own, though both carry the same label.
    QTest::newRow("two stick partitions")
        << QStringList{"/media/sda1", "/media/sda2"} << 0 << QStringList{"USB-Stick", "USB-Stick"};
    // Of these four folders only sda1 counts: even sdb1 is not taken as a medium.
    QTest::newRow("other names and hidden ones are not media")
        << QStringList{"/media/cdrom", "/media/.sda9", "/media/sdb1", "/media/sda1"} << 0
        << QStringList{"USB-Stick"};
}

void TestFileBrowse::mediaListing()
{
    QFETCH(QStringList, folders);
    QFETCH(int, mediaSelection);
    QFETCH(QStringList, expected);
    for (const QString& roFolder : folders)
        QVERIFY(m_poRoot->mkdir(roFolder));

    // The folders have to exist by now, since the checks below read the tree straight after
    // construction.
    CFileBrowseDialog oDialog(QStringLiteral("Select"), CFileBrowseDialog::eMODE_DIRECTORY, mediaSelection,
                              QStringLiteral("*"));
    QCOMPARE(labels(oDialog.poTreeWidget->invisibleRootItem()), expected);
    // A preselection only when exactly one medium is listed.
    QCOMPARE(oDialog.poPushButtonEnter->isEnabled(), expected.size() == 1);
    QCOMPARE(oDialog.getPath().isEmpty(), expected.size() != 1);
}

void TestFileBrowse::oneMediumPreselected()
{
    QVERIFY(m_poRoot->mkdir("/media/sda1/export"));
    // This constructor has no media selection argument; the title, mode and filter remain.
    CFileBrowseDialog oDialog(QStringLiteral("Select destination directory"), CFileBrowseDialog::eMODE_DIRECTORY,
                              QStringLiteral("*"));
    QCOMPARE(oDialog.windowTitle(), QStringLiteral("Select destination directory"));
    // The medium itself is preselected, not its subfolder "export". The path is the real one, and
    // unmap() leads back to the device path.
    QCOMPARE(oDialog.getPath(), real("/media/sda1"));
    QCOMPARE(NPlatform::CPaths::unmap(oDialog.getPath()), QStringLiteral("/media/sda1"));
    QVERIFY(oDialog.poPushButtonEnter->isEnabled());
    QVERIFY(!oDialog.poLineEditFileName->isEnabled());
    QVERIFY(oDialog.findChild<QPushButton*>("poPushButtonNewDir"));
    // The file type field exists only in the modes that show files.
    QVERIFY(!oDialog.findChild<QLineEdit*>("poLineEditFileType"));
}

// Rows give the mode as a number, the clicked path, and whether the click may select it. Choosing
// files with eMODE_FILES is covered by multiSelection().
void TestFileBrowse::clickAcceptsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("folder mode, folder") << 0 << "/media/sda1/cfg" << true;
    QTest::newRow("file mode, folder") << 1 << "/media/sda1/cfg" << false;
    QTest::newRow("file mode, file") << 1 << "/media/sda1/cfg/a.xml" << true;
    QTest::newRow("any mode, folder") << 2 << "/media/sda1/cfg" << true;
    QTest::newRow("any mode, file") << 2 << "/media/sda1/cfg/b.json" << true;
    QTest::newRow("files mode, folder") << 3 << "/media/sda1/cfg" << false;
    // An undefined mode still lists the file but accepts no click on it.
    QTest::newRow("unknown mode, file") << 7 << "/media/sda1/cfg/a.xml" << false;
}

void TestFileBrowse::clickAcceptsByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, clicked);
    QFETCH(bool, accepted);
    QVERIFY(m_poRoot->writeFile("/media/sda1/cfg/a.xml", "x"));
    QVERIFY(m_poRoot->writeFile("/media/sda1/cfg/b.json", "x"));
    QVERIFY(m_poRoot->writeFile("/media/sda1/cfg/c.txt", "x"));

    // The filter holds several patterns separated by semicolons; c.txt matches neither and must
    // not be listed.
    CFileBrowseDialog oDialog(QStringLiteral("Find"), mode, QStringLiteral("*.xml;*.json"));
    if (mode != CFileBrowseDialog::eMODE_DIRECTORY) {
        QCOMPARE(oDialog.findChild<QLineEdit*>("poLineEditFileType")->text(), QStringLiteral("*.xml;*.json"));
        QVERIFY(!find(oDialog.poTreeWidget, real("/media/sda1/cfg/c.txt")));
        QVERIFY(find(oDialog.poTreeWidget, real("/media/sda1/cfg/a.xml")));
    } else {
        QVERIFY(!find(oDialog.poTreeWidget, real("/media/sda1/cfg/a.xml"))); // folders only
    }

    QTreeWidgetItem* poItem = find(oDialog.poTreeWidget, real(clicked));
    QVERIFY(poItem);
    // Emitting itemClicked does not select anything by itself as a mouse click would, so the item
    // is selected first. Only then can the last check see a refused item being deselected.
    poItem->setSelected(true);
    emit oDialog.poTreeWidget->itemClicked(poItem, 0);
    // After a refused click there is no path at all, so Enter cannot confirm an earlier choice.
    QCOMPARE(oDialog.getPath(), accepted ? real(clicked) : QString());
    QCOMPARE(oDialog.poPushButtonEnter->isEnabled(), accepted);
    QCOMPARE(poItem->isSelected(), accepted);
}

void TestFileBrowse::multiSelection()
{
    QVERIFY(m_poRoot->writeFile("/media/sda1/a.xml", "x"));
    QVERIFY(m_poRoot->writeFile("/media/sda1/b.json", "x"));
    CFileBrowseDialog oDialog(QStringLiteral("Select all relevant configuration files:"),
                              CFileBrowseDialog::eMODE_FILES, QStringLiteral("*.xml;*.json"));
    QCOMPARE(oDialog.poTreeWidget->selectionMode(), QAbstractItemView::MultiSelection);
    // An item inside a collapsed branch has no visible rectangle, and the clicks below need one.
    oDialog.poTreeWidget->expandAll();
    // Drops a preselection of the single medium, which would otherwise be counted among the
    // selected files.
    oDialog.poTreeWidget->clearSelection();
    for (const QString& roFile : {QStringLiteral("/media/sda1/a.xml"), QStringLiteral("/media/sda1/b.json")}) {
        QTreeWidgetItem* poItem = find(oDialog.poTreeWidget, real(roFile));
        const QRect oRect = oDialog.poTreeWidget->visualItemRect(poItem);
        // Real mouse events are used here because the view itself must add each item to the
        // multiple selection.
        QTest::mouseClick(oDialog.poTreeWidget->viewport(), Qt::LeftButton, {}, oRect.center());
    }
    QStringList oSelected = oDialog.getSelectedFiles();
    oSelected.sort();
    QCOMPARE(oSelected, (QStringList{real("/media/sda1/a.xml"), real("/media/sda1/b.json")}));
    // With several files selected, getPath() names the one clicked last.
    QCOMPARE(oDialog.getPath(), real("/media/sda1/b.json"));
}

void TestFileBrowse::depthLimit()
{
    // Folder 7 exists on disk but lies one level too deep: the medium is the root and folder 6 the
    // sixth level below it.
    QVERIFY(m_poRoot->mkdir("/media/sda1/1/2/3/4/5/6/7"));
    CFileBrowseDialog oDialog(QStringLiteral("Select"), CFileBrowseDialog::eMODE_DIRECTORY, QStringLiteral("*"));
    QVERIFY(find(oDialog.poTreeWidget, real("/media/sda1/1/2/3/4/5/6")));   // six levels below the root
    QTreeWidgetItem* poDeepest = find(oDialog.poTreeWidget, real("/media/sda1/1/2/3/4/5/6"));
    QCOMPARE(poDeepest->childCount(), 0);                                       // shown without content
    QVERIFY(!find(oDialog.poTreeWidget, real("/media/sda1/1/2/3/4/5/6/7")));
}

void TestFileBrowse::newDir()
{
    QVERIFY(m_poRoot->mkdir("/media/sda1/Old"));
    // The second medium prevents a preselection, which the first click on the button depends on.
    QVERIFY(m_poRoot->mkdir("/media/sda2"));
    CFileBrowseDialog oDialog(QStringLiteral("Select"), CFileBrowseDialog::eMODE_DIRECTORY, QStringLiteral("*"));
    QPushButton* poNewDir = oDialog.findChild<QPushButton*>("poPushButtonNewDir");

    // Two media: nothing selected yet.
    poNewDir->click();
    QCOMPARE(m_oBoxes, QStringList{"No root directory selected!"});

    QTreeWidgetItem* poStick = find(oDialog.poTreeWidget, real("/media/sda1"));
    oDialog.poTreeWidget->setCurrentItem(poStick);
    // setCurrentItem() does not emit itemClicked, so the signal is sent by hand to make the dialog
    // take over the path.
    emit oDialog.poTreeWidget->itemClicked(poStick, 0);

    // Cancelled keyboard: nothing made.
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnCharN", "btnCancel"}); });
    poNewDir->click();
    // The one child is "Old"; the typed N was discarded with the cancelled keyboard.
    QCOMPARE(poStick->childCount(), 1);

    // The keys N, E, W produce "New": the keyboard starts with a capital and continues in lower
    // case.
    onNextModal([](QDialog* a_poDialog) {
        QCOMPARE(a_poDialog->metaObject()->className(), "NCommon::CKeyboard");
        press(a_poDialog, {"btnCharN", "btnCharE", "btnCharW", "btnAccept"});
    });
    poNewDir->click();
    QVERIFY(QFileInfo(real("/media/sda1/New")).isDir());
    QCOMPARE(poStick->childCount(), 2);
    // The new folder stands before "Old" and becomes the current item, so its path can be
    // confirmed at once.
    QCOMPARE(poStick->child(0)->text(0), QStringLiteral("New"));
    QCOMPARE(oDialog.poTreeWidget->currentItem(), poStick->child(0));
    QCOMPARE(oDialog.getPath(), real("/media/sda1/New"));

    // A name that exists already.
    oDialog.poTreeWidget->setCurrentItem(poStick);
    // The stick has to be chosen again because "New" is current now; inside it a folder "Old"
    // would not clash with anything.
    emit oDialog.poTreeWidget->itemClicked(poStick, 0);
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"btnCharO", "btnCharL", "btnCharD", "btnAccept"}); });
    poNewDir->click();
    // Only the last text is compared, as the message about the missing root directory is still
    // first in the list.
    QCOMPARE(m_oBoxes.last(), QStringLiteral("Error creating directory!"));
    QCOMPARE(poStick->childCount(), 2);
}

void TestFileBrowse::accessResetCloses()
{
    QVERIFY(m_poRoot->mkdir("/media/sda1"));
    CFileBrowseDialog oDialog(QStringLiteral("Select"), CFileBrowseDialog::eMODE_DIRECTORY, QStringLiteral("*"));
    // Runs inside exec(), once the dialog is up. The action does not close the dialog itself, so
    // the Rejected result comes from its reaction to the reset signal.
    onNextModal([](QDialog*) { emit NAccess::CAccessLevel::getInstance()->evAccessLevelReset(); });
    QCOMPARE(oDialog.exec(), int(QDialog::Rejected));
}

void TestFileBrowse::backupDefaults()
{
    // Braces are needed: with round brackets this line would declare a function instead of an
    // object. Empty paths are replaced by /media on both sides.
    CFileBackup oBackup{QString(), QString()};
    QCOMPARE(oBackup.source(), QStringLiteral("/media"));
    QCOMPARE(oBackup.target(), QStringLiteral("/media"));
}

// Only an existing folder extends the target by its name, as the first two rows show; a file or a
// missing source leaves it alone.
void TestFileBrowse::appendSourceName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("folder") << "/media/mmcblk1p1/rec/R" << "/media/sda1/T/R";
    // Behind the final slash the name is empty, so just the slash is added to the target.
    QTest::newRow("folder ending in slash") << "/media/mmcblk1p1/rec/R/" << "/media/sda1/T/";
    QTest::newRow("file leaves target") << "/media/mmcblk1p1/rec/R/data.bin" << "/media/sda1/T";
    QTest::newRow("missing source leaves target") << "/media/mmcblk1p1/none" << "/media/sda1/T";
}

void TestFileBrowse::appendSourceName()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    // Creating this one file also creates the folder R, which serves as source in the first two
    // rows.
    QVERIFY(m_poRoot->writeFile("/media/mmcblk1p1/rec/R/data.bin", "x"));
    CFileBackup oBackup(source, QStringLiteral("/media/sda1/T"));
    oBackup.appendSourceName();
    QCOMPARE(oBackup.target(), target);
}

void TestFileBrowse::backupCounts()
{
    // Each file contains its own path, so reading a copy back shows that it came from the right
    // source. Three files lie in R and two in its subfolder.
    for (const char* pcFile : {"/media/mmcblk1p1/rec/R/a", "/media/mmcblk1p1/rec/R/b", "/media/mmcblk1p1/rec/R/c",
                               "/media/mmcblk1p1/rec/R/sub/d", "/media/mmcblk1p1/rec/R/sub/e"})
        QVERIFY(m_poRoot->writeFile(pcFile, QByteArray(pcFile)));
    QVERIFY(m_poRoot->mkdir("/media/sda1/T"));

    CFileBackup oBackup(QStringLiteral("/media/mmcblk1p1/rec/R"), QStringLiteral("/media/sda1/T"));
    // The target becomes T/R, which does not exist yet; copy() has to create it.
    oBackup.appendSourceName();
    // Files are counted and folders are not: 3 + 2 = 5, without "sub".
    QCOMPARE(oBackup.copy(), 5);
    QCOMPARE(m_poRoot->readFile("/media/sda1/T/R/sub/e"), QByteArray("/media/mmcblk1p1/rec/R/sub/e"));

    // A second backup replaces the copies.
    QVERIFY(m_poRoot->writeFile("/media/mmcblk1p1/rec/R/a", "new"));
    // Replaced files count like new ones, so the result is again 5.
    QCOMPARE(oBackup.copy(), 5);
    QCOMPARE(m_poRoot->readFile("/media/sda1/T/R/a"), QByteArray("new"));
}

void TestFileBrowse::backupPartial()
{
    for (const char* pcFile : {"/media/mmcblk1p1/R/a", "/media/mmcblk1p1/R/b", "/media/mmcblk1p1/R/sub/c"})
        QVERIFY(m_poRoot->writeFile(pcFile, "x"));
    // A folder where a file's copy belongs cannot be replaced: that file is not counted, the walk goes on.
    QVERIFY(m_poRoot->mkdir("/media/sda1/R/b/keep"));

    // The target names the folder R directly, so appendSourceName() is not called. The folder "b"
    // there is not even empty, so it cannot simply be removed to make room.
    CFileBackup oBackup(QStringLiteral("/media/mmcblk1p1/R"), QStringLiteral("/media/sda1/R"));
    // a and sub/c are copied, b is not. The caller notices a partial backup only by a number lower
    // than expected.
    QCOMPARE(oBackup.copy(), 2);
    QVERIFY(QFileInfo(real("/media/sda1/R/sub/c")).isFile());

    // A target inside the source is refused instead of copying the tree into itself.
    CFileBackup oInside(QStringLiteral("/media/mmcblk1p1/R"), QStringLiteral("/media/mmcblk1p1/R/sub"));
    // Changes the target to R/sub/R, a folder below the source that must not come into being.
    oInside.appendSourceName();
    QCOMPARE(oInside.copy(), 0);
    QVERIFY(!QFileInfo::exists(real("/media/mmcblk1p1/R/sub/R")));

    // Backing up onto itself never removes the source.
    CFileBackup oSame(QStringLiteral("/media/mmcblk1p1/R/a"), QStringLiteral("/media/mmcblk1p1/R"));
    // A single file goes into the target folder under its own name, so here source and destination
    // are both R/a. Removing the old copy first would destroy the only one.
    QCOMPARE(oSame.copy(), 0);
    QCOMPARE(m_poRoot->readFile("/media/mmcblk1p1/R/a"), QByteArray("x"));
}

void TestFileBrowse::backupSingleFileAndMissing()
{
    QVERIFY(m_poRoot->writeFile("/media/mmcblk1p1/one.csv", "1;2"));
    QVERIFY(m_poRoot->mkdir("/media/sda1"));
    CFileBackup oFile(QStringLiteral("/media/mmcblk1p1/one.csv"), QStringLiteral("/media/sda1"));
    // No appendSourceName() is needed for a file: the target is the folder, and one.csv keeps its
    // name in it.
    QCOMPARE(oFile.copy(), 1);
    QCOMPARE(m_poRoot->readFile("/media/sda1/one.csv"), QByteArray("1;2"));

    CFileBackup oMissing(QStringLiteral("/media/mmcblk1p1/none"), QStringLiteral("/media/sda1"));
    QCOMPARE(oMissing.copy(), 0);
    CFileBackup oNoTarget(QStringLiteral("/media/mmcblk1p1/one.csv"), QStringLiteral("/media/sdz9"));
    // A missing medium is not created as a folder; the result is 0, the same as for a missing
    // source.
    QCOMPARE(oNoTarget.copy(), 0);
}

void TestFileBrowse::chooseTarget()
{
    QVERIFY(m_poRoot->mkdir("/media/sda1"));
    // The empty target starts as /media, which the cancelled dialog below must leave unchanged.
    CFileBackup oBackup(QStringLiteral("/media/mmcblk1p1/R"), QString());

    onNextModal([](QDialog* a_poDialog) {
        QCOMPARE(a_poDialog->windowTitle(), QStringLiteral("Select destination directory"));
        press(a_poDialog, {"poPushButtonCancel"});
    });
    QVERIFY(!oBackup.chooseTarget());
    QCOMPARE(oBackup.target(), QStringLiteral("/media"));

    // Enter can be pressed without choosing anything because the only medium is preselected.
    onNextModal([](QDialog* a_poDialog) { press(a_poDialog, {"poPushButtonEnter"}); });
    QVERIFY(oBackup.chooseTarget());
    // The chosen target is the real path from the dialog, unlike paths given to the constructor,
    // which are device paths in these tests.
    QCOMPARE(oBackup.target(), real("/media/sda1"));
}

// Widgets need a QApplication, which this macro sets up, unlike the variant without a GUI.
QTEST_MAIN(TestFileBrowse)
#include "tst_filebrowse.moc"
