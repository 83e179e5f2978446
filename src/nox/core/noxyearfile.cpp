/*
 * Condenses the day files of an engine into one record per day in a yearly archive, and reads such
 * archives back. archiveUntil() asks firstMissingDay() where the archive ends, then hands the days
 * in date order to CompressDay(), which sums up a day file and lets appendDay() write the result.
 * The totals of one day are the start of the next and begin again with a new year. CYearRead holds
 * s_ArchiveLock for reading from open() to close(), while CompressDay() takes it for writing
 * around the append.
 */
#include "noxyearfile.h"

#include "noxsettingsfile.h"

#include "common/base/logfile.h"
#include "logbook.h"
#include "platform/folders.h"
#include "platform/medium.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "utilities/crc16.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace NNOX {

namespace {

// Midnight of the current day of the NOx calendar. The day turn happens by that calendar, so the day before it
// must come from the same one, whatever the panel's own time zone says.
CNoxDateTime noxToday()
{
    CNoxDateTime oNow;
    oNow.setCurrent();
    CNoxDateTime oToday;
    oToday.set(oNow.getYear(), oNow.getMonth(), oNow.getDay());
    return oToday;
}

} // namespace

// The inverted infinities let the first finite value become both minimum and maximum. Without such
// a value they stay as they are.
TStatistic::TStatistic()
    : m_fMin(std::numeric_limits<float>::infinity()), m_fMax(-std::numeric_limits<float>::infinity())
{
}

// NaN and infinities are left out, uncounted, because one of them would spoil the sums for the
// rest of the day. The values 2 and 4 add a count of 2, a sum of 6 and a sum of squares of 20.
void TStatistic::add(float a_fValue)
{
    if (!std::isfinite(a_fValue))
        return;
    ++m_u32Count;
    m_fSum += a_fValue;
    m_fSumSquares += a_fValue * a_fValue;
    if (a_fValue < m_fMin)
        m_fMin = a_fValue;
    if (a_fValue > m_fMax)
        m_fMax = a_fValue;
}

// Mean of the squares minus the square of the mean, divided by the full count and not by count -
// 1. For 2 and 4 with an average of 3 this is 20 / 2 - 9 = 1.
float TStatistic::getVariance() const
{
    const float fAverage = getAverage();
    return m_fSumSquares / float(m_u32Count) - fAverage * fAverage;
}

// Rounding in float can push the variance of nearly equal values just below zero, which gives NaN
// here. A variance that is already NaN fails the comparison and passes through the square root as
// NaN.
float TStatistic::getDeviation() const
{
    const float fVariance = getVariance();
    return fVariance < 0 ? std::numeric_limits<float>::quiet_NaN() : std::sqrt(fVariance);
}

QList<float> TStatistic::toValueList() const
{
    return {getAverage(), getDeviation(), m_fMin, m_fMax};
}

// For a plain duration: it is added to both the sum of the day and the running total.
void TPeriodTotal::addSeconds(uint32_t a_u32Seconds)
{
    ++m_u32Count;
    m_u32Sum += a_u32Seconds;
    m_u32Total += a_u32Seconds;
}

// A counter brings its own running total, so the larger of the two is kept instead of adding them.
// With 500 so far, a counter at 480 leaves 500 and one at 560 makes it 560; the total does not
// fall.
void TPeriodTotal::addCounter(const TTimeCounter& a_oCounter)
{
    ++m_u32Count;
    m_u32Sum += a_oCounter.m_u32Period;
    m_u32Total = qMax(m_u32Total, a_oCounter.m_u32Total);
}

// Sets the CRC and the sync word in the record itself before copying it. The CRC covers the first
// 244 bytes, so it must be computed after all other fields are final; a later change to them needs
// a new call.
QByteArray TYearRecord::toByteArray()
{
    m_u16Crc = NCRC::CCRC16::calc(reinterpret_cast<const char*>(this), 244, 0xFFFF);
    m_u16Sync = 0xCCCC;
    return QByteArray(reinterpret_cast<const char*>(this), sizeof(*this));
}

