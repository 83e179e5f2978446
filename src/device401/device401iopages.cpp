/*
 * Shows the channels of a CANopen I/O module, one grid row each, and lets an output that has no
 * function be driven by hand. The base constructor lays out the frame, then each derived
 * constructor adds its rows, for outputs the test box, and fills the display once. After that,
 * handler signals refresh LEDs and LCDs, while test writes go the other way through one shared
 * request queue. m_u8TestChannel ties the two together: it names the output under test, or
 * c_u8TEST_OFF for none, and changing it switches the old output off first.
 */
#include "device401iopages.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/ledwidget.h"
#include "communication/CANopen/io/profile401.h"
#include "core/services/dispatcher.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace NDevice401 {

using NCommunication::NCANopen::CProfile401;

namespace {
// The test outputs' transfers, off the GUI thread and in the order asked. Never deleted: a switch-off asked by a
// page on its way out still reaches the module after the page has gone.
NCommon::CDeviceRequests* outputRequests()
{
    // Built at the first call and without a parent, so that no page's destruction takes it along.
    static auto* s_poRequests = new NCommon::CDeviceRequests(nullptr);
    return s_poRequests;
}

// The job captures handler, channel and state by value and nothing of the page, so it can still
// run when the page that asked is gone.
void writeDigitalOutput(CProfile401* a_poHandler, TUint8 a_u8Channel, bool a_bOn)
{
    outputRequests()->run(a_poHandler,
                          [a_poHandler, a_u8Channel, a_bOn] { a_poHandler->setDigitalOutput(a_u8Channel, a_bOn); });
}

// Captures by value for the same reason as the digital write. The pages pass 0 to switch off, or a
// slider step times 100, so 0 to 20000.
void writeAnalogOutput(CProfile401* a_poHandler, TUint8 a_u8Channel, qint16 a_i16Value)
{
    outputRequests()->run(a_poHandler, [a_poHandler, a_u8Channel, a_i16Value] {
        a_poHandler->setAnalogOutput(a_u8Channel, a_i16Value);
    });
}
} // namespace

// Adds no rows itself: buildRows is left to the derived constructors, which know count and kind.
// An output page is told from an input page later on by m_poTestGroup, which is created here for
// outputs alone.
CDevice401IoPage::CDevice401IoPage(CProfile401* a_poHandler, QWidget* a_poParent, const QString& a_oHeadline,
                                   bool a_bAnalog, bool a_bOutput)
    : NCommon::CBasePage(a_poParent, false, 1), m_poHandler(a_poHandler), m_bAnalog(a_bAnalog)
{
    setHeadline(a_oHeadline);
    auto* poContent = new QWidget;
    m_poLayout = new QVBoxLayout(poContent);
    auto* poScroll = new QScrollArea;
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    poScroll->setWidgetResizable(true);
    auto* poBox = new QGroupBox;
    m_poGrid = new QGridLayout(poBox);
    poScroll->setWidget(poBox);
    m_poLayout->addWidget(poScroll, 2);
    // Counts the columns in the same order as buildRows, and the two must stay in step. Digital
    // pages have Channel 0, State 1, Function 2, Test 3; analog pages have an extra unit column,
    // so Function is 3 and Test 4. The column stretches further down rely on these numbers too.
    int iColumn = 0;
    m_poGrid->addWidget(new QLabel(tr("Channel")), 0, iColumn++, Qt::AlignHCenter);
    m_poGrid->addWidget(new QLabel(a_bAnalog ? tr("Value") : tr("State")), 0, iColumn++);
    if (a_bAnalog)
        m_poGrid->addWidget(new QLabel(QString()), 0, iColumn++);
    m_poGrid->addWidget(new QLabel(tr("Function")), 0, iColumn++);
    if (a_bOutput) {
        m_poGrid->addWidget(new QLabel(tr("Test")), 0, iColumn++);
        // A button group is exclusive by default, so at most one output is under test at a time.
        m_poTestGroup = new QButtonGroup(this);
        if (a_poHandler != nullptr) {
            // Taken before the derived constructor reads the outputs, so the values shown are at
            // least as new as this moment.
            m_u64Reported = a_poHandler->outputsReportedAt();
            connect(a_poHandler, &CProfile401::siOutputsReported, this, &CDevice401IoPage::takeReportedOutputs);
        }
        // Input pages have nothing to switch off and do not listen for the logout.
        connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this,
                &CDevice401IoPage::onAccessLevelReset);
        setWhatsThis(tr("Current output values of the CANopen 401/404 profile device.The test outputs are only "
                        "possible for outputs without assigned function.",
                        "WhatsThis"));
    }
    if (a_bAnalog) {
        m_poGrid->setSpacing(13);
        m_poGrid->setColumnStretch(1, 2);
        m_poGrid->setColumnStretch(3, 4);
    } else {
        // Column headers stand apart by more than a word space.
        m_poGrid->setHorizontalSpacing(13);
        m_poGrid->setColumnStretch(1, 2);
        m_poGrid->setColumnStretch(2, 4);
    }
    addPageWidget(poContent);
}

