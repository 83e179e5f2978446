/*
 * Runs one export at a time on a low-priority thread: the raw copy of a file, a day or year file
 * as CSV, or a year's report. A start method checks its arguments, stores them in members and
 * calls startCommand(); the members must then stay unchanged until m_Command is idle again. run()
 * picks the step for m_Command, and the size and status it returns become the closing ev_progress
 * signal, while the wording for the user waits in getResultText(). Both CSV exports share
 * exportCsv() and differ in their headings and row callbacks. A destination is written only after
 * the source card was found unchanged.
 */
#include "noxdatacopy.h"

#include "csv.h"
#include "noxreport.h"

#include "config/systemconfiguration.h"
#include "nox/core/noxconfig.h"
#include "nox/core/noxdayfile.h"
#include "nox/core/noxyearfile.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QReadLocker>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace NNOX {

namespace {

constexpr int iCOPY_BLOCK = 4096;
// One progress signal per 25 blocks, that is per 25 * 4096 = 102400 bytes.
constexpr int iCOPY_PROGRESS_BLOCKS = 25;
constexpr int iCSV_PROGRESS_RECORDS = 28;
// A raw copy is read whole into memory; a NOx file is far smaller.
constexpr qint64 iCOPY_CAP = 256 * 1024 * 1024;
const QString oZONE = QStringLiteral("MEZ");

uint32_t boardSerialValue()
{
    // An unreadable or non-numeric serial becomes 0, so checkHeader() then refuses a file that
    // carries another number.
    bool bOk = false;
    const QString oText = TNoxCarrierInfo::boardSerial(&bOk);
    return bOk ? oText.trimmed().toUInt() : 0;
}

QString softwareVersion()
{
    return singlton_SystemConfig ? singlton_SystemConfig->m_oVersion : QStringLiteral("2.2.0");
}

bool isUsableSource(const QString& a_oPath)
{
    // Turns down folders and empty files before a thread is started. The file can still vanish
    // afterwards, so the worker handles a failed open itself.
    const QFileInfo oInfo(NPlatform::path(a_oPath));
    return oInfo.isFile() && oInfo.size() > 0;
}

QStringList split(const QString& a_oText)
{
    return a_oText.split(QLatin1Char(';'));
}

} // namespace

CNoxDataCopy* CNoxDataCopy::getInstance()
{
    static CNoxDataCopy s_oInstance;
    return &s_oInstance;
}

CNoxDataCopy::CNoxDataCopy()
{
    // ev_progress is emitted on the worker thread; Qt can queue it to a receiver in another thread
    // only if the enum type is registered.
    qRegisterMetaType<NNOX::CNoxDataCopy::EStatus>("NNOX::CNoxDataCopy::EStatus");
}

CNoxDataCopy::~CNoxDataCopy()
{
    end();
}

void CNoxDataCopy::end()
{
    // The stop request has to come first, or wait() would last until the command is done. Without
    // the wait, the destructor would destroy a QThread that is still running.
    stop();
    wait();
}

bool CNoxDataCopy::isBusy() const
{
    // Busy from startCommand() on, even before the thread runs, until run() sets eIdle just ahead
    // of its closing signal.
    return m_Command.load() != eIdle;
}

bool CNoxDataCopy::startCommand(int a_iCommand)
{
    m_Command = a_iCommand;
    // Set here, not when the loop starts, so that a stop during the command's start-up is not lost.
    m_Run = true;
    m_bAbort = false;
    setResultText(QString());
    // run() has ended its command and is only returning; wait for it so that start() is not lost.
    wait();
    start(QThread::LowestPriority);
    return true;
}

bool CNoxDataCopy::checkCsvArguments(unsigned a_uEngine, const QString& a_oSource,
                                     const QString& a_oDestination) const
{
    // Engines are counted from 0, so 0 and 1 pass. The index is compared with the file's header
    // later, in checkHeader().
    return !a_oSource.isEmpty() && !a_oDestination.isEmpty() && a_uEngine < 2 && isUsableSource(a_oSource);
}

bool CNoxDataCopy::startRawCopy(const QString& a_oSource, const QString& a_oDestinationFolder)
{
    if (isBusy() || a_oSource.isEmpty() || a_oDestinationFolder.isEmpty() || !isUsableSource(a_oSource))
        return false;
    m_Source = a_oSource;
    // The copy keeps the source's file name: "a/one.dat" copied to folder "b" becomes "b/one.dat".
    m_Destination = a_oDestinationFolder + QDir::separator() + QFileInfo(a_oSource).fileName();
    return startCommand(eRawCopy);
}

