/*
 * Keeps the NOx records of an engine in one protected file per day: engine data becomes fixed-size
 * records with a CRC, which are queued, appended in batches and read back. addRecord() just
 * queues; run() on the writer's thread or flush() in the caller's empties the queue through
 * writeListe(), and records leave the queue once their file has closed without error. A bad file
 * found on the way is set aside and a new one started. Writer and CDayRead share s_DayFileLock, so
 * a batch waits for open readers and readers wait for a batch.
 */
#include "noxdayfile.h"

#include "noxsettingsfile.h"

#include "logbook.h"
#include "platform/durablefile.h"
#include "platform/folders.h"
#include "platform/storedfile.h"
#include "utilities/crc16.h"

#include <QCoreApplication>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NNOX {

// Held for writing during a whole batch and for reading from CDayRead::open() to close(). A
// QReadWriteLock is not recursive by default, so a thread with an open CDayRead that calls flush()
// would wait for itself. addRecord() does not take it and is not held up by a batch.
QReadWriteLock s_DayFileLock;
QReadWriteLock s_ArchiveLock;

namespace {

uint16_t crcOf(const void* a_pvData, int a_iLength)
{
    // The validity checks of header and record run the stored CRC through this same calculation
    // after the data and expect 0, so the start value and the place of the CRC right behind its
    // data belong together.
    return NCRC::CCRC16::calc(static_cast<const char*>(a_pvData), a_iLength, 0xFFFF);
}

float toFloat(double a_dValue)
{
    return static_cast<float>(a_dValue);
}

} // namespace

// The text is padded with spaces and cut to 14 characters: engine 1, kind 1, made on 31 January
// 2024 gives NOx11_240131 and two spaces. The date is the UTC day, so a file made at 00:30 of
// UTC+1 carries the date of the day before.
QByteArray TFileHeader::make(uint32_t a_u32Serial, uint32_t a_u32Time, uint8_t a_u8Engine, uint8_t a_u8Kind)
{
    TFileHeader oHeader(a_u8Kind, a_u8Engine);
    const QString oDate = QDateTime::fromSecsSinceEpoch(a_u32Time, Qt::UTC).toString(QStringLiteral("yyMMdd"));
    const QByteArray oText = QStringLiteral("NOx%1%2_%3      ")
                                 .arg(oHeader.m_u8Engine)
                                 .arg(oHeader.m_u8Kind)
                                 .arg(oDate)
                                 .left(14)
                                 .toLatin1();
    std::memcpy(oHeader.m_acText, oText.constData(), size_t(qMin(oText.size(), 14)));
    oHeader.m_u32Created = a_u32Time;
    oHeader.m_u32Serial = a_u32Serial;
    // Covers the 30 bytes in front of the CRC, so it has to come after the last change to another
    // field.
    oHeader.m_u16Crc = crcOf(&oHeader, 30);
    return QByteArray(reinterpret_cast<const char*>(&oHeader), sizeof(oHeader));
}

// Renews the object itself as well: it takes over the serial, the present time and the new CRC, so
// two calls at different seconds return different bytes.
QByteArray TFileHeader::toByteArray(uint32_t a_u32Serial)
{
    const QByteArray oBytes = make(a_u32Serial, CNoxDateTime::currentSecsSinceEpoch(), m_u8Engine, m_u8Kind);
    std::memcpy(this, oBytes.constData(), sizeof(*this));
    return oBytes;
}

// Input that is too short leaves the object as it was; a wrong version or CRC is found after the
// copy, so the object then holds the refused header although false is returned.
bool TFileHeader::fromByteArray(const QByteArray& a_oBytes)
{
    if (a_oBytes.size() < int(sizeof(*this)))
        return false;
    std::memcpy(this, a_oBytes.constData(), sizeof(*this));
    return m_u8HeaderVersion == 1 && isCrcValid();
}

bool TFileHeader::isCrcValid() const
{
    return crcOf(this, sizeof(*this)) == 0;
}

QString TFileHeader::getText() const
{
    // The text may fill the array without a terminating zero, so the length is limited to the
    // array's size.
    return QString::fromLatin1(m_acText, int(strnlen(m_acText, sizeof(m_acText))));
}

