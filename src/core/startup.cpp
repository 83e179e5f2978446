#include "startup.h"

#include "common/base/logfile.h"
#include "common/base/types.h"
#include "common/basepage.h"
#include "communication/CANopen/canopeninterface.h"
#include "communication/J1939/j1939device.h"
#include "communication/can/canfactory.h"
#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "core/devicesmenu.h"
#include "core/helpmodule.h"
#include "core/runmark.h"
#include "core/sidepanel.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "logbook/storage/logbook.h"
#include "nox/noxtask.h"
#include "platform/backgroundcall.h"
#include "platform/commandrunner.h"
#include "platform/sessionbus.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QMetaType>
#include <QTextCodec>

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <future>
#include <memory>
#include <thread>

namespace NCore {

void CStartup::registerMetaTypes()
{
    qRegisterMetaType<NConfig::eDeviceType>();
    qRegisterMetaType<NConfig::eDeviceType>("eDeviceType");
    qRegisterMetaType<std::uint8_t>("uint8_t");
    qRegisterMetaType<std::uint16_t>("uint16_t");
    qRegisterMetaType<std::uint32_t>("uint32_t");
    qRegisterMetaType<std::uint64_t>("uint64_t");
    qRegisterMetaType<std::int8_t>("int8_t");
    qRegisterMetaType<std::int16_t>("int16_t");
    qRegisterMetaType<std::int32_t>("int32_t");
    qRegisterMetaType<std::int64_t>("int64_t");
    NCommon::registerBasicMetaTypes();
    NLogbook::CLogbook::registerMetaTypes();
    // The export status registers here once its part is in the program.
}

namespace {
// Never destroyed: a start that ends before endOutsidePrograms leaves it running rather than ending the program
// through a joinable thread's destructor.
std::thread*& boardRead()
{
    static std::thread* s_poRead = nullptr;
    return s_poRead;
}
} // namespace

void CStartup::startBoardReads()
{
    // Made here, on the program's main thread, not by the reading thread, which ends.
    NConfig::CBoardDataNotifier::instance();
    // The vendor ids decide the panel's variant, which the first screen shows: read at once, beside the GUI thread,
    // which waits for the answer as it would for its own read. The serial number is for the NOx monitor and the
    // logbooks, which take it when it comes: its run would only slow the start, so it waits for the first frame.
    NConfig::CProcessHandler::holdSerialRead();
    boardRead() = new std::thread([]() {
        QStringList oVendorIds;
        NConfig::CProcessHandler::getVendorIds(oVendorIds);
    });
}

void CStartup::endOutsidePrograms()
{
    if (!NPlatform::CCommandRunner::endAll())
        qWarning() << "NCore::CStartup::endOutsidePrograms" << "a command still runs";
    // Its run is over, or about to be with the supervisor's kill: what follows the run (the answer kept for the
    // settings) must not meet static objects that are already gone.
    if (std::thread* poRead = boardRead(); poRead != nullptr && poRead->joinable())
        poRead->join();
}

void CStartup::startSerialRead()
{
    NConfig::CProcessHandler::readHeldSerial();
}

namespace {
// A function's own: the load may start before this file's static objects are made.
std::shared_future<void>& fontConfigLoad()
{
    static std::shared_future<void> s_oLoad;
    return s_oLoad;
}
} // namespace

void CStartup::startFontConfig()
{
    std::packaged_task<void()> oLoad([]() { FcInit(); });
    fontConfigLoad() = oLoad.get_future().share();
    std::thread(std::move(oLoad)).detach();
}

void CStartup::waitForFontConfig()
{
    const std::shared_future<void>& roLoad = fontConfigLoad();
    if (roLoad.valid())
        roLoad.wait();
}

void CStartup::startWarmUp()
{
    // The font list is one for all threads (built under its lock): the first text does not wait for it. On a
    // thread of its own, so it is not held up by the pictures rendered beside it.
    NPlatform::CBackgroundCall::run(
        nullptr,
        []() {
            waitForFontConfig();
            QFontDatabase().families();
        },
        []() {});
    // The side panel's and the start menu's pictures are rendered in the order the window is built, while the
    // settings load. Some hold text: their first text must find the font configuration loaded, or it loads it a
    // second time beside the first load, under the font database's lock that the window's first text waits for.
    NPlatform::CBackgroundCall::run(
        nullptr,
        []() {
            waitForFontConfig();
            CSidePanel::renderPictures();
            CDevicesMenu::renderPictures();
        },
        []() {});
    // The X11 platform's accessibility bridge asks for the session bus at the first text: asked here, the answer is
    // there before the first text. Only a bus that is there is asked for (NPlatform::CSessionBus, settled before
    // the program's threads); without one the bridge's own ask fails at once. The module that asks lies beside the
    // program; without it the bridge asks by itself.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && NPlatform::CSessionBus::isThere()) {
        NPlatform::CBackgroundCall::run(
            nullptr,
            []() {
                if (const QFunctionPointer fAsk = moduleFunction(EModule::eSessionBus))
                    fAsk();
            },
            []() {});
    }
}

