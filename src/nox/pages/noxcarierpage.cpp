/*
 * Builds a form for one engine's name and serial number plus the carrier data, and copies values
 * between it and the NOx task. The constructor creates the edits and fills them from the task; the
 * destructor writes all of them back. In between, the edits themselves hold the pending values. A
 * tap on an edit opens a modal keyboard, and only an accepted entry changes the edit's text. There
 * is no cancel for the page as a whole.
 */
#include "noxcarierpage.h"

#include "access/level/globaltimer.h"
#include "common/clickablelineedit.h"
#include "common/keyboard.h"
#include "nox/noxtask.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NNOX {

// Builds the engine group first, then the carrier group, and loads the values last. The widgets
// hang below m_poContent, so Qt deletes them together with the page.
CNoxCarierPage::CNoxCarierPage(int a_iEngine, QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE), m_iEngine(a_iEngine), m_poContent(new QWidget(this))
{
    setHeadline(tr("Carrier Information"));
    setSubHeadline(CNOxTask::getInstance()->getEngineConfig(m_iEngine).m_oName);
    m_poColumn = new QVBoxLayout(m_poContent);
    m_poColumn->setContentsMargins(0, 0, 0, 0);
    addPageWidget(m_poContent);

    // Name and serial number share one row, so that all eight rows keep a finger's height on the page.
    auto* poEngineGroup = new QGroupBox(m_poContent);
    poEngineGroup->setWhatsThis(tr("Information about the Engine.", "WhatsThis"));
    auto* poEngineRow = new QHBoxLayout(poEngineGroup);
    poEngineRow->setSpacing(12);
    poEngineRow->setContentsMargins(6, 4, 6, 4);
    // The length given here also limits the on-screen keyboard, because the click slots pass
    // maxLength() on to it.
    m_poNameEdit = createEdit(poEngineGroup, 16);
    m_poNameEdit->setWhatsThis(tr("Free engin name. Maximum 16 characters.", "WhatsThis"));
    auto* poNameLabel = new QLabel(tr("Engine Name"), poEngineGroup);
    poNameLabel->setMinimumWidth(180);
    poEngineRow->addWidget(poNameLabel);
    poEngineRow->addWidget(m_poNameEdit, 1);
    // The name has its own slot because an accepted name must also appear in the sub-headline; the
    // other edits share onLineEditClicked.
    connect(m_poNameEdit, &NCommon::CClickableLineEdit::clicked, this, &CNoxCarierPage::onName);
    m_poSerialEdit = createEdit(poEngineGroup, 20);
    m_poSerialEdit->setWhatsThis(
        tr("Enter engin serial number.\nAn empty field blocks all other parameters.\nMaximum 20 characters.",
           "WhatsThis"));
    // The placeholder shows only while the serial number is empty, which is the state in which the
    // setup page disables its mode list and value fields.
    m_poSerialEdit->setPlaceholderText(tr("Must be set"));
    poEngineRow->addWidget(new QLabel(tr("Serial Number"), poEngineGroup));
    poEngineRow->addWidget(m_poSerialEdit, 1);
    connect(m_poSerialEdit, &NCommon::CClickableLineEdit::clicked, this, &CNoxCarierPage::onLineEditClicked);
    m_poColumn->addWidget(poEngineGroup);

    auto* poCarrierGroup = new QGroupBox(m_poContent);
    poCarrierGroup->setWhatsThis(tr("Information about the carier.", "WhatsThis"));
    auto* poCarrierForm = new QFormLayout(poCarrierGroup);
    poCarrierForm->setVerticalSpacing(4);
    poCarrierForm->setHorizontalSpacing(20);
    poCarrierForm->setContentsMargins(6, 4, 6, 4);
    m_poCarrierEdit = createEdit(poCarrierGroup, 255);
    auto* poCarrierLabel = new QLabel(tr("Carrier/Organization"), poCarrierGroup);
    poCarrierLabel->setMinimumWidth(180);
    poCarrierForm->addRow(poCarrierLabel, m_poCarrierEdit);
    m_poStaffEdit = createEdit(poCarrierGroup, 120);
    poCarrierForm->addRow(tr("Staff"), m_poStaffEdit);
    m_poStreetEdit = createEdit(poCarrierGroup, 120);
    poCarrierForm->addRow(tr("Street"), m_poStreetEdit);
    m_poCodeEdit = createEdit(poCarrierGroup, 10);
    m_poCodeEdit->setMaximumWidth(180);
    poCarrierForm->addRow(tr("Code"), m_poCodeEdit);
    m_poCityEdit = createEdit(poCarrierGroup, 40);
    poCarrierForm->addRow(tr("City"), m_poCityEdit);
    m_poFacilityEdit = createEdit(poCarrierGroup, 60);
    poCarrierForm->addRow(tr("Facility"), m_poFacilityEdit);
    for (NCommon::CClickableLineEdit* poEdit :
         {m_poCarrierEdit, m_poStaffEdit, m_poStreetEdit, m_poCodeEdit, m_poCityEdit, m_poFacilityEdit})
        connect(poEdit, &NCommon::CClickableLineEdit::clicked, this, &CNoxCarierPage::onLineEditClicked);
    m_poColumn->addWidget(poCarrierGroup);
    m_poColumn->addStretch();
    // Must come after the last createEdit call: loadFields writes to all eight edits without
    // testing for null.
    loadFields();
}

