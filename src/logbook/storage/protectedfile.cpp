/*
 * Keeps fixed-size records in blocks, each sealed with an HMAC, behind a plain layout header and
 * one or two sealed headers. create() or open() sets the layout; appendRecord() then fills the
 * last block in memory and writes it out. An in-place file changes in batches: the first block
 * write saves the old end of the file in a journal, commit() syncs the data and removes the
 * journal, and open() takes back a batch whose journal is still there. A save file needs no
 * journal, since its target is replaced in close().
 */
#include "protectedfile.h"

#include "platform/durablefile.h"
#include "platform/medium.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NCommon {

// All five bytes, the closing zero included, are written and compared. Bytes 5 to 7 of the header
// stay zero, because the layout fields start at 8.
const char CProtectedFile::m_acFILE_ID[5] = {'V', 'P', 'F', '0', '\0'};

namespace {
// toString() indexes this table with the numeric value of EResult, so the order here must follow
// the enum and a new code needs its name at the same position.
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
                                  "INVALID_RECORD_INDEX",
                                  "COPY_FAILED"};
constexpr int g_iNAME_COUNT = int(sizeof(g_apcNAMES) / sizeof(g_apcNAMES[0]));

qint32 getLe32(const QByteArray& a_roData, int a_iOffset)
{
    return qFromLittleEndian<qint32>(a_roData.constData() + a_iOffset);
}

QByteArray le32(qint32 a_i32Value)
{
    char acData[4];
    qToLittleEndian<qint32>(a_i32Value, acData);
    return QByteArray(acData, 4);
}

QByteArray le64(qint64 a_i64Value)
{
    QByteArray oData(8, '\0');
    qToLittleEndian<qint64>(a_i64Value, oData.data());
    return oData;
}

// Starts every journal. readJournal() takes a file without these four bytes for an incomplete
// journal, not for an error.
const char g_acJOURNAL_ID[4] = {'V', 'P', 'F', 'J'};
// Identifier, old size, offset and length of the kept region.
constexpr int g_iJOURNAL_HEAD = 4 + 8 + 8 + 4;

// Shared by all objects of the class. While it is empty, writeAll() uses writeDirect(). It sees
// only the journal and the blocks written in place; save files and the headers are written through
// Qt.
CProtectedFile::TWriteSeam g_oWriteSeam;

// Writes by position and leaves the file offset alone, so Qt's own seek and read calls are not
// disturbed. A short write continues where it stopped: 433 bytes of which 400 went through leave a
// second call for 33 at offset + 400.
qint64 writeDirect(int a_iFd, const char* a_pcData, qint64 a_iSize, qint64 a_iOffset)
{
    qint64 iDone = 0;
    while (iDone < a_iSize) {
        const ssize_t iWritten = ::pwrite(a_iFd, a_pcData + iDone, size_t(a_iSize - iDone), off_t(a_iOffset + iDone));
        if (iWritten < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise a device that takes nothing would keep the loop
        // running forever.
        if (iWritten <= 0)
            return -1;
        iDone += iWritten;
    }
    return iDone;
}

// The caller sets errno to 0 first. A failure that gives no reason of its own then becomes EIO,
// while an errno left over from an earlier call would be reported as the cause.
bool writeAll(int a_iFd, const QByteArray& a_oData, qint64 a_iOffset)
{
    const qint64 iSize = a_oData.size();
    const qint64 iWritten = g_oWriteSeam ? g_oWriteSeam(a_iFd, a_oData.constData(), iSize, a_iOffset)
                                         : writeDirect(a_iFd, a_oData.constData(), iSize, a_iOffset);
    if (iWritten != iSize && errno == 0)
        errno = EIO;
    return iWritten == iSize;
}

// The first free name of the row "<name>.bad", "<name>.bad.1", ...
QString freeAsideName(const QString& a_oPath)
{
    for (int iNumber = 0; iNumber < 100000; ++iNumber) {
        const QString oName = a_oPath + QStringLiteral(".bad")
                            + (iNumber == 0 ? QString() : QLatin1Char('.') + QString::number(iNumber));
        struct stat oStat {};
        // lstat() also sees a dangling link as a taken name. Only ENOENT proves that a name is
        // free; after any other error, such as a directory that may not be searched, the next
        // number is tried.
        if (::lstat(QFile::encodeName(oName).constData(), &oStat) != 0 && errno == ENOENT)
            return oName;
    }
    // The empty string tells keepCopy() that no name was free, and the repair stops before
    // anything is cut.
    return QString();
}
} // namespace