bool CNoxDataCopy::startDayCsv(unsigned a_uEngine, const QString& a_oDayFile, const QString& a_oCsvFile)
{
    if (isBusy() || !checkCsvArguments(a_uEngine, a_oDayFile, a_oCsvFile))
        return false;
    m_Engine = a_uEngine;
    m_Source = a_oDayFile;
    m_Destination = a_oCsvFile;
    return startCommand(eDayCsv);
}

bool CNoxDataCopy::startYearCsv(unsigned a_uEngine, const QString& a_oYearFile, const QString& a_oCsvFile)
{
    if (isBusy() || !checkCsvArguments(a_uEngine, a_oYearFile, a_oCsvFile))
        return false;
    m_Engine = a_uEngine;
    m_Source = a_oYearFile;
    m_Destination = a_oCsvFile;
    return startCommand(eYearCsv);
}

bool CNoxDataCopy::startReport(unsigned a_uEngine, int a_iYear, const QString& a_oPdfFile)
{
    if (isBusy() || a_oPdfFile.isEmpty() || a_uEngine >= 2)
        return false;
    m_Engine = a_uEngine;
    m_Year = a_iYear;
    // A path left from an earlier command would make run() watch the wrong place; empty makes it
    // take the archive's base folder.
    m_Source.clear();
    m_Destination = a_oPdfFile;
    return startCommand(eReport);
}

void CNoxDataCopy::startAll(int a_iEngine, int a_iYear, const QString& a_oDestination)
{
    if (isBusy())
        return;
    m_Engine = uint32_t(a_iEngine);
    m_Year = a_iYear;
    m_Destination = a_oDestination;
    startCommand(eAll);
}

void CNoxDataCopy::stop()
{
    m_Run = false;
    // doReport() lends this flag to the report, so that a report being built can notice the stop
    // too. startCommand() resets both flags, so a stop while idle does not harm the next command.
    m_bAbort = true;
    if (!isRunning())
        return;
    // No wait here: the command notices the stop at its next step and ends with Aborted itself.
    qDebug() << "Stop" << isFinished() << isRunning();
}

QString CNoxDataCopy::getResultText() const
{
    // The worker writes this text while other threads may read it; the copy is made under the
    // lock.
    QMutexLocker oLock(&m_oResultMutex);
    return m_ResultText;
}

void CNoxDataCopy::setResultText(const QString& a_oText)
{
    QMutexLocker oLock(&m_oResultMutex);
    m_ResultText = a_oText;
}

void CNoxDataCopy::storeElapsed()
{
    // Freezes the duration, so that the seconds and the rate in one result text come from the same
    // figure.
    m_ElapsedMs = m_Timer.elapsed();
}

// Whole units per second: 300 records in 1500 ms give 300 * 1000 / 1500 = 200. storeElapsed() must
// have run before, as run() starts with 0.
qint64 CNoxDataCopy::rate(qint64 a_iCount) const
{
    // A command quicker than a millisecond counts as one.
    return a_iCount * 1000 / qMax<qint64>(1, m_ElapsedMs);
}

void CNoxDataCopy::run()
{
    // checkHeader() only ever clears this flag, so one refused file would fail all later exports
    // without the reset.
    m_HeaderOk = true;
    m_Done = 0;
    m_Total = 0;
    m_ElapsedMs = 0;
    m_Timer.start();
    const int iCommand = m_Command.load();
    // Taken before anything is read, so that cardLost() can tell later whether the data came from
    // the card that is still there.
    m_oCard.take(m_Source.isEmpty() ? CYearWrite::baseDir() : NPlatform::path(m_Source));
    TEnd oEnd{0, Finished};
    bool bSignal = true;
    switch (iCommand) {
    case eRawCopy: oEnd = doCopy(); break;
    case eDayCsv: oEnd = doCSV_DayFile(); break;
    case eYearCsv: oEnd = doCSV_YearFile(); break;
    case eReport: oEnd = doReport(); break;
    case eAll:
        doAll();
        bSignal = false;
        break;
    default:
        qWarning() << "run" << "Wrong cmd" << iCommand;
        bSignal = false;
        break;
    }
    m_Run = false;
    // Worded here for every command, so the workers just return Aborted. The text must be in place
    // before the signal, whose receiver may fetch it at once.
    if (oEnd.m_eStatus == Aborted)
        setResultText(tr("Task stoped."));
    qDebug() << "run" << iCommand << m_ElapsedMs << "ms" << m_Destination;
    // Idle before the last word, so that the receiver of Finished or Failed can start the next command.
    m_Command = eIdle;
    if (bSignal)
        emit ev_progress(oEnd.m_iSize, oEnd.m_eStatus);
}

