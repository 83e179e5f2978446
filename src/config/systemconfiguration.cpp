#include "systemconfiguration.h"

#include "access/accesslevel.h"
#include "common/messagebox.h"
#include "communication/digitaloutputhandler.h"
#include "communication/logger/loggerbase.h"
#include "config/arrangementhandler.h"
#include "config/devicecontrol.h"
#include "config/quillorindocumentationreader.h"
#include "config/systemconfigpdfprinter.h"
#include "core/inotiffy.h"
#include "core/signalhandler.h"
#include "platform/paths.h"
#include "screensaver/screensaver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTimer>
#include <QWidget>

// Built into the program by the resources library.
void quillorinInitTranslations();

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

const TStyleRule g_aoStyleRules[] = {
    {"QWidget", "font: 12pt", nullptr},
    {"QPushButton", "min-width:35px; min-height: 35px; padding: 3px", nullptr},
    {"QTreeWidget::item", "margin: 2 px", nullptr},
    {"QScrollBar:vertical", "border: 2px solid grey; width: 34px", nullptr},
    {"QScrollBar:horizontal", "border: 2px solid grey; height: 30px", nullptr},
    {"QCheckBox::indicator", "width:30px; height: 30px", nullptr},
    {"QRadioButton", "border: 2px solid grey; min-height: 28px", nullptr},
    {"QRadioButton::indicator", "width:30px; height: 30px", nullptr},
    {"QComboBox", "padding: 1px 18px 1px 3px; min-width: 6em", nullptr},
    {"QComboBox QAbstractItemView", "margin: 1px; border: 3px solid gray; border-radius: 5; padding: 5px", nullptr},
    {"QCheckBox::indicator:unchecked", "image: url(:/png/disabled)", nullptr},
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
    {"QLineEdit:disabled, QLabel:disabled, QLCDNumber::disabled, QComboBox::disabled, QPushButton:disabled, "
     "QToolButton:disabled, QListWidget:disabled",
     "color: rgb(155, 155, 155)", "color: rgb(100, 100, 100)"},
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
    {"QCheckBox::indicator:checked", "image: url(:/png/enabled)", "image: url(:/png/enabled_night)"},
};

QString buildStyleSheet(bool a_bNight)
{
    QString oSheet;
    for (const TStyleRule& roRule : g_aoStyleRules) {
        const char* pcDeclarations = (a_bNight && roRule.m_pcNight) ? roRule.m_pcNight : roRule.m_pcDay;
        oSheet += QStringLiteral("%1 { %2; }\n").arg(QLatin1String(roRule.m_pcSelector), QLatin1String(pcDeclarations));
    }
    return oSheet;
}

bool validNodeId(qint64 a_iNodeId)
{
    return a_iNodeId >= 1 && a_iNodeId <= 127;
}

} // namespace

const QString CSystemConfiguration::m_oCONFIGURATION_FILE_NAME =
    QStringLiteral("/usr/local/share/quillorin/Configuration.xml");
const QString CSystemConfiguration::m_oDOCUMENTATION_FILE_NAME =
    QStringLiteral("/usr/local/share/quillorin/ControlUnits.xml");

const QPalette& CSystemConfiguration::dayPalette()
{
    static const QPalette s_oPalette(QColor(225, 225, 225));
    return s_oPalette;
}

const QPalette& CSystemConfiguration::nightPalette()
{
    static const QPalette s_oPalette(QColor(95, 95, 95));
    return s_oPalette;
}

const QString& CSystemConfiguration::dayStyleSheet()
{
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
    [[maybe_unused]] static const bool s_bPublished = (singlton_SystemConfig = &s_oInstance, true);
    return &s_oInstance;
}

CSystemConfiguration::CSystemConfiguration(NCore::CSignalHandler* a_poSignalHandler,
                                           NCore::CINotiffy* a_poMediaWatcher)
    : QObject(nullptr), m_poLogStartTimer(new QTimer(this))
{
    // Probe whether the SD card takes recordings; the probe folder disappears with the probe.
    {
        const NCommunication::NLogger::CLoggerBase oProbe(NCommunication::NLogger::eLOG_UNKNOWN, 999);
        m_bSdCardMounted = oProbe.m_bLoggingOk;
    }
    m_oVersion = QStringLiteral("%1").arg(QStringLiteral("2.2.0"));
    m_bDemoMode = false;

    NCore::CSignalHandler* poSignals = a_poSignalHandler ? a_poSignalHandler : NCore::CSignalHandler::instance();
    NCore::CINotiffy* poWatcher = a_poMediaWatcher ? a_poMediaWatcher : NCore::CINotiffy::instance();
    connect(poSignals, &NCore::CSignalHandler::evSignalHangup, this, &CSystemConfiguration::onSignalHangup);
    connect(poWatcher, &NCore::CINotiffy::evDirSDCard, this, &CSystemConfiguration::onEventSDCard,
            Qt::QueuedConnection);
    connect(m_poLogStartTimer, &QTimer::timeout, this, &CSystemConfiguration::onLogStartDelay);
    m_poLogStartTimer->setInterval(m_iLOG_START_DELAY_MS);
    m_poLogStartTimer->setSingleShot(true);
}

