#pragma once

// Rows of the panel's own receive-PDO tables that take an I/O module's transmit PDOs.

#include "communication/CANopen/stack/pdoparam.h"

#include <initializer_list>

namespace NCommunication {
namespace NCANopen {
namespace NPdoRows {

// A receive row on a_uCobBase (the node id is added at mapping time), event-driven, with the given entries.
inline tPdoParam localRow(TUint a_uCobBase, std::initializer_list<TUint> a_oMapping)
{
    tPdoParam oRow{};
    oRow.m_u8ValidMask = kPdoMaskAll;
    oRow.m_u32Direction = kPdoDirectionReceive;
    oRow.m_u32CobId = a_uCobBase;
    oRow.m_u8TransType = 255;
    for (TUint uEntry : a_oMapping)
        oRow.m_au32Mapping[oRow.m_u8MapCount++] = uEntry;
    return oRow;
}

// A mapping entry relative to the object the table is set up on.
constexpr TUint map(TUint8 a_u8Sub, TUint8 a_u8Bits)
{
    return TUint(a_u8Sub) << 8 | a_u8Bits;
}

} // namespace NPdoRows
} // namespace NCANopen
} // namespace NCommunication