CNoxDataCopy::TEnd CNoxDataCopy::doCopy()
{
    const QString oSourcePath = NPlatform::path(m_Source);
    // No batch of the panel's writers runs while the file is copied, so the copy is the file as it stands.
    int iKind = 0;
    CDayWrite::parseFileName(oSourcePath, nullptr, nullptr, &iKind);
    // Kind 3 is the year archive, which has its own lock; any other kind, also the initial 0,
    // takes the day file lock.
    QReadLocker oLock(iKind == 3 ? &s_ArchiveLock : &s_DayFileLock);
    QFile oSource;
    const NPlatform::CStoredFile::EResult eOpened = NPlatform::CStoredFile::open(oSourcePath, oSource, iCOPY_CAP);
    // After a failed open the total is 0 and Started is still sent, so the receiver sees Started
    // and then Failed.
    m_Total = eOpened == NPlatform::CStoredFile::Ok ? oSource.size() : 0;
    emit ev_progress(m_Total, Started);
    if (eOpened != NPlatform::CStoredFile::Ok) {
        qWarning() << "doCopy" << m_Source << NPlatform::CStoredFile::describe(eOpened, iCOPY_CAP);
        setResultText(tr("Can't open %1.").arg(m_Source));
        return {0, Failed};
    }
    // Read whole, then replaced whole at the destination: a pulled stick leaves the old copy or the new one.
    QByteArray oCopy;
    QByteArray oBlock;
    bool bEnd = false;
    // Ends on a stop or on an empty read. A file of 10000 bytes comes as 4096, 4096 and 1808
    // bytes, then an empty block sets bEnd. A stop noticed before that empty read leaves bEnd
    // false, even if all bytes are already here.
    for (int iBlock = 0; !isStopped(); ++iBlock) {
        oBlock = oSource.read(iCOPY_BLOCK);
        if (oBlock.isEmpty()) {
            bEnd = true;
            break;
        }
        oCopy += oBlock;
        m_Done += oBlock.size();
        if (iBlock % iCOPY_PROGRESS_BLOCKS == 0)
            emit ev_progress(m_Done.load(), Progress);
    }
    // A part of the file would read as a valid file with fewer records: only all of it is ever written.
    if (!bEnd) {
        storeElapsed();
        return {m_Done.load(), Aborted};
    }
    // A read error gives an empty block as well, so bEnd alone does not prove a complete copy; the
    // error state and the size taken at open decide.
    const bool bRead = oSource.error() == QFileDevice::NoError && oCopy.size() == m_Total;
    const QString oReadError = oSource.error() != QFileDevice::NoError ? oSource.errorString()
                                                                       : QStringLiteral("size changed while read");
    oSource.close();
    // All bytes are in memory now, so the panel's writers need not wait for a slow destination.
    oLock.unlock();
    if (cardLost()) {
        storeElapsed();
        return {m_Done.load(), Failed};
    }
    errno = 0;
    // After a bad read the write is not even tried, and the earlier file at the destination stays.
    const bool bWriteOk = bRead && NPlatform::CDurableFile::write(NPlatform::path(m_Destination), oCopy);
    // Saved at once, because the calls below may change errno before the message is built.
    const int iWriteErrno = errno;
    storeElapsed();
    if (!bWriteOk) {
        const QString oError = !bRead ? oReadError
                             : iWriteErrno != 0 ? QString::fromLocal8Bit(std::strerror(iWriteErrno))
                                                : QStringLiteral("write failed");
        qWarning() << "doCopy" << m_Destination << oError;
        setResultText(tr("Write error in %1: %2").arg(m_Destination, oError));
        return {m_Done.load(), Failed};
    }
    // All figures are cut to whole numbers: 300000 bytes in 1500 ms read as 292 KiB in 1 s at 195
    // KiB/s.
    setResultText(tr("Copy %1KiB in %2s [%3KiB/s].")
                      .arg(m_Total / 1024)
                      .arg(m_ElapsedMs / 1000)
                      .arg(rate(m_Total) / 1024));
    return {m_Done.load(), Finished};
}

