/*
 * Lets the user step temperature limits for the selected channels, with one page per kind of
 * limit. The base page lists a value per channel, reads it from the scanner through getValue and
 * sends changes through CScannerWrites; the display is refreshed when the answer arrives. Tool
 * buttons clear the selection or apply a channel group to it. The derived pages add only the kind
 * number and their texts, and the factory creates the page for the current index.
 */
#include "threshold_pages.h"

#include "access/level/accesslevel.h"
#include "common/messagebox.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "scannerwrites.h"
#include "varnotek_channel_preferences.h"
#include "varnotekdevice.h"

#include <QSignalMapper>
#include <QToolButton>

#include <limits>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;

// Written by SelectionChanged and the destructor and read back by the constructor, so the next
// page starts with the selection of the last one.
QList<int> CThresholdsBase::m_oSaveSelectedt;

// a_iKind is passed unchanged to the scanner's getThreshold and to writeThreshold. m_poVarnotek
// has to stay declared before m_poWrites, since members are initialised in declaration order and
// the writer receives the pointer. Without a scanner the page has no values and no group buttons.
CThresholdsBase::CThresholdsBase(QWidget* parent, int a_iKind)
    : NCommon::CAbstractNumberSubpage(parent, 4, 0, 1.0, 20.0), m_poGroupMapper(new QSignalMapper(this)),
      m_poVarnotek(momentaryScanner("CThresholdsBase")), m_iKind(a_iKind),
      m_poWrites(new CScannerWrites(this, m_poVarnotek))
{
    initIcons();
    const QString oUnit = m_poVarnotek != nullptr ? m_poVarnotek->getUnitText() : QString();
    const int iChannels = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfChannels()) : 0;
    // The index counts from 0 and the label from 1: index 0 shows as T1.
    for (int i = 0; i < iChannels; ++i)
        addValue(unsigned(i), QStringLiteral("T%1").arg(i + 1), m_poVarnotek->getChannelDescription(i), -1);
    auto* poClear = new QToolButton;
    poClear->setWhatsThis(tr("Clear all selections."));
    addToolButton(poClear, QStringLiteral(":/png/sel_delete"), nullptr);
    connect(poClear, &QToolButton::clicked, this, &CThresholdsBase::selectClear);
    const int iGroups = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfGroups()) : 0;
    for (int g = 0; g < iGroups; ++g) {
        const NCommunication::NCANopen::CVarnotekData::TGroup oGroup = m_poVarnotek->getGroup(g);
        // Empty groups get no button, but the others keep their own number: with only groups 0 and
        // 2 filled, the icons are sel_a and sel_c, and the unnamed third group is still called C.
        if (oGroup.members.isEmpty())
            continue;
        const QString oLabel = oGroup.name.isEmpty() ? QString(QChar('A' + g)) : oGroup.name;
        auto* poButton = new QToolButton;
        poButton->setWhatsThis(tr("Add selection from the group: %1.").arg(oLabel));
        addToolButton(poButton, QStringLiteral(":/png/sel_%1").arg(QChar('a' + g)), nullptr);
        // The mapper turns a click into the group number, so one slot serves all group buttons.
        m_poGroupMapper->setMapping(poButton, g);
        connect(poButton, &QToolButton::clicked, m_poGroupMapper, qOverload<>(&QSignalMapper::map));
    }
    connect(m_poGroupMapper, &QSignalMapper::mappedInt, this, &CThresholdsBase::selectGroup);
    // A copy: restoring clears the selection first, which stores the empty one.
    const QList<int> oSaved = m_oSaveSelectedt;
    setSelection(oSaved);
    createButtons(tr("Change the selected values in %1 degree steps."), oUnit);
}

// The base class part still exists at this point, so the selection can be read one last time.
CThresholdsBase::~CThresholdsBase()
{
    m_oSaveSelectedt = getSelection();
}

// Without a scanner there is no limit to show, and NaN cannot be mistaken for a real temperature.
double CThresholdsBase::getValue(int a_iIndex)
{
    return m_poVarnotek != nullptr ? m_poVarnotek->getThreshold(m_iKind, TUint(a_iIndex))
                                   : std::numeric_limits<double>::quiet_NaN();
}

