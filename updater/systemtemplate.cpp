#include "systemtemplate.h"

#include "archivecheck.h"
#include "commandrunner.h"
#include "paths.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using NPlatform::CCommandRunner;
using NPlatform::TCommandResult;

namespace {
const QString g_InitScript = QStringLiteral("/etc/init.d/quillorin");
const int g_InitScriptTimeoutMs = 60000;
const int g_MountTimeoutMs = 30000;
const int g_DiagnosticTimeoutMs = 10000;
const int g_VerifyTimeoutMs = 50000;

// How a command ended, for the log: exit status, error, exit code and a reason.
QString Describe(const TCommandResult& a_Result)
{
    if (!a_Result.m_bStarted)
        return QStringLiteral("NotStarted FailedToStart -1 program not available");
    if (a_Result.m_bTimedOut)
        return QStringLiteral("CrashExit Timedout -1 killed after its time-out");
    return QStringLiteral("%1 %2 %3")
        .arg(a_Result.m_bNormalExit ? QStringLiteral("NormalExit") : QStringLiteral("CrashExit"),
             a_Result.m_bNormalExit ? QStringLiteral("UnknownError") : QStringLiteral("Crashed"))
        .arg(a_Result.m_iExitCode);
}

QString Simplified(const QByteArray& a_Bytes)
{
    return QString::fromLocal8Bit(a_Bytes).simplified();
}

bool RemoveTree(const QString& a_RealPath)
{
    const QFileInfo oInfo(a_RealPath);
    if (oInfo.isSymLink() || !oInfo.isDir())
        return QFile::remove(a_RealPath);
    bool bOk = true;
    const QFileInfoList oEntries = QDir(a_RealPath).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& oEntry : oEntries)
        bOk = RemoveTree(oEntry.absoluteFilePath()) && bOk;
    return QDir().rmdir(a_RealPath) && bOk;
}

bool StartDetached(const QString& a_Program, const QStringList& a_Arguments, QString& a_Error)
{
    const QString oExecutable = CCommandRunner::resolveProgram(a_Program);
    if (oExecutable.isEmpty()) {
        a_Error = QStringLiteral("program not available");
        return false;
    }
    QProcess oProcess;
    oProcess.setProgram(oExecutable);
    oProcess.setArguments(a_Arguments);
    if (!oProcess.startDetached()) {
        a_Error = oProcess.errorString();
        return false;
    }
    return true;
}
} // namespace

CSystemTemplate::CSystemTemplate(const QString& a_ShareDir, const QString& a_WorkDir, const TBoardOptions& a_Options)
    : m_ShareDir(a_ShareDir), m_WorkDir(a_WorkDir), m_PackageDir(a_WorkDir + QStringLiteral("-package")),
      m_Options(a_Options), m_ConsoleDevice(a_Options.m_ConsoleDevice)
{
}

CSystemTemplate::~CSystemTemplate() = default;

void CSystemTemplate::FinishConstruction()
{
    if (OpenConsole()) {
        if (m_Options.m_ProcessGlobal)
            qInstallMessageHandler(myMessageOutput);
        return;
    }
    if (m_Options.m_ProcessGlobal) {
        std::fprintf(stdout, "Error: %s\n", consoleError().toLocal8Bit().constData());
        std::fflush(stdout);
        std::exit(1);
    }
}

