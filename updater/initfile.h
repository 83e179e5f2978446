#pragma once

#include <QMap>
#include <QString>

// A small key=value file held in memory: the grammar of "UPDATE.CONF", written back one "key=value" line per key
// in sorted order.
class CInitFile
{
public:
    // a_FileName is a real path; nothing is read yet.
    explicit CInitFile(const QString& a_FileName);

    // An unreadable file leaves the map empty. Ends not modified.
    void Load();
    // Replaces the file durably; a failed write leaves the old file and is logged. Ends not modified either way,
    // so a failed save is not tried again.
    bool Save();

    QString getString(const QString& a_Key, const QString& a_DefaultValue) const;
    void setString(const QString& a_Key, const QString& a_Value);
    // True exactly for the value "true".
    bool getBool(const QString& a_Key, const bool& a_DefaultValue) const;
    void setBool(const QString& a_Key, bool a_Value);

    bool isModified() const { return m_Modified; }
    QString fileName() const { return m_FileName; }

protected:
    QString m_FileName;
    bool m_Modified = false;
    QMap<QString, QString> m_Values;
};
