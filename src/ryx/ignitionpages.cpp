/*
 * Builds two tables of the ignition outputs on a common base: one with secondary voltage and a
 * misfire lamp per output, one with four lamps per output for open and short misfires in the
 * primary and secondary circuit. The base reads the output layout, lets the page lay out its
 * widgets and hands the current flags to the page's evaluateBank, bank by bank. An evaluation may
 * also ask the controller for the misfire history; the answer comes through a callback and leads
 * to another evaluation, so that the lamps combine live flags with history. A device loss drops
 * rows, requests and connections together.
 */
#include "ignitionpages.h"

#include "ryxpagesupport.h"

#include "common/ledwidget.h"
#include "common/messagebox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

namespace NRYX {

using namespace NCommunication::NCANopen;
using NCommon::CLedWidget;

namespace {

const QString g_oBOLD = QStringLiteral("font: bold;");

QLabel* headerLabel(const QString& a_oText, QWidget* a_poParent)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    poLabel->setStyleSheet(g_oBOLD);
    poLabel->setAlignment(Qt::AlignCenter);
    return poLabel;
}

// The second header line of a ten-column table: plain weight, so that both banks fit beside each other in the
// longer languages too.
QLabel* subHeaderLabel(const QString& a_oText, QWidget* a_poParent)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    // A size smaller than the header's, so that neighbouring columns stay apart by more than a word space.
    poLabel->setStyleSheet(QStringLiteral("font: 10pt;"));
    poLabel->setAlignment(Qt::AlignCenter);
    return poLabel;
}

// Bit of a misfire kind in the output flags and the history, and its detection-enabled bit in the status flags.
struct TKind
{
    TUint8 m_u8Flag;
    TStatusFlags m_tEnabled;
    // Counted from the column of the output's name, which is 0 on the left side and 5 on the
    // right.
    int m_iColumn;
};
// The index in this table is also the second index of m_aapLamps, whereas the column alone decides
// the place on screen: secondary open comes second here but stands in column 3. The flags combine,
// so 0x05 means open in both circuits.
const TKind g_aKINDS[CMissfirePage::eKIND_COUNT] = {
    {0x01, 1u << 9, 1},  // primary open
    {0x04, 1u << 11, 3}, // secondary open
    {0x02, 1u << 10, 2}, // primary short
    {0x08, 1u << 12, 4}, // secondary short
};

} // namespace

CIgnitionFactory::CIgnitionFactory(QWidget* a_poParent) : NCommon::IAbstractSubpageFactory(a_poParent, 2, 0) {}

// Index 1 gives the misfire page; any other index falls back to 0 and the voltage page.
NCommon::CAbstractSubpage* CIgnitionFactory::createPage()
{
    if (m_iIndex == 1)
        return new CMissfirePage(m_poParent);
    m_iIndex = 0;
    return new CWidgetIgnitionPage(m_poParent);
}

// ---- Common part.

CIgnitionOutputsBase::CIgnitionOutputsBase(QWidget* a_poParent, bool a_bPopupIcon, const QString& a_oHeadline,
                                           const QString& a_oHelp, const char* a_pcWho)
    : NCommon::CAbstractSubpage(a_poParent, false, a_bPopupIcon, 1),
      m_oHelp(a_oHelp),
      m_poRequests(new NCommon::CDeviceRequests(this))
{
    // The rows are not built in this constructor: buildOutputs calls methods of the derived page,
    // and a virtual call made from here would not reach them. Each page calls buildOutputs in its
    // own constructor instead.
    setHeadline(a_oHeadline);
    m_poScrollArea = new QScrollArea(this);
    m_poScrollArea->setFrameShape(QFrame::NoFrame);
    m_poScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poScrollArea->setWidgetResizable(true);
    addPageWidget(m_poScrollArea);
    m_poRyxHandler = momentaryRyxHandler(a_pcWho);
}

void CIgnitionOutputsBase::buildOutputs()
{
    m_poContent = new QGroupBox(m_poScrollArea);
    m_poContent->setWhatsThis(m_oHelp);
    m_poScrollArea->setWidget(m_poContent);
    // Rows built for a controller that came back go into a scroll area already on show.
    m_poContent->show();
    m_poGrid = new QGridLayout(m_poContent);
    // Start from an empty configuration, so that nothing of an earlier controller is laid out when
    // there is no handler.
    m_oConfiguration = TOutputConfiguration();
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);
    // The page creates its lamps first, because evaluateLastFlags then colours those found in the
    // lists.
    layOutOutputs();
    evaluateLastFlags();
}

