/*
 * Drives the about box, the tips window, the language dialog and the translation loading at
 * program start. Before a test runs, the fixture makes a fresh language folder, fresh fake dialogs
 * and an empty settings store, and afterwards it drops the folder and the fakes and puts the
 * default locale back to C. Tests trigger an action of a MainWindow or build the dialog directly,
 * then compare what the fake dialogs recorded with what storedLanguage() reads back. The settings
 * path has to be redirected before the first store is opened, because clearing it would otherwise
 * hit the real one.
 */
#include "aboutdialog.h"
#include "language.h"
#include "mainwindow.h"
#include "selectlanguagedialog.h"
#include "tipsandtricks.h"
#include "viewertestsupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

using namespace NViewerTest;

class TestViewerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutBox();
    void tipsAreModeless();
    void languageDialogListsTranslations();
    void languageChoiceIsStored();
    void languageCancelStoresNothing();
    void gridColumns_data();
    void gridColumns();
    void loadLanguage_data();
    void loadLanguage();

private:
    void addFile(const QString& a_oName, bool a_bTranslation = true);
    static int storedLanguage();

    // Lives as long as the test object, so the settings path set once in initTestCase() stays
    // valid through the last test.
    QTemporaryDir m_oSettings;
    // Replaced for each test and data row, so a translation copied for one case cannot turn up in
    // the next.
    std::unique_ptr<QTemporaryDir> m_poLanguage;
    std::unique_ptr<CFakeDialogs> m_poDialogs;
};

