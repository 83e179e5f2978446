/*
 * Builds a menu page by placing each new button at a running row and column that addButton()
 * advances and newRow() moves on. Each button is connected to the login timer's restart, and the
 * help button also to an opener function shared by all menus. That opener is installed from
 * outside, so the menu does not depend on the help browser.
 */
#include "basemenu.h"

#include "toolbutton.h"

#include "access/level/globaltimer.h"

#include <QGridLayout>
#include <QGroupBox>

namespace NCommon {

namespace {
const QString g_oHELP_ICON = QStringLiteral(":/png/help");
const QString g_oHELP_START_PAGE = QStringLiteral("index.htm");

CBaseMenu::THelpPageOpener& helpPageOpener()
{
    // Made on first use, so the opener can be installed before any menu exists.
    static CBaseMenu::THelpPageOpener s_oOpener;
    return s_oOpener;
}
} // namespace

void CBaseMenu::setHelpPageOpener(const THelpPageOpener& a_roOpener)
{
    helpPageOpener() = a_roOpener;
}

QString CBaseMenu::fontRuleFor(const QString& a_oText)
{
    const int iLength = a_oText.length();
    if (iLength >= 14)
        return QStringLiteral("font: 9pt;");
    if (iLength >= 11)
        return QStringLiteral("font: 11pt;");
    return QString();
}

CBaseMenu::CBaseMenu(QWidget* a_poParent)
    : CBasePage(a_poParent, false, eHEADLINE_DEVICE)
    , m_poButtonArea(new QGroupBox(this))
    , m_poGrid(new QGridLayout(m_poButtonArea))
    , m_oManualFolder(QStringLiteral("xxx"))
{
    m_poButtonArea->setObjectName(QStringLiteral("poButtonArea"));
    addPageWidget(m_poButtonArea);
}

CBaseMenu::~CBaseMenu() = default;

CToolButton* CBaseMenu::addButton(const QString& a_oText, const QString& a_oIconFile)
{
    auto* poButton = new CToolButton(this, a_oIconFile, a_oText, m_iButtonWidth, m_iButtonHeight, true);
    poButton->m_iGridRow = m_iRow;
    poButton->m_iGridColumn = m_iColumn;
    const QString oRule = fontRuleFor(a_oText);
    if (!oRule.isEmpty())
        poButton->setStyleSheet(oRule);
    m_poGrid->addWidget(poButton, m_iRow, m_iColumn);
    // With four columns the fifth button lands in row 1, column 0.
    if (++m_iColumn >= m_iColumns) {
        m_iColumn = 0;
        ++m_iRow;
    }
    // Connected first, so the login timer restarts before the derived menu reacts to the press.
    connect(poButton, &CToolButton::clicked, this, &CBaseMenu::resetTimer);
    return poButton;
}

void CBaseMenu::newRow()
{
    // A full row has already wrapped; without this check, newRow() after it would skip a grid row.
    if (m_iColumn == 0)
        return;
    m_iColumn = 0;
    ++m_iRow;
}

// Applies to buttons added from now on; those already placed keep their cells.
void CBaseMenu::setColumnCount(int a_iColumns)
{
    // A grid needs at least one column; anything less would never wrap.
    m_iColumns = a_iColumns < 1 ? 1 : a_iColumns;
}

CToolButton* CBaseMenu::createHelpButton()
{
    CToolButton* poButton = addButton(tr("Help"), g_oHELP_ICON);
    poButton->setObjectName(QStringLiteral("poHelpButton"));
    poButton->setWhatsThis(tr("Start a browser and read the user's manual of the control device.", "WhatsThis"));
    return poButton;
}

void CBaseMenu::addHelpButton(const QString& a_oManualFolder)
{
    CToolButton* poButton = createHelpButton();
    // There is one folder per menu, read at the press: a second call redirects the earlier help
    // button as well.
    m_oManualFolder = a_oManualFolder;
    connect(poButton, &CToolButton::clicked, this, &CBaseMenu::evHelpClicked);
}

void CBaseMenu::evHelpClicked()
{
    // Calling an empty std::function would throw.
    if (helpPageOpener())
        helpPageOpener()(m_oManualFolder, g_oHELP_START_PAGE);
}

void CBaseMenu::resetTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

} // namespace NCommon
