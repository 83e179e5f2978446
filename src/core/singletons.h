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
};

} // namespace NCore
