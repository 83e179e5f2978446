#pragma once

// Data lines in the exact form the panel's loggers write them, read with whole 64-bit words: the recording readers
// of the panel and of the viewer take such lines here and leave every other line to their field conversions.

#include <QtAlgorithms>
#include <QtGlobal>

#include <cstring>

namespace NCommon {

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
            return a_pcText + (qCountTrailingZeroBits(u64Other) >> 3);
        }
        a_pcText += 8;
    }
#endif
    while (a_pcText < a_pcEnd && *a_pcText == ' ') {
        ++a_pcText;
    }
    return a_pcText;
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
// line's end, which must be readable memory; those bytes decide nothing.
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

} // namespace NCommon
