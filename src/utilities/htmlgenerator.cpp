/*
 * Collects an HTML document as text and prints it as a PDF. The add, begin and end methods append
 * to m_oBody, so the order of calls is the order in the document, and the caller has to close what
 * it begins. Two settings carry over between calls: beginRow sets the background of the cells that
 * follow, and beginTable sets the label width that addLabelValueRow uses. Callers pass plain text,
 * which is escaped on its way into the body. print lets prepare load the result of getHtml into a
 * QTextDocument and writes the finished PDF in one go.
 */
#include "htmlgenerator.h"

#include "platform/durablefile.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>

#include <cerrno>
#include <cstring>

namespace NUtilities {

// The position is the alignment number that the cell methods take, so the order must stay: the
// numeric cells pass 1 for right.
const QStringList CHtmlGenerator::m_AlignmentNames = {QStringLiteral("left"), QStringLiteral("right"),
                                                       QStringLiteral("center"), QStringLiteral("justify")};

namespace {

// Also escapes double quotes, which addTitle needs for the image path inside a quoted attribute.
QString esc(const QString& a_oText)
{
    return a_oText.toHtmlEscaped();
}

// A width in percent as QString::arg(double) prints it: at most six significant digits, no trailing zeros.
QString percent(double a_dValue)
{
    return QStringLiteral("%1").arg(a_dValue);
}

} // namespace

// Takes the default locale of this moment; a later change of the default does not reach this
// generator.
CHtmlGenerator::CHtmlGenerator() : CHtmlGenerator(QLocale())
{
}

CHtmlGenerator::CHtmlGenerator(const QLocale& a_oLocale) : m_oHtmlLocale(a_oLocale), m_oRowColor(Qt::white)
{
}

CHtmlGenerator::~CHtmlGenerator() = default;

// Empties the document for reuse. The first column width and the word-break setting stay as they
// are.
void CHtmlGenerator::clear()
{
    m_oRowColor = QColor(Qt::white);
    m_iOpenTables = 0;
    m_iOpenRows = 0;
    m_oBody.clear();
}

// Wraps the body as it stands; tables or rows still open are not closed here.
QString CHtmlGenerator::getHtml() const
{
    return QStringLiteral("<html><head></head><body>") + m_oBody + QStringLiteral("</body></html>");
}

bool CHtmlGenerator::print(const QString& a_oPath, const QString& a_oDocumentName) const
{
    // The PDF is made in memory and then written with every step checked: a full or removed medium must not
    // pass for a printed document.
    QBuffer oBuffer;
    oBuffer.open(QIODevice::WriteOnly);
    {
        // The writer holds a pointer to the buffer. The inner scope ends it before the data is
        // read, so the bytes below are final.
        QPdfWriter oWriter(&oBuffer);
        oWriter.setResolution(1200);
        oWriter.setTitle(a_oDocumentName);
        oWriter.setCreator(QCoreApplication::applicationName());
        QTextDocument oDocument;
        prepare(oDocument);
        oDocument.print(&oWriter);
    }
    const QByteArray& roPdf = oBuffer.data();
    // Without any PDF bytes the function returns before the write, so an existing document stays
    // untouched.
    if (roPdf.isEmpty())
        return false;
    // Replaced whole: a stick pulled or a power cut leaves the previous document or the complete new one.
    errno = 0;
    // errno was cleared just before, so an older error cannot be reported as the reason for this
    // failure.
    const bool bOk = NPlatform::CDurableFile::write(NPlatform::path(a_oPath), roPdf);
    // The caller tells the system's reason: errno is kept across the warning.
    const int iErrno = errno;
    if (!bOk)
        qWarning() << "print" << a_oPath << "not written" << std::strerror(iErrno);
    errno = iErrno;
    return bOk;
}

void CHtmlGenerator::prepare(QTextDocument& a_roDocument) const
{
    // A QTextDocument may by default split a word that is too wide for its line; WordWrap breaks
    // only between words. The option is copied first so that its other settings survive.
    if (m_bBreakOnlyBetweenWords) {
        QTextOption oOption = a_roDocument.defaultTextOption();
        oOption.setWrapMode(QTextOption::WordWrap);
        a_roDocument.setDefaultTextOption(oOption);
    }
    a_roDocument.setHtml(getHtml());
}

// The result is markup in both cases and must not be escaped again.
QString CHtmlGenerator::bold(const QString& a_oText, bool a_bFlag)
{
    return a_bFlag ? QStringLiteral("<b>") + esc(a_oText) + QStringLiteral("</b>") : esc(a_oText);
}

// A number outside the list falls back to left.
QString CHtmlGenerator::alignmentName(int a_iIndex)
{
    return a_iIndex >= 0 && a_iIndex < m_AlignmentNames.size() ? m_AlignmentNames.at(a_iIndex)
                                                                : m_AlignmentNames.at(0);
}

// Gives the form #rrggbb, so white becomes #ffffff; transparency is lost.
QString CHtmlGenerator::colorName(const QColor& a_oColor)
{
    return a_oColor.name(QColor::HexRgb).toLower();
}

void CHtmlGenerator::addHeading(uint a_uLevel, const QString& a_oText)
{
    // HTML has heading levels 1 to 6: 0 becomes 1 and 9 becomes 6.
    const uint uLevel = qBound(1u, a_uLevel, 6u);
    m_oBody += QStringLiteral("<h%1>%2</h%1>").arg(uLevel).arg(esc(a_oText));
}

void CHtmlGenerator::addHeading(const QString& a_oText, int a_iLevel)
{
    // Negative levels are raised to 0 before the cast; -1 would otherwise turn into a huge
    // unsigned number and end as level 6 instead of 1.
    addHeading(static_cast<uint>(qMax(0, a_iLevel)), a_oText);
}

void CHtmlGenerator::addLineBreak()
{
    m_oBody += QStringLiteral("<br />");
}

void CHtmlGenerator::addText(const QString& a_oText, const QColor& a_oColor)
{
    // An invalid colour means no font element, so the text keeps the surrounding colour. The other
    // branch fills both places in one arg call, so a "%1" inside the text stays text.
    if (!a_oColor.isValid())
        m_oBody += esc(a_oText);
    else
        m_oBody += QStringLiteral("<font color=\"%1\">%2</font>").arg(colorName(a_oColor), esc(a_oText));
}

void CHtmlGenerator::addParagraph(const QString& a_oText)
{
    m_oBody += QStringLiteral("<p>") + esc(a_oText) + QStringLiteral("</p>");
}

void CHtmlGenerator::addParagraph(const QString& a_oText, const QColor& a_oColor)
{
    m_oBody += QStringLiteral("<p>");
    addText(a_oText, a_oColor);
    m_oBody += QStringLiteral("</p>");
}

void CHtmlGenerator::addTitle(const QString& a_oTitle, const QString& a_oImagePath, int a_iImageWidth)
{
    const QString oImage = a_oImagePath.isEmpty()
                               ? QString()
                               : QStringLiteral("<img src=\"%1\" width=\"%2\"/>").arg(esc(a_oImagePath)).arg(a_iImageWidth);
    // A table with two cells puts the title left and the image right; without an image path the
    // right cell stays empty.
    m_oBody += QStringLiteral("<table cellpadding=0 width=100%><tr><td valign=top><h1>%1</h1></td>"
                              "<td align=right valign=top>%2</td></tr></table>")
                   .arg(esc(a_oTitle), oImage);
}

void CHtmlGenerator::beginSmallPrint()
{
    m_oBody += QStringLiteral("<span style=\"font-size:small\">");
}

void CHtmlGenerator::endSmallPrint()
{
    m_oBody += QStringLiteral("</span>");
}

void CHtmlGenerator::beginLargerPrint()
{
    m_oBody += QStringLiteral("<font size=\"+1\">");
}

void CHtmlGenerator::endLargerPrint()
{
    m_oBody += QStringLiteral("</font>");
}

void CHtmlGenerator::beginTable(int a_iCellPadding, double a_dWidth, double a_dFirstColumnWidth)
{
    // The percent sign after the second placeholder is literal: padding 3 and width 50 give
    // cellpadding=3 width=50%.
    m_oBody += QStringLiteral("<table cellpadding=%1 width=%2% border=0>").arg(a_iCellPadding).arg(percent(a_dWidth));
    ++m_iOpenTables;
    m_dFirstColumnWidth = a_dFirstColumnWidth;
}

void CHtmlGenerator::beginRow(const QColor& a_oRowColor)
{
    m_oBody += QStringLiteral("<tr>");
    ++m_iOpenRows;
    // The colour is not put on the row itself; addCell and addHeaderCell write it into their
    // cells, so it has to be set before them.
    m_oRowColor = a_oRowColor;
}

void CHtmlGenerator::endRow()
{
    m_oBody += QStringLiteral("</tr>");
    --m_iOpenRows;
}

void CHtmlGenerator::endTable()
{
    m_oBody += QStringLiteral("</table>");
    --m_iOpenTables;
}

// The other addCell overloads end here. A width of 0 and spans of 0 or 1 leave their attributes
// out, and an invalid font colour leaves out the font element. The cell belongs between beginRow
// and endRow, since its background comes from the current row.
void CHtmlGenerator::addCell(const QString& a_oText, int a_iAlignment, const QColor& a_oFontColor, double a_dWidth,
                             uint a_uColumnSpan, uint a_uRowSpan, bool a_bBold)
{
    QString oCell = QStringLiteral("<td bgcolor=\"%1\" align=\"%2\"")
                        .arg(colorName(m_oRowColor), alignmentName(a_iAlignment));
    if (a_dWidth > 0)
        oCell += QStringLiteral(" width=%1%").arg(percent(a_dWidth));
    if (a_uColumnSpan > 1)
        oCell += QStringLiteral(" colspan=%1").arg(a_uColumnSpan);
    if (a_uRowSpan > 1)
        oCell += QStringLiteral(" rowspan=%1").arg(a_uRowSpan);
    oCell += QLatin1Char('>');
    const bool bFont = a_oFontColor.isValid();
    if (bFont)
        oCell += QStringLiteral("<font color=\"%1\">").arg(colorName(a_oFontColor));
    oCell += bold(a_oText, a_bBold);
    if (bFont)
        oCell += QStringLiteral("</font>");
    oCell += QStringLiteral("</td>");
    m_oBody += oCell;
}

void CHtmlGenerator::addCell(const QString& a_oText, const QColor& a_oFontColor, int a_iAlignment)
{
    addCell(a_oText, a_iAlignment, a_oFontColor, 0, 1, 1);
}

void CHtmlGenerator::addCell(const QString& a_oText, int a_iAlignment)
{
    addCell(a_oText, a_iAlignment, QColor(), 0, 1, 1);
}

void CHtmlGenerator::addCell(int a_iValue, const QColor& a_oFontColor, double a_dWidth)
{
    // Whole numbers are written without the locale, hence without group separators.
    addCell(QString::number(a_iValue), 1, a_oFontColor, a_dWidth, 1, 1);
}

void CHtmlGenerator::addCell(uint a_uValue, const QColor& a_oFontColor, double a_dWidth)
{
    addCell(QString::number(a_uValue), 1, a_oFontColor, a_dWidth, 1, 1);
}

void CHtmlGenerator::addCell(double a_dValue, int a_iDecimals, const QColor& a_oFontColor, double a_dWidth)
{
    // Decimals follow the generator's locale: 1234.5 with one decimal reads 1.234,5 in German.
    addCell(m_oHtmlLocale.toString(a_dValue, 'f', a_iDecimals), 1, a_oFontColor, a_dWidth, 1, 1);
}

void CHtmlGenerator::addHeaderCell(const QString& a_oText, int a_iAlignment, uint a_uColumnSpan, double a_dWidth,
                                   uint a_uRowSpan)
{
    QString oCell = QStringLiteral("<th bgcolor=\"%1\" align=\"%2\"")
                        .arg(colorName(m_oRowColor), alignmentName(a_iAlignment));
    // Widths up to 0.1 are left out here, while addCell writes one above 0.
    if (a_dWidth > 0.1)
        oCell += QStringLiteral(" width=\"%1%\"").arg(percent(a_dWidth));
    if (a_uColumnSpan > 1)
        oCell += QStringLiteral(" colspan=\"%1\"").arg(a_uColumnSpan);
    if (a_uRowSpan > 1)
        oCell += QStringLiteral(" rowspan=\"%1\"").arg(a_uRowSpan);
    oCell += QLatin1Char('>') + esc(a_oText) + QStringLiteral("</th>");
    m_oBody += oCell;
}

// Needs an open row. Only the label gets a width; the value cell takes what the table leaves.
void CHtmlGenerator::addLabelValueRow(const QString& a_oLabel, const QString& a_oValue)
{
    addCell(a_oLabel, 0, QColor(), m_dFirstColumnWidth, 1, 1);
    addCell(a_oValue, 0, QColor(), 0, 1, 1);
}

// Writes a complete row, so it needs an open table but no open row. The other addRow overloads
// format their value and end here.
void CHtmlGenerator::addRow(const QString& a_oLabel, const QString& a_oValue, const QColor& a_oRowColor)
{
    beginRow(a_oRowColor);
    addLabelValueRow(a_oLabel, a_oValue);
    endRow();
}

void CHtmlGenerator::addRow(const QString& a_oLabel, const QString& a_oUnit, int a_iDecimals, double a_dValue)
{
    // With a point locale, 12.5, two decimals and the unit V give "12.50 V".
    addRow(a_oLabel, m_oHtmlLocale.toString(a_dValue, 'f', a_iDecimals) + QLatin1Char(' ') + a_oUnit,
           QColor(Qt::white));
}

void CHtmlGenerator::addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit)
{
    addRow(a_oLabel, QString::number(a_uValue) + QLatin1Char(' ') + a_oUnit, QColor(Qt::white));
}

