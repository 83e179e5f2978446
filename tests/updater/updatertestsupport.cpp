/*
 * Makes signed update packages and a fake board for the updater tests. The factory creates two RSA
 * keys, then turns a map of paths and contents into a staged tree, a tar.bz2 file and a signature
 * beside it; openssl and tar do the work through runTool(). The board helpers fill a test root
 * with small scripts that append their calls to one log, which recordedCalls() reads back. A test
 * installs the public key in its root before packages can be verified there.
 */
#include "updatertestsupport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// m_Valid is set last, so an early return leaves the reason in m_Error. The second key signs
// packages that do not match the installed public key.
CPackageFactory::CPackageFactory()
{
    if (!m_Dir.isValid()) {
        m_Error = "no temporary folder";
        return;
    }
    for (const QString& oKey : {privateKey(), otherPrivateKey()}) {
        QByteArray oOut;
        if (runTool("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", oKey},
                    &oOut) != 0) {
            m_Error = "genpkey: " + QString::fromLocal8Bit(oOut);
            return;
        }
    }
    m_Valid = true;
}

// Exports the public half of the key that sign() uses by default. The folder is made first because
// openssl does not create it.
bool CPackageFactory::installPublicKey(const CTestRoot& a_Root) const
{
    const QString oPublic = a_Root.path("/usr/local/share/quillorin/velqlx4.pub.pem");
    QDir().mkpath(QFileInfo(oPublic).absolutePath());
    return runTool("openssl", {"pkey", "-in", privateKey(), "-pubout", "-out", oPublic}) == 0;
}

// Returns the exit code, or -1 if the tool did not start within 5 seconds, did not end within 60,
// or crashed. Error output is merged in, so callers can report it.
int CPackageFactory::runTool(const QString& a_Program, const QStringList& a_Arguments, QByteArray* a_Output)
{
    QProcess oProcess;
    oProcess.setProcessChannelMode(QProcess::MergedChannels);
    oProcess.start(a_Program, a_Arguments);
    if (!oProcess.waitForStarted(5000) || !oProcess.waitForFinished(60000))
        return -1;
    if (a_Output)
        *a_Output = oProcess.readAll();
    return oProcess.exitStatus() == QProcess::NormalExit ? oProcess.exitCode() : -1;
}

// An empty a_Key selects the factory's own key.
bool CPackageFactory::sign(const QString& a_FilePath, const QString& a_SignaturePath, const QString& a_Key)
{
    return runTool("openssl", {"dgst", "-sha1", "-sign", a_Key.isEmpty() ? privateKey() : a_Key, "-out",
                               a_SignaturePath, a_FilePath})
           == 0;
}

