#pragma once

#include "commoncandevice.h"

namespace NCommunication {
namespace NCANopen {

// The 20-channel temperature scanner; attached with class 5 and type 16. It takes part in the bring-up only.
class CAxtc20Varnotek : public CIdleCanDevice
{
public:
    CAxtc20Varnotek(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_TemperatureModule,
                         NConfig::eDeviceType_Varnotek20) {}
};

} // namespace NCANopen
} // namespace NCommunication
