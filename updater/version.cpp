/*
 * Parses, compares and prints versions that are either three numbers or a single build number.
 * FromString does the parsing for the text constructor and both file readers; a build number is
 * stored as 0.0.build, so one comparison serves both forms. The readers fall back to 0.0.0 when
 * nothing can be read, which ToString shows as "Unknown".
 */
#include "version.h"

#include "keyvaluereader.h"
#include "storedfile.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

const CVersion MyVersion(QStringLiteral("2.2.2"));
// Without dots this is a build number, stored as 0.0.57812.
const CVersion MySvnVersion(QStringLiteral("57812"));

CVersion::CVersion(const QString& a_Text)
{
    // FromString can set this flag but does not reset it.
    m_Modified = false;
    FromString(a_Text);
}

CVersion::CVersion(int a_Major, int a_Minor, int a_Build, bool a_Modified)
    : m_Major(a_Major), m_Minor(a_Minor), m_Build(a_Build), m_Modified(a_Modified)
{
}

void CVersion::Clear()
{
    m_Major = 0;
    m_Minor = 0;
    m_Build = 0;
    m_Modified = false;
}

// Accepts one or three parts; other counts give 0.0.0 and false. A part that is not a number
// becomes 0, and empty text succeeds as 0.0.0.
bool CVersion::FromString(const QString& a_Text)
{
    const QStringList oParts = a_Text.trimmed().split(QLatin1Char('.'));
    if (oParts.size() == 3) {
        m_Major = oParts.at(0).toInt();
        m_Minor = oParts.at(1).toInt();
        m_Build = oParts.at(2).toInt();
        return true;
    }
    if (oParts.size() == 1) {
        QString oPart = oParts.first();
        // Tested before the letters are stripped: "Build 123 M", as ToString writes it, gives
        // build 123 with the flag set.
        if (oPart.endsWith(QLatin1Char('m'), Qt::CaseInsensitive))
            m_Modified = true;
        static const QRegularExpression oLettersAndBlanks(QStringLiteral("[a-zA-Z\\s]"));
        oPart.remove(oLettersAndBlanks);
        m_Major = 0;
        m_Minor = 0;
        m_Build = oPart.toInt();
        return true;
    }
    m_Major = 0;
    m_Minor = 0;
    m_Build = 0;
    return false;
}

QString CVersion::ToString() const
{
    if (m_Major != 0 || m_Minor != 0)
        return QStringLiteral("%1.%2.%3").arg(m_Major).arg(m_Minor).arg(m_Build);
    if (m_Build == 0)
        return QCoreApplication::translate("CVersion", "Unknown");
    if (m_Modified)
        return QStringLiteral("Build %1 M").arg(m_Build);
    return QStringLiteral("Build %1").arg(m_Build);
}

// Compares numerically, so 2.2.9 is below 2.2.10. m_Modified is ignored: "123" and "123M" rank
// equal.
bool CVersion::operator<(const CVersion& a_Other) const
{
    if (m_Major != a_Other.m_Major)
        return m_Major < a_Other.m_Major;
    if (m_Minor != a_Other.m_Minor)
        return m_Minor < a_Other.m_Minor;
    return m_Build < a_Other.m_Build;
}

void CVersion::ReadFromFile(const QString& a_FileName, const QString& a_Item)
{
    const QString oName = a_FileName.isEmpty() ? QStringLiteral("version") : a_FileName;
    Clear();
    QMap<QString, QString> oValues;
    QByteArray oData;
    if (NPlatform::CStoredFile::read(oName, oData) == NPlatform::CStoredFile::Ok) {
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
        oValues = CKeyValueReader::Parse(oBuffer, CKeyValueReader::KeepQuotes);
    } else {
        // The substitute entry lets the lookup below succeed, so an unreadable file logs one
        // error, not two.
        oValues.insert(a_Item, QStringLiteral("0.0.0"));
        qCritical().noquote() << "File not open " << oName;
    }
    if (oValues.contains(a_Item)) {
        FromString(oValues.value(a_Item));
    } else {
        Clear();
        qCritical().noquote() << "Item not found " << a_Item << oName;
    }
}

void CVersion::ReadFirstLine(const QString& a_FileName)
{
    QByteArray oData;
    if (NPlatform::CStoredFile::read(a_FileName.isEmpty() ? QStringLiteral("version") : a_FileName, oData)
        != NPlatform::CStoredFile::Ok) {
        Clear();
        return;
    }
    QBuffer oBuffer(&oData);
    oBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    while (!oBuffer.atEnd()) {
        const QString oLine = QString::fromLocal8Bit(oBuffer.readLine()).trimmed();
        // Blank lines and lines starting with ";" are skipped. The first other line decides, even
        // if it does not parse; later lines are not tried.
        if (oLine.isEmpty() || oLine.startsWith(QLatin1Char(';')))
            continue;
        *this = CVersion(oLine);
        return;
    }
    Clear();
}

QTextStream& operator<<(QTextStream& a_Stream, const CVersion& a_Version)
{
    a_Stream << a_Version.ToString();
    return a_Stream;
}

QDebug operator<<(QDebug a_Debug, const CVersion& a_Version)
{
    a_Debug << a_Version.ToString();
    return a_Debug;
}
