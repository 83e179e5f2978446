#pragma once

#include "common/base/pagemapping.h"
#include "common/base/panellines.h"
#include "recordingfile.h"

#include <QFile>
#include <QtAlgorithms>
#include <QString>
#include <QVector>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace NViewer {

class CLineScanner;

// Whether a time in [a_iFrom, a_iTo) (a_iFrom >= 1) is below the one before.
bool timeGoesBack(const qint64* a_pi64Times, int a_iFrom, int a_iTo);
// Widens [a_rf64Low, a_rf64High] by the values in [a_iFrom, a_iTo). A comparison with NaN is false, so NaN (a gap)
// never counts.
void widenRange(const double* a_pf64Values, int a_iFrom, int a_iTo, double& a_rf64Low, double& a_rf64High);

// What a plot needs to know of a curve beyond its samples, noted while they are read (the samples are then still
// in the processor's cache; a walk over them afterwards would fetch them all again): whether the times are in
// order, and the lowest and highest value of each block of m_iBLOCK samples.
class CSampleRanges
{
public:
    static constexpr int m_iBLOCK = 64;

    // Takes in the samples from the ones taken so far up to a_iTo (exclusive) of the curve at a_pi64Times and
    // a_pf64Values.
    void advance(const qint64* a_pi64Times, const double* a_pf64Values, int a_iTo);
    // Room for the blocks of a_iSamples more samples, so the blocks do not move while the curve grows.
    void reserve(int a_iSamples)
    {
        const int iBlocks = int((qint64(m_iCount) + a_iSamples + m_iBLOCK - 1) / m_iBLOCK);
        m_oBlockLow.reserve(iBlocks);
        m_oBlockHigh.reserve(iBlocks);
    }
    int count() const { return m_iCount; }
    bool timesInOrder() const { return !m_bUnordered; }
    // Per block: lowest and highest value (+inf and -inf for a block without a number).
    const QVector<double>& blockLows() const { return m_oBlockLow; }
    const QVector<double>& blockHighs() const { return m_oBlockHigh; }

private:
    int m_iCount = 0;
    bool m_bUnordered = false;
    QVector<double> m_oBlockLow;
    QVector<double> m_oBlockHigh;
};

}  // namespace NViewer

// One data file of a recording read into per-curve times (ms since the epoch) and values.
class DatafileReaderInterface
{
public:
    virtual ~DatafileReaderInterface() = default;

    virtual bool read(const QString& path, qint64 startTime, int channelCount) = 0;
    // The times as numbers, converted on each call: the reader keeps them as timestamps only.
    QVector<double> GetTimes(int channel) const;
    virtual const QVector<double>& GetValues(int channel) const = 0;
    virtual const QVector<qint64>& GetTimestamps(int channel) const = 0;
    virtual bool IsEmpty() const = 0;

    // Bounds against hostile or damaged files. The largest file a panel keeps is about 64 MB and 2.8 million
    // lines; anything above these limits is refused instead of exhausting memory.
    static constexpr qint64 m_i64DEFAULT_MAX_FILE_SIZE = qint64(1) << 30;
    static constexpr qint64 m_i64DEFAULT_MAX_SAMPLES = qint64(64) * 1000 * 1000;
    void SetLimits(qint64 a_i64MaxFileSize, qint64 a_i64MaxSamples)
    {
        m_i64MaxFileSize = a_i64MaxFileSize;
        m_i64MaxSamples = a_i64MaxSamples;
    }
    // A flag another thread may set to end a read early: read() then returns false within a block of the file.
    // Null (the default) for none; the flag must outlive the reads.
    void SetCancel(const std::atomic<bool>* a_pbCancel) { m_pbCancel = a_pbCancel; }
    // Whether read() notes each curve's ranges (for a plot) as it goes; off by default.
    void KeepRanges(bool a_bKeep) { m_bKeepRanges = a_bKeep; }
    // The ranges of a curve noted by the last read (channel as for GetValues); null when none were kept or they do
    // not cover the curve.
    const NViewer::CSampleRanges* GetRanges(int channel) const;
    // What the last read found when it opened its file: Ok, or why the file was refused.
    NViewer::EFileCheck GetOpenCheck() const { return m_eOpened; }

protected:
    // Opens the scanner on the file within this reader's size limit and notes what it found.
    bool openScanner(NViewer::CLineScanner& a_roScanner, const QString& a_oPath);
    bool cancelled() const { return m_pbCancel && m_pbCancel->load(std::memory_order_relaxed); }
    // The ranges of a curve for its filler; null unless they are kept.
    NViewer::CSampleRanges* rangesFor(int a_iCurve);

    bool m_bKeepRanges = false;
    QVector<NViewer::CSampleRanges> m_oRanges;
    qint64 m_i64MaxFileSize = m_i64DEFAULT_MAX_FILE_SIZE;
    qint64 m_i64MaxSamples = m_i64DEFAULT_MAX_SAMPLES;
    const std::atomic<bool>* m_pbCancel = nullptr;
    NViewer::EFileCheck m_eOpened = NViewer::EFileCheck::Ok;
};

