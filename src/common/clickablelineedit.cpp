#include "clickablelineedit.h"

#include <QMouseEvent>

namespace NCommon {

CClickableLineEdit::CClickableLineEdit(QWidget* a_poParent)
    : QLineEdit(a_poParent)
{
}

void CClickableLineEdit::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    if (a_poEvent->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mouseReleaseEvent(a_poEvent);
}

} // namespace NCommon
