/*
 * Stops the application on construction and restarts it at most once, with m_Armed telling whether
 * that restart is still due.
 */
#include "applicationguard.h"

#include "systemtemplate.h"

CApplicationGuard::CApplicationGuard(CSystemTemplate& a_System) : m_System(a_System)
{
    m_System.StopApplication();
}

CApplicationGuard::~CApplicationGuard()
{
    RestartNow();
}

void CApplicationGuard::RestartNow()
{
    if (!m_Armed)
        return;
    // Cleared first, so the destructor cannot restart again.
    m_Armed = false;
    m_System.RestartApplication();
}

bool CApplicationGuard::Reboot()
{
    if (!m_System.Reset())
        return false;
    m_Armed = false;
    return true;
}
