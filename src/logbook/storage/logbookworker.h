#pragma once

#include "logmessage.h"

#include "platform/medium.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace NCommon {
namespace NPersistentLog {
class CPersistentLog;
}
} // namespace NCommon

namespace NLogbook {

// Owns the persistent log of one logbook inside the logbook thread and answers every request exactly once.
// While the log cannot be written, entries wait in memory (bounded, drops noted in the log) and go out, in order,
// after the next successful init. After each append the panel's own storage keeps the entry count and the last
// entry's HMAC (once per batch of entries) under the log's own name, so a log on the card that was rolled back or
// removed is noted at the next start, and the record of another log (on whatever card) is never taken for it.
// Entries that repeat (a peer that floods the bus) are folded as the event log folds them: the same text and
// category within 300 s of one of the 10 latest entries opens a series; its repeats are counted, reported every hour
// ("<count> => text") and closed after 5 quiet minutes ("<count> -| text"); a user's own entries (Service to
// Maintenance) are never folded. Control characters in a text are written as blanks.
class CLogbookWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_WAITING = 1000;
    static constexpr int m_iREPEAT_WINDOW_S = 300;
    static constexpr int m_iREPORT_PERIOD_S = 3600;
    static constexpr int m_iREPEAT_LOOKBACK = 10;
    static constexpr int m_iSERIES_CHECK_MS = 60000;
    static constexpr int m_iMAX_SERIES = 100;
    // The roll-back record of engine n: "<count> <HMAC of the last entry> <key tag> <card> <time> <log>": the card's
    // identity in hexadecimal ("-" for a card without one), the last entry's time in seconds since the epoch and the
    // log it was kept for (the start of the HMAC of its first entry, "-" when that cannot be read); the HMACs and the
    // tag in hexadecimal. Records without the log (five fields) or also without card and time (three) are read too.
    static const char* const m_pcRECORD_FILE;
    // The time of the last entry the record of a_ui8EngineInstance names; invalid when it names none.
    static QDateTime lastRecordedEntry(std::uint8_t a_ui8EngineInstance);

    CLogbookWorker();
    ~CLogbookWorker() override;

    // The event-log text of a logbook that cannot be written; texts with the logbook's number and folder.
    static QString failureText(std::uint8_t a_ui8EngineInstance, const QString& a_oLogDir, const QString& a_oReason);
    // The text as the logbook keeps it: control characters become blanks.
    static QString storedText(const QString& a_oText);

    // Tests shorten the period of the series check; call before the worker moves to its thread.
    void setSeriesCheckInterval(int a_iMs) { m_oSeriesTimer.setInterval(a_iMs); }

    // The end of the logbook, called by the owner once the thread has ended: open series are closed, the queue
    // is written and, when the log is down, it is tried once more. Returns the number of entries that could not
    // be written; a_roReason then says why.
    int finish(QString& a_roReason);

public slots:
    void init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance, QByteArray a_oKey);
    void requestMessage(int a_iTag, int a_iIndex);
    void requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex);
    void findTimeRange(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime);
    // Any thread: the entry joins the incoming queue, which the logbook thread writes in order.
    void log(NCommon::NPersistentLog::TLogMessage a_tMessage);
    // Writes the incoming queue. In the logbook thread, or by the owner once that thread has ended.
    void writeIncoming();
    // Closes the series that have been quiet long enough and reports the long ones; run by the series timer.
    void checkSeries();
    // In the logbook thread, before it ends: its timer stops there.
    void stopTimers();

signals:
    void initDone(bool a_bSuccess, int a_iNumberOfMessages);
    void newMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessage(int a_iTag, int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessageRange(int a_iTag, int a_iStartIndex,
                               QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void findTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                             int a_iEndIndex);
    void error();
    // The log cannot be started or written; the text names the logbook, its folder and the reason.
    void failed(QString a_oText);
    // The log goes on, but something was set aside on the way.
    void notice(QString a_oText);

private:
    // One run of an entry that repeats.
    struct TSeries
    {
        NCommon::NPersistentLog::TLogMessage m_tEntry; // its time is the latest repetition's
        int m_iCount = 0;
        QDateTime m_oLastReport;
    };

    bool usable() const;
    // An entry of the incoming queue: folded into a series, or passed on.
    bool fold(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    // Appends an entry now, or keeps it waiting while the log is down.
    void deliver(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    void deliverSeries(const TSeries& a_roSeries, const char* a_pcMark);
    void reportSetAside();
    // Another card in place of the one the log was started on: left (what waited for it is lost) and the log
    // started on the new card as at a start. True when that happened.
    bool onOtherCard();
    void leaveCard();
    // The log's fragment was not in its place at an append: the log starts anew from what the medium holds, as at
    // a start. a_bOtherLog: another log's file (or none) stood there, so the card is left as another card.
    void startAnew(bool a_bOtherLog);
    void fail(const QString& a_oReason);
    // Appends one entry; on failure the log is dropped and failed() and error() are emitted.
    bool append(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    void keepWaiting(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    void writeWaiting();
    void checkRecord();
    void writeRecord();
    void updateRecord();
    QByteArray entryHmac(int a_iIndex, const NCommon::NPersistentLog::TLogMessage& a_tMessage) const;
    QByteArray keyTag() const;
    // Whether the record in a_roFields was kept for the log now open, as far as the log and the card can tell.
    bool recordOfThisLog(const QList<QByteArray>& a_roFields) const;
    QString recordPath() const;
    // The held card as the record names it: its identity in hexadecimal, "-" for a card without one.
    QByteArray cardField() const;

    std::unique_ptr<NCommon::NPersistentLog::CPersistentLog> m_poLog;
    QString m_oLogDir;
    // The card the log was started on.
    NPlatform::CHeldMedium m_oMedium;
    std::uint32_t m_ui32DeviceSerialNumber = 0;
    bool m_bInitAsked = false;
    // Why the log last could not be started or written.
    QString m_oFailureReason;
    // Set-aside fragments of the current log already reported.
    int m_iSetAsideReported = 0;
    // Names one set-aside report lists; a folder of thousands of broken fragments is counted, not listed.
    static constexpr int m_iMAX_LISTED_NAMES = 10;
    QList<NCommon::NPersistentLog::TLogMessage> m_oRecent;
    QList<TSeries> m_oSeries;
    QTimer m_oSeriesTimer;
    std::uint8_t m_ui8EngineInstance = 0;
    QByteArray m_oKey;
    QMutex m_oIncomingMutex;
    QList<NCommon::NPersistentLog::TLogMessage> m_oIncoming;
    QList<NCommon::NPersistentLog::TLogMessage> m_oWaiting;
    int m_iDropped = 0;
    bool m_bRecordFailing = false;
    // Entries were appended since the record was last written.
    bool m_bRecordBehind = false;
    // The log as the record names it; empty when its first entry cannot be read.
    QByteArray m_oLogId;
    bool m_bStartingAnew = false;
};

} // namespace NLogbook
