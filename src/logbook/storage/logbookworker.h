#pragma once

#include "logmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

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
// entry's HMAC (once per batch of entries), so a log on the card that was rolled back or removed is noted at the
// next start.
class CLogbookWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_WAITING = 1000;
    // The roll-back record of engine n: "<count> <HMAC of the last entry> <key tag>", all hexadecimal but the count.
    static const char* const m_pcRECORD_FILE;

    CLogbookWorker();
    ~CLogbookWorker() override;

    // The event-log text of a logbook that cannot be written; texts with the logbook's number and folder.
    static QString failureText(std::uint8_t a_ui8EngineInstance, const QString& a_oLogDir, const QString& a_oReason);

public slots:
    void init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance, QByteArray a_oKey);
    void requestMessage(int a_iTag, int a_iIndex);
    void requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex);
    void findTimeRange(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime);
    // Any thread: the entry joins the incoming queue, which the logbook thread writes in order.
    void log(NCommon::NPersistentLog::TLogMessage a_tMessage);
    // Writes the incoming queue. In the logbook thread, or by the owner once that thread has ended.
    void writeIncoming();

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
    bool usable() const;
    // Appends one entry; on failure the log is dropped and failed() and error() are emitted.
    bool append(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    void keepWaiting(const NCommon::NPersistentLog::TLogMessage& a_tMessage);
    void writeWaiting();
    void checkRecord();
    void writeRecord();
    void updateRecord();
    QByteArray entryHmac(int a_iIndex, const NCommon::NPersistentLog::TLogMessage& a_tMessage) const;
    QByteArray keyTag() const;
    QString recordPath() const;

    std::unique_ptr<NCommon::NPersistentLog::CPersistentLog> m_poLog;
    QString m_oLogDir;
    std::uint8_t m_ui8EngineInstance = 0;
    QByteArray m_oKey;
    QMutex m_oIncomingMutex;
    QList<NCommon::NPersistentLog::TLogMessage> m_oIncoming;
    QList<NCommon::NPersistentLog::TLogMessage> m_oWaiting;
    int m_iDropped = 0;
    bool m_bRecordFailing = false;
    // Entries were appended since the record was last written.
    bool m_bRecordBehind = false;
};

} // namespace NLogbook
