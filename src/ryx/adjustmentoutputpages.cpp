/*
 * Builds the self-test page and a grid page with one adjustable value per ignition output, from
 * which the voltage calibration and timing offset pages are made. User actions on the self-test
 * page become requests in two parts: the first function talks to the controller and touches
 * neither widgets nor members, and the second applies its result to the page. A chosen output,
 * cycle count or cycle time therefore has a state asked for and a state the controller confirmed,
 * and the answer brings the two together. The grid page reads the output layout first and builds
 * its fields from the answer, so its lists of entries and groups stay empty until then. When the
 * controller is lost, forgetDeviceValues drops what came from it, and readDeviceValues fetches it
 * again.
 */
#include "adjustmentpages.h"

#include "ryxpagesupport.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/keypad/icons.h"
#include "common/ledwidget.h"
#include "common/messagebox.h"
#include "common/base/devicerequests.h"
#include "common/clickablelabel.h"
#include "common/keypad/steprepeat.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NRYX {

using namespace NCommunication::NCANopen;

namespace {

QLabel* newLabel(QWidget* a_poParent, const char* a_pcName, const QString& a_oText)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    return poLabel;
}

QPushButton* newButton(QWidget* a_poParent, const char* a_pcName, const QString& a_oText)
{
    auto* poButton = new QPushButton(a_oText, a_poParent);
    poButton->setObjectName(QString::fromLatin1(a_pcName));
    poButton->setMinimumHeight(30);
    // A gloved fingertip needs 48 pixels, more than the form's minimum.
    poButton->setStyleSheet(QStringLiteral("QPushButton { min-height: 42px; }"));
    return poButton;
}

// Read-only, since these values are changed by the buttons of the next row and the text is set by
// the page's code.
QLineEdit* newField(QWidget* a_poParent, const char* a_pcName, const QString& a_oText)
{
    auto* poField = new QLineEdit(a_oText, a_poParent);
    poField->setObjectName(QString::fromLatin1(a_pcName));
    poField->setReadOnly(true);
    poField->setAlignment(Qt::AlignCenter);
    poField->setFixedHeight(30);
    return poField;
}

// Stretched rows share their width 2:2:1, so the rows for cycle time, cycles and output line up
// under each other; other rows give their widgets no stretch. The layout has no parent yet:
// addLayout in the caller gives it one.
QHBoxLayout* newRow(const char* a_pcName, std::initializer_list<QWidget*> a_aWidgets, bool a_bStretched)
{
    auto* poRow = new QHBoxLayout();
    poRow->setObjectName(QString::fromLatin1(a_pcName));
    int iColumn = 0;
    for (QWidget* poWidget : a_aWidgets)
        poRow->addWidget(poWidget, a_bStretched ? (iColumn++ < 2 ? 2 : 1) : 0);
    return poRow;
}

// Name order with runs of digits compared by value, so "Z2" comes before "Z10".
bool namedBefore(const QString& a_roLeft, const QString& a_roRight)
{
    // Each name has its own position, because runs of digits with the same value can differ in
    // length. For "Z2" and "Z10" the Z is skipped on both sides, then the runs "2" and "10" have
    // lengths 1 and 2, so "Z2" comes first.
    int i = 0;
    int j = 0;
    while (i < a_roLeft.size() && j < a_roRight.size()) {
        if (a_roLeft.at(i).isDigit() && a_roRight.at(j).isDigit()) {
            int iEndLeft = i;
            int iEndRight = j;
            while (iEndLeft < a_roLeft.size() && a_roLeft.at(iEndLeft).isDigit())
                ++iEndLeft;
            while (iEndRight < a_roRight.size() && a_roRight.at(iEndRight).isDigit())
                ++iEndRight;
            // Leading zeros aside, the longer run is the larger number; equal lengths compare as text.
            QStringRef oLeft = a_roLeft.midRef(i, iEndLeft - i);
            QStringRef oRight = a_roRight.midRef(j, iEndRight - j);
            while (oLeft.size() > 1 && oLeft.at(0) == QLatin1Char('0'))
                oLeft = oLeft.mid(1);
            while (oRight.size() > 1 && oRight.at(0) == QLatin1Char('0'))
                oRight = oRight.mid(1);
            if (oLeft.size() != oRight.size())
                return oLeft.size() < oRight.size();
            if (const int iOrder = oLeft.compare(oRight))
                return iOrder < 0;
            // Equal numbers: each side skips its own whole run, zeros included, so "Z02A" and
            // "Z2B" go on comparing at A and B.
            i = iEndLeft;
            j = iEndRight;
            continue;
        }
        if (a_roLeft.at(i) != a_roRight.at(j))
            return a_roLeft.at(i) < a_roRight.at(j);
        ++i;
        ++j;
    }
    // At least one name is used up here, and the one with less left comes first: "Z" before "Z1".
    // Equal names give false, as a sort predicate must; "Z2" and "Z02" give false both ways and so
    // count as equal.
    return a_roLeft.size() - i < a_roRight.size() - j;
}

// Bits of the device status. Running and ready are looked up by onDeviceStatus, the lock by
// outputsLocked.
constexpr TDeviceStatus g_tSELFTEST_RUNNING = 0x08;
constexpr TDeviceStatus g_tSELFTEST_READY = 0x01;
constexpr TDeviceStatus g_tOUTPUTS_LOCKED = 0x04;
// Cycle times are kept in thousandths of a millisecond, so this is 999 ms on the display;
// showCycleTime divides by 1000 and the step methods add or subtract multiples of 1000.
constexpr TUint g_u32MAX_CYCLE_TIME = 999000;
constexpr int g_iHEADLINE_ROOM = 330;
// A gloved fingertip's 48 pixels and a pixel of margin above and below.
constexpr int g_iVALUE_FIELD_HEIGHT = 50;

} // namespace

// ---- Self test.

