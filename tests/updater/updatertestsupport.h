#pragma once

#include "systemtemplate.h"
#include "testroot.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Signed update packages made with the real tar, bzip2 and openssl, and the fake panel tools of a test root.
class CPackageFactory
{
public:
    CPackageFactory();
    bool isValid() const { return m_Valid; }
    QString error() const { return m_Error; }

    // A key pair of its own; the public half goes where the board expects it.
    bool installPublicKey(const CTestRoot& a_Root) const;
    QString privateKey() const { return m_Dir.path() + "/private.pem"; }
    QString otherPrivateKey() const { return m_Dir.path() + "/other.pem"; }

    // Stage folder content: relative path -> content; a content starting with "->" makes a symbolic link,
    // "<hardlink:x>" a hard link to member x, "<fifo>" a FIFO, "<chardev>" a device node (needs root),
    // "<zeros:n>" a file of n zero bytes (sparse on disk), "<many:n>" a folder of n empty files, "<dir>" a folder.
    // a_TarExtra goes to tar before the member list (for instance a --transform); a_Key signs it.
    bool build(const QString& a_PackagePath, const QMap<QString, QByteArray>& a_Files,
               const QStringList& a_TarExtra = {}, const QString& a_Key = QString());
    bool sign(const QString& a_FilePath, const QString& a_SignaturePath, const QString& a_Key = QString());

    // Runs a command, returns its exit code (-1 when it did not run).
    static int runTool(const QString& a_Program, const QStringList& a_Arguments, QByteArray* a_Output = nullptr);

private:
    QTemporaryDir m_Dir;
    bool m_Valid = false;
    QString m_Error;
    int m_Stage = 0;
};

// "/proc/meminfo" below the root, so that the RAM disk counts a_FreeBytes beyond its margin as free.
void setRamDiskFree(const CTestRoot& a_Root, qint64 a_FreeBytes);

// Fake init script, killall, mount and reboot that record their calls in "/calls.log" below the root.
void addFakeBoardTools(const CTestRoot& a_Root, const QByteArray& a_ProgramVersion = "2.2.0");
QStringList recordedCalls(const CTestRoot& a_Root);

// Board options for tests: no process-wide message handler or console, no pause after the work folder.
TBoardOptions testBoardOptions();
