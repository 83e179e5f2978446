#include "app/composition.h"
#include "common/kineticscrolling.h"
#include "common/touchstyle.h"
#include "config/pages/configlogbook.h"
#include "config/systemconfiguration.h"
#include "core/firstframe.h"
#include "core/helpmodule.h"
#include "core/services/signalhandler.h"
#include "core/shellresources.h"
#include "core/singletons.h"
#include "core/snapshotwriter.h"
#include "core/startup.h"
#include "core/widgetquillorin.h"
#include "platform/installjournal.h"
#include "platform/sessionbus.h"
#include "platform/startheap.h"

#include <QApplication>
#include <QDebug>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {
bool asks(int argc, char* argv[], std::initializer_list<const char*> a_oOptions)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* pcOption : a_oOptions) {
            if (std::strcmp(argv[i], pcOption) == 0)
                return true;
        }
    }
    return false;
}

bool asksVersion(int argc, char* argv[]) { return asks(argc, argv, {"-v"}); }
bool asksHelp(int argc, char* argv[]) { return asks(argc, argv, {"--help", "-h"}); }

// Before the program's static objects (the libraries' own come before), which are the first to use the heap, and
// which the font configuration's load does not need: it goes on beside them. The version's question needs neither.
// The C library hands the program's arguments to it as to main. The session bus's address is settled first, while
// no other thread reads the environment.
__attribute__((constructor(101))) void startEarly(int argc, char* argv[])
{
    if (asksVersion(argc, argv) || asksHelp(argc, argv))
        return;
    NPlatform::CSessionBus::settle();
    // An update cut off by a kill or a power cut is finished or taken back before anything installed is read.
    NPlatform::CInstallJournal::settle();
    NPlatform::CStartHeap::prepare();
    NCore::CStartup::startFontConfig();
}
} // namespace

int main(int argc, char* argv[])
{
    // First, before anything that takes time: an early SIGHUP, SIGTERM or SIGINT is handled, never fatal.
    NCore::CSignalHandler::instance();
    // The updater asks the installed version with "-v" and reads standard output; nothing is started then.
    if (asksVersion(argc, argv)) {
        std::printf("%s\n", qPrintable(singlton_SystemConfig ? singlton_SystemConfig->m_oVersion
                                                               : QStringLiteral("2.2.0")));
        std::fflush(stdout);
        return 0;
    }
    if (asksHelp(argc, argv)) {
        std::printf("Usage: quillorin [-v | --help]\n"
                    "The panel application. Without an option it starts the panel (Qt's own options, such as\n"
                    "-platform, are taken as Qt takes them).\n"
                    "  -v        print the installed version and end\n"
                    "  --help    print this text and end\n");
        std::fflush(stdout);
        return 0;
    }
    qInfo().noquote() << QLatin1Char('\n') + QString(38, QLatin1Char('-')) + QStringLiteral("  MAIN  ----");
    // The EEPROM tool runs for the vendor ids while the display is being opened (the font configuration loads since
    // before the static objects).
    NCore::CStartup::startBoardReads();

    int iResult = 0;
    {
        // The help browser's web view shares an OpenGL context that is made when help is first opened
        // (NCore::showHelpPage), not here with the application object; until then no window needs OpenGL.
        NCore::useRasterWindows();
        QApplication oApplication(argc, argv);
        NCore::CSingletons::created();
        NCommon::CTouchStyle::install();
        NCommon::CKineticScrolling::install();
        NCore::initShellResources();
        NCore::CStartup::startWarmUp();
        NApp::installParts();
        NCore::CStartup::startServices();
        NCore::CStartup::startConfiguredSystem();
        NCore::CStartup::startLogoWarmUp();

        // The window's first widget asks for the application's font, which reads the font configuration.
        NCore::CStartup::waitForFontConfig();
        auto poWindow = std::make_unique<NCore::CWidgetQuillorin>();
        NCore::logFirstFrame(poWindow.get());
        // The chart pages, the J1939 side (NOx sensors, CAN boxes, on a bus of its own) and the board serial (for
        // the NOx monitor and the logbooks, which wait for it) are not on the first screen: none of them stands
        // before the first picture. The pages come first, before a touch can ask for one of them.
        NCore::afterFirstFrame(&NCore::CStartup::startPages);
        NCore::afterFirstFrame(&NCore::CStartup::startSerialRead);
        NCore::afterFirstFrame(&NCore::CStartup::startJ1939);
        NCore::afterFirstFrame(&NCore::CStartup::startPicturePlugins);
        poWindow->show();
        NCore::CSnapshotWriter::fromEnvironment(poWindow.get());

        iResult = NCore::CSignalHandler::instance()->isQuitRequested() ? 0 : oApplication.exec();
        qInfo() << "main()  Application end" << iResult;
        NCore::CStartup::endOutsidePrograms();
        poWindow.reset();
        NApp::endParts();
        // The end in one order (see CSingletons::end); the settings' route to the logbooks closes with it.
        NCore::CSingletons::end();
        NConfig::setLogbookWriter(nullptr);
    }
    return iResult;
}
