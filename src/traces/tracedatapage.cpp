/*
 * Shows the logger's recordings as a filtered, sorted list and lets the user plot, delete or back
 * them up. scanRecordings reads the folders into m_oRecords, and updateList turns the records that
 * pass the filters into rows. A row carries its record's index, not a copy, so after a change in
 * the order or number of records the list must be rebuilt before it is used again. Whether a
 * recording is still being written is asked of an installed callback. A backup runs in the
 * CRecordingBackup worker; its signals come back queued and drive the progress dialog.
 */
#include "tracedatapage.h"

#include "backupprogressdialog.h"

#include "access/level/accesslevel.h"
#include "common/filebackup.h"
#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "communication/logger/logreader.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace NTraces {

using NCommunication::NLogger::CLoggerBase;
using NCommunication::NLogger::CLogReader;

namespace {

// Kept inside a function so that it is built at first use, whatever order static objects are made
// in; pages share this one callback.
CTraceDataPage::TRecordingStart& recordingStartSource()
{
    static CTraceDataPage::TRecordingStart s_oSource;
    return s_oSource;
}

} // namespace

// Until a callback is set, isBeingWritten answers no for every recording.
void CTraceDataPage::setRecordingStartSource(const TRecordingStart& a_roSource)
{
    recordingStartSource() = a_roSource;
}

CTraceDataPage::CTraceDataPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_NONE), m_poContent(nullptr)
{
    CShowStatus_X::showWaitCursor();
    m_poContent = new CWidgetTraceData(this);
    addPageWidget(m_poContent);
    setHeadline(tr("Recorded Files"));

    // The panel's style sheet sets one font and small button sizes for every widget; this page's own sizes win.
    // Filters are fingertip-sized (48 px) so a gloved hand picks the one it aims at.
    m_poContent->setStyleSheet(QStringLiteral("QPushButton { font: 20pt; min-width: 130px; min-height: 48px; }\n"
                                              "QComboBox { font: 18pt; min-height: 48px; }\n"
                                              "QComboBox QAbstractItemView { font: 18pt; }\n"
                                              "QComboBox QAbstractItemView::item { min-height: 48px; }\n"
                                              "QListWidget, QLabel#header { font: 12pt \"DejaVu Sans Mono\"; }\n"));
    const QFont oMono(QStringLiteral("DejaVu Sans Mono"), 12);
    m_poContent->listWidget->setFont(oMono);
    m_poContent->header->setFont(oMono);
    m_poContent->listWidget->setAlternatingRowColors(true);
    m_poContent->listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are laid out ten at a time between events, so a long list does not hold up the page.
    m_poContent->listWidget->setLayoutMode(QListView::Batched);
    m_poContent->listWidget->setBatchSize(10);
    if (NConfig::CSystemConfiguration::instance()->isNightMode())
        m_poContent->listWidget->setStyleSheet(QStringLiteral("alternate-background-color: rgb(80,80,80)"));

    // The headings line up with recordText by character count in a fixed-width font: 10 for the
    // device, 4 for the id, 2 blanks, so the date starts at offset 16 in both. A change of width
    // there needs one here, in the translations too.
    m_poContent->header->setText(tr(" Device     ID  Date       Time          Size  Logging"));
    const QString oUp = QString(QChar(0x21C8));
    const QString oDown = QString(QChar(0x21CA));
    // The entry's position is stored as the selection and compared with the eDATE_ values, so the
    // order here must match them. A comma in a translation would split an entry in two.
    m_poContent->poCB_Date->addItems(
        tr("All dates,%1 Last 7 days,%1 Last 14 days,%1 Last 31 days,%2 Older than a year")
            .arg(oUp, oDown)
            .split(QLatin1Char(',')));
    m_poContent->poCB_Size->addItems(tr("All sizes,%2 >= 400 Bytes,%1 < 400 Bytes").arg(oUp, oDown).split(QLatin1Char(',')));
    // The four filters share the width of the panel: the panel's sheet makes every list at least 6 em wide, which
    // four of them beside each other do not have.
    for (QComboBox* poFilter : {m_poContent->poCB_Device, m_poContent->poCB_Id, m_poContent->poCB_Date,
                                m_poContent->poCB_Size}) {
        poFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        poFilter->setMinimumContentsLength(9);
        poFilter->setStyleSheet(QStringLiteral("QComboBox { min-width: 4em; font: 15pt; }"));
    }

    // Also connects the filter boxes, through fillBoxes; the date and size boxes are filled
    // before, so their first entries do not set off a filter.
    scanRecordings(CLoggerBase::m_oParentDirName, CLoggerBase::m_oCONFIGURATION_FILE_NAME);

    m_poContent->poUiButtonBackup->setEnabled(false);
    m_poContent->poUiButtonDelete->setEnabled(false);
    m_poContent->poUiButtonPlot->setEnabled(false);
    connect(m_poContent->listWidget, &QListWidget::currentItemChanged, this, &CTraceDataPage::onItemActivated);
    connect(m_poContent->poUiButtonPlot, &QPushButton::clicked, this, &CTraceDataPage::onPlot);
    connect(m_poContent->poUiButtonDelete, &QPushButton::clicked, this, &CTraceDataPage::onSecureDelete);
    connect(m_poContent->poUiButtonDeleteAll, &QPushButton::clicked, this, &CTraceDataPage::onSecureDeleteAll);
    connect(m_poContent->poUiButtonBackup, &QPushButton::clicked, this, &CTraceDataPage::onSecureBackup);
    CShowStatus_X::restoreCursor();
}

