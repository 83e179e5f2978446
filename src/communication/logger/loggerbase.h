#pragma once

#include "common/base/types.h"
#include "platform/medium.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace NCommunication {
namespace NLogger {

// Kind of a recording: folder prefix and DeviceType of its header.
enum ELogDeviceType
{
    eLOG_RYX4 = 0,
    eLOG_RYX3 = 1,
    eLOG_BRISOL16 = 2,
    eLOG_BRISOL2_20 = 3,
    eLOG_RYX5 = 4,
    eLOG_VARNOTEK4 = 5,
    eLOG_VARNOTEK20 = 6,
    eLOG_RYX3_PLUS = 7,
    eLOG_RYX4_PLUS = 8,
    eLOG_RYX5_PLUS = 9,
    eLOG_RYX100 = 10,
    eLOG_KDX = 11,
    eLOG_UNKNOWN = 12
};

// The last received value of one curve: ms since the recording start and the value.
struct TLogSample
{
    qint64 m_i64Time = 0;
    TFloat32 m_f32Value = 0.0f;
};

// Base of the device loggers. One object is one recording: a new folder "<kind>-ID<node>-<yyMMddhhmmss>" below the
// SD card with the header file "configuration.qlx3" and one TAB-separated text file per recorded quantity.
// GUI thread only, but for the trims, which run in a thread of their own (see startTrims). The settings service also uses a bare object of kind 12 for node 999 as a write probe of the card.
class CLoggerBase : public QObject
{
    Q_OBJECT

public:
    static const QString m_oParentDirName;
    static const QString m_oCONFIGURATION_FILE_NAME;
    static const QStringList m_oLogTypes;
    // Lines a single-curve data file collects before it is written.
    static constexpr int m_oBUFFER_SIZE = 20;
    // Lines one buffer holds while its file cannot be written; older ones are dropped and counted.
    static constexpr int m_iHELD_LINES = 50000;
    // Bytes per line a trim allows: a data file is kept below 23 x its line limit.
    static constexpr qint64 m_iBYTES_PER_LINE = 23;
    // Seconds a start tries past a folder name that is taken.
    static constexpr int m_iFOLDER_NAME_TRIES = 60;
    // A trim copies the kept part in blocks of this size: memory stays flat whatever the file's size.
    static constexpr int m_iTRIM_BLOCK_BYTES = 1 << 20;

    // Shows a text on the panel (the notification); the loggers lie below the widget kit, so main installs it.
    using TNotifier = std::function<void(const QString& a_oText)>;
    static void setFailureNotifier(TNotifier a_oNotifier);
    // A device handler whose recording cannot start or write tells the operator; shown from the event loop.
    static void notifyFailure(const QString& a_oText);

    // Creates the recording folder and proves it writable; read m_bLoggingOk afterwards. No parent object.
    CLoggerBase(ELogDeviceType a_eLogType, unsigned a_uNodeId);
    // Removes the recording folder when it holds no data file.
    ~CLoggerBase() override;

    // Creates a device logger and hands it over only when it can record; a logger that is not OK is discarded
    // and the start counts as refused (null), whatever the device kind.
    template <typename TLogger, typename... TArgs>
    static std::unique_ptr<TLogger> start(TArgs&&... a_roArgs)
    {
        QString oFailure;
        return startOrExplain<TLogger>(oFailure, std::forward<TArgs>(a_roArgs)...);
    }
    // The same; a refusal leaves its reason (folder and cause) in a_roFailure.
    template <typename TLogger, typename... TArgs>
    static std::unique_ptr<TLogger> startOrExplain(QString& a_roFailure, TArgs&&... a_roArgs)
    {
        std::unique_ptr<TLogger> poLogger(new TLogger(std::forward<TArgs>(a_roArgs)...));
        if (!poLogger->m_bLoggingOk) {
            a_roFailure = poLogger->failure();
            poLogger.reset();
        }
        return poLogger;
    }
    // Why the recording could not be written: the folder or file and the cause.
    const QString& failure() const { return m_oFailure; }

    // Ends a device's recording: cut off from its handler first, so a write failure during the destruction can't
    // come back to it; without a_bKeepLines the buffered lines are dropped. A failing logger is inside its own
    // write, so a_bLater leaves its deletion (and its last write) to the event loop. Returns the lines that were
    // not written: dropped, or held by a last write that failed, and those dropped earlier but not yet counted.
    // a_poReason, when given, takes the system's reason of the last failed write (empty when none failed).
    static qint64 finish(QObject* a_poHandler, CLoggerBase* a_poLogger, bool a_bKeepLines, bool a_bLater = false,
                         QString* a_poReason = nullptr);

    static QString fileExtension();
    // The kind's name; "INVALID" outside 0 to 12.
    static QString logTypeName(int a_iKind);
    // The kind's name as a single folder-name component ("Brisol2/20" gives "Brisol2-20").
    static QString folderKindName(int a_iKind);

    // One data line without its line end: time (hex, 11 wide), index (2 wide, left out below 0), value.
    static QString makeLine(qint64 a_i64Time, TFloat32 a_f32Value, int a_iIndex);
    static QString makeLine(qint64 a_i64Time, int a_iValue, int a_iIndex);

