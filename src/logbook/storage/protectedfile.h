#pragma once

#include "hmac.h"

#include <QByteArray>
#include <QString>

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
        INVALID_RECORD_INDEX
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

    explicit CProtectedFile(const CHmac& a_oHmac);
    ~CProtectedFile();
    CProtectedFile(const CProtectedFile&) = delete;
    CProtectedFile& operator=(const CProtectedFile&) = delete;

    // Paths are real paths (mapped through the platform layer by the caller).
    EResult create(const QString& a_oPath, const QByteArray& a_oConstHeader, const QByteArray& a_oVarHeader,
                   int a_iRecordSize, int a_iRecordsPerBlock, ECreateMode a_eMode);
    EResult open(const QString& a_oPath, EOpenMode a_eMode);
    EResult close();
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
