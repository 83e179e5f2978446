/*
 * Turns the key=value text of a recording header into typed fields and a readable description.
 * Parse opens the file through the checks, reads it under a size cap, normalises the bytes and
 * then looks up one key after another with valueOf. Two results stay apart: the return value says
 * whether the file could be read, m_bValid whether its required keys were present and usable.
 * Callers therefore need both Parse and IsValid before relying on the numbers.
 */
#include "configurationreader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>

namespace {

// The position is the DeviceType number of the header, so the order must not change: 4 gives
// "RYX5".
const char* const g_apcDeviceTypeNames[] = {
    "RYX4", "RYX3", "BRI16", "BRI2_20", "RYX5", "Varnotek4", "Varnotek20", "RYX3PLUS", "RYX4PLUS", "INVALID",
};
constexpr int g_iDeviceTypeNameCount = int(sizeof(g_apcDeviceTypeNames) / sizeof(g_apcDeviceTypeNames[0]));

// The value of the first occurrence of a_oKey anywhere in the text, up to the next LF; null when absent.
QString valueOf(const QString& a_oText, const QString& a_oKey)
{
    const int iPos = a_oText.indexOf(a_oKey);
    if (iPos < 0) {
        return QString();
    }
    // In "DeviceId=5\n" the key is 9 characters long, so the value starts at 9, the LF is found at
    // 10 and "5" remains. A last line without LF runs to the end of the text.
    const int iStart = iPos + a_oKey.size();
    const int iEnd = a_oText.indexOf(QLatin1Char('\n'), iStart);
    const QString oValue = iEnd < 0 ? a_oText.mid(iStart) : a_oText.mid(iStart, iEnd - iStart);
    // Found keys always yield a non-null value, even when it is empty.
    return oValue.isNull() ? QString(QLatin1String("")) : oValue;
}

} // namespace

// The -1 values mean "not read yet"; device type 9 is the "INVALID" entry of the name table.
ConfigurationReader::ConfigurationReader()
    : m_bValid(false)
    , m_iNumberCylinder(-1)
    , m_iDeviceId(-1)
    , m_i64DateTime(-1)
    , m_iDeviceType(9)
    , m_iDataFormat(2)
{
}