// Expects the base constructor's grid and test group. Row 0 holds the headers, so channel i goes
// to row i + 1 and is labelled i + 1. LEDs and LCDs are appended in channel order: showBits and
// showTexts use the index in these lists as the channel.
void CDevice401IoPage::buildRows(int a_iCount, int a_iKind)
{
    const bool bOutput = m_poTestGroup != nullptr;
    QVector<QString> aUnits;
    // A list shorter than the channel count does no harm: value(i) gives an empty string past its
    // end, which counts as a channel without unit.
    if (m_bAnalog && m_poHandler != nullptr)
        aUnits = a_iKind == CProfile401::eKind_AnalogIn ? m_poHandler->getAnalogInputUnits()
                                                          : m_poHandler->getAnalogOutputUnits();
    for (int i = 0; i < a_iCount; ++i) {
        int iColumn = 0;
        m_poGrid->addWidget(new QLabel(QString::number(i + 1)), i + 1, iColumn++, Qt::AlignHCenter);
        if (m_bAnalog) {
            auto* poLcd = new QLCDNumber(6);
            poLcd->setFixedHeight(30);
            poLcd->setSegmentStyle(QLCDNumber::Flat);
            poLcd->setSmallDecimalPoint(false);
            m_apLcds.append(poLcd);
            m_poGrid->addWidget(poLcd, i + 1, iColumn++);
            // A module that gives its channels no unit sends raw counts; the column says so.
            const QString oUnit = aUnits.value(i);
            m_poGrid->addWidget(new QLabel(oUnit.isEmpty() ? tr("raw count") : oUnit), i + 1, iColumn++);
        } else {
            auto* poLed = new NCommon::CLedWidget(nullptr, 0);
            m_apLeds.append(poLed);
            m_poGrid->addWidget(poLed, i + 1, iColumn++);
        }
        // Read once while the row is built. A function assigned later changes neither this label
        // nor the presence of the test radio until the page is built anew.
        const NCore::EDisEnum eFunction =
            m_poHandler != nullptr ? m_poHandler->getFunction(a_iKind, TUint8(i)) : NCore::DIS_NIL;
        m_poGrid->addWidget(new QLabel(NCore::CDispatcher::getName(eFunction)), i + 1, iColumn++);
        if (bOutput && eFunction == NCore::DIS_NIL) {
            // Large enough for a gloved finger.
            auto* poRadio = new QRadioButton;
            poRadio->setStyleSheet(QStringLiteral("QRadioButton { min-height: 48px; min-width: 48px; }"));
            // The button id is the channel counted from 0, so the row labelled 3 has id 2.
            // onTestClicked takes this id directly as the test channel.
            m_poTestGroup->addButton(poRadio, i);
            m_poGrid->addWidget(poRadio, i + 1, iColumn);
        }
    }
    // An expanding spacer below the last row takes up the spare height, which keeps the rows
    // together at the top.
    m_poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), a_iCount + 1, 0);
}

