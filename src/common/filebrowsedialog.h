#pragma once

#include "ui_filebrowsedialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

namespace NCommon {

// The modal touch dialog that picks a place on the removable media below "/media": one folder (mode 0), one
// file (1), any entry (2) or several files (3). Entries carry their real path in Qt::UserRole.
class CFileBrowseDialog : public QDialog, public Ui::CFileBrowseDialog
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_DIRECTORY = 0,
        eMODE_FILE = 1,
        eMODE_ANY = 2,
        eMODE_FILES = 3
    };

    static constexpr int m_iMAX_DEPTH = 5;

    CFileBrowseDialog(const QString& a_oTitle, int a_iMode, int a_iMediaSelection, const QString& a_oFilter);
    CFileBrowseDialog(const QString& a_oTitle, int a_iMode, const QString& a_oFilter);
    ~CFileBrowseDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    QString getPath() const;
    QStringList getSelectedFiles() const;

public slots:
    void onClickedFile(QTreeWidgetItem* a_poItem, int a_iColumn);
    void resetTimer();
    void newDir();

private:
    void fillTree(QTreeWidgetItem* a_poParent, const QString& a_oFolder, int a_iDepth);
    bool accepts(const QString& a_oPath) const;

    int m_iMode;
    int m_iMediaSelection;
    QStringList m_oRootFilters;
    QStringList m_oFileFilters;
};

} // namespace NCommon
