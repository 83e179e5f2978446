#include "logreader.h"

#include "loggerbase.h"
#include "common/base/pagemapping.h"
#include "common/base/panellines.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#endif

namespace NCommunication {
namespace NLogger {

namespace {

using NCommon::adviseLargePages;
using NCommon::g_oHEX_DIGITS;
using NCommon::populatePages;
using NCommon::skipBlanks;

// Short-line messages per read: a damaged file must not flood the log.
constexpr int g_iMAX_LINE_MESSAGES = 20;
// A block stays in the processor's second-level cache while its lines are read.
constexpr qint64 g_iREAD_BLOCK = 1 << 18;
constexpr qint64 g_iMAX_HEADER_BYTES = 1 << 20;
// No data line is shorter than 14 bytes as the loggers write them, and no data file is kept above 23 x 2796202
// bytes: no more room than such a file gives is reserved; a larger file grows its tables as it goes.
constexpr qint64 g_iMAX_RESERVED_LINES = 23 * 2796202 / 14;

// The lines a data file will give, from its first block a_pcBegin..a_pcEnd: that block's lines scaled to the file's
// size and a little over (exact when the block is the whole file), so the room reserved is about what the read
// fills.
qint64 estimatedLines(const char* a_pcBegin, const char* a_pcEnd, qint64 a_iFileSize)
{
    if (a_pcEnd == a_pcBegin)
        return 0;
    const qint64 iLines = std::count(a_pcBegin, a_pcEnd, '\n');
    if (a_pcEnd - a_pcBegin >= a_iFileSize)
        return a_pcEnd[-1] == '\n' ? iLines : iLines + 1;
    const double dScaled = double(iLines + 1) * double(a_iFileSize) / double(a_pcEnd - a_pcBegin) * 1.02;
    return qint64(qMin(dScaled, double(g_iMAX_RESERVED_LINES))) + 64;
}

bool isBlank(char a_cChar)
{
    return a_cChar == ' ' || a_cChar == '\t' || a_cChar == '\r' || a_cChar == '\n' || a_cChar == '\v'
           || a_cChar == '\f';
}

void trim(const char*& a_rpcBegin, const char*& a_rpcEnd)
{
    while (a_rpcBegin < a_rpcEnd && isBlank(*a_rpcBegin))
        ++a_rpcBegin;
    while (a_rpcEnd > a_rpcBegin && isBlank(a_rpcEnd[-1]))
        --a_rpcEnd;
}

int hexDigit(char a_cChar)
{
    if (a_cChar >= '0' && a_cChar <= '9')
        return a_cChar - '0';
    if (a_cChar >= 'a' && a_cChar <= 'f')
        return a_cChar - 'a' + 10;
    if (a_cChar >= 'A' && a_cChar <= 'F')
        return a_cChar - 'A' + 10;
    return -1;
}

// Calls a_roFirst(begin, end) with the file's first block (empty for an empty file) before any line, then
// a_roLine(begin, end) for every line of the file, without its LF and a CR before it, unless
// a_roQuick(begin, blockEnd) takes that line and perhaps the ones after it whole and returns the start of the next
// one (null when it takes none: it then leaves the line, and a line not ended in the block, alone). A last line
// without LF keeps all its characters. Reads in large blocks straight behind the unfinished line, so big recordings
// go in one pass and each byte is copied once.
template <typename TFirst, typename TQuick, typename TFunction>
void forEachLine(QFile& a_roFile, TFirst&& a_roFirst, TQuick&& a_roQuick, TFunction&& a_roLine)
{
    QByteArray oBuffer(static_cast<int>(g_iREAD_BLOCK), Qt::Uninitialized);
    populatePages(oBuffer.constData(), oBuffer.size());
    int iKept = 0;
    bool bFirst = true;
    for (;;) {
        if (iKept == oBuffer.size())
            oBuffer.resize(oBuffer.size() * 2); // a line longer than the buffer
        const qint64 iRead = a_roFile.read(oBuffer.data() + iKept, oBuffer.size() - iKept);
        const char* pcStart = oBuffer.constData();
        if (bFirst) {
            bFirst = false;
            a_roFirst(pcStart, pcStart + qMax<qint64>(iRead, 0));
        }
        if (iRead <= 0)
            break;
        const char* pcEnd = pcStart + iKept + iRead;
        const char* pcLine = pcStart;
        while (pcLine < pcEnd) {
            const char* pcNext = a_roQuick(pcLine, pcEnd);
            if (pcNext) {
                pcLine = pcNext;
                continue;
            }
            const char* pcLf = static_cast<const char*>(std::memchr(pcLine, '\n', static_cast<size_t>(pcEnd - pcLine)));
            if (!pcLf)
                break;
            const char* pcLineEnd = pcLf;
            if (pcLineEnd > pcLine && pcLineEnd[-1] == '\r')
                --pcLineEnd;
            a_roLine(pcLine, pcLineEnd);
            pcLine = pcLf + 1;
        }
        iKept = static_cast<int>(pcEnd - pcLine);
        if (iKept > 0 && pcLine != pcStart)
            std::memmove(oBuffer.data(), pcLine, static_cast<size_t>(iKept));
    }
    if (iKept > 0) {
        const char* pcLine = oBuffer.constData();
        const char* pcLineEnd = pcLine + iKept;
        if (pcLineEnd[-1] == '\r')
            --pcLineEnd;
        a_roLine(pcLine, pcLineEnd);
    }
}

// The fields as the loggers write them (leading blanks, digits) are converted here directly; anything else goes
// to the full parsers, which define what is accepted. Each returns false when it leaves the text to them.
bool quickTime(const char* a_pcBegin, const char* a_pcEnd, double& a_rdValue)
{
    while (a_pcBegin < a_pcEnd && *a_pcBegin == ' ')
        ++a_pcBegin;
    if (a_pcEnd - a_pcBegin < 1 || a_pcEnd - a_pcBegin > 15)
        return false;
    quint64 uValue = 0;
    for (const char* pc = a_pcBegin; pc < a_pcEnd; ++pc) {
        const char c = *pc;
        int iDigit;
        if (c >= '0' && c <= '9')
            iDigit = c - '0';
        else if (c >= 'a' && c <= 'f')
            iDigit = c - 'a' + 10;
        else
            return false;
        uValue = (uValue << 4) | static_cast<quint64>(iDigit);
    }
    a_rdValue = static_cast<double>(uValue);
    return true;
}

bool quickValue(const char* a_pcBegin, const char* a_pcEnd, double& a_rdValue)
{
    static const double s_adPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
    while (a_pcBegin < a_pcEnd && *a_pcBegin == ' ')
        ++a_pcBegin;
    const bool bNegative = a_pcBegin < a_pcEnd && *a_pcBegin == '-';
    if (bNegative)
        ++a_pcBegin;
    quint64 uMantissa = 0;
    int iDigits = 0;
    int iFraction = -1;
    for (const char* pc = a_pcBegin; pc < a_pcEnd; ++pc) {
        const char c = *pc;
        if (c >= '0' && c <= '9') {
            uMantissa = uMantissa * 10 + static_cast<quint64>(c - '0');
            ++iDigits;
            if (iFraction >= 0)
                ++iFraction;
        } else if (c == '.' && iFraction < 0) {
            iFraction = 0;
        } else {
            return false;
        }
    }
    // Exact below 2^53 with at most 6 decimals: one correctly rounded division gives the same double as a full
    // conversion of the text.
    if (iDigits < 1 || iDigits > 15 || iFraction == 0 || iFraction > 6)
        return false;
    double dValue = static_cast<double>(uMantissa);
    if (iFraction > 0)
        dValue /= s_adPowers[iFraction];
    a_rdValue = bNegative ? -dValue : dValue;
    return true;
}

// The index field of a data line and its TAB; returns the start of the value, null when the field is not blanks and
// up to four digits. The loggers write it two wide (" 7", "12"): that form is read without a branch on its digits,
// whose count changes from line to line as the indexes take turns.
inline const char* quickIndex(const char* a_pcText, const char* a_pcEnd, int& a_riIndex)
{
    if (a_pcEnd - a_pcText >= 3 && a_pcText[2] == '\t') {
        const unsigned uTens = static_cast<unsigned>(a_pcText[0] - '0');
        const unsigned uOnes = static_cast<unsigned>(a_pcText[1] - '0');
        if ((uTens < 10 || a_pcText[0] == ' ') && uOnes < 10) {
            a_riIndex = static_cast<int>((uTens < 10 ? uTens * 10 : 0) + uOnes);
            return a_pcText + 3;
        }
    }
    const char* pc = a_pcText;
    while (pc < a_pcEnd && *pc == ' ')
        ++pc;
    const char* pcIndex = pc;
    int iIndex = 0;
    // Counted before it is multiplied: a longer index goes to the field-wise path, which reads any length.
    for (; pc < a_pcEnd && *pc >= '0' && *pc <= '9' && pc - pcIndex < 5; ++pc)
        iIndex = iIndex * 10 + (*pc - '0');
    if (pc == pcIndex || pc - pcIndex > 4 || pc == a_pcEnd || *pc != '\t')
        return nullptr;
    a_riIndex = iIndex;
    return pc + 1;
}

// A whole data line as the loggers write it, "time<TAB>value" or with a_bIndexed "time<TAB>index<TAB>value", read
// in one pass up to its LF, which must come before a_pcEnd; returns the start of the next line. Null leaves the line
// to the field-wise path (which also handles every deviation and a CR before the LF).
template <bool a_bIndexed>
inline const char* quickLine(const char* a_pcBegin, const char* a_pcEnd, double& a_rdTime, int& a_riIndex,
                             double& a_rdValue)
{
    static const double s_adPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
    const char* pc = skipBlanks(a_pcBegin, a_pcEnd);
    const char* pcDigits = pc;
    quint64 uTime = 0;
    for (; pc < a_pcEnd; ++pc) {
        const unsigned uDigit = g_oHEX_DIGITS.m_aucValue[static_cast<unsigned char>(*pc)];
        if (uDigit > 15)
            break;
        uTime = (uTime << 4) | uDigit;
    }
    if (pc == a_pcEnd || *pc != '\t' || pc == pcDigits || pc - pcDigits > 15)
        return nullptr;
    ++pc;
    if (a_bIndexed) {
        pc = quickIndex(pc, a_pcEnd, a_riIndex);
        if (!pc)
            return nullptr;
    }
    while (pc < a_pcEnd && *pc == ' ')
        ++pc;
    const bool bNegative = pc < a_pcEnd && *pc == '-';
    if (bNegative)
        ++pc;
    quint64 uMantissa = 0;
    int iDigits = 0;
    int iFraction = -1;
    // A further TAB (a line of more fields) fails the value as well.
    for (; pc < a_pcEnd && *pc != '\n'; ++pc) {
        const unsigned uDigit = static_cast<unsigned>(*pc - '0');
        if (uDigit < 10) {
            uMantissa = uMantissa * 10 + uDigit;
            ++iDigits;
            iFraction += iFraction >= 0;
        } else if (*pc == '.' && iFraction < 0) {
            iFraction = 0;
        } else {
            return nullptr;
        }
    }
    // Exact below 2^53 with at most 6 decimals: one correctly rounded division gives the same double as a full
    // conversion of the text.
    if (pc == a_pcEnd || iDigits < 1 || iDigits > 15 || iFraction == 0 || iFraction > 6)
        return nullptr;
    double dValue = static_cast<double>(uMantissa);
    if (iFraction > 0)
        dValue /= s_adPowers[iFraction];
    a_rdValue = bNegative ? -dValue : dValue;
    a_rdTime = static_cast<double>(uTime);
    return pc + 1;
}

double timeOf(const char* a_pcBegin, const char* a_pcEnd)
{
    double dValue;
    return quickTime(a_pcBegin, a_pcEnd, dValue) ? dValue : CLogReader::parseTime(a_pcBegin, a_pcEnd);
}

double valueOf(const char* a_pcBegin, const char* a_pcEnd)
{
    double dValue;
    return quickValue(a_pcBegin, a_pcEnd, dValue) ? dValue : CLogReader::parseValue(a_pcBegin, a_pcEnd);
}

// Up to a_iMax field boundaries of a line split at TAB; returns the number of fields of the whole line. Fields are
// a few bytes long, so a plain scan beats a library call per field.
int splitFields(const char* a_pcBegin, const char* a_pcEnd, const char** a_ppcStarts, const char** a_ppcEnds,
                int a_iMax)
{
    int iFields = 0;
    const char* pcField = a_pcBegin;
    for (const char* pc = a_pcBegin; pc < a_pcEnd; ++pc) {
        if (*pc != '\t')
            continue;
        if (iFields < a_iMax) {
            a_ppcStarts[iFields] = pcField;
            a_ppcEnds[iFields] = pc;
        }
        ++iFields;
        pcField = pc + 1;
    }
    if (iFields < a_iMax) {
        a_ppcStarts[iFields] = pcField;
        a_ppcEnds[iFields] = a_pcEnd;
    }
    return iFields + 1;
}

// Maps the room of all tables of a read at once in large pages, where tables lie next to each other (they were
// reserved one after the other). A table of a many-channel file is smaller than a large page, and the small page its
// header took keeps the pages around it small: each table would map a small page for every 512 samples, which costs
// more than reading the lines. Where the system refuses, the tables map their pages a step at a time.
void mapRoomTogether(const TDataTables* a_poTables, int a_iTables)
{
    std::vector<std::pair<quintptr, quintptr>> oRooms;
    for (const TDataTables* poTable = a_poTables; poTable != a_poTables + a_iTables; ++poTable) {
        for (const QVector<double>* poCurve : {&poTable->m_oTimes, &poTable->m_oValues}) {
            const quintptr uCurve = quintptr(poCurve->constData());
            oRooms.emplace_back(uCurve, uCurve + quintptr(poCurve->capacity()) * sizeof(double));
        }
    }
    NCommon::mapRoomTogether(std::move(oRooms));
}

// Fills one table into room reserved at once, taken in steps as the lines come, each step's pages mapped in one
// call where they are not yet (mapRoomTogether). A step is sized on with resize and written through a pointer: its
// pages are mapped by then, so its zeros cost less than a call of QVector's out-of-line append for every value. The
// table is cut back to what was read when the filler goes.
class CTableFiller
{
public:
    CTableFiller(TDataTables* a_poTable, int a_iRoom) : m_poTable(a_poTable)
    {
        QVector<double>& roTimes = m_poTable->m_oTimes;
        QVector<double>& roValues = m_poTable->m_oValues;
        const int iUsed = roTimes.size();
        m_iCount = iUsed;
        m_iEnd = iUsed;
        roTimes.reserve(iUsed + qMax(a_iRoom, 0));
        roValues.reserve(iUsed + qMax(a_iRoom, 0));
        adviseLargePages(roTimes.constData() + iUsed, qint64(roTimes.capacity() - iUsed) * qint64(sizeof(double)));
        adviseLargePages(roValues.constData() + iUsed, qint64(roValues.capacity() - iUsed) * qint64(sizeof(double)));
    }
    CTableFiller(CTableFiller&& a_roOther) noexcept
        : m_poTable(a_roOther.m_poTable), m_pdTimes(a_roOther.m_pdTimes), m_pdValues(a_roOther.m_pdValues),
          m_iCount(a_roOther.m_iCount), m_iEnd(a_roOther.m_iEnd)
    {
        a_roOther.m_poTable = nullptr;
    }
    CTableFiller(const CTableFiller&) = delete;
    CTableFiller& operator=(const CTableFiller&) = delete;
    CTableFiller& operator=(CTableFiller&&) = delete;
    ~CTableFiller()
    {
        if (m_poTable) {
            m_poTable->m_oTimes.resize(m_iCount);
            m_poTable->m_oValues.resize(m_iCount);
        }
    }
    void add(double a_dTime, double a_dValue)
    {
        if (m_iCount == m_iEnd)
            open();
        m_pdTimes[m_iCount] = a_dTime;
        m_pdValues[m_iCount] = a_dValue;
        ++m_iCount;
    }
    // Room for at least one sample, opened where none is left: a_rpdTimes and a_rpdValues point at it, the
    // samples written there count once passed to taken().
    int room(double*& a_rpdTimes, double*& a_rpdValues)
    {
        if (m_iCount == m_iEnd)
            open();
        a_rpdTimes = m_pdTimes + m_iCount;
        a_rpdValues = m_pdValues + m_iCount;
        return m_iEnd - m_iCount;
    }
    void taken(int a_iSamples) { m_iCount += a_iSamples; }

private:
    static constexpr int m_iSTEP = 4096;