CWidgetAdjustmentSelftest::CAdjustmentSelftest::CAdjustmentSelftest(QWidget* a_poParent) : QWidget(a_poParent)
{
    // Creates just the widgets and their rows. The two layouts for the state and for start and
    // stop are left for the page's constructor to fill, and the page also makes all the
    // connections.
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    poLayout->setSpacing(0);
    poLayout->setContentsMargins(0, 0, 0, 0);
    boxSelftest = new QGroupBox(this);
    boxSelftest->setObjectName(QStringLiteral("boxSelftest"));
    boxSelftest->setWhatsThis(tr("Set selftest parameters. The number of cycles and the tested cylinder can be "
                                 "changed while the test is running. Changing the cycle time requires a "
                                 "restart of the selftest."));
    poLayout->addWidget(boxSelftest);
    auto* poBox = new QVBoxLayout(boxSelftest);
    poBox->setObjectName(QStringLiteral("verticalLayout_3"));
    poBox->setContentsMargins(6, 2, 6, 2);
    poBox->setSpacing(2);
    QWidget* p = boxSelftest;
    lblDuration = newLabel(p, "lblDuration", tr("Cycle Time"));
    lcdSelftest = newDisplay(p, 6);
    lcdSelftest->setObjectName(QStringLiteral("lcdSelftest"));
    lcdSelftest->setFixedHeight(30);
    lblSelftestUnit = newLabel(p, "lblSelftestUnit", QStringLiteral("ms"));
    poBox->addLayout(newRow("horizontalLayout_5", {lblDuration, lcdSelftest, lblSelftestUnit}, true));
    btnSelftestFRev = newButton(p, "btnSelftestFRev", QStringLiteral("-10 ↻"));
    btnSelftestRev = newButton(p, "btnSelftestRev", QStringLiteral("-1"));
    btnSelftestFwd = newButton(p, "btnSelftestFwd", QStringLiteral("+1"));
    btnSelftestFFwd = newButton(p, "btnSelftestFFwd", QStringLiteral("+10 ↻"));
    poBox->addLayout(
        newRow("horizontalLayout_6", {btnSelftestFRev, btnSelftestRev, btnSelftestFwd, btnSelftestFFwd}, false));
    lblCycles = newLabel(p, "lblCycles", tr("Number of Cycles"));
    textCycles = newField(p, "textCycles", tr("Unlimited"));
    // The empty label takes the third share of the 2:2:1 row, where the cycle time row has its
    // unit, so the fields stay in one column.
    poBox->addLayout(newRow("horizontalLayout", {lblCycles, textCycles, newLabel(p, "lblEmpty1", QString())}, true));
    btnCyclesRev = newButton(p, "btnCyclesRev", QStringLiteral("-1"));
    btnCyclesFwd = newButton(p, "btnCyclesFwd", QStringLiteral("+1"));
    btnCyclesUnlimited = newButton(p, "btnCyclesUnlimited", tr("Unlimited"));
    poBox->addLayout(newRow("horizontalLayout_7", {btnCyclesRev, btnCyclesFwd, btnCyclesUnlimited}, false));
    lblCylinder = newLabel(p, "lblCylinder", tr("Output"));
    lineEditCylinder = newField(p, "lineEditCylinder", tr("ALL"));
    poBox->addLayout(
        newRow("horizontalLayout_2", {lblCylinder, lineEditCylinder, newLabel(p, "lblEmpty2", QString())}, true));
    btnCylinderRev = newButton(p, "btnCylinderRev", QStringLiteral("-1"));
    btnCylinderFwd = newButton(p, "btnCylinderFwd", QStringLiteral("+1"));
    btnCylinderAll = newButton(p, "btnCylinderAll", tr("All"));
    poBox->addLayout(newRow("horizontalLayout_8", {btnCylinderRev, btnCylinderFwd, btnCylinderAll}, false));

    auto* poBottom = new QHBoxLayout();
    poBottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    poBottom->setSpacing(0);
    poLayout->addLayout(poBottom);
    boxStartStop = new QGroupBox(this);
    boxStartStop->setObjectName(QStringLiteral("boxStartStop"));
    boxStartStop->setWhatsThis(tr("The Status Display"));
    boxControl = new QGroupBox(this);
    boxControl->setObjectName(QStringLiteral("boxControl"));
    boxControl->setWhatsThis(tr("Self test."));
    poBottom->addWidget(boxStartStop);
    poBottom->addWidget(boxControl);
    auto* poState = new QVBoxLayout(boxStartStop);
    poState->setObjectName(QStringLiteral("verticalLayout_2"));
    poState->setContentsMargins(6, 2, 6, 2);
    lblState = newLabel(boxStartStop, "lblState", tr("State"));
    poState->addWidget(lblState);
    auto* poStateRow = new QHBoxLayout();
    poStateRow->setObjectName(QStringLiteral("hLayoutState"));
    lblStatusSelfTest = newLabel(boxStartStop, "lblStatusSelfTest", tr("Ready for self test"));
    poStateRow->addWidget(lblStatusSelfTest);
    poState->addLayout(poStateRow);
    poState->addStretch();
    hLayoutState = poStateRow;
    auto* poControl = new QVBoxLayout(boxControl);
    poControl->setObjectName(QStringLiteral("verticalLayout"));
    poControl->setContentsMargins(6, 2, 6, 2);
    lblControl = newLabel(boxControl, "lblControl", tr("Control"));
    poControl->addWidget(lblControl);
    auto* poStartStop = new QHBoxLayout();
    poStartStop->setObjectName(QStringLiteral("hLayoutStartStop"));
    poControl->addLayout(poStartStop);
    hLayoutStartStop = poStartStop;
}

