#pragma once

#include "common/basepage.h"
#include "common/base/types.h"
#include "communication/logger/loggerbase.h"
#include "recordingbackup.h"
#include "ui_tracedata.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QFileInfo;
class QListWidgetItem;

namespace NTraces {

class CBackupProgressDialog;

// The recorded-files page: every recording on the SD card, filtered and ordered by kind, node id, start and size,
// with delete, delete all, backup to removable media and plot. GUI thread only.
class CTraceDataPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    // One recording.
    struct CRecordData
    {
        QString m_oPath; // real path of the recording folder
        int m_eDeviceType = NCommunication::NLogger::eLOG_UNKNOWN;
        TUint8 m_u8NodeId = 0;
        qint64 m_i64Size = 0; // bytes of the data files
        QDateTime m_oStart;   // local time
        bool m_bLogging = false;
    };

    // The page's content: the generated form.
    class CWidgetTraceData : public QWidget, public Ui::CTraceData
    {
    public:
        explicit CWidgetTraceData(QWidget* a_poParent) : QWidget(a_poParent) { setupUi(this); }
    };

    // Selections of the date and size boxes.
    enum EDateSelection
    {
        eDATE_ALL = 0,
        eDATE_LAST_7_DAYS = 1,
        eDATE_LAST_14_DAYS = 2,
        eDATE_LAST_31_DAYS = 3,
        eDATE_OLDER_THAN_A_YEAR = 4
    };
    enum ESizeSelection
    {
        eSIZE_ALL = 0,
        eSIZE_LARGE = 1,
        eSIZE_SMALL = 2
    };
    static constexpr qint64 m_iSMALL_SIZE_LIMIT = 400;

    // The start time of the recording that the device with the node id is writing now; invalid when the device
    // manager knows no such device or it does not record. main installs the device manager's
    // (NApp::installParts); without it no recording counts as being written.
    using TRecordingStart = std::function<QDateTime(int a_iNodeId)>;
    static void setRecordingStartSource(const TRecordingStart& a_roSource);

    explicit CTraceDataPage(QWidget* a_poParent);
    ~CTraceDataPage() override;

    // Real path of the selected recording's folder; a null string without a selection.
    QString selectedPath() const;

    CWidgetTraceData* content() const { return m_poContent; }
    const QList<CRecordData>& records() const { return m_oRecords; }
    // The progress of the backup under way, or null.
    CBackupProgressDialog* backupDialog() const { return m_poBackupDialog; }

    static bool sortDateUp(const CRecordData& a_roFirst, const CRecordData& a_roSecond);
    static bool sortDateDown(const CRecordData& a_roFirst, const CRecordData& a_roSecond);
    static bool sortSizeUp(const CRecordData& a_roFirst, const CRecordData& a_roSecond);
    static bool sortSizeDown(const CRecordData& a_roFirst, const CRecordData& a_roSecond);

    // " 399", "1.50K", "20.0K", "1.00M": at most 4 digits right-aligned in 4 and a unit letter.
    static QString sizeText(qint64 a_i64Bytes);
    static QString recordText(const CRecordData& a_roRecord);
    // Removes the files of the folder, then the folder; "Failed to delete files!" when anything stayed.
    static bool deleteRecording(const QString& a_oFolder);

signals:
    // Plot: the recordings section opens the menu of the recording's device kind.
    void evPlot(NCommunication::NLogger::ELogDeviceType a_eDeviceType);

public slots:
    void onItemActivated(QListWidgetItem* a_poCurrent, QListWidgetItem* a_poPrevious);
    void onPlot();
    void onSecureDelete();
    void onSecureDeleteAll();
    void onSecureBackup();
    void onDelete();
    void onDeleteAll();
    // Copies the selected recording onto removable media beside the GUI thread, with its progress and Cancel.
    void onBackup();
    void onBackupProgress(NTraces::CRecordingBackup::EStatus a_eStatus);
    void onFilterType(int a_iIndex);
    void onFilterId(int a_iIndex);
    void onFilterDate(int a_iIndex);
    void onFilterSize(int a_iIndex);

private:
    void scanRecordings(const QString& a_oParent, const QString& a_oHeaderName);
    void addRecord(const QFileInfo& a_roHeader, qint64 a_i64Size);
    void fillBoxes();
    void connectBoxes(bool a_bConnect);
    void markRecordingsBeingWritten();
    bool passesFilter(const CRecordData& a_roRecord) const;
    void sortRecords();
    void updateList();
    int selectedIndex() const;
    const CRecordData* selectedRecord() const;
    static bool isBeingWritten(const CRecordData& a_roRecord);

    CWidgetTraceData* m_poContent;
    CBackupProgressDialog* m_poBackupDialog = nullptr;
    QList<CRecordData> m_oRecords;
    QList<int> m_oDeviceTypes;
    QList<int> m_oNodeIds;
    int m_iTypeFilter = -1;
    int m_iIdFilter = -1;
    int m_iDateSelection = eDATE_ALL;
    int m_iSizeSelection = eSIZE_ALL;
};

} // namespace NTraces
