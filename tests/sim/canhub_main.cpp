// quillorin-canhub: the relay of the virtual CAN bus ("virtualcan" line protocol) as a program.
#include "virtualcanhub.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
// Shared by the signal handler and main()'s wait loop; one atomic store is all the handler does,
// since little else may be done in signal context.
std::atomic<bool> g_bStop{false};
void onSignal(int) { g_bStop = true; }
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    QCoreApplication::setApplicationName("quillorin-canhub");
    QCommandLineParser oParser;
    oParser.setApplicationDescription("Relays CAN frames between virtualcan clients, per channel (can0, can1).");
    oParser.addHelpOption();
    oParser.addOption({{"p", "port"}, "TCP port on 127.0.0.1 (0 = any free port).", "port", "35468"});
    oParser.process(oApp);
    bool bOk = false;
    const uint uPort = oParser.value("port").toUInt(&bOk);
    // toUInt() gives 0 for text that is no number, which would otherwise pass as "any free port".
    // The upper bound keeps the cast to quint16 from wrapping: 65536 would become 0.
    if (!bOk || uPort > 65535) {
        std::fprintf(stderr, "quillorin-canhub: bad port\n");
        return 2;
    }
    NCan::CVirtualCanHub oHub;
    if (!oHub.start(quint16(uPort))) {
        std::fprintf(stderr, "quillorin-canhub: cannot listen on port %u\n", uPort);
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("quillorin-canhub listening on %s\n", qPrintable(oHub.address()));
    // Stdout is fully buffered when it goes to a pipe, so a process waiting for this line would
    // not see it without the flush.
    std::fflush(stdout);
    while (!g_bStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    oHub.stop();
    return 0;
}
