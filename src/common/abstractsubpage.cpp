/*
 * Builds the two navigation buttons of a page in a cyclic series and passes their clicks on as
 * evNext and evPrevious; the page itself does not change pages.
 */
#include "abstractsubpage.h"

#include "icons.h"
#include "toolbutton.h"

namespace NCommon {

CAbstractSubpage::CAbstractSubpage(QWidget* a_poParent, bool a_bKeepNavigationOutOfHeader, bool a_bPopupIcon,
                                   int a_iHeadlineMode)
    : CBasePage(a_poParent, a_bPopupIcon, a_iHeadlineMode)
    , m_poNextButton(new CToolButton(this, m_oICON_FILE_FORWARD, QString(), m_iNAVIGATION_BUTTON_SIZE,
                                     m_iNAVIGATION_BUTTON_SIZE, false))
    , m_poPreviousButton(new CToolButton(this, m_oICON_FILE_BACKWARD, QString(), m_iNAVIGATION_BUTTON_SIZE,
                                         m_iNAVIGATION_BUTTON_SIZE, false))
{
    m_poNextButton->setObjectName(QStringLiteral("poNextButton"));
    m_poPreviousButton->setObjectName(QStringLiteral("poPreviousButton"));
    m_poNextButton->setWhatsThis(tr("Show next page.", "WhatsThis"));
    m_poPreviousButton->setWhatsThis(tr("Show previous page.", "WhatsThis"));
    // With the flag set the buttons exist and are connected but are not put in the header here;
    // addNavigationButtons can still do it later.
    if (!a_bKeepNavigationOutOfHeader)
        addNavigationButtons();
    connect(m_poNextButton, &CToolButton::clicked, this, &CAbstractSubpage::evNext);
    connect(m_poPreviousButton, &CToolButton::clicked, this, &CAbstractSubpage::evPrevious);
}

CAbstractSubpage::~CAbstractSubpage()
{
    // Deleting a child widget takes it off its parent's list, so the base destructor does not
    // delete it again.
    delete m_poNextButton;
    delete m_poPreviousButton;
}

void CAbstractSubpage::addNavigationButtons()
{
    addHeaderWidget(m_poPreviousButton);
    addHeaderWidget(m_poNextButton);
}

} // namespace NCommon
