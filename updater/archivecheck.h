#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Checks the member listing of an update archive ("tar -tv --numeric-owner") before anything is extracted.
// Only regular files, folders and symbolic links that stay inside are taken. Refused: absolute names, ".."
// components, components that begin with '-', names with blanks or control characters, links that lead out of
// the tree (absolute targets, or relative ones that climb above it, also through other links in the archive),
// members placed through a link of the archive, hard links, FIFOs, device nodes and other member types, more
// than m_MaxMembers members, more bytes than the caller allows, and unreadable lines.
class CArchiveCheck
{
public:
    struct TMember
    {
        char m_Type = '-';    // '-', 'd', 'l', 'h', 'c', 'b', 'p'
        QByteArray m_Name;    // as stored, escapes decoded
        QByteArray m_Target;  // link target ('l') or linked member ('h')
        qint64 m_Size = 0;    // bytes of a regular file
    };

    static constexpr int m_MaxMembers = 20000;

    // Parses GNU or BusyBox tar verbose listing lines (escape quoting).
    static bool ParseListing(const QByteArray& a_Listing, QList<TMember>& a_Members, QString& a_Error);
    static bool CheckMembers(const QList<TMember>& a_Members, QString& a_Error);
    static bool Check(const QByteArray& a_Listing, QString& a_Error);
    // As Check, with the unpacked size bounded by a_MaxBytes (< 0: unbounded). a_Reason gets the untranslated
    // short reason of a refusal (context "CWorker"); a_Error the detail with the member's name.
    static bool Check(const QByteArray& a_Listing, qint64 a_MaxBytes, QString& a_Error, const char*& a_Reason);

    // Reasons of a refusal, short and translatable.
    static const char* const ReasonUnreadable;
    static const char* const ReasonTooMany;
    static const char* const ReasonTooLarge;
    static const char* const ReasonType;
    static const char* const ReasonHardLink;
    static const char* const ReasonAbsolute;
    static const char* const ReasonDotDot;
    static const char* const ReasonBlank;
    static const char* const ReasonDash;
    static const char* const ReasonLinkOut;
    static const char* const ReasonThroughLink;

private:
    static bool ParseListing(const QByteArray& a_Listing, QList<TMember>& a_Members, QString& a_Error,
                             const char*& a_Reason);
    static bool CheckMembers(const QList<TMember>& a_Members, qint64 a_MaxBytes, QString& a_Error,
                             const char*& a_Reason);
};
