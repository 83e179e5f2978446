/*
 * Shows spark duration and energy for each output of the two banks in a scrollable grid.
 * buildOutputs() creates the rows from the controller's output layout and connects its update
 * signals; from then on each signal carries one bank's values to an evaluate method, and show()
 * spreads them over the displays. forgetDeviceValues() removes rows and connections, and
 * readDeviceValues() builds them anew.
 */
#include "energypage.h"

#include "ryxpagesupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

namespace NRYX {

using namespace NCommunication::NCANopen;

CWidgetEnergyPage::CWidgetEnergyPage(QWidget* parent) : NCommon::CBasePage(parent, false, 1)
{
    setHeadline(tr("Energy"));
    m_poScrollArea = new QScrollArea(this);
    m_poScrollArea->setFrameShape(QFrame::NoFrame);
    m_poScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_poScrollArea->setWidgetResizable(true);
    addPageWidget(m_poScrollArea);
    m_poRyxHandler = momentaryRyxHandler("CWidgetEnergyPage");
    buildOutputs();
}

void CWidgetEnergyPage::buildOutputs()
{
    m_poContent = new QGroupBox(m_poScrollArea);
    m_poContent->setWhatsThis(tr("Spark duration and energy outputs of the output banks.<br/>The values can be used "
                                 "to detect possible wear of the spark plugs.",
                                 "WhatsThis"));
    m_poScrollArea->setWidget(m_poContent);
    // Rows built for a controller that came back go into a scroll area already on show.
    m_poContent->show();
    m_poGrid = new QGridLayout(m_poContent);
    // Starts from a fresh configuration so that, without a handler, nothing of an earlier layout
    // remains.
    m_oConfiguration = TOutputConfiguration();
    if (m_poRyxHandler)
        knownOutputLayout(m_poRyxHandler, m_oConfiguration);

    const QString oName = m_oConfiguration.m_u8Valid && m_oConfiguration.m_u8NamedOutputs ? tr("Cyl.") : tr("Output");
    const QString aoTexts[3] = {oName, tr("Spark\nDuration\n[µs]"), tr("Energy\nOutput\n[mJ]")};
    // Two groups of three columns: i % 3 picks the text, so columns 0 and 3 carry the name, 1 and
    // 4 the duration, 2 and 5 the energy.
    for (int i = 0; i < 6; ++i) {
        m_apHeaders[i] = new QLabel(aoTexts[i % 3], m_poContent);
        m_apHeaders[i]->setStyleSheet(QStringLiteral("font: bold;"));
        if (i % 3 != 0)
            m_apHeaders[i]->setAlignment(Qt::AlignCenter);
        m_poGrid->addWidget(m_apHeaders[i], 0, i, Qt::AlignHCenter);
    }
    for (int i = 0; i < m_oConfiguration.m_u8OutputCount; ++i) {
        auto* poName = new QLabel(m_poRyxHandler ? m_poRyxHandler->getOutputLabel(i) : QString(), m_poContent);
        QLCDNumber* poDuration = newDisplay(m_poContent);
        QLCDNumber* poEnergy = newDisplay(m_poContent);
        poDuration->setFixedHeight(30);
        poEnergy->setFixedHeight(30);
        m_apNames.append(poName);
        // The bank comes from the configuration, not from the column. Each list grows in output
        // order, and show() relies on that position matching the bank's map.
        const bool bA = bankOfOutput(i, m_oConfiguration) == 0;
        (bA ? m_apDurationsA : m_apDurationsB).append(poDuration);
        (bA ? m_apEnergiesA : m_apEnergiesB).append(poEnergy);
        // Two outputs share a row below the header: i = 5 goes to row 3, with its name in column
        // 3, duration in 4 and energy in 5.
        const int iRow = i / 2 + 1;
        const int iColumn = i % 2 == 0 ? 0 : 3;
        m_poGrid->addWidget(poName, iRow, iColumn, Qt::AlignHCenter);
        m_poGrid->addWidget(poDuration, iRow, iColumn + 1, Qt::AlignVCenter);
        m_poGrid->addWidget(poEnergy, iRow, iColumn + 2, Qt::AlignVCenter);
    }
    // The spacer sits below the last row and takes the spare height: 7 outputs end in row 4 and
    // put it in row 5.
    m_poGrid->addItem(new QSpacerItem(m_apHeaders[0]->sizeHint().width(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::MinimumExpanding),
                      m_oConfiguration.m_u8OutputCount / 2 + 2, 0);
    if (!m_poRyxHandler)
        return;
    // Durations are filled at once from the handler's live values; the energy displays wait for
    // their first signal.
    const TLiveValues oLive = m_poRyxHandler->getLiveValues();
    evaluateSparkDurationsOfBankA(oLive.m_oBankA.m_au16SparkDurations);
    evaluateSparkDurationsOfBankB(oLive.m_oBankB.m_au16SparkDurations);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsA, this,
            &CWidgetEnergyPage::evaluateSparkDurationsOfBankA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateSparkDurationsB, this,
            &CWidgetEnergyPage::evaluateSparkDurationsOfBankB);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputA, this,
            &CWidgetEnergyPage::evaluateEnergyOutputsOfBankA);
    connect(m_poRyxHandler, &IRyxCommunicationHandler::evUpdateEnergyOutputB, this,
            &CWidgetEnergyPage::evaluateEnergyOutputsOfBankB);
}

