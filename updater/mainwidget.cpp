/*
 * Shows the offered packages as a table with check boxes and lets the user install, change the
 * language, read the help or quit. Each check box is tied to its package by a row index kept both
 * in m_Row and in m_Mapper, which still holds after the list is sorted anew. sl_CheckMark copies a
 * tick into m_Selected, sl_BtnInstall tests the selection and gives the list to the worker, and
 * Finish reports the outcome by signal. Texts come from tr(), so a new translation must be loaded
 * before the window's texts are set again.
 */
#include "mainwidget.h"

#include "storedfile.h"

#include "languagedlg.h"
#include "systemtemplate.h"
#include "updatecollector.h"
#include "updaterresources.h"
#include "worker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The longest status text, in characters, before ElideText cuts out its middle.
const int g_StatusLimit = 59;

QPushButton* MakeButton(const QString& a_Icon, const QString& a_Name, QWidget* a_Parent)
{
    // Made without a caption; RetranslateUi sets it, at the start and after each change of
    // language.
    auto* pButton = new QPushButton(QIcon(a_Icon), QString(), a_Parent);
    pButton->setObjectName(a_Name);
    pButton->setIconSize(QSize(48, 48));
    // A comfortable target for a finger on the touch screen.
    pButton->setMinimumHeight(64);
    return pButton;
}

// Names from the stick are shown as plain text; only the window's own markup is rich text.
QLabel* MakeCell(const QString& a_Text, Qt::Alignment a_Alignment, QWidget* a_Parent,
                 Qt::TextFormat a_Format = Qt::PlainText)
{
    auto* pLabel = new QLabel(a_Parent);
    // Set explicitly because a QLabel otherwise guesses from the text whether it is markup.
    pLabel->setTextFormat(a_Format);
    pLabel->setText(a_Text);
    pLabel->setAlignment(a_Alignment | Qt::AlignVCenter);
    return pLabel;
}
} // namespace

CMainWidget::CMainWidget(const TPackageList& a_Packages, CSystemTemplate& a_System, CWorker& a_Worker,
                         bool a_TooMany, QWidget* a_Parent)
    : QWidget(a_Parent), m_Packages(a_Packages), m_Mapper(new QSignalMapper(this)), m_Parameter(a_System.m_ShareDir),
      m_System(a_System), m_Worker(a_Worker), m_TooMany(a_TooMany)
{
    InitUpdaterResources();
    setStyleSheet(QStringLiteral("font-size: 16pt;"));
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(800, 480);

    // Comes before the first tr() of the window, so the texts below are already in the chosen
    // language.
    LoadTranslation(m_Parameter.getLanguage());
    if (!m_Packages.isEmpty())
        CUpdateCollector::SortPackages(m_Packages);

    auto* pLayout = new QVBoxLayout(this);

    auto* pTop = new QHBoxLayout;
    m_TitleLabel = new QLabel(this);
    m_TitleLabel->setObjectName(QStringLiteral("title"));
    pTop->addWidget(m_TitleLabel);
    pTop->addStretch(2);
    // Built once: it keeps the language of the start.
    auto* pInfo = new QLabel(
        QStringLiteral("<small><table text-align=\"right|center|left\"><tr> <td align=\"right\">%1</td> <td> : </td> "
                       "<td>%2%3</td> </tr><tr> <td align=\"right\">%4</td> <td> : </td> <td>%5</td> </tr></table>"
                       "</small>")
            .arg(tr("Installer"), MyVersion.ToString(), QString(), tr("BSP"), m_System.m_BSPVersion),
        this);
    pInfo->setObjectName(QStringLiteral("info"));
    pTop->addWidget(pInfo, 2);
    pLayout->addLayout(pTop);

    m_GroupBox = new QGroupBox(this);
    m_GroupBox->setObjectName(QStringLiteral("packages"));
    m_Grid = new QGridLayout(m_GroupBox);
    pLayout->addWidget(m_GroupBox, 1);
    FillPackageTable();
    pLayout->addStretch(1);

    auto* pButtons = new QHBoxLayout;
    m_BtnInstall = MakeButton(QStringLiteral(":/png/run"), QStringLiteral("install"), this);
    m_BtnQuit = MakeButton(QStringLiteral(":/png/exit"), QStringLiteral("quit"), this);
    m_BtnLanguage = MakeButton(QStringLiteral(":/png/lang"), QStringLiteral("language"), this);
    m_BtnHelp = MakeButton(QStringLiteral(":/png/help"), QStringLiteral("help"), this);
    for (QPushButton* pButton : {m_BtnInstall, m_BtnQuit, m_BtnLanguage, m_BtnHelp})
        pButtons->addWidget(pButton);
    connect(m_BtnInstall, &QPushButton::clicked, this, &CMainWidget::sl_BtnInstall);
    connect(m_BtnQuit, &QPushButton::clicked, this, &CMainWidget::sl_BtnQuit);
    connect(m_BtnLanguage, &QPushButton::clicked, this, &CMainWidget::sl_BtnLanguage);
    connect(m_BtnHelp, &QPushButton::clicked, this, &CMainWidget::sl_BtnHelp);
    pLayout->addLayout(pButtons, 1);

    m_StatusLabel = new QLabel(this);
    m_StatusLabel->setObjectName(QStringLiteral("status"));
    // Progress names files of the package: never taken as markup.
    m_StatusLabel->setTextFormat(Qt::PlainText);
    m_StatusLabel->setStyleSheet(QStringLiteral("background-color: LemonChiffon; inset grey;"));
    m_StatusLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_StatusLabel->setLineWidth(3);
    // A 16 pt line (28 px) inside the 3 px frame, never cut at the bottom.
    m_StatusLabel->setMinimumHeight(40);
    pLayout->addWidget(m_StatusLabel);

    // One connection serves all rows: check boxes made later by FillPackageTable are added to the
    // same mapper.
    connect(m_Mapper, &QSignalMapper::mappedInt, this, &CMainWidget::sl_CheckMark);
    // Needs the title, the group box, the buttons and the status line, so it runs once all of them
    // exist.
    RetranslateUi();
    // Comes after FillPackageTable, which clears m_Selected for packages that cannot be installed;
    // the Install button depends on those flags.
    EnableButtons(true);
}

