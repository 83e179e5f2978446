/*
 * Builds a scrollable table with one row per ignition output and fills it with live values of bank
 * A. The constructor takes the output configuration from the handler, lays out the rows from it
 * and connects the handler's angle, duration and energy updates to the evaluate slots. Each slot
 * goes through the configuration's output map, which tells which entry of an incoming vector
 * belongs to which row. Misfire history is requested asynchronously through the page's request
 * object, and its answer is kept in members for later updates.
 */
#include "brieflypage.h"

#include "ryxpagesupport.h"

#include "common/ledwidget.h"
#include "common/messagebox.h"

#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

namespace NRYX {

using namespace NCommunication::NCANopen;
using NCommon::CLedWidget;

CWidgetBrieflyPage::CWidgetBrieflyPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    setHeadline(tr("Ignition"));
    auto* poScroll = new QScrollArea(this);
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    poScroll->setWidgetResizable(true);
    auto* poContent = new QGroupBox(poScroll);
    poContent->setWhatsThis(tr(
        "<h2>A brief ignition overview.</h2><p>The status display provides information on misfires for each "
        "cylinder.<ul><li><font color=gray>Gray</font> : No misfires recorded.</li><li><font "
        "color=orange>Yellow</font> : There were previous misfires, but there are no more misfires at "
        "present.</li><li><font color=blue>Blue</font> : There is a misfire due to an open line.</li><li><font "
        "color=red>Red</font> : There is a misfire due to a short circuit.</li></ul></p>"));
    poScroll->setWidget(poContent);
    addPageWidget(poScroll);

    // The handler may be null; the configuration must be filled before the history sizes, the
    // column title and the row count below are taken from it. It is read just once here, so the
    // number of rows stays fixed for the life of the page.
    m_poRyxHandler = momentaryRyxHandler("CWidgetBrieflyPage");
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);
    // Another bank count is logged but does not stop the page: the table still shows what bank A
    // delivers.
    if (m_oConfiguration.m_u8BankMode != 1)
        qWarning() << "CWidgetBrieflyPage" << "Number of Banks=" << m_oConfiguration.m_u8BankMode;
    m_au8HistoryA.resize(m_oConfiguration.m_u8OutputsA);
    m_au8HistoryB.resize(m_oConfiguration.m_u8OutputsB);

    auto* poGrid = new QGridLayout(poContent);
    const int aiStretch[4] = {0, 2, 2, 2};
    for (int i = 0; i < 4; ++i)
        poGrid->setColumnStretch(i, aiStretch[i]);
    const QString oName = m_oConfiguration.m_u8Valid && m_oConfiguration.m_u8NamedOutputs ? tr("Cyl.") : tr("Output");
    // The three titles are translated as one string, so a translation has to keep both semicolons.
    // With a part missing, value() gives an empty title instead of reading past the list.
    const QStringList aoHeaders = tr("Angle[°TDC];Duration[µs];Energy[mJ]").split(QLatin1Char(';'));
    for (int i = 0; i < 4; ++i) {
        auto* poHeader = new QLabel(i == 0 ? oName : aoHeaders.value(i - 1), poContent);
        poHeader->setStyleSheet(QStringLiteral("font: bold;"));
        poHeader->setAlignment(Qt::AlignCenter);
        poGrid->addWidget(poHeader, 0, i);
        // Kept because onAbsolutAngle() rewrites this title when the reference of the angles
        // changes.
        if (i == 1)
            m_poAngleHeader = poHeader;
    }
    // The four lists grow together, so index j means the same output in each of them; it sits in
    // grid row j + 1 because row 0 holds the titles.
    for (int j = 0; j < m_oConfiguration.m_u8OutputCount; ++j) {
        auto* poName = new QLabel(m_poRyxHandler ? m_poRyxHandler->getOutputLabel(j) : QString(), poContent);
        poName->setAlignment(Qt::AlignCenter);
        QLCDNumber* poAngle = newDisplay(poContent, 6);
        poAngle->setMinimumHeight(30);
        QLCDNumber* poDuration = newDisplay(poContent);
        QLCDNumber* poEnergy = newDisplay(poContent);
        poGrid->addWidget(poName, j + 1, 0, Qt::AlignCenter);
        poGrid->addWidget(poAngle, j + 1, 1);
        poGrid->addWidget(poDuration, j + 1, 2);
        poGrid->addWidget(poEnergy, j + 1, 3);
        m_apNames.append(poName);
        m_apAngles.append(poAngle);
        m_apDurations.append(poDuration);
        m_apEnergies.append(poEnergy);
    }
    // The extra row under the last output takes up spare height, so the rows stay together at the
    // top. Its width also keeps the name column, which has stretch 0, from getting narrower than a
    // lamp.
    poGrid->addItem(new QSpacerItem(CLedWidget::m_i32WIDTH, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding),
                    m_oConfiguration.m_u8OutputCount + 1, 0);
    // Without a handler the table stands with whatever rows the configuration gave, and nothing
    // updates it.
    if (!m_poRyxHandler)
        return;
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateFiringAnglesA, this,
            &CWidgetBrieflyPage::evaluateAngleOfBankA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, this,
            &CWidgetBrieflyPage::evaluateSparkDurationsOfBankA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputA, this,
            &CWidgetBrieflyPage::evaluateEnergyOutputsOfBankA);
}

