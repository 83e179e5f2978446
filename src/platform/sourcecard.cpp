#include "sourcecard.h"

#include "folders.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

namespace NPlatform {

namespace {
// The mount folder's device and inode; empty when it is not there.
QByteArray folderSign(const QString& a_oFolder)
{
    struct stat oStat {};
    if (::stat(QFile::encodeName(a_oFolder).constData(), &oStat) != 0 || !S_ISDIR(oStat.st_mode))
        return QByteArray();
    return QByteArray::number(quint64(oStat.st_dev)) + ':' + QByteArray::number(quint64(oStat.st_ino));
}
} // namespace

void CSourceCard::take(const QString& a_oRealPath)
{
    m_eLost = eSame;
    m_oHeld.release();
    m_oMedium = CFolders::mediumOf(a_oRealPath);
    if (m_oMedium.isEmpty())
        return;
    m_oFolderSign = folderSign(m_oMedium);
    m_oHeld.take(m_oMedium);
}

CSourceCard::EState CSourceCard::check()
{
    if (m_eLost != eSame || m_oMedium.isEmpty())
        return m_eLost;
    const QByteArray oSign = folderSign(m_oMedium);
    if (oSign.isEmpty() || m_oFolderSign.isEmpty())
        m_eLost = eGone;
    else if (m_oHeld.check(m_oMedium) == CHeldMedium::eOther)
        m_eLost = eOther;
    // The writers' check finds no other card, yet the serial taken cannot be read: the card's device is gone,
    // which comes before its folder goes.
    else if (m_oHeld.isHeld() && CHeldMedium::identityOf(m_oMedium).isEmpty())
        m_eLost = eGone;
    else if (oSign != m_oFolderSign)
        m_eLost = eOther;
    return m_eLost;
}

QString CSourceCard::reason(EState a_eState)
{
    switch (a_eState) {
    case eGone: return QCoreApplication::translate("NPlatform::CSourceCard", "The SD card was taken out during the copy.");
    case eOther:
        return QCoreApplication::translate("NPlatform::CSourceCard", "Another SD card was put in during the copy.");
    case eSame: break;
    }
    return QString();
}

} // namespace NPlatform
