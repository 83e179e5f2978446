#pragma once

#include "common/base/types.h"
#include "common/base/deviceinfo.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

class QIODevice;
class QTimer;

namespace NConfig {
// Date-time text formats shared by the event log, the message logs, the recorded-data pages and the logbooks.
extern const QString g_oFormat_ISO_DateTime;       // "yyyy-MM-dd hh:mm:ss"
extern const QString g_oFormat_ISO_DateTime_short; // "yyyy-MM-dd hh:mm"
} // namespace NConfig

namespace NCommon {
namespace NLog {

// Reads the time field of the file: "yyyy-MM-dd hh:mm:ss" in local time, ASCII digits only. One reader serves a
// whole load, which brings entries of one second and of one day together: it keeps what it looked up for them.
class CLogTimeReader
{
public:
    // Invalid for any other text and for a date or a time of day that does not exist.
    QDateTime read(QStringView a_oText);

private:
    QString m_oLastText;
    QDateTime m_oLastTime;
    // The day of the last time read, and the offsets from UTC the day before and the day after it.
    QDate m_oDay;
    int m_iOffsetBefore = 0;
    int m_iOffsetAfter = 0;
};

// One event-log entry.
class CLogFileItem
{
public:
    static constexpr int m_iMAX_TEXT_LENGTH = 80;
    // Width of the device column of a display line.
    static constexpr int m_iDEVICE_COLUMN = 10;

    CLogFileItem();
    CLogFileItem(const QDateTime& a_oTime, NConfig::eDeviceType a_eDeviceType, TUint16 a_u16NodeId,
                 const QString& a_oText);
    CLogFileItem(const CLogFileItem&) = default;
    CLogFileItem& operator=(const CLogFileItem&) = default;

    // Field setters used when a file line is read back.
    bool setTime(QStringView a_oText, CLogTimeReader& a_roReader);
    bool setDeviceType(const QString& a_oName);
    bool setNodeId(QStringView a_oText);
    bool setText(const QString& a_oText);

    // Same node and same text; device type and time do not count.
    bool isSameEvent(const CLogFileItem& a_roOther) const;
    qint64 ageSeconds() const;

    QString getTimeString() const;
    QString getDeviceName() const;
    QString getNodeIdString() const;
    QString toFileString() const;
    // The device column is a_iDeviceWidth characters wide; longer names are cut.
    QString toDisplayString(int a_iDeviceWidth = m_iDEVICE_COLUMN) const;
    QStringList toStringList() const;
    QString toDebugString() const;

    // Cuts to the first 80 characters without splitting a surrogate pair.
    static QString limitText(const QString& a_oText);
    // TAB, CR and LF would break the line structure of the file; they become blanks.
    static QString flattenText(const QString& a_oText);

    QDateTime m_oTime;
    NConfig::eDeviceType m_eDeviceType;
    TUint16 m_u16NodeId;
    QString m_oText;
};

// Who made an entry: the device kind and the node it was logged with.
struct TLogSource
{
    NConfig::eDeviceType m_eType;
    TUint16 m_u16NodeId;
    bool operator==(const TLogSource& a_roOther) const
    {
        return m_eType == a_roOther.m_eType && m_u16NodeId == a_roOther.m_u16NodeId;
    }
};

// One open repetition series.
struct TLogMarker
{
    TLogMarker();
    explicit TLogMarker(const CLogFileItem& a_roItem);

    void repeat();
    void reported();
    qint64 secondsSinceReport() const;

    CLogFileItem m_oItem;
    QDateTime m_oLastReport;
    TUint m_uCount;
};

// The panel's event log: entries in memory for the pages and reports, and the file "events.log".
// Lives in the GUI thread; Log() may be called from any thread.
class CLogFile : public QObject
{
    Q_OBJECT

public:
    // A plain literal, so the singleton can be built by any static initialiser.
    static constexpr char m_acDEFAULT_FILE_PATH[] = "/usr/local/share/quillorin/events.log";
    static constexpr int m_iMAX_ENTRIES = 1000;
    static constexpr int m_iTRUNCATE_INTERVAL_MS = 600000;
    static constexpr int m_iMARKER_INTERVAL_MS = 60000;
    static constexpr int m_iREPEAT_WINDOW_S = 300;
    static constexpr int m_iREPORT_PERIOD_S = 3600;
    // Past this many entries in memory the file is trimmed at once, not by the timer.
    static constexpr int m_iTRIM_AT_ONCE = 2 * m_iMAX_ENTRIES;
    // Loading reads the newest part of the file only.
    static constexpr qint64 m_iMAX_LOAD_BYTES = 1024 * 1024;
    static constexpr int m_iRETRY_INTERVAL_MS = 10000;
    // The file never grows far past its trim; one larger than this (damage, a sparse file) is set aside.
    static constexpr qint64 m_iFILE_CAP = 16 * 1024 * 1024;

