#include "logbookpage.h"

#include "filterdialog.h"
#include "userentrydialog.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/fingerlistwidget.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QDebug>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace NLogbook {

using NCommon::NPersistentLog::TLogMessage;

namespace {
constexpr int g_iHEADER_ICON = 48;
const char* const g_pcFONT = "DejaVu Sans Mono";
constexpr int g_iFONT_POINTS = 12;

int messageColumn()
{
    static const int s_iColumn = CLogbookPage::m_oCOLUMN_HEADER.indexOf(QLatin1String("Message"));
    return s_iColumn;
}

// Long entries wrap inside the Message column instead of being cut at the right edge; date, time and category
// stay on the first line.
class CWrappedRows : public QStyledItemDelegate
{
public:
    explicit CWrappedRows(QListView* a_poList) : QStyledItemDelegate(a_poList), m_poList(a_poList) {}

    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override
    {
        const QFontMetrics oMetrics(a_roOption.font);
        const QRect oText = textRect(m_poList->viewport()->width(), 0);
        const QString oLine = a_roIndex.data(Qt::DisplayRole).toString();
        const int iHeight = oMetrics.boundingRect(rectFor(oLine, oText, oMetrics), g_iFLAGS, rest(oLine)).height();
        return QSize(oText.width(), std::max(iHeight, oMetrics.height()) + 2 * m_iROW_PADDING);
    }

    void paint(QPainter* a_poPainter, const QStyleOptionViewItem& a_roOption,
               const QModelIndex& a_roIndex) const override
    {
        QStyleOptionViewItem oOption(a_roOption);
        initStyleOption(&oOption, a_roIndex);
        const QString oLine = oOption.text;
        oOption.text.clear();
        m_poList->style()->drawControl(QStyle::CE_ItemViewItem, &oOption, a_poPainter, m_poList);
        const QFontMetrics oMetrics(oOption.font);
        const QRect oText = textRect(oOption.rect.width(), oOption.rect.top()).translated(oOption.rect.left(), 0);
        a_poPainter->save();
        a_poPainter->setFont(oOption.font);
        a_poPainter->setPen(oOption.palette.color(QPalette::Text));
        a_poPainter->drawText(oText, Qt::AlignLeft | Qt::AlignTop, oLine.left(prefixLength(oLine)));
        a_poPainter->drawText(rectFor(oLine, oText, oMetrics), g_iFLAGS, rest(oLine));
        a_poPainter->restore();
    }

private:
    static constexpr int m_iROW_PADDING = 5;
    static constexpr int m_iTEXT_MARGIN = 3;
    static constexpr int g_iFLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // Lines of unreadable entries and notices have no columns and wrap as a whole.
    static bool hasColumns(const QString& a_oLine)
    {
        return a_oLine.size() > messageColumn() && a_oLine.at(4) == QLatin1Char('-')
               && a_oLine.at(messageColumn() - 1) == QLatin1Char(' ');
    }
    static int prefixLength(const QString& a_oLine) { return hasColumns(a_oLine) ? messageColumn() : 0; }
    static QString rest(const QString& a_oLine) { return a_oLine.mid(prefixLength(a_oLine)); }

    QRect textRect(int a_iWidth, int a_iTop) const
    {
        return QRect(m_iTEXT_MARGIN, a_iTop + m_iROW_PADDING, a_iWidth - 2 * m_iTEXT_MARGIN, 10000);
    }
    static QRect rectFor(const QString& a_oLine, const QRect& a_roText, const QFontMetrics& a_roMetrics)
    {
        const int iIndent = a_roMetrics.horizontalAdvance(QString(prefixLength(a_oLine), QLatin1Char(' ')));
        return a_roText.adjusted(iIndent, 0, 0, 0);
    }

