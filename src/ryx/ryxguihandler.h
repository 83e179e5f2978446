#pragma once

#include "common/basemenu.h"
#include "common/menuhandler.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace NCommon {
class CSubpageHandler;
class IAbstractSubpageFactory;
} // namespace NCommon

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

// Main menu of an ignition controller: which buttons exist depends on the model and its feature word.
class CWidgetRyxMainmenu : public NCommon::CBaseMenu
{
    Q_OBJECT

public:
    explicit CWidgetRyxMainmenu(QWidget* a_poParent);

signals:
    void evOpenInfoPage();
    void evOpenDiagnosisPage();
    void evOpenBrieflyPage();
    void evOpenTimingPage();
    void evOpenIgnitionPage();
    void evOpenEnergyPage();
    void evOpenFiringAnglePage();
    void evOpenHelpPage();
    void evOpenOverviewPage();
    void evOpenAdjustmentPage();
    void evOpenPlotPage();
    void evOpenMessageLogPage();
};

// The pages of the ignition controller chosen in the devices menu. It shows the main menu at once and owns what is
// on show: the main menu, one single page, one paged series or the trend submenu handler.
class CRyxGuiHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    // The adjustments, trends and message log live in parts of their own that register their builders here; an
    // entry without a builder opens the shell's notice that the function is not available.
    using TFactoryBuilder = std::function<NCommon::IAbstractSubpageFactory*(QWidget* a_poParent)>;
    using TSubHandlerBuilder = std::function<NCommon::CMenuHandler*(QWidget* a_poParent)>;
    using TUnavailablePageBuilder = std::function<QWidget*(QWidget* a_poParent, const QString& a_oHeadline)>;
    using THelpOpener = std::function<void(const QString& a_oBook, const QString& a_oPage)>;
    static void setAdjustmentFactoryBuilder(const TFactoryBuilder& a_roBuilder);
    static void setMessageLogFactoryBuilder(const TFactoryBuilder& a_roBuilder);
    static void setPlotHandlerBuilder(const TSubHandlerBuilder& a_roBuilder);
    static void setUnavailablePageBuilder(const TUnavailablePageBuilder& a_roBuilder);
    static void setHelpOpener(const THelpOpener& a_roOpener);

    explicit CRyxGuiHandler(QWidget* parent);
    ~CRyxGuiHandler() override;

    QWidget* currentPage() const { return m_poCurrentPage; }
    NCommon::CSubpageHandler* currentSubpageHandler() const { return m_poSubpageHandler; }
    NCommon::CMenuHandler* currentPlotHandler() const { return m_poPlotHandler; }
    bool isMainMenu() const { return m_bMainMenu; }
    bool isAdjustments() const { return m_bAdjustments; }

    // evMoveOneLevelUp() of the menu-handler base asks the shell for the start menu.

public slots:
    void onBackButton() override;
    void onLogout();
    void onMainMenu();
    void onInfoPage();
    void onDiagnosisPage();
    void onBrieflyPage();
    void onEnergyPage();
    void onFiringAnglePage();
    void onOverviewPage();
    void onTimingPage();
    void onIgnitionPage();
    void onHelpPage();
    void onAdjustments();
    void onPlotPage();
    void onMessageLogPage();

private:
    void closeCurrent();
    void showSinglePage(QWidget* a_poPage);
    void openSeries(NCommon::IAbstractSubpageFactory* a_poFactory);
    // The stand-in page of a function whose part is not in the program.
    void openUnavailable(const QString& a_oHeadline);

    bool m_bMainMenu = false;
    bool m_bAdjustments = false;
    QWidget* m_poCurrentPage = nullptr;
    NCommon::CSubpageHandler* m_poSubpageHandler = nullptr;
    NCommon::CMenuHandler* m_poPlotHandler = nullptr;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
};

} // namespace NRYX
