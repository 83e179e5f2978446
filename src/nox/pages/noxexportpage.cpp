/*
 * Lets the user browse the year folders of the card, pick a day or year file of one engine and
 * send it to a chosen folder as a raw copy, CSV or report. collectYears and collectFiles fill
 * m_Entries, fillList shows the visible part of it, and onItemActivated either opens a folder or
 * remembers the tapped file. The work itself runs in the shared CNoxDataCopy: a command asks for
 * the destination, connects the progress signal and then starts the job. onProgress follows the
 * job until Finished, Aborted or Failed ends the connection. List items hold indexes into
 * m_Entries, so a refill of the entries must be followed by fillList.
 */
#include "noxexportpage.h"

#include "noxdayfile.h"
#include "noxenginedata.h"
#include "noxtask.h"
#include "noxyearfile.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/filebrowsedialog.h"
#include "common/messagebox.h"
#include "common/selectdialog.h"
#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace NNOX {

namespace {

// Goes through NPlatform::path at both places that use it; the raw text is not opened directly.
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");
constexpr int g_iROW_HEIGHT = 48;
// Takes the top value of the 8-bit engine field, which leaves 0 to 254 for real engines.
constexpr uint8_t g_u8NO_ENGINE = 0xFF;

CNoxDataCopy* exportThread()
{
    return CNoxDataCopy::getInstance();
}

} // namespace

// Builds the list, the button row and the progress display, then shows the year folders. The
// engine is fixed for the life of the page and decides which files are shown.
CNoxExportPage::CNoxExportPage(int a_iEngine, QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_Engine(a_iEngine)
{
    setHeadline(tr("NOₓ Export"));
    setWhatsThis(tr("Data export to USB-Stick.", "WhatsThis"));
    setSubHeadline(CNOxTask::getInstance()->getEngineConfig(m_Engine).m_oName);

    m_Content = new QWidget(this);
    // Buttons a gloved finger hits; the chosen file stays readable on its highlight.
    m_Content->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; }\n"
                                            "QListWidget::item:selected { background: #20609c; color: white; }"));
    QHBoxLayout* poContentLayout = new QHBoxLayout(m_Content);
    poContentLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* poBox = new QGroupBox(m_Content);
    poContentLayout->addWidget(poBox);
    QVBoxLayout* poBoxLayout = new QVBoxLayout(poBox);

    m_List = new QListWidget(poBox);
    m_List->setViewMode(QListView::ListMode);
    // List mode by itself stacks the items from top to bottom without wrapping. Wrapping with a
    // left-to-right flow makes rows that continue on the next line when the width is used up.
    m_List->setMovement(QListView::Static);
    m_List->setWrapping(true);
    m_List->setFlow(QListView::LeftToRight);
    m_List->setSpacing(7);
    m_List->setContentsMargins(7, 7, 7, 7);
    // Without focus the list makes no item current on its own when the page is shown; only a tap opens a year.
    m_List->setFocusPolicy(Qt::NoFocus);
    m_List->setWhatsThis(
        tr("<p>Selection bar. The colors have the following meaning:</p><p><font color=blue><b>Blue</b></font> "
           "Selection of the calendar year.<br><font color=#778899><b>Normal</b></font> Values of one day.<br><font "
           "color=green><b>Green</b></font> Compressed values of one year.</p>",
           "WhatsThis"));
    // onItemActivated uses the buttons, the progress bar and the status label, which are created
    // further down, so nothing may make an item current before they exist. The signal reports a
    // change only: tapping the item that is already current does nothing.
    connect(m_List, &QListWidget::currentItemChanged, this, &CNoxExportPage::onItemActivated);
    connect(m_List, &QListWidget::currentItemChanged, this, &CNoxExportPage::resetTimer);
    poBoxLayout->addWidget(m_List, 1);

    QHBoxLayout* poButtons = new QHBoxLayout;
    // Each button starts disabled and is enabled by the handlers once its command makes sense. Qt
    // calls the slots in the order they were connected, so the command runs first, and the timer
    // is reset after it returns, including the time spent in its dialogs.
    const auto addButton = [this, poBox, poButtons](const QString& a_oText, const QString& a_oHelp,
                                                    void (CNoxExportPage::*a_pSlot)()) {
        QPushButton* poButton = new QPushButton(a_oText, poBox);
        poButton->setWhatsThis(a_oHelp);
        poButton->setFocusPolicy(Qt::NoFocus);
        poButton->setEnabled(false);
        connect(poButton, &QPushButton::clicked, this, a_pSlot);
        connect(poButton, &QPushButton::clicked, this, &CNoxExportPage::resetTimer);
        poButtons->addWidget(poButton);
        return poButton;
    };
    m_CopyButton = addButton(tr("Copy"), tr("Copies raw data to the USB stick.", "WhatsThis"),
                             &CNoxExportPage::onRawCopy);
    m_CsvButton = addButton(tr("CSV-Export"),
                            tr("Converts the raw data into CSV format and writes it to a USB stick.", "WhatsThis"),
                            &CNoxExportPage::onCsvExport);
    m_ReportButton = addButton(tr("Report"), tr("Generates the report for this calendar year.", "WhatsThis"),
                               &CNoxExportPage::onReport);
    // The button exists only if the level was Master when the page was built, which is why
    // onItemActivated and onDirUp test the pointer before using it.
    if (NAccess::CAccessLevel::getInstance()->getAccessLevel() >= NAccess::eMASTER)
        m_MoreButton = addButton(tr("More"), tr("More Commands", "WhatsThis"), &CNoxExportPage::onMore);
    m_UpButton = addButton(tr("Up"), tr("To the year selection", "WhatsThis"), &CNoxExportPage::onDirUp);
    m_AbortButton = addButton(tr("Abort"), tr("Aborts the current process.", "WhatsThis"), &CNoxExportPage::onAbort);
    poBoxLayout->addLayout(poButtons);

    m_ProgressBar = new QProgressBar(poBox);
    m_ProgressBar->setValue(0);
    poBoxLayout->addWidget(m_ProgressBar);
    m_StatusLabel = new QLabel(QStringLiteral("  ---  "), poBox);
    m_StatusLabel->setWordWrap(true);
    poBoxLayout->addWidget(m_StatusLabel);

    addPageWidget(m_Content);

    // One tick handler, however many reports the page starts.
    m_ProgressTimer.setInterval(500);
    m_ProgressTimer.setSingleShot(false);
    connect(&m_ProgressTimer, &QTimer::timeout, this, &CNoxExportPage::onProgressTimer);

    collectYears(NPlatform::path(g_oCARD));
    fillList();
}

