#pragma once

#include <QByteArray>
#include <QString>

namespace NPlatform {

// The card a copy for the user reads from (a backup, an export, a report): taken when the copy starts and asked
// before each file it opens and before the copy counts as done. A card taken out, or another one put in its place,
// ends the copy, also when the first card is back by then: what was read may be of either. Two signs tell the
// card: the card in place as every writer knows it, and its mount folder as the system knows it (device and inode),
// which changes at every mount, so a card put back is not taken for one that stayed.
class CSourceCard
{
public:
    enum EState {
        eSame,  // the card taken is in place, or the copy reads from no removable medium
        eGone,  // the card was taken out
        eOther  // another card is, or was, in its place
    };

    // Takes the medium that a_oRealPath lies on as it is now.
    void take(const QString& a_oRealPath);
    // Whether the card taken is still in place; once it was not, never eSame again.
    EState check();
    // Why a copy that found a_eState failed, for the user; empty for eSame.
    static QString reason(EState a_eState);

private:
    QString m_oMedium; // real path of the mount folder; empty off removable media
    QByteArray m_oFolderSign;
    quint64 m_u64Card = 0;
    EState m_eLost = eSame;
};

} // namespace NPlatform
