#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private platform root for one test: every panel path lands below it and no real tool can run.
class CTestRoot
{
public:
    CTestRoot();
    ~CTestRoot();

    bool isValid() const { return m_oDir.isValid(); }
    QString root() const { return m_oDir.path(); }
    // The real path of a panel path ("/usr/local/share/quillorin/x" -> "<root>/usr/local/share/quillorin/x").
    QString path(const QString& a_oPlatformPath) const;

    // Writes a file below the root (folders made as needed).
    bool writeFile(const QString& a_oPlatformPath, const QByteArray& a_oContent) const;
    QByteArray readFile(const QString& a_oPlatformPath) const;
    // Places an executable shell script as a fake platform tool, e.g. "/usr/bin/ip" or "/sbin/hwclock".
    bool addTool(const QString& a_oPlatformPath, const QByteArray& a_oScriptBody) const;
    bool mkdir(const QString& a_oPlatformPath) const;
    // The board as a panel has it: the serial tool ("/usr/bin/gfeeprom", serial 000104711) and the two cards in
    // sysfs, so the logbooks can be written.
    bool addBoard() const;

private:
    QTemporaryDir m_oDir;
};

// Running or stopped, but neither a zombie nor gone (looked up in /proc).
bool isLiveProcess(qint64 a_iPid);
