#pragma once

#include "common/base/types.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace NCommunication {
namespace NCANopen {

// Texts of CiA 404 sensor types (0x6110) and analog types (0x6310), CiA 303-2 unit prefixes by decimal exponent
// and unit symbols, and the analog types a module offers by its name (0x1008).
extern const QMap<TUint16, QString> g_oCia404SensorTypes;
extern const QMap<TUint16, QString> g_oCia404AnalogTypes;
extern const QMap<int, QString> g_oCia303UnitPrefixes;
extern const QMap<TUint8, QString> g_oCia303Units;
extern const QMap<QString, QVector<TUint16>> g_oAnalogOutputTypesByDevice;
extern const QMap<QString, QVector<TUint16>> g_oAnalogInputTypesByDevice;

QVector<TUint16> analogOutputTypesOf(const QString& a_oDeviceName);
QVector<TUint16> analogInputTypesOf(const QString& a_oDeviceName);

} // namespace NCANopen
} // namespace NCommunication
