/*
 * Lets a thread query a logbook through the application's main thread and wait for each answer as
 * in a plain call. A query emits a request signal, which the worker object in the main thread
 * turns into a logbook call; the reply comes back by signal, is stored in result fields and ends a
 * polling wait. The access object must be created in the thread that queries it, since its slots
 * run there, and the main thread must keep processing events meanwhile. Only one query may be
 * under way at a time, because queries share the ready flag and the result fields.
 */
#include "logbookblockingaccess.h"

#include "logbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace NLogbook {

using NCommon::NPersistentLog::TLogMessage;

CLogbookBlockingAccessWorker::CLogbookBlockingAccessWorker(CLogbook* a_poLogbook) : m_poLogbook(a_poLogbook) {}

void CLogbookBlockingAccessWorker::init()
{
    if (!m_poLogbook)
        return;
    connect(m_poLogbook, &CLogbook::requestedMessage, this, &CLogbookBlockingAccessWorker::onRequestedMessage);
    connect(m_poLogbook, &CLogbook::requestedMessageRange, this,
            &CLogbookBlockingAccessWorker::onRequestedMessageRange);
    connect(m_poLogbook, &CLogbook::findTimeRangeResult, this, &CLogbookBlockingAccessWorker::onFindTimeRangeResult);
}

void CLogbookBlockingAccessWorker::onRequestIsInitialized()
{
    // The QPointer turns null when the logbook is deleted, so one that goes away later answers
    // false here, like one that was never given.
    emit resultIsInitialized(m_poLogbook && m_poLogbook->isInitialized());
}

void CLogbookBlockingAccessWorker::onRequestIsError()
{
    emit resultIsError(m_poLogbook && m_poLogbook->isError());
}

void CLogbookBlockingAccessWorker::onRequestNumberOfMessages()
{
    emit resultNumberOfMessages(m_poLogbook ? m_poLogbook->getNumberOfMessages() : -1);
}

void CLogbookBlockingAccessWorker::onRequestCategory(int a_iCategory)
{
    emit requestedCategory(CLogbook::getCategoryName(std::uint8_t(a_iCategory)));
}

void CLogbookBlockingAccessWorker::onRequestMessage(int a_iIndex)
{
    // The tag is known only once the call returns, so the matching relies on the reply being
    // delivered later: one emitted inside the call would find no pending tag and be ignored.
    if (m_poLogbook)
        m_oPendingTags.append(m_poLogbook->requestMessage(a_iIndex));
}

void CLogbookBlockingAccessWorker::onRequestMessageRange(int a_iStartIndex, int a_iEndIndex)
{
    if (m_poLogbook)
        m_oPendingTags.append(m_poLogbook->requestMessageRange(a_iStartIndex, a_iEndIndex));
}

void CLogbookBlockingAccessWorker::onRequestFindTimeRange(QDateTime a_oStartTime, QDateTime a_oEndTime)
{
    if (m_poLogbook)
        m_oPendingTags.append(m_poLogbook->findTimeRange(a_oStartTime, a_oEndTime));
}

// The logbook's signals also carry replies to requests made by others. With tags 7 and 9 pending,
// a reply tagged 8 is ignored, while 9 is passed on and leaves only 7. The tag of a query the
// caller gave up stays pending, so its late reply still goes through and is left to dropStale.
bool CLogbookBlockingAccessWorker::takePending(int a_iTag)
{
    return m_oPendingTags.removeOne(a_iTag);
}

void CLogbookBlockingAccessWorker::onRequestedMessage(int a_iTag, int, TLogMessage a_tMessage)
{
    if (takePending(a_iTag))
        emit requestedMessage(a_tMessage);
}

void CLogbookBlockingAccessWorker::onRequestedMessageRange(int a_iTag, int a_iStartIndex,
                                                           QList<TLogMessage> a_oMessageList)
{
    if (takePending(a_iTag))
        emit requestedMessageRange(a_iStartIndex, a_oMessageList);
}

void CLogbookBlockingAccessWorker::onFindTimeRangeResult(int a_iTag, QDateTime, QDateTime, int a_iStartIndex,
                                                         int a_iEndIndex)
{
    if (takePending(a_iTag))
        emit resultFindTimeRange(a_iStartIndex, a_iEndIndex);
}

