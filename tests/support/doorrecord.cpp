/*
 * Points a child process at the preloaded recorder and a record file in m_oDir, then reads that
 * file back raw or through the check script. addTo has to be applied before the child starts.
 */
#include "doorrecord.h"

#include <QFile>
#include <QProcess>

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
    // A record that was never written gives an empty list, just like an empty one.
    if (!oFile.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(oFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList CDoorRecord::unmarked(const QString& a_oRoot, const QString& a_oProgram) const
{
    // The check CI runs over the walk's record, so both judge alike.
    QProcess oCheck;
    oCheck.start(QStringLiteral("bash"), {QStringLiteral(QUILLORIN_DOOR_RECORD_CHECK), m_oRecord, a_oRoot, a_oProgram,
                                          QStringLiteral(QUILLORIN_DOOR_ALLOW_FILE)});
    // Exit codes 0 and 1 both count as a completed check; a timeout, a crash or a higher code
    // becomes a finding itself, so a failed check can't pass for an empty result.
    if (!oCheck.waitForFinished(60000) || oCheck.exitStatus() != QProcess::NormalExit || oCheck.exitCode() > 1)
        return {QStringLiteral("door record check failed: ") + QString::fromLocal8Bit(oCheck.readAll())};
    QStringList oFound;
    // Findings are the lines indented by two spaces, returned without the indent; other output is
    // dropped.
    for (const QString& roLine : QString::fromLocal8Bit(oCheck.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (roLine.startsWith(QLatin1String("  ")))
            oFound << roLine.mid(2);
    return oFound;
}
