// Cost of the J1939 stack on the receive path, with the panel's own set of parameter groups.
#include "j1939device.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

NCan::TCanFrame frame(TUint a_u32Id, const char* a_pcHex)
{
    NCan::TCanFrame oFrame;
    oFrame.m_u32Id = a_u32Id;
    const QByteArray oData = QByteArray::fromHex(a_pcHex);
    oFrame.m_u8Len = TUint8(oData.size());
    std::memcpy(oFrame.m_au8Data, oData.constData(), size_t(oData.size()));
    return oFrame;
}

// The device without a socket: frames it sends go nowhere, no thread runs.
struct TPanel
{
    TPanel()
    {
        // No event loop here: keep the identification signal from queueing calls to the device.
        QObject::disconnect(&m_oDevice.m_oNOx1Data5, nullptr, nullptr, nullptr);
        m_oDevice.StartStack(false);
    }
    NJ1939User::CJ1939Device m_oDevice;
};

void BM_ReceiveSingleFrame(benchmark::State& a_roState)
{
    TPanel oPanel;
    const NCan::TCanFrame oGas = frame(0x18F00E51, "581b32a75500001f");
    for (auto _ : a_roState)
        oPanel.m_oDevice.Receive(oGas);
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_ReceiveSingleFrame);

void BM_ReceiveUnknownFrame(benchmark::State& a_roState)
{
    TPanel oPanel;
    const NCan::TCanFrame oOther = frame(0x0CF00400, "ffffffffffffffff");
    for (auto _ : a_roState)
        oPanel.m_oDevice.Receive(oOther);
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_ReceiveUnknownFrame);

// Request to send, clear to send, five data packets, end-of-message acknowledgement: one 30-byte identification.
void BM_ReceiveTransfer30(benchmark::State& a_roState)
{
    TPanel oPanel;
    const NCan::TCanFrame aoFrames[] = {
        frame(0x1CEC0051, "101e0005ffc5fd00"), frame(0x1CEB0051, "01504e2d31323334"),
        frame(0x1CEB0051, "023536372a534e2d"), frame(0x1CEB0051, "034142433531"
                                                                   "2a4c"),
        frame(0x1CEB0051, "044f432a54595045"), frame(0x1CEB0051, "05312a0000000000"),
    };
    for (auto _ : a_roState)
        for (const NCan::TCanFrame& roFrame : aoFrames)
            oPanel.m_oDevice.Receive(roFrame);
    if (oPanel.m_oDevice.m_oNOx1Data5.getField(1) != QLatin1String("SN-ABC51"))
        a_roState.SkipWithError("transfer not reassembled");
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_ReceiveTransfer30);

void BM_ProcessPass(benchmark::State& a_roState)
{
    TPanel oPanel;
    for (auto _ : a_roState)
        oPanel.m_oDevice.Process(4);
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_ProcessPass);

void BM_GetterFromOtherThread(benchmark::State& a_roState)
{
    TPanel oPanel;
    for (auto _ : a_roState)
        benchmark::DoNotOptimize(oPanel.m_oDevice.m_oNOx1Data1.getNOx());
    a_roState.SetItemsProcessed(a_roState.iterations());
}
BENCHMARK(BM_GetterFromOtherThread);

} // namespace

BENCHMARK_MAIN();
