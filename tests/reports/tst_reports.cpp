// The configuration and the service report of a panel with a device of every class: an ignition controller, a
// knock controller, a temperature scanner and an I/O module simulated on the virtual bus, the other classes only
// configured, counters switched on and two NOx engines. Each report is written as a PDF through printPdf and read
// back with pdftotext; texts with markup characters must come out as text.
#include "devicesfixture.h"
#include "simiomodules.h"
#include "simknock.h"
#include "simryx3.h"
#include "simvarnotek.h"

#include "common/base/logfile.h"
#include "communication/devicemanager.h"
#include "config/model/arrangementhandler.h"
#include "config/model/processhandler.h"
#include "config/reportreadings.h"
#include "config/reportsources.h"
#include "config/systemconfigpdfprinter.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"
#include "eventloopprobe.h"
#include "filecases.h"
#include "filemodes.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;
using NConfig::CDeviceInfo;
using NConfig::CSystemConfigPdfPrinter;
using NConfig::CSystemConfiguration;

namespace {

// The raw texts carry tags, ampersands and quotes, so an unescaped copy in the document differs
// from an escaped one, and the PDF shows them unchanged only if the escaping was right.
const QString g_oENGINE = QStringLiteral("<i>Engine & \"1\"</i>");
const QString g_oCOUNTER = QStringLiteral("Pump <1> & co");
// This text already contains an entity: escaped once more it stands as "&amp;amp;" in the
// document, and the PDF must print "&amp;" literally, not a bare ampersand.
const QString g_oMODULE = QStringLiteral("<b>IO&amp;Co</b>");
const QString g_oEVENT = QStringLiteral("<script>alert('x') & more</script>");
const QString g_oUPDATE = QStringLiteral("2026-05-01T10:00:00Z quillorin_<4.2>&1.tar.bz2");

// The node numbers reappear as literals in the expected texts, such as "Varnotek20 30" or "CiA401
// (40)", so a changed number has to be changed there too.
enum ENode : TUint8 { eRYX = 10, eGENERIC = 15, eBRISOL = 20, eVARNOTEK = 30, eIO = 40 };

// Gives the printer fixed answers in place of the panel's own. The two engines differ in name,
// serial number, mode and layout, which lets the tests count rows that are printed for one of them
// only.
class CSources : public NConfig::IReportSources
{
public:
    QDateTime getBootTime() override { return QDateTime(QDate(2026, 5, 17), QTime(7, 30), Qt::UTC); }
    QString getCounterSourceText(int a_iSource) override { return QStringLiteral("Source %1").arg(a_iSource); }
    int getNoxEngineCount() override { return 2; }
    NConfig::TReportNoxEngine getNoxEngine(int a_iEngine) override
    {
        NConfig::TReportNoxEngine r;
        r.m_oName = a_iEngine == 0 ? g_oENGINE : QStringLiteral("Second");
        r.m_oSerialNumber = QStringLiteral("SN-%1").arg(a_iEngine);
        // Mode 5 prints a mode limit and mode 0 does not; further down, layout 1 leaves out the
        // second temperature and layout 0 keeps it. Each of these rows therefore appears once in
        // the configuration report.
        r.m_iMode = a_iEngine == 0 ? 5 : 0;
        // 42.25 is exact in binary, so the expected "42.3 %" also fixes how the half is rounded to
        // one decimal.
        r.m_fModeLimit = 42.25f;
        r.m_fK = 0.2f;
        r.m_fKNO2 = 0.8f;
        r.m_u16NOxLimit = 600;
        r.m_u16NOxWarning = 400;
        r.m_u16TimeWarning = 350;
        r.m_u16TimeLimit = 400;
        r.m_iTempLayout = a_iEngine == 0 ? 1 : 0;
        // The four temperature limits all differ, so a row printed with its neighbour's value
        // fails the comparison.
        r.m_u16Temp1Max = 501;
        r.m_u16Temp1Min = 251;
        r.m_u16Temp2Max = 591;
        r.m_u16Temp2Min = 252;
        r.m_i16DeltaMin = -21;
        r.m_i16DeltaMax = 22;
        r.m_u16WorkTempLimit = 300;
        r.m_oModeText = a_iEngine == 0 ? QStringLiteral("Load-Box") : QStringLiteral("Off");
        r.m_oLayoutText = QStringLiteral("Layout %1").arg(r.m_iTempLayout);
        r.m_oWorkTempModeName = QStringLiteral("Off");
        r.m_oWorkTempModeText = QStringLiteral("Off");
        return r;
    }
};

// Builds an attached device from the fixture's description. Logging is off unless asked for; only
// the CiA401 entry asks, which is why its row alone reads "active" in the logging column.
CDeviceInfo device(NConfig::eDeviceType a_eType, TUint16 a_u16Node, bool a_bLogging = false)
{
    CDeviceInfo oDevice = deviceInfo(a_eType, a_u16Node);
    oDevice.m_bLogging = a_bLogging;
    return oDevice;
}

// The text of a PDF in content order, white space folded into single blanks.
QString pdfText(const QString& a_oFile)
{
    QProcess oProcess;
    oProcess.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 a_oFile, QStringLiteral("-")});
    // A tool that is missing, hangs for a minute or fails gives a null string, which the report
    // tests catch with their check for an empty text.
    if (!oProcess.waitForFinished(60000) || oProcess.exitCode() != 0)
        return QString();
    QString oText = QString::fromUtf8(oProcess.readAllStandardOutput());
    // The PDF font sets "fi", "ff" and "fl" as ligatures.
    oText.replace(QChar(0xFB00), "ff").replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
    oText.replace(QChar(0xFB03), "ffi").replace(QChar(0xFB04), "ffl");
    // With line breaks folded, one expected string can span several table cells, such as "Type
    // Node ID Logging Connection".
    return oText.simplified();
}

} // namespace

