#include "worker.h"

#include "clock.h"
#include "commandrunner.h"
#include "filecopy.h"
#include "keyvaluereader.h"
#include "paths.h"
#include "storedfile.h"
#include "systemtemplate.h"
#include "updatecollector.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString g_ControlFile = QStringLiteral("UPDATE.CONF");

// A panel path a package names (a destination and its entry, a tree member's place, a DELETE line) in the clean
// form every check judges: no "//", "." parts or trailing "/". Empty when it is not absolute or has a ".." part,
// which is refused before cleaning could make it name another place.
QString PanelPath(const QString& a_Path)
{
    if (!a_Path.startsWith(QLatin1Char('/')) || a_Path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    return QDir::cleanPath(a_Path);
}

bool HoldsOrIs(const QString& a_Folder, const QString& a_Path)
{
    return a_Path == a_Folder || a_Path.startsWith(a_Folder + QLatin1Char('/'));
}

// A DELETE path never names "/", a path of fewer than two components, the work folder or a folder that holds
// it, also not by way of a link in the path.
bool IsDeletable(const QString& a_Path, const QString& a_WorkDir)
{
    const QString oClean = PanelPath(a_Path);
    if (oClean.isEmpty() || oClean.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() < 2
        || HoldsOrIs(oClean, QDir::cleanPath(a_WorkDir)))
        return false;
    const QFileInfo oReal(NPlatform::path(oClean));
    // Written with a trailing "/" or ".", the path asks for the folder a link at its end leads to, while its clean
    // form names the link alone: what the package meant is not known, so it is refused, as "rm -r" refuses it.
    if (oReal.isSymLink() && (a_Path.endsWith(QLatin1Char('/')) || a_Path.endsWith(QLatin1String("/."))))
        return false;
    const QString oParent = QFileInfo(oReal.absolutePath()).canonicalFilePath();
    if (oParent.isEmpty())
        return true; // nothing there to remove
    const QString oResolved = NPlatform::CPaths::unmap(oParent + QLatin1Char('/') + oReal.fileName());
    const QString oWork = QFileInfo(NPlatform::path(a_WorkDir)).canonicalFilePath();
    const QString oRealResolved = oParent + QLatin1Char('/') + oReal.fileName();
    return oResolved.startsWith(QLatin1Char('/'))
           && oResolved.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() >= 2
           && (oWork.isEmpty() || !HoldsOrIs(oRealResolved, oWork));
}

// Text for the update log, which the service report shows line by line: no control characters or line
// separators, and not endless.
QString LogText(QString a_Text, int a_Limit = 200)
{
    for (QChar& c : a_Text) {
        const QChar::Category eCategory = c.category();
        if (eCategory == QChar::Other_Control || eCategory == QChar::Separator_Line
            || eCategory == QChar::Separator_Paragraph)
            c = QLatin1Char('?');
    }
    return a_Text.left(a_Limit);
}

const int g_MaxToolLogLines = 20;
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
    // One installation at a time, from the work folder on: another one running is left alone.
    if (!m_Journal.hold()) {
        const QString oText = errno == EWOULDBLOCK ? tr("Another installation is running: nothing was installed.")
                                                   : tr("Install error: the install journal cannot be written.");
        qCritical().noquote() << oText;
        emit message(oText);
        return ResultError;
    }
    m_System.MakeWorkDir();
    // The package copy never outlives the package's installation; a refused package leaves no unpacked tree.
    bool bFailed = true;
    struct TCleanUp
    {
        CSystemTemplate& m_System;
        NPlatform::CInstallJournal& m_Journal;
        const bool& m_Failed;
        ~TCleanUp()
        {
            m_System.RemovePackageCopy();
            if (m_Failed)
                m_System.ClearWorkDir();
            m_Journal.release();
        }
    } oCleanUp{m_System, m_Journal, bFailed};

    qInfo() << "Verifying ...";
    emit message(tr("Verify key from %1").arg(a_Package.m_Name));
    // Signature check and unpacking work on one private copy, so the stick cannot change the bytes in between.
    QFileInfo oCopy;
    QString oError;
    if (!m_System.CopyPackage(a_Package.m_FileInfo, oCopy, oError)) {
        qCritical().noquote() << "Signature error=" << oError;
        emit message(m_System.m_FailureText);
        return ResultError;
    }
    if (!m_System.verifySignature(oCopy, oError)) {
        // The check's own output is kept out of the window; a package that is not verified gets no log line.
        qCritical().noquote() << "Signature error=" << oError;
        emit message(m_System.m_FailureText);
        return ResultError;
    }
    WriteLog(a_Package.m_FileInfo.fileName());

    qInfo() << "Unpacking ...";
    emit message(tr("Unpacking... This can take some minutes."));
    if (!m_System.Unpack(oCopy, oError)) {
        qCritical().noquote() << "Unpack error:" << oError;
        WriteToolOutput(m_System.m_ToolOutput);
        emit message(m_System.m_FailureText);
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

    // Before the first file moves, the journal says what the package does, so that a run cut off at any moment is
    // finished or taken back by the next one; the package is whole only once the journal's commit point is passed.
    const quint32 uErrorsBefore = m_Errors;
    m_JournalFailed = !DeleteListed();
    if (!m_JournalFailed) {
        if (m_UpdateConf.contains(QStringLiteral("DEST_FILE1")))
            FlatArchiv();
        else
            NewArchiv();
    }
    bool bWhole = !m_JournalFailed && m_Errors == uErrorsBefore && !NPlatform::CCommandRunner::terminating();
    if (bWhole && !m_Journal.commit()) {
        bWhole = false;
        m_JournalFailed = true;
    }
    if (bWhole) {
        m_Journal.finish();
    } else {
        const NPlatform::CInstallJournal::TDone oDone = m_Journal.takeBack();
        if (oDone.m_iFiles != 0 || oDone.m_iDeletions != 0)
            qWarning().noquote() << "Installation taken back:" << oDone.m_iFiles << "files and" << oDone.m_iDeletions
                                 << "deletions";
    }

    qInfo().noquote() << QStringLiteral("Ready (%1/%2#%3/%4)")
                             .arg(m_FilesCopied)
                             .arg(m_LinksMade)
                             .arg(m_SpuriousNames)
                             .arg(m_Errors);
    if (NPlatform::CCommandRunner::terminating()) {
        qCritical() << "Installation ended by a termination request";
        emit message(tr("Update cancelled."));
        return ResultError;
    }
    if (m_JournalFailed) {
        const QString oText = tr("Install error: the install journal cannot be written.");
        qCritical().noquote() << oText;
        emit message(oText);
        return ResultError;
    }
    // A package that was not copied completely is a failure: the user sees it and nothing reboots or reruns.
    if (m_Errors != uErrorsBefore) {
        const QString oText = tr("Install error: %1 files could not be copied.").arg(m_Errors - uErrorsBefore);
        qCritical().noquote() << oText;
        emit message(oText);
        return ResultError;
    }
    bFailed = false;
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

bool CWorker::DeleteListed()
{
    enum EVerdict { Refused, OtherFileSystem, Accepted };
    const QStringList oPaths = m_UpdateConf.value(QStringLiteral("DELETE")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<EVerdict> oVerdicts;
    QStringList oReals;
    QStringList oAsides;
    for (const QString& oPath : oPaths) {
        const QString oReal = NPlatform::path(PanelPath(oPath));
        oReals << oReal;
        QStringList oParts;
        if (!IsDeletable(oPath, m_System.m_WorkDir)) {
            oVerdicts << Refused;
        } else if (NPlatform::CInstallJournal::crossesFileSystem(oReal, &oParts)) {
            // A mount point, or a folder holding one: what lies on the other file system is never emptied.
            for (QString& oPart : oParts)
                oPart = NPlatform::CPaths::unmap(oPart);
            qWarning().noquote() << "Delete refused, another file system:" << oPath << oParts.join(QLatin1Char(' '));
            oVerdicts << OtherFileSystem;
        } else {
            oVerdicts << Accepted;
            oAsides << oReal;
        }
    }
    if (!m_Journal.begin(oAsides))
        return false;
    for (int i = 0; i < oPaths.size(); ++i) {
        const QString& oPath = oPaths.at(i);
        if (oVerdicts.at(i) == Accepted && m_Journal.setAside(oReals.at(i))) {
            qInfo().noquote() << "   DELETE" << oPath;
            emit message(tr("Delete %1").arg(oPath));
        } else if (oVerdicts.at(i) == OtherFileSystem) {
            emit message(tr("Delete refused, a file system is mounted: %1").arg(oPath));
        } else {
            emit message(tr("Delete error at %1").arg(oPath));
            qWarning().noquote() << "Delete error" << oPath;
        }
    }
    return true;
}

void CWorker::FlatArchiv()
{
    const QStringList oEntries = m_UpdateConf.value(QStringLiteral("FILE_LIST")).split(QLatin1Char(' '));
    const QString oWork = NPlatform::path(m_System.m_WorkDir);
    struct TEntry
    {
        QString m_Source;
        QString m_Target;
        QString m_Folder;
        bool m_Safe;
    };
    QList<TEntry> oPlan;
    QStringList oTargets;
    for (int i = 0; i < oEntries.size(); ++i) {
        const QString& oEntry = oEntries.at(i);
        const QString oDestDir = m_UpdateConf.value(QStringLiteral("DEST_FILE%1").arg(i + 1));
        const QString oFolder = PanelPath(oDestDir + QLatin1Char('/'));
        const QString oNamed = oDestDir + QLatin1Char('/') + oEntry;
        const QString oTarget = PanelPath(oNamed);
        // An entry that names nothing below its folder (empty, ".", "/") is no file.
        const bool bSafe = !oTarget.isEmpty() && oTarget != oFolder;
        oPlan.append({QDir::cleanPath(oWork + QLatin1Char('/') + oEntry), bSafe ? oTarget : oNamed,
                      NPlatform::path(oFolder), bSafe});
        if (bSafe)
            oTargets << NPlatform::path(oTarget);
    }
    if (!m_Journal.plan(oTargets)) {
        // Nothing is placed without its journal: every entry of the list failed.
        m_JournalFailed = true;
        m_Errors += quint32(oPlan.size());
        return;
    }
    for (const TEntry& oEntry : std::as_const(oPlan)) {
        bool bOk = false;
        if (oEntry.m_Safe && !NPlatform::CCommandRunner::terminating()) {
            QDir(QStringLiteral("/")).mkpath(oEntry.m_Folder);
            bOk = PlaceFile(oEntry.m_Source, NPlatform::path(oEntry.m_Target));
        }
        if (bOk) {
            ++m_FilesCopied;
        } else {
            ++m_Errors;
            qCritical().noquote() << "   " << oEntry.m_Source << "->" << oEntry.m_Target;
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
    QList<TStep> oSteps;
    CollectPath(a_Source, a_Destination, a_Depth, oSteps);
    QStringList oTargets;
    QStringList oFolders;
    for (const TStep& oStep : std::as_const(oSteps)) {
        if (!oStep.m_Source.isEmpty())
            oTargets << oStep.m_Target;
        else if (!oStep.m_Target.isEmpty())
            oFolders << oStep.m_Target;
    }
    if (!m_Journal.plan(oTargets, oFolders)) {
        m_JournalFailed = true;
        return;
    }
    for (const TStep& oStep : std::as_const(oSteps)) {
        if (NPlatform::CCommandRunner::terminating())
            return;
        if (!oStep.m_Source.isEmpty())
            CopyFile(oStep.m_Source, oStep.m_Target);
        else if (!oStep.m_Target.isEmpty())
            QDir().mkpath(oStep.m_Target);
        if (!oStep.m_Text.isEmpty())
            emit message(oStep.m_Text);
    }
}

void CWorker::CollectPath(const QString& a_Source, const QString& a_Destination, int a_Depth, QList<TStep>& a_Steps)
{
    const QDir oSource(a_Source);
    if (!oSource.exists())
        return;
    if (a_Depth == 4 || a_Depth == 5)
        a_Steps.append({QString(), QString(), a_Destination});

    // Real folders are walked; links to folders are made again as links, never followed.
    const QFileInfoList oFolders =
        NPlatform::CStoredFile::entryInfoList(oSource, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QFileInfoList oFiles;
    for (const QFileInfo& oFolder : oFolders) {
        if (oFolder.isSymLink()) {
            oFiles.append(oFolder);
            continue;
        }
        const QString oDestination = PanelPath(a_Destination + QLatin1Char('/') + oFolder.fileName());
        a_Steps.append({QString(), NPlatform::path(oDestination), QString()});
        CollectPath(oFolder.absoluteFilePath(), oDestination, a_Depth + 1, a_Steps);
    }
    oFiles += NPlatform::CStoredFile::entryInfoList(oSource, QDir::Files, QDir::Unsorted);

    for (const QFileInfo& oFile : std::as_const(oFiles)) {
        const QString oName = oFile.fileName();
        if (QString::fromLatin1(oName.toLatin1()).contains(QLatin1Char('?'))) {
            qWarning().noquote() << "CopyPath: Strange file name in" << a_Source << oName;
            ++m_SpuriousNames;
            continue;
        }
        const QString oDestination = PanelPath(a_Destination + QLatin1Char('/') + oName);
        a_Steps.append({oFile.absoluteFilePath(), NPlatform::path(oDestination), a_Depth <= 29 ? oDestination : QString()});
    }
}

void CWorker::CopyFile(const QString& a_Source, const QString& a_Destination)
{
    if (PlaceFile(a_Source, a_Destination)) {
        if (QFileInfo(a_Source).isSymLink())
            ++m_LinksMade;
        else
            ++m_FilesCopied;
        return;
    }
    ++m_Errors;
    qCritical().noquote() << "copy error. Errno=" << errno << a_Source << a_Destination;
}

bool CWorker::PlaceFile(const QString& a_Source, const QString& a_Target)
{
    const bool bLink = QFileInfo(a_Source).isSymLink();
    struct stat oOld {};
    if (bLink && ::lstat(QFile::encodeName(a_Target).constData(), &oOld) == 0 && S_ISDIR(oOld.st_mode)) {
        // A folder stands where the link goes: it stays, as it always did.
        qWarning().noquote() << "link exist" << a_Target;
        return true;
    }
    return m_Journal.place(a_Target, [this, &a_Source, bLink](const QString& a_New) {
        if (bLink)
            return m_System.MakeLink(a_Source, a_New);
        int iErrno = 0;
        const bool bMade = NPlatform::CFileCopy::copy(a_Source, a_New, {}, &iErrno) == NPlatform::CFileCopy::Ok
                           && QFile::setPermissions(a_New, QFileInfo(a_Source).permissions());
        if (!bMade && iErrno != 0)
            errno = iErrno;
        return bMade;
    });
}

void CWorker::WriteLog(const QString& a_Text)
{
    QDateTime oNow = NPlatform::currentClock().currentDateTime().toUTC();
    oNow.setTimeSpec(Qt::UTC);
    QFile oFile(NPlatform::path(m_System.m_ShareDir + QStringLiteral("update.log")));
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream oStream(&oFile);
    oStream << oNow.toString(Qt::ISODate) << "Z " << LogText(a_Text, a_Text.size()) << Qt::endl;
    oFile.close();
}

void CWorker::WriteToolOutput(const QByteArray& a_Output)
{
    int iLines = 0;
    for (const QByteArray& oLine : a_Output.split('\n')) {
        const QString oText = QString::fromLocal8Bit(oLine).trimmed();
        if (oText.isEmpty())
            continue;
        if (++iLines > g_MaxToolLogLines)
            break;
        WriteLog(QStringLiteral("   ") + LogText(oText));
    }
}
