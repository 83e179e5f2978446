/*
 * Shows an ignition controller's state on two pages, one of lamps, displays and a speed gauge, the
 * other of bar charts per output, which a factory creates by index. Values come in two ways: the
 * handler's signals push live data straight into the slots, while slower data is asked for through
 * askController, whose first function talks to the controller and whose second updates the
 * widgets. Flags marking a read as asked keep repeated reads from piling up. On a lost connection
 * forgetDeviceValues cancels the reads and drops what belonged to the controller, and
 * readDeviceValues asks again afterwards. The chart page is built only once the output layout is
 * known, because its bars and index tables depend on it.
 */
#include "overviewpages.h"

#include "ryxpagesupport.h"
#include "ryxreads.h"

#include "chart/barchart.h"
#include "chart/widgetanaloggauge.h"
#include "common/ledwidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace NRYX {

using namespace NCommunication::NCANopen;
using NCommon::CLedWidget;

namespace {

// Polling periods: the spark plug hours are read every three minutes, the pickup state every two
// seconds.
constexpr int g_iHOURS_PERIOD_MS = 180000;
constexpr int g_iPICKUP_PERIOD_MS = 2000;
// Bits tested in the handler's feature flags. The first shows the schedule group, the second adds
// the voltage chart and the third adds the pickup group. Without a handler the flags count as 0,
// so all three stay away.
constexpr TUint g_uFEATURE_SCHEDULES = 0x01;
constexpr TUint g_uFEATURE_VOLTAGES = 0x10;
constexpr TUint g_uFEATURE_PICKUP = 0x200;

// A lamp row of a grid: the lamp in column 0, its text (with its explanation) in column 1.
CLedWidget* addLampRow(QGridLayout* a_poGrid, int& a_riRow, int a_iColor, const QString& a_oText,
                       const QString& a_oHelp, QWidget* a_poParent)
{
    // Lamp and label belong to a_poParent. Only the lamp is returned, so a caller that must change
    // the text later has to fetch the label from column 1 of the grid. a_riRow is advanced for the
    // next call.
    auto* poLamp = new CLedWidget(a_poParent, a_iColor);
    auto* poLabel = new QLabel(a_oText, a_poParent);
    if (!a_oHelp.isEmpty())
        poLabel->setWhatsThis(a_oHelp);
    a_poGrid->addWidget(poLamp, a_riRow, 0);
    a_poGrid->addWidget(poLabel, a_riRow, 1);
    ++a_riRow;
    return poLamp;
}

// Maximum of the speed gauge: the red limit raised to the next multiple of 500 (a multiple itself is raised too).
int gaugeMaximum(TUint16 a_u16Red)
{
    // Integer division drops the remainder before one step is added: 1700 / 500 is 3, giving 2000,
    // and 2000 itself gives 2500. The red limit therefore lies below the end of the scale, and a
    // limit of 0 still gives a scale of 500. The result is an int because the largest 16-bit limit
    // gives 66000.
    return (a_u16Red / 500 + 1) * 500;
}

} // namespace

COverviewFactory::COverviewFactory(QWidget* a_poParent) : NCommon::IAbstractSubpageFactory(a_poParent, 2, 0) {}

NCommon::CAbstractSubpage* COverviewFactory::createPage()
{
    // Index 1 is the chart page. Any other index is set back to 0, so the index always matches the
    // page that is handed out.
    if (m_iIndex == 1)
        return new COverviewCharts(m_poParent);
    m_iIndex = 0;
    return new CRyxOverviewPage(m_poParent);
}

// ---- Overview page.

