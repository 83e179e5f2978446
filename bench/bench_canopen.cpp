// Cost of the CANopen stack's hot paths on the in-process bus (no driver cost beyond a queue).

#include "copstack.h"
#include "localcanbus.h"
#include "paneldictionary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

// Backing storage for the dictionary entries that BM_ReceivedPdo registers by address. m_iPad is
// not registered, so no mapping refers to it.
struct TVars
{
    TUint16 m_u16Status;
    TUint8 m_u8Mode;
    TInt m_iPad;
    std::int16_t m_i16Timing;
    std::int16_t m_i16Speed;
} g_oVars{};

int g_iVarCalls = 0;
int g_iPdoCalls = 0;
int g_iSdoDone = 0;

extern "C" void onVariables(void*, TUint16, TUint8)
{
    ++g_iVarCalls;
}
extern "C" void onPdo(TUint16)
{
    ++g_iPdoCalls;
}
extern "C" void onSdo(void*, const tSdocFinish* a_pFinish)
{
    // Adds the comparison itself: 1 for a transfer that ended as done, 0 for any other status.
    g_iSdoDone += a_pFinish->m_u8Status == kSdoStatusDone;
}

// Brings a stack up on the given driver and reports false at the first step that fails, skipping
// the later ones. Callers declare bus, driver and stack in that order, so the stack is destroyed
// before the driver whose address it was given.
bool initStack(NCanOpen::CCopStack& a_roStack, NCanOpen::CLocalCanInterface& a_roDriver, TUint8 a_u8Node, TUint a_uBank)
{
    tCcmInitParam oInit{};
    oInit.m_u8NodeId = a_u8Node;
    oInit.m_u32BitRateIndex = NCan::BAUD_250K;
    oInit.m_pfnObdInit = ObdInitRam;
    oInit.m_pDriver = &a_roDriver;
    // The start command goes to the node itself: by CANopen's rules PDOs are exchanged only in the
    // Operational state.
    return a_roStack.init(oInit, a_uBank) == kCopSuccessful && a_roStack.startLocalNode() == kCopSuccessful
           && a_roStack.nmt().command(a_u8Node, kNmtCmdStart) == kCopSuccessful;
}

void BM_ReceivedPdo(benchmark::State& a_roState)
{
    NCanOpen::CLocalCanBus oBus;
    NCanOpen::CLocalCanInterface oDriver(oBus);
    NCanOpen::CCopStack oStack;
    if (!initStack(oStack, oDriver, 1, 1)) {
        a_roState.SkipWithError("stack start failed");
        return;
    }
    // Each row gives index, sub-index, size in bytes and address; the sizes 2 + 1 + 2 + 2 make up
    // the 7 data bytes of the frame sent below.
    const tVarParam aVars[] = {{0x2000, 1, 2, &g_oVars.m_u16Status}, {0x2000, 2, 1, &g_oVars.m_u8Mode},
                               {0x2000, 5, 2, &g_oVars.m_i16Timing}, {0x2000, 6, 2, &g_oVars.m_i16Speed}};
    oStack.defineVariables(aVars, 4, onVariables, nullptr);
    tPdoParam oRow{};
    oRow.m_u8ValidMask = kPdoMaskAll;
    oRow.m_u16CommIndex = 0x1400;
    oRow.m_u32CobId = 0x183;
    oRow.m_u8TransType = 254;
    oRow.m_u8MapCount = 4;
    // A mapping entry packs index, sub-index and length in bits: 0x20000110 is 0x2000, sub-index
    // 1, 0x10 = 16 bits. The four entries add up to 16 + 8 + 16 + 16 = 56 bits, and their sizes
    // must agree with aVars.
    oRow.m_au32Mapping[0] = 0x20000110;
    oRow.m_au32Mapping[1] = 0x20000208;
    oRow.m_au32Mapping[2] = 0x20000510;
    oRow.m_au32Mapping[3] = 0x20000610;
    oRow.m_pfnCallback = onPdo;
    if (oStack.configurePdo(oRow) != kCopSuccessful) {
        a_roState.SkipWithError("PDO configuration failed");
        return;
    }
    // The frame changes with every pass and is made whole in one store, as a driver's read hands it over: a byte
    // changed in place would make the bus's copy of the whole frame wait for that byte, a stall of this
    // benchmark's own that neither the stack nor a real driver has.
    NCan::TCanFrame oFrame;
    std::uint64_t u64Count = 0;
    TUint8 au8Data[8];
    for (auto _ : a_roState) {
        ++u64Count;
        std::memcpy(au8Data, &u64Count, 8);
        NCan::setFrame(oFrame, 0x183, 7, au8Data);
        oDriver.push(oFrame);
        // An elapsed time of 0 keeps the stack's clock still, so the pass measures the handling of
        // the frame.
        oStack.processElapsed(0);
    }
    benchmark::DoNotOptimize(g_oVars);
    a_roState.counters["callbacks"] = g_iVarCalls + g_iPdoCalls;
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_ReceivedPdo);

