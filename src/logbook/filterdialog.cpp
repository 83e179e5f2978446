/*
 * Lets the user choose which logbook entries to show, by period and by category, and closes with
 * Ok only once the choice is valid. Both constructors run build(), which creates the widgets,
 * connects them and sets the defaults. A choice without a period is accepted at once. With a
 * period, Ok starts a search in the logbook and disables the dialog; the result arrives through a
 * signal, and onFindTimeRangeResult() then either stores the index range and accepts, or reports
 * an error and leaves the dialog open. After acceptance the caller reads the choice through the
 * getters.
 */
#include "filterdialog.h"

#include "logbook/storage/logbook.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/clickablelineedit.h"
#include "common/datedialog.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace NLogbook {

// For display only: the dates themselves are kept in m_oFrom and m_oTo, and the text is not parsed
// back.
const QString CFilterDialog::m_oDATE_FORMAT = QStringLiteral("yyyy-MM-dd");

namespace {
constexpr int g_iICON_SIZE = 36;
} // namespace

// Any engine instance other than 0 or 1 leaves the logbook null. The dialog still works for
// current messages, but Ok then refuses a period.
CFilterDialog::CFilterDialog(int a_iEngineInstance, int a_iMaxEntries, QWidget* a_poParent)
    : QDialog(a_poParent),
      m_poLogbook(a_iEngineInstance == 0 || a_iEngineInstance == 1
                      ? CLogbook::getInstance(std::uint8_t(a_iEngineInstance))
                      : nullptr),
      m_iMaxEntries(a_iMaxEntries)
{
    build();
}

// Takes the logbook directly; null is allowed and has the same effect as an unknown engine
// instance.
CFilterDialog::CFilterDialog(CLogbook* a_poLogbook, int a_iMaxEntries, QWidget* a_poParent)
    : QDialog(a_poParent), m_poLogbook(a_poLogbook), m_iMaxEntries(a_iMaxEntries)
{
    build();
}

CFilterDialog::~CFilterDialog() = default;

