#include "singletons.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "communication/digitaloutputhandler.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/services/dispatcher.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "communication/devicemanager.h"
#include "counter/core/counterinterface.h"
#include "nox/core/noxenginedata.h"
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
    // 1. The NOx engines write their queued records (entries go to the logbooks and the event log).
    NNOX::CNOxTask::getInstance()->end();
    // 2. The device recordings write their buffered lines; a failure is still told in the event log.
    NCommunication::CDeviceManager* poDevices = NCommunication::CDeviceManager::getInstance();
    poDevices->endRecordings();
    // 3. The devices go while the CAN interface and the outputs they release still exist.
    poDevices->removeAllDevices();
    // 4. The logbooks are destroyed before the NOx task: from here on its entries reach the event log only.
    NNOX::NNoxLog::endLogbooks();
}

bool CSingletons::isCreated()
{
    return g_bCreated;
}

} // namespace NCore