    QListView* m_poList;
};

// A narrower viewport (the scroll bar appearing) changes where the entries wrap: lay the rows out again at once.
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

QToolButton* newHeaderButton(QWidget* a_poParent, const QString& a_oWhatsThis, const QString& a_oName)
{
    QToolButton* poButton = new QToolButton(a_poParent);
    poButton->setObjectName(a_oName);
    poButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    poButton->setIconSize(QSize(g_iHEADER_ICON, g_iHEADER_ICON));
    poButton->setFocusPolicy(Qt::NoFocus);
    poButton->setAutoRaise(true);
    poButton->setWhatsThis(a_oWhatsThis);
    return poButton;
}
} // namespace

const QString CLogbookPage::m_oCOLUMN_HEADER = QStringLiteral("Date       Time     Category    Message");

CLogbookPage::CLogbookPage(std::uint8_t a_ui8EngineInstance, QWidget* a_poParent, const QString& a_oSubHeadline,
                           int a_iMaxLines)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT),
      m_poLogbook(CLogbook::getInstance(a_ui8EngineInstance)),
      m_iMaxLines(std::max(1, a_iMaxLines))
{
    build(a_oSubHeadline);
}

CLogbookPage::CLogbookPage(CLogbook* a_poLogbook, QWidget* a_poParent, const QString& a_oSubHeadline, int a_iMaxLines)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT), m_poLogbook(a_poLogbook),
      m_iMaxLines(std::max(1, a_iMaxLines))
{
    build(a_oSubHeadline);
}

CLogbookPage::~CLogbookPage() = default;

void CLogbookPage::build(const QString& a_oSubHeadline)
{
    NCommon::initIconResources();
    m_oTimeFormat = NConfig::g_oFormat_ISO_DateTime;
    m_oFrom = m_oTo = QDate::currentDate();
    for (const ECategory eCategory : CLogbook::getCategories())
        m_oShownCategories.insert(int(eCategory));

    m_poContent = new QGroupBox(this);
    QVBoxLayout* poLayout = new QVBoxLayout(m_poContent);
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(1);
    m_poHeader = new QLabel(m_oCOLUMN_HEADER, m_poContent);
    // Lines up with the text of the list rows (frame and item margin).
    m_poHeader->setContentsMargins(5, 0, 0, 0);
    m_poList = new NCommon::CFingerListWidget(m_poContent);
    poLayout->addWidget(m_poHeader);
    poLayout->addWidget(m_poList);
    addPageWidget(m_poContent);

    setSubHeadline(a_oSubHeadline);
    setHeadline(tr("Logbook"));

    m_poUserButton = newHeaderButton(this, tr("Open the user entry dialog.", "WhatsThis"), QStringLiteral("btnUser"));
    m_poFilterButton = newHeaderButton(this, tr("Open the filter dialog.", "WhatsThis"), QStringLiteral("btnFilter"));
    m_poAutoButton =
        newHeaderButton(this, tr("Turn automatic scrolling on or off.", "WhatsThis"), QStringLiteral("btnAuto"));
    m_poUserButton->setIcon(QIcon(NCommon::m_oICON_LOGBOOK_USER_ENTRY));
    addHeaderWidget(m_poUserButton);
    addHeaderWidget(m_poFilterButton);
    addHeaderWidget(m_poAutoButton);
    updateIcons();

    m_poList->setWhatsThis(tr("Wipe over the list to scroll.<br/>Double click on the boundary to jump to the "
                              "respective end.<br/>Click and hold on the boundary will scroll slowly.<br/>",
                              "WhatsThis"));
    m_poList->setAlternatingRowColors(true);
    if (NConfig::CSystemConfiguration::instance()->isNightMode())
        m_poList->setStyleSheet(QStringLiteral("alternate-background-color: rgb( 80, 80, 80 )"));
    m_poList->setSelectionMode(QAbstractItemView::NoSelection);
    m_poList->setUniformItemSizes(false);
    m_poList->setWordWrap(true);
    m_poList->setResizeMode(QListView::Adjust);
    m_poList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poList->setItemDelegate(new CWrappedRows(m_poList));
    new CRewrapOnResize(m_poList);
    QFont oFont(QString::fromLatin1(g_pcFONT), g_iFONT_POINTS);
    oFont.setStyleHint(QFont::Monospace);
    m_poList->setFont(oFont);
    m_poHeader->setFont(oFont);

    connect(m_poUserButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonUserEntryClicked);
    connect(m_poFilterButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonFilterClicked);
    connect(m_poAutoButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonAutoScrollClicked);
    if (m_poLogbook) {
        connect(m_poLogbook, &CLogbook::requestedMessageRange, this, &CLogbookPage::onRequestedMessageRange);
        connect(m_poLogbook, &CLogbook::newMessage, this, &CLogbookPage::onNewMessage);
    }

    if (m_poLogbook && m_poLogbook->isError())
        enterState(eERROR);
    else if (m_poLogbook && m_poLogbook->isInitialized())
        enterState(eNEWEST);
    else
        enterState(eNOT_INITIALIZED);
}

