#pragma once

#include "noxconfig.h"
#include "noxdayfile.h"

#include "common/base/deviceinfo.h"
#include "common/base/types.h"

#include <QList>
#include <QObject>

#include <cstdint>

namespace NNOX {

#pragma pack(push, 1)
struct TStatistic
{
    uint32_t m_u32Count = 0;
    float m_fSum = 0;
    float m_fSumSquares = 0;
    float m_fMin;
    float m_fMax;

    TStatistic();
    void add(float a_fValue);
    float getAverage() const { return m_fSum / float(m_u32Count); }
    float getVariance() const;
    float getDeviation() const;
    QList<float> toValueList() const;
};
static_assert(sizeof(TStatistic) == 20, "file layout");

struct TPeriodTotal
{
    uint32_t m_u32Count = 0;
    uint32_t m_u32Sum = 0;
    uint32_t m_u32Total = 0;

    TPeriodTotal() = default;
    TPeriodTotal(uint32_t a_u32Total, uint32_t a_u32Sum) : m_u32Sum(a_u32Sum), m_u32Total(a_u32Total) {}
    void addSeconds(uint32_t a_u32Seconds);
    void addCounter(const TTimeCounter& a_oCounter);
    QList<uint32_t> toValueList() const { return {m_u32Sum, m_u32Total}; }
    QString formatHours() const { return QString::number(m_u32Total / 3600); }
};
static_assert(sizeof(TPeriodTotal) == 12, "file layout");

// One archived day.
struct TYearRecord
{
    static constexpr uint32_t m_u32MARKER = 0x808055AA;
    enum EStatistic { eT1, eT2, eCurrent1, eCurrent2, eNOx, eO2, eLoad, eModeValue, eMg, eStatisticCount };

    CNoxDateTime m_oDate;
    TStatistic m_aoStatistic[eStatisticCount];
    uint32_t m_u32Marker = m_u32MARKER;
    float m_fDayAverage = 0;
    uint32_t m_u32AverageSeconds = 0;
    uint8_t m_au8Zero[8] = {};
    uint32_t m_u32Reserved = 0;
    TPeriodTotal m_oOperTime;
    TPeriodTotal m_oFailTime;
    TPeriodTotal m_oTempFailTime;
    uint16_t m_u16Crc = 0;
    uint16_t m_u16Sync = 0;

    QByteArray toByteArray();
    bool isCrcValid() const;
    bool isSyncValid() const { return m_u16Sync == 0xCCCC; }
};
static_assert(sizeof(TYearRecord) == 248, "file layout");
#pragma pack(pop)

// The running totals an engine keeps between day compressions.
struct TYearTotals
{
    CNoxDateTime m_oDay;
    uint32_t m_u32OperTotal = 0;
    uint32_t m_u32FailTotal = 0;
    uint32_t m_u32TempFailTotal = 0;
};

// Compresses day files into the engine's year archive and checks the day and year limits.
class CYearWrite : public QObject
{
    Q_OBJECT

public:
    static const QString m_BaseDir;  // platform path of the SD card
    static constexpr int m_iRECORD_SIZE = 248;
    // A year holds some 100 KiB.
    static constexpr qint64 m_iFILE_CAP = 4 * 1024 * 1024;

    explicit CYearWrite(uint8_t a_u8Engine, QObject* a_poParent = nullptr);

    // The limits of the day check; the engine hands its settings over whenever they change.
    void setConfig(const CNoxEngineConfig& a_oConfig) { m_oConfig = a_oConfig; }
    void setSerial(uint32_t a_u32Serial) { m_u32Serial = a_u32Serial; }

    void log(const QString& a_oText, uint8_t a_u8Category);
    static QString baseDir();
    static QString getFilePath(const CNoxDateTime& a_oTime, uint8_t a_u8Engine);
    QString getFilePath(const CNoxDateTime& a_oTime) const { return getFilePath(a_oTime, m_u8Engine); }
    static QList<int> getYearList(const QString& a_oFolder);

    bool CompressDay(const CNoxDateTime& a_oDay, TYearTotals& a_roTotals);
    // The day before a_oToday (midnight of the NOx calendar), and every day before it the archive misses, in
    // order. True when that day is in the archive; a_roTotals then holds the totals after it.
    bool compressYesterday(const CNoxDateTime& a_oToday, TYearTotals& a_roTotals);
    // Whether the last compression left a day out because its archive could not be written: worth a retry.
    bool hasFailedAppend() const { return m_bAppendFailed; }
    // At start: an archive of a_iYear that cannot be opened or repaired is set aside now, not at midnight, with
    // an entry naming it, the reason and the year's totals that start again.
    void checkArchive(int a_iYear);
    void InsertForgottenData();
    void insertForgottenDataTimed();
    bool appendArchData(const QString& a_oPath, TYearRecord& a_roRecord);
    static void addDayRecord(TYearRecord& a_roYear, const TDayRecord& a_oDay);
    void checkDayLimits(uint32_t a_u32Seconds, TPeriodTotal& a_roFail, float a_fAverage);

    // The result of appending one day to the archive.
    enum EAppend
    {
        eAppended,
        eAlreadyArchived,  // the archive ends with this day
        eRefused,          // the archive already ends at a later day (a clock that was wrong for a while)
        eFailed
    };
    EAppend appendDay(const QString& a_oPath, TYearRecord& a_roRecord);

signals:
    void sendLog(QString a_oMessage, NConfig::eDeviceType a_eDevType, TUint16 a_u16Id);

private:
    TNoxFileSpec archiveSpec();
    void setAsideOtherPanel(const QString& a_oPath, uint32_t a_u32Other);
    CNoxDateTime firstMissingDay();
    bool archiveUntil(const CNoxDateTime& a_oToday, TYearTotals& a_roTotals);

    uint8_t m_u8Engine;
    uint32_t m_u32Serial = 0;
    bool m_bAppendFailed = false;
    CNoxEngineConfig m_oConfig;
    NNoxLog::CTrouble m_oTrouble;
};

// Reads one year archive; holds the archive lock for reading while open.
class CYearRead
{
public:
    CYearRead();
    virtual ~CYearRead();

    bool open(const QString& a_oPath);
    bool openYear(int a_iYear, uint8_t a_u8Engine);
    NCommon::CProtectedFile::EResult next(TYearRecord& a_roRecord);
    void close();
    QString getFileName() const { return m_oPath; }
    int getNumberOfRecords() const { return m_iNumberOfRecords; }
    NCommon::CProtectedFile::EResult getLastResult() const { return m_eLastResult; }
    // 0 when a_roRecord holds the archive's last record; m_iOTHER_PANEL for an archive whose header names another
    // panel than a_u32Owner (not 0): none of its records is this panel's.
    static int getLastRecord(const QString& a_oPath, TYearRecord& a_roRecord, uint32_t a_u32Owner = 0);
    static int getLastRecord(int a_iYear, uint8_t a_u8Engine, TYearRecord& a_roRecord, uint32_t a_u32Owner = 0);
    static constexpr int m_iOTHER_PANEL = 7;

    TFileHeader m_oHeader;

private:
    int m_iNumberOfRecords = 0;
    int m_iNextIndex = 0;
    NCommon::CHmac m_oHmac;
    NCommon::CProtectedFile m_oFile;
    NCommon::CProtectedFile::EResult m_eLastResult = NCommon::CProtectedFile::FILE_NOT_OPEN;
    QString m_oPath;
    bool m_bLocked = false;
};

} // namespace NNOX