// A backup under way is not waited for: it is asked to stop and removes its part copy itself.
CTraceDataPage::~CTraceDataPage()
{
    // The pointer is set only between this page's own start and that backup's end, so a backup
    // started elsewhere is not cancelled.
    if (m_poBackupDialog)
        CRecordingBackup::instance()->cancel();
}

// The same signal and slot pairs have to stand in both branches: one missing from the disconnect
// would be connected again on each scan, and its slot would run several times for one choice.
void CTraceDataPage::connectBoxes(bool a_bConnect)
{
    using TIndexSignal = void (QComboBox::*)(int);
    const TIndexSignal pSignal = &QComboBox::currentIndexChanged;
    if (a_bConnect) {
        connect(m_poContent->poCB_Device, pSignal, this, &CTraceDataPage::onFilterType);
        connect(m_poContent->poCB_Id, pSignal, this, &CTraceDataPage::onFilterId);
        connect(m_poContent->poCB_Date, pSignal, this, &CTraceDataPage::onFilterDate);
        connect(m_poContent->poCB_Size, pSignal, this, &CTraceDataPage::onFilterSize);
    } else {
        disconnect(m_poContent->poCB_Device, pSignal, this, &CTraceDataPage::onFilterType);
        disconnect(m_poContent->poCB_Id, pSignal, this, &CTraceDataPage::onFilterId);
        disconnect(m_poContent->poCB_Date, pSignal, this, &CTraceDataPage::onFilterDate);
        disconnect(m_poContent->poCB_Size, pSignal, this, &CTraceDataPage::onFilterSize);
    }
}

