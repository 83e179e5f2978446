/*
 * Switches the recorded-data section between the recordings page and the menu of one recording,
 * and within that menu between the buttons and a trace page. evPlot leads to onPlot, which hands
 * the selected folder to a new CTracesSubmenuHandler; evMoveOneLevelUp from there runs onMainMenu,
 * which builds a new recordings page. Trace pages come from a table of builders shared by the
 * whole process, so setTracePageBuilder has to run before the user presses a trace button. The
 * shown flags decide what Back does at the current level.
 */
#include "traceshandler.h"

#include "tracedatapage.h"
#include "tracessubmenus.h"

#include <array>

namespace NTraces {

namespace {
// The table is a local static, so it exists as soon as the first caller needs it, whatever the
// start-up order. Its entries begin as empty functions, which openTrace takes as "no page".
std::array<CTracesSubmenuHandler::TTracePageBuilder, CTracesSubmenuHandler::eTRACE_COUNT>& traceBuilders()
{
    static std::array<CTracesSubmenuHandler::TTracePageBuilder, CTracesSubmenuHandler::eTRACE_COUNT> s_aoBuilders;
    return s_aoBuilders;
}
} // namespace

// ---- Section handler.

CTracesGuiHandler::CTracesGuiHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent)
{
    // The queued evPlot connection stores its argument in an event, which needs the enum as a
    // registered metatype, so this precedes onMainMenu.
    qRegisterMetaType<NCommunication::NLogger::ELogDeviceType>("NCommunication::NLogger::ELogDeviceType");
    onMainMenu();
}

CTracesGuiHandler::~CTracesGuiHandler()
{
    delete m_poPage;
    delete m_poSubmenuHandler;
}

// Kinds without a case give 0, which is no EMenuKind value and makes showMenu return false.
int CTracesGuiHandler::menuKind(NCommunication::NLogger::ELogDeviceType a_eDeviceType)
{
    switch (a_eDeviceType) {
    case NCommunication::NLogger::eLOG_BRISOL16:
    case NCommunication::NLogger::eLOG_BRISOL2_20:
    case NCommunication::NLogger::eLOG_KDX: return CTracesSubmenuHandler::eMENU_BRISOL;
    case NCommunication::NLogger::eLOG_VARNOTEK4:
    case NCommunication::NLogger::eLOG_VARNOTEK20: return CTracesSubmenuHandler::eMENU_VARNOTEK;
    case NCommunication::NLogger::eLOG_RYX4:
    case NCommunication::NLogger::eLOG_RYX3:
    case NCommunication::NLogger::eLOG_RYX5:
    case NCommunication::NLogger::eLOG_RYX3_PLUS:
    case NCommunication::NLogger::eLOG_RYX4_PLUS:
    case NCommunication::NLogger::eLOG_RYX5_PLUS:
    case NCommunication::NLogger::eLOG_RYX100: return CTracesSubmenuHandler::eMENU_RYX;
    default: return 0;
    }
}

void CTracesGuiHandler::onMainMenu()
{
    auto* poPage = new CTraceDataPage(m_poPageParent);
    delete m_poSubmenuHandler;
    m_poSubmenuHandler = nullptr;
    if (m_poPage) {
        m_poPage->hide();
        delete m_poPage;
    }
    m_bPageShown = true;
    poPage->show();
    // Queued, because onPlot deletes the page that sends the signal; the page's own code has
    // returned by then.
    connect(poPage, &CTraceDataPage::evPlot, this, &CTracesGuiHandler::onPlot, Qt::QueuedConnection);
    m_poPage = poPage;
}

void CTracesGuiHandler::onPlot(NCommunication::NLogger::ELogDeviceType a_eDeviceType)
{
    delete m_poSubmenuHandler;
    m_poSubmenuHandler = nullptr;
    // Keeps onBackButton of this handler silent while the submenu handler is in charge of Back.
    m_bPageShown = false;
    // The path has to be read before the page is deleted below; the string outlives it.
    const QString oFolder = m_poPage ? m_poPage->selectedPath() : QString();
    if (m_poPage)
        m_poPage->hide();
    m_poSubmenuHandler = new CTracesSubmenuHandler(m_poPageParent, menuKind(a_eDeviceType), a_eDeviceType, oFolder);
    connect(m_poSubmenuHandler, &CMenuHandler::evMoveOneLevelUp, this, &CTracesGuiHandler::onMainMenu);
    delete m_poPage;
    m_poPage = nullptr;
}

void CTracesGuiHandler::onBackButton()
{
    if (m_bPageShown)
        emit evMoveOneLevelUp();
}

// ---- Recording menu.

void CTracesSubmenuHandler::setTracePageBuilder(ETracePage a_ePage, const TTracePageBuilder& a_roBuilder)
{
    // Values outside the table, eTRACE_COUNT included, are ignored. A second call for a page
    // replaces its builder, and an empty builder takes the page out again.
    if (a_ePage >= 0 && a_ePage < eTRACE_COUNT)
        traceBuilders()[size_t(a_ePage)] = a_roBuilder;
}

