#pragma once

#include <QString>
#include <QStringList>
#include <QtTest>

class QWidget;

// What an operator with gloves at arm's length needs from every page and dialog on the 800 x 480 panel,
// checked on the widget tree of a shown gallery picture:
// - "clipped": a label, button, combo box, line edit, list row or table cell whose text does not fit its
//   contents rect (cut off, scrolled, or elided by the view);
// - "wrapped": a text that its label or view wraps so that a short token stands alone on its last line: a number,
//   a word holding digits (a serial, a version) or a word of one or two letters ("Counter" / "4", "from SN00051
//   to" / "SN00052."): a name, value or unit torn apart that was meant as one line. A delegate that wraps a part
//   of its row by itself names that part and its width (Q_INVOKABLE QVariantMap wrappedText(QModelIndex):
//   "text", "width"), so the check measures the wrap as drawn;
// - "spacing": a label's text closer to the text beside it in its row than two word spaces (columns run
//   together), or closer than one word space to the control or drawing beside it (a name runs into its value or
//   its lamp), measured as drawn: from the last letter to the first ink of the neighbour;
// - "contrast": visible text below 4.5:1 against the pixels around it ("contrast-disabled" for disabled
//   controls below 2:1, "digits" for seven-segment numbers below 3:1);
// - "target": a control (button, check box, combo box, spin box, anything clickable; plain line edits are
//   typed into through the on-screen keys) smaller than 48 x 48 px, or a selectable list row, tree row or
//   table cell lower (or narrower) than that; a scroll bar thinner than that, or its arrows or handle shorter; a
//   slider handle smaller than 48 x 48 px; a check box or radio button that reacts on less than 48 x 48 px;
// - "mark": the mark of a check box or radio button below 3:1 against its own ground (2:1 while disabled), so
//   that a box left empty still shows.
// - "blank": a view given a document to show (a web page, a text) with no ink on it, all of it one colour;
// - inside charts (gallerychart.h): chart texts against what they are drawn on, legend entries as targets, and
//   "curves": curves of one chart too alike to tell apart, or too faint on their canvas.
// Findings that the page's given design forces are listed with their reason in gallery-allow.txt beside this
// file; everything else fails the gallery test.
namespace NGallery {

// The findings on the shown widget a_poRoot, one line each ("<kind> <picture> <subject>: <detail>"),
// without those the allow-list names.
QStringList findings(QWidget* a_poRoot, const QString& a_oPicture);

// Every finding, allowed or not (for a developer looking at a page).
QStringList allFindings(QWidget* a_poRoot, const QString& a_oPicture);

// Collects the warnings Qt's style-sheet parser gives ("Could not parse ...", "QCssParser::...") while it
// lives; every message also goes on to the handler that was installed before.
class CSheetWarnings
{
public:
    CSheetWarnings();
    ~CSheetWarnings();
    CSheetWarnings(const CSheetWarnings&) = delete;
    CSheetWarnings& operator=(const CSheetWarnings&) = delete;

    QStringList messages() const;
};

// WCAG contrast ratio of two sRGB colours (1 .. 21).
double contrastRatio(const QColor& a_oFirst, const QColor& a_oSecond);

} // namespace NGallery

namespace NGallery {
// The rows of a gallery test that renders its pictures by day and by night (bool column "night").
inline void addDayAndNightRows()
{
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

// The rows of a gallery test that renders its pictures in the three languages, by day and by night (bool column
// "night", int column "language" as the panel's country code). English rows keep the plain "day" and "night".
inline void addLanguageRows()
{
    QTest::addColumn<bool>("night");
    QTest::addColumn<int>("language");
    for (const int iLanguage : {44, 49, 48}) {
        const char* pcPrefix = iLanguage == 44 ? "" : iLanguage == 49 ? "de_" : "pl_";
        QTest::addRow("%sday", pcPrefix) << false << iLanguage;
        QTest::addRow("%snight", pcPrefix) << true << iLanguage;
    }
}
} // namespace NGallery

// Saves the shown widget as "<dir>/<picture>.png" and checks it.
#define QUILLORIN_SAVE_GALLERY(widget, dir, picture)                                                               \
    do {                                                                                                           \
        QVERIFY((widget)->grab().save(QString(dir) + QLatin1Char('/') + (picture) + QStringLiteral(".png")));     \
        QUILLORIN_CHECK_GALLERY((widget), (picture));                                                              \
    } while (false)

// Fails the running test with every finding on the shown widget.
#define QUILLORIN_CHECK_GALLERY(widget, picture)                                                                   \
    do {                                                                                                           \
        const QStringList oGalleryFindings_ = NGallery::findings((widget), (picture));                            \
        QVERIFY2(oGalleryFindings_.isEmpty(), qPrintable(oGalleryFindings_.join(QLatin1Char('\n'))));              \
    } while (false)
