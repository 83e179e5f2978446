// The gallery check finds what a person would: cut text, faint text and digits, small controls and rows.
#include "gallerycheck.h"
#include "gallerychart.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using TBuild = std::function<void(QWidget*)>;
// The macro lets a QVariant carry the builder, which addColumn() and QFETCH need. It specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TBuild)

namespace {

// A row of black texts on the page, the given spacing apart, each followed by a number field if asked.
void addRow(QWidget* a_poPage, const QStringList& a_oTexts, int a_iSpacing, bool a_bNumbers)
{
    // The page must already have a layout, as the row is added to it at the end; findings() sets
    // one before it calls a builder. The row and its children belong to the page through their
    // parents.
    auto* poRow = new QWidget(a_poPage);
    auto* poLayout = new QHBoxLayout(poRow);
    // With no margins of its own, the row's gaps come from the layout spacing alone.
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(a_iSpacing);
    for (const QString& roText : a_oTexts) {
        auto* poLabel = new QLabel(roText, poRow);
        poLabel->setStyleSheet(QStringLiteral("color: black; font: 12pt"));
        poLayout->addWidget(poLabel);
        if (a_bNumbers) {
            // The point takes a digit place of its own here, so "12.5" fills all four places.
            auto* poNumber = new QLCDNumber(4, poRow);
            poNumber->setSegmentStyle(QLCDNumber::Flat);
            poNumber->setStyleSheet(QStringLiteral("color: black; background: white"));
            poNumber->setFixedSize(70, 32);
            poNumber->display(12.5);
            poLayout->addWidget(poNumber);
        }
    }
    // The stretch takes the width left over. Without it the labels would grow and the gap between
    // two texts would no longer be the spacing asked for.
    poLayout->addStretch(1);
    a_poPage->layout()->addWidget(poRow);
}

// A status lamp as the pages draw it: a round light in a square of the page's ground.
class CLamp : public QWidget
{
public:
    explicit CLamp(QWidget* a_poParent) : QWidget(a_poParent) { setFixedSize(32, 32); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter oPainter(this);
        oPainter.setRenderHint(QPainter::Antialiasing);
        oPainter.setPen(Qt::black);
        oPainter.setBrush(Qt::darkGray);
        // The square is 32 px, so the ellipse runs from 2.5 to 29.5. The 1 px pen adds half a
        // pixel on each side, which puts the light's edge at 2 and 30: 2 px of ground remain
        // between the widget's edge and the light.
        oPainter.drawEllipse(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
};

// A name and the lamp after it, the given spacing apart.
void addLampRow(QWidget* a_poPage, const QString& a_oText, int a_iSpacing)
{
    // Built like the rows of addRow(), with the same zero margins and closing stretch, so that the
    // spacing alone sets the distance between the label and the lamp widget.
    auto* poRow = new QWidget(a_poPage);
    auto* poLayout = new QHBoxLayout(poRow);
    poLayout->setContentsMargins(0, 0, 0, 0);
    poLayout->setSpacing(a_iSpacing);
    auto* poLabel = new QLabel(a_oText, poRow);
    poLabel->setStyleSheet(QStringLiteral("color: black; font: 12pt"));
    poLayout->addWidget(poLabel);
    poLayout->addWidget(new CLamp(poRow));
    poLayout->addStretch(1);
    a_poPage->layout()->addWidget(poRow);
}

// Adds a text to the page's layout and returns it, so that the caller can still narrow it. The
// page owns the label.
QLabel* addLabel(QWidget* a_poPage, const QString& a_oText, const QString& a_oStyle)
{
    auto* poLabel = new QLabel(a_oText, a_poPage);
    poLabel->setStyleSheet(a_oStyle);
    a_poPage->layout()->addWidget(poLabel);
    return poLabel;
}

// A chart of two curves in the given colours on a canvas, with axis titles and, if asked, a legend that
// toggles the curves.
QwtPlot* addChart(QWidget* a_poPage, const QString& a_oStyle, const QColor& a_oCanvas, const QColor& a_oFirst,
                  const QColor& a_oSecond, bool a_bLegend)
{
    auto* poPlot = new QwtPlot(a_poPage);
    poPlot->setStyleSheet(a_oStyle);
    poPlot->setCanvasBackground(a_oCanvas);
    poPlot->setAxisTitle(QwtPlot::yLeft, QStringLiteral("Voltage [kV]"));
    poPlot->setAxisTitle(QwtPlot::xBottom, QStringLiteral("Time [s]"));
    // Fixed scales switch off autoscaling for both axes. The highest curve value is 24, so both
    // curves stay inside 0 to 30.
    poPlot->setAxisScale(QwtPlot::xBottom, 0, 10);
    poPlot->setAxisScale(QwtPlot::yLeft, 0, 30);
    if (a_bLegend) {
        auto* poLegend = new QwtLegend;
        // Checkable entries are controls to press and not mere captions, so their size matters to
        // the check.
        poLegend->setDefaultItemMode(QwtLegendData::Checkable);
        poPlot->insertLegend(poLegend, QwtPlot::RightLegend);
    }
    int iCurve = 0;
    for (const QColor& roColour : {a_oFirst, a_oSecond}) {
        auto* poCurve = new QwtPlotCurve(QStringLiteral("Cyl %1").arg(++iCurve));
        poCurve->setPen(roColour, 2.0);
        // iCurve was raised in the title just above and now scales the values: curve 1 runs 10,
        // 12, 9 and curve 2 runs 20, 24, 18. The two never cross or cover each other.
        poCurve->setSamples(QVector<double>{0, 5, 10}, QVector<double>{10.0 * iCurve, 12.0 * iCurve, 9.0 * iCurve});
        // An attached curve belongs to the plot, which deletes it along with itself by default.
        poCurve->attach(poPlot);
    }
    poPlot->setFixedSize(300, 200);
    a_poPage->layout()->addWidget(poPlot);
    // Qwt does not replot by itself unless told to, so the scales and curves are brought into the
    // plot here. A caller that attaches something later has to replot again.
    poPlot->replot();
    return poPlot;
}

// Draws its text wrapped in a column at the row's right end, as a list of times and messages does, and tells the
// check so.
class CColumnRows : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CColumnRows(int a_iColumn, QObject* a_poParent) : QStyledItemDelegate(a_poParent), m_iColumn(a_iColumn) {}

    // Q_INVOKABLE makes this callable by name through the meta object, so a caller needs no
    // declaration of the class. The width must stay the one that paint() wraps at, or the answer
    // would not match what is drawn.
    Q_INVOKABLE QVariantMap wrappedText(const QModelIndex& a_roIndex) const
    {
        return {{QStringLiteral("text"), a_roIndex.data().toString()}, {QStringLiteral("width"), m_iColumn}};
    }

    void paint(QPainter* a_poPainter, const QStyleOptionViewItem& a_roOption,
               const QModelIndex& a_roIndex) const override
    {
        // The view uses one painter for many rows, so the font set here must not leak into the
        // next one. Only the text is drawn, with no selection or background.
        a_poPainter->save();
        a_poPainter->setFont(a_roOption.font);
        // QRect::right() is the last pixel inside, not the one after it. In a row from 0 to 299 a
        // column of 100 covers 199 to 298.
        a_poPainter->drawText(QRect(a_roOption.rect.right() - m_iColumn, a_roOption.rect.top(), m_iColumn,
                                    a_roOption.rect.height()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, a_roIndex.data().toString());
        a_poPainter->restore();
    }

private:
    int m_iColumn;
};

} // namespace

// Qt Test calls each *_data() slot first and then runs the slot of the same name once per row. A
// row of findings_data() holds a builder for a small page and the kinds of finding expected on it;
// an empty list means that the page must pass. Faulty pages stand beside sound ones, so both a
// missed fault and a false alarm fail the test.
class TstGalleryCheck : public QObject
{
    Q_OBJECT

private:
    // Rows of what a finger grips inside a control: scroll bars, slider handles, check and radio marks.
    static void touchParts()
    {
        // Not a slot, so Qt Test does not run this as a test of its own. It adds to the table that
        // findings_data() has begun and needs the columns declared there.
        QTest::newRow("thin scroll bar") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("QListWidget { color: black; background: white; font: 14pt; }\n"
                                                 "QListWidget::item { min-height: 50px; }\n"
                                                 "QScrollBar:vertical { width: 20px; }"));
            // Twenty rows of at least 50 px make 1000 px in a list 200 px high, so the vertical
            // scroll bar is sure to show.
            for (int i = 0; i < 20; ++i)
                poList->addItem(QStringLiteral("Row %1").arg(i));
            poList->setFixedSize(200, 200);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"target"};
        QTest::newRow("small slider handle") << TBuild([](QWidget* a_poPage) {
            auto* poSlider = new QSlider(Qt::Horizontal, a_poPage);
            // The slider as a whole is as large as the finger-sized one in the next row; only the
            // handle, left here to the style, differs.
            poSlider->setFixedSize(200, 56);
            a_poPage->layout()->addWidget(poSlider);
        }) << QStringList{"target"};
        QTest::newRow("finger-sized slider handle") << TBuild([](QWidget* a_poPage) {
            auto* poSlider = new QSlider(Qt::Horizontal, a_poPage);
            // The negative margin lets the handle reach beyond the groove: 12 + 2 * 18 = 48 px
            // high, and 48 px wide.
            poSlider->setStyleSheet(QStringLiteral(
                "QSlider::groove:horizontal { height: 12px; background: white; border: 1px solid black; }\n"
                "QSlider::handle:horizontal { width: 48px; margin: -18px 0; background: grey; }"));
            poSlider->setFixedSize(200, 56);
            a_poPage->layout()->addWidget(poSlider);
        }) << QStringList();
        QTest::newRow("check box reacting on its mark only") << TBuild([](QWidget* a_poPage) {
            auto* poBox = new QCheckBox(a_poPage);
            // The borders add to the indicator's width: 28 + 2 * 2 = 32 px, although the box
            // around it measures 60 by 56. With no text beside it, the mark is all there is to
            // press.
            poBox->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; "
                                                "border: 2px solid black; background: white; }"));
            poBox->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poBox);
        }) << QStringList{"target"};
        QTest::newRow("radio mark that does not show") << TBuild([](QWidget* a_poPage) {
            auto* poRadio = new QRadioButton(a_poPage);
            // The mark has the page's own ground, rgb(230, 230, 230), and no border, so nothing of
            // it can be seen. With its margins it measures 30 + 2 * 9 = 48 px, as much as the
            // sound mark below, so size is not what is wrong here.
            poRadio->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 30px; height: 30px; margin: 9px; "
                                                  "border: none; background: rgb(230, 230, 230); }"));
            poRadio->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poRadio);
        }) << QStringList{"mark"};
        QTest::newRow("finger-sized radio mark") << TBuild([](QWidget* a_poPage) {
            auto* poRadio = new QRadioButton(a_poPage);
            // 26 + 2 * 2 for the border + 2 * 9 for the margin = 48 px. The radius of 15 is half
            // of the 30 px inside the margin, which makes the mark round.
            poRadio->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 26px; height: 26px; margin: 9px; "
                                                  "border: 2px solid black; border-radius: 15px; background: white; }"));
            poRadio->setFixedSize(60, 56);
            a_poPage->layout()->addWidget(poRadio);
        }) << QStringList();
    }

