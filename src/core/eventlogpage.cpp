/*
 * Shows the log as a list that is read forward from a remembered position, each matching entry
 * going in at the top. Rebuild starts again from the first entry, whereas a log write only adds
 * what came after the remembered position. Filter changes and switching automatic mode on request
 * a Rebuild through the queued si_NewFilter signal. With automatic mode off, log signals leave the
 * list as it is until the next Rebuild.
 */
#include "eventlogpage.h"

#include "common/columnlist.h"
#include "common/fingerlistwidget.h"
#include "common/base/deviceinfo.h"
#include "common/keypad/icons.h"
#include "common/base/logfile.h"
#include "config/systemconfiguration.h"
#include "core/eventlogpopup.h"
#include "platform/clock.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace NCore {

namespace {
constexpr int g_iHEADER_ICON = 48;

// As wide as the longest device name, so no name is cut ("HourCounter").
int deviceColumnWidth()
{
    // Starting from the standard column width means the result is never smaller, so headerFor
    // never asks for a negative number of spaces.
    int iWidth = NCommon::NLog::CLogFileItem::m_iDEVICE_COLUMN;
    for (int iType = 1; iType < NConfig::eDeviceType_Count; ++iType)
        iWidth = std::max(iWidth, int(NConfig::CDeviceInfo::getDeviceName(iType).size()));
    return iWidth;
}

// The page's header, its Message column moved right by what the device column gained.
QString headerFor(int a_iDeviceWidth)
{
    QString oHeader = CEventLogPage::m_oCOLUMN_HEADER;
    const int iMessage = oHeader.indexOf(QLatin1String("Message"));
    oHeader.insert(iMessage, QString(a_iDeviceWidth - NCommon::NLog::CLogFileItem::m_iDEVICE_COLUMN, QLatin1Char(' ')));
    return oHeader;
}

QToolButton* newHeaderButton(QWidget* a_poParent, const QString& a_oWhatsThis)
{
    QToolButton* poButton = new QToolButton(a_poParent);
    poButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    poButton->setIconSize(QSize(g_iHEADER_ICON, g_iHEADER_ICON));
    poButton->setFocusPolicy(Qt::NoFocus);
    poButton->setAutoRaise(true);
    poButton->setWhatsThis(a_oWhatsThis);
    return poButton;
}
} // namespace

// The word "Message" must stay in this text: headerFor and the constructor search for it to find
// where the last column begins.
const QString CEventLogPage::m_oCOLUMN_HEADER = QStringLiteral("Date       Time      ID  Device      Message");

CEventLogPage::CEventLogPage(QWidget* a_poParent, bool a_filter, int a_i32MaxRows)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_i32MaxRows(a_i32MaxRows)
    , m_iDeviceWidth(deviceColumnWidth())
{
    NCommon::initIconResources();

    const QString oHeader = headerFor(m_iDeviceWidth);
    const int iMessage = oHeader.indexOf(QLatin1String("Message"));
    // The callback returns where the message starts, or the line's own length when it is shorter:
    // with a start of 40, a line of 25 characters gives 25.
    m_poContent = new NCommon::CColumnList(
        oHeader, [iMessage](const QString& a_oLine) { return std::min(int(a_oLine.size()), iMessage); }, this,
        {tr("Date"), tr("Time"), tr("ID"), tr("Device"), tr("Message")});
    m_poHeader = m_poContent->header();
    m_poList = m_poContent->list();
    addPageWidget(m_poContent);

    m_poFilterButton = newHeaderButton(this, tr("Open the filter dialog."));
    m_poAutoButton = newHeaderButton(this, tr("Turn automatic scrolling on and off."));
    m_poFilterButton->setObjectName(QStringLiteral("btnFilter"));
    m_poAutoButton->setObjectName(QStringLiteral("btnAuto"));
    addHeaderWidget(m_poFilterButton);
    addHeaderWidget(m_poAutoButton);

    // Without a log object the page still opens, with an empty list and no log signals connected.
    NCommon::NLog::CLogFile* poLog = singlton_LogFile;
    if (a_filter && poLog) {
        // Copied before the reset clears them.
        m_oFilter.m_oSelectedNodes = poLog->m_oPendingNodes;
        m_oFilter.m_oMarkerTime = poLog->m_oPendingTime;
        m_oFilter.m_i32TimeWindow = TEventLogFilter::eWINDOW_MARKER;
        // The list stays at the entries found on opening; the first Rebuild still fills it, as
        // that does not depend on automatic mode.
        m_bAuto = false;
        poLog->resetNewEntries();
    }
    updateIcons();

    setHeadline(tr("Event Log"));
    m_poList->setWhatsThis(
        tr("Wipe over the list to scroll.<br/>Dopple click in the boundary to jumps to the respective end.<br/>"
           "Click and hold in the boundary will scroll slowly.<br/>'=>' means a persistent repetition.<br/>"
           "'-|' means a finished repetition.<br/>"));

    connect(m_poFilterButton, &QToolButton::clicked, this, &CEventLogPage::sl_Filter);
    connect(m_poAutoButton, &QToolButton::clicked, this, &CEventLogPage::sl_Auto);
    // Queued, so the signal emitted at the end of the constructor fills the list only after
    // construction, from the event loop.
    connect(this, &CEventLogPage::si_NewFilter, this, &CEventLogPage::Rebuild, Qt::QueuedConnection);
    if (poLog) {
        connect(poLog, &NCommon::NLog::CLogFile::eventLogfileWritten, this, &CEventLogPage::sl_LogWrite,
                Qt::QueuedConnection);
        connect(poLog, &NCommon::NLog::CLogFile::eventLogfileTruncated, this, &CEventLogPage::sl_LogTruncate,
                Qt::QueuedConnection);
    }
    emit si_NewFilter();
}

