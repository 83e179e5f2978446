#include "systemconfiguration.h"

#include "common/base/logfile.h"
#include "communication/digitaloutputhandler.h"
#include "config/model/arrangementhandler.h"
#include "config/model/devicecontrol.h"
#include "config/model/quillorindocumentationreader.h"
#include "config/systemconfigpdfprinter.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "platform/filecopy.h"
#include "platform/clock.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "screensaver/screensaver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <memory>

// Built into the program by the resources library.
void quillorinInitTranslations();

// Points at the shared object from the first instance() call until that object is destroyed, and
// is null before and after. An object constructed on its own does not set it.
NConfig::CSystemConfiguration* singlton_SystemConfig = nullptr;

namespace NConfig {

namespace {

// One style rule: selector, day declarations, night declarations (null: as day).
struct TStyleRule
{
    const char* m_pcSelector;
    const char* m_pcDay;
    const char* m_pcNight;
};

// The order counts: Qt gives type selectors equal weight, so a later row wins over an earlier one.
// A QListWidget, for example, is made transparent by the QFrame row and gets its solid ground back
// from the rows below it. Sizes that must reach 48 px are sums: the slider handle is the 12 px
// groove plus 18 px of negative margin on both sides, the check mark 30 px plus twice 9 px of
// margin.
const TStyleRule g_aoStyleRules[] = {
    {"QWidget", "font: 12pt", nullptr},
    {"QPushButton", "min-width:35px; min-height: 35px; padding: 3px", nullptr},
    {"QTreeWidget::item", "margin: 2 px", nullptr},
    // Scroll bars, their arrows and slider handles are touched with a gloved finger: 48 px each way.
    {"QScrollBar:vertical", "border: 2px solid grey; width: 48px; margin: 48px 0 48px 0", nullptr},
    {"QScrollBar:horizontal", "border: 2px solid grey; height: 48px; margin: 0 48px 0 48px", nullptr},
    {"QScrollBar::handle:vertical", "min-height: 48px; background: rgb(120, 120, 120); border-radius: 4px",
     "min-height: 48px; background: rgb(170, 170, 170); border-radius: 4px"},
    {"QScrollBar::handle:horizontal", "min-width: 48px; background: rgb(120, 120, 120); border-radius: 4px",
     "min-width: 48px; background: rgb(170, 170, 170); border-radius: 4px"},
    {"QScrollBar::add-line:vertical", "height: 48px; subcontrol-position: bottom; subcontrol-origin: margin",
     nullptr},
    {"QScrollBar::sub-line:vertical", "height: 48px; subcontrol-position: top; subcontrol-origin: margin",
     nullptr},
    {"QScrollBar::add-line:horizontal", "width: 48px; subcontrol-position: right; subcontrol-origin: margin",
     nullptr},
    {"QScrollBar::sub-line:horizontal", "width: 48px; subcontrol-position: left; subcontrol-origin: margin",
     nullptr},
    {"QScrollBar::add-line, QScrollBar::sub-line", "border: 2px solid grey; background: rgb(200, 200, 200)",
     "border: 2px solid grey; background: rgb(90, 90, 90)"},
    {"QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, QScrollBar::right-arrow",
     "width: 36px; height: 36px", nullptr},
    {"QScrollBar::up-arrow", "image: url(:/png/up.svg)", nullptr},
    {"QScrollBar::down-arrow", "image: url(:/png/down.svg)", nullptr},
    {"QScrollBar::left-arrow", "image: url(:/png/backward.svg)", nullptr},
    {"QScrollBar::right-arrow", "image: url(:/png/forward.svg)", nullptr},
    {"QScrollBar::add-page, QScrollBar::sub-page", "background: none", nullptr},
    {"QSlider::groove:horizontal", "height: 12px; border: 1px solid grey; border-radius: 6px; background: white",
     "height: 12px; border: 1px solid grey; border-radius: 6px; background: rgb(30, 30, 30)"},
    {"QSlider::handle:horizontal",
     "width: 48px; margin: -18px 0; border: 2px solid rgb(40, 40, 40); border-radius: 8px; "
     "background: rgb(190, 190, 190)",
     "width: 48px; margin: -18px 0; border: 2px solid rgb(230, 230, 230); border-radius: 8px; "
     "background: rgb(120, 120, 120)"},
    {"QSlider:horizontal", "min-height: 48px", nullptr},
    // A mark reacts on a finger's width around it (48 x 48 px), not only where it is drawn.
    {"QCheckBox::indicator", "width:30px; height: 30px; margin: 9px", nullptr},
    {"QRadioButton", "border: 2px solid grey; min-height: 28px", nullptr},
    // Without an image the indicator is drawn by the sheet: a ring, filled when chosen, in both modes.
    {"QRadioButton::indicator",
     "width: 26px; height: 26px; margin: 9px; border: 2px solid rgb(40, 40, 40); border-radius: 15px; "
     "background: rgb(255, 255, 255)",
     "width: 26px; height: 26px; margin: 9px; border: 2px solid rgb(230, 230, 230); border-radius: 15px; "
     "background: rgb(30, 30, 30)"},
    {"QRadioButton::indicator:checked",
     "background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 rgb(0, 84, 150), "
     "stop: 0.55 rgb(0, 84, 150), stop: 0.65 rgb(255, 255, 255))",
     "background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 rgb(120, 200, 255), "
     "stop: 0.55 rgb(120, 200, 255), stop: 0.65 rgb(30, 30, 30))"},
    {"QRadioButton::indicator:disabled", "border-color: rgb(130, 130, 130)", "border-color: rgb(140, 140, 140)"},
    {"QComboBox", "padding: 1px 18px 1px 3px; min-width: 6em", nullptr},
    {"QComboBox QAbstractItemView", "margin: 1px; border: 3px solid gray; border-radius: 5; padding: 5px", nullptr},
    {"QCheckBox::indicator:unchecked", "image: url(:/png/disabled.svg)", nullptr},
    {"QWidget",
     "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgb(218, 219, 220), stop:1 "
     "rgb(157, 157, 159))",
     "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgb(116, 116, 118), stop:1 "
     "rgb(59, 57, 60))"},
    {"QPushButton, QToolButton",
     "background-color: qlineargradient(spread:pad, x1:0.5, y1:0, x2:0.5, y2:1, stop:0 rgb(218, 219, 220), "
     "stop:0.075 rgb(157, 157, 159), stop:0.8 rgb(218, 219, 220)); border: 1px solid rgb(150, 150, 150); "
     "border-radius: 3px",
     "background-color: qlineargradient(spread:pad, x1:0.5, y1:0, x2:0.5, y2:1, stop:0 rgb(116, 116, 118), "
     "stop:0.075 rgb(59, 57, 60), stop:0.8 rgb(116, 116, 118)); border: 1px solid rgb(180, 180, 180); "
     "border-radius: 3px"},
    {"QLabel, QListWidget, QLineEdit, QGroupBox, QLCDNumber, QComboBox, QPushButton, QToolButton, QDialog, "
     "QCheckBox, QTreeView, QAbstractItemView, QRadioButton",
     "color: rgb(0, 0, 0)", "color: rgb(255, 255, 255)"},
    // Greyed, yet readable on every ground a disabled control stands on (page and button gradients, the greyed
    // field ground, the LCD ground): at least 2:1 for text, 3:1 for digits.
    {"QLineEdit:disabled, QLabel:disabled, QLCDNumber::disabled, QComboBox::disabled, QPushButton:disabled, "
     "QToolButton:disabled, QListWidget:disabled",
     "color: rgb(100, 100, 100)", "color: rgb(175, 175, 175)"},
    {"QToolButton:checked, QPushButton:checked", "border: 3px solid rgba(63, 255, 255, 255)", nullptr},
    {"QToolButton:pressed, QPushButton:pressed", "background-color: rgba(128, 128, 128, 255)", nullptr},
    {"QFrame, QRadioButton, QCheckBox", "background-color: rgba(0, 0, 0, 0)", nullptr},
    {"QGroupBox", "border: 1px solid rgb(150, 150, 150); border-radius: 7px",
     "border: 1px solid rgb(180, 180, 180); border-radius: 7px"},
    {"QLabel", "background-color: rgba(0, 0, 0, 0)", nullptr},
    {"QTextEdit", "background-color: rgb(255, 255, 255)", nullptr},
    {"QAbstractItemView, QScrollArea", "background-color: rgb(218, 219, 220)",
     "background-color: rgba(80, 80, 80, 255)"},
    {"QLineEdit, QListWidget, QLCDNumber, QComboBox, QTreeView", "background-color: rgba(255, 255, 255, 255)",
     "background-color: rgba(50, 50, 50, 255)"},
    {"QTreeView", "alternate-background-color: rgb(235, 235, 235)", "alternate-background-color: rgb(70, 70, 70)"},
    {"QLineEdit:disabled, QListWidget:disabled", "background-color: rgb(155, 155, 155)",
     "background-color: rgb(100, 100, 100)"},
    {"QCheckBox::indicator:checked", "image: url(:/png/enabled.svg)", "image: url(:/png/enabled_night.svg)"},
};

// Writes the rules out in table order, which the cascade depends on.
QString buildStyleSheet(bool a_bNight)
{
    QString oSheet;
    for (const TStyleRule& roRule : g_aoStyleRules) {
        // Night text is taken only where a rule has one, so a rule that looks alike in both modes
        // is written once.
        const char* pcDeclarations = (a_bNight && roRule.m_pcNight) ? roRule.m_pcNight : roRule.m_pcDay;
        // Both texts go in with a single arg() call, so a percent sequence inside a declaration
        // could not be mistaken for a place marker.
        oSheet += QStringLiteral("%1 { %2; }\n").arg(QLatin1String(roRule.m_pcSelector), QLatin1String(pcDeclarations));
    }
    return oSheet;
}

// The wide parameter takes signed and unsigned ids without wrapping. Callers check here before
// they narrow to TUint8, where 257 would otherwise turn into the valid looking id 1.
bool validNodeId(qint64 a_iNodeId)
{
    return a_iNodeId >= 1 && a_iNodeId <= 127;
}

// Stands in for the devices until main installs their side: the values are only kept.
class CNoDeviceControl : public IDeviceControl
{
public:
    void setLogging(TUint8, int) override {}
    void setLoggingState(TUint8, int) override {}
    // Answers like a claim that succeeded, so start-up without devices runs on.
    bool registerCOB(TUint16) override { return true; }
    void unregisterCOB(TUint16) override {}
    int setNodeId(TUint8) override { return 0; }
    int setBaudrate(int) override { return 0; }
    // The same index that Init puts in place of a stored 0.
    int getBaudrate() override { return 3; }
};

// Gives callers a reference they can use without a null check. The object holds no state, so one
// instance serves every caller.
IDeviceControl& noDevices()
{
    static CNoDeviceControl s_oControl;
    return s_oControl;
}

} // namespace

// Start-up, revertChanges and save() all use this one path, so what is saved is what the next
// reading finds.
const QString CSystemConfiguration::m_oCONFIGURATION_FILE_NAME =
    QStringLiteral("/usr/local/share/quillorin/Configuration.xml");
const QString CSystemConfiguration::m_oDOCUMENTATION_FILE_NAME =
    QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml");

const QPalette& CSystemConfiguration::dayPalette()
{
    // Only the button colour is given; Qt derives the other colours of the palette from it. Built
    // at the first call and kept, so the returned reference stays valid.
    static const QPalette s_oPalette(QColor(225, 225, 225));
    return s_oPalette;
}

const QPalette& CSystemConfiguration::nightPalette()
{
    // Same derivation as for the day, from a darker button colour.
    static const QPalette s_oPalette(QColor(95, 95, 95));
    return s_oPalette;
}

const QString& CSystemConfiguration::dayStyleSheet()
{
    // The sheet is put together once, at the first request; switching between day and night
    // afterwards only picks a finished string.
    static const QString s_oSheet = buildStyleSheet(false);
    return s_oSheet;
}

const QString& CSystemConfiguration::nightStyleSheet()
{
    static const QString s_oSheet = buildStyleSheet(true);
    return s_oSheet;
}

CSystemConfiguration* CSystemConfiguration::instance()
{
    static CSystemConfiguration s_oInstance;
    // The comma expression publishes the object when this static is initialised, that is once, at
    // the first call. The bool exists only to carry that side effect.
    [[maybe_unused]] static const bool s_bPublished = (singlton_SystemConfig = &s_oInstance, true);
    return &s_oInstance;
}

// Null for either service means the program's shared one; passing others lets the object run on
// separate event sources.
CSystemConfiguration::CSystemConfiguration(NCore::CSignalHandler* a_poSignalHandler,
                                           NCore::CINotiffy* a_poMediaWatcher)
    : QObject(nullptr), m_poLogStartTimer(new QTimer(this))
{
    // A card that is there counts, even when it takes nothing now (full, failing): the recordings stay wanted,
    // and each device's start is refused with its reason in the event log and tried again until it can write.
    // Made before main: a literal, not the logger's static name.
    m_bSdCardMounted = QFileInfo(NPlatform::path(QStringLiteral("/media/mmcblk1p1"))).isDir();
    m_oVersion = QStringLiteral("%1").arg(QStringLiteral("2.2.0"));
    m_bDemoMode = false;

    NCore::CSignalHandler* poSignals = a_poSignalHandler ? a_poSignalHandler : NCore::CSignalHandler::instance();
    NCore::CINotiffy* poWatcher = a_poMediaWatcher ? a_poMediaWatcher : NCore::CINotiffy::instance();
    connect(poSignals, &NCore::CSignalHandler::evSignalHangup, this, &CSystemConfiguration::onSignalHangup);
    // Queued, so the card event is handled from the event loop and not inside the watcher's own
    // call.
    connect(poWatcher, &NCore::CINotiffy::evDirSDCard, this, &CSystemConfiguration::onEventSDCard,
            Qt::QueuedConnection);
    connect(m_poLogStartTimer, &QTimer::timeout, this, &CSystemConfiguration::onLogStartDelay);
    // This is only the starting value; setLogStartDelay can replace it.
    m_poLogStartTimer->setInterval(m_iLOG_START_DELAY_MS);
    // One insertion leads to one start; the timer must not fire again by itself.
    m_poLogStartTimer->setSingleShot(true);
}

CSystemConfiguration::~CSystemConfiguration()
{
    // Only the published object clears the pointer; the end of a separately made one must leave
    // the shared object reachable.
    if (singlton_SystemConfig == this)
        singlton_SystemConfig = nullptr;
}

// May be called before the screen saver exists: the values are then only kept, and
// createScreenSaver applies them later.
void CSystemConfiguration::setScreensaver(int a_iMode, int a_iMinutes)
{
    m_eScreensaverMode = a_iMode;
    m_uScreensaverTimeOut = static_cast<TUint>(a_iMinutes);
    if (!m_poScreenSaver)
        return;
    m_poScreenSaver->setDelay(a_iMinutes);
    // The screen saver knows modes 1 to 3, anything else goes to it as 0. The record keeps the
    // value as given, so a 7 stays 7 in the settings while the screen saver gets 0.
    m_poScreenSaver->setMode((a_iMode >= 1 && a_iMode <= 3) ? a_iMode : 0);
}

const QPalette& CSystemConfiguration::getPalette() const
{
    return m_bNightMode ? nightPalette() : dayPalette();
}

const QString& CSystemConfiguration::getStyleSheet() const
{
    return m_bNightMode ? nightStyleSheet() : dayStyleSheet();
}

// The output is switched before the file is written, so a failed save is reported but does not
// hold back the switching.
void CSystemConfiguration::setGPO(bool a_bOn)
{
    m_bGPO = a_bOn;
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance()->setEnabled(a_bOn);
    store();
}

// Returns 0 when nothing speaks against the id, 3 when it is outside 1 to 127 and 7 when a listed
// CANopen device uses it. It changes nothing, so setNodeIdLater can ask before it writes anything.
int CSystemConfiguration::nodeIdRefusal(int a_iNodeId) const
{
    if (!validNodeId(a_iNodeId)) {
        qWarning() << "CSystemConfiguration::setNodeId() invalid node ID" << a_iNodeId;
        return 3;
    }
    // The registry holds the devices' COB-IDs, not their node ids: an attached node is looked up here.
    for (const CDeviceInfo& roDevice : qAsConst(m_oAttachedDevices))
        if (roDevice.isCANopenDevice() && roDevice.m_u16NodeId == a_iNodeId)
            return 7;
    // This covers the list only; registerCOB in setNodeId can still turn the id down.
    return 0;
}

int CSystemConfiguration::setNodeId(int a_iNodeId)
{
    // For a direct change the record still holds the id in force.
    return setNodeId(a_iNodeId, m_uNodeId);
}

// The id in force is a parameter because setNodeIdLater has already written the new one into
// m_uNodeId. In a change from 5 to 10 the record says 10 by now, and releasing that would leave 5
// registered.
int CSystemConfiguration::setNodeId(int a_iNodeId, TUint a_uCurrent)
{
    if (const int iRefusal = nodeIdRefusal(a_iNodeId))
        return iRefusal;
    if (m_poDeviceControl) {
        const TUint16 u16Current = static_cast<TUint16>(a_uCurrent);
        // From here on the panel has no entry of its own, so each failing way out below has to
        // claim the old id again.
        m_poDeviceControl->unregisterCOB(u16Current);
        if (!m_poDeviceControl->registerCOB(static_cast<TUint16>(a_iNodeId))) {
            // The panel keeps its id, so it stays reserved for it.
            m_poDeviceControl->registerCOB(u16Current);
            // m_uNodeId has not been touched on this path. A caller that wrote the new id in
            // advance takes it back itself, as changeSetting does.
            return 7;
        }
    }
    m_uNodeId = static_cast<TUint>(a_iNodeId);
    const int iResult = m_poDeviceControl ? m_poDeviceControl->setNodeId(static_cast<TUint8>(a_iNodeId)) : 0;
    // Undoes all three steps. If a change from 5 to 10 fails at the interface, 10 is released, 5
    // is registered again and the record returns to 5, while the caller gets the interface's code.
    if (iResult != 0 && m_poDeviceControl) {
        // The interface went back to the id it had; so does the panel's entry.
        m_poDeviceControl->unregisterCOB(static_cast<TUint16>(a_iNodeId));
        m_poDeviceControl->registerCOB(static_cast<TUint16>(a_uCurrent));
        m_uNodeId = a_uCurrent;
    }
    return iResult;
}

// The device side has the last word: when its index differs, the record follows it. The file is
// not written here. Without a device side the kept index is the answer.
int CSystemConfiguration::getBaudRate()
{
    if (m_poDeviceControl) {
        const int iIndex = m_poDeviceControl->getBaudrate();
        if (iIndex != m_eBaudRate)
            m_eBaudRate = iIndex;
    }
    return m_eBaudRate;
}

int CSystemConfiguration::setBaudRate(int a_iIndex)
{
    // The record takes the index before the answer is known and keeps it whatever the result.
    // setBaudRateLater is the way that restores the old index on refusal.
    m_eBaudRate = a_iIndex;
    return m_poDeviceControl ? m_poDeviceControl->setBaudrate(a_iIndex) : 0;
}

// Takes a mount state and applies it through a queue, so that applySdCardMount never runs inside
// itself. The order in which the events came is kept.
void CSystemConfiguration::setSdCardMounted(bool a_bMounted)
{
    // A removal is the latest word on the card: a start that waited for an earlier insertion does not follow it.
    if (!a_bMounted)
        m_poLogStartTimer->stop();
    // Every event is taken, in its order: one that comes while the listeners of another still run (an event loop
    // of their own) waits for them.
    m_oCardEvents.append(a_bMounted);
    // A nested call leaves its event in the queue and returns; the loop of the outer call picks it
    // up. If a listener to an insertion lets a removal in, the removal is applied right after the
    // insertion is finished.
    if (m_bCardEventRunning)
        return;
    m_bCardEventRunning = true;
    // The queue is looked at again after each event because listeners may have added to it.
    while (!m_oCardEvents.isEmpty())
        applySdCardMount(m_oCardEvents.takeFirst());
    m_bCardEventRunning = false;
}

// Applies one event: switches the recordings of devices marked for logging, sets the panel's
// logging state and tells the listeners. m_bLogging is left alone, so a card put back resumes the
// same recordings.
void CSystemConfiguration::applySdCardMount(bool a_bMounted)
{
    // Compared before the state is overwritten. A repeated event still reaches the listeners below
    // but does not switch the recordings a second time.
    const bool bChanged = a_bMounted != m_bSdCardMounted;
    m_bSdCardMounted = a_bMounted;
    bool bAnyRecording = false;
    if (bChanged) {
        for (const CDeviceInfo& roDevice : m_oAttachedDevices) {
            if (!roDevice.m_bLogging)
                continue;
            // Set before the id is checked, so a device with an unusable id still counts for the
            // panel's logging state and for the notice.
            bAnyRecording = true;
            if (!validNodeId(roDevice.m_u16NodeId)) {
                qWarning() << "CSystemConfiguration::setSdCardMounted() invalid node ID" << roDevice.m_u16NodeId;
                continue;
            }
            if (m_poDeviceControl)
                m_poDeviceControl->setLogging(static_cast<TUint8>(roDevice.m_u16NodeId),
                                              a_bMounted ? eRecording_Record : eRecording_Off);
        }
        // The state belongs to the panel's own node: a removal sets it to failed, a later
        // insertion sets it back to off. It stays untouched when no listed device was to record.
        if (bAnyRecording && m_poDeviceControl)
            m_poDeviceControl->setLoggingState(static_cast<TUint8>(m_uNodeId),
                                               a_bMounted ? eLogging_Off : eLogging_Failed);
    }
    // Sent for repeated events as well, after the state and the recordings are up to date, so a
    // listener that asks gets the new state.
    emit evSdCardMount(a_bMounted);
    // The notice is a box with its own event loop: shown after the event, so the card events that come while it
    // is open are taken as they come.
    if (bChanged && bAnyRecording && !a_bMounted && m_bPopUps)
        QMetaObject::invokeMethod(
            this,
            [this, oText = tr("Data logging stopped due to medium removal.")]() {
                // The text was translated when the event was handled; a change of language before
                // the queue gets here does not alter it.
                emit evMessage(eMessage_Notification, oText, m_iREMOVAL_NOTIFICATION_MS);
            },
            Qt::QueuedConnection);
}

bool CSystemConfiguration::saveCounterConfig(const NCounter::THourCounterConfig& a_roConfig)
{
    qDebug() << "CSystemConfiguration::saveCounterConfig() ";
    // Only the switch and the counter list are taken over; whatever else m_oHourCounter holds
    // stays as it is.
    m_oHourCounter.m_bEnable = a_roConfig.m_bEnable;
    m_oHourCounter.m_oCounters = a_roConfig.m_oCounters;
    return store();
}

int CSystemConfiguration::getType(const QString& a_oName)
{
    return CDeviceInfo::getType(a_oName);
}

// Writes without telling the user. store() is the variant with a message; Init uses this one and
// puts a failure into the log instead.
bool CSystemConfiguration::save()
{
    return writeXml(m_oCONFIGURATION_FILE_NAME);
}

// The change stays in the record when writing fails, so a later successful store() still brings it
// into the file.
bool CSystemConfiguration::store()
{
    if (save())
        return true;
    emit evMessage(eMessage_FileError, tr("The configuration could not be saved."), 0);
    return false;
}

// Returns to what was last saved; changes that were made without a store() are lost.
void CSystemConfiguration::revertChanges()
{
    readXml(m_oCONFIGURATION_FILE_NAME);
    // The translator keeps its own state apart from the record, so the language just read has to
    // be loaded explicitly.
    setLanguageCode(m_u16CountryCode);
}

void CSystemConfiguration::createScreenSaver(QWidget* a_poParent)
{
    m_poScreenSaver = new NScreenSaver::CScreenSaver(a_poParent);
    if (m_poAccessService)
        m_poAccessService->logOutOnActivation(m_poScreenSaver);
    // Hands over the values kept while there was no screen saver. It has to follow the creation,
    // since setScreensaver returns early without one.
    setScreensaver(m_eScreensaverMode, static_cast<int>(m_uScreensaverTimeOut));
}

void CSystemConfiguration::setDisplayCalibration(bool a_bOn)
{
    emit evDisplayCalibration(a_bOn);
}

// Builds the report as a PDF in a scratch folder, reads it back into memory and writes those bytes
// to the target. The two optional pointers carry data gathered beforehand; null means it was not
// gathered.
bool CSystemConfiguration::printPdf(const QString& a_oPath, bool a_bService, const QString* a_poIpInfo,
                                    const TReportReadings* a_poReadings)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The document is printed where a failure cannot leave half a file on the stick, then copied there with a
    // checked write: the printer cannot tell a full or vanished medium from a good one.
    QByteArray oPdf;
    {
        // The temporary folder lies below the platform root like other panel paths, and may not
        // exist there yet.
        const QString oTmp = NPlatform::path(QStringLiteral("/tmp"));
        QDir().mkpath(oTmp);
        const NPlatform::CScratchFolder oScratch(oTmp + QStringLiteral("/report-XXXXXX"));
        const QString oScratchFile = oScratch.filePath(QStringLiteral("report.pdf"));
        // The service report is in English whatever the panel's language. The other one uses the
        // default locale, which setLanguageCode sets.
        CSystemConfigPdfPrinter oPrinter(a_bService ? QLocale(QLocale::English, QLocale::AnyCountry) : QLocale());
        if (a_poIpInfo)
            oPrinter.setIpInfo(*a_poIpInfo);
        if (a_poReadings)
            oPrinter.setReadings(*a_poReadings);
        if (a_bService)
            oPrinter.createService(*this, m_iSERVICE_REPORT_EVENTS);
        else
            oPrinter.createConfiguration(*this);
        // Built with tr() in the panel's language for both kinds of report, so the document name
        // can be translated while the service text is English.
        const QString oName = CArrangementHandler::instance().getProductName() + QLatin1Char(' ')
                              + (a_bService ? tr("Service") : tr("Configuration"));
        // The printer's own output in a private folder, still read as a stored file (a report is a few MiB).
        if (oScratch.isValid() && oPrinter.print(NPlatform::CPaths::unmap(oScratchFile), oName)
            && NPlatform::CStoredFile::read(oScratchFile, oPdf, 256 * 1024 * 1024) != NPlatform::CStoredFile::Ok)
            oPdf.clear();
    }
    // A failed print or a failed reading leaves the buffer empty, so the header check fails and
    // the target is not touched. Only after that check does the checked write begin.
    const bool bWritten = oPdf.startsWith("%PDF-") && NPlatform::CDurableFile::write(NPlatform::path(a_oPath), oPdf);
    // Override cursors stack in Qt, so the one set at the top needs exactly one restore; a return
    // added in between would leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    if (!bWritten)
        qWarning() << "NConfig::CSystemConfiguration::printPdf" << "not written" << a_oPath;
    return bWritten;
}

