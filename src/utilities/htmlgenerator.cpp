#include "htmlgenerator.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

namespace NUtilities {

void CHtmlGenerator::addHeading(const QString& a_oText, int a_iLevel)
{
    const int iLevel = qBound(1, a_iLevel, 6);
    m_oBody += QStringLiteral("<h%1>%2</h%1>\n").arg(iLevel).arg(a_oText.toHtmlEscaped());
}

void CHtmlGenerator::addParagraph(const QString& a_oText)
{
    m_oBody += QStringLiteral("<p>%1</p>\n").arg(a_oText.toHtmlEscaped());
}

void CHtmlGenerator::addTable(const QList<QStringList>& a_oRows)
{
    m_oBody += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (const QStringList& roRow : a_oRows) {
        m_oBody += QStringLiteral("<tr>");
        for (const QString& roCell : roRow)
            m_oBody += QStringLiteral("<td>%1</td>").arg(roCell.toHtmlEscaped());
        m_oBody += QStringLiteral("</tr>\n");
    }
    m_oBody += QStringLiteral("</table>\n");
}

QString CHtmlGenerator::html() const
{
    return QStringLiteral("<html><body>\n") + m_oBody + QStringLiteral("</body></html>\n");
}

bool CHtmlGenerator::print(const QString& a_oPath, const QString& a_oDocumentName) const
{
    const QString oRealPath = NPlatform::path(a_oPath);
    {
        QPdfWriter oWriter(oRealPath);
        oWriter.setResolution(1200);
        oWriter.setTitle(a_oDocumentName);
        oWriter.setCreator(QCoreApplication::applicationName());
        QTextDocument oDocument;
        oDocument.setHtml(html());
        oDocument.print(&oWriter);
    }
    const QFileInfo oInfo(oRealPath);
    return oInfo.exists() && oInfo.size() > 0;
}

} // namespace NUtilities