// For output pages only, as it needs m_poTestGroup. The digital box is kept low with the button
// beside the radio; the analog slider gets the remaining width instead.
void CDevice401IoPage::addTestBox(QWidget* a_poControl, bool a_bDigital)
{
    auto* poBox = new QGroupBox;
    auto* poRow = new QHBoxLayout(poBox);
    auto* poOff = new QRadioButton(tr("Test Off"));
    poOff->setStyleSheet(QStringLiteral("QRadioButton { min-height: 48px; }"));
    // Matches the initial m_u8TestChannel: a page opens with no output under test and its control
    // disabled.
    poOff->setChecked(true);
    a_poControl->setMinimumHeight(48);
    m_poTestGroup->addButton(poOff, c_u8TEST_OFF);
    poRow->addWidget(poOff);
    a_poControl->setEnabled(false);
    m_poTestControl = a_poControl;
    if (a_bDigital) {
        poBox->setMaximumHeight(72);
        poOff->setStyleSheet(QStringLiteral("QRadioButton { border: 2px solid grey; min-height: 48px; }"));
        poRow->addSpacing(30);
        poRow->addWidget(a_poControl);
        poRow->addStretch();
    } else {
        poRow->addWidget(a_poControl, 1);
    }
    m_poLayout->addWidget(poBox);
    // buttonClicked comes from clicks and not from setChecked, so the code can move the radios
    // back without running onTestClicked again. QOverload picks the variant that passes the
    // button.
    connect(m_poTestGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &CDevice401IoPage::onTestClicked);
}

// Without active access control everyone may test; otherwise level 1 has to pass the check.
bool CDevice401IoPage::testAllowed()
{
    NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
    return !poAccess->isAccessControlActive() || poAccess->checkAccessLevel(1);
}

// The exclusive group has already moved the mark when this runs, so the new choice is read from
// the group and the old one is still in m_u8TestChannel. Going from id 3 to id 5 switches output 3
// off, makes 5 the test channel, loads the control from output 5 and enables it.
void CDevice401IoPage::onTestClicked(QAbstractButton* a_poButton)
{
    Q_UNUSED(a_poButton)
    const int iId = m_poTestGroup->checkedId();
    // A click on the radio already in force changes nothing, and checkedId gives -1 when no button
    // is checked.
    if (iId == m_u8TestChannel || iId < 0)
        return;
    // Driving an output by hand needs an operator while access control is on; switching off never does.
    if (iId != c_u8TEST_OFF && !testAllowed()) {
        // The click has moved the mark already; it goes back to the choice still in force, and the
        // output under test stays as it is.
        if (QAbstractButton* poPrevious = m_poTestGroup->button(m_u8TestChannel))
            poPrevious->setChecked(true);
        return;
    }
    // Has to come before m_u8TestChannel is overwritten, as the old channel is the one to switch
    // off. Coming from "Test Off" it writes nothing.
    switchOff(m_u8TestChannel);
    m_u8TestChannel = TUint8(iId);
    // After the new channel is set, because resetControl reads m_u8TestChannel to find the output
    // the control shall show.
    takeReportedOutputs();
    m_poTestControl->setEnabled(iId < c_u8TEST_OFF);
}

// Runs when a test choice changes and when the handler signals that the outputs were read again,
// so control and moment are renewed together.
void CDevice401IoPage::takeReportedOutputs()
{
    // The moment first: the outputs are stored before it, so they are at least as new.
    if (m_poHandler != nullptr)
        m_u64Reported = m_poHandler->outputsReportedAt();
    // The overrides set their control with its signals blocked, so loading it sends nothing to the
    // module.
    resetControl();
}