// All tests share one simulated panel, one configuration and one event log, set up once. A test
// that silences a device or replaces a file therefore has to put it back before the next one runs.
class CTestReports : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of declaration, and a slot ending in _data fills the
    // table for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void configurationReport();
    void serviceReport();
    void serviceReportTakesAGivenAddress();
    void serviceReportOfSilentDevicesKeepsTheScreen();
    void markupStaysText();
    void reportHeads();
    void devicesInTypeThenNodeOrder();
    void settingsRows_data();
    void settingsRows();
    void eventListTakesTheNewest_data();
    void eventListTakesTheNewest();
    void storedFileCases_data();
    void storedFileCases();

private:
    QString print(bool a_bService, const QString* a_poIpInfo = nullptr);
    // What the devices tell the service report, read as the display settings page reads it.
    NConfig::TReportReadings readDevices();
    CSystemConfiguration* config() const { return CSystemConfiguration::instance(); }

    // A fixed time for the whole run. The platform code holds a bare pointer to it, so
    // cleanupTestCase() takes that pointer back before this member is destroyed; the same goes for
    // the report sources below.
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2026, 5, 17), QTime(9, 41))};
    CSources m_oSources;
    std::unique_ptr<CPanelBus> m_poBus;
    // Both models belong to the bus simulation and are only borrowed here: the pointers end with
    // m_poBus.
    NSimCanOpen::CSimRyx3* m_poRyx = nullptr;
    NSimCanOpen::CSimKnock* m_poKnock = nullptr;
};

