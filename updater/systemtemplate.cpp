/*
 * Carries out the steps of an update on the board by running external programs and working on the
 * file system. CopyPackage brings a package and its signature from the stick to the updater's own
 * directory, verifySignature checks a package with openssl, and Unpack lists, checks and extracts
 * it with tar into the work directory, which has to exist by then. Failures are reported twice:
 * a_Error is the detail for the log, m_FailureText the translated text for the window. A derived
 * class must call FinishConstruction to get the console opened.
 */
#include "systemtemplate.h"

#include "archivecheck.h"
#include "commandrunner.h"
#include "durablefile.h"
#include "paths.h"
#include "storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using NPlatform::CCommandRunner;
using NPlatform::CDurableFile;
using NPlatform::TCommandResult;

namespace {
const QString g_InitScript = QStringLiteral("/etc/init.d/quillorin");
const int g_InitScriptTimeoutMs = 60000;
const int g_MountTimeoutMs = 30000;
const int g_DiagnosticTimeoutMs = 10000;
const int g_VerifyTimeoutMs = 50000;
// A listing longer than this cannot belong to a package within the member limit.
const qint64 g_MaxListingBytes = qint64(32) << 20;
const qint64 g_CopyChunk = qint64(1) << 20;

// The context has to match the one in the QT_TRANSLATE_NOOP marks; a text looked up under another
// context would come back untranslated.
QString Translated(const char* a_Text)
{
    return QCoreApplication::translate("CWorker", a_Text);
}

// Closes a descriptor on every way out.
struct TFd
{
    int m_Fd = -1;
    ~TFd()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
};

// Opens a file of the stick for reading without ever blocking on it: a FIFO or device node would hang a plain
// open or read. Only a regular file is kept; a_Size is its size.
int OpenRegularFile(const QString& a_Path, qint64& a_Size, bool& a_NotRegular)
{
    a_NotRegular = false;
    QFile oFile;
    const NPlatform::CStoredFile::EResult eOpen = NPlatform::CStoredFile::open(a_Path, oFile, NPlatform::CStoredFile::NO_CAP);
    if (eOpen != NPlatform::CStoredFile::Ok) {
        a_NotRegular = eOpen == NPlatform::CStoredFile::NotRegular;
        return -1;
    }
    // The size is taken from the open file, so it belongs to the file the descriptor reads even if
    // the path is replaced meanwhile.
    a_Size = oFile.size();
    // A descriptor of its own: the copy reads it after the QFile is gone.
    return ::fcntl(oFile.handle(), F_DUPFD_CLOEXEC, 0);
}

// Copies exactly a_Size bytes; a file that shrinks meanwhile, a read or write error or a termination request
// fails.
bool CopyBytes(int a_From, const QString& a_To, qint64 a_Size, QString& a_Reason)
{
    // O_EXCL makes an existing target an error, which is why CopyPackage removes the old copy
    // before it starts. Mode 0600 gives access to the owner only.
    TFd oTo{::open(QFile::encodeName(a_To).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (oTo.m_Fd < 0) {
        a_Reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QByteArray oBuffer(int(qMin(a_Size, g_CopyChunk)) + 1, Qt::Uninitialized);
    qint64 iLeft = a_Size;
    while (iLeft > 0) {
        if (CCommandRunner::terminating()) {
            a_Reason = QStringLiteral("terminated");
            return false;
        }
        // Asking for no more than iLeft ends the copy at the size found on opening, even if the
        // file grows meanwhile. With 2621440 bytes and a buffer of 1048577, full reads take
        // 1048577, 1048577 and 524286 bytes.
        const ssize_t iRead = ::read(a_From, oBuffer.data(), size_t(qMin<qint64>(iLeft, oBuffer.size())));
        if (iRead < 0 && errno == EINTR)
            continue;
        if (iRead <= 0) {
            a_Reason = iRead < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("file shrank");
            return false;
        }
        if (!CDurableFile::writeAll(oTo.m_Fd, QByteArray::fromRawData(oBuffer.constData(), int(iRead)))) {
            a_Reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        iLeft -= iRead;
    }
    return true;
}

// "MemAvailable" of a meminfo text in bytes, -1 when absent.
qint64 MemAvailable(const QByteArray& a_MemInfo)
{
    for (const QByteArray& oLine : a_MemInfo.split('\n')) {
        if (!oLine.startsWith("MemAvailable:"))
            continue;
        // The 13 skipped characters are the label itself. "MemAvailable:    2048 kB" leaves the
        // fields "2048" and "kB" and gives 2097152 bytes; a field that is negative or no number
        // gives -1.
        const QList<QByteArray> oFields = oLine.mid(13).simplified().split(' ');
        bool bOk = false;
        const qint64 iKb = oFields.value(0).toLongLong(&bOk);
        return bOk && iKb >= 0 ? iKb * 1024 : -1;
    }
    return -1;
}

// How a command ended, for the log: exit status, error, exit code and a reason.
QString Describe(const TCommandResult& a_Result)
{
    // A program that did not start or was killed has no exit code of its own, so these two cases
    // come first and show a fixed -1. A tar that ends with code 2 gives "NormalExit UnknownError
    // 2".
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

// Removes a file, a link or a whole directory tree. A link is removed itself and not followed, so
// one that points to a system directory does not empty that directory. The path must already be
// mapped by NPlatform::path.
bool RemoveTree(const QString& a_RealPath)
{
    const QFileInfo oInfo(a_RealPath);
    if (oInfo.isSymLink() || !oInfo.isDir())
        return QFile::remove(a_RealPath);
    bool bOk = true;
    const QFileInfoList oEntries = NPlatform::CStoredFile::entryInfoList(
        QDir(a_RealPath), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The recursive call stands before && so that the remaining entries are still removed after
    // one has failed.
    for (const QFileInfo& oEntry : oEntries)
        bOk = RemoveTree(oEntry.absoluteFilePath()) && bOk;
    return QDir().rmdir(a_RealPath) && bOk;
}

bool StartDetached(const QString& a_Program, const QStringList& a_Arguments, QString& a_Error)
{
    if (CCommandRunner::resolveProgram(a_Program).isEmpty()) {
        a_Error = QStringLiteral("program not available");
        return false;
    }
    if (!CCommandRunner::startDetached(a_Program, a_Arguments)) {
        a_Error = QStringLiteral("could not start");
        return false;
    }
    return true;
}
} // namespace

// The copy directory is a sibling of the work directory, not a child: "/tmp/tastrovin" gives
// "/tmp/tastrovin-package", so emptying the work directory leaves the package copy in place.
CSystemTemplate::CSystemTemplate(const QString& a_ShareDir, const QString& a_WorkDir, const TBoardOptions& a_Options)
    : m_ShareDir(a_ShareDir), m_WorkDir(a_WorkDir), m_PackageDir(a_WorkDir + QStringLiteral("-package")),
      m_Options(a_Options), m_ConsoleDevice(a_Options.m_ConsoleDevice)
{
}

CSystemTemplate::~CSystemTemplate() = default;

// Kept out of the base constructor so that the derived one can read its BSP identifier first. Only
// with m_ProcessGlobal does it affect the whole process: it installs the message handler on
// success and exits with code 1 on failure. Otherwise a failed open is not reported here.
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
    // Replacing the pointer destroys the previous QFile and so closes the old device, even when
    // the new one then fails to open.
    m_Console = std::make_unique<QFile>(NPlatform::path(m_ConsoleDevice));
    return m_Console->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void CSystemTemplate::setConsoleDevice(const QString& a_Device)
{
    m_ConsoleDevice = a_Device;
    if (!OpenConsole())
        qWarning().noquote() << "CSystemTemplate::setConsoleDevice" << a_Device << consoleError();
}

// An empty path counts as done, but a path that does not exist returns false and logs a warning. A
// caller for whom absence is normal tests first, as RemovePackageCopy does.
bool CSystemTemplate::removeDir(const QString& a_Path)
{
    if (a_Path.isEmpty())
        return true;
    const QString oReal = NPlatform::path(a_Path);
    const QFileInfo oInfo(oReal);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed for such a
    // link to be removed too.
    const bool bOk = (oInfo.exists() || oInfo.isSymLink()) && RemoveTree(oReal);
    if (!bOk)
        qWarning().noquote() << "removeDir" << a_Path << "ret=" << 1;
    return bOk;
}

// Removes the old tree and makes the directory again. The parent has to exist, because mkdir makes
// one level only. The optional pause follows whether or not these steps worked.
bool CSystemTemplate::MakeWorkDir()
{
    const bool bRemoved = removeDir(m_WorkDir);
    const QFileInfo oWork(m_WorkDir);
    const bool bMade = QDir(NPlatform::path(oWork.path())).mkdir(oWork.fileName());
    if (m_Options.m_WorkDirSettleMs > 0)
        QThread::msleep(static_cast<unsigned long>(m_Options.m_WorkDirSettleMs));
    return bRemoved && bMade;
}

// Copies the package and then its ".sha1" signature. Both table entries pass through the same
// chain of checks, and the first failure removes what was copied so far. a_Copy is set only on
// success.
bool CSystemTemplate::CopyPackage(const QFileInfo& a_Package, QFileInfo& a_Copy, QString& a_Error)
{
    a_Error.clear();
    m_FailureText.clear();
    m_ToolOutput.clear();
    RemovePackageCopy();
    const QString oDir = NPlatform::path(m_PackageDir);
    // Fixed names: nothing of the stick's file name reaches a command line.
    const QString oPackage = oDir + QStringLiteral("/package.tar.bz2");
    // verifySignature finds the signature by adding ".sha1" to the package path, so the two names
    // have to stay in step.
    const QString oSignature = oPackage + QStringLiteral(".sha1");
    // Texts without the stick's file name: short enough for the window's status line.
    const struct { QString m_From; QString m_To; qint64 m_MaxSize; const char* m_NotRegular; const char* m_Unreadable; } oCopies[] = {
        {a_Package.absoluteFilePath(), oPackage, -1,
         QT_TRANSLATE_NOOP("CWorker", "Copy error: the package is not a regular file."),
         QT_TRANSLATE_NOOP("CWorker", "Copy error: the package cannot be read.")},
        {a_Package.absoluteFilePath() + QStringLiteral(".sha1"), oSignature, MaxSignatureSize,
         QT_TRANSLATE_NOOP("CWorker", "Copy error: the signature is not a regular file."),
         QT_TRANSLATE_NOOP("CWorker", "Copy error: the signature cannot be read.")},
    };
    bool bMade = false;
    // An m_MaxSize of -1 marks the package: it has no fixed limit and is measured against the free
    // RAM disk, while the signature is held to MaxSignatureSize. When RamDiskFree() gives -1, the
    // space is unknown and the test is skipped.
    for (const auto& oCopy : oCopies) {
        const QString oName = QFileInfo(oCopy.m_From).fileName();
        qint64 iSize = 0;
        bool bNotRegular = false;
        TFd oFrom{OpenRegularFile(oCopy.m_From, iSize, bNotRegular)};
        QString oReason;
        if (oFrom.m_Fd < 0) {
            oReason = bNotRegular ? QStringLiteral("not a regular file") : QString::fromLocal8Bit(std::strerror(errno));
            m_FailureText = Translated(bNotRegular ? oCopy.m_NotRegular : oCopy.m_Unreadable);
        } else if (oCopy.m_MaxSize >= 0 && iSize > oCopy.m_MaxSize) {
            oReason = QStringLiteral("%1 bytes, more than a signature").arg(iSize);
            m_FailureText = Translated(oCopy.m_Unreadable);
        } else if (oCopy.m_MaxSize < 0 && RamDiskFree() >= 0 && iSize > RamDiskFree() - RamDiskMargin) {
            oReason = QStringLiteral("%1 bytes, RAM disk free %2 bytes").arg(iSize).arg(RamDiskFree());
            m_FailureText = Translated(QT_TRANSLATE_NOOP("CWorker", "The package is too large for the RAM disk."));
        } else {
            // The directory is made only after a file has passed its checks, so a package refused
            // by them leaves nothing on the RAM disk.
            if (!bMade && !QDir().mkpath(oDir)) {
                oReason = m_PackageDir;
            } else {
                bMade = true;
                if (CopyBytes(oFrom.m_Fd, oCopy.m_To, iSize, oReason))
                    continue;
            }
            // A cancelled copy arrives here as a failure too; asking for the termination request
            // again keeps it from being shown as a read error.
            m_FailureText = Translated(CCommandRunner::terminating() ? QT_TRANSLATE_NOOP("CWorker", "Update cancelled.")
                                                                     : oCopy.m_Unreadable);
        }
        a_Error = QStringLiteral("Copy error: %1: %2").arg(oName, oReason);
        qCritical().noquote() << "CSystemTemplate::CopyPackage" << a_Error;
        RemovePackageCopy();
        return false;
    }
    a_Copy = QFileInfo(oPackage);
    return true;
}

void CSystemTemplate::RemovePackageCopy()
{
    const QFileInfo oDir(NPlatform::path(m_PackageDir));
    if (oDir.exists() || oDir.isSymLink())
        removeDir(m_PackageDir);
}

// Empties the work directory but keeps the directory itself. If the path is a link, nothing is
// done, so the directory it points to is not emptied.
void CSystemTemplate::ClearWorkDir()
{
    const QString oWork = NPlatform::path(m_WorkDir);
    const QFileInfo oInfo(oWork);
    if (!oInfo.isDir() || oInfo.isSymLink())
        return;
    const QFileInfoList oEntries = NPlatform::CStoredFile::entryInfoList(
        QDir(oWork), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& oEntry : oEntries)
        RemoveTree(oEntry.absoluteFilePath());
}

// Takes the smaller of the free space at /tmp and the memory still available, because files on a
// RAM disk use up memory. 300 MiB free and 200 MiB available give 200 MiB; if neither can be read,
// the result is -1.
qint64 CSystemTemplate::RamDiskFree() const
{
    qint64 iFree = -1;
    struct statvfs oStat = {};
    // ramfs, as mounted by Mount_RamDisk, reports zero blocks because it has no size limit; this
    // must not be taken for a full disk.
    if (::statvfs(QFile::encodeName(NPlatform::path(QStringLiteral("/tmp"))).constData(), &oStat) == 0
        && oStat.f_blocks > 0)
        iFree = qint64(oStat.f_bavail) * qint64(oStat.f_frsize);
    QByteArray oMemInfo;
    if (NPlatform::CStoredFile::read(NPlatform::path(QStringLiteral("/proc/meminfo")), oMemInfo, 64 << 10)
        == NPlatform::CStoredFile::Ok) {
        const qint64 iAvailable = MemAvailable(oMemInfo);
        if (iAvailable >= 0)
            iFree = iFree < 0 ? iAvailable : qMin(iFree, iAvailable);
    }
    return iFree;
}

// Asks the init script first and uses killall -9 only if that fails. killall also fails when no
// process has the name, so this is only logged and the result is always true.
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

// A failed stop does not prevent the start, and failures are only logged: the result is always
// true.
bool CSystemTemplate::RestartApplication()
{
    for (const QString& oAction : {QStringLiteral("stop"), QStringLiteral("start")}) {
        // The panel the script starts must outlive the script.
        const TCommandResult oResult = oAction == QLatin1String("start")
                                           ? CCommandRunner::runStarter(g_InitScript, {oAction}, g_InitScriptTimeoutMs)
                                           : CCommandRunner::run(g_InitScript, {oAction}, g_InitScriptTimeoutMs);
        if (!oResult.ok())
            qWarning().noquote() << "CSystemTemplate::RestartApplication()" << oAction << Describe(oResult);
    }
    return true;
}

// Mounting over /tmp hides what the directory held before, so this has to come before the work
// directory and the package copy are made.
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

// True means only that the reboot command was started; the caller keeps running until the system
// goes down.
bool CSystemTemplate::Reset()
{
    QString oError;
    if (StartDetached(QStringLiteral("/sbin/reboot"), {}, oError))
        return true;
    qCritical().noquote() << "CSystem::Reset()" << oError;
    return false;
}

// Checks the package against the ".sha1" file beside it. True requires a normal end, exit code 0
// and the output "Verified OK". After a failure m_ToolOutput keeps what openssl printed.
bool CSystemTemplate::verifySignature(const QFileInfo& a_Package, QString& a_Error)
{
    a_Error.clear();
    m_ToolOutput.clear();
    // Set in advance, so that an exit without a text of its own, such as a crash, still leaves one
    // for the window.
    m_FailureText = Translated(QT_TRANSLATE_NOOP("CWorker", "Verification failure: wrong signature."));
    const QString oKey = GetPublicKeyFile();
    const QString oPackage = a_Package.absoluteFilePath();
    // The operands are the updater's own absolute paths, so they can never be taken as options.
    const QStringList oArguments = {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"),
                                    oKey.isEmpty() ? oKey : NPlatform::path(oKey), QStringLiteral("-signature"),
                                    oPackage + QStringLiteral(".sha1"), oPackage};
    const TCommandResult oResult = CCommandRunner::run(QStringLiteral("openssl"), oArguments, g_VerifyTimeoutMs);
    m_ToolOutput = oResult.m_oStdOut + oResult.m_oStdErr;
    // Tested before the other flags, so that a cancelled run is reported as cancelled and not as
    // one of the failures below.
    if (oResult.m_bTerminated) {
        m_FailureText = Translated(QT_TRANSLATE_NOOP("CWorker", "Update cancelled."));
        a_Error = QStringLiteral("terminated");
        return false;
    }
    if (!oResult.m_bStarted) {
        qCritical() << "verifySignature() not startet.";
        a_Error = QStringLiteral("Not started: %1").arg(QStringLiteral("openssl not available"));
        return false;
    }
    if (oResult.m_bTimedOut) {
        qCritical() << "verifySignature() timeout.";
        a_Error = QStringLiteral("Verify Signature timed out!");
        m_FailureText = Translated(QT_TRANSLATE_NOOP("CWorker", "Verify Signature timed out!"));
        return false;
    }
    if (!oResult.m_bNormalExit) {
        a_Error = QStringLiteral("crash: %1").arg(QStringLiteral("Process crashed"));
        qCritical().noquote() << "   crash!!!  " << a_Error;
        return false;
    }
    const QString oOut = Simplified(oResult.m_oStdOut);
    const QString oErr = Simplified(oResult.m_oStdErr);
    if (oResult.m_iExitCode == 0) {
        if (oOut != QLatin1String("Verified OK"))
            return false;
        m_FailureText.clear();
        m_ToolOutput.clear();
        return true;
    }
    qCritical().noquote() << "verifySignature() exit=" << oResult.m_iExitCode;
    a_Error = oOut + QStringLiteral(" ; ") + oErr;
    return false;
}

// Runs tar twice over the same file, first to list and then to extract, with one loop body
// handling the failures of both. Extraction is reached only when the listing has passed
// CArchiveCheck.
bool CSystemTemplate::Unpack(const QFileInfo& a_Package, QString& a_Error)
{
    a_Error.clear();
    m_ToolOutput.clear();
    m_FailureText.clear();
    const QString oPackage = a_Package.absoluteFilePath();
    // Derived from the package size and granted to each of the two runs separately, so together
    // they can take twice as long.
    const int iTimeoutMs = UnpackTimeoutMs(a_Package.size());
    const QString oTarget = NPlatform::path(m_WorkDir) + QLatin1Char('/');

    // Members are listed and checked before anything is written. Numeric owners: an owner name is text of the
    // archive and could hold a line end.
    const QStringList oListArguments = {QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("--numeric-owner"),
                                        QStringLiteral("-j"), QStringLiteral("-f"), oPackage};
    const QStringList oExtractArguments = {QStringLiteral("-x"), QStringLiteral("-j"), QStringLiteral("-f"), oPackage,
                                           QStringLiteral("-C"), oTarget};
    const QString oPrefix = Translated(QT_TRANSLATE_NOOP("CWorker", "Unpack error: "));
    for (const QStringList* pArguments : {&oListArguments, &oExtractArguments}) {
        const bool bListing = pArguments == &oListArguments;
        const TCommandResult oResult = CCommandRunner::run(QStringLiteral("tar"), *pArguments, iTimeoutMs, QString(),
                                                           QByteArray(),
                                                           bListing ? g_MaxListingBytes
                                                                    : CCommandRunner::m_i64DEFAULT_OUTPUT_CAP);
        if (oResult.m_bTerminated) {
            m_FailureText = Translated(QT_TRANSLATE_NOOP("CWorker", "Update cancelled."));
            a_Error = QStringLiteral("terminated");
            return false;
        }
        // A listing may grow to 32 MiB (33554432 bytes); beyond that the archive is refused as
        // having too many members, without the listing being parsed.
        if (oResult.m_bOutputLimit) {
            m_FailureText = oPrefix + Translated(CArchiveCheck::ReasonTooMany);
            a_Error = QLatin1String(CArchiveCheck::ReasonTooMany);
            qWarning().noquote() << "CSystemTemplate::Unpack() refused:" << a_Error;
            return false;
        }
        if (!oResult.m_bStarted) {
            a_Error = QStringLiteral("Not started: %1").arg(QStringLiteral("tar not available"));
            m_FailureText = oPrefix + a_Error;
            return false;
        }
        if (oResult.m_bTimedOut) {
            qWarning().noquote() << "   timeout or error   Status=" << Describe(oResult);
            m_FailureText = oPrefix + Translated(QT_TRANSLATE_NOOP("CWorker", "time-out."));
            m_ToolOutput = oResult.m_oStdErr;
            return false;
        }
        m_ToolOutput = (bListing ? QByteArray() : oResult.m_oStdOut) + oResult.m_oStdErr;
        if (!oResult.m_bNormalExit) {
            a_Error = QStringLiteral("crash: %1").arg(QStringLiteral("Process crashed"));
            qCritical().noquote() << "Unpack " << a_Error;
            m_FailureText = oPrefix + Translated(QT_TRANSLATE_NOOP("CWorker", "the package is damaged."));
            return false;
        }
        const QString oOut = Simplified(oResult.m_oStdOut);
        const QString oErr = Simplified(oResult.m_oStdErr);
        if (oResult.m_iExitCode != 0) {
            a_Error = (bListing ? QString() : oOut) + QStringLiteral(" ; ") + oErr;
            m_FailureText = oPrefix + Translated(QT_TRANSLATE_NOOP("CWorker", "the package is damaged."));
            qWarning().noquote() << "   err" << oErr;
            qWarning().noquote() << "   out" << (bListing ? QString() : oOut);
            qWarning() << "\n";
            // Free space, unpacked files and the usage of /tmp go to the console. They help to
            // tell a full RAM disk from a damaged package, since the window shows the same text
            // for both.
            ConsoleDiagnostic(QStringLiteral("df"), {QStringLiteral("-h"), NPlatform::path(QStringLiteral("/tmp"))});
            qWarning() << "\n";
            ConsoleDiagnostic(QStringLiteral("ls"), {QStringLiteral("-kls"), NPlatform::path(m_WorkDir)});
            qWarning() << "\n";
            ConsoleDiagnostic(QStringLiteral("du"), {QStringLiteral("-amh"), NPlatform::path(QStringLiteral("/tmp"))});
            qWarning() << "\n\n";
            return false;
        }
        m_ToolOutput.clear();
        if (bListing) {
            // The whole tree must fit beside what the RAM disk holds already.
            const qint64 iFree = RamDiskFree();
            const char* pReason = nullptr;
            // -1 stands for unknown free space. Where less than RamDiskMargin is free, the
            // difference is negative and is raised to 0, so that a shortage is not passed on as
            // unknown.
            if (!CArchiveCheck::Check(oResult.m_oStdOut, iFree < 0 ? -1 : qMax<qint64>(0, iFree - RamDiskMargin),
                                      a_Error, pReason)) {
                m_FailureText = oPrefix + Translated(pReason);
                qWarning().noquote() << "CSystemTemplate::Unpack() refused:" << a_Error;
                return false;
            }
        }
    }
    return true;
}

// The command runs even if the console is closed; its output is then dropped. How it ended is not
// looked at.
void CSystemTemplate::ConsoleDiagnostic(const QString& a_Program, const QStringList& a_Arguments)
{
    const TCommandResult oResult = CCommandRunner::run(a_Program, a_Arguments, g_DiagnosticTimeoutMs);
    if (consoleOpen()) {
        m_Console->write(oResult.m_oStdOut);
        m_Console->write(oResult.m_oStdErr);
    }
}

// Recreates the link a_Source as a_Link, with its target adjusted to the installed system.
// exists() follows the link, so one whose target is missing is refused.
bool CSystemTemplate::MakeLink(const QString& a_Source, const QString& a_Link)
{
    if (!QFileInfo::exists(a_Source)) {
        qWarning().noquote() << "\n sl" << a_Source;
        return false;
    }
    QString oTarget = QFileInfo(a_Source).symLinkTarget();
    // A target inside the unpacked tree means the same path on the installed system.
    const QString oWork = NPlatform::path(m_WorkDir);
    // The added slash keeps a sibling such as "/tmp/tastrovin-package" from counting as inside.
    // With the work directory "/tmp/tastrovin", 14 characters are cut and
    // "/tmp/tastrovin/usr/lib/a.so" becomes "/usr/lib/a.so"; the work directory itself becomes
    // "/".
    if (oTarget == oWork || oTarget.startsWith(oWork + QLatin1Char('/'))) {
        QString oPanelTarget = oTarget.mid(oWork.size());
        if (oPanelTarget.isEmpty())
            oPanelTarget = QStringLiteral("/");
        oTarget = NPlatform::path(oPanelTarget);
    }
    if (::symlink(QFile::encodeName(oTarget).constData(), QFile::encodeName(a_Link).constData()) == 0)
        return true;
    // Saved at once, because the logging below may change errno.
    const int iErrno = errno;
    // Whatever already stands at a_Link is kept and counts as success; its target is not compared.
    if (iErrno == EEXIST) {
        qWarning().noquote() << "link exist" << a_Link;
        return true;
    }
    qWarning().noquote() << "link Errno=" << iErrno;
    return false;
}

// Writes Qt's log messages to stderr with a prefix for their type. After a fatal message Qt itself
// ends the program once the handler returns.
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
