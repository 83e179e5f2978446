#include "worker.h"

#include "clock.h"
#include "keyvaluereader.h"
#include "paths.h"
#include "systemtemplate.h"
#include "updatecollector.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cerrno>

namespace {
const QString g_ControlFile = QStringLiteral("UPDATE.CONF");

// Panel paths taken from a package's control file: absolute and without "..", so that a mapped path stays
// below the platform root.
bool IsSafePanelPath(const QString& a_Path)
{
    return a_Path.startsWith(QLatin1Char('/')) && !a_Path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}
} // namespace

CWorker::CWorker(CSystemTemplate& a_System, QObject* a_Parent) : QObject(a_Parent), m_System(a_System)
{
}

int CWorker::Install(TPackageList& a_Packages)
{
    m_FilesCopied = 0;
    m_LinksMade = 0;
    m_Errors = 0;
    m_SpuriousNames = 0;
    qInfo() << "CWorker::Install()" << a_Packages.size();
    if (!a_Packages.isEmpty())
        CUpdateCollector::SortPackages(a_Packages);

    for (TPackage& oPackage : a_Packages) {
        if (!oPackage.m_Selected)
            continue;
        const int iResult = InstallOne(oPackage);
        if (iResult != ResultDone)
            return iResult;
    }
    qInfo().noquote() << "=== Ready ========================================================\n";
    return ResultDone;
}

int CWorker::InstallOne(TPackage& a_Package)
{
    qInfo().noquote() << "\n----------------------------------------" << a_Package.m_Priority << a_Package.m_Name;
    m_System.MakeWorkDir();

    qInfo() << "Verifying ...";
    emit message(tr("Verify key from %1").arg(a_Package.m_Name));
    // Signature check and unpacking work on one private copy, so the stick cannot change the bytes in between.
    QFileInfo oCopy;
    QString oError;
    if (!m_System.CopyPackage(a_Package.m_FileInfo, oCopy, oError)) {
        qCritical().noquote() << "Signature error=" << oError;
        emit message(oError);
        return ResultError;
    }
    if (!m_System.verifySignature(oCopy, oError)) {
        qCritical().noquote() << "Signature error=" << oError;
        emit message(oError);
        return ResultError;
    }
    WriteLog(a_Package.m_FileInfo.fileName());

    qInfo() << "Unpacking ...";
    emit message(tr("Unpacking... This can take some minutes."));
    if (!m_System.Unpack(oCopy, oError)) {
        qCritical().noquote() << "Unpack error:" << oError;
        emit message(tr("Unpack error: ") + oError);
        return ResultError;
    }

    const QFileInfo oConf(NPlatform::path(m_System.m_WorkDir + QLatin1Char('/') + g_ControlFile));
    if (!oConf.exists()) {
        qCritical() << "UPDATE.CONF not found!";
        emit message(tr("UPDATE.CONF not found!"));
        return ResultError;
    }
    qInfo() << "Found UPDATE.CONF";
    ReadUpdateConf(oConf);

    if (m_UpdateConf.contains(QStringLiteral("DELETE"))) {
        const QStringList oPaths =
            m_UpdateConf.value(QStringLiteral("DELETE")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& oPath : oPaths) {
            if (IsSafePanelPath(oPath) && CSystemTemplate::removeDir(oPath)) {
                qInfo().noquote() << "   DELETE" << oPath;
                emit message(tr("Delete %1").arg(oPath));
            } else {
                emit message(tr("Delete error at %1").arg(oPath));
                qWarning().noquote() << "Delete error" << oPath;
            }
        }
    }

    const quint32 uErrorsBefore = m_Errors;
    if (m_UpdateConf.contains(QStringLiteral("DEST_FILE1")))
        FlatArchiv();
    else
        NewArchiv();

    qInfo().noquote() << QStringLiteral("Ready (%1/%2#%3/%4)")
                             .arg(m_FilesCopied)
                             .arg(m_LinksMade)
                             .arg(m_SpuriousNames)
                             .arg(m_Errors);
    // A package that was not copied completely is a failure: the user sees it and nothing reboots or reruns.
    if (m_Errors != uErrorsBefore) {
        const QString oText = tr("Install error: %1 files could not be copied.").arg(m_Errors - uErrorsBefore);
        qCritical().noquote() << oText;
        emit message(oText);
        return ResultError;
    }
    a_Package.m_Selected = false;
    if (m_SpuriousNames != 0)
        emit message(tr("Ready. %1 spurious names skipped.").arg(m_SpuriousNames));
    else
        emit message(tr("Ready"));

    if (a_Package.m_Priority == TPackage::KindInstaller)
        return ResultInstaller;
    if (a_Package.m_Priority == TPackage::KindProgram)
        return ResultProgram;
    return ResultDone;
}

