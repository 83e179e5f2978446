// Arbitrary received frames, in any order with running SDO transfers, LSS requests, NMT commands and
// local dictionary writes: the stack must not crash, must not write outside a buffer, and must not change
// a program variable that no receive PDO maps.

#include "copstack.h"
#include "localcanbus.h"
#include "paneldictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A stray write up to 16 bytes before or after the data area lands in a guard, where check() finds
// it.
constexpr int g_iGuard = 16;
constexpr int g_iData = 256;
constexpr TUint8 g_u8Fill = 0xA5;

// The three byte arrays lie next to each other without padding, so a write just outside the data
// hits a guard at once.
struct TSdoBuffer
{
    TUint8 m_au8Front[g_iGuard];
    TUint8 m_au8Data[g_iData];
    TUint8 m_au8Back[g_iGuard];
    // The length given to the transfer, at most g_iData; data bytes from here on must keep the
    // fill.
    TUint m_uSize;
};

struct TVariables
{
    TUint16 m_u16Status;
    TUint8 m_u8Mode;
    std::uint64_t m_u64Counter;
    std::int16_t m_i16Unmapped; // linked, never mapped by the set-up
};

// The bus comes first because both interfaces take a reference to it when they are built.
struct TWorld
{
    NCanOpen::CLocalCanBus m_oBus;
    NCanOpen::CLocalCanInterface m_oPanel{m_oBus};
    NCanOpen::CLocalCanInterface m_oPeer{m_oBus};
    NCanOpen::CCopStack m_oStack;
    TVariables m_oVars{};
    TSdoBuffer m_aBuffer[2]{};
};

// Built on the first call and never deleted, so it outlives each input; setUp() brings it back to
// a known state.
TWorld& world()
{
    static TWorld* s_pWorld = new TWorld;
    return *s_pWorld;
}

extern "C" void waitHook(void*, TUint a_uMicroseconds)
{
    // Let the LSS wait run out quickly.
    world().m_oBus.advance(a_uMicroseconds * 400);
}

extern "C" void onSdo(void*, const tSdocFinish*) {}
extern "C" void onVariables(void*, TUint16, TUint8) {}
// With 44 receive PDOs the last communication index is 0x142B; a callback with any other index
// aborts.
extern "C" void onPdo(TUint16 a_u16CommIndex)
{
    if (a_u16CommIndex < 0x1400 || a_u16CommIndex >= 0x1400 + 44)
        std::abort();
}

// With a size of 10, data bytes 10 to 255 and both guards must still hold the fill. Bytes inside
// the size are free to change.
void check(const TWorld& a_roWorld)
{
    for (const TSdoBuffer& roBuffer : a_roWorld.m_aBuffer) {
        for (int i = 0; i < g_iGuard; ++i) {
            if (roBuffer.m_au8Front[i] != g_u8Fill || roBuffer.m_au8Back[i] != g_u8Fill)
                std::abort();
        }
        for (TUint i = roBuffer.m_uSize; i < TUint(g_iData); ++i) {
            if (roBuffer.m_au8Data[i] != g_u8Fill)
                std::abort();
        }
    }
}

// Whether a valid receive PDO maps 0x2400 sub-index 1.
bool unmappedIsMapped(NCanOpen::CCopStack& a_roStack)
{
    for (TUint8 n = 0; n < 44; ++n) {
        if (a_roStack.receivePdo().cobId(n) == 0)
            continue;
        TUint uCount = 0;
        a_roStack.dictionary().getNumber(TUint16(0x1600 + n), 0, uCount);
        // The limit of 8 also keeps the 8-bit index from wrapping round when the dictionary holds
        // a large count.
        for (TUint8 i = 1; i <= uCount && i <= 8; ++i) {
            TUint uEntry = 0;
            a_roStack.dictionary().getNumber(TUint16(0x1600 + n), i, uEntry);
            // The low byte is the length in bits and is masked off, so 0x24000110 matches as index
            // 0x2400, sub-index 1 at whatever length.
            if ((uEntry & 0xFFFFFF00u) == 0x24000100u)
                return true;
        }
    }
    return false;
}