// Runs over the 244 data bytes and the two CRC bytes behind them; a CRC computed over data
// followed by its own CRC comes out as 0. Moving the CRC field or adding data before it means
// changing 244 and 246 together.
bool TYearRecord::isCrcValid() const
{
    return NCRC::CCRC16::calc(reinterpret_cast<const char*>(this), 246, 0xFFFF) == 0;
}

const QString CYearWrite::m_BaseDir = QStringLiteral("/media/mmcblk1p1");

CYearWrite::CYearWrite(uint8_t a_u8Engine, QObject* a_poParent) : QObject(a_poParent), m_u8Engine(a_u8Engine)
{
    // sendLog carries this enum; without the registration a queued connection, as used between
    // threads, could not deliver it.
    qRegisterMetaType<NConfig::eDeviceType>("NConfig::eDeviceType");
}

// The signal counts engines from 1, NNoxLog from 0. The category goes to NNoxLog alone.
void CYearWrite::log(const QString& a_oText, uint8_t a_u8Category)
{
    emit sendLog(a_oText, NConfig::eDeviceType_NOx, TUint16(m_u8Engine + 1));
    NNoxLog::log(m_u8Engine, a_oText, a_u8Category);
}

QString CYearWrite::baseDir()
{
    // Not m_BaseDir: the engines are made during static start-up, maybe before it.
    return NPlatform::path(QStringLiteral("/media/mmcblk1p1"));
}

// All days of a year lead to the same file, since the name holds the day number of 1 January in at
// least four hex digits. Engine 0 in 2024 gives "/2024/nox03_", those digits and ".bin" below the
// base folder.
QString CYearWrite::getFilePath(const CNoxDateTime& a_oTime, uint8_t a_u8Engine)
{
    CNoxDateTime oFirst;
    oFirst.set(a_oTime.getYear(), 1, 1);
    return baseDir()
         + QStringLiteral("/%1/nox%2%3_%4.bin")
               .arg(a_oTime.getYear())
               .arg(a_u8Engine)
               .arg(3)
               .arg(oFirst.getDayNumber(), 4, 16, QLatin1Char('0'));
}

// Years in ascending order, which firstMissingDay() relies on when it walks back from the newest.
// A missing folder gives an empty list.
QList<int> CYearWrite::getYearList(const QString& a_oFolder)
{
    QList<int> oYears;
    QDir oDir(a_oFolder);
    if (!oDir.exists())
    {
        qCritical() << "static QList<int> NNOX::CYearWrite::getYearList(const QString&)" << "Not exist:" << a_oFolder;
        return oYears;
    }
    // The pattern takes any name of four characters; a folder such as "logs" is dropped below
    // because it is no number.
    const QStringList oNames = NPlatform::CStoredFile::entryList(oDir, {QStringLiteral("????")},
                                                                 QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& oName : oNames)
    {
        bool bOk = false;
        const int iYear = oName.toInt(&bOk, 10);
        if (bOk)
            oYears.append(iYear);
    }
    std::sort(oYears.begin(), oYears.end());
    return oYears;
}

void CYearWrite::addDayRecord(TYearRecord& y, const TDayRecord& d)
{
    // The position in this list is the index into m_aoStatistic, so a changed order would put
    // values under another statistic in the stored record.
    const float afValues[TYearRecord::eStatisticCount] = {d.m_fT1,  d.m_fT2,   d.m_fCurrent1,  d.m_fCurrent2, d.m_fNOx,
                                                          d.m_fO2,  d.m_fLoad, d.m_fModeValue, d.m_fMg};
    for (int i = 0; i < TYearRecord::eStatisticCount; ++i)
        y.m_aoStatistic[i].add(afValues[i]);
    y.m_oOperTime.addCounter(d.m_oOperTime);
    y.m_oFailTime.addCounter(d.m_oFailTime);
    y.m_oTempFailTime.addCounter(d.m_oTempFailTime);
    y.m_oDate = d.m_oTime;
    // Only the low four bits are added: a stored value of 0x13 counts as 3.
    y.m_u32AverageSeconds += d.m_u16AverageSeconds & 0xF;
}

