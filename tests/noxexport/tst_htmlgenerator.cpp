/*
 * Drives CHtmlGenerator call by call and compares the markup it gathers with exact strings. Most
 * element checks are data rows whose number selects a branch in one switch; separate cases cover
 * the document frame, open and closed tables, number formats by locale, the plain table and a
 * printed PDF. The generator keeps state between calls, namely the row colour, the first-column
 * width and its locale, and clear() empties the body without resetting that width. Many cases rely
 * on this to compare a single element without the table around it.
 */
#include "utilities/htmlgenerator.h"

#include "platform/paths.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using NUtilities::CHtmlGenerator;

namespace {

// The generator with its body open for inspection.
class CProbe : public CHtmlGenerator
{
public:
    using CHtmlGenerator::CHtmlGenerator;
    // The gathered markup without the html, head and body frame that getHtml() puts around it.
    const QString& body() const { return m_oBody; }
    // Sets the background that cells take over without calling beginRow(), so the expected strings
    // need no row tag.
    void setRowColor(const QColor& a_oColor) { m_oRowColor = a_oColor; }
};

} // namespace

class TestHtmlGenerator : public QObject
{
    Q_OBJECT

private slots:
    void documentFrame()
    {
        CProbe oHtml;
        QCOMPARE(oHtml.getHtml(), QStringLiteral("<html><head></head><body></body></html>"));
        QVERIFY(oHtml.isClosed());
        // The arguments are cell padding, table width in percent and first-column width in
        // percent. The 45 does not show in the table tag; it appears later as width=45% in the
        // first cell that addRow() writes.
        oHtml.beginTable(0, 100, 45);
        QVERIFY(!oHtml.isClosed());
        // getHtml() may be called while a table is open: it adds the frame but does not close the
        // table.
        QVERIFY(oHtml.getHtml().endsWith(QStringLiteral("<table cellpadding=0 width=100% border=0></body></html>")));
        oHtml.beginRow(Qt::white);
        oHtml.endRow();
        // Ending the row is not enough, as the table around it is still open.
        QVERIFY(!oHtml.isClosed());
        oHtml.endTable();
        QVERIFY(oHtml.isClosed());
        oHtml.clear();
        QCOMPARE(oHtml.body(), QString());
    }

