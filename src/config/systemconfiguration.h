#pragma once

#include "common/base/types.h"
#include "config/model/counterconfig.h"
#include "config/model/devicecontrol.h"
#include "config/model/systemconfigdata.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QTranslator>

class QTimer;
class QWidget;

namespace NCore {
class CSignalHandler;
class CINotiffy;
} // namespace NCore

namespace NScreenSaver {
class CScreenSaver;
}

namespace NConfig {

class IAccessService;
class IDeviceControl;
struct TReportReadings;

// How a message of the settings service is to be shown.
enum EMessageKind : int {
    eMessage_Notification = 0,
    eMessage_Warning = 1,
    eMessage_Error = 2,
    eMessage_FileError = 3
};

// The process-wide settings service: the settings record itself plus the look, the SD-card state for device
// recording, the screen saver hand-over, the languages and the reports. GUI thread only.
class CSystemConfiguration : public QObject, public TSystemConfigData
{
    Q_OBJECT

public:
    static const QString m_oCONFIGURATION_FILE_NAME;
    static const QString m_oDOCUMENTATION_FILE_NAME;
    static constexpr int m_iLOG_START_DELAY_MS = 5000;
    static constexpr int m_iREMOVAL_NOTIFICATION_MS = 8000;
    static constexpr int m_iSERVICE_REPORT_EVENTS = 300;

    static CSystemConfiguration* instance();

    // Connects to the given signal handler and media watcher; null means their singletons. The panel uses
    // instance(); tests build their own.
    explicit CSystemConfiguration(NCore::CSignalHandler* a_poSignalHandler = nullptr,
                                  NCore::CINotiffy* a_poMediaWatcher = nullptr);
    ~CSystemConfiguration() override;

    // Reads "Configuration.xml" and takes the panel's language from it: the start's first step, so that every entry
    // of the start is in that language, also those made before Init (the event log's, the logbooks', the unclean
    // end's). Init reads the file only when this has not.
    void readConfiguration();
    // Brings the panel from the defaults to the configured system: settings file, CANopen stack, outputs,
    // devices, language and access control. Called once by main.
    void Init();

    // main installs the devices' and access control's side here; null detaches them.
    void setDeviceControl(IDeviceControl* a_poControl) { m_poDeviceControl = a_poControl; }
    IDeviceControl* getDeviceControl() const { return m_poDeviceControl; }
    void setAccessService(IAccessService* a_poAccess) { m_poAccessService = a_poAccess; }
    IAccessService* getAccessService() const { return m_poAccessService; }

    TInt getTemperatureScale() const { return m_eTemperatureScale; }

    bool getPopUps() const { return m_bPopUps; }
    void setPopUps(bool a_bOn) { m_bPopUps = a_bOn; }

    bool isDemoMode() const { return m_bDemoMode; }
    void setDemoMode(bool a_bOn) { m_bDemoMode = a_bOn; }

    TInt getScreensaverMode() const { return m_eScreensaverMode; }
    TUint getScreensaverTimeout() const { return m_uScreensaverTimeOut; }
    void setScreensaver(int a_iMode, int a_iMinutes);

    bool isNightMode() const { return m_bNightMode; }
    void setNightMode(bool a_bOn) { m_bNightMode = a_bOn; }
    const QPalette& getPalette() const;
    const QString& getStyleSheet() const;

    bool getGPO() const { return m_bGPO; }
    // Passes the flag to the digital outputs, then stores the file.
    void setGPO(bool a_bOn);

    TUint getNodeId() const { return m_uNodeId; }
    // 0 or the CANopen interface's result; 7 when the id is taken, 3 when it is outside 1..127.
    int setNodeId(int a_iNodeId);

    int getBaudRate();
    int setBaudRate(int a_iIndex);

    // The device changes of the pages: the same as the calls above, made after the other devices released their
    // PDOs off the GUI thread; a_oDone gets the result in the GUI thread. False, and a_oDone is not called, while
    // another device change runs. A change that needs no bus (an internal device, one the manager does not hold)
    // calls a_oDone before it returns. Each stores its result before the release begins, so a program end
    // meanwhile keeps it; a refused change takes it back.
    bool setNodeIdLater(int a_iNodeId, std::function<void(int)> a_oDone);
    bool setBaudRateLater(int a_iIndex, std::function<void(int)> a_oDone);
    bool addDeviceLater(const CDeviceInfo& a_roDevice, std::function<void(bool)> a_oDone);
    // An edit removes the device and then adds a_poSuccessor: the file names the successor from the start.
    bool removeDeviceLater(const CDeviceInfo& a_roDevice, std::function<void(bool)> a_oDone,
                           const CDeviceInfo* a_poSuccessor = nullptr);

    QList<CDeviceInfo> getAttachedDevices() const { return m_oAttachedDevices; }

    // Attached devices at run time. addDevice: false when the device manager refused (a warning tells why).
    bool addDevice(CDeviceInfo a_oDevice);
    // False when the record is not listed, its NOx engine still runs, or the device manager holds the device and
    // failed to remove it. A device the manager does not hold (its add failed at start-up) is only taken out of the
    // settings.
    bool removeDevice(const CDeviceInfo& a_roDevice);
    // Whether the device manager runs the device (false for one whose add failed, and without a manager).
    bool holdsDevice(const CDeviceInfo& a_roDevice) const;
    // Lists a device the manager refused, so the user can fix it later; false when an equal one is listed or the
    // file was not stored.
    bool keepDevice(const CDeviceInfo& a_roDevice);
    void setLogging(TUint16 a_u16NodeId, bool a_bLogging);
    bool isLogging(TUint16 a_u16NodeId) const;
    // Does not store the file.
    void setDeviceOptions(TUint16 a_u16NodeId, const QString& a_oOptions);
    // Keeps the scale in the record only; the device objects follow at once.
    void setTemperatureScale(int a_iScale);

