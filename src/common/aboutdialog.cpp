/*
 * Builds a fixed-size dialog that shows a picture, the product name, a notice and two contact
 * addresses. The constructor does its work in one pass: window set-up, then the widgets, then the
 * rich text written through a cursor that moves from the top of the document to the bottom. The
 * order of insertions is therefore the order on screen. Picture and product name come from the
 * arrangement handler, while the addresses are constants that the file-local helpers format into
 * the two cells of a table.
 */
#include "aboutdialog.h"

#include "icons.h"

#include "config/model/arrangementhandler.h"
#include "config/systemconfiguration.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

namespace NCommon {

namespace {

// Plain pointers to string literals, filled by position: a new member must be placed in both
// initialisers at the same spot, or the later lines shift by one. The text is read as UTF-8 by
// writeAddress, which the sharp s in the first address needs.
struct TAddress
{
    const char* m_pcCompany;
    const char* m_pcStreet;
    const char* m_pcTown;
    const char* m_pcCountry;
    const char* m_pcPhone;
    const char* m_pcFax;
    const char* m_pcWeb;
    const char* m_pcMail;
};

const TAddress g_oMAKER = {"Veldantik GmbH",          "Industriestraße 14",      "79108 Freiburg im Breisgau",
                           "Germany",                 "+49 761 555 820-0",       "+49 761 555 820-99",
                           "www.veldantik.example",   "service@veldantik.example"};
const TAddress g_oSUBSIDIARY = {"Veldantik Service Ltd.",    "Unit 7, Harbour Park",  "Aberdeen AB11 5QA",
                                "United Kingdom",            "+44 1224 555 410",      "+44 1224 555 411",
                                "www.veldantik.example/uk", "uk.service@veldantik.example"};

const char* const g_pcNOTICE = "\u00a9 2026 Veldantik GmbH. All rights reserved.";
const char* const g_pcQWT_ADDRESS = "https://qwt.sourceforge.io";

// Size is in points and the weight is a QFont weight. The format is returned by value, so
// writeAddress can change the weight of its own copy without touching the caller's.
QTextCharFormat arialFormat(int a_iPointSize, int a_iWeight)
{
    QTextCharFormat oFormat;
    oFormat.setFontFamily(QStringLiteral("Arial"));
    oFormat.setFontPointSize(a_iPointSize);
    oFormat.setFontWeight(a_iWeight);
    return oFormat;
}

// Writes eight lines, the bold company name and seven more. The cursor is taken by reference and
// stays at the end of the last line.
void writeAddress(QTextCursor& a_roCursor, const TAddress& a_roAddress, const QTextCharFormat& a_roFormat)
{
    QTextCharFormat oBold = a_roFormat;
    oBold.setFontWeight(QFont::Bold);
    a_roCursor.insertText(QString::fromUtf8(a_roAddress.m_pcCompany), oBold);
    // The two labels are translated in the dialog's context, because a free function has no tr of
    // its own; the address data itself is not translated.
    const QStringList oLines{
        QString::fromUtf8(a_roAddress.m_pcStreet),
        QString::fromUtf8(a_roAddress.m_pcTown),
        QString::fromUtf8(a_roAddress.m_pcCountry),
        CAboutDialog::tr("Phone: %1").arg(QString::fromUtf8(a_roAddress.m_pcPhone)),
        CAboutDialog::tr("Fax: %1").arg(QString::fromUtf8(a_roAddress.m_pcFax)),
        QString::fromUtf8(a_roAddress.m_pcWeb),
        QString::fromUtf8(a_roAddress.m_pcMail),
    };
    for (const QString& roLine : oLines) {
        // The new block comes before each line and not after it, so the address ends without an
        // empty paragraph inside its frame.
        a_roCursor.insertBlock();
        a_roCursor.insertText(roLine, a_roFormat);
    }
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* a_poParent, int a_iScreenshotTaken)
    : QDialog(a_poParent, Qt::WindowFlags())
{
    // CustomizeWindowHint switches off the default title bar buttons, and no close button is asked
    // for, which leaves the title and the OK button. Changing the flags hides a visible widget, so
    // this belongs before the dialog is shown.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
    setFixedSize(m_iWIDTH, m_iHEIGHT);
    // Zero and negative numbers give the ordinary title; 1 or more gives the screenshot title.
    if (a_iScreenshotTaken >= 1)
        setWindowTitle(QStringLiteral("Screen Shot done!"));
    else
        setWindowTitle(tr("About Quillorin"));

    auto* poLayout = new QVBoxLayout(this);
    auto* poText = new QTextEdit(this);
    poText->setObjectName(QStringLiteral("poAboutText"));
    poText->setReadOnly(true);
    poLayout->addWidget(poText);
    auto* poRow = new QHBoxLayout();
    auto* poCredit = new QLabel(
        tr("<i>This program is based in part on the work of the Qwt project (%1).</i>").arg(QLatin1String(g_pcQWT_ADDRESS)),
        this);
    poCredit->setWordWrap(true);
    auto* poOk = new QPushButton(tr("OK"), this);
    poOk->setObjectName(QStringLiteral("poOkButton"));
    // The sheet's minimum height holds over a widget's own; a fingertip-high button needs its own rule.
    poOk->setStyleSheet(QStringLiteral("QPushButton { min-height: 48px; }"));
    // The stretch factors 2 and 1 give the credit about two thirds of the row, and its word wrap
    // lets it fit there.
    poRow->addWidget(poCredit, 2);
    poRow->addWidget(poOk, 1);
    poLayout->addLayout(poRow);
    connect(poOk, &QPushButton::clicked, this, &QDialog::close);

    const NConfig::CArrangementHandler& roVariant = NConfig::CArrangementHandler::instance();
    QTextDocument* poDocument = poText->document();
    QTextCursor oCursor(poDocument->rootFrame()->firstCursorPosition());
    QTextBlockFormat oCentred;
    oCentred.setAlignment(Qt::AlignHCenter);
    // Set on the first, still empty block. The line feeds inserted further down start new blocks
    // that inherit this format, so name and notice are centred as well.
    oCursor.setBlockFormat(oCentred);
    const QImage oPicture = loadPicture(roVariant.getAboutPicture(), QSize(360, 120)).toImage();
    if (!oPicture.isNull()) {
        // The image is registered under the name that insertImage refers to, so both strings must
        // be equal. With no picture loaded both steps are skipped and the text follows alone.
        poDocument->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("about-picture")), oPicture);
        oCursor.insertImage(QStringLiteral("about-picture"));
    }