QString TFileHeader::getCreatedText() const
{
    // Shown in the system's local zone, whereas make() puts the UTC date into the text, so the two
    // can name different days.
    return QDateTime::fromSecsSinceEpoch(m_u32Created).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString TFileHeader::toString() const
{
    return QStringLiteral("Text   %1 \n").arg(getText())
         + QStringLiteral("Version Head=%1 Data=%2 \n").arg(m_u8HeaderVersion).arg(m_u8DataVersion)
         + QStringLiteral("Engine=%1 Type=%2\n").arg(m_u8Engine).arg(m_u8Kind)
         + QStringLiteral("ZoD Serial=%1\n").arg(m_u32Serial) + QStringLiteral("Created=%1\n").arg(getCreatedText());
}

// Doubles are narrowed to float, the average goes through its clamped 32-bit form, and the
// separate states are gathered into one flag word. The record is complete on return; a field
// changed afterwards makes isCrcValid() fail until setCrc() is called again.
TDayRecord TDayRecord::fromEngineData(const TNoxEngineData& d)
{
    TDayRecord r;
    r.m_oTime = d.m_oTime;
    r.m_fT1 = toFloat(d.m_dT1);
    r.m_fT2 = toFloat(d.m_dT2);
    r.m_fCurrent1 = toFloat(d.m_dCurrent1);
    r.m_fCurrent2 = toFloat(d.m_dCurrent2);
    r.m_fNOx = toFloat(d.m_dNOx);
    r.m_fO2 = toFloat(d.m_dO2);
    r.m_fLoad = toFloat(d.m_dLoad);
    r.m_u32Enable = d.m_bEnable ? 1 : 0;
    r.m_fModeValue = toFloat(d.m_dModeValue);
    r.m_fMg = toFloat(d.m_dMg);
    r.m_oAverage.fromAverage(d.m_oDayAverage);
    r.m_oOperTime = d.m_oOperTime;
    r.m_oFailTime = d.m_oFailTime;
    r.m_oTempFailTime = d.m_oTempFailTime;
    uint16_t u16Flags = 0;
    auto setIf = [&u16Flags](bool a_bOn, uint16_t a_u16Bit) {
        if (a_bOn)
            u16Flags |= a_u16Bit;
    };
    setIf(d.m_bStandardOperation, eStandardOperation);
    setIf(d.m_oLimit.m_bState, eLimit);
    setIf(d.m_oWarning.m_bState, eWarning);
    setIf(d.m_bAverageCalculation, eAverageCalculation);
    setIf(d.m_aoTemp[TNoxEngineData::eT1Over].m_bState, eT1Over);
    setIf(d.m_aoTemp[TNoxEngineData::eT2Over].m_bState, eT2Over);
    setIf(d.m_aoTemp[TNoxEngineData::eDeltaMin].m_bState, eDeltaMin);
    setIf(d.m_aoTemp[TNoxEngineData::eDeltaMax].m_bState, eDeltaMax);
    setIf(d.m_aoTemp[TNoxEngineData::eT1Under].m_bState, eT1Under);
    setIf(d.m_aoTemp[TNoxEngineData::eT2Under].m_bState, eT2Under);
    setIf(d.m_bModeCondition, eModeCondition);
    setIf(d.m_bWorkTempUsed, eWorkTempUsed);
    setIf(d.m_oDewPoint.m_bState, eDewPoint);
    r.m_u16Flags = u16Flags;
    // Just the low four bits of the seconds are kept, and 0x1000 is set in each record: 5 is
    // stored as 0x1005, and 18 as 0x1002.
    r.m_u16AverageSeconds = uint16_t((d.m_u8AverageSeconds & 0xF) | 0x1000);
    r.setCrc();
    return r;
}

void TDayRecord::setCrc()
{
    // The CRC covers the first 80 bytes and sits behind them. The sync word follows outside of it,
    // which is why isCrcValid() runs over 82 bytes and a changed sync word does not show there.
    m_u16Crc = crcOf(this, 80);
    m_u16Sync = 0xCCCC;
}

bool TDayRecord::isCrcValid() const
{
    return crcOf(this, 82) == 0;
}

namespace {

// The errno of the failed call, or a plain text when the library below did not leave one.
QString errorText(int a_iErrno)
{
    return a_iErrno != 0 ? QString::fromLocal8Bit(std::strerror(a_iErrno))
                         : QCoreApplication::translate("NNOX::CDayWrite", "write failed");
}

// Returns eWriteError in each case, so a caller can report and leave in one statement. The key is
// made of the file name and the reason, so another file or another cause counts as another
// trouble.
ENoxOpen reportWriteFailure(const QString& a_oName, const QString& a_oReason, int a_iEngine,
                            NNoxLog::CTrouble& a_roTrouble)
{
    const QString oText = QCoreApplication::translate("NNOX::CDayWrite", "NOx file %1 not written: %2. Will retry.")
                              .arg(a_oName, a_oReason);
    a_roTrouble.report(a_iEngine, QStringLiteral("write %1 %2").arg(a_oName, a_oReason), oText);
    return ENoxOpen::eWriteError;
}

ENoxOpen reportWriteError(const QString& a_oName, int a_iErrno, int a_iEngine, NNoxLog::CTrouble& a_roTrouble)
{
    return reportWriteFailure(a_oName, errorText(a_iErrno), a_iEngine, a_roTrouble);
}

// Puts the results into a few texts for the log entry; those without a case here fall back to the
// library's own name for them.
QString openFailure(NCommon::CProtectedFile::EResult a_eResult)
{
    switch (a_eResult)
    {
    case NCommon::CProtectedFile::READ_ERROR:
    case NCommon::CProtectedFile::INVALID_FILE_SIZE: return QCoreApplication::translate("NNOX::CDayWrite", "cut off");
    case NCommon::CProtectedFile::FILE_HEADER_INVALID:
        return QCoreApplication::translate("NNOX::CDayWrite", "bad header");
    case NCommon::CProtectedFile::CONST_HEADER_INVALID:
    case NCommon::CProtectedFile::VAR_HEADER_INVALID:
    case NCommon::CProtectedFile::BLOCK_INVALID:
        return QCoreApplication::translate("NNOX::CDayWrite", "bad header or key");
    case NCommon::CProtectedFile::FILE_OPEN_FAILED:
        return QCoreApplication::translate("NNOX::CDayWrite", "cannot be opened");
    case NCommon::CProtectedFile::COPY_FAILED:
        return QCoreApplication::translate("NNOX::CDayWrite", "damaged at its end, no copy possible");
    default: return NCommon::CProtectedFile::toString(a_eResult);
    }
}

// The NOx header of a file opened for appending; readers refuse a file whose header fails these checks.
bool isNoxHeaderValid(const QByteArray& a_oHeader)
{
    if (a_oHeader.size() != int(sizeof(TFileHeader)))
        return false;
    TFileHeader oHeader;
    // Copied out instead of cast, because the bytes of a QByteArray need not be aligned for the
    // structure.
    std::memcpy(&oHeader, a_oHeader.constData(), sizeof(oHeader));
    return oHeader.m_u8HeaderVersion == 1 && oHeader.isCrcValid() && oHeader.m_u8DataVersion == 1;
}

// The panel serial of a valid NOx header.
uint32_t headerSerial(const QByteArray& a_oHeader)
{
    // Copies without a look at the size, so the header must have passed isNoxHeaderValid() before.
    TFileHeader oHeader;
    std::memcpy(&oHeader, a_oHeader.constData(), sizeof(oHeader));
    return oHeader.m_u32Serial;
}

// The serial of the panel whose file a_oPath is, when that is another one than the spec's; 0 otherwise. Looked at
// read-only, before any repair: another panel's file is neither appended to nor repaired, its records are that
// panel's evidence.
uint32_t otherPanel(NCommon::CProtectedFile& a_roFile, const QString& a_oPath, const TNoxFileSpec& a_oSpec)
{
    if (!isNoxHeaderValid(a_oSpec.m_oHeader))
        return 0;
    const uint32_t u32Own = headerSerial(a_oSpec.m_oHeader);
    // Stays 0 when the file does not open or its NOx header is bad; such a file is then judged by
    // the repairing open in openNoxFileForAppend().
    uint32_t u32Found = 0;
    if (a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_ONLY, a_oSpec.m_iCap)
            == NCommon::CProtectedFile::OK
        && isNoxHeaderValid(a_roFile.getConstHeader()))
        u32Found = headerSerial(a_roFile.getConstHeader());
    a_roFile.close();
    // A serial of 0 on either side means unknown and does not make the file another panel's: own
    // 1234 and found 0 gives 0, own 1234 and found 5678 gives 5678.
    return u32Own != 0 && u32Found != 0 && u32Found != u32Own ? u32Found : 0;
}

bool syncFile(const QString& a_oPath)
{
    return NPlatform::CDurableFile::syncFile(a_oPath);
}

} // namespace

