#pragma once

#include "commoncandevice.h"

namespace NCommunication {
namespace NCANopen {

// Knock controller handlers; attached with class 4 and their type. They take part in the bring-up only.
class CBrisol16 : public CIdleCanDevice
{
public:
    CBrisol16(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_DetonationController,
                         NConfig::eDeviceType_Brisol16) {}
};

class CBrisol20 : public CIdleCanDevice
{
public:
    CBrisol20(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_DetonationController,
                         NConfig::eDeviceType_Brisol2_20) {}
};

class CBrisolKDX : public CIdleCanDevice
{
public:
    CBrisolKDX(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_DetonationController,
                         NConfig::eDeviceType_KDX) {}
};

} // namespace NCANopen
} // namespace NCommunication
