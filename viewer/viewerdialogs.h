#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace NViewer {

// Every modal question of the viewer goes through here, so tests can answer it without a person.
class IViewerDialogs
{
public:
    virtual ~IViewerDialogs() = default;

    // A box with the single button OK.
    virtual void message(QMessageBox::Icon a_eIcon, QWidget* a_poParent, const QString& a_oTitle,
                         const QString& a_oText) = 0;
    virtual QString openFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                                 const QString& a_oFilter) = 0;
    virtual QString saveFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                                 const QString& a_oFilter) = 0;
    // The CSV save dialog; a_pbTimestampList is the preselected and the chosen layout.
    virtual QString csvSaveFileName(bool* a_pbTimestampList, const QString& a_oDir, QWidget* a_poParent) = 0;
    // Runs a dialog modally and returns its result code.
    virtual int exec(QDialog* a_poDialog) = 0;
};

// The real dialogs.
class CViewerDialogs : public IViewerDialogs
{
public:
    void message(QMessageBox::Icon a_eIcon, QWidget* a_poParent, const QString& a_oTitle,
                 const QString& a_oText) override;
    QString openFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                         const QString& a_oFilter) override;
    QString saveFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                         const QString& a_oFilter) override;
    QString csvSaveFileName(bool* a_pbTimestampList, const QString& a_oDir, QWidget* a_poParent) override;
    int exec(QDialog* a_poDialog) override;
};

IViewerDialogs& viewerDialogs();
// Installs a replacement (not owned); nullptr restores the real dialogs.
void setViewerDialogs(IViewerDialogs* a_poDialogs);

} // namespace NViewer
