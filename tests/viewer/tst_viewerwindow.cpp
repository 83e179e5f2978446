/*
 * Tests the viewer's main window end to end: recordings are written to disk, opened by command
 * line, dialog, drop or a direct call, and the resulting plot, actions, signals and messages are
 * compared with what is expected. Slots ending in _data supply the rows that the slot of the same
 * name fetches by column name. Reading goes on after an open call returns, so tests wait for the
 * read to end before they look at the plot, except where they check the state in between. A fake
 * dialog object collects messages and answers file questions, so nothing blocks on a user. The
 * later tests look at geometry, scales and axis labels, and need the window shown and its events
 * processed first.
 */
#include "configurationreader.h"
#include "gallerycheck.h"
#include "mainwindow.h"
#include "trendplot.h"
#include "viewertestsupport.h"

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <memory>

#include <sys/stat.h>

using namespace NViewerTest;

namespace {

// The names belong to outputs 0, 1 and 2 in this order. Rows that use this text therefore give
// three outputs in the header.
const QByteArray g_oRYX_NAMES = "CylinderNames=A1,B1,A2\n";

// A firing-angles style recording of three outputs.
QByteArray threeOutputs(double a_f64Base)
{
    QByteArray oData;
    for (int i = 0; i < 5; ++i) {
        // Output c lags c ms behind output 0, so the times rise through the whole file. With a
        // base of 20 the last line has i = 4 and c = 2, which gives offset 4002 and value 20 + 2 +
        // 2.0 = 24.0.
        for (int c = 0; c < 3; ++c) {
            oData += line(i * 1000 + c, a_f64Base + c + i * 0.5, c);
        }
    }
    return oData;
}

QByteArray speedData()
{
    // The hexadecimal offsets are 1000 and 2000 ms. The values stay within 1490 to 1510, which the
    // scale test for infinite values relies on.
    return speedLine(0, 1500) + speedLine(0x3e8, 1510) + speedLine(0x7d0, 1490);
}

// A temperature recording of four channels, 101 samples each over a_i64Span ms.
bool writeTemperatures(CRecording& a_roRec, qint64 a_i64Span)
{
    // Index 100 is included, so the last sample of channel 0 lies exactly at the full span.
    QByteArray oData;
    for (int i = 0; i <= 100; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Multiplying before dividing keeps the integer times exact to the millisecond: a span
            // of 600000 gives steps of 6000 ms. Channel c moves between 400 + 10c and 406 + 10c,
            // so all values lie within 400 and 436.
            oData += line(a_i64Span * i / 100 + c, 400 + 10 * c + i % 7, c);
        }
    }
    // The data file is written only if the configuration was, and callers get one result for both.
    return a_roRec.write("configuration.qlx3",
                         header(g_i64START, 5, 32, 4, "CylinderNames=Exhaust A1,Exhaust B1,Oil sump,Coolant out\n"))
           && a_roRec.write("temperatures.qlx3", oData);
}

}  // namespace

using TFiles = QList<QPair<QString, QByteArray>>;

// QtTest runs the private slots as tests in the order declared here and pairs each with its _data
// slot by name. The helpers in the plain private section are not slots, so they are not taken for
// tests.
class TestViewerWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, before the first test and not once per data row.
    void initTestCase();

    void windowLayout();
    void plotsEveryKind_data();
    void plotsEveryKind();
    void commandLineChecks_data();
    void commandLineChecks();
    void helpOpensNoWindow();
    void openDialogRemembersFolder();
    void dropAcceptsOneRecordingFile_data();
    void dropAcceptsOneRecordingFile();
    void failuresShowMessageAndLeaveWindowEmpty_data();
    void failuresShowMessageAndLeaveWindowEmpty();
    void secondOpenClosesFirst();
    void plotShowsWithItsCurves();
    void timesOutOfOrderSpanAllSamples();
    void eventsWhileReading_data();
    void eventsWhileReading();
    void infiniteValuesLeaveScaleAlone();
    void unknownDeviceKindStillPlots();
    void gallery();
    void windowFitsTheScreen();
    void timeLabelsNeverOverlap_data();
    void timeLabelsNeverOverlap();
    void timeLabelsFollowASizeGivenWhileHidden();

private:
    static QStringList curveTitles(TrendPlot* a_poPlot);
    static bool followersEnabled(MainWindow& a_roWindow, bool a_bEnabled);
    QString openArg(MainWindow& a_roWindow, const QString& a_oPath);
};

