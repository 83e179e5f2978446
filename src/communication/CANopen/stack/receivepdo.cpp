/*
 * Turns the RPDO parameters held in the dictionary into short lists of copies and calls, and runs
 * those lists for each received frame. Mapping entries are first resolved to link slots and frame
 * offsets, then link combines them with the variables currently attached to those slots. The check
 * methods judge a dictionary write and change nothing; the apply methods take over a write
 * afterwards. Since compiling reads the dictionary, its values must be in place before resetComm
 * or applyMapping runs, and relink must follow a change of links.
 */
#include "receivepdo.h"


#include <cstring>

namespace NCanOpen {

namespace {

// COB-IDs a PDO may not use (CiA 301 restricted identifiers).
bool isRestricted(TUint a_uId)
{
    // The gaps matter: 0x180 is refused but 0x181 is free, and 0x80, 0x100 and 0x700 pass too. A
    // clash with an identifier already in use is found by cobOwner in checkComm.
    return a_uId <= 0x7F || (a_uId >= 0x101 && a_uId <= 0x180) || (a_uId >= 0x581 && a_uId <= 0x5FF)
           || (a_uId >= 0x601 && a_uId <= 0x67F) || (a_uId >= 0x6E0 && a_uId <= 0x6FF)
           || (a_uId >= 0x701 && a_uId <= 0x77F) || a_uId >= 0x780;
}

} // namespace

void CReceivePdo::reset()
{
    resetComm();
    m_uLengthErrors = 0;
}

// Reloads every PDO from the dictionary. Clearing the whole row also drops the callback given to
// setCallback, so it has to be set again afterwards. The length error count survives; only reset
// clears it.
void CReceivePdo::resetComm()
{
    for (TUint8 n = 0; n < m_uPDOS; ++n) {
        TPdo& roPdo = m_aPdo[n];
        roPdo = TPdo{};
        TUint uCob = 0x80000000u;
        m_roPort.dictionary().getNumber(TUint16(0x1400 + n), 1, uCob);
        roPdo.m_u32CobId = uCob;
        compile(n);
    }
}

TUint16 CReceivePdo::cobId(TUint8 a_u8Pdo) const
{
    const TUint uCob = m_aPdo[a_u8Pdo].m_u32CobId;
    // 0 can stand for an invalid PDO because checkComm refuses 0 as a valid identifier.
    return (uCob & 0x80000000u) ? 0 : TUint16(uCob & 0x7FF);
}

// Splits a mapping entry into its parts: 0x20010308 is index 0x2001, sub-index 3, 8 bits. With
// 0x10 as the last byte it would fail, as that object is one byte long. a_pMap is written only on
// success, with offset 0 for the caller to fill in.
TUint CReceivePdo::resolve(TUint a_uEntry, TMap* a_pMap) const
{
    const TUint16 u16Index = TUint16(a_uEntry >> 16);
    const TUint8 u8Sub = TUint8(a_uEntry >> 8);
    const TUint8 u8Bits = TUint8(a_uEntry);
    const CObjectDictionary& roObd = m_roPort.dictionary();
    const tObdEntry* pEntry = roObd.find(u16Index);
    if (pEntry == nullptr)
        return kAbortNoObject;
    const tObdSubEntry* pSub = CObjectDictionary::findSub(*pEntry, u8Sub);
    if (pSub == nullptr)
        return kAbortNoSubIndex;
    if (pSub->m_u8Access != kObdAccessMappable)
        return kAbortNotMappable;
    if (u8Bits != pSub->m_u8Size * 8u)
        return kAbortParamIncompatible;
    if (a_pMap != nullptr)
        *a_pMap = TMap{roObd.linkSlot(*pEntry, *pSub), 0, pSub->m_u8Size, u16Index, u8Sub};
    return kAbortNone;
}

void CReceivePdo::compile(TUint8 a_u8Pdo)
{
    compileMapping(a_u8Pdo);
    link(m_aPdo[a_u8Pdo]);
}

// Stops at the first entry that is missing, cannot be mapped or would pass 8 bytes, and keeps
// those before it. Sizes 4, 8, 1 leave one entry and a length of 4, since 4 + 8 exceeds 8.
void CReceivePdo::compileMapping(TUint8 a_u8Pdo)
{
    TPdo& roPdo = m_aPdo[a_u8Pdo];
    roPdo.m_u8Count = 0;
    roPdo.m_u8Length = 0;
    const TUint16 u16Map = TUint16(0x1600 + a_u8Pdo);
    const CObjectDictionary& roObd = m_roPort.dictionary();
    TUint uCount = 0;
    if (!roObd.getNumber(u16Map, 0, uCount))
        return;
    TUint uOffset = 0;
    for (TUint8 i = 0; i < uCount && i < 8; ++i) {
        TUint uEntry = 0;
        TMap oMap{};
        if (!roObd.getNumber(u16Map, TUint8(i + 1), uEntry) || resolve(uEntry, &oMap) != kAbortNone
            || uOffset + oMap.m_u8Size > 8)
            return;
        oMap.m_u8Offset = TUint8(uOffset);
        uOffset += oMap.m_u8Size;
        roPdo.m_aMap[i] = oMap;
        roPdo.m_u8Count = TUint8(i + 1);
        roPdo.m_u8Length = TUint8(uOffset);
    }
}

void CReceivePdo::relink()
{
    for (TPdo& roPdo : m_aPdo)
        link(roPdo);
}

// Rebuilds both lists from the compiled mapping. An entry without a variable gets no copy, but its
// bytes still count in the offsets and in the required length.
void CReceivePdo::link(TPdo& a_roPdo)
{
    CObjectDictionary& roObd = m_roPort.dictionary();
    a_roPdo.m_u8Copies = 0;
    a_roPdo.m_u8Calls = 0;
    for (TUint8 i = 0; i < a_roPdo.m_u8Count; ++i) {
        const TMap& roMap = a_roPdo.m_aMap[i];
        const tObdLink& roLink = roObd.linkAt(roMap.m_u16Link);
        if (roLink.m_pData != nullptr)
            a_roPdo.m_aCopy[a_roPdo.m_u8Copies++] = TCopy{static_cast<TUint8*>(roLink.m_pData), roMap.m_u8Offset, roMap.m_u8Size};
    }
    // One call per entry of the PDO.
    const TCall* pLast = nullptr;
    for (TUint8 i = 0; i < a_roPdo.m_u8Count; ++i) {
        const TMap& roMap = a_roPdo.m_aMap[i];
        const tObdLink& roLink = roObd.linkAt(roMap.m_u16Link);
        if (roLink.m_pfnCallback == nullptr || roLink.m_pData == nullptr)
            continue;
        // Compares only with the last call added. With one callback and argument, 0x2001:1,
        // 0x2001:2 and 0x2002:1 give two calls, the first reporting sub-index 1; the order 0x2001,
        // 0x2002, 0x2001 gives three.
        if (pLast != nullptr && pLast->m_pfnCallback == roLink.m_pfnCallback && pLast->m_pArg == roLink.m_pArg
            && pLast->m_u16Index == roMap.m_u16Index)
            continue;
        TCall& roCall = a_roPdo.m_aCall[a_roPdo.m_u8Calls++];
        roCall = TCall{roLink.m_pfnCallback, roLink.m_pArg, roMap.m_u16Index, roMap.m_u8Sub};
        pLast = &roCall;
    }
}

TUint CReceivePdo::checkComm(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue) const
{
    const TPdo& roPdo = m_aPdo[a_u8Pdo];
    const bool bValidNow = (roPdo.m_u32CobId & 0x80000000u) == 0;
    switch (a_u8Sub) {
    case 1: {
        // 11-bit identifiers only; bit 30 (no RTR) does not matter for a receive PDO.
        if ((a_uValue & 0x3FFFF800u) != 0)
            return kAbortValueRange;
        // Disabling is accepted before the identifier is looked at, whatever it is.
        if (a_uValue & 0x80000000u)
            return kAbortNone;
        const TUint uId = a_uValue & 0x7FF;
        if (isRestricted(uId))
            return kAbortValueRange;
        // A valid PDO may be given its own identifier again but not another. To go from 0x181 to
        // 0x182, write 0x80000181 first and then 0x182.
        if (bValidNow && uId != (roPdo.m_u32CobId & 0x7FF))
            return kAbortValueRange;
        const TUint16 u16Owner = m_roPort.cobOwner(TUint16(uId));
        if (u16Owner != 0 && u16Owner != copHandle(kModRpdo, a_u8Pdo))
            return kAbortValueRange;
        return kAbortNone;
    }
    case 2:
        return a_uValue <= 240 || a_uValue >= 254 ? TUint(kAbortNone) : TUint(kAbortValueRange);
    case 3:
        return bValidNow ? TUint(kAbortDeviceState) : TUint(kAbortNone);
    default:
        return kAbortNone;
    }
}

// Only the COB-ID is mirrored in the row; the value is taken as already accepted by checkComm.
void CReceivePdo::applyComm(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue)
{
    if (a_u8Sub == 1)
        m_aPdo[a_u8Pdo].m_u32CobId = a_uValue;
}

TUint CReceivePdo::checkMapping(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue) const
{
    // The mapping changes only while the PDO is invalid, and its entries only while the count is 0.
    if ((m_aPdo[a_u8Pdo].m_u32CobId & 0x80000000u) == 0)
        return kAbortDeviceState;
    const TUint16 u16Map = TUint16(0x1600 + a_u8Pdo);
    const CObjectDictionary& roObd = m_roPort.dictionary();
    if (a_u8Sub != 0) {
        TUint uCount = 0;
        roObd.getNumber(u16Map, 0, uCount);
        if (uCount != 0)
            return kAbortDeviceState;
        // Writing 0 clears an entry. It must bypass resolve, which would look for an object with
        // index 0.
        return a_uValue == 0 ? TUint(kAbortNone) : resolve(a_uValue, nullptr);
    }
    // Must precede the loop, whose 8-bit counter could not get past a count of 255 or more.
    if (a_uValue > 8)
        return kAbortPdoLength;
    TUint uBytes = 0;
    for (TUint8 i = 1; i <= a_uValue; ++i) {
        TUint uEntry = 0;
        TMap oMap{};
        roObd.getNumber(u16Map, i, uEntry);
        const TUint uAbort = resolve(uEntry, &oMap);
        // At this point the written value is the count, so a bad entry it covers is reported as
        // not mappable rather than as a missing object.
        if (uAbort != kAbortNone)
            return uAbort == kAbortNoObject || uAbort == kAbortNoSubIndex ? TUint(kAbortNotMappable) : uAbort;
        uBytes += oMap.m_u8Size;
    }
    return uBytes <= 8 ? TUint(kAbortNone) : TUint(kAbortPdoLength);
}

void CReceivePdo::applyMapping(TUint8 a_u8Pdo, TUint8 a_u8Sub, TUint a_uValue)
{
    // Entries change only while the count is 0, so the count write completes a mapping. compile
    // reads the count back from the dictionary, not from a_uValue; a count of 0 leaves an empty
    // mapping.
    if (a_u8Sub == 0)
        compile(a_u8Pdo);
}

void CReceivePdo::onFrame(TUint8 a_u8Pdo, const NCan::TCanFrame& a_roFrame)
{
    const TPdo& roPdo = m_aPdo[a_u8Pdo];
    // A short frame is counted and dropped whole, without callbacks. A longer one is accepted and
    // its extra bytes are ignored.
    if (a_roFrame.m_u8Len < roPdo.m_u8Length) {
        ++m_uLengthErrors;
        return;
    }
    // All bytes first, then the callbacks, so every callback sees the whole PDO. The data are taken as one word
    // and each value shifted out of it: the copies then neither read the frame again nor, as their stores may
    // alias anything, reload the PDO between them.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a PDO's values are taken in the host's order");
    std::uint64_t u64Data;
    // Takes 8 bytes whatever the frame length; the length check above ensures that the mapped ones
    // were received.
    std::memcpy(&u64Data, a_roFrame.m_au8Data, 8);
    const TCopy* pCopy = roPdo.m_aCopy;
    const TCopy* const pEnd = pCopy + roPdo.m_u8Copies;
    for (; pCopy != pEnd; ++pCopy) {
        TUint8* const pu8To = pCopy->m_pu8Data;
        const TUint8 u8Offset = pCopy->m_u8Offset;
        // Offset 2 shifts by 16 bits, so a two-byte value comes from frame bytes 2 and 3.
        const std::uint64_t u64Value = u64Data >> (8u * u8Offset & 63u);
        switch (pCopy->m_u8Size) {
        case 1:
            *pu8To = TUint8(u64Value);
            break;
        case 2:
            std::memcpy(pu8To, &u64Value, 2);
            break;
        case 4:
            std::memcpy(pu8To, &u64Value, 4);
            break;
        case 8:
            // A value of 8 bytes fills the frame, so its offset is 0 and no shift is needed.
            std::memcpy(pu8To, &u64Data, 8);
            break;
        default:
            std::memcpy(pu8To, a_roFrame.m_au8Data + u8Offset, pCopy->m_u8Size);
            break;
        }
    }
    for (TUint8 i = 0; i < roPdo.m_u8Calls; ++i) {
        const TCall& roCall = roPdo.m_aCall[i];
        roCall.m_pfnCallback(roCall.m_pArg, roCall.m_u16Index, roCall.m_u8Sub);
    }
    // Runs last, after the variable callbacks, and also when nothing is mapped.
    if (roPdo.m_pfnCallback != nullptr)
        roPdo.m_pfnCallback(TUint16(0x1400 + a_u8Pdo));
}

} // namespace NCanOpen
