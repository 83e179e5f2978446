#pragma once

// What the two tool-button spin boxes share: the row of value display and title, its stretch and its font.

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace NCommon {
namespace NSpinboxParts {

// Fills a_poRow with the display and, for position 0x20 (title after it) or 0x40 (before it), a title label
// owned by a_poOwner. Returns that label, nullptr for any other position.
inline QLabel* fillTitleRow(QHBoxLayout* a_poRow, QWidget* a_poDisplay, int a_iTitlePosition,
                            const QString& a_oTitle, QWidget* a_poOwner)
{
    if (a_iTitlePosition != 0x20 && a_iTitlePosition != 0x40) {
        a_poRow->addWidget(a_poDisplay);
        return nullptr;
    }
    auto* poLabel = new QLabel(a_poOwner);
    if (!a_oTitle.isNull())
        poLabel->setText(a_oTitle);
    if (a_iTitlePosition == 0x20) {
        a_poRow->addWidget(a_poDisplay);
        a_poRow->addWidget(poLabel);
    } else {
        a_poRow->addWidget(poLabel);
        a_poRow->addWidget(a_poDisplay);
    }
    return poLabel;
}

// Out-of-range indexes are ignored.
inline void setRowStretch(QHBoxLayout* a_poRow, int a_iIndex, int a_iStretch)
{
    if (a_poRow && a_iIndex >= 0 && a_iIndex < a_poRow->count())
        a_poRow->setStretch(a_iIndex, a_iStretch);
}

inline void setRowFont(QLabel* a_poTitle, QWidget* a_poDisplay, const QFont& a_roFont)
{
    if (a_poTitle)
        a_poTitle->setFont(a_roFont);
    a_poDisplay->setFont(a_roFont);
}

} // namespace NSpinboxParts
} // namespace NCommon