void TestViewerWindow::initTestCase()
{
    // Both settings hold for the whole process and have to be in place before a window or an axis
    // label is made, so that texts do not depend on the time zone or language of the machine.
    useUtc();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QStringList TestViewerWindow::curveTitles(TrendPlot* a_poPlot)
{
    QStringList oTitles;
    // The plot hands out its items in ascending z order, so comparing the titles as a list also
    // checks the order in which the curves are stacked.
    for (QwtPlotItem* poItem : a_poPlot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        oTitles << poItem->title().text();
    }
    return oTitles;
}

bool TestViewerWindow::followersEnabled(MainWindow& a_roWindow, bool a_bEnabled)
{
    // These five actions follow the open file. A missing action counts as a mismatch for either
    // wanted state, so a false result for "enabled" does not prove that they are all disabled.
    for (const char* pcName : { "actionClose", "actionExportCsv", "actionExportPlot", "actionCopy", "actionTips" }) {
        QAction* poAction = a_roWindow.findChild<QAction*>(QLatin1String(pcName));
        if (!poAction || poAction->isEnabled() != a_bEnabled) {
            return false;
        }
    }
    // These four must stay enabled with and without a file, so they are checked against true
    // whatever state the caller asks for.
    for (const char* pcName : { "actionOpen", "actionQuit", "actionLanguage", "actionAbout" }) {
        if (!a_roWindow.findChild<QAction*>(QLatin1String(pcName))->isEnabled()) {
            return false;
        }
    }
    return true;
}

QString TestViewerWindow::openArg(MainWindow& a_roWindow, const QString& a_oPath)
{
    // The arguments are kept in named byte arrays because argv needs writable, null-terminated
    // strings that live until the call returns.
    QByteArray oProgram = "Sorvalist";
    QByteArray oArg = a_oPath.toUtf8();
    char* apcArgv[] = { oProgram.data(), oArg.data(), nullptr };
    a_roWindow.OpenFromCommandLine(2, apcArgv);
    // The outcome of the wait is not passed on. A read that fails or runs out of time shows in the
    // path returned, which callers compare with the one they asked for.
    waitForRead(a_roWindow);
    return a_roWindow.openPath();
}

void TestViewerWindow::windowLayout()
{
    MainWindow oWindow;
    QCOMPARE(oWindow.windowTitle(), QStringLiteral("Veldantik Sorvalist"));
    QCOMPARE(oWindow.size(), QSize(800, 600));
    QVERIFY(oWindow.acceptDrops());
    QVERIFY(oWindow.findChild<QMenuBar*>(QStringLiteral("menuBar")));
    QVERIFY(oWindow.findChild<QWidget*>(QStringLiteral("statusBar")));
    QCOMPARE(oWindow.centralWidget()->objectName(), QStringLiteral("centralWidget"));
    // No file is open yet, so the five following actions have to start disabled.
    QVERIFY(followersEnabled(oWindow, false));

    // Each menu is flattened into one string, its title, a colon and its entries with "-" for a
    // separator. A single comparison then covers texts, mnemonics, order and grouping.
    QStringList oMenus;
    for (QAction* poMenu : oWindow.menuBar()->actions()) {
        QStringList oEntries;
        for (QAction* poAction : poMenu->menu()->actions()) {
            oEntries << (poAction->isSeparator() ? QStringLiteral("-") : poAction->text());
        }
        oMenus << poMenu->text() + QLatin1Char(':') + oEntries.join(QLatin1Char(','));
    }
    QCOMPARE(oMenus, QStringList({ "&File:&Open,&Close,-,&Export to CSV,Export &Plot,-,&Quit",
                                   "&Help:&Set Language,&Tips and Tricks,-,&About" }));
    // The tool bar is compared by object name, which stays the same when the visible text is
    // translated.
    QStringList oTools;
    for (QAction* poAction : oWindow.findChild<QToolBar*>(QStringLiteral("mainToolBar"))->actions()) {
        oTools << poAction->objectName();
    }
    QCOMPARE(oTools, QStringList({ "actionOpen", "actionClose", "actionExportCsv", "actionExportPlot", "actionCopy",
                                   "actionTips" }));
    QAction* poCopy = oWindow.findChild<QAction*>(QStringLiteral("actionCopy"));
    QCOMPARE(poCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(poCopy->statusTip(), QStringLiteral("Copy plot to clipboard (Ctrl+C)"));
    QCOMPARE(oWindow.findChild<QAction*>(QStringLiteral("actionOpen"))->shortcut(), QKeySequence("Ctrl+O"));
    QVERIFY(!oWindow.findChild<QAction*>(QStringLiteral("actionOpen"))->icon().isNull());
    QVERIFY(!oWindow.findChild<QAction*>(QStringLiteral("actionTips"))->icon().isNull());
}

void TestViewerWindow::plotsEveryKind_data()
{
    // Column types must match exactly what the test fetches. "files" holds the data files to
    // write, with the configuration kept apart in "config", and "fileName" is the one to open.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<TFiles>("files");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QStringList>("curves");

    // The degree sign is outside ASCII, so the text is decoded from UTF-8 explicitly.
    const QString oAngle = QString::fromUtf8("Relative Angle [°CRANK]");
    QTest::newRow("speed") << "speed.qlx3" << header(g_i64START, 0, 5, 3, g_oRYX_NAMES)
                           << TFiles({ { "speed.qlx3", speedData() } }) << "Speed Recording" << "RPM"
                           << QStringList({ "Speed" });
    QTest::newRow("global timing") << "global_timing.qlx3" << header(g_i64START, 0, 5, 3, g_oRYX_NAMES)
                                   << TFiles({ { "global_timing.qlx3", line(0, 12.5) + line(300000, 13.0) } })
                                   << "Global Timing Recording" << oAngle << QStringList({ "Global Timing" });
    QTest::newRow("analog output") << "analog_output.qlx3" << header(g_i64START, 2, 9, 16)
                                   << TFiles({ { "analog_output.qlx3", line(0, 0.0) + line(300000, 47.99) } })
                                   << "Analog Output Recording" << "Analog Output [%]"
                                   << QStringList({ "Analog Output" });
    // A global timing file beside the firing angles is drawn along with them and comes first in
    // the list, although the user opens only the firing angles. The next row leaves it out and
    // expects the outputs alone.
    QTest::newRow("firing angles with global timing")
        << "firing_angles.qlx3" << header(g_i64START, 0, 5, 3, g_oRYX_NAMES)
        << TFiles({ { "firing_angles.qlx3", threeOutputs(20) }, { "global_timing.qlx3", line(0, 12.5) } })
        << "Firing Angles Recording" << oAngle << QStringList({ "Global Timing", "A1", "B1", "A2" });
    QTest::newRow("firing angles alone") << "firing_angles.qlx3" << header(g_i64START, 0, 5, 3, g_oRYX_NAMES)
                                         << TFiles({ { "firing_angles.qlx3", threeOutputs(20) } })
                                         << "Firing Angles Recording" << oAngle << QStringList({ "A1", "B1", "A2" });
    // Three outputs but one name: outputs without a name are titled by their index, so the curves
    // are A1, # 1 and # 2.
    QTest::newRow("secondary voltages, fewer names")
        << "secondary_voltages.qlx3" << header(g_i64START, 8, 5, 3, "CylinderNames=A1\n")
        << TFiles({ { "secondary_voltages.qlx3", threeOutputs(10) } }) << "Secondary Voltages Recording"
        << "Voltage [kV]" << QStringList({ "A1", "# 1", "# 2" });
    // Without any names in the header all three curves fall back to their index.
    QTest::newRow("knocking intensity") << "knocking_intensity.qlx3" << header(g_i64START, 11, 9, 3)
                                        << TFiles({ { "knocking_intensity.qlx3", threeOutputs(50) } })
                                        << "Knocking Intensity Recording" << "Knocking Intensity [%]"
                                        << QStringList({ "# 0", "# 1", "# 2" });
    // The extra line for channel 1 has no number as its value. The file must still open without a
    // message and show its three curves.
    QTest::newRow("temperatures in Fahrenheit")
        << "temperatures.qlx3"
        << header(g_i64START, 5, 32, 3, "CylinderNames=T1,T2,T3\nGroups=0,1;2\nAdditions=FAHRENHEIT\n")
        << TFiles({ { "temperatures.qlx3", threeOutputs(70) + line(9000, std::nan(""), 1) } })
        << "Temperatures Recording" << QString::fromUtf8("Temperature [°F]") << QStringList({ "T1", "T2", "T3" });
    QTest::newRow("temperatures in Celsius")
        << "temperatures.qlx3" << header(g_i64START, 6, 32, 3, "CylinderNames=T1,T2,T3\nGroups=\nAdditions=CELSIUS\n")
        << TFiles({ { "temperatures.qlx3", threeOutputs(70) } }) << "Temperatures Recording"
        << QString::fromUtf8("Temperature [°C]") << QStringList({ "T1", "T2", "T3" });
}

void TestViewerWindow::plotsEveryKind()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, config);
    QFETCH(TFiles, files);
    CRecording oRec;
    // The configuration has to lie beside the data file before the open, as the window reads it
    // first.
    QVERIFY(oRec.write("configuration.qlx3", config));
    for (const auto& oFile : files) {
        QVERIFY(oRec.write(oFile.first, oFile.second));
    }
    // Declared before the window, the fake dialogs are destroyed after it and are there for
    // whatever the window reports until its end.
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    // The spy is attached before the open so that it counts from the very first signal. Opening
    // onto an empty window must give exactly one, carrying true.
    QSignalSpy oSpy(&oWindow, &MainWindow::FileOpenedOrClosed);
    QCOMPARE(openArg(oWindow, oRec.file(fileName)), oRec.file(fileName));
    QVERIFY(oDialogs.m_oMessages.isEmpty());
    QCOMPARE(oSpy.size(), 1);
    QCOMPARE(oSpy.first().first().toBool(), true);
    QVERIFY(followersEnabled(oWindow, true));
    TrendPlot* poPlot = oWindow.plot();
    QVERIFY(poPlot);
    // The plot takes the place of the central widget instead of being put inside it.
    QCOMPARE(oWindow.centralWidget(), poPlot);
    QTEST(poPlot->title().text(), "title");
    QTEST(poPlot->axisTitle(QwtPlot::yLeft).text(), "axis");
    QTEST(curveTitles(poPlot), "curves");
    // Curve points are absolute times: the header's start plus the line's offset.
    auto* poFirst = static_cast<QwtPlotCurve*>(poPlot->itemList(QwtPlotItem::Rtti_PlotCurve).first());
    // In every row the first curve begins with a line at offset 0, so its first point has to equal
    // the start time itself.
    QCOMPARE(poFirst->sample(0).x(), double(g_i64START));

    // Closing adds one more signal, carrying false, and takes the window back to its state before
    // the open: no plot, a null path and the following actions disabled.
    oWindow.CloseFile();
    QCOMPARE(oSpy.size(), 2);
    QCOMPARE(oSpy.last().first().toBool(), false);
    QVERIFY(!oWindow.plot());
    QVERIFY(oWindow.openPath().isNull());
    QVERIFY(followersEnabled(oWindow, false));
}

