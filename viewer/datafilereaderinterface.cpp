#include "datafilereaderinterface.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

QVector<double> DatafileReaderInterface::GetTimes(int channel) const
{
    const QVector<qint64>& oTimestamps = GetTimestamps(channel);
    QVector<double> oTimes;
    oTimes.reserve(oTimestamps.size());
    for (const qint64 i64Time : oTimestamps) {
        oTimes.append(double(i64Time));
    }
    return oTimes;
}

const NViewer::CSampleRanges* DatafileReaderInterface::GetRanges(int channel) const
{
    const int iCurve = channel < 0 ? 0 : channel;
    if (!m_bKeepRanges || iCurve >= m_oRanges.size() || m_oRanges.at(iCurve).count() != GetValues(channel).size()) {
        return nullptr;
    }
    return &m_oRanges.at(iCurve);
}

bool DatafileReaderInterface::openScanner(NViewer::CLineScanner& a_roScanner, const QString& a_oPath)
{
    m_eOpened = a_roScanner.open(a_oPath, m_i64MaxFileSize);
    return m_eOpened == NViewer::EFileCheck::Ok;
}

NViewer::CSampleRanges* DatafileReaderInterface::rangesFor(int a_iCurve)
{
    if (!m_bKeepRanges) {
        return nullptr;
    }
    if (m_oRanges.size() <= a_iCurve) {
        m_oRanges.resize(a_iCurve + 1);
    }
    return &m_oRanges[a_iCurve];
}

namespace NViewer {

// The sign of a - b, corrected where the subtraction overflows, gathered without branches over two times a step.
bool timeGoesBack(const qint64* a_pi64Times, int a_iFrom, int a_iTo)
{
    quint64 u64Below = 0;
    int i = a_iFrom;
#ifdef __SSE2__
    __m128i oBelow = _mm_setzero_si128();
    for (; i + 2 <= a_iTo; i += 2) {
        const __m128i oA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a_pi64Times + i));
        const __m128i oB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a_pi64Times + i - 1));
        const __m128i oDifference = _mm_sub_epi64(oA, oB);
        oBelow = _mm_or_si128(oBelow, _mm_xor_si128(oDifference, _mm_and_si128(_mm_xor_si128(oA, oB),
                                                                                _mm_xor_si128(oDifference, oA))));
    }
    quint64 au64Below[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(au64Below), oBelow);
    u64Below = au64Below[0] | au64Below[1];
#endif
    for (; i < a_iTo; ++i) {
        const quint64 u64A = quint64(a_pi64Times[i]);
        const quint64 u64B = quint64(a_pi64Times[i - 1]);
        const quint64 u64Difference = u64A - u64B;
        u64Below |= u64Difference ^ ((u64A ^ u64B) & (u64Difference ^ u64A));
    }
    return (u64Below >> 63) != 0;
}

// The vector minimum and maximum keep their second operand for NaN, as the comparisons below do.
void widenRange(const double* a_pf64Values, int a_iFrom, int a_iTo, double& a_rf64Low, double& a_rf64High)
{
    int i = a_iFrom;
#ifdef __SSE2__
    if (a_iTo - i >= 8) {
        __m128d aoLow[4];
        __m128d aoHigh[4];
        for (int k = 0; k < 4; ++k) {
            aoLow[k] = _mm_set1_pd(a_rf64Low);
            aoHigh[k] = _mm_set1_pd(a_rf64High);
        }
        for (; i + 8 <= a_iTo; i += 8) {
            for (int k = 0; k < 4; ++k) {
                const __m128d oValues = _mm_loadu_pd(a_pf64Values + i + 2 * k);
                aoLow[k] = _mm_min_pd(oValues, aoLow[k]);
                aoHigh[k] = _mm_max_pd(oValues, aoHigh[k]);
            }
        }
        const __m128d oLow = _mm_min_pd(_mm_min_pd(aoLow[0], aoLow[1]), _mm_min_pd(aoLow[2], aoLow[3]));
        const __m128d oHigh = _mm_max_pd(_mm_max_pd(aoHigh[0], aoHigh[1]), _mm_max_pd(aoHigh[2], aoHigh[3]));
        a_rf64Low = std::min(_mm_cvtsd_f64(oLow), _mm_cvtsd_f64(_mm_unpackhi_pd(oLow, oLow)));
        a_rf64High = std::max(_mm_cvtsd_f64(oHigh), _mm_cvtsd_f64(_mm_unpackhi_pd(oHigh, oHigh)));
    }
#endif
    for (; i < a_iTo; ++i) {
        const double f64Value = a_pf64Values[i];
        a_rf64Low = f64Value < a_rf64Low ? f64Value : a_rf64Low;
        a_rf64High = f64Value > a_rf64High ? f64Value : a_rf64High;
    }
}

