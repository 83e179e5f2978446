/*
 * Runs the screens for one connected controller: it builds the main menu and swaps it for the
 * page, page series or plot handler the user picks. A click becomes a menu signal, which calls a
 * slot of the GUI handler; that slot removes the old screen and opens the new one, and Back leads
 * to the menu again. What is open is held in m_poCurrentPage, m_poSubpageHandler or
 * m_poPlotHandler, while m_bMainMenu and m_bAdjustments tell how Back and a logout are treated.
 * Adjustments, message log, plots, the substitute page and help come from builders registered from
 * outside, which must be set before the user clicks the matching button.
 */
#include "ryxguihandler.h"

#include "brieflypage.h"
#include "diagnosticpage.h"
#include "energypage.h"
#include "firinganglepages.h"
#include "ignitionpages.h"
#include "infopage.h"
#include "overviewpages.h"
#include "ryxpagesupport.h"
#include "timingpage.h"

#include "access/level/accesslevel.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/CANopen/node.h"
#include "config/systemconfiguration.h"

#include <QDebug>

// Q_INIT_RESOURCE has to be used in the global namespace.
static void initRyxIcons()
{
    // Registers the icon resource explicitly, because the linker can drop the automatic
    // registration when the resource sits in a static library.
    Q_INIT_RESOURCE(ryxicons);
}