void TestViewerWindow::commandLineChecks_data()
{
    // "argc" counts the program name too, as in main: 1 means no file, 2 one file and 3 two files.
    QTest::addColumn<int>("argc");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");  // what the user is told; %F is the argument
    QTest::newRow("one recording file") << 2 << "speed.qlx3" << true << QString();
    // Starting without a file is normal use, so the window stays empty and no message appears.
    QTest::newRow("no argument") << 1 << "speed.qlx3" << false << QString();
    // Anything given that does not open says why.
    QTest::newRow("two arguments") << 3 << "speed.qlx3" << false
                                   << "Reading file failed|The viewer opens one data file at a time; 2 were given.";
    // Expected messages are written as "title|text", the form in which the test joins what the
    // fake dialogs recorded.
    const QString oNoData = QStringLiteral("Reading file failed|Unable to read data from file %F!\n");
    QTest::newRow("upper-case suffix") << 2 << "SPEED.QLX3" << false
                                       << oNoData + "It is no data file of a recording (*.qlx3).";
    QTest::newRow("missing file") << 2 << "global_timing.qlx3" << false << oNoData + "The file does not exist.";
    // Folders and FIFOs give the same reason, because the check is for a regular file and not for
    // one particular other kind.
    const QString oNotRegular = oNoData + "It is not a regular file.";
    QTest::newRow("folder") << 2 << "folder.qlx3" << false << oNotRegular;
    QTest::newRow("recording folder") << 2 << "" << false << oNotRegular;
    QTest::newRow("FIFO") << 2 << "knocking_intensity.qlx3" << false << oNotRegular;
    // The argument is passed as UTF-8 bytes, so this row checks that a path beyond ASCII survives
    // the way from argv to the file.
    QTest::newRow("non-ASCII folder name") << 2 << QString::fromUtf8("Messung ä/speed.qlx3") << true << QString();
}

void TestViewerWindow::commandLineChecks()
{
    QFETCH(int, argc);
    QFETCH(QString, name);
    CRecording oRec;
    // Both folders have to exist before the loop below writes into the first and the row "folder"
    // opens the second.
    QVERIFY(QDir(oRec.folder()).mkpath(QString::fromUtf8("Messung ä")));
    QVERIFY(QDir(oRec.folder()).mkpath(QStringLiteral("folder.qlx3")));
    // Nobody writes to this FIFO, so opening it for reading in the ordinary way would block. The
    // row passes only if the viewer looks at the kind of file first.
    QCOMPARE(::mkfifo(QFile::encodeName(oRec.file("knocking_intensity.qlx3")).constData(), 0600), 0);
    // Both folders get the same complete recording, so a row that fails to open does so because of
    // its argument and not because something beside it is missing. The upper-case copy exists for
    // the same reason: its suffix alone is refused.
    for (const QString& oFolder : { QString(), QString::fromUtf8("Messung ä/") }) {
        QVERIFY(oRec.write(oFolder + "configuration.qlx3", header(g_i64START, 0, 5, 3)));
        QVERIFY(oRec.write(oFolder + "speed.qlx3", speedData()));
        QVERIFY(oRec.write(oFolder + "SPEED.QLX3", speedData()));
    }
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QByteArray oProgram = "Sorvalist";
    QByteArray oArg = oRec.file(name).toUtf8();
    QByteArray oSecond = oRec.file("speed.qlx3").toUtf8();
    // The array holds both files for all rows, and argc alone decides how many of them the window
    // sees.
    char* apcArgv[] = { oProgram.data(), oArg.data(), oSecond.data(), nullptr };
    oWindow.OpenFromCommandLine(argc, apcArgv);
    // This must also hold where no read was started, as in the rows that are refused at once.
    QVERIFY(waitForRead(oWindow));
    QTEST(bool(oWindow.plot()), "opens");
    // The whole list is compared, so a second message or one too many is a failure as well as a
    // wrong text.
    QStringList oMessages;
    for (const CFakeDialogs::TMessage& roMessage : oDialogs.m_oMessages) {
        oMessages << roMessage.m_oTitle + QLatin1Char('|') + roMessage.m_oText;
    }
    QFETCH(QString, message);
    // An empty expectation stands for no message at all, not for a message with empty text.
    QCOMPARE(oMessages, message.isEmpty() ? QStringList() : QStringList(message.replace("%F", oRec.file(name))));
}

// Asked for help the program answers on its output and ends; it neither opens a window nor takes "--help" for a file.
void TestViewerWindow::helpOpensNoWindow()
{
    // Each spelling gets a process of its own, since answering ends the program.
    for (const char* pcAsk : { "--help", "-h" }) {
        QProcess oViewer;
        QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
        // The child process gets the offscreen platform in its own environment, so it can run on a
        // machine without a display.
        oEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oViewer.setProcessEnvironment(oEnvironment);
        oViewer.start(QStringLiteral(SORVALIST_PROGRAM), { QLatin1String(pcAsk) });
        // A viewer that took the option for something else and opened its window would stay in its
        // event loop. The limit of 60 seconds turns that into a failure that names the option.
        QVERIFY2(oViewer.waitForFinished(60000), pcAsk);
        // The exit code means something only after a normal exit, so the kind of exit is checked
        // first.
        QCOMPARE(oViewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oViewer.exitCode(), 0);
        QVERIFY(oViewer.readAllStandardOutput().startsWith("Usage: Sorvalist"));
    }
}

void TestViewerWindow::openDialogRemembersFolder()
{
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3)));
    QVERIFY(oRec.write("speed.qlx3", speedData()));
    // This recording has no configuration file, so opening its data file is bound to fail.
    CRecording oBroken(QStringLiteral("broken"));
    QVERIFY(oBroken.write("speed.qlx3", speedData()));

    CFakeDialogs oDialogs;
    MainWindow oWindow;
    // The fake dialogs note each question as "title|folder|filter", and this is the part that
    // stays the same.
    const QString oFilter = QStringLiteral("|Trends (*.qlx3)");
    // With no answer queued the file dialog counts as cancelled. It must have offered the home
    // folder, as nothing has been opened before.
    oWindow.onOpenFile();  // cancelled
    QCOMPARE(oDialogs.m_oAsked.last(), QStringLiteral("Open File|") + QDir::homePath() + oFilter);
    QVERIFY(!oWindow.plot());

    oDialogs.m_oFileAnswers << oRec.file("speed.qlx3");
    oWindow.onOpenFile();
    QVERIFY(waitForRead(oWindow));
    QVERIFY(oWindow.plot());
    QCOMPARE(oWindow.openPath(), oRec.file("speed.qlx3"));

    // The question for this open still names the first recording's folder. The folder moves on
    // only through the file chosen here, which the last check sees.
    oDialogs.m_oFileAnswers << oBroken.file("speed.qlx3");
    oWindow.onOpenFile();
    QVERIFY(waitForRead(oWindow));
    QCOMPARE(oDialogs.m_oAsked.last(), QStringLiteral("Open File|") + oRec.folder() + oFilter);
    QVERIFY(!oWindow.plot());
    QCOMPARE(oDialogs.m_oMessages.size(), 1);
    QCOMPARE(oDialogs.m_oMessages.first().m_oTitle, QStringLiteral("Missing configuration file"));

    oWindow.onOpenFile();  // the failed file's folder comes next
    QCOMPARE(oDialogs.m_oAsked.last(), QStringLiteral("Open File|") + oBroken.folder() + oFilter);
}

