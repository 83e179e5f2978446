#pragma once

#include <QMainWindow>
#include <QSharedPointer>
#include <QString>

class ConfigurationReader;
class DatafileReaderInterface;
class QAction;
class QMenu;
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
    // The one way a recording opens: closes the open one, reads configuration and data file, plots.
    bool ReadConfiguration(const QString& path);

    // The open recording's plot, or null.
    TrendPlot* plot() const;
    const QString& openPath() const { return m_oPath; }

signals:
    void FileOpenedOrClosed(bool is_open);

public slots:
    void onOpenFile();
    void CloseFile();
    void ExportCsv();
    void ExportPlot();
    void CopyPlotToClipboard();
    void SetLanguage();
    void About();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    bool OpenDataFile(const QString& path);
    bool PlotData(const QString& path);
    void critical(const QString& a_oTitle, const QString& a_oText);
    static bool isOpenableFile(const QString& a_oPath);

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
};

// Registers the viewer's compiled-in pictures; the static library does not do it by itself.
void initViewerResources();