CMainWidget::~CMainWidget() = default;

void CMainWidget::RetranslateUi()
{
    m_TitleLabel->setText(QStringLiteral("<h3>") + tr("Software Update") + QStringLiteral("</h3>"));
    m_GroupBox->setTitle(tr("Available Updates"));
    m_BtnHelp->setText(tr("Help"));
    m_BtnLanguage->setText(tr("Language"));
    m_BtnQuit->setText(tr("Quit"));
    m_BtnInstall->setText(tr("Install"));
    // Without this condition the status line is left alone, so a message already shown stays in
    // the former language.
    if (m_TooMany)
        m_StatusLabel->setText(tr("More than 6 packages found. Please delete or move."));
}

void CMainWidget::LoadTranslation(const QString& a_Path)
{
    // Taken out before its data is replaced. If loading fails below, it is not installed again and
    // its former texts are gone as well.
    QCoreApplication::removeTranslator(&m_Translator);
    // The translator reads from the bytes it is given and lets go of the previous ones in load().
    const QByteArray oPrevious = m_TranslationData;
    // As QTranslator's own load: the name with ".qm" first, then as given.
    const qint64 iCap = 16 * 1024 * 1024;
    if (NPlatform::CStoredFile::readBuiltInOrStored(a_Path + QStringLiteral(".qm"), m_TranslationData, iCap)
            != NPlatform::CStoredFile::Ok
        && NPlatform::CStoredFile::readBuiltInOrStored(a_Path, m_TranslationData, iCap) != NPlatform::CStoredFile::Ok)
        m_TranslationData.clear();
    // The translator uses the bytes without copying them, so m_TranslationData must stay unchanged
    // while it is installed. Empty data makes load() fail, which sends a missing file to the
    // warning.
    if (m_Translator.load(reinterpret_cast<const uchar*>(m_TranslationData.constData()), m_TranslationData.size()))
        QCoreApplication::installTranslator(&m_Translator);
    else
        qWarning().noquote() << "  Load Translation failed: " << a_Path;
}

