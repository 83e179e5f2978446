/*
 * Builds the setup page for one scanner channel, fills its controls from the scanner's record and
 * then connects them. Limits, thermocouple type and channel enable are handed to m_poWrites, and a
 * callback shows the confirmed value once the answer is there. Tag, name, output lists and groups
 * are set on m_poVarnotek directly, so for them just a failed file write can be reported. Both
 * paths end in reportWrite, which decides on the message. The factory at the end creates such
 * pages by channel index.
 */
#include "varnotek_channel_preferences.h"

#include "scannerwrites.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/choicebox.h"
#include "common/clickablelineedit.h"
#include "common/keyboard.h"
#include "common/keypad/steprepeat.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "varnotekdevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;

namespace {
// The length limit repeats the cut made when keyboard text is taken over. Click focus keeps the
// Tab key from landing in the field.
QLineEdit* textEdit(int a_iMinWidth, int a_iMaxLength)
{
    auto* poEdit = new QLineEdit;
    poEdit->setPlaceholderText(QObject::tr("none"));
    poEdit->setMinimumSize(a_iMinWidth, 48);
    poEdit->setMaxLength(a_iMaxLength);
    poEdit->setFocusPolicy(Qt::ClickFocus);
    return poEdit;
}

QToolButton* stepButton(const char* a_pcIcon)
{
    auto* poButton = new QToolButton;
    poButton->setIcon(QIcon(QString::fromLatin1(a_pcIcon)));
    poButton->setMinimumSize(60, 48);
    poButton->setIconSize(QSize(32, 32));
    return poButton;
}
} // namespace

// Both texts name the same distance: a temperature difference converts by 9/5 without the offset
// of 32, so 10 * 9 / 5 = 18. A scale other than 0 or 1 shows question marks instead of a wrong
// unit.
QString CVarnotekChannelPreferences::distanceMessage(int a_iScale)
{
    const QString oDistance = a_iScale == 0 ? QStringLiteral("10\u00B0C") : a_iScale == 1 ? QStringLiteral("18\u00B0F")
                                                                                           : QStringLiteral("???");
    return tr("Observe the %1 distance to the other limits.").arg(oDistance);
}

