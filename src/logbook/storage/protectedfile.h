#pragma once

#include "hmac.h"

#include "platform/medium.h"
#include "platform/storedfile.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QDebug;
class QFileDevice;

namespace NCommon {

// Fixed-size records in blocks behind a 64-byte file header, a constant and a variable header. Every part
// carries an HMAC of the owner's key, so any change by someone without the key, and any damage, shows when it is
// read. Records are only appended; the last block is kept in memory. Not thread-safe: one owner thread.
class CProtectedFile
{
public:
    enum EResult
    {
        OK,
        ERROR,
        FILE_NOT_OPEN,
        READ_ONLY,
        INVALID_FILE_SIZE,
        CREATE_FAILED_FILE_EXISTS,
        INVALID_CONST_HEADER_SIZE,
        INVALID_RECORD_SIZE,
        INVALID_RECORDS_PER_BLOCK,
        WRONG_CONST_HEADER_SIZE,
        WRONG_VAR_HEADER_SIZE,
        WRONG_RECORD_SIZE,
        FILE_OPEN_FAILED,
        READ_ERROR,
        WRITE_ERROR,
        SEEK_ERROR,
        RESIZE_FAILED,
        FILE_HEADER_INVALID,
        CONST_HEADER_INVALID,
        VAR_HEADER_INVALID,
        BLOCK_INVALID,
        TOO_MANY_RECORDS,
        INVALID_RECORD_INDEX,
        COPY_FAILED   // a repair would cut a damaged end, but no copy of it could be kept: nothing was cut
    };

    enum ECreateMode
    {
        NEW_FILE,
        OVERWRITE,
        SAVE_FILE
    };

    // Scoped, since READ_ONLY also names a result.
    enum class EOpenMode
    {
        READ_WRITE,
        READ_WRITE_REPAIR,
        READ_ONLY
    };

    static const char m_acFILE_ID[5];
    static constexpr int m_iFILE_HEADER_SIZE = 64;
    // Files larger than this are not opened (a stream of its own cap, not the 1 MiB of settings files).
    static constexpr qint64 m_iDEFAULT_CAP = 64 * 1024 * 1024;

    // What the last repair open did to the file's end.
    struct TRepair
    {
        qint64 m_iCutBytes = 0;   // damaged bytes cut away at the end (a copy was kept first)
        qint64 m_iCutFrom = 0;    // the file's size after the cut
        QString m_oCopy;          // where the copy went ("<name>.bad", "<name>.bad.1", ...)
        bool m_bRolledBack = false; // an unfinished batch was taken back from the journal
    };

    // Test seam standing in for the medium under a power cut: every write of a record file or its journal goes
    // through it (descriptor, data, size, offset; returns the bytes written or -1). Unset, pwrite is used.
    using TWriteSeam = std::function<qint64(int, const char*, qint64, qint64)>;
    static void setWriteSeam(TWriteSeam a_oSeam);

    explicit CProtectedFile(const CHmac& a_oHmac);
    ~CProtectedFile();
    CProtectedFile(const CProtectedFile&) = delete;
    CProtectedFile& operator=(const CProtectedFile&) = delete;