// Five PDOs per process call, as the interface thread may meet them.
void BM_ReceivedPdoBurst(benchmark::State& a_roState)
{
    NCanOpen::CLocalCanBus oBus;
    NCanOpen::CLocalCanInterface oDriver(oBus);
    NCanOpen::CCopStack oStack;
    if (!initStack(oStack, oDriver, 1, 1)) {
        a_roState.SkipWithError("stack start failed");
        return;
    }
    static std::int16_t s_ai16Values[20];
    tVarParam aVars[20];
    for (int i = 0; i < 20; ++i)
        aVars[i] = tVarParam{0x2400, TUint8(i + 1), 2, &s_ai16Values[i]};
    oStack.defineVariables(aVars, 20, onVariables, nullptr);
    for (int n = 0; n < 5; ++n) {
        tPdoParam oRow{};
        oRow.m_u8ValidMask = kPdoMaskAll;
        oRow.m_u16CommIndex = TUint16(0x1400 + n);
        // Gives 0x184, 0x204, 0x284, 0x304 and 0x384 for n = 0 to 4; the frames built below must
        // use the same formula to be received.
        oRow.m_u32CobId = TUint(0x180 + 0x80 * n + 4);
        oRow.m_u8TransType = 255;
        oRow.m_u8MapCount = 4;
        // Each PDO takes the next four sub-indices, 16 bits each, filling 8 bytes. For n = 1, i =
        // 2 the sub-index is 4 + 2 + 1 = 7 and the entry 0x24000710.
        for (int i = 0; i < 4; ++i)
            oRow.m_au32Mapping[i] = 0x24000010u | TUint(4 * n + i + 1) << 8;
        oStack.configurePdo(oRow);
    }
    NCan::TCanFrame aFrames[5];
    for (int n = 0; n < 5; ++n) {
        aFrames[n].m_u32Id = TUint(0x180 + 0x80 * n + 4);
        aFrames[n].m_u8Len = 8;
    }
    for (auto _ : a_roState) {
        for (const NCan::TCanFrame& roFrame : aFrames)
            oDriver.push(roFrame);
        oStack.processElapsed(2000);
    }
    benchmark::DoNotOptimize(s_ai16Values);
    a_roState.SetItemsProcessed(a_roState.iterations() * 5);
}
BENCHMARK(BM_ReceivedPdoBurst);

// Runs client and server as two stacks on one bus, each with its own node id and bank.
void BM_SdoExpeditedPair(benchmark::State& a_roState)
{
    NCanOpen::CLocalCanBus oBus;
    NCanOpen::CLocalCanInterface oServerDriver(oBus);
    NCanOpen::CLocalCanInterface oClientDriver(oBus);
    NCanOpen::CCopStack oServer;
    NCanOpen::CCopStack oClient;
    if (!initStack(oServer, oServerDriver, 1, 1) || !initStack(oClient, oClientDriver, 2, 2)) {
        a_roState.SkipWithError("stack start failed");
        return;
    }
    // The identifiers are seen from the client: requests go out on 0x600 + 1, answers come back on
    // 0x580 + 1, matching server node 1.
    const tSdocParam oParam{0x1280, 0x601, 0x581, 1, 1000};
    oClient.sdoClient().configure(oParam);
    TUint uValue = 0;
    for (auto _ : a_roState) {
        // The order matters: the server must process the request before the client can find an
        // answer. Four bytes fit an expedited answer, so one call on each side completes the
        // transfer.
        oClient.sdoClient().start(0x1280, 0x1000, 0, &uValue, 4, kSdoUpload, onSdo);
        oServer.processElapsed(0);
        oClient.processElapsed(0);
    }
    // uValue starts at 0 in each run, so the expected value shows that an answer's data arrived in
    // this run.
    if (g_iSdoDone == 0 || uValue != 0x000F0191)
        a_roState.SkipWithError("no SDO answer");
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_SdoExpeditedPair);

// A burst of 64 expedited upload requests to the panel's SDO server, handled by as many process calls as
// the stack needs, answers drained from the peer's queue.
void BM_SdoServerBurst(benchmark::State& a_roState)
{
    NCanOpen::CLocalCanBus oBus;
    NCanOpen::CLocalCanInterface oDriver(oBus);
    NCanOpen::CLocalCanInterface oPeer(oBus);
    // No stack is attached to the peer, so it has to be opened here to receive the answers.
    oPeer.Open(NCan::BAUD_250K);
    NCanOpen::CCopStack oStack;
    if (!initStack(oStack, oDriver, 1, 1)) {
        a_roState.SkipWithError("stack start failed");
        return;
    }
    NCan::TCanFrame oRequest;
    oRequest.m_u32Id = 0x601;
    oRequest.m_u8Len = 8;
    // 0x40 asks for an upload. The index follows low byte first, so 0x10 in byte 2 with 0 in byte
    // 1 means 0x1000, and byte 3 is the sub-index, 0.
    oRequest.m_au8Data[0] = 0x40;
    oRequest.m_au8Data[2] = 0x10;
    NCan::TCanFrame oAnswer;
    TUint uAnswers = 0;
    for (auto _ : a_roState) {
        for (int i = 0; i < 64; ++i)
            oDriver.push(oRequest);
        // One process call need not empty the queue, so the loop goes on until no request is
        // pending.
        while (oDriver.pending() != 0)
            oStack.processElapsed(0);
        // Draining in each pass keeps answers from piling up across iterations; frames with other
        // identifiers are read but not counted.
        while (oPeer.read_nb(oAnswer))
            uAnswers += oAnswer.m_u32Id == 0x581;
    }
    // One lost answer is enough to fail the row, so a rate is reported as valid only when all 64
    // requests of each pass were answered.
    if (uAnswers != a_roState.iterations() * 64)
        a_roState.SkipWithError("answers missing");
    a_roState.SetItemsProcessed(a_roState.iterations() * 64);
}
BENCHMARK(BM_SdoServerBurst);

} // namespace

BENCHMARK_MAIN();