// To be called after the last read and before the destination is written. It sets the result text
// itself, so a caller only has to drop its output and return Failed.
bool CNoxDataCopy::cardLost()
{
    const NPlatform::CSourceCard::EState eCard = m_oCard.check();
    if (eCard == NPlatform::CSourceCard::eSame)
        return false;
    const QString oReason = NPlatform::CSourceCard::reason(eCard);
    qWarning() << "NOx export" << m_Source << m_Destination << oReason;
    setResultText(tr("%1 Nothing was written to %2.").arg(oReason, m_Destination));
    return true;
}

bool CNoxDataCopy::checkHeader(const TFileHeader& a_oHeader, int a_iFileType)
{
    // Does not stop at the first difference: each further one replaces the text, so the user sees
    // the last. If engine and serial both differ, the serial is named.
    auto compare = [this](const char* a_pcName, int32_t a_iDevice, int32_t a_iFile) {
        if (a_iDevice == a_iFile)
            return;
        setResultText(tr("Difference in %1: Device=%2 File=%3").arg(tr(a_pcName)).arg(a_iDevice).arg(a_iFile));
        m_HeaderOk = false;
    };
    compare(QT_TR_NOOP("Version Header"), 1, a_oHeader.m_u8HeaderVersion);
    compare(QT_TR_NOOP("Version Data"), 1, a_oHeader.m_u8DataVersion);
    compare(QT_TR_NOOP("Engine Index"), int32_t(m_Engine), a_oHeader.m_u8Engine);
    compare(QT_TR_NOOP("File Type"), a_iFileType, a_oHeader.m_u8Kind);
    compare(QT_TR_NOOP("Tavonix Number"), int32_t(boardSerialValue()), int32_t(a_oHeader.m_u32Serial));
    return m_HeaderOk;
}

void CNoxDataCopy::writePreamble(NCommon::CCSV& a_roCsv, const TFileHeader& a_oHeader) const
{
    a_roCsv.writeLine(a_oHeader.getText());
    a_roCsv.writeLine(QStringLiteral("Version Head=%1 Data=%2")
                          .arg(a_oHeader.m_u8HeaderVersion)
                          .arg(a_oHeader.m_u8DataVersion));
    // The header counts engines from 0, the text from 1: index 0 is shown as Engine=1.
    a_roCsv.writeLine(QStringLiteral("Engine=%1 Type=%2").arg(a_oHeader.m_u8Engine + 1).arg(a_oHeader.m_u8Kind));
    a_roCsv.writeLine(QStringLiteral("ZoD Serial=%1").arg(a_oHeader.m_u32Serial));
    a_roCsv.writeLine(QStringLiteral("Created=%1").arg(a_oHeader.getCreatedText()));
    a_roCsv.writeLine(QStringLiteral("Software Version=%1").arg(softwareVersion()));
    a_roCsv.endLine();
}

CNoxDataCopy::TEnd CNoxDataCopy::endCsv(NCommon::CCSV& a_roCsv, int a_iErrors)
{
    a_roCsv.endLine();
    // The file reaches the disk only in this call, so no success may be reported before its result
    // is known.
    const bool bWritten = a_roCsv.close();
    storeElapsed();
    const qint64 iDone = m_Done.load();
    if (!bWritten) {
        qWarning() << "CSV" << m_Destination << a_roCsv.errorString();
        setResultText(tr("Write error in %1: %2").arg(m_Destination, a_roCsv.errorString()));
        return {iDone, Failed};
    }
    const QString oText = tr("Do %1 Records in %2s [%3/s].").arg(iDone).arg(m_ElapsedMs / 1000).arg(rate(iDone));
    if (a_iErrors == 0) {
        setResultText(oText);
        return {iDone, Finished};
    }
    // The file is written and kept although the status is Failed; the counted records have their
    // error text in their rows. Only what the row callbacks returned is counted: rows marked for
    // lost synchronisation or a CRC error return 0 and do not change the status.
    setResultText(tr("Do %1 Records in %2s [%3/s]. %4 Data changes detected.")
                      .arg(iDone)
                      .arg(m_ElapsedMs / 1000)
                      .arg(rate(iDone))
                      .arg(a_iErrors));
    return {iDone, Failed};
}

