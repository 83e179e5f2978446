/*
 * Checks the CSV, image, PDF, PostScript and clipboard exports of a MainWindow that shows a small
 * recording. The fixture writes four recording files into a fresh folder, installs fake dialogs
 * and shows the window. A test opens one of the files, queues the target name the fake file dialog
 * is to answer with and starts the export. It then looks at the questions asked, the messages
 * raised and the bytes written. Without a queued name the dialog counts as cancelled.
 */
#include "mainwindow.h"
#include "trendplot.h"
#include "viewertestsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

using namespace NViewerTest;

namespace {

// The ASCII85 text of a PostScript image back to bytes.
QByteArray fromAscii85(const QByteArray& a_oText)
{
    // Five characters from '!' to 'u' are the base-85 digits of one 32-bit word, highest first.
    // "87cUR" has the digits 23, 22, 66, 52 and 49, which make 1214606444 or 0x48656C6C, the bytes
    // of "Hell".
    QByteArray oOut;
    quint32 u32Word = 0;
    int iCount = 0;
    for (char c : a_oText) {
        // 'z' is the short form of a word of zeros and is valid only between groups, hence the
        // test of iCount.
        if (c == 'z' && iCount == 0) {
            oOut.append(4, '\0');
            continue;
        }
        // Skips line breaks and other characters that are no digits, without disturbing a group
        // already begun.
        if (c < '!' || c > 'u') {
            continue;
        }
        u32Word = u32Word * 85 + quint32(c - '!');
        if (++iCount == 5) {
            for (int i = 3; i >= 0; --i) {
                oOut.append(char((u32Word >> (8 * i)) & 0xff));
            }
            u32Word = 0;
            iCount = 0;
        }
    }
    if (iCount > 0) {
        // A last group of n characters carries n - 1 bytes. The count is taken before the padding
        // loop changes iCount.
        const int iBytes = iCount - 1;
        for (; iCount < 5; ++iCount) {
            // Pads with the highest digit, so the bytes cut off below cannot pull the kept ones
            // down. "5l" has the digits 20 and 75, pads to 1090685999, and its top byte is 0x41,
            // the letter A.
            u32Word = u32Word * 85 + 84;
        }
        for (int i = 3; i >= 4 - iBytes; --i) {
            oOut.append(char((u32Word >> (8 * i)) & 0xff));
        }
    }
    return oOut;
}

}  // namespace

class TestViewerExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void csvColumnsOfEachKind_data();
    void csvColumnsOfEachKind();
    void csvFailureIsReported();
    void csvCancelWritesNothing();
    void plotDocuments_data();
    void plotDocuments();
    void plotRefusesUnofferedFormats_data();
    void plotRefusesUnofferedFormats();
    void plotWriteFailureIsReported();
    void clipboardHoldsThePlot();

private:
    bool open(const QString& a_oFileName);

    // These three are built anew for each test and data row. The window uses the other two, so it
    // is created last and released first.
    std::unique_ptr<CRecording> m_poRec;
    std::unique_ptr<CFakeDialogs> m_poDialogs;
    std::unique_ptr<MainWindow> m_poWindow;
};

void TestViewerExports::initTestCase()
{
    // The expected texts hold g_i64START as 14:07:09, which is its time in UTC.
    useUtc();
}

void TestViewerExports::init()
{
    m_poRec.reset(new CRecording);
    // The cylinder names given here come back as the column titles "A1" and "B1" in the firing
    // angle export.
    QVERIFY(m_poRec->write("configuration.qlx3", header(g_i64START, 0, 5, 2, "CylinderNames=A1,B1\n")));
    QVERIFY(m_poRec->write("speed.qlx3", speedLine(0, 1500) + speedLine(1000, 1510)));
    QVERIFY(m_poRec->write("global_timing.qlx3", line(0, 12.5)));
    // Cylinder 0 gets one sample and cylinder 1 gets two, so the exported column pairs differ in
    // length.
    QVERIFY(m_poRec->write("firing_angles.qlx3", line(0, 20.0, 0) + line(0, 21.0, 1) + line(500, 22.0, 1)));
    m_poDialogs.reset(new CFakeDialogs);
    m_poWindow.reset(new MainWindow);
    m_poWindow->resize(900, 600);
    m_poWindow->show();
    // Clipboard sizes are compared with the plot's size, so the window has to be laid out and on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_poWindow.get()));
}

void TestViewerExports::cleanup()
{
    m_poWindow.reset();
    m_poDialogs.reset();
    m_poRec.reset();
}

// Hands the result on, so the calling test can stop at its own line when the recording does not
// open.
bool TestViewerExports::open(const QString& a_oFileName)
{
    return openRecording(*m_poWindow, m_poRec->file(a_oFileName));
}