CRyxOverviewPage::CRyxOverviewPage(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    setWhatsThis(tr("Shows the Ignition Controller Overview and there status."));
    setHeadline(tr("Overview"));
    m_poRyxHandler = momentaryRyxHandler("CRyxOverviewPage");
    // Read once, here: the groups shown on this page do not change if another controller answers
    // later.
    const TUint uFeatures = m_poRyxHandler ? m_poRyxHandler->getFeatureFlags() : 0;
    m_poContent = new QWidget(this);
    m_poLayout = new QVBoxLayout(m_poContent);
    m_poLayout->setContentsMargins(0, 0, 0, 0);
    m_poLayout->setSpacing(2);

    // Lamps and speed.
    auto* poFirst = new QHBoxLayout();
    auto* poLampGroup = new QGroupBox(m_poContent);
    auto* poLampGrid = new QGridLayout(poLampGroup);
    poLampGrid->setColumnStretch(1, 1);
    m_poPickup = addLampRow(poLampGrid, m_iRow, CLedWidget::eGREY, tr("Pickup"),
                            tr("If there are pickup signals detected, the status display to the left turns <font "
                               "color=green>green</font>"),
                            poLampGroup);
    m_poOutputs = addLampRow(
        poLampGrid, m_iRow, CLedWidget::eGREEN, tr("Ignition Outputs"),
        tr("State of the ignition outputs.<br/>If there is no firing detected, the status display to the left turns "
           "<font color=grey>grey</font>.<br/>When firing without any errors is detected, the status display turns "
           "<font color=green>green</font>.<br/>If missfires occur, the status display turns <font "
           "color=red>red</font> and then <font color=gold>yellow</font> when no further firing is detected. To "
           "reset a <font color=gold>yellow</font> or <font color=red>red</font> status display the missfire "
           "counters have to be reseted"),
        poLampGroup);
    m_poEnabled = addLampRow(poLampGrid, m_iRow, CLedWidget::eGREEN, tr("Ignition Enabled"),
                             tr("The status display turns <font color=green>green</font> if the ignition is enabled"),
                             poLampGroup);
    m_poSystem = addLampRow(
        poLampGrid, m_iRow, CLedWidget::eGREEN, tr("System"),
        tr("System status.<br/>A <font color=green>green</font> status display indicates a properly running "
           "system.<br/>A <font color=gold>yellow</font> status display indicated system warnings.<br/>A <font "
           "color=red>red</font> status display indicates system errors. On occured errors the control unit will go "
           "into a safe state and stop all hazardous operations"),
        poLampGroup);
    m_poGpo = addLampRow(poLampGrid, m_iRow, CLedWidget::eGREEN, tr("GPO"),
                         tr("General purpose output.<br/>This status display indicates the state of the GPO which is "
                            "configured via RYXT"),
                         poLampGroup);
    // The colours given above are only the starting ones. The lamps stay off until a status or an
    // output update says otherwise.
    for (CLedWidget* poLamp : {m_poPickup, m_poOutputs, m_poEnabled, m_poSystem, m_poGpo})
        poLamp->switchOff();
    poFirst->addWidget(poLampGroup, 1);

    auto* poGaugeGroup = new QGroupBox(m_poContent);
    m_poGaugeLayout = new QHBoxLayout(poGaugeGroup);
    m_poGaugeLayout->setContentsMargins(2, 2, 2, 2);
    // The default limits until the controller's arrive.
    buildGauge(1500, 1700);
    // The gauge has to exist before this request and before any speed is shown: the answer
    // replaces it, and onUpdateSpeed uses it without a null check.
    readSpeedLimits();
    poFirst->addWidget(poGaugeGroup, 1);
    m_poLayout->addLayout(poFirst, 1);

    // Schedule and timing.
    auto* poSecond = new QHBoxLayout();
    auto* poScheduleGroup = new QGroupBox(m_poContent);
    m_poScheduleGroup = poScheduleGroup;
    auto* poScheduleGrid = new QGridLayout(poScheduleGroup);
    poScheduleGrid->setColumnStretch(1, 1);
    int iScheduleRow = 0;
    m_poScheduleA =
        addLampRow(poScheduleGrid, iScheduleRow, CLedWidget::eBLUE, g_oNO_VALUE, tr("Schedule name"), poScheduleGroup);
    m_poScheduleB =
        addLampRow(poScheduleGrid, iScheduleRow, CLedWidget::eBLUE, g_oNO_VALUE, tr("Schedule name"), poScheduleGroup);
    // The name labels were made inside addLampRow, so they are taken back from the grid. Rows 0
    // and 1 are those of A and B because iScheduleRow started at 0; another lamp row put in front
    // would shift them. They must be set before the names are asked for, since the answer writes
    // into them.
    m_poScheduleNameA = qobject_cast<QLabel*>(poScheduleGrid->itemAtPosition(0, 1)->widget());
    m_poScheduleNameB = qobject_cast<QLabel*>(poScheduleGrid->itemAtPosition(1, 1)->widget());
    readScheduleNames();
    m_poScheduleA->switchOff();
    m_poScheduleB->switchOff();
    poSecond->addWidget(poScheduleGroup, 1);
    // A controller without schedules only has the group hidden. Its lamps and labels still exist,
    // so the code that sets them needs no check of the feature.
    if ((uFeatures & g_uFEATURE_SCHEDULES) == 0)
        poScheduleGroup->hide();
    else if (m_poRyxHandler)
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateActiveSchedule, this,
                &CRyxOverviewPage::onUpdateActiveSchedule);

    auto* poTimingGroup = new QGroupBox(m_poContent);
    auto* poTimingGrid = new QGridLayout(poTimingGroup);
    poTimingGrid->setColumnStretch(0, 4);
    auto* poTimingLabel = new QLabel(tr("Ignition Time"), poTimingGroup);
    poTimingLabel->setWhatsThis(tr("Global timing point"));
    m_poTiming = newDisplay(poTimingGroup);
    m_poTiming->setMinimumHeight(32);
    m_poTimingUnit = new QLabel(g_oNO_VALUE, poTimingGroup);
    auto* poHoursLabel = new QLabel(tr("Spark Plugs"), poTimingGroup);
    poHoursLabel->setWhatsThis(tr("Operating hours of the spark plugs"));
    m_poHours = newDisplay(poTimingGroup);
    m_poHours->setMinimumHeight(32);
    auto* poHoursUnit = new QLabel(tr("h"), poTimingGroup);
    poTimingGrid->addWidget(poTimingLabel, 0, 0);
    poTimingGrid->addWidget(m_poTiming, 0, 1);
    poTimingGrid->addWidget(m_poTimingUnit, 0, 2);
    poTimingGrid->addWidget(poHoursLabel, 1, 0);
    poTimingGrid->addWidget(m_poHours, 1, 1);
    poTimingGrid->addWidget(poHoursUnit, 1, 2);
    poSecond->addWidget(poTimingGroup, 1);
    m_poLayout->addLayout(poSecond, 0);

    // The pickup group is left out altogether without its feature, so its lamps do not exist then
    // and its timer never runs. That is why readDeviceValues looks at m_poPickupGroup first.
    if ((uFeatures & g_uFEATURE_PICKUP) != 0)
        m_poLayout->addWidget(buildPickupGroup());
    addPageWidget(m_poContent);

    if (m_poRyxHandler) {
        // The signals report only later updates, so the page first takes over what the handler
        // already holds. Without process data the gauge keeps its NaN and the timing display is
        // left as it was created, instead of showing zeros as if they had been measured.
        const TLiveValues oLive = m_poRyxHandler->getLiveValues();
        if (hasProcessData(oLive)) {
            onUpdateActiveSchedule(oLive.m_eSchedule);
            onUpdateSpeed(oLive.m_u16Speed);
            onUpdateGlobalTimingPoint(oLive.m_f32GlobalTimingPoint);
        }
        onStatusFlags(m_poRyxHandler->getStatusFlags());
        onDeviceStatus(m_poRyxHandler->getDeviceStatus());
    }
    // Asked at once, because the timer first fires after a full period of three minutes.
    onTimerOpHoures();

    connect(&m_oHoursTimer, &QTimer::timeout, this, &CRyxOverviewPage::onTimerOpHoures);
    m_oHoursTimer.start(g_iHOURS_PERIOD_MS);
    // Everything from here on needs a handler. Without one the page stands with its default gauge
    // limits and its lamps off.
    if (!m_poRyxHandler)
        return;
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSpeed, this, &CRyxOverviewPage::onUpdateSpeed);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateStatusFlags, this, &CRyxOverviewPage::onStatusFlags);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, this,
            &CRyxOverviewPage::onUpdateIgnitionOutputsA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsB, this,
            &CRyxOverviewPage::onUpdateIgnitionOutputsB);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, this,
            &CRyxOverviewPage::onUpdateGlobalTimingPoint);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateDeviceStatus, this, &CRyxOverviewPage::onDeviceStatus);
}