    bool getAccessControl() const { return m_bAccessControl; }
    void setAccessControl(bool a_bOn) { m_bAccessControl = a_bOn; }

    bool isSdCardMounted() const { return m_bSdCardMounted; }
    void setSdCardMounted(bool a_bMounted);

    // Copies the counters' configuration and stores the file; false when it was not stored.
    bool saveCounterConfig(const NCounter::THourCounterConfig& a_roConfig);

    static int getType(const QString& a_oName);

    // Writes "Configuration.xml"; false when the file was not stored (the old one then stays).
    bool save();
    // Re-reads "Configuration.xml" into the record and re-applies its language.
    void revertChanges();

    void createScreenSaver(QWidget* a_poParent);
    NScreenSaver::CScreenSaver* getScreenSaver() const { return m_poScreenSaver; }

    void setDisplayCalibration(bool a_bOn);

    // The service report (a_bService) or the configuration report as a PDF file; false when none was written.
    // The service report's address line is a_poIpInfo when given (asked beside the GUI thread), else "ip" runs
    // and is waited for. What the service report shows of the devices comes from a_poReadings
    // (askReportReadings); without them it says that they were not read.
    bool printPdf(const QString& a_oPath, bool a_bService, const QString* a_poIpInfo = nullptr,
                  const TReportReadings* a_poReadings = nullptr);

    // The documentation book of a device type, from "ControlUnits.xml"; the type's name when it has none.
    QString getDocumentationPath(int a_iType) const;

    // Languages and translations.
    void installTranslator();
    void loadLanguages();
    void scanTranslations(const QString& a_oPattern);
    bool setLanguageCode(TUint16 a_u16Code);
    QList<TLanguage> getLanguages() const;
    QString getHelpLanguage() const;
    const QTranslator& getTranslator() const { return m_oTranslator; }

    // Delay between an SD-card insertion and the restart of recording (tests shorten it).
    void setLogStartDelay(int a_iMs);
    int getLogStartDelay() const;
    bool isLogStartPending() const;
    // The program's end: a card insertion still waiting starts no recording.
    void end();

    static const QPalette& dayPalette();
    static const QPalette& nightPalette();
    static const QString& dayStyleSheet();
    static const QString& nightStyleSheet();

public slots:
    void onEventSDCard(bool a_bMount);
    void onLogStartDelay();
    void onSignalHangup();
    void onAccessControl(bool a_bActive);

signals:
    void evSdCardMount(bool a_bMounted);
    void evLanguageChanged();
    void evDisplayCalibration(bool a_bOn);
    // A message for the user (a failed save among them); the shell shows it as a message box. A time-out of 0
    // leaves a notification open until it is closed.
    void evMessage(NConfig::EMessageKind a_eKind, const QString& a_oText, int a_iTimeoutMs);

private:
    // The reason of a refused addition, from the device manager's code.
    QString addFailureReason(EAddResult a_eCode, const CDeviceInfo& a_roDevice) const;

    // save() for the setters that store at once; a failure is reported by evMessage.
    bool store();
    // 3 for an id outside 1..127, 7 for the id of an attached device, else 0.
    int nodeIdRefusal(int a_iNodeId) const;
    // setNodeId, with the id the panel holds in the registry until then.
    int setNodeId(int a_iNodeId, TUint a_uCurrent);
    // A bus setting as a device change: a_oKeep(true) puts the new value into the record, a_oKeep(false) the old
    // one back; a_oApply sets it on the bus (0 or an error code).
    bool changeSetting(const std::function<void(bool)>& a_oKeep, std::function<int()> a_oApply,
                       std::function<void(int)> a_oDone);
    // Puts a device in its place in the list (not stored).
    void list(const CDeviceInfo& a_roDevice);
    // One card event, whole: the state, the recordings and the listeners follow a_bMounted.
    void applySdCardMount(bool a_bMounted);

    // What readConfiguration found, for Init: whether it ran, whether the file was read whole, and whether the node
    // id had to be repaired.
    bool m_bConfigurationRead = false;
    bool m_bReadWhole = false;
    bool m_bNodeIdRepaired = false;
    bool m_bSdCardMounted = false;
    // Card events that came while the listeners of an earlier one still ran, in their order.
    QList<bool> m_oCardEvents;
    bool m_bCardEventRunning = false;
    QTranslator m_oTranslator;
    // The bytes m_oTranslator reads from: a translation file is read as a stored file, not opened by Qt.
    QByteArray m_oTranslationData;
    QTimer* m_poLogStartTimer = nullptr;

public:
    // The application version, read by main for "-v", the information page and the reports.
    QString m_oVersion;

private:
    NScreenSaver::CScreenSaver* m_poScreenSaver = nullptr;
    bool m_bDemoMode = false;
    IDeviceControl* m_poDeviceControl = nullptr;
    IAccessService* m_poAccessService = nullptr;
};

} // namespace NConfig

extern NConfig::CSystemConfiguration* singlton_SystemConfig;
