/*
 * Shows board temperatures, supply voltage and operating times in read-only fields and refreshes
 * them from the controller by a timer. The constructor builds the widgets and starts the first
 * poll; pollRyx() hands the reads to askController(), and the answer goes to show(), which formats
 * it into the fields. m_bPollAsked spans the time between request and answer, so one poll is open
 * at a time. forgetDeviceValues() cancels an open poll and blanks the fields, and
 * readDeviceValues() polls afresh.
 */
#include "diagnosticpage.h"

#include "ryxpagesupport.h"
#include "ryxreads.h"

#include "communication/CANopen/node.h"
#include "config/systemconfiguration.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace NRYX {

using namespace NCommunication::NCANopen;

namespace {

QLabel* newLabel(const char* a_pcName, const QString& a_oText, QWidget* a_poParent, int a_iPoints = 16)
{
    auto* poLabel = new QLabel(a_oText, a_poParent);
    poLabel->setObjectName(QString::fromLatin1(a_pcName));
    QFont oFont = poLabel->font();
    oFont.setPointSize(a_iPoints);
    poLabel->setFont(oFont);
    return poLabel;
}

// Fields start with the no-value text and refuse focus, as they only display. An empty help text
// leaves the What's This entry unset.
QLineEdit* newField(const char* a_pcName, const QString& a_oHelp, QWidget* a_poParent)
{
    auto* poField = new QLineEdit(g_oNO_VALUE, a_poParent);
    poField->setObjectName(QString::fromLatin1(a_pcName));
    poField->setReadOnly(true);
    poField->setFocusPolicy(Qt::NoFocus);
    if (!a_oHelp.isEmpty())
        poField->setWhatsThis(a_oHelp);
    QFont oFont = poField->font();
    oFont.setPointSize(16);
    poField->setFont(oFont);
    return poField;
}

// Returns the box and redirects the caller's layout pointer to the layout inside it. The
// constructor uses one pointer for its boxes in turn, so the rows of a box must be added before
// the next box is created.
QGroupBox* newBox(const char* a_pcName, const QString& a_oHelp, QWidget* a_poParent, QVBoxLayout*& a_rpoLayout)
{
    auto* poBox = new QGroupBox(a_poParent);
    poBox->setObjectName(QString::fromLatin1(a_pcName));
    poBox->setWhatsThis(a_oHelp);
    a_rpoLayout = new QVBoxLayout(poBox);
    return poBox;
}

void addPairRow(QVBoxLayout* a_poLayout, QWidget* a_poLabel1, QWidget* a_poField1, QWidget* a_poLabel2,
                QWidget* a_poField2)
{
    auto* poRow = new QHBoxLayout();
    // A name ends apart from its field.
    poRow->setSpacing(8);
    // The stretch factors 2:3:2:3 are the same for each row, so labels and fields share out the
    // width alike from box to box.
    poRow->addWidget(a_poLabel1, 2);
    poRow->addWidget(a_poField1, 3);
    poRow->addWidget(a_poLabel2, 2);
    poRow->addWidget(a_poField2, 3);
    a_poLayout->addLayout(poRow);
}

} // namespace

