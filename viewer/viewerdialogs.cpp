/*
 * Routes modal dialogs through one replaceable object, chosen anew on each viewerDialogs() call.
 */
#include "viewerdialogs.h"

#include "csvfiledialog.h"

#include <QDialog>
#include <QFileDialog>

namespace NViewer {

namespace {
IViewerDialogs* g_poDialogs = nullptr;
}

void CViewerDialogs::message(QMessageBox::Icon a_eIcon, QWidget* a_poParent, const QString& a_oTitle,
                             const QString& a_oText)
{
    // exec() blocks until the box closes; its result is dropped because OK is the only button.
    QMessageBox oBox(a_eIcon, a_oTitle, a_oText, QMessageBox::Ok, a_poParent);
    oBox.exec();
}

QString CViewerDialogs::openFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                                     const QString& a_oFilter)
{
    // Cancelling gives a null string, so callers must check for an empty name.
    return QFileDialog::getOpenFileName(a_poParent, a_oCaption, a_oDir, a_oFilter);
}

QString CViewerDialogs::saveFileName(QWidget* a_poParent, const QString& a_oCaption, const QString& a_oDir,
                                     const QString& a_oFilter)
{
    return QFileDialog::getSaveFileName(a_poParent, a_oCaption, a_oDir, a_oFilter);
}

QString CViewerDialogs::csvSaveFileName(bool* a_pbTimestampList, const QString& a_oDir, QWidget* a_poParent)
{
    return CCsvFileDialog::getSaveFileName(a_pbTimestampList, a_oDir, a_poParent);
}

int CViewerDialogs::exec(QDialog* a_poDialog)
{
    return a_poDialog->exec();
}

IViewerDialogs& viewerDialogs()
{
    // Built on the first call, even when a replacement is then returned.
    static CViewerDialogs s_oReal;
    return g_poDialogs ? *g_poDialogs : s_oReal;
}

void setViewerDialogs(IViewerDialogs* a_poDialogs)
{
    // The former object is not deleted, and references handed out earlier still point to it; a
    // replacement must outlive its installation.
    g_poDialogs = a_poDialogs;
}

} // namespace NViewer