// Called from evaluateBank and asks for the history on every fifth call, starting with counter
// value 0. Each bank counts for itself, so one pass over A and B advances the counter by two. A
// turn that falls due while a request is still out is skipped, and the next chance comes five
// calls later.
void CIgnitionOutputsBase::refreshHistory()
{
    // The answer below evaluates both banks again, which leads back here. Without this test the
    // answer itself would advance the counter and could send the next request.
    if (m_bShowingHistory)
        return;
    const TUint8 u8Old = m_u8UpdateCounter++;
    if (u8Old % 5 != 0 || m_bHistoryAsked)
        return;
    // Set before the request goes out, so that an answer delivered within the call can still clear
    // it.
    m_bHistoryAsked = true;
    askMisfireHistory(m_poRequests, m_poRyxHandler, [this](const TRead<TBankOutputFlags>& a_roRead) {
            m_bHistoryAsked = false;
            // After a failed read the old history stays in the vectors but is no longer used,
            // because both pages test this flag. Lamps without a live flag then keep their colour
            // until a later read succeeds.
            m_bHistoryValid = a_roRead.m_bRead;
            if (a_roRead.m_bRead) {
                m_au8HistoryA = a_roRead.m_tValue.m_aFlagsA;
                m_au8HistoryB = a_roRead.m_tValue.m_aFlagsB;
            }
            // Guards the evaluation in the next line and is taken back right after it; left set,
            // it would stop all further history requests.
            m_bShowingHistory = true;
            evaluateLastFlags();
            m_bShowingHistory = false;
        });
}

void CIgnitionOutputsBase::forgetDeviceValues()
{
    // The flag is cleared along with the requests, so that the first evaluation after the return
    // can ask again, whatever became of the old request.
    m_poRequests->cancel();
    m_bHistoryAsked = false;
    m_bHistoryValid = false;
    // With the counter at 0 the first evaluation of the rebuilt rows falls due for a history
    // request.
    m_u8UpdateCounter = 0;
    if (m_poRyxHandler)
        disconnect(m_poRyxHandler, nullptr, this, nullptr);
    // The content belongs to the page again after takeWidget, and deleting it removes all labels,
    // displays and lamps in it. The name list and the lists of the derived page now hold dead
    // pointers, which is why both are emptied before this method returns.
    delete m_poScrollArea->takeWidget();
    m_poContent = nullptr;
    m_poGrid = nullptr;
    m_apNames.clear();
    dropOutputs();
}

void CIgnitionOutputsBase::readDeviceValues()
{
    // Builds only after a loss. Calling it with rows present changes nothing.
    if (m_poContent == nullptr)
        buildOutputs();
}

// Colours the lamps from the flags the handler holds, without waiting for a signal. Used after
// building, after a history answer and after a reset.
void CIgnitionOutputsBase::evaluateLastFlags()
{
    const TBankOutputFlags oFlags = m_poRyxHandler ? m_poRyxHandler->getIgnitionOutputFlags() : TBankOutputFlags();
    evaluateBank(0, oFlags.m_aFlagsA);
    evaluateBank(1, oFlags.m_aFlagsB);
}

// ---- Ignition page.

CWidgetIgnitionPage::CWidgetIgnitionPage(QWidget* a_poParent)
    : CIgnitionOutputsBase(
          a_poParent, false, tr("Ignition"),
          tr("The estimated ignition voltage is displayed individually for every ignition output of the ignition "
             "controller.<br/>The status display provides information on misfires for each cylinder.<br/>– Gray – "
             "No misfires recorded.<br/>– Yellow – There were previous misfires, but there are no more misfires at "
             "present.<br/>– Red – Misfires occurred and there is no warning or error status.",
             "WhatsThis"),
          "CWidgetIgnitionPage")
{
    buildOutputs();
}