namespace NRYX {

using NCommunication::NCANopen::CNode;

namespace {

// Each member tests as false until its setter is called, and the slots check that before calling
// it.
struct TBuilders
{
    CRyxGuiHandler::TFactoryBuilder m_oAdjustments;
    CRyxGuiHandler::TFactoryBuilder m_oMessageLog;
    CRyxGuiHandler::TSubHandlerBuilder m_oPlot;
    CRyxGuiHandler::TUnavailablePageBuilder m_oUnavailable;
    CRyxGuiHandler::THelpOpener m_oHelp;
};

// One set shared by every handler, so registered builders outlive a single CRyxGuiHandler. The
// function-local static is created on first use, which makes it usable whatever the order of
// static initialisation.
TBuilders& builders()
{
    static TBuilders s_oBuilders;
    return s_oBuilders;
}

const QString g_oHELP_INDEX = QStringLiteral("index.htm");

} // namespace

// ---- Main menu.

CWidgetRyxMainmenu::CWidgetRyxMainmenu(QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent)
{
    // Must come before the buttons are added, since their ":/png/..." paths are looked up in this
    // resource.
    initRyxIcons();
    setHeadline(tr("Main Menu"));
    setColumnCount(3);
    const QPointer<IRyxCommunicationHandler> poHandler = momentaryRyxHandler("CWidgetRyxMainmenu");
    const bool bRyx100 = poHandler && poHandler->getDeviceType() == NConfig::eDeviceType_RYX100;
    // Without a handler the features count as 0 and the device as not a RYX100, so the menu has no
    // message log but the full ignition, energy and firing angle buttons.
    const TUint uFeatures = poHandler ? poHandler->getFeatureFlags() : 0;

    // Adds one button and forwards its click to the given menu signal. The texts arrive already
    // translated, so the tr() calls with their literals stay at the call sites, where the
    // translation tools can find them.
    const auto add = [this](const QString& a_oText, const char* a_pcIcon, const QString& a_oHelp,
                            void (CWidgetRyxMainmenu::*a_pSignal)()) {
        NCommon::CToolButton* poButton = addButton(a_oText, QString::fromLatin1(a_pcIcon));
        poButton->setWhatsThis(a_oHelp);
        connect(poButton, &QAbstractButton::clicked, this, a_pSignal);
    };
    add(tr("Overview"), ":/png/overview", tr("Go to the overview page.", "WhatsThis"),
        &CWidgetRyxMainmenu::evOpenOverviewPage);
    add(tr("Timing"), ":/png/timing", tr("Detailed information about the ignition timing", "WhatsThis"),
        &CWidgetRyxMainmenu::evOpenTimingPage);
    // A RYX100 gets one "Ignition" button leading to the brief page; other devices get a button of
    // the same name for the detailed page, plus energy and firing angle.
    if (bRyx100) {
        add(tr("Ignition"), ":/png/ignition", tr("Briefly information about the ignition", "WhatsThis"),
            &CWidgetRyxMainmenu::evOpenBrieflyPage);
    } else {
        add(tr("Ignition"), ":/png/ignition", tr("Detailed information about the ignition", "WhatsThis"),
            &CWidgetRyxMainmenu::evOpenIgnitionPage);
        add(tr("Energy"), ":/png/equalizer",
            tr("Detailed information about voltages, energy outputs and spark plug durations", "WhatsThis"),
            &CWidgetRyxMainmenu::evOpenEnergyPage);
        add(tr("Firing Angle"), ":/png/firing_angle", tr("Detailed information about firing angles", "WhatsThis"),
            &CWidgetRyxMainmenu::evOpenFiringAnglePage);
    }
    add(tr("Adjustments"), ":/png/adjustments", tr("Set timing correction, spark duration and intensity", "WhatsThis"),
        &CWidgetRyxMainmenu::evOpenAdjustmentPage);
    add(tr("Trends"), ":/png/chart_line", tr("Plots of logged data", "WhatsThis"), &CWidgetRyxMainmenu::evOpenPlotPage);
    // The mask tests bits 1 and 2, and either is enough: 0x2 or 0x4 shows the button, 0x1 or 0x8
    // does not.
    if ((uFeatures & 0x6) != 0)
        add(tr("Message Log"), ":/png/scroll_warning", tr("RYX Message Log", "WhatsThis"),
            &CWidgetRyxMainmenu::evOpenMessageLogPage);
    add(tr("Diagnosis"), ":/png/board_diagnosis",
        tr("Detailed information about the connected control unit's hardware sensor data", "WhatsThis"),
        &CWidgetRyxMainmenu::evOpenDiagnosisPage);
    // Sets "Information" apart from the buttons above, whose number varies: 6 or 7 on a RYX100 and
    // 8 or 9 otherwise, depending on the message log.
    newRow();
    add(tr("Information"), ":/png/board_information",
        tr("Detailed information about the connected control unit's hard- and software", "WhatsThis"),
        &CWidgetRyxMainmenu::evOpenInfoPage);
    connect(createHelpButton(), &QAbstractButton::clicked, this, &CWidgetRyxMainmenu::evOpenHelpPage);
}

// ---- GUI handler.

void CRyxGuiHandler::setAdjustmentFactoryBuilder(const TFactoryBuilder& a_roBuilder)
{
    builders().m_oAdjustments = a_roBuilder;
}

// The builder is looked up on each click, so a change takes effect the next time the log is opened
// and leaves an open one alone.
void CRyxGuiHandler::setMessageLogFactoryBuilder(const TFactoryBuilder& a_roBuilder)
{
    builders().m_oMessageLog = a_roBuilder;
}

// The built handler must emit evMoveOneLevelUp to be left again, because onBackButton() does
// nothing while a plot is open.
void CRyxGuiHandler::setPlotHandlerBuilder(const TSubHandlerBuilder& a_roBuilder)
{
    builders().m_oPlot = a_roBuilder;
}

// May return null; openUnavailable() then shows no page, but Back still leads to the menu.
void CRyxGuiHandler::setUnavailablePageBuilder(const TUnavailablePageBuilder& a_roBuilder)
{
    builders().m_oUnavailable = a_roBuilder;
}

void CRyxGuiHandler::setHelpOpener(const THelpOpener& a_roOpener)
{
    builders().m_oHelp = a_roOpener;
}

CRyxGuiHandler::CRyxGuiHandler(QWidget* parent)
    : NCommon::CMenuHandler(parent), m_poRyxHandler(momentaryRyxHandler("CRyxGuiHandler"))
{
    // The menu is opened during construction, so on the failure path nobody can yet have connected
    // to this handler's signals.
    onMainMenu();
}

CRyxGuiHandler::~CRyxGuiHandler()
{
    // Pages are created with m_poPageParent as parent, so they are removed here and not left
    // behind until that parent goes.
    closeCurrent();
}

// Deletes whatever is open and sets all three pointers to null, so calling it twice in a row is
// harmless. The deletion is immediate: a slot started by a signal from the open screen has to be
// connected queued. The two flags are left for the caller to set.
void CRyxGuiHandler::closeCurrent()
{
    delete m_poSubpageHandler;
    m_poSubpageHandler = nullptr;
    delete m_poPlotHandler;
    m_poPlotHandler = nullptr;
    if (m_poCurrentPage != nullptr) {
        m_poCurrentPage->hide();
        delete m_poCurrentPage;
        m_poCurrentPage = nullptr;
    }
}

// Builds a new menu each time, so device type and feature flags are read afresh.
void CRyxGuiHandler::onMainMenu()
{
    closeCurrent();
    // Set before the checks below, so that Back moves one level up even when no menu could be
    // shown.
    m_bMainMenu = true;
    m_bAdjustments = false;
    // Without a controller (it was removed meanwhile), or one that is not verified (lost meanwhile), the menu is
    // not shown: the start menu comes instead.
    const bool bVerified = m_poRyxHandler && m_poRyxHandler->getState() > CNode::eStep_Verify;
    // Demo mode waives only the verified state: a handler in an early step still gets its menu
    // there, but with no handler at all the menu is left out in demo mode too.
    if (!m_poRyxHandler || (!NConfig::CSystemConfiguration::instance()->isDemoMode() && !bVerified)) {
        qCritical() << "CRyxGuiHandler::onMainMenu    This should not be possiple";
        leaveLater();
        return;
    }
    auto* poMenu = new CWidgetRyxMainmenu(m_poPageParent);
    // Each slot deletes the menu whose button is being clicked: delivered queued.
    const Qt::ConnectionType eQueued = Qt::QueuedConnection;
    // Help leaves the menu in place, so this one may be delivered directly.
    connect(poMenu, &CWidgetRyxMainmenu::evOpenHelpPage, this, &CRyxGuiHandler::onHelpPage);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenInfoPage, this, &CRyxGuiHandler::onInfoPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenDiagnosisPage, this, &CRyxGuiHandler::onDiagnosisPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenBrieflyPage, this, &CRyxGuiHandler::onBrieflyPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenTimingPage, this, &CRyxGuiHandler::onTimingPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenEnergyPage, this, &CRyxGuiHandler::onEnergyPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenIgnitionPage, this, &CRyxGuiHandler::onIgnitionPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenFiringAnglePage, this, &CRyxGuiHandler::onFiringAnglePage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenOverviewPage, this, &CRyxGuiHandler::onOverviewPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenAdjustmentPage, this, &CRyxGuiHandler::onAdjustments, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenPlotPage, this, &CRyxGuiHandler::onPlotPage, eQueued);
    connect(poMenu, &CWidgetRyxMainmenu::evOpenMessageLogPage, this, &CRyxGuiHandler::onMessageLogPage, eQueued);
    poMenu->show();
    m_poCurrentPage = poMenu;
}