    oCursor.insertText(QStringLiteral("\n"), arialFormat(18, QFont::Bold));
    oCursor.insertText(roVariant.getProductName(), arialFormat(18, QFont::Bold));
    oCursor.insertText(QStringLiteral("\n"), arialFormat(15, QFont::Normal));
    oCursor.insertText(QString::fromUtf8(g_pcNOTICE), arialFormat(15, QFont::Normal));
    const QTextCharFormat oText = arialFormat(11, QFont::Normal);
    oCursor.setCharFormat(oText);

    QTextTableFormat oTableFormat;
    oTableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    oTableFormat.setCellPadding(8);
    // One constraint for each of the two columns, half the width each; a third address would need
    // changes here, in insertTable and in the loop.
    oTableFormat.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                            QTextLength(QTextLength::PercentageLength, 50)});
    oTableFormat.setAlignment(Qt::AlignLeft);
    QTextTable* poTable = oCursor.insertTable(1, 2, oTableFormat);

    QTextFrameFormat oFrameFormat;
    oFrameFormat.setBorder(1);
    oFrameFormat.setPadding(8);
    oFrameFormat.setPosition(QTextFrameFormat::InFlow);
    oFrameFormat.setWidth(QTextLength(QTextLength::PercentageLength, 50));
    const TAddress* apoAddresses[2] = {&g_oMAKER, &g_oSUBSIDIARY};
    for (int iColumn = 0; iColumn < 2; ++iColumn) {
        QTextCursor oCell = poTable->cellAt(0, iColumn).firstCursorPosition();
        // insertFrame moves the cursor into the new frame, so writeAddress then writes inside the
        // border.
        oCell.insertFrame(oFrameFormat);
        writeAddress(oCell, *apoAddresses[iColumn], oText);
    }
    // The edit has a cursor of its own, separate from oCursor, which the insertions may have
    // pushed along; putting it at the start shows the top of the text first.
    poText->moveCursor(QTextCursor::Start);
}

} // namespace NCommon
