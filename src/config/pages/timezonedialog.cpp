/*
 * Walks a folder tree of zone files in a list and makes the picked file the system time zone. The
 * position is held in m_Path as the folder names below m_RootPath, and fillList shows that folder.
 * Selecting a folder goes one level down, selecting a file stores its name in m_SelectedZone, and
 * Up drops the last level. Ok passes the full path to the process handler and logs, signals and
 * closes when that has worked.
 */
#include "timezonedialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/logfile.h"
#include "config/model/processhandler.h"
#include "config/pages/configlogbook.h"
#include "config/pages/setupstyle.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace NConfig {

// Shared by all instances and open to change from outside; a new value applies from the next call
// of shownFolder.
QString CTimeZoneDialog::m_RootPath = QStringLiteral("/usr/share/zoneinfo");

CTimeZoneDialog::CTimeZoneDialog(QWidget* a_poParent)
    : QDialog(a_poParent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Time Zone"));
    setStyleSheet(setupStyleSheet());
    m_Path.clear();

    auto* poLayout = new QVBoxLayout(this);
    m_poList = new QListWidget(this);
    m_poList->setMinimumSize(630, 364);
    m_poList->setViewMode(QListView::ListMode);
    m_poList->setFlow(QListView::LeftToRight);
    m_poList->setWrapping(true);
    m_poList->setSpacing(7);
    m_poList->setContentsMargins(8, 8, 8, 8);
    m_poList->setMovement(QListView::Static);
    m_poList->setResizeMode(QListView::Adjust);
    m_poList->setItemDelegate(new CTouchRows(m_poList));
    poLayout->addWidget(m_poList);

    auto* poRow = new QHBoxLayout;
    // The timer reset is connected here, ahead of the button's own slot further down, so it runs
    // first on a click.
    auto makeButton = [this, poRow](const QString& a_oText, const QString& a_oIcon, int a_iStretch) {
        auto* poButton = new QPushButton(QIcon(a_oIcon), a_oText, this);
        poButton->setIconSize(QSize(48, 48));
        poButton->setMinimumHeight(40);
        poRow->addWidget(poButton, a_iStretch, Qt::AlignHCenter);
        connect(poButton, &QPushButton::clicked, this, &CTimeZoneDialog::resetGlobalTimer);
        return poButton;
    };
    m_poUp = makeButton(tr("Up"), QStringLiteral(":/png/up"), 2);
    m_poOk = makeButton(tr("Ok"), QStringLiteral(":/png/ok"), 1);
    m_poCancel = makeButton(tr("Cancel"), QStringLiteral(":/png/back"), 2);
    poLayout->addLayout(poRow);

    connect(m_poList, &QListWidget::itemSelectionChanged, this, &CTimeZoneDialog::onSelectChanged);
    connect(m_poUp, &QPushButton::clicked, this, &CTimeZoneDialog::onDirUp);
    connect(m_poOk, &QPushButton::clicked, this, &CTimeZoneDialog::onAccept);
    connect(m_poCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
    fillList();
}

CTimeZoneDialog::~CTimeZoneDialog() = default;

// At the top the joined part is empty and the result ends in a slash, "/usr/share/zoneinfo/". With
// "Europe" in m_Path it is "/usr/share/zoneinfo/Europe".
QString CTimeZoneDialog::shownFolder() const
{
    return m_RootPath + QLatin1Char('/') + m_Path.join(QLatin1Char('/'));
}

void CTimeZoneDialog::fillList()
{
    // Clearing and refilling could otherwise report a selection change and enter onSelectChanged
    // while the list is being rebuilt. The blocker also ends on the early return.
    const QSignalBlocker oBlock(m_poList);
    m_poList->clear();
    // A pick belongs to the folder it was made in.
    m_SelectedZone.clear();
    const QDir oFolder(NPlatform::path(shownFolder()));
    // A missing folder leaves an empty list without a pick. m_Path is kept, so Up still leads
    // back.
    if (!oFolder.exists())
        return;
    const QFileInfoList oEntries = NPlatform::CStoredFile::entryInfoList(
        oFolder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    // Folders keep the list's text colour, which the day and night sheets make legible; the icon tells them.
    const QIcon oFolderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QFileInfo& roEntry : oEntries) {
        auto* poItem = new QListWidgetItem(roEntry.fileName(), m_poList);
        if (roEntry.isDir())
            poItem->setIcon(oFolderIcon);
    }
}

void CTimeZoneDialog::onSelectChanged()
{
    QListWidgetItem* poItem = m_poList->currentItem();
    // The signal also comes when a selection is taken away, and then there is nothing to open or
    // pick.
    if (!poItem || !poItem->isSelected())
        return;
    const QFileInfo oEntry(NPlatform::path(shownFolder() + QLatin1Char('/') + poItem->text()));
    if (oEntry.isDir()) {
        // The item's text has to be taken before fillList, which deletes the items and leaves
        // poItem dangling.
        m_Path.append(poItem->text());
        fillList();
    } else if (oEntry.isFile()) {
        m_SelectedZone = poItem->text();
    }
}

void CTimeZoneDialog::onDirUp()
{
    if (m_Path.isEmpty())
        return;
    m_Path.removeLast();
    fillList();
}

void CTimeZoneDialog::onAccept()
{
    // Only a zone file of the shown folder makes a valid link.
    if (m_SelectedZone.isEmpty())
        return;
    // The top folder already ends in a slash, deeper ones do not: "UTC" gives
    // "/usr/share/zoneinfo/UTC", "Berlin" in "Europe" gives "/usr/share/zoneinfo/Europe/Berlin".
    QString oTarget = shownFolder();
    if (!oTarget.endsWith(QLatin1Char('/')))
        oTarget += QLatin1Char('/');
    oTarget += m_SelectedZone;
    // On failure the dialog stays open with its pick, and nothing is logged.
    if (!CProcessHandler::setTimeZone(oTarget))
        return;
    const QString oText = tr("Time zone set to %1.").arg(m_SelectedZone);
    NCommon::NLog::CLogFile::instance()->Log(oText, eDeviceType_HMI, 0);
    logToAllLogbooks(oText);
    emit evTimeZoneUpdated();
    close();
}

void CTimeZoneDialog::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NConfig
