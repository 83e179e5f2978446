/*
 * Keeps one numbered fragment as a protected file with a constant header, a variable header and at
 * most one record, a blob of entries laid end to end. A fragment is first created or opened, which
 * fills the headers, the blob and the offsets of its entries in memory; reading then works from
 * memory alone. Appending and completing build the new content beside the old, have writeFile
 * replace the whole file and take the content over only once that succeeded, so memory keeps
 * matching the last good write. Before a write, inPlace compares the file at the path with the
 * fragment held.
 */
#include "persistentlogfragment.h"

#include "protectedfile.h"

#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFileInfo>
#include <QtEndian>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace NCommon {
namespace NPersistentLog {

namespace {
// Neither reader checks bounds: the caller makes sure that the offset and the bytes after it lie
// inside the array.
quint32 le32u(const QByteArray& a_roData, int a_iOffset)
{
    return qFromLittleEndian<quint32>(a_roData.constData() + a_iOffset);
}

quint16 le16u(const QByteArray& a_roData, int a_iOffset)
{
    return qFromLittleEndian<quint16>(a_roData.constData() + a_iOffset);
}
} // namespace

CPersistentLogFragment::CPersistentLogFragment(std::uint32_t a_ui32DeviceSerialNumber,
                                               std::uint8_t a_ui8EngineInstance, const CHmac& a_oHmac,
                                               int a_iMaxFileSize, bool a_bCompress)
    : m_ui32DeviceSerialNumber(a_ui32DeviceSerialNumber),
      m_ui8EngineInstance(a_ui8EngineInstance),
      m_oHmac(a_oHmac),
      m_bCompress(a_bCompress)
{
    // Everything outside the blob: file header 64, const 20, var 16, record count 1 and three HMACs.
    const int iOverhead = 3 * a_oHmac.getDigestSize() + 101;
    // A negative size is a limit on entries: -100 allows 100 messages and sets no blob limit here.
    // Zero stands for 4096 and 1 to 255 are raised to 256. With the 28-byte digest of SHA-224 the
    // overhead is 3 * 28 + 101 = 185, so 4096 leaves 3911 bytes for the stored blob and 256 leaves
    // 71.
    if (a_iMaxFileSize < 0)
        m_iMaxNumberOfMessages = -a_iMaxFileSize;
    else if (a_iMaxFileSize == 0)
        m_iMaxStoredBlobSize = 4096 - iOverhead;
    else if (a_iMaxFileSize < 256)
        m_iMaxStoredBlobSize = 256 - iOverhead;
    else
        m_iMaxStoredBlobSize = a_iMaxFileSize - iOverhead;
    // Gives both headers their full size, since getters such as getFlags read fixed offsets
    // without asking whether a fragment is open.
    close();
}

// Fits a time into the unsigned 32 bits of the format, where 0 means no time. An invalid time and
// one at or before the epoch become 0, and one too late for the field is held at its highest value
// instead of wrapping round.
std::uint32_t CPersistentLogFragment::storedTime(const QDateTime& a_roTime)
{
    if (!a_roTime.isValid())
        return 0;
    const qint64 i64Seconds = a_roTime.toSecsSinceEpoch();
    if (i64Seconds <= 0)
        return 0;
    if (i64Seconds >= qint64(0xFFFFFFFFu))
        return 0xFFFFFFFFu;
    return std::uint32_t(i64Seconds);
}

// Drops the state in memory and writes nothing. The headers become zeros of full size, not empty
// arrays, so a closed fragment reports 0 messages and no flags.
void CPersistentLogFragment::close()
{
    m_bOpen = false;
    m_oPath.clear();
    m_oConstHeader = QByteArray(m_iCONST_HEADER_SIZE, '\0');
    m_oVarHeader = QByteArray(m_iVAR_HEADER_SIZE, '\0');
    m_oBlob.clear();
    m_oOffsets.clear();
}

std::uint16_t CPersistentLogFragment::getFlags() const
{
    return le16u(m_oVarHeader, 14);
}

// The count as the header states it, which may exceed the entries found in the blob; reading is
// bounded by entryCount instead.
int CPersistentLogFragment::getNumberOfMessages() const
{
    return le16u(m_oVarHeader, 12);
}

int CPersistentLogFragment::getFirstIndex() const
{
    return m_bOpen ? qFromLittleEndian<qint32>(m_oConstHeader.constData() + 12) : -1;
}

int CPersistentLogFragment::getNumber() const
{
    return m_bOpen ? le16u(m_oConstHeader, 16) : -1;
}

// The earliest time among the entries, not that of the first one appended: the two differ when the
// clock was set back. Invalid while closed or while no entry had a time.
QDateTime CPersistentLogFragment::getFirstTime() const
{
    const quint32 u32Time = le32u(m_oVarHeader, 0);
    return m_bOpen && u32Time ? QDateTime::fromSecsSinceEpoch(u32Time, Qt::LocalTime) : QDateTime();
}

QDateTime CPersistentLogFragment::getLastTime() const
{
    const quint32 u32Time = le32u(m_oVarHeader, 4);
    return m_bOpen && u32Time ? QDateTime::fromSecsSinceEpoch(u32Time, Qt::LocalTime) : QDateTime();
}

// The flag in the header decides, not m_bCompress, so a fragment opened from the medium keeps the
// form it was created with. Callers handle an empty blob themselves, because qCompress returns
// four bytes even for empty input.
QByteArray CPersistentLogFragment::storedBlob(const QByteArray& a_oBlob) const
{
    return (getFlags() & m_ui16FLAG_COMPRESSED) ? qCompress(a_oBlob) : a_oBlob;
}

// Decides whether a write may replace what stands at the path. A new file needs a free path; an
// update needs this fragment there, exactly as last written.
CPersistentLogFragment::EResult CPersistentLogFragment::inPlace(const QString& a_oPath, EReplaces a_eReplaces) const
{
    struct stat oStat {};
    // lstat looks at the name itself, so a symbolic link without a target also counts as something
    // in the way.
    if (::lstat(QFile::encodeName(a_oPath).constData(), &oStat) != 0) {
        const int iErrno = errno;
        // The folder gone with its card: the write fails on its own and waits for the card.
        if (iErrno != ENOENT || !QFileInfo(QFileInfo(a_oPath).absolutePath()).isDir())
            return OK;
        // A missing file is expected before a first write, but for an update it means that the
        // folder is not the one this fragment was written to.
        return a_eReplaces == EReplaces::eNothing ? OK : OTHER_FILE;
    }
    if (a_eReplaces == EReplaces::eNothing)
        return OTHER_FILE;
    // The file says whose it is: it opens with this log's key and holds this fragment as it was last written. A
    // header alone may match another log begun in the same second; the entries tell this fragment at another
    // stage (one holds the other's entries and more) from another log.
    CPersistentLogFragment oThere(m_ui32DeviceSerialNumber, m_ui8EngineInstance, m_oHmac, 0, m_bCompress);
    // A file that fails to open for whatever reason, damage included, counts as another's.
    if (oThere.open(a_oPath) != OK || oThere.m_oConstHeader != m_oConstHeader)
        return OTHER_FILE;
    if (oThere.m_oVarHeader == m_oVarHeader && oThere.m_oBlob == m_oBlob)
        return OK;
    // With entries A and B held, a file with A alone or with A, B and C is CHANGED_FILE, while one
    // with A and C is OTHER_FILE. An empty blob is the start of any other, and equal blobs with
    // different variable headers, such as a newly set completed flag, are CHANGED_FILE too.
    return oThere.m_oBlob.startsWith(m_oBlob) || m_oBlob.startsWith(oThere.m_oBlob) ? CHANGED_FILE : OTHER_FILE;
}

// Writes the complete fragment from its arguments and leaves the members alone except
// m_iLastErrno. Callers adopt the new headers and blob only after OK, so a failed write leaves
// them with the previous state.
CPersistentLogFragment::EResult CPersistentLogFragment::writeFile(const char* a_pcFunction, const QString& a_oPath,
                                                                  EReplaces a_eReplaces,
                                                                  const QByteArray& a_oConstHeader,
                                                                  const QByteArray& a_oVarHeader,
                                                                  const QByteArray& a_oStoredBlob) const
{
    const bool bTrailingBlank = strstr(a_pcFunction, "::create(") == nullptr;
    m_iLastErrno = NPlatform::CMediumFaults::check(a_oPath);
    if (m_iLastErrno != 0) {
        qDebug().noquote() << a_pcFunction << "Create file failed:" << a_oPath << std::strerror(m_iLastErrno);
        return ERROR;
    }
    // The save file replaces whatever stands at the path: a file that is not the one this fragment holds (another
    // card in place, whatever its serial says) is never written over.
    const EResult eInPlace = inPlace(a_oPath, a_eReplaces);
    if (eInPlace != OK) {
        qWarning().noquote() << a_pcFunction << "Not this fragment's file, left as it is:" << a_oPath << int(eInPlace);
        return eInPlace;
    }
    // Cleared so that a failure that sets no errno is not reported with one left over from the
    // checks above.
    errno = 0;
    CProtectedFile oFile(m_oHmac);
    CProtectedFile::EResult eResult =
        oFile.create(a_oPath, a_oConstHeader, a_oVarHeader, a_oStoredBlob.isEmpty() ? 1 : a_oStoredBlob.size(), 1,
                     CProtectedFile::SAVE_FILE);
    if (eResult != CProtectedFile::OK) {
        // Taken before the debug output, which may change errno itself.
        m_iLastErrno = errno;
        qDebug().noquote() << a_pcFunction << (bTrailingBlank ? "Create file failed: " : "Create file failed:")
                           << a_oPath << CProtectedFile::toString(eResult);
        return ERROR;
    }
    // An empty fragment gets no record at all, only the size of 1 passed to create above; open
    // relies on the message count of 0 to skip reading one.
    if (!a_oStoredBlob.isEmpty()) {
        eResult = oFile.appendRecord(a_oStoredBlob);
        if (eResult != CProtectedFile::OK) {
            m_iLastErrno = errno;
            qDebug().noquote() << a_pcFunction << "Append record failed:" << a_oPath
                               << CProtectedFile::toString(eResult);
            // Has to come before close, which would otherwise put the incomplete file in place of
            // the good one.
            oFile.cancelWriting();
            oFile.close();
            return ERROR;
        }
    }
    // Errors may show up only here, when the save file is finished, so the write counts as done
    // only after this result.
    eResult = oFile.close();
    if (eResult != CProtectedFile::OK) {
        m_iLastErrno = errno;
        qDebug().noquote() << a_pcFunction << "Close file failed:" << a_oPath << CProtectedFile::toString(eResult);
        return ERROR;
    }
    // The rename of the save file is only safe from a power cut once the folder is on the medium.
    NPlatform::CDurableFile::syncDirectory(QFileInfo(a_oPath).absolutePath());
    return OK;
}

// Closes whatever was held first, so after any failure, a bad argument included, the object holds
// no fragment. The number must fit its 16-bit field, hence the upper bound of 65535.
CPersistentLogFragment::EResult CPersistentLogFragment::create(const QString& a_oPath, int a_iNumber, int a_iFirstIndex)
{
    close();
    if (a_iNumber < 0 || a_iNumber > 65535 || a_iFirstIndex < 0)
        return INVALID_ARGUMENT;
    QByteArray oConst(m_iCONST_HEADER_SIZE, '\0');
    oConst[0] = char(m_ui8FILE_TYPE);
    oConst[1] = char(m_ui8VERSION);
    oConst[2] = char(m_ui8EngineInstance);
    // Little-endian fields follow the three single bytes: creation time at 4, serial number at 8,
    // first index at 12 and fragment number at 16. This header stays the same for the life of the
    // fragment, which lets inPlace compare it byte for byte.
    qToLittleEndian<quint32>(storedTime(NPlatform::currentClock().currentDateTime()), oConst.data() + 4);
    qToLittleEndian<quint32>(m_ui32DeviceSerialNumber, oConst.data() + 8);
    qToLittleEndian<qint32>(a_iFirstIndex, oConst.data() + 12);
    qToLittleEndian<quint16>(quint16(a_iNumber), oConst.data() + 16);
    QByteArray oVar(m_iVAR_HEADER_SIZE, '\0');
    // Times and count start at zero; from here on this flag governs how the blob is stored.
    qToLittleEndian<quint16>(m_bCompress ? m_ui16FLAG_COMPRESSED : 0, oVar.data() + 14);
    const EResult eWritten =
        writeFile("CPersistentLogFragment::EResult NCommon::NPersistentLog::CPersistentLogFragment::create(const "
                  "QString&, int, int)",
                  a_oPath, EReplaces::eNothing, oConst, oVar, QByteArray());
    if (eWritten != OK)
        return eWritten;
    m_oConstHeader = oConst;
    m_oVarHeader = oVar;
    m_oPath = a_oPath;
    m_bOpen = true;
    return OK;
}

// Checks everything into local variables first. On failure the members, apart from m_oOpenProblem,
// stay as they were, so a fragment held before is still held.
CPersistentLogFragment::EResult CPersistentLogFragment::open(const QString& a_oPath)
{
    const char* const pcFunction =
        "CPersistentLogFragment::EResult NCommon::NPersistentLog::CPersistentLogFragment::open(const QString&)";
    CProtectedFile oFile(m_oHmac);
    CProtectedFile::EResult eResult = oFile.open(a_oPath, CProtectedFile::EOpenMode::READ_ONLY);
    // Fetched before the result is tested, so that it is there for the caller after a failure as
    // well.
    m_oOpenProblem = oFile.openProblem();
    if (eResult != CProtectedFile::OK) {
        qDebug().noquote() << pcFunction << "Open file failed:" << a_oPath << CProtectedFile::toString(eResult);
        return OPEN_FAILED;
    }
    const QByteArray oConst = oFile.getConstHeader();
    if (oConst.size() != m_iCONST_HEADER_SIZE) {
        qDebug().noquote() << pcFunction << "Read const header failed:" << a_oPath
                           << CProtectedFile::toString(CProtectedFile::WRONG_CONST_HEADER_SIZE);
        return READ_FAILED;
    }
    if (quint8(oConst.at(0)) != m_ui8FILE_TYPE || quint8(oConst.at(1)) != m_ui8VERSION) {
        qDebug().noquote() << pcFunction << "Wrong file type:" << a_oPath << int(quint8(oConst.at(0)));
        return WRONG_FILE_TYPE;
    }
    // Tested before the engine instance: a file with both wrong is reported by its serial number.
    if (le32u(oConst, 8) != m_ui32DeviceSerialNumber) {
        qDebug().noquote() << pcFunction << "Wrong device serial number:" << a_oPath << le32u(oConst, 8);
        return WRONG_SERIAL_NUMBER;
    }
    if (quint8(oConst.at(2)) != m_ui8EngineInstance) {
        qDebug().noquote() << pcFunction << "Wrong engine instance:" << a_oPath << int(quint8(oConst.at(2)));
        return WRONG_ENGINE_INSTANCE;
    }
    const QByteArray oVar = oFile.getVarHeader();
    if (oVar.size() != m_iVAR_HEADER_SIZE) {
        qDebug().noquote() << pcFunction << "Read var header failed:" << a_oPath
                           << CProtectedFile::toString(CProtectedFile::WRONG_VAR_HEADER_SIZE);
        return READ_FAILED;
    }
    QByteArray oBlob;
    if (le16u(oVar, 12) != 0) {
        QByteArray oRecord;
        eResult = oFile.readRecord(0, oRecord);
        if (eResult != CProtectedFile::OK) {
            qDebug().noquote() << pcFunction << "Read record failed:" << a_oPath << CProtectedFile::toString(eResult);
            return READ_FAILED;
        }
        if (le16u(oVar, 14) & m_ui16FLAG_COMPRESSED) {
            // The length in front of the stream is checked first, so a forged one allocates nothing large.
            if (oRecord.size() < 4 || qFromBigEndian<quint32>(oRecord.constData()) > quint32(m_iMAX_RAW_BLOB_SIZE)) {
                qDebug().noquote() << pcFunction << "Read record failed:" << a_oPath << "invalid blob size";
                return READ_FAILED;
            }
            oBlob = qUncompress(oRecord);
            // The header promised at least one message, so an empty result can only mean a broken
            // stream.
            if (oBlob.isEmpty()) {
                qDebug().noquote() << pcFunction << "Read record failed:" << a_oPath << "invalid compressed blob";
                return READ_FAILED;
            }
        } else {
            oBlob = oRecord;
        }
    }
    m_oConstHeader = oConst;
    m_oVarHeader = oVar;
    m_oBlob = oBlob;
    m_oPath = a_oPath;
    m_bOpen = true;
    m_oOffsets.clear();
    // Entries that do not fit the blob end the walk; only the entries found can be read.
    int iPosition = 0;
    // Entries of 20 and 30 bytes give offsets 0 and 20, and the walk ends at 50. The lower limit
    // on the length also keeps the walk moving, as a length of 0 would repeat the same position
    // for ever.
    while (iPosition + 2 <= m_oBlob.size()) {
        const int iLength = le16u(m_oBlob, iPosition);
        if (iLength < m_iENTRY_HEADER_SIZE || iPosition + iLength > m_oBlob.size())
            break;
        m_oOffsets.append(iPosition);
        iPosition += iLength;
    }
    return OK;
}

// The smaller of the promised and the found entries: with 5 in the header and 3 offsets, 3 can be
// read.
int CPersistentLogFragment::entryCount() const
{
    return qMin(getNumberOfMessages(), m_oOffsets.size());
}

// Adds one entry by writing the whole file anew. FRAGMENT_FULL tells the caller that an empty
// fragment may still take the entry, MESSAGE_TOO_BIG that this one could not even when empty. Text
// is never cut to fit.
CPersistentLogFragment::EResult CPersistentLogFragment::appendMessage(const TLogMessage& a_roMessage)
{
    if (!m_bOpen)
        return NOT_OPEN;
    const bool bEmpty = getNumberOfMessages() == 0;
    // A fragment that cannot take the entry even while empty will never take it.
    const EResult eFull = bEmpty ? MESSAGE_TOO_BIG : FRAGMENT_FULL;
    if (m_iMaxNumberOfMessages > 0 && getNumberOfMessages() >= m_iMaxNumberOfMessages)
        return eFull;
    // The count is stored in 16 bits and would wrap to 0 with one more.
    if (getNumberOfMessages() >= 0xFFFF)
        return eFull;
    const QByteArray oText = a_roMessage.text.toUtf8();
    const int iLength = oText.size() + m_iENTRY_HEADER_SIZE;
    // Measured uncompressed even if the fragment compresses: with a limit of 71 bytes, an entry of
    // 72 is refused however well it would shrink.
    if (oText.size() > m_iMAX_TEXT_SIZE || (m_iMaxStoredBlobSize > 0 && m_iMaxStoredBlobSize < iLength))
        return MESSAGE_TOO_BIG;
    QByteArray oEntry(m_iENTRY_HEADER_SIZE, '\0');
    const quint32 u32Time = storedTime(a_roMessage.time);
    qToLittleEndian<quint16>(quint16(iLength), oEntry.data());
    qToLittleEndian<quint32>(u32Time, oEntry.data() + 2);
    oEntry[6] = char(a_roMessage.category);
    oEntry += oText;
    const QByteArray oBlob = m_oBlob + oEntry;
    // The raw blob has a bound of its own beside the stored size, since repetitive texts can
    // compress to very little.
    if (oBlob.size() > m_iMaxRawBlobSize)
        return eFull;
    // One stream covers all entries, so the blob is compressed again from the start for each
    // append.
    const QByteArray oStored = storedBlob(oBlob);
    if (m_iMaxStoredBlobSize > 0 && m_iMaxStoredBlobSize < oStored.size())
        return eFull;
    QByteArray oVar = m_oVarHeader;
    // An entry without a time leaves the range alone. Times 100, 50 and 80 in turn give an
    // earliest of 50 and a latest of 100; an earliest of 0 means none yet and is replaced by the
    // first real time.
    if (u32Time != 0) {
        const quint32 u32Earliest = le32u(oVar, 0);
        const quint32 u32Latest = le32u(oVar, 4);
        if (u32Earliest == 0 || u32Earliest > u32Time)
            qToLittleEndian<quint32>(u32Time, oVar.data());
        if (u32Latest < u32Time)
            qToLittleEndian<quint32>(u32Time, oVar.data() + 4);
    }
    qToLittleEndian<quint16>(quint16(getNumberOfMessages() + 1), oVar.data() + 12);
    const EResult eWritten = writeFile("CPersistentLogFragment::EResult "
                                       "NCommon::NPersistentLog::CPersistentLogFragment::appendMessage(const "
                                       "TLogMessage&)",
                                       m_oPath, EReplaces::eThisFragment, m_oConstHeader, oVar, oStored);
    if (eWritten != OK)
        return eWritten;
    // The new entry begins where the old blob ends, so this must run before m_oBlob is replaced.
    m_oOffsets.append(m_oBlob.size());
    m_oBlob = oBlob;
    m_oVarHeader = oVar;
    return OK;
}

// Writes the same entries again with only the completed flag added; the flag shows in getFlags
// only once the file is written.
CPersistentLogFragment::EResult CPersistentLogFragment::setCompleted()
{
    if (!m_bOpen)
        return NOT_OPEN;
    QByteArray oVar = m_oVarHeader;
    qToLittleEndian<quint16>(quint16(getFlags() | m_ui16FLAG_COMPLETED), oVar.data() + 14);
    const EResult eWritten =
        writeFile("CPersistentLogFragment::EResult NCommon::NPersistentLog::CPersistentLogFragment::setCompleted()",
                  m_oPath, EReplaces::eThisFragment, m_oConstHeader, oVar,
                  m_oBlob.isEmpty() ? QByteArray() : storedBlob(m_oBlob));
    if (eWritten != OK)
        return eWritten;
    m_oVarHeader = oVar;
    return OK;
}

// Returns EACCES or EPERM when the file itself refuses writing, else 0. Zero does not promise that
// a write will work: a missing file or a read-only file system also gives 0.
int CPersistentLogFragment::fileWriteFault() const
{
    if (!m_bOpen)
        return 0;
    int iErrno = NPlatform::CMediumFaults::check(m_oPath);
    // The save file that replaces the fragment refuses an existing file the process may not write, as this asks
    // (with the ids and capabilities a write would use, not the real ones access() takes).
    if (iErrno == 0 && ::faccessat(AT_FDCWD, QFile::encodeName(m_oPath).constData(), W_OK, AT_EACCESS) != 0)
        iErrno = errno;
    return iErrno == EACCES || iErrno == EPERM ? iErrno : 0;
}

// Writes the fragment from memory to its own path, which must be free: the caller moves the old
// file away first, or inPlace answers OTHER_FILE. The headers go out unchanged, so later appends
// recognise the file as this fragment.
CPersistentLogFragment::EResult CPersistentLogFragment::rewrite()
{
    if (!m_bOpen)
        return NOT_OPEN;
    return writeFile("CPersistentLogFragment::EResult NCommon::NPersistentLog::CPersistentLogFragment::rewrite()",
                     m_oPath, EReplaces::eNothing, m_oConstHeader, m_oVarHeader,
                     m_oBlob.isEmpty() ? QByteArray() : storedBlob(m_oBlob));
}

// Reads the serial number without the key, for files whose HMAC cannot be checked. The result is a
// hint about the origin, no proof of it; on false a_ru32Serial is left untouched.
bool CPersistentLogFragment::unverifiedSerialNumber(const QString& a_oPath, std::uint32_t& a_ru32Serial)
{
    // Anything shorter than both headers, 64 + 20 = 84 bytes, is turned away before the fixed
    // offsets are read.
    constexpr int iFILE_HEADER = NCommon::CProtectedFile::m_iFILE_HEADER_SIZE;
    QByteArray oData;
    // Fragments are a few KiB; a larger file is none of them.
    if (NPlatform::CStoredFile::read(a_oPath, oData, 64 * 1024) != NPlatform::CStoredFile::Ok
        || oData.size() < iFILE_HEADER + m_iCONST_HEADER_SIZE)
        return false;
    // The file header is checksummed, not keyed: a sound one with the sizes and place of a fragment's const header
    // was written as a fragment, whoever wrote it.
    if (memcmp(oData.constData(), NCommon::CProtectedFile::m_acFILE_ID, sizeof(NCommon::CProtectedFile::m_acFILE_ID))
            != 0
        || le16u(oData, iFILE_HEADER - 2) != qChecksum(oData.constData(), iFILE_HEADER - 2)
        || le32u(oData, 8) != quint32(m_iCONST_HEADER_SIZE) || le32u(oData, 24) != quint32(iFILE_HEADER))
        return false;
    const QByteArray oConst = oData.mid(iFILE_HEADER, m_iCONST_HEADER_SIZE);
    if (quint8(oConst.at(0)) != m_ui8FILE_TYPE || quint8(oConst.at(1)) != m_ui8VERSION)
        return false;
    a_ru32Serial = le32u(oConst, 8);
    return true;
}

// The index counts from 0 within this fragment. Offsets come from the walk in open or from an
// append, so the length read here is known to lie inside the blob. On failure a_roMessage is not
// changed.
CPersistentLogFragment::EResult CPersistentLogFragment::readMessage(int a_iIndex, TLogMessage& a_roMessage) const
{
    if (!m_bOpen)
        return NOT_OPEN;
    if (a_iIndex < 0 || a_iIndex >= entryCount())
        return INVALID_ARGUMENT;
    const int iOffset = m_oOffsets.at(a_iIndex);
    const int iLength = le16u(m_oBlob, iOffset);
    a_roMessage.time = QDateTime::fromSecsSinceEpoch(le32u(m_oBlob, iOffset + 2), Qt::LocalTime);
    a_roMessage.category = quint8(m_oBlob.at(iOffset + 6));
    a_roMessage.text = QString::fromUtf8(m_oBlob.constData() + iOffset + m_iENTRY_HEADER_SIZE,
                                         iLength - m_iENTRY_HEADER_SIZE);
    return OK;
}

// Fetches the time alone, which spares a search through many entries the decoding of their texts.
CPersistentLogFragment::EResult CPersistentLogFragment::readMessageTime(int a_iIndex, QDateTime& a_roTime) const
{
    if (!m_bOpen)
        return NOT_OPEN;
    if (a_iIndex < 0 || a_iIndex >= entryCount())
        return INVALID_ARGUMENT;
    a_roTime = QDateTime::fromSecsSinceEpoch(le32u(m_oBlob, m_oOffsets.at(a_iIndex) + 2), Qt::LocalTime);
    return OK;
}

} // namespace NPersistentLog
} // namespace NCommon
