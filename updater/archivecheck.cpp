#include "archivecheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {
const int g_MaxLinkHops = 40;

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
                while (iDigits < 3 && i < a_Text.size() && a_Text.at(i) >= '0' && a_Text.at(i) <= '7') {
                    iValue = iValue * 8 + (a_Text.at(i) - '0');
                    ++i;
                    ++iDigits;
                }
                --i;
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
        if (u <= 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

// Path components of a member name; "." and empty parts dropped. False for unsafe names.
bool SplitMemberName(const QByteArray& a_Name, QList<QByteArray>& a_Parts, QString& a_Error)
{
    a_Parts.clear();
    const QString oShown = QString::fromLocal8Bit(a_Name);
    if (a_Name.startsWith('/')) {
        a_Error = QStringLiteral("Absolute member name: %1").arg(oShown);
        return false;
    }
    if (HasBlankOrControl(a_Name)) {
        a_Error = QStringLiteral("Member name with blank or control character: %1").arg(oShown);
        return false;
    }
    for (const QByteArray& oPart : a_Name.split('/')) {
        if (oPart.isEmpty() || oPart == ".")
            continue;
        if (oPart == "..") {
            a_Error = QStringLiteral("Member name with '..': %1").arg(oShown);
            return false;
        }
        if (oPart.startsWith('-')) {
            a_Error = QStringLiteral("Member name beginning with '-': %1").arg(oShown);
            return false;
        }
        a_Parts.append(oPart);
    }
    return true;
}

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
            if (a_Stack.isEmpty())
                return false;
            a_Stack.removeLast();
            continue;
        }
        a_Stack.append(oPart);
        const auto it = a_Links.constFind(Join(a_Stack, a_Stack.size()));
        if (it != a_Links.constEnd()) {
            if (++a_Hops > g_MaxLinkHops)
                return false;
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
    // type+mode, owner/group, size (or major,minor), date, time, name [-> target | link to target]
    static const QRegularExpression oLine(QStringLiteral(
        "^([-a-zA-Z])\\S{9,10}\\s+\\S+\\s+(?:\\d+|\\d+,\\s*\\d+)\\s+\\d{4}-\\d{2}-\\d{2}\\s+\\d{2}:\\d{2}(?::\\d{2})?\\s(.*)$"));
    a_Members.clear();
    for (const QByteArray& oRaw : a_Listing.split('\n')) {
        if (oRaw.isEmpty())
            continue;
        // Latin-1 keeps every byte as one character, so the name bytes come back unchanged.
        const QRegularExpressionMatch oMatch = oLine.match(QString::fromLatin1(oRaw));
        if (!oMatch.hasMatch()) {
            a_Error = QStringLiteral("Unreadable archive listing: %1").arg(QString::fromLocal8Bit(oRaw));
            return false;
        }
        TMember oMember;
        oMember.m_Type = oMatch.captured(1).at(0).toLatin1();
        const QByteArray oRest = oMatch.captured(2).toLatin1();
        QByteArray oName = oRest;
        QByteArray oTarget;
        const int iBlank = oRest.indexOf(' ');
        if (iBlank >= 0) {
            // Names hold no blanks, so the first blank ends the name; only link lines go on after it.
            oName = oRest.left(iBlank);
            const QByteArray oTail = oRest.mid(iBlank);
            if (oMember.m_Type == 'l' && oTail.startsWith(" -> "))
                oTarget = oTail.mid(4);
            else if (oMember.m_Type == 'h' && oTail.startsWith(" link to "))
                oTarget = oTail.mid(9);
            else if (oMember.m_Type == 'h' && oTail.startsWith(" -> "))
                oTarget = oTail.mid(4);
            else {
                a_Error = QStringLiteral("Member name with blank or control character: %1")
                              .arg(QString::fromLocal8Bit(oRest));
                return false;
            }
        }
        if (!Unescape(oName, oMember.m_Name) || !Unescape(oTarget, oMember.m_Target)) {
            a_Error = QStringLiteral("Unreadable archive listing: %1").arg(QString::fromLocal8Bit(oRaw));
            return false;
        }
        a_Members.append(oMember);
    }
    return true;
}

bool CArchiveCheck::CheckMembers(const QList<TMember>& a_Members, QString& a_Error)
{
    static const QByteArray oAllowedTypes("-dlhcbp");
    QHash<QByteArray, QByteArray> oLinks;   // symbolic link member -> target
    QSet<QByteArray> oOthers;               // every other member
    QList<QList<QByteArray>> oParts;
    for (const TMember& oMember : a_Members) {
        const QString oShown = QString::fromLocal8Bit(oMember.m_Name);
        if (!oAllowedTypes.contains(oMember.m_Type)) {
            a_Error = QStringLiteral("Unsupported member type: %1").arg(oShown);
            return false;
        }
        QList<QByteArray> oSplit;
        if (!SplitMemberName(oMember.m_Name, oSplit, a_Error))
            return false;
        const QByteArray oKey = Join(oSplit, oSplit.size());
        if (oMember.m_Type == 'l') {
            if (oMember.m_Target.isEmpty() || oMember.m_Target.startsWith('/') || HasBlankOrControl(oMember.m_Target)
                || oSplit.isEmpty() || oLinks.contains(oKey) || oOthers.contains(oKey)) {
                a_Error = QStringLiteral("Link leading out of the package: %1").arg(oShown);
                return false;
            }
            oLinks.insert(oKey, oMember.m_Target);
        } else {
            if (oLinks.contains(oKey)) {
                a_Error = QStringLiteral("Link leading out of the package: %1").arg(oShown);
                return false;
            }
            oOthers.insert(oKey);
            if (oMember.m_Type == 'h') {
                QList<QByteArray> oTargetParts;
                if (!SplitMemberName(oMember.m_Target, oTargetParts, a_Error) || oTargetParts.isEmpty()) {
                    a_Error = QStringLiteral("Link leading out of the package: %1").arg(oShown);
                    return false;
                }
                oParts.append(oTargetParts);
            }
        }
        oParts.append(oSplit);
    }
    // Nothing is written through a link of the archive itself.
    for (const QList<QByteArray>& oSplit : oParts) {
        for (int i = 1; i < oSplit.size(); ++i) {
            if (oLinks.contains(Join(oSplit, i))) {
                a_Error = QStringLiteral("Member placed through a link: %1")
                              .arg(QString::fromLocal8Bit(Join(oSplit, oSplit.size())));
                return false;
            }
        }
    }
    for (auto it = oLinks.constBegin(); it != oLinks.constEnd(); ++it) {
        QList<QByteArray> oStack = it.key().split('/');
        oStack.removeLast();
        int iHops = 0;
        if (!ResolveInside(oStack, it.value(), oLinks, iHops)) {
            a_Error = QStringLiteral("Link leading out of the package: %1 -> %2")
                          .arg(QString::fromLocal8Bit(it.key()), QString::fromLocal8Bit(it.value()));
            return false;
        }
    }
    return true;
}

bool CArchiveCheck::Check(const QByteArray& a_Listing, QString& a_Error)
{
    QList<TMember> oMembers;
    return ParseListing(a_Listing, oMembers, a_Error) && CheckMembers(oMembers, a_Error);
}
