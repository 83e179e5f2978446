/*
 * Builds the button menus for a recording that is to be plotted, with a class for each device
 * family. The constructors add the buttons and pass clicks on as signals of the menu, so the menus
 * know nothing of the pages; CTracesSubmenuHandler receives the signals and opens the page. Only
 * the Varnotek menu looks into the recording, because its buttons depend on the groups found
 * there.
 */
#include "tracessubmenus.h"

#include "common/toolbutton.h"
#include "communication/logger/varnotekreader.h"

#include <QSignalMapper>

namespace NTraces {

namespace {
const QString g_oICON_CHART = QStringLiteral(":/png/chart_line");
} // namespace

CTracesSubmenuRyx::CTracesSubmenuRyx(QWidget* a_poParent, NCommunication::NLogger::ELogDeviceType a_eDeviceType)
    : NCommon::CBaseMenu(a_poParent)
{
    setHeadline(tr("Recordings"));
    setSubHeadline(QStringLiteral("RYX"));
    NCommon::CToolButton* poAngles = addButton(tr("Firing Angles"), g_oICON_CHART);
    poAngles->setWhatsThis(tr("Display recorded data on firing angles."));
    // One signal is connected straight to another; Qt drops the bool that clicked carries, since
    // the menu's signal takes no argument.
    connect(poAngles, &QAbstractButton::clicked, this, &CTracesSubmenuRyx::evOpenAnglesTrace);
    NCommon::CToolButton* poSpeed = addButton(tr("Speed"), g_oICON_CHART);
    poSpeed->setWhatsThis(tr("Display recorded data on speed."));
    connect(poSpeed, &QAbstractButton::clicked, this, &CTracesSubmenuRyx::evOpenSpeedTrace);
    // The RYX100 reports no secondary voltages.
    if (a_eDeviceType != NCommunication::NLogger::eLOG_RYX100) {
        NCommon::CToolButton* poVoltages = addButton(tr("High Voltages"), g_oICON_CHART);
        poVoltages->setWhatsThis(tr("Display recorded data on secondary voltage."));
        connect(poVoltages, &QAbstractButton::clicked, this, &CTracesSubmenuRyx::evOpenSecondaryVoltagesTrace);
    }
}

CTracesSubmenuBrisol::CTracesSubmenuBrisol(QWidget* a_poParent) : NCommon::CBaseMenu(a_poParent)
{
    setHeadline(tr("Recordings"));
    setSubHeadline(QStringLiteral("Brisol"));
    NCommon::CToolButton* poKnocking = addButton(tr("Knocking"), g_oICON_CHART);
    poKnocking->setWhatsThis(tr("Line chart of recorded Knocking Intensity."));
    connect(poKnocking, &QAbstractButton::clicked, this, &CTracesSubmenuBrisol::evButtonKnockingIntensityTraceClicked);
    NCommon::CToolButton* poAnalog = addButton(tr("Analog Output"), g_oICON_CHART);
    poAnalog->setWhatsThis(tr("Line chart of recorded Analog Output."));
    connect(poAnalog, &QAbstractButton::clicked, this, &CTracesSubmenuBrisol::evButtonAnalogOutputTraceClicked);
}

CTracesSubmenuVarnotek::CTracesSubmenuVarnotek(QWidget* a_poParent, const QString& a_oFolder)
    : NCommon::CBaseMenu(a_poParent)
{
    setHeadline(tr("Recordings"));
    setSubHeadline(QStringLiteral("Varnotek"));
    setColumnCount(3);
    // A click does not say which button it came from, so the mapper turns the buttons into numbers
    // and evTemperatureTrace can serve them all. The menu owns the mapper.
    auto* poMapper = new QSignalMapper(this);
    NCommon::CToolButton* poAll = addButton(tr("All Values"), g_oICON_CHART);
    poAll->setWhatsThis(tr("Show all recorded sensor data at once."));
    poMapper->setMapping(poAll, -1);
    // QSignalMapper::map is overloaded; the cast picks the form without arguments.
    connect(poAll, &QAbstractButton::clicked, poMapper, static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
    // The list is held by value, so the temporary reader may end with this statement.
    const QStringList oGroups = NCommunication::NLogger::CVarnotekReader(a_oFolder).getGroups();
    for (int i = 0; i < oGroups.size(); ++i) {
        // Skipped groups still count in i, so letter and number keep the group's place in the
        // recording: with the second of three groups empty, the buttons are Group A with 0 and
        // Group C with 2.
        if (oGroups[i].isEmpty())
            continue;
        NCommon::CToolButton* poGroup = addButton(tr("Group %1").arg(QChar(QLatin1Char('A').unicode() + i)), g_oICON_CHART);
        poGroup->setWhatsThis(tr("Show the record of a single sensor group."));
        poMapper->setMapping(poGroup, i);
        connect(poGroup, &QAbstractButton::clicked, poMapper,
                static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
    }
    connect(poMapper, &QSignalMapper::mappedInt, this,
            &CTracesSubmenuVarnotek::evTemperatureTrace);
}

} // namespace NTraces
