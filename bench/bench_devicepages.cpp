// The panel's own widgets and the device pages against simulated devices on the virtual bus, under QApplication
// on the offscreen platform as the panel draws them, each page shown at 800 x 480, laid out and painted.
// - BM_GuiBlockDemoBringUpWithPanelWidgets: the longest block of the GUI thread while the demo's six devices come
//   up at the panel's own timings with the start menu and the side panel shown, which follow each device coming
//   up. Counters: that gap and the longest time of one gap the thread waited (for a transfer or a lock, not
//   for a processor), devices up and start-menu entries shown as connected (6 and 5 when the work was done).
// - BM_SilentKnock16_IntensityPageShown, BM_SilentKnock20_IntensityPageShown, BM_SilentKnock16_InformationPageShown:
//   a knock controller of either kind whose process data go on but which answers no transfer; the page is built
//   and shown. Counters: the longest block of the GUI thread from the build to two seconds after and the longest
//   time of one gap it waited, the time to the first painted picture, and the page waiting for the type ("---")
//   when the picture was drawn.
// - BM_SilentScanner_StoreSetupPressed: "Store Setup" pressed (the question answered at once) with a scanner that
//   answers no transfer. Counters: the longest block of the GUI thread from the press to two seconds after and the
//   longest time of one gap it waited, and the failure told once the transfer ran out.
// The anchor of every row: the same event loop idle for half a second before it.

#include "demodevices.h"
#include "eventloopprobe.h"
#include "widgetbench.h"
#include "pageshown.h"

#include "access/level/accesslevel.h"
#include "brisol/widget_detonation.h"
#include "brisol/brisol_gui_handler.h"
#include "common/base/devicerequests.h"
#include "common/basepage.h"
#include "common/messagebox.h"
#include "communication/CANopen/node.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/devicesmenu.h"
#include "core/shellresources.h"
#include "core/sidepanel.h"
#include "varnotek/varnotek_preferences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;

constexpr int g_iAFTER_MS = 2000;
NDevicesTest::CPanelBus* g_poBus = nullptr;
QStringList g_oBoxes;

void removeDevices()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    poManager->setMomentaryDevice(nullptr);
    while (!poManager->devices().isEmpty())
        poManager->removeCANopenDevice(poManager->devices().first()->getNodeId());
    NCommon::CDeviceRequests::waitForWorker();
    NBench::runEventLoop(100);
}

void BM_GuiBlockDemoBringUpWithPanelWidgets(benchmark::State& a_roState)
{
    CNode::setTimeScale(1.0);
    if (!NDevicesTest::placeDemoScannerFile(QStringLiteral(QUILLORIN_DEMO_DIR), g_poBus->root().root())) {
        a_roState.SkipWithError("demo scanner file not placed");
        return;
    }
    NDevicesTest::addDemoSimulators(g_poBus->sim());
    QList<NConfig::CDeviceInfo> oDevices;
    for (const NDevicesTest::TDemoDevice& ro : NDevicesTest::demoDevices())
        oDevices << NDevicesTest::deviceInfo(ro.m_eType, ro.m_u8Node);
    NConfig::CSystemConfiguration::instance()->m_oAttachedDevices = oDevices;
    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_block_ms"] = NBench::longestEventLoopBlockMs(500);
        // The panel's frame: the start menu beside the side panel.
        QWidget oWindow;
        auto* poMenu = new NCore::CDevicesMenu(&oWindow);
        poMenu->setGeometry(0, 0, 680, 480);
        auto* poPanel = new NCore::CSidePanel(&oWindow);
        poPanel->setGeometry(680, 0, 120, 480);
        QElapsedTimer oShown;
        oShown.start();
        NBench::CShownPage oPicture(&oWindow, oShown);
        if (!oPicture.waitPainted(5000)) {
            a_roState.SkipWithError("the start menu was not painted");
            break;
        }
        if (!NDevicesTest::addDemoDevices()) {
            a_roState.SkipWithError("addCANopenDevice failed");
            break;
        }
        const auto connected = [poMenu] {
            int iConnected = 0;
            for (const NCore::CDevicesMenu::TEntry* poEntry : poMenu->entries())
                iConnected += poEntry->m_bConnected;
            return iConnected;
        };
        NBench::CGapProbe oProbe;
        NBench::runEventLoop(60000, [&] { return NDevicesTest::demoDevicesUp() == 6 && connected() == 5; });
        a_roState.PauseTiming();
        a_roState.counters["longest_block_ms"] = oProbe.longestMs();
        a_roState.counters["longest_wait_ms"] = oProbe.longestWaitMs();
        a_roState.counters["up"] = NDevicesTest::demoDevicesUp();
        a_roState.counters["menu_connected"] = connected();
        const bool bDone = NDevicesTest::demoDevicesUp() == 6 && connected() == 5;
        removeDevices();
        a_roState.ResumeTiming();
        if (!bDone)
            a_roState.SkipWithError("not every demo device came up on the start menu");
    }
    NConfig::CSystemConfiguration::instance()->m_oAttachedDevices.clear();
}
QUILLORIN_BENCH_SHOWN(BM_GuiBlockDemoBringUpWithPanelWidgets);

