/*
 * Builds the form that edits one counter's settings and moves them between the widgets and the
 * counter service. Selecting a list row runs slRowChanged, which writes the old row back,
 * refreshes its list text and then loads the new row. The flag m_bChanged decides whether storeRow
 * writes anything: user input sets it, loading and storing clear it. Limits are seconds in the
 * service and whole hours in the form. The two preset buttons bypass the form and the flag and
 * write to the service at once.
 */
#include "counterconfigpage.h"

#include "common/clickablelabel.h"
#include "common/clickablelineedit.h"
#include "common/keyboard.h"
#include "common/messagebox.h"
#include "common/numkeyboard.h"
#include "config/systemconfiguration.h"
#include "counter/core/counterinterface.h"
#include "counter/core/countertask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace NCounter {

namespace {
// Pixels; used for the list rows as well as for the minimum height of the form's fields, so both
// offer the same touch height.
constexpr int g_iROW_HEIGHT = 48;
// Beside a row's text: the view's frame and the item's own margins.
constexpr int g_iROW_TEXT_MARGIN = 12;

// Reads the global on each call instead of caching it. It can be null, so callers test the result
// before they use it.
CCounterInterface* counters()
{
    return singlton_Counter;
}

// Selects the entry whose item data equals a_iData. findData gives -1 for a value that is not
// offered, and the first entry is taken instead. setCurrentIndex emits currentIndexChanged but not
// activated, so a selection made here does not mark the row as changed.
void selectByData(QComboBox* a_poBox, int a_iData)
{
    const int iIndex = a_poBox->findData(a_iData);
    a_poBox->setCurrentIndex(iIndex >= 0 ? iIndex : 0);
}
} // namespace