// Row k shows the entry raMap[k] of the vector, not entry k: with a map of 0, 2, 1 the second row
// shows the third angle. The loop ends at the shortest of displays, map and data, so a short
// update leaves the remaining rows with their former text.
void CWidgetBrieflyPage::evaluateAngleOfBankA(const QVector<TFloat32>& a_raAngles)
{
    const QVector<TUint8>& raMap = m_oConfiguration.m_au8OutputA;
    for (int k = 0; k < m_apAngles.size() && k < raMap.size() && k < a_raAngles.size(); ++k) {
        const int p = raMap[k];
        // The loop bound covers k only; the mapped position needs its own check before it is used
        // as an index.
        if (p >= a_raAngles.size())
            continue;
        double x = double(a_raAngles[p]);
        if (m_bAbsolute) {
            // The offset belongs to the row, so it is looked up with k and not with the mapped
            // position p; a row without an offset adds 0.
            x += double(m_oConfiguration.m_af32AngleA.value(k));
            // Brings the sum back into one 720 degree cycle: 15 + 710 = 725 becomes 5, and -10
            // becomes 710. Only one cycle is added or taken away, which suffices for sums from
            // -720 to 1440. Exactly 720 is left as it is.
            if (x < 0)
                x += 720.0;
            else if (x > 720.0)
                x -= 720.0;
        }
        showText(m_apAngles[k], QString::number(x, 'f', 1));
    }
}

// Shared by durations and energies, which arrive as whole numbers in the same order as the angles.
// It uses the same map and the same two bounds checks as evaluateAngleOfBankA(), and skips a row
// whose mapped position lies outside the data.
void CWidgetBrieflyPage::showCounts(const QList<QLCDNumber*>& a_raDisplays, const QVector<TUint16>& a_raValues)
{
    const QVector<TUint8>& raMap = m_oConfiguration.m_au8OutputA;
    for (int k = 0; k < a_raDisplays.size() && k < raMap.size() && k < a_raValues.size(); ++k) {
        if (raMap[k] < a_raValues.size())
            showText(a_raDisplays[k], QString::number(a_raValues[raMap[k]]));
    }
}

void CWidgetBrieflyPage::evaluateSparkDurationsOfBankA(const QVector<TUint16>& a_raDurations)
{
    showCounts(m_apDurations, a_raDurations);
}

void CWidgetBrieflyPage::evaluateEnergyOutputsOfBankA(const QVector<TUint16>& a_raEnergies)
{
    showCounts(m_apEnergies, a_raEnergies);
}

void CWidgetBrieflyPage::evaluateIgnitionOutputsA(const QVector<TOutputFlags>& a_raFlags)
{
    // The counter is tested first, so it advances on every call, even while a request is pending.
    // The first call asks, then every fifth one, and a turn that falls into a pending request is
    // skipped.
    if (m_u8Counter++ % 5 == 0 && !m_bHistoryAsked) {
        // The history arrives later; the next update shows it.
        m_bHistoryAsked = true;
        askMisfireHistory(m_poRequests, m_poRyxHandler, [this](const TRead<TBankOutputFlags>& a_roRead) {
                m_bHistoryAsked = false;
                // A failed read marks the history as invalid but leaves the old arrays in place;
                // they must not be used without checking this flag.
                m_bHistoryValid = a_roRead.m_bRead;
                if (a_roRead.m_bRead) {
                    m_au8HistoryA = a_roRead.m_tValue.m_aFlagsA;
                    m_au8HistoryB = a_roRead.m_tValue.m_aFlagsB;
                }
            });
    }
    const QVector<TUint8>& raMap = m_oConfiguration.m_au8OutputA;
    for (int k = 0; k < m_apLeds.size() && k < raMap.size() && k < a_raFlags.size(); ++k) {
        const int p = raMap[k];
        if (p >= a_raFlags.size())
            continue;
        const TOutputFlags tFlags = a_raFlags[p];
        // Bit 0x02 is tested before bit 0x01, so flags of 0x03 select red. The history decides
        // only when no flag at all is set.
        if (tFlags & 0x02)
            m_apLeds[k]->setColor(CLedWidget::eRED);
        else if (tFlags & 0x01)
            m_apLeds[k]->setColor(CLedWidget::eBLUE);
        else if (tFlags == 0 && m_bHistoryValid)
            m_apLeds[k]->setColor(m_au8HistoryA.value(k) != 0 ? CLedWidget::eYELLOW : CLedWidget::eGREY);
    }
}

// Drops what belongs to the former device. The asked flag is cleared by hand so that a cancelled
// request cannot block the next one, and the invalid mark keeps the old history arrays from being
// used.
void CWidgetBrieflyPage::forgetDeviceValues()
{
    m_poRequests->cancel();
    m_bHistoryAsked = false;
    m_bHistoryValid = false;
}

// Only the title changes at once; the numbers follow with the next angle update, because the raw
// angles are not stored.
void CWidgetBrieflyPage::onAbsolutAngle(bool a_bAbsolute)
{
    m_bAbsolute = a_bAbsolute;
    m_poAngleHeader->setText(a_bAbsolute ? tr("Angle[°CRANK]") : tr("Angle[°TDC]"));
}

void CWidgetBrieflyPage::onMisfireReset()
{
    // The reset is the answer to what the screen showed as the question opened (the PIN may come after it).
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    // Declining ends here, before anything is sent to the controller.
    if (!CMessageBox::question(tr("Do you want to reset the misfire counters on this device?"), QStringLiteral(" "),
                               QString()))
        return;
    // The callback captures nothing, so it does not touch the page when the answer comes in.
    // Success stays silent; only a refusal is reported.
    resetMisfires(m_poRequests, m_poRyxHandler, u64Decided, [](const bool& a_rbReset) {
        if (!a_rbReset)
            CMessageBox::warning(tr("The controller did not reset the misfire counters."));
    });
}

} // namespace NRYX
