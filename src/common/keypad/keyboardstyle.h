#pragma once

#include <QString>

namespace NCommon {

// Registers the compiled-in pictures of the keyboards and dialogs (":/png/backspace", ":/png/ok", ":/png/back")
// and of the widget kit. They live in a static library whose resource object the linker would otherwise drop;
// repeated calls are harmless.
void initKeyboardIcons();

// The settings service's day or night style sheet for a keyboard or dialog, followed by the rules that keep its
// texts readable with gloves at arm's length (a_oRules: the dialog's own font and key-size rules).
QString keyboardStyleSheet(const QString& a_oRules = QString());

} // namespace NCommon