// The entries are raw pointers owned by the page and are freed here. A running job is not stopped;
// Qt drops its connection to the page when the page is destroyed.
CNoxExportPage::~CNoxExportPage()
{
    m_ProgressTimer.stop();
    clearEntries();
}

// Year 2024, serial "AB/12.3" and engine 0 give "NOx-Bericht-2024-AB_12_3-1.pdf"; the engine is
// counted from 1 in the name.
QString CNoxExportPage::reportFileName(int a_iYear, const QString& a_oSerial, int a_iEngine)
{
    QString oSerial = a_oSerial;
    for (QChar& roChar : oSerial) {
        const ushort uCode = roChar.unicode();
        // Only ASCII letters, digits, '-' and '_' stay, so the serial cannot add a path separator.
        // A '%' is replaced as well, which matters below: the later arg() call would otherwise
        // take a "%1" inside the serial for its own placeholder.
        const bool bSafe = (uCode >= '0' && uCode <= '9') || (uCode >= 'A' && uCode <= 'Z')
                        || (uCode >= 'a' && uCode <= 'z') || uCode == '-' || uCode == '_';
        if (!bSafe)
            roChar = QLatin1Char('_');
    }
    return QStringLiteral("NOx-Bericht-%1-%2-%3").arg(a_iYear).arg(oSerial).arg(a_iEngine + 1)
         + QStringLiteral(".pdf");
}

// Frees the entries and drops the selection together, as an old index would point at a different
// entry or past the end. Pointers from selectedEntry() are invalid afterwards.
void CNoxExportPage::clearEntries()
{
    qDeleteAll(m_Entries);
    m_Entries.clear();
    m_SelectedIndex = -1;
}