    void elements_data()
    {
        // Ties each row to the case of the same number in elements(), so a new row needs its
        // number in both places.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("expected");
        // Levels are limited to 1 to 6, so 0 gives h1 and 9 gives h6.
        QTest::newRow("heading 0 is level 1") << 0 << "<h1>t</h1>";
        QTest::newRow("heading 9 is level 6") << 1 << "<h6>t</h6>";
        QTest::newRow("text without colour") << 2 << "a &lt; b";
        QTest::newRow("text in red") << 3 << "<font color=\"#ff0000\">x</font>";
        // A width of 0 and spans of 1 write no attribute at all.
        QTest::newRow("cell without width or spans") << 4 << "<td bgcolor=\"#ffffff\" align=\"left\">c</td>";
        QTest::newRow("cell with width and spans")
            << 5 << "<td bgcolor=\"#a0a0a4\" align=\"right\" width=12.5% colspan=2 rowspan=3>c</td>";
        // Alignment 0 is left, 1 is right and 2 is centre; values outside that range, here 4 and
        // -1, fall back to left.
        QTest::newRow("alignment 4") << 6 << "<td bgcolor=\"#ffffff\" align=\"left\">c</td>";
        QTest::newRow("alignment -1") << 7 << "<td bgcolor=\"#ffffff\" align=\"left\">c</td>";
        // A header width of 0.1 counts as no width, whereas 0.2 in the next row is written.
        QTest::newRow("header width 0.1") << 8 << "<th bgcolor=\"#ffffff\" align=\"center\">h</th>";
        QTest::newRow("header width 0.2 and spans")
            << 9 << "<th bgcolor=\"#ffffff\" align=\"center\" width=\"0.2%\" colspan=\"12\" rowspan=\"2\">h</th>";
        QTest::newRow("header widths print six digits")
            << 10 << "<th bgcolor=\"#808080\" align=\"center\" width=\"46.1538%\" colspan=\"12\">2025</th>";
        QTest::newRow("row in red")
            << 11
            << "<tr><td bgcolor=\"#ff0000\" align=\"left\" width=45%>L</td>"
               "<td bgcolor=\"#ff0000\" align=\"left\">V</td></tr>";
        // The value is followed by a blank and then the unit. With an empty unit the blank stays,
        // so 7 becomes "7 ".
        QTest::newRow("empty unit keeps the blank")
            << 12 << "<tr><td bgcolor=\"#ffffff\" align=\"left\" width=45%>Days</td>"
                     "<td bgcolor=\"#ffffff\" align=\"left\">7 </td></tr>";
        // 300 / 7 is 42.857..., which one decimal turns into 42.9. The two blanks before the
        // bracket are the one kept for the empty unit and the one that leads the percentage.
        QTest::newRow("percent row")
            << 13 << "<tr><td bgcolor=\"#ffffff\" align=\"left\" width=45%>Fail</td>"
                     "<td bgcolor=\"#ffffff\" align=\"left\">3  (42.9 %)</td></tr>";
        // The colour passed to addCell() is that of the text; the background comes from the row
        // colour.
        QTest::newRow("font colour and bold cell")
            << 14 << "<td bgcolor=\"#0a0b0c\" align=\"left\" width=10%><font color=\"#00ff00\"><b>01.02.2025</b></font></td>";
        QTest::newRow("data texts are escaped everywhere")
            << 15
            << "<h2>&lt;i&gt;A&amp;B&lt;/i&gt;</h2><p>&quot;x&quot;</p>"
               "<td bgcolor=\"#ffffff\" align=\"left\">&lt;b&gt;</td><th bgcolor=\"#ffffff\" align=\"left\">&lt;/table&gt;</th>";
        QTest::newRow("line break and coloured paragraph")
            << 16 << "<br /><p><font color=\"#ff8000\">cut</font></p>";
        QTest::newRow("title with image")
            << 17 << "<table cellpadding=0 width=100%><tr><td valign=top><h1>R &amp; D 2025</h1></td>"
                     "<td align=right valign=top><img src=\":/vendor/nox_day\" width=\"150\"/></td></tr></table>";
    }
    void elements()
    {
        QFETCH(int, op);
        QFETCH(QString, expected);
        // A fixed locale keeps the decimal point in the expected strings whatever the machine is
        // set to.
        CProbe oHtml(QLocale(QLocale::English, QLocale::UnitedStates));
        // There is no default branch: an unknown number leaves the body empty, and the comparison
        // at the end fails.
        switch (op) {
        case 0: oHtml.addHeading(0u, QStringLiteral("t")); break;
        case 1: oHtml.addHeading(9u, QStringLiteral("t")); break;
        case 2: oHtml.addText(QStringLiteral("a < b"), QColor()); break;
        case 3: oHtml.addText(QStringLiteral("x"), QColor(255, 0, 0)); break;
        case 4: oHtml.addCell(QStringLiteral("c"), 0, QColor(), 0, 1, 1); break;
        case 5:
            oHtml.setRowColor(Qt::gray);
            oHtml.addCell(QStringLiteral("c"), 1, QColor(), 12.5, 2, 3);
            break;
        case 6: oHtml.addCell(QStringLiteral("c"), 4); break;
        case 7: oHtml.addCell(QStringLiteral("c"), -1); break;
        case 8: oHtml.addHeaderCell(QStringLiteral("h"), 2, 1, 0.1, 1); break;
        // The order is alignment, column span, width, row span, whereas addCell() takes width
        // before both spans. The numbers convert silently, so a swap would still compile.
        case 9: oHtml.addHeaderCell(QStringLiteral("h"), 2, 12, 0.2, 2); break;
        case 10:
            oHtml.setRowColor(QColor(128, 128, 128));
            oHtml.addHeaderCell(QStringLiteral("2025"), 2, 12, 46.15384615384615, 1);
            break;
        case 11:
            // Each clear() drops the markup written so far, including the complete table, so the
            // compared body holds just the row added after the last one.
            oHtml.beginTable(0, 100, 45);
            oHtml.clear();
            oHtml.beginTable(0, 100, 45);
            oHtml.clear();
            oHtml.beginTable(0, 100, 45);
            oHtml.addRow(QStringLiteral("L"), QStringLiteral("V"), QColor(Qt::red));
            oHtml.endTable();
            oHtml.clear();
            // first-column width stays from the last beginTable
            oHtml.addRow(QStringLiteral("L"), QStringLiteral("V"), QColor(Qt::red));
            break;
        case 12:
            oHtml.beginTable(0, 100, 45);
            // Removes the table tag but keeps the first-column width of 45 for the row that
            // follows.
            oHtml.clear();
            oHtml.addRow(QStringLiteral("Days"), 7, QString());
            break;
        case 13:
            oHtml.beginTable(0, 100, 45);
            oHtml.clear();
            oHtml.addRow(QStringLiteral("Fail"), 3u, QString(), 300.0 / 7.0, 1);
            break;
        case 14:
            oHtml.setRowColor(QColor(10, 11, 12));
            oHtml.addCell(QStringLiteral("01.02.2025"), 0, QColor(0, 255, 0), 10, 1, 1, true);
            break;
        case 15:
            oHtml.addHeading(2u, QStringLiteral("<i>A&B</i>"));
            oHtml.addParagraph(QStringLiteral("\"x\""));
            oHtml.addCell(QStringLiteral("<b>"), 0);
            oHtml.addHeaderCell(QStringLiteral("</table>"), 0, 1, 0, 1);
            break;
        case 16:
            oHtml.addLineBreak();
            oHtml.addParagraph(QStringLiteral("cut"), QColor(0xFF, 0x80, 0x00));
            break;
        case 17: oHtml.addTitle(QStringLiteral("R & D 2025"), QStringLiteral(":/vendor/nox_day"), 150); break;
        }
        QCOMPARE(oHtml.body(), expected);
    }