void CWidgetIgnitionPage::layOutOutputs()
{
    const int aiStretch[6] = {1, 3, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        m_poGrid->setColumnStretch(i, aiStretch[i]);
    // The bold headers of neighbouring columns stay apart by more than a word space.
    m_poGrid->setHorizontalSpacing(12);
    const QString oName = m_oConfiguration.m_u8Valid && m_oConfiguration.m_u8NamedOutputs ? tr("Cyl.") : tr("Output");
    for (int iSide = 0; iSide < 2; ++iSide) {
        m_poGrid->addWidget(headerLabel(oName, m_poContent), 0, 3 * iSide, Qt::AlignHCenter);
        m_poGrid->addWidget(headerLabel(tr("Secondary\nVoltage\n[kV]"), m_poContent), 0, 3 * iSide + 1,
                            Qt::AlignHCenter);
        m_poGrid->addWidget(headerLabel(tr("Misfire"), m_poContent), 0, 3 * iSide + 2, Qt::AlignHCenter);
    }
    // The display and the lamp go to the lists of the output's bank, in the same order, so
    // position k means the same output in both.
    for (int i = 0; i < m_oConfiguration.m_u8OutputCount; ++i) {
        auto* poName = new QLabel(m_poRyxHandler ? m_poRyxHandler->getOutputLabel(i) : QString(), m_poContent);
        QLCDNumber* poDisplay = newDisplay(m_poContent);
        poDisplay->setFixedHeight(30);
        auto* poLamp = new CLedWidget(m_poContent, CLedWidget::eGREY);
        m_apNames.append(poName);
        const bool bA = bankOfOutput(i, m_oConfiguration) == 0;
        (bA ? m_apVoltagesA : m_apVoltagesB).append(poDisplay);
        (bA ? m_apLampsA : m_apLampsB).append(poLamp);
        // Output 0 goes to row 1 on the left, output 1 to row 1 from column 3, output 2 to row 2
        // on the left again.
        const int iRow = i / 2 + 1;
        const int iColumn = i % 2 == 0 ? 0 : 3;
        m_poGrid->addWidget(poName, iRow, iColumn, Qt::AlignHCenter);
        m_poGrid->addWidget(poDisplay, iRow, iColumn + 1, Qt::AlignVCenter);
        m_poGrid->addWidget(poLamp, iRow, iColumn + 2, Qt::AlignCenter);
    }
    // Keeps the rows at the top by taking the spare height; the row number lies past the last
    // output, whether the count is even or odd.
    m_poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding),
                      m_oConfiguration.m_u8OutputCount / 2 + 2, 0);
    if (m_poRyxHandler) {
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesA, this,
                &CWidgetIgnitionPage::evaluateVoltagesOfBankA);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSecondaryVoltagesB, this,
                &CWidgetIgnitionPage::evaluateVoltagesOfBankB);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, this,
                &CWidgetIgnitionPage::evaluateIgnitionOutputsA);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsB, this,
                &CWidgetIgnitionPage::evaluateIgnitionOutputsB);
        // Voltages have to be fetched here, while the flags follow by themselves: buildOutputs
        // calls evaluateLastFlags right after this method.
        const TLiveValues oLive = m_poRyxHandler->getLiveValues();
        showVoltages(0, oLive.m_oBankA.m_af32Voltages);
        showVoltages(1, oLive.m_oBankB.m_af32Voltages);
    }
}

// The widgets are already deleted when the base calls this, so the lists may be emptied but no
// lamp or display touched.
void CWidgetIgnitionPage::dropOutputs()
{
    for (auto* paList : {&m_apVoltagesA, &m_apVoltagesB})
        paList->clear();
    for (auto* paList : {&m_apLampsA, &m_apLampsB})
        paList->clear();
}

// The display at position k shows the voltage at raMap[k]: with a map of {0, 2, 4} and six
// voltages, the bank's three displays show entries 0, 2 and 4. An index beyond the received values
// leaves the display unchanged.
void CWidgetIgnitionPage::showVoltages(int a_iBank, const QVector<TFloat32>& a_raVoltages)
{
    const QList<QLCDNumber*>& raDisplays = a_iBank == 0 ? m_apVoltagesA : m_apVoltagesB;
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    for (int k = 0; k < raDisplays.size() && k < raMap.size() && k < a_raVoltages.size(); ++k) {
        if (raMap[k] < a_raVoltages.size())
            showText(raDisplays[k], QString::number(double(a_raVoltages[raMap[k]]), 'f', 1));
    }
}

void CWidgetIgnitionPage::evaluateVoltagesOfBankA(QVector<TFloat32> a_af32Voltages)
{
    showVoltages(0, a_af32Voltages);
}

void CWidgetIgnitionPage::evaluateVoltagesOfBankB(QVector<TFloat32> a_af32Voltages)
{
    showVoltages(1, a_af32Voltages);
}

void CWidgetIgnitionPage::evaluateIgnitionOutputsA(QVector<TOutputFlags> a_atIgnitionOutputsA)
{
    evaluateBank(0, a_atIgnitionOutputsA);
}

void CWidgetIgnitionPage::evaluateIgnitionOutputsB(QVector<TOutputFlags> a_atIgnitionOutputsB)
{
    evaluateBank(1, a_atIgnitionOutputsB);
}

