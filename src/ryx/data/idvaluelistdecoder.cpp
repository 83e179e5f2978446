/*
 * Reads a byte record from front to back, one item per readItem() call. An item starts with a
 * varint key holding the id and a type code, and the code selects the reader for the content that
 * follows. The readers share m_iPosition and move it past what they consume, so they must run in
 * record order. After a failure the position may be inside an item, so reading should not go on.
 */
#include "idvaluelistdecoder.h"

#include "formatting.h"

#include <cstring>

namespace NRYX {
namespace NIdValueList {

CIdValueListDecoder::CIdValueListDecoder(const QByteArray& a_oBytes)
    : m_roBytes(a_oBytes), m_iPosition(0), m_bError(false)
{
}

// Each byte gives seven bits, lowest group first, and bit 7 says that another byte follows: 0xAC
// 0x02 gives 0x2C + (2 << 7) = 300. The output is written only on success.
bool CIdValueListDecoder::readVarint(quint64& a_ru64Value)
{
    const int iSize = m_roBytes.size();
    if (m_iPosition >= iSize)
        return false;
    quint8 u8Byte = static_cast<quint8>(m_roBytes.at(m_iPosition++));
    quint64 u64Value = u8Byte & 0x7F;
    if (!(u8Byte & 0x80)) {
        a_ru64Value = u64Value;
        return true;
    }
    // The tenth byte only reaches bit 63; a bit 7 there would ask for an eleventh byte, which is refused.
    for (int iShift = 7;; iShift += 7) {
        if (iShift > 63 || m_iPosition >= iSize)
            return false;
        u8Byte = static_cast<quint8>(m_roBytes.at(m_iPosition++));
        u64Value |= static_cast<quint64>(u8Byte & 0x7F) << iShift;
        if (!(u8Byte & 0x80)) {
            a_ru64Value = u64Value;
            return true;
        }
    }
}

bool CIdValueListDecoder::readZigZag(qint64& a_ri64Value)
{
    quint64 u64Value = 0;
    if (!readVarint(u64Value))
        return false;
    // The lowest bit carries the sign: 0, 1, 2, 3 stand for 0, -1, 1, -2. The right-hand term is 0
    // for an even number and all ones for an odd one, which inverts the halved value.
    a_ri64Value = static_cast<qint64>((u64Value >> 1) ^ (~(u64Value & 1) + 1));
    return true;
}

// The length is checked before anything is copied, so a short buffer leaves position and output
// alone. Copying through a byte array avoids an unaligned read: the bytes 3F 80 00 00 are reversed
// and give 1.0 on a little-endian host.
bool CIdValueListDecoder::readFloat(float& a_rfValue)
{
    if (m_roBytes.size() - m_iPosition < 4)
        return false;
    unsigned char au8Bytes[4];
    std::memcpy(au8Bytes, m_roBytes.constData() + m_iPosition, 4);
    NRYX::reverseBytes(au8Bytes, 4);
    std::memcpy(&a_rfValue, au8Bytes, 4);
    m_iPosition += 4;
    return true;
}

bool CIdValueListDecoder::readDouble(double& a_rdValue)
{
    if (m_roBytes.size() - m_iPosition < 8)
        return false;
    unsigned char au8Bytes[8];
    std::memcpy(au8Bytes, m_roBytes.constData() + m_iPosition, 8);
    NRYX::reverseBytes(au8Bytes, 8);
    std::memcpy(&a_rdValue, au8Bytes, 8);
    m_iPosition += 8;
    return true;
}

bool CIdValueListDecoder::readString(QString& a_roValue)
{
    quint64 u64Header = 0;
    if (!readVarint(u64Header))
        return false;
    // The low two bits of the header name the encoding, the rest is the length in bytes: 0x15
    // means five bytes of UTF-8.
    const quint64 u64Length = u64Header >> 2;
    // Checked while still 64 bits wide; narrowing to int first could turn a huge length into a
    // small or negative one.
    if (u64Length > 0x7FFFFFFFu || u64Length > static_cast<quint64>(m_roBytes.size() - m_iPosition))
        return false;
    const int iLength = static_cast<int>(u64Length);
    const char* pcText = m_roBytes.constData() + m_iPosition;
    switch (u64Header & 3) {
    case 0: a_roValue = QString::fromLatin1(pcText, iLength); break;
    case 1: a_roValue = QString::fromUtf8(pcText, iLength); break;
    default: return false;
    }
    m_iPosition += iLength;
    return true;
}

// The item is assigned only after its content was read completely, so on false the caller's item
// is unchanged. A key of 0x0B, for example, means id 1 and type 3, a float.
bool CIdValueListDecoder::readItem(TIdValue& a_roItem)
{
    if (atEnd())
        return false;
    quint64 u64Key = 0;
    if (!readVarint(u64Key)) {
        m_bError = true;
        return false;
    }
    const quint64 u64Id = u64Key >> 3;
    switch (u64Key & 7) {
    case eUnsigned: {
        quint64 u64Value = 0;
        if (!readVarint(u64Value))
            return false;
        a_roItem = TIdValue(u64Id, u64Value);
        return true;
    }
    case eSigned: {
        qint64 i64Value = 0;
        if (!readZigZag(i64Value))
            return false;
        a_roItem = TIdValue(u64Id, i64Value);
        return true;
    }
    case eFloat: {
        float fValue = 0;
        if (!readFloat(fValue))
            return false;
        a_roItem = TIdValue(u64Id, fValue);
        return true;
    }
    case eDouble: {
        double dValue = 0;
        if (!readDouble(dValue))
            return false;
        a_roItem = TIdValue(u64Id, dValue);
        return true;
    }
    case eString: {
        QString oValue;
        if (!readString(oValue))
            return false;
        a_roItem = TIdValue(u64Id, oValue);
        return true;
    }
    default:
        // No length is known for these types, so nothing after them can be read.
        return false;
    }
}

} // namespace NIdValueList
} // namespace NRYX
