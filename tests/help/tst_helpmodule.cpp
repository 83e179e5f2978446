// The help module as the panel loads it: a program that does not link the help browser opens a page through the
// module, whose calls into the panel's libraries resolve against the program; a module that cannot be loaded is
// reported, and the panel shows the missing-page warning. The program's own windows draw without OpenGL until then.
#include "testroot.h"

#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "core/helpmodule.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {
// The folder the build put the help module in.
QString helpFolder()
{
    return QFileInfo(QStringLiteral(HELP_MODULE)).absolutePath();
}

// The warnings while the module loads: the web engine names a missing shared OpenGL context in them.
QStringList* g_poWarnings = nullptr;
QtMessageHandler g_pfnPreviousHandler = nullptr;
void noteWarning(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oMessage)
{
    if (g_poWarnings && a_eType == QtWarningMsg)
        g_poWarnings->append(a_oMessage);
    g_pfnPreviousHandler(a_eType, a_roContext, a_oMessage);
}

// Whether the display's OpenGL integration (and with it the GL driver) is loaded in this process.
bool openGlLoaded()
{
    QFile oMaps(QStringLiteral("/proc/self/maps"));
    return oMaps.open(QIODevice::ReadOnly) && oMaps.readAll().contains("xcbglintegrations/");
}

QWidgetList browsers()
{
    QWidgetList oResult;
    for (QWidget* poWidget : QApplication::topLevelWidgets())
        if (poWidget->inherits("NHelp::CHelpBrowser"))
            oResult << poWidget;
    return oResult;
}
} // namespace

class CTestHelpModule : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    QStringList m_oBoxes;

private slots:
    void initTestCase()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
        poConfig->loadLanguages();
        QVERIFY(poConfig->setLanguageCode(44));
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            return true;
        });
    }

    void cleanupTestCase() { CMessageBox::setHook(nullptr); }

    // A window of the panel is a plain raster window: showing it loads no OpenGL.
    void windowsWithoutOpenGL()
    {
        QWidget oWindow;
        oWindow.resize(800, 480);
        oWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oWindow));
        QCOMPARE(oWindow.windowHandle()->surfaceType(), QSurface::RasterSurface);
        QVERIFY(!openGlLoaded());
    }

    void opensPageThroughModule()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/help/en/Quillorin/index.htm"),
                                    "<html><body>Manual</body></html>"));
        QStringList oWarnings;
        g_poWarnings = &oWarnings;
        g_pfnPreviousHandler = qInstallMessageHandler(&noteWarning);
        const bool bOpened = NCore::showHelpPageFrom(helpFolder(), QStringLiteral("Quillorin"),
                                                     QStringLiteral("index.htm"));
        qInstallMessageHandler(g_pfnPreviousHandler);
        g_poWarnings = nullptr;
        QVERIFY(bOpened);
        // The web engine found the shared OpenGL context, which the program made before loading the module.
        for (const QString& roWarning : oWarnings)
            QVERIFY2(!roWarning.contains(QLatin1String("OpenGL")) && !roWarning.contains(QLatin1String("AA_ShareOpenGLContexts")),
                     qPrintable(roWarning));
        QCOMPARE(browsers().size(), 1);
        QCOMPARE(browsers().first()->size(), QSize(800, 480));
        // The help window is one that can hold the web view's OpenGL drawing.
        QVERIFY(QTest::qWaitForWindowExposed(browsers().first()));
        QCOMPARE(browsers().first()->windowHandle()->surfaceType(), QSurface::RasterGLSurface);
        // The web view draws the page: the text on its white page, not an empty or black view.
        QWidget* poView = nullptr;
        for (QWidget* poChild : browsers().first()->findChildren<QWidget*>())
            if (poChild->inherits("QWebEngineView"))
                poView = poChild;
        QVERIFY(poView);
        const auto fnDrawn = [poView]() {
            const QImage oImage = poView->grab().toImage();
            int iDark = 0;
            int iLight = 0;
            for (int y = 0; y < oImage.height(); y += 2)
                for (int x = 0; x < oImage.width(); x += 2) {
                    const int iGray = qGray(oImage.pixel(x, y));
                    if (iGray < 100)
                        ++iDark;
                    else if (iGray > 200)
                        ++iLight;
                }
            return iDark > 0 && iLight > 20 * iDark;
        };
        QTRY_VERIFY_WITH_TIMEOUT(fnDrawn(), 60000);
        // The module's own missing-page warning reaches the panel's message boxes.
        QVERIFY(NCore::showHelpPageFrom(helpFolder(), QStringLiteral("Brisol"),
                                        QStringLiteral("tuning.htm")));
        QCOMPARE(m_oBoxes, QStringList{QStringLiteral("Help page 'Brisol/tuning.htm'  not found.")});
        for (QWidget* poBrowser : browsers())
            poBrowser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void missingModuleReported()
    {
        m_oBoxes.clear();
        QVERIFY(!NCore::showHelpPageFrom(m_poRoot->path(QStringLiteral("/nowhere")),
                                         QStringLiteral("Quillorin"), QStringLiteral("index.htm")));
        QVERIFY(m_oBoxes.isEmpty());
        // The panel's own entry looks beside the test program, where there is no module: the warning is shown.
        NCore::showHelpPage(QStringLiteral("Quillorin"), QStringLiteral("index.htm"));
        QCOMPARE(m_oBoxes, QStringList{QStringLiteral("Help page 'Quillorin/index.htm'  not found.")});
    }
};

int main(int argc, char** argv)
{
    // As the panel: raster windows, and no shared OpenGL context with the application object; the module's
    // loading makes it.
    NCore::useRasterWindows();
    QApplication oApp(argc, argv);
    CTestHelpModule oTest;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTest, argc, argv);
}
#include "tst_helpmodule.moc"
