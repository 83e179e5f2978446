/*
 * Keeps the unit list of one quantity and resolves which unit is preferred, announcing a newly
 * chosen one by signal.
 */
#include "unitgroup.h"

#include "unit.h"

namespace NRYX {
namespace NUnits {

CUnitGroup::CUnitGroup(unsigned a_uId, const QString& a_oName) : QObject(nullptr), m_uId(a_uId), m_oName(a_oName) {}

unsigned CUnitGroup::getBaseUnitId() const { return m_poBaseUnit ? m_poBaseUnit->getId() : 0; }

void CUnitGroup::addUnit(CUnit* a_poUnit)
{
    a_poUnit->setGroup(this);
    // Duplicates are not checked; the order of adding decides the last fallback in
    // getPreferredUnit().
    m_oUnits.append(a_poUnit);
}

void CUnitGroup::addBaseUnit(CUnit* a_poUnit)
{
    addUnit(a_poUnit);
    m_poBaseUnit = a_poUnit;
}

void CUnitGroup::setPreferredUnit(CUnit* a_poUnit)
{
    if (!a_poUnit || !m_oUnits.contains(a_poUnit)) {
        m_poPreferredUnit = nullptr;
        return;
    }
    // Compares with the stored preference, not the effective unit: choosing the base unit while
    // none is stored still emits the signal.
    if (a_poUnit == m_poPreferredUnit)
        return;
    m_poPreferredUnit = a_poUnit;
    emit preferredUnitChanged();
}

CUnit* CUnitGroup::getPreferredUnit() const
{
    if (m_poPreferredUnit)
        return m_poPreferredUnit;
    if (m_poBaseUnit)
        return m_poBaseUnit;
    return m_oUnits.isEmpty() ? nullptr : m_oUnits.first();
}

unsigned CUnitGroup::getPreferredUnitId() const
{
    const CUnit* poUnit = getPreferredUnit();
    return poUnit ? poUnit->getId() : 0;
}

} // namespace NUnits
} // namespace NRYX