// Does what a click on "Test Off" would, but without the access check. The channel is switched off
// first and then replaced by c_u8TEST_OFF, so that resetControl brings the control to its off
// position.
void CDevice401IoPage::onAccessLevelReset()
{
    if (m_u8TestChannel == c_u8TEST_OFF)
        return;
    switchOff(m_u8TestChannel);
    m_u8TestChannel = c_u8TEST_OFF;
    resetControl();
    if (QAbstractButton* poOff = m_poTestGroup->button(c_u8TEST_OFF))
        poOff->setChecked(true);
    if (m_poTestControl != nullptr)
        m_poTestControl->setEnabled(false);
}

// Called from the destructors of the output pages and not from the base class: by the time a base
// destructor runs, the derived switchOff is no longer there to be called.
void CDevice401IoPage::leaveTest()
{
    if (m_u8TestChannel != c_u8TEST_OFF)
        switchOff(m_u8TestChannel);
}

// ---- Digital inputs.

namespace {
// Eight channels per byte, lowest bit first: channel 10 is bit 2 of byte 1, mask 0x04. A channel
// past the end of the data reads as off.
bool bitOf(const QByteArray& a_oBits, int a_iChannel)
{
    return a_iChannel / 8 < a_oBits.size() && (TUint8(a_oBits[a_iChannel / 8]) & (1u << (a_iChannel % 8))) != 0;
}

// Walks the LEDs, not the data, so data that is too short turns the remaining LEDs off instead of
// leaving an old state.
void showBits(const QVector<NCommon::CLedWidget*>& a_apLeds, const QByteArray& a_oBits)
{
    for (int n = 0; n < a_apLeds.size(); ++n)
        a_apLeds[n]->setState(bitOf(a_oBits, n));
}

// A channel for which the handler has no text shows dashes, so it cannot be taken for a value of
// 0.
void showTexts(const QVector<QLCDNumber*>& a_apLcds, const QVector<QString>& a_aTexts)
{
    for (int n = 0; n < a_apLcds.size(); ++n)
        a_apLcds[n]->display(n < a_aTexts.size() ? a_aTexts[n] : QStringLiteral("---"));
}
} // namespace

CDevice401DigitalInputsPage::CDevice401DigitalInputsPage(CProfile401* a_poHandler, QWidget* a_poParent)
    : CDevice401IoPage(a_poHandler, a_poParent, tr("Digital Inputs"), false, false)
{
    // Without a handler the page has zero rows. The rows must exist before updateInputs below,
    // which fills just the LEDs already listed.
    buildRows(a_poHandler != nullptr ? a_poHandler->getChannelCounts().m_u8DigitalInputs : 0,
              CProfile401::eKind_DigitalIn);
    if (a_poHandler != nullptr)
        connect(a_poHandler, &CProfile401::siDigitalInRefreshe, this, &CDevice401DigitalInputsPage::updateInputs);
    // Shows what the handler holds now, without waiting for its next refresh signal.
    updateInputs();
}

void CDevice401DigitalInputsPage::updateInputs()
{
    if (m_poHandler != nullptr)
        showBits(m_apLeds, m_poHandler->getDigitalInputs());
}

// ---- Digital outputs.

CDevice401DigitalOutputsPage::CDevice401DigitalOutputsPage(CProfile401* a_poHandler, QWidget* a_poParent)
    : CDevice401IoPage(a_poHandler, a_poParent, tr("Digital Outputs"), false, true)
    , m_poToggle(new QPushButton(tr("Toggle")))
{
    // Channels with a function get a row but no test radio, so they can be watched and not driven.
    buildRows(a_poHandler != nullptr ? a_poHandler->getChannelCounts().m_u8DigitalOutputs : 0,
              CProfile401::eKind_DigitalOut);
    m_poToggle->setCheckable(true);
    m_poToggle->setMinimumWidth(96);
    // Readable also while no test channel is chosen.
    m_poToggle->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; } "
                                         "QPushButton:disabled { color: #505050; background: #d0d0d0; }"));
    addTestBox(m_poToggle, true);
    // toggled also fires when code changes the button, which is why updateOutputs blocks its
    // signals.
    connect(m_poToggle, &QPushButton::toggled, this, &CDevice401DigitalOutputsPage::onToggle);
    if (a_poHandler != nullptr)
        connect(a_poHandler, &CProfile401::siDigitalOutChanged, this, &CDevice401DigitalOutputsPage::updateOutputs);
    updateOutputs();
}

