#include "worker.h"

#include "clock.h"
#include "commandrunner.h"
#include "durablefile.h"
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
#include <QSet>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString g_ControlFile = QStringLiteral("UPDATE.CONF");

// Panel paths taken from a package's control file: absolute and without "..", so that a mapped path stays
// below the platform root.
bool IsSafePanelPath(const QString& a_Path)
{
    return a_Path.startsWith(QLatin1Char('/')) && !a_Path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

bool HoldsOrIs(const QString& a_Folder, const QString& a_Path)
{
    return a_Path == a_Folder || a_Path.startsWith(a_Folder + QLatin1Char('/'));
}

// A DELETE path never names "/", a path of fewer than two components, the work folder or a folder that holds
// it, also not by way of a link in the path.
bool IsDeletable(const QString& a_Path, const QString& a_WorkDir)
{
    if (!IsSafePanelPath(a_Path))
        return false;
    const QString oClean = QDir::cleanPath(a_Path);
    if (oClean.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() < 2 || HoldsOrIs(oClean, QDir::cleanPath(a_WorkDir)))
        return false;
    const QFileInfo oReal(NPlatform::path(oClean));
    // The removal takes the path as written: a trailing "/" or "." goes through a link at its end and would empty
    // the link's folder, which the checks below judge by the link alone. Refused, as "rm -r" refuses it.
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
// The hidden names beside an installed file: its new content while it is written, and its previous content kept
// until the package is installed whole. The tree walk lists no hidden names, so neither is ever installed.
QString besideName(const QString& a_Target, const char* a_Suffix)
{
    const QFileInfo oTarget(a_Target);
    return oTarget.absolutePath() + QStringLiteral("/.") + oTarget.fileName() + QLatin1String(a_Suffix);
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
    // The package copy never outlives the package's installation; a refused package leaves no unpacked tree.
    bool bFailed = true;
    struct TCleanUp
    {
        CSystemTemplate& m_System;
        const bool& m_Failed;
        ~TCleanUp()
        {
            m_System.RemovePackageCopy();
            if (m_Failed)
                m_System.ClearWorkDir();
        }
    } oCleanUp{m_System, bFailed};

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

    m_Placed.clear();
    m_SetAside.clear();
    DeleteListed();

    const quint32 uErrorsBefore = m_Errors;
    if (m_UpdateConf.contains(QStringLiteral("DEST_FILE1")))
        FlatArchiv();
    else
        NewArchiv();
    const bool bWhole = m_Errors == uErrorsBefore && !NPlatform::CCommandRunner::terminating();
    FinishChanges(bWhole);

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

void CWorker::DeleteListed()
{
    if (!m_UpdateConf.contains(QStringLiteral("DELETE")))
        return;
    const QStringList oPaths = m_UpdateConf.value(QStringLiteral("DELETE")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& oPath : oPaths) {
        if (IsDeletable(oPath, m_System.m_WorkDir) && SetAside(oPath)) {
            qInfo().noquote() << "   DELETE" << oPath;
            emit message(tr("Delete %1").arg(oPath));
        } else {
            emit message(tr("Delete error at %1").arg(oPath));
            qWarning().noquote() << "Delete error" << oPath;
        }
    }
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
            bOk = PlaceFile(oSource, NPlatform::path(oTarget));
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
    const QFileInfoList oFolders =
        NPlatform::CStoredFile::entryInfoList(oSource, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QFileInfoList oFiles;
    for (const QFileInfo& oFolder : oFolders) {
        if (NPlatform::CCommandRunner::terminating())
            return;
        if (oFolder.isSymLink()) {
            oFiles.append(oFolder);
            continue;
        }
        const QString oDestination = a_Destination + QLatin1Char('/') + oFolder.fileName();
        QDir().mkpath(NPlatform::path(oDestination));
        CopyPath(oFolder.absoluteFilePath(), oDestination, a_Depth + 1);
    }
    oFiles += NPlatform::CStoredFile::entryInfoList(oSource, QDir::Files, QDir::Unsorted);

    for (const QFileInfo& oFile : std::as_const(oFiles)) {
        if (NPlatform::CCommandRunner::terminating())
            return;
        const QString oName = oFile.fileName();
        if (QString::fromLatin1(oName.toLatin1()).contains(QLatin1Char('?'))) {
            qWarning().noquote() << "CopyPath: Strange file name in" << a_Source << oName;
            ++m_SpuriousNames;
            continue;
        }
        const QString oDestination = a_Destination + QLatin1Char('/') + oName;
        CopyFile(oFile.absoluteFilePath(), NPlatform::path(oDestination));
        if (a_Depth <= 29)
            emit message(oDestination);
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
    const QByteArray oTarget = QFile::encodeName(a_Target);
    const QString oNewName = besideName(a_Target, ".tastrovin-new");
    const QByteArray oNew = QFile::encodeName(oNewName);
    ::unlink(oNew.constData()); // left by a run that was cut off
    struct stat oOld {};
    const bool bOld = ::lstat(oTarget.constData(), &oOld) == 0;
    const bool bLink = QFileInfo(a_Source).isSymLink();
    if (bLink && bOld && S_ISDIR(oOld.st_mode)) {
        // A folder stands where the link goes: it stays, as it always did.
        qWarning().noquote() << "link exist" << a_Target;
        return true;
    }
    int iErrno = 0;
    bool bMade = false;
    if (bLink) {
        bMade = m_System.MakeLink(a_Source, oNewName);
        iErrno = errno;
    } else {
        bMade = NPlatform::CFileCopy::copy(a_Source, oNewName, {}, &iErrno) == NPlatform::CFileCopy::Ok
                && QFile::setPermissions(oNewName, QFileInfo(a_Source).permissions());
        iErrno = bMade ? 0 : (iErrno != 0 ? iErrno : errno);
    }
    // The previous file is kept, by a second name of the same file, until the whole package is in place; a file
    // placed twice keeps the first one's previous file.
    const bool bKeep = bMade && bOld && !m_Placed.contains(a_Target);
    const QString oKeptName = besideName(a_Target, ".tastrovin-old");
    const QByteArray oKept = QFile::encodeName(oKeptName);
    if (bKeep) {
        ::unlink(oKept.constData());
        if (::link(oTarget.constData(), oKept.constData()) != 0) {
            iErrno = errno;
            bMade = false;
        }
    }
    if (bMade && ::rename(oNew.constData(), oTarget.constData()) != 0) {
        iErrno = errno;
        bMade = false;
        if (bKeep)
            ::unlink(oKept.constData());
    }
    if (!bMade) {
        ::unlink(oNew.constData());
        errno = iErrno;
        return false;
    }
    if (!m_Placed.contains(a_Target))
        m_Placed.insert(a_Target, bKeep ? oKeptName : QString());
    return true;
}

bool CWorker::SetAside(const QString& a_Path)
{
    const QString oReal = QDir::cleanPath(NPlatform::path(a_Path));
    struct stat oEntry {};
    if (::lstat(QFile::encodeName(oReal).constData(), &oEntry) != 0) {
        qWarning().noquote() << "removeDir" << a_Path << "ret=" << 1;
        return false;
    }
    const QString oAside = besideName(oReal, ".tastrovin-deleted");
    NPlatform::CFileCopy::removeTree(oAside); // left by a run that was cut off
    if (::rename(QFile::encodeName(oReal).constData(), QFile::encodeName(oAside).constData()) == 0) {
        m_SetAside.append({oReal, oAside});
        return true;
    }
    // What cannot be moved aside (a mount point, ...) is removed as it always was, for good.
    return CSystemTemplate::removeDir(a_Path);
}

void CWorker::FinishChanges(bool a_Whole)
{
    QSet<QString> oFolders;
    for (auto it = m_Placed.cbegin(); it != m_Placed.cend(); ++it) {
        const QByteArray oTarget = QFile::encodeName(it.key());
        const QByteArray oKept = QFile::encodeName(it.value());
        if (a_Whole) {
            if (!it.value().isEmpty())
                ::unlink(oKept.constData());
        } else if (it.value().isEmpty()) {
            ::unlink(oTarget.constData());
        } else if (::rename(oKept.constData(), oTarget.constData()) != 0) {
            qCritical().noquote() << "restore error. Errno=" << errno << it.value() << it.key();
        }
        oFolders.insert(QFileInfo(it.key()).absolutePath());
    }
    // Set aside last first, each in place of what the package made where it stood.
    for (auto it = m_SetAside.crbegin(); it != m_SetAside.crend(); ++it) {
        if (a_Whole) {
            NPlatform::CFileCopy::removeTree(it->second);
        } else if (!NPlatform::CFileCopy::removeTree(it->first)
                   || ::rename(QFile::encodeName(it->second).constData(), QFile::encodeName(it->first).constData())
                          != 0) {
            qCritical().noquote() << "restore error. Errno=" << errno << it->second << it->first;
        }
        oFolders.insert(QFileInfo(it->first).absolutePath());
    }
    for (const QString& oFolder : std::as_const(oFolders))
        NPlatform::CDurableFile::syncDirectory(oFolder);
    if (!a_Whole && !(m_Placed.isEmpty() && m_SetAside.isEmpty()))
        qWarning().noquote() << "Installation taken back:" << m_Placed.size() << "files and" << m_SetAside.size()
                             << "deletions";
    m_Placed.clear();
    m_SetAside.clear();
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