namespace {
// Atomic because it may be set in one thread while the writer's thread reads it. It is looked at
// when a batch begins and when a file is opened for appending, not between the records of an open
// file.
std::atomic<bool> g_bCardReleased{false};
} // namespace

void setCardReleased(bool a_bReleased)
{
    g_bCardReleased.store(a_bReleased);
}

bool isCardReleased()
{
    return g_bCardReleased.load();
}

// Returns true once the file is out of the way, so that a new one may take its name. On false the
// file is still in place and the caller must not create one there. Both outcomes are reported.
bool setAsideNoxFile(const QString& a_oPath, const QString& a_oReason, const QString& a_oKeptText, int a_iEngine,
                     NNoxLog::CTrouble& a_roTrouble)
{
    const QString oName = QFileInfo(a_oPath).fileName();
    if (!NPlatform::CStoredFile::setAside(a_oPath))
    {
        // Taken at once, because the calls that build the report may change errno.
        const int iErrno = errno;
        a_roTrouble.report(a_iEngine, QStringLiteral("aside %1 %2").arg(oName, a_oReason),
                           QCoreApplication::translate("NNOX::CDayWrite", "NOx file %1 %2, cannot be set aside: %3.")
                               .arg(oName, a_oReason, errorText(iErrno)));
        return false;
    }
    a_roTrouble.report(a_iEngine, QStringLiteral("bad %1 %2").arg(oName, a_oReason), a_oKeptText);
    return true;
}

