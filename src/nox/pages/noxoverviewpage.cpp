/*
 * Creates the two pages of the overview series and shows an engine's live values on the first of
 * them. The page constructor copies the engine's configuration and lays out the rows that fit its
 * sensor layout and mode. From then on each evNOxChanged of the task leads through onUpdate() to
 * showData(), which rewrites the displays from one data record. Two displays exist only for some
 * sensor layouts and stay null otherwise, so showData() tests them. Labels and values both follow
 * the same configuration copy and therefore have to be changed together.
 */
#include "noxoverviewpage.h"

#include "chart/widgetanaloggauge.h"
#include "common/lcdcolornumber.h"
#include "common/ledwidget.h"
#include "config/systemconfiguration.h"
#include "noxtrend.h"
#include "nox/noxtask.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLCDNumber>
#include <QVBoxLayout>

#include <cmath>

namespace NNOX {

CNoxOverviewFactory::CNoxOverviewFactory(int a_iEngine, QWidget* a_poParent)
    : NCommon::IAbstractSubpageFactory(a_poParent, 2, 0), m_iEngine(a_iEngine)
{
}

CNoxOverviewFactory::~CNoxOverviewFactory() = default;

// Index 1 gives the trend page. Any other index is put back to 0 before the overview page is
// built, so the inherited index agrees with the page that is returned.
NCommon::CAbstractSubpage* CNoxOverviewFactory::createPage()
{
    if (m_iIndex == 1)
        return new CNOxTrend(m_iEngine, m_poParent);
    m_iIndex = 0;
    return new CNoxOverviewPage(m_iEngine, m_poParent);
}

// Each constant is a whole style sheet declaration that replaces the widget's previous sheet;
// showData() removes the colour again by setting an empty sheet.
const char* const CNoxOverviewPage::m_pcSTYLE_NO_CONNECTION = "background-color: #ff00ff;";
const char* const CNoxOverviewPage::m_pcSTYLE_ALARM = "background-color: #ff4422;";
const char* const CNoxOverviewPage::m_pcSTYLE_WARNING = "background-color: #cccc00;";

namespace {

// Builds the help text of a reading: a sentence naming the device and the reading, then a table
// explaining the background colours and the letter A that stands for an input failure.
QString legend(const QString& a_oDevice, const QString& a_oWhat)
{
    const QString oTemplate = QCoreApplication::translate("NNOX::CNoxOverviewPage",
                                                          "<p>Shows the %2 of the %1.</p> Background:", "WhatsThis");
    // The first arg() call fills %1 to %9 in a single pass, so a percent sign inside a translated
    // text is not taken for a placeholder. It takes nine texts at most, which is why %10 is filled
    // by a second call.
    const QString oTable =
        QCoreApplication::translate(
            "NNOX::CNoxOverviewPage",
            "<table text-align=\"left|left|left\"><tr><td><font color=blue>       <b>%1</b></font></td><td> - "
            "</td><td>%2</td></tr><tr><td><font color=gold>       <b>%3</b></font></td><td> - "
            "</td><td>%4</td></tr><tr><td><font color=red>        <b>%5</b></font></td><td> - "
            "</td><td>%6</td></tr><tr><td><font color=Violet>     <b>%7</b></font></td><td> - "
            "</td><td>%8</td></tr><tr><td>                           %9           </td><td> - "
            "</td><td>%10</td></tr></table>",
            "WhatsThis")
            .arg(QCoreApplication::translate("NNOX::CNoxOverviewPage", "Blue", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "The value is under a limit.", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "Yellow", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "The Value reached the warning level.",
                                             "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "Red", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "The Value is over a limit.", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "Violet", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "No Connection", "WhatsThis"),
                 QCoreApplication::translate("NNOX::CNoxOverviewPage", "  A ", "WhatsThis"))
            .arg(QCoreApplication::translate("NNOX::CNoxOverviewPage", "Input failure", "WhatsThis"));
    // The reading is %2 and comes first in the English sentence: "measuring box" and "1st input"
    // give "Shows the 1st input of the measuring box."
    return oTemplate.arg(a_oDevice, a_oWhat) + oTable;
}

// Half away from zero, as the temperatures are shown.
double roundedAway(double a_dValue)
{
    // 2.5 becomes 3 and -2.5 becomes -3, so negative temperatures round like positive ones.
    return std::round(a_dValue);
}

QGroupBox* groupBox(QWidget* a_poParent)
{
    auto* poBox = new QGroupBox(a_poParent);
    return poBox;
}

} // namespace

// The cast drops the fraction and the integer division rounds down to a step of 250 for values
// from 0 up. A limit of 500 with 0 gives 575, then 500, and ends at 750; a limit of 0 gives 250.
// With a non-negative first value and 0 as the second, the end is always above the first value, so
// the limit stays on the scale.
int CNoxOverviewPage::gaugeMaximum(int a_iA, int a_iB)
{
    const int iValue = int(a_iA + (a_iA - a_iB) * 0.15);
    return iValue / 250 * 250 + 250;
}

// The text is cut, not rounded, after the second decimal has been formed: 3.14159 gives "3.14",
// 12.39 gives "12.3" and 100 gives "100.". Four characters fill a four-digit display, where the
// decimal point takes a place of its own by default. The integer part including a sign must fit
// into four characters, or the cut would remove digits of it.
QString CNoxOverviewPage::shortText(double a_dValue)
{
    return QString::number(a_dValue, 'f', 2).left(4);
}

CNoxOverviewPage::CNoxOverviewPage(int a_iEngine, QWidget* a_poParent)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_PRODUCT), m_iEngine(a_iEngine),
      m_poContent(new QWidget(this))
{
    // The configuration is read only here. Limits, mode and sensor layout stay as they were when
    // the page was built, so changed settings need a new page.
    m_oConfig = CNOxTask::getInstance()->getEngineConfig(m_iEngine);
    setHeadline(tr("NOₓ Monitor"));
    setWhatsThis(tr("Shows the NOₓ-Monitoring and there status.", "WhatsThis"));
    setSubHeadline(m_oConfig.m_oName);

    m_poGrid = new QGridLayout(m_poContent);
    m_poGrid->setContentsMargins(0, 0, 0, 0);
    addPageWidget(m_poContent);

    QGroupBox* poStateGroup = groupBox(m_poContent);
    QGroupBox* poGaugeGroup = groupBox(m_poContent);
    QGroupBox* poBoxGroup = groupBox(m_poContent);
    QGroupBox* poInputGroup = groupBox(m_poContent);
    QGroupBox* poSensorGroup = groupBox(m_poContent);
    QGroupBox* poHoursGroup = groupBox(m_poContent);
    // The grid has four columns: the state and gauge groups span two each in the upper row, and
    // the four small groups take one each in the lower row.
    m_poGrid->addWidget(poStateGroup, 0, 0, 1, 2);
    m_poGrid->addWidget(poGaugeGroup, 0, 2, 1, 2);
    m_poGrid->addWidget(poBoxGroup, 1, 0);
    m_poGrid->addWidget(poInputGroup, 1, 1);
    m_poGrid->addWidget(poSensorGroup, 1, 2);
    m_poGrid->addWidget(poHoursGroup, 1, 3);
    auto* poStateGrid = new QGridLayout(poStateGroup);
    auto* poGaugeLayout = new QVBoxLayout(poGaugeGroup);
    auto* poBoxGrid = new QGridLayout(poBoxGroup);
    auto* poInputGrid = new QGridLayout(poInputGroup);
    auto* poSensorGrid = new QGridLayout(poSensorGroup);
    auto* poHoursGrid = new QGridLayout(poHoursGroup);

    // State group.
    m_poDewPointLed = new NCommon::CLedWidget(poStateGroup, NCommon::CLedWidget::eBLUE);
    m_poDewPointLed->setMaximumHeight(20);
    addRow(poStateGrid, tr("Dew Point"), m_poDewPointLed, QString(),
           tr("Dew point is reached. Is sent to the NOₓ sensor as well.", "WhatsThis"));
    m_poNormOperationLed = new NCommon::CLedWidget(poStateGroup, NCommon::CLedWidget::eGREEN);
    m_poNormOperationLed->setMaximumHeight(20);
    addRow(poStateGrid, tr("Norm Operation"), m_poNormOperationLed, QString(),
           tr("<p>Indicates normal operation.</p><p><font color=green><b>Green</b></font> All condition are "
              "fulfilled.<br><font color=orange><b>Orange</b></font> Only the working load has been reached so "
              "far.<br><font color=gold><b>Yellow</b></font> Only the working temperature has been reached so "
              "far.</p>",
              "WhatsThis"));
    m_poAverageLcd = createLcd(poStateGroup, 4);
    addRow(poStateGrid, tr("24h Average"), m_poAverageLcd, tr("mg/Nm³"),
           tr("<p>The preliminary NOx daily average value related to the standard volume.</p>Conditions are: "
              "<ul><li>Norm operation must be active.</li><li>5 minutes after dew point detection.</li><li>Valid "
              "signal from NOₓ sensor</li></ul> If the value is greyed out, the criteria for averaging are not "
              "given.",
              "WhatsThis"));
    m_poTrendLed = new NCommon::CLedWidget(poStateGroup, NCommon::CLedWidget::eRED);
    m_poTrendLed->setMaximumHeight(24);
    addRow(poStateGrid, tr("Trend"), m_poTrendLed, QString(),
           tr("<p>Shows the trend of the NOx daily average value.</p><p><font color=red><b>Red</b></font> The "
              "limit value will be reached.<br><font color=gold><b>Yellow</b></font> The warning threshold will be "
              "reached.</p>",
              "WhatsThis"));
    // A difference T2-T1 is offered only for the layout eLayout_BeforeAfter. For other layouts the
    // pointer stays null and showData() skips it.
    if (m_oConfig.m_i32TempSensorLayout == CNoxEngineConfig::eLayout_BeforeAfter) {
        m_poDeltaLcd = createColorLcd(poStateGroup, 4);
        // There is one minimum and one maximum, so each fills two neighbouring arguments; the help
        // below accordingly names just two colours.
        m_poDeltaLcd->setLimits(m_oConfig.m_i16DeltaMin, m_oConfig.m_i16DeltaMin, m_oConfig.m_i16DeltaMax,
                                m_oConfig.m_i16DeltaMax);
        addRow(poStateGrid, tr("Δ Temperature"), m_poDeltaLcd, tr("K"),
               tr("<p>Temperature difference. T2-T1.</p><p><font color=blue><b>Blue Background</b></font> The "
                  "minimum value was not reached.<br><font color=red><b>Red Background</b></font> The maximum "
                  "value was exceeded.</p>",
                  "WhatsThis"));
    }

    // Gauge group.
    m_poGauge = new NMWidgets::CWidgetAnalogGauge(poGaugeGroup, QVariant(int(m_oConfig.m_u16NOxLimit)),
                                                   QVariant(int(m_oConfig.m_u16NOxWarning)), QVariant(0),
                                                   QVariant(gaugeMaximum(m_oConfig.m_u16NOxLimit, 0)), tr("mg/Nm³"));
    // The second needle carries the 24h average that showData() passes to updateValue_2(); the
    // first one follows the current value.
    m_poGauge->showValue_2();
    poGaugeGroup->setWhatsThis(
        tr("<p>Shows the NOx value converted to standard volume.</p><p><font color=red><b>Red Needle</b></font> "
           "current Value.<br><font color=blue><b>Blue Needle</b></font> 24h average.</p>",
           "WhatsThis"));
    m_poGauge->setWhatsThis(poGaugeGroup->whatsThis());
    poGaugeLayout->addWidget(m_poGauge, 0, Qt::AlignCenter);

    // Measuring box.
    const QString oBox = tr("measuring box", "WhatsThis");
    m_poT1Lcd = createColorLcd(poBoxGroup, 4);
    m_poT1Lcd->setLimits(m_oConfig.m_u16IntakeUnder, m_oConfig.m_u16IntakeUnder, m_oConfig.m_u16IntakeOver,
                         m_oConfig.m_u16IntakeOver);
    addRow(poBoxGrid, tr("T1"), m_poT1Lcd, tr("°C"), legend(oBox, tr("1st input", "WhatsThis")));
    // This test is wider than the one for the temperature difference: T2 appears for each layout
    // except eLayout_OneAfter. The two pointers can therefore be null independently and need
    // separate tests.
    if (m_oConfig.m_i32TempSensorLayout != CNoxEngineConfig::eLayout_OneAfter) {
        m_poT2Lcd = createColorLcd(poBoxGroup, 4);
        m_poT2Lcd->setLimits(m_oConfig.m_u16OutletUnder, m_oConfig.m_u16OutletUnder, m_oConfig.m_u16OutletOver,
                             m_oConfig.m_u16OutletOver);
        addRow(poBoxGrid, tr("T2"), m_poT2Lcd, tr("°C"), legend(oBox, tr("2nd input", "WhatsThis")));
    }

    // Mode inputs.
    m_poInputLcd = createLcd(poInputGroup, 4);
    // One display serves all modes, with label and unit chosen here. showData() picks the value by
    // the same three groups (pressure, load, everything else), so a new mode has to be sorted into
    // both places. The default case shows the current of the third input.
    switch (m_oConfig.m_i32Mode) {
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo:
        addRow(poInputGrid, tr("MAP"), m_poInputLcd, tr("mbar"), legend(oBox, tr("MAP", "WhatsThis")));
        break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen:
        addRow(poInputGrid, tr("Load"), m_poInputLcd, tr("%"), legend(oBox, tr("MAP", "WhatsThis")));
        break;
    default:
        addRow(poInputGrid, tr("In 3"), m_poInputLcd, tr("mA"), legend(oBox, tr("3rd input", "WhatsThis")));
        break;
    }
    m_poIn4Lcd = createLcd(poInputGroup, 4);
    addRow(poInputGrid, tr("In 4"), m_poIn4Lcd, tr("mA"), legend(oBox, tr("4th input", "WhatsThis")));

    // Sensor.
    const QString oSensor = tr("NOx-Sensor", "WhatsThis");
    m_poNoxLcd = createLcd(poSensorGroup, 4);
    addRow(poSensorGrid, tr("NOₓ"), m_poNoxLcd, tr("ppm"), legend(oSensor, tr("NOx values", "WhatsThis")));
    m_poO2Lcd = createLcd(poSensorGroup, 4);
    addRow(poSensorGrid, tr("O₂"), m_poO2Lcd, tr("%"), legend(oSensor, tr("oxigen values", "WhatsThis")));

    // Hours.
    m_poOperatingLcd = createLcd(poHoursGroup, 6);
    addRow(poHoursGrid, tr("Op"), m_poOperatingLcd, tr("h"),
           tr("<p>Displays the standard operating hours.</p>", "WhatsThis"));
    m_poAlarmLcd = createLcd(poHoursGroup, 6);
    addRow(poHoursGrid, tr("Alm"), m_poAlarmLcd, tr("h"),
           tr("<p>Indicates the time during which the motor did not respond to the regulations.</p><p><font "
              "color=gold><b>Yellow Background</b></font> The warning level has been exceeded.<br><font "
              "color=red><b>Red Background</b></font> The alarm level has been exceeded.</p>",
              "WhatsThis"));

    // The queued connection runs onUpdate() from the page's event loop and not inside the task's
    // emit. The constructor does not fetch data itself, so the displays keep their start text
    // "oFF" until the first signal is delivered.
    connect(CNOxTask::getInstance(), &CNOxTask::evNOxChanged, this, &CNoxOverviewPage::onUpdate,
            Qt::QueuedConnection);
}

CNoxOverviewPage::~CNoxOverviewPage() = default;

// Appends one row of label, display and unit to a group. All three get the same help text, so it
// does not matter which of them the user asks about. The order of the calls is the order on the
// screen.
void CNoxOverviewPage::addRow(QGridLayout* a_poGrid, const QString& a_oLabel, QWidget* a_poWidget,
                              const QString& a_oUnit, const QString& a_oHelp)
{
    // An empty QGridLayout already reports one row, so the row count alone would leave row 0
    // blank. The first call finds no item at (0, 0) and takes row 0; the second finds one there
    // and takes row 1, the row count.
    const int iRow = a_poGrid->rowCount() == 1 && !a_poGrid->itemAtPosition(0, 0) ? 0 : a_poGrid->rowCount();
    // The grid was created on its group box, which thereby becomes the parent and owner of the new
    // labels.
    QWidget* poParent = a_poGrid->parentWidget();
    auto* poLabel = new QLabel(a_oLabel, poParent);
    auto* poUnit = new QLabel(a_oUnit, poParent);
    poLabel->setWhatsThis(a_oHelp);
    a_poWidget->setWhatsThis(a_oHelp);
    poUnit->setWhatsThis(a_oHelp);
    a_poGrid->addWidget(poLabel, iRow, 0);
    a_poGrid->addWidget(a_poWidget, iRow, 1, Qt::AlignRight);
    a_poGrid->addWidget(poUnit, iRow, 2);
}

// The minimum width grows by 14 pixels a digit, so four digits need 56 and six need 84. "oFF"
// consists of letters that a seven-segment display can draw.
QLCDNumber* CNoxOverviewPage::createLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight)
{
    auto* poLcd = new QLCDNumber(a_iDigits, a_poParent);
    poLcd->setFixedHeight(a_iHeight);
    poLcd->setMinimumWidth(14 * a_iDigits);
    poLcd->setSegmentStyle(QLCDNumber::Flat);
    poLcd->display(QStringLiteral("oFF"));
    return poLcd;
}

