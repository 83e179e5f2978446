/*
 * Builds the main menu in one pass in the constructor and afterwards only relays clicks. The
 * scanner is asked once for its groups; each group button is tied to a group index through one of
 * three signal mappers, and the mappers' signals are passed on as this widget's own. Opening a
 * page is left to whoever connects to those signals, and nothing here adds or removes buttons when
 * the groups change later.
 */
#include "widget_varnotek_mainmenu.h"

#include "common/toolbutton.h"
#include "varnotekdevice.h"

#include <QSignalMapper>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;
using NCommunication::NCANopen::CVarnotekData;

CWidgetVarnotekMainmenu::CWidgetVarnotekMainmenu(QWidget* parent)
    : NCommon::CBaseMenu(parent), m_poTrendMapper(new QSignalMapper(this)),
      m_poOverviewMapper(new QSignalMapper(this)), m_poAverageMapper(new QSignalMapper(this)),
      m_poVarnotek(momentaryScanner("CWidgetVarnotekMainmenu"))
{
    initIcons();
    setHeadline(tr("Main Menu"));
    NCommon::CToolButton* poButton = addButton(tr("Overview"), QStringLiteral(":/png/overview"));
    poButton->setWhatsThis(tr("Display of currently measured values for all channels."));
    connect(poButton, &QAbstractButton::clicked, this, &CWidgetVarnotekMainmenu::evBtnOverview);

    // Without a scanner the count is 0, so the loop is skipped and the menu keeps its overview,
    // preferences and help buttons.
    const int iGroups = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfGroups()) : 0;
    for (int i = 0; i < iGroups; ++i) {
        const CVarnotekData::TGroup oGroup = m_poVarnotek->getGroup(i);
        // Skipped groups still use up their index: with members only in groups 0 and 2, the
        // buttons carry 0 and 2, the numbers getGroup() takes.
        if (oGroup.members.isEmpty())
            continue;
        const QString oName = CVarnotekData::getGroupName(oGroup, i);
        poButton = addButton(oName, QStringLiteral(":/png/overview"));
        poButton->setWhatsThis(tr("Display of currently measured values for group %1").arg(oName));
        // map() finds the index by the button that sent the click, so each group button needs its
        // setMapping() on the same mapper.
        connect(poButton, &QAbstractButton::clicked, m_poOverviewMapper, qOverload<>(&QSignalMapper::map));
        m_poOverviewMapper->setMapping(poButton, i);
        poButton = addButton(oName, QStringLiteral(":/png/chart_line"));
        poButton->setWhatsThis(tr("Line charts of currently measured values for group %1.").arg(oName));
        connect(poButton, &QAbstractButton::clicked, m_poTrendMapper, qOverload<>(&QSignalMapper::map));
        m_poTrendMapper->setMapping(poButton, i);
        if (oGroup.averageShown) {
            poButton = addButton(oName + QStringLiteral(" \u00D8"), QStringLiteral(":/png/bar_chart"));
            poButton->setWhatsThis(tr("Display of average and channel variance for group %1.").arg(oName));
            connect(poButton, &QAbstractButton::clicked, m_poAverageMapper, qOverload<>(&QSignalMapper::map));
            m_poAverageMapper->setMapping(poButton, i);
        }
    }
    newRow();
    poButton = addButton(tr("Preferences"), QStringLiteral(":/png/adjustments"));
    poButton->setWhatsThis(tr("Go to the setting menu of this temperature module."));
    connect(poButton, &QAbstractButton::clicked, this, &CWidgetVarnotekMainmenu::evBtnPreferences);
    // The manual of the scanner is a book of its own; the button opens it and reports the press.
    addHelpButton(QStringLiteral("Varnotek"));
    // The lookup goes by object name; when there is no such child, evBtnHelp is left unconnected
    // instead of dereferencing null.
    if (auto* poHelp = findChild<QAbstractButton*>(QStringLiteral("poHelpButton")))
        connect(poHelp, &QAbstractButton::clicked, this, &CWidgetVarnotekMainmenu::evBtnHelp);

    connect(m_poTrendMapper, &QSignalMapper::mappedInt, this, &CWidgetVarnotekMainmenu::evButtonTrendGroup);
    connect(m_poOverviewMapper, &QSignalMapper::mappedInt, this, &CWidgetVarnotekMainmenu::evButtonOverviewGroup);
    connect(m_poAverageMapper, &QSignalMapper::mappedInt, this, &CWidgetVarnotekMainmenu::evButtonAverageGroup);
}

CWidgetVarnotekMainmenu::~CWidgetVarnotekMainmenu() = default;

} // namespace NVarnotek