// The order matters here: the form, both tool buttons and the LED must exist before
// readDeviceValues is called, because that sets them from the present status straight away.
CWidgetAdjustmentSelftest::CWidgetAdjustmentSelftest(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_DEVICE), m_poForm(nullptr),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Selftest"));
    m_poForm = new CAdjustmentSelftest(this);
    addPageWidget(m_poForm);
    for (QLabel* poLabel :
         {m_poForm->lblDuration, m_poForm->lblCycles, m_poForm->lblCylinder, m_poForm->lblState, m_poForm->lblControl})
        poLabel->setStyleSheet(QStringLiteral("font: bold;"));

    m_poStart = new NCommon::CToolButton(this, NCommon::m_oICON_FILE_RUN, tr("Start"), 100, 60, true);
    m_poStart->setObjectName(QStringLiteral("m_poStart"));
    m_poStop = new NCommon::CToolButton(this, NCommon::m_oICON_FILE_STOP, tr("Stop"), 100, 60, true);
    m_poStop->setObjectName(QStringLiteral("m_poStop"));
    // Only one of the two is enabled at a time; the other must stay readable, by day and by night.
    const QString oDisabled = NConfig::CSystemConfiguration::instance()->isNightMode()
                                  ? QStringLiteral("\nQToolButton:disabled { color: rgb(180, 180, 180); }")
                                  : QStringLiteral("\nQToolButton:disabled { color: rgb(128, 128, 128); }");
    for (NCommon::CToolButton* poButton : {m_poStart, m_poStop})
        poButton->setStyleSheet(poButton->styleSheet() + oDisabled);
    m_poStateLed = new NCommon::CLedWidget(this, 0);
    // The cast relies on the form having created these layouts as QHBoxLayout. Adding a widget
    // also moves it from the page to the group box that owns the layout, which the destructor has
    // to respect.
    static_cast<QBoxLayout*>(m_poForm->hLayoutState)->addWidget(m_poStateLed, 0, Qt::AlignCenter);
    static_cast<QBoxLayout*>(m_poForm->hLayoutStartStop)->addWidget(m_poStart, 0, Qt::AlignVCenter);
    static_cast<QBoxLayout*>(m_poForm->hLayoutStartStop)->addWidget(m_poStop, 0, Qt::AlignVCenter);

    m_poRyxHandler = momentaryRyxHandler("CWidgetAdjustmentSelftest");
    m_poForm->lblCylinder->setText(tr("Output"));
    // Until the layout arrives no single output can be addressed.
    m_poForm->btnCylinderFwd->setEnabled(false);
    m_poForm->btnCylinderRev->setEnabled(false);
    m_u16Position = m_u16ALL;
    m_poForm->lineEditCylinder->setText(tr("ALL"));
    // -1 stands for unlimited throughout this page; a real count lies between 1 and 100.
    m_iCycles = -1;
    m_poForm->textCycles->setText(tr("Unlimited"));
    m_bBlocked = false;
    showCycleTime();
    readDeviceValues();

    // "+10" and "-10" step while held, through the one repeat that every box and dialog stops.
    connect(new NCommon::CStepRepeat(m_poForm->btnSelftestFFwd, m_iREPEAT_MS), &NCommon::CStepRepeat::evStep, this,
            &CWidgetAdjustmentSelftest::onSelftestFFwd);
    connect(new NCommon::CStepRepeat(m_poForm->btnSelftestFRev, m_iREPEAT_MS), &NCommon::CStepRepeat::evStep, this,
            &CWidgetAdjustmentSelftest::onSelftestFRev);
    connect(m_poForm->btnSelftestFwd, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onSelftestFwd);
    connect(m_poForm->btnSelftestRev, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onSelftestRev);
    // Without a handler the page still opens and its controls stay connected; the methods that
    // talk to the controller test the pointer themselves or through outputsLocked.
    if (m_poRyxHandler)
        connect(m_poRyxHandler.data(), &IRyxCommunicationHandler::evUpdateDeviceStatus, this,
                &CWidgetAdjustmentSelftest::onDeviceStatus);
    connect(m_poStart, &QToolButton::clicked, this, &CWidgetAdjustmentSelftest::onSelftestStart);
    connect(m_poStop, &QToolButton::clicked, this, &CWidgetAdjustmentSelftest::onSelftestStop);
    connect(m_poForm->btnCylinderFwd, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCylinderUp);
    connect(m_poForm->btnCylinderAll, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCylinderAll);
    connect(m_poForm->btnCylinderRev, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCylinderDown);
    connect(m_poForm->btnCyclesFwd, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCycleUp);
    connect(m_poForm->btnCyclesRev, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCycleDown);
    connect(m_poForm->btnCyclesUnlimited, &QPushButton::clicked, this, &CWidgetAdjustmentSelftest::onCycleUnlimited);
    // The two repeating buttons report on the press, as a held button gives its click only when it
    // is released. The other buttons report on the click.
    connect(m_poForm->btnSelftestFFwd, &QPushButton::pressed, this, &CWidgetAdjustmentSelftest::resetGlobalTimer);
    connect(m_poForm->btnSelftestFRev, &QPushButton::pressed, this, &CWidgetAdjustmentSelftest::resetGlobalTimer);
    for (QAbstractButton* poButton : std::initializer_list<QAbstractButton*>{
             m_poForm->btnSelftestFwd, m_poForm->btnSelftestRev, m_poStart, m_poStop, m_poForm->btnCylinderFwd,
             m_poForm->btnCylinderAll, m_poForm->btnCylinderRev, m_poForm->btnCyclesFwd, m_poForm->btnCyclesRev,
             m_poForm->btnCyclesUnlimited})
        connect(poButton, &QAbstractButton::clicked, this, &CWidgetAdjustmentSelftest::resetGlobalTimer);
}

CWidgetAdjustmentSelftest::~CWidgetAdjustmentSelftest()
{
    // The buttons and the LED became children of the form's group boxes, so they go before the
    // form. Deleting the form first would delete them too and leave these pointers dangling for
    // the deletes that follow.
    delete m_poStart;
    m_poStart = nullptr;
    delete m_poStop;
    m_poStop = nullptr;
    delete m_poStateLed;
    m_poStateLed = nullptr;
    delete m_poForm;
    m_poForm = nullptr;
}

// Shows the last live status at once, then asks for the layout and the cycle time in two separate
// requests, so one can fail without the other.
void CWidgetAdjustmentSelftest::readDeviceValues()
{
    if (!m_poRyxHandler)
        return;
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    onDeviceStatus(poHandler->getLiveValues().m_tDeviceStatus);
    m_poRequests->request<TLayout>(
        poHandler,
        [poHandler] {
            // Names are collected only after a successful read. On failure the list stays empty,
            // and showLayout then offers no single output.
            TLayout oLayout;
            oLayout.m_bRead = poHandler->readOutputConfiguration(oLayout.m_oConfig);
            if (oLayout.m_bRead)
                for (int i = 0; i < oLayout.m_oConfig.m_u8OutputCount; ++i)
                    oLayout.m_aNames.append(poHandler->getOutputName(i));
            return oLayout;
        },
        [this](const TLayout& a_roLayout) {
            showLayout(a_roLayout);
            // The output chosen keeps its place among the outputs read if it is there by its name; else all of
            // them are chosen.
            if (m_u16Position == m_u16ALL)
                return;
            // The position is found again in two steps: name to output index, then index to place
            // in the sorted order. With the names "Z10", "Z2" the order is 1, 0; "Z10" has index
            // 0, which stands at place 1, so its position is 2, as positions count from 1.
            const int iOutput = m_aOutputNames.indexOf(m_oChosenName);
            const int iPosition = iOutput < 0 ? -1 : m_oOutputOrder.indexOf(static_cast<TUint16>(iOutput));
            m_u16Position = iPosition < 0 ? m_u16ALL : static_cast<TUint16>(iPosition + 1);
            if (iPosition < 0)
                m_poForm->lineEditCylinder->setText(tr("ALL"));
        });
    readCycleTime();
}

void CWidgetAdjustmentSelftest::readCycleTime()
{
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    m_poRequests->request<QPair<bool, TUint>>(
        poHandler,
        [poHandler] {
            TUint u32Read = 0;
            const bool bRead = poHandler->readSelfTestPeriod(u32Read);
            return qMakePair(bRead, u32Read);
        },
        [this](const QPair<bool, TUint>& a_roRead) {
            // A default the user chose meanwhile stays.
            if (!a_roRead.first || m_bCycleTimeKnown)
                return;
            // m_u32CycleTime is what the page shows and steps from, m_u32Confirmed the last value
            // the controller is known to have. A read sets both. They have separate flags because
            // a default the user accepted is known without being confirmed.
            m_u32CycleTime = m_u32Confirmed = a_roRead.second;
            m_bCycleTimeKnown = m_bConfirmed = true;
            showCycleTime();
        });
}