    void open()
    {
        QVector<double>& roTimes = m_poTable->m_oTimes;
        QVector<double>& roValues = m_poTable->m_oValues;
        // Within the room reserved a step ends at its end, so only a table that outgrows its room is moved.
        const int iRoom = qMin(roTimes.capacity(), roValues.capacity());
        m_iEnd = m_iCount < iRoom ? qMin(m_iCount + m_iSTEP, iRoom) : m_iCount + m_iSTEP;
        const qint64 iMapped = qMax(0, qMin(m_iEnd, iRoom) - m_iCount);
        populatePages(roTimes.constData() + m_iCount, iMapped * qint64(sizeof(double)));
        populatePages(roValues.constData() + m_iCount, iMapped * qint64(sizeof(double)));
        roTimes.resize(m_iEnd);
        roValues.resize(m_iEnd);
        m_pdTimes = roTimes.data();
        m_pdValues = roValues.data();
    }

    TDataTables* m_poTable;
    double* m_pdTimes = nullptr;
    double* m_pdValues = nullptr;
    int m_iCount = 0;
    int m_iEnd = 0;
};

void reportShortLine(const char* a_pcFunction, int a_iPlace, const char* a_pcBegin, const char* a_pcEnd, int a_iFields,
                     int& a_riMessages)
{
    if (a_riMessages < g_iMAX_LINE_MESSAGES)
        qDebug() << a_pcFunction << a_iPlace << QByteArray(a_pcBegin, static_cast<int>(a_pcEnd - a_pcBegin))
                 << a_iFields;
    ++a_riMessages;
}

void reportSuppressed(const char* a_pcFunction, int a_iMessages)
{
    if (a_iMessages > g_iMAX_LINE_MESSAGES)
        qDebug() << a_pcFunction << "further short lines skipped:" << a_iMessages - g_iMAX_LINE_MESSAGES;
}

} // namespace

CLogReader::CLogReader(const QString& a_oFolder) : m_oFolder(a_oFolder)
{
    parseHeader();
}

CLogReader::~CLogReader() = default;

void CLogReader::parseHeader()
{
    const QString oPath = m_oFolder + QLatin1Char('/') + CLoggerBase::m_oCONFIGURATION_FILE_NAME;
    QFile oFile;
    if (NPlatform::CStoredFile::open(oPath, oFile, NPlatform::CStoredFile::NO_CAP) != NPlatform::CStoredFile::Ok) {
        m_bValid = false;
        return;
    }
    // A header is a few hundred bytes; a huge file in its place is not read whole.
    QByteArray oBytes = oFile.read(g_iMAX_HEADER_BYTES);
    oFile.close();
    const int iNul = oBytes.indexOf('\0');
    if (iNul >= 0)
        oBytes.truncate(iNul);
    const QString oText = QString::fromUtf8(oBytes);

    // The value after the first occurrence of the key, up to the next LF; a null string when the key is missing.
    auto value = [&oText](const QString& a_oKey) -> QString {
        const int iKey = oText.indexOf(a_oKey);
        if (iKey < 0)
            return QString();
        const int iStart = iKey + a_oKey.size();
        const int iLf = oText.indexOf(QLatin1Char('\n'), iStart);
        const QString oValue = oText.mid(iStart, iLf < 0 ? -1 : iLf - iStart);
        return oValue.isNull() ? QStringLiteral("") : oValue;
    };
    auto decimal = [](const QString& a_oValue) -> int {
        bool bOk = false;
        const int iValue = a_oValue.trimmed().toInt(&bOk, 10);
        return bOk ? iValue : 0;
    };

    const QString oDateTime = value(QStringLiteral("DateTime="));
    if (oDateTime.isNull()) {
        m_bValid = false;
    } else {
        bool bOk = false;
        m_i64DateTime = oDateTime.trimmed().toLongLong(&bOk, 16);
        if (!bOk) {
            m_i64DateTime = 0;
            m_bValid = false;
        }
    }
    const QString oDeviceType = value(QStringLiteral("DeviceType="));
    if (oDeviceType.isNull())
        m_bValid = false;
    else
        m_iDeviceType = decimal(oDeviceType);
    const QString oDeviceId = value(QStringLiteral("DeviceId="));
    if (oDeviceId.isNull())
        m_bValid = false;
    else
        m_iDeviceId = decimal(oDeviceId);
    const QString oNumberCylinder = value(QStringLiteral("NumberCylinder="));
    if (oNumberCylinder.isNull())
        m_bValid = false;
    else
        m_iNumberCylinder = decimal(oNumberCylinder);
    const QString oDataFormat = value(QStringLiteral("DataFormat="));
    if (oDataFormat.isNull())
        m_bValid = false;
    else
        m_iDataFormat = decimal(oDataFormat);
    const QString oNames = value(QStringLiteral("CylinderNames="));
    // Empty names stay in place: the n-th name belongs to the n-th channel.
    if (!oNames.isEmpty())
        m_oCylinderNames = oNames.split(QLatin1Char(','));
    const QString oAdditions = value(QStringLiteral("Additions="));
    if (!oAdditions.isNull())
        m_oAdditions = oAdditions;
}

double CLogReader::parseTime(const char* a_pcBegin, const char* a_pcEnd)
{
    trim(a_pcBegin, a_pcEnd);
    bool bNegative = false;
    if (a_pcBegin < a_pcEnd && (*a_pcBegin == '-' || *a_pcBegin == '+')) {
        bNegative = *a_pcBegin == '-';
        ++a_pcBegin;
    }
    if (a_pcEnd - a_pcBegin > 2 && a_pcBegin[0] == '0' && (a_pcBegin[1] == 'x' || a_pcBegin[1] == 'X'))
        a_pcBegin += 2;
    if (a_pcBegin == a_pcEnd)
        return 0.0;
    quint64 uValue = 0;
    for (const char* pc = a_pcBegin; pc < a_pcEnd; ++pc) {
        const int iDigit = hexDigit(*pc);
        if (iDigit < 0 || uValue > (std::numeric_limits<quint64>::max() >> 4))
            return 0.0;
        uValue = (uValue << 4) | static_cast<quint64>(iDigit);
    }
    // A signed 64-bit number, as the logger writes it.
    const quint64 uLimit = bNegative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    if (uValue > uLimit)
        return 0.0;
    return bNegative ? -static_cast<double>(uValue) : static_cast<double>(uValue);
}

double CLogReader::parseValue(const char* a_pcBegin, const char* a_pcEnd)
{
    trim(a_pcBegin, a_pcEnd);
    if (a_pcBegin < a_pcEnd && *a_pcBegin == '+')
        ++a_pcBegin;
    if (a_pcBegin == a_pcEnd)
        return 0.0;
    double dValue = 0.0;
    // from_chars reads the C locale whatever the process locale is, including nan, inf and -inf.
    const std::from_chars_result oResult = std::from_chars(a_pcBegin, a_pcEnd, dValue);
    if (oResult.ec != std::errc() || oResult.ptr != a_pcEnd)
        return 0.0;
    return dValue;
}

int CLogReader::parseIndex(const char* a_pcBegin, const char* a_pcEnd)
{
    trim(a_pcBegin, a_pcEnd);
    if (a_pcBegin < a_pcEnd && *a_pcBegin == '+')
        ++a_pcBegin;
    int iValue = 0;
    const std::from_chars_result oResult = std::from_chars(a_pcBegin, a_pcEnd, iValue, 10);
    if (oResult.ec != std::errc() || oResult.ptr != a_pcEnd)
        return 0;
    return iValue;
}

bool CLogReader::readSingleCurve(const QString& a_oFileName, TDataTables* a_poTable, const char* a_pcOpenMessage,
                                 const char* a_pcFunction) const
{
    QFile oFile;
    if (!a_poTable
        || NPlatform::CStoredFile::open(m_oFolder + QLatin1Char('/') + a_oFileName, oFile, NPlatform::CStoredFile::NO_CAP)
               != NPlatform::CStoredFile::Ok) {
        qDebug() << a_pcOpenMessage;
        return false;
    }
    // One allocation instead of many, bounded by the largest file a logger keeps.
    std::optional<CTableFiller> oFiller;
    const qint64 iSize = oFile.size();
    const auto first = [&oFiller, a_poTable, iSize](const char* a_pcBegin, const char* a_pcEnd) {
        oFiller.emplace(a_poTable, static_cast<int>(estimatedLines(a_pcBegin, a_pcEnd, iSize)));
        mapRoomTogether(a_poTable, 1);
    };
    int iMessages = 0;
    NCommon::CPanelLines<false> oPanelLines;
    const auto quick = [&oFiller, &oPanelLines](const char* a_pcBegin, const char* a_pcEnd) {
        // A run of lines in the loggers' form goes straight into the table's room.
        const char* pc = a_pcBegin;
        for (;;) {
            double* pdTimes;
            double* pdValues;
            const int iRoom = oFiller->room(pdTimes, pdValues);
            const int iTaken = oPanelLines.take(pc, a_pcEnd, iRoom,
                                                [pdTimes, pdValues](int a_iLine, qint64 a_iTime, int, double a_dValue) {
                                                    pdTimes[a_iLine] = static_cast<double>(a_iTime);
                                                    pdValues[a_iLine] = a_dValue;
                                                });
            oFiller->taken(iTaken);
            if (iTaken < iRoom)
                break;
        }
        if (pc != a_pcBegin)
            return pc;
        double dTime;
        double dValue;
        int iUnused;
        const char* pcNext = quickLine<false>(a_pcBegin, a_pcEnd, dTime, iUnused, dValue);
        if (pcNext)
            oFiller->add(dTime, dValue);
        return pcNext;
    };
    forEachLine(oFile, first, quick, [&](const char* a_pcBegin, const char* a_pcEnd) {
        const char* apcStarts[2];
        const char* apcEnds[2];
        const int iFields = splitFields(a_pcBegin, a_pcEnd, apcStarts, apcEnds, 2);
        if (iFields < 2) {
            reportShortLine(a_pcFunction, 1, a_pcBegin, a_pcEnd, iFields, iMessages);
            return;
        }
        oFiller->add(timeOf(apcStarts[0], apcEnds[0]), valueOf(apcStarts[1], apcEnds[1]));
    });
    reportSuppressed(a_pcFunction, iMessages);
    oFile.close();
    return true;
}

bool CLogReader::readMultiCurve(const QString& a_oFileName, QVector<TDataTables>* a_poTables,
                                const char* a_pcOpenMessage, const char* a_pcFunction, int a_iOptions) const
{
    QFile oFile;
    if (!a_poTables
        || NPlatform::CStoredFile::open(m_oFolder + QLatin1Char('/') + a_oFileName, oFile, NPlatform::CStoredFile::NO_CAP)
               != NPlatform::CStoredFile::Ok) {
        qDebug() << a_pcOpenMessage;
        return false;
    }
    const bool bSilent = (a_iOptions & eLINES_SILENT) != 0;
    const bool bSkipNan = (a_iOptions & eLINES_SKIP_NAN) != 0;
    const int iCurves = a_poTables->size();
    std::vector<CTableFiller> oFillers;
    const qint64 iSize = oFile.size();
    const auto first = [&oFillers, a_poTables, iCurves, iSize](const char* a_pcBegin, const char* a_pcEnd) {
        if (iCurves < 1)
            return;
        // Each index its share of the lines, as a logger writes them in turn.
        const int iPerCurve = static_cast<int>(estimatedLines(a_pcBegin, a_pcEnd, iSize) / iCurves + 64);
        oFillers.reserve(static_cast<size_t>(iCurves));
        for (TDataTables& roTable : *a_poTables)
            oFillers.emplace_back(&roTable, iPerCurve);
        mapRoomTogether(a_poTables->constData(), iCurves);
    };
    int iMessages = 0;
    NCommon::CPanelLines<true> oPanelLines;
    const auto quick = [&oFillers, &oPanelLines, iCurves](const char* a_pcBegin, const char* a_pcEnd) {
        const char* pc = a_pcBegin;
        oPanelLines.take(pc, a_pcEnd, std::numeric_limits<int>::max(),
                         [&oFillers, iCurves](int, qint64 a_iTime, int a_iIndex, double a_dValue) {
                             if (a_iIndex < iCurves)
                                 oFillers[static_cast<size_t>(a_iIndex)].add(static_cast<double>(a_iTime), a_dValue);
                         });
        if (pc != a_pcBegin)
            return pc;
        double dTime;
        double dValue;
        int iQuickIndex;
        const char* pcNext = quickLine<true>(a_pcBegin, a_pcEnd, dTime, iQuickIndex, dValue);
        if (pcNext && iQuickIndex < iCurves)
            oFillers[static_cast<size_t>(iQuickIndex)].add(dTime, dValue);
        return pcNext;
    };
    forEachLine(oFile, first, quick, [&](const char* a_pcBegin, const char* a_pcEnd) {
        const char* apcStarts[3];
        const char* apcEnds[3];
        const int iFields = splitFields(a_pcBegin, a_pcEnd, apcStarts, apcEnds, 3);
        if (iFields < 3) {
            if (!bSilent)
                reportShortLine(a_pcFunction, 2, a_pcBegin, a_pcEnd, iFields, iMessages);
            return;
        }
        if (bSkipNan && apcEnds[2] - apcStarts[2] == 3 && std::memcmp(apcStarts[2], "nan", 3) == 0)
            return;
        const int iIndex = parseIndex(apcStarts[1], apcEnds[1]);
        if (iIndex < 0 || iIndex >= iCurves)
            return;
        oFillers[static_cast<size_t>(iIndex)].add(timeOf(apcStarts[0], apcEnds[0]), valueOf(apcStarts[2], apcEnds[2]));
    });
    reportSuppressed(a_pcFunction, iMessages);
    oFile.close();
    return true;
}

} // namespace NLogger
} // namespace NCommunication