// Same measures and start text as createLcd(), but with the display type that takes limits and has
// a state for a missing connection.
NCommon::CLCDColorNumber* CNoxOverviewPage::createColorLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight)
{
    auto* poLcd = new NCommon::CLCDColorNumber(uint(a_iDigits), a_poParent);
    poLcd->setFixedHeight(a_iHeight);
    poLcd->setMinimumWidth(14 * a_iDigits);
    poLcd->setSegmentStyle(QLCDNumber::Flat);
    poLcd->display(QStringLiteral("oFF"));
    return poLcd;
}

void CNoxOverviewPage::onUpdate()
{
    showData(CNOxTask::getInstance()->getEngineData(m_iEngine));
}

// Works only from the given record, the configuration copy and the night mode, so it can also be
// called directly with a record that does not come from the task.
void CNoxOverviewPage::showData(const TNoxEngineData& a_roData)
{
    // Asked on each update, so a switch between day and night reaches the background of the
    // average with the next record.
    const bool bNight = NConfig::CSystemConfiguration::instance()->isNightMode();
    const QString oAveraging = bNight ? QStringLiteral("background-color: #306830;")
                                      : QStringLiteral("background-color: #D0FFD0;");
    const QString oIdle = bNight ? QStringLiteral("background-color: #303030;")
                                 : QStringLiteral("background-color: #BBBBBB;");
    const QString oNoConnection = QLatin1String(m_pcSTYLE_NO_CONNECTION);

    m_poDewPointLed->setState(a_roData.m_oDewPoint.m_bState);

    // The tests run from the strongest state to the weakest. When the mode condition and the
    // working temperature both hold without standard operation, the lamp is orange, because the
    // mode condition is tested first.
    if (a_roData.m_bStandardOperation) {
        m_poNormOperationLed->setColor(NCommon::CLedWidget::eGREEN);
        m_poNormOperationLed->switchOn();
    } else if (a_roData.m_bModeCondition) {
        m_poNormOperationLed->setColor(NCommon::CLedWidget::eORANGE);
        m_poNormOperationLed->switchOn();
    } else if (a_roData.m_bWorkTempUsed) {
        m_poNormOperationLed->setColor(NCommon::CLedWidget::eYELLOW);
        m_poNormOperationLed->switchOn();
    } else {
        m_poNormOperationLed->switchOff();
    }

    // Before the first sample the count is 0; the average is then set to 0 instead of dividing by
    // zero.
    const double dAverage =
        a_roData.m_oDayAverage.m_u32Count > 0 ? a_roData.m_oDayAverage.m_dSum / a_roData.m_oDayAverage.m_u32Count : 0.0;
    // Rounds to the nearest whole number, a half going up: 99.5 gives 100 and 99.4 gives 99.
    m_poAverageLcd->display(int(std::floor(dAverage + 0.5)));
    // The last average stays readable while averaging pauses; only the background changes from
    // green to grey.
    m_poAverageLcd->setStyleSheet(a_roData.m_bAverageCalculation ? oAveraging : oIdle);

    // The limit is tested before the warning, so red wins when both are set.
    if (a_roData.m_oLimit.m_bState) {
        m_poTrendLed->setColor(NCommon::CLedWidget::eRED);
        m_poTrendLed->switchOn();
    } else if (a_roData.m_oWarning.m_bState) {
        m_poTrendLed->setColor(NCommon::CLedWidget::eYELLOW);
        m_poTrendLed->switchOn();
    } else {
        m_poTrendLed->switchOff();
    }

    // The difference is rounded after the subtraction and may differ by one from the two
    // temperatures on display: 20.4 and 30.6 show as 20 and 31, but their difference of 10.2 shows
    // as 10.
    if (m_poDeltaLcd)
        m_poDeltaLcd->setValue(roundedAway(a_roData.m_dT2 - a_roData.m_dT1));

    // The gauge gets the unrounded values, so its needles can stand between the whole numbers of
    // the displays.
    m_poGauge->updateValue_1(float(a_roData.m_dMg));
    m_poGauge->updateValue_2(a_roData.m_oDayAverage.m_u32Count > 0 ? float(dAverage) : 0.0f);

    if (a_roData.m_bCanBoxPresent) {
        m_poT1Lcd->setValue(roundedAway(a_roData.m_dT1));
        if (m_poT2Lcd)
            m_poT2Lcd->setValue(roundedAway(a_roData.m_dT2));
    } else {
        m_poT1Lcd->setNotConnected();
        if (m_poT2Lcd)
            m_poT2Lcd->setNotConnected();
    }

    const int iMode = m_oConfig.m_i32Mode;
    const bool bLoad = iMode == CNoxEngineConfig::eMode_LoadBox || iMode == CNoxEngineConfig::eMode_LoadCANopen;
    const bool bMap = iMode == CNoxEngineConfig::eMode_MapNA || iMode == CNoxEngineConfig::eMode_MapTurbo;
    // With the box present the input displays also get an empty style sheet, which removes the
    // violet left by an earlier loss of connection. A pressure loses its fraction, 1013.9 showing
    // as 1013. It is tested for being finite first, as converting NaN or infinity to int is
    // undefined.
    if (a_roData.m_bCanBoxPresent) {
        if (bLoad)
            m_poInputLcd->display(shortText(a_roData.m_dModeValue));
        else if (bMap)
            m_poInputLcd->display(std::isfinite(a_roData.m_dModeValue) ? QString::number(int(a_roData.m_dModeValue))
                                                                : QStringLiteral(" A "));
        else
            m_poInputLcd->display(shortText(a_roData.m_dCurrent1));
        m_poInputLcd->setStyleSheet(QString());
        m_poIn4Lcd->display(shortText(a_roData.m_dCurrent2));
        m_poIn4Lcd->setStyleSheet(QString());
    } else {
        // In the mode eMode_LoadCANopen the load is shown even without the measuring box. The
        // other modes and the fourth input show dashes on violet.
        if (iMode == CNoxEngineConfig::eMode_LoadCANopen) {
            m_poInputLcd->display(shortText(a_roData.m_dModeValue));
            m_poInputLcd->setStyleSheet(QString());
        } else {
            m_poInputLcd->display(QStringLiteral("---"));
            m_poInputLcd->setStyleSheet(oNoConnection);
        }
        m_poIn4Lcd->display(QStringLiteral("---"));
        m_poIn4Lcd->setStyleSheet(oNoConnection);
    }

    if (a_roData.m_bNOxSensorPresent) {
        // As with the pressure, only a finite value may be converted to int. A NaN oxygen value
        // passes through shortText() as "nan", which QLCDNumber also draws as a lone A, since it
        // replaces letters it cannot draw by blanks.
        m_poNoxLcd->display(std::isfinite(a_roData.m_dNOx) ? QString::number(int(a_roData.m_dNOx)) : QStringLiteral(" A "));
        m_poO2Lcd->display(shortText(a_roData.m_dO2));
        m_poNoxLcd->setStyleSheet(QString());
        m_poO2Lcd->setStyleSheet(QString());
    } else {
        m_poNoxLcd->display(QStringLiteral("---"));
        m_poO2Lcd->display(QStringLiteral("---"));
        m_poNoxLcd->setStyleSheet(oNoConnection);
        m_poO2Lcd->setStyleSheet(oNoConnection);
    }

    // The counters hold seconds and the division drops the started hour: 7199 seconds show as 1.
    m_poOperatingLcd->display(int(a_roData.m_oOperTime.m_u32Total / 3600));
    const uint32_t u32Fail = a_roData.m_oFailTime.m_u32Total;
    m_poAlarmLcd->display(int(u32Fail / 3600));
    // The comparison is made in seconds and is strict. With a limit of 10 hours, 36000 seconds
    // leave the alarm colour off and 36001 turn it on, although the display reads 10 both times.
    // The limit comes before the warning so that the stronger colour wins.
    if (uint64_t(m_oConfig.m_u16TimeLimit) * 3600 < u32Fail)
        m_poAlarmLcd->setStyleSheet(QLatin1String(m_pcSTYLE_ALARM));
    else if (uint64_t(m_oConfig.m_u16TimeWarning) * 3600 < u32Fail)
        m_poAlarmLcd->setStyleSheet(QLatin1String(m_pcSTYLE_WARNING));
    else
        m_poAlarmLcd->setStyleSheet(QString());
}

} // namespace NNOX
