/*
 * Starts the viewer and runs it to its exit: the allocator is set up first, then come the
 * application object, the help answer, the identity, the language and last the window with its
 * event loop. The identity must stand before loadLanguage(), because QSettings finds its store by
 * it and the translation's file name begins with the application name.
 */
#include "language.h"
#include "mainwindow.h"
#include "viewerversion.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {
bool asksHelp(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}
}  // namespace

int main(int argc, char* argv[])
{
    setUpViewerProgram();
    QApplication oApp(argc, argv);
    // Asked from a terminal: the answer goes there, and no window opens.
    if (asksHelp(argc, argv)) {
        std::printf("Usage: Sorvalist [<recording folder>/<data file>.qlx3]\n"
                    "Shows the curves of a recording copied from the panel's SD card. The data file's folder holds\n"
                    "the recording's header \"configuration.qlx3\". Without a file, open one with File > Open.\n");
        return 0;
    }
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
        // A read begun here answers through a queued call, so its plot appears only once an event
        // loop runs.
        oWindow.OpenFromCommandLine(argc, argv);
        iResult = oApp.exec();
    }
    return iResult;
}