private slots:
    // The column names must match those fetched in findings(). The expected kinds have to be
    // listed in alphabetical order and once each, because findings() compares them with a sorted
    // list free of duplicates.
    void findings_data()
    {
        QTest::addColumn<TBuild>("build");
        QTest::addColumn<QStringList>("kinds");

        // The counterpart to the faulty pages below: one of each common control, with gaps of 16
        // px between texts and 12 px between a name and its number. A single finding of whatever
        // kind fails it.
        QTest::newRow("legible page") << TBuild([](QWidget* a_poPage) {
            addLabel(a_poPage, QStringLiteral("Ignition timing"), QStringLiteral("color: black; font: 14pt"));
            auto* poButton = new QPushButton(QStringLiteral("OK"), a_poPage);
            poButton->setFixedSize(90, 56);
            a_poPage->layout()->addWidget(poButton);
            auto* poEdit = new QLineEdit(QStringLiteral("PN 4711"), a_poPage);
            poEdit->setReadOnly(true);
            poEdit->setStyleSheet(QStringLiteral("color: black; background: white"));
            a_poPage->layout()->addWidget(poEdit);
            addRow(a_poPage, {QStringLiteral("Open"), QStringLiteral("Short")}, 16, false);
            addRow(a_poPage, {QStringLiteral("Voltage")}, 12, true);
        }) << QStringList();
        QTest::newRow("cut label") << TBuild([](QWidget* a_poPage) {
            addLabel(a_poPage, QStringLiteral("Ignition: misfire cylinder 3"), QStringLiteral("color: black"))
                ->setFixedWidth(90);
        }) << QStringList{"clipped"};
        QTest::newRow("cut button") << TBuild([](QWidget* a_poPage) {
            auto* poButton = new QPushButton(QStringLiteral("Delete all recordings"), a_poPage);
            // 56 px is the height of the button on the legible page, so only the width is at
            // fault.
            poButton->setFixedSize(70, 56);
            a_poPage->layout()->addWidget(poButton);
        }) << QStringList{"clipped"};
        // An identity in a read-only field: it cannot be scrolled to its end.
        QTest::newRow("cut line edit") << TBuild([](QWidget* a_poPage) {
            auto* poEdit = new QLineEdit(QStringLiteral("SNS 5WK9 6682D PN 4711"), a_poPage);
            poEdit->setReadOnly(true);
            poEdit->setAlignment(Qt::AlignCenter);
            poEdit->setStyleSheet(QStringLiteral("color: black; background: white"));
            poEdit->setFixedWidth(120);
            a_poPage->layout()->addWidget(poEdit);
        }) << QStringList{"clipped"};
        // Column headers a word space apart read as one line; a name flush against its value runs into it.
        QTest::newRow("columns run together") << TBuild([](QWidget* a_poPage) {
            // The same texts as on the legible page, at 3 px instead of 16.
            addRow(a_poPage, {QStringLiteral("Open"), QStringLiteral("Short"), QStringLiteral("Open")}, 3, false);
        }) << QStringList{"spacing"};
        QTest::newRow("name against its value") << TBuild([](QWidget* a_poPage) {
            addRow(a_poPage, {QStringLiteral("Analog Voltage Input Timing")}, 0, true);
        }) << QStringList{"spacing"};
        // A lamp is judged by where its light is drawn, the text by where its letters end.
        for (const int iSpacing : {0, 12}) {
            // The spacing is captured by value because the builder runs only after this function
            // has returned. The lamp keeps 2 px of ground around its light, so the light begins 2
            // px after the label's edge in the first case and 14 px in the second.
            QTest::addRow("name %d px before its lamp", iSpacing) << TBuild([iSpacing](QWidget* a_poPage) {
                addLampRow(a_poPage, QStringLiteral("No Sync Pulse"), iSpacing);
            }) << (iSpacing == 0 ? QStringList{"spacing"} : QStringList());
        }
        // A column header as wide as its framed box, a button just beyond the frame: the frame is no letter.
        QTest::newRow("header in a framed box beside a button") << TBuild([](QWidget* a_poPage) {
            auto* poRow = new QWidget(a_poPage);
            auto* poLayout = new QHBoxLayout(poRow);
            poLayout->setContentsMargins(0, 0, 0, 0);
            poLayout->setSpacing(2);
            auto* poHeader = new QLabel(QStringLiteral("Date  Time  Message"), poRow);
            poHeader->setStyleSheet(
                QStringLiteral("color: black; font: 12pt; border-right: 2px solid black; margin-top: 8px"));
            poHeader->setFixedHeight(40);
            // The stretch widens the label up to 2 px before the button, so its right border comes
            // close to the button while the letters end further left. Measuring from the label's
            // edge would give a false spacing finding.
            poLayout->addWidget(poHeader, 1);
            auto* poButton = new QPushButton(QStringLiteral("Back"), poRow);
            poButton->setFixedSize(90, 56);
            poLayout->addWidget(poButton);
            a_poPage->layout()->addWidget(poRow);
        }) << QStringList();
        // A row of columns wider than the page: the last ones lie beyond its edge.
        QTest::newRow("controls beyond the edge") << TBuild([](QWidget* a_poPage) {
            auto* poRow = new QWidget(a_poPage);
            auto* poLayout = new QHBoxLayout(poRow);
            for (const char* pcText : {"Open", "Short", "Secondary"}) {
                auto* poLabel = new QLabel(QString::fromLatin1(pcText), poRow);
                poLabel->setStyleSheet(QStringLiteral("color: black"));
                // Three labels of at least 140 px need 420 px even before margins and spacing, but
                // the row is fixed at 300.
                poLabel->setMinimumWidth(140);
                poLayout->addWidget(poLabel);
            }
            poRow->setFixedWidth(300);
            a_poPage->layout()->addWidget(poRow);
        }) << QStringList{"clipped"};
        QTest::newRow("faint text") << TBuild([](QWidget* a_poPage) {
            // Grey 150 on the page's 230 gives a contrast ratio of about 2.4 by the WCAG formula.
            addLabel(a_poPage, QStringLiteral("Alert"), QStringLiteral("color: rgb(150, 150, 150); font: 14pt"));
        }) << QStringList{"contrast"};
        QTest::newRow("faint digits") << TBuild([](QWidget* a_poPage) {
            auto* poNumber = new QLCDNumber(5, a_poPage);
            poNumber->setSegmentStyle(QLCDNumber::Flat);
            // White on this yellow has a ratio of only about 1.3. Digits drawn as segments are
            // reported under a kind of their own, apart from "contrast".
            poNumber->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: rgb(255, 229, 0)"));
            poNumber->setFixedSize(160, 56);
            poNumber->display(55.5);
            a_poPage->layout()->addWidget(poNumber);
        }) << QStringList{"digits"};
        // A help text whose letters are drawn in its ground: the view shows nothing of its document.
        for (const bool bInk : {true, false}) {
            // Both cases share one builder and differ only in the text colour, so the blank
            // finding can come from nothing but the missing ink.
            const TBuild oBuild = [bInk](QWidget* a_poPage) {
                auto* poText = new QTextBrowser(a_poPage);
                poText->setStyleSheet(bInk ? QStringLiteral("color: black; background: white")
                                           : QStringLiteral("color: white; background: white"));
                poText->setPlainText(QStringLiteral("Select the required software packages."));
                poText->setFixedSize(280, 60);
                a_poPage->layout()->addWidget(poText);
            };
            QTest::newRow(bInk ? "document with ink" : "document without ink")
                << oBuild << (bInk ? QStringList() : QStringList{"blank"});
        }
        QTest::newRow("small button") << TBuild([](QWidget* a_poPage) {
            auto* poButton = new QPushButton(QStringLiteral("X"), a_poPage);
            // The single letter fits easily; it is the height of 30 px that is too low.
            poButton->setFixedSize(60, 30);
            a_poPage->layout()->addWidget(poButton);
        }) << QStringList{"target"};
        QTest::newRow("elided, low list rows") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("color: black; background: white"));
            poList->addItems({QStringLiteral("2026-12-14 08:00:00  RYX4  Ignition: misfire cylinder 3"),
                              QStringLiteral("Short")});
            // The first text is wider than 200 px and gets elided, while the rows, left without a
            // size hint, are only about as high as their text. One page thus brings two kinds.
            poList->setFixedSize(200, 120);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"clipped", "target"};
        // A name whose number the wrap leaves alone on a second line, in a list row and in a label; a paragraph
        // that wraps and a text that breaks its own lines are meant so.
        const auto wrappedLabel = [](QWidget* a_poPage, const QString& a_oText, const QString& a_oFirstLine) {
            QLabel* poLabel = addLabel(a_poPage, a_oText, QStringLiteral("color: black; font: 12pt"));
            poLabel->setWordWrap(true);
            // Applies the style sheet now. Without this the metrics below would be those of the
            // default font, and the wrap could fall elsewhere.
            poLabel->ensurePolished();
            // Makes the label just wide enough for the wanted first line, a space and 4 px more,
            // so the next word has to go down. After "Exhaust temperature cylinder" there is no
            // room left for "12". The 80 px of height leave space for the second line, so that
            // nothing is cut.
            poLabel->setFixedSize(poLabel->fontMetrics().horizontalAdvance(a_oFirstLine + QLatin1Char(' ')) + 4, 80);
        };
        QTest::newRow("number wrapped off its name in a row") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("color: black; background: white; font: 12pt"));
            poList->setWordWrap(true);
            poList->ensurePolished();
            auto* poItem = new QListWidgetItem(QStringLiteral("Counter 4 - Counter 4"), poList);
            // 56 px give the row room for two lines and keep it from counting as a low one.
            poItem->setSizeHint(QSize(0, 56));
            // Measured up to the last space, so the final "4" drops to the second line. The 12 px
            // allow for the list's frame and the margins around the text.
            poList->setFixedSize(poList->fontMetrics().horizontalAdvance(QStringLiteral("Counter 4 - Counter ")) + 12,
                                 70);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"wrapped"};
        QTest::newRow("number wrapped off its name in a label") << TBuild([wrappedLabel](QWidget* a_poPage) {
            wrappedLabel(a_poPage, QStringLiteral("Exhaust temperature cylinder 12"),
                         QStringLiteral("Exhaust temperature cylinder"));
        }) << QStringList{"wrapped"};
        // A serial, a version or a value with its unit is as short a token as a number.
        QTest::newRow("serial wrapped off its sentence") << TBuild([wrappedLabel](QWidget* a_poPage) {
            // The full stop sticks to the serial, so the token left alone is "SN00052." and still
            // has to count as one.
            wrappedLabel(a_poPage, QStringLiteral("Serial number from SN00051 to SN00052."),
                         QStringLiteral("Serial number from SN00051 to"));
        }) << QStringList{"wrapped"};
        QTest::newRow("serial kept with the word before") << TBuild([wrappedLabel](QWidget* a_poPage) {
            // The label is as wide as in the row before, but the no-break space ties "to" to the
            // serial. The line now breaks before "to", and the second line holds two words.
            wrappedLabel(a_poPage, QStringLiteral("Serial number from SN00051 to\u00a0SN00052."),
                         QStringLiteral("Serial number from SN00051 to"));
        }) << QStringList();
        // The row's text fits its cell in one line; its delegate wraps it in a narrower column of its own.
        QTest::newRow("serial wrapped off in a delegate's column") << TBuild([](QWidget* a_poPage) {
            auto* poList = new QListWidget(a_poPage);
            poList->setStyleSheet(QStringLiteral("color: black; background: white; font: 12pt"));
            poList->setWordWrap(true);
            poList->ensurePolished();
            // The column ends just after "to ", so "b0c041." wraps although the list is 300 px
            // wide. Only the delegate's wrappedText() tells of this width. setItemDelegate() does
            // not take ownership, so the list is passed as parent to delete the delegate.
            poList->setItemDelegate(new CColumnRows(
                poList->fontMetrics().horizontalAdvance(QStringLiteral("Card b0c040 to ")) + 2, poList));
            auto* poItem = new QListWidgetItem(QStringLiteral("Card b0c040 to b0c041."), poList);
            poItem->setSizeHint(QSize(0, 56));
            poList->setFixedSize(300, 70);
            a_poPage->layout()->addWidget(poList);
        }) << QStringList{"wrapped"};
        QTest::newRow("wrapped paragraph") << TBuild([wrappedLabel](QWidget* a_poPage) {
            // Here "finished" is left alone on the second line, but it is a plain word and not a
            // number or serial, so it passes.
            wrappedLabel(a_poPage, QStringLiteral("Keep the stick in until the copy is finished"),
                         QStringLiteral("Keep the stick in until the copy is"));
        }) << QStringList();
        QTest::newRow("lines of its own") << TBuild([wrappedLabel](QWidget* a_poPage) {
            // The label is wide enough for "Cylinder", so the only break is the one in the text
            // itself.
            wrappedLabel(a_poPage, QStringLiteral("Cylinder\n12"), QStringLiteral("Cylinder"));
        }) << QStringList();
        QTest::newRow("legible chart") << TBuild([](QWidget* a_poPage) {
            // Strong blue and dark red on white: the sound chart against which the faulty ones
            // below are set.
            addChart(a_poPage, QStringLiteral("color: black; background: white"), Qt::white, QColor("#0000ff"),
                     QColor("#c00000"), false);
        }) << QStringList();
        // Black axis texts on a dark ground, as charts drew them at night.
        QTest::newRow("dark axis texts") << TBuild([](QWidget* a_poPage) {
            // The curves are bright on the canvas of grey 40, so they pass. Only the black texts
            // on grey 70 fail, with a ratio of about 2.2.
            addChart(a_poPage, QStringLiteral("color: black; background: rgb(70, 70, 70)"), QColor(40, 40, 40),
                     QColor("#ffd200"), QColor("#5ac8ff"), false);
        }) << QStringList{"contrast"};
        // A yellow limit line and its label on white: neither stands out.
        QTest::newRow("marker label") << TBuild([](QWidget* a_poPage) {
            QwtPlot* poPlot = addChart(a_poPage, QStringLiteral("color: black; background: white"), Qt::white,
                                       QColor("#0000ff"), QColor("#c00000"), false);
            auto* poMarker = new QwtPlotMarker;
            poMarker->setLineStyle(QwtPlotMarker::HLine);
            poMarker->setLinePen(QColor("#ffd700"), 1);
            QwtText oLabel(QStringLiteral("Reduction"));
            oLabel.setColor(QColor("#ffd700"));
            poMarker->setLabel(oLabel);
            poMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
            poMarker->setYValue(20);
            poMarker->attach(poPlot);
            // addChart() replotted before the marker was attached, so the plot has to be brought
            // up to date again. The label is expected as "contrast" and the line as "curves".
            poPlot->replot();
        }) << QStringList{"contrast", "curves"};
        // Two curves that differ by a tenth of their blue, and a yellow one on white.
        QTest::newRow("alike curves") << TBuild([](QWidget* a_poPage) {
            // The colours are 16 steps apart in green (144 and 128) and 15 in blue (255 and 240),
            // with the same red.
            addChart(a_poPage, QStringLiteral("color: black; background: white"), Qt::white, QColor("#1e90ff"),
                     QColor("#1e80f0"), false);
        }) << QStringList{"curves"};
        QTest::newRow("faint curve") << TBuild([](QWidget* a_poPage) {
            addChart(a_poPage, QStringLiteral("color: black; background: white"), Qt::white, QColor("#0000ff"),
                     QColor("#ffff00"), false);
        }) << QStringList{"curves"};
        QTest::newRow("small legend entries") << TBuild([](QWidget* a_poPage) {
            // Colours and style are those of the legible chart; the legend is the only difference,
            // so the finding must come from its entries.
            addChart(a_poPage, QStringLiteral("color: black; background: white"), Qt::white, QColor("#0000ff"),
                     QColor("#c00000"), true);
        }) << QStringList{"target"};
        // Has to come after the addColumn() calls above, since its rows fill the same two columns.
        touchParts();
    }

    void findings()
    {
        QFETCH(TBuild, build);
        QFETCH(QStringList, kinds);
        QWidget oPage;
        // Children inherit this ground unless their own sheet sets another. The radio mark that
        // does not show relies on exactly this colour.
        oPage.setStyleSheet(QStringLiteral("QWidget { background: rgb(230, 230, 230); }"));
        // Must exist before build() runs, as the builders reach it through the page's layout() and
        // would otherwise use a null pointer.
        new QVBoxLayout(&oPage);
        build(&oPage);
        oPage.resize(320, 240);
        oPage.show();
        // Sizes, wraps and colours are settled only once the window has been laid out and shown,
        // so the check waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        const QStringList oFindings = NGallery::allFindings(&oPage, QStringLiteral("check"));
        QStringList oKinds;
        for (const QString& roLine : oFindings) {
            // The first word of a finding is its kind. Each kind is kept once, so a row says which
            // kinds occur and not how often: three cut labels still give one "clipped".
            const QString oKind = roLine.section(QLatin1Char(' '), 0, 0);
            if (!oKinds.contains(oKind))
                oKinds.append(oKind);
        }
        std::sort(oKinds.begin(), oKinds.end());
        // On failure the full findings are printed, not just the kinds, to show which control was
        // meant.
        QVERIFY2(oKinds == kinds, qPrintable(oFindings.join(QLatin1Char('\n'))));
    }

    // Qt's sheet parser takes four values only as rgba(); rgb() with four leaves the frame undrawn and warns.
    void sheetWarnings()
    {
        // Set up before the first sheet, so that no message is missed. The good button comes first
        // and must leave the list empty; whatever is there at the end can then only stem from the
        // bad one.
        NGallery::CSheetWarnings oWarnings;
        QPushButton oGood(QStringLiteral("A"));
        oGood.setStyleSheet(QStringLiteral("border: 3px solid rgba( 255, 0, 0, 255 )"));
        oGood.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oGood));
        QVERIFY(oWarnings.messages().isEmpty());
        QPushButton oBad(QStringLiteral("B"));
        oBad.setStyleSheet(QStringLiteral("border: 3px solid rgb( 255, 0, 0, 255 )"));
        oBad.show();
        // A sheet takes effect when the widget is polished, at the latest on showing, so the
        // messages are read only after the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&oBad));
        QVERIFY(!oWarnings.messages().isEmpty());
    }

    // Pairs of the CIEDE2000 test data of Sharma, Wu and Dalal (2005): hue turning past 0, grey, large distances.
    void ciede2000_data()
    {
        // Six numbers per pair: L, a and b of the first colour, then those of the second.
        QTest::addColumn<QVector<double>>("pair");
        QTest::addColumn<double>("distance");
        QTest::newRow("blue") << QVector<double>{50, 2.6772, -79.7751, 50, 0, -82.7485} << 2.0425;
        // The first colour has a = b = 0, so it has no chroma and its hue is undefined.
        QTest::newRow("grey") << QVector<double>{50, 0, 0, 50, -1, 2} << 2.3669;
        // The hues lie near 360 and 180 degrees and differ by a hair more than 180, so the
        // difference has to be turned by 360 to take the shorter way round.
        QTest::newRow("hue past 0") << QVector<double>{50, 2.49, -0.001, 50, -2.49, 0.0011} << 7.2195;
        QTest::newRow("far apart") << QVector<double>{50, 2.5, 0, 73, 25, -18} << 27.1492;
        QTest::newRow("green") << QVector<double>{60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387} << 1.2644;
        QTest::newRow("dark") << QVector<double>{2.0776, 0.0795, -1.135, 0.9033, -0.0636, -0.5514} << 0.9082;
    }

    void ciede2000()
    {
        QFETCH(QVector<double>, pair);
        QFETCH(double, distance);
        // Compared as whole ten-thousandths, the precision of the table: 2.0425 becomes 20425. The
        // second comparison swaps the colours, since the distance must not depend on their order.
        QCOMPARE(qRound(NGallery::ciede2000(pair[0], pair[1], pair[2], pair[3], pair[4], pair[5]) * 1e4),
                 qRound(distance * 1e4));
        QCOMPARE(qRound(NGallery::ciede2000(pair[3], pair[4], pair[5], pair[0], pair[1], pair[2]) * 1e4),
                 qRound(distance * 1e4));
        // The overload for colours: black and white differ only in lightness, 0 against 100, and
        // at their mean of 50 the formula's lightness weight is 1, so the distance is 100.
        // Rounding absorbs what the conversion from RGB leaves.
        QCOMPARE(qRound(NGallery::ciede2000(Qt::black, Qt::white)), 100);
    }

    void contrastRatio()
    {
        // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is, compared in tenths.
        QCOMPARE(qRound(NGallery::contrastRatio(Qt::black, Qt::white) * 10), 210);
        // Twenty steps apart in dark grey is hardly a contrast: the ratio is about 1.36.
        QVERIFY(NGallery::contrastRatio(QColor(100, 100, 100), QColor(80, 80, 80)) < 1.5);
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// below because classes with Q_OBJECT are defined in a .cpp, CColumnRows among them.
QTEST_MAIN(TstGalleryCheck)
#include "tst_gallerycheck.moc"
