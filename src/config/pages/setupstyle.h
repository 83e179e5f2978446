#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace NConfig {

// What the set-up pages and dialogs add to the settings' day or night sheet for gloved fingers: buttons and
// list rows of at least 48 px, and the current row white on deep blue, legible in both modes.
QString setupStyleRules();
// The settings' current sheet with those rules (dialogs are top-level windows and take it themselves).
QString setupStyleSheet();

// List rows at least 48 px high.
class CTouchRows : public QStyledItemDelegate
{
public:
    static constexpr int m_iROW_HEIGHT = 48;
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& a_roOption, const QModelIndex& a_roIndex) const override;
};

} // namespace NConfig
