#pragma once

#include <QString>
#include <QStringList>

namespace NUtilities {

// HTML document builder that prints to a PDF file.
// Current minimum: headings, paragraphs and two-column tables, all texts escaped.
class CHtmlGenerator
{
public:
    CHtmlGenerator() = default;
    virtual ~CHtmlGenerator() = default;

    void addHeading(const QString& a_oText, int a_iLevel = 1);
    void addParagraph(const QString& a_oText);
    // One table; each row holds its cells in order.
    void addTable(const QList<QStringList>& a_oRows);
    void clear() { m_oBody.clear(); }

    QString html() const;

    // Writes the document as a PDF file (high resolution) with the document name and the application name as
    // creator; false when the file could not be written.
    bool print(const QString& a_oPath, const QString& a_oDocumentName) const;

private:
    QString m_oBody;
};

} // namespace NUtilities