// Connections must go together with the widgets: buildOutputs() connects again, and any left over
// would run the slots twice per signal.
void CWidgetEnergyPage::forgetDeviceValues()
{
    // The controller that comes back may have other outputs.
    if (m_poRyxHandler)
        disconnect(m_poRyxHandler, nullptr, this, nullptr);
    // takeWidget() hands ownership back, so deleting the result frees the grid, labels and
    // displays; on a repeated call it is null, which delete accepts.
    delete m_poScrollArea->takeWidget();
    // Null tells readDeviceValues() to rebuild.
    m_poContent = nullptr;
    // The lists would otherwise keep pointers to deleted widgets, with the new rows appended
    // behind them.
    m_apNames.clear();
    for (QList<QLCDNumber*>* paList : {&m_apDurationsA, &m_apEnergiesA, &m_apDurationsB, &m_apEnergiesB})
        paList->clear();
}

void CWidgetEnergyPage::readDeviceValues()
{
    if (m_poContent == nullptr)
        buildOutputs();
}

// Display k shows the value at index a_raMap[k]: with map {0, 2, 4} and six values, the three
// displays get values 0, 2 and 4. An index beyond the values leaves that display's text as it was.
void CWidgetEnergyPage::show(const QList<QLCDNumber*>& a_raDisplays, const QVector<TUint8>& a_raMap,
                             const QVector<TUint16>& a_raValues)
{
    for (int k = 0; k < a_raDisplays.size() && k < a_raMap.size() && k < a_raValues.size(); ++k) {
        if (a_raMap[k] < a_raValues.size())
            showText(a_raDisplays[k], QString::number(a_raValues[a_raMap[k]]));
    }
}

// A bank's display list and its output map must stay paired, here and in the three methods below.
void CWidgetEnergyPage::evaluateSparkDurationsOfBankA(QVector<TUint16> a_oSparkDurations)
{
    show(m_apDurationsA, m_oConfiguration.m_au8OutputA, a_oSparkDurations);
}

void CWidgetEnergyPage::evaluateSparkDurationsOfBankB(QVector<TUint16> a_oSparkDurations)
{
    show(m_apDurationsB, m_oConfiguration.m_au8OutputB, a_oSparkDurations);
}

void CWidgetEnergyPage::evaluateEnergyOutputsOfBankA(QVector<TUint16> a_oEnergyOutputs)
{
    show(m_apEnergiesA, m_oConfiguration.m_au8OutputA, a_oEnergyOutputs);
}

void CWidgetEnergyPage::evaluateEnergyOutputsOfBankB(QVector<TUint16> a_oEnergyOutputs)
{
    show(m_apEnergiesB, m_oConfiguration.m_au8OutputB, a_oEnergyOutputs);
}

} // namespace NRYX
