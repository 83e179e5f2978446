#include "doorrecord.h"

#include <QFile>
#include <QSet>

CDoorRecord::CDoorRecord() : m_oRecord(m_oDir.path() + QStringLiteral("/doors.tsv")) {}

void CDoorRecord::addTo(QProcessEnvironment& a_roEnvironment) const
{
    // A sanitizer's runtime has to come first in the list.
    a_roEnvironment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLORIN_DOOR_PRELOAD));
    a_roEnvironment.insert(QStringLiteral("QUILLORIN_DOOR_RECORD"), m_oRecord);
}

QStringList CDoorRecord::lines() const
{
    QFile oFile(m_oRecord);
    if (!oFile.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(oFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool CDoorRecord::allowed(const QString& a_oPanelPath, const QString& a_oAccess)
{
    QFile oFile(QStringLiteral(QUILLORIN_DOOR_ALLOW_FILE));
    if (!oFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // "@<panel path>|<access or *>|reason"; a path ending in "/" covers a folder.
    while (!oFile.atEnd()) {
        const QString oLine = QString::fromUtf8(oFile.readLine()).trimmed();
        if (!oLine.startsWith(QLatin1Char('@')))
            continue;
        const QStringList oFields = oLine.mid(1).split(QLatin1Char('|'));
        if (oFields.size() < 3)
            continue;
        const QString& roPath = oFields.at(0);
        const bool bPath = roPath.endsWith(QLatin1Char('/')) ? a_oPanelPath.startsWith(roPath) : a_oPanelPath == roPath;
        if (bPath && (oFields.at(1) == QLatin1String("*") || oFields.at(1) == a_oAccess))
            return true;
    }
    return false;
}

QStringList CDoorRecord::unmarked(const QString& a_oRoot, const QString& a_oProgram) const
{
    QStringList oFound;
    QSet<QString> oSeen;
    for (const QString& roLine : lines()) {
        // pid, program, door|none, call, access, path
        const QStringList oFields = roLine.split(QLatin1Char('\t'));
        if (oFields.size() != 6 || oFields.at(1) != a_oProgram || oFields.at(2) != QLatin1String("none"))
            continue;
        const QString& roAccess = oFields.at(4);
        QString oPath = oFields.at(5);
        if (roAccess == QLatin1String("start") || roAccess == QLatin1String("path"))
            continue;
        if (oPath.startsWith(a_oRoot + QLatin1Char('/')))
            oPath = oPath.mid(a_oRoot.size());
        else if (roAccess != QLatin1String("exec"))
            continue;
        if (allowed(oPath, roAccess))
            continue;
        const QString oEntry = roAccess + QLatin1Char(' ') + oPath;
        if (!oSeen.contains(oEntry)) {
            oSeen.insert(oEntry);
            oFound << oEntry;
        }
    }
    return oFound;
}
