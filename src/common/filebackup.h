#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace NCommon {

// Title of the destination dialog, translated in the context "CFileBackup".
extern const char* const pDestText;

// Copies one file or a whole folder tree into a folder on removable media. Paths are panel paths; files are
// reached through the platform path map.
class CFileBackup
{
public:
    // An empty path stands for the media folder "/media".
    CFileBackup(const QString& a_oSource, const QString& a_oTarget);

    const QString& source() const { return m_oSource; }
    const QString& target() const { return m_oTarget; }

    // Lets the user pick the target folder; false (target unchanged) when the dialog was not accepted.
    bool chooseTarget();
    // For a source folder, the target gains the folder's own name: T + "/" + last component of the source.
    void appendSourceName();
    // The number of files copied; 0 when nothing could be copied.
    int copy();

    bool copyFile(QFile& a_roSource, const QString& a_oTargetFolder);
    int copyDir(const QString& a_oSourceFolder, const QString& a_oTargetFolder);

private:
    QString m_oSource;
    QString m_oTarget;
};

} // namespace NCommon
