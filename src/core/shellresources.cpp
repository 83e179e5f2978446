/*
 * Registers the icon resources first, then the shell's own, with Qt's resource system.
 */
#include "shellresources.h"

#include "common/keypad/icons.h"

#include <QtGlobal>

// Stays outside the namespace, because Q_INIT_RESOURCE declares a function that must be global.
static void initShellQrc()
{
    Q_INIT_RESOURCE(shell);
}

namespace NCore {

void initShellResources()
{
    NCommon::initIconResources();
    initShellQrc();
}

} // namespace NCore
