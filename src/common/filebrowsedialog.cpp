/*
 * Shows the media folder as a tree and lets the user pick entries from it. The constructor builds
 * the window and scans the media once, storing each entry's real path in its item, so a medium
 * plugged in later does not appear. A click goes to onClickedFile, which asks accepts() whether
 * the entry fits the mode, then either writes its path into the disabled line edit and enables
 * Enter, or clears the one and disables the other. getPath reads that line edit, and newDir takes
 * its parent folder from it.
 */
#include "filebrowsedialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keyboard.h"
#include "common/messagebox.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace NCommon {

namespace {
// A panel path: it has to pass through NPlatform::path before QDir can use it.
const QString g_oMEDIA_DIR = QStringLiteral("/media");
}

namespace {
// Rows a gloved finger can pick one by one.
class CTouchRows : public QStyledItemDelegate
{
public:
    static constexpr int m_iROW_HEIGHT = 48;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The view uses uniform row heights, taking one row's height for the whole tree, so each row
    // has to answer with the touch height. A hint of 30 becomes 48, a hint of 60 stays 60.
    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        QSize oSize = QStyledItemDelegate::sizeHint(a_roOption, a_roIndex);
        oSize.setHeight(std::max(oSize.height(), m_iROW_HEIGHT));
        return oSize;
    }
};
} // namespace

// Passes media selection 0, with which fillTree leaves out the SD card entries.
CFileBrowseDialog::CFileBrowseDialog(const QString& a_oTitle, int a_iMode, const QString& a_oFilter)
    : CFileBrowseDialog(a_oTitle, a_iMode, 0, a_oFilter)
{
}

// When this returns the dialog is already visible and the tree filled; exec() adds the modal loop.
CFileBrowseDialog::CFileBrowseDialog(const QString& a_oTitle, int a_iMode, int a_iMediaSelection,
                                     const QString& a_oFilter)
    : QDialog(nullptr), m_iMode(a_iMode), m_iMediaSelection(a_iMediaSelection)
{
    initKeyboardIcons();
    // Expand arrows as large as a fingertip instead of the toolkit's small ones.
    setStyleSheet(keyboardStyleSheet(QStringLiteral(
        "QPushButton, QLabel, QLineEdit { font: 16pt; }\n"
        "QPushButton { min-width: 88px; min-height: 42px; }\n"
        "QTreeView::branch:closed:has-children { image: url(:/png/forward.svg); padding: 6px; }\n"
        "QTreeView::branch:open:has-children { image: url(:/png/down.svg); padding: 6px; }\n")));
    setupUi(this);
    // These hints leave a title bar without a close button. Changing the flags hides a visible
    // window, so this has to come before show().
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setWindowTitle(a_oTitle);

    m_oFileFilters = a_oFilter.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    m_oRootFilters << QStringLiteral("sda*") << QStringLiteral("mmcblk1p*");

    poTreeWidget->setUniformRowHeights(true);
    // The view does not take ownership of a delegate; the parent passed here deletes it.
    poTreeWidget->setItemDelegate(new CTouchRows(poTreeWidget));
    poTreeWidget->setIndentation(CTouchRows::m_iROW_HEIGHT);
    poTreeWidget->setAlternatingRowColors(true);
    poTreeWidget->setStyleSheet(QStringLiteral("font: 16pt;"));
    if (m_iMode == eMODE_FILES)
        poTreeWidget->setSelectionMode(QAbstractItemView::MultiSelection);

    // Both branches use cell (1, 1) of the same grid: the New Dir button here, the filter line
    // below.
    if (m_iMode == eMODE_DIRECTORY) {
        QPushButton* poNewDir = new QPushButton(QCoreApplication::translate("CFileBrowseDialog", "New Dir"), this);
        poNewDir->setObjectName(QStringLiteral("poPushButtonNewDir"));
        poNewDir->setFocusPolicy(Qt::NoFocus);
        poNewDir->setMinimumSize(96, 40);
        poGLayoutFile->addWidget(poNewDir, 1, 1);
        connect(poNewDir, &QPushButton::clicked, this, &CFileBrowseDialog::newDir);
        // Slots run in the order they were connected, so the timer is reset after newDir has
        // returned and its keyboard is closed.
        connect(poNewDir, &QPushButton::clicked, this, &CFileBrowseDialog::resetTimer);
    } else {
        QLabel* poTypeLabel = new QLabel(QCoreApplication::translate("CFileBrowseDialog", "File Type"), this);
        poTypeLabel->setObjectName(QStringLiteral("poLabelFileType"));
        poGLayoutFile->addWidget(poTypeLabel, 1, 0);
        QLineEdit* poFilterLine = new QLineEdit(a_oFilter, this);
        poFilterLine->setObjectName(QStringLiteral("poLineEditFileType"));
        poFilterLine->setEnabled(false);
        poFilterLine->setMinimumHeight(40);
        poGLayoutFile->addWidget(poFilterLine, 1, 1);
    }

    poLineEditFileName->setEnabled(false);
    poLineEditFileName->clear();
    poPushButtonEnter->setEnabled(false);

    connect(poTreeWidget, &QTreeWidget::itemClicked, this, &CFileBrowseDialog::onClickedFile);
    connect(poPushButtonEnter, &QPushButton::clicked, this, &CFileBrowseDialog::resetTimer);
    connect(poPushButtonCancel, &QPushButton::clicked, this, &CFileBrowseDialog::resetTimer);
    connect(poTreeWidget, &QTreeWidget::itemClicked, this, &CFileBrowseDialog::resetTimer);
    // Closing this way ends exec() with Rejected, so the caller sees a cancelled dialog.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &QDialog::close);

    show();
    // Depth 0 stands for the media folder itself. The mode and both filter lists must be set by
    // now, as the scan reads them.
    fillTree(poTreeWidget->invisibleRootItem(), NPlatform::path(g_oMEDIA_DIR), 0);
}