// The switch-off is merely queued here; the shared request queue carries it out independently of
// this page.
CDevice401DigitalOutputsPage::~CDevice401DigitalOutputsPage()
{
    leaveTest();
}

// Serves both the handler's change signal and resetControl, so LEDs and toggle come from the same
// read of the outputs.
void CDevice401DigitalOutputsPage::updateOutputs()
{
    const QByteArray oBits = m_poHandler != nullptr ? m_poHandler->getDigitalOutputs() : QByteArray();
    showBits(m_apLeds, oBits);
    // The toggle flips the output as the module reports it now: a module back from a reboot holds what its boot
    // left, whatever the button showed before.
    const QSignalBlocker oBlock(m_poToggle);
    // Unblocked, this would reach onToggle and send the state just read back to the module as a
    // new write. With the test off the button stands unchecked.
    m_poToggle->setChecked(m_u8TestChannel < c_u8TEST_OFF && bitOf(oBits, m_u8TestChannel));
}

// Nothing is written without a test channel. The LED is not touched here: it follows when the
// handler reports the change.
void CDevice401DigitalOutputsPage::onToggle(bool a_bChecked)
{
    if (m_u8TestChannel >= c_u8TEST_OFF || m_poHandler == nullptr)
        return;
    // A named local, so that it lasts until the write below has been asked.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(m_u64Reported);
    writeDigitalOutput(m_poHandler, m_u8TestChannel, a_bChecked);
}

// c_u8TEST_OFF and above mean no channel, so callers may pass the old test channel without
// checking it.
void CDevice401DigitalOutputsPage::switchOff(TUint8 a_u8Channel)
{
    if (m_poHandler != nullptr && a_u8Channel < c_u8TEST_OFF)
        writeDigitalOutput(m_poHandler, a_u8Channel, false);
}

// updateOutputs already sets the toggle from m_u8TestChannel; the LEDs are refreshed along with
// it.
void CDevice401DigitalOutputsPage::resetControl()
{
    updateOutputs();
}

// ---- Analog inputs.

CDevice401AnalogInputsPage::CDevice401AnalogInputsPage(CProfile401* a_poHandler, QWidget* a_poParent)
    : CDevice401IoPage(a_poHandler, a_poParent, tr("Analog Inputs"), true, false)
{
    // Rows first, as on the digital page: updateInputs fills just the LCDs that buildRows has
    // listed.
    buildRows(a_poHandler != nullptr ? a_poHandler->getChannelCounts().m_u8AnalogInputs : 0,
              CProfile401::eKind_AnalogIn);
    if (a_poHandler != nullptr)
        connect(a_poHandler, &CProfile401::siAnalogInRefreshe, this, &CDevice401AnalogInputsPage::updateInputs);
    updateInputs();
}

void CDevice401AnalogInputsPage::updateInputs()
{
    if (m_poHandler != nullptr)
        showTexts(m_apLcds, m_poHandler->getAnalogInputTexts());
}

// ---- Analog outputs.

