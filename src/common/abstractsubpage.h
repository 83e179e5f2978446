#pragma once

#include "basepage.h"

namespace NCommon {

class CToolButton;

// One page of a cyclic series: a base page with previous and next buttons in its header.
class CAbstractSubpage : public CBasePage
{
    Q_OBJECT

public:
    static constexpr int m_iNAVIGATION_BUTTON_SIZE = 48;

    CAbstractSubpage(QWidget* a_poParent, bool a_bKeepNavigationOutOfHeader, bool a_bPopupIcon, int a_iHeadlineMode);
    ~CAbstractSubpage() override;

    // Adds the previous and then the next button to the header, behind the header widgets added so far.
    void addNavigationButtons();

    CToolButton* nextButton() const { return m_poNextButton; }
    CToolButton* previousButton() const { return m_poPreviousButton; }

signals:
    void evNext();
    void evPrevious();

private:
    CToolButton* m_poNextButton;
    CToolButton* m_poPreviousButton;
};

} // namespace NCommon
