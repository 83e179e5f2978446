/*
 * Switches the page area between the start menu and the sections opened from it. Requests arrive
 * as slots from the side panel and the start menu; most go through openPage() or openHandler() to
 * openSection(), which takes a builder from a table shared by the whole program, closes what is
 * open and stores the new object in its member. A section's builder therefore has to be registered
 * before the section is asked for. For a device section the node is recorded as well, so that up
 * and down notices reach the pages on show. When a section cannot be built, control falls back to
 * onDevicesMenu().
 */
#include "deviceguihandler.h"

#include "common/abstractsubpage.h"
#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/keypad/decision.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "config/model/arrangementhandler.h"
#include "common/base/deviceinfo.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/devicesmenu.h"
#include "core/displaypagefactory.h"
#include "core/sidepanel.h"
#include "core/widgetquillorin.h"

#include <QApplication>
#include <QChildEvent>
#include <QDebug>
#include <QTimer>

#include <array>

namespace NCore {

namespace {
// Both arrays are indexed by ESection. An entry nobody registered is an empty std::function, which
// tests false; openSection() and onHelpPage() rely on that to detect a missing part.
struct TBuilders
{
    std::array<CDeviceGUIHandler::TPageBuilder, CDeviceGUIHandler::eSECTION_COUNT> m_aoPages;
    std::array<CDeviceGUIHandler::THandlerBuilder, CDeviceGUIHandler::eSECTION_COUNT> m_aoHandlers;
    CDeviceGUIHandler::THelpOpener m_oHelp;
};

// A function-local static is built on first use, so a builder can be registered even during static
// initialisation, whatever order the source files are initialised in.
TBuilders& builders()
{
    static TBuilders s_oBuilders;
    return s_oBuilders;
}

const QString g_oHELP_START_PAGE = QStringLiteral("index.htm");
} // namespace

void CDeviceGUIHandler::setPageBuilder(ESection a_eSection, const TPageBuilder& a_roBuilder)
{
    // eSECTION_COUNT is itself an ESection value and would index one past the end. Values out of
    // range are ignored silently; a second registration replaces the first.
    if (a_eSection >= 0 && a_eSection < eSECTION_COUNT)
        builders().m_aoPages[a_eSection] = a_roBuilder;
}

// The two tables are separate: a builder for eSECTION_EVENT_LOG registered here would not be
// found, because onShowEventLog() looks among the page builders.
void CDeviceGUIHandler::setHandlerBuilder(ESection a_eSection, const THandlerBuilder& a_roBuilder)
{
    if (a_eSection >= 0 && a_eSection < eSECTION_COUNT)
        builders().m_aoHandlers[a_eSection] = a_roBuilder;
}

void CDeviceGUIHandler::setHelpOpener(const THelpOpener& a_roOpener)
{
    builders().m_oHelp = a_roOpener;
}

CDeviceGUIHandler::CDeviceGUIHandler(QWidget* a_poParent) : NCommon::CMenuHandler(a_poParent)
{
    if (CSidePanel* poPanel = CWidgetQuillorin::getMenuPanel()) {
        connect(poPanel, &CSidePanel::eventButtonDevicesClicked, this, &CDeviceGUIHandler::onDevicesMenu);
        connect(poPanel, &CSidePanel::eventShowEvents, this, &CDeviceGUIHandler::onShowEventLog);
        connect(poPanel, &CSidePanel::eventButtonAccessCtrlClicked, this, &CDeviceGUIHandler::onAccessControl);
    }
    // The first callback reports the node as up (lost = false), the second as lost (true).
    NDeviceLink::connectUpDown(
        this, [this](TUint8 a_u8Node) { onDeviceState(a_u8Node, false); },
        [this](TUint8 a_u8Node) { onDeviceState(a_u8Node, true); });
    // A page the device section opens while its device is lost shows the sign before it is first painted.
    if (m_poPageParent != nullptr)
        m_poPageParent->installEventFilter(this);
    onDevicesMenu();
}

// Pages are given m_poPageParent as parent, not this handler, so they have to be closed explicitly
// here.
CDeviceGUIHandler::~CDeviceGUIHandler()
{
    closeCurrent();
}

void CDeviceGUIHandler::enableBack(bool a_bEnable)
{
    if (CSidePanel* poPanel = CWidgetQuillorin::getMenuPanel())
        poPanel->enableBackButton(a_bEnable);
}

void CDeviceGUIHandler::onDeviceState(TUint8 a_u8Node, bool a_bLost)
{
    // Only a real change for the open section's node passes. With node 5 open and connected, (5,
    // true) is handled, a repeated (5, true) is dropped and so is (6, true); node 0 means that no
    // device section is open.
    if (m_u8SectionNode == 0 || a_u8Node != m_u8SectionNode || a_bLost == m_bSectionLost)
        return;
    // Stored before the pages are marked, because markPage() reads the state from this member.
    m_bSectionLost = a_bLost;
    // A question, keypad or selection open now was decided on what the device showed in the session that has
    // just ended (or in none, while it was lost): it closes and sends nothing, and the panel says why once its
    // loop has ended.
    if (NCommon::CDecision::endAll() > 0)
        QTimer::singleShot(0, qApp, [] { CMessageBox::information(NCommon::CBasePage::decisionsClosedText()); });
    // findChildren() searches recursively, so pages nested inside other widgets are marked too.
    if (m_poPageParent != nullptr)
        for (NCommon::CBasePage* poPage : m_poPageParent->findChildren<NCommon::CBasePage*>())
            markPage(poPage);
}

void CDeviceGUIHandler::markPage(QObject* a_poPage) const
{
    // Menus show no values: they stay, and lead on to pages that show the sign.
    auto* poPage = qobject_cast<NCommon::CBasePage*>(a_poPage);
    if (poPage != nullptr && poPage->showsDevice() && qobject_cast<NCommon::CBaseMenu*>(poPage) == nullptr)
        poPage->setDeviceLost(m_bSectionLost);
}

bool CDeviceGUIHandler::eventFilter(QObject* a_poWatched, QEvent* a_poEvent)
{
    // ChildPolished rather than ChildAdded: when a child is added its constructor may still be
    // running, and the cast in markPage() would not yet recognise it as a page. While the device
    // is connected nothing needs marking here.
    if (a_poWatched == m_poPageParent && a_poEvent->type() == QEvent::ChildPolished && m_bSectionLost)
        markPage(static_cast<QChildEvent*>(a_poEvent)->child());
    return NCommon::CMenuHandler::eventFilter(a_poWatched, a_poEvent);
}

void CDeviceGUIHandler::closeCurrent()
{
    // Reset first, so that a device notice arriving during the deletions below is ignored, and
    // sections without a device start with node 0.
    m_u8SectionNode = 0;
    m_bSectionLost = false;
    if (m_poPage) {
        QWidget* poPage = m_poPage;
        // The member is cleared before the delete, so code reached from the destructor finds null
        // instead of a half-destroyed page, and a nested closeCurrent() cannot delete it twice.
        // The delete is immediate, so a signal of the page itself must not lead here directly.
        m_poPage = nullptr;
        poPage->hide();
        delete poPage;
    }
    if (m_poHandler) {
        NCommon::CMenuHandler* poHandler = m_poHandler;
        m_poHandler = nullptr;
        delete poHandler;
    }
    if (m_poSubpageHandler) {
        NCommon::CSubpageHandler* poHandler = m_poSubpageHandler;
        m_poSubpageHandler = nullptr;
        delete poHandler;
    }
}

void CDeviceGUIHandler::onDevicesMenu()
{
    closeCurrent();
    auto* poMenu = new CDevicesMenu(m_poPageParent);
    m_poPage = poMenu;
    // Direct, like evShowHelp below, since these two slots do not close the menu. The queued ones
    // replace it, which must wait until its signal has returned.
    connect(poMenu, &CDevicesMenu::evToggleNightMode, this, &CDeviceGUIHandler::onNightmodeButton);
    connect(poMenu, &CDevicesMenu::evControlUnitSelected, this, &CDeviceGUIHandler::onControlUnitSelected,
            Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evHourCounter, this, &CDeviceGUIHandler::onHourCounter, Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evNOxMonitor, this, &CDeviceGUIHandler::onNOxMonitor, Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evDisplayConfiguration, this, &CDeviceGUIHandler::onDisplayConfiguration,
            Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evCommunicationConfig, this, &CDeviceGUIHandler::onCommunicationConfig,
            Qt::QueuedConnection);
    // The set-up request deletes the menu whose button is being clicked: delivered queued as well.
    connect(poMenu, &CDevicesMenu::evDeviceConfiguration, this, &CDeviceGUIHandler::onDeviceConfiguration,
            Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evLogData, this, &CDeviceGUIHandler::onLogData, Qt::QueuedConnection);
    connect(poMenu, &CDevicesMenu::evShowHelp, this, &CDeviceGUIHandler::onHelpPage);
    poMenu->show();
    enableBack(false);
}

// a_rpoTarget refers to the member itself, so the next closeCurrent() finds what was built. On
// failure onDevicesMenu() has already put the start menu in m_poPage; callers must check the
// result before treating m_poPage as their section.
template <typename TBuilder, typename TObject>
bool CDeviceGUIHandler::openSection(const TBuilder& a_roBuilder, TObject*& a_rpoTarget, int a_iArgument,
                                    const char* a_pcWhat)
{
    if (!a_roBuilder) {
        qWarning() << "CDeviceGUIHandler:" << a_pcWhat << "is not available";
        onDevicesMenu();
        return false;
    }
    closeCurrent();
    // Set before the builder runs, so whatever the builder does to the Back button stands; on
    // failure onDevicesMenu() disables it again.
    enableBack(true);
    a_rpoTarget = a_roBuilder(m_poPageParent, a_iArgument);
    if (!a_rpoTarget) {
        qWarning() << "CDeviceGUIHandler:" << a_pcWhat << "could not be opened";
        onDevicesMenu();
        return false;
    }
    return true;
}

// a_eSection must be below eSECTION_COUNT, as the array access is unchecked. Pages are shown here,
// whereas openHandler() leaves showing to the handler it built.
bool CDeviceGUIHandler::openPage(ESection a_eSection, int a_iArgument, const char* a_pcWhat)
{
    if (!openSection(builders().m_aoPages[a_eSection], m_poPage, a_iArgument, a_pcWhat))
        return false;
    m_poPage->show();
    return true;
}

bool CDeviceGUIHandler::openHandler(ESection a_eSection, int a_iArgument, const char* a_pcWhat)
{
    if (!openSection(builders().m_aoHandlers[a_eSection], m_poHandler, a_iArgument, a_pcWhat))
        return false;
    // The handler asks for the start menu from inside its own slot: the start menu comes once that returned.
    connect(m_poHandler, &NCommon::CMenuHandler::evMoveOneLevelUp, this, &CDeviceGUIHandler::onDevicesMenu,
            Qt::QueuedConnection);
    return true;
}

void CDeviceGUIHandler::onDeviceConfiguration()
{
    openPage(eSECTION_DEVICE_CONFIGURATION, 0, "device configuration");
}

void CDeviceGUIHandler::onDisplayConfiguration()
{
    // No builder is involved, so the closing and the Back button that openSection() takes care of
    // are done here.
    closeCurrent();
    enableBack(true);
    m_poSubpageHandler = new NCommon::CSubpageHandler(new CDisplayPageFactory(m_poPageParent));
}

void CDeviceGUIHandler::onCommunicationConfig()
{
    // Only after success: otherwise m_poPage is the start menu, not the communication page.
    if (openPage(eSECTION_COMMUNICATION, 0, "communication configuration"))
        m_poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
}

void CDeviceGUIHandler::onShowEventLog(bool a_filter)
{
    openPage(eSECTION_EVENT_LOG, a_filter ? 1 : 0, "event log");
}

void CDeviceGUIHandler::onAccessControl()
{
    openPage(eSECTION_ACCESS_CONTROL, 0, "access configuration");
}

void CDeviceGUIHandler::onHourCounter()
{
    openHandler(eSECTION_HOUR_COUNTER, 0, "hour counter");
}

void CDeviceGUIHandler::onNOxMonitor(int motor)
{
    // Engines count from 1 here and from 0 in the builder's argument: motor 1 becomes 0, motor 4
    // becomes 3. Any other number leaves the page area empty with Back enabled, which leads to the
    // start menu.
    if (motor < 1 || motor > 4) {
        closeCurrent();
        enableBack(true);
        return;
    }
    openHandler(eSECTION_NOX, motor - 1, "NOx monitor");
}

void CDeviceGUIHandler::onLogData()
{
    // Checked before openHandler(), so the current page stays open behind the warning.
    if (!NConfig::CSystemConfiguration::instance()->isSdCardMounted()) {
        CMessageBox::warning(tr("No SD-Card is insert!"));
        return;
    }
    openHandler(eSECTION_TRACES, 0, "recordings");
}

void CDeviceGUIHandler::onControlUnitSelected()
{
    // A device must be selected and its kind must be 0 before its class is used to choose the
    // section.
    if (!NDeviceLink::momentary()) {
        qWarning() << "onControlUnitSelected" << "No momentary Device";
        onDevicesMenu();
        return;
    }
    if (NDeviceLink::momentaryKind() != 0) {
        qWarning() << "onControlUnitSelected" << "not a CANopen node";
        onDevicesMenu();
        return;
    }
    const int iClass = NDeviceLink::momentaryClass();
    bool bOpened = false;
    switch (iClass) {
    case NConfig::eDeviceClass_IgnitionController:
        bOpened = openHandler(eSECTION_IGNITION, iClass, "ignition controller pages");
        break;
    case NConfig::eDeviceClass_DetonationController:
        bOpened = openHandler(eSECTION_KNOCK, iClass, "knock controller pages");
        break;
    case NConfig::eDeviceClass_TemperatureModule:
        bOpened = openHandler(eSECTION_SCANNER, iClass, "temperature scanner pages");
        break;
    case NConfig::eDeviceClass_Profile:
        bOpened = openHandler(eSECTION_PROFILE, iClass, "profile device pages");
        break;
    default:
        qWarning() << "CDeviceGUIHandler::onControlUnitSelected" << iClass;
        onDevicesMenu();
        break;
    }
    // The start menu is showing in this case, and the node has to stay 0 so that device notices do
    // not act on it.
    if (!bOpened)
        return;
    // From here on the section's pages follow the device's connection; one that went while the section opened
    // (in demo mode one never brought up is shown as it is) shows the sign at once.
    m_u8SectionNode = NDeviceLink::momentaryNode();
    if (!NDeviceLink::isBroughtUp(NDeviceLink::momentary()) && !NConfig::CSystemConfiguration::instance()->isDemoMode())
        onDeviceState(m_u8SectionNode, true);
}

void CDeviceGUIHandler::onHelpPage()
{
    const QString oBook = NConfig::CArrangementHandler::instance().getArrangement() == 0 ? QStringLiteral("nox")
                                                                                            : QStringLiteral("Quillorin");
    if (builders().m_oHelp)
        builders().m_oHelp(oBook, g_oHELP_START_PAGE);
    else
        qWarning() << "CDeviceGUIHandler::onHelpPage: no help browser";
}

void CDeviceGUIHandler::onNightmodeButton()
{
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // Switched before the style sheet is fetched and the signal emitted, so both the page and the
    // receivers get the new mode.
    poConfig->setNightMode(!poConfig->isNightMode());
    if (m_poPage)
        m_poPage->setStyleSheet(poConfig->getStyleSheet());
    emit evToggleNightMode();
}

void CDeviceGUIHandler::onBackButton()
{
    // A sub-handler answers Back itself (it is connected after this handler).
    if (m_poHandler)
        return;
    // Reached with a page, a subpage handler or nothing open. An open sub-handler instead returns
    // here through evMoveOneLevelUp.
    onDevicesMenu();
}

} // namespace NCore
