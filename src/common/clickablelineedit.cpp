#include "clickablelineedit.h"

#include <QMouseEvent>

namespace NCommon {

CClickableLineEdit::CClickableLineEdit(QWidget* a_poParent)
    : QLineEdit(a_poParent)
{
    // Touched to open a keyboard: a gloved fingertip high.
    setMinimumHeight(48);
}

void CClickableLineEdit::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    if (a_poEvent->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mouseReleaseEvent(a_poEvent);
}

} // namespace NCommon
