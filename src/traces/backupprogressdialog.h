#pragma once

#include "recordingbackup.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace NTraces {

// What a recording's backup has done so far: files and bytes, each with its bar, and Cancel. Shown without a
// modal loop of its own while the backup runs beside the GUI thread; it closes when the backup has ended.
class CBackupProgressDialog : public QDialog
{
    Q_OBJECT

public:
    CBackupProgressDialog(QWidget* a_poParent, const QString& a_oRecording);

    // Shows the counts of a backup.
    void setCount(const CRecordingBackup::TCount& a_roCount);

    QPushButton* cancelButton() const { return m_poCancel; }
    QProgressBar* filesBar() const { return m_poFiles; }
    QProgressBar* bytesBar() const { return m_poBytes; }

signals:
    void evCancel();

private:
    QLabel* m_poFilesText;
    QProgressBar* m_poFiles;
    QLabel* m_poBytesText;
    QProgressBar* m_poBytes;
    QPushButton* m_poCancel;
};

} // namespace NTraces
