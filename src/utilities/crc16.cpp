/*
 * Computes the CRC a byte at a time with a lookup table. The add overloads turn their argument
 * into bytes and continue from the stored value, so a block gives the same result whole or in
 * pieces.
 */
#include "crc16.h"

namespace NCRC {

namespace {
// An entry is its index after eight single-bit steps: 128 is shifted down to 1 in seven steps, and
// the eighth gives 0xA001.
constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> aTable{};
    for (unsigned uIndex = 0; uIndex < 256; ++uIndex) {
        unsigned uCrc = uIndex;
        for (int iBit = 0; iBit < 8; ++iBit)
            uCrc = (uCrc & 1U) ? (uCrc >> 1) ^ 0xA001U : uCrc >> 1;
        aTable[uIndex] = static_cast<uint16_t>(uCrc);
    }
    return aTable;
}

inline uint16_t step(uint16_t a_u16Crc, uint8_t a_u8Byte)
{
    // From 0xFFFF, the byte 0xFF selects entry 0, which is 0, and leaves 0x00FF.
    return static_cast<uint16_t>(CCRC16::m_CRC_TABLE[(a_u16Crc ^ a_u8Byte) & 0xFFU] ^ (a_u16Crc >> 8));
}
} // namespace

const std::array<uint16_t, 256> CCRC16::m_CRC_TABLE = makeTable();

uint16_t CCRC16::calc(const char* a_pcData, int a_iLength, uint16_t a_u16Start)
{
    // Null data or a length of zero or less returns the start value unchanged.
    uint16_t u16Crc = a_u16Start;
    if (a_pcData == nullptr)
        return u16Crc;
    for (int iIndex = 0; iIndex < a_iLength; ++iIndex)
        u16Crc = step(u16Crc, static_cast<uint8_t>(a_pcData[iIndex]));
    return u16Crc;
}

uint16_t CCRC16::calc(const QByteArray& a_oData, uint16_t a_u16Start)
{
    return calc(a_oData.constData(), a_oData.size(), a_u16Start);
}

uint16_t CCRC16::add(uint8_t a_u8Byte)
{
    m_u16Crc = step(m_u16Crc, a_u8Byte);
    return m_u16Crc;
}

uint16_t CCRC16::add(const char* a_pcData, int a_iLength)
{
    m_u16Crc = calc(a_pcData, a_iLength, m_u16Crc);
    return m_u16Crc;
}

uint16_t CCRC16::add(const QByteArray& a_oData)
{
    return add(a_oData.constData(), a_oData.size());
}

uint16_t CCRC16::add(const QString& a_oText)
{
    return add(a_oText.toLatin1());
}

uint16_t CCRC16::add(double a_dValue)
{
    // 1234567 and 1234568 both add the text 1.23457e+06.
    return add(QString::number(a_dValue, 'g', 6));
}

} // namespace NCRC
