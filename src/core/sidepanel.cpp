/*
 * Builds the column of six buttons beside the pages and keeps their texts, pictures and enabled
 * states current. Signals from the access level, the device link, the event log and the settings
 * arrive in slots that update the button concerned, while clicks leave as the panel's own signals
 * for others to act on. The status button combines a connection state and a logging state, both
 * remembered so that a change of one keeps the other. A timer refreshes the clock and brings the
 * help button back in line with Qt's help mode.
 */
#include "sidepanel.h"

#include "access/level/accesslevel.h"
#include "common/base/logfile.h"
#include "common/keypad/icons.h"
#include "common/toolbutton.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"

#include <QDateTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace NCore {

namespace {
const QString g_oICON_NO_DEVICE = QStringLiteral(":/png/status_no_device");

// The pictures of the fixed buttons and of the access field, each rendered once for its button and kept (the
// status field's come from statusIconFor).
const char* const g_apcPICTURES[] = {":/png/home",
                                     ":/png/back",
                                     ":/png/help",
                                     ":/png/warning",
                                     ":/png/access_ctrl_disabled",
                                     ":/png/access_ctrl_locked",
                                     ":/png/access_ctrl_unlocked"};

// The one place that fixes the picture size. renderPictures() and setPicture() both come through
// here, so a picture rendered in advance has the size the button asks for later.
QImage keptPicture(const QString& a_oFile)
{
    return NCommon::keptPicture(a_oFile, NCommon::CToolButton::pictureBox(CSidePanel::m_iWIDTH,
                                                                           CSidePanel::m_iBUTTON_HEIGHT));
}

// The conversion to QPixmap happens only here, as pixmaps belong to the GUI thread;
// renderPictures() stays with QImage.
void setPicture(NCommon::CToolButton* a_poButton, const QString& a_oFile)
{
    a_poButton->setIconPicture(QPixmap::fromImage(keptPicture(a_oFile)));
}

// The configuration's sheet, with disabled texts (Back, Alert) greyed but still readable: the sheet's own
// disabled grey all but vanishes on the night buttons.
QString panelStyleSheet()
{
    const NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // The extra rule is appended last, because of two style rules with equal weight the later one
    // wins.
    return poConfig->getStyleSheet()
           + (poConfig->isNightMode() ? QStringLiteral("QToolButton:disabled { color: rgb(200, 200, 200); }\n")
                                      : QStringLiteral("QToolButton:disabled { color: rgb(95, 95, 95); }\n"));
}
} // namespace

