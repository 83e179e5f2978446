#pragma once

#include "common/types.h"

namespace NConfig {

// What the settings service asks of the device manager and the CANopen interface. Those services sit above the
// settings model, so they register an implementation with CSystemConfiguration::setDeviceControl; until one is
// registered the settings service only keeps the values.
class IDeviceControl
{
public:
    virtual ~IDeviceControl() = default;

    // Device manager: recording mode 0 off, 1 do not record, 2 record.
    virtual void setLogging(TUint8 a_u8NodeId, int a_iMode) = 0;
    // Device manager: logging state 0 off, 1 recording, 2 failed.
    virtual void setLoggingState(TUint8 a_u8NodeId, int a_iState) = 0;
    // Device manager's COB registry: false when the id is already taken.
    virtual bool registerCOB(TUint16 a_u16Id) = 0;
    virtual void unregisterCOB(TUint16 a_u16Id) = 0;

    // CANopen interface: each resets the stack and returns its result code.
    virtual int setNodeId(TUint8 a_u8NodeId) = 0;
    virtual int setBaudrate(int a_iIndex) = 0;
    // The bit-rate index the interface runs with (2 to 5).
    virtual int getBaudrate() = 0;
};

} // namespace NConfig
