#pragma once

#include "common/basemenu.h"
#include "common/basepage.h"
#include "common/menuhandler.h"

#include <QPointer>

class QLineEdit;

namespace NCommon {
class CDeviceRequests;
}

namespace NBrisol {

class CBrisolPlotSubmenuHandler;

// The knock controller's main menu.
class CWidgetBrisolMainmenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CWidgetBrisolMainmenu(QWidget* a_poParent);

signals:
    void evButtonOverviewClicked();
    void evButtonDetonationClicked();
    void evButtonTrendsClicked();
    void evButtonSensorOrderClicked();
    void evOpenInfoPage();
    void evButtonHelpClicked();
};

// Type, software and hardware of the controller, read once beside the GUI thread: "---" until the answer.
class CBrisolInfoPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CBrisolInfoPage(QWidget* a_poParent);

    QLineEdit* typeField() const { return m_poType; }
    QLineEdit* softwareField() const { return m_poSoftware; }
    QLineEdit* hardwareField() const { return m_poHardware; }
    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

protected:
    void forgetDeviceValues() override;
    void readDeviceValues() override;

private:
    QLineEdit* m_poType;
    QLineEdit* m_poSoftware;
    QLineEdit* m_poHardware;
    NCommon::CDeviceRequests* m_poRequests;
};

// The pages of a knock controller chosen in the devices menu: the main menu and one page at a time.
class CBrisolGuiHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CBrisolGuiHandler(QWidget* a_poParent);
    ~CBrisolGuiHandler() override;

    QWidget* currentPage() const { return shownPage(); }
    CBrisolPlotSubmenuHandler* plotSubmenuHandler() const { return m_poPlotHandler; }
    bool isMainMenuShown() const { return m_bMainMenu; }

public slots:
    void onMainMenu();
    void onOverviewPage();
    void onBackButton() override;
    void onTrends();
    void onDetonationPage();
    void onPreferences();
    void onInfoPage();
    void onHelpPage();

private:
    void showPage(QWidget* a_poPage);
    void closePlotHandler();

    CBrisolPlotSubmenuHandler* m_poPlotHandler = nullptr;
    bool m_bMainMenu = false;
};

} // namespace NBrisol