// A step for a channel that is still waiting is dropped, not queued: the next step would start
// from the old confirmed value anyway. Other channels can be written meanwhile.
void CThresholdsBase::setValue(int a_iIndex, double a_dValue)
{
    if (m_poVarnotek == nullptr || m_oWriting.contains(a_iIndex))
        return;
    // The display keeps the confirmed value until the device answered.
    m_oWriting.insert(a_iIndex);
    // The channel has to be in m_oWriting before this call. A refused limit is answered inside it,
    // and an insert made afterwards would come after the remove and block the channel for good.
    m_poWrites->writeThreshold(m_iKind, TUint(a_iIndex), a_dValue, [this, a_iIndex](int a_iResult) {
        m_oWriting.remove(a_iIndex);
        // Reads the limits back from the scanner, so after a refusal or a failed write the old
        // value is shown again.
        updateValues();
        // At most one message appears per answer: first the two refusals by the check, then a
        // configuration file that was not saved, and last a device that did not take the value.
        if (a_iResult == CTervamicVarnotek::eThreshold_Spacing) {
            const int iScale = m_poVarnotek->isFahrenheit() ? 1 : 0;
            CMessageBox::notification(CVarnotekChannelPreferences::distanceMessage(iScale));
        } else if (a_iResult == CTervamicVarnotek::eThreshold_OutOfRange) {
            CMessageBox::notification(tr("The device takes limits between -3276.7 and 3276.7 \u00B0C only."));
        } else if (!m_poVarnotek->isConfigurationSaved()) {
            CMessageBox::fileerror(tr("The configuration file could not be written."));
        } else if (a_iResult == CTervamicVarnotek::eThreshold_WriteFailed) {
            CMessageBox::warning(tr("The device did not take the setting."));
        }
    });
}

void CThresholdsBase::SelectionChanged()
{
    m_oSaveSelectedt = getSelection();
}

void CThresholdsBase::selectGroup(int a_iGroup)
{
    if (m_poVarnotek == nullptr || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    const QList<int> oMembers = m_poVarnotek->getGroup(a_iGroup).members;
    // A group may name channels this page does not show: with 8 values displayed, member 12 is
    // skipped.
    for (int iMember : oMembers)
        if (iMember >= 0 && iMember < displayCount())
            toggleChannel(iMember);
}

// Kind 2 is the high shutdown limit, 1 the high warning and 0 the low warning. The numbers must
// match what the scanner expects.
CThresholdsShutdownHighPage::CThresholdsShutdownHighPage(QWidget* parent) : CThresholdsBase(parent, 2)
{
    setHeadline(tr("High Temp. Shutdown"));
    setWhatsThis(tr("Setup high temperature thresholds that initiate shutdown emergency messages."));
    updateValues();
}

CThresholdsWarningHighPage::CThresholdsWarningHighPage(QWidget* parent) : CThresholdsBase(parent, 1)
{
    setHeadline(tr("High Temp. Warning"));
    setWhatsThis(tr("Setup high temperature thresholds that initiate warning emergency messages."));
    updateValues();
}

CThresholdsWarningLowPage::CThresholdsWarningLowPage(QWidget* parent) : CThresholdsBase(parent, 0)
{
    setHeadline(tr("Low Temp. Warning"));
    setWhatsThis(tr("Setup low temperature thresholds that initiate warning emergency messages."));
    updateValues();
}

CThresholdFactory::CThresholdFactory(QWidget* parent) : NCommon::IAbstractSubpageFactory(parent, 3) {}

// Index 0 is the shutdown page, 1 the high warning and 2 the low warning. Any other index is set
// back to 0, so that m_iIndex agrees with the page returned.
NCommon::CAbstractSubpage* CThresholdFactory::createPage()
{
    if (m_iIndex == 1)
        return new CThresholdsWarningHighPage(m_poParent);
    if (m_iIndex == 2)
        return new CThresholdsWarningLowPage(m_poParent);
    m_iIndex = 0;
    return new CThresholdsShutdownHighPage(m_poParent);
}

} // namespace NVarnotek
