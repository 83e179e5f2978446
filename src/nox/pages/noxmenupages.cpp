// The NOx menu's history and export entries: each builds its page of this library.
#include "noxexportpage.h"
#include "noxhistory.h"
#include "noxmainhandler.h"

namespace NNOX {

QWidget* CNOxMainHandler::createHistoryPage(int a_iEngine, QWidget* a_poParent)
{
    return new CNOxHistory(a_iEngine, a_poParent);
}

QWidget* CNOxMainHandler::createExportPage(int a_iEngine, QWidget* a_poParent)
{
    return new CNoxExportPage(a_iEngine, a_poParent);
}

} // namespace NNOX
