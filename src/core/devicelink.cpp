/*
 * Passes calls between the shell, the settings service, the counters, the report printer and the
 * singletons of the communication layer and the NOx task. Three adapter classes in the unnamed
 * namespace implement interfaces of the settings, the counters and the reports; createServices
 * makes one static object of each and installs it. The functions after it serve the shell and keep
 * no state: they ask the manager afresh at each call, so their answers can differ from one call to
 * the next. A node id wider than a byte is checked against 1..127 before it is narrowed for the
 * manager.
 */
#include "devicelink.h"

#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/managedcandevice.h"

#include "communication/devicemanager.h"
#include "communication/digitaloutputhandler.h"
#include "config/model/devicecontrol.h"
#include "config/reportsources.h"
#include "config/systemconfigpdfprinter.h"
#include "config/systemconfiguration.h"
#include "core/settingslink.h"
#include "counter/core/counterinterface.h"
#include "nox/core/noxconfig.h"
#include "nox/noxtask.h"

#include "common/base/deviceinfo.h"
#include "ryx/data/units.h"

#include <QJsonObject>
#include <QObject>

namespace NCore {
namespace NDeviceLink {

namespace {
NCommunication::CDeviceManager* manager()
{
    return NCommunication::CDeviceManager::getInstance();
}

NCommunication::NCANopen::CCanOpenInterface* canInterface()
{
    return NCommunication::NCANopen::CCanOpenInterface::getInstance();
}

// The device object of a CANopen node; ids outside 1..127 have none.
NCommunication::NCANopen::IManagedCanDevice* deviceOf(TUint16 a_u16NodeId)
{
    // The check has to come before the cast: 257 cut down to eight bits is 1, and the caller would
    // get the device of node 1.
    if (a_u16NodeId < 1 || a_u16NodeId > 127)
        return nullptr;
    return manager()->getDevice(static_cast<TUint8>(a_u16NodeId));
}

// What the settings service asks of the device manager, the CANopen interface, the outputs and the NOx task.
class CDeviceControl : public NConfig::IDeviceControl
{
public:
    void setLogging(TUint8 a_u8NodeId, int a_iMode) override { manager()->setLogging(a_u8NodeId, a_iMode); }
    void setLoggingState(TUint8 a_u8NodeId, int a_iState) override
    {
        manager()->setLoggingState(a_u8NodeId, a_iState);
    }
    bool registerCOB(TUint16 a_u16Id) override { return manager()->registerCOB(a_u16Id); }
    void unregisterCOB(TUint16 a_u16Id) override { manager()->unregisterCOB(a_u16Id); }
    int setNodeId(TUint8 a_u8NodeId) override
    {
        return NCommunication::NCANopen::CCanOpenInterface::getInstance()->setNodeId(a_u8NodeId);
    }
    int setBaudrate(int a_iIndex) override
    {
        return NCommunication::NCANopen::CCanOpenInterface::getInstance()->setBaudrate(a_iIndex);
    }
    int getBaudrate() override { return NCommunication::NCANopen::CCanOpenInterface::getInstance()->getBaudrate(); }
    // Both calls are moved on, so they must not be used here afterwards; when they run is up to
    // the manager.
    bool changeDevices(std::function<void()> a_oChange, std::function<void()> a_oDone) override
    {
        return manager()->changeDevices(std::move(a_oChange), std::move(a_oDone));
    }