QString CMainWidget::KindName(const QString& a_Name) const
{
    if (a_Name == QLatin1String("doc"))
        return tr("_HelpFiles");
    if (a_Name == QLatin1String("bin"))
        return tr("_Program");
    if (a_Name == QLatin1String("ins"))
        return tr("_Installer");
    if (a_Name == QLatin1String("inst"))
        return tr("_InstallerOld");
    // A name without a caption of its own is shown as it stands.
    return a_Name;
}

void CMainWidget::FillPackageTable()
{
    // takeAt() hands over the item but deletes neither it nor its widget, so both are deleted
    // here. It returns null once the grid is empty, which ends the loop.
    while (QLayoutItem* pItem = m_Grid->takeAt(0)) {
        if (QWidget* pWidget = pItem->widget()) {
            // The indexes are given out again below, so an old check box loses its own first.
            m_Mapper->removeMappings(pWidget);
            delete pWidget;
        }
        delete pItem;
    }

    const QString oHeaders[] = {tr("Package"), tr("Installed"), tr("On USB"), tr("Select")};
    for (int iColumn = 0; iColumn < 4; ++iColumn) {
        auto* pHeader = new QLabel(oHeaders[iColumn], m_GroupBox);
        pHeader->setStyleSheet(QStringLiteral("background-color: LightSteelBlue"));
        m_Grid->addWidget(pHeader, 0, iColumn);
    }

    const QString oRedSmall = QStringLiteral("<font size=xx-small color=\"red\">%1</font>");
    for (int i = 0; i < m_Packages.size(); ++i) {
        TPackage& oPackage = m_Packages[i];
        // Grid row 0 holds the headers, so package 0 stands in row 1.
        const int iRow = i + 1;
        m_Grid->addWidget(MakeCell(KindName(oPackage.m_Name), Qt::AlignLeft, m_GroupBox), iRow, 0);
        m_Grid->addWidget(MakeCell(oPackage.m_Current.ToString(), Qt::AlignRight, m_GroupBox), iRow, 1);

        // These packages get a reason instead of a check box. The row -1 makes checkBoxOf and the
        // refresh after an installation pass over them, and the cleared flag keeps them out of the
        // selection even if they came in selected.
        if (oPackage.m_Status == TPackage::StatusNoSignature || oPackage.m_Status == TPackage::StatusOtherBsp) {
            oPackage.m_Selected = false;
            oPackage.m_Row = -1;
            const QString oReason = oPackage.m_Status == TPackage::StatusNoSignature
                                        ? tr("Missing Signature File")
                                        : tr("Wrong BSP %1").arg(oPackage.m_BSP.toHtmlEscaped());
            // Spans one row and two columns, taking the place of both the version and the check
            // box. The cell is rich text for the red colour, which is why the BSP is escaped
            // above.
            m_Grid->addWidget(MakeCell(oRedSmall.arg(oReason), Qt::AlignHCenter, m_GroupBox, Qt::RichText), iRow, 2,
                              1, 2);
            continue;
        }
        QString oOffered = oPackage.m_Version.ToString();
        // An installer for another BSP can still be ticked; sl_BtnInstall asks before going on.
        if (oPackage.m_Status == TPackage::StatusInstallerOtherBsp)
            oOffered += QLatin1Char(' ') + oRedSmall.arg(oPackage.m_BSP.toHtmlEscaped());
        m_Grid->addWidget(MakeCell(oOffered, Qt::AlignRight, m_GroupBox, Qt::RichText), iRow, 2);

        auto* pBox = new QCheckBox(m_GroupBox);
        // An outlined box, filled when chosen: an empty one still shows on the window's grey.
        pBox->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator { width: 24px; height: 24px; border: 2px solid rgb(40, 40, 40); border-radius: 4px; "
            "background: white; }\n"
            "QCheckBox::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.6, fx: 0.5, "
            "fy: 0.5, stop: 0 rgb(0, 84, 150), stop: 0.6 rgb(0, 84, 150), stop: 0.7 white); }"));
        // Restores the tick from the package, so a selection survives the rebuild after a change
        // of language. setChecked() does not emit clicked(), so sl_CheckMark does not run for it.
        pBox->setChecked(oPackage.m_Selected);
        m_Mapper->setMapping(pBox, i);
        connect(pBox, &QCheckBox::clicked, m_Mapper, qOverload<>(&QSignalMapper::map));
        m_Grid->addWidget(pBox, iRow, 3, Qt::AlignCenter);
        oPackage.m_Row = i;
    }
}

