#include "updatertestsupport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

bool CPackageFactory::installPublicKey(const CTestRoot& a_Root) const
{
    const QString oPublic = a_Root.path("/usr/local/share/quillorin/velqlx4.pub.pem");
    QDir().mkpath(QFileInfo(oPublic).absolutePath());
    return runTool("openssl", {"pkey", "-in", privateKey(), "-pubout", "-out", oPublic}) == 0;
}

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

bool CPackageFactory::sign(const QString& a_FilePath, const QString& a_SignaturePath, const QString& a_Key)
{
    return runTool("openssl", {"dgst", "-sha1", "-sign", a_Key.isEmpty() ? privateKey() : a_Key, "-out",
                               a_SignaturePath, a_FilePath})
           == 0;
}

bool CPackageFactory::build(const QString& a_PackagePath, const QMap<QString, QByteArray>& a_Files,
                            const QStringList& a_TarExtra, const QString& a_Key)
{
    const QString oStage = m_Dir.path() + QString("/stage%1").arg(++m_Stage);
    QDir().mkpath(oStage);
    QStringList oMembers;
    for (auto it = a_Files.constBegin(); it != a_Files.constEnd(); ++it) {
        const QString oPath = oStage + "/" + it.key();
        QDir().mkpath(QFileInfo(oPath).absolutePath());
        if (it.value().startsWith("->")) {
            if (!QFile::link(QString::fromUtf8(it.value().mid(2)), oPath))
                return false;
        } else if (it.value() == "<dir>") {
            QDir().mkpath(oPath);
        } else {
            QFile oFile(oPath);
            if (!oFile.open(QIODevice::WriteOnly) || oFile.write(it.value()) != it.value().size())
                return false;
        }
        oMembers << it.key();
    }
    QDir().mkpath(QFileInfo(a_PackagePath).absolutePath());
    QByteArray oOut;
    const QStringList oArguments = QStringList{"-c", "-j", "-f", a_PackagePath, "-C", oStage} + a_TarExtra
                                   + QStringList{"--"} + oMembers;
    if (runTool("tar", oArguments, &oOut) != 0) {
        qWarning() << "tar:" << oOut;
        return false;
    }
    return sign(a_PackagePath, a_PackagePath + ".sha1", a_Key);
}

void addFakeBoardTools(const CTestRoot& a_Root, const QByteArray& a_ProgramVersion)
{
    const QByteArray oLog = a_Root.path("/calls.log").toUtf8();
    const QByteArray oRecord = "echo \"$0 $*\" >> '" + oLog + "'\n";
    a_Root.addTool("/etc/init.d/quillorin", oRecord);
    a_Root.addTool("/usr/bin/killall", oRecord);
    a_Root.addTool("/bin/mount", oRecord);
    a_Root.addTool("/sbin/reboot", oRecord);
    a_Root.addTool("/usr/local/bin/quillorin", "echo " + a_ProgramVersion + "\n");
    a_Root.mkdir("/tmp");
    a_Root.mkdir("/dev");
    a_Root.writeFile("/dev/console", QByteArray());
    a_Root.writeFile("/etc/os-release", "NAME=\"Panel\"\nVERSION_ID=\"rocko-7.3-0\"\n");
}

QStringList recordedCalls(const CTestRoot& a_Root)
{
    QStringList oCalls;
    const QString oRootPath = a_Root.root();
    for (const QString& oLine : QString::fromUtf8(a_Root.readFile("/calls.log")).split('\n', Qt::SkipEmptyParts)) {
        QString oCall = oLine;
        oCalls << oCall.replace(oRootPath, QString());
    }
    return oCalls;
}

TBoardOptions testBoardOptions()
{
    TBoardOptions oOptions;
    oOptions.m_ProcessGlobal = false;
    oOptions.m_WorkDirSettleMs = 0;
    return oOptions;
}
