#pragma once

#include <QByteArray>

namespace NPlatform {

// The session bus the program may talk to. Asked for without an address, the bus library starts a bus of its own
// (it runs "dbus-launch" from a forked child) when it finds none; Qt's accessibility bridge on an X11 display asks so
// at the first text. The program settles the address before any thread runs: the bus that is there, or none.
class CSessionBus
{
public:
    // The address the bus library refuses at once, starting nothing.
    static constexpr const char* m_pcNONE = "disabled:";

    // a_oGiven (the value of DBUS_SESSION_BUS_ADDRESS) without its entries that would start a bus ("autolaunch:");
    // when it is empty or leaves nothing, the standard per-user bus "<a_oRuntimeFolder>/bus" (a_oRuntimeFolder: the
    // value of XDG_RUNTIME_DIR) when a socket of this user is there; m_pcNONE otherwise.
    static QByteArray address(const QByteArray& a_oGiven, const QByteArray& a_oRuntimeFolder);

    // Sets DBUS_SESSION_BUS_ADDRESS to address() of the environment. Called once, by the program's earliest
    // constructor: the environment is changed while no other thread reads it.
    static void settle();

    // Whether settle() found a bus.
    static bool isThere();
};

} // namespace NPlatform
