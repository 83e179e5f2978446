/*
 * Builds the controller's overview page, two gauges above two groups of lamps, and keeps it up to
 * date from the controller's signals. The constructor lays out the form first, then reads the
 * process values to set the gauges' limits and the sensor count, and connects the signals last,
 * when all they touch exists. Analog output and limits go straight to the gauges; status,
 * intensities and sensor masks pass through the page's slots. The used-sensor mask sets how many
 * values the intensity slot looks at, so the two slots share m_iSensorCount.
 */
#include "widget_brisol_overview_page.h"

#include "chart/widgetanaloggauge.h"
#include "common/ledwidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace NBrisol {

const char CWidgetBrisolOverviewPage::m_ai8ANALOG_OUTPUT_UNIT_TEXT[] = "%";
const char CWidgetBrisolOverviewPage::m_ai8KNOCKING_INTENSITY_UNIT_TEXT[] = "%";

namespace {
// Handed to the lamps as plain numbers, so changing a value here changes the colour that is asked
// for.
enum ELedColour { eGREEN = 0, eRED = 1, eYELLOW = 2, eGREY = 3 };

QLabel* boldLabel(const char* a_pcName, const QString& a_oText)
{
    auto* poLabel = new QLabel(QStringLiteral("<b>%1</b>").arg(a_oText));
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    return poLabel;
}

QLabel* label(const char* a_pcName, const QString& a_oText, const QString& a_oHelp)
{
    auto* poLabel = new QLabel(a_oText);
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    poLabel->setWhatsThis(a_oHelp);
    // A flag's name keeps clear of the lamp of the next flag beside it, in every language.
    poLabel->setContentsMargins(0, 0, 12, 0);
    return poLabel;
}
} // namespace

