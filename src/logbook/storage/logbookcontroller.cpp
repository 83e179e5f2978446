#include "logbookcontroller.h"

#include "logbookworker.h"
#include "storagedeviceidentity.h"

#include "common/base/logfile.h"
#include "config/model/processhandler.h"
#include "platform/clock.h"
#include "platform/failurenotice.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>

namespace NLogbook {

const QString CLogbookController::m_oLOG_DRIVE = QStringLiteral("/media/mmcblk1p1");
const QString CLogbookController::m_oSTORAGE_DEVICE = QStringLiteral("mmcblk0");

namespace {
NPlatform::CFailureNotice g_oFailureNotice;
} // namespace

void CLogbookController::setFailureNotifier(TNotifier a_oNotifier)
{
    g_oFailureNotice.set(std::move(a_oNotifier));
}

CLogbookController::CLogbookController()
{
    m_oRetryTimer.setInterval(m_iRETRY_INTERVAL_MS);
    connect(&m_oRetryTimer, &QTimer::timeout, this, &CLogbookController::start);
    // Queued: the notice comes from the reading thread.
    connect(NConfig::CBoardDataNotifier::instance(), &NConfig::CBoardDataNotifier::boardDataRead, this,
            [this]() {
                if (m_bWaitingForSerial && m_poThread)
                    start();
            },
            Qt::QueuedConnection);
}

CLogbookController::~CLogbookController()
{
    if (m_oRetryTimer.isActive())
        m_oRetryTimer.stop();
    if (m_poThread) {
        m_poThread->quit();
        m_poThread->wait();
    }
    finish();
    // The thread has ended, so its deferred deletions would never run; the objects go now.
    delete m_poWorker.data();
    delete m_poThread.data();
}

void CLogbookController::finish()
{
    // Entries still queued are written here: at the program's end the application object may be gone already, and
    // with it the delivery of queued events to the logbook thread. Its answers no longer concern anyone.
    if (!m_poWorker)
        return;
    disconnect(m_poWorker, nullptr, this, nullptr);
    QString oReason;
    const int iLost = m_poWorker->finish(oReason);
    if (iLost == 0)
        return;
    if (oReason.isEmpty())
        oReason = m_oStartFailure;
    // No event loop runs any more to show a notification; the event log takes it now, from this thread.
    const QString oText = tr("Logbook %1: %n entries could not be written before the end (%2).", nullptr, iLost)
                              .arg(QString::number(m_ui8EngineInstance + 1), oReason);
    qWarning().noquote() << "NLogbook::CLogbookController" << oText;
    if (singlton_LogFile)
        singlton_LogFile->Log(oText, NConfig::eDeviceType_NOx, TUint16(m_ui8EngineInstance + 1));
}

void CLogbookController::initWorker(uint8_t a_ui8EngineInstance)
{
    if (m_poThread)
        return;
    m_poThread = new QThread();
    m_poThread->setObjectName(QStringLiteral("LogbookThread") + QString::number(a_ui8EngineInstance));
    m_poWorker = new CLogbookWorker();
    if (m_iSeriesCheckMs > 0)
        m_poWorker->setSeriesCheckInterval(m_iSeriesCheckMs);
    m_poWorker->moveToThread(m_poThread);

    // The worker outlives its thread: the destructor still writes what is queued, then deletes both.
    connect(m_poThread, &QThread::finished, m_poThread, &QObject::deleteLater);
    // Direct: runs in the logbook thread as it ends, where the worker's timer lives.
    connect(m_poThread, &QThread::finished, m_poWorker, &CLogbookWorker::stopTimers, Qt::DirectConnection);
    connect(this, &CLogbookController::doInit, m_poWorker, &CLogbookWorker::init);
    connect(this, &CLogbookController::doRequestMessage, m_poWorker, &CLogbookWorker::requestMessage);
    connect(this, &CLogbookController::doRequestMessageRange, m_poWorker, &CLogbookWorker::requestMessageRange);
    connect(this, &CLogbookController::doFindTimeRange, m_poWorker, &CLogbookWorker::findTimeRange);
    // Direct: the worker queues the entry under its own lock, so none is lost in the event queue at the end.
    connect(this, &CLogbookController::doLog, m_poWorker, &CLogbookWorker::log, Qt::DirectConnection);
    connect(m_poWorker, &CLogbookWorker::initDone, this, &CLogbookController::onInitDone);
    connect(m_poWorker, &CLogbookWorker::error, this, &CLogbookController::onError);
    connect(m_poWorker, &CLogbookWorker::newMessage, this, &CLogbookController::onNewMessage);
    connect(m_poWorker, &CLogbookWorker::requestedMessage, this, &CLogbookController::requestedMessage);
    connect(m_poWorker, &CLogbookWorker::requestedMessageRange, this, &CLogbookController::requestedMessageRange);
    connect(m_poWorker, &CLogbookWorker::findTimeRangeResult, this, &CLogbookController::findTimeRangeResult);
    connect(m_poWorker, &CLogbookWorker::failed, this, &CLogbookController::onFailed);
    connect(m_poWorker, &CLogbookWorker::notice, this, &CLogbookController::onNotice);
    m_ui8EngineInstance = a_ui8EngineInstance;
    m_poThread->start(QThread::InheritPriority);
    start();
}

void CLogbookController::start()
{
    const char* const pcFunction = "void NLogbook::CLogbookController::initWorker(uint8_t)";
    const QString oLogDir = m_oLOG_DRIVE + QStringLiteral("/logbook_") + QString::number(m_ui8EngineInstance);
    if (!QFileInfo(NPlatform::path(m_oLOG_DRIVE)).isDir()) {
        qWarning().noquote() << pcFunction << "Log drive does not exist:" << m_oLOG_DRIVE;
        m_oStartFailure = tr("no SD card");
        onFailed(CLogbookWorker::failureText(m_ui8EngineInstance, oLogDir, m_oStartFailure));
        onInitDone(false, -1);
        return;
    }
    // The board serial names the panel in the log: a log started without it would take the card for another
    // panel's. Until it is read the entries wait, as for a missing card; the read runs beside the GUI thread, which
    // does not wait for it (the notice of the read starts the log).
    QString oSerialText;
    const NConfig::CProcessHandler::EBoardRead eSerial = NConfig::CProcessHandler::hwSerialNumber(oSerialText, false);
    if (eSerial == NConfig::CProcessHandler::eBOARD_READING) {
        m_bWaitingForSerial = true;
        return;
    }
    m_bWaitingForSerial = false;
    bool bSerial = false;
    const uint32_t ui32Serial = oSerialText.toUInt(&bSerial, 10);
    if (eSerial != NConfig::CProcessHandler::eBOARD_READ || !bSerial || ui32Serial == 0) {
        qWarning().noquote() << pcFunction << "No valid board serial number.";
        onFailed(CLogbookWorker::failureText(m_ui8EngineInstance, oLogDir,
                                             tr("the board serial number cannot be read")));
        onInitDone(false, -1);
        return;
    }
    const NCommon::CStorageDeviceIdentity oIdentity(m_oSTORAGE_DEVICE);
    if (!oIdentity.isValid()) {
        qWarning().noquote() << pcFunction << "Failed to get storage device information.";
        m_oStartFailure = tr("the built-in memory cannot be identified");
        onFailed(CLogbookWorker::failureText(m_ui8EngineInstance, oLogDir, m_oStartFailure));
        onInitDone(false, -1);
        return;
    }
    m_oStartFailure.clear();
    // The key exists only in memory and is never written anywhere, the log included.
    emit doInit(oLogDir, ui32Serial, m_ui8EngineInstance, QByteArray::number(oIdentity.getSerialNumber()));
}

void CLogbookController::log(const QString& a_oText, uint8_t a_ui8Category)
{
    NCommon::NPersistentLog::TLogMessage tMessage;
    tMessage.time = NPlatform::currentClock().currentDateTime();
    tMessage.text = a_oText;
    tMessage.category = a_ui8Category;
    emit doLog(tMessage);
}

void CLogbookController::requestMessage(int a_iTag, int a_iIndex)
{
    emit doRequestMessage(a_iTag, a_iIndex);
}

void CLogbookController::requestMessageRange(int a_iTag, int a_iStartIndex, int a_iEndIndex)
{
    emit doRequestMessageRange(a_iTag, a_iStartIndex, a_iEndIndex);
}

void CLogbookController::findTimeRange(int a_iTag, const QDateTime& a_oStartTime, const QDateTime& a_oEndTime)
{
    emit doFindTimeRange(a_iTag, a_oStartTime, a_oEndTime);
}

void CLogbookController::onInitDone(bool a_bSuccess, int a_iNumberOfMessages)
{
    // Listeners hear the first answer and every change, not each failed retry.
    const bool bChanged = !m_bAnswered || a_bSuccess != m_bInitialized || (a_bSuccess && m_bError);
    m_bAnswered = true;
    m_bInitialized = a_bSuccess;
    m_iNumberOfMessages = a_iNumberOfMessages;
    if (a_bSuccess) {
        m_bError = false;
        m_bFailureReported = false;
        m_oRetryTimer.stop();
    } else if (!m_oRetryTimer.isActive()) {
        m_oRetryTimer.start();
    }
    if (bChanged)
        emit initialized(a_bSuccess);
}

void CLogbookController::onError()
{
    m_bError = true;
    m_iNumberOfMessages = -1;
    if (!m_oRetryTimer.isActive())
        m_oRetryTimer.start();
    emit error();
}

void CLogbookController::onFailed(const QString& a_oText)
{
    if (m_bFailureReported)
        return;
    m_bFailureReported = true;
    report(a_oText);
}

void CLogbookController::onNotice(const QString& a_oText)
{
    report(a_oText);
}

void CLogbookController::report(const QString& a_oText)
{
    qWarning().noquote() << "NLogbook::CLogbookController" << a_oText;
    // From the event loop: a start failure follows the program's start entry, and a modal box never runs inside
    // the worker's signal.
    const TUint16 u16Node = TUint16(m_ui8EngineInstance + 1);
    QMetaObject::invokeMethod(
        this,
        [a_oText, u16Node]() {
            if (singlton_LogFile)
                singlton_LogFile->Log(a_oText, NConfig::eDeviceType_NOx, u16Node);
            g_oFailureNotice.show(a_oText);
        },
        Qt::QueuedConnection);
}

void CLogbookController::onNewMessage(int a_iIndex, NCommon::NPersistentLog::TLogMessage a_tMessage)
{
    m_iNumberOfMessages = a_iIndex + 1;
    emit newMessage(a_iIndex, a_tMessage);
}

} // namespace NLogbook
