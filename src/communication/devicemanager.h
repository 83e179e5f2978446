#pragma once

#include "communication/CANopen/candeviceregistry.h"
#include "communication/CANopen/managedcandevice.h"
#include "communication/obdindex.h"
#include "common/base/deviceinfo.h"
#include "communication/noxmonitor.h"
#include "config/model/devicecontrol.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVector>

namespace NCommunication {

// The registry of the devices the panel works with: the CANopen device handlers (owned), which of them are
// down or record data, the COB-IDs in use, the dictionary slots per class and the momentary device.
class CDeviceManager : public QObject, public NCANopen::ICanDeviceRegistry
{
    Q_OBJECT

public:
    using EAddResult = NConfig::EAddResult;

    // The devices' overall connection state (evDeviceState, getDeviceState).
    enum EDeviceState : int {
        eDevices_None = -1,
        eDevices_AllLost = 0,
        eDevices_SomeLost = 1,
        eDevices_AllUp = 2
    };

    static CDeviceManager* getInstance();
    ~CDeviceManager() override;

    // The program's end, in main's order: first every device's recording writes what it holds and ends, later
    // the devices are removed (PDOs released, handlers deleted) while the interface and the outputs still exist.
    void endRecordings();
    void removeAllDevices();

    // The NOx monitor activated by an internal NOx device; null: none (the device is added all the same).
    void setNOxMonitor(INOxMonitor* a_poMonitor) { m_poNOxMonitor = a_poMonitor; }

    EAddResult addCANopenDevice(const NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode);
    bool removeCANopenDevice(TUint8 a_u8NodeId);
    EAddResult addInternalDevice(NConfig::CDeviceInfo& a_roDevice);
    bool removeOtherDevice(const NConfig::CDeviceInfo& a_roDevice);
    // A CANopen device is held when a handler of its type runs on its node; an internal one while its class is
    // counted (the count is all removeOtherDevice has to go by).
    bool holdsDevice(const NConfig::CDeviceInfo& a_roDevice) const;
    bool registerDevice(NCANopen::IManagedCanDevice* a_poAddedDevice);

    NCANopen::IManagedCanDevice* getDevice(TUint8 a_u8NodeId) const;
    bool isRegistered(const IDevice* a_poDevice) const;
    const QVector<NCANopen::IManagedCanDevice*>& devices() const { return m_apDevices; }
    int deviceCount(int a_iClass) const;

    void setMomentaryDevice(IDevice* pDevice);
    IDevice* getMomentaryDevice() const { return m_poMomentaryDevice; }

    int getDeviceState() const;
    void updateDeviceState();
    int getLoggingState() const;
    void setLoggingState(TUint8 a_u8NodeId, int a_iState) override;
    void setLogging(TUint8 a_u8NodeId, int a_iMode);

    bool registerCOB(TUint16 a_u16CobId) override;
    void unregisterCOB(TUint16 a_u16CobId) override;
    void unregisterCOBs(const QSet<TUint16>& a_oCobIds);
    bool isCOBRegistered(TUint16 a_u16CobId) const { return m_oCobRegistry.contains(a_u16CobId); }

    TObdIndex& pool(int a_iClass);

signals:
    void evDevicelUp(TUint8 id);
    void evDeviceDown(TUint8 id);
    void evDeviceState(int a_iStatus);
    void evLoggingState(int);

public slots:
    void onConnectionLost();
    void onConnectionRestored();

private:
    CDeviceManager();
    void releaseAllPdos();
    NCANopen::IManagedCanDevice* createHandler(int a_iClass, int a_iType, TUint8 a_u8NodeId, TObdIndex& a_roPool,
                                               EAddResult& a_reResult);

    IDevice* m_poMomentaryDevice = nullptr;
    QVector<NCANopen::IManagedCanDevice*> m_apDevices;
    QList<NCANopen::IManagedCanDevice*> m_apLostDevices;
    QList<TUint8> m_oLoggingNodes;
    QList<TUint8> m_oFailedLoggingNodes;
    TObdIndex m_oIgnitionPool{{0x2000, 0, 0}, {false, false, false}};
    TObdIndex m_oKnockPool{{0x2200, 0, 0}, {false, false, false}};
    TObdIndex m_oScannerPool{{0x2400, 0x2410, 0x2420}, {false, false, false}};
    TObdIndex m_oProfilePool{{0x2500, 0x2510, 0x2520}, {false, false, false}};
    TObdIndex m_oGenericPool{{0x2900, 0x2904, 0x2908}, {false, false, false}};
    TObdIndex m_oNoPool{{0, 0, 0}, {false, false, false}};
    int m_aiDeviceCount[8] = {};
    QSet<TUint16> m_oCobRegistry;
    INOxMonitor* m_poNOxMonitor = nullptr;
};

} // namespace NCommunication

extern NCommunication::CDeviceManager* singlton_Device_Manager;
