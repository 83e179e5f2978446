#pragma once

#include <functional>

class QDialog;

namespace NCommon {

// Test seam of the keyboards and dialogs of the widget kit: the hook sees every such dialog right before its modal
// loop would start. When it answers the dialog itself (clicks its keys, ending with accept() or reject()) it
// returns true and exec() returns the dialog's result without a modal loop; false lets the dialog run. Either way the
// dialog's decision is taken here (CDecision): a device's loss while it is open rejects it.
class CDialogHook
{
public:
    using THook = std::function<bool(QDialog& a_roDialog)>;

    static void setHook(THook a_oHook);
    // True when the hook answered; a_piResult then holds the dialog's result.
    static bool answer(QDialog& a_roDialog, int* a_piResult);
};

} // namespace NCommon
