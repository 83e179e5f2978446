#include "updaterrun.h"

#include "applicationguard.h"
#include "mainwidget.h"
#include "systemtemplate.h"
#include "updatecollector.h"
#include "worker.h"

#include <QApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char cByte = 1;
    [[maybe_unused]] const ssize_t iIgnored = ::write(g_SignalPipe[0], &cByte, 1);
}
} // namespace

int CUpdaterRun::Run(const QString& a_Folder, CSystemTemplate& a_System, CUpdateCollector& a_Collector,
                     CWorker& a_Worker, const TShownHook& a_OnShown)
{
    CApplicationGuard oGuard(a_System);

    if (!a_System.Mount_RamDisk()) {
        qCritical() << "Mount error RAM-Disk 1";
        return ExitMountError;
    }

    int iResult = 0;
    {
        auto* pWindow = new CMainWidget(a_Collector.m_Packages, a_System, a_Worker, a_Collector.m_TooMany);
        QObject::connect(&a_Worker, &CWorker::message, pWindow, &CMainWidget::sl_Message);
        QObject::connect(pWindow, &CMainWidget::finished, qApp, &QCoreApplication::exit);
        pWindow->showMaximized();
        if (a_OnShown)
            QTimer::singleShot(0, pWindow, [pWindow, &a_OnShown]() { a_OnShown(*pWindow); });
        iResult = QApplication::exec();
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
        qWarning() << "Terminated by signal";
        QCoreApplication::exit(0);
    });
    struct sigaction oAction = {};
    oAction.sa_handler = OnTerminationSignal;
    sigemptyset(&oAction.sa_mask);
    oAction.sa_flags = SA_RESTART;
    for (int iSignal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(iSignal, &oAction, nullptr);
}
