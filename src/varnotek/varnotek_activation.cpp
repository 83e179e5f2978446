/*
 * Shows one check box per channel and stores each click as a channel setting. The base class
 * builds the boxes and routes clicks; the derived pages supply getChannelState and
 * setChannelState. Activation is written to the device and read back from the scanner, while the
 * output and group pages keep their own channel list, change it and hand the whole list to the
 * scanner. A page must be constructed completely before Init is called, as the factory does.
 */
#include "varnotek_activation.h"

#include "scannerwrites.h"

#include "access/level/globaltimer.h"
#include "common/messagebox.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "config/systemconfiguration.h"
#include "varnotekdevice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalMapper>
#include <QSpacerItem>

namespace NVarnotek {

using NCommunication::NCANopen::CVarnotekData;

CVarnotekActivationBase::CVarnotekActivationBase(QWidget* parent)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_poVarnotek(momentaryScanner("CVarnotekActivationBase")),
      m_poGroupBox(new QGroupBox), m_poMapper(new QSignalMapper(this)),
      m_poWrites(new CScannerWrites(this, m_poVarnotek))
{
}

CVarnotekActivationBase::~CVarnotekActivationBase() = default;

// Kept out of the constructor because it calls getChannelState, which the derived classes
// implement: during base construction their version cannot be reached and their channel lists are
// not filled yet. Call it once per page, as each call appends boxes.
void CVarnotekActivationBase::Init()
{
    auto* poGrid = new QGridLayout(m_poGroupBox);
    addPageWidget(m_poGroupBox);
    const int iChannels = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfChannels()) : 0;
    for (int i = 0; i < iChannels; ++i) {
        auto* poBox = new QCheckBox(m_poVarnotek->getChannelTag(TUint(i)), m_poGroupBox);
        poBox->setChecked(getChannelState(i));
        poBox->setWhatsThis(m_poVarnotek->getChannelDescription(i));
        poBox->setMinimumHeight(50);
        poBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Four boxes per row: channel 5 goes to row 1, column 1.
        poGrid->addWidget(poBox, i / 4, i % 4);
        m_poMapper->setMapping(poBox, i);
        // clicked is emitted for user input but not for setChecked, so a page can correct a box
        // from code without starting another write.
        connect(poBox, &QCheckBox::clicked, m_poMapper, qOverload<>(&QSignalMapper::map));
        m_oCheckBoxes << poBox;
    }
    // The stretching spacer takes the first free row and pushes the boxes to the top. Rounding up
    // finds it: 6 channels fill rows 0 and 1 and give (6 + 3) / 4 = 2; 20 channels give 5.
    poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), (iChannels + 3) / 4, 0);
    connect(m_poMapper, &QSignalMapper::mappedInt, this, &CVarnotekActivationBase::onCheckbox);
}

// The box has already changed when this runs, so isChecked is the state the user wants. The
// scanner is tested here, and the setChannelState methods rely on that and use the pointer
// directly.
void CVarnotekActivationBase::onCheckbox(int a_iChannelNumber)
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
    if (m_poVarnotek != nullptr && a_iChannelNumber >= 0 && a_iChannelNumber < m_oCheckBoxes.size())
        setChannelState(a_iChannelNumber, m_oCheckBoxes[a_iChannelNumber]->isChecked());
}

// Call it after the change has been handed to the scanner, since it asks how saving went. It needs
// a scanner, which onCheckbox has made sure of.
void CVarnotekActivationBase::reportSave()
{
    if (!m_poVarnotek->isConfigurationSaved())
        CMessageBox::fileerror(tr("The configuration file could not be written."));
}

CChannelActivationPage::CChannelActivationPage(QWidget* parent) : CVarnotekActivationBase(parent)
{
    setHeadline(tr("Channel Activation"));
    setWhatsThis(tr("Change whether channels are active and measure or are being deactivated."));
}

// Asks the scanner each time instead of keeping a list, so that after an answer the box shows the
// confirmed state even if the write failed.
bool CChannelActivationPage::getChannelState(int a_iChannel)
{
    return m_poVarnotek->isChannelEnabled(TUint(a_iChannel));
}

void CChannelActivationPage::setChannelState(int a_iChannel, bool a_bOn)
{
    // The box waits, disabled, for the device's answer and then shows what the scanner has.
    QCheckBox* poBox = checkBox(a_iChannel);
    if (poBox != nullptr)
        poBox->setEnabled(false);
    // The answer can come much later, so only the channel number is captured and the box is looked
    // up again.
    m_poWrites->writeChannelEnabled(TUint(a_iChannel), a_bOn, [this, a_iChannel](bool a_bOk) {
        if (QCheckBox* poDone = checkBox(a_iChannel)) {
            poDone->setEnabled(true);
            poDone->setChecked(getChannelState(a_iChannel));
        }
        reportSave();
        // reportSave has already shown a message if the file was not saved; the device warning
        // appears only when it has not, so the user gets one message at a time.
        if (m_poVarnotek->isConfigurationSaved() && !a_bOk)
            CMessageBox::warning(tr("The device did not take the setting."));
    });
}