void TestViewerWindow::dropAcceptsOneRecordingFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one speed file") << QStringList({ "speed.qlx3" }) << true;
    // The first name alone would be accepted, so this row fails on the number of files.
    QTest::newRow("two files") << QStringList({ "speed.qlx3", "configuration.qlx3" }) << false;
    QTest::newRow("a folder") << QStringList({ "folder.qlx3" }) << false;
    QTest::newRow("other suffix") << QStringList({ "speed.txt" }) << false;
    QTest::newRow("missing file") << QStringList({ "temperatures.qlx3" }) << false;
    // An empty list makes the test offer the file name as plain text, which must not be taken for
    // a file.
    QTest::newRow("no urls") << QStringList() << false;
}

void TestViewerWindow::dropAcceptsOneRecordingFile()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3)));
    QVERIFY(oRec.write("speed.qlx3", speedData()));
    // The refused names exist on disk with good contents, apart from the one of the row "missing
    // file", so the refusal has to come from the suffix, the kind or the count.
    QVERIFY(oRec.write("speed.txt", speedData()));
    QVERIFY(QDir(oRec.folder()).mkpath(QStringLiteral("folder.qlx3")));

    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QMimeData oData;
    QList<QUrl> oUrls;
    for (const QString& oName : names) {
        oUrls << QUrl::fromLocalFile(oRec.file(oName));
    }
    if (oUrls.isEmpty()) {
        oData.setText(QStringLiteral("speed.qlx3"));
    } else {
        oData.setUrls(oUrls);
    }
    QDragEnterEvent oEnter(QPoint(10, 10), Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    // The event starts out ignored, so it can be accepted afterwards only if the window's own
    // handler accepted it.
    oEnter.ignore();
    QApplication::sendEvent(&oWindow, &oEnter);
    QCOMPARE(oEnter.isAccepted(), accepted);
    // Qt delivers a drop only where the drag was accepted before, so refused rows end without one.
    if (accepted) {
        QDropEvent oDrop(QPointF(10, 10), Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&oWindow, &oDrop);
        QVERIFY(waitForRead(oWindow));
        QVERIFY(oWindow.plot());
        QCOMPARE(oWindow.openPath(), oRec.file("speed.qlx3"));
        QCOMPARE(oWindow.plot()->title().text(), QStringLiteral("Speed Recording"));
    }
    // A refused drag is turned down silently, and an accepted one opens without a message.
    QVERIFY(oDialogs.m_oMessages.isEmpty());
}

void TestViewerWindow::failuresShowMessageAndLeaveWindowEmpty_data()
{
    // Besides real contents, "config" and "data" can hold the markers <huge>, <fifo> and <dir>.
    // The test turns these into a file of that kind instead of writing the text.
    QTest::addColumn<QByteArray>("config");  // empty: no configuration file
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // %F is the file's full path, %D the configuration's description

    // The icon column is an int, so the enum is converted here and in the comparison.
    const int iCritical = QMessageBox::Critical;
    const QByteArray oGood = header(g_i64START, 0, 5, 3);
    QTest::newRow("missing configuration")
        << QByteArray() << "speed.qlx3" << speedData() << iCritical << "Missing configuration file"
        << "Unable to read configuration from configuration.qlx3!\nThe configuration file configuration.qlx3 must be "
           "present in the same folder as the selected data file and it must be readable.";
    QTest::newRow("configuration too large")
        << QByteArray("<huge>") << "speed.qlx3" << speedData() << iCritical << "Configuration file too large"
        << "Unable to read configuration from configuration.qlx3!\nThe configuration file configuration.qlx3 is too "
           "large.";
    QTest::newRow("configuration is a FIFO")
        << QByteArray("<fifo>") << "speed.qlx3" << speedData() << iCritical << "Invalid configuration"
        << "Unable to read configuration from configuration.qlx3!\nThe configuration file configuration.qlx3 is not a "
           "regular file.";
    // Renaming the key removes DateTime and leaves all other lines as they are, so the missing
    // start time is the one cause of the failure.
    QTest::newRow("configuration without DateTime")
        << QByteArray(oGood).replace("DateTime=", "Date=") << "speed.qlx3" << speedData() << iCritical
        << "Invalid configuration" << "Unable to read configuration from configuration.qlx3!\nConfiguration is invalid.";
    // The count is far beyond the data that follows and must be refused with the configuration,
    // before a curve is set up for each cylinder.
    QTest::newRow("hostile cylinder count")
        << header(g_i64START, 0, 5, 999999999) << "firing_angles.qlx3" << threeOutputs(1) << iCritical
        << "Invalid configuration" << "Unable to read configuration from configuration.qlx3!\nConfiguration is invalid.";
    // Choosing the configuration is a mistake by the user and not a broken file, so the icon is a
    // warning and the text describes the recording.
    QTest::newRow("configuration chosen")
        << oGood << "configuration.qlx3" << QByteArray() << int(QMessageBox::Warning) << "Config file selected"
        << "You have selected a configuration file.\n%D\nPlease open a data file if you want to see a plot.";
    // The name differs from a known one only by its capital S, so known names are matched with
    // regard to case.
    QTest::newRow("renamed file") << oGood << "Speed.qlx3" << speedData() << iCritical << "Unknown file selected"
                                  << "Unknown file name Speed.qlx3, cannot read data!\nPlease do not rename any qlx3 "
                                     "files  created by your Quillorin device.";
    // The header itself is accepted with zero cylinders. The failure comes from the data file, and
    // its message ends without a reason.
    QTest::newRow("no cylinders") << header(g_i64START, 0, 5, 0) << "firing_angles.qlx3" << threeOutputs(1)
                                  << iCritical << "Reading file failed" << "Unable to read data from file %F!";
    QTest::newRow("data file is a folder") << oGood << "speed.qlx3" << QByteArray("<dir>") << iCritical
                                           << "Reading file failed"
                                           << "Unable to read data from file %F!\nIt is not a regular file.";
    QTest::newRow("data file is a FIFO") << oGood << "speed.qlx3" << QByteArray("<fifo>") << iCritical
                                         << "Reading file failed"
                                         << "Unable to read data from file %F!\nIt is not a regular file.";
    QTest::newRow("huge data file") << oGood << "speed.qlx3" << QByteArray("<huge>") << iCritical
                                    << "Reading file failed"
                                    << "Unable to read data from file %F!\nThe file is larger than 1024 MiB.";
    QTest::newRow("empty data file") << oGood << "speed.qlx3" << QByteArray() << iCritical << "Data file is empty"
                                     << "File speed.qlx3 does not contain any usable data.";
    // Each piece is unusable in its own way: text without fields, empty fields, a value that is no
    // number, output 7 where the header has three, and a line of 100000 characters without an end.
    QTest::newRow("only bad lines") << oGood << "temperatures.qlx3"
                                    << QByteArray("x\n\t\t\n" + line(1, std::nan(""), 0) + line(1, 1.0, 7)
                                                  + QByteArray(100000, 'z'))
                                    << iCritical << "Data file is empty"
                                    << "File temperatures.qlx3 does not contain any usable data.";
    // Zero bytes contain neither a tab nor a line end, so the reader has to get through 5000 of
    // them without finding a sample.
    QTest::newRow("binary garbage") << oGood << "speed.qlx3" << QByteArray(5000, '\0') << iCritical
                                    << "Data file is empty" << "File speed.qlx3 does not contain any usable data.";
}