// Builds the panel in steps that depend on each other: clock and sources first, then the bus with
// its substitute tools and files, then the simulated nodes, and last the configuration the reports
// print.
void CTestReports::initTestCase()
{
    NPlatform::setCurrentClock(&m_oClock);
    CSystemConfigPdfPrinter::setSources(&m_oSources);
    CNode::setTimeScale(0.02);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    const CTestRoot& roRoot = m_poBus->root();
    QVERIFY(roRoot.addTool(QStringLiteral("/sbin/ip"), "echo '2: eth0: <UP>'\necho '    inet 192.168.7.42/24 brd x'\n"));
    // The version here is what both reports must show as "Board Support Package 4.2.1".
    QVERIFY(roRoot.writeFile(QStringLiteral("/etc/os-release"), "NAME=Panel\nVERSION_ID=4.2.1\n"));
    // The line with markup characters stands between two plain ones, so the test also sees that
    // the lines around it survive.
    QVERIFY(roRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/update.log"),
                             ("2026-04-01T09:00:00Z first.tar.bz2\n" + g_oUPDATE + "\n2026-05-02T11:00:00Z third.tar.bz2\n")
                                 .toUtf8()));

    // The models are added, and later changed, inside with(). Only the two controllers that a test
    // silences are kept as pointers.
    m_poBus->sim().with([&] {
        m_poRyx = &m_poBus->sim().addModel<NSimCanOpen::CSimRyx3>(eRYX);
        m_poKnock = &m_poBus->sim().addModel<NSimCanOpen::CSimKnock>(eBRISOL);
        m_poBus->sim().addModel<NSimCanOpen::CSimVarnotek>(eVARNOTEK);
        // The last argument is the name the module reports over the bus; it must come back as
        // "Device Name" in both reports.
        m_poBus->sim().addModel<NSimIo::CSimCiA401>(eIO, 1, 1, 2, 0, g_oMODULE.toUtf8());
    });
    // The spy exists before the first device is added, so an early signal is not missed.
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    for (const CDeviceInfo& roDevice :
         {device(NConfig::eDeviceType_RYX3, eRYX), device(NConfig::eDeviceType_Brisol16, eBRISOL),
          device(NConfig::eDeviceType_Varnotek20, eVARNOTEK), device(NConfig::eDeviceType_CiA401, eIO)})
        QCOMPARE(int(poManager->addCANopenDevice(roDevice, 1)), 0);
    // Four devices were added and each has to come up. Without this wait the rows expected to end
    // in "verified" would depend on timing.
    QTRY_VERIFY_WITH_TIMEOUT(oUp.count() >= 4, 60000);

    // Every class once; the generic device has no simulated node.
    config()->m_oAttachedDevices = {device(NConfig::eDeviceType_CiA401, eIO, true),
                                    device(NConfig::eDeviceType_Varnotek20, eVARNOTEK),
                                    device(NConfig::eDeviceType_NOx, 0),
                                    device(NConfig::eDeviceType_Brisol16, eBRISOL),
                                    device(NConfig::eDeviceType_RYX3, eRYX),
                                    device(NConfig::eDeviceType_Generic, eGENERIC),
                                    device(NConfig::eDeviceType_HourCounter, 0)};
    config()->m_oHourCounter.m_bEnable = true;
    NCounter::TCounterConfig oCounter;
    oCounter.m_oName = g_oCOUNTER;
    oCounter.m_eSource = 3;
    oCounter.m_bAlarm = true;
    // One second short of two hours: 7199 s must print as 1, so the report drops the started hour
    // and does not round. The second counter's 36000 s print as 10.
    oCounter.m_uLimit = 2 * 3600 - 1;
    NCounter::TCounterConfig oSecond;
    oSecond.m_oName = QStringLiteral("Second counter");
    oSecond.m_uLimit = 10 * 3600;
    config()->m_oHourCounter.m_oCounters = {oCounter, oSecond};
    // The value 3 stands for 250 kbits/s, which the service report shows for both buses.
    config()->m_eBaudRate = 3;
    config()->m_eJ1939BaudRate = 3;
    config()->m_bAccessControl = false;
    // Gives the event table a known entry; the device type and the 66 must come out as "HMI 66"
    // before the message.
    NCommon::NLog::CLogFile::instance()->Log(g_oEVENT, NConfig::eDeviceType_HMI, 66);
}

// Withdraws the pointers to this object's members. The bus goes while the clock is still
// installed.
void CTestReports::cleanupTestCase()
{
    CSystemConfigPdfPrinter::setSources(nullptr);
    m_poBus.reset();
    NPlatform::setCurrentClock(nullptr);
}

// Prints one report to a file and returns its text, or a null string if printing or reading back
// fails. With no address given, the service report has to find it through the "ip" tool.
QString CTestReports::print(bool a_bService, const QString* a_poIpInfo)
{
    const QString oFile = m_poBus->root().path(QStringLiteral("/media/sda1/")) + (a_bService ? "Service1.pdf" : "Config_1.pdf");
    QDir().mkpath(QFileInfo(oFile).absolutePath());
    // Removes the file of an earlier call; otherwise a print that wrote nothing could pass with
    // the old text.
    QFile::remove(oFile);
    // Only the service report takes device readings; the configuration report gets a null pointer
    // instead.
    const NConfig::TReportReadings oReadings = a_bService ? readDevices() : NConfig::TReportReadings();
    if (!config()->printPdf(oFile, a_bService, a_poIpInfo, a_bService ? &oReadings : nullptr))
        return QString();
    return pdfText(oFile);
}

// Turns the asynchronous query into a plain call: the callback copies the readings into a local
// and sets a flag, and the event loop runs until the flag is seen.
NConfig::TReportReadings CTestReports::readDevices()
{
    NConfig::TReportReadings oReadings;
    bool bRead = false;
    QObject oContext;
    NConfig::askReportReadings(&oContext, *config(), [&](const NConfig::TReportReadings& a_roReadings) {
        oReadings = a_roReadings;
        bRead = true;
    });
    // QTRY_VERIFY leaves its function with a plain return, which does not compile where a value is
    // returned. The lambda takes that return; after a time-out the test is marked failed and the
    // empty readings are handed back.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(bRead, 10000); }();
    return oReadings;
}

