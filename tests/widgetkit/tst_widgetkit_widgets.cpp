/*
 * Qt Test cases drive the shared widgets and the picture reader through their public calls and
 * simulated mouse and key input, then check text, colours, sizes and signals. A function ending in
 * _data fills a table, and the test of the same name runs once per row, taking its columns with
 * QFETCH. initTestCase runs ahead of the tests and prepares the folder and the icon resources they
 * load from. Widgets are built inside each test that needs them; what tests share is m_oRoot and
 * the configuration instance, so a test that changes the configuration has to put it back.
 */
#include "widgetkitfixture.h"

#include "common/clickablelabel.h"
#include "common/clickablelcd.h"
#include "common/clickablelineedit.h"
#include "common/columnlist.h"
#include "common/fingerlistwidget.h"
#include "common/lcdcolornumber.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/progressbar.h"
#include "chart/scopethermo.h"
#include "common/toolbutton.h"
#include "common/toolbuttonspinbox.h"
#include "common/wraptext.h"
#include "peakmemory.h"
#include "slidepictures.h"

#include <QBoxLayout>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

#include <qwt_thermo.h>

using namespace NCommon;
using namespace NWidgetKitTest;

// QtTest finds the private slots through the meta-object and runs them in the order they are
// declared, so a plain helper placed among them would be run as a test.
class TestWidgetKitWidgets : public QObject
{
    Q_OBJECT

private slots:
    // If a check fails here, QtTest runs none of the tests, which would otherwise fail one by one
    // for the same cause.
    void initTestCase()
    {
        QVERIFY(m_oRoot.isValid());
        initIconResources();
    }

