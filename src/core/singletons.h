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
    // The program's end, called by main once the event loop has ended and the window is gone, while the
    // application object still exists. In this order: every recorder writes what it holds while the event log
    // and the logbooks still take entries (the NOx engines, then the device recordings), then the devices are
    // removed; the NOx engines' routes to the logbooks are closed, so that nothing writes through a logbook
    // after it is gone. The rest (logbooks, which write their queue, then the services and last the event log)
    // goes with the static objects, in the reverse order of their creation.
    static void end();
};

} // namespace NCore