CSidePanel::CSidePanel(QWidget* a_poParent) : QWidget(a_poParent)
{
    // The timer, the layout and the buttons are children of the panel and are deleted with it, so
    // the destructor has nothing to do.
    m_poClockTimer = new QTimer(this);
    m_poLayout = new QVBoxLayout(this);
    m_poLayout->setContentsMargins(0, 2, 5, 6);
    setStyleSheet(panelStyleSheet());
    setFixedSize(m_iWIDTH, m_iHEIGHT);

    m_poButtonStart = new NCommon::CToolButton(this, QString(), tr("Start"), m_iWIDTH, m_iBUTTON_HEIGHT, true);
    m_poButtonBack = new NCommon::CToolButton(this, QString(), tr("Back"), m_iWIDTH, m_iBUTTON_HEIGHT, true);
    m_poButtonTooltip = new NCommon::CToolButton(this, QString(), tr("Tooltip"), m_iWIDTH, m_iBUTTON_HEIGHT, true);
    m_poButtonAlert = new NCommon::CToolButton(this, QString(), tr("Alert"), m_iWIDTH, m_iBUTTON_HEIGHT, true);
    m_poButtonAccess = new NCommon::CToolButton(this, QString(), QString(), m_iWIDTH, m_iBUTTON_HEIGHT, true);
    // Starts with the current time, so the field is not blank until the first timer tick.
    m_poButtonStatus = new NCommon::CToolButton(this, QString(), QTime::currentTime().toString(QStringLiteral("hh:mm")),
                                                m_iWIDTH, m_iBUTTON_HEIGHT, true);
    setPicture(m_poButtonStart, QStringLiteral(":/png/home"));
    setPicture(m_poButtonBack, QStringLiteral(":/png/back"));
    setPicture(m_poButtonTooltip, QStringLiteral(":/png/help"));
    setPicture(m_poButtonAlert, QStringLiteral(":/png/warning"));
    setPicture(m_poButtonStatus, g_oICON_NO_DEVICE);
    // The picture was set directly and not through setStatusIcon(), so its name is recorded by
    // hand.
    m_oStatusIcon = g_oICON_NO_DEVICE;
    // Object names are not translated, so a lookup or style rule by name holds in every language.
    m_poButtonStart->setObjectName(QStringLiteral("sideStart"));
    m_poButtonBack->setObjectName(QStringLiteral("sideBack"));
    m_poButtonTooltip->setObjectName(QStringLiteral("sideTooltip"));
    m_poButtonAlert->setObjectName(QStringLiteral("sideAlert"));
    m_poButtonAccess->setObjectName(QStringLiteral("sideAccess"));
    m_poButtonStatus->setObjectName(QStringLiteral("sideStatus"));
    setWhatsThisTexts();
    for (NCommon::CToolButton* poButton : {m_poButtonStart, m_poButtonBack, m_poButtonTooltip, m_poButtonAlert,
                                           m_poButtonAccess, m_poButtonStatus})
        m_poLayout->addWidget(poButton);

    // Both start disabled: enableBackButton() releases Back, and onMessageLog() releases Alert.
    m_poButtonBack->setEnabled(false);
    m_poButtonAlert->setEnabled(false);
    m_poButtonTooltip->setCheckable(true);
    m_poClockTimer->start(m_iCLOCK_MS);

    connect(m_poButtonStart, &QToolButton::clicked, this, &CSidePanel::onButtonDevicesClicked);
    connect(m_poButtonBack, &QToolButton::clicked, this, &CSidePanel::onButtonMainClicked);
    connect(m_poButtonTooltip, &QToolButton::clicked, this, &CSidePanel::onButtonTooltipClicked);
    connect(m_poButtonAlert, &QToolButton::clicked, this, &CSidePanel::onButtonWarningClicked);
    connect(m_poButtonAccess, &QToolButton::clicked, this, &CSidePanel::onButtonAccessCtrlClicked);
    connect(m_poButtonStatus, &QToolButton::clicked, this, &CSidePanel::onButtonStatusClicked);
    // The access button was created without text or picture; this call fills in both.
    onUpdateAccessCtrl();

    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelChange, this,
            &CSidePanel::onUpdateAccessCtrl);
    // Access control switched on or off changes the field as well.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessControlSet, this,
            &CSidePanel::onUpdateAccessCtrl);
    NDeviceLink::connectStates(
        this, [this](int a_iState) { onDeviceState(a_iState); }, [this](int a_iState) { onLoggingState(a_iState); });
    // Entries can come from other threads; AutoConnection queues those.
    connect(NCommon::NLog::CLogFile::instance(), &NCommon::NLog::CLogFile::eventLogMessage, this,
            &CSidePanel::onMessageLog);
    connect(m_poClockTimer, &QTimer::timeout, this, &CSidePanel::onClockTimer);
    connect(NConfig::CSystemConfiguration::instance(), &NConfig::CSystemConfiguration::evLanguageChanged, this,
            &CSidePanel::onLanguageChanged);

    // The + 1 is the same shift that onDeviceState() makes: device states 0, 1 and 2 become
    // connection states 1, 2 and 3, and -1 becomes 0, no device. It comes after the connections
    // are made, so the panel starts from the present state and follows changes from there.
    setStatusIcon(NDeviceLink::deviceState() + 1, NDeviceLink::loggingState());
    show();
}

CSidePanel::~CSidePanel() = default;

