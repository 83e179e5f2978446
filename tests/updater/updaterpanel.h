#pragma once

#include "mainwidget.h"
#include "system_santino.h"
#include "testroot.h"
#include "updatecollector.h"
#include "updatertestsupport.h"
#include "worker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <memory>

// A panel below a test root with the fake board tools, the public key of the package factory, a fake updater
// to be started again, and the updater's board, collector and engine.
struct TUpdaterPanel
{
    static QString stickFolder() { return QStringLiteral("/media/sda1"); }

    explicit TUpdaterPanel(CPackageFactory& a_Factory, const QByteArray& a_Bsp = "rocko-7.3-0",
                           const QByteArray& a_ProgramVersion = "1.0.0")
        : m_Factory(a_Factory)
    {
        addFakeBoardTools(m_Root, a_ProgramVersion);
        m_Root.writeFile("/etc/os-release", "NAME=\"Panel\"\nVERSION_ID=\"" + a_Bsp + "\"\n");
        m_Root.writeFile("/usr/local/share/quillorin/help/version.txt", "version=0.9.0\n");
        m_Root.addTool("/usr/local/bin/tastrovin", "echo \"$0 $*\" >> '" + m_Root.path("/calls.log").toUtf8() + "'\n");
        m_Root.mkdir(stickFolder());
        a_Factory.installPublicKey(m_Root);
        m_System = std::make_unique<CSystem_Santino>(testBoardOptions());
        m_Worker = std::make_unique<CWorker>(*m_System);
        m_Collector = std::make_unique<CUpdateCollector>(6, *m_System);
    }

    QString stick(const QString& a_File) const { return m_Root.path(stickFolder() + "/" + a_File); }
    // A package whose tree installs a_Files; its control file names the tree layout.
    bool build(const QString& a_File, QMap<QString, QByteArray> a_Files = {})
    {
        a_Files.insert("UPDATE.CONF", "BSP=rocko-7.3-0\n");
        return m_Factory.build(stick(a_File), a_Files);
    }
    bool buildHelp(const QString& a_Version)
    {
        return build("doc-" + a_Version + "-rocko-7.3-0.tar.bz2",
                     {{"usr/local/share/quillorin/help/version.txt", "version=" + a_Version.toUtf8() + "\n"}});
    }
    int scan() { return m_Collector->Scan(stickFolder()); }
    std::unique_ptr<CMainWidget> window() const
    {
        return std::make_unique<CMainWidget>(m_Collector->m_Packages, *m_System, *m_Worker, m_Collector->m_TooMany);
    }
    QStringList calls() const { return recordedCalls(m_Root); }

    CPackageFactory& m_Factory;
    CTestRoot m_Root;
    std::unique_ptr<CSystem_Santino> m_System;
    std::unique_ptr<CWorker> m_Worker;
    std::unique_ptr<CUpdateCollector> m_Collector;
};

// Answers the window's modal dialogs in order and records what they showed. An answer is a standard button of
// a message box, or the object name of a button of another dialog ("flag_de", "cancel").
class CModalScript
{
public:
    struct TSeen
    {
        QString m_Title;
        QString m_Text;
    };

    explicit CModalScript(QList<QVariant> a_Answers = {}) : m_Answers(std::move(a_Answers)) {}

    CMainWidget::TModalRunner runner()
    {
        return [this](QDialog& a_Dialog) { return answer(a_Dialog); };
    }
    // Called with each dialog while it is shown, before it is answered (screenshots).
    std::function<void(QDialog&)> m_OnShown;
    QList<TSeen> m_Seen;

private:
    int answer(QDialog& a_Dialog)
    {
        // Shown, so a message box without buttons gets its OK.
        a_Dialog.show();
        if (m_OnShown)
            m_OnShown(a_Dialog);
        const QVariant oAnswer = m_Answers.isEmpty() ? QVariant() : m_Answers.takeFirst();
        if (auto* pBox = qobject_cast<QMessageBox*>(&a_Dialog)) {
            m_Seen.append({pBox->windowTitle(), pBox->text()});
            const auto eButton = oAnswer.isValid() ? QMessageBox::StandardButton(oAnswer.toInt()) : QMessageBox::Ok;
            QAbstractButton* pButton = pBox->button(eButton);
            if (!pButton)
                return -1;
            pButton->click();
            return pBox->standardButton(pBox->clickedButton());
        }
        m_Seen.append({a_Dialog.windowTitle(), QString()});
        auto* pButton = a_Dialog.findChild<QPushButton*>(oAnswer.toString());
        if (!pButton) {
            a_Dialog.reject();
            return QDialog::Rejected;
        }
        pButton->click();
        return a_Dialog.result();
    }

    QList<QVariant> m_Answers;
};

// Text of the package table cell at (row, column); empty when there is no label.
inline QString tableCell(const CMainWidget& a_Window, int a_Row, int a_Column)
{
    auto* pGrid = qobject_cast<QGridLayout*>(a_Window.findChild<QGroupBox*>("packages")->layout());
    QLayoutItem* pItem = pGrid ? pGrid->itemAtPosition(a_Row, a_Column) : nullptr;
    auto* pLabel = pItem ? qobject_cast<QLabel*>(pItem->widget()) : nullptr;
    return pLabel ? pLabel->text() : QString();
}

inline QPushButton* windowButton(const CMainWidget& a_Window, const char* a_Name)
{
    return a_Window.findChild<QPushButton*>(a_Name);
}
