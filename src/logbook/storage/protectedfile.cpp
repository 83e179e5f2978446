#include "protectedfile.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <climits>

namespace NCommon {

const char CProtectedFile::m_acFILE_ID[5] = {'V', 'P', 'F', '0', '\0'};

namespace {
const char* const g_apcNAMES[] = {"OK",
                                  "ERROR",
                                  "FILE_NOT_OPEN",
                                  "READ_ONLY",
                                  "INVALID_FILE_SIZE",
                                  "CREATE_FAILED_FILE_EXISTS",
                                  "INVALID_CONST_HEADER_SIZE",
                                  "INVALID_RECORD_SIZE",
                                  "INVALID_RECORDS_PER_BLOCK",
                                  "WRONG_CONST_HEADER_SIZE",
                                  "WRONG_VAR_HEADER_SIZE",
                                  "WRONG_RECORD_SIZE",
                                  "FILE_OPEN_FAILED",
                                  "READ_ERROR",
                                  "WRITE_ERROR",
                                  "SEEK_ERROR",
                                  "RESIZE_FAILED",
                                  "FILE_HEADER_INVALID",
                                  "CONST_HEADER_INVALID",
                                  "VAR_HEADER_INVALID",
                                  "BLOCK_INVALID",
                                  "TOO_MANY_RECORDS",
                                  "INVALID_RECORD_INDEX"};
constexpr int g_iNAME_COUNT = int(sizeof(g_apcNAMES) / sizeof(g_apcNAMES[0]));

void putLe32(QByteArray& a_roData, int a_iOffset, qint32 a_i32Value)
{
    qToLittleEndian<qint32>(a_i32Value, a_roData.data() + a_iOffset);
}

qint32 getLe32(const QByteArray& a_roData, int a_iOffset)
{
    return qFromLittleEndian<qint32>(a_roData.constData() + a_iOffset);
}

QByteArray le32(qint32 a_i32Value)
{
    QByteArray oData(4, '\0');
    putLe32(oData, 0, a_i32Value);
    return oData;
}
} // namespace

CProtectedFile::CProtectedFile(const CHmac& a_oHmac) : m_oHmac(a_oHmac), m_i32DigestSize(a_oHmac.getDigestSize())
{
}

CProtectedFile::~CProtectedFile()
{
    close();
}

bool CProtectedFile::isSaveFile() const
{
    return qobject_cast<QSaveFile*>(m_poFile) != nullptr;
}

bool CProtectedFile::isOpen() const
{
    return m_poFile && m_poFile->isOpen();
}

QString CProtectedFile::getFileName() const
{
    return m_poFile ? m_poFile->fileName() : QString();
}

void CProtectedFile::forget()
{
    delete m_poFile;
    m_poFile = nullptr;
    m_bReadOnly = false;
    m_i32ConstHeaderSize = m_i32VarHeaderSize = m_i32RecordSize = m_i32RecordsPerBlock = 0;
    m_i32ConstHeaderOffset = m_i32VarHeaderOffset = m_i32FirstBlockOffset = m_i32BlockSize = m_i32PayloadSize = 0;
    m_oConstHeader.clear();
    m_oConstDigest.clear();
    m_oVarHeader.clear();
    m_oBlock.clear();
    m_i32BlockIndex = -1;
    m_bPending = false;
    m_i32NumberOfRecords = -1;
}

QByteArray CProtectedFile::blockDigest(int a_iIndex, const QByteArray& a_oPayload) const
{
    return m_oHmac.calculate(m_oConstDigest + le32(a_iIndex) + a_oPayload);
}

CProtectedFile::EResult CProtectedFile::create(const QString& a_oPath, const QByteArray& a_oConstHeader,
                                               const QByteArray& a_oVarHeader, int a_iRecordSize,
                                               int a_iRecordsPerBlock, ECreateMode a_eMode)
{
    close();
    if (a_oConstHeader.size() < 1)
        return INVALID_CONST_HEADER_SIZE;
    if (a_iRecordSize < 1)
        return INVALID_RECORD_SIZE;
    if (a_iRecordsPerBlock < 1 || a_iRecordsPerBlock > 255)
        return INVALID_RECORDS_PER_BLOCK;
    // An algorithm without digest would protect nothing and give a file that never opens again.
    if (!m_oHmac.isUsable())
        return ERROR;
    const qint64 i64Payload = 1 + qint64(a_iRecordSize) * a_iRecordsPerBlock;
    const qint64 i64First = 64 + qint64(a_oConstHeader.size()) + m_i32DigestSize
                            + (a_oVarHeader.isEmpty() ? 0 : a_oVarHeader.size() + m_i32DigestSize);
    if (i64Payload + m_i32DigestSize > INT_MAX || i64First > INT_MAX)
        return INVALID_RECORD_SIZE;

    m_i32ConstHeaderSize = a_oConstHeader.size();
    m_i32VarHeaderSize = a_oVarHeader.size();
    m_i32RecordSize = a_iRecordSize;
    m_i32RecordsPerBlock = a_iRecordsPerBlock;
    m_i32ConstHeaderOffset = m_iFILE_HEADER_SIZE;
    m_i32VarHeaderOffset = m_iFILE_HEADER_SIZE + m_i32ConstHeaderSize + m_i32DigestSize;
    m_i32FirstBlockOffset = int(i64First);
    m_i32PayloadSize = int(i64Payload);
    m_i32BlockSize = m_i32PayloadSize + m_i32DigestSize;

    if (a_eMode == SAVE_FILE) {
        QSaveFile* poSave = new QSaveFile(a_oPath);
        m_poFile = poSave;
        if (!poSave->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            forget();
            return FILE_OPEN_FAILED;
        }
    } else {
        if (a_eMode == NEW_FILE && QFile::exists(a_oPath)) {
            forget();
            return CREATE_FAILED_FILE_EXISTS;
        }
        m_poFile = new QFile(a_oPath);
        if (!m_poFile->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            forget();
            return FILE_OPEN_FAILED;
        }
    }
    m_bReadOnly = false;

    QByteArray oHeader(m_iFILE_HEADER_SIZE, '\0');
    memcpy(oHeader.data(), m_acFILE_ID, sizeof(m_acFILE_ID));
    putLe32(oHeader, 8, m_i32ConstHeaderSize);
    putLe32(oHeader, 12, m_i32VarHeaderSize);
    putLe32(oHeader, 16, m_i32RecordSize);
    putLe32(oHeader, 20, m_i32RecordsPerBlock);
    putLe32(oHeader, 24, m_i32ConstHeaderOffset);
    putLe32(oHeader, 28, m_i32VarHeaderOffset);
    putLe32(oHeader, 32, m_i32FirstBlockOffset);
    putLe32(oHeader, 36, m_i32BlockSize);
    putLe32(oHeader, 40, m_i32PayloadSize);
    qToLittleEndian<quint16>(qChecksum(oHeader.constData(), 62), oHeader.data() + 62);

    m_oConstHeader = a_oConstHeader;
    m_oConstDigest = m_oHmac.calculate(a_oConstHeader);
    m_oVarHeader = a_oVarHeader;
    QByteArray oHead = oHeader + m_oConstHeader + m_oConstDigest;
    if (m_i32VarHeaderSize > 0)
        oHead += m_oVarHeader + m_oHmac.calculate(m_oVarHeader);
    if (m_poFile->write(oHead) != oHead.size() || !m_poFile->flush()) {
        // The target of a save file stays as it was.
        if (QSaveFile* poSave = qobject_cast<QSaveFile*>(m_poFile))
            poSave->cancelWriting();
        close();
        return WRITE_ERROR;
    }
    const EResult eResult = locateLastBlock(EOpenMode::READ_WRITE);
    if (eResult != OK) {
        if (QSaveFile* poSave = qobject_cast<QSaveFile*>(m_poFile))
            poSave->cancelWriting();
        close();
    }
    return eResult;
}

CProtectedFile::EResult CProtectedFile::open(const QString& a_oPath, EOpenMode a_eMode)
{
    close();
    if (!m_oHmac.isUsable())
        return ERROR;
    m_poFile = new QFile(a_oPath);
    m_bReadOnly = a_eMode == EOpenMode::READ_ONLY;
    if (!m_poFile->open(m_bReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite)) {
        forget();
        return FILE_OPEN_FAILED;
    }
    EResult eResult = readFileHeaders();
    if (eResult == OK)
        eResult = locateLastBlock(a_eMode);
    if (eResult != OK)
        forget();
    return eResult;
}

CProtectedFile::EResult CProtectedFile::readFileHeaders()
{
    if (!m_poFile->seek(0))
        return SEEK_ERROR;
    const QByteArray oHeader = m_poFile->read(m_iFILE_HEADER_SIZE);
    if (oHeader.size() != m_iFILE_HEADER_SIZE)
        return READ_ERROR;
    if (memcmp(oHeader.constData(), m_acFILE_ID, sizeof(m_acFILE_ID)) != 0
        || qFromLittleEndian<quint16>(oHeader.constData() + 62) != qChecksum(oHeader.constData(), 62))
        return FILE_HEADER_INVALID;
    const qint64 i64Const = getLe32(oHeader, 8);
    const qint64 i64Var = getLe32(oHeader, 12);
    const qint64 i64Record = getLe32(oHeader, 16);
    const qint64 i64PerBlock = getLe32(oHeader, 20);
    const qint64 i64ConstOffset = getLe32(oHeader, 24);
    const qint64 i64VarOffset = getLe32(oHeader, 28);
    const qint64 i64First = getLe32(oHeader, 32);
    const qint64 i64Block = getLe32(oHeader, 36);
    const qint64 i64Payload = getLe32(oHeader, 40);
    const qint64 i64Digest = m_i32DigestSize;
    // Values that do not fit together would send every later offset astray; the checksum only proves that the
    // header was written as it is, not that it was written by this class.
    const bool bConsistent = i64Const >= 1 && i64Var >= 0 && i64Record >= 1 && i64PerBlock >= 1 && i64PerBlock <= 255
                             && i64ConstOffset == m_iFILE_HEADER_SIZE
                             && i64VarOffset == m_iFILE_HEADER_SIZE + i64Const + i64Digest
                             && i64First == i64VarOffset + (i64Var > 0 ? i64Var + i64Digest : 0)
                             && i64Payload == 1 + i64Record * i64PerBlock && i64Block == i64Payload + i64Digest
                             && i64Block <= INT_MAX && i64First <= INT_MAX;
    if (!bConsistent)
        return FILE_HEADER_INVALID;
    m_i32ConstHeaderSize = int(i64Const);
    m_i32VarHeaderSize = int(i64Var);
    m_i32RecordSize = int(i64Record);
    m_i32RecordsPerBlock = int(i64PerBlock);
    m_i32ConstHeaderOffset = int(i64ConstOffset);
    m_i32VarHeaderOffset = int(i64VarOffset);
    m_i32FirstBlockOffset = int(i64First);
    m_i32BlockSize = int(i64Block);
    m_i32PayloadSize = int(i64Payload);

    // Nothing is allocated beyond what the file holds.
    const qint64 i64Size = m_poFile->size();
    if (!m_poFile->seek(m_i32ConstHeaderOffset))
        return SEEK_ERROR;
    if (m_i32VarHeaderOffset > i64Size)
        return READ_ERROR;
    const QByteArray oConst = m_poFile->read(m_i32ConstHeaderSize);
    const QByteArray oConstDigest = m_poFile->read(m_i32DigestSize);
    if (oConst.size() != m_i32ConstHeaderSize || oConstDigest.size() != m_i32DigestSize)
        return READ_ERROR;
    if (m_oHmac.calculate(oConst) != oConstDigest)
        return CONST_HEADER_INVALID;
    m_oConstHeader = oConst;
    m_oConstDigest = oConstDigest;
    if (m_i32VarHeaderSize >= 1) {
        if (!m_poFile->seek(m_i32VarHeaderOffset))
            return SEEK_ERROR;
        if (m_i32FirstBlockOffset > i64Size)
            return READ_ERROR;
        const QByteArray oVar = m_poFile->read(m_i32VarHeaderSize);
        const QByteArray oVarDigest = m_poFile->read(m_i32DigestSize);
        if (oVar.size() != m_i32VarHeaderSize || oVarDigest.size() != m_i32DigestSize)
            return READ_ERROR;
        if (m_oHmac.calculate(oVar) != oVarDigest)
            return VAR_HEADER_INVALID;
        m_oVarHeader = oVar;
    }
    return OK;
}

CProtectedFile::EResult CProtectedFile::locateLastBlock(EOpenMode a_eMode)
{
    const qint64 i64Size = m_poFile->size();
    if (i64Size < m_i32FirstBlockOffset)
        return INVALID_FILE_SIZE;
    const qint64 i64Tail = (i64Size - m_i32FirstBlockOffset) % m_i32BlockSize;
    qint64 i64End = i64Size - i64Tail;
    // Record counts and block indexes are 32-bit.
    if ((i64End - m_i32FirstBlockOffset) / m_i32BlockSize * m_i32RecordsPerBlock > INT_MAX)
        return INVALID_FILE_SIZE;
    if (i64Tail != 0) {
        if (a_eMode == EOpenMode::READ_WRITE)
            return INVALID_FILE_SIZE;
        if (a_eMode == EOpenMode::READ_WRITE_REPAIR && !m_poFile->resize(i64End))
            return RESIZE_FAILED;
    }
    while (i64End != m_i32FirstBlockOffset) {
        const int iIndex = int((i64End - m_i32FirstBlockOffset) / m_i32BlockSize - 1);
        QByteArray oPayload;
        const EResult eResult = readBlock(iIndex, oPayload);
        if (eResult == OK) {
            m_oBlock = oPayload;
            m_i32BlockIndex = iIndex;
            m_bPending = false;
            m_i32NumberOfRecords = iIndex * m_i32RecordsPerBlock + quint8(oPayload.at(0));
            return OK;
        }
        if (a_eMode == EOpenMode::READ_WRITE)
            return eResult;
        if (a_eMode == EOpenMode::READ_WRITE_REPAIR && !m_poFile->resize(i64End - m_i32BlockSize))
            return RESIZE_FAILED;
        i64End -= m_i32BlockSize;
    }
    // The fresh block is made when the first record comes, so a header claiming huge blocks costs nothing here.
    m_oBlock.clear();
    m_i32BlockIndex = 0;
    m_bPending = false;
    m_i32NumberOfRecords = 0;
    return OK;
}

CProtectedFile::EResult CProtectedFile::readBlock(int a_iIndex, QByteArray& a_roPayload)
{
    if (!m_poFile->seek(m_i32FirstBlockOffset + qint64(a_iIndex) * m_i32BlockSize))
        return SEEK_ERROR;
    const QByteArray oPayload = m_poFile->read(m_i32PayloadSize);
    const QByteArray oDigest = m_poFile->read(m_i32DigestSize);
    if (oPayload.size() != m_i32PayloadSize || oDigest.size() != m_i32DigestSize)
        return READ_ERROR;
    if (blockDigest(a_iIndex, oPayload) != oDigest || quint8(oPayload.at(0)) > m_i32RecordsPerBlock)
        return BLOCK_INVALID;
    a_roPayload = oPayload;
    return OK;
}

CProtectedFile::EResult CProtectedFile::writeBlock(int a_iIndex, const QByteArray& a_oPayload)
{
    if (!m_poFile->seek(m_i32FirstBlockOffset + qint64(a_iIndex) * m_i32BlockSize))
        return SEEK_ERROR;
    const QByteArray oBlock = a_oPayload + blockDigest(a_iIndex, a_oPayload);
    if (m_poFile->write(oBlock) != oBlock.size() || !m_poFile->flush())
        return WRITE_ERROR;
    return OK;
}

CProtectedFile::EResult CProtectedFile::writePendingBlock()
{
    const EResult eResult = writeBlock(m_i32BlockIndex, m_oBlock);
    if (eResult == OK)
        m_bPending = false;
    return eResult;
}

CProtectedFile::EResult CProtectedFile::appendRecord(const QByteArray& a_oRecord)
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    if (m_bReadOnly)
        return READ_ONLY;
    if (a_oRecord.size() != m_i32RecordSize)
        return WRONG_RECORD_SIZE;
    if (m_i32NumberOfRecords == INT_MAX)
        return TOO_MANY_RECORDS;
    if (m_oBlock.isEmpty())
        m_oBlock = QByteArray(m_i32PayloadSize, '\0');
    if (quint8(m_oBlock.at(0)) == m_i32RecordsPerBlock) {
        if (m_bPending) {
            const EResult eResult = writePendingBlock();
            if (eResult != OK)
                return eResult;
        }
        ++m_i32BlockIndex;
        m_oBlock = QByteArray(m_i32PayloadSize, '\0');
    }
    QByteArray oPayload = m_oBlock;
    const int iCount = quint8(oPayload.at(0));
    memcpy(oPayload.data() + 1 + iCount * m_i32RecordSize, a_oRecord.constData(), size_t(m_i32RecordSize));
    oPayload[0] = char(iCount + 1);
    if (m_bWriteCaching) {
        m_oBlock = oPayload;
        m_bPending = true;
        ++m_i32NumberOfRecords;
        if (iCount + 1 == m_i32RecordsPerBlock)
            return writePendingBlock();
        return OK;
    }
    const EResult eResult = writeBlock(m_i32BlockIndex, oPayload);
    if (eResult != OK)
        return eResult;
    m_oBlock = oPayload;
    m_bPending = false;
    ++m_i32NumberOfRecords;
    return OK;
}

