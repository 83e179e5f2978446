#pragma once

// Builders of the rows of the generations' static PDO tables.
#include "communication/CANopen/stack/pdoparam.h"

namespace NCommunication {
namespace NCANopen {
namespace NRyxPdo {

constexpr TUint map(TUint a_uIndex, TUint a_uSub, TUint a_uBits)
{
    return a_uIndex << 16 | a_uSub << 8 | a_uBits;
}

// A transmit PDO of the controller: 250 ms inhibit time, all parameters written.
constexpr tPdoParam remote(TUint16 a_u16Comm, TUint a_uCobBase, TUint8 a_u8TransType, TUint16 a_u16EventTimer,
                           TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0, TUint a4 = 0,
                           TUint a5 = 0, TUint a6 = 0, TUint a7 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, a_u16Comm, kPdoDirectionTransmit, a_uCobBase, a_u8TransType, 0, 2500,
                     a_u16EventTimer, a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

// A receive PDO of the panel; object indexes relative to the handler's base index.
constexpr tPdoParam local(TUint a_uCobBase, TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0,
                          TUint a4 = 0, TUint a5 = 0, TUint a6 = 0, TUint a7 = 0)
{
    return tPdoParam{kPdoMaskAll, 0, 0, kPdoDirectionReceive, a_uCobBase, 255, 0, 0, 0,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

} // namespace NRyxPdo
} // namespace NCANopen
} // namespace NCommunication
