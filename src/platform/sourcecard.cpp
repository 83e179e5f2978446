#include "sourcecard.h"

#include "folders.h"
#include "medium.h"

#include <QCoreApplication>

namespace NPlatform {

void CSourceCard::take(const QString& a_oRealPath)
{
    m_eLost = eSame;
    m_u64Card = 0;
    m_oMedium = CFolders::mediumOf(a_oRealPath);
    if (m_oMedium.isEmpty())
        return;
    m_oFolderSign = CHeldMedium::folderSign(m_oMedium);
    m_u64Card = CHeldMedium::cardOf(m_oMedium);
}

CSourceCard::EState CSourceCard::check()
{
    if (m_eLost != eSame || m_oMedium.isEmpty())
        return m_eLost;
    // The card in place as every writer knows it: none while the folder or the card's device is gone (a card being
    // pulled loses its device first), another number for another card. A medium the system names no device for
    // is told by its folder alone.
    const QByteArray oSign = CHeldMedium::folderSign(m_oMedium);
    const quint64 u64Card = m_u64Card != 0 ? CHeldMedium::cardOf(m_oMedium) : 0;
    if (oSign.isEmpty() || m_oFolderSign.isEmpty() || (m_u64Card != 0 && u64Card == 0))
        m_eLost = eGone;
    else if (u64Card != m_u64Card || oSign != m_oFolderSign)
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
