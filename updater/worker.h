#pragma once

#include "installjournal.h"
#include "package.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class CSystemTemplate;

// Installs the selected packages: signature check, update log, unpacking, "UPDATE.CONF", deletions and the copy
// into the running system, flat or as a tree. Progress goes out as short texts through message().
class CWorker : public QObject
{
    Q_OBJECT

public:
    enum EResult { ResultDone = 1, ResultInstaller = 2, ResultProgram = 3, ResultError = 10 };

    explicit CWorker(CSystemTemplate& a_System, QObject* a_Parent = nullptr);

    int Install(TPackageList& a_Packages);

    void ReadUpdateConf(const QFileInfo& a_File);
    // Begins the package's installation journal, then moves aside what the control file's DELETE names, each path
    // only where the rules allow it and never across a file system; a path refused or not moved is reported and the
    // rest go on. What is moved aside is dropped once the package is in place. False when no journal could be
    // written: nothing was moved.
    bool DeleteListed();
    void FlatArchiv();
    void NewArchiv();
    // Walks the unpacked tree: a_Source is a real folder, a_Destination a panel path ("" is the system's "/"). The
    // files found are noted in the journal, then placed.
    void CopyPath(const QString& a_Source, const QString& a_Destination, int a_Depth);
    // a_Source and a_Destination are real paths; a_Destination is one the journal names. The file is placed as
    // PlaceFile does.
    void CopyFile(const QString& a_Source, const QString& a_Destination);
    // Control characters and line separators in a_Text are replaced.
    void WriteLog(const QString& a_Text);
    // The first lines of a failed tool's output, each as a log line.
    void WriteToolOutput(const QByteArray& a_Output);

    QMap<QString, QString> m_UpdateConf;
    quint32 m_FilesCopied = 0;
    quint32 m_LinksMade = 0;
    quint32 m_Errors = 0;
    quint32 m_SpuriousNames = 0;

signals:
    void message(QString msg);

private:
    // One step of the tree walk: a progress text, a folder to make, or a file to place (then its text, if any).
    struct TStep
    {
        QString m_Source;
        QString m_Target;
        QString m_Text;
    };

    int InstallOne(TPackage& a_Package);
    void CollectPath(const QString& a_Source, const QString& a_Destination, int a_Depth, QList<TStep>& a_Steps);
    // Puts a_Source's file or link in place of the real path a_Target through the journal: written beside it,
    // synced and renamed over it, the previous one kept until the package is whole. False (errno the cause) leaves
    // a_Target as it was.
    bool PlaceFile(const QString& a_Source, const QString& a_Target);

    NPlatform::CInstallJournal m_Journal;
    // The journal of the package being installed could not be written: nothing more is moved.
    bool m_JournalFailed = false;

    CSystemTemplate& m_System;
};
