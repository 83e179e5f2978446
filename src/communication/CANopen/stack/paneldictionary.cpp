/*
 * Builds at compile time the object dictionary tables of the panel and hands them out through
 * ObdInitRam. Descriptors made by sub and constant are grouped into entries, which makeCommArea
 * and makeManufacturerArea place in two tables ordered by rising index. The tables are constant
 * and shared; what varies lives in a TStorage bank, with a value slot for each writable or
 * read-only communication sub-entry and a link for each mappable manufacturer sub-entry. Slots in
 * a descriptor count from the base slot of its entry, so one descriptor array can serve many
 * entries. Slot numbers, descriptor lists and entry counts must therefore change together.
 */
#include "paneldictionary.h"

#include <array>
#include <cstddef>
#include <utility>

namespace NCanOpen {
namespace {

// Size in bytes. The default covers the one-byte types used here, boolean and unsigned 8; a string
// does not fit this scheme and states its size in its own descriptor.
constexpr TUint8 sizeOf(TUint8 a_u8Type)
{
    switch (a_u8Type) {
    case kObdTypeInteger16:
    case kObdTypeUnsigned16:
        return 2;
    case kObdTypeInteger32:
    case kObdTypeUnsigned32:
        return 4;
    case kObdTypeInteger64:
    case kObdTypeUnsigned64:
        return 8;
    default:
        return 1;
    }
}

// a_u16Slot is relative to the base slot of the entry, not to the whole bank. For example, slot 2
// in an RPDO communication entry whose base is 43 means value slot 45.
constexpr tObdSubEntry sub(TUint8 a_u8Sub, TUint8 a_u8Type, TUint8 a_u8Access, TUint16 a_u16Slot, TUint a_uDefault = 0)
{
    return tObdSubEntry{a_u8Sub, a_u8Type, a_u8Access, sizeOf(a_u8Type), a_u16Slot, a_uDefault, nullptr};
}
// The value sits in the default field and no storage is reserved for it. The slot is a plain 0,
// which does not mean that the descriptor owns slot 0.
constexpr tObdSubEntry constant(TUint8 a_u8Sub, TUint8 a_u8Type, TUint a_uValue)
{
    return tObdSubEntry{a_u8Sub, a_u8Type, kObdAccessConst, sizeOf(a_u8Type), 0, a_uValue, nullptr};
}

// ---- communication area -------------------------------------------------------------------------------
// Value slots, in table order.
enum : TUint16 {
    // Each base must equal the previous base plus the slots the previous object uses. The numbers
    // up to 15 are kept by hand, so a new object in front shifts all that follow; the later ones
    // are derived.
    kSlotDeviceType = 0,
    kSlotErrorRegister = 1,
    kSlotErrorField = 2,       // 2 slots
    kSlotSyncCobId = 4,
    kSlotEmcyCobId = 5,
    kSlotHbConsumer = 6,       // 8 slots
    kSlotHbProducer = 14,
    kSlotSdoClient = 15,       // 3 slots each
    // With 8 clients and 44 PDOs the bases are 15 + 24 = 39 here and 39 + 176 = 215 for the
    // mappings, and the total is 215 + 396 = 611 slots.
    kSlotRpdoComm = kSlotSdoClient + 3 * g_uSdoClientCount, // 4 slots each
    kSlotRpdoMap = kSlotRpdoComm + 4 * g_uRpdoCount,        // 9 slots each
    kValueSlots = kSlotRpdoMap + 9 * g_uRpdoCount
};

constexpr char g_acDeviceName[] = "Quillorin3";

constexpr tObdSubEntry g_aDeviceType[] = {sub(0, kObdTypeUnsigned32, kObdAccessRo, 0, g_u32PanelDeviceType)};
constexpr tObdSubEntry g_aErrorRegister[] = {sub(0, kObdTypeUnsigned8, kObdAccessRo, 0)};
// Sub-index 0 is a stored, writable value here and not a constant, so the object takes two slots,
// 2 and 3 of the bank.
constexpr tObdSubEntry g_aErrorField[] = {sub(0, kObdTypeUnsigned8, kObdAccessRwParam, 0, 1),
                                          sub(1, kObdTypeUnsigned32, kObdAccessRo, 1)};
constexpr tObdSubEntry g_aSyncCobId[] = {sub(0, kObdTypeUnsigned32, kObdAccessRwParam, 0, 0x80)};
// Written out because sizeOf has no answer for a string. sizeof counts the terminating zero too,
// so the ten characters give a size of 11.
constexpr tObdSubEntry g_aDeviceName[] = {
    tObdSubEntry{0, kObdTypeVisibleString, kObdAccessConst, sizeof(g_acDeviceName), 0, 0, g_acDeviceName}};
// Bit 31 set marks the COB-ID as not in use, so the object starts disabled until a valid
// identifier is written. The SDO client and RPDO defaults below use the same bit.
constexpr tObdSubEntry g_aEmcyCobId[] = {sub(0, kObdTypeUnsigned32, kObdAccessRwParam, 0, 0x80000000u)};
// The eight sub-entries are listed by hand and kSlotHbProducer assumes eight slots. Raising
// g_uHbConsumerCount alone would change only the reported count, not the list or the storage.
constexpr tObdSubEntry g_aHbConsumer[] = {
    constant(0, kObdTypeUnsigned8, g_uHbConsumerCount),
    sub(1, kObdTypeUnsigned32, kObdAccessRwParam, 0), sub(2, kObdTypeUnsigned32, kObdAccessRwParam, 1),
    sub(3, kObdTypeUnsigned32, kObdAccessRwParam, 2), sub(4, kObdTypeUnsigned32, kObdAccessRwParam, 3),
    sub(5, kObdTypeUnsigned32, kObdAccessRwParam, 4), sub(6, kObdTypeUnsigned32, kObdAccessRwParam, 5),
    sub(7, kObdTypeUnsigned32, kObdAccessRwParam, 6), sub(8, kObdTypeUnsigned32, kObdAccessRwParam, 7)};
constexpr tObdSubEntry g_aHbProducer[] = {sub(0, kObdTypeUnsigned16, kObdAccessRwParam, 0)};
constexpr tObdSubEntry g_aIdentity[] = {constant(0, kObdTypeUnsigned8, 4),
                                        constant(1, kObdTypeUnsigned32, g_u32PanelVendorId),
                                        constant(2, kObdTypeUnsigned32, g_u32PanelProductCode),
                                        constant(3, kObdTypeUnsigned32, g_u32PanelRevision),
                                        constant(4, kObdTypeUnsigned32, 0)};

// Sub-index 3 defaults to k + 1, so each client has its own row.
template <TUint K>
struct TSdoClientSubs
{
    // The array is a static member, so each K gets its own copy with a lasting address that an
    // entry can point to. Sub-index 0 is constant, hence three slots per client: 0, 1 and 2.
    static constexpr tObdSubEntry m_aSubs[] = {constant(0, kObdTypeUnsigned8, 3),
                                               sub(1, kObdTypeUnsigned32, kObdAccessRwParam, 0, 0x80000000u),
                                               sub(2, kObdTypeUnsigned32, kObdAccessRwParam, 1, 0x80000000u),
                                               sub(3, kObdTypeUnsigned8, kObdAccessRwParam, 2, K + 1)};
};

// No sub-index 4: it was the compatibility entry of older profiles.
constexpr tObdSubEntry g_aRpdoComm[] = {constant(0, kObdTypeUnsigned8, 5),
                                        sub(1, kObdTypeUnsigned32, kObdAccessRwParam, 0, 0x80000000u),
                                        sub(2, kObdTypeUnsigned8, kObdAccessRwParam, 1, 0xFF),
                                        sub(3, kObdTypeUnsigned16, kObdAccessRwParam, 2),
                                        sub(5, kObdTypeUnsigned16, kObdAccessRwParam, 3)};
// All nine sub-entries take a slot, the count included, because the count is written when a
// mapping is changed. Both RPDO arrays are shared by all 44 PDOs; only the base slot differs.
constexpr tObdSubEntry g_aRpdoMap[] = {
    sub(0, kObdTypeUnsigned8, kObdAccessRwParam, 0), sub(1, kObdTypeUnsigned32, kObdAccessRwParam, 1),
    sub(2, kObdTypeUnsigned32, kObdAccessRwParam, 2), sub(3, kObdTypeUnsigned32, kObdAccessRwParam, 3),
    sub(4, kObdTypeUnsigned32, kObdAccessRwParam, 4), sub(5, kObdTypeUnsigned32, kObdAccessRwParam, 5),
    sub(6, kObdTypeUnsigned32, kObdAccessRwParam, 6), sub(7, kObdTypeUnsigned32, kObdAccessRwParam, 7),
    sub(8, kObdTypeUnsigned32, kObdAccessRwParam, 8)};

// N is deduced from the array, so the descriptor count cannot drift from the list. It counts
// descriptors, not the highest sub-index. The entry keeps a pointer, so the array must have static
// storage.
template <std::size_t N>
constexpr tObdEntry entry(TUint16 a_u16Index, const tObdSubEntry (&a_raSubs)[N], TUint16 a_u16Slot,
                          TUint8 a_u8Check = kObdCheckNone)
{
    return tObdEntry{a_u16Index, TUint8(N), a_u8Check, a_u16Slot, a_raSubs};
}

// Expands to one entry per K, since every client has a different descriptor type and a plain loop
// could not name it. K = 2 gives index 0x1282, base slot 15 + 6 = 21 and a default of 3 in
// sub-index 3.
template <TUint... K>
constexpr std::array<tObdEntry, sizeof...(K)> sdoClients(std::integer_sequence<TUint, K...>)
{
    return {{entry(TUint16(g_u16SdoClientFirst + K), TSdoClientSubs<K>::m_aSubs, TUint16(kSlotSdoClient + 3 * K),
                   kObdCheckSdoClient)...}};
}

// Nine single objects, then the clients, then two entries per PDO: 9 + 8 + 88 = 105. When a single
// object is added to makeCommArea, the 9 must grow as well: a total too small stops the
// compile-time evaluation, one too large leaves an empty entry at the end.
constexpr TUint g_uCommEntries = 9 + g_uSdoClientCount + 2 * g_uRpdoCount;

constexpr std::array<tObdEntry, g_uCommEntries> makeCommArea()
{
    std::array<tObdEntry, g_uCommEntries> aTable{};
    TUint i = 0;
    aTable[i++] = entry(0x1000, g_aDeviceType, kSlotDeviceType);
    aTable[i++] = entry(0x1001, g_aErrorRegister, kSlotErrorRegister);
    aTable[i++] = entry(0x1003, g_aErrorField, kSlotErrorField, kObdCheckErrorField);
    aTable[i++] = entry(0x1005, g_aSyncCobId, kSlotSyncCobId, kObdCheckSyncCobId);
    // The name and the identity below hold only constants, so their base slot 0 is a filler and
    // shares nothing with the device type.
    aTable[i++] = entry(0x1008, g_aDeviceName, 0);
    aTable[i++] = entry(0x1014, g_aEmcyCobId, kSlotEmcyCobId, kObdCheckEmcyCobId);
    aTable[i++] = entry(0x1016, g_aHbConsumer, kSlotHbConsumer, kObdCheckHbConsumer);
    aTable[i++] = entry(0x1017, g_aHbProducer, kSlotHbProducer, kObdCheckHbProducer);
    aTable[i++] = entry(0x1018, g_aIdentity, 0);
    const auto aClients = sdoClients(std::make_integer_sequence<TUint, g_uSdoClientCount>());
    for (const tObdEntry& roClient : aClients)
        aTable[i++] = roClient;
    // Two loops rather than one, so that all communication entries precede all mapping entries and
    // the index keeps rising. PDO 1 gets 0x1401 with base slot 43 here and 0x1601 with base slot
    // 224 below.
    for (TUint n = 0; n < g_uRpdoCount; ++n)
        aTable[i++] = entry(TUint16(g_u16RpdoCommFirst + n), g_aRpdoComm, TUint16(kSlotRpdoComm + 4 * n),
                            kObdCheckRpdoComm);
    for (TUint n = 0; n < g_uRpdoCount; ++n)
        aTable[i++] = entry(TUint16(g_u16RpdoMapFirst + n), g_aRpdoMap, TUint16(kSlotRpdoMap + 9 * n),
                            kObdCheckRpdoMapping);
    return aTable;
}

constexpr std::array<tObdEntry, g_uCommEntries> g_aCommArea = makeCommArea();

// ---- manufacturer area ----------------------------------------------------------------------------------
// Sub-index 0 holds the count; sub-entries 1 .. are mappable, each with its own link slot.
template <std::size_t N>
struct TSubs
{
    tObdSubEntry m_a[N + 1];
};

// Sub-index 0 needs no link, so sub-index i + 1 takes link slot i: sub-index 1 uses slot 0 and
// sub-index 14 of a 14-value object uses slot 13.
template <std::size_t N>
constexpr TSubs<N> mappable(const TUint8 (&a_rau8Types)[N])
{
    TSubs<N> oSubs{};
    oSubs.m_a[0] = constant(0, kObdTypeUnsigned8, N);
    for (std::size_t i = 0; i < N; ++i)
        oSubs.m_a[i + 1] = sub(TUint8(i + 1), a_rau8Types[i], kObdAccessMappable, TUint16(i));
    return oSubs;
}

template <std::size_t N>
constexpr TSubs<N> uniform(TUint8 a_u8Type)
{
    TUint8 au8Types[N] = {};
    for (std::size_t i = 0; i < N; ++i)
        au8Types[i] = a_u8Type;
    return mappable(au8Types);
}

constexpr TUint8 g_au8Ignition[] = {kObdTypeUnsigned16, kObdTypeUnsigned8,  kObdTypeUnsigned64, kObdTypeUnsigned64,
                                    kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,
                                    kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,
                                    kObdTypeInteger16,  kObdTypeInteger16};
constexpr TUint8 g_au8Knock[] = {kObdTypeUnsigned64, kObdTypeUnsigned64, kObdTypeUnsigned32, kObdTypeUnsigned8,
                                 kObdTypeUnsigned8,  kObdTypeUnsigned8,  kObdTypeUnsigned8,  kObdTypeUnsigned16,
                                 kObdTypeUnsigned16, kObdTypeUnsigned8,  kObdTypeUnsigned8};
constexpr TUint8 g_au8Misc[] = {kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,  kObdTypeInteger16,
                                kObdTypeUnsigned16, kObdTypeUnsigned16, kObdTypeUnsigned16, kObdTypeUnsigned32,
                                kObdTypeUnsigned32, kObdTypeUnsigned32};

// These are named constants because the rows below keep pointers into them. Objects of the same
// shape share one; their links stay apart through the base slot given in makeManufacturerArea.
constexpr TSubs<14> g_oIgnition = mappable(g_au8Ignition);
constexpr TSubs<24> g_oBytes24 = uniform<24>(kObdTypeUnsigned8);
constexpr TSubs<24> g_oInts24 = uniform<24>(kObdTypeInteger16);
constexpr TSubs<2> g_oLongs2 = uniform<2>(kObdTypeUnsigned32);
constexpr TSubs<11> g_oKnock = mappable(g_au8Knock);
constexpr TSubs<20> g_oInts20 = uniform<20>(kObdTypeInteger16);
constexpr TSubs<3> g_oBytes3 = uniform<3>(kObdTypeUnsigned8);
constexpr TSubs<15> g_oInts15 = uniform<15>(kObdTypeInteger16);
constexpr TSubs<4> g_oBools4 = uniform<4>(kObdTypeBoolean);
constexpr TSubs<10> g_oMisc = mappable(g_au8Misc);
// Only a count of 0, so such an object can be found but has nothing to map and takes no link.
constexpr tObdSubEntry g_aEmptySlot[] = {constant(0, kObdTypeUnsigned8, 0)};

struct TManufacturerRow
{
    TUint16 m_u16Index;
    TUint8 m_u8Subs; // descriptors including sub-index 0
    const tObdSubEntry* m_pSubs;
};

// Stores the address of the descriptors, so a_roSubs must outlive the row; a temporary must not be
// passed.
template <std::size_t N>
constexpr TManufacturerRow row(TUint16 a_u16Index, const TSubs<N>& a_roSubs)
{
    return TManufacturerRow{a_u16Index, TUint8(N + 1), a_roSubs.m_a};
}

// The order here is the order of the finished table and also fixes the link slots. Keep new rows
// in rising index order.
constexpr TManufacturerRow g_aManufacturerRows[] = {
    row(0x2000, g_oIgnition), row(0x2001, g_oBytes24), row(0x2002, g_oBytes24), row(0x2003, g_oBytes24),
    row(0x2004, g_oInts24),   row(0x2005, g_oBytes24), row(0x2006, g_oLongs2),  row(0x2200, g_oKnock),
    row(0x2400, g_oInts20),   row(0x2410, g_oInts20),  row(0x2420, g_oInts20),  row(0x2500, g_oBytes3),
    row(0x2501, g_oInts15),   row(0x2510, g_oBytes3),  row(0x2511, g_oInts15),  row(0x2520, g_oBytes3),
    row(0x2521, g_oInts15),   {0x2900, 1, g_aEmptySlot}, {0x2904, 1, g_aEmptySlot}, {0x2908, 1, g_aEmptySlot},
    row(0x3000, g_oBools4),   row(0x3010, g_oMisc)};

constexpr TUint g_uManufacturerEntries = sizeof(g_aManufacturerRows) / sizeof(g_aManufacturerRows[0]);

// Sums the sub-entries without sub-index 0, giving 275 links for the rows above. It must count
// just as makeManufacturerArea advances its slot, or the link array would not match the bases.
constexpr TUint linkCount()
{
    TUint uLinks = 0;
    for (const TManufacturerRow& roRow : g_aManufacturerRows)
        uLinks += roRow.m_u8Subs - 1u;
    return uLinks;
}

constexpr std::array<tObdEntry, g_uManufacturerEntries> makeManufacturerArea()
{
    std::array<tObdEntry, g_uManufacturerEntries> aTable{};
    TUint16 u16Slot = 0;
    for (TUint i = 0; i < g_uManufacturerEntries; ++i) {
        const TManufacturerRow& roRow = g_aManufacturerRows[i];
        aTable[i] = tObdEntry{roRow.m_u16Index, roRow.m_u8Subs, kObdCheckNone, u16Slot, roRow.m_pSubs};
        // The next base follows the last link of this row. 0x2000 has 15 descriptors and starts at
        // 0, so 0x2001 starts at 14 and 0x2002 at 38; an empty object leaves the base unchanged.
        u16Slot = TUint16(u16Slot + roRow.m_u8Subs - 1);
    }
    return aTable;
}

constexpr std::array<tObdEntry, g_uManufacturerEntries> g_aManufacturerArea = makeManufacturerArea();
constexpr TUint g_uLinks = linkCount();

// One bank of changing data. Each communication value takes a whole TUint, even if the object has
// one byte. Manufacturer values are not held here, only the links to them.
struct TStorage
{
    TUint m_au32Values[kValueSlots];
    tObdLink m_aLinks[g_uLinks];
};
TStorage g_aStorage[2];

} // namespace
} // namespace NCanOpen

