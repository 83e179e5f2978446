#include "logbookworker.h"

#include "hmac.h"
#include "logbook.h"
#include "persistentlog.h"
#include "persistentlogfragment.h"
#include "protectedfile.h"

#include "common/base/textcap.h"
#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace NLogbook {

using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::CPersistentLogFragment;
using NCommon::NPersistentLog::TLogMessage;

const char* const CLogbookWorker::m_pcRECORD_FILE = "/usr/local/share/quillorin/logbook_%1.state";

namespace {
const char* const g_pcWORKER = "NLogbook::CLogbookWorker";
constexpr qint64 g_iMAX_RECORD_BYTES = 256;
} // namespace

CLogbookWorker::CLogbookWorker()
{
    // A child, so it moves to the logbook thread with the worker.
    m_oSeriesTimer.setParent(this);
    m_oSeriesTimer.setInterval(m_iSERIES_CHECK_MS);
    connect(&m_oSeriesTimer, &QTimer::timeout, this, &CLogbookWorker::checkSeries);
}

CLogbookWorker::~CLogbookWorker() = default;

QString CLogbookWorker::failureText(std::uint8_t a_ui8EngineInstance, const QString& a_oLogDir,
                                    const QString& a_oReason)
{
    return tr("Logbook %1 cannot be written (%2): %3")
        .arg(QString::number(a_ui8EngineInstance + 1), a_oLogDir, a_oReason);
}

QString CLogbookWorker::storedText(const QString& a_oText)
{
    QString oText = a_oText;
    for (QChar& rcChar : oText)
        if (rcChar.category() == QChar::Other_Control)
            rcChar = QLatin1Char(' ');
    return oText;
}

void CLogbookWorker::fail(const QString& a_oReason)
{
    m_oFailureReason = a_oReason;
    emit failed(failureText(m_ui8EngineInstance, m_oLogDir, a_oReason));
}

bool CLogbookWorker::usable() const
{
    return m_poLog && m_poLog->isInitialized() && !m_poLog->isError();
}

void CLogbookWorker::init(QString a_oLogDir, uint32_t a_ui32DeviceSerialNumber, uint8_t a_ui8EngineInstance,
                          QByteArray a_oKey)
{
    if (m_oMedium.check(NPlatform::path(a_oLogDir)) == NPlatform::CHeldMedium::eOther)
        leaveCard();
    if (usable()) {
        emit initDone(true, m_poLog->getNumberOfMessages());
        return;
    }
    m_oLogDir = a_oLogDir;
    m_ui32DeviceSerialNumber = a_ui32DeviceSerialNumber;
    m_ui8EngineInstance = a_ui8EngineInstance;
    m_oKey = a_oKey;
    m_bInitAsked = true;
    m_iSetAsideReported = 0;
    m_poLog = std::make_unique<CPersistentLog>(a_oLogDir, a_ui32DeviceSerialNumber, a_ui8EngineInstance, a_oKey, 0);
    if (!m_poLog->init()) {
        qDebug().noquote() << "void NLogbook::CLogbookWorker::init(QString, uint32_t, uint8_t, QByteArray)"
                           << "Failed to initialize logbook" << int(a_ui8EngineInstance);
        const QString oReason = m_poLog->getFailure();
        m_poLog.reset();
        fail(oReason);
        emit initDone(false, -1);
        return;
    }
    m_oFailureReason.clear();
    m_oMedium.take(NPlatform::path(a_oLogDir));
    // The log's first entry stays what it was written as, whatever card carries the log: it names the log.
    TLogMessage tFirst;
    m_oLogId = m_poLog->readMessage(0, tFirst) ? entryHmac(0, tFirst).left(16) : QByteArray();
    reportSetAside();
    checkRecord();
    writeWaiting();
    updateRecord();
    if (!usable()) {
        emit initDone(false, -1);
        return;
    }
    emit initDone(true, m_poLog->getNumberOfMessages());
}

bool CLogbookWorker::onOtherCard()
{
    if (m_oMedium.check(NPlatform::path(m_oLogDir)) != NPlatform::CHeldMedium::eOther)
        return false;
    leaveCard();
    init(m_oLogDir, m_ui32DeviceSerialNumber, m_ui8EngineInstance, m_oKey);
    return true;
}

