#pragma once

#include "platform/storedfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace NAccess {

// The PIN store: one MD5 line per protected level in "secure/keys", the default PIN, and the PIN reset with a
// signed answer package for a panel whose Master PIN is lost. No state of its own; callers make one where needed.
// GUI thread only, except verifyPRAKPackage.
class CAccessControl
{
public:
    static const QString m_oSECURE_DIR;
    static const QString m_oACCESS_KEY_FILE;
    static const QString m_oPRRK_REFERENCE_FILE;
    static const QString m_oPIN_RESET_TEMP_DIR;
    static const QString m_oPUBLIC_KEY_FILE;
    static const QString m_oMOUNT_DEFAULT_DIR;
    // Optional setting: its first line, four characters, replaces the built-in default PIN.
    static const QString m_oDEFAULT_PIN_FILE;
    static const QString m_oDEFAULT_PIN;
    static const QString m_oREQUEST_TIME_FORMAT;
    static constexpr int m_iKEY_LINES = 3;
    static constexpr int m_iPIN_LENGTH = 4;
    static constexpr int m_iSERIAL_LENGTH = 8;
    static constexpr int m_iSECURE_DIR_MODE = 0700;
    static constexpr int m_iSECURE_FILE_MODE = 0600;

    CAccessControl() = default;
    virtual ~CAccessControl() = default;

    bool checkPin(int a_i32Level, const QString& a_oPin);
    bool changePin(int a_i32Level, const QString& a_oPin);
    // True when the key file can be read and at least one of its lines differs from the default PIN's line.
    bool hasCustomPins() const;
    bool resetAllPins(const QString& a_oRequestKey);

    // Board serial number followed by the local time "yyyyMMddhhmm"; empty without a serial number.
    QString createRequestKey() const;
    bool writeRequestKey(const QString& a_oKey);
    QString readRequestKey() const;

    // True when the package's signature verifies against the public key, it names this panel and its validity
    // limit has not passed. Waits for tar and openssl: pages call it beside the GUI thread (any thread may).
    bool verifyPRAKPackage(const QString& a_oPath);

    // The stored line of a level; a null text when there is none (no file, line missing or damaged).
    QString readKey(int a_i32Level);
    // Replaces one line, always writing all three.
    bool writeKey(int a_i32Level, const QString& a_oLine);
    bool writeDefaultKeys();
    bool checkAnswerKey(const QString& a_oPath) const;

    // What is wrong with the key file, empty when it is whole or missing (the default keys are written then).
    static QString keyFileDamage();
    // One event-log entry naming the key file and the PINs that cannot match while it is damaged; the same damage
    // is reported once per run, however often a PIN is tried.
    static void reportKeyFileDamage();

    // The line number of a level: 1 to 3 for Operator to Master, 0 for anything else.
    static int getKeyLine(int a_i32Level);
    // The default PIN in force: the setting file's, else "7391".
    static QString defaultPin();
    static QString getMd5Hex(const QString& a_oText);

private:
    // True when the key file is there afterwards: a "keys.old" left by an interrupted replacement is put back,
    // else the default keys are written when a_bWriteDefaults is set.
    bool ensureKeyFile(bool a_bWriteDefaults);
    static bool ensureSecureDir();
    // The lines of the key file without line ends; false when it cannot be read (a_peRead: what the read found).
    static bool readLines(QList<QByteArray>& a_roLines, NPlatform::CStoredFile::EResult* a_peRead = nullptr);
};

// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
QString getMd5Hex(const QString& a_oText);

} // namespace NAccess
