#pragma once

#include "copdefs.h"

#include <cstddef>

extern "C" {

// Valid-mask bits of a PDO parameter row.
enum : TUint8 {
    kPdoMaskCobId = 0x01,
    kPdoMaskTransType = 0x02,
    kPdoMaskInhibitTime = 0x04,
    kPdoMaskEventTimer = 0x08,
    kPdoMaskMapping = 0x30, // both bits together
    kPdoMaskCallback = 0x40,
    kPdoMaskAll = 0x7F
};

enum : TUint { kPdoDirectionTransmit = 0, kPdoDirectionReceive = 1 };

// One PDO parameter row: a receive PDO of the panel or a transmit PDO of a device. Little-endian;
// 56 bytes on the panel, where the callback is a 32-bit pointer.
struct tPdoParam
{
    TUint8 m_u8ValidMask;
    TUint8 m_u8Reserved0;
    TUint16 m_u16CommIndex;   // 0x1400 + n (panel) or 0x1800 + n (device); 0 in a panel table
    TUint m_u32Direction;     // descriptive only
    TUint m_u32CobId;         // panel row: base to which the device's node id is added
    TUint8 m_u8TransType;
    TUint8 m_u8Reserved1;
    TUint16 m_u16InhibitTime; // 100 us
    TUint16 m_u16EventTimer;  // ms
    TUint8 m_u8MapCount;      // 0 .. 8
    TUint8 m_u8Reserved2;
    TUint m_au32Mapping[8];   // index << 16 | sub-index << 8 | length in bits
    tPdoCallback m_pfnCallback;
};

} // extern "C"

static_assert(offsetof(tPdoParam, m_u16CommIndex) == 2 && offsetof(tPdoParam, m_u32Direction) == 4
                  && offsetof(tPdoParam, m_u32CobId) == 8 && offsetof(tPdoParam, m_u8TransType) == 12
                  && offsetof(tPdoParam, m_u16InhibitTime) == 14 && offsetof(tPdoParam, m_u16EventTimer) == 16
                  && offsetof(tPdoParam, m_u8MapCount) == 18 && offsetof(tPdoParam, m_au32Mapping) == 20
                  && offsetof(tPdoParam, m_pfnCallback) >= 52,
              "tPdoParam layout");
static_assert(sizeof(void*) != 4 || (offsetof(tPdoParam, m_pfnCallback) == 52 && sizeof(tPdoParam) == 56),
              "tPdoParam is 56 bytes on a 32-bit target");