// Rebuilds the records from the folders below a_oParent. When that folder does not exist the
// records in memory stay as they were, and only the boxes and the list are made anew.
void CTraceDataPage::scanRecordings(const QString& a_oParent, const QString& a_oHeaderName)
{
    const QString oParent = NPlatform::path(a_oParent);
    const QDir oParentDir(oParent);
    if (oParentDir.exists()) {
        m_oRecords.clear();
        m_oDeviceTypes.clear();
        m_oNodeIds.clear();
        // Links are not followed: a deletion must stay inside the card.
        const QFileInfoList oFolders = NPlatform::CStoredFile::entryInfoList(
            oParentDir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
        for (const QFileInfo& roFolder : oFolders) {
            const QDir oFolder(roFolder.absoluteFilePath());
            const QFileInfoList oHeaders =
                NPlatform::CStoredFile::entryInfoList(oFolder, {a_oHeaderName}, QDir::Files, QDir::Unsorted);
            if (oHeaders.size() != 1)
                continue;
            qint64 iSize = 0;
            const QFileInfoList oFiles = NPlatform::CStoredFile::entryInfoList(
                oFolder, {QStringLiteral("*") + CLoggerBase::fileExtension()}, QDir::Files, QDir::Unsorted);
            for (const QFileInfo& roFile : oFiles)
                iSize += roFile.size();
            // The header's size is taken off the sum: 1000 bytes in all with a header of 300 are
            // listed as 700. A negative rest leaves the folder out.
            iSize -= oHeaders.first().size();
            if (iSize >= 0)
                addRecord(oHeaders.first(), iSize);
        }
    }
    fillBoxes();
    markRecordingsBeingWritten();
    std::sort(m_oRecords.begin(), m_oRecords.end(), &CTraceDataPage::sortDateDown);
    updateList();
}

void CTraceDataPage::addRecord(const QFileInfo& a_roHeader, qint64 a_i64Size)
{
    const CLogReader oReader(a_roHeader.absolutePath());
    if (!oReader.isValid())
        return;
    const int iKind = oReader.getDeviceType();
    // Held as int so that the range check sees the full number: an id of 261 stored in 8 bits
    // would become 5 and pass.
    const int iNode = oReader.getDeviceId();
    // The node id is checked as written, before it is stored in 8 bits.
    if (iKind < 0 || iKind > NCommunication::NLogger::eLOG_KDX || iNode < 1 || iNode > 127)
        return;
    CRecordData oRecord;
    oRecord.m_oPath = a_roHeader.absolutePath();
    oRecord.m_eDeviceType = iKind;
    oRecord.m_u8NodeId = static_cast<TUint8>(iNode);
    oRecord.m_i64Size = a_i64Size;
    oRecord.m_oStart = QDateTime::fromMSecsSinceEpoch(oReader.getDateTime());
    oRecord.m_bLogging = false;
    if (!m_oDeviceTypes.contains(iKind))
        m_oDeviceTypes.append(iKind);
    if (!m_oNodeIds.contains(iNode))
        m_oNodeIds.append(iNode);
    m_oRecords.append(oRecord);
}

void CTraceDataPage::fillBoxes()
{
    // Clearing and filling change the current index, which would call the filter slots with lists
    // half made.
    connectBoxes(false);
    std::sort(m_oDeviceTypes.begin(), m_oDeviceTypes.end());
    std::sort(m_oNodeIds.begin(), m_oNodeIds.end());

    m_poContent->poCB_Device->clear();
    m_poContent->poCB_Device->addItem(tr("All Devices"));
    for (int iKind : qAsConst(m_oDeviceTypes))
        m_poContent->poCB_Device->addItem(CLoggerBase::logTypeName(iKind));
    // -1 stands for all; the box shows its first entry again, so the filter is reset with it.
    // Record types are 0 or more and ids 1 or more, so neither can equal it.
    m_iTypeFilter = -1;

    m_poContent->poCB_Id->clear();
    m_poContent->poCB_Id->addItem(tr("All Nodes"));
    for (int iNode : qAsConst(m_oNodeIds))
        m_poContent->poCB_Id->addItem(QStringLiteral("Id:%1").arg(iNode, 4, 10, QLatin1Char(' ')));
    m_iIdFilter = -1;
    connectBoxes(true);
}

bool CTraceDataPage::isBeingWritten(const CRecordData& a_roRecord)
{
    const TRecordingStart& roSource = recordingStartSource();
    if (!roSource)
        return false;
    // The node's older recordings differ from the current one in their start, compared to the
    // millisecond. An invalid time matches nothing.
    const QDateTime oStart = roSource(a_roRecord.m_u8NodeId);
    return oStart.isValid() && oStart.toMSecsSinceEpoch() == a_roRecord.m_oStart.toMSecsSinceEpoch();
}

// Whatever the settings say: a device that records now is writing into its folder.
void CTraceDataPage::markRecordingsBeingWritten()
{
    for (CRecordData& roRecord : m_oRecords)
        roRecord.m_bLogging = isBeingWritten(roRecord);
}

bool CTraceDataPage::passesFilter(const CRecordData& a_roRecord) const
{
    if (m_iTypeFilter != -1 && m_iTypeFilter != a_roRecord.m_eDeviceType)
        return false;
    if (m_iIdFilter != -1 && m_iIdFilter != a_roRecord.m_u8NodeId)
        return false;
    const QDateTime oNow = NPlatform::currentClock().currentDateTime();
    switch (m_iDateSelection) {
    // The limits count back from the present moment, not from midnight, and a start exactly on one
    // passes: at noon on the 10th, seven days reach to noon on the 3rd.
    case eDATE_LAST_7_DAYS:
        if (a_roRecord.m_oStart < oNow.addDays(-7))
            return false;
        break;
    case eDATE_LAST_14_DAYS:
        if (a_roRecord.m_oStart < oNow.addDays(-14))
            return false;
        break;
    case eDATE_LAST_31_DAYS:
        if (a_roRecord.m_oStart < oNow.addDays(-31))
            return false;
        break;
    case eDATE_OLDER_THAN_A_YEAR:
        if (a_roRecord.m_oStart > oNow.addYears(-1))
            return false;
        break;
    default:
        break;
    }
    // The two sizes meet without gap or overlap: a record exactly at the limit is large.
    if (m_iSizeSelection == eSIZE_LARGE && a_roRecord.m_i64Size < m_iSMALL_SIZE_LIMIT)
        return false;
    if (m_iSizeSelection == eSIZE_SMALL && a_roRecord.m_i64Size >= m_iSMALL_SIZE_LIMIT)
        return false;
    return true;
}

bool CTraceDataPage::sortDateUp(const CRecordData& a_roFirst, const CRecordData& a_roSecond)
{
    return a_roFirst.m_oStart < a_roSecond.m_oStart;
}

bool CTraceDataPage::sortDateDown(const CRecordData& a_roFirst, const CRecordData& a_roSecond)
{
    return a_roSecond.m_oStart < a_roFirst.m_oStart;
}

bool CTraceDataPage::sortSizeUp(const CRecordData& a_roFirst, const CRecordData& a_roSecond)
{
    return a_roFirst.m_i64Size < a_roSecond.m_i64Size;
}

bool CTraceDataPage::sortSizeDown(const CRecordData& a_roFirst, const CRecordData& a_roSecond)
{
    return a_roSecond.m_i64Size < a_roFirst.m_i64Size;
}

// The size order is applied last and so wins when both filters are set; std::sort is not stable,
// so equal sizes need not keep their date order. With neither filter set the records stay in their
// present order.
void CTraceDataPage::sortRecords()
{
    switch (m_iDateSelection) {
    case eDATE_LAST_7_DAYS:
    case eDATE_LAST_14_DAYS:
    case eDATE_LAST_31_DAYS:
        std::sort(m_oRecords.begin(), m_oRecords.end(), &CTraceDataPage::sortDateUp);
        break;
    case eDATE_OLDER_THAN_A_YEAR:
        std::sort(m_oRecords.begin(), m_oRecords.end(), &CTraceDataPage::sortDateDown);
        break;
    default:
        break;
    }
    if (m_iSizeSelection == eSIZE_LARGE)
        std::sort(m_oRecords.begin(), m_oRecords.end(), &CTraceDataPage::sortSizeDown);
    else if (m_iSizeSelection == eSIZE_SMALL)
        std::sort(m_oRecords.begin(), m_oRecords.end(), &CTraceDataPage::sortSizeUp);
}

QString CTraceDataPage::sizeText(qint64 a_i64Bytes)
{
    // Plain bytes get no unit. Zero is caught here too, which the logarithm below could not take.
    if (a_i64Bytes < 1024)
        return QStringLiteral("%1").arg(a_i64Bytes, 4);
    double dValue = static_cast<double>(a_i64Bytes);
    int iDivisions = 0;
    while (dValue >= 1024.0) {
        dValue /= 1024.0;
        ++iDivisions;
    }
    // Three significant digits.
    const double dFactor = std::pow(10.0, 3.0 - std::ceil(std::log10(dValue)));
    dValue = std::round(dValue * dFactor) / dFactor;
    // Taken after the rounding, because that can carry into the next digit: 9.996 becomes 10,
    // which gets one decimal, 10.0, and not 10.00.
    const int iMagnitude = static_cast<int>(std::floor(std::log10(dValue)));
    const int iDecimals = iMagnitude <= 0 ? 2 : (iMagnitude == 1 ? 1 : 0);
    static const char acUnits[] = "KMGT";
    const QChar cUnit = iDivisions <= 4 ? QChar::fromLatin1(acUnits[iDivisions - 1]) : QLatin1Char('?');
    return QStringLiteral("%1").arg(dValue, 4, 'f', iDecimals) + cUnit;
}

QString CTraceDataPage::recordText(const CRecordData& a_roRecord)
{
    // arg pads but does not cut, so left keeps a long name from pushing the later columns out of
    // line.
    QString oText = QStringLiteral("%1").arg(CLoggerBase::logTypeName(a_roRecord.m_eDeviceType), -10).left(10);
    oText += QStringLiteral("%1").arg(a_roRecord.m_u8NodeId, 4).left(4);
    oText += QStringLiteral("  ");
    oText += a_roRecord.m_oStart.toString(NConfig::g_oFormat_ISO_DateTime);
    oText += QStringLiteral("%1").arg(sizeText(a_roRecord.m_i64Size), 10).left(10);
    oText += QStringLiteral("      ");
    oText += a_roRecord.m_bLogging ? QString(QChar(0x2718)) : QStringLiteral(" ");
    return oText;
}

void CTraceDataPage::updateList()
{
    m_poContent->listWidget->clear();
    for (int i = 0; i < m_oRecords.size(); ++i) {
        const CRecordData& roRecord = m_oRecords.at(i);
        if (!passesFilter(roRecord))
            continue;
        QListWidgetItem* poItem = new QListWidgetItem(recordText(roRecord), m_poContent->listWidget);
        // The row differs from the index once a filter hides something: with record 1 of 0 to 2
        // hidden, the second row carries 2.
        poItem->setData(Qt::UserRole, i);
    }
}

int CTraceDataPage::selectedIndex() const
{
    const QListWidgetItem* poItem = m_poContent->listWidget->currentItem();
    if (!poItem)
        return -1;
    bool bOk = false;
    const int iIndex = poItem->data(Qt::UserRole).toInt(&bOk);
    return (bOk && iIndex >= 0 && iIndex < m_oRecords.size()) ? iIndex : -1;
}

// Points into m_oRecords, so it holds only until that list is changed.
const CTraceDataPage::CRecordData* CTraceDataPage::selectedRecord() const
{
    const int iIndex = selectedIndex();
    return iIndex < 0 ? nullptr : &m_oRecords.at(iIndex);
}

QString CTraceDataPage::selectedPath() const
{
    const CRecordData* poRecord = selectedRecord();
    return poRecord ? poRecord->m_oPath : QString();
}

void CTraceDataPage::onItemActivated(QListWidgetItem* a_poCurrent, QListWidgetItem* a_poPrevious)
{
    Q_UNUSED(a_poPrevious)
    const CRecordData* poRecord = a_poCurrent ? selectedRecord() : nullptr;
    if (!a_poCurrent || !poRecord) {
        m_poContent->poUiButtonDelete->setEnabled(false);
        m_poContent->poUiButtonBackup->setEnabled(false);
        m_poContent->poUiButtonPlot->setEnabled(false);
        return;
    }
    const bool bFree = !isBeingWritten(*poRecord);
    m_poContent->poUiButtonPlot->setEnabled(true);
    m_poContent->poUiButtonDelete->setEnabled(bFree);
    m_poContent->poUiButtonBackup->setEnabled(bFree);
}

void CTraceDataPage::onPlot()
{
    const CRecordData* poRecord = selectedRecord();
    if (!poRecord)
        return;
    emit evPlot(static_cast<NCommunication::NLogger::ELogDeviceType>(poRecord->m_eDeviceType));
}

void CTraceDataPage::onSecureDelete()
{
    // The check stands between the button and the action; onDelete itself asks no access level, so
    // a new caller has to come through here.
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::CAccessLevel::eOPERATOR))
        onDelete();
}

