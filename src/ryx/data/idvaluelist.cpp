/*
 * Decodes a record item by item into a vector that keeps record order, and a hash that finds the
 * position of an id. Both are changed only together, in append() and clear().
 */
#include "idvaluelist.h"

#include "idvaluelistdecoder.h"

namespace NRYX {
namespace NIdValueList {

bool CIdValueList::decode(const QByteArray& a_oBytes)
{
    clear();
    CIdValueListDecoder oDecoder(a_oBytes);
    while (!oDecoder.atEnd()) {
        TIdValue oItem;
        if (!oDecoder.readItem(oItem))
            return false;
        append(oItem);
    }
    return true;
}

void CIdValueList::append(const TIdValue& a_oItem)
{
    if (!a_oItem.isValid())
        return;
    m_oItems.append(a_oItem);
    // For a repeated id the insert replaces the position, so value() finds the last item while the
    // earlier ones stay reachable by index.
    m_oIndex.insert(a_oItem.getId(), m_oItems.size() - 1);
}

TIdValue CIdValueList::value(quint64 a_u64Id) const
{
    const auto it = m_oIndex.constFind(a_u64Id);
    return it == m_oIndex.constEnd() ? TIdValue() : m_oItems.at(it.value());
}

void CIdValueList::clear()
{
    m_oItems.clear();
    m_oIndex.clear();
}

} // namespace NIdValueList
} // namespace NRYX