CTracesSubmenuHandler::CTracesSubmenuHandler(QWidget* a_poParent, int a_iMenuKind,
                                             NCommunication::NLogger::ELogDeviceType a_eDeviceType,
                                             const QString& a_oFolder)
    : NCommon::CMenuHandler(a_poParent), m_iMenuKind(a_iMenuKind), m_eDeviceType(a_eDeviceType),
      m_oFolder(a_oFolder)
{
    // Kind, device type and folder are kept as members because showMenu builds the menu anew after
    // a trace page.
    m_bMenuShown = showMenu();
}

CTracesSubmenuHandler::~CTracesSubmenuHandler()
{
    delete m_poWidget;
}

// Builds a new menu for the stored kind and only then removes the current widget. An unknown kind
// returns false and leaves the current widget alone.
bool CTracesSubmenuHandler::showMenu()
{
    QWidget* poMenu = nullptr;
    switch (m_iMenuKind) {
    case eMENU_RYX: {
        auto* poRyx = new CTracesSubmenuRyx(m_poPageParent, m_eDeviceType);
        // Queued like the other menu connections: openTrace deletes the menu, which must not
        // happen while its button is still handling the click.
        connect(poRyx, &CTracesSubmenuRyx::evOpenSpeedTrace, this, &CTracesSubmenuHandler::onOpenSpeedTrace,
                Qt::QueuedConnection);
        connect(poRyx, &CTracesSubmenuRyx::evOpenAnglesTrace, this, &CTracesSubmenuHandler::onOpenAnglesTrace,
                Qt::QueuedConnection);
        connect(poRyx, &CTracesSubmenuRyx::evOpenSecondaryVoltagesTrace, this,
                &CTracesSubmenuHandler::onOpenVoltagesTrace, Qt::QueuedConnection);
        poMenu = poRyx;
        break;
    }
    case eMENU_BRISOL: {
        auto* poBrisol = new CTracesSubmenuBrisol(m_poPageParent);
        connect(poBrisol, &CTracesSubmenuBrisol::evButtonKnockingIntensityTraceClicked, this,
                &CTracesSubmenuHandler::onOpenKnockingIntensityTrace, Qt::QueuedConnection);
        connect(poBrisol, &CTracesSubmenuBrisol::evButtonAnalogOutputTraceClicked, this,
                &CTracesSubmenuHandler::onOpenAnalogOutputTrace, Qt::QueuedConnection);
        poMenu = poBrisol;
        break;
    }
    case eMENU_VARNOTEK: {
        auto* poVarnotek = new CTracesSubmenuVarnotek(m_poPageParent, m_oFolder);
        connect(poVarnotek, &CTracesSubmenuVarnotek::evTemperatureTrace, this,
                &CTracesSubmenuHandler::onOpenTemperatureTrace, Qt::QueuedConnection);
        poMenu = poVarnotek;
        break;
    }
    default: return false;
    }
    if (m_poWidget) {
        m_poWidget->hide();
        delete m_poWidget;
    }
    poMenu->show();
    m_poWidget = poMenu;
    return true;
}

void CTracesSubmenuHandler::onBackButton()
{
    // CTracesGuiHandler answers this signal by deleting this handler, so no member may be used
    // after the emit.
    if (m_bMenuShown)
        emit evMoveOneLevelUp();
    else
        m_bMenuShown = showMenu();
}

void CTracesSubmenuHandler::openTrace(ETracePage a_ePage, int a_iGroup)
{
    // The index is not checked here; the slots below pass fixed ETracePage values.
    const TTracePageBuilder& roBuilder = traceBuilders()[size_t(a_ePage)];
    if (!roBuilder)
        return;
    // The handler takes over the returned page and deletes it later. A null result leaves the menu
    // up, as a missing builder does.
    QWidget* poPage = roBuilder(m_poPageParent, m_oFolder, a_iGroup);
    if (!poPage)
        return;
    // From here on Back rebuilds the menu instead of leaving the recording.
    m_bMenuShown = false;
    if (m_poWidget)
        m_poWidget->hide();
    poPage->show();
    delete m_poWidget;
    m_poWidget = poPage;
}

void CTracesSubmenuHandler::onOpenSpeedTrace()
{
    openTrace(eTRACE_SPEED, -1);
}

void CTracesSubmenuHandler::onOpenAnglesTrace()
{
    openTrace(eTRACE_FIRING_ANGLES, -1);
}

void CTracesSubmenuHandler::onOpenVoltagesTrace()
{
    openTrace(eTRACE_SECONDARY_VOLTAGES, -1);
}

void CTracesSubmenuHandler::onOpenKnockingIntensityTrace()
{
    openTrace(eTRACE_KNOCKING_INTENSITY, -1);
}

void CTracesSubmenuHandler::onOpenAnalogOutputTrace()
{
    openTrace(eTRACE_ANALOG_OUTPUT, -1);
}

void CTracesSubmenuHandler::onOpenTemperatureTrace(int a_iGroupIndex)
{
    openTrace(eTRACE_TEMPERATURE, a_iGroupIndex);
}

} // namespace NTraces
