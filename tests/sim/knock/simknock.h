#pragma once

#include "simslave.h"

namespace NSimCanOpen {

// A knock controller as it comes configured: identity in 0x1018, type and versions in 0x5F95, and four transmit
// PDOs every second in this order: intensities 1-8, intensities 9-16, status / analog output / used and bad
// masks / limits, intensities 17-20 with the masks' high bytes. A status change goes out at once (100 ms
// inhibit). Values are raw, as the controller holds them.
class CSimKnock : public CSimSlave
{
public:
    enum EType
    {
        eBRISOL16, // 16 sensors, masks with sensor 1 in bit 15
        eBRISOL20, // 20 sensors
        eKDX       // the panel maker's own detector
    };
    static constexpr TUint m_u32KNOCK_VENDOR_ID = 0x0000029C;
    static constexpr TUint m_u32MAKER_VENDOR_ID = 0x000004C1;
    static constexpr int m_iSENSORS = 20;

    CSimKnock(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, EType a_eType = eBRISOL16);

    EType type() const { return m_eType; }
    void setVendorId(TUint a_u32VendorId) { setU32(0x1018, 1, a_u32VendorId, false); }
    void setProductCode(TUint a_u32Code) { setU32(0x1018, 2, a_u32Code, false); }
    // 0x5F95: firmware and hardware version in tenths, type code (19, 31, 32, 33, 100), node id.
    void setTypeObject(TUint8 a_u8Firmware, TUint8 a_u8Hardware, TUint8 a_u8Code, TUint8 a_u8Node);

    // Sensor from 0.
    void setIntensityRaw(int a_iSensor, TUint8 a_u8Raw);
    TUint8 intensityRaw(int a_iSensor) const;
    void setStatus(TUint8 a_u8Status);
    void setStatusBit(TUint8 a_u8Bit, bool a_bOn);
    TUint8 status() const;
    void setAnalogOutputRaw(TUint8 a_u8Raw);
    void setLimitsRaw(TUint8 a_u8Reduction, TUint8 a_u8Stop);
    // Masks as the controller sends them: bits 0-15 in the 16-bit field, bits 16-23 in the high byte.
    void setUsedSensorsRaw(TUint a_u32Mask);
    void setBadSensorsRaw(TUint a_u32Mask);
    // Sends the four PDOs now, in their order.
    void publish();

    // The demo's script, run by advance(): intensities wandering between 15 and 45 percent, and every
    // 90 s a knocking episode of 10 s on sensor 3 (above the reduction limit, knocking and load reduction set,
    // the analog output pulled down).
    void setScripted(bool a_bScripted) { m_bScripted = a_bScripted; }
    void advance(TUint a_uElapsedMs);

private:
    EType m_eType;
    bool m_bScripted = false;
    TUint m_uPhaseMs = 0;
};

} // namespace NSimCanOpen
