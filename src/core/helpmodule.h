#pragma once

#include <QString>
#include <QtGlobal>

namespace NCore {

// Opens a help page through the help module beside the program ("quillorin-help.so"), loaded at the first call:
// the web engine it brings is not loaded at start. When the module cannot be loaded, the reason is logged and
// the page's missing-page warning is shown.
void showHelpPage(const QString& a_oBook, const QString& a_oPage);

// The same with the help module taken from a_oFolder (the program's own folder when empty); false when it could
// not be loaded (the reason is logged).
bool showHelpPageFrom(const QString& a_oFolder, const QString& a_oBook, const QString& a_oPage);

// The modules that lie beside the program.
enum class EModule { eHelp, eSessionBus, ePages };

// The one function of a_eModule, loaded from a_oFolder (the program's own folder when empty) by the module's own
// file name inside the module's own door, every symbol resolved at once, so one the program lacks is reported here
// and not as a crash at its first use; null when the module cannot be loaded or lacks it, with the reason logged.
QFunctionPointer moduleFunction(EModule a_eModule, const QString& a_oFolder = QString());

// Before the application object: the program's windows are made as plain raster windows, so showing the first one
// does not load the display's OpenGL integration and driver. The help browser's web view is the one that draws
// with OpenGL; loading the help module lifts this for the windows made from then on.
void useRasterWindows();

} // namespace NCore
