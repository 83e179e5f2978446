/*
 * Simulates a knock controller as a CANopen slave that keeps its readings in its object
 * dictionary. The constructor fills in the identity, the start values and the mappings of four
 * transmit PDOs; afterwards the setters change dictionary entries and the getters read them back
 * from there. A changed status is sent at once. With the script on, advance() drives the same
 * setters from the elapsed time and so overwrites intensities, analog output and status set by
 * hand.
 */
#include "simknock.h"

#include <cmath>

namespace NSimCanOpen {

namespace {
constexpr int g_iPDOS = 4;
// Packs a PDO mapping entry as index, subindex and length in bits: 0x2844 sub 1 with 8 bits
// becomes 0x28440108.
constexpr TUint map(TUint a_uIndex, TUint a_uSub, TUint a_uBits)
{
    return a_uIndex << 16 | a_uSub << 8 | a_uBits;
}
// Where each sensor's intensity lives in the controller's dictionary.
TUint16 intensityIndex(int a_iSensor)
{
    return a_iSensor < 8 ? 0x2844 : a_iSensor < 16 ? 0x284C : 0x2854;
}
// Sensors count from 0 but subindexes from 1, so sensor 17 is found at 0x2854 sub 2.
TUint8 intensitySub(int a_iSensor)
{
    return TUint8(a_iSensor % 8 + 1);
}
} // namespace

CSimKnock::CSimKnock(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, EType a_eType)
    : CSimSlave(a_roDriver, a_u8NodeId, g_iPDOS), m_eType(a_eType)
{
    setVendorId(a_eType == eKDX ? m_u32MAKER_VENDOR_ID : m_u32KNOCK_VENDOR_ID);
    setProductCode(a_eType == eKDX ? 0xFFFFFFFFu : 0);
    setTypeObject(23, 10, a_eType == eBRISOL16 ? 31 : a_eType == eBRISOL20 ? 19 : 100, a_u8NodeId);
    for (int i = 0; i < m_iSENSORS; ++i)
        setU8(intensityIndex(i), intensitySub(i), 0, false);
    setU8(0x2858, 0, 0, false);
    setU8(0x2859, 0, 0, false);
    setU16(0x285D, 0, 0, false);
    setU16(0x285B, 0, 0, false);
    setU8(0x2855, 0, 0, false);
    setU8(0x2856, 0, 0, false);
    setLimitsRaw(153, 217); // 60 % and 85 %
    setUsedSensorsRaw(a_eType == eBRISOL16 ? 0xFFFF : 0xFFFFF);

    // A CAN frame holds 64 bits. The third map fills it exactly with 8 + 8 + 16 + 16 + 8 + 8; the
    // fourth needs only 48.
    const TUint aauMaps[g_iPDOS][8] = {
        {map(0x2844, 1, 8), map(0x2844, 2, 8), map(0x2844, 3, 8), map(0x2844, 4, 8), map(0x2844, 5, 8),
         map(0x2844, 6, 8), map(0x2844, 7, 8), map(0x2844, 8, 8)},
        {map(0x284C, 1, 8), map(0x284C, 2, 8), map(0x284C, 3, 8), map(0x284C, 4, 8), map(0x284C, 5, 8),
         map(0x284C, 6, 8), map(0x284C, 7, 8), map(0x284C, 8, 8)},
        {map(0x2858, 0, 8), map(0x2859, 0, 8), map(0x285D, 0, 16), map(0x285B, 0, 16), map(0x283B, 0, 8),
         map(0x2840, 0, 8)},
        {map(0x2854, 1, 8), map(0x2854, 2, 8), map(0x2854, 3, 8), map(0x2854, 4, 8), map(0x2855, 0, 8),
         map(0x2856, 0, 8)}};
    const int aiCounts[g_iPDOS] = {8, 8, 6, 6};
    for (int n = 0; n < g_iPDOS; ++n) {
        const TUint16 u16Comm = TUint16(0x1800 + n);
        setU32(u16Comm, 1, TUint(0x180 + 0x100 * n + a_u8NodeId));
        // Type 255 is event-driven. Sub 3 counts in 100 microseconds, so 1000 is 100 ms, while the
        // event timer in sub 5 counts in milliseconds.
        setU8(u16Comm, 2, 255);
        setU16(u16Comm, 3, n == 2 ? 1000 : 0);
        setU16(u16Comm, 5, 1000);
        setU8(TUint16(0x1A00 + n), 0, TUint8(aiCounts[n]));
        for (int i = 0; i < aiCounts[n]; ++i)
            setU32(TUint16(0x1A00 + n), TUint8(i + 1), aauMaps[n][i]);
    }
}

void CSimKnock::setTypeObject(TUint8 a_u8Firmware, TUint8 a_u8Hardware, TUint8 a_u8Code, TUint8 a_u8Node)
{
    // Lowest byte first: firmware 23, hardware 10, code 31 and node 5 give 0x051F0A17.
    setU32(0x5F95, 0,
           TUint(a_u8Firmware) | TUint(a_u8Hardware) << 8 | TUint(a_u8Code) << 16 | TUint(a_u8Node) << 24, false);
}

void CSimKnock::setIntensityRaw(int a_iSensor, TUint8 a_u8Raw)
{
    if (a_iSensor >= 0 && a_iSensor < m_iSENSORS)
        setU8(intensityIndex(a_iSensor), intensitySub(a_iSensor), a_u8Raw, false);
}

TUint8 CSimKnock::intensityRaw(int a_iSensor) const
{
    return a_iSensor >= 0 && a_iSensor < m_iSENSORS ? TUint8(u32(intensityIndex(a_iSensor), intensitySub(a_iSensor)))
                                                     : 0;
}

void CSimKnock::setStatus(TUint8 a_u8Status)
{
    // Without this check the script, which sets the status at each step, would trigger the PDO
    // each time.
    if (a_u8Status == status())
        return;
    // Event-driven: the status PDO goes out at once when its inhibit time allows.
    setValue(0x2858, 0, QByteArray(1, char(a_u8Status)));
}

void CSimKnock::setStatusBit(TUint8 a_u8Bit, bool a_bOn)
{
    // The argument is a mask, not a bit number: 0x04 changes bit 2 and leaves the others.
    setStatus(TUint8(a_bOn ? status() | a_u8Bit : status() & ~a_u8Bit));
}

TUint8 CSimKnock::status() const
{
    return TUint8(u32(0x2858, 0));
}

void CSimKnock::setAnalogOutputRaw(TUint8 a_u8Raw)
{
    setU8(0x2859, 0, a_u8Raw, false);
}

void CSimKnock::setLimitsRaw(TUint8 a_u8Reduction, TUint8 a_u8Stop)
{
    setU8(0x283B, 0, a_u8Reduction, false);
    setU8(0x2840, 0, a_u8Stop, false);
}

void CSimKnock::setUsedSensorsRaw(TUint a_u32Mask)
{
    // The mask is split over two PDOs: 0xFFFFF leaves 0xFFFF here and 0x0F in 0x2855.
    setU16(0x285D, 0, TUint16(a_u32Mask), false);
    setU8(0x2855, 0, TUint8(a_u32Mask >> 16), false);
}

void CSimKnock::setBadSensorsRaw(TUint a_u32Mask)
{
    setU16(0x285B, 0, TUint16(a_u32Mask), false);
    setU8(0x2856, 0, TUint8(a_u32Mask >> 16), false);
}

void CSimKnock::publish()
{
    for (int n = 0; n < g_iPDOS; ++n)
        triggerTpdo(n);
}

void CSimKnock::advance(TUint a_uElapsedMs)
{
    // Time also runs while the script is off, so switching it on can land in the middle of a
    // cycle.
    m_uPhaseMs += a_uElapsedMs;
    if (!m_bScripted)
        return;
    const int iSensors = m_eType == eBRISOL16 ? 16 : 20;
    const double dSeconds = m_uPhaseMs / 1000.0;
    const TUint uCycleS = (m_uPhaseMs / 1000) % 90;
    const bool bKnocking = uCycleS >= 60 && uCycleS < 70;
    for (int i = 0; i < iSensors; ++i) {
        double dPercent = 30.0 + 15.0 * std::sin(dSeconds / 4.0 + i * 0.7);
        // Index 2 is sensor 3. It swings between 66 and 78 percent, above the 60 percent limit and
        // below the 85 percent one.
        if (bKnocking && i == 2)
            dPercent = 72.0 + 6.0 * std::sin(dSeconds * 2.0);
        setIntensityRaw(i, TUint8(std::lround(dPercent * 255.0 / 100.0)));
    }
    setAnalogOutputRaw(TUint8(bKnocking ? 90 : std::lround(200 + 20 * std::sin(dSeconds / 7.0))));
    // The status comes last because its PDO also carries the analog output, which must already
    // hold the new value.
    setStatus(bKnocking ? 0x05 : 0x00);
}

} // namespace NSimCanOpen
