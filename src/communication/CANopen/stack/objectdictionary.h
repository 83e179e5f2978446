#pragma once

#include "copdefs.h"

#include <cstring>

extern "C" {

// CiA 301 data types used by the dictionaries.
enum : TUint8 {
    kObdTypeBoolean = 0x01,
    kObdTypeInteger8 = 0x02,
    kObdTypeInteger16 = 0x03,
    kObdTypeInteger32 = 0x04,
    kObdTypeUnsigned8 = 0x05,
    kObdTypeUnsigned16 = 0x06,
    kObdTypeUnsigned32 = 0x07,
    kObdTypeVisibleString = 0x09,
    kObdTypeInteger64 = 0x15,
    kObdTypeUnsigned64 = 0x1B
};

enum : TUint8 {
    kObdAccessRo,       // read-only; the stack itself may change it
    kObdAccessRw,
    kObdAccessConst,    // fixed value from the table
    kObdAccessRwParam,  // communication parameter: writes go through the stack's check for the entry
    kObdAccessMappable  // no storage: the program variable linked to it
};

// Which check of the stack guards the writes to an entry's rw-parameter sub-entries.
enum : TUint8 {
    kObdCheckNone,
    kObdCheckErrorField,   // 0x1003
    kObdCheckSyncCobId,    // 0x1005
    kObdCheckEmcyCobId,    // 0x1014
    kObdCheckHbConsumer,   // 0x1016
    kObdCheckHbProducer,   // 0x1017
    kObdCheckSdoClient,    // 0x1280 ..
    kObdCheckRpdoComm,     // 0x1400 ..
    kObdCheckRpdoMapping   // 0x1600 ..
};

struct tObdSubEntry
{
    TUint8 m_u8SubIndex;
    TUint8 m_u8Type;
    TUint8 m_u8Access;
    TUint8 m_u8Size;       // bytes
    TUint16 m_u16Slot;     // added to the entry's slot base: value slot (ro/rw/param) or link slot (mappable)
    TUint m_u32Default;    // default or const value of a number
    const char* m_pcConst; // const data of a string (m_u8Size bytes), else null
};

struct tObdEntry
{
    TUint16 m_u16Index;
    TUint8 m_u8SubCount;   // sub-entries in m_pSubs, sorted by sub-index
    TUint8 m_u8Check;
    TUint16 m_u16SlotBase;
    const tObdSubEntry* m_pSubs;
};

struct tObdLink
{
    void* m_pData;
    tVarCallback m_pfnCallback;
    void* m_pArg;
};

enum : TUint8 { kObdTableComm = 0, kObdTableManufacturer = 1, kObdTableProfile = 2, kObdTableCount = 3 };

// The dictionary the builder hands to the stack: three tables sorted by index, and their storage.
struct tObdInitParam
{
    const tObdEntry* m_apTable[kObdTableCount];
    TUint16 m_au16Count[kObdTableCount];
    TUint* m_pValues;       // one 32-bit slot per ro/rw/param sub-entry (all are at most 4 bytes)
    TUint16 m_u16ValueCount;
    tObdLink* m_pLinks;     // one per mappable sub-entry
    TUint16 m_u16LinkCount;
};

typedef tCopKernel (*tObdInitFunction)(tObdInitParam* a_pInit, TUint a_uArgument);

} // extern "C"

namespace NCanOpen {

// CiA 301 SDO abort codes the stack uses.
enum ESdoAbort : TUint {
    kAbortNone = 0,
    kAbortToggle = 0x05030000,
    kAbortTimeout = 0x05040000,
    kAbortCommand = 0x05040001,
    kAbortOutOfMemory = 0x05040005,
    kAbortUnsupportedAccess = 0x06010000,
    kAbortWriteOnly = 0x06010001,
    kAbortReadOnly = 0x06010002,
    kAbortNoObject = 0x06020000,
    kAbortNotMappable = 0x06040041,
    kAbortPdoLength = 0x06040042,
    kAbortParamIncompatible = 0x06040043,
    kAbortTypeLength = 0x06070010,
    kAbortTypeTooHigh = 0x06070012,
    kAbortTypeTooLow = 0x06070013,
    kAbortNoSubIndex = 0x06090011,
    kAbortValueRange = 0x06090030,
    kAbortGeneral = 0x08000000,
    kAbortLocalControl = 0x08000021,
    kAbortDeviceState = 0x08000022,
    kAbortNoData = 0x08000024
};

// The error code of a refused local access, from its abort code.
tCopKernel abortToKernel(TUint a_u32Abort);

// At most four bytes, in fixed-size moves: a call of the library's copy would cost more than the copy. A value
// slot's bytes (the dictionary's values are in the host's order) and an expedited SDO's data go this way.
inline void copyUpTo4(void* a_pTarget, const void* a_pSource, TUint a_uSize)
{
    switch (a_uSize) {
    case 4:
        std::memcpy(a_pTarget, a_pSource, 4);
        break;
    case 3:
        std::memcpy(a_pTarget, a_pSource, 2);
        std::memcpy(static_cast<TUint8*>(a_pTarget) + 2, static_cast<const TUint8*>(a_pSource) + 2, 1);
        break;
    case 2:
        std::memcpy(a_pTarget, a_pSource, 2);
        break;
    case 1:
        std::memcpy(a_pTarget, a_pSource, 1);
        break;
    default:
        break;
    }
}

// Look-up and raw access of the dictionary tables; writes with checks live in the stack.
class CObjectDictionary
{
public:
    // Takes the builder's tables after checking that they are sorted and their slots fit the storage.
    tCopKernel init(const tObdInitParam& a_roInit);
    void clear();
    bool isValid() const { return m_bValid; }