// The widgets made without a parent are adopted by poForm when they are added to its grid. The
// signals are connected before the list is filled and row 0 selected, because that selection is
// what loads the first counter.
CCounterConfigPage::CCounterConfigPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, 2)
    , m_poContent(new QGroupBox(this))
    , m_poList(new QListWidget(m_poContent))
    , m_poSource(new QComboBox)
    , m_poName(new NCommon::CClickableLineEdit)
    , m_poUnit(new NCommon::CClickableLineEdit)
    , m_poShowStarts(new QCheckBox)
    , m_poAlarm(new QCheckBox)
    , m_poLimit(new NCommon::CClickableLineEdit)
    , m_poReverse(new QCheckBox)
    , m_poOutput(new QComboBox)
    , m_poHourButton(new QPushButton(tr("Set/Reset Hour")))
    , m_poStartButton(new QPushButton(tr("Set/Reset Starts")))
{
    setHeadline(tr("Counter Setup"));
    setWhatsThis(tr("Configuration of the operating hour counters.", "WhatsThis"));
    addPageWidget(m_poContent);
    auto* poLayout = new QHBoxLayout(m_poContent);
    poLayout->addWidget(m_poList);
    m_poList->setWhatsThis(tr("List of all operating hour counters.", "WhatsThis"));
    // A row with a counter's default name stands on one line; a longer name goes on to a second line of its row
    // instead of being cut. Measured in the font the rows are drawn in, which the panel's style sheet gives the
    // list only as it is shown.
    fitListWidth();
    m_poList->installEventFilter(this);
    m_poList->setWordWrap(true);
    // The selected row white on deep blue, legible by day and by night.
    m_poList->setStyleSheet(QStringLiteral(
        "QListWidget { selection-background-color: rgb(0, 84, 150); selection-color: rgb(255, 255, 255); }"));

    // Ten settings do not fit one column at touch size: the texts and choices on the left, the switches and the
    // limit on the right, the presets below.
    auto* poForm = new QGroupBox(m_poContent);
    // The list has a fixed width, so the stretch gives the form all remaining width.
    poLayout->addWidget(poForm, 1);
    // A limit kept while the alarm is off stays legible on the disabled field.
    poForm->setStyleSheet(NConfig::CSystemConfiguration::instance()->isNightMode()
                              ? QStringLiteral("QLineEdit:disabled, QComboBox:disabled { color: rgb(200, 200, 200); }")
                              : QStringLiteral("QLineEdit:disabled, QComboBox:disabled { color: rgb(50, 50, 50); }"));
    auto* poGrid = new QGridLayout(poForm);
    poGrid->setVerticalSpacing(6);
    // The column is that of the label; the widget goes one column to the right. Column 0 thus
    // fills grid columns 0 and 1, column 2 fills 2 and 3.
    const struct
    {
        QString m_oLabel;
        QWidget* m_poWidget;
        QString m_oHelp;
        int m_iRow;
        int m_iColumn;
    } aRows[] = {
        {tr("Source"), m_poSource, tr("Determines or deactivates the counter input.", "WhatsThis"), 0, 0},
        {tr("Name"), m_poName, tr("Free counter name. Maximum 20 characters.", "WhatsThis"), 1, 0},
        {tr("Unit"), m_poUnit,
         tr("Free unit text. Maximum 12 characters. Is supplemented with' Hrs. or' Starts'.", "WhatsThis"), 2, 0},
        {tr("Show Starts"), m_poShowStarts, tr("Activates the display of the start counter.", "WhatsThis"), 0, 2},
        {tr("Alarm"), m_poAlarm, tr("Activates limit monitoring.", "WhatsThis"), 1, 2},
        {tr("Limit"), m_poLimit,
         tr("Limit value at which the reaching is displayed and an entry is made in the log file.A binary output "
            "may be set.The Range is 1 to 99999.",
            "WhatsThis"),
         2, 2},
        {tr("Count Reverse"), m_poReverse, tr("Makes the display count backwards to zero.", "WhatsThis"), 3, 2},
        {tr("Output"), m_poOutput, tr("Determines the connected binary output.", "WhatsThis"), 3, 0},
    };
    for (const auto& roRow : aRows) {
        // Null for anything but a check box; this one test chooses the label's class here and
        // guards the static_cast below, which is valid only for a CClickableLabel.
        auto* poCheck = qobject_cast<QCheckBox*>(roRow.m_poWidget);
        QLabel* poLabel = poCheck ? new NCommon::CClickableLabel(poForm) : new QLabel(poForm);
        poLabel->setText(roRow.m_oLabel);
        poGrid->addWidget(poLabel, roRow.m_iRow, roRow.m_iColumn);
        poGrid->addWidget(roRow.m_poWidget, roRow.m_iRow, roRow.m_iColumn + 1);
        roRow.m_poWidget->setWhatsThis(roRow.m_oHelp);
        roRow.m_poWidget->setMinimumHeight(g_iROW_HEIGHT);
        if (poCheck) {
            // A switch reacts on its label too, not only on its mark.
            poLabel->setMinimumHeight(g_iROW_HEIGHT);
            poLabel->setWhatsThis(roRow.m_oHelp);
            // click() acts like a press on the box itself and emits clicked, so a change made
            // through the label also marks the row as changed.
            connect(static_cast<NCommon::CClickableLabel*>(poLabel), &NCommon::CClickableLabel::clicked, poCheck,
                    &QCheckBox::click);
            poCheck->setMinimumWidth(g_iROW_HEIGHT);
        }
    }
    m_poLimit->setMaximumWidth(90);
    m_poHourButton->setWhatsThis(tr("Presetting of the operating hour counter. The Range is 0 to 99,999", "WhatsThis"));
    m_poStartButton->setWhatsThis(tr("Presetting of the start counter. The Range is 0 to 9,999", "WhatsThis"));
    for (QPushButton* poButton : {m_poHourButton, m_poStartButton})
        poButton->setStyleSheet(QStringLiteral("QPushButton { min-height: 42px; }"));
    poGrid->addWidget(m_poHourButton, 4, 0, 1, 2);
    poGrid->addWidget(m_poStartButton, 4, 2, 1, 2);
    poGrid->setColumnStretch(1, 1);
    // Row 5 holds no widget and takes the spare height, which keeps the settings together at the
    // top.
    poGrid->setRowStretch(5, 1);

    connect(m_poList, &QListWidget::currentRowChanged, this, &CCounterConfigPage::slRowChanged);
    connect(m_poName, &NCommon::CClickableLineEdit::clicked, this, &CCounterConfigPage::slNameAccessed);
    connect(m_poUnit, &NCommon::CClickableLineEdit::clicked, this, &CCounterConfigPage::slUnitAccessed);
    connect(m_poLimit, &NCommon::CClickableLineEdit::clicked, this, &CCounterConfigPage::slLimitAccessed);
    connect(m_poAlarm, &QCheckBox::toggled, this, &CCounterConfigPage::slAlarmToggled);
    connect(m_poOutput, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CCounterConfigPage::slOutChanged);
    connect(m_poHourButton, &QPushButton::released, this, &CCounterConfigPage::slHourBtnPressed);
    connect(m_poStartButton, &QPushButton::released, this, &CCounterConfigPage::slStartBtnPressed);
    // What the user touches makes the row one to store; loading a row does not.
    connect(m_poSource, QOverload<int>::of(&QComboBox::activated), this, &CCounterConfigPage::markChanged);
    connect(m_poOutput, QOverload<int>::of(&QComboBox::activated), this, &CCounterConfigPage::markChanged);
    // clicked comes from the user or from click(), whereas the setChecked calls in loadRow emit
    // only toggled. Connecting toggled here would mark every loaded row whose boxes differ from
    // the previous one.
    for (QCheckBox* poCheck : {m_poShowStarts, m_poAlarm, m_poReverse})
        connect(poCheck, &QCheckBox::clicked, this, &CCounterConfigPage::markChanged);

    fillWidgets();
    // Emits currentRowChanged and so loads the first counter through slRowChanged. With an empty
    // list nothing is selected and m_iCurrentRow stays -1.
    m_poList->setCurrentRow(0);
    // A box that was unchecked and stays so emits no toggled, so the dependent fields would stay
    // enabled for a first counter without alarm.
    slAlarmToggled(m_poAlarm->isChecked());
}