// A knock controller of the given kind on a node of its own (the simulators stay on the bus), brought up, then
// silent for transfers.
NSimCanOpen::CSimKnock* knockUp(NConfig::eDeviceType a_eType, NSimCanOpen::CSimKnock::EType a_eModel)
{
    static TUint8 s_u8Node = 40;
    const TUint8 u8NODE = ++s_u8Node;
    CNode::setTimeScale(0.02);
    NSimCanOpen::CSimKnock* poSim = nullptr;
    g_poBus->sim().with([&] { poSim = &g_poBus->sim().addModel<NSimCanOpen::CSimKnock>(u8NODE, a_eModel); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(NDevicesTest::deviceInfo(a_eType, u8NODE), 1) != 0)
        return nullptr;
    CNode* poDevice = poManager->getDevice(u8NODE);
    NBench::runEventLoop(30000, [poDevice] { return poDevice->getState() == int(CNode::eStep_Operational); });
    if (poDevice->getState() != int(CNode::eStep_Operational))
        return nullptr;
    poManager->setMomentaryDevice(poManager->getDevice(u8NODE));
    g_poBus->sim().with([&] { poSim->setSdoSilent(true); });
    return poSim;
}

// What a knock page shows while its type read is waiting.
QString waitingText(QWidget* a_poPage)
{
    if (auto* poBars = qobject_cast<NBrisol::CWidgetDetonation*>(a_poPage))
        return poBars->chart() == nullptr ? poBars->stateLabel()->text() : QString();
    if (auto* poInfo = qobject_cast<NBrisol::CBrisolInfoPage*>(a_poPage))
        return poInfo->typeField()->text();
    return QString();
}

void knockPageShown(benchmark::State& a_roState, NConfig::eDeviceType a_eType,
                    NSimCanOpen::CSimKnock::EType a_eModel, const std::function<QWidget*()>& a_oBuild)
{
    if (knockUp(a_eType, a_eModel) == nullptr) {
        a_roState.SkipWithError("the knock controller did not come up");
        removeDevices();
        return;
    }
    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_block_ms"] = NBench::longestEventLoopBlockMs(500);
        std::unique_ptr<QWidget> poPage;
        std::unique_ptr<NBench::CShownPage> poShown;
        QString oWaiting;
        NBench::CGapProbe oProbe;
        QTimer::singleShot(0, [&] {
            QElapsedTimer oOpen;
            oOpen.start();
            poPage.reset(a_oBuild());
            poShown = std::make_unique<NBench::CShownPage>(poPage.get(), oOpen);
        });
        // The picture drawn while the read waits shows "---".
        NBench::runEventLoop(1000, [&] { return poShown && poShown->painted(); });
        if (poPage)
            oWaiting = waitingText(poPage.get());
        NBench::runEventLoop(g_iAFTER_MS);
        a_roState.counters["open_longest_block_ms"] = oProbe.longestMs();
        a_roState.counters["open_longest_wait_ms"] = oProbe.longestWaitMs();
        const bool bPainted = poShown && poShown->painted();
        a_roState.counters["shown_ms"] = bPainted ? poShown->paintedMs() : -1;
        a_roState.counters["waiting_shown"] = oWaiting == QStringLiteral("---") ? 1 : 0;
        poShown.reset();
        poPage.reset();
        if (!bPainted || oWaiting != QStringLiteral("---")) {
            a_roState.SkipWithError("the page was not painted waiting for the type");
            break;
        }
    }
    removeDevices();
}