CEventLogPage::~CEventLogPage() = default;

QString CEventLogPage::filterIcon() const
{
    return m_oFilter.isActive() ? NCommon::m_oICON_FILTER_ON : NCommon::m_oICON_FILTER_OFF;
}

QString CEventLogPage::autoIcon() const
{
    return m_bAuto ? NCommon::m_oICON_AUTO_ON : NCommon::m_oICON_AUTO_OFF;
}

void CEventLogPage::updateIcons()
{
    m_poFilterButton->setIcon(QIcon(filterIcon()));
    m_poAutoButton->setIcon(QIcon(autoIcon()));
}

void CEventLogPage::Rebuild()
{
    m_i32NextEntry = 0;
    m_poList->clear();
    // The pass below collects the nodes again through the filter, so nodes no longer in the log
    // drop out. The selected nodes are kept.
    m_oFilter.clearKnownNodes();
    appendEntries();
}

void CEventLogPage::appendEntries()
{
    const NCommon::NLog::CLogFile* poLog = singlton_LogFile;
    if (!poLog)
        return;
    const int iCount = poLog->count();
    // The position also moves past entries the filter hides. After five entries were read and the
    // log has grown to seven, only indexes 5 and 6 are looked at, which is why a changed filter
    // needs a Rebuild.
    for (; m_i32NextEntry < iCount; ++m_i32NextEntry) {
        const NCommon::NLog::CLogFileItem& roEntry = poLog->at(m_i32NextEntry);
        if (matchFilter(roEntry))
            m_poList->insertItem(0, roEntry.toDisplayString(m_iDeviceWidth));
    }
    // The oldest rows are at the bottom and go first: with a limit of 3 and five rows, row 3 is
    // taken twice. takeItem gives up ownership, hence the delete. A negative limit keeps all rows.
    while (m_poList->count() > m_i32MaxRows && m_i32MaxRows >= 0)
        delete m_poList->takeItem(m_i32MaxRows);
    if (m_bAuto)
        m_poList->scrollToTop();
}

bool CEventLogPage::matchFilter(const NCommon::NLog::CLogFileItem& a_roEntry)
{
    // The window is measured from the moment an entry is read; a listed row that grows too old
    // stays until the next Rebuild.
    return m_oFilter.match(a_roEntry, NPlatform::currentClock().currentDateTime());
}

void CEventLogPage::sl_LogWrite()
{
    if (m_bAuto)
        appendEntries();
}

void CEventLogPage::sl_LogTruncate()
{
    // Positions in the truncated log no longer match the remembered one, so reading restarts at
    // the first entry.
    if (m_bAuto)
        Rebuild();
}

void CEventLogPage::sl_Auto()
{
    m_bAuto = !m_bAuto;
    updateIcons();
    // Writes and truncations were ignored while automatic mode was off, so the list is made anew
    // rather than continued.
    if (m_bAuto)
        emit si_NewFilter();
}

void CEventLogPage::sl_Filter()
{
    // The popup edits the page's own filter, and only when it is accepted. Log writes arriving
    // while it is open are still judged by the old choice.
    CEventLogPopup oPopup(&m_oFilter);
    if (oPopup.exec() != QDialog::Accepted)
        return;
    updateIcons();
    emit si_NewFilter();
}

} // namespace NCore