QWidget* CRyxOverviewPage::buildPickupGroup()
{
    auto* poGroup = new QGroupBox(m_poContent);
    m_poPickupGroup = poGroup;
    auto* poGrid = new QGridLayout(poGroup);
    poGrid->setContentsMargins(4, 2, 4, 2);
    m_poRedundancy = new CLedWidget(poGroup, CLedWidget::eGREY);
    m_poSet1 = new CLedWidget(poGroup, CLedWidget::eGREY);
    m_poSet2 = new CLedWidget(poGroup, CLedWidget::eGREY);
    auto* poRedundancy = new QLabel(tr("Pickup Redudancy"), poGroup);
    poRedundancy->setWhatsThis(
        tr("State of the pickup redudancy:<br/><table text-align=\"left|left|left\"><tr><td><font color=grey> "
           "<b>Gray</b></font></td>  <td> - </td> <td>Disabled.</td></tr><tr><td><font color=gold> "
           "<b>Yellow</b></font></td><td> - </td> <td>Enabled.</td></tr><tr><td><font "
           "color=green><b>Green</b></font></td> <td> - </td> <td>Activ</td></tr></table>"));
    // One translated text serves both sets; %1 takes the set number.
    const QString oSetHelp =
        tr("State of the pickup set %1:<br/><table text-align=\"left|left|left\"><tr><td><font color=grey> "
           "<b>Gray</b></font></td>  <td> - </td> <td>No signals.</td></tr><tr><td><font color=gold> "
           "<b>Yellow</b></font></td><td> - </td> <td>Synchronization.</td></tr><tr><td><font "
           "color=green><b>Green</b></font></td> <td> - </td> <td>Operation</td></tr></table>");
    auto* poSet1 = new QLabel(tr("Pickup Set 1"), poGroup);
    poSet1->setWhatsThis(oSetHelp.arg(1));
    auto* poSet2 = new QLabel(tr("Pickup Set 2"), poGroup);
    poSet2->setWhatsThis(oSetHelp.arg(2));
    poGrid->addWidget(m_poRedundancy, 0, 0);
    poGrid->addWidget(poRedundancy, 0, 1);
    poGrid->addWidget(m_poSet1, 0, 2);
    poGrid->addWidget(poSet1, 0, 3);
    poGrid->addWidget(m_poSet2, 0, 4);
    poGrid->addWidget(poSet2, 0, 5);
    poGrid->setColumnStretch(1, 2);
    poGrid->setColumnStretch(3, 1);
    poGrid->setColumnStretch(5, 1);
    // The first read follows the creation of the three lamps, because its answer colours them. The
    // timer then repeats it.
    onTimerPickUp();
    connect(&m_oPickupTimer, &QTimer::timeout, this, &CRyxOverviewPage::onTimerPickUp);
    m_oPickupTimer.start(g_iPICKUP_PERIOD_MS);
    return poGroup;
}