void CWidgetAdjustmentSelftest::forgetDeviceValues()
{
    // The output and the cycles are the user's choices, which the start sends again; the outputs to choose from
    // are the controller's, and the one that comes back may have others.
    m_poRequests->cancel();
    m_bCycleTimeKnown = m_bConfirmed = false;
    showCycleTime();
    // An empty layout has no names, so showLayout clears the order and disables both step buttons.
    // m_u16Position and m_oChosenName are left alone, so that readDeviceValues can look for the
    // same output by name later.
    showLayout(TLayout());
}

// Turns the status into button states, LED colour and m_bBlocked. Running is tested before ready,
// so a status of 0x09 with both bits counts as running. A status of 0 matches no branch and leaves
// everything as it was.
void CWidgetAdjustmentSelftest::onDeviceStatus(TDeviceStatus a_tStatus)
{
    // The two self-test bits are looked for in the low byte, but the last branch tests the whole
    // status: 0x100 has neither bit and is not 0, so it shows red and blocks the test.
    const TDeviceStatus tLow = a_tStatus & 0xFF;
    if (tLow & g_tSELFTEST_RUNNING) {
        m_poStart->setEnabled(false);
        m_poStop->setEnabled(true);
        m_poStateLed->setColor(NCommon::CLedWidget::eYELLOW);
        m_bBlocked = false;
    } else if (tLow & g_tSELFTEST_READY) {
        m_poStart->setEnabled(true);
        m_poStop->setEnabled(false);
        m_poStateLed->setColor(NCommon::CLedWidget::eGREEN);
        m_bBlocked = false;
    } else if (a_tStatus != 0) {
        m_poStart->setEnabled(false);
        m_poStop->setEnabled(false);
        m_poStateLed->setColor(NCommon::CLedWidget::eRED);
        m_bBlocked = true;
    }
}

// Rebuilds the list that the output steps walk. m_oOutputOrder maps a position to an output index,
// while m_aOutputNames stays in index order; both must come from the same layout, or a position
// would show one output's name and address another.
void CWidgetAdjustmentSelftest::showLayout(const TLayout& a_roLayout)
{
    const TOutputConfiguration& roConfig = a_roLayout.m_oConfig;
    m_poForm->lblCylinder->setText(roConfig.m_u8Valid != 0 && roConfig.m_u8NamedOutputs != 0 ? tr("Cylinder")
                                                                                             : tr("Output"));
    // Output indices in the order of their names, numbers compared as numbers (Z2 before Z10); the steps walk
    // this list, so it alone sets the count. Without the layout no single output can be addressed.
    QVector<QPair<QString, TUint16>> aByName;
    if (a_roLayout.m_bRead)
        for (int i = 0; i < a_roLayout.m_aNames.size(); ++i)
            aByName.append(qMakePair(a_roLayout.m_aNames.at(i), static_cast<TUint16>(i)));
    // Names "Z1", "Z10", "Z2" with indices 0, 1, 2 give the order 0, 2, 1, so position 2 addresses
    // output 2, named "Z2". The stable sort keeps outputs with equal names in index order, so the
    // order does not change from one read to the next.
    std::stable_sort(aByName.begin(), aByName.end(),
                     [](const QPair<QString, TUint16>& a_roLeft, const QPair<QString, TUint16>& a_roRight) {
                         return namedBefore(a_roLeft.first, a_roRight.first);
                     });
    m_oOutputOrder.clear();
    for (const QPair<QString, TUint16>& roOutput : aByName)
        m_oOutputOrder.append(roOutput.second);
    m_aOutputNames = a_roLayout.m_aNames;
    m_u16OutputCount = static_cast<TUint16>(m_oOutputOrder.size());
    m_poForm->btnCylinderFwd->setEnabled(m_u16OutputCount > 0);
    m_poForm->btnCylinderRev->setEnabled(m_u16OutputCount > 0);
    qDebug() << "CWidgetAdjustmentSelftest" << (roConfig.m_u8NamedOutputs != 0) << m_oOutputOrder << "read"
             << a_roLayout.m_bRead;
}

// Returns true only when m_u32CycleTime holds a value to work with. It may open a question and
// wait for the user, and the page may be gone when it returns; it then returns false, and the
// caller must not touch a member.
bool CWidgetAdjustmentSelftest::cycleTimeChosen()
{
    if (m_bCycleTimeKnown)
        return true;
    // No read value to build on: the default is the user's choice, never taken silently.
    const QPointer<CWidgetAdjustmentSelftest> poAlive(this);
    const bool bYes = CMessageBox::question(
        tr("The cycle time could not be read from the controller. Use the default cycle time of %1 ms?")
            .arg(m_u32DEFAULT_CYCLE_TIME / 1000),
        QString(), QString());
    // A value read while the question was open wins over either answer. The test of poAlive comes
    // first in both expressions, since m_bCycleTimeKnown cannot be read once the page is deleted.
    if (!poAlive || !bYes || m_bCycleTimeKnown)
        return poAlive && m_bCycleTimeKnown;
    m_u32CycleTime = m_u32DEFAULT_CYCLE_TIME;
    // m_bConfirmed stays false: if the controller refuses this default, cycleTimeRefused then
    // forgets it instead of falling back to a confirmed value.
    m_bCycleTimeKnown = true;
    showCycleTime();
    return true;
}

