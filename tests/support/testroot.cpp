/*
 * Gives a test a temporary folder as its platform root and fills that folder with files, folders
 * and fake shell tools. The constructor puts the root in force, and path() maps a platform path
 * below it for the other methods. addTool() and addBoard() both write through writeFile(), so they
 * stop at the first file that fails. isLiveProcess() stands apart: it reads the machine's own
 * /proc, not the root.
 */
#include "testroot.h"

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

CTestRoot::CTestRoot()
{
    NPlatform::CPaths::setRoot(m_oDir.path());
}

CTestRoot::~CTestRoot()
{
    // The root stays in force, gone with its folder: what a test leaves running (a worker's last entry, a static's
    // end) then fails below it instead of reaching the machine's own paths. A test that wants no root says so.
    NPlatform::CPaths::setRoot(m_oDir.path());
}

QString CTestRoot::path(const QString& a_oPlatformPath) const
{
    return m_oDir.path() + a_oPlatformPath;
}

bool CTestRoot::mkdir(const QString& a_oPlatformPath) const
{
    return QDir().mkpath(path(a_oPlatformPath));
}

bool CTestRoot::writeFile(const QString& a_oPlatformPath, const QByteArray& a_oContent) const
{
    const QString oReal = path(a_oPlatformPath);
    QDir().mkpath(QFileInfo(oReal).absolutePath());
    QFile oFile(oReal);
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure too.
    return oFile.write(a_oContent) == a_oContent.size();
}

QByteArray CTestRoot::readFile(const QString& a_oPlatformPath) const
{
    QFile oFile(path(a_oPlatformPath));
    // An unreadable file and an empty one both give an empty array.
    if (!oFile.open(QIODevice::ReadOnly))
        return QByteArray();
    return oFile.readAll();
}

bool CTestRoot::addTool(const QString& a_oPlatformPath, const QByteArray& a_oScriptBody) const
{
    if (!writeFile(a_oPlatformPath, QByteArray("#!/bin/sh\n") + a_oScriptBody))
        return false;
    // The mode is set after writing, because the file must exist first.
    return QFile::setPermissions(path(a_oPlatformPath), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                             | QFileDevice::ExeGroup);
}

bool CTestRoot::addBoard() const
{
    // The script answers this exact argument list only; another call prints nothing and exits with
    // 1.
    if (!addTool(QStringLiteral("/usr/bin/gfeeprom"),
                 "[ \"$*\" = \"--show -d /dev/gfeeprom/bus0eepromA0\" ] || exit 1\n"
                 "echo \"|EEPROM bus0 A0|serial number: '000104711' |hw rev: '3'|\"\n"))
        return false;
    const QList<QPair<QString, QByteArray>> oCards = {{QStringLiteral("mmcblk0"), "0x1a2b3c4d\n"},
                                                      {QStringLiteral("mmcblk1"), "0x5e6f7081\n"}};
    for (const auto& roCard : oCards) {
        const QString oBlock = QStringLiteral("/sys/block/") + roCard.first;
        const QString oDevice = oBlock + QStringLiteral("/device/");
        // The two cards differ only in their serial.
        const QList<QPair<QString, QByteArray>> oFiles = {
            {oDevice + QStringLiteral("manfid"), "0x03\n"}, {oDevice + QStringLiteral("serial"), roCard.second},
            {oDevice + QStringLiteral("oemid"), "0x5344\n"}, {oDevice + QStringLiteral("name"), "SD08G\n"},
            {oDevice + QStringLiteral("date"), "03/2024\n"}, {oBlock + QStringLiteral("/ro"), "0\n"}};
        for (const auto& roFile : oFiles)
            if (!writeFile(roFile.first, roFile.second))
                return false;
    }
    return true;
}

bool isLiveProcess(qint64 a_iPid)
{
    QFile oStat(QStringLiteral("/proc/%1/stat").arg(a_iPid));
    if (!oStat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray oLine = oStat.readAll();
    // The process name stands in parentheses and may itself hold a ')', so the last one ends it.
    const int iEnd = oLine.lastIndexOf(')');
    // In "42 (a) b) S 1" the state 'S' is two characters after the last ')'.
    return iEnd >= 0 && oLine.size() > iEnd + 2 && oLine.at(iEnd + 2) != 'Z';
}