void CRyxOverviewPage::buildGauge(TUint16 a_u16Yellow, TUint16 a_u16Red)
{
    // The scale runs from 0 to the value of gaugeMaximum, with the yellow and red limits inside
    // it. The gauge is built anew for other limits, so this method must leave behind a complete
    // gauge, placed in the layout.
    m_poGauge = new NMWidgets::CWidgetAnalogGauge(m_poGaugeLayout->parentWidget(), QVariant(int(a_u16Red)),
                                                  QVariant(int(a_u16Yellow)), QVariant(0),
                                                  QVariant(gaugeMaximum(a_u16Red)), tr("RPM"));
    // The gauge's read-out sheet gives rgb() four values, which the style-sheet parser refuses with a warning;
    // replaced before the gauge is first shown, so it is never parsed.
    if (auto* poReadout = m_poGauge->findChild<QLCDNumber*>())
        poReadout->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background-color: rgb(50, 50, 50)"));
    // No speed until the controller sends one.
    m_poGauge->updateValue_1(std::numeric_limits<TFloat32>::quiet_NaN());
    m_poGaugeLayout->addWidget(m_poGauge, 0, Qt::AlignCenter);
    // Remembered so that readSpeedLimits can tell whether the limits it reads differ from those
    // drawn.
    m_u16LimitYellow = a_u16Yellow;
    m_u16LimitRed = a_u16Red;
}

void CRyxOverviewPage::onTimerPickUp()
{
    // A read still under way is not asked for again.
    if (m_bPickupAsked)
        return;
    // Set before asking and cleared first thing in the answer. If it stayed set, the timer would
    // go on firing without ever reading again; forgetDeviceValues clears it for a read that is
    // cancelled.
    m_bPickupAsked = true;
    askController<TRead<TUint>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TRead<TUint> oRead;
            oRead.m_bRead = NReads::pickupState(a_poHandler, oRead.m_tValue);
            return oRead;
        },
        [this](const TRead<TUint>& a_roRead) {
            m_bPickupAsked = false;
            // A failed read leaves the lamps as they were; the next timer tick tries again.
            if (a_roRead.m_bRead)
                showPickup(a_roRead.m_tValue);
        });
}

void CRyxOverviewPage::showPickup(TUint p)
{
    // The second bit counts only together with the first: 0x300000 gives green, 0x100000 yellow,
    // and 0x200000 alone leaves the lamp off.
    if (p & 0x100000)
        m_poRedundancy->setColor((p & 0x200000) ? CLedWidget::eGREEN : CLedWidget::eYELLOW);
    else
        m_poRedundancy->switchOff();
    // The operation bit is tested before the synchronization bit, so a set that reports both is
    // green: 0x3000000 turns set 1 green and leaves set 2 off.
    const auto setLamp = [p](CLedWidget* a_poLamp, TUint a_uSync, TUint a_uOperation) {
        if (p & a_uOperation)
            a_poLamp->setColor(CLedWidget::eGREEN);
        else if (p & a_uSync)
            a_poLamp->setColor(CLedWidget::eYELLOW);
        else
            a_poLamp->switchOff();
    };
    setLamp(m_poSet1, 0x1000000, 0x2000000);
    // The bits of set 2 are those of set 1 shifted left by four.
    setLamp(m_poSet2, 0x10000000, 0x20000000);
}

void CRyxOverviewPage::onTimerOpHoures()
{
    if (m_bHoursAsked)
        return;
    m_bHoursAsked = true;
    askController<TRead<TOperatingHours>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TRead<TOperatingHours> oRead;
            oRead.m_bRead = NReads::operatingHours(a_poHandler, oRead.m_tValue);
            return oRead;
        },
        [this](const TRead<TOperatingHours>& a_roRead) {
            m_bHoursAsked = false;
            // Unlike the pickup lamps, the hours do not keep their old value when a read fails:
            // the display goes back to the placeholder.
            showText(m_poHours,
                     a_roRead.m_bRead ? QString::number(a_roRead.m_tValue.m_u16SparkPlugHours) : g_oNO_VALUE);
        });
}