void CWidgetIgnitionPage::evaluateBank(int a_iBank, const QVector<TOutputFlags>& a_raFlags)
{
    refreshHistory();
    const QList<CLedWidget*>& raLamps = a_iBank == 0 ? m_apLampsA : m_apLampsB;
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    // The live flags are read at the mapped index m, the history at the position k within the
    // bank, so the two indices must not be exchanged.
    const QVector<TUint8>& raHistory = a_iBank == 0 ? m_au8HistoryA : m_au8HistoryB;
    for (int k = 0; k < raLamps.size() && k < raMap.size() && k < a_raFlags.size(); ++k) {
        const int m = raMap[k];
        if (m >= a_raFlags.size())
            continue;
        // Any flag bit turns the lamp red, whatever the history says. Otherwise a valid history
        // decides between yellow and grey; without one the lamp keeps its colour.
        if (a_raFlags[m] != 0)
            raLamps[k]->setColor(CLedWidget::eRED);
        else if (m_bHistoryValid && k < raHistory.size())
            raLamps[k]->setColor(raHistory[k] == 0 ? CLedWidget::eGREY : CLedWidget::eYELLOW);
    }
}

// ---- Misfire page.

CMissfirePage::CMissfirePage(QWidget* a_poParent)
    : CIgnitionOutputsBase(
          a_poParent, true, tr("Misfires"),
          tr("Occurrence of misfires in primary and secondary ignition circuits.<br/> Once misfires have occured and "
             "the output status flag is set, the status display turns red. If misfires have been detected but no "
             "status flag has been set, the status display turns yellow. A white display indicates that misfire "
             "detection is not enabled. Please consider your user manual why this could be the case.<br/>Counters "
             "can be reseted via RYXT."),
          "CMissfirePage")
{
    // The signal comes from the page itself, so this connection outlasts a device loss, which cuts
    // only those from the handler.
    connect(this, &NCommon::CBasePage::evHeadlineClicked, this, &CMissfirePage::onMisfireReset);
    buildOutputs();
}

void CMissfirePage::layOutOutputs()
{
    const QString oName = m_oConfiguration.m_u8Valid && m_oConfiguration.m_u8NamedOutputs ? tr("Cyl.") : tr("Out.");
    for (int iSide = 0; iSide < 2; ++iSide) {
        // One side is five columns wide: the name, then open and short for the primary and the
        // same for the secondary circuit. The order has to match the columns in g_aKINDS.
        const int iBase = 5 * iSide;
        m_poGrid->addWidget(headerLabel(oName, m_poContent), 0, iBase, Qt::AlignHCenter);
        m_poGrid->addWidget(headerLabel(tr("Primary"), m_poContent), 0, iBase + 1, 1, 2);
        m_poGrid->addWidget(headerLabel(tr("Secondary"), m_poContent), 0, iBase + 3, 1, 2);
        m_poGrid->addWidget(subHeaderLabel(tr("Open"), m_poContent), 1, iBase + 1);
        m_poGrid->addWidget(subHeaderLabel(tr("Short"), m_poContent), 1, iBase + 2);
        m_poGrid->addWidget(subHeaderLabel(tr("Open"), m_poContent), 1, iBase + 3);
        m_poGrid->addWidget(subHeaderLabel(tr("Short"), m_poContent), 1, iBase + 4);
    }
    m_poGrid->setHorizontalSpacing(4);
    // One reading of the status serves for the first colours; evaluateBank reads it again each
    // time, so detection switched on or off later shows as well.
    const TStatusFlags tStatus = m_poRyxHandler ? m_poRyxHandler->getStatusFlags() : 0;
    for (int i = 0; i < m_oConfiguration.m_u8OutputCount; ++i) {
        auto* poName = new QLabel(m_poRyxHandler ? m_poRyxHandler->getOutputLabel(i) : QString(), m_poContent);
        m_apNames.append(poName);
        const int iBank = bankOfOutput(i, m_oConfiguration);
        // Rows start at 2, below the two header lines: output 3 goes to row 3, with its name in
        // column 5.
        const int iRow = i / 2 + 2;
        const int iBase = i % 2 == 0 ? 0 : 5;
        m_poGrid->addWidget(poName, iRow, iBase, Qt::AlignHCenter);
        // One lamp of each kind is added per output, so the four lists of a bank stay equally
        // long. evaluateBank relies on this when it checks the length of the first list alone.
        for (int iKind = 0; iKind < eKIND_COUNT; ++iKind) {
            const TKind& roKind = g_aKINDS[iKind];
            auto* poLamp =
                new CLedWidget(m_poContent, (tStatus & roKind.m_tEnabled) != 0 ? CLedWidget::eGREY : CLedWidget::eWHITE);
            m_aapLamps[iBank][iKind].append(poLamp);
            m_poGrid->addWidget(poLamp, iRow, iBase + roKind.m_iColumn, Qt::AlignCenter);
        }
    }
    m_poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding),
                      m_oConfiguration.m_u8OutputCount / 2 + 3, 0);
    if (m_poRyxHandler) {
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsA, this,
                &CMissfirePage::evaluateIgnitionOutputsA);
        connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateIgnitionOutputsB, this,
                &CMissfirePage::evaluateIgnitionOutputsB);
    }
}

