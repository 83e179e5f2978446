/*
 * Checks, searches and reads dictionary tables supplied by a builder. init() accepts them only
 * after checkTable() has confirmed their order, sizes and slots, and later look-ups rely on that
 * without checking again. Only the descriptor is copied: tables, values and links stay in the
 * builder's memory and must live as long as they are used here. A look-up goes through the
 * position table for 0x1000 to 0x1FFF or else by binary search, and slot base plus slot then leads
 * to the value or link.
 */
#include "objectdictionary.h"

#include <cstring>

namespace NCanOpen {

tCopKernel abortToKernel(TUint a_u32Abort)
{
    switch (a_u32Abort) {
    case kAbortNone:
        return kCopSuccessful;
    case kAbortNoObject:
        return kCopObjectNotExist;
    case kAbortNoSubIndex:
        return kCopSubIndexNotExist;
    case kAbortUnsupportedAccess:
    case kAbortWriteOnly:
    case kAbortReadOnly:
    case kAbortLocalControl:
        return kCopAccessDenied;
    case kAbortTypeLength:
    case kAbortTypeTooHigh:
    case kAbortTypeTooLow:
        return kCopDataSizeError;
    case kAbortDeviceState:
        return kCopWrongNmtState;
    // Codes without a case of their own end here, kAbortNoData among them.
    default:
        return kCopValueRefused;
    }
}

namespace {

TUint8 tableOf(TUint16 a_u16Index)
{
    // 0x1FFF is still in the communication table, 0x2000 is the first manufacturer index and
    // 0x6000 the first profile index.
    if (a_u16Index < 0x2000)
        return kObdTableComm;
    return a_u16Index < 0x6000 ? kObdTableManufacturer : kObdTableProfile;
}

} // namespace

bool CObjectDictionary::checkTable(const tObdEntry* a_pTable, TUint16 a_u16Count, bool a_bManufacturer) const
{
    if (a_u16Count != 0 && a_pTable == nullptr)
        return false;
    for (TUint16 i = 0; i < a_u16Count; ++i) {
        const tObdEntry& roEntry = a_pTable[i];
        // Strictly ascending, so a duplicate index is refused too. search() halves the table and
        // could miss entries in any other order.
        if (i > 0 && a_pTable[i - 1].m_u16Index >= roEntry.m_u16Index)
            return false;
        if (roEntry.m_u8SubCount != 0 && roEntry.m_pSubs == nullptr)
            return false;
        for (TUint8 s = 0; s < roEntry.m_u8SubCount; ++s) {
            const tObdSubEntry& roSub = roEntry.m_pSubs[s];
            if (s > 0 && roEntry.m_pSubs[s - 1].m_u8SubIndex >= roSub.m_u8SubIndex)
                return false;
            // The sum is formed in TUint so that it cannot wrap at 16 bits: base 0xFFFF plus slot
            // 1 gives 0x10000 and fails the limits below, instead of passing as slot 0.
            const TUint uSlot = TUint(roEntry.m_u16SlotBase) + roSub.m_u16Slot;
            switch (roSub.m_u8Access) {
            case kObdAccessConst:
                // Without a data pointer the constant is the 32-bit default field itself, so it
                // can have at most 4 bytes.
                if (roSub.m_u8Size == 0 || (roSub.m_pcConst == nullptr && roSub.m_u8Size > 4))
                    return false;
                break;
            case kObdAccessMappable:
                // Links are allowed in the manufacturer and profile tables, both checked with the
                // flag set, but not in the communication table. The slot counts links here, not
                // values.
                if (!a_bManufacturer || uSlot >= m_oInit.m_u16LinkCount || roSub.m_u8Size == 0 || roSub.m_u8Size > 8)
                    return false;
                break;
            default:
                if (uSlot >= m_oInit.m_u16ValueCount || roSub.m_u8Size == 0 || roSub.m_u8Size > 4)
                    return false;
                break;
            }
        }
    }
    return true;
}

tCopKernel CObjectDictionary::init(const tObdInitParam& a_roInit)
{
    // Clearing first means that a refused set of tables leaves an empty, invalid dictionary and
    // not the previous one.
    clear();
    m_oInit = a_roInit;
    if ((m_oInit.m_u16ValueCount != 0 && m_oInit.m_pValues == nullptr)
        || (m_oInit.m_u16LinkCount != 0 && m_oInit.m_pLinks == nullptr)
        || !checkTable(m_oInit.m_apTable[kObdTableComm], m_oInit.m_au16Count[kObdTableComm], false)
        || !checkTable(m_oInit.m_apTable[kObdTableManufacturer], m_oInit.m_au16Count[kObdTableManufacturer], true)
        || !checkTable(m_oInit.m_apTable[kObdTableProfile], m_oInit.m_au16Count[kObdTableProfile], true)) {
        m_oInit = tObdInitParam{};
        return kCopIllegalParameter;
    }
    m_bValid = true;
    // The communication area, which every SDO access and PDO set-up looks up, by a direct table.
    const TUint16 u16CommCount = m_oInit.m_au16Count[kObdTableComm];
    // The map stores position + 1 in a byte, so 255 entries is the most it can hold: the last
    // position, 254, is stored as 255. With more entries the map stays off and find() searches
    // instead.
    m_bCommMap = u16CommCount <= 0xFF;
    for (TUint16 i = 0; m_bCommMap && i < u16CommCount; ++i) {
        // An index below 0x1000 wraps to a huge offset, so the one comparison below excludes both
        // ends of the range.
        const TUint uOffset = TUint(m_oInit.m_apTable[kObdTableComm][i].m_u16Index) - 0x1000u;
        if (uOffset < 0x1000u)
            m_au8CommEntry[uOffset] = TUint8(i + 1);
    }
    // Values and links are written only now that their slots are known to fit the storage.
    loadDefaults();
    clearLinks();
    return kCopSuccessful;
}

void CObjectDictionary::clear()
{
    m_oInit = tObdInitParam{};
    m_bValid = false;
    m_bCommMap = false;
    std::memset(m_au8CommEntry, 0, sizeof(m_au8CommEntry));
}

void CObjectDictionary::loadDefaults()
{
    for (TUint8 t = 0; t < kObdTableCount; ++t) {
        for (TUint16 i = 0; i < m_oInit.m_au16Count[t]; ++i) {
            const tObdEntry& roEntry = m_oInit.m_apTable[t][i];
            for (TUint8 s = 0; s < roEntry.m_u8SubCount; ++s) {
                const tObdSubEntry& roSub = roEntry.m_pSubs[s];
                // Constants have no value slot, and the slot of a mappable sub-entry numbers a
                // link; writing through it here would overwrite the value of some other entry.
                if (roSub.m_u8Access != kObdAccessConst && roSub.m_u8Access != kObdAccessMappable)
                    value(roEntry, roSub) = roSub.m_u32Default;
            }
        }
    }
}

void CObjectDictionary::clearLinks()
{
    // Until a variable is linked again, reading its sub-entry returns kAbortNoData.
    for (TUint16 i = 0; i < m_oInit.m_u16LinkCount; ++i)
        m_oInit.m_pLinks[i] = tObdLink{nullptr, nullptr, nullptr};
}

const tObdEntry* CObjectDictionary::search(TUint16 a_u16Index) const
{
    const TUint8 uTable = tableOf(a_u16Index);
    const tObdEntry* pTable = m_oInit.m_apTable[uTable];
    // The range searched is uLow up to but not including uHigh. With 5 entries and the match at
    // position 3, the middle goes 2, 4, 3. An empty table skips the loop, so its pointer, which
    // may be null, is not followed.
    TUint uLow = 0;
    TUint uHigh = m_oInit.m_au16Count[uTable];
    while (uLow < uHigh) {
        const TUint uMid = (uLow + uHigh) / 2;
        const TUint16 u16Index = pTable[uMid].m_u16Index;
        if (u16Index == a_u16Index)
            return &pTable[uMid];
        if (u16Index < a_u16Index)
            uLow = uMid + 1;
        else
            uHigh = uMid;
    }
    return nullptr;
}

TUint CObjectDictionary::readEntry(const tObdEntry* a_pEntry, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                                   TUint& a_ruSize) const
{
    // Set first so that each refusal below reports a size of 0.
    a_ruSize = 0;
    if (a_pEntry == nullptr)
        return kAbortNoObject;
    const tObdSubEntry* pSub = findSub(*a_pEntry, a_u8Sub);
    if (pSub == nullptr)
        return kAbortNoSubIndex;
    // Refused as a whole before copying, so the buffer never gets part of a value.
    if (a_uCapacity < pSub->m_u8Size)
        return kAbortTypeTooHigh;
    const TUint uSize = pSub->m_u8Size;
    switch (pSub->m_u8Access) {
    case kObdAccessConst:
        if (pSub->m_pcConst != nullptr) {
            std::memcpy(a_pBuffer, pSub->m_pcConst, uSize);
        } else {
            copyUpTo4(a_pBuffer, &pSub->m_u32Default, uSize);
        }
        break;
    case kObdAccessMappable: {
        const tObdLink& roLink = m_oInit.m_pLinks[a_pEntry->m_u16SlotBase + pSub->m_u16Slot];
        if (roLink.m_pData == nullptr)
            return kAbortNoData;
        // The length comes from the table, so the linked variable must have at least that many
        // bytes.
        std::memcpy(a_pBuffer, roLink.m_pData, uSize);
        break;
    }
    default:
        copyUpTo4(a_pBuffer, &m_oInit.m_pValues[a_pEntry->m_u16SlotBase + pSub->m_u16Slot], uSize);
        break;
    }
    a_ruSize = uSize;
    return kAbortNone;
}

TUint CObjectDictionary::read(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                              TUint& a_ruSize) const
{
    // The search has a call of its own, so that the direct path keeps no registers for after a call.
    const tObdEntry* pEntry;
    // A direct hit may still carry a null entry, meaning that the index does not exist;
    // readEntry() turns it into kAbortNoObject and no search is needed.
    if (findDirect(a_u16Index, pEntry))
        return readEntry(pEntry, a_u8Sub, a_pBuffer, a_uCapacity, a_ruSize);
    return readSearched(a_u16Index, a_u8Sub, a_pBuffer, a_uCapacity, a_ruSize);
}

TUint CObjectDictionary::readSearched(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                                      TUint& a_ruSize) const
{
    return readEntry(search(a_u16Index), a_u8Sub, a_pBuffer, a_uCapacity, a_ruSize);
}

bool CObjectDictionary::getNumber(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue) const
{
    const tObdEntry* pEntry = find(a_u16Index);
    const tObdSubEntry* pSub = pEntry ? findSub(*pEntry, a_u8Sub) : nullptr;
    // On failure the caller's value is left untouched, so a default set beforehand survives;
    // CNmt::resetComm() relies on this.
    if (pSub == nullptr || !isNumber(*pSub))
        return false;
    a_ruValue = number(*pEntry, *pSub);
    return true;
}

bool CObjectDictionary::setNumber(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uValue)
{
    const tObdEntry* pEntry = find(a_u16Index);
    const tObdSubEntry* pSub = pEntry ? findSub(*pEntry, a_u8Sub) : nullptr;
    // Read-only entries are accepted, since the stack itself may change them. Constants and linked
    // variables have no value slot to write.
    if (pSub == nullptr || pSub->m_u8Access == kObdAccessConst || pSub->m_u8Access == kObdAccessMappable)
        return false;
    // The whole 32-bit slot is written whatever the sub-entry's size. getNumber() returns all of
    // it, while readEntry() copies only the declared bytes, so the value should fit that size.
    m_oInit.m_pValues[pEntry->m_u16SlotBase + pSub->m_u16Slot] = a_uValue;
    return true;
}

} // namespace NCanOpen