void CTraceDataPage::onSecureDeleteAll()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::CAccessLevel::eOPERATOR))
        onDeleteAll();
}

void CTraceDataPage::onSecureBackup()
{
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::CAccessLevel::eOPERATOR))
        onBackup();
}

// Empties the folder, then removes it from its parent, since a folder can only be removed when
// empty. Real subfolders are not entered, so one of them makes the removal fail. A failure does
// not stop the loop, and one warning is shown at the end.
bool CTraceDataPage::deleteRecording(const QString& a_oFolder)
{
    QDir oDir(a_oFolder);
    bool bOk = true;
    const QFileInfoList oEntries = NPlatform::CStoredFile::entryInfoList(
        oDir, QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo& roEntry : oEntries) {
        // A link is removed itself, never what it points to.
        if (roEntry.isFile() || roEntry.isSymLink()) {
            if (!QFile::remove(roEntry.absoluteFilePath()))
                bOk = false;
        }
    }
    const QString oName = oDir.dirName();
    if (!oDir.cdUp() || !oDir.rmdir(oName))
        bOk = false;
    if (!bOk)
        CMessageBox::warning(tr("Failed to delete files!"));
    return bOk;
}

void CTraceDataPage::onDelete()
{
    const int iIndex = selectedIndex();
    if (iIndex < 0 || isBeingWritten(m_oRecords.at(iIndex)))
        return;
    if (!CMessageBox::question(tr("The data cannot be restored after deleting."), QString(), QString()))
        return;
    deleteRecording(m_oRecords.at(iIndex).m_oPath);
    m_oRecords.removeAt(iIndex);
    // The records behind the removed one have moved down by one, so the rows need new indexes.
    updateList();
}

