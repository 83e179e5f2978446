/*
 * Shows how far the backup of one recording has come, as a files bar and a bytes bar, each with a
 * text above it. The owner passes new counts to setCount(), which the constructor also calls once
 * so that the dialog never appears without texts. Cancel only emits evCancel; the dialog does not
 * close itself on it.
 */
#include "backupprogressdialog.h"

#include "common/keypad/keyboardstyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace NTraces {

namespace {

QString megabytes(qint64 a_iBytes)
{
    // One decimal, in units of 1024 * 1024 bytes: 1572864 gives "1.5".
    return QString::number(double(a_iBytes) / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

CBackupProgressDialog::CBackupProgressDialog(QWidget* a_poParent, const QString& a_oRecording)
    : QDialog(a_poParent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setStyleSheet(NCommon::keyboardStyleSheet(QStringLiteral("QLabel, QPushButton, QProgressBar { font: 16pt; }\n"
                                                             "QPushButton { min-height: 48px; min-width: 160px; }\n"
                                                             "QProgressBar { min-height: 36px; }\n")));
    setWindowTitle(tr("Backup"));
    auto* poLayout = new QVBoxLayout(this);
    auto* poHeadline = new QLabel(tr("Backup of %1").arg(a_oRecording), this);
    poHeadline->setWordWrap(true);
    poLayout->addWidget(poHeadline);
    m_poFilesText = new QLabel(this);
    m_poFiles = new QProgressBar(this);
    m_poFiles->setTextVisible(false);
    m_poBytesText = new QLabel(this);
    m_poBytes = new QProgressBar(this);
    m_poBytes->setTextVisible(false);
    // Per mille of the bytes: a recording's size does not fit the bar's int.
    m_poBytes->setRange(0, 1000);
    poLayout->addWidget(m_poFilesText);
    poLayout->addWidget(m_poFiles);
    poLayout->addWidget(m_poBytesText);
    poLayout->addWidget(m_poBytes);
    m_poCancel = new QPushButton(tr("Cancel"), this);
    m_poCancel->setFocusPolicy(Qt::NoFocus);
    auto* poButtons = new QHBoxLayout();
    poButtons->addStretch();
    poButtons->addWidget(m_poCancel);
    poLayout->addLayout(poButtons);
    connect(m_poCancel, &QPushButton::clicked, this, [this] {
        // Disabled before the signal goes out, so a second tap cannot ask for the cancel again.
        m_poCancel->setEnabled(false);
        emit evCancel();
    });
    setCount(CRecordingBackup::TCount());
    setMinimumWidth(560);
}

void CBackupProgressDialog::setCount(const CRecordingBackup::TCount& a_roCount)
{
    m_poFilesText->setText(tr("Files: %1 of %2").arg(a_roCount.m_iFilesDone).arg(a_roCount.m_iFiles));
    // At least 1, as QProgressBar shows a busy animation for the range 0 to 0. The range comes
    // before the value, because setValue() ignores values outside it.
    m_poFiles->setRange(0, qMax(1, a_roCount.m_iFiles));
    m_poFiles->setValue(a_roCount.m_iFilesDone);
    m_poBytesText->setText(tr("MB: %1 of %2").arg(megabytes(a_roCount.m_iBytesDone), megabytes(a_roCount.m_iBytes)));
    // Multiplied before dividing to keep the fraction: 300 of 1200 bytes gives 250. A total of
    // zero leaves the bar empty instead of dividing by it.
    m_poBytes->setValue(a_roCount.m_iBytes > 0 ? int(a_roCount.m_iBytesDone * 1000 / a_roCount.m_iBytes) : 0);
}

} // namespace NTraces