void CLogbookWorker::leaveCard()
{
    // The log's state belongs to the card it was read from: nothing of it is written to another one, and what
    // waited for that card does not go to this one.
    const int iLost = m_oWaiting.size() + m_iDropped;
    m_oWaiting.clear();
    m_iDropped = 0;
    m_poLog.reset();
    m_oMedium.release();
    qWarning() << g_pcWORKER << "another card" << m_ui8EngineInstance << iLost;
    const QString oLogbook = QString::number(m_ui8EngineInstance + 1);
    emit notice(iLost > 0 ? tr("Logbook %1: another SD card is in place of the one the log was on; the log starts on "
                               "it as at a start. %n entries that waited for the other card are lost.",
                               nullptr, iLost)
                                .arg(oLogbook)
                          : tr("Logbook %1: another SD card is in place of the one the log was on; the log starts on "
                               "it as at a start.")
                                .arg(oLogbook));
}

void CLogbookWorker::reportSetAside()
{
    // One report for the fragments set aside at once, however many; the newest one's reason stands for them.
    const QList<CPersistentLog::TSetAside>& roSetAside = m_poLog->getSetAside();
    if (roSetAside.size() <= m_iSetAsideReported)
        return;
    QStringList oNames;
    for (int i = m_iSetAsideReported; i < roSetAside.size(); ++i)
        oNames << roSetAside.at(i).m_oName;
    const QString oReason = roSetAside.at(m_iSetAsideReported).m_oReason;
    m_iSetAsideReported = roSetAside.size();
    emit notice(tr("Logbook %1: %2 cannot be used (%3); set aside as \"defective_...\", a new fragment was "
                   "started.")
                    .arg(QString::number(m_ui8EngineInstance + 1), NCommon::capList(oNames, m_iMAX_LISTED_NAMES), oReason));
}

void CLogbookWorker::startAnew(bool a_bOtherLog)
{
    qWarning() << g_pcWORKER << "the log's fragment is not in its place" << m_ui8EngineInstance << a_bOtherLog;
    m_bStartingAnew = true;
    if (a_bOtherLog) {
        // What the file says holds for every writer to the card, not for the log alone.
        m_oMedium.declareOther(NPlatform::path(m_oLogDir));
        leaveCard();
    }
    else
        m_poLog.reset();
    init(m_oLogDir, m_ui32DeviceSerialNumber, m_ui8EngineInstance, m_oKey);
    m_bStartingAnew = false;
}

bool CLogbookWorker::append(const TLogMessage& a_tMessage)
{
    m_poLog->log(a_tMessage);
    const CPersistentLogFragment::EResult eNotInPlace = m_poLog->notInPlace();
    if (m_poLog->isError() && eNotInPlace != CPersistentLogFragment::OK && !m_bStartingAnew) {
        // Whatever the card's serial says, the file says it is not this log's: nothing was written over it.
        startAnew(eNotInPlace == CPersistentLogFragment::OTHER_FILE);
        return false;
    }
    if (m_poLog->isError()) {
        const QString oReason = m_poLog->getFailure();
        m_poLog.reset();
        fail(oReason);
        emit error();
        return false;
    }
    reportSetAside();
    // The fragment's constant header (when it was begun, for which log) tells this card from another of its serial.
    m_oMedium.vouch(m_poLog->writeFragmentPath(), NCommon::CProtectedFile::m_iFILE_HEADER_SIZE,
                    CPersistentLogFragment::m_iCONST_HEADER_SIZE);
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
        // A copy: an append that starts the log anew may empty the list.
        const TLogMessage tNext = m_oWaiting.first();
        if (!append(tNext))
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
    a_tMessage.text = storedText(a_tMessage.text);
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
        for (const TLogMessage& tMessage : qAsConst(oBatch))
            if (!fold(tMessage))
                deliver(tMessage);
        updateRecord();
    }
}

void CLogbookWorker::deliver(const TLogMessage& a_tMessage)
{
    onOtherCard();
    // Entries made while the log is down wait for it, in their order.
    if (usable() && m_oWaiting.isEmpty() && append(a_tMessage))
        return;
    keepWaiting(a_tMessage);
    // A log started anew at the append takes the entry at once.
    writeWaiting();
}