// Devices whose process data go on but which answer no transfer: the report's device reads run beside the GUI
// thread, so neither asking them nor writing the report waits for a transfer (summed over every wait, against
// the 600 ms of each unanswered read); the report then says what could not be read instead of showing values.
void CTestReports::serviceReportOfSilentDevicesKeepsTheScreen()
{
    m_poBus->sim().with([&] {
        m_poRyx->setSdoSilent(true);
        m_poKnock->setSdoSilent(true);
    });
    QObject oContext;
    bool bRead = false;
    NConfig::TReportReadings oReadings;
    // Times the request alone. The answer arrives through the event loop, so the flag is waited
    // for only after the measurement.
    const double dAskMs = NBench::waitedMs([&] {
        NConfig::askReportReadings(&oContext, *config(), [&](const NConfig::TReportReadings& a_roReadings) {
            oReadings = a_roReadings;
            bRead = true;
        });
    });
    QVERIFY2(dAskMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dAskMs)));
    QTRY_VERIFY_WITH_TIMEOUT(bRead, 10000);
    // A device that did not answer still has an entry, marked as not read. That lets the report
    // name the missing information instead of leaving the device out.
    QVERIFY(oReadings.m_oIgnition.contains(eRYX) && !oReadings.m_oIgnition[eRYX].m_bIdentified);
    QVERIFY(oReadings.m_oKnock.contains(eBRISOL) && !oReadings.m_oKnock[eBRISOL].read);
    // The board's identity comes from a tool the panel runs beside the GUI thread, waiting for it 50 ms at most a
    // call: read first, so that what is timed below is the report's own waiting.
    QTRY_VERIFY_WITH_TIMEOUT(NBench::waitedMs([] {
                                 QString oSerial;
                                 QStringList oIds;
                                 NConfig::CProcessHandler::getHWSerialNumber(oSerial);
                                 NConfig::CProcessHandler::getVendorIds(oIds);
                             }) < NBench::g_dMAX_WAIT_MS / 10,
                             10000);
    QString oHtml;
    const QString oAddress = QStringLiteral("inet 10.9.8.7/8");
    const double dWriteMs = NBench::waitedMs([&] {
        // The printer is used directly rather than through print(), so the measured time contains
        // neither the PDF output nor pdftotext.
        CSystemConfigPdfPrinter oPrinter(QLocale::c());
        oPrinter.setIpInfo(oAddress);
        oPrinter.setReadings(oReadings);
        oPrinter.createService(*config(), 300);
        oHtml = oPrinter.getHtml();
    });
    // The devices answer again before the remaining checks, because a failing QVERIFY returns at
    // once and would leave them silent for the following tests.
    m_poBus->sim().with([&] {
        m_poRyx->setSdoSilent(false);
        m_poKnock->setSdoSilent(false);
    });
    QVERIFY2(dWriteMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dWriteMs)));
    QVERIFY(oHtml.contains("No information available due to missing initial connection."));
    QVERIFY(oHtml.contains("No device information available: the device did not answer."));
    // Neither a raw transfer error nor the label of an unread value may stand beside the two
    // messages.
    QVERIFY(!oHtml.contains("SDO-Error"));
    QVERIFY(!oHtml.contains("Operating Hours"));
}

