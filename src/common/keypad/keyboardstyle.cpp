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
    return poConfig->getStyleSheet() + oReadable + a_oRules;
}

} // namespace NCommon
