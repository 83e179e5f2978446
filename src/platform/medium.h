#pragma once

#include <QString>

namespace NPlatform {

// The medium a writer opened its files on. A card put in place of another is mounted at the same folder, so the
// folder tells nothing: the card's own serial (as the kernel gives it below "/sys/block/<device>/device/serial")
// does. Every writer to a removable medium holds the one it opened and asks before each write; a writer that finds
// another medium takes it as at a start and never crosses its files over to it.
class CHeldMedium
{
public:
    enum EState {
        eSame,  // the medium held, or nothing held, or nothing there that can be told apart
        eOther  // another medium is mounted where the held one was
    };

    // The identity of the removable medium that a_oRealPath lies on; empty on the panel's own storage, and for a
    // medium that is not there or gives no serial.
    static QString identityOf(const QString& a_oRealPath);

    // Holds the medium that a_oRealPath lies on now; false when there is none to hold (own storage, no serial).
    bool take(const QString& a_oRealPath);
    // Takes the medium when none is held yet, then checks it: the check every write makes.
    EState hold(const QString& a_oRealPath);
    EState check(const QString& a_oRealPath) const;
    void release() { m_oIdentity.clear(); }
    bool isHeld() const { return !m_oIdentity.isEmpty(); }
    const QString& identity() const { return m_oIdentity; }

private:
    QString m_oIdentity;
};

} // namespace NPlatform