QString CSystemConfiguration::getDocumentationPath(int a_iType) const
{
    // The documentation file is opened for each request, and the entry is looked up by the device
    // name that belongs to the type.
    const CQuillorinDocumentationReader oReader(m_oDOCUMENTATION_FILE_NAME);
    return oReader.getPath(CDeviceInfo::getDeviceName(a_iType));
}

void CSystemConfiguration::installTranslator()
{
    // One translator object is installed for the whole run. setLanguageCode only exchanges what it
    // has loaded, so it does not need to install it again.
    QCoreApplication::installTranslator(&m_oTranslator);
}

// The order of the scans is a ranking: a later find replaces an earlier one with the same country
// code. A translation on the stick wins over the one on the card, that over the installed one, and
// that over the built-in one.
void CSystemConfiguration::loadLanguages()
{
    // Has to come first: the resource paths of the first scan cannot be found before the resources
    // are registered.
    quillorinInitTranslations();
    // Starts empty, so a language whose file has gone does not survive a second loading.
    m_oLanguages.clear();
    scanTranslations(QStringLiteral(":/lang/translation_%1"));
    scanTranslations(QStringLiteral("/usr/local/share/quillorin") + QStringLiteral("/quillorin_%1.qm"));
    scanTranslations(QStringLiteral("/media/mmcblk1p1/lang/quillorin_%1.qm"));
    scanTranslations(QStringLiteral("/media/sda1/lang/quillorin_%1.qm"));
}

