/*
 * Turns key=value text into a map, one line at a time. ReadFile only fetches the bytes and passes
 * them through a buffer, so the grammar lives in Parse alone.
 */
#include "keyvaluereader.h"

#include "storedfile.h"

#include <QBuffer>
#include <QTextStream>

QMap<QString, QString> CKeyValueReader::Parse(QIODevice& a_Device, EQuotes a_Quotes)
{
    QMap<QString, QString> oValues;
    QTextStream oStream(&a_Device);
    while (!oStream.atEnd()) {
        const QString oLine = oStream.readLine().trimmed();
        if (oLine.startsWith(QLatin1Char(';')) || !oLine.contains(QLatin1Char('=')))
            continue;
        const QString oKey = oLine.section(QLatin1Char('='), 0, 0).trimmed();
        // The line "a = b = c" gives the key a and the value b; the rest is dropped.
        QString oValue = oLine.section(QLatin1Char('='), 1, 1).trimmed();
        if (a_Quotes == StripQuotes && oValue.startsWith(QLatin1Char('"'))) {
            oValue.remove(QLatin1Char('"'));
            // Trimmed again because blanks inside the quotes now stand at the ends: "\" x \""
            // becomes "x".
            oValue = oValue.trimmed();
        }
        oValues.insert(oKey, oValue);
    }
    return oValues;
}

QMap<QString, QString> CKeyValueReader::ReadFile(const QString& a_FileName, EQuotes a_Quotes)
{
    // A key file is small; read as a stored file, a FIFO or a huge file in its place gives no values.
    QByteArray oData;
    if (NPlatform::CStoredFile::read(a_FileName, oData) != NPlatform::CStoredFile::Ok)
        return QMap<QString, QString>();
    QBuffer oBuffer(&oData);
    oBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return Parse(oBuffer, a_Quotes);
}