// Replaces only m_poCurrentPage. An open series or plot would stay alive, so this is meant to be
// called from the menu, where neither exists.
void CRyxGuiHandler::showSinglePage(QWidget* a_poPage)
{
    m_bMainMenu = false;
    m_bAdjustments = false;
    QWidget* poOld = m_poCurrentPage;
    if (poOld != nullptr)
        poOld->hide();
    a_poPage->show();
    // The old page goes last, after the new one is visible; deleting null is allowed when there
    // was none.
    delete poOld;
    m_poCurrentPage = a_poPage;
}

// Takes a finished factory and passes it on to the new subpage handler. m_poCurrentPage stays null
// during a series, and callers set the flags themselves, as they are not touched here.
void CRyxGuiHandler::openSeries(NCommon::IAbstractSubpageFactory* a_poFactory)
{
    closeCurrent();
    m_poSubpageHandler = new NCommon::CSubpageHandler(a_poFactory);
}

void CRyxGuiHandler::openUnavailable(const QString& a_oHeadline)
{
    m_bMainMenu = false;
    m_bAdjustments = false;
    if (!builders().m_oUnavailable) {
        qWarning() << "CRyxGuiHandler:" << a_oHeadline << "is not available";
        // Sets m_bMainMenu back to true and rebuilds the menu, so without a substitute page the
        // user simply stays there.
        onMainMenu();
        return;
    }
    closeCurrent();
    m_poCurrentPage = builders().m_oUnavailable(m_poPageParent, a_oHeadline);
    if (m_poCurrentPage != nullptr)
        m_poCurrentPage->show();
}

void CRyxGuiHandler::onInfoPage()
{
    showSinglePage(new CWidgetInfoPage(m_poPageParent));
}

void CRyxGuiHandler::onDiagnosisPage()
{
    showSinglePage(new CDiagnosticPage(m_poPageParent));
}

void CRyxGuiHandler::onBrieflyPage()
{
    showSinglePage(new CWidgetBrieflyPage(m_poPageParent));
}