// Tries the pattern with each language of the fixed table and enters those whose file exists. The
// file is not opened here; a broken one shows only when setLanguageCode loads it.
void CSystemConfiguration::scanTranslations(const QString& a_oPattern)
{
    for (const TLanguage& roRow : m_languages) {
        // A row with country code 0 ends the table.
        if (roRow.m_u16CountryCode == 0)
            break;
        const QString oPath = a_oPattern.arg(QLatin1String(roRow.m_acTranslationCode));
        // Resource paths stay as they are; panel paths live below the platform root.
        const QString oRealPath = oPath.startsWith(QLatin1Char(':')) ? oPath : NPlatform::path(oPath);
        if (!QFile::exists(oRealPath))
            continue;
        TLanguage oLanguage = roRow;
        oLanguage.m_oTranslationFile = oRealPath;
        // Keyed by country code, so the newer path takes the place of the older one; this is what
        // gives the scan order its meaning.
        m_oLanguages.insert(roRow.m_u16CountryCode, oLanguage);
    }
}

// False means the code is not among the found languages, and then nothing has changed. A
// translation that fails to load still gives true: the code and the locale are switched and the
// texts appear untranslated.
bool CSystemConfiguration::setLanguageCode(TUint16 a_u16Code)
{
    const auto oIt = m_oLanguages.constFind(a_u16Code);
    if (oIt == m_oLanguages.constEnd()) {
        qWarning() << "CSystemConfiguration::setLanguageCode() not Supported:" << a_u16Code;
        return false;
    }
    m_u16CountryCode = a_u16Code;
    // A translation on the card or a stick is a stored file: a FIFO there must not hold the panel. The translator
    // reads from the bytes it is given; it lets go of the previous ones in load(), so they are kept until then.
    QByteArray oData;
    // QByteArray shares its buffer, so this costs no copy of the bytes. It keeps the old buffer
    // alive after m_oTranslationData is replaced and until the function ends, past the load()
    // below.
    const QByteArray oPrevious = m_oTranslationData;
    if (NPlatform::CStoredFile::readBuiltInOrStored(oIt->m_oTranslationFile, oData, 16 * 1024 * 1024)
        == NPlatform::CStoredFile::Ok)
        m_oTranslationData = oData;
    else
        m_oTranslationData.clear(); // a failed load leaves no translation, as Qt's own load of a file does
    if (!m_oTranslator.load(reinterpret_cast<const uchar*>(m_oTranslationData.constData()), m_oTranslationData.size()))
        qCritical() << "CSystemConfiguration::setLanguageCode()  Load Translation failed: " << oIt->m_oTranslationFile;
    // Set before the signal, so listeners that format numbers or dates while they redraw already
    // use the new locale.
    QLocale::setDefault(oIt->m_oLocale);
    emit evLanguageChanged();
    return true;
}

