#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Checks the member listing of an update archive ("tar -tv") before anything is extracted. Refused: absolute
// names, ".." components, components that begin with '-', names with blanks or control characters, links that
// lead out of the tree (absolute targets, or relative ones that climb above it, also through other links in the
// archive), members placed through a link of the archive, unknown member types and unreadable lines.
class CArchiveCheck
{
public:
    struct TMember
    {
        char m_Type = '-';    // '-', 'd', 'l', 'h', 'c', 'b', 'p'
        QByteArray m_Name;    // as stored, escapes decoded
        QByteArray m_Target;  // link target ('l') or linked member ('h')
    };

    // Parses GNU or BusyBox tar verbose listing lines (escape quoting).
    static bool ParseListing(const QByteArray& a_Listing, QList<TMember>& a_Members, QString& a_Error);
    static bool CheckMembers(const QList<TMember>& a_Members, QString& a_Error);
    static bool Check(const QByteArray& a_Listing, QString& a_Error);
};
