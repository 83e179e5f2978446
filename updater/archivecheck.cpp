/*
 * Judges from a tar verbose listing whether an archive may be unpacked, without opening the
 * archive itself. ParseListing turns each line into a TMember with its escapes decoded, and
 * CheckMembers then walks the finished list, so an unreadable line is reported before a bad
 * member. The first refusal ends the check; Refuse fills the reason and the detail. How links
 * interact with other members is judged after the whole list has been read, because a link may be
 * listed after the members that pass through it.
 */
#include "archivecheck.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <limits>

// QT_TRANSLATE_NOOP only marks a text for the translation tools; the pointer keeps the source
// text, which is also the lookup key. A changed wording here no longer finds its existing
// translations in the context "CWorker".
const char* const CArchiveCheck::ReasonUnreadable = QT_TRANSLATE_NOOP("CWorker", "Unreadable archive listing");
const char* const CArchiveCheck::ReasonTooMany = QT_TRANSLATE_NOOP("CWorker", "Too many members in the package");
const char* const CArchiveCheck::ReasonTooLarge =
    QT_TRANSLATE_NOOP("CWorker", "The package does not fit into the RAM disk");
const char* const CArchiveCheck::ReasonType = QT_TRANSLATE_NOOP("CWorker", "Unsupported member type");
const char* const CArchiveCheck::ReasonHardLink = QT_TRANSLATE_NOOP("CWorker", "Hard link in the package");
const char* const CArchiveCheck::ReasonAbsolute = QT_TRANSLATE_NOOP("CWorker", "Absolute member name");
const char* const CArchiveCheck::ReasonDotDot = QT_TRANSLATE_NOOP("CWorker", "Member name with '..'");
const char* const CArchiveCheck::ReasonBlank =
    QT_TRANSLATE_NOOP("CWorker", "Member name with blank or control character");
const char* const CArchiveCheck::ReasonDash = QT_TRANSLATE_NOOP("CWorker", "Member name beginning with '-'");
const char* const CArchiveCheck::ReasonLinkOut = QT_TRANSLATE_NOOP("CWorker", "Link leading out of the package");
const char* const CArchiveCheck::ReasonThroughLink = QT_TRANSLATE_NOOP("CWorker", "Member placed through a link");

