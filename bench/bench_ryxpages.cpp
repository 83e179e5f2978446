// The ignition controller's pages against a simulated third-generation controller on the virtual bus that stops
// answering its SDO transfers (its process data go on), each shown as the panel shows it (800 x 480, laid out and
// painted): how long the GUI thread's event loop is kept from running while each page is built and shown and for
// two seconds after, with the same loop idle as the anchor, and the time from building the page to its first
// painted picture, with the GUI thread's time on a processor and queued for one within it. The pages open as in the
// panel after its start: what the panel loads beside the GUI thread and what its start menu shows are there.

#include "eventloopprobe.h"
#include "widgetbench.h"
#include "pageshown.h"

#include "access/level/accesslevel.h"
#include "common/abstractsubpage.h"
#include "common/base/devicerequests.h"
#include "common/basepage.h"
#include "common/messagebox.h"
#include "communication/CANopen/node.h"
#include "communication/devicemanager.h"
#include "core/devicelink.h"
#include "core/devicesmenu.h"
#include "core/shellresources.h"
#include "core/startup.h"
#include "common/base/logfile.h"
#include "communication/CANopen/canopeninterface.h"
#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"
#include "common/base/deviceinfo.h"
#include "platform/backgroundcall.h"
#include "platform/paths.h"
#include "communication/CANopen/ryx/ryxcommonhandler.h"
#include "ryx/adjustmentpages.h"
#include "ryx/brieflypage.h"
#include "ryx/diagnosticpage.h"
#include "ryx/energypage.h"
#include "ryx/firinganglepages.h"
#include "ryx/ignitionpages.h"
#include "ryx/infopage.h"
#include "ryx/livetrends.h"
#include "ryx/messagelogdialog.h"
#include "ryx/messagelogpage.h"
#include "ryx/overviewpages.h"
#include "ryx/ryxpagesupport.h"
#include "ryx/statuspage.h"
#include "ryx/timingpage.h"
#include "simryx3.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CCanOpenInterface;
using NCommunication::NCANopen::CNode;

constexpr TUint8 g_u8NODE = 30;
constexpr int g_iAFTER_MS = 2000;

// The bus, the simulator and the controller, brought up once for every row.
struct TBench
{
    QTemporaryDir m_oRoot;
    NCan::CVirtualCanHub m_oHub;
    std::unique_ptr<NCan::CVirtualCanInterface> m_poSimDriver;
    std::unique_ptr<NSimCanOpen::CSimRyx3> m_poSim;
    std::mutex m_oSimMutex;
    std::atomic<bool> m_bRun{true};
    std::thread m_oSimThread;
    bool m_bUp = false;

