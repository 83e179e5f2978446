#include "noxtask.h"

#include "noxsettingsfile.h"

#include "access/level/accesslevel.h"
#include "communication/J1939/j1939device.h"
#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "logbook.h"
#include "platform/clock.h"
#include "platform/medium.h"
#include "platform/paths.h"
#include "platform/storedfile.h"
#include "storagedeviceidentity.h"

#include <QDebug>
#include <QFileInfo>

NNOX::CNOxTask* singlton_NOx = nullptr;

namespace NNOX {

namespace {

uint32_t boardSerial()
{
    bool bOk = false;
    const QString oText = TNoxCarrierInfo::boardSerial(&bOk);
    return bOk ? oText.toUInt() : 0;
}

qint64 clockMs()
{
    return NPlatform::currentClock().currentDateTime().toMSecsSinceEpoch();
}

} // namespace

// The board serial is read by Init: the task is made during static start-up, before the platform is ready.
CNOxTask::CNOxTask() : CNOxTask(0) {}

CNOxTask::CNOxTask(uint32_t a_u32Serial) : m_oTimer(this), m_oEngine0(0, a_u32Serial), m_oEngine1(1, a_u32Serial)
{
    m_oEngines << &m_oEngine0 << &m_oEngine1;
    m_oTimer.setInterval(1000);
    connect(&m_oTimer, &QTimer::timeout, this, &CNOxTask::every);
}

CNOxTask::~CNOxTask()
{
    end();
}

void CNOxTask::end()
{
    // A card put back whose take-up still waits is the card in place: what waits for it is written within the end
    // (the writers name lost only what waited for another card). The end stops that take-up.
    if (m_bInitialised && !m_bEnded && isCardReleased()
        && NConfig::CSystemConfiguration::instance()->isLogStartPending())
        onEventSDCard(true);
    m_bEnded = true;
    StopTask();
    quit();
    wait();
    for (CNOxEngine* poEngine : m_oEngines) {
        poEngine->stop();
        poEngine->dayWriter().end();
    }
}

CNOxTask* CNOxTask::getInstance()
{
    static CNOxTask s_oInstance;
    [[maybe_unused]] static const bool s_bPublished = (singlton_NOx = &s_oInstance, true);
    return &s_oInstance;
}

bool CNOxTask::Init()
{
    if (m_bInitialised)
        return true;
    m_bInitialised = true;
    const uint32_t u32Serial = boardSerial();
    for (CNOxEngine* poEngine : m_oEngines)
        poEngine->setSerial(u32Serial);
    // The board serial is read beside the GUI thread; one that was not there yet reaches the engines when read,
    // and the settings that name the board are loaded then.
    if (u32Serial == 0) {
        connect(NConfig::CBoardDataNotifier::instance(), &NConfig::CBoardDataNotifier::boardDataRead, this,
                [this]() {
                    const uint32_t u32Read = boardSerial();
                    if (u32Read == 0)
                        return;
                    for (CNOxEngine* poEngine : m_oEngines)
                        poEngine->setSerial(u32Read);
                    if (m_bConfigWaitsForSerial) {
                        loadConfig();
                        initEngines();
                        if (isAnyEngineActive())
                            StartTask();
                    }
                },
                Qt::QueuedConnection);
    }
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // The one task entry that stays in English in every language.
    if (!NAccess::CAccessLevel::getInstance()->isAccessControlActive())
        NNoxLog::eventLog(NNoxLog::m_iTASK, QStringLiteral("Access control not active."));
    // Read once the platform is up; a key file that cannot be used is reported now, not at the first record.
    CNoxSecrets::reload();
    CNoxSecrets::isUsable();
    loadConfig();
    if (!m_oIdent.load())
        qWarning() << "bool NNOX::CNOxTask::Init()" << "Failed to get Identification information.";
    connect(&J1939_Device_1, &NJ1939User::CJ1939Device::evIdent, this, &CNOxTask::onJ1939Ident,
            Qt::UniqueConnection);
    connect(poConfig, &NConfig::CSystemConfiguration::evSdCardMount, this, &CNOxTask::onEventSDCard,
            Qt::UniqueConnection);
    m_bSdCardMounted = poConfig->isSdCardMounted();
    CheckSdCard();
    m_u64Card = NPlatform::CHeldMedium::cardOf(CYearWrite::baseDir());
    initEngines();
    if (isAnyEngineActive())
        StartTask();
    return true;
}

bool CNOxTask::Activate()
{
    if (!m_bInitialised)
        return Init();
    initEngines();
    if (isAnyEngineActive())
        StartTask();
    return true;
}

bool CNOxTask::isEngineActive(int a_iEngine) const
{
    return a_iEngine >= 0 && a_iEngine < m_iENGINE_COUNT && m_oEngines.at(a_iEngine)->getMode() > 0;
}

CNOxEngine* CNOxTask::engine(int a_iEngine) const
{
    return a_iEngine >= 0 && a_iEngine < m_iENGINE_COUNT ? m_oEngines.at(a_iEngine) : nullptr;
}

CNoxEngineConfig CNOxTask::getEngineConfig(int a_iEngine) const
{
    return engine(a_iEngine) ? engine(a_iEngine)->getConfig() : CNoxEngineConfig();
}

TNoxEngineData CNOxTask::getEngineData(int a_iEngine) const
{
    if (engine(a_iEngine))
        return engine(a_iEngine)->getData();
    TNoxEngineData d;
    d.m_dLoad = TNoxEngineData::m_dNaN;
    return d;
}

QList<TNoxEngineData> CNOxTask::getTrend(int a_iEngine) const
{
    return engine(a_iEngine) ? engine(a_iEngine)->getTrend() : QList<TNoxEngineData>();
}

bool CNOxTask::setEngineConfig(int a_iEngine, const CNoxEngineConfig& a_oConfig)
{
    CNOxEngine* poEngine = engine(a_iEngine);
    if (!poEngine)
        return false;
    const CNoxEngineConfig oOld = poEngine->getConfig();
    if (compareConfig(a_iEngine, oOld, a_oConfig))
    {
        StopTask();
        poEngine->setConfig(a_oConfig);
        // An engine switched on starts as at start-up, with its totals from the archive; one switched off
        // writes what it has and lets its outputs go.
        if (a_oConfig.m_i32Mode == CNoxEngineConfig::eMode_Off)
            poEngine->stop();
        else if (m_bInitialised)
            poEngine->Init();
        saveConfig();
        if (isAnyEngineActive())
            StartTask();
    }
    return true;
}

void CNOxTask::setCarrierInfo(const QString& a_oName, const QString& a_oStaff, const QString& a_oStreetNo,
                              const QString& a_oCode, const QString& a_oCity, const QString& a_oFacility)
{
    m_oCarrier.m_oName = a_oName;
    m_oCarrier.m_oStaff = a_oStaff;
    m_oCarrier.m_oStreetNo = a_oStreetNo;
    m_oCarrier.m_oCode = a_oCode;
    m_oCarrier.m_oCity = a_oCity;
    m_oCarrier.m_oFacility = a_oFacility;
    saveConfig();
}

void CNOxTask::every()
{
    const qint64 i64Now = clockMs();
    const qint64 i64Elapsed = i64Now - m_i64PreviousMs;
    m_i64PreviousMs = i64Now;
    const int iElapsed = int(qBound<qint64>(-0x7FFFFFFF, i64Elapsed, 0x7FFFFFFF));
    for (CNOxEngine* poEngine : m_oEngines)
        poEngine->tick(iElapsed);
    // An identity record the share folder refused is saved again once a minute.
    m_iIdentRetryTicks = (m_iIdentRetryTicks + 1) % m_iIDENT_RETRY_TICKS;
    if (m_iIdentRetryTicks == 0)
        m_oIdent.retrySave();
    emit evNOxChanged();
}

bool CNOxTask::CheckSdCard()
{
    NCommon::CStorageDeviceIdentity oCard(QStringLiteral("mmcblk1"));
    if (!oCard.isValid() && QFileInfo(CYearWrite::baseDir()).isDir())
    {
        // A card is in, but it does not tell who it is: an unknown card, never the one before. The records go to
        // it as to a new card; each writer reads whose its files are from the files themselves.
        qWarning() << "bool NNOX::CNOxTask::CheckSdCard()" << "SD card without identity";
        NNoxLog::eventLog(NNoxLog::m_iTASK, tr("SD-Card without a readable serial number: taken as a new card."));
        m_bSdCardChanged = true;
        return true;
    }
    if (!oCard.isValid())
    {
        qWarning() << "bool NNOX::CNOxTask::CheckSdCard()" << "Failed to get SD card information.";
        m_bSdCardMissing = true;
        NNoxLog::eventLog(NNoxLog::m_iTASK, tr("No SD-Card insert. No NOx recording."));
        return false;
    }
    m_bSdCardChanged = false;
    if (!m_oIdent.check(0, oCard.getSerialNumber()))
    {
        // The first card the panel ever sees replaces none.
        m_bSdCardChanged = m_oIdent.m_OldValue != NNOX::CIdentVerification::unknown();
        const QString oText = tr("SD-Card changed. Serial number from %1 to %2.").arg(m_oIdent.m_OldValue,
                                                                                      m_oIdent.m_NewValue);
        NNoxLog::log(NNoxLog::m_iBOTH, oText, NLogbook::eWARNING);
    }
    if (oCard.isReadOnly())
    {
        NNoxLog::eventLog(NNoxLog::m_iTASK, tr("SD-Card is locked."));
        m_bSdCardLocked = true;
        return false;
    }
    return true;
}

void CNOxTask::onEventSDCard(bool a_bMounted)
{
    m_bSdCardMounted = a_bMounted;
    if (a_bMounted)
    {
        if (!CheckSdCard())
            return;
        setCardReleased(false);
        // Another card is no return, also one of the same serial: the day writers name what waited for the old one
        // as lost.
        // With no card known before (none was in at the start), the serial alone tells.
        const quint64 u64Card = NPlatform::CHeldMedium::cardOf(CYearWrite::baseDir());
        const bool bSameCard = u64Card != 0 && (m_u64Card == 0 || u64Card == m_u64Card);
        m_u64Card = u64Card;
        if (m_bSdCardMissing && !m_bSdCardChanged && bSameCard)
        {
            NNoxLog::eventLog(NNoxLog::m_iTASK, tr("SD-Card is back. The waiting NOx records are written."));
            NNoxLog::logbook(NNoxLog::m_iBOTH, tr("SD-Card was removed."), NLogbook::eWARNING);
        }
        m_bSdCardMissing = false;
        if (m_bSdCardLocked)
        {
            NNoxLog::logbook(NNoxLog::m_iBOTH, tr("The SD card was write protected."), NLogbook::eWARNING);
            m_bSdCardLocked = false;
        }
        return;
    }
    // Nothing more goes to the card from now on, as the entry says; the records wait for it.
    setCardReleased(true);
    if (!m_bSdCardMissing)
    {
        // The records are queued (bounded) and written once the card is back, so the entry says they wait.
        NNoxLog::eventLog(NNoxLog::m_iTASK, tr("SD-Card removed. The NOx records wait until it is back."));
        m_bSdCardMissing = true;
    }
}

void CNOxTask::onJ1939Ident(uint8_t a_u8Addr, QString a_oIdent)
{
    int iSlot = 0;
    QString oName;
    switch (a_u8Addr)
    {
    case 0x40: iSlot = 3; oName = tr("CAN-Box 1"); break;
    case 0x41: iSlot = 4; oName = tr("CAN-Box 2"); break;
    case 0x51: iSlot = 1; oName = tr("NOx sensor 1"); break;
    case 0x52: iSlot = 2; oName = tr("NOx sensor 2"); break;
    default: return;
    }
    if (m_oIdent.check(iSlot, a_oIdent))
        return;
    const QString oText =
        tr("%1 changed. Serial number from %2 to %3.").arg(oName, m_oIdent.m_OldValue, m_oIdent.m_NewValue);
    qWarning() << "onJ1939Ident" << oText;
    NNoxLog::log(NNoxLog::m_iBOTH, oText, NLogbook::eWARNING);
}

void CNOxTask::StartTask()
{
    if (!isRunning())
    {
        m_i64PreviousMs = clockMs();
        start(QThread::HighestPriority);
    }
    m_oTimer.setSingleShot(false);
    m_oTimer.start(1000);
}

void CNOxTask::StopTask()
{
    m_oTimer.stop();
}

void CNOxTask::run()
{
    exec();
}

void CNOxTask::initEngines()
{
    for (CNOxEngine* poEngine : m_oEngines)
        poEngine->Init();
}

bool CNOxTask::isAnyEngineActive() const
{
    for (CNOxEngine* poEngine : m_oEngines)
        if (poEngine->getMode() > 0)
            return true;
    return false;
}

void CNOxTask::loadConfig()
{
    // The file names the board it belongs to: without the board serial it would be taken for another board's.
    bool bSerial = false;
    TNoxCarrierInfo::boardSerial(&bSerial);
    m_bConfigWaitsForSerial = !bSerial;
    if (m_bConfigWaitsForSerial)
    {
        qWarning() << "void NNOX::CNOxTask::loadConfig()" << "waits for the board serial number";
        return;
    }
    QList<CNoxEngineConfig> oEngines;
    const int iResult = CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, m_oCarrier, oEngines);
    if (iResult != CNoxSettingsFile::eOk)
    {
        // Kept as ".bad" before the first save writes over it.
        m_bConfigDamaged = QFileInfo::exists(NPlatform::path(CNoxSettingsFile::m_oFILE_PATH + QStringLiteral(".json")));
        logConfigResult(iResult);
        return;
    }
    for (int i = 0; i < oEngines.size() && i < m_iENGINE_COUNT; ++i)
        m_oEngines.at(i)->setConfig(oEngines.at(i));
}

