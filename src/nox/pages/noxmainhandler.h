#pragma once

#include "common/menuhandler.h"

#include <functional>

namespace NCommon {
class CSubpageHandler;
}

namespace NNOX {

// The NOx pages of one engine: the main menu and, on its buttons, exactly one page at a time. Back leads from a
// page to the menu and from the menu out of the NOx pages; an access-level reset closes everything.
class CNOxMainHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    // The engine's logbook page lives in a page library of its own; main installs its builder. Without one the
    // "Log Book" button opens nothing.
    using TLogbookPageBuilder =
        std::function<QWidget*(int a_iEngine, QWidget* a_poParent, const QString& a_oSubHeadline)>;
    static void setLogbookPageBuilder(const TLogbookPageBuilder& a_roBuilder);

    // Only the two engines of the NOx task have pages.
    static bool isEngineSupported(int a_iEngine) { return a_iEngine >= 0 && a_iEngine <= 1; }

    // The handler of an engine the NOx task knows; null for any other engine number.
    static CNOxMainHandler* create(int a_iEngine, QWidget* a_poParent);

    CNOxMainHandler(int a_iEngine, QWidget* a_poParent);
    ~CNOxMainHandler() override;

    int engine() const { return m_iEngine; }
    QWidget* currentPage() const { return m_poPage; }
    bool isMenuShown() const { return m_bMenuShown; }
    NCommon::CSubpageHandler* subpageHandler() const { return m_poSubpageHandler; }

public slots:
    void onAccessTimeout();
    void onMainMenu();
    void onOverview();
    void onSensorView();
    void onPreferences();
    void onHistory();
    void onLogBook();
    void onCarrierInfos();
    void onExport();
    void onBackButton() override;

private:
    void closeCurrentPage();
    void showPage(QWidget* a_poNewPage);

    // The history and export pages of the same library; each returns a new page or null when not available.
    static QWidget* createHistoryPage(int a_iEngine, QWidget* a_poParent);
    static QWidget* createExportPage(int a_iEngine, QWidget* a_poParent);

    int m_iEngine;
    QWidget* m_poPage = nullptr;
    bool m_bMenuShown = true;
    NCommon::CSubpageHandler* m_poSubpageHandler = nullptr;
};

} // namespace NNOX
