/*
 * Shows what the NOx sensor of one engine reports: readings, states, correction values and
 * identification. The constructor builds the fields and then calls connectSources(), which ties
 * them to the NOx task and to the J1939 receive objects of that engine. Readings are refreshed
 * with each evNOxChanged, while a timer requests the correction values and factors in turn and
 * their answers arrive through ev_DataReceived. Each slot looks the receive objects up again
 * through sensorOf(), which yields null pointers for an engine without a sensor.
 */
#include "noxsensorpage.h"

#include "communication/J1939/j1939device.h"
#include "nox/noxtask.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLCDNumber>
#include <QVBoxLayout>

namespace NNOX {

// A read-only field that turns a group of bits of a raw number into a text. The position in the
// list is the number the text stands for; until a text is set, the placeholder is visible.
CStatus::CStatus(const QStringList& a_oTexts, int a_iBitWidth, int a_iBitOffset, QWidget* a_poParent)
    : QLineEdit(a_poParent), m_u16BitWidth(uint16_t(a_iBitWidth)), m_u16BitOffset(uint16_t(a_iBitOffset)),
      m_oTexts(a_oTexts.toVector())
{
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("..."));
}

CStatus::~CStatus() = default;

// Shifts the field down, masks it to its width and uses the result as list index. With width 5 and
// offset 0 a raw 35 becomes 3, which is "Short circuit" in the failure list. An index past the end
// gives "<->", such as 4 in the four status texts.
QString CStatus::textFor(int a_iRaw) const
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the cap at 31 here and the mask
    // only for widths below 32.
    const unsigned uShift = qMin<unsigned>(m_u16BitOffset, 31u);
    uint32_t u32Value = uint32_t(a_iRaw) >> uShift;
    if (m_u16BitWidth < 32)
        u32Value &= (1u << m_u16BitWidth) - 1u;
    const uint16_t u16Number = uint16_t(u32Value);
    return u16Number < m_oTexts.size() ? m_oTexts.at(u16Number) : QStringLiteral("<->");
}

void CStatus::setValue(int a_iRaw)
{
    setText(textFor(a_iRaw));
}

