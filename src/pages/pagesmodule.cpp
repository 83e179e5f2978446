/*
 * Connects the page classes to the menus that open them, so that the menu code needs no knowledge
 * of the concrete types. Installing registers builders for the trace pages first, then the
 * handlers of the ignition, knock, scanner and NOx sections with the builders they leave open. The
 * lambdas create their page, factory or handler only when a menu calls them. One exported C
 * function is the way in from outside.
 */
#include "pagesmodule.h"

#include "app/sectionbuilders.h"
#include "brisol/brisol_gui_handler.h"
#include "brisol/brisoltrends.h"
#include "core/deviceguihandler.h"
#include "core/helpmodule.h"
#include "core/unavailablepage.h"
#include "logbook/logbookpage.h"
#include "nox/pages/noxmainhandler.h"
#include "ryx/adjustmentpages.h"
#include "ryx/livetrends.h"
#include "ryx/messagelogpage.h"
#include "ryx/ryxguihandler.h"
#include "ryx/ryxtraces.h"
#include "traces/traceshandler.h"
#include "varnotek/temperature_trace.h"
#include "varnotek/varnotek_gui_handler.h"

#include <QtGlobal>

#include <cstdint>

namespace {

// A trace page of the recordings section, opened on the recording of a_oFolder.
template <class TPage>
void installTracePage(NTraces::CTracesSubmenuHandler::ETracePage a_ePage)
{
    // The lambda captures nothing: the page type is fixed by the template argument, so each
    // instantiation yields its own builder. The unnamed int is the group number, which these pages
    // do not use.
    NTraces::CTracesSubmenuHandler::setTracePageBuilder(
        a_ePage, [](QWidget* a_poParent, const QString& a_oFolder, int) -> QWidget* {
            auto* poPage = new TPage(a_poParent);
            // The recording is loaded before the page is handed back, so the caller receives it
            // already filled.
            poPage->loadRecording(a_oFolder);
            return poPage;
        });
}

} // namespace

namespace NPages {

void installPages()
{
    using NApp::installHandler;
    using NTraces::CTracesSubmenuHandler;
    installTracePage<NRYX::CSpeedTrace>(CTracesSubmenuHandler::eTRACE_SPEED);
    installTracePage<NRYX::CFiringAnglesTrace>(CTracesSubmenuHandler::eTRACE_FIRING_ANGLES);
    installTracePage<NRYX::CSecondaryVoltageTrace>(CTracesSubmenuHandler::eTRACE_SECONDARY_VOLTAGES);
    installTracePage<NBrisol::CKnockingIntensityTrace>(CTracesSubmenuHandler::eTRACE_KNOCKING_INTENSITY);
    installTracePage<NBrisol::CAnalogOutputTrace>(CTracesSubmenuHandler::eTRACE_ANALOG_OUTPUT);
    // Registered by hand because this page's loadRecording also takes the group, which the
    // template above drops.
    CTracesSubmenuHandler::setTracePageBuilder(CTracesSubmenuHandler::eTRACE_TEMPERATURE,
                                               [](QWidget* a_poParent, const QString& a_oFolder, int a_iGroup) {
                                                   auto* poPage = new NVarnotek::CTemperatureTrace(a_poParent);
                                                   poPage->loadRecording(a_oFolder, a_iGroup);
                                                   // The cast makes the lambda's deduced return type
                                                   // QWidget*, the type the template's builders state
                                                   // outright.
                                                   return static_cast<QWidget*>(poPage);
                                               });

    installHandler<NRYX::CRyxGuiHandler>(NCore::CDeviceGUIHandler::eSECTION_IGNITION);
    // This and the setters below are static, so they work before any ignition handler object
    // exists.
    NRYX::CRyxGuiHandler::setHelpOpener(&NCore::showHelpPage);
    // The stated return type makes the lambda yield the interface pointer instead of the concrete
    // factory; the next two builders do the same.
    NRYX::CRyxGuiHandler::setAdjustmentFactoryBuilder([](QWidget* a_poParent) -> NCommon::IAbstractSubpageFactory* {
        return new NRYX::CAdjustmentFactory(a_poParent);
    });
    NRYX::CRyxGuiHandler::setMessageLogFactoryBuilder([](QWidget* a_poParent) -> NCommon::IAbstractSubpageFactory* {
        return new NRYX::CMessageFactory(a_poParent);
    });
    NRYX::CRyxGuiHandler::setPlotHandlerBuilder([](QWidget* a_poParent) -> NCommon::CMenuHandler* {
        return new NRYX::CRyxPlotSubmenuHandler(a_poParent);
    });
    NRYX::CRyxGuiHandler::setUnavailablePageBuilder([](QWidget* a_poParent, const QString& a_oHeadline) {
        return new NCore::CUnavailablePage(a_poParent, a_oHeadline);
    });
    installHandler<NBrisol::CBrisolGuiHandler>(NCore::CDeviceGUIHandler::eSECTION_KNOCK);
    installHandler<NVarnotek::CVarnotekGuiHandler>(NCore::CDeviceGUIHandler::eSECTION_SCANNER);
    // The NOx pages of engines 0 and 1; other device numbers open nothing.
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_NOX,
                                                [](QWidget* a_poParent, int a_iEngine) -> NCommon::CMenuHandler* {
                                                    // Goes through create() and not a constructor, so
                                                    // that an engine number without pages can end in no
                                                    // handler.
                                                    return NNOX::CNOxMainHandler::create(a_iEngine, a_poParent);
                                                });
    NNOX::CNOxMainHandler::setLogbookPageBuilder(
        [](int a_iEngine, QWidget* a_poParent, const QString& a_oSubHeadline) -> QWidget* {
            // The cast keeps the low eight bits only: engines 0 and 1 pass unchanged, while 256
            // would become 0.
            return new NLogbook::CLogbookPage(std::uint8_t(a_iEngine), a_poParent, a_oSubHeadline, 1000);
        });
}

} // namespace NPages

// The module's one function (NCore::moduleFunction, EModule::ePages).
extern "C" Q_DECL_EXPORT void quillorinInstallPages()
{
    // C linkage keeps the exported name free of C++ mangling, so it can be looked up by its plain
    // name; renaming it breaks that lookup.
    NPages::installPages();
}