    // True when the whole text went to the file of the recording folder (Latin-1, '?' for other characters). A
    // failed write leaves the file as it was; failure() gives the system's reason.
    bool appendToFile(const QString& a_oFileName, const QString& a_oText);
    // Writes the header file once; the result is also stored in m_bLoggingOk.
    bool writeConfiguration(int a_iCurves, const QString& a_oExtraLines);
    // Cuts the data file to its newest whole lines when it is larger than 23 x a_iLines bytes: the kept part is
    // copied in blocks into "<name>.tmp", which is fsynced and renamed over the file, so a failure keeps the file as
    // it was. True when the file was trimmed. Any thread; the owner keeps the file's lines meanwhile (startTrims).
    bool chopFile(const QString& a_oFileName, int a_iLines);

    // One data file and its line limit, for a trim cycle.
    struct TTrim
    {
        QString m_oFileName;
        int m_iLines;
    };
    // Trims the files one after the other in a thread of their own, so the GUI thread never waits for the copy.
    // While a file is trimmed, its buffered lines stay in memory and are written by a later flush. A cycle that
    // finds the last one still running is left out. False when nothing was started.
    bool startTrims(const QVector<TTrim>& a_roTrims);
    bool isTrimming() const { return m_bTrimRunning.load(); }
    // Ends a running trim cycle: the file being copied keeps its old content. Called before the last flush.
    void stopTrims();
    // Test seams: the block size and a call in the trim thread after each copied block.
    void setTrimBlockBytes(int a_iBytes) { m_iTrimBlockBytes = a_iBytes > 0 ? a_iBytes : m_iTRIM_BLOCK_BYTES; }
    void setTrimBlockHook(std::function<void()> a_oHook) { m_oTrimBlockHook = std::move(a_oHook); }

    // Milliseconds from the recording start to now (negative when the clock was set back). Taken in UTC, so a
    // live-value set costs no time-zone lookup and a daylight-saving change does not move the line times.
    qint64 msecsSinceStart() const;

    // One line buffer of a device logger and the data file it goes to.
    struct TBuffer
    {
        QString m_oFileName;
        QStringList* m_poLines;
    };
    // The flush of every device logger: each non-empty buffer in the given order is joined with LF, ended by LF
    // and appended; a written buffer is cleared, a failed one kept for the next flush (bounded by m_iHELD_LINES,
    // the oldest lines dropped and counted). Nothing happens while m_bLoggingOk is false. False when any write
    // failed. The first failure of a spell emits evLoggingFailed(), the first complete write after it
    // evLoggingResumed(); their receiver may not end this logger.
    bool flushBuffers(const QVector<TBuffer>& a_roBuffers);
    // Writes every buffer now: the retry of a recording that could not write. False while it still cannot.
    bool writeHeld() { return flushBuffers(buffers()); }
    // True from a failed write until everything held was written.
    bool isFailing() const { return m_bFailing; }
    // Lines dropped since the last call, and the count cleared.
    qint64 takeDroppedLines() { return std::exchange(m_i64DroppedLines, 0); }

signals:
    void evLoggingFailed();
    void evLoggingResumed();
    // A trim could not replace its file (the file keeps its old content); emitted from the trim thread.
    void evTrimFailed(const QString& a_oReason);

public:

    // Local date and time of the start: origin of all line times, the running recording's start time.
    QDateTime m_oStartTime;
    qint64 m_i64StartMs;
    ELogDeviceType m_eLogType;
    unsigned m_uNodeId;
    QDir m_oDirectory;
    // True while the recording can be written; the owner clears it when nothing more may be written.
    bool m_bLoggingOk = true;

protected:
    // The logger's line buffers in the order they are written; none for a bare logger.
    virtual QVector<TBuffer> buffers() { return {}; }

private:
    bool createFolder();
    // The trim itself on a real path; touches no member but the stop flag, the block size and the hook. A failure
    // other than a stop leaves the file and the cause in a_poReason. A folder whose header file is not a_oHeader
    // (another card in the recording's place) is not touched.
    bool trimFile(const QString& a_oPath, int a_iLines, const QByteArray& a_oHeader, QString* a_poReason = nullptr);
    static bool folderHolds(const QString& a_oFolder, const QByteArray& a_oHeader);

    // Set once this object made its folder: nothing is written or removed anywhere else.
    bool m_bOwnFolder = false;
    // The card the recording's folder was made on.
    NPlatform::CHeldMedium m_oMedium;
    // The header as written: the folder's header file says whose recording the folder holds.
    QByteArray m_oHeader;
    bool isThisRecording(const QString& a_oFileName) const;
    QString m_oFailure;
    // Files whose failed write left a torn end that could not be cut off, with the size of their whole lines.
    QHash<QString, qint64> m_oTornFiles;
    bool m_bFailing = false;
    qint64 m_i64DroppedLines = 0;

    std::thread m_oTrimThread;
    std::atomic<bool> m_bTrimRunning{false};
    std::atomic<bool> m_bTrimStop{false};
    // Held by the trim thread to switch its file and by a flush for its check and append of one file, so a
    // line is either in the file before the trim copies it or waits until the trim renamed it.
    mutable std::mutex m_oTrimMutex;
    QString m_oTrimmedFile; // guarded by m_oTrimMutex
    int m_iTrimBlockBytes = m_iTRIM_BLOCK_BYTES;
    std::function<void()> m_oTrimBlockHook;
};

} // namespace NLogger
} // namespace NCommunication

Q_DECLARE_METATYPE(NCommunication::NLogger::ELogDeviceType)
