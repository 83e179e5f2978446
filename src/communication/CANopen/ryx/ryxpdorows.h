/*
 * Builds the PDO tables at compile time, in pairs: a remote row describes what the controller
 * sends, and the local row at the same position describes how the panel receives it. The two rows
 * of a pair share the COB base, the entry count and the bit widths in the same order, because the
 * receiver splits the frame purely by position. Scalar rows come first and bank rows follow;
 * rows() and join() combine them into one table per direction. A change to one side needs the
 * matching change on the other.
 */
#pragma once

// Builders of the rows of the generations' static PDO tables.
#include "communication/CANopen/stack/pdoparam.h"

#include <array>
#include <cstddef>

namespace NCommunication {
namespace NCANopen {
namespace NRyxPdo {

// Packs a mapping entry as CANopen lays it out: index in the upper 16 bits, then 8 bits of
// sub-index and 8 bits of length. For example, map(0x2700, 8, 16) gives 0x27000810. Nothing is
// masked, so a sub-index or length above 255 would spill into the field above it.
constexpr TUint map(TUint a_uIndex, TUint a_uSub, TUint a_uBits)
{
    return a_uIndex << 16 | a_uSub << 8 | a_uBits;
}

// A transmit PDO of the controller: 250 ms inhibit time, all parameters written.
constexpr tPdoParam remote(TUint16 a_u16Comm, TUint a_uCobBase, TUint8 a_u8TransType, TUint16 a_u16EventTimer,
                           TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0, TUint a4 = 0,
                           TUint a5 = 0, TUint a6 = 0, TUint a7 = 0)
{
    // The initialiser is positional and depends on the member order of tPdoParam. The inhibit time
    // counts in units of 100 µs, hence 2500 for 250 ms, while the event timer counts in
    // milliseconds, so 20000 means 20 s. The entry count is not derived from the arguments: it has
    // to equal the number of mappings given, since the unused ones are filled with 0.
    return tPdoParam{kPdoMaskAll, 0, a_u16Comm, kPdoDirectionTransmit, a_uCobBase, a_u8TransType, 0, 2500,
                     a_u16EventTimer, a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

// A receive PDO of the panel; object indexes relative to the handler's base index.
constexpr tPdoParam local(TUint a_uCobBase, TUint8 a_u8Count, TUint a0, TUint a1 = 0, TUint a2 = 0, TUint a3 = 0,
                          TUint a4 = 0, TUint a5 = 0, TUint a6 = 0, TUint a7 = 0)
{
    // The communication index, inhibit time and event timer stay 0 here; the COB base is what ties
    // the row to its remote counterpart.
    return tPdoParam{kPdoMaskAll, 0, 0, kPdoDirectionReceive, a_uCobBase, 255, 0, 0, 0,
                     a_u8Count, 0, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr};
}

// The rows every generation but the 100 series starts with: speed, status words and timings.
inline constexpr tPdoParam g_aSCALAR_REMOTE[5] = {
    remote(0x1800, 0x180, 254, 20000, 4, map(0x2700, 8, 16), map(0x2700, 7, 16), map(0x2700, 1, 8),
           map(0x2700, 27, 16)),
    remote(0x1801, 0x200, 254, 20000, 1, map(0x2700, 19, 64)),
    remote(0x1802, 0x280, 254, 20000, 1, map(0x2700, 20, 64)),
    remote(0x1803, 0x300, 254, 20000, 4, map(0x2700, 3, 16), map(0x2700, 4, 16), map(0x2700, 5, 16),
           map(0x2700, 6, 16)),
    remote(0x1804, 0x380, 254, 20000, 4, map(0x2700, 2, 16), map(0x2800, 1, 16), map(0x2700, 25, 16),
           map(0x2700, 26, 16))};
// Mirrors g_aSCALAR_REMOTE row by row. The first frame carries 16, 16, 8 and 16 bits on both
// sides, so the value sent from 0x2700 sub 8 arrives in sub 1 of relative object 0. Across the
// five rows, sub-indexes 1 to 14 are each used once.
inline constexpr tPdoParam g_aSCALAR_LOCAL[5] = {
    local(0x180, 4, map(0, 1, 16), map(0, 5, 16), map(0, 2, 8), map(0, 14, 16)),
    local(0x200, 1, map(0, 3, 64)),
    local(0x280, 1, map(0, 4, 64)),
    local(0x300, 4, map(0, 7, 16), map(0, 8, 16), map(0, 9, 16), map(0, 10, 16)),
    local(0x380, 4, map(0, 6, 16), map(0, 11, 16), map(0, 12, 16), map(0, 13, 16))};

// A table as a value, and a table made of shared rows followed by a generation's own.
template <std::size_t N>
constexpr std::array<tPdoParam, N> rows(const tPdoParam (&a_aRows)[N])
{
    // The empty braces are required: before C++20 a constexpr function may not contain an
    // uninitialised local variable.
    std::array<tPdoParam, N> aRows{};
    for (std::size_t i = 0; i < N; ++i)
        aRows[i] = a_aRows[i];
    return aRows;
}
template <std::size_t N, std::size_t M>
constexpr std::array<tPdoParam, N + M> join(const std::array<tPdoParam, N>& a_aFirst, const tPdoParam (&a_aMore)[M])
{
    // Both sizes are deduced, so the result grows with its inputs. The first table keeps positions
    // 0 to N - 1 and the added rows start at N, which preserves the order of each part.
    std::array<tPdoParam, N + M> aRows{};
    for (std::size_t i = 0; i < N; ++i)
        aRows[i] = a_aFirst[i];
    for (std::size_t i = 0; i < M; ++i)
        aRows[N + i] = a_aMore[i];
    return aRows;
}

// Outputs 1 to 8 of both banks, after the scalar rows: the two-bank generations' shared rows.
inline constexpr tPdoParam g_aBANKS_1_TO_8_REMOTE[12] = {
    remote(0x1805, 0x400, 254, 20000, 8, map(0x2728, 1, 8), map(0x2728, 2, 8), map(0x2728, 3, 8), map(0x2728, 4, 8),
           map(0x2728, 5, 8), map(0x2728, 6, 8), map(0x2728, 7, 8), map(0x2728, 8, 8)),
    remote(0x1806, 0x480, 254, 20000, 8, map(0x2729, 1, 8), map(0x2729, 2, 8), map(0x2729, 3, 8), map(0x2729, 4, 8),
           map(0x2729, 5, 8), map(0x2729, 6, 8), map(0x2729, 7, 8), map(0x2729, 8, 8)),
    remote(0x1807, 0x500, 254, 25000, 8, map(0x2710, 1, 8), map(0x2710, 2, 8), map(0x2710, 3, 8), map(0x2710, 4, 8),
           map(0x2710, 5, 8), map(0x2710, 6, 8), map(0x2710, 7, 8), map(0x2710, 8, 8)),
    remote(0x1808, 0x181, 254, 25000, 8, map(0x2711, 1, 8), map(0x2711, 2, 8), map(0x2711, 3, 8), map(0x2711, 4, 8),
           map(0x2711, 5, 8), map(0x2711, 6, 8), map(0x2711, 7, 8), map(0x2711, 8, 8)),
    remote(0x1809, 0x201, 254, 20000, 8, map(0x2724, 1, 8), map(0x2724, 2, 8), map(0x2724, 3, 8), map(0x2724, 4, 8),
           map(0x2724, 5, 8), map(0x2724, 6, 8), map(0x2724, 7, 8), map(0x2724, 8, 8)),
    remote(0x180A, 0x281, 254, 20000, 8, map(0x2725, 1, 8), map(0x2725, 2, 8), map(0x2725, 3, 8), map(0x2725, 4, 8),
           map(0x2725, 5, 8), map(0x2725, 6, 8), map(0x2725, 7, 8), map(0x2725, 8, 8)),
    remote(0x180B, 0x301, 254, 20000, 4, map(0x2734, 1, 16), map(0x2734, 2, 16), map(0x2734, 3, 16),
           map(0x2734, 4, 16)),
    remote(0x180C, 0x381, 254, 20000, 4, map(0x2734, 5, 16), map(0x2734, 6, 16), map(0x2734, 7, 16),
           map(0x2734, 8, 16)),
    remote(0x180D, 0x401, 254, 20000, 4, map(0x2735, 1, 16), map(0x2735, 2, 16), map(0x2735, 3, 16),
           map(0x2735, 4, 16)),
    remote(0x180E, 0x481, 254, 20000, 4, map(0x2735, 5, 16), map(0x2735, 6, 16), map(0x2735, 7, 16),
           map(0x2735, 8, 16)),
    remote(0x180F, 0x501, 254, 20000, 8, map(0x272C, 1, 8), map(0x272C, 2, 8), map(0x272C, 3, 8), map(0x272C, 4, 8),
           map(0x272C, 5, 8), map(0x272C, 6, 8), map(0x272C, 7, 8), map(0x272C, 8, 8)),
    remote(0x1810, 0x182, 254, 20000, 8, map(0x272D, 1, 8), map(0x272D, 2, 8), map(0x272D, 3, 8), map(0x272D, 4, 8),
           map(0x272D, 5, 8), map(0x272D, 6, 8), map(0x272D, 7, 8), map(0x272D, 8, 8))};
// Folds the controller's two objects per quantity into one local object: bank A takes sub-indexes
// 1 to 8 and bank B 9 to 16. Thus 0x2711 sub 1, sent with COB base 0x181, lands in relative object
// 1 at sub 9. The bases rise in steps of 0x80 up to 0x500 and then resume one higher at 0x181. A
// row fills at most the 64 bits of a CAN frame, as eight 8-bit or four 16-bit entries.
inline constexpr tPdoParam g_aBANKS_1_TO_8_LOCAL[12] = {
    local(0x400, 8, map(3, 1, 8), map(3, 2, 8), map(3, 3, 8), map(3, 4, 8), map(3, 5, 8), map(3, 6, 8),
          map(3, 7, 8), map(3, 8, 8)),
    local(0x480, 8, map(3, 9, 8), map(3, 10, 8), map(3, 11, 8), map(3, 12, 8), map(3, 13, 8), map(3, 14, 8),
          map(3, 15, 8), map(3, 16, 8)),
    local(0x500, 8, map(1, 1, 8), map(1, 2, 8), map(1, 3, 8), map(1, 4, 8), map(1, 5, 8), map(1, 6, 8),
          map(1, 7, 8), map(1, 8, 8)),
    local(0x181, 8, map(1, 9, 8), map(1, 10, 8), map(1, 11, 8), map(1, 12, 8), map(1, 13, 8), map(1, 14, 8),
          map(1, 15, 8), map(1, 16, 8)),
    local(0x201, 8, map(2, 1, 8), map(2, 2, 8), map(2, 3, 8), map(2, 4, 8), map(2, 5, 8), map(2, 6, 8),
          map(2, 7, 8), map(2, 8, 8)),
    local(0x281, 8, map(2, 9, 8), map(2, 10, 8), map(2, 11, 8), map(2, 12, 8), map(2, 13, 8), map(2, 14, 8),
          map(2, 15, 8), map(2, 16, 8)),
    local(0x301, 4, map(4, 1, 16), map(4, 2, 16), map(4, 3, 16), map(4, 4, 16)),
    local(0x381, 4, map(4, 5, 16), map(4, 6, 16), map(4, 7, 16), map(4, 8, 16)),
    local(0x401, 4, map(4, 9, 16), map(4, 10, 16), map(4, 11, 16), map(4, 12, 16)),
    local(0x481, 4, map(4, 13, 16), map(4, 14, 16), map(4, 15, 16), map(4, 16, 16)),
    local(0x501, 8, map(5, 1, 8), map(5, 2, 8), map(5, 3, 8), map(5, 4, 8), map(5, 5, 8), map(5, 6, 8),
          map(5, 7, 8), map(5, 8, 8)),
    local(0x182, 8, map(5, 9, 8), map(5, 10, 8), map(5, 11, 8), map(5, 12, 8), map(5, 13, 8), map(5, 14, 8),
          map(5, 15, 8), map(5, 16, 8))};
// Has 17 rows, 5 scalar and 12 for the banks, with communication indexes running without a gap
// from 0x1800 to 0x1810.
inline constexpr auto g_aTWO_BANK_REMOTE = join(rows(g_aSCALAR_REMOTE), g_aBANKS_1_TO_8_REMOTE);
// Joined in the same order as the remote table, so equal positions still describe the same frame.
inline constexpr auto g_aTWO_BANK_LOCAL = join(rows(g_aSCALAR_LOCAL), g_aBANKS_1_TO_8_LOCAL);

} // namespace NRyxPdo
} // namespace NCANopen
} // namespace NCommunication
