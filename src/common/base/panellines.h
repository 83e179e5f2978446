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

// Data lines exactly as the panel writes them: the time right-aligned with blanks in 11 characters (lower-case hex
// digits), a TAB, with a_bIndexed the index right-aligned in 2 characters and a TAB, then a value of 1 to 7
// characters (an optional '-', digits, at most one '.' with a digit after it) and the LF. take() gives what the
// field conversions give for such lines; it leaves every other line to them.
// A run of such lines is read in one loop whose state stays in registers, with whole words: times rise slowly, so
// the first 8 characters of the time field mostly repeat those of the line before (their value is kept and only the
// last 3 are converted while they do); lines and values mostly keep their length and shape (sign, decimals) from
// line to line, so the LF is looked for where the line before had it and a value of the shape learnt last is read
// with masks kept for it, from a word that ends with it.
template <bool a_bIndexed>
class CPanelLines
{
public:
    static constexpr int m_iTIME = 11;
    static constexpr int m_iVALUE = a_bIndexed ? m_iTIME + 4 : m_iTIME + 1;

    // Reads lines in the panel's form from a_rpcLine on, at most a_iMax of them, each given to
    // a_fTake(n, time, index, value), n counting the lines of this call from 0, as long as they come and 8 bytes
    // past a value's start lie before a_pcEnd (the LF is then among them; a_pcEnd need not end a line). Moves
    // a_rpcLine to the first line not taken and returns how many were.
    template <typename TTake>
    int take(const char*& a_rpcLine, const char* a_pcEnd, int a_iMax, TTake&& a_fTake)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        using namespace NWord;
        const TPanelCharacters& roChars = g_oPANEL_CHARACTERS;
        const char* pc = a_rpcLine;
        int iTaken = 0;
        // The state that changes from line to line in locals, so the loop keeps it in registers; written back at
        // the end. The shape changes seldom: it stays where it is.
        ptrdiff_t iLength = m_iLength;
        quint64 u64Head = m_u64Head;
        quint64 u64HeadValue = m_u64HeadValue;
        TShape& roShape = m_oShape;
        // The lengths kept lie between m_iVALUE + 1 and m_iVALUE + 7: every byte a line is looked at lies in front
        // of a_pcEnd.
        for (; iTaken < a_iMax && a_pcEnd - pc >= m_iVALUE + 8; ++iTaken) {
            if (pc[iLength] != '\n') {
                // Not at the value's start: a line needs a value.
                const quint64 u64Lf = zeroBytes(load(pc + m_iVALUE) ^ ('\n' * g_u64ONES)) & ~quint64(0xff);
                if (u64Lf == 0) {
                    break;
                }
                iLength = m_iVALUE + ptrdiff_t(qCountTrailingZeroBits(u64Lf) >> 3);
            }
            const int iValueLength = int(iLength) - m_iVALUE;
            if (pc[m_iTIME] != '\t') {
                break;
            }
            int iIndex = 0;
            if (a_bIndexed) {
                const unsigned uTens = roChars.m_auTens[static_cast<unsigned char>(pc[m_iTIME + 1])];
                const unsigned uOnes = roChars.m_auOnes[static_cast<unsigned char>(pc[m_iTIME + 2])];
                if (pc[m_iTIME + 3] != '\t' || ((uTens | uOnes) & TPanelCharacters::m_uBAD) != 0) {
                    break;
                }
                iIndex = int(uTens + uOnes);
            }
            // The time: characters 0-7 as kept or converted anew, and 8-10.
            const quint64 u64LineHead = load(pc);
            if (u64LineHead != u64Head) {
                if (!headValue(pc, u64HeadValue)) {
                    break;
                }
                u64Head = u64LineHead;
            }
            const unsigned uTail = unsigned(roChars.m_auHex8[static_cast<unsigned char>(pc[8])])
                                   | roChars.m_auHex4[static_cast<unsigned char>(pc[9])]
                                   | roChars.m_auHex0[static_cast<unsigned char>(pc[10])];
            if ((uTail & TPanelCharacters::m_uBAD) != 0) {
                break;
            }
            // The value: the top bytes of the word that ends with it.
            const quint64 u64Value = load(pc + iLength - 8);
            if (iValueLength != roShape.m_iLength || (u64Value & roShape.m_u64Marks) != roShape.m_u64MarkBytes
                || !allDecimal(roShape.digits(u64Value))) {
                if (!learnShape(u64Value, iValueLength, roShape)) {
                    break;
                }
            }
            double f64Value = double(decimalValue(roShape.digits(u64Value)));
            if (roShape.m_bFraction) {
                f64Value /= roShape.m_f64Divisor;
            }
            a_fTake(iTaken, qint64(u64HeadValue | uTail), iIndex, roShape.m_bNegative ? -f64Value : f64Value);
            pc += iLength + 1;
        }
        m_iLength = iLength;
        m_u64Head = u64Head;
        m_u64HeadValue = u64HeadValue;
        a_rpcLine = pc;
        return iTaken;
#else
        Q_UNUSED(a_rpcLine);
        Q_UNUSED(a_pcEnd);
        Q_UNUSED(a_iMax);
        Q_UNUSED(a_fTake);
        return 0;
#endif
    }

