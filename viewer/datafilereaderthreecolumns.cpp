#include "datafilereaderthreecolumns.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace NViewer;

namespace {

// The most elements a QVector<double> can hold.
constexpr qint64 g_i64MAX_VECTOR = (std::numeric_limits<int>::max() - 64) / qint64(sizeof(double));

// One line "time<TAB>index<TAB>value"; false for a line that is skipped. Checks in the order index, time, value.
bool parseLine(const char* a_pcLine, int a_iLength, qint64 a_i64Start, int a_iChannels, int& a_riIndex,
               qint64& a_ri64Time, double& a_rf64Value)
{
    qint64 i64Quick = 0;
    if (quickLine<true>(a_pcLine, a_pcLine + a_iLength, i64Quick, a_riIndex, a_rf64Value)) {
        return a_riIndex < a_iChannels && addTime(a_i64Start, i64Quick, a_ri64Time);
    }
    const char* const pcEnd = a_pcLine + a_iLength;
    const char* pcTab1 = static_cast<const char*>(std::memchr(a_pcLine, '\t', size_t(a_iLength)));
    if (!pcTab1) {
        return false;
    }
    const char* pcIndex = pcTab1 + 1;
    const char* pcTab2 = static_cast<const char*>(std::memchr(pcIndex, '\t', size_t(pcEnd - pcIndex)));
    if (!pcTab2) {
        return false;
    }
    const char* pcValue = pcTab2 + 1;
    if (std::memchr(pcValue, '\t', size_t(pcEnd - pcValue))) {
        return false;
    }
    a_riIndex = -1;
    if (!parseIndex(pcIndex, int(pcTab2 - pcIndex), a_riIndex) || a_riIndex < 0 || a_riIndex >= a_iChannels) {
        return false;
    }
    qint64 i64Offset = 0;
    if (!parseTime(a_pcLine, int(pcTab1 - a_pcLine), i64Offset) || !addTime(a_i64Start, i64Offset, a_ri64Time)) {
        return false;
    }
    // Not-a-number and infinite values are no samples: they would break the plot's scales.
    return parseValue(pcValue, int(pcEnd - pcValue), a_rf64Value) && std::isfinite(a_rf64Value);
}

// The channel a line would go to, from its index field alone; every line parseLine() takes gives the same index,
// so counts by this bound the samples of each channel.
bool indexOfLine(const char* a_pcLine, int a_iLength, int a_iChannels, int& a_riIndex)
{
    const char* pcTab1 = static_cast<const char*>(std::memchr(a_pcLine, '\t', size_t(a_iLength)));
    if (!pcTab1) {
        return false;
    }
    const char* const pcEnd = a_pcLine + a_iLength;
    if (pcEnd - pcTab1 > 3 && pcTab1[3] == '\t' && (pcTab1[1] == ' ' || (pcTab1[1] >= '0' && pcTab1[1] <= '9'))
        && pcTab1[2] >= '0' && pcTab1[2] <= '9') {
        a_riIndex = (pcTab1[1] == ' ' ? 0 : (pcTab1[1] - '0') * 10) + (pcTab1[2] - '0');
        return a_riIndex < a_iChannels;
    }
    const char* pcIndex = pcTab1 + 1;
    const char* pcTab2 =
        static_cast<const char*>(std::memchr(pcIndex, '\t', size_t(a_pcLine + a_iLength - pcIndex)));
    return pcTab2 && parseIndex(pcIndex, int(pcTab2 - pcIndex), a_riIndex) && a_riIndex >= 0
           && a_riIndex < a_iChannels;
}

}  // namespace