    int initStack(TUint8 a_u8NodeId) override { return canInterface()->InitStack(a_u8NodeId); }
    void initOutputs(bool a_bEnabled) override
    {
        NCommunication::NDigitalIO::CDigitalOutputHandler* poOutputs =
            NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
        // The caller's flag is applied after init, so it has the last word on whether the outputs
        // are enabled.
        poOutputs->init();
        poOutputs->setEnabled(a_bEnabled);
    }
    // The record goes on as a non-const reference, unlike in addCANopenDevice, so the manager is
    // able to change the caller's object.
    NConfig::EAddResult addInternalDevice(NConfig::CDeviceInfo& a_roDevice) override
    {
        return manager()->addInternalDevice(a_roDevice);
    }
    NConfig::EAddResult addCANopenDevice(const NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode) override
    {
        return manager()->addCANopenDevice(a_roDevice, a_iLoggingMode);
    }
    bool removeCANopenDevice(TUint8 a_u8NodeId) override { return manager()->removeCANopenDevice(a_u8NodeId); }
    bool removeOtherDevice(const NConfig::CDeviceInfo& a_roDevice) override
    {
        return manager()->removeOtherDevice(a_roDevice);
    }
    bool holdsDevice(const NConfig::CDeviceInfo& a_roDevice) override { return manager()->holdsDevice(a_roDevice); }
    // A node without a device is passed over silently; the caller gets no sign that the setting
    // reached nobody.
    void setFahrenheit(TUint16 a_u16NodeId, bool a_bFahrenheit) override
    {
        if (NCommunication::NCANopen::IManagedCanDevice* poDevice = deviceOf(a_u16NodeId))
            poDevice->setFahrenheit(a_bFahrenheit);
    }
    void setOptions(TUint16 a_u16NodeId, const QString& a_oOptions) override
    {
        if (NCommunication::NCANopen::IManagedCanDevice* poDevice = deviceOf(a_u16NodeId))
            poDevice->setOptions(a_oOptions);
    }
    bool isPdoMappingOk(TUint16 a_u16NodeId) override
    {
        NCommunication::NCANopen::IManagedCanDevice* poDevice = deviceOf(a_u16NodeId);
        // A node without a device counts as OK, so id 0 or 200 gives true. Only an existing device
        // can report a bad mapping.
        return !poDevice || poDevice->isPdoMappingOk();
    }
    void initNOx() override { NNOX::CNOxTask::getInstance()->Init(); }
    bool isNOxEngineActive(int a_iEngine) override { return NNOX::CNOxTask::getInstance()->isEngineActive(a_iEngine); }
    void initCounters(const NCounter::THourCounterConfig& a_roSetup) override
    {
        NCounter::CCounterInterface::getInstance()->initCounters(a_roSetup);
    }
};

// What the counters ask of the settings service.
class CCounterSettings : public NCounter::ICounterSettings
{
public:
    void saveCounterConfig(const NCounter::TCounterSetup& a_roSetup) override
    {
        NConfig::CSystemConfiguration::instance()->saveCounterConfig(a_roSetup);
    }
    TUint16 getNodeId() override
    {
        return static_cast<TUint16>(NConfig::CSystemConfiguration::instance()->getNodeId());
    }
};
// What the reports read of the counters and the NOx task.
class CReportSources : public NConfig::IReportSources
{
public:
    QDateTime getBootTime() override { return NCounter::CCounterInterface::getInstance()->bootDateTime(); }
    QString getCounterSourceText(int a_iSource) override
    {
        return NCounter::CCounterInterface::getSourceText(a_iSource);
    }
    int getNoxEngineCount() override { return NNOX::CNOxTask::m_iENGINE_COUNT; }
    // Copies the engine's configuration into the report's own record, so that users of
    // IReportSources need no NOx type. A field added to the report has to be filled here as well.
    NConfig::TReportNoxEngine getNoxEngine(int a_iEngine) override
    {
        // Held by value: once copied, the numbers and the texts made from them below belong to the
        // same configuration, even if the task gets a new one meanwhile.
        const NNOX::CNoxEngineConfig c = NNOX::CNOxTask::getInstance()->getEngineConfig(a_iEngine);
        NConfig::TReportNoxEngine r;
        r.m_iMode = c.m_i32Mode;
        r.m_fModeLimit = c.m_fModeLimit;
        r.m_fScaleMin = c.m_fScaleMin;
        r.m_fScaleMax = c.m_fScaleMax;
        r.m_fK = c.m_fK;
        r.m_fKNO2 = c.m_fKNO2;
        r.m_u16NOxLimit = c.m_u16NOxLimit;
        r.m_u16NOxWarning = c.m_u16NOxWarning;
        r.m_u16TimeWarning = c.m_u16TimeWarning;
        r.m_u16TimeLimit = c.m_u16TimeLimit;
        r.m_oName = c.m_oName;
        r.m_oSerialNumber = c.m_oSerialNumber;
        r.m_iTempLayout = c.m_i32TempSensorLayout;
        // The report numbers what the task names: 1 takes the intake limits and 2 the outlet
        // limits, Over becoming the maximum and Under the minimum.
        r.m_u16Temp1Max = c.m_u16IntakeOver;
        r.m_u16Temp1Min = c.m_u16IntakeUnder;
        r.m_u16Temp2Max = c.m_u16OutletOver;
        r.m_u16Temp2Min = c.m_u16OutletUnder;
        r.m_i16DeltaMin = c.m_i16DeltaMin;
        r.m_i16DeltaMax = c.m_i16DeltaMax;
        r.m_u16WorkTempLimit = c.m_u16WorkTempLimit;
        // The configuration object forms these texts from its own values, so they must come from
        // the same copy as the numbers above.
        r.m_oModeText = c.getModeText();
        r.m_oLayoutText = c.getTempLayoutText();
        r.m_oWorkTempModeName = c.getWorkTempModeName();
        r.m_oWorkTempModeText = c.getWorkTempModeText();
        return r;
    }
};
} // namespace

void createServices()
{
    // The result is dropped on purpose: the call is there so that the CANopen interface exists
    // before manager() is first used below.
    NCommunication::NCANopen::CCanOpenInterface::getInstance();
    manager()->setNOxMonitor(NNOX::CNOxTask::getInstance());
    // The settings reach the devices through this link; it lives as long as the process.
    static CDeviceControl s_oControl;
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // A control installed earlier stays in place, so a second run of this function changes nothing
    // here. The setters further down are called without such a test.
    if (!poConfig->getDeviceControl())
        poConfig->setDeviceControl(&s_oControl);
    // Static because only its address is handed over; an automatic object would leave a dangling
    // pointer when this function returns.
    static CCounterSettings s_oCounterSettings;
    NCounter::CCounterInterface::setSettings(&s_oCounterSettings);
    attachSettings(poConfig);
    static CReportSources s_oReportSources;
    NConfig::CSystemConfigPdfPrinter::setSources(&s_oReportSources);
    // The lambda reads the scale at each call instead of storing it, so a changed setting needs no
    // new registration.
    NRYX::NUnits::CUnits::setTemperatureScaleSource(
        [] { return NConfig::CSystemConfiguration::instance()->getTemperatureScale(); });
}

// Qt runs the calls in the thread a_poContext lives in. Every use adds new connections, so
// connecting the same context twice makes each signal run its function twice.
void connectStates(QObject* a_poContext, const std::function<void(int)>& a_oDeviceState,
                   const std::function<void(int)>& a_oLoggingState)
{
    QObject::connect(manager(), &NCommunication::CDeviceManager::evDeviceState, a_poContext, a_oDeviceState);
    QObject::connect(manager(), &NCommunication::CDeviceManager::evLoggingState, a_poContext, a_oLoggingState);
}

// The connections keep their own copies of the functions, so temporaries such as lambdas written
// in the call are fine.
void connectUpDown(QObject* a_poContext, const std::function<void(TUint8)>& a_oUp,
                   const std::function<void(TUint8)>& a_oDown)
{
    QObject::connect(manager(), &NCommunication::CDeviceManager::evDevicelUp, a_poContext, a_oUp);
    QObject::connect(manager(), &NCommunication::CDeviceManager::evDeviceDown, a_poContext, a_oDown);
}

// Reads the state of this moment. A new connection gets no signal for what happened before it, so
// a page that uses connectStates can fetch its starting value here.
int deviceState()
{
    return manager()->getDeviceState();
}

int loggingState()
{
    return manager()->getLoggingState();
}

// Finds devices by the same range rule as deviceOf but returns the general IDevice, so callers do
// not depend on the CANopen types.
NCommunication::IDevice* device(TUint16 a_u16NodeId)
{
    if (a_u16NodeId < 1 || a_u16NodeId > 127)
        return nullptr;
    return manager()->getDevice(static_cast<TUint8>(a_u16NodeId));
}

bool isBroughtUp(const NCommunication::IDevice* a_poDevice)
{
    const auto* poNode = qobject_cast<const NCommunication::NCANopen::CNode*>(a_poDevice);
    // The cast gives null for a null pointer and for a device that is no CNode; both count as not
    // brought up. The comparison is strict, so a node still at the verify step gives false.
    return poNode && poNode->getState() > NCommunication::NCANopen::CNode::eStep_Verify;
}

bool setMomentary(NCommunication::IDevice* a_poDevice)
{
    if (!a_poDevice)
        return false;
    // Acceptance is found by reading the selection back and comparing it. Null has already
    // returned false without reaching the manager, so it leaves the selection untouched.
    manager()->setMomentaryDevice(a_poDevice);
    return momentary() == a_poDevice;
}

NCommunication::IDevice* momentary()
{
    return manager()->getMomentaryDevice();
}

TUint8 momentaryNode()
{
    // No selection and a selected device that is no CANopen node both end in 0, which cannot be
    // mistaken for a node since ids start at 1.
    const auto* poNode = qobject_cast<const NCommunication::NCANopen::CNode*>(momentary());
    return poNode ? poNode->getNodeId() : 0;
}

int momentaryKind()
{
    const NCommunication::IDevice* poDevice = momentary();
    return poDevice ? poDevice->getKind() : -1;
}

// A selected device that is no CNode gives -1 here too, while momentaryKind still returns its
// kind; -1 alone does not mean that nothing is selected.
int momentaryClass()
{
    const auto* poNode = qobject_cast<const NCommunication::NCANopen::CNode*>(momentary());
    return poNode ? poNode->getDeviceClass() : -1;
}

QString momentaryName()
{
    const NCommunication::IDevice* poDevice = momentary();
    return poDevice ? poDevice->getDisplayName() : QString();
}

QDateTime recordingStart(int a_iNodeId)
{
    // The int is checked before it is narrowed to 16 bits: 65537 would become 1 and then pass the
    // check in deviceOf.
    NCommunication::NCANopen::IManagedCanDevice* poDevice =
        a_iNodeId >= 1 && a_iNodeId <= 127 ? deviceOf(TUint16(a_iNodeId)) : nullptr;
    return poDevice ? poDevice->getLoggingStartTime() : QDateTime();
}

// The manager's bool result ends here; CDeviceControl::registerCOB hands it on.
void registerCOB(TUint16 a_u16Id)
{
    manager()->registerCOB(a_u16Id);
}

// The manager's result turns into a plain int, so the shell needs no result type of the settings.
int addInternalDevice(NConfig::CDeviceInfo& a_roDevice)
{
    return manager()->addInternalDevice(a_roDevice);
}

int addCANopenDevice(NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode)
{
    return manager()->addCANopenDevice(a_roDevice, a_iLoggingMode);
}

void applySettings(TUint16 a_u16NodeId, bool a_bFahrenheit, const QString& a_oOptions)
{
    if (a_u16NodeId < 1 || a_u16NodeId > 127)
        return;
    // A device that is not an IManagedCanDevice casts to null and is left alone, so either both
    // settings are handed over or neither.
    auto* poDevice = qobject_cast<NCommunication::NCANopen::IManagedCanDevice*>(device(a_u16NodeId));
    if (!poDevice)
        return;
    poDevice->setFahrenheit(a_bFahrenheit);
    poDevice->setOptions(a_oOptions);
}

bool isNoxSettingsOfThisBoard(const QJsonObject& a_oRoot)
{
    // As CNoxSettingsFile::load takes a file: version 1, then the facility's board serial.
    NNOX::TNoxCarrierInfo oCarrier;
    // A missing version, or one written as a string, reads as 0 and fails. The facility is then
    // not checked at all; if only "Facility" is missing, checkFacility gets an empty object.
    return a_oRoot.value(QStringLiteral("Version")).toInt(0) == 1
           && oCarrier.checkFacility(a_oRoot.value(QStringLiteral("Facility")).toObject()) == 0;
}

} // namespace NDeviceLink
} // namespace NCore
