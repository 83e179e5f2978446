#pragma once

#include "simryxcontroller.h"

#include <QVector>

namespace NSimCanOpen {

// An ignition controller of the fourth or fifth generation (two banks of 8 or 12 named outputs) or of the
// 100 series (one bank of 8, two 32-bit status words, firing angles in 0x2730, no secondary voltages):
// identity in 0x1018 and 0x2FFF, the output layout, live values in 0x2700 / 0x2701 / 0x2800 and the
// per-output arrays of each bank, which its transmit PDOs carry once the panel has configured them; settings,
// commands, readings and the demo's script as every controller has them.
class CSimRyxGeneration : public CSimRyxController
{
public:
    enum EGeneration { eGeneration4, eGeneration5, eGeneration100 };
    static constexpr TUint m_u32VENDOR_ID = 0x000004C1;

    // a_u16DeviceId: bits 8-23 of 0x2FFF sub 1; 0 takes the generation's first model (5 RYX4, 9 RYX5,
    // 13 RYX100).
    CSimRyxGeneration(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, EGeneration a_eGeneration,
                      TUint16 a_u16DeviceId = 0);

    EGeneration generation() const { return m_eGeneration; }
    using CSimRyxController::banks;
    using CSimRyxController::outputsPerBank;

    // The 100 series keeps its firing angles in 0x2730 and has no secondary voltages.
    void setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration, TUint8 a_u8Energy,
                      qint16 a_i16Angle, TUint8 a_u8Voltage) override;

private:
    EGeneration m_eGeneration;
};

} // namespace NSimCanOpen