void TestViewerWindow::failuresShowMessageAndLeaveWindowEmpty()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    CRecording oRec;
    // The markers are compared before the contents are written, so none of them ever ends up as
    // text in a configuration file.
    if (config == "<huge>") {
        QFile oFile(oRec.file("configuration.qlx3"));
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        // One byte above the limit is the smallest size that must be refused. Taking the limit
        // from the reader's own constant keeps this true if it changes.
        QVERIFY(oFile.resize(ConfigurationReader::m_i64MAX_FILE_SIZE + 1));  // sparse
    } else if (config == "<fifo>") {
        QCOMPARE(::mkfifo(QFile::encodeName(oRec.file("configuration.qlx3")).constData(), 0600), 0);
    } else if (!config.isEmpty()) {
        QVERIFY(oRec.write("configuration.qlx3", config));
    }
    if (data == "<dir>") {
        QVERIFY(QDir(oRec.folder()).mkpath(fileName));
    } else if (data == "<fifo>") {
        QCOMPARE(::mkfifo(QFile::encodeName(oRec.file(fileName)).constData(), 0600), 0);
    } else if (data == "<huge>") {
        QFile oFile(oRec.file(fileName));
        QVERIFY(oFile.open(QIODevice::WriteOnly));
        // 3 << 29 is 1610612736 bytes, above the limit of 1024 MiB named in the message. The shift
        // is done in 64 bits because the result of a larger factor would no longer fit an int.
        QVERIFY(oFile.resize(qint64(3) << 29));  // 1.5 GiB, sparse
    } else if (fileName != QLatin1String("configuration.qlx3")) {
        // When the configuration itself is the file to open, it has been written above. Writing
        // the row's empty data under the same name would wipe it.
        QVERIFY(oRec.write(fileName, data));
    }
    ConfigurationReader oConfig;
    // The description for %D comes from the reader itself. Where the configuration cannot be
    // parsed this does no harm, as the expected text then has no %D.
    oConfig.Parse(oRec.file("configuration.qlx3"));
    text.replace(QLatin1String("%F"), oRec.file(fileName)).replace(QLatin1String("%D"), oConfig.GetDescription());

    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QVERIFY(!openRecording(oWindow, oRec.file(fileName)));
    // One failure gives one message: a reason found late must not add a second box to the first.
    QCOMPARE(oDialogs.m_oMessages.size(), 1);
    QTEST(int(oDialogs.m_oMessages.first().m_eIcon), "icon");
    QTEST(oDialogs.m_oMessages.first().m_oTitle, "title");
    QCOMPARE(oDialogs.m_oMessages.first().m_oText, text);
    QVERIFY(!oWindow.plot());
    QVERIFY(oWindow.openPath().isNull());
    QVERIFY(followersEnabled(oWindow, false));
}

// Infinite values never reach the plot: the value axis scales to the finite samples.
void TestViewerWindow::infiniteValuesLeaveScaleAlone()
{
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3)));
    // The two extra lines lie at 3000 and 4000 ms. The second value overflows a double, so it is a
    // way to get minus infinity from text that looks like a number.
    QVERIFY(oRec.write("speed.qlx3", speedData() + "        bb8\tinf\n        fa0\t-1e999\n"));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    QVERIFY(oWindow.plot());
    // Autoscaling takes effect with the replot, so the interval read before it could still be an
    // old one.
    oWindow.plot()->replot();
    const QwtInterval oY = oWindow.plot()->axisInterval(QwtPlot::yLeft);
    QVERIFY(std::isfinite(oY.minValue()) && std::isfinite(oY.maxValue()));
    // The finite samples span only 20, from 1490 to 1510. A width below 1000 leaves room for
    // rounded scale ends but rules out a scale that reaches down to 0.
    QVERIFY2(oY.minValue() <= 1490 && oY.maxValue() >= 1510 && oY.width() < 1000,
             qPrintable(QStringLiteral("%1..%2").arg(oY.minValue()).arg(oY.maxValue())));
    QVERIFY(oDialogs.m_oMessages.isEmpty());
}

void TestViewerWindow::secondOpenClosesFirst()
{
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3)));
    QVERIFY(oRec.write("speed.qlx3", speedData()));
    // This file is known by name but has no usable line, so its open gets past the configuration
    // and fails on the data.
    QVERIFY(oRec.write("global_timing.qlx3", QByteArray("junk\n")));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    // Attached after the first open, the spy counts only what follows.
    QSignalSpy oSpy(&oWindow, &MainWindow::FileOpenedOrClosed);
    QVERIFY(!openRecording(oWindow, oRec.file("global_timing.qlx3")));
    // The failed open gives the signal for closing the old file and none for opening, so the
    // window ends up empty instead of returning to the earlier plot.
    QCOMPARE(oSpy.size(), 1);
    QCOMPARE(oSpy.first().first().toBool(), false);
    QVERIFY(!oWindow.plot());
    QVERIFY(followersEnabled(oWindow, false));
    // This open meets an empty window and adds one signal. The next one has to close first and
    // adds two, which makes 1 + 1 + 2 = 4.
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    QCOMPARE(oSpy.size(), 4);  // open, close, open
    QVERIFY(followersEnabled(oWindow, true));
}