// Runs in stages: the caution, a cycle time to use, then one request that writes the cycle time,
// reads it back and starts the test. Any stage that fails ends the sequence, so the test is not
// started after a cycle time that was not taken.
void CWidgetAdjustmentSelftest::onSelftestStart()
{
    // The login may time out while the question waits: the series closes and takes this page with it.
    const QPointer<CWidgetAdjustmentSelftest> poAlive(this);
    // The start is the answer to what the screen showed as the caution opened (the cycle time may be asked after).
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    const bool bYes = CMessageBox::question(
        tr("<font size=5 color=red><b> Caution !</b></font> <br>In using the self test feature it is critical "
           "that the fuel to the engine has been shut off and the engine is purged of any fuel gas. Failure to "
           "do this could result in damage to equipment and nearby personnel!<br/>Are you aware of the the "
           "<b>risks</b> and ready to continue?"),
        QString(), QString());
    if (!poAlive || !bYes || !m_poRyxHandler || !cycleTimeChosen())
        return;
    // The cycle time goes first and is read back; a blocked controller gets the cycle time only.
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // The settings are copied here, so steps made on the page while the request is under way do
    // not change what this start sends.
    const TUint u32CycleTime = m_u32CycleTime;
    const bool bStart = !m_bBlocked;
    // Positions count from 1 and the order from 0: with the order 0, 2, 1, position 3 sends output
    // 1. A position beyond the list falls back to all outputs.
    const TUint16 u16Output = m_u16Position == m_u16ALL ? m_u16ALL : m_oOutputOrder.value(m_u16Position - 1, m_u16ALL);
    // Unlimited, kept as -1, becomes the largest unsigned value by this cast; sendCycles passes it
    // in the same way.
    const TUint u32Cycles = static_cast<TUint>(m_iCycles);
    // Keeps a refusal apart from a missing answer for both the write and the start, since the page
    // reports them with different texts. The defaults describe a request that got nowhere, so an
    // early return needs no further settings.
    struct TStarted
    {
        bool m_bWritten = false;
        bool m_bUnanswered = false;
        bool m_bPeriodRead = false;
        TUint m_u32Period = 0;
        bool m_bStarted = false;
        bool m_bStartUnanswered = false;
    };
    // Nothing names this object again; it has to live across the request call below, and it
    // carries the session count taken before the caution opened.
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(u64Decided);
    m_poRequests->request<TStarted>(
        poHandler,
        [=] {
            TStarted oResult;
            // writeOutcome gives a pair: first tells whether the controller took the write, second
            // whether the answer was missing. The other requests of this page use it the same way.
            const QPair<bool, bool> oWritten = writeOutcome(poHandler->writeSelfTestPeriod(u32CycleTime));
            oResult.m_bWritten = oWritten.first;
            oResult.m_bUnanswered = oWritten.second;
            if (!oResult.m_bWritten)
                return oResult;
            // A failed read-back does not stop the start: the write was taken, so the answer below
            // then uses the value that was written.
            oResult.m_bPeriodRead = poHandler->readSelfTestPeriod(oResult.m_u32Period);
            // goOn is asked after the write and right before the start. When it says no,
            // m_bStarted stays false and the page reports that the test did not start, although
            // the cycle time was written.
            if (bStart && NCommon::CDeviceRequests::goOn()) {
                const QPair<bool, bool> oStarted =
                    writeOutcome(poHandler->runSelfTest(true, static_cast<TUint8>(u16Output), u32Cycles));
                oResult.m_bStarted = oStarted.first;
                oResult.m_bStartUnanswered = oStarted.second;
            }
            return oResult;
        },
        [this, u32CycleTime, bStart](const TStarted& a_roResult) {
            if (!a_roResult.m_bWritten) {
                cycleTimeRefused(a_roResult.m_bUnanswered);
                return;
            }
            // The value read back is preferred to the one sent, so the page shows what the
            // controller holds even where the two differ.
            m_u32CycleTime = m_u32Confirmed = a_roResult.m_bPeriodRead ? a_roResult.m_u32Period : u32CycleTime;
            m_bCycleTimeKnown = m_bConfirmed = true;
            showCycleTime();
            if (a_roResult.m_bStarted) {
                // Switches the buttons at once instead of waiting for the next status;
                // onDeviceStatus sets them again from the bits whenever a status arrives.
                m_poStart->setEnabled(false);
                m_poStop->setEnabled(true);
            } else if (bStart) {
                // Without an answer the controller's status tells whether the test runs.
                warn(a_roResult.m_bStartUnanswered ? noAnswerText() : tr("The controller did not start the self test."));
            }
        });
}

// Does nothing while the controller is blocked. If the stop is refused or gets no answer, the
// buttons stay as they are, so Stop can be pressed again.
void CWidgetAdjustmentSelftest::onSelftestStop()
{
    if (m_bBlocked || !m_poRyxHandler)
        return;
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    m_poRequests->request<QPair<bool, bool>>(
        poHandler, [poHandler] { return writeOutcome(poHandler->runSelfTest(false, 255, 255)); },
        [this](const QPair<bool, bool>& a_roStopped) {
            if (!a_roStopped.first) {
                warn(a_roStopped.second ? noAnswerText() : tr("The controller did not stop the self test."));
                return;
            }
            m_poStart->setEnabled(true);
            m_poStop->setEnabled(false);
        });
}

// A missing handler counts as locked. The three output buttons rely on this, because sendOutput
// uses the handler without a test of its own.
bool CWidgetAdjustmentSelftest::outputsLocked()
{
    return !m_poRyxHandler || (m_poRyxHandler->getDeviceStatus() & g_tOUTPUTS_LOCKED) != 0;
}

// Takes a position in the sorted order, counted from 1, or m_u16ALL; anything else is dropped
// before a request is made. The position, name and field change in the answer, not here.
void CWidgetAdjustmentSelftest::sendOutput(TUint16 a_u16Position)
{
    // The page shows only what the controller took: a refused selection leaves the last one on show, one without an
    // answer is unknown.
    if (a_u16Position != m_u16ALL && (a_u16Position < 1 || a_u16Position > m_oOutputOrder.size()))
        return;
    const TUint16 u16Output = a_u16Position == m_u16ALL ? m_u16ALL : m_oOutputOrder.at(a_u16Position - 1);
    // The name is kept along with the position because a new layout can move the output to another
    // place; readDeviceValues finds it again by this name.
    const QString oName = a_u16Position == m_u16ALL ? tr("ALL") : m_aOutputNames.value(u16Output);
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    m_poRequests->request<QPair<bool, bool>>(
        poHandler,
        [poHandler, u16Output] {
            return writeOutcome(poHandler->selectSelfTestOutput(static_cast<TUint8>(u16Output)));
        },
        [this, a_u16Position, oName](const QPair<bool, bool>& a_roTaken) {
            if (!a_roTaken.first && a_roTaken.second) {
                // Taken or not is unknown and cannot be read back: the output asked stays the one the start sends.
                m_u16Position = a_u16Position;
                m_oChosenName = oName;
                m_poForm->lineEditCylinder->setText(g_oNO_VALUE);
                warn(noAnswerText());
                return;
            }
            if (!a_roTaken.first)
                return;
            m_u16Position = a_u16Position;
            m_oChosenName = oName;
            m_poForm->lineEditCylinder->setText(oName);
        });
}

// Steps from the position last applied and wraps at the end. With 6 outputs, 3 goes to 4, while 6
// and ALL go to 1. A count of 0 means that no layout has been read, and there is nothing to step
// to.
void CWidgetAdjustmentSelftest::onCylinderUp()
{
    if (outputsLocked() || m_u16OutputCount == 0)
        return;
    sendOutput((m_u16Position == m_u16ALL || m_u16Position >= m_u16OutputCount) ? 1 : m_u16Position + 1);
}

// The mirror of onCylinderUp: with 6 outputs, 3 goes to 2, while 1 and ALL go to 6.
void CWidgetAdjustmentSelftest::onCylinderDown()
{
    if (outputsLocked() || m_u16OutputCount == 0)
        return;
    sendOutput((m_u16Position == m_u16ALL || m_u16Position < 2) ? m_u16OutputCount : m_u16Position - 1);
}

// Needs no layout, so unlike the steps it tests the lock alone and works while the output count is
// 0.
void CWidgetAdjustmentSelftest::onCylinderAll()
{
    if (outputsLocked())
        return;
    sendOutput(m_u16ALL);
}

