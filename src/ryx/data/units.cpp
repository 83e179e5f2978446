/*
 * Builds the fixed set of groups and units once, owns them, and keeps the preferred temperature
 * unit in step with the configured scale. The scale is pulled through an installed function each
 * time the registry is fetched. Preference signals of the groups are passed on, so listeners need
 * only connect to the registry.
 */
#include "units.h"

#include "unit.h"
#include "unitgroup.h"

namespace NRYX {
namespace NUnits {

namespace {
std::function<int()>& temperatureScaleSource()
{
    // Created on first use, so a source can be installed before the registry exists.
    static std::function<int()> s_oSource;
    return s_oSource;
}
} // namespace

CUnits* CUnits::instance()
{
    static CUnits s_oInstance;
    // With an unchanged scale setPreferredUnit() returns without a signal; a changed one emits
    // from within this call.
    s_oInstance.onTemperatureScaleChanged();
    return &s_oInstance;
}

// The source runs inside the constructor and instance(), so it must not call instance() itself.
void CUnits::setTemperatureScaleSource(std::function<int()> a_oSource)
{
    temperatureScaleSource() = std::move(a_oSource);
}

CUnits::CUnits() : QObject(nullptr)
{
    CUnitGroup* poTemperature = addGroup(0x10, tr("Temperature"));
    addBaseUnit(poTemperature, new CUnitKelvin);
    addUnit(poTemperature, new CUnitCelsius);
    addUnit(poTemperature, new CUnitFahrenheit);
    // Needs the group and its three units registered first; a missing unit would clear the
    // preference.
    onTemperatureScaleChanged();
    addBaseUnit(addGroup(0x20, tr("Voltage")), new CUnitVolt);
    addBaseUnit(addGroup(0x30, tr("Power")), new CUnitWatt);
    addBaseUnit(addGroup(0x40, tr("Rotational speed")), new CUnitRpm);
}

CUnits::~CUnits()
{
    qDeleteAll(m_oGroups);
    qDeleteAll(m_oUnits);
}

CUnitGroup* CUnits::addGroup(unsigned a_uId, const QString& a_oName)
{
    auto* poGroup = new CUnitGroup(a_uId, a_oName);
    m_oGroups.insert(a_uId, poGroup);
    connect(poGroup, &CUnitGroup::preferredUnitChanged, this, &CUnits::preferredUnitChanged);
    return poGroup;
}

void CUnits::addUnit(CUnitGroup* a_poGroup, CUnit* a_poUnit)
{
    a_poGroup->addUnit(a_poUnit);
    m_oUnits.insert(a_poUnit->getId(), a_poUnit);
}

void CUnits::addBaseUnit(CUnitGroup* a_poGroup, CUnit* a_poUnit)
{
    a_poGroup->addBaseUnit(a_poUnit);
    m_oUnits.insert(a_poUnit->getId(), a_poUnit);
}

void CUnits::onTemperatureScaleChanged()
{
    CUnitGroup* poGroup = getGroup(0x10);
    if (!poGroup)
        return;
    const auto& oSource = temperatureScaleSource();
    const int iScale = oSource ? oSource() : 0;
    const unsigned uUnit = iScale == 0 ? 0x11 : iScale == 1 ? 0x12 : 0x10;
    poGroup->setPreferredUnit(getUnit(uUnit));
}

} // namespace NUnits
} // namespace NRYX