void CWorker::ReadUpdateConf(const QFileInfo& a_File)
{
    m_UpdateConf = CKeyValueReader::ReadFile(a_File.absoluteFilePath(), CKeyValueReader::StripQuotes);
}

void CWorker::FlatArchiv()
{
    const QStringList oEntries = m_UpdateConf.value(QStringLiteral("FILE_LIST")).split(QLatin1Char(' '));
    const QString oWork = NPlatform::path(m_System.m_WorkDir);
    for (int i = 0; i < oEntries.size(); ++i) {
        const QString& oEntry = oEntries.at(i);
        const QString oDestDir = m_UpdateConf.value(QStringLiteral("DEST_FILE%1").arg(i + 1));
        const QString oTarget = oDestDir + QLatin1Char('/') + oEntry;
        const QString oSource = oWork + QLatin1Char('/') + oEntry;
        bool bOk = false;
        if (IsSafePanelPath(oTarget) && !oEntry.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
            QDir(QStringLiteral("/")).mkpath(NPlatform::path(oDestDir.isEmpty() ? QStringLiteral("/") : oDestDir));
            const QString oRealTarget = NPlatform::path(oTarget);
            QFile::remove(oRealTarget);
            bOk = QFile::copy(oSource, oRealTarget);
        }
        if (bOk) {
            ++m_FilesCopied;
        } else {
            ++m_Errors;
            qCritical().noquote() << "   " << oSource << "->" << oTarget;
        }
    }
    qInfo().noquote() << "CWorker::FlatArchiv() cnt=" << oEntries.size();
}

void CWorker::NewArchiv()
{
    qInfo() << "NewArchiv()";
    const QString oBsp = m_UpdateConf.value(QStringLiteral("BSP"));
    if (!oBsp.isEmpty() && !oBsp.contains(m_System.m_BSPVersion))
        qWarning().noquote() << "   " << oBsp << m_System.m_BSPVersion;
    CopyPath(NPlatform::path(m_System.m_WorkDir), QString(), 0);
}

void CWorker::CopyPath(const QString& a_Source, const QString& a_Destination, int a_Depth)
{
    const QDir oSource(a_Source);
    if (!oSource.exists())
        return;
    if (a_Depth == 4 || a_Depth == 5)
        emit message(a_Destination);

    // Real folders are walked; links to folders are made again as links, never followed.
    const QFileInfoList oFolders = oSource.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QFileInfoList oFiles;
    for (const QFileInfo& oFolder : oFolders) {
        if (oFolder.isSymLink()) {
            oFiles.append(oFolder);
            continue;
        }
        const QString oDestination = a_Destination + QLatin1Char('/') + oFolder.fileName();
        QDir().mkpath(NPlatform::path(oDestination));
        CopyPath(oFolder.absoluteFilePath(), oDestination, a_Depth + 1);
    }
    oFiles += oSource.entryInfoList(QDir::Files, QDir::Unsorted);

    for (const QFileInfo& oFile : std::as_const(oFiles)) {
        const QString oName = oFile.fileName();
        if (QString::fromLatin1(oName.toLatin1()).contains(QLatin1Char('?'))) {
            qWarning().noquote() << "CopyPath: Strange file name in" << a_Source << oName;
            ++m_SpuriousNames;
            continue;
        }
        const QString oDestination = a_Destination + QLatin1Char('/') + oName;
        const QString oRealDestination = NPlatform::path(oDestination);
        const QFileInfo oExisting(oRealDestination);
        if (oExisting.exists() || oExisting.isSymLink())
            QFile::remove(oRealDestination);
        CopyFile(oFile.absoluteFilePath(), oRealDestination);
        if (a_Depth <= 29)
            emit message(oDestination);
    }
}

void CWorker::CopyFile(const QString& a_Source, const QString& a_Destination)
{
    QFile::remove(a_Destination);
    if (QFileInfo(a_Source).isSymLink()) {
        if (m_System.MakeLink(a_Source, a_Destination)) {
            ++m_LinksMade;
            return;
        }
    } else if (QFile::copy(a_Source, a_Destination)) {
        ++m_FilesCopied;
        return;
    }
    ++m_Errors;
    qCritical().noquote() << "copy error. Errno=" << errno << a_Source << a_Destination;
}

void CWorker::WriteLog(const QString& a_Text)
{
    QDateTime oNow = NPlatform::currentClock().currentDateTime().toUTC();
    oNow.setTimeSpec(Qt::UTC);
    QFile oFile(NPlatform::path(m_System.m_ShareDir + QStringLiteral("update.log")));
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream oStream(&oFile);
    oStream << oNow.toString(Qt::ISODate) << "Z " << a_Text << Qt::endl;
    oFile.close();
}
