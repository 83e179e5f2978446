#pragma once

#include <QIODevice>
#include <QMap>
#include <QString>

// The key=value grammar of the updater's control file "UPDATE.CONF" and its settings file: trimmed lines, ';'
// comments, key before the first '=', value up to the second '=', a later key replaces an earlier one.
class CKeyValueReader
{
public:
    enum EQuotes {
        KeepQuotes,  // quote characters stay part of the value
        StripQuotes  // a value that begins with '"' loses every '"' and is trimmed again
    };

    static QMap<QString, QString> Parse(QIODevice& a_Device, EQuotes a_Quotes);
    // An empty map when the file cannot be opened.
    static QMap<QString, QString> ReadFile(const QString& a_FileName, EQuotes a_Quotes);
};
