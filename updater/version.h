#pragma once

#include <QDebug>
#include <QString>
#include <QTextStream>

// A software version as the updater sees it: major.minor.build, or a single build number that may carry the
// "modified" mark. 0.0.0 means unknown.
class CVersion
{
public:
    CVersion() = default;
    explicit CVersion(const QString& a_Text);
    CVersion(int a_Major, int a_Minor, int a_Build, bool a_Modified);

    void Clear();
    bool FromString(const QString& a_Text);
    QString ToString() const;
    bool operator<(const CVersion& a_Other) const;

    // Value of one item of a key=value file; an empty name means "version".
    void ReadFromFile(const QString& a_FileName, const QString& a_Item);
    // First line that is neither empty nor a ';' comment; an empty name means "version".
    void ReadFirstLine(const QString& a_FileName);

    int m_Major = 0;
    int m_Minor = 0;
    int m_Build = 0;
    bool m_Modified = false;
};

QTextStream& operator<<(QTextStream& a_Stream, const CVersion& a_Version);
QDebug operator<<(QDebug a_Debug, const CVersion& a_Version);

// The updater's own version and source revision.
extern const CVersion MyVersion;
extern const CVersion MySvnVersion;