QString CLogbookPage::lineOf(int a_iIndex, const TLogMessage& a_roMessage)
{
    if (a_roMessage.flags & 1)
        return tr("Error on log entry %1!").arg(a_iIndex);
    return a_roMessage.time.toString(NConfig::g_oFormat_ISO_DateTime) + QLatin1Char(' ')
           + CLogbook::getCategoryName(a_roMessage.category).leftJustified(m_iCATEGORY_WIDTH, QLatin1Char(' '), true)
                 .toUpper()
           + QLatin1Char(' ') + a_roMessage.text;
}

QString CLogbookPage::filterIcon() const
{
    return m_eState == eFILTERED ? NCommon::m_oICON_FILTER_ON : NCommon::m_oICON_FILTER_OFF;
}

QString CLogbookPage::autoScrollIcon() const
{
    return m_bAutoScroll ? NCommon::m_oICON_AUTO_ON : NCommon::m_oICON_AUTO_OFF;
}

void CLogbookPage::updateIcons()
{
    m_poFilterButton->setIcon(QIcon(filterIcon()));
    m_poAutoButton->setIcon(QIcon(autoScrollIcon()));
}

bool CLogbookPage::isShown(std::uint8_t a_ui8Category) const
{
    return !m_bCategoryFilter || m_oShownCategories.contains(int(a_ui8Category));
}

void CLogbookPage::showNotice(const QString& a_oText)
{
    m_poAutoButton->setEnabled(false);
    m_poFilterButton->setEnabled(false);
    m_poUserButton->setEnabled(false);
    m_poList->clear();
    m_poList->setAlternatingRowColors(false);
    m_poList->addItem(QString());
    m_poList->addItem(QString());
    m_poList->addItem(a_oText);
}

void CLogbookPage::requestNewest()
{
    if (!m_poLogbook)
        return;
    const int iCount = m_poLogbook->getNumberOfMessages();
    const int iStart = iCount <= m_iMaxLines ? 0 : iCount - m_iMaxLines;
    m_iPendingTag = m_poLogbook->requestMessageRange(iStart, -1);
}

void CLogbookPage::enterState(EState a_eState)
{
    if (a_eState == m_eState)
        return;
    switch (a_eState) {
    case eINITIAL:
        qDebug().noquote() << "void NLogbook::CLogbookPage::enterState(EState)"
                           << "The initial state cannot be enetered again.";
        return;
    case eNOT_INITIALIZED:
        m_eState = a_eState;
        showNotice(tr("The logbook is not yet initialized."));
        break;
    case eERROR:
        m_eState = a_eState;
        showNotice(tr("An error has occurred. The logbook is not available."));
        break;
    case eNEWEST:
        m_eState = a_eState;
        m_poAutoButton->setEnabled(true);
        m_poFilterButton->setEnabled(true);
        m_poUserButton->setEnabled(true);
        m_poList->clear();
        m_poList->setAlternatingRowColors(true);
        requestNewest();
        break;
    case eFILTERED:
        m_eState = a_eState;
        m_poAutoButton->setEnabled(false);
        m_poFilterButton->setEnabled(true);
        m_poUserButton->setEnabled(true);
        m_poList->clear();
        m_poList->setAlternatingRowColors(true);
        break;
    default:
        qDebug().noquote() << "void NLogbook::CLogbookPage::enterState(EState)" << "unknown state" << int(a_eState);
        return;
    }
    updateIcons();
}