// Leaves a_roFile open at the end of a valid NOx file, or returns why not: eWriteError when the
// medium refuses, eSetAside when a bad file cannot be moved away. An existing file is inspected,
// checked for its panel, then opened with repair; one that fails is renamed aside and the path
// goes on as for a missing file, with a new file made from the spec.
ENoxOpen openNoxFileForAppend(NCommon::CProtectedFile& a_roFile, const QString& a_oPath, const TNoxFileSpec& a_oSpec,
                              int a_iEngine, NNoxLog::CTrouble& a_roTrouble)
{
    a_roFile.close();
    // The task has told the card's release; the records wait without an entry of their own.
    if (isCardReleased())
        return ENoxOpen::eWriteError;
    const QString oName = QFileInfo(a_oPath).fileName();
    if (const int iErrno = NPlatform::CMediumFaults::check(a_oPath))
        return reportWriteError(oName, iErrno, a_iEngine, a_roTrouble);
    const QByteArray oNative = QFile::encodeName(a_oPath);
    struct stat oStat {};
    // lstat() sees a link itself, so a link whose target is gone counts as something in place and
    // is inspected, instead of passing for a missing file.
    if (::lstat(oNative.constData(), &oStat) == 0)
    {
        QString oReason;
        const NPlatform::CStoredFile::EResult eFound = NPlatform::CStoredFile::inspect(a_oPath, a_oSpec.m_iCap);
        // A ReadError is not taken as a verdict on the file; it goes on to the checks below, which
        // end in a real open.
        if (eFound != NPlatform::CStoredFile::Ok && eFound != NPlatform::CStoredFile::ReadError)
            oReason = NPlatform::CStoredFile::describe(eFound, a_oSpec.m_iCap);
        else if (oStat.st_size == 0)
            oReason = QCoreApplication::translate("NNOX::CDayWrite", "empty");
        else if (const uint32_t u32Other = otherPanel(a_roFile, a_oPath, a_oSpec))
            oReason = QCoreApplication::translate("NNOX::CDayWrite", "belongs to another panel (serial %1)")
                          .arg(u32Other);
        else
        {
            const NCommon::CProtectedFile::EResult eResult =
                a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_WRITE_REPAIR, a_oSpec.m_iCap);
            // Describes the open just made, so it is taken before a_roFile is used again.
            const NCommon::CProtectedFile::TRepair oRepair = a_roFile.lastRepair();
            if (eResult == NCommon::CProtectedFile::OK && isNoxHeaderValid(a_roFile.getConstHeader()))
            {
                a_roFile.setWriteCaching(false);
                // A cut end is no failure: the file is open and usable after the cut, and the loss
                // is just reported.
                if (oRepair.m_iCutBytes > 0)
                {
                    // What the records lost were is in the copy; the entry says where to find it.
                    const QString oText =
                        QCoreApplication::translate("NNOX::CDayWrite",
                                                    "NOx file %1: damaged end cut off (%2 bytes from byte %3), "
                                                    "copy kept as %4.")
                            .arg(oName, QString::number(oRepair.m_iCutBytes), QString::number(oRepair.m_iCutFrom),
                                 QFileInfo(oRepair.m_oCopy).fileName());
                    qCritical() << "Repair" << a_oPath << oRepair.m_iCutBytes << oRepair.m_oCopy;
                    a_roTrouble.report(a_iEngine, QStringLiteral("cut %1 %2").arg(oName, oRepair.m_oCopy), oText);
                }
                return ENoxOpen::eOk;
            }
            // Asked after the repairing open has failed, to tell a write-protected medium from a
            // damaged file. The errno of access() is kept before the next open can change it and
            // becomes the reported reason. If the file cannot be read as a whole NOx file either,
            // it goes on to be set aside.
            if (eResult == NCommon::CProtectedFile::FILE_OPEN_FAILED && ::access(oNative.constData(), W_OK) != 0)
            {
                // A whole file on a medium that takes no write (a locked or read-only card) is no damaged file:
                // the records wait, nothing is set aside.
                const int iErrno = errno;
                a_roFile.close();
                const bool bWhole =
                    a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_ONLY, a_oSpec.m_iCap)
                        == NCommon::CProtectedFile::OK
                    && isNoxHeaderValid(a_roFile.getConstHeader());
                a_roFile.close();
                if (bWhole)
                    return reportWriteError(oName, iErrno, a_iEngine, a_roTrouble);
            }
            // The file's own explanation comes first. An open that succeeded gets here when the
            // NOx header failed its check, so OK is passed on as a bad header; otherwise the entry
            // would give OK as the reason.
            if (eResult == NCommon::CProtectedFile::FILE_OPEN_FAILED && !a_roFile.openProblem().isEmpty())
                oReason = a_roFile.openProblem();
            else
                oReason = openFailure(eResult == NCommon::CProtectedFile::OK
                                          ? NCommon::CProtectedFile::FILE_HEADER_INVALID
                                          : eResult);
            a_roFile.close();
        }
        qCritical() << "Open" << a_oPath << oReason;
        const QString oKept =
            a_oSpec.m_bArchive
                ? QCoreApplication::translate("NNOX::CDayWrite", "NOx file %1 %2: kept as .bad, new file started; "
                                                                 "the year's totals start again from 0.")
                      .arg(oName, oReason)
                : QCoreApplication::translate("NNOX::CDayWrite", "NOx file %1 %2: kept as .bad, new file started.")
                      .arg(oName, oReason);
        // rename() below replaces whatever bears the name, so no new file is made while the old
        // one is still there.
        if (!setAsideNoxFile(a_oPath, oReason, oKept, a_iEngine, a_roTrouble))
            return ENoxOpen::eSetAside;
    }
    // The journal of a file set aside or gone belongs to that file, never to the new one: kept beside it.
    const QString oJournal = a_oPath + QStringLiteral(".journal");
    if (NPlatform::CStoredFile::inspect(oJournal) != NPlatform::CStoredFile::Missing
        && !NPlatform::CStoredFile::setAside(oJournal))
        return reportWriteError(oName, errno, a_iEngine, a_roTrouble);
    // Made under another name and renamed when complete, so a power cut never leaves a file without header.
    const QString oTemporary = a_oPath + QStringLiteral(".tmp");
    // OVERWRITE lets a temporary file left over from a broken attempt be replaced.
    NCommon::CProtectedFile::EResult eResult =
        a_roFile.create(oTemporary, a_oSpec.m_oHeader, QByteArray(), a_oSpec.m_iRecordSize, a_oSpec.m_iRecordsPerBlock,
                        NCommon::CProtectedFile::OVERWRITE);
    if (eResult == NCommon::CProtectedFile::OK)
        eResult = a_roFile.close();
    // The order matters: the contents are synced before the rename, so that the final name does
    // not come to stand for data that is not on the medium yet. The chain stops at the first step
    // that fails, which leaves that step's errno for the report.
    if (eResult != NCommon::CProtectedFile::OK || !syncFile(oTemporary)
        || ::rename(QFile::encodeName(oTemporary).constData(), oNative.constData()) != 0)
    {
        // Kept first, because close() and remove() may change errno.
        const int iErrno = errno;
        a_roFile.close();
        QFile::remove(oTemporary);
        return reportWriteError(oName, iErrno, a_iEngine, a_roTrouble);
    }
    // The rename is a change to the folder, so the folder is synced as well; without it a power
    // cut could undo the new name.
    NPlatform::CDurableFile::syncDirectory(QFileInfo(a_oPath).absolutePath());
    // Cleared so that a failure which sets no errno is reported as a plain failed write and not
    // with the cause of an earlier call.
    errno = 0;
    eResult = a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_WRITE_REPAIR, a_oSpec.m_iCap);
    if (eResult != NCommon::CProtectedFile::OK)
        return reportWriteError(oName, errno, a_iEngine, a_roTrouble);
    a_roFile.setWriteCaching(false);
    return ENoxOpen::eOk;
}