void CRyxOverviewPage::onUpdateSpeed(TUint16 a_u16Speed)
{
    // Kept as well as drawn, because a gauge rebuilt for new limits starts at NaN and needs the
    // last speed put back.
    m_f32Speed = TFloat32(a_u16Speed);
    m_poGauge->updateValue_1(m_f32Speed);
}

void CRyxOverviewPage::onUpdateGlobalTimingPoint(TFloat32 a_f32GlobalTimingPoint)
{
    // The sign moves into the unit: a negative angle is shown by its magnitude with BTDC, and zero
    // or a positive one with ATDC. Display and unit have to be set together, or the angle would
    // read on the wrong side of top dead centre.
    showText(m_poTiming, angleMagnitude(a_f32GlobalTimingPoint));
    m_poTimingUnit->setText(a_f32GlobalTimingPoint < 0 ? tr("BTDC") : tr("ATDC"));
}

void CRyxOverviewPage::onUpdateActiveSchedule(ESchedule a_eActiveSchedule)
{
    // Exactly one lamp is lit for schedule A or B. Any other value leaves both lamps as they are.
    if (a_eActiveSchedule == eSchedule_A) {
        m_poScheduleA->switchOn();
        m_poScheduleB->switchOff();
    } else if (a_eActiveSchedule == eSchedule_B) {
        m_poScheduleA->switchOff();
        m_poScheduleB->switchOn();
    }
    // The limits are read again with each schedule report. The gauge is rebuilt only if they
    // differ, so a repeated report does not disturb it.
    readSpeedLimits();
}

void CRyxOverviewPage::forgetDeviceValues()
{
    // Cancelled reads bring no answer, and the answers are what clears the asked flags. The flags
    // are therefore reset here by hand; one left set would block its read for as long as the page
    // lives. The history's repeat request goes too, so the next history read does not start a
    // second one for the lost connection.
    m_poRequests->cancel();
    m_bPickupAsked = m_bHoursAsked = m_bLimitsAsked = m_bHistoryAsked = m_bHistoryAgain = false;
    m_poScheduleNameA->setText(g_oNO_VALUE);
    m_poScheduleNameB->setText(g_oNO_VALUE);
    showText(m_poHours, g_oNO_VALUE);
}

void CRyxOverviewPage::readDeviceValues()
{
    // What the page does not get by signal is read again at once, rather than at the next tick of
    // a timer. The misfire history is not asked here; the next status or output update does that
    // through evaluateOutputsLamp.
    readScheduleNames();
    readSpeedLimits();
    onTimerOpHoures();
    if (m_poPickupGroup != nullptr)
        onTimerPickUp();
}

void CRyxOverviewPage::readScheduleNames()
{
    askController<QPair<QString, QString>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) { return NReads::scheduleNames(a_poHandler); },
        [this](const QPair<QString, QString>& a_roNames) {
            m_poScheduleNameA->setText(a_roNames.first);
            m_poScheduleNameB->setText(a_roNames.second);
        });
}

void CRyxOverviewPage::readSpeedLimits()
{
    if (m_bLimitsAsked)
        return;
    // The constructor, a schedule report and a returning connection can all ask within a short
    // time. The flag turns these into one read.
    m_bLimitsAsked = true;
    askController<TRead<TUint>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TRead<TUint> oRead;
            oRead.m_bRead = NReads::speedLimits(a_poHandler, oRead.m_tValue);
            return oRead;
        },
        [this](const TRead<TUint>& a_roRead) {
            m_bLimitsAsked = false;
            // Limits that could not be read leave the gauge with those it has, at first the
            // defaults of 1500 and 1700.
            if (!a_roRead.m_bRead)
                return;
            // Both limits come packed in one value, yellow in the low 16 bits and red in the high
            // 16. For example 0x06A405DC holds yellow 0x05DC = 1500 and red 0x06A4 = 1700; these
            // equal the defaults, so the first gauge would stay.
            const TUint16 u16Yellow = TUint16(a_roRead.m_tValue & 0xFFFF);
            const TUint16 u16Red = TUint16(a_roRead.m_tValue >> 16);
            if (u16Yellow == m_u16LimitYellow && u16Red == m_u16LimitRed)
                return;
            // Deleting the old gauge also takes it out of the layout, so the new one takes its
            // place instead of standing beside it.
            delete m_poGauge;
            m_poGauge = nullptr;
            buildGauge(u16Yellow, u16Red);
            m_poGauge->updateValue_1(m_f32Speed);
        });
}