CWidgetBrisolOverviewPage::CWidgetBrisolOverviewPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE),
      m_poMomentaryBrisol(momentaryKnockHandler("CWidgetBrisolOverviewPage"))
{
    // The form: two gauges above status and errors.
    auto* poForm = new QWidget;
    poForm->setObjectName(QStringLiteral("CWidgetBrisolOverview"));
    auto* poVLayout = new QVBoxLayout(poForm);
    poVLayout->setObjectName(QStringLiteral("poVLayout"));
    // The 248 px gauges and three LED rows share the page's 399 px height: the boxes keep no margin above and
    // below their contents.
    poVLayout->setContentsMargins(4, 0, 4, 0);
    poVLayout->setSpacing(1);
    auto* poRow1 = new QHBoxLayout;
    poRow1->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* poRow2 = new QHBoxLayout;
    poRow2->setObjectName(QStringLiteral("horizontalLayout"));
    poVLayout->addLayout(poRow1);
    poVLayout->addLayout(poRow2);

    // Adds a titled box to the upper row and hands its inner layout back through a_rpoInner. The
    // gauges go in there later, since they need the limits from the process values. The boxes
    // stand from left to right in the order of the calls.
    auto gaugeBox = [&](const char* a_pcBox, const char* a_pcLabel, const QString& a_oTitle, const char* a_pcLayout,
                        const QString& a_oHelp, QHBoxLayout*& a_rpoInner) {
        auto* poBox = new QGroupBox;
        poBox->setObjectName(QString::fromLatin1(a_pcBox));
        poBox->setMinimumWidth(330);
        poBox->setWhatsThis(a_oHelp);
        auto* poLayout = new QVBoxLayout(poBox);
        poLayout->setContentsMargins(4, 0, 4, 0);
        poLayout->setSpacing(0);
        poLayout->addWidget(boldLabel(a_pcLabel, a_oTitle));
        a_rpoInner = new QHBoxLayout;
        a_rpoInner->setObjectName(QString::fromLatin1(a_pcLayout));
        poLayout->addLayout(a_rpoInner);
        poRow1->addWidget(poBox);
    };
    QHBoxLayout* poAnalogLayout = nullptr;
    QHBoxLayout* poKnockingLayout = nullptr;
    gaugeBox("poUiGBoxNormAnalogOutput", "poUiLabelNormAnalogOutput", tr("Analog Output"), "poUiHLayoutAnalogOutput1",
             tr("The display shows the value of the signal currently present at the analog outputs. The value is "
                "displayed as a percentage of the output range (0-5 V / 4-20 mA)."),
             poAnalogLayout);
    gaugeBox("poUiGBoxKnockingIntensity", "poUiLabelKnockingIntensity", tr("Knocking Intensity"),
             "poUiHLayoutKnockingIntensity1", tr("Highest measured knocking intensity in percent."), poKnockingLayout);

    // Adds a titled box to the lower row and returns its grid. In both grids the lamps take the
    // even columns and their names the odd column to the right.
    auto flagBox = [&](const char* a_pcBox, const char* a_pcLabel, const QString& a_oTitle, const char* a_pcGrid,
                       const QString& a_oHelp) {
        auto* poBox = new QGroupBox;
        poBox->setObjectName(QString::fromLatin1(a_pcBox));
        poBox->setMinimumHeight(100);
        poBox->setWhatsThis(a_oHelp);
        auto* poLayout = new QVBoxLayout(poBox);
        poLayout->setContentsMargins(6, 0, 6, 0);
        poLayout->setSpacing(2);
        poLayout->addWidget(boldLabel(a_pcLabel, a_oTitle));
        auto* poGrid = new QGridLayout;
        poGrid->setObjectName(QString::fromLatin1(a_pcGrid));
        poGrid->setVerticalSpacing(2);
        poLayout->addLayout(poGrid);
        poRow2->addWidget(poBox);
        return poGrid;
    };
    QGridLayout* poStatus = flagBox("poUiGBoxStatus", "poUiLabelStatus", tr("Status"), "poUiGLayoutStatus",
                                    tr("Brisol operational status."));
    poStatus->addWidget(label("poUiStatus0", tr("Engine Knocking"),
                              tr("A yellow dispay indicates detected knocking above the reduction limit.")), 0, 1);
    poStatus->addWidget(label("poUiStatus1", tr("Trip"),
                              tr("A red display indicates detected knocking above the immediate stop limit.")), 1, 1);
    poStatus->addWidget(label("poUiStatus2", tr("Reduction"),
                              tr("Knocking reduction via analog output is beyond its maximum value. Load reduction "
                                 "is actived.")), 2, 1);
    // Takes up the spare width in the column after the last name, so that lamps and names stay
    // together on the left.
    poStatus->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    QGridLayout* poErrors = flagBox("poUiGBoxErrors", "poUiLabelErrors", tr("Errors"), "poUiGLayoutErrors",
                                    tr("Brisol operational errors."));
    poErrors->addWidget(label("poUiLabelError0", tr("Low RPM"),
                              tr("Display indicates a low speed, thus there is no active detonation control.")), 0, 1);
    poErrors->addWidget(label("poUiLabelError1", tr("No Sync Pulse"), tr("No timing input detected.")), 1, 1);
    poErrors->addWidget(label("poUiLabelError2", tr("Spurious Pulse"), tr("Timing input is flawed.")), 2, 1);
    poErrors->addWidget(label("poUiLabelError3", tr("EEPROM Fault"), tr("Configuration parameters are flawed.")), 0, 3);
    // Kept as a member because onBadSensorsRefreshed rewrites its help text with the sensors'
    // numbers.
    m_poBadSensorLabel = label("poUiLabelError4", tr("Bad Sensors"), tr("At least one bad sensor is detected."));
    poErrors->addWidget(m_poBadSensorLabel, 1, 3);
    poErrors->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);

    // The position in the list has a meaning: lamps 0 to 6 show the status bit of the same number,
    // lamp 7 the bad-sensor mask. The lamps start without a parent and get one, which then owns
    // them, when they are added to the grids below.
    for (int i = 0; i < 8; ++i) {
        auto* poLed = new NCommon::CLedWidget(nullptr, eGREY);
        m_apoLeds.append(poLed);
    }
    poStatus->addWidget(m_apoLeds[0], 0, 0);
    poStatus->addWidget(m_apoLeds[1], 1, 0);
    poStatus->addWidget(m_apoLeds[2], 2, 0);
    poErrors->addWidget(m_apoLeds[3], 0, 0);
    poErrors->addWidget(m_apoLeds[4], 1, 0);
    poErrors->addWidget(m_apoLeds[5], 2, 0);
    poErrors->addWidget(m_apoLeds[6], 0, 2);
    poErrors->addWidget(m_apoLeds[7], 1, 2);
    addPageWidget(poForm);
    setHeadline(tr("Overview"));

    // Zeroed, so without a controller the sensor count is 0 and the knocking gauge gets its
    // default limits.
    CBrisolCommunicationHandler::TProcessValues oValues{};
    if (m_poMomentaryBrisol)
        oValues = m_poMomentaryBrisol->getProcessValues();
    m_iSensorCount = sensorCountOfMask(oValues.usedSensors);

    // Both in percent: the scales end at 100 (a limit of 100 leaves its zone out).
    m_poAnalogGauge = new NMWidgets::CWidgetAnalogGauge(nullptr, 100, 100, 0, 100,
                                                         QString::fromLatin1(m_ai8ANALOG_OUTPUT_UNIT_TEXT));
    m_poAnalogGauge->setWhatsThis(tr("Current analog output of the Brisol in %"));
    poAnalogLayout->addWidget(m_poAnalogGauge);
    // The defaults of 60 and 30 apply when both limits are 0. If one is set, both are taken as
    // they are: a reduction limit of 25 with a stop limit of 0 stays 25 and 0.
    const bool bNoLimits = oValues.reductionLimit == 0.0f && oValues.stopLimit == 0.0f;
    m_poKnockingGauge = new NMWidgets::CWidgetAnalogGauge(
        nullptr, bNoLimits ? QVariant(60) : QVariant(oValues.stopLimit),
        bNoLimits ? QVariant(30) : QVariant(oValues.reductionLimit), 0, 100,
        QString::fromLatin1(m_ai8KNOCKING_INTENSITY_UNIT_TEXT));
    poKnockingLayout->addWidget(m_poKnockingGauge);
    poForm->setWhatsThis(tr("Current max. knocking intensity of the engine in %"));

    // Without a controller the page is complete but stays as built, with grey lamps.
    if (!m_poMomentaryBrisol)
        return;
    using NCommunication::NCANopen::CBrisolCommunicationHandler;
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evStatusRefreshed, this,
            &CWidgetBrisolOverviewPage::onStatusRefreshed);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evKnockingValuesRefreshed, this,
            &CWidgetBrisolOverviewPage::onKnockingValuesRefreshed);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evAnalogOutputRefreshed, m_poAnalogGauge,
            &NMWidgets::CWidgetAnalogGauge::updateValue_1);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evReductionLimitRefreshed, m_poKnockingGauge,
            &NMWidgets::CWidgetAnalogGauge::updateDefault);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evStopLimitRefreshed, m_poKnockingGauge,
            &NMWidgets::CWidgetAnalogGauge::updateThreshold);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evUsedSensorsRefreshed, this,
            &CWidgetBrisolOverviewPage::onUsedSensorsRefreshed);
    connect(m_poMomentaryBrisol, &CBrisolCommunicationHandler::evBadSensorsRefreshed, this,
            &CWidgetBrisolOverviewPage::onBadSensorsRefreshed);
}

