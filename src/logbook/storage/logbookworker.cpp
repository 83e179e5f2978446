#include "logbookworker.h"

#include "persistentlog.h"

#include <QDebug>

namespace NLogbook {

using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::TLogMessage;

CLogbookWorker::CLogbookWorker() = default;

CLogbookWorker::~CLogbookWorker() = default;

bool CLogbookWorker::usable() const
{
    return m_poLog && m_poLog->isInitialized() && !m_poLog->isError();
}

void CLogbookWorker::init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance,
                          QByteArray a_oKey)
{
    if (m_poLog) {
        emit initDone(usable(), m_poLog->getNumberOfMessages());
        return;
    }
    m_poLog = std::make_unique<CPersistentLog>(a_oLogDir, a_ui32DeviceSerialNumber, a_ui8EngineInstance, a_oKey, 0);
    if (m_poLog->init()) {
        connect(m_poLog.get(), &CPersistentLog::error, this, &CLogbookWorker::error);
        emit initDone(true, m_poLog->getNumberOfMessages());
        return;
    }
    qDebug().noquote() << "void NLogbook::CLogbookWorker::init(QString, uint32_t, uint8_t, QByteArray)"
                       << "Failed to initialize logbook" << int(a_ui8EngineInstance);
    m_poLog.reset();
    emit initDone(false, -1);
}

void CLogbookWorker::log(TLogMessage a_tMessage)
{
    if (!usable())
        return;
    m_poLog->log(a_tMessage);
    if (m_poLog->isError())
        return;
    emit newMessage(m_poLog->getNumberOfMessages() - 1, a_tMessage);
}

void CLogbookWorker::requestMessage(int a_iTag, int a_iIndex)
{
    TLogMessage tMessage;
    if (!usable() || !m_poLog->readMessage(a_iIndex, tMessage)) {
        tMessage = TLogMessage();
        tMessage.flags = 1;
    }
    emit requestedMessage(a_iTag, a_iIndex, tMessage);
}

void CLogbookWorker::requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex)
{
    QList<TLogMessage> oList;
    if (!usable()) {
        emit requestedMessageRange(a_iTag, -1, oList);
        return;
    }
    const int iCount = m_poLog->getNumberOfMessages();
    if (a_iStartIndex < 0 || a_iStartIndex >= iCount)
        a_iStartIndex = 0;
    if (a_iEndIndex < 0 || a_iEndIndex >= iCount)
        a_iEndIndex = iCount - 1;
    if (iCount > 0 && a_iStartIndex <= a_iEndIndex) {
        oList.reserve(a_iEndIndex - a_iStartIndex + 1);
        for (int i = a_iStartIndex; i <= a_iEndIndex; ++i) {
            TLogMessage tMessage;
            if (!m_poLog->readMessage(i, tMessage)) {
                tMessage = TLogMessage();
                tMessage.flags = 1;
            }
            oList.append(tMessage);
        }
    }
    emit requestedMessageRange(a_iTag, a_iStartIndex, oList);
}

void CLogbookWorker::findTimeRange(int a_iTag, QDateTime a_oStartTime, QDateTime a_oEndTime)
{
    int iFirst = -3;
    int iLast = -3;
    if (usable()) {
        iFirst = m_poLog->findFirstIndexFrom(a_oStartTime);
        iLast = m_poLog->findLastIndexUntil(a_oEndTime);
        if (iFirst >= 0 && iLast >= 0 && iLast < iFirst)
            iFirst = iLast = -1;
    }
    emit findTimeRangeResult(a_iTag, a_oStartTime, a_oEndTime, iFirst, iLast);
}

} // namespace NLogbook
