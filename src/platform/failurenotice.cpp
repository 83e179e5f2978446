/*
 * Queues a failure text for the application's event loop, and drops it when no application object
 * or function is there.
 */
#include "failurenotice.h"

#include <QCoreApplication>

namespace NPlatform {

void CFailureNotice::post(const QString& a_oText) const
{
    QCoreApplication* const poApplication = QCoreApplication::instance();
    if (!poApplication || !m_oFunction)
        return;
    QMetaObject::invokeMethod(
        poApplication, [this, a_oText]() { show(a_oText); }, Qt::QueuedConnection);
}

} // namespace NPlatform