void CTraceDataPage::onDeleteAll()
{
    // The question counts what will go: a listed recording being written is kept, and said so.
    int iKept = 0;
    // Only listed rows count, so a filter limits the deletion: with 5 of 8 records shown and 1
    // being written, the question says 4 from 8.
    for (int i = 0; i < m_poContent->listWidget->count(); ++i) {
        bool bOk = false;
        const int iIndex = m_poContent->listWidget->item(i)->data(Qt::UserRole).toInt(&bOk);
        if (bOk && iIndex >= 0 && iIndex < m_oRecords.size() && isBeingWritten(m_oRecords.at(iIndex)))
            ++iKept;
    }
    QString oText = tr("Deleting %1 from %2 data files.\n").arg(m_poContent->listWidget->count() - iKept).arg(m_oRecords.size());
    if (iKept > 0)
        oText += tr("Kept while being written: %1.\n").arg(iKept);
    oText += tr("The data cannot be restored after deleting.");
    if (!CMessageBox::question(oText, QString(), QString()))
        return;
    while (m_poContent->listWidget->count() > 0) {
        // takeItem hands over ownership, so the pointer frees the row on every path; taking it
        // also ends the loop when rows are skipped.
        std::unique_ptr<QListWidgetItem> poItem(m_poContent->listWidget->takeItem(0));
        bool bOk = false;
        const int iIndex = poItem->data(Qt::UserRole).toInt(&bOk);
        if (!bOk || iIndex < 0 || iIndex >= m_oRecords.size())
            continue;
        // Asked again: a recording may have started since the list was made.
        const CRecordData& roRecord = m_oRecords.at(iIndex);
        if (!isBeingWritten(roRecord))
            deleteRecording(roRecord.m_oPath);
    }
    // m_oRecords is left untouched during the loop so that the remaining rows' indexes hold; the
    // rescan then drops what is gone and keeps what could not be deleted.
    scanRecordings(CLoggerBase::m_oParentDirName, CLoggerBase::m_oCONFIGURATION_FILE_NAME);
}