void CNOxTask::saveConfig()
{
    // Written without the board serial, the file would belong to no board and be refused at the next start.
    bool bSerial = false;
    TNoxCarrierInfo::boardSerial(&bSerial);
    if (m_bConfigWaitsForSerial || !bSerial)
    {
        logConfigResult(CNoxSettingsFile::eOpenError);
        return;
    }
    QList<CNoxEngineConfig> oEngines;
    for (CNOxEngine* poEngine : m_oEngines)
        oEngines << poEngine->getConfig();
    if (m_bConfigDamaged
        && NPlatform::CStoredFile::setAside(NPlatform::path(CNoxSettingsFile::m_oFILE_PATH + QStringLiteral(".json"))))
        m_bConfigDamaged = false;
    // The file layer fails a write only when it cannot open the file; the old file then stays in place.
    if (!CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, m_oCarrier, oEngines))
        logConfigResult(CNoxSettingsFile::eOpenError);
}

void CNOxTask::logConfigResult(int a_iCode)
{
    QString oText;
    switch (a_iCode)
    {
    case 0: oText = tr("Ok"); break;
    case 1: oText = tr("Config-file open error."); break;
    case 2: oText = tr("Config-file version error."); break;
    case 3: oText = tr("Config-file facility error."); break;
    case 4: oText = tr("Config-file checksum error."); break;
    default: oText = tr("Config-file error %1.").arg(a_iCode); break;
    }
    qWarning() << oText;
    NNoxLog::eventLog(NNoxLog::m_iTASK, oText);
}

