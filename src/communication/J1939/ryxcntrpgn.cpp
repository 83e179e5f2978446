/*
 * Turns the CAN box frames into temperatures, currents and an identification number. The stack
 * fills the buffers and calls the indications, which pass the news on as signals; getters decode a
 * locked copy, and marker values for a missing input become NaN.
 */
#include "ryxcntrpgn.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace NJ1939User {

CRyxCntrDataPGN::CRyxCntrDataPGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source,
                                 TUint16 a_u16TimeoutMs)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 8, a_u16TimeoutMs)
{
    setDefaults();
}

void CRyxCntrDataPGN::setDefaults()
{
    // Each word holds its input's marker, so all four getters give NaN until a frame arrives and
    // again after a time-out.
    const TUint8 au8Defaults[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0x88, 0x88, 0x88, 0x88};
    std::lock_guard<std::mutex> oLock(dataMutex());
    std::memcpy(m_au8Data, au8Defaults, 8);
}

double CRyxCntrDataPGN::scaled(int a_iOffset, TUint16 a_u16Missing, double a_dDivisor) const
{
    TUint8 au8[8];
    copyData(au8, 8);
    const TUint16 u16Raw = TUint16(au8[a_iOffset] | au8[a_iOffset + 1] << 8);
    // Tested before the sign is applied; 0xEEEE would otherwise read as -437.0 degrees.
    if (u16Raw == a_u16Missing)
        return std::nan("");
    // 0xFF9C is -100, so -10.0 degrees.
    return std::int16_t(u16Raw) / a_dDivisor;
}

double CRyxCntrDataPGN::getT1() const
{
    return scaled(0, m_u16NO_TEMPERATURE, 10.0);
}

double CRyxCntrDataPGN::getT2() const
{
    return scaled(2, m_u16NO_TEMPERATURE, 10.0);
}

double CRyxCntrDataPGN::getIn3() const
{
    return scaled(4, m_u16NO_CURRENT, 1000.0);
}

double CRyxCntrDataPGN::getIn4() const
{
    return scaled(6, m_u16NO_CURRENT, 1000.0);
}

void CRyxCntrDataPGN::ReceiveIndication()
{
    emit ev_DataReceived();
}

void CRyxCntrDataPGN::TimeoutIndication()
{
    // Defaults first, so a slot on ev_TimeOut already reads NaN.
    setDefaults();
    emit ev_TimeOut();
}

// ---------------------------------------------------------------------------------------------------------------
CRyxCntrIdentPGN::CRyxCntrIdentPGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source)
    : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, m_au8Data, 4, 0)
{
    std::memset(m_au8Data, 0xFF, sizeof(m_au8Data));
}

TUint CRyxCntrIdentPGN::getIdent() const
{
    TUint8 au8[4];
    copyData(au8, 4);
    // Low byte first: 78 56 34 12 gives 0x12345678.
    return TUint(au8[0]) | TUint(au8[1]) << 8 | TUint(au8[2]) << 16 | TUint(au8[3]) << 24;
}

void CRyxCntrIdentPGN::ReceiveIndication()
{
    emit ev_DataReceived();
}

void CRyxCntrIdentPGN::TimeoutIndication()
{
    emit ev_TimeOut();
}

} // namespace NJ1939User