    // Shows a text on the panel; the event log lies below the widget kit, so main installs it.
    using TNotifier = void (*)(const QString& a_oText);
    static void setFailureNotifier(TNotifier a_pfnNotifier);

    // a_oFilePath is a panel path; it is mapped below the platform root whenever the file is opened.
    explicit CLogFile(const QString& a_oFilePath = QLatin1String(m_acDEFAULT_FILE_PATH));
    ~CLogFile() override;

    static CLogFile* instance();

    void init();
    // The program's end, the last of the recorders: an open run is closed, what waits is written once more,
    // and no timer runs any more. Entries that come later are written at once.
    void end();

    int count() const { return m_oEntries.size(); }
    const CLogFileItem& at(int a_iIndex) const;

    void resetNewEntries();

    // Loads entries from file text: lines of four non-empty TAB-separated fields with a valid time, newest 1000.
    void readFrom(QIODevice& a_roDevice);
    // All entries as they would be written to the file, oldest first.
    QByteArray toFileBytes() const;

    // Tests shorten the periods; the panel keeps the defaults.
    void setTimerIntervals(int a_iTruncateMs, int a_iMarkerMs);
    void setRetryInterval(int a_iMs);
    // The file could not be written; entries wait in memory and are retried.
    bool isWriteFailing() const { return m_bWriteFailing; }
    bool isTruncatePending() const;
    bool isMarkerTimerActive() const;
    // At most one: the run that the newest entry began.
    int markerCount() const { return m_oMarkers.size(); }
    const QList<TUint16>& pendingNodes() const { return m_oPendingNodes; }
    // The sources of the unacknowledged entries; a node id alone does not tell the panel's own devices apart.
    const QList<TLogSource>& pendingSources() const { return m_oPendingSources; }
    const QDateTime& pendingTime() const { return m_oPendingTime; }
    QString filePath() const;

public slots:
    void Log(QString a_oMessage, NConfig::eDeviceType a_eDevType, TUint16 a_u16Id);
    void truncateFile();
    void checkMarker();
    void retryWrite();

signals:
    void eventLogMessage(TUint8 a_u8Node);
    void eventLogfileWritten();
    void eventLogfileTruncated();

private:
    void read();
    // Moves a damaged or not regular log aside and tells the panel; a_roEntry is the entry naming the copy, the
    // first of the new log.
    bool setAside(const QString& a_oReason, CLogFileItem& a_roEntry);
    void append(const CLogFileItem& a_roItem);
    // Writes the open run's closing line ("<count> -| <text>", the time of its last repetition).
    void closeRun();
    bool writePending();
    void noteWriteFailure();
    // Takes the root in force as the one the log writes below (see m_oRoot).
    void followRoot();

    QList<CLogFileItem> m_oEntries;
    QString m_oFilePath;
    QTimer* m_poTruncateTimer;

public:
    // Read by the event-log page, the side panel and the start menu.
    QList<TUint16> m_oPendingNodes;
    QDateTime m_oPendingTime;

private:
    QList<TLogSource> m_oPendingSources;
    QList<TLogMarker> m_oMarkers;
    QTimer* m_poMarkerTimer;
    // The newest entries that are not in the file yet.
    int m_iUnwritten = 0;
    bool m_bWriteFailing = false;
    QTimer* m_poRetryTimer;
    // After end() no timer runs: a repeated entry is not folded, and each entry is written when it comes.
    bool m_bEnded = false;
    // The platform root the log last wrote below. Entries waiting for its file end with it when another root comes
    // into force (a development or test root that ended): they are not carried into the new one's file.
    QString m_oRoot;
};

} // namespace NLog
} // namespace NCommon

extern NCommon::NLog::CLogFile* singlton_LogFile;
