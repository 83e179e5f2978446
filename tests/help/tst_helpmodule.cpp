// The help module as the panel loads it: a program that does not link the help browser opens a page through the
// module, whose calls into the panel's libraries resolve against the program; a module that cannot be loaded is
// reported, and the panel shows the missing-page warning.
#include "testroot.h"

#include "common/messagebox.h"
#include "config/systemconfiguration.h"
#include "core/helpmodule.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include <memory>

namespace {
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

    void opensPageThroughModule()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/help/en/Quillorin/index.htm"),
                                    "<html><body>Manual</body></html>"));
        QVERIFY(NCore::showHelpPageFrom(QStringLiteral(HELP_MODULE), QStringLiteral("Quillorin"),
                                        QStringLiteral("index.htm")));
        QCOMPARE(browsers().size(), 1);
        QCOMPARE(browsers().first()->size(), QSize(800, 480));
        // The module's own missing-page warning reaches the panel's message boxes.
        QVERIFY(NCore::showHelpPageFrom(QStringLiteral(HELP_MODULE), QStringLiteral("Brisol"),
                                        QStringLiteral("tuning.htm")));
        QCOMPARE(m_oBoxes, QStringList{QStringLiteral("Help page 'Brisol/tuning.htm'  not found.")});
        for (QWidget* poBrowser : browsers())
            poBrowser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void missingModuleReported()
    {
        m_oBoxes.clear();
        QVERIFY(!NCore::showHelpPageFrom(m_poRoot->path(QStringLiteral("/nowhere/quillorin-help.so")),
                                         QStringLiteral("Quillorin"), QStringLiteral("index.htm")));
        QVERIFY(m_oBoxes.isEmpty());
        // The panel's own entry looks beside the test program, where there is no module: the warning is shown.
        NCore::showHelpPage(QStringLiteral("Quillorin"), QStringLiteral("index.htm"));
        QCOMPARE(m_oBoxes, QStringList{QStringLiteral("Help page 'Quillorin/index.htm'  not found.")});
    }
};

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication oApp(argc, argv);
    CTestHelpModule oTest;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&oTest, argc, argv);
}
#include "tst_helpmodule.moc"
