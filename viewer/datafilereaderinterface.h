#pragma once

#include <QFile>
#include <QString>
#include <QVector>

#include <cstring>
#include <initializer_list>
#include <limits>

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

protected:
    qint64 m_i64MaxFileSize = m_i64DEFAULT_MAX_FILE_SIZE;
    qint64 m_i64MaxSamples = m_i64DEFAULT_MAX_SAMPLES;
};

namespace NViewer {

// Reads a data file line by line in large blocks. A line is handed out without its LF and without one CR
// before it; a line longer than m_iMAX_LINE is skipped whole, so a file without line ends cannot exhaust memory.
class CLineScanner
{
public:
    static constexpr int m_iMAX_LINE = 4096;

    // False when the file cannot be opened or is larger than a_i64MaxFileSize.
    bool open(const QString& a_oPath, qint64 a_i64MaxFileSize);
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

// The value of each lower-case hex digit, 0xff for every other character.
struct THexDigits
{
    unsigned char m_aucValue[256];
    constexpr THexDigits() : m_aucValue()
    {
        for (int i = 0; i < 256; ++i) {
            m_aucValue[i] = 0xff;
        }
        for (int i = 0; i < 10; ++i) {
            m_aucValue['0' + i] = static_cast<unsigned char>(i);
        }
        for (int i = 0; i < 6; ++i) {
            m_aucValue['a' + i] = static_cast<unsigned char>(10 + i);
        }
    }
};
inline constexpr THexDigits g_oHEX_DIGITS;

// Past the blanks at a_pcText: the time field is right-justified with up to ten of them, looked at eight at a
// time as one word (the first byte that is not a blank found from the word's lowest set bit).
inline const char* skipBlanks(const char* a_pcText, const char* a_pcEnd)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    constexpr quint64 u64BLANKS = 0x2020202020202020ULL;
    while (a_pcEnd - a_pcText >= 8) {
        quint64 u64Word;
        std::memcpy(&u64Word, a_pcText, sizeof(u64Word));
        const quint64 u64Other = u64Word ^ u64BLANKS;
        if (u64Other != 0) {
            return a_pcText + (__builtin_ctzll(u64Other) >> 3);
        }
        a_pcText += 8;
    }
#endif
    while (a_pcText < a_pcEnd && *a_pcText == ' ') {
        ++a_pcText;
    }
    return a_pcText;
}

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

// Gives back the room a read left unfilled where that is worth a copy of the curve (giving back always copies):
// a small curve, or room of more than a sixteenth of it. The few percent a size estimate leaves over stay; never
// written, they take no memory.
template <typename T>
void trimRoom(QVector<T>& a_roCurve)
{
    const int iUnused = a_roCurve.capacity() - a_roCurve.size();
    if (iUnused > 0 && (a_roCurve.size() < 4096 || iUnused > a_roCurve.size() / 16)) {
        a_roCurve.squeeze();
    }
}

// Appends to a curve through a plain pointer, up to a_iLimit samples, within room reserved before: the room is
// opened in small steps, so only pages written are touched; finish() cuts the curve to what was written.
template <typename T>
class CCurveFiller
{
public:
    CCurveFiller(QVector<T>& a_roCurve, int a_iLimit)
        : m_roCurve(a_roCurve), m_iUsed(a_roCurve.size()), m_iEnd(m_iUsed), m_iLimit(a_iLimit)
    {
    }
    ~CCurveFiller() { m_roCurve.resize(m_iUsed); }
    bool full() const { return m_iUsed >= m_iLimit; }
    // The caller checks full() first.
    void add(const T& a_rValue)
    {
        if (m_iUsed == m_iEnd) {
            m_iEnd = qMin(m_iUsed + m_iSTEP, m_iLimit);
            m_roCurve.resize(m_iEnd);
            m_pData = m_roCurve.data();
        }
        m_pData[m_iUsed++] = a_rValue;
    }
    int size() const { return m_iUsed; }

private:
    static constexpr int m_iSTEP = 4096;
    QVector<T>& m_roCurve;
    int m_iUsed;
    int m_iEnd;
    int m_iLimit;
    T* m_pData = nullptr;
};

// Every line of a run from CLineScanner::lines(): a_fQuick(line, end) takes a line whole and returns the start of
// the next one, or null to hand the line to a_fLine(line, length) without its LF and one CR before it.
template <typename TQuick, typename TLine>
inline void forEachLine(const char* a_pcBegin, const char* a_pcEnd, TQuick&& a_fQuick, TLine&& a_fLine)
{
    const char* pc = a_pcBegin;
    while (pc < a_pcEnd) {
        const char* pcNext = a_fQuick(pc, a_pcEnd);
        if (pcNext) {
            pc = pcNext;
            continue;
        }
        const char* pcLf = static_cast<const char*>(std::memchr(pc, '\n', size_t(a_pcEnd - pc)));
        const char* pcLineEnd = pcLf ? pcLf : a_pcEnd;
        int iLength = int(pcLineEnd - pc);
        if (iLength > 0 && pc[iLength - 1] == '\r') {
            --iLength;
        }
        a_fLine(pc, iLength);
        pc = pcLf ? pcLf + 1 : a_pcEnd;
    }
}

} // namespace NViewer
