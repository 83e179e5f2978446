/*
 * Drives the updater's main window through its buttons, check boxes and message slot, and checks
 * labels, dialogs, installed files and stored settings. A test puts packages on the fake stick of
 * its own TUpdaterPanel, scans them, and then takes a window built from the scan result, so
 * anything the window is to show has to exist before that. Dialogs are answered by a CModalScript,
 * whose runner is set before the click that opens them. The window writes its settings when it is
 * destroyed, so tests reset the pointer before they read the ini file. The key factory is shared
 * by the tests.
 */
#include "archivecheck.h"
#include "languagedlg.h"
#include "updaterpanel.h"
#include "updaterresources.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "gallerycheck.h"

namespace {
// Path as the board sees it. The tests pass it through m_Root, so the file lies below the
// temporary test root.
const QString g_Ini = "/usr/local/share/quillorin/installer.ini";

// Packages of every state for a board whose BSP "zeus-9.0-0" is not among the checked ones.
bool buildMixedStick(TUpdaterPanel& a_Panel)
{
    // Each build also signs its package, so these four start out complete. The states come from
    // the BSP in the file name compared with the board's, and from the signature removed below.
    if (!a_Panel.build("bin-2.3.0-zeus-9.0-0.tar.bz2", {{"usr/local/bin/quillorin-new", "p"}})
        || !a_Panel.build("ins-2.3.0-rocko-7.3-0.tar.bz2", {{"usr/local/bin/tastrovin-new", "i"}})
        || !a_Panel.build("doc-1.2.0-rocko-7.3-0.tar.bz2") || !a_Panel.build("doc-1.3.0-zeus-9.0-0.tar.bz2"))
        return false;
    // remove() returns false when there was no signature to delete, so a build that left none
    // fails the helper instead of passing as the missing state.
    return QFile::remove(a_Panel.stick("doc-1.3.0-zeus-9.0-0.tar.bz2.sha1"));
}

// The label is found by its object name, which the window has to keep for these tests to work.
QString statusText(const CMainWidget& a_Window)
{
    return a_Window.findChild<QLabel*>("status")->text();
}

QString galleryPath(const QString& a_Name)
{
    // QPixmap::save() creates no folders, so the gallery folder is made first. mkpath() also
    // succeeds when it already exists.
    QDir().mkpath(UPDATER_GALLERY_DIR);
    return QString(UPDATER_GALLERY_DIR) + "/" + a_Name + ".png";
}
} // namespace

// The factory holds the only state the tests share, because making its two RSA keys is slow.
// Panel, window and dialog script are locals of each test, so files and settings of one test do
// not reach the next.
class TstUpdaterWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<CPackageFactory> m_Factory;