CProtectedFile::EResult CProtectedFile::readRecord(int a_iIndex, QByteArray& a_roRecord)
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    if (a_iIndex < 0 || a_iIndex >= m_i32NumberOfRecords)
        return INVALID_RECORD_INDEX;
    const int iBlock = a_iIndex / m_i32RecordsPerBlock;
    const int iOffset = 1 + (a_iIndex % m_i32RecordsPerBlock) * m_i32RecordSize;
    if (iBlock == m_i32BlockIndex) {
        a_roRecord = m_oBlock.mid(iOffset, m_i32RecordSize);
        return OK;
    }
    QByteArray oPayload;
    const EResult eResult = readBlock(iBlock, oPayload);
    if (eResult != OK)
        return eResult;
    a_roRecord = oPayload.mid(iOffset, m_i32RecordSize);
    return OK;
}

CProtectedFile::EResult CProtectedFile::flush()
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    if (!m_bPending || isSaveFile())
        return OK;
    return writePendingBlock();
}

CProtectedFile::EResult CProtectedFile::close()
{
    if (!m_poFile)
        return OK;
    EResult eResult = OK;
    if (!m_bReadOnly) {
        if (QSaveFile* poSave = qobject_cast<QSaveFile*>(m_poFile)) {
            // A save file's last block goes in before the commit, so no record is lost with it.
            if (m_bPending)
                eResult = writePendingBlock();
            if (!poSave->commit())
                eResult = ERROR;
        } else {
            eResult = flush();
        }
    }
    forget();
    return eResult;
}