void CTraceDataPage::onBackup()
{
    const CRecordData* poRecord = selectedRecord();
    // The recording being written is not offered: a copy would hold it cut off wherever the copy found it.
    CRecordingBackup* poBackup = CRecordingBackup::instance();
    if (!poRecord || isBeingWritten(*poRecord) || m_poBackupDialog || poBackup->isBusy())
        return;
    // A copy of the path: poRecord points into the records, which may change while the user picks
    // a target.
    const QString oSource = poRecord->m_oPath;
    NCommon::CFileBackup oChoice(oSource, QString());
    if (!oChoice.chooseTarget())
        return;
    if (oChoice.target().contains(CLoggerBase::m_oParentDirName)) {
        CMessageBox::warning(tr("Backup failed. Possible reasons:\n1. You did not correctly select the destination "
                                "folder.\n2. You tried to backup the data to the source folder.\n3. Copying files to "
                                "the destination medium is not possible."));
        return;
    }
    oChoice.appendSourceName();
    // Connected before the start, so Started is not missed. Queued, the slot runs in this thread
    // and not before control returns to the event loop, when the dialog already exists; unique, it
    // is not called twice for one signal.
    connect(poBackup, &CRecordingBackup::evProgress, this, &CTraceDataPage::onBackupProgress,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (!poBackup->start(NPlatform::path(oSource), NPlatform::path(oChoice.target()))) {
        disconnect(poBackup, &CRecordingBackup::evProgress, this, &CTraceDataPage::onBackupProgress);
        return;
    }
    m_poBackupDialog = new CBackupProgressDialog(this, QFileInfo(oSource).fileName());
    // Asked from the GUI thread, taken up by the worker at its next block.
    connect(m_poBackupDialog, &CBackupProgressDialog::evCancel, poBackup, &CRecordingBackup::cancel,
            Qt::DirectConnection);
    m_poBackupDialog->open();
}

void CTraceDataPage::onBackupProgress(CRecordingBackup::EStatus a_eStatus)
{
    CRecordingBackup* poBackup = CRecordingBackup::instance();
    // Read when the signal arrives, not when it was sent, so the counts may already be ahead of
    // it.
    const CRecordingBackup::TCount oCount = poBackup->count();
    if (m_poBackupDialog)
        m_poBackupDialog->setCount(oCount);
    if (a_eStatus == CRecordingBackup::Started || a_eStatus == CRecordingBackup::Progress)
        return;
    // The backup has ended. The connection is dropped so that this page does not react to a backup
    // started elsewhere; onBackup makes it anew.
    disconnect(poBackup, &CRecordingBackup::evProgress, this, &CTraceDataPage::onBackupProgress);
    if (m_poBackupDialog) {
        m_poBackupDialog->close();
        m_poBackupDialog->deleteLater();
        // Cleared before the messages below: while it is set, onBackup refuses.
        m_poBackupDialog = nullptr;
    }
    switch (a_eStatus) {
    case CRecordingBackup::Finished:
        // Only good news depends on the pop-up setting; a cancel or failure is told regardless.
        if (!NConfig::CSystemConfiguration::instance()->getPopUps())
            break;
        if (oCount.m_iSkipped > 0)
            CMessageBox::notification(tr("Backup successful: %1 File(s); %2 entries skipped that are not regular files.")
                                          .arg(oCount.m_iFilesDone)
                                          .arg(oCount.m_iSkipped),
                                      0);
        else
            CMessageBox::notification(tr("Backup successful: %1 File(s).").arg(oCount.m_iFilesDone), 0);
        break;
    case CRecordingBackup::Cancelled:
        CMessageBox::notification(tr("Backup cancelled. No copy was kept."), 0);
        break;
    default:
        CMessageBox::warning(tr("Backup failed: %1\nNo copy was kept.").arg(poBackup->failure()));
        break;
    }
}

void CTraceDataPage::onFilterType(int a_iIndex)
{
    // Entry 0 is for all, so the list is one behind the box: with types 2 and 5, entry 2 gives 5.
    // An empty box reports -1, which also means all.
    m_iTypeFilter = (a_iIndex >= 1 && a_iIndex - 1 < m_oDeviceTypes.size()) ? m_oDeviceTypes.at(a_iIndex - 1) : -1;
    updateList();
}

void CTraceDataPage::onFilterId(int a_iIndex)
{
    m_iIdFilter = (a_iIndex >= 1 && a_iIndex - 1 < m_oNodeIds.size()) ? m_oNodeIds.at(a_iIndex - 1) : -1;
    updateList();
}

void CTraceDataPage::onFilterDate(int a_iIndex)
{
    m_iDateSelection = a_iIndex;
    sortRecords();
    updateList();
}

void CTraceDataPage::onFilterSize(int a_iIndex)
{
    m_iSizeSelection = a_iIndex;
    sortRecords();
    updateList();
}

} // namespace NTraces