// Compares the day's average with the limits and logs the outcome. Above the alarm limit the
// seconds handed in are also added to a_roFail, so the caller must do this before the record is
// stored.
void CYearWrite::checkDayLimits(uint32_t a_u32Seconds, TPeriodTotal& a_roFail, float a_fAverage)
{
    const uint32_t u32Limit = m_oConfig.m_u16NOxLimit;
    const uint32_t u32Warning = m_oConfig.m_u16NOxWarning;
    const uint32_t u32TimeWarning = m_oConfig.m_u16TimeWarning;
    const uint32_t u32TimeLimit = m_oConfig.m_u16TimeLimit;
    // The average is cut to whole numbers before the strict comparisons: 50.9 becomes 50 and does
    // not exceed a limit of 50. It is capped first because casting a float beyond the integer's
    // range is undefined. NaN fails both tests and stays 0, so it raises no message.
    uint32_t u32Average = 0;
    if (a_fAverage >= 65535.0f)
        u32Average = 65535;
    else if (a_fAverage > 0.0f)
        u32Average = uint32_t(a_fAverage);
    if (u32Limit < u32Average)
    {
        a_roFail.addSeconds(a_u32Seconds);
        //: Don't change x to lower.
        log(tr("At %1 mg/m³, the NOx alarm value was exceeds yesterday.").arg(u32Average), NLogbook::eALARM);
        // One minute is added before the cut to full hours, so an hour counts when up to 60
        // seconds are lacking: 7140 s gives 2 h, 7139 s gives 1 h.
        const uint32_t u32Hours = (a_roFail.m_u32Total + 60) / 3600;
        // The alarm time is asked first, so a total beyond both times logs the alarm and not the
        // warning as well.
        if (u32TimeLimit <= u32Hours)
            log(tr("%1h exceeds the alarm time.").arg(u32TimeLimit), NLogbook::eALARM);
        else if (u32TimeWarning <= u32Hours)
            log(tr("%1h exceeds the warning time.").arg(u32TimeWarning), NLogbook::eWARNING);
    }
    else if (u32Warning < u32Average)
    {
        //: Don't change x to lower.
        log(tr("At %1 mg/m³, the NOx warning value was exceeds yesterday.").arg(u32Average), NLogbook::eWARNING);
    }
}

