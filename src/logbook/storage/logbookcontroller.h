#pragma once

#include "logmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QThread;

namespace NLogbook {

class CLogbookWorker;

// Owns a logbook's thread and worker and caches the state the worker reports. Lives in the main thread.
class CLogbookController : public QObject
{
    Q_OBJECT

public:
    static const QString m_oLOG_DRIVE;
    static const QString m_oSTORAGE_DEVICE;

    CLogbookController();
    ~CLogbookController() override;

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
    QPointer<QThread> m_poThread;
    QPointer<CLogbookWorker> m_poWorker;
    bool m_bInitialized = false;
    bool m_bError = false;
    int m_iNumberOfMessages = -1;
};

} // namespace NLogbook