void CTestReports::configurationReport()
{
    const QString oText = print(false);
    QVERIFY(!oText.isEmpty());
    const QString oProduct = NConfig::CArrangementHandler::instance().getProductName();
    // Each entry is looked up on its own, so the list proves that a text is present, not where it
    // stands. A row is written as its cells in sequence, which ties a value to its label.
    const QStringList oExpected = {
        oProduct,
        "Display Configuration", "Software Version", "Node ID", "Bit Rate 250 kbits/s", "Board Support Package 4.2.1",
        "Miscellaneous", "Language Code", "Temperature Unit °C", "Screensaver off", "Screensaver Timeout [min]",
        "Popups active", "Access Control inactive",
        "Devices", "Type Node ID Logging Connection",
        "HourCounter 0 inactive inactive", "Generic 15 inactive inactive", "RYX3 10 inactive verified",
        "Brisol16 20 inactive verified", "Varnotek20 30 inactive verified", "NOx 0 inactive inactive",
        "CiA401 40 active verified",
        "Brisol Information", "Trip Normal", "Warning Output", "Error Output", "Mapping",
        "Varnotek Information (30)", "Number of Channels", "Number of Groups", "Groups", "Channels",
        "ID Name Tag Sensor Lo Limit Hi Limit Alarm Limit Output", " -20.0", "120.0", "240.0",
        "CiA401 (40)", "Device Name : " + g_oMODULE, "Digital Inputs Function", "Analog Inputs Function",
        "Hour Counter", "Enabled yes", "No. Name Source Alarm Limit", "1 " + g_oCOUNTER + " Source 3 active 1",
        "2 Second counter Source 0 off 10",
        "NOx - 1", "Name " + g_oENGINE, "Serial Number SN-0", "Mode Load-Box", "Mode Limit 42.3 %", "K 0.200",
        "KNO₂ 0.800", "NOₓ Limit 600 mg/Nm³", "NOₓ Warning 400 mg/Nm³", "Time Warning 350 h", "Time Limit 400 h",
        "Work Temperature Mode Off", "Work Temperature Limit 300 °C", "Layout Layout 1", "Temperature 1 max. 501 °C",
        "Temperature 1 min. 251 °C",
        "NOx - 2", "Mode Off", "Temperature 2 max. 591 °C", "Min. Δ-Temperature -21 °C", "Max. Δ-Temperature 22 °C"};
    for (const QString& roPart : oExpected)
        QVERIFY2(oText.contains(roPart), qPrintable(roPart + " missing in: " + oText));
    // Engine 1 (layout 1) has no second temperature, engine 2 (mode 0) no mode limit; the service texts stay out.
    QCOMPARE(oText.count("Temperature 2 max."), 1);
    QCOMPARE(oText.count("Mode Limit"), 1);
    // These two sections belong to the service report, where the next test expects them.
    QVERIFY(!oText.contains("RYX Information"));
    QVERIFY(!oText.contains("Events"));
}

void CTestReports::serviceReport()
{
    const QString oText = print(true);
    QVERIFY(!oText.isEmpty());
    const QString oProduct = NConfig::CArrangementHandler::instance().getProductName();
    // The service report words many rows differently: "Enabled Yes" for "Enabled yes", "Log" for
    // "Logging", "Temperature 1 max" without the full stop. The two lists therefore cannot be
    // merged.
    const QStringList oExpected = {
        oProduct + " Service", "Printed : ", "Last Boot : ",
        "Display Configuration", "CANopen Node ID", "CANopen Bit Rate 250 kbits/s", "J1939 Node ID",
        "J1939 Bit Rate 250 kbits/s", "Board Support Package 4.2.1",
        "Update List", "2026-04-01T09:00:00Z first.tar.bz2", g_oUPDATE, "2026-05-02T11:00:00Z third.tar.bz2",
        "Miscellaneous", "Night Mode", "Access Control inactive", "Screensaver off",
        "System", "Memory:", "Total [MiB]", "Used [%]", "RAM", "IP : inet 192.168.7.42/24 brd x",
        "Hour Counter", "Enabled Yes", "No. Name Source Alarm Limit", "1 " + g_oCOUNTER + " Source 3 active 1",
        "NOx - 1", "Name " + g_oENGINE, "Mode Limit 42.3 %", "Scale min", "Normal Operation Off",
        "Normal Temperature 300 °C", "Temperature 1 max 501 °C", "NOx - 2", "Min Δ-Temperature -21 °C",
        "Devices", "Type Node ID Log Connection", "RYX3 10 inactive verified", "CiA401 40 active verified",
        "RYX Information", "Device ID", "Operating Hours", "Arrangement Number", "Bootloader Version", "Node ID 10",
        "Controller Board", "Output Board", "Hardware Version",
        "Brisol Information", "Configuration", "Trip Normal", "Firmware Version", "Type DUREM16", "Node ID 20",
        "Varnotek (30)", "Number of Channels 20", "off -20.000000 120.000000 240.000000",
        "CiA401 (40)", "Device Name : " + g_oMODULE, "Digital Inputs Function",
        "Events", "Time Device Name ID Message", "HMI 66 " + g_oEVENT};
    for (const QString& roPart : oExpected)
        QVERIFY2(oText.contains(roPart), qPrintable(roPart + " missing in: " + oText));
    // The hours come from the simulated controller, so only their form is checked: at least two
    // digits of hours, then minutes and seconds, directly followed by the next label.
    QVERIFY(oText.contains(QRegularExpression("Operating Hours \\d{2,}:\\d\\d:\\d\\d Arrangement Number")));
    // The service report calls this row "Normal Operation"; the other wording belongs to the
    // configuration report.
    QVERIFY(!oText.contains("Work Temperature Mode"));
}