// Returns true when the day is in the archive afterwards, also when it was there before.
// a_roTotals changes only then; a day without a file or with a failed append leaves the totals of
// the day before for the next one.
bool CYearWrite::CompressDay(const CNoxDateTime& a_oDay, TYearTotals& a_roTotals)
{
    TYearRecord oYear;
    const QString oPath = CDayWrite::getFilePath(baseDir(), a_oDay, m_u8Engine);
    if (!QFileInfo::exists(oPath))
        return false;
    CDayRead oReader;
    // The reader must know this panel's serial before open(), which can then fail with
    // otherPanel() set. Such a file is set aside instead of being logged as damaged.
    oReader.setOwner(m_u32Serial);
    if (!oReader.open(oPath))
    {
        if (oReader.otherPanel() != 0)
        {
            setAsideOtherPanel(oPath, oReader.otherPanel());
            return false;
        }
        qCritical() << "CompressDay" << "Can't open" << oReader.getFileName();
        log(tr("File %1 has error %2.").arg(oPath, NCommon::CProtectedFile::toString(oReader.getLastResult())),
            NLogbook::eTAMPERING);
        return false;
    }
    // The fail totals go on from the day before. addCounter() then keeps the larger of this start
    // and the counters' own totals, and checkDayLimits() may add the day's operating time.
    TPeriodTotal oFail(a_roTotals.m_u32FailTotal, 0);
    oYear.m_oFailTime = oFail;
    oYear.m_oTempFailTime = TPeriodTotal(a_roTotals.m_u32TempFailTotal, 0);
    int iIssues = 0;
    TDayRecord oRecord;
    bool bAnyRead = false;
    TDayRecord oLastRead;
    for (;;)
    {
        // An invalid block counts as an issue and reading goes on behind it; any other result but
        // OK, the end of the file included, ends the loop.
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID)
        {
            ++iIssues;
            continue;
        }
        if (eResult != NCommon::CProtectedFile::OK)
            break;
        oLastRead = oRecord;
        bAnyRead = true;
        if (oRecord.isValid())
            addDayRecord(oYear, oRecord);
        else
            ++iIssues;
    }
    if (iIssues > 0)
        log(tr("The file %1 has %n integrity issues.", nullptr, iIssues).arg(oPath), NLogbook::eTAMPERING);
    oYear.m_u32Marker = TYearRecord::m_u32MARKER;
    // The average comes from the last record read, not from the statistics: a sum of 12000 over a
    // count of 240 gives 50. Without a record or with a count of 0 it is NaN, and checkDayLimits()
    // stays silent.
    oYear.m_fDayAverage = bAnyRead && oLastRead.m_oAverage.m_u32Count > 0
                              ? float(double(oLastRead.m_oAverage.m_u32Sum) / oLastRead.m_oAverage.m_u32Count)
                              : std::numeric_limits<float>::quiet_NaN();
    // Needs the complete operating time from the loop above, and must run before the append
    // because it can raise m_oFailTime, which is part of the stored record.
    checkDayLimits(oYear.m_oOperTime.m_u32Sum, oYear.m_oFailTime, oYear.m_fDayAverage);
    // Replaces the time of the last record by the day itself; appendDay() compares this date with
    // the end of the archive.
    oYear.m_oDate = a_oDay;
    EAppend eAppended;
    {
        QWriteLocker oLock(&s_ArchiveLock);
        eAppended = appendDay(getFilePath(a_oDay), oYear);
    }
    oReader.close();
    // A refusal has already been logged by appendDay() and does not count as a write failure, so
    // m_bAppendFailed stays as it is.
    if (eAppended == eRefused)
        return false;
    if (eAppended == eFailed)
    {
        m_bAppendFailed = true;
        log(tr("The archive %1 could not be written.").arg(getFilePath(a_oDay)), NLogbook::eALARM);
        return false;
    }
    a_roTotals.m_oDay = a_oDay;
    a_roTotals.m_u32OperTotal = oYear.m_oOperTime.m_u32Total;
    a_roTotals.m_u32FailTotal = oYear.m_oFailTime.m_u32Total;
    a_roTotals.m_u32TempFailTotal = oYear.m_oTempFailTime.m_u32Total;
    return true;
}

void CYearWrite::setAsideOtherPanel(const QString& a_oPath, uint32_t a_u32Other)
{
    // Another panel's records are that panel's evidence: moved aside whole, never archived nor checked as this
    // panel's day.
    const QString oReason =
        QCoreApplication::translate("NNOX::CDayWrite", "belongs to another panel (serial %1)").arg(a_u32Other);
    // Both texts are looked up in the context of CDayWrite; tr() would search under this class and
    // miss those entries.
    const QString oKept = QCoreApplication::translate("NNOX::CDayWrite", "NOx file %1 %2: kept as .bad, not archived.")
                              .arg(QFileInfo(a_oPath).fileName(), oReason);
    QWriteLocker oLock(&s_DayFileLock);
    setAsideNoxFile(a_oPath, oReason, oKept, m_u8Engine, m_oTrouble);
}

// A day that is already archived counts as success, so a repeated call does no harm.
bool CYearWrite::appendArchData(const QString& a_oPath, TYearRecord& a_roRecord)
{
    const EAppend eResult = appendDay(a_oPath, a_roRecord);
    return eResult == eAppended || eResult == eAlreadyArchived;
}

