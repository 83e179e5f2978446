/*
 * Reports the release of any mouse button as a click and consumes the event.
 */
#include "clickablelcd.h"

#include <QMouseEvent>

namespace NCommon {

CClickableLCD::CClickableLCD(QWidget* a_poParent)
    : QLCDNumber(a_poParent)
{
}

void CClickableLCD::mouseReleaseEvent(QMouseEvent* a_poEvent)
{
    a_poEvent->accept();
    emit clicked();
}

} // namespace NCommon
