/*
 * Formats values for display and supplies the translated names and symbols of the concrete units.
 * format() in the base class joins a number with whatever getSymbol() of the actual class returns,
 * so a new unit gets its formatting by supplying a symbol. Conversion is separate: the value
 * passed in must already be in this unit.
 */
#include "unit.h"

#include <QCoreApplication>
#include <QLocale>

namespace NRYX {
namespace NUnits {

QString CUnit::format(double a_dValue, bool, int a_iFieldWidth, char a_cNumberFormat, int a_iPrecision,
                      QChar a_oFillChar) const
{
    QLocale oLocale;
    oLocale.setNumberOptions(oLocale.numberOptions() | QLocale::OmitGroupSeparator);
    const QString oNumber = oLocale.toString(a_dValue, a_cNumberFormat, a_iPrecision);
    // The field width pads the number alone: 21.5 with width 6, format 'f', precision 1 and a
    // blank as fill gets two leading blanks before the symbol is added.
    return QStringLiteral("%1 %2").arg(oNumber, a_iFieldWidth, a_oFillChar).arg(getSymbol());
}

// The first argument is the lookup context for translations; if it is changed, existing
// translations no longer match and the source text appears.
QString CUnitKelvin::getName() const { return QCoreApplication::translate("NUnits::CUnitKelvin", "Kelvin"); }
QString CUnitKelvin::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitKelvin", "K"); }

QString CUnitCelsius::getName() const { return QCoreApplication::translate("NUnits::CUnitCelsius", "Celsius"); }
QString CUnitCelsius::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitCelsius", "°C"); }

QString CUnitFahrenheit::getName() const
{
    return QCoreApplication::translate("NUnits::CUnitFahrenheit", "Fahrenheit");
}
QString CUnitFahrenheit::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitFahrenheit", "°F"); }

QString CUnitVolt::getName() const { return QCoreApplication::translate("NUnits::CUnitVolt", "Volt"); }
QString CUnitVolt::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitVolt", "V"); }

QString CUnitWatt::getName() const { return QCoreApplication::translate("NUnits::CUnitWatt", "Watt"); }
QString CUnitWatt::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitWatt", "W"); }

QString CUnitRpm::getName() const
{
    return QCoreApplication::translate("NUnits::CUnitRpm", "Revolutions per minute");
}
QString CUnitRpm::getSymbol() const { return QCoreApplication::translate("NUnits::CUnitRpm", "rpm"); }

} // namespace NUnits
} // namespace NRYX
