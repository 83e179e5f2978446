/*
 * Builds the frameless main window from a side panel at the right and a root handler that is
 * created on demand and replaced after a display calibration. The constructor, the panel's Start
 * and Back signals and onCalibration all go through onDeviceMenu for this, and the static panel
 * pointer serves getMenuPanel until the destructor clears it.
 */
#include "widgetquillorin.h"

#include "common/menuhandler.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/sidepanel.h"

namespace NCore {

CSidePanel* CWidgetQuillorin::m_poMenuPanel = nullptr;

CWidgetQuillorin::CWidgetQuillorin() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    QFont oFont = font();
    oFont.setPointSize(12);
    setFont(oFont);
    setFixedSize(m_iWIDTH, m_iHEIGHT);
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    setPalette(poConfig->getPalette());

    m_poMenuPanel = new CSidePanel(this);
    m_poMenuPanel->setGeometry(m_iPAGE_AREA_WIDTH, 0, CSidePanel::m_iWIDTH, CSidePanel::m_iHEIGHT);
    // Every menu handler created from now on hears the Back button.
    NCommon::CMenuHandler::setBackButtonSource(m_poMenuPanel);
    poConfig->createScreenSaver(this);

    // Needs the side panel already made, because onDeviceMenu connects the new handler to it.
    onDeviceMenu();

    connect(m_poMenuPanel, &CSidePanel::eventButtonBackClicked, this, &CWidgetQuillorin::onDeviceMenu);
    connect(m_poMenuPanel, &CSidePanel::eventButtonDevicesClicked, this, &CWidgetQuillorin::onDeviceMenu);
    connect(poConfig, &NConfig::CSystemConfiguration::evDisplayCalibration, this, &CWidgetQuillorin::onCalibration);
    setVisible(true);
}

CWidgetQuillorin::~CWidgetQuillorin()
{
    // The pointer is cleared before the delete, so getMenuPanel returns null to whatever runs
    // during the destruction.
    CSidePanel* poPanel = m_poMenuPanel;
    m_poMenuPanel = nullptr;
    NCommon::CMenuHandler::setBackButtonSource(nullptr);
    delete poPanel;
    CDeviceGUIHandler* poHandler = m_poRootHandler;
    m_poRootHandler = nullptr;
    delete poHandler;
}

CSidePanel* CWidgetQuillorin::getMenuPanel()
{
    return m_poMenuPanel;
}

void CWidgetQuillorin::onDeviceMenu()
{
    // An existing handler is kept, so repeated clicks create no second one.
    if (m_poRootHandler)
        return;
    m_poRootHandler = new CDeviceGUIHandler(this);
    connect(m_poRootHandler, &CDeviceGUIHandler::evToggleNightMode, this, &CWidgetQuillorin::onNightmode);
    connect(m_poRootHandler, &CDeviceGUIHandler::evToggleNightMode, m_poMenuPanel, &CSidePanel::onNightmode);
}

void CWidgetQuillorin::onNightmode()
{
    setPalette(NConfig::CSystemConfiguration::instance()->getPalette());
}

void CWidgetQuillorin::onCalibration(bool a_bOn)
{
    if (a_bOn) {
        hide();
        return;
    }
    // The pointer must be null before onDeviceMenu, which would otherwise return without building
    // the new handler.
    CDeviceGUIHandler* poHandler = m_poRootHandler;
    m_poRootHandler = nullptr;
    delete poHandler;
    onDeviceMenu();
    show();
}

} // namespace NCore