// tr() looks a text up when it is called, so this runs at construction and again after each
// language change. "WhatsThis" is part of the lookup key; changing it loses the existing
// translations.
void CSidePanel::setWhatsThisTexts()
{
    m_poButtonStart->setWhatsThis(tr("This button takes you back to the start menu, where you can set up devices "
                                     "and change the settings.",
                                     "WhatsThis"));
    m_poButtonBack->setWhatsThis(tr("Access to the previous menu.", "WhatsThis"));
    m_poButtonTooltip->setWhatsThis(tr("Use this button to get more information about items on the screen. Tab "
                                       "this button and then the item on which you require information.",
                                       "WhatsThis"));
    m_poButtonAlert->setWhatsThis(tr("This button is activated if an unreceipted message is in the event log. If "
                                     "activated it can be used to shortcut to the event log page.",
                                     "WhatsThis"));
    m_poButtonAccess->setWhatsThis(
        tr("This field shows the access control status and/or login name.<ul><li>Disabled - access control "
           "off</li><li>Locked - access control in read only level</li><li>Operator</li><li>Service</li><li>"
           "Master</li></ul>",
           "WhatsThis"));
    m_poButtonStatus->setWhatsThis(
        tr("<p>This field shows the CANopen connection status:<br>(<font color=green><b>connected</b></font>, "
           "<font color=gold><b> some sconnections</b></font>, <font color=red><b>all disconnected</b></font>, "
           "<font color=grey><b>No Device</b></font>).</p><p>And the logging status:<br> (<font "
           "color=green><b>logging</b></font>, <font color=red><b>failure</b></font>).</p><p>And the current "
           "time. The event log is available through this button, as well.</p>",
           "WhatsThis"));
}

void CSidePanel::enableBackButton(bool a_bEnable)
{
    m_poButtonBack->setEnabled(a_bEnable);
}

// Fills the picture store ahead of use and drops the returned images. Besides the seven fixed
// pictures it walks 4 x 3 state pairs, which give ten different files, since connection 0 has one
// picture whatever the logging state. A new state in statusIconFor() needs wider loop bounds here,
// or its picture is first rendered when shown.
void CSidePanel::renderPictures()
{
    for (const char* pcFile : g_apcPICTURES)
        keptPicture(QLatin1String(pcFile));
    for (int iConnection = 0; iConnection <= 3; ++iConnection) {
        for (int iLogging = 0; iLogging <= 2; ++iLogging)
            keptPicture(statusIconFor(iConnection, iLogging));
    }
}

// Builds the file name from a base for the connection and a suffix for logging. Connection 3 with
// logging 1 gives ":/png/status_connection_recording"; connection 2 with logging 2 gives
// ":/png/status_partial_connection_recording_failed". Connection 0 returns early, so logging is
// not shown without a device. Any logging value other than 1 or 2 adds no suffix.
QString CSidePanel::statusIconFor(int a_iConnection, int a_iLogging)
{
    QString oBase;
    switch (a_iConnection) {
    case 0:
        return g_oICON_NO_DEVICE;
    case 1:
        oBase = QStringLiteral(":/png/status_no_connection");
        break;
    case 3:
        oBase = QStringLiteral(":/png/status_connection");
        break;
    // Takes state 2 and any value not listed.
    default:
        oBase = QStringLiteral(":/png/status_partial_connection");
        break;
    }
    if (a_iLogging == 1)
        return oBase + QStringLiteral("_recording");
    if (a_iLogging == 2)
        return oBase + QStringLiteral("_recording_failed");
    return oBase;
}

// Both states are passed each time, so a caller that knows only one hands back the remembered
// other. An unchanged pair returns early and spares setting the picture again.
void CSidePanel::setStatusIcon(int a_iConnection, int a_iLogging)
{
    if (a_iConnection == m_iConnectionState && a_iLogging == m_iLoggingState)
        return;
    m_iConnectionState = a_iConnection;
    m_iLoggingState = a_iLogging;
    m_oStatusIcon = statusIconFor(a_iConnection, a_iLogging);
    setPicture(m_poButtonStatus, m_oStatusIcon);
}

// Shifts the link's states by one, which leaves 0 free for no device: 0 becomes 1 (no connection),
// 1 becomes 2 (partial) and 2 becomes 3 (connected). Any other value shows no device.
void CSidePanel::onDeviceState(int a_iStatus)
{
    int iConnection = 0;
    switch (a_iStatus) {
    case 0:
        iConnection = 1;
        break;
    case 1:
        iConnection = 2;
        break;
    case 2:
        iConnection = 3;
        break;
    default:
        iConnection = 0;
        break;
    }
    setStatusIcon(iConnection, m_iLoggingState);
}

