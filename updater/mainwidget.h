#pragma once

#include "package.h"
#include "parameter.h"

#include <QTranslator>
#include <QWidget>

#include <functional>

class CSystemTemplate;
class CWorker;
class QCheckBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSignalMapper;

// The updater's only window: the packages found with their installed and offered versions, the selection, the
// installation with its progress, help and the language choice. It finishes with 1 (Quit), 2 (an installer was
// installed: start again) or 3 (a program was installed and the stick removed: reboot).
class CMainWidget : public QWidget
{
    Q_OBJECT

public:
    enum EResult { ResultQuit = 1, ResultRerun = 2, ResultReboot = 3 };
    // Runs a modal dialog and returns its result; replaceable so that tests can answer the dialogs.
    using TModalRunner = std::function<int(QDialog&)>;

    CMainWidget(const TPackageList& a_Packages, CSystemTemplate& a_System, CWorker& a_Worker, bool a_TooMany,
                QWidget* a_Parent = nullptr);
    ~CMainWidget() override;

    void RetranslateUi();
    void LoadTranslation(const QString& a_Path);
    void FillPackageTable();
    void EnableButtons(bool a_Enable);
    static QString ElideText(const QString& a_Text, int a_Limit);

    void setModalRunner(TModalRunner a_Runner) { m_ModalRunner = std::move(a_Runner); }
    const TPackageList& packages() const { return m_Packages; }
    // The check box shown for a package, by its file; null when its row has none.
    QCheckBox* checkBoxOf(const QString& a_FilePath) const;
    int result() const { return m_Result; }

signals:
    // The window is done; the caller ends the event loop with a_Result.
    void finished(int a_Result);

public slots:
    void sl_BtnHelp();
    void sl_BtnLanguage();
    void sl_BtnInstall();
    void sl_BtnQuit();
    void sl_CheckMark(int id);
    void sl_Message(QString msg);

private:
    int ExecModal(QDialog& a_Dialog);
    void Finish(int a_Result);
    QString KindName(const QString& a_Name) const;

    TPackageList m_Packages;
    QSignalMapper* m_Mapper = nullptr;
    CParameter m_Parameter;
    QTranslator m_Translator;
    // The bytes m_Translator reads from (a translation named in the settings is read as a stored file).
    QByteArray m_TranslationData;
    QLabel* m_TitleLabel = nullptr;
    QGroupBox* m_GroupBox = nullptr;
    QGridLayout* m_Grid = nullptr;
    QPushButton* m_BtnInstall = nullptr;
    QPushButton* m_BtnQuit = nullptr;
    QPushButton* m_BtnLanguage = nullptr;
    QPushButton* m_BtnHelp = nullptr;
    QLabel* m_StatusLabel = nullptr;

    CSystemTemplate& m_System;
    CWorker& m_Worker;
    bool m_TooMany = false;
    int m_Result = 0;
    TModalRunner m_ModalRunner;
};