QList<TLanguage> CSystemConfiguration::getLanguages() const
{
    return m_oLanguages.values();
}

// Empty when the current code was not among the found languages.
QString CSystemConfiguration::getHelpLanguage() const
{
    const auto oIt = m_oLanguages.constFind(m_u16CountryCode);
    if (oIt == m_oLanguages.constEnd())
        return QString();
    return QString::fromLatin1(oIt->m_acHelpCode);
}

// Qt restarts a running timer when its interval changes, so a start that is already waiting then
// waits the full new delay.
void CSystemConfiguration::setLogStartDelay(int a_iMs)
{
    m_poLogStartTimer->setInterval(a_iMs);
}

int CSystemConfiguration::getLogStartDelay() const
{
    return m_poLogStartTimer->interval();
}

bool CSystemConfiguration::isLogStartPending() const
{
    return m_poLogStartTimer->isActive();
}

// Drops a recording start that is still waiting. The mount state and running recordings stay as
// they are.
void CSystemConfiguration::end()
{
    m_poLogStartTimer->stop();
}

// An insertion waits for the delay, a removal counts at once. A card put in and pulled again
// within the delay is never reported as mounted, because the removal stops the timer.
void CSystemConfiguration::onEventSDCard(bool a_bMount)
{
    if (!a_bMount) {
        setSdCardMounted(false);
        return;
    }
    // A second insertion within the delay does not extend it.
    if (!m_poLogStartTimer->isActive())
        m_poLogStartTimer->start();
}