void CMainWidget::EnableButtons(bool a_Enable)
{
    const bool bAnySelected = std::any_of(m_Packages.cbegin(), m_Packages.cend(),
                                          [](const TPackage& a_Package) { return a_Package.m_Selected; });
    // Install also needs at least one selected package; the other buttons follow a_Enable alone.
    m_BtnInstall->setEnabled(a_Enable && bAnySelected);
    m_BtnQuit->setEnabled(a_Enable);
    m_BtnLanguage->setEnabled(a_Enable);
    m_BtnHelp->setEnabled(a_Enable);
}

QString CMainWidget::ElideText(const QString& a_Text, int a_Limit)
{
    // Below 3 there is no room for the dots, so the text comes back whole, even though it is
    // longer than the limit.
    if (a_Limit < 3 || a_Text.size() <= a_Limit)
        return a_Text;
    // Keeps both ends and cuts the middle: a limit of 59 leaves 28 characters on each side of the
    // dots. An odd remainder goes to the tail; a limit of 10 gives 3 in front and 4 behind.
    const int iHead = (a_Limit - 3) / 2;
    return a_Text.left(iHead) + QStringLiteral("...") + a_Text.right(a_Limit - 3 - iHead);
}

// Finds a check box by the path of its package file. Null when no package has that path or when
// its row shows a reason instead of a box.
QCheckBox* CMainWidget::checkBoxOf(const QString& a_FilePath) const
{
    for (const TPackage& oPackage : m_Packages)
        if (oPackage.m_FileInfo.absoluteFilePath() == a_FilePath && oPackage.m_Row >= 0)
            return qobject_cast<QCheckBox*>(m_Mapper->mapping(oPackage.m_Row));
    return nullptr;
}

int CMainWidget::ExecModal(QDialog& a_Dialog)
{
    // A runner that has been set replaces exec() for all dialogs of this window, and its return
    // value is taken as the dialog's answer.
    return m_ModalRunner ? m_ModalRunner(a_Dialog) : a_Dialog.exec();
}

void CMainWidget::Finish(int a_Result)
{
    // Stored before the signal, so a connected slot already finds the new result. Finish neither
    // closes the window nor ends the calling slot; sl_BtnInstall carries on after it.
    m_Result = a_Result;
    emit finished(a_Result);
}

void CMainWidget::sl_BtnHelp()
{
    QMessageBox oBox;
    oBox.setIcon(QMessageBox::Information);
    oBox.setWindowTitle(tr("Help", "Title"));
    oBox.setStyleSheet(QStringLiteral("font-size:12pt; "));
    oBox.setIconPixmap(QPixmap(QStringLiteral(":/png/vel-b")).scaledToWidth(90, Qt::SmoothTransformation));
    oBox.setTextFormat(Qt::RichText);
    oBox.setText(QStringLiteral("<p>") + QCoreApplication::translate("Help", "HelpText_1.") + QStringLiteral("</p><p>")
                 + QCoreApplication::translate("Help", "HelpText_2") + QStringLiteral("</p><p>") + MyVersion.ToString()
                 + QStringLiteral("  ") + MySvnVersion.ToString() + QStringLiteral("</p><p><small>")
                 + QCoreApplication::translate("Help", "LanguageIconLicence") + QStringLiteral("</small></p>"));
    // The OK the box would add by itself when shown, added now to give it a fingertip's size.
    oBox.addButton(QMessageBox::Ok)->setMinimumSize(100, 56);
    ExecModal(oBox);
}

void CMainWidget::sl_BtnLanguage()
{
    CLanguageDlg oDialog;
    oDialog.setModal(true);
    // Cancel leaves the translation, the stored language and the table as they are.
    if (ExecModal(oDialog) != QDialog::Accepted)
        return;
    // Loaded first, because the two calls at the end fetch their texts through tr(). The table is
    // rebuilt as a whole, since its captions and reasons are translated too.
    LoadTranslation(oDialog.chosen());
    m_Parameter.setLanguage(oDialog.chosen());
    RetranslateUi();
    FillPackageTable();
}

