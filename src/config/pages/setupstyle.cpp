/*
 * Supplies the touch-sized style rules and list rows for the set-up screens; the night mode is
 * read at each call, so a sheet already applied keeps its old colours until it is built and set
 * again.
 */
#include "setupstyle.h"

#include "config/systemconfiguration.h"

#include <algorithm>

namespace NConfig {

QString setupStyleRules()
{
    // Disabled buttons stay legible on the day and the night button gradients.
    const QString oDisabled = CSystemConfiguration::instance()->isNightMode()
                                  ? QStringLiteral("QPushButton:disabled { color: rgb(150, 150, 150); }\n")
                                  : QStringLiteral("QPushButton:disabled { color: rgb(90, 90, 90); }\n");
    return QStringLiteral(
               "QPushButton { min-height: 50px; min-width: 60px; }\n"
               "QToolButton, QRadioButton { min-height: 48px; min-width: 48px; }\n"
               "QAbstractItemView { selection-background-color: rgb(0, 84, 150); selection-color: rgb(255, 255, "
               "255); }\n")
           + oDisabled;
}

QString setupStyleSheet()
{
    // The rules go last because Qt lets the later of two equally specific rules win.
    return CSystemConfiguration::instance()->getStyleSheet() + setupStyleRules();
}

QSize CTouchRows::sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const
{
    QSize oSize = QStyledItemDelegate::sizeHint(a_roOption, a_roIndex);
    // A hint of 30 px grows to 48, while 60 stays 60.
    oSize.setHeight(std::max(oSize.height(), m_iROW_HEIGHT));
    return oSize;
}

} // namespace NConfig
