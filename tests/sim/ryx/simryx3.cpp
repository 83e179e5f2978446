/*
 * Sets up an ignition controller with a single bank of 12 outputs on top of the common controller,
 * which supplies its live values, commands and script. The constructor only fills the dictionary:
 * first the identity, then the output layout, and last the live values and the choice of the
 * scripted misfire.
 */
#include "simryx3.h"

namespace NSimCanOpen {

namespace {
constexpr int g_iPDOS = 14;
} // namespace

CSimRyx3::CSimRyx3(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint16 a_u16DeviceId)
    : CSimRyxController(a_roDriver, a_u8NodeId, g_iPDOS, m_iOUTPUTS, 0)
{
    setU32(0x1018, 1, m_u32VENDOR_ID, false);
    setU32(0x1018, 2, 0x00000300, false);
    // Device id 7 gives 0x01000701.
    setU32(0x2FFF, 1, 1u << 24 | TUint(a_u16DeviceId) << 8 | 1, false);
    setU32(0x2FFF, 2, 1u << 13, false); // one bank
    setObject(0x2FFF, 3, le64(0x0003000200010004ull), false);
    setObject(0x2FFF, 4, le64(0x0001000000000000ull), false);
    setObject(0x2FFF, 5, le64(0x0001000200000000ull), false);
    setObject(0x2FFF, 6, text("CB-0815", 29), false);
    setObject(0x2FFF, 7, text("R3-2026-0042", 29), false);
    setObject(0x2FFF, 8, text("ARR-7712", 29), false);
    setObject(0x2FFF, 9, text("OB-4711", 29), false);
    setObject(0x2FFF, 10, le64(0x0002000100000000ull), false);
    setObject(0x2200, 4, text("Coil Q12", 40), false);
    setU32(0x2200, 32, 3, false);

    // Layout: 12 named outputs, firing every 60 degrees.
    setU8(0x2202, 1, m_iOUTPUTS, false);
    setU8(0x2200, 23, m_iOUTPUTS, false);
    setU8(0x2200, 21, 1, false);
    for (int i = 0; i < m_iOUTPUTS; ++i) {
        const TUint16 u16Entry = TUint16(0x2280 + i);
        setU8(u16Entry, 1, 0, false);
        setU8(u16Entry, 2, TUint8(i), false);
        // At 0.02 degrees per bit 3000 is 60 degrees. The last output gets 33000, or 660 degrees,
        // which fits only an unsigned 16-bit value.
        setU16(u16Entry, 3, TUint16(i * 3000), false);
        setU16(u16Entry, 5, TUint16(i), false);
        setObject(0x222F, TUint8(i + 1), text(qPrintable(QStringLiteral("Z%1").arg(i + 1)), 5), false);
    }
    setScheduleTimingLimits();

    // Five words of status message bits, 0x2F91 sub 1 to 5.
    initLiveValues(5);
    // The demo's misfire: output 6.
    setScriptedMisfire(0, 5);
}

} // namespace NSimCanOpen
