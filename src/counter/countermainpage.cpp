/*
 * Shows a box with hours and, if configured, starts for each counter that is not switched off. The
 * configuration is read once while the page is built; afterwards evCounterChanged leads to
 * onSetCounter, which fetches the current values and repaints that counter. m_oDisplays is indexed
 * by the counter's number, while m_iPlaced counts the grid cells in use, so the two differ once a
 * counter is off. A press on an hours field runs through the signal mapper to onResetButton.
 */
#include "countermainpage.h"

#include "access/level/accesslevel.h"
#include "common/clickablelcd.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "counter/core/counterinterface.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalMapper>
#include <QToolButton>

namespace NCounter {

QString CCounterMainPage::m_GrpBoxStyle = QStringLiteral("QGroupBox{ font-size: 18px; font-weight: bold; }");

CCounterMainPage::CCounterMainPage(QWidget* a_poParent, uint a_uCounters)
    : NCommon::CBasePage(a_poParent, false, 2)
    , m_poContent(new QGroupBox(this))
    , m_poGrid(nullptr)
    , m_poConfigButton(new QToolButton(this))
    , m_uCounters(a_uCounters)
    , m_oDisplays(static_cast<int>(a_uCounters))
    , m_poMapper(new QSignalMapper(this))
{
    m_poConfigButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_poConfigButton->setIconSize(QSize(48, 48));
    m_poConfigButton->setIcon(QIcon(NCommon::m_oICON_ADJUSTMENTS));
    m_poConfigButton->setWhatsThis(tr("To operating hour counters configuration page.", "WhatsThis"));
    addHeaderWidget(m_poConfigButton);
    setHeadline(tr("Hour Counters"));
    setWhatsThis(tr("Shows the operating hour counters and there status.", "WhatsThis"));
    // The grid must exist before the loop below, as addCounter places its boxes in it.
    m_poGrid = new QGridLayout(m_poContent);
    addPageWidget(m_poContent);
    for (uint i = 0; i < m_uCounters; ++i)
        addCounter(i);
    connect(m_poConfigButton, &QToolButton::clicked, this, &CCounterMainPage::onConfig);
    connect(m_poMapper, &QSignalMapper::mappedInt, this, &CCounterMainPage::onResetButton);
    // Queued, so the update runs from this page's event loop and not inside the service's emit.
    // onSetCounter reads the values at that later moment.
    if (singlton_Counter)
        connect(singlton_Counter, &CCounterTask::evCounterChanged, this, &CCounterMainPage::onSetCounter,
                Qt::QueuedConnection);
}

CCounterMainPage::~CCounterMainPage() = default;

// Null for a number out of range; test the result before using it.
NCommon::CClickableLCD* CCounterMainPage::hoursDisplay(uint a_uCounter) const
{
    return a_uCounter < m_uCounters ? m_oDisplays.at(static_cast<int>(a_uCounter)).m_poHours : nullptr;
}

NCommon::CClickableLCD* CCounterMainPage::startsDisplay(uint a_uCounter) const
{
    return a_uCounter < m_uCounters ? m_oDisplays.at(static_cast<int>(a_uCounter)).m_poStarts : nullptr;
}

// The grey frame set here stays on a starts display; on an hours display onSetCounter replaces it
// with the status colour.
NCommon::CClickableLCD* CCounterMainPage::createLcd()
{
    auto* poLcd = new NCommon::CClickableLCD(this);
    poLcd->setDigitCount(6);
    poLcd->setMinimumHeight(48);
    poLcd->setMaximumHeight(50);
    poLcd->setMinimumWidth(140);
    poLcd->setSegmentStyle(QLCDNumber::Flat);
    poLcd->setSmallDecimalPoint(true);
    poLcd->setFrameShape(QFrame::Panel);
    poLcd->setFrameShadow(QFrame::Plain);
    poLcd->setStyleSheet(QStringLiteral("border: 3px solid #707070;"));
    return poLcd;
}

// A counter that is off, or whose configuration cannot be read, gets no box and leaves no gap. If
// the second of three is off, the third takes the second cell but is still titled with 3.
void CCounterMainPage::addCounter(uint a_uCounter)
{
    TCounterConfig oConfig;
    if (!singlton_Counter || !singlton_Counter->getConfig(a_uCounter, oConfig) || oConfig.m_eSource == eSource_Off)
        return;
    const int iNumber = static_cast<int>(a_uCounter) + 1;
    auto* poBox = new QGroupBox(QStringLiteral("%1-%2").arg(QString::number(iNumber), oConfig.m_oName), m_poContent);
    // Cells fill row by row: with two columns, the box placed after two others goes to row 1,
    // column 0.
    poBox->setStyleSheet(m_GrpBoxStyle);
    // Every box fills its cell, so the boxes line up in rows and columns whatever their contents.
    m_poGrid->addWidget(poBox, m_iPlaced / m_iColumns, m_iPlaced % m_iColumns);
    m_poGrid->setColumnStretch(m_iPlaced % m_iColumns, 1);
    m_poGrid->setRowStretch(m_iPlaced / m_iColumns, 1);
    auto* poLayout = new QGridLayout(poBox);
    poLayout->setColumnStretch(0, 1);
    poLayout->setRowStretch(2, 1);

    TDisplays& roDisplays = m_oDisplays[static_cast<int>(a_uCounter)];
    auto* poHoursLabel = new QLabel(oConfig.m_oUnit + tr(" Hrs."), poBox);
    poHoursLabel->setMinimumWidth(80);
    poHoursLabel->setMaximumWidth(120);
    poLayout->addWidget(poHoursLabel, 0, 0, Qt::AlignLeft);
    roDisplays.m_poHours = createLcd();
    poLayout->addWidget(roDisplays.m_poHours, 0, 1, Qt::AlignRight);
    QString oHelp =
        tr("Shows the value and the status from the operating hour counter number %1.", "WhatsThis").arg(iNumber)
        + tr("<br>The status is represented by the frame color:<table text-align=\"left|left|left\">"
             "<tr><td><font color=gray><b>Gray</b></font></td><td> - </td><td>Not counting</td></tr>"
             "<tr><td><font color=green><b>Green</b></font></td><td> - </td><td>Counting</td></tr>"
             "<tr><td><font color=red><b>Red</b></font></td><td> - </td><td>Counter has exceeded the limit value</td>"
             "</tr><tr><td><font color=peru><b>Brown</b></font></td><td> - </td><td>The limit value has been "
             "exceeded but the input is not active</td></tr></table>",
             "WhatsThis");
    // Only a counter with alarm can be reset by pressing its field. The mapping attaches the
    // zero-based counter number, which arrives as the argument of onResetButton.
    if (oConfig.m_bAlarm) {
        m_poMapper->setMapping(roDisplays.m_poHours, static_cast<int>(a_uCounter));
        connect(roDisplays.m_poHours, &NCommon::CClickableLCD::clicked, m_poMapper,
                QOverload<>::of(&QSignalMapper::map));
        oHelp += tr("<br><br>Pressing this field resets the counter and an alarm.", "WhatsThis");
    }
    roDisplays.m_poHours->setWhatsThis(oHelp);
    if (oConfig.m_bShowStarts) {
        poLayout->addWidget(new QLabel(oConfig.m_oUnit + tr(" Starts"), poBox), 1, 0, Qt::AlignLeft);
        roDisplays.m_poStarts = createLcd();
        poLayout->addWidget(roDisplays.m_poStarts, 1, 1, Qt::AlignRight);
    }
    // Shows the present values at once instead of waiting for the next change signal.
    onSetCounter(a_uCounter);
    // Advanced only after a box was placed; the early return above leaves the cell free for the
    // next counter.
    ++m_iPlaced;
}

// Ignores numbers beyond this page's counters and values that cannot be read, leaving the display
// as it was. A switched-off counter has no displays, hence the pointer tests.
void CCounterMainPage::onSetCounter(uint counter)
{
    TCounterValues oValues;
    if (counter >= m_uCounters || !singlton_Counter || !singlton_Counter->getValues(counter, oValues))
        return;
    const TDisplays& roDisplays = m_oDisplays.at(static_cast<int>(counter));
    if (roDisplays.m_poHours) {
        QString oStyle;
        // The alarm chooses the pair of colours and the running state the one within it: red or
        // peru with alarm, green or grey without.
        if (oValues.m_bAlarm)
            oStyle = oValues.m_bRunning ? QStringLiteral("border: 5px solid red;")
                                        : QStringLiteral("border: 5px solid peru;");
        else
            oStyle = oValues.m_bRunning ? QStringLiteral("border: 5px solid #00C000;")
                                        : QStringLiteral("border: 4px solid #505050;");
        roDisplays.m_poHours->setStyleSheet(oStyle);
        // Completed hours only: 7199 s shows as 1, 7200 s as 2.
        roDisplays.m_poHours->display(oValues.m_iValue / 3600);
    }
    if (roDisplays.m_poStarts)
        roDisplays.m_poStarts->display(oValues.m_iStarts);
}

// Asks first and checks access level 1 only after a yes. The question names the counter from 1,
// the service gets the zero-based number.
void CCounterMainPage::onResetButton(int counter)
{
    if (!CMessageBox::question(tr("Do you want to reset the counter %1 ?").arg(counter + 1), QString(), QString()))
        return;
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(1) && singlton_Counter)
        singlton_Counter->resetCounter(counter);
}

void CCounterMainPage::onConfig()
{
    // Opening the configuration asks for level 2, where a reset asks for level 1. Without it no
    // signal is sent and the page stays.
    if (NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        emit evSetConfig();
}

} // namespace NCounter