CDevice401AnalogOutputsPage::CDevice401AnalogOutputsPage(CProfile401* a_poHandler, QWidget* a_poParent)
    : CDevice401IoPage(a_poHandler, a_poParent, tr("Analog Outputs"), true, true)
    , m_poSlider(new QSlider(Qt::Horizontal))
    , m_poSliderTimer(new QTimer(this))
{
    // Single shot: each run writes once, and the next slider move starts it again.
    m_poSliderTimer->setSingleShot(true);
    m_poSliderTimer->setInterval(c_iSLIDER_WRITE_MS);
    connect(m_poSliderTimer, &QTimer::timeout, this, &CDevice401AnalogOutputsPage::writeSlider);
    buildRows(a_poHandler != nullptr ? a_poHandler->getChannelCounts().m_u8AnalogOutputs : 0,
              CProfile401::eKind_AnalogOut);
    // One step stands for 100 in the value written, so the top is 200 * 100 = 20000 and fits a
    // qint16. More than 327 steps would overflow it in writeSlider.
    m_poSlider->setRange(0, 200);
    addTestBox(m_poSlider, false);
    connect(m_poSlider, &QSlider::valueChanged, this, &CDevice401AnalogOutputsPage::onSlider);
    // Letting go writes a waiting position at once instead of up to 100 ms later; stopping the
    // timer keeps it from being written a second time.
    connect(m_poSlider, &QSlider::sliderReleased, this, [this] {
        if (m_poSliderTimer->isActive()) {
            m_poSliderTimer->stop();
            writeSlider();
        }
    });
    if (a_poHandler != nullptr)
        connect(a_poHandler, &CProfile401::siAnalogOutChanged, this, &CDevice401AnalogOutputsPage::updateOutputs);
    updateOutputs();
}

// The timer stops before the switch-off is asked, so the zero is the last write this page
// requests.
CDevice401AnalogOutputsPage::~CDevice401AnalogOutputsPage()
{
    m_poSliderTimer->stop();
    leaveTest();
}

// Refreshes the LCDs and leaves the slider alone, unlike the digital page with its toggle: a
// reported change does not move the slider during a drag. The slider follows through resetControl.
void CDevice401AnalogOutputsPage::updateOutputs()
{
    if (m_poHandler != nullptr)
        showTexts(m_apLcds, m_poHandler->getAnalogOutputTexts());
}

void CDevice401AnalogOutputsPage::onSlider(int a_iValue)
{
    if (m_u8TestChannel >= c_u8TEST_OFF || m_poHandler == nullptr)
        return;
    m_iSliderValue = a_iValue;
    // A running timer is not restarted, since a steady drag would then put the write off until it
    // ends. Moves at 0, 30 and 60 ms give one write at about 100 ms, with the position from 60 ms.
    if (!m_poSliderTimer->isActive())
        m_poSliderTimer->start();
}

// Runs later than the move that asked for it, so channel and handler are checked again. Position
// 57 is written as 5700.
void CDevice401AnalogOutputsPage::writeSlider()
{
    if (m_u8TestChannel >= c_u8TEST_OFF || m_poHandler == nullptr)
        return;
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(m_u64Reported);
    writeAnalogOutput(m_poHandler, m_u8TestChannel, qint16(m_iSliderValue * 100));
}

void CDevice401AnalogOutputsPage::switchOff(TUint8 a_u8Channel)
{
    if (m_poHandler != nullptr && a_u8Channel < c_u8TEST_OFF)
        writeAnalogOutput(m_poHandler, a_u8Channel, 0);
}

// Stopping the timer also protects a change of channel: writeSlider uses m_u8TestChannel as it
// stands when it runs, so a step meant for the old output would otherwise land on the new one.
void CDevice401AnalogOutputsPage::resetControl()
{
    // A step not yet written was taken from what the slider showed before; it is dropped with it.
    m_poSliderTimer->stop();
    const QVector<qint16> aValues = m_poHandler != nullptr ? m_poHandler->getAnalogOutputValues() : QVector<qint16>();
    // A channel past the end of the list counts as 0, which puts the slider at its left end.
    const int iValue = m_u8TestChannel < aValues.size() ? aValues[m_u8TestChannel] : 0;
    const QSignalBlocker oBlock(m_poSlider);
    // Rounds to the nearest step: 5749 gives 57, 5750 gives 58. Values outside the slider's range
    // end at its limits, so -3000 shows as 0 and 32767 as 200. With the signals blocked, the
    // rounded position is not written back.
    m_poSlider->setValue(qBound(0, (iValue + 50) / 100, 200));
}

} // namespace NDevice401