CLogbookBlockingAccess::CLogbookBlockingAccess(int a_iEngineInstance)
{
    // The range is checked before the narrowing cast: 256 would otherwise become 0 and pick the
    // first logbook.
    setUp(a_iEngineInstance == 0 || a_iEngineInstance == 1 ? CLogbook::getInstance(std::uint8_t(a_iEngineInstance))
                                                           : nullptr);
}

CLogbookBlockingAccess::CLogbookBlockingAccess(CLogbook* a_poLogbook)
{
    setUp(a_poLogbook);
}

CLogbookBlockingAccess::~CLogbookBlockingAccess() = default;

void CLogbookBlockingAccess::setUp(CLogbook* a_poLogbook)
{
    // Signals that cross threads are queued with copies of their arguments, which Qt can do only
    // for registered types.
    CLogbook::registerMetaTypes();
    m_poWorker = new CLogbookBlockingAccessWorker(a_poLogbook);
    // Needs an existing application object. The worker has no parent, as Qt does not move an
    // object that has one.
    m_poWorker->moveToThread(QCoreApplication::instance()->thread());
    // Stands in for a parent's ownership: the worker is deleted by the event loop of its own
    // thread, not by this object's destructor.
    connect(this, &QObject::destroyed, m_poWorker, &QObject::deleteLater);
    using W = CLogbookBlockingAccessWorker;
    using A = CLogbookBlockingAccess;
    connect(this, &A::initWorker, m_poWorker, &W::init);
    connect(this, &A::requestIsInitialized, m_poWorker, &W::onRequestIsInitialized);
    connect(this, &A::requestIsError, m_poWorker, &W::onRequestIsError);
    connect(this, &A::requestNumberOfMessages, m_poWorker, &W::onRequestNumberOfMessages);
    connect(this, &A::requestMessage, m_poWorker, &W::onRequestMessage);
    connect(this, &A::requestMessageRange, m_poWorker, &W::onRequestMessageRange);
    connect(this, &A::requestFindTimeRange, m_poWorker, &W::onRequestFindTimeRange);
    connect(this, &A::requestCategory, m_poWorker, &W::onRequestCategory);
    connect(m_poWorker, &W::resultIsInitialized, this, &A::onResultIsInitialized);
    connect(m_poWorker, &W::resultIsError, this, &A::onResultIsError);
    connect(m_poWorker, &W::resultNumberOfMessages, this, &A::onResultNumberOfMessages);
    connect(m_poWorker, &W::requestedMessage, this, &A::onRequestedMessage);
    connect(m_poWorker, &W::requestedMessageRange, this, &A::onRequestedMessageRange);
    connect(m_poWorker, &W::resultFindTimeRange, this, &A::onResultFindTimeRange);
    connect(m_poWorker, &W::requestedCategory, this, &A::onRequestedCategory);
    // Emitted after the connections, or it would reach nobody, and before any request, so that the
    // worker listens to the logbook before it forwards the first query.
    emit initWorker();
}

bool CLogbookBlockingAccess::waitForResult()
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (!m_bResultReady) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // An answer delivered in this pass counts even if the time-out has passed or the abort
        // flag was set meanwhile. With a time-out of 0 the events are still processed once.
        if (m_bResultReady)
            break;
        if ((m_pbAbort && m_pbAbort->load()) || oTimer.elapsed() >= m_iTimeoutMs) {
            // The answer may still come; it must not complete a later query.
            ++m_iStaleAnswers;
            return false;
        }
        // processEvents returns at once when nothing is pending; the pause of 0.2 ms keeps the
        // loop from taking a whole processor core.
        QThread::usleep(200);
    }
    return true;
}

// Works by count alone. After one query was given up the counter is 1: the next answer to arrive
// is dropped and brings it to 0, and the one after that is accepted.
bool CLogbookBlockingAccess::dropStale()
{
    if (m_iStaleAnswers <= 0)
        return false;
    --m_iStaleAnswers;
    return true;
}

bool CLogbookBlockingAccess::isInitialized()
{
    // Cleared before the request goes out; a flag left set by the previous query would end the
    // wait at once with old data.
    m_bResultReady = false;
    emit requestIsInitialized();
    // The flag result is shared with isError and keeps its old value when no answer comes, so it
    // is read only after a successful wait.
    return waitForResult() && m_bFlagResult;
}

bool CLogbookBlockingAccess::isError()
{
    m_bResultReady = false;
    emit requestIsError();
    // No answer: the logbook counts as failed.
    return !waitForResult() || m_bFlagResult;
}