namespace {
// Bounds the links followed while one link is resolved. A cycle such as a -> b, b -> a would
// otherwise recurse without end; here the 41st hop fails.
const int g_MaxLinkHops = 40;

// Names from the archive go to the log: control characters never reach it.
QString Shown(const QByteArray& a_Text)
{
    QString oShown = QString::fromLocal8Bit(a_Text);
    // Each control character becomes one '?', so the length stays the same and a line break in a
    // name cannot start a new log line.
    for (QChar& c : oShown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return oShown;
}

// Returns false in every case, so a caller can fill both outputs and leave in one statement. With
// ReasonDash and the detail "-x", a_Error reads "Member name beginning with '-': -x"; with an
// empty detail it is the reason alone.
bool Refuse(const char* a_Reason, const QString& a_Detail, QString& a_Error, const char*& a_ReasonOut)
{
    a_ReasonOut = a_Reason;
    a_Error = a_Detail.isEmpty() ? QLatin1String(a_Reason) : QLatin1String(a_Reason) + QStringLiteral(": ") + a_Detail;
    return false;
}

// Undoes tar's escape quoting ("\n", "\\", "\303\244", ...). An unknown escape fails.
bool Unescape(const QByteArray& a_Text, QByteArray& a_Out)
{
    a_Out.clear();
    for (int i = 0; i < a_Text.size(); ++i) {
        const char c = a_Text.at(i);
        if (c != '\\') {
            a_Out.append(c);
            continue;
        }
        // A backslash at the very end has nothing to escape and fails.
        if (++i >= a_Text.size())
            return false;
        const char e = a_Text.at(i);
        switch (e) {
        case '\\': a_Out.append('\\'); break;
        case 'a': a_Out.append('\a'); break;
        case 'b': a_Out.append('\b'); break;
        case 'f': a_Out.append('\f'); break;
        case 'n': a_Out.append('\n'); break;
        case 'r': a_Out.append('\r'); break;
        case 't': a_Out.append('\t'); break;
        case 'v': a_Out.append('\v'); break;
        case '?': a_Out.append('?'); break;
        default:
            if (e >= '0' && e <= '7') {
                int iValue = 0;
                int iDigits = 0;
                // Takes one to three octal digits as one byte: "\303" gives 3*64 + 0*8 + 3 = 195,
                // the byte 0xc3.
                while (iDigits < 3 && i < a_Text.size() && a_Text.at(i) >= '0' && a_Text.at(i) <= '7') {
                    iValue = iValue * 8 + (a_Text.at(i) - '0');
                    ++i;
                    ++iDigits;
                }
                // The loop stopped one past the last digit. Stepping back lets the ++i of the for
                // loop land on the next unread character.
                --i;
                // Three octal digits reach 511, more than a byte holds; "\400" = 256 is the first
                // value refused.
                if (iValue > 0xff)
                    return false;
                a_Out.append(static_cast<char>(iValue));
            } else {
                return false;
            }
        }
    }
    return true;
}

bool HasBlankOrControl(const QByteArray& a_Text)
{
    for (const char c : a_Text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Compared as unsigned: where char is signed, bytes from 0x80 up, as in UTF-8 letters,
        // would be negative and count as control characters.
        if (u <= 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

// Path components of a member name; "." and empty parts dropped. False for unsafe names.
bool SplitMemberName(const QByteArray& a_Name, QList<QByteArray>& a_Parts, QString& a_Error, const char*& a_Reason)
{
    a_Parts.clear();
    // Must come before the split. The leading '/' only yields an empty part, which the loop drops,
    // so "/etc/x" would pass as "etc/x".
    if (a_Name.startsWith('/'))
        return Refuse(CArchiveCheck::ReasonAbsolute, Shown(a_Name), a_Error, a_Reason);
    if (HasBlankOrControl(a_Name))
        return Refuse(CArchiveCheck::ReasonBlank, Shown(a_Name), a_Error, a_Reason);
    // "./a//b/" gives the parts a and b. A name like "./" gives no parts and still succeeds, so a
    // caller that needs a real name has to test for an empty list.
    for (const QByteArray& oPart : a_Name.split('/')) {
        if (oPart.isEmpty() || oPart == ".")
            continue;
        if (oPart == "..")
            return Refuse(CArchiveCheck::ReasonDotDot, Shown(a_Name), a_Error, a_Reason);
        if (oPart.startsWith('-'))
            return Refuse(CArchiveCheck::ReasonDash, Shown(a_Name), a_Error, a_Reason);
        a_Parts.append(oPart);
    }
    return true;
}

// Builds the one spelling under which a path is looked up: "./a//b" and "a/b" both end as "a/b"
// after the split. a_Count may be less than the list size, which gives the path of a parent
// folder, but not more.
QByteArray Join(const QList<QByteArray>& a_Parts, int a_Count)
{
    QByteArray oJoined;
    for (int i = 0; i < a_Count; ++i) {
        if (i)
            oJoined.append('/');
        oJoined.append(a_Parts.at(i));
    }
    return oJoined;
}

// Follows a relative link target from the folder a_Stack inside the tree, through the archive's own links.
// False when the way leaves the tree at any point.
bool ResolveInside(QList<QByteArray>& a_Stack, const QByteArray& a_Target, const QHash<QByteArray, QByteArray>& a_Links,
                   int& a_Hops)
{
    if (a_Target.startsWith('/'))
        return false;
    for (const QByteArray& oPart : a_Target.split('/')) {
        if (oPart.isEmpty() || oPart == ".")
            continue;
        if (oPart == "..") {
            // An empty stack is the top of the tree. From folder a, "../b" ends at b, while
            // "../../b" fails here, even if later parts would lead back in.
            if (a_Stack.isEmpty())
                return false;
            a_Stack.removeLast();
            continue;
        }
        a_Stack.append(oPart);
        // Looked up after each part, because ".." behind a link counts from where the link leads.
        // With d -> x/y, the target "d/../f" ends at x/f, not at f.
        const auto it = a_Links.constFind(Join(a_Stack, a_Stack.size()));
        if (it != a_Links.constEnd()) {
            // a_Hops is shared with the nested calls, so the limit holds for the whole chain and
            // not for each level.
            if (++a_Hops > g_MaxLinkHops)
                return false;
            // A link's target is relative to the folder holding the link, so the link's own name
            // comes off first. The nested call leaves the resolved place on the stack, and the
            // loop goes on from there.
            a_Stack.removeLast();
            if (!ResolveInside(a_Stack, it.value(), a_Links, a_Hops))
                return false;
        }
    }
    return true;
}
} // namespace

bool CArchiveCheck::ParseListing(const QByteArray& a_Listing, QList<TMember>& a_Members, QString& a_Error)
{
    const char* pReason = nullptr;
    // The short reason is dropped here; its text still begins a_Error.
    return ParseListing(a_Listing, a_Members, a_Error, pReason);
}

bool CArchiveCheck::ParseListing(const QByteArray& a_Listing, QList<TMember>& a_Members, QString& a_Error,
                                 const char*& a_Reason)
{
    // type+mode, owner/group, size (or major,minor), date, time, name [-> target | link to target]
    static const QRegularExpression oLine(QStringLiteral(
        "^([-a-zA-Z])\\S{9,10}\\s+\\S+\\s+(?:(\\d+)|\\d+,\\s*\\d+)\\s+\\d{4}-\\d{2}-\\d{2}\\s+\\d{2}:\\d{2}(?::\\d{2})?\\s(.*)$"));
    a_Members.clear();
    int iStart = 0;
    while (iStart < a_Listing.size()) {
        // The last line counts even without a line break at its end.
        int iEnd = a_Listing.indexOf('\n', iStart);
        if (iEnd < 0)
            iEnd = a_Listing.size();
        const QByteArray oRaw = a_Listing.mid(iStart, iEnd - iStart);
        iStart = iEnd + 1;
        if (oRaw.isEmpty())
            continue;
        // Tested before the line is parsed, so the list never grows beyond the limit. Empty lines
        // do not count.
        if (a_Members.size() >= m_MaxMembers)
            return Refuse(ReasonTooMany, QString::number(m_MaxMembers), a_Error, a_Reason);
        // Latin-1 keeps every byte as one character, so the name bytes come back unchanged.
        const QRegularExpressionMatch oMatch = oLine.match(QString::fromLatin1(oRaw));
        if (!oMatch.hasMatch())
            return Refuse(ReasonUnreadable, Shown(oRaw), a_Error, a_Reason);
        TMember oMember;
        oMember.m_Type = oMatch.captured(1).at(0).toLatin1();
        // For a device the column holds "major, minor"; the group then stays empty and the size
        // becomes 0.
        oMember.m_Size = oMatch.captured(2).toLongLong();
        const QByteArray oRest = oMatch.captured(3).toLatin1();
        QByteArray oName = oRest;
        QByteArray oTarget;
        const int iBlank = oRest.indexOf(' ');
        if (iBlank >= 0) {
            // Names hold no blanks, so the first blank ends the name; only link lines go on after it.
            oName = oRest.left(iBlank);
            const QByteArray oTail = oRest.mid(iBlank);
            // The offsets 4 and 9 are the lengths of " -> " and " link to ": "bin/sh -> busybox"
            // gives the name bin/sh and the target busybox. Any other member with text after a
            // blank is refused, as is a link with an unknown separator.
            if (oMember.m_Type == 'l' && oTail.startsWith(" -> "))
                oTarget = oTail.mid(4);
            else if (oMember.m_Type == 'h' && oTail.startsWith(" link to "))
                oTarget = oTail.mid(9);
            else if (oMember.m_Type == 'h' && oTail.startsWith(" -> "))
                oTarget = oTail.mid(4);
            else
                return Refuse(ReasonBlank, Shown(oRest), a_Error, a_Reason);
        }
        // Decoded only after the split, so an escaped blank is not taken for the separator:
        // "a\040b" becomes "a b" here and is refused later by SplitMemberName.
        if (!Unescape(oName, oMember.m_Name) || !Unescape(oTarget, oMember.m_Target))
            return Refuse(ReasonUnreadable, Shown(oRaw), a_Error, a_Reason);
        a_Members.append(oMember);
    }
    return true;
}

bool CArchiveCheck::CheckMembers(const QList<TMember>& a_Members, QString& a_Error)
{
    const char* pReason = nullptr;
    return CheckMembers(a_Members, -1, a_Error, pReason);
}

bool CArchiveCheck::CheckMembers(const QList<TMember>& a_Members, qint64 a_MaxBytes, QString& a_Error,
                                 const char*& a_Reason)
{
    static const QByteArray oKnownTypes("-dlhcbp");
    // Repeated here because CheckMembers can also be called with a list that did not come from
    // ParseListing.
    if (a_Members.size() > m_MaxMembers)
        return Refuse(ReasonTooMany, QString::number(m_MaxMembers), a_Error, a_Reason);
    QHash<QByteArray, QByteArray> oLinks;   // symbolic link member -> target
    QSet<QByteArray> oOthers;               // every other member
    QList<QList<QByteArray>> oParts;
    qint64 iBytes = 0;
    for (const TMember& oMember : a_Members) {
        const QString oShown = Shown(oMember.m_Name);
        // FIFOs and devices would block or reach hardware when the files are copied; hard links could tie a
        // new file to an existing one.
        if (!oKnownTypes.contains(oMember.m_Type) || QByteArray("cbp").contains(oMember.m_Type))
            return Refuse(ReasonType, oShown, a_Error, a_Reason);
        QList<QByteArray> oSplit;
        if (!SplitMemberName(oMember.m_Name, oSplit, a_Error, a_Reason))
            return false;
        const QByteArray oKey = Join(oSplit, oSplit.size());
        if (oMember.m_Type == 'l') {
            // A link needs a relative, non-empty target and a name no earlier member has. The test
            // for other members below covers the opposite order, so a name in oLinks never means
            // anything else. Two members that are not links may share a name.
            if (oMember.m_Target.isEmpty() || oMember.m_Target.startsWith('/') || HasBlankOrControl(oMember.m_Target)
                || oSplit.isEmpty() || oLinks.contains(oKey) || oOthers.contains(oKey))
                return Refuse(ReasonLinkOut, oShown, a_Error, a_Reason);
            oLinks.insert(oKey, oMember.m_Target);
        } else {
            if (oLinks.contains(oKey))
                return Refuse(ReasonLinkOut, oShown, a_Error, a_Reason);
            oOthers.insert(oKey);
            if (oMember.m_Type == 'h') {
                QList<QByteArray> oTargetParts;
                // A hard link is refused in either case; the split only chooses the reason. An
                // unacceptable or empty target gives ReasonLinkOut in place of the reason
                // SplitMemberName set, any other gives ReasonHardLink.
                if (!SplitMemberName(oMember.m_Target, oTargetParts, a_Error, a_Reason) || oTargetParts.isEmpty())
                    return Refuse(ReasonLinkOut, oShown, a_Error, a_Reason);
                return Refuse(ReasonHardLink, oShown + QStringLiteral(" -> ") + Shown(oMember.m_Target), a_Error,
                              a_Reason);
            }
            if (oMember.m_Size > 0) {
                // The sum stops at the largest value rather than wrapping round to a small one.
                iBytes = oMember.m_Size > std::numeric_limits<qint64>::max() - iBytes ? std::numeric_limits<qint64>::max()
                                                                                      : iBytes + oMember.m_Size;
                // A sum equal to the limit still fits: with a limit of 100, members of 60 and 40
                // bytes pass and one more byte is refused. A negative limit switches the test off.
                if (a_MaxBytes >= 0 && iBytes > a_MaxBytes)
                    return Refuse(ReasonTooLarge, QStringLiteral("%1 > %2 bytes").arg(iBytes).arg(a_MaxBytes),
                                  a_Error, a_Reason);
            }
        }
        oParts.append(oSplit);
    }
    // Nothing is written through a link of the archive itself.
    for (const QList<QByteArray>& oSplit : oParts) {
        // Only the parent folders are looked up: for a/b/c these are a and a/b. The full name is
        // left out, or each link would be refused because of itself.
        for (int i = 1; i < oSplit.size(); ++i) {
            if (oLinks.contains(Join(oSplit, i)))
                return Refuse(ReasonThroughLink, Shown(Join(oSplit, oSplit.size())), a_Error, a_Reason);
        }
    }
    // A hash has no fixed order, so with several bad links the one named in a_Error can differ
    // between runs.
    for (auto it = oLinks.constBegin(); it != oLinks.constEnd(); ++it) {
        // Resolving starts in the folder that holds the link: for a/b/l -> ../x the stack begins
        // as a, b and ends as a, x.
        QList<QByteArray> oStack = it.key().split('/');
        oStack.removeLast();
        int iHops = 0;
        if (!ResolveInside(oStack, it.value(), oLinks, iHops))
            return Refuse(ReasonLinkOut, Shown(it.key()) + QStringLiteral(" -> ") + Shown(it.value()), a_Error,
                          a_Reason);
    }
    return true;
}

bool CArchiveCheck::Check(const QByteArray& a_Listing, QString& a_Error)
{
    const char* pReason = nullptr;
    return Check(a_Listing, -1, a_Error, pReason);
}

bool CArchiveCheck::Check(const QByteArray& a_Listing, qint64 a_MaxBytes, QString& a_Error, const char*& a_Reason)
{
    QList<TMember> oMembers;
    // CheckMembers runs only if the whole listing was readable. On success a_Error and a_Reason
    // keep what the caller put in them.
    return ParseListing(a_Listing, oMembers, a_Error, a_Reason) && CheckMembers(oMembers, a_MaxBytes, a_Error, a_Reason);
}