// Members are initialised in the order of their declaration, so m_poVarnotek has to stay declared
// before m_poWrites, which receives it here. Without a scanner the page is still built, but its
// controls stay unfilled and the slots that would write return early.
CVarnotekChannelPreferences::CVarnotekChannelPreferences(QWidget* parent, TUint channel)
    : NCommon::CAbstractSubpage(parent, false, false, 1), m_uNumber(channel), m_poForm(new QWidget),
      m_poVarnotek(momentaryScanner("CVarnotekChannelPreferences")), m_poWrites(new CScannerWrites(this, m_poVarnotek))
{
    // An index past the last channel falls back to the first one. This has to come before the
    // headline and before the reads below, which all use m_uNumber. The index counts from 0 and
    // the headline from 1, so index 3 reads "Channel 4".
    if (m_poVarnotek != nullptr && m_uNumber >= m_poVarnotek->getNumberOfChannels())
        m_uNumber = 0;
    setHeadline(tr("Settings Channel %1").arg(m_uNumber + 1));
    m_poForm->setWhatsThis(tr("Individual channel setup"));

    auto* poOuter = new QVBoxLayout(m_poForm);
    poOuter->setSpacing(0);
    poOuter->setContentsMargins(0, 0, 0, 0);
    auto* poTop = new QHBoxLayout;
    poOuter->addLayout(poTop);

    auto* poVariables = new QGroupBox;
    auto* poVarLayout = new QGridLayout(poVariables);
    // The names above the fields stand apart as two columns, not as one line.
    poVarLayout->setHorizontalSpacing(10);
    m_poTag = textEdit(60, 5);
    m_poTag->setMaximumWidth(80);
    // One tap opens the keyboard, an empty name too.
    auto* poName = new NCommon::CClickableLineEdit;
    poName->setPlaceholderText(tr("none"));
    poName->setMinimumSize(200, 48);
    poName->setMaxLength(20);
    poName->setFocusPolicy(Qt::NoFocus);
    // The member has the plain QLineEdit type; the local pointer keeps the derived type that the
    // clicked signal needs.
    m_poName = poName;
    connect(poName, &NCommon::CClickableLineEdit::clicked, this, &CVarnotekChannelPreferences::lineNameAccessed);
    m_poSensorType = new NCommon::CChoiceBox;
    m_poSensorType->setMinimumSize(100, 48);
    poVarLayout->addWidget(new QLabel(tr("Tag")), 0, 0);
    poVarLayout->addWidget(m_poTag, 1, 0);
    poVarLayout->addWidget(new QLabel(tr("Thermocouple")), 0, 1);
    poVarLayout->addWidget(m_poSensorType, 1, 1);
    poVarLayout->addWidget(new QLabel(tr("Name")), 2, 0, 1, 2);
    poVarLayout->addWidget(m_poName, 3, 0, 1, 2);
    poTop->addWidget(poVariables, 3);

    auto* poStatus = new QGroupBox;
    auto* poStatusLayout = new QGridLayout(poStatus);
    poStatusLayout->setSpacing(4);
    poStatusLayout->setContentsMargins(4, 6, 4, 6);
    m_poEnabled = new QCheckBox(tr("Channel Enabled"));
    m_poWarning = new QCheckBox(tr("Warning Output"));
    m_poError = new QCheckBox(tr("Error Output"));
    poStatusLayout->addWidget(m_poEnabled, 0, 0, 1, 2);
    poStatusLayout->addWidget(m_poWarning, 1, 0);
    poStatusLayout->addWidget(m_poError, 1, 1);
    const char* apcLetters[4] = {"A", "B", "C", "D"};
    // The four boxes form a square under the output boxes: g = 3 goes to row 2 + 3 / 2 = 3 and
    // column 3 % 2 = 1. The letters are start captions, replaced further down by a group name that
    // is not empty.
    for (int g = 0; g < 4; ++g) {
        m_apGroups[g] = new QCheckBox(QString::fromLatin1(apcLetters[g]));
        poStatusLayout->addWidget(m_apGroups[g], 2 + g / 2, g % 2);
    }
    for (QCheckBox* poBox : {m_poEnabled, m_poWarning, m_poError, m_apGroups[0], m_apGroups[1], m_apGroups[2],
                             m_apGroups[3]})
        poBox->setMinimumHeight(48);
    poTop->addWidget(poStatus, 2);

    auto* poLimits = new QGroupBox;
    auto* poLimitLayout = new QGridLayout(poLimits);
    poLimitLayout->setVerticalSpacing(2);
    poOuter->addWidget(poLimits);
    const QString aoLabels[3] = {tr("Warning Low"), tr("Warning High"), tr("Shutdown High")};
    const QString oUnit = m_poVarnotek != nullptr ? m_poVarnotek->getUnitText() : QString();
    // A reference to the member array, not a copy: buttons stored through apButtons are the ones
    // step() later locks and unlocks.
    QToolButton* (&apButtons)[3][4] = m_apSteps;
    // Counting down puts the highest limit on top: kind 2 lands in row 0 and kind 0 in row 2. The
    // kind, not the row, indexes m_apLimits and m_apSteps.
    for (int iKind = 2; iKind >= 0; --iKind) {
        const int iRow = 2 - iKind;
        // Five places hold a sign and four figures, so -3276.7, rounded to -3277 by showLimit,
        // just fits.
        m_apLimits[iKind] = new QLCDNumber(5);
        m_apLimits[iKind]->setSegmentStyle(QLCDNumber::Flat);
        m_apLimits[iKind]->setMinimumSize(120, 44);
        auto* poUnit = new QLabel(oUnit);
        poUnit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        poLimitLayout->addWidget(new QLabel(aoLabels[iKind]), iRow, 0);
        poLimitLayout->addWidget(m_apLimits[iKind], iRow, 1);
        poLimitLayout->addWidget(poUnit, iRow, 2);
        const char* apcIcons[4] = {":/png/down2", ":/png/down", ":/png/up", ":/png/up2"};
        // The button order of fast down, down, up, fast up must match the columns of aSlots below
        // and the index that limitStepButton takes.
        for (int b = 0; b < 4; ++b) {
            apButtons[iKind][b] = stepButton(apcIcons[b]);
            poLimitLayout->addWidget(apButtons[iKind][b], iRow, 3 + b);
        }
    }
    addPageWidget(m_poForm);

    // Fill the controls before anything is connected, so filling writes nothing.
    if (m_poVarnotek != nullptr) {
        // The device type decides how much can be set: six more thermocouple types and the groups
        // B to D are there for the Varnotek20 alone.
        const bool b20 = m_poVarnotek->getDeviceType() == NConfig::eDeviceType_Varnotek20;
        m_poTag->setText(m_poVarnotek->getChannelTags(true).value(int(m_uNumber)));
        m_poName->setText(m_poVarnotek->getChannelNames().value(int(m_uNumber)));
        // The order of the entries is a contract with showSensorType and transferSensorType, which
        // convert between list index and type number. An entry inserted here needs both changed.
        m_poSensorType->addItems({tr("Unknown"), tr("Type J"), tr("Type K")});
        if (b20)
            m_poSensorType->addItems({tr("Type N"), tr("Type R"), tr("Type S"), tr("Type T"), tr("Type B"), tr("Type E")});
        showSensorType();
        showEnabled();
        // The output lists count channels from 1, while the group members below count from 0. The
        // channel with index 3 is thus 4 in the warning list and 3 in a group.
        m_poWarning->setChecked(m_poVarnotek->getWarningChannels().contains(int(m_uNumber) + 1));
        m_poError->setChecked(m_poVarnotek->getErrorChannels().contains(int(m_uNumber) + 1));
        for (int g = 0; g < 4; ++g) {
            const NCommunication::NCANopen::CVarnotekData::TGroup oGroup = m_poVarnotek->getGroup(g);
            // On other device types the boxes B to D stay visible but disabled, unchecked and with
            // their letters.
            if (g > 0 && !b20) {
                m_apGroups[g]->setEnabled(false);
                continue;
            }
            m_apGroups[g]->setChecked(oGroup.members.contains(int(m_uNumber)));
            if (!oGroup.name.isEmpty())
                m_apGroups[g]->setText(oGroup.name);
        }
        for (int iKind = 0; iKind < 3; ++iKind)
            showLimit(iKind);
    }

    typedef void (CVarnotekChannelPreferences::*TSlot)();
    // Rows are the limit kinds, columns the button positions: aSlots[1][2] is increaseWarningHigh,
    // which calls step(1, 1). Swapping entries would make a button change another limit or go the
    // wrong way.
    const TSlot aSlots[3][4] = {
        {&CVarnotekChannelPreferences::decreaseFastWarningLow, &CVarnotekChannelPreferences::decreaseWarningLow,
         &CVarnotekChannelPreferences::increaseWarningLow, &CVarnotekChannelPreferences::increaseFastWarningLow},
        {&CVarnotekChannelPreferences::decreaseFastWarningHigh, &CVarnotekChannelPreferences::decreaseWarningHigh,
         &CVarnotekChannelPreferences::increaseWarningHigh, &CVarnotekChannelPreferences::increaseFastWarningHigh},
        {&CVarnotekChannelPreferences::decreaseFastShutdownHigh, &CVarnotekChannelPreferences::decreaseShutdownHigh,
         &CVarnotekChannelPreferences::increaseShutdownHigh, &CVarnotekChannelPreferences::increaseFastShutdownHigh}};
    for (int iKind = 0; iKind < 3; ++iKind) {
        for (int b = 0; b < 4; ++b) {
            QToolButton* poButton = apButtons[iKind][b];
            connect(poButton, &QToolButton::clicked, this, aSlots[iKind][b]);
            // Just the two single-step buttons repeat while held; the fast ones move by 20 for
            // each click. The timer is reset on the press because clicked does not come before the
            // release.
            if (b == 1 || b == 2) {
                // Held, a single step repeats every 200 ms; a refusal's message box ends the repeat.
                connect(new NCommon::CStepRepeat(poButton, 200), &NCommon::CStepRepeat::evStep, this,
                        aSlots[iKind][b]);
                connect(poButton, &QToolButton::pressed, this, &CVarnotekChannelPreferences::resetGlobalTimer);
            }
        }
    }
    // The tag's keyboard opens on a text selection, as a double click makes it. The slot ignores
    // the signal when nothing is selected.
    connect(m_poTag, &QLineEdit::selectionChanged, this, &CVarnotekChannelPreferences::lineTagAccessed);
    connect(m_poSensorType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CVarnotekChannelPreferences::transferSensorType);
    // The boxes use clicked, which setChecked does not emit, so showing a confirmed state from
    // code cannot start another write.
    connect(m_poEnabled, &QCheckBox::clicked, this, &CVarnotekChannelPreferences::channelEnabledClicked);
    connect(m_poWarning, &QCheckBox::clicked, this, &CVarnotekChannelPreferences::warningOutputClicked);
    connect(m_poError, &QCheckBox::clicked, this, &CVarnotekChannelPreferences::errorOutputClicked);
    connect(m_apGroups[0], &QCheckBox::clicked, this, &CVarnotekChannelPreferences::groupAClicked);
    connect(m_apGroups[1], &QCheckBox::clicked, this, &CVarnotekChannelPreferences::groupBClicked);
    connect(m_apGroups[2], &QCheckBox::clicked, this, &CVarnotekChannelPreferences::groupCClicked);
    connect(m_apGroups[3], &QCheckBox::clicked, this, &CVarnotekChannelPreferences::groupDClicked);
    // Slots run in the order of their connection, so the timer is reset after the box's own slot
    // has returned.
    for (QCheckBox* poBox : {m_poEnabled, m_poWarning, m_poError, m_apGroups[0], m_apGroups[1], m_apGroups[2],
                             m_apGroups[3]})
        connect(poBox, &QCheckBox::clicked, this, &CVarnotekChannelPreferences::resetGlobalTimer);
    connect(m_poSensorType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CVarnotekChannelPreferences::resetGlobalTimer);
    // Queued, so the reset runs from the event loop after the page change has been handled. If the
    // page is deleted by then, Qt drops the call.
    connect(this, &CAbstractSubpage::evNext, this, &CVarnotekChannelPreferences::resetGlobalTimer, Qt::QueuedConnection);
    connect(this, &CAbstractSubpage::evPrevious, this, &CVarnotekChannelPreferences::resetGlobalTimer,
            Qt::QueuedConnection);
}