void CRyxOverviewPage::onStatusFlags(TStatusFlags a_tStatus)
{
    // The system lamp combines two words that arrive by separate signals, so each slot fetches the
    // other word from the handler. Red outranks yellow: with 0x600 in the device status this slot
    // leaves the lamp alone, and with only 0x0C there it does not turn the lamp green.
    const TDeviceStatus d = m_poRyxHandler ? m_poRyxHandler->getDeviceStatus() : 0;
    if ((d & 0x600) == 0) {
        if (a_tStatus & 0x0C)
            m_poSystem->setColor(CLedWidget::eYELLOW);
        else if ((d & 0x0C) == 0)
            m_poSystem->setColor(CLedWidget::eGREEN);
    }
    m_poGpo->setState((a_tStatus & 0x40) != 0);
    // Bit 0x20 lights the enabled lamp, and bit 0x80 of the device status makes it yellow instead
    // of green. With flags 0x24 and a device status of 0, the system lamp is yellow, the enabled
    // lamp green and the GPO lamp off.
    if (a_tStatus & 0x20)
        m_poEnabled->setColor((d & 0x80) ? CLedWidget::eYELLOW : CLedWidget::eGREEN);
    else
        m_poEnabled->switchOff();
}

void CRyxOverviewPage::onDeviceStatus(TDeviceStatus a_tStatus)
{
    const TStatusFlags f = m_poRyxHandler ? m_poRyxHandler->getStatusFlags() : 0;
    // The first matching bit decides: 0x102 gives yellow although the bit for green is set as
    // well. With none of the three bits the lamp keeps its last state.
    if (a_tStatus & 0x100)
        m_poPickup->setColor(CLedWidget::eYELLOW);
    else if (a_tStatus & 0x02)
        m_poPickup->setColor(CLedWidget::eGREEN);
    else if (a_tStatus & 0x01)
        m_poPickup->setColor(CLedWidget::eGREY);
    // Errors are tested before warnings, so 0x204 gives red. Green also needs the warning bits of
    // the status flags to be clear, or this update would hide a warning that onStatusFlags has
    // shown.
    if (a_tStatus & 0x600)
        m_poSystem->setColor(CLedWidget::eRED);
    else if (a_tStatus & 0x0C)
        m_poSystem->setColor(CLedWidget::eYELLOW);
    else if ((f & 0x0C) == 0)
        m_poSystem->setColor(CLedWidget::eGREEN);
    // The outputs lamp depends on bit 0x20 of the device status, so it is judged again with every
    // status.
    evaluateOutputsLamp();
}

void CRyxOverviewPage::onUpdateIgnitionOutputsA(QVector<TOutputFlags> a_ptOutputStatusFlagsA)
{
    // Each bank keeps its own result, so an update of one bank without flags does not wipe out a
    // misfire of the other. An empty list counts as no flags.
    m_bFlagsA = std::any_of(a_ptOutputStatusFlagsA.cbegin(), a_ptOutputStatusFlagsA.cend(),
                            [](TOutputFlags a_tFlags) { return a_tFlags != 0; });
    evaluateOutputsLamp();
}

void CRyxOverviewPage::onUpdateIgnitionOutputsB(QVector<TOutputFlags> a_ptOutputStatusFlagsB)
{
    m_bFlagsB = std::any_of(a_ptOutputStatusFlagsB.cbegin(), a_ptOutputStatusFlagsB.cend(),
                            [](TOutputFlags a_tFlags) { return a_tFlags != 0; });
    evaluateOutputsLamp();
}

void CRyxOverviewPage::evaluateOutputsLamp()
{
    // Present flags decide at once, without asking the controller. Only when both banks are clear
    // does the stored history matter: it tells yellow, for misfires not yet reset, from green or
    // off.
    if (m_bFlagsA || m_bFlagsB) {
        m_poOutputs->setColor(CLedWidget::eRED);
        return;
    }
    // The history is read once at a time; status that arrives meanwhile asks once more after it.
    if (m_bHistoryAsked) {
        m_bHistoryAgain = true;
        return;
    }
    m_bHistoryAsked = true;
    askController<QPair<bool, bool>>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            QVector<TUint8> aHistoryA;
            QVector<TUint8> aHistoryB;
            // The first value of the pair says whether the read succeeded, the second whether any
            // history byte is not zero. A failed read therefore cannot be mistaken for an empty
            // history.
            if (!NReads::misfireHistory(a_poHandler, aHistoryA, aHistoryB))
                return qMakePair(false, false);
            const auto nonZero = [](TUint8 a_u8Byte) { return a_u8Byte != 0; };
            return qMakePair(true, std::any_of(aHistoryA.cbegin(), aHistoryA.cend(), nonZero)
                                       || std::any_of(aHistoryB.cbegin(), aHistoryB.cend(), nonZero));
        },
        [this](const QPair<bool, bool>& a_roHistory) {
            m_bHistoryAsked = false;
            // The flags are tested again because an output update may have turned the lamp red
            // while the history was being read; the older answer must not cover that. A failed
            // read leaves the lamp unchanged.
            if (a_roHistory.first && !m_bFlagsA && !m_bFlagsB) {
                if (a_roHistory.second)
                    m_poOutputs->setColor(CLedWidget::eYELLOW);
                else if (m_poRyxHandler && (m_poRyxHandler->getDeviceStatus() & 0x20))
                    m_poOutputs->setColor(CLedWidget::eGREEN);
                else
                    m_poOutputs->switchOff();
            }
            if (m_bHistoryAgain) {
                // Cleared before the call, which may set it again for a later repeat. However many
                // updates came in during the read, they lead to one further evaluation, made with
                // the latest flags.
                m_bHistoryAgain = false;
                evaluateOutputsLamp();
            }
        });
}

