#include "keyboardstyle.h"

#include "common/keypad/icons.h"
#include "config/systemconfiguration.h"

#include <QtGlobal>

// Q_INIT_RESOURCE has to be used in the global namespace (an unnamed one would hide the generated function).
static void registerKeyboardIcons()
{
    Q_INIT_RESOURCE(keyboardicons);
}

namespace NCommon {

void initKeyboardIcons()
{
    static const bool s_bRegistered = (registerKeyboardIcons(), initIconResources(), true);
    Q_UNUSED(s_bRegistered)
}

QString keyboardStyleSheet(const QString& a_oRules)
{
    const NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // Labels sit on the dialog's own ground; a disabled line (a path, the first PIN) stays legible and disabled
    // keys stay visible against the night buttons.
    const QString oReadable =
        poConfig->isNightMode()
            ? QStringLiteral("QLabel { background-color: transparent; }\n"
                             "QLineEdit:disabled { color: rgb(200, 200, 200); }\n"
                             "QPushButton:disabled, QToolButton:disabled { color: rgb(150, 150, 150); }\n")
            : QStringLiteral("QLabel { background-color: transparent; }\n"
                             "QLineEdit:disabled { color: rgb(50, 50, 50); }\n"
                             "QPushButton:disabled, QToolButton:disabled { color: rgb(120, 120, 120); }\n");
    // The current row of lists, trees and the calendar: white on a deep blue, legible in both modes.
    const QString oSelection = QStringLiteral(
        "QAbstractItemView { selection-background-color: rgb(0, 84, 150); selection-color: rgb(255, 255, 255); }\n");
    return poConfig->getStyleSheet() + oReadable + oSelection + a_oRules;
}

} // namespace NCommon