bool DatafileReaderThreeColumns::read(const QString& path, qint64 startTime, int channelCount)
{
    if (channelCount < 1) {
        return false;
    }
    m_oValues.clear();
    m_oTimestamps.clear();
    m_oRanges.clear();
    m_oValues.resize(channelCount);
    m_oTimestamps.resize(channelCount);

    // The cap applies before any memory is taken. A sample line takes at least six bytes ("0\t0\t1\n"), so the
    // file's size bounds its samples: within the cap the file is read in one pass, each curve starting with room
    // for its share of the lines the first block promises (more comes by growth, and what stays unused is given
    // back at the end). Above the cap a first pass counts the samples of each
    // channel from the index field, which bounds them, and where that is still too many they are counted exactly,
    // so a file with many skipped lines is not refused for them.
    QVector<qint64> oCounts(channelCount, 0);
    qint64 i64Samples = 0;
    int iIndex = -1;
    qint64 i64Time = 0;
    double f64Value = 0.0;
    const char* pcLine = nullptr;
    int iLength = 0;
    CLineScanner oScanner;
    oScanner.setCancel(m_pbCancel);
    if (!openScanner(oScanner, path)) {
        return false;
    }
    const qint64 i64Bound = oScanner.size() / 6 + 1;
    if (i64Bound <= m_i64MaxSamples && i64Bound <= g_i64MAX_VECTOR) {
        const qint64 i64Share = oScanner.estimateLines() / channelCount + 64;
        for (int i = 0; i < channelCount; ++i) {
            m_oValues[i].reserve(int(qMin(i64Share, i64Bound)));
            m_oTimestamps[i].reserve(int(qMin(i64Share, i64Bound)));
        }
        oCounts.fill(i64Bound);
    } else {
        const auto count = [&](int a_iIndex) {
            if (a_iIndex < channelCount) {
                ++oCounts[a_iIndex];
                ++i64Samples;
            }
        };
        const char* pcRun = nullptr;
        const char* pcRunEnd = nullptr;
        while (oScanner.lines(pcRun, pcRunEnd)) {
            forEachLine(
                pcRun, pcRunEnd, [](const char* a_pcLine, const char*) { return a_pcLine; },
                [&](const char* a_pcLine, const char* a_pcLineEnd) {
                    if (indexOfLine(a_pcLine, lineLength(a_pcLine, a_pcLineEnd), channelCount, iIndex)) {
                        count(iIndex);
                    }
                });
        }
        if (cancelled()) {
            return false;
        }
        if (i64Samples > m_i64MaxSamples || i64Samples > g_i64MAX_VECTOR) {
            if (!openScanner(oScanner, path)) {
                return false;
            }
            oCounts.fill(0);
            i64Samples = 0;
            while (oScanner.next(pcLine, iLength)) {
                if (parseLine(pcLine, iLength, startTime, channelCount, iIndex, i64Time, f64Value)) {
                    ++oCounts[iIndex];
                    ++i64Samples;
                }
            }
            if (cancelled()) {
                return false;
            }
            if (i64Samples > m_i64MaxSamples || i64Samples > g_i64MAX_VECTOR) {
                qWarning() << "DatafileReaderThreeColumns::read: too many samples in" << path;
                return false;
            }
        }
        if (i64Samples == 0) {
            return true;
        }
        if (!openScanner(oScanner, path)) {
            return false;
        }
        for (int i = 0; i < channelCount; ++i) {
            m_oValues[i].reserve(int(oCounts.at(i)));
            m_oTimestamps[i].reserve(int(oCounts.at(i)));
        }
    }
    std::vector<std::pair<quintptr, quintptr>> oRooms;
    for (int i = 0; i < channelCount; ++i) {
        oRooms.push_back(roomOf(m_oTimestamps[i]));
        oRooms.push_back(roomOf(m_oValues[i]));
    }
    mapRoomTogether(std::move(oRooms));
    {
    // A file that grows meanwhile gives no more than its size at the open (or the count) allows.
    std::vector<std::unique_ptr<CSampleFiller>> oSamples;
    oSamples.reserve(size_t(channelCount));
    if (m_bKeepRanges) {
        m_oRanges.resize(channelCount);  // before any is handed out: a resize would move them
    }
    for (int i = 0; i < channelCount; ++i) {
        if (CSampleRanges* poRanges = rangesFor(i)) {
            poRanges->reserve(m_oValues[i].capacity());
        }
        oSamples.push_back(std::make_unique<CSampleFiller>(m_oTimestamps[i], m_oValues[i], int(oCounts.at(i)),
                                                           rangesFor(i)));
    }
    const auto add = [&](int a_iIndex, qint64 a_i64Time, double a_f64Value) {
        oSamples[size_t(a_iIndex)]->add(a_i64Time, a_f64Value);
    };
    const char* pcRun = nullptr;
    const char* pcRunEnd = nullptr;
    CPanelLines<true> oPanelLines;
    while (oScanner.lines(pcRun, pcRunEnd)) {
        forEachLine(
            pcRun, pcRunEnd,
            [&](const char* a_pcLine, const char* a_pcEnd) {
                oPanelLines.take(a_pcLine, a_pcEnd, std::numeric_limits<int>::max(),
                                 [&](int, qint64 a_i64Offset, int a_iIndex, double a_f64Value) {
                                     qint64 i64Panel = 0;
                                     if (a_iIndex < channelCount && addTime(startTime, a_i64Offset, i64Panel)) {
                                         add(a_iIndex, i64Panel, a_f64Value);
                                     }
                                 });
                return a_pcLine;
            },
            [&](const char* a_pcLine, const char* a_pcLineEnd) {
                if (parseLine(a_pcLine, lineLength(a_pcLine, a_pcLineEnd), startTime, channelCount, iIndex, i64Time,
                              f64Value)) {
                    add(iIndex, i64Time, f64Value);
                }
            });
    }
    }
    for (int i = 0; i < channelCount; ++i) {
        trimRoom(m_oTimestamps[i]);
        trimRoom(m_oValues[i]);
    }
    return !cancelled();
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
    for (const QVector<qint64>& oTimes : m_oTimestamps) {
        if (!oTimes.isEmpty()) {
            return false;
        }
    }
    return true;
}