// Builds the three boxes from top to bottom and sets all the public pointers. The second argument
// of tr() is part of the translation key, so changing it loses the translation.
CDiagnosticPage::CWidgetDiagnostic::CWidgetDiagnostic(QWidget* a_poParent) : QWidget(a_poParent)
{
    auto* poLayout = new QVBoxLayout(this);
    poLayout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* poBoxLayout = nullptr;

    QGroupBox* poTemperatures = newBox("boxTemperatures",
                                       tr("Information about the hardware's operating temperatures", "WhatsThis"),
                                       this, poBoxLayout);
    poBoxLayout->addWidget(newLabel("Temperatures", tr("Temperatures"), poTemperatures, 18));
    lblControllerTemp = newLabel("lblControllerTemp", tr("Controller Board"), poTemperatures);
    lblOutputTemp = newLabel("lblOutputTemp", tr("Output Board"), poTemperatures);
    txtControllerTemperature =
        newField("txtControllerTemperature", tr("Temperature of the controller board", "WhatsThis"), poTemperatures);
    txtOutputBoardTemperature =
        newField("txtOutputBoardTemperature", tr("Temperature of the output board", "WhatsThis"), poTemperatures);
    addPairRow(poBoxLayout, lblControllerTemp, txtControllerTemperature, lblOutputTemp, txtOutputBoardTemperature);
    poLayout->addWidget(poTemperatures);

    QGroupBox* poVoltage = newBox(
        "boxVoltage", tr("Information about the controller board's supply voltage", "WhatsThis"), this, poBoxLayout);
    poBoxLayout->addWidget(newLabel("lblVoltages", tr("Voltages"), poVoltage, 18));
    lblSupplyVoltage = newLabel("lblSupplyVoltage", tr("Supply Voltage"), poVoltage);
    txtSupplyVoltage = newField("txtSupplyVoltage", QString(), poVoltage);
    // The two empty labels stand in for a second pair; without them the supply voltage field would
    // spread over the rest of the row.
    addPairRow(poBoxLayout, lblSupplyVoltage, txtSupplyVoltage, newLabel("lbldummy", QString(), poVoltage),
               newLabel("lbldummy_2", QString(), poVoltage));
    poLayout->addWidget(poVoltage);

    QGroupBox* poHours = newBox(
        "boxOperatingHours",
        tr("Device-specific operating time:<br/><b>Device</b>: Overall operating time of the ignition controller "
           "(hours:minutes)<br/><b>Engine</b>: Operating time of the engine since the last start-up "
           "(hours)<br/><b>Spark Plugs</b> Operating time of the spark plugs (hours)<br/><b>Engine total</b>: Total "
           "operating time of engine with the ignition controller (hours).",
           "WhatsThis"),
        this, poBoxLayout);
    poBoxLayout->addWidget(newLabel("OperatingHours", tr("Operating Hours"), poHours, 18));
    lblRyxHours = newLabel("lblRyxHours", tr("Device"), poHours);
    lblEngineHours = newLabel("lblEngineHours", tr("Engine"), poHours);
    lblSparkPlugHours = newLabel("lblSparkPlugHours", tr("Spark Plugs"), poHours);
    lblEngineTotalHours = newLabel("lblEngineTotalHours", tr("Engine Total"), poHours);
    txtRyxHours =
        newField("txtRyxHours", tr("Controller board's operating hours since last reboot", "WhatsThis"), poHours);
    txtEngineHours = newField("txtEngineHours", tr("Engine's operating hours since last reboot", "WhatsThis"), poHours);
    txtSparkPlugHours = newField("txtSparkPlugHours", tr("Operating time of the spark plugs", "WhatsThis"), poHours);
    txtEngineTotalHours =
        newField("txtEngineTotalHours", tr("Overall operating hours of the engine", "WhatsThis"), poHours);
    addPairRow(poBoxLayout, lblRyxHours, txtRyxHours, lblEngineHours, txtEngineHours);
    addPairRow(poBoxLayout, lblSparkPlugHours, txtSparkPlugHours, lblEngineTotalHours, txtEngineTotalHours);
    poLayout->addWidget(poHours);
    // Takes the spare height, so the boxes stay together at the top.
    poLayout->addStretch(1);
    // The right-hand labels of the first column read toward their field.
    for (QLabel* poLabel : {lblControllerTemp, lblOutputTemp, lblRyxHours, lblSparkPlugHours})
        poLabel->setLayoutDirection(Qt::RightToLeft);
}

