#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace NRYX {
namespace NUnits {

class CUnit;
class CUnitGroup;

// The process-wide unit registry: temperature, voltage, power and rotational speed.
class CUnits : public QObject
{
    Q_OBJECT

public:
    // Creates the registry on the first call; every call re-reads the temperature scale.
    static CUnits* instance();

    // Where the configured temperature scale (0 Celsius, 1 Fahrenheit, else Kelvin) comes from. The composition
    // root installs the settings here; without a source the scale is Celsius.
    static void setTemperatureScaleSource(std::function<int()> a_oSource);

    CUnitGroup* addGroup(unsigned a_uId, const QString& a_oName);
    void addUnit(CUnitGroup* a_poGroup, CUnit* a_poUnit);
    void addBaseUnit(CUnitGroup* a_poGroup, CUnit* a_poUnit);
    CUnit* getUnit(unsigned a_uId) const { return m_oUnits.value(a_uId, nullptr); }
    CUnitGroup* getGroup(unsigned a_uId) const { return m_oGroups.value(a_uId, nullptr); }
    QList<CUnitGroup*> getGroups() const { return m_oGroups.values(); }

    ~CUnits() override;

public slots:
    void onTemperatureScaleChanged();

signals:
    void preferredUnitChanged();

private:
    CUnits();

    QHash<unsigned, CUnitGroup*> m_oGroups;
    QHash<unsigned, CUnit*> m_oUnits;
};

} // namespace NUnits
} // namespace NRYX