// The edits are still alive in this body, since QWidget deletes its children only in its own
// destructor, which runs later. That is why their texts can still be read here.
CNoxCarierPage::~CNoxCarierPage()
{
    storeFields();
}

// Makes the edit read-only, so its text changes only through setText, either from loadFields or
// after the on-screen keyboard was accepted.
NCommon::CClickableLineEdit* CNoxCarierPage::createEdit(QWidget* a_poParent, int a_iMaxLength)
{
    auto* poEdit = new NCommon::CClickableLineEdit(a_poParent);
    poEdit->setReadOnly(true);
    poEdit->setMaxLength(a_iMaxLength);
    poEdit->setMinimumHeight(48);
    return poEdit;
}

// Works on copies of the task's data, so the task can change afterwards without the page noticing.
void CNoxCarierPage::loadFields()
{
    CNOxTask* poTask = CNOxTask::getInstance();
    const CNoxEngineConfig oConfig = poTask->getEngineConfig(m_iEngine);
    m_poNameEdit->setText(oConfig.m_oName);
    m_poSerialEdit->setText(oConfig.m_oSerialNumber);
    const TNoxCarrierInfo tCarrier = poTask->getCarrierInfo();
    m_poCarrierEdit->setText(tCarrier.m_oName);
    m_poStaffEdit->setText(tCarrier.m_oStaff);
    m_poStreetEdit->setText(tCarrier.m_oStreetNo);
    m_poCodeEdit->setText(tCarrier.m_oCode);
    m_poCityEdit->setText(tCarrier.m_oCity);
    m_poFacilityEdit->setText(tCarrier.m_oFacility);
}

// Reads the engine's configuration afresh and replaces only name and serial number, so limits,
// mode and the other settings keep the values the task holds at this moment. The carrier data goes
// back in a separate call because it does not belong to one engine.
void CNoxCarierPage::storeFields()
{
    CNOxTask* poTask = CNOxTask::getInstance();
    CNoxEngineConfig oConfig = poTask->getEngineConfig(m_iEngine);
    oConfig.m_oName = m_poNameEdit->text();
    oConfig.m_oSerialNumber = m_poSerialEdit->text();
    poTask->setEngineConfig(m_iEngine, oConfig);
    poTask->setCarrierInfo(m_poCarrierEdit->text(), m_poStaffEdit->text(), m_poStreetEdit->text(),
                           m_poCodeEdit->text(), m_poCityEdit->text(), m_poFacilityEdit->text());
}

void CNoxCarierPage::onName()
{
    NCommon::CKeyboard oKeyboard(this, m_poNameEdit->text(), m_poNameEdit->maxLength());
    // Cancelling leaves both the edit and the sub-headline as they were, so the two keep showing
    // the same name.
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_poNameEdit->setText(oKeyboard.getText());
    setSubHeadline(oKeyboard.getText());
}

void CNoxCarierPage::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// Serves seven edits and finds the tapped one through sender(). Called directly rather than by a
// signal, sender() is null and the slot ends after restarting the timer.
void CNoxCarierPage::onLineEditClicked()
{
    resetTimer();
    auto* poEdit = qobject_cast<NCommon::CClickableLineEdit*>(sender());
    // Only an edit inside this page may be changed; a sender of another type turns into null in
    // the cast and is refused here too.
    if (!poEdit || poEdit->parentWidget() == nullptr || !isAncestorOf(poEdit))
        return;
    NCommon::CKeyboard oKeyboard(this, poEdit->text(), poEdit->maxLength());
    if (oKeyboard.exec() == QDialog::Accepted)
        poEdit->setText(oKeyboard.getText());
}

} // namespace NNOX