void CMainWidget::sl_BtnInstall()
{
    int iCount[4] = {0, 0, 0, 0};
    bool bAny = false;
    bool bTwice = false;
    bool bOtherBsp = false;
    for (const TPackage& oPackage : std::as_const(m_Packages)) {
        if (!oPackage.m_Selected)
            continue;
        bAny = true;
        // The range test comes first because the priority is the index into iCount. A second
        // selected package of the same priority sets bTwice; priorities outside 0 to 3 are not
        // counted.
        if (oPackage.m_Priority >= 0 && oPackage.m_Priority < 4 && ++iCount[oPackage.m_Priority] > 1)
            bTwice = true;
        if (oPackage.m_Status == TPackage::StatusInstallerOtherBsp)
            bOtherBsp = true;
    }
    // The Install button is disabled without a selection, so this answers a call that reaches the
    // slot another way.
    if (!bAny) {
        QMessageBox oBox(QMessageBox::Information, QStringLiteral("Update"),
                         QStringLiteral("No update selected. Please select an update or chancel the installer."),
                         QMessageBox::Ok);
        ExecModal(oBox);
        return;
    }
    if (bTwice) {
        QMessageBox oBox(QMessageBox::Information, tr("Update"), tr("Please select only one of each package type."),
                         QMessageBox::Ok);
        ExecModal(oBox);
        return;
    }
    if (bOtherBsp) {
        QMessageBox oBox(QMessageBox::Question, tr("Wrong BSP"), tr("Updater has diferent BSP. Install anyway?"),
                         QMessageBox::Yes | QMessageBox::No);
        // Any answer but Yes ends here with nothing installed and the selection kept.
        if (ExecModal(oBox) != QMessageBox::Yes)
            return;
    }

    // Switched off before the worker starts, so no second installation, language change or quit
    // can be started by a button meanwhile.
    EnableButtons(false);
    sl_Message(tr("Start ..."));
    const int iResult = m_Worker.Install(m_Packages);
    // The installer result sets the rerun mark before Finish, so the mark is in place when the
    // signal goes out. Any result other than these two sends no signal, and the window stays open
    // for another try.
    if (iResult == CWorker::ResultInstaller) {
        m_Parameter.setReRun();
        Finish(ResultRerun);
    } else if (iResult == CWorker::ResultProgram) {
        QMessageBox oBox(QMessageBox::Information, tr("Update", "Title"),
                         tr("Please remove USB-Stick first. Then press OK.", "PopUp"), QMessageBox::Ok);
        // The reboot is reported only after this box has been closed, which gives the user time to
        // pull out the stick.
        ExecModal(oBox);
        Finish(ResultReboot);
    }

    // The engine sorted the list again: each package finds its check box through the row it was shown in.
    for (const TPackage& oPackage : std::as_const(m_Packages)) {
        if (oPackage.m_Row < 0)
            continue;
        if (auto* pBox = qobject_cast<QCheckBox*>(m_Mapper->mapping(oPackage.m_Row))) {
            pBox->setChecked(oPackage.m_Selected);
            // Drawn at once instead of waiting for the event loop.
            pBox->repaint();
        }
    }
    EnableButtons(true);
}

void CMainWidget::sl_BtnQuit()
{
    Finish(ResultQuit);
}

void CMainWidget::sl_CheckMark(int id)
{
    // Rows map to packages by the row they were shown in, not by their current list position.
    for (TPackage& oPackage : m_Packages) {
        if (oPackage.m_Row != id)
            continue;
        // The box has already changed its state when clicked() arrives, so the state is copied,
        // not inverted. Only without a box for this row is the flag itself toggled.
        if (auto* pBox = qobject_cast<QCheckBox*>(m_Mapper->mapping(id)))
            oPackage.m_Selected = pBox->isChecked();
        else
            oPackage.m_Selected = !oPackage.m_Selected;
        break;
    }
    // Lets the Install button follow the new selection: it goes dark when the last tick is
    // removed.
    EnableButtons(true);
}

void CMainWidget::sl_Message(QString msg)
{
    m_StatusLabel->setText(ElideText(msg, g_StatusLimit));
    // Painted at once, because sl_BtnInstall calls the worker right after its first message and an
    // ordinary update would wait until control returns to the event loop.
    m_StatusLabel->repaint();
}