// The file is read on a worker thread while the plot is made; the plot comes into view with its curves in it,
// never empty before them.
void TestViewerWindow::plotShowsWithItsCurves()
{
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3, g_oRYX_NAMES)));
    QVERIFY(oRec.write("firing_angles.qlx3", threeOutputs(20)));
    QVERIFY(oRec.write("global_timing.qlx3", line(0, 12.5) + line(4000, 13.5)));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    oWindow.resize(900, 600);
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QStringList oShown;
    // The curves are noted inside the signal, at the moment the window announces the file. Looking
    // after the wait would not show whether they were there in time.
    connect(&oWindow, &MainWindow::FileOpenedOrClosed, &oWindow, [&](bool a_bOpen) {
        TrendPlot* poPlot = oWindow.plot();
        if (a_bOpen && poPlot) {
            for (QwtPlotItem* poItem : poPlot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
                // The cast is sound because the list was filtered to curves.
                oShown << poItem->title().text() + QLatin1Char(':')
                              + QString::number(static_cast<QwtPlotCurve*>(poItem)->dataSize());
            }
        }
    });
    // The call returns true once the read has been started, not when it is done.
    QVERIFY(oWindow.ReadConfiguration(oRec.file("firing_angles.qlx3")));
    QVERIFY(oWindow.isReading());
    // The window's accessor stays null until the read ends, although the plot already exists as a
    // hidden child. The test therefore has to find it by type.
    QVERIFY(!oWindow.plot());
    TrendPlot* poMade = oWindow.findChild<TrendPlot*>();
    QVERIFY(poMade);
    QVERIFY(!poMade->isVisible());
    QVERIFY(waitForRead(oWindow));
    // It must be the same object as before: the plot made in advance is the one shown, not a
    // second one.
    QCOMPARE(oWindow.plot(), poMade);
    QVERIFY(poMade->isVisible());
    // Each title is followed by its number of samples: two lines of global timing and five for
    // each output.
    QCOMPARE(oShown, QStringList({ "Global Timing:2", "A1:5", "B1:5", "A2:5" }));
    QVERIFY(oDialogs.m_oMessages.isEmpty());
    // The ranges noted while reading span every sample: the scales hold the first and the last.
    poMade->replot();
    QVERIFY(poMade->axisInterval(QwtPlot::xBottom).contains(double(g_i64START)));
    // The latest sample is the third output's last one, at 4 * 1000 + 2 ms.
    QVERIFY(poMade->axisInterval(QwtPlot::xBottom).contains(double(g_i64START + 4002)));
    QVERIFY(poMade->axisInterval(QwtPlot::yLeft).contains(12.5));
    // The highest value is 20 + 2 + 4 * 0.5 = 24.0 from the third output, while the lowest, 12.5,
    // comes from the global timing file. The scale thus has to cover both files.
    QVERIFY(poMade->axisInterval(QwtPlot::yLeft).contains(24.0));
}

// The ranges noted while reading tell the plot the times are out of order: its scale spans the earliest and the
// latest, wherever they are in the file.
void TestViewerWindow::timesOutOfOrderSpanAllSamples()
{
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3)));
    QByteArray oData;
    for (int i = 0; i < 10000; ++i) {
        oData += speedLine(i == 6000 ? 1 : 1000 + qint64(i) * 10, i == 7000 ? 3000 : 1500);
    }
    // The last line is neither the earliest nor the latest. A scale taken from the first and last
    // samples would run from 1000 to 500 and miss nearly everything.
    oData += speedLine(500, 1400);
    QVERIFY(oRec.write("speed.qlx3", oData));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    oWindow.plot()->replot();
    const QwtInterval oX = oWindow.plot()->axisInterval(QwtPlot::xBottom);
    const QwtInterval oY = oWindow.plot()->axisInterval(QwtPlot::yLeft);
    // The scale may extend beyond the samples, since its ends can be rounded outwards, so the
    // checks ask for "at least" and not for equality.
    QVERIFY2(oX.minValue() <= double(g_i64START + 1) && oX.maxValue() >= double(g_i64START + 1000 + 99990),
             qPrintable(QStringLiteral("%1..%2").arg(oX.minValue(), 0, 'f').arg(oX.maxValue(), 0, 'f')));
    QVERIFY(oY.minValue() <= 1400 && oY.maxValue() >= 3000);
}

// What arrives while a file is being read: another open, a close, the window going away. The read cut short never
// shows, nor its messages.
void TestViewerWindow::eventsWhileReading_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("second open") << "open";
    QTest::newRow("second open of a failing file") << "open broken";
    QTest::newRow("close") << "close";
    QTest::newRow("window destroyed") << "destroy";
}

void TestViewerWindow::eventsWhileReading()
{
    QFETCH(QString, event);
    CRecording oRec;
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 0, 5, 3, g_oRYX_NAMES)));
    // 200000 lines make the read long enough for the event to arrive while it is still going on.
    // The times go up to 49999750 ms, which still fits an int.
    QByteArray oLong;
    for (int i = 0; i < 200000; ++i) {
        oLong += speedLine(i * 250, 1500 + i % 100);
    }
    QVERIFY(oRec.write("speed.qlx3", oLong));
    QVERIFY(oRec.write("global_timing.qlx3", line(0, 12.5) + line(300000, 13.0)));
    QVERIFY(oRec.write("analog_output.qlx3", QByteArray("junk\n")));
    CFakeDialogs oDialogs;
    // The window is held by a pointer so that one row can destroy it in the middle of the read.
    std::unique_ptr<MainWindow> poWindow(new MainWindow);
    poWindow->show();
    QSignalSpy oSpy(poWindow.get(), &MainWindow::FileOpenedOrClosed);
    // The second spy counts reads that came to their end. A read cut short must not appear in it.
    QSignalSpy oEnded(poWindow.get(), &MainWindow::ReadEnded);
    QVERIFY(poWindow->ReadConfiguration(oRec.file("speed.qlx3")));
    QVERIFY(poWindow->isReading());
    if (event == QLatin1String("destroy")) {
        poWindow.reset();
        // Processing events after the window is gone delivers what the read may still have queued.
        // None of it may reach the destroyed window or show a message.
        QCoreApplication::processEvents();
        QVERIFY(oDialogs.m_oMessages.isEmpty());
        return;
    }
    if (event == QLatin1String("close")) {
        poWindow->CloseFile();
        QVERIFY(!poWindow->isReading());
        // The wait gives the abandoned read time to report in case it still does. Checking right
        // after the close would miss a late plot.
        QTest::qWait(300);
        QVERIFY(!poWindow->plot());
        QVERIFY(poWindow->openPath().isNull());
        QCOMPARE(oEnded.size(), 0);
        QVERIFY(followersEnabled(*poWindow, false));
    } else if (event == QLatin1String("open")) {
        // Opening while a read is going on must drop that read and finish the new one, without
        // waiting for the user to close anything.
        QVERIFY(openRecording(*poWindow, oRec.file("global_timing.qlx3")));
        QTest::qWait(300);
        QCOMPARE(poWindow->openPath(), oRec.file("global_timing.qlx3"));
        QCOMPARE(poWindow->plot()->title().text(), QStringLiteral("Global Timing Recording"));
        QCOMPARE(curveTitles(poWindow->plot()), QStringList({ "Global Timing" }));
        // Counting the children shows that the hidden plot made for the first file has been
        // removed as well, not just replaced in the accessor.
        QCOMPARE(poWindow->findChildren<TrendPlot*>().size(), 1);
        QCOMPARE(oSpy.size(), 2);  // the first closed, the second opened
        QCOMPARE(oSpy.last().first().toBool(), true);
        // Two reads were started, but only the second one ends.
        QCOMPARE(oEnded.size(), 1);
    } else {
        // The second file fails, so exactly one message is expected, and it must be about this
        // file. The row returns early because the check at the end asks for no message.
        QVERIFY(!openRecording(*poWindow, oRec.file("analog_output.qlx3")));
        QTest::qWait(300);
        QVERIFY(!poWindow->plot());
        QCOMPARE(oDialogs.m_oMessages.size(), 1);
        QCOMPARE(oDialogs.m_oMessages.first().m_oTitle, QStringLiteral("Data file is empty"));
        QCOMPARE(oEnded.size(), 1);
        return;
    }
    QVERIFY(oDialogs.m_oMessages.isEmpty());
}

