#pragma once

#include "idvalue.h"

#include <QByteArray>

namespace NRYX {
namespace NIdValueList {

// Walks the bytes of one id/value record. The array is referenced, not copied: it must outlive the decoder and
// stay unchanged while it is read. Every read leaves its output untouched when it fails.
class CIdValueListDecoder
{
public:
    explicit CIdValueListDecoder(const QByteArray& a_oBytes);
    virtual ~CIdValueListDecoder() = default;

    bool atEnd() const { return m_bError || m_iPosition >= m_roBytes.size(); }
    bool hasError() const { return m_bError; }

    bool readVarint(quint64& a_ru64Value);
    bool readZigZag(qint64& a_ri64Value);
    bool readFloat(float& a_rfValue);
    bool readDouble(double& a_rdValue);
    bool readString(QString& a_roValue);
    bool readItem(TIdValue& a_roItem);

private:
    const QByteArray& m_roBytes;
    int m_iPosition;
    bool m_bError;
};

} // namespace NIdValueList
} // namespace NRYX
