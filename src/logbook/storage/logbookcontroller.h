#pragma once

#include "logmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QThread;

namespace NLogbook {

class CLogbookWorker;

// Owns a logbook's thread and worker and caches the state the worker reports. Lives in the main thread.
// A start that fails, or a log that falls into error, is reported once (event log and the panel's notification)
// and tried again on a timer until it works, so the logbook comes back when the card or its space does.
class CLogbookController : public QObject
{
    Q_OBJECT

public:
    static const QString m_oLOG_DRIVE;
    static const QString m_oSTORAGE_DEVICE;

    static constexpr int m_iRETRY_INTERVAL_MS = 30000;

    // Shows a text on the panel; the logbooks lie below the widget kit, so main installs it.
    using TNotifier = std::function<void(const QString& a_oText)>;
    static void setFailureNotifier(TNotifier a_oNotifier);

    CLogbookController();
    // Every entry queued before is written before the thread stops.
    ~CLogbookController() override;

    // Tests shorten the retry period; the panel keeps the default.
    void setRetryInterval(int a_iMs) { m_oRetryTimer.setInterval(a_iMs); }
    // Tests shorten the check of repeated entries; before initWorker.
    void setSeriesCheckInterval(int a_iMs) { m_iSeriesCheckMs = a_iMs; }

    // Starts the thread, then reads the identities and asks the worker to open the log.
    void initWorker(uint8_t a_ui8EngineInstance);

    void log(const QString& a_oText, uint8_t a_ui8Category);
    void requestMessage(int a_iTag, int a_iIndex);
    void requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex);
    void findTimeRange(int a_iTag, const QDateTime& a_oStartTime, const QDateTime& a_oEndTime);

    bool isInitialized() const { return m_bInitialized; }
    bool isError() const { return m_bError; }
    int getNumberOfMessages() const { return m_iNumberOfMessages; }

public slots:
    void onInitDone(bool a_bSuccess, int a_iNumberOfMessages);
    void onError();
    void onNewMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void onFailed(const QString& a_oText);
    void onNotice(const QString& a_oText);

signals:
    void doInit(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance, QByteArray a_oKey);
    void doRequestMessage(int a_iTag, int a_iIndex);
    void doRequestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex);
    void doFindTimeRange(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime);
    void doLog(NCommon::NPersistentLog::TLogMessage a_tLogMessage);
    void initialized(bool a_bSuccess);
    void error();
    void newMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessage(int a_iTag, int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessageRange(int a_iTag, int a_iStartIndex,
                               QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void findTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                             int a_iEndIndex);

private:
    void start();
    void report(const QString& a_oText);
    // Writes what the worker still holds and reports, in the event log at once, what could not be written.
    void finish();

    QPointer<QThread> m_poThread;
    QPointer<CLogbookWorker> m_poWorker;
    bool m_bInitialized = false;
    bool m_bError = false;
    int m_iNumberOfMessages = -1;
    std::uint8_t m_ui8EngineInstance = 0;
    // A start has been answered at least once.
    bool m_bAnswered = false;
    // The current failure has been reported; cleared when the log runs again.
    bool m_bFailureReported = false;
    // Why the start failed before the worker was asked (no card, no identity of the built-in memory).
    QString m_oStartFailure;
    int m_iSeriesCheckMs = 0;
    // The board serial is being read; the start goes on when the read ends.
    bool m_bWaitingForSerial = false;
    QTimer m_oRetryTimer;
};

} // namespace NLogbook
