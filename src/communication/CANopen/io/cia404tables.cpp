/*
 * Lookup tables that turn numeric codes of an I/O module into display texts, and two functions
 * that tell which analog types a module offers by its name. The four code tables stand alone: the
 * caller looks up sensor type, analog type, unit prefix and unit symbol separately and joins them
 * itself. The two per-device tables hold codes of the analog type table, not texts, so a choice
 * list takes a second lookup. All maps are filled during static initialization, so static objects
 * in other source files must not read them while they are being constructed themselves.
 */
#include "cia404tables.h"

namespace NCommunication {
namespace NCANopen {

// The codes have gaps, for example between 0x0A and 0x1E, and QMap::value() gives an empty string
// there. Rows with a plus-minus sign go through fromUtf8, which needs the compiler to encode
// narrow literals as UTF-8.
const QMap<TUint16, QString> g_oCia404SensorTypes = {
    {0x00, QStringLiteral("Unknown")},
    {0x01, QStringLiteral("Type J")},
    {0x02, QStringLiteral("Type K")},
    {0x03, QStringLiteral("Type L")},
    {0x04, QStringLiteral("Type N")},
    {0x05, QStringLiteral("Type R")},
    {0x06, QStringLiteral("Type S")},
    {0x07, QStringLiteral("Type T")},
    {0x08, QStringLiteral("Type U")},
    {0x09, QStringLiteral("Type E")},
    {0x0A, QStringLiteral("Type B")},
    {0x1E, QStringLiteral("PT100")},
    {0x1F, QStringLiteral("PT200")},
    {0x20, QStringLiteral("PT500")},
    {0x21, QStringLiteral("PT1000")},
    {0x22, QStringLiteral("PT5000")},
    {0x23, QStringLiteral("IR-Sensor")},
    {0x28, QStringLiteral("Voltage")},
    {0x29, QString::fromUtf8("\u00B110 V")},
    {0x2A, QStringLiteral("0-10 V")},
    {0x2B, QString::fromUtf8("\u00B11 V")},
    {0x2C, QStringLiteral("0-1 V")},
    {0x2D, QString::fromUtf8("\u00B1100 mV")},
    {0x2E, QStringLiteral("0-100 mV")},
    {0x32, QStringLiteral("Current")},
    {0x33, QStringLiteral("0-20 mA")},
    {0x34, QStringLiteral("4-20 mA")},
    {0x3C, QStringLiteral("Frequency")},
    {0x46, QStringLiteral("Strain gauge")},
    {0x47, QStringLiteral("Strain gauge full bridge")},
    {0x48, QStringLiteral("Strain gauge half bridge")},
    {0x49, QStringLiteral("Strain gauge quarter bridge")},
    {0x50, QStringLiteral("LVDT")},
    {0x5A, QStringLiteral("Pressure transducer")},
    {0x64, QStringLiteral("Temperature transducer")},
    {0x6E, QStringLiteral("Force transducer")},
    {0x78, QStringLiteral("Potentiometer")},
    {0x8C, QStringLiteral("NTC")},
};

// A separate number space from the sensor types: 0x0A is "Voltage" here but "Type B" there, and
// 0x28 is "PWM" here but "Voltage" there. A code looked up in the wrong map can therefore give a
// plausible wrong text.
const QMap<TUint16, QString> g_oCia404AnalogTypes = {
    {0x00, QStringLiteral("Reserved")}, {0x0A, QStringLiteral("Voltage")},
    {0x0B, QString::fromUtf8("\u00B110 V")}, {0x14, QStringLiteral("Current")},
    {0x15, QStringLiteral("4-20 mA")},  {0x16, QString::fromUtf8("\u00B120 mA")},
    {0x1E, QStringLiteral("Frequency")}, {0x28, QStringLiteral("PWM")},
};

// Keyed by the signed power of ten. Exponent 0 has no row, so its lookup yields an empty prefix,
// which is the right text for a plain unit. Example: exponent 3 with unit 0x26 joins to "kV".
const QMap<int, QString> g_oCia303UnitPrefixes = {
    {-18, QStringLiteral("a")}, {-15, QStringLiteral("f")}, {-12, QStringLiteral("p")},
    {-9, QStringLiteral("n")},  {-6, QString::fromUtf8("\u03BC")}, {-3, QStringLiteral("m")},
    {-2, QStringLiteral("c")},  {-1, QStringLiteral("d")},  {1, QStringLiteral("da")},
    {2, QStringLiteral("h")},   {3, QStringLiteral("k")},   {6, QStringLiteral("M")},
    {9, QStringLiteral("G")},   {12, QStringLiteral("T")},  {15, QStringLiteral("P")},
    {18, QStringLiteral("E")},
};

// Symbols are not unique: 0x45 and 0x4A both read "a", so a code cannot be recovered from its
// text. Keep the code itself wherever it has to be written back.
const QMap<TUint8, QString> g_oCia303Units = {
    {0x01, QStringLiteral("m")},
    {0x02, QStringLiteral("kg")},
    {0x03, QStringLiteral("s")},
    {0x04, QStringLiteral("A")},
    {0x05, QStringLiteral("K")},
    {0x06, QStringLiteral("mol")},
    {0x07, QStringLiteral("cd")},
    {0x10, QStringLiteral("rad")},
    {0x11, QStringLiteral("sr")},
    {0x20, QStringLiteral("Hz")},
    {0x21, QStringLiteral("N")},
    {0x22, QStringLiteral("Pa")},
    {0x23, QStringLiteral("J")},
    {0x24, QStringLiteral("W")},
    {0x25, QStringLiteral("C")},
    {0x26, QStringLiteral("V")},
    {0x27, QStringLiteral("F")},
    {0x28, QString::fromUtf8("\u03A9")},
    {0x29, QStringLiteral("S")},
    {0x2A, QStringLiteral("Wb")},
    {0x2B, QStringLiteral("T")},
    {0x2C, QStringLiteral("H")},
    {0x2D, QString::fromUtf8("\u00B0C")},
    {0x2E, QStringLiteral("lm")},
    {0x2F, QStringLiteral("lx")},
    {0x30, QStringLiteral("Bq")},
    {0x31, QStringLiteral("Gy")},
    {0x32, QStringLiteral("Sv")},
    {0x33, QStringLiteral("kat")},
    {0x40, QString::fromUtf8("\u210A")},
    {0x41, QString::fromUtf8("\u00B0")},
    {0x42, QStringLiteral("'")},
    {0x43, QStringLiteral("\"")},
    {0x44, QStringLiteral("l")},
    {0x45, QStringLiteral("a")},
    {0x46, QStringLiteral("ha")},
    {0x47, QStringLiteral("min")},
    {0x48, QStringLiteral("h")},
    {0x49, QStringLiteral("d")},
    {0x4A, QStringLiteral("a")},
    {0x4B, QStringLiteral("g")},
    {0x4C, QStringLiteral("t")},
    {0x4E, QStringLiteral("bar")},
    {0x4F, QStringLiteral("P")},
    {0x50, QStringLiteral("St")},
    {0x51, QStringLiteral("eV")},
    {0x52, QStringLiteral("u")},
    {0x53, QStringLiteral("AU")},
    {0x54, QStringLiteral("pc")},
    {0x55, QString::fromUtf8("m/s\u00B2")},
    {0x56, QStringLiteral("Nm")},
    {0x57, QString::fromUtf8("s\u00B2")},
    {0x58, QString::fromUtf8("m\u00B2")},
    {0x59, QString::fromUtf8("m\u00B3")},
    {0x5A, QString::fromUtf8("Pa\u22C5s")},
    {0x5B, QString::fromUtf8("J/(kg\u22C5K)")},
    {0x5C, QString::fromUtf8("W/(m\u22C5K)")},
    {0x5D, QString::fromUtf8("J/(mol\u22C5K)")},
    {0x5E, QString::fromUtf8("W/(m\u22C5sr)")},
    {0x5F, QString::fromUtf8("kat/m\u00B3")},
    {0xA1, QStringLiteral("at")},
    {0xA2, QString::fromUtf8("mmH\u2082O")},
    {0xA3, QStringLiteral("mHG")},
    {0xA4, QStringLiteral("atm")},
    {0xAB, QStringLiteral("PSI")},
    {0xAC, QString::fromUtf8("\u00B0F")},
};

// The key must equal the module's name exactly, including case. This row narrows the choice to
// 0x0B and 0x15, plus-minus 10 V and 4-20 mA.
const QMap<QString, QVector<TUint16>> g_oAnalogOutputTypesByDevice = {
    {QStringLiteral("kVIO.4.ao-TRAX"), {0x0B, 0x15}},
};

// An empty list means that no type is offered for selection.
const QMap<QString, QVector<TUint16>> g_oAnalogInputTypesByDevice = {
    {QStringLiteral("kVIO.6.ai-TRAX"), {}},
};

// A name without a row gets the full default list, so an unknown module is not restricted.
QVector<TUint16> analogOutputTypesOf(const QString& a_oDeviceName)
{
    // Each code of g_oCia404AnalogTypes except 0x00, "Reserved". A type added to that map must be
    // added here too before unlisted modules offer it.
    static const QVector<TUint16> s_aDefault = {0x0A, 0x0B, 0x14, 0x15, 0x16, 0x1E, 0x28};
    return g_oAnalogOutputTypesByDevice.value(a_oDeviceName, s_aDefault);
}

QVector<TUint16> analogInputTypesOf(const QString& a_oDeviceName)
{
    // Unlike the outputs there is no default list: an unknown name gives an empty vector, the same
    // answer as a listed module without selectable types.
    return g_oAnalogInputTypesByDevice.value(a_oDeviceName);
}

} // namespace NCANopen
} // namespace NCommunication
