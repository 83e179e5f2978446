#pragma once

#include "common/base/pagemapping.h"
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
    // Room behind the text of every view, never filled: CPanelLines reads whole words past a line's end.
    static constexpr int m_iPADDING = 32;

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

// Per character, what a panel line's fixed places make of it; m_uBAD set for a character that does not belong
// there. The last three hex digits of the time come shifted into place, so they combine by OR.
struct TPanelCharacters
{
    static constexpr quint16 m_uBAD = 0x8000;
    quint16 m_auHex8[256];   // the time's 9th character: its hex digit << 8
    quint16 m_auHex4[256];   // the 10th: << 4
    quint16 m_auHex0[256];   // the 11th
    quint16 m_auTens[256];   // the index's first character: blank or a digit, times ten
    quint16 m_auOnes[256];   // the index's second character: a digit
    constexpr TPanelCharacters() : m_auHex8(), m_auHex4(), m_auHex0(), m_auTens(), m_auOnes()
    {
        for (int i = 0; i < 256; ++i) {
            const unsigned uHex = (i >= '0' && i <= '9')   ? unsigned(i - '0')
                                  : (i >= 'a' && i <= 'f') ? unsigned(i - 'a' + 10)
                                                           : 0xffU;
            m_auHex8[i] = uHex > 15 ? m_uBAD : quint16(uHex << 8);
            m_auHex4[i] = uHex > 15 ? m_uBAD : quint16(uHex << 4);
            m_auHex0[i] = uHex > 15 ? m_uBAD : quint16(uHex);
            m_auTens[i] = i == ' ' ? 0 : (i >= '0' && i <= '9') ? quint16((i - '0') * 10) : m_uBAD;
            m_auOnes[i] = (i >= '0' && i <= '9') ? quint16(i - '0') : m_uBAD;
        }
    }
};
inline constexpr TPanelCharacters g_oPANEL_CHARACTERS;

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

// Whole-word helpers for CPanelLines: eight bytes of text in one 64-bit word, the first byte lowest.
namespace NWord {
constexpr quint64 g_u64ONES = 0x0101010101010101ULL;
constexpr quint64 g_u64HIGH = 0x8080808080808080ULL;

inline quint64 load(const char* a_pcText)
{
    quint64 u64Word;
    std::memcpy(&u64Word, a_pcText, sizeof(u64Word));
    return u64Word;
}
// The lowest a_iBytes bytes set (a_iBytes 0 to 7).
inline quint64 lowBytes(int a_iBytes)
{
    return (quint64(1) << (8 * a_iBytes)) - 1;
}
// The high bit of every byte that is zero; exact up to the first zero byte (above it a byte may be marked wrongly).
inline quint64 zeroBytes(quint64 a_u64Word)
{
    return (a_u64Word - g_u64ONES) & ~a_u64Word & g_u64HIGH;
}
// Every byte a digit: its high half 3, and still 3 with 6 added to the low half (a byte that carries into the next
// one by the addition is no digit itself).
inline bool allDecimal(quint64 a_u64Word)
{
    constexpr quint64 u64HIGH_HALVES = 0xf0 * g_u64ONES;
    constexpr quint64 u64THREES = 0x30 * g_u64ONES;
    return ((a_u64Word & u64HIGH_HALVES) ^ u64THREES) == 0
           && (((a_u64Word + 0x06 * g_u64ONES) & u64HIGH_HALVES) ^ u64THREES) == 0;
}
// Eight decimal digits (allDecimal) as a number, the first byte the highest digit.
inline quint64 decimalValue(quint64 a_u64Word)
{
    quint64 u64 = a_u64Word - '0' * g_u64ONES;
    u64 = u64 * 10 + (u64 >> 8);
    return ((u64 & 0x000000ff000000ffULL) * (100 + (1000000ULL << 32))
            + ((u64 >> 16) & 0x000000ff000000ffULL) * (1 + (10000ULL << 32)))
           >> 32;
}
}  // namespace NWord

