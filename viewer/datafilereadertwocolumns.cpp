#include "datafilereadertwocolumns.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <limits>

using namespace NViewer;

namespace {

// The most elements a QVector<double> can hold.
constexpr qint64 g_i64MAX_VECTOR = (std::numeric_limits<int>::max() - 64) / qint64(sizeof(double));

// One line "time<TAB>value"; false for a line that is skipped.
bool parseLine(const char* a_pcLine, int a_iLength, qint64 a_i64Start, qint64& a_ri64Time, double& a_rf64Value)
{
    const char* pcTab = static_cast<const char*>(std::memchr(a_pcLine, '\t', size_t(a_iLength)));
    if (!pcTab) {
        return false;
    }
    const int iTimeLength = int(pcTab - a_pcLine);
    const char* pcValue = pcTab + 1;
    const int iValueLength = a_iLength - iTimeLength - 1;
    if (std::memchr(pcValue, '\t', size_t(iValueLength))) {
        return false;
    }
    qint64 i64Offset = 0;
    // Not-a-number and infinite values are no samples: they would break the plot's scales.
    return parseTime(a_pcLine, iTimeLength, i64Offset) && parseValue(pcValue, iValueLength, a_rf64Value)
           && std::isfinite(a_rf64Value) && addTime(a_i64Start, i64Offset, a_ri64Time);
}

}  // namespace

bool DatafileReaderTwoColumns::read(const QString& path, qint64 startTime, int channelCount)
{
    Q_UNUSED(channelCount);
    // Two passes: the first counts the samples, so the cap applies before any memory is taken and the curves
    // get exactly the room they need (no growth by doubling, no copies while growing).
    qint64 i64Count = 0;
    qint64 i64Time = 0;
    double f64Value = 0.0;
    const char* pcLine = nullptr;
    int iLength = 0;
    {
        CLineScanner oScanner;
        if (!oScanner.open(path, m_i64MaxFileSize)) {
            return false;
        }
        while (oScanner.next(pcLine, iLength)) {
            if (parseLine(pcLine, iLength, startTime, i64Time, f64Value)) {
                ++i64Count;
            }
        }
    }
    if (i64Count == 0) {
        return true;
    }
    if (m_oTimestamps.size() + i64Count > m_i64MaxSamples || m_oTimestamps.size() + i64Count > g_i64MAX_VECTOR) {
        qWarning() << "DatafileReaderTwoColumns::read: too many samples in" << path;
        return false;
    }
    CLineScanner oScanner;
    if (!oScanner.open(path, m_i64MaxFileSize)) {
        return false;
    }
    const int iTotal = m_oTimestamps.size() + int(i64Count);
    m_oValues.reserve(iTotal);
    m_oTimestamps.reserve(iTotal);
    // A file that grows meanwhile gives no more than was counted.
    while (m_oTimestamps.size() < iTotal && oScanner.next(pcLine, iLength)) {
        if (parseLine(pcLine, iLength, startTime, i64Time, f64Value)) {
            m_oTimestamps.append(i64Time);
            m_oValues.append(f64Value);
        }
    }
    return true;
}