// Keeps the records in rising order of date by comparing the new day with the last one stored. If
// the archive ends on day 120, day 120 gives eAlreadyArchived, day 118 eRefused, and day 121 is
// appended; so is day 125, as gaps are allowed.
CYearWrite::EAppend CYearWrite::appendDay(const QString& a_oPath, TYearRecord& a_roRecord)
{
    const QString oFolder = QFileInfo(a_oPath).absolutePath();
    if (!QFileInfo::exists(oFolder))
    {
        qInfo() << "   mkpath" << oFolder;
        // A card that is gone stays gone: the open below fails and tells it.
        NPlatform::CFolders::make(oFolder);
    }
    // Nothing is signed with built-in keys while the site's key file is damaged.
    CNoxSecrets::reload();
    if (!CNoxSecrets::isUsable())
        return eFailed;
    // Built after reload(), so that it holds the key that has just been found usable.
    const TNoxFileSpec oSpec = archiveSpec();
    NCommon::CProtectedFile oFile(NCommon::CHmac(4, oSpec.m_oKey));
    if (openNoxFileForAppend(oFile, a_oPath, oSpec, m_u8Engine, m_oTrouble) != ENoxOpen::eOk)
        return eFailed;
    // A day already archived is not appended again; one before the archive's end is refused aloud.
    if (oFile.getNumberOfRecords() > 0)
    {
        QByteArray oLast;
        if (oFile.readRecord(oFile.getNumberOfRecords() - 1, oLast) == NCommon::CProtectedFile::OK
            && oLast.size() == int(sizeof(TYearRecord)))
        {
            TYearRecord oRecord;
            // The size was checked above, so the copy stays within both buffers; copying also
            // avoids reading the record through a pointer that may not be aligned for it.
            std::memcpy(&oRecord, oLast.constData(), sizeof(oRecord));
            const uint32_t u32Last = oRecord.m_oDate.getDayNumber();
            const uint32_t u32Day = a_roRecord.m_oDate.getDayNumber();
            if (u32Last == u32Day)
            {
                qInfo() << "appendArchData" << "already archived" << a_roRecord.m_oDate;
                return eAlreadyArchived;
            }
            if (u32Last > u32Day)
            {
                log(tr("Day %1 not archived: %2 already ends on %3.")
                        .arg(a_roRecord.m_oDate.toDateString(), QFileInfo(a_oPath).fileName(),
                             oRecord.m_oDate.toDateString()),
                    NLogbook::eWARNING);
                return eRefused;
            }
        }
    }
    if (!appendNoxRecord(oFile, a_roRecord.toByteArray(), m_u8Engine, m_oTrouble))
        return eFailed;
    // The day counts as appended only when closing succeeds too. Old trouble is forgotten after
    // that and not before.
    if (oFile.close() != NCommon::CProtectedFile::OK)
        return eFailed;
    m_oTrouble.clear();
    return eAppended;
}

// Opens the year's archive as for an append and closes it without adding a record, so the checks
// made by that open run before the first day is due.
void CYearWrite::checkArchive(int a_iYear)
{
    CNoxDateTime oFirst;
    oFirst.set(a_iYear, 1, 1);
    const QString oPath = getFilePath(oFirst);
    // lstat() does not follow links, so a dangling link counts as present and goes on to the open
    // instead of passing for a missing file.
    struct stat oStat {};
    // Nothing there: the first day archived makes it. A damaged key file would make every archive look foreign.
    if (::lstat(QFile::encodeName(oPath).constData(), &oStat) != 0)
        return;
    CNoxSecrets::reload();
    if (!CNoxSecrets::isUsable())
        return;
    QWriteLocker oLock(&s_ArchiveLock);
    NCommon::CProtectedFile oFile(NCommon::CHmac(4, CNoxSecrets::archiveKey()));
    if (openNoxFileForAppend(oFile, oPath, archiveSpec(), m_u8Engine, m_oTrouble) == ENoxOpen::eOk)
        oFile.close();
}

