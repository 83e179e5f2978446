#pragma once

#include "logmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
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
class CLogbookWorker : public QObject
{
    Q_OBJECT

public:
    CLogbookWorker();
    ~CLogbookWorker() override;

public slots:
    void init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance, QByteArray a_oKey);
    void requestMessage(int a_iTag, int a_iIndex);
    void requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex);
    void findTimeRange(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime);
    void log(NCommon::NPersistentLog::TLogMessage a_tMessage);

signals:
    void initDone(bool a_bSuccess, int a_iNumberOfMessages);
    void newMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessage(int a_iTag, int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage);
    void requestedMessageRange(int a_iTag, int a_iStartIndex,
                               QList<NCommon::NPersistentLog::TLogMessage> a_oMessageList);
    void findTimeRangeResult(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime, int a_iStartIndex,
                             int a_iEndIndex);
    void error();

private:
    bool usable() const;

    std::unique_ptr<NCommon::NPersistentLog::CPersistentLog> m_poLog;
};

} // namespace NLogbook
