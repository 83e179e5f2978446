/*
 * Connects the program's parts by filling static hooks in the lower layers with functions, page
 * builders and menu handler builders. Most of what is installed here runs later, when a section is
 * opened, a failure is reported or a text is logged. installParts therefore has to run before
 * anything uses those hooks, and endParts stops the copy jobs that may still be running at the
 * end.
 */
#include "composition.h"
#include "sectionbuilders.h"

#include "access/accessconfigurationpage.h"
#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "config/pages/communicationconfigurationpage.h"
#include "config/pages/configlogbook.h"
#include "config/pages/configurationset.h"
#include "config/pages/devicesconfigurationpage.h"
#include "config/pages/displayconfigurationpage.h"
#include "config/systemconfiguration.h"
#include "communication/logger/loggerbase.h"
#include "logbook/storage/logbook.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "core/displaypagefactory.h"
#include "core/eventlogpage.h"
#include "core/sidepanel.h"
#include "core/firstframe.h"
#include "core/helpmodule.h"
#include "core/widgetquillorin.h"
#include "counter/core/countertask.h"
#include "counter/counterhandler.h"
#include "communication/CANopen/io/profile401.h"
#include "device401/dev401functionfile.h"
#include "device401/device401menus.h"
#include "nox/export/noxdatacopy.h"
#include "traces/recordingbackup.h"
#include "traces/tracedatapage.h"
#include "traces/traceshandler.h"

namespace NApp {

void installParts()
{
    // The function itself is handed over, not its result, so the name is looked up at the time of
    // each call and follows a change of device.
    NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
    NCommon::CBaseMenu::setHelpPageOpener(&NCore::showHelpPage);
    NCore::CDeviceGUIHandler::setHelpOpener(&NCore::showHelpPage);
    // Recorders that fall into error say so on the panel, whatever layer they live in.
    // A notice from the start-up (a recorder that cannot start) comes over the first screen, not before it.
    const auto notify = [](const QString& a_oText) {
        // The text is captured by value because the notice may be shown long after the notifier
        // has returned, when the caller's string may be gone.
        NCore::afterFirstFrame([a_oText]() { CMessageBox::notification(a_oText); });
    };
    NCommon::NLog::CLogFile::setFailureNotifier(notify);
    NLogbook::CLogbook::setFailureNotifier(notify);
    NCommunication::NLogger::CLoggerBase::setFailureNotifier(notify);
    NCounter::CCounterTask::setFailureNotifier(notify);
    // The pages of the other parts that the root GUI handler opens; parts not listed are not in the program.
    NCore::CDeviceGUIHandler::setPageBuilder(NCore::CDeviceGUIHandler::eSECTION_ACCESS_CONTROL,
                                             [](QWidget* a_poParent, int) -> QWidget* {
                                                 // This body runs for every page that is built, so
                                                 // each new page gets its own connection to the side
                                                 // panel. Qt drops that connection when the page is
                                                 // destroyed, and a rebuilt page does not leave old
                                                 // receivers behind.
                                                 auto* poPage = new NAccess::CAccessConfigurationPage(a_poParent);
                                                 // The panel may not exist when the page is built;
                                                 // the page then works without this update signal.
                                                 if (NCore::CSidePanel* poPanel =
                                                         NCore::CWidgetQuillorin::getMenuPanel())
                                                     QObject::connect(
                                                         poPanel, &NCore::CSidePanel::evUpdateAccessControlPage,
                                                         poPage,
                                                         &NAccess::CAccessConfigurationPage::onAccessLevelReset);
                                                 return poPage;
                                             });
    // The builder's int argument serves as a flag for this section: 0 passes false to the page,
    // any other value passes true. The other builders installed here ignore it.
    NCore::CDeviceGUIHandler::setPageBuilder(NCore::CDeviceGUIHandler::eSECTION_EVENT_LOG,
                                             [](QWidget* a_poParent, int a_iNewOnly) -> QWidget* {
                                                 return new NCore::CEventLogPage(a_poParent, a_iNewOnly != 0,
                                                                                 1000);
                                             });

    // installPage suits pages that need nothing but a parent; a page with further arguments or
    // connections needs its own lambda, as above.
    installPage<NConfig::CDevicesConfigurationPage>(NCore::CDeviceGUIHandler::eSECTION_DEVICE_CONFIGURATION);
    installPage<NConfig::CCommunicationConfigurationPage>(NCore::CDeviceGUIHandler::eSECTION_COMMUNICATION);
    // This hook belongs to the page factory and expects a CAbstractSubpage, so the section
    // template, which returns a plain QWidget, does not fit.
    NCore::CDisplayPageFactory::setConfigurationPage([](QWidget* a_poParent) -> NCommon::CAbstractSubpage* {
        return new NConfig::CDisplayConfigurationPage(a_poParent);
    });
    // The configuration code hands over only a text; the choice of logbooks and of the eGENERAL
    // category is made here.
    NConfig::setLogbookWriter([](const QString& a_oText) {
        NLogbook::CLogbook::logToAll(a_oText, NLogbook::eGENERAL);
    });
    // The check is tied to this exact file name, so a renamed settings file needs the same change
    // here.
    NConfig::CConfigurationSet::setJsonCheck(QStringLiteral("nox_config.json"),
                                             &NCore::NDeviceLink::isNoxSettingsOfThisBoard);

    // Unlike the builders, instance() is evaluated right away, so the store exists from this point
    // on at the latest.
    NCommunication::NCANopen::CProfile401::setFunctionFileStore(NDevice401::CDev401FunctionFile::instance());
    installHandler<NDevice401::CDevice401MainMenuHandler>(NCore::CDeviceGUIHandler::eSECTION_PROFILE);
    installHandler<NCounter::CCounterHandler>(NCore::CDeviceGUIHandler::eSECTION_HOUR_COUNTER);
    // The recorded-data section; the trace pages its recording menus open come with the chart pages.
    installHandler<NTraces::CTracesGuiHandler>(NCore::CDeviceGUIHandler::eSECTION_TRACES);
    // The recording a device is writing is marked on the recorded-files page and kept from deletion and backup.
    NTraces::CTraceDataPage::setRecordingStartSource(&NCore::NDeviceLink::recordingStart);
}

void endParts()
{
    // The two jobs are ended one after the other, so any waiting for their threads adds up.
    NNOX::CNoxDataCopy::getInstance()->end();
    NTraces::CRecordingBackup::instance()->end();
}

} // namespace NApp