// The page asks "ip" beside the GUI thread and hands its answer over; the printer then runs no "ip" of its own.
void CTestReports::serviceReportTakesAGivenAddress()
{
    // This address differs from the one the substitute "ip" prints, so the two checks show which
    // source was used.
    const QString oAddress = QStringLiteral("inet 10.9.8.7/8");
    const QString oText = print(true, &oAddress);
    QVERIFY(oText.contains("IP : inet 10.9.8.7/8"));
    QVERIFY(!oText.contains("192.168.7.42"));
}

// Texts from settings, devices, files and the event log are data: escaped in the document, literal in the PDF.
void CTestReports::markupStaysText()
{
    for (bool bService : {false, true}) {
        CSystemConfigPdfPrinter oPrinter(QLocale::c());
        if (bService)
            oPrinter.createService(*config(), 300);
        else
            oPrinter.createConfiguration(*config());
        const QString oHtml = oPrinter.getHtml();
        for (const QString& roRaw : {g_oENGINE, g_oCOUNTER, g_oMODULE, g_oEVENT, g_oUPDATE}) {
            // The event log and the update list are printed in the service report only, so their
            // texts cannot be required in the other one.
            if (!bService && (roRaw == g_oEVENT || roRaw == g_oUPDATE))
                continue;
            QVERIFY2(!oHtml.contains(roRaw), qPrintable(roRaw));
            // Two escapings are accepted, since a quote is harmless between tags: toHtmlEscaped()
            // gives "&quot;1&quot;", the chain leaves the quotes as they are. The chain has to
            // replace "&" first, or the "&" of a fresh "&lt;" would be escaped again.
            QVERIFY2(oHtml.contains(roRaw.toHtmlEscaped()) || oHtml.contains(QString(roRaw).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")),
                     qPrintable(roRaw));
        }
        QVERIFY(!oHtml.contains("<script"));
        QVERIFY(!oHtml.contains("<i>Engine"));
    }
}

// The configuration report: the logo in the level 2 heading on the left, the product name on the right; the
// service report: the product name and "Service" as that heading, the logo on the right.
void CTestReports::reportHeads()
{
    const NConfig::CArrangementHandler& roArrangement = NConfig::CArrangementHandler::instance();
    // With an empty path the expected image tag could still match, and the test would prove
    // nothing about the logo.
    QVERIFY(!roArrangement.getDayLogo().isEmpty());
    const QString oLogo = QStringLiteral("<img src=%1 width=\"150\"/>").arg(roArrangement.getDayLogo());
    const QString oProduct = roArrangement.getProductName().toHtmlEscaped();
    const QString oHead = QStringLiteral("<table cellpadding=0 width=100%><tr><td valign=top><h2>%1</h2></td>"
                                         "<td align=right valign=top>%2</td></tr></table>");
    for (bool bService : {false, true}) {
        CSystemConfigPdfPrinter oPrinter(QLocale::c());
        if (bService)
            oPrinter.createService(NConfig::TSystemConfigData(), 0);
        else
            oPrinter.createConfiguration(NConfig::TSystemConfigData());
        const QString oHtml = oPrinter.getHtml();
        // The layout is the same for both reports; only what fills the left heading and the right
        // cell is exchanged.
        const QString oExpected = bService ? oHead.arg(oProduct + QStringLiteral(" Service"), oLogo)
                                           : oHead.arg(oLogo, oProduct);
        QVERIFY2(oHtml.contains(oExpected), qPrintable(oHtml.left(400)));
        QVERIFY(!oHtml.contains(QStringLiteral("<h1>")));
    }
}

void CTestReports::devicesInTypeThenNodeOrder()
{
    NConfig::TSystemConfigData oData;
    // The node numbers run against the types: Brisol16 has type 14 but node 30, Varnotek20 has
    // type 16 with nodes 12 and 5. Sorting by node alone would give 5, 12, 30; the expected order
    // is 30, 5, 12.
    oData.m_oAttachedDevices = {device(NConfig::eDeviceType_Varnotek20, 12), device(NConfig::eDeviceType_Brisol16, 30),
                                device(NConfig::eDeviceType_Varnotek20, 5)};
    QList<QPair<int, int>> oOrder;
    for (const CDeviceInfo& roDevice : CSystemConfigPdfPrinter::sortedDevices(oData))
        oOrder << qMakePair(int(roDevice.m_eType), int(roDevice.m_u16NodeId));
    QCOMPARE(oOrder, (QList<QPair<int, int>>{{14, 30}, {16, 5}, {16, 12}}));
}

void CTestReports::settingsRows_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("saver");
    QTest::addColumn<bool>("access");
    QTest::addColumn<bool>("counters");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The label cell of a table row. Followed directly by "</tr>" it shows that the row ends
    // without a value cell, as expected for a temperature unit of 2.
    const QString oRow = QStringLiteral("<td bgcolor=\"#ffffff\" align=\"left\" width=45%>%1</td>");
    // Both engines are expected although the configuration is a default one, because they come
    // from the report sources. With the counters disabled the table header "No." must be missing.
    QTest::newRow("configuration, unknown bit rate, no unit")
        << false << 0 << 2 << 3 << false << false
        << QStringList{"width=7%>??? kbits/s</td>", oRow.arg("Temperature Unit") + "</tr>",
                       "Conway's Game of Life", "<font color=\"#ff0000\">inactive</font>", "Enabled</td><td bgcolor=\"#ffffff\" align=\"left\">no<",
                       "NOx - 1", "NOx - 2"}
        << QStringList{"<th bgcolor=\"#a0a0a4\" align=\"left\">No.</th>", "°F"};
    // The good case: known bit rate, unit and access control leave no warning colour and no
    // widened cell anywhere in the document.
    QTest::newRow("configuration, 250 kbit/s, Fahrenheit")
        << false << 3 << 1 << 7 << true << true
        << QStringList{">250 kbits/s</td>", ">°F</td>", ">off</td>", ">active</td>", "No.</th>"}
        << QStringList{"width=7%", "#ff0000"};
    // The service report prints the bit rate 7 as the bare number, names the same screensaver
    // without "Conway" and marks "inactive" in a darker red than the configuration report.
    QTest::newRow("service, bit rate 7, access off")
        << true << 7 << 0 << 3 << false << true
        << QStringList{"align=\"left\">7</td>", ">Game of Life<", "<font color=\"#800000\">inactive</font>", ">Yes<",
                       "No.</th>"}
        << QStringList{"Conway", "#ff0000\">inactive"};
}

