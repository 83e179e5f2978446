#pragma once

#include "common/menuhandler.h"
#include "communication/logger/loggerbase.h"

#include <QString>

#include <functional>

class QWidget;

namespace NTraces {

class CTraceDataPage;
class CTracesSubmenuHandler;

// The recorded-data section: the recorded files page, replaced by the menu of a recording's device kind when the
// user plots it. GUI thread only.
class CTracesGuiHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CTracesGuiHandler(QWidget* a_poParent);
    ~CTracesGuiHandler() override;

    CTraceDataPage* page() const { return m_poPage; }
    CTracesSubmenuHandler* submenuHandler() const { return m_poSubmenuHandler; }
    bool isPageShown() const { return m_bPageShown; }

    // Menu kind of a recording's device kind: 3 ignition, 4 knock, 5 temperature scanner.
    static int menuKind(NCommunication::NLogger::ELogDeviceType a_eDeviceType);

public slots:
    void onMainMenu();
    void onPlot(NCommunication::NLogger::ELogDeviceType a_eDeviceType);
    void onBackButton() override;

private:
    CTraceDataPage* m_poPage = nullptr;
    bool m_bPageShown = false;
    CTracesSubmenuHandler* m_poSubmenuHandler = nullptr;
};

// One recording's menu and the trace pages it opens; Back walks from a trace page to the menu and from the menu
// up. The trace pages belong to the device page libraries: main installs a builder per page.
class CTracesSubmenuHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    enum EMenuKind
    {
        eMENU_RYX = 3,
        eMENU_BRISOL = 4,
        eMENU_VARNOTEK = 5
    };
    enum ETracePage
    {
        eTRACE_SPEED = 0,
        eTRACE_FIRING_ANGLES,
        eTRACE_SECONDARY_VOLTAGES,
        eTRACE_KNOCKING_INTENSITY,
        eTRACE_ANALOG_OUTPUT,
        eTRACE_TEMPERATURE,
        eTRACE_COUNT
    };
    // Builds the trace page with the parent widget and loads the recording folder into it (the group index only
    // for temperatures, -1 all channels). A page without a builder is not in the program: its button does nothing.
    using TTracePageBuilder = std::function<QWidget*(QWidget* a_poParent, const QString& a_oFolder, int a_iGroup)>;
    static void setTracePageBuilder(ETracePage a_ePage, const TTracePageBuilder& a_roBuilder);

    CTracesSubmenuHandler(QWidget* a_poParent, int a_iMenuKind, NCommunication::NLogger::ELogDeviceType a_eDeviceType,
                          const QString& a_oFolder);
    ~CTracesSubmenuHandler() override;

    QWidget* widget() const { return m_poWidget; }
    bool isMenuShown() const { return m_bMenuShown; }

    bool showMenu();

public slots:
    void onBackButton() override;
    void onOpenSpeedTrace();
    void onOpenAnglesTrace();
    void onOpenVoltagesTrace();
    void onOpenKnockingIntensityTrace();
    void onOpenAnalogOutputTrace();
    void onOpenTemperatureTrace(int a_iGroupIndex);

private:
    void openTrace(ETracePage a_ePage, int a_iGroup);

    QWidget* m_poWidget = nullptr;
    int m_iMenuKind;
    NCommunication::NLogger::ELogDeviceType m_eDeviceType;
    QString m_oFolder;
    bool m_bMenuShown = false;
};

} // namespace NTraces
