#pragma once

#include "common/menuhandler.h"

namespace NCounter {

// The menu handler of the counter pages: the main page first, the configuration page when it asks for it; Back
// returns from the configuration to the main page and from there to the owner.
class CCounterHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    explicit CCounterHandler(QWidget* a_poParent);
    ~CCounterHandler() override;

    QWidget* currentPage() const { return m_poPage; }

public slots:
    void onMainMenu();
    void onBackButton() override;
    void onPreferences();

private:
    void showPage(QWidget* a_poPage);
    void deletePage();

    QWidget* m_poPage = nullptr;
    bool m_bMainPage = false;
};

} // namespace NCounter
