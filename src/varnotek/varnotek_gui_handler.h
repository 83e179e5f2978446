#pragma once

#include "common/menuhandler.h"

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The entry into one temperature scanner's pages: its main menu and the page picked from it. Holds at most
// one page and one setup-menu handler and deletes them before showing the next.
class CVarnotekGuiHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CVarnotekGuiHandler(QWidget* parent);
    ~CVarnotekGuiHandler() override;

    QWidget* currentPage() const { return shownPage(); }
    NCommon::CMenuHandler* preferencesHandler() const { return m_poPreferences; }
    bool isAtMainMenu() const { return m_bMainMenu; }

public slots:
    void onMainMenu();
    void onOverviewPage();
    void onOverviewPage(int a_iGroupIndex);
    void onTrendPage(int a_iGroupIndex);
    void onAveragedPage(int a_iGroupIndex);
    void onBackButton() override;
    void onPreferences();
    void onHelpPage();

private:
    void clearPage();
    void showPage(QWidget* a_poPage);

    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    bool m_bMainMenu = true;
    NCommon::CMenuHandler* m_poPreferences = nullptr;
};

} // namespace NVarnotek