    TBench()
    {
        // What the panel loads beside the GUI thread at its start (the picture format plugins, the font list)
        // is there before its first device page opens.
        NCore::initShellResources();
        NCore::CStartup::startWarmUp();
        NBench::runEventLoop(30000, [] { return NPlatform::CBackgroundCall::running() == 0; });
        NPlatform::CPaths::setRoot(m_oRoot.path());
        QDir().mkpath(m_oRoot.path() + "/usr/local/share/quillorin");
        m_oHub.start();
        qputenv("QUILLORIN_CAN", m_oHub.address().toLatin1());
        m_poSimDriver = std::make_unique<NCan::CVirtualCanInterface>("can0", m_oHub.address(), false);
        m_poSim = std::make_unique<NSimCanOpen::CSimRyx3>(*m_poSimDriver, g_u8NODE);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_poSim->powerOn();
        m_oSimThread = std::thread([this] {
            QElapsedTimer oTimer;
            oTimer.start();
            qint64 iLastUs = 0;
            while (m_bRun) {
                {
                    std::lock_guard<std::mutex> oLock(m_oSimMutex);
                    const qint64 iNowUs = oTimer.nsecsElapsed() / 1000;
                    m_poSim->process(TUint(iNowUs - iLastUs));
                    iLastUs = iNowUs;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
        NCommon::NLog::CLogFile::instance()->init();
        CNode::setTimeScale(0.02);
        CDeviceManager* poManager = CDeviceManager::getInstance();
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
        CCanOpenInterface::getInstance()->setCanInterface(
            std::make_unique<NCan::CVirtualCanInterface>("can0", m_oHub.address(), false));
        if (CCanOpenInterface::getInstance()->InitStack(1) != 0)
            return;
        NConfig::CDeviceInfo oInfo;
        oInfo.setType(NConfig::eDeviceType_RYX3);
        oInfo.m_u16NodeId = g_u8NODE;
        if (poManager->addCANopenDevice(oInfo, 1) != 0)
            return;
        CNode* poDevice = poManager->getDevice(g_u8NODE);
        NBench::longestEventLoopBlockMs(30000, [poDevice] {
            return poDevice != nullptr && poDevice->getState() == int(CNode::eStep_Operational);
        });
        m_bUp = poDevice != nullptr && poDevice->getState() == int(CNode::eStep_Operational);
        poManager->setMomentaryDevice(poDevice);
        with([&] {
            m_poSim->setDeviceStatus(0x01);
            m_poSim->publish();
        });
        NBench::longestEventLoopBlockMs(500);
        // The panel shows its start menu before any device page: what its first screen loaded (the logo, the
        // fonts of the headlines and buttons, the style) is there when the first page opens.
        {
            QElapsedTimer oSince;
            oSince.start();
            NCore::CDevicesMenu oMenu(nullptr);
            NBench::CShownPage oShown(&oMenu, oSince);
            oShown.waitPainted(5000);
        }
    }
    ~TBench()
    {
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
        CCanOpenInterface::getInstance()->shutdown();
        m_bRun = false;
        m_oSimThread.join();
        NPlatform::CPaths::setRoot(QString());
    }
    template <typename TWork>
    void with(TWork a_oWork)
    {
        std::lock_guard<std::mutex> oLock(m_oSimMutex);
        a_oWork();
    }
    void silent(bool a_bSilent)
    {
        with([&] { m_poSim->setSdoSilent(a_bSilent); });
    }
};

TBench& bench()
{
    static TBench s_oBench;
    return s_oBench;
}

using TBuilder = std::function<QWidget*()>;

// The actions of the message log, both acknowledgements touched.
QWidget* acknowledgeBoth()
{
    auto* poDialog = new NRYX::NRYX4::CMessageLogDialog(nullptr, true);
    poDialog->btnAlerts->click();
    poDialog->btnErrors->click();
    return poDialog;
}

// The controller reports an unsettled layout, so the panel drops the layout it had read: pages open before it has
// been read again.
bool dropLayout(TBench& a_roBench, bool a_bDrop)
{
    auto* poHandler = qobject_cast<NCommunication::NCANopen::CRyxCommonHandler*>(
        CDeviceManager::getInstance()->getDevice(g_u8NODE));
    if (poHandler == nullptr)
        return false;
    a_roBench.with([&] {
        a_roBench.m_poSim->setDeviceStatus(a_bDrop ? 0x05 : 0x01);
        a_roBench.m_poSim->publish();
    });
    NBench::longestEventLoopBlockMs(5000, [&] { return ((poHandler->getDeviceStatus() & 0x04) != 0) == a_bDrop; });
    if (a_bDrop)
        poHandler->reinitializeConfig();
    else
        NBench::longestEventLoopBlockMs(30000, [&] { return poHandler->isOutputConfigurationCached(); });
    return poHandler->isOutputConfigurationCached() != a_bDrop;
}

void pageOpens(benchmark::State& a_roState, const TBuilder& a_oBuild, bool a_bLayoutUnread = false)
{
    TBench& roBench = bench();
    if (!roBench.m_bUp) {
        a_roState.SkipWithError("the controller did not come up");
        return;
    }
    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_block_ms"] = NBench::longestEventLoopBlockMs(500);
        if (a_bLayoutUnread && !dropLayout(roBench, true)) {
            a_roState.SkipWithError("the layout stayed cached");
            return;
        }
        roBench.silent(true);
        std::unique_ptr<QWidget> poPage;
        std::unique_ptr<NBench::CShownPage> poShown;
        qint64 i64CpuNs = 0;
        qint64 i64QueueNs = 0;
        bool bSchedstat = false;
        QTimer::singleShot(0, [&] {
            QElapsedTimer oOpen;
            oOpen.start();
            bSchedstat = NBench::CThreadClock::read(i64CpuNs, i64QueueNs);
            poPage.reset(a_oBuild());
            poShown = std::make_unique<NBench::CShownPage>(poPage.get(), oOpen);
        });
        a_roState.counters["open_longest_block_ms"] = NBench::longestEventLoopBlockMs(g_iAFTER_MS);
        // The work was done: the page stands and was painted, and what it asked the silent controller is still
        // waiting.
        const bool bPainted = poShown && poShown->painted();
        a_roState.counters["shown_ms"] = bPainted ? poShown->paintedMs() : -1;
        // Of shown_ms, the GUI thread's time on a processor (the page's work) and queued for one (the machine's
        // load, which stretches a figure without the page doing more); -1 when the kernel does not tell.
        qint64 i64PaintCpuNs = 0;
        qint64 i64PaintQueueNs = 0;
        bSchedstat = bPainted && bSchedstat && poShown->paintedSchedstat(i64PaintCpuNs, i64PaintQueueNs);
        a_roState.counters["shown_on_cpu_ms"] = bSchedstat ? double(i64PaintCpuNs - i64CpuNs) / 1e6 : -1;
        a_roState.counters["shown_queued_ms"] = bSchedstat ? double(i64PaintQueueNs - i64QueueNs) / 1e6 : -1;
        a_roState.counters["requests_waiting"] = NCommon::CDeviceRequests::pendingAll();
        poShown.reset();
        QElapsedTimer oLeave;
        oLeave.start();
        poPage.reset();
        a_roState.counters["leave_ms"] = double(oLeave.nsecsElapsed()) / 1e6;
        roBench.silent(false);
        // What the page left under way ends before the next row.
        NCommon::CDeviceRequests::waitForWorker();
        NBench::longestEventLoopBlockMs(200);
        if (a_bLayoutUnread)
            dropLayout(roBench, false);
        if (!bPainted) {
            a_roState.SkipWithError("the page was not painted");
            return;
        }
    }
}

// One row: the page EXPR opened while the controller is silent (and its output layout unread when UNREAD).
#define RYX_ROW(ROW, UNREAD, EXPR)                                                                                    \
    void ROW(benchmark::State& a_roState)                                                                            \
    {                                                                                                                \
        pageOpens(a_roState, [] { return static_cast<QWidget*>(EXPR); }, UNREAD);                                    \
    }                                                                                                                \
    QUILLORIN_BENCH_SHOWN(ROW);
#define RYX_PAGE_ROW(NAME, EXPR) RYX_ROW(BM_SilentController_##NAME, false, EXPR)

RYX_PAGE_ROW(OverviewPageShown, new NRYX::CRyxOverviewPage(nullptr))
RYX_PAGE_ROW(OutputsPageShown, new NRYX::CWidgetIgnitionPage(nullptr))
RYX_PAGE_ROW(MisfirePageShown, new NRYX::CMissfirePage(nullptr))
RYX_PAGE_ROW(TimingStepsPageShown, new NRYX::CWidgetTimingPage(nullptr))
RYX_PAGE_ROW(InformationPageShown, new NRYX::CWidgetInfoPage(nullptr))
RYX_PAGE_ROW(DiagnosisPageShown, new NRYX::CDiagnosticPage(nullptr))
RYX_PAGE_ROW(StatePageShown, new NRYX::NRYX4::CRyxStatusPage(nullptr))
RYX_PAGE_ROW(SelftestPageShown, new NRYX::CWidgetAdjustmentSelftest(nullptr))
RYX_PAGE_ROW(TimingAdjustmentPageShown, new NRYX::CWidgetAdjustmentAngles(nullptr))
RYX_PAGE_ROW(OperatingHoursPageShown, new NRYX::CWidgetAdjustmentOperatingHours(nullptr))
RYX_PAGE_ROW(EnergyAdjustmentPageShown, new NRYX::CWidgetAdjustmentEnergy(nullptr))
RYX_PAGE_ROW(VoltageCalibrationPageShown, new NRYX::CWidgetAdjustmentVoltage(nullptr))
RYX_PAGE_ROW(ResetPositionPageShown, new NRYX::CWidgetAdjustmentReset(nullptr))
RYX_PAGE_ROW(IndividualTimingPageShown, new NRYX::CWidgetAdjustmentIndiTiming(nullptr))
RYX_PAGE_ROW(MessageLogPageShown, new NRYX::NRYX4::CMessageLogPage(nullptr))
RYX_PAGE_ROW(MessageLogAcknowledgeBoth, acknowledgeBoth())
RYX_PAGE_ROW(FiringAnglesTrendShown, new NRYX::CFiringAnglesTrend(nullptr))

// The same pages while the controller's output layout is unread.
#define RYX_LAYOUT_ROW(NAME, EXPR) RYX_ROW(BM_SilentControllerLayoutUnread_##NAME, true, EXPR)

RYX_LAYOUT_ROW(BriefPageShown, new NRYX::CWidgetBrieflyPage(nullptr))
RYX_LAYOUT_ROW(OutputsPageShown, new NRYX::CWidgetIgnitionPage(nullptr))
RYX_LAYOUT_ROW(EnergyPageShown, new NRYX::CWidgetEnergyPage(nullptr))
RYX_LAYOUT_ROW(FiringAnglePageShown, new NRYX::CWidgetFiringAnglePage(nullptr))
RYX_LAYOUT_ROW(AnglesDriftPageShown, new NRYX::CAnglesBarChart(nullptr))
RYX_LAYOUT_ROW(FiringAnglesTrendShown, new NRYX::CFiringAnglesTrend(nullptr))
RYX_LAYOUT_ROW(SecondaryVoltageTrendShown, new NRYX::CSecondaryVoltageTrend(nullptr))

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv, [] {
        // A notice (an acknowledgement the silent controller never took) is taken as read at once: its modal loop
        // would hold the row until the box closed itself.
        CMessageBox::setHook([](QMessageBox&) { return true; });
        benchmark::RunSpecifiedBenchmarks();
        CMessageBox::setHook(nullptr);
        return 0;
    });
}
