#pragma once

#include "common/base/types.h"

namespace NCommunication {
namespace NCANopen {

// What the CANopen devices report upwards: the COB-ID registry and the recording state. The device manager is
// the one implementation; it installs itself when it is created.
class ICanDeviceRegistry
{
public:
    virtual ~ICanDeviceRegistry() = default;
    // False when the COB-ID is already registered.
    virtual bool registerCOB(TUint16 a_u16CobId) = 0;
    virtual void unregisterCOB(TUint16 a_u16CobId) = 0;
    // Recording state of a node: 0 off, 1 recording, 2 failed.
    virtual void setLoggingState(TUint8 a_u8NodeId, int a_iState) = 0;

    static ICanDeviceRegistry* instance() { return m_poInstance; }
    static void setInstance(ICanDeviceRegistry* a_poRegistry) { m_poInstance = a_poRegistry; }

private:
    static inline ICanDeviceRegistry* m_poInstance = nullptr;
};

} // namespace NCANopen
} // namespace NCommunication
