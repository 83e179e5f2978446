#pragma once

#include <QString>

namespace NPlatform {

// The medium a writer opened its files on. A card put in place of another is mounted at the same folder, so the
// folder tells nothing: the card's own serial (as the kernel gives it below "/sys/block/<device>/device/serial")
// does. Every writer to a removable medium holds the one it opened and asks before each write; a writer that finds
// another medium takes it as at a start and never crosses its files over to it.
// The serial is the quick sign only: a card without a readable serial is an unknown card, never the one held, and
// a card put in with the serial of another still is another card. The files' own content is the proof, which each
// writer reads before it replaces, appends to or archives a record file.
class CHeldMedium
{
public:
    enum EState {
        eSame,  // the medium held, or nothing held, or the medium gone (writes fail on their own and wait for it)
        eOther  // another medium, or one that cannot be told apart, is mounted where the held one was
    };

    // The identity of the removable medium that a_oRealPath lies on; empty on the panel's own storage, and for a
    // medium that is not there or gives no serial.
    static QString identityOf(const QString& a_oRealPath);

    // Holds the medium that a_oRealPath lies on now, also one without a serial; false when there is none to hold
    // with a serial (own storage, no medium there, no serial).
    bool take(const QString& a_oRealPath);
    // Takes the medium when none is held yet, then checks it: the check every write makes.
    EState hold(const QString& a_oRealPath);
    EState check(const QString& a_oRealPath) const;
    void release();
    // A medium with a serial is held.
    bool isHeld() const { return !m_oIdentity.isEmpty(); }
    const QString& identity() const { return m_oIdentity; }

private:
    // A medium (with or without a serial) was taken.
    bool m_bTaken = false;
    QString m_oIdentity;
    // Of a medium without a serial: its mount folder as the system knows it (device and inode). Another one is
    // another medium; the same one proves nothing, so the writers' check of the file itself decides.
    QByteArray m_oFolderSign;
};

} // namespace NPlatform
