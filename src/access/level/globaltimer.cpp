/*
 * Wraps one process-wide single-shot timer: each reset starts the full interval over, and an
 * expiry emits evLoginTimeout once, then nothing more until the next reset.
 */
#include "globaltimer.h"

namespace NAccess {

CGlobalTimer::CGlobalTimer()
{
    m_oTimer.setSingleShot(true);
    m_oTimer.setInterval(m_iLOGIN_TIMEOUT_MS);
    connect(&m_oTimer, &QTimer::timeout, this, &CGlobalTimer::evLoginTimeout);
}

CGlobalTimer* CGlobalTimer::getInstance()
{
    static CGlobalTimer s_oInstance;
    return &s_oInstance;
}

void CGlobalTimer::setInterval(int a_iMs)
{
    // Zero or a negative value restores the default timeout.
    m_oTimer.setInterval(a_iMs > 0 ? a_iMs : m_iLOGIN_TIMEOUT_MS);
}

void CGlobalTimer::resetGlobalTimer()
{
    m_oTimer.start();
}

void CGlobalTimer::stopGlobalTimer()
{
    if (m_oTimer.isActive())
        m_oTimer.stop();
}

} // namespace NAccess