// The caller has already changed m_iCycles, so quick presses build on each other without waiting
// for answers. m_iCyclesTaken holds the last count the controller took, to go back to after a
// refusal.
void CWidgetAdjustmentSelftest::sendCycles()
{
    if (!m_poRyxHandler)
        return;
    // The field shows the count the controller took: a refused one leaves the last one on show, one without an
    // answer is unknown (there is no reading it back).
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // The answer must record the count this request sent, as m_iCycles may have moved on by then.
    const TInt iCycles = m_iCycles;
    m_poRequests->request<QPair<bool, bool>>(
        poHandler,
        [poHandler, iCycles] { return writeOutcome(poHandler->setSelfTestCycles(static_cast<TUint>(iCycles))); },
        [this, iCycles](const QPair<bool, bool>& a_roTaken) {
            if (a_roTaken.first) {
                m_iCyclesTaken = iCycles;
                m_poForm->textCycles->setText(iCycles < 0 ? tr("Unlimited") : QString::number(iCycles));
                return;
            }
            if (!a_roTaken.second) {
                m_iCycles = m_iCyclesTaken;
                return;
            }
            // The start sends the count asked all the same.
            m_poForm->textCycles->setText(g_oNO_VALUE);
            warn(noAnswerText());
        });
}

// The count runs from 1 to 100 and stops there: 99 goes to 100, and 100 stays. From unlimited it
// starts at 1.
void CWidgetAdjustmentSelftest::onCycleUp()
{
    if (m_iCycles >= 0 && m_iCycles <= 99)
        ++m_iCycles;
    else if (m_iCycles == -1)
        m_iCycles = 1;
    else
        m_iCycles = 100;
    sendCycles();
}

// Stops at 1, so the buttons do not reach a count of 0. From unlimited it enters at the upper end,
// 100; 50 goes to 49.
void CWidgetAdjustmentSelftest::onCycleDown()
{
    if (m_iCycles == -1)
        m_iCycles = 100;
    else if (m_iCycles <= 1)
        m_iCycles = 1;
    else
        --m_iCycles;
    sendCycles();
}

void CWidgetAdjustmentSelftest::onCycleUnlimited()
{
    m_iCycles = -1;
    sendCycles();
}

// Whole milliseconds are shown and the rest is cut off: 1500 shows as 1. The stored value keeps
// the rest, and the next step starts from it. While the cycle time is unknown, g_oNO_VALUE stands
// in its place.
void CWidgetAdjustmentSelftest::showCycleTime()
{
    showText(m_poForm->lcdSelftest, m_bCycleTimeKnown ? QString::number(m_u32CycleTime / 1000) : g_oNO_VALUE);
}

// Shows the new value before the controller has answered, unlike the output selection, so that a
// held button can go on stepping.
void CWidgetAdjustmentSelftest::writeCycleTime(TUint a_u32CycleTime)
{
    if (!m_poRyxHandler)
        return;
    // The next step starts from this one; a refused write falls back to the last confirmed cycle time.
    m_u32CycleTime = a_u32CycleTime;
    showCycleTime();
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    m_poRequests->request<QPair<bool, bool>>(
        poHandler,
        [poHandler, a_u32CycleTime] { return writeOutcome(poHandler->writeSelfTestPeriod(a_u32CycleTime)); },
        [this, a_u32CycleTime](const QPair<bool, bool>& a_roWritten) {
            if (a_roWritten.first) {
                // The value of this very request is confirmed, not m_u32CycleTime, which further
                // steps may have changed since it was sent.
                m_u32Confirmed = a_u32CycleTime;
                m_bConfirmed = true;
                return;
            }
            cycleTimeRefused(a_roWritten.second);
        });
}

// Undoes a cycle time that was not taken. With a confirmed value of 20000 and a refused 21000 the
// page goes back to 20 ms; without a confirmed value it shows none, and the next step asks about
// the default again.
void CWidgetAdjustmentSelftest::cycleTimeRefused(bool a_bUnanswered)
{
    if (a_bUnanswered) {
        // Taken or not, the controller's cycle time is unknown: it is read again and shown as read.
        m_bCycleTimeKnown = m_bConfirmed = false;
        showCycleTime();
        // The answer to this read is used only because m_bCycleTimeKnown was cleared just above;
        // readCycleTime ignores its answer while a cycle time is known. It is asked before the
        // warning, which can keep this method waiting until the user closes the box.
        readCycleTime();
        warn(noAnswerText());
        return;
    }
    // A default the user chose but the controller never took is no cycle time of the controller.
    if (m_bConfirmed)
        m_u32CycleTime = m_u32Confirmed;
    else
        m_bCycleTimeKnown = false;
    showCycleTime();
    warn(tr("The controller did not take the cycle time."));
}

// Shows one box at a time. Several writes of a held button can fail one after another, and without
// the flag each of them would open a box on top of the last. A text that arrives while a box is
// open is dropped.
void CWidgetAdjustmentSelftest::warn(const QString& a_oText)
{
    if (m_bWarning)
        return;
    m_bWarning = true;
    const QPointer<CWidgetAdjustmentSelftest> poAlive(this);
    CMessageBox::warning(a_oText);
    // The page can be deleted while the box is open, so the flag is reset only if the page still
    // exists.
    if (poAlive)
        m_bWarning = false;
}

void CWidgetAdjustmentSelftest::onSelftestSetPeriode()
{
    if (!m_poRyxHandler || !m_bCycleTimeKnown)
        return;
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    const TUint u32CycleTime = m_u32CycleTime;
    m_poRequests->request<QPair<bool, TUint>>(
        poHandler,
        [poHandler, u32CycleTime] {
            TUint u32Read = 0;
            const bool bRead = poHandler->writeSelfTestPeriod(u32CycleTime) && poHandler->readSelfTestPeriod(u32Read);
            return qMakePair(bRead, u32Read);
        },
        [this](const QPair<bool, TUint>& a_roRead) {
            if (!a_roRead.first)
                return;
            m_u32CycleTime = m_u32Confirmed = a_roRead.second;
            m_bConfirmed = true;
            showCycleTime();
        });
}

// One step is 1 ms: 20000 goes to 21000, and 999000 stays. cycleTimeChosen has to come first, as
// it may set m_u32CycleTime to the default, and after a false result the page may no longer exist.
void CWidgetAdjustmentSelftest::onSelftestFwd()
{
    if (cycleTimeChosen())
        writeCycleTime(m_u32CycleTime < g_u32MAX_CYCLE_TIME ? m_u32CycleTime + 1000 : g_u32MAX_CYCLE_TIME);
}

// Below 1000 the result is set to 0, because the subtraction is unsigned and would wrap round to a
// huge cycle time.
void CWidgetAdjustmentSelftest::onSelftestRev()
{
    if (cycleTimeChosen())
        writeCycleTime(m_u32CycleTime < 1000 ? 0 : m_u32CycleTime - 1000);
}

// Ten times the step of onSelftestFwd: 980000 goes to 990000, and from 990000 on the result is the
// maximum of 999000.
void CWidgetAdjustmentSelftest::onSelftestFFwd()
{
    if (cycleTimeChosen())
        writeCycleTime(m_u32CycleTime < 990000 ? m_u32CycleTime + 10000 : g_u32MAX_CYCLE_TIME);
}