void TestViewerExports::csvColumnsOfEachKind_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("timestampList");
    QTest::addColumn<QStringList>("expected");
    const QString oT0 = QStringLiteral("2024-03-05 14:07:09");
    QTest::newRow("speed, pairs") << "speed.qlx3" << false
                                  << QStringList({ "Date Time;\"Speed (RPM)\"", oT0 + ".000;1500.00",
                                                   "2024-03-05 14:07:10.000;1510.00" });
    QTest::newRow("global timing, pairs") << "global_timing.qlx3" << false
                                          << QStringList({ QString::fromUtf8("Date Time;\"Global Timing [°]\""),
                                                           oT0 + ".000;12.50" });
    // A1 has no second sample, so its two cells in the last line are a blank and nothing (" ;;")
    // while B1 goes on at .500.
    QTest::newRow("firing angles without timing column")
        << "firing_angles.qlx3" << false
        << QStringList({ "Date Time;\"A1\";Date Time;\"B1\"", oT0 + ".000;20.00;" + oT0 + ".000;21.00",
                         " ;;" + oT0 + ".500;22.00" });
    // This layout has no title line and gives one line per sample: the time, the cylinder's index
    // and the value.
    QTest::newRow("firing angles, timestamp list")
        << "firing_angles.qlx3" << true
        << QStringList({ oT0 + ".000;0;20.00", oT0 + ".000;1;21.00", oT0 + ".500;1;22.00" });
}

void TestViewerExports::csvColumnsOfEachKind()
{
    QFETCH(QString, fileName);
    QFETCH(bool, timestampList);
    QFETCH(QStringList, expected);
    QVERIFY(open(fileName));
    const QString oTarget = m_poRec->file(QStringLiteral("export.csv"));
    m_poDialogs->m_oFileAnswers << oTarget;
    m_poDialogs->m_bTimestampList = timestampList;
    m_poWindow->findChild<QAction*>(QStringLiteral("actionExportCsv"))->trigger();
    // The fake notes the question as kind, suggested path and preselected layout. For speed.qlx3
    // the path ends in speed.csv next to the recording, and the layout is "pairs" even in the row
    // that then picks the timestamp list.
    QCOMPARE(m_poDialogs->m_oAsked.last(),
             QStringLiteral("csv|") + m_poRec->folder() + QDir::separator() + QFileInfo(fileName).baseName()
                 + QStringLiteral(".csv|pairs"));
    QVERIFY(m_poDialogs->m_oMessages.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
    QFile oFile(oTarget);
    QVERIFY(oFile.open(QIODevice::ReadOnly));
    QStringList oLines = QString::fromLocal8Bit(oFile.readAll()).split(QLatin1Char('\n'));
    // The text ends in a line break, so the split leaves one empty last piece; a missing final
    // break would show here.
    QCOMPARE(oLines.takeLast(), QString());
    // The system locale of the test machine decides number grouping and the millisecond separator.
    for (QString& oExpected : expected) {
        // Replaced as a whole number because of the grouping: a US English system writes 1,500.00.
        oExpected.replace(QLatin1String("1500.00"), QLocale::system().toString(1500.0, 'f', 2));
        oExpected.replace(QLatin1String("1510.00"), QLocale::system().toString(1510.0, 'f', 2));
        oExpected.replace(QRegularExpression(QStringLiteral("(\\d\\d)\\.(\\d\\d)(?=;)")),
                          QStringLiteral("\\1") + QLocale::system().decimalPoint() + QStringLiteral("\\2"));
        // Three digits after the point tell a time from a value: ":09.000;" becomes ":09,000;"
        // where the system uses a decimal comma.
        oExpected.replace(QRegularExpression(QStringLiteral(":(\\d\\d)\\.(\\d\\d\\d);")),
                          QStringLiteral(":\\1") + QLocale::system().decimalPoint() + QStringLiteral("\\2;"));
    }
    QCOMPARE(oLines, expected);

    // The layout is not remembered: the next export preselects the pairs again.
    m_poWindow->ExportCsv();
    QVERIFY(m_poDialogs->m_oAsked.last().endsWith(QLatin1String("|pairs")));
}

void TestViewerExports::csvFailureIsReported()
{
    QVERIFY(open(QStringLiteral("speed.qlx3")));
    // The folder does not exist, so the file cannot be created.
    const QString oTarget = m_poRec->file(QStringLiteral("no/such/folder/export.csv"));
    m_poDialogs->m_oFileAnswers << oTarget;
    m_poWindow->ExportCsv();
    QCOMPARE(m_poDialogs->m_oMessages.size(), 1);
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oTitle, QStringLiteral("CSV export failed"));
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oText,
             QStringLiteral("Unable to write data to file '%1' !\n").arg(oTarget));
    // The wait cursor has to be taken back on the failure path as well, and the plot stays open.
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(m_poWindow->plot());
}