bool setUp(TWorld& a_roWorld)
{
    NCanOpen::CCopStack& roStack = a_roWorld.m_oStack;
    // The previous input may have left transfers running that point into the buffers, so the stack
    // goes down before they are refilled.
    roStack.shutdown();
    a_roWorld.m_oVars = TVariables{0x1111, 0x22, 0x3333333333333333ull, 0x4444};
    for (TSdoBuffer& roBuffer : a_roWorld.m_aBuffer) {
        // This overwrites the size as well, so it has to be set afterwards; left at the fill
        // pattern it would exceed g_iData and check() would skip the data area.
        std::memset(&roBuffer, g_u8Fill, sizeof(roBuffer));
        roBuffer.m_uSize = g_iData;
    }
    tCcmInitParam oInit{};
    oInit.m_u8NodeId = 1;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pfnObdInit = ObdInitRam;
    oInit.m_pDriver = &a_roWorld.m_oPanel;
    if (roStack.init(oInit, 1) != kCopSuccessful || roStack.startLocalNode() != kCopSuccessful)
        return false;
    a_roWorld.m_oPeer.Open(NCan::BAUD_250K);
    roStack.setWaitHook(waitHook, nullptr);
    // Node 1 is the panel itself; CANopen exchanges PDOs only in the operational state.
    roStack.nmt().command(1, kNmtCmdStart);
    TVariables& roVars = a_roWorld.m_oVars;
    const tVarParam aVars[] = {{0x2000, 1, 2, &roVars.m_u16Status}, {0x2000, 2, 1, &roVars.m_u8Mode},
                               {0x2200, 1, 8, &roVars.m_u64Counter}, {0x2400, 1, 2, &roVars.m_i16Unmapped}};
    roStack.defineVariables(aVars, 4, onVariables, nullptr);
    tPdoParam oRow{};
    oRow.m_u8ValidMask = kPdoMaskAll;
    oRow.m_u16CommIndex = 0x1400;
    oRow.m_u32CobId = 0x185;
    oRow.m_u8TransType = 254;
    oRow.m_u8MapCount = 2;
    // A mapping entry is index, sub-index and bit length: 0x20000110 is 0x2000 sub-index 1 with 16
    // bits, the next one sub-index 2 with 8 bits.
    oRow.m_au32Mapping[0] = 0x20000110;
    oRow.m_au32Mapping[1] = 0x20000208;
    oRow.m_pfnCallback = onPdo;
    roStack.configurePdo(oRow);
    // The row is reused, and its second mapping entry still holds the old value; the count of 1
    // leaves it out.
    oRow.m_u16CommIndex = 0x1401;
    oRow.m_u32CobId = 0x285;
    oRow.m_u8MapCount = 1;
    oRow.m_au32Mapping[0] = 0x22000140;
    roStack.configurePdo(oRow);
    for (TUint8 k = 0; k < 2; ++k) {
        const tSdocParam oClient{TUint16(0x1280 + k), TUint(0x605 + k), TUint(0x585 + k), TUint8(5 + k), 1000};
        roStack.sdoClient().configure(oClient);
    }
    roStack.nmt().addNode(5);
    roStack.nmt().addNode(6);
    roStack.emcy().addNode(5);
    // Heartbeat consumer entry: node 5 in the upper half, 300 ms in the lower.
    const TUint uEntry = 5u << 16 | 300;
    roStack.writeObject(0x1016, 1, &uEntry, 4, false);
    return true;
}

} // namespace

// The input is a script: one byte picks a step, the following bytes are its arguments. After each
// step the stack processes what is pending, then the buffers and the unmapped variable are
// checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    TWorld& roWorld = world();
    if (!setUp(roWorld))
        std::abort();
    NCanOpen::CCopStack& roStack = roWorld.m_oStack;
    std::size_t uPos = 0;
    // Gives zeros once the input is used up, so a step cut short still completes and the loop then
    // ends.
    auto next = [&]() -> TUint8 { return uPos < a_uSize ? a_pu8Data[uPos++] : 0; };
    while (uPos < a_uSize) {
        // Taken anew for each step, so a change made while the variable was mapped is not held
        // against a later step.
        const std::int16_t i16Before = roWorld.m_oVars.m_i16Unmapped;
        switch (next() % 8) {
        case 0:
        case 1:
        case 2: {
            NCan::TCanFrame oFrame;
            // Read in a statement of its own because the operands of | have no fixed order. Bytes
            // 0x01 and 0x85 give 0x185, the first PDO's identifier.
            const TUint8 u8High = next();
            oFrame.m_u32Id = TUint(u8High & 0x07) << 8 | next();
            oFrame.m_u8Len = TUint8(next() % 9);
            for (TUint8& ru8Byte : oFrame.m_au8Data)
                ru8Byte = next();
            roWorld.m_oPeer.Write(oFrame);
            break;
        }
        case 3: {
            const TUint8 k = next() & 1;
            TSdoBuffer& roBuffer = roWorld.m_aBuffer[k];
            // A running transfer still uses its buffer and size, so neither may change under it;
            // the start below is tried even then.
            if (!roStack.sdoClient().isBusy(TUint16(0x1280 + k))) {
                std::memset(&roBuffer, g_u8Fill, sizeof(roBuffer));
                roBuffer.m_uSize = TUint(next()) + 1;
            }
            const TUint16 u16Index = TUint16(0x2000 | next());
            roStack.sdoClient().start(TUint16(0x1280 + k), u16Index, next(), roBuffer.m_au8Data, roBuffer.m_uSize,
                                      next() & 1, onSdo);
            break;
        }
        case 4:
            roStack.sdoClient().abort(TUint16(0x1280 + (next() & 1)), 0x05040000);
            break;
        case 5:
            switch (next() % 4) {
            case 0:
                roStack.lss().switchModeGlobal(next() & 1);
                break;
            case 1:
                roStack.lss().configureNodeId(next());
                break;
            case 2:
                roStack.lss().configureBitTiming(next(), next());
                break;
            default:
                roStack.lss().storeConfiguration();
                break;
            }
            break;
        case 6: {
            // NMT commands to the devices only: resets of the panel itself are the owner's business.
            const TUint8 u8Commands[] = {kNmtCmdStart, kNmtCmdStop, kNmtCmdPreOperational, kNmtCmdResetComm};
            // Gives nodes 2 to 9, which leaves out the panel (1) and the broadcast address (0).
            roStack.nmt().command(TUint8(2 + next() % 8), u8Commands[next() % 4]);
            break;
        }
        default:
            roWorld.m_oBus.advance(TUint(next()) * 1000u);
            break;
        }
        roStack.process();
        check(roWorld);
        // The mapping is looked up in the dictionary as it stands now, since the input may have
        // changed it since the set-up.
        if (roWorld.m_oVars.m_i16Unmapped != i16Before && !unmappedIsMapped(roStack))
            std::abort();
    }
    roStack.process();
    check(roWorld);
    return 0;
}