CFileBrowseDialog::~CFileBrowseDialog() = default;

int CFileBrowseDialog::exec()
{
    // Starts as Rejected, so a hook that answers without setting a result counts as a cancel.
    int iResult = QDialog::Rejected;
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

// Empty until an entry is accepted, and again after a refused click.
QString CFileBrowseDialog::getPath() const
{
    return poLineEditFileName->text();
}

// Reads the tree's selection, not the line edit. Refused entries are missing because onClickedFile
// deselects them.
QStringList CFileBrowseDialog::getSelectedFiles() const
{
    QStringList oFiles;
    const QList<QTreeWidgetItem*> oSelected = poTreeWidget->selectedItems();
    for (const QTreeWidgetItem* poItem : oSelected) {
        const QVariant oPath = poItem->data(0, Qt::UserRole);
        if (oPath.isValid())
            oFiles << oPath.toString();
    }
    return oFiles;
}

// Adds the entries of one folder and calls itself for subfolders while the depth is at most 5. The
// call at depth 6 still lists its folders but does not open them, which gives the medium and six
// levels below it. isDir() follows links, so this bound also ends a loop of links.
void CFileBrowseDialog::fillTree(QTreeWidgetItem* a_poParent, const QString& a_oFolder, int a_iDepth)
{
    QDir oDir(a_oFolder);
    QFileInfoList oEntries;
    if (a_iDepth == 0) {
        oDir.setNameFilters(m_oRootFilters);
        oEntries = NPlatform::CStoredFile::entryInfoList(oDir, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    } else if (m_iMode == eMODE_DIRECTORY) {
        oEntries = NPlatform::CStoredFile::entryInfoList(oDir, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    } else {
        oDir.setNameFilters(m_oFileFilters);
        // AllDirs exempts folders from the name filters; otherwise a filter like "*.txt" would
        // hide the folders that lead to the files.
        oEntries = NPlatform::CStoredFile::entryInfoList(oDir, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot,
                                                         QDir::Unsorted);
    }

    QTreeWidgetItem* poOnlyMedium = nullptr;
    int iMedia = 0;
    for (const QFileInfo& roEntry : oEntries) {
        const QString oName = roEntry.fileName();
        QString oLabel = oName;
        if (a_iDepth == 0) {
            // Partitions such as sda1 and sda2 get the same label; the path stored in the item
            // tells them apart.
            if (oName.startsWith(QLatin1String("sda"))) {
                oLabel = QCoreApplication::translate("CFileBrowseDialog", "USB-Stick");
            } else if (oName.startsWith(QLatin1String("mmcblk1p"))) {
                // Skipped before the count below, so one stick beside a hidden card is still the
                // only medium.
                if (m_iMediaSelection == 0 || m_iMediaSelection == 2)
                    continue;
                oLabel = QCoreApplication::translate("CFileBrowseDialog", "SD-Card");
            }
        }

        QTreeWidgetItem* poItem = new QTreeWidgetItem(QStringList(oLabel));
        poItem->setData(0, Qt::UserRole, roEntry.absoluteFilePath());
        a_poParent->addChild(poItem);
        if (roEntry.isDir() && a_iDepth <= m_iMAX_DEPTH)
            fillTree(poItem, roEntry.absoluteFilePath(), a_iDepth + 1);
        if (a_iDepth == 0) {
            ++iMedia;
            poOnlyMedium = poItem;
        }
    }

    // A single medium is treated as if clicked. When picking a folder or any entry, Enter is
    // usable at once; in the file modes accepts() refuses the folder and it is deselected again.
    if (a_iDepth == 0 && iMedia == 1) {
        poOnlyMedium->setSelected(true);
        poTreeWidget->setCurrentItem(poOnlyMedium);
        onClickedFile(poOnlyMedium, 0);
    }
}

// Except in eMODE_ANY, this checks the file system at the time of the click, so an entry that has
// vanished since the scan is refused. An unknown mode accepts nothing.
bool CFileBrowseDialog::accepts(const QString& a_oPath) const
{
    const QFileInfo oInfo(a_oPath);
    switch (m_iMode) {
    case eMODE_DIRECTORY:
        return oInfo.isDir();
    case eMODE_FILE:
    case eMODE_FILES:
        return oInfo.isFile();
    case eMODE_ANY:
        return true;
    default:
        return false;
    }
}

// fillTree and newDir call this directly too, so a choice made by code follows the same rules as a
// tap.
void CFileBrowseDialog::onClickedFile(QTreeWidgetItem* a_poItem, int a_iColumn)
{
    Q_UNUSED(a_iColumn)
    if (!a_poItem)
        return;
    const QVariant oPath = a_poItem->data(0, Qt::UserRole);
    if (!oPath.isValid())
        return;

    if (accepts(oPath.toString())) {
        poLineEditFileName->setText(oPath.toString());
        poPushButtonEnter->setEnabled(true);
    } else {
        poLineEditFileName->clear();
        poPushButtonEnter->setEnabled(false);
        a_poItem->setSelected(false);
    }
}

void CFileBrowseDialog::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

void CFileBrowseDialog::newDir()
{
    QTreeWidgetItem* poCurrent = poTreeWidget->currentItem();
    const QString oFolder = poLineEditFileName->text();
    // The item gives the place in the tree and the line edit the folder on disk; both are needed.
    // The text is empty after a refused click.
    if (!poCurrent || oFolder.isEmpty()) {
        CMessageBox::warning(QCoreApplication::translate("CFileBrowseDialog", "No root directory selected!"));
        return;
    }

    CKeyboard oKeyboard(nullptr, QString(), 12);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    const QString oName = oKeyboard.getText();
    // Also fails when the name is empty or already exists; the tree then stays as it was.
    if (!QDir(oFolder).mkdir(oName)) {
        CMessageBox::fileerror(QCoreApplication::translate("CFileBrowseDialog", "Error creating directory!"));
        return;
    }

    QTreeWidgetItem* poItem = new QTreeWidgetItem(QStringList(oName));
    poItem->setData(0, Qt::UserRole, oFolder + QDir::separator() + oName);
    poCurrent->insertChild(0, poItem);
    // The new folder becomes the choice, so pressing New Dir again creates the next one inside it.
    poTreeWidget->setCurrentItem(poItem);
    onClickedFile(poItem, 0);
}

} // namespace NCommon