// Clears the lists of both banks and all kinds. Like the lamp lists of the voltage page, they hold
// pointers to deleted widgets at this point.
void CMissfirePage::dropOutputs()
{
    for (auto& raBank : m_aapLamps) {
        for (QList<CLedWidget*>& raLamps : raBank)
            raLamps.clear();
    }
}

void CMissfirePage::evaluateIgnitionOutputsA(QVector<TOutputFlags> a_atIgnitionOutputsA)
{
    evaluateBank(0, a_atIgnitionOutputsA);
}

void CMissfirePage::evaluateIgnitionOutputsB(QVector<TOutputFlags> a_atIgnitionOutputsB)
{
    evaluateBank(1, a_atIgnitionOutputsB);
}

// Colours four lamps per output by a fixed order: white if detection of the kind is off, even with
// its flag set, then red for a live flag, then yellow or grey from a valid history. With all kinds
// enabled, flags 0x01 and history 0x02 give red for primary open, yellow for primary short and
// grey for both secondary lamps. Without a handler the status counts as 0, so the lamps reached
// here turn white.
void CMissfirePage::evaluateBank(int a_iBank, const QVector<TOutputFlags>& a_raFlags)
{
    const TStatusFlags tStatus = m_poRyxHandler ? m_poRyxHandler->getStatusFlags() : 0;
    refreshHistory();
    const QVector<TUint8>& raMap = a_iBank == 0 ? m_oConfiguration.m_au8OutputA : m_oConfiguration.m_au8OutputB;
    const QVector<TUint8>& raHistory = a_iBank == 0 ? m_au8HistoryA : m_au8HistoryB;
    const QList<CLedWidget*>& raFirst = m_aapLamps[a_iBank][0];
    for (int k = 0; k < raFirst.size() && k < raMap.size() && k < a_raFlags.size(); ++k) {
        const int m = raMap[k];
        // An output whose flags were not received keeps all four lamps as they are.
        if (m >= a_raFlags.size())
            continue;
        for (int iKind = 0; iKind < eKIND_COUNT; ++iKind) {
            const TKind& roKind = g_aKINDS[iKind];
            CLedWidget* poLamp = m_aapLamps[a_iBank][iKind][k];
            if ((tStatus & roKind.m_tEnabled) == 0)
                poLamp->setColor(CLedWidget::eWHITE);
            else if ((a_raFlags[m] & roKind.m_u8Flag) != 0)
                poLamp->setColor(CLedWidget::eRED);
            else if (m_bHistoryValid && k < raHistory.size())
                poLamp->setColor((raHistory[k] & roKind.m_u8Flag) != 0 ? CLedWidget::eYELLOW : CLedWidget::eGREY);
        }
    }
}

void CMissfirePage::onMisfireReset()
{
    // The reset is the answer to what the screen showed as the question opened (the PIN may come after it).
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    // The question may stay open while the device goes and comes back; u64Decided still holds the
    // count from before it opened and goes along with the reset. A refusal ends here, before
    // anything is sent.
    if (!CMessageBox::question(tr("Do you want to reset the misfire counters on this device?"), QStringLiteral(" "),
                               QString()))
        return;
    resetMisfires(m_poRequests, m_poRyxHandler, u64Decided, [this](const bool& a_rbReset) {
        // Counter 0 makes the evaluation in the next line ask for the history at once, unless a
        // request is still out, so that yellow lamps can go grey without waiting for the fifth
        // update. This happens after a failed reset too, and before the warning, so the lamps do
        // not wait for the message box.
        m_u8UpdateCounter = 0;
        evaluateLastFlags();
        if (!a_rbReset)
            CMessageBox::warning(tr("The controller did not reset the misfire counters."));
    });
}

} // namespace NRYX
