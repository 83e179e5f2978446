#pragma once

#include "hmac.h"
#include "logmessage.h"
#include "persistentlogfragment.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NCommon {
namespace NPersistentLog {

// An append-only log of short dated texts in one folder of the SD card, kept in numbered fragment files of at most
// 4096 bytes, each protected by an HMAC (SHA-224) of its owner's key. Survives a power cut at any moment: each
// fragment is replaced whole, leftovers are removed at start and a damaged newest fragment is set aside and noted.
// Lives in its logbook's thread; no locks.
class CPersistentLog : public QObject
{
    Q_OBJECT

public:
    static const QString m_oLOG_FILE_NAME;
    static const QString m_oLOG_FILE_FILTER;
    static const QString m_oTEMPORARY_FILE_FILTER;
    static constexpr int m_iHMAC_ALGORITHM = 3;
    static constexpr int m_iMAX_FRAGMENT_NUMBER = 65535;

    // a_oDirectory is a panel path ("/media/mmcblk1p1/logbook_0"); nothing is read or written here.
    CPersistentLog(const QString& a_oDirectory, std::uint32_t a_ui32DeviceSerialNumber,
                   std::uint8_t a_ui8EngineInstance, const QByteArray& a_oKey, int a_iMaxFragmentSize);
    ~CPersistentLog() override;

    bool init();
    int getNumberOfMessages() const;
    bool readMessage(int a_iIndex, TLogMessage& a_roMessage);
    int findFirstIndexFrom(const QDateTime& a_roTime);
    int findLastIndexUntil(const QDateTime& a_roTime);
    bool openReadFragment(int a_iNumber);
    QString getFragmentFileName(int a_iNumber) const;

    bool isInitialized() const { return m_bInitialized; }
    bool isError() const { return m_bError; }

    // A newest fragment that init set aside: its name, the name it has now and what was wrong with it.
    struct TSetAside
    {
        QString m_oName;
        QString m_oDefectiveName;
        QString m_oReason;
        // Written under another device serial number: the card comes from another panel.
        bool m_bOtherPanel = false;
    };
    const QList<TSetAside>& getSetAside() const { return m_oSetAside; }
    // Why the last init or append failed, for the event log.
    const QString& getFailure() const { return m_oFailure; }
    // Entries init found on the medium, before it added any of its own.
    int getFoundCount() const { return m_iFoundCount; }
    // Why the last append wrote nothing when the fragment's file was not the one the log holds (OTHER_FILE: another
    // log's or none, CHANGED_FILE: this fragment changed behind the log); OK otherwise. The log is to be started
    // anew from what the medium holds, as at a start.
    CPersistentLogFragment::EResult notInPlace() const { return m_eNotInPlace; }
    // The file the entries are appended to (a real path).
    QString writeFragmentPath() const { return m_oWriteFragment.getPath(); }

public slots:
    void log(const NCommon::NPersistentLog::TLogMessage& a_roMessage);
    void log(const QString& a_oText, uint8_t a_ui8Category);

signals:
    void initialized();
    void error();

private:
    bool isAllowedDirectory(const QString& a_oClean) const;
    bool appendOrFail(const QString& a_oText, const char* a_pcFailure);
    bool fail(const QString& a_oReason);
    static QString describeFragmentFault(int a_iResult);
    QString writeFailure() const;
    bool available() const { return m_bInitialized && !m_bError; }
    QString defectiveName(const QString& a_oName) const;
    // Sets the write fragment's file aside when the file itself may not be written (a_iErrno from
    // fileWriteFault) and writes its entries, which opened with this panel's key, anew under the same number, so
    // nothing leaves the log. False, with the file back in place, when that cannot be done.
    bool replaceUnwritable(int a_iErrno);

    bool m_bInitialized = false;
    bool m_bError = false;
    QString m_oDirectory;
    QString m_oRealDirectory;
    std::uint32_t m_ui32DeviceSerialNumber;
    std::uint8_t m_ui8EngineInstance;
    CHmac m_oHmac;
    CPersistentLogFragment m_oWriteFragment;
    CPersistentLogFragment m_oReadFragment;
    QList<TSetAside> m_oSetAside;
    QString m_oFailure;
    int m_iFoundCount = 0;
    CPersistentLogFragment::EResult m_eNotInPlace = CPersistentLogFragment::OK;
};

} // namespace NPersistentLog
} // namespace NCommon