    // Paths are real paths (mapped through the platform layer by the caller).
    EResult create(const QString& a_oPath, const QByteArray& a_oConstHeader, const QByteArray& a_oVarHeader,
                   int a_iRecordSize, int a_iRecordsPerBlock, ECreateMode a_eMode);
    // Only a regular file no larger than a_iCap is opened, without blocking (a FIFO in its place fails with
    // FILE_OPEN_FAILED and openProblem() says why). A writable open first takes back a batch that was cut off
    // (see commit); a repair open then cuts a damaged end, after keeping a copy of the whole file.
    EResult open(const QString& a_oPath, EOpenMode a_eMode, qint64 a_iCap = m_iDEFAULT_CAP);
    // Writes since the last commit are kept recoverable: before the first of them the old last block and size go
    // into "<name>.journal" (fsynced). commit fsyncs the file and drops the journal, so what was written is on
    // the medium for good; a batch cut off before its commit (a power cut, a failed write) is taken back whole at
    // the next writable open, and no earlier record is lost with a block torn in the middle of its rewrite.
    EResult commit();
    // Commits (when nothing failed since the last commit) and closes; a failed batch is left to the journal.
    EResult close();
    QString openProblem() const { return m_oOpenProblem; }
    const TRepair& lastRepair() const { return m_oRepair; }
    EResult appendRecord(const QByteArray& a_oRecord);
    EResult readRecord(int a_iIndex, QByteArray& a_roRecord);
    EResult flush();
    EResult setVarHeader(const QByteArray& a_oVarHeader);
    QByteArray getVarHeader() const { return m_oVarHeader; }
    QByteArray getConstHeader() const { return m_oConstHeader; }
    EResult cancelWriting();
    EResult setWriteCaching(bool a_bOn);
    bool isWriteCaching() const { return m_bWriteCaching; }
    bool isOpen() const;
    QString getFileName() const;
    int getNumberOfRecords() const { return m_i32NumberOfRecords; }

    static QString toString(EResult a_eResult);

private:
    struct TJournal
    {
        bool m_bValid = false;
        qint64 m_iOldSize = 0;
        qint64 m_iOffset = 0;
        QByteArray m_oRegion;
    };
    NPlatform::CStoredFile::EResult readJournal(TJournal& a_roJournal) const;
    qint64 fileSize() const;
    QByteArray readAt(qint64 a_iOffset, int a_iLength);
    EResult rollBack();
    EResult keepCopy(qint64 a_iSize);
    EResult journal(qint64 a_iOffset);
    bool writeAt(qint64 a_iOffset, const QByteArray& a_oData);
    // The file at the path is still the one opened, on the card it was opened on; false with errno ENXIO when not.
    // Asked before anything is written by path (the journal) or through the open file.
    bool inPlace() const;
    QString journalPath() const { return m_oPath + QStringLiteral(".journal"); }
    EResult readFileHeaders();
    EResult locateLastBlock(EOpenMode a_eMode);
    EResult readBlock(int a_iIndex, QByteArray& a_roPayload);
    EResult writeBlock(int a_iIndex, const QByteArray& a_oPayload);
    EResult writePendingBlock();
    QByteArray blockDigest(int a_iIndex, const QByteArray& a_oPayload) const;
    bool isSaveFile() const;
    void forget();

    CHmac m_oHmac;
    int m_i32DigestSize;
    bool m_bWriteCaching = true;
    bool m_bReadOnly = false;
    QFileDevice* m_poFile = nullptr;
    QString m_oPath;
    NPlatform::CHeldMedium m_oMedium;
    QString m_oOpenProblem;
    TRepair m_oRepair;
    // The journal of the batch since the last commit is on the medium.
    bool m_bJournalled = false;
    // Something was written since the last commit; a write of it failed.
    bool m_bDirty = false;
    bool m_bFailed = false;
    // A read-only open beside a batch that was cut off: the kept block and size stand in for the file's end.
    TJournal m_oOverlay;
    int m_i32ConstHeaderSize = 0;
    int m_i32VarHeaderSize = 0;
    int m_i32RecordSize = 0;
    int m_i32RecordsPerBlock = 0;
    int m_i32ConstHeaderOffset = 0;
    int m_i32VarHeaderOffset = 0;
    int m_i32FirstBlockOffset = 0;
    int m_i32BlockSize = 0;
    int m_i32PayloadSize = 0;
    QByteArray m_oConstHeader;
    QByteArray m_oConstDigest;
    QByteArray m_oVarHeader;
    QByteArray m_oBlock;
    int m_i32BlockIndex = -1;
    bool m_bPending = false;
    int m_i32NumberOfRecords = -1;
};

QDebug operator<<(QDebug a_oDebug, CProtectedFile::EResult a_eResult);

} // namespace NCommon