bool CNoxExportPage::collectYears(const QString& a_oFolder)
{
    clearEntries();
    const QDir oFolder(a_oFolder);
    if (oFolder.exists()) {
        // The pattern admits any four characters, and the toInt check below then drops names such
        // as "lost". For four-digit names the order by name is also the order by year.
        const QFileInfoList oYears = NPlatform::CStoredFile::entryInfoList(
            oFolder, {QStringLiteral("????")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo& roYear : oYears) {
            bool bOk = false;
            roYear.fileName().toInt(&bOk, 10);
            if (!bOk)
                continue;
            TNoxFileEntry* poEntry = new TNoxFileEntry;
            poEntry->m_oPath = roYear.absoluteFilePath();
            poEntry->m_oText = roYear.fileName();
            poEntry->m_bFolder = true;
            m_Entries.append(poEntry);
        }
    }
    return !m_Entries.isEmpty();
}

// Replaces the entries with the data files of one year folder, for all engines and kinds;
// isEntryVisible does the narrowing later. A missing folder returns before the clearing and leaves
// the entries as they were.
bool CNoxExportPage::collectFiles(const QString& a_oFolder)
{
    if (!QFileInfo::exists(a_oFolder)) {
        qCritical() << "collectFiles" << a_oFolder;
        return false;
    }
    clearEntries();
    // By name, so that the days of an engine come in calendar order (the names carry the day number in hex).
    const QFileInfoList oFiles =
        NPlatform::CStoredFile::entryInfoList(QDir(a_oFolder), {QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    for (const QFileInfo& roFile : oFiles) {
        CNoxDateTime oDate;
        int iEngine = -1;
        int iKind = 0;
        if (!CDayWrite::parseFileName(roFile.absoluteFilePath(), &oDate, &iEngine, &iKind))
            continue;
        TNoxFileEntry* poEntry = new TNoxFileEntry;
        poEntry->m_oPath = roFile.absoluteFilePath();
        poEntry->m_oDate = oDate;
        // The range is checked before the cast because a plain cast would wrap: engine 256 would
        // become 0 and its file would turn up under engine 0. A number out of range becomes
        // g_u8NO_ENGINE instead.
        poEntry->m_u8Engine = (iEngine >= 0 && iEngine < g_u8NO_ENGINE) ? uint8_t(iEngine) : g_u8NO_ENGINE;
        // In the same way, kind 259 would wrap to 3 and pass for a year file. Kind 0 is neither 1
        // nor 3, so such an entry stays hidden.
        poEntry->m_u8Kind = (iKind >= 0 && iKind <= 0xFF) ? uint8_t(iKind) : 0;
        poEntry->m_oText = poEntry->m_u8Kind == 3 ? oDate.toYearString() : oDate.toDateString();
        m_Entries.append(poEntry);
    }
    return !m_Entries.isEmpty();
}

// Folders are always shown. A file has to start with "nox", belong to this page's engine and be of
// kind 1, a day, or kind 3, a year.
bool CNoxExportPage::isEntryVisible(const TNoxFileEntry& a_oEntry) const
{
    if (a_oEntry.m_bFolder)
        return true;
    const QString oBase = QFileInfo(a_oEntry.m_oPath).fileName().section(QLatin1Char('.'), 0, 0);
    return oBase.startsWith(QLatin1String("nox")) && int(a_oEntry.m_u8Engine) == m_Engine
        && (a_oEntry.m_u8Kind == 1 || a_oEntry.m_u8Kind == 3);
}

void CNoxExportPage::fillList()
{
    // If an item is current, clearing makes Qt emit currentItemChanged with a null current, so
    // onItemActivated can be entered again from inside this call.
    m_List->clear();
    const bool bNight = NConfig::CSystemConfiguration::instance()->isNightMode();
    // Lighter shades at night, so that the colours stay readable on the dark list.
    const QColor oFolderColor = bNight ? QColor(0x9f, 0xc5, 0xff) : QColor(Qt::blue);
    const QColor oYearColor = bNight ? QColor(0x66, 0xdd, 0x66) : QColor(0x00, 0x70, 0x00);
    const QFontMetrics oMetrics(m_List->font());
    for (int i = 0; i < m_Entries.size(); ++i) {
        const TNoxFileEntry& roEntry = *m_Entries.at(i);
        if (!isEntryVisible(roEntry))
            continue;
        QListWidgetItem* poItem = new QListWidgetItem(roEntry.m_oText);
        // The row in the list differs from the index in m_Entries as soon as an entry is hidden.
        // If entries 0 and 1 belong to another engine, the first visible row has to carry index 2.
        poItem->setData(Qt::UserRole, i);
        if (roEntry.m_bFolder)
            poItem->setForeground(oFolderColor);
        else if (roEntry.m_u8Kind == 3)
            poItem->setForeground(oYearColor);
        // The width is the text plus 24 pixels, but at least 96: a text of 60 pixels gives 96, one
        // of 80 gives 104. The height is fixed to suit a finger.
        poItem->setSizeHint(QSize(qMax(oMetrics.horizontalAdvance(roEntry.m_oText) + 24, 96), g_iROW_HEIGHT));
        m_List->addItem(poItem);
    }
}

// Returns null when nothing is selected, when the index is out of range or when the entry is a
// folder, so the copy and CSV commands can simply return. The page keeps ownership of the entry.
const TNoxFileEntry* CNoxExportPage::selectedEntry() const
{
    if (m_SelectedIndex < 0 || m_SelectedIndex >= m_Entries.size())
        return nullptr;
    const TNoxFileEntry* poEntry = m_Entries.at(m_SelectedIndex);
    return poEntry->m_bFolder ? nullptr : poEntry;
}

// Handles a tap on both levels: a folder replaces the list by its files and enables the commands
// for the whole year, a file only becomes the selection. Text, colour and bar of the previous job
// are reset first.
void CNoxExportPage::onItemActivated(QListWidgetItem* current, QListWidgetItem* previous)
{
    Q_UNUSED(previous)
    m_StatusLabel->setText(QString());
    m_StatusLabel->setStyleSheet(QString());
    m_ProgressBar->setValue(0);
    // Reached when the list is cleared while an item was current; without an item there is nothing
    // to copy or convert.
    if (!current) {
        m_CopyButton->setEnabled(false);
        m_CsvButton->setEnabled(false);
        return;
    }
    bool bOk = false;
    const int iIndex = current->data(Qt::UserRole).toInt(&bOk);
    if (bOk && iIndex >= 0 && iIndex < m_Entries.size()) {
        const TNoxFileEntry* poEntry = m_Entries.at(iIndex);
        if (poEntry->m_bFolder) {
            // The conversion needs no check, as collectYears takes only folders whose name is a
            // number.
            m_Year = poEntry->m_oText.toInt();
            // Copied: collecting the files deletes the entry.
            const QString oFolder = poEntry->m_oPath;
            collectFiles(oFolder);
            // Refilling the list deletes the tapped item, so current must not be used after this
            // call.
            fillList();
            m_SelectedIndex = -1;
            m_UpButton->setEnabled(true);
            m_ReportButton->setEnabled(true);
            if (m_MoreButton)
                m_MoreButton->setEnabled(true);
        } else {
            m_SelectedIndex = iIndex;
        }
    }
    m_CopyButton->setEnabled(true);
    m_CsvButton->setEnabled(true);
}

// Goes back to the year level. Setting m_Year to 0 makes onReport refuse until a year is opened
// again.
void CNoxExportPage::onDirUp()
{
    collectYears(NPlatform::path(g_oCARD));
    fillList();
    m_CopyButton->setEnabled(false);
    m_CsvButton->setEnabled(false);
    m_UpButton->setEnabled(false);
    m_ReportButton->setEnabled(false);
    if (m_MoreButton)
        m_MoreButton->setEnabled(false);
    m_StatusLabel->setText(QString());
    m_StatusLabel->setStyleSheet(QString());
    m_Year = 0;
}

// An empty result means that no destination was chosen; the callers stop on it without a message.
QString CNoxExportPage::askDestination()
{
    NCommon::CFileBrowseDialog oDialog(tr("Select destination directory"), 0, 0, QStringLiteral("*"));
    if (oDialog.exec() != 1)
        return QString();
    return oDialog.getPath();
}

void CNoxExportPage::connectProgress()
{
    // The queued connection runs onProgress in the page's own thread, whichever thread emits the
    // signal. The unique flag keeps a second start from adding a second connection, which would
    // deliver each status twice.
    connect(exportThread(), &CNoxDataCopy::ev_progress, this, &CNoxExportPage::onProgress,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void CNoxExportPage::disconnectProgress()
{
    disconnect(exportThread(), &CNoxDataCopy::ev_progress, this, &CNoxExportPage::onProgress);
}

void CNoxExportPage::onRawCopy()
{
    const TNoxFileEntry* poEntry = selectedEntry();
    if (!poEntry)
        return;
    // Copied before the dialog opens, because the entry belongs to m_Entries and is deleted by the
    // next clearEntries().
    const QString oSource = poEntry->m_oPath;
    const QString oFolder = askDestination();
    if (oFolder.isEmpty())
        return;
    // Connected before the start, so that the Started status cannot be missed.
    connectProgress();
    if (!exportThread()->startRawCopy(oSource, oFolder))
        qWarning() << "onRawCopy" << "refused" << oSource << oFolder;
}

void CNoxExportPage::onCsvExport()
{
    const TNoxFileEntry* poEntry = selectedEntry();
    if (!poEntry)
        return;
    // The whole entry is copied, as its kind, date and path are still needed after the dialog.
    const TNoxFileEntry oEntry = *poEntry;
    const QString oFolder = askDestination();
    if (oFolder.isEmpty())
        return;
    const QString oDate = oEntry.m_u8Kind == 1 ? oEntry.m_oDate.toFileDateString() : oEntry.m_oDate.toYearString();
    // The name joins engine, kind and date: engine 1 with a year file gives "nox13_" followed by
    // the year text. The engine counts from 0 here, while the report name counts from 1.
    const QString oCsv = oFolder + QDir::separator()
                       + QStringLiteral("nox%1%2_%3.csv").arg(oEntry.m_u8Engine).arg(oEntry.m_u8Kind).arg(oDate);
    bool bStarted = false;
    if (oEntry.m_u8Kind == 1) {
        connectProgress();
        bStarted = exportThread()->startDayCsv(unsigned(m_Engine), oEntry.m_oPath, oCsv);
    } else if (oEntry.m_u8Kind == 3) {
        connectProgress();
        bStarted = exportThread()->startYearCsv(unsigned(m_Engine), oEntry.m_oPath, oCsv);
    } else {
        // isEntryVisible lets only kinds 1 and 3 into the list, so this branch catches a new kind
        // that is made visible without a converter.
        qWarning() << "onCsvExport" << "?" << oEntry.m_u8Kind;
        return;
    }
    if (!bStarted)
        qWarning() << "onCsvExport" << "refused" << oEntry.m_oPath << oCsv;
}

// Needs an open year but no selected file. Missing operator data does not block the report; the
// user only has to agree to go on.
void CNoxExportPage::onReport()
{
    if (CNOxTask::getInstance()->getCarrierInfo().isEmpty()
        && !CMessageBox::question(tr("The operator data was not filled in completely.")))
        return;
    // Covers the 0 left by onDirUp and also numeric folder names such as "1999"; 2001 is the first
    // year accepted.
    if (m_Year <= 2000)
        return;
    const QString oFolder = askDestination();
    if (oFolder.isEmpty())
        return;
    QString oSerial;
    NConfig::CProcessHandler::getHWSerialNumber(oSerial);
    const QString oPdf = oFolder + QDir::separator() + reportFileName(m_Year, oSerial, m_Engine);
    connectProgress();
    m_ProgressTimer.start();
    if (!exportThread()->startReport(unsigned(m_Engine), m_Year, oPdf))
        qWarning() << "onReport" << "refused" << oPdf;
}

// Moves the bar by 3 on each tick and starts over near the end: 96, 99, then 102 % 100 = 2.
// QProgressBar ignores a value above its maximum, so with a smaller range the bar rests until the
// counter wraps.
void CNoxExportPage::onProgressTimer()
{
    m_TimerCount = (m_TimerCount + 3) % 100;
    m_ProgressBar->setValue(m_TimerCount);
}

void CNoxExportPage::onProgress(qlonglong value, NNOX::CNoxDataCopy::EStatus status)
{
    // The bar works with int, so a larger number is capped rather than wrapped: 3000000000 becomes
    // 2147483647 and -1 becomes 0.
    const int iValue = int(qBound<qlonglong>(0, value, std::numeric_limits<int>::max()));
    switch (status) {
    case CNoxDataCopy::Started:
        m_TimerCount = 0;
        m_ProgressBar->setValue(0);
        // For Started the value is the total that later Progress values are measured against. With
        // a total of 0 Qt shows its busy animation instead of a percentage.
        m_ProgressBar->setRange(0, iValue);
        m_StatusLabel->setText(QString());
        m_StatusLabel->setStyleSheet(QString());
        m_AbortButton->setEnabled(true);
        break;
    case CNoxDataCopy::Progress:
        m_ProgressBar->setValue(iValue);
        break;
    case CNoxDataCopy::Finished:
        // The maximum goes first because setValue ignores a value above it: with a range up to
        // 100, a final 120 would leave the bar where it was.
        m_ProgressBar->setMaximum(iValue);
        m_ProgressBar->setValue(iValue);
        disconnectProgress();
        m_StatusLabel->setText(exportThread()->getResultText());
        m_AbortButton->setEnabled(false);
        m_ProgressTimer.stop();
        break;
    case CNoxDataCopy::Aborted:
        disconnectProgress();
        showAborted();
        m_AbortButton->setEnabled(false);
        m_ProgressTimer.stop();
        break;
    case CNoxDataCopy::Failed:
        // The three closing states disconnect, disable Abort and stop the tick timer; the next
        // command connects again. A new closing state has to do the same, or the timer would go on
        // moving the bar.
        disconnectProgress();
        m_StatusLabel->setText(exportThread()->getResultText());
        // Black text on the warning colours, by night too.
        m_StatusLabel->setStyleSheet(QStringLiteral("background: #ff3333; color: black"));
        m_AbortButton->setEnabled(false);
        m_ProgressTimer.stop();
        break;
    default:
        break;
    }
}

// The connection stays in place here, so the closing status of the job still reaches onProgress,
// which then disconnects.
void CNoxExportPage::onAbort()
{
    m_ProgressTimer.stop();
    // Returns at once; the command confirms with Aborted, or ends as it was about to when it was past its work.
    exportThread()->stop();
    m_AbortButton->setEnabled(false);
    showAborted();
}

void CNoxExportPage::showAborted()
{
    m_StatusLabel->setText(tr("Aborted"));
    m_StatusLabel->setStyleSheet(QStringLiteral("background: #ff661a; color: black"));
}

void CNoxExportPage::onMore()
{
    NCommon::CSelectDialog oDialog(tr("Commands"), {tr("Delete Annual File")}, this);
    connect(&oDialog, &NCommon::CSelectDialog::Signal, this, &CNoxExportPage::onMoreItemClicked);
    oDialog.exec();
}

void CNoxExportPage::onMoreItemClicked(int item)
{
    if (item == 0)
        deleteAnnualFile();
    else if (item == 1)
        exportAll();
}

// The checks run from cheap to final: access level, existence of the file, the user's consent,
// then the removal. The More button is enabled by opening a year, which also sets m_Year.
void CNoxExportPage::deleteAnnualFile()
{
    // The page may have been opened by Master long ago; the deletion itself needs Master now.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eMASTER))
        return;
    CNoxDateTime oNewYear;
    // getFilePath takes a date, so the first of January stands for the year. The path is built
    // from year and engine and does not depend on the file selected in the list.
    oNewYear.set(m_Year, 1, 1);
    const QString oPath = CYearWrite::getFilePath(oNewYear, uint8_t(m_Engine));
    QFile oFile(oPath);
    if (!oFile.exists()) {
        m_StatusLabel->setText(tr("File not found."));
        m_StatusLabel->setStyleSheet(QStringLiteral("background: #ff7722; color: black"));
        return;
    }
    if (!CMessageBox::question(tr("Delete the annual file %1 of this engine?").arg(m_Year)))
        return;
    if (oFile.remove()) {
        m_StatusLabel->setText(tr("File removed. Please restart."));
        // Only a successful removal is logged, under this page's engine.
        NNoxLog::log(m_Engine, tr("Year file %1 removed.").arg(m_Year), 11);
    } else {
        m_StatusLabel->setText(tr("File not removed."));
        m_StatusLabel->setStyleSheet(QStringLiteral("background: #ff2211; color: black"));
    }
}

void CNoxExportPage::exportAll()
{
    if (m_Year <= 2000)
        return;
    const QString oFolder = askDestination();
    if (oFolder.isEmpty())
        return;
    QString oSerial;
    NConfig::CProcessHandler::getHWSerialNumber(oSerial);
    connectProgress();
    exportThread()->startAll(m_Engine, m_Year, oFolder + QDir::separator() + reportFileName(m_Year, oSerial, m_Engine));
}

// Connected to the list and to each button made by addButton; a control added in another way needs
// its own connection for its use to reset the timer.
void CNoxExportPage::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NNOX
