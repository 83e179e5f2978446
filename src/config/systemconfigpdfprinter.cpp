/*
 * Builds two HTML documents from the system configuration: a translated configuration print by
 * createConfiguration and a plain English report by createService. Both print general tables, then
 * walk the attached devices in sorted order and choose a section by device class. Most sections
 * are shared, with a flag that selects the form. Values that need a device transfer come from
 * m_oReadings, and boot time and NOx engines from the installed sources, so both have to be in
 * place before the call. Output is appended step by step, so the begin and end calls of tables and
 * rows must stay paired.
 */
#include "systemconfigpdfprinter.h"

#include "common/base/deviceid.h"
#include "common/base/deviceinfo.h"
#include "common/base/logfile.h"
#include "communication/CANopen/brisol/brisolcommunicationhandler.h"
#include "communication/CANopen/io/profile401.h"
#include "communication/CANopen/ryx/iryxcommunicationhandler.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "communication/devicemanager.h"
#include "config/model/arrangementhandler.h"
#include "config/model/processhandler.h"
#include "config/model/systemconfigdata.h"
#include "config/reportsources.h"
#include "config/systemconfiguration.h"
#include "core/services/dispatcher.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "ryx/data/formatting.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace NConfig {

namespace {

// Shared by all printers and not owned here: the installed object has to live as long as reports
// are made, or be replaced by null first.
IReportSources* g_poSources = nullptr;

const QString g_oUPDATE_LOG = QStringLiteral("/usr/local/share/quillorin/update.log");
// One short line per installed package: the newest 256 KiB hold thousands of them. An older part is left out, so
// a huge file takes neither the memory nor the print.
constexpr qint64 g_iMAX_UPDATE_LOG_BYTES = 256 * 1024;

// The update log's lines, oldest first; false when it is missing or not a file that can be read.
bool readUpdateLog(QStringList& a_roLines)
{
    const QString oPath = NPlatform::path(g_oUPDATE_LOG);
    QFile oFile;
    const NPlatform::CStoredFile::EResult eOpen =
        NPlatform::CStoredFile::open(oPath, oFile, std::numeric_limits<qint64>::max());
    if (eOpen != NPlatform::CStoredFile::Ok) {
        // A missing log is passed over quietly, while other failures leave a warning. Both return
        // false, and the caller then drops the whole section.
        if (eOpen != NPlatform::CStoredFile::Missing)
            qWarning() << "CSystemConfigPdfPrinter" << oPath << NPlatform::CStoredFile::describe(eOpen);
        return false;
    }
    // A file of 300 KiB is read from offset 44 KiB to its end. A file of exactly 256 KiB is read
    // whole and keeps its first line.
    const bool bCut = oFile.size() > g_iMAX_UPDATE_LOG_BYTES;
    if (bCut && !oFile.seek(oFile.size() - g_iMAX_UPDATE_LOG_BYTES))
        return false;
    // If the tail holds no line break, indexOf gives -1, the removal below takes 0 bytes and the
    // text stays as it is.
    QByteArray oData = oFile.read(g_iMAX_UPDATE_LOG_BYTES);
    if (bCut)
        oData.remove(0, oData.indexOf('\n') + 1); // the first line was most likely cut by the bound
    QTextStream oStream(&oData, QIODevice::ReadOnly);
    while (!oStream.atEnd())
        a_roLines.append(oStream.readLine());
    return true;
}
// Shared by the label tables and their label cells, so that the columns of successive tables
// match.
constexpr double g_dLABEL_WIDTH = 45.0;
constexpr int g_iLOGO_WIDTH = 150;
constexpr int g_iALIGN_LEFT = 0;
constexpr int g_iALIGN_RIGHT = 1;
constexpr int g_iALIGN_CENTER = 2;

// Device classes that have a section.
constexpr int g_iCLASS_IGNITION = 3;
constexpr int g_iCLASS_KNOCK = 4;
constexpr int g_iCLASS_SCANNER = 5;
constexpr int g_iCLASS_IO = 7;

const QColor g_oWHITE(Qt::white);
const QColor g_oHEAD(Qt::gray);
const QColor g_oALTERNATE(Qt::lightGray);

QString bitRateText(int a_iIndex, bool a_bNumberWhenUnknown)
{
    switch (a_iIndex) {
    case 2:
        return QStringLiteral("500 kbits/s");
    case 3:
        return QStringLiteral("250 kbits/s");
    case 4:
        return QStringLiteral("125 kbits/s");
    case 5:
        return QStringLiteral("100 kbits/s");
    default:
        return a_bNumberWhenUnknown ? QString::number(a_iIndex) : QStringLiteral("??? kbits/s");
    }
}

// Whatever is not 0 comes out as °F, so the callers test for 0 or 1 first.
QString temperatureUnit(int a_iScale)
{
    return a_iScale == 0 ? QStringLiteral("°C") : QStringLiteral("°F");
}

// Keeps the part after the last slash: "Europe/Berlin" gives "Berlin", and a name without a slash,
// such as "UTC", stays whole.
QString zoneCity()
{
    return CProcessHandler::getTimeZone().section(QLatin1Char('/'), -1);
}

QStringList vendorIds()
{
    QStringList oIds;
    CProcessHandler::getVendorIds(oIds);
    // Callers read positions 0 and 1 without a test. Filling up with empty texts keeps those
    // accesses in range when fewer ids were read.
    while (oIds.size() < 2)
        oIds << QString();
    return oIds;
}

QString hwSerialNumber()
{
    QString oSerial;
    CProcessHandler::getHWSerialNumber(oSerial);
    return oSerial;
}

QString bspVersion()
{
    QString oVersion;
    CProcessHandler::getBspVersion(oVersion);
    return oVersion;
}

QString softwareVersion()
{
    return singlton_SystemConfig ? singlton_SystemConfig->m_oVersion : QString();
}

// Gives null without a device manager or outside 1 to 127, so callers have to test the result. The
// range test also keeps the cast exact: node 257 would otherwise be looked up as node 1.
NCommunication::NCANopen::IManagedCanDevice* deviceOf(TInt a_iNodeId)
{
    if (!singlton_Device_Manager || a_iNodeId < 1 || a_iNodeId > 127)
        return nullptr;
    return singlton_Device_Manager->getDevice(static_cast<TUint8>(a_iNodeId));
}

// A fixed-width text field of the identification record: up to the first NUL or the field's end.
template <std::size_t N>
QString fieldText(const char (&a_acField)[N])
{
    // A completely filled field has no terminator, and the bound N keeps the scan inside it. N is
    // deduced from the array, so a plain pointer cannot be passed.
    return QString::fromLatin1(a_acField, static_cast<int>(qstrnlen(a_acField, N)));
}

} // namespace

