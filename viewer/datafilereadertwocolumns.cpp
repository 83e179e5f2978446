#include "datafilereadertwocolumns.h"

#include <QDebug>

#include <cmath>
#include <cstring>

using namespace NViewer;

bool DatafileReaderTwoColumns::read(const QString& path, qint64 startTime, int channelCount)
{
    Q_UNUSED(channelCount);
    CLineScanner oScanner;
    if (!oScanner.open(path, m_i64MaxFileSize)) {
        return false;
    }
    // A panel line is about 20 bytes; reserving up front avoids repeated regrowth of large curves.
    const int iGuess = int(qMin<qint64>(oScanner.size() / 16, m_i64MaxSamples)) + m_oTimes.size();
    m_oTimes.reserve(iGuess);
    m_oValues.reserve(iGuess);
    m_oTimestamps.reserve(iGuess);

    const char* pcLine = nullptr;
    int iLength = 0;
    while (oScanner.next(pcLine, iLength)) {
        const char* pcTab = static_cast<const char*>(std::memchr(pcLine, '\t', size_t(iLength)));
        if (!pcTab) {
            continue;
        }
        const int iTimeLength = int(pcTab - pcLine);
        const char* pcValue = pcTab + 1;
        const int iValueLength = iLength - iTimeLength - 1;
        if (std::memchr(pcValue, '\t', size_t(iValueLength))) {
            continue;
        }
        qint64 i64Offset = 0;
        double f64Value = 0.0;
        qint64 i64Time = 0;
        if (!parseTime(pcLine, iTimeLength, i64Offset) || !parseValue(pcValue, iValueLength, f64Value)
            || std::isnan(f64Value) || !addTime(startTime, i64Offset, i64Time)) {
            continue;
        }
        if (m_oTimes.size() >= m_i64MaxSamples) {
            qWarning() << "DatafileReaderTwoColumns::read: too many samples in" << path;
            return false;
        }
        m_oTimestamps.append(i64Time);
        m_oTimes.append(double(i64Time));
        m_oValues.append(f64Value);
    }
    return true;
}