CWidgetBrisolOverviewPage::~CWidgetBrisolOverviewPage() = default;

void CWidgetBrisolOverviewPage::onStatusRefreshed(CBrisolCommunicationHandler::TStatus a_tStatus)
{
    // Indexed by status bit. A status of 0x09 has bits 0 and 3 set, so the lamps for knocking and
    // low speed turn yellow and the other five grey. The loop ends at 6, because lamp 7 belongs to
    // onBadSensorsRefreshed.
    static const int s_aiSetColour[7] = {eYELLOW, eRED, eYELLOW, eYELLOW, eRED, eRED, eRED};
    for (int i = 0; i < 7; ++i)
        m_apoLeds[i]->setColor((a_tStatus & (1 << i)) ? s_aiSetColour[i] : eGREY);
    m_u8Status = a_tStatus;
}

// Shows the highest intensity and holds it, so that a short peak can be read. A higher maximum
// goes to the gauge at once and restarts the hold; an equal or lower one just counts it down. With
// 40 held, 35 leaves the gauge at 40, while 50 replaces it.
void CWidgetBrisolOverviewPage::onKnockingValuesRefreshed(const QVector<double>& a_pf64KnockingValues)
{
    // Lies below the reset value of 0, so with no sensors in use the maximum cannot pass for a new
    // peak.
    double f64Max = -10.0;
    for (int i = 0; i < m_iSensorCount && i < a_pf64KnockingValues.size(); ++i)
        if (a_pf64KnockingValues[i] > f64Max)
            f64Max = a_pf64KnockingValues[i];
    if (m_f64HeldMaximum < f64Max) {
        m_poKnockingGauge->updateValue_1(TFloat32(f64Max));
        m_f64HeldMaximum = f64Max;
        m_iHoldCounter = m_iHOLD_REFRESHES;
    } else if (--m_iHoldCounter <= 0) {
        // Stops the counter at 0 so that it does not run on into negative numbers. Clearing the
        // held value lets the next maximum above 0 through to the gauge; the refresh that ends the
        // hold is not shown itself.
        m_iHoldCounter = 0;
        m_f64HeldMaximum = 0.0;
    }
}

void CWidgetBrisolOverviewPage::onUsedSensorsRefreshed(uint32_t a_u32Sensors)
{
    // Takes effect with the next intensity refresh. The highest sensor in use counts: a mask of
    // 0x9 gives 4, so the two unused ones in between are looked at too.
    m_iSensorCount = sensorCountOfMask(a_u32Sensors);
}

void CWidgetBrisolOverviewPage::onBadSensorsRefreshed(uint32_t a_u32Sensors)
{
    if (a_u32Sensors == 0) {
        m_apoLeds[7]->setColor(eGREY);
        // Clears the list of numbers along with the lamp, so that no earlier sensors stay in the
        // help text.
        m_poBadSensorLabel->setWhatsThis(QString());
        return;
    }
    m_apoLeds[7]->setColor(eRED);
    QString oText = tr("Bad sensors are:");
    // Bits count from 0 and sensors from 1: a mask of 0x5 adds " 1 3". All 32 bits are tested, and
    // the unsigned 1u keeps the shift to bit 31 well defined.
    for (int n = 0; n < 32; ++n)
        if (a_u32Sensors & (1u << n))
            oText += QStringLiteral(" %1").arg(n + 1);
    m_poBadSensorLabel->setWhatsThis(oText);
}

} // namespace NBrisol
