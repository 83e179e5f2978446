/*
 * Starts the shared generation handler with the common two-bank PDO tables, adding no rows or
 * overrides of its own.
 */
#include "ryx4communicationhandler.h"

#include "ryxpdorows.h"

namespace NCommunication {
namespace NCANopen {

// The constructor passes m_uPDO_ROWS as the table length, so a different size would leave rows out
// or read past the end.
static_assert(NRyxPdo::g_aTWO_BANK_REMOTE.size() == CRyx4CommunicationHandler::m_uPDO_ROWS,
              "the fourth generation sends the shared rows only");

CRyx4CommunicationHandler::CRyx4CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId,
                                                     TUint8 a_u8NodeId, TUint16 a_u16ObdIndex)
    : CRyxGenerationHandler(a_u32ExpectedDeviceId, "CRyx4CommunicationHandler", NRyxPdo::g_aTWO_BANK_LOCAL.data(),
                            NRyxPdo::g_aTWO_BANK_REMOTE.data(), m_uPDO_ROWS)
{
    // Bank A, bank B and total: 8, 8 and 16.
    start(a_eModel, a_u8NodeId, a_u16ObdIndex, m_iOUTPUTS_PER_BANK, m_iOUTPUTS_PER_BANK, 2 * m_iOUTPUTS_PER_BANK);
}

} // namespace NCANopen
} // namespace NCommunication
