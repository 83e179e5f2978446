#pragma once

#include "protectedfile.h"

#include "platform/sourcecard.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>

namespace NCommon {
class CCSV;
}

namespace NNOX {

struct TFileHeader;

// The one background worker that takes NOx files off the SD card: raw copies, day and year files as CSV, and
// the yearly report as PDF. One command per start; a start while a command runs is refused. A command holds the
// card it started on: when that card is taken out or another is put in, it fails and writes nothing.
class CNoxDataCopy : public QThread
{
    Q_OBJECT

public:
    // Failed, Aborted and Finished end a command; each command ends with exactly one of them.
    enum EStatus
    {
        Aborted = -2, // stopped by stop(): nothing was written, an earlier file at the destination stays
        Failed = -1,
        Finished = 0,
        Progress = 1,
        Started = 2
    };
    Q_ENUM(EStatus)

    enum ECommand
    {
        eIdle = 0,
        eRawCopy = 1,
        eDayCsv = 2,
        eYearCsv = 3,
        eReport = 4,
        eAll = 5
    };

    static CNoxDataCopy* getInstance();

    CNoxDataCopy();
    ~CNoxDataCopy() override;

    // Paths are platform paths (mapped below the root in tests); the source of a raw copy keeps its name in
    // the destination folder.
    bool startRawCopy(const QString& a_oSource, const QString& a_oDestinationFolder);
    bool startDayCsv(unsigned a_uEngine, const QString& a_oDayFile, const QString& a_oCsvFile);
    bool startYearCsv(unsigned a_uEngine, const QString& a_oYearFile, const QString& a_oCsvFile);
    bool startReport(unsigned a_uEngine, int a_iYear, const QString& a_oPdfFile);
    void startAll(int a_iEngine, int a_iYear, const QString& a_oDestination);
    // Asks the running command to stop and returns at once; the command ends with Aborted (or with its own end
    // when it was already past its last step).
    void stop();
    // The program's end: stops a run and waits for its thread.
    void end();
    QString getResultText() const;

signals:
    void ev_progress(qlonglong a_iSize, NNOX::CNoxDataCopy::EStatus a_eStatus);

protected:
    void run() override;

private:
    struct TEnd
    {
        qlonglong m_iSize;
        EStatus m_eStatus;
    };

    bool isBusy() const;
    bool startCommand(int a_iCommand);
    bool checkCsvArguments(unsigned a_uEngine, const QString& a_oSource, const QString& a_oDestination) const;
    void setResultText(const QString& a_oText);
    void storeElapsed();
    qint64 rate(qint64 a_iCount) const;
    bool checkHeader(const TFileHeader& a_oHeader, int a_iFileType);
    void writePreamble(NCommon::CCSV& a_roCsv, const TFileHeader& a_oHeader) const;
    TEnd endCsv(NCommon::CCSV& a_roCsv, int a_iErrors);
    // What both CSV exports share: the source's open result and header checked, the CSV opened with its
    // preamble and headings, one row per call of a_oRow (which returns the row's errors, or -1 at the end),
    // progress, and the checked end. a_oRow may set its bool to end the export after its row.
    TEnd exportCsv(bool a_bOpened, NCommon::CProtectedFile::EResult a_eOpenResult, const TFileHeader& a_oHeader,
                   int a_iRecords, int a_iFileType, const std::function<void(NCommon::CCSV&)>& a_oHeadings,
                   const std::function<int(NCommon::CCSV&, bool&)>& a_oRow);
    bool isStopped() const { return m_bAbort.load(); }
    // The card read from is no longer the one the command started on: the result text says so, and the caller
    // writes nothing.
    bool cardLost();

    TEnd doCopy();
    TEnd doCSV_DayFile();
    TEnd doCSV_YearFile();
    TEnd doReport();
    void doAll();

    std::atomic_bool m_Run{false};
    QString m_Source;
    QString m_Destination;
    uint32_t m_Engine = 0;
    int32_t m_Year = 0;
    std::atomic<int32_t> m_Command{0};
    int64_t m_Total = 0;
    std::atomic<int64_t> m_Done{0};
    QElapsedTimer m_Timer;
    int64_t m_ElapsedMs = 0;
    bool m_HeaderOk = true;
    QString m_ResultText;
    mutable QMutex m_oResultMutex;
    // Set by stop(): loops end at their next test, nothing is written, and the report gives up a logbook query
    // it waits for.
    std::atomic_bool m_bAbort{false};
    // The card the command reads from, taken when it starts.
    NPlatform::CSourceCard m_oCard;
};

} // namespace NNOX

Q_DECLARE_METATYPE(NNOX::CNoxDataCopy::EStatus)
