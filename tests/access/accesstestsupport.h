/*
 * Holds the paths, the serial number and the helpers with which the access tests lay out a PIN
 * store and a fake EEPROM tool inside a test root.
 */
#pragma once

#include "testroot.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace NAccessTest {

const QString g_oKEYS = QStringLiteral("/usr/local/share/quillorin/secure/keys");
const QString g_oSECURE = QStringLiteral("/usr/local/share/quillorin/secure");
const QString g_oPRRK = QStringLiteral("/usr/local/share/quillorin/secure/prrk");
const QString g_oPUBLIC_KEY = QStringLiteral("/usr/local/share/quillorin/velqlx4.pub.pem");
const QString g_oSERIAL = QStringLiteral("12345678");

// Makes one key file line: 32 lower-case hex digits of the digest and a line end, 33 bytes, so
// three PINs make 99.
inline QByteArray md5Line(const char* a_pcPin)
{
    return QCryptographicHash::hash(QByteArray(a_pcPin), QCryptographicHash::Md5).toHex() + '\n';
}

// The board EEPROM tool answering with a serial number (none when a_oSerial is empty).
inline bool addSerialTool(const CTestRoot& a_roRoot, const QString& a_oSerial)
{
    if (a_oSerial.isEmpty())
        return a_roRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"), "echo 'no eeprom' >&2\nexit 1\n");
    return a_roRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"),
                            "echo \"|EEPROM bus0 A0|serial number: '" + a_oSerial.toUtf8() + "' |hw rev: '3'|\"\n");
}

} // namespace NAccessTest
