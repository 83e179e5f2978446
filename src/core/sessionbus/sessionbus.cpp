// The session bus, asked for once beside the GUI thread at the start on an X11 display (CStartup::startWarmUp). A
// module of its own beside the program: displays that do not use the bus load none of its libraries.
#include <QDBusConnection>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT void quillorinAskSessionBus()
{
    QDBusConnection::sessionBus();
}
