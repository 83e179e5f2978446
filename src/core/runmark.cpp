#include "runmark.h"

#include "common/base/logfile.h"
#include "communication/logger/loggerbase.h"
#include "counter/core/counterinterface.h"
#include "logbook/storage/logbookworker.h"
#include "nox/core/noxdayfile.h"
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

QString entryText(const QList<TLast>& a_oLast)
{
    // Every recorder is named, also one that has no record: its silence is part of what the entry tells.
    QStringList oParts;
    for (const TLast& roLast : a_oLast)
        oParts << roLast.m_oRecorder + QLatin1Char(' ')
                      + (roLast.m_oTime.isValid() ? roLast.m_oTime.toString(NConfig::g_oFormat_ISO_DateTime)
                                                  : QCoreApplication::translate("NCore::CRunMark", "none"));
    const QString oList = oParts.join(QStringLiteral(", "));
    return QCoreApplication::translate("NCore::CRunMark", "The previous run did not end in order. Last records: %1.")
        .arg(oList);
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

// The last record of each device recording the previous run started (since a_oSince) on the card, by its folder.
QList<TLast> lastRecordings(const QString& a_oCard, const QDateTime& a_oSince)
{
    QList<TLast> oLast;
    if (!QFileInfo(a_oCard).isDir() || !a_oSince.isValid())
        return oLast;
    const QString oHeaderName = NCommunication::NLogger::CLoggerBase::m_oCONFIGURATION_FILE_NAME;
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
        oLast.append({QCoreApplication::translate("NCore::CRunMark", "recording %1").arg(roFolder),
                      oNewest.toLocalTime()});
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
    if (NPlatform::CStoredFile::inspect(oMark) == NPlatform::CStoredFile::Missing) {
        const QByteArray oStart = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
        const QString oFolder = QFileInfo(oMark).absolutePath();
        // Made here, so a run that fails before its first frame, start after start, is named by the next start (the
        // end of a process keeps what it wrote); synced beside, since only a power cut needs that, and the mark
        // counts by being there.
        if (!NPlatform::CFolders::make(oFolder) || !writeUnsynced(oMark, oStart)) {
            qWarning() << g_pcCONTEXT << "the mark of the run cannot be made" << oMark;
            return QString();
        }
        markSync() = std::async(std::launch::async, [oMark, oFolder]() {
            if (!NPlatform::CDurableFile::syncFile(oMark) || !NPlatform::CDurableFile::syncDirectory(oFolder))
                qWarning() << g_pcCONTEXT << "the mark of the run cannot be synced" << oMark;
        });
        return QString();
    }
    // The mark stays: it is this run's now.
    QList<TLast> oLast;
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    if (poLog->count() > 0)
        oLast.append(
            {QCoreApplication::translate("NCore::CRunMark", "event log"), poLog->at(poLog->count() - 1).m_oTime});
    const QString oCard = NPlatform::path(QStringLiteral("/media/mmcblk1p1"));
    for (int iEngine = 0; iEngine < g_iENGINES; ++iEngine)
        oLast.append({QCoreApplication::translate("NCore::CRunMark", "NOx %1 day file").arg(iEngine + 1),
                      lastDayRecord(oCard, iEngine)});
    QByteArray oMarkText;
    NPlatform::CStoredFile::read(oMark, oMarkText, 4096);
    const QDateTime oPreviousStart =
        QDateTime::fromString(QString::fromLatin1(oMarkText.split('\n').value(0).trimmed()), Qt::ISODate);
    oLast += lastRecordings(oCard, oPreviousStart);
    for (std::uint8_t u8Engine = 0; u8Engine < g_iENGINES; ++u8Engine)
        oLast.append({QCoreApplication::translate("NCore::CRunMark", "logbook %1").arg(u8Engine + 1),
                      NLogbook::CLogbookWorker::lastRecordedEntry(u8Engine).toLocalTime()});
    oLast.append({QCoreApplication::translate("NCore::CRunMark", "counter image"), lastCounterCycle()});
    return entryText(oLast);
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