// Data lines exactly as the panel writes them, read with whole words from a line's start a_pcLine to its end
// a_pcLineEnd (the LF, or the end of the file): the time right-aligned with blanks in 11 characters (lower-case hex
// digits), a TAB, with a_bIndexed the index right-aligned in 2 characters and a TAB, then a value of 1 to 7
// characters (an optional '-', digits, at most one '.' with a digit after it). read() gives what the field
// conversions give for such a line; false leaves the line to them. It reads whole words up to 8 bytes past the
// line's end (CLineScanner::m_iPADDING); those bytes decide nothing.
// Times rise slowly, so the first 8 characters of the time field mostly repeat those of the line before: their
// value is kept and only the last 3 are converted while they do. Values mostly keep their shape (length, sign,
// decimals) from line to line: the places of its '-' and '.' and the shifts that line its digits up are kept too,
// so a value of that shape needs no search.
template <bool a_bIndexed>
class CPanelLines
{
public:
    bool read(const char* a_pcLine, const char* a_pcLineEnd, qint64& a_ri64Time, int& a_riIndex, double& a_rf64Value)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        using namespace NWord;
        constexpr int iTIME = 11;
        constexpr int iVALUE = a_bIndexed ? iTIME + 4 : iTIME + 1;
        const TPanelCharacters& roChars = g_oPANEL_CHARACTERS;
        const int iLength = int(a_pcLineEnd - a_pcLine) - iVALUE;
        if (unsigned(iLength - 1) > 6 || a_pcLine[iTIME] != '\t') {
            return false;
        }
        if (a_bIndexed) {
            const unsigned uTens = roChars.m_auTens[static_cast<unsigned char>(a_pcLine[iTIME + 1])];
            const unsigned uOnes = roChars.m_auOnes[static_cast<unsigned char>(a_pcLine[iTIME + 2])];
            if (a_pcLine[iTIME + 3] != '\t' || ((uTens | uOnes) & TPanelCharacters::m_uBAD) != 0) {
                return false;
            }
            a_riIndex = int(uTens + uOnes);
        }
        // The time: characters 0-7 (blanks, then hex digits; not all blanks) as kept or converted anew, and 8-10.
        const quint64 u64Head = load(a_pcLine);
        if (u64Head != m_u64Head && !takeHead(a_pcLine, u64Head)) {
            return false;
        }
        const unsigned uTail = unsigned(roChars.m_auHex8[static_cast<unsigned char>(a_pcLine[8])])
                               | roChars.m_auHex4[static_cast<unsigned char>(a_pcLine[9])]
                               | roChars.m_auHex0[static_cast<unsigned char>(a_pcLine[10])];
        if ((uTail & TPanelCharacters::m_uBAD) != 0) {
            return false;
        }
        // The value: its bytes at the bottom of a word, read in the shape of the value before where it has it.
        const quint64 u64Value = load(a_pcLine + iVALUE);
        if (!shapedValue(u64Value, iLength, a_rf64Value) && !value(u64Value, iLength, a_rf64Value)) {
            return false;
        }
        a_ri64Time = qint64(m_u64HeadValue | uTail);
        return true;
#else
        Q_UNUSED(a_pcLine);
        Q_UNUSED(a_pcLineEnd);
        Q_UNUSED(a_ri64Time);
        Q_UNUSED(a_riIndex);
        Q_UNUSED(a_rf64Value);
        return false;
#endif
    }

