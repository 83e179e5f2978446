#include "startup.h"

#include "access/accesslevel.h"
#include "common/logfile.h"
#include "common/types.h"
#include "communication/CANopen/canopeninterface.h"
#include "communication/J1939/j1939device.h"
#include "communication/digitaloutputhandler.h"
#include "config/deviceinfo.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "core/inotiffy.h"
#include "core/signalhandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaType>
#include <QTextCodec>
#include <QThread>

#include <cstdint>

namespace NCore {

namespace {

QString translate(const char* a_pcText)
{
    return QCoreApplication::translate("NConfig::CSystemConfiguration", a_pcText);
}

// The settings' own start-up once it exists; until then the same steps from here.
template <typename T>
auto runInit(T& a_roConfig, int) -> decltype(a_roConfig.Init(), void())
{
    a_roConfig.Init();
}

template <typename T>
void runInit(T& a_roConfig, long)
{
    qInfo() << "void NConfig::CSystemConfiguration::Init()";
    a_roConfig.installTranslator();
    a_roConfig.loadLanguages();
    const bool bRead = a_roConfig.readXml(NConfig::CSystemConfiguration::m_oCONFIGURATION_FILE_NAME);
    bool bRepaired = false;
    if (a_roConfig.m_uNodeId < 1 || a_roConfig.m_uNodeId > 127) {
        a_roConfig.m_uNodeId = a_roConfig.m_uDefaultNodeId;
        bRepaired = true;
    }
    const TUint16 u16Node = static_cast<TUint16>(a_roConfig.m_uNodeId);
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    poLog->Log(translate("Started %1").arg(a_roConfig.m_oVersion), NConfig::eDeviceType_HMI, u16Node);
    if (!bRead)
        poLog->Log(translate("Something wrong with configuration file."), NConfig::eDeviceType_HMI, u16Node);

    NCommunication::NCANopen::CCanOpenInterface* poCan = NCommunication::NCANopen::CCanOpenInterface::getInstance();
    const int iError = poCan->InitStack(static_cast<TUint8>(u16Node));
    if (iError != 0) {
        qWarning() << "Init" << "InitStack CANopenError=" << iError;
        poLog->Log(translate("Something wrong with CANopen. Error=%1").arg(iError), NConfig::eDeviceType_HMI,
                   u16Node);
        return;
    }
    if (a_roConfig.m_eBaudRate == 0) {
        a_roConfig.m_eBaudRate = 3;
        bRepaired = true;
    } else if (a_roConfig.m_eBaudRate != 3) {
        poCan->setBaudrate(a_roConfig.m_eBaudRate);
    }
    NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
        NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    poOutputs->init();
    poOutputs->setEnabled(a_roConfig.getGPO());

    NDeviceLink::registerCOB(u16Node);
    QList<NConfig::CDeviceInfo>& roDevices = a_roConfig.m_oAttachedDevices;
    for (NConfig::CDeviceInfo& roDevice : roDevices) {
        const int iMode = (a_roConfig.isSdCardMounted() && roDevice.m_bLogging) ? 2 : 1;
        int iResult = -1;
        if (roDevice.m_eBus == NConfig::eBus_Internal) {
            const NConfig::CDeviceInfo oBefore = roDevice;
            iResult = NDeviceLink::addInternalDevice(roDevice);
            if (roDevice != oBefore) {
                qWarning() << "Init" << "   Changed !!!";
                bRepaired = true;
            }
        } else if (roDevice.m_eBus == NConfig::eBus_CANopen) {
            iResult = NDeviceLink::addCANopenDevice(roDevice, iMode);
        }
        if (iResult != 0) {
            qWarning() << "Could not add " << roDevice.getName() << roDevice.m_u16NodeId;
            poLog->Log(translate("Could not add '%1'. Check configuration!").arg(roDevice.getClassName()),
                       NConfig::eDeviceType_HMI, u16Node);
        } else {
            NDeviceLink::applySettings(roDevice.m_u16NodeId, a_roConfig.getTemperatureScale() == 1,
                                       roDevice.m_oOptions);
        }
        QThread::usleep(200);
    }
    a_roConfig.setLanguageCode(a_roConfig.m_u16CountryCode);
    if (bRepaired)
        a_roConfig.save();
    NAccess::CAccessLevel* poAccess = NAccess::CAccessLevel::getInstance();
    poAccess->setAccessControl(a_roConfig.getAccessControl());
    QObject::connect(poAccess, &NAccess::CAccessLevel::evAccessControlSet, &a_roConfig,
                     &NConfig::CSystemConfiguration::onAccessControl, Qt::UniqueConnection);
    qInfo().noquote() << "Config End\n" + QString(46, QLatin1Char('-')) + QLatin1Char('\n');
}

} // namespace

void CStartup::registerMetaTypes()
{
    qRegisterMetaType<NConfig::eDeviceType>();
    qRegisterMetaType<NConfig::eDeviceType>("eDeviceType");
    qRegisterMetaType<std::uint8_t>("uint8_t");
    qRegisterMetaType<std::uint16_t>("uint16_t");
    qRegisterMetaType<std::uint32_t>("uint32_t");
    qRegisterMetaType<std::uint64_t>("uint64_t");
    qRegisterMetaType<std::int8_t>("int8_t");
    qRegisterMetaType<std::int16_t>("int16_t");
    qRegisterMetaType<std::int32_t>("int32_t");
    qRegisterMetaType<std::int64_t>("int64_t");
    NCommon::registerBasicMetaTypes();
    // The logbook entry and the export status register here once their parts are in the program.
}

void CStartup::startServices()
{
    CSignalHandler::getInstance();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));
    registerMetaTypes();
    NCommon::NLog::CLogFile::instance()->init();
    CINotiffy::instance()->init();
    // The two logbooks start here once they are part of the program.
}

void CStartup::startConfiguredSystem()
{
    runInit(*NConfig::CSystemConfiguration::instance(), 0);
}

void CStartup::startJ1939()
{
    J1939_Device_1.Start();
}

void CStartup::run()
{
    startServices();
    startConfiguredSystem();
    startJ1939();
}

} // namespace NCore