bool CPackageFactory::build(const QString& a_PackagePath, const QMap<QString, QByteArray>& a_Files,
                            const QStringList& a_TarExtra, const QString& a_Key)
{
    // A new number for each build keeps files of an earlier package out of this one.
    const QString oStage = m_Dir.path() + QString("/stage%1").arg(++m_Stage);
    QDir().mkpath(oStage);
    QStringList oMembers;
    // Links last, so that a hard link finds its member.
    for (const bool bLinks : {false, true}) {
        // The map is sorted by path, not by need: if "a" is a hard link to "b", a single pass
        // would call link() before "b" exists.
        for (auto it = a_Files.constBegin(); it != a_Files.constEnd(); ++it) {
            const QString oPath = oStage + "/" + it.key();
            const QByteArray& oContent = it.value();
            const bool bLink = oContent.startsWith("->") || oContent.startsWith("<hardlink:");
            if (bLink != bLinks)
                continue;
            QDir().mkpath(QFileInfo(oPath).absolutePath());
            const QByteArray oNative = QFile::encodeName(oPath);
            bool bOk = true;
            if (oContent.startsWith("->")) {
                // The link target is stored as written and need not exist, so a link may also
                // point out of the tree.
                bOk = QFile::link(QString::fromUtf8(oContent.mid(2)), oPath);
            } else if (oContent.startsWith("<hardlink:")) {
                // mid(10) skips the prefix with its colon and chopped(1) the closing bracket. What
                // remains is a path inside the stage.
                const QByteArray oTarget = QFile::encodeName(oStage + "/" + oContent.mid(10).chopped(1));
                bOk = ::link(oTarget.constData(), oNative.constData()) == 0;
            } else if (oContent == "<dir>") {
                QDir().mkpath(oPath);
            } else if (oContent == "<fifo>") {
                bOk = ::mkfifo(oNative.constData(), 0644) == 0;
            } else if (oContent == "<chardev>") {
                // Making a device node needs root rights on Linux; without them the build fails.
                bOk = ::mknod(oNative.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
            } else if (oContent.startsWith("<zeros:")) {
                QFile oFile(oPath);
                // resize() sets the length without writing data, so even a huge file is made
                // quickly.
                bOk = oFile.open(QIODevice::WriteOnly) && oFile.resize(oContent.mid(7).chopped(1).toLongLong());
            } else if (oContent.startsWith("<many:")) {
                // The folder is the only member named to tar, which adds the files f0, f1 and so
                // on by itself.
                QDir().mkpath(oPath);
                const int iCount = oContent.mid(6).chopped(1).toInt();
                for (int i = 0; i < iCount && bOk; ++i) {
                    const int iFd = ::open(QFile::encodeName(oPath + QString("/f%1").arg(i)).constData(),
                                           O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                    bOk = iFd >= 0 && ::close(iFd) == 0;
                }
            } else {
                QFile oFile(oPath);
                bOk = oFile.open(QIODevice::WriteOnly) && oFile.write(oContent) == oContent.size();
            }
            if (!bOk) {
                qWarning() << "stage:" << it.key() << oContent.left(20);
                return false;
            }
            oMembers << it.key();
        }
    }
    QDir().mkpath(QFileInfo(a_PackagePath).absolutePath());
    QByteArray oOut;
    // The extra arguments come before "--", so tar still reads them as options, while a member
    // name that begins with a dash after it does not become one.
    const QStringList oArguments = QStringList{"-c", "-j", "-f", a_PackagePath, "-C", oStage} + a_TarExtra
                                   + QStringList{"--"} + oMembers;
    if (runTool("tar", oArguments, &oOut) != 0) {
        qWarning() << "tar:" << oOut;
        return false;
    }
    // Signing comes last, because the signature covers the finished archive.
    return sign(a_PackagePath, a_PackagePath + ".sha1", a_Key);
}

void addFakeBoardTools(const CTestRoot& a_Root, const QByteArray& a_ProgramVersion)
{
    const QByteArray oLog = a_Root.path("/calls.log").toUtf8();
    // Each script appends its own path and arguments, so the log keeps the order of calls across
    // all tools.
    const QByteArray oRecord = "echo \"$0 $*\" >> '" + oLog + "'\n";
    a_Root.addTool("/etc/init.d/quillorin", oRecord);
    a_Root.addTool("/usr/bin/killall", oRecord);
    a_Root.addTool("/bin/mount", oRecord);
    a_Root.addTool("/sbin/reboot", oRecord);
    a_Root.addTool("/usr/local/bin/quillorin", "echo " + a_ProgramVersion + "\n");
    a_Root.mkdir("/tmp");
    a_Root.mkdir("/dev");
    a_Root.writeFile("/dev/console", QByteArray());
    // A default BSP. A caller that needs another one writes the file again after this call, as
    // TUpdaterPanel does.
    a_Root.writeFile("/etc/os-release", "NAME=\"Panel\"\nVERSION_ID=\"rocko-7.3-0\"\n");
}

void setRamDiskFree(const CTestRoot& a_Root, qint64 a_FreeBytes)
{
    // Rounds up to whole kB, so the free space is not below the request: a sum of 2049 bytes gives
    // (2049 + 1023) / 1024 = 3.
    const qint64 iKb = (a_FreeBytes + CSystemTemplate::RamDiskMargin + 1023) / 1024;
    a_Root.writeFile("/proc/meminfo", "MemTotal:        1024000 kB\nMemFree:          " + QByteArray::number(iKb)
                                          + " kB\nMemAvailable:     " + QByteArray::number(iKb) + " kB\n");
}

QStringList recordedCalls(const CTestRoot& a_Root)
{
    QStringList oCalls;
    const QString oRootPath = a_Root.root();
    for (const QString& oLine : QString::fromUtf8(a_Root.readFile("/calls.log")).split('\n', Qt::SkipEmptyParts)) {
        QString oCall = oLine;
        // Removes the root wherever it occurs, in arguments too: with root "/r", "/r/bin/mount
        // /r/media" becomes "/bin/mount /media".
        oCalls << oCall.replace(oRootPath, QString());
    }
    return oCalls;
}

// Options not set here keep the defaults of TBoardOptions.
TBoardOptions testBoardOptions()
{
    TBoardOptions oOptions;
    oOptions.m_ProcessGlobal = false;
    oOptions.m_WorkDirSettleMs = 0;
    return oOptions;
}