void TestViewerWindow::unknownDeviceKindStillPlots()
{
    CRecording oRec;
    // No other test uses 42 as the second header value. The speed file does not depend on it and
    // has to open all the same.
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 42, 5, 3)));
    // These samples push the scales to extremes: an offset of 2^47 - 1 ms, finite values of 1e300
    // in both directions and two infinite ones. The test is that laying out and drawing get
    // through them.
    QVERIFY(oRec.write("speed.qlx3", speedData() + line(0x7fffffffffffLL, 1e300) + line(5000, -1e300)
                                         + "        100\tinf\n        200\t-inf\n"));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    oWindow.resize(900, 600);
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QVERIFY(openRecording(oWindow, oRec.file("speed.qlx3")));
    oWindow.plot()->replot();
    // Grabbing the window makes it paint, so the curve and the axes are really drawn with these
    // ranges.
    QVERIFY(!oWindow.grab().isNull());
    QVERIFY(oDialogs.m_oMessages.isEmpty());
}

void TestViewerWindow::gallery()
{
    CRecording oRec(QStringLiteral("Varnotek4-ID32-240305140709"));
    QVERIFY(oRec.write("configuration.qlx3",
                       header(g_i64START, 5, 32, 4,
                              "CylinderNames=Exhaust A1,Exhaust B1,Oil sump,Coolant out\nGroups=0,1;2,3\n"
                              "Additions=CELSIUS\n")));
    QByteArray oData;
    for (int i = 0; i <= 240; ++i) {
        // 240 steps of 15 seconds make an hour. The four channels are set 3 ms apart so that the
        // times keep rising from line to line.
        const qint64 i64Time = qint64(i) * 15000;
        // The warm-up factor starts at 0 and approaches 1. It is about 0.63 at step 50 and 0.99 at
        // step 240, so channel 0 climbs from 180 to around 507 plus its ripple.
        const double f64Warm = 1.0 - std::exp(-i / 50.0);
        oData += line(i64Time, 180 + 330 * f64Warm + 12 * std::sin(i / 7.0), 0);
        oData += line(i64Time + 3, 175 + 318 * f64Warm + 10 * std::sin(i / 6.0 + 1), 1);
        oData += line(i64Time + 6, 20 + 68 * f64Warm + 1.5 * std::sin(i / 11.0), 2);
        // The fourth channel jumps by 4 after step 150, which is 37.5 minutes into the hour, and
        // so shows a step beside the smooth curves.
        oData += line(i64Time + 9, 18 + 40 * f64Warm + (i > 150 ? 4 : 0), 3);
    }
    QVERIFY(oRec.write("temperatures.qlx3", oData));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    oWindow.resize(1100, 680);
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QVERIFY(openRecording(oWindow, oRec.file("temperatures.qlx3")));
    QCoreApplication::processEvents();
    const QString oFile = QStringLiteral(VIEWER_GALLERY_DIR "/viewer-gallery.png");
    QVERIFY(oWindow.grab().save(oFile));
    // A picture of this window with its four curves takes more than 10000 bytes as a PNG, so a
    // nearly blank one is noticed here.
    QVERIFY(QFileInfo(oFile).size() > 10000);
    QUILLORIN_CHECK_GALLERY(&oWindow, QStringLiteral("viewer-gallery"));

    // The about box and the tips beside it, for a look at the dialogs.
    oDialogs.m_oOnExec = [](QDialog* a_poDialog) {
        QCoreApplication::processEvents();
        QVERIFY(a_poDialog->grab().save(QStringLiteral(VIEWER_GALLERY_DIR "/viewer-gallery-about.png")));
        QUILLORIN_CHECK_GALLERY(a_poDialog, QStringLiteral("viewer-gallery-about"));
        a_poDialog->reject();
    };
    oWindow.About();
    QDialog* poTips = oWindow.findChild<QDialog*>();
    QVERIFY(poTips);
    // Calling show() returns at once, where executing the dialog would wait for an answer.
    poTips->show();
    // The dialog has to process its show and layout events before the picture is taken.
    QCoreApplication::processEvents();
    QVERIFY(poTips->grab().save(QStringLiteral(VIEWER_GALLERY_DIR "/viewer-gallery-tips.png")));
    QUILLORIN_CHECK_GALLERY(poTips, QStringLiteral("viewer-gallery-tips"));
}

// However many curves the legend lists and however long their names, the window opens within the screen's free
// area (the offscreen screen is smaller than any desktop the viewer runs on), its legend in sight.
void TestViewerWindow::windowFitsTheScreen()
{
    CRecording oRec(QStringLiteral("Varnotek4-ID32-240305140709"));
    QByteArray oNames = "CylinderNames=";
    QByteArray oData;
    for (int c = 0; c < 32; ++c) {
        // The comma goes before all names except the first, so the list has 32 entries, from "bank
        // 1" to "bank 32", and no empty one at its end.
        oNames += (c > 0 ? "," : "") + QByteArray("Exhaust gas after turbocharger bank ") + QByteArray::number(c + 1);
        for (int i = 0; i < 5; ++i)
            oData += line(i * 1000 + c, 400 + c + i, c);
    }
    QVERIFY(oRec.write("configuration.qlx3", header(g_i64START, 5, 32, 32, oNames + "\nAdditions=CELSIUS\n")));
    QVERIFY(oRec.write("temperatures.qlx3", oData));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QVERIFY(openRecording(oWindow, oRec.file("temperatures.qlx3")));
    QCoreApplication::processEvents();
    // The free area leaves out panels and task bars. It is compared with the window's frame, as
    // the title bar and borders have to fit too.
    const QRect oScreen = oWindow.screen()->availableGeometry();
    QVERIFY2(oScreen.contains(oWindow.frameGeometry()),
             qPrintable(QStringLiteral("window %1 x %2 at %3,%4 on %5 x %6")
                            .arg(oWindow.frameGeometry().width())
                            .arg(oWindow.frameGeometry().height())
                            .arg(oWindow.frameGeometry().x())
                            .arg(oWindow.frameGeometry().y())
                            .arg(oScreen.width())
                            .arg(oScreen.height())));
    // With exactly one legend in the window, the lookup by type that follows is unambiguous.
    QCOMPARE(oWindow.findChildren<QwtLegend*>().size(), 1);
    QwtLegend* poLegend = oWindow.findChild<QwtLegend*>();
    // The legend's own position is relative to its parent, so it is mapped to the window before
    // the two rectangles are compared.
    const QRect oLegend(poLegend->mapTo(&oWindow, QPoint(0, 0)), poLegend->size());
    QVERIFY(oWindow.rect().contains(oLegend));
}

void TestViewerWindow::timeLabelsNeverOverlap_data()
{
    QTest::addColumn<qint64>("span");  // of the recording, in ms
    QTest::addColumn<double>("textScale");  // of the axis font: a screen of 120 dpi draws it a quarter larger
    QTest::newRow("10 minutes") << qint64(600000) << 1.0;
    QTest::newRow("5 hours") << qint64(18000000) << 1.0;
    QTest::newRow("3 days") << qint64(259200000) << 1.0;
    QTest::newRow("10 minutes, 120 dpi") << qint64(600000) << 1.25;
}