// With the reports 2, 0, 1, 0 the field shows failure, still failure, recording and then plain
// connection: the first 0 is swallowed, and the 1 ends the failure.
void CSidePanel::onLoggingState(int a_Status)
{
    // A failure stays shown until recording is reported again or fails again.
    if (a_Status == 0 && m_iLoggingState == 2)
        return;
    setStatusIcon(m_iConnectionState, a_Status);
}

// The node in the signal does not matter: Alert follows the whole set of pending nodes, read when
// the slot runs. With two nodes pending, clearing one keeps the button enabled.
void CSidePanel::onMessageLog(TUint8 a_uNodeId)
{
    Q_UNUSED(a_uNodeId)
    m_poButtonAlert->setEnabled(!NCommon::NLog::CLogFile::instance()->m_oPendingNodes.isEmpty());
}

void CSidePanel::onLanguageChanged()
{
    m_poButtonStart->setText(tr("Start"));
    m_poButtonBack->setText(tr("Back"));
    m_poButtonTooltip->setText(tr("Tooltip"));
    m_poButtonAlert->setText(tr("Alert"));
    // Sets the access field's text again, which depends on the state and not on the language
    // alone.
    onUpdateAccessCtrl();
    setWhatsThisTexts();
}

// The switch is tested before the level, so with access control off the field reads Disabled at
// any level. With it on, levels up to and including eREAD_ONLY read Locked, and higher ones show
// the level's own name.
void CSidePanel::onUpdateAccessCtrl()
{
    NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
    if (!poAccess->isAccessControlActive()) {
        m_poButtonAccess->setText(tr("Disabled"));
        setPicture(m_poButtonAccess, QStringLiteral(":/png/access_ctrl_disabled"));
    } else if (poAccess->getAccessLevel() <= NAccess::CAccessLevel::eREAD_ONLY) {
        m_poButtonAccess->setText(tr("Locked"));
        setPicture(m_poButtonAccess, QStringLiteral(":/png/access_ctrl_locked"));
    } else {
        m_poButtonAccess->setText(poAccess->getAccessLevelName());
        setPicture(m_poButtonAccess, QStringLiteral(":/png/access_ctrl_unlocked"));
    }
}

// The sheet is composed again because the grey for disabled texts depends on the mode: 200 at
// night, 95 by day.
void CSidePanel::onNightmode()
{
    setStyleSheet(panelStyleSheet());
}

// setChecked() does not emit clicked(), so this cannot start onButtonTooltipClicked() again.
void CSidePanel::uncheckTooltip()
{
    m_poButtonTooltip->setChecked(false);
}

void CSidePanel::onButtonDevicesClicked()
{
    uncheckTooltip();
    emit eventButtonDevicesClicked();
}

void CSidePanel::onButtonMainClicked()
{
    uncheckTooltip();
    emit eventButtonBackClicked();
}

// The button is checkable and flips itself on each click, before this slot runs. The slot
// therefore goes by m_bWhatsThis and sets the check mark outright, so the button's look follows
// the flag and not the flip.
void CSidePanel::onButtonTooltipClicked()
{
    if (m_bWhatsThis) {
        m_bWhatsThis = false;
        QWhatsThis::leaveWhatsThisMode();
        uncheckTooltip();
    } else {
        m_bWhatsThis = true;
        m_poButtonTooltip->setChecked(true);
        QWhatsThis::enterWhatsThisMode();
    }
}

// Alert and Status share one signal; the argument tells the receiver which was pressed, true for
// Alert and false for Status.
void CSidePanel::onButtonWarningClicked()
{
    uncheckTooltip();
    emit eventShowEvents(true);
}

void CSidePanel::onButtonStatusClicked()
{
    uncheckTooltip();
    emit eventShowEvents(false);
}

void CSidePanel::onButtonAccessCtrlClicked()
{
    emit eventButtonAccessCtrlClicked();
    uncheckTooltip();
}

void CSidePanel::onClockTimer()
{
    m_poButtonStatus->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
    // Qt leaves help mode by itself, for example once an item's text was asked for, and this panel
    // gets no signal about it. The timer therefore compares the flag with the real mode, so the
    // button may stay pressed for up to one m_iCLOCK_MS period afterwards.
    if (m_bWhatsThis && !QWhatsThis::inWhatsThisMode()) {
        m_bWhatsThis = false;
        uncheckTooltip();
    }
}

} // namespace NCore
