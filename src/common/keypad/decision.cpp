#include "decision.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QWidget>

namespace NCommon {

namespace {
// GUI thread only.
QList<CDecision*>& openDecisions()
{
    static QList<CDecision*> s_apOpen;
    return s_apOpen;
}
} // namespace

CDecision::CDecision(QWidget& a_roModal) : QObject(&a_roModal), m_poModal(&a_roModal)
{
    setObjectName(QStringLiteral("decision"));
    openDecisions().append(this);
}

CDecision::~CDecision()
{
    openDecisions().removeAll(this);
}

CDecision* CDecision::of(QWidget& a_roModal)
{
    if (auto* poDecision = a_roModal.findChild<CDecision*>(QStringLiteral("decision"), Qt::FindDirectChildrenOnly))
        return poDecision;
    return new CDecision(a_roModal);
}

bool CDecision::ended(const QWidget& a_roModal)
{
    const auto* poDecision = a_roModal.findChild<CDecision*>(QStringLiteral("decision"), Qt::FindDirectChildrenOnly);
    return poDecision != nullptr && poDecision->m_bEnded;
}

int CDecision::endAll()
{
    int iClosed = 0;
    // A list that pops up from a page (a combo box's) is a selection too; it closes without choosing.
    while (QWidget* poPopup = QApplication::activePopupWidget()) {
        poPopup->close();
        if (QApplication::activePopupWidget() == poPopup)
            break;
        ++iClosed;
    }
    // Closing a modal may end another one's loop: take the list as it is now.
    const QList<CDecision*> apOpen = openDecisions();
    for (CDecision* poDecision : apOpen) {
        if (poDecision->m_bEnded || poDecision->m_poModal.isNull())
            continue;
        poDecision->m_bEnded = true;
        ++iClosed;
        // Disabled first: a key pressed after this (a touch already on its way) does nothing.
        poDecision->m_poModal->setEnabled(false);
        if (auto* poDialog = qobject_cast<QDialog*>(poDecision->m_poModal.data()))
            poDialog->reject();
        else
            poDecision->m_poModal->close();
    }
    return iClosed;
}

int CDecision::openCount()
{
    int iOpen = 0;
    for (const CDecision* poDecision : qAsConst(openDecisions()))
        if (!poDecision->m_bEnded)
            ++iOpen;
    return iOpen;
}

} // namespace NCommon
