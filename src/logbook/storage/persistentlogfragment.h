#pragma once

#include "hmac.h"
#include "logmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace NCommon {
namespace NPersistentLog {

// One file of the persistent log: a protected record file with a 20-byte const header, a 16-byte var header and
// at most one record, the (compressed) blob of all entries. Each change rewrites the whole file through a save
// file, so the file on disk is always a complete old or new fragment.
class CPersistentLogFragment
{
public:
    enum EResult
    {
        OK = 0,
        ERROR = 1,
        OPEN_FAILED = 2,
        READ_FAILED = 3,
        NOT_OPEN = 4,
        INVALID_ARGUMENT = 5,
        WRONG_FILE_TYPE = 6,
        WRONG_SERIAL_NUMBER = 8,
        WRONG_ENGINE_INSTANCE = 9,
        MESSAGE_TOO_BIG = 10,
        FRAGMENT_FULL = 11,
        // Nothing was written: the file at the fragment's path is not this fragment (another log's, another
        // panel's, none at all on a card that is there), or a new fragment's path is taken.
        OTHER_FILE = 12,
        // Nothing was written: the file at the path is this fragment, but not as it was last written or read.
        CHANGED_FILE = 13
    };

    static constexpr int m_iCONST_HEADER_SIZE = 20;
    static constexpr int m_iVAR_HEADER_SIZE = 16;
    static constexpr std::uint8_t m_ui8FILE_TYPE = 16;
    static constexpr std::uint8_t m_ui8VERSION = 1;
    static constexpr std::uint16_t m_ui16FLAG_COMPLETED = 0x0001;
    static constexpr std::uint16_t m_ui16FLAG_COMPRESSED = 0x0002;
    static constexpr int m_iMAX_RAW_BLOB_SIZE = 0x20000;
    static constexpr int m_iMAX_TEXT_SIZE = 0xFFF8;
    static constexpr int m_iENTRY_HEADER_SIZE = 7;

    CPersistentLogFragment(std::uint32_t a_ui32DeviceSerialNumber, std::uint8_t a_ui8EngineInstance,
                           const CHmac& a_oHmac, int a_iMaxFileSize, bool a_bCompress);

    // Paths are real paths.
    EResult create(const QString& a_oPath, int a_iNumber, int a_iFirstIndex);
    EResult open(const QString& a_oPath);
    EResult appendMessage(const TLogMessage& a_roMessage);
    EResult setCompleted();
    void close();
    EResult readMessage(int a_iIndex, TLogMessage& a_roMessage) const;
    EResult readMessageTime(int a_iIndex, QDateTime& a_roTime) const;

    bool isOpen() const { return m_bOpen; }
    bool isCompleted() const { return getFlags() & m_ui16FLAG_COMPLETED; }
    bool isEmpty() const { return getNumberOfMessages() == 0; }
    int getNumberOfMessages() const;
    int getFirstIndex() const;
    int getNumber() const;
    QDateTime getFirstTime() const;
    QDateTime getLastTime() const;
    QString getPath() const { return m_oPath; }
    // The errno of the last failed write (0 when it gave none).
    int getLastErrno() const { return m_iLastErrno; }
    // Why the last open found no file it could read (not a regular file, the system's reason); empty otherwise.
    const QString& getOpenProblem() const { return m_oOpenProblem; }

    // Seconds since 1970 as the entry stores them: 0 for times up to the epoch and invalid ones, saturated above.
    static std::uint32_t storedTime(const QDateTime& a_roTime);

    // Why the open fragment's own file cannot be written (EACCES or EPERM: a read-only file), 0 when it can. A full
    // or write-protected medium is no fault of the file and gives 0: another file there would fail alike.
    int fileWriteFault() const;
    // Writes the open fragment anew at its path, once the file that held it has been moved away.
    EResult rewrite();
    // The device serial number in a fragment file's const header, read without the key, and so without proof. A
    // fragment that fails the key check names there the panel that wrote it; false when the file does not have
    // the form of a fragment at all (damaged, or no fragment).
    static bool unverifiedSerialNumber(const QString& a_oPath, std::uint32_t& a_ru32Serial);

private:
    std::uint16_t getFlags() const;
    QByteArray storedBlob(const QByteArray& a_oBlob) const;
    // What a write may replace at the path: nothing (a new fragment, or one whose file was moved away), or this
    // fragment as it was last written or read.
    enum class EReplaces
    {
        eNothing,
        eThisFragment
    };
    EResult inPlace(const QString& a_oPath, EReplaces a_eReplaces) const;
    EResult writeFile(const char* a_pcFunction, const QString& a_oPath, EReplaces a_eReplaces,
                      const QByteArray& a_oConstHeader, const QByteArray& a_oVarHeader,
                      const QByteArray& a_oStoredBlob) const;
    int entryCount() const;

    std::uint32_t m_ui32DeviceSerialNumber;
    std::uint8_t m_ui8EngineInstance;
    CHmac m_oHmac;
    bool m_bCompress;
    int m_iMaxNumberOfMessages = 0;
    int m_iMaxStoredBlobSize = 0;
    int m_iMaxRawBlobSize = m_iMAX_RAW_BLOB_SIZE;
    bool m_bOpen = false;
    QString m_oPath;
    QByteArray m_oConstHeader;
    QByteArray m_oVarHeader;
    QByteArray m_oBlob;
    QList<int> m_oOffsets;
    mutable int m_iLastErrno = 0;
    QString m_oOpenProblem;
};

} // namespace NPersistentLog
} // namespace NCommon