namespace {

// Borrowed pointers to members of the global J1939 device; nothing here deletes them. sensorOf()
// sets all five or none, so testing one of them is enough.
struct TSensorObjects
{
    NJ1939User::CNOxData1PGN* m_poData1 = nullptr;
    NJ1939User::CNOxData2PGN* m_poData2 = nullptr;
    NJ1939User::CNOxData3PGN* m_poData3 = nullptr;
    NJ1939User::CNOxData4PGN* m_poData4 = nullptr;
    NJ1939User::CNOxData5PGN* m_poData5 = nullptr;
};

// The receive objects of the engine's sensor (0x51 for engine 0, 0x52 for engine 1); none for other engines.
TSensorObjects sensorOf(int a_iEngine)
{
    NJ1939User::CJ1939Device& roDevice = J1939_Device_1;
    if (a_iEngine == 0)
        return {&roDevice.m_oNOx1Data1, &roDevice.m_oNOx1Data2, &roDevice.m_oNOx1Data3, &roDevice.m_oNOx1Data4,
                &roDevice.m_oNOx1Data5};
    if (a_iEngine == 1)
        return {&roDevice.m_oNOx2Data1, &roDevice.m_oNOx2Data2, &roDevice.m_oNOx2Data3, &roDevice.m_oNOx2Data4,
                &roDevice.m_oNOx2Data5};
    return {};
}

// Empty parts are kept because the position of a text is its meaning: dropping one would move all
// later texts to a wrong number.
QStringList split(const QString& a_oText)
{
    return a_oText.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

} // namespace

// The timer is a member and also has the page as its parent. Members are destroyed before the
// QObject base, so the timer has left the page's children by the time the base deletes them.
CNoxSensorPage::CNoxSensorPage(int a_iEngine, QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE), m_iEngine(a_iEngine), m_oTimer(this),
      m_poContent(new QWidget(this))
{
    setWhatsThis(tr("Configuration of the NOₓ Monitoring", "WhatsThis"));
    setSubHeadline(CNOxTask::getInstance()->getEngineConfig(m_iEngine).m_oName);
    m_poColumns = new QHBoxLayout(m_poContent);
    m_poColumns->setContentsMargins(0, 0, 0, 0);
    addPageWidget(m_poContent);

    // Each list is translated as one string, so a translation has to keep the order and the number
    // of semicolons. The failure list has 32 entries, one for each value of a five-bit field, with
    // "Ok" at 31.
    const QStringList oStatus = split(tr("Not Valid;Valid;Error;Initial"));
    const QStringList oFailure = split(tr("0;1;2;Short circuit;4;Open Wire;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;"
                                          "21;22;23;24;25;26;27;28;29;30;Ok"));
    const QStringList oHeater = split(tr("Auto;Slope 3-4;Slope 1-2;Off"));
    const QStringList oDiagnosis =
        split(tr("Not Activ;Activ;Complete;Aborted;Not possible;---;---;Not Supported"));

    // The type only selects the labels of the first two factors. It is decided once from the
    // identification held at this moment; a text shorter than two characters leaves the type at
    // its initial value, and a later identification does not change the labels.
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    if (tSensor.m_poData5) {
        const QString oIdent = tSensor.m_poData5->getField(0);
        if (oIdent.size() > 1)
            m_iSensorType = oIdent.startsWith(QLatin1String("SNS")) ? 1 : 2;
    }
    setHeadline(tr("NOₓ Sensor"));

    auto* poLeft = new QVBoxLayout();
    auto* poRight = new QVBoxLayout();
    m_poColumns->addLayout(poLeft);
    m_poColumns->addLayout(poRight);

    auto* poReadings = new QGroupBox(m_poContent);
    auto* poReadingsForm = new QFormLayout(poReadings);
    m_poNoxLcd = createLcd(poReadings, 4);
    poReadingsForm->addRow(tr("NOₓ [ppm]"), m_poNoxLcd);
    m_poNoxStatus = new CStatus(oStatus, 5, 0, poReadings);
    m_poNoxFailure = new CStatus(oFailure, 5, 0, poReadings);
    // The status field takes the place of the form's label, so status and failure mode of a
    // reading stand side by side below its value.
    poReadingsForm->addRow(m_poNoxStatus, m_poNoxFailure);
    m_poO2Lcd = createLcd(poReadings, 4);
    poReadingsForm->addRow(tr("O₂ [%]"), m_poO2Lcd);
    m_poO2Status = new CStatus(oStatus, 5, 0, poReadings);
    m_poO2Failure = new CStatus(oFailure, 5, 0, poReadings);
    poReadingsForm->addRow(m_poO2Status, m_poO2Failure);
    m_poHeaterMode = new CStatus(oHeater, 5, 0, poReadings);
    poReadingsForm->addRow(tr("Heater"), m_poHeaterMode);
    m_poHeaterStatus = new CStatus(oStatus, 5, 0, poReadings);
    m_poHeaterFailure = new CStatus(oFailure, 5, 0, poReadings);
    poReadingsForm->addRow(m_poHeaterStatus, m_poHeaterFailure);
    m_poPowerStatus = new CStatus(oStatus, 5, 0, poReadings);
    poReadingsForm->addRow(tr("Power"), m_poPowerStatus);
    m_poDiagnosis = new CStatus(oDiagnosis, 5, 0, poReadings);
    poReadingsForm->addRow(tr("Diagnostic"), m_poDiagnosis);
    poLeft->addWidget(poReadings);

    auto* poCorrection = new QGroupBox(m_poContent);
    poCorrection->setMinimumWidth(290);
    auto* poCorrectionForm = new QFormLayout(poCorrection);
    m_poHeaterRatioLcd = createLcd(poCorrection, 5);
    poCorrectionForm->addRow(tr("Temp. Ratio"), m_poHeaterRatioLcd);
    m_poNoxGainLcd = createLcd(poCorrection, 5);
    poCorrectionForm->addRow(tr("NOₓ Gain"), m_poNoxGainLcd);
    m_poNoxOffsetLcd = createLcd(poCorrection, 5);
    poCorrectionForm->addRow(tr("NOₓ Offset [ppm]"), m_poNoxOffsetLcd);
    m_poSensorHoursLcd = createLcd(poCorrection, 5);
    poCorrectionForm->addRow(tr("Operating [h]"), m_poSensorHoursLcd);
    poRight->addWidget(poCorrection);

    auto* poFactors = new QGroupBox(m_poContent);
    auto* poFactorsForm = new QFormLayout(poFactors);
    // Only the wording depends on the type; onData3Received() fills both displays from the same
    // two getters for each type.
    m_oFactor1Label = m_iSensorType == 2 ? tr("O₂ p gain") : tr("α{λ}");
    m_oFactor2Label = m_iSensorType == 2 ? tr("NOₓ p gain") : tr("α{NOₓ}");
    m_poFactor1Lcd = createLcd(poFactors, 4);
    poFactorsForm->addRow(m_oFactor1Label, m_poFactor1Lcd);
    m_poFactor2Lcd = createLcd(poFactors, 4);
    poFactorsForm->addRow(m_oFactor2Label, m_poFactor2Lcd);
    m_poNo2GainLcd = createLcd(poFactors, 4);
    poFactorsForm->addRow(tr("Gain NO₂ [%]"), m_poNo2GainLcd);
    m_poNh3GainLcd = createLcd(poFactors, 4);
    poFactorsForm->addRow(tr("Gain NH₃ [%]"), m_poNh3GainLcd);
    m_poSelfDiagnosisLcd = createLcd(poFactors, 4);
    poFactorsForm->addRow(tr("Self-Diagnosis"), m_poSelfDiagnosisLcd);
    poRight->addWidget(poFactors);

    auto* poIdent = new QGroupBox(m_poContent);
    auto* poIdentGrid = new QGridLayout(poIdent);
    m_poSwEdit = createIdentField(poIdent);
    poIdentGrid->addWidget(new QLabel(tr("SW"), poIdent), 0, 0);
    poIdentGrid->addWidget(m_poSwEdit, 0, 1);
    // Read-only, so never scrolled: the identification (up to 30 bytes) takes the whole width under its name.
    m_poIdentEdit = createIdentField(poIdent);
    poIdentGrid->addWidget(new QLabel(tr("Ident"), poIdent), 1, 0, 1, 2);
    poIdentGrid->addWidget(m_poIdentEdit, 2, 0, 1, 2);
    poIdentGrid->setColumnStretch(1, 1);
    poLeft->addWidget(poIdent);

    // Has to come after all fields exist, because it calls onData5Received() directly, which
    // writes to the identification field.
    connectSources();
    m_oTimer.setInterval(1000);
    connect(&m_oTimer, &QTimer::timeout, this, &CNoxSensorPage::onTimer);
    m_oTimer.start();
}

CNoxSensorPage::~CNoxSensorPage()
{
    m_oTimer.stop();
}

// The dashes stay until the first data arrive, and onData1Received() uses the same text for a
// missing sensor.
QLCDNumber* CNoxSensorPage::createLcd(QWidget* a_poParent, int a_iDigits, int a_iHeight)
{
    auto* poLcd = new QLCDNumber(a_iDigits, a_poParent);
    poLcd->setFixedHeight(a_iHeight);
    poLcd->setMinimumWidth(14 * a_iDigits);
    poLcd->setSegmentStyle(QLCDNumber::Flat);
    poLcd->display(QStringLiteral("---"));
    return poLcd;
}

QLineEdit* CNoxSensorPage::createIdentField(QWidget* a_poParent)
{
    auto* poEdit = new QLineEdit(a_poParent);
    poEdit->setReadOnly(true);
    poEdit->setAlignment(Qt::AlignCenter);
    poEdit->setPlaceholderText(QStringLiteral("..."));
    return poEdit;
}

void CNoxSensorPage::connectSources()
{
    // The readings follow the task's signal and not a receive signal of Data1, because the task's
    // record also tells whether the sensor is present. A sensor that falls silent is thus noticed
    // as well.
    connect(CNOxTask::getInstance(), &CNOxTask::evNOxChanged, this, &CNoxSensorPage::onData1Received,
            Qt::QueuedConnection);
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    // Without a sensor only the task connection above remains. The pointers are set together, so
    // this test also covers Data3 and Data4 below.
    if (!tSensor.m_poData2)
        return;
    connect(tSensor.m_poData2, &NJ1939User::CNOxData2PGN::ev_DataReceived, this, &CNoxSensorPage::onData2Received,
            Qt::QueuedConnection);
    connect(tSensor.m_poData3, &NJ1939User::CNOxData3PGN::ev_DataReceived, this, &CNoxSensorPage::onData3Received,
            Qt::QueuedConnection);
    connect(tSensor.m_poData4, &NJ1939User::CNOxData4PGN::ev_DataReceived, this, &CNoxSensorPage::onData4Received,
            Qt::QueuedConnection);
    // Data4 is requested once when the page opens, unlike Data2 and Data3, which onTimer() keeps
    // requesting. The identification is neither requested nor connected here; the field shows what
    // the Data5 object already holds.
    tSensor.m_poData4->request();
    onData5Received();
}

// Sends one request per timeout, Data2 on even ticks and Data3 on odd ones. With the interval of
// 1000 ms each of them is asked for every two seconds.
void CNoxSensorPage::onTimer()
{
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    if (tSensor.m_poData2) {
        if (m_u16Tick % 2 == 0)
            tSensor.m_poData2->request();
        else
            tSensor.m_poData3->request();
    }
    ++m_u16Tick;
}

// Joins two sources: the values and the NOx and O₂ status come from the task's record, the failure
// modes and the heater, power and diagnosis states straight from the Data1 object.
void CNoxSensorPage::onData1Received()
{
    const TNoxEngineData d = CNOxTask::getInstance()->getEngineData(m_iEngine);
    if (d.m_bNOxSensorPresent) {
        m_poNoxLcd->display(d.m_dNOx);
        m_poO2Lcd->display(d.m_dO2);
        // Removes the violet that an earlier loss of the sensor left on these two fields.
        m_poNoxStatus->setStyleSheet(QString());
        m_poO2Status->setStyleSheet(QString());
        m_poNoxStatus->setValue(d.m_u8NOxStatus);
        m_poO2Status->setValue(d.m_u8O2Status);
        const TSensorObjects tSensor = sensorOf(m_iEngine);
        // The index selects the part of the sensor: 0 is the power, 1 the heater, 2 NOx and 3 O₂.
        if (const NJ1939User::CNOxData1PGN* poData = tSensor.m_poData1) {
            m_poNoxFailure->setValue(poData->getFailureMode(2));
            m_poO2Failure->setValue(poData->getFailureMode(3));
            m_poHeaterMode->setValue(poData->getHeaterMode());
            m_poHeaterStatus->setValue(poData->getStatus(1));
            m_poHeaterFailure->setValue(poData->getFailureMode(1));
            m_poPowerStatus->setValue(poData->getStatus(0));
            m_poDiagnosis->setValue(poData->getSelfDiagnosisStatus());
        }
        return;
    }
    m_poNoxLcd->display(QStringLiteral("---"));
    m_poO2Lcd->display(QStringLiteral("---"));
    const QString oDisconnect = tr("Disconnect");
    // Dark text on the violet by night as by day.
    const QString oViolet = QStringLiteral("background-color: #ff00ff; color: black;");
    // Only the two status fields announce the loss, in words and colour. The other state fields
    // below fall back to dots so that no old state stays readable, while the correction values,
    // factors and identification keep their last content.
    for (CStatus* poStatus : {m_poNoxStatus, m_poO2Status}) {
        poStatus->setText(oDisconnect);
        poStatus->setStyleSheet(oViolet);
    }
    for (CStatus* poStatus : {m_poNoxFailure, m_poO2Failure, m_poHeaterMode, m_poHeaterStatus, m_poHeaterFailure,
                              m_poPowerStatus, m_poDiagnosis})
        poStatus->setText(QStringLiteral("..."));
}

void CNoxSensorPage::onData2Received()
{
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    if (!tSensor.m_poData2)
        return;
    m_poHeaterRatioLcd->display(tSensor.m_poData2->getHeaterRatio());
    m_poNoxGainLcd->display(tSensor.m_poData2->getNOxGain());
    // display() is overloaded for int, double and text; the casts pick the overload explicitly.
    m_poNoxOffsetLcd->display(double(tSensor.m_poData2->getNOxOffset()));
    m_poSensorHoursLcd->display(double(tSensor.m_poData2->getOperatingHours()));
}

void CNoxSensorPage::onData3Received()
{
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    if (!tSensor.m_poData3)
        return;
    m_poFactor1Lcd->display(tSensor.m_poData3->getO2PressureGain());
    m_poFactor2Lcd->display(tSensor.m_poData3->getNOxPressureGain());
    m_poNo2GainLcd->display(tSensor.m_poData3->getAlphaLambda());
    m_poNh3GainLcd->display(tSensor.m_poData3->getAlphaNOx());
    m_poSelfDiagnosisLcd->display(int(tSensor.m_poData3->getRawValue5()));
}

// Without a receive object the field gets an empty text and so shows its placeholder.
void CNoxSensorPage::onData4Received()
{
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    m_poSwEdit->setText(tSensor.m_poData4 ? tSensor.m_poData4->getField(-1) : QString());
}

void CNoxSensorPage::onData5Received()
{
    const TSensorObjects tSensor = sensorOf(m_iEngine);
    if (!tSensor.m_poData5) {
        m_poIdentEdit->clear();
        return;
    }
    // Asterisks separate the parts of the identification. Empty parts are dropped, so several
    // asterisks in a row leave one space: "A*B**C" becomes "A B C".
    const QStringList oParts = tSensor.m_poData5->getField(-1).split(QLatin1Char('*'), Qt::SkipEmptyParts);
    m_poIdentEdit->setText(oParts.join(QLatin1Char(' ')));
}

} // namespace NNOX
