#pragma once

#include "logmessage.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

namespace NLogbook {

class CLogbook;

// The go-between in the main thread: forwards the queries of a blocking access to its logbook and passes back
// only the replies to its own requests. Requests are answered in the order they came.
class CLogbookBlockingAccessWorker : public QObject
{
    Q_OBJECT

public:
    explicit CLogbookBlockingAccessWorker(CLogbook* a_poLogbook);

public slots:
    void init();
    void onRequestIsInitialized();
    void onRequestIsError();
    void onRequestNumberOfMessages();
    void onRequestMessage(int a_iIndex);
    void onRequestMessageRange(int a_iStartIndex, int a_iEndIndex);
    void onRequestFindTimeRange(QDateTime a_oStartTime, QDateTime a_oEndTime);
    void onRequestCategory(int a_iCategory);
    void onRequestedMessage(int a_iTag, int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void onRequestedMessageRange(int a_iTag, int a_iStartIndex,
                                 QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void onFindTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                               int a_iEndIndex);

signals:
    void resultIsInitialized(bool a_bInitialized);
    void resultIsError(bool a_bError);
    void resultNumberOfMessages(int a_iNumberOfMessages);
    void requestedMessage(NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessageRange(int a_iStartIndex, QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void resultFindTimeRange(int a_iStartIndex, int a_iEndIndex);
    void requestedCategory(QString a_oCategory);

private:
    bool takePending(int a_iTag);

    QPointer<CLogbook> m_poLogbook;
    // Tags of the outstanding logbook requests, oldest first.
    QList<int> m_oPendingTags;
};

// Plain function calls on one logbook for a thread other than the main thread (the yearly report). Each query
// waits, processing the calling thread's events, until the answer is in, the time-out has passed or the abort
// flag is set; a query that gets no answer returns what an unavailable logbook answers.
class CLogbookBlockingAccess : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iDEFAULT_TIMEOUT_MS = 30000;

    explicit CLogbookBlockingAccess(int a_iEngineInstance);
    // A given logbook instead of one of the panel's two (tests).
    explicit CLogbookBlockingAccess(CLogbook* a_poLogbook);
    ~CLogbookBlockingAccess() override;

    void setTimeout(int a_iTimeoutMs) { m_iTimeoutMs = a_iTimeoutMs; }
    // The caller's stop flag (not owned); a set flag ends the waiting query at once.
    void setAbortFlag(const std::atomic_bool* a_pbAbort) { m_pbAbort = a_pbAbort; }

    bool isInitialized();
    bool isError();
    int getNumberOfMessages();
    void findTimeRange(const QDateTime& a_oStartTime, const QDateTime& a_oEndTime, int& a_riStartIndex,
                       int& a_riEndIndex);
    void getMessageRange(int a_iStart, int a_iEnd, int& a_riStartIndex,
                         QList<NCommon::NPersistentLog::TLogMessage>& a_roMessages);
    bool getMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage& a_rtMessage);
    QString getCategoryName(int a_iCategory);

public slots:
    void onResultIsInitialized(bool a_bInitialized);
    void onResultIsError(bool a_bError);
    void onResultNumberOfMessages(int a_iNumberOfMessages);
    void onRequestedMessage(NCommon::NPersistentLog::TLogMessage a_tMessage);
    void onRequestedMessageRange(int a_iStartIndex, QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void onResultFindTimeRange(int a_iStartIndex, int a_iEndIndex);
    void onRequestedCategory(QString a_oCategory);

signals:
    void initWorker();
    void requestIsInitialized();
    void requestIsError();
    void requestNumberOfMessages();
    void requestMessage(int a_iIndex);
    void requestMessageRange(int a_iStartIndex, int a_iEndIndex);
    void requestFindTimeRange(QDateTime a_oStartTime, QDateTime a_oEndTime);
    void requestCategory(int a_iCategory);

private:
    void setUp(CLogbook* a_poLogbook);
    // Waits for the answer; false when none came in time or the wait was aborted.
    bool waitForResult();
    // True when an answer belongs to a query that was given up, which is then dropped.
    bool dropStale();

    CLogbookBlockingAccessWorker* m_poWorker = nullptr;
    bool m_bResultReady = false;
    bool m_bFlagResult = false;
    int m_iNumberOfMessages = -1;
    int m_iStartIndex = -1;
    int m_iEndIndex = -1;
    QList<NCommon::NPersistentLog::TLogMessage> m_oMessages;
    QString m_oCategoryText;
    QHash<int, QString> m_oCategoryNames;
    int m_iTimeoutMs = m_iDEFAULT_TIMEOUT_MS;
    const std::atomic_bool* m_pbAbort = nullptr;
    // Answers still to come for queries that were given up.
    int m_iStaleAnswers = 0;
};

} // namespace NLogbook
