#pragma once

#include "common/base/types.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace NConfig {

// One row of CProcessHandler::getMemoryInfo (sizes in KiB).
struct TMemoryInfo
{
    QString m_oName;
    TUint m_uiTotal = 0;
    TUint m_uiUsed = 0;
    TUint m_uiFree = 0;
};

// Says when a read of the board data that a caller did not wait for has ended; ask again then. Emitted from the
// reading thread, so receivers get it queued.
class CBoardDataNotifier : public QObject
{
    Q_OBJECT

public:
    static CBoardDataNotifier* instance();

signals:
    void boardDataRead();

private:
    CBoardDataNotifier() = default;
};

// The one place that runs commands of the panel's Linux system and reads board data. Every operation is
// synchronous and blocks the calling thread, except the board data on the GUI thread (see getHWSerialNumber):
// pages run the others beside the GUI thread through NPlatform::CBackgroundCall. The only state is the board data
// once read, kept under a lock, so calls from several threads need no lock of their own.
class CProcessHandler
{
public:
    static const QString m_oTOUCH_CALIBRATION;
    static const QString m_oPIN_RESET_KEY_EXT;
    static const QString m_oPIN_RESET_SIGNATURE_EXT;
    static const QString m_oVELDANTIK_ID_FILE;
    static const QString m_oEEPROM_TOOL;
    static const QStringList m_oEEPROM_SHOW_ARGS;
    static const QStringList m_oEEPROM_VENDOR_ID_ARGS;

    // Output waits and the date commands.
    static constexpr int m_iCOMMAND_TIMEOUT_MS = 30000;
    static constexpr int m_iCONFIRM_TIMEOUT_MS = 70000;
    // The user's taps on the calibration screen; a tool left alone that long has hung.
    static constexpr int m_iCALIBRATION_TIMEOUT_MS = 600000;
    static constexpr int m_iMAX_VENDOR_LINE = 1023;
    static constexpr qint64 m_iMAX_VENDOR_FILE = 64 * 1024;
    // The board data: how long the GUI thread waits for a read, and how soon a failed read is tried again.
    static constexpr int m_iGUI_WAIT_MS = 50;
    static constexpr qint64 m_iREAD_RETRY_MS = 60000;

    // Absolute target of the "/etc/localtime" link; empty when it is no link.
    static QString getTimeZone();
    // Points "/etc/localtime" at the zoneinfo file; the old link stays until the new one replaces it.
    static bool setTimeZone(const QString& a_oZoneInfoFile);

    // "RAM" first, then every mounted volume with a non-zero size.
    static QList<TMemoryInfo> getMemoryInfo();

    // Calibration with the user's confirmation; a confirmed calibration restarts the application.
    static bool calibrateTouchScreen();

    // System clock to the minute, then the hardware clock in UTC.
    static bool setDateTime(const QDateTime& a_oDateTime);
    // setDateTime telling a failed "date" from a failed "hwclock" after the system clock was set.
    enum ESetTime { eTIME_NOT_SET, eTIME_SET, eTIME_SET_HWCLOCK_FAILED };
    static ESetTime setSystemTime(const QDateTime& a_oDateTime);

    // First address line of "eth0", "No Ethernet!", or empty when "ip" failed.
    static QString getIpInfo();

    // Read from the board EEPROM at the first call; later calls give the same answer without running the tool. A
    // failed read (no tool, time-out, no or two serial numbers, unprintable text) gives false and runs the tool
    // again no sooner than a minute later. On the GUI thread the tool runs on a thread of its own and the call
    // waits for it 50 ms at most; false then means "not yet" too, and CBoardDataNotifier says when to ask again.
    static bool getHWSerialNumber(QString& a_oSerialNumber);
    // How long the GUI thread waits for a board read. Tests whose pages ask for the board data in a fresh root
    // lengthen it, so the answer does not depend on the machine's load; the panel keeps m_iGUI_WAIT_MS.
    static void setGuiWaitMs(int a_iMs);
    // getHWSerialNumber telling "not yet" (a read runs beside the GUI thread) from a failure. With a_bGuiWaits
    // false the GUI thread does not wait at all: for callers that take a late answer from CBoardDataNotifier.
    enum EBoardRead { eBOARD_READ, eBOARD_READING, eBOARD_FAILED };
    static EBoardRead hwSerialNumber(QString& a_oSerialNumber, bool a_bGuiWaits = true);
    // The start holds the serial number's read until its first frame is out: the tool's run beside the start slows
    // it, and the NOx monitor and the logbooks, which need the number, take it from CBoardDataNotifier when it
    // comes. While held, a call on the GUI thread gives "not yet" at once and one on another thread waits.
    static void holdSerialRead();
    // On the GUI thread: ends the hold and reads the serial number beside it (nothing when none was held).
    static void readHeldSerial();
    // 0 when the serial number cannot be read (yet) or is no decimal number.
    static TUint getHWSerialNumberValue();

    // Unpacks a signed package and checks its key member against the public key; true only for a valid
    // signature. On success the key and signature members are in a_oFolder; a_oKeyMember receives the key
    // member's name as listed in the archive.
    static bool verifySignature(const QString& a_oPackage, const QString& a_oFolder, const QString& a_oPublicKey,
                                QString& a_oKeyMember);

    // The decoding behind the board reads and the package check, apart from the tools that give their input.
    // The serial number in the EEPROM tool's output; false unless there is exactly one, and it is plausible.
    static bool serialFromToolOutput(const QString& a_oOutput, QString& a_oSerialNumber);
    // The two vendor-id lines of the file the EEPROM tool wrote; a_oVendorIds always holds two strings afterwards.
    static bool vendorIdsFromFile(const QByteArray& a_oData, QStringList& a_oVendorIds);
    // The key and signature members named in a package's listing ("tar -t"), one name a line; false unless every
    // name is a plain file name and there is exactly one of each.
    static bool packageMembers(const QString& a_oListing, QString& a_oKeyMember, QString& a_oSignatureMember);

    // "VERSION_ID" of "/etc/os-release".
    static bool getBspVersion(QString& a_oVersion);

    // Reads the two vendor-id lines from the board EEPROM (once, and off the GUI thread, as the serial number);
    // a_oVendorIds always holds two strings afterwards.
    static bool getVendorIds(QStringList& a_oVendorIds);

private:
    // The reads behind getHWSerialNumber / getVendorIds, each running the EEPROM tool.
    static bool readHWSerialNumber(QString& a_oSerialNumber);
    static bool readVendorIds(QStringList& a_oVendorIds);
    // Runs a command and collects its standard output; false (after a warning with a_pcSignature) when the
    // command could not run, crashed or ran out of time.
    static bool collectOutput(const char* a_pcSignature, const QString& a_oProgram, const QStringList& a_oArgs,
                              QString& a_oOutput);
    static void restartApplication();
};

} // namespace NConfig