CCounterConfigPage::~CCounterConfigPage()
{
    // Saves pending edits when the page is left. The child widgets still exist here, since the
    // QWidget base destructor deletes them after this body.
    storeRow();
}

// Only watches the list: the font change is passed on to the base class, not consumed.
bool CCounterConfigPage::eventFilter(QObject* a_poWatched, QEvent* a_poEvent)
{
    if (a_poWatched == m_poList && a_poEvent->type() == QEvent::FontChange)
        fitListWidth();
    return NCommon::CBasePage::eventFilter(a_poWatched, a_poEvent);
}

// Measures the row text of the last default counter and adds a margin on both sides, with 180
// pixels as the lower bound. A text of 170 pixels gives 170 + 24 = 194; one of 150 gives 174 and
// therefore 180. last() requires that the default configuration is not empty.
void CCounterConfigPage::fitListWidth()
{
    const QVector<TCounterConfig> oDefaults = CCounterTask::defaultConfiguration();
    m_poList->setFixedWidth(std::max(
        180, m_poList->fontMetrics().horizontalAdvance(
                 tr("Counter %1 - %2").arg(QString::number(oDefaults.size()), oDefaults.last().m_oName))
                 + 2 * g_iROW_TEXT_MARGIN));
}

void CCounterConfigPage::fillWidgets()
{
    // Without the service there are no rows, and storeRow then rejects every index.
    m_iRows = counters() ? static_cast<int>(counters()->maxCounters()) : 0;
    for (int i = 0; i < m_iRows; ++i) {
        auto* poItem = new QListWidgetItem(m_poList);
        poItem->setSizeHint(QSize(0, g_iROW_HEIGHT));
        setItemText(i);
    }
    // The enum value travels as item data; storeRow reads it back with currentData, so the order
    // of the entries does not matter for what is stored.
    for (const int iSource : {eSource_Off, eSource_PowerOn, eSource_Input1On, eSource_Input2On})
        m_poSource->addItem(CCounterInterface::getSourceText(iSource), iSource);
    // Off has to stay first: selectByData falls back to index 0, and slOutChanged takes any index
    // above 0 for a connected output.
    m_poOutput->addItem(tr("Off"), eOutput_Off);
    m_poOutput->addItem(tr("Warning"), eOutput_Warning);
    m_poOutput->addItem(tr("Error"), eOutput_Error);
}

// Takes name and source from the service, not from the form, so an edit appears only after
// storeRow has run. Rows count from 0, the displayed numbers from 1.
void CCounterConfigPage::setItemText(int a_iRow)
{
    QListWidgetItem* poItem = m_poList->item(a_iRow);
    TCounterConfig oConfig;
    if (!poItem || !counters() || !counters()->getConfig(static_cast<uint>(a_iRow), oConfig))
        return;
    poItem->setText(tr("Counter %1 - %2").arg(QString::number(a_iRow + 1), oConfig.m_oName));
    // Active rows keep the view's own text colours, which also serve the selected row; a switched-off counter is
    // greyed, still legible on the list's ground by day and by night.
    if (oConfig.m_eSource == eSource_Off)
        poItem->setForeground(QBrush(NConfig::CSystemConfiguration::instance()->isNightMode() ? QColor(170, 170, 170)
                                                                                                : QColor(100, 100, 100)));
    else
        poItem->setData(Qt::ForegroundRole, QVariant());
}

// Writes the whole form to the row in m_iCurrentRow, so it must run before that index moves on. It
// does nothing without a valid row, a user change or the service.
void CCounterConfigPage::storeRow()
{
    if (m_iCurrentRow < 0 || m_iCurrentRow >= m_iRows || !m_bChanged || !counters())
        return;
    TCounterConfig oConfig;
    oConfig.m_eSource = m_poSource->currentData().toInt();
    oConfig.m_oName = m_poName->text();
    oConfig.m_oUnit = m_poUnit->text();
    oConfig.m_bShowStarts = m_poShowStarts->isChecked();
    oConfig.m_bAlarm = m_poAlarm->isChecked();
    // Hours to seconds: 100 becomes 360000. The largest entry, 99999, gives 359996400 and fits 32
    // bits. Text that is no number counts as 0.
    oConfig.m_uLimit = static_cast<TUint>(m_poLimit->text().toInt()) * 3600u;
    oConfig.m_bReverse = m_poReverse->isChecked();
    oConfig.m_eOutput = m_poOutput->currentData().toInt();
    counters()->setConfig(static_cast<uint>(m_iCurrentRow), oConfig);
    m_bChanged = false;
}