void CStartup::startLogoWarmUp()
{
    const QString oFile = NCommon::CBasePage::logoFile(NConfig::CSystemConfiguration::instance()->isNightMode());
    NPlatform::CBackgroundCall::run(
        nullptr,
        [oFile]() {
            waitForFontConfig();
            NCommon::CBasePage::logoPicture(oFile);
        },
        []() {});
}

void CStartup::startPages()
{
    // Without the module the sections it brings say that they are not available.
    if (const QFunctionPointer fInstall = moduleFunction(EModule::ePages))
        fInstall();
}

void CStartup::startPicturePlugins()
{
    NPlatform::CBackgroundCall::run(
        nullptr,
        []() {
            // Data no plugin knows: the reader asks every plugin in turn, which loads them all.
            QBuffer oNothing;
            oNothing.open(QIODevice::ReadOnly);
            QImageReader oReader(&oNothing);
            oReader.canRead();
        },
        []() {});
}

void CStartup::startServices()
{
    CSignalHandler::getInstance();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));
    registerMetaTypes();
    // The panel's language before anything makes an entry: the event log's own, the logbooks' start failures and
    // the unclean end's are in it, as the settings' are.
    NConfig::CSystemConfiguration::instance()->readConfiguration();
    NCommon::NLog::CLogFile::instance()->init();
    CINotiffy::instance()->init();
    // Both logbooks run before the settings start, so the settings' and the NOx task's first entries reach them.
    NLogbook::CLogbook::getInstance(0)->initWorker();
    NLogbook::CLogbook::getInstance(1)->initWorker();
}

void CStartup::startConfiguredSystem()
{
    // The CANopen stack runs on the frame interface the CAN factory picks for "can0".
    NCommunication::NCANopen::CCanOpenInterface::getInstance()->setCanInterface(
        NCan::createCanInterface(QStringLiteral("can0"), false));
    // The previous run's last records are looked at before this run's recorders write.
    const QString oUncleanEnd = CRunMark::look();
    NConfig::CSystemConfiguration::instance()->Init();
    CRunMark::tell(oUncleanEnd, TUint16(NConfig::CSystemConfiguration::instance()->getNodeId()));
}

void CStartup::startJ1939()
{
    // The bus of the NOx sensors and their CAN boxes: a panel that monitors no engine does not need it. The NOx
    // settings name the board serial and may load after this, and an engine may be switched on later: the task
    // ticks only while an engine is active, so its first tick tells a bus that cannot be used then. A bus that
    // cannot be used is told once, and once again when it can.
    struct TBusState
    {
        bool m_bUsable = true;
        QString m_oReason;
        bool m_bLossTold = false;
    };
    const auto poState = std::make_shared<TBusState>();
    NNOX::CNOxTask* poNOx = NNOX::CNOxTask::getInstance();
    const auto fnTell = [poState, poNOx]() {
        // A loss not told yet, or a return after a loss that was told.
        const bool bNews = poState->m_bUsable == poState->m_bLossTold;
        if (!bNews || !(poNOx->isEngineActive(0) || poNOx->isEngineActive(1)))
            return;
        poState->m_bLossTold = !poState->m_bUsable;
        const QString oBus = QStringLiteral("can1");
        const QString oText =
            poState->m_bUsable
                ? QCoreApplication::translate("NCore::CStartup", "J1939 (%1) is back.").arg(oBus)
                : QCoreApplication::translate("NCore::CStartup", "Something wrong with J1939 (%1): %2")
                      .arg(oBus, poState->m_oReason.isEmpty()
                                     ? QCoreApplication::translate("NCore::CStartup", "cannot be opened")
                                     : poState->m_oReason);
        NCommon::NLog::CLogFile::instance()->Log(oText, NConfig::eDeviceType_HMI,
                                                 TUint16(NConfig::CSystemConfiguration::instance()->getNodeId()));
    };
    // Queued from the J1939 thread to the GUI thread, where the device object lives.
    QObject::connect(&J1939_Device_1, &NJ1939User::CJ1939Device::evBusState, &J1939_Device_1,
                     [poState, fnTell](bool a_bUsable, const QString& a_oReason) {
                         poState->m_bUsable = a_bUsable;
                         poState->m_oReason = a_oReason;
                         fnTell();
                     });
    QObject::connect(poNOx, &NNOX::CNOxTask::evNOxChanged, poNOx, fnTell);
    J1939_Device_1.Start();
}

void CStartup::run()
{
    startServices();
    startConfiguredSystem();
    startJ1939();
}

} // namespace NCore