bool CSystemTemplate::OpenConsole()
{
    m_Console = std::make_unique<QFile>(NPlatform::path(m_ConsoleDevice));
    return m_Console->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void CSystemTemplate::setConsoleDevice(const QString& a_Device)
{
    m_ConsoleDevice = a_Device;
    if (!OpenConsole())
        qWarning().noquote() << "CSystemTemplate::setConsoleDevice" << a_Device << consoleError();
}

bool CSystemTemplate::removeDir(const QString& a_Path)
{
    if (a_Path.isEmpty())
        return true;
    const QString oReal = NPlatform::path(a_Path);
    const QFileInfo oInfo(oReal);
    const bool bOk = (oInfo.exists() || oInfo.isSymLink()) && RemoveTree(oReal);
    if (!bOk)
        qWarning().noquote() << "removeDir" << a_Path << "ret=" << 1;
    return bOk;
}

bool CSystemTemplate::MakeWorkDir()
{
    const bool bRemoved = removeDir(m_WorkDir);
    const QFileInfo oWork(m_WorkDir);
    const bool bMade = QDir(NPlatform::path(oWork.path())).mkdir(oWork.fileName());
    if (m_Options.m_WorkDirSettleMs > 0)
        QThread::msleep(static_cast<unsigned long>(m_Options.m_WorkDirSettleMs));
    return bRemoved && bMade;
}

bool CSystemTemplate::CopyPackage(const QFileInfo& a_Package, QFileInfo& a_Copy, QString& a_Error)
{
    a_Error.clear();
    const QString oDir = NPlatform::path(m_PackageDir);
    if (QFileInfo(oDir).exists() || QFileInfo(oDir).isSymLink())
        removeDir(m_PackageDir);
    if (!QDir().mkpath(oDir)) {
        a_Error = QStringLiteral("Copy error: %1").arg(m_PackageDir);
        qCritical().noquote() << "CSystemTemplate::CopyPackage" << a_Error;
        return false;
    }
    // Fixed names: nothing of the stick's file name reaches a command line.
    const QString oPackage = oDir + QStringLiteral("/package.tar.bz2");
    const QString oSignature = oPackage + QStringLiteral(".sha1");
    const struct { QString m_From; QString m_To; } oCopies[] = {
        {a_Package.absoluteFilePath(), oPackage},
        {a_Package.absoluteFilePath() + QStringLiteral(".sha1"), oSignature},
    };
    for (const auto& oCopy : oCopies) {
        QFile oSource(oCopy.m_From);
        if (!oSource.copy(oCopy.m_To)) {
            a_Error = QStringLiteral("Copy error: %1: %2").arg(QFileInfo(oCopy.m_From).fileName(), oSource.errorString());
            qCritical().noquote() << "CSystemTemplate::CopyPackage" << a_Error;
            return false;
        }
    }
    a_Copy = QFileInfo(oPackage);
    return true;
}

bool CSystemTemplate::StopApplication()
{
    qInfo() << "Stop Quillorin";
    const TCommandResult oStop = CCommandRunner::run(g_InitScript, {QStringLiteral("stop")}, g_InitScriptTimeoutMs);
    if (!oStop.ok()) {
        const TCommandResult oKill =
            CCommandRunner::run(QStringLiteral("killall"), {QStringLiteral("-9"), QStringLiteral("quillorin")},
                                g_InitScriptTimeoutMs);
        if (!oKill.ok())
            qWarning().noquote() << "CSystemTemplate::StopApplication() killall:" << Describe(oKill);
    }
    return true;
}

bool CSystemTemplate::RestartApplication()
{
    for (const QString& oAction : {QStringLiteral("stop"), QStringLiteral("start")}) {
        const TCommandResult oResult = CCommandRunner::run(g_InitScript, {oAction}, g_InitScriptTimeoutMs);
        if (!oResult.ok())
            qWarning().noquote() << "CSystemTemplate::RestartApplication()" << oAction << Describe(oResult);
    }
    return true;
}

bool CSystemTemplate::Mount_RamDisk()
{
    const QStringList oArguments = {QStringLiteral("-t"), QStringLiteral("ramfs"), QStringLiteral("ramfs"),
                                    NPlatform::path(QStringLiteral("/tmp"))};
    const TCommandResult oResult = CCommandRunner::run(QStringLiteral("mount"), oArguments, g_MountTimeoutMs);
    if (oResult.ok())
        return true;
    qWarning().noquote() << "CSystem::Mount_RamDisk() " << oResult.m_iExitCode
                         << QStringLiteral("mount ") + oArguments.join(QLatin1Char(' '));
    qWarning().noquote() << "   " << Describe(oResult) << QString::fromLocal8Bit(oResult.m_oStdErr).simplified();
    return false;
}

bool CSystemTemplate::Installer(const QString& a_Folder)
{
    const QString oProgram = QStringLiteral("/usr/local/bin/tastrovin");
    QString oError;
    if (StartDetached(oProgram, {a_Folder}, oError))
        return true;
    qCritical().noquote() << "CSystem::Installer() " << oProgram + QLatin1Char(' ') + a_Folder << oError;
    return false;
}

bool CSystemTemplate::Reset()
{
    QString oError;
    if (StartDetached(QStringLiteral("/sbin/reboot"), {}, oError))
        return true;
    qCritical().noquote() << "CSystem::Reset()" << oError;
    return false;
}

bool CSystemTemplate::verifySignature(const QFileInfo& a_Package, QString& a_Error)
{
    a_Error.clear();
    const QString oKey = GetPublicKeyFile();
    const QString oPackage = a_Package.absoluteFilePath();
    // The operands are the updater's own absolute paths, so they can never be taken as options.
    const QStringList oArguments = {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"),
                                    oKey.isEmpty() ? oKey : NPlatform::path(oKey), QStringLiteral("-signature"),
                                    oPackage + QStringLiteral(".sha1"), oPackage};
    const TCommandResult oResult = CCommandRunner::run(QStringLiteral("openssl"), oArguments, g_VerifyTimeoutMs);
    if (!oResult.m_bStarted) {
        qCritical() << "verifySignature() not startet.";
        a_Error = QStringLiteral("Not started: %1").arg(QStringLiteral("openssl not available"));
        return false;
    }
    if (oResult.m_bTimedOut) {
        qCritical() << "verifySignature() timeout.";
        a_Error = QStringLiteral("Verify Signature timed out!");
        return false;
    }
    if (!oResult.m_bNormalExit) {
        a_Error = QStringLiteral("crash: %1").arg(QStringLiteral("Process crashed"));
        qCritical().noquote() << "   crash!!!  " << a_Error;
        return false;
    }
    const QString oOut = Simplified(oResult.m_oStdOut);
    const QString oErr = Simplified(oResult.m_oStdErr);
    if (oResult.m_iExitCode == 0)
        return oOut == QLatin1String("Verified OK");
    qCritical().noquote() << "verifySignature() exit=" << oResult.m_iExitCode;
    a_Error = oOut + QStringLiteral(" ; ") + oErr;
    return false;
}

bool CSystemTemplate::Unpack(const QFileInfo& a_Package, QString& a_Error)
{
    a_Error.clear();
    const QString oPackage = a_Package.absoluteFilePath();
    const int iTimeoutMs = UnpackTimeoutMs(a_Package.size());
    const QString oTarget = NPlatform::path(m_WorkDir) + QLatin1Char('/');

    // Members are listed and checked before anything is written.
    const QStringList oListArguments = {QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("-j"),
                                        QStringLiteral("-f"), oPackage};
    const QStringList oExtractArguments = {QStringLiteral("-x"), QStringLiteral("-j"), QStringLiteral("-f"), oPackage,
                                           QStringLiteral("-C"), oTarget};
    for (const QStringList* pArguments : {&oListArguments, &oExtractArguments}) {
        const TCommandResult oResult = CCommandRunner::run(QStringLiteral("tar"), *pArguments, iTimeoutMs);
        if (!oResult.m_bStarted) {
            a_Error = QStringLiteral("Not started: %1").arg(QStringLiteral("tar not available"));
            return false;
        }
        if (oResult.m_bTimedOut) {
            qWarning().noquote() << "   timeout or error   Status=" << Describe(oResult);
            return false;
        }
        if (!oResult.m_bNormalExit) {
            a_Error = QStringLiteral("crash: %1").arg(QStringLiteral("Process crashed"));
            qCritical().noquote() << "Unpack " << a_Error;
            return false;
        }
        const QString oOut = Simplified(oResult.m_oStdOut);
        const QString oErr = Simplified(oResult.m_oStdErr);
        if (oResult.m_iExitCode != 0) {
            a_Error = (pArguments == &oListArguments ? QString() : oOut) + QStringLiteral(" ; ") + oErr;
            qWarning().noquote() << "   err" << oErr;
            qWarning().noquote() << "   out" << (pArguments == &oListArguments ? QString() : oOut);
            qWarning() << "\n";
            ConsoleDiagnostic(QStringLiteral("df"), {QStringLiteral("-h"), NPlatform::path(QStringLiteral("/tmp"))});
            qWarning() << "\n";
            ConsoleDiagnostic(QStringLiteral("ls"), {QStringLiteral("-kls"), NPlatform::path(m_WorkDir)});
            qWarning() << "\n";
            ConsoleDiagnostic(QStringLiteral("du"), {QStringLiteral("-amh"), NPlatform::path(QStringLiteral("/tmp"))});
            qWarning() << "\n\n";
            return false;
        }
        if (pArguments == &oListArguments) {
            QString oReason;
            if (!CArchiveCheck::Check(oResult.m_oStdOut, oReason)) {
                a_Error = oReason;
                qWarning().noquote() << "CSystemTemplate::Unpack() refused:" << oReason;
                return false;
            }
        }
    }
    return true;
}

void CSystemTemplate::ConsoleDiagnostic(const QString& a_Program, const QStringList& a_Arguments)
{
    const TCommandResult oResult = CCommandRunner::run(a_Program, a_Arguments, g_DiagnosticTimeoutMs);
    if (consoleOpen()) {
        m_Console->write(oResult.m_oStdOut);
        m_Console->write(oResult.m_oStdErr);
    }
}

bool CSystemTemplate::MakeLink(const QString& a_Source, const QString& a_Link)
{
    if (!QFileInfo::exists(a_Source)) {
        qWarning().noquote() << "\n sl" << a_Source;
        return false;
    }
    QString oTarget = QFileInfo(a_Source).symLinkTarget();
    // A target inside the unpacked tree means the same path on the installed system.
    const QString oWork = NPlatform::path(m_WorkDir);
    if (oTarget == oWork || oTarget.startsWith(oWork + QLatin1Char('/'))) {
        QString oPanelTarget = oTarget.mid(oWork.size());
        if (oPanelTarget.isEmpty())
            oPanelTarget = QStringLiteral("/");
        oTarget = NPlatform::path(oPanelTarget);
    }
    if (::symlink(QFile::encodeName(oTarget).constData(), QFile::encodeName(a_Link).constData()) == 0)
        return true;
    const int iErrno = errno;
    if (iErrno == EEXIST) {
        qWarning().noquote() << "link exist" << a_Link;
        return true;
    }
    qWarning().noquote() << "link Errno=" << iErrno;
    return false;
}

void myMessageOutput(QtMsgType a_Type, const QMessageLogContext& a_Context, const QString& a_Message)
{
    const QByteArray oMessage = a_Message.toLocal8Bit();
    const char* pPrefix = "Debug";
    switch (a_Type) {
    case QtDebugMsg: pPrefix = "Debug"; break;
    case QtInfoMsg: pPrefix = "Info"; break;
    case QtWarningMsg: pPrefix = "Warning"; break;
    case QtCriticalMsg: pPrefix = "Critical"; break;
    case QtFatalMsg: pPrefix = "Fatal"; break;
    }
    if (a_Context.line != 0)
        std::fprintf(stderr, "%s: %s (%s:%u, %s)\n", pPrefix, oMessage.constData(),
                     a_Context.file ? a_Context.file : "", static_cast<unsigned>(a_Context.line),
                     a_Context.function ? a_Context.function : "");
    else
        std::fprintf(stderr, "%s: %s\n", pPrefix, oMessage.constData());
}
