#pragma once

// The process's peak resident memory, which a benchmark reports and a test bounds.

#include <QByteArray>
#include <QFile>

namespace NBench {

// The peak resident memory since the last reset (or the start), in MiB; -1 when unknown.
inline qint64 peakMemoryMiB()
{
    QFile oStatus(QStringLiteral("/proc/self/status"));
    if (!oStatus.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& roLine : oStatus.readAll().split('\n'))
        if (roLine.startsWith("VmHWM:"))
            return roLine.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// Starts the peak again from the memory resident now.
inline void resetPeakMemory()
{
    QFile oClear(QStringLiteral("/proc/self/clear_refs"));
    if (oClear.open(QIODevice::WriteOnly))
        oClear.write("5");
}

} // namespace NBench