void CSampleRanges::advance(const qint64* a_pi64Times, const double* a_pf64Values, int a_iTo)
{
    if (a_iTo <= m_iCount) {
        return;
    }
    m_bUnordered = m_bUnordered || timeGoesBack(a_pi64Times, qMax(1, m_iCount), a_iTo);
    const int iBlocks = (a_iTo + m_iBLOCK - 1) / m_iBLOCK;
    int b = m_iCount / m_iBLOCK;
    if (m_oBlockLow.size() < iBlocks) {
        m_oBlockLow.resize(iBlocks);
        m_oBlockHigh.resize(iBlocks);
        for (int k = b + (m_iCount % m_iBLOCK != 0); k < iBlocks; ++k) {
            m_oBlockLow[k] = HUGE_VAL;
            m_oBlockHigh[k] = -HUGE_VAL;
        }
    }
    double* pf64Low = m_oBlockLow.data();
    double* pf64High = m_oBlockHigh.data();
    for (int i = m_iCount; i < a_iTo; i = (b + 1) * m_iBLOCK, ++b) {
        widenRange(a_pf64Values, i, qMin(a_iTo, (b + 1) * m_iBLOCK), pf64Low[b], pf64High[b]);
    }
    m_iCount = a_iTo;
}

namespace {
// A block stays in the processor's second-level cache while its lines are read.
constexpr int g_iBLOCK_SIZE = 1 << 18;
}

CSampleFiller::CSampleFiller(QVector<qint64>& a_roTimestamps, QVector<double>& a_roValues, int a_iLimit,
                             CSampleRanges* a_poRanges)
    : m_roTimestamps(a_roTimestamps),
      m_roValues(a_roValues),
      m_poRanges(a_poRanges),
      m_iUsed(a_roTimestamps.size()),
      m_iEnd(m_iUsed),
      m_iLimit(a_iLimit)
{
    adviseLargePages(m_roTimestamps.constData() + m_iUsed,
                     qint64(m_roTimestamps.capacity() - m_iUsed) * qint64(sizeof(qint64)));
    adviseLargePages(m_roValues.constData() + m_iUsed, qint64(m_roValues.capacity() - m_iUsed) * qint64(sizeof(double)));
}

void CSampleFiller::extend()
{
    if (m_poRanges) {
        m_poRanges->advance(m_roTimestamps.constData(), m_roValues.constData(), m_iUsed);
    }
    // A step ends where the room reserved does; past it the resize grows the curves, and the next step maps the
    // pages of the room they grew.
    const int iRoom = qMin(m_roTimestamps.capacity(), m_roValues.capacity());
    m_iEnd = qMin(m_iUsed + m_iSTEP, m_iLimit);
    if (iRoom > m_iUsed && iRoom < m_iEnd) {
        m_iEnd = iRoom;
    }
    if (m_iEnd <= iRoom) {
        populatePages(m_roTimestamps.constData() + m_iUsed, qint64(m_iEnd - m_iUsed) * qint64(sizeof(qint64)));
        populatePages(m_roValues.constData() + m_iUsed, qint64(m_iEnd - m_iUsed) * qint64(sizeof(double)));
    }
    m_roTimestamps.resize(m_iEnd);
    m_roValues.resize(m_iEnd);
    m_pi64Timestamps = m_roTimestamps.data();
    m_pf64Values = m_roValues.data();
}

