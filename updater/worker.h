#pragma once

#include "package.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QPair>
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
    // Removes what the control file's DELETE names, each path only where the rules allow it; a path refused or
    // not removed is reported and the rest go on. Each is moved aside until the package is in place.
    void DeleteListed();
    void FlatArchiv();
    void NewArchiv();
    // a_Source is a real folder, a_Destination a panel path ("" is the system's "/").
    void CopyPath(const QString& a_Source, const QString& a_Destination, int a_Depth);
    // a_Source and a_Destination are real paths. The file is placed as PlaceFile does.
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
    int InstallOne(TPackage& a_Package);
    // Puts a_Source's file or link in place of the real path a_Target: written beside it under a temporary name,
    // synced and renamed over it, the previous one kept until FinishChanges. False (errno the cause) leaves a_Target
    // as it was.
    bool PlaceFile(const QString& a_Source, const QString& a_Target);
    // Moves the panel path a DELETE names aside under a hidden name beside it, until FinishChanges; where that
    // cannot be, removes it. False when nothing was there or it stayed.
    bool SetAside(const QString& a_Path);
    // A package installed whole drops what was kept and set aside; any other is taken back: each placed file made
    // what it was, each deleted path put back.
    void FinishChanges(bool a_Whole);

    // Files placed by the package being installed (real paths), each with the name of its kept previous file, or
    // empty where nothing stood.
    QMap<QString, QString> m_Placed;
    // Paths DELETE named (real paths), each with the name it was moved aside to.
    QList<QPair<QString, QString>> m_SetAside;

    CSystemTemplate& m_System;
};