void CSystemConfiguration::onLogStartDelay()
{
    setSdCardMounted(true);
}

// A hangup is treated like a removal of the card: a waiting start is dropped and running
// recordings are switched off.
void CSystemConfiguration::onSignalHangup()
{
    setSdCardMounted(false);
}

// Written at once, because Init applies the value from the file at the next start.
void CSystemConfiguration::onAccessControl(bool a_bActive)
{
    m_bAccessControl = a_bActive;
    store();
}

// Reads languages and settings without touching a device, so it can run ahead of Init. What Init
// has to know about the reading is left in m_bReadWhole and m_bNodeIdRepaired.
void CSystemConfiguration::readConfiguration()
{
    m_bConfigurationRead = true;
    installTranslator();
    loadLanguages();
    // The languages are loaded by now; the language code that comes from this file is looked up
    // among them below.
    m_bReadWhole = readXml(m_oCONFIGURATION_FILE_NAME);
    // An unusable id is replaced by the default at once, so Init can narrow it to TUint8. The flag
    // makes Init write the corrected file.
    m_bNodeIdRepaired = !validNodeId(m_uNodeId);
    if (m_bNodeIdRepaired)
        m_uNodeId = m_uDefaultNodeId;
    // The panel's language before its first entry: the logbooks keep every entry as it was written.
    setLanguageCode(m_u16CountryCode);
}

