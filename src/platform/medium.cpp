#include "medium.h"

#include "folders.h"
#include "paths.h"
#include "storedfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <atomic>

#include <sys/stat.h>

namespace NPlatform {

namespace {
// The block device of a mount folder's name: "mmcblk1p1" -> "mmcblk1", "sda1" -> "sda"; empty for another name.
QString blockDeviceOf(const QString& a_oName)
{
    int iEnd = a_oName.size();
    while (iEnd > 0 && a_oName.at(iEnd - 1).isDigit())
        --iEnd;
    if (a_oName.startsWith(QLatin1String("mmcblk"))) {
        // "mmcblk<n>p<m>": the partition's number goes with its "p".
        if (iEnd > 6 && iEnd < a_oName.size() && a_oName.at(iEnd - 1) == QLatin1Char('p'))
            return a_oName.left(iEnd - 1);
        return iEnd < a_oName.size() || iEnd == 6 ? a_oName : QString();
    }
    if (a_oName.startsWith(QLatin1String("sd")) && iEnd > 2)
        return a_oName.left(iEnd);
    return QString();
}

// The serial of the medium mounted at a_oMedium (its real mount folder); empty when it gives none.
QString serialOf(const QString& a_oMedium)
{
    const QString oDevice = blockDeviceOf(QFileInfo(a_oMedium).fileName());
    if (oDevice.isEmpty())
        return QString();
    QByteArray oSerial;
    if (CStoredFile::read(CPaths::map(QStringLiteral("/sys/block/%1/device/serial").arg(oDevice)), oSerial, 4096)
        != CStoredFile::Ok)
        return QString();
    return QString::fromLatin1(oSerial.trimmed());
}

// A medium is there while its mount folder is and the system still has its device: a card being pulled loses its
// device first, and is gone, not another card.
bool isThere(const QString& a_oMedium)
{
    if (!QFileInfo(a_oMedium).isDir())
        return false;
    const QString oDevice = blockDeviceOf(QFileInfo(a_oMedium).fileName());
    return oDevice.isEmpty() || QFileInfo(CPaths::map(QStringLiteral("/sys/block/") + oDevice)).isDir();
}

// What a writer vouched for: its file, told by how it begins.
struct TWitness
{
    QString m_oPath;
    qint64 m_iFrom = 0;
    int m_iLength = 0;
    QByteArray m_oSign;
};

// A card that was in place at a mount folder.
struct TCard
{
    quint64 m_u64Number = 0;
    QString m_oSerial;
    // By writer.
    QHash<quint64, TWitness> m_oWitnesses;
};

// One mount folder: the card in place, as every writer knows it, and the cards before it, so that one put back is
// known again.
struct TMedium
{
    quint64 m_u64Current = 0;
    QByteArray m_oFolderSign;
    // The card went, or a card event came: the card in place is taken again at the next look.
    bool m_bRetake = false;
    QList<TCard> m_oCards; // oldest first
};

struct TCards
{
    static constexpr int m_iKNOWN_CARDS = 8;
    QMutex m_oMutex;
    QHash<QString, TMedium> m_oMedia;
    quint64 m_u64LastNumber = 0;
    std::atomic<quint64> m_u64LastWriter{0};
};

// Never destroyed: writers of static objects may still ask at the program's exit.
TCards& cards()
{
    static TCards* s_poCards = new TCards;
    return *s_poCards;
}

// A part of a file; empty when it cannot be read whole.
QByteArray fileSign(const QString& a_oPath, qint64 a_iFrom, int a_iLength)
{
    QFile oFile;
    if (CStoredFile::open(a_oPath, oFile, CStoredFile::NO_CAP) != CStoredFile::Ok || !oFile.seek(a_iFrom))
        return QByteArray();
    const QByteArray oPart = oFile.read(a_iLength);
    return oPart.isEmpty() ? QByteArray() : QCryptographicHash::hash(oPart, QCryptographicHash::Sha256);
}

TCard* cardOfNumber(TMedium& a_roMedium, quint64 a_u64Number)
{
    for (TCard& roCard : a_roMedium.m_oCards)
        if (roCard.m_u64Number == a_u64Number)
            return &roCard;
    return nullptr;
}

void takeAnew(TCards& a_roCards, TMedium& a_roMedium, const QString& a_oSerial)
{
    TCard oCard;
    oCard.m_u64Number = ++a_roCards.m_u64LastNumber;
    oCard.m_oSerial = a_oSerial;
    a_roMedium.m_oCards.append(oCard);
    if (a_roMedium.m_oCards.size() > TCards::m_iKNOWN_CARDS)
        a_roMedium.m_oCards.removeFirst();
    a_roMedium.m_u64Current = oCard.m_u64Number;
}

// The known card that the card put in is, 0 for none: its serial is that card's and every file the card's writers
// vouched for is as they left it. A card proven by its files comes first, then the card in place before.
quint64 recognise(const TMedium& a_roMedium, const QString& a_oSerial)
{
    if (a_oSerial.isEmpty())
        return 0;
    quint64 u64Found = 0;
    for (int i = a_roMedium.m_oCards.size() - 1; i >= 0; --i) {
        const TCard& roCard = a_roMedium.m_oCards.at(i);
        if (roCard.m_oSerial != a_oSerial)
            continue;
        bool bSame = true;
        for (auto it = roCard.m_oWitnesses.cbegin(); bSame && it != roCard.m_oWitnesses.cend(); ++it)
            bSame = fileSign(it->m_oPath, it->m_iFrom, it->m_iLength) == it->m_oSign;
        if (!bSame)
            continue;
        if (!roCard.m_oWitnesses.isEmpty())
            return roCard.m_u64Number;
        if (u64Found == 0 || roCard.m_u64Number == a_roMedium.m_u64Current)
            u64Found = roCard.m_u64Number;
    }
    return u64Found;
}

// The card in place at a_oMedium (a real mount folder), 0 while none is there. Under the lock.
quint64 look(TCards& a_roCards, const QString& a_oMedium, QString* a_poSerial = nullptr)
{
    TMedium& roMedium = a_roCards.m_oMedia[a_oMedium];
    if (!isThere(a_oMedium)) {
        roMedium.m_bRetake = roMedium.m_u64Current != 0;
        return 0;
    }
    const QString oSerial = serialOf(a_oMedium);
    const QByteArray oFolderSign = CHeldMedium::folderSign(a_oMedium);
    TCard* poCurrent = cardOfNumber(roMedium, roMedium.m_u64Current);
    if (!poCurrent) {
        roMedium.m_oFolderSign = oFolderSign;
        takeAnew(a_roCards, roMedium, oSerial);
    } else if (roMedium.m_bRetake || oFolderSign != roMedium.m_oFolderSign) {
        roMedium.m_oFolderSign = oFolderSign;
        roMedium.m_bRetake = false;
        roMedium.m_u64Current = recognise(roMedium, oSerial);
        if (roMedium.m_u64Current == 0)
            takeAnew(a_roCards, roMedium, oSerial);
    } else if (oSerial != poCurrent->m_oSerial) {
        // The card stayed mounted: a serial that could not be read before completes it, another one is another card.
        if (poCurrent->m_oSerial.isEmpty())
            poCurrent->m_oSerial = oSerial;
        else
            takeAnew(a_roCards, roMedium, oSerial);
    }
    if (a_poSerial)
        *a_poSerial = cardOfNumber(roMedium, roMedium.m_u64Current)->m_oSerial;
    return roMedium.m_u64Current;
}
} // namespace

CHeldMedium::CHeldMedium() : m_u64Writer(++cards().m_u64LastWriter) {}

CHeldMedium::CHeldMedium(const CHeldMedium& a_roOther)
    : m_u64Writer(++cards().m_u64LastWriter), m_oMedium(a_roOther.m_oMedium), m_u64Card(a_roOther.m_u64Card),
      m_oIdentity(a_roOther.m_oIdentity)
{
}

CHeldMedium& CHeldMedium::operator=(const CHeldMedium& a_roOther)
{
    if (this != &a_roOther) {
        forget();
        m_oMedium = a_roOther.m_oMedium;
        m_u64Card = a_roOther.m_u64Card;
        m_oIdentity = a_roOther.m_oIdentity;
    }
    return *this;
}

CHeldMedium::~CHeldMedium()
{
    forget();
}

QByteArray CHeldMedium::folderSign(const QString& a_oFolder)
{
    struct stat oStat {};
    if (::stat(QFile::encodeName(a_oFolder).constData(), &oStat) != 0 || !S_ISDIR(oStat.st_mode))
        return QByteArray();
    return QByteArray::number(quint64(oStat.st_dev)) + ':' + QByteArray::number(quint64(oStat.st_ino));
}

quint64 CHeldMedium::cardOf(const QString& a_oRealPath)
{
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty())
        return 0;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    return look(roCards, oMedium);
}

