#pragma once

namespace NCore {

// The process-wide services, created before main in a fixed order by one static initialiser and published in
// their singlton_ pointers. Nothing is started by construction: main and the settings' start-up start them.
class CSingletons
{
public:
    // True once the initialiser has run. main calls it, which also keeps the initialiser in the program
    // (tests leave it out and call create() once their platform root is set).
    static bool created();
    static bool isCreated();
    // Creates the services in their order (idempotent); the static initialiser calls it.
    static void create();
    // The program's end, called by main once the event loop has ended, the window is gone and the copies for the
    // user have stopped, while the application object still exists. In this order: every recorder writes what it
    // holds while the event log and the logbooks still take entries (the NOx engines, the device recordings, the
    // counters), then the devices are removed and the buses' threads end; then the logbooks write their queue and
    // go (a loss is told in the event log), the services' watchers and timers stop, and the event log writes what
    // it holds. No static object's destructor has any thread, timer, file or retry left to end.
    static void end();
};

} // namespace NCore
