#pragma once

#include <QByteArray>

namespace NCommon {

// Keyed hash (RFC 2104) over one of QCryptographicHash's algorithms, numbered as Qt 5 numbers them. A small
// value type: the pads are prepared once from the key.
class CHmac
{
public:
    explicit CHmac(int a_iAlgorithm = 3, const QByteArray& a_oKey = QByteArray());

    void setAlgorithm(int a_iAlgorithm);
    void setKey(const QByteArray& a_oKey);
    QByteArray calculate(const QByteArray& a_oData) const;

    int getAlgorithm() const { return m_i32Algorithm; }
    int getBlockSize() const { return m_i32BlockSize; }
    int getDigestSize() const { return m_i32DigestSize; }
    // Algorithms without sizes in the table (Keccak, unknown numbers) produce nothing usable.
    bool isUsable() const { return m_i32BlockSize > 0 && m_i32DigestSize > 0; }

private:
    QByteArray hash(const QByteArray& a_oFirst, const QByteArray& a_oSecond) const;

    int m_i32BlockSize = 0;
    int m_i32DigestSize = 0;
    int m_i32Algorithm = -1;
    QByteArray m_oInnerPadKey;
    QByteArray m_oOuterPadKey;
    QByteArray m_oKey;
};

} // namespace NCommon
