#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace NCRC {

// CRC-16/MODBUS (reflected polynomial 0xA001, no final XOR) with the start value chosen by the caller.
// Every file of the panel starts at 0xFFFF. A block followed by its own CRC, low byte first, yields 0.
class CCRC16
{
public:
    static const std::array<uint16_t, 256> m_CRC_TABLE;

    static uint16_t calc(const char* a_pcData, int a_iLength, uint16_t a_u16Start);
    static uint16_t calc(const QByteArray& a_oData, uint16_t a_u16Start);

    CCRC16() { reset(); }

    void reset() { m_u16Crc = 0xFFFF; }
    uint16_t value() const { return m_u16Crc; }
    // The check of a block that ends with its own CRC.
    bool isZero() const { return m_u16Crc == 0; }

    uint16_t add(uint8_t a_u8Byte);
    // One byte, 1 or 0; without it a bool argument would be ambiguous between the byte and the number form.
    uint16_t add(bool a_bValue) { return add(static_cast<uint8_t>(a_bValue ? 1 : 0)); }
    uint16_t add(const char* a_pcData, int a_iLength);
    uint16_t add(const QByteArray& a_oData);
    // Latin-1 bytes (other characters become '?'), no terminator, no length.
    uint16_t add(const QString& a_oText);
    // The text of QString::number(value, 'g', 6).
    uint16_t add(double a_dValue);

private:
    uint16_t m_u16Crc = 0xFFFF;
};

} // namespace NCRC
