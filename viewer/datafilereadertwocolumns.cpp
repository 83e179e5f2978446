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
    qint64 i64Quick = 0;
    int iUnused = 0;
    if (quickLine<false>(a_pcLine, a_pcLine + a_iLength, i64Quick, iUnused, a_rf64Value)) {
        return addTime(a_i64Start, i64Quick, a_ri64Time);
    }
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
    // The cap applies before any memory is taken. A sample line takes at least four bytes ("0\t1\n"), so the
    // file's size bounds its samples: within the cap the file is read in one pass into room for the lines its
    // first block promises (more room comes by growth, and what stays unused is given back at the end); above it
    // the samples are counted exactly first, so a file with many skipped lines is not refused for them.
    const auto withinCap = [this](qint64 a_i64Samples) {
        return a_i64Samples <= m_i64MaxSamples && a_i64Samples <= g_i64MAX_VECTOR;
    };
    qint64 i64Time = 0;
    double f64Value = 0.0;
    const char* pcLine = nullptr;
    int iLength = 0;
    CLineScanner oScanner;
    oScanner.setCancel(m_pbCancel);
    if (!openScanner(oScanner, path)) {
        return false;
    }
    qint64 i64Room = oScanner.size() / 4 + 1;
    qint64 i64Reserve = 0;
    if (withinCap(m_oTimestamps.size() + i64Room)) {
        i64Reserve = qMin(oScanner.estimateLines(), i64Room);
    } else {
        i64Room = 0;
        while (oScanner.next(pcLine, iLength)) {
            if (parseLine(pcLine, iLength, startTime, i64Time, f64Value)) {
                ++i64Room;
            }
        }
        if (cancelled()) {
            return false;
        }
        if (i64Room > 0 && !withinCap(m_oTimestamps.size() + i64Room)) {
            qWarning() << "DatafileReaderTwoColumns::read: too many samples in" << path;
            return false;
        }
        if (i64Room == 0 || !openScanner(oScanner, path)) {
            return i64Room == 0;
        }
        i64Reserve = i64Room;
    }
    const int iTotal = m_oTimestamps.size() + int(i64Room);
    m_oTimestamps.reserve(m_oTimestamps.size() + int(i64Reserve));
    m_oValues.reserve(m_oValues.size() + int(i64Reserve));
    mapRoomTogether({ roomOf(m_oTimestamps), roomOf(m_oValues) });
    if (CSampleRanges* poRanges = rangesFor(0)) {
        poRanges->reserve(m_oValues.capacity() - poRanges->count());
    }
    {
    // A file that grows meanwhile gives no more than its size at the open (or the count) allows.
    CSampleFiller oSamples(m_oTimestamps, m_oValues, iTotal, rangesFor(0));
    const char* pcRun = nullptr;
    const char* pcRunEnd = nullptr;
    CPanelLines<false> oPanelLines;
    while (!oSamples.full() && oScanner.lines(pcRun, pcRunEnd)) {
        forEachLine(
            pcRun, pcRunEnd,
            [&](const char* a_pcLine, const char* a_pcEnd) {
                oPanelLines.take(a_pcLine, a_pcEnd, std::numeric_limits<int>::max(),
                                 [&](int, qint64 a_i64Offset, int, double a_f64Value) {
                                     qint64 i64Panel = 0;
                                     if (addTime(startTime, a_i64Offset, i64Panel)) {
                                         oSamples.add(i64Panel, a_f64Value);
                                     }
                                 });
                return a_pcLine;
            },
            [&](const char* a_pcLine, const char* a_pcLineEnd) {
                if (parseLine(a_pcLine, lineLength(a_pcLine, a_pcLineEnd), startTime, i64Time, f64Value)) {
                    oSamples.add(i64Time, f64Value);
                }
            });
    }
    }
    trimRoom(m_oTimestamps);
    trimRoom(m_oValues);
    return !cancelled();
}
