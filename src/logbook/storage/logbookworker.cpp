#include "logbookworker.h"

#include "hmac.h"
#include "logbook.h"
#include "persistentlog.h"
#include "persistentlogfragment.h"

#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace NLogbook {

using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::CPersistentLogFragment;
using NCommon::NPersistentLog::TLogMessage;

const char* const CLogbookWorker::m_pcRECORD_FILE = "/usr/local/share/quillorin/logbook_%1.state";

namespace {
const char* const g_pcWORKER = "NLogbook::CLogbookWorker";
constexpr qint64 g_iMAX_RECORD_BYTES = 256;
} // namespace

CLogbookWorker::CLogbookWorker() = default;

CLogbookWorker::~CLogbookWorker() = default;

QString CLogbookWorker::failureText(std::uint8_t a_ui8EngineInstance, const QString& a_oLogDir,
                                    const QString& a_oReason)
{
    return tr("Logbook %1 cannot be written (%2): %3")
        .arg(QString::number(a_ui8EngineInstance + 1), a_oLogDir, a_oReason);
}

bool CLogbookWorker::usable() const
{
    return m_poLog && m_poLog->isInitialized() && !m_poLog->isError();
}

void CLogbookWorker::init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance,
                          QByteArray a_oKey)
{
    if (usable()) {
        emit initDone(true, m_poLog->getNumberOfMessages());
        return;
    }
    m_oLogDir = a_oLogDir;
    m_ui8EngineInstance = a_ui8EngineInstance;
    m_oKey = a_oKey;
    m_poLog = std::make_unique<CPersistentLog>(a_oLogDir, a_ui32DeviceSerialNumber, a_ui8EngineInstance, a_oKey, 0);
    if (!m_poLog->init()) {
        qDebug().noquote() << "void NLogbook::CLogbookWorker::init(QString, uint32_t, uint8_t, QByteArray)"
                           << "Failed to initialize logbook" << int(a_ui8EngineInstance);
        const QString oReason = m_poLog->getFailure();
        m_poLog.reset();
        emit failed(failureText(m_ui8EngineInstance, m_oLogDir, oReason));
        emit initDone(false, -1);
        return;
    }
    // One report per start, however many fragments went aside; the newest one's reason stands for them.
    const QList<CPersistentLog::TSetAside>& roSetAside = m_poLog->getSetAside();
    if (!roSetAside.isEmpty()) {
        QStringList oNames;
        for (const CPersistentLog::TSetAside& tFile : roSetAside)
            oNames << tFile.m_oName;
        emit notice(tr("Logbook %1: %2 cannot be used (%3); set aside as \"defective_...\", a new fragment was "
                       "started.")
                        .arg(QString::number(m_ui8EngineInstance + 1), oNames.join(QStringLiteral(", ")),
                             roSetAside.first().m_oReason));
    }
    checkRecord();
    writeWaiting();
    updateRecord();
    if (!usable()) {
        emit initDone(false, -1);
        return;
    }
    emit initDone(true, m_poLog->getNumberOfMessages());
}

bool CLogbookWorker::append(const TLogMessage& a_tMessage)
{
    m_poLog->log(a_tMessage);
    if (m_poLog->isError()) {
        const QString oReason = m_poLog->getFailure();
        m_poLog.reset();
        emit failed(failureText(m_ui8EngineInstance, m_oLogDir, oReason));
        emit error();
        return false;
    }
    m_bRecordBehind = true;
    emit newMessage(m_poLog->getNumberOfMessages() - 1, a_tMessage);
    return true;
}

void CLogbookWorker::keepWaiting(const TLogMessage& a_tMessage)
{
    if (m_oWaiting.size() >= m_iMAX_WAITING) {
        ++m_iDropped;
        return;
    }
    m_oWaiting.append(a_tMessage);
}

void CLogbookWorker::writeWaiting()
{
    while (usable() && !m_oWaiting.isEmpty()) {
        if (!append(m_oWaiting.first()))
            return;
        m_oWaiting.removeFirst();
    }
    if (usable() && m_iDropped > 0) {
        TLogMessage tLost;
        tLost.time = NPlatform::currentClock().currentDateTime();
        tLost.text = QCoreApplication::translate("NCommon::NPersistentLog::CPersistentLog",
                                                 "One or more log entries were possibly lost.");
        if (append(tLost))
            m_iDropped = 0;
    }
}

void CLogbookWorker::log(TLogMessage a_tMessage)
{
    bool bWake = false;
    {
        QMutexLocker oLock(&m_oIncomingMutex);
        bWake = m_oIncoming.isEmpty();
        m_oIncoming.append(a_tMessage);
    }
    if (bWake)
        QMetaObject::invokeMethod(this, &CLogbookWorker::writeIncoming, Qt::QueuedConnection);
}