void CNOxTask::logParameterChange(int a_iEngine, const QString& a_oLabel, const QString& a_oOld, const QString& a_oNew)
{
    const QString oText = tr("%1 changed %2 from %3 to %4.")
                              .arg(NAccess::CAccessLevel::getInstance()->getAccessLevelName(), a_oLabel, a_oOld, a_oNew);
    if (CNOxEngine* poEngine = engine(a_iEngine))
        poEngine->log(oText, NLogbook::eCONFIG);
}

bool CNOxTask::compareConfig(int a_iEngine, const CNoxEngineConfig& o, const CNoxEngineConfig& n)
{
    bool bChanged = false;
    QString oModeUnit;
    switch (n.m_i32Mode)
    {
    case CNoxEngineConfig::eMode_Temp1: oModeUnit = QStringLiteral("°C"); break;
    case CNoxEngineConfig::eMode_MapNA:
    case CNoxEngineConfig::eMode_MapTurbo: oModeUnit = QStringLiteral("mBar"); break;
    case CNoxEngineConfig::eMode_LoadBox:
    case CNoxEngineConfig::eMode_LoadCANopen: oModeUnit = QStringLiteral("%"); break;
    default: break;
    }
    auto number = [&](const QString& a_oLabel, double a_dOld, double a_dNew, const QString& a_oUnit) {
        if (a_dOld == a_dNew)
            return;
        bChanged = true;
        QString oNew = QString::number(a_dNew, 'g', 6);
        if (!a_oUnit.isEmpty())
            oNew += QLatin1Char(' ') + a_oUnit;
        logParameterChange(a_iEngine, a_oLabel, QString::number(a_dOld, 'g', 6), oNew);
    };
    auto text = [&](const QString& a_oLabel, const QString& a_oOld, const QString& a_oNew, bool a_bDiffers) {
        if (!a_bDiffers)
            return;
        bChanged = true;
        logParameterChange(a_iEngine, a_oLabel, a_oOld, a_oNew);
    };
    text(tr("Mode"), o.getModeText(), n.getModeText(), o.m_i32Mode != n.m_i32Mode);
    number(tr("Mode Limit", "Limit for all mode sources."), o.m_fModeLimit, n.m_fModeLimit, oModeUnit);
    number(tr("Scaling Min."), o.m_fScaleMin, n.m_fScaleMin, oModeUnit);
    number(tr("Scaling Max."), o.m_fScaleMax, n.m_fScaleMax, oModeUnit);
    number(tr("K"), o.m_fK, n.m_fK, QString());
    number(tr("KNO2"), o.m_fKNO2, n.m_fKNO2, QString());
    number(tr("NOx Limit"), o.m_u16NOxLimit, n.m_u16NOxLimit, QStringLiteral("mg/Nm³"));
    number(tr("NOx Warning"), o.m_u16NOxWarning, n.m_u16NOxWarning, QStringLiteral("mg/Nm³"));
    number(tr("NOx Time Limit"), o.m_u16TimeLimit, n.m_u16TimeLimit, QStringLiteral("h"));
    number(tr("NOx Time Warning"), o.m_u16TimeWarning, n.m_u16TimeWarning, QStringLiteral("h"));
    text(tr("Engine-Name"), o.m_oName, n.m_oName, o.m_oName != n.m_oName);
    text(tr("Serial-Number"), o.m_oSerialNumber, n.m_oSerialNumber, o.m_oSerialNumber != n.m_oSerialNumber);
    text(tr("Operational Temperature Mode"), o.getWorkTempModeText(), n.getWorkTempModeText(),
         o.m_i32WorkTempMode != n.m_i32WorkTempMode);
    number(tr("Operational Temperature Limit"), o.m_u16WorkTempLimit, n.m_u16WorkTempLimit, QStringLiteral("°C"));
    text(tr("Sensor Layout"), o.getTempLayoutText(), n.getTempLayoutText(),
         o.m_i32TempSensorLayout != n.m_i32TempSensorLayout);
    number(tr("Intake over Temperature"), o.m_u16IntakeOver, n.m_u16IntakeOver, QStringLiteral("°C"));
    number(tr("Intake under Temperature"), o.m_u16IntakeUnder, n.m_u16IntakeUnder, QStringLiteral("°C"));
    number(tr("Outlet over Temperature"), o.m_u16OutletOver, n.m_u16OutletOver, QStringLiteral("°C"));
    number(tr("Outlet under Temperature"), o.m_u16OutletUnder, n.m_u16OutletUnder, QStringLiteral("°C"));
    number(tr("Temperature delta min."), o.m_i16DeltaMin, n.m_i16DeltaMin, QStringLiteral("K"));
    number(tr("Temperature delta max."), o.m_i16DeltaMax, n.m_i16DeltaMax, QStringLiteral("K"));
    number(tr("Scaling NOx output Min."), o.m_fScaleNoxOutMin, n.m_fScaleNoxOutMin, QStringLiteral("mg/Nm³"));
    number(tr("Scaling NOx output Max."), o.m_fScaleNoxOutMax, n.m_fScaleNoxOutMax, QStringLiteral("mg/Nm³"));
    if (o.m_i16Simulation != n.m_i16Simulation)
        bChanged = true;
    return bChanged;
}

} // namespace NNOX
