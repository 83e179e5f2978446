/*
 * Builds the start page from the configured devices and a row of fixed buttons, and keeps the look
 * of each device button in step with its connection and its messages. The constructor makes one
 * entry per shown device; an entry's place in m_oEntries is also its number in the signal mapper,
 * which is how a click finds its device. Signals from the device link and the log change the two
 * flags of an entry, and setFrameStyle turns these into frame and sign. Clicks leave the page as
 * signals, for a bus device after it has been made the momentary device.
 */
#include "devicesmenu.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/messagebox.h"
#include "common/keypad/icons.h"
#include "common/toolbutton.h"
#include "communication/CANopen/device.h"
#include "config/model/arrangementhandler.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"

#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QSignalMapper>

namespace NCore {

// Colours with alpha are written as rgba: Qt's sheet parser refuses four values in rgb().
const QString CDevicesMenu::m_oSTYLE_FRAME_GREEN =
    QStringLiteral("font: 10pt; border: 3px solid rgba(  63, 255, 180, 255 )");
const QString CDevicesMenu::m_oSTYLE_FRAME_YELLOW =
    QStringLiteral("font: 10pt; border: 3px solid rgba( 255, 229,   0, 255 )");
// A lost device must stand out without telling colours apart: a wide broken frame.
const QString CDevicesMenu::m_oSTYLE_FRAME_RED =
    QStringLiteral("font: 10pt; border: 6px dashed rgba( 255,   0,   0, 255 )");

namespace {
// The picture and What's This text of the device types, by a part of their name.
struct TRow
{
    const char* m_pcPart;
    const char* m_pcIcon;
    // Takes the source text and the comment that QT_TRANSLATE_NOOP3 expands to. The macro only
    // marks them for translation; GetToolTipIcon translates them when they are needed.
    struct
    {
        const char* m_pcSource;
        const char* m_pcComment;
    } m_oWhatsThis;
};
// GetToolTipIcon takes the first row whose part occurs in the device name, with upper and lower
// case told apart. The order therefore matters: a name such as "NOx 401" would get the 401 row, as
// that stands before the NOx row.
const TRow g_aoDEVICE_ROWS[] = {
    {"RYX", ":/png/icon_ryx4", QT_TRANSLATE_NOOP3("NCore::CDevicesMenu",
                                                  "Show main menu of a Ignition Control device.", "WhatsThis")},
    {"Brisol", ":/png/icon_brisol",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Show main menu of a Detonation Control device.", "WhatsThis")},
    {"KDX", ":/png/icon_brisol",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Show main menu of a Knock Detector.", "WhatsThis")},
    {"Varnotek", ":/png/icon_varnotek20",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Show main menu of a Thermo Couple Scanner device.", "WhatsThis")},
    {"401", ":/png/dev401",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Shows the main menu of a CANopen 401 profile device.",
                        "WhatsThis")},
    {"404", ":/png/dev404",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Shows the main menu of a CANopen 404 profile device.",
                        "WhatsThis")},
    {"ZTarn", ":/png/ztarn",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Shows the main menu of ZTarn device.", "WhatsThis")},
    {"HourCounter", ":/png/icon_counter",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Shows the Operating-Hour-Counters.", "WhatsThis")},
    {"NOx", ":/png/icon_nox",
     QT_TRANSLATE_NOOP3("NCore::CDevicesMenu", "Show main menu of a NOₓ Monitoring.", "WhatsThis")},
};

// The pictures of the fixed buttons.
const char* const g_apcFIXED_PICTURES[] = {":/png/icon_devices_setup", ":/png/icon_display",
                                          ":/png/connection_preferences", ":/png/chart_line", ":/png/day",
                                          ":/png/night", ":/png/help"};

// Counted from 0, so this is the third grid row. Six devices in three columns fill rows 0 and 1
// and end just above it.
constexpr int g_iFIXED_ROW = 2;
// Edge length in pixels, used both for drawing the sign and for the label that shows it; the two
// have to agree.
constexpr int g_iSTATE_ICON = 30;
// The state signs: no connection, a message.
const char* const g_apcSTATE_ICONS[] = {":/png/status_no_connection", ":/png/warning"};
// Object name by which showStateIcon finds the label it made earlier for a button.
const char* const g_pcSTATE_ICON = "deviceState";

} // namespace

CDevicesMenu::CDevicesMenu(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_PRODUCT)
    , m_poMapper(new QSignalMapper())
{
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // The box and its grid come first because createButton makes every button as a child of the
    // box.
    m_poGroupBox = new QGroupBox(this);
    m_poGrid = new QGridLayout(m_poGroupBox);
    addPageWidget(m_poGroupBox);
    setHeadline(tr("Start Menu"));
    // Set by onNightmodeButton and read in the destructor, which then saves the configuration.
    m_bNightModeChanged = false;

    m_poButtonDevices = createButton(QStringLiteral(":/png/icon_devices_setup"), tr("Devices"));
    m_poButtonDisplay = createButton(QStringLiteral(":/png/icon_display"), tr("Display"));
    m_poButtonConnection = createButton(QStringLiteral(":/png/connection_preferences"), tr("Connection"));
    m_poButtonRecordings = createButton(QStringLiteral(":/png/chart_line"), tr("Recordings"));
    m_poButtonNight = createNightButton(poConfig->isNightMode());
    m_poButtonHelp = createButton(QStringLiteral(":/png/help"), tr("Help"));
    m_poButtonDevices->setObjectName(QStringLiteral("menuDevices"));
    m_poButtonDisplay->setObjectName(QStringLiteral("menuDisplay"));
    m_poButtonConnection->setObjectName(QStringLiteral("menuConnection"));
    m_poButtonRecordings->setObjectName(QStringLiteral("menuRecordings"));
    m_poButtonHelp->setObjectName(QStringLiteral("menuHelp"));
    m_poButtonDevices->setWhatsThis(tr("Configure known devices, add or remove them.", "WhatsThis"));
    m_poButtonDisplay->setWhatsThis(tr("Setup the display.", "WhatsThis"));
    m_poButtonConnection->setWhatsThis(tr("Setup the CAN communication.", "WhatsThis"));
    m_poButtonRecordings->setWhatsThis(tr("Access and manage trace data:", "WhatsThis") + QLatin1Char('\n')
                                       + tr("1. Read data and open charts.", "WhatsThis") + QLatin1Char('\n')
                                       + tr("2. Delete the files.", "WhatsThis") + QLatin1Char('\n')
                                       + tr("3. Copy the files.", "WhatsThis"));
    m_poButtonHelp->setWhatsThis(tr("Start a browser and read the user's manual of the %1 device.", "WhatsThis")
                                     .arg(NConfig::CArrangementHandler::instance().getProductName()));
    connect(m_poButtonDevices, &QToolButton::clicked, this, &CDevicesMenu::evDeviceConfiguration);
    connect(m_poButtonDisplay, &QToolButton::clicked, this, &CDevicesMenu::evDisplayConfiguration);
    connect(m_poButtonConnection, &QToolButton::clicked, this, &CDevicesMenu::evCommunicationConfig);
    connect(m_poButtonRecordings, &QToolButton::clicked, this, &CDevicesMenu::evLogData);
    connect(m_poButtonHelp, &QToolButton::clicked, this, &CDevicesMenu::evShowHelp);

    // Generic CANopen nodes get no button and do not count for the layout.
    QList<NConfig::CDeviceInfo> oDevices;
    for (const NConfig::CDeviceInfo& roDevice : poConfig->getAttachedDevices())
        if (roDevice.getClass() != NConfig::eDeviceClass_Generic)
            oDevices.append(roDevice);
    // Six devices stay in three columns and fill two rows. A seventh switches to four columns,
    // where two rows hold eight.
    m_iColumns = oDevices.size() > 6 ? 4 : 3;

    m_iNextIndex = 0;
    int iRow = 0;
    int iColumn = 0;
    for (const NConfig::CDeviceInfo& roDevice : oDevices) {
        // The cell moves on after each button, so when the loop ends iRow and iColumn name the
        // first free cell, from which the place of the fixed buttons is worked out.
        initButton(roDevice, iRow, iColumn);
        advanceGridCell(iRow, iColumn);
    }

    connect(m_poMapper, &QSignalMapper::mappedInt, this, &CDevicesMenu::onControlUnitButton);
    // Connected once the entries exist. initButton has read each device's state at that time, and
    // from here on the signals bring the changes.
    connect(NCommon::NLog::CLogFile::instance(), &NCommon::NLog::CLogFile::eventLogMessage, this,
            &CDevicesMenu::onMessageLog);
    NDeviceLink::connectUpDown(
        this, [this](TUint8 a_u8Node) { onConnectionUp(a_u8Node); },
        [this](TUint8 a_u8Node) { onConnectionDown(a_u8Node); });

    // The fixed buttons follow the devices from row 2 on; with four columns and more than eight devices right
    // after the last device.
    if (m_iColumns != 4 || iRow < g_iFIXED_ROW) {
        // Seven devices leave the cell at row 1, column 3, so the fixed buttons move on to row 2,
        // column 0. Nine have already reached row 2, column 1, and skip this step. Three columns
        // hold at most six devices, so row 2 is free there.
        iRow = g_iFIXED_ROW;
        iColumn = 0;
    }
    // The order of this list is the order on the page; placeButton moves the cell on after each
    // button.
    for (NCommon::CToolButton* poButton : {m_poButtonDevices, m_poButtonDisplay, m_poButtonConnection,
                                           m_poButtonNight, m_poButtonRecordings, m_poButtonHelp})
        placeButton(poButton, iRow, iColumn);
}

// The configuration is saved here and not at each click, so switching back and forth several times
// writes it once. Without a click on the night button nothing is saved.
CDevicesMenu::~CDevicesMenu()
{
    // No message box here: the menu goes while the next page is being opened. The setting stays in memory.
    if (m_bNightModeChanged && !NConfig::CSystemConfiguration::instance()->save())
        qWarning() << "CDevicesMenu::~CDevicesMenu: the night mode could not be saved";
    // The list holds plain pointers to entries made with new in initButton, so they have to be
    // freed by hand. The buttons were made as children of the group box.
    qDeleteAll(m_oEntries);
    m_oEntries.clear();
    // The mapper was created without a parent, so no other object deletes it.
    delete m_poMapper;
}

// The flag is the mode in force, while the button offers the opposite one: true gives the day
// picture and "Day Mode".
NCommon::CToolButton* CDevicesMenu::createNightButton(bool a_bNightModeOn)
{
    auto* poButton = a_bNightModeOn ? createButton(QStringLiteral(":/png/day"), tr("Day Mode"))
                                    : createButton(QStringLiteral(":/png/night"), tr("Night Mode"));
    poButton->setObjectName(QStringLiteral("menuNight"));
    poButton->setWhatsThis(tr("Use this button to change the color of background and text to cope with difficult "
                              "lighting conditions.",
                              "WhatsThis"));
    // Connected here and not in the constructor, because onNightmodeButton replaces the button at
    // each click and the new one needs the connection too.
    connect(poButton, &QToolButton::clicked, this, &CDevicesMenu::onNightmodeButton);
    return poButton;
}

// Runs the pictures through the same two functions the buttons use, so file and size match what is
// asked for later; the returned images are dropped. Everything here stays a QImage. The step to
// QPixmap, which Qt ties to the GUI thread, is left to createButton and showStateIcon.
void CDevicesMenu::renderPictures()
{
    QStringList oFiles;
    for (const char* pcFile : g_apcFIXED_PICTURES)
        oFiles.append(QLatin1String(pcFile));
    for (const TRow& roRow : g_aoDEVICE_ROWS)
        oFiles.append(QLatin1String(roRow.m_pcIcon));
    for (const QString& roFile : oFiles)
        picture(roFile);
    // Devices are not up yet when the first screen shows: their buttons carry the no-connection sign.
    for (const char* pcFile : g_apcSTATE_ICONS)
        stateIcon(QLatin1String(pcFile));
}

QImage CDevicesMenu::stateIcon(const QString& a_oFile)
{
    return NCommon::keptPicture(a_oFile, QSize(g_iSTATE_ICON, g_iSTATE_ICON));
}

// The one place that fixes the picture size for a menu button. If renderPictures and createButton
// each worked it out, they could ask for different sizes of the same file.
QImage CDevicesMenu::picture(const QString& a_oFile)
{
    return NCommon::keptPicture(a_oFile, NCommon::CToolButton::pictureBox(m_iBUTTON_WIDTH, m_iBUTTON_HEIGHT));
}

NCommon::CToolButton* CDevicesMenu::createButton(const QString& a_oPicture, const QString& a_oText)
{
    // Made in the box whose grid takes it: moved there later, a device's button, with its own sheet and state sign,
    // would be polished again.
    auto* poButton =
        new NCommon::CToolButton(m_poGroupBox, QString(), a_oText, m_iBUTTON_WIDTH, m_iBUTTON_HEIGHT, true);
    // The name is empty for a device type that GetToolTipIcon does not know; its button then shows
    // text only.
    if (!a_oPicture.isEmpty())
        poButton->setIconPicture(QPixmap::fromImage(picture(a_oPicture)));
    return poButton;
}

void CDevicesMenu::placeButton(NCommon::CToolButton* a_poButton, int& a_riRow, int& a_riColumn)
{
    // The button remembers its cell so that onNightmodeButton can put a replacement in the same
    // place.
    a_poButton->m_iGridRow = a_riRow;
    a_poButton->m_iGridColumn = a_riColumn;
    m_poGrid->addWidget(a_poButton, a_riRow, a_riColumn);
    advanceGridCell(a_riRow, a_riColumn);
}

// Steps to the next cell from left to right, then down: with four columns, row 0, column 3 is
// followed by row 1, column 0. m_iColumns must be set before the first call.
void CDevicesMenu::advanceGridCell(int& a_riRow, int& a_riColumn) const
{
    if (++a_riColumn >= m_iColumns) {
        a_riColumn = 0;
        ++a_riRow;
    }
}

void CDevicesMenu::GetToolTipIcon(const QString& a_oTypeName, QString& a_roIcon, QString& a_roWhatsThis)
{
    for (const TRow& roRow : g_aoDEVICE_ROWS) {
        if (a_oTypeName.contains(QLatin1String(roRow.m_pcPart))) {
            a_roIcon = QLatin1String(roRow.m_pcIcon);
            // The context of tr is this class, the same one the table's macros name; with another
            // context the translation would not be found.
            a_roWhatsThis = tr(roRow.m_oWhatsThis.m_pcSource, roRow.m_oWhatsThis.m_pcComment);
            return;
        }
    }
    // Without a match both outputs are emptied, so no text from an earlier use of the variables
    // survives. initButton recognises an unknown type by the empty icon.
    a_roIcon.clear();
    a_roWhatsThis.clear();
}

void CDevicesMenu::initButton(const NConfig::CDeviceInfo& a_roDevice, int a_iRow, int a_iColumn)
{
    auto* poEntry = new TEntry;
    poEntry->m_eType = a_roDevice.m_eType;
    poEntry->m_u16NodeId = a_roDevice.m_u16NodeId;
    // The whole record is kept, not just type and node id, because hasPendingEntry asks it which
    // log sources belong to the device.
    poEntry->m_oDevice = a_roDevice;

    switch (a_roDevice.m_eBus) {
    case NConfig::eBus_Internal:
        // An internal device has no bus node to bring up, so it counts as connected from the
        // start.
        poEntry->m_bConnected = true;
        break;
    case NConfig::eBus_CANopen:
        // A registered device may still be in its bring-up. Its button then starts with the frame
        // of a lost device and changes when onConnectionUp reports the node.
        poEntry->m_poDevice = NDeviceLink::device(a_roDevice.m_u16NodeId);
        if (poEntry->m_poDevice)
            poEntry->m_bConnected = NDeviceLink::isBroughtUp(poEntry->m_poDevice);
        else
            qCritical() << "initButton" << "CANopen" << a_roDevice.getName() << a_roDevice.m_u16NodeId;
        break;
    default:
        qWarning() << "   ??";
        break;
    }

    // Messages logged before this page was built send it no signal, so the pending sources are
    // looked through once here.
    poEntry->m_bMessagePending = hasPendingEntry(*poEntry);

    const QString oText = a_roDevice.getName() + QStringLiteral(" : ") + QString::number(a_roDevice.m_u16NodeId);
    QString oIcon;
    QString oWhatsThis;
    GetToolTipIcon(a_roDevice.getName(), oIcon, oWhatsThis);
    if (oIcon.isEmpty())
        qWarning() << "CDevicesMenu::GetToolTipIcon   Error at id=" << a_roDevice.m_u16NodeId
                   << a_roDevice.getClassName() << a_roDevice.getName();
    // Explains the three frame colours of setFrameStyle, so the two have to change together. All
    // six texts go into one arg call, which fills the places in a single pass; a percent sign in a
    // translation is not taken for another place.
    oWhatsThis += QStringLiteral("<br><table>"
                                 "<tr><td><b><font color=green>%1</font></b> - %2</td></tr>"
                                 "<tr><td><b><font color=gold>%3</font></b> - %4</td></tr>"
                                 "<tr><td><b><font color=red>%5</font></b> - %6</td></tr></table>")
                      .arg(tr("Green"), tr("The device is OK."), tr("Yellow"), tr("The device has a Message."),
                           tr("Red"), tr("The device not available."));

    poEntry->m_poButton = createButton(oIcon, oText);
    poEntry->m_poButton->setObjectName(QStringLiteral("device%1").arg(a_roDevice.m_u16NodeId));
    poEntry->m_poButton->setWhatsThis(oWhatsThis);
    poEntry->m_poButton->m_iGridRow = a_iRow;
    poEntry->m_poButton->m_iGridColumn = a_iColumn;

    // map has two overloads, and qOverload<> picks the one without arguments, which identifies the
    // clicked button as the sender of the signal.
    connect(poEntry->m_poButton, &QAbstractButton::clicked, m_poMapper, qOverload<>(&QSignalMapper::map));
    // The number given here must equal the entry's position in m_oEntries. That holds because each
    // call counts up once and appends once; leaving the function between the two would make later
    // buttons open the wrong device.
    m_poMapper->setMapping(poEntry->m_poButton, m_iNextIndex++);

    // Needs the button and both flags, so it comes after all three have been set.
    setFrameStyle(*poEntry);
    m_poGrid->addWidget(poEntry->m_poButton, a_iRow, a_iColumn);
    m_oEntries.append(poEntry);
}

// The state sign in the button's top right corner: none when the device is fine, the warning sign for a
// message, the no-connection sign for a lost device.
void CDevicesMenu::showStateIcon(NCommon::CToolButton* a_poButton, const QString& a_oIcon)
{
    // A button has at most one sign, made at the first need and then reused. Only direct children
    // are searched.
    QLabel* poSign = a_poButton->findChild<QLabel*>(QLatin1String(g_pcSTATE_ICON), Qt::FindDirectChildrenOnly);
    if (a_oIcon.isEmpty()) {
        if (poSign)
            poSign->hide();
        return;
    }
    if (!poSign) {
        poSign = new QLabel(a_poButton);
        poSign->setObjectName(QLatin1String(g_pcSTATE_ICON));
        // Lets a click on the sign go through to the button beneath it.
        poSign->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The frame sheet of the button has no selector, so it also applies to child widgets;
        // without a sheet of its own the label would get the coloured border too.
        poSign->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        // Leaves seven pixels to the top and right edges: a button 200 wide puts the sign at x =
        // 163. The place is worked out only when the label is made, from the width the button has
        // then.
        poSign->setGeometry(a_poButton->width() - g_iSTATE_ICON - 7, 7, g_iSTATE_ICON, g_iSTATE_ICON);
    }
    // The pixmaps are kept by file name, so a sign shown on several buttons is converted once for
    // this page.
    auto itIcon = m_oStateIcons.find(a_oIcon);
    if (itIcon == m_oStateIcons.end())
        itIcon = m_oStateIcons.insert(a_oIcon, QPixmap::fromImage(stateIcon(a_oIcon)));
    poSign->setPixmap(*itIcon);
    poSign->setProperty("stateIcon", a_oIcon);
    poSign->show();
}

// A lost device stands out whatever messages it has: its loss is one of them.
void CDevicesMenu::setFrameStyle(TEntry& a_roEntry)
{
    if (!a_roEntry.m_bConnected) {
        a_roEntry.m_poButton->setStyleSheet(m_oSTYLE_FRAME_RED);
        showStateIcon(a_roEntry.m_poButton, QLatin1String(g_apcSTATE_ICONS[0]));
    } else if (a_roEntry.m_bMessagePending) {
        a_roEntry.m_poButton->setStyleSheet(m_oSTYLE_FRAME_YELLOW);
        showStateIcon(a_roEntry.m_poButton, QLatin1String(g_apcSTATE_ICONS[1]));
    } else {
        // The empty name hides a sign left over from an earlier state.
        a_roEntry.m_poButton->setStyleSheet(m_oSTYLE_FRAME_GREEN);
        showStateIcon(a_roEntry.m_poButton, QString());
    }
}

CDevicesMenu::TEntry* CDevicesMenu::findEntry(TUint8 a_u8Node) const
{
    // Node 0 stands for no CANopen node, yet an entry could carry that number and would match. The
    // result is also null for a node without a button, such as a generic one, so callers have to
    // test it.
    if (a_u8Node == 0)
        return nullptr;
    for (TEntry* poEntry : m_oEntries)
        if (poEntry->m_u16NodeId == a_u8Node)
            return poEntry;
    return nullptr;
}

void CDevicesMenu::onControlUnitButton(int a_i32ButtonIndex)
{
    if (a_i32ButtonIndex < 0 || a_i32ButtonIndex >= m_oEntries.size())
        return;
    TEntry* poEntry = m_oEntries.at(a_i32ButtonIndex);
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // Demo mode lets an unconnected device pass this point; whether it can be opened is then
    // decided by setMomentary below.
    if (!poEntry->m_bConnected && !poConfig->isDemoMode()) {
        CMessageBox::error(tr("<p><b>No connection to this device has been established!</b></p>Possible "
                              "causes:<br/> - The device has no connection to the bus.<br/> - Bitrate and/or node "
                              "number do not match.<br/> - Wrong device type selected.<br/><p>For more "
                              "information, please see the event list.</p>"));
        return;
    }
    switch (poEntry->m_eType) {
    case NConfig::eDeviceType_HourCounter:
        // The hour counter and the NOx pages return from inside the switch, so opening them leaves
        // the momentary device as it was.
        emit evHourCounter();
        return;
    case NConfig::eDeviceType_NOx: {
        NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
        if (!poAccess->isAccessControlActive()) {
            CMessageBox::error(tr("<b>To open the NOₓ pages, access control must be activated!</b>"));
            return;
        }
        // The level is checked only after access control is known to be active. If the check
        // fails, the click ends here without a signal.
        if (poAccess->checkAccessLevel(NAccess::CAccessLevel::eOPERATOR))
            emit evNOxMonitor(poEntry->m_u16NodeId);
        return;
    }
    default:
        break;
    }
    // In demo mode an entry without a device object cannot be opened: the manager refuses an empty device.
    if (!NDeviceLink::setMomentary(poEntry->m_poDevice)) {
        CMessageBox::error(tr("<p><b>No connection to this device has been established!</b></p>Possible "
                              "causes:<br/> - The device has no connection to the bus.<br/> - Bitrate and/or node "
                              "number do not match.<br/> - Wrong device type selected.<br/><p>For more "
                              "information, please see the event list.</p>"));
        return;
    }
    // The signal carries no device, so the momentary device has to be set before it goes out.
    emit evControlUnitSelected();
}

void CDevicesMenu::onNightmodeButton()
{
    NCommon::CToolButton* poNew = nullptr;
    // The setting still holds the old mode here, and this function does not change it. The button
    // and the logo are therefore given the opposite value, the mode about to come.
    if (NConfig::CSystemConfiguration::instance()->isNightMode()) {
        poNew = createNightButton(false);
        updateLogo(false);
    } else {
        poNew = createNightButton(true);
        updateLogo(true);
    }
    m_bNightModeChanged = true;
    NCommon::CToolButton* poOld = m_poButtonNight;
    // The new button takes over the cell of the old one, so the replacement does not disturb the
    // rest of the grid.
    poNew->m_iGridRow = poOld->m_iGridRow;
    poNew->m_iGridColumn = poOld->m_iGridColumn;
    m_poGrid->removeWidget(poOld);
    // The old button is the sender of the click being handled.
    poOld->hide();
    // Deleting it at once would destroy the object whose signal is still running. It lives on
    // until control is back in the event loop, which is why it is hidden first.
    poOld->deleteLater();
    m_poGrid->addWidget(poNew, poNew->m_iGridRow, poNew->m_iGridColumn);
    m_poButtonNight = poNew;
    // Sent last, so that receivers find the page complete, with m_poButtonNight already pointing
    // to the new button.
    emit evToggleNightMode();
}

// The device record decides by source type and node id together whether a log source is its own;
// the first match is enough.
bool CDevicesMenu::hasPendingEntry(const TEntry& a_roEntry)
{
    for (const NCommon::NLog::TLogSource& roSource : NCommon::NLog::CLogFile::instance()->pendingSources())
        if (a_roEntry.m_oDevice.isSourceOf(roSource.m_eType, roSource.m_u16NodeId))
            return true;
    return false;
}

// The signal does not tell which device is concerned, so every entry is compared with the log
// again. This also catches messages that are no longer pending. Only entries whose flag changed
// get a new style, as setting a sheet makes Qt style the button anew.
void CDevicesMenu::onMessageLog()
{
    for (TEntry* poEntry : m_oEntries) {
        const bool bPending = hasPendingEntry(*poEntry);
        if (bPending != poEntry->m_bMessagePending) {
            poEntry->m_bMessagePending = bPending;
            setFrameStyle(*poEntry);
        }
    }
}

void CDevicesMenu::onConnectionDown(TUint8 a_u8Node)
{
    TEntry* poEntry = findEntry(a_u8Node);
    // A repeated signal or a node without a button changes nothing. The message flag is left
    // alone, so it is not lost with the connection.
    if (poEntry && poEntry->m_bConnected) {
        poEntry->m_bConnected = false;
        setFrameStyle(*poEntry);
    }
}

void CDevicesMenu::onConnectionUp(TUint8 a_u8Node)
{
    TEntry* poEntry = findEntry(a_u8Node);
    // onMessageLog keeps the message flag current while the device is lost, so the frame can go
    // straight to yellow or green without another look at the log.
    if (poEntry && !poEntry->m_bConnected) {
        poEntry->m_bConnected = true;
        setFrameStyle(*poEntry);
    }
}

} // namespace NCore