void TestViewerDialogs::initTestCase()
{
    // The settings store of this run only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_oSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_oSettings.path());
    // The default QSettings constructor finds its store from these two names, so they are set
    // before init() opens it for the first time.
    QCoreApplication::setOrganizationName(QStringLiteral("Veldantik"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvalist"));
}

void TestViewerDialogs::init()
{
    m_poLanguage.reset(new QTemporaryDir);
    NViewer::setLanguageFolder(m_poLanguage->path());
    m_poDialogs.reset(new CFakeDialogs);
    // Leaves no "Language" key behind, which is why storedLanguage() starts at -1 in each case.
    QSettings().clear();
}

void TestViewerDialogs::cleanup()
{
    // The viewer is taken off the folder before the reset below deletes it from disk.
    NViewer::setLanguageFolder(QString());
    m_poDialogs.reset();
    m_poLanguage.reset();
    // The default locale is process-wide and loadLanguage() changes it per row, so it is put back
    // for whichever case comes next.
    QLocale::setDefault(QLocale::c());
}

// Puts a file into this test's language folder. Translations are copies of one compiled file, so
// it is the file name alone that tells the viewer which language it holds. QVERIFY returns from
// this helper only: a failed copy is recorded, but the calling test runs on.
void TestViewerDialogs::addFile(const QString& a_oName, bool a_bTranslation)
{
    const QString oTarget = m_poLanguage->filePath(a_oName);
    if (a_bTranslation) {
        QVERIFY(QFile::copy(QStringLiteral(VIEWER_TEST_QM), oTarget));
    } else {
        // The picture is 24 x 16 because languageDialogListsTranslations() expects that icon size;
        // the suffix of the target name picks the image format.
        QImage oFlag(24, 16, QImage::Format_RGB32);
        oFlag.fill(Qt::black);
        QVERIFY(oFlag.save(oTarget));
    }
}

// Gives -1 when the key is missing. QLocale's language numbers are not negative, so -1 cannot be
// mistaken for a stored choice.
int TestViewerDialogs::storedLanguage()
{
    return QSettings().value(QStringLiteral("Language"), -1).toInt();
}

void TestViewerDialogs::aboutBox()
{
    MainWindow oWindow;
    QString oVersion;
    bool bLinksOutside = true;
    // Runs while the dialog is being executed. The checks on its widgets belong in here, since the
    // dialog is gone once trigger() returns; the captured locals carry the results out.
    m_poDialogs->m_oOnExec = [&](QDialog* a_poDialog) {
        QCOMPARE(a_poDialog->windowTitle(), QStringLiteral("About VELDANTIK Sorvalist"));
        QVERIFY(!(a_poDialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        oVersion = a_poDialog->findChild<QLabel*>(QStringLiteral("version"))->text();
        for (const char* pcName : { "website", "email" }) {
            QLabel* poLabel = a_poDialog->findChild<QLabel*>(QLatin1String(pcName));
            // Combined with the earlier value, so a bad "website" label is not covered up by a
            // good "email" one.
            bLinksOutside = bLinksOutside && poLabel->openExternalLinks() && poLabel->text().contains("href");
        }
        QVERIFY(!a_poDialog->findChild<QLabel*>(QStringLiteral("logo"))->pixmap(Qt::ReturnByValue).isNull());
        a_poDialog->reject();
    };
    oWindow.findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
    QCOMPARE(m_poDialogs->m_oExecuted, QStringList({ "AboutDialog" }));
    QCOMPARE(oVersion, QStringLiteral("Version: 1.0.0"));
    QVERIFY(bLinksOutside);
    QVERIFY(!oWindow.findChild<AboutDialog*>());  // destroyed after use
}

void TestViewerDialogs::tipsAreModeless()
{
    MainWindow oWindow;
    TipsAndTricks* poTips = oWindow.findChild<TipsAndTricks*>();
    QVERIFY(poTips);
    QVERIFY(!poTips->isModal());
    QVERIFY(!poTips->isVisible());
    QCOMPARE(poTips->windowTitle(), QStringLiteral("Tips and Tricks"));
    QAction* poAction = oWindow.findChild<QAction*>(QStringLiteral("actionTips"));
    // A disabled action ignores trigger(), and no recording is open here that could have enabled
    // it.
    poAction->setEnabled(true);
    poAction->trigger();
    QVERIFY(poTips->isVisible());
    // The fakes record dialogs run through exec, so an empty list shows that the tips window was
    // opened without blocking.
    QVERIFY(m_poDialogs->m_oExecuted.isEmpty());
}

void TestViewerDialogs::languageDialogListsTranslations()
{
    addFile(QStringLiteral("Sorvalist_de_DE.qm"));
    addFile(QStringLiteral("Sorvalist_de_DE.png"), false);
    addFile(QStringLiteral("qt_de.qm"));
    addFile(QStringLiteral("Sorvalist_en.qm"));
    CSelectLanguageDialog oDialog(nullptr);
    QCOMPARE(oDialog.windowTitle(), QStringLiteral("Select Language"));
    const auto& oLanguages = oDialog.languages();
    // Four files give two entries. English is listed without any file, so Sorvalist_en.qm adds no
    // second one; qt_de.qm is not a translation of the application; the picture serves as the flag
    // of the German entry.
    QCOMPARE(oLanguages.size(), 2);
    QCOMPARE(oLanguages.at(0).first, int(QLocale::English));
    QCOMPARE(oLanguages.at(0).second, QStringLiteral(":united_kingdom.png"));
    QCOMPARE(oLanguages.at(1).first, int(QLocale::German));
    QCOMPARE(oLanguages.at(1).second,
             m_poLanguage->path() + QDir::separator() + QStringLiteral("Sorvalist_de_DE.png"));
    // The button names end in the QLocale::Language number, here 31 for English and 42 for German,
    // so these literals depend on Qt's numbering.
    QPushButton* poEnglish = oDialog.findChild<QPushButton*>(QStringLiteral("language_31"));
    QPushButton* poGerman = oDialog.findChild<QPushButton*>(QStringLiteral("language_42"));
    QVERIFY(poEnglish && poGerman);
    QCOMPARE(poEnglish->text(), QStringLiteral("English"));
    QCOMPARE(poGerman->text(), QStringLiteral("Deutsch"));
    QVERIFY(!poEnglish->icon().isNull());
    QCOMPARE(poGerman->iconSize(), QSize(24, 16));
}

void TestViewerDialogs::languageChoiceIsStored()
{
    addFile(QStringLiteral("Sorvalist_de.qm"));  // no flag picture: the button has no icon but works
    MainWindow oWindow;
    // The click on the language button also has to end the dialog, as nothing else in this
    // callback closes it.
    m_poDialogs->m_oOnExec = [](QDialog* a_poDialog) {
        QPushButton* poGerman = a_poDialog->findChild<QPushButton*>(QStringLiteral("language_42"));
        QVERIFY(poGerman);
        QVERIFY(poGerman->icon().isNull());
        poGerman->click();
    };
    oWindow.findChild<QAction*>(QStringLiteral("actionLanguage"))->trigger();
    QCOMPARE(m_poDialogs->m_oExecuted, QStringList({ "CSelectLanguageDialog" }));
    QCOMPARE(storedLanguage(), int(QLocale::German));
    // The choice is written at once but takes effect at the next start, which is what the single
    // message tells the user.
    QCOMPARE(m_poDialogs->m_oMessages.size(), 1);
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oTitle, QStringLiteral("Information"));
    QCOMPARE(m_poDialogs->m_oMessages.first().m_oText,
             QStringLiteral("The selected language will be used when the program is started the next time."));
}

void TestViewerDialogs::languageCancelStoresNothing()
{
    CSelectLanguageDialog oDialog(nullptr);
    // With an empty folder the built-in English entry remains.
    QCOMPARE(oDialog.languages().size(), 1);
    oDialog.show();
    oDialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    QCOMPARE(oDialog.result(), int(QDialog::Rejected));
    QCOMPARE(storedLanguage(), -1);
    QVERIFY(m_poDialogs->m_oMessages.isEmpty());
}

// Up to three entries give 5, so they fit in one row. From four on, the rows follow the square
// root rounded up: 4 gives 2, 5 and 9 give 3, 10 gives 4, and 17 (root about 4.12) gives 5.
void TestViewerDialogs::gridColumns_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("columns");
    QTest::newRow("1") << 1 << 5;
    QTest::newRow("3") << 3 << 5;
    QTest::newRow("4") << 4 << 2;
    QTest::newRow("5") << 5 << 3;
    QTest::newRow("9") << 9 << 3;
    QTest::newRow("10") << 10 << 4;
    QTest::newRow("17") << 17 << 5;
}

void TestViewerDialogs::gridColumns()
{
    QFETCH(int, entries);
    QTEST(CSelectLanguageDialog::columnsFor(entries), "columns");
}

void TestViewerDialogs::loadLanguage_data()
{
    QTest::addColumn<QString>("system");  // the system's locale
    QTest::addColumn<int>("stored");  // -1: nothing stored
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");  // the one box at the start, an information; empty: none
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<int>("language");  // the default locale's afterwards
    QTest::addColumn<QString>("openText");  // the open action's text in the window made afterwards

    const QString oNone;
    const QString oNoPolish = QStringLiteral("Sorvalist has no translation into Polish (polski) and is shown in "
                                             "English.\nAnother language can be set under Help > Set Language.");
    const QString oNoGerman = QStringLiteral("Sorvalist has no translation into German (Deutsch) and is shown in "
                                             "English.\nAnother language can be set under Help > Set Language.");
    const QStringList oGerman{ "Sorvalist_de_DE.qm" };
    QTest::newRow("German, app translation under a short name")
        << "C" << int(QLocale::German) << QStringList({ "Sorvalist_de.qm" }) << oNone << int(QLocale::German)
        << int(QLocale::German) << QString::fromUtf8("&Öffnen");
    QTest::newRow("German, app and Qt translation")
        << "C" << int(QLocale::German) << QStringList({ "Sorvalist_de_DE.qm", "qt_de.qm" }) << oNone
        << int(QLocale::German) << int(QLocale::German) << QString::fromUtf8("&Öffnen");
    // Qt's own German file does not count as a translation of the application. English is then
    // stored in place of German, which keeps the message from coming back at the next start.
    QTest::newRow("German without app translation")
        << "C" << int(QLocale::German) << QStringList({ "qt_de.qm" }) << oNoGerman << int(QLocale::English)
        << int(QLocale::English) << "&Open";
    QTest::newRow("English without files") << "C" << int(QLocale::English) << QStringList() << oNone
                                           << int(QLocale::English) << int(QLocale::English) << "&Open";
    // A first start: nothing stored, the system's locale.
    for (const char* pcSystem : { "C", "C.UTF-8", "POSIX" }) {
        // These locales name no language, so nothing is reported as missing, nothing is stored and
        // the default locale stays C although a German file is there.
        QTest::addRow("system %s", pcSystem) << pcSystem << -1 << oGerman << oNone << -1 << int(QLocale::C) << "&Open";
    }
    QTest::newRow("system en_GB") << "en_GB" << -1 << oGerman << oNone << -1 << int(QLocale::English) << "&Open";
    // The language decides, not the country: de_AT is served by the de_DE file.
    QTest::newRow("system de_AT") << "de_AT" << -1 << oGerman << oNone << -1 << int(QLocale::German)
                                  << QString::fromUtf8("&Öffnen");
    QTest::newRow("system pl_PL without Polish") << "pl_PL" << -1 << oGerman << oNoPolish << int(QLocale::English)
                                                 << int(QLocale::English) << "&Open";
}

void TestViewerDialogs::loadLanguage()
{
    QFETCH(QString, system);
    QFETCH(int, stored);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    for (const QString& oFile : files) {
        addFile(oFile);
    }
    // A row with -1 writes nothing, so the key is missing as on a first start.
    if (stored >= 0) {
        QSettings().setValue(QStringLiteral("Language"), stored);
    }
    QLocale::setDefault(QLocale(system));
    // Remembers the translators present before the call, so the loop at the end can tell which
    // ones were added. The calls need the leading :: because this test method has the same name as
    // the function it tests.
    const QList<QTranslator*> oBefore = qApp->findChildren<QTranslator*>();
    ::loadLanguage();
    QCOMPARE(m_poDialogs->m_oMessages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(m_poDialogs->m_oMessages.first().m_eIcon, QMessageBox::Information);
        QCOMPARE(m_poDialogs->m_oMessages.first().m_oTitle, QStringLiteral("Language"));
        QCOMPARE(m_poDialogs->m_oMessages.first().m_oText, message);
    }
    QTEST(storedLanguage(), "storedAfter");
    QTEST(int(QLocale().language()), "language");
    {
        // Made after the translators are installed, so its action texts are the translated ones,
        // and destroyed by the scope before the second load.
        MainWindow oWindow;
        QTEST(oWindow.findChild<QAction*>(QStringLiteral("actionOpen"))->text(), "openText");
    }
    // Said once: the next start says nothing more.
    QLocale::setDefault(QLocale(system));
    ::loadLanguage();
    // The message list is not cleared in between, so an unchanged size means the second call added
    // no box.
    QCOMPARE(m_poDialogs->m_oMessages.size(), message.isEmpty() ? 0 : 1);
    // Leave no translation behind for the next case.
    for (QTranslator* poTranslator : qApp->findChildren<QTranslator*>()) {
        if (!oBefore.contains(poTranslator)) {
            // findChildren() returned a list of its own, so deleting a translator does not disturb
            // the loop.
            QCoreApplication::removeTranslator(poTranslator);
            delete poTranslator;
        }
    }
}

QTEST_MAIN(TestViewerDialogs)
#include "tst_viewerdialogs.moc"