void CLogbookPage::onRequestedMessageRange(int a_iTag, int a_iStartIndex, QList<TLogMessage> a_oMessageList)
{
    if (a_iTag != m_iPendingTag)
        return;
    m_iPendingTag = -1;
    if (m_eState != eNEWEST && m_eState != eFILTERED)
        return;
    const int iSize = a_oMessageList.size();
    const int iLowest = m_iMaxLines < iSize ? iSize - m_iMaxLines : 0;
    for (int i = iSize - 1; i >= iLowest; --i) {
        const TLogMessage& rtMessage = a_oMessageList.at(i);
        if (!isShown(rtMessage.category))
            continue;
        m_poList->addItem(lineOf(a_iStartIndex + i, rtMessage));
    }
}

void CLogbookPage::onNewMessage(int a_iIndex, TLogMessage a_tLogMessage)
{
    if (m_iPendingTag >= 0)
        return;
    if (!(m_eState == eNEWEST || (m_eState == eFILTERED && !m_bDateFilter)))
        return;
    if (!isShown(a_tLogMessage.category))
        return;
    while (m_poList->count() >= m_iMaxLines)
        delete m_poList->takeItem(m_poList->count() - 1);
    m_poList->insertItem(0, lineOf(a_iIndex, a_tLogMessage));
    if (m_bAutoScroll)
        m_poList->scrollToTop();
}

void CLogbookPage::onToolButtonAutoScrollClicked()
{
    m_bAutoScroll = !m_bAutoScroll;
    updateIcons();
}

void CLogbookPage::onToolButtonFilterClicked()
{
    CFilterDialog oDialog(m_poLogbook, m_iMaxLines, nullptr);
    oDialog.setPeriodFilter(m_bDateFilter);
    oDialog.setFromDate(m_oFrom);
    oDialog.setToDate(m_oTo);
    oDialog.setShownCategories(m_oShownCategories);
    if (oDialog.exec() != QDialog::Accepted)
        return;
    m_bDateFilter = oDialog.isPeriodFilter();
    m_oFrom = oDialog.getFromDate();
    m_oTo = oDialog.getToDate();
    m_bCategoryFilter = oDialog.isCategoryFilter();
    m_oShownCategories = oDialog.getShownCategories();
    // A pending reply belongs to the old filter.
    m_iPendingTag = -1;
    if (m_bDateFilter || m_bCategoryFilter) {
        enterState(eFILTERED);
        m_poList->clear();
        if (m_bDateFilter) {
            if (oDialog.getStartIndex() >= 0 && oDialog.getEndIndex() >= 0 && m_poLogbook)
                m_iPendingTag = m_poLogbook->requestMessageRange(oDialog.getStartIndex(), oDialog.getEndIndex());
            m_poAutoButton->setEnabled(false);
        } else {
            requestNewest();
            m_poAutoButton->setEnabled(true);
        }
    } else {
        enterState(eNEWEST);
    }
    updateIcons();
}

void CLogbookPage::onToolButtonUserEntryClicked()
{
    NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
    if (poAccess->isAccessControlActive() && !poAccess->hasAccessLevel(NAccess::eOPERATOR)) {
        CMessageBox::error(
            tr("You must log in at least with OPERATOR level in order to be able to create any log entries."));
        return;
    }
    CUserEntryDialog oDialog(nullptr);
    if (oDialog.exec() != QDialog::Accepted)
        return;
    QString oText = oDialog.getEventText();
    if (!oDialog.getDescription().isEmpty())
        oText += QStringLiteral(" - ") + oDialog.getDescription();
    oText += QStringLiteral(" (") + oDialog.getName() + QLatin1Char(')');
    if (m_poLogbook)
        m_poLogbook->log(oText, std::uint8_t(oDialog.getSelectedCategory()));
}

} // namespace NLogbook