// The order matters throughout: settings, log, bus, outputs and counters, access control, the
// panel's own id, then the devices one by one. Repairs on the way are collected in bRepaired and
// written once at the end.
void CSystemConfiguration::Init()
{
    qInfo() << "void NConfig::CSystemConfiguration::Init()";
    if (!m_bConfigurationRead)
        readConfiguration();
    // Taken as found by readConfiguration, whether that ran beforehand or just now.
    const bool bRead = m_bReadWhole;
    bool bRepaired = m_bNodeIdRepaired;
    const TUint16 u16Node = static_cast<TUint16>(m_uNodeId);
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    poLog->Log(tr("Started %1").arg(m_oVersion), eDeviceType_HMI, u16Node);
    // A damaged file was kept as ".bad" by the reading; what it held before the fault is in force.
    if (!bRead || lastReadDamaged())
        poLog->Log(tr("Something wrong with configuration file."), eDeviceType_HMI, u16Node);

    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    // Access control and the language hold even when the bus cannot start, so the panel stays protected.
    const auto applyAccess = [this] {
        if (m_poAccessService)
            m_poAccessService->setAccessControl(m_bAccessControl);
    };

    const int iError = roDevices.initStack(static_cast<TUint8>(u16Node));
    // Without the bus only the CANopen devices stay out: outputs, counters and the NOx task do not need it.
    const bool bCanOpen = iError == 0;
    if (!bCanOpen) {
        qWarning() << "Init" << "InitStack CANopenError=" << iError;
        poLog->Log(tr("Something wrong with CANopen. Error=%1").arg(iError), eDeviceType_HMI, u16Node);
    } else if (m_eBaudRate == 0) {
        // A stored 0 is replaced by index 3, and the file is written again at the end.
        m_eBaudRate = 3;
        bRepaired = true;
    } else if (m_eBaudRate != 3) {
        // Called only for an index other than 3; with 3 the bus stays as initStack left it.
        roDevices.setBaudrate(m_eBaudRate);
    }

    roDevices.initOutputs(m_bGPO);
    roDevices.initCounters(m_oHourCounter);

    // A damaged or repaired file may come from a reset panel or have lost its access setting: the panel stays
    // protected when the damaged text or the PINs say it was. Applied before the devices, whose start (the NOx
    // task among them) asks for it.
    const bool bDamaged = lastReadDamaged();
    // True only when access control is off, the file was damaged or repaired, and there is a sign
    // that protection was wanted: the damaged text says so, or PINs other than the standard ones
    // exist. An intact file with access control off is taken at its word.
    const auto keepsProtection = [this, bDamaged](bool a_bRepaired) {
        return !m_bAccessControl && (bDamaged || a_bRepaired)
               && ((bDamaged && lastReadSaysProtected())
                   || (m_poAccessService && m_poAccessService->hasCustomPins()));
    };
    if (keepsProtection(bRepaired))
        m_bAccessControl = true;
    // Applied whether or not the bus started.
    applyAccess();

    // The panel's own id is entered before any device's, and only when the bus runs.
    if (bCanOpen)
        roDevices.registerCOB(u16Node);
    // By reference and not const: addInternalDevice may correct an entry, and the correction has
    // to reach the list that is saved.
    for (CDeviceInfo& roDevice : m_oAttachedDevices) {
        if (roDevice.m_eBus == eBus_CANopen && !bCanOpen)
            continue;
        // Recording needs both the card and the device's own mark; if either is missing, the
        // device starts without recording.
        const int iMode = (m_bSdCardMounted && roDevice.m_bLogging) ? eRecording_Record : eRecording_DoNotRecord;
        bool bAdded = false;
        if (roDevice.m_eBus == eBus_Internal) {
            // Kept for comparison, since the call below may change type or node id in place.
            const CDeviceInfo oBefore = roDevice;
            const EAddResult eResult = roDevices.addInternalDevice(roDevice);
            if (roDevice.m_eType != oBefore.m_eType || roDevice.m_u16NodeId != oBefore.m_u16NodeId) {
                qWarning() << "Init" << "   Changed !!!";
                // A corrected entry differs from the file, so the file has to be written again.
                bRepaired = true;
            }
            if (roDevice.m_eType == eDeviceType_NOx)
                roDevices.initNOx();
            bAdded = eResult == eAdded;
        } else if (roDevice.m_eBus == eBus_CANopen) {
            bAdded = roDevices.addCANopenDevice(roDevice, iMode) == eAdded;
        }
        // Also reached by an entry whose bus is neither internal nor CANopen. It is logged but
        // stays in the list, so the user's setting is not lost.
        if (!bAdded) {
            qWarning() << "Could not add " << roDevice.getName();
            poLog->Log(tr("Could not add '%1'. Check configuration!").arg(roDevice.getClassName()), eDeviceType_HMI,
                       u16Node);
        } else if (validNodeId(roDevice.m_u16NodeId)) {
            // Scale and options go only to a device that was taken and has an id in the valid
            // range.
            roDevices.setFahrenheit(roDevice.m_u16NodeId, m_eTemperatureScale == 1);
            roDevices.setOptions(roDevice.m_u16NodeId, roDevice.m_oOptions);
        }
        NPlatform::pauseMicroseconds(200);
    }

    // Asked a second time because the loop may have made the first repair. With an intact file and
    // access control off, the first check says no; if a device entry was then corrected and custom
    // PINs exist, this one says yes.
    if (keepsProtection(bRepaired)) {
        m_bAccessControl = true;
        applyAccess();
    }
    // Uses save() so that a failure goes into the log and not into a message.
    if (bRepaired && !save())
        poLog->Log(tr("The configuration could not be saved."), eDeviceType_HMI, u16Node);
    qInfo().noquote() << QStringLiteral("Config End\n") + QString(46, QLatin1Char('-')) + QLatin1Char('\n');
}

// Turns the manager's code into the second half of the message in addDevice. A code without a text
// of its own is shown by its number.
QString CSystemConfiguration::addFailureReason(EAddResult a_eCode, const CDeviceInfo& a_roDevice) const
{
    switch (a_eCode) {
    case eInvalidClass:
        return tr("Invalid Class '%1:%2'").arg(a_roDevice.getClass()).arg(a_roDevice.getClassName());
    case eInvalidType:
        return tr("Invalid Type '%1'").arg(int(a_roDevice.m_eType));
    case eInvalidNodeId:
        return tr("Invalid node ID '%1'").arg(a_roDevice.m_u16NodeId);
    case eNoMoreObdUnits:
        return tr("The maximal amount of ODB units is reached.");
    case eNoObdIndex:
        return tr("ODB indexes are already used.");
    case eUnknownType:
        return tr("Unknowen Type '%1'").arg(int(a_roDevice.m_eType));
    case eRegisterFailed:
        return tr("Registration failed.");
    case eCreationFailed:
        return tr("Creation failed.");
    case eWrongBus:
        return tr("Bus Type '%1' is invalid.").arg(a_roDevice.m_eBus);
    case eUnknownBus:
        return tr("Unknowen Bus.");
    default:
        return tr("Unknowen Error Nr.:%1.").arg(int(a_eCode));
    }
}