TNoxFileSpec CYearWrite::archiveSpec()
{
    TNoxFileSpec oSpec;
    oSpec.m_oKey = CNoxSecrets::archiveKey();
    oSpec.m_oHeader = TFileHeader(3, m_u8Engine).toByteArray(m_u32Serial);
    oSpec.m_iRecordSize = m_iRECORD_SIZE;
    // getLastRecord() counts an invalid block as one record and depends on this value.
    oSpec.m_iRecordsPerBlock = 1;
    oSpec.m_iCap = m_iFILE_CAP;
    oSpec.m_bArchive = true;
    return oSpec;
}

// Walks from the newest year back to the first archive whose last record can be read, and returns
// the day after it. With no archive for 2024 and one for 2023 ending on 30 June, the result is 1
// July 2023. An unset time, seconds() == 0, means that no start was found.
CNoxDateTime CYearWrite::firstMissingDay()
{
    CNoxDateTime oStart;
    const QList<int> oYears = getYearList(baseDir());
    if (oYears.isEmpty())
    {
        qCritical() << "InsertForgottenData" << "Motor=" << m_u8Engine << "No Archiv directory!";
        return oStart;
    }
    for (int i = oYears.size() - 1; i >= 0; --i)
    {
        CNoxDateTime oFirst;
        oFirst.set(oYears.at(i), 1, 1);
        const QString oPath = getFilePath(oFirst);
        if (!QFileInfo::exists(oPath))
        {
            // Only a candidate so far: an older archive that ends earlier moves the start further
            // back.
            oStart = oFirst;
            continue;
        }
        qDebug() << "   File found" << oPath;
        TYearRecord oRecord;
        const int iResult = CYearRead::getLastRecord(oPath, oRecord, m_u32Serial);
        if (iResult == 0)
        {
            oStart = oRecord.m_oDate;
            oStart.addDays(1);
            break;
        }
        // An archive begun afresh (the old one set aside) holds the year from its first day on; so does one of
        // another panel, which the first append sets aside: its end is no day of this panel's.
        if (iResult == 4 || iResult == CYearRead::m_iOTHER_PANEL)
        {
            oStart = oFirst;
            continue;
        }
        qWarning() << "InsertForgottenData" << "File has error" << iResult;
    }
    if (oStart.seconds() == 0)
        qCritical() << "InsertForgottenData" << "Motor=" << m_u8Engine << "No Archiv found!";
    return oStart;
}

// Handles the days from the first missing one up to, but not including, a_oToday, which must be a
// midnight. The result is true only if yesterday itself is archived; a_roTotals receives the
// totals of the last day that succeeded and is untouched if none did.
bool CYearWrite::archiveUntil(const CNoxDateTime& a_oToday, TYearTotals& a_roTotals)
{
    m_bAppendFailed = false;
    CNoxDateTime oStart = firstMissingDay();
    if (oStart.seconds() == 0)
        return false;
    CNoxDateTime oYesterday = a_oToday;
    oYesterday.addDays(-1);
    bool bYesterday = false;
    TYearTotals oTotals;
    int iYear = oStart.getYear();
    // The days of one card go to that card's archive: another card put in meanwhile is taken at the next run.
    NPlatform::CHeldMedium oCard;
    oCard.take(baseDir());
    // In order, so a day the archive missed (a failed write) is never refused because a later one went in first.
    while (oStart < a_oToday)
    {
        // Asked again before each day because the card can be changed during a long run. Only
        // eOther stops the run, and m_bAppendFailed then marks it as incomplete.
        if (oCard.check(baseDir()) == NPlatform::CHeldMedium::eOther)
        {
            qWarning() << "archiveUntil" << "another card" << oCard.identity();
            m_bAppendFailed = true;
            break;
        }
        if (CompressDay(oStart, oTotals))
        {
            a_roTotals = oTotals;
            bYesterday = oStart.getDayNumber() == oYesterday.getDayNumber();
        }
        oStart.addDays(1);
        // A new year has its own archive and starts its totals from zero. This comes after the
        // copy to a_roTotals, so on 1 January the caller still gets the totals of 31 December.
        if (oStart.getYear() != iYear)
        {
            iYear = oStart.getYear();
            qInfo() << "*** set FailTime=0 at" << oStart << oTotals.m_u32FailTotal;
            oTotals = TYearTotals();
        }
    }
    return bYesterday;
}

