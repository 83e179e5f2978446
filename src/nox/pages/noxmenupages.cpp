// The NOx menu's history and export entries: each builds its page of this library.
#include "noxmainhandler.h"

namespace NNOX {

QWidget* CNOxMainHandler::createHistoryPage(int a_iEngine, QWidget* a_poParent)
{
    Q_UNUSED(a_iEngine)
    Q_UNUSED(a_poParent)
    return nullptr;
}

QWidget* CNOxMainHandler::createExportPage(int a_iEngine, QWidget* a_poParent)
{
    Q_UNUSED(a_iEngine)
    Q_UNUSED(a_poParent)
    return nullptr;
}

} // namespace NNOX
