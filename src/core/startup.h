#pragma once

namespace NCore {

// The start-up steps of main between the application object and the main window, in their order: locale
// codec, meta types, the configuration and its language, event log, media watcher, the configured system, the
// J1939 side.
class CStartup
{
public:
    // Before the application object: reads the vendor ids on a thread of their own, so the EEPROM tool runs while
    // the display is being opened and the settings find the variant kept; holds the serial number's read.
    static void startBoardReads();
    // The program's end, first of all: every outside program still running is killed (as after SIGTERM; none starts
    // any more) and the reads of startBoardReads have ended when this returns.
    static void endOutsidePrograms();
    // Once the first frame is out: the serial number's read held by startBoardReads, beside the GUI thread.
    static void startSerialRead();
    // Loads the font configuration on a thread of its own while the program's static objects are made and the
    // display is being opened; it needs none of them. Called once, by the program's earliest constructor.
    // Whatever asks for a font first would otherwise load a whole configuration of its own when another thread is
    // still loading one (the library keeps the first and drops the other).
    static void startFontConfig();
    // Returns once the font configuration is loaded (at once when startFontConfig was not called). Before the
    // first font of the GUI thread, and before the warm-up's font list.
    static void waitForFontConfig();
    // Once the application object exists: renders the first screen's pictures and loads the list of fonts
    // beside the GUI thread, while the configured system starts.
    static void startWarmUp();
    // Once the first frame is out: loads the picture plugins beside the GUI thread (pictures from a stick or card,
    // the few a page reads through Qt's reader), so neither the first frame nor a page's first picture waits.
    static void startPicturePlugins();
    // Once the first frame is out: loads the chart pages' module beside the program (the ignition, knock, scanner
    // and NOx sections; NPages::installPages), which the first screen does not show.
    static void startPages();
    // Steps that need no bus: codec, meta types, the configuration and its language, event log, media watcher.
    static void startServices();
    // The configured system (settings, CANopen stack, outputs, devices, access control).
    static void startConfiguredSystem();
    // Once the configured system has started (the settings and the panel's variant are known): renders the pages'
    // logo beside the GUI thread while the window's side panel is built.
    static void startLogoWarmUp();
    // The J1939 device thread on "can1".
    static void startJ1939();

    // All of it, in order.
    static void run();

    static void registerMetaTypes();
};

} // namespace NCore
