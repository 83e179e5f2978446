#include "logfile.h"

#include "textcap.h"

#include "platform/clock.h"
#include "platform/doormark.h"
#include "platform/durablefile.h"
#include "platform/failurenotice.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <limits>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NConfig {
const QString g_oFormat_ISO_DateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString g_oFormat_ISO_DateTime_short = QStringLiteral("yyyy-MM-dd hh:mm");
} // namespace NConfig

NCommon::NLog::CLogFile* singlton_LogFile = nullptr;

namespace NCommon {
namespace NLog {

namespace {
// The format constant of another translation unit may not be built yet when the log is used early.
const char* const g_pcTIME_FORMAT = "yyyy-MM-dd hh:mm:ss";

QDateTime now()
{
    return NPlatform::currentClock().currentDateTime();
}

QDateTime invalidLocalTime()
{
    return QDateTime(QDate(0, 0, 0), QTime(0, 0), Qt::LocalTime);
}

NPlatform::CFailureNotice g_oFailureNotice;

// The event log is read as a stream of its newest part; its own cap (m_iFILE_CAP) is checked where it is opened.
constexpr qint64 NO_CAP = NPlatform::CStoredFile::NO_CAP;

enum class EAppend { Written, Failed, NotRegular, OverCap };

// What an append cut away from the file's end, and where the file as it was is kept.
struct TCut
{
    qint64 m_iBytes = 0;
    QString m_oCopy;
};

// A line cut short by a power cut or a kill during an append: cut back to the end of the last whole line, so the
// torn part is neither shown as an event nor glued to the next entry. The file as it was is kept first
// ("<name>.bad", numbered); without that copy nothing is cut and the torn line is only ended. Lines are short; a
// tail without a line end in the last 64 KiB is no line of ours and is only ended.
bool cutTornTail(const QString& a_oPath, int a_iFd, off_t& a_riSize, QByteArray& a_roPrefix, TCut& a_rtCut)
{
    char cLast = '\n';
    if (a_riSize == 0 || ::pread(a_iFd, &cLast, 1, a_riSize - 1) != 1 || cLast == '\n')
        return true;
    const off_t iWindow = qMin<off_t>(a_riSize, 64 * 1024);
    QByteArray oTail(static_cast<int>(iWindow), '\0');
    if (::pread(a_iFd, oTail.data(), static_cast<size_t>(iWindow), a_riSize - iWindow) != iWindow)
        return false;
    const int iNewline = oTail.lastIndexOf('\n');
    if (iNewline < 0 && iWindow < a_riSize) {
        a_roPrefix = "\n";
        return true;
    }
    const off_t iKeep = a_riSize - iWindow + iNewline + 1;
    QByteArray oWhole(static_cast<int>(a_riSize), '\0');
    const QString oCopy = ::pread(a_iFd, oWhole.data(), static_cast<size_t>(a_riSize), 0) == a_riSize
                              ? NPlatform::CDurableFile::keepCopy(a_oPath, oWhole)
                              : QString();
    if (oCopy.isEmpty()) {
        qWarning() << "NCommon::NLog::CLogFile" << "a cut line of" << (a_riSize - iKeep) << "bytes is kept: no copy";
        a_roPrefix = "\n";
        return true;
    }
    if (::ftruncate(a_iFd, iKeep) != 0)
        return false;
    qWarning() << "NCommon::NLog::CLogFile" << "cut away a cut line of" << (a_riSize - iKeep) << "bytes, kept in"
               << oCopy;
    a_rtCut.m_iBytes = a_riSize - iKeep;
    a_rtCut.m_oCopy = QFileInfo(oCopy).fileName();
    a_riSize = iKeep;
    return true;
}

// Appends whole lines or nothing: a short write (full disk) is cut back to the old end, so no partial line
// stays to be glued to the next entry. Only a regular file is appended to: a FIFO in its place would block the
// write, a dangling link would make the file somewhere else.
EAppend appendLines(const QString& a_oPath, const QByteArray& a_oLines, TCut& a_rtCut)
{
    const NPlatform::CStoredFile::EResult eFound = NPlatform::CStoredFile::inspect(a_oPath, NO_CAP);
    if (eFound == NPlatform::CStoredFile::NotRegular || eFound == NPlatform::CStoredFile::Dangling)
        return EAppend::NotRegular;
    const QByteArray oName = QFile::encodeName(a_oPath);
    // The log's own writer, a door of its own: regular files only, and what it reads back is its own last line.
    const NPlatform::CDoorMark oDoor("CLogFile");
    const int iFd = ::open(oName.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (iFd < 0)
        return errno == EISDIR || errno == ENXIO ? EAppend::NotRegular : EAppend::Failed;
    struct stat oStat = {};
    if (::fstat(iFd, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
        const bool bNotRegular = !S_ISREG(oStat.st_mode);
        ::close(iFd);
        return bNotRegular ? EAppend::NotRegular : EAppend::Failed;
    }
    // A file grown past any size the log reaches (or a sparse one) is no log to append to: it goes aside.
    if (oStat.st_size > CLogFile::m_iFILE_CAP) {
        ::close(iFd);
        return EAppend::OverCap;
    }
    off_t iOldSize = oStat.st_size;
    QByteArray oData;
    if (!cutTornTail(a_oPath, iFd, iOldSize, oData, a_rtCut)) {
        ::close(iFd);
        return EAppend::Failed;
    }
    oData += a_oLines;

    bool bOk = NPlatform::CDurableFile::writeAll(iFd, oData);
    if (!bOk && ::ftruncate(iFd, iOldSize) != 0)
        qWarning() << "NCommon::NLog::CLogFile" << "could not cut back" << a_oPath;
    if (::close(iFd) != 0 && bOk) {
        bOk = false;
        [[maybe_unused]] const int iIgnored = ::truncate(oName.constData(), iOldSize);
    }
    return bOk ? EAppend::Written : EAppend::Failed;
}

// The local time a_oDate a_oTime at the offset a_iOffset from UTC; invalid when it is not that time there.
QDateTime withOffset(const QDate& a_oDate, const QTime& a_oTime, int a_iOffset)
{
    const qint64 iMs = QDateTime(a_oDate, a_oTime, Qt::UTC).toMSecsSinceEpoch() - qint64(a_iOffset) * 1000;
    const QDateTime oTime = QDateTime::fromMSecsSinceEpoch(iMs, Qt::LocalTime);
    return oTime.date() == a_oDate && oTime.time() == a_oTime ? oTime : QDateTime();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// CLogTimeReader

// Read by hand: the format parser asked the time-zone file several times a line, which a full log paid before the
// first frame.
QDateTime CLogTimeReader::read(QStringView a_oText)
{
    if (!m_oLastText.isEmpty() && a_oText == QStringView(m_oLastText))
        return m_oLastTime;
    static const char s_acShape[] = "####-##-## ##:##:##";
    constexpr int iLength = int(sizeof(s_acShape)) - 1;
    if (a_oText.size() != iLength)
        return QDateTime();
    int aiField[6] = {};
    for (int i = 0, iField = 0; i < iLength; ++i) {
        const ushort uChar = a_oText.at(i).unicode();
        if (s_acShape[i] != '#') {
            if (uChar != ushort(s_acShape[i]))
                return QDateTime();
            ++iField;
        } else if (uChar >= '0' && uChar <= '9') {
            aiField[iField] = aiField[iField] * 10 + (uChar - '0');
        } else {
            return QDateTime();
        }
    }
    const QDate oDate(aiField[0], aiField[1], aiField[2]);
    const QTime oTime(aiField[3], aiField[4], aiField[5]);
    // "2026-02-30 ..." has the shape but no time; such a line would lose its first field when rewritten. The time of
    // day is checked on its own: with a valid date an invalid one would make the day's midnight.
    if (!oDate.isValid() || !oTime.isValid())
        return QDateTime();
    QDateTime oResult(oDate, oTime, Qt::LocalTime);
    if (oDate != m_oDay) {
        m_oDay = oDate;
        m_iOffsetBefore = QDateTime(oDate.addDays(-1), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
        m_iOffsetAfter = QDateTime(oDate.addDays(1), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
    }
    // Where the clocks go back, the C library gives a repeated time the offset of whatever it converted last. The
    // format parser built the field from the year's start down (month, day, hour, minute), each step converted after
    // the one before; on a day with a change the same steps are taken, so such a time reads as it always did.
    if (oResult.isValid() && m_iOffsetBefore != m_iOffsetAfter) {
        const std::pair<QDate, QTime> aoSteps[] = {{QDate(oDate.year(), oDate.month(), 1), QTime(0, 0)},
                                                   {oDate, QTime(0, 0)},
                                                   {oDate, QTime(oTime.hour(), 0)},
                                                   {oDate, QTime(oTime.hour(), oTime.minute())},
                                                   {oDate, oTime}};
        int iOffset = QDateTime(QDate(oDate.year(), 1, 1), QTime(0, 0), Qt::LocalTime).offsetFromUtc();
        for (const auto& roStep : aoSteps) {
            oResult = withOffset(roStep.first, roStep.second, iOffset);
            if (!oResult.isValid())
                oResult = QDateTime(roStep.first, roStep.second, Qt::LocalTime);
            if (oResult.isValid())
                iOffset = oResult.offsetFromUtc();
        }
    }
    if (oResult.isValid()) {
        m_oLastText = a_oText.toString();
        m_oLastTime = oResult;
    }
    return oResult;
}

// ---------------------------------------------------------------------------------------------------------------
// CLogFileItem

CLogFileItem::CLogFileItem()
    : m_oTime(invalidLocalTime()), m_eDeviceType(NConfig::eDeviceType_Unknown), m_u16NodeId(0)
{
}

CLogFileItem::CLogFileItem(const QDateTime& a_oTime, NConfig::eDeviceType a_eDeviceType, TUint16 a_u16NodeId,
                           const QString& a_oText)
    : m_oTime(a_oTime), m_eDeviceType(a_eDeviceType), m_u16NodeId(a_u16NodeId),
      m_oText(NCommon::capText(a_oText, NCommon::g_iMAX_ENTRY_TEXT))
{
}

bool CLogFileItem::setTime(QStringView a_oText, CLogTimeReader& a_roReader)
{
    const QDateTime oTime = a_roReader.read(a_oText);
    if (oTime.isValid()) {
        m_oTime = oTime;
        return true;
    }
    qWarning() << "bool NCommon::NLog::CLogFileItem::setTime(QStringView, CLogTimeReader&)"
               << " ??? not a time" << a_oText;
    return false;
}

bool CLogFileItem::setDeviceType(const QString& a_oName)
{
    m_eDeviceType = static_cast<NConfig::eDeviceType>(NConfig::CDeviceInfo::getType(a_oName));
    return true;
}

bool CLogFileItem::setNodeId(QStringView a_oText)
{
    bool bOk = false;
    const uint uValue = a_oText.toUInt(&bOk);
    m_u16NodeId = bOk ? static_cast<TUint16>(uValue) : 0;
    return true;
}

bool CLogFileItem::setText(const QString& a_oText)
{
    m_oText = limitText(a_oText);
    return true;
}

bool CLogFileItem::isSameEvent(const CLogFileItem& a_roOther) const
{
    return m_u16NodeId == a_roOther.m_u16NodeId && m_oText == a_roOther.m_oText;
}

qint64 CLogFileItem::ageSeconds() const
{
    return m_oTime.secsTo(now());
}

QString CLogFileItem::getTimeString() const
{
    return m_oTime.toString(QLatin1String(g_pcTIME_FORMAT));
}

QString CLogFileItem::getDeviceName() const
{
    return NConfig::CDeviceInfo::getDeviceName(m_eDeviceType);
}

QString CLogFileItem::getNodeIdString() const
{
    return QString::number(m_u16NodeId);
}

QString CLogFileItem::toFileString() const
{
    const QChar cTab(QLatin1Char('\t'));
    return getTimeString() + cTab + getDeviceName() + cTab + getNodeIdString() + cTab + flattenText(m_oText)
           + QLatin1Char('\n');
}

QString CLogFileItem::toDisplayString(int a_iDeviceWidth) const
{
    return getTimeString() + QStringLiteral("%1").arg(m_u16NodeId, 4) + QLatin1String("  ")
           + getDeviceName().leftJustified(a_iDeviceWidth, QLatin1Char(' '), true) + QLatin1String("  ") + m_oText;
}

QStringList CLogFileItem::toStringList() const
{
    return {getTimeString(), getDeviceName(), getNodeIdString(), m_oText};
}

QString CLogFileItem::toDebugString() const
{
    return QStringLiteral(": %1,%2,%3,%4;")
        .arg(getTimeString())
        .arg(static_cast<int>(m_eDeviceType))
        .arg(m_u16NodeId)
        .arg(m_oText);
}

QString CLogFileItem::limitText(const QString& a_oText)
{
    if (a_oText.size() <= m_iMAX_TEXT_LENGTH)
        return a_oText;
    int iLength = m_iMAX_TEXT_LENGTH;
    if (a_oText.at(iLength - 1).isHighSurrogate() && a_oText.at(iLength).isLowSurrogate())
        --iLength;
    return a_oText.left(iLength);
}

QString CLogFileItem::flattenText(const QString& a_oText)
{
    QString oText = a_oText;
    for (QChar& rcChar : oText) {
        if (rcChar == QLatin1Char('\t') || rcChar == QLatin1Char('\r') || rcChar == QLatin1Char('\n'))
            rcChar = QLatin1Char(' ');
    }
    return oText;
}

// ---------------------------------------------------------------------------------------------------------------
// TLogMarker

TLogMarker::TLogMarker() : m_oLastReport(now()), m_uCount(0)
{
}

TLogMarker::TLogMarker(const CLogFileItem& a_roItem) : m_oItem(a_roItem), m_oLastReport(now()), m_uCount(1)
{
}

void TLogMarker::repeat()
{
    m_oItem.m_oTime = now();
    ++m_uCount;
}

void TLogMarker::reported()
{
    m_oLastReport = now();
    m_uCount = 0;
}

qint64 TLogMarker::secondsSinceReport() const
{
    return m_oLastReport.secsTo(now());
}

// ---------------------------------------------------------------------------------------------------------------
// CLogFile

CLogFile::CLogFile(const QString& a_oFilePath)
    : QObject(nullptr),
      m_oFilePath(a_oFilePath),
      m_poTruncateTimer(new QTimer(this)),
      m_oPendingTime(invalidLocalTime()),
      m_poMarkerTimer(new QTimer(this)),
      m_poRetryTimer(new QTimer(this))
{
    m_poTruncateTimer->setSingleShot(true);
    m_poTruncateTimer->setInterval(m_iTRUNCATE_INTERVAL_MS);
    connect(m_poTruncateTimer, &QTimer::timeout, this, &CLogFile::truncateFile);
    m_poMarkerTimer->setSingleShot(false);
    m_poMarkerTimer->setInterval(m_iMARKER_INTERVAL_MS);
    connect(m_poMarkerTimer, &QTimer::timeout, this, &CLogFile::checkMarker);
    m_poRetryTimer->setSingleShot(true);
    m_poRetryTimer->setInterval(m_iRETRY_INTERVAL_MS);
    connect(m_poRetryTimer, &QTimer::timeout, this, &CLogFile::retryWrite);
}

CLogFile::~CLogFile()
{
    m_oEntries.clear();
    m_oMarkers.clear();
    if (singlton_LogFile == this)
        singlton_LogFile = nullptr;
}

CLogFile* CLogFile::instance()
{
    static CLogFile s_oInstance{QString::fromLatin1(m_acDEFAULT_FILE_PATH)};
    [[maybe_unused]] static const bool s_bPublished = (singlton_LogFile = &s_oInstance, true);
    return &s_oInstance;
}

void CLogFile::init()
{
    read();
    resetNewEntries();
}

void CLogFile::end()
{
    closeRun();
    writePending();
    m_poTruncateTimer->stop();
    m_poMarkerTimer->stop();
    m_poRetryTimer->stop();
    m_bEnded = true;
}

QString CLogFile::filePath() const
{
    return NPlatform::path(m_oFilePath);
}

const CLogFileItem& CLogFile::at(int a_iIndex) const
{
    if (a_iIndex >= 0 && a_iIndex < m_oEntries.size())
        return m_oEntries.at(a_iIndex);
    static CLogFileItem s_oError;
    s_oError.m_oText = QStringLiteral("Internal Index Error");
    return s_oError;
}

void CLogFile::resetNewEntries()
{
    m_oPendingTime = invalidLocalTime();
    m_oPendingNodes.clear();
    m_oPendingSources.clear();
    emit eventLogMessage(0);
}

void CLogFile::setTimerIntervals(int a_iTruncateMs, int a_iMarkerMs)
{
    m_poTruncateTimer->setInterval(a_iTruncateMs);
    m_poMarkerTimer->setInterval(a_iMarkerMs);
}

void CLogFile::setRetryInterval(int a_iMs)
{
    m_poRetryTimer->setInterval(a_iMs);
}

void CLogFile::setFailureNotifier(TNotifier a_pfnNotifier)
{
    g_oFailureNotice.set(a_pfnNotifier);
}

bool CLogFile::isTruncatePending() const
{
    return m_poTruncateTimer->isActive();
}

bool CLogFile::isMarkerTimerActive() const
{
    return m_poMarkerTimer->isActive();
}

void CLogFile::read()
{
    // A trim cut off before its rename leaves its scratch file; the log itself is whole, the scratch is no part.
    const QByteArray oScratch = QFile::encodeName(filePath() + QStringLiteral(".tmp"));
    struct stat oStat {};
    if (::lstat(oScratch.constData(), &oStat) == 0 && !S_ISDIR(oStat.st_mode) && ::unlink(oScratch.constData()) == 0)
        qInfo() << "NCommon::NLog::CLogFile" << "removed the scratch file of a trim that was cut off";

    QFile oFile;
    const NPlatform::CStoredFile::EResult eFound = NPlatform::CStoredFile::open(filePath(), oFile, m_iFILE_CAP);
    if (eFound == NPlatform::CStoredFile::Missing)
        return;
    if (eFound != NPlatform::CStoredFile::Ok) {
        CLogFileItem oEntry;
        if (setAside(NPlatform::CStoredFile::describe(eFound, m_iFILE_CAP), oEntry))
            append(oEntry);
        return;
    }
    readFrom(oFile);
}

bool CLogFile::setAside(const QString& a_oReason, CLogFileItem& a_roEntry)
{
    const QString oPath = filePath();
    if (!NPlatform::CStoredFile::setAside(oPath)) {
        qWarning() << "NCommon::NLog::CLogFile" << oPath << a_oReason << "and cannot be set aside";
        return false;
    }
    // The copy just made is the last of the row "<name>.bad", "<name>.bad.1", ...
    const QString oBad = QFileInfo(oPath).fileName() + QStringLiteral(".bad");
    QString oCopy = oBad;
    for (int i = 1;; ++i) {
        const QString oNext = oBad + QStringLiteral(".%1").arg(i);
        const QFileInfo oInfo(QFileInfo(oPath).absolutePath() + QLatin1Char('/') + oNext);
        if (!oInfo.exists() && !oInfo.isSymLink())
            break;
        oCopy = oNext;
    }
    qWarning() << "NCommon::NLog::CLogFile" << oPath << a_oReason << "set aside as" << oCopy;
    g_oFailureNotice.post(
        tr("The event log could not be read (%1); it was set aside as %2 and a new one was started.")
            .arg(a_oReason, oCopy));
    a_roEntry = CLogFileItem(now(), NConfig::eDeviceType_HMI, 0,
                             CLogFileItem::limitText(tr("Event log set aside as %1: %2").arg(oCopy, a_oReason)));
    return true;
}

void CLogFile::readFrom(QIODevice& a_roDevice)
{
    m_oEntries.clear();
    m_iUnwritten = 0;

    // Only the newest part of the file is read: a huge or garbage file must not take the memory or the start.
    QByteArray oData;
    bool bCut = false;
    if (!a_roDevice.isSequential()) {
        bCut = a_roDevice.size() > m_iMAX_LOAD_BYTES;
        if (bCut)
            a_roDevice.seek(a_roDevice.size() - m_iMAX_LOAD_BYTES);
        oData = bCut ? a_roDevice.read(m_iMAX_LOAD_BYTES) : a_roDevice.readAll();
    } else {
        for (;;) {
            const QByteArray oChunk = a_roDevice.read(64 * 1024);
            if (oChunk.isEmpty())
                break;
            oData += oChunk;
            if (oData.size() > 2 * m_iMAX_LOAD_BYTES) {
                oData.remove(0, oData.size() - int(m_iMAX_LOAD_BYTES));
                bCut = true;
            }
        }
        if (oData.size() > m_iMAX_LOAD_BYTES) {
            oData.remove(0, oData.size() - int(m_iMAX_LOAD_BYTES));
            bCut = true;
        }
    }
    int iBegin = 0;
    if (bCut) {
        // The first line was most likely cut by the bound.
        iBegin = oData.indexOf('\n') + 1;
        if (iBegin == 0)
            return;
    } else if (oData.startsWith("\xEF\xBB\xBF")) {
        iBegin = 3; // a byte-order mark from an editor is no part of the first line
    }

    // Every entry ends with a line end: a last line without one was torn by a cut during its append.
    int iEnd = oData.endsWith('\n') ? oData.size() : oData.lastIndexOf('\n') + 1;

    // Newest lines first, until the list is full; the older lines are not even parsed.
    QList<CLogFileItem> oNewestFirst;
    CLogTimeReader oTimes;
    while (iEnd > iBegin && oNewestFirst.size() < m_iMAX_ENTRIES) {
        const int iNewline = oData.lastIndexOf('\n', iEnd - 1);
        const int iStart = iNewline < iBegin ? iBegin : iNewline + 1;
        int iLineEnd = iEnd;
        if (iLineEnd > iStart && oData.at(iLineEnd - 1) == '\r')
            --iLineEnd;
        const QString oLine = QString::fromUtf8(oData.constData() + iStart, iLineEnd - iStart);
        iEnd = iStart > iBegin ? iStart - 1 : iBegin;

        // Views into the line: only the fields that are kept become strings of their own.
        const QVector<QStringRef> oParts = oLine.splitRef(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (oParts.size() != 4)
            continue;
        CLogFileItem oItem;
        if (!oItem.setTime(oParts.at(0), oTimes))
            continue;
        oItem.setDeviceType(oParts.at(1).toString());
        oItem.setNodeId(oParts.at(2));
        oItem.setText(oParts.at(3).toString());
        oNewestFirst.append(oItem);
    }
    m_oEntries.reserve(oNewestFirst.size());
    for (int i = oNewestFirst.size() - 1; i >= 0; --i)
        m_oEntries.append(oNewestFirst.at(i));
}

QByteArray CLogFile::toFileBytes() const
{
    QString oText;
    for (const CLogFileItem& roItem : m_oEntries)
        oText += roItem.toFileString();
    return oText.toUtf8();
}

void CLogFile::Log(QString a_oMessage, NConfig::eDeviceType a_eDevType, TUint16 a_u16Id)
{
    // Lists, file and timers belong to the owner thread; a call from elsewhere runs there, queued in call order.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, a_oMessage, a_eDevType, a_u16Id]() { Log(a_oMessage, a_eDevType, a_u16Id); },
            Qt::QueuedConnection);
        return;
    }

    const QDateTime oNow = now();
    // The same text must count as the same event whether or not it carried a line break.
    const CLogFileItem oItem(oNow, a_eDevType, a_u16Id, CLogFileItem::flattenText(a_oMessage));

    // Only a run of one event with nothing between is folded. Anything else closes the open run first, so the
    // log never holds back a change (a device lost and back again) and tells it in the order it happened.
    if (!m_oMarkers.isEmpty()) {
        if (m_oMarkers.first().m_oItem.isSameEvent(oItem)) {
            m_oMarkers.first().repeat();
            return;
        }
        closeRun();
    }
    if (!m_oEntries.isEmpty()) {
        const CLogFileItem& roNewest = m_oEntries.last();
        if (!m_bEnded && roNewest.isSameEvent(oItem) && roNewest.m_oTime.secsTo(oNow) <= m_iREPEAT_WINDOW_S) {
            m_oMarkers.append(TLogMarker(oItem));
            if (!m_poMarkerTimer->isActive())
                m_poMarkerTimer->start();
            return;
        }
    }

    append(oItem);
}

void CLogFile::closeRun()
{
    if (m_oMarkers.isEmpty())
        return;
    const TLogMarker oMarker = m_oMarkers.takeFirst();
    const CLogFileItem& roItem = oMarker.m_oItem;
    const QString oText = QStringLiteral("%1 -| ").arg(oMarker.m_uCount) + roItem.m_oText;
    append(CLogFileItem(roItem.m_oTime, roItem.m_eDeviceType, roItem.m_u16NodeId, CLogFileItem::limitText(oText)));
}

void CLogFile::append(const CLogFileItem& a_roItem)
{
    followRoot();
    m_oEntries.append(a_roItem);
    ++m_iUnwritten;
    // While the folder fails, the retry timer writes; a storm must not hammer a full disk.
    if (!m_bWriteFailing || m_bEnded)
        writePending();

    if (m_oEntries.size() > m_iMAX_ENTRIES && !m_poTruncateTimer->isActive() && !m_bEnded)
        m_poTruncateTimer->start();

    if (m_oPendingNodes.isEmpty())
        m_oPendingTime = a_roItem.m_oTime;
    if (!m_oPendingNodes.contains(a_roItem.m_u16NodeId))
        m_oPendingNodes.append(a_roItem.m_u16NodeId);
    const TLogSource oSource{a_roItem.m_eDeviceType, a_roItem.m_u16NodeId};
    if (!m_oPendingSources.contains(oSource))
        m_oPendingSources.append(oSource);

    emit eventLogMessage(static_cast<TUint8>(a_roItem.m_u16NodeId & 0xFF));
    emit eventLogfileWritten();

    // An event storm must not grow the memory and the file until the timer comes.
    if (m_oEntries.size() > m_iTRIM_AT_ONCE)
        truncateFile();
}

bool CLogFile::writePending()
{
    followRoot();
    if (m_iUnwritten > 0) {
        auto unwrittenLines = [this]() {
            QByteArray oLines;
            for (int i = m_oEntries.size() - m_iUnwritten; i < m_oEntries.size(); ++i)
                oLines += m_oEntries.at(i).toFileString().toUtf8();
            return oLines;
        };
        TCut tCut;
        EAppend eAppend = appendLines(filePath(), unwrittenLines(), tCut);
        CLogFileItem oEntry;
        // Something not a file took the log's place since the start, or the file is far past its size: kept aside,
        // the entries go to a new file.
        if ((eAppend == EAppend::NotRegular || eAppend == EAppend::OverCap)
            && setAside(eAppend == EAppend::OverCap
                            ? NPlatform::CStoredFile::describe(NPlatform::CStoredFile::TooLarge, m_iFILE_CAP)
                            : NPlatform::CStoredFile::describe(NPlatform::CStoredFile::NotRegular),
                        oEntry)) {
            m_oEntries.append(oEntry);
            ++m_iUnwritten;
            eAppend = appendLines(filePath(), unwrittenLines(), tCut);
        }
        if (eAppend != EAppend::Written) {
            noteWriteFailure();
            return false;
        }
        m_iUnwritten = 0;
        // The cut is told after the entries it came before, with the copy that holds the file as it was.
        if (tCut.m_iBytes > 0) {
            const QString oText = tr("Event log: a torn last line of %1 bytes was cut off; the file before is kept as %2.")
                                      .arg(QString::number(tCut.m_iBytes), tCut.m_oCopy);
            append(CLogFileItem(now(), NConfig::eDeviceType_HMI, 0, oText));
        }
    }
    if (m_bWriteFailing) {
        m_bWriteFailing = false;
        m_poRetryTimer->stop();
        qInfo() << "NCommon::NLog::CLogFile" << "written again" << filePath();
    }
    return true;
}

void CLogFile::followRoot()
{
    const QString oRoot = NPlatform::CPaths::root();
    if (oRoot == m_oRoot)
        return;
    m_oRoot = oRoot;
    if (!m_bWriteFailing)
        return;
    qInfo() << "NCommon::NLog::CLogFile" << m_iUnwritten << "entries that waited for another root's file dropped";
    m_iUnwritten = 0;
    m_bWriteFailing = false;
    m_poRetryTimer->stop();
}

void CLogFile::noteWriteFailure()
{
    // Reported once per failure; the entries stay in memory and the write is retried.
    if (!m_bWriteFailing) {
        m_bWriteFailing = true;
        qWarning() << "NCommon::NLog::CLogFile" << "cannot write" << filePath();
        g_oFailureNotice.post(tr("The event log could not be written."));
    }
    if (!m_poRetryTimer->isActive() && !m_bEnded)
        m_poRetryTimer->start();
}

void CLogFile::retryWrite()
{
    writePending();
}

void CLogFile::checkMarker()
{
    if (m_oMarkers.isEmpty()) {
        m_poMarkerTimer->stop();
        return;
    }

    TLogMarker& roMarker = m_oMarkers.first();
    const CLogFileItem& roItem = roMarker.m_oItem;
    if (roItem.ageSeconds() > m_iREPEAT_WINDOW_S) {
        closeRun();
        return;
    }
    if (roMarker.secondsSinceReport() > m_iREPORT_PERIOD_S) {
        const QString oText = QStringLiteral("%1 => ").arg(roMarker.m_uCount) + roItem.m_oText;
        const CLogFileItem oReport(roItem.m_oTime, roItem.m_eDeviceType, roItem.m_u16NodeId,
                                   CLogFileItem::limitText(oText));
        roMarker.reported();
        append(oReport);
    }
}

void CLogFile::truncateFile()
{
    while (m_oEntries.size() > m_iMAX_ENTRIES)
        m_oEntries.removeFirst();
    m_iUnwritten = qMin(m_iUnwritten, m_oEntries.size());
    m_poTruncateTimer->stop();

    // A power cut during the rewrite must leave either the old or the new file, never a cut one.
    if (NPlatform::CDurableFile::write(filePath(), toFileBytes(), NPlatform::CDurableFile::NoBackup)) {
        m_iUnwritten = 0;
        writePending();
    } else {
        qWarning() << "void NCommon::NLog::CLogFile::truncateFile()" << "rewrite failed, file kept" << filePath();
        if (m_iUnwritten > 0)
            noteWriteFailure();
    }

    emit eventLogfileTruncated();
}

} // namespace NLog
} // namespace NCommon

namespace {
// Published before main, so every caller finds the event log.
[[maybe_unused]] const bool g_bLogFilePublished = (NCommon::NLog::CLogFile::instance() != nullptr);
} // namespace
