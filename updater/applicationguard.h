#pragma once

class CSystemTemplate;

// Keeps the panel application stopped for the updater's run and starts it again on every way out, unless the
// panel reboots. Made right where the run stops the application.
class CApplicationGuard
{
public:
    // Stops the panel application (init script, else killall).
    explicit CApplicationGuard(CSystemTemplate& a_System);
    // Restarts the panel application unless that was done already or a reboot was started.
    ~CApplicationGuard();
    CApplicationGuard(const CApplicationGuard&) = delete;
    CApplicationGuard& operator=(const CApplicationGuard&) = delete;

    // Restarts now (before the updater starts itself again, so the new run finds the application running).
    void RestartNow();
    // Starts the reboot; only when it started does the application stay stopped. Returns whether it started.
    bool Reboot();
    bool IsArmed() const { return m_Armed; }

private:
    CSystemTemplate& m_System;
    bool m_Armed = true;
};