namespace NViewer {

// Reads a data file line by line in large blocks. A line is handed out without its LF and without one CR
// before it; a line longer than m_iMAX_LINE is skipped whole, so a file without line ends cannot exhaust memory.
class CLineScanner
{
public:
    static constexpr int m_iMAX_LINE = 4096;

    // Ok, or why the file was refused (not a regular file, larger than a_i64MaxFileSize, ...).
    EFileCheck open(const QString& a_oPath, qint64 a_i64MaxFileSize);
    // Once a_pbCancel (may be null) is set, the file reads as if it ended at the block read last.
    void setCancel(const std::atomic<bool>* a_pbCancel) { m_pbCancel = a_pbCancel; }
    // Next line; false at the end of the file. The view stays valid until the next call.
    bool next(const char*& a_rpcLine, int& a_riLength);
    // The next run of the same lines next() hands out, in one view: whole lines with their LF (and CR), the last
    // line of the file perhaps without. False at the end of the file. The view stays valid until the next call.
    bool lines(const char*& a_rpcBegin, const char*& a_rpcEnd);
    qint64 size() const { return m_i64Size; }
    // The lines of the whole file as `wc -l` counts them, plus a last line without LF: a bound on the samples a
    // file can give, found without looking into the lines. Reads the file to its end; open() again to read it.
    qint64 countLines();
    // A guess of the file's lines from its first block, which stays to be read: that block's lines scaled to the
    // file's size and a little over (exact when the block is the whole file). Call it before the first line.
    qint64 estimateLines();

private:
    bool fill();
    bool cancelled() const { return m_pbCancel && m_pbCancel->load(std::memory_order_relaxed); }

    const std::atomic<bool>* m_pbCancel = nullptr;
    QFile m_oFile;
    QByteArray m_oBuffer;
    int m_iBegin = 0;
    int m_iEnd = 0;
    bool m_bEof = false;
    bool m_bSkipping = false;
    qint64 m_i64Size = 0;
};

// The field conversions of a data line. Each returns false when the text does not read as its type.
bool parseTime(const char* a_pcText, int a_iLength, qint64& a_ri64Value);
bool parseIndex(const char* a_pcText, int a_iLength, int& a_riValue);
bool parseValue(const char* a_pcText, int a_iLength, double& a_rf64Value);
// a + b, false when the sum leaves the 64-bit range.
inline bool addTime(qint64 a_i64A, qint64 a_i64B, qint64& a_ri64Sum)
{
    if ((a_i64B > 0 && a_i64A > std::numeric_limits<qint64>::max() - a_i64B)
        || (a_i64B < 0 && a_i64A < std::numeric_limits<qint64>::min() - a_i64B)) {
        return false;
    }
    a_ri64Sum = a_i64A + a_i64B;
    return true;
}


using NCommon::CPanelLines;
using NCommon::g_oHEX_DIGITS;
using NCommon::skipBlanks;

// A data line in the form the panel writes it, read in one scan from a_pcLine up to its LF or a_pcEnd:
// "time<TAB>value" or, with a_bIndexed, "time<TAB>index<TAB>value" (blanks, an optional '-', lower-case hex
// digits; a two-character index; a decimal value of at most 15 digits and 6 decimals). Gives what the field
// conversions give for such a line and returns the start of the next line; null leaves the line to the field
// conversions, which define what is accepted.
template <bool a_bIndexed>
inline const char* quickLine(const char* a_pcLine, const char* a_pcEnd, qint64& a_ri64Time, int& a_riIndex,
                             double& a_rf64Value)
{
    static constexpr double s_af64Powers[] = { 1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0 };
    const char* pc = skipBlanks(a_pcLine, a_pcEnd);
    const bool bNegativeTime = pc < a_pcEnd && *pc == '-';
    if (bNegativeTime) {
        ++pc;
    }
    const char* pcDigits = pc;
    quint64 u64Time = 0;
    for (; pc < a_pcEnd; ++pc) {
        const unsigned uDigit = g_oHEX_DIGITS.m_aucValue[static_cast<unsigned char>(*pc)];
        if (uDigit > 15) {
            break;
        }
        u64Time = (u64Time << 4) | uDigit;
    }
    if (pc == a_pcEnd || *pc != '\t' || pc == pcDigits || pc - pcDigits > 15) {
        return nullptr;
    }
    ++pc;
    if (a_bIndexed) {
        if (a_pcEnd - pc < 3 || pc[2] != '\t' || !(pc[0] == ' ' || (pc[0] >= '0' && pc[0] <= '9')) || pc[1] < '0'
            || pc[1] > '9') {
            return nullptr;
        }
        a_riIndex = (pc[0] == ' ' ? 0 : (pc[0] - '0') * 10) + (pc[1] - '0');
        pc += 3;
    }
    while (pc < a_pcEnd && *pc == ' ') {
        ++pc;
    }
    const bool bNegativeValue = pc < a_pcEnd && *pc == '-';
    if (bNegativeValue) {
        ++pc;
    }
    quint64 u64Mantissa = 0;
    int iDigits = 0;
    int iFraction = -1;
    for (; pc < a_pcEnd && *pc != '\n'; ++pc) {
        const unsigned uDigit = unsigned(*pc - '0');
        if (uDigit < 10) {
            u64Mantissa = u64Mantissa * 10 + uDigit;
            ++iDigits;
            iFraction += iFraction >= 0;
        } else if (*pc == '.' && iFraction < 0) {
            iFraction = 0;
        } else {
            return nullptr;
        }
    }
    if (iDigits < 1 || iDigits > 15 || iFraction == 0 || iFraction > 6) {
        return nullptr;
    }
    double f64Value = double(u64Mantissa);
    if (iFraction > 0) {
        f64Value /= s_af64Powers[iFraction];
    }
    a_rf64Value = bNegativeValue ? -f64Value : f64Value;
    a_ri64Time = bNegativeTime ? -qint64(u64Time) : qint64(u64Time);
    return pc < a_pcEnd ? pc + 1 : pc;
}


// The readers map the room of their curves as the panel's logger reader does.
using NCommon::adviseLargePages;
using NCommon::mapRoomTogether;
using NCommon::populatePages;
template <typename T>
std::pair<quintptr, quintptr> roomOf(const QVector<T>& a_roCurve)
{
    return { quintptr(a_roCurve.constData()), quintptr(a_roCurve.constData() + a_roCurve.capacity()) };
}

// Gives back the room a read left unfilled where that is worth a copy of the curve (giving back always copies):
// a small curve, or room of more than a sixteenth of it. The few percent a size estimate leaves over stay.
template <typename T>
void trimRoom(QVector<T>& a_roCurve)
{
    const int iUnused = a_roCurve.capacity() - a_roCurve.size();
    if (iUnused > 0 && (a_roCurve.size() < 4096 || iUnused > a_roCurve.size() / 16)) {
        a_roCurve.squeeze();
    }
}

// Appends samples to a curve's timestamps and values, up to a_iLimit samples, into room reserved before: the room
// is taken in steps as the samples come, each step's pages mapped in one call before they are written. A step is
// sized on with resize and written through a pointer: its zeros, in the cache by then, cost less than a call of
// QVector's out-of-line append for every sample. The curves are cut back to what was read when the filler goes.
class CSampleFiller
{
public:
    // a_poRanges, when given, takes in each step's samples while they are still in the cache.
    CSampleFiller(QVector<qint64>& a_roTimestamps, QVector<double>& a_roValues, int a_iLimit,
                  CSampleRanges* a_poRanges = nullptr);
    ~CSampleFiller()
    {
        m_roTimestamps.resize(m_iUsed);
        m_roValues.resize(m_iUsed);
        if (m_poRanges) {
            m_poRanges->advance(m_roTimestamps.constData(), m_roValues.constData(), m_iUsed);
        }
    }
    CSampleFiller(const CSampleFiller&) = delete;
    CSampleFiller& operator=(const CSampleFiller&) = delete;
    bool full() const { return m_iUsed >= m_iLimit; }
    // Nothing once full.
    void add(qint64 a_i64Time, double a_f64Value)
    {
        if (m_iUsed == m_iEnd) {
            if (full()) {
                return;
            }
            extend();
        }
        m_pi64Timestamps[m_iUsed] = a_i64Time;
        m_pf64Values[m_iUsed] = a_f64Value;
        ++m_iUsed;
    }

private:
    // The next step, up to the limit, its pages mapped where it lies within the room reserved.
    void extend();

