// Help browser: which file a book and page open, the window on it, and the warning when there is none.
#include "gallerycheck.h"
#include "testroot.h"

#include "common/messagebox.h"
#include "config/model/quillorindocumentationreader.h"
#include "config/systemconfiguration.h"
#include "help/helpbrowser.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QXmlStreamReader>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {
// Absolute paths as on the device; the tests pass them through CTestRoot, which maps them below a
// temporary root. The trailing slash lets a language folder be appended directly.
const QString g_oSTICK = QStringLiteral("/media/sda1/help/");
const QString g_oCARD = QStringLiteral("/media/mmcblk1p1/help/");
const QString g_oPRODUCT = QStringLiteral("/usr/local/share/quillorin/help/");

// showPage() hands back no window, so the tests find browsers among the application's top-level
// widgets. A closed browser stays in this list until its deferred deletion has run.
QList<NHelp::CHelpBrowser*> browsers()
{
    QList<NHelp::CHelpBrowser*> oResult;
    for (QWidget* poWidget : QApplication::topLevelWidgets())
        if (auto* poBrowser = qobject_cast<NHelp::CHelpBrowser*>(poWidget))
            oResult << poBrowser;
    return oResult;
}
} // namespace

class CTestHelpBrowser : public QObject
{
    Q_OBJECT

private:
    // The root for the whole run. findFile() and demoBooksHavePages() build a root of their own
    // for a while and then point CPaths back to this one.
    std::unique_ptr<CTestRoot> m_poRoot;
    // Texts of the message boxes the hook has caught. Only missingPage() empties the list, so
    // showPage(), which runs earlier, also sees any box raised before it.
    QStringList m_oBoxes;