// 25000 goes to 15000 and 9000 goes to 0; the test keeps the unsigned subtraction from wrapping.
void CWidgetAdjustmentSelftest::onSelftestFRev()
{
    if (cycleTimeChosen())
        writeCycleTime(m_u32CycleTime < 10000 ? 0 : m_u32CycleTime - 10000);
}

void CWidgetAdjustmentSelftest::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

// ---- Values per output.

CAdjustmentOutputValues::CAdjustmentOutputValues(QWidget* a_poParent)
    : NCommon::CAbstractNumberSubpage(a_poParent, 5, 1, 0.1, 0.5)
{
}

// Called once by each derived page from its constructor with its texts and its two access
// functions. Functions, handler and texts must be stored before readLayout, since the answer to
// that request builds the grid from them.
void CAdjustmentOutputValues::build(const TTexts& a_roTexts, TReadOutput a_pRead, TWriteOutput a_pWrite)
{
    m_pRead = a_pRead;
    m_pWrite = a_pWrite;
    // This works here because build runs in the derived constructor: a virtual call made from the
    // base constructor would not reach the derived page's override.
    m_poRyxHandler = momentaryRyxHandler(metaObject()->className());
    setHeadline(a_roTexts.m_oHeadline);
    // The navigation buttons leave the headline less room than on a plain page.
    if (headlineLabel()->sizeHint().width() > g_iHEADLINE_ROOM)
        headlineLabel()->setStyleSheet(QStringLiteral("font: bold normal 14pt;"));
    setWhatsThis(a_roTexts.m_oWhatsThis);
    m_oTexts = a_roTexts;
    readLayout();
}

// The grid is built in the answer, not here, so callers must not expect entries when this returns.
// A null handler still gives an answer, with the record as it was constructed.
void CAdjustmentOutputValues::readLayout()
{
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    // A configuration that cannot be read leaves the model's defaults in the record.
    requests()->request<TOutputConfiguration>(
        poHandler,
        [poHandler] {
            TOutputConfiguration oConfig;
            if (poHandler != nullptr)
                poHandler->readOutputConfiguration(oConfig);
            return oConfig;
        },
        [this](const TOutputConfiguration& a_roConfig) {
            // The constructor and readDeviceValues can both have asked before the first answer
            // came. A second run of buildGrid would append every output to the entries and groups
            // again.
            if (m_bGridBuilt)
                return;
            m_oOutputConfig = a_roConfig;
            // Has to run before buildGrid, which takes the output count and the bank mode from
            // this record.
            adjustConfiguration(m_oOutputConfig);
            m_bGridBuilt = true;
            buildGrid(m_oTexts);
        });
}

void CAdjustmentOutputValues::forgetDeviceValues()
{
    // The layout came from the controller too: the one that comes back may have other outputs.
    clearValues();
    // buildGrid only appends to these three lists, so they must be empty before the next grid.
    // Clearing m_bGridBuilt as well is what lets readDeviceValues ask for the layout again.
    m_oEntries.clear();
    m_oGroupA.clear();
    m_oGroupB.clear();
    m_bGridBuilt = false;
}

void CAdjustmentOutputValues::readDeviceValues()
{
    // The grid and its values come with the layout.
    if (!m_bGridBuilt)
        readLayout();
}

// The base version leaves the record as it was read. An override can change the count or the bank
// mode here, before the grid is laid out from them.
void CAdjustmentOutputValues::adjustConfiguration(TOutputConfiguration&)
{
}

// Creates the selection buttons, one field per output and the step buttons. Along the way it fills
// m_oEntries and the two groups, on which reading, writing and group selection depend.
void CAdjustmentOutputValues::buildGrid(const TTexts& a_roTexts)
{
    const int iCount = m_oOutputConfig.m_u8OutputCount;
    const TUint8 u8Mode = m_oOutputConfig.m_u8BankMode;
    // Up to 14 outputs stand in two columns, 15 and more in four.
    m_u8ColumnCount = iCount < 15 ? 2 : 4;

    auto* poClear = new QToolButton(m_poValueArea);
    poClear->setObjectName(QStringLiteral("poSelectClear"));
    addToolButton(poClear, QStringLiteral(":/png/sel_delete"), nullptr);
    poClear->setWhatsThis(tr("Clear all selections."));
    connect(poClear, &QToolButton::clicked, this, &CAdjustmentOutputValues::selectClear);
    auto* poA = new QToolButton(m_poValueArea);
    poA->setObjectName(QStringLiteral("poSelectA"));
    addToolButton(poA, QStringLiteral(":/png/sel_a"), nullptr);
    poA->setWhatsThis(a_roTexts.m_oGroupWhatsThis.arg(QStringLiteral("A")));
    connect(poA, &QToolButton::clicked, this, &CAdjustmentOutputValues::selectA);
    if (u8Mode > 1) {
        auto* poB = new QToolButton(m_poValueArea);
        poB->setObjectName(QStringLiteral("poSelectB"));
        addToolButton(poB, QStringLiteral(":/png/sel_b"), nullptr);
        poB->setWhatsThis(a_roTexts.m_oGroupWhatsThis.arg(QStringLiteral("B")));
        connect(poB, &QToolButton::clicked, this, &CAdjustmentOutputValues::selectB);
    }

    // With two banks and four columns each row reads A, A, B, B. The outputs alternate between the banks as on
    // every other ignition page, so banks of different sizes show each of their outputs and nothing more.
    static const int aiFOUR_COLUMNS[4] = {0, 2, 1, 3};
    if (u8Mode == 1 || u8Mode == 2) { // one bank or two; the pages know no other layout
        int aiNext[2] = {0, 0};
        for (int u = 0; u < iCount; ++u) {
            // With two banks, outputs 0, 1, 2, 3 alternate as A, B, A, B and become A1, B1, A2,
            // B2. aiNext counts each bank by itself, so a bank with more outputs than the other
            // still gets numbers without gaps.
            const int iBank = u8Mode == 2 ? bankOfOutput(u, m_oOutputConfig) : 0;
            const int iPosition = aiNext[iBank]++;
            // One entry is appended per output in order, so the entry index is the output index u.
            // addValue gets that same index and the groups store it; skipping an output here would
            // make fields and entries disagree.
            m_oEntries.append(qMakePair(TInt(iBank), TInt(iPosition)));
            (iBank == 1 ? m_oGroupB : m_oGroupA).append(static_cast<TUint8>(u));
            const QString oLabel =
                QStringLiteral("%1%2").arg(iBank == 1 ? QLatin1Char('B') : QLatin1Char('A')).arg(iPosition + 1);
            // In four columns the outputs 0 to 3 go to columns 0, 2, 1, 3, so the first row reads
            // A1, A2, B1, B2. In two columns odd outputs go to the right, which puts bank B there
            // when there are two banks.
            const int iColumn = m_u8ColumnCount == 2 ? u % 2 : aiFOUR_COLUMNS[u % 4];
            // A column of 0 would mean "index modulo column count" to the base; place column 0 by hand.
            addValue(static_cast<unsigned int>(u), oLabel, a_roTexts.m_oValueWhatsThis.arg(oLabel),
                     iColumn == 0 ? -1 : iColumn);
        }
    } else {
        // Without entries the page has its buttons but no value fields, and reading any index
        // gives NaN.
        qWarning() << metaObject()->className() << "bank mode" << u8Mode << "not implemented!!!";
    }
    // Six rows of values and the step buttons share the page's height: the fields keep their touch height but
    // lose the thick margins, and the labels take the width of the widest one so the columns line up.
    const QList<QFrame*> aFields =
        m_poValueArea->findChildren<QFrame*>(QStringLiteral("valueField"), Qt::FindDirectChildrenOnly);
    for (QFrame* poField : aFields) {
        poField->layout()->setContentsMargins(6, 1, 6, 1);
        poField->setMinimumHeight(g_iVALUE_FIELD_HEIGHT);
        if (auto* poLabel = poField->findChild<QLabel*>())
            poLabel->setMinimumWidth(poLabel->fontMetrics().horizontalAdvance(QStringLiteral("B88")) + 2);
    }
    createButtons(a_roTexts.m_oStepWhatsThis, a_roTexts.m_oStepTitle);
    // Comes last, when the entries and fields are in place: without an entry, getValue and
    // valueReading have no bank and position to ask for.
    updateValues();
}

