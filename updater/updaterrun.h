#pragma once

#include <QString>

#include <functional>

class CMainWidget;
class CSystemTemplate;
class CUpdateCollector;
class CWorker;

// One run of the updater once packages were found and the application object exists: stop the panel
// application, mount the RAM disk, show the window, then restart the panel application, start the updater
// again or reboot. Every way out restarts the panel application unless the reboot started.
class CUpdaterRun
{
public:
    enum EExit { ExitMountError = 11 };
    // Called once the window is shown and the event loop runs (tests drive the window through it).
    using TShownHook = std::function<void(CMainWidget&)>;

    static int Run(const QString& a_Folder, CSystemTemplate& a_System, CUpdateCollector& a_Collector,
                   CWorker& a_Worker, const TShownHook& a_OnShown = TShownHook());

    // SIGTERM, SIGINT and SIGHUP end the event loop with 0 instead of the process, so the panel application is
    // restarted on the way out. Process-wide; needs the application object.
    static void HandleTerminationSignals();
};
