#pragma once

#include "recordingfile.h"

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class ConfigurationReader;
class DatafileReaderInterface;
class QAction;
class QMenu;
class QThread;
class QToolBar;
class TipsAndTricks;
class TrendPlot;

namespace Ui {
class MainWindow;
}

// The viewer's window: one recording at a time as a plot, with its exports.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void OpenFromCommandLine(int argc, char* argv[]);
    // The one way a recording opens: closes the open one (or the one being read), reads the configuration and
    // starts the read of the data file on a worker thread. False when the open ends here (a message was shown). The
    // plot is made while the file is read and shows, with its curves, once the read has ended; a read that fails
    // shows its message then.
    bool ReadConfiguration(const QString& path);
    // Whether a data file is being read.
    bool isReading() const { return bool(m_poRead); }

    // The open recording's plot, or null.
    TrendPlot* plot() const;
    const QString& openPath() const { return m_oPath; }

signals:
    void FileOpenedOrClosed(bool is_open);
    // A read started by ReadConfiguration has ended, the recording open or not (not for a read cut short by a
    // close or another open).
    void ReadEnded(bool opened);

public slots:
    void onOpenFile();
    void CloseFile();
    void ExportCsv();
    void ExportPlot();
    void CopyPlotToClipboard();
    void SetLanguage();
    void About();

protected:
    void showEvent(QShowEvent* a_poEvent) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    struct TRead;
    bool OpenDataFile(const QString& path);
    static void runRead(TRead& a_roRead);
    void readEnded(const QSharedPointer<TRead>& a_poRead);
    TrendPlot* newPlot(const QString& path);
    void critical(const QString& a_oTitle, const QString& a_oText);
    static bool isOpenableFile(const QString& a_oPath);
    // The message for a data file that could not be read, with the reason where one is known.
    static QString unreadableText(const QString& a_oPath, NViewer::EFileCheck a_eCheck);

    Ui::MainWindow* m_poUi;
    QMenu* m_poFileMenu;
    QAction* m_poOpenAct;
    QAction* m_poCloseAct;
    QAction* m_poExportCsvAct;
    QAction* m_poExportPlotAct;
    QAction* m_poCopyAct;
    QAction* m_poQuitAct;
    QAction* m_poLanguageAct;
    QAction* m_poAboutAct;
    QAction* m_poTipsAct;
    QMenu* m_poHelpMenu;
    QToolBar* m_poToolBar;
    TipsAndTricks* m_poTips;
    QString m_oPath;
    QSharedPointer<ConfigurationReader> m_poConfig;
    QSharedPointer<DatafileReaderInterface> m_poData;
    QString m_oLastFolder;
    // The read in progress and the plot made meanwhile, kept out of view; null when none.
    QSharedPointer<TRead> m_poRead;
    QPointer<TrendPlot> m_poPendingPlot;
    // The thread the files are read on, one read after the other, and an object of it the reads are handed to.
    // It runs as long as the window: starting a thread for each read costs as much as a tenth of a large file's.
    QThread* m_poReadThread;
    QObject* m_poReadContext;
};

// Registers the viewer's compiled-in pictures; the static library does not do it by itself.
void initViewerResources();
// Settings of the whole program that its main applies first, before any other thread runs.
void setUpViewerProgram();