// a_oRow appends the cells of one record and returns the number of errors to count, or a negative
// value when there are no more records; it must then have appended nothing. Setting its bool makes
// the current row the last one. a_oHeadings writes its own complete lines.
CNoxDataCopy::TEnd CNoxDataCopy::exportCsv(bool a_bOpened, NCommon::CProtectedFile::EResult a_eOpenResult,
                                            const TFileHeader& a_oHeader, int a_iRecords, int a_iFileType,
                                            const std::function<void(NCommon::CCSV&)>& a_oHeadings,
                                            const std::function<int(NCommon::CCSV&, bool&)>& a_oRow)
{
    if (!a_bOpened) {
        setResultText(tr("Can't open %1 Error=%2").arg(m_Source, NCommon::CProtectedFile::toString(a_eOpenResult)));
        return {0, Failed};
    }
    m_Done = 0;
    m_Total = a_iRecords;
    emit ev_progress(m_Total, Started);
    // Checked before the fields are compared, since a damaged header would be reported as a wrong
    // engine or serial.
    if (!a_oHeader.isCrcValid()) {
        setResultText(tr("CRC errror in %1").arg(m_Source));
        return {0, Failed};
    }
    if (!checkHeader(a_oHeader, a_iFileType))
        return {0, Failed};

    // Its destructor would write whatever was gathered, so every early return after a successful
    // open() has to call discard() first.
    NCommon::CCSV oCsv;
    if (!oCsv.open(NPlatform::path(m_Destination), "Windows-1252")) {
        setResultText(tr("Can't open %1.").arg(m_Destination));
        return {0, Failed};
    }
    writePreamble(oCsv, a_oHeader);
    a_oHeadings(oCsv);
    int iErrors = 0;
    bool bLast = false;
    while (!bLast) {
        if (isStopped()) {
            // The earlier file at the destination stays as it was.
            oCsv.discard();
            storeElapsed();
            return {m_Done.load(), Aborted};
        }
        const int iRowErrors = a_oRow(oCsv, bLast);
        // Leaves before writeRow(), otherwise the file would end with an extra empty row and
        // m_Done would be one too high.
        if (iRowErrors < 0)
            break;
        iErrors += iRowErrors;
        oCsv.writeRow();
        const qint64 iDone = ++m_Done;
        // Sent at 28, 56, 84 and so on; rows that only hold an error text count as well.
        if (iDone % iCSV_PROGRESS_RECORDS == 0)
            emit ev_progress(iDone, Progress);
    }
    // The rows are still only in memory here, so they can be dropped without touching the
    // destination.
    if (cardLost()) {
        oCsv.discard();
        storeElapsed();
        return {m_Done.load(), Failed};
    }
    return endCsv(oCsv, iErrors);
}