int CLogbookBlockingAccess::getNumberOfMessages()
{
    m_bResultReady = false;
    emit requestNumberOfMessages();
    return waitForResult() ? m_iNumberOfMessages : -1;
}

void CLogbookBlockingAccess::findTimeRange(const QDateTime& a_oStartTime, const QDateTime& a_oEndTime,
                                           int& a_riStartIndex, int& a_riEndIndex)
{
    m_bResultReady = false;
    emit requestFindTimeRange(a_oStartTime, a_oEndTime);
    if (!waitForResult()) {
        // CLogbookWorker::findTimeRange also reports -3 while its log is not usable; -1 there
        // means that no entry lies in the range.
        a_riStartIndex = a_riEndIndex = -3;
        return;
    }
    a_riStartIndex = m_iStartIndex;
    a_riEndIndex = m_iEndIndex;
}

void CLogbookBlockingAccess::getMessageRange(int a_iStart, int a_iEnd, int& a_riStartIndex,
                                             QList<TLogMessage>& a_roMessages)
{
    m_bResultReady = false;
    emit requestMessageRange(a_iStart, a_iEnd);
    if (!waitForResult()) {
        a_riStartIndex = -1;
        a_roMessages.clear();
        return;
    }
    // May differ from a_iStart: CLogbookWorker::requestMessageRange replaces indexes outside the
    // log. With 10 entries, 12 to 20 becomes 0 to 9, so callers must number the entries from this
    // value.
    a_riStartIndex = m_iStartIndex;
    a_roMessages = m_oMessages;
}

bool CLogbookBlockingAccess::getMessage(int a_iIndex, TLogMessage& a_rtMessage)
{
    m_bResultReady = false;
    emit requestMessage(a_iIndex);
    TLogMessage tMessage;
    // Bit 0 marks an entry that could not be read. Set beforehand, it makes a missing answer
    // return false, and the caller's message is overwritten in that case too.
    tMessage.flags = 1;
    if (waitForResult() && !m_oMessages.isEmpty())
        tMessage = m_oMessages.first();
    a_rtMessage.time = tMessage.time;
    a_rtMessage.text = tMessage.text;
    a_rtMessage.category = tMessage.category;
    a_rtMessage.flags = tMessage.flags;
    return !(a_rtMessage.flags & 1);
}

QString CLogbookBlockingAccess::getCategoryName(int a_iCategory)
{
    const auto it = m_oCategoryNames.constFind(a_iCategory);
    if (it != m_oCategoryNames.constEnd())
        return it.value();
    m_bResultReady = false;
    emit requestCategory(a_iCategory);
    // A name fetched directly after a failed wait is not cached, so the next call asks the worker
    // again.
    if (!waitForResult())
        return CLogbook::getCategoryName(std::uint8_t(a_iCategory));
    m_oCategoryNames.insert(a_iCategory, m_oCategoryText);
    return m_oCategoryText;
}

void CLogbookBlockingAccess::onResultIsInitialized(bool a_bInitialized)
{
    // Checked before anything is stored, so a late answer neither changes the result fields nor
    // ends the current wait.
    if (dropStale())
        return;
    m_bFlagResult = a_bInitialized;
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onResultIsError(bool a_bError)
{
    if (dropStale())
        return;
    m_bFlagResult = a_bError;
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onResultNumberOfMessages(int a_iNumberOfMessages)
{
    if (dropStale())
        return;
    m_iNumberOfMessages = a_iNumberOfMessages;
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onRequestedMessage(TLogMessage a_tMessage)
{
    if (dropStale())
        return;
    // Replaces the whole list, so getMessage cannot pick up the first entry of an earlier range.
    m_oMessages = {a_tMessage};
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onRequestedMessageRange(int a_iStartIndex, QList<TLogMessage> a_oMessageList)
{
    if (dropStale())
        return;
    m_iStartIndex = a_iStartIndex;
    m_oMessages = a_oMessageList;
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onResultFindTimeRange(int a_iStartIndex, int a_iEndIndex)
{
    if (dropStale())
        return;
    // m_iStartIndex also holds the start of a message range, so callers copy it out before the
    // next query.
    m_iStartIndex = a_iStartIndex;
    m_iEndIndex = a_iEndIndex;
    m_bResultReady = true;
}

void CLogbookBlockingAccess::onRequestedCategory(QString a_oCategory)
{
    if (dropStale())
        return;
    m_oCategoryText = a_oCategory;
    m_bResultReady = true;
}

} // namespace NLogbook