void BM_SilentKnock16_IntensityPageShown(benchmark::State& a_roState)
{
    knockPageShown(a_roState, NConfig::eDeviceType_Brisol16, NSimCanOpen::CSimKnock::eBRISOL16,
                   [] { return new NBrisol::CWidgetDetonation(nullptr); });
}
QUILLORIN_BENCH_SHOWN(BM_SilentKnock16_IntensityPageShown);

void BM_SilentKnock20_IntensityPageShown(benchmark::State& a_roState)
{
    knockPageShown(a_roState, NConfig::eDeviceType_Brisol2_20, NSimCanOpen::CSimKnock::eBRISOL20,
                   [] { return new NBrisol::CWidgetDetonation(nullptr); });
}
QUILLORIN_BENCH_SHOWN(BM_SilentKnock20_IntensityPageShown);

void BM_SilentKnock16_InformationPageShown(benchmark::State& a_roState)
{
    knockPageShown(a_roState, NConfig::eDeviceType_Brisol16, NSimCanOpen::CSimKnock::eBRISOL16,
                   [] { return new NBrisol::CBrisolInfoPage(nullptr); });
}
QUILLORIN_BENCH_SHOWN(BM_SilentKnock16_InformationPageShown);

void BM_SilentScanner_StoreSetupPressed(benchmark::State& a_roState)
{
    constexpr TUint8 u8NODE = 81;
    CNode::setTimeScale(0.02);
    NSimCanOpen::CSimVarnotek* poSim = nullptr;
    g_poBus->sim().with([&] { poSim = &g_poBus->sim().addModel<NSimCanOpen::CSimVarnotek>(u8NODE); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(NDevicesTest::deviceInfo(NConfig::eDeviceType_Varnotek20, u8NODE), 1) != 0) {
        a_roState.SkipWithError("addCANopenDevice failed");
        return;
    }
    CNode* poDevice = poManager->getDevice(u8NODE);
    NBench::runEventLoop(30000, [poDevice] { return poDevice->getState() == int(CNode::eStep_Operational); });
    poManager->setMomentaryDevice(poDevice);
    g_poBus->sim().with([&] { poSim->setSdoSilent(true); });
    const QString oFailed = QStringLiteral("The device could not store its configuration.");
    for (auto _ : a_roState) {
        a_roState.counters["anchor_idle_longest_block_ms"] = NBench::longestEventLoopBlockMs(500);
        QWidget oParent;
        oParent.resize(680, 480);
        NVarnotek::CVarnotekPreferencesSubmenuHandler oSetup(&oParent);
        g_oBoxes.clear();
        NBench::CGapProbe oProbe;
        QTimer::singleShot(0, &oSetup, &NVarnotek::CVarnotekPreferencesSubmenuHandler::onStoreCommand);
        NBench::runEventLoop(g_iAFTER_MS);
        a_roState.counters["press_longest_block_ms"] = oProbe.longestMs();
        a_roState.counters["press_longest_wait_ms"] = oProbe.longestWaitMs();
        // The work was done: the scanner was asked, and its silence told as a failure.
        const bool bTold = g_oBoxes.contains(oFailed);
        a_roState.counters["failure_told"] = bTold ? 1 : 0;
        if (!bTold) {
            a_roState.SkipWithError("the failed store was not told");
            break;
        }
    }
    removeDevices();
}
QUILLORIN_BENCH_SHOWN(BM_SilentScanner_StoreSetupPressed);

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv, [] {
        NDevicesTest::CPanelBus oBus;
        if (oBus.initResult() != 0) {
            std::fprintf(stderr, "bench_devicepages: CANopen stack did not start (%d)\n", oBus.initResult());
            return 1;
        }
        g_poBus = &oBus;
        CDeviceManager::getInstance();
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        NCore::initShellResources();
        NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
        // Questions are answered "Yes" at once; every box is noted.
        CMessageBox::setHook([](QMessageBox& a_roBox) {
            g_oBoxes << a_roBox.text();
            if (QAbstractButton* poYes = a_roBox.button(QMessageBox::Yes))
                poYes->click();
            return true;
        });
        benchmark::RunSpecifiedBenchmarks();
        CMessageBox::setHook(nullptr);
        benchmark::Shutdown();
        return 0;
    });
}