CVarnotekChannelPreferences::~CVarnotekChannelPreferences() = default;

void CVarnotekChannelPreferences::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// Call it after the setter, since it reads the save state that the write has left. One message at
// most appears, and a failed file write goes before a device refusal. Settings without a device
// answer pass true. The scanner must not be null here; the callers have checked that.
void CVarnotekChannelPreferences::reportWrite(bool a_bDeviceOk)
{
    if (!m_poVarnotek->isConfigurationSaved())
        CMessageBox::fileerror(tr("The configuration file could not be written."));
    else if (!a_bDeviceOk)
        CMessageBox::warning(tr("The device did not take the setting."));
}

// Type number 3 has no entry of its own in the list, so higher numbers move down by one: type 4
// shows index 3 and type 9 index 8. Unlike a check box's clicked, currentIndexChanged also fires
// on changes from code; without the blocker, showing a type would write it again.
void CVarnotekChannelPreferences::showSensorType()
{
    const int iType = m_poVarnotek->getSensorType(m_uNumber);
    const QSignalBlocker oBlock(m_poSensorType);
    m_poSensorType->setCurrentIndex(iType > 3 ? iType - 1 : iType);
}

// The click has already changed the box before the write starts, so this also takes back a change
// that the device refused.
void CVarnotekChannelPreferences::showEnabled()
{
    m_poEnabled->setChecked(m_poVarnotek->isChannelEnabled(m_uNumber));
}