private slots:
    // Runs before the tests. The factory is made here and not in a constructor, so that a missing
    // openssl shows up as a failed check with its error text, and Qt Test then runs none of the
    // tests.
    void initTestCase()
    {
        m_Factory = std::make_unique<CPackageFactory>();
        QVERIFY2(m_Factory->isValid(), qPrintable(m_Factory->error()));
    }

    // Every failure text fits the status line whole, in both languages: nothing of it is elided.
    void failureTextsFitStatusLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << ":/lang/en";
        QTest::newRow("German") << ":/lang/de";
    }
    void failureTextsFitStatusLine()
    {
        QFETCH(QString, language);
        // Comes before load(), which takes the translation from a resource path.
        InitUpdaterResources();
        QTranslator oTranslator;
        QVERIFY(oTranslator.load(language));
        QCoreApplication::installTranslator(&oTranslator);
        // translate() finds an entry by context and source text, so "CWorker" and the literals
        // below must match the translation file exactly. Without a match it returns the source
        // text.
        const auto tr = [](const char* a_Text) { return QCoreApplication::translate("CWorker", a_Text); };
        // Prefix and reason are joined before they are measured, since the two share one status
        // line.
        QStringList oTexts;
        for (const char* pReason :
             {CArchiveCheck::ReasonUnreadable, CArchiveCheck::ReasonTooMany, CArchiveCheck::ReasonTooLarge,
              CArchiveCheck::ReasonType, CArchiveCheck::ReasonHardLink, CArchiveCheck::ReasonAbsolute,
              CArchiveCheck::ReasonDotDot, CArchiveCheck::ReasonBlank, CArchiveCheck::ReasonDash,
              CArchiveCheck::ReasonLinkOut, CArchiveCheck::ReasonThroughLink, "the package is damaged.", "time-out."})
            oTexts << tr("Unpack error: ") + tr(pReason);
        for (const char* pText :
             {"Copy error: the package is not a regular file.", "Copy error: the signature is not a regular file.",
              "Copy error: the package cannot be read.", "Copy error: the signature cannot be read.",
              "The package is too large for the RAM disk.", "Update cancelled.", "Verification failure: wrong signature.",
              "Verify Signature timed out!", "UPDATE.CONF not found!",
              "Install error: the install journal cannot be written.", "Delete refused, a file system is mounted: %1"})
            oTexts << tr(pText);
        // The list holds finished strings, so the translator can go before the checks. A failing
        // check leaves the function at once, and the next language must start without this
        // translator.
        QCoreApplication::removeTranslator(&oTranslator);
        // ElideText() returns a text of up to 59 characters unchanged, so equality means that it
        // fits.
        for (const QString& oText : oTexts)
            QVERIFY2(CMainWidget::ElideText(oText, 59) == oText, qPrintable(oText));
        // Guards the German row against passing on English texts: if the lookup failed,
        // translate() would hand back this source text and the length check would still succeed.
        if (language.endsWith("de"))
            QVERIFY(!oTexts.contains("Update cancelled."));
    }

    void elideText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Head and tail are the 28 characters kept at each end: 28 + 3 dots + 28 = 59, the limit.
        const QString oHead(28, 'a');
        const QString oTail(28, 'z');
        // 28 + 4 + 28 = 60 is one over the limit, so the four middle characters give way to three
        // dots.
        QTest::newRow("60 characters") << oHead + "XXXX" + oTail << oHead + "..." + oTail;
        // 28 + 3 + 28 = 59 is exactly the limit, and the text stays as it is.
        QTest::newRow("59 characters stay") << oHead + "XXX" + oTail << oHead + "XXX" + oTail;
        // The path has 72 characters. The first 28 end in the "h" of "help", the last 28 begin
        // inside "section", and the 16 between them are replaced by the dots.
        QTest::newRow("long path")
            << "/usr/local/share/quillorin/help/de/chapter/section/subsection/index.html"
            << "/usr/local/share/quillorin/h...ection/subsection/index.html";
        QTest::newRow("empty") << QString() << QString();
    }
    void elideText()
    {
        QFETCH(QString, text);
        // The static function is checked first, then the same text goes through the window's slot
        // into the label. The second check fails if the slot uses another limit or skips the
        // shortening.
        QTEST(CMainWidget::ElideText(text, 59), "shown");
        TUpdaterPanel oPanel(*m_Factory);
        auto pWindow = oPanel.window();
        pWindow->sl_Message(text);
        QTEST(statusText(*pWindow), "shown");
    }

    // Rows by state: usable, installer for another BSP, other BSP, missing signature.
    void packageTable()
    {
        TUpdaterPanel oPanel(*m_Factory, "zeus-9.0-0");
        QVERIFY(buildMixedStick(oPanel));
        // Packages that cannot be installed count as well: the scan lists them so that the table
        // can give the reason.
        QCOMPARE(oPanel.scan(), 4);
        auto pWindow = oPanel.window();
        const CMainWidget& oWindow = *pWindow;

        QCOMPARE(oWindow.size(), QSize(800, 480));
        QVERIFY(oWindow.windowFlags() & Qt::FramelessWindowHint);
        // Row 0 holds the headings, so the packages begin at row 1.
        QCOMPARE(tableCell(oWindow, 0, 0), QString("Package"));
        QCOMPARE(tableCell(oWindow, 0, 1), QString("Installed"));
        QCOMPARE(tableCell(oWindow, 0, 2), QString("On USB"));
        QCOMPARE(tableCell(oWindow, 0, 3), QString("Select"));
        const QString oInfo = oWindow.findChild<QLabel*>("info")->text();
        QVERIFY(oInfo.contains("Installer Version") && oInfo.contains("2.2.2"));
        QVERIFY(oInfo.contains("Board Support Package (BSP)") && oInfo.contains("zeus-9.0-0"));

        // Keyed by file name, so the test does not depend on the order in which the scan lists the
        // packages.
        QMap<QString, QStringList> oRows;
        // No installation has sorted the list since the window was built, so package i is still in
        // row i + 1. After an installation this no longer holds, see installHelpThenProgram().
        for (int i = 0; i < oWindow.packages().size(); ++i) {
            const TPackage& oPackage = oWindow.packages().at(i);
            // The result is null for a package that cannot be selected, which is recorded as
            // "none" to tell it from an unchecked box.
            QCheckBox* pBox = oWindow.checkBoxOf(oPackage.m_FileInfo.absoluteFilePath());
            oRows.insert(oPackage.m_FileInfo.fileName(),
                         {tableCell(oWindow, i + 1, 0), tableCell(oWindow, i + 1, 1), tableCell(oWindow, i + 1, 2),
                          !pBox ? "none" : pBox->isChecked() ? "checked" : "unchecked"});
        }
        const QString oRed = "<font size=xx-small color=\"red\">%1</font>";
        // The installed version 1.0.0 is what the fake program prints when it is run. The package
        // fits the board's BSP and is newer, and it is preselected.
        QCOMPARE(oRows.value("bin-2.3.0-zeus-9.0-0.tar.bz2"), QStringList({"Program", "1.0.0", "2.3.0", "checked"}));
        // An installer for another BSP can still be selected, but is not preselected, and the
        // foreign BSP follows its version in red.
        QCOMPARE(oRows.value("ins-2.3.0-rocko-7.3-0.tar.bz2"),
                 QStringList({"Installer", "2.2.2", "2.3.0 " + oRed.arg("rocko-7.3-0"), "unchecked"}));
        // Help files for another BSP get no check box, although their signature file is there. The
        // version gives way to the reason.
        QCOMPARE(oRows.value("doc-1.2.0-rocko-7.3-0.tar.bz2"),
                 QStringList({"Help Files", "0.9.0", oRed.arg("Wrong BSP rocko-7.3-0"), "none"}));
        // The BSP fits here, so the missing signature file alone takes the check box away.
        QCOMPARE(oRows.value("doc-1.3.0-zeus-9.0-0.tar.bz2"),
                 QStringList({"Help Files", "0.9.0", oRed.arg("Missing signature file"), "none"}));
        // The preselected program is enough to enable the button without a click.
        QVERIFY(windowButton(oWindow, "install")->isEnabled());
    }

    // File names from the stick never become markup of the window.
    void stickNamesAreText()
    {
        TUpdaterPanel oPanel(*m_Factory, "zeus-9.0-0");
        // The content is no archive. That is enough here, because the scan lists packages without
        // unpacking them.
        QVERIFY(oPanel.m_Root.writeFile(TUpdaterPanel::stickFolder() + "/<u>x-1.0.0-rocko-7.3-0.tar.bz2", "x"));
        QVERIFY(oPanel.m_Root.writeFile(TUpdaterPanel::stickFolder() + "/doc-1.0.0-<u>-7.3-0.tar.bz2", "x"));
        // The signature file only has to be present for this row to show the wrong BSP.
        QVERIFY(oPanel.m_Root.writeFile(TUpdaterPanel::stickFolder() + "/doc-1.0.0-<u>-7.3-0.tar.bz2.sha1", "x"));
        QCOMPARE(oPanel.scan(), 2);
        auto pWindow = oPanel.window();
        // Cells of both rows are collected first, so the checks hold whichever package comes
        // first.
        QStringList oCells;
        for (int iRow = 1; iRow <= 2; ++iRow)
            oCells << tableCell(*pWindow, iRow, 0) << tableCell(*pWindow, iRow, 2);
        // The first column is plain text and must carry the name unchanged. Escaping it there
        // would show the entities to the user.
        QVERIFY2(oCells.contains("<u>x"), qPrintable(oCells.join('|')));
        // The third column is rich text because of its red font, so the part from the file name
        // has to be escaped: its angle brackets become entities while the window's own font tag
        // stays.
        QVERIFY2(oCells.contains("<font size=xx-small color=\"red\">Wrong BSP &lt;u&gt;-7.3-0</font>"),
                 qPrintable(oCells.join('|')));
        // text() returns the same string for plain and rich labels, so the format is checked as
        // well. With QLabel's automatic detection the name could be rendered as markup.
        auto* pGrid = qobject_cast<QGridLayout*>(pWindow->findChild<QGroupBox*>("packages")->layout());
        for (int iRow = 1; iRow <= 2; ++iRow)
            QCOMPARE(qobject_cast<QLabel*>(pGrid->itemAtPosition(iRow, 0)->widget())->textFormat(), Qt::PlainText);
        QCOMPARE(pWindow->findChild<QLabel*>("status")->textFormat(), Qt::PlainText);
    }

    // The installer for another BSP asks first; No leaves everything as it was.
    void otherBspQuestion()
    {
        TUpdaterPanel oPanel(*m_Factory, "zeus-9.0-0");
        QVERIFY(buildMixedStick(oPanel));
        oPanel.scan();
        auto pWindow = oPanel.window();
        CModalScript oScript({QMessageBox::No});
        // The runner keeps a pointer to the script and answers in place of a user. It has to be
        // set before the click that opens the question.
        pWindow->setModalRunner(oScript.runner());
        // A click toggles: the installer starts unchecked and becomes selected, the program starts
        // checked and is dropped. Only the installer is left to install.
        pWindow->checkBoxOf(oPanel.stick("ins-2.3.0-rocko-7.3-0.tar.bz2"))->click();
        pWindow->checkBoxOf(oPanel.stick("bin-2.3.0-zeus-9.0-0.tar.bz2"))->click();
        windowButton(*pWindow, "install")->click();
        QCOMPARE(oScript.m_Seen.size(), 1);
        QCOMPARE(oScript.m_Seen.first().m_Title, QString("Wrong BSP"));
        QCOMPARE(oScript.m_Seen.first().m_Text, QString("Updater has diferent BSP. Install anyway?"));
        // No log in the test root means that the answer No came before the engine wrote anything.
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/local/share/quillorin/update.log")));
        QVERIFY(windowButton(*pWindow, "install")->isEnabled());
        QVERIFY(windowButton(*pWindow, "quit")->isEnabled());
    }

    void selectionErrors_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("twoHelp");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString oNone = "No update selected. Please select an update or chancel the installer.";
        QTest::newRow("none selected") << ":/lang/en" << false << "Update" << oNone;
        // The German window is expected to show this message in the same wording as the English
        // one.
        QTest::newRow("none selected, German") << ":/lang/de" << false << "Update" << oNone;
        QTest::newRow("two help packages") << ":/lang/en" << true << "Update"
                                           << "Please select only one package from each package type.";
        QTest::newRow("two help packages, German")
            << ":/lang/de" << true << "Update" << "Bitte wählen Sie von jedem Pakettyp jeweils nur ein Paket aus.";
    }
    void selectionErrors()
    {
        QFETCH(QString, language);
        QFETCH(bool, twoHelp);
        TUpdaterPanel oPanel(*m_Factory);
        // Written before the window is made, because the window reads its language while it is
        // being built.
        oPanel.m_Root.writeFile(g_Ini, "Language=" + language.toUtf8() + "\n");
        QVERIFY(oPanel.buildHelp("1.1.0") && oPanel.buildHelp("1.2.0"));
        oPanel.scan();
        auto pWindow = oPanel.window();
        CModalScript oScript;
        pWindow->setModalRunner(oScript.runner());
        QCheckBox* pOlder = pWindow->checkBoxOf(oPanel.stick("doc-1.1.0-rocko-7.3-0.tar.bz2"));
        QCheckBox* pNewer = pWindow->checkBoxOf(oPanel.stick("doc-1.2.0-rocko-7.3-0.tar.bz2"));
        // Of two packages of one type only the newer is preselected, so both branches below start
        // from exactly one selection.
        QVERIFY(!pOlder->isChecked() && pNewer->isChecked());
        if (twoHelp) {
            // Selects the older package in addition to the newer one, which gives two of the same
            // type.
            pOlder->click();
            windowButton(*pWindow, "install")->click();
        } else {
            pNewer->click();
            QVERIFY(!windowButton(*pWindow, "install")->isEnabled());
            // click() does nothing on a disabled button, so the slot is called directly to reach
            // its own check for an empty selection.
            pWindow->sl_BtnInstall();
        }
        // The script has no answers, so the message box is closed with OK. A second message would
        // be counted here too.
        QCOMPARE(oScript.m_Seen.size(), 1);
        QTEST(oScript.m_Seen.first().m_Title, "title");
        QTEST(oScript.m_Seen.first().m_Text, "text");
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/local/share/quillorin/update.log")));
        // The help files still have the version the panel was set up with, so neither branch
        // installed anything.
        QCOMPARE(oPanel.m_Root.readFile("/usr/local/share/quillorin/help/version.txt"), QByteArray("version=0.9.0\n"));
    }

    // Help files only: progress in the status line, the window stays, the installed row is unchecked. The
    // engine sorts the list again, and the check boxes still reach their own packages.
    void installHelpThenProgram()
    {
        TUpdaterPanel oPanel(*m_Factory);
        QVERIFY(oPanel.buildHelp("1.1.0") && oPanel.buildHelp("1.0.0"));
        QVERIFY(oPanel.build("bin-1.1.0-rocko-7.3-0.tar.bz2", {{"usr/local/bin/quillorin-new", "p"}}));
        oPanel.scan();
        auto pWindow = oPanel.window();
        // One answer for two installations: the first must not ask at all, so OK is still there
        // for the second.
        CModalScript oScript({QMessageBox::Ok});
        pWindow->setModalRunner(oScript.runner());
        QSignalSpy oFinished(pWindow.get(), &CMainWidget::finished);
        QStringList oShown;
        // Slots of one signal run in the order of their connection. The window's slot comes first,
        // so the lambda below reads the label after it has changed; the other way round it would
        // record the previous message.
        connect(oPanel.m_Worker.get(), &CWorker::message, pWindow.get(), &CMainWidget::sl_Message);
        connect(oPanel.m_Worker.get(), &CWorker::message, this, [&]() { oShown << statusText(*pWindow); });
        pWindow->show();
        // The mouse clicks below aim at the middle of a widget, so the window has to be laid out
        // and on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));

        // The full path identifies a package throughout the test. Unlike a list position, it
        // survives the sorting.
        const QString oHelp = oPanel.stick("doc-1.1.0-rocko-7.3-0.tar.bz2");
        const QString oOldHelp = oPanel.stick("doc-1.0.0-rocko-7.3-0.tar.bz2");
        const QString oProgram = oPanel.stick("bin-1.1.0-rocko-7.3-0.tar.bz2");
        QVERIFY(pWindow->checkBoxOf(oHelp)->isChecked());
        QVERIFY(!pWindow->checkBoxOf(oOldHelp)->isChecked());
        // The program is preselected as well, so this click clears it and leaves the newer help
        // package alone.
        QTest::mouseClick(pWindow->checkBoxOf(oProgram), Qt::LeftButton);
        QVERIFY(!pWindow->checkBoxOf(oProgram)->isChecked());
        // The installation has ended when the click returns, so the checks follow without waiting.
        QTest::mouseClick(windowButton(*pWindow, "install"), Qt::LeftButton);

        QCOMPARE(oFinished.count(), 0);
        QVERIFY(oScript.m_Seen.isEmpty());
        QCOMPARE(oPanel.m_Root.readFile("/usr/local/share/quillorin/help/version.txt"), QByteArray("version=1.1.0\n"));
        QCOMPARE(oShown.first(), QString("Verify key from doc"));
        // The engine reports the file it unpacks, with its path on the board.
        QVERIFY(oShown.contains("/usr/local/share/quillorin/help/version.txt"));
        QCOMPARE(statusText(*pWindow), QString("Ready"));
        // Clearing the installed package leaves nothing selected, which is also why the install
        // button is disabled.
        QVERIFY(!pWindow->checkBoxOf(oHelp)->isChecked());
        QVERIFY(!windowButton(*pWindow, "install")->isEnabled());
        QVERIFY(windowButton(*pWindow, "quit")->isEnabled());

        // The engine's second sort moved the rows: list positions no longer match the shown rows.
        bool bMoved = false;
        // m_Row counts the shown package rows from 0, without the headings. It equals the list
        // position until the list is sorted again.
        for (int i = 0; i < pWindow->packages().size(); ++i)
            bMoved = bMoved || pWindow->packages().at(i).m_Row != i;
        // Makes sure that the rows really moved. Otherwise the next check would pass even if the
        // boxes worked by list position.
        QVERIFY(bMoved);
        QTest::mouseClick(pWindow->checkBoxOf(oProgram), Qt::LeftButton);
        // The click has to select the program and nothing else; a box tied to a list position
        // would mark another package.
        for (const TPackage& oPackage : pWindow->packages())
            QCOMPARE(oPackage.m_Selected, oPackage.m_FileInfo.absoluteFilePath() == oProgram);
        QVERIFY(windowButton(*pWindow, "install")->isEnabled());

        // A program asks for the stick to be removed and finishes for the reboot.
        QTest::mouseClick(windowButton(*pWindow, "install"), Qt::LeftButton);
        QCOMPARE(oScript.m_Seen.size(), 1);
        QCOMPARE(oScript.m_Seen.first().m_Title, QString("Update"));
        QCOMPARE(oScript.m_Seen.first().m_Text, QString("Please remove USB flash drive first. Then press OK."));
        QCOMPARE(oFinished.count(), 1);
        QCOMPARE(oFinished.first().first().toInt(), int(CMainWidget::ResultReboot));
        QVERIFY(QFileInfo::exists(oPanel.m_Root.path("/usr/local/bin/quillorin-new")));
        // The window still exists here, and settings are stored only when it goes.
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path(g_Ini)));
    }

    // An installer finishes for a new run and stores the rerun flag when the window goes.
    void installInstaller()
    {
        TUpdaterPanel oPanel(*m_Factory);
        QVERIFY(oPanel.build("ins-2.3.0-rocko-7.3-0.tar.bz2", {{"usr/local/bin/tastrovin-new", "i"}}));
        oPanel.scan();
        auto pWindow = oPanel.window();
        QSignalSpy oFinished(pWindow.get(), &CMainWidget::finished);
        // The installer fits the panel's BSP and is preselected, so a single click starts it and
        // no question is expected.
        windowButton(*pWindow, "install")->click();
        QCOMPARE(oFinished.count(), 1);
        QCOMPARE(oFinished.first().first().toInt(), int(CMainWidget::ResultRerun));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path(g_Ini)));
        // Destroying the window writes the flag. Up to here the ini file does not exist, as the
        // line above checks.
        pWindow.reset();
        QCOMPARE(oPanel.m_Root.readFile(g_Ini), QByteArray("ReRun=true\n\n"));
    }

    void quit()
    {
        TUpdaterPanel oPanel(*m_Factory);
        QVERIFY(oPanel.buildHelp("1.1.0"));
        oPanel.scan();
        auto pWindow = oPanel.window();
        QSignalSpy oFinished(pWindow.get(), &CMainWidget::finished);
        windowButton(*pWindow, "quit")->click();
        QCOMPARE(oFinished.count(), 1);
        QCOMPARE(oFinished.first().first().toInt(), int(CMainWidget::ResultQuit));
        // The window has to be gone before the file is looked for, since an earlier check would
        // pass whatever was set.
        pWindow.reset();
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path(g_Ini))); // nothing set, nothing written
    }

    void languageChoice()
    {
        TUpdaterPanel oPanel(*m_Factory);
        QVERIFY(oPanel.buildHelp("1.1.0"));
        oPanel.scan();
        auto pWindow = oPanel.window();
        QCOMPARE(pWindow->findChild<QLabel*>("title")->text(), QString("<h3>Software Update</h3>"));

        // Cancel keeps everything.
        CModalScript oCancel({"cancel"});
        pWindow->setModalRunner(oCancel.runner());
        windowButton(*pWindow, "language")->click();
        QCOMPARE(oCancel.m_Seen.size(), 1);
        QCOMPARE(oCancel.m_Seen.first().m_Title, QString("Select Language"));
        QCOMPARE(windowButton(*pWindow, "install")->text(), QString("Install"));

        CModalScript oGerman({"flag_de"});
        // A failing QVERIFY inside the lambda only leaves the lambda. The dialog is still answered
        // and the test goes on, but it counts as failed.
        oGerman.m_OnShown = [](QDialog& a_Dialog) {
            // German first, English second, in one row of a three-column grid; Cancel below.
            auto* pGrid = a_Dialog.findChild<QGridLayout*>();
            QVERIFY(pGrid);
            // The two flags are the whole grid, so the cancel button belongs to another layout of
            // the dialog.
            QCOMPARE(pGrid->count(), 2);
            QCOMPARE(pGrid->itemAtPosition(0, 0)->widget()->objectName(), QString("flag_de"));
            QCOMPARE(pGrid->itemAtPosition(0, 1)->widget()->objectName(), QString("flag_en"));
            QVERIFY(a_Dialog.findChild<QPushButton*>("cancel"));
        };
        // Replaces the first runner, whose script has already used up its answer.
        pWindow->setModalRunner(oGerman.runner());
        windowButton(*pWindow, "language")->click();
        QCOMPARE(pWindow->findChild<QLabel*>("title")->text(), QString("<h3>Software-Update</h3>"));
        QCOMPARE(pWindow->findChild<QGroupBox*>("packages")->title(), QString("Verfügbare Updates"));
        QCOMPARE(windowButton(*pWindow, "install")->text(), QString("Installieren"));
        QCOMPARE(windowButton(*pWindow, "quit")->text(), QString("Beenden"));
        QCOMPARE(windowButton(*pWindow, "language")->text(), QString("Sprache"));
        QCOMPARE(windowButton(*pWindow, "help")->text(), QString("Hilfe"));
        QCOMPARE(tableCell(*pWindow, 0, 0), QString("Paket"));
        QCOMPARE(tableCell(*pWindow, 1, 0), QString("Hilfe-Dateien"));
        // Changing the language renews the texts of the table but must not lose the selection.
        QVERIFY(pWindow->checkBoxOf(oPanel.stick("doc-1.1.0-rocko-7.3-0.tar.bz2"))->isChecked());
        // The header information keeps the language of the start.
        QVERIFY(pWindow->findChild<QLabel*>("info")->text().contains("Installer Version"));

        // Destroying the window stores the choice; the next window of the same panel then starts
        // from that file.
        pWindow.reset();
        QCOMPARE(oPanel.m_Root.readFile(g_Ini), QByteArray("Language=:/lang/de\n\n"));
        pWindow = oPanel.window();
        QCOMPARE(pWindow->findChild<QLabel*>("title")->text(), QString("<h3>Software-Update</h3>"));
        // The header is translated in a window that starts in German, unlike after the change
        // above.
        QVERIFY(pWindow->findChild<QLabel*>("info")->text().contains("Installer-Version"));
        QCOMPARE(tableCell(*pWindow, 1, 1), QString("0.9.0"));
    }

    void unknownStoredLanguage()
    {
        TUpdaterPanel oPanel(*m_Factory);
        // Comment line, spaces around the equals sign and quotes must all be accepted. The warning
        // below names the bare path, which shows that they were stripped.
        oPanel.m_Root.writeFile(g_Ini, "; chosen earlier\nLanguage = \":/lang/fr\"\n");
        // Has to come before the window is made. Qt Test compares the whole text and fails the
        // test if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "  Load Translation failed:  :/lang/fr");
        auto pWindow = oPanel.window();
        // With no usable translation the window falls back to the English source texts.
        QCOMPARE(pWindow->findChild<QLabel*>("title")->text(), QString("<h3>Software Update</h3>"));
        QCOMPARE(tableCell(*pWindow, 0, 2), QString("On USB"));
    }

    void tooManyPackages()
    {
        TUpdaterPanel oPanel(*m_Factory);
        // Versions 1.0.0 to 1.0.6 make seven files, one more than the limit of 6 given to the
        // panel's collector.
        for (int i = 0; i < 7; ++i)
            QVERIFY(oPanel.m_Root.writeFile(TUpdaterPanel::stickFolder() + QString("/doc-1.0.%1-rocko-7.3-0.tar.bz2").arg(i), "x"));
        // The scan stops at the limit and returns 6. That there were more reaches the window
        // through a separate flag.
        QCOMPARE(oPanel.scan(), 6);
        auto pWindow = oPanel.window();
        QCOMPARE(statusText(*pWindow), QString("More than 6 packages found. Please delete or move."));
        CModalScript oGerman({"flag_de"});
        pWindow->setModalRunner(oGerman.runner());
        windowButton(*pWindow, "language")->click();
        // The message is translated again on a language change and not left as it was first shown.
        QCOMPARE(statusText(*pWindow), QString("Mehr als 6 Pakete gefunden. Bitte löschen oder verschieben."));
    }

    void help()
    {
        TUpdaterPanel oPanel(*m_Factory);
        auto pWindow = oPanel.window();
        CModalScript oScript;
        int iIconWidth = 0;
        // The width is taken while the dialog is open, since the message box need not outlive the
        // click. The cast relies on the help dialog being a message box.
        oScript.m_OnShown = [&](QDialog& a_Dialog) {
            iIconWidth = static_cast<QMessageBox&>(a_Dialog).iconPixmap().width();
        };
        pWindow->setModalRunner(oScript.runner());
        windowButton(*pWindow, "help")->click();
        QCOMPARE(oScript.m_Seen.size(), 1);
        QCOMPARE(oScript.m_Seen.first().m_Title, QString("Help"));
        const QString oText = oScript.m_Seen.first().m_Text;
        QVERIFY(oText.startsWith("<p>Select the required software packages or keep the pre-selection (recommended). "
                                 "Press <i>Install</i> to start the update."));
        // The version block is appended to the help text as paragraphs of its own, after a
        // separator.
        QVERIFY(oText.contains("</p><p>---</p><p>2.2.2  Build 57812</p><p><small>"));
        QCOMPARE(iIconWidth, 90);
    }

    // Screenshots of the window in both languages and of its dialogs, for a look at the 800 x 480 layout.
    void gallery()
    {
        TUpdaterPanel oPanel(*m_Factory, "zeus-9.0-0");
        QVERIFY(buildMixedStick(oPanel));
        oPanel.scan();
        auto pWindow = oPanel.window();
        pWindow->show();
        // Waits until the window is on screen, so that the picture shows the finished layout.
        QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
        pWindow->sl_Message("Unpacking... This can take some minutes.");
        QVERIFY(pWindow->grab().save(galleryPath("updater_en")));
        QUILLORIN_CHECK_GALLERY(pWindow.get(), QStringLiteral("updater_en"));

        // Answers in the order of the clicks below: OK for the help, the German flag, OK for the
        // help. An invalid QVariant stands for OK.
        CModalScript oScript({QVariant(), "flag_de", QVariant()});
        int iShot = 0;
        oScript.m_OnShown = [&](QDialog& a_Dialog) {
            // Same order as the answers. The array has three names, so the script must not meet a
            // fourth dialog.
            const char* pNames[] = {"updater_help_en", "updater_language", "updater_help_de"};
            QVERIFY(QTest::qWaitForWindowExposed(&a_Dialog));
            QVERIFY(a_Dialog.grab().save(galleryPath(pNames[iShot])));
            QUILLORIN_CHECK_GALLERY(&a_Dialog, QString::fromLatin1(pNames[iShot++]));
        };
        pWindow->setModalRunner(oScript.runner());
        windowButton(*pWindow, "help")->click();
        windowButton(*pWindow, "language")->click();
        windowButton(*pWindow, "help")->click();
        // A check that fails inside the lambda leaves it before the counter moves on, so a wrong
        // count also reveals a missed picture.
        QCOMPARE(iShot, 3);
        // The test passes the German text itself, to match the language the window has by now.
        pWindow->sl_Message("Entpacken... Dies kann einige Minuten dauern.");
        QVERIFY(pWindow->grab().save(galleryPath("updater_de")));
        QUILLORIN_CHECK_GALLERY(pWindow.get(), QStringLiteral("updater_de"));
    }

    // The most the table takes: six packages, all with check boxes.
    void galleryFullTable()
    {
        TUpdaterPanel oPanel(*m_Factory);
        // Three help packages, two programs and one installer, all for the panel's default BSP,
        // make the six rows that fill the table.
        for (const char* oVersion : {"1.1.0", "1.2.0", "1.3.0"})
            QVERIFY(oPanel.buildHelp(oVersion));
        for (const char* oFile : {"bin-2.3.0-rocko-7.3-0.tar.bz2", "bin-2.4.0-rocko-7.3-0.tar.bz2",
                                     "ins-2.3.0-rocko-7.3-0.tar.bz2"})
            QVERIFY(oPanel.build(oFile));
        QCOMPARE(oPanel.scan(), 6);
        auto pWindow = oPanel.window();
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
        // With 72 characters it is shortened to 59, so the status line is as long as it can get.
        pWindow->sl_Message("/usr/local/share/quillorin/help/de/chapter/section/subsection/index.html");
        QVERIFY(pWindow->grab().save(galleryPath("updater_full_en")));
        QUILLORIN_CHECK_GALLERY(pWindow.get(), QStringLiteral("updater_full_en"));
        // Nothing is squeezed below its size: every row and the buttons keep their height.
        for (const TPackage& oPackage : pWindow->packages()) {
            // A layout short of space can make widgets lower than their size hint, which would
            // show in the rows first.
            QCheckBox* pBox = pWindow->checkBoxOf(oPackage.m_FileInfo.absoluteFilePath());
            QVERIFY(pBox->height() >= pBox->sizeHint().height());
        }
        QVERIFY(windowButton(*pWindow, "install")->height() >= 64);
        const QRect oStatus = pWindow->findChild<QLabel*>("status")->geometry();
        // bottom() is top + height - 1, so the lowest row of a window 480 pixels high is 479.
        QVERIFY(oStatus.bottom() < 480);
    }
};

// The class is declared in a .cpp file, so the moc output is included below for Q_OBJECT to link.
QTEST_MAIN(TstUpdaterWindow)
#include "tst_updaterwindow.moc"