private:
    // A value's shape: its length, the bytes of its '-' and '.' and the digits before the '.' (moved up over it)
    // and after it (or all), in a word that ends with the value; '0' below them, and its divisor.
    struct TShape
    {
        int m_iLength = 0;  // none to begin with
        bool m_bNegative = false;
        bool m_bFraction = false;
        quint64 m_u64Marks = 0;
        quint64 m_u64MarkBytes = 0;
        quint64 m_u64Head = 0;
        quint64 m_u64Tail = 0;
        quint64 m_u64Fill = 0;
        double m_f64Divisor = 1.0;

        quint64 digits(quint64 a_u64Value) const
        {
            return ((a_u64Value & m_u64Head) << 8) | (a_u64Value & m_u64Tail) | m_u64Fill;
        }
    };

    // The shape of a value of a_iLength (1 to 7) characters ending a_u64Value: an optional '-', digits, at most one
    // '.' with a digit after it; false for any other text.
    Q_NEVER_INLINE static bool learnShape(quint64 a_u64Value, int a_iLength, TShape& a_roShape)
    {
        using namespace NWord;
        static constexpr double s_af64Powers[] = { 1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0 };
        const int iStart = 8 - a_iLength;
        const bool bNegative = ((a_u64Value >> (8 * iStart)) & 0xff) == '-';
        const int iFirst = iStart + (bNegative ? 1 : 0);
        if (iFirst == 8) {
            return false;
        }
        // The bytes below the value belong to the line's other fields, checked on their own; a '.' among them
        // would make the line no panel line whatever is found here.
        const quint64 u64Dot = zeroBytes(a_u64Value ^ ('.' * g_u64ONES)) & ~lowBytes(iFirst);
        int iDot = 8;
        if (u64Dot != 0) {
            iDot = int(qCountTrailingZeroBits(u64Dot) >> 3);
            if (iDot == 7) {
                return false;
            }
        }
        const int iFraction = 8 - iDot - (iDot < 8 ? 1 : 0);
        const int iDigits = (iDot < 8 ? iDot - iFirst : 0) + (iDot < 8 ? iFraction : 8 - iFirst);
        if (iDigits < 1) {
            return false;
        }
        TShape oShape;
        oShape.m_iLength = a_iLength;
        oShape.m_bNegative = bNegative;
        oShape.m_bFraction = iDot < 8;
        oShape.m_u64Marks = (bNegative ? quint64(0xff) << (8 * iStart) : 0)
                            | (iDot < 8 ? quint64(0xff) << (8 * iDot) : 0);
        oShape.m_u64MarkBytes = (bNegative ? quint64('-') << (8 * iStart) : 0)
                                | (iDot < 8 ? quint64('.') << (8 * iDot) : 0);
        oShape.m_u64Head = iDot < 8 ? lowBytes(iDot) & ~lowBytes(iFirst) : 0;
        oShape.m_u64Tail = iDot < 8 ? ~lowBytes(iDot + 1) : ~lowBytes(iFirst);
        oShape.m_u64Fill = lowBytes(8 - iDigits) & ('0' * g_u64ONES);
        oShape.m_f64Divisor = s_af64Powers[iDot < 8 ? iFraction : 0];
        if (!allDecimal(oShape.digits(a_u64Value))) {
            return false;
        }
        a_roShape = oShape;
        return true;
    }

    // The value of characters 0-7 of a time field at a_pcLine, shifted to its place: blanks, then at least one hex
    // digit, none after them (a head of blanks alone leaves blanks among characters 8-10 possible, which the field
    // conversions take).
    Q_NEVER_INLINE static bool headValue(const char* a_pcLine, quint64& a_ru64Value)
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
        a_ru64Value = u64Value << 12;
        return true;
    }

    // The length of the line before (at first that of the longest value).
    ptrdiff_t m_iLength = m_iVALUE + 7;
    // "00000000" to begin with: a head that converts to 0.
    quint64 m_u64Head = '0' * NWord::g_u64ONES;
    quint64 m_u64HeadValue = 0;
    TShape m_oShape;
};

} // namespace NCommon