CSystemConfigPdfPrinter::CSystemConfigPdfPrinter(const QLocale& a_oLocale) : NUtilities::CHtmlGenerator(a_oLocale)
{
}

CSystemConfigPdfPrinter::~CSystemConfigPdfPrinter() = default;

// Applies to all printers at once. Null takes the sources away again, and the reports then leave
// out what depends on them.
void CSystemConfigPdfPrinter::setSources(IReportSources* a_poSources)
{
    g_poSources = a_poSources;
}

// The texts reach tr through a variable, which the translation tool cannot follow, so callers mark
// the literals with QT_TR_NOOP. The service form decodes UTF-8 because labels such as "KNO₂" are
// not plain ASCII.
QString CSystemConfigPdfPrinter::text(const char* a_pcText, bool a_bService) const
{
    return a_bService ? QString::fromUtf8(a_pcText) : tr(a_pcText);
}

// Sorts a copy, first by type and then by node id, so the configuration keeps its own order. Type
// 3 node 5, type 2 node 9 and type 3 node 1 come out as 2/9, 3/1, 3/5. The table and the sections
// below it both use this order.
QList<CDeviceInfo> CSystemConfigPdfPrinter::sortedDevices(const TSystemConfigData& a_roData)
{
    QList<CDeviceInfo> oDevices = a_roData.m_oAttachedDevices;
    std::stable_sort(oDevices.begin(), oDevices.end(), [](const CDeviceInfo& a_roLeft, const CDeviceInfo& a_roRight) {
        if (a_roLeft.m_eType != a_roRight.m_eType)
            return a_roLeft.m_eType < a_roRight.m_eType;
        return a_roLeft.m_u16NodeId < a_roRight.m_u16NodeId;
    });
    return oDevices;
}

void CSystemConfigPdfPrinter::beginLabelTable()
{
    beginTable(0, 100.0, g_dLABEL_WIDTH);
}

