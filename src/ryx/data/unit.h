/*
 * Defines the conversion and formatting interface for units and the concrete temperature, voltage,
 * power and speed units. A value travels between two units of one group through the base unit:
 * toBase() of the source, then fromBase() of the target. Kelvin, volt, watt and rpm are the base
 * units, so their conversions return the value unchanged. A unit learns its group only after
 * construction.
 */
#pragma once

#include <QChar>
#include <QString>

namespace NRYX {
namespace NUnits {

class CUnitGroup;

// A unit of a physical quantity; converts to and from its group's base unit.
class CUnit
{
public:
    CUnit() = default;
    // Groups and the registry refer to a unit by its address, so a copy would be a different unit
    // to them.
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;
    // Virtual because the registry deletes the units through CUnit pointers.
    virtual ~CUnit() = default;

    virtual double toBase(double a_dValue, bool a_bRelative) const = 0;
    virtual double fromBase(double a_dValue, bool a_bRelative) const = 0;
    // The number (no group separators, padded to the field width) and the symbol, separated by a blank.
    virtual QString format(double a_dValue, bool a_bRelative, int a_iFieldWidth, char a_cNumberFormat,
                           int a_iPrecision, QChar a_oFillChar) const;
    virtual QString getName() const = 0;
    virtual QString getSymbol() const = 0;
    // Must be unique across all groups, since the registry keys its units by it, and not 0, which
    // CUnitGroup returns for no unit.
    virtual unsigned getId() const = 0;

    CUnitGroup* getGroup() const { return m_poGroup; }
    // Called by CUnitGroup::addUnit(); only the pointer is stored, and adding the unit to a second
    // group would replace it.
    void setGroup(CUnitGroup* a_poGroup) { m_poGroup = a_poGroup; }

private:
    CUnitGroup* m_poGroup = nullptr;
};

// The temperature units apply their offsets to relative values as well.
class CUnitKelvin : public CUnit
{
public:
    double toBase(double a_dValue, bool) const override { return a_dValue; }
    double fromBase(double a_dValue, bool) const override { return a_dValue; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x10; }
};

class CUnitCelsius : public CUnit
{
public:
    double toBase(double a_dValue, bool) const override { return a_dValue + 273.15; }
    double fromBase(double a_dValue, bool) const override { return a_dValue - 273.15; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x11; }
};

class CUnitFahrenheit : public CUnit
{
public:
    // Multiplying before dividing keeps the arithmetic in double; 5 / 9 on its own would be
    // integer 0. 212 °F gives 671.67 * 5 / 9 = 373.15 K.
    double toBase(double a_dValue, bool) const override { return (a_dValue + 459.67) * 5 / 9; }
    double fromBase(double a_dValue, bool) const override { return a_dValue * 1.8 - 459.67; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x12; }
};

class CUnitVolt : public CUnit
{
public:
    double toBase(double a_dValue, bool) const override { return a_dValue; }
    double fromBase(double a_dValue, bool) const override { return a_dValue; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x20; }
};

class CUnitWatt : public CUnit
{
public:
    double toBase(double a_dValue, bool) const override { return a_dValue; }
    double fromBase(double a_dValue, bool) const override { return a_dValue; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x30; }
};

class CUnitRpm : public CUnit
{
public:
    double toBase(double a_dValue, bool) const override { return a_dValue; }
    double fromBase(double a_dValue, bool) const override { return a_dValue; }
    QString getName() const override;
    QString getSymbol() const override;
    unsigned getId() const override { return 0x40; }
};

} // namespace NUnits
} // namespace NRYX
