#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace NUtilities {

// Builds an HTML document operation by operation and prints it into a PDF file through Qt's rich-text engine.
// Every text handed in is data and is escaped; the only markup in the document is what the generator writes
// itself, so a carrier name or a logbook message can never change the layout of a printout.
class CHtmlGenerator
{
public:
    static const QStringList m_AlignmentNames;  // 0 left, 1 right, 2 center, 3 justify

    CHtmlGenerator();
    explicit CHtmlGenerator(const QLocale& a_oLocale);
    virtual ~CHtmlGenerator();

    void clear();
    bool isClosed() const { return m_iOpenTables == 0 && m_iOpenRows == 0; }
    QString getHtml() const;
    QString html() const { return getHtml(); }

    // Writes the document as a PDF file (high resolution) with the document name and the application name as
    // creator; false when the file could not be written.
    bool print(const QString& a_oPath, const QString& a_oDocumentName) const;
    // Fills a document as print does before laying it out on the PDF's pages.
    void prepare(QTextDocument& a_roDocument) const;
    // Lines break only between words: a column keeps the width of its longest word (off by default, where a
    // narrow column breaks inside a word rather than widen).
    void setBreakOnlyBetweenWords(bool a_bOn) { m_bBreakOnlyBetweenWords = a_bOn; }

    // The escaped text, wrapped in <b> when the flag is set.
    static QString bold(const QString& a_oText, bool a_bFlag);
    static QString alignmentName(int a_iIndex);
    // "#rrggbb", lower case.
    static QString colorName(const QColor& a_oColor);

    void addHeading(uint a_uLevel, const QString& a_oText);
    void addHeading(const QString& a_oText, int a_iLevel = 1);
    void addLineBreak();
    void addText(const QString& a_oText, const QColor& a_oColor = QColor());
    void addParagraph(const QString& a_oText);
    void addParagraph(const QString& a_oText, const QColor& a_oColor);

    // A title line: the heading on the left, the image (resource or file path; none when empty) on the right.
    void addTitle(const QString& a_oTitle, const QString& a_oImagePath, int a_iImageWidth);
    // Sections in a smaller or a larger font.
    void beginSmallPrint();
    void endSmallPrint();
    void beginLargerPrint();
    void endLargerPrint();

    void beginTable(int a_iCellPadding, double a_dWidth, double a_dFirstColumnWidth);
    void beginRow(const QColor& a_oRowColor);
    void endRow();
    void endTable();

    void addCell(const QString& a_oText, int a_iAlignment, const QColor& a_oFontColor, double a_dWidth,
                 uint a_uColumnSpan, uint a_uRowSpan, bool a_bBold = false);
    void addCell(const QString& a_oText, const QColor& a_oFontColor, int a_iAlignment);
    void addCell(const QString& a_oText, int a_iAlignment);
    void addCell(int a_iValue, const QColor& a_oFontColor, double a_dWidth);
    void addCell(uint a_uValue, const QColor& a_oFontColor, double a_dWidth);
    void addCell(double a_dValue, int a_iDecimals, const QColor& a_oFontColor, double a_dWidth);
    void addHeaderCell(const QString& a_oText, int a_iAlignment, uint a_uColumnSpan, double a_dWidth,
                       uint a_uRowSpan);

    void addRow(const QString& a_oLabel, const QString& a_oValue, const QColor& a_oRowColor);
    void addRow(const QString& a_oLabel, const QString& a_oUnit, int a_iDecimals, double a_dValue);
    void addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit);
    void addRow(const QString& a_oLabel, int a_iValue, const QString& a_oUnit);
    void addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit, double a_dPercent,
                int a_iDecimals);
    // As above, with a ready value text in place of the percentage (a percentage that cannot be computed).
    void addRow(const QString& a_oLabel, uint a_uValue, const QString& a_oUnit, const QString& a_oPercentText);

    // A whole bordered table, one list of cells per row.
    void addTable(const QList<QStringList>& a_oRows);

protected:
    void addLabelValueRow(const QString& a_oLabel, const QString& a_oValue);

    QLocale m_oHtmlLocale;
    QColor m_oRowColor;
    int m_iOpenTables = 0;
    int m_iOpenRows = 0;
    double m_dFirstColumnWidth = 50.0;
    QString m_oBody;
    bool m_bBreakOnlyBetweenWords = false;
};

} // namespace NUtilities