// ---- Overview charts.

COverviewCharts::COverviewCharts(QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Ignition Data"));
    m_poHandler = momentaryRyxHandler("COverviewCharts");
    // The charts follow the layout of the outputs: they are built when it arrives.
    if (!m_poHandler)
        build(TOutputLayout());
    // Without a handler the charts already stand, so this asks for nothing. With one it requests
    // the layout, and the page has no charts until the answer arrives.
    readDeviceValues();
}

void COverviewCharts::forgetDeviceValues()
{
    // The controller that comes back may have other outputs: the charts go with the loss.
    m_poRequests->cancel();
    // build connects the signals anew for the next layout. Connections left in place would then
    // deliver each update twice.
    if (m_poHandler)
        disconnect(m_poHandler, nullptr, this, nullptr);
    delete m_poContent;
    m_poContent = nullptr;
    // The charts were children of the deleted content, so these pointers would dangle. Null is
    // also what makes store ignore values until new charts exist.
    m_poVoltage = m_poDuration = m_poEnergy = nullptr;
    m_aoNames.clear();
    m_aiIndexA.clear();
    m_aiIndexB.clear();
    // Each redraw passes the whole array, so without this the bars of a bank that has not reported
    // yet would show the previous controller's values.
    for (double* pf64Values : {m_af64Voltages, m_af64Durations, m_af64Energies})
        std::fill(pf64Values, pf64Values + m_iMAX_OUTPUTS, 0.0);
}

void COverviewCharts::readDeviceValues()
{
    // Charts that exist are kept. After a loss the content is null, so the layout is read again.
    if (m_poContent == nullptr)
        askController<TOutputLayout>(m_poRequests, m_poHandler, &readOutputLayout,
                                     [this](const TOutputLayout& a_roLayout) { build(a_roLayout); });
}

void COverviewCharts::build(const TOutputLayout& a_roLayout)
{
    const QPointer<IRyxCommunicationHandler>& poHandler = m_poHandler;
    const TUint uFeatures = poHandler ? poHandler->getFeatureFlags() : 0;
    m_oConfiguration = a_roLayout.m_oConfig;
    // The charts and value arrays hold at most m_iMAX_OUTPUTS, while the names and index tables
    // below cover every reported output. store skips indexes beyond the limit, and the names are
    // cut to iCount for the chart.
    const int iCount = qMin(int(m_oConfiguration.m_u8OutputCount), m_iMAX_OUTPUTS);
    for (int i = 0; i < m_oConfiguration.m_u8OutputCount; ++i) {
        // value() gives an empty name for an output the layout has no name for, where operator[]
        // would read past the end. Each output number goes into the table of its bank, in
        // ascending order, and store relies on that order.
        m_aoNames.append(a_roLayout.m_aNames.value(i));
        (bankOfOutput(i, m_oConfiguration) == 0 ? m_aiIndexA : m_aiIndexB).append(i);
    }
    auto* poContent = new QWidget(this);
    m_poContent = poContent;
    auto* poLayout = new QVBoxLayout(poContent);
    poLayout->setContentsMargins(0, 0, 0, 0);
    const QColor oColor(QStringLiteral("#4682b4"));
    // Without the feature m_poVoltage stays null, and store then drops voltages that are handed to
    // it.
    if (uFeatures & g_uFEATURE_VOLTAGES) {
        m_poVoltage = new NChart::CBarChart(poContent, unsigned(iCount), {}, tr("Secondary\nVoltage\n[kV]"), oColor);
        m_poVoltage->setWhatsThis(tr("Live data of the estimated secondary voltage as received from the device. The "
                                     "variance of invidual cylinders from the global timing point is shown."));
        poLayout->addWidget(m_poVoltage);
    }
    m_poDuration = new NChart::CBarChart(poContent, unsigned(iCount), {}, tr("Spark\nDuration\n[µs]"), oColor);
    m_poDuration->setWhatsThis(tr("Live data of the spark duration as received from the device. The variance of "
                                  "invidual cylinders is shown."));
    poLayout->addWidget(m_poDuration);
    // Only the lowest chart carries the output names; the ones above it are created without
    // labels.
    m_poEnergy = new NChart::CBarChart(poContent, unsigned(iCount), m_aoNames.mid(0, iCount),
                                       tr("Energy\nOutput\n[mJ]"), oColor);
    fitCategoryLabels(m_poEnergy, iCount);
    m_poEnergy->setWhatsThis(tr("Live data of the output energy as received from the device. The variance of invidual "
                                "cylinders is shown."));
    poLayout->addWidget(m_poEnergy);
    addPageWidget(poContent);
    if (!poHandler)
        return;
    // The charts are built after the layout arrived: they start from the values received by then.
    const TLiveValues oLive = poHandler->getLiveValues();
    // Durations are taken over in any case, energies and voltages only once there is process data.
    // Until then their bars stay at zero.
    evDuration_A(oLive.m_oBankA.m_au16SparkDurations);
    if (m_oConfiguration.m_u8OutputsB > 0)
        evDuration_B(oLive.m_oBankB.m_au16SparkDurations);
    if (hasProcessData(oLive)) {
        evEnergy_A(oLive.m_oBankA.m_au16Energies);
        evVoltage_A(oLive.m_oBankA.m_af32Voltages);
        if (m_oConfiguration.m_u8OutputsB > 0) {
            evEnergy_B(oLive.m_oBankB.m_au16Energies);
            evVoltage_B(oLive.m_oBankB.m_af32Voltages);
        }
    }
    // Bank B is connected only if the controller has outputs there; otherwise its tables are empty
    // and its updates would change nothing.
    const bool bB = m_oConfiguration.m_u8OutputsB > 0;
    if (m_poVoltage) {
        connect(poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, this, &COverviewCharts::evVoltage_A);
        if (bB)
            connect(poHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesB, this,
                    &COverviewCharts::evVoltage_B);
    }
    connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, this, &COverviewCharts::evDuration_A);
    connect(poHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputA, this, &COverviewCharts::evEnergy_A);
    if (bB) {
        connect(poHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsB, this, &COverviewCharts::evDuration_B);
        connect(poHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputB, this, &COverviewCharts::evEnergy_B);
    }
}