    void numbersFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("row");
        // The same value is rounded differently: addCell() prints one decimal by default, so
        // 1013.26 becomes 1.013,3, while addRow() is told to print two.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1.013,3" << "1.013,26 mbar";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "1,013.3" << "1,013.26 mbar";
    }
    void numbersFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, cell);
        QFETCH(QString, row);
        const QLocale oSaved;
        QLocale::setDefault(locale);
        CProbe oHtml;  // the default constructor takes the default locale
        // Put back before the first check, so a failure cannot leave the locale changed. It also
        // shows that the generator keeps the locale it was constructed with.
        QLocale::setDefault(oSaved);
        oHtml.addCell(1013.26, 1, QColor(), 8);
        QCOMPARE(oHtml.body(), QStringLiteral("<td bgcolor=\"#ffffff\" align=\"right\" width=8%>%1</td>").arg(cell));
        oHtml.clear();
        oHtml.addRow(QStringLiteral("MAP"), QStringLiteral("mbar"), 2, 1013.26);
        QVERIFY2(oHtml.body().contains(QStringLiteral(">%1</td></tr>").arg(row)), qPrintable(oHtml.body()));
        oHtml.clear();
        // Whole numbers are right-aligned and get no digit grouping in either locale. 4000000000
        // does not fit a signed 32-bit integer, so it must go through the unsigned overload.
        oHtml.addCell(-5, QColor(), 0);
        oHtml.addCell(4000000000u, QColor(), 0);
        QCOMPARE(oHtml.body(), QStringLiteral("<td bgcolor=\"#ffffff\" align=\"right\">-5</td>"
                                              "<td bgcolor=\"#ffffff\" align=\"right\">4000000000</td>"));
    }

    // The configuration printout's calls keep working.
    void plainTable()
    {
        CProbe oHtml;
        oHtml.addHeading(QStringLiteral("Service"));
        oHtml.addHeading(QStringLiteral("Events"), 2);
        oHtml.addTable({{QStringLiteral("a<b"), QStringLiteral("1")}});
        QCOMPARE(oHtml.body(), QStringLiteral("<h1>Service</h1><h2>Events</h2>"
                                              "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                              "<tr><td>a&lt;b</td><td>1</td></tr></table>"));
        // Both names must return the same document, as callers may use either one.
        QCOMPARE(oHtml.html(), oHtml.getHtml());
    }

    void printsReadablePdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext missing");
        QTemporaryDir oDir;
        // print() resolves its path below this root, so "/doc.pdf" ends up as the file in the
        // temporary directory that pdftotext reads.
        NPlatform::CPaths::setRoot(oDir.path());
        const QString oPath = oDir.filePath(QStringLiteral("doc.pdf"));
        CProbe oHtml;
        oHtml.addHeading(1u, QStringLiteral("Report <2025>"));
        oHtml.beginTable(0, 100, 45);
        oHtml.addRow(QStringLiteral("Carrier"), QStringLiteral("Smith & Sons"), Qt::white);
        oHtml.endTable();
        QVERIFY(oHtml.print(QStringLiteral("/doc.pdf"), QStringLiteral("NOx-Report")));
        QProcess oProcess;
        oProcess.start(QStringLiteral("pdftotext"), {oPath, QStringLiteral("-")});
        QVERIFY(oProcess.waitForFinished(30000));
        const QString oText = QString::fromUtf8(oProcess.readAllStandardOutput());
        // The entities written for < and & have to come out of the PDF as the plain characters
        // again, which shows that the text was escaped once and not twice.
        QVERIFY2(oText.contains(QStringLiteral("Report <2025>")), qPrintable(oText));
        QVERIFY(oText.contains(QStringLiteral("Smith & Sons")));

        // A folder that does not exist cannot take the file.
        QVERIFY(!oHtml.print(QStringLiteral("/missing/doc.pdf"), QStringLiteral("x")));
        NPlatform::CPaths::setRoot(QString());
    }
};

// Laying out text for the PDF needs fonts, hence a QGuiApplication that exists before the tests
// run. The return value is non-zero when a test fails.
int main(int argc, char** argv)
{
    QGuiApplication oApp(argc, argv);
    TestHtmlGenerator oTest;
    return QTest::qExec(&oTest, argc, argv);
}

#include "tst_htmlgenerator.moc"