private:
    // A value of the shape learnt last: the same length, '-' and '.' in the same places, digits elsewhere.
    bool shapedValue(quint64 a_u64Value, int a_iLength, double& a_rf64Value) const
    {
        using namespace NWord;
        if (a_iLength != m_iShapeLength || (a_u64Value & m_u64ShapeMarks) != m_u64ShapeMarkBytes) {
            return false;
        }
        const quint64 u64Digits = ((a_u64Value & m_u64ShapeHead) << m_iShapeHeadShift)
                                  | ((a_u64Value & m_u64ShapeTail) << m_iShapeTailShift) | m_u64ShapeFill;
        if (!allDecimal(u64Digits)) {
            return false;
        }
        double f64Value = double(decimalValue(u64Digits));
        if (m_bShapeFraction) {
            f64Value /= m_f64ShapeDivisor;
        }
        a_rf64Value = m_bShapeNegative ? -f64Value : f64Value;
        return true;
    }

    // Any value of a_iLength (1 to 7) characters: an optional '-', digits, at most one '.' with a digit after it.
    // Learns its shape.
    bool value(quint64 a_u64Value, int a_iLength, double& a_rf64Value)
    {
        using namespace NWord;
        static constexpr double s_af64Powers[] = { 1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0 };
        constexpr quint64 u64ZEROS = '0' * g_u64ONES;
        const bool bNegative = (a_u64Value & 0xff) == '-';
        const int iFirst = bNegative ? 1 : 0;
        const quint64 u64Dot = zeroBytes(a_u64Value ^ ('.' * g_u64ONES)) & lowBytes(a_iLength) & ~lowBytes(iFirst);
        // The digits before the '.' (or all) and after it, each moved so the last digit ends in the top byte.
        int iDot = a_iLength;
        int iFraction = 0;
        if (u64Dot != 0) {
            iDot = int(qCountTrailingZeroBits(u64Dot) >> 3);
            iFraction = a_iLength - 1 - iDot;
            if (iFraction == 0) {
                return false;
            }
        }
        const int iDigits = iDot - iFirst + iFraction;
        if (iDigits < 1) {
            return false;
        }
        const quint64 u64Head = lowBytes(iDot) & ~lowBytes(iFirst);
        const quint64 u64Tail = iFraction > 0 ? lowBytes(a_iLength) & ~lowBytes(iDot + 1) : 0;
        const int iHeadShift = 8 * (8 - iDot - iFraction);
        const int iTailShift = iFraction > 0 ? 8 * (8 - a_iLength) : 0;
        const quint64 u64Fill = u64ZEROS >> (8 * iDigits);
        const quint64 u64Digits =
            ((a_u64Value & u64Head) << iHeadShift) | ((a_u64Value & u64Tail) << iTailShift) | u64Fill;
        if (!allDecimal(u64Digits)) {
            return false;
        }
        double f64Value = double(decimalValue(u64Digits));
        if (iFraction > 0) {
            f64Value /= s_af64Powers[iFraction];
        }
        a_rf64Value = bNegative ? -f64Value : f64Value;
        m_iShapeLength = a_iLength;
        m_bShapeNegative = bNegative;
        m_u64ShapeMarks = (bNegative ? quint64(0xff) : 0) | (iFraction > 0 ? quint64(0xff) << (8 * iDot) : 0);
        m_u64ShapeMarkBytes = (bNegative ? quint64('-') : 0) | (iFraction > 0 ? quint64('.') << (8 * iDot) : 0);
        m_u64ShapeHead = u64Head;
        m_u64ShapeTail = u64Tail;
        m_iShapeHeadShift = iHeadShift;
        m_iShapeTailShift = iTailShift;
        m_u64ShapeFill = u64Fill;
        m_bShapeFraction = iFraction > 0;
        m_f64ShapeDivisor = s_af64Powers[iFraction];
        return true;
    }

    // Characters 0-7 of a time field: blanks, then at least one hex digit, none after them (a head of blanks alone
    // leaves blanks among characters 8-10 possible, which the field conversions take).
    bool takeHead(const char* a_pcLine, quint64 a_u64Head)
    {
        const char* pc = skipBlanks(a_pcLine, a_pcLine + 8);
        if (pc == a_pcLine + 8) {
            return false;
        }
        unsigned uOr = 0;
        quint64 u64Value = 0;
        for (; pc < a_pcLine + 8; ++pc) {
            const unsigned uDigit = g_oHEX_DIGITS.m_aucValue[static_cast<unsigned char>(*pc)];
            uOr |= uDigit;
            u64Value = (u64Value << 4) | uDigit;
        }
        if (uOr > 15) {
            return false;
        }
        m_u64Head = a_u64Head;
        m_u64HeadValue = u64Value << 12;
        return true;
    }

    // "00000000" to begin with: a head that converts to 0. Its value comes shifted to its place in the time.
    quint64 m_u64Head = '0' * NWord::g_u64ONES;
    quint64 m_u64HeadValue = 0;
    // The shape of the last value read (none to begin with): its length, the bytes of its '-' and '.', the digits
    // before and after the '.' with the shifts that end them in the top byte, '0' below them, and its divisor.
    int m_iShapeLength = 0;
    bool m_bShapeNegative = false;
    quint64 m_u64ShapeMarks = 0;
    quint64 m_u64ShapeMarkBytes = 0;
    quint64 m_u64ShapeHead = 0;
    quint64 m_u64ShapeTail = 0;
    int m_iShapeHeadShift = 0;
    int m_iShapeTailShift = 0;
    quint64 m_u64ShapeFill = 0;
    bool m_bShapeFraction = false;
    double m_f64ShapeDivisor = 1.0;
};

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
// is taken in steps as the samples come, each step's pages mapped in one call before they are written. The curves
// grow by appending, never by a resize, which would first fill each step with zeros that the samples overwrite.
class CSampleFiller
{
public:
    // a_poRanges, when given, takes in each step's samples while they are still in the cache.
    CSampleFiller(QVector<qint64>& a_roTimestamps, QVector<double>& a_roValues, int a_iLimit,
                  CSampleRanges* a_poRanges = nullptr);
    ~CSampleFiller()
    {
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
        m_roTimestamps.append(a_i64Time);
        m_roValues.append(a_f64Value);
        ++m_iUsed;
    }

private:
    // The next step, up to the limit, its pages mapped where it lies within the room reserved.
    void extend();

    static constexpr int m_iSTEP = 4096;
    QVector<qint64>& m_roTimestamps;
    QVector<double>& m_roValues;
    CSampleRanges* m_poRanges;
    int m_iUsed;
    int m_iEnd;
    int m_iLimit;
};

// Every line of a run from CLineScanner::lines(), as (line, end), end at the line's LF or at a_pcEnd for a last line
// without one: to a_fPanel, which returns whether it took the line in the panel's form (CPanelLines), else to
// a_fOther. A panel line mostly has the length of the line before it, so its end is looked for there first; only
// where that fails is the LF searched for. a_fPanel must refuse a line holding an LF.
template <typename TPanel, typename TOther>
inline void forEachLine(const char* a_pcBegin, const char* a_pcEnd, TPanel&& a_fPanel, TOther&& a_fOther)
{
    const char* pc = a_pcBegin;
    ptrdiff_t iLength = 0;
    while (pc < a_pcEnd) {
        const bool bGuessed = a_pcEnd - pc > iLength && pc[iLength] == '\n';
        if (bGuessed && a_fPanel(pc, pc + iLength)) {
            pc += iLength + 1;
            continue;
        }
        const char* pcLf = static_cast<const char*>(std::memchr(pc, '\n', size_t(a_pcEnd - pc)));
        if (!pcLf) {
            pcLf = a_pcEnd;
        }
        // A line the guess found whole and the panel form refused goes on without a second try.
        const bool bTried = bGuessed && pcLf - pc == iLength;
        iLength = pcLf - pc;
        if (bTried || !a_fPanel(pc, pcLf)) {
            a_fOther(pc, pcLf);
        }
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
