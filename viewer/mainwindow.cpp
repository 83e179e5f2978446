/*
 * Shows one data file at a time as a plot and lets it be exported or copied. A path from the
 * dialog, a drop or the command line goes to ReadConfiguration(), which needs "configuration.qlx3"
 * beside the file, and on to OpenDataFile(), which queues a TRead for the one worker thread. There
 * runRead() fills it; a queued readEnded() on the GUI thread then makes it the central plot or
 * reports why not. m_poRead marks the read that still counts, and the result of another one is
 * dropped. m_oPath is non-null only while a file is shown; CloseFile() puts all this state back.
 */
#include "mainwindow.h"

#include "aboutdialog.h"
#include "configurationreader.h"
#include "csvwriter.h"
#include "datafilereaderthreecolumns.h"
#include "datafilereadertwocolumns.h"
#include "plotexporter.h"
#include "reducedcurve.h"
#include "selectlanguagedialog.h"
#include "tipsandtricks.h"
#include "trendplot.h"
#include "ui_mainwindow.h"
#include "viewerdialogs.h"

#include <qwt_plot_renderer.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <atomic>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void initViewerResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper has to stay a global
    // function.
    Q_INIT_RESOURCE(viewer);
}

void setUpViewerProgram()
{
#ifdef __GLIBC__
    // Memory given back by a closed recording stays for the next one. The allocator's own rules hand it back to
    // the system and every page of the next recording is faulted in afresh, which costs a large file about as much
    // as its reading. One heap for all threads, so samples read on a worker thread take the same memory; blocks
    // up to 32 MB (the curves of a file as large as the panel writes) from that heap, up to 64 MB of it kept.
    mallopt(M_ARENA_MAX, 1);
    // Blocks below 33554432 bytes come from the heap: 4000000 samples of 8 bytes are 32000000
    // bytes and still fit. Setting a threshold also stops glibc from adjusting it by itself while
    // the program runs.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

namespace {

// With its dot, since it is appended to base names. QFileInfo::suffix() gives the part after the
// dot, so comparisons with a suffix use the bare "qlx3".
const QString g_oEXTENSION = QStringLiteral(".qlx3");
const QString g_oCONFIGURATION = QStringLiteral("configuration");
const QString g_oGLOBAL_TIMING = QStringLiteral("global_timing");

// One kind of data file: its base name and how it is read, plotted and exported.
struct TKind
{
    // Without the extension. "firing_angles" and "temperatures" are also compared by name in
    // OpenDataFile() and newPlot(), so a change here must be made there too.
    const char* m_pcBaseName;
    // Chooses the reader class, and whether the curves are titled by the configuration's cylinder
    // names or by m_pcCurveTitle.
    bool m_bThreeColumns;
    const char* m_pcPlotTitle;
    // May hold a "%1" for the unit; newPlot() fills it for "temperatures" alone.
    const char* m_pcAxisTitle;
    const char* m_pcCurveTitle;  // one-curve kinds only
    const char* m_pcColumnName;  // one-curve kinds only
};

// QT_TRANSLATE_NOOP only marks these texts for translation under the context MainWindow; they are
// translated by tr() where they are used. This table is built before any translator is installed.
const TKind g_aoKinds[] = {
    { "speed", false, QT_TRANSLATE_NOOP("MainWindow", "Speed Recording"), QT_TRANSLATE_NOOP("MainWindow", "RPM"),
      QT_TRANSLATE_NOOP("MainWindow", "Speed"), QT_TRANSLATE_NOOP("MainWindow", "Speed (RPM)") },
    { "global_timing", false, QT_TRANSLATE_NOOP("MainWindow", "Global Timing Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Relative Angle [\u00b0" "CRANK]"), QT_TRANSLATE_NOOP("MainWindow", "Global Timing"),
      QT_TRANSLATE_NOOP("MainWindow", "Global Timing [\u00b0]") },
    { "analog_output", false, QT_TRANSLATE_NOOP("MainWindow", "Analog Output Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Analog Output [%]"), QT_TRANSLATE_NOOP("MainWindow", "Analog Output"),
      QT_TRANSLATE_NOOP("MainWindow", "Output [%]") },
    { "firing_angles", true, QT_TRANSLATE_NOOP("MainWindow", "Firing Angles Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Relative Angle [\u00b0" "CRANK]"), nullptr, nullptr },
    { "secondary_voltages", true, QT_TRANSLATE_NOOP("MainWindow", "Secondary Voltages Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Voltage [kV]"), nullptr, nullptr },
    { "knocking_intensity", true, QT_TRANSLATE_NOOP("MainWindow", "Knocking Intensity Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Knocking Intensity [%]"), nullptr, nullptr },
    { "temperatures", true, QT_TRANSLATE_NOOP("MainWindow", "Temperatures Recording"),
      QT_TRANSLATE_NOOP("MainWindow", "Temperature [%1]"), nullptr, nullptr },
};

// The whole file name must match, case included: "speed.qlx3" gives the first row, "speed_1.qlx3"
// gives null. The result points into the static table and stays valid for the whole run.
const TKind* kindOf(const QString& a_oFileName)
{
    for (const TKind& oKind : g_aoKinds) {
        if (a_oFileName == QLatin1String(oKind.m_pcBaseName) + g_oEXTENSION) {
            return &oKind;
        }
    }
    return nullptr;
}

} // namespace

// One read of a data file on a worker thread: what it reads, and what it gives back.
struct MainWindow::TRead
{
    // Filled in on the GUI thread before the read is queued. From then on the worker alone uses
    // the fields, except for the atomic m_bCancel, until readEnded() gets them back through the
    // event queue.
    QString m_oPath;
    QString m_oTimingPath;  // the global timing shown with firing angles; empty for other kinds
    // Added to the time offset in each line of the file to give the sample's timestamp.
    qint64 m_i64Start = 0;
    // Lines whose index is not below this number are skipped by the three-column reader.
    int m_iChannels = 0;
    int m_iCurves = 0;  // the channels plotted (those with a name)
    bool m_bThreeColumns = false;
    std::atomic<bool> m_bCancel{ false };
    QSharedPointer<DatafileReaderInterface> m_poData;
    // Stays false when the file could not be opened, was refused for its size or was cancelled; a
    // file read without finding a sample gives true.
    bool m_bRead = false;
    // The curves' samples made ready with their ranges, in the plot's order: the global timing (when read), then
    // the channels (or the one curve); null for one without samples.
    std::vector<std::unique_ptr<NViewer::CCurveSamples>> m_oCurves;
    // Tells readEnded() that the first entry of m_oCurves is the global timing, so that the titles
    // can be lined up with the curves.
    bool m_bTiming = false;
};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_poUi(new Ui::MainWindow)
    , m_poFileMenu(nullptr)
    , m_poOpenAct(nullptr)
    , m_poCloseAct(nullptr)
    , m_poExportCsvAct(nullptr)
    , m_poExportPlotAct(nullptr)
    , m_poCopyAct(nullptr)
    , m_poQuitAct(nullptr)
    , m_poLanguageAct(nullptr)
    , m_poAboutAct(nullptr)
    , m_poTipsAct(nullptr)
    , m_poHelpMenu(nullptr)
    , m_poToolBar(nullptr)
    , m_poTips(nullptr)
    , m_oLastFolder(QDir::homePath())
    , m_poReadThread(new QThread(this))
    , m_poReadContext(new QObject)
{
    // The context has no parent because Qt refuses to move an object with a parent to another
    // thread. Calls queued to it run on the worker thread, one after the other, and it is deleted
    // there when the thread finishes.
    m_poReadContext->moveToThread(m_poReadThread);
    connect(m_poReadThread, &QThread::finished, m_poReadContext, &QObject::deleteLater);
    m_poReadThread->start();
    initViewerResources();
    m_poUi->setupUi(this);
    m_poToolBar = m_poUi->mainToolBar;
    // Must exist before CreateActions(), which connects an action to it. The menus and the toolbar
    // come after the actions, since they add the pointers that CreateActions() fills in.
    m_poTips = new TipsAndTricks(this);
    m_poTips->setModal(false);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    // A read still running ends within a block of its file once told to; reads cut short before have been told.
    if (m_poRead) {
        // Must be set before the wait below, which would otherwise hold up the closing of the
        // window until the whole file is read.
        m_poRead->m_bCancel = true;
    }
    // quit() lets the call in progress return before the thread's event loop ends. The members may
    // go only after wait(), because the worker still uses this window to post its answer.
    m_poReadThread->quit();
    m_poReadThread->wait();
    delete m_poUi;
}

// On a screen smaller than the window, the window with its frame opens within the screen's free area.
void MainWindow::showEvent(QShowEvent* a_poEvent)
{
    QMainWindow::showEvent(a_poEvent);
    const QScreen* poScreen = screen();
    if (!poScreen)
        return;
    const QRect oFree = poScreen->availableGeometry();
    // What the frame adds around the contents, as resize() counts the contents alone. If the frame
    // adds 10 by 40 pixels and 1024 by 768 are free, the contents get at most 1014 by 728.
    const QSize oFrame = frameGeometry().size() - geometry().size();
    resize(size().boundedTo(oFree.size() - oFrame));
    QRect oWhole = frameGeometry();
    // Right and bottom are pulled in first, left and top last, so that the title bar stays
    // reachable if not everything fits. With columns 0 to 1023 free, a frame 900 wide at 200 ends
    // at 1099; its right edge moves to 1023 and its left edge to 124.
    oWhole.moveRight(qMin(oWhole.right(), oFree.right()));
    oWhole.moveBottom(qMin(oWhole.bottom(), oFree.bottom()));
    oWhole.moveLeft(qMax(oWhole.left(), oFree.left()));
    oWhole.moveTop(qMax(oWhole.top(), oFree.top()));
    if (oWhole.topLeft() != frameGeometry().topLeft())
        move(oWhole.topLeft());
}

void MainWindow::CreateActions()
{
    struct TAction
    {
        // Address of the window's member that receives the new action, so one loop can fill them
        // all.
        QAction** m_ppoAction;
        const char* m_pcIcon;
        const char* m_pcText;
        const char* m_pcTip;
        // Null for an action without a shortcut. The text is translated like the others, so a
        // language can have its own key.
        const char* m_pcShortcut;
        // The action is usable only while a file is shown: it starts disabled and then follows
        // FileOpenedOrClosed.
        bool m_bFollows;
    };
    const TAction aoActions[] = {
        { &m_poOpenAct, ":folder_document.png", QT_TR_NOOP("&Open"), QT_TR_NOOP("Select a qlx3 file and open it"),
          QT_TR_NOOP("Ctrl+O"), false },
        { &m_poCloseAct, ":folder_closed.png", QT_TR_NOOP("&Close"), QT_TR_NOOP("Close file"), nullptr, true },
        { &m_poExportCsvAct, ":document_into.png", QT_TR_NOOP("&Export to CSV"),
          QT_TR_NOOP("Write data into a CSV file"), nullptr, true },
        { &m_poExportPlotAct, ":document_chart.png", QT_TR_NOOP("Export &Plot"),
          QT_TR_NOOP("Save plot into an image file"), nullptr, true },
        { &m_poCopyAct, ":copy_chart.png", QT_TR_NOOP("Copy plot to clipboard"),
          QT_TR_NOOP("Copy plot to clipboard (Ctrl+C)"), QT_TR_NOOP("Ctrl+C"), true },
        { &m_poQuitAct, ":exit.png", QT_TR_NOOP("&Quit"), QT_TR_NOOP("Close application"), QT_TR_NOOP("Ctrl+Q"),
          false },
        { &m_poLanguageAct, ":globe.png", QT_TR_NOOP("&Set Language"),
          QT_TR_NOOP("Set language for the next application start"), nullptr, false },
        { &m_poAboutAct, ":information.png", QT_TR_NOOP("&About"),
          QT_TR_NOOP("Show general informations about this program"), nullptr, false },
        { &m_poTipsAct, ":light", QT_TR_NOOP("&Tips and Tricks"), QT_TR_NOOP("Show some tips and tricks"), nullptr,
          true },
    };
    for (const TAction& oDef : aoActions) {
        QAction* poAction = new QAction(QIcon(QLatin1String(oDef.m_pcIcon)), tr(oDef.m_pcText), this);
        poAction->setStatusTip(tr(oDef.m_pcTip));
        if (oDef.m_pcShortcut) {
            poAction->setShortcut(QKeySequence(tr(oDef.m_pcShortcut)));
        }
        if (oDef.m_bFollows) {
            poAction->setEnabled(false);
            // The signal's bool goes straight into setEnabled(): true when a plot is shown, false
            // from CloseFile().
            connect(this, &MainWindow::FileOpenedOrClosed, poAction, &QAction::setEnabled);
        }
        *oDef.m_ppoAction = poAction;
    }
    // Unlike the texts, the object names do not change with the language, so findChild() can rely
    // on them.
    m_poOpenAct->setObjectName(QStringLiteral("actionOpen"));
    m_poCloseAct->setObjectName(QStringLiteral("actionClose"));
    m_poExportCsvAct->setObjectName(QStringLiteral("actionExportCsv"));
    m_poExportPlotAct->setObjectName(QStringLiteral("actionExportPlot"));
    m_poCopyAct->setObjectName(QStringLiteral("actionCopy"));
    m_poQuitAct->setObjectName(QStringLiteral("actionQuit"));
    m_poLanguageAct->setObjectName(QStringLiteral("actionLanguage"));
    m_poAboutAct->setObjectName(QStringLiteral("actionAbout"));
    m_poTipsAct->setObjectName(QStringLiteral("actionTips"));

    connect(m_poOpenAct, &QAction::triggered, this, &MainWindow::onOpenFile);
    connect(m_poCloseAct, &QAction::triggered, this, &MainWindow::CloseFile);
    connect(m_poExportCsvAct, &QAction::triggered, this, &MainWindow::ExportCsv);
    connect(m_poExportPlotAct, &QAction::triggered, this, &MainWindow::ExportPlot);
    connect(m_poCopyAct, &QAction::triggered, this, &MainWindow::CopyPlotToClipboard);
    connect(m_poQuitAct, &QAction::triggered, this, &QWidget::close);
    connect(m_poLanguageAct, &QAction::triggered, this, &MainWindow::SetLanguage);
    connect(m_poAboutAct, &QAction::triggered, this, &MainWindow::About);
    connect(m_poTipsAct, &QAction::triggered, m_poTips, &QWidget::show);
}

void MainWindow::CreateMenus()
{
    m_poFileMenu = menuBar()->addMenu(tr("&File"));
    m_poFileMenu->addAction(m_poOpenAct);
    m_poFileMenu->addAction(m_poCloseAct);
    m_poFileMenu->addSeparator();
    m_poFileMenu->addAction(m_poExportCsvAct);
    m_poFileMenu->addAction(m_poExportPlotAct);
    m_poFileMenu->addSeparator();
    m_poFileMenu->addAction(m_poQuitAct);

    m_poHelpMenu = menuBar()->addMenu(tr("&Help"));
    m_poHelpMenu->addAction(m_poLanguageAct);
    m_poHelpMenu->addAction(m_poTipsAct);
    m_poHelpMenu->addSeparator();
    m_poHelpMenu->addAction(m_poAboutAct);
}

void MainWindow::CreateToolBar()
{
    m_poToolBar->addAction(m_poOpenAct);
    m_poToolBar->addAction(m_poCloseAct);
    m_poToolBar->addAction(m_poExportCsvAct);
    m_poToolBar->addAction(m_poExportPlotAct);
    m_poToolBar->addAction(m_poCopyAct);
    m_poToolBar->addAction(m_poTipsAct);
}

// The central widget itself tells whether a plot is shown: null while it is the empty placeholder,
// and also during a read, since the pending plot is not the central widget yet.
TrendPlot* MainWindow::plot() const
{
    return qobject_cast<TrendPlot*>(centralWidget());
}

void MainWindow::critical(const QString& a_oTitle, const QString& a_oText)
{
    NViewer::viewerDialogs().message(QMessageBox::Critical, this, a_oTitle, a_oText);
}

// A quick test of type, access and suffix only. The suffix is compared with its case, and a name
// that is no known kind still passes here; OpenDataFile() refuses it later with its own message.
bool MainWindow::isOpenableFile(const QString& a_oPath)
{
    const QFileInfo oInfo(a_oPath);
    return oInfo.isFile() && oInfo.isReadable() && oInfo.suffix() == QLatin1String("qlx3");
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* poData = event->mimeData();
    if (!poData || !poData->hasUrls()) {
        return;
    }
    const QList<QUrl> oUrls = poData->urls();
    // One file at a time. A URL that is not local gives an empty path, which is no file and so is
    // refused as well.
    if (oUrls.size() != 1 || !isOpenableFile(oUrls.first().toLocalFile())) {
        return;
    }
    // Without this the drag counts as refused and dropEvent() is not called.
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* poData = event->mimeData();
    if (!poData || poData->urls().isEmpty()) {
        return;
    }
    ReadConfiguration(poData->urls().first().toLocalFile());
}

void MainWindow::OpenFromCommandLine(int argc, char* argv[])
{
    // argc counts the program's own name, so 2 means one file. QApplication has already taken the
    // options it knows out of argc and argv.
    if (argc < 2 || !argv) {
        return;
    }
    // Whatever the viewer is given and cannot open is refused with the reason, never with an empty window alone.
    if (argc > 2) {
        critical(tr("Reading file failed"), tr("The viewer opens one data file at a time; %1 were given.").arg(argc - 1));
        return;
    }
    if (!argv[1]) {
        return;
    }
    const QString oPath = QString::fromUtf8(argv[1]);
    if (isOpenableFile(oPath)) {
        ReadConfiguration(oPath);
        return;
    }
    // Reached only for a file that cannot be opened, to find out why. A file that passes this
    // check but has another suffix gets its own text; the remaining cases go to unreadableText().
    const NViewer::EFileCheck eCheck =
        NViewer::inspectRecordingFile(oPath, DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE);
    if (eCheck == NViewer::EFileCheck::Ok && QFileInfo(oPath).suffix() != QLatin1String("qlx3")) {
        critical(tr("Reading file failed"),
                 tr("Unable to read data from file %1!\nIt is no data file of a recording (*.qlx3).").arg(oPath));
        return;
    }
    critical(tr("Reading file failed"), unreadableText(oPath, eCheck));
}

QString MainWindow::unreadableText(const QString& a_oPath, NViewer::EFileCheck a_eCheck)
{
    switch (a_eCheck) {
    case NViewer::EFileCheck::Missing:
        return tr("Unable to read data from file %1!\nThe file does not exist.").arg(a_oPath);
    case NViewer::EFileCheck::NotRegular:
        return tr("Unable to read data from file %1!\nIt is not a regular file.").arg(a_oPath);
    case NViewer::EFileCheck::TooLarge:
        // The shift turns bytes into MiB: 67108864 >> 20 is 64. Both arguments go into one arg()
        // call, so a "%2" within the path is not taken for the second placeholder.
        return tr("Unable to read data from file %1!\nThe file is larger than %2 MiB.")
            .arg(a_oPath, QString::number(DatafileReaderInterface::m_i64DEFAULT_MAX_FILE_SIZE >> 20));
    default:
        break;
    }
    return tr("Unable to read data from file %1!").arg(a_oPath);
}

void MainWindow::SetLanguage()
{
    CSelectLanguageDialog oDialog(this);
    NViewer::viewerDialogs().exec(&oDialog);
}

void MainWindow::About()
{
    AboutDialog oDialog(this);
    NViewer::viewerDialogs().exec(&oDialog);
}

void MainWindow::onOpenFile()
{
    const QString oPath = NViewer::viewerDialogs().openFileName(this, tr("Open File"), m_oLastFolder,
                                                                tr("Trends (*.qlx3)"));
    // A cancelled dialog gives a null string.
    if (oPath.isNull()) {
        return;
    }
    ReadConfiguration(oPath);
    // Kept even when the file was refused, so the next dialog opens in the folder the user chose
    // last.
    m_oLastFolder = QFileInfo(oPath).path();
}

// True means that the read has been started, not that it succeeded: the outcome follows with the
// signal ReadEnded. On false the user has already seen a message and no configuration is kept.
bool MainWindow::ReadConfiguration(const QString& path)
{
    // What is shown or still being read is closed first, so a new file that then fails leaves the
    // window empty.
    if (!m_oPath.isNull() || m_poRead) {
        CloseFile();
    }
    m_poConfig.reset(new ConfigurationReader);
    const QString oConfigName = g_oCONFIGURATION + g_oEXTENSION;
    // For "/rec/speed.qlx3" this is "/rec/configuration.qlx3".
    const QString oConfigPath = QFileInfo(path).path() + QDir::separator() + oConfigName;
    if (!m_poConfig->Parse(oConfigPath)) {
        // Taken before the reset, which destroys the reader that knows the reason.
        const NViewer::EFileCheck eCheck = m_poConfig->GetFileCheck();
        m_poConfig.reset();
        if (eCheck == NViewer::EFileCheck::TooLarge) {
            critical(tr("Configuration file too large"),
                     tr("Unable to read configuration from %1!\nThe configuration file %1 is too large.")
                         .arg(oConfigName));
            return false;
        }
        if (eCheck == NViewer::EFileCheck::NotRegular) {
            critical(tr("Invalid configuration"),
                     tr("Unable to read configuration from %1!\nThe configuration file %1 is not a regular file.")
                         .arg(oConfigName));
            return false;
        }
        critical(tr("Missing configuration file"),
                 tr("Unable to read configuration from %1!\nThe configuration file %1 must be present in the same "
                    "folder as the selected data file and it must be readable.")
                     .arg(oConfigName));
        return false;
    }
    if (!m_poConfig->IsValid()) {
        m_poConfig.reset();
        critical(tr("Invalid configuration"),
                 tr("Unable to read configuration from %1!\nConfiguration is invalid.").arg(oConfigName));
        return false;
    }
    // Needs m_poConfig in place. The answer of the read cannot overtake the creation of the plot
    // below, because it is queued to this same thread and waits for its event loop.
    if (!OpenDataFile(path)) {
        m_poConfig.reset();
        return false;
    }
    // The plot is made while the file is read; it shows once its curves are in.
    m_poPendingPlot = newPlot(path);
    return true;
}

// Starts the read for a known kind and returns at once; other names end in a message and false.
bool MainWindow::OpenDataFile(const QString& path)
{
    if (path.isNull()) {
        critical(tr("No file"), tr("No file selected."));
        return false;
    }
    const QString oFileName = QFileInfo(path).fileName();
    const TKind* poKind = kindOf(oFileName);
    if (poKind) {
        QSharedPointer<TRead> poRead(new TRead);
        poRead->m_oPath = path;
        // The worker gets copies of the configuration's values and does not touch m_poConfig,
        // which CloseFile() may reset while the read runs.
        poRead->m_i64Start = m_poConfig->GetDateTime();
        poRead->m_iChannels = m_poConfig->GetNumberCylinder();
        // With 6 cylinders and 4 names, 4 curves are plotted, though the reader still takes the
        // lines of all 6.
        poRead->m_iCurves = qMin(poRead->m_iChannels, m_poConfig->GetCylinderNames().size());
        poRead->m_bThreeColumns = poKind->m_bThreeColumns;
        // Firing angles are shown together with the global timing from the same folder. Whether
        // that file exists is not checked here: runRead() goes on without it.
        if (qstrcmp(poKind->m_pcBaseName, "firing_angles") == 0) {
            poRead->m_oTimingPath = QFileInfo(path).path() + QDir::separator() + g_oGLOBAL_TIMING + g_oEXTENSION;
        }
        if (poKind->m_bThreeColumns) {
            poRead->m_poData.reset(new DatafileReaderThreeColumns);
        } else {
            poRead->m_poData.reset(new DatafileReaderTwoColumns);
        }
        // readEnded() compares with this pointer to recognise the current read. The queued call
        // holds its own reference, so the TRead lives on when CloseFile() drops this one.
        m_poRead = poRead;
        // The window outlives the read (its destructor waits for the thread), so the answer always has a receiver.
        QMetaObject::invokeMethod(
            m_poReadContext,
            [this, poRead] {
                // Runs on the worker thread; the second queued call brings the result back to the
                // GUI thread, where widgets may be used.
                runRead(*poRead);
                QMetaObject::invokeMethod(this, [this, poRead] { readEnded(poRead); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (oFileName == g_oCONFIGURATION + g_oEXTENSION) {
        // The description comes from m_poConfig, which ReadConfiguration() resets only after this
        // returns false.
        NViewer::viewerDialogs().message(QMessageBox::Warning, this, tr("Config file selected"),
                                         tr("You have selected a configuration file.\n")
                                             + m_poConfig->GetDescription()
                                             + tr("\nPlease open a data file if you want to see a plot."));
        return false;
    }
    critical(tr("Unknown file selected"),
             tr("Unknown file name %1, cannot read data!\nPlease do not rename any qlx3 files  created by your "
                "Quillorin device.")
                 .arg(oFileName));
    return false;
}

// On the worker thread: the data file, then (for firing angles) the global timing, each curve's samples with their
// ranges made ready for the plot.
void MainWindow::runRead(TRead& a_roRead)
{
    // Cancelling and ranges have to be set up before read(), which passes the flag to its scanner
    // and collects the ranges while it adds samples.
    a_roRead.m_poData->SetCancel(&a_roRead.m_bCancel);
    a_roRead.m_poData->KeepRanges(true);
    a_roRead.m_bRead = a_roRead.m_poData->read(a_roRead.m_oPath, a_roRead.m_i64Start, a_roRead.m_iChannels);
    // Leaves m_oCurves empty; readEnded() then tells a failed read from an empty file by m_bRead.
    if (!a_roRead.m_bRead || a_roRead.m_poData->IsEmpty()) {
        return;
    }
    // A curve without samples stays null: the plot refuses it.
    const auto addCurve = [&a_roRead](const DatafileReaderInterface& a_roReader, int a_iChannel) {
        const QVector<qint64>& roTimes = a_roReader.GetTimestamps(a_iChannel);
        const QVector<double>& roValues = a_roReader.GetValues(a_iChannel);
        // A null entry still takes its place, because readEnded() matches titles to curves by
        // position. Times and values of different lengths cannot form a curve and also give null.
        a_roRead.m_oCurves.push_back(
            !roTimes.isEmpty() && roTimes.size() == roValues.size()
                ? std::make_unique<NViewer::CCurveSamples>(roTimes, roValues, a_roReader.GetRanges(a_iChannel))
                : nullptr);
    };
    if (!a_roRead.m_oTimingPath.isEmpty()) {
        DatafileReaderTwoColumns oTiming;
        oTiming.SetCancel(&a_roRead.m_bCancel);
        oTiming.KeepRanges(true);
        // The timing is an extra: if it is missing, unreadable or empty, the firing angles are
        // shown alone and no error is raised. Using the same start time puts both on one time
        // axis.
        if (oTiming.read(a_roRead.m_oTimingPath, a_roRead.m_i64Start, a_roRead.m_iChannels)
            && !oTiming.IsEmpty()) {
            addCurve(oTiming, -1);
            a_roRead.m_bTiming = true;
        }
    }
    if (!a_roRead.m_bThreeColumns) {
        // The two-column reader ignores the channel, so -1 stands for "no channel".
        addCurve(*a_roRead.m_poData, -1);
    } else {
        for (int i = 0; i < a_roRead.m_iCurves; ++i) {
            addCurve(*a_roRead.m_poData, i);
        }
    }
}

TrendPlot* MainWindow::newPlot(const QString& path)
{
    // Not null here, because OpenDataFile() has accepted the same path before this is called.
    const TKind* poKind = kindOf(QFileInfo(path).fileName());
    TrendPlot* poPlot = new TrendPlot(this);
    // The plot is already a child of the window and must not appear until readEnded() has given it
    // its curves.
    poPlot->hide();
    poPlot->setTitleText(tr(poKind->m_pcPlotTitle));
    QString oAxisTitle = tr(poKind->m_pcAxisTitle);
    if (qstrcmp(poKind->m_pcBaseName, "temperatures") == 0) {
        // With the unit "C", "Temperature [%1]" becomes "Temperature [C]". The other titles have
        // no placeholder for arg() to fill.
        oAxisTitle = oAxisTitle.arg(m_poConfig->GetTemperatureUnit());
    }
    poPlot->setTitleText(QwtPlot::yLeft, oAxisTitle);
    return poPlot;
}

void MainWindow::readEnded(const QSharedPointer<TRead>& a_poRead)
{
    if (a_poRead != m_poRead) {
        return;  // cut short by a close or another open
    }
    // Cleared before any message or signal below, so that code they set off sees no read in
    // progress. The caller's own reference keeps a_poRead alive.
    m_poRead.reset();
    TrendPlot* poPlot = m_poPendingPlot;
    m_poPendingPlot = nullptr;
    const QString& roPath = a_poRead->m_oPath;
    // Without data, plot or configuration nothing can be shown: the plot is deleted, m_oPath stays
    // null and the actions that need a file stay disabled.
    if (!a_poRead->m_bRead || a_poRead->m_poData->IsEmpty() || !poPlot || !m_poConfig) {
        delete poPlot;
        m_poConfig.reset();
        if (!a_poRead->m_bRead) {
            critical(tr("Reading file failed"), unreadableText(roPath, a_poRead->m_poData->GetOpenCheck()));
        } else {
            critical(tr("Data file is empty"),
                     tr("File %1 does not contain any usable data.").arg(QFileInfo(roPath).fileName()));
        }
        emit ReadEnded(false);
        return;
    }
    // The reader is kept for ExportCsv(), which takes the samples from it and not from the plot.
    m_poData = a_poRead->m_poData;
    const TKind* poKind = kindOf(QFileInfo(roPath).fileName());
    // Built in the order of m_oCurves: with the timing and 4 cylinder names there are 5 titles,
    // the timing at 0 and the names at 1 to 4.
    QStringList oTitles;
    if (a_poRead->m_bTiming) {
        oTitles << tr("Global Timing");
    }
    if (!poKind->m_bThreeColumns) {
        oTitles << tr(poKind->m_pcCurveTitle);
    } else {
        oTitles << m_poConfig->GetCylinderNames().mid(0, a_poRead->m_iCurves);
    }
    QList<QPair<NViewer::CCurveSamples*, QString>> oCurves;
    for (size_t i = 0; i < a_poRead->m_oCurves.size(); ++i) {
        // release() ends the ownership of the TRead, which would otherwise delete the samples with
        // itself. value() gives an empty title instead of failing if there are fewer titles than
        // curves.
        oCurves.append({ a_poRead->m_oCurves[i].release(), oTitles.value(int(i)) });
    }
    poPlot->AddCurves(oCurves);
    // The window takes over the plot and disposes of the empty widget that was there before.
    setCentralWidget(poPlot);
    poPlot->show();
    // Set only once the plot is in place, and before the signals, because the exports take a
    // non-null path as the sign of an open file.
    m_oPath = roPath;
    emit FileOpenedOrClosed(true);
    emit ReadEnded(true);
}

void MainWindow::CloseFile()
{
    // Comes first, so the actions that need a file are disabled before its data go.
    emit FileOpenedOrClosed(false);
    if (m_poRead) {
        // The worker sees the flag and stops early. Its answer still arrives, but no longer
        // matches m_poRead and is dropped.
        m_poRead->m_bCancel = true;
        m_poRead.reset();
    }
    delete m_poPendingPlot;
    // A null string and not just an empty one, since the other methods test isNull().
    m_oPath = QString();
    m_poConfig.reset();
    m_poData.reset();
    // Replacing the central widget also disposes of the old plot, and plot() gives null from here
    // on.
    QWidget* poEmpty = new QWidget(this);
    poEmpty->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(poEmpty);
}

void MainWindow::ExportCsv()
{
    if (m_oPath.isNull() || !m_poConfig || !m_poData) {
        return;
    }
    const QFileInfo oInfo(m_oPath);
    // "/rec/speed.qlx3" is proposed as "/rec/speed.csv".
    const QString oProposal = oInfo.path() + QDir::separator() + oInfo.baseName() + QStringLiteral(".csv");
    bool bTimestampList = false;
    // The dialog also returns the layout through the bool, which selects the write method below.
    const QString oFileName = NViewer::viewerDialogs().csvSaveFileName(&bTimestampList, oProposal, this);
    if (oFileName.isNull()) {
        return;
    }
    const TKind* poKind = kindOf(oInfo.fileName());
    if (!poKind) {
        return;
    }
    CsvWriter oWriter;
    if (!poKind->m_bThreeColumns) {
        oWriter.AddColumn(m_poData->GetTimestamps(-1), m_poData->GetValues(-1), tr(poKind->m_pcColumnName));
    } else {
        const QStringList& oNames = m_poConfig->GetCylinderNames();
        // The same bound as for the plotted curves, the smaller of cylinder count and names. The
        // global timing drawn with firing angles is not exported, as m_poData holds only the
        // angles.
        for (int i = 0; i < m_poConfig->GetNumberCylinder() && i < oNames.size(); ++i) {
            oWriter.AddColumn(m_poData->GetTimestamps(i), m_poData->GetValues(i), oNames.at(i));
        }
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk = bTimestampList ? oWriter.WriteTimestampList(oFileName)
                                    : oWriter.WriteTimeDataPairs(oFileName, true);
    // Restored before the error message, so the dialog does not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!bOk) {
        critical(tr("CSV export failed"), tr("Unable to write data to file '%1' !\n").arg(oFileName));
    }
}

void MainWindow::ExportPlot()
{
    TrendPlot* poPlot = plot();
    if (m_oPath.isNull() || !poPlot) {
        return;
    }
    // Starts as the list for the image filter and becomes the list of all accepted suffixes once
    // "ps" and "pdf" are added. They are added after the filter is built, because each has a
    // filter of its own.
    QList<QByteArray> oFormats = QImageWriter::supportedImageFormats();
    QStringList oFilters;
    if (!oFormats.isEmpty()) {
        QStringList oPatterns;
        for (const QByteArray& oFormat : oFormats) {
            oPatterns << QStringLiteral("*.") + QString::fromLatin1(oFormat);
        }
        oFilters << tr("Images") + QStringLiteral(" (") + oPatterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    oFilters << QStringLiteral("Postscript") + tr(" Documents") + QStringLiteral(" (*.ps)");
    oFilters << QStringLiteral("PDF") + tr(" Documents") + QStringLiteral(" (*.pdf)");
    oFormats << "ps" << "pdf";

    const QFileInfo oInfo(m_oPath);
    const QString oProposal = oInfo.path() + QDir::separator() + oInfo.baseName() + QStringLiteral(".png");
    const QString oFileName = NViewer::viewerDialogs().saveFileName(this, tr("Export File Name"), oProposal,
                                                                    oFilters.join(QStringLiteral(";;")));
    if (oFileName.isEmpty()) {
        return;
    }
    // The suffix of the chosen name decides the format, not the filter picked in the dialog. A
    // name without a suffix gives an empty one, which is not in the list and is refused.
    const QByteArray oSuffix = QFileInfo(oFileName).suffix().toLatin1();
    if (!oFormats.contains(oSuffix)) {
        QStringList oNames;
        for (const QByteArray& oFormat : oFormats) {
            oNames << QString::fromLatin1(oFormat);
        }
        critical(tr("Unsupported image format"),
                 tr("The selected file format \"%1\" is not supported!\nPlease use one of the following file "
                    "extensions:\n%2")
                     .arg(QString::fromLatin1(oSuffix), oNames.join(QLatin1Char(' '))));
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk = NViewer::CPlotExporter::renderDocument(poPlot, oFileName, oSuffix, QSizeF(300, 200), 170);
    QGuiApplication::restoreOverrideCursor();
    if (!bOk) {
        critical(tr("Export failed"), tr("Unable to write the plot to file '%1' !\n").arg(oFileName));
    }
}

void MainWindow::CopyPlotToClipboard()
{
    TrendPlot* poPlot = plot();
    if (!poPlot) {
        return;
    }
    // As large as the plot on the screen. A new pixmap has undefined contents, so it is filled
    // before the plot is drawn onto it.
    QPixmap oPixmap(poPlot->width(), poPlot->height());
    oPixmap.fill(Qt::white);
    QwtPlotRenderer().renderTo(poPlot, oPixmap);
    QGuiApplication::clipboard()->setPixmap(oPixmap, QClipboard::Clipboard);
}