void CFilterDialog::build()
{
    // With CustomizeWindowHint only the listed hints apply, so the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    // The choices sit on the group boxes' ground, so they stay readable in both modes; every choice is a
    // fingertip high.
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet()
                  + QStringLiteral(
                      "QRadioButton { background-color: transparent; spacing: 12px; min-height: 48px; }\n"
                      "QRadioButton::indicator { width: 28px; height: 28px; border: 2px solid rgb(60, 60, 60); "
                      "border-radius: 15px; background-color: rgb(255, 255, 255); }\n"
                      "QRadioButton::indicator:checked { background-color: qradialgradient(cx:0.5, cy:0.5, "
                      "radius:0.5, fx:0.5, fy:0.5, stop:0 rgb(0, 84, 150), stop:0.55 rgb(0, 84, 150), "
                      "stop:0.62 rgb(255, 255, 255), stop:1 rgb(255, 255, 255)); }\n"
                      "QLineEdit { min-height: 48px; }\n"
                      "QListWidget::item { min-height: 48px; }\n"
                      "QListWidget::indicator { width: 26px; height: 26px; border: 2px solid rgb(60, 60, 60); "
                      "background-color: rgb(255, 255, 255); }\n"
                      "QListWidget::indicator:checked { image: url(:/png/ok.svg); }\n"
                      "QPushButton { min-height: 48px; min-width: 100px; }\n"));
    setWindowTitle(tr("Logbook Filter"));

    QGridLayout* poMain = new QGridLayout(this);

    QGroupBox* poPeriod = new QGroupBox(this);
    QGridLayout* poPeriodLayout = new QGridLayout(poPeriod);
    // The empty first column indents the date fields below the two radio buttons, which span both
    // columns.
    poPeriodLayout->setColumnMinimumWidth(0, 50);
    poPeriodLayout->addWidget(new QLabel(tr("Period"), poPeriod), 0, 0, 1, 2);
    m_poCurrentButton = new QRadioButton(tr("Current Messages"), poPeriod);
    m_poCurrentButton->setWhatsThis(tr("No filter. The most recent entries of the logbook will be shown.", "WhatsThis"));
    m_poPeriodButton = new QRadioButton(tr("Messages Within the Period"), poPeriod);
    m_poPeriodButton->setWhatsThis(tr("The logbbok entries between the two given dates will be shown.", "WhatsThis"));
    poPeriodLayout->addWidget(m_poCurrentButton, 1, 0, 1, 2);
    poPeriodLayout->addWidget(m_poPeriodButton, 2, 0, 1, 2);
    m_poFromEdit = new NCommon::CClickableLineEdit(poPeriod);
    m_poFromEdit->setObjectName(QStringLiteral("editFrom"));
    // Typing is blocked, so a date can only come from the date dialog or the setters and the text
    // needs no validation.
    m_poFromEdit->setReadOnly(true);
    m_poFromEdit->setWhatsThis(tr("Beginning of filter range", "WhatsThis"));
    m_poToEdit = new NCommon::CClickableLineEdit(poPeriod);
    m_poToEdit->setObjectName(QStringLiteral("editTo"));
    m_poToEdit->setReadOnly(true);
    m_poToEdit->setWhatsThis(tr("End of filter range", "WhatsThis"));
    poPeriodLayout->addWidget(new QLabel(tr("From"), poPeriod), 3, 1);
    poPeriodLayout->addWidget(m_poFromEdit, 4, 1);
    poPeriodLayout->addWidget(new QLabel(tr("To"), poPeriod), 5, 1);
    poPeriodLayout->addWidget(m_poToEdit, 6, 1);
    poPeriodLayout->setRowStretch(7, 1);
    poMain->addWidget(poPeriod, 0, 0);

    QGroupBox* poCategories = new QGroupBox(this);
    QGridLayout* poCategoryLayout = new QGridLayout(poCategories);
    poCategoryLayout->addWidget(new QLabel(tr("Categories"), poCategories), 0, 0, 1, 2);
    m_poCategories = new QListWidget(poCategories);
    m_poCategories->setMinimumHeight(240);
    // The list orders itself by the displayed name, so a row number says nothing about the
    // category. Its value travels with the item under Qt::UserRole.
    m_poCategories->setSortingEnabled(true);
    for (const ECategory eCategory : CLogbook::getCategories()) {
        QListWidgetItem* poItem = new QListWidgetItem(CLogbook::getCategoryName(eCategory));
        poItem->setData(Qt::UserRole, int(eCategory));
        poItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Everything starts ticked, which isCategoryFilter() reports as no filter.
        poItem->setCheckState(Qt::Checked);
        m_poCategories->addItem(poItem);
    }
    poCategoryLayout->addWidget(m_poCategories, 1, 0, 1, 2);
    m_poAllButton = new QPushButton(tr("All"), poCategories);
    m_poNoneButton = new QPushButton(tr("None"), poCategories);
    poCategoryLayout->addWidget(m_poAllButton, 2, 0);
    poCategoryLayout->addWidget(m_poNoneButton, 2, 1);
    poMain->addWidget(poCategories, 0, 1);

    QHBoxLayout* poButtons = new QHBoxLayout();
    poButtons->addStretch(1);
    m_poOkButton = new QPushButton(QIcon(QStringLiteral(":/png/ok")), tr("Ok"), this);
    m_poOkButton->setObjectName(QStringLiteral("btnOk"));
    m_poCancelButton = new QPushButton(QIcon(QStringLiteral(":/png/back")), tr("Cancel"), this);
    m_poCancelButton->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* poButton : {m_poOkButton, m_poCancelButton}) {
        poButton->setIconSize(QSize(g_iICON_SIZE, g_iICON_SIZE));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could trigger
        // Ok or Cancel.
        poButton->setAutoDefault(false);
        poButtons->addWidget(poButton);
    }
    poMain->addLayout(poButtons, 1, 0, 1, 2);

    // Losing the access level closes the dialog like Cancel. This also works while the dialog is
    // disabled and waiting for a search result.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::reject);
    for (QPushButton* poButton : {m_poOkButton, m_poCancelButton, m_poAllButton, m_poNoneButton})
        connect(poButton, &QPushButton::clicked, this, &CFilterDialog::resetTimer);
    // Connected ahead of pickDate(), as slots run in the order of connection: pickDate() blocks
    // until the date dialog closes, and the timer would otherwise be reset only afterwards.
    connect(m_poFromEdit, &NCommon::CClickableLineEdit::clicked, this, &CFilterDialog::resetTimer);
    connect(m_poToEdit, &NCommon::CClickableLineEdit::clicked, this, &CFilterDialog::resetTimer);
    connect(m_poCategories, &QListWidget::itemClicked, this, &CFilterDialog::resetTimer);
    connect(m_poFromEdit, &NCommon::CClickableLineEdit::clicked, this, [this] { pickDate(true); });
    connect(m_poToEdit, &NCommon::CClickableLineEdit::clicked, this, [this] { pickDate(false); });
    connect(m_poCategories, &QListWidget::itemClicked, this, [](QListWidgetItem* a_poItem) {
        a_poItem->setCheckState(a_poItem->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(m_poAllButton, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_poNoneButton, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(m_poOkButton, &QPushButton::clicked, this, &CFilterDialog::onPushButtonOkClicked);
    connect(m_poCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The connection stays for the life of the dialog, so results of searches started elsewhere on
    // this logbook arrive too; the slot sorts them out by tag.
    if (m_poLogbook)
        connect(m_poLogbook, &CLogbook::findTimeRangeResult, this, &CFilterDialog::onFindTimeRangeResult);

    // Defaults come last because the setters write into widgets created above. To copies From
    // instead of reading the clock again, so both hold the same day even around midnight.
    m_poCurrentButton->setChecked(true);
    setFromDate(QDate::currentDate());
    setToDate(m_oFrom);
}

// The hook can supply the result itself, in which case the dialog is never shown. Only when it
// declines does the normal modal loop run.
int CFilterDialog::exec()
{
    int iResult = QDialog::Rejected;
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

// Radio buttons with the same parent exclude each other, so checking one clears the other.
void CFilterDialog::setPeriodFilter(bool a_bOn)
{
    (a_bOn ? m_poPeriodButton : m_poCurrentButton)->setChecked(true);
}

// Field and text change together here, so set the date through this method and not through the
// member. The order of From and To is not checked until Ok.
void CFilterDialog::setFromDate(const QDate& a_oDate)
{
    m_oFrom = a_oDate;
    m_poFromEdit->setText(a_oDate.toString(m_oDATE_FORMAT));
}

void CFilterDialog::setToDate(const QDate& a_oDate)
{
    m_oTo = a_oDate;
    m_poToEdit->setText(a_oDate.toString(m_oDATE_FORMAT));
}

// Categories missing from the set are unticked, so an empty set clears the whole list, which Ok
// then refuses.
void CFilterDialog::setShownCategories(const QSet<int>& a_oCategories)
{
    for (int i = 0; i < m_poCategories->count(); ++i) {
        QListWidgetItem* poItem = m_poCategories->item(i);
        poItem->setCheckState(a_oCategories.contains(poItem->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
}

bool CFilterDialog::isPeriodFilter() const
{
    return m_poPeriodButton->isChecked();
}

// A single unticked category is enough to count as a filter.
bool CFilterDialog::isCategoryFilter() const
{
    for (int i = 0; i < m_poCategories->count(); ++i)
        if (m_poCategories->item(i)->checkState() != Qt::Checked)
            return true;
    return false;
}

// Returns the ECategory values as int, the same form setShownCategories() takes, so the result can
// be handed back to restore a choice.
QSet<int> CFilterDialog::getShownCategories() const
{
    QSet<int> oShown;
    for (int i = 0; i < m_poCategories->count(); ++i) {
        const QListWidgetItem* poItem = m_poCategories->item(i);
        if (poItem->checkState() == Qt::Checked)
            oShown.insert(int(poItem->data(Qt::UserRole).value<ECategory>()));
    }
    return oShown;
}

void CFilterDialog::tickAll(bool a_bTicked)
{
    for (int i = 0; i < m_poCategories->count(); ++i)
        m_poCategories->item(i)->setCheckState(a_bTicked ? Qt::Checked : Qt::Unchecked);
}

// Cancelling the date dialog leaves the stored date and its text unchanged.
void CFilterDialog::pickDate(bool a_bFrom)
{
    NCommon::CDateDialog oDialog(this);
    oDialog.setDate(a_bFrom ? m_oFrom : m_oTo);
    if (oDialog.exec() != QDialog::Accepted)
        return;
    if (a_bFrom)
        setFromDate(oDialog.getDate());
    else
        setToDate(oDialog.getDate());
}

void CFilterDialog::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// The checks that need no logbook come first, so a plainly invalid choice starts no search. Each
// failure returns without closing, and the user can correct the entry.
void CFilterDialog::onPushButtonOkClicked()
{
    // Equal dates pass and select that one day.
    if (isPeriodFilter() && m_oTo < m_oFrom) {
        CMessageBox::error(tr("The date \"From\" must not be after the date \"To\"."));
        return;
    }
    if (getShownCategories().isEmpty()) {
        CMessageBox::error(tr("At least one category must be enabled."));
        return;
    }
    // No search is made here, so the index range keeps its former values. It has a meaning only
    // when isPeriodFilter() is true.
    if (!isPeriodFilter()) {
        accept();
        return;
    }
    if (!m_poLogbook) {
        CMessageBox::error(tr("An error occurred while accessing the logbook. The filter cannot be validated."));
        return;
    }
    // Blocks input while the search runs, so the dates cannot change between the request and its
    // result. The result slot enables the dialog again.
    setEnabled(false);
    const QDateTime oStart(m_oFrom, QTime(0, 0, 0, 0), Qt::LocalTime);
    // The period covers whole days in local time: with From and To on the same day it runs from
    // 00:00:00.000 to 23:59:59.999.
    const QDateTime oEnd(m_oTo, QTime(23, 59, 59, 999), Qt::LocalTime);
    // The tag identifies this request; the indices come later with findTimeRangeResult.
    m_iPendingTag = m_poLogbook->findTimeRange(oStart, oEnd);
}

void CFilterDialog::onFindTimeRangeResult(int a_iTag, QDateTime, QDateTime, int a_iStartIndex, int a_iEndIndex)
{
    // A result with another tag belongs to a different request and must neither enable nor close
    // this dialog.
    if (a_iTag != m_iPendingTag)
        return;
    // Cleared before the checks, so that after an error message the dialog is ready for another
    // attempt.
    m_iPendingTag = -1;
    setEnabled(true);
    // Only values below -1 count as a failed search. An index of -1 passes, skips the size check
    // below and is stored as it is.
    if (a_iStartIndex < -1 || a_iEndIndex < -1) {
        CMessageBox::error(tr("An error occurred while accessing the logbook. The filter cannot be validated."));
        return;
    }
    // Both ends belong to the range, so it holds end - start + 1 entries. With a maximum of 100,
    // indices 0 to 99 give a difference of 99 and pass, while 0 to 100 would be 101 entries and
    // are refused.
    if (a_iStartIndex >= 0 && a_iEndIndex >= 0 && a_iEndIndex - a_iStartIndex >= m_iMaxEntries) {
        CMessageBox::error(tr("The selected period contains too many logbook entries. Select a shorter period."));
        return;
    }
    // Stored only after all checks, so a refused period does not overwrite an earlier range.
    m_iStartIndex = a_iStartIndex;
    m_iEndIndex = a_iEndIndex;
    accept();
}

} // namespace NLogbook
