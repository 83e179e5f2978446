#pragma once

#include "communication/CANopen/ryx/iryxcommunicationhandler.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace NRYX {

// The controller reads of the pages, each a synchronous SDO transfer of the calling thread: the pages call them in
// the worker of their device requests, never in the GUI thread. A null handler (the device has gone) fails like a
// controller that does not answer.
namespace NReads {

using NCommunication::NCANopen::IRyxCommunicationHandler;

// One byte per display position and bank: bits 0-3 misfires recorded (primary open/short, secondary open/short).
bool misfireHistory(IRyxCommunicationHandler* a_poHandler, QVector<TUint8>& a_raHistoryA,
                    QVector<TUint8>& a_raHistoryB);
bool resetMisfireCounters(IRyxCommunicationHandler* a_poHandler);
// Speed limits of the active schedule: sub 8 in the low half, sub 9 in the high half.
bool speedLimits(IRyxCommunicationHandler* a_poHandler, TUint& a_ruLimits);
// Schedule 0 A, 1 B.
bool scheduleName(IRyxCommunicationHandler* a_poHandler, int a_iSchedule, QString& a_roName);
// Both names as the pages show them: "---" for one that cannot be read.
QPair<QString, QString> scheduleNames(IRyxCommunicationHandler* a_poHandler);
bool pickupState(IRyxCommunicationHandler* a_poHandler, TUint& a_ruState);
bool diagnosisValues(IRyxCommunicationHandler* a_poHandler, NCommunication::NCANopen::TDiagnosisValues& a_roValues);
bool operatingHours(IRyxCommunicationHandler* a_poHandler, NCommunication::NCANopen::TOperatingHours& a_roHours);
// Inputs of the timing sources: potentiometer in percent, analog current in mA, analog voltage in V.
bool potentiometerInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value);
bool analogCurrentInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value);
bool analogVoltageInput(IRyxCommunicationHandler* a_poHandler, TFloat32& a_rf32Value);

} // namespace NReads
} // namespace NRYX
