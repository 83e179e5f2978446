#pragma once

#include "simryxcontroller.h"

namespace NSimCanOpen {

// A third-generation ignition controller: one bank of 12 named outputs, identity in 0x1018 and 0x2FFF, the
// output layout in 0x2202 / 0x2200 / 0x2280+i / 0x222F, live values in 0x2700, 0x2800 and the per-output
// arrays, which its 14 transmit PDOs carry once the panel has configured them, and a message-log ring and
// status messages readable over SDO; settings, commands, readings and the demo's script as every controller
// has them.
class CSimRyx3 : public CSimRyxController
{
public:
    static constexpr int m_iOUTPUTS = 12;
    static constexpr TUint m_u32VENDOR_ID = 0x000004C1;

    // a_u16DeviceId: bits 8-23 of 0x2FFF sub 1 (7 RYX3, 10 RYX3+).
    CSimRyx3(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint16 a_u16DeviceId = 7);

    // The one bank's outputs by number from 0.
    using CSimRyxController::setOutputRaw;
    void setOutputRaw(int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration, TUint8 a_u8Energy, qint16 a_i16Angle,
                      TUint8 a_u8Voltage)
    {
        setOutputRaw(0, a_iOutput, a_u8Status, a_u8Duration, a_u8Energy, a_i16Angle, a_u8Voltage);
    }
    using CSimRyxController::setMisfire;
    void setMisfire(int a_iOutput, bool a_bMisfire) { setMisfire(0, a_iOutput, a_bMisfire); }
};

} // namespace NSimCanOpen
