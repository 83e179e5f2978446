/*
 * Modal form in which a user records a logbook entry: name, category, event and description. The
 * category chooses the list of events, and each event carries the access level it needs. Events
 * above the current level stay visible with a lock; picking one asks for that level and falls back
 * to the last accepted row when it is refused. The member holding that row must follow each refill
 * of the event box, because the selection slot compares against it. After an accepted exec, the
 * caller fetches the input through the getters.
 */
#include "userentrydialog.h"

#include "logbook/storage/logbook.h"

#include "access/level/globaltimer.h"
#include "common/clickablelineedit.h"
#include "common/keyboard.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace NLogbook {

namespace {
constexpr int g_iICON_SIZE = 36;
const char* const g_pcLOCK = ":/png/lock";
} // namespace

CUserEntryDialog::CUserEntryDialog(QWidget* a_poParent) : QDialog(a_poParent)
{
    // CustomizeWindowHint switches off the default title bar buttons, so the window has a title
    // but no close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    // Every control a fingertip high.
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet()
                  + QStringLiteral("QComboBox, QLineEdit { min-height: 48px; }\n"
                                   "QComboBox QAbstractItemView::item { min-height: 48px; }\n"
                                   "QPushButton { min-height: 48px; min-width: 110px; }\n"));
    setWindowTitle(tr("Add Entry to Logbook"));

    QFormLayout* poForm = new QFormLayout(this);
    m_poNameEdit = new NCommon::CClickableLineEdit(this);
    m_poNameEdit->setObjectName(QStringLiteral("editName"));
    // Read-only blocks direct typing only. A click opens the on-screen keyboard, and
    // onLineEditClicked writes its text with setText, which works on a read-only field.
    m_poNameEdit->setReadOnly(true);
    m_poNameEdit->setMaxLength(m_iMAX_TEXT_LENGTH);
    m_poNameEdit->setWhatsThis(tr("Name and organization", "WhatsThis"));
    poForm->addRow(tr("Name/Organization"), m_poNameEdit);

    m_poCategoryBox = new QComboBox(this);
    m_poCategoryBox->setObjectName(QStringLiteral("boxCategory"));
    m_poCategoryBox->setWhatsThis(tr("Select the category of the event.", "WhatsThis"));
    // The category value travels as item data, so lookups depend neither on the row number nor on
    // the translated name.
    for (const ECategory eCategory : {eSERVICE, eFAULTS, eCONTROL, eMEASUREMENT, eMAINTENANCE})
        m_poCategoryBox->addItem(CLogbook::getCategoryName(eCategory), int(eCategory));
    poForm->addRow(tr("Category"), m_poCategoryBox);

    m_poEventBox = new QComboBox(this);
    m_poEventBox->setObjectName(QStringLiteral("boxEvent"));
    m_poEventBox->setWhatsThis(tr("Select the the event.", "WhatsThis"));
    m_poEventBox->setIconSize(QSize(24, 24));
    poForm->addRow(tr("Event"), m_poEventBox);

    m_poDescriptionEdit = new NCommon::CClickableLineEdit(this);
    m_poDescriptionEdit->setObjectName(QStringLiteral("editDescription"));
    m_poDescriptionEdit->setReadOnly(true);
    m_poDescriptionEdit->setMaxLength(m_iMAX_TEXT_LENGTH);
    m_poDescriptionEdit->setWhatsThis(tr("Description, details or comments on the event.", "WhatsThis"));
    m_poDescriptionEdit->setStyleSheet(QStringLiteral("* { min-width: 600px } "));
    poForm->addRow(tr("Description"), m_poDescriptionEdit);

    // Created without a parent; addRow below hands the layout to the form, which then owns it.
    QHBoxLayout* poButtons = new QHBoxLayout();
    poButtons->addStretch(1);
    m_poOkButton = new QPushButton(QIcon(QStringLiteral(":/png/ok")), tr("Ok"), this);
    m_poOkButton->setObjectName(QStringLiteral("btnOk"));
    m_poCancelButton = new QPushButton(QIcon(QStringLiteral(":/png/back")), tr("Cancel"), this);
    m_poCancelButton->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* poButton : {m_poOkButton, m_poCancelButton}) {
        poButton->setIconSize(QSize(g_iICON_SIZE, g_iICON_SIZE));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of them.
        poButton->setAutoDefault(false);
        poButtons->addWidget(poButton);
    }
    poForm->addRow(poButtons);

    // The table must be filled before updateEvents reads it. Both run before the connections
    // below, so building the form triggers no slot.
    fillEvents();
    updateEvents();

    // Closes the form as cancelled when the access level is reset, so an event unlocked with the
    // earlier level cannot be entered afterwards.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
            &QDialog::reject);
    // Qt calls slots in the order of connection. The timer is therefore restarted before
    // updateEvents or the level check runs for the same signal.
    connect(m_poCategoryBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CUserEntryDialog::resetTimer);
    connect(m_poEventBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CUserEntryDialog::resetTimer);
    connect(m_poOkButton, &QPushButton::clicked, this, &CUserEntryDialog::resetTimer);
    connect(m_poCancelButton, &QPushButton::clicked, this, &CUserEntryDialog::resetTimer);
    connect(m_poCategoryBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserEntryDialog::updateEvents);
    connect(m_poEventBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserEntryDialog::onComboBoxEventCurrentIndexChanged);
    connect(m_poNameEdit, &NCommon::CClickableLineEdit::clicked, this, &CUserEntryDialog::onLineEditClicked);
    connect(m_poDescriptionEdit, &NCommon::CClickableLineEdit::clicked, this, &CUserEntryDialog::onLineEditClicked);
    connect(m_poOkButton, &QPushButton::clicked, this, &CUserEntryDialog::onPushButtonOkClicked);
    connect(m_poCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The widgets are children of the dialog or of its layouts' parent widget, so Qt deletes them.
CUserEntryDialog::~CUserEntryDialog() = default;

// Gives the dialog hook the first say: when it answers, its result is returned and no window is
// shown. The result starts as Rejected, so a hook that answers without setting one counts as a
// cancel.
int CUserEntryDialog::exec()
{
    int iResult = QDialog::Rejected;
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

// Each entry pairs a text with the lowest level allowed to choose it. The order matters:
// updateEvents copies a list row by row, and the first permitted row becomes the preselection.
// Texts are translated here once, when the dialog is built; the German source strings are the
// translation keys, so editing one detaches its translations.
void CUserEntryDialog::fillEvents()
{
    using NAccess::eMASTER;
    using NAccess::eOPERATOR;
    using NAccess::eSERVICE;
    m_oEvents[eSERVICE] = {{tr("Motor-Regelwartung durchgeführt"), eOPERATOR},
                           {tr("Reinigung Oxidationskatalysator durchgeführt"), eOPERATOR},
                           {tr("Reinigung SCR-Katalysator durchgeführt"), eOPERATOR},
                           {tr("Reinigung 3-Wege-Katalysator durchgeführt"), eOPERATOR},
                           {tr("Fernwartung durchgeführt"), eOPERATOR},
                           {tr("Reinigung Abgasanlage/Wärmetauscher durchgeführt"), eOPERATOR},
                           {tr("Sonstige Wartung"), eOPERATOR}};
    m_oEvents[eFAULTS] = {{tr("Oxidationskatalysator defekt"), eOPERATOR},
                          {tr("SCR-Katalysator defekt"), eOPERATOR},
                          {tr("3-Wege-Katalysator defekt"), eOPERATOR},
                          {tr("NOx-Sensor defekt"), eOPERATOR},
                          {tr("Motor/Generator/Kühlung defekt"), eOPERATOR},
                          {tr("Abgastemperaturüberwachung defekt"), eOPERATOR},
                          {tr("Motorsensorik/Hydraulik/Kühlung defekt"), eOPERATOR},
                          {tr("Sonstiger Defekt"), eOPERATOR}};
    m_oEvents[eCONTROL] = {{tr("Update der Motorsteuerung durchgeführt"), eMASTER},
                           {tr("Update Tavonix durchgeführt"), eMASTER},
                           {tr("Gemischregelung angepasst"), eSERVICE},
                           {tr("Zündungseinstellungen angepasst"), eSERVICE},
                           {tr("Motoreinstellungen angepasst"), eSERVICE},
                           {tr("Neu-Inbetriebnahme der Anlage"), eMASTER},
                           {tr("Außerbetriebnahme der Anlage"), eMASTER},
                           {tr("Erstinbetriebnahme NOx-Überwachung"), eSERVICE},
                           {tr("Änderung der Abgasgrenzwerte (BImSch)"), eMASTER},
                           {tr("Emissions-Report erstellt"), eMASTER}};
    m_oEvents[eMEASUREMENT] = {{tr("Abgasmessung BImSchG durchgeführt"), eMASTER},
                               {tr("Abgas-Überprüfungsmessung durchgeführt"), eSERVICE},
                               {tr("Erstinbetriebnahme Oxidationskatalysator"), eMASTER},
                               {tr("Erstinbetriebnahme SCR-Katalysator"), eMASTER},
                               {tr("Erstinbetriebnahme 3-Wege-Katalysator"), eMASTER},
                               {tr("Brennstoffanalyse durchgeführt"), eOPERATOR},
                               {tr("Sonstige Messung/Überprüfung"), eOPERATOR}};
    m_oEvents[eMAINTENANCE] = {{tr("Austausch Oxidationskatalysator inkl. Verplombung"), eSERVICE},
                               {tr("Austausch Oxidationskatalysator ohne Verplombung"), eSERVICE},
                               {tr("Austausch SCR-Katalysator inkl. Verplombung"), eSERVICE},
                               {tr("Austausch SCR-Katalysator ohne Verplombung"), eSERVICE},
                               {tr("Austausch 3-Wege-Katalysator inkl. Verplombung"), eOPERATOR},
                               {tr("Austausch 3-Wege-Katalysator ohne Verplombung"), eOPERATOR},
                               {tr("Teilüberholung Motor"), eSERVICE},
                               {tr("Grundüberholung Motor"), eSERVICE},
                               {tr("Austausch NOx-Sensor"), eSERVICE},
                               {tr("Austausch Abgas-Thermoelemente"), eSERVICE},
                               {tr("Austausch MAP-Sensor"), eSERVICE}};
}

// With access control switched off the result is one above eMASTER, so even events that need
// eMASTER pass the comparisons without a request for a higher level.
int CUserEntryDialog::effectiveLevel()
{
    NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
    return poAccess->isAccessControlActive() ? poAccess->getAccessLevel() : NAccess::eMASTER + 1;
}

int CUserEntryDialog::getSelectedCategory() const
{
    return m_poCategoryBox->currentIndex() < 0 ? 0 : m_poCategoryBox->currentData().toInt();
}

// Returns the label as displayed, in the translated wording, and an empty string when no row is
// selected.
QString CUserEntryDialog::getEventText() const
{
    return m_poEventBox->currentText();
}

// Surrounding blanks are removed, so a name made of spaces counts as empty in the Ok check.
QString CUserEntryDialog::getName() const
{
    return m_poNameEdit->text().trimmed();
}

QString CUserEntryDialog::getDescription() const
{
    return m_poDescriptionEdit->text().trimmed();
}

void CUserEntryDialog::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// Serves both text fields and finds the clicked one through sender(), so it does nothing when
// called directly rather than by a signal. The keyboard gets the field's text and length limit,
// and the field changes only if the keyboard is accepted.
void CUserEntryDialog::onLineEditClicked()
{
    auto* poEdit = qobject_cast<NCommon::CClickableLineEdit*>(sender());
    if (!poEdit)
        return;
    NCommon::CKeyboard oKeyboard(this, poEdit->text(), poEdit->maxLength());
    if (oKeyboard.exec() == QDialog::Accepted)
        poEdit->setText(oKeyboard.getText());
}

// Rebuilds the event box for the selected category and preselects the first event the current
// level permits. A category without a list leaves the box empty, with index -1.
void CUserEntryDialog::updateEvents()
{
    // Filling the box must not ask for PINs.
    const QSignalBlocker oBlocker(m_poEventBox);
    m_poEventBox->clear();
    const int iLevel = effectiveLevel();
    int iFirstPermitted = -1;
    const QList<TEvent> oEvents = m_oEvents.value(getSelectedCategory());
    for (int i = 0; i < oEvents.size(); ++i) {
        const TEvent& rtEvent = oEvents.at(i);
        if (iLevel < rtEvent.level) {
            m_poEventBox->addItem(QIcon(QString::fromLatin1(g_pcLOCK)), rtEvent.text);
        } else {
            m_poEventBox->addItem(rtEvent.text);
            if (iFirstPermitted < 0)
                iFirstPermitted = i;
        }
        // The slot for a new selection reads the needed level from here; the lock icon is only a
        // display.
        m_poEventBox->setItemData(i, QVariant::fromValue(rtEvent.level));
    }
    // Needed even for row 0 being locked, because Qt selects the first item added to an empty box.
    // In the eCONTROL list, a user at eSERVICE and below eMASTER finds rows 0 and 1 locked and
    // gets row 2. If no row is permitted, -1 clears the selection and Ok then refuses the form.
    m_poEventBox->setCurrentIndex(iFirstPermitted);
    // Set by hand because the blocked signal does not reach the slot. A stale value would skip the
    // level check: with 3 left from the previous category, picking a locked row 3 would look
    // already accepted.
    m_iLastAcceptedEvent = iFirstPermitted;
}

// Accepts a new selection if the level suffices, otherwise asks for the needed level, and restores
// the last accepted row if that fails.
void CUserEntryDialog::onComboBoxEventCurrentIndexChanged(int a_iIndex)
{
    if (a_iIndex == m_iLastAcceptedEvent)
        return;
    if (a_iIndex < 0) {
        m_iLastAcceptedEvent = -1;
        return;
    }
    // A row without item data counts as level 0.
    const QVariant oLevel = m_poEventBox->itemData(a_iIndex);
    const int iNeeded = oLevel.isValid() ? int(oLevel.value<NAccess::ELevel>()) : 0;
    // The level is read afresh, since it may have changed after the box was filled.
    if (effectiveLevel() >= iNeeded) {
        m_iLastAcceptedEvent = a_iIndex;
        return;
    }
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(iNeeded)) {
        // A granted request can open more than the chosen row, so the lock is taken off each row
        // the new level reaches.
        const int iLevel = effectiveLevel();
        for (int i = 0; i < m_poEventBox->count(); ++i)
            if (iLevel >= int(m_poEventBox->itemData(i).value<NAccess::ELevel>()))
                m_poEventBox->setItemIcon(i, QIcon());
        m_iLastAcceptedEvent = a_iIndex;
        return;
    }
    // Going back is not a user action: with signals blocked it neither restarts the timer nor
    // enters this slot again. If row 2 was accepted and row 0 is refused, the box returns to 2;
    // with nothing accepted before, -1 empties the selection.
    const QSignalBlocker oBlocker(m_poEventBox);
    m_poEventBox->setCurrentIndex(m_iLastAcceptedEvent);
}

// Closes the dialog as accepted only with a name and an event. Otherwise it shows an error and
// leaves the form open with its input. The description may stay empty.
void CUserEntryDialog::onPushButtonOkClicked()
{
    if (getName().isEmpty()) {
        CMessageBox::error(tr("You have to fill in the field Name/Organization."));
        return;
    }
    if (m_poEventBox->currentText().isEmpty()) {
        CMessageBox::error(tr("You must select an event."));
        return;
    }
    accept();
}

} // namespace NLogbook