// Setting the widgets also emits their change signals: a switched alarm box enables or disables
// its dependent fields, and a new output index reaches slOutChanged. If the configuration cannot
// be read, the form keeps its contents.
void CCounterConfigPage::loadRow()
{
    TCounterConfig oConfig;
    if (!counters() || !counters()->getConfig(static_cast<uint>(m_iCurrentRow), oConfig))
        return;
    selectByData(m_poSource, oConfig.m_eSource);
    m_poName->setText(oConfig.m_oName);
    m_poUnit->setText(oConfig.m_oUnit);
    m_poShowStarts->setChecked(oConfig.m_bShowStarts);
    m_poAlarm->setChecked(oConfig.m_bAlarm);
    // Integer division shows whole hours: 7200 s appears as 2.
    m_poLimit->setText(QString::number(oConfig.m_uLimit / 3600));
    m_poReverse->setChecked(oConfig.m_bReverse);
    selectByData(m_poOutput, oConfig.m_eOutput);
    // The form now equals what the service holds, so there is nothing to store until the next user
    // input.
    m_bChanged = false;
}

// The order matters: storeRow needs the old index, setItemText needs the stored result, and
// loadRow needs the new index.
void CCounterConfigPage::slRowChanged(int row)
{
    storeRow();
    if (m_iCurrentRow >= 0)
        setItemText(m_iCurrentRow);
    m_iCurrentRow = row;
    loadRow();
}

void CCounterConfigPage::slNameAccessed()
{
    NCommon::CKeyboard oKeyboard(nullptr, m_poName->text(), 20);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_poName->setText(oKeyboard.getText());
    markChanged();
    // Stored at once because setItemText reads the name from the service. Other pending edits of
    // this row are saved with it.
    storeRow();
    setItemText(m_iCurrentRow);
}

void CCounterConfigPage::slUnitAccessed()
{
    NCommon::CKeyboard oKeyboard(nullptr, m_poUnit->text(), 12);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_poUnit->setText(oKeyboard.getText());
    // The unit does not appear in the list, so it can wait for the next storeRow.
    markChanged();
}

void CCounterConfigPage::slLimitAccessed()
{
    int iLimit = m_poLimit->text().toInt();
    // The bounds are passed as maximum, then minimum. On a false result both the field and the
    // changed flag stay as they were.
    if (!NCommon::CNumKeyboard::getInteger(&iLimit, 99999, 1, QString()))
        return;
    m_poLimit->setText(QString::number(iLimit));
    markChanged();
}

void CCounterConfigPage::slHourBtnPressed()
{
    TCounterValues oValues;
    if (!counters() || !counters()->getValues(static_cast<uint>(m_iCurrentRow), oValues))
        return;
    // The entry sets the counted time, also of a reverse counter, so that is what is offered; OK without a
    // change keeps the counter to the second.
    const int iOffered = oValues.m_iCounted / 3600;
    int iHours = iOffered;
    // With 7300 s counted, 2 is offered: confirming 2 writes nothing and keeps the odd 100 s,
    // while entering 3 sets 10800 s.
    if (NCommon::CNumKeyboard::getInteger(&iHours, 99999, 0, QString()) && iHours != iOffered)
        counters()->setHours(m_iCurrentRow, static_cast<uint>(iHours) * 3600u);
}

void CCounterConfigPage::slStartBtnPressed()
{
    TCounterValues oValues;
    if (!counters() || !counters()->getValues(static_cast<uint>(m_iCurrentRow), oValues))
        return;
    int iStarts = oValues.m_iStarts;
    // No rounding is involved here, so a confirmed entry is written even if it equals the offered
    // number.
    if (NCommon::CNumKeyboard::getInteger(&iStarts, 9999, 0, QString()))
        counters()->setStarts(m_iCurrentRow, static_cast<uint>(iStarts));
}

// Disabled fields keep their values, and storeRow still writes them, so switching the alarm off
// does not lose the limit.
void CCounterConfigPage::slAlarmToggled(bool checked)
{
    m_poLimit->setEnabled(checked);
    m_poReverse->setEnabled(checked);
    m_poOutput->setEnabled(checked);
}

// Only informs; the selection stays. It also runs when loadRow changes the index, not just on user
// input.
void CCounterConfigPage::slOutChanged(int index)
{
    if (index > 0 && !NConfig::CSystemConfiguration::instance()->getGPO())
        CMessageBox::notification(tr("Binary outputs are disabled.\nSee Device Setup."), 0);
}

} // namespace NCounter