void TestViewerExports::csvCancelWritesNothing()
{
    QVERIFY(open(QStringLiteral("speed.qlx3")));
    // No answer is queued for either export, so both file dialogs come back cancelled.
    m_poWindow->ExportCsv();
    m_poWindow->ExportPlot();
    QVERIFY(m_poDialogs->m_oMessages.isEmpty());
    // These are the four files init() wrote, and nothing has been added to them.
    QCOMPARE(QDir(m_poRec->folder()).entryList(QDir::Files).size(), 4);
}

void TestViewerExports::plotDocuments_data()
{
    // The first bytes identify the format actually written, whatever the file is called. The byte
    // arrays are built from C strings, so a signature listed here must not contain a null byte.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "plot.png" << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("jpg") << "plot.jpg" << QByteArray("\xff\xd8\xff");
    QTest::newRow("bmp") << "plot.bmp" << QByteArray("BM");
    QTest::newRow("pdf") << "plot.pdf" << QByteArray("%PDF-");
    QTest::newRow("ps") << "plot.ps" << QByteArray("%!PS-Adobe-3.0\n");
}

void TestViewerExports::plotDocuments()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QVERIFY(open(QStringLiteral("firing_angles.qlx3")));
    const QString oTarget = m_poRec->file(name);
    m_poDialogs->m_oFileAnswers << oTarget;
    m_poWindow->findChild<QAction*>(QStringLiteral("actionExportPlot"))->trigger();
    QVERIFY2(m_poDialogs->m_oMessages.isEmpty(),
             qPrintable(m_poDialogs->m_oMessages.value(0).m_oText));
    // The question is noted as title, suggested path and filter list, joined by '|'. The
    // suggestion is a .png name whichever format the row then answers with.
    const QStringList oAsked = m_poDialogs->m_oAsked.last().split(QLatin1Char('|'));
    QCOMPARE(oAsked.at(0), QStringLiteral("Export File Name"));
    QCOMPARE(oAsked.at(1), m_poRec->folder() + QDir::separator() + QStringLiteral("firing_angles.png"));
    const QStringList oFilters = oAsked.at(2).split(QStringLiteral(";;"));
    QCOMPARE(oFilters.size(), 3);
    QVERIFY(oFilters.at(0).startsWith(QLatin1String("Images (*.")));
    QVERIFY(oFilters.at(0).contains(QLatin1String(" *.png")));
    QCOMPARE(oFilters.at(1), QStringLiteral("Postscript Documents (*.ps)"));
    QCOMPARE(oFilters.at(2), QStringLiteral("PDF Documents (*.pdf)"));

    QFile oFile(oTarget);
    QVERIFY(oFile.open(QIODevice::ReadOnly));
    const QByteArray oBytes = oFile.readAll();
    QVERIFY(oBytes.startsWith(magic));
    // A file holding little more than a header would pass the signature check, but not this one.
    QVERIFY(oBytes.size() > 5000);
    if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".bmp"))) {
        // 300 x 200 mm at 170 dpi
        const QImage oImage(oTarget);
        // 300 / 25.4 * 170 is 2007.9 and 200 / 25.4 * 170 is 1338.6, rounded to 2008 x 1339. The
        // resolution is 170 / 0.0254, rounded to 6693 dots per metre.
        QCOMPARE(oImage.size(), QSize(2008, 1339));
        QCOMPARE(oImage.dotsPerMeterX(), 6693);
    } else if (name.endsWith(QLatin1String(".pdf"))) {
        QVERIFY(oBytes.trimmed().endsWith("%%EOF"));
        // 300 mm are 850.39 points; both the fraction and the next whole number are accepted.
        QVERIFY(oBytes.contains("/MediaBox [0 0 850.") || oBytes.contains("/MediaBox [0 0 851"));
    } else if (name.endsWith(QLatin1String(".ps"))) {
        QVERIFY(oBytes.endsWith("%%EOF\n"));
        // 850.39 x 566.93 points, rounded to the nearest whole numbers.
        QVERIFY(oBytes.contains("%%BoundingBox: 0 0 850 567\n"));
        QVERIFY(oBytes.contains("/Width 2008 /Height 1339"));
        QVERIFY(oBytes.contains("~>\ngrestore\nshowpage\n"));
        // The image data decode to exactly one RGB picture of that size, and it is not blank.
        const int iBegin = oBytes.indexOf(">> image\n") + 9;
        const int iEnd = oBytes.indexOf("~>", iBegin);
        QVERIFY(iBegin > 9 && iEnd > iBegin);
        QByteArray oZlib = fromAscii85(oBytes.mid(iBegin, iEnd - iBegin));
        const quint32 u32Size = 2008u * 1339u * 3u;
        // qUncompress() wants the unpacked size as four bytes, highest first, ahead of the zlib
        // stream, and the document holds the bare stream. Prepending starts with the lowest byte
        // so that the highest ends up in front. The size is 2008 * 1339 * 3 = 8066136.
        oZlib.prepend(char(u32Size & 0xff)).prepend(char((u32Size >> 8) & 0xff));
        oZlib.prepend(char((u32Size >> 16) & 0xff)).prepend(char((u32Size >> 24) & 0xff));
        const QByteArray oPixels = qUncompress(oZlib);
        QCOMPARE(quint32(oPixels.size()), u32Size);
        // An all-white picture would consist of 0xff bytes alone.
        QVERIFY(oPixels.count(char(0xff)) < oPixels.size());
    }
}

