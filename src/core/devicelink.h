#pragma once

#include "common/base/types.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QJsonObject;
class QObject;

namespace NCommunication {
class IDevice;
}
namespace NConfig {
class CDeviceInfo;
}

namespace NCore {

// The shell's window onto the device manager: overall states, the device of a node, the momentary device and
// the manager's signals. Keeps the pages free of the communication layer's headers.
namespace NDeviceLink {

// Creates the CANopen interface and the device manager singletons (in that order) and installs, as main's
// composition root, the NOx task into the manager and the devices' and the shell's side into the settings service.
void createServices();

// Connects the manager's evDeviceState(int) and evLoggingState(int) to the given calls; they end with a_poContext.
void connectStates(QObject* a_poContext, const std::function<void(int)>& a_oDeviceState,
                   const std::function<void(int)>& a_oLoggingState);
// Connects the manager's evDevicelUp(TUint8) and evDeviceDown(TUint8) likewise.
void connectUpDown(QObject* a_poContext, const std::function<void(TUint8)>& a_oUp,
                   const std::function<void(TUint8)>& a_oDown);

// -1 no devices, 0 all lost, 1 some lost, 2 none lost.
int deviceState();
// 0 none, 1 recording, 2 a recording failed.
int loggingState();

// The registered CANopen device of a node, or null.
NCommunication::IDevice* device(TUint16 a_u16NodeId);
// The device has passed its identity verification (bring-up step above 3).
bool isBroughtUp(const NCommunication::IDevice* a_poDevice);

// Selects the device whose pages are shown; false when the manager refused it (none is selected then).
bool setMomentary(NCommunication::IDevice* a_poDevice);
// The CANopen node id of the momentary device; 0 without one.
TUint8 momentaryNode();
NCommunication::IDevice* momentary();
// The momentary device's kind (0 CANopen node), class and display name; -1 / null text without one.
int momentaryKind();
int momentaryClass();
QString momentaryName();

// The start of the recording the device of the node is writing now; invalid when there is no such device or it
// does not record.
QDateTime recordingStart(int a_iNodeId);

// Start-up: the panel's node id into the COB registry, adding a configured device (0 or the manager's
// error code) and handing it the temperature scale and its options.
void registerCOB(TUint16 a_u16Id);
int addInternalDevice(NConfig::CDeviceInfo& a_roDevice);
int addCANopenDevice(NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode);
void applySettings(TUint16 a_u16NodeId, bool a_bFahrenheit, const QString& a_oOptions);

// Whether the NOx task would take a "nox_config.json" whose checksum held: its version and the board serial it
// was written on. The configuration-set import asks it before the file replaces the working one.
bool isNoxSettingsOfThisBoard(const QJsonObject& a_oRoot);

} // namespace NDeviceLink
} // namespace NCore
