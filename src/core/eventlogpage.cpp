#include "eventlogpage.h"

#include "common/fingerlistwidget.h"
#include "common/keypad/icons.h"
#include "common/base/logfile.h"
#include "config/systemconfiguration.h"
#include "core/eventlogpopup.h"
#include "platform/clock.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace NCore {

namespace {
constexpr int g_iHEADER_ICON = 48;
const char* const g_pcFONT = "DejaVu Sans Mono";
constexpr int g_iFONT_POINTS = 12;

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

const QString CEventLogPage::m_oCOLUMN_HEADER = QStringLiteral("Date       Time      ID  Device      Message");

CEventLogPage::CEventLogPage(QWidget* a_poParent, bool a_filter, int a_i32MaxRows)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_i32MaxRows(a_i32MaxRows)
{
    NCommon::initIconResources();

    m_poContent = new QGroupBox(this);
    m_poLayout = new QVBoxLayout(m_poContent);
    m_poLayout->setContentsMargins(0, 0, 0, 0);
    m_poLayout->setSpacing(1);
    m_poHeader = new QLabel(m_oCOLUMN_HEADER, m_poContent);
    // Lines up with the text of the list rows (frame and item margin).
    m_poHeader->setContentsMargins(5, 0, 0, 0);
    m_poList = new NCommon::CFingerListWidget(m_poContent);
    m_poLayout->addWidget(m_poHeader);
    m_poLayout->addWidget(m_poList);
    addPageWidget(m_poContent);

    m_poFilterButton = newHeaderButton(this, tr("Open the filter dialog."));
    m_poAutoButton = newHeaderButton(this, tr("Turn automatic scrolling on and off."));
    addHeaderWidget(m_poFilterButton);
    addHeaderWidget(m_poAutoButton);

    NCommon::NLog::CLogFile* poLog = singlton_LogFile;
    if (a_filter && poLog) {
        // Copied before the reset clears them.
        m_oFilter.m_oSelectedNodes = poLog->m_oPendingNodes;
        m_oFilter.m_oMarkerTime = poLog->m_oPendingTime;
        m_oFilter.m_i32TimeWindow = TEventLogFilter::eWINDOW_MARKER;
        m_bAuto = false;
        poLog->resetNewEntries();
    }
    updateIcons();

    setHeadline(tr("Event Log"));
    m_poList->setWhatsThis(
        tr("Wipe over the list to scroll.<br/>Dopple click in the boundary to jumps to the respective end.<br/>"
           "Click and hold in the boundary will scroll slowly.<br/>'=>' means a persistent repetition.<br/>"
           "'-|' means a finished repetition.<br/>"));
    if (NConfig::CSystemConfiguration::instance()->isNightMode())
        m_poList->setStyleSheet(QStringLiteral("alternate-background-color: rgb(80,80,80)"));
    m_poList->setAlternatingRowColors(true);
    m_poList->setSelectionMode(QAbstractItemView::NoSelection);
    m_poList->setLayoutMode(QListView::Batched);
    QFont oFont(QString::fromLatin1(g_pcFONT), g_iFONT_POINTS);
    oFont.setStyleHint(QFont::Monospace);
    m_poList->setFont(oFont);
    m_poHeader->setFont(oFont);

    connect(m_poFilterButton, &QToolButton::clicked, this, &CEventLogPage::sl_Filter);
    connect(m_poAutoButton, &QToolButton::clicked, this, &CEventLogPage::sl_Auto);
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
    m_oFilter.clearKnownNodes();
    appendEntries();
}

void CEventLogPage::appendEntries()
{
    const NCommon::NLog::CLogFile* poLog = singlton_LogFile;
    if (!poLog)
        return;
    const int iCount = poLog->count();
    for (; m_i32NextEntry < iCount; ++m_i32NextEntry) {
        const NCommon::NLog::CLogFileItem& roEntry = poLog->at(m_i32NextEntry);
        if (matchFilter(roEntry))
            m_poList->insertItem(0, roEntry.toDisplayString());
    }
    while (m_poList->count() > m_i32MaxRows && m_i32MaxRows >= 0)
        delete m_poList->takeItem(m_i32MaxRows);
    if (m_bAuto)
        m_poList->scrollToTop();
}

bool CEventLogPage::matchFilter(const NCommon::NLog::CLogFileItem& a_roEntry)
{
    return m_oFilter.match(a_roEntry, NPlatform::currentClock().currentDateTime());
}

void CEventLogPage::sl_LogWrite()
{
    if (m_bAuto)
        appendEntries();
}

void CEventLogPage::sl_LogTruncate()
{
    if (m_bAuto)
        Rebuild();
}

void CEventLogPage::sl_Auto()
{
    m_bAuto = !m_bAuto;
    updateIcons();
    if (m_bAuto)
        emit si_NewFilter();
}

void CEventLogPage::sl_Filter()
{
    CEventLogPopup oPopup(&m_oFilter);
    if (oPopup.exec() != QDialog::Accepted)
        return;
    updateIcons();
    emit si_NewFilter();
}

} // namespace NCore
