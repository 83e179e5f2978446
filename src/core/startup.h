#pragma once

namespace NCore {

// The start-up steps of main between the application object and the main window, in their order: locale
// codec, meta types, event log, media watcher, the configured system, the J1939 side.
class CStartup
{
public:
    // Before the application object: reads the board data (serial number and vendor ids) on threads of their
    // own, so the EEPROM tool runs while the display is being opened and the settings find the values kept.
    static void startBoardReads();
    // Once the application object exists: loads what the first screen's pictures and texts need (the SVG
    // picture plugin, the list of fonts) beside the GUI thread, while the configured system starts.
    static void startWarmUp();
    // Once the first frame is out: loads the other picture plugins beside the GUI thread (pictures from a stick
    // or card, the icons of later pages), so neither the first frame nor a page's first picture waits for them.
    static void startPicturePlugins();
    // Steps that need no bus: codec, meta types, event log, media watcher.
    static void startServices();
    // The configured system (settings, CANopen stack, outputs, devices, access control).
    static void startConfiguredSystem();
    // The J1939 device thread on "can1".
    static void startJ1939();

    // All of it, in order.
    static void run();

    static void registerMetaTypes();
};

} // namespace NCore