double COverviewCharts::value(int a_iChart, int a_iOutput) const
{
    // Indexes outside the arrays read as 0.0. Chart 0 is the voltages, 1 the durations, and any
    // other number the energies.
    if (a_iOutput < 0 || a_iOutput >= m_iMAX_OUTPUTS)
        return 0.0;
    const double* pf64 = a_iChart == 0 ? m_af64Voltages : a_iChart == 1 ? m_af64Durations : m_af64Energies;
    return pf64[a_iOutput];
}

template <typename T>
void COverviewCharts::store(int a_iBank, const QVector<T>& a_raValues, double* a_pf64Array, NChart::CBarChart* a_poChart)
{
    if (a_poChart == nullptr)
        return;
    // Two tables lead from a received value to its bar: for the k-th output of the bank, the map
    // gives the position in the received list and the index gives the bar. With index {1, 3}, map
    // {2, 0} and values {10, 20, 30}, bar 1 gets 30 and bar 3 gets 10.
    const QVector<int>& raIndex = a_iBank == 0 ? m_aiIndexA : m_aiIndexB;
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    for (int k = 0; k < raIndex.size() && k < raMap.size() && k < a_raValues.size(); ++k) {
        const int m = raMap[k];
        // The position from the map is checked on its own, since it may lie beyond a short list
        // even when k does not. Such an output keeps its previous value.
        if (m < a_raValues.size() && raIndex[k] < m_iMAX_OUTPUTS)
            a_pf64Array[raIndex[k]] = double(a_raValues[m]);
    }
    // Both banks write into the same array and the whole array is drawn, so an update of one bank
    // leaves the other bank's bars at their last values.
    a_poChart->setValues(unsigned(qMin(int(m_oConfiguration.m_u8OutputCount), m_iMAX_OUTPUTS)), a_pf64Array);
}

void COverviewCharts::evVoltage_A(QVector<TFloat32> Voltages)
{
    // The bank number passed by these slots selects the tables in store: 0 for A, 1 for B. It has
    // to match the signal the slot is connected to, or the values would land on the other bank's
    // bars.
    store(0, Voltages, m_af64Voltages, m_poVoltage);
}

void COverviewCharts::evVoltage_B(QVector<TFloat32> Voltages)
{
    store(1, Voltages, m_af64Voltages, m_poVoltage);
}

void COverviewCharts::evDuration_A(QVector<TUint16> a_oDurations)
{
    store(0, a_oDurations, m_af64Durations, m_poDuration);
}

void COverviewCharts::evDuration_B(QVector<TUint16> a_oDurations)
{
    store(1, a_oDurations, m_af64Durations, m_poDuration);
}

void COverviewCharts::evEnergy_A(QVector<TUint16> EnergyOutputs)
{
    store(0, EnergyOutputs, m_af64Energies, m_poEnergy);
}

void COverviewCharts::evEnergy_B(QVector<TUint16> EnergyOutputs)
{
    store(1, EnergyOutputs, m_af64Energies, m_poEnergy);
}

} // namespace NRYX
