#include "language.h"
#include "mainwindow.h"
#include "viewerversion.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    setUpViewerProgram();
    QApplication oApp(argc, argv);
    initViewerResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":chart_line.png")));
    QCoreApplication::setOrganizationName(QLatin1String(NViewer::g_pcORGANISATION));
    QCoreApplication::setOrganizationDomain(QLatin1String(NViewer::g_pcORGANISATION_DOMAIN));
    QCoreApplication::setApplicationName(QLatin1String(NViewer::g_pcAPPLICATION));
    loadLanguage();

    int iResult = 0;
    {
        MainWindow oWindow;
        oWindow.show();
        oWindow.OpenFromCommandLine(argc, argv);
        iResult = oApp.exec();
    }
    return iResult;
}
