#include "runmark.h"

#include "common/base/logfile.h"
#include "common/base/textcap.h"
#include "communication/logger/loggerbase.h"
#include "counter/core/counterinterface.h"
#include "logbook/storage/logbookworker.h"
#include "nox/core/noxdayfile.h"
#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <fcntl.h>
#include <unistd.h>

#include <future>

namespace NCore {

namespace {
const char* const g_pcCONTEXT = "NCore::CRunMark";
// Day files that do not open are passed over, a few of them: the start does not read the whole card.
constexpr int g_iDAY_FILES_TRIED = 3;
constexpr int g_iENGINES = 2;

// The last record of one recorder; an invalid time where it has none.
struct TLast
{
    QString m_oRecorder;
    QDateTime m_oTime;
};

// The sync of this run's mark, beside the GUI thread: two syncs held the start for milliseconds. Never destroyed, so
// no static destructor waits for it; the ordered end waits for it before it removes the mark.
std::future<void>& markSync()
{
    static auto* s_poSync = new std::future<void>();
    return *s_poSync;
}

// Writes the mark without a sync; false when it could not be written.
bool writeUnsynced(const QString& a_oMark, const QByteArray& a_oContent)
{
    QString oProblem;
    const int iFd = NPlatform::CDurableFile::openToWrite(a_oMark, O_WRONLY | O_CREAT | O_TRUNC, oProblem);
    if (iFd < 0)
        return false;
    const bool bWritten = NPlatform::CDurableFile::writeAll(iFd, a_oContent);
    return ::close(iFd) == 0 && bWritten;
}

QString part(const TLast& a_roLast)
{
    return a_roLast.m_oRecorder + QLatin1Char(' ')
           + (a_roLast.m_oTime.isValid() ? a_roLast.m_oTime.toString(NConfig::g_oFormat_ISO_DateTime)
                                         : QCoreApplication::translate("NCore::CRunMark", "none"));
}

// Every recorder is named, also one that has no record: its silence is part of what the entry tells. The entry
// stays within an event-log line: the recordings that do not fit are counted, so no fixed recorder is cut away.
QString entryText(const QList<TLast>& a_oFixed, const QList<TLast>& a_oRecordings)
{
    QStringList oFixed;
    for (const TLast& roLast : a_oFixed)
        oFixed << part(roLast);
    QStringList oRecordings;
    for (const TLast& roLast : a_oRecordings)
        oRecordings << part(roLast);
    QString oText;
    for (int iShown = oRecordings.size(); iShown >= 0; --iShown) {
        QStringList oParts = oFixed;
        if (!oRecordings.isEmpty())
            oParts << NCommon::capList(oRecordings, iShown);
        oText = QCoreApplication::translate("NCore::CRunMark", "The previous run did not end in order. Last records: %1.")
                    .arg(oParts.join(QStringLiteral(", ")));
        if (oText.size() <= NCommon::g_iMAX_ENTRY_TEXT)
            break;
    }
    return oText;
}

// The newest record of engine a_iEngine's day files on the card (a real path); invalid when there is none.
QDateTime lastDayRecord(const QString& a_oCard, int a_iEngine)
{
    if (!QFileInfo(a_oCard).isDir())
        return QDateTime();
    const QStringList oYears = NPlatform::CStoredFile::entryList(
        QDir(a_oCard), {QStringLiteral("[0-9][0-9][0-9][0-9]")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    int iTried = 0;
    for (auto itYear = oYears.crbegin(); itYear != oYears.crend() && iTried < g_iDAY_FILES_TRIED; ++itYear) {
        const QDir oYear(a_oCard + QLatin1Char('/') + *itYear);
        // The day's number is in fixed-width hex, so the names sort by day.
        const QStringList oDays = NPlatform::CStoredFile::entryList(
            oYear, {QStringLiteral("nox") + QString::number(a_iEngine) + QStringLiteral("1_????.bin")}, QDir::Files,
            QDir::Name);
        for (auto itDay = oDays.crbegin(); itDay != oDays.crend() && iTried < g_iDAY_FILES_TRIED; ++itDay, ++iTried) {
            NNOX::TDayRecord oRecord;
            if (NNOX::CDayRead::getLastRecord(oYear.filePath(*itDay), oRecord))
                return oRecord.m_oTime.toQDateTime().toLocalTime();
        }
    }
    return QDateTime();
}

// The time of the last line of a recording's data file: the line's offset (signed hex milliseconds) from a_i64StartMs;
// invalid when the file holds no whole line. Only the file's end is read.
QDateTime lastLineTime(const QString& a_oPath, qint64 a_i64StartMs)
{
    QFile oFile;
    if (NPlatform::CStoredFile::open(a_oPath, oFile, NPlatform::CStoredFile::NO_CAP) != NPlatform::CStoredFile::Ok)
        return QDateTime();
    const qint64 iSize = oFile.size();
    constexpr qint64 iTAIL = 4096;
    if (!oFile.seek(qMax<qint64>(0, iSize - iTAIL)))
        return QDateTime();
    const QByteArray oTail = oFile.read(iTAIL);
    // A line cut by the end of the run has no line end and does not count.
    const int iEnd = oTail.lastIndexOf('\n');
    if (iEnd < 0)
        return QDateTime();
    const int iStart = oTail.lastIndexOf('\n', iEnd - 1) + 1;
    const QByteArray oField = oTail.mid(iStart, iEnd - iStart).split('\t').value(0).trimmed();
    bool bOk = false;
    const qint64 i64Offset = oField.startsWith('-') ? -oField.mid(1).toLongLong(&bOk, 16) : oField.toLongLong(&bOk, 16);
    return bOk ? QDateTime::fromMSecsSinceEpoch(a_i64StartMs + i64Offset) : QDateTime();
}

// The last record of each device the previous run recorded (in folders started since a_oSince) on the card, once
// per device: a device that started several recordings (a card put back, another card) is named by the folder
// holding its last line.
QList<TLast> lastRecordings(const QString& a_oCard, const QDateTime& a_oSince)
{
    QList<TLast> oLast;
    if (!QFileInfo(a_oCard).isDir() || !a_oSince.isValid())
        return oLast;
    const QString oHeaderName = NCommunication::NLogger::CLoggerBase::m_oCONFIGURATION_FILE_NAME;
    // By device ("<kind>-ID<node>"): the index of its entry in oLast.
    QHash<QString, int> oDevices;
    for (const QString& roFolder : NPlatform::CStoredFile::entryList(
             QDir(a_oCard), {QStringLiteral("*-ID*-????????????")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir oFolder(a_oCard + QLatin1Char('/') + roFolder);
        QByteArray oHeader;
        if (NPlatform::CStoredFile::read(oFolder.filePath(oHeaderName), oHeader, 64 * 1024) != NPlatform::CStoredFile::Ok)
            continue;
        bool bOk = false;
        qint64 i64StartMs = 0;
        for (const QByteArray& roLine : oHeader.split('\n'))
            if (roLine.startsWith("DateTime="))
                i64StartMs = roLine.mid(9).trimmed().toLongLong(&bOk, 16);
        // The mark holds whole seconds.
        if (!bOk || i64StartMs < a_oSince.toMSecsSinceEpoch() - 1000)
            continue;
        QDateTime oNewest;
        for (const QString& roFile : NPlatform::CStoredFile::entryList(
                 oFolder, {QStringLiteral("*") + NCommunication::NLogger::CLoggerBase::fileExtension()}, QDir::Files)) {
            if (roFile == oHeaderName)
                continue;
            const QDateTime oTime = lastLineTime(oFolder.filePath(roFile), i64StartMs);
            if (oTime.isValid() && (!oNewest.isValid() || oTime > oNewest))
                oNewest = oTime;
        }
        const TLast oThis{QCoreApplication::translate("NCore::CRunMark", "recording %1").arg(roFolder),
                          oNewest.toLocalTime()};
        const QString oDevice = roFolder.left(roFolder.lastIndexOf(QLatin1Char('-')));
        const auto itDevice = oDevices.constFind(oDevice);
        if (itDevice == oDevices.constEnd()) {
            oDevices.insert(oDevice, oLast.size());
            oLast.append(oThis);
            continue;
        }
        // A later folder without a line yet does not hide an earlier one's last line.
        TLast& roKept = oLast[*itDevice];
        if (oThis.m_oTime.isValid() ? !roKept.m_oTime.isValid() || oThis.m_oTime >= roKept.m_oTime
                                    : !roKept.m_oTime.isValid())
            roKept = oThis;
    }
    return oLast;
}

// The last time the counter image names: the latest cycle in which a counter ran.
QDateTime lastCounterCycle()
{
    const NCounter::TCounterImage& roImage = NCounter::CCounterInterface::getInstance()->image();
    TUint uLatest = 0;
    for (int i = 0; i < qMin<int>(roImage.m_u8Counters, 8); ++i)
        uLatest = qMax(uLatest, roImage.m_aoRecords[i].m_uLatestTime);
    return uLatest > 0 ? QDateTime::fromSecsSinceEpoch(qint64(uLatest)).toLocalTime() : QDateTime();
}

} // namespace

QString CRunMark::look()
{
    const QString oMark = NPlatform::path(QString::fromLatin1(m_acFILE));
    const bool bLeftBehind = NPlatform::CStoredFile::inspect(oMark) != NPlatform::CStoredFile::Missing;
    // The start the mark left behind names: the previous run's, read before this run's takes its place.
    QByteArray oMarkText;
    if (bLeftBehind)
        NPlatform::CStoredFile::read(oMark, oMarkText, 4096);
    // Made (or made anew) here, so a run that fails before its first frame, start after start, is named by the next
    // start (the end of a process keeps what it wrote), and with this run's start only: the next start names what
    // this run recorded, not what a run before it did. Synced beside, since only a power cut needs that, and the
    // mark counts by being there.
    // By the loggers' clock, which their recordings' starts are compared with.
    const QByteArray oStart = NPlatform::currentClock().currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    const QString oFolder = QFileInfo(oMark).absolutePath();
    if (!NPlatform::CFolders::make(oFolder) || !writeUnsynced(oMark, oStart)) {
        qWarning() << g_pcCONTEXT << "the mark of the run cannot be made" << oMark;
    } else {
        markSync() = std::async(std::launch::async, [oMark, oFolder]() {
            if (!NPlatform::CDurableFile::syncFile(oMark) || !NPlatform::CDurableFile::syncDirectory(oFolder))
                qWarning() << g_pcCONTEXT << "the mark of the run cannot be synced" << oMark;
        });
    }
    if (!bLeftBehind)
        return QString();
    QList<TLast> oFixed;
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    if (poLog->count() > 0)
        oFixed.append(
            {QCoreApplication::translate("NCore::CRunMark", "event log"), poLog->at(poLog->count() - 1).m_oTime});
    const QString oCard = NPlatform::path(QStringLiteral("/media/mmcblk1p1"));
    for (int iEngine = 0; iEngine < g_iENGINES; ++iEngine)
        oFixed.append({QCoreApplication::translate("NCore::CRunMark", "NOx %1 day file").arg(iEngine + 1),
                       lastDayRecord(oCard, iEngine)});
    for (std::uint8_t u8Engine = 0; u8Engine < g_iENGINES; ++u8Engine)
        oFixed.append({QCoreApplication::translate("NCore::CRunMark", "logbook %1").arg(u8Engine + 1),
                       NLogbook::CLogbookWorker::lastRecordedEntry(u8Engine).toLocalTime()});
    oFixed.append({QCoreApplication::translate("NCore::CRunMark", "counter image"), lastCounterCycle()});
    const QDateTime oPreviousStart =
        QDateTime::fromString(QString::fromLatin1(oMarkText.split('\n').value(0).trimmed()), Qt::ISODate);
    return entryText(oFixed, lastRecordings(oCard, oPreviousStart));
}

void CRunMark::tell(const QString& a_oEntry, TUint16 a_u16Node)
{
    if (!a_oEntry.isEmpty())
        NCommon::NLog::CLogFile::instance()->Log(a_oEntry, NConfig::eDeviceType_HMI, a_u16Node);
}

void CRunMark::end()
{
    // A sync still running would look for a mark that is gone.
    if (markSync().valid())
        markSync().get();
    const QString oMark = NPlatform::path(QString::fromLatin1(m_acFILE));
    if (!QFile::remove(oMark) && QFileInfo::exists(oMark)) {
        qWarning() << g_pcCONTEXT << "the mark of the run cannot be removed" << oMark;
        return;
    }
    NPlatform::CDurableFile::syncDirectory(QFileInfo(oMark).absolutePath());
}

} // namespace NCore