EFileCheck CLineScanner::open(const QString& a_oPath, qint64 a_i64MaxFileSize)
{
    m_oFile.close();
    const EFileCheck eCheck = openRecordingFile(a_oPath, m_oFile, a_i64MaxFileSize);
    if (eCheck != EFileCheck::Ok) {
        qWarning() << "CLineScanner::open: file refused:" << a_oPath << int(eCheck);
        return eCheck;
    }
    m_i64Size = m_oFile.size();
    // Small files get a small buffer; the buffer always holds more than one whole line.
    m_oBuffer.resize(int(qMin<qint64>(m_i64Size, g_iBLOCK_SIZE)) + m_iMAX_LINE + 1);
    // Mapped in one call rather than a fault a page as the first block is read in.
    populatePages(m_oBuffer.constData(), m_oBuffer.size());
    m_iBegin = m_iEnd = 0;
    m_bEof = false;
    m_bSkipping = false;
    return EFileCheck::Ok;
}

bool CLineScanner::fill()
{
    if (m_bEof || cancelled()) {
        return false;
    }
    // Keep the unfinished line at the front and append the next block behind it.
    const int iRest = m_iEnd - m_iBegin;
    if (iRest > 0 && m_iBegin > 0) {
        std::memmove(m_oBuffer.data(), m_oBuffer.constData() + m_iBegin, size_t(iRest));
    }
    m_iBegin = 0;
    m_iEnd = iRest;
    const qint64 i64Read = m_oFile.read(m_oBuffer.data() + m_iEnd, m_oBuffer.size() - m_iEnd);
    if (i64Read <= 0) {
        m_bEof = true;
        return false;
    }
    m_iEnd += int(i64Read);
    return true;
}

namespace {

// The LFs in [a_pcBegin, a_pcEnd), eight bytes at a time: one call per block instead of one per line.
qint64 countLineFeeds(const char* a_pcBegin, const char* a_pcEnd)
{
    constexpr quint64 u64LF = 0x0a0a0a0a0a0a0a0aULL;
    constexpr quint64 u64LOW7 = 0x7f7f7f7f7f7f7f7fULL;
    qint64 i64Lines = 0;
    const char* pc = a_pcBegin;
    for (; a_pcEnd - pc >= 8; pc += 8) {
        quint64 u64Word;
        std::memcpy(&u64Word, pc, sizeof(u64Word));
        // A byte of x is zero where the text has an LF; the high bit of each byte of y is set exactly there.
        const quint64 u64X = u64Word ^ u64LF;
        const quint64 u64Y = ~(((u64X & u64LOW7) + u64LOW7) | u64X | u64LOW7);
        // Each LF left one bit at the bottom of its byte; the multiplication sums the bytes into the top one.
        i64Lines += qint64((((u64Y >> 7) * 0x0101010101010101ULL) >> 56));
    }
    for (; pc < a_pcEnd; ++pc) {
        i64Lines += *pc == '\n';
    }
    return i64Lines;
}

} // namespace

qint64 CLineScanner::countLines()
{
    qint64 i64Lines = 0;
    char cLast = '\n';
    for (;;) {
        const qint64 i64Read = cancelled() ? 0 : m_oFile.read(m_oBuffer.data(), m_oBuffer.size());
        if (i64Read <= 0) {
            break;
        }
        const char* pc = m_oBuffer.constData();
        const char* const pcEnd = pc + i64Read;
        i64Lines += countLineFeeds(pc, pcEnd);
        cLast = pcEnd[-1];
    }
    m_bEof = true;
    m_iBegin = m_iEnd = 0;
    return cLast == '\n' ? i64Lines : i64Lines + 1;
}