CDiagnosticPage::CDiagnosticPage(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poRequests(new NCommon::CDeviceRequests(this))
{
    m_poContent = new CWidgetDiagnostic(this);
    addPageWidget(m_poContent);
    setHeadline(tr("Diagnosis"));
    m_poRyxHandler = momentaryRyxHandler("CDiagnosticPage");
    // The output board temperature is shown only when bit 0x08 of the feature flags is set, which
    // is looked up once here. The widgets are hidden rather than removed, because the code that
    // fills the fields writes this one without asking.
    if (!m_poRyxHandler || (m_poRyxHandler->getFeatureFlags() & 0x08) == 0) {
        m_poContent->txtOutputBoardTemperature->hide();
        m_poContent->lblOutputTemp->hide();
    }
    // Polls once right away, since the timer first fires after a full period.
    pollRyx();
    connect(&m_oPollTimer, &QTimer::timeout, this, &CDiagnosticPage::pollRyx);
    m_oPollTimer.start(m_iPOLL_PERIOD_MS);
}

CDiagnosticPage::~CDiagnosticPage()
{
    // The content is also a child of the page; deleting it here is allowed because a widget takes
    // itself off its parent's list.
    delete m_poContent;
}

void CDiagnosticPage::forgetDeviceValues()
{
    m_poRequests->cancel();
    // A cancelled request may not deliver the answer that would clear the flag, and with the flag
    // still set pollRyx() would not ask again.
    m_bPollAsked = false;
    CWidgetDiagnostic* po = m_poContent;
    for (QLineEdit* poField : {po->txtRyxHours, po->txtEngineHours, po->txtEngineTotalHours, po->txtSparkPlugHours,
                               po->txtOutputBoardTemperature, po->txtControllerTemperature, po->txtSupplyVoltage})
        poField->setText(g_oNO_VALUE);
}

void CDiagnosticPage::readDeviceValues()
{
    pollRyx();
}

void CDiagnosticPage::pollRyx()
{
    // The controller's return asks at once; nothing is asked of it while it is lost.
    if (isDeviceLost())
        return;
    CWidgetDiagnostic* po = m_poContent;
    // Without a handler, or while its state is no further than eStep_Identify, no request goes out
    // and the fields say so.
    if (!m_poRyxHandler || m_poRyxHandler->getState() <= CNode::eStep_Identify) {
        const QString oNotAvailable = tr("not available");
        for (QLineEdit* poField : {po->txtRyxHours, po->txtEngineHours, po->txtEngineTotalHours,
                                   po->txtSparkPlugHours, po->txtOutputBoardTemperature,
                                   po->txtControllerTemperature, po->txtSupplyVoltage})
            poField->setText(oNotAvailable);
        return;
    }
    // One poll at a time: a controller that does not answer is not asked twice.
    if (m_bPollAsked)
        return;
    // Set before the request goes out: if an answer were delivered at once, setting the flag
    // afterwards would block the later polls.
    m_bPollAsked = true;
    // Both reads travel in one answer, each with its own success flag, so a failed one does not
    // hide the other's values.
    struct TPoll
    {
        TRead<TDiagnosisValues> m_oValues;
        TRead<TOperatingHours> m_oHours;
    };
    // The first function only reads through the handler it is given and captures nothing of the
    // page; the second one gets the result and is where members and widgets are touched.
    askController<TPoll>(
        m_poRequests, m_poRyxHandler,
        [](IRyxCommunicationHandler* a_poHandler) {
            TPoll oPoll;
            oPoll.m_oValues.m_bRead = NReads::diagnosisValues(a_poHandler, oPoll.m_oValues.m_tValue);
            oPoll.m_oHours.m_bRead = NReads::operatingHours(a_poHandler, oPoll.m_oHours.m_tValue);
            return oPoll;
        },
        [this](const TPoll& a_roPoll) {
            m_bPollAsked = false;
            show(a_roPoll.m_oValues.m_bRead, a_roPoll.m_oValues.m_tValue, a_roPoll.m_oHours.m_bRead,
                 a_roPoll.m_oHours.m_tValue);
        });
}

// Writes each half only if its read succeeded; the fields of a failed half keep their former text.
void CDiagnosticPage::show(bool a_bValues, const TDiagnosisValues& oValues, bool a_bHours,
                           const TOperatingHours& oHours)
{
    CWidgetDiagnostic* po = m_poContent;
    const QString oUnit = NConfig::CSystemConfiguration::instance()->getTemperatureScale() == 0 ? tr("°C") : tr("°F");
    if (a_bValues) {
        // %L1 takes the decimal sign from the default locale: 45.26 becomes 45.3 or 45,3 before
        // the unit.
        const auto temperature = [&oUnit](float a_fValue) {
            return QStringLiteral("%L1 %2").arg(double(a_fValue), 0, 'f', 1).arg(oUnit);
        };
        // A NaN for the output board is replaced by words, as it would otherwise be printed as a
        // number.
        po->txtOutputBoardTemperature->setText(std::isnan(oValues.m_fOutputBoardTemperature)
                                                   ? tr("not available")
                                                   : temperature(oValues.m_fOutputBoardTemperature));
        po->txtControllerTemperature->setText(temperature(oValues.m_fControllerTemperature));
        po->txtSupplyVoltage->setText(QStringLiteral("%L1 V").arg(double(oValues.m_fSupplyVoltage), 0, 'f', 1));
    }
    if (!a_bHours)
        return;
    const TUint uSeconds = oHours.m_u32ControllerSeconds;
    // Hours run on past 24 and left-over seconds are dropped: 93784 s is 26 h and 184 s, shown as
    // 26:03.
    po->txtRyxHours->setText(
        QStringLiteral("%1:%2").arg(uSeconds / 3600).arg((uSeconds % 3600) / 60, 2, 10, QLatin1Char('0')));
    po->txtEngineHours->setText(QString::number(oHours.m_u32EngineHours));
    po->txtEngineTotalHours->setText(QString::number(oHours.m_u32EngineTotalHours));
    po->txtSparkPlugHours->setText(QString::number(oHours.m_u16SparkPlugHours));
}

} // namespace NRYX
