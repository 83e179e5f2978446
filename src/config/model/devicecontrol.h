#pragma once

#include "common/base/types.h"
#include "config/model/counterconfig.h"

#include <QString>

#include <functional>

namespace NScreenSaver {
class CScreenSaver;
}

namespace NConfig {

class CDeviceInfo;

// Results of adding a device; the device manager returns them, the settings service words them for the user.
enum EAddResult : int {
    eAdded = 0,
    eInvalidClass = 1,
    eInvalidType = 2,
    eInvalidNodeId = 3,
    eNoMoreObdUnits = 5,
    eNoObdIndex = 6,
    eUnknownType = 7,
    eRegisterFailed = 8,
    eCreationFailed = 9,
    eWrongBus = 10,
    eUnknownBus = 11
};

// Recording mode of a device, set by the settings service.
enum ERecordingMode : int {
    eRecording_Off = 0,
    eRecording_DoNotRecord = 1,
    eRecording_Record = 2
};

// Recording state of a node as the device manager collects it.
enum ELoggingState : int {
    eLogging_Off = 0,
    eLogging_Recording = 1,
    eLogging_Failed = 2
};

// What the settings service asks of the device manager, the CANopen interface, the digital outputs and the NOx
// task. Those services sit above the settings model, so main installs an implementation with
// CSystemConfiguration::setDeviceControl; until one is installed the settings service only keeps the values.
// The start-up and device calls answer as a panel without devices unless an implementation overrides them.
class IDeviceControl
{
public:
    virtual ~IDeviceControl() = default;

    // Device manager: an ERecordingMode.
    virtual void setLogging(TUint8 a_u8NodeId, int a_iMode) = 0;
    // Device manager: an ELoggingState.
    virtual void setLoggingState(TUint8 a_u8NodeId, int a_iState) = 0;
    // Device manager's COB registry: false when the id is already taken.
    virtual bool registerCOB(TUint16 a_u16Id) = 0;
    virtual void unregisterCOB(TUint16 a_u16Id) = 0;

    // CANopen interface: each resets the stack and returns its result code.
    virtual int setNodeId(TUint8 a_u8NodeId) = 0;
    virtual int setBaudrate(int a_iIndex) = 0;
    // The bit-rate index the interface runs with (2 to 5).
    virtual int getBaudrate() = 0;
    // Device manager: a change of the devices or of the bus (add or remove a CANopen device, node id, bit rate).
    // The other devices release their PDOs off the GUI thread, then a_oChange runs in the GUI thread, then
    // a_oDone; false, and neither runs, while another change runs. Without devices both run at once.
    virtual bool changeDevices(std::function<void()> a_oChange, std::function<void()> a_oDone)
    {
        if (a_oChange)
            a_oChange();
        if (a_oDone)
            a_oDone();
        return true;
    }

    // CANopen interface: starts the stack on the panel's node id; 0 or the stack's error code.
    virtual int initStack(TUint8 a_u8NodeId) { return 0; }
    // Digital outputs: sets them up and passes the GPO flag.
    virtual void initOutputs(bool a_bEnabled) {}

    // Device manager: adds a configured device (an internal one gets its node id here).
    virtual EAddResult addInternalDevice(CDeviceInfo& a_roDevice) { return eUnknownType; }
    virtual EAddResult addCANopenDevice(const CDeviceInfo& a_roDevice, int a_iLoggingMode) { return eUnknownType; }
    // Device manager: true when the device was known and is gone.
    virtual bool removeCANopenDevice(TUint8 a_u8NodeId) { return false; }
    virtual bool removeOtherDevice(const CDeviceInfo& a_roDevice) { return false; }
    // Device manager: false for a device it never took (not added, or its add failed at start-up).
    virtual bool holdsDevice(const CDeviceInfo& a_roDevice) { return false; }

    // The device object of a CANopen node (ids outside 1..127 have none); nodes without one ignore these.
    virtual void setFahrenheit(TUint16 a_u16NodeId, bool a_bFahrenheit) {}
    virtual void setOptions(TUint16 a_u16NodeId, const QString& a_oOptions) {}
    // False only for a device whose receive PDOs could not be set up without conflict.
    virtual bool isPdoMappingOk(TUint16 a_u16NodeId) { return true; }

    // NOx task: prepares the monitor once; whether an engine (0 or 1) is running.
    virtual void initNOx() {}
    virtual bool isNOxEngineActive(int a_iEngine) { return false; }

    // Operating counters: takes the counter block and starts or stops counting.
    virtual void initCounters(const NCounter::THourCounterConfig& a_roSetup) {}
};

// What the settings service asks of access control, which sits above it; installed by main with
// CSystemConfiguration::setAccessService.
class IAccessService
{
public:
    virtual ~IAccessService() = default;

    // Applies the stored switch to the access level; later changes made there come back to the settings service.
    virtual void setAccessControl(bool a_bActive) = 0;
    // True when the PINs on this panel differ from the delivered ones.
    virtual bool hasCustomPins() = 0;
    // Starting the screen saver logs the user out.
    virtual void logOutOnActivation(NScreenSaver::CScreenSaver* a_poSaver) = 0;
};

} // namespace NConfig