// Returns true when the record went into the file. A failure is reported here already, so the
// caller just stops its batch; whether the record is committed shows at the close of the file.
bool appendNoxRecord(NCommon::CProtectedFile& a_roFile, const QByteArray& a_oRecord, int a_iEngine,
                     NNoxLog::CTrouble& a_roTrouble)
{
    const QString oPath = a_roFile.getFileName();
    int iErrno = NPlatform::CMediumFaults::check(oPath);
    if (iErrno == 0)
    {
        errno = 0;
        const NCommon::CProtectedFile::EResult eResult = a_roFile.appendRecord(a_oRecord);
        if (eResult == NCommon::CProtectedFile::OK)
            return true;
        iErrno = errno;
        qCritical() << "append" << oPath << NCommon::CProtectedFile::toString(eResult);
    }
    reportWriteError(QFileInfo(oPath).fileName(), iErrno, a_iEngine, a_roTrouble);
    return false;
}

CDayWrite::CDayWrite(uint8_t a_u8Engine, uint32_t a_u32Serial, const QString& a_oBaseDir)
    : m_u8Engine(a_u8Engine), m_u32Serial(a_u32Serial), m_oBaseDir(a_oBaseDir)
{
    // The stores used at the last flush are made before this writer, so they are still there when it goes.
    CNoxSecrets::prepare();
    NPlatform::CMediumFaults::check(a_oBaseDir);
}

CDayWrite::~CDayWrite()
{
    end();
}

// Waits for the thread first, since a running batch uses both the file and the queue. Nothing is
// written here: records still queued count as dropped and are reported, so flush() has to come
// before when they are to be kept. A second call finds no file and an empty queue, which lets the
// destructor call it again.
void CDayWrite::end()
{
    wait();
    closeFile();
    {
        QMutexLocker oLock(&m_oQueueMutex);
        m_iDropped += m_oQueue.size();
        m_oQueue.clear();
        m_oQueueCards.clear();
    }
    reportDrops();
}

// Queues a copy and returns; startWriting() or flush() does the writing. The record and its card
// are worked out before the mutex is taken, so the lock is held briefly.
void CDayWrite::addRecord(const TNoxEngineData& a_oData)
{
    const TDayRecord oRecord = TDayRecord::fromEngineData(a_oData);
    // The card in place when the record was made: one made on another card than the writer's does not wait for the
    // writer's.
    const quint64 u64Card = NPlatform::CHeldMedium::cardOf(m_oBaseDir);
    QMutexLocker oLock(&m_oQueueMutex);
    // The oldest records stay: they are the ones right after the last written, so the file keeps no gap inside.
    if (m_oQueue.size() >= m_iMAX_QUEUE)
    {
        ++m_iDropped;
        return;
    }
    // The two lists run in parallel, the card of a record at the same index, so they must be
    // changed together under the one mutex.
    m_oQueue.append(oRecord);
    m_oQueueCards.append(u64Card);
}

int CDayWrite::queueSize() const
{
    QMutexLocker oLock(&m_oQueueMutex);
    return m_oQueue.size();
}

int CDayWrite::droppedCount() const
{
    QMutexLocker oLock(&m_oQueueMutex);
    return m_iDropped;
}

bool CDayWrite::first(TDayRecord& a_roRecord) const
{
    QMutexLocker oLock(&m_oQueueMutex);
    if (m_oQueue.isEmpty())
        return false;
    a_roRecord = m_oQueue.first();
    return true;
}

// Takes the written records off the front. That fits the batch because addRecord() appends at the
// end, so the first a_iCount entries are still those writeListe() copied. Both erases use the same
// count, limited to what is there.
void CDayWrite::removeFirst(int a_iCount)
{
    QMutexLocker oLock(&m_oQueueMutex);
    const int iCount = qMin(a_iCount, m_oQueue.size());
    m_oQueue.erase(m_oQueue.begin(), m_oQueue.begin() + iCount);
    m_oQueueCards.erase(m_oQueueCards.begin(), m_oQueueCards.begin() + iCount);
}

void CDayWrite::reportDrops()
{
    int iDropped = 0;
    {
        QMutexLocker oLock(&m_oQueueMutex);
        // Counted out under the mutex and logged after it, so that logging does not hold up
        // addRecord() and a loss is told once.
        std::swap(iDropped, m_iDropped);
    }
    if (iDropped > 0)
        NNoxLog::log(m_u8Engine,
                     QCoreApplication::translate("NNOX::CDayWrite",
                                                 "%n day records lost while the day file could not be written.",
                                                 nullptr, iDropped),
                     NLogbook::eALARM);
}

namespace {
// Cards are named by their serial; two cards without one differ all the same.
QString lostForOtherCard(const QString& a_oNew, const QString& a_oOld, int a_iLost)
{
    // Named here because these are no member functions; the texts share the writer's translation
    // context. The four cases have whole sentences of their own, since a serial may be lacking on
    // either side.
    const char* const pcContext = "NNOX::CDayWrite";
    if (a_oNew.isEmpty() && a_oOld.isEmpty())
        return QCoreApplication::translate(pcContext,
                                           "Another SD card without a readable serial number is in place of the card "
                                           "before, which had none either: %n day records that waited for that card "
                                           "are lost.",
                                           nullptr, a_iLost);
    if (a_oNew.isEmpty())
        return QCoreApplication::translate(pcContext,
                                           "Another SD card without a readable serial number is in place of card %1: "
                                           "%n day records that waited for card %1 are lost.",
                                           nullptr, a_iLost)
            .arg(a_oOld);
    if (a_oOld.isEmpty())
        return QCoreApplication::translate(pcContext,
                                           "Another SD card (serial %1) is in place of a card without a readable "
                                           "serial number: %n day records that waited for that card are lost.",
                                           nullptr, a_iLost)
            .arg(a_oNew);
    return QCoreApplication::translate(pcContext,
                                       "Another SD card (serial %1) is in place of card %2: %n day records that "
                                       "waited for card %2 are lost.",
                                       nullptr, a_iLost)
        .arg(a_oNew, a_oOld);
}
} // namespace

