/*
 * Extends the common two-bank PDO tables with six rows for outputs 9 to 12 of each bank and starts
 * the shared generation handler with the result. The tables are joined at compile time and live in
 * this file alone; the constructor passes them on as pointers with their row count.
 */
#include "ryx5communicationhandler.h"

#include "ryxpdorows.h"

namespace NCommunication {
namespace NCANopen {

namespace {

using NRyxPdo::local;
using NRyxPdo::map;
using NRyxPdo::remote;

// Outputs 9 to 12 of both banks, after the rows the fourth generation has.
constexpr tPdoParam g_aREMOTE_9_TO_12[] = {
    remote(0x1811, 0x202, 254, 20000, 8, map(0x2728, 9, 8), map(0x2728, 10, 8), map(0x2728, 11, 8),
           map(0x2728, 12, 8), map(0x2729, 9, 8), map(0x2729, 10, 8), map(0x2729, 11, 8), map(0x2729, 12, 8)),
    remote(0x1812, 0x282, 254, 25000, 8, map(0x2710, 9, 8), map(0x2710, 10, 8), map(0x2710, 11, 8),
           map(0x2710, 12, 8), map(0x2711, 9, 8), map(0x2711, 10, 8), map(0x2711, 11, 8), map(0x2711, 12, 8)),
    remote(0x1813, 0x302, 254, 20000, 8, map(0x2724, 9, 8), map(0x2724, 10, 8), map(0x2724, 11, 8),
           map(0x2724, 12, 8), map(0x2725, 9, 8), map(0x2725, 10, 8), map(0x2725, 11, 8), map(0x2725, 12, 8)),
    remote(0x1814, 0x382, 254, 20000, 4, map(0x2734, 9, 16), map(0x2734, 10, 16), map(0x2734, 11, 16),
           map(0x2734, 12, 16)),
    remote(0x1815, 0x402, 254, 20000, 4, map(0x2735, 9, 16), map(0x2735, 10, 16), map(0x2735, 11, 16),
           map(0x2735, 12, 16)),
    remote(0x1816, 0x482, 254, 20000, 8, map(0x272C, 9, 8), map(0x272C, 10, 8), map(0x272C, 11, 8),
           map(0x272C, 12, 8), map(0x272D, 9, 8), map(0x272D, 10, 8), map(0x272D, 11, 8), map(0x272D, 12, 8))};

// The local subs continue after the 16 outputs of the common rows: 17 to 20 are bank A's outputs 9
// to 12, and 21 to 24 are bank B's. So 0x2728 sub 9 lands in variable 3 sub 17, and 0x2729 sub 9
// in sub 21. An output's local sub is therefore not its number within the bank.
constexpr tPdoParam g_aLOCAL_9_TO_12[] = {
    local(0x202, 8, map(3, 17, 8), map(3, 18, 8), map(3, 19, 8), map(3, 20, 8), map(3, 21, 8), map(3, 22, 8),
          map(3, 23, 8), map(3, 24, 8)),
    local(0x282, 8, map(1, 17, 8), map(1, 18, 8), map(1, 19, 8), map(1, 20, 8), map(1, 21, 8), map(1, 22, 8),
          map(1, 23, 8), map(1, 24, 8)),
    local(0x302, 8, map(2, 17, 8), map(2, 18, 8), map(2, 19, 8), map(2, 20, 8), map(2, 21, 8), map(2, 22, 8),
          map(2, 23, 8), map(2, 24, 8)),
    local(0x382, 4, map(4, 17, 16), map(4, 18, 16), map(4, 19, 16), map(4, 20, 16)),
    local(0x402, 4, map(4, 21, 16), map(4, 22, 16), map(4, 23, 16), map(4, 24, 16)),
    local(0x482, 8, map(5, 17, 8), map(5, 18, 8), map(5, 19, 8), map(5, 20, 8), map(5, 21, 8), map(5, 22, 8),
          map(5, 23, 8), map(5, 24, 8))};

// The common 17 rows keep their positions and the six new ones follow, which gives 23. Both joins
// must use the same order, because remote and local rows are matched by position.
constexpr auto g_aREMOTE = NRyxPdo::join(NRyxPdo::g_aTWO_BANK_REMOTE, g_aREMOTE_9_TO_12);
constexpr auto g_aLOCAL = NRyxPdo::join(NRyxPdo::g_aTWO_BANK_LOCAL, g_aLOCAL_9_TO_12);
// Compares lengths only; a row swapped in one table would still compile.
static_assert(g_aREMOTE.size() == CRyx5CommunicationHandler::m_uPDO_ROWS && g_aLOCAL.size() == g_aREMOTE.size(),
              "one panel row per transmit PDO");

} // namespace

CRyx5CommunicationHandler::CRyx5CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId,
                                                     TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CRyxGenerationHandler(a_u32ExpectedDeviceId, "CRyx5CommunicationHandler", g_aLOCAL.data(), g_aREMOTE.data(),
                            m_uPDO_ROWS)
{
    // Bank A, bank B and total: 12, 12 and 24.
    start(a_eModel, a_u8NodeId, a_u16ObdIndex, m_iOUTPUTS_PER_BANK, m_iOUTPUTS_PER_BANK, 2 * m_iOUTPUTS_PER_BANK);
}

} // namespace NCANopen
} // namespace NCommunication
