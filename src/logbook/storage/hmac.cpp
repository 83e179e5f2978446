/*
 * Computes a keyed hash by hashing the data behind an inner pad, then that digest behind an outer
 * pad. setKey derives both pads from key and block size, so calculate only has to run the two
 * hashes.
 */
#include "hmac.h"

#include <QCryptographicHash>

namespace NCommon {

namespace {
// Bit counts per QCryptographicHash::Algorithm value 0..14: block sizes, then digest sizes.
constexpr int g_aiSIZES[2][15] = {
    {512, 512, 512, 512, 512, 1024, 1024, 0, 0, 0, 0, 1152, 1088, 832, 576},
    {128, 128, 160, 224, 256, 384, 512, 0, 0, 0, 0, 224, 256, 384, 512},
};
} // namespace

CHmac::CHmac(int a_iAlgorithm, const QByteArray& a_oKey)
{
    setAlgorithm(a_iAlgorithm);
    setKey(a_oKey);
}

// Table sizes are bits, the members bytes: algorithm 4 gives 512 / 8 = 64 and 256 / 8 = 32.
// Numbers outside the table get size 0, which makes the object unusable.
void CHmac::setAlgorithm(int a_iAlgorithm)
{
    m_i32Algorithm = a_iAlgorithm;
    if (a_iAlgorithm >= 0 && a_iAlgorithm < 15) {
        m_i32BlockSize = g_aiSIZES[0][a_iAlgorithm] / 8;
        m_i32DigestSize = g_aiSIZES[1][a_iAlgorithm] / 8;
    } else {
        m_i32BlockSize = 0;
        m_i32DigestSize = 0;
    }
    // The pads depend on the block size.
    setKey(m_oKey);
}

void CHmac::setKey(const QByteArray& a_oKey)
{
    // Kept unpadded so that setAlgorithm can derive the pads again.
    m_oKey = a_oKey;
    if (!isUsable()) {
        m_oInnerPadKey.clear();
        m_oOuterPadKey.clear();
        return;
    }
    QByteArray oKey = a_oKey;
    // A 100-byte key with 64-byte blocks becomes its digest; a 20-byte key just gets 44 zero
    // bytes.
    if (oKey.size() > m_i32BlockSize)
        oKey = QCryptographicHash::hash(oKey, QCryptographicHash::Algorithm(m_i32Algorithm));
    oKey.append(QByteArray(m_i32BlockSize - oKey.size(), '\0'));
    m_oInnerPadKey = oKey;
    m_oOuterPadKey = oKey;
    for (int i = 0; i < m_i32BlockSize; ++i) {
        m_oInnerPadKey[i] = char(oKey.at(i) ^ 0x36);
        m_oOuterPadKey[i] = char(oKey.at(i) ^ 0x5C);
    }
}

QByteArray CHmac::hash(const QByteArray& a_oFirst, const QByteArray& a_oSecond) const
{
    QCryptographicHash oHash{QCryptographicHash::Algorithm(m_i32Algorithm)};
    oHash.addData(a_oFirst);
    oHash.addData(a_oSecond);
    return oHash.result();
}

QByteArray CHmac::calculate(const QByteArray& a_oData) const
{
    // Keeps unsupported algorithm numbers away from QCryptographicHash; the caller gets an empty
    // array.
    if (!isUsable())
        return QByteArray();
    return hash(m_oOuterPadKey, hash(m_oInnerPadKey, a_oData));
}

} // namespace NCommon