bool ConfigurationReader::Parse(const QString& path)
{
    // Read through the checks: a FIFO in the file's place would otherwise hold the window's thread in the open.
    QFile oFile;
    m_eFileCheck = NViewer::openRecordingFile(path, oFile, m_i64MAX_FILE_SIZE);
    if (m_eFileCheck != NViewer::EFileCheck::Ok) {
        if (m_eFileCheck != NViewer::EFileCheck::Missing) {
            qWarning() << "ConfigurationReader::Parse: header refused:" << path << int(m_eFileCheck);
        }
        return false;
    }
    // One byte more than the cap is requested, so a file of exactly 1048576 bytes passes while a
    // longer one shows itself in the size check below.
    QByteArray oBytes = oFile.read(m_i64MAX_FILE_SIZE + 1);
    oFile.close();
    if (oBytes.size() > m_i64MAX_FILE_SIZE) {
        qWarning() << "ConfigurationReader::Parse: header too large:" << path;
        m_eFileCheck = NViewer::EFileCheck::TooLarge;
        return false;
    }
    // The header text ends at the first NUL; whatever follows it is not searched for keys.
    const int iNul = oBytes.indexOf('\0');
    if (iNul >= 0) {
        oBytes.truncate(iNul);
    }
    // Text mode only folds CR LF on Windows; drop the CR before every LF here as well.
    oBytes.replace("\r\n", "\n");
    const QString oText = QString::fromUtf8(oBytes);

    m_bValid = true;

    const QString oDateTime = valueOf(oText, QStringLiteral("DateTime="));
    if (oDateTime.isNull()) {
        m_bValid = false;
    } else {
        bool bOk = false;
        // The value is hexadecimal milliseconds since the epoch: "3E8" is 1000, one second after
        // it.
        m_i64DateTime = oDateTime.toLongLong(&bOk, 16);
        if (!bOk) {
            m_bValid = false;
        }
    }

    struct TIntKey
    {
        const char* m_pcKey;
        int* m_piField;
    };
    const TIntKey aoKeys[] = {
        { "DeviceType=", &m_iDeviceType },
        { "DeviceId=", &m_iDeviceId },
        { "NumberCylinder=", &m_iNumberCylinder },
        { "DataFormat=", &m_iDataFormat },
    };
    // A missing key leaves its field untouched, while unreadable text sets it to 0, as toInt does
    // on failure. Both make the header invalid, but the remaining keys are still read.
    for (const TIntKey& oKey : aoKeys) {
        const QString oValue = valueOf(oText, QLatin1String(oKey.m_pcKey));
        if (oValue.isNull()) {
            m_bValid = false;
            continue;
        }
        bool bOk = false;
        *oKey.m_piField = oValue.toInt(&bOk, 10);
        if (!bOk) {
            m_bValid = false;
        }
    }

    if (m_iNumberCylinder > m_iMAX_CYLINDERS) {
        qWarning() << "ConfigurationReader::Parse: NumberCylinder out of range:" << m_iNumberCylinder;
        m_bValid = false;
    }

    const QString oNames = valueOf(oText, QStringLiteral("CylinderNames="));
    m_oCylinderNames = oNames.isNull() ? QStringList() : oNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Every curve index below NumberCylinder gets a title, so callers never index past the list.
    while (m_iNumberCylinder <= m_iMAX_CYLINDERS && m_oCylinderNames.size() < m_iNumberCylinder) {
        // Two names with NumberCylinder=4 gain "# 2" and "# 3". A count above the maximum skips
        // the loop, so a huge number cannot grow the list.
        m_oCylinderNames.append(QStringLiteral("# %1").arg(m_oCylinderNames.size()));
    }

    const QString oGroups = valueOf(oText, QStringLiteral("Groups="));
    m_oGroups = oGroups.isNull() ? QStringList() : oGroups.split(QLatin1Char(';'), Qt::SkipEmptyParts);

    const QString oAdditions = valueOf(oText, QStringLiteral("Additions="));
    m_oAdditions = oAdditions.isNull() ? QString(QLatin1String("")) : oAdditions;
    return true;
}

QString ConfigurationReader::DeviceTypeName(int a_iDeviceType)
{
    if (a_iDeviceType < 0 || a_iDeviceType >= g_iDeviceTypeNameCount) {
        return QStringLiteral("INVALID");
    }
    return QLatin1String(g_apcDeviceTypeNames[a_iDeviceType]);
}

QString ConfigurationReader::GetDescription() const
{
    if (!m_bValid) {
        return QCoreApplication::translate("QObject", "ERROR: Configuration invalid!");
    }
    // The four-argument arg() replaces all places in one pass, so a "%" inside a value is not
    // taken for another placeholder.
    QString oText = QCoreApplication::translate(
                        "QObject",
                        "Start of trend data: %1\nDevice type: %2\nDevice CAN ID: %3\nNumber of Cylinders: %4\n")
                        .arg(QDateTime::fromMSecsSinceEpoch(m_i64DateTime).toString(
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                             DeviceTypeName(m_iDeviceType), QString::number(m_iDeviceId),
                             QString::number(m_iNumberCylinder));
    if (!m_oAdditions.isEmpty()) {
        oText += QCoreApplication::translate("QObject", "Additions: %1\n").arg(m_oAdditions);
    }
    return oText;
}

QString ConfigurationReader::GetTemperatureUnit() const
{
    // The whole Additions value must match, including case; anything else, also an empty one,
    // means Celsius.
    return m_oAdditions == QLatin1String("FAHRENHEIT") ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C");
}
