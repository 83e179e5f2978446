#include "updaterrun.h"

#include "applicationguard.h"
#include "commandrunner.h"
#include "mainwidget.h"
#include "systemtemplate.h"
#include "updatecollector.h"
#include "worker.h"

#include <QApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using NPlatform::CCommandRunner;

namespace {
int g_SignalPipe[2] = {-1, -1};
// Set once the run has ended: the follow-up steps (restart, rerun, reboot) are never cut short.
std::atomic<bool> g_Closing{false};

// A blocking step (a command, a copy) ends at once; the event loop then ends with 0 and the panel
// application is started again.
void OnTerminationSignal(int)
{
    if (g_Closing.load())
        return;
    const int iErrno = errno;
    CCommandRunner::terminateAll();
    const char cByte = 1;
    [[maybe_unused]] const ssize_t iIgnored = ::write(g_SignalPipe[0], &cByte, 1);
    errno = iErrno;
}

// From here on nothing is cut short; tells whether a termination was requested.
bool EndTermination()
{
    g_Closing.store(true);
    const bool bTerminated = CCommandRunner::terminating();
    CCommandRunner::clearTermination();
    if (bTerminated)
        qWarning() << "Terminated by signal";
    return bTerminated;
}
} // namespace

int CUpdaterRun::Run(const QString& a_Folder, CSystemTemplate& a_System, CUpdateCollector& a_Collector,
                     CWorker& a_Worker, const TShownHook& a_OnShown)
{
    g_Closing.store(false);
    CApplicationGuard oGuard(a_System);

    const bool bMounted = !CCommandRunner::terminating() && a_System.Mount_RamDisk();
    if (CCommandRunner::terminating()) {
        EndTermination();
        return 0;
    }
    if (!bMounted) {
        EndTermination();
        qCritical() << "Mount error RAM-Disk 1";
        return ExitMountError;
    }

    int iResult = 0;
    {
        auto* pWindow = new CMainWidget(a_Collector.m_Packages, a_System, a_Worker, a_Collector.m_TooMany);
        QObject::connect(&a_Worker, &CWorker::message, pWindow, &CMainWidget::sl_Message);
        QObject::connect(pWindow, &CMainWidget::finished, qApp, &QCoreApplication::exit);
        pWindow->showMaximized();
        qInfo() << "Window shown";
        if (a_OnShown)
            QTimer::singleShot(0, pWindow, [pWindow, &a_OnShown]() { a_OnShown(*pWindow); });
        iResult = QApplication::exec();
        if (EndTermination())
            iResult = 0;
        // Saves "installer.ini" before anything starts again.
        delete pWindow;
    }

    // A second RAM disk over the first hides the unpacked files of this run.
    if (!a_System.Mount_RamDisk()) {
        qCritical() << "Mount error RAM-Disk 2";
        return ExitMountError;
    }
    qInfo() << "update ret=" << iResult;

    switch (iResult) {
    case CMainWidget::ResultRerun:
        // The new run finds the panel application running and stops it itself.
        oGuard.RestartNow();
        a_System.Installer(a_Folder);
        return 0;
    case CMainWidget::ResultReboot:
        oGuard.Reboot();
        return 0;
    case CMainWidget::ResultQuit:
        oGuard.RestartNow();
        return 0;
    default:
        return iResult;
    }
}

void CUpdaterRun::HandleTerminationSignals()
{
    if (g_SignalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_SignalPipe) != 0) {
        qWarning() << "CUpdaterRun::HandleTerminationSignals() no socket pair";
        g_SignalPipe[0] = g_SignalPipe[1] = -1;
        return;
    }
    auto* pNotifier = new QSocketNotifier(g_SignalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(pNotifier, &QSocketNotifier::activated, qApp, []() {
        char cByte = 0;
        [[maybe_unused]] const ssize_t iIgnored = ::read(g_SignalPipe[1], &cByte, 1);
        if (!g_Closing.load())
            QCoreApplication::exit(0);
    });
    struct sigaction oAction = {};
    oAction.sa_handler = OnTerminationSignal;
    sigemptyset(&oAction.sa_mask);
    oAction.sa_flags = SA_RESTART;
    for (int iSignal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(iSignal, &oAction, nullptr);
}
