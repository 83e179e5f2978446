#pragma once

#include "noxenginedata.h"

#include "hmac.h"
#include "protectedfile.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QMutex>
#include <QReadWriteLock>
#include <QThread>

#include <cstdint>
#include <memory>

class QDebug;

namespace NNOX {

// All day files of both engines; a writer batch holds it for writing, an open reader for reading.
extern QReadWriteLock s_DayFileLock;
// All year archives of both engines.
extern QReadWriteLock s_ArchiveLock;

struct TFileHeader;
// Opens a day file or year archive read-only and takes its header, which must be of header and data version 1
// with a valid CRC. a_eWrongSize is the result of a header of another size: the two readers report it apart.
// a_iCap is the file kind's own size cap; anything else than a regular file within it is not opened.
NCommon::CProtectedFile::EResult openNoxFile(NCommon::CProtectedFile& a_roFile, const QString& a_oPath,
                                             TFileHeader& a_roHeader,
                                             NCommon::CProtectedFile::EResult a_eWrongSize, qint64 a_iCap);

#pragma pack(push, 1)
// The 32-byte header of the day files and the year archive.
struct TFileHeader
{
    char m_acText[14] = {};
    uint8_t m_u8Magic0 = 0x1A;
    uint8_t m_u8Magic1 = 0x04;
    uint8_t m_u8HeaderVersion = 1;
    uint8_t m_u8DataVersion = 1;
    uint8_t m_u8Engine = 0;
    uint8_t m_u8Kind = 0;
    uint32_t m_u32Created = 0;
    uint32_t m_u32Serial = 0;
    uint16_t m_u16Reserved = 0;
    uint16_t m_u16Crc = 0;

    TFileHeader() = default;
    TFileHeader(uint8_t a_u8Kind, uint8_t a_u8Engine) : m_u8Engine(a_u8Engine & 7), m_u8Kind(a_u8Kind & 7) {}

    QByteArray toByteArray(uint32_t a_u32Serial);
    static QByteArray make(uint32_t a_u32Serial, uint32_t a_u32Time, uint8_t a_u8Engine, uint8_t a_u8Kind);
    bool fromByteArray(const QByteArray& a_oBytes);
    bool isCrcValid() const;
    QString getText() const;
    QString getCreatedText() const;
    QString toString() const;
};
static_assert(sizeof(TFileHeader) == 32, "file layout");

// One day-file record, every 10 seconds.
struct TDayRecord
{
    enum EFlag : uint16_t
    {
        eStandardOperation = 1 << 0,
        eLimit = 1 << 1,
        eWarning = 1 << 2,
        eAverageCalculation = 1 << 3,
        eT1Over = 1 << 4,
        eT2Over = 1 << 5,
        eDeltaMin = 1 << 6,
        eDeltaMax = 1 << 7,
        eT1Under = 1 << 8,
        eT2Under = 1 << 9,
        eModeCondition = 1 << 10,
        eWorkTempUsed = 1 << 11,
        eDewPoint = 1 << 12
    };

    CNoxDateTime m_oTime;
    float m_fT1 = 0;
    float m_fT2 = 0;
    float m_fCurrent1 = 0;
    float m_fCurrent2 = 0;
    float m_fNOx = 0;
    float m_fO2 = 0;
    float m_fLoad = 0;
    uint32_t m_u32Enable = 0;
    float m_fModeValue = 0;
    float m_fMg = 0;
    TStoredAverage m_oAverage;
    TTimeCounter m_oOperTime;
    TTimeCounter m_oFailTime;
    TTimeCounter m_oTempFailTime;
    uint16_t m_u16Flags = 0;
    uint16_t m_u16AverageSeconds = 0;
    uint16_t m_u16Crc = 0;
    uint16_t m_u16Sync = 0;

    static TDayRecord fromEngineData(const TNoxEngineData& a_oData);
    void setCrc();
    bool isCrcValid() const;
    bool isSyncValid() const { return m_u16Sync == 0xCCCC; }
    bool isValid() const { return isCrcValid() && isSyncValid(); }
    QByteArray toByteArray() const { return QByteArray(reinterpret_cast<const char*>(this), sizeof(*this)); }
};
static_assert(sizeof(TDayRecord) == 84, "file layout");
#pragma pack(pop)

// What a writer of day files and archives needs to open one for appending.
struct TNoxFileSpec
{
    QByteArray m_oKey;
    QByteArray m_oHeader;  // the 32-byte file header a new file gets
    int m_iRecordSize = 0;
    int m_iRecordsPerBlock = 0;
    qint64 m_iCap = NCommon::CProtectedFile::m_iDEFAULT_CAP;
    // A year archive: setting it aside loses the year's running totals, which its entry says.
    bool m_bArchive = false;
};

// Why a day file or archive could not be opened for appending.
enum class ENoxOpen
{
    eOk,
    eWriteError, // the medium refuses writing (full, failing): records wait
    eSetAside    // the file is damaged and could not even be moved aside
};

// While the panel has let the SD card go (taken out, or SIGHUP before it is taken out), no NOx file is opened for
// writing: records wait in memory as on a full card and go out once the card is back. Any thread.
void setCardReleased(bool a_bReleased);
bool isCardReleased();

// Opens a day file or archive for appending. A batch cut off before its commit is taken back; a damaged end
// (a bit flipped or cut in the last blocks) is cut away after a copy of the whole file was kept as "<name>.bad"
// (numbered when older copies exist), with an entry naming what was cut. One that cannot be opened or repaired,
// or whose file header is not a valid version-1 header, is set aside the same way and a new file is started; a
// new file appears complete with its header or not at all. Every trouble goes to a_roTrouble with the file's
// name and reason. Appends are on the medium for good only after the file's commit (or close).
ENoxOpen openNoxFileForAppend(NCommon::CProtectedFile& a_roFile, const QString& a_oPath,
                              const TNoxFileSpec& a_oSpec, int a_iEngine, NNoxLog::CTrouble& a_roTrouble);

// Sets the NOx file a_oPath aside as "<name>.bad" for a_oReason and reports a_oKeptText; when it stays, reports
// that with the cause instead and gives false.
bool setAsideNoxFile(const QString& a_oPath, const QString& a_oReason, const QString& a_oKeptText, int a_iEngine,
                     NNoxLog::CTrouble& a_roTrouble);

// Appends one record, checked against the medium's state first; a failure is reported to a_roTrouble.
bool appendNoxRecord(NCommon::CProtectedFile& a_roFile, const QByteArray& a_oRecord, int a_iEngine,
                     NNoxLog::CTrouble& a_roTrouble);

// Appends the queued day records of one engine to its day file, one batch per thread start. A record leaves
// the queue only when it is on the medium for good (the file committed); while it cannot be written (a full or failing card, a damaged key
// file) records wait, at most m_iMAX_QUEUE of them, and newer ones are dropped and counted.
class CDayWrite : public QThread
{
public:
    static constexpr int m_iRECORD_SIZE = 84;
    static constexpr int m_iRECORDS_PER_BLOCK = 6;
    // One day of records (84 bytes every 10 s).
    static constexpr int m_iMAX_QUEUE = 8640;
    // A day holds some 800 KiB; anything far beyond is not a day file of this panel.
    static constexpr qint64 m_iFILE_CAP = 16 * 1024 * 1024;