// NaN means that there is no value: no handler, no read function, an index outside the entries or
// a failed read. The read stands last in the condition, so it is reached only with a valid entry.
double CAdjustmentOutputValues::getValue(int a_iIndex)
{
    double dValue = 0.0;
    if (!m_poRyxHandler || !m_pRead || a_iIndex < 0 || a_iIndex >= m_oEntries.size()
        || !m_pRead(m_poRyxHandler.data(), m_oEntries.at(a_iIndex).first, m_oEntries.at(a_iIndex).second, dValue))
        return std::numeric_limits<double>::quiet_NaN();
    return dValue;
}

// Reports nothing back: an invalid index is ignored and the result of the write is not used.
// valueWriting is the variant that passes the result on.
void CAdjustmentOutputValues::setValue(int a_iIndex, double a_dValue)
{
    if (!m_poRyxHandler || !m_pWrite || a_iIndex < 0 || a_iIndex >= m_oEntries.size())
        return;
    m_pWrite(m_poRyxHandler.data(), m_oEntries.at(a_iIndex).first, m_oEntries.at(a_iIndex).second, a_dValue);
}

// Does the work of getValue in two steps: the bank and position are looked up now, the device is
// read when the returned function is called. That function holds copies and no pointer to the
// page, so forgetDeviceValues may clear the entries in between. The handler has to live until the
// function has run.
std::function<double()> CAdjustmentOutputValues::valueReading(int a_iIndex)
{
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    const TReadOutput pRead = m_pRead;
    if (poHandler == nullptr || pRead == nullptr || a_iIndex < 0 || a_iIndex >= m_oEntries.size())
        return [] { return std::numeric_limits<double>::quiet_NaN(); };
    const QPair<TInt, TInt> oEntry = m_oEntries.at(a_iIndex);
    return [poHandler, pRead, oEntry] {
        double dValue = 0.0;
        return pRead(poHandler, oEntry.first, oEntry.second, dValue) ? dValue
                                                                     : std::numeric_limits<double>::quiet_NaN();
    };
}

// The write counterpart of valueReading. Bank, position and value are fixed now, so a later change
// on the page does not alter this write. With nothing to write to, the returned function reports
// false, the same as a failed write.
std::function<bool()> CAdjustmentOutputValues::valueWriting(int a_iIndex, double a_dValue)
{
    IRyxCommunicationHandler* poHandler = m_poRyxHandler.data();
    const TWriteOutput pWrite = m_pWrite;
    if (poHandler == nullptr || pWrite == nullptr || a_iIndex < 0 || a_iIndex >= m_oEntries.size())
        return [] { return false; };
    const QPair<TInt, TInt> oEntry = m_oEntries.at(a_iIndex);
    return [poHandler, pWrite, oEntry, a_dValue] { return pWrite(poHandler, oEntry.first, oEntry.second, a_dValue); };
}

// The access level is checked once for the whole group, before the first output, so a refusal
// leaves the selection untouched. Each output is toggled by itself: with A1 selected and A2 not,
// A2 ends up selected and A1 not.
void CAdjustmentOutputValues::toggleGroup(const QList<TUint8>& a_roGroup)
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    for (TUint8 u8Index : a_roGroup)
        toggleChannel(u8Index);
}

void CAdjustmentOutputValues::selectA()
{
    toggleGroup(m_oGroupA);
}

void CAdjustmentOutputValues::selectB()
{
    toggleGroup(m_oGroupB);
}

// The texts are given by position, so their order must follow the fields of TTexts. buildGrid puts
// the output label into the third text and the group letter into the last. The two functions
// capture nothing and get the handler as an argument, so the copies that valueReading and
// valueWriting make do not depend on the page.
CWidgetAdjustmentVoltage::CWidgetAdjustmentVoltage(QWidget* a_poParent) : CAdjustmentOutputValues(a_poParent)
{
    build({tr("Voltage Calibration"), tr("Calibrate the estimation of output's secondary voltage."),
           tr("Output %1 voltage calibration "), tr("Change the selected values in %1 steps."), QStringLiteral("[kV]"),
           tr("Toggle selection from the output group %1.")},
          [](IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double& a_rdValue) {
              return a_poHandler->readVoltageCalibration(a_iBank, a_iPosition, a_rdValue);
          },
          [](IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double a_dValue) {
              return a_poHandler->writeVoltageCalibration(a_iBank, a_iPosition, a_dValue);
          });
}

// Differs from the voltage page only in its texts and in the two handler calls; layout, selection
// and stepping come from the base class.
CWidgetAdjustmentIndiTiming::CWidgetAdjustmentIndiTiming(QWidget* a_poParent) : CAdjustmentOutputValues(a_poParent)
{
    build({tr("Cylinder Individual Offsets"), tr("Set cylinder individual angle offsets."),
           tr("Output %1 timing adjustment"), tr("Change the selected values in %1 degree steps."),
           QStringLiteral("[°]"), tr("Reverse the selection of the output group %1.")},
          [](IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double& a_rdValue) {
              return a_poHandler->readIndividualOffset(a_iBank, a_iPosition, a_rdValue);
          },
          [](IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double a_dValue) {
              return a_poHandler->writeIndividualOffset(a_iBank, a_iPosition, a_dValue);
          });
}

} // namespace NRYX