// The rounding matters beyond the display, because step() starts from the shown number: a limit of
// 250.4 shows 250, and one step up asks for 251, not 251.4.
void CVarnotekChannelPreferences::showLimit(int a_iKind)
{
    m_apLimits[a_iKind]->display(QString::number(m_poVarnotek->getThreshold(a_iKind, m_uNumber), 'f', 0));
}

// Asks for the shown limit plus the step and leaves the display alone until the result is there.
// The four buttons of a kind are locked and freed together, so the first one tells whether a write
// is still waiting; a step arriving meanwhile is dropped.
void CVarnotekChannelPreferences::step(int a_iKind, int a_iStep)
{
    if (m_poVarnotek == nullptr || !m_apSteps[a_iKind][0]->isEnabled())
        return;
    const double dValue = m_apLimits[a_iKind]->value() + a_iStep;
    // The limit keeps its confirmed value, and its buttons wait, until the device answered.
    auto poAnswered = std::make_shared<bool>(false);
    // The callback may run during this call or long after step() has returned. The flag is
    // therefore shared and captured by value, not by a reference to a local.
    m_poWrites->writeThreshold(a_iKind, m_uNumber, dValue, [this, a_iKind, poAnswered](int a_iResult) {
        *poAnswered = true;
        for (QToolButton* poButton : m_apSteps[a_iKind])
            poButton->setEnabled(true);
        // Read from the scanner for any result, so after a refusal the display goes back to the
        // limit in force.
        showLimit(a_iKind);
        if (a_iResult == CTervamicVarnotek::eThreshold_Spacing) {
            // Without a system configuration the message falls back to Celsius.
            const int iScale = singlton_SystemConfig != nullptr ? singlton_SystemConfig->getTemperatureScale() : 0;
            CMessageBox::notification(distanceMessage(iScale));
        } else if (a_iResult == CTervamicVarnotek::eThreshold_OutOfRange) {
            CMessageBox::notification(tr("The device takes limits between -3276.7 and 3276.7 \u00B0C only."));
        } else if (a_iResult == CTervamicVarnotek::eThreshold_Ok
                   || a_iResult == CTervamicVarnotek::eThreshold_WriteFailed) {
            // A device failure also comes through here, because the file may have failed as well
            // and reportWrite ranks the two. Results not listed in this chain show no message.
            reportWrite(a_iResult == CTervamicVarnotek::eThreshold_Ok);
        }
    });
    // Lock the buttons just when the answer is still to come. If the callback has already run,
    // locking now would leave them disabled with no further callback to free them.
    if (!*poAnswered)
        for (QToolButton* poButton : m_apSteps[a_iKind])
            poButton->setEnabled(false);
}