qint64 CLineScanner::estimateLines()
{
    if (m_iEnd == m_iBegin && !fill()) {
        return 0;
    }
    const char* const pcBegin = m_oBuffer.constData() + m_iBegin;
    const char* const pcEnd = m_oBuffer.constData() + m_iEnd;
    const qint64 i64Lines = countLineFeeds(pcBegin, pcEnd);
    if (m_iEnd >= m_i64Size) {
        return pcEnd[-1] == '\n' ? i64Lines : i64Lines + 1;
    }
    return qint64(double(i64Lines + 1) * double(m_i64Size) / double(pcEnd - pcBegin) * 1.02) + 64;
}

bool CLineScanner::next(const char*& a_rpcLine, int& a_riLength)
{
    for (;;) {
        const char* pcBegin = m_oBuffer.constData() + m_iBegin;
        const char* pcLf = static_cast<const char*>(std::memchr(pcBegin, '\n', size_t(m_iEnd - m_iBegin)));
        if (pcLf) {
            const int iLength = int(pcLf - pcBegin);
            m_iBegin += iLength + 1;
            if (m_bSkipping) {
                m_bSkipping = false;
                continue;
            }
            a_rpcLine = pcBegin;
            a_riLength = (iLength > 0 && pcBegin[iLength - 1] == '\r') ? iLength - 1 : iLength;
            return true;
        }
        if (m_iEnd - m_iBegin > m_iMAX_LINE) {
            // Over-long line: drop what we have and everything up to its LF.
            m_bSkipping = true;
            m_iBegin = m_iEnd;
        }
        if (!fill()) {
            // End of file: a last line without LF still counts.
            const int iLength = m_iEnd - m_iBegin;
            if (iLength <= 0 || m_bSkipping) {
                m_iBegin = m_iEnd;
                return false;
            }
            a_rpcLine = m_oBuffer.constData() + m_iBegin;
            a_riLength = (m_oBuffer.at(m_iEnd - 1) == '\r') ? iLength - 1 : iLength;
            m_iBegin = m_iEnd;
            return true;
        }
    }
}

bool CLineScanner::lines(const char*& a_rpcBegin, const char*& a_rpcEnd)
{
    for (;;) {
        const char* const pcData = m_oBuffer.constData();
        const char* const pcBegin = pcData + m_iBegin;
        const size_t uRest = size_t(m_iEnd - m_iBegin);
        if (m_bSkipping) {
            const char* pcLf = static_cast<const char*>(std::memchr(pcBegin, '\n', uRest));
            if (pcLf) {
                m_bSkipping = false;
                m_iBegin = int(pcLf + 1 - pcData);
                continue;
            }
            m_iBegin = m_iEnd;
            if (!fill()) {
                return false;
            }
            continue;
        }
        // The last LF is near the end of a block: look for it from there.
        const char* pcLastLf = pcBegin + uRest;
        while (pcLastLf > pcBegin && pcLastLf[-1] != '\n') {
            --pcLastLf;
        }
        if (pcLastLf > pcBegin) {
            --pcLastLf;
            a_rpcBegin = pcBegin;
            a_rpcEnd = pcLastLf + 1;
            m_iBegin = int(a_rpcEnd - pcData);
            return true;
        }
        if (m_iEnd - m_iBegin > m_iMAX_LINE) {
            // Over-long line: drop what we have and everything up to its LF.
            m_bSkipping = true;
            m_iBegin = m_iEnd;
        }
        if (!fill()) {
            // End of file: a last line without LF still counts.
            if (m_iEnd - m_iBegin <= 0 || m_bSkipping) {
                m_iBegin = m_iEnd;
                return false;
            }
            a_rpcBegin = m_oBuffer.constData() + m_iBegin;
            a_rpcEnd = m_oBuffer.constData() + m_iEnd;
            m_iBegin = m_iEnd;
            return true;
        }
    }
}

