// Feeds any sequence of frames (and timer passes) to the J1939 stack. The groups of the panel's table are
// mirrored with receive buffers of exactly their size on the heap, so a write past one is caught by ASan;
// the panel's own device object gets the same frames and its getters run after every input.
#include "j1939device.h"
#include "j1939stack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class CExactRx : public NJ1939::CJ1939_RX_PGN
{
public:
    CExactRx(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint8* a_pu8Buffer, int a_iLen,
             TUint16 a_u16Timeout)
        : NJ1939::CJ1939_RX_PGN(a_poStack, a_u32Pgn, a_u8Source, a_pu8Buffer, a_iLen, a_u16Timeout)
    {
    }
};

class CFuzzStack : public NJ1939::Cj1939Stack
{
public:
    CFuzzStack()
        : NJ1939::Cj1939Stack(s_au8Name, 0)
    {
        struct TRow
        {
            TUint m_u32Pgn;
            TUint8 m_u8Source;
            int m_iLen;
            TUint16 m_u16Timeout;
        };
        const TRow aoRows[] = {{61454, 0x51, 8, 1000}, {64965, 0x51, 30, 0},  {64785, 0x51, 8, 0},
                               {64784, 0x51, 8, 0},    {65242, 0x51, 14, 0},  {65440, 0x40, 8, 1000},
                               {65441, 0x40, 4, 0},    {61455, 0x52, 8, 1000}, {64965, 0x52, 30, 0},
                               {64783, 0x52, 8, 0},    {64782, 0x52, 8, 0},   {65242, 0x52, 14, 0},
                               {65440, 0x41, 8, 1000}, {65441, 0x41, 4, 0},   {65242, 0, 14, 0}};
        for (const TRow& roRow : aoRows) {
            m_oBuffers.push_back(std::make_unique<TUint8[]>(size_t(roRow.m_iLen)));
            m_oGroups.push_back(std::make_unique<CExactRx>(this, roRow.m_u32Pgn, roRow.m_u8Source,
                                                           m_oBuffers.back().get(), roRow.m_iLen,
                                                           roRow.m_u16Timeout));
        }
        StartStack(false);
    }
    bool Transmit(const NCan::TCanFrame& a_roFrame) override
    {
        if (a_roFrame.m_u8Len > 8)
            std::abort();
        return true;
    }
    void ConnectionIndication(TUint8, bool) override {}

private:
    static const TUint8 s_au8Name[8];
    std::vector<std::unique_ptr<TUint8[]>> m_oBuffers;
    std::vector<std::unique_ptr<CExactRx>> m_oGroups;
};
const TUint8 CFuzzStack::s_au8Name[8] = {};

NJ1939User::CJ1939Device& panel()
{
    static NJ1939User::CJ1939Device* s_poDevice = [] {
        auto* poDevice = new NJ1939User::CJ1939Device();
        // No event loop: the identification signals must not queue calls that never run.
        QObject::disconnect(&poDevice->m_oNOx1Data5, nullptr, nullptr, nullptr);
        QObject::disconnect(&poDevice->m_oNOx2Data5, nullptr, nullptr, nullptr);
        QObject::disconnect(&poDevice->m_oBox1Ident, nullptr, nullptr, nullptr);
        QObject::disconnect(&poDevice->m_oBox2Ident, nullptr, nullptr, nullptr);
        poDevice->StartStack(false);
        return poDevice;
    }();
    return *s_poDevice;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    CFuzzStack oStack;
    NJ1939User::CJ1939Device& roPanel = panel();
    // Records of 14 bytes: operation, identifier (4, little-endian), length, 8 data bytes.
    for (size_t uPos = 0; uPos + 14 <= a_uSize; uPos += 14) {
        const uint8_t* pu8 = a_pu8Data + uPos;
        if ((pu8[0] & 7) == 7) {
            oStack.Process(pu8[6] * 8);
            roPanel.Process(pu8[6] * 8);
            continue;
        }
        NCan::TCanFrame oFrame;
        std::uint32_t u32Id;
        std::memcpy(&u32Id, pu8 + 1, 4);
        // Most frames are J1939-shaped: keep the identifier's high bits from scattering everything.
        oFrame.m_u32Id = (pu8[0] & 1) ? (u32Id & 0x1FFFFFFF) : (0x18000000u | (u32Id & 0x00FFFFFF));
        oFrame.m_u8Len = pu8[5] % 9;
        std::memcpy(oFrame.m_au8Data, pu8 + 6, 8);
        oStack.Receive(oFrame);
        roPanel.Receive(oFrame);
    }
    (void)roPanel.m_oNOx1Data4.getField(-1);
    (void)roPanel.m_oNOx2Data4.getField(1);
    (void)roPanel.m_oNOx1Data5.getField(-1);
    (void)roPanel.m_oNOx2Data5.getField(1);
    (void)roPanel.m_oNOx1Data1.getNOx();
    (void)roPanel.m_oBox1Data.getT1();
    return 0;
}