// Fills the record with pointers to the constant tables and to one bank. The bank itself is
// neither cleared nor loaded with defaults here, and two calls that select the same bank share its
// contents.
extern "C" tCopKernel ObdInitRam(tObdInitParam* a_pInit, TUint a_uArgument)
{
    using namespace NCanOpen;
    if (a_pInit == nullptr)
        return kCopSuccessful;
    TStorage& roStorage = g_aStorage[a_uArgument == 2 ? 1 : 0];
    *a_pInit = tObdInitParam{};
    a_pInit->m_apTable[kObdTableComm] = g_aCommArea.data();
    a_pInit->m_au16Count[kObdTableComm] = TUint16(g_aCommArea.size());
    a_pInit->m_apTable[kObdTableManufacturer] = g_aManufacturerArea.data();
    a_pInit->m_au16Count[kObdTableManufacturer] = TUint16(g_aManufacturerArea.size());
    a_pInit->m_apTable[kObdTableProfile] = nullptr;
    a_pInit->m_au16Count[kObdTableProfile] = 0;
    a_pInit->m_pValues = roStorage.m_au32Values;
    a_pInit->m_u16ValueCount = kValueSlots;
    a_pInit->m_pLinks = roStorage.m_aLinks;
    a_pInit->m_u16LinkCount = TUint16(g_uLinks);
    return kCopSuccessful;
}
