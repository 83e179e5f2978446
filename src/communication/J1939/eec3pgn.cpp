/*
 * Keeps four 2-bit fields in the last byte of an 8-byte group under the data lock; the other bytes
 * stay 0xFF.
 */
#include "eec3pgn.h"

#include <cstring>
#include <mutex>

namespace NJ1939User {

CEec3PGN::CEec3PGN(NJ1939::Cj1939Stack* a_poStack)
    : NJ1939::CJ1939_TX_PGN(a_poStack, m_u32PGN, m_au8Data, 8, 100, 4)
{
    std::memset(m_au8Data, 0xFF, sizeof(m_au8Data));
    setPriority(6);
}

void CEec3PGN::setField(int a_iShift, int a_iValue)
{
    std::lock_guard<std::mutex> oLock(dataMutex());
    // Shift 2, value 1: 0xFF becomes 0xF7.
    m_au8Data[7] = TUint8((m_au8Data[7] & ~(3 << a_iShift)) | (a_iValue & 3) << a_iShift);
}

int CEec3PGN::field(int a_iShift) const
{
    TUint8 au8[8];
    copyData(au8, 8);
    return (au8[7] >> a_iShift) & 3;
}

} // namespace NJ1939User
