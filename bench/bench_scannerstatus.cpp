// The scanner's two status pages against a simulated scanner on the virtual bus: how long the GUI thread's event
// loop is kept from running while the pages refresh, and while the scanner drops off the bus under them.

#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/node.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"
#include "communication/devicemanager.h"
#include "eventloopprobe.h"
#include "widgetbench.h"
#include "common/base/logfile.h"
#include "platform/paths.h"
#include "simvarnotek.h"
#include "varnotek/varnotek_status.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CCanOpenInterface;
using NCommunication::NCANopen::CNode;
using NCommunication::NCANopen::CTervamicVarnotek;

constexpr TUint8 g_u8NODE = 80;

// Two parties share one hub: the simulated scanner, stepped on its own thread through its own
// driver, and the panel's stack, used from the calling thread through a second one. The blocks
// measured on the calling thread therefore don't include the simulator's work.
void BM_StatusPagesScannerDrops(benchmark::State& a_roState)
{
    QTemporaryDir oRoot;
    NPlatform::CPaths::setRoot(oRoot.path());
    QDir().mkpath(oRoot.path() + "/usr/local/share/quillorin");
    NCan::CVirtualCanHub oHub;
    oHub.start();
    qputenv("QUILLORIN_CAN", oHub.address().toLatin1());
    NCan::CVirtualCanInterface oDriver("can0", oHub.address(), false);
    NSimCanOpen::CSimVarnotek oScanner(oDriver, g_u8NODE);
    std::mutex oSimMutex;
    std::atomic<bool> bRun{true};
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    oScanner.powerOn();
    // Captures the scanner, the mutex and the run flag by reference, so it has to be joined before
    // these locals are destroyed.
    std::thread oSim([&] {
        QElapsedTimer oTimer;
        oTimer.start();
        qint64 iLastUs = 0;
        while (bRun) {
            {
                std::lock_guard<std::mutex> oLock(oSimMutex);
                // Each pass hands over the time really elapsed since the last one, so a sleep that
                // overshoots doesn't slow the simulated scanner: passes at 1000 and 1260 us give
                // process(260).
                const qint64 iNowUs = oTimer.nsecsElapsed() / 1000;
                oScanner.process(TUint(iNowUs - iLastUs));
                iLastUs = iNowUs;
            }
            // Sleeps with the mutex released, which lets the benchmark's thread get in to switch
            // the scanner off.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    NCommon::NLog::CLogFile::instance()->init();
    CNode::setTimeScale(0.02);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    CCanOpenInterface::getInstance()->setCanInterface(
        std::make_unique<NCan::CVirtualCanInterface>("can0", oHub.address(), false));
    if (CCanOpenInterface::getInstance()->InitStack(1) != 0) {
        // No early return here: the simulator thread is still joinable, and destroying it so would
        // terminate the process. Both branches meet at the shutdown and join below.
        a_roState.SkipWithError("InitStack failed");
    } else {
        NConfig::CDeviceInfo oInfo;
        oInfo.setType(NConfig::eDeviceType_Varnotek20);
        oInfo.m_u16NodeId = g_u8NODE;
        poManager->addCANopenDevice(oInfo, 1);
        auto* poDevice = qobject_cast<CTervamicVarnotek*>(poManager->getDevice(g_u8NODE));
        // A null device, from a failed lookup or a cast to the wrong type, counts as not up.
        const auto up = [poDevice] {
            return poDevice != nullptr && poDevice->getState() == CNode::eStep_Operational
                   && poDevice->getNmtState() == kNodeStateOperational;
        };
        NBench::longestEventLoopBlockMs(30000, up);
        poManager->setMomentaryDevice(poDevice);
        for (auto _ : a_roState) {
            NVarnotek::CSystemPage oSystem(nullptr);
            NVarnotek::CColdJunctionPage oJunctions(nullptr);
            // Recorded beside the timings to tell whether they began with an operational scanner
            // (1) or not (0).
            a_roState.counters["up"] = up() ? 1 : 0;
            a_roState.counters["longest_block_ms_up"] = NBench::longestEventLoopBlockMs(6000);
            {
                // The inner scope frees the mutex before the long wait; held through it, the
                // simulator thread would stand still.
                std::lock_guard<std::mutex> oLock(oSimMutex);
                oScanner.powerOff();
            }
            // The drop, its detection and two refresh periods of the pages after it.
            a_roState.counters["longest_block_ms_drop"] = NBench::longestEventLoopBlockMs(12000);
        }
        // Deselected before its removal, and after the loop body has destroyed both pages.
        poManager->setMomentaryDevice(nullptr);
        poManager->removeCANopenDevice(g_u8NODE);
    }
    CCanOpenInterface::getInstance()->shutdown();
    bRun = false;
    oSim.join();
    // The temporary directory is deleted on return, so the process-wide root must not keep
    // pointing to it.
    NPlatform::CPaths::setRoot(QString());
}
QUILLORIN_BENCH_SHOWN(BM_StatusPagesScannerDrops);

} // namespace

int main(int argc, char** argv)
{
    return NBench::runShowingWidgets(argc, argv);
}
