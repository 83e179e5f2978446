#pragma once

#include "idvalue.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

namespace NRYX {
namespace NIdValueList {

// The decoded items of one id/value record, in record order, with an index by id.
class CIdValueList
{
public:
    CIdValueList() = default;
    CIdValueList(const CIdValueList&) = default;
    CIdValueList& operator=(const CIdValueList&) = default;
    virtual ~CIdValueList() = default;

    // Replaces the content with the items of one record. On a malformed item it returns false and keeps the
    // items decoded before it.
    bool decode(const QByteArray& a_oBytes);

    void append(const TIdValue& a_oItem);
    bool contains(quint64 a_u64Id) const { return m_oIndex.contains(a_u64Id); }
    // The last item with this id, or an empty item.
    TIdValue value(quint64 a_u64Id) const;
    int count() const { return m_oItems.size(); }
    TIdValue at(int a_iIndex) const { return m_oItems.at(a_iIndex); }
    quint64 idAt(int a_iIndex) const { return m_oItems.at(a_iIndex).getId(); }
    void clear();

    static quint64 keyToId(quint64 a_u64Key) { return a_u64Key >> 3; }
    static unsigned keyToType(quint64 a_u64Key) { return static_cast<unsigned>(a_u64Key & 7); }

private:
    QVector<TIdValue> m_oItems;
    QHash<quint64, int> m_oIndex;
};

} // namespace NIdValueList
} // namespace NRYX
