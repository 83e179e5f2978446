#include "clickablelabel.h"

#include <QMouseEvent>

namespace NCommon {

CClickableLabel::CClickableLabel(QWidget* a_poParent)
    : QLabel(a_poParent)
{
}

void CClickableLabel::mousePressEvent(QMouseEvent* a_poEvent)
{
    // Taken here: the label's own press handling (text selection) never runs.
    a_poEvent->accept();
    emit clicked();
}

} // namespace NCommon
