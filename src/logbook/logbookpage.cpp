/*
 * Shows a logbook as a list of text lines, newest first, and lets the user filter it or add
 * entries. Entries arrive in two ways: requestNewest or the filter handler asks for a range, which
 * onRequestedMessageRange appends, and onNewMessage puts single entries on top. m_iPendingTag ties
 * a range reply to the latest request; -1 means none is awaited. enterState switches between
 * notice, newest and filtered views and sets the buttons to match, while isShown applies the
 * category filter to both ways in.
 */
#include "logbookpage.h"

#include "filterdialog.h"
#include "userentrydialog.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/columnlist.h"
#include "common/fingerlistwidget.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QDebug>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace NLogbook {

using NCommon::NPersistentLog::TLogMessage;

namespace {
constexpr int g_iHEADER_ICON = 48;

// Derives the width of the fixed columns from the header text, so the two cannot drift apart. The
// header has "Message" at position 32. The local static is set on the first call, when the header
// string already exists.
int messageColumn()
{
    static const int s_iColumn = CLogbookPage::m_oCOLUMN_HEADER.indexOf(QLatin1String("Message"));
    return s_iColumn;
}

// Lines of unreadable entries and notices have no columns and wrap as a whole; date, time and category stay on
// the first line.
int prefixLength(const QString& a_oLine)
{
    // The size test comes first because it keeps both at() calls inside the line. An entry line
    // has the dash of its year at position 4 and the blank before the message at position 31.
    const bool bColumns = a_oLine.size() > messageColumn() && a_oLine.at(4) == QLatin1Char('-')
                          && a_oLine.at(messageColumn() - 1) == QLatin1Char(' ');
    return bColumns ? messageColumn() : 0;
}

// The parent owns the button. Without keyboard focus, a tap on it does not take the focus away
// from another widget.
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

// The spacing must match lineOf: 19 characters of date and time and a blank put the category at
// 20, and m_iCATEGORY_WIDTH (11) and another blank put the message at 32. The text stays
// untranslated because messageColumn searches it for "Message"; build passes the translated titles
// separately.
const QString CLogbookPage::m_oCOLUMN_HEADER = QStringLiteral("Date       Time     Category    Message");

// getInstance may return nullptr, and the page then stays on the "not yet initialized" notice. The
// line limit is raised to at least 1: with 0, the trimming loop in onNewMessage would never end,
// since an empty list already has 0 lines.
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

// Shared by both constructors. The widgets must exist before enterState runs at the end, because
// it enables buttons and fills the list.
void CLogbookPage::build(const QString& a_oSubHeadline)
{
    NCommon::initIconResources();
    m_oTimeFormat = NConfig::g_oFormat_ISO_DateTime;
    // Starting values for the filter dialog: today as the period and every category ticked. Both
    // filter flags are still off, so neither value hides anything yet.
    m_oFrom = m_oTo = QDate::currentDate();
    for (const ECategory eCategory : CLogbook::getCategories())
        m_oShownCategories.insert(int(eCategory));

    m_poContent = new NCommon::CColumnList(m_oCOLUMN_HEADER, &prefixLength, this,
                                           {tr("Date"), tr("Time"), tr("Category"), tr("Message")});
    m_poHeader = m_poContent->header();
    m_poList = m_poContent->list();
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

    connect(m_poUserButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonUserEntryClicked);
    connect(m_poFilterButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonFilterClicked);
    connect(m_poAutoButton, &QToolButton::clicked, this, &CLogbookPage::onToolButtonAutoScrollClicked);
    // Connected before enterState below sends the first request, so that its reply finds the slot
    // in place.
    if (m_poLogbook) {
        connect(m_poLogbook, &CLogbook::requestedMessageRange, this, &CLogbookPage::onRequestedMessageRange);
        connect(m_poLogbook, &CLogbook::newMessage, this, &CLogbookPage::onNewMessage);
    }

    // An error is tested first and therefore wins over an initialized logbook.
    if (m_poLogbook && m_poLogbook->isError())
        enterState(eERROR);
    else if (m_poLogbook && m_poLogbook->isInitialized())
        enterState(eNEWEST);
    else
        enterState(eNOT_INITIALIZED);
}

// An entry with flag bit 0 set is replaced by an error text with its index; its time, category and
// text are not used.
QString CLogbookPage::lineOf(int a_iIndex, const TLogMessage& a_roMessage)
{
    if (a_roMessage.flags & 1)
        return tr("Error on log entry %1!").arg(a_iIndex);
    // leftJustified pads or, through its last argument, cuts the name to 11 characters, so a
    // longer translation cannot shift the message column. "Alarm" gets six blanks, "Measurement"
    // fits exactly.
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

// The set is consulted only while the category filter is on. It holds int values, hence the cast.
bool CLogbookPage::isShown(std::uint8_t a_ui8Category) const
{
    return !m_bCategoryFilter || m_oShownCategories.contains(int(a_ui8Category));
}

// Replaces the list by a message and locks all three buttons; enterState(eNEWEST) unlocks them.
// The two empty items move the text down from the upper edge.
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

// Asks for the last m_iMaxLines entries, or for all if there are fewer: 2500 entries and a limit
// of 1000 give start index 1500. The tag is known only when the call returns, so the reply has to
// come later, through the event loop.
void CLogbookPage::requestNewest()
{
    if (!m_poLogbook)
        return;
    const int iCount = m_poLogbook->getNumberOfMessages();
    const int iStart = iCount <= m_iMaxLines ? 0 : iCount - m_iMaxLines;
    m_iPendingTag = m_poLogbook->requestMessageRange(iStart, -1);
}

// Entering the current state again does nothing, not even a reload, so a caller that needs fresh
// lines must clear and request them itself. m_eState is set before any request because the reply
// handler checks it.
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
    // Only prepares the widgets. onToolButtonFilterClicked requests the lines, as it knows whether
    // a period or just categories were chosen.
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
    // Each listener of the logbook receives the replies to all requests, so foreign and outdated
    // ones are dropped here. Tags count from 0 and cannot match the idle value -1.
    if (a_iTag != m_iPendingTag)
        return;
    m_iPendingTag = -1;
    if (m_eState != eNEWEST && m_eState != eFILTERED)
        return;
    const int iSize = a_oMessageList.size();
    // Keeps the newest m_iMaxLines of the reply and appends them from the end, which puts the
    // newest on top. With 5 entries and a limit of 3, i runs 4, 3, 2. The limit counts entries
    // before the category filter, so fewer lines may appear.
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
    // Inserting now would show the entry twice if the awaited range holds it too.
    if (m_iPendingTag >= 0)
        return;
    // A period filter shows a fixed index range, so new entries are not added to it; a pure
    // category filter keeps following them.
    if (!(m_eState == eNEWEST || (m_eState == eFILTERED && !m_bDateFilter)))
        return;
    if (!isShown(a_tLogMessage.category))
        return;
    // Makes room for one line by removing the oldest at the bottom, so the list never exceeds the
    // limit after the insertion. takeItem hands over ownership, hence the delete.
    while (m_poList->count() >= m_iMaxLines)
        delete m_poList->takeItem(m_poList->count() - 1);
    m_poList->insertItem(0, lineOf(a_iIndex, a_tLogMessage));
    if (m_bAutoScroll)
        m_poList->scrollToTop();
}

// The list does not move at once; the new setting takes effect with the next inserted entry.
void CLogbookPage::onToolButtonAutoScrollClicked()
{
    m_bAutoScroll = !m_bAutoScroll;
    updateIcons();
}

// Hands the current filter to the dialog and takes over its values only if it is accepted, so
// cancelling leaves the page and a pending request untouched.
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
        // enterState returns early if a filter was already active, so the old lines are removed
        // here.
        m_poList->clear();
        if (m_bDateFilter) {
            // The dialog has already looked up the index range of the period. With a negative
            // index nothing is requested and the list stays empty.
            if (oDialog.getStartIndex() >= 0 && oDialog.getEndIndex() >= 0 && m_poLogbook)
                m_iPendingTag = m_poLogbook->requestMessageRange(oDialog.getStartIndex(), oDialog.getEndIndex());
            m_poAutoButton->setEnabled(false);
        } else {
            requestNewest();
            // Entering eFILTERED disabled this button, but with categories alone new entries still
            // arrive and scrolling makes sense.
            m_poAutoButton->setEnabled(true);
        }
    } else {
        enterState(eNEWEST);
    }
    updateIcons();
}

// The operator level is demanded only while access control is active. The entry text is built as
// "event - description (name)", without the middle part if the description is empty.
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
    // The pointer is tested after the dialog because the logbook may have been deleted while it
    // was open. No line is added here; onNewMessage does that when the logbook reports the entry.
    if (m_poLogbook)
        m_poLogbook->log(oText, std::uint8_t(oDialog.getSelectedCategory()));
}

} // namespace NLogbook
