/*
 * Describes a controller with one bank of twelve outputs to the shared generation handler. The PDO
 * tables are joined at compile time from scalar rows shared between generations and the output
 * rows given here, then published through two class pointers. The constructor hands them to the
 * base with their row count and starts it. The layout overrides keep both the default and a layout
 * read from the controller to a single bank.
 */
#include "ryx3communicationhandler.h"

#include "ryxpdorows.h"

#include <QDebug>

namespace NCommunication {
namespace NCANopen {

using NRyxPdo::local;
using NRyxPdo::map;
using NRyxPdo::remote;

namespace {

// After the scalar rows: energies, flags, firing angles, durations and voltages of the one bank.
constexpr tPdoParam g_aOUTPUTS_REMOTE[] = {
    remote(0x1805, 0x400, 254, 20000, 8, map(0x2728, 1, 8), map(0x2728, 2, 8), map(0x2728, 3, 8), map(0x2728, 4, 8),
           map(0x2728, 5, 8), map(0x2728, 6, 8), map(0x2728, 7, 8), map(0x2728, 8, 8)),
    remote(0x1806, 0x480, 254, 25000, 8, map(0x2710, 1, 8), map(0x2710, 2, 8), map(0x2710, 3, 8), map(0x2710, 4, 8),
           map(0x2710, 5, 8), map(0x2710, 6, 8), map(0x2710, 7, 8), map(0x2710, 8, 8)),
    remote(0x1807, 0x500, 254, 20000, 8, map(0x2728, 9, 8), map(0x2728, 10, 8), map(0x2728, 11, 8), map(0x2728, 12, 8),
           map(0x2710, 9, 8), map(0x2710, 10, 8), map(0x2710, 11, 8), map(0x2710, 12, 8)),
    remote(0x1808, 0x181, 254, 20000, 4, map(0x2734, 1, 16), map(0x2734, 2, 16), map(0x2734, 3, 16),
           map(0x2734, 4, 16)),
    remote(0x1809, 0x201, 254, 20000, 4, map(0x2734, 5, 16), map(0x2734, 6, 16), map(0x2734, 7, 16),
           map(0x2734, 8, 16)),
    remote(0x180A, 0x281, 254, 20000, 4, map(0x2734, 9, 16), map(0x2734, 10, 16), map(0x2734, 11, 16),
           map(0x2734, 12, 16)),
    remote(0x180B, 0x301, 254, 20000, 8, map(0x2724, 1, 8), map(0x2724, 2, 8), map(0x2724, 3, 8), map(0x2724, 4, 8),
           map(0x2724, 5, 8), map(0x2724, 6, 8), map(0x2724, 7, 8), map(0x2724, 8, 8)),
    remote(0x180C, 0x381, 254, 20000, 8, map(0x272C, 1, 8), map(0x272C, 2, 8), map(0x272C, 3, 8), map(0x272C, 4, 8),
           map(0x272C, 5, 8), map(0x272C, 6, 8), map(0x272C, 7, 8), map(0x272C, 8, 8)),
    remote(0x180D, 0x401, 254, 20000, 8, map(0x2724, 9, 8), map(0x2724, 10, 8), map(0x2724, 11, 8), map(0x2724, 12, 8),
           map(0x272C, 9, 8), map(0x272C, 10, 8), map(0x272C, 11, 8), map(0x272C, 12, 8))};

// Each row answers the remote row at the same position, entry by entry. A PDO carries at most
// eight bytes, so twelve one-byte values do not fit in one: row 0x500 holds energies 9 to 12 in
// its first half and flags 9 to 12 in its second, which makes its fifth byte the flags of output
// 9. The two-byte angles need three rows of four.
constexpr tPdoParam g_aOUTPUTS_LOCAL[] = {
    local(0x400, 8, map(3, 1, 8), map(3, 2, 8), map(3, 3, 8), map(3, 4, 8), map(3, 5, 8), map(3, 6, 8),
          map(3, 7, 8), map(3, 8, 8)),
    local(0x480, 8, map(1, 1, 8), map(1, 2, 8), map(1, 3, 8), map(1, 4, 8), map(1, 5, 8), map(1, 6, 8),
          map(1, 7, 8), map(1, 8, 8)),
    local(0x500, 8, map(3, 9, 8), map(3, 10, 8), map(3, 11, 8), map(3, 12, 8), map(1, 9, 8), map(1, 10, 8),
          map(1, 11, 8), map(1, 12, 8)),
    local(0x181, 4, map(4, 1, 16), map(4, 2, 16), map(4, 3, 16), map(4, 4, 16)),
    local(0x201, 4, map(4, 5, 16), map(4, 6, 16), map(4, 7, 16), map(4, 8, 16)),
    local(0x281, 4, map(4, 9, 16), map(4, 10, 16), map(4, 11, 16), map(4, 12, 16)),
    local(0x301, 8, map(2, 1, 8), map(2, 2, 8), map(2, 3, 8), map(2, 4, 8), map(2, 5, 8), map(2, 6, 8),
          map(2, 7, 8), map(2, 8, 8)),
    local(0x381, 8, map(5, 1, 8), map(5, 2, 8), map(5, 3, 8), map(5, 4, 8), map(5, 5, 8), map(5, 6, 8),
          map(5, 7, 8), map(5, 8, 8)),
    local(0x401, 8, map(2, 9, 8), map(2, 10, 8), map(2, 11, 8), map(2, 12, 8), map(5, 9, 8), map(5, 10, 8),
          map(5, 11, 8), map(5, 12, 8))};

// The scalar rows come first in both tables. Swapping the order in only one of them would pair
// COB-IDs with the wrong parameter objects, since releasePdos walks both with one row number.
constexpr auto g_aREMOTE = NRyxPdo::join(NRyxPdo::rows(NRyxPdo::g_aSCALAR_REMOTE), g_aOUTPUTS_REMOTE);
constexpr auto g_aLOCAL = NRyxPdo::join(NRyxPdo::rows(NRyxPdo::g_aSCALAR_LOCAL), g_aOUTPUTS_LOCAL);
// Nine output rows and five scalar rows make 14. Only the counts are checked here; order and bit
// widths have to be kept in step by hand.
static_assert(g_aREMOTE.size() == CRyx3CommunicationHandler::m_uPDO_ROWS && g_aLOCAL.size() == g_aREMOTE.size(),
              "one panel row per transmit PDO");

} // namespace

// A plain pointer carries no length, so whoever walks these tables has to use m_uPDO_ROWS as the
// bound.
const tPdoParam* const CRyx3CommunicationHandler::m_RemotePdoTab = g_aREMOTE.data();
const tPdoParam* const CRyx3CommunicationHandler::m_LocalPdoTab = g_aLOCAL.data();


CRyx3CommunicationHandler::CRyx3CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId,
                                                     TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CRyxGenerationHandler(a_u32ExpectedDeviceId, "CRyx3CommunicationHandler", m_LocalPdoTab, m_RemotePdoTab,
                            m_uPDO_ROWS)
{
    // Makes readStatusCodes read subs 1 to 5, since its loop ends below this count.
    m_iStatusCodeCount = 6;
    // Twelve outputs in bank A, none in bank B, twelve in total.
    start(a_eModel, a_u8NodeId, a_u16ObdIndex, m_iOUTPUTS, 0, m_iOUTPUTS);
}

// The fallback layout for a failed read: one bank with all twelve outputs and an empty second
// bank.
void CRyx3CommunicationHandler::setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    applyDefaultLayout(a_roConfiguration, 1, m_iOUTPUTS, 0, 20.0f, 20.0f);
}

// Bank mode 1 makes combinedIndex return an output index unchanged as a position in bank A, and
// the clamp holds the counts to twelve, zero and twelve.
void CRyx3CommunicationHandler::limitOutputConfiguration(TOutputConfiguration& a_roConfiguration)
{
    a_roConfiguration.m_u8BankMode = 1;
    clampLayout(a_roConfiguration, m_iOUTPUTS, 0, m_iOUTPUTS);
}

// The COB-ID is what tells the rows apart in the log; it is printed in decimal, so 0x400 appears
// as 1024.
void CRyx3CommunicationHandler::warnRemotePdo(const tPdoParam& a_roRow) const
{
    qWarning() << "CRyx3CommunicationHandler::setRemoteSdoClient" << true << a_roRow.m_u32CobId;
}

} // namespace NCANopen
} // namespace NCommunication