void TestViewerExports::plotRefusesUnofferedFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    // The suffix is compared with its case, so "PNG" is refused although "png" is offered.
    QTest::newRow("upper-case suffix") << "plot.PNG" << "PNG";
    QTest::newRow("no suffix") << "plot" << "";
    QTest::newRow("unknown suffix") << "plot.docx" << "docx";
}

void TestViewerExports::plotRefusesUnofferedFormats()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QVERIFY(open(QStringLiteral("speed.qlx3")));
    m_poDialogs->m_oFileAnswers << m_poRec->file(name);
    m_poWindow->ExportPlot();
    QCOMPARE(m_poDialogs->m_oMessages.size(), 1);
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oTitle, QStringLiteral("Unsupported image format"));
    QStringList oFormats;
    // The list comes from the running Qt, so the expected text follows the image plugins
    // installed, with the two document formats after them.
    for (const QByteArray& oFormat : QImageWriter::supportedImageFormats()) {
        oFormats << QString::fromLatin1(oFormat);
    }
    oFormats << QStringLiteral("ps") << QStringLiteral("pdf");
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oText,
             QStringLiteral("The selected file format \"%1\" is not supported!\nPlease use one of the following file "
                            "extensions:\n%2")
                 .arg(suffix, oFormats.join(QLatin1Char(' '))));
    QVERIFY(!QFile::exists(m_poRec->file(name)));
    QVERIFY(m_poWindow->plot());
}

void TestViewerExports::plotWriteFailureIsReported()
{
    QVERIFY(open(QStringLiteral("speed.qlx3")));
    // One name each for the image, PDF and PostScript output, so every one of these paths has to
    // report its own failure.
    for (const char* pcName : { "missing/plot.png", "missing/plot.pdf", "missing/plot.ps" }) {
        m_poDialogs->m_oFileAnswers << m_poRec->file(QLatin1String(pcName));
        m_poWindow->ExportPlot();
    }
    QCOMPARE(m_poDialogs->m_oMessages.size(), 3);
    QCOMPARE(m_poDialogs->m_oMessages.last().m_oTitle, QStringLiteral("Export failed"));
    QVERIFY(m_poDialogs->m_oMessages.last().m_oText.contains(m_poRec->file(QStringLiteral("missing/plot.ps"))));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestViewerExports::clipboardHoldsThePlot()
{
    QVERIFY(open(QStringLiteral("speed.qlx3")));
    // Emptied first, so a picture left from elsewhere cannot pass the size check.
    QApplication::clipboard()->clear();
    m_poWindow->findChild<QAction*>(QStringLiteral("actionCopy"))->trigger();
    const QSize oSize = m_poWindow->plot()->size();
    QImage oImage = QApplication::clipboard()->image();
    // The copy has the size of the plot on screen, not the fixed 2008 x 1339 of the exported
    // images.
    QCOMPARE(oImage.size(), oSize);
    // Not blank: the curve and the scales are drawn.
    QVERIFY(oImage.convertToFormat(QImage::Format_Indexed8).colorCount() > 2);

    m_poWindow->resize(1000, 700);
    QCoreApplication::processEvents();
    // Makes sure the size really changed; otherwise the picture of the old size would satisfy the
    // last comparison.
    QVERIFY(m_poWindow->plot()->size() != oSize);
    QApplication::clipboard()->clear();
    // The shortcut works although the action is on the tool bar only.
    m_poWindow->activateWindow();
    QTest::keyClick(m_poWindow.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->image().size(), m_poWindow->plot()->size());
}

QTEST_MAIN(TestViewerExports)
#include "tst_viewerexports.moc"