// Writes a complete row, so it belongs between beginLabelTable and endTable and must not be called
// inside an open row.
void CSystemConfigPdfPrinter::labelRow(const QString& a_oLabel, const QString& a_oValue, const QColor& a_oValueColor)
{
    beginRow(g_oWHITE);
    addCell(a_oLabel, g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    addCell(a_oValue, g_iALIGN_LEFT, a_oValueColor, 0, 1, 1);
    endRow();
}

// Both texts go into the page as HTML, so callers have to escape plain text beforehand. The
// two-argument form of arg fills both places in one pass; a "%2" inside the left text is therefore
// not taken for a placeholder.
void CSystemConfigPdfPrinter::addHead(const QString& a_oLeftHtml, const QString& a_oRightHtml)
{
    m_oBody += QStringLiteral("<table cellpadding=0 width=100%><tr><td valign=top><h2>%1</h2></td>"
                              "<td align=right valign=top>%2</td></tr></table>")
                   .arg(a_oLeftHtml, a_oRightHtml);
}

namespace {
// The hardware variant's logo as an image element, empty when the variant has none.
QString logoHtml(const CArrangementHandler& a_roArrangement)
{
    const QString oLogo = a_roArrangement.getDayLogo();
    return oLogo.isEmpty() ? QString()
                           : QStringLiteral("<img src=%1 width=\"%2\"/>").arg(oLogo.toHtmlEscaped()).arg(g_iLOGO_WIDTH);
}
} // namespace

// The head has the logo on the left and the product name on the right, the reverse of the service
// report. Fixed labels go through tr, so the print follows the language of the user interface.
void CSystemConfigPdfPrinter::createConfiguration(const TSystemConfigData& a_roData)
{
    const QDateTime oNow = NPlatform::currentClock().currentDateTime();
    const CArrangementHandler& roArrangement = CArrangementHandler::instance();
    addHead(logoHtml(roArrangement), roArrangement.getProductName().toHtmlEscaped());
    beginSmallPrint();
    // Local time in the application's default locale; the service report prints UTC in the system
    // locale instead.
    addParagraph(QLocale().toString(oNow, QLocale::LongFormat));

    addHeading(3u, tr("Display Configuration"));
    beginLabelTable();
    labelRow(tr("Display ID"), hwSerialNumber());
    // Position 0 is the arrangement number and position 1 the serial number; both forms rely on
    // that order.
    const QStringList oIds = vendorIds();
    labelRow(tr("Arrangement Number"), oIds.at(0));
    labelRow(tr("Serial Number"), oIds.at(1));
    labelRow(tr("Board Support Package"), bspVersion());
    labelRow(tr("Software Version"), softwareVersion());
    labelRow(tr("Node ID"), QString::number(a_roData.m_uNodeId));
    // The range 2 to 5 tested for the cell width below repeats the cases of bitRateText. A new
    // case there needs the same change here.
    const QString oBitRate = bitRateText(a_roData.m_eBaudRate, false);
    beginRow(g_oWHITE);
    addCell(tr("Bit Rate"), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    // An unknown bit rate has always been printed in a narrow cell.
    addCell(oBitRate, g_iALIGN_LEFT, QColor(), a_roData.m_eBaudRate >= 2 && a_roData.m_eBaudRate <= 5 ? 0 : 7, 1, 1);
    endRow();
    endTable();

    addHeading(3u, tr("Miscellaneous"));
    beginLabelTable();
    labelRow(tr("Language Code"), QString::number(a_roData.m_u16CountryCode));
    beginRow(g_oWHITE);
    addCell(tr("Temperature Unit"), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    // With another scale value the row closes with its label alone, because temperatureUnit would
    // call it °F.
    if (a_roData.m_eTemperatureScale == 0 || a_roData.m_eTemperatureScale == 1)
        addCell(temperatureUnit(a_roData.m_eTemperatureScale), g_iALIGN_LEFT, QColor(), 0, 1, 1);
    endRow();
    labelRow(tr("Time Zone"), zoneCity());
    QString oSaver;
    switch (a_roData.m_eScreensaverMode) {
    case 1:
        oSaver = tr("Power Save");
        break;
    case 2:
        oSaver = tr("Slide Show");
        break;
    case 3:
        oSaver = QStringLiteral("Conway's Game of Life");
        break;
    default:
        oSaver = tr("off");
        break;
    }
    labelRow(tr("Screensaver"), oSaver);
    labelRow(tr("Screensaver Timeout [min]"), QString::number(a_roData.m_uScreensaverTimeOut));
    labelRow(tr("Popups"), a_roData.m_bPopUps ? tr("active") : tr("inactive"));
    // A switched-off access control is printed in red to stand out from the other rows.
    labelRow(tr("Access Control"), a_roData.m_bAccessControl ? tr("active") : tr("inactive"),
             a_roData.m_bAccessControl ? QColor() : QColor(Qt::red));
    endTable();

    addHeading(3u, tr("Devices"));
    deviceTable(a_roData, false);
    // The sections follow in the order of the table above. Ignition devices are listed there but
    // get no section in this form. The two line breaks come after the switch, so a device without
    // a section leaves a gap as well.
    for (const CDeviceInfo& roDevice : sortedDevices(a_roData)) {
        switch (roDevice.getClass()) {
        case g_iCLASS_KNOCK:
            Brisol(roDevice.m_u16NodeId);
            break;
        case g_iCLASS_SCANNER:
            VarnotekConfig(roDevice.m_u16NodeId);
            break;
        case g_iCLASS_IO:
            Profile401(roDevice.m_u16NodeId);
            break;
        default:
            break;
        }
        addLineBreak();
        addLineBreak();
    }

    counterTable(a_roData, false);

    // The index counts from 0, and the section heading adds one for the reader.
    if (g_poSources)
        for (int i = 0; i < g_poSources->getNoxEngineCount(); ++i)
            NOxConfig(i, g_poSources->getNoxEngine(i));
    // Closes the block that beginSmallPrint opened after the head; everything between is in small
    // print.
    endSmallPrint();
}

// Supplies the address text for a following createService, which otherwise asks the process
// handler while it builds the report. The separate flag lets an empty text count as supplied.
void CSystemConfigPdfPrinter::setIpInfo(const QString& a_oIpInfo)
{
    m_bIpInfoSet = true;
    m_oIpInfo = a_oIpInfo;
}

// Fixed texts bypass tr, and the shared sections run with the service flag set, so the wording
// does not follow the user's language. a_iEvents limits how many of the newest log entries are
// printed at the end.
void CSystemConfigPdfPrinter::createService(const TSystemConfigData& a_roData, int a_iEvents)
{
    const QDateTime oNow = NPlatform::currentClock().currentDateTime().toUTC();
    // Without sources the time is a default QDateTime, which is invalid. The test below then
    // prints "---", as it does for an invalid time from the sources.
    const QDateTime oBoot = g_poSources ? g_poSources->getBootTime().toUTC() : QDateTime();
    const CArrangementHandler& roArrangement = CArrangementHandler::instance();
    addHead((roArrangement.getProductName() + QStringLiteral(" Service")).toHtmlEscaped(), logoHtml(roArrangement));
    beginSmallPrint();
    const QLocale oSystem = QLocale::system();
    addParagraph(QStringLiteral("Printed   : %1 UTC").arg(oSystem.toString(oNow, QLocale::ShortFormat)));
    addParagraph(QStringLiteral("Last Boot : %1 UTC")
                     .arg(oBoot.isValid() ? oSystem.toString(oBoot, QLocale::ShortFormat) : QStringLiteral("---")));

    addHeading(3u, QStringLiteral("Display Configuration"));
    beginLabelTable();
    addRow(QStringLiteral("Display ID"), hwSerialNumber(), g_oWHITE);
    const QStringList oIds = vendorIds();
    addRow(QStringLiteral("Arrangement Number"), oIds.at(0), g_oWHITE);
    addRow(QStringLiteral("Serial Number"), oIds.at(1), g_oWHITE);
    addRow(QStringLiteral("Board Support Package"), bspVersion(), g_oWHITE);
    addRow(QStringLiteral("Software Version"), softwareVersion(), g_oWHITE);
    addRow(QStringLiteral("CANopen Node ID"), QString::number(a_roData.m_uNodeId), g_oWHITE);
    addRow(QStringLiteral("CANopen Bit Rate"), bitRateText(a_roData.m_eBaudRate, true), g_oWHITE);
    addRow(QStringLiteral("J1939 Node ID"), static_cast<uint>(a_roData.m_uJ1939NodeId), QString());
    addRow(QStringLiteral("J1939 Bit Rate"), bitRateText(a_roData.m_eJ1939BaudRate, true), g_oWHITE);
    // The row appears while demo mode is on; otherwise it is left out rather than printed as
    // inactive.
    if (singlton_SystemConfig && singlton_SystemConfig->isDemoMode())
        addRow(QStringLiteral("Demo Mode is"), QStringLiteral("active"), QColor(185, 70, 70));
    endTable();

    QStringList oUpdates;
    // The heading is written after a successful read, so a panel without the log gets no empty
    // section title.
    if (readUpdateLog(oUpdates)) {
        addHeading(3u, QStringLiteral("Update List"));
        beginTable(0, 100.0, g_dLABEL_WIDTH);
        for (int i = 0; i < oUpdates.size(); ++i) {
            // Rows 0, 2, 4 are white and the ones between are shaded.
            beginRow(i % 2 == 0 ? g_oWHITE : g_oALTERNATE);
            addCell(oUpdates.at(i), g_iALIGN_LEFT);
            endRow();
        }
        endTable();
    }

    addHeading(3u, QStringLiteral("Miscellaneous"));
    beginLabelTable();
    addRow(QStringLiteral("Language Code"), QString::number(a_roData.m_u16CountryCode), g_oWHITE);
    addRow(QStringLiteral("Time Zone"), zoneCity(), g_oWHITE);
    beginRow(g_oWHITE);
    addCell(QStringLiteral("Temperature Unit"), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    // As in the configuration print, an unknown scale leaves the row with its label alone.
    if (a_roData.m_eTemperatureScale == 0 || a_roData.m_eTemperatureScale == 1)
        addCell(temperatureUnit(a_roData.m_eTemperatureScale), g_iALIGN_LEFT, QColor(), 0, 1, 1);
    endRow();
    QString oSaver = QStringLiteral("off");
    if (a_roData.m_eScreensaverMode == 2)
        oSaver = QStringLiteral("Slide Show");
    else if (a_roData.m_eScreensaverMode == 3)
        oSaver = QStringLiteral("Game of Life");
    else if (a_roData.m_eScreensaverMode == 1)
        oSaver = QStringLiteral("Power Save");
    addRow(QStringLiteral("Screensaver"), oSaver, g_oWHITE);
    addRow(QStringLiteral("Screensaver Timeout [min]"), QString::number(a_roData.m_uScreensaverTimeOut), g_oWHITE);
    addRow(QStringLiteral("Popups"), a_roData.m_bPopUps ? QStringLiteral("active") : QStringLiteral("inactive"),
           g_oWHITE);
    addRow(QStringLiteral("Night Mode"), a_roData.m_bNightMode ? QStringLiteral("active") : QStringLiteral("inactive"),
           g_oWHITE);
    // Uses labelRow because the value cell needs a text colour of its own; the third argument of
    // the addRow calls around it is the row's background.
    labelRow(QStringLiteral("Access Control"),
             a_roData.m_bAccessControl ? QStringLiteral("active") : QStringLiteral("inactive"),
             a_roData.m_bAccessControl ? QColor() : QColor(Qt::darkRed));
    endTable();

    qDebug() << "createService";

    addHeading(3u, QStringLiteral("System"));
    addParagraph(QStringLiteral("Memory:"));
    beginTable(0, 50.0, g_dLABEL_WIDTH);
    beginRow(g_oHEAD);
    addCell(QString(), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    addCell(QStringLiteral("Total [MiB]"), g_iALIGN_LEFT);
    addCell(QStringLiteral("Used  [MiB]"), g_iALIGN_LEFT);
    addCell(QStringLiteral("Used [%]"), g_iALIGN_LEFT);
    endRow();
    for (const TMemoryInfo& roMemory : CProcessHandler::getMemoryInfo()) {
        beginRow(g_oWHITE);
        addCell(roMemory.m_oName, g_iALIGN_LEFT);
        // The amounts come in KiB and are printed in whole MiB with the rest dropped: 2048 gives
        // 2, 2047 gives 1.
        addCell(static_cast<uint>(roMemory.m_uiTotal / 1024), QColor(), 0);
        addCell(static_cast<uint>(roMemory.m_uiUsed / 1024), QColor(), 0);
        // A volume that reports no size has no share.
        if (roMemory.m_uiTotal == 0) {
            addCell(QStringLiteral("---"), QColor(), g_iALIGN_RIGHT);
        } else {
            // The division yields tenths of a percent, and adding 5 before dividing by 10 rounds
            // to the nearest percent: 1999 of 3000 gives 666, then 671, then 67. The product needs
            // 64 bits: 8 GiB are 8388608 KiB, and a thousand times that no longer fits into 32.
            const quint64 u64Share = (quint64(roMemory.m_uiUsed) * 1000u / roMemory.m_uiTotal + 5u) / 10u;
            addCell(static_cast<uint>(u64Share), QColor(), 0);
        }
        endRow();
    }
    endTable();
    // A text given through setIpInfo wins, even an empty one.
    addParagraph(QStringLiteral("IP : %1").arg(m_bIpInfoSet ? m_oIpInfo : CProcessHandler::getIpInfo()));

    ServiceCounter(a_roData);
    if (g_poSources)
        for (int i = 0; i < g_poSources->getNoxEngineCount(); ++i)
            ServiceNOx(i, g_poSources->getNoxEngine(i));

    addHeading(3u, QStringLiteral("Devices"));
    deviceTable(a_roData, true);
    // The same order as in the table above. This form also has a section for ignition devices,
    // filled from the readings collected beforehand.
    for (const CDeviceInfo& roDevice : sortedDevices(a_roData)) {
        switch (roDevice.getClass()) {
        case g_iCLASS_IGNITION:
            ServiceRyx(roDevice.m_u16NodeId);
            break;
        case g_iCLASS_KNOCK:
            ServiceBrisol(roDevice.m_u16NodeId);
            break;
        case g_iCLASS_SCANNER:
            ServiceVarnotek(roDevice.m_u16NodeId);
            break;
        case g_iCLASS_IO:
            ServiceProfile401(roDevice.m_u16NodeId);
            break;
        default:
            break;
        }
        addLineBreak();
        addLineBreak();
    }

    addHeading(3u, QStringLiteral("Events"));
    beginTable(0, 100.0, g_dLABEL_WIDTH);
    beginRow(g_oHEAD);
    for (const char* pcHead : {"Time", "Device Name", "ID", "Message"})
        addHeaderCell(QString::fromLatin1(pcHead), g_iALIGN_LEFT, 1, 0, 1);
    endRow();
    // The event log is appended to in the GUI thread (queued from the others), so count and entries agree here.
    if (const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance()) {
        const int iCount = poLog->count();
        const int iMax = qMax(0, a_iEvents);
        // Starts so that the newest entries remain: with 500 entries and a limit of 100 the loop
        // runs from 400 to 499, with 30 entries from 0. A limit of zero or less prints the header
        // row alone.
        for (int i = iCount > iMax ? iCount - iMax : 0; i < iCount; ++i) {
            const NCommon::NLog::CLogFileItem& roItem = poLog->at(i);
            // The shading follows the index in the log and not the row on the page, so the first
            // printed row may be either colour.
            beginRow(i % 2 == 1 ? g_oALTERNATE : g_oWHITE);
            addCell(roItem.getTimeString(), g_iALIGN_LEFT);
            addCell(roItem.getDeviceName(), g_iALIGN_LEFT);
            addCell(roItem.getNodeIdString(), g_iALIGN_LEFT);
            addCell(roItem.m_oText, g_iALIGN_LEFT);
            endRow();
        }
    }
    endTable();
    endSmallPrint();
}

void CSystemConfigPdfPrinter::deviceTable(const TSystemConfigData& a_roData, bool a_bService)
{
    beginLabelTable();
    beginRow(g_oWHITE);
    // QT_TR_NOOP just marks a literal for the translation tool; the lookup happens in text().
    // "Log" is left unmarked because it appears in the service form, which is not translated.
    for (const char* pcHead : {QT_TR_NOOP("Type"), QT_TR_NOOP("Node ID"), a_bService ? "Log" : QT_TR_NOOP("Logging"),
                               QT_TR_NOOP("Connection")})
        addHeaderCell(text(pcHead, a_bService), g_iALIGN_LEFT, 1, 0, 1);
    endRow();
    for (const CDeviceInfo& roDevice : sortedDevices(a_roData)) {
        beginRow(g_oWHITE);
        addCell(roDevice.getName(), g_iALIGN_LEFT);
        addCell(QString::number(roDevice.m_u16NodeId), g_iALIGN_LEFT);
        addCell(text(roDevice.m_bLogging ? QT_TR_NOOP("active") : QT_TR_NOOP("inactive"), a_bService), g_iALIGN_LEFT);
        const NCommunication::NCANopen::IManagedCanDevice* poDevice = deviceOf(roDevice.m_u16NodeId);
        // The null test has to come first, since the later branches ask the device for its state.
        // State 4 and above prints "verified", 3 "connected" and anything lower "failed". A node
        // without a device object prints "inactive", which is not the same as a failed one.
        if (!poDevice)
            addCell(text(QT_TR_NOOP("inactive"), a_bService), QColor(Qt::blue), g_iALIGN_LEFT);
        else if (poDevice->getState() > 3)
            addCell(text(QT_TR_NOOP("verified"), a_bService), QColor(Qt::darkGreen), g_iALIGN_LEFT);
        else if (poDevice->getState() == 3)
            addCell(text(QT_TR_NOOP("connected"), a_bService), QColor(Qt::darkYellow), g_iALIGN_LEFT);
        else
            addCell(text(QT_TR_NOOP("failed"), a_bService), QColor(Qt::red), g_iALIGN_LEFT);
        endRow();
    }
    endTable();
}

void CSystemConfigPdfPrinter::ServiceCounter(const TSystemConfigData& a_roData)
{
    counterTable(a_roData, true);
}

// Serves both forms. With the counter switched off, the table ends after the "Enabled" line, even
// if counters are configured.
void CSystemConfigPdfPrinter::counterTable(const TSystemConfigData& a_roData, bool a_bService)
{
    const NCounter::TCounterSetup& roSetup = a_roData.m_oHourCounter;
    addHeading(3u, text(QT_TR_NOOP("Hour Counter"), a_bService));
    beginTable(0, 50.0, g_dLABEL_WIDTH);
    beginRow(g_oWHITE);
    addCell(text(QT_TR_NOOP("Enabled"), a_bService), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
    addCell(a_bService ? (roSetup.m_bEnable ? QStringLiteral("Yes") : QStringLiteral("No"))
                       : (roSetup.m_bEnable ? tr("yes") : tr("no")),
            g_iALIGN_LEFT);
    endRow();
    endTable();
    if (roSetup.m_bEnable) {
        beginTable(0, 100.0, g_dLABEL_WIDTH);
        beginRow(g_oHEAD);
        for (const char* pcHead :
             {QT_TR_NOOP("No."), QT_TR_NOOP("Name"), QT_TR_NOOP("Source"), QT_TR_NOOP("Alarm"), QT_TR_NOOP("Limit")})
            addHeaderCell(text(pcHead, a_bService), g_iALIGN_LEFT, 1, 0, 1);
        endRow();
        // Counts from 1 because it is printed as the row number; it also drives the shading, with
        // odd rows in white.
        int k = 1;
        for (const NCounter::TCounterConfig& roCounter : roSetup.m_oCounters) {
            beginRow(k % 2 == 1 ? g_oWHITE : g_oALTERNATE);
            addCell(QString::number(k), g_iALIGN_LEFT, QColor(), 55.0, 1, 1);
            addCell(roCounter.m_oName, g_iALIGN_LEFT);
            // The names belong to the sources. Without them the bare source number is printed, so
            // the column is not left empty.
            addCell(g_poSources ? g_poSources->getCounterSourceText(roCounter.m_eSource)
                                : QString::number(roCounter.m_eSource),
                    g_iALIGN_LEFT);
            addCell(text(roCounter.m_bAlarm ? QT_TR_NOOP("active") : QT_TR_NOOP("off"), a_bService), g_iALIGN_LEFT);
            // The limit is held in seconds and printed in whole hours with the rest dropped: 9000
            // gives 2.
            addCell(QString::number(roCounter.m_uLimit / 3600u), g_iALIGN_LEFT);
            endRow();
            ++k;
        }
        endTable();
    }
    // This form puts further sections directly after the table and adds the gap here; the
    // configuration print does without it.
    if (a_bService) {
        addLineBreak();
        addLineBreak();
    }
}

void CSystemConfigPdfPrinter::NOxConfig(int a_iEngine, const TReportNoxEngine& a_roConfig)
{
    noxSection(a_iEngine, a_roConfig, false);
}

void CSystemConfigPdfPrinter::ServiceNOx(int a_iEngine, const TReportNoxEngine& a_roConfig)
{
    noxSection(a_iEngine, a_roConfig, true);
}

void CSystemConfigPdfPrinter::noxSection(int a_iEngine, const TReportNoxEngine& a_roConfig, bool a_bService)
{
    const TReportNoxEngine& c = a_roConfig;
    const bool s = a_bService;
    // The engine index starts at 0 and the heading at 1, so engine 0 is printed as "NOx - 1".
    addHeading(3u, QStringLiteral("NOx - ") + QString::number(a_iEngine + 1));
    beginLabelTable();
    addRow(text(QT_TR_NOOP("Name"), s), c.m_oName, g_oWHITE);
    addRow(text(QT_TR_NOOP("Serial Number"), s), c.m_oSerialNumber, g_oWHITE);
    addRow(text(QT_TR_NOOP("Mode"), s), c.m_oModeText, g_oWHITE);
    // Modes 0, 1 and 7 have no limit or scale to print. For the others the unit follows the mode:
    // 2 is °C and 3 and 4 are mbar, both without decimals, while 5 and 6 keep the preset percent
    // with one decimal. The order of the tests matters, because mode 2 would also pass the "<= 4"
    // test.
    if (c.m_iMode >= 2 && c.m_iMode <= 6) {
        QString oUnit = QStringLiteral("%");
        int iDecimals = 1;
        if (c.m_iMode == 2) {
            oUnit = QStringLiteral("°C");
            iDecimals = 0;
        } else if (c.m_iMode <= 4) {
            oUnit = QStringLiteral("mbar");
            iDecimals = 0;
        }
        addRow(text(QT_TR_NOOP("Mode Limit"), s), oUnit, iDecimals, c.m_fModeLimit);
        // The two forms word this label differently. text() takes one string for both, so such
        // labels choose between the literal and tr themselves.
        addRow(s ? QStringLiteral("Scale min") : tr("Scale min."), oUnit, iDecimals, c.m_fScaleMin);
        addRow(s ? QStringLiteral("Scale max") : tr("Scale max."), oUnit, iDecimals, c.m_fScaleMax);
    }
    addRow(text(QT_TR_NOOP("K"), s), QString(), 3, c.m_fK);
    addRow(text(QT_TR_NOOP("KNO₂"), s), QString(), 3, c.m_fKNO2);
    const QString oMg = QStringLiteral("mg/Nm³");
    addRow(text(QT_TR_NOOP("NOₓ Limit"), s), uint(c.m_u16NOxLimit), oMg);
    addRow(text(QT_TR_NOOP("NOₓ Warning"), s), uint(c.m_u16NOxWarning), oMg);
    addRow(text(QT_TR_NOOP("Time Warning"), s), uint(c.m_u16TimeWarning), QStringLiteral("h"));
    addRow(text(QT_TR_NOOP("Time Limit"), s), uint(c.m_u16TimeLimit), QStringLiteral("h"));
    const QString oDegrees = QStringLiteral("°C");
    // The service form prints the untranslated mode name under its own labels; the temperature in
    // the second row is the same value in both forms.
    if (s) {
        addRow(QStringLiteral("Normal Operation"), c.m_oWorkTempModeName, g_oWHITE);
        addRow(QStringLiteral("Normal Temperature"), uint(c.m_u16WorkTempLimit), oDegrees);
    } else {
        addRow(tr("Work Temperature Mode"), c.m_oWorkTempModeText, g_oWHITE);
        addRow(tr("Work Temperature Limit"), uint(c.m_u16WorkTempLimit), oDegrees);
    }
    addRow(text(QT_TR_NOOP("Layout"), s), c.m_oLayoutText, g_oWHITE);
    // Layout 0 prints both temperatures and the differences, layout 1 the first temperature,
    // layout 2 both temperatures without the differences. For any other value the three tests fail
    // and no limits appear.
    if (c.m_iTempLayout >= 0 && c.m_iTempLayout <= 2) {
        addRow(s ? QStringLiteral("Temperature 1 max") : tr("Temperature 1 max."), uint(c.m_u16Temp1Max), oDegrees);
        addRow(s ? QStringLiteral("Temperature 1 min") : tr("Temperature 1 min."), uint(c.m_u16Temp1Min), oDegrees);
    }
    if (c.m_iTempLayout == 0 || c.m_iTempLayout == 2) {
        addRow(s ? QStringLiteral("Temperature 2 max") : tr("Temperature 2 max."), uint(c.m_u16Temp2Max), oDegrees);
        addRow(s ? QStringLiteral("Temperature 2 min") : tr("Temperature 2 min."), uint(c.m_u16Temp2Min), oDegrees);
    }
    // The differences are signed and have to go through the int overload: as an unsigned number,
    // -5 would print as 4294967295 minus 4.
    if (c.m_iTempLayout == 0) {
        addRow(s ? QStringLiteral("Min Δ-Temperature") : tr("Min. Δ-Temperature"), int(c.m_i16DeltaMin), oDegrees);
        addRow(s ? QStringLiteral("Max Δ-Temperature") : tr("Max. Δ-Temperature"), int(c.m_i16DeltaMax), oDegrees);
    }
    endTable();
    addLineBreak();
    addLineBreak();
}

// Callers print their heading first and return right after this call. The device then still shows
// up in the report, with a red note in place of its tables.
void CSystemConfigPdfPrinter::missingDevice(TInt a_iNodeId, bool a_bService)
{
    addText(a_bService ? QStringLiteral("Node %1: the device is not available.").arg(a_iNodeId)
                       : tr("Node %1: the device is not available.").arg(a_iNodeId),
            QColor(Qt::red));
    addLineBreak();
}

void CSystemConfigPdfPrinter::Brisol(TInt a_iNodeId)
{
    brisolSection(a_iNodeId, false);
}

void CSystemConfigPdfPrinter::ServiceBrisol(TInt a_iNodeId)
{
    brisolSection(a_iNodeId, true);
}

// Runs in two parts: the settings held by the handler are printed in both forms, the device data
// from the transfer only in the service form.
void CSystemConfigPdfPrinter::brisolSection(TInt a_iNodeId, bool a_bService)
{
    using NCommunication::NCANopen::CBrisolCommunicationHandler;
    const bool s = a_bService;
    addHeading(3u, text(QT_TR_NOOP("Brisol Information"), s));
    // The cast gives null for an absent device as well as for one of another kind, so both end in
    // the same note.
    auto* poHandler = qobject_cast<CBrisolCommunicationHandler*>(deviceOf(a_iNodeId));
    if (!poHandler) {
        missingDevice(a_iNodeId, s);
        return;
    }
    if (s)
        addHeading(4u, QStringLiteral("Configuration"));
    beginLabelTable();
    labelRow(s ? QStringLiteral("Trip ") : tr("Trip"),
             text(poHandler->isTripInversion() ? QT_TR_NOOP("Invers") : QT_TR_NOOP("Normal"), s));
    labelRow(text(QT_TR_NOOP("Warning Output"), s),
             text(poHandler->isWarningOutput() ? QT_TR_NOOP("Set") : QT_TR_NOOP("Non"), s));
    labelRow(text(QT_TR_NOOP("Error Output"), s),
             text(poHandler->isErrorOutput() ? QT_TR_NOOP("Set") : QT_TR_NOOP("Non"), s));
    // The sensor order is printed as one text, so 1, 3, 2 becomes "1-3-2".
    QStringList oOrder;
    for (int iSensor : poHandler->getSensorOrder())
        oOrder << QString::number(iSensor);
    labelRow(text(QT_TR_NOOP("Mapping"), s), oOrder.join(QLatin1Char('-')));
    endTable();
    // The configuration print ends here. What follows relies on readings that are collected for
    // the service report.
    if (!s)
        return;
    // The same limit as in askReportReadings, which sends no request to a controller in state 2 or
    // lower. The test comes before the lookup so that the reader learns of the missing connection
    // and not of a missing answer.
    if (poHandler->getState() <= 2) {
        addLineBreak();
        addText(QStringLiteral("No device information available due to missing initial connection."), QColor(Qt::red));
        addLineBreak();
        addLineBreak();
        return;
    }
    const auto itInfo = m_oReadings.m_oKnock.constFind(a_iNodeId);
    // Covers a device without an entry and one whose entry says that the read failed. The end test
    // has to stand first, because the end iterator must not be dereferenced.
    if (itInfo == m_oReadings.m_oKnock.constEnd() || !itInfo->read) {
        addLineBreak();
        addText(QStringLiteral("No device information available: the device did not answer."), QColor(Qt::red));
        addLineBreak();
        addLineBreak();
        return;
    }
    const CBrisolCommunicationHandler::TDeviceTypeInfo& oInfo = *itInfo;
    addHeading(4u, QStringLiteral("Device"));
    beginLabelTable();
    labelRow(QStringLiteral("Firmware Version"), oInfo.firmwareVersion);
    labelRow(QStringLiteral("Hardware Version"), oInfo.hardwareVersion);
    labelRow(QStringLiteral("Type"), oInfo.typeText);
    labelRow(QStringLiteral("Node ID"), oInfo.nodeIdText);
    endTable();
}

void CSystemConfigPdfPrinter::VarnotekConfig(TInt a_iNodeId)
{
    varnotekSection(a_iNodeId, false);
}

void CSystemConfigPdfPrinter::ServiceVarnotek(TInt a_iNodeId)
{
    varnotekSection(a_iNodeId, true);
}

// Prints the channel and group counts, then one table of groups and one of channels. Rows are
// numbered from 0 inside; the reader sees letters for groups and numbers from 1 for channels.
void CSystemConfigPdfPrinter::varnotekSection(TInt a_iNodeId, bool a_bService)
{
    using NCommunication::NCANopen::CTervamicVarnotek;
    using NCommunication::NCANopen::CVarnotekData;
    const bool s = a_bService;
    addHeading(3u, (s ? QStringLiteral("Varnotek (%1)") : tr("Varnotek Information (%1)")).arg(a_iNodeId));
    auto* poScanner = qobject_cast<CTervamicVarnotek*>(deviceOf(a_iNodeId));
    if (!poScanner) {
        missingDevice(a_iNodeId, s);
        return;
    }
    const CVarnotekData& roData = *poScanner;
    beginTable(0, 70.0, g_dLABEL_WIDTH);
    beginRow(g_oWHITE);
    addCell(text(QT_TR_NOOP("Number of Channels"), s), g_iALIGN_LEFT);
    addCell(QString::number(roData.getNumberOfChannels()), g_iALIGN_LEFT);
    endRow();
    beginRow(g_oWHITE);
    addCell(text(QT_TR_NOOP("Number of Groups"), s), g_iALIGN_LEFT);
    addCell(QString::number(roData.getNumberOfGroups()), g_iALIGN_LEFT);
    endRow();
    endTable();

    addHeading(5u, text(QT_TR_NOOP("Groups"), s));
    beginTable(0, 50.0, g_dLABEL_WIDTH);
    beginRow(g_oHEAD);
    for (const char* pcHead : {QT_TR_NOOP("ID"), QT_TR_NOOP("Name"), QT_TR_NOOP("Average"), QT_TR_NOOP("Members")})
        addCell(text(pcHead, s), g_iALIGN_LEFT);
    endRow();
    for (TUint g = 0; g < roData.getNumberOfGroups(); ++g) {
        const CVarnotekData::TGroup oGroup = roData.getGroup(g);
        beginRow(g % 2 == 0 ? g_oWHITE : g_oALTERNATE);
        // Group 0 is printed as "A", group 2 as "C".
        addCell(QString(QChar(QLatin1Char('A').unicode() + g)), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
        addCell(oGroup.name, g_iALIGN_LEFT);
        addCell(text(oGroup.averageShown ? QT_TR_NOOP("on") : QT_TR_NOOP("off"), s), g_iALIGN_LEFT);
        // Sorts a copy, so the group keeps its own order: members 4, 1, 3 print as "1,3,4".
        QList<int> oMembers = oGroup.members;
        std::sort(oMembers.begin(), oMembers.end());
        QStringList oTexts;
        for (int iMember : oMembers)
            oTexts << QString::number(iMember);
        addCell(oTexts.join(QLatin1Char(',')), g_iALIGN_LEFT);
        endRow();
    }
    endTable();

    addHeading(5u, text(QT_TR_NOOP("Channels"), s));
    beginTable(0, 100.0, g_dLABEL_WIDTH);
    beginRow(g_oHEAD);
    for (const char* pcHead : {QT_TR_NOOP("ID"), QT_TR_NOOP("Name"), QT_TR_NOOP("Tag"), QT_TR_NOOP("Sensor"),
                               QT_TR_NOOP("Lo Limit"), QT_TR_NOOP("Hi Limit"), QT_TR_NOOP("Alarm Limit"),
                               QT_TR_NOOP("Output")})
        addCell(text(pcHead, s), g_iALIGN_LEFT);
    endRow();
    // Both lists are fetched once for the whole table. They hold channel numbers from 0, so the
    // loop looks up c and not the printed c + 1.
    const QList<int> oWarning = poScanner->getWarningChannels();
    const QList<int> oError = poScanner->getErrorChannels();
    // The service form shows six decimals in the generator's locale. The other form shows one
    // decimal, filled with spaces on the left to six characters: 45.5 becomes two spaces and
    // "45.5".
    const auto limit = [this, s](float a_fValue) {
        return s ? m_oHtmlLocale.toString(double(a_fValue), 'f', 6)
                 : QString::number(double(a_fValue), 'f', 1).rightJustified(6, QLatin1Char(' '));
    };
    for (TUint c = 0; c < roData.getNumberOfChannels(); ++c) {
        const CVarnotekData::TChannel oChannel = roData.getChannel(c);
        // One row in three is shaded, beginning with the second: channels 2, 5, 8 and so on.
        beginRow(c % 3 == 1 ? g_oALTERNATE : g_oWHITE);
        // The channel number takes no share of its own: at the label width the seven columns beside it were too
        // narrow for the service form's six decimals, which then broke inside the number.
        addCell(QString::number(c + 1), g_iALIGN_LEFT);
        addCell(oChannel.name, g_iALIGN_LEFT);
        addCell(oChannel.tag, g_iALIGN_LEFT);
        // A disabled channel prints "off" in place of its sensor letter, but its limits are still
        // shown.
        addCell(oChannel.enabled ? CVarnotekData::getSensorTypeLetter(oChannel.sensorType) : QStringLiteral("off"),
                g_iALIGN_CENTER);
        addCell(limit(oChannel.warningLow), g_iALIGN_RIGHT);
        addCell(limit(oChannel.warningHigh), g_iALIGN_RIGHT);
        addCell(limit(oChannel.alertHigh), g_iALIGN_RIGHT);
        // A channel may be in both lists and then prints both words. The spaces between are added
        // in any case, so a channel in neither list yields blanks.
        const QString oOutput = (oWarning.contains(int(c)) ? text(QT_TR_NOOP("Warn"), s) : QString())
                                + QStringLiteral("  ")
                                + (oError.contains(int(c)) ? text(QT_TR_NOOP("Error"), s) : QString());
        addCell(oOutput, g_iALIGN_RIGHT);
        endRow();
    }
    endTable();
    addLineBreak();
}

void CSystemConfigPdfPrinter::Profile401(TInt a_iNodeId)
{
    profile401Section(a_iNodeId, false);
}

void CSystemConfigPdfPrinter::ServiceProfile401(TInt a_iNodeId)
{
    profile401Section(a_iNodeId, true);
}

// Prints one block per kind of channel, each row with the channel number and the function assigned
// to it.
void CSystemConfigPdfPrinter::profile401Section(TInt a_iNodeId, bool a_bService)
{
    using NCommunication::NCANopen::CProfile401;
    const bool s = a_bService;
    auto* poDevice = deviceOf(a_iNodeId);
    auto* poHandler = qobject_cast<CProfile401*>(poDevice);
    // Read from the device before the cast result is tested, so the heading can name the device
    // even if it is not of the expected kind. An absent device counts as type 0.
    const int iType = poDevice ? int(poDevice->getDeviceType()) : 0;
    addHeading(3u, QStringLiteral("%1 (%2)").arg(CDeviceInfo::getDeviceName(iType)).arg(a_iNodeId));
    if (!poHandler) {
        missingDevice(a_iNodeId, s);
        return;
    }
    addText(text(QT_TR_NOOP("Device Name : "), s) + poHandler->getTypeName());
    addLineBreak();
    beginTable(0, 50.0, g_dLABEL_WIDTH);
    const auto& roCounts = poHandler->getChannelCounts();
    // Ties each kind to its channel count and title, so one loop serves all four. A further kind
    // needs one more entry here.
    const struct
    {
        int m_iKind;
        int m_iCount;
        const char* m_pcTitle;
    } aoKinds[] = {{CProfile401::eKind_DigitalIn, roCounts.m_u8DigitalInputs, QT_TR_NOOP("Digital Inputs")},
                   {CProfile401::eKind_DigitalOut, roCounts.m_u8DigitalOutputs, QT_TR_NOOP("Digital Outputs")},
                   {CProfile401::eKind_AnalogIn, roCounts.m_u8AnalogInputs, QT_TR_NOOP("Analog Inputs")},
                   {CProfile401::eKind_AnalogOut, roCounts.m_u8AnalogOutputs, QT_TR_NOOP("Analog Outputs")}};
    for (const auto& roKind : aoKinds) {
        // A kind without channels is left out together with its header row.
        if (roKind.m_iCount == 0)
            continue;
        beginRow(g_oHEAD);
        addCell(text(roKind.m_pcTitle, s), g_iALIGN_LEFT, QColor(), g_dLABEL_WIDTH, 1, 1);
        addCell(text(QT_TR_NOOP("Function"), s), g_iALIGN_LEFT);
        endRow();
        for (int i = 1; i <= roKind.m_iCount; ++i) {
            // The reader sees channels from 1, the handler counts from 0. The counts are eight
            // bits wide, so i - 1 stays within 0 to 254 and the cast loses nothing.
            const int iFunction = int(poHandler->getFunction(roKind.m_iKind, static_cast<TUint8>(i - 1)));
            beginRow(g_oWHITE);
            addCell(QString::number(i), g_iALIGN_LEFT);
            addCell(s ? NCore::CDispatcher::getIdentifier(iFunction) : NCore::CDispatcher::getName(iFunction),
                    g_iALIGN_LEFT);
            endRow();
        }
    }
    endTable();
    addLineBreak();
    addLineBreak();
}

// Talks to no device itself: the handler is looked up to see whether the node is there, and the
// values come from the readings collected earlier by askReportReadings.
void CSystemConfigPdfPrinter::ServiceRyx(TInt a_iNodeId)
{
    using NCommunication::NCANopen::IRyxCommunicationHandler;
    addHeading(3u, QStringLiteral("RYX Information"));
    auto* poHandler = qobject_cast<IRyxCommunicationHandler*>(deviceOf(a_iNodeId));
    if (!poHandler) {
        missingDevice(a_iNodeId, true);
        return;
    }
    const auto itRead = m_oReadings.m_oIgnition.constFind(a_iNodeId);
    // No entry and a failed identification are treated alike, since the tables below consist
    // mostly of identification data. The end test has to stand before the access.
    if (itRead == m_oReadings.m_oIgnition.constEnd() || !itRead->m_bIdentified) {
        addText(QStringLiteral("No information available due to missing initial connection."), QColor(Qt::red));
        return;
    }
    const NCommunication::NCANopen::TIdentification& oId = itRead->m_oId;
    // Zero is a stand-by value for hours that were not read; the row below tests the flag again
    // and prints "---", so it does not appear as a real reading.
    const quint64 u64Seconds = itRead->m_bHoursRead ? itRead->m_oHours.m_u32ControllerSeconds : 0;
    // Splits the seconds for an "hours:minutes:seconds" text in which the hours keep counting past
    // a day: 90061 seconds give 25, 1 and 1, printed as "25:01:01".
    const quint64 u64Hours = u64Seconds / 3600u;
    const quint64 u64Minutes = (u64Seconds / 60u) % 60u;
    const quint64 u64Rest = u64Seconds % 60u;
    const NDeviceID::CDeviceID oDevice(oId.m_u32DeviceId, oId.m_u32HardwareConfiguration, true);

    addHeading(4u, QStringLiteral("Device"));
    beginLabelTable();
    // The hardware configuration is printed as eight hexadecimal digits with leading zeros, so
    // 0x1A2B appears as "00001a2b".
    labelRow(QStringLiteral("Device ID"), QStringLiteral("%1 (%2 [%3])")
                                              .arg(oDevice.getText(NDeviceID::CDeviceID::eText_Model),
                                                   NRYX::formatShortVersion(oId.m_u32DeviceId))
                                              .arg(oId.m_u32HardwareConfiguration, 8, 16, QLatin1Char('0')));
    labelRow(QStringLiteral("Operating Hours"), !itRead->m_bHoursRead ? QStringLiteral("---")
                                                                       : QStringLiteral("%1:%2:%3")
                                                                             .arg(u64Hours, 2, 10, QLatin1Char('0'))
                                                                             .arg(u64Minutes, 2, 10, QLatin1Char('0'))
                                                                             .arg(u64Rest, 2, 10, QLatin1Char('0')));
    // The record holds this text in a fixed-width array that may lack a terminator, so it goes
    // through fieldText like the serial numbers below.
    labelRow(QStringLiteral("Arrangement Number"), fieldText(oId.m_acArrangementNumber));
    labelRow(QStringLiteral("Serial Number"), fieldText(oId.m_acSerialNumber));
    labelRow(QStringLiteral("Firmware Version"), NRYX::formatVersion(oId.m_u64FirmwareVersion));
    labelRow(QStringLiteral("Bootloader Version"), NRYX::formatVersion(oId.m_u64BootloaderVersion));
    labelRow(QStringLiteral("Node ID"), QString::number(a_iNodeId));
    endTable();

    addHeading(4u, QStringLiteral("Controller Board"));
    beginLabelTable();
    labelRow(QStringLiteral("Hardware Version"), NRYX::formatVersion(oId.m_u64ControllerHardwareVersion));
    labelRow(QStringLiteral("Serial Number"), fieldText(oId.m_acControllerSerialNumber));
    endTable();

    addHeading(4u, QStringLiteral("Output Board"));
    beginLabelTable();
    labelRow(QStringLiteral("Hardware Version"), NRYX::formatVersion(oId.m_u64OutputBoardHardwareVersion));
    labelRow(QStringLiteral("Serial Number"), fieldText(oId.m_acOutputBoardSerialNumber));
    endTable();
}

} // namespace NConfig