// Adds the device now and lists it only after the manager took it. The parameter is a copy,
// because addInternalDevice may correct it; the corrected copy is what is listed and saved.
bool CSystemConfiguration::addDevice(CDeviceInfo a_oDevice)
{
    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    // Stays in force for a bus that neither branch handles, so that case ends in the same failure
    // message.
    EAddResult eCode = eUnknownBus;
    if (a_oDevice.m_eBus == eBus_Internal) {
        eCode = roDevices.addInternalDevice(a_oDevice);
    } else if (a_oDevice.m_eBus == eBus_CANopen) {
        eCode = roDevices.addCANopenDevice(a_oDevice, 1);
    } else {
        qCritical() << "CSystemConfiguration::addDevice()" << "   add Other" << a_oDevice.m_eBus;
    }
    if (eCode != eAdded) {
        // The node id is named only for a CANopen unit.
        const QString oHead = a_oDevice.m_eBus == eBus_CANopen
                                  ? tr("The %1 unit with node ID %2 could not be added.<br/><br/>")
                                        .arg(a_oDevice.getName())
                                        .arg(a_oDevice.m_u16NodeId)
                                  : tr("The %1 unit could not be added.<br/><br/>").arg(a_oDevice.getName());
        emit evMessage(eMessage_Warning, oHead + addFailureReason(eCode, a_oDevice), 0);
        return false;
    }
    list(a_oDevice);
    store();

    // A new device can disturb the mapping of one that was there before, so every listed CANopen
    // device with a valid id is asked and not just the new one. These are warnings: the device
    // stays added and the result is still true.
    if (a_oDevice.m_eBus == eBus_CANopen) {
        for (const CDeviceInfo& roDevice : m_oAttachedDevices) {
            if (roDevice.m_eBus != eBus_CANopen)
                continue;
            if (validNodeId(roDevice.m_u16NodeId) && !roDevices.isPdoMappingOk(roDevice.m_u16NodeId))
                emit evMessage(
                    eMessage_Warning,
                    tr("A problem occurred during local PDO mapping of the device with Node ID %1. Maybe it's been "
                       "to close to another configured ID. Accurate behavior cannot be guaranteed.")
                        .arg(roDevice.m_u16NodeId),
                    0);
        }
    }
    return true;
}

// Prepending puts the newest first: A and then B, with the ignition controller Z present, give B,
// A, Z.
void CSystemConfiguration::list(const CDeviceInfo& a_roDevice)
{
    // The ignition controller closes the list; every other device goes in front of it.
    if (a_roDevice.getClass() == eDeviceClass_IgnitionController)
        m_oAttachedDevices.append(a_roDevice);
    else
        m_oAttachedDevices.prepend(a_roDevice);
}

// Enters a device in the settings without asking the manager to run it. False means either that an
// equal entry exists or that the file could not be written; in the second case the entry is still
// in the record.
bool CSystemConfiguration::keepDevice(const CDeviceInfo& a_roDevice)
{
    if (m_oAttachedDevices.contains(a_roDevice))
        return false;
    list(a_roDevice);
    return store();
}

// Without a device side nothing is held, so the answer is false.
bool CSystemConfiguration::holdsDevice(const CDeviceInfo& a_roDevice) const
{
    return m_poDeviceControl && m_poDeviceControl->holdsDevice(a_roDevice);
}

// Checks the list, then the NOx conditions, lets the manager release the device and only then
// deletes the entry. On each refusal the user gets a message and the list stays as it was.
bool CSystemConfiguration::removeDevice(const CDeviceInfo& a_roDevice)
{
    if (!m_oAttachedDevices.contains(a_roDevice)) {
        emit evMessage(eMessage_Notification,
                       tr("Device %1 with ID %2 not found.").arg(a_roDevice.getClassName()).arg(a_roDevice.m_u16NodeId),
                       0);
        return false;
    }
    const QString oFailed =
        tr("Could not remove %1 with node ID %2.").arg(a_roDevice.getClassName()).arg(a_roDevice.m_u16NodeId);
    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    if (a_roDevice.m_eType == eDeviceType_NOx) {
        // A NOx entry uses its node id as an engine number from 1, while the manager counts from
        // 0: NOx 2 is engine 1.
        const int iEngine = int(a_roDevice.m_u16NodeId) - 1;
        if (roDevices.isNOxEngineActive(iEngine)) {
            emit evMessage(eMessage_Error,
                           tr("Please deactivate NOx %1 befor you delete it.").arg(a_roDevice.m_u16NodeId), 0);
            return false;
        }
        // Engines go from the last to the first. NOx 1 cannot be removed while NOx 2 is active,
        // even if NOx 1 itself is not.
        if (roDevices.isNOxEngineActive(iEngine + 1)) {
            emit evMessage(eMessage_Error,
                           tr("Please remove NOx %1 befor you delete this Engine.").arg(a_roDevice.m_u16NodeId + 1),
                           0);
            return false;
        }
    }
    // A device the manager never took (one that failed at start-up) is only a settings entry.
    bool bRemoved = true;
    if (roDevices.holdsDevice(a_roDevice)) {
        // The id is checked before it is narrowed; an invalid one counts as a failed removal, not
        // as a request for another device.
        if (a_roDevice.m_eBus == eBus_CANopen)
            bRemoved = validNodeId(a_roDevice.m_u16NodeId)
                       && roDevices.removeCANopenDevice(static_cast<TUint8>(a_roDevice.m_u16NodeId));
        else
            bRemoved = roDevices.removeOtherDevice(a_roDevice);
    }
    if (!bRemoved) {
        // A device the manager holds stays the user's setting until the manager lets it go.
        emit evMessage(eMessage_Error, oFailed, 0);
        return false;
    }
    m_oAttachedDevices.removeAll(a_roDevice);
    store();
    return true;
}

// Each change below writes its result into the record and "Configuration.xml" before the slow part begins (the
// other devices' release, the stack reset): a program end meanwhile keeps what the user saved. A change that is
// refused takes its entry back, in the file too.

bool CSystemConfiguration::changeSetting(const std::function<void(bool)>& a_oKeep, std::function<int()> a_oApply,
                                         std::function<void(int)> a_oDone)
{
    // a_oKeep(true) puts the new value into the record, a_oKeep(false) puts the old one back. Each
    // call is followed by a store(), so record and file move together.
    a_oKeep(true);
    store();
    // Shared by both callbacks, which may run after this function has returned; a local variable
    // would be gone by then.
    auto poResult = std::make_shared<int>(0);
    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    const bool bStarted = roDevices.changeDevices(
        [this, a_oKeep, a_oApply, poResult] {
            *poResult = a_oApply();
            if (*poResult != 0) {
                a_oKeep(false);
                store();
            }
        },
        [poResult, a_oDone] {
            if (a_oDone)
                a_oDone(*poResult);
        });
    // The change never began, so the early entry is taken back here. The caller learns of it from
    // the false result, as a_oDone is not called from this path.
    if (!bStarted) {
        a_oKeep(false);
        store();
    }
    return bStarted;
}

// True means the request was taken up, not that the id was accepted; the outcome is the code given
// to a_oDone.
bool CSystemConfiguration::setNodeIdLater(int a_iNodeId, std::function<void(int)> a_oDone)
{
    if (nodeIdRefusal(a_iNodeId) != 0) {
        // Called for its refusal alone: it gives the code and the warning of a direct change and
        // alters nothing. The callback then runs before this function returns.
        const int iResult = setNodeId(a_iNodeId);
        if (a_oDone)
            a_oDone(iResult);
        return true;
    }
    // Read before changeSetting overwrites the record; afterwards the old id would be known
    // nowhere else. It serves both to restore the record and to tell setNodeId which id to
    // release.
    const TUint uOld = m_uNodeId;
    return changeSetting([this, a_iNodeId, uOld](bool a_bNew) { m_uNodeId = a_bNew ? TUint(a_iNodeId) : uOld; },
                         [this, a_iNodeId, uOld] { return setNodeId(a_iNodeId, uOld); }, std::move(a_oDone));
}