    static constexpr int m_iSTEP = 4096;
    QVector<qint64>& m_roTimestamps;
    QVector<double>& m_roValues;
    CSampleRanges* m_poRanges;
    qint64* m_pi64Timestamps = nullptr;
    double* m_pf64Values = nullptr;
    int m_iUsed;
    int m_iEnd;
    int m_iLimit;
};

// Every line of a run from CLineScanner::lines(), as (line, end), end at the line's LF or at a_pcEnd for a last line
// without one: first a_fPanel(line, a_pcEnd) takes the lines in the panel's form from there on (CPanelLines::take)
// and returns the start of the first it did not take, which goes to a_fOther; then the panel form is tried again.
template <typename TPanel, typename TOther>
inline void forEachLine(const char* a_pcBegin, const char* a_pcEnd, TPanel&& a_fPanel, TOther&& a_fOther)
{
    const char* pc = a_pcBegin;
    while (pc < a_pcEnd) {
        pc = a_fPanel(pc, a_pcEnd);
        if (pc >= a_pcEnd) {
            break;
        }
        const char* pcLf = static_cast<const char*>(std::memchr(pc, '\n', size_t(a_pcEnd - pc)));
        if (!pcLf) {
            pcLf = a_pcEnd;
        }
        a_fOther(pc, pcLf);
        pc = pcLf + 1;
    }
}

// A line from forEachLine without its LF and one CR before it.
inline int lineLength(const char* a_pcLine, const char* a_pcLineEnd)
{
    const int iLength = int(a_pcLineEnd - a_pcLine);
    return iLength > 0 && a_pcLine[iLength - 1] == '\r' ? iLength - 1 : iLength;
}

} // namespace NViewer