// Runs when the user picks an entry; filling and showSensorType do not get here, the first because
// nothing is connected yet, the second because it blocks the signal.
void CVarnotekChannelPreferences::transferSensorType(int iIndex)
{
    if (m_poVarnotek == nullptr)
        return;
    // The counterpart of showSensorType: index 2 gives type 2, index 3 gives type 4 and index 8
    // gives type 9, leaving out 3. Index 0, like any index outside the list, gives type 1.
    static const int s_aiTypes[9] = {1, 1, 2, 4, 5, 6, 7, 8, 9};
    const int iType = iIndex >= 2 && iIndex <= 8 ? s_aiTypes[iIndex] : 1;
    // Disabled before the write is handed over, so that a callback running during the call has the
    // last word and leaves the box enabled.
    m_poSensorType->setEnabled(false);
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(m_poSensorType->opened());
    m_poWrites->writeSensorType(m_uNumber, iType, [this](bool a_bOk) {
        m_poSensorType->setEnabled(true);
        showSensorType();
        reportWrite(a_bOk);
    });
}

// An empty selection is ignored, which also stops the nested call: deselect() below emits
// selectionChanged itself and would otherwise open a second keyboard.
void CVarnotekChannelPreferences::lineTagAccessed()
{
    if (m_poVarnotek == nullptr || m_poTag->selectedText().isEmpty())
        return;
    m_poTag->deselect();
    NCommon::CKeyboard oKeyboard(nullptr, m_poTag->text(), 5);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_poTag->setText(oKeyboard.getText().left(5));
    // The list is read after the keyboard has closed and just one entry is replaced, so the tags
    // of the other channels are written back as they now stand.
    QVector<QString> oTags = m_poVarnotek->getChannelTags(true);
    oTags[int(m_uNumber)] = m_poTag->text();
    m_poVarnotek->setChannelTags(oTags, true);
    reportWrite(true);
}

