/*
 * Sets up the object dictionary of a simulated ignition controller so that one class can pose as
 * three device families. Small lookup functions turn the generation into PDO, bank and output
 * counts, which size the base class; the constructor then writes identity, output layout and
 * timing limits on top. Later output values arrive through setOutputRaw, which either passes them
 * to the base or, for the 100 series, stores them in that series' own objects.
 */
#include "simryxgeneration.h"

namespace NSimCanOpen {

namespace {
// The 100 series leaves 0x1807 and 0x180A unused, so its last transmit PDO is 0x180B.
int transmitPdosOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    // The count covers the numbers from 0x1800 up, gaps included: 0x1800 to 0x180B makes 12 for
    // the 100 series.
    switch (a_eGeneration) {
    case CSimRyxGeneration::eGeneration4: return 17;
    case CSimRyxGeneration::eGeneration5: return 23;
    default: return 12;
    }
}

int perBankOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    return a_eGeneration == CSimRyxGeneration::eGeneration5 ? 12 : 8;
}

int banksOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    return a_eGeneration == CSimRyxGeneration::eGeneration100 ? 1 : 2;
}

TUint16 defaultDeviceId(CSimRyxGeneration::EGeneration a_eGeneration)
{
    switch (a_eGeneration) {
    case CSimRyxGeneration::eGeneration4: return 5;
    case CSimRyxGeneration::eGeneration5: return 9;
    default: return 13;
    }
}
} // namespace

// The lookups take the generation as an argument because they run before m_eGeneration is set.
// Zero outputs for bank B is what makes banks() return 1.
CSimRyxGeneration::CSimRyxGeneration(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId,
                                     EGeneration a_eGeneration, TUint16 a_u16DeviceId)
    : CSimRyxController(a_roDriver, a_u8NodeId, transmitPdosOf(a_eGeneration), perBankOf(a_eGeneration),
                        banksOf(a_eGeneration) == 2 ? perBankOf(a_eGeneration) : 0),
      m_eGeneration(a_eGeneration)
{
    setStatusWords32(a_eGeneration == eGeneration100);
    const TUint16 u16DeviceId = a_u16DeviceId != 0 ? a_u16DeviceId : defaultDeviceId(a_eGeneration);
    const int iBanks = banks();
    const int iPerBank = outputsPerBank();
    const int iOutputs = iBanks * iPerBank;

    setU32(0x1018, 1, m_u32VENDOR_ID, false);
    setU32(0x1018, 2, 0x00000400u + u16DeviceId, false);
    // The device id sits in bits 8 to 23: id 9 gives 0x01000901 here and 0x00000409 in 0x1018 sub
    // 2.
    setU32(0x2FFF, 1, 1u << 24 | TUint(u16DeviceId) << 8 | 1, false);
    setU32(0x2FFF, 2, TUint(iBanks == 2 ? 2 : 1) << 13, false);
    setObject(0x2FFF, 3, le64(0x0004000100020000ull), false);
    setObject(0x2FFF, 4, le64(0x0001000000000000ull), false);
    setObject(0x2FFF, 5, le64(0x0002000000000000ull), false);
    setObject(0x2FFF, 6, text("CB-2210", 29), false);
    setObject(0x2FFF, 7, text(qPrintable(QStringLiteral("RX%1-2026-0107").arg(u16DeviceId)), 29), false);
    setObject(0x2FFF, 8, text("ARR-8810", 29), false);
    setObject(0x2FFF, 9, text("OB-5120", 29), false);
    setObject(0x2FFF, 10, le64(0x0002000200000000ull), false);
    setObject(0x2200, 4, text("Coil Q16", 40), false);
    setU32(0x2200, 32, 3, false);

    // Layout: named outputs, alternating between the banks, evenly spread over 720 degrees.
    setU8(0x2202, 1, TUint8(iPerBank), false);
    setU8(0x2202, 2, TUint8(iBanks == 2 ? iPerBank : 0), false);
    setU8(0x2200, 23, TUint8(iOutputs), false);
    setU8(0x2200, 21, 1, false);
    // Angles count in 1/50 degree: 24 outputs give a step of 1500 (30 degrees), 16 give 2250, 8
    // give 4500, without remainder. The largest angle, 23 * 1500 = 34500, needs the unsigned
    // 16-bit range.
    const int iStepRaw = 720 * 50 / iOutputs;
    for (int i = 0; i < iOutputs; ++i) {
        const TUint16 u16Entry = TUint16(0x2280 + i);
        // With two banks, i = 5 becomes bank 1, position 2, named Z6.
        setU8(u16Entry, 1, TUint8(i % iBanks), false);
        setU8(u16Entry, 2, TUint8(i / iBanks), false);
        setU16(u16Entry, 3, TUint16(i * iStepRaw), false);
        setU16(u16Entry, 5, TUint16(i), false);
        setObject(0x222F, TUint8(i + 1), text(qPrintable(QStringLiteral("Z%1").arg(i + 1)), 5), false);
    }
    setScheduleTimingLimits();

    initLiveValues(6);
    // The demo's misfire: the third output of bank B (bank A on the 100 series).
    setScriptedMisfire(iBanks - 1, 2);
}

void CSimRyxGeneration::setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration,
                                     TUint8 a_u8Energy, qint16 a_i16Angle, TUint8 a_u8Voltage)
{
    if (m_eGeneration != eGeneration100) {
        CSimRyxController::setOutputRaw(a_iBank, a_iOutput, a_u8Status, a_u8Duration, a_u8Energy, a_i16Angle,
                                        a_u8Voltage);
        return;
    }
    // One bank, firing angles in 0x2730, no secondary voltages.
    if (a_iBank != 0 || a_iOutput < 0 || a_iOutput >= outputsPerBank())
        return;
    // Outputs count from 0 but subs from 1, so output 2 goes to sub 3. The voltage argument is
    // dropped.
    const TUint8 u8Sub = TUint8(a_iOutput + 1);
    setU8(0x2710, u8Sub, a_u8Status, false);
    setU8(0x2724, u8Sub, a_u8Duration, false);
    setU8(0x2728, u8Sub, a_u8Energy, false);
    setU16(0x2730, u8Sub, TUint16(a_i16Angle), false);
}

} // namespace NSimCanOpen
