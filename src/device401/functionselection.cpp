/*
 * Fills combo boxes with dispatcher functions and turns a user's choice into a binding on the
 * device profile. Three lists carry the state: the sorted functions on offer, the boxes, and the
 * function in effect for each box, the last two sharing the channel number as index. A change is
 * checked for access, applied, read back from the profile and then, for inputs, carried over to
 * the other boxes. While the code itself alters boxes, m_bRestoring keeps the change slot from
 * acting on it.
 */
#include "functionselection.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "communication/CANopen/io/profile401.h"

#include <QComboBox>

#include <algorithm>

namespace NDevice401 {

CFunctionSelection::CFunctionSelection(int a_iKind, NCommunication::NCANopen::CProfile401* a_poHandler,
                                       QObject* a_poParent)
    : QObject(a_poParent), m_poHandler(a_poHandler), m_iKind(a_iKind)
{
    qRegisterMetaType<NCore::EDisEnum>("NCore::EDisEnum");
    const QList<NCore::TDisInfo> aEntries = NCore::CDispatcher::getEntries(std::uint32_t(a_iKind), isOutputKind(a_iKind));
    for (const NCore::TDisInfo& roEntry : aEntries)
        m_aOffered.append(qMakePair(roEntry.m_oName, NCore::EDisEnum(roEntry.m_iId)));
    // insertFunction() looks for its place by the same name order, so the list has to be sorted
    // before any box is filled.
    std::stable_sort(m_aOffered.begin(), m_aOffered.end(),
                     [](const QPair<QString, NCore::EDisEnum>& a_roA, const QPair<QString, NCore::EDisEnum>& a_roB) {
                         return a_roA.first < a_roB.first;
                     });
}

// The profile is used here once more, so it must outlive the selection.
CFunctionSelection::~CFunctionSelection()
{
    if (m_poHandler != nullptr && m_bChanged)
        m_poHandler->saveConfiguration();
}

void CFunctionSelection::addComboBox(QComboBox* a_poComboBox)
{
    // The size before appending is the number of the new channel: the first box gets 0.
    const int iChannel = m_apComboBoxes.size();
    m_apComboBoxes.append(a_poComboBox);
    a_poComboBox->addItem(tr("not used"), QVariant::fromValue(NCore::DIS_NIL));
    for (const auto& roEntry : qAsConst(m_aOffered))
        a_poComboBox->addItem(roEntry.first, QVariant::fromValue(roEntry.second));
    const NCore::EDisEnum eCurrent =
        m_poHandler != nullptr ? m_poHandler->getFunction(m_iKind, TUint8(iChannel)) : NCore::DIS_NIL;
    m_aeCurrent.append(eCurrent);
    // This handler writes its own bound inputs, so the dispatcher does not offer them.
    if (!isOutputKind(m_iKind) && eCurrent != NCore::DIS_NIL)
        insertFunction(NCore::CDispatcher::getName(eCurrent), eCurrent, a_poComboBox);
    // Filling and selecting come before the connections below; otherwise showing the stored
    // function would count as a change by the user.
    select(a_poComboBox, eCurrent);
    connect(a_poComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, iChannel](int a_iIndex) { onCurrentIndexChanged(iChannel, a_iIndex); });
    connect(a_poComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFunctionSelection::resetTimer);
}

void CFunctionSelection::select(QComboBox* a_poComboBox, NCore::EDisEnum a_eId)
{
    // A function missing from the box falls back to entry 0, "not used".
    const int iIndex = a_poComboBox->findData(QVariant::fromValue(a_eId));
    a_poComboBox->setCurrentIndex(iIndex < 0 ? 0 : iIndex);
}

void CFunctionSelection::insertFunction(const QString& a_oName, NCore::EDisEnum a_eId, QComboBox* a_poComboBox)
{
    if (a_poComboBox->findData(QVariant::fromValue(a_eId)) >= 0)
        return;
    // Entry 0 stays "not used", so the search starts at 1. With A at 1 and C at 2, inserting B
    // passes A, stops at C and takes position 2.
    int iPosition = 1;
    while (iPosition < a_poComboBox->count() && a_poComboBox->itemText(iPosition) <= a_oName)
        ++iPosition;
    a_poComboBox->insertItem(iPosition, a_oName, QVariant::fromValue(a_eId));
}

void CFunctionSelection::removeFunction(NCore::EDisEnum a_eId, QComboBox* a_poComboBox)
{
    const int iIndex = a_poComboBox->findData(QVariant::fromValue(a_eId));
    if (iIndex >= 0)
        a_poComboBox->removeItem(iIndex);
}

void CFunctionSelection::onCurrentIndexChanged(int a_iIOIndex, int a_iIndex)
{
    if (m_bRestoring || a_iIOIndex < 0 || a_iIOIndex >= m_apComboBoxes.size())
        return;
    QComboBox* poComboBox = m_apComboBoxes[a_iIOIndex];
    // Without the access level the box jumps back to the function in effect, and neither the
    // profile nor the other boxes are touched.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2)) {
        m_bRestoring = true;
        select(poComboBox, m_aeCurrent[a_iIOIndex]);
        m_bRestoring = false;
        return;
    }
    const NCore::EDisEnum eOld = m_aeCurrent[a_iIOIndex];
    NCore::EDisEnum eNew = a_iIndex < 0 ? NCore::DIS_NIL : poComboBox->itemData(a_iIndex).value<NCore::EDisEnum>();
    if (m_poHandler != nullptr) {
        if (eNew != NCore::DIS_NIL)
            m_poHandler->setFunction(eNew, TUint8(a_iIOIndex));
        else
            m_poHandler->clearFunction(m_iKind, TUint8(a_iIOIndex));
        // What the handler refused (an entry written by someone else) is not shown as made.
        const NCore::EDisEnum eMade = m_poHandler->getFunction(m_iKind, TUint8(a_iIOIndex));
        if (eMade != eNew) {
            eNew = eMade;
            m_bRestoring = true;
            select(poComboBox, eNew);
            m_bRestoring = false;
        }
    }
    // An input released here becomes available to the other channels and the newly bound one
    // disappears from them. If channel 0 moves from A to B, the other boxes gain A and lose B.
    if (!isOutputKind(m_iKind)) {
        for (QComboBox* poOther : qAsConst(m_apComboBoxes)) {
            if (poOther == poComboBox)
                continue;
            // Inserting or removing an entry above a box's current one shifts its index and emits
            // the change signal, hence the flag. Insertion must come first: after a refused change
            // eNew can equal eOld, and the entry just added is then taken out again.
            m_bRestoring = true;
            if (eOld != NCore::DIS_NIL)
                insertFunction(NCore::CDispatcher::getName(eOld), eOld, poOther);
            if (eNew != NCore::DIS_NIL)
                removeFunction(eNew, poOther);
            m_bRestoring = false;
        }
    }
    // Compared after the read-back, so a refused change that left the old function in place causes
    // no write.
    if (eNew != eOld)
        m_bChanged = true;
    m_aeCurrent[a_iIOIndex] = eNew;
}

// Does not look at m_bRestoring, so index changes made by the code reset the timer too.
void CFunctionSelection::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NDevice401