// Works like the tag, with 20 characters instead of 5, but starts from a plain click and so needs
// no check for a selection. Cancelling leaves field and record alone.
void CVarnotekChannelPreferences::lineNameAccessed()
{
    if (m_poVarnotek == nullptr)
        return;
    NCommon::CKeyboard oKeyboard(nullptr, m_poName->text(), 20);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_poName->setText(oKeyboard.getText().left(20));
    QVector<QString> oNames = m_poVarnotek->getChannelNames();
    oNames[int(m_uNumber)] = m_poName->text();
    m_poVarnotek->setChannelNames(oNames, true);
    reportWrite(true);
}

// The box stays locked until the answer, so a second click cannot overtake the first. The callback
// then shows what the scanner holds, whether the write worked or not.
void CVarnotekChannelPreferences::channelEnabledClicked(bool a_bChecked)
{
    if (m_poVarnotek == nullptr)
        return;
    m_poEnabled->setEnabled(false);
    m_poWrites->writeChannelEnabled(m_uNumber, a_bChecked, [this](bool a_bOk) {
        m_poEnabled->setEnabled(true);
        showEnabled();
        reportWrite(a_bOk);
    });
}

// Changes this channel's entry in a copy of the list and hands the whole list back. The contains
// check keeps a channel from being entered twice, and removeAll also clears repeated entries.
void CVarnotekChannelPreferences::warningOutputClicked(bool a_bChecked)
{
    if (m_poVarnotek == nullptr)
        return;
    QList<int> oList = m_poVarnotek->getWarningChannels();
    const int iChannel = int(m_uNumber) + 1;
    if (a_bChecked && !oList.contains(iChannel))
        oList << iChannel;
    else if (!a_bChecked)
        oList.removeAll(iChannel);
    m_poVarnotek->setWarningChannels(oList, true);
    reportWrite(true);
}

// The same steps as for the warning list, on the error list: index 3 is added or removed as
// channel 4.
void CVarnotekChannelPreferences::errorOutputClicked(bool a_bChecked)
{
    if (m_poVarnotek == nullptr)
        return;
    QList<int> oList = m_poVarnotek->getErrorChannels();
    const int iChannel = int(m_uNumber) + 1;
    if (a_bChecked && !oList.contains(iChannel))
        oList << iChannel;
    else if (!a_bChecked)
        oList.removeAll(iChannel);
    m_poVarnotek->setErrorChannels(oList, true);
    reportWrite(true);
}

// Shared by the four group slots, with a_iGroup from 0 for A to 3 for D. Members are stored as the
// plain index, without the + 1 of the output lists.
void CVarnotekChannelPreferences::groupClicked(int a_iGroup, bool a_bChecked)
{
    if (m_poVarnotek == nullptr)
        return;
    QList<int> oMembers = m_poVarnotek->getGroup(a_iGroup).members;
    const int iChannel = int(m_uNumber);
    if (a_bChecked && !oMembers.contains(iChannel))
        oMembers << iChannel;
    else if (!a_bChecked)
        oMembers.removeAll(iChannel);
    m_poVarnotek->setGroupMembers(a_iGroup, oMembers);
    reportWrite(true);
}

// The lambda runs at once, because the base class needs the number of pages before this body
// starts. Without a scanner the series has a single page.
CChannelPreferencesFactory::CChannelPreferencesFactory(QWidget* parent, TInt channel)
    : NCommon::IAbstractSubpageFactory(parent, [] {
          const auto* poScanner = momentaryScanner("CChannelPreferencesFactory");
          return poScanner != nullptr ? int(poScanner->getNumberOfChannels()) : 1;
      }(), channel)
{
}

// An index outside the series starts again at the first channel: with 20 channels both 20 and -1
// give page 0. The new page goes to the caller, and the factory keeps no pointer to it.
NCommon::CAbstractSubpage* CChannelPreferencesFactory::createPage()
{
    if (m_iIndex < 0 || m_iIndex >= m_iCount)
        m_iIndex = 0;
    return new CVarnotekChannelPreferences(m_poParent, TUint(m_iIndex));
}

} // namespace NVarnotek
