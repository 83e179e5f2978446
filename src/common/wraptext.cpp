/*
 * Steers where a text may wrap by putting invisible characters into it, without touching the
 * visible ones. lastTokenKept() swaps a single space for a no-break space, pathsBreakAtSlashes()
 * adds a joiner or a break point behind the characters of a path, and wrapReady() runs them in
 * that order.
 */
#include "wraptext.h"

#include <QRegularExpression>

namespace NCommon {

namespace {
constexpr QChar g_cNO_BREAK_SPACE(0x00A0);
constexpr QChar g_cWORD_JOINER(0x2060);
constexpr QChar g_cZERO_WIDTH_SPACE(0x200B);
constexpr int g_iLONGEST_TOKEN = 16;

bool opensPath(const QString& a_oText, int a_iAt)
{
    // Only a slash at the start of a word counts: "/media" and "(/media" open a path, "km/h" does
    // not.
    if (a_oText.at(a_iAt) != QLatin1Char('/'))
        return false;
    if (a_iAt == 0)
        return true;
    const QChar cBefore = a_oText.at(a_iAt - 1);
    return cBefore.isSpace() || cBefore == QLatin1Char('(') || cBefore == QLatin1Char('"')
           || cBefore == QLatin1Char('\'');
}
} // namespace

QString pathsBreakAtSlashes(const QString& a_oText)
{
    QString oResult;
    // At most one character is added per character, so twice the length always suffices.
    oResult.reserve(a_oText.size() * 2);
    bool bInPath = false;
    for (int i = 0; i < a_oText.size(); ++i) {
        const QChar cHere = a_oText.at(i);
        if (cHere.isSpace())
            bInPath = false;
        else if (!bInPath)
            bInPath = opensPath(a_oText, i);
        // "/a/b" becomes slash, break point, a, joiner, slash, break point, b. The last character
        // of a path gets nothing, as the space or the end of the text follows it.
        oResult += cHere;
        if (!bInPath || i + 1 >= a_oText.size() || a_oText.at(i + 1).isSpace())
            continue;
        // Line breaking would allow a break after a hyphen or between some letters and digits: joined instead.
        oResult += cHere == QLatin1Char('/') ? g_cZERO_WIDTH_SPACE : g_cWORD_JOINER;
    }
    return oResult;
}

QString lastTokenKept(const QString& a_oText)
{
    int iEnd = a_oText.size();
    while (iEnd > 0 && a_oText.at(iEnd - 1).isSpace())
        --iEnd;
    // Afterwards iStart to iEnd spans the last token. An empty text, or one of spaces only, leaves
    // both at 0 and is returned as it is.
    int iStart = iEnd;
    while (iStart > 0 && !a_oText.at(iStart - 1).isSpace())
        --iStart;
    // The space before the token, and a word before that.
    if (iStart == 0 || a_oText.at(iStart - 1) == QLatin1Char('\n') || iStart - 1 == 0
        || a_oText.at(iStart - 2).isSpace())
        return a_oText;
    // Quotes and brackets around it, and the sentence's end after it, are no part of the token.
    static const QRegularExpression s_oTOKEN(QStringLiteral("^[(\\[\"']?([\\w.,:/+-]+?)[.,:;!?)\\]\"']*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression s_oSHORT(
        QStringLiteral("^(\\w{1,2}|(?=.*\\d).{1,%1})$").arg(g_iLONGEST_TOKEN),
        QRegularExpression::UseUnicodePropertiesOption);
    // "(v2.1)." is cut down to "v2.1", which holds digits and is short enough to bind; "kg" binds
    // by its two letters, "pump" does not.
    const QRegularExpressionMatch oToken = s_oTOKEN.match(a_oText.mid(iStart, iEnd - iStart));
    if (!oToken.hasMatch() || !s_oSHORT.match(oToken.captured(1)).hasMatch())
        return a_oText;
    QString oResult = a_oText;
    oResult[iStart - 1] = g_cNO_BREAK_SPACE;
    return oResult;
}

QString wrapReady(const QString& a_oText)
{
    // The no-break space set first still counts as a space for isSpace(), so a path begins and
    // ends there as before.
    return pathsBreakAtSlashes(lastTokenKept(a_oText));
}

} // namespace NCommon
