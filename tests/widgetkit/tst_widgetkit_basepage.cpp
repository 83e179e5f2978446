/*
 * Checks the fixed geometry, header, sub-headline, logo and logo touch of CBasePage, and the box
 * CAboutDialog shows. Qt Test calls the slots in order and runs a test once for each row of its
 * _data() partner. Display modes, the device name source, the path root and the collected log
 * lines are shared by the whole process, so cleanup() puts the first four back after every run and
 * the screenshot test clears the lines itself. That test replaces the screenshot tool by a shell
 * script below a root of its own and judges the outcome by box title, files and log.
 */
#include "widgetkitfixture.h"
#include "eventloopprobe.h"

#include "common/aboutdialog.h"
#include "common/basepage.h"
#include "common/clickablelabel.h"

#include "config/model/arrangementhandler.h"
#include "platform/paths.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using namespace NCommon;
using namespace NWidgetKitTest;

namespace {

// Collects the info lines of the Qt message log.
QStringList& infoLines()
{
    // Static because a Qt message handler is a plain function and can't carry a list of its own.
    static QStringList s_oLines;
    return s_oLines;
}

// While installed it takes the place of the previous handler, so messages of other types are
// dropped.
void collectInfo(QtMsgType a_eType, const QMessageLogContext&, const QString& a_oText)
{
    if (a_eType == QtInfoMsg)
        infoLines().append(a_oText);
}

// Compared as images, since QPixmap has no comparison by content.
QImage logoImage(const CBasePage& a_roPage)
{
    return a_roPage.logoLabel()->pixmap(Qt::ReturnByValue).toImage();
}

} // namespace

class TestWidgetKitBasePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the tests of the class.
        QVERIFY(m_oRoot.isValid());
        initIconResources();
    }

    // Runs after each test and each data row, also after a failed one, so a QVERIFY that returns
    // early can't leave night mode or a device name to the next test.
    void cleanup()
    {
        CBasePage::setMomentaryDeviceName(nullptr);
        config()->setDemoMode(false);
        config()->setNightMode(false);
        // A test with a root of its own leaves none behind.
        NPlatform::CPaths::setRoot(m_oRoot.root());
    }

    void geometryAndStyle()
    {
        config()->setNightMode(true);
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_NONE);
        QCOMPARE(oPage.size(), QSize(680, 480));
        QCOMPARE(oPage.minimumSize(), oPage.maximumSize());
        // Qt adds the Window flag to a widget without parent, so it is masked out before the
        // comparison.
        QCOMPARE(oPage.windowFlags() & ~Qt::Window, Qt::WindowFlags(Qt::FramelessWindowHint));
        QCOMPARE(oPage.styleSheet(), config()->getStyleSheet());
        QCOMPARE(oPage.styleSheet(), NConfig::CSystemConfiguration::nightStyleSheet());
        QCOMPARE(oPage.logoLabel()->size(), QSize(220, 64));
        QCOMPARE(oPage.popupLabel()->size(), QSize(30, 30));
        QVERIFY(oPage.popupLabel()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(oPage.headlineLabel()->styleSheet(), QStringLiteral("font: bold normal 17pt;"));
        QCOMPARE(oPage.subHeadlineLabel()->styleSheet(), QStringLiteral("font: bold normal 15pt;"));
        QCOMPARE(oPage.headerLayout()->contentsMargins(), QMargins(2, 6, 2, 2));
        QCOMPARE(oPage.layout()->contentsMargins(), QMargins(0, 0, 3, 0));

        CBasePage oPopup(nullptr, true, CBasePage::eHEADLINE_NONE);
        QCOMPARE(oPopup.popupLabel()->pixmap(Qt::ReturnByValue).size(), QSize(30, 30));
    }

    void contentIsFixedSize()
    {
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_NONE);
        auto* poContent = new QWidget(&oPage);
        // Size and margins are set to values the page must override: 900 x 900 has to end as 675 x
        // 399, with margins of 0.
        poContent->resize(900, 900);
        poContent->setContentsMargins(5, 5, 5, 5);
        oPage.addPageWidget(poContent);
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        QCOMPARE(poContent->size(), QSize(675, 399));
        QCOMPARE(poContent->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(poContent->contentsMargins(), QMargins(0, 0, 0, 0));
        // Directly below the header, inside the page.
        QVERIFY(poContent->geometry().bottom() < 480);
        QVERIFY(poContent->geometry().top() >= oPage.logoLabel()->geometry().bottom());
    }

    void headerWidgetsInCallOrderAtTheRight()
    {
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_NONE);
        oPage.setHeadline(QStringLiteral("Trend"));
        auto* poFirst = new QPushButton(QStringLiteral("1"), &oPage);
        auto* poSecond = new QPushButton(QStringLiteral("2"), &oPage);
        oPage.addHeaderWidget(poFirst);
        oPage.addHeaderWidget(poSecond);
        oPage.addPageWidget(new QWidget(&oPage));
        oPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oPage));
        // Index 3 means three items already stand in the header layout; added widgets follow them
        // in call order.
        QCOMPARE(oPage.headerLayout()->indexOf(poFirst), 3);
        QCOMPARE(oPage.headerLayout()->indexOf(poSecond), 4);
        QVERIFY(poFirst->geometry().right() < poSecond->geometry().left());
        QVERIFY(poSecond->geometry().right() > 600);
        QVERIFY(oPage.headlineLabel()->geometry().right() < poFirst->geometry().left());
    }

    // The modes are plain numbers: 1 shows the device name or "?", 2 the product name, and 0 or an
    // unknown mode such as 7 leaves both texts empty.
    void subHeadlineByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("device");
        QTest::addColumn<QString>("subHeadline");
        QTest::addColumn<QString>("whatsThis");
        QTest::newRow("device selected") << 1 << true << "RYX4 12" << "The currently selected device is a RYX4 12.";
        QTest::newRow("no device") << 1 << false << "?" << "?";
        QTest::newRow("product") << 2 << true << NConfig::CArrangementHandler::instance().getProductName()
                                 << NConfig::CArrangementHandler::instance().getProductName();
        QTest::newRow("nothing") << 0 << true << "" << "";
        QTest::newRow("unknown mode") << 7 << true << "" << "";
    }

    void subHeadlineByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, device);
        QFETCH(QString, subHeadline);
        QFETCH(QString, whatsThis);
        // Set before the page is built, because the texts are checked right after construction. An
        // empty name stands for no device.
        CBasePage::setMomentaryDeviceName([device]() { return device ? QStringLiteral("RYX4 12") : QString(); });
        CBasePage oPage(nullptr, false, mode);
        QCOMPARE(oPage.subHeadline(), subHeadline);
        QCOMPARE(oPage.whatsThis(), whatsThis);
    }

    void headlineTouchesAreReported()
    {
        CBasePage oPage(nullptr, true, CBasePage::eHEADLINE_NONE);
        QSignalSpy oSpy(&oPage, &CBasePage::evHeadlineClicked);
        // A press alone must emit the signal; no release is sent.
        QTest::mousePress(oPage.headlineLabel(), Qt::LeftButton);
        QTest::mousePress(oPage.subHeadlineLabel(), Qt::LeftButton);
        QTest::mousePress(oPage.popupLabel(), Qt::LeftButton);
        QCOMPARE(oSpy.count(), 3);
    }

    // Demo mode wins over night mode: both demo rows expect the same logo.
    void logoByDisplayMode_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("night");
        QTest::addColumn<QString>("file");
        const NConfig::CArrangementHandler& roVariant = NConfig::CArrangementHandler::instance();
        QTest::newRow("day") << false << false << roVariant.getDayLogo();
        QTest::newRow("night") << false << true << roVariant.getNightLogo();
        QTest::newRow("demo by day") << true << false << roVariant.getDemoLogo();
        QTest::newRow("demo by night") << true << true << roVariant.getDemoLogo();
    }

    void logoByDisplayMode()
    {
        QFETCH(bool, demo);
        QFETCH(bool, night);
        QFETCH(QString, file);
        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_NONE);
        // Demo mode is read from the configuration, while night comes in as the argument of
        // updateLogo().
        config()->setDemoMode(demo);
        oPage.updateLogo(night);
        const QImage oExpected = loadPicture(file, QSize(220, 64), Qt::KeepAspectRatioByExpanding).toImage();
        // Without this check a picture that can't be loaded would equal an empty logo and the row
        // would pass.
        QVERIFY(!oExpected.isNull());
        QCOMPARE(logoImage(oPage), oExpected);
    }

    void logoTouchScreenshot_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::addColumn<QByteArray>("toolBody");
        QTest::addColumn<QString>("folder"); // "dir", "none" or "link"
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("title");
        // The script leaves with 9 unless its first three arguments are -a -z 0, then writes seven
        // bytes to the path in the fourth. A wrong call therefore yields no picture.
        const QByteArray oWrites("[ \"$1 $2 $3\" = \"-a -z 0\" ] || exit 9\nprintf 'PNGDATA' > \"$4\"\n");
        QTest::newRow("tool and folder") << true << oWrites << "dir" << true << 1 << "Screen Shot done!";
        QTest::newRow("no folder") << true << oWrites << "none" << false << 0 << "About Quillorin";
        QTest::newRow("no tool") << false << QByteArray() << "dir" << false << 0 << "About Quillorin";
        QTest::newRow("tool fails") << true << QByteArray("exit 1\n") << "dir" << false << 0 << "About Quillorin";
        // This tool succeeds but leaves an empty file: one file is found, yet the shot doesn't
        // count as taken and the about title is expected.
        QTest::newRow("empty picture") << true << QByteArray(": > \"$4\"\n") << "dir" << false << 1
                                       << "About Quillorin";
        QTest::newRow("folder is a link") << true << oWrites << "link" << false << 0 << "About Quillorin";
        QTest::newRow("tool takes 2 s") << true << "sleep 2\n" + oWrites << "dir" << true << 1 << "Screen Shot done!";
    }

    void logoTouchScreenshot()
    {
        QFETCH(bool, tool);
        QFETCH(QByteArray, toolBody);
        QFETCH(QString, folder);
        QFETCH(bool, taken);
        QFETCH(int, files);
        QFETCH(QString, title);
        CTestRoot oRoot;
        if (tool)
            QVERIFY(oRoot.addTool(QStringLiteral("/usr/local/bin/fbgrab"), toolBody));
        const QString oFolder = oRoot.path(QStringLiteral("/media/sda1/temp"));
        // The parent exists in every row, so "none" lacks just the last folder and the link can be
        // created.
        QVERIFY(oRoot.mkdir(QStringLiteral("/media/sda1")));
        QVERIFY(oRoot.mkdir(QStringLiteral("/elsewhere")));
        if (folder == QLatin1String("dir"))
            QVERIFY(oRoot.mkdir(QStringLiteral("/media/sda1/temp")));
        else if (folder == QLatin1String("link"))
            QVERIFY(QFile::link(oRoot.path(QStringLiteral("/elsewhere")), oFolder));

        CBasePage oPage(nullptr, false, CBasePage::eHEADLINE_NONE);
        // The list outlives a data row, so lines of the row before must go.
        infoLines().clear();
        const QtMessageHandler pfPrevious = qInstallMessageHandler(collectInfo);
        CModalCloser oCloser;
        // The tool runs beside the GUI thread; the box opens once it has answered.
        QTimer::singleShot(0, [&oPage]() { QTest::mousePress(oPage.logoLabel(), Qt::LeftButton); });
        // The press is only queued so far; it is delivered by the event loop this call runs, which
        // ends at the first box title.
        const double dBlockMs
            = NBench::longestEventLoopWaitMs(10000, [&oCloser]() { return !oCloser.m_oTitles.isEmpty(); });
        // Restored before the first check that follows, since a failing check returns from the
        // test and would leave collectInfo installed.
        qInstallMessageHandler(pfPrevious);
        QVERIFY2(dBlockMs < NBench::g_dMAX_WAIT_MS + NBench::g_dCHILD_START_MS,
                 qPrintable(QString::number(dBlockMs)));

        // The whole list is compared, so a second box fails the test too.
        QCOMPARE(oCloser.m_oTitles, QStringList{title});
        QDir oDir(oFolder);
        // A missing folder gives an empty list, which fits the 0 files of "no folder".
        const QStringList oPictures = oDir.entryList({QStringLiteral("screenshot_*.png")}, QDir::Files);
        QCOMPARE(oPictures.size(), files);
        // first() needs a list that isn't empty; each row with a taken shot expects one file, and
        // the size check above has returned otherwise.
        if (taken)
            QCOMPARE(oRoot.readFile(QStringLiteral("/media/sda1/temp/") + oPictures.first()), QByteArray("PNGDATA"));
        // A picture written through the link would land here.
        QVERIFY(QDir(oRoot.path(QStringLiteral("/elsewhere"))).entryList(QDir::Files).isEmpty());
        // Differs from taken: in "tool fails" and "empty picture" the tool runs and is logged
        // once, though no shot counts. Without a tool or a real folder nothing may be logged.
        const bool bRan = tool && folder == QLatin1String("dir");
        QCOMPARE(infoLines().size(), bRan ? 1 : 0);
        if (bRan) {
            QVERIFY(infoLines().first().startsWith(QStringLiteral("CBasePage::onAbout: /usr/local/bin/fbgrab -a -z 0 ")));
            QVERIFY(infoLines().first().contains(QStringLiteral("  ret=")));
        }
    }

    void aboutBox()
    {
        // The second argument picks the title: 0 gives the about title, 2 the one for a finished
        // screenshot.
        CAboutDialog oAbout(nullptr, 0);
        QCOMPARE(oAbout.size(), QSize(680, 450));
        QCOMPARE(oAbout.windowTitle(), QStringLiteral("About Quillorin"));
        const Qt::WindowFlags eFlags = oAbout.windowFlags();
        QVERIFY(eFlags & Qt::WindowStaysOnTopHint);
        QVERIFY(eFlags & Qt::CustomizeWindowHint);
        QVERIFY(eFlags & Qt::WindowTitleHint);
        // The title bar has no close button, so the OK button tested below is the way to close the
        // box.
        QVERIFY(!(eFlags & Qt::WindowCloseButtonHint));
        const QString oText = oAbout.findChild<QTextEdit*>()->toPlainText();
        QVERIFY(oText.contains(NConfig::CArrangementHandler::instance().getProductName()));
        QVERIFY(oText.contains(QStringLiteral("Veldantik GmbH")));
        QCOMPARE(CAboutDialog(nullptr, 2).windowTitle(), QStringLiteral("Screen Shot done!"));

        oAbout.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oAbout));
        // Found by object name; if the button is renamed, findChild() returns null.
        QTest::mouseClick(oAbout.findChild<QPushButton*>(QStringLiteral("poOkButton")), Qt::LeftButton);
        QVERIFY(!oAbout.isVisible());
    }

private:
    // Lives as long as the test object, so cleanup() can return to this root after a test has used
    // its own.
    CTestRoot m_oRoot;
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWidgetKitBasePage)
#include "tst_widgetkit_basepage.moc"