// Catches up by the NOx calendar's current day and drops the totals, whereas compressYesterday()
// takes the day from its caller and hands them back.
void CYearWrite::InsertForgottenData()
{
    TYearTotals oTotals;
    archiveUntil(noxToday(), oTotals);
}

bool CYearWrite::compressYesterday(const CNoxDateTime& a_oToday, TYearTotals& a_roTotals)
{
    QElapsedTimer oTimer;
    oTimer.start();
    // The time of day is cut off. With 10:00 left in, today's midnight would lie before a_oToday
    // and the unfinished day would be archived.
    CNoxDateTime oToday;
    oToday.set(a_oToday.getYear(), a_oToday.getMonth(), a_oToday.getDay());
    const bool bResult = archiveUntil(oToday, a_roTotals);
    qInfo() << "=========== Day Compression time " << oToday << oTimer.elapsed() << "[ms]";
    return bResult;
}

void CYearWrite::insertForgottenDataTimed()
{
    QElapsedTimer oTimer;
    oTimer.start();
    InsertForgottenData();
    qInfo() << "=========== Compression time" << oTimer.nsecsElapsed() / 1e9 << "[s]";
}

// The key is fetched once, here; a reader made before CNoxSecrets::reload() goes on with the
// earlier one.
CYearRead::CYearRead() : m_oHmac(4, CNoxSecrets::archiveKey()), m_oFile(m_oHmac) {}

CYearRead::~CYearRead()
{
    close();
}

// On success the read lock stays held until close(), so a reader must be closed before it is
// opened again, and a thread must not append while it holds an open one: the write lock would wait
// for its own read lock. On failure the lock is given back here.
bool CYearRead::open(const QString& a_oPath)
{
    // Reset first, so that a failed open does not leave the header of a file read earlier.
    m_oHeader.m_u8Engine = 0xFF;
    m_oHeader.m_u8HeaderVersion = 0;
    m_oHeader.m_u8DataVersion = 0;
    m_oHeader.m_u32Serial = 0;
    m_oPath = a_oPath;
    s_ArchiveLock.lockForRead();
    auto fail = [this](NCommon::CProtectedFile::EResult a_eResult) {
        if (m_oFile.isOpen())
            m_oFile.close();
        s_ArchiveLock.unlock();
        m_eLastResult = a_eResult;
        return false;
    };
    m_eLastResult = openNoxFile(m_oFile, a_oPath, m_oHeader, NCommon::CProtectedFile::INVALID_CONST_HEADER_SIZE,
                                CYearWrite::m_iFILE_CAP);
    if (m_eLastResult != NCommon::CProtectedFile::OK)
        return fail(m_eLastResult);
    m_iNextIndex = 0;
    m_iNumberOfRecords = m_oFile.getNumberOfRecords();
    m_eLastResult = NCommon::CProtectedFile::OK;
    // Set last, so that close() after a failed open does not release a lock that the lambda has
    // already given back.
    m_bLocked = true;
    return true;
}

bool CYearRead::openYear(int a_iYear, uint8_t a_u8Engine)
{
    CNoxDateTime oFirst;
    oFirst.set(a_iYear, 1, 1);
    return open(CYearWrite::getFilePath(oFirst, a_u8Engine));
}