    void toolButtonScalesPictureIntoUpperPart()
    {
        // A 2:1 picture in a 120 x 78 button: the picture box is 120 x 43 (78 * 0.56 truncated).
        QImage oPicture(200, 100, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        oPicture.fill(Qt::red);
        const QString oFile = m_oRoot.path("/wide.png");
        QVERIFY(oPicture.save(oFile));
        CToolButton oButton(nullptr, oFile, QStringLiteral("Trend"), 120, 78, true);
        QCOMPARE(oButton.size(), QSize(120, 78));
        // The height is the limit: 200 x 100 fitted into 120 x 43 gives 86 x 43. The icon size
        // still names the whole button.
        QCOMPARE(oButton.icon().availableSizes().value(0), QSize(86, 43));
        QCOMPARE(oButton.iconSize(), QSize(120, 78));
        QCOMPARE(oButton.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

        CToolButton oSquare(nullptr, m_oICON_FILE_UP, QString(), 48, 48, false);
        // 48 * 0.56 = 26.88 is truncated to 26, so the box is 48 x 26 and a square picture comes
        // out as 26 x 26.
        QCOMPARE(oSquare.icon().availableSizes().value(0), QSize(26, 26));
        QCOMPARE(oSquare.toolButtonStyle(), Qt::ToolButtonIconOnly);

        // An empty path keeps the picture; a missing file leaves no icon.
        oSquare.setIconFile(QString());
        QVERIFY(!oSquare.icon().isNull());
        oSquare.setIconFile(QStringLiteral(":/png/no_such_picture"));
        // Asking for a pixmap checks what would be painted, however the icon stores having no
        // picture.
        QVERIFY(oSquare.icon().pixmap(48, 48).isNull());
    }

    // The program's pictures are read as SVG drawings, the same drawing as a reader that guesses the format
    // gives; a resource of another format (here one of Qt's own) is still read, and a missing one gives nothing.
    void resourcePictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("size");
        QTest::newRow("SVG drawing") << m_oICON_FILE_UP << QSize(26, 26) << QSize(26, 26);
        QTest::newRow("PNG picture")
            << QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-32.png") << QSize(16, 16)
            << QSize(16, 16);
        // A null image has the size 0 x 0, so the missing picture can be checked by the same size
        // comparison as the others.
        QTest::newRow("missing") << QStringLiteral(":/png/no_such_picture") << QSize(26, 26) << QSize(0, 0);
    }

    void resourcePictures()
    {
        QFETCH(QString, file);
        QFETCH(QSize, box);
        QFETCH(QSize, size);
        // QImage's comparison includes the pixel format, so both sides are brought to one format
        // first. A null image stays null through the conversion.
        const QImage oPicture = readPicture(file, box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(oPicture.size(), size);
        QCOMPARE(loadPicture(file, box).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), oPicture);
        if (size.isEmpty())
            return;
        // The right size alone would also be met by a fully transparent picture, so at least one
        // fully opaque pixel has to be found. Both loops stop at the first one.
        bool bDrawn = false;
        for (int y = 0; y < oPicture.height() && !bDrawn; ++y)
            for (int x = 0; x < oPicture.width() && !bDrawn; ++x)
                bDrawn = qAlpha(oPicture.pixel(x, y)) == 255;
        QVERIFY(bDrawn);
        if (QTest::currentDataTag() == QByteArray("SVG drawing")) {
            QImageReader oGuess(file);
            oGuess.setScaledSize(size);
            QCOMPARE(oGuess.read().convertToFormat(QImage::Format_ARGB32_Premultiplied), oPicture);
        }
    }

    // Every drawing among the resources comes out as Qt's SVG reader draws it at the scaled size, in both ways a
    // box is filled (the logo fills its box, the buttons' pictures fit theirs).
    void resourceDrawingsAsTheReaderDrawsThem()
    {
        int iDrawings = 0;
        // The walk starts at the resource root, so it also meets resources that are no drawings,
        // Qt's own among them.
        QDirIterator itFile(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
        while (itFile.hasNext()) {
            const QString oFile = itFile.next();
            for (const Qt::AspectRatioMode eMode : {Qt::KeepAspectRatio, Qt::KeepAspectRatioByExpanding}) {
                // With the format fixed to "svg" and detection off, canRead() is false for other
                // resources. The break then leaves the loop over the modes and goes on to the next
                // file.
                QImageReader oReader(oFile, "svg");
                oReader.setAutoDetectImageFormat(false);
                if (!oReader.canRead())
                    break;
                // The box is not square, so the two modes give different sizes: a square drawing
                // becomes 31 x 31 when it fits and 57 x 57 when it fills.
                const QSize oBox(57, 31);
                oReader.setScaledSize(oReader.size().scaled(oBox, eMode));
                const QImage oExpected = oReader.read();
                QVERIFY2(!oExpected.isNull(), qPrintable(oFile));
                // The images are compared as they are, size and pixel format included, so
                // readPicture must neither crop the filling picture to the box nor convert it.
                QVERIFY2(readPicture(oFile, oBox, eMode) == oExpected, qPrintable(oFile));
                ++iDrawings;
            }
        }
        // Without this check the test would pass if no drawing were found. Each drawing counts
        // twice, once per mode, so more than 10 needs at least six of them.
        QVERIFY(iDrawings > 10);
    }

    // A stored picture is decoded by the decoder of its own suffix among PNG, JPEG, BMP and GIF, never by what it
    // holds: an SVG saved as ".png" is not drawn, and a picture of another suffix is not read at all.
    void storedPicturesByTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("read");
        QTest::newRow("PNG") << "a.png" << QByteArray("PNG") << true;
        // The capital letters show that the case of the suffix does not matter.
        QTest::newRow("JPEG named .JPG") << "a.JPG" << QByteArray("JPEG") << true;
        QTest::newRow("BMP") << "a.bmp" << QByteArray("BMP") << true;
        QTest::newRow("SVG named .png") << "a.png" << QByteArray("SVG") << false;
        QTest::newRow("PNG named .jpg") << "a.jpg" << QByteArray("PNG") << false;
        QTest::newRow("PNG named .svg") << "a.svg" << QByteArray("PNG") << false;
        // Writing this file needs Qt's TIFF image plugin; where it is absent, the save fails and
        // so does the row, before readPicture is called.
        QTest::newRow("TIFF") << "a.tif" << QByteArray("TIFF") << false;
    }

    void storedPicturesByTheirName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, read);
        QTemporaryDir oDir;
        QVERIFY(oDir.isValid());
        QFile oFile(oDir.filePath(name));
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        if (format == "SVG") {
            oFile.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                        "<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>");
        } else {
            QImage oImage(40, 20, QImage::Format_RGB32);
            oImage.fill(Qt::red);
            // The format is passed explicitly because the file's name disagrees with it in some
            // rows, and QImage would otherwise have no suffix to go by on a bare device.
            QVERIFY(oImage.save(&oFile, format.constData()));
        }
        // Closing flushes the buffered data to disk, which must happen before readPicture opens
        // the file by its name.
        oFile.close();
        // The expected warning has to be registered before the call that prints it. QtTest also
        // fails the test if the message never comes, so this fixes the wording as well. Only the
        // suffixes outside the four formats are expected to give it.
        if (name.endsWith(".svg") || name.endsWith(".tif"))
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable("NCommon::readPicture picture skipped: " + oFile.fileName()
                                            + " (not a PNG, JPEG, BMP or GIF picture by its name)"));
        const QImage oPicture = readPicture(oFile.fileName(), QSize(20, 20));
        QCOMPARE(oPicture.isNull(), !read);
        // 40 x 20 fitted into 20 x 20 keeps its 2:1 shape and becomes 20 x 10.
        if (read)
            QCOMPARE(oPicture.size(), QSize(20, 10));
    }

    // A stored picture is refused by what it becomes in its decoder, not by the size its header's first frame or
    // pixel count gives: nothing is decoded.
    void storedPicturesAboveTheDecodedCap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        // The frames hold one pixel each, but a screen of 16000 x 16000 at 4 bytes a pixel takes
        // 1,024,000,000 bytes, about 977 MiB.
        QTest::newRow("GIF of 1 x 1 frames on a 16000 x 16000 screen") << "a.gif" << NBench::bigScreenGif(16000);
        // Four channels of 16 bits are 8 bytes a pixel, so 4096 x 4096 takes 128 MiB; a count at 4
        // bytes a pixel would give only 64 MiB.
        QTest::newRow("16-bit RGBA PNG 4096 x 4096") << "a.png" << NBench::deepPng(4096);
    }

    void storedPicturesAboveTheDecodedCap()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QTemporaryDir oDir;
        QVERIFY(oDir.isValid());
        QFile oFile(oDir.filePath(name));
        QVERIFY(oFile.open(QIODevice::WriteOnly) && oFile.write(data) == data.size());
        oFile.close();
        // The peak is reset only after the file is written, so building the test data does not
        // count. The peak is measured, not the current use, because a decoded picture that was
        // freed before the return would leave no trace in the latter.
        NBench::resetPeakMemory();
        const qint64 iPeakBefore = NBench::peakMemoryMiB();
        QVERIFY(readPicture(oFile.fileName(), QSize(20, 20)).isNull());
        const qint64 iGrowth = NBench::peakMemoryMiB() - iPeakBefore;
        // The limit leaves room for the reader's own small buffers, yet lies far below the 128 MiB
        // that decoding the smaller of the two pictures would take.
        QVERIFY2(iGrowth < 32, qPrintable(QString("peak memory grew by %1 MiB").arg(iGrowth)));
    }

    void toolButtonFontRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("styleSheet");
        // Twelve characters is the longest text that keeps the default font; the thirteenth brings
        // in the 10pt style sheet. The text itself is never shortened.
        QTest::newRow("12 characters") << QStringLiteral("123456789012") << QString();
        QTest::newRow("13 characters") << QStringLiteral("1234567890123") << QStringLiteral("font: 10pt;");
    }

    void toolButtonFontRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, styleSheet);
        CToolButton oButton(nullptr, m_oICON_FILE_UP, text, 120, 78, true);
        QCOMPARE(oButton.styleSheet(), styleSheet);
        QCOMPARE(oButton.text(), text);
    }

    void ledColours_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("file");
        QTest::addColumn<char>("dominant");
        QTest::newRow("green") << 0 << ":/png/led_green" << 'g';
        QTest::newRow("red") << 1 << ":/png/led_red" << 'r';
        // Yellow is expected as 'r' because dominantColour asks for red first and lets it win a
        // tie with green: 255, 255, 0 gives 'r'.
        QTest::newRow("yellow") << 2 << ":/png/led_yellow" << 'r';
        QTest::newRow("grey") << 3 << ":/png/led_grey" << '-';
        QTest::newRow("blue") << 4 << ":/png/led_blue" << 'b';
        QTest::newRow("white") << 5 << ":/png/led_white" << '-';
        QTest::newRow("orange") << 6 << ":/png/led_orange" << 'r';
        // Numbers outside 0 to 6, above or below, fall back to the green picture instead of giving
        // an empty path.
        QTest::newRow("unknown 9 is green") << 9 << ":/png/led_green" << 'g';
        QTest::newRow("negative is green") << -1 << ":/png/led_green" << 'g';
    }

    void ledColours()
    {
        QFETCH(int, colour);
        QFETCH(QString, file);
        QFETCH(char, dominant);
        QCOMPARE(CLedWidget::pictureFile(colour), file);
        CLedWidget oLed(nullptr, colour);
        QCOMPARE(oLed.size(), QSize(32, 32));
        QVERIFY(oLed.isOn());
        QCOMPARE(dominantColour(oLed.currentPixmap().toImage()), dominant);
        // The picture for off is neutral whatever the LED's colour. The colour is kept meanwhile,
        // since setState(true) has to bring it back without being told it again.
        oLed.switchOff();
        QCOMPARE(dominantColour(oLed.currentPixmap().toImage()), '-');
        oLed.setState(true);
        QCOMPARE(dominantColour(oLed.currentPixmap().toImage()), dominant);
    }

    void ledSetColourSwitchesOn()
    {
        CLedWidget oLed(nullptr, CLedWidget::eGREEN);
        oLed.setState(false);
        QVERIFY(!oLed.isOn());
        // Setting a colour also switches the LED on, so a caller that wants it dark must switch it
        // off after this call, not before.
        oLed.setColor(CLedWidget::eRED);
        QVERIFY(oLed.isOn());
        QCOMPARE(oLed.getColor(), 1);
        QCOMPARE(dominantColour(oLed.currentPixmap().toImage()), 'r');
    }

    void clickableLabelReportsPress()
    {
        CClickableLabel oLabel;
        oLabel.resize(100, 30);
        QSignalSpy oSpy(&oLabel, &CClickableLabel::clicked);
        // The label reports on the press, and the release that follows must not add a second
        // signal.
        QTest::mousePress(&oLabel, Qt::LeftButton);
        QCOMPARE(oSpy.count(), 1);
        QTest::mouseRelease(&oLabel, Qt::LeftButton);
        QCOMPARE(oSpy.count(), 1);
    }

    void clickableLcdReportsRelease()
    {
        CClickableLCD oLcd;
        oLcd.resize(100, 40);
        QSignalSpy oSpy(&oLcd, &CClickableLCD::clicked);
        // Unlike the label, this display stays silent on the press and reports on the release.
        QTest::mousePress(&oLcd, Qt::LeftButton);
        QCOMPARE(oSpy.count(), 0);
        QTest::mouseRelease(&oLcd, Qt::LeftButton);
        QCOMPARE(oSpy.count(), 1);
    }

    void clickableLineEditLeftReleaseOnly()
    {
        CClickableLineEdit oEdit;
        oEdit.resize(200, 30);
        oEdit.setText(QStringLiteral("abcdefgh"));
        oEdit.setCursorPosition(0);
        QSignalSpy oSpy(&oEdit, &CClickableLineEdit::clicked);
        // A release of the right button gives no signal, so the button is checked and not just the
        // kind of event.
        QTest::mouseRelease(&oEdit, Qt::RightButton, Qt::NoModifier, QPoint(150, 15));
        QCOMPARE(oSpy.count(), 0);
        // x = 195 lies to the right of the eight letters, so the cursor goes from 0 to the end of
        // the text, position 8.
        QTest::mouseClick(&oEdit, Qt::LeftButton, Qt::NoModifier, QPoint(195, 15));
        QCOMPARE(oSpy.count(), 1);
        // The release still reached the line edit: the cursor moved as in a plain line edit.
        QCOMPARE(oEdit.cursorPosition(), 8);
    }

    // A message that just fits the row's text room by one measure but not by the other wrapped in the drawing
    // while its row kept the height of one line, so its second line ran into the next row: every row's text
    // stays inside its own row, at every list width across a wrap border.
    void columnListRowsHoldTheirWrappedText()
    {
        // The function returns at most 6, the length of "12:00 " in the item below; std::min keeps
        // the result inside a line that is shorter than that.
        CColumnList oList(QStringLiteral("Time  Message"),
                          [](const QString& a_oLine) { return std::min(int(a_oLine.size()), 6); }, nullptr);
        CFingerListWidget* poList = oList.list();
        // Plain white rows with black text make brightness a measure of ink: a pixel with a grey
        // value below 128 can only come from the text.
        poList->setAlternatingRowColors(false);
        poList->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
        poList->addItem(QStringLiteral("12:00 abcd abcd abcd abcd abcd abcd"));
        oList.resize(300, 200);
        oList.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oList));
        // Each width is tried in steps of one pixel, because two measures of the same text may
        // disagree at a single width only.
        for (int iWidth = 300; iWidth <= 460; ++iWidth) {
            oList.resize(iWidth, 200);
            // The pending resize is handled first, then the layout is forced, so the row height
            // read below belongs to this width and not to the one before.
            QCoreApplication::processEvents();
            poList->doItemsLayout();
            // visualRect is in viewport coordinates, which is why the viewport is grabbed and not
            // the list. With a single item, everything under its row has to be empty background.
            const QRect oRow = poList->visualRect(poList->model()->index(0, 0));
            const QImage oImage = poList->viewport()->grab().toImage();
            int iInkBelow = 0;
            for (int iY = oRow.bottom() + 1; iY < oImage.height(); ++iY)
                for (int iX = 0; iX < oImage.width(); ++iX)
                    iInkBelow += qGray(oImage.pixel(iX, iY)) < 128 ? 1 : 0;
            QVERIFY2(iInkBelow == 0, qPrintable(QStringLiteral("list %1 px wide: %2 dark pixels below the row of %3 px")
                                                    .arg(iWidth)
                                                    .arg(iInkBelow)
                                                    .arg(oRow.height())));
        }
    }

    // A text shown wrapped breaks a path only after a slash, never inside a name, and leaves no short token (a
    // serial, a version, a number) alone on its last line, at every width from its longest name to the whole line.
    void wrapReadyTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("saved report") << "Plik zapisano jako /media/sda1/Service_2026-12-16_00-41-15.pdf";
        QTest::newRow("recording's end") << "The recording in /media/mmcblk1p1/RYX3-ID30-261216004115 ended with 12 "
                                            "lines not written. The SD card was removed or released.";
        QTest::newRow("card serial") << "SD-Card changed. Serial number from b0c040 to b0c041.";
        // With two words, any break between them would leave "2.2.0" alone on the last line, so
        // this text has to stay on one line even where that is wider than the room given.
        QTest::newRow("version") << "Gestartet 2.2.0";
    }
    void wrapReadyTexts()
    {
        QFETCH(QString, text);
        const QString oReady = wrapReady(text);
        // wrapReady steers the breaks with characters that do not show: the word joiner U+2060,
        // the zero width space U+200B and the no-break space U+00A0. Taking them out again must
        // give back the original text exactly. The parameter is a copy, so the caller's string
        // stays as it is.
        const auto visible = [](QString a_oText) {
            return a_oText.remove(QChar(0x2060)).remove(QChar(0x200B)).replace(QChar(0x00A0), QLatin1Char(' '));
        };
        QCOMPARE(visible(oReady), text);
        const QFont oFont(QStringLiteral("DejaVu Sans"), 12);
        const QFontMetrics oMetrics(oFont);
        // A break in a path comes after the slash, so each piece is measured with one added. Below
        // this width a name could not fit on a line at all.
        int iNarrowest = 0;
        for (const QString& roPiece : text.split(QRegularExpression(QStringLiteral("[ /]"))))
            iNarrowest = std::max(iNarrowest, oMetrics.horizontalAdvance(roPiece + QLatin1Char('/')));
        const int iWhole = oMetrics.horizontalAdvance(text);
        const QRegularExpression oPath(QStringLiteral("/\\S+"));
        for (int iWidth = std::max(iNarrowest, iWhole / 4); iWidth <= iWhole; iWidth += 2) {
            QTextLayout oLayout(oReady, oFont);
            QTextOption oOption;
            // WordWrap breaks only where the text allows it and lets a long word stick out, so the
            // breaks seen here depend on the characters in the text alone.
            oOption.setWrapMode(QTextOption::WordWrap);
            oLayout.setTextOption(oOption);
            oLayout.beginLayout();
            QStringList oLines;
            for (QTextLine oLine = oLayout.createLine(); oLine.isValid(); oLine = oLayout.createLine()) {
                // The width must be set before the line's length is read, as it decides how much
                // text the line takes.
                oLine.setLineWidth(iWidth);
                // The layout counts positions in oReady, hidden characters included, so the line
                // is cut from there and cleaned afterwards.
                oLines << visible(oReady.mid(oLine.textStart(), oLine.textLength()));
            }
            oLayout.endLayout();
            const QString oWhere = QStringLiteral("%1 px: %2").arg(iWidth).arg(oLines.join(QStringLiteral(" | ")));
            // Each break inside a path comes after a slash.
            int iAt = 0;
            for (int i = 0; i + 1 < oLines.size(); ++i) {
                // iAt is where the next line starts in the original text; this holds because a
                // line's length includes its trailing spaces. For "Plik zapisano jako /media/" on
                // the first line it is 26, and the character at 25 is the slash.
                iAt += oLines.at(i).size();
                for (QRegularExpressionMatchIterator oPaths = oPath.globalMatch(text); oPaths.hasNext();) {
                    const QRegularExpressionMatch oMatch = oPaths.next();
                    // Both bounds are strict, since a break right before or right after a path is
                    // an ordinary one between words.
                    if (iAt > oMatch.capturedStart() && iAt < oMatch.capturedEnd())
                        QVERIFY2(text.at(iAt - 1) == QLatin1Char('/'), qPrintable(oWhere));
                }
            }
            // A last line of one word is no short token: a plain word of three letters or more, or a long name.
            const QString oLast = oLines.last().trimmed();
            // "b0c041." has 7 characters with digits and counts as short, while
            // "Service_2026-12-16_00-41-15.pdf" has 31 and may stand alone. A word without digits
            // counts as short only up to three characters.
            const bool bShort = oLast.size() <= 3
                                || (oLast.size() <= 16 && oLast.contains(QRegularExpression(QStringLiteral("\\d"))));
            QVERIFY2(oLines.size() == 1 || oLast.contains(QLatin1Char(' ')) || !bShort, qPrintable(oWhere));
        }
    }

    void lcdColourNumberBands_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("style");
        // The rows sit on the band borders and show that a limit belongs to the milder side: 90
        // and 10 are normal, 100 and 0 are still warnings, and only values beyond those are
        // alarms.
        QTest::newRow("100 high warning") << 100.0 << "background-color: #dd8010;";
        QTest::newRow("100.5 high alarm") << 100.5 << "background-color: #ff4422;";
        QTest::newRow("90 normal") << 90.0 << ";";
        QTest::newRow("10 normal") << 10.0 << ";";
        QTest::newRow("9.9 low warning") << 9.9 << "background-color: #77ddff;";
        QTest::newRow("0 low warning") << 0.0 << "background-color: #77ddff;";
        QTest::newRow("-0.1 low alarm") << -0.1 << "background-color: #66b3ff;";
        // A value that is not finite gets no band, although infinity would compare as above the
        // alarm limit.
        QTest::newRow("NaN") << std::nan("") << ";";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << ";";
    }

    void lcdColourNumberBands()
    {
        QFETCH(double, value);
        QFETCH(QString, style);
        CLCDColorNumber oNumber(5);
        oNumber.setValue(value);
        QCOMPARE(oNumber.styleSheet(), style);
        if (!std::isfinite(value))
            QCOMPARE(oNumber.value(), 0.0); // "A " is text, not a number
        else
            QCOMPARE(oNumber.value(), value);
    }

    void lcdColourNumberNotConnected()
    {
        CLCDColorNumber oNumber(nullptr);
        // 50 has no band, so the colour checked below can only come from setNotConnected.
        oNumber.setValue(50.0);
        oNumber.setNotConnected();
        QCOMPARE(oNumber.styleSheet(), QStringLiteral("background-color: #ff00ff;"));
    }

    void lcdColourNumberNightDigits()
    {
        // White night digits would be faint on the light band colours: a band shows black digits at night, the
        // band colour stays, and a value without a band keeps the night sheet's digits.
        config()->setNightMode(true);
        CLCDColorNumber oNumber(5);
        oNumber.setValue(9.9);
        QCOMPARE(oNumber.styleSheet(), QStringLiteral("background-color: #77ddff; color: rgb(0, 0, 0);"));
        oNumber.setValue(100.5);
        QCOMPARE(oNumber.styleSheet(), QStringLiteral("background-color: #ff4422; color: rgb(0, 0, 0);"));
        oNumber.setValue(50.0);
        // Leaving a band has to remove the black digits too, not just the background.
        QCOMPARE(oNumber.styleSheet(), QStringLiteral(";"));
        oNumber.setNotConnected();
        QCOMPARE(oNumber.styleSheet(), QStringLiteral("background-color: #ff00ff; color: rgb(0, 0, 0);"));
        // The configuration is shared by the whole process, so night mode has to be off again
        // before later tests run.
        config()->setNightMode(false);
    }

    void thermoBands_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("90 green") << 90.0 << QColor(Qt::green);
        // A value equal to the lower limit already counts as blue, whereas 100, equal to the upper
        // limit, is still green.
        QTest::newRow("80 blue") << 80.0 << QColor(Qt::blue);
        QTest::newRow("85 green") << 85.0 << QColor(Qt::green);
        QTest::newRow("101 red") << 101.0 << QColor(Qt::red);
        QTest::newRow("100 green") << 100.0 << QColor(Qt::green);
        QTest::newRow("NaN blue") << std::nan("") << QColor(Qt::blue);
    }

    void thermoBands()
    {
        QFETCH(double, value);
        QFETCH(QColor, colour);
        // Limits out of order are put in order from the top: 100, 120, 80, 90 work as 100, 100, 80, 80.
        CScopeThermo oThermo(nullptr, 100, 120, 80, 90);
        // limit() counts from 1: the second limit is cut from 120 to the 100 before it, the fourth
        // from 90 to 80. With equal pairs the yellow and cyan bands have no width, so the rows
        // expect only red, green and blue.
        QCOMPARE(oThermo.limit(2), 100.0);
        QCOMPARE(oThermo.limit(4), 80.0);
        oThermo.setScale(0, 150);
        oThermo.resize(60, 200);
        oThermo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oThermo));
        oThermo.setValue(value);
        QCOMPARE(oThermo.thermo()->fillBrush().color(), colour);
        // The band colour is what the screen shows, whatever the style sheets of the page around it say.
        if (std::isfinite(value)) {
            const QImage oImage = oThermo.grab().toImage();
            int iPixels = 0;
            for (int iY = 0; iY < oImage.height(); ++iY)
                for (int iX = 0; iX < oImage.width(); ++iX)
                    iPixels += oImage.pixelColor(iX, iY) == colour ? 1 : 0;
            // Only pixels of exactly the band colour are counted, and more than 20 are required so
            // that a few stray pixels cannot pass for the fill.
            QVERIFY2(iPixels > 20, qPrintable(QString::number(iPixels)));
        }
    }

    void thermoFirstZeroChangesNothing()
    {
        CScopeThermo oThermo(nullptr, 100, 90, 20, 10);
        oThermo.setValue(0.0); // the thermometer already shows 0
        // By the limits, 0 lies under 10 and would be blue. Setting the value it already has
        // triggers no new colouring, so the starting green remains.
        QCOMPARE(oThermo.thermo()->fillBrush().color(), QColor(Qt::green));
        // 95 lies between the limits 90 and 100 and turns yellow; 15 further down lies between 10
        // and 20 and turns cyan.
        oThermo.setValue(95.0);
        QCOMPARE(oThermo.thermo()->fillBrush().color(), QColor(Qt::yellow));
        oThermo.setValue(15.0);
        QCOMPARE(oThermo.thermo()->fillBrush().color(), QColor(Qt::cyan));
    }

    void progressBarForm()
    {
        CProgressBar oProgress;
        QCOMPARE(oProgress.objectName(), QStringLiteral("CProgressWidget"));
        QCOMPARE(oProgress.maximumSize(), QSize(660, 406));
        QCOMPARE(oProgress.poUiLabel->text(), QStringLiteral("Reading data ..."));
        QCOMPARE(oProgress.value(), 0);
        oProgress.setLabelText(QStringLiteral("Analog Output"));
        oProgress.setValue(40);
        oProgress.setInfoText(QStringLiteral("Initializing Analog Output graph ..."));
        // setLabelText writes to poUiLabelInfo, not to poUiLabel as the names suggest, and the
        // later setInfoText must leave that text alone.
        QCOMPARE(oProgress.poUiLabelInfo->text(), QStringLiteral("Analog Output"));
        QCOMPARE(oProgress.poUiProgressBar->value(), 40);
        QCOMPARE(oProgress.value(), 40);
        QCOMPARE(oProgress.poUiProgressBar->maximum(), 100);
        QCOMPARE(oProgress.poUiLabel->font().pointSize(), 20);
    }

    void spinBoxValidator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("12") << "12" << true;
        QTest::newRow("-12") << "-12" << true;
        QTest::newRow("single digit 7") << "7" << true;
        QTest::newRow("0") << "0" << true;
        // A lone minus may be typed on the way to a number, but Return must not report it as a
        // value.
        QTest::newRow("minus alone") << "-" << false;
    }

    void spinBoxValidator()
    {
        QFETCH(QString, typed);
        QFETCH(bool, finishes);
        CToolbuttonSpinbox oSpin(0x40, 5, nullptr, QStringLiteral("Node ID"));
        oSpin.show();
        // The window has to be on screen for the line edit to take the focus and the keys.
        QVERIFY(QTest::qWaitForWindowExposed(&oSpin));
        oSpin.lineEdit()->clear();
        oSpin.lineEdit()->setFocus();
        // The spy starts after the field was cleared, so only typing and Return are counted. One
        // signal for "-12" shows that single keys do not report, only Return does.
        QSignalSpy oSpy(&oSpin, &CToolbuttonSpinbox::evValueChanged);
        QTest::keyClicks(oSpin.lineEdit(), typed);
        QTest::keyClick(oSpin.lineEdit(), Qt::Key_Return);
        QCOMPARE(oSpy.count(), finishes ? 1 : 0);
        if (finishes)
            QCOMPARE(oSpin.value(), typed.toInt());
    }

    void spinBoxRejectsLeadingZero()
    {
        CToolbuttonSpinbox oSpin(0x40, 5, nullptr);
        oSpin.lineEdit()->clear();
        QTest::keyClicks(oSpin.lineEdit(), QStringLiteral("012"));
        // After a leading 0 the validator refuses both further digits, so the field keeps "0".
        QCOMPARE(oSpin.lineEdit()->text(), QStringLiteral("0"));
    }

    void spinBoxButtonsAndLayout()
    {
        CToolbuttonSpinbox oSpin(0x40, 41, nullptr, QStringLiteral("Node ID"));
        QVERIFY(oSpin.titleLabel());
        QCOMPARE(oSpin.titleLabel()->text(), QStringLiteral("Node ID"));
        QSignalSpy oSpy(&oSpin, &CToolbuttonSpinbox::evValueChanged);
        QTest::mouseClick(oSpin.upButton(), Qt::LeftButton);
        QCOMPARE(oSpin.value(), 42);
        QTest::mouseClick(oSpin.downButton(), Qt::LeftButton);
        QTest::mouseClick(oSpin.downButton(), Qt::LeftButton);
        QCOMPARE(oSpin.value(), 40);
        // One click up and two down, 41 to 42 to 41 to 40, give one signal each.
        QCOMPARE(oSpy.count(), 3);
        oSpin.lineEdit()->setText(QStringLiteral("abc"));
        QCOMPARE(oSpin.value(), 0);
        // The ends of the integer range hold instead of wrapping.
        oSpin.setValue(std::numeric_limits<int>::max());
        // A step up from the largest int would be a signed overflow, which is undefined in C++, so
        // the box has to stop before adding.
        oSpin.onButtonUp();
        QCOMPARE(oSpin.value(), std::numeric_limits<int>::max());
    }

    void spinBoxRepeatsWhileHeld()
    {
        CToolbuttonSpinbox oSpin(0x40, 0, nullptr);
        oSpin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oSpin));
        QTest::mousePress(oSpin.upButton(), Qt::LeftButton);
        // 1090 ms ends about midway between the repeats due at 1000 and 1200 ms, which leaves
        // slack on both sides.
        QTest::qWait(1090);
        QTest::mouseRelease(oSpin.upButton(), Qt::LeftButton);
        // Five repeats at 200 .. 1000 ms and one more on release; a loaded machine may lose a tick.
        QVERIFY2(oSpin.value() >= 5 && oSpin.value() <= 6, qPrintable(QString::number(oSpin.value())));
        const int iAfterRelease = oSpin.value();
        // 450 ms spans two more repeat intervals, so a timer still running after the release would
        // change the value.
        QTest::qWait(450);
        QCOMPARE(oSpin.value(), iAfterRelease);
    }

    void lcdSpinBoxNoNegative()
    {
        // These flags differ from the 0x11 of the second box only in 0x100, the bit that keeps the
        // value from going below 0.
        CLcdToolbuttonSpinbox oSpin(0x111, 0, nullptr, 3, QStringLiteral("Hours"));
        QVERIFY(oSpin.noNegativeValues());
        QSignalSpy oSpy(&oSpin, &CLcdToolbuttonSpinbox::evValueChanged);
        QTest::mouseClick(oSpin.downButton(), Qt::LeftButton);
        QCOMPARE(oSpin.intValue(), 0);
        // A click that changes nothing must not signal either.
        QCOMPARE(oSpy.count(), 0);
        oSpin.setValue(1);
        // The signals so far are dropped, so the count below is that of the click alone.
        oSpy.clear();
        QTest::mouseClick(oSpin.downButton(), Qt::LeftButton);
        QCOMPARE(oSpin.intValue(), 0);
        QCOMPARE(oSpy.count(), 1);

        CLcdToolbuttonSpinbox oSigned(0x11, 0, nullptr, 3);
        oSigned.onButtonDownClicked();
        QCOMPARE(oSigned.intValue(), -1);
    }

    void lcdSpinBoxRowOrder()
    {
        // Flags 0x41: title, display, then the down and the up button in one row.
        CLcdToolbuttonSpinbox oSpin(0x41, 7, nullptr, 4, QStringLiteral("Minutes"));
        oSpin.resize(400, 60);
        oSpin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oSpin));
        // geometry() is relative to the parent, so the centres can be compared directly; using
        // centres makes the order independent of the widths.
        const int iTitle = oSpin.titleLabel()->geometry().center().x();
        const int iLcd = oSpin.lcd()->geometry().center().x();
        const int iDown = oSpin.downButton()->geometry().center().x();
        const int iUp = oSpin.upButton()->geometry().center().x();
        QVERIFY(iTitle < iLcd && iLcd < iDown && iDown < iUp);
        QCOMPARE(oSpin.titleLabel()->geometry().center().y(), oSpin.upButton()->geometry().center().y());

        QSignalSpy oClicked(&oSpin, &CLcdToolbuttonSpinbox::clicked);
        QTest::mouseClick(oSpin.lcd(), Qt::LeftButton);
        QCOMPARE(oClicked.count(), 1);
        QTest::mouseClick(oSpin.upButton(), Qt::LeftButton);
        // clicked belongs to the display alone: the up button changes the value from 7 to 8
        // without adding to this count.
        QCOMPARE(oClicked.count(), 1);
        QCOMPARE(oSpin.intValue(), 8);
    }

    void lcdSpinBoxDisplayForm()
    {
        CLcdToolbuttonSpinbox oDisplay(nullptr, 5, QStringLiteral("Limit"));
        // The form built without flags has no buttons and returns null for them, so callers have
        // to check before using them.
        QVERIFY(!oDisplay.upButton());
        QVERIFY(!oDisplay.downButton());
        QCOMPARE(oDisplay.lcd()->minimumHeight(), 28);
        QCOMPARE(oDisplay.titleLabel()->minimumWidth(), 100);
        oDisplay.display(12.5);
        QCOMPARE(oDisplay.value(), 12.5);
        oDisplay.setTitle(QStringLiteral("Limit 2"));
        QCOMPARE(oDisplay.titleLabel()->text(), QStringLiteral("Limit 2"));
    }

private:
    // Being a member, it outlives each single test, so paths taken from it stay usable for the
    // whole run.
    CTestRoot m_oRoot;
};

// QTEST_MAIN supplies main() with the application object that widgets need. The class is declared
// in a .cpp, so moc's output is included below it.
QTEST_MAIN(TestWidgetKitWidgets)
#include "tst_widgetkit_widgets.moc"
