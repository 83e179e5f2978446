#include "commandrunner.h"

#include "paths.h"

#include <QDebug>
#include <QFileInfo>
#include <QStandardPaths>

namespace NPlatform {

namespace {
const QStringList g_oSYSTEM_TOOLS = {QStringLiteral("tar"), QStringLiteral("bzip2"), QStringLiteral("openssl")};
const QStringList g_oROOT_BIN_DIRS = {QStringLiteral("/bin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                                      QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/bin"),
                                      QStringLiteral("/usr/local/sbin")};

bool isExecutableFile(const QString& a_oPath)
{
    const QFileInfo oInfo(a_oPath);
    return oInfo.isFile() && oInfo.isExecutable();
}
} // namespace

QString CCommandRunner::resolveProgram(const QString& a_oProgram)
{
    if (a_oProgram.isEmpty())
        return QString();
    const QString oBase = QFileInfo(a_oProgram).fileName();
    if (g_oSYSTEM_TOOLS.contains(oBase))
        return QStandardPaths::findExecutable(oBase);

    if (!CPaths::hasRoot()) {
        if (a_oProgram.contains(QLatin1Char('/')))
            return isExecutableFile(a_oProgram) ? a_oProgram : QString();
        return QStandardPaths::findExecutable(a_oProgram);
    }

    if (a_oProgram.startsWith(QLatin1Char('/'))) {
        const QString oMapped = CPaths::map(a_oProgram);
        return isExecutableFile(oMapped) ? oMapped : QString();
    }
    if (a_oProgram.contains(QLatin1Char('/')))
        return QString(); // relative paths with folders are never meant on the panel
    for (const QString& oDir : g_oROOT_BIN_DIRS) {
        const QString oCandidate = CPaths::map(oDir + QLatin1Char('/') + a_oProgram);
        if (isExecutableFile(oCandidate))
            return oCandidate;
    }
    return QString();
}

TCommandResult CCommandRunner::run(const QString& a_oProgram, const QStringList& a_oArguments, int a_iTimeoutMs,
                                   const QString& a_oWorkingDir, const QByteArray& a_oStdIn)
{
    TCommandResult oResult;
    const QString oExecutable = resolveProgram(a_oProgram);
    if (oExecutable.isEmpty()) {
        qDebug() << "NPlatform::CCommandRunner::run" << "program not available:" << a_oProgram;
        return oResult;
    }

    QProcess oProcess;
    if (!a_oWorkingDir.isEmpty())
        oProcess.setWorkingDirectory(a_oWorkingDir);
    oProcess.start(oExecutable, a_oArguments);
    if (!oProcess.waitForStarted(a_iTimeoutMs < 0 ? -1 : qMax(a_iTimeoutMs, 1000))) {
        qDebug() << "NPlatform::CCommandRunner::run" << "could not start" << oExecutable << oProcess.errorString();
        return oResult;
    }
    oResult.m_bStarted = true;
    if (!a_oStdIn.isEmpty())
        oProcess.write(a_oStdIn);
    oProcess.closeWriteChannel();

    if (!oProcess.waitForFinished(a_iTimeoutMs < 0 ? -1 : a_iTimeoutMs)) {
        if (oProcess.state() != QProcess::NotRunning) {
            oResult.m_bTimedOut = true;
            oProcess.kill();
            oProcess.waitForFinished(5000);
            qWarning() << "NPlatform::CCommandRunner::run" << "time-out, killed:" << a_oProgram;
        }
    }
    oResult.m_oStdOut = oProcess.readAllStandardOutput();
    oResult.m_oStdErr = oProcess.readAllStandardError();
    oResult.m_eExitStatus = oProcess.exitStatus();
    oResult.m_bNormalExit = !oResult.m_bTimedOut && oProcess.exitStatus() == QProcess::NormalExit
                            && oProcess.error() != QProcess::Crashed;
    oResult.m_iExitCode = oResult.m_bNormalExit ? oProcess.exitCode() : -1;
    return oResult;
}

void CCommandRunner::dropCaches()
{
    const TCommandResult oResult = run(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("echo 3 > /proc/sys/vm/drop_caches")},
                                       5000);
    if (!oResult.ok())
        qDebug() << "NPlatform::CCommandRunner::dropCaches" << "not done";
}

} // namespace NPlatform
