/*
 * Generates the seven RYX ignition controller classes from one macro, so they differ in nothing
 * but their name and the device type they hand to CIdleCanDevice. The creator supplies the node id
 * and OBD index, which pass straight through to the base class; the classes add no state and
 * override nothing.
 */
#pragma once

#include "commoncandevice.h"

namespace NCommunication {
namespace NCANopen {

// Ignition controller handlers, one per model; attached with class 3 and their type. They take part in the
// bring-up only.
#define QUILLORIN_RYX_HANDLER(Name, Type)                                                                        \
    class Name : public CIdleCanDevice                                                                          \
    {                                                                                                           \
    public:                                                                                                     \
        Name(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)                                                          \
            : CIdleCanDevice(a_u8NodeId, a_u16ObdIndex, NConfig::eDeviceClass_IgnitionController, Type) {}      \
    };

// A new model needs one line here and its own eDeviceType value. The macro body brings the closing
// semicolon, hence none on these lines.
QUILLORIN_RYX_HANDLER(CRyx4Handler, NConfig::eDeviceType_RYX4)
QUILLORIN_RYX_HANDLER(CRyx4PlusHandler, NConfig::eDeviceType_RYX4Plus)
QUILLORIN_RYX_HANDLER(CRyx5Handler, NConfig::eDeviceType_RYX5)
QUILLORIN_RYX_HANDLER(CRyx5PlusHandler, NConfig::eDeviceType_RYX5Plus)
QUILLORIN_RYX_HANDLER(CRyx5SeHandler, NConfig::eDeviceType_RYX5SE)
QUILLORIN_RYX_HANDLER(CRyx6Handler, NConfig::eDeviceType_RYX6)
QUILLORIN_RYX_HANDLER(CRyx100Handler, NConfig::eDeviceType_RYX100)

#undef QUILLORIN_RYX_HANDLER

} // namespace NCANopen
} // namespace NCommunication
