#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <climits>
#include <memory>

// Options of the board object. The program uses the defaults; tests keep the process-wide effects off.
struct TBoardOptions
{
    // Device that must open for writing at start and that receives the unpack diagnostics.
    QString m_ConsoleDevice = QStringLiteral("/dev/console");
    // Install the message handler and end the process (exit code 1) when the console does not open.
    bool m_ProcessGlobal = true;
    // Pause after the work folder was made again.
    int m_WorkDirSettleMs = 1000;
};

// Every effect of the updater on the panel's system: the panel application, the RAM disk, the work folder,
// signature check and unpacking, links, restarting itself and rebooting. Paths are panel paths; they are mapped
// below the platform root where files are touched, and commands run through the platform command runner.
class CSystemTemplate
{
public:
    CSystemTemplate(const QString& a_ShareDir, const QString& a_WorkDir, const TBoardOptions& a_Options = {});
    virtual ~CSystemTemplate();
    CSystemTemplate(const CSystemTemplate&) = delete;
    CSystemTemplate& operator=(const CSystemTemplate&) = delete;

    virtual bool StopApplication();
    virtual bool RestartApplication();
    virtual bool Mount_RamDisk();
    virtual bool Installer(const QString& a_Folder);
    virtual bool Reset();
    virtual bool MakeWorkDir();
    virtual bool verifySignature(const QFileInfo& a_Package, QString& a_Error);
    virtual bool Unpack(const QFileInfo& a_Package, QString& a_Error);
    // a_Source and a_Link are real paths (below the root, if one is set).
    virtual bool MakeLink(const QString& a_Source, const QString& a_Link);
    virtual QString GetPublicKeyFile() = 0;
    virtual bool ReadBSPVersion() = 0;

    // Removes a file, link (not followed) or folder tree given as a panel path. An empty path is success; a
    // path that does not exist fails.
    static bool removeDir(const QString& a_Path);

    // Copies the package and its ".sha1" signature into a private folder on the RAM disk, so the signature
    // check and the unpacking see the same bytes whatever happens on the stick meanwhile. a_Copy is the copy.
    // Only regular files are taken, opened without blocking; a package larger than the RAM disk's free space
    // less RamDiskMargin is refused before anything is copied. A failed copy is removed at once.
    bool CopyPackage(const QFileInfo& a_Package, QFileInfo& a_Copy, QString& a_Error);
    // Removes the package copy, and the unpacked tree of the work folder (the folder itself stays).
    void RemovePackageCopy();
    void ClearWorkDir();

    // Bytes that may still be written to the RAM disk: the smaller of the file system's free space (ramfs
    // reports none) and the memory available according to "/proc/meminfo". -1 when neither is known.
    qint64 RamDiskFree() const;
    // Kept free on the RAM disk for the running system.
    static constexpr qint64 RamDiskMargin = qint64(16) << 20;
    static constexpr qint64 MaxSignatureSize = qint64(64) << 10;

    // The console device as a setting (panel path); reopened at once.
    void setConsoleDevice(const QString& a_Device);
    QString consoleDevice() const { return m_ConsoleDevice; }
    bool consoleOpen() const { return m_Console && m_Console->isOpen(); }
    QString consoleError() const { return m_Console ? m_Console->errorString() : QString(); }

    // Unpack time limit for a package file of that size.
    static int UnpackTimeoutMs(qint64 a_Size) { return static_cast<int>(qMin<qint64>(a_Size / 200 + 5000, INT_MAX)); }

    QString m_ShareDir;
    QString m_WorkDir;
    QString m_BSPVersion;
    // Folder beside the work folder that holds the package copy (never part of the installed tree).
    QString m_PackageDir;
    // After a failed CopyPackage, verifySignature or Unpack: a short translated text for the screen, and the
    // failed tool's own output (for the update log; empty when no tool failed).
    QString m_FailureText;
    QByteArray m_ToolOutput;

protected:
    // Constructor tail shared by the variants: console, message handler, or the end of the process.
    void FinishConstruction();

private:
    bool OpenConsole();
    void ConsoleDiagnostic(const QString& a_Program, const QStringList& a_Arguments);

    TBoardOptions m_Options;
    QString m_ConsoleDevice;
    std::unique_ptr<QFile> m_Console;
};

// Writes every diagnostic of the updater to standard error as "Debug: ", "Info: ", ... followed by the text.
void myMessageOutput(QtMsgType a_Type, const QMessageLogContext& a_Context, const QString& a_Message);