void CRyxGuiHandler::onEnergyPage()
{
    showSinglePage(new CWidgetEnergyPage(m_poPageParent));
}

void CRyxGuiHandler::onTimingPage()
{
    showSinglePage(new CWidgetTimingPage(m_poPageParent));
}

// The flags must be cleared here, or Back would leave the controller instead of returning to the
// menu. The factory is constructed before openSeries() deletes the menu.
void CRyxGuiHandler::onOverviewPage()
{
    m_bMainMenu = false;
    m_bAdjustments = false;
    openSeries(new COverviewFactory(m_poPageParent));
}

void CRyxGuiHandler::onIgnitionPage()
{
    m_bMainMenu = false;
    m_bAdjustments = false;
    openSeries(new CIgnitionFactory(m_poPageParent));
}

void CRyxGuiHandler::onFiringAnglePage()
{
    m_bMainMenu = false;
    m_bAdjustments = false;
    openSeries(new CFiringAngleFactory(m_poPageParent));
}

void CRyxGuiHandler::onMessageLogPage()
{
    // Tested before the flags change, since an unset builder must not be called; openUnavailable()
    // sets the flags for its own case.
    if (!builders().m_oMessageLog) {
        openUnavailable(CWidgetRyxMainmenu::tr("Message Log"));
        return;
    }
    m_bMainMenu = false;
    m_bAdjustments = false;
    openSeries(builders().m_oMessageLog(m_poPageParent));
}

void CRyxGuiHandler::onAdjustments()
{
    // A refused access level ends here with the menu still open and no flag changed.
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    if (!builders().m_oAdjustments) {
        openUnavailable(CWidgetRyxMainmenu::tr("Adjustments"));
        return;
    }
    m_bMainMenu = false;
    // Marks this series as the one onLogout() has to close; the other series stay open when the
    // access level falls.
    m_bAdjustments = true;
    // Clears the screen before the builder runs, whereas the overview series builds its factory
    // first. The second closeCurrent() inside openSeries() then finds nothing to do.
    closeCurrent();
    openSeries(builders().m_oAdjustments(m_poPageParent));
    // The adjustments need the Service level: they close when it falls back.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, m_poSubpageHandler,
            [this] { onLogout(); }, Qt::QueuedConnection);
}

// A plot handler is not a page series: it is kept in m_poPlotHandler and tells by its own signal
// when it wants to close.
void CRyxGuiHandler::onPlotPage()
{
    if (!builders().m_oPlot) {
        openUnavailable(CWidgetRyxMainmenu::tr("Trends"));
        return;
    }
    m_bMainMenu = false;
    m_bAdjustments = false;
    closeCurrent();
    m_poPlotHandler = builders().m_oPlot(m_poPageParent);
    // Queued, because onMainMenu() deletes the handler that sends the signal. If the builder
    // returned null, m_poPlotHandler stays null and Back works as on any other page.
    if (m_poPlotHandler != nullptr)
        connect(m_poPlotHandler, &NCommon::CMenuHandler::evMoveOneLevelUp, this, &CRyxGuiHandler::onMainMenu,
                Qt::QueuedConnection);
}

// Picks the documentation path by device type and passes it with the index page to the registered
// opener. The current screen stays as it is, and without a controller nothing happens.
void CRyxGuiHandler::onHelpPage()
{
    if (!m_poRyxHandler)
        return;
    const QString oBook = NConfig::CSystemConfiguration::instance()->getDocumentationPath(m_poRyxHandler->getDeviceType());
    if (builders().m_oHelp)
        builders().m_oHelp(oBook, g_oHELP_INDEX);
    else
        qWarning() << "CRyxGuiHandler::onHelpPage: no help browser";
}

void CRyxGuiHandler::onBackButton()
{
    // While a plot is open, the way back runs through its evMoveOneLevelUp signal; acting here as
    // well would tear the plot down from outside.
    if (m_poPlotHandler != nullptr)
        return;
    // From the menu, Back leaves this handler through the signal; from a page or series it goes to
    // the menu first, so leaving from a page takes two steps.
    if (m_bMainMenu)
        emit evMoveOneLevelUp();
    else
        onMainMenu();
}

// Both conditions are needed: the flag alone does not prove that a series is open, and an open
// series may be one that needs no access level, such as the overview.
void CRyxGuiHandler::onLogout()
{
    if (m_poSubpageHandler != nullptr && m_bAdjustments)
        onMainMenu();
}

} // namespace NRYX