bool CLogbookWorker::fold(const TLogMessage& a_tMessage)
{
    // A user's own entry is made on purpose, one at a time, and must show at once.
    if (a_tMessage.category >= eSERVICE && a_tMessage.category <= eMAINTENANCE)
        return false;
    const auto same = [&a_tMessage](const TLogMessage& a_roOther) {
        return a_roOther.text == a_tMessage.text && a_roOther.category == a_tMessage.category;
    };
    for (TSeries& rtSeries : m_oSeries) {
        if (same(rtSeries.m_tEntry)) {
            rtSeries.m_tEntry.time = a_tMessage.time;
            ++rtSeries.m_iCount;
            return true;
        }
    }
    for (int i = m_oRecent.size() - 1; i >= 0; --i) {
        const TLogMessage& roRecent = m_oRecent.at(i);
        if (roRecent.time.secsTo(a_tMessage.time) > m_iREPEAT_WINDOW_S)
            break;
        // Open series are bounded like the waiting entries: beyond the cap a repeat is written as it comes.
        if (same(roRecent) && m_oSeries.size() < m_iMAX_SERIES) {
            TSeries tSeries;
            tSeries.m_tEntry = a_tMessage;
            tSeries.m_iCount = 1;
            tSeries.m_oLastReport = NPlatform::currentClock().currentDateTime();
            m_oSeries.append(tSeries);
            // Once the thread has ended (the end of the program) no timer runs; finish closes the series.
            if (!m_oSeriesTimer.isActive() && QThread::currentThread() == thread())
                m_oSeriesTimer.start();
            return true;
        }
    }
    m_oRecent.append(a_tMessage);
    if (m_oRecent.size() > m_iREPEAT_LOOKBACK)
        m_oRecent.removeFirst();
    return false;
}

void CLogbookWorker::deliverSeries(const TSeries& a_roSeries, const char* a_pcMark)
{
    TLogMessage tEntry = a_roSeries.m_tEntry;
    tEntry.text = QString::number(a_roSeries.m_iCount) + QLatin1String(a_pcMark) + tEntry.text;
    deliver(tEntry);
}

void CLogbookWorker::checkSeries()
{
    const QDateTime oNow = NPlatform::currentClock().currentDateTime();
    for (int i = 0; i < m_oSeries.size();) {
        TSeries& rtSeries = m_oSeries[i];
        if (rtSeries.m_tEntry.time.secsTo(oNow) > m_iREPEAT_WINDOW_S) {
            deliverSeries(rtSeries, " -| ");
            m_oSeries.removeAt(i);
            continue;
        }
        if (rtSeries.m_oLastReport.secsTo(oNow) > m_iREPORT_PERIOD_S) {
            deliverSeries(rtSeries, " => ");
            rtSeries.m_iCount = 0;
            rtSeries.m_oLastReport = oNow;
        }
        ++i;
    }
    if (m_oSeries.isEmpty())
        m_oSeriesTimer.stop();
    updateRecord();
}

void CLogbookWorker::stopTimers()
{
    m_oSeriesTimer.stop();
}

int CLogbookWorker::finish(QString& a_roReason)
{
    writeIncoming();
    // Series still open end with what they counted, so no repeat is lost with the program.
    for (const TSeries& roSeries : qAsConst(m_oSeries))
        deliverSeries(roSeries, " -| ");
    m_oSeries.clear();
    // The retry that would have come: a card that came back, or space freed, takes what waits.
    if (!usable() && m_bInitAsked && (!m_oWaiting.isEmpty() || m_iDropped > 0))
        init(m_oLogDir, m_ui32DeviceSerialNumber, m_ui8EngineInstance, m_oKey);
    updateRecord();
    a_roReason = m_oFailureReason;
    return m_oWaiting.size() + m_iDropped;
}

QDateTime CLogbookWorker::lastRecordedEntry(std::uint8_t a_ui8EngineInstance)
{
    QByteArray oData;
    if (NPlatform::CStoredFile::read(NPlatform::path(QString::fromLatin1(m_pcRECORD_FILE).arg(a_ui8EngineInstance)),
                                     oData, g_iMAX_RECORD_BYTES)
        != NPlatform::CStoredFile::Ok)
        return QDateTime();
    const QList<QByteArray> oFields = oData.trimmed().split(' ');
    bool bTime = false;
    const qint64 iTime = oFields.value(4).toLongLong(&bTime);
    return oFields.size() >= 5 && bTime ? QDateTime::fromSecsSinceEpoch(iTime) : QDateTime();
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
    // The card it was kept for ("-" where the card gives no identity), the last entry's time, for the start that
    // names an unclean end, and the log it was kept for.
    const QByteArray oRecord = QByteArray::number(iCount) + ' ' + entryHmac(iCount - 1, tLast).toHex() + ' '
                               + keyTag().toHex() + ' ' + cardField() + ' '
                               + QByteArray::number(tLast.time.toSecsSinceEpoch()) + ' '
                               + (m_oLogId.isEmpty() ? QByteArray("-") : m_oLogId.toHex()) + '\n';
    const QString oPath = recordPath();
    NPlatform::CFolders::make(QFileInfo(oPath).absolutePath());
    errno = 0;
    const bool bWritten = NPlatform::CDurableFile::write(oPath, oRecord);
    if (!bWritten && !m_bRecordFailing) {
        const int iErrno = errno;
        qWarning() << g_pcWORKER << "cannot keep the roll-back record" << oPath;
        emit notice(tr("Logbook %1: the panel cannot keep its record of the log (%2): %3")
                        .arg(QString::number(m_ui8EngineInstance + 1),
                             QString::fromLatin1(m_pcRECORD_FILE).arg(m_ui8EngineInstance),
                             iErrno != 0 ? QString::fromLocal8Bit(std::strerror(iErrno))
                                         : tr("the file could not be written")));
    }
    m_bRecordFailing = !bWritten;
}