namespace {

// The fields as the panel writes them (blanks, an optional '-', digits) are converted here directly; anything
// else goes to Qt's conversions, which define what is accepted.
bool fastHex(const char* a_pcText, int a_iLength, qint64& a_ri64Value)
{
    int i = 0;
    while (i < a_iLength && a_pcText[i] == ' ') {
        ++i;
    }
    const bool bNegative = i < a_iLength && a_pcText[i] == '-';
    if (bNegative) {
        ++i;
    }
    const int iFirst = i;
    quint64 u64Value = 0;
    for (; i < a_iLength; ++i) {
        const char c = a_pcText[i];
        int iDigit;
        if (c >= '0' && c <= '9') {
            iDigit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            iDigit = c - 'a' + 10;
        } else {
            return false;
        }
        u64Value = (u64Value << 4) | quint64(iDigit);
    }
    const int iDigits = i - iFirst;
    if (iDigits < 1 || iDigits > 15) {  // 15 hex digits always fit; longer texts take the careful path
        return false;
    }
    a_ri64Value = bNegative ? -qint64(u64Value) : qint64(u64Value);
    return true;
}

bool fastDecimal(const char* a_pcText, int a_iLength, double& a_rf64Value)
{
    static const double s_af64Powers[] = { 1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0 };
    int i = 0;
    while (i < a_iLength && a_pcText[i] == ' ') {
        ++i;
    }
    const bool bNegative = i < a_iLength && a_pcText[i] == '-';
    if (bNegative) {
        ++i;
    }
    quint64 u64Mantissa = 0;
    int iDigits = 0;
    int iFraction = -1;
    for (; i < a_iLength; ++i) {
        const char c = a_pcText[i];
        if (c >= '0' && c <= '9') {
            u64Mantissa = u64Mantissa * 10 + quint64(c - '0');
            ++iDigits;
            if (iFraction >= 0) {
                ++iFraction;
            }
        } else if (c == '.' && iFraction < 0) {
            iFraction = 0;
        } else {
            return false;
        }
    }
    // Exact below 2^53 with at most 6 decimals: one correctly rounded division gives the same double as a
    // full conversion of the text.
    if (iDigits < 1 || iDigits > 15 || iFraction == 0 || iFraction > 6) {
        return false;
    }
    double f64Value = double(u64Mantissa);
    if (iFraction > 0) {
        f64Value /= s_af64Powers[iFraction];
    }
    a_rf64Value = bNegative ? -f64Value : f64Value;
    return true;
}

} // namespace

bool parseTime(const char* a_pcText, int a_iLength, qint64& a_ri64Value)
{
    if (fastHex(a_pcText, a_iLength, a_ri64Value)) {
        return true;
    }
    bool bOk = false;
    a_ri64Value = QByteArray::fromRawData(a_pcText, a_iLength).toLongLong(&bOk, 16);
    return bOk;
}

bool parseIndex(const char* a_pcText, int a_iLength, int& a_riValue)
{
    if (a_iLength == 2 && (a_pcText[0] == ' ' || (a_pcText[0] >= '0' && a_pcText[0] <= '9')) && a_pcText[1] >= '0'
        && a_pcText[1] <= '9') {
        a_riValue = (a_pcText[0] == ' ' ? 0 : (a_pcText[0] - '0') * 10) + (a_pcText[1] - '0');
        return true;
    }
    bool bOk = false;
    a_riValue = QByteArray::fromRawData(a_pcText, a_iLength).toInt(&bOk, 10);
    return bOk;
}

bool parseValue(const char* a_pcText, int a_iLength, double& a_rf64Value)
{
    if (fastDecimal(a_pcText, a_iLength, a_rf64Value)) {
        return true;
    }
    bool bOk = false;
    a_rf64Value = QByteArray::fromRawData(a_pcText, a_iLength).toDouble(&bOk);
    return bOk;
}

} // namespace NViewer
