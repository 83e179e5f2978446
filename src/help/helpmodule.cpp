// The entry of the help module: the panel loads the help browser, and with it the web engine, only when help is
// first opened (see the shell's help loader).
#include "helpbrowser.h"

extern "C" Q_DECL_EXPORT void quillorinShowHelpPage(const QString& a_oBook, const QString& a_oPage)
{
    NHelp::CHelpBrowser::showPage(a_oBook, a_oPage);
}
