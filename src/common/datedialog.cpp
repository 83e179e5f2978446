/*
 * Lets the user pick a day in a calendar that is paged by the dialog's own buttons instead of the
 * calendar's navigation bar. The arrows and the month menu only tell the calendar which page to
 * show; the calendar then reports the new page, and that signal alone writes the month and year on
 * the buttons. The date handed out is the calendar's selection, so the dialog keeps no copy of
 * date or page. Touching an arrow, "Ok" or "Cancel" and selecting a day restart the global timer,
 * while an access-level reset rejects the dialog.
 */
#include "datedialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keypad/icons.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"
#include "config/systemconfiguration.h"

#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace NCommon {

namespace {

QToolButton* newArrowButton(QWidget* a_poParent, const char* a_pcName, const QString& a_oIcon,
                            const QString& a_oHelp)
{
    QToolButton* poButton = new QToolButton(a_poParent);
    poButton->setObjectName(QLatin1String(a_pcName));
    // A touch on a button leaves the keyboard focus where it was.
    poButton->setFocusPolicy(Qt::NoFocus);
    poButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    poButton->setIcon(QIcon(a_oIcon));
    poButton->setIconSize(QSize(36, 36));
    poButton->setWhatsThis(a_oHelp);
    return poButton;
}

QToolButton* newTextButton(QWidget* a_poParent, const char* a_pcName, const QString& a_oHelp)
{
    QToolButton* poButton = new QToolButton(a_poParent);
    poButton->setObjectName(QLatin1String(a_pcName));
    poButton->setFocusPolicy(Qt::NoFocus);
    poButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button's own sheet outranks the dialog's, so this width replaces the 46 pixels set there
    // for every tool button, while the minimum height of 46 still applies. The room keeps the row
    // steady as month names of different length come and go.
    poButton->setStyleSheet(QStringLiteral("QToolButton { min-width: 150px } "));
    poButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    poButton->setWhatsThis(a_oHelp);
    return poButton;
}

} // namespace

