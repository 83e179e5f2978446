#pragma once

#include <QByteArray>
#include <QString>

namespace NPlatform {

// The medium a writer opened its files on. A card put in place of another is mounted at the same folder, so the
// folder tells nothing: the card's own serial (as the kernel gives it below "/sys/block/<device>/device/serial")
// does, together with the writers' own files on it. Every writer to a removable medium holds the one it opened and
// asks before each write; a writer that finds another medium takes it as at a start and never crosses its files
// over to it.
// The panel knows one card per mount folder, the same for every writer: it is taken at the first look, and again
// after the card went or a card event, or when a writer's files show another card. A card taken again is the card
// held only when its serial is the held one and every file the writers vouched for is as they left it; a card
// without a readable serial is an unknown card, never the one held. A serial that becomes readable while the card
// stays mounted completes the card's identity: the card stays the one held.
class CHeldMedium
{
public:
    enum EState {
        eSame,  // the medium held, or nothing held, or the medium gone (writes fail on their own and wait for it)
        eOther  // another medium, or one that cannot be told apart, is mounted where the held one was
    };

    CHeldMedium();
    CHeldMedium(const CHeldMedium& a_roOther);
    CHeldMedium& operator=(const CHeldMedium& a_roOther);
    ~CHeldMedium();

    // The card in place now at the medium that a_oRealPath lies on: 0 on the panel's own storage and while no
    // medium is there. Two looks give the same number while the same card stays.
    static quint64 cardOf(const QString& a_oRealPath);
    // A mount folder's device and inode, new at every mount; empty when no folder is there.
    static QByteArray folderSign(const QString& a_oFolder);
    // A card came or went at a mount folder below "/media/": the card in place is taken again at the next look.
    static void cardEvent();

    // Holds the medium that a_oRealPath lies on now, also one without a serial; false when there is none to hold
    // with a serial (own storage, no medium there, no serial).
    bool take(const QString& a_oRealPath);
    // Takes the medium when none is held yet, then checks it: the check every write makes.
    EState hold(const QString& a_oRealPath);
    EState check(const QString& a_oRealPath) const;
    void release();
    // The writer's files show that the card in place at a_oRealPath is not the one held, whatever its serial
    // says: every writer that holds it finds another card at its next check.
    void declareOther(const QString& a_oRealPath);
    // The file a_oRealFile on the held card is as this writer left it; replaces what this writer vouched before.
    // The a_iLength bytes from a_iFrom tell it: a part that names when and for whom the file was made and that no
    // later write changes, so a card pulled during a write comes back as the same card.
    void vouch(const QString& a_oRealFile, qint64 a_iFrom, int a_iLength);
    // A medium with a serial is held.
    bool isHeld() const { return !identity().isEmpty(); }
    // The held card's serial; empty for a card without one.
    QString identity() const;
    quint64 card() const { return m_u64Card; }

private:
    void forget();

    // The writer's own number, for what it vouched.
    quint64 m_u64Writer;
    bool m_bVouched = false;
    QString m_oMedium;
    quint64 m_u64Card = 0;
    // The serial when the card was taken; the card's present one is asked for while it is the card in place.
    QString m_oIdentity;
};

} // namespace NPlatform
