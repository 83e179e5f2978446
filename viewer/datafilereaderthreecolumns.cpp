#include "datafilereaderthreecolumns.h"

#include <QDebug>

#include <cmath>
#include <cstring>

using namespace NViewer;

bool DatafileReaderThreeColumns::read(const QString& path, qint64 startTime, int channelCount)
{
    if (channelCount < 1) {
        return false;
    }
    m_oTimes.clear();
    m_oValues.clear();
    m_oTimestamps.clear();
    m_oTimes.resize(channelCount);
    m_oValues.resize(channelCount);
    m_oTimestamps.resize(channelCount);

    CLineScanner oScanner;
    if (!oScanner.open(path, m_i64MaxFileSize)) {
        return false;
    }

    qint64 i64Samples = 0;
    const char* pcLine = nullptr;
    int iLength = 0;
    while (oScanner.next(pcLine, iLength)) {
        const char* const pcEnd = pcLine + iLength;
        const char* pcTab1 = static_cast<const char*>(std::memchr(pcLine, '\t', size_t(iLength)));
        if (!pcTab1) {
            continue;
        }
        const char* pcIndex = pcTab1 + 1;
        const char* pcTab2 = static_cast<const char*>(std::memchr(pcIndex, '\t', size_t(pcEnd - pcIndex)));
        if (!pcTab2) {
            continue;
        }
        const char* pcValue = pcTab2 + 1;
        if (std::memchr(pcValue, '\t', size_t(pcEnd - pcValue))) {
            continue;
        }
        int iIndex = -1;
        if (!parseIndex(pcIndex, int(pcTab2 - pcIndex), iIndex) || iIndex < 0 || iIndex >= channelCount) {
            continue;
        }
        qint64 i64Offset = 0;
        qint64 i64Time = 0;
        if (!parseTime(pcLine, int(pcTab1 - pcLine), i64Offset) || !addTime(startTime, i64Offset, i64Time)) {
            continue;
        }
        double f64Value = 0.0;
        if (!parseValue(pcValue, int(pcEnd - pcValue), f64Value) || std::isnan(f64Value)) {
            continue;
        }
        if (++i64Samples > m_i64MaxSamples) {
            qWarning() << "DatafileReaderThreeColumns::read: too many samples in" << path;
            return false;
        }
        m_oTimestamps[iIndex].append(i64Time);
        m_oTimes[iIndex].append(double(i64Time));
        m_oValues[iIndex].append(f64Value);
    }
    return true;
}

const QVector<double>& DatafileReaderThreeColumns::GetTimes(int channel) const
{
    return (channel >= 0 && channel < m_oTimes.size()) ? m_oTimes.at(channel) : m_oEmpty;
}

const QVector<double>& DatafileReaderThreeColumns::GetValues(int channel) const
{
    return (channel >= 0 && channel < m_oValues.size()) ? m_oValues.at(channel) : m_oEmpty;
}

const QVector<qint64>& DatafileReaderThreeColumns::GetTimestamps(int channel) const
{
    return (channel >= 0 && channel < m_oTimestamps.size()) ? m_oTimestamps.at(channel) : m_oEmptyTimestamps;
}

bool DatafileReaderThreeColumns::IsEmpty() const
{
    for (const QVector<double>& oTimes : m_oTimes) {
        if (!oTimes.isEmpty()) {
            return false;
        }
    }
    return true;
}