CDateDialog::CDateDialog(QWidget* a_poParent) : QDialog(a_poParent)
{
    initKeyboardIcons();
    // With CustomizeWindowHint only the hints named here apply, so the title bar gets no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    // Arrows of 48 x 48 like the header's navigation buttons; "Ok" and "Cancel" 50 pixels high.
    setStyleSheet(keyboardStyleSheet(QStringLiteral("QToolButton, QPushButton { font: 16pt; }\n"
                                                   "QToolButton { min-width: 46px; min-height: 46px; }\n"
                                                   "QPushButton { min-height: 42px; }\n"
                                                   "QCalendarWidget QAbstractItemView { font: 16pt; }\n")));
    setWindowTitle(tr("Select Date"));

    QVBoxLayout* poLayout = new QVBoxLayout(this);

    QHBoxLayout* poNavigation = new QHBoxLayout();
    QToolButton* poPrevMonth = newArrowButton(this, "btnPrevMonth", m_oICON_FILE_BACKWARD,
                                              tr("Change to previous month.", "WhatsThis"));
    m_poMonthButton = newTextButton(this, "btnMonth", tr("Change the selected month.", "WhatsThis"));
    QToolButton* poNextMonth = newArrowButton(this, "btnNextMonth", m_oICON_FILE_FORWARD,
                                              tr("Change to next month.", "WhatsThis"));
    QToolButton* poPrevYear = newArrowButton(this, "btnPrevYear", m_oICON_FILE_BACKWARD,
                                             tr("Change to previous year.", "WhatsThis"));
    m_poYearButton = newTextButton(this, "btnYear", tr("Shows the selected year.", "WhatsThis"));
    QToolButton* poNextYear = newArrowButton(this, "btnNextYear", m_oICON_FILE_FORWARD,
                                             tr("Change to next year.", "WhatsThis"));
    poNavigation->addWidget(poPrevMonth);
    poNavigation->addWidget(m_poMonthButton);
    poNavigation->addWidget(poNextMonth);
    poNavigation->addSpacing(10);
    poNavigation->addWidget(poPrevYear);
    poNavigation->addWidget(m_poYearButton);
    poNavigation->addWidget(poNextYear);
    poLayout->addLayout(poNavigation);

    m_poCalendar = new QCalendarWidget(this);
    m_poCalendar->setObjectName(QStringLiteral("calendar"));
    // The navigation row above takes the place of the calendar's own bar.
    m_poCalendar->setNavigationBarVisible(false);
    // Day cells of at least 48 x 48 pixels for a gloved finger: seven rows (the day names and six weeks) and
    // eight columns (the week numbers and seven days).
    m_poCalendar->setMinimumSize(8 * 66, 7 * 48 + 4);
    m_poCalendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget { alternate-background-color: rgb(128, 128, 128); }"
                       "QCalendarWidget QAbstractItemView:disabled { color: rgb(64, 64, 64); }"));
    // Weekends are told by a bold face instead of the toolkit's red, which is faint on the grey day-name row and
    // on the night ground.
    QTextCharFormat oWeekend;
    // Setting a format for the day replaces the calendar's default one, red colour included; as
    // only the weight is set here, the text colour comes from the style sheet.
    oWeekend.setFontWeight(QFont::Bold);
    m_poCalendar->setWeekdayTextFormat(Qt::Saturday, oWeekend);
    m_poCalendar->setWeekdayTextFormat(Qt::Sunday, oWeekend);
    // The day names and week numbers lie on the grey row and column; at night the sheet's white text is faint
    // there, black is not.
    if (NConfig::CSystemConfiguration::instance()->isNightMode()) {
        // Starts from the present format so that only the text colour changes.
        QTextCharFormat oHeader = m_poCalendar->headerTextFormat();
        oHeader.setForeground(QColor(0, 0, 0));
        m_poCalendar->setHeaderTextFormat(oHeader);
    }
    poLayout->addWidget(m_poCalendar);

    QHBoxLayout* poButtons = new QHBoxLayout();
    poButtons->addStretch();
    QPushButton* poOk = new QPushButton(QIcon(QStringLiteral(":/png/ok")), tr("Ok"), this);
    poOk->setObjectName(QStringLiteral("btnOk"));
    poOk->setFocusPolicy(Qt::NoFocus);
    poOk->setIconSize(QSize(36, 36));
    QPushButton* poCancel = new QPushButton(QIcon(QStringLiteral(":/png/back")), tr("Cancel"), this);
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poCancel->setFocusPolicy(Qt::NoFocus);
    poCancel->setIconSize(QSize(36, 36));
    poButtons->addWidget(poOk);
    poButtons->addWidget(poCancel);
    poLayout->addLayout(poButtons);

    QMenu* poMonthMenu = new QMenu(this);
    const QLocale oLocale;
    // Each action keeps its own month number but reads the year when it is chosen: the third
    // entry, picked while 2030 is shown, opens March 2030. The names come from the default locale,
    // as on the month button.
    for (int iMonth = 1; iMonth <= 12; ++iMonth) {
        QAction* poAction = poMonthMenu->addAction(oLocale.standaloneMonthName(iMonth, QLocale::LongFormat));
        connect(poAction, &QAction::triggered, this,
                [this, iMonth]() { m_poCalendar->setCurrentPage(m_poCalendar->yearShown(), iMonth); });
    }
    m_poMonthButton->setMenu(poMonthMenu);
    // The menu opens on the press itself; the button has no click action of its own.
    m_poMonthButton->setPopupMode(QToolButton::InstantPopup);

    // The dialog runs its own modal loop, so it has to end itself when the access level is reset.
    // The caller then sees Rejected, as after "Cancel", and leaves its date alone.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &QDialog::reject);
    // The dialog's use has to count as activity for the global timer, so these buttons restart it
    // besides doing their own work.
    const QList<QAbstractButton*> oTimerButtons{poPrevMonth, poNextMonth, poPrevYear, poNextYear, poOk, poCancel};
    for (QAbstractButton* poButton : oTimerButtons)
        connect(poButton, &QAbstractButton::clicked, this, &CDateDialog::resetTimer);
    // Also fires when setDate() changes the selection, so presetting another date restarts the
    // timer as well.
    connect(m_poCalendar, &QCalendarWidget::selectionChanged, this, &CDateDialog::resetTimer);
    // Paging moves only the page shown, not the selected day. With 5 March selected, a step to
    // April followed by "Ok" still returns 5 March until a day in April is touched.
    connect(poPrevMonth, &QToolButton::clicked, m_poCalendar, &QCalendarWidget::showPreviousMonth);
    connect(poNextMonth, &QToolButton::clicked, m_poCalendar, &QCalendarWidget::showNextMonth);
    connect(poPrevYear, &QToolButton::clicked, m_poCalendar, &QCalendarWidget::showPreviousYear);
    connect(poNextYear, &QToolButton::clicked, m_poCalendar, &QCalendarWidget::showNextYear);
    connect(poOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_poCalendar, &QCalendarWidget::currentPageChanged, this, &CDateDialog::onCalendarCurrentPageChanged);

    // The calendar signals only a change of page, so the captions of the first page have to be
    // written by hand.
    onCalendarCurrentPageChanged(m_poCalendar->yearShown(), m_poCalendar->monthShown());
}

CDateDialog::~CDateDialog() = default;

int CDateDialog::exec()
{
    int iResult = QDialog::Rejected;
    // When the hook answers, its result is returned and no window opens; otherwise the normal
    // modal loop runs.
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

void CDateDialog::setDate(const QDate& a_oDate)
{
    // The calendar also turns to the page of this date. If that is another page than the one
    // shown, currentPageChanged updates the captions of the month and year buttons.
    m_poCalendar->setSelectedDate(a_oDate);
}

QDate CDateDialog::getDate() const
{
    return m_poCalendar->selectedDate();
}

void CDateDialog::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// The only place that writes the two captions, so they follow the calendar whichever way its page
// was changed.
void CDateDialog::onCalendarCurrentPageChanged(int a_iYear, int a_iMonth)
{
    m_poYearButton->setText(QString::number(a_iYear));
    m_poMonthButton->setText(QLocale().standaloneMonthName(a_iMonth, QLocale::LongFormat));
}

} // namespace NCommon
