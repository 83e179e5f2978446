/*
 * Copies a file or a whole folder tree into a target folder and returns how many files were
 * copied. The target comes from the constructor or from chooseTarget(); appendSourceName() may
 * then extend it before copy() runs. copy() maps both paths through NPlatform::path() and passes a
 * folder to copyDir(), which calls itself for each subfolder and copyFile() for each file. A file
 * that fails is left out of the count and does not stop the rest.
 */
#include "filebackup.h"

#include "access/level/accesscontrol.h"
#include "common/filebrowsedialog.h"
#include "platform/filecopy.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace NCommon {

// Only marks the text for translation; chooseTarget() looks it up at run time under the same
// context.
const char* const pDestText = QT_TRANSLATE_NOOP("CFileBackup", "Select destination directory");

CFileBackup::CFileBackup(const QString& a_oSource, const QString& a_oTarget)
    : m_oSource(a_oSource.isEmpty() ? NAccess::CAccessControl::m_oMOUNT_DEFAULT_DIR : a_oSource),
      m_oTarget(a_oTarget.isEmpty() ? NAccess::CAccessControl::m_oMOUNT_DEFAULT_DIR : a_oTarget)
{
}

bool CFileBackup::chooseTarget()
{
    CFileBrowseDialog oDialog(QCoreApplication::translate("CFileBackup", pDestText),
                              CFileBrowseDialog::eMODE_DIRECTORY, 0, QStringLiteral("*"));
    if (oDialog.exec() != QDialog::Accepted)
        return false;
    m_oTarget = oDialog.getPath();
    return true;
}

// copyDir() puts a folder's contents straight into the target, so this keeps the folder's own
// name: source "/data/logs" and target "/backup" give "/backup/logs". It must follow
// chooseTarget(), which replaces the target, and each further call would append the name again.
void CFileBackup::appendSourceName()
{
    if (!QFileInfo(NPlatform::path(m_oSource)).isDir())
        return;
    m_oTarget += QDir::separator() + m_oSource.section(QLatin1Char('/'), -1);
}

int CFileBackup::copy()
{
    if (m_oSource.isNull() || m_oTarget.isNull())
        return 0;
    const QString oSource = NPlatform::path(m_oSource);
    const QString oTarget = NPlatform::path(m_oTarget);
    const QFileInfo oInfo(oSource);
    if (oInfo.isDir())
        return copyDir(oSource, oTarget);
    if (oInfo.isFile() && oInfo.isReadable()) {
        QFile oFile(oSource);
        return copyFile(oFile, oTarget) ? 1 : 0;
    }
    return 0;
}

bool CFileBackup::copyFile(QFile& a_roSource, const QString& a_oTargetFolder)
{
    const QString oTarget = a_oTargetFolder + QDir::separator() + QFileInfo(a_roSource).fileName();
    const QFileInfo oTargetInfo(oTarget);
    // exists() follows links and is false for a link whose goal is gone, so the link itself is
    // asked for as well.
    if (oTargetInfo.exists() || oTargetInfo.isSymLink()) {
        // Removing the old copy must never remove the source itself, nor a folder in its place.
        if (oTargetInfo.canonicalFilePath() == QFileInfo(a_roSource).canonicalFilePath()
            || (oTargetInfo.isDir() && !oTargetInfo.isSymLink()))
            return false;
        QFile::remove(oTarget);
    }
    // Regular files only, links not followed, the copy synced.
    return NPlatform::CFileCopy::copy(a_roSource.fileName(), oTarget, {}) == NPlatform::CFileCopy::Ok;
}

int CFileBackup::copyDir(const QString& a_oSourceFolder, const QString& a_oTargetFolder)
{
    const QDir oSource(a_oSourceFolder);
    if (!oSource.exists())
        return 0;
    // A target inside the source would be copied into itself without end.
    const QString oSourceCanonical = oSource.canonicalPath();
    const QString oTargetAbsolute = QDir::cleanPath(QDir(a_oTargetFolder).absolutePath());
    // canonicalPath() is empty for a folder that does not exist yet, so for a new target the
    // parent is resolved and the name added.
    const QString oTargetParent = QFileInfo(oTargetAbsolute).dir().canonicalPath();
    const QString oTargetReal = QFileInfo(oTargetAbsolute).exists()
                                    ? QFileInfo(oTargetAbsolute).canonicalFilePath()
                                    : oTargetParent + QLatin1Char('/') + QFileInfo(oTargetAbsolute).fileName();
    // The slash keeps neighbours apart: "/data/logs" starts with "/data/log" but does not lie
    // inside it.
    if (oTargetReal == oSourceCanonical || oTargetReal.startsWith(oSourceCanonical + QLatin1Char('/')))
        return 0;
    if (!QFileInfo(a_oTargetFolder).isDir())
        NPlatform::CFolders::make(a_oTargetFolder);

    int iCount = 0;
    const QStringList oFiles = NPlatform::CStoredFile::entryList(oSource, QDir::Files, QDir::Unsorted);
    for (const QString& roName : oFiles) {
        QFile oFile(a_oSourceFolder + QDir::separator() + roName);
        if (copyFile(oFile, a_oTargetFolder))
            ++iCount;
    }
    // Links to folders are skipped; following one that points back up the tree would repeat the
    // descent.
    const QStringList oFolders =
        NPlatform::CStoredFile::entryList(oSource, QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                          QDir::Unsorted);
    for (const QString& roName : oFolders)
        iCount += copyDir(a_oSourceFolder + QDir::separator() + roName,
                          a_oTargetFolder + QDir::separator() + roName);
    return iCount;
}

} // namespace NCommon