    // Loops over a snapshot of the windows, so closing one does not disturb the iteration. The
    // deferred deletions are then delivered by hand, because they would otherwise wait for control
    // to return to the event loop.
    void closeAll()
    {
        for (NHelp::CHelpBrowser* poBrowser : browsers())
            poBrowser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(browsers().isEmpty());
    }

private slots:
    void initTestCase()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        poConfig->installTranslator();
        poConfig->loadLanguages();
        // Code 44 is the baseline language, with help in "en". Tests that switch the language set
        // it back to 44, since the configuration is one shared instance.
        QVERIFY(poConfig->setLanguageCode(44));
        QCOMPARE(poConfig->getHelpLanguage(), QStringLiteral("en"));
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            return true;
        });
    }

    // Qt Test calls this after every data row as well as after every test, failed or not, so the
    // window counts in the tests start from zero.
    void cleanup()
    {
        closeAll();
    }

    void cleanupTestCase()
    {
        // The hook captured this test object, so it is removed before the object goes out of scope
        // in main().
        CMessageBox::setHook(nullptr);
    }

    // Folders are searched outermost: any candidate on the stick beats every candidate on the card.
    void findFile_data()
    {
        // The files to create, the help language asked for, and the file that must be found; an
        // empty expectation means that nothing may be found.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stick wins over card and product")
            << QStringList{g_oSTICK + "en/Quillorin/page.htm", g_oCARD + "en/Quillorin/page.htm",
                           g_oPRODUCT + "en/Quillorin/page.htm"}
            << "en" << g_oSTICK + "en/Quillorin/page.htm";
        QTest::newRow("language index on stick beats exact page on card")
            << QStringList{g_oSTICK + "en/index.htm", g_oCARD + "en/Quillorin/page.htm"} << "en"
            << g_oSTICK + "en/index.htm";
        // The page.htm here belongs to another book, so it is no candidate, and the book's own
        // index is taken.
        QTest::newRow("book index.html in product folder")
            << QStringList{g_oPRODUCT + "en/Quillorin/index.html", g_oPRODUCT + "en/other/page.htm"} << "en"
            << g_oPRODUCT + "en/Quillorin/index.html";
        // With "de" requested, the existing English page is not used as a substitute; only the
        // index directly in the help folder remains.
        QTest::newRow("no language folder: top-level index only")
            << QStringList{g_oPRODUCT + "en/Quillorin/page.htm", g_oPRODUCT + "index.html"} << "de"
            << g_oPRODUCT + "index.html";
        QTest::newRow("nothing") << QStringList{g_oPRODUCT + "en/Quillorin/page.htm"} << "de" << QString();
        // Writing "page.htm/x" makes page.htm a directory on the card. The card comes before the
        // product folder, so the search must pass over the directory and go on.
        QTest::newRow("a folder named like the page is no page")
            << QStringList{g_oCARD + "en/Quillorin/page.htm/x", g_oPRODUCT + "en/Quillorin/page.htm"} << "en"
            << g_oPRODUCT + "en/Quillorin/page.htm";
    }

    void findFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // Both results outlive the block, so the comparison runs only after the local root is gone
        // and CPaths is back on the shared one; a mismatch then leaves the later tests a valid
        // root.
        QString oFound;
        QString oExpected;
        {
            CTestRoot oRoot;
            for (const QString& roFile : files)
                QVERIFY(oRoot.writeFile(roFile, "<html></html>"));
            oFound = NHelp::CHelpBrowser::findFile(
                NHelp::CHelpBrowser::m_oHELP_FOLDERS,
                NHelp::CHelpBrowser::candidateNames(language, QStringLiteral("Quillorin"), QStringLiteral("page.htm")));
            // Resolved while the local root still exists. An empty expectation stays empty, as
            // mapping it would not give the empty result of a failed search.
            oExpected = expected.isEmpty() ? QString() : oRoot.path(expected);
        }
        NPlatform::CPaths::setRoot(m_poRoot->root());
        QCOMPARE(oFound, oExpected);
    }

    // The window opens on the page, with scripts, plugins and remote access switched off; each call opens one
    // more window; Close deletes it.
    void showPage()
    {
        QVERIFY(m_poRoot->writeFile(g_oPRODUCT + "en/Quillorin/index.htm",
                                    "<html><body><h1>Manual</h1><a href='two.htm'>two</a></body></html>"));
        // This book lies on the card and the first one in the product folder, so the two calls are
        // served from different folders.
        QVERIFY(m_poRoot->writeFile(g_oCARD + "en/nox/index.htm", "<html><body>NOx</body></html>"));
        NHelp::CHelpBrowser::showPage(QStringLiteral("Quillorin"), QStringLiteral("index.htm"));
        QCOMPARE(browsers().size(), 1);
        NHelp::CHelpBrowser* poFirst = browsers().first();
        QCOMPARE(poFirst->startUrl(), QUrl::fromLocalFile(m_poRoot->path(g_oPRODUCT + "en/Quillorin/index.htm")));
        QCOMPARE(poFirst->size(), QSize(800, 480));
        QWebEngineSettings* poSettings = poFirst->view()->settings();
        QVERIFY(!poSettings->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!poSettings->testAttribute(QWebEngineSettings::PluginsEnabled));
        QVERIFY(!poSettings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
        // The page has no title element, so the engine reports the file name as title. Waiting for
        // it shows that the page was really loaded and not just requested.
        QTRY_COMPARE_WITH_TIMEOUT(poFirst->view()->title(), QStringLiteral("index.htm"), 30000);

        NHelp::CHelpBrowser::showPage(QStringLiteral("nox"), QStringLiteral("index.htm"));
        QCOMPARE(browsers().size(), 2);
        // The order of top-level widgets is not guaranteed, so the click goes to whichever window
        // is not poFirst. The first must survive, which shows that Close affects its own window
        // only.
        QTest::mouseClick(browsers().last() == poFirst ? browsers().first()->findChild<QPushButton*>("helpClose")
                                                       : browsers().last()->findChild<QPushButton*>("helpClose"),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(browsers().size(), 1);
        QCOMPARE(browsers().first(), poFirst);
        QVERIFY(m_oBoxes.isEmpty());
    }

    // The browser is a window of its own beside the panel: its buttons are finger targets like the panel's.
    void gallery_data() { NGallery::addLanguageRows(); }
    void gallery()
    {
        QFETCH(bool, night);
        QFETCH(int, language);
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        // The language comes first because the folder of the page written below is taken from
        // getHelpLanguage(); the search then finds the page in each row's language.
        QVERIFY(poConfig->setLanguageCode(TUint16(language)));
        poConfig->setNightMode(night);
        const QString oHelp = g_oPRODUCT + poConfig->getHelpLanguage() + QStringLiteral("/Quillorin/index.htm");
        QVERIFY(m_poRoot->writeFile(oHelp, "<html><body><h1>Manual</h1></body></html>"));
        NHelp::CHelpBrowser::showPage(QStringLiteral("Quillorin"), QStringLiteral("index.htm"));
        QCOMPARE(browsers().size(), 1);
        NHelp::CHelpBrowser* poBrowser = browsers().first();
        QVERIFY(QTest::qWaitForWindowExposed(poBrowser));
        const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
        QDir().mkpath(oDir);
        const QString oPicture = QStringLiteral("help_browser_%1").arg(QString::fromLatin1(QTest::currentDataTag()));
        // The engine paints the page some time after the window shows.
        const QRegularExpression oBlank(QStringLiteral("^blank "));
        // Only findings that start with "blank " are waited out; other findings do not prolong the
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(NGallery::allFindings(poBrowser, oPicture).filter(oBlank).isEmpty(), 60000);
        QUILLORIN_SAVE_GALLERY(poBrowser, oDir, oPicture);
        // Night mode and language live in the shared configuration and would otherwise carry over
        // into the next row or test.
        poConfig->setNightMode(false);
        QVERIFY(poConfig->setLanguageCode(44));
    }

    // The warning in the panel's language, its words one blank apart.
    void missingPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << 44 << QStringLiteral("Help page 'Brisol/tuning.htm' not found.");
        QTest::newRow("de") << 49 << QStringLiteral("Hilfeseite 'Brisol/tuning.htm' nicht gefunden.");
        QTest::newRow("pl") << 48 << QStringLiteral("Nie znaleziono strony pomocy 'Brisol/tuning.htm'.");
    }
    void missingPage()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        // Emptied for each row, so the comparison at the end also proves that exactly one box
        // appeared.
        m_oBoxes.clear();
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        QVERIFY(poConfig->setLanguageCode(TUint16(language)));
        NHelp::CHelpBrowser::showPage(QStringLiteral("Brisol"), QStringLiteral("tuning.htm"));
        // Set back before the checks, since a failing check leaves the function at once and would
        // keep the row's language for later tests.
        QVERIFY(poConfig->setLanguageCode(44));
        QVERIFY(browsers().isEmpty());
        QCOMPARE(m_oBoxes, QStringList{text});
    }

    // Every help book the demo's "ControlUnits.xml" names opens a page of its own in the demo's sample manual (the
    // demo run puts "scripts/demo/help" into the product folder), not the missing-page warning.
    void demoBooksHavePages()
    {
        const QString oDemo = QStringLiteral(QUILLORIN_DEMO_DIR);
        QFile oUnits(oDemo + QStringLiteral("/ControlUnits.xml"));
        QVERIFY(oUnits.open(QIODevice::ReadOnly));
        const QByteArray oUnitsXml = oUnits.readAll();
        QStringList oNames;
        // The names are read straight from the XML, independently of the documentation reader that
        // is asked for their paths below.
        QXmlStreamReader oXml(oUnitsXml);
        // A parse error also ends this loop, so hasError() has to be checked afterwards to tell a
        // broken file from a finished one.
        while (!oXml.atEnd())
            if (oXml.readNext() == QXmlStreamReader::StartElement && oXml.name() == QLatin1String("DeviceType"))
                oNames << oXml.attributes().value(QLatin1String("Name")).toString();
        QVERIFY(!oXml.hasError());
        // Guards against passing with an empty or nearly empty list, for which the loop over the
        // names would prove little.
        QVERIFY(oNames.size() >= 5);

        QStringList oWithout;
        // Results are collected in flags because a failing QVERIFY inside the block would return
        // before CPaths is set back to the shared root.
        bool bWritten = true;
        bool bRead = false;
        {
            CTestRoot oRoot;
            bWritten = oRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml"), oUnitsXml);
            QDirIterator oPages(oDemo + QStringLiteral("/help"), QDir::Files, QDirIterator::Subdirectories);
            while (oPages.hasNext()) {
                const QString oPage = oPages.next();
                QFile oFile(oPage);
                // Cuts the demo folder and "/help/" off the path:
                // "<demo>/help/en/Quillorin/index.htm" becomes "en/Quillorin/index.htm" below the
                // product folder. After a first failure the flag stays false and no further file
                // is copied.
                bWritten = bWritten && oFile.open(QIODevice::ReadOnly)
                           && oRoot.writeFile(g_oPRODUCT + oPage.mid(oDemo.size() + QStringLiteral("/help/").size()),
                                              oFile.readAll());
            }
            const NConfig::CQuillorinDocumentationReader oReader(
                QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml"));
            bRead = oReader.isValid();
            for (const QString& roName : oNames) {
                const QString oBook = oReader.getPath(roName);
                const QString oFound = NHelp::CHelpBrowser::findFile(
                    NHelp::CHelpBrowser::m_oHELP_FOLDERS,
                    NHelp::CHelpBrowser::candidateNames(QStringLiteral("en"), oBook, QStringLiteral("index.htm")));
                // A non-empty result is not enough, because the search also falls back to a
                // language or top-level index. Only the book's own index.htm counts as its page.
                if (oFound != oRoot.path(g_oPRODUCT + QStringLiteral("en/") + oBook + QStringLiteral("/index.htm")))
                    oWithout << roName + QStringLiteral(": ") + oBook;
            }
        }
        NPlatform::CPaths::setRoot(m_poRoot->root());
        QVERIFY(bWritten);
        QVERIFY(bRead);
        // Names every device type without a page at once, together with its book, instead of
        // stopping at the first.
        QVERIFY2(oWithout.isEmpty(), qPrintable(QStringLiteral("no page of ") + oWithout.join(QLatin1String(", "))));
    }
};

int main(int argc, char** argv)
{
    // Qt takes this attribute into account only if it is set before the application object is
    // created; the web engine needs the shared context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication oApp(argc, argv);
    CTestHelpBrowser oTest;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTest, argc, argv);
}
#include "tst_helpbrowser.moc"