void CHtmlGenerator::addRow(const QString& a_oLabel, int a_iValue, const QString& a_oUnit)
{
    addRow(a_oLabel, QString::number(a_iValue) + QLatin1Char(' ') + a_oUnit, QColor(Qt::white));
}

void CHtmlGenerator::addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit, double a_dPercent,
                            int a_iDecimals)
{
    // Adds the percent sign itself, whereas the text overload takes its text as it is: 30, h, 12.5
    // and one decimal become "30 h (12.5 %)" with a point locale.
    addRow(a_oLabel, a_uValue, a_oUnit, m_oHtmlLocale.toString(a_dPercent, 'f', a_iDecimals) + QStringLiteral(" %"));
}

void CHtmlGenerator::addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit,
                            const QString& a_oPercentText)
{
    addRow(a_oLabel,
           QString::number(a_uValue) + QLatin1Char(' ') + a_oUnit + QStringLiteral(" (") + a_oPercentText +
               QLatin1Char(')'),
           QColor(Qt::white));
}

// Writes a whole bordered table by itself, without the row colour or the open counters. Rows may
// differ in length, and an empty list gives a table without rows.
void CHtmlGenerator::addTable(const QList<QStringList>& a_oRows)
{
    m_oBody += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const QStringList& roRow : a_oRows) {
        m_oBody += QStringLiteral("<tr>");
        for (const QString& roCell : roRow)
            m_oBody += QStringLiteral("<td>%1</td>").arg(esc(roCell));
        m_oBody += QStringLiteral("</tr>");
    }
    m_oBody += QStringLiteral("</table>");
}

} // namespace NUtilities