void CProtectedFile::setWriteSeam(TWriteSeam a_oSeam)
{
    g_oWriteSeam = std::move(a_oSeam);
}

CProtectedFile::CProtectedFile(const CHmac& a_oHmac) : m_oHmac(a_oHmac), m_i32DigestSize(a_oHmac.getDigestSize())
{
}

// Closing commits: a cached block is written, and a save file replaces its target. Whoever wants
// to drop a save file must call cancelWriting() before the object goes away, and whoever needs the
// result must call close() directly.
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

// m_oPath outlives forget(), so the file pointer decides whether there is a name to give.
QString CProtectedFile::getFileName() const
{
    return m_poFile ? m_oPath : QString();
}

// Drops the file without flushing or committing, so a journal on disk stays for the next open().
// m_oOpenProblem, m_oRepair and the write caching switch are left alone on purpose of use: the
// first two are read after a failed open(), the last holds for the next file.
void CProtectedFile::forget()
{
    delete m_poFile;
    m_poFile = nullptr;
    m_bJournalled = m_bDirty = m_bFailed = false;
    m_oOverlay = TJournal();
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

// Ties a block to its place and its file: the const header's digest and the block index go into
// the HMAC beside the payload. A valid block copied to another index, or into a file with another
// const header, fails the check. m_oConstDigest must therefore be set before the first block is
// read or written.
QByteArray CProtectedFile::blockDigest(int a_iIndex, const QByteArray& a_oPayload) const
{
    return m_oHmac.calculate(m_oConstDigest + le32(a_iIndex) + a_oPayload);
}

CProtectedFile::EResult CProtectedFile::create(const QString& a_oPath, const QByteArray& a_oConstHeader,
                                               const QByteArray& a_oVarHeader, int a_iRecordSize,
                                               int a_iRecordsPerBlock, ECreateMode a_eMode)
{
    // Must come before the layout is set, as it ends in forget(), which zeroes those fields.
    close();
    if (a_oConstHeader.size() < 1)
        return INVALID_CONST_HEADER_SIZE;
    if (a_iRecordSize < 1)
        return INVALID_RECORD_SIZE;
    // A block stores its record count in one byte, which limits a block to 255 records.
    if (a_iRecordsPerBlock < 1 || a_iRecordsPerBlock > 255)
        return INVALID_RECORDS_PER_BLOCK;
    // An algorithm without digest would protect nothing and give a file that never opens again.
    if (!m_oHmac.isUsable())
        return ERROR;
    // Worked out in 64 bits, so that the sum can be checked before it is narrowed to int. With
    // records of 100 bytes, 4 per block and a 32-byte digest, the payload is 1 + 400 = 401 bytes
    // and the block 433.
    const qint64 i64Payload = 1 + qint64(a_iRecordSize) * a_iRecordsPerBlock;
    // With a const header of 20 bytes, a var header of 16 and a 32-byte digest the first block
    // starts at 64 + 52 + 48 = 164. An empty var header takes no room at all, not even for a
    // digest.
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

    // A save file collects everything in a temporary file, and the one at the path stays as it is
    // until close(). The modes below work on the file at the path itself, and only NEW_FILE
    // refuses one that exists.
    if (a_eMode == SAVE_FILE) {
        QSaveFile* poSave = new QSaveFile(a_oPath);
        m_poFile = poSave;
        if (!NPlatform::CDurableFile::openNew(*poSave, QIODevice::WriteOnly | QIODevice::Truncate)) {
            forget();
            return FILE_OPEN_FAILED;
        }
    } else {
        if (a_eMode == NEW_FILE && QFile::exists(a_oPath)) {
            forget();
            return CREATE_FAILED_FILE_EXISTS;
        }
        m_poFile = new QFile(a_oPath);
        // Unbuffered: blocks are written beside Qt by position, so no stale buffer may be read back.
        if (!NPlatform::CDurableFile::openNew(*m_poFile,
                                              QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
            forget();
            return FILE_OPEN_FAILED;
        }
    }
    m_bReadOnly = false;
    m_oPath = a_oPath;
    // Taken while the file has just been opened, as inPlace() later compares the medium at the
    // path with this one.
    m_oMedium.take(a_oPath);

    // Filled as plain bytes: the compiler cannot see the size behind a QByteArray's data() and warns on it.
    std::array<char, m_iFILE_HEADER_SIZE> acHeader{};
    memcpy(acHeader.data(), m_acFILE_ID, sizeof(m_acFILE_ID));
    const qint32 ai32Fields[] = {m_i32ConstHeaderSize,   m_i32VarHeaderSize,   m_i32RecordSize,
                                 m_i32RecordsPerBlock,   m_i32ConstHeaderOffset, m_i32VarHeaderOffset,
                                 m_i32FirstBlockOffset,  m_i32BlockSize,       m_i32PayloadSize};
    // The nine fields fill bytes 8 to 43 in the order in which readFileHeaders() reads them back.
    // The bytes from there to 61 stay zero but are covered by the checksum in the last two.
    int iOffset = 8;
    for (qint32 i32Field : ai32Fields) {
        qToLittleEndian<qint32>(i32Field, acHeader.data() + iOffset);
        iOffset += 4;
    }
    qToLittleEndian<quint16>(qChecksum(acHeader.data(), 62), acHeader.data() + 62);
    const QByteArray oHeader(acHeader.data(), int(acHeader.size()));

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
    // Makes commit() sync the headers even when no record follows.
    m_bDirty = true;
    // A file with headers only ends exactly at the first block, so this sets up the empty state,
    // with block 0 and no records, by the same path open() uses.
    const EResult eResult = locateLastBlock(EOpenMode::READ_WRITE);
    if (eResult != OK) {
        if (QSaveFile* poSave = qobject_cast<QSaveFile*>(m_poFile))
            poSave->cancelWriting();
        close();
    }
    return eResult;
}

// The order is fixed: the journal goes back first, because the headers and the last block can be
// judged only on the file as it was before the unfinished batch. Block access needs the layout
// that readFileHeaders() sets.
CProtectedFile::EResult CProtectedFile::open(const QString& a_oPath, EOpenMode a_eMode, qint64 a_iCap)
{
    close();
    m_oOpenProblem.clear();
    // Reset here and not in forget(), so that the caller can still see what was rolled back or cut
    // when a later step of the same open fails.
    m_oRepair = TRepair();
    if (!m_oHmac.isUsable())
        return ERROR;
    QFile* poFile = new QFile;
    m_poFile = poFile;
    m_bReadOnly = a_eMode == EOpenMode::READ_ONLY;
    // Cleared so that a read error is not explained with the errno of some earlier call, and saved
    // right after the open, before other calls can change it.
    errno = 0;
    const NPlatform::CStoredFile::EResult eOpened = NPlatform::CStoredFile::open(
        a_oPath, *poFile, a_iCap,
        (m_bReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered);
    const int iErrno = errno;
    if (eOpened != NPlatform::CStoredFile::Ok) {
        m_oOpenProblem = NPlatform::CStoredFile::describe(eOpened, a_iCap);
        if (eOpened == NPlatform::CStoredFile::ReadError && iErrno != 0)
            m_oOpenProblem += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(iErrno));
        forget();
        return FILE_OPEN_FAILED;
    }
    // The path and the medium must be known before rollBack(), since its writes go through
    // writeAt(), which checks both.
    m_oPath = a_oPath;
    m_oMedium.take(a_oPath);
    EResult eResult = rollBack();
    if (eResult == OK)
        eResult = readFileHeaders();
    if (eResult == OK)
        eResult = locateLastBlock(a_eMode);
    if (eResult != OK)
        forget();
    return eResult;
}

// Gives three answers: a result other than Ok when the journal could not be read, Ok with m_bValid
// unset when its content is cut or does not verify, and Ok with m_bValid set when it can be used.
// rollBack() treats each differently.
NPlatform::CStoredFile::EResult CProtectedFile::readJournal(TJournal& a_roJournal) const
{
    a_roJournal = TJournal();
    QByteArray oJournal;
    // A journal holds one block at most; anything larger is not one.
    const NPlatform::CStoredFile::EResult eRead =
        NPlatform::CStoredFile::read(journalPath(), oJournal, g_iJOURNAL_HEAD + 16 * 1024 * 1024);
    if (eRead != NPlatform::CStoredFile::Ok)
        return eRead;
    if (oJournal.size() < g_iJOURNAL_HEAD + m_i32DigestSize
        || memcmp(oJournal.constData(), g_acJOURNAL_ID, sizeof(g_acJOURNAL_ID)) != 0)
        return NPlatform::CStoredFile::Ok;
    const qint64 i64OldSize = qFromLittleEndian<qint64>(oJournal.constData() + 4);
    const qint64 i64Offset = qFromLittleEndian<qint64>(oJournal.constData() + 12);
    const qint64 i64Length = qFromLittleEndian<qint32>(oJournal.constData() + 20);
    const qint64 i64Body = g_iJOURNAL_HEAD + i64Length;
    // Only the block area is ever kept; the headers are written once, when the file is made.
    if (i64OldSize >= m_iFILE_HEADER_SIZE && i64Offset >= m_iFILE_HEADER_SIZE && i64Length >= 0
        && i64Offset + i64Length <= i64OldSize && oJournal.size() == i64Body + m_i32DigestSize
        && m_oHmac.calculate(oJournal.left(int(i64Body))) == oJournal.mid(int(i64Body))) {
        a_roJournal.m_bValid = true;
        a_roJournal.m_iOldSize = i64OldSize;
        a_roJournal.m_iOffset = i64Offset;
        a_roJournal.m_oRegion = oJournal.mid(g_iJOURNAL_HEAD, int(i64Length));
    }
    return NPlatform::CStoredFile::Ok;
}

// With a journal overlaid, the bytes an unfinished batch added behind the old end do not count.
qint64 CProtectedFile::fileSize() const
{
    return m_oOverlay.m_bValid ? m_oOverlay.m_iOldSize : m_poFile->size();
}

QByteArray CProtectedFile::readAt(qint64 a_iOffset, int a_iLength)
{
    // A reader beside a batch that was cut off sees the file as the writer's next open will make it.
    const TJournal& o = m_oOverlay;
    // The kept region is one whole block or nothing, so a block read either lies fully inside it
    // or is taken from the file.
    if (o.m_bValid && a_iOffset >= o.m_iOffset && a_iOffset + a_iLength <= o.m_iOffset + o.m_oRegion.size())
        return o.m_oRegion.mid(int(a_iOffset - o.m_iOffset), a_iLength);
    if (o.m_bValid && a_iOffset + a_iLength > o.m_iOldSize)
        return QByteArray();
    if (!m_poFile->seek(a_iOffset))
        return QByteArray();
    return m_poFile->read(a_iLength);
}

// Can be repeated: the journal is removed only after the restored file was synced, so a roll back
// that is itself cut off simply runs again at the next open with the same bytes.
CProtectedFile::EResult CProtectedFile::rollBack()
{
    TJournal oJournal;
    const NPlatform::CStoredFile::EResult eRead = readJournal(oJournal);
    if (eRead == NPlatform::CStoredFile::Missing)
        return OK;
    // Writes never shrink the file: one shorter than the journal's old size is not the file it was made for.
    const bool bStale = oJournal.m_bValid && m_poFile->size() < oJournal.m_iOldSize;
    // A reader changes nothing on disk. It keeps the journal in memory, and fileSize() and
    // readAt() show the old state through it; an invalid journal leaves the overlay without
    // effect.
    if (m_bReadOnly) {
        if (!bStale)
            m_oOverlay = oJournal;
        return OK;
    }
    if (bStale) {
        qWarning() << "CProtectedFile" << "journal of another file set aside" << journalPath();
        return NPlatform::CStoredFile::setAside(journalPath()) ? OK : FILE_OPEN_FAILED;
    }
    const QByteArray oJournalName = QFile::encodeName(journalPath());
    const bool bValid = oJournal.m_bValid;
    if (bValid) {
        const qint64 i64OldSize = oJournal.m_iOldSize;
        // The batch after the journal never reached its commit: the file goes back to how it was before it.
        const bool bRestored = (oJournal.m_oRegion.isEmpty() || writeAt(oJournal.m_iOffset, oJournal.m_oRegion))
                               && (m_poFile->size() <= i64OldSize || m_poFile->resize(i64OldSize))
                               && ::fsync(m_poFile->handle()) == 0;
        if (!bRestored)
            return WRITE_ERROR;
        m_oRepair.m_bRolledBack = true;
        qInfo() << "CProtectedFile" << "unfinished batch taken back" << m_oPath << i64OldSize;
    } else if (eRead == NPlatform::CStoredFile::Ok) {
        // A journal cut while it was written: the file itself was not touched yet.
        qInfo() << "CProtectedFile" << "incomplete journal dropped" << journalPath();
    } else {
        // Something else in the journal's place: kept aside, the file has no journal to go back to.
        qWarning() << "CProtectedFile" << journalPath() << NPlatform::CStoredFile::describe(eRead);
        return NPlatform::CStoredFile::setAside(journalPath()) ? OK : FILE_OPEN_FAILED;
    }
    // ENOENT is no failure, as the journal is gone either way. The directory is synced afterwards
    // so that the removal lasts too.
    if (::unlink(oJournalName.constData()) != 0 && errno != ENOENT)
        return WRITE_ERROR;
    NPlatform::CDurableFile::syncDirectory(QFileInfo(m_oPath).absolutePath());
    return OK;
}

bool CProtectedFile::inPlace() const
{
    // Never into another card put in place of the one the file was opened on, nor beside a file that took its
    // place at the path: whatever the card's serial says, the path must still lead to the file opened.
    struct stat oOpened {};
    struct stat oAtPath {};
    if (m_oMedium.check(m_oPath) == NPlatform::CHeldMedium::eOther
        || (::fstat(m_poFile->handle(), &oOpened) == 0
            && (::stat(QFile::encodeName(m_oPath).constData(), &oAtPath) != 0 || oAtPath.st_dev != oOpened.st_dev
                || oAtPath.st_ino != oOpened.st_ino))) {
        // Gives callers that look at errno a reason, as neither check has to set one.
        errno = ENXIO;
        return false;
    }
    return true;
}

// Each in-place block write and the roll back pass through here, so the medium and the path are
// checked anew before every single write and not just at open.
bool CProtectedFile::writeAt(qint64 a_iOffset, const QByteArray& a_oData)
{
    if (const int iFault = NPlatform::CMediumFaults::check(m_oPath)) {
        errno = iFault;
        return false;
    }
    if (!inPlace())
        return false;
    // writeAll() relies on this to tell a failure without a reason from one with its own errno.
    errno = 0;
    return writeAll(m_poFile->handle(), a_oData, a_iOffset);
}

// Runs before the first block write of a batch; the rest of the batch needs no second journal.
// Blocks are written only forwards, so later writes hit either the block kept here or bytes behind
// the old size, which the roll back cuts off.
CProtectedFile::EResult CProtectedFile::journal(qint64 a_iOffset)
{
    if (m_bJournalled || isSaveFile())
        return OK;
    // The journal is made by path: on a card put in place of the file's it would be another file's journal.
    if (!inPlace())
        return WRITE_ERROR;
    const qint64 i64Size = m_poFile->size();
    // Only the last block is ever written over; a write behind the end needs no more than the old size.
    QByteArray oRegion;
    // Writing over block 1 at offset 597 of a 1030-byte file with 433-byte blocks keeps the bytes
    // from 597 to 1030. Appending block 2 at 1030 keeps an empty region, and the old size alone
    // takes it back.
    qint64 i64Offset = qMin(a_iOffset, i64Size);
    if (a_iOffset < i64Size) {
        if (!m_poFile->seek(a_iOffset))
            return SEEK_ERROR;
        oRegion = m_poFile->read(qMin<qint64>(m_i32BlockSize, i64Size - a_iOffset));
        if (oRegion.size() != qMin<qint64>(m_i32BlockSize, i64Size - a_iOffset))
            return READ_ERROR;
    }
    QByteArray oJournal = QByteArray(g_acJOURNAL_ID, sizeof(g_acJOURNAL_ID)) + le64(i64Size) + le64(i64Offset)
                        + le32(oRegion.size()) + oRegion;
    oJournal += m_oHmac.calculate(oJournal);
    const QString oPath = journalPath();
    const QByteArray oName = QFile::encodeName(oPath);
    QString oProblem;
    // O_TRUNC clears whatever is left at the name, and O_NOFOLLOW refuses a link there, so the
    // journal never ends up in a file elsewhere.
    const int iFd =
        NPlatform::CDurableFile::openToWrite(oPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, oProblem, 0600);
    if (iFd < 0)
        return WRITE_ERROR;
    errno = 0;
    // The journal's content and its directory entry must both be on disk before the first block
    // changes. Otherwise a power cut could leave a half-written block with nothing to restore it
    // from.
    bool bOk = writeAll(iFd, oJournal, 0) && ::fsync(iFd) == 0;
    // Saved because closing and unlinking may change errno before the caller sees it.
    const int iErrno = errno;
    ::close(iFd);
    bOk = bOk && NPlatform::CDurableFile::syncDirectory(QFileInfo(oPath).absolutePath());
    if (!bOk) {
        ::unlink(oName.constData());
        errno = iErrno;
        return WRITE_ERROR;
    }
    m_bJournalled = true;
    return OK;
}

// Makes the batch permanent. Removing the journal is the moment of commit, so the data must be
// synced before: in the other order a power cut could leave neither the new blocks nor the means
// to get the old ones back. A cached block is not included unless flush() ran first, as close()
// does.
CProtectedFile::EResult CProtectedFile::commit()
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    // A save file is committed by close() alone.
    if (m_bReadOnly || isSaveFile())
        return OK;
    if (m_bFailed)
        return WRITE_ERROR;
    if (!m_bDirty)
        return OK;
    if (::fsync(m_poFile->handle()) != 0) {
        // Final for this opening: after a failed fsync() the system may drop the unwritten pages
        // and report success on the next call, so a second try would prove nothing. The journal
        // stays and the next open() takes the batch back.
        m_bFailed = true;
        return WRITE_ERROR;
    }
    if (m_bJournalled) {
        // A journal at the path on another card is that card's file's.
        if (!inPlace()) {
            m_bFailed = true;
            return WRITE_ERROR;
        }
        if (::unlink(QFile::encodeName(journalPath()).constData()) != 0 && errno != ENOENT)
            return WRITE_ERROR;
        // Gone for good: a journal coming back after a power cut would take back a committed batch.
        NPlatform::CDurableFile::syncDirectory(QFileInfo(m_oPath).absolutePath());
        m_bJournalled = false;
    }
    m_bDirty = false;
    return OK;
}

// Reads the whole file into memory and puts it beside the original before locateLastBlock() cuts
// anything. Any failure here ends the open with the damaged file still at its full length.
CProtectedFile::EResult CProtectedFile::keepCopy(qint64 a_iSize)
{
    if (!m_poFile->seek(0))
        return SEEK_ERROR;
    const QByteArray oData = m_poFile->read(a_iSize);
    if (oData.size() != a_iSize)
        return READ_ERROR;
    const QString oCopy = freeAsideName(m_oPath);
    if (oCopy.isEmpty())
        return COPY_FAILED;
    // Written whole under a name of its own, then moved into the row without replacing any older copy.
    const QString oWork = m_oPath + QStringLiteral(".cut");
    if (!NPlatform::CDurableFile::write(oWork, oData))
        return COPY_FAILED;
    // RENAME_NOREPLACE refuses a name that was taken since freeAsideName() looked. File systems or
    // kernels without that flag answer EINVAL or ENOSYS, and just then a plain rename is used; any
    // other error is final.
    if (::renameat2(AT_FDCWD, QFile::encodeName(oWork).constData(), AT_FDCWD, QFile::encodeName(oCopy).constData(),
                    RENAME_NOREPLACE)
            != 0
        && ((errno != EINVAL && errno != ENOSYS)
            || ::rename(QFile::encodeName(oWork).constData(), QFile::encodeName(oCopy).constData()) != 0)) {
        ::unlink(QFile::encodeName(oWork).constData());
        return COPY_FAILED;
    }
    NPlatform::CDurableFile::syncDirectory(QFileInfo(m_oPath).absolutePath());
    m_oRepair.m_oCopy = oCopy;
    return OK;
}

// Takes the layout from the file, checks it and then verifies the sealed headers. Nothing from the
// file header reaches the members until all of its fields agree with each other.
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
    // Held in 64 bits so that the sums and the product in the check below cannot overflow on
    // extreme values.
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
    // Kept for blockDigest(), which needs it for every block.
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

// Finds the last block that verifies and makes it the current one. READ_WRITE refuses a file with
// any damage at its end, READ_ONLY passes over the damage in memory, and READ_WRITE_REPAIR copies
// the file and then cuts it. Blocks before the found one are not checked here; readRecord() does
// that when they are read.
CProtectedFile::EResult CProtectedFile::locateLastBlock(EOpenMode a_eMode)
{
    const qint64 i64Size = fileSize();
    if (i64Size < m_i32FirstBlockOffset)
        return INVALID_FILE_SIZE;
    // Bytes that do not fill a block. With the first block at 164 and blocks of 433, a file of
    // 1100 bytes has a tail of 936 % 433 = 70, so the whole blocks end at 1030 and the last index
    // is 866 / 433 - 1 = 1.
    const qint64 i64Tail = (i64Size - m_i32FirstBlockOffset) % m_i32BlockSize;
    qint64 i64End = i64Size - i64Tail;
    // Record counts and block indexes are 32-bit.
    if ((i64End - m_i32FirstBlockOffset) / m_i32BlockSize * m_i32RecordsPerBlock > INT_MAX)
        return INVALID_FILE_SIZE;
    if (i64Tail != 0 && a_eMode == EOpenMode::READ_WRITE)
        return INVALID_FILE_SIZE;
    // The end of the valid blocks; the damage behind it is cut only after the whole file was copied aside.
    QByteArray oLast;
    while (i64End != m_i32FirstBlockOffset) {
        const int iIndex = int((i64End - m_i32FirstBlockOffset) / m_i32BlockSize - 1);
        const EResult eResult = readBlock(iIndex, oLast);
        if (eResult == OK)
            break;
        oLast.clear();
        if (a_eMode == EOpenMode::READ_WRITE)
            return eResult;
        i64End -= m_i32BlockSize;
    }
    // Covers a partial tail as well as whole blocks that failed, since both leave the valid end
    // below the size.
    if (a_eMode == EOpenMode::READ_WRITE_REPAIR && i64End != i64Size) {
        const EResult eCopy = keepCopy(i64Size);
        if (eCopy != OK)
            return eCopy;
        if (!m_poFile->resize(i64End) || ::fsync(m_poFile->handle()) != 0)
            return RESIZE_FAILED;
        m_oRepair.m_iCutBytes = i64Size - i64End;
        m_oRepair.m_iCutFrom = i64End;
    }
    if (!oLast.isEmpty()) {
        const int iIndex = int((i64End - m_i32FirstBlockOffset) / m_i32BlockSize - 1);
        m_oBlock = oLast;
        m_i32BlockIndex = iIndex;
        m_bPending = false;
        // Blocks before the last are full, because appendRecord() starts a new one only then.
        // Block 1 with 3 records, at 4 per block, gives 1 * 4 + 3 = 7.
        m_i32NumberOfRecords = iIndex * m_i32RecordsPerBlock + quint8(oLast.at(0));
        return OK;
    }
    // The fresh block is made when the first record comes, so a header claiming huge blocks costs nothing here.
    m_oBlock.clear();
    m_i32BlockIndex = 0;
    m_bPending = false;
    m_i32NumberOfRecords = 0;
    return OK;
}

// The output is assigned only after every check, so a failed read leaves the caller's payload as
// it was. A short read shows up as a missing digest.
CProtectedFile::EResult CProtectedFile::readBlock(int a_iIndex, QByteArray& a_roPayload)
{
    const QByteArray oBlock = readAt(m_i32FirstBlockOffset + qint64(a_iIndex) * m_i32BlockSize, m_i32BlockSize);
    const QByteArray oPayload = oBlock.left(m_i32PayloadSize);
    const QByteArray oDigest = oBlock.mid(m_i32PayloadSize);
    if (oPayload.size() != m_i32PayloadSize || oDigest.size() != m_i32DigestSize)
        return READ_ERROR;
    // The count byte is checked as well, since readRecord() and appendRecord() work out offsets
    // from it.
    if (blockDigest(a_iIndex, oPayload) != oDigest || quint8(oPayload.at(0)) > m_i32RecordsPerBlock)
        return BLOCK_INVALID;
    a_roPayload = oPayload;
    return OK;
}

// Rewrites the whole block even for one new record, because the digest covers the entire payload.
CProtectedFile::EResult CProtectedFile::writeBlock(int a_iIndex, const QByteArray& a_oPayload)
{
    const qint64 i64Offset = m_i32FirstBlockOffset + qint64(a_iIndex) * m_i32BlockSize;
    const QByteArray oBlock = a_oPayload + blockDigest(a_iIndex, a_oPayload);
    if (isSaveFile()) {
        if (!m_poFile->seek(i64Offset))
            return SEEK_ERROR;
        if (m_poFile->write(oBlock) != oBlock.size() || !m_poFile->flush())
            return WRITE_ERROR;
        return OK;
    }
    if (m_bFailed)
        return WRITE_ERROR;
    // The journal must be complete on disk before the block is touched. If it fails, the file is
    // unchanged and m_bFailed stays unset, so a later call may try again.
    const EResult eJournal = journal(i64Offset);
    if (eJournal != OK)
        return eJournal;
    m_bDirty = true;
    if (!writeAt(i64Offset, oBlock)) {
        // Maybe torn: the batch is left to the journal and taken back at the next open.
        m_bFailed = true;
        return WRITE_ERROR;
    }
    return OK;
}

CProtectedFile::EResult CProtectedFile::writePendingBlock()
{
    // On failure the block stays pending and its records stay readable from memory.
    const EResult eResult = writeBlock(m_i32BlockIndex, m_oBlock);
    if (eResult == OK)
        m_bPending = false;
    return eResult;
}

// Adds the record to a copy of the current block. Without caching, the copy replaces the block
// only after it was written, so a failed write leaves the record count as it was. With caching,
// the record counts at once and the block goes out when it is full or on flush() or close().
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
        // A full block is normally written as soon as its last record comes. It is still pending
        // here only if that write failed, and it must go out before the index moves on, or its
        // records would be lost.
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
    // Byte 0 holds the count and the records follow it. With 2 records of 100 bytes in the block
    // the third goes to 1 + 2 * 100 = 201.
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
    // The current block is served from memory, which also makes cached records readable before
    // they are written. Any other block is read and verified anew at each call. With 4 records of
    // 100 bytes per block, index 6 means block 1, offset 1 + 2 * 100 = 201.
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

// Hands the cached block to the system but does not sync it, and the journal stays until commit().
// A save file keeps its block in memory until close() writes it.
CProtectedFile::EResult CProtectedFile::flush()
{
    if (!m_poFile)
        return FILE_NOT_OPEN;
    if (!m_bPending || isSaveFile())
        return OK;
    return writePendingBlock();
}

// Ends in forget() whatever happened, so the object can be used again even after an error. When
// the flush of an in-place file fails, the commit is left out and an existing journal takes the
// batch back at the next open().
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
            if (eResult == OK)
                eResult = commit();
        }
    }
    forget();
    return eResult;
}

// The size is fixed, since the offset of the first block depends on it. Block digests do not
// include the var header, so it can change without rewriting any block.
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
    m_bDirty = true;
    if (m_poFile->write(oData) != oData.size() || !m_poFile->flush())
        return WRITE_ERROR;
    m_oVarHeader = a_oVarHeader;
    return OK;
}

// Only for save files. The object stays open; the later close() then leaves the target untouched
// and returns ERROR, because the commit of a cancelled save file fails.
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
    // Cached records go out before the mode changes. A save file's block is not written by
    // flush(); it stays in memory and goes out with the next append that writes it or with
    // close().
    if (m_bWriteCaching && m_poFile)
        eResult = flush();
    m_bWriteCaching = a_bOn;
    return eResult;
}

// A value outside the name table comes back as its plain number.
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
