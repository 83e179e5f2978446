#include "singletons.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/logfile.h"
#include "communication/digitaloutputhandler.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/runmark.h"
#include "core/services/dispatcher.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "communication/devicemanager.h"
#include "counter/core/counterinterface.h"
#include "nox/core/noxenginedata.h"
#include "communication/CANopen/bringupworker.h"
#include "communication/J1939/j1939device.h"
#include "logbook/storage/logbook.h"
#include "communication/CANopen/canopeninterface.h"
#include "nox/noxtask.h"

#include <QLoggingCategory>

namespace NCore {

namespace {
bool g_bCreated = false;
} // namespace

void CSingletons::create()
{
    if (g_bCreated)
        return;
    // Destructors at process exit write diagnostics: the message log must outlive the services.
    QLoggingCategory::defaultCategory();
    // The signal handler and the media watcher come before the settings, whose constructor connects to them.
    CDispatcher::getInstance();
    NCommon::NLog::CLogFile::instance();
    CSignalHandler::instance();
    CINotiffy::instance();
    NConfig::CSystemConfiguration::instance();
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    // Opens and checks the counter storage; counting starts with the settings' start-up.
    NCounter::CCounterInterface::getInstance();
    NAccess::CAccessLevel::getInstance();
    NNOX::CNOxTask::getInstance();
    // The CANopen interface and the device manager come last.
    NDeviceLink::createServices();
    g_bCreated = true;
}

void CSingletons::end()
{
    if (!g_bCreated)
        return;
    // 1. The NOx engines write their queued records; what the card did not take is counted and told while the
    //    logbooks and the event log still take entries.
    NNOX::CNOxTask::getInstance()->end();
    // 2. The device recordings write their buffered lines; a failure is still told in the event log.
    NCommunication::CDeviceManager* poDevices = NCommunication::CDeviceManager::getInstance();
    poDevices->endRecordings();
    // 3. The counters write their image once more.
    NCounter::CCounterInterface::getInstance()->stopTask();
    // 4. The devices go while the CAN interface and the outputs they release still exist.
    poDevices->removeAllDevices();
    // 5. The buses: the J1939 thread, the bring-up thread and the CANopen stack's thread end.
    J1939_Device_1.end();
    NCommunication::NCANopen::CBringUpWorker::instance()->end();
    NCommunication::NCANopen::CCanOpenInterface::getInstance()->shutdown();
    // 6. The logbooks write their queue and go; a loss reaches the event log. From here on the NOx task's entries
    //    reach the event log only.
    NNOX::NNoxLog::endLogbooks();
    NLogbook::CLogbook::endAll();
    // 7. The watchers and timers of the services stop, then the event log writes what it holds, and last the
    //    signal notifier goes. What the static objects still hold at exit is memory only.
    NAccess::CGlobalTimer::getInstance()->stop();
    NConfig::CSystemConfiguration::instance()->end();
    CINotiffy::instance()->end();
    NCommon::NLog::CLogFile::instance()->end();
    CSignalHandler::instance()->end();
    // 8. Every recorder has written: this run ended in order.
    CRunMark::end();
}

bool CSingletons::isCreated()
{
    return g_bCreated;
}

} // namespace NCore