CChannelOutputPage::CChannelOutputPage(QWidget* parent, bool a_bError) : CVarnotekActivationBase(parent), m_bError(a_bError)
{
    if (a_bError) {
        setHeadline(tr("Error Output"));
        setWhatsThis(tr("Select which channel uses the error output."));
    } else {
        setHeadline(tr("Warning Output"));
        setWhatsThis(tr("Select which channel uses the warning output."));
    }
    if (m_poVarnotek != nullptr)
        m_oChannels = a_bError ? m_poVarnotek->getErrorChannels() : m_poVarnotek->getWarningChannels();
}

// The output lists count channels from 1, the boxes from 0: box 0 stands for entry 1. The group
// lists below count from 0, so the two must not be mixed.
bool CChannelOutputPage::getChannelState(int a_iChannel)
{
    return m_oChannels.contains(a_iChannel + 1);
}

void CChannelOutputPage::setChannelState(int a_iChannel, bool a_bOn)
{
    const int iNumber = a_iChannel + 1;
    if (a_bOn) {
        // The test keeps a channel from being listed twice. Disabled binary outputs only cause a
        // notice; the channel is added all the same.
        if (!m_oChannels.contains(iNumber)) {
            if (singlton_SystemConfig != nullptr && !singlton_SystemConfig->getGPO())
                CMessageBox::notification(tr("Binary outputs are disabled.\nSee Device Setup."));
            m_oChannels << iNumber;
        }
    } else {
        m_oChannels.removeAll(iNumber);
    }
    if (m_bError)
        m_poVarnotek->setErrorChannels(m_oChannels, true);
    else
        m_poVarnotek->setWarningChannels(m_oChannels, true);
    reportSave();
}

// The group is limited to 0 to 3, so 7 would become 3. Without a scanner an empty group is used,
// which still gives the page a name and no members.
CChannelGroupPage::CChannelGroupPage(QWidget* parent, TInt a_iGroup)
    : CVarnotekActivationBase(parent), m_iGroup(qBound(0, a_iGroup, 3))
{
    const CVarnotekData::TGroup oGroup =
        m_poVarnotek != nullptr ? m_poVarnotek->getGroup(m_iGroup) : CVarnotekData::TGroup();
    const QString oName = CVarnotekData::getGroupName(oGroup, m_iGroup);
    setHeadline(tr("to Group %1").arg(oName));
    setWhatsThis(tr("Select which channel belongs to group %1.").arg(oName));
    m_oChannels = oGroup.members;
}

// Members count from 0 like the boxes, so no offset is needed here.
bool CChannelGroupPage::getChannelState(int a_iChannel)
{
    return m_oChannels.contains(a_iChannel);
}

// Adds a channel only if it is missing and removes every entry of it when switched off, then
// replaces the group's whole member list in the scanner.
void CChannelGroupPage::setChannelState(int a_iChannel, bool a_bOn)
{
    if (a_bOn && !m_oChannels.contains(a_iChannel))
        m_oChannels << a_iChannel;
    else if (!a_bOn)
        m_oChannels.removeAll(a_iChannel);
    m_poVarnotek->setGroupMembers(m_iGroup, m_oChannels);
    reportSave();
}

// The page count is needed by the base class constructor, hence the function called on the spot.
// Three pages are fixed and each group adds one: 4 groups give 7, no scanner gives 3.
CActivationFactory::CActivationFactory(QWidget* parent)
    : NCommon::IAbstractSubpageFactory(parent, [] {
          const auto* poScanner = momentaryScanner("CActivationFactory");
          return poScanner != nullptr ? int(poScanner->getNumberOfGroups()) + 3 : 3;
      }())
{
}

// Index 0 is activation, 1 warning output, 2 error output, and 3 to 6 are groups 0 to 3, so index
// 5 opens group 2. Other values fall back to activation and reset m_iIndex to match.
NCommon::CAbstractSubpage* CActivationFactory::createPage()
{
    CVarnotekActivationBase* poPage = nullptr;
    if (m_iIndex == 1)
        poPage = new CChannelWarningPage(m_poParent);
    else if (m_iIndex == 2)
        poPage = new CChannelErrorPage(m_poParent);
    else if (m_iIndex >= 3 && m_iIndex <= 6)
        poPage = new CChannelGroupPage(m_poParent, m_iIndex - 3);
    else {
        m_iIndex = 0;
        poPage = new CChannelActivationPage(m_poParent);
    }
    // Only now is the derived object complete, so Init can ask it for the channel states.
    poPage->Init();
    return poPage;
}

} // namespace NVarnotek