// Rows of the settings tables that depend on a single value.
void CTestReports::settingsRows()
{
    QFETCH(bool, service);
    QFETCH(int, baudRate);
    QFETCH(int, scale);
    QFETCH(int, saver);
    QFETCH(bool, access);
    QFETCH(bool, counters);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Everything the row does not set keeps its default, so a difference in the document comes
    // from the five values below.
    NConfig::TSystemConfigData oData;
    oData.m_eBaudRate = baudRate;
    oData.m_eTemperatureScale = scale;
    oData.m_eScreensaverMode = saver;
    oData.m_bAccessControl = access;
    oData.m_oHourCounter.m_bEnable = counters;
    CSystemConfigPdfPrinter oPrinter(QLocale::c());
    if (service)
        oPrinter.createService(oData, 0);
    else
        oPrinter.createConfiguration(oData);
    const QString oHtml = oPrinter.getHtml();
    for (const QString& roPart : present)
        QVERIFY2(oHtml.contains(roPart), qPrintable(roPart));
    for (const QString& roPart : absent)
        QVERIFY2(!oHtml.contains(roPart), qPrintable(roPart));
    QVERIFY(oPrinter.isClosed());
}

void CTestReports::eventListTakesTheNewest_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("first");
    // A negative first index counts from the end of the log, because the number of entries is not
    // known when the table is filled.
    QTest::newRow("more than the maximum") << 3 << -3;
    QTest::newRow("all") << 100000 << 0;
}

