/*
 * Builds the yearly NOₓ report of one engine by appending section after section through the
 * inherited generator calls. create() drives it all: it takes the engine's settings, reads the
 * month figures of the previous year and the report year, then writes the sections in their
 * printed order. ReadYearFile() leaves its day counts and its last record in members that the
 * summary, the day values and the closing section use, so the report year has to be read last and
 * before those sections. A lost card or a fatal header difference clears m_bOk without stopping
 * the sections that follow; the caller learns of it from create()'s result and m_ErrorText.
 */
#include "noxreport.h"

#include "config/model/arrangementhandler.h"
#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "logbook/storage/logbookblockingaccess.h"
#include "nox/noxtask.h"

#include <QDateTime>
#include <QDebug>

#include <cmath>

namespace NNOX {

namespace {

const QColor oWHITE(Qt::white);
const QColor oGRAY(Qt::gray);
const QColor oRED(Qt::red);
const QColor oALERT_ROW(185, 70, 70);

// Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text; "Europe/Berlin"
// becomes "Berlin".
QString lastPathPart(const QString& a_oPath)
{
    return a_oPath.mid(a_oPath.lastIndexOf(QLatin1Char('/')) + 1);
}

// Adds one minute and then cuts to full hours, so an hour counts from its 59th minute on: 3539 s
// give 0, 3540 s give 1 and 7140 s give 2. This is not rounding to the nearest hour; 5400 s still
// give 1.
uint32_t hoursOf(uint32_t a_u32Seconds)
{
    return (a_u32Seconds + 60) / 3600;
}

// A serial that cannot be read or is not a number becomes 0. The header check in addDayValues()
// then reports a difference and fails the report, unless the archive's header holds 0 as well.
uint32_t boardSerialValue()
{
    bool bOk = false;
    const QString oText = TNoxCarrierInfo::boardSerial(&bOk);
    return bOk ? oText.trimmed().toUInt() : 0;
}

} // namespace

CNoxReport::CNoxReport(uint8_t a_u8Engine, uint16_t a_u16Year) : m_u8Engine(a_u8Engine), m_u16Year(a_u16Year)
{
    // The day values' narrow columns would otherwise cut their headings inside a word.
    setBreakOnlyBetweenWords(true);
}

CNoxReport::~CNoxReport() = default;

// The order of the steps matters: addOperator() and addConfiguration() print m_oConfig, and
// addSummary(), addDayValues() and addMiscellaneous() print what the second ReadYearFile() call
// left behind. The sections are written to the end even after a failure, so the document must be
// judged by the return value and not by whether it has content.
bool CNoxReport::create()
{
    // getEngineConfig() returns a copy, so a change of the settings while the report is built
    // cannot mix old and new values. These are the settings of today, also when the report is for
    // an earlier year.
    if (CNOxTask* poTask = CNOxTask::getInstance())
        m_oConfig = poTask->getEngineConfig(m_u8Engine);
    // The result and its text are reset here because cardHeld() and compare() only ever set them
    // to failure.
    m_bOk = true;
    m_ErrorText.clear();
    const QDateTime oNow = QDateTime::currentDateTime().toUTC();

    addTitle(tr("NOₓ Monitoring Report") + QLatin1Char(' ') + QString::number(m_u16Year),
             NConfig::CArrangementHandler::instance().getNoxLogo(), 150);
    beginSmallPrint();
    addParagraph(tr("Printed: %1 UTC").arg(QLocale::system().toString(oNow, QLocale::ShortFormat)));

    const TNoxCarrierInfo oCarrier = CNOxTask::getInstance() ? CNOxTask::getInstance()->getCarrierInfo()
                                                             : TNoxCarrierInfo();
    addOperator(oCarrier);

    // The list holds 24 months: indexes 0 to 11 are the previous year, 12 to 23 the report year.
    // Swapping the two calls would also put the previous year's day counts into the summary, since
    // each call starts them anew.
    QList<int> oMonths = ReadYearFile(m_u16Year - 1);
    oMonths += ReadYearFile(m_u16Year);
    int iSum = 0;
    // Only the report year is summed. Months without data are -1 and must be left out, or each of
    // them would take an hour off the sum.
    for (int i = 12; i < 24; ++i)
        if (oMonths.at(i) >= 0)
            iSum += oMonths.at(i);

    addHeading(3u, tr("Summary"));
    // The cast to 16 bits fits because even a leap year has no more than 8784 hours.
    addSummary(int16_t(iSum));
    addLineBreak();
    addMonthTable(oMonths, m_oConfig.m_u16TimeLimit);
    addLineBreak();
    addHeading(3u, tr("Configuration"));
    addConfiguration();
    addLineBreak();
    addHeading(3u, tr("Events"));
    addEvents();
    addLineBreak();
    addHeading(3u, tr("Day Values"));
    addDayValues();
    addLineBreak();
    addHeading(3u, tr("Miscellaneous"));
    addMiscellaneous();
    endSmallPrint();
    // The card is asked once more at the end, so a card taken out during the last reads also fails
    // the report. Asking it before testing m_bOk lets the card's reason replace the text of an
    // earlier header difference, which is then the less useful one.
    return cardHeld() && m_bOk;
}

// Without a card set by setCard() there is nothing to watch and the answer is true. Any state
// other than eSame marks the whole report as failed and stores the reason, so callers need only
// stop reading.
bool CNoxReport::cardHeld()
{
    if (!m_poCard)
        return true;
    const NPlatform::CSourceCard::EState eCard = m_poCard->check();
    if (eCard == NPlatform::CSourceCard::eSame)
        return true;
    m_bOk = false;
    m_ErrorText = NPlatform::CSourceCard::reason(eCard);
    return false;
}

// Returns twelve values of failure hours, January first, with -1 for a month that has no usable
// record. A missing archive gives twelve times -1 and does not fail the report by itself. As a
// side effect the day counters and m_oYearRecord are set for the sections written later.
QList<int> CNoxReport::ReadYearFile(int a_iYear)
{
    QList<int> oValues;
    for (int i = 0; i < 12; ++i)
        oValues << -1;
    // Cleared before the archive is opened, so that a report year without an archive shows no days
    // instead of those counted for the year before.
    m_u16OperatingDays = 0;
    m_u16FailureDays = 0;
    CYearRead oReader;
    if (!cardHeld() || !oReader.openYear(a_iYear, m_u8Engine))
        return oValues;
    int iMonth = -1;
    uint32_t u32Seconds = 0;
    for (;;) {
        const NCommon::CProtectedFile::EResult eResult = oReader.next(m_oYearRecord);
        if (eResult != NCommon::CProtectedFile::OK) {
            qWarning() << "ReadYearFile" << NCommon::CProtectedFile::toString(eResult);
            // An invalid block is skipped and the reading goes on. Every other result but OK ends
            // the loop, the normal end of the file included, so the warning above is also logged
            // for a file in good order.
            if (eResult == NCommon::CProtectedFile::BLOCK_INVALID)
                continue;
            break;
        }
        // Damaged records stay out of the sums and day counts, though addDayValues() still gives
        // them a row with a remark.
        if (!m_oYearRecord.isSyncValid() || !m_oYearRecord.isCrcValid())
            continue;
        const int iRecordMonth = m_oYearRecord.m_oDate.getMonth() - 1;
        // A month's sum is stored when the first record of another month arrives. With records
        // from January and then March, January is stored at the first March record and February
        // stays -1. This relies on records in date order: a month that came up a second time would
        // overwrite its first sum.
        if (iRecordMonth != iMonth) {
            // iMonth is -1 before the first record, and a date without a valid month could give an
            // index outside the list.
            if (iMonth >= 0 && iMonth < 12)
                oValues[iMonth] = int(u32Seconds / 3600);
            u32Seconds = 0;
        }
        // Failure time counts from every valid record, also from a day too short to be an
        // operating day below.
        u32Seconds += m_oYearRecord.m_oFailTime.m_u32Sum;
        iMonth = iRecordMonth;
        // The sums are seconds, so with the threshold of 1800 a day is an operating day when the
        // engine ran for more than half an hour. A failure day must be an operating day first,
        // which keeps the share in the summary at 100 % or below.
        if (m_oYearRecord.m_oOperTime.m_u32Sum > m_u16DayThreshold) {
            ++m_u16OperatingDays;
            if (m_oYearRecord.m_oFailTime.m_u32Sum != 0)
                ++m_u16FailureDays;
        }
    }
    // No later record closes the last month, so its sum is stored here. After a file without a
    // usable record iMonth is still -1 and nothing is stored.
    if (iMonth >= 0 && iMonth < 12)
        oValues[iMonth] = int(hoursOf(u32Seconds));
    oReader.close();
    return oValues;
}

void CNoxReport::addOperator(const TNoxCarrierInfo& a_oCarrier)
{
    addHeading(2u, m_oConfig.m_oName);
    beginLargerPrint();
    beginTable(0, 100, 45);
    addRow(tr("Carrier"), a_oCarrier.m_oName, oWHITE);
    addRow(tr("Staff"), a_oCarrier.m_oStaff, oWHITE);
    addRow(tr("Street"), a_oCarrier.m_oStreetNo, oWHITE);
    addRow(tr("Code/City"), a_oCarrier.m_oCode + QLatin1Char(' ') + a_oCarrier.m_oCity, oWHITE);
    addRow(tr("Facility"), a_oCarrier.m_oFacility, oWHITE);
    addRow(tr("Engine serial number"), m_oConfig.m_oSerialNumber, oWHITE);
    endTable();
    endLargerPrint();
}

// The failure hours come in as the sum over the months, while operating and temperature hours are
// running totals taken from the last record read. The two averages belong to that one record too,
// which is what the footnote tells the reader.
void CNoxReport::addSummary(int16_t a_i16FailureHours)
{
    beginLargerPrint();
    beginTable(0, 100, 45);
    addRow(tr("Operating Hours"), uint(hoursOf(m_oYearRecord.m_oOperTime.m_u32Total)), QStringLiteral("h"));
    addRow(tr("NOₓ Failure Hours"), int(a_i16FailureHours), QStringLiteral("h"));
    addRow(tr("Operating Days"), int(m_u16OperatingDays), QString());
    // Without operating days there is no share to show.
    if (m_u16OperatingDays == 0)
        addRow(tr("NOₓ Failure Days"), uint(m_u16FailureDays), QString(), QStringLiteral("---"));
    else
        addRow(tr("NOₓ Failure Days"), uint(m_u16FailureDays), QString(),
               double(m_u16FailureDays) * 100.0 / double(m_u16OperatingDays), 1);
    addRow(tr("Temp. Failure Hours"), uint(hoursOf(m_oYearRecord.m_oTempFailTime.m_u32Total)), QStringLiteral("h"));
    addRow(tr("Average of NOₓ"), QStringLiteral("mg/Nm³ ¹"), 1,
           double(m_oYearRecord.m_aoStatistic[TYearRecord::eMg].getAverage()));
    addRow(tr("Average of O₂"), QStringLiteral("% ¹"), 2,
           double(m_oYearRecord.m_aoStatistic[TYearRecord::eO2].getAverage()));
    endTable();
    endLargerPrint();
    addText(tr("¹ Last daily value entry"));
}

// Shows every window of twelve consecutive months within the two years, one per row, shifted by
// one month each time. Row 0 is the whole previous year, row 3 runs from its April to March of the
// report year, and row 12 is the whole report year.
void CNoxReport::addMonthTable(const QList<int>& a_oMonths, int a_iLimit)
{
    addHeading(4u, tr("%1 hourly limit").arg(a_iLimit));
    addText(tr("%1 hourly limit for twelve consecutive months. See 44.BImSchV §20 (4) :").arg(a_iLimit));
    addLineBreak();
    addText(tr("The sums may differ from the currently displayed value in the device."));
    beginTable(0, 100, 45);
    beginRow(oGRAY);
    // The widths share 100 % among 26 parts: one for each of the 24 months and two for the sum.
    // Twelve parts are 46.15 %, one is 3.85 % and two are 7.69 %.
    addHeaderCell(QString::number(m_u16Year - 1), 2, 12, 46.15384615384615, 1);
    addHeaderCell(QString::number(m_u16Year), 2, 12, 46.15384615384615, 1);
    addHeaderCell(tr("Sum"), 2, 1, 7.6923076923076925, 2);
    endRow();
    beginRow(oGRAY);
    static const char* const apcINITIALS[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    for (int i = 0; i < 24; ++i)
        addHeaderCell(QString::fromLatin1(apcINITIALS[i % 12]), 2, 1, 3.8461538461538463, 1);
    endRow();
    // Each row must come to 25 cells to match the heading: r empty ones, twelve of the window, 12
    // - r empty ones and the sum. For r = 3 that is 3 + 12 + 9 + 1.
    for (int r = 0; r <= 12; ++r) {
        beginRow(oWHITE);
        int iSum = 0;
        const QColor oWindow = (r % 2 == 0) ? QColor(204, 204, 204) : QColor(217, 217, 217);
        for (int i = 0; i < r; ++i)
            addCell(QString(), 0);
        // The row colour is switched between the cells, so that the window and its sum stand out
        // from the white months outside it. The assignments therefore have to stay in this order
        // with the addCell() calls.
        m_oRowColor = oWindow;
        for (int i = r; i < r + 12; ++i) {
            // A month without data, or one beyond the end of the list, stays blank and adds
            // nothing. A month with data and no failure shows 0.
            const int iValue = a_oMonths.value(i, -1);
            if (iValue < 0) {
                addCell(QString(), 0);
            } else {
                addCell(iValue, QColor(), 0);
                iSum += iValue;
            }
        }
        m_oRowColor = oWHITE;
        for (int i = r + 12; i < 24; ++i)
            addCell(QString(), 0);
        m_oRowColor = oWindow;
        // Reaching the limit already counts: with a limit of 400, a sum of 400 is red and 399 is
        // not.
        addCell(iSum, iSum >= a_iLimit ? oRED : QColor(), 0);
        m_oRowColor = oWHITE;
        endRow();
    }
    endTable();
}

// Prints the settings copied at the start of create(). Rows that have no meaning for the chosen
// mode or sensor layout are left out, so the table's length varies.
void CNoxReport::addConfiguration()
{
    beginTable(0, 100, 45);
    addRow(tr("Instance"), uint(m_u8Engine), QString());
    addRow(tr("Mode"), m_oConfig.getModeText(), oWHITE);
    // The three rows share the unit and decimals of the signal the mode works with. Modes not
    // listed in the switch get none of these rows.
    auto modeRows = [this](const QString& a_oUnit, int a_iDecimals) {
        addRow(tr("Mode Limit"), a_oUnit, a_iDecimals, double(m_oConfig.m_fModeLimit));
        addRow(tr("Scaling Min."), a_oUnit, a_iDecimals, double(m_oConfig.m_fScaleMin));
        addRow(tr("Scaling Max."), a_oUnit, a_iDecimals, double(m_oConfig.m_fScaleMax));
    };
    switch (m_oConfig.m_i32Mode) {
    case CNoxEngineConfig::eMode_Temp1: modeRows(QStringLiteral("°C"), 0); break;
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo: modeRows(QStringLiteral("mbar"), 0); break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen: modeRows(QStringLiteral("%"), 1); break;
    default: break;
    }
    addRow(tr("K"), QString(), 3, double(m_oConfig.m_fK));
    addRow(tr("KNO₂"), QString(), 3, double(m_oConfig.m_fKNO2));
    addRow(tr("NOₓ Limit"), int(m_oConfig.m_u16NOxLimit), QStringLiteral("mg/Nm³"));
    addRow(tr("NOₓ Warning"), int(m_oConfig.m_u16NOxWarning), QStringLiteral("mg/Nm³"));
    addRow(tr("Time Warning"), int(m_oConfig.m_u16TimeWarning), QStringLiteral("h"));
    addRow(tr("Time Limit"), int(m_oConfig.m_u16TimeLimit), QStringLiteral("h"));
    addRow(tr("Work Temperature Mode"), m_oConfig.getWorkTempModeText(), oWHITE);
    addRow(tr("Work Temperature Limit"), int(m_oConfig.m_u16WorkTempLimit), QStringLiteral("°C"));
    addRow(tr("Layout"), m_oConfig.getTempLayoutText(), oWHITE);
    const QString oCelsius = QStringLiteral("°C");
    const int iLayout = m_oConfig.m_i32TempSensorLayout;
    // The layouts build on each other: one sensor after gives the limits of temperature 1, two
    // after add those of temperature 2, and before/after adds the difference between both. A new
    // layout has to be entered in each of the three tests it needs.
    if (iLayout == CNoxEngineConfig::eLayout_OneAfter || iLayout == CNoxEngineConfig::eLayout_TwoAfter
        || iLayout == CNoxEngineConfig::eLayout_BeforeAfter) {
        addRow(tr("Temperature 1 Max."), int(m_oConfig.m_u16IntakeOver), oCelsius);
        addRow(tr("Temperature 1 Min."), int(m_oConfig.m_u16IntakeUnder), oCelsius);
    }
    if (iLayout == CNoxEngineConfig::eLayout_TwoAfter || iLayout == CNoxEngineConfig::eLayout_BeforeAfter) {
        addRow(tr("Temperature 2 Max."), int(m_oConfig.m_u16OutletOver), oCelsius);
        addRow(tr("Temperature 2 Min."), int(m_oConfig.m_u16OutletUnder), oCelsius);
    }
    if (iLayout == CNoxEngineConfig::eLayout_BeforeAfter) {
        addRow(tr("Min. Δ Temperature"), int(m_oConfig.m_i16DeltaMin), oCelsius);
        addRow(tr("Max. Δ Temperature"), int(m_oConfig.m_i16DeltaMax), oCelsius);
    }
    // Demo mode and simulation get a row only while they are on, in a colour that warns the reader
    // that the values may not be real measurements.
    if (singlton_SystemConfig && singlton_SystemConfig->isDemoMode())
        addRow(tr("Demo Mode is"), tr("active"), oALERT_ROW);
    if (m_oConfig.m_i16Simulation != 0)
        addRow(tr("Simulation is"), QString::number(m_oConfig.m_i16Simulation), oALERT_ROW);
    endTable();
    addLineBreak();
}

// Problems with the logbook are printed as a red paragraph and end this section only. They leave
// m_bOk alone, so create() can still succeed without a list of events.
void CNoxReport::addEvents()
{
    NLogbook::CLogbookBlockingAccess oAccess(m_u8Engine);
    // Set before the first query, so that a stop of the export also ends a wait in any of the
    // calls below.
    oAccess.setAbortFlag(m_pbAbort);
    if (!oAccess.isInitialized()) {
        qCritical() << "Logbook not initialized";
        addParagraph(tr("Logbook not initialized!"), oRED);
        return;
    }
    if (oAccess.isError()) {
        qCritical() << "Logbook has error";
        addParagraph(tr("Logbook has error!"), oRED);
        return;
    }
    if (oAccess.getNumberOfMessages() == 0) {
        qCritical() << "Logbook is empty";
        addParagraph(tr("Logbook is empty!"), oRED);
        return;
    }
    // The year is bounded by a fixed offset from UTC, without daylight saving, and the rows below
    // use the same one. With an offset of 3600 s the year starts at 23:00 UTC on 31 December, and
    // an entry from that hour is listed under 1 January.
    const int iOffset = CNoxDateTime::m_TimeZone_Offset_s;
    const QDateTime oFrom(QDate(m_u16Year, 1, 1), QTime(0, 0, 0, 0), Qt::OffsetFromUTC, iOffset);
    const QDateTime oTo(QDate(m_u16Year, 12, 31), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, iOffset);
    // The negative start values make the test below fail as well when findTimeRange() leaves the
    // indexes untouched.
    int iFirst = -10;
    int iLast = -10;
    oAccess.findTimeRange(oFrom, oTo, iFirst, iLast);
    if (iFirst < 0 || iLast < 0) {
        qCritical() << "Index Error" << iFirst << iLast;
        addParagraph(tr("Logbook index error! %1 -> %2").arg(iFirst).arg(iLast), oRED);
        return;
    }
    // Limits the size of the document by keeping the lower indexes. With a first index of 500 and
    // a last of 2000 the difference is 1500, so the last one becomes 1700. The notice has to be
    // written before iLast changes, as it prints the full difference.
    if (iLast - iFirst > m_iMAX_EVENT_STEPS) {
        qWarning() << "To much entries" << iFirst << iLast;
        addParagraph(tr("To much entries (%1)! Cut to %2.").arg(iLast - iFirst).arg(m_iMAX_EVENT_STEPS),
                     QColor(0xFF, 0x80, 0x00));
        iLast = iFirst + m_iMAX_EVENT_STEPS;
    }
    beginTable(0, 100, 45);
    beginRow(oGRAY);
    addHeaderCell(tr("Time [MEZ]"), 0, 1, 0, 1);
    addHeaderCell(tr("Category"), 0, 1, 0, 1);
    addHeaderCell(tr("Message"), 0, 1, 0, 1);
    endRow();
    for (int i = iFirst; i <= iLast; ++i) {
        beginRow(i % 2 == 0 ? oWHITE : QColor(Qt::lightGray));
        NCommon::NPersistentLog::TLogMessage oMessage;
        if (oAccess.getMessage(i, oMessage)) {
            const QDateTime oTime = oMessage.time.toOffsetFromUtc(iOffset);
            addCell(QLocale().toString(oTime.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                        + oTime.time().toString(Qt::TextDate),
                    0);
            addCell(oAccess.getCategoryName(oMessage.category), 0);
            addCell(oMessage.text, 0);
        } else {
            // An entry that cannot be read still fills its three cells, so the gap is visible and
            // the table keeps its shape.
            qWarning() << "Events" << "Item Error" << i;
            addCell(QStringLiteral("---"), 0);
            addCell(QStringLiteral("---"), 0);
            addCell(tr("Item Error"), 0);
        }
        endRow();
    }
    endTable();
}

// Equal values leave no trace in the report. A difference is printed in red, and a fatal one also
// fails create() while the writing goes on. After several fatal differences m_ErrorText names the
// last one, but all of them are in the document.
void CNoxReport::compare(const QString& a_oName, int64_t a_iDevice, int64_t a_iFile, bool a_bFatal)
{
    if (a_iDevice == a_iFile)
        return;
    const QString oText = tr("Difference in %1: Device=%2 File=%3").arg(a_oName).arg(a_iDevice).arg(a_iFile);
    addParagraph(oText, oRED);
    if (a_bFatal) {
        m_bOk = false;
        m_ErrorText = oText;
    }
}

// Reads the report year's archive a second time, now row by row for print. An archive that cannot
// be opened gives a paragraph and no failure, while a lost card or a header that does not fit this
// device fails the report.
void CNoxReport::addDayValues()
{
    if (!cardHeld())
        return;
    CYearRead oReader;
    if (!oReader.openYear(m_u16Year, m_u8Engine)) {
        qCritical() << "Not Found:" << oReader.getFileName();
        addParagraph(tr("File error: %1").arg(NCommon::CProtectedFile::toString(oReader.getLastResult())), oRED);
        return;
    }
    const TFileHeader& roHeader = oReader.m_oHeader;
    compare(tr("Version Header"), 1, roHeader.m_u8HeaderVersion, true);
    compare(tr("Version Data"), 1, roHeader.m_u8DataVersion, true);
    compare(tr("Engine Index"), m_u8Engine, roHeader.m_u8Engine, true);
    compare(tr("File Type"), 3, roHeader.m_u8Kind, true);
    compare(tr("Tavonix Number"), boardSerialValue(), roHeader.m_u32Serial, true);

    // The table has nine columns. The first heading row reaches nine through its column spans (1 +
    // 3 + 1 + 2 + 1 + 1); the cells that span several rows are left out of the rows below.
    beginTable(0, 100.9, 12);
    beginRow(oGRAY);
    addHeaderCell(tr("Date"), 2, 1, 10, 3);
    addHeaderCell(tr("DailyAverages", "Day Values"), 2, 3, 28, 1);
    addHeaderCell(tr("NormalOperation", "Day Values"), 2, 1, 0, 2);
    addHeaderCell(tr("NoxFailureHours", "Day Values"), 2, 2, 0, 1);
    addHeaderCell(tr("TempFailureHours", "Day Values"), 2, 1, 0, 2);
    addHeaderCell(tr("Remark", "Day Values"), 2, 1, 0, 3);
    endRow();
    beginRow(oGRAY);
    addHeaderCell(tr("NOₓ Ø", "Day Values"), 2, 1, 10, 1);
    addHeaderCell(tr("O₂ Ø", "Day Values"), 2, 1, 0, 1);
    addHeaderCell(tr("Period", "Day Values"), 2, 1, 0, 1);
    addHeaderCell(QString(), 2, 1, 0, 1);
    addHeaderCell(tr("forward/back", "Day Values"), 2, 1, 8, 1);
    endRow();
    beginRow(oGRAY);
    // Seven units for nine columns, because Date and Remark span all three heading rows.
    for (const char* pcUnit : {"[mg/Nm³]", "[%]", "[h]", "[h]", "[h]", "[d]", "[h]"})
        addHeaderCell(QString::fromUtf8(pcUnit), 2, 1, 0, 1);
    endRow();

    int iForward = 0;
    // Needs the count that ReadYearFile() made for the report year.
    int iBack = m_u16FailureDays;
    // A record of its own, because addMiscellaneous() still prints a total from m_oYearRecord
    // afterwards.
    TYearRecord oRecord;
    for (;;) {
        // The row is opened before the read, so every way out of this pass, the end of the file
        // included, has to call endRow().
        beginRow(oWHITE);
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX) {
            endRow();
            break;
        }
        if (eResult != NCommon::CProtectedFile::OK) {
            qWarning() << "DayValues" << NCommon::CProtectedFile::toString(eResult);
            addCell(NCommon::CProtectedFile::toString(eResult), 0, QColor(), 7, 1, 1);
            endRow();
            continue;
        }
        if (!oRecord.isSyncValid()) {
            addCell(tr("Lost Syncronation"), 0, QColor(), 7, 1, 1);
            endRow();
            continue;
        }
        const bool bMarked = oRecord.m_oFailTime.m_u32Sum > m_u16DayThreshold;
        if (bMarked)
            ++iForward;
        addCell(oRecord.m_oDate.toDateString(), 0, QColor(), 10, 1, 1, bMarked);
        // The marker tells whether the record carries a day average with the time it covers.
        // Without it the average of the day's statistic is shown, and dots stand in for the
        // period.
        const bool bAverage = oRecord.m_u32Marker == TYearRecord::m_u32MARKER;
        addCell(bAverage ? double(oRecord.m_fDayAverage)
                         : double(oRecord.m_aoStatistic[TYearRecord::eMg].getAverage()),
                1, QColor(), 8);
        addCell(double(oRecord.m_aoStatistic[TYearRecord::eO2].getAverage()), 1, QColor(), 8);
        if (bAverage)
            addCell(uint(hoursOf(oRecord.m_u32AverageSeconds)), QColor(), 8);
        else
            addCell(QStringLiteral("..."), 2);
        addCell(uint(hoursOf(oRecord.m_oOperTime.m_u32Sum)), QColor(), 8);
        addCell(uint(hoursOf(oRecord.m_oFailTime.m_u32Sum)), QColor(), 8);
        // Counts marked days up and down at once. With m_u16FailureDays at 3 the first marked row
        // shows 1/3, unmarked rows after it 1/2, and the next marked row 2/2. That is why iForward
        // changes before this cell and iBack after it.
        addCell(QStringLiteral("%1/%2").arg(iForward).arg(iBack), 1, QColor(), 6, 1, 1);
        if (bMarked)
            --iBack;
        addCell(uint(hoursOf(oRecord.m_oTempFailTime.m_u32Sum)), QColor(), 8);
        // A record with a bad checksum is still printed with its values, and the remark tells the
        // reader not to rely on them.
        if (oRecord.isCrcValid())
            addCell(QString(), 0);
        else
            addCell(tr("CRC Error"), 0, QColor(), 7, 1, 1);
        endRow();
    }
    endTable();
    oReader.close();
}

void CNoxReport::addMiscellaneous()
{
    QString oSerial;
    NConfig::CProcessHandler::getHWSerialNumber(oSerial);
    QStringList oVendorIds;
    NConfig::CProcessHandler::getVendorIds(oVendorIds);
    QString oBsp;
    NConfig::CProcessHandler::getBspVersion(oBsp);
    // The running failure total is shown to the second beside its hours, so the effect of
    // hoursOf() can be checked: 7150 s print as 01:59:10 ≈ 2 h.
    const uint32_t s = m_oYearRecord.m_oFailTime.m_u32Total;
    const QString oRawTime = QStringLiteral("%1:%2:%3 ≈ %4 h")
                                 .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                 .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(s % 60, 2, 10, QLatin1Char('0'))
                                 .arg(hoursOf(s));
    beginTable(0, 100, 45);
    addRow(tr("Display ID"), oSerial, oWHITE);
    // value() gives an empty text when the list is shorter, so missing IDs leave a blank cell.
    addRow(tr("Arrangement Number"), oVendorIds.value(0), oWHITE);
    addRow(tr("Serial Number"), oVendorIds.value(1), oWHITE);
    addRow(tr("Board Support Package"), oBsp, oWHITE);
    addRow(tr("Software Version"), singlton_SystemConfig ? singlton_SystemConfig->m_oVersion : QString(), oWHITE);
    addRow(tr("Language Code"), uint(singlton_SystemConfig ? singlton_SystemConfig->m_u16CountryCode : 44),
           QString());
    addRow(tr("Time Zone"), lastPathPart(NConfig::CProcessHandler::getTimeZone()), oWHITE);
    addRow(tr("NOₓ Raw Time"), oRawTime, oWHITE);
    endTable();
}

} // namespace NNOX