void CHeldMedium::cardEvent()
{
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    for (TMedium& roMedium : roCards.m_oMedia)
        roMedium.m_bRetake = roMedium.m_u64Current != 0;
}

bool CHeldMedium::take(const QString& a_oRealPath)
{
    release();
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty())
        return false;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    QString oSerial;
    const quint64 u64Card = look(roCards, oMedium, &oSerial);
    if (u64Card == 0)
        return false;
    m_oMedium = oMedium;
    m_u64Card = u64Card;
    m_oIdentity = oSerial;
    return !oSerial.isEmpty();
}

void CHeldMedium::forget()
{
    // What the writer vouched for on the cards it held stays their proof while the writer is there.
    if (!m_bVouched)
        return;
    m_bVouched = false;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    for (TMedium& roMedium : roCards.m_oMedia)
        for (TCard& roCard : roMedium.m_oCards)
            roCard.m_oWitnesses.remove(m_u64Writer);
}

void CHeldMedium::release()
{
    m_oMedium.clear();
    m_u64Card = 0;
    m_oIdentity.clear();
}

CHeldMedium::EState CHeldMedium::hold(const QString& a_oRealPath)
{
    if (m_u64Card == 0) {
        take(a_oRealPath);
        return eSame;
    }
    return check(a_oRealPath);
}