NCommon::CProtectedFile::EResult CYearRead::next(TYearRecord& a_roRecord)
{
    // The index moves on before the read, so after a bad block the next call goes to the following
    // record instead of meeting the same one again. a_roRecord is written only when the result is
    // OK.
    const int iIndex = m_iNextIndex++;
    QByteArray oBytes;
    const NCommon::CProtectedFile::EResult eResult = m_oFile.readRecord(iIndex, oBytes);
    if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
        return eResult;
    if (eResult != NCommon::CProtectedFile::OK)
    {
        qCritical() << "next" << m_oPath << NCommon::CProtectedFile::toString(eResult) << iIndex;
        return eResult;
    }
    if (oBytes.size() != int(sizeof(TYearRecord)))
    {
        qCritical() << "next" << oBytes.size() << 248;
        return NCommon::CProtectedFile::INVALID_RECORD_SIZE;
    }
    std::memcpy(&a_roRecord, oBytes.constData(), sizeof(TYearRecord));
    return NCommon::CProtectedFile::OK;
}

// Can be called repeatedly, and the destructor relies on it. The file is closed before the lock is
// released, so a waiting writer does not meet it open.
void CYearRead::close()
{
    if (!m_bLocked)
        return;
    m_oFile.close();
    m_bLocked = false;
    s_ArchiveLock.unlock();
}

// Reads the archive from start to end and leaves the last readable record in a_roRecord. Results:
// 0 all records passed, 1 no file, 2 not opened, 4 no records, 5 fewer passed than counted, 6 read
// error, or m_iOTHER_PANEL. An a_u32Owner of 0 skips the comparison of serials.
int CYearRead::getLastRecord(const QString& a_oPath, TYearRecord& a_roRecord, uint32_t a_u32Owner)
{
    if (!QFileInfo::exists(a_oPath))
        return 1;
    // Its destructor closes the file and frees the lock on all the returns below.
    CYearRead oReader;
    if (!oReader.open(a_oPath))
    {
        qWarning() << "Not found" << a_oPath << NCommon::CProtectedFile::toString(oReader.getLastResult());
        return 2;
    }
    if (a_u32Owner != 0 && oReader.m_oHeader.m_u32Serial != a_u32Owner)
    {
        qWarning() << "getLastRecord" << a_oPath << "of another panel" << oReader.m_oHeader.m_u32Serial;
        return m_iOTHER_PANEL;
    }
    const int iCount = oReader.getNumberOfRecords();
    if (iCount <= 0)
    {
        qWarning() << "No Records" << a_oPath;
        return 4;
    }
    int iRead = 0;
    TYearRecord oRecord;
    for (;;)
    {
        const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
        if (eResult == NCommon::CProtectedFile::BLOCK_INVALID)
        {
            // Counted as passed, so that damage does not end in result 5. If the tenth of ten
            // blocks is invalid, the result is 0 with the ninth record, and firstMissingDay()
            // starts again at the day after it.
            ++iRead;
            continue;
        }
        if (eResult == NCommon::CProtectedFile::INVALID_RECORD_INDEX)
            break;
        if (eResult != NCommon::CProtectedFile::OK)
        {
            qCritical() << "getLastRecord" << NCommon::CProtectedFile::toString(eResult);
            return 6;
        }
        ++iRead;
        if (!oRecord.isSyncValid())
            qCritical() << "getLastRecord" << "No sync";
        else if (!oRecord.isCrcValid())
            qCritical() << "getLastRecord" << "CRC Error";
        a_roRecord = oRecord;
    }
    return iRead >= iCount ? 0 : 5;
}

int CYearRead::getLastRecord(int a_iYear, uint8_t a_u8Engine, TYearRecord& a_roRecord, uint32_t a_u32Owner)
{
    CNoxDateTime oFirst;
    oFirst.set(a_iYear, 1, 1);
    return getLastRecord(CYearWrite::getFilePath(oFirst, a_u8Engine), a_roRecord, a_u32Owner);
}

} // namespace NNOX