// Called by writeListe() before it copies the queue, so the batch holds just records made for the
// card now in place.
void CDayWrite::takeOtherCard()
{
    closeFile();
    // Read before take(), after which identity() tells of the new card.
    const QString oOld = m_oMedium.identity();
    m_oMedium.take(m_oBaseDir);
    int iLost = 0;
    {
        QMutexLocker oLock(&m_oQueueMutex);
        // Those made while the new card was in stay; the rest waited for the old one.
        QList<TDayRecord> oKept;
        QList<quint64> oKeptCards;
        for (int i = 0; i < m_oQueue.size(); ++i) {
            // With two records made on card 7 and one on card 8, and card 8 now in place, two are
            // counted as lost and the third stays with its order and card number unchanged.
            if (m_oQueueCards.at(i) != m_oMedium.card()) {
                ++iLost;
                continue;
            }
            oKept.append(m_oQueue.at(i));
            oKeptCards.append(m_oQueueCards.at(i));
        }
        m_oQueue.swap(oKept);
        m_oQueueCards.swap(oKeptCards);
    }
    // What waited belongs to the card it waited for; the new card starts as at a start.
    const QString oNew = m_oMedium.identity();
    qWarning() << "Another card" << oOld << oNew << iLost;
    if (iLost > 0)
        NNoxLog::log(m_u8Engine, lostForOtherCard(oNew, oOld, iLost), NLogbook::eALARM);
    // Clears the troubles told for the old card, so that they do not count for the new one.
    m_oTrouble.clear();
}

// Does nothing while a batch is running. Records queued after that batch took its copy wait for a
// later call.
void CDayWrite::startWriting()
{
    if (!isRunning())
        start(QThread::LowestPriority);
}

void CDayWrite::run()
{
    QWriteLocker oLock(&s_DayFileLock);
    writeListe();
}

// Writes in the calling thread and returns when the batch is over. That does not mean the queue is
// empty: on a failed write the records stay, and queueSize() tells how many.
void CDayWrite::flush()
{
    // Never beside a running batch: both would write the one file.
    wait();
    QWriteLocker oLock(&s_DayFileLock);
    writeListe();
}

// Engine 1 on 1 January 2024 gives /2024/nox11_4d0b.bin below the base folder, 0x4d0b being day
// 19723 since 1970. Year and day number are both taken at UTC+1, so folder and name turn at the
// same moment.
QString CDayWrite::getFilePath(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine)
{
    return a_oBaseDir
         + QStringLiteral("/%1/nox%2%3_%4.bin")
               .arg(a_oTime.getYear())
               .arg(a_u8Engine)
               .arg(1)
               .arg(a_oTime.getDayNumber(), 4, 16, QLatin1Char('0'));
}

// Reads by position: in nox11_4d0b the engine is at index 3, the kind at 4 and the day at 6 to 9.
// True means that the name has at least ten characters; a part that is no number leaves its output
// untouched, so callers should set the outputs beforehand.
bool CDayWrite::parseFileName(const QString& a_oPath, CNoxDateTime* a_poTime, int* a_piEngine, int* a_piKind)
{
    const QString oBase = QFileInfo(a_oPath).completeBaseName();
    if (oBase.size() < 10)
        return false;
    bool bOk = false;
    const int iEngine = oBase.mid(3, 1).toInt(&bOk, 10);
    if (bOk && a_piEngine)
        *a_piEngine = iEngine;
    const int iKind = oBase.mid(4, 1).toInt(&bOk, 10);
    if (bOk && a_piKind)
        *a_piKind = iKind;
    const uint uDay = oBase.mid(6, 4).toUInt(&bOk, 16);
    // This is 00:00 UTC of the day, 01:00 at UTC+1, so getDayNumber() of the result gives the same
    // day number back.
    if (bOk && a_poTime)
        *a_poTime = CNoxDateTime(uint32_t(uDay) * 86400u);
    return true;
}

bool CDayWrite::open(const QString& a_oPath)
{
    const QString oFolder = QFileInfo(a_oPath).absolutePath();
    errno = 0;
    // Without the card this fails (its own folder is never made) and the records wait for it.
    if (!NPlatform::CFolders::make(oFolder))
    {
        const int iErrno = errno;
        const QString oMedium = NPlatform::CFolders::mediumOf(oFolder);
        // ENOENT with the medium's own folder missing means that the card is gone; the report then
        // names the medium instead of the folder below it.
        const bool bCardGone = iErrno == ENOENT && !oMedium.isEmpty() && !QFileInfo(oMedium).isDir();
        qWarning() << "Folder cannot be made" << oFolder << iErrno;
        // Told once like any medium failure, naming the folder that is gone or cannot be made.
        reportWriteFailure(QFileInfo(a_oPath).fileName(),
                           (bCardGone ? oMedium : oFolder) + QStringLiteral(": ") + errorText(iErrno), m_u8Engine,
                           m_oTrouble);
        return false;
    }
    m_oMedium.hold(m_oBaseDir);
    closeFile();
    TNoxFileSpec oSpec;
    oSpec.m_oKey = CNoxSecrets::dayFileKey();
    oSpec.m_oHeader = TFileHeader(1, m_u8Engine).toByteArray(m_u32Serial);
    oSpec.m_iRecordSize = m_iRECORD_SIZE;
    oSpec.m_iRecordsPerBlock = m_iRECORDS_PER_BLOCK;
    oSpec.m_iCap = m_iFILE_CAP;
    // CDayRead builds its CHmac with the same 4 and the same key; the two have to agree for the
    // files to be read back.
    m_poFile = std::make_unique<NCommon::CProtectedFile>(NCommon::CHmac(4, oSpec.m_oKey));
    if (openNoxFileForAppend(*m_poFile, a_oPath, oSpec, m_u8Engine, m_oTrouble) != ENoxOpen::eOk)
    {
        // m_poFile and m_oCurrentPath go together: outside this function a file is held just when
        // the path is set, and writeListe() relies on that when it compares paths.
        m_poFile.reset();
        return false;
    }
    m_oCurrentPath = a_oPath;
    return true;
}