CHeldMedium::EState CHeldMedium::check(const QString& a_oRealPath) const
{
    if (m_u64Card == 0)
        return eSame;
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty())
        return eSame;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    const quint64 u64Now = look(roCards, oMedium);
    // A medium that is gone is no other one: the writes fail on their own and wait for it.
    return u64Now == 0 || u64Now == m_u64Card ? eSame : eOther;
}

void CHeldMedium::declareOther(const QString& a_oRealPath)
{
    const QString oMedium = CFolders::mediumOf(a_oRealPath);
    if (oMedium.isEmpty() || m_u64Card == 0)
        return;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    QString oSerial;
    if (look(roCards, oMedium, &oSerial) == m_u64Card)
        takeAnew(roCards, roCards.m_oMedia[oMedium], oSerial);
}

void CHeldMedium::vouch(const QString& a_oRealFile, qint64 a_iFrom, int a_iLength)
{
    if (m_u64Card == 0)
        return;
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    const auto it = roCards.m_oMedia.find(m_oMedium);
    // Only for the card in place as held; what another card holds proves nothing of this one.
    if (it == roCards.m_oMedia.end() || it->m_u64Current != m_u64Card || it->m_bRetake)
        return;
    TCard* poCard = cardOfNumber(*it, m_u64Card);
    if (!poCard)
        return;
    const QByteArray oSign = fileSign(a_oRealFile, a_iFrom, a_iLength);
    m_bVouched = true;
    if (oSign.isEmpty())
        poCard->m_oWitnesses.remove(m_u64Writer);
    else
        poCard->m_oWitnesses.insert(m_u64Writer, TWitness{a_oRealFile, a_iFrom, a_iLength, oSign});
}

QString CHeldMedium::identity() const
{
    if (m_u64Card == 0)
        return QString();
    TCards& roCards = cards();
    QMutexLocker oLock(&roCards.m_oMutex);
    const auto it = roCards.m_oMedia.find(m_oMedium);
    const TCard* poCard = it != roCards.m_oMedia.end() ? cardOfNumber(*it, m_u64Card) : nullptr;
    return poCard ? poCard->m_oSerial : m_oIdentity;
}

} // namespace NPlatform
