// The ignition controller's pages against a simulated third-generation controller on the virtual bus that stops
// answering its SDO transfers (its process data go on): how long the GUI thread's event loop is kept from running
// while each page opens and for two seconds after, with the same loop idle as the anchor.

#include "eventloopprobe.h"

#include "access/level/accesslevel.h"
#include "common/abstractsubpage.h"
#include "common/base/devicerequests.h"
#include "common/basepage.h"
#include "communication/CANopen/node.h"
#include "communication/devicemanager.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "ryx/adjustmentpages.h"
#include "ryx/diagnosticpage.h"
#include "ryx/ignitionpages.h"
#include "ryx/infopage.h"
#include "ryx/overviewpages.h"
#include "ryx/ryxpagesupport.h"
#include "ryx/timingpage.h"
#include "simryx3.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

constexpr TUint8 g_u8NODE = 30;
constexpr int g_iAFTER_MS = 2000;

// The bus, the simulator and the controller, brought up once for every row.
struct TBench
{
    std::unique_ptr<NDevicesTest::CPanelBus> m_poBus;
    std::unique_ptr<NDevicesTest::CSimBus> m_poSims;
    NSimCanOpen::CSimRyx3* m_poSim = nullptr;
    bool m_bUp = false;

    TBench()
    {
        CNode::setTimeScale(0.02);
        CDeviceManager::getInstance();
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
        m_poBus = std::make_unique<NDevicesTest::CPanelBus>();
        if (m_poBus->initResult() != 0)
            return;
        m_poSims = std::make_unique<NDevicesTest::CSimBus>(m_poBus->hub());
        m_poSims->start();
        m_poSims->with([&] { m_poSim = &m_poSims->addModel<NSimCanOpen::CSimRyx3>(g_u8NODE); });
        CDeviceManager* poManager = CDeviceManager::getInstance();
        if (poManager->addCANopenDevice(NDevicesTest::deviceInfo(NConfig::eDeviceType_RYX3, g_u8NODE), 1) != 0)
            return;
        CNode* poDevice = poManager->getDevice(g_u8NODE);
        NBench::longestEventLoopBlockMs(30000, [poDevice] {
            return poDevice != nullptr && poDevice->getState() == int(CNode::eStep_Operational);
        });
        m_bUp = poDevice != nullptr && poDevice->getState() == int(CNode::eStep_Operational);
        poManager->setMomentaryDevice(poDevice);
        m_poSims->with([&] {
            m_poSim->setDeviceStatus(0x01);
            m_poSim->publish();
        });
        NBench::longestEventLoopBlockMs(500);
    }
    ~TBench()
    {
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
        m_poSims.reset();
        m_poBus.reset();
    }
    void silent(bool a_bSilent)
    {
        m_poSims->with([&] { m_poSim->setSdoSilent(a_bSilent); });
    }
};

TBench& bench()
{
    static TBench s_oBench;
    return s_oBench;
}

using TBuilder = std::function<QWidget*()>;

void pageOpens(benchmark::State& a_roState, const TBuilder& a_oBuild)
{
    TBench& roBench = bench();
    if (!roBench.m_bUp) {
        a_roState.SkipWithError("the controller did not come up");
        return;
    }
    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_block_ms"] = NBench::longestEventLoopBlockMs(500);
        roBench.silent(true);
        std::unique_ptr<QWidget> poPage;
        QTimer::singleShot(0, [&] { poPage.reset(a_oBuild()); });
        a_roState.counters["open_longest_block_ms"] = NBench::longestEventLoopBlockMs(g_iAFTER_MS);
        // The work was done: the page stands.
        a_roState.counters["page_built"] = poPage != nullptr ? 1 : 0;
        QElapsedTimer oLeave;
        oLeave.start();
        poPage.reset();
        a_roState.counters["leave_ms"] = double(oLeave.nsecsElapsed()) / 1e6;
        roBench.silent(false);
        // What the page left under way ends before the next row.
        NCommon::CDeviceRequests::waitForWorker();
        NBench::longestEventLoopBlockMs(200);
    }
}

#define RYX_PAGE_ROW(NAME, EXPR)                                                                                      \
    void BM_SilentController_##NAME(benchmark::State& a_roState)                                                    \
    {                                                                                                                \
        pageOpens(a_roState, [] { return static_cast<QWidget*>(EXPR); });                                            \
    }                                                                                                                \
    BENCHMARK(BM_SilentController_##NAME)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

RYX_PAGE_ROW(OverviewPageOpens, new NRYX::CRyxOverviewPage(nullptr))
RYX_PAGE_ROW(OutputsPageOpens, new NRYX::CWidgetIgnitionPage(nullptr))
RYX_PAGE_ROW(MisfirePageOpens, new NRYX::CMissfirePage(nullptr))
RYX_PAGE_ROW(TimingStepsPageOpens, new NRYX::CWidgetTimingPage(nullptr))
RYX_PAGE_ROW(InformationPageOpens, new NRYX::CWidgetInfoPage(nullptr))
RYX_PAGE_ROW(DiagnosisPageOpens, new NRYX::CDiagnosticPage(nullptr))
RYX_PAGE_ROW(SelftestPageOpens, new NRYX::CWidgetAdjustmentSelftest(nullptr))
RYX_PAGE_ROW(TimingAdjustmentPageOpens, new NRYX::CWidgetAdjustmentAngles(nullptr))
RYX_PAGE_ROW(OperatingHoursPageOpens, new NRYX::CWidgetAdjustmentOperatingHours(nullptr))
RYX_PAGE_ROW(EnergyAdjustmentPageOpens, new NRYX::CWidgetAdjustmentEnergy(nullptr))
RYX_PAGE_ROW(VoltageCalibrationPageOpens, new NRYX::CWidgetAdjustmentVoltage(nullptr))
RYX_PAGE_ROW(ResetPositionPageOpens, new NRYX::CWidgetAdjustmentReset(nullptr))
RYX_PAGE_ROW(IndividualTimingPageOpens, new NRYX::CWidgetAdjustmentIndiTiming(nullptr))

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
