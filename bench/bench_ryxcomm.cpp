// Cost of one received live-value PDO of a third-generation ignition controller: the stack stores the frame
// into the handler's raw image, the handler converts it and emits its signals (to nobody, or queued to a
// receiver as the pages and the recorder get them).

#include "communication/CANopen/ryx/ryxmodels.h"
#include "ccm.h"
#include "localcanbus.h"
#include "paneldictionary.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace NCommunication::NCANopen;

namespace {

constexpr TUint8 g_u8PANEL = 1;
constexpr TUint8 g_u8NODE = 30;

// The process-wide stack on an in-process bus with one third-generation handler's PDOs defined.
class CRig
{
public:
    CRig() : m_oDriver(m_oBus), m_oHandler(g_u8NODE, 0x2000)
    {
        tCcmInitParam oInit{};
        oInit.m_u8NodeId = g_u8PANEL;
        oInit.m_u32BitRateIndex = NCan::BAUD_250K;
        oInit.m_pfnObdInit = ObdInitRam;
        oInit.m_pDriver = &m_oDriver;
        m_bOk = CcmInitCANopen(&oInit, 1) == kCopSuccessful && CcmStartLocalNode() == kCopSuccessful
                && CcmSendNmtCommand(g_u8PANEL, kNmtCmdStart) == kCopSuccessful
                && m_oHandler.setLocalPdoVariables() == 0;
        m_oHandler.setLocalPdoMapping(0x1400);
        m_bOk = m_bOk && m_oHandler.isPdoMappingOk();
    }
    ~CRig() { CcmShutDownCANopen(); }

    bool ok() const { return m_bOk; }
    CRyx3Handler& handler() { return m_oHandler; }
    void receive(const NCan::TCanFrame& a_roFrame)
    {
        m_oDriver.push(a_roFrame);
        CcmProcess();
    }

private:
    NCanOpen::CLocalCanBus m_oBus;
    NCanOpen::CLocalCanInterface m_oDriver;
    CRyx3Handler m_oHandler;
    bool m_bOk = false;
};

NCan::TCanFrame frame(TUint a_uCob, TUint8 a_u8Len)
{
    NCan::TCanFrame oFrame;
    oFrame.m_u32Id = a_uCob + g_u8NODE;
    oFrame.m_u8Len = a_u8Len;
    return oFrame;
}

// a_roState.range(0): 0 = speed PDO (four scalar signals), 1 = firing angles (one vector signal).
void run(benchmark::State& a_roState, bool a_bReceiver)
{
    CRig oRig;
    if (!oRig.ok()) {
        a_roState.SkipWithError("stack or handler set-up failed");
        return;
    }
    QObject oReceiver;
    long lReceived = 0;
    if (a_bReceiver) {
        CRyx3Handler* po = &oRig.handler();
        QObject::connect(po, &IRyxCommunicationHandler::evUpdateSpeed, &oReceiver, [&](TUint16) { ++lReceived; },
                         Qt::QueuedConnection);
        QObject::connect(po, &IRyxCommunicationHandler::evUpdateGlobalTimingPoint, &oReceiver,
                         [&](TFloat32) { ++lReceived; }, Qt::QueuedConnection);
        QObject::connect(po, &IRyxCommunicationHandler::evUpdateFiringAnglesA, &oReceiver,
                         [&](QVector<TFloat32>) { ++lReceived; }, Qt::QueuedConnection);
    }
    NCan::TCanFrame oFrame = a_roState.range(0) == 0 ? frame(0x180, 7) : frame(0x181, 8);
    int iPending = 0;
    for (auto _ : a_roState) {
        ++oFrame.m_au8Data[0];
        oRig.receive(oFrame);
        if (a_bReceiver && ++iPending == 256) {
            a_roState.PauseTiming();
            QCoreApplication::sendPostedEvents();
            iPending = 0;
            a_roState.ResumeTiming();
        }
    }
    QCoreApplication::sendPostedEvents();
    a_roState.counters["received"] = double(lReceived);
    a_roState.SetItemsProcessed(a_roState.iterations());
}

void BM_Ryx3PdoToSignal(benchmark::State& a_roState)
{
    run(a_roState, false);
}
BENCHMARK(BM_Ryx3PdoToSignal)->Arg(0)->Arg(1);

void BM_Ryx3PdoToQueuedReceiver(benchmark::State& a_roState)
{
    run(a_roState, true);
}
BENCHMARK(BM_Ryx3PdoToQueuedReceiver)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
