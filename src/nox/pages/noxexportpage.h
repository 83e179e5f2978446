#pragma once

#include "noxdatacopy.h"
#include "noxdatetime.h"

#include "common/basepage.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <cstdint>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace NNOX {

// One entry of the export page's selection bar: a year folder of the SD card or a day or year file in it.
struct TNoxFileEntry
{
    QString m_oPath;
    QString m_oText;
    CNoxDateTime m_oDate;
    bool m_bFolder = false;
    uint8_t m_u8Engine = 0;
    // 1 day file, 3 year file, 0 folder.
    uint8_t m_u8Kind = 0;
};

// Takes the NOx archive of one engine off the panel: lists the year folders of the SD card, then the day and
// year files of a year, and has the export thread copy them raw, convert them to CSV or print the yearly report
// onto the USB stick; Master may also delete the year's archive.
class CNoxExportPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    CNoxExportPage(int a_iEngine, QWidget* a_poParent);
    ~CNoxExportPage() override;

    // "NOx-Bericht-<year>-<serial>-<engine + 1>.pdf", with every character of the serial outside letters, digits,
    // '-' and '_' replaced by '_'.
    static QString reportFileName(int a_iYear, const QString& a_oSerial, int a_iEngine);

    QListWidget* list() const { return m_List; }
    QPushButton* copyButton() const { return m_CopyButton; }
    QPushButton* csvButton() const { return m_CsvButton; }
    QPushButton* reportButton() const { return m_ReportButton; }
    QPushButton* moreButton() const { return m_MoreButton; }
    QPushButton* upButton() const { return m_UpButton; }
    QPushButton* abortButton() const { return m_AbortButton; }
    QProgressBar* progressBar() const { return m_ProgressBar; }
    QLabel* statusLabel() const { return m_StatusLabel; }
    QTimer* progressTimer() { return &m_ProgressTimer; }
    int year() const { return m_Year; }

public slots:
    void onProgress(qlonglong value, NNOX::CNoxDataCopy::EStatus status);
    void resetTimer();
    void onItemActivated(QListWidgetItem* current, QListWidgetItem* previous);
    void onRawCopy();
    void onCsvExport();
    void onMore();
    void onMoreItemClicked(int item);
    void onReport();
    void onDirUp();
    void onAbort();
    void onProgressTimer();

private:
    void showAborted();
    bool collectYears(const QString& a_oFolder);
    bool collectFiles(const QString& a_oFolder);
    bool isEntryVisible(const TNoxFileEntry& a_oEntry) const;
    void fillList();
    void deleteAnnualFile();
    void exportAll();

    const TNoxFileEntry* selectedEntry() const;
    // The folder the user picks on the removable media; empty when cancelled.
    QString askDestination();
    void connectProgress();
    void disconnectProgress();
    void clearEntries();

    int m_Engine;
    int m_SelectedIndex = -1;
    int m_Year = 0;
    QWidget* m_Content = nullptr;
    QListWidget* m_List = nullptr;
    QPushButton* m_CopyButton = nullptr;
    QPushButton* m_CsvButton = nullptr;
    QPushButton* m_ReportButton = nullptr;
    QPushButton* m_AbortButton = nullptr;
    QPushButton* m_UpButton = nullptr;
    QPushButton* m_MoreButton = nullptr;
    QProgressBar* m_ProgressBar = nullptr;
    QLabel* m_StatusLabel = nullptr;
    QTimer m_ProgressTimer;
    QList<TNoxFileEntry*> m_Entries;
    int m_TimerCount = 0;
};

} // namespace NNOX
