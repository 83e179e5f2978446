#pragma once

#include "commoncandevice.h"

namespace NCommunication {
namespace NCANopen {

// CiA 401 / 404 I/O profile handlers; attached with class 7 and their type, idle until the profiles land.
class CProfile401 : public CIdleCanDevice
{
public:
    CProfile401(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_Profile, NConfig::eDeviceType_CiA401) {}
};

class CzTarn : public CIdleCanDevice
{
public:
    CzTarn(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_Profile, NConfig::eDeviceType_ZTarn) {}
};

class CProfile404 : public CIdleCanDevice
{
public:
    CProfile404(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
        : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_Profile, NConfig::eDeviceType_CiA404) {}
};

} // namespace NCANopen
} // namespace NCommunication