CProtectedFile::EResult CProtectedFile::setVarHeader(const QByteArray& a_oVarHeader)
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    if (m_bReadOnly)
        return READ_ONLY;
    if (a_oVarHeader.size() != m_i32VarHeaderSize)
        return WRONG_VAR_HEADER_SIZE;
    if (m_i32VarHeaderSize == 0)
        return OK;
    if (!m_poFile->seek(m_i32VarHeaderOffset))
        return SEEK_ERROR;
    const QByteArray oData = a_oVarHeader + m_oHmac.calculate(a_oVarHeader);
    if (m_poFile->write(oData) != oData.size() || !m_poFile->flush())
        return WRITE_ERROR;
    m_oVarHeader = a_oVarHeader;
    return OK;
}

CProtectedFile::EResult CProtectedFile::cancelWriting()
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    QSaveFile* poSave = qobject_cast<QSaveFile*>(m_poFile);
    if (!poSave)
        return ERROR;
    poSave->cancelWriting();
    return OK;
}

CProtectedFile::EResult CProtectedFile::setWriteCaching(bool a_bOn)
{
    EResult eResult = OK;
    if (m_bWriteCaching && m_poFile)
        eResult = flush();
    m_bWriteCaching = a_bOn;
    return eResult;
}

QString CProtectedFile::toString(EResult a_eResult)
{
    const int iCode = int(a_eResult);
    if (iCode >= 0 && iCode < g_iNAME_COUNT)
        return QString::fromLatin1(g_apcNAMES[iCode]);
    return QString::number(iCode);
}

QDebug operator<<(QDebug a_oDebug, CProtectedFile::EResult a_eResult)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.noquote() << CProtectedFile::toString(a_eResult);
    return a_oDebug;
}

} // namespace NCommon