bool CSystemConfiguration::setBaudRateLater(int a_iIndex, std::function<void(int)> a_oDone)
{
    // Captured before the record changes, so that a refused index can be replaced by the old one.
    const TInt iOld = m_eBaudRate;
    return changeSetting([this, a_iIndex, iOld](bool a_bNew) { m_eBaudRate = a_bNew ? a_iIndex : iOld; },
                         [this, a_iIndex] { return setBaudRate(a_iIndex); }, std::move(a_oDone));
}

bool CSystemConfiguration::addDeviceLater(const CDeviceInfo& a_roDevice, std::function<void(bool)> a_oDone)
{
    // Only CANopen devices need the slow way; others are added on the spot and the callback runs
    // before the return.
    if (a_roDevice.m_eBus != eBus_CANopen) {
        const bool bAdded = addDevice(a_roDevice);
        if (a_oDone)
            a_oDone(bAdded);
        return true;
    }
    // An equal entry already listed is the manager's to refuse; the file keeps what it has.
    const bool bListed = !m_oAttachedDevices.contains(a_roDevice);
    // True when this call makes the entry itself, and only then may it take it back. An equal
    // entry that was there before stays whatever happens.
    if (bListed) {
        list(a_roDevice);
        store();
    }
    auto poAdded = std::make_shared<bool>(false);
    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    const bool bStarted = roDevices.changeDevices(
        [this, a_roDevice, poAdded, bListed] {
            // addDevice lists the device itself after success; without taking the early entry out
            // first, it would stand in the list twice.
            if (bListed)
                m_oAttachedDevices.removeAll(a_roDevice);
            *poAdded = addDevice(a_roDevice);
            // After a refusal the file still has the early entry, so it is written once more.
            // After success addDevice has stored already.
            if (!*poAdded && bListed)
                store();
        },
        [poAdded, a_oDone] {
            if (a_oDone)
                a_oDone(*poAdded);
        });
    if (!bStarted && bListed) {
        m_oAttachedDevices.removeAll(a_roDevice);
        store();
    }
    return bStarted;
}

bool CSystemConfiguration::removeDeviceLater(const CDeviceInfo& a_roDevice, std::function<void(bool)> a_oDone,
                                             const CDeviceInfo* a_poSuccessor)
{
    // Only a CANopen device the manager runs leaves the bus; anything else is a settings entry or an internal one.
    const bool bOnBus = a_roDevice.m_eBus == eBus_CANopen && m_oAttachedDevices.contains(a_roDevice)
                        && validNodeId(a_roDevice.m_u16NodeId) && holdsDevice(a_roDevice);
    // Everything that is not running on the bus is removed at once, including a CANopen entry the
    // manager never took. The callback gets the result before the return.
    if (!bOnBus) {
        const bool bRemoved = removeDevice(a_roDevice);
        if (a_oDone)
            a_oDone(bRemoved);
        return true;
    }
    // The place is remembered so that a refused removal puts the device back where it was and the
    // order of the list survives.
    const int iPlace = m_oAttachedDevices.indexOf(a_roDevice);
    m_oAttachedDevices.removeAt(iPlace);
    if (a_poSuccessor == nullptr) {
        store();
    } else {
        // The file lists the successor in its place already; the record takes it when it is added.
        TSystemConfigData oFile(*this);
        // Only this copy gets the successor. With A, B, C listed, B leaving and D following, the
        // file says A, D, C while the record says A, C.
        oFile.m_oAttachedDevices.insert(iPlace, *a_poSuccessor);
        if (!oFile.writeXml(m_oCONFIGURATION_FILE_NAME))
            emit evMessage(eMessage_FileError, tr("The configuration could not be saved."), 0);
    }
    auto putBack = [this, a_roDevice, iPlace] {
        // The list may have become shorter in the meantime; the limit keeps the insertion within
        // it.
        m_oAttachedDevices.insert(qMin(iPlace, m_oAttachedDevices.size()), a_roDevice);
    };
    auto poRemoved = std::make_shared<bool>(false);
    IDeviceControl& roDevices = m_poDeviceControl ? *m_poDeviceControl : noDevices();
    const bool bStarted = roDevices.changeDevices(
        [this, a_roDevice, poRemoved, putBack] {
            // removeDevice works only on listed devices and would otherwise report the device as
            // not found.
            putBack();
            *poRemoved = removeDevice(a_roDevice);
            // The early writing left the device out of the file; after a refusal the record has it
            // back, and the file has to follow.
            if (!*poRemoved)
                store();
        },
        [poRemoved, a_oDone] {
            if (a_oDone)
                a_oDone(*poRemoved);
        });
    // Nothing was begun, so device and file are put back as they were and false is returned.
    if (!bStarted) {
        putBack();
        store();
    }
    return bStarted;
}

// Marks the first entry with this node id and saves it before the device is told, so the wish is
// kept even without a device side. An unknown id changes nothing.
void CSystemConfiguration::setLogging(TUint16 a_u16NodeId, bool a_bLogging)
{
    for (CDeviceInfo& roDevice : m_oAttachedDevices) {
        if (roDevice.m_u16NodeId != a_u16NodeId)
            continue;
        roDevice.m_bLogging = a_bLogging;
        store();
        if (validNodeId(a_u16NodeId) && m_poDeviceControl)
            m_poDeviceControl->setLogging(static_cast<TUint8>(a_u16NodeId),
                                          a_bLogging ? eRecording_Record : eRecording_DoNotRecord);
        return;
    }
}

bool CSystemConfiguration::isLogging(TUint16 a_u16NodeId) const
{
    for (const CDeviceInfo& roDevice : m_oAttachedDevices)
        if (roDevice.m_u16NodeId == a_u16NodeId)
            return roDevice.m_bLogging;
    // An id that is not listed counts as not logging.
    return false;
}

// Changes the record only, for every entry with this id; the file follows with the next store(),
// and Init hands the options to the devices.
void CSystemConfiguration::setDeviceOptions(TUint16 a_u16NodeId, const QString& a_oOptions)
{
    for (CDeviceInfo& roDevice : m_oAttachedDevices)
        if (roDevice.m_u16NodeId == a_u16NodeId)
            roDevice.m_oOptions = a_oOptions;
}

// Scale 1 is Fahrenheit. The change goes to the record and to each listed device with a valid id;
// the file is not written here.
void CSystemConfiguration::setTemperatureScale(int a_iScale)
{
    // An unchanged scale causes no calls to the devices.
    if (a_iScale == m_eTemperatureScale)
        return;
    m_eTemperatureScale = a_iScale;
    if (!m_poDeviceControl)
        return;
    for (const CDeviceInfo& roDevice : m_oAttachedDevices)
        if (validNodeId(roDevice.m_u16NodeId))
            m_poDeviceControl->setFahrenheit(roDevice.m_u16NodeId, a_iScale == 1);
}

} // namespace NConfig