// True when no file is open, which lets the first commit() of a batch pass. After a failed close
// the file object and the path are dropped all the same, so the next record opens the file afresh.
bool CDayWrite::closeFile()
{
    bool bOk = true;
    if (m_poFile)
    {
        const QString oName = QFileInfo(m_oCurrentPath).fileName();
        errno = 0;
        bOk = m_poFile->close() == NCommon::CProtectedFile::OK;
        if (!bOk)
            reportWriteError(oName, errno, m_u8Engine, m_oTrouble);
    }
    m_poFile.reset();
    m_oCurrentPath.clear();
    return bOk;
}

// Works through a copy of the queue with s_DayFileLock held for writing by the caller. With three
// records of one day and two of the next, the fourth has another path: commit() closes the first
// file and takes three records off the queue, the second file is opened, and the last commit()
// takes off the other two.
void CDayWrite::writeListe()
{
    TDayRecord oRecord;
    // Reads the first record just to learn whether there is one, so an idle call ends before keys
    // and card are looked at.
    if (!first(oRecord) || isCardReleased())
        return;
    // The key file is read again each batch: damage shows within a minute, and nothing is signed with built-in
    // keys while the site's key file is damaged.
    CNoxSecrets::reload();
    if (!CNoxSecrets::isUsable())
        return;
    if (m_oMedium.check(m_oBaseDir) == NPlatform::CHeldMedium::eOther)
        takeOtherCard();
    // Copied under the mutex, so addRecord() can go on queuing while the slow writing runs.
    QList<TDayRecord> oBatch;
    {
        QMutexLocker oLock(&m_oQueueMutex);
        oBatch = m_oQueue;
    }
    // takeOtherCard() may have removed what first() saw above.
    if (oBatch.isEmpty())
        return;
    // Records leave the queue when their file is committed; a batch cut off before is taken back from the
    // file's journal at its next open and written again.
    int iAppended = 0;
    auto commit = [this, &iAppended]() {
        const QString oPath = m_oCurrentPath;
        const bool bCommitted = closeFile();
        if (bCommitted && iAppended > 0)
        {
            // The NOx header, with the time the file was made, tells this card from another of its serial.
            m_oMedium.vouch(oPath, NCommon::CProtectedFile::m_iFILE_HEADER_SIZE, int(sizeof(TFileHeader)));
            removeFirst(iAppended);
            m_oTrouble.clear();
            reportDrops();
        }
        // Set back after a failed close too. The loop then breaks and the commit() after it, with
        // no file open, succeeds; a count left standing would take records off the queue that were
        // not committed.
        iAppended = 0;
        return bCommitted;
    };
    for (const TDayRecord& roRecord : qAsConst(oBatch))
    {
        const QString oPath = getFilePath(roRecord.m_oTime);
        // The old file must be committed before the next is opened; if its close fails, open() is
        // not tried and the records stay queued in their order.
        if (oPath != m_oCurrentPath && (!commit() || !open(oPath)))
        {
            qCritical() << "writeListe" << oPath;
            break;
        }
        // A record that fails stays in the queue; the file is opened afresh next time.
        if (!appendNoxRecord(*m_poFile, roRecord.toByteArray(), m_u8Engine, m_oTrouble))
            break;
        ++iAppended;
    }
    // Reached after a break as well, so that records appended before the failure are still
    // committed and leave the queue.
    commit();
}

// The file is built from the HMAC object, and members are initialised in the order of their
// declaration, so m_oHmac has to be declared before m_oFile.
CDayRead::CDayRead() : m_oHmac(4, CNoxSecrets::dayFileKey()), m_oFile(m_oHmac) {}

// Opens read-only and checks size, header version, CRC and data version in this order;
// a_eWrongSize is the caller's own result for a wrong header size. When a check fails after the
// open, the file stays open and the caller has to close it, and a_roHeader may already hold the
// refused header.
NCommon::CProtectedFile::EResult openNoxFile(NCommon::CProtectedFile& a_roFile, const QString& a_oPath,
                                             TFileHeader& a_roHeader,
                                             NCommon::CProtectedFile::EResult a_eWrongSize, qint64 a_iCap)
{
    const NCommon::CProtectedFile::EResult eOpened =
        a_roFile.open(a_oPath, NCommon::CProtectedFile::EOpenMode::READ_ONLY, a_iCap);
    if (eOpened != NCommon::CProtectedFile::OK) {
        qCritical() << "Open" << a_oPath << NCommon::CProtectedFile::toString(eOpened) << a_roFile.openProblem();
        return eOpened;
    }
    const QByteArray oHeader = a_roFile.getConstHeader();
    if (oHeader.size() != int(sizeof(TFileHeader))) {
        qCritical() << "Open" << a_oPath << 32 << oHeader.size();
        return a_eWrongSize;
    }
    std::memcpy(&a_roHeader, oHeader.constData(), sizeof(TFileHeader));
    if (a_roHeader.m_u8HeaderVersion != 1) {
        qCritical() << "Open" << "Wrong Header Version=" << a_roHeader.m_u8HeaderVersion;
        return NCommon::CProtectedFile::ERROR;
    }
    if (!a_roHeader.isCrcValid()) {
        qCritical() << "Open" << "Wrong Header CRC" << a_oPath;
        return NCommon::CProtectedFile::ERROR;
    }
    if (a_roHeader.m_u8DataVersion != 1) {
        qCritical() << "Open" << "Wrong Data Version=" << a_roHeader.m_u8DataVersion;
        return NCommon::CProtectedFile::ERROR;
    }
    return NCommon::CProtectedFile::OK;
}