    // a_oBaseDir is a real path (mapped through the platform layer). The key comes from CNoxSecrets at each batch.
    CDayWrite(uint8_t a_u8Engine, uint32_t a_u32Serial, const QString& a_oBaseDir);
    ~CDayWrite() override;

    void setSerial(uint32_t a_u32Serial) { m_u32Serial = a_u32Serial; }
    uint32_t serial() const { return m_u32Serial; }
    void addRecord(const TNoxEngineData& a_oData);
    void startWriting();
    // One batch in the calling thread; the caller holds the day-file lock for writing.
    void writeListe();
    // Waits for a running batch, then writes in the calling thread.
    void flush();
    // The writer's end: the file is closed and what still waits (the card gone, full or released) is counted as
    // lost and told. The program's end calls it while the event log and the logbooks are there.
    void end();
    int queueSize() const;
    // Records refused since the last report because the queue was full.
    int droppedCount() const;

    static QString getFilePath(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine);
    QString getFilePath(const CNoxDateTime& a_oTime) const { return getFilePath(m_oBaseDir, a_oTime, m_u8Engine); }
    static bool parseFileName(const QString& a_oPath, CNoxDateTime* a_poTime, int* a_piEngine, int* a_piKind);

protected:
    void run() override;

private:
    bool open(const QString& a_oPath);
    // Another card is in place of the one held: what waited for that card is named as lost, this one is taken.
    void takeOtherCard();
    bool first(TDayRecord& a_roRecord) const;
    void removeFirst(int a_iCount);
    bool closeFile();
    void reportDrops();

    uint8_t m_u8Engine;
    uint32_t m_u32Serial;
    QString m_oBaseDir;
    // The card the day files are written to; another one in its place is taken as at a start.
    NPlatform::CHeldMedium m_oMedium;
    QString m_oCurrentPath;
    std::unique_ptr<NCommon::CProtectedFile> m_poFile;
    NNoxLog::CTrouble m_oTrouble;
    mutable QMutex m_oQueueMutex;
    QList<TDayRecord> m_oQueue;
    // Beside each queued record, the card that was in place when it was made (0: none).
    QList<quint64> m_oQueueCards;
    int m_iDropped = 0;
};

// Reads one day file; holds the day-file lock for reading while open.
class CDayRead
{
public:
    CDayRead();
    virtual ~CDayRead();

    // With a panel serial set (not 0), a day file whose header names another panel is not opened: otherPanel()
    // then gives that panel's serial. Every reader that takes the records for this panel's own sets it.
    void setOwner(uint32_t a_u32Serial) { m_u32Owner = a_u32Serial; }
    uint32_t otherPanel() const { return m_u32OtherPanel; }
    bool open(const QString& a_oPath);
    bool openDay(const QString& a_oBaseDir, const CNoxDateTime& a_oTime, uint8_t a_u8Engine);
    NCommon::CProtectedFile::EResult next(TDayRecord& a_roRecord);
    void close();
    QString getFileName() const;
    int getNumberOfRecords() const { return m_iNumberOfRecords; }
    int getErrorCount() const { return m_iErrorCount; }
    NCommon::CProtectedFile::EResult getLastResult() const { return m_eLastResult; }
    // The last valid record of this panel's day file (a_u32Owner, see setOwner).
    static bool getLastRecord(const QString& a_oPath, TDayRecord& a_roRecord, uint32_t a_u32Owner = 0);

    TFileHeader m_oHeader;

private:
    uint32_t m_u32Owner = 0;
    uint32_t m_u32OtherPanel = 0;
    int m_iNumberOfRecords = 0;
    int m_iNextIndex = 0;
    int m_iErrorCount = 0;
    NCommon::CHmac m_oHmac;
    NCommon::CProtectedFile m_oFile;
    NCommon::CProtectedFile::EResult m_eLastResult = NCommon::CProtectedFile::FILE_NOT_OPEN;
    QString m_oPath;
    bool m_bLocked = false;
};

} // namespace NNOX

QDebug operator<<(QDebug a_oDebug, const NNOX::TFileHeader& a_oHeader);