    // Default values into every value slot (communication reset; only the communication area has any).
    void loadDefaults();
    // Every link cleared (application reset).
    void clearLinks();

    // The communication objects through their direct table, the others by search.
    const tObdEntry* find(TUint16 a_u16Index) const
    {
        const tObdEntry* pEntry;
        return findDirect(a_u16Index, pEntry) ? pEntry : search(a_u16Index);
    }
    // True when the index is in the direct table, with its entry or null in a_rpEntry.
    bool findDirect(TUint16 a_u16Index, const tObdEntry*& a_rpEntry) const
    {
        const TUint uCommOffset = TUint(a_u16Index) - 0x1000u;
        if (!m_bCommMap || uCommOffset >= 0x1000u)
            return false;
        const TUint8 u8Position = m_au8CommEntry[uCommOffset];
        a_rpEntry = u8Position != 0 ? &m_oInit.m_apTable[kObdTableComm][u8Position - 1] : nullptr;
        return true;
    }
    static const tObdSubEntry* findSub(const tObdEntry& a_roEntry, TUint8 a_u8Sub)
    {
        for (TUint8 s = 0; s < a_roEntry.m_u8SubCount; ++s) {
            if (a_roEntry.m_pSubs[s].m_u8SubIndex == a_u8Sub)
                return &a_roEntry.m_pSubs[s];
        }
        return nullptr;
    }

    TUint& value(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub)
    {
        return m_oInit.m_pValues[a_roEntry.m_u16SlotBase + a_roSub.m_u16Slot];
    }
    TUint value(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub) const
    {
        return m_oInit.m_pValues[a_roEntry.m_u16SlotBase + a_roSub.m_u16Slot];
    }
    tObdLink& link(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub)
    {
        return m_oInit.m_pLinks[a_roEntry.m_u16SlotBase + a_roSub.m_u16Slot];
    }
    tObdLink& linkAt(TUint16 a_u16Slot) { return m_oInit.m_pLinks[a_u16Slot]; }
    TUint16 linkSlot(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub) const
    {
        return TUint16(a_roEntry.m_u16SlotBase + a_roSub.m_u16Slot);
    }

    // Reads a sub-entry's bytes (little-endian) into the buffer; returns an abort code.
    TUint read(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity, TUint& a_ruSize) const;
    // The read of an expedited upload: a value of at most 4 bytes as a word (the bytes past its size 0) and its size,
    // or an abort code, kAbortTypeTooHigh for a larger value. A number of the communication area, the bulk of the
    // reads, is taken from its slot as a whole word instead of being copied a byte count at a time.
    TUint readWord(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue, TUint& a_ruSize) const
    {
        const tObdEntry* pEntry;
        const tObdSubEntry* pSub;
        if (!findDirect(a_u16Index, pEntry) || pEntry == nullptr || (pSub = findSub(*pEntry, a_u8Sub)) == nullptr
            || !isNumber(*pSub)) {
            a_ruValue = 0;
            return read(a_u16Index, a_u8Sub, &a_ruValue, 4, a_ruSize);
        }
        // A number is 1 to 4 bytes long (checked when the tables are taken).
        static constexpr TUint s_auMask[5] = {0, 0xFFu, 0xFFFFu, 0xFFFFFFu, 0xFFFFFFFFu};
        a_ruSize = pSub->m_u8Size;
        a_ruValue = number(*pEntry, *pSub) & s_auMask[a_ruSize];
        return kAbortNone;
    }
    // Internal number access without checks; false when there is no such value slot.
    bool getNumber(TUint16 a_u16Index, TUint8 a_u8Sub, TUint& a_ruValue) const;
    bool setNumber(TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uValue);

private:
    // A sub-entry held as a number (its value slot, or a constant of the table), not as bytes or a linked variable.
    static bool isNumber(const tObdSubEntry& a_roSub)
    {
        return a_roSub.m_pcConst == nullptr && a_roSub.m_u8Access != kObdAccessMappable;
    }
    TUint number(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub) const
    {
        return a_roSub.m_u8Access == kObdAccessConst ? a_roSub.m_u32Default : value(a_roEntry, a_roSub);
    }
    bool checkTable(const tObdEntry* a_pTable, TUint16 a_u16Count, bool a_bManufacturer) const;
    const tObdEntry* search(TUint16 a_u16Index) const;
    [[gnu::noinline]] TUint readSearched(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                                         TUint& a_ruSize) const;
    [[gnu::always_inline]] inline TUint readEntry(const tObdEntry* a_pEntry, TUint8 a_u8Sub, void* a_pBuffer,
                                                  TUint a_uCapacity, TUint& a_ruSize) const;

    tObdInitParam m_oInit{};
    bool m_bValid = false;
    bool m_bCommMap = false;
    TUint8 m_au8CommEntry[0x1000] = {};  // entry position + 1 of the indexes 0x1000 .. 0x1FFF, 0 for none
};

} // namespace NCanOpen
