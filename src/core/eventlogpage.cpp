#include "eventlogpage.h"

#include "common/fingerlistwidget.h"
#include "common/keypad/icons.h"
#include "common/base/logfile.h"
#include "config/systemconfiguration.h"
#include "core/eventlogpopup.h"
#include "platform/clock.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace NCore {

namespace {
constexpr int g_iHEADER_ICON = 48;
const char* const g_pcFONT = "DejaVu Sans Mono";
constexpr int g_iFONT_POINTS = 12;

// Long messages wrap inside the Message column instead of being cut at the right edge, and every row gets some
// air, so the lines can be told apart at arm's length. The columns before the message stay on the first line.
class CWrappedRows : public QStyledItemDelegate
{
public:
    CWrappedRows(QListView* a_poList) : QStyledItemDelegate(a_poList), m_poList(a_poList) {}

    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        const QFontMetrics oMetrics(a_roOption.font);
        const QRect oText = textRect(m_poList->viewport()->width(), 0);
        const QString oLine = a_roIndex.data(Qt::DisplayRole).toString();
        const int iHeight = oMetrics.boundingRect(messageRect(oText, oMetrics), g_iFLAGS, message(oLine)).height();
        return QSize(oText.width(), std::max(iHeight, oMetrics.height()) + 2 * m_iROW_PADDING);
    }

    void paint(QPainter* a_poPainter, const QStyleOptionViewItem& a_roOption,
               const QModelIndex& a_roIndex) const override
    {
        QStyleOptionViewItem oOption(a_roOption);
        initStyleOption(&oOption, a_roIndex);
        const QString oLine = oOption.text;
        oOption.text.clear();
        const QWidget* poWidget = m_poList;
        poWidget->style()->drawControl(QStyle::CE_ItemViewItem, &oOption, a_poPainter, poWidget);
        const QFontMetrics oMetrics(oOption.font);
        const QRect oText = textRect(oOption.rect.width(), oOption.rect.top()).translated(oOption.rect.left(), 0);
        a_poPainter->save();
        a_poPainter->setFont(oOption.font);
        a_poPainter->setPen(oOption.palette.color(QPalette::Text));
        a_poPainter->drawText(oText, Qt::AlignLeft | Qt::AlignTop, oLine.left(prefixLength(oLine)));
        a_poPainter->drawText(messageRect(oText, oMetrics), g_iFLAGS, message(oLine));
        a_poPainter->restore();
    }

private:
    static constexpr int m_iROW_PADDING = 5;
    static constexpr int m_iTEXT_MARGIN = 3;
    static constexpr int g_iFLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // The message starts where the column header's "Message" does.
    static int prefixLength(const QString& a_oLine)
    {
        static const int s_iColumn = CEventLogPage::m_oCOLUMN_HEADER.indexOf(QLatin1String("Message"));
        return a_oLine.size() > s_iColumn ? s_iColumn : a_oLine.size();
    }
    static QString message(const QString& a_oLine) { return a_oLine.mid(prefixLength(a_oLine)); }

    QRect textRect(int a_iWidth, int a_iTop) const
    {
        return QRect(m_iTEXT_MARGIN, a_iTop + m_iROW_PADDING, a_iWidth - 2 * m_iTEXT_MARGIN, 10000);
    }
    static QRect messageRect(const QRect& a_roText, const QFontMetrics& a_roMetrics)
    {
        const int iIndent = a_roMetrics.horizontalAdvance(
            QString(CEventLogPage::m_oCOLUMN_HEADER.indexOf(QLatin1String("Message")), QLatin1Char(' ')));
        return a_roText.adjusted(iIndent, 0, 0, 0);
    }

    QListView* m_poList;
};

// A narrower viewport (the scroll bar appearing) changes where the messages wrap: lay the rows out again at
// once rather than after the view's own delay, so no row is drawn cut meanwhile.
class CRewrapOnResize : public QObject
{
public:
    explicit CRewrapOnResize(QListView* a_poList) : QObject(a_poList), m_poList(a_poList)
    {
        a_poList->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Resize && a_poWatched == m_poList->viewport())
            m_poList->doItemsLayout();
        return false;
    }

private:
    QListView* m_poList;
};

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
    m_poFilterButton->setObjectName(QStringLiteral("btnFilter"));
    m_poAutoButton->setObjectName(QStringLiteral("btnAuto"));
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
    m_poList->setWordWrap(true);
    m_poList->setResizeMode(QListView::Adjust);
    m_poList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poList->setItemDelegate(new CWrappedRows(m_poList));
    new CRewrapOnResize(m_poList);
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