// The event table lists the entries from count - maximum up to the newest, or all when fewer.
void CTestReports::eventListTakesTheNewest()
{
    QFETCH(int, maximum);
    QFETCH(int, first);
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    const int iCount = poLog->count();
    // With fewer than three entries the index of the first row, count - 3, would be negative.
    QVERIFY(iCount >= 3);
    const int iFirst = first < 0 ? iCount + first : first;
    CSystemConfigPdfPrinter oPrinter(QLocale::c());
    oPrinter.createService(*config(), maximum);
    const QString oHtml = oPrinter.getHtml();
    // Cuts off the tables before the event list, whose rows would be counted as well. The count
    // also relies on no table following it.
    const QString oEvents = oHtml.mid(oHtml.indexOf("Events"));
    // One row is the header. With 10 entries and a maximum of 3 the list starts at 7, so 1 + 10 -
    // 7 gives 4 rows.
    QCOMPARE(oEvents.count("<tr>"), 1 + iCount - iFirst);
}

void CTestReports::storedFileCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fileCase");
    // Crosses both files with every case, and the row name carries both, so a failure tells which
    // file and which case it was.
    for (const char* pcFile : {"/etc/os-release", "/usr/local/share/quillorin/update.log"}) {
        for (const QString& oCase : NFileCases::names())
            QTest::newRow(qPrintable(QString("%1: %2").arg(pcFile, oCase))) << QString(pcFile) << oCase;
    }
}

// The board-support version and the update list in place of which something else stands: the report is made at
// once (a FIFO does not hold it), a huge update log gives its newest lines only, a huge os-release no version.
void CTestReports::storedFileCases()
{
    QFETCH(QString, file);
    QFETCH(QString, fileCase);
    // Cases that depend on file permissions mean nothing to a process that may ignore them. The
    // object stays alive until the end of the test, and the skip comes before anything is
    // replaced.
    const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
    if (!oModes.holds())
        QSKIP("the capabilities that pass over file modes cannot be dropped here");
    const CTestRoot& roRoot = m_poBus->root();
    const QString oReal = roRoot.path(file);
    // Keeps the content from before the case, to be written back for the next row.
    const QByteArray oOld = roRoot.readFile(file);
    const bool bUpdates = file.endsWith("update.log");
    QByteArray oGood = oOld;
    if (bUpdates && fileCase == "oversize") {
        // a first line to be left out, then lines enough to pass the bound
        oGood = "2020-01-01T00:00:00Z oldest.tar.bz2\n";
        // Fills the log to 300 KiB, past the 256 KiB handed to place(). The number padded to six
        // digits makes each line distinct, so the newest one can be recognised in the report.
        for (int i = 0; oGood.size() < 300 * 1024; ++i)
            oGood += QStringLiteral("2026-04-01T09:00:00Z package%1.tar.bz2\n").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
    }
    QVERIFY(NFileCases::place(oReal, fileCase, oGood, bUpdates ? 256 * 1024 : 64 * 1024));

    // Set up after the case is in place and asked after the report: release() tells whether a
    // reader was held by a FIFO.
    CFifoRelease oRelease(oReal);
    CSystemConfigPdfPrinter oPrinter(QLocale::c());
    oPrinter.createService(*config(), 300);
    const bool bWaited = oRelease.release();
    const QString oHtml = oPrinter.getHtml();
    // unlink() removes a file, link or FIFO but fails on a directory, which the second call
    // clears. The old content returns before the checks on the report, so a failure there does not
    // spoil the next row.
    QVERIFY(::unlink(QFile::encodeName(oReal).constData()) == 0 || QDir(oReal).removeRecursively());
    QVERIFY(roRoot.writeFile(file, oOld));
    QVERIFY2(!bWaited, "the report waited on a FIFO");

    // An empty or cut file still counts as an update list, and an oversize one does for the update
    // log only. In the other cases the heading must be missing.
    const bool bReadable = fileCase == "empty" || fileCase == "cut" || (bUpdates && fileCase == "oversize");
    if (bUpdates) {
        QCOMPARE(oHtml.contains("Update List"), bReadable);
        if (fileCase == "oversize") {
            QVERIFY(!oHtml.contains("oldest.tar.bz2"));
            // Finds the last line: the search starts at the character before the final line break.
            // In "a\nbc\n" it finds the break at 1, and the right 5 - 1 - 1 = 3 characters,
            // trimmed, are "bc".
            QVERIFY(oHtml.contains(QString::fromUtf8(oGood.right(oGood.size() - oGood.lastIndexOf('\n', -2) - 1).trimmed())));
        }
    } else {
        // No case may yield the version, not even the cut or the empty file. The update list is
        // intact here, but its "<4.2>&1" does not contain "4.2.1".
        QVERIFY(!oHtml.contains("4.2.1"));
    }
}

QTEST_MAIN(CTestReports)
#include "tst_reports.moc"