QByteArray CLogbookWorker::cardField() const
{
    return m_oMedium.isHeld() ? m_oMedium.identity().toLatin1().toHex() : QByteArray("-");
}

bool CLogbookWorker::recordOfThisLog(const QList<QByteArray>& a_roFields) const
{
    const QByteArray oCard = a_roFields.value(3);
    const bool bCardKnown = !oCard.isEmpty() && oCard != "-";
    const bool bThisCard =
        bCardKnown && m_oMedium.isHeld() && QByteArray::fromHex(oCard) == m_oMedium.identity().toLatin1();
    if (m_poLog->getFoundCount() == 0) {
        // No log of this panel was on the card: the record's log is missing when this is the card it was kept for,
        // as far as serials tell (a card without one cannot be told from another without one).
        return a_roFields.size() >= 5 && (bCardKnown ? bThisCard : !m_oMedium.isHeld());
    }
    if (a_roFields.size() == 6 && a_roFields.at(5) != "-" && !m_oLogId.isEmpty())
        return QByteArray::fromHex(a_roFields.at(5)) == m_oLogId;
    // The log it was kept for is not known (an earlier record, a first entry that cannot be read): only a record
    // of this very card is compared, never one that may be of another card's log.
    return bThisCard;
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
    const bool bForm = oFields.size() == 3 || oFields.size() == 5 || oFields.size() == 6;
    if (eRead != NPlatform::CStoredFile::Ok || !bForm || !bCount || iRecorded < 1) {
        // Kept for whoever looks into it; the record starts over with this log.
        const QString oWhy = eRead != NPlatform::CStoredFile::Ok
                                 ? NPlatform::CStoredFile::describe(eRead, g_iMAX_RECORD_BYTES)
                                 : tr("its content cannot be read");
        const bool bKept = NPlatform::CStoredFile::setAside(oPath);
        qWarning() << g_pcWORKER << "roll-back record unusable, replaced" << oPath << oWhy << "kept:" << bKept;
        const QString oName = QString::fromLatin1(m_pcRECORD_FILE).arg(m_ui8EngineInstance);
        emit notice(bKept ? tr("Logbook %1: the panel's record of the log (%2) is damaged (%3); it is kept as "
                               "\".bad\" and starts over.")
                                .arg(QString::number(m_ui8EngineInstance + 1), oName, oWhy)
                          : tr("Logbook %1: the panel's record of the log (%2) is damaged (%3) and cannot be set "
                               "aside; it starts over.")
                                .arg(QString::number(m_ui8EngineInstance + 1), oName, oWhy));
        m_bRecordBehind = true;
        return;
    }
    if (QByteArray::fromHex(oFields.at(2)) != keyTag()) {
        // Written with another built-in memory's key: nothing of this log can be compared with it.
        qWarning() << g_pcWORKER << "roll-back record of another panel, replaced" << oPath;
        return;
    }
    // A record that does not name its log is kept anew at once, naming it, whatever follows.
    if (oFields.size() < 6)
        m_bRecordBehind = true;
    const int iFound = m_poLog->getFoundCount();
    const QList<CPersistentLog::TSetAside>& roSetAside = m_poLog->getSetAside();
    // Every fragment set aside was another panel's: none of this panel's log was on the card to compare.
    const auto otherPanels = [](const CPersistentLog::TSetAside& a_roFile) { return a_roFile.m_bOtherPanel; };
    const bool bOtherPanel =
        !roSetAside.isEmpty() && std::all_of(roSetAside.cbegin(), roSetAside.cend(), otherPanels);
    if (iFound == 0 && bOtherPanel) {
        // A card from another panel: its fragments went aside as possibly lost, and the record starts over with the
        // new log, also when no entry follows before the next start.
        m_bRecordBehind = true;
        return;
    }
    if (!recordOfThisLog(oFields)) {
        // Kept for another log: nothing of this one can be compared with it, and the record starts over.
        qWarning() << g_pcWORKER << "roll-back record of another log, replaced" << oPath;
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