void CLogbookWorker::writeIncoming()
{
    for (;;) {
        QList<TLogMessage> oBatch;
        {
            QMutexLocker oLock(&m_oIncomingMutex);
            oBatch.swap(m_oIncoming);
        }
        if (oBatch.isEmpty())
            return;
        // Entries made while the log is down wait for it, in their order.
        for (const TLogMessage& tMessage : qAsConst(oBatch))
            if (!usable() || !m_oWaiting.isEmpty() || !append(tMessage))
                keepWaiting(tMessage);
        updateRecord();
    }
}

QString CLogbookWorker::recordPath() const
{
    return NPlatform::path(QString::fromLatin1(m_pcRECORD_FILE).arg(m_ui8EngineInstance));
}

QByteArray CLogbookWorker::entryHmac(int a_iIndex, const TLogMessage& a_tMessage) const
{
    QByteArray oData(9, '\0');
    qToLittleEndian<qint32>(a_iIndex, oData.data());
    qToLittleEndian<quint32>(CPersistentLogFragment::storedTime(a_tMessage.time), oData.data() + 4);
    oData[8] = char(a_tMessage.category);
    oData += a_tMessage.text.toUtf8();
    return NCommon::CHmac(CPersistentLog::m_iHMAC_ALGORITHM, m_oKey).calculate(oData);
}

QByteArray CLogbookWorker::keyTag() const
{
    // Tells a record of this built-in memory from one of another, without giving anything of the key away.
    return NCommon::CHmac(CPersistentLog::m_iHMAC_ALGORITHM, m_oKey)
        .calculate(QByteArrayLiteral("logbook record ") + QByteArray::number(m_ui8EngineInstance))
        .left(8);
}

void CLogbookWorker::updateRecord()
{
    // Once per batch: a burst of entries (the end of the program) costs one durable write, and a record that lags
    // a batch behind never reports entries as missing.
    if (m_bRecordBehind && usable())
        writeRecord();
    m_bRecordBehind = false;
}

void CLogbookWorker::writeRecord()
{
    const int iCount = m_poLog->getNumberOfMessages();
    TLogMessage tLast;
    if (iCount <= 0 || !m_poLog->readMessage(iCount - 1, tLast))
        return;
    const QByteArray oRecord = QByteArray::number(iCount) + ' ' + entryHmac(iCount - 1, tLast).toHex() + ' '
                               + keyTag().toHex() + '\n';
    const QString oPath = recordPath();
    QDir().mkpath(QFileInfo(oPath).absolutePath());
    const bool bWritten = NPlatform::CDurableFile::write(oPath, oRecord);
    if (!bWritten && !m_bRecordFailing)
        qWarning() << g_pcWORKER << "cannot keep the roll-back record" << oPath;
    m_bRecordFailing = !bWritten;
}

void CLogbookWorker::checkRecord()
{
    QByteArray oData;
    const QString oPath = recordPath();
    const NPlatform::CStoredFile::EResult eRead = NPlatform::CStoredFile::read(oPath, oData, g_iMAX_RECORD_BYTES);
    if (eRead == NPlatform::CStoredFile::Missing)
        return;
    const QList<QByteArray> oFields = oData.trimmed().split(' ');
    bool bCount = false;
    const int iRecorded = oFields.value(0).toInt(&bCount);
    if (eRead != NPlatform::CStoredFile::Ok || oFields.size() != 3 || !bCount || iRecorded < 1) {
        qWarning() << g_pcWORKER << "roll-back record unusable, replaced" << oPath
                   << NPlatform::CStoredFile::describe(eRead, g_iMAX_RECORD_BYTES);
        return;
    }
    if (QByteArray::fromHex(oFields.at(2)) != keyTag()) {
        // Written with another built-in memory's key: nothing of this log can be compared with it.
        qWarning() << g_pcWORKER << "roll-back record of another panel, replaced" << oPath;
        return;
    }
    const int iFound = m_poLog->getFoundCount();
    const QList<CPersistentLog::TSetAside>& roSetAside = m_poLog->getSetAside();
    if (iFound == 0 && !roSetAside.isEmpty() && roSetAside.first().m_bOtherPanel) {
        // A card from another panel: its fragments went aside as possibly lost, and the record starts over with the
        // new log, also when no entry follows before the next start.
        m_bRecordBehind = true;
        return;
    }
    bool bBehind = iFound < iRecorded;
    if (!bBehind) {
        TLogMessage tEntry;
        bBehind = !m_poLog->readMessage(iRecorded - 1, tEntry)
                  || entryHmac(iRecorded - 1, tEntry) != QByteArray::fromHex(oFields.at(1));
    }
    if (!bBehind)
        return;
    TLogMessage tTampering;
    tTampering.time = NPlatform::currentClock().currentDateTime();
    tTampering.category = eTAMPERING;
    tTampering.text = tr("Log entries are missing: the log ends at entry %1, the panel recorded %2.")
                          .arg(QString::number(iFound), QString::number(iRecorded));
    append(tTampering);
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