CSystemConfiguration::~CSystemConfiguration()
{
    if (singlton_SystemConfig == this)
        singlton_SystemConfig = nullptr;
}

void CSystemConfiguration::setScreensaver(int a_iMode, int a_iMinutes)
{
    m_eScreensaverMode = a_iMode;
    m_uScreensaverTimeOut = static_cast<TUint>(a_iMinutes);
    if (!m_poScreenSaver)
        return;
    m_poScreenSaver->setDelay(a_iMinutes);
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

void CSystemConfiguration::setGPO(bool a_bOn)
{
    m_bGPO = a_bOn;
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance()->setEnabled(a_bOn);
    store();
}

int CSystemConfiguration::setNodeId(int a_iNodeId)
{
    if (!validNodeId(a_iNodeId)) {
        qWarning() << "CSystemConfiguration::setNodeId() invalid node ID" << a_iNodeId;
        return 3;
    }
    if (m_poDeviceControl) {
        const TUint16 u16Current = static_cast<TUint16>(m_uNodeId);
        m_poDeviceControl->unregisterCOB(u16Current);
        if (!m_poDeviceControl->registerCOB(static_cast<TUint16>(a_iNodeId))) {
            // The panel keeps its id, so it stays reserved for it.
            m_poDeviceControl->registerCOB(u16Current);
            return 7;
        }
    }
    m_uNodeId = static_cast<TUint>(a_iNodeId);
    return m_poDeviceControl ? m_poDeviceControl->setNodeId(static_cast<TUint8>(a_iNodeId)) : 0;
}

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
    m_eBaudRate = a_iIndex;
    return m_poDeviceControl ? m_poDeviceControl->setBaudrate(a_iIndex) : 0;
}

void CSystemConfiguration::setSdCardMounted(bool a_bMounted)
{
    // Stops nested calls, e.g. from the event loop of the removal notification.
    static bool s_bBusy = false;
    if (s_bBusy)
        return;
    s_bBusy = true;

    emit evSdCardMount(a_bMounted);
    if (a_bMounted != m_bSdCardMounted) {
        m_bSdCardMounted = a_bMounted;
        bool bAnyRecording = false;
        for (const CDeviceInfo& roDevice : m_oAttachedDevices) {
            if (!roDevice.m_bLogging)
                continue;
            bAnyRecording = true;
            if (!validNodeId(roDevice.m_u16NodeId)) {
                qWarning() << "CSystemConfiguration::setSdCardMounted() invalid node ID" << roDevice.m_u16NodeId;
                continue;
            }
            if (m_poDeviceControl)
                m_poDeviceControl->setLogging(static_cast<TUint8>(roDevice.m_u16NodeId), a_bMounted ? 2 : 0);
        }
        if (bAnyRecording) {
            if (m_poDeviceControl)
                m_poDeviceControl->setLoggingState(static_cast<TUint8>(m_uNodeId), a_bMounted ? 0 : 2);
            if (!a_bMounted && m_bPopUps)
                CMessageBox::notification(tr("Data logging stopped due to medium removal."),
                                          m_iREMOVAL_NOTIFICATION_MS);
        }
    }
    s_bBusy = false;
}

bool CSystemConfiguration::saveCounterConfig(const NCounter::THourCounterConfig& a_roConfig)
{
    qDebug() << "CSystemConfiguration::saveCounterConfig() ";
    m_oHourCounter.m_bEnable = a_roConfig.m_bEnable;
    m_oHourCounter.m_oCounters = a_roConfig.m_oCounters;
    return store();
}

int CSystemConfiguration::getType(const QString& a_oName)
{
    return CDeviceInfo::getType(a_oName);
}

bool CSystemConfiguration::save()
{
    return writeXml(m_oCONFIGURATION_FILE_NAME);
}

bool CSystemConfiguration::store()
{
    if (save())
        return true;
    CMessageBox::fileerror(tr("The configuration could not be saved."));
    return false;
}