CDayRead::~CDayRead()
{
    close();
}

// Takes the read lock and on success keeps it until close(), so the file cannot be written while
// it is read. m_bLocked stands for a single lock, so a reader that is open needs close() before
// the next open().
bool CDayRead::open(const QString& a_oPath)
{
    s_DayFileLock.lockForRead();
    m_oPath = a_oPath;
    m_iErrorCount = 0;
    m_u32OtherPanel = 0;
    // Gives back the lock taken above. m_bLocked is still false at this point, so a later close()
    // does not unlock a second time.
    auto fail = [this](NCommon::CProtectedFile::EResult a_eResult) {
        if (m_oFile.isOpen())
            m_oFile.close();
        s_DayFileLock.unlock();
        m_eLastResult = a_eResult;
        return false;
    };
    m_eLastResult = openNoxFile(m_oFile, a_oPath, m_oHeader, NCommon::CProtectedFile::WRONG_CONST_HEADER_SIZE,
                                CDayWrite::m_iFILE_CAP);
    if (m_eLastResult != NCommon::CProtectedFile::OK)
        return fail(m_eLastResult);
    // The header says whose records these are: another panel's are never taken for this one's.
    if (m_u32Owner != 0 && m_oHeader.m_u32Serial != m_u32Owner) {
        qWarning() << "Open" << a_oPath << "of another panel" << m_oHeader.m_u32Serial;
        m_u32OtherPanel = m_oHeader.m_u32Serial;
        return fail(NCommon::CProtectedFile::ERROR);
    }
    m_iNextIndex = 0;
    m_iNumberOfRecords = m_oFile.getNumberOfRecords();
    m_eLastResult = NCommon::CProtectedFile::OK;
    // From here on close() is responsible for the lock.
    m_bLocked = true;
    return true;
}

bool CDayRead::openDay(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine)
{
    return open(CDayWrite::getFilePath(a_oBaseDir, a_oTime, a_u8Engine));
}

// The index moves on before the read, so a caller can go past a damaged record by calling again.
// INVALID_RECORD_INDEX is the normal end: it is returned to stop the loop, while m_eLastResult
// becomes OK.
NCommon::CProtectedFile::EResult CDayRead::next(TDayRecord& a_roRecord)
{
    const int iIndex = m_iNextIndex++;
    QByteArray oBytes;
    const NCommon::CProtectedFile::EResult eResult = m_oFile.readRecord(iIndex, oBytes);
    if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
    {
        m_eLastResult = NCommon::CProtectedFile::OK;
        return eResult;
    }
    if (eResult != NCommon::CProtectedFile::OK)
    {
        m_eLastResult = eResult;
        ++m_iErrorCount;
        return eResult;
    }
    // Checked before the copy, which takes sizeof(TDayRecord) bytes whatever the record's length.
    if (oBytes.size() != int(sizeof(TDayRecord)))
    {
        qCritical() << "next" << oBytes.size() << 84;
        ++m_iErrorCount;
        return NCommon::CProtectedFile::INVALID_RECORD_SIZE;
    }
    std::memcpy(&a_roRecord, oBytes.constData(), sizeof(TDayRecord));
    return NCommon::CProtectedFile::OK;
}

void CDayRead::close()
{
    // Makes repeated calls harmless, such as close() followed by the destructor, and keeps a lock
    // that was not taken from being released.
    if (!m_bLocked)
        return;
    m_oFile.close();
    m_bLocked = false;
    s_DayFileLock.unlock();
}

QString CDayRead::getFileName() const
{
    return m_oPath;
}

// Reads the file from front to back and keeps the latest valid record, last in file order and not
// by time stamp. When false is returned, a_roRecord is unchanged.
bool CDayRead::getLastRecord(const QString& a_oPath, TDayRecord& a_roRecord, uint32_t a_u32Owner)
{
    if (!QFileInfo::exists(a_oPath))
        return false;
    CDayRead oReader;
    oReader.setOwner(a_u32Owner);
    if (!oReader.open(a_oPath))
        return false;
    int iFound = 0;
    TDayRecord oRecord;
    for (;;)
    {
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        // A damaged block does not end the search, because next() has already moved on to the
        // following index. Other errors do end it, and what was found until then still counts.
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID)
            continue;
        if (eResult != NCommon::CProtectedFile::OK)
        {
            if (eResult != NCommon::CProtectedFile::INVALID_RECORD_INDEX)
                qCritical() << "getLastRecord" << NCommon::CProtectedFile::toString(eResult);
            break;
        }
        if (oRecord.isValid())
        {
            a_roRecord = oRecord;
            ++iFound;
        }
    }
    oReader.close();
    return iFound > 0;
}

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::TFileHeader& h)
{
    QDebugStateSaver oSaver(a_oDebug);
    // Magic bytes, creation time and serial are printed in hex and the rest in decimal; the saver
    // gives the caller's stream its own settings back.
    a_oDebug.nospace() << "[" << h.getText() << " " << Qt::hex << h.m_u8Magic0 << " " << h.m_u8Magic1 << Qt::dec
                       << " " << h.m_u8HeaderVersion << " " << h.m_u8DataVersion << " " << h.m_u8Engine << " "
                       << h.m_u8Kind << " " << Qt::hex << h.m_u32Created << " " << h.m_u32Serial << Qt::dec << " "
                       << h.m_u16Reserved << " " << h.m_u16Crc << ":" << (h.isCrcValid() ? "true" : "false") << "]";
    return a_oDebug;
}