CNoxDataCopy::TEnd CNoxDataCopy::doCSV_DayFile()
{
    CDayRead oReader;
    const bool bOpened = oReader.open(NPlatform::path(m_Source));
    auto headings = [](NCommon::CCSV& a_roCsv) {
        QStringList oTitles =
            split(tr("Date;Time [%1];T1 [°C];T2 [°C];Current 1 [mA];Current 2 [mA];NOx [ppm];O2 [%];Load [%]")
                      .arg(oZONE));
        oTitles << split(tr("MAP[mbar];NOx[mg/Nm³];NOx Avr[mg/Nm³];Avr Period[s]"))
                << split(tr("Norm [s];Norm T [s];NOx Fail [s];NOx Fail Total [s];Temp. Fail [s];Temp. Fail Total [s]"))
                << split(tr("StdOpp;Alarm;Warning;Ave Calc;Temp. over;Temp. delta-Min.;Temp. delta-Max.;Work Load;"
                            "Work Temp."))
                << tr("Remark");
        a_roCsv.writeLine(oTitles);
    };
    auto row = [&oReader](NCommon::CCSV& a_roCsv, bool&) {
        // Same order as the nine flag titles above; bits not listed, such as 5, have no column.
        // Flags of 0x0041 (bits 0 and 6) give 1 under StdOpp and Temp. delta-Min. and 0 under the
        // others.
        static const int aiFLAG_BITS[] = {0, 1, 2, 3, 4, 6, 7, 10, 11};
        TDayRecord oRecord;
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        // The normal end: this result stops the loop in exportCsv(), which does not count against
        // the number of records.
        if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
            return -1;
        if (eResult != NCommon::CProtectedFile::OK) {
            a_roCsv.append(tr("Error: %1").arg(NCommon::CProtectedFile::toString(eResult)));
            return 1;
        }
        // The fields of such a record may be shifted, so none of them is printed; the row keeps
        // its place in the file.
        if (!oRecord.isSyncValid()) {
            a_roCsv.append(tr("Lost Syncronation"));
            return 0;
        }
        a_roCsv.append(oRecord.m_oTime.toDateString());
        a_roCsv.append(oRecord.m_oTime.toTimeString());
        a_roCsv.append(QList<float>{oRecord.m_fT1, oRecord.m_fT2, oRecord.m_fCurrent1, oRecord.m_fCurrent2,
                                    oRecord.m_fNOx, oRecord.m_fO2, oRecord.m_fLoad, oRecord.m_fModeValue,
                                    oRecord.m_fMg});
        // Divided as double: a sum of 900 over 4 values gives 225, and an empty average (0 / 0)
        // gives a nan cell instead of a crash.
        a_roCsv.append(double(oRecord.m_oAverage.m_u32Sum) / double(oRecord.m_oAverage.m_u32Count));
        a_roCsv.append(uint32_t(oRecord.m_u16AverageSeconds & 0x0F));
        a_roCsv.append(QList<uint32_t>{oRecord.m_oOperTime.m_u32Period, oRecord.m_oOperTime.m_u32Total,
                                       oRecord.m_oFailTime.m_u32Period, oRecord.m_oFailTime.m_u32Total,
                                       oRecord.m_oTempFailTime.m_u32Period, oRecord.m_oTempFailTime.m_u32Total});
        for (int iBit : aiFLAG_BITS)
            a_roCsv.append(bool(oRecord.m_u16Flags & (1u << iBit)));
        // The row has 28 cells by now (2 + 9 + 1 + 1 + 6 + 9), so this text lands in the 29th
        // column, Remark. A new column has to go before it, in the titles as well.
        if (!oRecord.isCrcValid())
            a_roCsv.append(tr("CRC Error"));
        return 0;
    };
    return exportCsv(bOpened, oReader.getLastResult(), oReader.m_oHeader, oReader.getNumberOfRecords(), 1, headings,
                     row);
}

