#include "logreader.h"

#include "loggerbase.h"

#include <QDebug>
#include <QFile>

#include <charconv>
#include <cstring>
#include <limits>

namespace NCommunication {
namespace NLogger {

namespace {

// Short-line messages per read: a damaged file must not flood the log.
constexpr int g_iMAX_LINE_MESSAGES = 20;
constexpr qint64 g_iREAD_BLOCK = 1 << 20;
constexpr qint64 g_iMAX_HEADER_BYTES = 1 << 20;
// No data line is shorter than 14 bytes as the loggers write them, and no data file is kept above 23 x 2796202
// bytes; a larger file grows its tables as it goes.
constexpr qint64 g_iMIN_LINE_BYTES = 14;
constexpr qint64 g_iMAX_RESERVED_LINES = 23 * 2796202 / g_iMIN_LINE_BYTES;

qint64 reservedLines(qint64 a_iFileSize)
{
    return qBound<qint64>(0, a_iFileSize / g_iMIN_LINE_BYTES, g_iMAX_RESERVED_LINES);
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

// Calls a_roLine(begin, end) for every line of the file, without its LF and a CR before it. A last line without
// LF keeps all its characters. Reads in large blocks so big recordings go in one pass.
template <typename TFunction>
void forEachLine(QFile& a_roFile, TFunction&& a_roLine)
{
    QByteArray oPending;
    QByteArray oBlock(static_cast<int>(g_iREAD_BLOCK), Qt::Uninitialized);
    for (;;) {
        const qint64 iRead = a_roFile.read(oBlock.data(), g_iREAD_BLOCK);
        if (iRead <= 0)
            break;
        oPending.append(oBlock.constData(), static_cast<int>(iRead));
        const char* pcStart = oPending.constData();
        const char* pcEnd = pcStart + oPending.size();
        const char* pcLine = pcStart;
        while (pcLine < pcEnd) {
            const char* pcLf = static_cast<const char*>(std::memchr(pcLine, '\n', static_cast<size_t>(pcEnd - pcLine)));
            if (!pcLf)
                break;
            const char* pcLineEnd = pcLf;
            if (pcLineEnd > pcLine && pcLineEnd[-1] == '\r')
                --pcLineEnd;
            a_roLine(pcLine, pcLineEnd);
            pcLine = pcLf + 1;
        }
        oPending.remove(0, static_cast<int>(pcLine - pcStart));
    }
    if (!oPending.isEmpty()) {
        const char* pcLine = oPending.constData();
        const char* pcLineEnd = pcLine + oPending.size();
        if (pcLineEnd > pcLine && pcLineEnd[-1] == '\r')
            --pcLineEnd;
        a_roLine(pcLine, pcLineEnd);
    }
}

// Up to a_iMax field boundaries of a line split at TAB; returns the number of fields of the whole line.
int splitFields(const char* a_pcBegin, const char* a_pcEnd, const char** a_ppcStarts, const char** a_ppcEnds,
                int a_iMax)
{
    int iFields = 0;
    const char* pcField = a_pcBegin;
    for (;;) {
        const char* pcTab =
            static_cast<const char*>(std::memchr(pcField, '\t', static_cast<size_t>(a_pcEnd - pcField)));
        const char* pcFieldEnd = pcTab ? pcTab : a_pcEnd;
        if (iFields < a_iMax) {
            a_ppcStarts[iFields] = pcField;
            a_ppcEnds[iFields] = pcFieldEnd;
        }
        ++iFields;
        if (!pcTab)
            return iFields;
        pcField = pcTab + 1;
    }
}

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
    QFile oFile(oPath);
    if (!oFile.exists() || !oFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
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
    QFile oFile(m_oFolder + QLatin1Char('/') + a_oFileName);
    if (!a_poTable || !oFile.open(QIODevice::ReadOnly)) {
        qDebug() << a_pcOpenMessage;
        return false;
    }
    // One allocation instead of many, bounded by the largest file a logger keeps.
    const qint64 iMaxLines = reservedLines(oFile.size());
    a_poTable->m_oTimes.reserve(a_poTable->m_oTimes.size() + static_cast<int>(iMaxLines));
    a_poTable->m_oValues.reserve(a_poTable->m_oValues.size() + static_cast<int>(iMaxLines));
    int iMessages = 0;
    forEachLine(oFile, [&](const char* a_pcBegin, const char* a_pcEnd) {
        const char* apcStarts[2];
        const char* apcEnds[2];
        const int iFields = splitFields(a_pcBegin, a_pcEnd, apcStarts, apcEnds, 2);
        if (iFields < 2) {
            reportShortLine(a_pcFunction, 1, a_pcBegin, a_pcEnd, iFields, iMessages);
            return;
        }
        a_poTable->m_oTimes.append(parseTime(apcStarts[0], apcEnds[0]));
        a_poTable->m_oValues.append(parseValue(apcStarts[1], apcEnds[1]));
    });
    reportSuppressed(a_pcFunction, iMessages);
    oFile.close();
    return true;
}

bool CLogReader::readMultiCurve(const QString& a_oFileName, QVector<TDataTables>* a_poTables,
                                const char* a_pcOpenMessage, const char* a_pcFunction, int a_iOptions) const
{
    QFile oFile(m_oFolder + QLatin1Char('/') + a_oFileName);
    if (!a_poTables || !oFile.open(QIODevice::ReadOnly)) {
        qDebug() << a_pcOpenMessage;
        return false;
    }
    const bool bSilent = (a_iOptions & eLINES_SILENT) != 0;
    const bool bSkipNan = (a_iOptions & eLINES_SKIP_NAN) != 0;
    const int iCurves = a_poTables->size();
    if (iCurves > 0) {
        const int iPerCurve = static_cast<int>(reservedLines(oFile.size()) / iCurves);
        for (TDataTables& roTable : *a_poTables) {
            roTable.m_oTimes.reserve(roTable.m_oTimes.size() + iPerCurve);
            roTable.m_oValues.reserve(roTable.m_oValues.size() + iPerCurve);
        }
    }
    int iMessages = 0;
    forEachLine(oFile, [&](const char* a_pcBegin, const char* a_pcEnd) {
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
        TDataTables& roTable = (*a_poTables)[iIndex];
        roTable.m_oTimes.append(parseTime(apcStarts[0], apcEnds[0]));
        roTable.m_oValues.append(parseValue(apcStarts[2], apcEnds[2]));
    });
    reportSuppressed(a_pcFunction, iMessages);
    oFile.close();
    return true;
}

} // namespace NLogger
} // namespace NCommunication
