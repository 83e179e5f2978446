#include "keyvaluereader.h"

#include <QFile>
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
        QString oValue = oLine.section(QLatin1Char('='), 1, 1).trimmed();
        if (a_Quotes == StripQuotes && oValue.startsWith(QLatin1Char('"'))) {
            oValue.remove(QLatin1Char('"'));
            oValue = oValue.trimmed();
        }
        oValues.insert(oKey, oValue);
    }
    return oValues;
}

QMap<QString, QString> CKeyValueReader::ReadFile(const QString& a_FileName, EQuotes a_Quotes)
{
    QFile oFile(a_FileName);
    if (!oFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return QMap<QString, QString>();
    return Parse(oFile, a_Quotes);
}
