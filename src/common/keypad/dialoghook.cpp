#include "dialoghook.h"

#include "decision.h"
#include "steprepeat.h"

#include <QDialog>

namespace NCommon {

namespace {
CDialogHook::THook g_oHook;
}

void CDialogHook::setHook(THook a_oHook)
{
    g_oHook = std::move(a_oHook);
}

bool CDialogHook::answer(QDialog& a_roDialog, int* a_piResult)
{
    // Every dialog of the kit passes here right before its modal loop.
    CStepRepeat::stopAll();
    // What is decided in it belongs to the device session it opened in.
    CDecision::of(a_roDialog);
    if (!g_oHook)
        return false;
    // A hook may install another one for a nested dialog; call a copy.
    const THook oHook = g_oHook;
    if (!oHook(a_roDialog))
        return false;
    if (CDecision::ended(a_roDialog))
        a_roDialog.setResult(QDialog::Rejected);
    if (a_piResult)
        *a_piResult = a_roDialog.result();
    return true;
}

} // namespace NCommon
