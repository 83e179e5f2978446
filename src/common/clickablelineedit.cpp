/*
 * Turns a left-button release into clicked() and still hands the release to the normal line edit.
 * The placeholder colour is derived from the widget's own palette, so it is worked out again after
 * polishing and after a palette or style change. Setting that colour raises a palette change
 * itself; the comparison in tonePlaceholder() ends that round.
 */
#include "clickablelineedit.h"

#include <QMouseEvent>
#include <QPalette>

namespace NCommon {

CClickableLineEdit::CClickableLineEdit(QWidget* a_poParent)
    : QLineEdit(a_poParent)
{
    // Touched to open a keyboard: a gloved fingertip high.
    setMinimumHeight(48);
}

void CClickableLineEdit::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    // Emitted first, so slots connected directly run before the edit handles the release.
    if (a_poEvent->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mouseReleaseEvent(a_poEvent);
}

void CClickableLineEdit::changeEvent(QEvent* a_poEvent)
{
    QLineEdit::changeEvent(a_poEvent);
    if (a_poEvent->type() == QEvent::PaletteChange || a_poEvent->type() == QEvent::StyleChange)
        tonePlaceholder();
}

bool CClickableLineEdit::event(QEvent* a_poEvent)
{
    const bool bResult = QLineEdit::event(a_poEvent);
    if (a_poEvent->type() == QEvent::Polish)
        tonePlaceholder();
    return bResult;
}

void CClickableLineEdit::tonePlaceholder()
{
    // Three fifths of the way from the ground to the text: still 4.5:1 on white or on the night's dark ground.
    QPalette oPalette = palette();
    bool bChanged = false;
    for (const QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor oText = oPalette.color(eGroup, QPalette::Text);
        const QColor oBase = oPalette.color(eGroup, QPalette::Base);
        // Black text on a white ground gives (0 * 3 + 255 * 2) / 5 = 102 in each channel.
        const QColor oTone((oText.red() * 3 + oBase.red() * 2) / 5, (oText.green() * 3 + oBase.green() * 2) / 5,
                           (oText.blue() * 3 + oBase.blue() * 2) / 5);
        if (oPalette.color(eGroup, QPalette::PlaceholderText) != oTone) {
            oPalette.setColor(eGroup, QPalette::PlaceholderText, oTone);
            bChanged = true;
        }
    }
    if (bChanged)
        setPalette(oPalette);
}

} // namespace NCommon