void CSystemConfiguration::revertChanges()
{
    readXml(m_oCONFIGURATION_FILE_NAME);
    setLanguageCode(m_u16CountryCode);
}

void CSystemConfiguration::createScreenSaver(QWidget* a_poParent)
{
    m_poScreenSaver = new NScreenSaver::CScreenSaver(a_poParent);
    connect(m_poScreenSaver, &NScreenSaver::CScreenSaver::activated, NAccess::CAccessLevel::getInstance(),
            &NAccess::CAccessLevel::onLoginTimeout);
    setScreensaver(m_eScreensaverMode, static_cast<int>(m_uScreensaverTimeOut));
}

void CSystemConfiguration::setDisplayCalibration(bool a_bOn)
{
    emit evDisplayCalibration(a_bOn);
}

bool CSystemConfiguration::printPdf(const QString& a_oPath, bool a_bService)
{
    CShowStatus_X::showWaitCursor();
    bool bPrinted = false;
    {
        CSystemConfigPdfPrinter oPrinter(a_bService ? QLocale(QLocale::English, QLocale::AnyCountry) : QLocale());
        if (a_bService)
            oPrinter.createService(*this, m_iSERVICE_REPORT_EVENTS);
        else
            oPrinter.createConfiguration(*this);
        const QString oName = CArrangementHandler::instance().getProductName() + QLatin1Char(' ')
                              + (a_bService ? tr("Service") : tr("Configuration"));
        bPrinted = oPrinter.print(a_oPath, oName);
    }
    CShowStatus_X::restoreCursor();
    return bPrinted;
}

QString CSystemConfiguration::getDocumentationPath(int a_iType) const
{
    const CQuillorinDocumentationReader oReader(m_oDOCUMENTATION_FILE_NAME);
    return oReader.getPath(CDeviceInfo::getDeviceName(a_iType));
}

void CSystemConfiguration::installTranslator()
{
    QCoreApplication::installTranslator(&m_oTranslator);
}

void CSystemConfiguration::loadLanguages()
{
    quillorinInitTranslations();
    m_oLanguages.clear();
    scanTranslations(QStringLiteral(":/lang/translation_%1"));
    scanTranslations(QStringLiteral("/usr/local/share/quillorin") + QStringLiteral("/quillorin_%1.qm"));
    scanTranslations(QStringLiteral("/media/mmcblk1p1/lang/quillorin_%1.qm"));
    scanTranslations(QStringLiteral("/media/sda1/lang/quillorin_%1.qm"));
}

void CSystemConfiguration::scanTranslations(const QString& a_oPattern)
{
    for (const TLanguage& roRow : m_languages) {
        if (roRow.m_u16CountryCode == 0)
            break;
        const QString oPath = a_oPattern.arg(QLatin1String(roRow.m_acTranslationCode));
        // Resource paths stay as they are; panel paths live below the platform root.
        const QString oRealPath = oPath.startsWith(QLatin1Char(':')) ? oPath : NPlatform::path(oPath);
        if (!QFile::exists(oRealPath))
            continue;
        TLanguage oLanguage = roRow;
        oLanguage.m_oTranslationFile = oRealPath;
        m_oLanguages.insert(roRow.m_u16CountryCode, oLanguage);
    }
}

bool CSystemConfiguration::setLanguageCode(TUint16 a_u16Code)
{
    const auto oIt = m_oLanguages.constFind(a_u16Code);
    if (oIt == m_oLanguages.constEnd()) {
        qWarning() << "CSystemConfiguration::setLanguageCode() not Supported:" << a_u16Code;
        return false;
    }
    m_u16CountryCode = a_u16Code;
    if (!m_oTranslator.load(oIt->m_oTranslationFile))
        qCritical() << "CSystemConfiguration::setLanguageCode()  Load Translation failed: " << oIt->m_oTranslationFile;
    QLocale::setDefault(oIt->m_oLocale);
    emit evLanguageChanged();
    return true;
}

QList<TLanguage> CSystemConfiguration::getLanguages() const
{
    return m_oLanguages.values();
}

QString CSystemConfiguration::getHelpLanguage() const
{
    const auto oIt = m_oLanguages.constFind(m_u16CountryCode);
    if (oIt == m_oLanguages.constEnd())
        return QString();
    return QString::fromLatin1(oIt->m_acHelpCode);
}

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

void CSystemConfiguration::onSignalHangup()
{
    setSdCardMounted(false);
}

void CSystemConfiguration::onAccessControl(bool a_bActive)
{
    m_bAccessControl = a_bActive;
    store();
}

} // namespace NConfig