CNoxDataCopy::TEnd CNoxDataCopy::doCSV_YearFile()
{
    // Stays open until this method returns, so the archive lock is held for reading while the CSV
    // file is written too. Nothing called on the way may take that lock for writing.
    CYearRead oReader;
    const bool bOpened = oReader.open(NPlatform::path(m_Source));
    auto headings = [](NCommon::CCSV& a_roCsv) {
        // The nine names match TYearRecord::EStatistic by position; the row prints m_aoStatistic
        // in that order, so a change in one needs the same change in the other.
        const QStringList oStatistics =
            split(tr("Temp 1 [°C];Temp 2 [°C];Current1 [mA];Current2 [mA];NOx [ppm];O2 [%]"))
            + split(tr("Load [%];MAP[mbar];NOx[mg/Nm³]"));
        const QStringList oStatisticColumns = split(tr("Average;Deviation;Min.;Max."));
        const QStringList oCounters = split(tr("StdOpp [s];NOx Fail [s];Temp.Fail [s]"));
        const QStringList oCounterColumns = split(tr("Periode;Total"));
        QStringList oGroups{QStringLiteral("Date [%1]").arg(oZONE)};
        QStringList oColumns{QStringLiteral(" ")};
        for (const QString& roName : oStatistics) {
            // Three blank cells stretch the name over its four value columns. Both heading lines
            // must end up equally long: 1 + 9 * 4 + 2 + 3 * 2 = 45 cells.
            oGroups << roName << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
            oColumns << oStatisticColumns;
        }
        oGroups << QStringLiteral("NOx[mg/Nm³]") << QStringLiteral("Period[s]");
        oColumns << QStringLiteral("Day average") << QStringLiteral("Day average");
        for (const QString& roName : oCounters) {
            oGroups << roName << QStringLiteral(" ");
            oColumns << oCounterColumns;
        }
        a_roCsv.writeLine(oGroups);
        a_roCsv.writeLine(oColumns);
    };
    auto row = [&oReader](NCommon::CCSV& a_roCsv, bool& a_rbLast) {
        TYearRecord oRecord;
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
            return -1;
        // Costs one row and one counted error, but the loop goes on with the next record, unlike
        // the read errors below.
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID) {
            a_roCsv.append(tr("Data manipulation"));
            return 1;
        }
        if (eResult != NCommon::CProtectedFile::OK) {
            // Nothing behind an unreadable record can be trusted to be in place.
            qWarning() << "doCSV_YearFile" << NCommon::CProtectedFile::toString(eResult);
            // Returning -1 instead would also end the loop, but without writing the row that names
            // the error.
            a_rbLast = true;
            a_roCsv.append(tr("Error: %1").arg(NCommon::CProtectedFile::toString(eResult)));
            return 1;
        }
        if (!oRecord.isSyncValid()) {
            a_roCsv.append(tr("Lost Syncronation"));
            return 0;
        }
        a_roCsv.append(oRecord.m_oDate.toDateString());
        for (const TStatistic& roStatistic : oRecord.m_aoStatistic)
            a_roCsv.append(roStatistic.toValueList());
        // Without the marker the two day average fields are not taken as values; the placeholders
        // keep the counters behind them in their columns.
        if (oRecord.m_u32Marker == TYearRecord::m_u32MARKER) {
            a_roCsv.append(double(oRecord.m_fDayAverage));
            a_roCsv.append(oRecord.m_u32AverageSeconds);
        } else {
            a_roCsv.append(QStringLiteral("..."));
            a_roCsv.append(QStringLiteral("..."));
        }
        a_roCsv.append(oRecord.m_oOperTime.toValueList());
        a_roCsv.append(oRecord.m_oFailTime.toValueList());
        a_roCsv.append(oRecord.m_oTempFailTime.toValueList());
        if (!oRecord.isCrcValid())
            a_roCsv.append(tr("CRC Error"));
        return 0;
    };
    return exportCsv(bOpened, oReader.getLastResult(), oReader.m_oHeader, oReader.getNumberOfRecords(), 3, headings,
                     row);
}

CNoxDataCopy::TEnd CNoxDataCopy::doReport()
{
    // A report has no record count, so a fixed 100 serves as its size here and in all results
    // below.
    emit ev_progress(100, Started);
    CNoxReport oReport{uint8_t(m_Engine), uint16_t(m_Year)};
    // The report gets pointers to members of this object, which outlive the local oReport.
    oReport.setAbortFlag(&m_bAbort);
    oReport.setCard(&m_oCard);
    const bool bCreated = oReport.create();
    // Stopped while it was built (maybe without the logbook's events it gave up waiting for): nothing is printed.
    if (isStopped()) {
        storeElapsed();
        return {100, Aborted};
    }
    // Asked before bCreated, so that a report that failed because the card was pulled names the
    // card as the reason.
    if (cardLost()) {
        storeElapsed();
        return {100, Failed};
    }
    if (!bCreated) {
        setResultText(oReport.m_ErrorText);
        return {100, Failed};
    }
    //: Don't use lower x
    errno = 0;
    const bool bPrinted = oReport.print(m_Destination, tr("NOx-Report"));
    // Kept before storeElapsed() and the text functions can change it; 0 means that the system
    // gave no reason.
    const int iErrno = errno;
    storeElapsed();
    if (!bPrinted) {
        // Worded as the copy's and the CSV files' write failures are, with the system's reason.
        setResultText(iErrno != 0 ? tr("Write error in %1: %2")
                                        .arg(m_Destination, QString::fromLocal8Bit(std::strerror(iErrno)))
                                  : tr("Can't write %1.").arg(m_Destination));
        return {100, Failed};
    }
    setResultText(tr("Done in %1s.").arg(m_ElapsedMs / 1000));
    return {100, Finished};
}

void CNoxDataCopy::doAll()
{
    qDebug() << "doAll" << " -> " << m_Engine << m_Year << m_Destination;
}

} // namespace NNOX
