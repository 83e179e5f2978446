/*
 * Extends Qt's save dialog with a choice between two CSV layouts, each a radio button above a
 * sample picture. The constructor builds the group and inserts it into the dialog's own grid; the
 * two slots then keep m_iLayout and the enabled picture in step with the clicked button.
 * getSaveFileName wraps this in one modal call that takes the starting layout and hands back the
 * chosen one with the path.
 */
#include "csvfiledialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

CCsvFileDialog::CCsvFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter, int layout)
    : QFileDialog(parent, caption, directory, filter)
    , m_iLayout(layout)
    , m_poPairsPicture(nullptr)
    , m_poListPicture(nullptr)
{
    // Must come before the grid is looked up: a native dialog has no Qt layout into which the
    // group could be inserted.
    setOption(QFileDialog::DontUseNativeDialog, true);

    QGroupBox* poGroup = new QGroupBox(tr("Chose CSV Format"), this);
    poGroup->setObjectName(QStringLiteral("CsvFormatGroup"));
    QGridLayout* poGrid = new QGridLayout(poGroup);
    poGrid->setObjectName(QStringLiteral("CVS-Layout"));
    QRadioButton* poPairs = new QRadioButton(tr("Time/Data Pairs"), poGroup);
    poPairs->setObjectName(QStringLiteral("TimeDataPairs"));
    QRadioButton* poList = new QRadioButton(tr("Timestamp List"), poGroup);
    poList->setObjectName(QStringLiteral("TimestampList"));
    m_poPairsPicture = new QLabel(poGroup);
    m_poPairsPicture->setObjectName(QStringLiteral("TimeDataPairsPicture"));
    m_poPairsPicture->setPixmap(QPixmap(QStringLiteral(":csv_1.png")));
    m_poPairsPicture->setEnabled(layout == 0);
    m_poListPicture = new QLabel(poGroup);
    m_poListPicture->setObjectName(QStringLiteral("TimestampListPicture"));
    m_poListPicture->setPixmap(QPixmap(QStringLiteral(":csv_2.png")));
    m_poListPicture->setEnabled(layout == 1);
    poGrid->addWidget(poPairs, 0, 0);
    poGrid->addWidget(poList, 0, 1);
    poGrid->addWidget(m_poPairsPicture, 1, 0);
    poGrid->addWidget(m_poListPicture, 1, 1);

    connect(poPairs, &QRadioButton::clicked, this, &CCsvFileDialog::onTimeDataPairs);
    connect(poList, &QRadioButton::clicked, this, &CCsvFileDialog::onTimestampList);

    QGridLayout* poDialogGrid = findChild<QGridLayout*>();
    // The search also covers nested children, so it could return the group's own grid; adding the
    // group to that would place it inside itself.
    if (poDialogGrid && poDialogGrid != poGrid) {
        // A column span of -1 stretches the group to the grid's right edge.
        poDialogGrid->addWidget(poGroup, 4, 0, 1, -1);
    } else {
        qWarning("CCsvFileDialog::CCsvFileDialog: no grid layout in the file dialog");
    }

    // setChecked does not emit clicked, so the slots stay silent here; m_iLayout and the pictures
    // were already set from the same argument.
    if (layout == 0) {
        poPairs->setChecked(true);
    } else if (layout == 1) {
        poList->setChecked(true);
    }
}

void CCsvFileDialog::onTimeDataPairs()
{
    m_iLayout = 0;
    m_poPairsPicture->setEnabled(true);
    m_poListPicture->setEnabled(false);
}

void CCsvFileDialog::onTimestampList()
{
    m_iLayout = 1;
    m_poPairsPicture->setEnabled(false);
    m_poListPicture->setEnabled(true);
}

// Returns a null string on cancel and then leaves *timestampList unchanged. The pointer may be
// null, in which case the dialog starts with time/data pairs and the choice is not reported.
QString CCsvFileDialog::getSaveFileName(bool* timestampList, const QString& directory, QWidget* parent)
{
    QString oResult;
    CCsvFileDialog oDialog(parent, tr("Save File"), directory, tr("Comma-Separated Values (*.csv);;All (*.*)"),
                           (timestampList && *timestampList) ? 1 : 0);
    oDialog.setOption(QFileDialog::DontUseNativeDialog, true);
    oDialog.setAcceptMode(QFileDialog::AcceptSave);
    if (oDialog.exec() == QDialog::Accepted) {
        const QStringList oFiles = oDialog.selectedFiles();
        if (!oFiles.isEmpty()) {
            oResult = oFiles.first();
            if (timestampList) {
                *timestampList = oDialog.csvLayout() == 1;
            }
        }
    }
    return oResult;
}