// The time axis' labels as they are drawn never run into each other, from the smallest window the viewer allows
// through its default size to a wide one.
void TestViewerWindow::timeLabelsNeverOverlap()
{
    QFETCH(qint64, span);
    QFETCH(double, textScale);
    CRecording oRec(QStringLiteral("Varnotek4-ID32-240305140709"));
    QVERIFY(writeTemperatures(oRec, span));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    // The size is noted before the file is opened, because opening may change it.
    const QSize oDefault = oWindow.size();
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QVERIFY(openRecording(oWindow, oRec.file("temperatures.qlx3")));
    TrendPlot* poPlot = oWindow.plot();
    QVERIFY(poPlot);
    // The font belongs to the plot, so it can be enlarged only once the file is open. A scale of
    // 1.25 makes a 10 point font 12.5 points.
    QFont oFont = poPlot->axisFont(QwtPlot::xBottom);
    oFont.setPointSizeF(oFont.pointSizeF() * textScale);
    poPlot->setAxisFont(QwtPlot::xBottom, oFont);

    // The labels drawn, left to right, as "text [left..right]"; empty when two of them overlap.
    const auto labels = [poPlot] {
        const QwtScaleWidget* poAxis = poPlot->axisWidget(QwtPlot::xBottom);
        const QwtScaleDraw* poDraw = poAxis->scaleDraw();
        // The ticks are sorted in a copy, as each label is compared with its neighbour to the
        // left.
        QList<double> oTicks = poDraw->scaleDiv().ticks(QwtScaleDiv::MajorTick);
        std::sort(oTicks.begin(), oTicks.end());
        QStringList oSeen;
        QRect oLast;
        for (const double f64Tick : oTicks) {
            // The rectangle comes from the same font and label text that the axis draws with, so
            // it shows the space really taken on screen.
            const QRect oLabel = poDraw->boundingLabelRect(poAxis->font(), f64Tick);
            if (oLabel.isNull()) {
                continue;  // a tick without a label
            }
            oSeen << QStringLiteral("%1 [%2..%3]").arg(poDraw->label(f64Tick).text()).arg(oLabel.left()).arg(oLabel.right());
            // QRect::right() is the last pixel column inside the rectangle. Labels that end at 99
            // and begin at 100 touch without overlapping, while 100 and 100 share a column.
            if (!oLast.isNull() && oLast.right() >= oLabel.left()) {
                qWarning().noquote() << "overlapping:" << oSeen.join(", ");
                // Giving back an empty list makes an overlap fail the same size checks as an axis
                // without labels. The warning printed before tells the two apart.
                return QStringList();
            }
            // Ticks without a label are skipped above, so the comparison is with the last label
            // drawn and not with the last tick.
            oLast = oLabel;
        }
        return oSeen;
    };

    // The smallest size is the larger of the layout's hint and the explicit minimum, taken
    // separately for width and height.
    const QSize oSmallest = oWindow.minimumSizeHint().expandedTo(oWindow.minimumSize());
    QList<QSize> oSizes = { oDefault, oSmallest };
    // Steps of 37 pixels up to 1600 pass through many widths at which the number of labels that
    // fit changes.
    for (int iWidth = oSmallest.width(); iWidth <= 1600; iWidth += 37) {
        oSizes << QSize(iWidth, oDefault.height());
    }
    for (const QSize& roSize : oSizes) {
        oWindow.resize(roSize);
        // The new size reaches the plot and its axis through events, so labels read before this
        // call could still belong to the previous size.
        QCoreApplication::processEvents();
        // Fewer labels, not none: one at the least, and a few in the default window.
        QVERIFY2(labels().size() >= (roSize == oDefault ? 3 : 1),
                 qPrintable(QStringLiteral("window %1 x %2").arg(roSize.width()).arg(roSize.height())));
    }
    // A zoom into a fifth of the recording labels its own ticks.
    oWindow.resize(oDefault);
    QCoreApplication::processEvents();
    // The right end is noted so that the zoom can be shown to have taken effect before its labels
    // are counted.
    const double f64ShownTo = poPlot->axisScaleDiv(QwtPlot::xBottom).upperBound();
    // The zoom covers 40 to 60 percent of the recording. For ten minutes that is 240000 to 360000
    // ms after the start, and the height of 400 to 440 takes in all four channels.
    const double f64From = double(g_i64START) + 0.4 * double(span);
    poPlot->zoomer()->zoom(QRectF(f64From, 400, 0.2 * double(span), 40));
    QVERIFY(poPlot->axisScaleDiv(QwtPlot::xBottom).upperBound() < f64ShownTo);
    const QStringList oZoomed = labels();
    // Ticks of the full view would leave few labels or none in a fifth of it, so two or more mean
    // that the zoomed range has been divided anew.
    QVERIFY2(oZoomed.size() >= 2, qPrintable(oZoomed.join(", ")));
}

// A plot that gets its size while it is hidden (as a window does that the window system sizes before it shows it, a
// moment after the file was read) labels every major tick of the ten minutes shown once it is shown, as a plot
// shown at that size does; the smallest window labels only some of them.
void TestViewerWindow::timeLabelsFollowASizeGivenWhileHidden()
{
    CRecording oRec(QStringLiteral("Varnotek4-ID32-240305140709"));
    QVERIFY(writeTemperatures(oRec, 600000));
    CFakeDialogs oDialogs;
    MainWindow oWindow;
    oWindow.resize(800, 600);
    oWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
    QVERIFY(openRecording(oWindow, oRec.file("temperatures.qlx3")));
    TrendPlot* poPlot = oWindow.plot();
    QVERIFY(poPlot);
    const QwtScaleDraw* poDraw = poPlot->axisWidget(QwtPlot::xBottom)->scaleDraw();
    const auto labels = [poDraw] {
        QStringList oLabels;
        for (const double f64Tick : poDraw->scaleDiv().ticks(QwtScaleDiv::MajorTick)) {
            // A tick without a label adds an empty text, so gaps remain visible in the failure
            // message.
            oLabels << poDraw->label(f64Tick).text();
        }
        return oLabels.join(QStringLiteral(", "));
    };
    const auto allLabelled = [poDraw] {
        const QList<double> oTicks = poDraw->scaleDiv().ticks(QwtScaleDiv::MajorTick);
        // The minimum of four ticks is needed because none_of is true for an empty list, which
        // would let an axis without ticks pass.
        return oTicks.size() >= 4 && std::none_of(oTicks.begin(), oTicks.end(), [poDraw](double a_f64Tick) {
                   return poDraw->label(a_f64Tick).text().isEmpty();
               });
    };
    QCoreApplication::processEvents();
    QVERIFY2(allLabelled(), qPrintable(labels()));
    // The geometry of the plot in the window of 800 x 600 is kept, to be given back later while
    // the plot is hidden.
    const QRect oGiven = poPlot->geometry();

    oWindow.resize(oWindow.minimumSizeHint().expandedTo(oWindow.minimumSize()));
    QCoreApplication::processEvents();
    // This proves that the small size does thin out the labels. Without it, the checks after the
    // plot is shown again could pass on labels that had never changed.
    QVERIFY2(!allLabelled(), qPrintable(labels()));
    poPlot->hide();
    // Qt holds back the resize event of a hidden widget until it is shown, so the plot gets its
    // new size here without being told of it yet.
    poPlot->setGeometry(oGiven);
    oWindow.resize(800, 600);
    poPlot->show();
    // The first check comes before any events are processed, so the labels must be right as soon
    // as the plot is shown. The second makes sure that the layout events that follow do not undo
    // them.
    QVERIFY2(allLabelled(), qPrintable(labels()));
    QCoreApplication::processEvents();
    QVERIFY2(allLabelled(), qPrintable(labels()));
}

// The macro supplies a main function with a QApplication, which the widgets need. The moc output
// is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestViewerWindow)
#include "tst_viewerwindow.moc"
