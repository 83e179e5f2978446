#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace NRYX {
namespace NUnits {

class CUnit;

// The units of one quantity; does not own them.
class CUnitGroup : public QObject
{
    Q_OBJECT

public:
    CUnitGroup(unsigned a_uId, const QString& a_oName);

    unsigned getId() const { return m_uId; }
    QString getName() const { return m_oName; }
    CUnit* getBaseUnit() const { return m_poBaseUnit; }
    unsigned getBaseUnitId() const;

    void addUnit(CUnit* a_poUnit);
    void addBaseUnit(CUnit* a_poUnit);
    // A unit outside the group (null included) clears the preference silently.
    void setPreferredUnit(CUnit* a_poUnit);
    // The preferred unit, else the base unit, else the first unit.
    CUnit* getPreferredUnit() const;
    unsigned getPreferredUnitId() const;

signals:
    void preferredUnitChanged();

private:
    unsigned m_uId;
    QString m_oName;
    QList<CUnit*> m_oUnits;
    CUnit* m_poBaseUnit = nullptr;
    CUnit* m_poPreferredUnit = nullptr;
};

} // namespace NUnits
} // namespace NRYX
